#pragma once

#include <QDialog>

#include "ui_dialoginfo.h"

// The "Orvel - info" dialog: the form, nothing more.
class Information : public QDialog, public Ui::DialogInfo
{
    Q_OBJECT
public:
    explicit Information(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : QDialog(parent, flags)
    {
        setupUi(this);
    }
};
