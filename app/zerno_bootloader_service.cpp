// Memory service commands of the window: raw reads and writes of internal and external
// flash and of the status word, for service staff.
#include "app/zerno_bootloader.h"

#include <algorithm>

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "service/hexdump.h"
#include "service/serviceinput.h"
#include "ui_zerno_bootloader.h"

namespace {

// What the service dialogs last took, offered again for as long as the program runs.
struct RememberedValues {
    quint32 readAddress = 0x08000000;
    int readLength = 256;
    quint32 pageAddress = 0x08004000;
    int pageFill = 0;
    quint32 extWriteAddress = 0;
    int extWriteLength = 1;
    quint32 extWriteData = 1;
    quint32 extReadAddress = 0;
    int extReadLength = 512;
};
RememberedValues remembered;

constexpr int MaxServiceLength = 0x100000;
constexpr int TestBlockBytes = 512;
constexpr int PageBytes = 2048;

QString statusBits(quint32 value)
{
    return QStringLiteral("%1").arg(value, 32, 2, QLatin1Char('0'));
}

} // namespace

void Zerno_bootloader::slotpushButtonRead(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonRead(bool t)";
    bool ok = false;
    const QString addressText = QInputDialog::getText(this, tr("Read From Orvel"), tr("Address (hex)"), QLineEdit::Normal,
                                                      hexDefaultText(remembered.readAddress), &ok);
    if (!ok)
        return;
    const int length = QInputDialog::getInt(this, tr("Read From Orvel"), tr("Length (dec)"), remembered.readLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    remembered.readLength = length;
    quint32 address = 0;
    const bool converted = parseHex32(addressText, &address);
    remembered.readAddress = converted ? address : 0;
    if (!converted) {
        QMessageBox::warning(this, tr("error"), tr("Conversion error"), QMessageBox::Ok);
        return;
    }

    // Bytes a failed read does not deliver stay zero in the file.
    QByteArray buffer(length, '\0');
    if (device->ReadFlash(buffer.data(), address, length) != 0)
        qDebug() << "ReadFlash failed";
    QFile file(QStringLiteral("read.bin"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(buffer);
}

void Zerno_bootloader::slotpushButtonWrite(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWrite(bool t)";
    unsigned char block[TestBlockBytes];
    for (int i = 0; i < TestBlockBytes; ++i)
        block[i] = static_cast<unsigned char>(i % 256);
    if (device->ControlOut(OrvelRequest::TestBlock, 0, 0, block, TestBlockBytes) == TestBlockBytes)
        qDebug().noquote() << HexDump(block, TestBlockBytes);
}

void Zerno_bootloader::slotpushButtonWritePage(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWritePage(bool t)";
    bool ok = false;
    const int fill = QInputDialog::getInt(this, tr("Fill pattern"), tr("Number (dec)"), remembered.pageFill, 0, 255, 1, &ok);
    if (!ok)
        return;
    remembered.pageFill = fill;
    const QString addressText = QInputDialog::getText(this, tr("Address"), tr("Address(hex)"), QLineEdit::Normal,
                                                      QStringLiteral("%1").arg(remembered.pageAddress, 8, 16), &ok);
    if (!ok)
        return;
    quint32 address = 0;
    const bool converted = parseHex32(addressText, &address);
    remembered.pageAddress = converted ? address : 0;
    if (!converted) {
        QMessageBox::warning(this, tr("error"), tr("Conversion error"), QMessageBox::Ok);
        return;
    }

    unsigned char page[PageBytes];
    std::fill(page, page + PageBytes, static_cast<unsigned char>(fill));
    if (device->WritePage(page, address) == 0)
        qDebug() << "page write OK";
    else
        qDebug() << "page write ERROR";
}

void Zerno_bootloader::slotpushButtonRunApplication(bool)
{
    device->RunApplication();
    device->Close();
    device->Open();
}

void Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool t)";
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("."), tr("Bin (*.bin)"));
    if (path.isEmpty())
        return;
    QByteArray data;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    const int length = int(data.size());
    if (data.size() == 0 || data.size() % 4 != 0 || data.size() != length) {
        qDebug() << "length error" << data.size();
        QMessageBox::critical(this, tr("Length error"), tr("Length should be aligned to 4"), QMessageBox::Ok);
        return;
    }

    QByteArray scrambled = data;
    EncodeWords(scrambled.data(), length);
    if (device->WriteExternalFlashToAddress(scrambled.constData(), 0, length) != 0) {
        QMessageBox::critical(this, tr("Error"), tr("WriteExternalFlashToAddress"), QMessageBox::Ok);
        return;
    }
    QByteArray readBack(length, '\0');
    if (device->ReadExternalFlashFromAddress(readBack.data(), 0, length) != 0) {
        QMessageBox::critical(this, tr("Error"), tr("ReadExternalFlashFromAddress"), QMessageBox::Ok);
        return;
    }
    DecodeWords(readBack.data(), length);
    if (readBack == data)
        QMessageBox::information(this, tr("Info"), tr("Write OK"), QMessageBox::Ok);
    else
        QMessageBox::critical(this, tr("Error"), tr("memcmp"), QMessageBox::Ok);
}

