// The project's quick reference panels as the project's lists see them.
#include "app/window/PLMWindowProjectLists.h"

#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMWindowMakers.h"

#include <QApplication>

void PLMWindowMakers::installProjectLists()
{
    PLMMainDocumentNeighbours::shared().projectLists = std::make_shared<PLMWindowProjectLists>();
}

QList<PLMProjectLists::QuickReferencePanel> PLMWindowProjectLists::quickReferencePanels(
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

void PLMWindowProjectLists::setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype index, bool visible)
{
    if (!document.hasQuickReferencePanelList())
        return;
    qsizetype visibleIndex = 0;
    for (PLMQuickReferencePanelController* panel : document.quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        if (visibleIndex++ == index) {
            panel->setProjectBookmarksPaneVisible(visible);
            return;
        }
    }
}
