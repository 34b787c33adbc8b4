#include "app/zerno_bootloader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTextBrowser>

#include <memory>
#include <optional>

#include "app/arthurstyle.h"
#include "app/cfgstateview.h"
#include "app/configsession.h"
#include "app/devicestatus.h"
#include "app/firmwarerun.h"
#include "app/information.h"
#include "app/settingsfile.h"
#include "app/windowcycle.h"
#include "tables/myitemdelagete.h"
#include "tables/mytablewidget.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "config/timertransfer.h"
#include "device/liveframes.h"
#include "device/mythread.h"
#include "device/usbtalix.h"
#include "service/upgrader.h"
#include "session/configjobs.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"
#include "views/bandeditor.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"

Zerno_bootloader::Zerno_bootloader(CfgDocument *givenDocument, QWidget *parent)
    : Zerno_bootloader(parent, new ConfigSession(givenDocument))
{
    // Made here for this window alone: it goes with the window.
    session->setParent(this);
}

Zerno_bootloader::Zerno_bootloader(QWidget *parent, ConfigSession *givenSession)
    : QMainWindow(parent), session(givenSession ? givenSession : new ConfigSession(nullptr, this)),
      document(session->document())
{
    ui = new Ui::Zerno_bootloaderClass;
    ui->setupUi(this);
    // The attached Orvel's session comes first: the live views show its frames.
    orvel = new OrvelSession(this);
    buildLiveViews();
    buildTables();
    applyStyle();
    hideServiceButtons();
    attachDevice();
    connectCommands();
    buildHelpMenu();
    buildFirmwareRun();
    followJobs();
    connectExtFlashProgress();
    startPoller();
    buildEditing();
    slotCurrentCfgChanged(ui->spinBoxCurrentCfg->value());
    // A timer is written when an entry is committed, not at every keystroke.
    ui->doubleSpinBoxDeviceOnTime->setKeyboardTracking(false);
    ui->doubleSpinBoxStreamOnTime->setKeyboardTracking(false);
    cfgState = new CfgStateView(this, ui, session, streamTable, patchTable);
    followSession();
    buildPreview();

    // Last, once every widget stands: where each goes, and the menus over them.
    buildLayout();
    buildMenus();
}

Zerno_bootloader::~Zerno_bootloader()
{
    ui->tabWidget->setCurrentIndex(0);
    destroyPreview();
    // A job in flight ends after its configuration; its end is no longer shown.
    jobEnds.clear();
    orvel->disconnect(this);
    orvel->cancel();
    orvel->endPoller();
    poller = nullptr;
    delete spectrumView;
    delete dmxInView;
    delete dmxOutView;
    spectrumView = nullptr;
    dmxInView = dmxOutView = nullptr;
    // A session that outlives the window sends nothing through the device deleted here.
    session->setTimerSender({});
    session->disconnect(this);
    // Waits for the job in flight (a firmware change goes to its end) before the device
    // goes; the firmware run's upgrader goes after it.
    delete orvel;
    orvel = nullptr;
    device = nullptr;
    delete firmwareRun;
    firmwareRun = nullptr;
    delete deviceStatus;
    deviceStatus = nullptr;
    delete ui;
    ui = nullptr;
    // The window does not own its style by Qt's rules; it goes with the window.
    setStyle(nullptr);
    delete arthurStyle;
    arthurStyle = nullptr;
}

