#include "TextLayoutSupport.h"

#include "platform/foundation/DelayedPerform.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/Typesetter.h"

#include "support/ExternalTool.h"
#include "support/TextRecordingDevice.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextAlignment;
using platform::TextContainer;
using platform::TextTab;

namespace {

constexpr double Tolerance = 0.01;

ParagraphStyle styled(const std::function<void(ParagraphStyle&)>& change)
{
    ParagraphStyle style;
    change(style);
    return style;
}

TextTab tab(TextAlignment alignment, double location, const QString& terminators = QString())
{
    QVariantMap options;
    if (!terminators.isEmpty())
        options.insert(platform::TabColumnTerminatorsAttributeName, terminators);
    return TextTab(alignment, location, options);
}

void expectRect(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), Tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), Tolerance) << what;
    EXPECT_NEAR(actual.width(), expected.width(), Tolerance) << what;
    EXPECT_NEAR(actual.height(), expected.height(), Tolerance) << what;
}

const QString LongText = QStringLiteral(
    "The quick brown fox jumps over the lazy dog and keeps running through the fields until the sun goes down.");

} // namespace

// Line fragments, used rects and insertion points for paragraph styles, in a 300-point container with
// 5 points of padding.
TEST(LayoutManagerTest, GeometryFollowsTheParagraphStyle)
{
    const double W = 300;
    const double hello = widthOf(QStringLiteral("Hello"));
    struct Check {
        enum Kind { Fragment, Used, Caret, CaretLine } kind;
        qsizetype index;
        QRectF rect; // Fragment, Used
        double x = 0; // Caret: x; CaretLine: y of the caret's line top
    };
    struct Case {
        const char* name;
        QString text;
        ParagraphStyle style;
        qsizetype lines;
        std::vector<Check> checks;
    };
    const double LH = LineHeight12;
    const std::vector<Case> cases = {
        {"plain", QStringLiteral("Hello world"), ParagraphStyle(), 1,
            {{Check::Fragment, 0, QRectF(0, 0, W, LH)},
                {Check::Used, 0, QRectF(0, 0, 10 + widthOf(QStringLiteral("Hello world")), LH)},
                {Check::Caret, 0, {}, 5}, {Check::Caret, 11, {}, 5 + widthOf(QStringLiteral("Hello world"))}}},
        {"spacing before, between lines and after", QStringLiteral("A\nB"), styled([](ParagraphStyle& s) {
             s.setParagraphSpacingBefore(4);
             s.setLineSpacing(2);
             s.setParagraphSpacing(10);
         }),
            2,
            {{Check::Fragment, 0, QRectF(0, 0, W, 4 + LH + 2 + 10)},
                {Check::Used, 0, QRectF(0, 4, 10 + widthOf(QStringLiteral("A")), LH + 2)},
                {Check::Fragment, 2, QRectF(0, 16 + LH, W, 4 + LH + 2 + 10)}}},
        {"line height multiple", QStringLiteral("A"), styled([](ParagraphStyle& s) { s.setLineHeightMultiple(2); }), 1,
            {{Check::Fragment, 0, QRectF(0, 0, W, 2 * LH)}}},
        {"minimum line height", QStringLiteral("A"), styled([](ParagraphStyle& s) { s.setMinimumLineHeight(20); }), 1,
            {{Check::Fragment, 0, QRectF(0, 0, W, 20)}}},
        {"maximum line height", QStringLiteral("A"), styled([](ParagraphStyle& s) { s.setMaximumLineHeight(10); }), 1,
            {{Check::Fragment, 0, QRectF(0, 0, W, 10)}}},
        {"first line, head and tail indents", LongText, styled([](ParagraphStyle& s) {
             s.setFirstLineHeadIndent(20);
             s.setHeadIndent(10);
             s.setTailIndent(-30);
         }),
            3, {{Check::Caret, 0, {}, 25}, {Check::CaretLine, 0, {}, 0}}},
        {"right alignment", QStringLiteral("Hello"),
            styled([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Right); }), 1,
            {{Check::Caret, 0, {}, W - 5 - hello}, {Check::Caret, 5, {}, W - 5}}},
        {"centred", QStringLiteral("Hello"), styled([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Center); }),
            1, {{Check::Caret, 0, {}, 5 + (W - 10 - hello) / 2}}},
        {"right alignment with a tail indent", QStringLiteral("Hello"), styled([](ParagraphStyle& s) {
             s.setAlignment(TextAlignment::Right);
             s.setTailIndent(200);
         }),
            1, {{Check::Caret, 5, {}, 205}}},
        {"natural alignment of right-to-left text", QStringLiteral("שלום עולם"), ParagraphStyle(), 1,
            {{Check::Caret, 0, {}, W - 5}}},
        {"natural alignment with a right-to-left base direction", QStringLiteral("Hello"),
            styled([](ParagraphStyle& s) { s.setBaseWritingDirection(platform::WritingDirection::RightToLeft); }), 1,
            {{Check::Caret, 0, {}, W - 5 - hello}}},
        {"left tab", QStringLiteral("a\tb"),
            styled([](ParagraphStyle& s) { s.setTabStops({tab(TextAlignment::Left, 100)}); }), 1,
            {{Check::Caret, 2, {}, 105}}},
        {"right tab", QStringLiteral("a\tbb"),
            styled([](ParagraphStyle& s) { s.setTabStops({tab(TextAlignment::Right, 200)}); }), 1,
            {{Check::Caret, 4, {}, 205}}},
        {"decimal tab", QStringLiteral("a\t12.25"),
            styled([](ParagraphStyle& s) { s.setTabStops({tab(TextAlignment::Right, 150, QStringLiteral("."))}); }), 1,
            {{Check::Caret, 4, {}, 155}}},
        {"tab stops count from the margin on every line", QStringLiteral("a\tb\u2028c\td"),
            styled([](ParagraphStyle& s) {
                s.setFirstLineHeadIndent(20);
                s.setHeadIndent(0);
                s.setTabStops({tab(TextAlignment::Left, 100)});
            }),
            2,
            {{Check::Caret, 0, {}, 25}, {Check::Caret, 2, {}, 105}, {Check::Caret, 4, {}, 5},
                {Check::Caret, 6, {}, 105}}},
        {"list item with a hanging indent", QStringLiteral("\t•\tItem"), styled([](ParagraphStyle& s) {
             s.setFirstLineHeadIndent(0);
             s.setHeadIndent(36);
             s.setTabStops({tab(TextAlignment::Natural, 18), tab(TextAlignment::Left, 36)});
         }),
            1, {{Check::Caret, 0, {}, 5}, {Check::Caret, 1, {}, 23}, {Check::Caret, 3, {}, 41}}},
        {"default tab interval after the last stop", QStringLiteral("a\t\tb"), styled([](ParagraphStyle& s) {
             s.setTabStops({tab(TextAlignment::Left, 50)});
             s.setDefaultTabInterval(40);
         }),
            1, {{Check::Caret, 3, {}, 5 + 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSystem system(QSizeF(W, TextContainer::Unlimited), 5);
        system.setText(c.text, textAttributes(c.style));
        EXPECT_EQ(system.layout->numberOfLines(), c.lines);
        for (const Check& check : c.checks) {
            switch (check.kind) {
            case Check::Fragment:
                expectRect(system.fragment(check.index), check.rect, "fragment");
                break;
            case Check::Used:
                expectRect(system.used(check.index), check.rect, "used rect");
                break;
            case Check::Caret:
                EXPECT_NEAR(system.caretX(check.index), check.x, Tolerance) << "caret at " << check.index;
                break;
            case Check::CaretLine:
                EXPECT_NEAR(
                    system.layout->insertionPointRectForCharacterIndex(check.index, false).y(), check.x, Tolerance);
                break;
            }
        }
    }
}

TEST(LayoutManagerTest, WrappedLinesStayInsideTheirIndentsAndTheWrappedLinesUseTheHeadIndent)
{
    TextSystem system(QSizeF(300, TextContainer::Unlimited), 5);
    system.setText(LongText, textAttributes(styled([](ParagraphStyle& s) {
        s.setFirstLineHeadIndent(20);
        s.setHeadIndent(10);
        s.setTailIndent(-30);
    })));
    std::vector<Range> lines;
    system.layout->enumerateLineFragmentsForGlyphRange(
        Range(0, LongText.size()), [&](QRectF, QRectF used, TextContainer&, Range range, bool&) {
            lines.push_back(range);
            EXPECT_LE(used.right(), 300 - 30 + Tolerance);
        });
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].location, lines[i - 1].max()) << "lines cover the text without gaps";
        EXPECT_NEAR(system.caretX(lines[i].location), 15, Tolerance);
    }
    EXPECT_EQ(lines.back().max(), LongText.size());
    // Greedy breaking at spaces, measured independently: each line but the last holds the words that fit.
    const double available = 300 - 5 - 30;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const double indent = i == 0 ? 20 : 10;
        const QString line = LongText.mid(lines[i].location, lines[i].length).trimmed();
        const QString nextWord = LongText.mid(lines[i + 1].location).section(u' ', 0, 0);
        EXPECT_LE(5 + indent + widthOf(line), available + Tolerance) << line.toStdString();
        EXPECT_GT(5 + indent + widthOf(line + u' ' + nextWord), available) << line.toStdString();
    }
}

