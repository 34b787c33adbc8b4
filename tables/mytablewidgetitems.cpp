/*
 * Stream and patch cells turn a raw value given under the configuration value role into a write to
 * the document's current record. They then keep the value as stored and derive the cell's text;
 * patch cells also set a colour and a tooltip. A cell must sit in a table, because it finds its
 * field or entry from its row and column. Stream cells pass other roles to the base item, while
 * patch cells drop them.
 */
#include "tables/mytablewidgetitems.h"

#include <QApplication>
#include <QBrush>
#include <QTableWidget>

#include "config/cfgdocument.h"
#include "config/streamtext.h"
#include "views/streamcolors.h"

MyTableWidgetItemStream::~MyTableWidgetItemStream() = default;

void MyTableWidgetItemStream::setData(int role, const QVariant &value)
{
    if (role != CfgValueRole) {
        QTableWidgetItem::setData(role, value);
        return;
    }
    const QTableWidget *table = tableWidget();
    const int r = row();
    const int c = column();
    // A cell outside a table or past the streams and fields keeps the value without writing the
    // document.
    if (!table || r < 0 || r >= CfgRecord::kStreams || c < 0 || c >= StreamRecord::kFields) {
        QTableWidgetItem::setData(role, value);
        return;
    }
    // The field keeps only as many bits as it has; the cell keeps and shows what was stored.
    const quint32 stored = m_document->setField(m_document->current(), r, c, value.toUInt());
    QTableWidgetItem::setData(CfgValueRole, stored);
    // The characteristic reads as its editor names it: curve n is x^(n + 1).
    const bool curve = c == StreamRecord::Characteristic && stored < 8;
    // Characteristic values of 8 and above fall back to the field's ordinary text.
    QTableWidgetItem::setData(Qt::DisplayRole, curve ? QApplication::translate("QApplication", "x^%1").arg(stored + 1)
                                                     : StreamText::cellText(c, stored));
}

MyTableWidgetItemPatch::~MyTableWidgetItemPatch() = default;

void MyTableWidgetItemPatch::setData(int role, const QVariant &value)
{
    if (role != CfgValueRole)
        return;
    const QTableWidget *table = tableWidget();
    if (!table)
        return;
    // In a 10-column table, row 2 and column 3 give entry 23; cells past the last entry change
    // nothing.
    const int k = row() * table->columnCount() + column();
    if (k < 0 || k >= CfgRecord::kPatchEntries)
        return;

    // Only the low 16 bits are written, so 65536 becomes 0.
    const quint16 v = quint16(value.toUInt());
    m_document->setPatch(m_document->current(), k, v);
    QTableWidgetItem::setData(CfgValueRole, quint32(v));

    if (PatchEntry::isStream(v)) {
        QTableWidgetItem::setData(Qt::DisplayRole, QStringLiteral("S%0").arg(v + 1));
        QTableWidgetItem::setData(Qt::BackgroundRole, QBrush(StreamColors::color(v), Qt::SolidPattern));
        QTableWidgetItem::setData(Qt::ToolTipRole, QApplication::translate("QApplication", "Stream %0").arg(v + 1));
    } else if (PatchEntry::isDmxInput(v)) {
        // The grey starts at 128 and brightens one step per four inputs, so an offset of 8 gives
        // 130.
        const int grey = ((v - PatchEntry::kFirstDmxInput) >> 2) + 128;
        QTableWidgetItem::setData(Qt::DisplayRole, QStringLiteral("D%0").arg(v - 7));
        QTableWidgetItem::setData(Qt::BackgroundRole, QBrush(QColor(grey, grey, grey), Qt::SolidPattern));
        QTableWidgetItem::setData(Qt::ToolTipRole, QApplication::translate("QApplication", "DMX input %0").arg(v - 7));
    } else {
        // Background and tooltip keep whatever they held before.
        QTableWidgetItem::setData(Qt::DisplayRole, QStringLiteral("ERR"));
    }
}