void Zerno_bootloader::buildLiveViews()
{
    const LiveFrames *frames = orvel->liveFrames();
    spectrumView = new RenderWidget(ui->tabStreams, frames->spectrum(), 512, 256, frames);
    spectrumView->setDocument(document);
    ui->verticalLayout_Streams->addWidget(spectrumView);
    spectrumView->update();
    spectrumView->setObjectName(QStringLiteral("FFTRenderWidget"));
    spectrumView->setSizeIncrement(0, 4);

    dmxInView = new RenderDMXWidget(ui->tabFFT, frames->dmxIn(), 512, 255, frames);
    ui->gridLayout->addWidget(dmxInView, 0, 0, 1, 1);
    dmxInView->update();
    dmxInView->setObjectName(QStringLiteral("FFTRenderWidget"));
    dmxInView->setSizeIncrement(0, 2);
    dmxInView->setToolTip(QApplication::translate("QApplication", "Input DMX"));

    dmxOutView = new RenderDMXWidget(ui->tabFFT, frames->dmxOut(), 512, 255, frames);
    ui->gridLayout->addWidget(dmxOutView, 1, 0, 1, 1);
    dmxOutView->update();
    dmxOutView->setObjectName(QStringLiteral("FFTRenderWidget"));
    dmxOutView->setSizeIncrement(0, 1);
    dmxOutView->setToolTip(QApplication::translate("QApplication", "Output DMX"));
}

void Zerno_bootloader::applyStyle()
{
    arthurStyle = new ArthurStyle;
    setStyle(arthurStyle);
}

void Zerno_bootloader::hideServiceButtons()
{
    for (QWidget *hidden : {static_cast<QWidget *>(ui->pushButtonCreateUpg), static_cast<QWidget *>(ui->pushButtonCreateBootBin),
                            static_cast<QWidget *>(ui->pushButtonRunApplication), static_cast<QWidget *>(ui->pushButtonRead),
                            static_cast<QWidget *>(ui->pushButtonReadExternalFlash), static_cast<QWidget *>(ui->pushButtonWrite),
                            static_cast<QWidget *>(ui->pushButtonWriteExternalFlash), static_cast<QWidget *>(ui->pushButtonWriteExtFlashBin),
                            static_cast<QWidget *>(ui->pushButtonWritePage), static_cast<QWidget *>(ui->pushButtonGetFFT),
                            static_cast<QWidget *>(ui->pushButtonStatusClr), static_cast<QWidget *>(ui->pushButtonStatusGet),
                            static_cast<QWidget *>(ui->pushButtonStatusSet)})
        hidden->hide();
}

void Zerno_bootloader::attachDevice()
{
    device = orvel->device();
    deviceStatus = new DeviceStatus(this, device, Orvel::kVendorId, Orvel::kProductId);
    deviceStatus->noteOpened(*device); // the Orvel the device object's opening search found
}

