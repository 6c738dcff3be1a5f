#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/CommandId.h"

#include <QList>
#include <QMenu>
#include <QString>
#include <functional>

namespace platform {

class MenuItem;

// Posted on the default center (object: the menu) when a menu opens and closes.
inline const QString MenuDidBeginTrackingNotification = QStringLiteral("NSMenuDidBeginTrackingNotification");
inline const QString MenuDidEndTrackingNotification = QStringLiteral("NSMenuDidEndTrackingNotification");

// A menu on QMenu whose items are MenuItems. When it is about to open, its needsUpdate hook runs first (to
// fill or change the items), then, with autoenablesItems (the default), every item is validated against the
// responder chain. When it closes, validated items are enabled again, so that their shortcuts reach the
// chain and are validated when triggered rather than blocked by the state the menu last showed.
class PLM_PLATFORM_EXPORT Menu : public QMenu {
    Q_OBJECT
public:
    explicit Menu(const QString& title = QString(), QWidget* parent = nullptr);
    ~Menu() override;

    // The menu's title as the system names it; QMenu's own title holds the text Qt shows (controlText).
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // The item is added (and owned by the menu).
    MenuItem* addItem(MenuItem* item);
    MenuItem* addItem(const QString& title, const CommandId& actionName = CommandId(), const QKeySequence& key = {});
    MenuItem* insertItem(MenuItem* item, int index);
    MenuItem* addSeparatorItem();
    // Adds an item with this submenu (owned by the menu).
    MenuItem* addSubmenuItem(Menu* submenu);
    void removeItem(MenuItem* item);
    void removeItemAtIndex(int index);
    void removeAllItems();

    // The items in order; separators too.
    QList<MenuItem*> items() const;
    int numberOfItems() const { return int(items().size()); }
    MenuItem* itemAtIndex(int index) const;
    int indexOfItem(const MenuItem* item) const;
    MenuItem* itemWithTag(qint64 tag) const;
    int indexOfItemWithTag(qint64 tag) const;
    MenuItem* itemWithTitle(const QString& title) const;
    // The first item that sends the action (with inSubmenus, searched depth first through the submenus too).
    MenuItem* itemWithAction(const CommandId& action, bool inSubmenus = false) const;
    // The index of the first item at or after from that sends the action; -1 when none does.
    int indexOfItemWithAction(const CommandId& action, int from = 0) const;

    bool autoenablesItems() const { return m_autoenables; }
    void setAutoenablesItems(bool autoenables) { m_autoenables = autoenables; }
    // Runs before validation each time the menu opens.
    void setNeedsUpdateHandler(std::function<void(Menu&)> handler) { m_needsUpdate = std::move(handler); }
    const std::function<void(Menu&)>& needsUpdateHandler() const { return m_needsUpdate; }

    // Items made only when first needed: when the menu opens or its items are first asked for (through
    // this class). A menu of thousands of items makes its submenus this way, so that building it costs only
    // its top level. Replaces a provider that has not run yet.
    void setItemsProvider(std::function<void(Menu&)> provider) { m_itemsProvider = std::move(provider); }
    bool hasPendingItems() const { return bool(m_itemsProvider); }

    // What opening the menu does: the pending items, the update hook, then validation of every item.
    void update();
    // For assistive software reading the menu without opening it: the pending items, and the update hook once
    // if the menu never opened, so that it lists what opening it would list. Validation is left out: a closed
    // menu keeps its items enabled for their shortcuts, and each item says what validation gives on its own.
    void prepareItemsForReading();
    // The same when assistive software opens the closed menu: the update hook runs every time.
    void updateItemsForReading();

protected:
    // Items with a title colour (MenuItem::titleColor) show their title in it.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    // As the menu opens (before its update) and once it has closed.
    virtual void willOpen() { }
    virtual void didClose() { }

private:
    void aboutToOpen();
    void fitTitlesDrawnInTheirOwnFonts();
    void closed();
    void provideItemsIfNeeded() const;

    QString m_title;
    bool m_autoenables = true;
    bool m_updatedOnce = false;
    bool m_read = false;
    std::function<void(Menu&)> m_needsUpdate;
    mutable std::function<void(Menu&)> m_itemsProvider;
};

} // namespace platform
