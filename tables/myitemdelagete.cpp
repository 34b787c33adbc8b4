#include "tables/myitemdelagete.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QSpinBox>
#include <QToolTip>

#include "config/cfgdocument.h"
#include "tables/mytablewidgetitems.h"
#include "config/streamtext.h"

namespace {

// Set on a spin box whose field holds a value outside the box's range: the box shows the
// nearest value it can, and closing it untouched must not store that value. Once the user
// has typed or stepped in it, its value is stored, even where it equals what it first showed.
constexpr const char *kUnshownValue = "orvelUnshownValue";
constexpr const char *kTouched = "orvelTouched";

// Marks the spin box as touched on every change its user makes: text typed, pasted or
// deleted (textEdited comes from the user only), and steps by keys, wheel or arrows.
template<typename Spin>
Spin *watchedSpin(Spin *spin)
{
    const auto touch = [spin] { spin->setProperty(kTouched, true); };
    QObject::connect(spin, &Spin::valueChanged, spin, touch);
    if (auto *line = spin->template findChild<QLineEdit *>())
        QObject::connect(line, &QLineEdit::textEdited, spin, touch);
    return spin;
}

// Shows a value in a spin box as the starting point of an edit.
template<typename Spin, typename Value>
void showInSpin(Spin *spin, Value value, bool unshown)
{
    spin->setValue(value);
    spin->setProperty(kUnshownValue, unshown);
    spin->setProperty(kTouched, false);
}

// Whether the value of a spin box may go to the field: not when the box could not show
// the stored value and its user left it as it was.
bool spinValueToStore(QAbstractSpinBox *spin)
{
    spin->interpretText();
    return !spin->property(kUnshownValue).toBool() || spin->property(kTouched).toBool();
}

// The patch entry of a patch table cell, or -1 for a cell past the last entry.
int patchEntryIndex(const QModelIndex &index)
{
    const int columns = index.model() ? index.model()->columnCount() : 0;
    const int k = index.row() * columns + index.column();
    return (index.row() >= 0 && index.column() >= 0 && k < CfgRecord::kPatchEntries) ? k : -1;
}

// A spin box that lets every number be typed, past its maximum too, so an entry is never
// cut to fewer digits while it is typed; the delegate refuses it when it is committed.
class TypedSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;
    QValidator::State validate(QString &text, int &) const override
    {
        // A minus sign stays as typed, so the number is refused with its bound rather
        // than taken without its sign.
        const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
        if (digits.isEmpty())
            return QValidator::Intermediate;
        if (digits.size() > kDigits)
            return QValidator::Invalid;
        for (const QChar c : digits)
            if (!c.isDigit())
                return QValidator::Invalid;
        const int v = text.toInt();
        return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    static constexpr int kDigits = 6;
};

class TypedDoubleSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString &text, int &) const override
    {
        const QString unsigned_ = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
        if (unsigned_.isEmpty())
            return QValidator::Intermediate;
        const QString point = locale().decimalPoint();
        const qsizetype at = unsigned_.indexOf(point);
        const QString whole = at < 0 ? unsigned_ : unsigned_.left(at);
        const QString fraction = at < 0 ? QString() : unsigned_.mid(at + point.size());
        if (whole.size() > TypedSpinBox::kDigits || fraction.size() > decimals())
            return QValidator::Invalid;
        for (const QString &part : {whole, fraction})
            for (const QChar c : part)
                if (!c.isDigit())
                    return QValidator::Invalid;
        if (whole.isEmpty() && fraction.isEmpty())
            return QValidator::Intermediate;
        bool ok = false;
        const double v = locale().toDouble(text, &ok);
        return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
};

