// Editing aids of the window: the bands on the spectrum, the frequency ruler and its
// logarithmic axis, the hover readouts of the live views, and undo / redo.
#include "app/zerno_bootloader.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>

#include "app/configsession.h"
#include "app/edithistory.h"
#include "device/liveframes.h"
#include "session/orvelsession.h"
#include "service/serviceinput.h"
#include "tables/myitemdelagete.h"
#include "tables/mytablewidget.h"
#include "tables/mytablewidgetitems.h"
#include "ui_zerno_bootloader.h"
#include "views/dmxreadout.h"
#include "views/frequencyruler.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"
#include "views/bandeditor.h"

namespace {

const char *const kLogAxisKey = "View/LogarithmicFrequencyAxis";
// How long a word of the spectrum's editor stays in the status bar.
constexpr int kEditorMessageMs = 8000;

} // namespace

void Zerno_bootloader::buildEditing()
{
    // The ruler stands right under the spectrum view, sharing its width.
    ruler = new FrequencyRuler(ui->tabStreams, LiveFrames::kSpectrumBins);
    ruler->setObjectName(QStringLiteral("FrequencyRuler"));
    ui->verticalLayout_Streams->insertWidget(ui->verticalLayout_Streams->indexOf(spectrumView) + 1, ruler);

    EditHistory *history = session->history();

    // Every spectrum edit goes through the stream table's cell, as an editor's value does.
    spectrumEditor = new BandEditor(spectrumView);
    connect(spectrumEditor, &BandEditor::valueEdited, this, [this](int stream, int field, quint32 value) {
        if (QTableWidgetItem *cell = streamTable->item(stream, field))
            cell->setData(CfgValueRole, value);
    });
    connect(spectrumEditor, &BandEditor::dragFinished, history, &EditHistory::recordField);
    connect(streamTable, &QTableWidget::currentCellChanged, spectrumEditor, [this](int row) {
        spectrumEditor->setTargetStream(row); // a learned band is for the stream chosen in the table
    });
    connect(spectrumEditor, &BandEditor::proposalTaken, history, &EditHistory::recordLearn);
    connect(spectrumEditor, &BandEditor::message, this, [this](const QString &text) {
        statusBar()->showMessage(text, kEditorMessageMs);
    });
    connect(spectrumEditor, &BandEditor::nudged, history, &EditHistory::recordNudge);
    // The table hands an editor's value over before these run (it connected first).
    connect(streamDelegate, &QAbstractItemDelegate::commitData, history, &EditHistory::recordEdit);
    connect(patchDelegate, &QAbstractItemDelegate::commitData, history, &EditHistory::recordEdit);
    for (MyTableWidget *table : {streamTable, patchTable}) {
        connect(table, &MyTableWidget::cellsPasted, history, &EditHistory::recordPaste);
        connect(table, &MyTableWidget::cellsReset, history, &EditHistory::recordReset);
    }

    new DmxReadout(dmxInView, *orvel->liveFrames(), DmxReadout::Input);
    new DmxReadout(dmxOutView, *orvel->liveFrames(), DmxReadout::Output, document);

    auto *menuEdit = new QMenu(tr("Edit"), ui->menuBar);
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    QAction *undo = history->stack()->createUndoAction(menuEdit, tr("Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = history->stack()->createRedoAction(menuEdit, tr("Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menuEdit->addAction(undo);
    menuEdit->addAction(redo);
    ui->menuBar->insertMenu(ui->menuLanguage->menuAction(), menuEdit);

    auto *menuView = new QMenu(tr("View"), ui->menuBar);
    menuView->setObjectName(QStringLiteral("menuView"));
    auto *logAxis = new QAction(tr("Logarithmic frequency axis"), this);
    logAxis->setObjectName(QStringLiteral("actionLogFrequencyAxis"));
    logAxis->setCheckable(true);
    menuView->addAction(logAxis);
    ui->menuBar->insertMenu(ui->menuLanguage->menuAction(), menuView);
    const bool log = userSettings().value(QLatin1String(kLogAxisKey), false).toBool();
    logAxis->setChecked(log);
    spectrumView->setLogarithmic(log);
    ruler->setLogarithmic(log);
    connect(logAxis, &QAction::toggled, this, [this](bool on) {
        spectrumView->setLogarithmic(on);
        ruler->setLogarithmic(on);
        userSettings().setValue(QLatin1String(kLogAxisKey), on);
    });
}
