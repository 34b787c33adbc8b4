#pragma once

#include <QList>
#include <QWidget>

#include <functional>

// Sixteen small cells beside the configuration selector, one a configuration numbered
// from 1: the current one framed, each one the Orvel may not hold as shown marked under
// its number: a filled dot where the Orvel holds something else, a hollow ring where what
// it holds is not known (not read in this run), a filled triangle where it stores the
// configuration without having taken it up. One row of sixteen where it fits, else two
// rows of eight; it never asks for less room than the numbers need. A click chooses that
// configuration; a cell's tooltip says where it came from and whether the Orvel holds it.
class ConfigurationStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ConfigurationStrip(QWidget *parent = nullptr);

    enum class Mark { None, Differs, NotKnown, NotTakenUp };

    // current and the marks' indices are 0-based.
    void setState(int current, const QList<Mark> &marks);
    // The tooltip of configuration n, asked for when it is shown.
    void setTipSource(std::function<QString(int n)> tipOf) { m_tipOf = std::move(tipOf); }
    Mark mark(int n) const { return n >= 0 && n < m_marks.size() ? m_marks.at(n) : Mark::None; }
    bool isMarked(int n) const { return mark(n) != Mark::None; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How the cells lie at the present size: one row or two, and where cell n is.
    int rows() const;
    QRectF cellRect(int n) const;
    // Whether a cell is wide and tall enough for its number.
    bool numbersFit() const;

signals:
    void chosen(int n);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int count() const;
    int narrowestCell() const;
    int widestCell() const;
    int rowHeight() const;
    int cellAt(const QPoint &p) const;

    int m_current = 0;
    QList<Mark> m_marks;
    std::function<QString(int)> m_tipOf;
};
