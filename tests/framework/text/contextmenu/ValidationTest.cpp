/*
 * Checks when the text view's commands are enabled, checked and retitled as menu items. Most of it
 * is one table: a row names a command, a situation and the expected answer, and a single
 * parameterized test builds a view for it, asks the view and compares. Small factories return
 * set-up functions, so a row can describe a text, a list or a table that is only built once its
 * fixture exists. Separate tests cover what a row does not hold: many tags against one underline
 * value, typing attributes, the clipboard's contents and a selection of several ranges.
 */
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/tables/TableFixture.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using platform::AttributedString;
using platform::Attributes;
using platform::ControlState;
using platform::Range;

namespace {

// The view a case is validated in: an editable rich text with a ruler, "One two three" and its first word
// selected, changed by the switches and the set-up.
struct Situation {
    // Every switch defaults to false, so {} in a row stands for the unchanged view. Designated
    // initializers must follow the order of declaration, which is why a row writes .setUp after
    // its switches.
    bool plain = false;
    bool readOnly = false;
    bool noChanges = false;
    bool noChars = false;
    bool noParas = false;
    bool stylesOnly = false;
    bool noRuler = false;
    bool keepWithNext = false;
    bool noStyles = false;
    // Runs after the default text and selection are in place and before the switches are applied,
    // so it can replace both. An empty function keeps the defaults.
    std::function<void(FormattingFixture&)> setUp;
};

// The program's styles, which the style commands need.
struct StylesDelegate : JXBaseTextViewDelegate {
    // The view gets a pointer to this member, so the delegate has to outlive the view's use of it.
    JXStylesManager styles;
    StylesDelegate() { styles.setReadsStylesFromDisk(false); }
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return &styles; }
};

// One row of the table. The fields after enabled have defaults, so a row stops at the last one it
// needs. A row that wants a title but no state has to fill the places between, as in true, 0, {},
// {}, "Move Row Down".
struct ValidationCase {
    const char* what;
    platform::CommandId action;
    Situation situation;
    bool enabled;
    // Handed to the command as the menu item's tag, which tells apart the items sharing one
    // command: on a bold text changeFontTrait is expected to be on for tag 2 and off for tag 1.
    qint64 tag = 0;
    QVariant representedObject;
    // The test compares none as Off, so a row without a state still fails if the command checks
    // the item.
    std::optional<ControlState> state; // none: left as it was (off)
    const char* title = nullptr; // none: left as it was
};

// GoogleTest finds this overload through the argument's type when it prints a parameter, so a
// failing row shows its description and not the raw bytes of the struct. It has to stay in the
// same namespace as ValidationCase to be found.
void PrintTo(const ValidationCase& c, std::ostream* out)
{
    *out << c.what;
}

AttributedString textWith(const QString& text, const Attributes& attributes)
{
    return AttributedString(text, attributes);
}

