/*
 * A QDoubleSpinBox that explains out-of-range entries in a separate hint label and can show a
 * placeholder instead of its number. outOfRange reads typed text the way the box would, without
 * prefix and suffix, and reports values past the range. textEdited and fixup use it to set the
 * hint, and any value change clears it. setUnknownText shows the placeholder and hides the suffix
 * meanwhile.
 */
#include "app/timerspinbox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

TimerSpinBox::TimerSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        double typed = 0.0;
        showHint(outOfRange(text, &typed) ? boundText(typed) : QString());
    });
    // A hint from a refused entry stays only until the box takes a value.
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { showHint(QString()); });
}

void TimerSpinBox::setHintLabel(QLabel *label)
{
    m_hint = label;
}

QString TimerSpinBox::boundText(double value) const
{
    if (value > maximum())
        return QCoreApplication::translate("Zerno_bootloader", "at most %1 s").arg(locale().toString(maximum(), 'f', decimals()));
    if (value < minimum())
        return QCoreApplication::translate("Zerno_bootloader", "at least %1 s").arg(locale().toString(minimum(), 'f', decimals()));
    return QString();
}

bool TimerSpinBox::outOfRange(const QString &text, double *value) const
{
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    bool ok = false;
    // Read with the box's locale, so a comma may be the decimal point.
    const double v = locale().toDouble(number, &ok);
    if (!ok)
        return false;
    // More decimals than the box shows is no bound of its range.
    const int point = number.indexOf(locale().decimalPoint());
    // Example: with 1 decimal, 12.34 is never reported, whatever its value.
    if (point >= 0 && number.size() - point - 1 > decimals())
        return false;
    if (v <= maximum() && v >= minimum())
        return false;
    *value = v;
    return true;
}

void TimerSpinBox::setUnknownText(const QString &text)
{
    if (text == m_unknown)
        return;
    // The suffix is saved only on the way into a placeholder, so switching between two
    // placeholders keeps the real suffix.
    if (m_unknown.isEmpty())
        m_knownSuffix = suffix();
    m_unknown = text;
    // Setting the suffix redraws the text.
    setSuffix(m_unknown.isEmpty() ? m_knownSuffix : QString());
}

QString TimerSpinBox::textFromValue(double value) const
{
    return m_unknown.isEmpty() ? QDoubleSpinBox::textFromValue(value) : m_unknown;
}

double TimerSpinBox::valueFromText(const QString &text) const
{
    // The placeholder reads as the current value, so committing it changes nothing.
    return !m_unknown.isEmpty() && text == m_unknown ? value() : QDoubleSpinBox::valueFromText(text);
}

QValidator::State TimerSpinBox::validate(QString &text, int &pos) const
{
    if (!m_unknown.isEmpty() && text == m_unknown)
        return QValidator::Acceptable;
    const QValidator::State state = QDoubleSpinBox::validate(text, pos);
    double typed = 0.0;
    // Kept while typed; never acceptable, so it is never taken.
    if (state == QValidator::Invalid && outOfRange(text, &typed))
        return QValidator::Intermediate;
    return state;
}

void TimerSpinBox::fixup(QString &input) const
{
    double typed = 0.0;
    if (outOfRange(input, &typed)) {
        // The box goes back to its value; say why.
        auto *self = const_cast<TimerSpinBox *>(this);
        self->showHint(QCoreApplication::translate("Zerno_bootloader", "%1 s not taken: %2").arg(locale().toString(typed), boundText(typed)));
        return;
    }
    QDoubleSpinBox::fixup(input);
}

void TimerSpinBox::showHint(const QString &text)
{
    if (!m_hint)
        return;
    m_hint->setText(text);
}
