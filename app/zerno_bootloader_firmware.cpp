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

#include "app/firmwarerun.h"
#include "app/savefiledialog.h"
#include "device/usbtalix.h"
#include "service/bootimage.h"
#include "service/hextobin.h"
#include "service/serviceinput.h"
#include "service/upgradeimage.h"
#include "ui_zerno_bootloader.h"

namespace {
// Settings keys under which the HEX folder, the upgrade file and the next boot image number are
// remembered between runs.
const char HexPathKey[] = "CreateUpgSoftHex";
const char FirmwarePathKey[] = "Firmware file";
const char NextBootNumberKey[] = "Boot image next number";
} // namespace

void Zerno_bootloader::reportHexError(const HexRead &read)
{
    // The same text goes to the log and to the error box, so the log keeps what the box said.
    const QString text = tr("HexToBin error: %1)").arg(read.code()) + QLatin1Char(' ') + hexFailureText(read);
    ui->txt->append(text);
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
}

void Zerno_bootloader::slotpushButtonCreateUpg(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonCreateUpg(bool t)";
    // The log is cleared so that the lines of this build stand alone.
    ui->txt->clear();
    const QString hexFile = QFileDialog::getOpenFileName(this, tr("Open File"), rememberedPath(HexPathKey),
                                                         tr("Hex (*.hex)"));
    if (hexFile.isEmpty())
        return;
    // The folder is remembered before the build, so the next dialog opens there even when this
    // file is refused.
    rememberPath(HexPathKey, hexFile);

    // A HEX file the reader stops on is refused, as orvelctl upg build refuses it: the
    // reason is shown and nothing is written.
    const UpgradeBuild build = buildUpgradeFile(hexFile);
    // An unreadable application section gets its box here; the branches below only add log lines,
    // so no second box appears.
    if (!build.application.ok())
        reportHexError(build.application);
    // No application bytes: a box only when the reader succeeded, since a failed read has already
    // shown one.
    if (build.status == UpgradeBuildStatus::NoApplication) {
        // An upgrade file without an application would install an all-zero one.
        const QString text = tr("The HEX file gives no byte for the application section (0x08004000-0x0803FFFF); "
                                "no upgrade file was written.");
        ui->txt->append(text);
        if (build.application.ok())
            QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
        return;
    }
    if (!build.application.ok()) {
        ui->txt->append(tr("The HEX file cannot be read; no upgrade file was written."));
        return;
    }
    // A brand mismatch is refused with a log line only.
    if (build.status == UpgradeBuildStatus::Brand) {
        ui->txt->append(QStringLiteral("Err: Invalid brand!"));
        return;
    }
    // The external section is read on its own and can fail after the application passed.
    if (!build.external.ok()) {
        reportHexError(build.external);
        ui->txt->append(tr("The HEX file cannot be read; no upgrade file was written."));
        return;
    }

    // The name is asked for only after every check passed, so a refused HEX never reaches the save
    // dialog.
    const QString upgFile = askSaveFileName(this, tr("Save File"), QStringLiteral("."), tr("Upg (*.upg)"),
                                            QStringLiteral("upg"));
    if (upgFile.isEmpty())
        return;
    // A failed write is logged; no box is shown.
    if (!writeUpgradeFile(upgFile, build.image).ok())
        ui->txt->append(tr("Cannot write the file %1").arg(upgFile));
}

