// Connect and Disconnect: jobs of the Orvel's session, so that an opening search on a
// slow bus never holds the window; the log line and the status follow the job's end.
#include "app/zerno_bootloader.h"
#include "ui_zerno_bootloader.h"

#include "app/devicestatus.h"
#include "device/usbtalix.h"
#include "session/configjobs.h"
#include "service/servicejobs.h"

#include <QDebug>

void Zerno_bootloader::slotpushButtonConnect(bool)
{
    qDebug("Zerno_bootloader::slotpushButtonConnect(bool t)");
    runJob(JobKind::Connect, ConfigJobs::connect(), [this](const JobResult &r) {
        if (r.ok()) {
            qDebug("Connect OK");
            ui->txt->append(tr("Connect OK"));
            deviceStatus->noteOpened(*device);
        } else {
            qDebug("Connect ERROR");
            ui->txt->append(tr("Connect ERROR"));
            const QString refused = DeviceStatus::openProblemMessage(r.openProblem);
            if (!refused.isEmpty())
                ui->txt->append(refused);
        }
    });
}

void Zerno_bootloader::slotpushButtonDisconnect(bool)
{
    runJob(JobKind::Disconnect, ServiceJobs::disconnect(), [](const JobResult &) {});
    qDebug("Zerno_bootloader::slotpushButtonDisconnect(bool t)");
}
