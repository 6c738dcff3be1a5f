/*
 * Keeps parts of the main menu in step with the focused editor and the frontmost project. Focus
 * changes, application activation and notifications lead either to a full refresh of the script
 * elements or to a cheaper check that refreshes them only when the script state or the titles
 * differ. Two replaceable queries supply the input: whether a script is being edited, and which
 * elements its format has. The script formats are a separate path, read from two folders and
 * appended to the Text Mode menu after its own items. The object must not outlive the menu it
 * refers to.
 */
#include "app/shell/PLMScriptMenuShortcuts.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QApplication>

namespace {

const QKeySequence panelKey(QStringLiteral("Ctrl+Shift+Y"));

} // namespace

// The user's ScriptFormats folder is looked up with creation turned off, so starting the program
// doesn't ask for the folder to be made. The program's own formats come from Qt resources.
PLMScriptMenuShortcuts::PLMScriptMenuShortcuts(PLMMainMenu& menu)
    : m_menu(menu)
    , m_scriptQuery(&PLMScriptMenuShortcuts::firstResponderIsScriptDocument)
    , m_elementsQuery([]() -> QList<QVariantMap> {
        // The focused editor's helper, else the frontmost project's format.
        if (const JXScreenplayEditorHelper* helper = JXScreenplayEditorHelper::helperForTextView(
                dynamic_cast<const platform::TextView*>(QApplication::focusWidget())))
            return helper->elements().scriptElements();
        // Reached when the focus isn't in a text view that has a helper. Without a document
        // controller or a frontmost project the list is empty, which leaves the script elements
        // menu empty.
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        const std::shared_ptr<PLMProjectPort> project
            = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
        return project ? PLMProjectFormatsPort::of(project.get())->currentScriptSettings().elements
                       : QList<QVariantMap>();
    })
    , m_formatFolders {JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
                           QStringLiteral("ScriptFormats"), false),
          QStringLiteral(":/ScriptFormats")}
    , m_pasteAsScreenplay(menu.item(QStringLiteral("pasteAsScreenplayMenuItem")))
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_focusConnection = QObject::connect(application, &QApplication::focusChanged, [this](QWidget*, QWidget*) {
            // This goes first: when the script state has changed it also refills the elements and
            // records their titles, so the comparison that follows finds nothing left to do.
            updateScriptAndStylesMenuShortcutsIfNecessary();
            // Another project, or another format, in front.
            fillScriptElementsMenuIfChanged();
        });
        m_activationConnection = QObject::connect(
            application, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    return;
                // Both menus are refilled without comparing, since format files or the project may
                // have changed while another program was in front.
                updateScriptElementsMenu();
                updateScriptFormatsMenu();
            });
    }
    // A project's new format brings its own elements.
    m_formatObserver
        = platform::NotificationCenter::defaultCenter().addObserver(this, PLMScriptSettingsDidChangeNotification,
            nullptr, [this](const platform::Notification&) { updateScriptElementsMenu(); });
    // A format saved into the user's folder joins the formats menu.
    m_formatsObserver = platform::NotificationCenter::defaultCenter().addObserver(this,
        PLMScriptSettingsSheetControllerDidUpdateAvailableScriptFormatsNotification, nullptr,
        [this](const platform::Notification&) { updateScriptFormatsMenu(); });
    // An editor's helper with new elements, or one going into or out of script mode.
    for (const QString& name :
        {JXScreenplayHelperDidUpdateElementsMenuNotification, JXScreenplayHelperDidChangeTextModeNotification}) {
        m_helperObservers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            this, name, nullptr, [this](const platform::Notification&) {
                fillScriptElementsMenuIfChanged();
                updateScriptAndStylesMenuShortcutsIfNecessary();
            }));
    }
    if (platform::Menu* textMode = m_menu.menu(QStringLiteral("textModeMenu"))) {
        // Counted before the first updateScriptFormatsMenu call. Counted later, the formats
        // already added would pass for fixed items and would stay in the menu at each refill.
        m_fixedTextModeItems = textMode->numberOfItems();
        // The formats also follow files added since: the menu is cheap to refill.
        std::function<void(platform::Menu&)> own = textMode->needsUpdateHandler();
        // The menu's earlier handler is captured by value and run after the refill, so it sees the
        // new format items too.
        textMode->setNeedsUpdateHandler([this, own](platform::Menu& opening) {
            updateScriptFormatsMenu();
            if (own)
                own(opening);
        });
    }
    updateScriptElementsMenu();
    updateScriptFormatsMenu();
    if (platform::MenuItem* styles = m_menu.item(QStringLiteral("showStylesElementsMenuItem")))
        styles->setKeyEquivalent(panelKey);
}

