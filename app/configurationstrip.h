#pragma once

#include <QList>
#include <QWidget>

#include <functional>

// Sixteen small cells beside the configuration selector, one a configuration numbered
// from 1: the current one framed, each one the Orvel does not hold as shown marked with
// a dot. One row of sixteen where it fits, else two rows of eight; it never asks for less
// room than the numbers need. A click chooses that configuration; a cell's tooltip says where it came from and
// whether the Orvel holds it.
class ConfigurationStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ConfigurationStrip(QWidget *parent = nullptr);

    // current and the marks are 0-based.
    void setState(int current, const QList<bool> &marked);
    // The tooltip of configuration n, asked for when it is shown.
    void setTipSource(std::function<QString(int n)> tipOf) { m_tipOf = std::move(tipOf); }
    bool isMarked(int n) const { return n >= 0 && n < m_marked.size() && m_marked.at(n); }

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
    QList<bool> m_marked;
    std::function<QString(int)> m_tipOf;
};
