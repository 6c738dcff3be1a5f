#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PLMBinderController;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class PLMPanePlumenings;
class QMenu;

// The list behind an editor pane's header navigation button: one row per part of what the pane shows (the
// documents of the joined text, the sections of a corkboard showing several groups, the groups of an outline),
// each indented by its place in the binder, with the part the pane is at marked. While the list is open it
// keeps the groups the outliner shows as folders.
class PLM_EXPORT PLMPaneNavigationList {
public:
    struct NavigationListRow {
        QString uuid;
        QString title;
        int indentation = 0;
        bool selectable = true;
        bool marked = false;
    };
    // What the list reads of its pane beyond the pane's own interface.
    struct Hooks {
        std::function<bool(const QString&)> goToBinderDocumentWithUniqueID;
    };

    PLMPaneNavigationList(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks);

    QList<NavigationListRow> navigationListRows();
    int navigationListIndentationForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // The groups the outliner shows as folders (filled while the list is open).
    void updateOutlineFolderUUIDs();
    const QStringList& outlineFolderUUIDs() const { return m_outlineFolderUUIDs; }
    void fillPlumeningsNavigationMenu(QMenu& menu);
    void chooseNavigationListRow(const QString& uuid);

private:
    PLMEditorSubviewOwner& m_pane;
    PLMPanePlumenings& m_plumenings;
    Hooks m_hooks;
    QStringList m_outlineFolderUUIDs;
};