// Starts from a default paragraph style, lets the callback change it and wraps the result as an
// attribute, so a constant below states only what differs from the default.
Attributes paragraphAttributes(const std::function<void(platform::ParagraphStyle&)>& change)
{
    platform::ParagraphStyle style;
    change(style);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Sets the text and the selection.
std::function<void(FormattingFixture&)> text(const AttributedString& text, Range selection)
{
    // Captures by copy, because the function is kept in the table and runs long after the
    // arguments of this call are gone.
    return [=](FormattingFixture& f) {
        f.setText(text);
        // The selection counts in the new text, so it can only be set once that text is in place.
        f.view->setSelectedRange(selection);
    };
}

// Decodes the characters as UTF-8 at once and goes through the overload above, so the returned
// function holds a string of its own and no pointer.
std::function<void(FormattingFixture&)> text(const char* plain, Range selection)
{
    return text(AttributedString(QString::fromUtf8(plain)), selection);
}

// Puts one attribute over the whole of "One two three". The default selection is the word "One",
// so the command finds the attribute in selected text; a selection such as {2, 0} gives an
// insertion point inside the attributed text instead.
std::function<void(FormattingFixture&)> attributed(const QString& name, const QVariant& value, Range selection = {0, 3})
{
    return text(textWith(QStringLiteral("One two three"), {{name, value}}), selection);
}

// "Before\n" and a table of one-character cells: the cell at row and column starts at 7 + 2 * its index.
std::function<void(FormattingFixture&)> inTable(const char* rows, qsizetype columns, qsizetype row, qsizetype column,
    qsizetype selectedCells = 0, const std::function<void(platform::TextTableBlock&, qsizetype, qsizetype)>& cell = {})
{
    return [=](FormattingFixture& f) {
        f.setText(tablefixture::makeTableText(QString::fromLatin1(rows), {}, cell).text);
        // A cell takes two places, its character and its paragraph end. In "a|b/c|d" with 2
        // columns, row 1 and column 0 give index 2 and start 7 + 4 = 11, the "c". The index counts
        // cells in text order, so with a merged cell, columns must be the number of cells in the
        // rows above: "a/c|d" is used with 1, and its row 1 and column 0 give start 9, again the
        // "c".
        const qsizetype start = 7 + 2 * (row * columns + column);
        // No selected cells means an insertion point. Otherwise the last cell's paragraph end is
        // left out: 2 cells make 3 characters and 3 cells make 5. Three cells from the start of
        // "a|b/c|d/e|f" thus reach "c" in the second row, which is how the rows expecting a plural
        // "Rows" title touch two rows.
        f.view->setSelectedRange(Range(start, selectedCells == 0 ? 0 : 2 * selectedCells - 1));
    };
}

// For "a|b/c": "a" spans both rows. The numbers given to a block are its row, its row span, its
// column and its column span.
void rowSpanning(platform::TextTableBlock& block, qsizetype row, qsizetype column)
{
    if (row == 0 && column == 0)
        block = platform::TextTableBlock(block.table(), 0, 2, 0, 1);
    // The first column of this row is already covered by "a", so the row's single cell is moved to
    // column 1.
    if (row == 1)
        block = platform::TextTableBlock(block.table(), 1, 1, 1, 1);
}

// For "a/c|d": "a" spans both columns.
void columnSpanning(platform::TextTableBlock& block, qsizetype row, qsizetype column)
{
    // The other cells keep the blocks they were made with, since the second row has a cell of its
    // own in each column.
    if (row == 0 && column == 0)
        block = platform::TextTableBlock(block.table(), 0, 1, 0, 2);
}

// Both indents are set, so decreaseIndents has a hanging indent to take back and is expected to be
// enabled.
const Attributes Indented = paragraphAttributes([](platform::ParagraphStyle& s) {
    s.setFirstLineHeadIndent(36);
    s.setHeadIndent(36);
});
// The counterpart of Indented: with no hanging indent, decreaseIndents is expected to be disabled,
// while decreaseFirstLineIndent still has 36 to take back and is enabled.
const Attributes FirstLineOnly = paragraphAttributes([](platform::ParagraphStyle& s) { s.setFirstLineHeadIndent(36); });
// Used with the text "\t1.\tItem", which holds its marker as characters. The item's own words
// start at 4, so the insertion point {5, 0} in those rows lies past the marker, after the "I".
const Attributes Listed = paragraphAttributes([](platform::ParagraphStyle& s) {
    s.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
});
const Attributes Header2 = paragraphAttributes([](platform::ParagraphStyle& s) { s.setHeaderLevel(2); });
// The represented object of a list menu item. Its first entry is the same format as in Listed, so
// this item is expected to be on inside that list, DiscFormat's to be off there, and both the rows
// with no object and those with this one to swap outside a list.
const QVariant DecimalFormat = QVariantList {QStringLiteral("{decimal}."), 0};
const QVariant DiscFormat = QVariantList {QStringLiteral("{disc}"), 0};

// Bold but not italic, so the same text serves for a trait item that is on and for one that is
// off.
QFont boldFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    return font;
}

