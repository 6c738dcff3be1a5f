/*
 * Keeps the quick reference panels of one project: it opens or reuses them, stores and restores
 * their settings, lists them for the Window menu and decides whether they float. Requests to show
 * something first look for a panel that already has it, hidden ones included, and call makePanel
 * when none fits. A closed panel can thus stay in m_panels and come back through showPanel, until
 * destroyQuickReferencePanelController takes it out. Settings live in the project's UI states,
 * keyed by item ID, and are written for the last time when the project announces its closing save.
 * Floating is one number with a bit for the ordinary window and another for composition mode.
 */
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/commands/PLMProjectCommandIds.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace plmquickreferencepanellist {

// The key under which a panel's settings hold its external address. Saving tests for it and
// reopening reads it back, so both must use the same string.
const QString externalURLKey = QStringLiteral("ExternalURL");

bool isVisible(PLMQuickReferencePanelController& panel)
{
    // The window is asked for only once it is loaded, so testing a panel that was never shown does
    // not touch its window.
    return panel.isWindowLoaded() && panel.window()->isVisible();
}

void sortByTitle(std::vector<std::unique_ptr<platform::MenuItem>>& items)
{
    // Titles that differ only in case, such as "Notes" and "notes", count as equal and keep the
    // order the panels have in the list.
    std::stable_sort(items.begin(), items.end(),
        [](const auto& a, const auto& b) { return a->title().compare(b->title(), Qt::CaseInsensitive) < 0; });
}

// Calls back when the watched window is activated or raised.
class WindowWatcher : public QObject {
public:
    explicit WindowWatcher(std::function<void()> cameForward)
        : m_cameForward(std::move(cameForward))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The call waits for the next turn of the event loop, so the watched window has handled
        // its own event before the panels are raised over it. Passing this as the timer's context
        // drops the call if the watcher is destroyed first.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { m_cameForward(); });
        // The base class returns false, so the event still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_cameForward;
};

} // namespace plmquickreferencepanellist

PLMQuickReferencePanelList::PLMQuickReferencePanelList(
    PLMProjectPort* document, const PLMProjectWindowMakers* windowMakers)
    : m_document(document)
    , m_windowMakers(windowMakers)
{
    // The observer is bound to this project's notification object, so that another project closing
    // does not store or hide these panels.
    if (m_document)
        m_closeObserver = platform::observe(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification,
            PLMProjectNotificationObject(m_document), [this](const platform::Notification&) { projectWillClose(); });
}

PLMQuickReferencePanelList::~PLMQuickReferencePanelList()
{
    // Panels are held by shared pointers and may outlive the list, so their links back to it and
    // to the project are cut here.
    for (const auto& panel : m_panels) {
        panel->setProjectServices(nullptr);
        panel->clearMainDocument();
    }
}

// --- Opening ---------------------------------------------------------------------------------------------------

PLMQuickReferencePanelController& PLMQuickReferencePanelList::makePanel()
{
    auto panel = std::make_shared<PLMQuickReferencePanelController>();
    // The project and the services are set before the panel is returned, because callers show it
    // at once. The returned reference survives growth of the vector, which moves the shared
    // pointers and not the controllers.
    panel->setMainDocument(m_document);
    panel->setProjectServices(this);
    panel->setFloating(shouldFloatQuickReferencePanels());
    m_panels.push_back(panel);
    // The project's window may not have been loaded for earlier panels, so each new panel tries
    // again; once a watcher exists the call does nothing.
    watchProjectWindow();
    return *panel;
}

void PLMQuickReferencePanelList::watchProjectWindow()
{
    if (m_projectWindowWatcher || !m_document || !PLMProjectMainWindowPort::of(m_document)->mainWindowController()
        || !PLMProjectMainWindowPort::of(m_document)->mainWindowController()->isWindowLoaded())
        return;
    // The list owns the watcher. Qt drops an event filter when the filter object is destroyed, so
    // nothing has to be removed from the window by hand.
    m_projectWindowWatcher
        = std::make_unique<plmquickreferencepanellist::WindowWatcher>([this] { raiseFloatingPanels(); });
    PLMProjectMainWindowPort::of(m_document)
        ->mainWindowController()
        ->window()
        ->installEventFilter(m_projectWindowWatcher.get());
}

