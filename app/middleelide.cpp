#include "app/middleelide.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

QRect textRect(const QLabel *label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

} // namespace

MiddleElide::MiddleElide(QLabel *label) : QObject(label), m_label(label) {}

MiddleElide *MiddleElide::apply(QLabel *label, int minimumWidth)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // An explicit minimum overrides the text's width: the layout may give the label less
    // than its text needs, never more than the window has.
    label->setMinimumWidth(minimumWidth);
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    label->setSizePolicy(policy);
    auto *elide = new MiddleElide(label);
    label->installEventFilter(elide);
    label->update();
    return elide;
}

QString MiddleElide::shownText(const QLabel *label)
{
    return label->fontMetrics().elidedText(label->text(), Qt::ElideMiddle, textRect(label).width());
}

QString MiddleElide::toolTipText(const QLabel *label)
{
    const QString own = label->toolTip();
    if (shownText(label) == label->text())
        return own;
    if (own.isEmpty() || own == label->text())
        return label->text();
    return label->text() + QLatin1Char('\n') + own;
}

bool MiddleElide::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        const QString shown = shownText(m_label);
        if (shown == m_label->text())
            break; // it fits: the label draws itself
        QPainter painter(m_label);
        const Qt::Alignment align = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
        m_label->style()->drawItemText(&painter, textRect(m_label), int(align), m_label->palette(),
                                       m_label->isEnabled(), shown, m_label->foregroundRole());
        return true;
    }
    case QEvent::ToolTip: {
        const QString tip = toolTipText(m_label);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, m_label);
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
