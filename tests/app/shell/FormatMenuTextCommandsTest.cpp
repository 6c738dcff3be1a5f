// The Format menu's and Edit > Insert's text commands, chosen from the main menu on the editor's text: each item
// is there, enabled only where its command can act, and its command does its work on the text.
#include "framework/text/tables/TableFixture.h"
#include "tests/app/window/WindowTestSupport.h"

#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <functional>

namespace formatmenutextcommandstest {

using platform::AttributedString;
using platform::Range;

// A named constant keeps the invisible character apart from an ordinary space, since the expected
// strings below would look the same with either.
const QChar NoBreakSpace(0x00A0);

// The tests drive a real main menu against a real editor view. Each one gets the focused view from
// focusedEditorText, finds an item with itemSending, puts text and a selection in place with
// setText, then validates and performs the item and reads the text storage back. The item is never
// handed the view, so the view must hold the keyboard focus for the command to reach it.
class FormatMenuTextCommands : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // The shell exists before the base fixture sets up and goes only after the base has torn
        // down, so the window and document used in a test live wholly inside the shell's lifetime.
        // Keep the two orders mirrored.
        shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {false});
        ProjectWindowTest::SetUp();
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        shell.reset();
    }

    // The editor's text of a text document, with the keyboard (null when it does not come).
    JXBaseTextView* focusedEditorText()
    {
        // There are three ways to get null: the text view does not become visible, the window does
        // not become active, or the focus does not arrive. Callers must therefore assert the
        // result before using it.
        openWindow();
        shell->documentController().addDocument(document);
        PLMDocumentViewController& pane = *controller->mainDocumentViewController();
        pane.setBinderDocuments({item(QStringLiteral("s1"))});
        // The text view appears some time after the binder document is set, so the wait checks the
        // pointer first and its visibility second.
        if (!waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }))
            return nullptr;
        JXBaseTextView* text = pane.firstTextView();
        QWidget* window = controller->window();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        // Qt ignores setFocus on a widget that already has the focus. Dropping it first makes sure
        // the view gets a focus-in event.
        text->clearFocus();
        text->setFocus(Qt::OtherFocusReason);
        return waitUntil([&] { return window->focusWidget() == text; }) ? text : nullptr;
    }

    // The main menu's item sending the command with the tag.
    platform::MenuItem* itemSending(const platform::CommandId& command, qint64 tag = 0) const
    {
        // Both the command and the tag have to match, because several items share one command:
        // insertHorizontalLine has tags 0, 1 and 2. The first match in the menu's order wins, and
        // null means that there is no such item.
        for (platform::MenuItem* item : shell->delegate().mainMenu().allItems()) {
            if (item->actionName() == command && item->tag() == tag)
                return item;
        }
        return nullptr;
    }

    // The text in the editor as the user would leave it: typed, with the selection.
    static void setText(JXBaseTextView& view, const AttributedString& text, Range selection)
    {
        // The text goes in first, then the events it queued are run, and the selection is set
        // last, so that it is the one in force when an item is validated.
        view.setAttributedString(text);
        QApplication::processEvents();
        view.setSelectedRange(selection);
    }

    // Where no paragraph style is stored, the variant is invalid and converts to a
    // default-constructed ParagraphStyle, so a result by itself does not prove that the attribute
    // is present.
    static platform::ParagraphStyle paragraphStyleAt(JXBaseTextView& view, qsizetype index)
    {
        return view.textStorage()
            ->attribute(platform::ParagraphStyleAttributeName, index)
            .value<platform::ParagraphStyle>();
    }

    // Supplies the main menu that itemSending searches and the controller that the test's document
    // joins. It is set only between SetUp and TearDown.
    std::unique_ptr<PLMApplicationShell> shell;
};

AttributedString plain(const QString& text)
{
    return AttributedString(text);
}

// Only the range gets the attribute. The rest of the text carries none, which lets a test tell the
// changed part from the untouched part.
AttributedString withAttribute(const QString& text, const QString& name, const QVariant& value, Range range)
{
    platform::MutableAttributedString made(AttributedString {text});
    made.addAttribute(name, value, range);
    return AttributedString(made);
}

AttributedString withBold(const QString& text, Range range)
{
    QFont bold(QStringLiteral("Helvetica"), 12);
    // The copy is taken before the weight is set, so the two fonts differ in nothing but boldness.
    // The regular font covers the whole text and the bold one is then laid over the range.
    QFont regular = bold;
    bold.setBold(true);
    platform::MutableAttributedString made(AttributedString(text, {{platform::FontAttributeName, regular}}));
    made.addAttribute(platform::FontAttributeName, bold, range);
    return AttributedString(made);
}