void PLMQuickReferencePanelList::raiseFloatingPanels()
{
    if (!shouldFloatQuickReferencePanels())
        return;
    for (const auto& panel : m_panels) {
        // Hidden panels are passed over, so bringing the project's window forward never reopens a
        // closed panel.
        if (plmquickreferencepanellist::isVisible(*panel))
            panel->window()->raise();
    }
}

void PLMQuickReferencePanelList::showPanel(PLMQuickReferencePanelController& panel)
{
    panel.reopen();
    // Floating is worked out afresh, since the answer depends on whether composition mode shows
    // now, and it is set before the window appears.
    panel.setFloating(shouldFloatQuickReferencePanels());
    panel.showWindow();
}

PLMQuickReferencePanelController* PLMQuickReferencePanelList::panelForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return nullptr;
    for (const auto& panel : m_panels) {
        // Visibility is not tested, so a closed panel that still has the item is found and reused
        // with its state.
        if (panel->binderDocumentUUID() == item->uniqueID())
            return panel.get();
    }
    return nullptr;
}

PLMQuickReferencePanelController* PLMQuickReferencePanelList::quickReferencePanelForBookmark(
    const QVariantMap& bookmark) const
{
    const QString uuid = bookmark.value(PLMBookmarkDocumentUUIDKey).toString();
    // A bookmark with an item ID is matched by item alone. If the item no longer exists the result
    // is null, without trying the address.
    if (!uuid.isEmpty())
        return m_document ? panelForBinderDocument(PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(uuid))
                          : nullptr;
    const QUrl url(bookmark.value(PLMBookmarkURLStringKey).toString());
    for (const auto& panel : m_panels) {
        // An empty panel has an empty address too, so without the isEmpty() test on the bookmark's
        // address a bookmark lacking one would match it.
        if (panel->binderDocumentUUID().isEmpty() && !url.isEmpty() && panel->externalURL() == url)
            return panel.get();
    }
    return nullptr;
}

std::vector<PLMQuickReferencePanelController*> PLMQuickReferencePanelList::panels() const
{
    std::vector<PLMQuickReferencePanelController*> list;
    // The pointers are borrowed: they hold only as long as the list or someone else keeps the
    // controllers.
    for (const auto& panel : m_panels)
        list.push_back(panel.get());
    return list;
}

void PLMQuickReferencePanelList::showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
}

PLMQuickReferencePanelController* PLMQuickReferencePanelList::showQuickReferencePanelForBinderDocument_allowRootDocs(
    const PLMBinderDocumentPointer& item, bool allowRootDocs)
{
    if (!item)
        return nullptr;
    // A missing item returns quietly above, while a root folder that is not allowed beeps.
    if (!allowRootDocs && item->isSpecialRootFolderType()) {
        platform::beep();
        return nullptr;
    }
    if (PLMQuickReferencePanelController* panel = panelForBinderDocument(item)) {
        showPanel(*panel);
        return panel;
    }
    PLMQuickReferencePanelController& panel = makePanel();
    // With nothing stored for the item the settings are nullopt, which differs from a stored map
    // that happens to be empty.
    panel.showWithBinderDocument_settings(item, storedSettingsForBinderDocumentUUID(item->uniqueID()));
    return &panel;
}

bool PLMQuickReferencePanelList::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    bool opened = false;
    for (const PLMBinderDocumentPointer& item : items) {
        // The call stands to the left of ||, so it runs for each item. The other way round, the
        // first success would short-circuit the rest and only one panel would open. Root folders
        // are filtered beforehand, so a mixed selection skips them without a beep.
        if (item && !item->isSpecialRootFolderType())
            opened = showQuickReferencePanelForBinderDocument_allowRootDocs(item, false) != nullptr || opened;
    }
    return opened;
}

