#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Responder.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

class Menu;

// A menu item on a QAction: a title, a command (an action name sent to a target, or with no target to the
// first responder that handles it), a tag, a represented object (QAction's data), a state (off, on, mixed),
// an indentation level and a key equivalent. Triggering it validates it first and sends the command only
// when it is enabled, so a stale enabled state never runs a command.
//
// The indentation shows as leading em spaces in the text; the mixed state as a dash icon (a QAction has no
// third check state). Key equivalents are application-wide shortcuts, since the main menu serves every
// window.
class PLM_PLATFORM_EXPORT MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(const QString& title = QString(), const CommandId& actionName = CommandId(),
        const QKeySequence& keyEquivalent = QKeySequence(), QObject* parent = nullptr);
    ~MenuItem() override;

    static MenuItem* separatorItem(QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    const CommandId& actionName() const { return m_actionName; }
    void setActionName(const CommandId& action) { m_actionName = action; }
    // nullptr sends to the first responder. The target must outlive the item or be cleared.
    Responder* target() const { return m_target; }
    void setTarget(Responder* target) { m_target = target; }
    // A closure instead of a command; it runs when the item is chosen and the item is always enabled.
    void setHandler(std::function<void(MenuItem&)> handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return bool(m_handler); }
    const std::function<void(MenuItem&)>& handler() const { return m_handler; }

    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    QVariant representedObject() const { return data(); }
    void setRepresentedObject(const QVariant& object) { setData(object); }

    ControlState state() const { return m_state; }
    void setState(ControlState state);
    int indentationLevel() const { return m_indentation; }
    void setIndentationLevel(int level);

    void setKeyEquivalent(const QKeySequence& key);
    // A key shown beside the title (and told to assistive software) without being the item's shortcut: an
    // item standing in a window's own menu bar for another shows the other's key, which alone fires.
    QKeySequence shownKeyEquivalent() const { return m_shownKeyEquivalent; }
    void setShownKeyEquivalent(const QKeySequence& key);
    // Whether the key is the key equivalent of an enabled item of a menu bar on screen, or of a window on
    // screen that carries the menus' items (its shortcut fires). Views with key bindings of their own leave
    // such keys to the menus.
    static bool isKeyEquivalentOfShownMenuItem(const QKeySequence& key);

    // The item's image (null: none). It is drawn only when the menu shows it, so that menus of many items
    // cost nothing for images they never show.
    const Image& image() const { return m_image; }
    void setImage(const Image& image);

    // A title drawn in its own formatting: the font (QAction's font), a text colour (invalid: the menu's)
    // and the range of the title the formatting covers (all of it when empty); the rest of the title is
    // drawn in the menu's font. The menu's drawing reads them, so navigation, check marks and shortcuts
    // stay the menu's own.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    int formattedTitleStart() const { return m_formattedTitleStart; }
    void setFormattedTitleStart(int start) { m_formattedTitleStart = start; }
    bool hasFormattedTitle() const { return m_formattedTitle; }
    void setHasFormattedTitle(bool formatted) { m_formattedTitle = formatted; }

    Menu* submenu() const;
    void setSubmenu(Menu* submenu);
    Menu* parentMenu() const;

    // Asks the item's target (or the first responder that handles its command) whether it is enabled, and
    // takes the state and title the target gives; answers the enabled state. Items with a handler or a
    // submenu are enabled; items with neither command nor handler are disabled.
    bool validate();
    // The same answer and the same state and title, leaving the item's enabled state as it is.
    virtual bool validatedEnabledState();
    // Validates and, when enabled, runs the command or handler; answers whether it ran.
    virtual bool performAction();

private:
    void applyText();
    void triggeredByUser();

    void applyIcon();

    QString m_title;
    CommandId m_actionName;
    QKeySequence m_shownKeyEquivalent;
    Image m_image;
    Responder* m_target = nullptr;
    std::function<void(MenuItem&)> m_handler;
    qint64 m_tag = 0;
    ControlState m_state = ControlState::Off;
    int m_indentation = 0;
    bool m_performing = false;
    QColor m_titleColor;
    int m_formattedTitleStart = 0;
    bool m_formattedTitle = false;
};

} // namespace platform