// The bound a number typed into a spin box passes ("at most 128", "at least 0"), or
// an empty text when it lies within the box's range.
QString passedBound(QAbstractSpinBox *spin)
{
    const auto *line = spin->findChild<QLineEdit *>();
    if (!line)
        return QString();
    const QString text = line->text();
    bool ok = false;
    if (auto *d = qobject_cast<QDoubleSpinBox *>(spin)) {
        const double v = d->locale().toDouble(text, &ok);
        if (ok && v > d->maximum())
            return MyItemDelagete::tr("at most %1").arg(d->locale().toString(d->maximum(), 'f', d->decimals()));
        if (ok && v < d->minimum())
            return MyItemDelagete::tr("at least %1").arg(d->locale().toString(d->minimum(), 'f', d->decimals()));
        return QString();
    }
    if (auto *i = qobject_cast<QSpinBox *>(spin)) {
        const int v = text.toInt(&ok);
        if (ok && v > i->maximum())
            return MyItemDelagete::tr("at most %1").arg(i->maximum());
        if (ok && v < i->minimum())
            return MyItemDelagete::tr("at least %1").arg(i->minimum());
        // A lone minus sign is no number at all: nothing goes to the field.
        if (text.startsWith(QLatin1Char('-')))
            return MyItemDelagete::tr("at least %1").arg(i->minimum());
        return QString();
    }
    return QString();
}

QSpinBox *intSpin(QWidget *parent, int maximum)
{
    auto *spin = new TypedSpinBox(parent);
    spin->setRange(0, maximum);
    spin->setSingleStep(1);
    return watchedSpin(spin);
}

// Chooses the entry at position, or none when the list has no such position.
void choosePosition(QComboBox *list, quint32 position)
{
    list->setCurrentIndex(position < quint32(list->count()) ? int(position) : -1);
}

void setSpinValue(QSpinBox *spin, quint32 value)
{
    showInSpin(spin, int(qMin<quint32>(value, quint32(spin->maximum()))), value > quint32(spin->maximum()));
}

} // namespace

MyItemDelagete::MyItemDelagete(const CfgDocument *document, QObject *parent)
    : QItemDelegate(parent), m_document(document)
{
}

const StreamRecord *MyItemDelagete::streamOf(const QModelIndex &index) const
{
    if (index.row() < 0 || index.row() >= CfgRecord::kStreams)
        return nullptr;
    return &m_document->currentRecord().streams[index.row()];
}

MyItemDelagete::~MyItemDelagete() = default;

bool MyItemDelagete::isPatchDelegate() const
{
    return objectName() == QLatin1String("Patching");
}

QWidget *MyItemDelagete::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (isPatchDelegate()) {
        // The empty end of the last row has no patch entry to edit.
        if (patchEntryIndex(index) < 0)
            return nullptr;
        auto *list = new QComboBox(parent);
        for (int s = 0; s < CfgRecord::kStreams; ++s)
            list->addItem(QStringLiteral("S%0").arg(s + 1), s);
        for (int d = 0; d < CfgRecord::kPatchEntries; ++d)
            list->addItem(QStringLiteral("D%0").arg(d + 1), int(PatchEntry::kFirstDmxInput) + d);
        return list;
    }

    const StreamRecord *stream = streamOf(index);
    if (!stream)
        return nullptr;
    switch (index.column()) {
    case StreamRecord::Mode: {
        auto *list = new QComboBox(parent);
        list->addItem(tr("MAX_MODE"), 0);
        list->addItem(tr("AVG_MODE"), 1);
        return list;
    }
    case StreamRecord::Multiplier: {
        auto *spin = new TypedDoubleSpinBox(parent);
        spin->setRange(0.0, 99.9);
        spin->setDecimals(1);
        spin->setSingleStep(0.1);
        return watchedSpin(spin);
    }
    case StreamRecord::FreqLeft: {
        // Left edges lie below the right edge, and within the spectrum.
        auto *list = new QComboBox(parent);
        const quint32 below = qMin<quint32>(stream->f_right, CfgRecord::kPatchEntries);
        for (quint32 b = 1; b < below; ++b)
            list->addItem(StreamText::hertzText(b), b);
        return list;
    }
    case StreamRecord::FreqRight: {
        auto *list = new QComboBox(parent);
        for (quint32 b = stream->f_left; b < quint32(CfgRecord::kPatchEntries); ++b)
            list->addItem(StreamText::hertzText(b), b);
        return list;
    }
    case StreamRecord::Threshold:
        return intSpin(parent, 128);
    case StreamRecord::Integration:
        return intSpin(parent, 1024);
    case StreamRecord::MinDmx:
    case StreamRecord::MaxDmx:
        return intSpin(parent, 255);
    case StreamRecord::Characteristic: {
        auto *list = new QComboBox(parent);
        for (int n = 0; n < 8; ++n)
            list->addItem(tr("Characteristic x^%1").arg(n + 1), n);
        return list;
    }
    default:
        return nullptr;
    }
}

