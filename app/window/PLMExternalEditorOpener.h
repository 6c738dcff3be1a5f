#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMOutsideApplications.h"

#include <QStringList>
#include <functional>
#include <optional>

class PLMWindowOwners;

// Opens research files in the desktop's applications. Applications are desktop entries, known by the path
// of their entry file: the item's own choice (kept in the project), the choice for the file's extension
// (the user default PLMExternalApplications, lower-case extension to entry path) or the desktop's default.
// An entry path that no longer exists (another machine's) counts as no choice. A chosen entry is started by
// its own path, so applications of one name are never confused; when it cannot be started the desktop's
// default application opens the file.
class PLM_EXPORT PLMExternalEditorOpener : public PLMOutsideApplications {
public:
    // Answers the entry path chosen from the candidates (the type's handlers first), none when cancelled.
    using Chooser = std::function<std::optional<QString>(
        const QStringList& entryPaths, qsizetype handlerCount, const QString& fileName)>;

    // The window's item commands, reached through its owners, point an alias item at another file; none
    // without a window.
    PLMExternalEditorOpener(PLMProjectPort* document, const PLMWindowOwners* windowOwners);

    bool openBinderDocumentInExternalEditor_appPath(
        const PLMBinderDocumentPointer& item, const QString& applicationPath) override;
    bool canChooseExternalEditor() const override { return true; }
    void chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item) override;
    // In the application's preview panel; without the application the desktop opens the file.
    void showPreviewOfFileURL_title(const QUrl& url, const QString& title) override;

    // The entry the item opens in without a choice made now: its own, else its extension's; empty for none.
    static QString preferredApplicationPathForBinderDocument(const PLMBinderDocument& item);
    // The displayed name of an entry: its Name, else the file name without extension.
    static QString nameOfApplication(const QString& entryPath);

    // Replaces the chooser (a list dialog by default); an empty function restores it. Answers the previous.
    static Chooser setChooser(Chooser chooser);

private:
    void offerToMakeDefault(const QString& extension, const QString& applicationPath, const QString& filePath);

    PLMProjectPort* m_document;
    const PLMWindowOwners* m_windowOwners;
};
