#pragma once

#include <QList>
#include <QWidget>

#include <functional>

// Sixteen small cells under the configuration selector, one a configuration numbered
// from 1: the current one framed, each one the Orvel does not hold as shown marked with
// a dot. A click chooses that configuration; a cell's tooltip says where it came from and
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

signals:
    void chosen(int n);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int count() const;
    QRectF cellRect(int n) const;
    int cellAt(const QPoint &p) const;

    int m_current = 0;
    QList<bool> m_marked;
    std::function<QString(int)> m_tipOf;
};
