#pragma once

#include "app/document/PLMProjectLists.h"

// The project's lists with the quick reference panels of the project's window layer: the panels shown and their
// bookmarks panes. PLMWindowMakers installs it among the documents' neighbours.
class PLM_EXPORT PLMWindowProjectLists : public PLMProjectLists {
public:
    QList<QuickReferencePanel> quickReferencePanels(const PLMProjectPort& document) const override;
    void setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype panelIndex, bool visible) override;
};
