#pragma once

#include <QItemDelegate>

// Table cell editors (minimal interface; the tables fill it in).
class MyItemDelagete : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MyItemDelagete(QObject *parent = nullptr);
};
