// The title-and-synopsis field editor's two-step Select All and its placeholder, and the radio matrix.

#include "framework/controls/JXFieldEditor.h"
#include "framework/controls/JXRadioMatrixView.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The same name marks the run in the text and tells the editor which attribute to look for. If the
// two differed, the editor would find no division between title and synopsis.
const QString delimiter = QStringLiteral("JXTitleSynopsisDelimiter");

// "Title" + a delimiter run over the break + "Synopsis".
void setTitleAndSynopsis(JXFieldEditor& editor, const QString& title, const QString& breakText, const QString& synopsis)
{
    // The text goes in first, because the range on the next line is counted in it.
    editor.setStringValue(title + breakText + synopsis);
    // For "Title" and a one-character break this is the range at 5 with length 1. With an empty
    // title the run starts at 0.
    editor.textStorage()->addAttribute(delimiter, true, platform::Range(title.size(), breakText.size()));
    editor.setTitleNewlineDelimiterAttribute(delimiter);
}

} // namespace

TEST(JXFieldEditorTest, SelectAllTakesThePartWithTheSelectionThenEverything)
{
    // Ranges are a start and a length. "selection" is set before the first Select All and "first"
    // is expected after it; the second one must give the whole text whatever the case.
    struct Case {
        const char* name;
        platform::Range selection;
        platform::Range first;
    };
    // "Title" 0-5, break 5-6, "Synopsis" 6-14.
    const Case cases[] = {
        {"caret in the title", {2, 0}, {0, 5}},
        {"caret just before the break: the title", {5, 0}, {0, 5}},
        {"caret in the synopsis", {9, 0}, {6, 8}},
        {"selection over the break", {4, 2}, {0, 14}},
        {"selection inside the title", {1, 2}, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case, so the second step of one case cannot affect the first step
        // of the next.
        JXFieldEditor editor;
        setTitleAndSynopsis(editor, QStringLiteral("Title"), QStringLiteral("\n"), QStringLiteral("Synopsis"));
        editor.setSelectedRange(c.selection);
        editor.selectAll();
        // The caret at 9 lies in the synopsis, which starts at 6 and is 8 long. The selection at 4
        // with length 2 covers the title's last letter and the break, belongs to no single part,
        // and so takes all 14 characters at once.
        EXPECT_EQ(editor.selectedRange(), c.first);
        editor.selectAll();
        EXPECT_EQ(editor.selectedRange(), platform::Range(0, 14));
    }

    JXFieldEditor twoCharacterBreak;
    setTitleAndSynopsis(twoCharacterBreak, QStringLiteral("Title"), QStringLiteral("\r\n"), QStringLiteral("Syn"));
    // Position 6 is between the two characters of the break, which belongs to neither part. The
    // whole text is 5 + 2 + 3 = 10 characters long.
    twoCharacterBreak.setSelectedRange({6, 0});
    twoCharacterBreak.selectAll();
    EXPECT_EQ(twoCharacterBreak.selectedRange(), platform::Range(0, 10)) << "a caret inside the break";

    JXFieldEditor noSynopsis;
    setTitleAndSynopsis(noSynopsis, QStringLiteral("Title"), QStringLiteral("\n"), QString());
    noSynopsis.setSelectedRange({2, 0});
    noSynopsis.selectAll();
    // With nothing after the break the first step already takes everything, the break included: 5
    // + 1 = 6.
    EXPECT_EQ(noSynopsis.selectedRange(), platform::Range(0, 6));

    // The same text without a delimiter attribute: the line break alone does not divide it, so the
    // first Select All takes everything.
    JXFieldEditor plain;
    plain.setStringValue(QStringLiteral("Title\nSynopsis"));
    plain.setSelectedRange({2, 0});
    plain.selectAll();
    EXPECT_EQ(plain.selectedRange(), platform::Range(0, 14));
}

TEST(JXFieldEditorTest, ThePlaceholderShowsForAnEmptyTitleAndBackgroundsOnlyWhereAllowed)
{
    JXFieldEditor editor;
    editor.setTitlePlaceholderString(QStringLiteral("Untitled"));
    setTitleAndSynopsis(editor, QString(), QStringLiteral("\n"), QStringLiteral("Synopsis"));
    EXPECT_TRUE(editor.showsTitlePlaceholder());
    // The title's own character (typed with the title's attributes, not the break's).
    editor.textStorage()->replaceCharacters(platform::Range(0, 0), platform::AttributedString(QStringLiteral("T")));
    EXPECT_FALSE(editor.showsTitlePlaceholder()) << "typing the first title character hides it";

    JXFieldEditor plain;
    plain.setTitlePlaceholderString(QStringLiteral("Untitled"));
    plain.setStringValue(QStringLiteral("\nSynopsis"));
    // Here no delimiter attribute is set, and a text that begins with a line break still counts as
    // having an empty title.
    EXPECT_TRUE(plain.showsTitlePlaceholder());
    plain.setStringValue(QStringLiteral("No break at all"));
    EXPECT_FALSE(plain.showsTitlePlaceholder());

    editor.setAllowsBackgroundDrawing(false);
    editor.setDrawsBackground(true);
    EXPECT_FALSE(editor.drawsBackground());
    editor.setAllowsBackgroundDrawing(true);
    // The request is repeated after drawing is allowed, so the test does not rely on the refused
    // one having been remembered.
    editor.setDrawsBackground(true);
    EXPECT_TRUE(editor.drawsBackground());

    // Leaving the editor ends the cell's settings.
    QFocusEvent out(QEvent::FocusOut);
    // The event is sent directly, so the editor need not be shown or hold the focus.
    QCoreApplication::sendEvent(&editor, &out);
    EXPECT_TRUE(editor.titlePlaceholderString().isEmpty());
    EXPECT_TRUE(editor.titleNewlineDelimiterAttribute().isEmpty());
}

TEST(JXRadioMatrixViewTest, ButtonsInPositionOrderPushTagAndIndex)
{
    JXRadioMatrixView matrix;
    const QList<QPoint> places {{10, 60}, {10, 0}, {10, 30}};
    const QList<qint64> tags {30, 10, 20};
    QList<QRadioButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QStringLiteral("Choice %1").arg(i), &matrix);
        // The two directions have to give different orders. The buttons land at (10, 60), (110, 0)
        // and (210, 30), so top to bottom they are 1, 2, 0 and left to right 0, 1, 2.
        button->move(places[i].x() + i * 100, places[i].y());
        button->setProperty("tag", tags[i]);
        buttons.append(button);
    }
    // Called once the buttons are in place, since their order is taken from their positions and
    // not from the order in which they were made.
    matrix.updateButtonsList();
    EXPECT_EQ(matrix.buttons(), (QList<QAbstractButton*> {buttons[1], buttons[2], buttons[0]}));
    matrix.setVertical(false);
    EXPECT_EQ(matrix.buttons(), (QList<QAbstractButton*> {buttons[0], buttons[1], buttons[2]}));
    matrix.setVertical(true);

    // Both start at -1, a value that no button here has, so a binding that was not called would be
    // noticed.
    qint64 boundTag = -1;
    qsizetype boundIndex = -1;
    // The binding writes the value back into the matrix, as an observed model would, so the click
    // must cope with being answered by a new selection.
    matrix.selectedTagBinding = [&](qint64 tag) {
        boundTag = tag;
        matrix.setSelectedTag(tag);
    };
    matrix.selectedIndexBinding = [&](qsizetype index) {
        boundIndex = index;
        matrix.setSelectedIndex(index);
    };
    buttons[2]->click();
    EXPECT_EQ(boundTag, 20);
    // The index counts in position order, not in creation order: the third button made is the
    // second from the top.
    EXPECT_EQ(boundIndex, 1);
    EXPECT_EQ(matrix.selectedTag(), 20);
    EXPECT_TRUE(buttons[2]->isChecked());

    matrix.setSelectedTag(99);
    for (QRadioButton* button : buttons)
        EXPECT_FALSE(button->isChecked()) << "no button has that tag";
    matrix.setSelectedIndex(2);
    EXPECT_TRUE(buttons[0]->isChecked());
    // A missing value is taken as index 0, which selects the topmost button, the second one made.
    matrix.setNilValueForKey(QStringLiteral("selectedIndex"));
    EXPECT_EQ(matrix.selectedIndex(), 0);
    EXPECT_TRUE(buttons[1]->isChecked());
}