// The order of the rows does not affect their results, since the test makes a new view and clears
// the clipboard for each. A disabled command may still change its item: in a table's first row
// "Move Row Up" is expected as the title although the command is off, and with style changes only
// the header level stays checked. Several rows come in pairs that differ in one switch or in the
// selection alone, such as struck text with {0, 3} selected, where strikethrough is enabled, and
// with the insertion point {2, 0}, where it is not.
const ValidationCase Cases[] = {
    // Look-up
    {"look up with a selection", jxcommand::lookUpSelectedRangeInGoogle, {}, true},
    {"look up in an empty text", jxcommand::lookUpSelectedRangeInWikipedia, {.setUp = text("", {0, 0})}, false},
    {"the desktop has no search service", jxcommand::lookUpSelectedRangeInSpotlight, {}, false},
    // Colour panels and tab stops
    {"text colour panel", jxcommand::orderFrontFontForegroundColorPanel, {}, true},
    {"highlight panel in plain text", jxcommand::orderFrontFontBackgroundColorPanel, {.plain = true}, false},
    {"tab stops read-only", jxcommand::removeAllTabStops, {.readOnly = true}, false},
    // Table and list panels
    {"table panel", jxcommand::orderFrontTablePanel, {}, true},
    {"table panel without paragraph formatting", jxcommand::orderFrontTablePanel, {.noParas = true}, false},
    {"list panel without a ruler", jxcommand::orderFrontListPanel, {.noRuler = true}, false},
    {"list panel without text changes", jxcommand::orderFrontListPanel, {.noChanges = true}, false},
    // Font traits
    {"bold on a bold text", jxcommand::changeFontTrait, {.setUp = attributed(platform::FontAttributeName, boldFont())},
        true, 2, {}, ControlState::On},
    {"italic on a bold text", jxcommand::changeFontTrait,
        {.setUp = attributed(platform::FontAttributeName, boldFont())}, true, 1, {}, ControlState::Off},
    {"traits in plain text", jxcommand::changeFontTrait, {.plain = true}, false},
    // Strikethrough
    {"strikethrough", jxcommand::strikethrough, {}, true, 0, {}, ControlState::Off},
    {"strikethrough on struck text", jxcommand::strikethrough,
        {.setUp = attributed(platform::StrikethroughStyleAttributeName, 1)}, true, 0, {}, ControlState::On},
    {"strikethrough at an insertion point in struck typing", jxcommand::strikethrough,
        {.setUp = attributed(platform::StrikethroughStyleAttributeName, 1, {2, 0})}, false},
    {"strikethrough styles only", jxcommand::strikethrough, {.stylesOnly = true}, false},
    {"strikethrough without character formatting", jxcommand::strikethrough, {.noChars = true}, false},
    {"delete struck text", jxcommand::deleteStruckthroughText,
        {.setUp = attributed(platform::StrikethroughStyleAttributeName, 1)}, true},
    {"delete struck text with none struck", jxcommand::deleteStruckthroughText, {}, false},
    // Insertions
    {"insert image", jxcommand::insertImageFromFile, {}, true},
    {"insert image without text changes", jxcommand::insertLinkedImageToFile, {.noChanges = true}, false},
    {"horizontal line in plain text", jxcommand::insertHorizontalLine, {.plain = true}, false},
    {"no-break space in plain text", jxcommand::insertNoBreakSpace, {.plain = true}, true},
    {"word joiner read-only", jxcommand::insertWordJoinerCharacter, {.readOnly = true}, false},
    // Links
    {"unlink a link", jxcommand::unlink,
        {.setUp = attributed(platform::LinkAttributeName, QStringLiteral("https://a.org"))}, true},
    {"unlink without a link", jxcommand::unlink, {}, false},
    {"unlink styles only", jxcommand::unlink,
        {.stylesOnly = true, .setUp = attributed(platform::LinkAttributeName, QStringLiteral("https://a.org"))}, false},
    {"link panel", jxcommand::orderFrontLinkPanel, {}, true},
    {"link panel on a link of another kind", jxcommand::orderFrontLinkPanel,
        {.setUp = attributed(platform::LinkAttributeName, 42)}, false},
    {"link panel read-only", jxcommand::orderFrontLinkPanel, {.readOnly = true}, false},
    // Indents panel
    {"indents panel", jxcommand::orderFrontIndentsAndTabsPanel, {}, true},
    {"indents panel styles only", jxcommand::orderFrontIndentsAndTabsPanel, {.stylesOnly = true}, false},
    // Paragraph moves
    {"paragraph up", jxcommand::moveParagraphsUp, {.setUp = text("A\nB\nC", {2, 0})}, true},
    {"first paragraph up", jxcommand::moveParagraphsUp, {.setUp = text("A\nB\nC", {0, 0})}, false},
    {"paragraph down without text changes", jxcommand::moveParagraphsDown,
        {.noChanges = true, .setUp = text("A\nB\nC", {2, 0})}, false},
    {"selected items up outside a table", jxcommand::moveSelectedItemsUp, {.setUp = text("A\nB\nC", {2, 0})}, true},
    {"selected items up in a table's first row", jxcommand::moveSelectedItemsUp, {.setUp = inTable("a|b/c|d", 2, 0, 0)},
        false},
    {"selected items down in a table", jxcommand::moveSelectedItemsDown, {.setUp = inTable("a|b/c|d", 2, 0, 0)}, true},
    // Table rows and columns
    {"row down, one row", jxcommand::moveTableRowsDown, {.setUp = inTable("a|b/c|d/e|f", 2, 0, 0)}, true, 0, {}, {},
        "Move Row Down"},
    {"rows down, two rows", jxcommand::moveTableRowsDown, {.setUp = inTable("a|b/c|d/e|f", 2, 0, 0, 3)}, true, 0, {},
        {}, "Move Rows Down"},
    {"row up in the first row: titled, disabled", jxcommand::moveTableRowsUp, {.setUp = inTable("a|b/c|d", 2, 0, 0)},
        false, 0, {}, {}, "Move Row Up"},
    {"column left from the second column", jxcommand::moveTableColumnsLeft, {.setUp = inTable("a|b/c|d", 2, 0, 1)},
        true, 0, {}, {}, "Move Column Left"},
    {"columns right, two columns", jxcommand::moveTableColumnsRight, {.setUp = inTable("a|b|c/d|e|f", 3, 0, 0, 2)},
        true, 0, {}, {}, "Move Columns Right"},
    {"add row above", jxcommand::addTextTableRowsAbove, {.setUp = inTable("a|b/c|d", 2, 0, 0)}, true, 0, {}, {},
        "Add Row Above"},
    {"add rows below, two rows", jxcommand::addTextTableRowsBelow, {.setUp = inTable("a|b/c|d", 2, 0, 0, 3)}, true, 0,
        {}, {}, "Add Rows Below"},
    {"delete row", jxcommand::deleteTextTableRows, {.setUp = inTable("a|b/c|d", 2, 1, 0)}, true, 0, {}, {},
        "Delete Row"},
    {"add row outside a table", jxcommand::addTextTableRowsAbove, {.setUp = text("Plain", {0, 0})}, false},
    {"row command in a table with merged rows", jxcommand::sortTextTableRows,
        {.setUp = inTable("a|b/c", 2, 1, 0, 0, rowSpanning)}, false},
    {"row command without a ruler", jxcommand::distributeTextTableRowsEvenly,
        {.noRuler = true, .setUp = inTable("a|b/c|d", 2, 0, 0)}, false},
    {"add column", jxcommand::addTextTableColumnBefore, {.setUp = inTable("a|b/c|d", 2, 0, 0)}, true},
    {"add column in a table with merged columns", jxcommand::addTextTableColumnAfter,
        {.setUp = inTable("a/c|d", 1, 1, 0, 0, columnSpanning)}, false},
    {"borders", jxcommand::removeTextTableBorders, {.setUp = inTable("a|b/c|d", 2, 0, 0)}, true},
    {"borders in a table with merged rows", jxcommand::removeTextTableBorders,
        {.setUp = inTable("a|b/c", 2, 1, 0, 0, rowSpanning)}, false},
    {"remove a table with merged rows", jxcommand::removeTextTable,
        {.setUp = inTable("a|b/c", 2, 1, 0, 0, rowSpanning)}, true},
    {"remove table outside one", jxcommand::removeTextTable, {}, false},
    // Colours from menus
    {"text colour", jxcommand::changeForegroundColorFromMenu, {}, true},
    {"highlight without character formatting", jxcommand::changeBackgroundColorFromMenu, {.noChars = true}, false},
    {"text colour styles only", jxcommand::changeForegroundColorFromMenu, {.stylesOnly = true}, false},
    // Quotes
    {"quotes", jxcommand::educateQuotesInSelectedRanges, {}, true},
    {"quotes in an empty text", jxcommand::straightenQuotesInSelectedRanges, {.setUp = text("", {0, 0})}, false},
    // Ruler
    {"ruler hidden", jxcommand::toggleRuler, {}, true, 0, {}, ControlState::Off, "Show Ruler"},
    {"ruler styles only", jxcommand::toggleRuler, {.stylesOnly = true}, false},
    // Lists
    {"list style", jxcommand::changeListStyle, {}, true},
    {"list style without a ruler", jxcommand::changeListStyle, {.noRuler = true}, false},
    {"no list: the item without a format is on", jxcommand::changeListStyleFromMenu, {}, true, 0, {}, ControlState::On},
    {"no list: a format item is off", jxcommand::changeListStyleFromMenu, {}, true, 0, DecimalFormat,
        ControlState::Off},
    {"in a list: its format is on", jxcommand::changeListStyleFromMenu,
        {.setUp = text(textWith(QStringLiteral("\t1.\tItem"), Listed), {5, 0})}, true, 0, DecimalFormat,
        ControlState::On},
    {"in a list: another format is off", jxcommand::changeListStyleFromMenu,
        {.setUp = text(textWith(QStringLiteral("\t1.\tItem"), Listed), {5, 0})}, true, 0, DiscFormat,
        ControlState::Off},
    {"in a list: no list is off", jxcommand::changeListStyleFromMenu,
        {.setUp = text(textWith(QStringLiteral("\t1.\tItem"), Listed), {5, 0})}, true, 0, {}, ControlState::Off},
    {"cycle in a list", jxcommand::cycleListStyle,
        {.setUp = text(textWith(QStringLiteral("\t1.\tItem"), Listed), {5, 0})}, true},
    {"cycle outside a list", jxcommand::cycleListStyle, {}, false},
    // Case
    {"uppercase", jxcommand::uppercaseSelectedText, {}, true},
    {"small capitals without text changes", jxcommand::smallCapsSelectedText, {.noChanges = true}, false},
    // Copy as
    {"copy as HTML read-only", jxcommand::copyAsHTML, {.readOnly = true}, true},
    {"copy as Markdown without a selection", jxcommand::copyAsMarkdown, {.setUp = text("One", {1, 0})}, false},
    // HTML header level
    {"header level of the paragraph", jxcommand::changeHTMLHeaderLevel,
        {.setUp = text(textWith("Title", Header2), {1, 0})}, true, 2, {}, ControlState::On},
    {"another header level", jxcommand::changeHTMLHeaderLevel, {.setUp = text(textWith("Title", Header2), {1, 0})},
        true, 1, {}, ControlState::Off},
    {"header level styles only: checked, disabled", jxcommand::changeHTMLHeaderLevel,
        {.stylesOnly = true, .setUp = text(textWith("Title", Header2), {1, 0})}, false, 2, {}, ControlState::On},
    {"header level in an empty text", jxcommand::changeHTMLHeaderLevel, {.setUp = text("", {0, 0})}, false},
    // Keep with next
    {"keep with next not allowed", jxcommand::changeKeepWithNext, {}, false},
    {"keep with next on", jxcommand::changeKeepWithNext,
        {.keepWithNext = true, .setUp = attributed(JXKeepWithNextAttributeName, 1)}, true, 1, {}, ControlState::On},
    {"keep with next: the off item", jxcommand::changeKeepWithNext,
        {.keepWithNext = true, .setUp = attributed(JXKeepWithNextAttributeName, 1)}, true, 0, {}, ControlState::Off},
    {"keep with next off", jxcommand::changeKeepWithNext, {.keepWithNext = true}, true, 0, {}, ControlState::On},
    {"can split", jxcommand::toggleKWNCanSplit,
        {.keepWithNext = true, .setUp = attributed(JXKeepWithNextAttributeName, 2)}, true, 0, {}, ControlState::On},
    {"cannot split", jxcommand::toggleKWNCanSplit,
        {.keepWithNext = true, .setUp = attributed(JXKeepWithNextAttributeName, 1)}, true, 0, {}, ControlState::Off},
    // Select Current outside a joined text
    {"select current", jxcommand::selectCurrent, {.setUp = text("", {0, 0})}, true},
    // Underline
    {"underline styles only", jxcommand::changeUnderlineStyle, {.stylesOnly = true}, false},
    {"underline without character formatting", jxcommand::changeUnderlineStyle, {.noChars = true}, false},
    // Pages
    {"next page outside a page view", jxcommand::scrollNextPageToVisible, {}, false},
    // Sorting
    {"sort paragraphs", jxcommand::sortParagraphs, {.setUp = text("b\na\n", {0, 4})}, true},
    {"sort in an empty text", jxcommand::sortSelectedItems, {.setUp = text("", {0, 0})}, false},
    // Equation
    {"equation", jxcommand::insertMathTypeEquation, {}, true},
    {"equation without text changes", jxcommand::insertMathTypeEquation, {.noChanges = true}, false},
    // Indents
    {"indent", jxcommand::increaseIndents, {}, true},
    {"indent without a ruler", jxcommand::increaseFirstLineIndent, {.noRuler = true}, false},
    {"hanging indent styles only", jxcommand::increaseHangingIndent, {.stylesOnly = true}, false},
    {"tail indent out", jxcommand::decreaseTailIndent, {}, true},
    {"tail indent out read-only", jxcommand::decreaseTailIndent, {.readOnly = true}, false},
    // The tail indent goes by its own test alone: without a ruler in a scroll view there is none to give.
    {"tail indent in without a ruler", jxcommand::increaseTailIndent, {}, false},
    {"tail indent in read-only", jxcommand::increaseTailIndent, {.readOnly = true}, false},
    {"outdent an indented paragraph", jxcommand::decreaseIndents,
        {.setUp = text(textWith("Indented", Indented), {0, 3})}, true},
    {"outdent a paragraph with no hanging indent", jxcommand::decreaseIndents,
        {.setUp = text(textWith("Indented", FirstLineOnly), {0, 3})}, false},
    {"outdent a list item", jxcommand::decreaseHangingIndent,
        {.setUp = text(textWith(QStringLiteral("\t1.\tItem"), Listed), {5, 0})}, false},
    {"first line out", jxcommand::decreaseFirstLineIndent, {.setUp = text(textWith("Indented", FirstLineOnly), {0, 3})},
        true},
    {"first line out at 0", jxcommand::decreaseFirstLineIndent, {}, false},
    {"selected items left outside a table", jxcommand::moveSelectedItemsLeft,
        {.setUp = text(textWith("Indented", Indented), {0, 3})}, true},
    {"selected items left with nothing to outdent", jxcommand::moveSelectedItemsLeft, {}, false},
    {"selected items left in a table's second column", jxcommand::moveSelectedItemsLeft,
        {.setUp = inTable("a|b/c|d", 2, 0, 1)}, true},
    {"selected items right", jxcommand::moveSelectedItemsRight, {}, true},
    {"selected items right without paragraph formatting", jxcommand::moveSelectedItemsRight, {.noParas = true}, false},
    {"selected items right in a table's last column", jxcommand::moveSelectedItemsRight,
        {.setUp = inTable("a|b/c|d", 2, 0, 1)}, false},
    // Clean-up and Markdown
    {"to Markdown", jxcommand::convertToMarkdown, {}, true},
    {"from Markdown in plain text", jxcommand::convertFromMarkdown, {.plain = true}, false},
    {"clean spaces in an empty text", jxcommand::convertMultipleSpacesToSingleSpace, {.setUp = text("", {0, 0})},
        false},
    {"clean line breaks without text changes", jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks,
        {.noChanges = true}, false},
    // Styles
    {"copy style styles only", jxcommand::copyStyle, {.stylesOnly = true}, true},
    {"copy style read-only", jxcommand::copyStyle, {.readOnly = true}, false},
    {"paste style with nothing copied", jxcommand::pasteStyle, {}, false},
    {"copy style without styles support", jxcommand::copyStyle, {.noStyles = true}, false},
    {"copy formatting read-only", jxcommand::copyFormatting, {.readOnly = true}, true},
    {"copy formatting in plain text", jxcommand::copyFormatting, {.plain = true}, false},
    {"paste formatting in an empty text", jxcommand::pasteFormatting, {.setUp = text("", {0, 0})}, false},
    // The platform's own
    {"cut", platform::command::cut, {}, true},
    {"cut read-only", platform::command::cut, {.readOnly = true}, false},
};

