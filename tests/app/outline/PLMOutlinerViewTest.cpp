/*
 * Sends keys to a real outliner view and checks the edit, the rows and the fixture's controller
 * afterwards. Most tests build an Outliner, open an edit with the caret at a given index, and then
 * read the editor's text while the edit is open or the stored Item once it has ended. Indexes
 * count characters of the combined text, in which the divider takes one place: in "Title\nsyn" it
 * is at 5 and the synopsis starts at 6. The PLMOutlinerTextStorage tests at the end need no window
 * and check how the divider is found and how the two parts get their look.
 */
#include "app/outline/PLMOutlinerView.h"
#include "OutlinerFixture.h"
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "platform/appkit/Cell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace outlinerviewtest {

// Sets a boolean default for the length of a scope. The destructor removes the key instead of
// putting back an earlier value, so a value set for the key beforehand is lost.
struct ScopedBool {
    QString key;
    ScopedBool(const QString& name, bool value)
        : key(name)
    {
        platform::UserDefaults::standard().setBool(key, value);
    }
    ~ScopedBool() { platform::UserDefaults::standard().removeObject(key); }
};

// Each case gets a fresh view, one key press and one of two checks, depending on whether the edit
// should survive the key.
TEST(PLMOutlinerView, ReturnOpensTheSynopsisOnlyAtTheEndOfATitleAndOtherwiseEndsOrBreaksTheLine)
{
    struct Case {
        const char* name;
        Item item;
        qsizetype caret;
        bool returnEndsEditing;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool stillEditing;
        // The editor's text if the edit goes on, otherwise the combined text of the stored item;
        // the divider flag below is read from the same place.
        QString textAfter;
        bool divider;
    };
    const Item title {QStringLiteral("Title")};
    // Caret 7 in "Title\nsyn" lies between "s" and "yn", so a line break typed there gives
    // "Title\ns\nyn", in which the first break is still the divider.
    const Item withSynopsis {QStringLiteral("Title"), QStringLiteral("syn"), true};
    const Case cases[] = {
        {"Return at the title's end", title, 5, true, Qt::Key_Return, Qt::NoModifier, true, "Title\n", true},
        {"keypad Enter at the title's end", title, 5, true, Qt::Key_Enter, Qt::KeypadModifier, true, "Title\n", true},
        {"Shift-Return at the title's end", title, 5, true, Qt::Key_Return, Qt::ShiftModifier, false, "Title", false},
        {"Return inside the title", title, 2, true, Qt::Key_Return, Qt::NoModifier, false, "Title", false},
        {"Return in the synopsis", withSynopsis, 7, true, Qt::Key_Return, Qt::NoModifier, false, "Title\nsyn", true},
        {"Return in the synopsis, line breaks on", withSynopsis, 7, false, Qt::Key_Return, Qt::NoModifier, true,
            "Title\ns\nyn", true},
        {"keypad Enter in the synopsis, line breaks on", withSynopsis, 7, false, Qt::Key_Enter, Qt::KeypadModifier,
            false, "Title\nsyn", true},
        {"Return inside the title, line breaks on", withSynopsis, 2, false, Qt::Key_Return, Qt::NoModifier, false,
            "Title\nsyn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second row gives a wrongly advancing edit somewhere to go; with one row the checks
        // that no edit moves on would prove little.
        Outliner outliner({c.item, Item {QStringLiteral("Next")}});
        outliner.view->setReturnEndsEditing(c.returnEndsEditing);
        outliner.edit(0, c.caret);
        QTest::keyClick(outliner.editor(), c.key, c.modifiers);
        EXPECT_EQ(outliner.view->isEditing(), c.stillEditing);
        if (c.stillEditing) {
            EXPECT_EQ(outliner.editor()->string(), c.textAfter);
            EXPECT_EQ(outliner.hasDividerInEditor(), c.divider);
            EXPECT_EQ(outliner.view->editedRow(), 0) << "never the next row";
        } else {
            // The edit has ended, so the text is read from the item that setObjectValue filled,
            // which also checks that the divider survived the way back.
            EXPECT_EQ(combined(outliner.item(0)).string(), c.textAfter);
            EXPECT_EQ(outliner.item(0).hasSynopsis, c.divider);
            EXPECT_FALSE(outliner.view->isEditing()) << "no edit in the next row";
        }
    }
}

// Text is typed on both sides of the divider, where it could take over the attributes of its
// neighbour.
TEST(PLMOutlinerView, TypedTextTakesThePartsLookAndNeverCarriesTheDivider)
{
    Outliner outliner({Item {QStringLiteral("Title")}});
    outliner.edit(0, 5);
    QTest::keyClick(outliner.editor(), Qt::Key_Return);
    QTest::keyClicks(outliner.editor(), QStringLiteral("abc"));
    // The text is now "Title\nabc". Index 5 is just before the divider, so the "s" typed there
    // joins the title and pushes the divider from 5 to 6.
    outliner.editor()->setSelectedRange(platform::Range(5, 0));
    QTest::keyClicks(outliner.editor(), QStringLiteral("s"));
    platform::TextStorage& text = *outliner.editor()->textStorage();
    ASSERT_EQ(text.string(), QStringLiteral("Titles\nabc"));
    EXPECT_EQ(PLMOutlinerView::rangeOfTitleDividerInAttributedTitleAndSynopsis(text), platform::Range(6, 1));
    // These are the places of "abc" in "Titles\nabc", the first of them directly after the
    // divider.
    for (qsizetype i : {7, 8, 9})
        EXPECT_FALSE(text.attribute(PLMTitleDivider, i).isValid()) << i;
    const platform::Attributes synopsis = outliner.view->synopsisAttributes();
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 8).value<QFont>(),
        synopsis.value(platform::FontAttributeName).value<QFont>());
    EXPECT_EQ(text.attribute(platform::ForegroundColorAttributeName, 8),
        synopsis.value(platform::ForegroundColorAttributeName));
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 5).value<QFont>(),
        outliner.view->titleAttributesForRow(0, false).value(platform::FontAttributeName).value<QFont>())
        << "text just before the divider is title";
    // Tab leaves the cell and so stores the text; the storage has to be examined before this.
    QTest::keyClick(outliner.editor(), Qt::Key_Tab);
    EXPECT_EQ(outliner.item(0).title, QStringLiteral("Titles"));
    EXPECT_EQ(outliner.item(0).synopsis, QStringLiteral("abc"));
}

