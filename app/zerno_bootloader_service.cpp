// Memory service commands of the window: raw reads and writes of internal and external
// flash and of the status word, for service staff. The dialogs ask first; the device side
// runs as a job of the Orvel's session, and the file, box or log line follows its end.
#include "app/zerno_bootloader.h"

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/hexprompt.h"
#include "device/usbtalix.h"
#include "session/jobresult.h"
#include "service/hexdump.h"
#include "service/memoryservice.h"
#include "service/servicejobs.h"
#include "ui_zerno_bootloader.h"

namespace {

// What the service dialogs last took, offered again for as long as the program runs.
struct RememberedValues {
    quint32 readAddress = Orvel::kInternalFlashBase;
    int readLength = 256;
    quint32 pageAddress = Orvel::kApplicationBase;
    int pageFill = 0;
    quint32 extWriteAddress = 0;
    int extWriteLength = 1;
    quint32 extWriteData = 1;
    quint32 extReadAddress = 0;
    int extReadLength = 512;
};
// One instance for the whole process, so each dialog offers the values last taken there for as
// long as the program runs; the lengths and the fill are written back below once their dialog is
// accepted.
RememberedValues remembered;

// The upper bound of the three length dialogs below, which accept 1 up to this value.
constexpr int MaxServiceLength = Orvel::kMaxServiceLength;

} // namespace

