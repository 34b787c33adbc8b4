#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;
class QTableWidget;
class QWidget;

namespace Ui {
class Zerno_bootloaderClass;
}

// The window's face of the configurations' origins (config/cfgorigins.h): the short
// source label beside the configuration selector, the " *" at the end of the window
// title while anything differs from what was last read, sent, loaded or saved, and the
// questions asked before a Set that would write defaults and before a close that would
// lose changes. It watches the tables, so every way of changing a configuration's cells
// is seen without being hooked one by one; the configuration session's sourcesChanged
// brings the rest (records replaced, timers, marks after Set and Save).
class CfgStateView : public QObject
{
    Q_OBJECT

public:
    enum class CloseAnswer { Send, Save, Discard, Cancel };

    CfgStateView(QMainWindow *window, Ui::Zerno_bootloaderClass *ui, QTableWidget *streamTable,
                 QTableWidget *patchTable);

    // Recomputes the title marker and the source label.
    void refresh();
    bool hasChanges() const;

    // Before a Configuration Set: false when the user keeps defaults off the Orvel.
    // Asks only when some configuration still holds the program's defaults.
    bool confirmSet();
    // The question asked when the window is closed with changes.
    CloseAnswer askBeforeClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTitleMarker();

    QMainWindow *window;
    Ui::Zerno_bootloaderClass *ui;
    QLabel *sourceLabel = nullptr;
    bool marked = false;
};
