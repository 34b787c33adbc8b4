#pragma once

#include <QDialogButtonBox>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include "session/orvelsession.h"

class QWidget;

// Helpers for window-level tests: find widgets by object name, and answer the modal
// dialogs a slot opens (message boxes, file dialogs, input dialogs) while recording what
// each one showed.
namespace TestUi {

// The first descendant of root with that object name and type, or nullptr.
template <class T = QWidget>
T *find(QObject *root, const QString &objectName)
{
    return root ? root->findChild<T *>(objectName) : nullptr;
}

// Waits (spinning the event loop, so that the questions of a job are answered) until
// the device jobs of every window have ended and their ends were shown: a command
// started by a click is over when this returns true.
inline bool waitForJobs(int timeoutMs = 60000)
{
    const auto busy = [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (OrvelSession *session : top->findChildren<OrvelSession *>())
                if (session->busy())
                    return true;
        return false;
    };
    QDeadlineTimer deadline(timeoutMs);
    while (busy()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(2);
    }
    return true;
}

// What one modal dialog showed when it came up.
struct DialogRecord
{
    QString kind;            // "QMessageBox", "QFileDialog", "QInputDialog" or the class name
    QString title;           // window title
    QString text;            // message box text or input dialog label
    QString informativeText; // message box informative text
    QStringList buttons;     // message box button texts, in layout order
    QString defaultButton;   // text of the default button, if any
    int icon = 0;            // QMessageBox::Icon
    QString value;           // input dialog: the value it offered (text, number or item)
    QStringList items;       // input dialog: combo items
    QString fileDirectory;   // file dialog: the directory it opened in
    QString fileName;        // file dialog: the name it offered in the name field
    QStringList nameFilters; // file dialog filters
    int fileMode = -1;       // QFileDialog::AcceptMode (0 open, 1 save)
    bool unexpected = false; // no answer was queued; the dialog was rejected
};

// Answers modal dialogs in the order they appear. Queue one answer per expected dialog
// before triggering the slot; each answer runs once, on the next new modal dialog.
class DialogWatcher : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(QWidget *dialog)>;

    explicit DialogWatcher(QObject *parent = nullptr);
    ~DialogWatcher() override;

    void push(Answer answer);
    // Convenience answers.
    void pressButton(QMessageBox::StandardButton button);   // message box
    void pressButton(QDialogButtonBox::StandardButton button); // other dialogs with a button box
    void clickButton(const QString &text);                   // message box: the button with this text
    void chooseFile(const QString &path);                    // file dialog: accept with this file
    void enterText(const QString &text);                     // input dialog (text or item)
    void enterInt(int value);                                // input dialog (integer)
    void cancel();                                           // any dialog: reject

    const QList<DialogRecord> &records() const { return m_records; }
    int pending() const { return int(m_answers.size()); }
    void clear();

    // Waits (spinning the event loop) until n dialogs have been recorded.
    bool waitForDialogs(int n, int timeoutMs = 5000);

private:
    void poll();
    static DialogRecord describe(QWidget *dialog);

    QTimer m_timer;
    QList<Answer> m_answers;
    QList<DialogRecord> m_records;
    QList<QPointer<QWidget>> m_seen;
};

} // namespace TestUi
