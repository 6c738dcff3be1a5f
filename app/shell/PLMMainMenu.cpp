#include "app/shell/PLMMainMenu.h"

#include "app/shell/PLMApplication.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/ControlText.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextList.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// One entry of the menu table: an item with a command, a separator ("-") or a submenu (outlet of the
// menu in submenu, its items following until the matching end marker).
struct PLMMenuEntry {
    const char* title = nullptr;
    const char* action = nullptr;
    const char* key = nullptr;
    qint64 tag = 0;
    const char* outlet = nullptr;
};

class PLMMenuBuilder {
public:
    PLMMenuBuilder(QHash<QString, platform::Menu*>& menus, QHash<QString, platform::MenuItem*>& items)
        : m_menus(menus)
        , m_items(items)
    {
    }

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
        m_stack.append(submenu);
        return submenu;
    }

    void end() { m_stack.removeLast(); }

    platform::MenuItem* item(const char* title, const char* action = nullptr, const char* key = nullptr, qint64 tag = 0,
        const char* outlet = nullptr)
    {
        platform::MenuItem* item
            = m_stack.last()->addItem(platform::localized(title), action ? QString::fromLatin1(action) : QString(),
                key ? QKeySequence(QString::fromLatin1(key)) : QKeySequence());
        item->setTag(tag);
        if (outlet)
            m_items.insert(QString::fromLatin1(outlet), item);
        return item;
    }

    // An item whose title is not a text to localise.
    platform::MenuItem* titledItem(const QString& title, const char* action)
    {
        return m_stack.last()->addItem(title, QString::fromLatin1(action), QKeySequence());
    }

    platform::MenuItem* separator(const char* outlet = nullptr)
    {
        platform::MenuItem* item = m_stack.last()->addSeparatorItem();
        if (outlet)
            m_items.insert(QString::fromLatin1(outlet), item);
        return item;
    }

private:
    QHash<QString, platform::Menu*>& m_menus;
    QHash<QString, platform::MenuItem*>& m_items;
    QList<platform::Menu*> m_stack;
};

void collectItems(const platform::Menu& menu, QList<platform::MenuItem*>& items)
{
    for (platform::MenuItem* item : menu.items()) {
        items.append(item);
        if (platform::Menu* submenu = item->submenu())
            collectItems(*submenu, items);
    }
}

} // namespace

PLMMainMenu::PLMMainMenu()
{
    build();
}

PLMMainMenu::~PLMMainMenu()
{
    // Observers and delayed refills that fill menus of this menu (the Style menu's) go with it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::cancelPreviousPerformRequests(this);
}

platform::Menu* PLMMainMenu::menu(const QString& outlet) const
{
    return m_menuOutlets.value(outlet);
}

platform::MenuItem* PLMMainMenu::item(const QString& outlet) const
{
    return m_itemOutlets.value(outlet);
}

QList<platform::MenuItem*> PLMMainMenu::allItems() const
{
    QList<platform::MenuItem*> items;
    for (const platform::Menu* menu : m_menus)
        collectItems(*menu, items);
    return items;
}

platform::MenuItem* PLMMainMenu::itemWithAction(const QString& action) const
{
    for (const platform::Menu* menu : m_menus) {
        if (platform::MenuItem* item = menu->itemWithAction(action, true))
            return item;
    }
    return nullptr;
}

