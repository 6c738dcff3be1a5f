#pragma once

#include "platform/appkit/SavePanel.h"

namespace platform {

// A panel that asks for files or folders to open. A folder that the desktop shows as one document (a file
// package such as a ".plum" project, or a folder whose extension is an allowed type) is chosen like a
// file: opening it in the list chooses it instead of walking into it.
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
    void configureDialog(QFileDialog& dialog) override;
    QList<QUrl> chosenURLs(const QFileDialog& dialog) const override;

private:
    QString m_chosenPackage;
};

} // namespace platform
