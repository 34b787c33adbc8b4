/*
 * Answers the modal dialogs a test triggers. A 5 ms timer polls for the active modal widget. Each
 * dialog not met before is described into a DialogRecord and handed to the oldest queued answer. A
 * QDialog that arrives with nothing queued is recorded as unexpected and rejected. Each
 * convenience answer rejects a QDialog of a type it cannot handle. Polling happens only while the
 * event loop spins.
 */
#include "helpers/dialogwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TestUi {

DialogWatcher::DialogWatcher(QObject *parent) : QObject(parent)
{
    // A timer is used rather than waiting on a signal because a modal dialog's exec() runs its own
    // event loop, and this timer keeps firing inside it.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &DialogWatcher::poll);
    m_timer.start();
}

DialogWatcher::~DialogWatcher() = default;

void DialogWatcher::push(Answer answer)
{
    m_answers.append(std::move(answer));
}

void DialogWatcher::pressButton(QMessageBox::StandardButton button)
{
    push([button](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // If the box lacks that standard button, the code falls through to reject, so the
            // dialog still closes and the test goes on.
            if (QAbstractButton *b = box->button(button)) {
                b->click();
                return;
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

void DialogWatcher::pressButton(QDialogButtonBox::StandardButton button)
{
    push([button](QWidget *w) {
        if (auto *box = w->findChild<QDialogButtonBox *>()) {
            if (QPushButton *b = box->button(button)) {
                b->click();
                return;
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

void DialogWatcher::clickButton(const QString &text)
{
    push([text](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == text) {
                    b->click();
                    return;
                }
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
}

void DialogWatcher::chooseFile(const QString &path)
{
    push([path](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        if (!fd) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            return;
        }
        fd->selectFile(path);
        // When the dialog has a name field, it is set as well, so the field agrees with the path
        // that selectFile chose when the dialog is accepted.
        if (auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        static_cast<QDialog *>(fd)->done(QDialog::Accepted);
    });
}

void DialogWatcher::enterText(const QString &text)
{
    push([text](QWidget *w) {
        if (auto *in = qobject_cast<QInputDialog *>(w)) {
            in->setTextValue(text);
            // An input dialog in item mode shows a combo box, and setting its text as well makes
            // the chosen item match the text value.
            if (auto *combo = in->findChild<QComboBox *>())
                combo->setCurrentText(text);
            in->accept();
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            d->reject();
        }
    });
}

void DialogWatcher::enterInt(int value)
{
    push([value](QWidget *w) {
        if (auto *in = qobject_cast<QInputDialog *>(w)) {
            in->setIntValue(value);
            in->accept();
        } else if (auto *d = qobject_cast<QDialog *>(w)) {
            d->reject();
        }
    });
}

void DialogWatcher::cancel()
{
    push([](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
}

void DialogWatcher::clear()
{
    m_answers.clear();
    // m_seen is kept, so a dialog that was already handled is not answered again after a clear.
    m_records.clear();
}

bool DialogWatcher::waitForDialogs(int n, int timeoutMs)
{
    // Unexpected dialogs are recorded too, so n must also count any dialog the test queued no
    // answer for.
    return QTest::qWaitFor([&] { return m_records.size() >= n; }, timeoutMs);
}

DialogRecord DialogWatcher::describe(QWidget *w)
{
    DialogRecord r;
    r.kind = QString::fromLatin1(w->metaObject()->className());
    r.title = w->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        r.kind = QStringLiteral("QMessageBox");
        r.text = box->text();
        r.informativeText = box->informativeText();
        r.icon = box->icon();
        if (auto *bb = box->findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *b : bb->buttons())
                r.buttons << b->text();
        }
        if (QPushButton *def = box->defaultButton())
            r.defaultButton = def->text();
    } else if (auto *in = qobject_cast<QInputDialog *>(w)) {
        r.kind = QStringLiteral("QInputDialog");
        r.text = in->labelText();
        r.items = in->comboBoxItems();
        // The value is read according to the input mode, so an integer dialog that offers 42 is
        // recorded as "42".
        r.value = in->inputMode() == QInputDialog::IntInput      ? QString::number(in->intValue())
                  : in->inputMode() == QInputDialog::DoubleInput ? QString::number(in->doubleValue())
                                                                 : in->textValue();
    } else if (auto *fd = qobject_cast<QFileDialog *>(w)) {
        r.kind = QStringLiteral("QFileDialog");
        r.fileDirectory = fd->directory().absolutePath();
        if (auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            r.fileName = edit->text();
        r.nameFilters = fd->nameFilters();
        // fileMode holds the accept mode (open or save), not QFileDialog::FileMode.
        r.fileMode = fd->acceptMode();
    }
    return r;
}

void DialogWatcher::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    // Comparing QPointers means a dialog that was deleted after its answer reads as null, so it
    // cannot match a new dialog built at the same address.
    for (const QPointer<QWidget> &seen : m_seen)
        if (seen == w)
            return;
    m_seen.append(QPointer<QWidget>(w));
    DialogRecord r = describe(w);
    // A QDialog with nothing queued is rejected at once, so the slot that opened it returns
    // instead of blocking the test.
    if (m_answers.isEmpty()) {
        r.unexpected = true;
        m_records.append(r);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        return;
    }
    m_records.append(r);
    // Answers run first in, first out. The record is stored before the answer runs, so it shows
    // the dialog as it first came up.
    Answer a = m_answers.takeFirst();
    a(w);
}

} // namespace TestUi