// A tail indent measured from the leading edge that reaches past the container (a script element's indents in a
// pane narrower than its page): the lines wrap inside the container.
TEST(LayoutManagerTest, ATailIndentPastTheContainerWrapsInsideIt)
{
    TextSystem system(QSizeF(300, TextContainer::Unlimited), 5);
    system.setText(LongText, textAttributes(styled([](ParagraphStyle& s) {
        s.setFirstLineHeadIndent(36);
        s.setHeadIndent(36);
        s.setTailIndent(468);
    })));
    int lines = 0;
    system.layout->enumerateLineFragmentsForGlyphRange(
        Range(0, LongText.size()), [&](QRectF, QRectF used, TextContainer&, Range, bool&) {
            ++lines;
            EXPECT_LE(used.right(), 300 - 5 + Tolerance);
        });
    EXPECT_GE(lines, 2);
}

TEST(LayoutManagerTest, AnAttachmentTakesTheRoomOfItsImage)
{
    TextSystem system(QSizeF(300, TextContainer::Unlimited), 0);
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, 0, 40, 30));
    system.setText(QStringLiteral("ab"));
    system.append(QString(platform::AttachmentCharacter),
        {{platform::FontAttributeName, dejaVu()},
            {platform::AttachmentAttributeName, platform::identityValue(attachment)}});
    system.append(QStringLiteral("cd"));

    EXPECT_NEAR(system.caretX(3) - system.caretX(2), 40, Tolerance);
    // The line grows to hold the image above the baseline; the text's descent stays below it.
    expectRect(system.fragment(0), QRectF(0, 0, 300, 30 + Descent12), "line with the image");
    EXPECT_NEAR(system.layout->locationForGlyphAtIndex(2).y(), 30, Tolerance);
    EXPECT_NEAR(system.layout->locationForGlyphAtIndex(2).x(), widthOf(QStringLiteral("ab")), Tolerance);

    // An image that hangs below the baseline deepens the line.
    attachment->setBounds(QRectF(0, -10, 40, 30));
    system.layout->invalidateLayoutForCharacterRange(Range(0, 5));
    expectRect(system.fragment(0), QRectF(0, 0, 300, 20 + 10), "image below the baseline");
}

// A paragraph that fixes its line height (exactly, as a script element does, or at most, with a multiple or
// without) squeezes its lines of text, never a picture: the picture's line holds it above the baseline and the
// line's descent below, and the paragraph's line of text keeps the fixed height.
TEST(LayoutManagerTest, AnAttachmentKeepsItsHeightWhateverLineHeightTheParagraphFixes)
{
    const struct {
        const char* name;
        double minimum;
        double maximum;
        double multiple;
        QRectF bounds;
        double lineHeight;
    } cases[] = {
        {"exactly 12", 12, 12, 0, QRectF(0, 0, 40, 30), 30 + Descent12},
        {"at most 12", 0, 12, 0, QRectF(0, 0, 40, 30), 30 + Descent12},
        {"at most 12, doubled", 0, 12, 2, QRectF(0, 0, 40, 30), 30 + Descent12},
        {"exactly 12, hanging 10 below the baseline", 12, 12, 0, QRectF(0, -10, 40, 30), 30},
        {"exactly 12, a picture lower than the line", 12, 12, 0, QRectF(0, 0, 8, 8), 12},
    };
    for (const auto& sample : cases) {
        TextSystem system(QSizeF(300, TextContainer::Unlimited), 0);
        const ParagraphStyle style = styled([&](ParagraphStyle& s) {
            s.setMinimumLineHeight(sample.minimum);
            s.setMaximumLineHeight(sample.maximum);
            s.setLineHeightMultiple(sample.multiple);
        });
        auto attachment = platform::TextAttachment::make();
        attachment->setBounds(sample.bounds);
        system.setText(QStringLiteral("ab"), textAttributes(style));
        Attributes picture = textAttributes(style);
        picture.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
        system.append(QString(platform::AttachmentCharacter), picture);
        system.append(QStringLiteral("cd\nef"), textAttributes(style));

        const QRectF line = system.fragment(2);
        EXPECT_NEAR(line.height(), sample.lineHeight, Tolerance) << sample.name;
        // The picture's top lies inside its line.
        EXPECT_GE(system.layout->locationForGlyphAtIndex(2).y(), sample.bounds.height() + sample.bounds.y() - Tolerance)
            << sample.name;
        EXPECT_NEAR(system.fragment(6).top(), line.bottom(), Tolerance) << sample.name;
        EXPECT_NEAR(system.fragment(6).height(), 12, Tolerance) << sample.name;
    }
}

namespace {

// Records where attachments are drawn.
class AttachmentRecordingLayout : public platform::LayoutManager {
public:
    std::vector<QRectF> drawn;
    void drawAttachment(QPainter&, const platform::TextAttachment&, QRectF rect, qsizetype) override
    {
        drawn.push_back(rect);
    }
};

} // namespace

// An image wider than the line is drawn scaled to the line, also once the paragraph's layout was let go of
// (other paragraphs drawn since) and made again, and after an edit in another paragraph.
TEST(LayoutManagerTest, AWideImageIsDrawnScaledToTheLineAfterItsLayoutWasDropped)
{
    auto storage = std::make_shared<platform::TextStorage>();
    auto layout = std::make_shared<AttachmentRecordingLayout>();
    layout->setBackgroundLayoutEnabled(false);
    layout->setDefaultFont(dejaVu());
    layout->setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling::ProportionallyDown);
    storage->addLayoutManager(layout);
    auto container = std::make_shared<TextContainer>(QSizeF(300, TextContainer::Unlimited));
    container->setLineFragmentPadding(5);
    layout->addTextContainer(container);

    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, 0, 400, 100));
    storage->setAttributedString(AttributedString(QStringLiteral("ab"), textAttributes()));
    storage->append(AttributedString(QString(platform::AttachmentCharacter),
        {{platform::FontAttributeName, dejaVu()},
            {platform::AttachmentAttributeName, platform::identityValue(attachment)}}));
    QString rest;
    for (int i = 0; i < 400; ++i)
        rest += QStringLiteral("\nParagraph %1 of plain words.").arg(i);
    storage->append(AttributedString(rest, textAttributes()));

    QImage image(320, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto drawFirstParagraph = [&] {
        layout->drawn.clear();
        layout->drawTextContainer(painter, *container, QRectF(0, 0, 300, 50), QPointF());
        return layout->drawn;
    };
    const auto expectScaled = [&](const std::vector<QRectF>& drawn, const char* when) {
        ASSERT_EQ(drawn.size(), 1U) << when;
        EXPECT_NEAR(drawn[0].width(), 290, Tolerance) << when;
        EXPECT_NEAR(drawn[0].height(), 72.5, Tolerance) << when;
    };
    expectScaled(drawFirstParagraph(), "first drawn");
    // Drawing every other paragraph pushes the first one's layout out of the few that are kept.
    const QRectF whole = layout->usedRectForTextContainer(*container);
    for (double top = 50; top < whole.bottom(); top += 150)
        layout->drawTextContainer(painter, *container, QRectF(0, top, 300, 150), QPointF());
    expectScaled(drawFirstParagraph(), "drawn again");
    storage->replaceCharacters(Range(storage->length() - 1, 1), QStringLiteral("!"));
    expectScaled(drawFirstParagraph(), "after an edit below");
    EXPECT_NEAR(layout->insertionPointRectForCharacterIndex(3, false).x()
            - layout->insertionPointRectForCharacterIndex(2, false).x(),
        290, Tolerance);
}

TEST(LayoutManagerTest, TableCellsLieSideBySideInTheirColumns)
{
    TextSystem system(QSizeF(310, TextContainer::Unlimited), 5);
    auto table = std::make_shared<platform::TextTable>(2);
    auto cell = [&](qsizetype row, qsizetype column) {
        auto block = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
        block->setWidth(2, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Padding);
        block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
        ParagraphStyle style;
        style.setTextBlocks({block});
        return textAttributes(style);
    };
    system.setText(QStringLiteral("Before\n"));
    system.append(QStringLiteral("A1\n"), cell(0, 0));
    system.append(QStringLiteral("B1 with more words than fit in one half of the table\n"), cell(0, 1));
    system.append(QStringLiteral("A2\n"), cell(1, 0));
    system.append(QStringLiteral("B2\n"), cell(1, 1));
    system.append(QStringLiteral("After"));
    const QString text = system.storage->string();
    const qsizetype a1 = text.indexOf(QStringLiteral("A1"));
    const qsizetype b1 = text.indexOf(QStringLiteral("B1"));
    const qsizetype a2 = text.indexOf(QStringLiteral("A2"));
    const qsizetype b2 = text.indexOf(QStringLiteral("B2"));
    const qsizetype after = text.indexOf(QStringLiteral("After"));
    const double LH = LineHeight12;
    // Two columns of 150 points from x = 5; content 3 points inside each cell's edge.
    EXPECT_NEAR(system.caretX(a1), 5 + 3, Tolerance);
    EXPECT_NEAR(system.caretX(b1), 155 + 3, Tolerance);
    const QRectF a1Line = system.layout->insertionPointRectForCharacterIndex(a1, false);
    const QRectF b1Line = system.layout->insertionPointRectForCharacterIndex(b1, false);
    EXPECT_NEAR(a1Line.y(), LH + 3, Tolerance);
    EXPECT_NEAR(b1Line.y(), a1Line.y(), Tolerance);
    // B1 wraps in its 144-point column; the row is as tall as B1, and row 2 starts below it.
    const qsizetype b1Lines = system.layout->lineCountForCharacterRange(Range(b1, text.indexOf(u'\n', b1) - b1));
    EXPECT_GE(b1Lines, 2);
    const double row2Top = LH + b1Lines * LH + 6;
    EXPECT_NEAR(system.layout->insertionPointRectForCharacterIndex(a2, false).y(), row2Top + 3, Tolerance);
    EXPECT_NEAR(system.caretX(b2), 155 + 3, Tolerance);
    EXPECT_NEAR(system.layout->insertionPointRectForCharacterIndex(after, false).y(), row2Top + LH + 6, Tolerance);
    // A point in the right cell finds its text.
    EXPECT_EQ(
        system.layout->characterIndexForInsertionAtPoint(QPointF(158.1, a1Line.center().y()), system.container()), b1);
    EXPECT_EQ(
        system.layout->characterIndexForInsertionAtPoint(QPointF(8.1, a1Line.center().y()), system.container()), a1);
}

