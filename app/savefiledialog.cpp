/*
 * Runs a modal save-mode QFileDialog with the given options and default suffix. It returns the
 * first selected path, or an empty string when the dialog is not accepted.
 */
#include "app/savefiledialog.h"

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &startName, const QString &filter,
                        const QString &suffix, QFileDialog::Options options)
{
    QFileDialog dialog(parent, caption, startName, filter);
    dialog.setOptions(options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
