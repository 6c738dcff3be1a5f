// The base text view's contextual menu and its styles pop-up.

#include "JXBaseTextView.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringWordRange.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextStorage.h"

#include <QUrl>

using platform::Menu;
using platform::MenuItem;
using platform::Range;

namespace jxbasetextviewmenu {

// Texts this long or longer give a guess request only the text around the word.
constexpr qsizetype GuessContextThreshold = 10001;
// Characters kept on each side of the word once a text is long enough to be trimmed. The context
// is then at most twice this plus the word's own length.
constexpr qsizetype GuessContextLength = 2000;
// Look-up strings this long or longer are shortened in the item's title.
constexpr qsizetype LookUpTitleLimit = 25;
// One less than the limit, so a string of 24 characters is shown whole, and one of 25 becomes its
// first 24 followed by three dots.
constexpr qsizetype LookUpTitleKept = 24;

// Takes the title as a localization key, so callers pass the plain English text. The item is
// returned for callers that still have to set a tag on it. A null target names no receiver for the
// command, while the view's own commands pass the view itself.
MenuItem* addItem(Menu& menu, const char* title, const platform::CommandId& action, platform::Responder* target)
{
    MenuItem* item = menu.addItem(platform::localized(title), action);
    item->setTarget(target);
    return item;
}

// Gives the same title to the submenu and to the item that opens it, replacing a title the submenu
// was created with. Callers pass a freshly created or released menu and do not delete it
// afterwards.
MenuItem* addSubmenu(Menu& menu, const char* title, Menu* submenu)
{
    submenu->setTitle(platform::localized(title));
    MenuItem* item = menu.addSubmenuItem(submenu);
    item->setTitle(platform::localized(title));
    return item;
}

// A separator only where one would not stand first or next to another.
void addSeparatorIfItems(Menu& menu)
{
    if (!menu.isEmpty())
        menu.addSeparatorItem();
}

// Picks a title by number: 0 and 1 give the singular, 2 and more the plural. The result is still
// the unlocalized key, because addItem does the localizing.
const char* counted(qsizetype count, const char* singular, const char* plural)
{
    return count >= 2 ? plural : singular;
}

// "Words: 1,204 of 86,310", or without a total "Words: 1,204".
QString countTitle(const char* name, qint64 count, std::optional<qint64> total)
{
    QString title = platform::localized(name) + QStringLiteral(": ")
        + platform::NumberFormatter::localizedStringFromNumber(count);
    // Tests whether a total was given, not whether it is above zero, so a total of 0 is still
    // written out.
    if (total)
        title += platform::localized(" of ") + platform::NumberFormatter::localizedStringFromNumber(*total);
    return title;
}

// For lines that inform and cannot be chosen. Unlike addItem it expects a finished title, so the
// caller localizes it first.
void addDisabledItem(Menu& menu, const QString& title)
{
    MenuItem* item = menu.addItem(title);
    item->setEnabled(false);
}

// The table submenu for the cell at the selection: the panel, the row and column commands that apply to
// this table (none in a table with merged rows), the borders, the distribution and Remove Table.
Menu* tableSubmenu(JXBaseTextView& view, const platform::TextTableBlock& cell)
{
    namespace tables = JXBaseTextViewTables;
    auto* menu = new Menu(platform::localized("Table"));
    // The counts serve only to choose between singular and plural titles; the commands themselves
    // receive no count.
    const qsizetype rows = tables::numberOfSelectedTextTableRows(view);
    const qsizetype columns = tables::numberOfSelectedTextTableColumns(view);
    const bool columnActions = tables::canPerformTableColumnActions(view);
    addItem(*menu, "Table...", jxcommand::orderFrontTablePanel, nullptr);
    menu->addSeparatorItem();
    // When this is false the submenu shrinks to the panel item, a separator and Remove Table,
    // which are added outside the block.
    if (tables::canUseCustomTableMethods(view)) {
        addItem(*menu, counted(rows, "Add Row Above", "Add Rows Above"), jxcommand::addTextTableRowsAbove, nullptr);
        addItem(*menu, counted(rows, "Add Row Below", "Add Rows Below"), jxcommand::addTextTableRowsBelow, nullptr);
        menu->addSeparatorItem();
        // This answer governs adding columns here and deleting them further down. Moving columns
        // does not depend on it and has its own two tests.
        if (columnActions) {
            addItem(*menu, "Add Column Before", jxcommand::addTextTableColumnBefore, nullptr);
            addItem(*menu, "Add Column After", jxcommand::addTextTableColumnAfter, nullptr);
            menu->addSeparatorItem();
        }
        // Both directions are asked before anything is added, so that the group and its closing
        // separator are left out together when the rows can move neither way.
        const bool up = tables::canMoveTableRowsUp(view);
        const bool down = tables::canMoveTableRowsDown(view);
        if (up || down) {
            if (up)
                addItem(*menu, counted(rows, "Move Row Up", "Move Rows Up"), jxcommand::moveTableRowsUp, nullptr);
            if (down)
                addItem(*menu, counted(rows, "Move Row Down", "Move Rows Down"), jxcommand::moveTableRowsDown, nullptr);
            menu->addSeparatorItem();
        }
        // Same pattern as for rows, but the titles follow the number of selected columns.
        const bool left = tables::canMoveTableColumnsLeft(view);
        const bool right = tables::canMoveTableColumnsRight(view);
        if (left || right) {
            if (left)
                addItem(*menu, counted(columns, "Move Column Left", "Move Columns Left"),
                    jxcommand::moveTableColumnsLeft, nullptr);
            if (right)
                addItem(*menu, counted(columns, "Move Column Right", "Move Columns Right"),
                    jxcommand::moveTableColumnsRight, nullptr);
            menu->addSeparatorItem();
        }
        addItem(*menu, counted(rows, "Delete Row", "Delete Rows"), jxcommand::deleteTextTableRows, nullptr);
        // The plural here follows the span of the cell, not the selected columns: a cell that
        // spans 2 columns reads "Delete Columns" even if it is the sole cell selected.
        if (columnActions)
            addItem(*menu, counted(cell.columnSpan(), "Delete Column", "Delete Columns"),
                jxcommand::deleteTextTableColumn, nullptr);
        menu->addSeparatorItem();
        auto* borders = new Menu(platform::localized("Borders"), menu);
        // The order of this list is part of the command: each title's tag is its position with the
        // null entries left out. Remove All Borders gets 0, Vertical 1, Horizontal 2, Left 3,
        // Right 4, Top 5 and Bottom 6. Inserting or moving a title changes the tags after it, so
        // the handler of removeTextTableBorders has to change with it.
        const char* const borderTitles[]
            = {"Remove All Borders", nullptr, "Remove Vertical Borders", "Remove Horizontal Borders", nullptr,
                "Remove Left Border", "Remove Right Border", "Remove Top Border", "Remove Bottom Border"};
        qint64 tag = 0;
        for (const char* title : borderTitles) {
            // A null title stands for a separator. It leaves the loop body before the tag is
            // raised, so separators use up no number.
            if (!title) {
                borders->addSeparatorItem();
                continue;
            }
            // These items are aimed at the view directly, unlike the other table commands, which
            // carry no target.
            addItem(*borders, title, jxcommand::removeTextTableBorders, &view)->setTag(tag++);
        }
        addSubmenu(*menu, "Borders", borders);
        menu->addSeparatorItem();
        addItem(*menu, "Distribute Rows Evenly", jxcommand::distributeTextTableRowsEvenly, nullptr);
        addItem(*menu, "Distribute Columns Evenly", jxcommand::distributeTextTableColumnsEvenly, nullptr);
        menu->addSeparatorItem();
    }
    addItem(*menu, "Remove Table", jxcommand::removeTextTable, nullptr);
    return menu;
}

} // namespace jxbasetextviewmenu

