#include "tables/mytablewidget.h"

#include <QDebug>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVariant>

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
    const int w = width() / (columns + 1);
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, w);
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