// The editor is only asked whether it would allow a change; nothing is replaced. In "Title\nsyn"
// range (3, 4) covers indexes 3 to 6 and so holds the divider, while (0, 9) is the whole text.
TEST(PLMOutlinerView, TheDividerIsGuardedExceptWhereItEndsTheText)
{
    struct Case {
        const char* name;
        Item item;
        QList<platform::Range> ranges;
        // One string for each range; no list at all means a change of attributes only.
        std::optional<QStringList> replacements;
        bool allowed;
    };
    const Item full {QStringLiteral("Title"), QStringLiteral("syn"), true};
    // The combined text is "Title\n", so range (5, 1) is both the divider and the end of the text.
    const Item emptySynopsis {QStringLiteral("Title"), QString(), true};
    const Case cases[] = {
        {"deleting a divider that ends the text", emptySynopsis, {platform::Range(5, 1)}, QStringList {QString()},
            true},
        {"deleting the divider before a synopsis", full, {platform::Range(5, 1)}, QStringList {QString()}, false},
        {"typing over a selection holding it", full, {platform::Range(3, 4)}, QStringList {QStringLiteral("x")}, false},
        {"deleting everything", full, {platform::Range(0, 9)}, QStringList {QString()}, true},
        {"typing in the title", full, {platform::Range(2, 1)}, QStringList {QStringLiteral("y")}, true},
        {"typing in the synopsis", full, {platform::Range(7, 0)}, QStringList {QStringLiteral("y")}, true},
        {"two ranges, one holding it", full, {platform::Range(1, 1), platform::Range(5, 1)},
            QStringList {QString(), QString()}, false},
        {"attributes only", full, {platform::Range(0, 2)}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outliner outliner({c.item});
        outliner.edit(0, 0);
        EXPECT_EQ(outliner.editor()->shouldChangeTextInRanges(c.ranges, c.replacements), c.allowed);
    }
}

TEST(PLMOutlinerView, BackspaceDeletesOnlyADividerBeforeAnEmptySynopsisAndUnboldsTheTitle)
{
    // Turns on the preference the check for a title that is no longer bold depends on. Declared
    // before the outliner, it stays set until the view is gone.
    const ScopedBool unbold(QStringLiteral("PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis"), true);
    Outliner outliner(
        {Item {QStringLiteral("Title"), QString(), true}, Item {QStringLiteral("B"), QStringLiteral("s"), true}});
    // Index 6 is the end of "Title\n", so Backspace is aimed at the divider itself.
    outliner.edit(0, 6);
    QTest::keyClick(outliner.editor(), Qt::Key_Backspace);
    EXPECT_EQ(outliner.editor()->string(), QStringLiteral("Title"));
    EXPECT_FALSE(outliner.hasDividerInEditor());
    EXPECT_FALSE(outliner.editor()->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>().bold());

    // In "B\ns" index 2 is directly after the divider, the same place as in the first row, but
    // here a synopsis follows.
    outliner.edit(1, 2);
    QTest::keyClick(outliner.editor(), Qt::Key_Backspace);
    EXPECT_EQ(outliner.editor()->string(), QStringLiteral("B\ns")) << "a synopsis follows: nothing happens";
    // The selection is the whole text. Replacing it with "x" is refused, although the guard lets
    // the whole text be deleted with an empty replacement.
    outliner.editor()->setSelectedRange(platform::Range(0, 3));
    QTest::keyClicks(outliner.editor(), QStringLiteral("x"));
    EXPECT_EQ(outliner.editor()->string(), QStringLiteral("B\ns")) << "a selection holding the divider";
}

// Walks up, down and left between two single-line rows, where each arrow key at the edge of the
// text has to leave the row.
TEST(PLMOutlinerView, UpOnAFirstLineEditsTheRowAboveAtTheSameHorizontalPlace)
{
    Outliner outliner({Item {QStringLiteral("Alpha beta")}, Item {QStringLiteral("Gamma delta")}});
    outliner.edit(1, 3);
    QTest::keyClick(outliner.editor(), Qt::Key_Up);
    ASSERT_TRUE(outliner.view->isEditingWithFieldEditor());
    EXPECT_EQ(outliner.view->editedRow(), 0);
    EXPECT_EQ(outliner.view->selectedRowIndexes(), platform::IndexSet {0});
    const platform::Range caret = outliner.editor()->selectedRange();
    EXPECT_EQ(caret.length, 0);
    // The place is kept horizontally and not by index. The letters of the two titles differ in
    // width, so the caret may land one character to either side of 3.
    EXPECT_NEAR(double(caret.location), 3.0, 1.0);
    QTest::keyClick(outliner.editor(), Qt::Key_Up);
    EXPECT_EQ(outliner.view->editedRow(), 0) << "no row above the first";
    QTest::keyClick(outliner.editor(), Qt::Key_Down);
    EXPECT_EQ(outliner.view->editedRow(), 1);
    // At index 0 there is nothing further left in this row, so Left goes to the row above. "Alpha
    // beta" has 10 characters, hence the caret at 10.
    outliner.editor()->setSelectedRange(platform::Range(0, 0));
    QTest::keyClick(outliner.editor(), Qt::Key_Left);
    EXPECT_EQ(outliner.view->editedRow(), 0);
    EXPECT_EQ(outliner.editor()->selectedRange(), platform::Range(10, 0)) << "the caret at the end of the row above";
}

// Two rows with two text columns give the round, as column and row: (0, 0), (1, 0), (0, 1), (1, 1)
// and back to (0, 0).
TEST(PLMOutlinerView, TabAndBacktabGoRoundTheTextCellsWrappingAtTheEnds)
{
    Outliner outliner({Item {QStringLiteral("A")}, Item {QStringLiteral("B"), QStringLiteral("syn"), true}});
    outliner.edit(0, 0);
    QTest::keyClick(outliner.editor(), Qt::Key_Tab);
    EXPECT_EQ(outliner.view->editedColumn(), 1);
    EXPECT_EQ(outliner.view->editedRow(), 0);
    QTest::keyClick(outliner.editor(), Qt::Key_Tab);
    EXPECT_EQ(outliner.view->editedColumn(), 0);
    EXPECT_EQ(outliner.view->editedRow(), 1);
    // The cell holds "B\nsyn", but only the one character before the divider is selected.
    EXPECT_EQ(outliner.editor()->selectedRange(), platform::Range(0, 1)) << "the title selected";
    QTest::keyClick(outliner.editor(), Qt::Key_Tab);
    QTest::keyClick(outliner.editor(), Qt::Key_Tab);
    EXPECT_EQ(outliner.view->editedRow(), 0) << "from the last cell to the first";
    EXPECT_EQ(outliner.view->editedColumn(), 0);
    QTest::keyClick(outliner.editor(), Qt::Key_Backtab);
    EXPECT_EQ(outliner.view->editedRow(), 1) << "from the first cell to the last";
    EXPECT_EQ(outliner.view->editedColumn(), 1);
}

// Without an answer from the delegate the stack is emptied when the edit ends; an answer of false
// keeps it. The loop runs the same edit both ways.
TEST(PLMOutlinerView, AnEditsOwnUndoStackUndoesOnlyItsTypingAndIsEmptiedWhenItEnds)
{
    for (const std::optional<bool> clear : {std::optional<bool>(), std::optional<bool>(false)}) {
        SCOPED_TRACE(clear ? "the delegate keeps the stack" : "the stack is cleared");
        Outliner outliner({Item {QStringLiteral("One")}, Item {QStringLiteral("Two")}});
        outliner.controller.customUndo = true;
        outliner.controller.clearUndo = clear;
        outliner.edit(0, 3);
        EXPECT_TRUE(outliner.view->usesCustomUndoStack());
        QTest::keyClicks(outliner.editor(), QStringLiteral("xy"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(outliner.view->customUndoManager().canUndo());
        outliner.editor()->undo();
        EXPECT_EQ(outliner.editor()->string(), QStringLiteral("One"));
        // Puts "xy" back, so that the edit ends with "Onexy" and there is something on the stack
        // to clear or keep.
        outliner.editor()->redo();
        QTest::keyClick(outliner.editor(), Qt::Key_Return);
        EXPECT_EQ(outliner.item(0).title, QStringLiteral("Onexy"));
        EXPECT_FALSE(outliner.view->usesCustomUndoStack());
        // The only set value in the loop is false, so having a value means that something must be
        // left to undo or redo.
        EXPECT_EQ(outliner.view->customUndoManager().canUndo() || outliner.view->customUndoManager().canRedo(),
            clear.has_value());
    }
}

TEST(PLMOutlinerView, ChangingTheWidthOfARowResizingColumnMeasuresTheRowsAgain)
{
    Outliner outliner({Item {QStringLiteral("A")}});
    // Building the fixture may already have caused recalculations, so the test counts from here
    // and not from zero.
    const int before = outliner.controller.rowHeightRecalculations;
    outliner.view->setColumnWidth(PLMOutlinerView::titleColumnIdentifier, 200);
    EXPECT_EQ(outliner.controller.rowHeightRecalculations, before + 1) << "by code";
    outliner.view->header()->resizeSection(0, 180);
    EXPECT_EQ(outliner.controller.rowHeightRecalculations, before + 2) << "as the user drags the header";
    outliner.view->setColumnWidth(QStringLiteral("notes"), 90);
    EXPECT_EQ(outliner.controller.rowHeightRecalculations, before + 2) << "an ordinary column";
}

// The attribute decides, not the line break. "One\nTwo" without it is all title, 7 characters
// long; with it on the first break the title is the first 3 characters, and the later break in the
// synopsis changes nothing.
TEST(PLMOutlinerTextStorage, TheDividerIsTheFirstLineBreakCarryingTheAttribute)
{
    platform::Attributes plain;
    PLMOutlinerTextStorage twoLines(QStringLiteral("One\nTwo"), plain);
    EXPECT_TRUE(twoLines.rangeOfTitleDivider().isNotFound()) << "a plain line break: a two-line title";
    EXPECT_EQ(PLMOutlinerView::rangeOfTitleInAttributedTitleAndSynopsis(twoLines), platform::Range(0, 7));

    PLMOutlinerTextStorage split(combined(Item {QStringLiteral("One"), QStringLiteral("Two\nThree"), true}));
    EXPECT_EQ(split.rangeOfTitleDivider(), platform::Range(3, 1));
    EXPECT_EQ(PLMOutlinerView::rangeOfTitleInAttributedTitleAndSynopsis(split), platform::Range(0, 3));

    // With both parts empty the text is the divider alone, so the title is an empty range at 0 and
    // not a missing one.
    PLMOutlinerTextStorage onlyDivider(combined(Item {QString(), QString(), true}));
    EXPECT_EQ(onlyDivider.rangeOfTitleDivider(), platform::Range(0, 1));
    EXPECT_EQ(PLMOutlinerView::rangeOfTitleInAttributedTitleAndSynopsis(onlyDivider), platform::Range(0, 0));
}

TEST(PLMOutlinerTextStorage, FixingAttributesGivesEachPartItsLookAndLeavesTheRestAlone)
{
    // The storage gives the parts their look as it is built, before any call to fix them. In
    // "Title\nsynopsis" the title is 0 to 4, the divider 5 and the synopsis 6 to 13.
    PLMOutlinerTextStorage text(combined(Item {QStringLiteral("Title"), QStringLiteral("synopsis"), true}));
    const QFont titleFont = text.attribute(platform::FontAttributeName, 0).value<QFont>();
    EXPECT_TRUE(titleFont.bold()) << "titles are bold";
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 8).value<QFont>(),
        PLMPreferencesPanelController::defaultOutlinerSynopsisFont());
    EXPECT_TRUE(text.attribute(PLMTitleDivider, 5).isValid()) << "the divider keeps its attributes";
    // A new title font in the preferences reaches only the parts that are fixed.
    const QString key = QStringLiteral("PLMOutlinerTitleFont");
    // Nine points larger than the present font, so the old and the new title font cannot compare
    // equal.
    platform::UserDefaults::standard().setObject(
        key, PLMPreferenceValues::fontValue(QFont(titleFont.family(), int(titleFont.pointSizeF()) + 9)));
    // Range (7, 3) lies wholly in the synopsis, so the title keeps the old font even though the
    // preference has changed; the next call touches the title and brings in the new one.
    text.fixAttributesInRange(platform::Range(7, 3));
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 0).value<QFont>(), titleFont) << "the title is untouched";
    text.fixAttributesInRange(platform::Range(0, 2));
    EXPECT_NE(text.attribute(platform::FontAttributeName, 0).value<QFont>(), titleFont);
    // The checks above are all EXPECTs, so this line is reached even after a failure and the font
    // does not carry over to later tests.
    platform::UserDefaults::standard().removeObject(key);
}

} // namespace outlinerviewtest
