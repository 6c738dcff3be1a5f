/*
 * Runs a file dialog in which a folder can be chosen as if it were a file. A package reaches
 * m_chosenPackages in two ways: the dialog's accept hands its selection to choosePackages, and a
 * double click is caught as the dialog enters the folder. chosenURLs then prefers that list to the
 * dialog's own selection, so configureDialog must empty it before each use.
 */
#include "OpenPanel.h"

#include "platform/appkit/PackageIconProvider.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace openpanel {

// The dialog's Open (button or Return) on packages chooses them; on a plain folder it walks in as usual.
class PackageChoosingDialog : private PackageIconProviderHolder, public QFileDialog {
public:
    PackageChoosingDialog(QWidget* parent, std::function<bool(const QString&)> isPackage,
        std::function<bool(const QStringList&)> choosePackages)
        : PackageIconProviderHolder(std::move(isPackage))
        , QFileDialog(parent)
        , m_choosePackages(std::move(choosePackages))
    {
        // The dialog does not own the provider. The holder is the first base class, so the icons
        // exist before QFileDialog is built and outlast its destruction.
        setIconProvider(&icons);
    }

    void accept() override
    {
        if (m_choosePackages(selectedFiles())) {
            // QDialog's accept closes at once; QFileDialog's would treat the selected folder as a
            // place to go.
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    std::function<bool(const QStringList&)> m_choosePackages;
};

} // namespace openpanel

OpenPanel::OpenPanel()
{
    canCreateDirectories = false;
}

bool OpenPanel::choosesFolderAsDocument(const QString& path) const
{
    // When files cannot be chosen, no folder counts as a document and packages behave as plain
    // folders.
    if (!canChooseFiles || !QFileInfo(path).isDir())
        return false;
    const QString extension = pathExtension(path);
    if (extension.isEmpty())
        return false;
    // With "plum" allowed, a folder "Song.PLUM" matches whatever its case. A package of an
    // unlisted type is not chosen, since the package check below applies only to an empty list.
    if (allowedFileTypes.contains(extension, Qt::CaseInsensitive))
        return true;
    return allowedFileTypes.isEmpty() && isFilePackageAtPath(path);
}

bool OpenPanel::choosePackages(const QStringList& selectedPaths)
{
    bool anyPackage = false;
    for (const QString& path : selectedPaths) {
        const bool package = choosesFolderAsDocument(path);
        // A plain folder among them: the dialog walks into it.
        if (!package && QFileInfo(path).isDir())
            return false;
        anyPackage = anyPackage || package;
    }
    // A selection of files alone is left to the dialog's usual accept; a mix of files and packages
    // is recorded whole below.
    if (!anyPackage)
        return false;
    m_chosenPackages.clear();
    for (const QString& path : selectedPaths)
        m_chosenPackages.append(QFileInfo(path).absoluteFilePath());
    return true;
}

std::unique_ptr<QFileDialog> OpenPanel::createDialog(QWidget* parent)
{
    return std::make_unique<openpanel::PackageChoosingDialog>(
        parent, [this](const QString& path) { return choosesFolderAsDocument(path); },
        [this](const QStringList& paths) { return choosePackages(paths); });
}

void OpenPanel::configureDialog(QFileDialog& dialog)
{
    m_chosenPackages.clear();
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (canChooseDirectories && !canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, localized("Open"));
    // Starting inside a package would show its contents, so the dialog starts in the folder that
    // holds it.
    if (directoryURL.isLocalFile() && choosesFolderAsDocument(directoryURL.toLocalFile()))
        dialog.setDirectory(deletingLastPathComponent(directoryURL.toLocalFile()));

    // A double click on a package walks into it before anyone can stop it: choose it, and step back out.
    QFileDialog* target = &dialog;
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [this, target](const QString& path) {
        if (!target->isVisible() || !choosesFolderAsDocument(path))
            return;
        m_chosenPackages = {QFileInfo(path).absoluteFilePath()};
        target->setDirectory(deletingLastPathComponent(m_chosenPackages.first()));
        // The qualified call passes over the accept override, which would look at the selection
        // again after the directory has changed.
        target->QDialog::accept();
    });
}

QList<QUrl> OpenPanel::chosenURLs(const QFileDialog& dialog) const
{
    if (m_chosenPackages.isEmpty())
        return SavePanel::chosenURLs(dialog);
    QList<QUrl> urls;
    for (const QString& path : m_chosenPackages)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

} // namespace platform
