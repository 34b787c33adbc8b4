#pragma once

#include <QItemDelegate>

// Editors of the stream and patch table cells: lists for named values and band edges, spin
// boxes for numbers, so only values that fit a field can be entered. The patch table's
// delegate carries the object name "Patching"; any other name serves the stream table.
// The editors read the current configuration; the table items write it.
class MyItemDelagete : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelagete(QObject *parent = nullptr);
    ~MyItemDelagete() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // An editor narrower than this is widened to it.
    static constexpr int kMinimumEditorWidth = 50;

private:
    bool isPatchDelegate() const;
};
