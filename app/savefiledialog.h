#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// A save dialog like QFileDialog::getSaveFileName that also appends suffix (without the
// dot) to a name typed without one, so the file shows up in the matching open dialog.
// Empty when cancelled.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &startName, const QString &filter,
                        const QString &suffix, QFileDialog::Options options = {});
