// The project's styles: importing them from a file, and the items whose texts use them.

#include "app/document/PLMProjectStyles.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMItemTextStore.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

// Brings styles from a file into the styles manager of one project and tells which binder items
// have texts that use styles. An import goes straight to the manager, which is reached through the
// project's models port. The search prefers the text storages in memory and turns to the style
// files in the project's data folder for items whose texts are not loaded. The progress panel is
// separate state, null until an update first asks for it.
PLMProjectStyles::PLMProjectStyles(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectStyles::~PLMProjectStyles() = default;

void PLMProjectStyles::importStylesFromPath(const QString& path)
{
    // An empty path and the project's own file are both dropped silently, so a project does not
    // import from itself.
    if (path.isEmpty()
        || JXFileManagerExtensions::fileURL_isEqualToFileURL(QUrl::fromLocalFile(path), m_project.fileURL()))
        return;
    PLMProjectModelsPort::of(m_project).stylesManager().importStylesAtPath_window(path, nullptr);
}

PLMProgressPanel& PLMProjectStyles::madeStylesUpdatePanel()
{
    // Made once and then reused; until this has run, stylesUpdatePanel() answers null.
    if (!m_stylesUpdatePanel)
        m_stylesUpdatePanel = std::make_unique<PLMProgressPanel>();
    return *m_stylesUpdatePanel;
}

QStringList PLMProjectStyles::uniqueIDsOfAllBinderDocumentsWithStyles()
{
    QStringList uuids;
    const QDir data(PLMBinderProjectPort::of(m_project).dataFolderPath());
    PLMItemTextStore& texts = PLMItemTextStore::of(m_project);
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_project).allBinderDocuments()) {
        bool styled = false;
        if (texts.areTextStoragesLoadedForBinderDocument(item)) {
            // An item that is not a text type has no main text to look at, but its notes can still
            // carry styles.
            const auto main = item->isTextType() ? texts.mainTextStorageForBinderDocument(item) : nullptr;
            const auto notes = texts.textStoragesForDocument(item)->notesTextStorage;
            styled = (main && JXAttributedStringStyleMethods::containsStyles(*main))
                || (notes && JXAttributedStringStyleMethods::containsStyles(*notes));
        } else {
            const QDir folder(data.filePath(item->uniqueID()));
            // Empty leftovers of a text that lost its styles do not count.
            const auto nonEmpty = [&](const QString& name) { return QFileInfo(folder.filePath(name)).size() > 0; };
            // QFileInfo gives size 0 for a missing file too, so an absent styles file and an empty
            // one both count as no styles.
            styled = (item->isTextType() && nonEmpty(QStringLiteral("content.styles")))
                || nonEmpty(QStringLiteral("notes.styles"));
        }
        if (styled)
            uuids.append(item->uniqueID());
    }
    return uuids;
}
