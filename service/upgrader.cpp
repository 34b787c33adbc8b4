/*
 * Installs an upgrade file through a shared device object. upgrade() takes the main path: read and
 * check the file, connect, show the bootloader version text, and move the device into its
 * bootloader if it runs its application. It then writes and verifies the application pages and the
 * external section, and restarts and confirms the application. install() wraps this in one device
 * command and publishes the result through lastOutcome and runOutcome; run() calls install() on
 * the worker's own thread.
 */
#include "service/upgrader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <cstring>

#include "config/versionblock.h"
#include "device/devicetexts.h"
#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "service/hexdump.h"
#include "service/memoryservice.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"

namespace {

// ConnectAttempts opens, 200 ms apart; BootloaderPolls serial checks, 200 ms apart, about two
// seconds in all; PageRetryBudget retries shared by every page of the application section.
constexpr int ConnectAttempts = 4;
constexpr int BootloaderPolls = 10;
constexpr int PageRetryBudget = 100;
constexpr quint32 BootVersionBlock = Orvel::kBootVersionBlockAddress;
constexpr int BootVersionBytes = Orvel::kBootVersionReadBytes;
constexpr int BootVersionTextOffset = Orvel::kBootVersionTextOffset;
constexpr int BootVersionTextMax = Orvel::kBootVersionTextBytes;

} // namespace

Upgrader::Upgrader(USBTALIX *dev)
    : QThread(nullptr)
{
    qDebug() << "Upgrader constructor";
    // Registered so that runOutcome can carry an Outcome through queued connections into another
    // thread.
    qRegisterMetaType<Upgrader::Outcome>();
    device = dev;
}

Upgrader::~Upgrader()
{
    // The owner waits before deleting; a run still going is waited for here as well.
    if (wait())
        runEnded.load(std::memory_order_acquire);
    qDebug() << "Upgrader destructor";
}

void Upgrader::slotSetFileName(const QString &name)
{
    QMutexLocker locker(&fileNameLock);
    fileName = name;
}

QString Upgrader::takeFileName()
{
    QMutexLocker locker(&fileNameLock);
    return fileName;
}

QByteArray Upgrader::serialString()
{
    QByteArray serial = device->SerialNumber();
    // Cut at the first zero byte, so zero padding in the serial buffer does not reach the serial
    // form checks or the log lines.
    const int zero = serial.indexOf('\0');
    if (zero >= 0)
        serial.truncate(zero);
    return serial;
}

bool Upgrader::connectDevice()
{
    for (int attempt = 1; attempt <= ConnectAttempts; ++attempt) {
        if (device->Open() == 0)
            return true;
        // There is no pause after the last attempt, so a failing connect waits at most three times
        // 200 ms.
        if (attempt < ConnectAttempts) {
            qDebug() << "usb->connect()\nmssleep(200)";
            msleep(200);
        }
    }
    return false;
}

bool Upgrader::switchToBootloader()
{
    emit sendText(tr("Apllication mode"));
    emit sendText(tr("Reset device"));
    // The device is reset from its application and closed after two seconds, and half a second
    // more passes before the bootloader's serial is polled.
    device->RunApplication();
    qDebug() << "usb->RunApplication()";
    msleep(2000);
    device->Close();
    qDebug() << "usb->disconnect()";
    msleep(500);

    QByteArray seen;
    if (!waitForSerial(Orvel::SerialForm::Bootloader, &seen)) {
        emit sendText(tr("USB timout\nCheck USB cable"));
        return false;
    }
    emit sendText(tr("Disconnect"));
    // After a match the link is closed and opened again, so writing uses a fresh connection to the
    // bootloader.
    device->Close();
    emit sendText(tr("Connect"));
    device->Open();
    emit sendText(tr("Serial:") + QString::fromLatin1(serialString()));
    return true;
}

bool Upgrader::waitForSerial(Orvel::SerialForm wanted, QByteArray *seen)
{
    seen->clear();
    // The loop ends early once the device is marked as no longer answering; a failed open still
    // waits 200 ms before the next poll.
    for (int poll = 0; poll < BootloaderPolls && !device->StoppedAnswering(); ++poll) {
        if (device->Open() == 0) {
            *seen = serialString();
            if (Orvel::serialForm(*seen) == wanted)
                return true;
        }
        msleep(200);
    }
    return false;
}

