#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"

#include <QIcon>
#include <QMetaType>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>
class QMenu;
#include <QToolBar>
class QAction;
class QObject;

namespace platform {

class Toolbar;

// The platform's standard items, which every toolbar makes itself.
inline const QString ToolbarFlexibleSpaceItemIdentifier = QStringLiteral("NSToolbarFlexibleSpaceItem");
inline const QString ToolbarSpaceItemIdentifier = QStringLiteral("NSToolbarSpaceItem");
inline const QString ToolbarSeparatorItemIdentifier = QStringLiteral("NSToolbarSeparatorItem");
// Posted on the default centre (object: the toolbar; "item": the ToolbarItem*) before an item goes into the
// toolbar and after one left it (the item still exists while the notification is delivered).
inline const QString ToolbarWillAddItemNotification = QStringLiteral("NSToolbarWillAddItemNotification");
inline const QString ToolbarDidRemoveItemNotification = QStringLiteral("NSToolbarDidRemoveItemNotification");
inline const QString ToolbarItemKey = QStringLiteral("item");
// Keys of a toolbar's configuration, as it is kept in the user defaults under the toolbar's identifier.
inline const QString ToolbarItemIdentifiersKey = QStringLiteral("TB Item Identifiers");
inline const QString ToolbarIsShownKey = QStringLiteral("TB Is Shown");
inline const QString ToolbarDisplayModeKey = QStringLiteral("TB Display Mode");
inline const QString ToolbarSizeModeKey = QStringLiteral("TB Size Mode");

// One item of a toolbar: a view (a button, a control), or, without one, a button the toolbar makes from the
// image and label that sends the action. The item owns its view unless told that another owner keeps it.
class PLM_PLATFORM_EXPORT ToolbarItem {
public:
    explicit ToolbarItem(const QString& identifier);
    virtual ~ToolbarItem();
    ToolbarItem(const ToolbarItem&) = delete;
    ToolbarItem& operator=(const ToolbarItem&) = delete;

    QString itemIdentifier() const { return m_identifier; }
    Toolbar* toolbar() const { return m_toolbar; }

    QString label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    QString paletteLabel() const { return m_paletteLabel.isEmpty() ? m_label : m_paletteLabel; }
    void setPaletteLabel(const QString& label) { m_paletteLabel = label; }
    virtual QString toolTip() const { return m_toolTip; }
    virtual void setToolTip(const QString& toolTip);
    virtual QIcon image() const { return m_image; }
    virtual void setImage(const QIcon& image);
    virtual CommandId action() const { return m_action; }
    virtual void setAction(const CommandId& action) { m_action = action; }
    // None: the action goes along the responder chain.
    virtual Responder* target() const { return m_target; }
    virtual void setTarget(Responder* target) { m_target = target; }
    qint64 tag() const { return m_tag; }
    virtual void setTag(qint64 tag) { m_tag = tag; }
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    QSize minSize() const { return m_minSize; }
    void setMinSize(QSize size) { m_minSize = size; }
    QSize maxSize() const { return m_maxSize; }
    void setMaxSize(QSize size) { m_maxSize = size; }
    // Higher stays longer when the toolbar runs out of room (1000 high, -1000 low).
    int visibilityPriority() const { return m_visibilityPriority; }
    void setVisibilityPriority(int priority) { m_visibilityPriority = priority; }
    // The menu item the item becomes in the overflow menu (its title, action, target and tag; a submenu).
    struct MenuForm {
        QString title;
        CommandId action;
        Responder* target = nullptr;
        qint64 tag = 0;
        QPointer<QMenu> submenu;
    };
    const MenuForm& menuFormRepresentation() const { return m_menuForm; }
    void setMenuFormRepresentation(const MenuForm& form) { m_menuForm = form; }

    QWidget* view() const { return m_view; }
    void setView(QWidget* view);
    // The view outlives the item (its owner keeps it, for instance to place it again later).
    void setViewKeptByOwner(bool kept) { m_viewKeptByOwner = kept; }
    bool isViewKeptByOwner() const { return m_viewKeptByOwner; }

    // Sends the action from the item.
    void sendAction(QObject* sender = nullptr);
    // Sets the enabled state; the toolbar calls it for each of its items in every validation. By default the
    // toolbar delegate's answer, else whether the action has a receiver on the chain that enables it.
    virtual void validate();

private:
    friend class Toolbar;
    QString m_identifier;
    Toolbar* m_toolbar = nullptr;
    QString m_label;
    QString m_paletteLabel;
    QString m_toolTip;
    QIcon m_image;
    CommandId m_action;
    Responder* m_target = nullptr;
    qint64 m_tag = 0;
    bool m_enabled = true;
    QSize m_minSize;
    QSize m_maxSize;
    int m_visibilityPriority = 0;
    MenuForm m_menuForm;
    QPointer<QWidget> m_view;
    bool m_viewKeptByOwner = false;
};

class PLM_PLATFORM_EXPORT ToolbarDelegate {
public:
    virtual ~ToolbarDelegate();
    // A new item; none for an unknown identifier. flag: the item goes into the toolbar (not the palette).
    virtual std::unique_ptr<ToolbarItem> toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        Toolbar& toolbar, const QString& identifier, bool flag)
        = 0;
    virtual QStringList toolbarAllowedItemIdentifiers(Toolbar& toolbar) = 0;
    virtual QStringList toolbarDefaultItemIdentifiers(Toolbar& toolbar) = 0;
    // Whether the item is enabled; none: the toolbar validates it against its action's receiver.
    virtual std::optional<bool> validateToolbarItem(ToolbarItem& item);
};

