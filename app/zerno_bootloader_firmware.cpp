// Firmware tools of the window: upgrade file builder, bootloader images with serial
// numbers and the firmware change.
#include "app/zerno_bootloader.h"

#include <QDate>
#include <QDir>
#include <QDebug>
#include <QFile>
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

    QByteArray image = newUpgradeImage();
    const int appResult = readApplicationSection(hexFile, image);
    if (appResult != 0) {
        reportHexError(appResult);
    } else if (upgradeImageBrand(image) != 0) {
        ui->txt->append(QStringLiteral("Err: Invalid brand!"));
        return;
    }
    const int extResult = readExternalSection(hexFile, image);
    if (extResult != 0)
        reportHexError(extResult);
    stampChecksums(image);

    const QString upgFile = askSaveFileName(this, tr("Save File"), QStringLiteral("."), tr("Upg (*.upg)"),
                                            QStringLiteral("upg"));
    if (upgFile.isEmpty())
        return;
    if (!writeUpgradeFile(upgFile, image))
        ui->txt->append(tr("Cannot write the file %1").arg(upgFile));
}

void Zerno_bootloader::slotpushButtonCreateBootBin(bool)
{
    const QString hexFile = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("."),
                                                         tr("Hex (*.hex)"));
    if (hexFile.isEmpty())
        return;
    QByteArray image = readBootImage(hexFile);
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

    for (int i = number; i < number + count; ++i) {
        const QString serial = serialNumber(prefix, i);
        ui->txt->append(serial);
        stampSerial(image, serial);
        const QString name = bootImageFileName(serial);
        QFile file(name);
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(image) == image.size() && file.flush();
        ui->txt->append(QStringLiteral("New bootloader + serial:"));
        ui->txt->append(name);
        if (!written)
            ui->txt->append(tr("Cannot write the file %1").arg(name));
        else
            rememberNumber(NextBootNumberKey, i + 1);
    }
}

void Zerno_bootloader::slotpushButtonCHF(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonCHF(bool t)";
    ui->progressBarFlash->setValue(0);
    ui->progressBarExtFlashWr->setValue(0);
    ui->progressBarExtFlashRd->setValue(0);
    // The button is disabled while a firmware change runs; nothing starts a second one.
    if (firmwareChangeRunning)
        return;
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
    upgrader->slotSetFileName(path);
    if (upgrader->isRunning())
        return;
    // Until the upgrader ends, nothing else talks to the device and the window stays.
    firmwareChangeRunning = true;
    setDeviceCommandsEnabled(false);
    upgrader->start();
}
