// The menus behind the toolbar's pop-up items: fixed entries made once, the variable part and the titles
// that follow the state refreshed each time one opens.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMWindowPort.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/window/PLMWindowToolbar.h"
#include "platform/appkit/WindowController.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXMathTypeHelper.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QHash>
#include <functional>

namespace {

// These counts describe the fixed entries that setUpToolbarMenus puts in the add menu: New Text
// and New Folder in front, a separator and Import Files... behind. toolbarMenuNeedsUpdate finds
// the place of the templates by them, so a fixed entry added there has to be counted here as well.
constexpr int AddMenuFixedLeading = 2;
constexpr int AddMenuFixedTrailing = 2;
// Marks the layouts entry so that updateViewOptionsMenu can tell whether the menu already has it.
// MathTypeEntryTag has the same value without a clash, because each tag is looked up in its own
// menu.
constexpr qint64 LayoutsEntryTag = 10;
constexpr qint64 MathTypeEntryTag = 10;
// Read in two places: to fill the layouts menus and to decide whether the view options menu offers
// its layouts entry.
const QString ShowsBuiltInLayouts = QStringLiteral("PLMShowsBuiltInLayouts");

// The title is the key handed to the localisation lookup, not the final text. A null target leaves
// the command to the responder chain, so it reaches whatever has the focus. The new item is
// returned so that the caller can add a tag.
platform::MenuItem* addEntry(
    platform::Menu& menu, const char* title, const platform::CommandId& action, platform::Responder* target)
{
    platform::MenuItem* item = menu.addItem(platform::localized(title), action);
    item->setTarget(target);
    return item;
}

} // namespace

// Null when there is no menu for the identifier or when the stored QMenu is not a platform::Menu,
// so callers have to test the result.
platform::Menu* PLMWindowToolbar::toolbarPlatformMenu(const QString& identifier) const
{
    return qobject_cast<platform::Menu*>(toolbarMenu(identifier));
}

// Gives each pop-up menu its update handler and its fixed entries. The entries are added only to
// an empty menu, so running this again does not double them. What changes with the state is left
// to toolbarMenuNeedsUpdate, which the handler calls.
void PLMWindowToolbar::setUpToolbarMenus()
{
    // Passes its argument through, null included, so that a lookup, the hooking and the null test
    // fit in one if statement. The handler is set before the isEmpty test and therefore also on
    // menus that already have entries.
    auto hook = [this](platform::Menu* menu) {
        // The handler captures this, so the toolbar object has to be alive whenever one of these
        // menus opens.
        if (menu)
            menu->setNeedsUpdateHandler([this](platform::Menu& opened) { toolbarMenuNeedsUpdate(opened); });
        return menu;
    };
    if (platform::Menu* add = hook(toolbarPlatformMenu(PLMToolbarAddItemIdentifier)); add && add->isEmpty()) {
        addEntry(*add, "New Text", plmcommand::addNewTextItem, &m_windowController);
        addEntry(*add, "New Folder", plmcommand::addNewGroupItem, &m_windowController);
        add->addSeparatorItem();
        addEntry(*add, "Import Files...", plmcommand::importFiles, nullptr);
    }
    if (platform::Menu* search = hook(toolbarPlatformMenu(PLMToolbarSearchItemIdentifier)); search && search->isEmpty())
        addEntry(*search, "Search in Project", plmcommand::toggleProjectSearch, &m_windowController);
    if (platform::Menu* options = hook(toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier));
        options && options->isEmpty()) {
        // These titles hold only until the menu first opens. updateViewOptionsMenu then finds each
        // entry by its action and retitles it, so an action changed here must be changed in its
        // table too.
        addEntry(*options, "Show Binder", plmcommand::toggleBinder, &m_windowController);
        addEntry(*options, "Show Collections", plmcommand::toggleCollections, &m_windowController);
        addEntry(*options, "Show Format Bar", plmcommand::toggleFormatBar, &m_windowController);
        // The text commands go to the focused text.
        addEntry(*options, "Show Ruler", jxcommand::toggleRuler, nullptr);
        addEntry(*options, "Show Page View", plmcommand::toggleWrapToPage, nullptr);
    }
    // Made here once because updateViewOptionsMenu uses it without a null test. It stays out of
    // the view options menu until there are layouts to offer.
    if (!m_viewOptionsLayoutsMenu) {
        m_viewOptionsLayoutsMenu = std::make_unique<platform::Menu>(platform::localized("Layouts"));
        hook(m_viewOptionsLayoutsMenu.get());
    }
    // Only the handler is set: fillLayoutsMenu builds the whole content of this menu each time it
    // opens.
    hook(toolbarPlatformMenu(PLMToolbarLayoutsItemIdentifier));
    if (platform::Menu* insert = hook(toolbarPlatformMenu(PLMToolbarInsertItemIdentifier));
        insert && insert->isEmpty()) {
        // updateInsertMenu looks up the link and table entries by these actions to switch their
        // titles between Add and Edit.
        addEntry(*insert, "Add Link", jxcommand::orderFrontLinkPanel, nullptr);
        addEntry(*insert, "Add Table", jxcommand::orderFrontTablePanel, nullptr);
        insert->addSeparatorItem();
        // The text commands go to the focused text.
        addEntry(*insert, "Comment", jxcommand::addCommentAtSelection, nullptr);
        addEntry(*insert, "Footnote", jxcommand::addFootnoteAtSelection, nullptr);
        addEntry(*insert, "Inline Annotation", jxcommand::inlineAnnotationFromSelectedText, nullptr);
        addEntry(*insert, "Inline Footnote", jxcommand::inlineFootnoteFromSelectedText, nullptr);
    }
    // The text focus modes by their tags (1 line, 2 sentence, 3 paragraph), to the focused text, which ticks the
    // mode it uses; choosing that mode again turns focus off.
    if (platform::Menu* focus = hook(toolbarPlatformMenu(PLMToolbarFocusModeIdentifier)); focus && focus->isEmpty()) {
        // Only the first pair names its type. The element type of the list is deduced from it, and
        // the other braces are converted to that type.
        for (const auto& [title, mode] : {std::pair {"Line", 1}, {"Sentence", 2}, {"Paragraph", 3}})
            addEntry(*focus, title, plmcommand::changeTextFocusMode, nullptr)->setTag(mode);
    }
    if (platform::Menu* modes = hook(toolbarPlatformMenu(PLMToolbarViewModeItemIdentifier));
        modes && modes->isEmpty()) {
        // toolbarMenuNeedsUpdate finds the entries by these tags to tick them and to rename the
        // first, so the numbers must agree in both places.
        for (const auto& [title, tag] : {std::pair {"Plumenings", 101}, {"Corkboard", 102}, {"Outline", 103}})
            addEntry(*modes, title, plmcommand::changeViewOrGroupModeFromMenu, &m_windowController)->setTag(tag);
    }
}