void Zerno_bootloader::connectCommands()
{
    connect(ui->pushButtonConnect, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonConnect);
    connect(ui->pushButtonDisconnect, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonDisconnect);
    connect(ui->pushButtonRead, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonRead);
    connect(ui->pushButtonWrite, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonWrite);
    connect(ui->pushButtonWritePage, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonWritePage);
    connect(ui->pushButtonCHF, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonCHF);
    connect(ui->pushButtonRunApplication, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonRunApplication);
    connect(ui->pushButtonReadExternalFlash, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonReadExternalFlash);
    connect(ui->pushButtonWriteExternalFlash, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonWriteExternalFlash);
    connect(ui->pushButtonWriteExtFlashBin, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonWriteExtFlashBin);
    connect(ui->pushButtonCreateUpg, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonCreateUpg);
    connect(ui->pushButtonCreateBootBin, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonCreateBootBin);
    connect(ui->pushButtonStatusGet, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonStatusGet);
    connect(ui->pushButtonStatusSet, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonStatusSet);
    connect(ui->pushButtonStatusClr, &QPushButton::clicked, this, &Zerno_bootloader::slotpushButtonStatusClr);
    connect(ui->pushButtonGetFFT, &QPushButton::clicked, this, &Zerno_bootloader::slotGetFFT);
    connect(ui->pushButtonGetDeviceOnTime, &QPushButton::clicked, this, &Zerno_bootloader::slotGetDeviceOnTime);
    connect(ui->pushButtonGetStreamOnTime, &QPushButton::clicked, this, &Zerno_bootloader::slotGetStreamOnTime);
    connect(ui->actionZerno_info, &QAction::triggered, this, &Zerno_bootloader::slotShowInfo);
    connect(ui->actionClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &Zerno_bootloader::slotTabChange);
    ui->actionDeutsch->setVisible(false);
    connect(ui->actionPolish, &QAction::triggered, this, &Zerno_bootloader::slotPolish);
    connect(ui->actionEnglish, &QAction::triggered, this, &Zerno_bootloader::slotEnglish);
    connect(ui->actionDeutsch, &QAction::triggered, this, &Zerno_bootloader::slotDeutsch);
    connect(ui->spinBoxCurrentCfg, &QSpinBox::valueChanged, this, &Zerno_bootloader::slotCurrentCfgChanged);
    connect(ui->doubleSpinBoxDeviceOnTime, &QDoubleSpinBox::valueChanged, this, &Zerno_bootloader::slotSetDeviceOnTime);
    connect(ui->doubleSpinBoxStreamOnTime, &QDoubleSpinBox::valueChanged, this, &Zerno_bootloader::slotSetStreamOnTime);
    connect(ui->pushButtonCfgGet, &QPushButton::clicked, this, &Zerno_bootloader::slotCfgGet);
    connect(ui->pushButtonCfgSet, &QPushButton::clicked, this, &Zerno_bootloader::slotCfgSet);
    connect(ui->pushButtonCfgLoad, &QPushButton::clicked, this, &Zerno_bootloader::slotCfgLoad);
    connect(ui->pushButtonCfgSave, &QPushButton::clicked, this, &Zerno_bootloader::slotCfgSave);
    connect(ui->pushButtonLoadAll, &QPushButton::clicked, this, &Zerno_bootloader::slotLoadAll);
    connect(ui->pushButtonSaveAll, &QPushButton::clicked, this, &Zerno_bootloader::slotSaveAll);
    if (streamTable)
        connect(streamTable, &QTableWidget::cellChanged, this, &Zerno_bootloader::slotRefreshFFT);
}

