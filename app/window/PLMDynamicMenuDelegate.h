#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMRecentCopyToProject.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class PLMProjectPort;
namespace platform {
class Document;
class Menu;
} // namespace platform

// Rebuilds the menus whose items come from the current project each time one is about to open: append the
// selection to a text, link it to an item, go to an item, the collections, quick reference, move and copy to
// a folder, copy to another open project (one submenu per project), add to a collection and the custom
// icons. Nothing is kept between openings, so the menus always show the current project and focus; key
// equivalents are never looked up in them (they hold none), so a key press rebuilds nothing.
class PLM_EXPORT PLMDynamicMenuDelegate {
public:
    enum class Field {
        AppendSelectionToDocument,
        PlumenerLink,
        GoTo,
        GoToCollection,
        QuickReference,
        Collections,
        OutlinerColumns,
        MoveTo,
        CopyTo,
        CopyToProject,
        AddToCollection,
        ChangeIcon,
        Highlight,
        Help,
    };
    static constexpr int numberOfFields = int(Field::Help) + 1;
    // The title of a project's destination submenu of Copy to Project: the prefix and the package's path.
    static inline const QString copyToProjectPrefix = PLMRecentCopyToProject::MenuTitlePrefix;

    using ProjectProvider = std::function<std::shared_ptr<PLMProjectPort>()>;
    using DocumentsProvider = std::function<QList<std::shared_ptr<PLMProjectPort>>()>;
    // The text selected in the key window's text view; empty when none.
    using SelectedTextProvider = std::function<QString()>;

    PLMDynamicMenuDelegate();
    ~PLMDynamicMenuDelegate();
    PLMDynamicMenuDelegate(const PLMDynamicMenuDelegate&) = delete;
    PLMDynamicMenuDelegate& operator=(const PLMDynamicMenuDelegate&) = delete;

    // Connects a menu: it is rebuilt by this delegate whenever it opens (the Help menu is only held).
    void setMenu(Field field, platform::Menu* menu);
    platform::Menu* menu(Field field) const;
    // Makes this delegate rebuild a destination submenu (or any menu) as it opens.
    void becomeDelegateOf(platform::Menu& menu);

    void setProjectProvider(ProjectProvider provider) { m_projectProvider = std::move(provider); }
    void setDocumentsProvider(DocumentsProvider provider) { m_documentsProvider = std::move(provider); }
    void setSelectedTextProvider(SelectedTextProvider provider) { m_selectedTextProvider = std::move(provider); }
    // The highlight colour the Highlight menu's first item applies (tests); by default the focused window's.
    void setHighlightColorProvider(std::function<QColor()> provider) { m_highlightColorProvider = std::move(provider); }

    void menuNeedsUpdate(platform::Menu& menu);
    // Never: the menus are not searched for shortcuts.
    static bool menuHasKeyEquivalent() { return false; }

    // How many leading items of the field's menu every rebuild keeps.
    static int numberOfKeptLeadingItems(Field field);

private:
    void rebuild(Field field, platform::Menu& menu, PLMProjectPort* project);
    void rebuildLinkMenu(platform::Menu& menu, PLMProjectPort& project);
    void rebuildGoToMenu(platform::Menu& menu, PLMProjectPort& project);
    void rebuildCollectionMenu(Field field, platform::Menu& menu, PLMProjectPort& project);
    void rebuildCopyToProjectMenu(platform::Menu& menu, const PLMProjectPort* project);
    void rebuildDestinationSubmenu(platform::Menu& menu);
    void rebuildOutlinerColumnsMenu(platform::Menu& menu, PLMProjectPort* project);
    void rebuildHighlightMenu(platform::Menu& menu, PLMProjectPort* project);

    std::array<QPointer<platform::Menu>, numberOfFields> m_menus;
    ProjectProvider m_projectProvider;
    DocumentsProvider m_documentsProvider;
    SelectedTextProvider m_selectedTextProvider;
    std::function<QColor()> m_highlightColorProvider;
};