// A table that ends the text leaves only the empty line after its last break; that line carries the last
// cell's attributes but lies below the table, outside it, in one unlimited container as in pages.
TEST(LayoutManagerTest, TableAtTheEndOfTheTextIsFollowedByTheExtraLine)
{
    for (const double height : {TextContainer::Unlimited, 200.0}) {
        SCOPED_TRACE(height);
        TextSystem system(QSizeF(300, height), 5, height == TextContainer::Unlimited ? 1 : 2);
        auto table = std::make_shared<platform::TextTable>(2);
        auto cell = [&](qsizetype column) {
            ParagraphStyle style;
            style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, column, 1)});
            return textAttributes(style);
        };
        system.setText(QStringLiteral("A1\n"), cell(0));
        system.append(QStringLiteral("B1\n"), cell(1));
        system.layout->ensureLayoutForTextContainer(system.container());
        const double LH = LineHeight12;
        // The row and the extra line below it.
        EXPECT_NEAR(system.layout->usedRectForTextContainer(system.container()).height(), 2 * LH, Tolerance);
        EXPECT_NEAR(system.caretX(3), 150, Tolerance);
        EXPECT_NEAR(system.caretX(6), 5, Tolerance);
        const QRectF extra = system.layout->extraLineFragmentRect();
        EXPECT_NEAR(extra.y(), LH, Tolerance);
        EXPECT_NEAR(extra.height(), LH, Tolerance);
        EXPECT_EQ(system.layout->glyphRangeForTextContainer(system.container()), Range(0, 6));
        // Typing after the table starts a new paragraph below it.
        system.append(QStringLiteral("After"));
        EXPECT_NEAR(system.layout->insertionPointRectForCharacterIndex(6, false).y(), LH, Tolerance);
    }
}

// Every glyph found at a point a given fraction across it, and every insertion point at its own x.
TEST(LayoutManagerTest, PointsAndGlyphsRoundTrip)
{
    const std::vector<std::pair<const char*, QString>> texts = {
        {"wrapped paragraphs", LongText + u'\n' + LongText.left(40) + QStringLiteral("\n\nlast")},
        {"right to left", QStringLiteral("שלום עולם וגם עוד מילים רבות בשורה הזאת שנשברת לשתי שורות לפחות")},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        TextSystem system(QSizeF(250, TextContainer::Unlimited), 5);
        system.setText(text);
        platform::LayoutManager& layout = *system.layout;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'\n')
                continue;
            const QRectF fragment = layout.lineFragmentRectForGlyphAtIndex(i);
            const QPointF location = layout.locationForGlyphAtIndex(i);
            const double x0 = fragment.x() + location.x();
            const QList<QRectF> rects
                = layout.rectsForCharacterRange(Range(i, 1), Range::notFound(), system.container());
            ASSERT_EQ(rects.size(), 1) << i;
            const double width = rects.first().width();
            if (width < 0.5)
                continue;
            // A point a quarter of the way through the glyph, in reading direction.
            const bool rightToLeft = std::abs(rects.first().left() - x0) > Tolerance;
            const double x = rightToLeft ? rects.first().right() - width * 0.25 : rects.first().left() + width * 0.25;
            const QPointF point(x, fragment.y() + location.y() - 3);
            double fraction = -1;
            EXPECT_EQ(layout.glyphIndexForPoint(point, system.container(), &fraction), i);
            EXPECT_NEAR(fraction, 0.25, 0.02) << i;
            EXPECT_EQ(layout.characterIndexForInsertionAtPoint(point, system.container()), i) << i;
        }
        // Points outside the text: left of a line gives its start, below everything the text's end.
        const QRectF last = layout.insertionPointRectForCharacterIndex(text.size(), false);
        EXPECT_EQ(layout.characterIndexForInsertionAtPoint(QPointF(last.x(), last.bottom() + 500), system.container()),
            text.size());
    }
}

// Typing relays out only the paragraph typed in; what follows moves by the change in height.
TEST(LayoutManagerTest, AnEditRelaysOutOnlyTheEditedParagraph)
{
    for (int containers : {1, 3}) {
        SCOPED_TRACE(containers == 1 ? "one endless container" : "pages");
        TextSystem system(QSizeF(300, containers == 1 ? TextContainer::Unlimited : 2000), 5, containers);
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("Paragraph %1 has a few words.\n").arg(i);
        system.setText(text);
        platform::LayoutManager& layout = *system.layout;
        layout.ensureLayoutForCharacterRange(Range(0, text.size()));
        const qsizetype paragraph40 = text.indexOf(QStringLiteral("Paragraph 40"));
        const qsizetype paragraph20 = text.indexOf(QStringLiteral("Paragraph 20"));
        const double before40 = layout.lineFragmentRectForGlyphAtIndex(paragraph40).y();

        // A character that keeps the line count.
        quint64 count = layout.paragraphLayoutCount();
        system.storage->replaceCharacters(Range(paragraph20 + 3, 0), QStringLiteral("x"));
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 1u);
        EXPECT_NEAR(layout.lineFragmentRectForGlyphAtIndex(paragraph40 + 1).y(), before40, Tolerance);

        // Words that wrap the paragraph onto a second line: later paragraphs move down one line.
        count = layout.paragraphLayoutCount();
        system.storage->replaceCharacters(Range(paragraph20 + 3, 0), LongText.left(60) + u' ');
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 1u);
        const qsizetype moved40 = system.storage->string().indexOf(QStringLiteral("Paragraph 40"));
        EXPECT_NEAR(layout.lineFragmentRectForGlyphAtIndex(moved40).y(), before40 + LineHeight12, Tolerance);

        // Splitting a paragraph lays out its two halves; joining it again the one paragraph.
        count = layout.paragraphLayoutCount();
        system.storage->replaceCharacters(Range(paragraph20 + 3, 0), QStringLiteral("\n"));
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 2u);
        count = layout.paragraphLayoutCount();
        system.storage->deleteCharacters(Range(paragraph20 + 3, 1));
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 1u);

        // An attribute change of one paragraph.
        count = layout.paragraphLayoutCount();
        system.storage->addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(paragraph20, 4));
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 1u);
    }
}

