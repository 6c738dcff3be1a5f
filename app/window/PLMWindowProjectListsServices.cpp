// The project's quick reference panels and bookmarks panel as the project's lists see them.
#include "app/document/PLMProjectListsServices.h"

#include "app/document/PLMDocumentBookmarksServices.h"
#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMQuickReferencePanelList.h"

#include <QApplication>

// Lists the project's visible quick reference panels, switches the bookmarks pane of one of them
// by its position in that list, and queries, shows and hides the bookmarks panel. List and setter
// use the same filter, loaded and visible windows, so an index stays right only while no panel is
// shown or hidden between the two calls. Asking about and closing the bookmarks panel accept that
// there is none; showing it goes through the call that can create it.
QList<PLMProjectListsServices::QuickReferencePanel> PLMProjectListsServices::quickReferencePanels(
    const PLMProjectPort& document) const
{
    if (!document.hasQuickReferencePanelList())
        return {};
    QList<QuickReferencePanel> answer;
    const QWidget* key = QApplication::activeWindow();
    for (PLMQuickReferencePanelController* panel :
        const_cast<PLMProjectPort&>(document).quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        answer.append(
            {panel->binderDocumentUUID(), panel->isProjectBookmarksPaneVisible(), key && key == panel->window()});
    }
    return answer;
}

void PLMProjectListsServices::setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype index, bool visible)
{
    // The list accessor answers with a reference and cannot say that there is no list, so that is
    // asked first.
    if (!document.hasQuickReferencePanelList())
        return;
    qsizetype visibleIndex = 0;
    for (PLMQuickReferencePanelController* panel : document.quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        // Compares before it counts, so the first visible panel is 0. A negative index or one past
        // the last visible panel changes nothing.
        if (visibleIndex++ == index) {
            panel->setProjectBookmarksPaneVisible(visible);
            return;
        }
    }
}

bool PLMProjectListsServices::bookmarksPanelIsKeyWindow(const PLMProjectPort& document) const
{
    const PLMBookmarksPanelServices* panel = const_cast<PLMProjectPort&>(document).bookmarksServices().bookmarksPanel();
    return panel && panel->isKeyWindow();
}

void PLMProjectListsServices::closeBookmarksPanel(PLMProjectPort& document)
{
    if (PLMBookmarksPanelServices* panel = document.bookmarksServices().bookmarksPanel())
        panel->hidePanel();
}

void PLMProjectListsServices::showBookmarksPanel(PLMProjectPort& document)
{
    if (PLMBookmarksPanelServices* panel = document.bookmarksServices().bookmarksPanelCreatingIfNecessary())
        panel->showPanel();
}