void PLMQuickReferencePanelList::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    if (!m_document)
        return;
    const QVariantList& bookmarks = PLMProjectBookmarkListPort::of(m_document)->projectBookmarks();
    // An index outside the list asks for the bookmarks without choosing one. With three bookmarks,
    // 0 to 2 pick a bookmark, while -1 or 3 goes to the search for an empty panel below.
    if (index >= 0 && index < bookmarks.size()) {
        const QVariantMap bookmark = bookmarks.at(index).toMap();
        const QString uuid = bookmark.value(PLMBookmarkDocumentUUIDKey).toString();
        if (!uuid.isEmpty()) {
            if (const PLMBinderDocumentPointer item
                = PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(uuid)) {
                // Root folders are allowed here, unlike in the menu command, because a bookmark
                // may point at one.
                if (PLMQuickReferencePanelController* panel
                    = showQuickReferencePanelForBinderDocument_allowRootDocs(item, true)) {
                    panel->setProjectBookmarksPaneVisible(true);
                    return;
                }
            }
        } else if (PLMQuickReferencePanelController* panel = quickReferencePanelForBookmark(bookmark)) {
            showPanel(*panel);
            panel->setProjectBookmarksPaneVisible(true);
            return;
        }
    } else {
        for (const auto& panel : m_panels) {
            // Only a panel with no item, no address and no file name counts as empty; others keep
            // what they show.
            if (panel->binderDocumentUUID().isEmpty() && panel->externalURL().isEmpty()
                && panel->externalFileName().isEmpty()) {
                showPanel(*panel);
                panel->setProjectBookmarksPaneVisible(true);
                return;
            }
        }
    }
    // Reached when a bookmark's item cannot be found, when no panel shows its address yet, or when
    // there is no empty panel to reuse.
    makePanel().showWithProjectBookmarkAtIndex(int(index));
}

void PLMQuickReferencePanelList::reopenExternalBookmarkAsQuickReference(const QString& uniqueID)
{
    // An ID that no panel has any more is ignored without a beep; unlike the item command, this
    // one cannot make a new panel.
    for (const auto& panel : m_panels) {
        if (panel->uniqueID() == uniqueID) {
            showPanel(*panel);
            return;
        }
    }
}

void PLMQuickReferencePanelList::closeAllQuickReferencePanels()
{
    // The loop walks a copy, so it holds even if a panel leaves m_panels while closing, and the
    // copied pointers keep each controller alive until the end.
    for (const auto& panel : std::vector(m_panels)) {
        if (plmquickreferencepanellist::isVisible(*panel))
            panel->close();
    }
}

QList<QWidget*> PLMQuickReferencePanelList::openPanels() const
{
    QList<QWidget*> windows;
    for (const auto& panel : m_panels) {
        if (plmquickreferencepanellist::isVisible(*panel))
            windows.append(panel->window());
    }
    return windows;
}

// --- Settings --------------------------------------------------------------------------------------------------

QVariantMap PLMQuickReferencePanelList::storedSettings() const
{
    // The map goes from item ID to that panel's settings. A project with nothing stored gives an
    // empty map, like a missing project.
    return m_document ? PLMProjectUIStatesPort::of(m_document)->UIStateForKey(PLMQRPanelSettingsKey).toMap()
                      : QVariantMap();
}

std::optional<QVariantMap> PLMQuickReferencePanelList::storedSettingsForBinderDocumentUUID(const QString& uuid) const
{
    const QVariantMap all = storedSettings();
    const auto found = all.constFind(uuid);
    return found == all.cend() ? std::nullopt : std::optional<QVariantMap>(found->toMap());
}

void PLMQuickReferencePanelList::saveQuickReferenceSettingsForController(PLMQuickReferencePanelController& panel)
{
    // Panels without an item have no key in this map; external ones are stored by
    // saveCurrentQuickReferenceSettings instead.
    if (!m_document || panel.binderDocumentUUID().isEmpty())
        return;
    if (const std::optional<QVariantMap> settings = panel.currentSettings()) {
        // The whole map is read, changed in one entry and written back, so the settings of other
        // items survive.
        QVariantMap all = storedSettings();
        all.insert(panel.binderDocumentUUID(), *settings);
        PLMProjectUIStatesPort::of(m_document)->setUIElementState_forKey(all, PLMQRPanelSettingsKey);
    }
}

void PLMQuickReferencePanelList::forgetQuickReferenceSettingsForBinderDocumentUUID(const QString& uuid)
{
    if (!m_document)
        return;
    QVariantMap all = storedSettings();
    // Nothing is written when the item had no entry, which leaves the project's UI states
    // untouched.
    if (all.remove(uuid) == 0)
        return;
    PLMProjectUIStatesPort::of(m_document)
        ->setUIElementState_forKey(all.isEmpty() ? QVariant() : QVariant(all), PLMQRPanelSettingsKey);
}