// A replacement that puts paragraphs back as they were (a table written back whole) lays out only those it
// changed; one with the same characters in another font, colour or indent is laid out anew.
TEST(LayoutManagerTest, ParagraphsPutBackUnchangedKeepTheirLines)
{
    TextSystem system(QSizeF(300, TextContainer::Unlimited), 5, 1);
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("Paragraph %1 has a few words.\n").arg(i);
    system.setText(text);
    platform::LayoutManager& layout = *system.layout;
    const Range all(0, text.size());
    layout.ensureLayoutForCharacterRange(all);
    const qsizetype second = text.indexOf(QStringLiteral("Paragraph 2"));
    const qsizetype fifth = text.indexOf(QStringLiteral("Paragraph 5"));
    const qsizetype sixth = text.indexOf(QStringLiteral("Paragraph 6"));
    const QRectF line = layout.lineFragmentRectForGlyphAtIndex(fifth);
    const double secondTop = layout.lineFragmentRectForGlyphAtIndex(second).y();

    QFont big = dejaVu();
    big.setPointSizeF(30);
    platform::ParagraphStyle indented;
    indented.setFirstLineHeadIndent(40);
    const struct {
        const char* change;
        QString attribute;
        QVariant value;
        std::function<void(const QRectF&)> expect;
    } cases[] = {
        {"larger font", platform::FontAttributeName, big,
            [&](const QRectF& changed) { EXPECT_GT(changed.height(), line.height() * 1.5); }},
        {"colour", platform::ForegroundColorAttributeName, QColor(Qt::red),
            [&](const QRectF& changed) { EXPECT_NEAR(changed.height(), line.height(), Tolerance); }},
        {"indent", platform::ParagraphStyleAttributeName, QVariant::fromValue(indented),
            [&](const QRectF& changed) { EXPECT_NEAR(changed.height(), line.height(), Tolerance); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        system.setText(text);
        layout.ensureLayoutForCharacterRange(all);
        platform::MutableAttributedString copy(system.storage->attributedSubstring(all));
        copy.addAttribute(c.attribute, c.value, Range(fifth, sixth - fifth));
        const quint64 count = layout.paragraphLayoutCount();
        system.storage->replaceCharacters(all, platform::AttributedString(copy));
        layout.ensureLayoutForCharacterRange(all);
        EXPECT_EQ(layout.paragraphLayoutCount() - count, 1u);
        c.expect(layout.lineFragmentRectForGlyphAtIndex(fifth));
        EXPECT_NEAR(layout.lineFragmentRectForGlyphAtIndex(second).y(), secondTop, Tolerance);
        if (c.attribute == platform::ParagraphStyleAttributeName)
            EXPECT_NEAR(
                layout.locationForGlyphAtIndex(fifth).x() - layout.locationForGlyphAtIndex(second).x(), 40, Tolerance);
    }
}

// After random edits the incremental layout equals a layout of the final text from scratch.
TEST(LayoutManagerTest, IncrementalLayoutMatchesAFreshLayout)
{
    QRandomGenerator random(4242);
    const QStringList pieces = {QStringLiteral("word "), QStringLiteral("\n"), QStringLiteral("longer words here "),
        QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("x"), QStringLiteral("\u2029"), QString()};
    for (int containers : {1, 2}) {
        TextSystem system(QSizeF(200, containers == 1 ? TextContainer::Unlimited : 300), 5, containers);
        system.setText(LongText + u'\n' + LongText);
        for (int round = 0; round < 200; ++round) {
            const qsizetype length = system.storage->length();
            const qsizetype location = random.bounded(int(length) + 1);
            const qsizetype count = std::min<qsizetype>(random.bounded(8), length - location);
            system.storage->replaceCharacters(Range(location, count), pieces[random.bounded(int(pieces.size()))]);
            if (round % 3 == 0)
                system.layout->ensureLayoutForCharacterRange(Range(0, std::min<qsizetype>(length, location + 10)));
        }
        const QString text = system.storage->string();
        TextSystem fresh(QSizeF(200, containers == 1 ? TextContainer::Unlimited : 300), 5, containers);
        fresh.setText(text);
        std::vector<std::pair<Range, QRectF>> incremental;
        std::vector<std::pair<Range, QRectF>> expected;
        system.layout->enumerateLineFragmentsForGlyphRange(
            Range(0, text.size()), [&](QRectF rect, QRectF, TextContainer& c, Range r, bool&) {
                incremental.push_back({r, rect.translated(0, 1000 * system.layout->indexOfTextContainer(&c))});
            });
        fresh.layout->enumerateLineFragmentsForGlyphRange(
            Range(0, text.size()), [&](QRectF rect, QRectF, TextContainer& c, Range r, bool&) {
                expected.push_back({r, rect.translated(0, 1000 * fresh.layout->indexOfTextContainer(&c))});
            });
        ASSERT_EQ(incremental.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(incremental[i].first, expected[i].first) << i;
            expectRect(incremental[i].second, expected[i].second, "line");
        }
        EXPECT_EQ(system.layout->extraLineFragmentRect(), fresh.layout->extraLineFragmentRect());
    }
}

// Deleting a whole paragraph with its break puts no paragraph in its place: what follows moves up to where
// it began, the first paragraph too.
TEST(LayoutManagerTest, DeletingWholeParagraphsMovesWhatFollowsUp)
{
    const QString text = QStringLiteral("First paragraph.\nSecond one.\nThird one here.\nFourth.\n");
    for (const QString& deleted : {QStringLiteral("First paragraph.\n"), QStringLiteral("Third one here.\n")}) {
        SCOPED_TRACE(deleted.toStdString());
        TextSystem system(QSizeF(300, TextContainer::Unlimited), 5, 1);
        system.setText(text);
        system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
        system.storage->deleteCharacters(Range(text.indexOf(deleted), deleted.size()));
        TextSystem fresh(QSizeF(300, TextContainer::Unlimited), 5, 1);
        fresh.setText(system.storage->string());
        fresh.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        for (qsizetype index = 0; index < system.storage->length(); ++index)
            expectRect(system.layout->lineFragmentRectForGlyphAtIndex(index),
                fresh.layout->lineFragmentRectForGlyphAtIndex(index), "line");
        expectRect(system.layout->usedRectForTextContainer(system.container()),
            fresh.layout->usedRectForTextContainer(fresh.container()), "used rect");
        EXPECT_EQ(system.layout->extraLineFragmentRect(), fresh.layout->extraLineFragmentRect());
    }
}

// Typing and deleting at the end of the text, where the edited paragraph is the last one laid out and holds
// the bottom of the used rect (and, once its lines are the widest, its right side): after every keystroke
// the used rect is that of a layout of the same text from scratch, with short paragraphs before it or none.
TEST(LayoutManagerTest, UsedRectFollowsTypingAndDeletingAtTheEndOfTheText)
{
    const QSizeF size(200, TextContainer::Unlimited);
    for (const QString& before : {QString(), QStringLiteral("Short.\nA second short one.\n")}) {
        SCOPED_TRACE(before.toStdString());
        TextSystem system(size, 5, 1);
        system.setText(before + QStringLiteral("End"));
        platform::LayoutManager& layout = *system.layout;
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        const auto expectFreshUsedRect = [&](const char* step) {
            SCOPED_TRACE(step);
            layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
            TextSystem fresh(size, 5, 1);
            fresh.setText(system.storage->string());
            fresh.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
            expectRect(layout.usedRectForTextContainer(system.container()),
                fresh.layout->usedRectForTextContainer(fresh.container()), "used rect");
        };
        const auto atEnd = [&] { return Range(system.storage->length(), 0); };
        const auto lastCharacter = [&] { return Range(system.storage->length() - 1, 1); };
        expectFreshUsedRect("laid out");
        // Onto new lines (the bottom grows), then back (it shrinks, and the widest line goes).
        for (const QChar typed : LongText) {
            system.storage->replaceCharacters(atEnd(), QString(typed));
            expectFreshUsedRect("typed");
        }
        for (int deleted = 0; deleted < 100; ++deleted) {
            system.storage->deleteCharacters(lastCharacter());
            expectFreshUsedRect("deleted");
        }
        system.storage->replaceCharacters(atEnd(), QStringLiteral("\n"));
        expectFreshUsedRect("an empty paragraph after");
        system.storage->replaceCharacters(atEnd(), QStringLiteral("x"));
        expectFreshUsedRect("typed into the empty paragraph");
        system.storage->deleteCharacters(Range(system.storage->length() - 2, 2));
        expectFreshUsedRect("the paragraph taken back");
        const qsizetype lastStart = before.size();
        system.storage->deleteCharacters(Range(lastStart, system.storage->length() - lastStart));
        expectFreshUsedRect("the last paragraph emptied");
    }
}

// Edits of paragraphs whose lines reach the right side of the used rect, several reaching it alike: the side
// stays while one of them still reaches it, moves in when the last one is drawn in, out when one grows past
// it; after every edit the used rect is that of a layout of the same text from scratch.
TEST(LayoutManagerTest, UsedRectKeepsItsRightSideWhileAParagraphStillReachesIt)
{
    const QSizeF size(400, TextContainer::Unlimited);
    const QString wide = QStringLiteral("Wide words here");
    TextSystem system(size, 5, 1);
    system.setText(QStringLiteral("Top.\n") + wide + QStringLiteral("\nShort.\n") + wide + QStringLiteral("\n") + wide
        + QStringLiteral("\nEnd."));
    platform::LayoutManager& layout = *system.layout;
    layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    const auto paragraphStart = [&](int paragraph) {
        qsizetype start = 0;
        for (int p = 0; p < paragraph; ++p)
            start = system.storage->string().indexOf(u'\n', start) + 1;
        return start;
    };
    struct Edit {
        const char* name;
        int paragraph;
        qsizetype offset;
        qsizetype removed;
        QString inserted;
    };
    const std::vector<Edit> edits = {
        {"the first of three wide ones narrower", 1, 0, 5, QString()},
        {"the second narrower", 3, 0, 5, QString()},
        {"the last one narrower: the side moves in", 4, 0, 5, QString()},
        {"a short one grows past them", 2, 0, 0, QStringLiteral("Much wider than any other line ")},
        {"it is drawn in again", 2, 0, 31, QString()},
        {"one grows back to the widest", 1, 0, 0, QStringLiteral("Wide ")},
        {"another reaches it alike", 3, 0, 0, QStringLiteral("Wide ")},
        {"the first drawn in: the other still reaches it", 1, 0, 5, QString()},
        {"one split in two, both narrower", 3, 5, 0, QStringLiteral("\n")},
        {"the two joined again", 3, 4, 1, QString()},
        {"two paragraphs replaced by one", 3, 0, 17, QStringLiteral("x")},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        system.storage->replaceCharacters(
            Range(paragraphStart(edit.paragraph) + edit.offset, edit.removed), edit.inserted);
        layout.ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        TextSystem fresh(size, 5, 1);
        fresh.setText(system.storage->string());
        fresh.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
        expectRect(layout.usedRectForTextContainer(system.container()),
            fresh.layout->usedRectForTextContainer(fresh.container()), "used rect");
    }
}

// Edits far apart, with queries between them that read the layout anywhere (a line, a point, the used
// rect), answer as a layout of the same text from scratch does: what an edit moves below it is moved
// lazily, and reading one place must not leave another behind.
TEST(LayoutManagerTest, QueriesBetweenEditsAnywhereInALongTextMatchAFreshLayout)
{
    QRandomGenerator random(137);
    const QStringList pieces = {QStringLiteral("x"), QStringLiteral("word "), QStringLiteral("\n"),
        LongText.left(70) + u' ', QStringLiteral("\r\n"), QString()};
    const QSizeF size(200, TextContainer::Unlimited);
    TextSystem system(size, 5, 1);
    QString text;
    for (int i = 0; i < 300; ++i)
        text += (i % 7 == 3 ? LongText.left(120) : QStringLiteral("Paragraph %1 has a few words.").arg(i)) + u'\n';
    system.setText(text);
    platform::LayoutManager& layout = *system.layout;
    layout.ensureLayoutForCharacterRange(Range(0, text.size()));
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // A few edits before anything is read again.
        for (int edits = random.bounded(1, 6); edits > 0; --edits) {
            const qsizetype length = system.storage->length();
            // Now and then in the first paragraph, which holds the top of the used rect, or in the last,
            // which holds its bottom.
            const qsizetype location = round % 5 == 0 ? random.bounded(5)
                : round % 5 == 1                      ? length - std::min<qsizetype>(length, random.bounded(60))
                                                      : random.bounded(int(length) + 1);
            const qsizetype count = std::min<qsizetype>(random.bounded(4), length - location);
            system.storage->replaceCharacters(Range(location, count), pieces[random.bounded(int(pieces.size()))]);
        }
        const QString now = system.storage->string();
        TextSystem fresh(size, 5, 1);
        fresh.setText(now);
        const qsizetype glyph = random.bounded(int(now.size()));
        fresh.layout->ensureLayoutForCharacterRange(Range(0, now.size()));
        EXPECT_EQ(layout.extraLineFragmentUsedRect(), fresh.layout->extraLineFragmentUsedRect());
        const QPointF point(
            random.bounded(200.0), random.bounded(fresh.layout->usedRectForTextContainer(fresh.container()).height()));
        expectRect(layout.lineFragmentRectForGlyphAtIndex(glyph), fresh.layout->lineFragmentRectForGlyphAtIndex(glyph),
            "line of a glyph");
        EXPECT_EQ(layout.characterIndexForInsertionAtPoint(point, system.container()),
            fresh.layout->characterIndexForInsertionAtPoint(point, fresh.container()));
        expectRect(layout.usedRectForTextContainer(system.container()),
            fresh.layout->usedRectForTextContainer(fresh.container()), "used rect");
        if (round % 30 == 29) {
            for (qsizetype index = 0; index < now.size(); index += 37)
                expectRect(layout.lineFragmentRectForGlyphAtIndex(index),
                    fresh.layout->lineFragmentRectForGlyphAtIndex(index), "line");
        }
        EXPECT_EQ(layout.extraLineFragmentRect(), fresh.layout->extraLineFragmentRect());
    }
}

// Paragraphs out of use keep their lines packed: read back in any order, after edits above moved them and
// after others were broken anew, the lines are those of a layout that keeps every paragraph's lines as they
// were made (one that keeps all paragraph layouts packs none).
TEST(LayoutManagerTest, LinesKeptPackedForMemoryReadBackAsTheyWerePlaced)
{
    const std::vector<ParagraphStyle> styles = {ParagraphStyle(), styled([](ParagraphStyle& s) {
                                                    s.setFirstLineHeadIndent(30);
                                                    s.setHeadIndent(10);
                                                    s.setTailIndent(-15);
                                                }),
        styled([](ParagraphStyle& s) {
            s.setParagraphSpacingBefore(6);
            s.setParagraphSpacing(4.5);
            s.setLineSpacing(1.25);
        }),
        styled([](ParagraphStyle& s) { s.setLineHeightMultiple(1.3); }),
        styled([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Right); })};
    const QSizeF size(200, TextContainer::Unlimited);
    TextSystem packed(size, 5, 1);
    TextSystem kept(size, 5, 1);
    kept.layout->setKeepsAllParagraphLayouts(true);
    platform::MutableAttributedString text;
    for (int i = 0; i < 240; ++i) {
        const QString words = i % 3 == 0 ? LongText : QStringLiteral("Paragraph %1.").arg(i);
        text.append(AttributedString(words + u'\n', textAttributes(styles[size_t(i) % styles.size()], 10 + i % 4)));
    }
    for (TextSystem* system : {&packed, &kept}) {
        system->storage->setAttributedString(text);
        system->layout->ensureLayoutForCharacterRange(Range(0, text.length()));
    }
    auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        const qsizetype length = packed.storage->length();
        ASSERT_EQ(length, kept.storage->length());
        // From the end backwards first: the last lines of a paragraph are read without unpacking the others.
        for (qsizetype index = length - 1; index >= 0; index -= 23) {
            EXPECT_EQ(packed.fragment(index), kept.fragment(index)) << index;
            EXPECT_EQ(packed.used(index), kept.used(index)) << index;
        }
        std::vector<std::tuple<Range, QRectF, QRectF>> lines[2];
        for (int which = 0; which < 2; ++which) {
            TextSystem& system = which == 0 ? packed : kept;
            system.layout->enumerateLineFragmentsForGlyphRange(
                Range(0, length), [&](QRectF rect, QRectF used, TextContainer&, Range range, bool&) {
                    lines[which].emplace_back(range, rect, used);
                });
        }
        ASSERT_EQ(lines[0].size(), lines[1].size());
        for (size_t i = 0; i < lines[0].size(); ++i) {
            EXPECT_EQ(std::get<0>(lines[0][i]), std::get<0>(lines[1][i])) << i;
            // Lines moved while packed are put back from the paragraph's top: the same up to rounding.
            expectRect(std::get<1>(lines[0][i]), std::get<1>(lines[1][i]), "line");
            expectRect(std::get<2>(lines[0][i]), std::get<2>(lines[1][i]), "used");
        }
        EXPECT_EQ(packed.layout->usedRectForTextContainer(packed.container()),
            kept.layout->usedRectForTextContainer(kept.container()));
        EXPECT_EQ(packed.layout->numberOfLines(), kept.layout->numberOfLines());
    };
    compare("laid out");
    // Edits that move everything below them: a paragraph put in at the top, one made taller in the middle,
    // one taken out near the end.
    const qsizetype middle = text.length() / 2;
    for (TextSystem* system : {&packed, &kept}) {
        system->storage->replaceCharacters(Range(0, 0), AttributedString(LongText + u'\n', textAttributes()));
        system->storage->replaceCharacters(Range(middle, 0), LongText);
        const qsizetype near = system->storage->length() - 200;
        const qsizetype end = system->storage->string().indexOf(u'\n', near);
        system->storage->replaceCharacters(Range(near, end - near + 1), QString());
    }
    compare("after edits");
}

