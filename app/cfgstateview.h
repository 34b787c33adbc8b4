#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CfgOrigins;
class ConfigSession;
class ConfigurationStrip;
class MiddleElide;
class QLabel;
class QMainWindow;
class QTableWidget;
class QWidget;

namespace Ui {
class Zerno_bootloaderClass;
}

// The window's face of the configurations' origins (config/cfgorigins.h): the short
// source label beside the configuration selector (where the current configuration came
// from and whether the Orvel holds it), the strip of sixteen cells that marks every
// configuration the Orvel does not hold as shown, the " *" at the end of the window title
// while anything (a configuration or a timer) is not on the Orvel, and the questions
// asked before a Set that would write defaults and before a close that would leave
// something off the Orvel. It watches the tables, so every way of changing a
// configuration's cells is seen without being hooked one by one; the configuration
// session's sourcesChanged brings the rest (records replaced, timers, marks after Set,
// Send and Save).
class CfgStateView : public QObject
{
    Q_OBJECT

public:
    enum class CloseAnswer { Send, Save, Discard, Cancel };

    // Shows the state of session's document.
    CfgStateView(QMainWindow *window, Ui::Zerno_bootloaderClass *ui, const ConfigSession *session,
                 QTableWidget *streamTable, QTableWidget *patchTable);

    // Recomputes the title marker, the source label and the marks.
    void refresh();
    // Something the Orvel does not hold as shown.
    bool hasChanges() const;
    // Something that neither the Orvel nor a file holds: closing now would lose it.
    bool somethingOnlyHere() const;
    // "2 and 5", "1-3, 7 and 9": configuration numbers as a sentence names them.
    static QString numbersInWords(const QList<int> &indices);
    // "Configurations 2 and 5 are not on the Orvel."; empty for none.
    static QString notOnOrvelSentence(const QList<int> &indices);

    // Before a Configuration Set: false when the user keeps defaults off the Orvel.
    // Asks only when some configuration still holds the program's defaults.
    bool confirmSet();
    // The question asked when the window is closed with something off the Orvel: it
    // names what the Orvel does not hold, and which of it a file holds.
    CloseAnswer askBeforeClose();
    QString closeQuestionText() const;
    // What the Orvel holds, apart: the configurations that differ from it, those not read
    // from it in this run, those it stores without having taken them up.
    QStringList orvelStateSentences() const;
    QString closeQuestionDetails() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const CfgOrigins &origins() const;
    void applyTitleMarker();

    QMainWindow *window;
    Ui::Zerno_bootloaderClass *ui;
    const ConfigSession *session;
    QLabel *sourceLabel = nullptr;
    MiddleElide *sourceElide = nullptr;
    ConfigurationStrip *strip = nullptr;
    // The title's mark: " *" while something is not on the Orvel as shown, with a word
    // added while the Orvel stores configurations it did not take up; the one on the
    // title now.
    QString marker;
    QString markerShown;
};