void PLMQuickReferencePanelList::saveCurrentQuickReferenceSettings()
{
    if (!m_document)
        return;
    QVariantMap all = storedSettings();
    // Entries whose item is no longer in the project are dropped first, so the map does not grow
    // with deleted items. The iterator moves on through the result of erase, as the erased one is
    // no longer valid.
    for (auto it = all.begin(); it != all.end();) {
        if (PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(it.key()))
            ++it;
        else
            it = all.erase(it);
    }
    // With the preference off both lists stay empty and are still written below, which clears the
    // panels remembered from an earlier session.
    const bool reopens = platform::UserDefaults::standard().boolForKey(PLMReopenQuickReferencePanels);
    QVariantList openUUIDs;
    QVariantList openExternal;
    for (const auto& panel : m_panels) {
        const std::optional<QVariantMap> settings = panel->currentSettings();
        if (!settings)
            continue;
        if (!panel->binderDocumentUUID().isEmpty()) {
            all.insert(panel->binderDocumentUUID(), *settings);
            // Settings are kept for closed item panels too, but only visible ones are remembered
            // for reopening.
            if (reopens && plmquickreferencepanellist::isVisible(*panel))
                openUUIDs.append(panel->binderDocumentUUID());
        } else if (reopens && settings->contains(plmquickreferencepanellist::externalURLKey)) {
            openExternal.append(*settings);
        }
    }
    // An empty map or list is stored as an invalid QVariant, the same form that
    // forgetQuickReferenceSettingsForBinderDocumentUUID uses when it removes the last entry.
    const auto orNothing = [](const auto& value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    PLMProjectUIStatesPort::of(m_document)->setUIElementState_forKey(orNothing(all), PLMQRPanelSettingsKey);
    PLMProjectUIStatesPort::of(m_document)->setUIElementState_forKey(orNothing(openUUIDs), PLMOpenQRPanelsKey);
    PLMProjectUIStatesPort::of(m_document)
        ->setUIElementState_forKey(orNothing(openExternal), PLMOpenExternalURLQRPanelSettingsKey);
    // Panels never share window tabs here: a stored tab group ("QRTabInfo") stays as another system left it.
}

void PLMQuickReferencePanelList::reopenQuickReferencePanelsFromPreviousSessionIfNecessary()
{
    // The flag makes this a one-time step. If the preference is off the flag stays unset, so a
    // later call can still restore the panels.
    if (!m_document || m_didRestorePanels
        || !platform::UserDefaults::standard().boolForKey(PLMReopenQuickReferencePanels))
        return;
    m_didRestorePanels = true;
    const QVariantList openUUIDs = PLMProjectUIStatesPort::of(m_document)->UIStateForKey(PLMOpenQRPanelsKey).toList();
    for (const QVariant& uuid : openUUIDs) {
        // The stored IDs may name items deleted since; those are skipped.
        if (const PLMBinderDocumentPointer item
            = PLMProjectItemsPort::of(m_document)->binderDocumentForUniqueID(uuid.toString()))
            showQuickReferencePanelForBinderDocument_allowRootDocs(item, false);
    }
    const QVariantList external
        = PLMProjectUIStatesPort::of(m_document)->UIStateForKey(PLMOpenExternalURLQRPanelSettingsKey).toList();
    for (const QVariant& entry : external) {
        const QVariantMap settings = entry.toMap();
        const QString address = settings.value(plmquickreferencepanellist::externalURLKey).toString();
        if (address.isEmpty())
            continue;
        const QUrl url(address);
        // Only local files can be checked for existence. A file that has gone is skipped, while a
        // web address opens without a test.
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            continue;
        // With no item, the panel takes what it shows from the stored settings alone.
        makePanel().showWithBinderDocument_settings(nullptr, settings);
    }
}

void PLMQuickReferencePanelList::projectWillClose()
{
    // Saving must come before hiding: only visible item panels go into the list to reopen, so
    // after the loop below that list would be empty.
    saveCurrentQuickReferenceSettings();
    // The panels go with their project (their settings are stored already).
    for (const auto& panel : std::vector(m_panels)) {
        // The services are detached while the window hides, so the panel cannot call back into the
        // list and change what was just stored. They are given back afterwards because the panel
        // is still in m_panels.
        panel->setProjectServices(nullptr);
        if (panel->isWindowLoaded())
            panel->window()->hide();
        panel->setProjectServices(this);
    }
}

// --- Closing and forgetting ------------------------------------------------------------------------------------

void PLMQuickReferencePanelList::destroyQuickReferencePanelController(PLMQuickReferencePanelController& panel)
{
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        // The panel is found by its address; one that is not in the list, for instance because it
        // was already removed, is left alone.
        if (it->get() != &panel)
            continue;
        // The extra reference must be taken before erase. The vector may hold the last one, and
        // the panel would then be destroyed while it is still being used below.
        std::shared_ptr<PLMQuickReferencePanelController> kept = *it;
        m_panels.erase(it);
        // The links are cut before the window hides, so hiding cannot lead the panel back into
        // this list.
        kept->setProjectServices(nullptr);
        kept->clearMainDocument();
        if (kept->isWindowLoaded())
            kept->window()->hide();
        // The panel may be in the middle of one of its own handlers: it goes once that returns.
        QTimer::singleShot(0, [kept] {});
        return;
    }
}