// A text of thousands of paragraphs edited while only part of it is laid out (as when typing during the
// background layout), with pastes of hundreds of paragraphs and deletions that take out hundreds at once:
// what is laid out, and what is laid out after, answers as a layout of the same text from scratch does.
TEST(LayoutManagerTest, LargeEditsWhileALongTextIsPartlyLaidOutMatchAFreshLayout)
{
    QRandomGenerator random(2137);
    QString manyParagraphs;
    for (int i = 0; i < 300; ++i)
        manyParagraphs += (i % 5 == 2 ? LongText.left(90) : QStringLiteral("Pasted %1.").arg(i)) + u'\n';
    const QStringList pieces = {QStringLiteral("x"), QStringLiteral("\n"), LongText.left(70) + u' ', manyParagraphs};
    const QSizeF size(200, TextContainer::Unlimited);
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += (i % 7 == 3 ? LongText : QStringLiteral("Paragraph %1 has a few words.").arg(i)) + u'\n';
    TextSystem system(size, 5, 1);
    system.setText(text);
    platform::LayoutManager& layout = *system.layout;
    layout.ensureLayoutForCharacterRange(Range(0, text.size() / 3));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        for (int edits = random.bounded(1, 4); edits > 0; --edits) {
            const qsizetype length = system.storage->length();
            // Mostly within what is laid out; now and then a deletion of hundreds of paragraphs.
            const qsizetype laidOut = std::max<qsizetype>(1, layout.firstUnlaidCharacterIndex());
            const qsizetype location = random.bounded(int(std::min(length, laidOut)) + 1);
            const qsizetype count = round % 9 == 4 ? std::min<qsizetype>(12000, length - location)
                                                   : std::min<qsizetype>(random.bounded(4), length - location);
            system.storage->replaceCharacters(Range(location, count), pieces[random.bounded(int(pieces.size()))]);
        }
        // The view asks for the used rect; then layout goes on a little, as a slice of background layout
        // does, and the rect lags behind until the next edit.
        layout.usedRectForTextContainer(system.container());
        const qsizetype unlaid = layout.firstUnlaidCharacterIndex();
        layout.ensureLayoutForCharacterRange(Range(std::min(system.storage->length(), unlaid + 3000), 0));
        const QString now = system.storage->string();
        TextSystem fresh(size, 5, 1);
        fresh.setText(now);
        fresh.layout->ensureLayoutForCharacterRange(Range(0, now.size()));
        const qsizetype placed = layout.firstUnlaidCharacterIndex();
        for (qsizetype index = random.bounded(53); index < placed; index += 53)
            expectRect(layout.lineFragmentRectForGlyphAtIndex(index, nullptr, true),
                fresh.layout->lineFragmentRectForGlyphAtIndex(index), "laid out line");
        if (round % 10 == 9) {
            const QPointF point(random.bounded(200.0),
                random.bounded(fresh.layout->usedRectForTextContainer(fresh.container()).height()));
            EXPECT_EQ(layout.characterIndexForInsertionAtPoint(point, system.container()),
                fresh.layout->characterIndexForInsertionAtPoint(point, fresh.container()));
            for (qsizetype index = 0; index < now.size(); index += 101)
                expectRect(layout.lineFragmentRectForGlyphAtIndex(index),
                    fresh.layout->lineFragmentRectForGlyphAtIndex(index), "line");
            layout.ensureLayoutForCharacterRange(Range(0, now.size()));
            EXPECT_EQ(layout.extraLineFragmentRect(), fresh.layout->extraLineFragmentRect());
            expectRect(layout.usedRectForTextContainer(system.container()),
                fresh.layout->usedRectForTextContainer(fresh.container()), "used rect");
            EXPECT_EQ(layout.numberOfLines(), fresh.layout->numberOfLines());
        }
    }
}