Upgrader::Outcome Upgrader::restartApplication(QString *version)
{
    device->RunApplication();
    msleep(1000);
    device->Close();
    msleep(500);

    // The start request may be lost or refused, or the new application may not come up:
    // only the application's own serial number and version block tell that it runs.
    QByteArray seen;
    if (!waitForSerial(Orvel::SerialForm::Application, &seen)) {
        qDebug() << "the application did not come back; last serial" << seen;
        // A bootloader serial means the device answered without starting its application; an empty
        // or unknown serial cannot tell the mode.
        return Orvel::isBootloaderSerial(seen) ? Outcome::NotRestarted : Outcome::NoAnswer;
    }
    unsigned char block[Orvel::kVersionBlockBytes] = {};
    if (device->ReadVersionBlock(block) != 0)
        return Outcome::VersionUnreadable;
    const DeviceVersion v = parseVersionBlock(block);
    *version = QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
    return Outcome::Installed;
}

void Upgrader::sendDifference(quint32 base, const unsigned char *readBack, const unsigned char *expected, int length)
{
    // One pass finds both the first differing index and the count, and no line is sent when the
    // buffers agree. The address prints as eight hex digits: base 0x08004000 with a first
    // difference at index 0x10 gives 0x08004010.
    int first = -1;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        if (readBack[i] != expected[i]) {
            if (first < 0)
                first = i;
            ++count;
        }
    }
    if (first < 0)
        return;
    emit sendText(tr("First differing address: 0x%1, differing bytes: %2")
                      .arg(base + quint32(first), 8, 16, QLatin1Char('0'))
                      .arg(count));
}

Upgrader::Outcome Upgrader::writeApplication(const QByteArray &image)
{
    using namespace UpgradeImage;
    const char *section = image.constData() + AppOffset;
    const unsigned sectionLength = AppLength;
    unsigned left = sectionLength;
    unsigned offset = 0;
    int budget = PageRetryBudget;
    unsigned char page[PageSize];
    unsigned char plain[PageSize];
    unsigned char readBack[PageSize];

    while (left > 0) {
        const unsigned length = qMin<unsigned>(PageSize, left);
        const quint32 address = AppLow + offset;
        // A short last page is padded with 0xFF, and the read-back is compared over the whole
        // page, padding included.
        std::memset(page, 0xFF, sizeof page);
        std::memcpy(page, section + offset, length);
        // Kept apart from page, so the comparison does not depend on anything WritePage does to
        // the buffer it is given.
        std::memcpy(plain, page, sizeof plain);

        // A refused write, a failed read-back and a differing read-back all repeat the
        // page and share one budget for the whole section.
        if (device->WritePage(page, address) != 0) {
            if (budget == 0) {
                qDebug() << "page write ERROR";
                emit sendText(tr("page write ERROR"));
                return Outcome::DeviceError;
            }
            --budget;
            // continue repeats the same page, since offset has not moved. The budget allows 100
            // repeats across the whole section; the next failure ends the run.
            continue;
        }
        qDebug() << "page write OK";

        std::memset(readBack, 0xFF, sizeof readBack);
        if (device->ReadFlash(readBack, address, PageSize) != 0) {
            if (budget == 0) {
                qDebug() << "page read ERROR";
                emit sendText(tr("page read ERROR"));
                return Outcome::DeviceError;
            }
            --budget;
            continue;
        }
        if (std::memcmp(readBack, plain, PageSize) != 0) {
            if (budget == 0) {
                qDebug() << "Compare ERROR";
                emit sendText(tr("Compare ERROR"));
                sendDifference(address, readBack, plain, PageSize);
                return Outcome::Differs;
            }
            --budget;
            continue;
        }

        offset += PageSize;
        left -= length;
        // Integer percent of the section written so far: with 0x3C000 bytes, half of them done
        // gives 50. The product stays far below 2^32, since 245,760 * 100 is 24,576,000.
        emit sendPercent(int((sectionLength - left) * 100u / sectionLength));
    }
    return Outcome::Installed;
}

