// Firmware tools of the window: upgrade file builder, bootloader images with serial
// numbers and the firmware change.
#include "app/zerno_bootloader.h"

#include "app/devicestatus.h"

#include <QDate>
#include <QDir>
#include <QDebug>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/savefiledialog.h"
#include "device/usbtalix.h"
#include "service/bootimage.h"
#include "service/serviceinput.h"
#include "service/upgradeimage.h"
#include "service/upgrader.h"
#include "ui_zerno_bootloader.h"

namespace {
const char HexPathKey[] = "CreateUpgSoftHex";
const char FirmwarePathKey[] = "Firmware file";
const char NextBootNumberKey[] = "Boot image next number";
} // namespace

void Zerno_bootloader::slotpushButtonCreateUpg(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonCreateUpg(bool t)";
    ui->txt->clear();
    const QString hexFile = QFileDialog::getOpenFileName(this, tr("Open File"), rememberedPath(HexPathKey),
                                                         tr("Hex (*.hex)"));
    if (hexFile.isEmpty())
        return;
    rememberPath(HexPathKey, hexFile);

    const auto reportHexError = [this](int result) {
        const QString text = tr("HexToBin error: %1)").arg(result);
        ui->txt->append(text);
        QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
    };

    const UpgradeBuild build = buildUpgradeFile(hexFile);
    if (build.applicationResult != 0)
        reportHexError(build.applicationResult);
    if (build.brandRefused) {
        ui->txt->append(QStringLiteral("Err: Invalid brand!"));
        return;
    }
    if (build.externalResult != 0)
        reportHexError(build.externalResult);

    const QString upgFile = askSaveFileName(this, tr("Save File"), QStringLiteral("."), tr("Upg (*.upg)"),
                                            QStringLiteral("upg"));
    if (upgFile.isEmpty())
        return;
    if (!writeUpgradeFile(upgFile, build.image))
        ui->txt->append(tr("Cannot write the file %1").arg(upgFile));
}

void Zerno_bootloader::slotpushButtonCreateBootBin(bool)
{
    const QString hexFile = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("."),
                                                         tr("Hex (*.hex)"));
    if (hexFile.isEmpty())
        return;
    const QByteArray image = readBootImage(hexFile);
    if (bootImageBrand(image) != 0) {
        ui->txt->append(QStringLiteral("Err: Invalid brand!"));
        return;
    }

    const QDate today = QDate::currentDate();
    bool ok = false;
    const QString year = QInputDialog::getItem(this, tr("Production year"), tr("Year(YY)"), productionYears(),
                                               productionYearIndex(today), false, &ok);
    if (!ok)
        return;
    const QString week = QInputDialog::getItem(this, tr("Production week"), tr("Week(WW)"), productionWeeks(),
                                               productionWeekIndex(today), false, &ok);
    if (!ok)
        return;
    const QString prefix = year + week + QLatin1Char('0');
    // The number after the last image written, so that no serial is stamped twice.
    const int proposed = qBound(0, rememberedNumber(NextBootNumberKey, 0), 9999);
    const int number = QInputDialog::getInt(this, tr("Production number"), tr("Number(NNNN)"), proposed, 0, 9999, 1, &ok);
    if (!ok)
        return;
    const int count = QInputDialog::getInt(this, tr("Iterations"), tr("Counter"), 1, 1, 9999, 1, &ok);
    if (!ok)
        return;

    int next = number;
    for (const BootImageFile &file : writeBootImages(image, prefix, number, count, QString())) {
        ++next;
        ui->txt->append(file.serial);
        ui->txt->append(QStringLiteral("New bootloader + serial:"));
        ui->txt->append(file.fileName);
        if (!file.written)
            ui->txt->append(tr("Cannot write the file %1").arg(file.fileName));
        else
            rememberNumber(NextBootNumberKey, next);
    }
}

void Zerno_bootloader::slotpushButtonCHF(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonCHF(bool t)";
    // The button is disabled while a firmware change runs; nothing starts a second one.
    if (firmwareChangeRunning)
        return;
    ui->progressBarFlash->setValue(0);
    ui->progressBarExtFlashWr->setValue(0);
    ui->progressBarExtFlashRd->setValue(0);
    const QString upgFile = QFileDialog::getOpenFileName(nullptr, tr("Open File"), rememberedPath(FirmwarePathKey),
                                                         tr("Upg (*.upg)"));
    if (upgFile.isEmpty())
        return;
    rememberPath(FirmwarePathKey, upgFile);

    // Names the device by the serial number of a link that is already open: a descriptor
    // read, no Orvel command.
    QByteArray serial = device->SerialNumber();
    if (serial.indexOf('\0') >= 0)
        serial.truncate(serial.indexOf('\0'));
    const QString file = QDir::toNativeSeparators(upgFile);
    const QString question = serial.isEmpty()
        ? tr("Install %1 on the attached Orvel? Do not unplug it until the log says the firmware is installed.").arg(file)
        : tr("Install %1 on the Orvel %2? Do not unplug it until the log says the firmware is installed.")
              .arg(file, QString::fromLatin1(serial));
    if (QMessageBox::question(this, tr("Firmware Change"), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    runFirmwareChange(upgFile);
}

void Zerno_bootloader::runFirmwareChange(const QString &path)
{
    rememberPath(FirmwarePathKey, path); // also for a file named on the command line
    upgrader->slotSetFileName(path);
    if (upgrader->isRunning())
        return; // the bars of a run that is going on stay with it
    ui->progressBarFlash->setValue(0);
    ui->progressBarExtFlashWr->setValue(0);
    ui->progressBarExtFlashRd->setValue(0);
    deviceStatus->forgetRevision(); // the version block is about to be replaced
    deviceStatus->showActivity(tr("Installing firmware %1%").arg(0));
    // Until the upgrader ends, nothing else talks to the device and the window stays.
    firmwareChangeRunning = true;
    setDeviceCommandsEnabled(false);
    upgrader->start();
}
