// Every command a room registers is one something sends: an item of the main menu, a context menu or the toolbar,
// a control of a window or panel, or, written down here, a key or another command. A registered command that
// nothing sends is dead code beside the method it names, and the test names it and its room.

#include "MainMenuCommandItems.h"
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/binderview/PLMBinderHeaderView.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXHighlightedButton.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/tables/JXToolbar.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/ActionControl.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <cxxabi.h>
#include <typeinfo>

namespace {

QString classNameOf(const platform::Responder* responder)
{
    int status = 0;
    const char* mangled = typeid(*responder).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

// The widgets this test's program made: those of earlier tests in the process, which may have outlived their
// projects, are left alone.
using Earlier = QList<QPointer<QWidget>>;
QWidgetList widgetsMadeSince(const Earlier& earlier)
{
    // Only those still there: a new widget may take the place of one that went.
    QSet<const QWidget*> left;
    for (const QPointer<QWidget>& widget : earlier) {
        if (widget)
            left.insert(widget);
    }
    QWidgetList made;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!left.contains(widget) && !left.contains(widget->window()))
            made << widget;
    }
    return made;
}

// The registered ids of every responder the program has made so far, each with the class that registers it.
class Registrations {
public:
    void add(const platform::Responder* responder)
    {
        if (!responder)
            return;
        for (const platform::CommandId& id : responder->commands().ids())
            m_roomsById[id].insert(classNameOf(responder));
    }
    void addEveryWidgetsResponder(const Earlier& earlier)
    {
        for (QWidget* widget : widgetsMadeSince(earlier)) {
            add(dynamic_cast<platform::Responder*>(widget));
            add(platform::ResponderChain::attachedResponder(widget));
        }
    }
    const QHash<platform::CommandId, QSet<QString>>& roomsById() const { return m_roomsById; }

private:
    QHash<platform::CommandId, QSet<QString>> m_roomsById;
};

// The ids that what the user sees sends: menu items, toolbar items and controls.
class Senders {
public:
    // The menu as the user opens it (a menu that fills itself as it opens does), with its submenus.
    void addMenu(QMenu* menu)
    {
        // A menu read before and gone since may leave its address to a new one: only a live menu counts as read.
        if (!menu || m_menusRead.value(menu))
            return;
        m_menusRead.insert(menu, menu);
        Q_EMIT menu->aboutToShow();
        Q_EMIT menu->aboutToHide();
        for (QAction* action : menu->actions()) {
            if (const auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->hasHandler())
                m_ids.insert(item->actionName());
            addNamed(action);
            addMenu(action->menu());
        }
    }
    void addMainMenu(const PLMMainMenu& menu)
    {
        for (const platform::MenuItem* item : mainMenuCommandItems(menu))
            m_ids.insert(item->actionName());
    }
    // Every menu and control the program's widgets hold now, and the context menu of each text view.
    void addEveryWidget(const Earlier& earlier)
    {
        // Opening a menu may remake others: only those still there are read.
        const QWidgetList widgets = widgetsMadeSince(earlier);
        const QList<QPointer<QWidget>> guarded(widgets.begin(), widgets.end());
        for (QWidget* widget : guarded) {
            if (!widget)
                continue;
            addControl(widget);
            if (auto* textView = dynamic_cast<platform::TextView*>(widget)) {
                const std::unique_ptr<platform::Menu> menu = textView->menuForEvent(nullptr);
                addMenu(menu.get());
                m_menusRead.remove(menu.get());
            }
        }
    }
    // A text view's context menu as it stands now, with the selection it has.
    void addTextMenu(platform::TextView& textView)
    {
        const std::unique_ptr<platform::Menu> menu = textView.menuForEvent(nullptr);
        addMenu(menu.get());
        m_menusRead.remove(menu.get());
    }
    void addControl(QWidget* widget)
    {
        if (!widget)
            return;
        if (auto* menu = qobject_cast<QMenu*>(widget))
            addMenu(menu);
        if (const auto* control = dynamic_cast<const platform::ActionControl*>(widget))
            m_ids.insert(control->action());
        if (const auto* button = qobject_cast<const JXHighlightedButton*>(widget))
            m_ids.insert(button->action());
        if (const auto* header = qobject_cast<const PLMBinderHeaderView*>(widget))
            m_ids.insert(header->action());
        addNamed(widget);
        for (const QAction* action : widget->actions())
            addNamed(action);
    }
    // Every item the toolbar's delegate offers, in the bar or its palette, with the controls its views hold.
    void addToolbar(platform::Toolbar& toolbar)
    {
        platform::ToolbarDelegate* delegate = toolbar.delegate();
        ASSERT_TRUE(delegate);
        for (const QString& identifier : delegate->toolbarAllowedItemIdentifiers(toolbar)) {
            const std::unique_ptr<platform::ToolbarItem> item
                = delegate->toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(toolbar, identifier, false);
            if (!item)
                continue;
            m_ids.insert(item->action());
            m_ids.insert(item->menuFormRepresentation().action);
            addMenu(item->menuFormRepresentation().submenu);
            if (QWidget* view = item->view()) {
                addControl(view);
                for (QWidget* child : view->findChildren<QWidget*>())
                    addControl(child);
            }
        }
    }
    bool contains(const platform::CommandId& id) const { return !id.isEmpty() && m_ids.contains(id); }

private:
    // A plain button or action of the program that sends a command keeps it in a property: what it sends is read
    // back from there.
    void addNamed(const QObject* control)
    {
        if (const platform::CommandId id = plmcommandsending::commandOf(control); !id.isEmpty())
            m_ids.insert(id);
    }

