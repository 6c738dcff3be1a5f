/*
 * Runs the save dialog and completes the chosen path: "a" becomes "a.ptheme", "a.PTHEME" stays as
 * it is, and a cancelled dialog's empty path stays empty.
 */
#include "framework/controls/JXSavePaths.h"

#include <QFileDialog>

QString JXSavePaths::askForSavePath(QWidget* parent, const QString& title, const QString& suggestedName,
    const QString& filter, const QString& extension)
{
    QString path = QFileDialog::getSaveFileName(parent, title, suggestedName, filter);
    if (!path.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}