// A long text's records are let go of off this thread when the manager moves to another text: the new
// text is laid out as a fresh manager lays it out, and the manager goes away cleanly afterwards.
TEST(LayoutManagerTest, AManagerMovedFromALongTextToAShortOneLaysOutTheShortOne)
{
    QString longText;
    for (int i = 0; i < 6000; ++i)
        longText += QStringLiteral("Paragraph %1 has a few words.\n").arg(i);
    const QString shortText = LongText + QStringLiteral("\nA second paragraph.");
    for (int round = 0; round < 2; ++round) {
        auto system = std::make_unique<TextSystem>(QSizeF(200, TextContainer::Unlimited), 5, 1);
        system->setText(longText);
        system->layout->ensureLayoutForCharacterRange(Range(0, longText.size()));
        auto other = std::make_shared<platform::TextStorage>();
        other->setAttributedString(platform::AttributedString(round == 0 ? shortText : longText, textAttributes()));
        system->layout->replaceTextStorage(*other);
        TextSystem fresh(QSizeF(200, TextContainer::Unlimited), 5, 1);
        fresh.setText(other->string());
        EXPECT_EQ(system->layout->numberOfLines(), fresh.layout->numberOfLines());
        const qsizetype last = other->length() - 1;
        expectRect(system->layout->lineFragmentRectForGlyphAtIndex(last),
            fresh.layout->lineFragmentRectForGlyphAtIndex(last), "last line");
        system.reset();
    }
}

namespace {

// A delegate that grows and trims the list of containers as a page view does, and logs the calls.
class PagingDelegate : public platform::LayoutManagerDelegate {
public:
    TextSystem* system = nullptr;
    QSizeF pageSize;
    std::vector<std::pair<int, bool>> calls; // container index (-1 none), at end

    void didCompleteLayoutForTextContainer(
        platform::LayoutManager& layout, TextContainer* container, bool atEnd) override
    {
        const int index = layout.indexOfTextContainer(container);
        calls.push_back({index, atEnd});
        const int last = int(layout.textContainers().size()) - 1;
        if (atEnd && container) {
            while (int(layout.textContainers().size()) - 1 > index) {
                layout.removeTextContainerAtIndex(int(layout.textContainers().size()) - 1);
                system->containers.pop_back();
            }
        } else if (!atEnd && (!container || index == last)) {
            system->addContainer(pageSize);
        }
    }
};

} // namespace

TEST(LayoutManagerTest, AContainerPutInOrTakenOutAmongOthersReflowsWhatFollowsIt)
{
    const QSizeF page(200, 3 * LineHeight12 + 1);
    TextSystem system(page, 0, 4);
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    system.setText(text);
    system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
    auto pageOf = [&](int line) {
        return system.layout->indexOfTextContainer(system.layout->textContainerForGlyphAtIndex(
            system.storage->string().indexOf(QStringLiteral("Line %1").arg(line))));
    };
    struct Expect {
        int line;
        int page;
    };
    auto check = [&](std::initializer_list<Expect> rows) {
        system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
        for (const Expect& row : rows)
            EXPECT_EQ(pageOf(row.line), row.page) << row.line;
    };
    check({{2, 0}, {3, 1}, {6, 2}, {9, 3}});

    // A page of one line put in second: the first page stays, every later line moves.
    auto narrow = std::make_shared<TextContainer>(QSizeF(200, LineHeight12 + 1));
    system.layout->insertTextContainer(narrow, 1);
    check({{2, 0}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}});
    // Taken out again, the lines go back; taking out the last page leaves its lines unlaid.
    system.layout->removeTextContainerAtIndex(1);
    check({{2, 0}, {3, 1}, {6, 2}, {9, 3}});
    system.layout->removeTextContainerAtIndex(3);
    system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), text.indexOf(QStringLiteral("Line 9")));
}

// Used rects asked for page by page, as a page walk does, while layout goes on and after a container
// comes in: each as a layout made at once gives.
TEST(LayoutManagerTest, UsedRectsAskedForWhileLayoutGoesOnMatchAFreshLayout)
{
    const QSizeF page(200, 3 * LineHeight12 + 1);
    QString text;
    for (int i = 0; i < 10; ++i)
        text += (i % 3 ? QStringLiteral("Line %1\n") : QStringLiteral("A longer line %1\n")).arg(i);
    const auto usedRects = [&](TextSystem& system) {
        system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
        std::vector<QRectF> rects;
        for (int i = 0; i < int(system.containers.size()); ++i)
            rects.push_back(system.layout->usedRectForTextContainer(system.container(i)));
        return rects;
    };
    TextSystem walked(page, 0, 4);
    walked.setText(text);
    for (int i = 0; i < 4; ++i) {
        walked.layout->ensureLayoutForTextContainer(walked.container(i));
        for (int j = 0; j <= i; ++j)
            walked.layout->usedRectForTextContainer(walked.container(j));
    }
    TextSystem fresh(page, 0, 4);
    fresh.setText(text);
    const std::vector<QRectF> expected = usedRects(fresh);
    const std::vector<QRectF> actual = usedRects(walked);
    for (size_t i = 0; i < expected.size(); ++i)
        expectRect(actual[i], expected[i], "page by page");

    // A narrow page put in second moves every later line.
    auto narrow = std::make_shared<TextContainer>(QSizeF(200, LineHeight12 + 1));
    narrow->setLineFragmentPadding(0);
    walked.layout->insertTextContainer(narrow, 1);
    walked.containers.insert(walked.containers.begin() + 1, narrow);
    TextSystem freshAfter(page, 0, 0);
    for (const QSizeF size : {page, QSizeF(200, LineHeight12 + 1), page, page, page})
        freshAfter.addContainer(size);
    freshAfter.setText(text);
    const std::vector<QRectF> expectedAfter = usedRects(freshAfter);
    const std::vector<QRectF> actualAfter = usedRects(walked);
    for (size_t i = 0; i < expectedAfter.size(); ++i)
        expectRect(actualAfter[i], expectedAfter[i], "after the insertion");
    EXPECT_GT(expectedAfter[4].height(), 0);
}

// A page walk that shortens pages as it goes (room taken by footnotes) and asks for the used rects of the
// pages so far after each change, then one page made taller again and a page added at the end: each time
// the rects are those of a layout made at once with the same pages.
TEST(LayoutManagerTest, UsedRectsAfterPagesShrinkDuringAWalkMatchAFreshLayout)
{
    const QSizeF page(200, 4 * LineHeight12 + 1);
    QString text;
    for (int i = 0; i < 24; ++i)
        text += (i % 4 ? QStringLiteral("Line %1\n") : QStringLiteral("A much longer line %1 that wraps twice over\n"))
                    .arg(i);
    TextSystem walked(page, 0, 12);
    walked.setText(text);
    walked.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
    std::vector<QSizeF> sizes(12, page);
    const auto check = [&](const char* what) {
        TextSystem fresh(page, 0, 0);
        for (const QSizeF size : sizes)
            fresh.addContainer(size);
        fresh.setText(text);
        fresh.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
        walked.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
        ASSERT_EQ(walked.containers.size(), sizes.size());
        for (int i = 0; i < int(sizes.size()); ++i)
            expectRect(walked.layout->usedRectForTextContainer(walked.container(i)),
                fresh.layout->usedRectForTextContainer(fresh.container(i)), what);
    };
    for (const int shortened : {1, 2, 4, 5, 8}) {
        sizes[size_t(shortened)] = QSizeF(200, 2 * LineHeight12 + 1);
        walked.container(shortened).setSize(sizes[size_t(shortened)]);
        // Laid out through the next page only, as the walk does, with the rects asked for on the way.
        walked.layout->ensureLayoutForTextContainer(walked.container(shortened + 1));
        for (int i = 0; i <= shortened + 1; ++i)
            walked.layout->usedRectForTextContainer(walked.container(i));
    }
    check("after the walk");
    sizes[2] = page;
    walked.container(2).setSize(page);
    for (int i = 0; i < 4; ++i)
        walked.layout->usedRectForTextContainer(walked.container(i));
    check("a page made taller");
    sizes.push_back(page);
    walked.addContainer(page);
    check("a page added");
}

