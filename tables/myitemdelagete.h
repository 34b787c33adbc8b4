#pragma once

#include <QItemDelegate>
#include <QString>

class CfgDocument;
class QAbstractSpinBox;
struct StreamRecord;

// Editors of the stream and patch table cells: lists for named values and band edges, spin
// boxes for numbers. A number past a field's maximum, or below its minimum (a minus sign
// in a field that has none), may be typed but is refused when committed, with the bound
// shown ("at most 128", "at least 0"): Enter leaves the editor open, any other end of the
// edit keeps the field as it was. A list of the stream table is as wide as its entries. Nothing is ever cut to fit. The patch table's
// delegate carries the object name "Patching"; any other name serves the stream table.
// The editors read the current configuration of the document; the table items write it.
class MyItemDelagete : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelagete(const CfgDocument *document, QObject *parent = nullptr);
    ~MyItemDelagete() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // An editor narrower than this is widened to it.
    static constexpr int kMinimumEditorWidth = 50;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool isPatchDelegate() const;
    const StreamRecord *streamOf(const QModelIndex &index) const;

    const CfgDocument *m_document;
    // Shows the bound and returns true when the spin box holds a number outside its range.
    bool refuseOutOfRange(QAbstractSpinBox *spin) const;
};
