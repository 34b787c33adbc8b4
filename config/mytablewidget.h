#pragma once

#include <QTableWidget>

// Stream and patch table (minimal interface; the tables fill it in).
class MyTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    MyTableWidget(int rows, int columns, QWidget *parent);
};