using namespace jxbasetextviewmenu;

// Judges a link by the type of its stored value, then leaves out the custom links. An attribute
// that is absent gives an invalid variant, whose type matches neither, so the answer is false.
// Whether the string or URL is well formed is not tested.
bool JXBaseTextView::isValidExternalTextLink(const QVariant& link) const
{
    const QMetaType type = link.metaType();
    if (type != QMetaType::fromType<QString>() && type != QMetaType::fromType<QUrl>())
        return false;
    return !JXURLAdditions::isCustomTextLink(link);
}

// menuForEvent asks this and the three tests below separately, one for each link item, although
// they share one answer here. A false result also gives the delegate its chance to supply an open
// item of its own.
bool JXBaseTextView::canOpenLinkFromContextualMenu(const QVariant& link) const
{
    return isValidExternalTextLink(link);
}

// Decides only whether the item appears; which copy command it sends is chosen in menuForEvent.
bool JXBaseTextView::canCopyLinkFromContextualMenu(const QVariant& link) const
{
    return isValidExternalTextLink(link);
}

// False for custom links, so the link panel is not offered for them from this menu.
bool JXBaseTextView::canEditLinkFromContextualMenu(const QVariant& link) const
{
    return isValidExternalTextLink(link);
}

// False for custom links, which therefore get no Remove Link item here.
bool JXBaseTextView::canRemoveLinkFromContextualMenu(const QVariant& link) const
{
    return isValidExternalTextLink(link);
}

