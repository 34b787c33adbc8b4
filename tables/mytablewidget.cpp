#include "tables/mytablewidget.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVariant>
#include <QVector>

#include "config/cfgset.h"
#include "tables/mytablewidgetitems.h"

namespace {

// The values of the last Ctrl+C, shared by both tables of every window of the process.
QList<QVariant> &copyBuffer()
{
    static QList<QVariant> buffer;
    return buffer;
}

// Cells past the last patch entry (the empty end of the patch table's last row) take part
// in no command.
bool holdsEntry(const QModelIndex &index, int columns)
{
    return index.row() * columns + index.column() < CfgRecord::kPatchEntries;
}

} // namespace

MyTableWidget::MyTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    qDebug() << "MyTableWidget constructor";
}

MyTableWidget::~MyTableWidget()
{
    qDebug() << "MyTableWidget destructor";
}

void MyTableWidget::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        resetSelectedPatchCells();
}

void MyTableWidget::keyPressEvent(QKeyEvent *event)
{
    QTableWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete)
        resetSelectedPatchCells();
    else if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))
        copySelection();
    else if (event->key() == Qt::Key_V && (event->modifiers() & Qt::ControlModifier))
        pasteSelection();
}

void MyTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int columns = columnCount();
    const int share = width() / (columns + 1);
    // Each column gets an equal share; a heading wider than its share (a long word of a
    // translation) takes the width it needs from the room of the others, as long as theirs
    // fit too.
    QVector<int> need(columns);
    bool fits = true;
    for (int c = 0; c < columns; ++c) {
        need[c] = horizontalHeader()->sectionSizeHint(c);
        fits = fits && need[c] <= share;
    }
    QVector<int> widths(columns, share);
    if (!fits) {
        QVector<bool> own(columns, false); // columns that get their heading's width
        for (;;) {
            int rest = share * columns;
            int others = 0;
            for (int c = 0; c < columns; ++c) {
                if (own[c])
                    rest -= need[c];
                else
                    ++others;
            }
            const int each = others ? qMax(0, rest / others) : 0;
            bool more = false;
            for (int c = 0; c < columns; ++c)
                if (!own[c] && need[c] > each)
                    own[c] = more = true;
            if (!more) {
                for (int c = 0; c < columns; ++c)
                    widths[c] = own[c] ? need[c] : each;
                break;
            }
        }
    }
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[c]);
}

void MyTableWidget::resetSelectedPatchCells()
{
    const int columns = columnCount();
    int written = 0;
    for (const QModelIndex &index : selectedIndexes()) {
        if (!holdsEntry(index, columns))
            continue;
        // Only patch cells have a DMX input of their own; stream cells stay as they are.
        auto *patchItem = dynamic_cast<MyTableWidgetItemPatch *>(item(index.row(), index.column()));
        if (!patchItem)
            continue;
        patchItem->setData(CfgValueRole, quint32(PatchEntry::ownInput(index.row() * columns + index.column())));
        ++written;
    }
    if (written > 0)
        emit cellsReset(written);
}

void MyTableWidget::copySelection()
{
    QList<QVariant> &buffer = copyBuffer();
    buffer.clear();
    const int columns = columnCount();
    for (const QModelIndex &index : selectedIndexes()) {
        if (!holdsEntry(index, columns))
            continue;
        const QTableWidgetItem *cell = item(index.row(), index.column());
        const QVariant value = cell ? cell->data(CfgValueRole) : QVariant();
        if (value.isValid())
            buffer.append(value);
    }
}

void MyTableWidget::pasteSelection()
{
    const QList<QVariant> &buffer = copyBuffer();
    if (buffer.isEmpty())
        return;
    const int columns = columnCount();
    const QModelIndexList selected = selectedIndexes();
    int written = 0;
    for (int i = 0; i < selected.size(); ++i) {
        const QModelIndex &index = selected.at(i);
        if (!holdsEntry(index, columns))
            continue;
        if (QTableWidgetItem *cell = item(index.row(), index.column())) {
            cell->setData(CfgValueRole, buffer.at(i % buffer.size()));
            ++written;
        }
    }
    if (written > 0)
        emit cellsPasted(written);
}