// Rebuilds the menu from nothing. The source items are only read and stay with the caller; the
// menu gets entries of its own with the title, action, represented object and image copied over.
// Two built-in and three saved layouts give six rows, the third being the separator.
void PLMWindowToolbar::fillLayoutsMenu(platform::Menu& menu, bool showsBuiltInLayouts,
    const std::vector<std::unique_ptr<platform::MenuItem>>& builtInLayouts,
    const std::vector<std::unique_ptr<platform::MenuItem>>& savedLayouts, platform::Responder* target)
{
    menu.removeAllItems();
    if (showsBuiltInLayouts) {
        for (const std::unique_ptr<platform::MenuItem>& layout : builtInLayouts) {
            platform::MenuItem* entry = menu.addItem(layout->title(), layout->actionName());
            entry->setRepresentedObject(layout->representedObject());
            entry->setImage(layout->image());
            entry->setTag(layout->tag());
            entry->setTarget(target);
        }
        // The separator needs entries on both sides: it is left out when nothing is saved, and
        // also when the built-in list turned out to be empty.
        if (!savedLayouts.empty() && menu.numberOfItems() > 0)
            menu.addSeparatorItem();
    }
    for (const std::unique_ptr<platform::MenuItem>& layout : savedLayouts) {
        platform::MenuItem* entry = menu.addItem(layout->title(), layout->actionName());
        entry->setRepresentedObject(layout->representedObject());
        entry->setImage(layout->image());
        // The enabled state is carried over for saved layouts, so one that its source item shows
        // as disabled is disabled here too.
        entry->setEnabled(layout->isEnabled());
        entry->setTarget(target);
    }
    if (savedLayouts.empty() && !showsBuiltInLayouts)
        menu.addItem(platform::localized("Manage Layouts..."), plmcommand::orderFrontManageLayoutsPanel);
}