// Returns the text to hand to the spell checker and, through movedRange, where the word lies in
// that text. The two belong together: once the front has been cut, the original range points at
// other characters. movedRange may be null when the caller needs the text alone. The range is
// expected to lie inside the text.
QString JXBaseTextView::spellingGuessContextForRange(const QString& text, Range range, Range* movedRange)
{
    Range moved = range;
    // A text of 10000 characters or fewer is passed whole, with the range unchanged.
    if (text.size() < GuessContextThreshold) {
        if (movedRange)
            *movedRange = moved;
        return text;
    }
    QString context = text;
    // Cuts the front so that 2000 characters remain before the word. With a 6-letter word at 5000
    // in a text of 12000, the first 3000 go and the word moves to 2000. A word at 2000 or earlier
    // keeps its place.
    if (moved.location > GuessContextLength) {
        context.remove(0, moved.location - GuessContextLength);
        moved.location = GuessContextLength;
    }
    // Measured after the front is cut, because it counts in the shortened text. In the same
    // example the end is 2006 + 2000 = 4006, so 4006 characters remain. Near the end of the text
    // there may be fewer left, and then nothing is cut.
    const qsizetype end = moved.max() + GuessContextLength;
    if (context.size() > end)
        context.truncate(end);
    if (movedRange)
        *movedRange = moved;
    return context;
}

