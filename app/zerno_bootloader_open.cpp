// Files named on the command line (the file manager's "Open with"): each kind goes the
// way of the menu command that loads it.
#include "app/zerno_bootloader.h"

#include <QDir>
#include <QMessageBox>

#include "ui_zerno_bootloader.h"

namespace {

enum class NamedFile { WholeSet, Single, Upgrade, Unknown };

NamedFile kindOfName(const QString &path)
{
    // By the name's suffix, without regard to case, as file managers match them.
    if (path.endsWith(QLatin1String(".cfg731_Single"), Qt::CaseInsensitive))
        return NamedFile::Single;
    if (path.endsWith(QLatin1String(".cfg731"), Qt::CaseInsensitive))
        return NamedFile::WholeSet;
    if (path.endsWith(QLatin1String(".upg"), Qt::CaseInsensitive))
        return NamedFile::Upgrade;
    return NamedFile::Unknown;
}

} // namespace

void Zerno_bootloader::openFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (kindOfName(path)) {
    case NamedFile::WholeSet:
        loadWholeSetFile(path);
        return;
    case NamedFile::Single:
        loadSingleFile(path);
        return;
    case NamedFile::Upgrade: {
        ui->tabWidget->setCurrentWidget(ui->tabSettings);
        const auto answer = QMessageBox::question(
            this, tr("Firmware Change"), tr("Install the firmware in %1 on the attached Orvel?").arg(shown),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            runFirmwareChange(path);
        return;
    }
    case NamedFile::Unknown:
        break;
    }
    QMessageBox::warning(this, tr("Open File"),
                         tr("The file %1 cannot be opened.\nThe program opens configuration files (*.cfg731), "
                            "single configuration files (*.cfg731_Single) and upgrade files (*.upg).")
                             .arg(shown));
}
