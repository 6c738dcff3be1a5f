#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class PLMBinderDocument;
class PLMItemEdits;
class PLMItemTextStore;
class PLMProjectChangeTracker;
class PLMProjectCommandRegistrar;
class PLMProjectMenuCommands;
class PLMProjectPort;
class PLMProjectSearchIndex;
class PLMProjectSnapshots;
class PLMWritingSession;
class QObject;

// The project's commands on selected text: merging items into one, and handing the text commands that need
// the window's text views and editors (appending the selection, the selection as title, splitting) to the
// window's commands.
class PLM_EXPORT PLMDocumentTextCommands {
public:
    // The parts of the project a merge changes, and the menu commands that reach the project's window.
    struct Parts {
        PLMProjectPort& project;
        PLMItemTextStore& texts;
        PLMItemEdits& itemEdits;
        PLMProjectChangeTracker& changeTracker;
        PLMWritingSession& writingSession;
        PLMProjectSearchIndex& searchIndex;
        PLMProjectSnapshots& snapshots;
        PLMProjectMenuCommands& menuCommands;
    };
    explicit PLMDocumentTextCommands(Parts parts);
    // A project document's text commands are its textCommands().

    // Merges the project window's selection; beeps when there is none or it cannot be merged.
    void mergeSelectedBinderDocuments();
    // The first item takes the others' texts, notes, synopses, keywords, bookmarks and snapshots; the
    // others are deleted. Nothing changes when an item is neither a folder nor a text.
    bool mergeBinderDocuments(const QList<std::shared_ptr<PLMBinderDocument>>& items);
    static void removeBookmarksToBinderDocuments_fromBookmarksArray(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, QVariantList& bookmarks);

    // Registers the merge and the text commands handed to the window's commands.
    void registerCommands(PLMProjectCommandRegistrar& registrar);

private:
    Parts m_parts;
};
