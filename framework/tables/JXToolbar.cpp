/*
 * Passes display mode, size mode and visibility on to the platform toolbar and posts notifications
 * around those calls. The centred item is derived rather than set directly: the identifier, the
 * preference name and the stored default all feed jxUpdateCenteredItemIdentifier, which decides
 * anew each time. The context menu's switches only flip a user default through the shared
 * controller; for centring, the observer registered with the preference name carries the new value
 * back to the toolbar.
 */
#include "JXToolbar.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QAction>
#include <QMenu>

namespace jxtoolbar {

// Puts the entry just before the menu's last separator (at the end without one), with a separator before it
// when an ordinary entry would stand right above it.
void insertEntry(QMenu& menu, QAction* entry)
{
    // With A, B, separator, C the last separator is at index 2 and B stands above it, so the
    // result is A, B, separator, entry, separator, C. Without a separator, before stays null and
    // Qt appends at the end; an empty menu gets the entry alone.
    const QList<QAction*> actions = menu.actions();
    qsizetype index = actions.size();
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        if (actions.at(i)->isSeparator()) {
            index = i;
            break;
        }
    }
    QAction* before = index < actions.size() ? actions.at(index) : nullptr;
    if (index > 0 && !actions.at(index - 1)->isSeparator())
        menu.insertSeparator(before);
    menu.insertAction(before, entry);
}

bool boolDefault(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

} // namespace jxtoolbar

using namespace jxtoolbar;

JXToolbar::JXToolbar(const QString& identifier)
    : platform::Toolbar(identifier)
{
}

JXToolbar::~JXToolbar()
{
    // The observer's lambda captures this toolbar, so it must be gone before the object is.
    platform::UserDefaults::standard().removeObservers(this);
}

void JXToolbar::setAllowsSizeMode(bool allows)
{
    // Reads the platform's mode, not the override: sizeMode() would answer the old fixed mode
    // while changes are off.
    m_fixedSizeMode = platform::Toolbar::sizeMode();
    m_allowsSizeMode = allows;
}

platform::Toolbar::SizeMode JXToolbar::sizeMode() const
{
    return m_allowsSizeMode ? platform::Toolbar::sizeMode() : m_fixedSizeMode;
}

void JXToolbar::setSizeMode(SizeMode mode)
{
    if (!m_allowsSizeMode)
        return;
    // Observers hear of the coming mode only when it differs from the platform's, and before it is
    // applied; the notification at the end is posted even for an unchanged mode.
    if (mode != platform::Toolbar::sizeMode())
        platform::NotificationCenter::defaultCenter().post(
            JXToolbarWillChangeSizeModeNotification, this, {{JXToolbarItemImages::NewSizeModeKey, int(mode)}});
    m_fixedSizeMode = mode;
    applySizeMode(mode);
    platform::NotificationCenter::defaultCenter().post(JXToolbarDidChangeSizeModeNotification, this);
}

void JXToolbar::setDisplayMode(DisplayMode mode)
{
    // Compared before the platform's setter runs, since afterwards both modes would be equal.
    const bool changed = mode != displayMode();
    platform::Toolbar::setDisplayMode(mode);
    if (changed)
        platform::NotificationCenter::defaultCenter().post(JXToolbarDidChangeDisplayModeNotification, this);
}

void JXToolbar::setVisible(bool visible)
{
    platform::Toolbar::setVisible(visible);
    // Posted on each call, also when the visibility stays the same.
    platform::NotificationCenter::defaultCenter().post(JXToolbarDidShowOrHideNotification, this);
}

void JXToolbar::setOptionalCenteredItemIdentifier(const QString& identifier)
{
    m_centeredIdentifier = identifier;
    jxUpdateCenteredItemIdentifier();
}

void JXToolbar::setOptionalCenteredItemPreferenceName(const QString& name)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Drops the observer of the previous name first, or the toolbar would go on following a
    // default it no longer uses. An empty name leaves no observer and ends the centring through
    // the update below.
    if (!m_centeredPreference.isEmpty())
        defaults.removeObserver(this, m_centeredPreference);
    m_centeredPreference = name;
    if (!name.isEmpty())
        defaults.addObserver(name, this, [this](const QString&) { jxUpdateCenteredItemIdentifier(); });
    jxUpdateCenteredItemIdentifier();
}

void JXToolbar::jxUpdateCenteredItemIdentifier()
{
    const bool centres
        = !m_centeredIdentifier.isEmpty() && !m_centeredPreference.isEmpty() && boolDefault(m_centeredPreference);
    setCenteredItemIdentifier(centres ? m_centeredIdentifier : QString());
}

void JXToolbar::jxToggleCenteredItemPreference()
{
    if (!m_centeredPreference.isEmpty())
        platform::UserDefaultsController::shared().setValue(m_centeredPreference, !boolDefault(m_centeredPreference));
}

void JXToolbar::jxToggleMonochromePreference()
{
    if (!m_monochromePreference.isEmpty())
        platform::UserDefaultsController::shared().setValue(
            m_monochromePreference, !boolDefault(m_monochromePreference));
}

std::unique_ptr<QMenu> JXToolbar::contextMenu()
{
    std::unique_ptr<QMenu> menu = platform::Toolbar::contextMenu();
    if (!menu)
        return menu;
    if (!m_centeredIdentifier.isEmpty() && !m_centeredPreference.isEmpty()) {
        // Only a visible item is offered, because the entry needs its label; the first match ends
        // the search.
        for (platform::ToolbarItem* item : visibleItems()) {
            if (item->itemIdentifier() != m_centeredIdentifier)
                continue;
            // QMenu::insertAction does not take ownership, so the menu is made the entry's parent
            // and deletes it.
            auto* entry = new QAction(platform::localized("Center \"%1\"").arg(item->label()), menu.get());
            entry->setObjectName(QStringLiteral("centerToolbarItem"));
            entry->setCheckable(true);
            entry->setChecked(boolDefault(m_centeredPreference));
            // With the entry as context, the connection ends when the menu goes. The lambda still
            // uses this toolbar, which must therefore outlive any use of the menu.
            QObject::connect(entry, &QAction::triggered, entry, [this] { jxToggleCenteredItemPreference(); });
            insertEntry(*menu, entry);
            break;
        }
    }
    if (!m_monochromePreference.isEmpty()) {
        auto* entry = new QAction(platform::localized("Use Monochrome Icons"), menu.get());
        entry->setObjectName(QStringLiteral("monochromeToolbarIcons"));
        entry->setCheckable(true);
        entry->setChecked(boolDefault(m_monochromePreference));
        QObject::connect(entry, &QAction::triggered, entry, [this] { jxToggleMonochromePreference(); });
        insertEntry(*menu, entry);
    }
    return menu;
}