PLMScriptMenuShortcuts::~PLMScriptMenuShortcuts()
{
    // The two lambdas capture this and were connected without a context object, so Qt doesn't drop
    // them when this object goes. Left connected, the next focus change would call into a
    // destroyed object.
    QObject::disconnect(m_focusConnection);
    QObject::disconnect(m_activationConnection);
    platform::NotificationCenter::defaultCenter().removeObserver(m_formatObserver);
    platform::NotificationCenter::defaultCenter().removeObserver(m_formatsObserver);
    for (const quint64 observer : m_helperObservers)
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

bool PLMScriptMenuShortcuts::firstResponderIsScriptDocument()
{
    // With no focused widget, or one of another kind, the cast gives null and the answer is false.
    auto* textView = dynamic_cast<JXBaseTextView*>(QApplication::focusWidget());
    return textView && textView->isEditingScriptDocument();
}

void PLMScriptMenuShortcuts::updateScriptAndStylesMenuShortcutsIfNecessary()
{
    const bool script = m_scriptQuery && m_scriptQuery();
    if (script == m_displayingScript)
        return;
    // This call stores the new state in m_displayingScript, which is why it isn't assigned here.
    updateScriptElementsMenu();
    platform::MenuItem* elements = m_menu.item(QStringLiteral("showScriptElementsMenuItem"));
    platform::MenuItem* styles = m_menu.item(QStringLiteral("showStylesElementsMenuItem"));
    // The key is taken from one item and given to the other, because Qt treats a shortcut held by
    // two enabled actions as ambiguous and triggers neither normally.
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
        // Insertion needs the item to be held here; release then passes it to the menu. With Paste
        // and Match Style at index 5 it goes to index 6, and without that item it goes to the end.
        if (m_displayingScript && !shown && m_detachedPasteAsScreenplay) {
            const int pastePlain = edit->indexOfItemWithAction(platform::command::pasteAsPlainText);
            edit->insertItem(
                m_detachedPasteAsScreenplay.release(), pastePlain < 0 ? edit->numberOfItems() : pastePlain + 1);
        } else if (!m_displayingScript && shown) {
            // Kept here while out of the menu, so that it can come back.
            edit->removeAction(m_pasteAsScreenplay);
            // The parent is cleared before the unique_ptr takes the item, so that it has a single
            // owner. A parent left in place would delete it as well when it is destroyed.
            m_pasteAsScreenplay->setParent(nullptr);
            m_detachedPasteAsScreenplay.reset(m_pasteAsScreenplay.data());
        }
    }
    platform::Menu* elements = m_menu.menu(QStringLiteral("scriptElementsMenu"));
    if (!elements)
        return;
    // The refill makes new items, so the shortcuts below have to be assigned again each time.
    fillScriptElementsMenu(*elements, scriptElementTitles());
    // The first nine script elements are Ctrl+Alt+1 to 9 in a script; elsewhere they hold no shortcut.
    int number = 0;
    for (platform::MenuItem* item : elements->items()) {
        // Separators use up no number: an element after two others and a separator still gets
        // Ctrl+Alt+3.
        if (item->isSeparator())
            continue;
        ++number;
        if (!m_displayingScript)
            item->setKeyEquivalent(QKeySequence());
        else if (number <= 9)
            item->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(number)));
    }
}

QStringList PLMScriptMenuShortcuts::scriptElementTitles() const
{
    QStringList titles;
    if (const QList<QVariantMap> elementList = m_elementsQuery ? m_elementsQuery() : QList<QVariantMap>();
        !elementList.isEmpty()) {
        JXScreenplayTextHelper helper;
        helper.setScriptElements(elementList);
        // The general text tag is the exclusive end, so general text itself isn't listed: if its
        // tag is 8, the titles are those of tags 0 to 7.
        for (qint64 tag = 0; tag < helper.generalTextTag(); ++tag)
            titles.append(helper.stringForElement(tag));
    }
    return titles;
}

void PLMScriptMenuShortcuts::fillScriptElementsMenu(platform::Menu& elements, const QStringList& titles)
{
    // One item per element of the frontmost project's format (tags in element order), sent along the
    // responder chain.
    elements.removeAllItems();
    // The tag is the index in titles, which scriptElementTitles fills in tag order. Sorting or
    // filtering the titles would make an item stand for the wrong element.
    for (qsizetype tag = 0; tag < titles.size(); ++tag) {
        auto* item = new platform::MenuItem(titles.at(tag), plmcommand::changeCurrentScriptElement);
        item->setTag(tag);
        elements.addItem(item);
    }
    m_elementTitles = titles;
}

void PLMScriptMenuShortcuts::fillScriptElementsMenuIfChanged()
{
    // Titles are enough to compare, because the items are built from nothing else. This spares a
    // rebuild at each focus change within the same project.
    const QStringList titles = scriptElementTitles();
    if (titles != m_elementTitles)
        updateScriptElementsMenu();
}

void PLMScriptMenuShortcuts::updateScriptFormatsMenu()
{
    platform::Menu* textMode = m_menu.menu(QStringLiteral("textModeMenu"));
    if (!textMode)
        return;
    // Drops what earlier refills added: with 4 fixed items and 3 formats, the items from index 4
    // on go. Without this the formats would pile up.
    JXMenuAdditions::removeAllItemsFromIndex(*textMode, m_fixedTextModeItems);
    for (const PLMScriptFormatFile::MenuEntry& entry :
        PLMScriptFormatFile::scriptFormatsMenuEntries(m_formatFolders.userFolder, m_formatFolders.programFolder)) {
        auto* item = new platform::MenuItem(entry.title, plmcommand::changeScriptSettings);
        // The represented object travels with the item, so the command's handler can tell which
        // format was picked.
        item->setRepresentedObject(entry.representedObject);
        textMode->addItem(item);
    }
}