void Zerno_bootloader::slotpushButtonRead(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonRead(bool t)";
    // The address is asked first but is only parsed by take() after the length dialog is accepted;
    // a cancel or a failed take returns before any job starts.
    HexPrompt addressPrompt(this, remembered.readAddress);
    if (!addressPrompt.ask(tr("Read From Orvel"), tr("Address (hex)")))
        return;
    bool ok = false;
    const int length = QInputDialog::getInt(this, tr("Read From Orvel"), tr("Length (dec)"), remembered.readLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    // Kept only after the dialog is accepted, so a cancelled dialog leaves the earlier length in
    // place.
    remembered.readLength = length;
    quint32 address = 0;
    if (!addressPrompt.take(&address))
        return;

    // A chunk the read does not deliver in full stays zero in the file.
    runJob(JobKind::ReadInternal, ServiceJobs::readInternal(address, length), [](const JobResult &r) {
        // A relative name, so the file lands in the working directory, and Truncate replaces the
        // previous read; the bytes are written without checking r.ok(), and a file that fails to
        // open is passed over without a message.
        QFile file(QStringLiteral("read.bin"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(r.bytes);
    });
}

void Zerno_bootloader::slotpushButtonWrite(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWrite(bool t)";
    // On success the callback logs the block from MemoryService::testBlock(), not any bytes
    // carried in the result.
    runJob(JobKind::WriteTestBlock, ServiceJobs::writeTestBlock(), [](const JobResult &r) {
        if (!r.ok())
            return;
        const QByteArray block = MemoryService::testBlock();
        qDebug().noquote() << HexDump(block.constData(), int(block.size()));
    });
}

void Zerno_bootloader::slotpushButtonWritePage(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWritePage(bool t)";
    bool ok = false;
    // The range 0..255 lets quint8(fill) below keep the whole value.
    const int fill = QInputDialog::getInt(this, tr("Fill pattern"), tr("Number (dec)"), remembered.pageFill, 0, 255, 1, &ok);
    if (!ok)
        return;
    remembered.pageFill = fill;
    HexPrompt addressPrompt(this, remembered.pageAddress);
    quint32 address = 0;
    // Unlike the read, this prompt is given its starting text: the remembered address as hex
    // padded to 8 characters, so 0x8000 shows as four spaces and 8000.
    if (!addressPrompt.ask(tr("Address"), tr("Address(hex)"), QStringLiteral("%1").arg(remembered.pageAddress, 8, 16))
        || !addressPrompt.take(&address))
        return;

    runJob(JobKind::WritePage, ServiceJobs::writePage(address, quint8(fill)), [](const JobResult &r) {
        if (r.ok())
            qDebug() << "page write OK";
        else
            qDebug() << "page write ERROR";
    });
}

void Zerno_bootloader::slotpushButtonRunApplication(bool)
{
    // The outcome is not used; the empty callback only fills runJob's slot.
    runJob(JobKind::RunApplication, ServiceJobs::runApplication(), [](const JobResult &) {});
}

void Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool t)";
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("."), tr("Bin (*.bin)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QByteArray data;
    QFile file(path);
    // A file that cannot be opened leaves data empty, and the job is still started with it.
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();

    using MemoryService::VerifiedWrite;
    resetProgress();
    runJob(JobKind::WriteExternal, ServiceJobs::writeExternal(data), [this](const JobResult &r) {
        // r.verified is read as a VerifiedWrite; each of the five outcomes gets one box, and a
        // value outside them shows nothing.
        switch (VerifiedWrite(r.verified)) {
        case VerifiedWrite::LengthError:
            QMessageBox::critical(this, tr("Length error"), tr("Length should be aligned to 4"), QMessageBox::Ok);
            break;
        case VerifiedWrite::WriteFailed:
            QMessageBox::critical(this, tr("Error"), tr("WriteExternalFlashToAddress"), QMessageBox::Ok);
            break;
        case VerifiedWrite::ReadFailed:
            QMessageBox::critical(this, tr("Error"), tr("ReadExternalFlashFromAddress"), QMessageBox::Ok);
            break;
        case VerifiedWrite::Differs:
            QMessageBox::critical(this, tr("Error"), tr("memcmp"), QMessageBox::Ok);
            break;
        case VerifiedWrite::Ok:
            QMessageBox::information(this, tr("Info"), tr("Write OK"), QMessageBox::Ok);
            break;
        }
    });
}

void Zerno_bootloader::slotpushButtonWriteExternalFlash(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWriteExternalFlash(bool t)";
    const QString title = tr("Write To External Flash Orvel");
    HexPrompt addressPrompt(this, remembered.extWriteAddress);
    quint32 address = 0;
    // Here the address is parsed at once, before the length is asked.
    if (!addressPrompt.ask(title, tr("Address (hex)")) || !addressPrompt.take(&address))
        return;
    bool ok = false;
    const int length = QInputDialog::getInt(this, title, tr("Length (dec)"), remembered.extWriteLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    remembered.extWriteLength = length;
    HexPrompt dataPrompt(this, remembered.extWriteData);
    quint32 data = 0;
    if (!dataPrompt.ask(title, tr("Data(hex)")) || !dataPrompt.take(&data))
        return;

    resetProgress();
    // Only the low byte of the hex word fills the range: 0x1234AB gives 0xAB; a failure is only
    // logged.
    runJob(JobKind::FillExternal, ServiceJobs::fillExternal(address, length, quint8(data & 0xFF)), [](const JobResult &r) {
        if (!r.ok())
            qDebug() << "WriteExternalFlashToAddress failed";
    });
}

void Zerno_bootloader::slotpushButtonReadExternalFlash(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonReadExternalFlash(bool t)";
    const QString title = tr("Read External Flash From Orvel");
    HexPrompt addressPrompt(this, remembered.extReadAddress);
    if (!addressPrompt.ask(title, tr("Address (hex)")))
        return;
    bool ok = false;
    const int length = QInputDialog::getInt(this, title, tr("Length (dec)"), remembered.extReadLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    remembered.extReadLength = length;
    quint32 address = 0;
    if (!addressPrompt.take(&address))
        return;

    resetProgress();
    // length is captured so the dump covers the length asked for, not r.bytes.size().
    runJob(JobKind::ReadExternal, ServiceJobs::readExternal(address, length), [this, length](const JobResult &r) {
        if (!r.ok()) {
            QMessageBox::warning(this, tr("error"), tr("ReadExternalFlashFromAddress error"), QMessageBox::Ok);
            return;
        }
        // The hex dump is appended to the log as Latin-1 text.
        ui->txt->append(QString::fromLatin1(HexDump(r.bytes.constData(), length)));
    });
}

void Zerno_bootloader::slotpushButtonStatusGet(bool)
{
    runJob(JobKind::StatusGet, ServiceJobs::statusGet(), [this](const JobResult &r) {
        if (r.ok())
            ui->txt->append(QStringLiteral("Status: %1").arg(MemoryService::statusBits(r.word)));
        else
            ui->txt->append(QStringLiteral("Status: ERROR"));
    });
}

void Zerno_bootloader::slotpushButtonStatusSet(bool)
{
    // Only kConfigAccessBit is passed; the log line shows that bit formatted, not a status read
    // back afterwards.
    runJob(JobKind::StatusSet, ServiceJobs::statusSet(Orvel::kConfigAccessBit), [this](const JobResult &r) {
        if (r.ok())
            ui->txt->append(QStringLiteral("StatusSet(%1)").arg(MemoryService::statusBits(Orvel::kConfigAccessBit)));
        else
            ui->txt->append(QStringLiteral("StatusSet() ERROR"));
    });
}

void Zerno_bootloader::slotpushButtonStatusClr(bool)
{
    // Clears the same kConfigAccessBit that StatusSet sets, and logs it the same way.
    runJob(JobKind::StatusClear, ServiceJobs::statusClear(Orvel::kConfigAccessBit), [this](const JobResult &r) {
        if (r.ok())
            ui->txt->append(QStringLiteral("StatusClr(%1)").arg(MemoryService::statusBits(Orvel::kConfigAccessBit)));
        else
            ui->txt->append(QStringLiteral("StatusClr() ERROR"));
    });
}
