#pragma once

#include <QMainWindow>

#include <QHash>

#include <functional>

#include "device/attachedorvel.h"

class QCloseEvent;
class QAction;
class QComboBox;
class QMenu;
class UnitRig;
class QPushButton;
class USBTALIX;
class OrvelSession;
struct JobResult;
struct JobQuestion;
enum class JobKind;
struct HexRead;
class CfgDocument;
class ConfigSession;
class FirmwareRun;
class MyThread;
class RenderWidget;
class RenderDMXWidget;
class MyTableWidget;
class MyItemDelagete;
class ArthurStyle;
class FrequencyRuler;
class BandEditor;
class DeviceStatus;
class CfgStateView;
class PreviewPlayer;
struct PreviewWidgets;

namespace Ui {
class Zerno_bootloaderClass;
}

// The program's single window: owns the device object, the workers, the live views,
// the two configuration tables and the form, and dispatches every user action. What the
// configurations are (records, sources, undo, timers) belongs to the ConfigSession, a
// firmware change to the FirmwareRun; the window shows what they signal. Slot bodies of
// each area live in app/zerno_bootloader_<area>.cpp.
class Zerno_bootloader : public QMainWindow
{
    Q_OBJECT

public:
    // A window rebuilt after a language change takes the session of the one before;
    // without one it keeps a session of its own.
    explicit Zerno_bootloader(QWidget *parent = nullptr, ConfigSession *session = nullptr);
    // A window that edits document (owned by the caller, who keeps it longer than the
    // window) in a session of its own.
    explicit Zerno_bootloader(CfgDocument *document, QWidget *parent = nullptr);
    ~Zerno_bootloader() override;
    // The configurations this window shows and edits (owned by whoever owns the unit).
    CfgDocument *configDocument() const { return document; }
    // Reads both timers from the Orvel (onlyUnknown: those not known yet) and shows them;
    // nothing is written back.
    void readTimers(bool onlyUnknown);
    // Opens a file named on the command line: a configuration set file loads as "Load
    // Configuration" does, a single configuration file into the current configuration,
    // an upgrade file is offered for installation. Other names are refused.
    void openFile(const QString &path);
    // The Orvel units of the run (owned by the caller, who keeps them longer than the
    // window): the window talks to the one the rig has chosen, lists every attached unit
    // in its unit selector and asks which one a device command is for while several are
    // attached and none is chosen.
    void setUnits(UnitRig *units);

public slots:
    void slotpushButtonConnect(bool t);
    void slotpushButtonDisconnect(bool t);
    void slotpushButtonRead(bool t);
    void slotpushButtonWrite(bool t);
    void slotpushButtonWritePage(bool t);
    void slotpushButtonWriteExtFlashBin(bool t);
    void slotpushButtonRunApplication(bool t);
    void slotpushButtonWriteExternalFlash(bool t);
    void slotpushButtonReadExternalFlash(bool t);
    void slotpushButtonCreateUpg(bool t);
    void slotpushButtonCreateBootBin(bool t);
    void slotpushButtonStatusGet(bool t);
    void slotpushButtonStatusSet(bool t);
    void slotpushButtonStatusClr(bool t);
    void slotpushButtonCHF(bool t);
    void slotShowInfo(bool t);
    void slotTabChange(int index);
    void slotPolish(bool t);
    void slotEnglish(bool t);
    void slotDeutsch(bool t);
    void slotGetFFT(bool t);
    void PatchCellEntered(int row, int column);
    void slotCurrentCfgChanged(int val);
    void slotCfgGet(bool t);
    void slotCfgSet(bool t);
    // Writes only the configurations the Orvel does not hold as shown, verified as Set does.
    void slotSendChanged(bool t);
    void slotCfgLoad(bool t);
    void slotCfgSave(bool t);
    void slotLoadAll(bool t);
    void slotSaveAll(bool t);
    void slotRefreshFFT(int x, int y);
    void slotpushButtonFrameDraw(bool t);
    void slotTest(bool t);
    void slotGetDeviceOnTime(bool t);
    void slotGetStreamOnTime(bool t);
    void slotSetDeviceOnTime(double d);
    void slotSetStreamOnTime(double d);
    void slotPreviewWithMusic(bool t);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's steps, in the order it takes them.
    void buildLiveViews();
    void buildTables();
    void applyStyle();
    void hideServiceButtons();
    void attachDevice();
    void connectCommands();
    void buildHelpMenu();
    void buildFirmwareRun();
    void startPoller();
    void followSession();
    // What the session signals: records replaced (the tables, the markers and the
    // configuration shown follow) and timers changed (their boxes follow).
    void showReplacedRecords();
    void showTimers();
    // What the firmware run signals: the device commands lock while it runs.
    void showFirmwareBusy(bool busy);
    void connectExtFlashProgress();
    void disconnectExtFlashProgress();
    // A command starts: the progress bars show its progress from 0, not the last one's.
    void resetProgress();
    void changeLanguage(const char *code, int restartCode);
    void buildEditing();
    // Everything the firmware change does once its file is chosen.
    void runFirmwareChange(const QString &path);
    // The two loads after their file dialogs; false when the file was refused (the
    // warning has been shown and nothing changed).
    bool loadWholeSetFile(const QString &path);
    bool loadSingleFile(const QString &path);
    // Writes the whole set with both timers to path; false when it could not be saved
    // (the warning has been shown).
    bool saveWholeSetFile(const QString &path);
    // The window's layout and its menus (zerno_bootloader_layout.cpp,
    // zerno_bootloader_menus.cpp), built once everything else stands.
    void buildLayout();
    void buildMenus();
    // File menu: Open... takes a whole set or a single configuration by what the file
    // holds; Save writes the set to the file it came from, or asks as Save As... does.
    void slotOpenFile(bool t);
    void slotSaveToSetFile(bool t);
    // A HEX reader failure of the production builders: the log line and an error box.
    void reportHexError(const HexRead &read);
    void setDeviceCommandsEnabled(bool enabled);
    // Set and Send changed: writes the configurations in which with read-back, marks them
    // and logs the outcome. changedOnly names them in the outcome line.
    void writeToOrvel(const QList<int> &which, bool changedOnly);
    // Device commands as jobs of the Orvel's session (zerno_bootloader_jobs.cpp): start
    // one, whose end runs `ended` on the window's thread; follow what the session signals
    // (the controls lock and the Cancel button shows while jobs run, progress, questions).
    void runJob(JobKind kind, std::function<JobResult(class JobContext &)> body,
                std::function<void(const JobResult &)> ended);
    void followJobs();
    void showJobsRunning(bool running);
    void showJobProgress(int step, int steps);
    void answerJobQuestion(const JobQuestion &question);
    // Spins the event loop until every job started has ended and its end was shown (the
    // close that sends what the Orvel lacks).
    void waitForJobs();
    void setCommandButtonsEnabled(bool enabled);
    // Reads a timer (a ConfigSession::Timer) and shows it; a job when others run.
    void readTimerFromOrvel(int which);
    // Asked by a close: false when the window must stay open.
    bool closeMayGoOn();
    // The show preview (zerno_bootloader_preview.cpp).
    void buildPreview();
    bool previewRunning() const;
    void showPreviewTime(qint64 ms);
    void endPreview();
    void destroyPreview();