// One menu choice and its result. The title may be a path such as "Insert Line > Short", of which
// only the last part is the item's own title. The tag picks among items that send the same
// command.
struct RewriteCase {
    const char* title;
    platform::CommandId command;
    qint64 tag;
    AttributedString text;
    Range selection;
    QString expected;
    // Disabled on this text with this selection (none: the item is enabled on any text).
    std::optional<std::pair<AttributedString, Range>> disabledOn;
};

// The rows share one view, but each replaces the whole text and selection, so they do not depend
// on each other and can be reordered.
TEST_F(FormatMenuTextCommands, ChoosingAnItemRewritesTheText)
{
    // The inserted lines are runs of non-breaking spaces: 100 for Centered and 40 for Short. To
    // Right Margin uses one such space and a tab instead.
    const QString hundred(100, NoBreakSpace), forty(40, NoBreakSpace);
    const std::pair<AttributedString, Range> empty {plain(QString()), Range(0, 0)};
    // Ranges are a start and a length. Strip Leading Tabs selects (3, 8), from inside "one" up to
    // the second paragraph's tab, yet both paragraphs lose their leading tabs while the tab before
    // "two" stays. Renumbering counts "." and ")" apart, so 4. 7) 9. becomes 1. 1) 2. The struck
    // range (5, 5) is "gone " with its space, which leaves "keep here". That row is disabled on
    // the same words and selection without the attribute, so it is the strikethrough that enables
    // the item.
    const RewriteCase cases[] = {
        {"Clean Spaces", jxcommand::convertMultipleSpacesToSingleSpace, 0, plain(QStringLiteral("one    two")),
            Range(0, 0), QStringLiteral("one two"), empty},
        {"Clean Line Breaks", jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks, 0,
            plain(QStringLiteral("one\n\n\ntwo")), Range(0, 0), QStringLiteral("one\ntwo"), empty},
        {"Strip Leading Tabs", jxcommand::stripLeadingTabs, 0, plain(QStringLiteral("\t\tone\ttwo\n\tthree")),
            Range(3, 8), QStringLiteral("one\ttwo\nthree"), {}},
        {"Convert from Markdown", jxcommand::convertFromMarkdown, 0, plain(QStringLiteral("Some **bold** words")),
            Range(0, 0), QStringLiteral("Some bold words"), empty},
        {"Convert to Markdown", jxcommand::convertToMarkdown, 0, withBold(QStringLiteral("Some bold words"), {5, 4}),
            Range(0, 0), QStringLiteral("Some **bold** words"), empty},
        {"Renumber Paragraphs", jxcommand::renumberParagraphs, 0, plain(QStringLiteral("4. a\n7) b\n9. c")),
            Range(0, 0), QStringLiteral("1. a\n1) b\n2. c"), {}},
        {"Delete Struck-Through Text", jxcommand::deleteStruckthroughText, 0,
            withAttribute(QStringLiteral("keep gone here"), platform::StrikethroughStyleAttributeName, 1, {5, 5}),
            Range(0, 14), QStringLiteral("keep here"),
            std::pair {plain(QStringLiteral("keep gone here")), Range(0, 14)}},
        {"Insert Non-Breaking Space", jxcommand::insertNoBreakSpace, 0, plain(QStringLiteral("Ab")), Range(1, 0),
            QStringLiteral("A\u00A0b"), {}},
        {"Insert Word Joiner", jxcommand::insertWordJoinerCharacter, 0, plain(QStringLiteral("Ab")), Range(1, 0),
            QStringLiteral("A\u2060b"), {}},
        {"Insert Line > Centered", jxcommand::insertHorizontalLine, 0, plain(QStringLiteral("ab\n")), Range(3, 0),
            QStringLiteral("ab\n") + hundred + u'\n', {}},
        {"Insert Line > To Right Margin", jxcommand::insertHorizontalLine, 1, plain(QStringLiteral("ab\n")),
            Range(3, 0), QStringLiteral("ab\n") + NoBreakSpace + QStringLiteral("\t\n"), {}},
        {"Insert Line > Short", jxcommand::insertHorizontalLine, 2, plain(QStringLiteral("ab\n")), Range(3, 0),
            QStringLiteral("ab\n") + forty + u'\n', {}},
    };
    JXBaseTextView* focused = focusedEditorText();
    ASSERT_TRUE(focused);
    JXBaseTextView& view = *focused;
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.title);
        platform::MenuItem* item = itemSending(c.command, c.tag);
        ASSERT_TRUE(item);
        // Section -1 is the part after the last separator, or the whole title when there is none.
        EXPECT_EQ(item->title(), QString::fromUtf8(c.title).section(QStringLiteral(" > "), -1));
        // The disabled case runs first, on the same item, so the later validation also shows that
        // the item becomes enabled again when the text changes.
        if (c.disabledOn) {
            setText(view, c.disabledOn->first, c.disabledOn->second);
            EXPECT_FALSE(item->validate());
        }
        setText(view, c.text, c.selection);
        ASSERT_TRUE(item->validate());
        ASSERT_TRUE(item->performAction());
        EXPECT_EQ(view.string(), c.expected);
    }
}

