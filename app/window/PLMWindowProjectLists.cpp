// The project's quick reference panels as the project's lists see them.
#include "app/window/PLMWindowProjectLists.h"

#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMWindowMakers.h"

#include <QApplication>

// Reports the project's quick reference panels and switches their bookmarks panes through the
// panel list the project keeps. Both methods count a panel only when its window is loaded and
// visible, so the position of an entry in the returned list is the index the setter expects.
// Neither touches the panel list before the project confirms that it has one. The installer puts
// one shared instance among the documents' neighbours.
void PLMWindowMakers::installProjectLists()
{
    PLMMainDocumentNeighbours::shared().projectLists = std::make_shared<PLMWindowProjectLists>();
}

QList<PLMProjectLists::QuickReferencePanel> PLMWindowProjectLists::quickReferencePanels(
    const PLMProjectPort& document) const
{
    if (!PLMProjectObjectsPort::of(document).hasQuickReferencePanelList())
        return {};
    QList<QuickReferencePanel> answer;
    // Null while no window of the program is active; the test of key below then leaves every entry
    // unmarked.
    const QWidget* key = QApplication::activeWindow();
    for (PLMQuickReferencePanelController* panel :
        PLMProjectObjectsPort::of(const_cast<PLMProjectPort&>(document)).quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        answer.append(
            {panel->binderDocumentUUID(), panel->isProjectBookmarksPaneVisible(), key && key == panel->window()});
    }
    return answer;
}

void PLMWindowProjectLists::setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype index, bool visible)
{
    if (!PLMProjectObjectsPort::of(document).hasQuickReferencePanelList())
        return;
    qsizetype visibleIndex = 0;
    for (PLMQuickReferencePanelController* panel :
        PLMProjectObjectsPort::of(document).quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        // With panels A shown, B hidden and C shown, index 1 reaches C, since B is skipped before
        // the count moves.
        if (visibleIndex++ == index) {
            panel->setProjectBookmarksPaneVisible(visible);
            return;
        }
    }
}
