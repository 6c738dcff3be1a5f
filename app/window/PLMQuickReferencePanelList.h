#pragma once

#include "app/PlumenerExport.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "platform/foundation/NotificationCenter.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class MenuItem;
}

// UI state keys of the project's quick reference panels.
inline const QString PLMQRPanelSettingsKey = QStringLiteral("QRPanelSettings");
inline const QString PLMOpenQRPanelsKey = QStringLiteral("OpenQRPanels");
inline const QString PLMOpenExternalURLQRPanelSettingsKey = QStringLiteral("OpenExternalURLQRPanelSettings");
inline const QString PLMQuickRefFloatBehaviorKey = QStringLiteral("QuickRefFloatBehavior");
// User default: reopen the panels that were open when the project was last closed.
inline const QString PLMReopenQuickReferencePanels = QStringLiteral("PLMReopenQuickReferencePanels");

struct PLMProjectWindowMakers;

// The quick reference panels of one project, owned by the project document: at most one panel per item or
// outside address, in the order they were made. A closed item panel stays in the list (hidden, listed in
// the Window menu); its settings live in the project's UI state between openings and sessions, and the
// panels open at the last close come back when so set. It decides when panels float: bit 1 of the float
// behaviour while the project window is used, bit 2 while composition mode shows.
class PLM_EXPORT PLMQuickReferencePanelList : public PLMQuickReferencePanels, public PLMQuickReferencePanelProjectPort {
public:
    // The project's window makers answer whether composition mode shows (none, or none installed: never).
    explicit PLMQuickReferencePanelList(PLMProjectPort* document, const PLMProjectWindowMakers* windowMakers = nullptr);
    ~PLMQuickReferencePanelList() override;

    // --- Opening

    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override;
    // A root folder only beeps unless allowed; an item with a panel shows that panel.
    PLMQuickReferencePanelController* showQuickReferencePanelForBinderDocument_allowRootDocs(
        const PLMBinderDocumentPointer& item, bool allowRootDocs);
    // Panels for every item that is not a root folder; true when one was opened.
    bool showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items);
    // The bookmark of that row of the project bookmarks (an empty panel for a row outside the list), with the
    // panel's bookmarks pane showing.
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index);
    // Shows again the panel with that unique ID.
    void reopenExternalBookmarkAsQuickReference(const QString& uniqueID);
    // Closes every panel whose window is visible.
    void closeAllQuickReferencePanels();

    QList<QWidget*> openPanels() const override;
    PLMQuickReferencePanelController* panelForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // An item bookmark's item panel (none when the item is gone); an outside bookmark's address panel.
    PLMQuickReferencePanelController* quickReferencePanelForBookmark(const QVariantMap& bookmark) const;
    int numberOfPanels() const { return int(m_panels.size()); }
    std::vector<PLMQuickReferencePanelController*> panels() const;

    // --- Settings

    std::optional<QVariantMap> storedSettingsForBinderDocumentUUID(const QString& uuid) const;
    void saveQuickReferenceSettingsForController(PLMQuickReferencePanelController& panel) override;
    void forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid) override;
    // Every panel's settings into the UI state, the open lists when panels reopen; settings of items gone
    // since are dropped.
    void saveCurrentQuickReferenceSettings();
    // Once per session, when PLMReopenQuickReferencePanels is on: the panels open at the last close.
    void reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
    bool didRestoreQRPanels() const { return m_didRestorePanels; }
    void setDidRestoreQRPanels(bool restored) { m_didRestorePanels = restored; }

    // --- Closing and forgetting

    void destroyQuickReferencePanelController(PLMQuickReferencePanelController& panel) override;
    void destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
        const QUrl& url, PLMQuickReferencePanelController& keep) override;
    void destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
        const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController& keep) override;

    // --- Window menu and floating

    // The open panels (indented, under a disabled "Quick Reference Panels", ending in "Close All") and a
    // submenu of the closed ones, each group by title.
    std::vector<std::unique_ptr<platform::MenuItem>> quickReferenceMenuItemsForWindowMenu();
    void toggleFloatQuickReferencePanels();
    // Panels never join window tabs here, so they can always float.
    bool canFloatQuickReferencePanels() const { return true; }
    bool shouldFloatQuickReferencePanels() const;
    void updateQuickReferencePanelFloatSettings();

private:
    bool compositionModeShowing() const;
    PLMQuickReferencePanelController& makePanel();
    // Floating panels come back above the project window whenever it comes forward (window managers that
    // ignore the keep-above hint, or none at all, would leave them behind it).
    void watchProjectWindow();
    void raiseFloatingPanels();
    void showPanel(PLMQuickReferencePanelController& panel);
    QVariantMap storedSettings() const;
    void projectWillClose();

    PLMProjectPort* m_document;
    std::vector<std::shared_ptr<PLMQuickReferencePanelController>> m_panels;
    const PLMProjectWindowMakers* m_windowMakers;
    bool m_didRestorePanels = false;
    platform::ObserverToken m_closeObserver;
    std::unique_ptr<QObject> m_projectWindowWatcher;
};