// Runs as a menu opens and picks the refresh by comparing addresses. A lookup that gives null
// simply does not match, since the address of the opened menu is never null. A menu that matches
// no branch is left as it is.
void PLMWindowToolbar::toolbarMenuNeedsUpdate(platform::Menu& menu)
{
    if (&menu == toolbarPlatformMenu(PLMToolbarAddItemIdentifier)) {
        // Back to the two leading and two trailing fixed entries, then the project's templates between them.
        while (menu.numberOfItems() > AddMenuFixedLeading + AddMenuFixedTrailing)
            menu.removeItemAtIndex(AddMenuFixedLeading);
        // Without a project there are no templates, and the menu stays at its four fixed entries.
        PLMProjectPort* document = m_window.mainDocument();
        const std::unique_ptr<platform::Menu> templates = document
            ? PLMProjectMenusPort::of(document)->templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
                &m_windowController)
            : nullptr;
        // The separator goes to index 2 and the templates from index 3 on. Three templates make
        // eight entries: two fixed, separator, three templates, separator, Import Files.... At the
        // next opening the loop above removes index 2 four times, which takes out exactly the
        // added ones.
        if (templates && templates->numberOfItems() > 0) {
            menu.insertItem(platform::MenuItem::separatorItem(), AddMenuFixedLeading);
            JXMenuAdditions::insertNewItems_atIndex(menu, templates->items(), AddMenuFixedLeading + 1);
        }
    } else if (&menu == toolbarPlatformMenu(PLMToolbarSearchItemIdentifier)) {
        // The entry is taken by position, so the search command has to stay first in its menu.
        if (platform::MenuItem* first = menu.itemAtIndex(0))
            first->setTitle(platform::localized(
                m_sidebars.isSearchFieldViewActive() ? "Hide Project Search" : "Search in Project"));
    } else if (&menu == toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier)) {
        updateViewOptionsMenu(menu);
    } else if (&menu == toolbarPlatformMenu(PLMToolbarLayoutsItemIdentifier)
        || &menu == m_viewOptionsLayoutsMenu.get()) {
        // The layouts pull-down and the submenu of the view options menu share this branch and so
        // show the same list.
        fillLayoutsMenu(menu, platform::UserDefaults::standard().boolForKey(ShowsBuiltInLayouts),
            PLMLayoutSettings::builtInLayoutsMenuItems(), PLMApplicationPort::layoutsMenuItems(), &m_windowController);
    } else if (&menu == toolbarPlatformMenu(PLMToolbarInsertItemIdentifier)) {
        updateInsertMenu(menu);
    } else if (&menu == toolbarPlatformMenu(PLMToolbarViewModeItemIdentifier)) {
        const PLMDocumentViewController* editor = currentEditor();
        // With no editor the mode reads as 0, and the editor test in each tick call below keeps
        // all three entries unticked.
        const unsigned viewMode = editor ? editor->editorViewMode() : 0;
        auto tick = [&menu](qint64 tag, bool on) {
            if (platform::MenuItem* entry = menu.itemWithTag(tag))
                entry->setState(on ? platform::ControlState::On : platform::ControlState::Off);
        };
        if (platform::MenuItem* text = menu.itemWithTag(101))
            text->setTitle(platform::localized(editor && editor->editorContentType() == 1 ? "Document" : "Plumenings"));
        // The first entry stands for a different mode depending on the content: mode 0 when the
        // content type is 1, mode 1 otherwise. With type 1 and mode 0 it reads "Document" and is
        // ticked; with another type and mode 2 it reads "Plumenings" unticked, and Corkboard has
        // the tick.
        tick(101, editor && (editor->editorContentType() == 1 ? viewMode == 0 : viewMode == 1));
        tick(102, editor && viewMode == 2);
        tick(103, editor && viewMode == 3);
    }
}

