/*
 * Builds the whole menu bar once, as a tree of platform menus, and hooks it into windows. The
 * constructor runs build(), which drives a PLMMenuBuilder through the titles in bar order; the
 * builder nests submenus by a stack and records named menus and items in two tables. menu() and
 * item() read those tables, while allItems() and itemWithAction() search the tree from the top
 * menus. Every window shares this one tree: installInWindow() mirrors it into the window's bar and
 * registers the top menus' actions there, so that shortcuts work as well.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/shell/PLMMainMenu.h"

#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/shell/PLMApplication.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/commands/PLMTextEditorCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/ControlText.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/MirroredMenu.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextList.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// Lets build() write the menus in reading order: begin() opens a menu inside the one now open,
// item() and separator() append to the open one, and end() goes back to its parent. The stack
// holds just the path from the top menu to the open one. Everything except begin() uses the last
// entry of the stack and so needs an open menu. The two tables belong to the caller and must
// outlive the builder.
class PLMMenuBuilder {
public:
    PLMMenuBuilder(QHash<QString, platform::Menu*>& menus, QHash<QString, platform::MenuItem*>& items)
        : m_menus(menus)
        , m_items(items)
    {
    }

    // With no menu open, the new one is a top menu: it has no holding item, and itemOutlet is not
    // used. Otherwise the title goes both to the menu and to the item that holds it. Either name
    // may be null: "Keep With Next" records only its item, "Layout" only its menu.
    platform::Menu* begin(const char* title, const char* outlet, const char* itemOutlet = nullptr)
    {
        auto* submenu = new platform::Menu(platform::localized(title));
        if (outlet)
            m_menus.insert(QString::fromLatin1(outlet), submenu);
        if (!m_stack.isEmpty()) {
            platform::MenuItem* item = m_stack.last()->addSubmenuItem(submenu);
            item->setTitle(platform::localized(title));
            if (itemOutlet)
                m_items.insert(QString::fromLatin1(itemOutlet), item);
        }
        // Pushed only after the holding item is made, because m_stack.last() must still be the
        // parent until then.
        m_stack.append(submenu);
        return submenu;
    }

    // Closes the open menu without deleting it. Each begin() needs exactly one end(): with one too
    // few, the next top title would become a submenu of this menu; with one too many, there would
    // be no entry left to remove.
    void end() { m_stack.removeLast(); }

    // An item sending the command (none for an empty id).
    platform::MenuItem* item(const char* title, const platform::CommandId& action = {}, const char* key = nullptr,
        qint64 tag = 0, const char* outlet = nullptr)
    {
        platform::MenuItem* item = m_stack.last()->addItem(
            platform::localized(title), action, key ? QKeySequence(QString::fromLatin1(key)) : QKeySequence());
        // The tag tells apart items that send the same command: "Dark" and "Light" both send
        // changeAppAppearance, with 1 and 2. An item that passes no tag gets 0, so 0 can't show
        // that a tag was given on purpose.
        item->setTag(tag);
        // Names have to be unique, since insert() replaces an earlier item of the same name.
        if (outlet)
            m_items.insert(QString::fromLatin1(outlet), item);
        return item;
    }

    // An item whose title is not a text to localise.
    platform::MenuItem* titledItem(const QString& title, const platform::CommandId& action)
    {
        // Takes the title as it stands, where item() passes it through localized(). There is no
        // parameter for a tag or a name, so the caller sets anything further on the item returned.
        return m_stack.last()->addItem(title, action, QKeySequence());
    }

    platform::MenuItem* separator(const char* outlet = nullptr)
    {
        platform::MenuItem* item = m_stack.last()->addSeparatorItem();
        if (outlet)
            m_items.insert(QString::fromLatin1(outlet), item);
        return item;
    }

private:
    // References to the tables of the menu being built, so a name can be looked up as soon as it
    // is inserted. build() relies on this when it sets tags on holding items halfway through.
    QHash<QString, platform::Menu*>& m_menus;
    QHash<QString, platform::MenuItem*>& m_items;
    QList<platform::Menu*> m_stack;
};

// The menus name each command by its id: the program's own, the framework text view's and the platform's
// standard ones.
namespace id = plmcommand;
namespace standard = platform::command;
namespace textview = jxcommand;

void collectItems(const platform::Menu& menu, QList<platform::MenuItem*>& items)
{
    // Depth first: an item is followed at once by the contents of its submenu. Separators and
    // items that only hold a submenu are in the list too, so callers can't expect each entry to
    // have a command.
    for (platform::MenuItem* item : menu.items()) {
        items.append(item);
        if (platform::Menu* submenu = item->submenu())
            collectItems(*submenu, items);
    }
}

} // namespace

PLMMainMenu::PLMMainMenu()
{
    // The tree is complete when the constructor returns, so names can be looked up at once.
    // build() only appends and is meant to run once: a second run would add another ten top menus
    // and point the names at the new ones.
    build();
}

PLMMainMenu::~PLMMainMenu()
{
    // Observers and delayed refills that fill menus of this menu (the Style menu's) go with it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Both calls go by this object's address. They run in the body of the destructor, before the
    // members are destroyed, so that no late notification or delayed call works on menus that are
    // gone.
    platform::cancelPreviousPerformRequests(this);
}

platform::Menu* PLMMainMenu::menu(const QString& outlet) const
{
    // Answers nullptr for a name that no begin() recorded. Names must match exactly, case
    // included: "findmenu" does not find "findMenu".
    return m_menuOutlets.value(outlet);
}

platform::MenuItem* PLMMainMenu::item(const QString& outlet) const
{
    // Knows only the few items that were given a name; the others are reached through
    // itemWithAction() or allItems(). An unknown name gives nullptr.
    return m_itemOutlets.value(outlet);
}

QList<platform::MenuItem*> PLMMainMenu::allItems() const
{
    QList<platform::MenuItem*> items;
    // The top menus have no holding item, so the list starts with the first item of the first
    // menu. Some submenus are refilled while the program runs, so ask for the list again instead
    // of keeping it.
    for (const platform::Menu* menu : m_menus)
        collectItems(*menu, items);
    return items;
}

platform::MenuItem* PLMMainMenu::itemWithAction(const platform::CommandId& action) const
{
    // Menus are asked in bar order and the first match is the answer. A command found under two
    // titles therefore gives the item of the earlier one, and for a command shared by several tags
    // this can't pick a particular one; use a name or compare tags there.
    for (const platform::Menu* menu : m_menus) {
        if (platform::MenuItem* item = menu->itemWithAction(action, true))
            return item;
    }
    return nullptr;
}

void PLMMainMenu::installInWindow(QMainWindow& window) const
{
    // A second call for the same window does nothing; without this test each title would appear
    // twice in the bar.
    if (isInstalledInWindow(window))
        return;
    QMenuBar* bar = window.menuBar();
    // A window gets mirrors of its own, while the menus they are made from remain shared by all
    // windows. The bar is passed as the last argument, and the window goes along with the menu.
    for (platform::Menu* menu : m_menus)
        bar->addMenu(new platform::MirroredMenu(*menu, window, bar));
    // Comes after the test above and leaves the mark which that test looks for: the first menu's
    // action among the window's actions.
    installKeyEquivalentsInWindow(window);
    // F10 opens the first menu, as the desktop's menu bars do (Alt and a title's letter open that menu).
    if (!bar->findChild<QAction*>(QStringLiteral("openFirstMenu"), Qt::FindDirectChildrenOnly)) {
        auto* openFirst = new QAction(bar);
        // The name is what the search above goes by. If the bar already has this action, a second
        // one is not made: Qt treats a key held by two active actions as ambiguous and triggers
        // neither.
        openFirst->setObjectName(QStringLiteral("openFirstMenu"));
        openFirst->setShortcut(QKeySequence(Qt::Key_F10));
        openFirst->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(openFirst, &QAction::triggered, bar, [bar] {
            // Looked up at each press and not once at installation, so titles added, hidden or
            // disabled later are taken into account. If no title qualifies, F10 does nothing.
            for (QAction* title : bar->actions()) {
                if (title->isVisible() && title->isEnabled() && title->menu()) {
                    bar->setActiveAction(title);
                    return;
                }
            }
        });
        window.addAction(openFirst);
    }
}

bool PLMMainMenu::isInstalledInWindow(const QWidget& window) const
{
    // The first top menu's action stands for all of them. installKeyEquivalentsInWindow() adds the
    // same action, so a window that was given the shortcuts alone also counts as installed, and
    // installInWindow() would then return without filling its bar. Call installInWindow() first
    // for a window that is to show the menus.
    return !m_menus.isEmpty() && window.actions().contains(m_menus.first()->menuAction());
}

void PLMMainMenu::installKeyEquivalentsInWindow(QWidget& window) const
{
    const QList<QAction*> present = window.actions();
    for (platform::Menu* menu : m_menus) {
        // Qt finds the shortcuts of a menu's items through the widgets that hold the menu's own
        // action, so adding the top menu's action is enough for its submenus too. Actions already
        // there are skipped, which makes repeated calls harmless. It works for any widget, with or
        // without a menu bar.
        if (!present.contains(menu->menuAction()))
            window.addAction(menu->menuAction());
    }
}

void PLMMainMenu::build()
{
    PLMMenuBuilder b(m_menuOutlets, m_itemOutlets);
    // Each title has its letter for Alt, as the desktop's menu bars do: no two share one.
    const auto top = [this, &b](const char* title, const char* outlet, char mnemonic) {
        // Makes a top menu only because the stack is empty at this point, which means that the
        // title before it has been closed by its own end(). The menu stays open afterwards, and
        // the calls that follow fill it.
        platform::Menu* menu = b.begin(title, outlet);
        // The text Qt shows gets the letter's mark; the menu's own title stays as it is.
        const QString shown = menu->title();
        // The first occurrence of the letter is marked, whatever its case: "Plumener" with 'l' is
        // split at 1 into "P" and "lumener" and gets its '&' between them. controlText() handles
        // the halves separately and so never sees that '&'. A translated title without the letter
        // keeps its text and gets no mark.
        if (const qsizetype at = shown.indexOf(QLatin1Char(mnemonic), 0, Qt::CaseInsensitive); at >= 0)
            static_cast<QMenu*>(menu)->setTitle(
                platform::controlText(shown.left(at)) + QLatin1Char('&') + platform::controlText(shown.mid(at)));
        // Only top menus are entered here; a submenu is attached to its parent by addSubmenuItem()
        // in begin(). m_menus keeps the same pointers in bar order, which the searches and the
        // installation follow.
        m_owned.emplace_back(menu);
        m_menus.append(menu);
    };

    // The letter is 'l' because 'p' goes to Project; for the same reason Format has 'o' and leaves
    // 'f' to File. A new title needs a letter that none of the others uses.
    top("Plumener", "plumenerMenu", 'l');
    b.item("About Plumener", id::orderFrontStandardAboutPanel);
    b.separator();
    b.item("Settings...", id::showPreferences, "Ctrl+,", 0, "preferencesMenuItem");
    b.begin("Themes", "themeMenu", "themeMenuItem");
    b.separator();
    b.item("Save Theme...", id::saveTheme);
    b.item("Import Themes...", id::importThemes);
    b.end();
    b.begin("Appearance", "appearanceMenu");
    // Three items share one command and differ by tag: 0 follows the system, 1 is dark, 2 is
    // light. The tag and not the position carries the choice, so the items may be reordered as
    // long as each keeps its number.
    b.item("Use System Appearance", id::changeAppAppearance, nullptr, 0);
    b.item("Dark", id::changeAppAppearance, nullptr, 1);
    b.item("Light", id::changeAppAppearance, nullptr, 2);
    b.separator();
    // A command of its own, apart from the three choices above: it can be on or off beside any of
    // them and needs no tag.
    b.item("Light Editors in Dark Mode", id::changeEditorAppearance);
    b.end();
    b.separator();
    b.item("Quit Plumener", id::terminatePlumener, "Ctrl+Q");
    // Sends the same command as plain Quit, whose tag is 0; only QuitAndCloseWindowsTag sets this
    // one apart. Code that handles terminatePlumener has to look at the sender's tag to know which
    // was chosen. Ctrl+Q belongs to the plain form alone.
    b.item("Quit and Close Windows", id::terminatePlumener, nullptr, PLMApplication::QuitAndCloseWindowsTag);
    b.end();

    top("File", "fileMenu", 'f');
    // Plain Ctrl+N is New Text in the Project menu and Ctrl+Alt+N is New Folder. A key may appear
    // only once in the whole tree, since all top menus are registered in the same window.
    b.item("New Project...", id::newProjectFromTemplate, "Ctrl+Shift+N");
    b.item("Open...", standard::openDocument, "Ctrl+O");
    // Opened and closed at once: the submenu starts empty, and code that fills it finds it by the
    // name "openRecentMenu". Renaming it here means renaming it there.
    b.begin("Open Recent", "openRecentMenu");
    b.end();
    // Starts empty as well. PLMDocumentController::populateMenuWithProjectFavorites() begins by
    // removing all items of the menu it is given, so fixed items don't belong in a menu that it
    // fills.
    b.begin("Favorite Projects", "projectFavoritesMenu");
    b.end();
    b.separator();
    b.item("Close", standard::performClose, "Ctrl+W");
    b.item("Close Project", id::closePlumenerProject, "Ctrl+Alt+W");
    b.item("Close Project and Reset Its Interface", id::closePlumenerProjectAndClearUISettings);
    b.item("Save", standard::saveDocument, "Ctrl+S");
    b.item("Save As...", standard::saveDocumentAs, "Ctrl+Shift+S");
    b.item("Save As Template...", id::orderFrontSaveAsTemplateSheet);
    b.item("Back Up To...", id::backupProjectTo);
    b.item("Back Up All Projects Now", id::backUpAllProjectsNow);
    b.item("Show Project in File Manager", id::showProjectInFinder);
    b.separator();
    b.begin("Import", "importMenu");
    b.item("Files...", id::importFiles, "Ctrl+Shift+I");
    b.item("Research Files as Links...", id::importResearchFilesAsAliases);
    b.item("Import and Split...", id::importAndSplitFile);
    b.item("Plain Text Screenplay...", id::importPlainTextScreenplay);
    b.item("Web Page...", id::orderFrontImportWebPageSheet);
    b.separator();
    b.item("Project...", id::importPlumenerProject);
    b.end();
    b.begin("Export", "exportMenu");
    b.item("Files...", id::exportFiles);
    b.item("OPML...", id::exportAsOPML);
    b.item("Outliner Contents as Separated Values...", id::exportOutlinerAsSeparatedValuesFile);
    b.item("Comments and Annotations...", id::exportAnnotations);
    b.separator();
    b.item("Plumener 2 Project...", id::exportAsPlumener2Project);
    b.end();
    b.begin("Sync", "syncMenu");
    b.item("with Mobile Devices", id::syncWithMobileDevices);
    b.item("with External Folder...", id::syncWithExternalFolder);
    b.end();
    b.separator();
    b.item("Compile...", id::compile, "Ctrl+Alt+E");
    b.separator();
    b.item("Page Setup...", id::runPageLayout, "Ctrl+Shift+P");
    b.item("Print...", id::printDocument, "Ctrl+P");
    b.end();

    top("Edit", "editMenu", 'e');
    b.item("Undo", standard::undo, "Ctrl+Z");
    b.item("Redo", standard::redo, "Ctrl+Shift+Z");
    b.separator();
    b.item("Cut", standard::cut, "Ctrl+X");
    b.item("Copy", standard::copy, "Ctrl+C");
    b.item("Paste", standard::paste, "Ctrl+V");
    b.item("Paste and Match Style", standard::pasteAsPlainText, "Ctrl+Alt+Shift+V");
    b.item("Paste as Screenplay", id::pasteAsScreenplay, nullptr, 0, "pasteAsScreenplayMenuItem");
    b.item("Copy Without Comments and Footnotes", id::copyWithoutAnnotationsOrFootnotes);
    // The selection as markup to paste into a web form, a blog editor or a forum.
    b.begin("Copy Special", "copySpecialMenu");
    b.item("Copy as HTML", textview::copyAsHTML);
    b.item("Copy as Basic HTML (Paragraphs)", textview::copyAsBasicHTMLUsingP);
    b.item("Copy as Basic HTML (Line Breaks)", textview::copyAsBasicHTMLUsingBr);
    b.item("Copy as Markdown", jxcommand::copyAsMarkdown);
    b.end();
    b.item("Delete", standard::deleteSelection);
    b.item("Select All", standard::selectAll, "Ctrl+A");
    b.begin("Select", "selectMenu");
    b.item("Select Current Text", jxcommand::selectCurrent, nullptr, 4020);
    b.item("Select Sentence", textview::selectSentence);
    b.item("Select Sentence with Spaces", textview::selectSentenceWithSpaces);
    b.item("Expand to Enclose Markup", id::expandSelectionToEncloseAllMarkUp);
    b.end();
    b.item("Add Selection to Auto-Complete List", id::addSelectedTextToAutoCompleteList);
    b.item("Complete Document Title", id::completeDocumentTitle);
    b.separator();
    b.begin("Insert", "insertMenu");
    b.item("Current Date and Time", id::insertCurrentDate);
    b.begin("Auto-Number", "insertAutoNumberMenu");
    // One command with ten number forms, told apart by the tags 0 to 9: "Roman Numeral" is 2 and
    // "Hierarchical Number" is 9. The titles are translated, so code can't go by them; a new form
    // needs a new tag, whatever place it gets in the menu.
    b.item("Number", id::insertAutoNumber, nullptr, 0);
    b.item("Sub-Number", id::insertAutoNumber, nullptr, 1);
    b.item("Roman Numeral", id::insertAutoNumber, nullptr, 2);
    b.item("Roman Numeral (Uppercase)", id::insertAutoNumber, nullptr, 3);
    b.item("Letter", id::insertAutoNumber, nullptr, 4);
    b.item("Letter (Uppercase)", id::insertAutoNumber, nullptr, 5);
    b.item("Number as Word", id::insertAutoNumber, nullptr, 6);
    b.item("Number as Word (Title Case)", id::insertAutoNumber, nullptr, 7);
    b.item("Number as Word (Uppercase)", id::insertAutoNumber, nullptr, 8);
    b.item("Hierarchical Number", id::insertAutoNumber, nullptr, 9);
    b.end();
    b.item("Draft Word Count", id::insertDraftWordCount, nullptr, 3022);
    b.item("Draft Character Count", id::insertDraftCharacterCount, nullptr, 3023);
    b.item("End-Notes Marker", id::insertEndnoteMarker);
    b.item("Media File Time Stamp", id::insertMediaFileTimeStamp);
    b.item("Scene Break", id::insertSceneBreak);
    b.item("Insert Non-Breaking Space", textview::insertNoBreakSpace);
    b.item("Insert Word Joiner", textview::insertWordJoinerCharacter);
    // The line's form is the item's tag: centred across the text, a tab to the right margin, or short.
    b.begin("Insert Line", "insertLineMenu");
    b.item("Centered", textview::insertHorizontalLine, nullptr, 0);
    b.item("To Right Margin", textview::insertHorizontalLine, nullptr, 1);
    b.item("Short", textview::insertHorizontalLine, nullptr, 2);
    b.end();
    b.item("Image from File...", jxcommand::insertImageFromFile);
    b.item("Linked Image from File...", jxcommand::insertLinkedImageToFile);
    b.begin("Image Linked to Document", "insertImageFromBinderDocMenu");
    b.end();
    b.separator();
    // Linked notes, anchored at the selection, shown in the inspector and the margin.
    b.item("Comment", jxcommand::addCommentAtSelection, "Ctrl+Alt+C");
    b.item("Footnote", jxcommand::addFootnoteAtSelection, "Ctrl+Alt+Shift+F");
    b.end();
    b.item("Add Link...", textview::orderFrontLinkPanel, "Ctrl+K", 0, "webLinkMenuItem");
    // The project submenus below are rebuilt as they open; their leading items stay.
    b.begin("Link to Document", "plumenerLinkMenu");
    b.item("New Link...", id::createPlumenerLink);
    b.item("Update Links to Target Titles", id::updatePlumenerLinksToUseTargetTitles);
    b.separator();
    b.end();
    b.begin("Append Selection to Document", "appendSelectionToDocumentMenu", "appendSelectionMenuItem");
    // Has no command: with the action left out, the item is only a caption above the documents.
    b.item("Append To:");
    b.separator();
    b.end();
    // begin() takes no tag for the holding item, so it is set afterwards through the item's name.
    // That works only if the same name was passed as the third argument of begin(); a misspelt one
    // gives nullptr, and setTag() would be called on it. The other setTag() lines in this method
    // follow the same pattern.
    m_itemOutlets.value(QStringLiteral("appendSelectionMenuItem"))->setTag(5015);
    b.begin("Find", "findMenu");
    // One find action whose tag names the command; the Find panel runs it.
    b.item("Find...", textview::performCustomFindPanelAction, "Ctrl+F", 1);
    b.item("Find Next", textview::performCustomFindPanelAction, "Ctrl+G", 2);
    b.item("Find Previous", textview::performCustomFindPanelAction, "Ctrl+Shift+G", 3);
    // The tags don't follow the order of the menu: Replace is 5 and Replace & Find is 6, while
    // Replace All, placed after them, is 4. Keep each number with its title when moving items.
    b.item("Replace", textview::performCustomFindPanelAction, nullptr, 5);
    b.item("Replace & Find", textview::performCustomFindPanelAction, nullptr, 6);
    b.item("Replace All", textview::performCustomFindPanelAction, nullptr, 4);
    b.item("Use Selection for Find", textview::performCustomFindPanelAction, "Ctrl+E", 7);
    // Scrolls the selection into view, to the typewriter line while typewriter scrolling is on.
    b.item("Jump to Selection", id::centerSelectionInVisibleArea, "Ctrl+J");
    b.separator();
    b.item("Search in Project", id::showProjectSearch, "Ctrl+Shift+F", 5013);
    b.item("Project Replace...", id::orderFrontProjectReplaceSheet);
    b.item("Find by Formatting...", id::orderFrontFindByFormattingPanel);
    b.item("Synopsis Finder...", id::orderFrontSynopsisFinder);
    b.end();
    b.begin("Spelling and Grammar", "spellingMenu", "spellingMenuItem");
    // The panel of the focused text: its misspelled words one by one, and the checking language.
    b.item("Show Spelling and Grammar", standard::showGuessPanel, "Ctrl+:");
    b.item("Check Document Now", standard::checkSpelling, "Ctrl+;");
    b.separator();
    b.item("Check Spelling While Typing", id::toggleContinuousSpellCheckingForDocument, nullptr, 3016);
    b.item("Check Grammar With Spelling", id::toggleGrammarCheckingForDocument, nullptr, 3017);
    b.end();
    m_itemOutlets.value(QStringLiteral("spellingMenuItem"))->setTag(3027);
    // The project's own substitutions, kept with the project.
    b.begin("Substitutions", "substitutionsMenu");
    // Neither of the two has a tag or a name, so their own command ids are the way to find them.
    b.item("Smart Quotes", id::toggleSmartQuotesForDocument);
    b.item("Smart Dashes", id::toggleSmartDashesForDocument);
    b.end();
    b.begin("Writing Tools", "writingToolsMenu");
    b.item("Search with Google", textview::lookUpSelectedRangeInGoogle, nullptr, 5021);
    b.item("Name Generator...", id::showNameGenerator);
    b.item("Quotations...", id::showQuotations);
    b.item("Linguistic Focus...", textview::orderFrontLinguisticFocusPanel);
    b.end();
    // The end() before this one closes Writing Tools; this one closes Edit and empties the stack
    // for the next title.
    b.end();

    top("View", "viewMenu", 'v');
    // Key and tag run side by side: Ctrl+1 goes with 101, Ctrl+2 with 102 and Ctrl+3 with 103. All
    // three send the same command, so the tag is what names the view.
    b.item("Plumenings", id::changeViewOrGroupModeFromMenu, "Ctrl+1", 101);
    b.item("Corkboard", id::changeViewOrGroupModeFromMenu, "Ctrl+2", 102);
    b.item("Outline", id::changeViewOrGroupModeFromMenu, "Ctrl+3", 103);
    b.separator();
    b.begin("Layout", "layoutMenu");
    // The three split items share a command, with 2002 for none, 2003 for horizontal and 2004 for
    // vertical. Switch Editors has its own command and so needs no tag.
    b.item("No Split", id::changeDocumentSplit, nullptr, 2002);
    b.item("Split Horizontally", id::changeDocumentSplit, nullptr, 2003);
    b.item("Split Vertically", id::changeDocumentSplit, nullptr, 2004);
    b.item("Switch Editors", id::switchDocumentsInSplit);
    b.separator();
    b.item("Show Header View", id::toggleHeaderView, nullptr, 2005);
    b.item("Show Footer View", id::toggleFooterView, nullptr, 2006);
    b.end();
    b.begin("Text Editing", "textEditorMenu");
    b.item("Show Page View", id::toggleWrapToPage, nullptr, 4001);
    b.item("Facing Pages", id::toggleTwoUp, nullptr, 4002);
    b.item("Show Invisibles", id::toggleShowsInvisibles);
    b.item("Hide Markup", id::toggleHidesMarkup);
    b.item("Vertical Layout", id::toggleUsesVerticalTextLayout);
    b.item("Line Numbers", id::toggleLineNumbers);
    b.item("Line Numbers in Fives", id::toggleLineNumbersInFives);
    b.item("Next Page", id::scrollToNextPage);
    b.item("Previous Page", id::scrollToPreviousPage);
    b.separator();
    b.item("Typewriter Scrolling", id::toggleTypewriterScrolling);
    b.separator();
    b.item("Show Titles in Plumenings", id::toggleEditPlumeningsTitles);
    b.item("Titles of Groups Only", id::togglePlumeningsTitlesForGroupsOnly);
    b.end();
    b.begin("PDF Display", "PDFDisplayMenu");
    // Two independent pairs under two commands: 3003 and 3004 choose between single and facing
    // pages, 3005 and 3006 between display without and with page breaks. One choice of each pair
    // can hold at the same time.
    b.item("Single Page", id::togglePDFPagesMode, nullptr, 3003);
    b.item("Facing Pages", id::togglePDFPagesMode, nullptr, 3004);
    b.item("Without Page Breaks", id::togglePDFContinuousMode, nullptr, 3005);
    b.item("With Page Breaks", id::togglePDFContinuousMode, nullptr, 3006);
    b.end();
    b.begin("Corkboard Options", "corkboardMenu");
    b.item("Arrange by Label", id::toggleArrangeCorkboardByLabel, nullptr, 4021);
    // Sections as one grid, rows or columns; with label threads, rows or columns.
    b.begin("Arrange by Label Layout", nullptr, "corkboardLayoutMenuItem");
    // The layout is the tag: 0 for one grid, 1 for rows, 2 for columns. The submenu itself has no
    // name, only the item that holds it, which receives its tag below.
    b.item("One Grid", id::changeCorkboardLayout, nullptr, 0);
    b.item("Rows", id::changeCorkboardLayout, nullptr, 1);
    b.item("Columns", id::changeCorkboardLayout, nullptr, 2);
    b.end();
    m_itemOutlets.value(QStringLiteral("corkboardLayoutMenuItem"))->setTag(5023);
    b.item("Show Label Colors Along Edges", id::toggleShowLabelsInCorkboards, nullptr, 3001);
    b.item("Show Status Stamps", id::toggleShowStatusStampsInCorkboards, nullptr, 3008);
    b.item("Show Keyword Colors", id::toggleShowKeywordColorsInCorkboards, nullptr, 4009);
    b.item("Show Card Numbers", id::toggleShowCardNumbersInCorkboards, nullptr, 4012);
    b.item("Card Numbers Restart at Sections", id::toggleCorkboardCardNumbersRestartAtSections, nullptr, 4013);
    b.item("Draw Blank Cards as Ghosts", id::toggleCorkboardDrawsBlankCardsAsGhosts);
    b.item("Snap to Grid", id::toggleCorkboardSnapsToGrid);
    b.item("Show Subdocuments on Corkboard", id::showDescendantsOnCorkboard);
    b.begin("Cards Across", "cardsAcrossMenu");
    // Auto uses -1, which can't be confused with a number of cards, as those start at 1.
    b.item("Auto", id::changeNumberOfIndexCardsAcross, nullptr, -1);
    // Adds the items "1" to "11", each with its number as the tag, so the item "4" sends 4. The
    // byte array is a temporary that lives until the call has ended, which is long enough for
    // item() to read the title; don't keep the pointer in a variable and pass it later.
    for (qint64 across = 1; across <= 11; ++across)
        b.item(QByteArray::number(across).constData(), id::changeNumberOfIndexCardsAcross, nullptr, across);
    b.separator();
    b.item("Other...", id::showCustomCardsAcrossSheet);
    b.end();
    // Closes Corkboard Options; the end() before it closed Cards Across, which is nested inside.
    b.end();
    b.begin("Outline Options", "outlineOptionsMenu");
    b.item("Collapse to Current Level", id::collapseToCurrentLevel);
    b.item("Center Content", id::toggleOutlinerCentersContent);
    b.end();
    b.begin("Use Label Color In", "labelColorMenu", "useLabelColorInMenuItem");
    b.item("Binder", id::toggleShowLabelsInBinder, nullptr, 4005);
    b.item("Icons", id::toggleShowLabelsInIcons, nullptr, 3014);
    b.item("Index Cards", id::toggleTintIndexCardsWithLabelColor, nullptr, 3021);
    b.item("Outliner Rows", id::toggleTintOutlinerRowsWithLabelColor, nullptr, 3025);
    b.item("Plumenings", id::toggleShowLabelColorsInPlumenings, nullptr, 5012);
    b.item("Full Width Binder Labels", id::toggleFullWidthBinderLabels, nullptr, 5020);
    b.end();
    m_itemOutlets.value(QStringLiteral("useLabelColorInMenuItem"))->setTag(4006);
    b.separator();
    b.item("Enter Composition Mode", id::toggleFullScreenCompositionMode, "Ctrl+Alt+F", 2010);
    b.item("Enter Full Screen", jxcommand::toggleFullScreen, "F11");
    b.item("Show Binder", id::toggleBinder, "Ctrl+Alt+B", 2007);
    b.item("Show Inspector", id::toggleInspector, "Ctrl+Alt+I", 2008);
    b.item("Show Format Bar", id::toggleFormatBar, "Ctrl+Alt+R");
    b.item("Show Subdocument Counts in Binder", id::toggleShowsBinderSubdocumentsCount);
    b.item("Show Compiled Footnote Numbers in Inspector", id::toggleShowsInspectorFootnoteNumbering);
    b.item("Prompt Before Updating Footnote Numbers", id::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering);
    b.begin("Collections", "collectionsMenu");
    // The same title and command appear again under Collection Tabs. A search by command through
    // itemWithAction() gives only one item, so a change meant for both has to go through
    // allItems() or the two menus.
    b.item("New Collection", id::insertNewCollection);
    b.item("Delete Collection", id::deleteCurrentCollection);
    b.item("Remove from Collection", id::removeSelectedDocumentsFromCollection);
    b.separator();
    b.item("Sort Ascending", id::sortCurrentCollectionAscending);
    b.item("Sort Descending", id::sortCurrentCollectionDescending);
    b.item("Sort into Binder Order", id::sortCurrentCollectionIntoBinderOrder);
    b.item("Shuffle", id::shuffleCurrentCollection);
    b.item("Convert to Regular Collection", id::convertSearchCollectionToStandardCollection);
    b.separator();
    b.item("Next Collection", id::nextCollection);
    b.item("Previous Collection", id::previousCollection);
    b.end();
    b.begin("Collection Tabs", "collectionsTabsMenu");
    b.item("Show Collections", id::toggleCollections);
    b.item("New Collection", id::insertNewCollection);
    b.item("Add to New Collection", id::addToNewCollection);
    b.item("Close Collection", id::closeCurrentCollection);
    b.end();
    b.begin("Outliner Columns", "outlinerColumnsMenu");
    b.end();
    // Ctrl+Alt+T is the Documents menu's Move Again once there is a move to repeat.
    b.item("Show Toolbar", id::toggleToolbarShown, "Ctrl+Alt+Shift+T", 2009);
    b.item("Customize Toolbar...", id::runToolbarCustomizationPalette);
    b.item("Quick Search", id::searchUsingToolbarNavigationView, "Ctrl+Alt+Shift+G");
    b.begin("Zoom", "zoomMenu");
    b.item("Zoom In", jxcommand::zoomIn);
    b.item("Zoom Out", jxcommand::zoomOut);
    b.end();
    b.end();

    top("Navigate", "navigateMenu", 'n');
    b.begin("Go To", "goToMenu");
    b.item("Previous Document", id::goToPreviousBinderDocument);
    b.item("Next Document", id::goToNextBinderDocument);
    b.item("Enclosing Group", id::goToBinderDocumentInCurrentPath);
    b.separator();
    b.item("Selected Documents", id::goToSelectedDocuments);
    b.item("Reveal in Binder", id::revealSearchOrCollectionSelectionInBinder);
    b.item("Random Document", id::goToRandomBinderDocument);
    b.begin("Collection", "goToCollectionMenu");
    b.end();
    b.separator();
    b.end();
    b.begin("Quick Reference", "quickReferenceMenu");
    b.end();
    b.begin("Binder", "navigateBinderMenu");
    b.item("Reveal Current Documents", id::revealInBinder);
    b.item("Reveal Draft Folder", id::revealDraftFolder);
    b.item("Next Container", id::nextContainer);
    b.item("Previous Container", id::previousContainer);
    b.item("Hoist Binder", id::toggleHoistBinder);
    b.end();
    b.begin("Binder Selection Affects", "binderSelectionMenu");
    // The six choices are the tags 0 to 5 of one command. The two items after the separator are
    // commands of their own and don't belong to this numbering.
    b.item("Current Editor", id::changeBinderSelectionMode, nullptr, 0);
    b.item("Left Editor Only", id::changeBinderSelectionMode, nullptr, 1);
    b.item("Right Editor Only", id::changeBinderSelectionMode, nullptr, 2);
    b.item("Other Editor", id::changeBinderSelectionMode, nullptr, 3);
    b.item("Both Editors", id::changeBinderSelectionMode, nullptr, 4);
    b.item("Editors Stay Put", id::changeBinderSelectionMode, nullptr, 5);
    b.separator();
    b.item("Load Non-Folders in Other Editor", id::toggleBinderSelectionModeLoadsNonGroupsInOtherEditor);
    b.item("Clear All Navigation Options", id::clearAllNavigationOptions);
    b.end();
    b.item("Outliner Selection Affects", id::toggleSelectionAffectsOtherEditor, nullptr, 5022);
    b.begin("Open", "openInMenu");
    b.item("in Editor", id::openInEditor, nullptr, 4018);
    b.item("in Other Editor", id::openInOtherEditor, nullptr, 4019);
    b.item("as Quick Reference", id::openAsQuickReference);
    b.item("in Copyholder", id::openInCopyholder);
    b.item("in External Editor", id::openInExternalEditor);
    b.item("Preview File", id::openInQuickLook);
    b.item("Original Web Address in Browser", id::openURLInBrowser);
    b.item("with Compilable Subdocuments", id::loadExportableDescendantsOfGroup, nullptr, 5004);
    b.end();
    b.begin("Editor", "navigateEditorMenu");
    b.item("Lock in Place", id::toggleLockedInPlace, nullptr, 3010);
    b.item("Lock View Mode", id::toggleLockBinderDocGroupViewMode);
    b.item("Lock Inspector", id::toggleLockInspector);
    b.item("Clear Navigation History", id::clearNavigationHistory);
    b.separator();
    b.item("Take Snapshot of Document", id::takeSnapshotOfCurrentDocument);
    b.item("Reveal in Other Editor", id::revealInOtherEditor);
    b.item("Reload File", id::reloadFile);
    b.item("Choose External Editor...", id::chooseExternalEditor);
    b.item("Document Target...", id::showTargetSettingsSheet);
    b.item("Open Focused Document as Quick Reference", id::openFocussedDocumentInQuickRef);
    b.item("Bookmark Focused Document", id::toggleBookmarkFocussedDocument);
    b.item("Close Other Editor", id::closeSupportingDocumentView);
    b.end();
    b.begin("Other Editor", "navigateOtherEditorMenu");
    b.item("Back", id::navigateOtherDocumentBack);
    b.item("Forward", id::navigateOtherDocumentForward);
    b.item("Scroll Page Up", id::scrollOtherEditorPageUp);
    b.item("Scroll Page Down", id::scrollOtherEditorPageDown);
    b.item("Previous Page", id::otherEditorGoToPreviousPage);
    b.item("Next Page", id::otherEditorGoToNextPage);
    b.end();
    b.begin("Copyholder", "navigateCopyholderMenu");
    // The side is the tag: 0 top, 1 bottom, 2 left, 3 right. Close Copyholder also has tag 0, but
    // sends another command, so a tag means something only together with its command.
    b.item("Top", id::changeCopyholderPosition, nullptr, 0);
    b.item("Bottom", id::changeCopyholderPosition, nullptr, 1);
    b.item("Left", id::changeCopyholderPosition, nullptr, 2);
    b.item("Right", id::changeCopyholderPosition, nullptr, 3);
    b.item("Close Copyholder", id::closeDockedQuickReferencePane);
    b.end();
    b.begin("Move Focus To", "navigateToViewMenu");
    // Moves on from the present view through a command of its own; its tag -1 stays outside the 0
    // to 4 that name a fixed view in navigateToView.
    b.item("Next View", id::navigateToNextView, nullptr, -1);
    b.item("Binder", id::navigateToView, nullptr, 0);
    b.item("Editor", id::navigateToView, nullptr, 1);
    b.item("Other Editor", id::navigateToView, nullptr, 2);
    b.item("Header Title", id::navigateToView, nullptr, 3);
    b.item("Copyholder", id::navigateToView, nullptr, 4);
    b.end();
    b.begin("Inspect", "navigateInspectorMenu");
    // Synopsis and Keywords have the negative tags -1 and -2, while Notes to Comments & Footnotes
    // count from 0 to 4. Code that uses the tag as an index must deal with the negative ones
    // first.
    b.item("Synopsis", id::changeInspectorViewMode, nullptr, -1);
    b.item("Keywords", id::changeInspectorViewMode, nullptr, -2);
    b.item("Notes", id::changeInspectorViewMode, nullptr, 0);
    b.item("Bookmarks", id::changeInspectorViewMode, nullptr, 1);
    b.item("Metadata", id::changeInspectorViewMode, nullptr, 2);
    b.item("Snapshots", id::changeInspectorViewMode, nullptr, 3);
    b.item("Comments & Footnotes", id::changeInspectorViewMode, nullptr, 4);
    b.end();
    b.begin("Media", "mediaMenu");
    b.item("Play Media File", id::playOrPauseMedia, nullptr, 3002);
    b.item("Step Backward", id::stepMediaBackward);
    b.item("Step Forward", id::stepMediaForward);
    b.item("Backtrack", id::toggleBacktrack);
    b.end();
    b.end();

    top("Project", "projectMenu", 'p');
    b.item("New Text", id::addNewTextItem, "Ctrl+N", 5008);
    b.item("New Folder", id::addNewGroupItem, "Ctrl+Alt+N");
    b.begin("New From Template", "docTemplatesMenu");
    b.end();
    b.begin("Set Default Child Template", "childTemplateDefaultMenu");
    // Has no represented object and the default tag, which leaves its command and its place at the
    // top to tell it from items added after the separator.
    b.item("None", id::changeDefaultChildTemplateForGroup);
    b.separator();
    b.end();
    b.separator();
    b.item("Show Project Targets", id::toggleProjectTargets, "Ctrl+Shift+T", 3019);
    b.item("Project Statistics...", id::orderFrontProjectStatisticsSheet);
    b.item("Writing History...", id::orderFrontWritingHistorySheet);
    b.item("Show Project Keywords", id::toggleProjectKeywords, "Ctrl+Alt+Shift+H", 3000);
    b.item("Show Project Bookmarks", id::showProjectBookmarks);
    b.item("Show Bookmarks as Quick Reference", id::showProjectBookmarksAsQuickReference);
    b.item("Add Project to Favorites", id::toggleProjectAsFavorite);
    b.item("Project Settings...", id::showProjectSettings);
    b.item("Snapshots Manager", id::orderFrontSnapshotsSheet);
    b.separator();
    b.item("New Clipping from Clipboard", id::createClippingFromClipboard);
    b.item("Append Clipboard to Document", id::appendClipboardToDocument);
    b.item("Append Clipboard to Notes", id::appendClipboardToNotes);
    // The separator is recorded by name because it has neither a title nor a command to be found
    // by. The item below it is named too, so code can reach both, for instance to show or hide
    // them together.
    b.separator("closeAllBinderDocumentsSeparatorItem");
    b.item("Close All Documents", id::closeAllBinderDocuments, nullptr, 0, "closeAllBinderDocumentsMenuItem");
    b.end();

    top("Documents", "documentsMenu", 'd');
    b.begin("Snapshots", "snapshotsMenu");
    b.item("Take Snapshot", id::takeSnapshotsOfSelection, "Ctrl+5", 4016);
    b.item("Take Snapshot With Title", id::takeTitledSnapshotsOfSelection, "Ctrl+Shift+5", 4017);
    b.begin("Compare Granularity", "snapshotsCompareGranularityMenu");
    // The granularities are 1, 2 and 4: Words is not 3, so the tag can't be worked out from the
    // item's position.
    b.item("Paragraphs", id::changeSnapshotComparisonGranularity, nullptr, 1);
    b.item("Sentences", id::changeSnapshotComparisonGranularity, nullptr, 2);
    b.item("Words", id::changeSnapshotComparisonGranularity, nullptr, 4);
    b.end();
    b.item("Compare", id::compareSnapshots);
    b.item("Next Change", id::nextSnapshotChange);
    b.item("Previous Change", id::previousSnapshotChange);
    b.end();
    b.begin("Move To", "moveToMenu", "moveToMenuItem");
    b.end();
    // Set through the holding item, as the submenu is empty and has no items that could carry a
    // tag.
    m_itemOutlets.value(QStringLiteral("moveToMenuItem"))->setTag(5014);
    b.begin("Copy To", "copyToMenu");
    b.end();
    b.begin("Copy to Project", "copyToProjectMenu", "copyToProjectMenuItem");
    b.end();
    m_itemOutlets.value(QStringLiteral("copyToProjectMenuItem"))->setTag(6001);
    b.begin("Add to Collection", "addToCollectionMenu");
    // Not the command of the View menu's items of the same title: those send insertNewCollection,
    // this one addToNewCollection, which Collection Tabs lists as "Add to New Collection".
    b.item("New Collection", id::addToNewCollection);
    b.end();
    b.begin("Change Icon", "changeIconMenu");
    b.end();
    b.begin("Convert", "convertDocumentsMenu");
    b.item("to Folder", id::convertBetweenGroupAndText, nullptr, 3007);
    b.item("Web Page to Text", id::convertWebOrPDFDocumentToText, nullptr, 3026);
    b.item("Text to Default Formatting...", id::convertFormatOfSelectedDocuments);
    b.end();
    b.item("Group", id::group, "Ctrl+Alt+G");
    b.item("Ungroup", id::ungroup);
    b.item("Merge", id::mergeSelectedBinderDocuments);
    b.separator();
    b.item("Move to Trash", id::deleteSelectedItems);
    b.item("Empty Trash", id::emptyTrash);
    b.separator();
    // Ctrl and the arrows move by word and paragraph in a text: the moves of items take Meta as well.
    b.item("Move Up", id::moveBinderDocumentsUp, "Ctrl+Meta+Up", 0, "moveDocumentsUpMenuItem");
    b.item("Move Down", id::moveBinderDocumentsDown, "Ctrl+Meta+Down", 0, "moveDocumentsDownMenuItem");
    // PLMIndentsMenuShortcuts can lend this key and that of Move Right to the Indents submenu, but
    // only if each is a single arrow stroke with Ctrl and at most Meta besides. "Ctrl+Meta+Left"
    // passes; with Alt or Shift added, arrowShortcut() would reject it and nothing would be lent.
    b.item("Move Left", id::moveBinderDocumentsLeft, "Ctrl+Meta+Left", 0, "moveLeftMenuItem");
    b.item("Move Right", id::moveBinderDocumentsRight, "Ctrl+Meta+Right", 0, "moveRightMenuItem");
    b.separator();
    b.item("Duplicate without Subdocuments", id::simpleDuplicateSelectedItems);
    b.item("Copy Documents with Unique Text to New Folder", id::copyDocumentsWithUniqueMainTextToNewFolder);
    b.item("Use as Binder Separator", id::toggleSelectedDocumentsAsBinderSeparators);
    b.begin("Select", "documentsSelectMenu");
    b.item("Compilable Subdocuments", id::selectExportableSubdocuments);
    b.item("Subfolders", id::selectSubgroups);
    b.end();
    b.begin("Sort", "documentsSortMenu");
    b.item("Sort Subdocuments Ascending", id::sortChildrenAscending);
    b.item("Sort Subdocuments Descending", id::sortChildrenDescending);
    b.item("Shuffle Subdocuments", id::shuffleChildren);
    b.item("Sort Collection into Binder Order", id::sortCollectionByBinderOrder);
    b.end();
    b.begin("Bookmarks", "documentsBookmarksMenu");
    b.item("Add to Project Bookmarks", id::addSelectionToBookmarks);
    b.item("Remove from Project Bookmarks", id::removeSelectionFromBookmarks);
    b.item("Add Binder Selection to Project Bookmarks", id::addBinderOrSearchSelectionToBookmarks);
    b.item("Remove Binder Selection from Project Bookmarks", id::removeBinderOrSearchSelectionFromBookmarks);
    b.end();
    b.begin("Synopses and Titles", "documentsSynopsesMenu");
    b.item("Append Synopses to Main Text", id::appendSynopsesToMainText);
    b.item("Create Synopses from Text", id::autoGenerateSynopsesOfSelectedDocuments);
    b.item("Clear Synopses...", id::clearDocumentSynopses);
    b.item("Clear Titles...", id::clearDocumentTitles);
    b.end();
    b.begin("Copy Special", "documentsCopySpecialMenu");
    b.item("Copy Document Link", id::copyDocumentLink);
    b.item("Copy Binder Document Link", id::copyDocumentLinkFromBinder);
    b.item("Copy as Table of Contents", id::copyAsPlumenerLinksToC);
    b.item("Copy Titled Documents as Table of Contents", id::copyTitledDocumentsAsPlumenerLinksToC);
    b.item("Copy as Structured List of Links", id::copyAsStructuredPlumenerLinksList);
    b.item("Copy Titled Documents as Structured List of Links", id::copyTitledDocumentsAsStructuredPlumenerLinksList);
    b.item("Copy Text of Documents", id::copyTextOfSelectedDocuments);
    b.end();
    b.item("Change Media or Alias Location...", id::changeMediaOrAliasSourceLocation);
    b.end();

    top("Format", "formatMenu", 'o');
    b.begin("Font", "fontMenu");
    b.item("Show Fonts", standard::orderFrontFontPanel, "Ctrl+T");
    b.separator();
    // Bold and Italic send one command, and the tag is the font manager's mask for the trait.
    // Another trait would need its own mask here and not a running number.
    b.item("Bold", textview::changeFontTrait, "Ctrl+B", platform::BoldFontMask);
    b.item("Italic", textview::changeFontTrait, "Ctrl+I", platform::ItalicFontMask);
    b.item("Underline", standard::underline, "Ctrl+U", 5025);
    // The variant is the item's tag; each item shows whether the selection has it.
    b.begin("Underline Style", "underlineStyleMenu");
    // The tags form three groups, divided by the separators: 0 to 2 for the line itself, 10 to 12
    // for its pattern and 20 for underlining by word. The gaps keep the groups apart, so Dashed,
    // for example, is 12 and not 5.
    b.item("None", textview::changeUnderlineStyle, nullptr, 0);
    b.item("Single", textview::changeUnderlineStyle, nullptr, 1);
    b.item("Double", textview::changeUnderlineStyle, nullptr, 2);
    b.separator();
    b.item("Solid", textview::changeUnderlineStyle, nullptr, 10);
    b.item("Dotted", textview::changeUnderlineStyle, nullptr, 11);
    b.item("Dashed", textview::changeUnderlineStyle, nullptr, 12);
    b.separator();
    b.item("By Word", textview::changeUnderlineStyle, nullptr, 20);
    b.end();
    b.item("Strikethrough", textview::strikethrough);
    b.item("Delete Struck-Through Text", textview::deleteStruckthroughText);
    b.separator();
    b.item("Copy Font", standard::copyFont);
    b.item("Paste Font", standard::pasteFont);
    b.separator();
    b.item("Show Colors", textview::orderFrontFontForegroundColorPanel);
    b.item("Show Highlight Colors", textview::orderFrontFontBackgroundColorPanel);
    b.begin("Highlight", "highlightMenu");
    b.item("Highlight Text", jxcommand::toggleHighlightTextSelection);
    b.end();
    b.end();
    b.begin("Paragraph", "paragraphMenu");
    b.begin("Keep With Next", nullptr, "keepWithNextMenuItem");
    // The tag is the value to set: 1 keeps the paragraph with the next, 0 ends that. The item
    // between the two is a separate toggle with its own command, so its default tag 0 does not
    // clash with "Do Not Keep With Next".
    b.item("Keep With Next", textview::changeKeepWithNext, nullptr, 1);
    b.item("Keep With Next Can Split", textview::toggleKWNCanSplit);
    b.item("Do Not Keep With Next", textview::changeKeepWithNext, nullptr, 0);
    b.end();
    m_itemOutlets.value(QStringLiteral("keepWithNextMenuItem"))->setTag(5024);
    // Ctrl+Alt with the arrows moves paragraphs, Ctrl+Meta moves binder documents; the two sets
    // must differ, because both menus are registered in the same window.
    b.item("Move Paragraphs Up", textview::moveParagraphsUp, "Ctrl+Alt+Up", 0, "moveParagraphsUpMenuItem");
    b.item("Move Paragraphs Down", textview::moveParagraphsDown, "Ctrl+Alt+Down", 0, "moveParagraphsDownMenuItem");
    b.item("Indents and Tabs...", textview::orderFrontIndentsAndTabsPanel);
    b.item("Remove Tab Stops", textview::removeAllTabStops);
    // The tag gives the direction, 0 for ascending and 1 for descending; the two items for table
    // rows use the same numbers with their own command.
    b.item("Sort Paragraphs Ascending", textview::sortParagraphs, nullptr, 0);
    b.item("Sort Paragraphs Descending", textview::sortParagraphs, nullptr, 1);
    b.item("Sort Table Rows Ascending", textview::sortTextTableRows, nullptr, 0);
    b.item("Sort Table Rows Descending", textview::sortTextTableRows, nullptr, 1);
    b.item("Renumber Paragraphs", textview::renumberParagraphs);
    b.item("Copy Ruler", standard::copyRuler);
    b.item("Paste Ruler", standard::pasteRuler);
    b.end();
    b.begin("Convert", "convertTextMenu");
    b.item("To Uppercase", textview::uppercaseSelectedText);
    b.item("To Lowercase", textview::lowercaseSelectedText);
    b.item("To Title Case", textview::titleCaseSelectedText);
    b.item("To Small Caps", textview::smallCapsSelectedText);
    b.item("Remove Small Caps", textview::removeSmallCapsFromSelectedText);
    b.separator();
    b.item("Quotes to Smart Quotes", jxcommand::educateQuotesInSelectedRanges);
    b.item("Smart Quotes to Straight Quotes", jxcommand::straightenQuotesInSelectedRanges);
    b.separator();
    b.item("Convert to Markdown", textview::convertToMarkdown);
    b.item("Convert from Markdown", textview::convertFromMarkdown);
    b.separator();
    b.item("Clean Spaces", textview::convertMultipleSpacesToSingleSpace);
    b.item("Clean Line Breaks", textview::convertMultipleParagraphBreaksToSingleParagraphBreaks);
    b.item("Strip Leading Tabs", textview::stripLeadingTabs);
    b.separator();
    b.item("Inline Annotations to Comments", id::convertInlineAnnotationsToMarginCommentsInSelection);
    b.item("Comments to Inline Annotations", id::convertMarginCommentsToInlineAnnotationsInSelection);
    b.item("Inline Footnotes to Linked Footnotes", id::convertInlineFootnotesToMarginFootnotesInSelection);
    b.item("Linked Footnotes to Inline Footnotes", id::convertMarginFootnotesToInlineFootnotesInSelection);
    b.separator();
    b.item("Preserve Formatting", id::preserveFormattingOfSelectedText);
    b.item("Make Formatting Default", id::makeFormattingDefault);
    b.end();
    // Inline notes: the selected text itself becomes the note.
    b.item("Inline Annotation", jxcommand::inlineAnnotationFromSelectedText, "Ctrl+Shift+A");
    b.item("Inline Footnote", jxcommand::inlineFootnoteFromSelectedText, "Ctrl+Shift+O");
    b.separator();
    b.begin("Indents", "indentsMenu");
    // This item and the next must stay at positions 0 and 1 and without shortcuts:
    // PLMIndentsMenuShortcuts::menuWillOpen() checks just that before it lends them the arrow
    // keys. An item put in front of them, or a key given to either here, would stop the loan
    // without any message.
    b.item("Increase Indents", textview::increaseIndents);
    b.item("Decrease Indents", textview::decreaseIndents);
    b.separator();
    b.item("Increase First Line Indent", textview::increaseFirstLineIndent);
    b.item("Decrease First Line Indent", textview::decreaseFirstLineIndent);
    b.item("Increase Hanging Indent", textview::increaseHangingIndent);
    b.item("Decrease Hanging Indent", textview::decreaseHangingIndent);
    b.item("Increase Tail Indent", textview::increaseTailIndent);
    b.item("Decrease Tail Indent", textview::decreaseTailIndent);
    b.end();
    b.begin("Lists", "listsMenu");
    // Sends the same command as the list styles below but has no represented object, and that
    // absence is what marks it as no list.
    b.item("None", textview::changeListStyleFromMenu);
    b.item("Cycle List Style", textview::cycleListStyle);
    b.item("Other...", textview::orderFrontListPanel);
    b.separator();
    // One item per standard list style, titled with the marker its first item shows.
    for (const QVariant& format : JXBaseTextView::standardListMenuRepresentedObjects()) {
        // A format that gives no text list still gets an item: its title is then the first element
        // of the format, as text. The title is only for show; the format itself travels as the
        // represented object, so the command does not have to read the marker.
        const std::shared_ptr<platform::TextList> list = JXListFormat::textList(format);
        b.titledItem(list ? list->markerForItemNumber(1) : format.toList().value(0).toString(),
             textview::changeListStyleFromMenu)
            ->setRepresentedObject(format);
    }
    b.end();
    b.begin("Style", "styleMenu");
    b.begin("Delete Style", "deleteStyleMenu");
    b.end();
    b.begin("Redefine Style", "redefineStyleMenu");
    b.end();
    b.end();
    b.begin("Text Mode", "textModeMenu");
    // The tag is 1 and the key Ctrl+8; it stands apart from the settings below, which send
    // commands of their own.
    b.item("Script Mode - Screenplay", id::changeTextMode, "Ctrl+8", 1);
    b.separator();
    b.item("Script Settings...", id::orderFrontScriptSettingsPanel);
    b.item("Convert Script Format...", id::orderFrontConvertScriptFormatSheet);
    b.item("Recapitalize Script", id::recapitalizeScript);
    // The script formats on offer follow.
    b.separator();
    b.end();
    b.begin("Script Elements", "scriptElementsMenu");
    b.end();
    // Ctrl+Shift+Y goes to one of the two, by whether a script is edited.
    b.item("Show Styles Panel", id::toggleStylesPanel, nullptr, 0, "showStylesElementsMenuItem");
    b.item("Show Script Elements", id::showScriptElementsPopupMenu, nullptr, 0, "showScriptElementsMenuItem");
    b.begin("Revision Mode", "revisionModeMenu");
    // No revision is -1, outside the levels 1 to 5 which the loop adds.
    b.item("None", id::setRevisionMode, nullptr, -1);
    // Level 3 gives the title "Revision 3" and the tag 3. The whole title with its number goes
    // through localized(), so a translation needs an entry for each of the five. As with the
    // numbers of cards, the temporary text lives just as long as the call.
    for (qint64 level = 1; level <= 5; ++level)
        b.item(
            QByteArray("Revision ").append(QByteArray::number(level)).constData(), id::setRevisionMode, nullptr, level);
    b.separator();
    b.item("Mark Revised", id::markRevised);
    b.item("Remove Revision Marks", id::unmarkAllRevisionsInSelection);
    b.end();
    // Closes Format, after Revision Mode was closed by the end() above.
    b.end();

    top("Window", "windowMenu", 'w');
    b.item("Minimize", standard::performMiniaturize, "Ctrl+M");
    b.item("Zoom", id::performZoom);
    b.item("Zoom to Fit Screen", id::zoomToFitScreen);
    b.separator();
    b.item("Float Window", id::floatWindow, nullptr, 3011);
    b.item("Float Quick Reference Panels", id::toggleFloatQuickReferencePanels, nullptr, 5001);
    b.item("Show Scratchpad", id::toggleScratchPad, "Ctrl+Shift+Return", 3013);
    b.begin("Layouts", "windowLayoutsMenu");
    b.item("Layouts...", id::orderFrontLayoutsPanel);
    b.end();
    b.separator();
    b.item("Bring All to Front", standard::arrangeInFront, nullptr, 5000);
    b.end();

    top("Help", "helpMenu", 'h');
    b.item("Plumener Help", id::showHelp, "F1");
    b.item("Plumener User Manual", id::showHelpManual);
    b.item("List of Placeholder Tags", id::showListOfPlaceholderTags);
    b.separator();
    b.item("Interactive Tutorial", id::openTutorial);
    b.item("Reset Tutorial", id::resetTutorial);
    b.item("Video Tutorials", id::goToVideoTutorials);
    b.separator();
    b.item("Learning and Support", id::goToSupportPage);
    b.item("User Forums", id::goToUserForums);
    b.item("Release Notes", id::goToReleaseNotesWebPage);
    b.item("Plumener Home Page", id::goToPlumenerWebPage);
    b.item("Maker's Home Page", id::goToHomePage);
    b.item("Newsletter...", id::showNewsletterPanel);
    b.separator();
    b.item("Open Bibliography/Citation Manager", id::openBibliographyManager);
    b.item("Authorized Folders...", id::orderFrontAuthorizedPathsPanel);
    b.item("Show Support Folder", id::revealApplicationSupportFolder);
    // Closes the last top menu. The builder goes out of scope with an empty stack, and the menus
    // and the names in the two tables stay behind.
    b.end();
}
