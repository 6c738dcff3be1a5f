#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>

class PLMProjectPort;

// What the project's bookmarks and the New From Template menu ask of areas built elsewhere: the preferences'
// folder of outside templates, the import's text types, and the panels that show the project bookmarks (the
// floating bookmarks panel and the bookmarks panes of quick reference panels). The answers here stand in
// for the outside-templates folder (none) and the text types (told by their MIME types); the bookmarks panel
// is the project's own, and so are the quick reference panels.
class PLM_EXPORT PLMProjectLists {
public:
    virtual ~PLMProjectLists();

    // The user's folder of outside templates; it may not exist. Empty while the preferences name none.
    virtual QString externalTemplatesFolderPath() const;
    // Whether the import takes a file of the MIME type (a name such as "text/plain") as text.
    virtual bool isImportableTextType(const QString& mimeTypeName) const;

    // One quick reference panel of the project as the bookmark commands see it.
    struct QuickReferencePanel {
        QString binderUUID;
        bool bookmarksPaneVisible = false;
        bool isKeyWindow = false;
    };
    // The project's visible quick reference panels, in the order they were made; the window's subclass
    // (PLMWindowProjectLists) knows them, this class none.
    virtual QList<QuickReferencePanel> quickReferencePanels(const PLMProjectPort& document) const;
    virtual void setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype panelIndex, bool visible);
    // The floating bookmarks panel: whether it is the key window; closing it; showing it for the project.
    virtual bool bookmarksPanelIsKeyWindow(const PLMProjectPort& document) const;
    virtual void closeBookmarksPanel(PLMProjectPort& document);
    virtual void showBookmarksPanel(PLMProjectPort& document);
};
