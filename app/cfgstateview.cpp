#include "app/cfgstateview.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/configsession.h"
#include "app/zerno_bootloader.h"
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "ui_zerno_bootloader.h"

namespace {
const QString kMarker = QStringLiteral(" *");
} // namespace

CfgStateView::CfgStateView(QMainWindow *w, Ui::Zerno_bootloaderClass *form, QTableWidget *streamTable,
                           QTableWidget *patchTable)
    : QObject(w), window(w), ui(form)
{
    sourceLabel = new QLabel(ui->centralWidget);
    sourceLabel->setObjectName(QStringLiteral("configurationSourceLabel"));
    ui->gridLayout_4->addWidget(sourceLabel, 1, 1, 1, 2);

    for (QTableWidget *table : {streamTable, patchTable})
        if (table)
            connect(table, &QTableWidget::cellChanged, this, &CfgStateView::refresh);

    window->installEventFilter(this);
    refresh();
}

bool CfgStateView::hasChanges() const
{
    return ConfigSession::hasChanges();
}

void CfgStateView::refresh()
{
    const int n = CfgSet::current();
    const QString text = ConfigSession::sourceText(n);
    if (sourceLabel->text() != text) {
        sourceLabel->setText(text);
        const QString file = CfgOrigins::origin(n).file;
        sourceLabel->setToolTip(file.isEmpty() ? QString() : QDir::toNativeSeparators(file));
    }
    const bool changed = hasChanges();
    if (changed != marked) {
        marked = changed;
        applyTitleMarker();
    }
}

void CfgStateView::applyTitleMarker()
{
    const QString title = window->windowTitle();
    const bool hasMarker = title.endsWith(kMarker);
    if (marked && !hasMarker)
        window->setWindowTitle(title + kMarker);
    else if (!marked && hasMarker)
        window->setWindowTitle(title.chopped(kMarker.size()));
}

bool CfgStateView::eventFilter(QObject *watched, QEvent *event)
{
    // Whoever sets the title later (the window cycle does) gets the marker added.
    if (watched == window && event->type() == QEvent::WindowTitleChange)
        applyTitleMarker();
    return QObject::eventFilter(watched, event);
}

bool CfgStateView::confirmSet()
{
    const QList<int> defaults = CfgOrigins::defaultConfigurations();
    if (defaults.isEmpty())
        return true;
    const QString numbers = CfgOrigins::numberRanges(defaults);
    const QString text = defaults.size() == 1
        ? Zerno_bootloader::tr("Configuration %1 holds the program's defaults, not data read from the Orvel or a file. "
                               "Sending writes these defaults over what the Orvel holds.")
              .arg(numbers)
        : Zerno_bootloader::tr("Configurations %1 hold the program's defaults, not data read from the Orvel or a file. "
                               "Sending writes these defaults over what the Orvel holds.")
              .arg(numbers);
    QMessageBox box(QMessageBox::Warning, Zerno_bootloader::tr("Configuration Set"), text, QMessageBox::NoButton, window);
    QPushButton *send = box.addButton(Zerno_bootloader::tr("Send all"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(Zerno_bootloader::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == send;
}

CfgStateView::CloseAnswer CfgStateView::askBeforeClose()
{
    QMessageBox box(QMessageBox::Warning, Zerno_bootloader::tr("Unsent changes"),
                    Zerno_bootloader::tr("The configurations have changes that are neither on the Orvel nor in a file."),
                    QMessageBox::NoButton, window);
    QPushButton *send = box.addButton(Zerno_bootloader::tr("Send to the Orvel"), QMessageBox::AcceptRole);
    QPushButton *save = box.addButton(Zerno_bootloader::tr("Save to file..."), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(Zerno_bootloader::tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(Zerno_bootloader::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == send)
        return CloseAnswer::Send;
    if (clicked == save)
        return CloseAnswer::Save;
    if (clicked == discard)
        return CloseAnswer::Discard;
    return CloseAnswer::Cancel;
}