void PLMQuickReferencePanelList::destroyExistingQuickReferencePanelForExternalURL_ignoringQuickReferenceController(
    const QUrl& url, PLMQuickReferencePanelController& keep)
{
    for (const auto& panel : std::vector(m_panels)) {
        // Panels with an item are left out, and so is the caller's own panel, which may already
        // have this address. The search ends with the first match.
        if (panel.get() != &keep && panel->binderDocumentUUID().isEmpty() && panel->externalURL() == url) {
            panel->close();
            return;
        }
    }
}

void PLMQuickReferencePanelList::destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(
    const PLMBinderDocumentPointer& item, PLMQuickReferencePanelController& keep)
{
    if (!item)
        return;
    // destroyQuickReferencePanelController erases from m_panels, so the loop walks a copy; that
    // copy also keeps the panel alive through the call.
    for (const auto& panel : std::vector(m_panels)) {
        if (panel.get() != &keep && panel->binderDocumentUUID() == item->uniqueID()) {
            if (panel->isWindowLoaded())
                panel->window()->hide();
            destroyQuickReferencePanelController(*panel);
            return;
        }
    }
}

// --- Window menu and floating ----------------------------------------------------------------------------------

std::vector<std::unique_ptr<platform::MenuItem>> PLMQuickReferencePanelList::quickReferenceMenuItemsForWindowMenu()
{
    using platform::MenuItem;
    // Visible and hidden panels are collected apart, so that each group can be sorted and placed
    // on its own.
    std::vector<std::unique_ptr<MenuItem>> open;
    std::vector<std::unique_ptr<MenuItem>> closed;
    const QSizeF iconSize(16, 16);
    for (const auto& panel : m_panels) {
        auto item = std::make_unique<MenuItem>();
        if (const PLMBinderDocumentPointer shown = panel->binderDocument(); shown && m_document) {
            item->setTitle(shown->menuTitleForMainDocument(m_document));
            item->setActionName(plmcommand::openBinderDocumentAsQuickReference);
            item->setTarget(&PLMProjectDocumentPort::of(m_document)->platformDocument());
            // The entry carries the item's ID and not a pointer, so the item is looked up again
            // when the command runs.
            item->setRepresentedObject(QVariantMap {{QStringLiteral("BinderUUID"), shown->uniqueID()}});
            item->setImage(PLMItemIconsPort::of(m_document)->iconForBinderDocument(shown));
        } else if (!panel->externalFileName().isEmpty() && !panel->externalURL().isEmpty()) {
            const QUrl url = panel->externalURL();
            item->setTitle(panel->externalFileName());
            item->setActionName(plmcommand::reopenExternalBookmarkAsQuickReference);
            item->setTarget(&PLMProjectDocumentPort::of(m_document)->platformDocument());
            item->setRepresentedObject(panel->uniqueID());
            item->setImage(JXImageQuickLookAdditions::iconForFile(
                url.isLocalFile() ? url.toLocalFile() : QStringLiteral("page.html"), iconSize));
        } else {
            item->setTitle(platform::localized("Empty Panel"));
            // The menu entry can outlast its panel. The weak pointer does not keep the panel
            // alive, and choosing the entry after the panel has gone does nothing.
            std::weak_ptr<PLMQuickReferencePanelController> weak = panel;
            item->setHandler([this, weak](MenuItem&) {
                if (const auto shown = weak.lock())
                    showPanel(*shown);
            });
            item->setImage(platform::Image::imageNamed(QStringLiteral("SmallBookmark")));
        }
        if (plmquickreferencepanellist::isVisible(*panel)) {
            item->setIndentationLevel(1);
            open.push_back(std::move(item));
        } else {
            closed.push_back(std::move(item));
        }
    }
    plmquickreferencepanellist::sortByTitle(open);
    plmquickreferencepanellist::sortByTitle(closed);

    std::vector<std::unique_ptr<MenuItem>> items;
    // The answer also shapes the closed group below. Two open panels and one closed give a
    // heading, two entries, "Close All" and a "Closed Panels" submenu indented by 1. With one
    // closed panel alone the result is a single unindented "Closed Quick Reference Panels"
    // submenu, and with no panels it is empty.
    const bool anyOpen = !open.empty();
    if (anyOpen) {
        auto heading = std::make_unique<MenuItem>(platform::localized("Quick Reference Panels"));
        // The heading is only a label and cannot be chosen.
        heading->setEnabled(false);
        items.push_back(std::move(heading));
        for (auto& item : open)
            items.push_back(std::move(item));
        auto closeAll
            = std::make_unique<MenuItem>(platform::localized("Close All"), plmcommand::closeAllQuickReferencePanels);
        closeAll->setTarget(&PLMProjectDocumentPort::of(m_document)->platformDocument());
        closeAll->setIndentationLevel(1);
        items.push_back(std::move(closeAll));
    }
    if (!closed.empty()) {
        const QString title = platform::localized(anyOpen ? "Closed Panels" : "Closed Quick Reference Panels");
        auto* submenu = new platform::Menu(title);
        for (auto& item : closed) {
            // Ownership passes from the unique pointer to the submenu, which as the QObject parent
            // deletes its entries.
            MenuItem* added = item.release();
            added->setParent(submenu);
            submenu->addItem(added);
        }
        auto holder = std::make_unique<MenuItem>(title);
        holder->setSubmenu(submenu);
        holder->setIndentationLevel(anyOpen ? 1 : 0);
        // The submenu is made with a plain new, so its life is tied to its holder here: when the
        // holder is destroyed, the submenu follows on a later turn of the event loop and takes its
        // entries with it.
        QObject::connect(holder.get(), &QObject::destroyed, submenu, &QObject::deleteLater);
        items.push_back(std::move(holder));
    }
    return items;
}

