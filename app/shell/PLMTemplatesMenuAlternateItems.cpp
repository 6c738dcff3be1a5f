/*
 * Polls the keyboard while the templates menu is tracked and keeps the end of that menu in step
 * with the Alt key. The menu's begin and end notifications start and stop the timer, and each tick
 * compares the key with what the menu holds at that moment. No flag records whether the extra
 * items are shown; the menu itself is the only state. The chosen folder is kept in the user
 * defaults, where the show command reads it.
 */
#include "app/shell/PLMTemplatesMenuAlternateItems.h"

#include "app/shell/PLMShellCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>

namespace {

const QString externalTemplatesFolderKey = QStringLiteral("PLMExternalTemplatesFolderPath");
const platform::CommandId& chooseAction = plmcommand::chooseExternalTemplatesFolder;
const platform::CommandId& showAction = plmcommand::showExternalTemplatesFolder;

} // namespace

PLMTemplatesMenuAlternateItems::PLMTemplatesMenuAlternateItems(platform::Menu& templatesMenu)
    : m_menu(templatesMenu)
    , m_modifierQuery([] { return QGuiApplication::queryKeyboardModifiers(); })
{
    m_timer.setInterval(100);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { updateAlternateMenuItems(); });
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Naming the menu as sender keeps the tracking of other menus from starting this timer. The
    // menu is held by reference and must outlive this object.
    m_beginObserver = center.addObserver(this, platform::MenuDidBeginTrackingNotification, &m_menu,
        [this](const platform::Notification&) { menuWillOpen(); });
    m_endObserver = center.addObserver(this, platform::MenuDidEndTrackingNotification, &m_menu,
        [this](const platform::Notification&) { menuDidClose(); });
}

PLMTemplatesMenuAlternateItems::~PLMTemplatesMenuAlternateItems()
{
    // The observers capture this object, so they must be gone before it is.
    platform::NotificationCenter::defaultCenter().removeObserver(m_beginObserver);
    platform::NotificationCenter::defaultCenter().removeObserver(m_endObserver);
}

void PLMTemplatesMenuAlternateItems::menuWillOpen()
{
    m_timer.start();
}

void PLMTemplatesMenuAlternateItems::menuDidClose()
{
    // Items still shown at this point stay in the menu; the first tick after the next opening
    // removes them if Alt is no longer held.
    m_timer.stop();
}

void PLMTemplatesMenuAlternateItems::updateAlternateMenuItems()
{
    const bool altHeld = m_modifierQuery && m_modifierQuery().testFlag(Qt::AltModifier);
    const int last = m_menu.numberOfItems() - 1;
    // The extra items count as shown when the choose command is the very last entry, so nothing
    // else may be appended after them. In an empty menu last is -1 and the search is skipped.
    const bool shown = last >= 0 && m_menu.indexOfItemWithAction(chooseAction, last) == last;
    if (altHeld && !shown) {
        m_menu.addSeparatorItem();
        platform::MenuItem* show = m_menu.addItem(platform::localized("Show External Templates Folder"), showAction);
        show->setHandler([](platform::MenuItem&) { showExternalTemplatesFolder(); });
        platform::MenuItem* choose
            = m_menu.addItem(platform::localized("Choose External Templates Folder..."), chooseAction);
        choose->setHandler([](platform::MenuItem&) { chooseExternalTemplatesFolder(); });
    } else if (!altHeld && shown) {
        // Three entries were added: the separator and two commands. With 5 templates they sit at
        // indexes 5 to 7, and taking the last entry three times removes 7, 6 and 5, leaving the
        // templates alone.
        for (int removed = 0; removed < 3 && m_menu.numberOfItems() > 0; ++removed)
            m_menu.removeItemAtIndex(m_menu.numberOfItems() - 1);
    }
}

void PLMTemplatesMenuAlternateItems::showExternalTemplatesFolder()
{
    const QString path = platform::UserDefaults::standard().stringForKey(externalTemplatesFolderKey);
    // Until a folder has been chosen there is nothing to show, and the command does nothing.
    if (!path.isEmpty())
        platform::Workspace::selectFile(path);
}

void PLMTemplatesMenuAlternateItems::chooseExternalTemplatesFolder()
{
    platform::OpenPanel panel;
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    panel.canCreateDirectories = true;
    panel.allowsMultipleSelection = false;
    // Cancelling leaves the earlier folder in force.
    if (panel.runModal() == platform::ModalResponseOK && panel.URL().isLocalFile())
        platform::UserDefaults::standard().setObject(externalTemplatesFolderKey, panel.URL().toLocalFile());
}