// Retitles the fixed entries from a table, then adds or removes the layouts entry at the end. It
// relies on setUpToolbarMenus having made both the entries and the layouts submenu.
void PLMWindowToolbar::updateViewOptionsMenu(platform::Menu& menu)
{
    const PLMDocumentViewController* editor = currentEditor();
    // The ruler of the focused rich text, else of the focused editor's text.
    const auto* focusedText
        = dynamic_cast<const platform::TextView*>(m_hooks.firstResponder ? m_hooks.firstResponder() : nullptr);
    // A focused text counts only when it is rich text that uses a ruler. A plain text field with
    // the focus therefore falls back to the text of the editor. With neither, the pointer is null
    // and the entry reads "Show Ruler".
    const platform::TextView* rulerText = focusedText && focusedText->isRichText() && focusedText->usesRuler()
        ? focusedText
        : (editor ? editor->firstTextView() : nullptr);
    using Window = PLMWindowToolbar;
    using Part = WindowPart;
    // The entries that show or hide a part of the window, titled for what they do now.
    struct Toggle {
        // Kept as a reference, so a row must name a command object that lives as long as the
        // static table, not a temporary.
        const platform::CommandId& command;
        std::function<bool(const Window&, const platform::TextView* rulerText)> shown;
        const char* hide;
        const char* show;
    };
    // Built once and shared by every toolbar, which is why the lambdas capture nothing and get the
    // toolbar and the ruler text passed in at each opening. A new row also needs an entry with the
    // same action in setUpToolbarMenus.
    static const Toggle toggles[] {
        {plmcommand::toggleBinder,
            [](const Window& w, const platform::TextView*) { return w.isWindowPartShown(Part::Binder); }, "Hide Binder",
            "Show Binder"},
        {plmcommand::toggleCollections,
            [](const Window& w, const platform::TextView*) { return w.isWindowPartShown(Part::Collections); },
            "Hide Collections", "Show Collections"},
        {plmcommand::toggleFormatBar,
            [](const Window& w, const platform::TextView*) { return w.isWindowPartShown(Part::FormatBar); },
            "Hide Format Bar", "Show Format Bar"},
        {jxcommand::toggleRuler,
            [](const Window&, const platform::TextView* ruler) { return ruler && ruler->isRulerVisible(); },
            "Hide Ruler", "Show Ruler"},
        {plmcommand::toggleWrapToPage,
            [](const Window& w, const platform::TextView*) {
                return w.currentEditor() && w.currentEditor()->hasMultiplePages();
            },
            "Hide Page View", "Show Page View"},
    };
    for (const Toggle& toggle : toggles) {
        // An action that is missing from the menu is skipped.
        if (platform::MenuItem* entry = menu.itemWithAction(toggle.command))
            entry->setTitle(platform::localized(toggle.shown(*this, rulerText) ? toggle.hide : toggle.show));
    }
    // The layouts entry, while there are layouts to offer.
    const bool offersLayouts
        = platform::UserDefaults::standard().boolForKey(ShowsBuiltInLayouts) || PLMApplicationPort::hasLayouts();
    // Adding only when the entry is absent keeps repeated openings from piling up entries and
    // separators.
    const bool hasEntry = menu.itemWithTag(LayoutsEntryTag) != nullptr;
    if (offersLayouts && !hasEntry) {
        menu.addSeparatorItem();
        auto* layouts = new platform::MenuItem(m_viewOptionsLayoutsMenu->title());
        layouts->setSubmenu(m_viewOptionsLayoutsMenu.get());
        layouts->setTag(LayoutsEntryTag);
        menu.addItem(layouts);
    } else if (!offersLayouts && hasEntry) {
        // Removal goes by position: the entry was appended last with a separator before it, so the
        // last item goes first and then the separator it leaves behind. Anything appended after
        // the layouts entry would be removed in its place.
        menu.removeItemAtIndex(menu.numberOfItems() - 1);
        if (menu.numberOfItems() > 0 && menu.itemAtIndex(menu.numberOfItems() - 1)->isSeparator())
            menu.removeItemAtIndex(menu.numberOfItems() - 1);
    }
}

// Without a rich text to ask, the link and table titles stay as they were last set; the equation
// entry is brought up to date either way.
void PLMWindowToolbar::updateInsertMenu(platform::Menu& menu)
{
    if (const platform::TextView* text = m_editors.richTextViewResponder()) {
        const platform::Attributes typing = text->typingAttributes();
        const platform::Range selected = text->selectedRange();
        bool onLink = typing.contains(platform::LinkAttributeName);
        // With a selection, its first character is asked as well, since the typing attributes may
        // not carry the link. The location is checked against the length first so that no
        // attributes are read past the end of the text.
        if (!onLink && selected.length > 0 && text->textStorage() && selected.location < text->textStorage()->length())
            onLink = text->textStorage()->attributesAtIndex(selected.location).contains(platform::LinkAttributeName);
        const QVariant style = typing.value(platform::ParagraphStyleAttributeName);
        // The text counts as inside a table when its paragraph style has at least one text block.
        // Without a paragraph style the conversion test fails and the title is "Add Table".
        const bool inTable = style.canConvert<platform::ParagraphStyle>()
            && !style.value<platform::ParagraphStyle>().textBlocks().isEmpty();
        if (platform::MenuItem* link = menu.itemWithAction(jxcommand::orderFrontLinkPanel))
            link->setTitle(platform::localized(onLink ? "Edit Link" : "Add Link"));
        if (platform::MenuItem* table = menu.itemWithAction(jxcommand::orderFrontTablePanel))
            table->setTitle(platform::localized(inTable ? "Edit Table" : "Add Table"));
    }
    // The equation entry, only while the equation editor is installed.
    const int equation = menu.indexOfItemWithTag(MathTypeEntryTag);
    // A negative index means that the entry is absent. Comparing it with the installed state
    // changes the menu only when the two disagree, so opening it twice adds the entry once.
    if (JXBaseTextViewMathType::isMathTypeInstalled() && equation < 0)
        menu.addItem(platform::localized("Insert MathType Equation"), jxcommand::insertMathTypeEquation)
            ->setTag(MathTypeEntryTag);
    else if (!JXBaseTextViewMathType::isMathTypeInstalled() && equation >= 0)
        menu.removeItemAtIndex(equation);
}
