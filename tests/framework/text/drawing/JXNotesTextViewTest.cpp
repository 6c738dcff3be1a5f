// The notes view's notepad lines and margin, and its line height measure.

#include "framework/text/JXNotesTextView.h"
#include "DrawingTestSupport.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Responder.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QFontMetricsF>

using namespace drawingtest;
using platform::Range;

namespace {

// Sets up a notes view of fixed size with an inset of 10 across and 6 down, and checks the
// horizontal rules and margin it reports for a rectangle. Expected heights come from the default
// line height measure or from line fragments of the view's own layout manager, whose coordinates
// lack the inset, so 6 is added to them. Colour, margin and text-on-line settings are changed on
// one view between queries, so each expectation depends on the setters run before it. The last
// test draws the view and compares the image with a reference picture.
struct NotesView {
    JXNotesTextView view;
    NotesView()
    {
        view.resize(300, 200);
        view.setTextContainerInset(QSizeF(10, 6));
        view.setDrawsNotepadLines(true);
    }
};

// Two rows of a two-column table, one word a cell.
void appendTable(platform::TextStorage& storage)
{
    // One table is shared by all four blocks, which is what makes the cells parts of the same
    // table; a table made inside the loop would give four separate ones.
    auto table = std::make_shared<platform::TextTable>(2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto block = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
            block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
            platform::ParagraphStyle style;
            style.setTextBlocks({block});
            platform::Attributes attributes = fontAttributes(sans());
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
            // The newline makes each cell a paragraph of its own, carrying its own block. The
            // table adds 4 cells of 5 characters, 20 in all.
            storage.append(platform::AttributedString(QStringLiteral("cell\n"), attributes));
        }
}

} // namespace

TEST(JXNotesTextView, LineHeightFromAttributes)
{
    double baseline = -1;
    const double height = JXDefaultLineHeightFromAttributes(fontAttributes(sans(12)), &baseline);
    System<> system;
    system.storage->setAttributedString(platform::AttributedString(QStringLiteral("Abg"), fontAttributes(sans(12))));
    EXPECT_DOUBLE_EQ(height, system.layout->lineFragmentRectForGlyphAtIndex(0).height());
    EXPECT_DOUBLE_EQ(baseline, height - system.layout->locationForGlyphAtIndex(0).y());
    EXPECT_GT(JXDefaultLineHeightFromAttributes(fontAttributes(sans(24))), height);
}

TEST(JXNotesTextView, AnEmptyNoteIsRuledOneLineHeightApart)
{
    NotesView notes;
    // There is no text to take a font from, so the typing attributes decide the spacing; they must
    // match the font measured below.
    notes.view.setTypingAttributes(fontAttributes(sans(12)));
    double baseline = 0;
    const double height = JXDefaultLineHeightFromAttributes(fontAttributes(sans(12)), &baseline);
    const QRectF rect(0, 20, 300, 100);
    const auto lines = notes.view.notepadLinesInRect(rect);
    ASSERT_GE(lines.lineYs.size(), 3);
    // Rules count from the top of the rectangle plus the inset. With a height of 14 and a baseline
    // of 3, the first is trunc(40) + 0.5 - 3 = 37.5 and the second trunc(54) + 0.5 - 3 = 51.5. The
    // truncation comes before the baseline is taken off.
    EXPECT_DOUBLE_EQ(lines.lineYs[0], std::trunc(20 + 6 + height) + 0.5 - baseline);
    EXPECT_DOUBLE_EQ(lines.lineYs[1], std::trunc(20 + 6 + 2 * height) + 0.5 - baseline);
    EXPECT_GE(lines.lineYs.last(), rect.bottom() - baseline - 1);

    // Off the line: at the bottom of each line.
    notes.view.setDrawsTextOnLine(false);
    EXPECT_DOUBLE_EQ(notes.view.notepadLinesInRect(rect).lineYs[0], std::trunc(20 + 6 + height) + 0.5);
}