// Has no state of its own; it gives the parameterized test its name and its parameter type.
class CommandValidation : public ::testing::TestWithParam<ValidationCase> { };

TEST_P(CommandValidation, EnablesChecksAndTitles)
{
    const ValidationCase& c = GetParam();
    // The clipboard is shared by all tests in the process. Without this, something copied earlier
    // could change the answer for a row such as "paste style with nothing copied".
    QGuiApplication::clipboard()->clear();
    // Declared before the fixture, so it is destroyed after it and the view never outlives the
    // delegate it points to.
    StylesDelegate delegate;
    FormattingFixture f;
    // The delegate is the view's source for the styles manager, so a row with noStyles is one
    // without styles support.
    if (!c.situation.noStyles)
        f.view->setDelegate(&delegate);
    // The defaults come first, so a row without a set-up is validated with "One" selected and a
    // row with one simply overwrites them.
    f.setText(AttributedString(QStringLiteral("One two three")));
    f.view->setSelectedRange(Range(0, 3));
    if (c.situation.setUp)
        c.situation.setUp(f);
    // The switches come after the text and the selection, so none of them can get in the way of
    // the set-up. plain, readOnly and noRuler are negated because the view's setters state the
    // opposite; the others are passed on as they are.
    f.view->setRichText(!c.situation.plain);
    f.view->setEditable(!c.situation.readOnly);
    f.view->setDisablesTextChanges(c.situation.noChanges);
    f.view->setDisablesCharacterFormatting(c.situation.noChars);
    f.view->setDisablesParagraphFormatting(c.situation.noParas);
    f.view->setAllowsStyleChangesOnly(c.situation.stylesOnly);
    f.view->setUsesRuler(!c.situation.noRuler);
    // Unlike the switches that restrict the view, this one permits something: the row that leaves
    // it false expects changeKeepWithNext to be disabled.
    f.view->setAllowsKeepWithNext(c.situation.keepWithNext);
    // The item carries data both ways: the tag and the represented object go in with the question,
    // and the state and the title are read back from it.
    platform::MenuItemState item;
    item.tag = c.tag;
    item.representedObject = c.representedObject;
    // A title that no row expects, so a title left as it was can be told from one the command
    // wrote.
    item.title = QStringLiteral("(untitled)");
    // This call has to come first, since it fills in the item checked below. EXPECT lets the state
    // and the title be reported even when the enabled answer is wrong.
    EXPECT_EQ(f.view->validateUserInterfaceItem(c.action, item), c.enabled);
    EXPECT_EQ(item.state, c.state.value_or(ControlState::Off));
    EXPECT_EQ(item.title.toStdString(), c.title ? c.title : "(untitled)");
    // Detaches the delegate while it and the view both still exist, so the view's teardown cannot
    // call into it.
    f.view->setDelegate(nullptr);
}