void Zerno_bootloader::buildHelpMenu()
{
    // The Help menu offers the information dialog, where users look for it.
    QMenu *menuHelp = ui->menuBar->addMenu(tr("Help"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    menuHelp->addAction(ui->actionZerno_info);
}

void Zerno_bootloader::buildFirmwareRun()
{
    firmwareRun = new FirmwareRun(orvel, this);
    connect(firmwareRun, &FirmwareRun::logLine, ui->txt, &QTextBrowser::append);
    connect(firmwareRun, &FirmwareRun::percent, ui->progressBarFlash, &QProgressBar::setValue);
    connect(firmwareRun, &FirmwareRun::percent, deviceStatus,
            [this](int percent) { deviceStatus->showActivity(tr("Installing firmware %1%").arg(percent)); });
    connect(firmwareRun, &FirmwareRun::ended, deviceStatus, [this](Upgrader::Outcome outcome) {
        deviceStatus->endActivity();
        QByteArray serial = device->LastSerialNumber();
        // An installed firmware has been started and answered in its application, so
        // a serial number read in the bootloader before the restart no longer holds.
        if (outcome == Upgrader::Outcome::Installed && Orvel::isBootloaderSerial(serial))
            serial.chop(1);
        deviceStatus->noteIdentity(serial);
    });
    connect(firmwareRun, &FirmwareRun::busyChanged, this, &Zerno_bootloader::showFirmwareBusy);
}

void Zerno_bootloader::startPoller()
{
    poller = orvel->poller();
    poller->start(QThread::LowestPriority);
    connect(poller, &MyThread::tx_complete, spectrumView, qOverload<>(&QWidget::update));
    connect(poller, &MyThread::tx_complete, dmxInView, qOverload<>(&QWidget::update));
    connect(poller, &MyThread::tx_complete, dmxOutView, qOverload<>(&QWidget::update));
}

void Zerno_bootloader::followSession()
{
    // The boxes show the session's timers (a rebuilt window: what the last one showed);
    // nothing is sent for that.
    showTimers();
    // A rebuilt window's log goes on from the last one's.
    if (!session->keptLog().isEmpty()) {
        ui->txt->setHtml(session->keptLog());
        session->keepLog(QString());
    }
    // A timer goes to the Orvel as a job of its session. The session's callers take the
    // outcome at once (the on-Orvel state, a loaded file's log lines), so the sender turns
    // the window's event loop until the job has ended: the window repaints and takes input
    // meanwhile, its device controls locked, the box showing the value entered.
    session->setTimerSender([this](ConfigSession::Timer t, double seconds) {
        const auto timer = t == CfgOrigins::DeviceOnTime ? TimerTransfer::Timer::DeviceOn
                                                         : TimerTransfer::Timer::StreamTransition;
        // Several units and none chosen: the question comes first; without an answer
        // nothing is sent.
        if (!unitReady())
            return false;
        auto taken = std::make_shared<std::optional<bool>>();
        runJob(JobKind::WriteTimer, ConfigJobs::writeTimer(timer, seconds),
               [taken](const JobResult &r) { *taken = r.ok(); });
        QEventLoop loop;
        // After the window's own handler, which runs the job's end.
        connect(orvel, &OrvelSession::jobEnded, &loop, [taken, &loop] {
            if (taken->has_value())
                loop.quit();
        });
        connect(orvel, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (!taken->has_value())
            loop.exec();
        return taken->value_or(false);
    });
    connect(session, &ConfigSession::aboutToRestore, this, [this] {
        // A drag in progress ends where it started before records are put back.
        if (spectrumEditor)
            spectrumEditor->cancelDrag();
    });
    connect(session, &ConfigSession::recordsReplaced, this, &Zerno_bootloader::showReplacedRecords);
    connect(session, &ConfigSession::timersChanged, this, &Zerno_bootloader::showTimers);
    connect(session, &ConfigSession::sourcesChanged, cfgState, &CfgStateView::refresh);
    connect(session, &ConfigSession::logged, ui->txt, &QTextBrowser::append);
}

void Zerno_bootloader::showReplacedRecords()
{
    const int shown = document->current() + 1;
    if (ui->spinBoxCurrentCfg->value() != shown)
        ui->spinBoxCurrentCfg->setValue(shown); // reloads the tables and markers
    else
        slotCurrentCfgChanged(shown);
    spectrumView->update();
}

void Zerno_bootloader::showTimers()
{
    // A box that changes sends its value; what the session already holds must not be sent.
    const QSignalBlocker deviceOn(ui->doubleSpinBoxDeviceOnTime);
    const QSignalBlocker streamOn(ui->doubleSpinBoxStreamOnTime);
    ui->doubleSpinBoxDeviceOnTime->setValue(session->timer(CfgOrigins::DeviceOnTime));
    ui->doubleSpinBoxStreamOnTime->setValue(session->timer(CfgOrigins::StreamOnTime));
    // A timer nobody read, loaded or entered says so instead of showing a value.
    ui->doubleSpinBoxDeviceOnTime->setUnknownText(session->timerKnown(CfgOrigins::DeviceOnTime) ? QString() : tr("unknown"));
    ui->doubleSpinBoxStreamOnTime->setUnknownText(session->timerKnown(CfgOrigins::StreamOnTime) ? QString() : tr("unknown"));
}

void Zerno_bootloader::connectExtFlashProgress()
{
    connect(device, &USBTALIX::sendPercentExtFlashWrite, ui->progressBarExtFlashWr, &QProgressBar::setValue,
            Qt::UniqueConnection);
    connect(device, &USBTALIX::sendPercentExtFlashRead, ui->progressBarExtFlashRd, &QProgressBar::setValue,
            Qt::UniqueConnection);
}

void Zerno_bootloader::disconnectExtFlashProgress()
{
    disconnect(device, &USBTALIX::sendPercentExtFlashWrite, ui->progressBarExtFlashWr, &QProgressBar::setValue);
    disconnect(device, &USBTALIX::sendPercentExtFlashRead, ui->progressBarExtFlashRd, &QProgressBar::setValue);
}

void Zerno_bootloader::resetProgress()
{
    for (QProgressBar *bar : {ui->progressBarFlash, ui->progressBarExtFlashWr, ui->progressBarExtFlashRd})
        bar->setValue(0);
}

void Zerno_bootloader::slotTabChange(int index)
{
    switch (index) {
    case 0:
        if (poller)
            poller->stop_work();
        connectExtFlashProgress();
        break;
    case 1:
        if (poller && !previewRunning())
            poller->start_work();
        disconnectExtFlashProgress();
        break;
    case 2:
        slotCurrentCfgChanged(ui->spinBoxCurrentCfg->value());
        if (poller && !previewRunning())
            poller->start_work();
        break;
    case 3:
        slotCurrentCfgChanged(ui->spinBoxCurrentCfg->value());
        if (poller)
            poller->stop_work();
        break;
    case 4:
        if (poller)
            poller->stop_work();
        slotGetDeviceOnTime(true);
        slotGetStreamOnTime(true);
        break;
    default:
        break;
    }
}

void Zerno_bootloader::slotShowInfo(bool)
{
    Information dialog(this);
    // Under the maker's text: this program's version and what is known of the attached
    // Orvel, from its serial number string and the version block a command read.
    QStringList lines;
    lines << tr("Program version %1").arg(QStringLiteral(ORVEL_VERSION));
    const QByteArray serial = deviceStatus->serial();
    if (deviceStatus->presence()->state() != DevicePresence::State::Absent && !serial.isEmpty()) {
        lines << DeviceStatus::orvelText(serial);
        if (Orvel::isBootloaderSerial(serial)) {
            lines << tr("Mode: bootloader");
        } else {
            if (Orvel::isApplicationSerial(serial))
                lines << tr("Mode: application");
            if (const std::optional<DeviceVersion> firmware = deviceStatus->firmware())
                lines << tr("Firmware: %1").arg(firmwareText(*firmware));
        }
    }
    dialog.labelVersion->setText(lines.join(QLatin1Char('\n')));
    dialog.exec();
}

void Zerno_bootloader::closeEvent(QCloseEvent *event)
{
    qDebug() << "Zerno_bootloader::closeEvent ( QCloseEvent * event )";
    if (!closeMayGoOn()) {
        event->ignore();
        return;
    }
    poller->stop_work();
    poller->terminateForGood();
    poller->wait();
    QMainWindow::closeEvent(event);
}

void Zerno_bootloader::changeLanguage(const char *code, int restartCode)
{
    poller->stop_work();
    poller->terminate();
    poller->wait();
    // The rebuilt window takes the session over; its log goes on from this one's.
    session->keepLog(ui->txt->toHtml());
    SettingsFile::write(QString::fromLatin1(code));
    QCoreApplication::exit(restartCode);
}

void Zerno_bootloader::slotPolish(bool)
{
    qDebug() << "Zerno_bootloader::slotPolish(bool t)";
    changeLanguage("pl", WindowCycle::RestartPolish);
}

void Zerno_bootloader::slotEnglish(bool)
{
    qDebug() << "Zerno_bootloader::slotEnglish(bool t)";
    changeLanguage("en", WindowCycle::RestartEnglish);
}

void Zerno_bootloader::slotDeutsch(bool)
{
    qDebug() << "Zerno_bootloader::slotDeutsch(bool t)";
    changeLanguage("de", WindowCycle::RestartDeutsch);
}
