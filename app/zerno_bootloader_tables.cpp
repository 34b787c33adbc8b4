/*
 * Builds the stream and patching tables, fills their cells from the document's current
 * configuration, and passes each stream's frequencies and threshold to the spectrum view as
 * markers. buildTables() has to run before the other methods, because they dereference streamTable
 * and patchTable without a check. slotCurrentCfgChanged() changes the current record, writes its
 * values into the cells under CfgValueRole and then refreshes the markers and the state view once.
 * slotGetFFT() logs the shown values of the patch cells and of the stream Mode column.
 */
#include "app/zerno_bootloader.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QStringList>

#include "app/cfgstateview.h"
#include "config/cfgorigins.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "tables/myitemdelagete.h"
#include "tables/mytablewidget.h"
#include "tables/mytablewidgetitems.h"
#include "ui_zerno_bootloader.h"
#include "views/renderwidget.h"

namespace {

// The patch grid has 52 rows of 10; row r holds entries r*10 .. r*10+9, and its heading shows
// r*10, so row 3 reads 30.
constexpr int kPatchRows = 52;
constexpr int kPatchColumns = 10;

} // namespace

void Zerno_bootloader::buildTables()
{
    const QStringList streamHeadings = {tr("Mode"),        tr("Multiplier"), tr("Freq left"),
                                        tr("Freq right"),  tr("Threshold"),  tr("Integration"),
                                        tr("Min Dmx"),     tr("Max Dmx"),    tr("Characteristic")};

    // The delegates go with the window, together with the tables they serve.
    streamDelegate = new MyItemDelagete(document, this);
    // One row per stream and one column per heading, nine here.
    streamTable = new MyTableWidget(CfgRecord::kStreams, int(streamHeadings.size()), ui->tabStreams);
    streamTable->setItemDelegate(streamDelegate);
    ui->verticalLayout_Streams->addWidget(streamTable);

    patchDelegate = new MyItemDelagete(document, this);
    patchDelegate->setObjectName(QStringLiteral("Patching"));
    patchTable = new MyTableWidget(kPatchRows, kPatchColumns, ui->tabPatching);
    patchTable->setItemDelegate(patchDelegate);
    ui->verticalLayout_patching->addWidget(patchTable);
    patchTable->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    patchTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    streamTable->setHorizontalHeaderLabels(streamHeadings);
    QStringList columnHeadings;
    for (int c = 0; c < kPatchColumns; ++c)
        columnHeadings << QString::number(c + 1);
    patchTable->setHorizontalHeaderLabels(columnHeadings);
    QStringList rowHeadings;
    for (int r = 0; r < kPatchRows; ++r)
        rowHeadings << QString::number(r * kPatchColumns);
    patchTable->setVerticalHeaderLabels(rowHeadings);

    for (int r = 0; r < streamTable->rowCount(); ++r)
        for (int c = 0; c < streamTable->columnCount(); ++c)
            streamTable->setItem(r, c, new MyTableWidgetItemStream(document));
    for (int r = 0; r < kPatchRows; ++r)
        for (int c = 0; c < kPatchColumns && r * kPatchColumns + c < CfgRecord::kPatchEntries; ++c)
            patchTable->setItem(r, c, new MyTableWidgetItemPatch(document));
}

void Zerno_bootloader::slotCurrentCfgChanged(int val)
{
    qDebug("slotCurrentCfgChanged %d", val - 1);
    // val is one-based: 1 selects record 0.
    document->setCurrent(val - 1);
    const CfgRecord &record = document->currentRecord();
    // The cells follow the record in one go: what a changed cell starts (the markers, the
    // source label and the strip) runs once below, not once per cell. The tables still
    // repaint every cell that changed.
    const QSignalBlocker streamSignals(streamTable);
    // With the table signals blocked, per-cell handlers stay silent; the marker and state
    // refreshes at the end run once instead.
    const QSignalBlocker patchSignals(patchTable);

    for (int i = 0; i < CfgRecord::kStreams; ++i) {
        const StreamRecord &s = record.streams[i];
        qDebug("avg=%u, mul=%u, f_left=%u, f_right=%u, thr=%u, int=%u, min=%u, max=%u, char=%u",
               unsigned(s.avg), unsigned(s.mul), unsigned(s.f_left), unsigned(s.f_right), unsigned(s.thr),
               unsigned(s.integration), unsigned(s.min), unsigned(s.max), unsigned(s.characteristic));
        // A column without an item is skipped.
        for (int c = 0; c < StreamRecord::kFields; ++c)
            if (QTableWidgetItem *cell = streamTable->item(i, c))
                cell->setData(CfgValueRole, s.field(c));
    }

    for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
        if (QTableWidgetItem *cell = patchTable->item(k / kPatchColumns, k % kPatchColumns))
            cell->setData(CfgValueRole, quint32(record.patch[k]));

    slotRefreshFFT(0, 0);
    if (cfgState)
        cfgState->refresh();
}

void Zerno_bootloader::slotRefreshFFT(int, int)
{
    // Three slots per stream in stream order: left frequency, right frequency, threshold, so
    // stream 2 fills indices 6, 7 and 8.
    int markers[3 * CfgRecord::kStreams];
    const CfgRecord &record = document->currentRecord();
    for (int i = 0; i < CfgRecord::kStreams; ++i) {
        markers[3 * i] = record.streams[i].f_left;
        markers[3 * i + 1] = record.streams[i].f_right;
        markers[3 * i + 2] = record.streams[i].thr;
    }
    // Without a spectrum view the markers are built and dropped.
    if (spectrumView)
        spectrumView->setMarkers(markers);
}

void Zerno_bootloader::slotGetFFT(bool)
{
    // The cell's display value is parsed as unsigned; text that does not parse shows as Err 0.
    const auto numberOrErr = [](const QTableWidgetItem *cell) {
        const QVariant shown = cell->data(Qt::DisplayRole);
        qDebug() << shown;
        bool ok = false;
        const uint number = shown.toUInt(&ok);
        return ok ? QStringLiteral("%0 ").arg(number) : Zerno_bootloader::tr("Err %0 ").arg(0);
    };

    for (int r = 0; r < patchTable->rowCount(); ++r) {
        QString line;
        // Stops at kPatchEntries, in step with the cells created in buildTables.
        for (int c = 0; c < patchTable->columnCount() && r * kPatchColumns + c < CfgRecord::kPatchEntries; ++c)
            if (const QTableWidgetItem *cell = patchTable->item(r, c))
                line += numberOrErr(cell);
        ui->txt->append(line);
    }
    ui->txt->append(tr("Mode column"));
    QString modes;
    // Only column 0, the Mode column, of each stream row.
    for (int r = 0; r < streamTable->rowCount(); ++r)
        if (const QTableWidgetItem *cell = streamTable->item(r, 0))
            modes += numberOrErr(cell);
    ui->txt->append(modes);
}

void Zerno_bootloader::PatchCellEntered(int row, int column)
{
    // Only logs the cell position; nothing else reacts to it.
    qDebug() << QStringLiteral("PatchCellChanged(%0, %1)").arg(row).arg(column);
}

void Zerno_bootloader::slotpushButtonFrameDraw(bool)
{
    qDebug() << "Zerno_bootloader::slotpushButtonFrameDraw(bool t)";
}

void Zerno_bootloader::slotTest(bool) {}