void Zerno_bootloader::slotpushButtonWriteExternalFlash(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonWriteExternalFlash(bool t)";
    const QString title = tr("Write To External Flash Orvel");
    bool ok = false;
    const QString addressText = QInputDialog::getText(this, title, tr("Address (hex)"), QLineEdit::Normal,
                                                      hexDefaultText(remembered.extWriteAddress), &ok);
    if (!ok)
        return;
    quint32 address = 0;
    const bool addressConverted = parseHex32(addressText, &address);
    remembered.extWriteAddress = addressConverted ? address : 0;
    if (!addressConverted) {
        QMessageBox::warning(this, tr("error"), tr("Conversion error"), QMessageBox::Ok);
        return;
    }
    const int length = QInputDialog::getInt(this, title, tr("Length (dec)"), remembered.extWriteLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    remembered.extWriteLength = length;
    const QString dataText = QInputDialog::getText(this, title, tr("Data(hex)"), QLineEdit::Normal,
                                                   hexDefaultText(remembered.extWriteData), &ok);
    if (!ok)
        return;
    quint32 data = 0;
    const bool dataConverted = parseHex32(dataText, &data);
    remembered.extWriteData = dataConverted ? data : 0;
    if (!dataConverted) {
        QMessageBox::warning(this, tr("error"), tr("Conversion error"), QMessageBox::Ok);
        return;
    }

    // Whole words go out scrambled; a tail of 1 to 3 bytes goes out as it is.
    QByteArray buffer(length, static_cast<char>(data & 0xFF));
    EncodeWords(buffer.data(), length);
    if (device->WriteExternalFlashToAddress(buffer.constData(), address, length) != 0)
        qDebug() << "WriteExternalFlashToAddress failed";
}

void Zerno_bootloader::slotpushButtonReadExternalFlash(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonReadExternalFlash(bool t)";
    const QString title = tr("Read External Flash From Orvel");
    bool ok = false;
    const QString addressText = QInputDialog::getText(this, title, tr("Address (hex)"), QLineEdit::Normal,
                                                      hexDefaultText(remembered.extReadAddress), &ok);
    if (!ok)
        return;
    const int length = QInputDialog::getInt(this, title, tr("Length (dec)"), remembered.extReadLength, 1,
                                            MaxServiceLength, 1, &ok);
    if (!ok)
        return;
    remembered.extReadLength = length;
    quint32 address = 0;
    const bool converted = parseHex32(addressText, &address);
    remembered.extReadAddress = converted ? address : 0;
    if (!converted) {
        QMessageBox::warning(this, tr("error"), tr("Conversion error"), QMessageBox::Ok);
        return;
    }

    QByteArray buffer(length, '\0');
    if (device->ReadExternalFlashFromAddress(buffer.data(), address, length) != 0) {
        QMessageBox::warning(this, tr("error"), tr("ReadExternalFlashFromAddress error"), QMessageBox::Ok);
        return;
    }
    DecodeWords(buffer.data(), length);
    ui->txt->append(QString::fromLatin1(HexDump(buffer.constData(), length)));
}

void Zerno_bootloader::slotpushButtonStatusGet(bool)
{
    quint32 status = 0;
    if (device->GetStatus(status) == 0)
        ui->txt->append(QStringLiteral("Status: %1").arg(statusBits(status)));
    else
        ui->txt->append(QStringLiteral("Status: ERROR"));
}

void Zerno_bootloader::slotpushButtonStatusSet(bool)
{
    if (device->SetStatusBits(1) == 0)
        ui->txt->append(QStringLiteral("StatusSet(%1)").arg(statusBits(1)));
    else
        ui->txt->append(QStringLiteral("StatusSet() ERROR"));
}

void Zerno_bootloader::slotpushButtonStatusClr(bool)
{
    if (device->ClearStatusBits(1) == 0)
        ui->txt->append(QStringLiteral("StatusClr(%1)").arg(statusBits(1)));
    else
        ui->txt->append(QStringLiteral("StatusClr() ERROR"));
}