TEST(LayoutManagerTest, TextFlowsThroughContainersThatTheDelegateAddsAndTrims)
{
    TextSystem system(QSizeF(200, 5 * LineHeight12 + 1), 0, 1);
    PagingDelegate delegate;
    delegate.system = &system;
    delegate.pageSize = QSizeF(200, 5 * LineHeight12 + 1);
    system.layout->setDelegate(&delegate);
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    text += QStringLiteral("Page break\fNext page");
    system.setText(text);
    system.layout->ensureLayoutForCharacterRange(Range(0, text.size()));

    // Five lines per page: lines 0-4, 5-9, 10-11 + "Page break", then the form feed's page.
    ASSERT_EQ(system.layout->textContainers().size(), 4u);
    auto pageOf = [&](const QString& marker) {
        return system.layout->indexOfTextContainer(
            system.layout->textContainerForGlyphAtIndex(system.storage->string().indexOf(marker)));
    };
    EXPECT_EQ(pageOf(QStringLiteral("Line 4")), 0);
    EXPECT_EQ(pageOf(QStringLiteral("Line 5")), 1);
    EXPECT_EQ(pageOf(QStringLiteral("Line 11")), 2);
    EXPECT_EQ(pageOf(QStringLiteral("Page break")), 2);
    EXPECT_EQ(pageOf(QStringLiteral("Next page")), 3);
    EXPECT_NEAR(system.fragment(system.storage->string().indexOf(QStringLiteral("Next page"))).y(), 0, Tolerance);
    const Range page1 = system.layout->glyphRangeForTextContainer(system.container(1));
    EXPECT_EQ(page1,
        Range(text.indexOf(QStringLiteral("Line 5")),
            text.indexOf(QStringLiteral("Line 10")) - text.indexOf(QStringLiteral("Line 5"))));
    ASSERT_FALSE(delegate.calls.empty());
    EXPECT_EQ(delegate.calls.back(), std::make_pair(3, true));

    // Deleting the end of the text: layout ends on page 0, the delegate trims the others.
    delegate.calls.clear();
    system.storage->deleteCharacters(
        Range(text.indexOf(QStringLiteral("Line 3")), text.size() - text.indexOf(QStringLiteral("Line 3"))));
    system.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    ASSERT_FALSE(delegate.calls.empty());
    EXPECT_EQ(delegate.calls.back(), std::make_pair(0, true));
    EXPECT_EQ(system.layout->textContainers().size(), 1u);

    // Without a delegate that adds containers, the rest stays unlaid.
    system.layout->setDelegate(nullptr);
    system.storage->append(AttributedString(text, textAttributes()));
    system.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    EXPECT_EQ(
        system.layout->firstUnlaidCharacterIndex(), system.storage->string().indexOf(QStringLiteral("Line 2"), 21));
    EXPECT_EQ(system.layout->textContainerForGlyphAtIndex(system.storage->length() - 1), nullptr);
    system.addContainer(QSizeF(200, TextContainer::Unlimited));
    system.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), system.storage->length());
}

namespace {

// Keeps a paragraph that starts with "Keep" on one page: when it does not fit, its spacing before pushes it
// to the next container, as the page typesetter does with keep-with-next.
class KeepTogetherTypesetter : public platform::Typesetter {
public:
    bool keep = false;
    double tallLine = 0;
    void beginParagraph() override
    {
        auto* storage = layoutManager()->textStorage();
        keep = storage->string().mid(paragraphCharacterRange().location, 4) == QStringLiteral("Keep");
    }
    double paragraphSpacingBeforeGlyphAtIndex(qsizetype glyph, QRectF proposed) override
    {
        const double height = currentTextContainer()->size().height();
        if (keep && proposed.y() >= paragraphOrigin().y() && proposed.y() > 0
            && proposed.y() + 3 * LineHeight12 > height)
            return height - paragraphOrigin().y();
        return Typesetter::paragraphSpacingBeforeGlyphAtIndex(glyph, proposed);
    }
    void willSetLineFragmentRect(QRectF& lineRect, Range, QRectF&, double&) override
    {
        if (tallLine > 0)
            lineRect.setHeight(tallLine);
    }
};

class SpacingDelegate : public platform::LayoutManagerDelegate {
public:
    std::optional<double> lineSpacingAfterGlyphAtIndex(platform::LayoutManager&, qsizetype, QRectF) override
    {
        return 3.0;
    }
};

} // namespace

TEST(LayoutManagerTest, TypesetterAndDelegateDecideSpacingAndBreaks)
{
    TextSystem system(QSizeF(300, 6 * LineHeight12), 0, 2);
    auto typesetter = std::make_unique<KeepTogetherTypesetter>();
    KeepTogetherTypesetter* keeper = typesetter.get();
    system.layout->setTypesetter(std::move(typesetter));
    const QString keepLines = QStringLiteral("Keep one\u2028Keep two\u2028Keep three");
    system.setText(QStringLiteral("1\n2\n3\n4\n") + keepLines + QStringLiteral("\nafter"));
    const qsizetype keep = system.storage->string().indexOf(QStringLiteral("Keep"));
    // Four lines fit above; the three-line paragraph would split, so it moves to the next container whole.
    EXPECT_EQ(system.layout->indexOfTextContainer(system.layout->textContainerForGlyphAtIndex(keep)), 1);
    EXPECT_NEAR(system.fragment(keep).y(), 0, Tolerance);

    // A line fragment made taller by the typesetter pushes the next line down.
    keeper->tallLine = 20;
    system.layout->invalidateLayoutForCharacterRange(Range(0, system.storage->length()));
    EXPECT_NEAR(system.fragment(2).y(), 20, Tolerance);
    keeper->tallLine = 0;

    // The delegate's line spacing replaces the style's.
    SpacingDelegate spacing;
    system.layout->setDelegate(&spacing);
    system.layout->invalidateLayoutForCharacterRange(Range(0, system.storage->length()));
    EXPECT_NEAR(system.fragment(2).y(), LineHeight12 + 3, Tolerance);
    system.layout->setDelegate(nullptr);
}

// Each paragraph is spaced by its own style, line by line, and by its style as it is now after a change.
TEST(LayoutManagerTest, EachParagraphSpacesItsLinesByItsOwnStyle)
{
    TextSystem system;
    const ParagraphStyle spaced = styled([](ParagraphStyle& s) {
        s.setParagraphSpacingBefore(3);
        s.setLineSpacing(5);
        s.setParagraphSpacing(7);
    });
    system.setText(QStringLiteral("A\n"));
    system.append(QStringLiteral("B1\u2028B2\n"), textAttributes(spaced));
    system.append(QStringLiteral("C"));
    const double LH = LineHeight12;
    const qsizetype b2 = system.storage->string().indexOf(QStringLiteral("B2"));
    const qsizetype c = system.storage->string().indexOf(u'C');
    EXPECT_NEAR(system.fragment(2).y(), LH, Tolerance);
    EXPECT_NEAR(system.fragment(2).height(), 3 + LH + 5, Tolerance);
    EXPECT_NEAR(system.fragment(b2).y(), LH + 3 + LH + 5, Tolerance);
    EXPECT_NEAR(system.fragment(b2).height(), LH + 5 + 7, Tolerance);
    EXPECT_NEAR(system.fragment(c).y(), LH + 3 + 2 * (LH + 5) + 7, Tolerance);
    EXPECT_NEAR(system.fragment(c).height(), LH, Tolerance);

    // The first paragraph takes the spacing; the second loses it.
    system.storage->beginEditing();
    system.storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(spaced), Range(0, 2));
    system.storage->addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle()), Range(2, c - 2));
    system.storage->endEditing();
    EXPECT_NEAR(system.fragment(0).height(), 3 + LH + 5 + 7, Tolerance);
    EXPECT_NEAR(system.fragment(b2).y(), 3 + LH + 5 + 7 + LH, Tolerance);
    EXPECT_NEAR(system.fragment(c).y(), 3 + LH + 5 + 7 + 2 * LH, Tolerance);
}

TEST(LayoutManagerTest, LayoutIsLazyUntilAskedOrForced)
{
    TextSystem system;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Paragraph number %1 of the text.\n").arg(i);
    system.setText(text);
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), 0);
    const qsizetype tenth = text.indexOf(QStringLiteral("number 10 "));
    system.layout->lineFragmentRectForGlyphAtIndex(tenth);
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), text.indexOf(QStringLiteral("Paragraph number 11 ")));
    // Without additional layout, what is not laid out has no line fragment.
    EXPECT_TRUE(system.layout->lineFragmentRectForGlyphAtIndex(text.size() - 5, nullptr, true).isNull());
    // Background layout finishes the rest once the event loop runs.
    system.layout->setBackgroundLayoutEnabled(true);
    QCoreApplication::processEvents();
    for (int i = 0; i < 100 && system.layout->firstUnlaidCharacterIndex() < text.size(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), text.size());
    // Paragraphs laid out in the background keep only their lines: their insertion points and hit tests
    // come from a layout made again, and answer as a layout made at once does.
    TextSystem fresh;
    fresh.setText(text);
    fresh.layout->ensureLayoutForCharacterRange(Range(0, text.size()));
    for (const qsizetype index : {text.indexOf(QStringLiteral("number 150 ")) + 3, text.size() - 4}) {
        SCOPED_TRACE(index);
        expectRect(system.layout->insertionPointRectForCharacterIndex(index, false),
            fresh.layout->insertionPointRectForCharacterIndex(index, false), "insertion point");
        const QPointF point = fresh.layout->insertionPointRectForCharacterIndex(index, false).center();
        EXPECT_EQ(system.layout->characterIndexForInsertionAtPoint(point, system.container()),
            fresh.layout->characterIndexForInsertionAtPoint(point, fresh.container()));
    }
}