bool PLMQuickReferencePanelList::compositionModeShowing() const
{
    // Both the makers and the callable inside them may be unset; any missing link counts as
    // composition mode not showing.
    return m_document && m_windowMakers && m_windowMakers->compositionModeShowing
        && m_windowMakers->compositionModeShowing(*m_document);
}

bool PLMQuickReferencePanelList::shouldFloatQuickReferencePanels() const
{
    if (!m_document)
        return false;
    const quint64 behavior = PLMProjectDisplayPort::of(m_document)->textDisplayOptions().quickReferenceFloatBehavior;
    const bool composing = compositionModeShowing();
    // Bit 1 stands for the ordinary window and bit 2 for composition mode. A value of 1 floats the
    // panels only outside composition mode, 2 only in it, 3 in both and 0 in neither.
    return (behavior & (composing ? 2 : 1)) != 0;
}

void PLMQuickReferencePanelList::toggleFloatQuickReferencePanels()
{
    if (!m_document)
        return;
    // This is a reference into the project's live options, so the change below takes effect at
    // once, before it is stored.
    quint64& behavior = PLMProjectDisplayPort::of(m_document)->textDisplayOptions().quickReferenceFloatBehavior;
    const bool composing = compositionModeShowing();
    // Exclusive or flips the present mode's bit and leaves the other alone: 1 becomes 3 when
    // toggled while composing, and toggling again gives back 1.
    behavior ^= composing ? 2 : 1;
    PLMProjectUIStatesPort::of(m_document)->setUIElementState_forKey(qint64(behavior), PLMQuickRefFloatBehaviorKey);
    // This comes after the options have changed, because it reads them again to decide whether the
    // panels float.
    updateQuickReferencePanelFloatSettings();
}

void PLMQuickReferencePanelList::updateQuickReferencePanelFloatSettings()
{
    const bool floats = shouldFloatQuickReferencePanels();
    for (const auto& panel : m_panels)
        panel->setFloating(floats);
    // Panels that have just begun to float are raised at once instead of waiting for the project's
    // window to be activated; if they do not float, the call returns without effect.
    raiseFloatingPanels();
}