// Makes one test for each row. Its name ends in the row's index, so a row put in the middle
// renumbers the tests after it; the text printed by PrintTo is the steadier way to find one.
INSTANTIATE_TEST_SUITE_P(EveryRow, CommandValidation, ::testing::ValuesIn(Cases));

// One underline value can check several items of the menu at once, so every tag is asked about
// separately for every value.
TEST(CommandValidationStates, UnderlineItemsByTag)
{
    struct Case {
        qint64 value;
        QList<qint64> onTags; // of 0, 1, 2, 10, 11, 12, 20 and 99
    };
    // A row lists all the tags that must be on, and the others must be off. For 0x0209 those are 2
    // and 12, so 0, 1, 10, 11, 20 and 99 have to stay off. 0x02 turns on 10 but neither 1 nor 2,
    // and 99 is on for no value.
    const Case cases[] = {
        {0, {0}},
        {0x01, {1, 10}},
        {0x09, {2, 10}},
        {0x0101, {1, 11}},
        {0x0209, {2, 12}},
        {0x8001, {1, 10, 20}},
        {0x02, {10}},
    };
    for (const Case& c : cases) {
        FormattingFixture f;
        f.setText(AttributedString(QStringLiteral("Underlined"), {{platform::UnderlineStyleAttributeName, c.value}}));
        f.view->setSelectedRange(Range(0, 4));
        for (qint64 tag : {0, 1, 2, 10, 11, 12, 20, 99}) {
            // A new item for each tag, so a state set for one tag cannot carry over to the next.
            platform::MenuItemState item;
            item.tag = tag;
            // The tag decides only the check mark: the command is expected to be enabled even for
            // 99, which matches no value.
            EXPECT_TRUE(f.view->commandEnabled(jxcommand::changeUnderlineStyle, item));
            // Comparing the two truths catches a tag wrongly on as well as one wrongly off. The
            // message names the value and the tag, because the loops share this one line.
            EXPECT_EQ(item.state == ControlState::On, c.onTags.contains(tag)) << "value " << c.value << " tag " << tag;
        }
    }
    // At an insertion point the typing attributes decide.
    FormattingFixture f;
    f.setText(AttributedString(QStringLiteral("Plain")));
    // An empty range at the end of "Plain", so there is no selected text to take an underline
    // from.
    f.view->setSelectedRange(Range(5, 0));
    // The present typing attributes are copied, extended and set back, so the underline is the
    // only thing that changes.
    Attributes typing = f.view->typingAttributes();
    typing.insert(platform::UnderlineStyleAttributeName, 0x09);
    f.view->setTypingAttributes(typing);
    platform::MenuItemState item;
    // The same pair as in the table above, where 0x09 turns on tag 2, so both sources of
    // attributes are held to the same rule.
    item.tag = 2;
    f.view->commandEnabled(jxcommand::changeUnderlineStyle, item);
    EXPECT_EQ(item.state, ControlState::On);
}