// Each row sets an underline on "word", chooses one item and checks the stored number, the
// neighbouring character and the item's check mark.
TEST_F(FormatMenuTextCommands, UnderlineStyleItemsApplyTheirVariantAndShowTheSelections)
{
    // Line style and pattern are separate parts of one number. Dotted on nothing gives 1 + 256 =
    // 257, so a pattern brings a single line with it. Dashed turns 257 into 1 + 512 = 513,
    // replacing the pattern and keeping the line, and Solid takes the pattern away to leave 1. By
    // Word adds 32768 to a double line's 9. Single on 1 acts as a toggle and gives 0, while None
    // clears line and pattern together.
    const struct {
        const char* title;
        qint64 tag;
        int underlineBefore;
        int underlineAfter;
        // Whether the item then has its check mark.
        bool shownAfter;
    } cases[] = {
        {"Single", 1, 0, 1, true},
        {"Single", 1, 1, 0, false},
        {"Double", 2, 1, 9, true},
        {"Dotted", 11, 0, 257, true},
        {"Dashed", 12, 257, 513, true},
        {"Solid", 10, 513, 1, true},
        {"By Word", 20, 9, 9 + 32768, true},
        {"None", 0, 9 + 256, 0, true},
    };
    JXBaseTextView* focused = focusedEditorText();
    ASSERT_TRUE(focused);
    JXBaseTextView& view = *focused;
    // A missing attribute reads as 0, so this does not tell an underline that was removed from one
    // stored as 0.
    const auto underlineAt = [&](qsizetype index) {
        return view.textStorage()->attribute(platform::UnderlineStyleAttributeName, index).toInt();
    };
    for (const auto& c : cases) {
        // The starting value is part of the trace because "Single" occurs twice in the table.
        SCOPED_TRACE(std::string(c.title) + " on " + std::to_string(c.underlineBefore));
        platform::MenuItem* item = itemSending(jxcommand::changeUnderlineStyle, c.tag);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(item->parentMenu()->title(), QStringLiteral("Underline Style"));
        // A starting value of 0 means text with no underline attribute at all, not an attribute
        // holding 0.
        setText(view,
            c.underlineBefore ? withAttribute(
                QStringLiteral("a word here"), platform::UnderlineStyleAttributeName, c.underlineBefore, {2, 4})
                              : plain(QStringLiteral("a word here")),
            Range(2, 4));
        ASSERT_TRUE(item->validate());
        ASSERT_TRUE(item->performAction());
        EXPECT_EQ(underlineAt(2), c.underlineAfter);
        // Index 1 is the space just before the selection (2, 4), so a change that spreads past the
        // selection's start would show here.
        EXPECT_EQ(underlineAt(1), 0);
        EXPECT_EQ(view.string(), QStringLiteral("a word here"));
        // The item shows what the selection now has.
        item->validate();
        // The check mark is compared after a second validate, which is what brings the item's
        // state up to date with the changed selection.
        EXPECT_EQ(item->state() == platform::ControlState::On, c.shownAfter);
    }
}