void PLMMainMenu::installInWindow(QMainWindow& window) const
{
    QMenuBar* bar = window.menuBar();
    for (platform::Menu* menu : m_menus)
        bar->addMenu(menu);
    // F10 opens the first menu, as the desktop's menu bars do (Alt and a title's letter open that menu).
    if (!bar->findChild<QAction*>(QStringLiteral("openFirstMenu"), Qt::FindDirectChildrenOnly)) {
        auto* openFirst = new QAction(bar);
        openFirst->setObjectName(QStringLiteral("openFirstMenu"));
        openFirst->setShortcut(QKeySequence(Qt::Key_F10));
        openFirst->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(openFirst, &QAction::triggered, bar, [bar] {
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

void PLMMainMenu::installKeyEquivalentsInWindow(QWidget& window) const
{
    const QList<QAction*> present = window.actions();
    for (platform::Menu* menu : m_menus) {
        if (!present.contains(menu->menuAction()))
            window.addAction(menu->menuAction());
    }
}

void PLMMainMenu::build()
{
    PLMMenuBuilder b(m_menuOutlets, m_itemOutlets);
    // Each title has its letter for Alt, as the desktop's menu bars do: no two share one.
    const auto top = [this, &b](const char* title, const char* outlet, char mnemonic) {
        platform::Menu* menu = b.begin(title, outlet);
        // The text Qt shows gets the letter's mark; the menu's own title stays as it is.
        const QString shown = menu->title();
        if (const qsizetype at = shown.indexOf(QLatin1Char(mnemonic), 0, Qt::CaseInsensitive); at >= 0)
            static_cast<QMenu*>(menu)->setTitle(
                platform::controlText(shown.left(at)) + QLatin1Char('&') + platform::controlText(shown.mid(at)));
        m_owned.emplace_back(menu);
        m_menus.append(menu);
    };

    top("Plumener", "plumenerMenu", 'l');
    b.item("About Plumener", "orderFrontStandardAboutPanel");
    b.separator();
    b.item("Settings...", "showPreferences", "Ctrl+,", 0, "preferencesMenuItem");
    b.begin("Themes", "themeMenu", "themeMenuItem");
    b.separator();
    b.item("Save Theme...", "saveTheme");
    b.item("Import Themes...", "importThemes");
    b.end();
    b.begin("Appearance", "appearanceMenu");
    b.item("Use System Appearance", "changeAppAppearance", nullptr, 0);
    b.item("Dark", "changeAppAppearance", nullptr, 1);
    b.item("Light", "changeAppAppearance", nullptr, 2);
    b.separator();
    b.item("Light Editors in Dark Mode", "changeEditorAppearance");
    b.end();
    b.separator();
    b.item("Quit Plumener", "terminatePlumener", "Ctrl+Q");
    b.item("Quit and Close Windows", "terminatePlumener", nullptr, PLMApplication::QuitAndCloseWindowsTag);
    b.end();

    top("File", "fileMenu", 'f');
    b.item("New Project...", "newProjectFromTemplate", "Ctrl+Shift+N");
    b.item("Open...", "openDocument", "Ctrl+O");
    b.begin("Open Recent", "openRecentMenu");
    b.end();
    b.begin("Favorite Projects", "projectFavoritesMenu");
    b.end();
    b.separator();
    b.item("Close", "performClose", "Ctrl+W");
    b.item("Close Project", "closePlumenerProject", "Ctrl+Alt+W");
    b.item("Save", "saveDocument", "Ctrl+S");
    b.item("Save As...", "saveDocumentAs", "Ctrl+Shift+S");
    b.item("Save As Template...", "orderFrontSaveAsTemplateSheet");
    b.item("Back Up To...", "backupProjectTo");
    b.item("Back Up All Projects Now", "backUpAllProjectsNow");
    b.item("Show Project in File Manager", "showProjectInFinder");
    b.separator();
    b.begin("Import", "importMenu");
    b.item("Files...", "importFiles", "Ctrl+Shift+I");
    b.item("Research Files as Links...", "importResearchFilesAsAliases");
    b.item("Import and Split...", "importAndSplitFile");
    b.item("Plain Text Screenplay...", "importPlainTextScreenplay");
    b.item("Web Page...", "orderFrontImportWebPageSheet");
    b.separator();
    b.item("Project...", "importPlumenerProject");
    b.end();
    b.begin("Export", "exportMenu");
    b.item("Files...", "exportFiles");
    b.item("OPML...", "exportAsOPML");
    b.item("Outliner Contents as Separated Values...", "exportOutlinerAsSeparatedValuesFile");
    b.item("Comments and Annotations...", "exportAnnotations");
    b.separator();
    b.item("Plumener 2 Project...", "exportAsPlumener2Project");
    b.end();
    b.begin("Sync", "syncMenu");
    b.item("with Mobile Devices", "syncWithMobileDevices");
    b.item("with External Folder...", "syncWithExternalFolder");
    b.end();
    b.separator();
    b.item("Compile...", "compile", "Ctrl+Alt+E");
    b.separator();
    b.item("Page Setup...", "runPageLayout", "Ctrl+Shift+P");
    b.item("Print...", "printDocument", "Ctrl+P");
    b.end();

    top("Edit", "editMenu", 'e');
    b.item("Undo", "undo", "Ctrl+Z");
    b.item("Redo", "redo", "Ctrl+Shift+Z");
    b.separator();
    b.item("Cut", "cut", "Ctrl+X");
    b.item("Copy", "copy", "Ctrl+C");
    b.item("Paste", "paste", "Ctrl+V");
    b.item("Paste and Match Style", "pasteAsPlainText", "Ctrl+Alt+Shift+V");
    b.item("Paste as Screenplay", "pasteAsScreenplay", nullptr, 0, "pasteAsScreenplayMenuItem");
    b.item("Copy Without Comments and Footnotes", "copyWithoutAnnotationsOrFootnotes");
    b.item("Delete", "delete");
    b.item("Select All", "selectAll", "Ctrl+A");
    b.begin("Select", "selectMenu");
    b.item("Select Current Text", "selectCurrent", nullptr, 4020);
    b.item("Select Sentence", "selectSentence");
    b.item("Select Sentence with Spaces", "selectSentenceWithSpaces");
    b.end();
    b.item("Add Selection to Auto-Complete List", "addSelectedTextToAutoCompleteList");
    b.separator();
    b.begin("Insert", "insertMenu");
    b.item("Current Date and Time", "insertCurrentDate");
    b.begin("Auto-Number", "insertAutoNumberMenu");
    b.item("Number", "insertAutoNumber", nullptr, 0);
    b.item("Sub-Number", "insertAutoNumber", nullptr, 1);
    b.item("Roman Numeral", "insertAutoNumber", nullptr, 2);
    b.item("Roman Numeral (Uppercase)", "insertAutoNumber", nullptr, 3);
    b.item("Letter", "insertAutoNumber", nullptr, 4);
    b.item("Letter (Uppercase)", "insertAutoNumber", nullptr, 5);
    b.item("Number as Word", "insertAutoNumber", nullptr, 6);
    b.item("Number as Word (Title Case)", "insertAutoNumber", nullptr, 7);
    b.item("Number as Word (Uppercase)", "insertAutoNumber", nullptr, 8);
    b.item("Hierarchical Number", "insertAutoNumber", nullptr, 9);
    b.end();
    b.item("Draft Word Count", "insertDraftWordCount", nullptr, 3022);
    b.item("Draft Character Count", "insertDraftCharacterCount", nullptr, 3023);
    b.item("End-Notes Marker", "insertEndnoteMarker");
    b.item("Media File Time Stamp", "insertMediaFileTimeStamp");
    b.begin("Image Linked to Document", "insertImageFromBinderDocMenu");
    b.end();
    b.separator();
    // Linked notes, anchored at the selection, shown in the inspector and the margin.
    b.item("Comment", "addCommentAtSelection", "Ctrl+Alt+C");
    b.item("Footnote", "addFootnoteAtSelection", "Ctrl+Alt+Shift+F");
    b.end();
    b.item("Add Link...", "orderFrontLinkPanel", "Ctrl+K", 0, "webLinkMenuItem");
    // The project submenus below are rebuilt as they open; their leading items stay.
    b.begin("Link to Document", "plumenerLinkMenu");
    b.item("New Link...", "createPlumenerLink");
    b.separator();
    b.end();
    b.begin("Append Selection to Document", "appendSelectionToDocumentMenu", "appendSelectionMenuItem");
    b.item("Append To:");
    b.separator();
    b.end();
    m_itemOutlets.value(QStringLiteral("appendSelectionMenuItem"))->setTag(5015);
    b.begin("Find", "findMenu");
    // One find action whose tag names the command; the Find panel runs it.
    b.item("Find...", "performCustomFindPanelAction", "Ctrl+F", 1);
    b.item("Find Next", "performCustomFindPanelAction", "Ctrl+G", 2);
    b.item("Find Previous", "performCustomFindPanelAction", "Ctrl+Shift+G", 3);
    b.item("Replace", "performCustomFindPanelAction", nullptr, 5);
    b.item("Replace & Find", "performCustomFindPanelAction", nullptr, 6);
    b.item("Replace All", "performCustomFindPanelAction", nullptr, 4);
    b.item("Use Selection for Find", "performCustomFindPanelAction", "Ctrl+E", 7);
    // Scrolls the selection into view, to the typewriter line while typewriter scrolling is on.
    b.item("Jump to Selection", "centerSelectionInVisibleArea", "Ctrl+J");
    b.separator();
    b.item("Search in Project", "showProjectSearch", "Ctrl+Shift+F", 5013);
    b.item("Project Replace...", "orderFrontProjectReplaceSheet");
    b.item("Find by Formatting...", "orderFrontFindByFormattingPanel");
    b.item("Synopsis Finder...", "orderFrontSynopsisFinder");
    b.end();
    b.begin("Spelling and Grammar", "spellingMenu", "spellingMenuItem");
    // The panel of the focused text: its misspelled words one by one, and the checking language.
    b.item("Show Spelling and Grammar", "showGuessPanel", "Ctrl+:");
    b.item("Check Document Now", "checkSpelling", "Ctrl+;");
    b.separator();
    b.item("Check Spelling While Typing", "toggleContinuousSpellCheckingForDocument", nullptr, 3016);
    b.item("Check Grammar With Spelling", "toggleGrammarCheckingForDocument", nullptr, 3017);
    b.end();
    m_itemOutlets.value(QStringLiteral("spellingMenuItem"))->setTag(3027);
    b.begin("Writing Tools", "writingToolsMenu");
    b.item("Search with Google", "lookUpSelectedRangeInGoogle", nullptr, 5021);
    b.item("Name Generator...", "showNameGenerator");
    b.item("Quotations...", "showQuotations");
    b.end();
    b.end();

    top("View", "viewMenu", 'v');
    b.item("Plumenings", "changeViewOrGroupModeFromMenu", "Ctrl+1", 101);
    b.item("Corkboard", "changeViewOrGroupModeFromMenu", "Ctrl+2", 102);
    b.item("Outline", "changeViewOrGroupModeFromMenu", "Ctrl+3", 103);
    b.separator();
    b.begin("Layout", "layoutMenu");
    b.item("No Split", "changeDocumentSplit", nullptr, 2002);
    b.item("Split Horizontally", "changeDocumentSplit", nullptr, 2003);
    b.item("Split Vertically", "changeDocumentSplit", nullptr, 2004);
    b.item("Switch Editors", "switchDocumentsInSplit");
    b.separator();
    b.item("Show Header View", "toggleHeaderView", nullptr, 2005);
    b.item("Show Footer View", "toggleFooterView", nullptr, 2006);
    b.end();
    b.begin("Text Editing", "textEditorMenu");
    b.item("Show Page View", "toggleWrapToPage", nullptr, 4001);
    b.item("Facing Pages", "toggleTwoUp", nullptr, 4002);
    b.item("Show Invisibles", "toggleShowsInvisibles");
    b.item("Hide Markup", "toggleHidesMarkup");
    b.separator();
    b.item("Typewriter Scrolling", "toggleTypewriterScrolling");
    b.end();
    b.begin("PDF Display", "PDFDisplayMenu");
    b.item("Single Page", "togglePDFPagesMode", nullptr, 3003);
    b.item("Facing Pages", "togglePDFPagesMode", nullptr, 3004);
    b.item("Without Page Breaks", "togglePDFContinuousMode", nullptr, 3005);
    b.item("With Page Breaks", "togglePDFContinuousMode", nullptr, 3006);
    b.end();
    b.begin("Corkboard Options", "corkboardMenu");
    b.item("Arrange by Label", "toggleArrangeCorkboardByLabel", nullptr, 4021);
    // Sections as one grid, rows or columns; with label threads, rows or columns.
    b.begin("Arrange by Label Layout", nullptr, "corkboardLayoutMenuItem");
    b.item("One Grid", "changeCorkboardLayout", nullptr, 0);
    b.item("Rows", "changeCorkboardLayout", nullptr, 1);
    b.item("Columns", "changeCorkboardLayout", nullptr, 2);
    b.end();
    m_itemOutlets.value(QStringLiteral("corkboardLayoutMenuItem"))->setTag(5023);
    b.item("Show Label Colors Along Edges", "toggleShowLabelsInCorkboards", nullptr, 3001);
    b.item("Show Status Stamps", "toggleShowStatusStampsInCorkboards", nullptr, 3008);
    b.item("Show Keyword Colors", "toggleShowKeywordColorsInCorkboards", nullptr, 4009);
    b.item("Show Card Numbers", "toggleShowCardNumbersInCorkboards", nullptr, 4012);
    b.item("Card Numbers Restart at Sections", "toggleCorkboardCardNumbersRestartAtSections", nullptr, 4013);
    b.begin("Cards Across", "cardsAcrossMenu");
    b.item("Auto", "changeNumberOfIndexCardsAcross", nullptr, -1);
    for (qint64 across = 1; across <= 11; ++across)
        b.item(QByteArray::number(across).constData(), "changeNumberOfIndexCardsAcross", nullptr, across);
    b.separator();
    b.item("Other...", "showCustomCardsAcrossSheet");
    b.end();
    b.end();
    b.begin("Use Label Color In", "labelColorMenu", "useLabelColorInMenuItem");
    b.item("Binder", "toggleShowLabelsInBinder", nullptr, 4005);
    b.item("Icons", "toggleShowLabelsInIcons", nullptr, 3014);
    b.item("Index Cards", "toggleTintIndexCardsWithLabelColor", nullptr, 3021);
    b.item("Outliner Rows", "toggleTintOutlinerRowsWithLabelColor", nullptr, 3025);
    b.item("Plumenings", "toggleShowLabelColorsInPlumenings", nullptr, 5012);
    b.item("Full Width Binder Labels", "toggleFullWidthBinderLabels", nullptr, 5020);
    b.end();
    m_itemOutlets.value(QStringLiteral("useLabelColorInMenuItem"))->setTag(4006);
    b.separator();
    b.item("Enter Composition Mode", "toggleFullScreenCompositionMode", "Ctrl+Alt+F", 2010);
    b.item("Enter Full Screen", "toggleFullScreen", "F11");
    b.item("Show Binder", "toggleBinder", "Ctrl+Alt+B", 2007);
    b.item("Show Inspector", "toggleInspector", "Ctrl+Alt+I", 2008);
    b.item("Show Format Bar", "toggleFormatBar", "Ctrl+Alt+R");
    b.begin("Collections", "collectionsMenu");
    b.item("New Collection", "insertNewCollection");
    b.item("Delete Collection", "deleteCurrentCollection");
    b.item("Remove from Collection", "removeSelectedDocumentsFromCollection");
    b.separator();
    b.item("Sort Ascending", "sortCurrentCollectionAscending");
    b.item("Sort Descending", "sortCurrentCollectionDescending");
    b.item("Sort into Binder Order", "sortCurrentCollectionIntoBinderOrder");
    b.item("Shuffle", "shuffleCurrentCollection");
    b.item("Convert to Regular Collection", "convertSearchCollectionToStandardCollection");
    b.separator();
    b.item("Next Collection", "nextCollection");
    b.item("Previous Collection", "previousCollection");
    b.end();
    b.begin("Collection Tabs", "collectionsTabsMenu");
    b.item("Show Collections", "toggleCollections");
    b.item("New Collection", "insertNewCollection");
    b.item("Add to New Collection", "addToNewCollection");
    b.item("Close Collection", "closeCurrentCollection");
    b.end();
    b.begin("Outliner Columns", "outlinerColumnsMenu");
    b.end();
    // Ctrl+Alt+T is the Documents menu's Move Again once there is a move to repeat.
    b.item("Show Toolbar", "toggleToolbarShown", "Ctrl+Alt+Shift+T", 2009);
    b.item("Customize Toolbar...", "runToolbarCustomizationPalette");
    b.item("Quick Search", "searchUsingToolbarNavigationView", "Ctrl+Alt+Shift+G");
    b.begin("Zoom", "zoomMenu");
    b.item("Zoom In", "zoomIn");
    b.item("Zoom Out", "zoomOut");
    b.end();
    b.end();

    top("Navigate", "navigateMenu", 'n');
    b.begin("Go To", "goToMenu");
    b.item("Previous Document", "goToPreviousBinderDocument");
    b.item("Next Document", "goToNextBinderDocument");
    b.item("Enclosing Group", "goToBinderDocumentInCurrentPath");
    b.separator();
    b.item("Selected Documents", "goToSelectedDocuments");
    b.item("Reveal in Binder", "revealSearchOrCollectionSelectionInBinder");
    b.begin("Collection", "goToCollectionMenu");
    b.end();
    b.separator();
    b.end();
    b.begin("Quick Reference", "quickReferenceMenu");
    b.end();
    b.begin("Binder Selection Affects", "binderSelectionMenu");
    b.item("Current Editor", "changeBinderSelectionMode", nullptr, 0);
    b.item("Left Editor Only", "changeBinderSelectionMode", nullptr, 1);
    b.item("Right Editor Only", "changeBinderSelectionMode", nullptr, 2);
    b.item("Other Editor", "changeBinderSelectionMode", nullptr, 3);
    b.item("Both Editors", "changeBinderSelectionMode", nullptr, 4);
    b.item("Editors Stay Put", "changeBinderSelectionMode", nullptr, 5);
    b.end();
    b.item("Outliner Selection Affects", "toggleSelectionAffectsOtherEditor", nullptr, 5022);
    b.begin("Open", "openInMenu");
    b.item("in Editor", "openInEditor", nullptr, 4018);
    b.item("in Other Editor", "openInOtherEditor", nullptr, 4019);
    b.item("as Quick Reference", "openAsQuickReference");
    b.item("in Copyholder", "openInCopyholder");
    b.item("in External Editor", "openInExternalEditor");
    b.item("Preview File", "openInQuickLook");
    b.item("Original Web Address in Browser", "openURLInBrowser");
    b.item("with Compilable Subdocuments", "loadExportableDescendantsOfGroup", nullptr, 5004);
    b.end();
    b.begin("Editor", "navigateEditorMenu");
    b.item("Lock in Place", "toggleLockedInPlace", nullptr, 3010);
    b.end();
    b.begin("Other Editor", "navigateOtherEditorMenu");
    b.item("Back", "navigateOtherDocumentBack");
    b.item("Forward", "navigateOtherDocumentForward");
    b.item("Scroll Page Up", "scrollOtherEditorPageUp");
    b.item("Scroll Page Down", "scrollOtherEditorPageDown");
    b.item("Previous Page", "otherEditorGoToPreviousPage");
    b.item("Next Page", "otherEditorGoToNextPage");
    b.end();
    b.begin("Copyholder", "navigateCopyholderMenu");
    b.item("Top", "changeCopyholderPosition", nullptr, 0);
    b.item("Bottom", "changeCopyholderPosition", nullptr, 1);
    b.item("Left", "changeCopyholderPosition", nullptr, 2);
    b.item("Right", "changeCopyholderPosition", nullptr, 3);
    b.item("Close Copyholder", "closeDockedQuickReferencePane");
    b.end();
    b.begin("Move Focus To", "navigateToViewMenu");
    b.item("Next View", "navigateToNextView", nullptr, -1);
    b.item("Binder", "navigateToView", nullptr, 0);
    b.item("Editor", "navigateToView", nullptr, 1);
    b.item("Other Editor", "navigateToView", nullptr, 2);
    b.item("Header Title", "navigateToView", nullptr, 3);
    b.item("Copyholder", "navigateToView", nullptr, 4);
    b.end();
    b.begin("Inspect", "navigateInspectorMenu");
    b.item("Synopsis", "changeInspectorViewMode", nullptr, -1);
    b.item("Keywords", "changeInspectorViewMode", nullptr, -2);
    b.item("Notes", "changeInspectorViewMode", nullptr, 0);
    b.item("Bookmarks", "changeInspectorViewMode", nullptr, 1);
    b.item("Metadata", "changeInspectorViewMode", nullptr, 2);
    b.item("Snapshots", "changeInspectorViewMode", nullptr, 3);
    b.item("Comments & Footnotes", "changeInspectorViewMode", nullptr, 4);
    b.end();
    b.begin("Media", "mediaMenu");
    b.item("Play Media File", "playOrPauseMedia", nullptr, 3002);
    b.end();
    b.end();

    top("Project", "projectMenu", 'p');
    b.item("New Text", "addNewTextItem", "Ctrl+N", 5008);
    b.item("New Folder", "addNewGroupItem", "Ctrl+Alt+N");
    b.begin("New From Template", "docTemplatesMenu");
    b.end();
    b.begin("Set Default Child Template", "childTemplateDefaultMenu");
    b.item("None", "changeDefaultChildTemplateForGroup");
    b.separator();
    b.end();
    b.separator();
    b.item("Show Project Targets", "toggleProjectTargets", "Ctrl+Shift+T", 3019);
    b.item("Project Statistics...", "orderFrontProjectStatisticsSheet");
    b.item("Writing History...", "orderFrontWritingHistorySheet");
    b.item("Show Project Keywords", "toggleProjectKeywords", "Ctrl+Alt+Shift+H", 3000);
    b.item("Show Project Bookmarks", "showProjectBookmarks");
    b.item("Show Bookmarks as Quick Reference", "showProjectBookmarksAsQuickReference");
    b.item("Add Project to Favorites", "toggleProjectAsFavorite");
    b.item("Project Settings...", "showProjectSettings");
    b.item("Snapshots Manager", "orderFrontSnapshotsSheet");
    b.separator();
    b.item("New Clipping from Clipboard", "createClippingFromClipboard");
    b.item("Append Clipboard to Document", "appendClipboardToDocument");
    b.item("Append Clipboard to Notes", "appendClipboardToNotes");
    b.separator("closeAllBinderDocumentsSeparatorItem");
    b.item("Close All Documents", "closeAllBinderDocuments", nullptr, 0, "closeAllBinderDocumentsMenuItem");
    b.end();

    top("Documents", "documentsMenu", 'd');
    b.begin("Snapshots", "snapshotsMenu");
    b.item("Take Snapshot", "takeSnapshotsOfSelection", "Ctrl+5", 4016);
    b.item("Take Snapshot With Title", "takeTitledSnapshotsOfSelection", "Ctrl+Shift+5", 4017);
    b.begin("Compare Granularity", "snapshotsCompareGranularityMenu");
    b.item("Paragraphs", "changeSnapshotComparisonGranularity", nullptr, 1);
    b.item("Sentences", "changeSnapshotComparisonGranularity", nullptr, 2);
    b.item("Words", "changeSnapshotComparisonGranularity", nullptr, 4);
    b.end();
    b.item("Next Change", "nextSnapshotChange");
    b.item("Previous Change", "previousSnapshotChange");
    b.end();
    b.begin("Move To", "moveToMenu", "moveToMenuItem");
    b.end();
    m_itemOutlets.value(QStringLiteral("moveToMenuItem"))->setTag(5014);
    b.begin("Copy To", "copyToMenu");
    b.end();
    b.begin("Copy to Project", "copyToProjectMenu", "copyToProjectMenuItem");
    b.end();
    m_itemOutlets.value(QStringLiteral("copyToProjectMenuItem"))->setTag(6001);
    b.begin("Add to Collection", "addToCollectionMenu");
    b.item("New Collection", "addToNewCollection");
    b.end();
    b.begin("Change Icon", "changeIconMenu");
    b.end();
    b.begin("Convert", "convertDocumentsMenu");
    b.item("to Folder", "convertBetweenGroupAndText", nullptr, 3007);
    b.item("Web Page to Text", "convertWebOrPDFDocumentToText", nullptr, 3026);
    b.item("Text to Default Formatting...", "convertFormatOfSelectedDocuments");
    b.end();
    b.item("Group", "group", "Ctrl+Alt+G");
    b.item("Ungroup", "ungroup");
    b.separator();
    b.item("Move to Trash", "deleteSelectedItems");
    b.item("Empty Trash", "emptyTrash");
    b.separator();
    // Ctrl and the arrows move by word and paragraph in a text: the moves of items take Meta as well.
    b.item("Move Up", "moveBinderDocumentsUp", "Ctrl+Meta+Up", 0, "moveDocumentsUpMenuItem");
    b.item("Move Down", "moveBinderDocumentsDown", "Ctrl+Meta+Down", 0, "moveDocumentsDownMenuItem");
    b.item("Move Left", "moveBinderDocumentsLeft", "Ctrl+Meta+Left", 0, "moveLeftMenuItem");
    b.item("Move Right", "moveBinderDocumentsRight", "Ctrl+Meta+Right", 0, "moveRightMenuItem");
    b.end();

    top("Format", "formatMenu", 'o');
    b.begin("Font", "fontMenu");
    b.item("Show Fonts", "orderFrontFontPanel", "Ctrl+T");
    b.separator();
    b.item("Bold", "changeFontTrait", "Ctrl+B", platform::BoldFontMask);
    b.item("Italic", "changeFontTrait", "Ctrl+I", platform::ItalicFontMask);
    b.item("Underline", "underline", "Ctrl+U", 5025);
    b.item("Strikethrough", "strikethrough");
    b.separator();
    b.item("Show Colors", "orderFrontFontForegroundColorPanel");
    b.item("Show Highlight Colors", "orderFrontFontBackgroundColorPanel");
    b.begin("Highlight", "highlightMenu");
    b.item("Highlight Text", "toggleHighlightTextSelection");
    b.end();
    b.end();
    b.begin("Paragraph", "paragraphMenu");
    b.begin("Keep With Next", nullptr, "keepWithNextMenuItem");
    b.item("Keep With Next", "changeKeepWithNext", nullptr, 1);
    b.item("Keep With Next Can Split", "toggleKWNCanSplit");
    b.item("Do Not Keep With Next", "changeKeepWithNext", nullptr, 0);
    b.end();
    m_itemOutlets.value(QStringLiteral("keepWithNextMenuItem"))->setTag(5024);
    b.item("Move Paragraphs Up", "moveParagraphsUp", "Ctrl+Alt+Up", 0, "moveParagraphsUpMenuItem");
    b.item("Move Paragraphs Down", "moveParagraphsDown", "Ctrl+Alt+Down", 0, "moveParagraphsDownMenuItem");
    b.item("Indents and Tabs...", "orderFrontIndentsAndTabsPanel");
    b.item("Sort Paragraphs Ascending", "sortParagraphs", nullptr, 0);
    b.item("Sort Paragraphs Descending", "sortParagraphs", nullptr, 1);
    b.end();
    b.begin("Convert", "convertTextMenu");
    b.item("To Uppercase", "uppercaseSelectedText");
    b.item("To Lowercase", "lowercaseSelectedText");
    b.item("To Title Case", "titleCaseSelectedText");
    b.item("To Small Caps", "smallCapsSelectedText");
    b.item("Remove Small Caps", "removeSmallCapsFromSelectedText");
    b.separator();
    b.item("Quotes to Smart Quotes", "educateQuotesInSelectedRanges");
    b.item("Smart Quotes to Straight Quotes", "straightenQuotesInSelectedRanges");
    b.end();
    // Inline notes: the selected text itself becomes the note.
    b.item("Inline Annotation", "inlineAnnotationFromSelectedText", "Ctrl+Shift+A");
    b.item("Inline Footnote", "inlineFootnoteFromSelectedText", "Ctrl+Shift+O");
    b.separator();
    b.begin("Indents", "indentsMenu");
    b.item("Increase Indents", "increaseIndents");
    b.item("Decrease Indents", "decreaseIndents");
    b.end();
    b.begin("Lists", "listsMenu");
    b.item("None", "changeListStyleFromMenu");
    b.item("Cycle List Style", "cycleListStyle");
    b.item("Other...", "orderFrontListPanel");
    b.separator();
    // One item per standard list style, titled with the marker its first item shows.
    for (const QVariant& format : JXBaseTextView::standardListMenuRepresentedObjects()) {
        const std::shared_ptr<platform::TextList> list = JXListFormat::textList(format);
        b.titledItem(
             list ? list->markerForItemNumber(1) : format.toList().value(0).toString(), "changeListStyleFromMenu")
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
    b.item("Script Mode - Screenplay", "changeTextMode", "Ctrl+8", 1);
    b.separator();
    b.item("Script Settings...", "orderFrontScriptSettingsPanel");
    b.item("Convert Script Format...", "orderFrontConvertScriptFormatSheet");
    // The script formats on offer follow.
    b.separator();
    b.end();
    b.begin("Script Elements", "scriptElementsMenu");
    b.end();
    // Ctrl+Shift+Y goes to one of the two, by whether a script is edited.
    b.item("Show Styles Panel", "toggleStylesPanel", nullptr, 0, "showStylesElementsMenuItem");
    b.item("Show Script Elements", "showScriptElementsPopupMenu", nullptr, 0, "showScriptElementsMenuItem");
    b.begin("Revision Mode", "revisionModeMenu");
    b.item("None", "setRevisionMode", nullptr, -1);
    for (qint64 level = 1; level <= 5; ++level)
        b.item(
            QByteArray("Revision ").append(QByteArray::number(level)).constData(), "setRevisionMode", nullptr, level);
    b.end();
    b.end();

    top("Window", "windowMenu", 'w');
    b.item("Minimize", "performMiniaturize", "Ctrl+M");
    b.item("Zoom", "performZoom");
    b.separator();
    b.item("Float Window", "floatWindow", nullptr, 3011);
    b.item("Float Quick Reference Panels", "toggleFloatQuickReferencePanels", nullptr, 5001);
    b.item("Show Scratchpad", "toggleScratchPad", "Ctrl+Shift+Return", 3013);
    b.begin("Layouts", "windowLayoutsMenu");
    b.item("Layouts...", "orderFrontLayoutsPanel");
    b.end();
    b.separator();
    b.item("Bring All to Front", "arrangeInFront", nullptr, 5000);
    b.end();

    top("Help", "helpMenu", 'h');
    b.item("Plumener Help", "showHelp", "F1");
    b.item("Plumener User Manual", "showHelpManual");
    b.item("List of Placeholder Tags", "showListOfPlaceholderTags");
    b.separator();
    b.item("Interactive Tutorial", "openTutorial");
    b.item("Reset Tutorial", "resetTutorial");
    b.item("Video Tutorials", "goToVideoTutorials");
    b.separator();
    b.item("Learning and Support", "goToSupportPage");
    b.item("User Forums", "goToUserForums");
    b.item("Release Notes", "goToReleaseNotesWebPage");
    b.item("Plumener Home Page", "goToPlumenerWebPage");
    b.item("Newsletter...", "showNewsletterPanel");
    b.separator();
    b.item("Open Bibliography/Citation Manager", "openBibliographyManager");
    b.item("Authorized Folders...", "orderFrontAuthorizedPathsPanel");
    b.item("Show Support Folder", "revealApplicationSupportFolder");
    b.end();
}