    OrvelSession *orvel = nullptr; // the attached Orvel's device link, poller and jobs
    USBTALIX *device = nullptr;    // orvel's device link
    ConfigSession *session = nullptr;
    QHash<int, std::function<void(const JobResult &)>> jobEnds;
    JobKind runningKind{};
    QPushButton *cancelButton = nullptr;
    // The configurations the window shows and edits: the session's document.
    CfgDocument *document = nullptr;
    FirmwareRun *firmwareRun = nullptr;
    MyThread *poller = nullptr; // orvel's poller
    RenderWidget *spectrumView = nullptr;
    RenderDMXWidget *dmxInView = nullptr;
    RenderDMXWidget *dmxOutView = nullptr;
    Ui::Zerno_bootloaderClass *ui = nullptr;
    ArthurStyle *arthurStyle = nullptr;
    MyTableWidget *streamTable = nullptr;
    MyItemDelagete *streamDelegate = nullptr;
    MyItemDelagete *patchDelegate = nullptr;
    MyTableWidget *patchTable = nullptr;
    FrequencyRuler *ruler = nullptr;
    BandEditor *spectrumEditor = nullptr;
    DeviceStatus *deviceStatus = nullptr;
    CfgStateView *cfgState = nullptr;
    PreviewPlayer *previewPlayer = nullptr;
    PreviewWidgets *previewUi = nullptr;

    // Several Orvels (zerno_bootloader_units.cpp).
    void buildUnitSelector();
    // The presence watcher's count changed: the units are listed again when several are
    // attached (a job of the session; with one attached nothing is sent).
    void followAttachedUnits();
    void listUnits(std::function<void()> then = {});
    void showUnits();
    QString unitText(const AttachedOrvel &unit) const;
    // Whether a device command may start now. While several units are attached and none
    // is chosen, the units are listed and the user is asked which one the command is for:
    // false when the question was cancelled (nothing starts).
    bool unitReady();
    // Several units attached and none chosen.
    bool unitChoicePending() const;
    void chooseUnit(const QByteArray &serial);
    // Device > Send to all units: the set shown, with read-back, to every attached unit
    // in turn (the value check and the question first); one outcome line per unit.
    void sendToAllUnits();
    void sendToUnits(QList<QByteArray> serials, const QByteArray &set);
    QAction *sendToAllAction = nullptr;
    // Edit > Copy from another Orvel: the configuration shown, or the whole set, from the
    // set of another unit met in this run, as one undo step.
    void copyFromUnit();
    QAction *copyFromUnitAction = nullptr;
    // Names the chosen unit at the start of the log lines added since the last call, while
    // several units are attached.
    void nameUnitInLog();
    int loggedBlocks = 0;
    // Asked by a close: false when the window must stay open for another unit's edits.
    bool otherUnitsMayClose();
    UnitRig *rig = nullptr;
    QList<AttachedOrvel> attachedUnits;
    bool listingUnits = false;
    QComboBox *unitSelector = nullptr;
    QMenu *unitMenu = nullptr;
};