void Zerno_bootloader::slotpushButtonCreateBootBin(bool)
{
    const QString hexFile = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("."),
                                                         tr("Hex (*.hex)"));
    if (hexFile.isEmpty())
        return;
    const BootImageSource source = readBootImage(hexFile);
    // The three refusals return; any other status goes on to the serial number questions.
    switch (source.status) {
    case BootImageStatus::HexError:
        reportHexError(source.hex);
        return;
    case BootImageStatus::NoBootloader: {
        const QString text = tr("The HEX file gives no byte for the bootloader area (0x08000000-0x08003FFF); "
                                "no image was written.");
        ui->txt->append(text);
        QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
        return;
    }
    case BootImageStatus::Brand:
        ui->txt->append(QStringLiteral("Err: Invalid brand!"));
        return;
    default:
        break;
    }

    // Today's date preselects the year and the week in the two lists; a cancelled question ends
    // the command.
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
    // The number after the last image written, so that no serial is stamped twice.
    const int last = BootImage::LastRunningNumber;
    // A stored number outside 0 to last is clamped into that range, so the number dialog always
    // opens with a value it accepts.
    const int proposed = qBound(0, rememberedNumber(NextBootNumberKey, 0), last);
    const int number = QInputDialog::getInt(this, tr("Production number"), tr("Number(NNNN)"), proposed, 0, last, 1, &ok);
    if (!ok)
        return;
    const int count = QInputDialog::getInt(this, tr("Iterations"), tr("Counter"), 1, 1, last, 1, &ok);
    if (!ok)
        return;

    // A batch that would run past the last running number is refused whole, before any file is
    // written.
    const BootImageBatch batch = writeBootImages(source, year, week, number, count, QString());
    if (batch.status == BootImageStatus::Range) {
        const QString text = tr("Running numbers end at %1: %2 images from number %3 on would pass it, and their "
                                "serial numbers would be too long. No image was written.")
                                 .arg(last)
                                 .arg(count)
                                 .arg(number);
        ui->txt->append(text);
        QMessageBox::warning(this, tr("Iterations"), text, QMessageBox::Ok);
        return;
    }
    // next is remembered only after a file written whole: from number 10 with three files where
    // the third fails, 12 is stored, the number of the failed file, so the next run proposes it
    // again.
    int next = number;
    for (const BootImageFile &file : batch.files) {
        ++next;
        // Each image logs its serial, the label, then its file name.
        ui->txt->append(file.serial);
        ui->txt->append(QStringLiteral("New bootloader + serial:"));
        ui->txt->append(file.fileName);
        if (!file.ok())
            ui->txt->append(tr("Cannot write the file %1").arg(file.fileName));
        else
            rememberNumber(NextBootNumberKey, next);
    }
}

void Zerno_bootloader::slotpushButtonCHF(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonCHF(bool t)";
    // The button is disabled while a firmware change runs; nothing starts a second one.
    if (firmwareRun->isBusy())
        return;
    // The bars are reset before the dialog, so they no longer show the last command's progress.
    resetProgress();
    const QString upgFile = QFileDialog::getOpenFileName(nullptr, tr("Open File"), rememberedPath(FirmwarePathKey),
                                                         tr("Upg (*.upg)"));
    if (upgFile.isEmpty())
        return;
    rememberPath(FirmwarePathKey, upgFile);

    // Names the device by the serial number of a link that is already open: a descriptor
    // read, no Orvel command.
    QByteArray serial = device->SerialNumber();
    // The serial is cut at its first NUL byte; an empty serial gives the question without a serial
    // number.
    if (serial.indexOf('\0') >= 0)
        serial.truncate(serial.indexOf('\0'));
    const QString file = QDir::toNativeSeparators(upgFile);
    const QString question = serial.isEmpty()
        ? tr("Install %1 on the attached Orvel? Do not unplug it until the log says the firmware is installed.").arg(file)
        : tr("Install %1 on the Orvel %2? Do not unplug it until the log says the firmware is installed.")
              .arg(file, QString::fromLatin1(serial));
    // No is the default, so Enter alone does not start the installation.
    if (QMessageBox::question(this, tr("Firmware Change"), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    runFirmwareChange(upgFile);
}

void Zerno_bootloader::runFirmwareChange(const QString &path)
{
    rememberPath(FirmwarePathKey, path); // also for a file named on the command line
    // unitReady may ask which of several units is meant; false means the question was cancelled
    // and nothing starts.
    if (!unitReady())
        return;
    // While a run goes on, its bars stay with it and nothing else starts.
    firmwareRun->start(path);
}