void MyItemDelagete::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (isPatchDelegate()) {
        const int k = patchEntryIndex(index);
        if (auto *list = qobject_cast<QComboBox *>(editor); list && k >= 0)
            choosePosition(list, m_document->currentRecord().patch[k]);
        return;
    }

    const StreamRecord *stream = streamOf(index);
    if (!stream)
        return;
    const int column = index.column();
    const quint32 value = stream->field(column);
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        if (column == StreamRecord::FreqLeft || column == StreamRecord::FreqRight)
            list->setCurrentIndex(list->findData(value));
        else
            choosePosition(list, value);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        showInSpin(spin, value / 10.0, value > 999);
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        setSpinValue(spin, value);
    }
}

void MyItemDelagete::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (isPatchDelegate() && patchEntryIndex(index) < 0)
        return;
    if (!isPatchDelegate() && !streamOf(index))
        return;

    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor); spin && refuseOutOfRange(spin))
        return;

    QVariant value;
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // A list that could not show the stored value and was left without a choice
        // keeps the field as it is.
        const int position = list->currentIndex();
        if (position < 0)
            return;
        const int column = index.column();
        const bool byData = !isPatchDelegate()
            && (column == StreamRecord::Mode || column == StreamRecord::FreqLeft || column == StreamRecord::FreqRight);
        value = byData ? QVariant(list->itemData(position).toUInt()) : QVariant(quint32(position));
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (!spinValueToStore(spin))
            return;
        value = quint32(qRound(spin->value() * 10.0));
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        if (!spinValueToStore(spin))
            return;
        value = quint32(spin->value());
    } else {
        return;
    }
    model->setData(index, value, CfgValueRole);
}

bool MyItemDelagete::refuseOutOfRange(QAbstractSpinBox *spin) const
{
    const QString bound = passedBound(spin);
    if (bound.isEmpty())
        return false;
    QToolTip::showText(spin->mapToGlobal(QPoint(0, spin->height())), bound);
    return true;
}

bool MyItemDelagete::eventFilter(QObject *object, QEvent *event)
{
    // Enter on an entry past the maximum keeps the editor open with the bound shown.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *spin = qobject_cast<QAbstractSpinBox *>(object);
        if (spin && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            && refuseOutOfRange(spin))
            return true;
    }
    return QItemDelegate::eventFilter(object, event);
}

void MyItemDelagete::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QRect rect = option.rect;
    if (rect.width() < kMinimumEditorWidth)
        rect.setWidth(kMinimumEditorWidth);
    // A list of the stream table shows its choice whole ("Characteristic x^8"), inside
    // the table's view.
    if (auto *list = qobject_cast<QComboBox *>(editor); list && !isPatchDelegate()) {
        rect.setWidth(qMax(rect.width(), list->sizeHint().width()));
        if (const QWidget *view = editor->parentWidget(); view && rect.right() >= view->width())
            rect.moveLeft(qMax(0, view->width() - rect.width()));
    }
    editor->setGeometry(rect);
}
