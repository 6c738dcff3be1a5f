#pragma once

#include "platform/appkit/SavePanel.h"

namespace platform {

// A panel that asks for files or folders to open. A folder that the desktop shows as one document (a file
// package such as a ".plum" project, or a folder whose extension is an allowed type) is chosen like a
// file: the list shows it with a document's icon and kind, and opening it (double click, Return, or the
// Open button with it selected) chooses it instead of walking into it.
class PLM_PLATFORM_EXPORT OpenPanel : public SavePanel {
public:
    OpenPanel();

    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;

    bool isOpenPanel() const override { return true; }

    // Whether the panel chooses the folder at the path as a whole (a package of an allowed type).
    bool choosesFolderAsDocument(const QString& path) const;

protected:
    std::unique_ptr<QFileDialog> createDialog(QWidget* parent) override;
    void configureDialog(QFileDialog& dialog) override;
    QList<QUrl> chosenURLs(const QFileDialog& dialog) const override;

private:
    // The dialog's choice when it is made of packages (and files): chooses them and answers true.
    bool choosePackages(const QStringList& selectedPaths);

    QStringList m_chosenPackages;
};

} // namespace platform
