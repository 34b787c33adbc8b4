// Files named on the command line (the file manager's "Open with"): each kind, told by
// what the file holds, goes the way of the menu command that loads it.
#include "app/zerno_bootloader.h"

#include <QDir>
#include <QMessageBox>

#include "service/filekind.h"
#include "ui_zerno_bootloader.h"

void Zerno_bootloader::openFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (orvelFileKind(path)) {
    case OrvelFileKind::WholeSet:
        loadWholeSetFile(path);
        return;
    case OrvelFileKind::Single:
        loadSingleFile(path);
        return;
    case OrvelFileKind::Upgrade: {
        ui->tabWidget->setCurrentWidget(ui->tabSettings);
        const auto answer = QMessageBox::question(
            this, tr("Firmware Change"), tr("Install the firmware in %1 on the attached Orvel?").arg(shown),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            runFirmwareChange(path);
        return;
    }
    case OrvelFileKind::Other:
        break;
    }
    QMessageBox::warning(this, tr("Open File"),
                         tr("The file %1 cannot be opened.\nThe program opens configuration files (*.cfg731), "
                            "single configuration files (*.cfg731_Single) and upgrade files (*.upg).")
                             .arg(shown));
}