TEST(JXNotesTextView, TablesGetNoLinesAndTheLinesGoOnAfterThem)
{
    NotesView notes;
    notes.view.setDrawsTextOnLine(false);
    platform::TextStorage& storage = *notes.view.textStorage();
    storage.setAttributedString(platform::AttributedString(QStringLiteral("Before\n"), fontAttributes(sans())));
    appendTable(storage);
    storage.append(platform::AttributedString(QStringLiteral("After"), fontAttributes(sans())));
    platform::LayoutManager& layout = *notes.view.layoutManager();
    layout.ensureLayoutForCharacterRange(Range(0, storage.length()));
    const QRectF before = layout.lineFragmentRectForGlyphAtIndex(0);
    // "Before" and its newline take indexes 0 to 6, so 7 is the first character of the first cell.
    const QRectF cell = layout.lineFragmentRectForGlyphAtIndex(7);
    const qsizetype afterIndex = storage.string().indexOf(QStringLiteral("After"));
    const QRectF after = layout.lineFragmentRectForGlyphAtIndex(afterIndex);

    const auto lines = notes.view.notepadLinesInRect(QRectF(0, 0, 300, after.bottom() + 6));
    // Moves a rule onto the half point, so a bottom edge at 20.3 is looked up as 20.5. Whole
    // numbers plus a half are exact in a double, which lets contains compare without a tolerance.
    auto ruledAt = [&](double y) { return lines.lineYs.contains(std::trunc(y) + 0.5); };
    EXPECT_TRUE(ruledAt(before.bottom() + 6));
    EXPECT_FALSE(ruledAt(cell.bottom() + 6));
    EXPECT_TRUE(ruledAt(after.bottom() + 6));
}

TEST(JXNotesTextView, ColoursAndMargin)
{
    NotesView notes;
    notes.view.setBackgroundColor(Qt::white);
    EXPECT_EQ(notes.view.notepadLinesInRect(QRectF(0, 0, 300, 50)).color, QColor::fromRgbF(0, 0, 0, 0.15f));
    notes.view.setBackgroundColor(QColor(30, 30, 40));
    EXPECT_EQ(notes.view.notepadLinesInRect(QRectF(0, 0, 300, 50)).color, QColor::fromRgbF(1, 1, 1, 0.1f));

    EXPECT_FALSE(notes.view.notepadLinesInRect(QRectF(0, 0, 300, 50)).marginX);
    notes.view.setDrawsMarginWithLines(true);
    EXPECT_EQ(notes.view.notepadLinesInRect(QRectF(0, 0, 300, 50)).marginX, 7.5);
    // The margin stands at 7.5, left of a rectangle that starts at 20, so none is reported for it.
    EXPECT_FALSE(notes.view.notepadLinesInRect(QRectF(20, 0, 280, 50)).marginX);

    // Without notepad lines nothing is ruled, margin or not.
    notes.view.setDrawsNotepadLines(false);
    // The image starts white and the view's background is dark, so a matching pixel also shows
    // that the background was painted. The margin setting is still on here.
    QImage image = whiteImage(300, 100);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        notes.view.drawViewBackgroundInRect(painter, QRectF(0, 0, 300, 100));
    }
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(image.pixel(x, y), QColor(30, 30, 40).rgb());
}

TEST(JXNotesTextView, RefusesPageBreaksAndKeepsStylesOffNotes)
{
    NotesView notes;
    platform::MenuItemState item;
    EXPECT_FALSE(notes.view.validateUserInterfaceItem(jxcommand::insertPageBreak, item));
    const JXStylesManager styles;
    const QStringList ignored = notes.view.attributesToIgnoreForStylesManager(styles);
    // List equality includes the order of the names, not just which ones are present.
    EXPECT_EQ(ignored,
        QStringList({JXPreserveFormattingAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName,
            JXCommentAttributeName}));
}

TEST(JXNotesTextView, NotepadLinesAroundATablePicture)
{
    NotesView notes;
    notes.view.setDrawsMarginWithLines(true);
    notes.view.setBackgroundColor(Qt::white);
    platform::TextStorage& storage = *notes.view.textStorage();
    storage.setAttributedString(platform::AttributedString(QStringLiteral("A note above\n"), fontAttributes(sans())));
    appendTable(storage);
    storage.append(platform::AttributedString(QStringLiteral("and below the table"), fontAttributes(sans())));
    QImage image = whiteImage(300, 200);
    {
        QPainter painter(&image);
        notes.view.drawRect(painter, QRectF(0, 0, 300, 200));
    }
    EXPECT_TRUE(matchesReference(image, QStringLiteral("notepad-lines-table.png")));
}