// The steps build on one another in a single text, so their order matters: each indent starts from
// what the step before left behind.
TEST_F(FormatMenuTextCommands, IndentItemsMoveTheParagraphsIndentsAndRemoveTabStopsClearsThem)
{
    JXBaseTextView* focused = focusedEditorText();
    ASSERT_TRUE(focused);
    JXBaseTextView& view = *focused;
    // The selection lies in the first paragraph, which takes up indexes 0 to 14 with its line
    // break. Index 16 is therefore inside the second paragraph and serves below as the untouched
    // one.
    setText(view, plain(QStringLiteral("One paragraph.\nAnother.")), Range(2, 3));
    // This lambda returns a value, so it cannot use a fatal ASSERT. It records the failure and
    // returns null.
    const auto item = [&](const platform::CommandId& command) {
        platform::MenuItem* found = itemSending(command);
        EXPECT_TRUE(found) << command.name().toStdString();
        return found;
    };
    // A fatal failure in here leaves only the lambda, not the test around it.
    const auto choose = [&](const platform::CommandId& command) {
        platform::MenuItem* chosen = item(command);
        ASSERT_TRUE(chosen && chosen->validate()) << command.name().toStdString();
        ASSERT_TRUE(chosen->performAction());
    };
    // Nothing to take away at no indent.
    EXPECT_FALSE(item(jxcommand::decreaseFirstLineIndent)->validate());
    EXPECT_FALSE(item(jxcommand::decreaseHangingIndent)->validate());

    // One step is 18 points. The first-line and hanging indents are checked separately, as each
    // command moves only its own value.
    choose(jxcommand::increaseFirstLineIndent);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 0).firstLineHeadIndent(), 18.0);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 16).firstLineHeadIndent(), 0.0);
    choose(jxcommand::increaseHangingIndent);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 0).headIndent(), 18.0);
    choose(jxcommand::decreaseHangingIndent);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 0).headIndent(), 0.0);
    choose(jxcommand::decreaseFirstLineIndent);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 0).firstLineHeadIndent(), 0.0);

    // The tail indent moves in only with the ruler shown; from the right margin it moves in one step and back
    // out.
    view.setRulerVisible(false);
    EXPECT_FALSE(item(jxcommand::increaseTailIndent)->validate());
    view.setRulerVisible(true);
    choose(jxcommand::increaseTailIndent);
    // A positive tail indent is measured from the leading edge, so a larger value lies further
    // out. Moving out by one step thus adds 18 to the value read here.
    const double inward = paragraphStyleAt(view, 0).tailIndent();
    EXPECT_GT(inward, 0.0);
    choose(jxcommand::decreaseTailIndent);
    EXPECT_DOUBLE_EQ(paragraphStyleAt(view, 0).tailIndent(), inward + 18.0);

    // There must be stops to remove, or the check after the command would prove nothing. The
    // second paragraph keeps its stops.
    ASSERT_FALSE(paragraphStyleAt(view, 0).tabStops().isEmpty());
    choose(jxcommand::removeAllTabStops);
    EXPECT_TRUE(paragraphStyleAt(view, 0).tabStops().isEmpty());
    EXPECT_FALSE(paragraphStyleAt(view, 16).tabStops().isEmpty());
    EXPECT_EQ(view.string(), QStringLiteral("One paragraph.\nAnother."));
}

// The two items share one command and differ by tag: 0 sorts ascending and 1 descending.
TEST_F(FormatMenuTextCommands, SortTableRowsItemsSortTheTableAtTheSelectionOnly)
{
    JXBaseTextView* focused = focusedEditorText();
    ASSERT_TRUE(focused);
    JXBaseTextView& view = *focused;
    platform::MenuItem* ascending = itemSending(jxcommand::sortTextTableRows, 0);
    platform::MenuItem* descending = itemSending(jxcommand::sortTextTableRows, 1);
    ASSERT_TRUE(ascending && descending);
    EXPECT_EQ(ascending->title(), QStringLiteral("Sort Table Rows Ascending"));
    EXPECT_EQ(descending->title(), QStringLiteral("Sort Table Rows Descending"));

    // Outside a table there are no rows to sort.
    setText(view, plain(QStringLiteral("No table here.")), Range(0, 0));
    EXPECT_FALSE(ascending->validate());

    // The fixture text lists rows between slashes and cells between bars, so this is a table of
    // three rows and two columns.
    const tablefixture::TableText table = tablefixture::makeTableText(QStringLiteral("b|1/c|2/a|3"));
    const auto rowsOfTable = [&] {
        QStringList rows;
        for (const QString& line : view.string().split(u'\n'))
            rows << line;
        return rows.mid(1, 6).join(u'|');
    };
    setText(view, table.text, Range(table.tableStart, 0));
    ASSERT_TRUE(descending->validate());
    ASSERT_TRUE(descending->performAction());
    // Rows move whole and the first column is the key. Sorting on the numbers would have put a|3
    // first.
    EXPECT_EQ(rowsOfTable(), QStringLiteral("c|2|b|1|a|3"));
    // The selection is not set again, so this also checks that it still lies in the table after
    // the first sort.
    ASSERT_TRUE(ascending->validate());
    ASSERT_TRUE(ascending->performAction());
    EXPECT_EQ(rowsOfTable(), QStringLiteral("a|3|b|1|c|2"));
    // The paragraphs around the table must keep their places, as only the table's rows are sorted.
    EXPECT_TRUE(view.string().startsWith(QStringLiteral("Before\n")));
    EXPECT_TRUE(view.string().endsWith(QStringLiteral("After\n")));
}

} // namespace formatmenutextcommandstest