// Editable plain text gets the platform's menu unchanged, and text that cannot be edited gets a
// short menu for reading. Editable rich text gets a menu built from nothing here, in the order
// selection, editing, styles, delegate items, formatting and tools. Several groups close with
// their own separator, so moving a block means checking the separators around it.
std::unique_ptr<Menu> JXBaseTextView::menuForEvent(const QContextMenuEvent* event)
{
    // Kept until the end of the method even when it is not returned, because the sharing items are
    // added with a pointer to it.
    std::unique_ptr<Menu> systemMenu = platform::TextView::menuForEvent(event);
    if (!isRichText() && isEditable())
        return systemMenu;
    auto menu = std::make_unique<Menu>();
    // Rich and plain text both come this way when read-only. The delegate is not asked for items
    // on this path.
    if (!isEditable()) {
        addLookUpItemsToMenu(*menu);
        menu->addSeparatorItem();
        addItem(*menu, "Copy", platform::command::copy, this);
        menu->addSeparatorItem();
        addSpeechSubmenuToMenu(*menu);
        addSharingServicesToMenu_superMenu(*menu, systemMenu.get());
        return menu;
    }

    JXBaseTextViewDelegate* delegate = baseDelegate();
    // A delegate that gives no answer counts as "no", so the full menu is the default. With "yes",
    // the link, spelling, look-up, table, editing, note, speech and writing tool items are left
    // out.
    const bool formattingOnly
        = delegate && delegate->contextualMenuOnlyShowsFormattingOptionsForTextView(*this).value_or(false);
    const platform::TextStorage* storage = textStorage();
    const QString text = storage ? storage->string() : QString();
    const Range selection = selectedRange();
    // Guards the attribute look-ups below, which need a character at the location. It is false for
    // a caret after the last character. It is also false without a storage, since the text is then
    // empty, and that is what makes it sound to use the storage pointer inside these branches.
    const bool startsInside = selection.location < text.size();
    bool isTable = false;

    // The desktop offers no dictation alternatives or translation to carry over from the platform's menu.
    if (!formattingOnly) {
        if (selection.length > 0 && startsInside) {
            const QString selected = text.mid(selection.location, selection.length);
            // Filled by the attribute call with the extent of the link, searched over the whole
            // text and not just the selection.
            Range linkRange = Range::notFound();
            const QVariant link = storage->attribute(
                platform::LinkAttributeName, selection.location, &linkRange, Range(0, text.size()));
            // The link items appear only if the selection covers the link exactly. With a link at
            // 10 of length 5, selecting 10 to 15 matches, while selecting 10 to 13 falls through
            // to the URL and spelling branches.
            if (link.isValid() && linkRange == selection) {
                // Remembered so that the separator is added only if a link item was. A custom link
                // for which the delegate returns nothing adds no items at all.
                const int before = menu->numberOfItems();
                if (canOpenLinkFromContextualMenu(link))
                    addItem(*menu, "Open Link", jxcommand::openSelectedLinkFromContextualMenu, this);
                else if (delegate) {
                    if (MenuItem* custom
                        = delegate->customOpenLinkMenuItemForContextualMenuOfTextView_link(*this, link))
                        menu->addItem(custom);
                }
                // Uses the general copyLink command where the view answers it, and the contextual
                // menu's own command otherwise. The title is the same in both cases.
                if (canCopyLinkFromContextualMenu(link))
                    addItem(*menu, "Copy Link",
                        answersCommand(jxcommand::copyLink) ? jxcommand::copyLink
                                                            : jxcommand::copyLinkFromContextualMenu,
                        this);
                if (canEditLinkFromContextualMenu(link))
                    addItem(*menu, "Edit Link...", jxcommand::orderFrontLinkPanel, this);
                if (canRemoveLinkFromContextualMenu(link))
                    addItem(*menu, "Remove Link", jxcommand::unlink, this);
                if (menu->numberOfItems() > before)
                    menu->addSeparatorItem();
            } else if (JXStringAdditions::isURL(selected)) {
                // Reached when the selected characters read as a URL but no link attribute matches
                // the selection. Such text can be opened as it stands or turned into a link.
                addItem(*menu, "Open URL", jxcommand::openSelectedTextAsLinkFromContextualMenu, this);
                addItem(*menu, "Make Link", jxcommand::makeSelectedTextLinkFromContextualMenu, this);
                menu->addSeparatorItem();
            } else {
                platform::SpellChecker& checker = platform::SpellChecker::shared();
                // Only a selection of exactly one word is checked.
                qsizetype misspelledLength = 0;
                if (JXStringWordRange::wordRangeForRange(text, selection) == selection) {
                    // The checker is given the selected word alone, so the range it returns counts
                    // from the start of that word and not from the start of the document.
                    const Range first
                        = checker.firstMisspelledWordRange(selected, Range(0, selected.size()), spellDocumentTag());
                    misspelledLength = first.isNotFound() ? 0 : first.length;
                }
                // The spelling items need the misspelling to fill the whole selection: 7 of 7
                // characters qualifies, 4 of 7 does not. The selection is not empty here, so the 0
                // that stands for "not a single word" or "spelled correctly" cannot match.
                if (misspelledLength == selection.length) {
                    Range guessRange;
                    // guessRange is set by this call and is valid only for the returned context,
                    // so the two have to go to the checker together.
                    const QString context = spellingGuessContextForRange(text, selection, &guessRange);
                    const QStringList guesses = checker.guessesForWordRange(guessRange, context);
                    for (const QString& guess : guesses) {
                        // Added straight to the menu instead of through addItem, because a guess
                        // is a word in the document's language and must not be looked up as a
                        // localization key.
                        MenuItem* item = menu->addItem(guess, jxcommand::changeSelectedSpellingFromContextualMenu);
                        item->setTarget(this);
                    }
                    if (guesses.isEmpty())
                        addDisabledItem(*menu, platform::localized("No Guesses Found"));
                    menu->addSeparatorItem();
                    addItem(*menu, "Ignore Spelling", jxcommand::ignoreSelectedSpellingFromContextualMenu, this);
                    addItem(*menu, "Learn Spelling", jxcommand::learnSelectedSpellingFromContextualMenu, this);
                    menu->addSeparatorItem();
                } else if (checker.hasLearnedWord(selected)) {
                    // Offered only when the selection was not found misspelled as a whole, so it
                    // does not appear beside Learn Spelling.
                    addItem(*menu, "Unlearn Spelling", jxcommand::unlearnSelectedSpellingFromContextualMenu, this);
                    menu->addSeparatorItem();
                }
                // Hunspell checks no grammar, so there is never an Ignore Grammar item.
            }
        }

        const QString lookUp = selection.length > 0 ? lookUpString() : QString();
        if (!lookUp.isEmpty()) {
            // Shortens the title only; the command is sent without the string. A look-up string of
            // 30 characters shows its first 24 and three dots.
            const QString shown
                = lookUp.size() >= LookUpTitleLimit ? lookUp.left(LookUpTitleKept) + QStringLiteral("...") : lookUp;
            MenuItem* item = menu->addItem(platform::localized("Look Up") + QStringLiteral(" \"") + shown + u'"',
                jxcommand::lookUpSelectedRangeInPopover);
            item->setTarget(this);
            if (delegate) {
                const QList<MenuItem*> custom
                    = delegate->customLookUpItemsForContextualMenuOfTextView_lookUpString(*this, shown);
                // The extra separator is added only when the delegate has items, which then form a
                // group of their own below Look Up.
                if (!custom.isEmpty()) {
                    menu->addSeparatorItem();
                    for (MenuItem* customItem : custom)
                        menu->addItem(customItem);
                }
            }
            menu->addSeparatorItem();
        }

        // A caret is enough for this part: the table and the list are found from the character at
        // the start of the selection, whatever its length.
        if (startsInside) {
            if (const std::shared_ptr<platform::TextTableBlock> cell
                = JXBaseTextViewTables::tableCellAtIndex_forAttributedString(selection.location, *storage)) {
                // Besides being passed to the delegate, this ends the menu early further down.
                isTable = true;
                addSubmenu(*menu, "Table", tableSubmenu(*this, *cell));
                menu->addSeparatorItem();
            }
            const QVariant style = storage->attribute(platform::ParagraphStyleAttributeName, selection.location);
            // Without a paragraph style the attribute is an invalid variant, which fails the first
            // test, so the value is read only when there is one.
            if (style.canConvert<platform::ParagraphStyle>()
                && !style.value<platform::ParagraphStyle>().textLists().isEmpty()) {
                addItem(*menu, "Re-number List", jxcommand::renumberSelectedList, this);
                menu->addSeparatorItem();
            }
        }

        addItem(*menu, "Cut", platform::command::cut, this);
        addItem(*menu, "Copy", platform::command::copy, this);
        addItem(*menu, "Paste", platform::command::paste, this);
        addItem(*menu, "Paste and Match Style", platform::command::pasteAsPlainText, this);
        // Notes at the selection, where the view keeps them.
        const bool linkedNotes = answersCommand(jxcommand::addCommentAtSelection);
        // One command stands for each pair of note items: a view that answers the first is offered
        // the second as well. A view that adds only one command of a pair would need a test of its
        // own here.
        const bool inlineNotes = answersCommand(jxcommand::inlineAnnotationFromSelectedText);
        if (linkedNotes || inlineNotes)
            menu->addSeparatorItem();
        if (linkedNotes) {
            addItem(*menu, "Add Comment", jxcommand::addCommentAtSelection, this);
            addItem(*menu, "Add Footnote", jxcommand::addFootnoteAtSelection, this);
        }
        if (inlineNotes) {
            addItem(*menu, "Inline Annotation", jxcommand::inlineAnnotationFromSelectedText, this);
            addItem(*menu, "Inline Footnote", jxcommand::inlineFootnoteFromSelectedText, this);
        }
    }

    // Null when the view has no styles manager, and the Style item is then left out. release()
    // gives up ownership, as the submenu now belongs with the menu it is added to.
    if (std::unique_ptr<Menu> styles = stylesContextualMenu()) {
        menu->addSeparatorItem();
        addSubmenu(*menu, "Style", styles.release());
    }

    if (delegate) {
        // isTable is found only while building the full menu. With formatting options only, the
        // delegate is told false even if the selection lies in a table.
        const QList<MenuItem*> custom = delegate->customItemsForContextualMenuOfTextView_isTextTable(*this, isTable);
        if (!custom.isEmpty()) {
            addSeparatorIfItems(*menu);
            for (MenuItem* item : custom)
                menu->addItem(item);
        }
    }
    // In a table the menu stops after the delegate's items, so colours, spelling, fonts, speech,
    // writing tools and sharing do not follow.
    if (isTable)
        return menu;
    addSeparatorIfItems(*menu);

    // Colours and fonts are held back separately: both disappear if only style changes are
    // allowed, but each also has its own switch.
    if (!allowsStyleChangesOnly() && !disablesCharacterFormatting()) {
        addSubmenu(*menu, "Text Color", submenuForChangingColorsWithTarget_isBackgroundColorMenu(this, false));
        addSubmenu(*menu, "Highlight Color", submenuForChangingColorsWithTarget_isBackgroundColorMenu(this, true));
        menu->addSeparatorItem();
    }

    if (!formattingOnly) {
        auto* spelling = new Menu();
        addItem(*spelling, "Show Spelling and Grammar", platform::command::showGuessPanel, this);
        addItem(*spelling, "Check Document Now", platform::command::checkSpelling, this);
        addSubmenu(*menu, "Spelling and Grammar", spelling);
    }

    if (!allowsStyleChangesOnly() && !disablesFontFormatting()) {
        auto* font = new Menu();
        // The font chooser answers orderFrontFontPanel on the responder chain; until one does, the item stays
        // disabled.
        addItem(*font, "Show Fonts", platform::command::orderFrontFontPanel, nullptr);
        // Bold and Italic send the same command, and the tag tells the handler which trait to
        // change. Underline and Strikethrough have commands of their own and need no tag.
        addItem(*font, "Bold", jxcommand::changeFontTrait, this)->setTag(platform::BoldFontMask);
        addItem(*font, "Italic", jxcommand::changeFontTrait, this)->setTag(platform::ItalicFontMask);
        addItem(*font, "Underline", platform::command::underline, this);
        addItem(*font, "Strikethrough", jxcommand::strikethrough, this);
        addSubmenu(*menu, "Font", font);
    }

    if (!formattingOnly) {
        addSpeechSubmenuToMenu(*menu);
        auto* tools = new Menu();
        addLookUpItemsToMenu(*tools);
        // Also null when there is no storage, since casting a null pointer gives null. The counts
        // are left out for a storage that does not count words.
        const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(storage);
        // A caret at the very start has no text before it, so there is nothing to count.
        if (counting && !(selection.length == 0 && selection.location == 0)) {
            qint64 words = 0;
            qint64 characters = 0;
            if (selection.length > 0) {
                // A selection may consist of several ranges, and their counts are added up. Each
                // range is first clamped to the text, so one that reaches past the end counts only
                // the characters that exist.
                for (const Range& range : selectedRanges()) {
                    const Range clamped = platform::clampRange(range, text.size());
                    words += counting->wordCountForRange(clamped);
                    characters += clamped.length;
                }
            } else {
                // Without a selection the counts cover the text up to the caret. With the caret at
                // 120 in a text of 300 characters, the line reads "Chars: 120 of 300".
                const Range before(0, std::min(selection.location, text.size()));
                words = counting->wordCountForRange(before);
                characters = before.length;
            }
            tools->addSeparatorItem();
            addDisabledItem(*tools, countTitle("Words", words, counting->wordCount()));
            // The character total is left out for an empty text, whereas the word total is given
            // whatever its value.
            addDisabledItem(*tools,
                countTitle("Chars", characters, text.isEmpty() ? std::nullopt : std::optional<qint64>(text.size())));
        }
        addSubmenu(*menu, "Writing Tools", tools);
    }

    addSharingServicesToMenu_superMenu(*menu, systemMenu.get());
    return menu;
}