// A window's toolbar: the items its delegate makes, in the order the user set (kept in the user defaults
// under the identifier when the configuration autosaves), validated after the user's input. Main thread.
class PLM_PLATFORM_EXPORT Toolbar {
public:
    enum class SizeMode { Default = 0, Regular = 1, Small = 2 };
    enum class DisplayMode { Default = 0, IconAndLabel = 1, IconOnly = 2, LabelOnly = 3 };

    explicit Toolbar(const QString& identifier);
    virtual ~Toolbar();
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    QString identifier() const { return m_identifier; }
    ToolbarDelegate* delegate() const { return m_delegate; }
    void setDelegate(ToolbarDelegate* delegate) { m_delegate = delegate; }
    // Size modes are icon sizes: 32 points regular, 24 small. Display modes are the buttons' styles.
    virtual SizeMode sizeMode() const { return m_sizeMode; }
    virtual void setSizeMode(SizeMode mode);
    DisplayMode displayMode() const { return m_displayMode; }
    virtual void setDisplayMode(DisplayMode mode);
    static Qt::ToolButtonStyle toolButtonStyleForDisplayMode(DisplayMode mode);
    bool allowsUserCustomization() const { return m_allowsUserCustomization; }
    void setAllowsUserCustomization(bool allows) { m_allowsUserCustomization = allows; }
    bool autosavesConfiguration() const { return m_autosaves; }
    void setAutosavesConfiguration(bool autosaves) { m_autosaves = autosaves; }

    // Puts the toolbar into the window and fills it: from the saved configuration, else the default items.
    void installInWindow(QMainWindow* window);
    QMainWindow* window() const { return m_window; }
    QToolBar* bar() const { return m_bar; }
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);

    // The item shown in the middle of the bar: the flexible spaces on each side of it take what puts it there
    // (none on one side: it stays where the others leave it); empty: none.
    QString centeredItemIdentifier() const { return m_centeredItemIdentifier; }
    void setCenteredItemIdentifier(const QString& identifier);

    // The menu of a right click on the bar: the display modes, the small size when the user may change the
    // size, and the customisation palette. Subclasses add to it.
    virtual std::unique_ptr<QMenu> contextMenu();
    // Whether the context menu offers the small size.
    virtual bool allowsSizeModeChange() const { return true; }

    // Every item shown, in order (the toolbar keeps no overflow: all items are visible).
    QList<ToolbarItem*> items() const;
    QList<ToolbarItem*> visibleItems() const { return items(); }
    QStringList itemIdentifiers() const;
    // The item the delegate makes (or a standard one) goes in at the index; nothing for an unknown identifier.
    void insertItemWithItemIdentifier_atIndex(const QString& identifier, qsizetype index);
    void removeItemAtIndex(qsizetype index);

    QVariantMap configurationDictionary() const;
    // Rebuilds the items from the dictionary's identifiers and applies its modes (and saves, when autosaving).
    void setConfigurationFromDictionary(const QVariantMap& configuration);

    // Each item's enabled state: its delegate's answer, else whether its action has a receiver that
    // enables it. Runs by itself after the user's input in the window.
    void validateVisibleItems();
    // The palette of the allowed items beside the toolbar's own, to add, remove and reorder them.
    void runCustomizationPalette();

protected:
    // Stores the mode and sizes the icons, with nothing else.
    void applySizeMode(SizeMode mode);
    // A standard item (spaces and the separator); none for another identifier.
    virtual std::unique_ptr<ToolbarItem> standardItemForIdentifier(const QString& identifier);

private:
    struct Placed {
        std::unique_ptr<ToolbarItem> item;
        QPointer<QAction> action;
        QPointer<QWidget> holder;
    };
    void updateCentering();
    // measured: the centred item was just laid out, so its place can be corrected.
    void positionCenteredItem(bool measured = false);
    void resetHolderWidths();
    void place(Placed& placed, qsizetype index);
    void unplace(Placed& placed);
    void saveConfiguration();
    void scheduleValidation();
    std::unique_ptr<ToolbarItem> makeItem(const QString& identifier, bool willBeInserted);

    QString m_identifier;
    ToolbarDelegate* m_delegate = nullptr;
    SizeMode m_sizeMode = SizeMode::Regular;
    DisplayMode m_displayMode = DisplayMode::Default;
    bool m_allowsUserCustomization = false;
    bool m_autosaves = false;
    bool m_visible = true;
    QPointer<QMainWindow> m_window;
    QPointer<QToolBar> m_bar;
    std::vector<Placed> m_items;
    std::unique_ptr<QObject> m_inputWatcher;
    std::unique_ptr<QObject> m_layoutWatcher;
    QString m_centeredItemIdentifier;
    bool m_centering = false;
    int m_centeringWidth = -1;
    int m_centeringPasses = 0;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::ToolbarItem*)
