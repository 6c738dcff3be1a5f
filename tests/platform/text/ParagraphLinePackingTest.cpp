// A paragraph record's packed lines (the form a long text keeps its lines in while they are not in use) read
// back exactly as they were: inline in the record or in a block of their own, whatever fields differ from
// line to line, after the record moved.

#include "platform/text/LayoutManagerPrivate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using platform::LineBox;
using platform::ParagraphRecord;

namespace {

// Compares the bytes, not the values: 0.0f and -0.0f are equal to EXPECT_EQ but differ here, which
// the negative zero case below relies on.
template <typename T> bool sameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares the fields one by one, the floating-point ones by their bits. A field added to LineBox
// needs a line here too, or packing could lose it and these tests would still pass.
void expectSameLine(const LineBox& actual, const LineBox& expected, size_t index)
{
    SCOPED_TRACE(testing::Message() << "line " << index);
    EXPECT_EQ(actual.start, expected.start);
    EXPECT_EQ(actual.length, expected.length);
    EXPECT_TRUE(sameBits(actual.boxLeft, expected.boxLeft)) << actual.boxLeft << " " << expected.boxLeft;
    EXPECT_TRUE(sameBits(actual.boxWidth, expected.boxWidth)) << actual.boxWidth << " " << expected.boxWidth;
    EXPECT_TRUE(sameBits(actual.textLeft, expected.textLeft)) << actual.textLeft << " " << expected.textLeft;
    EXPECT_TRUE(sameBits(actual.textWidth, expected.textWidth)) << actual.textWidth << " " << expected.textWidth;
    EXPECT_TRUE(sameBits(actual.ascent, expected.ascent));
    EXPECT_TRUE(sameBits(actual.descent, expected.descent));
    EXPECT_TRUE(sameBits(actual.height, expected.height));
    EXPECT_EQ(actual.containerBreak, expected.containerBreak);
    EXPECT_EQ(actual.containerBreakTaken, expected.containerBreakTaken);
    EXPECT_EQ(actual.hyphenated, expected.hyphenated);
    EXPECT_EQ(actual.container, expected.container);
    EXPECT_TRUE(sameBits(actual.top, expected.top)) << actual.top << " " << expected.top;
    EXPECT_TRUE(sameBits(actual.fragmentHeight, expected.fragmentHeight));
    EXPECT_TRUE(sameBits(actual.baseline, expected.baseline));
    EXPECT_TRUE(sameBits(actual.usedTop, expected.usedTop));
    EXPECT_TRUE(sameBits(actual.usedHeight, expected.usedHeight));
}

// A line of 12-point text in a 300-point container with 5 points of padding.
LineBox textLine(int length, float textWidth)
{
    LineBox line;
    line.length = length;
    line.boxLeft = 5;
    line.boxWidth = 290;
    line.textWidth = textWidth;
    line.ascent = 11.140625;
    line.descent = 2.828125;
    line.height = 14;
    line.container = 0;
    line.fragmentHeight = 14;
    line.baseline = 11.140625;
    line.usedHeight = 14;
    return line;
}

// The lines one below the other from the paragraph's top, each starting where the one before ended unless
// it says otherwise (start set).
std::vector<LineBox> stacked(std::vector<LineBox> lines, double top)
{
    int start = 0;
    for (LineBox& line : lines) {
        // A start of 0 counts as not set. Lengths 60, 58 and 61 give starts 0, 60 and 118.
        if (line.start == 0)
            line.start = start;
        // Counts on from the line's own start, so a line placed further on by hand also moves the
        // lines after it.
        start = line.start + line.length;
        line.top = top;
        top += line.fragmentHeight;
    }
    return lines;
}

// Needs at least one expected line, since front() and back() are read without a check. The ASSERTs
// here return only from this helper; the calling test goes on.
void expectLines(const ParagraphRecord& record, const std::vector<LineBox>& expected)
{
    ASSERT_EQ(record.lineCount(), expected.size());
    // The first and last line are read before lines(), while the record may still be packed; after
    // lines() they could no longer show that reading from the packed form works.
    expectSameLine(record.firstLine(), expected.front(), 0);
    expectSameLine(record.lastLine(), expected.back(), expected.size() - 1);
    const std::vector<LineBox>& lines = record.lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        expectSameLine(lines[i], expected[i], i);
}

} // namespace

