#include "OpenPanel.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {

OpenPanel::OpenPanel()
{
    canCreateDirectories = false;
}

bool OpenPanel::choosesFolderAsDocument(const QString& path) const
{
    if (!canChooseFiles || !QFileInfo(path).isDir())
        return false;
    const QString extension = pathExtension(path);
    if (extension.isEmpty())
        return false;
    if (allowedFileTypes.contains(extension, Qt::CaseInsensitive))
        return true;
    return allowedFileTypes.isEmpty() && isFilePackageAtPath(path);
}

void OpenPanel::configureDialog(QFileDialog& dialog)
{
    m_chosenPackage.clear();
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (canChooseDirectories && !canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, localized("Open"));
    if (directoryURL.isLocalFile() && choosesFolderAsDocument(directoryURL.toLocalFile()))
        dialog.setDirectory(deletingLastPathComponent(directoryURL.toLocalFile()));

    // Opening a document folder (double click, or the Open button on it) would walk into it: choose it.
    QFileDialog* target = &dialog;
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this, target](const QString& path) {
        if (!target->isVisible() || !choosesFolderAsDocument(path))
            return;
        m_chosenPackage = QFileInfo(path).absoluteFilePath();
        target->setDirectory(deletingLastPathComponent(m_chosenPackage));
        target->QDialog::accept();
    });
}

QList<QUrl> OpenPanel::chosenURLs(const QFileDialog& dialog) const
{
    if (!m_chosenPackage.isEmpty())
        return {QUrl::fromLocalFile(m_chosenPackage)};
    return SavePanel::chosenURLs(dialog);
}

} // namespace platform