Upgrader::Outcome Upgrader::writeExternal(const QByteArray &image)
{
    using namespace UpgradeImage;
    using MemoryService::VerifiedWrite;
    // The section is copied out of the image and is refused unless it is a whole number of 32-bit
    // words.
    const QByteArray external = image.mid(ExtOffset, ExtLength);
    if (external.isEmpty() || external.size() % 4 != 0) {
        qDebug() << "length error" << external.size();
        return Outcome::BadFile;
    }
    emit sendText(tr("Writting External Flash ... "));
    // The callback's two lines end the write step with OK and open the verify step in the log.
    const MemoryService::VerifiedWriteResult r = MemoryService::writeExternalVerified(*device, 0, external, [this] {
        emit sendText(tr("OK"));
        emit sendText(tr("Verify External Flash ...  "));
    });
    switch (r.status) {
    case VerifiedWrite::Ok:
        emit sendText(tr("OK"));
        return Outcome::Installed;
    case VerifiedWrite::Differs:
        emit sendText(tr("Error"));
        // Compared only over the shorter buffer, so a short read-back is never indexed past its
        // end; full dumps of both buffers follow.
        sendDifference(0, reinterpret_cast<const unsigned char *>(r.readBack.constData()),
                       reinterpret_cast<const unsigned char *>(external.constData()),
                       int(qMin(r.readBack.size(), external.size())));
        emit sendDump(tr("read_buffer"));
        emit sendDump(QString::fromLatin1(HexDump(r.readBack.constData(), int(r.readBack.size()))));
        emit sendDump(tr("ext_datas.data()"));
        emit sendDump(QString::fromLatin1(HexDump(external.constData(), int(external.size()))));
        return Outcome::Differs;
    case VerifiedWrite::LengthError:
    case VerifiedWrite::WriteFailed:
    case VerifiedWrite::ReadFailed:
        // Length, write and read failures share the Error line and DeviceError, which upgrade()
        // then reports as WriteFailed.
        break;
    }
    emit sendText(tr("Error"));
    return Outcome::DeviceError;
}

void Upgrader::run()
{
    install();
    runEnded.store(true, std::memory_order_release);
}

Upgrader::Outcome Upgrader::install()
{
    // Reset first, so that outcome() reads NotRun during this run instead of the previous run's
    // result.
    lastOutcome.store(Outcome::NotRun, std::memory_order_release);
    Outcome outcome = Outcome::NotRun;
    QString version;
    {
        // The run is one device command: it gives up once the device stopped answering.
        const UsbDevice::Command command(*device);
        outcome = upgrade(&version);
        // The stopped-answering note is added only to failed runs; NotRun never touched the
        // device.
        if (outcome != Outcome::NotRun && outcome != Outcome::Installed && device->StoppedAnswering())
            emit sendText(DeviceTexts::stoppedAnswering());
    }
    lastOutcome.store(outcome, std::memory_order_release);
    if (outcome != Outcome::NotRun)
        emit runOutcome(outcome, outcome == Outcome::Installed ? version : QString());
    return outcome;
}

