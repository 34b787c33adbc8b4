/*
 * Holds only the constructor, which passes the parent to QItemDelegate.
 */
#include "config/myitemdelagete.h"

MyItemDelagete::MyItemDelagete(QObject *parent) : QItemDelegate(parent) {}
