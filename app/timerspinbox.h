#pragma once

#include <QDoubleSpinBox>

class QLabel;

// A timer box of the Globals tab. A number past the box's range is kept as typed instead
// of being cut at the keystroke (typing 30 would otherwise leave 3 and send 3.0 s): the
// hint label beside the box names the bound while it is typed, and on Enter or when the
// box loses focus the entry is refused, the box goes back to its value and nothing
// is sent.
class TimerSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit TimerSpinBox(QWidget *parent = nullptr);

    // The label that shows the bound (not owned; may be null).
    void setHintLabel(QLabel *label);
    // "at most 20.0 s" or "at least 0.0 s" for a value past the range, else empty.
    QString boundText(double value) const;

    // Shows text instead of a value (and no suffix) until a value is set with an empty text:
    // the box of a timer nobody read, loaded or entered.
    void setUnknownText(const QString &text);
    bool showsUnknown() const { return !m_unknown.isEmpty(); }

    QValidator::State validate(QString &text, int &pos) const override;
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;

private:
    // The number typed, when the text is one that lies past the range.
    bool outOfRange(const QString &text, double *value) const;
    void showHint(const QString &text);

    QLabel *m_hint = nullptr;
    QString m_unknown;
    QString m_knownSuffix;
};