    QSet<platform::CommandId> m_ids;
    QHash<const QMenu*, QPointer<const QMenu>> m_menusRead;
};

} // namespace

class EveryRegisteredCommand : public CompositionWindowTest {
protected:
    void SetUp() override
    {
        for (QWidget* widget : QApplication::allWidgets())
            earlier.append(widget);
        platform::UserDefaults::standard().setBool(QStringLiteral("ShowCloseAllDocuments"), true);
        shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {false});
        CompositionWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        if (document && document->compileDraftSheetController())
            document->compileDraftSheetController()->close();
        CompositionWindowTest::TearDown();
        setInspectorMaker(nullptr);
        shell.reset();
        platform::UserDefaults::standard().removeObject(QStringLiteral("ShowCloseAllDocuments"));
    }

    std::unique_ptr<PLMApplicationShell> shell;
    Earlier earlier;
};

TEST_F(EveryRegisteredCommand, IsSentByAMenuItemAControlAKeyOrAnotherCommand)
{
    namespace id = plmcommand;
    Registrations registered;
    Senders senders;
    // What the program has made so far: the application's responders, the project's, every view's, with the
    // menus and controls on screen.
    const auto collect = [&] {
        QApplication::processEvents();
        registered.add(&shell->application());
        registered.add(&shell->delegate());
        registered.add(&shell->documentController());
        if (document) {
            registered.add(document.get());
            registered.add(controller);
        }
        registered.addEveryWidgetsResponder(earlier);
        senders.addMainMenu(shell->delegate().mainMenu());
        senders.addEveryWidget(earlier);
    };
    collect();

    openWindow();
    shell->documentController().addDocument(document);
    senders.addToolbar(*controller->windowToolbar().toolbar());
    QWidget* window = controller->window();
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    const auto focus = [&](QWidget* widget) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        widget->clearFocus();
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return window->focusWidget() == widget; }));
    };

    // The binder with a text selected, and its context menu.
    selectInBinder({QStringLiteral("s1")});
    focus(&binder());
    ASSERT_TRUE(
        waitUntil([&] { return pane.binderDocuments() == PLMBinderDocumentList {item(QStringLiteral("s1"))}; }));
    senders.addMenu(controller->binderMenu());
    collect();

    // The text in the editor, some of it selected.
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    focus(pane.firstTextView());
    pane.firstTextView()->setSelectedRange({0, 5});
    collect();

    // Its context menu over a whole link and over a web address.
    {
        platform::TextView& text = *pane.firstTextView();
        text.setString(QStringLiteral("Read the guide at https://example.com/guide now"));
        // What the edit sets going runs before the link is laid on the text.
        QApplication::processEvents();
        text.textStorage()->addAttribute(
            platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/guide")), {9, 5});
        text.setSelectedRange({9, 5});
        QApplication::processEvents();
        ASSERT_TRUE(text.textStorage()->attribute(platform::LinkAttributeName, 9).isValid());
        ASSERT_EQ(text.selectedRange(), platform::Range(9, 5));
        senders.addTextMenu(text);
        text.setSelectedRange({18, 25});
        senders.addTextMenu(text);
    }

    // The corkboard and the outliner of a folder, with their context menu.
    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    for (const unsigned mode : {2U, 3U}) {
        pane.setEditorViewMode(mode);
        focus(pane.currentView());
        senders.addMenu(pane.outlinerAndCorkboardContextMenu());
        collect();
    }
    pane.setEditorViewMode(0);

    // Each pane of the inspector.
    for (const qint64 tag : {0, 1, 2, 3, 4, 5})
        controller->inspector()->changeInspectorViewMode(tag);
    collect();

    // A quick reference panel and a docked copyholder.
    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("a")));
    pane.openDockedQuickReferenceBinderDocument(item(QStringLiteral("s2")));
    collect();

    // Composition mode on a text.
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    enterWith({QStringLiteral("s1")});
    ASSERT_TRUE(composition().compositionWindow());
    collect();
    registered.add(&composition());
    composition().closeWithoutFade();
    ASSERT_TRUE(waitUntil([&] { return !composition().isShowing(); }));

    // The newsletter panel.
    shell->delegate().runCommand(id::showNewsletterPanel, nullptr);
    collect();

    // The compile window.
    document->orderFrontCompileDraftSheet();
    ASSERT_TRUE(document->compileDraftSheetController());
    registered.add(document->compileDraftSheetController().get());
    collect();

    // What sends the commands that no menu, toolbar or control of the states above sends.
    struct Otherwise {
        platform::CommandId id;
        const char* by;
    };
    // clang-format off
    const Otherwise sentOtherwise[] = {
        // Keys.
        {platform::command::selectNextKeyView, "Tab, through the window's key view loop"},
        {platform::command::selectPreviousKeyView, "Shift+Tab, through the window's key view loop"},
        {jxcommand::scrollPageUp, "Page Up and Shift+Space in the PDF view"},
        {jxcommand::scrollPageDown, "Page Down and Space in the PDF view"},
        {jxcommand::quickLook, "Space in a table whose delegate takes no Space of its own"},
        {jxcommand::quickLookPreviewItems, "Space in the outliner"},
        // The platform and other commands.
        {platform::command::terminate, "the platform's quit: the end of the session, a signal to end"},
        {platform::command::changeColor, "the colour panel, to the keyword list that ordered it"},
        {id::renameCurrentBinderDocument, "the editor header's title field, when an edit ends"},
        {id::openCurrentDocumentAsQuickReference, "a double click on the editor header's icon"},
        // Menus that list an entry only for what the project holds.
        {platform::command::openRecentDocument, "Open Recent, one item per recently opened project"},
        {id::openFavoriteProject, "Favorite Projects, one item per favourite project"},
        {id::clearProjectFavorites, "Favorite Projects, once it lists a project"},
        {id::loadSelectedLayout, "Layouts, one item per saved layout"},
        {id::reopenExternalBookmarkAsQuickReference, "the Window menu, one item per closed panel of a bookmarked file"},
        {id::addToCollection, "Add to Collection, one item per collection of the project"},
        {id::revealInCollectionFromContextualMenu, "the editor's context menu, one item per collection holding the item"},
        {id::openPlumenerLinkFromContextualMenu, "the text's context menu over a document link"},
        {id::changeCustomListMetaData, "the metadata menus, one per list field of the project's custom metadata"},
        {jxcommand::insertMathTypeEquation, "the toolbar's Insert menu, while an equation editor is installed"},
        {id::copyBinderDocumentsToProjectBinderAction, "Copy to Project of the binder, one item per other open project"},
        {id::copyBinderDocumentsToProjectFromMenu, "Copy to Project of the editor, one item per other open project"},
        {id::viewSnapshotInOtherEditor, "the header's snapshot menu, one item per snapshot of the item"},
        {id::viewSnapshotInAssistantEditor, "the copyholder header's snapshot menu, one item per snapshot of the item"},
        {id::addNewItemFromTemplateInBinder, "New From Template of the binder, one item per template of the project"},
        {id::addNewItemFromExternalTemplateInBinder, "New From Template of the binder, for a template file outside"},
        {id::addNewItemFromTemplateFromMenu, "New From Template of the editor, one item per template of the project"},
        {id::addNewItemFromExternalTemplateFromMenu, "New From Template of the editor, for a template file outside"},
        {id::addNewItemFromTemplate, "New From Template of the Project menu, one item per template of the project"},
        {id::addNewItemFromExternalTemplate, "New From Template of the Project menu, for a template file outside"},
        {id::endCustomCardsAcrossSheet, "the buttons of the cards-across sheet, while it shows"},
        {id::openLastCopyholderDoc, "the editor header's menu, once the pane's copyholder has closed"},
        {id::hiddenRevealInFinderAction, "the binder's context menu, with Ctrl and Shift held or for an aliased file"},
        {id::pasteAsScreenplay, "Paste as Screenplay of the Edit menu, while the text is in script mode"},
        // Keys, panels and menus of states the test does not reach.
        {id::dismissOutlinerAndCorkboardFilterBar, "Escape in the empty filter field of the corkboard or outliner"},
        {id::stopModalCopy, "the Stop button of the copying panel, while a long copy runs"},
        {id::loadItemInAssistantEditor, "the copyholder header's menu, its recent and bookmarked items"},
        {id::closeTakeSnapshotWithTitlePanel, "the buttons of the Take Snapshot With Title panel, while it shows"},
        // The text's context menu in states of the text and the spelling dictionary.
        {jxcommand::addTextTableRowsAbove, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::addTextTableRowsBelow, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::addTextTableColumnBefore, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::addTextTableColumnAfter, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::moveTableRowsUp, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::moveTableRowsDown, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::moveTableColumnsLeft, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::moveTableColumnsRight, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::deleteTextTableRows, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::deleteTextTableColumn, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::removeTextTableBorders, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::distributeTextTableRowsEvenly, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::distributeTextTableColumnsEvenly, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::removeTextTable, "the Table submenu of the text's context menu, with the selection in a table"},
        {jxcommand::changeSelectedSpellingFromContextualMenu, "the text's context menu on a misspelt word, one item per guess"},
        {jxcommand::ignoreSelectedSpellingFromContextualMenu, "the text's context menu on a misspelt word"},
        {jxcommand::learnSelectedSpellingFromContextualMenu, "the text's context menu on a misspelt word"},
        {jxcommand::unlearnSelectedSpellingFromContextualMenu, "the text's context menu on a word the dictionary has learnt"},
        {jxcommand::renumberSelectedList, "the text's context menu, with the selection in a list"},
        {jxcommand::shareSelectedText, "Share of the text's context menu, while an email client can compose"},
        // The format bar's pop-ups, on the text it formats.
        {jxcommand::changeListStyle, "the format bar's lists pop-up"},
        {jxcommand::changeHTMLHeaderLevel, "the format bar's header level pop-up and the compile format editor's Header Level"},
        // The comments margin's context menu, on a selected comment or footnote, and its zoom entries.
        {jxcommand::changeColorFromContextualMenu, "the comments margin's context menu, on a comment"},
        {jxcommand::showChangeCommentColorPanel, "the comments margin's context menu, on a comment"},
        {jxcommand::changeFootnoteStatusFromMenu, "the comments margin's context menu, on a note"},
        {jxcommand::convertToDefaultFormatting, "the comments margin's context menu, on a note"},
        {jxcommand::moveCommentToSelection, "the comments margin's context menu, on a note"},
        {jxcommand::changeScaleFromContextualMenu, "the comments margin's context menu, its zoom entries"},
    };
    // clang-format on
    QHash<platform::CommandId, QString> written;
    for (const Otherwise& row : sentOtherwise) {
        EXPECT_FALSE(written.contains(row.id)) << "two rows for " << row.id.name().toStdString();
        written.insert(row.id, QString::fromLatin1(row.by));
    }

    QStringList unreached;
    for (auto it = registered.roomsById().cbegin(); it != registered.roomsById().cend(); ++it) {
        if (!senders.contains(it.key()) && !written.contains(it.key()))
            unreached << QStringLiteral("%1 (%2)").arg(
                it.key().name(), QStringList(it.value().begin(), it.value().end()).join(QStringLiteral(", ")));
    }
    unreached.sort();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.size() << " registered, sent by nothing:\n  "
                                     << unreached.join(QStringLiteral("\n  ")).toStdString();
    // A row of the tables names a command some room registers and that nothing above sends.
    QStringList stale;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (!registered.roomsById().contains(it.key()))
            stale << it.key().name() + QStringLiteral(": no room registers it");
        else if (senders.contains(it.key()))
            stale << it.key().name() + QStringLiteral(": sent by a menu, toolbar or control after all");
    }
    stale.sort();
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("\n")).toStdString();
}