TEST(ParagraphLinePacking, LinesReadBackExactlyHoweverTheyArePacked)
{
    LineBox withSpacingAfter = textLine(30, 180.25f);
    // Only the fragment and used heights grow; height stays 14, so the three can't be packed as
    // one value.
    withSpacingAfter.fragmentHeight = 18.5;
    withSpacingAfter.usedHeight = 18.5;
    LineBox inNextContainer = textLine(40, 200);
    inNextContainer.container = 1;
    inNextContainer.containerBreak = true;
    inNextContainer.containerBreakTaken = true;
    LineBox notNarrow = textLine(41, 201);
    notNarrow.boxLeft = 0.1; // not held by a float
    notNarrow.textLeft = 3.5f;
    LineBox hyphenated = textLine(45, 288);
    hyphenated.hyphenated = true;
    LineBox farOn = textLine(300, 289.984375f);
    // 1048576, far past the 186 characters of the five lines before it in its case. Being
    // non-zero, it is kept by stacked().
    farOn.start = 1 << 20;
    // 33554432 times 64 is 2 to the power of 31, one more than a signed 32-bit integer holds.
    LineBox largeWidth = textLine(2, float(1 << 25)); // beyond what a count of 1/64 steps holds

    struct Case {
        const char* name;
        std::vector<LineBox> lines;
        double keyTop;
    };
    const std::vector<Case> cases = {
        {"an empty paragraph's line", {textLine(1, 0)}, 0},
        {"a title's line, inline", {textLine(9, 57.5f)}, 1234.5},
        {"a width between 1/64 steps", {textLine(9, 57.3f)}, 14},
        {"a width of negative zero", {textLine(1, -0.0f)}, 28},
        {"a width too large for steps", {largeWidth}, 28},
        {"a paragraph of lines, spacing after the last",
            {textLine(60, 280), textLine(58, 279.5f), textLine(61, 286.015625f), withSpacingAfter}, 98765.25},
        {"fields that differ from line to line",
            {textLine(50, 270), inNextContainer, notNarrow, hyphenated, textLine(10, 60), farOn}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LineBox> expected = stacked(c.lines, c.keyTop);
        ParagraphRecord record;
        // Has to equal the top of the first line, or packLines() refuses, as the next test shows.
        record.keyTop = c.keyTop;
        // The record gets a copy, as the expected lines are compared again after each step.
        record.setLines(std::vector<LineBox>(expected));
        ASSERT_TRUE(record.packLines());
        EXPECT_EQ(record.storedLines(), nullptr) << "packed";
        // Read without unpacking, then moved (inline bytes go with the record), then unpacked.
        ASSERT_EQ(record.lineCount(), expected.size());
        expectSameLine(record.firstLine(), expected.front(), 0);
        // Moving into the vector, growing it and shrinking it can each put the record at another
        // address. A pointer to bytes inside the old record would show up as wrong lines.
        std::vector<ParagraphRecord> moved;
        moved.push_back(std::move(record));
        moved.emplace_back();
        moved.shrink_to_fit();
        expectLines(moved.front(), expected);
        // Packed again from the unpacked lines: the same.
        ASSERT_TRUE(moved.front().packLines());
        expectLines(moved.front(), expected);
    }
}

TEST(ParagraphLinePacking, LinesThatCannotBePackedStayAsTheyAre)
{
    // Tops 50 and 64, starts 0 and 20: lines that meet the rules for packing, so each case below
    // can break a single one.
    const std::vector<LineBox> placed = stacked({textLine(20, 100), textLine(20, 100)}, 50);
    struct Case {
        const char* name;
        std::vector<LineBox> lines;
        double keyTop;
        int tableIndex;
    };
    std::vector<LineBox> gap = placed;
    // The first line ends at 50 + 14 = 64, but the second now starts at 67.
    gap[1].top += 3; // not straight below the line before
    std::vector<LineBox> offTop = placed;
    // The second case leaves its lines as they are and sets the paragraph's top to 49, one away
    // from the first line's 50.
    const std::vector<Case> cases = {
        {"a line below a gap", gap, 50, -1},
        {"a first line away from the paragraph's top", offTop, 49, -1},
        {"lines in a table cell", placed, 50, 0},
        {"a line with a negative length", {[] {
             // The top matches the case's 50, so the length of -1 is the one reason left to
             // refuse.
             LineBox line = textLine(-1, 0);
             line.top = 50;
             return line;
         }()},
            50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphRecord record;
        record.keyTop = c.keyTop;
        record.tableIndex = c.tableIndex;
        record.setLines(std::vector<LineBox>(c.lines));
        // A refusal must change nothing: the lines are still stored unpacked and read back the
        // same.
        EXPECT_FALSE(record.packLines());
        ASSERT_NE(record.storedLines(), nullptr);
        expectLines(record, c.lines);
    }
    ParagraphRecord none;
    // A record that was given no lines has nothing to pack; it refuses and reads as empty.
    // expectLines() can't be used for it.
    EXPECT_FALSE(none.packLines());
    EXPECT_EQ(none.lineCount(), 0U);
    EXPECT_TRUE(none.lines().empty());
}
