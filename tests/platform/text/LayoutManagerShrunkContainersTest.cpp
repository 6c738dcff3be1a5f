// Containers shortened one after another (a page walk making room at the foot of each page): placement kept
// above the new ends gives the lines that placing every shortened container again from its top gives.
#include "TextLayoutSupport.h"

#include "platform/text/Typesetter.h"

#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextContainer;

namespace {

constexpr int ShrunkPages = 12;
constexpr double ShrunkPageWidth = 260;
constexpr double ShrunkPageHeight = 180;

struct ShrunkPlacedLine {
    int container;
    QRectF rect;
    QRectF used;
    Range glyphs;
    bool operator==(const ShrunkPlacedLine&) const = default;
};

void PrintTo(const ShrunkPlacedLine& line, std::ostream* out)
{
    *out << "container " << line.container << " rect " << line.rect.x() << "," << line.rect.y() << " "
         << line.rect.width() << "x" << line.rect.height() << " used " << line.used.y() << " " << line.used.width()
         << "x" << line.used.height() << " glyphs " << line.glyphs.location << "+" << line.glyphs.length;
}

// The first line where the two differ (none: the size of the shorter).
size_t firstDifference(const std::vector<ShrunkPlacedLine>& a, const std::vector<ShrunkPlacedLine>& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

// A typesetter that weighs the container's end for paragraphs starting with "K": such a paragraph moves whole to
// the next container when it would not fit where it starts.
class KeepingParagraphsTogether : public platform::Typesetter {
public:
    void beginParagraph() override
    {
        // A rough height from the length: what counts is that the decision weighs the container's end.
        const Range paragraph = paragraphCharacterRange();
        m_moveWhole = startsKept(paragraph) && paragraphOrigin().y() > 0
            && paragraphOrigin().y() + double(paragraph.length / 30 + 1) * 15 > currentTextContainer()->size().height();
        platform::Typesetter::beginParagraph();
    }
    double paragraphSpacingBeforeGlyphAtIndex(qsizetype glyphIndex, QRectF proposed) override
    {
        if (m_moveWhole)
            return currentTextContainer()->size().height() - paragraphOrigin().y();
        return platform::Typesetter::paragraphSpacingBeforeGlyphAtIndex(glyphIndex, proposed);
    }
    bool placementDependsOnContainerEnd(Range paragraph) const override { return startsKept(paragraph); }

private:
    bool startsKept(Range paragraph) const
    {
        const QString& text = layoutManager()->textStorage()->string();
        return paragraph.location < text.size() && text.at(paragraph.location) == u'K';
    }
    bool m_moveWhole = false;
};

// Paragraphs of 1 to 8 lines, some spaced after, some kept together, a page break among them.
void fillShrunkPagesText(TextSystem& system)
{
    ParagraphStyle spaced;
    spaced.setParagraphSpacing(7);
    spaced.setMinimumLineHeight(15);
    spaced.setMaximumLineHeight(15);
    ParagraphStyle plain;
    plain.setMinimumLineHeight(15);
    plain.setMaximumLineHeight(15);
    for (int p = 0; p < 24; ++p) {
        QString paragraph = p % 7 == 3 ? QStringLiteral("K") : QStringLiteral("P");
        const int words = 3 + (p * 11) % 29;
        for (int w = 0; w < words; ++w)
            paragraph += QStringLiteral(" word%1").arg(w);
        paragraph += p == 12 ? QStringLiteral("\f") : QStringLiteral("\n");
        system.append(paragraph, textAttributes(p % 3 == 0 ? spaced : plain));
    }
}

std::vector<ShrunkPlacedLine> placedLinesOf(TextSystem& system)
{
    platform::LayoutManager& manager = *system.layout;
    manager.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    std::vector<ShrunkPlacedLine> lines;
    manager.enumerateLineFragmentsForGlyphRange(Range(0, manager.numberOfGlyphs()),
        [&](QRectF rect, QRectF used, TextContainer& container, Range glyphs, bool&) {
            lines.push_back({manager.indexOfTextContainer(&container), rect, used, glyphs});
        });
    return lines;
}

// Shortens the containers in the given order to the given heights, laying out through the next one after each
// step (as a page walk reads the next page), and answers the lines placed in the end.
std::vector<ShrunkPlacedLine> linesAfterShortening(
    bool keeping, bool keepsTogether, const std::vector<std::pair<int, double>>& steps)
{
    TextSystem system(QSizeF(ShrunkPageWidth, ShrunkPageHeight), 0, ShrunkPages);
    if (keepsTogether)
        system.layout->setTypesetter(std::make_unique<KeepingParagraphsTogether>());
    fillShrunkPagesText(system);
    system.layout->setKeepsPlacementAboveShrunkContainerEnds(keeping);
    placedLinesOf(system);
    for (const auto& [container, height] : steps) {
        system.container(container).setSize(QSizeF(ShrunkPageWidth, height));
        if (container + 1 < ShrunkPages)
            system.layout->ensureLayoutForTextContainer(system.container(container + 1));
    }
    return placedLinesOf(system);
}

} // namespace

TEST(LayoutManagerShrunkContainersTest, KeptPlacementMatchesPlacingAgainFromTheContainersTop)
{
    struct Case {
        const char* name;
        bool keepsTogether;
        std::vector<std::pair<int, double>> steps;
    };
    const std::vector<Case> cases {
        {"each page a little shorter in turn", false, {{0, 160}, {1, 150}, {2, 171}, {3, 120}, {4, 100}}},
        {"cut exactly at a line's end, then within a line", false, {{0, 150}, {1, 157.5}, {2, 30}, {3, 179.9}}},
        {"a later page first, then an earlier one", false, {{3, 90}, {1, 120}, {0, 60}, {2, 140}}},
        {"the same page shortened twice", false, {{1, 160}, {1, 100}, {2, 15}}},
        {"cut within the spacing after a paragraph's last line", false, {{1, 100}, {0, 175}}},
        {"paragraphs kept together", true, {{0, 140}, {1, 120}, {2, 100}, {3, 150}, {4, 90}}},
        {"kept together, shortened twice", true, {{2, 170}, {2, 110}, {0, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShrunkPlacedLine> whole = linesAfterShortening(false, c.keepsTogether, c.steps);
        const std::vector<ShrunkPlacedLine> kept = linesAfterShortening(true, c.keepsTogether, c.steps);
        ASSERT_FALSE(whole.empty());
        const size_t differs = firstDifference(kept, whole);
        EXPECT_EQ(kept.size(), whole.size());
        if (differs < kept.size() && differs < whole.size())
            EXPECT_EQ(kept[differs], whole[differs]) << "line " << differs;
        // The shortening moved text on: the cases test something.
        const std::vector<ShrunkPlacedLine> untouched = linesAfterShortening(false, c.keepsTogether, {});
        const auto firstIn = [](const std::vector<ShrunkPlacedLine>& lines, int container) {
            for (const ShrunkPlacedLine& line : lines) {
                if (line.container == container)
                    return line.glyphs.location;
            }
            return qsizetype(-1);
        };
        EXPECT_NE(firstIn(untouched, c.steps.front().first + 1), firstIn(whole, c.steps.front().first + 1));
        EXPECT_LT(whole.back().container, ShrunkPages - 1);
    }
    {
        SCOPED_TRACE("a page cut just below a paragraph kept together: its typesetter moves it on");
        TextSystem probe(QSizeF(ShrunkPageWidth, ShrunkPageHeight), 0, ShrunkPages);
        fillShrunkPagesText(probe);
        const QString& text = probe.storage->string();
        const std::vector<ShrunkPlacedLine> untouched = linesAfterShortening(false, true, {});
        const auto lineHolding = [](const std::vector<ShrunkPlacedLine>& lines, qsizetype index) {
            for (const ShrunkPlacedLine& line : lines) {
                if (line.glyphs.location <= index && index < line.glyphs.location + line.glyphs.length)
                    return line;
            }
            return ShrunkPlacedLine {};
        };
        int moved = 0;
        for (qsizetype kept = text.indexOf(QStringLiteral("\nK")); kept >= 0;
             kept = text.indexOf(QStringLiteral("\nK"), kept + 1)) {
            const ShrunkPlacedLine first = lineHolding(untouched, kept + 1);
            const qsizetype end = text.indexOf(u'\n', kept + 1) - 1;
            const ShrunkPlacedLine last = lineHolding(untouched, end);
            // Only one that does not open its page can move on whole.
            if (first.rect.top() == 0 || first.container != last.container)
                continue;
            const std::vector<std::pair<int, double>> steps {{last.container, last.rect.bottom() + 1}};
            const std::vector<ShrunkPlacedLine> whole = linesAfterShortening(false, true, steps);
            moved += lineHolding(whole, end).container == last.container + 1 ? 1 : 0;
            const std::vector<ShrunkPlacedLine> keptLines = linesAfterShortening(true, true, steps);
            const size_t differs = firstDifference(keptLines, whole);
            EXPECT_EQ(keptLines.size(), whole.size());
            if (differs < keptLines.size() && differs < whole.size())
                EXPECT_EQ(keptLines[differs], whole[differs]) << "line " << differs;
        }
        // At least one of them fitted and moved on all the same.
        EXPECT_GT(moved, 0);
    }
}

TEST(LayoutManagerShrunkContainersTest, OnlyShorterContainersOfTheSameWidthKeepPlacement)
{
    // Taller containers place again from their tops, kept placement or not.
    for (const QSizeF size : {QSizeF(ShrunkPageWidth, 260), QSizeF(ShrunkPageWidth, ShrunkPageHeight + 0.5)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        auto linesFor = [&](bool keeping) {
            TextSystem system(QSizeF(ShrunkPageWidth, ShrunkPageHeight), 0, ShrunkPages);
            fillShrunkPagesText(system);
            system.layout->setKeepsPlacementAboveShrunkContainerEnds(keeping);
            placedLinesOf(system);
            system.container(1).setSize(size);
            return placedLinesOf(system);
        };
        const std::vector<ShrunkPlacedLine> kept = linesFor(true);
        const std::vector<ShrunkPlacedLine> whole = linesFor(false);
        const size_t differs = firstDifference(kept, whole);
        EXPECT_EQ(kept.size(), whole.size());
        if (differs < kept.size() && differs < whole.size())
            EXPECT_EQ(kept[differs], whole[differs]) << "line " << differs;
    }
}