// Serves both the Style submenu and the pop-up. Only the pop-up passes positioningItem and learns
// which item matches the current style.
std::unique_ptr<Menu> JXBaseTextView::stylesContextualMenu(MenuItem** positioningItem)
{
    // Cleared before the first return, so the caller can rely on null if there is no menu or no
    // matching style.
    if (positioningItem)
        *positioningItem = nullptr;
    JXStylesManager* manager = stylesManager();
    if (!manager)
        return nullptr;
    // The manager is itself the target of the items. The default style is included, keyboard
    // shortcuts are not, and the item for the styles panel depends on whether the text may be
    // changed.
    std::unique_ptr<Menu> menu
        = manager
              ->menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
                  jxcommand::applyStyle, manager, false, QString(), true, !disablesTextChanges(), false);
    if (!menu || !positioningItem)
        return menu;
    const platform::Attributes typing = typingAttributes();
    QVariant identifier = typing.value(JXParagraphStyleIDAttributeName);
    // The paragraph style comes first. The character style is consulted only when the paragraph
    // identifier is missing or blank.
    if (!identifier.isValid() || identifier.toString().isEmpty())
        identifier = typing.value(JXCharacterStyleIDAttributeName);
    if (identifier.isValid() && !identifier.toString().isEmpty()) {
        for (MenuItem* item : menu->items()) {
            if (item->representedObject() == identifier) {
                *positioningItem = item;
                // The first match wins. If no item carries the identifier, the caller's pointer
                // stays null.
                break;
            }
        }
    }
    return menu;
}

