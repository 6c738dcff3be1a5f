#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMMainMenu;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The main menu's shortcuts follow whether the focus is in a script: Ctrl+Shift+Y shows the script elements
// there and the styles panel elsewhere, the script elements take Ctrl+Alt+1 to 9, and Edit offers Paste as
// Screenplay (after Paste and Match Style) only while a script is edited. The script elements are the
// frontmost project's, and the Text Mode menu ends with the script formats on offer.
class PLM_EXPORT PLMScriptMenuShortcuts {
public:
    // Whether the key window's focused text view edits a script; tests replace it.
    using ScriptQuery = std::function<bool()>;
    // The element dictionaries of the frontmost project's script format (none without a project).
    using ElementsQuery = std::function<QList<QVariantMap>()>;
    // The folders the script formats come from: the user's and the program's.
    struct FormatFolders {
        QString userFolder;
        QString programFolder;
    };

    explicit PLMScriptMenuShortcuts(PLMMainMenu& menu);
    ~PLMScriptMenuShortcuts();
    PLMScriptMenuShortcuts(const PLMScriptMenuShortcuts&) = delete;
    PLMScriptMenuShortcuts& operator=(const PLMScriptMenuShortcuts&) = delete;

    void setScriptQuery(ScriptQuery query) { m_scriptQuery = std::move(query); }
    // By default the document controller's frontmost project's.
    void setElementsQuery(ElementsQuery query) { m_elementsQuery = std::move(query); }
    void setFormatFolders(FormatFolders folders) { m_formatFolders = std::move(folders); }
    static bool firstResponderIsScriptDocument();
    bool isDisplayingScriptDocument() const { return m_displayingScript; }

    // Moves the shortcuts when the focus went into or out of a script (on every focus change).
    void updateScriptAndStylesMenuShortcutsIfNecessary();
    // Puts Paste as Screenplay in or out of Edit and refills the script elements, numbered in a script.
    void updateScriptElementsMenu();
    // Replaces the Text Mode menu's items after its fixed ones with the script formats on offer.
    void updateScriptFormatsMenu();

private:
    QStringList scriptElementTitles() const;
    void fillScriptElementsMenu(platform::Menu& elements, const QStringList& titles);
    void fillScriptElementsMenuIfChanged();

    PLMMainMenu& m_menu;
    ScriptQuery m_scriptQuery;
    ElementsQuery m_elementsQuery;
    FormatFolders m_formatFolders;
    // The Text Mode menu's own items, before the formats.
    int m_fixedTextModeItems = 0;
    // The titles the script elements menu was last filled with.
    QStringList m_elementTitles;
    bool m_displayingScript = false;
    // Paste as Screenplay while it is out of the Edit menu.
    QPointer<platform::MenuItem> m_pasteAsScreenplay;
    std::unique_ptr<platform::MenuItem> m_detachedPasteAsScreenplay;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_activationConnection;
    quint64 m_formatObserver = 0;
    quint64 m_formatsObserver = 0;
    std::vector<quint64> m_helperObservers;
};