Upgrader::Outcome Upgrader::upgrade(QString *version)
{
    using namespace UpgradeImage;
    const QString name = takeFileName();
    if (name.isEmpty())
        return Outcome::NotRun;
    qDebug() << "Start firmware upgrade";
    emit sendText(name);

    QFile file(name);
    // A failed open is only logged; readUpgradeFile then reports a wrong header, so nothing
    // reaches the device.
    if (!file.open(QIODevice::ReadOnly))
        qDebug() << "cannot open" << name;
    // Nothing reaches the device from a truncated or damaged file.
    QByteArray image;
    const UpgradeFileCheck check = readUpgradeFile(file, &image);
    file.close();
    switch (check.status) {
    case UpgradeFileFault::Ok:
        break;
    case UpgradeFileFault::WrongHeader:
        emit sendText(tr("Wrong file header"));
        return Outcome::BadFile;
    case UpgradeFileFault::WrongVersion:
        emit sendText(tr("Wrong file version"));
        return Outcome::BadFile;
    case UpgradeFileFault::WrongSize:
        emit sendText(tr("Damaged upgrade file: the image holds %1 bytes instead of %2")
                          .arg(check.imageBytes)
                          .arg(Size));
        return Outcome::BadFile;
    case UpgradeFileFault::ApplicationChecksum:
        emit sendText(tr("Damaged upgrade file: the application checksum does not match"));
        return Outcome::BadFile;
    case UpgradeFileFault::ExternalChecksum:
        emit sendText(tr("Damaged upgrade file: the external flash checksum does not match"));
        return Outcome::BadFile;
    }

    emit sendPercent(0);
    device->Close();
    if (!connectDevice()) {
        emit sendText(tr("USB Timeout\nCheck USB Cable"));
        return Outcome::DeviceError;
    }
    const QByteArray serial = serialString();
    emit sendText(QString::fromLatin1(serial));

    char block[BootVersionBytes];
    std::memset(block, 0, sizeof block);
    // The buffer is zeroed first and the text is bounded by qstrnlen, so a text without a
    // terminating zero stops at BootVersionTextMax bytes.
    if (device->ReadFlash(block, BootVersionBlock, BootVersionBytes) != 0) {
        emit sendText(tr("Bootloader Version Read Error"));
        return Outcome::DeviceError;
    }
    const char *text = block + BootVersionTextOffset;
    emit sendText(QString::fromLatin1(text, int(qstrnlen(text, BootVersionTextMax))));

    // The serial form decides the route. An application serial needs the switch to the bootloader,
    // and a bootloader serial can be written at once. Any other serial stops the run before
    // anything is written.
    if (Orvel::isApplicationSerial(serial)) {
        if (!switchToBootloader())
            return Outcome::DeviceError;
    } else if (Orvel::isBootloaderSerial(serial)) {
        emit sendText(tr("Bootloader mode"));
    } else {
        emit sendText(tr("Serial:") + QString::fromLatin1(serialString()));
        return Outcome::DeviceError;
    }

    emit sendText(tr("Writting firmware ... "));
    emit sendText(QStringLiteral("Application section"));
    // Past this point a failure leaves the device half-written, in its bootloader.
    const Outcome application = writeApplication(image);
    // Any failure other than a differing page becomes WriteFailed, because writing has begun and
    // DeviceError would claim nothing was written.
    if (application != Outcome::Installed)
        return application == Outcome::Differs ? Outcome::Differs : Outcome::WriteFailed;
    emit sendText(tr("OK"));
    const Outcome external = writeExternal(image);
    if (external != Outcome::Installed)
        return external == Outcome::Differs ? Outcome::Differs : Outcome::WriteFailed;

    // Reached only when both sections verified; the restart chooses between Installed and the
    // three written-but-unconfirmed outcomes.
    return restartApplication(version);
}

QString Upgrader::outcomeText(Upgrader::Outcome outcome, const QString &version)
{
    // Through the catalogues: the window shows it in its language, orvelctl in English.
    const char *text = nullptr;
    switch (outcome) {
    case Outcome::NotRun:
        return QString();
    case Outcome::Installed:
        return QCoreApplication::translate("Upgrader",
                                           "Firmware %1 installed; the Orvel restarted in application mode")
            .arg(version);
    case Outcome::NotRestarted:
        text = QT_TRANSLATE_NOOP("Upgrader",
                                 "The firmware was written and verified, but the Orvel did not restart in its "
                                 "application; it stays in bootloader mode. Re-plug it or install again.");
        break;
    case Outcome::NoAnswer:
        text = QT_TRANSLATE_NOOP("Upgrader",
                                 "The firmware was written and verified, but the Orvel did not answer after the "
                                 "restart; its mode is unknown. Re-plug it, and install again if it stays in "
                                 "bootloader mode.");
        break;
    case Outcome::VersionUnreadable:
        text = QT_TRANSLATE_NOOP("Upgrader",
                                 "The firmware was written and verified and the Orvel restarted in application mode, "
                                 "but its version cannot be read. Re-plug it and check it with Configuration Get.");
        break;
    case Outcome::WriteFailed:
    case Outcome::Differs:
        text = QT_TRANSLATE_NOOP("Upgrader",
                                 "Firmware not installed completely; the Orvel stays in bootloader mode. "
                                 "Run Firmware Change again.");
        break;
    case Outcome::BadFile:
    case Outcome::DeviceError:
        text = QT_TRANSLATE_NOOP("Upgrader", "Firmware not installed; nothing was written to the Orvel");
        break;
    }
    return text ? QCoreApplication::translate("Upgrader", text) : QString();
}
