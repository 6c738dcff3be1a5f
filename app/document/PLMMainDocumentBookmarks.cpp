// The project bookmarks under the document's own names: showing them in the quick reference panels or the
// bookmarks panel (the list itself is PLMProjectBookmarks').
#include "PLMMainDocument.h"

#include "PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectLists.h"

#include "app/binder/PLMBinderTree.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"

#include "PLMRecentDocumentsFile.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectLists.h"
#include "app/document/PLMProjectRecentDocuments.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

// The project window's commands that show the project bookmarks: in the key quick reference panel, in the
// bookmarks panel, or as a quick reference panel of their own (which the window's commands show).

namespace plmbookmarkcommands {

QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("DocumentUUID")).toString();
}

} // namespace plmbookmarkcommands

bool PLMMainDocument::willShowBookmarksCommandHideBookmarks() const
{
    const auto panels = m_neighbours.projectLists->quickReferencePanels(*this);
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        if (panel.isKeyWindow)
            return panel.bookmarksPaneVisible;
    }
    return m_neighbours.projectLists->bookmarksPanelIsKeyWindow(*this);
}

void PLMMainDocument::showProjectBookmarks()
{
    PLMProjectLists& services = *m_neighbours.projectLists;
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
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        if (!panel.bookmarksPaneVisible)
            continue;
        for (qsizetype index = 0; index < m_project.projectBookmarks.size(); ++index) {
            if (!panel.binderUUID.isEmpty() && entryUUID(m_project.projectBookmarks.at(index)) == panel.binderUUID) {
                m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
                return;
            }
        }
    }
    m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(0);
}