// Gives a point in the view's coordinates: the centre of a selection, or the top left corner of
// the caret's rectangle.
QPointF JXBaseTextView::stylesContextualMenuLocation() const
{
    platform::LayoutManager* manager = layoutManager();
    const Range selection = selectedRange();
    std::optional<QRectF> first;
    QRectF last;
    if (manager && textContainer()) {
        const Range glyphs = manager->glyphRangeForCharacterRange(selection);
        manager->enumerateEnclosingRectsForGlyphRange(
            glyphs, Range::notFound(), *textContainer(), [&](QRectF rect, bool&) {
                // Keeps the first rectangle that is not null and overwrites the last one each
                // time, so a selection over many lines needs only its two ends.
                if (!first && rect != QRectF())
                    first = rect;
                last = rect;
            });
    }
    QPointF location(0, 0);
    if (first && first->height() > 0) {
        // With a first line at (50, 0) sized 100 by 20 and a last at (0, 40) sized 60 by 20, the
        // union is 150 by 60 from the origin and its centre is (75, 30), before conversion to view
        // coordinates.
        const QRectF shown = viewRectFromContainerRect(selection.length > 0 ? first->united(last) : *first);
        location = selection.length > 0 ? shown.center() : shown.topLeft();
    }
    const QRectF visible = visibleRegion().boundingRect();
    // A selection scrolled out of sight would open the menu away from the visible text, so the
    // middle of the visible part is used instead. If nothing is visible the location is left as it
    // is.
    if (!visible.isEmpty() && !visible.contains(location))
        location = visible.center();
    return location;
}

void JXBaseTextView::popUpStylesContextualMenu(QObject*)
{
    MenuItem* positioning = nullptr;
    std::unique_ptr<Menu> menu = stylesContextualMenu(&positioning);
    if (!menu)
        return;
    // positioning points to an item of this menu, so it may be used only while the menu exists.
    menu->exec(mapToGlobal(stylesContextualMenuLocation().toPoint()), positioning);
}
