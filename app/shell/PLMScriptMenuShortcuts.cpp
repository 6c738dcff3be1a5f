#include "app/shell/PLMScriptMenuShortcuts.h"

#include "app/shell/PLMMainMenu.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QApplication>

namespace {

const QKeySequence panelKey(QStringLiteral("Ctrl+Shift+Y"));

} // namespace

PLMScriptMenuShortcuts::PLMScriptMenuShortcuts(PLMMainMenu& menu)
    : m_menu(menu)
    , m_scriptQuery(&PLMScriptMenuShortcuts::firstResponderIsScriptDocument)
    , m_pasteAsScreenplay(menu.item(QStringLiteral("pasteAsScreenplayMenuItem")))
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_focusConnection = QObject::connect(application, &QApplication::focusChanged,
            [this](QWidget*, QWidget*) { updateScriptAndStylesMenuShortcutsIfNecessary(); });
    updateScriptElementsMenu();
    if (platform::MenuItem* styles = m_menu.item(QStringLiteral("showStylesElementsMenuItem")))
        styles->setKeyEquivalent(panelKey);
}

PLMScriptMenuShortcuts::~PLMScriptMenuShortcuts()
{
    QObject::disconnect(m_focusConnection);
}

bool PLMScriptMenuShortcuts::firstResponderIsScriptDocument()
{
    auto* textView = dynamic_cast<JXBaseTextView*>(QApplication::focusWidget());
    return textView && textView->isEditingScriptDocument();
}

void PLMScriptMenuShortcuts::updateScriptAndStylesMenuShortcutsIfNecessary()
{
    const bool script = m_scriptQuery && m_scriptQuery();
    if (script == m_displayingScript)
        return;
    updateScriptElementsMenu();
    platform::MenuItem* elements = m_menu.item(QStringLiteral("showScriptElementsMenuItem"));
    platform::MenuItem* styles = m_menu.item(QStringLiteral("showStylesElementsMenuItem"));
    if (elements)
        elements->setKeyEquivalent(script ? panelKey : QKeySequence());
    if (styles)
        styles->setKeyEquivalent(script ? QKeySequence() : panelKey);
}

void PLMScriptMenuShortcuts::updateScriptElementsMenu()
{
    m_displayingScript = m_scriptQuery && m_scriptQuery();
    if (platform::Menu* edit = m_menu.menu(QStringLiteral("editMenu")); edit && m_pasteAsScreenplay) {
        const bool shown = edit->indexOfItem(m_pasteAsScreenplay) >= 0;
        if (m_displayingScript && !shown && m_detachedPasteAsScreenplay) {
            int index = -1;
            for (int each = 0; each < edit->numberOfItems(); ++each) {
                if (edit->itemAtIndex(each)->actionName() == QLatin1String("pasteAsPlainText")) {
                    index = each + 1;
                    break;
                }
            }
            edit->insertItem(m_detachedPasteAsScreenplay.release(), index < 0 ? edit->numberOfItems() : index);
        } else if (!m_displayingScript && shown) {
            // Kept here while out of the menu, so that it can come back.
            edit->removeAction(m_pasteAsScreenplay);
            m_pasteAsScreenplay->setParent(nullptr);
            m_detachedPasteAsScreenplay.reset(m_pasteAsScreenplay.data());
        }
    }
    // The first nine script elements are Ctrl+Alt+1 to 9 in a script; elsewhere they hold no shortcut.
    if (platform::Menu* elements = m_menu.menu(QStringLiteral("scriptElementsMenu"))) {
        int number = 0;
        for (platform::MenuItem* item : elements->items()) {
            if (item->isSeparator())
                continue;
            ++number;
            if (!m_displayingScript)
                item->setKeyEquivalent(QKeySequence());
            else if (number <= 9)
                item->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(number)));
        }
    }
}
