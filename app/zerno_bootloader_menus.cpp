// The File menu's Open / Save / Save As and the Device menu: each runs what a button or
// a load already does. The Help menu's User guide (F1) opens the illustrated guide.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "config/cfgorigins.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "ui_zerno_bootloader.h"

namespace {

// Keeps an action enabled exactly while its button is (the window locks the device
// commands during a firmware change by their buttons).
class EnabledFollower : public QObject
{
public:
    EnabledFollower(QPushButton *button, QAction *action) : QObject(action), m_button(button), m_action(action)
    {
        m_action->setEnabled(m_button->isEnabled());
        m_button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            m_action->setEnabled(m_button->isEnabled());
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton *m_button;
    QAction *m_action;
};

QAction *newAction(QObject *parent, const QString &text, const char *name, const QKeySequence &keys = {})
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

// The whole-set file all sixteen configurations were last loaded from or saved to (a
// Get or Set since then does not change which file that is); empty when they have no
// one file in common.
QString setFilePath(const CfgOrigins &origins)
{
    const QString path = origins.fileOf(0);
    for (int n = 1; n < CfgSet::kRecords; ++n)
        if (origins.fileOf(n) != path)
            return QString();
    // Sixteen loads of one single configuration file make no set file.
    return path.endsWith(QLatin1String(".cfg731_Single"), Qt::CaseInsensitive) ? QString() : path;
}

// The user guide's page: the one built beside the program (a build folder), else the
// installed one; empty when neither exists.
QString userGuidePath()
{
    for (const QString &path : {QCoreApplication::applicationDirPath() + QStringLiteral("/guide/index.html"),
                                QStringLiteral(ORVEL_INSTALL_GUIDE)}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace

void Zerno_bootloader::buildMenus()
{
    QAction *guide = newAction(this, tr("User guide"), "actionUserGuide", QKeySequence(Qt::Key_F1));
    connect(guide, &QAction::triggered, this, [this] {
        const QString path = userGuidePath();
        if (path.isEmpty()) {
            QMessageBox::warning(this, tr("User guide"),
                                 tr("The user guide is not installed: %1 is missing.")
                                     .arg(QDir::toNativeSeparators(QStringLiteral(ORVEL_INSTALL_GUIDE))));
        } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            QMessageBox::warning(this, tr("User guide"),
                                 tr("No program to show the user guide %1 was found.")
                                     .arg(QDir::toNativeSeparators(path)));
        }
    });
    if (auto *menuHelp = ui->menuBar->findChild<QMenu *>(QStringLiteral("menuHelp")))
        menuHelp->insertAction(menuHelp->actions().value(0), guide);

    QAction *open = newAction(this, tr("Open..."), "actionOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *save = newAction(this, tr("Save"), "actionSave", QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *saveAs = newAction(this, tr("Save As..."), "actionSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(open, &QAction::triggered, this, &Zerno_bootloader::slotOpenFile);
    connect(save, &QAction::triggered, this, &Zerno_bootloader::slotSaveToSetFile);
    connect(saveAs, &QAction::triggered, this, &Zerno_bootloader::slotSaveAll);
    // Before what the menu held already, which keeps its order.
    QAction *first = ui->menuFile->actions().value(0);
    ui->menuFile->insertActions(first, {open, save, saveAs});
    ui->menuFile->insertSeparator(first);
    ui->menuFile->insertSeparator(ui->actionClose);

    auto *menuDevice = new QMenu(tr("Device"), ui->menuBar);
    menuDevice->setObjectName(QStringLiteral("menuDevice"));
    QAction *get = newAction(menuDevice, tr("Configuration Get"), "actionCfgGet", QKeySequence(Qt::CTRL | Qt::Key_G));
    QAction *set = newAction(menuDevice, tr("Configuration Set"), "actionCfgSet");
    QAction *sendChanged = newAction(menuDevice, tr("Send changed configurations"), "actionSendChanged");
    QAction *firmware = newAction(menuDevice, tr("Firmware Change..."), "actionFirmwareChange");
    connect(get, &QAction::triggered, this, &Zerno_bootloader::slotCfgGet);
    connect(set, &QAction::triggered, this, &Zerno_bootloader::slotCfgSet);
    connect(sendChanged, &QAction::triggered, this, &Zerno_bootloader::slotSendChanged);
    connect(firmware, &QAction::triggered, this, &Zerno_bootloader::slotpushButtonCHF);
    new EnabledFollower(ui->pushButtonCfgGet, get);
    new EnabledFollower(ui->pushButtonCfgSet, set);
    new EnabledFollower(ui->pushButtonCfgSet, sendChanged);
    new EnabledFollower(ui->pushButtonCHF, firmware);
    menuDevice->addAction(get);
    menuDevice->addAction(set);
    menuDevice->addAction(sendChanged);
    menuDevice->addSeparator();
    menuDevice->addAction(firmware);
    ui->menuBar->insertMenu(ui->menuLanguage->menuAction(), menuDevice);
}

void Zerno_bootloader::slotOpenFile(bool)
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open"), QStringLiteral("."),
        tr("Orvel configuration files (*.cfg731 *.cfg731_Single);;All files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    // What the file holds decides, as for a file named on the command line.
    if (!path.isEmpty())
        openFile(path);
}

void Zerno_bootloader::slotSaveToSetFile(bool)
{
    const QString path = setFilePath(document->origins());
    if (path.isEmpty())
        slotSaveAll(true);
    else
        saveWholeSetFile(path);
}
