// The project window's commands that show the project bookmarks: in the key quick reference panel, in the
// bookmarks panel, or as a quick reference panel of their own (which the window's commands show).
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectListsServices.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"

namespace plmbookmarkcommands {

// Each command asks the project-lists service for this document's panels afresh and keeps no panel
// state of its own. A key quick reference panel takes precedence over the bookmarks panel. Opening
// a bookmark as a quick reference is passed on to the window's commands by its index in the
// project's bookmark list.
QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("DocumentUUID")).toString();
}

} // namespace plmbookmarkcommands

// Tests the same conditions in the same order as showProjectBookmarks(), so the answer matches
// what that command would do; change both together. A key panel with a hidden pane gives false
// without asking about the bookmarks panel.
bool PLMMainDocument::willShowBookmarksCommandHideBookmarks() const
{
    const auto panels = m_neighbours.projectLists->quickReferencePanels(*this);
    for (const PLMProjectListsServices::QuickReferencePanel& panel : panels) {
        if (panel.isKeyWindow)
            return panel.bookmarksPaneVisible;
    }
    return m_neighbours.projectLists->bookmarksPanelIsKeyWindow(*this);
}

void PLMMainDocument::showProjectBookmarks()
{
    PLMProjectListsServices& services = *m_neighbours.projectLists;
    const auto panels = services.quickReferencePanels(*this);
    for (qsizetype index = 0; index < panels.size(); ++index) {
        if (panels.at(index).isKeyWindow) {
            services.setProjectBookmarksPaneVisible(*this, index, !panels.at(index).bookmarksPaneVisible);
            return;
        }
    }
    if (services.bookmarksPanelIsKeyWindow(*this))
        services.closeBookmarksPanel(*this);
    else
        services.showBookmarksPanel(*this);
}

void PLMMainDocument::showProjectBookmarksAsQuickReference()
{
    using namespace plmbookmarkcommands;
    const auto panels = m_neighbours.projectLists->quickReferencePanels(*this);
    for (const PLMProjectListsServices::QuickReferencePanel& panel : panels) {
        if (!panel.bookmarksPaneVisible)
            continue;
        for (qsizetype index = 0; index < m_project.projectBookmarks.size(); ++index) {
            // An entry without a DocumentUUID yields an empty string, so an empty binderUUID must
            // not be compared or the two would match. With bookmarks A, B, C and a panel showing
            // B, index 1 is opened.
            if (!panel.binderUUID.isEmpty() && entryUUID(m_project.projectBookmarks.at(index)) == panel.binderUUID) {
                showQuickReferencePanelWithProjectBookmarkAtIndex(index);
                return;
            }
        }
    }
    // Also reached when the bookmark list is empty, so the receiver can get index 0 with no entry
    // behind it.
    showQuickReferencePanelWithProjectBookmarkAtIndex(0);
}

void PLMMainDocument::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    if (PLMDocumentWindowCommandsPort* commands = windowCommands())
        commands->showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}
