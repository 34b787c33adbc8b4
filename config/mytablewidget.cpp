/*
 * Holds only the constructor, which passes rows, columns and parent to QTableWidget.
 */
#include "config/mytablewidget.h"

MyTableWidget::MyTableWidget(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent) {}