TEST(LayoutManagerTest, BackgroundLayoutEndsWhenTheTextIsTakenAway)
{
    // A layout manager left with its containers but without a text (a view whose text was taken away) has
    // nothing to lay out: it asks for no further pass, rather than one on every turn of the event loop.
    TextSystem system;
    system.setText(QStringLiteral("one\ntwo\nthree"));
    system.layout->setBackgroundLayoutEnabled(true);
    const std::shared_ptr<platform::LayoutManager> layout = system.layout;
    system.storage->removeLayoutManager(layout.get());
    ASSERT_EQ(layout->textStorage(), nullptr);
    layout->setBackgroundLayoutEnabled(true);
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(platform::hasPendingPerformRequests(layout.get(), QStringLiteral("backgroundLayout")));
}

TEST(LayoutManagerTest, TemporaryAttributesStayApartFromTheTextAndMoveWithIt)
{
    TextSystem system;
    system.setText(QStringLiteral("one two three four"));
    platform::LayoutManager& layout = *system.layout;
    layout.addTemporaryAttribute(platform::SpellingStateAttributeName, 1, Range(4, 3)); // "two"
    layout.addTemporaryAttribute(platform::BackgroundColorAttributeName, QColor(Qt::yellow), Range(6, 7)); // "o three"
    Range effective;
    EXPECT_EQ(layout.temporaryAttributesAtCharacterIndex(5, &effective).size(), 1);
    EXPECT_EQ(effective, Range(4, 2));
    EXPECT_EQ(layout.temporaryAttributesAtCharacterIndex(6, &effective).size(), 2);
    EXPECT_EQ(effective, Range(6, 1));
    EXPECT_FALSE(system.storage->attributesAtIndex(5).contains(platform::SpellingStateAttributeName));

    // Typing before shifts them; typing inside the marked word cuts the mark there.
    system.storage->replaceCharacters(Range(0, 0), QStringLiteral(">>"));
    EXPECT_TRUE(layout.temporaryAttribute(platform::SpellingStateAttributeName, 6).isValid());
    EXPECT_FALSE(layout.temporaryAttribute(platform::SpellingStateAttributeName, 5).isValid());
    system.storage->replaceCharacters(Range(7, 0), QStringLiteral("X"));
    EXPECT_FALSE(layout.temporaryAttribute(platform::SpellingStateAttributeName, 7).isValid());
    Range longest;
    layout.temporaryAttribute(platform::BackgroundColorAttributeName, 12, &longest);
    EXPECT_EQ(longest, Range(9, 7));

    layout.removeTemporaryAttribute(platform::BackgroundColorAttributeName, Range(0, system.storage->length()));
    EXPECT_FALSE(layout.temporaryAttribute(platform::BackgroundColorAttributeName, 12).isValid());
    layout.setTemporaryAttributes({}, Range(0, system.storage->length()));
    EXPECT_TRUE(layout.temporaryAttributesAtCharacterIndex(6).isEmpty());
}

TEST(LayoutManagerTest, TemporaryAttributeOverManyRangesMatchesOneRangeAtATime)
{
    // Ranges out of order, overlapping, touching, beyond the text, over runs of other attributes and gaps.
    const QList<Range> ranges {
        Range(30, 4), Range(2, 3), Range(4, 2), Range(6, 1), Range(12, 10), Range(15, 2), Range(38, 20), Range(0, 0)};
    TextSystem batch;
    TextSystem single;
    for (TextSystem* system : {&batch, &single}) {
        system->setText(QStringLiteral("one two three four five six seven eight nine ten"));
        system->layout->addTemporaryAttribute(platform::SpellingStateAttributeName, 1, Range(4, 9));
        system->layout->addTemporaryAttribute(platform::ForegroundColorAttributeName, QColor(Qt::gray), Range(20, 12));
    }
    batch.layout->addTemporaryAttributeInRanges(platform::ForegroundColorAttributeName, QColor(Qt::black), ranges);
    for (const Range& range : ranges)
        single.layout->addTemporaryAttribute(platform::ForegroundColorAttributeName, QColor(Qt::black), range);
    const qsizetype length = batch.storage->length();
    for (qsizetype index = 0; index < length;) {
        Range batchRun;
        Range singleRun;
        const platform::Attributes batchAttributes
            = batch.layout->temporaryAttributesAtCharacterIndex(index, &batchRun);
        const platform::Attributes singleAttributes
            = single.layout->temporaryAttributesAtCharacterIndex(index, &singleRun);
        EXPECT_EQ(batchAttributes, singleAttributes) << index;
        EXPECT_EQ(batchRun, singleRun) << index;
        index = std::max(batchRun.max(), index + 1);
    }
    EXPECT_FALSE(batch.layout->temporaryAttribute(platform::ForegroundColorAttributeName, 0).isValid());
    EXPECT_EQ(
        batch.layout->temporaryAttribute(platform::ForegroundColorAttributeName, 5).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(
        batch.layout->temporaryAttribute(platform::ForegroundColorAttributeName, 25).value<QColor>(), QColor(Qt::gray));
}

TEST(LayoutManagerTest, EnclosingRectsOfASelectionReachTheLineEnds)
{
    TextSystem system(QSizeF(250, TextContainer::Unlimited), 5);
    system.setText(LongText);
    Range first;
    system.layout->lineFragmentRectForGlyphAtIndex(0, &first);
    const Range selection(10, first.max() + 5 - 10);
    const QList<QRectF> plain = system.layout->rectsForCharacterRange(selection, Range::notFound(), system.container());
    const QList<QRectF> selected = system.layout->rectsForCharacterRange(selection, selection, system.container());
    ASSERT_EQ(plain.size(), 2);
    ASSERT_EQ(selected.size(), 2);
    EXPECT_NEAR(plain[0].left(), system.caretX(10), Tolerance);
    EXPECT_LT(plain[0].right(), 250);
    EXPECT_NEAR(selected[0].right(), 250, Tolerance);
    EXPECT_NEAR(selected[1].left(), 5, Tolerance);
    EXPECT_NEAR(selected[1].right(), system.caretX(selection.max()), Tolerance);
    const QRectF bounds = system.layout->boundingRectForGlyphRange(selection, system.container());
    EXPECT_NEAR(bounds.height(), 2 * LineHeight12, Tolerance);
}

namespace {

using testsupport::TextRecordingDevice;
using testsupport::TextRecordingEngine;

QString withoutSpaces(QString text)
{
    text.remove(u' ');
    return text;
}

} // namespace

// A paragraph running on from one container into the next: each container draws its own lines of it and no
// other (a line of the page before, drawn out of sight, would still be text of this page in a PDF).
TEST(LayoutManagerTest, AParagraphRunningOnIntoTheNextContainerDrawsOnlyItsOwnLinesInEach)
{
    const double height = 3 * LineHeight12 + 1;
    TextSystem system(QSizeF(300, height), 5, 2);
    system.setText(LongText + u' ' + LongText + u' ' + LongText);
    system.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    for (int c = 0; c < 2; ++c) {
        const Range own = system.layout->characterRangeForGlyphRange(
            system.layout->glyphRangeForTextContainer(system.container(c)));
        ASSERT_GT(own.length, 0) << c;
        TextRecordingDevice device;
        {
            QPainter painter(&device);
            system.layout->drawTextContainer(painter, system.container(c), QRectF(0, 0, 300, height), QPointF());
        }
        QString drawn;
        for (const TextRecordingEngine::Item& item : device.items()) {
            EXPECT_GE(item.at.y(), 0) << c << " " << item.text.toStdString();
            EXPECT_LE(item.at.y(), height) << c << " " << item.text.toStdString();
            drawn += item.text;
        }
        EXPECT_EQ(withoutSpaces(drawn), withoutSpaces(system.storage->string().mid(own.location, own.length))) << c;
    }
}

// The same layout drawn into PDF pages: one container per page, text that a PDF reader extracts again.
TEST(LayoutManagerTest, ContainersDrawIntoPdfPages)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    TextSystem system(QSizeF(400, 6 * LineHeight12 + 1), 5, 1);
    PagingDelegate delegate;
    delegate.system = &system;
    delegate.pageSize = QSizeF(400, 6 * LineHeight12 + 1);
    system.layout->setDelegate(&delegate);
    QString text;
    for (int i = 1; i <= 10; ++i)
        text += QStringLiteral("Line number %1 of the text\n").arg(i);
    system.setText(text + QStringLiteral("Last line"));
    system.layout->ensureLayoutForCharacterRange(Range(0, system.storage->length()));
    ASSERT_EQ(system.layout->textContainers().size(), 2u);
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(450, 150), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (size_t page = 0; page < system.layout->textContainers().size(); ++page) {
            if (page > 0)
                writer.newPage();
            system.layout->drawTextContainer(
                painter, system.container(int(page)), QRectF(0, 0, 400, 1000), QPointF(20, 20));
        }
    }
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList pages = QString::fromUtf8(result.standardOutput).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Line number 6 of the text")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Line number 7")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Line number 7 of the text")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Last line")));
}