TEST(CommandValidationStates, PasteStyleFollowsTheClipboard)
{
    // Declared before the fixture for the same reason as in the parameterized test: the view holds
    // a pointer to it.
    StylesDelegate delegate;
    FormattingFixture f;
    f.view->setDelegate(&delegate);
    f.setText(AttributedString(QStringLiteral("Text")));
    auto* data = new QMimeData();
    // A single byte of this type is enough for the command to be enabled; no complete style is
    // needed for the question.
    data->setData(JXStylesPasteboardType, QByteArrayLiteral("B"));
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    platform::MenuItemState item;
    EXPECT_TRUE(f.view->commandEnabled(jxcommand::pasteStyle, item));
    // Only the clipboard changes between the two questions, so an answer remembered from the first
    // call would fail the second.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(f.view->commandEnabled(jxcommand::pasteStyle, item));
    f.view->setDelegate(nullptr);
}

TEST(CommandValidationStates, SelectCurrentInAJoinedTextNeedsEveryRangeInADocumentsText)
{
    // Declared before the fixture, because the layout manager is given this storage by reference
    // and must not outlive it.
    JXAggregateTextStorage joined;
    FormattingFixture f;
    f.view->layoutManager()->replaceTextStorage(joined);
    JXTextComponent first;
    first.text = std::make_shared<JXTextStorage>(QStringLiteral("First"));
    // Only the first component gets a title. With titles shown it stands before the first text, so
    // location 0 lies outside that text.
    first.title = QStringLiteral("T");
    JXTextComponent second;
    second.text = std::make_shared<JXTextStorage>(QStringLiteral("Second"));
    joined.setShowsTitles(true);
    joined.setComponents({first, second});
    // The ranges are asked for after the components are set and not worked out by hand, since the
    // title shifts where the texts lie in the joined string.
    const Range firstText = joined.textRanges().at(0);
    const Range secondText = joined.textRanges().at(1);
    platform::MenuItemState item;
    // Both ranges lie wholly inside a text of their own. The first starts one character in, so a
    // range need not begin where its text does.
    f.view->setSelectedRanges({Range(firstText.location + 1, 2), Range(secondText.location, 3)},
        platform::SelectionAffinity::Downstream, false);
    EXPECT_TRUE(f.view->commandEnabled(jxcommand::selectCurrent, item));
    // One range touching the title is enough to refuse.
    f.view->setSelectedRanges(
        {Range(0, 1), Range(secondText.location, 3)}, platform::SelectionAffinity::Downstream, false);
    // The second range is the one accepted above, so the refusal can only come from the first.
    EXPECT_FALSE(f.view->commandEnabled(jxcommand::selectCurrent, item));
}

} // namespace
