#pragma once

#include <QMainWindow>

class QCloseEvent;
class USBTALIX;
struct HexRead;
class Upgrader;
class MyThread;
class RenderWidget;
class RenderDMXWidget;
class MyTableWidget;
class MyItemDelagete;
class ArthurStyle;
class EditHistory;
class FrequencyRuler;
class BandEditor;
struct RecordsState;
class DeviceStatus;
class CfgStateView;
class PreviewPlayer;
struct PreviewWidgets;

namespace Ui {
class Zerno_bootloaderClass;
}

// The program's single window: owns the device object, the workers, the live views,
// the two configuration tables and the form, and dispatches every user action. Slot
// bodies of each area live in app/zerno_bootloader_<area>.cpp.
class Zerno_bootloader : public QMainWindow
{
    Q_OBJECT

public:
    explicit Zerno_bootloader(QWidget *parent = nullptr);
    ~Zerno_bootloader() override;

    // Puts back records (and the timer boxes, when the state holds them) as an undo or
    // redo step left them, shows the step's configuration and reloads the tables and the
    // spectrum markers. Sends nothing to the device.
    void applyRecords(const RecordsState &state);
    // Opens a file named on the command line: a configuration set file loads as "Load
    // Configuration" does, a single configuration file into the current configuration,
    // an upgrade file is offered for installation. Other names are refused.
    void openFile(const QString &path);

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
    void buildTables();
    void fillDefaultConfigurations();
    void connectExtFlashProgress();
    void disconnectExtFlashProgress();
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
    void firmwareChangeEnded();
    void reportFirmwareOutcome(int outcome, const QString &version);
    // A HEX reader failure of the production builders: the log line and an error box.
    void reportHexError(const HexRead &read);
    void setDeviceCommandsEnabled(bool enabled);
    // Asked by a close: false when the window must stay open.
    bool closeMayGoOn();
    // The show preview (zerno_bootloader_preview.cpp).
    void buildPreview();
    bool previewRunning() const;
    void showPreviewTime(qint64 ms);
    void endPreview();
    void destroyPreview();

    USBTALIX *device = nullptr;
    Upgrader *upgrader = nullptr;
    MyThread *poller = nullptr;
    RenderWidget *spectrumView = nullptr;
    RenderDMXWidget *dmxInView = nullptr;
    RenderDMXWidget *dmxOutView = nullptr;
    Ui::Zerno_bootloaderClass *ui = nullptr;
    ArthurStyle *arthurStyle = nullptr;
    MyTableWidget *streamTable = nullptr;
    MyItemDelagete *streamDelegate = nullptr;
    MyItemDelagete *patchDelegate = nullptr;
    MyTableWidget *patchTable = nullptr;
    EditHistory *history = nullptr;
    FrequencyRuler *ruler = nullptr;
    BandEditor *spectrumEditor = nullptr;
    DeviceStatus *deviceStatus = nullptr;
    CfgStateView *cfgState = nullptr;
    bool firmwareChangeRunning = false;
    PreviewPlayer *previewPlayer = nullptr;
    PreviewWidgets *previewUi = nullptr;
    // What the last change of each timer box (device on time, streams transition time)
    // did on the device; a load reads it to say what it sent.
    enum class TimerSend { None, Sent, Refused };
    TimerSend timerSends[2] = {TimerSend::None, TimerSend::None};
};
