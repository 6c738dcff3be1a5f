#include "TextLayoutSupport.h"

#include "platform/text/TextAttachment.h"
#include "platform/text/TextTab.h"
#include "platform/text/Typesetter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace textlayouttest;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextContainer;

namespace {

constexpr QSizeF WorkerPageSize(300, 400);
constexpr int WorkerPageCount = 80;

void expectSameRect(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_EQ(actual, expected) << what << ": (" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
                                << actual.height() << ") for (" << expected.x() << ", " << expected.y() << ", "
                                << expected.width() << ", " << expected.height() << ")";
}

// Paragraphs of every kind shaping treats apart: wrapped plain text, runs of other fonts, letter spacing
// and superscript, tabs under a first-line indent (the indent spacer), right-to-left text, centred and
// spaced lines, empty paragraphs, page breaks and attachments (these two stay on the calling thread).
void fillMixedText(TextSystem& system, const std::shared_ptr<platform::TextAttachment>& attachment, int repeats = 1)
{
    const QString words = QStringLiteral(
        "the quick brown fox jumps over the lazy dog while seven wizards quietly hex a jovial band of ");
    for (int i = 0; i < 240 * repeats; ++i) {
        ParagraphStyle style;
        if (i % 7 == 3) {
            style.setFirstLineHeadIndent(30);
            style.setHeadIndent(10);
        }
        if (i % 11 == 5)
            style.setAlignment(platform::TextAlignment::Center);
        if (i % 13 == 6)
            style.setLineHeightMultiple(1.5);
        const Attributes plain = textAttributes(style);
        const QString body = words.left(20 + (i * 37) % words.size()) + words.left((i * 13) % 40);
        switch (i % 9) {
        case 0:
            system.append(QStringLiteral("\n"), plain);
            break;
        case 1: {
            system.append(body.left(30), plain);
            Attributes bold = plain;
            QFont font = dejaVu();
            font.setBold(true);
            bold.insert(platform::FontAttributeName, font);
            bold.insert(platform::KernAttributeName, 0.8);
            system.append(body.mid(30, 25), bold);
            Attributes raised = plain;
            raised.insert(platform::SuperscriptAttributeName, 1);
            system.append(QStringLiteral("2"), raised);
            system.append(body.mid(55) + u'\n', plain);
            break;
        }
        case 2:
            system.append(
                QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ").repeated(6) + QStringLiteral("\n"),
                plain);
            break;
        case 3:
            system.append(QStringLiteral("Name\tValue\t") + body + u'\n', plain);
            break;
        case 4:
            system.append(body.left(40) + u'\f' + body.mid(40) + u'\n', plain);
            break;
        case 5: {
            system.append(body.left(25), plain);
            Attributes image = plain;
            image.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
            system.append(QString(platform::AttachmentCharacter), image);
            system.append(body.mid(25) + u'\n', plain);
            break;
        }
        default:
            system.append(body + u'\n', plain);
            break;
        }
    }
}

struct LaidOut {
    std::vector<std::pair<Range, QRectF>> lines;
    std::vector<QRectF> usedRects;
    std::vector<QImage> pages;
    quint64 shapings = 0;
};

enum class Shaping { Serial, OnWorkers, PlacedAlongside };

LaidOut layOut(Shaping shaping, int repeats = 1, int pageCount = WorkerPageCount)
{
    TextSystem system(WorkerPageSize, 5, pageCount);
    system.layout->setKeepsAllParagraphLayouts(true);
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    system.storage->beginEditing();
    fillMixedText(system, attachment, repeats);
    system.storage->endEditing();
    if (shaping == Shaping::OnWorkers)
        system.layout->shapeParagraphsOnWorkerThreads(4);
    else if (shaping == Shaping::PlacedAlongside)
        system.layout->shapeParagraphsOnWorkerThreads(4, platform::LayoutManager::ShapingAhead::PlacedAlongside);
    const qsizetype length = system.storage->length();
    system.layout->ensureLayoutForCharacterRange(Range(0, length));
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), length);
    LaidOut result;
    system.layout->enumerateLineFragmentsForGlyphRange(
        Range(0, length), [&](QRectF rect, QRectF, TextContainer& container, Range glyphs, bool&) {
            result.lines.push_back(
                {glyphs, rect.translated(0, 1000 * system.layout->indexOfTextContainer(&container))});
        });
    for (int page = 0; page < pageCount; ++page) {
        result.usedRects.push_back(system.layout->usedRectForTextContainer(system.container(page)));
        QImage image(WorkerPageSize.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        system.layout->drawTextContainer(
            painter, system.container(page), QRectF(QPointF(0, 0), WorkerPageSize), QPointF());
        painter.end();
        result.pages.push_back(image);
    }
    result.shapings = system.layout->paragraphLayoutCount();
    return result;
}

void expectSameLayout(const LaidOut& threaded, const LaidOut& serial, int pageCount)
{
    ASSERT_EQ(threaded.lines.size(), serial.lines.size());
    for (size_t i = 0; i < serial.lines.size(); ++i) {
        EXPECT_EQ(threaded.lines[i].first, serial.lines[i].first) << "line " << i;
        expectSameRect(threaded.lines[i].second, serial.lines[i].second, "line");
    }
    int pagesWithText = 0;
    for (int page = 0; page < pageCount; ++page) {
        expectSameRect(threaded.usedRects[size_t(page)], serial.usedRects[size_t(page)], "used rect");
        EXPECT_TRUE(threaded.pages[size_t(page)] == serial.pages[size_t(page)]) << "page " << page;
        pagesWithText += serial.usedRects[size_t(page)].height() > 0 ? 1 : 0;
    }
    EXPECT_GT(pagesWithText, 10);
    EXPECT_LT(pagesWithText, pageCount); // the text ended before the last page
    EXPECT_EQ(threaded.shapings, serial.shapings);
}

} // namespace

// Lines broken ahead on worker threads are the lines placement breaks on its own: same breaks, same
// rectangles, same pixels when drawn here, and no paragraph is broken twice.
TEST(LayoutManagerWorkerShaping, LinesBrokenOnWorkerThreadsAreTheSerialLayoutsLines)
{
    const LaidOut serial = layOut(Shaping::Serial);
    ASSERT_GT(serial.lines.size(), 400u);
    expectSameLayout(layOut(Shaping::OnWorkers), serial, WorkerPageCount);
}

// Several batches, each placed while the workers break the next (page breaks and attachments in every
// batch, broken on this thread as they are gathered): the layout placement makes on its own.
TEST(LayoutManagerWorkerShaping, BatchesPlacedWhileTheNextIsBrokenAreTheSerialLayout)
{
    constexpr int repeats = 3;
    constexpr int pageCount = 3 * WorkerPageCount;
    const LaidOut serial = layOut(Shaping::Serial, repeats, pageCount);
    ASSERT_GT(serial.lines.size(), 1200u);
    expectSameLayout(layOut(Shaping::PlacedAlongside, repeats, pageCount), serial, pageCount);
}

namespace {

// Gives up on the first page break it is asked about (a typesetter of the application's may throw).
class FailingTypesetter : public platform::Typesetter {
public:
    unsigned actionForControlCharacterAtIndex(qsizetype) override { throw std::runtime_error("no action"); }
};

} // namespace

// Something thrown while this thread gathers the paragraphs leaves no worker reading what it gathered:
// the exception reaches the caller, and the text system can still be laid out and destroyed.
TEST(LayoutManagerWorkerShaping, AnExceptionWhileGatheringWaitsForTheWorkers)
{
    TextSystem system(WorkerPageSize, 5, WorkerPageCount);
    system.layout->setKeepsAllParagraphLayouts(true);
    system.layout->setTypesetter(std::make_unique<FailingTypesetter>());
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(4);
    system.storage->beginEditing();
    for (int i = 0; i < 400; ++i)
        system.append(i == 300 ? QString(words + u'\f' + words + u'\n') : QString(words + u'\n'));
    system.storage->endEditing();
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_THROW(system.layout->shapeParagraphsOnWorkerThreads(4), std::runtime_error);
    system.layout->setTypesetter(std::make_unique<platform::Typesetter>());
    system.layout->shapeParagraphsOnWorkerThreads(4);
    const qsizetype length = system.storage->length();
    system.layout->ensureLayoutForCharacterRange(Range(0, length));
    EXPECT_EQ(system.layout->firstUnlaidCharacterIndex(), length);
}

namespace {

std::vector<std::pair<Range, QRectF>> linesOf(TextSystem& system)
{
    std::vector<std::pair<Range, QRectF>> lines;
    system.layout->enumerateLineFragmentsForGlyphRange(
        Range(0, system.storage->length()), [&](QRectF rect, QRectF, TextContainer&, Range glyphs, bool&) {
            lines.push_back({glyphs, rect});
        });
    return lines;
}

// The mixed text of this file (repeated) in a container of the width, broken five paragraphs at a time.
std::unique_ptr<TextSystem> mixedTextSystem(
    double width, const std::shared_ptr<platform::TextAttachment>& attachment, int repeats = 1)
{
    auto system = std::make_unique<TextSystem>(QSizeF(width, TextContainer::Unlimited), 5);
    system->storage->beginEditing();
    fillMixedText(*system, attachment, repeats);
    system->storage->endEditing();
    return system;
}

// The same glyph ranges in the same line rects, and more than the given number of lines.
void expectSameLines(TextSystem& actual, TextSystem& expected, size_t moreThan)
{
    const auto expectedLines = linesOf(expected);
    const auto actualLines = linesOf(actual);
    ASSERT_GT(expectedLines.size(), moreThan);
    ASSERT_EQ(actualLines.size(), expectedLines.size());
    for (size_t i = 0; i < expectedLines.size(); ++i) {
        ASSERT_EQ(actualLines[i].first, expectedLines[i].first) << "line " << i;
        ASSERT_EQ(actualLines[i].second, expectedLines[i].second) << "line " << i;
    }
}

// The band of the system's container drawn on white, and whether anything was drawn in it at all.
QImage drawnBand(TextSystem& system, const QRectF& band)
{
    QImage image(band.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    system.layout->drawTextContainer(painter, system.container(), band, QPointF(0, -band.top()));
    painter.end();
    return image;
}

bool isBlank(const QImage& image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    return image == blank;
}

} // namespace

// A view made narrower or wider breaks the paragraphs above what it draws on worker threads (layouts are
// dropped as usual): the lines are those of a text laid out at the new width from the start, and no
// paragraph is broken twice for it.
TEST(LayoutManagerWorkerShaping, AWidthChangeBreaksTheParagraphsAboveTheRectOnWorkerThreads)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    const auto makeSystem = [&](double width) { return mixedTextSystem(width, attachment); };
    for (const double newWidth : {240.0, 360.0}) {
        const auto fresh = makeSystem(newWidth);
        fresh->layout->ensureLayoutForCharacterRange(Range(0, fresh->storage->length()));
        const auto resized = makeSystem(300);
        resized->layout->ensureLayoutForCharacterRange(Range(0, resized->storage->length()));
        const quint64 before = resized->layout->paragraphLayoutCount();
        resized->container().setSize(QSizeF(newWidth, TextContainer::Unlimited));
        const QRectF used = resized->layout->usedRectForTextContainer(resized->container());
        resized->layout->ensureLayoutForBoundingRect(
            QRectF(0, used.height() * 0.6, newWidth, 400), resized->container());
        resized->layout->ensureLayoutForCharacterRange(Range(0, resized->storage->length()));
        const auto expected = linesOf(*fresh);
        const auto actual = linesOf(*resized);
        ASSERT_GT(expected.size(), 400u);
        ASSERT_EQ(actual.size(), expected.size()) << newWidth;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].first, expected[i].first) << "line " << i << " at " << newWidth;
            expectSameRect(actual[i].second, expected[i].second, "line");
        }
        EXPECT_EQ(resized->layout->paragraphLayoutCount() - before, fresh->layout->paragraphLayoutCount());
        // Most paragraphs broken on workers let go of their layouts there: drawn, they are made again and
        // draw as those of the fresh layout do.
        const QRectF band(0, used.height() * 0.3, newWidth, 400);
        const QImage expectedImage = drawnBand(*fresh, band);
        EXPECT_FALSE(isBlank(expectedImage));
        EXPECT_TRUE(drawnBand(*resized, band) == expectedImage) << newWidth;
    }
}

// A width change in a long text breaks its thousands of paragraphs on worker threads a batch at a time:
// the lines are still those of a fresh layout at the new width, and no paragraph is broken twice.
TEST(LayoutManagerWorkerShaping, ALongTextIsBrokenOnWorkerThreadsInBatchesAsInOne)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    constexpr int Repeats = 12; // 2,880 paragraphs: more than one batch
    const auto fresh = mixedTextSystem(240, attachment, Repeats);
    fresh->layout->ensureLayoutForCharacterRange(Range(0, fresh->storage->length()));
    const auto resized = mixedTextSystem(300, attachment, Repeats);
    resized->layout->ensureLayoutForCharacterRange(Range(0, resized->storage->length()));
    const quint64 before = resized->layout->paragraphLayoutCount();
    resized->container().setSize(QSizeF(240, TextContainer::Unlimited));
    const QRectF used = resized->layout->usedRectForTextContainer(resized->container());
    resized->layout->ensureLayoutForBoundingRect(QRectF(0, used.height() * 0.97, 240, 400), resized->container());
    resized->layout->ensureLayoutForCharacterRange(Range(0, resized->storage->length()));
    expectSameLines(*resized, *fresh, 5000);
    EXPECT_EQ(resized->layout->paragraphLayoutCount() - before, fresh->layout->paragraphLayoutCount());
}

// A long text put in place of a placed short one in one edit (a joined draft's items arriving after its first
// one was shown): up to two thousand paragraphs are placed by the edit itself, broken on worker threads; more
// are left to be placed when asked for (the view often changes width for them). Either way the lines are
// those of a fresh layout of the text, and no paragraph is broken twice.
TEST(LayoutManagerWorkerShaping, ALongTextPutInPlaceOfAPlacedOneIsLaidOutAsAFreshLayout)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    for (const int repeats : {6, 12}) { // 1,440 and 2,880 paragraphs
        SCOPED_TRACE(testing::Message() << repeats * 240 << " paragraphs");
        const bool placedByTheEdit = repeats == 6;
        const auto fresh = mixedTextSystem(240, attachment, repeats);
        fresh->layout->ensureLayoutForCharacterRange(Range(0, fresh->storage->length()));
        TextSystem replaced(QSizeF(240, TextContainer::Unlimited), 5);
        replaced.setText(QStringLiteral("The first item, shown while the others are read.\n"));
        replaced.layout->ensureLayoutForCharacterRange(Range(0, replaced.storage->length()));
        const quint64 before = replaced.layout->paragraphLayoutCount();
        replaced.storage->replaceCharacters(
            Range(0, replaced.storage->length()), platform::AttributedString(*fresh->storage));
        const qsizetype length = replaced.storage->length();
        ASSERT_EQ(length, fresh->storage->length());
        if (placedByTheEdit) {
            EXPECT_EQ(replaced.layout->firstUnlaidCharacterIndex(), length);
        } else {
            EXPECT_EQ(replaced.layout->firstUnlaidCharacterIndex(), 0);
            EXPECT_EQ(replaced.layout->paragraphLayoutCount(), before);
            replaced.layout->ensureLayoutForCharacterRange(Range(0, length));
        }
        const auto expected = linesOf(*fresh);
        const auto actual = linesOf(replaced);
        ASSERT_GT(expected.size(), size_t(repeats) * 400);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i].first, expected[i].first) << "line " << i;
            ASSERT_EQ(actual[i].second, expected[i].second) << "line " << i;
        }
        expectSameRect(replaced.layout->usedRectForTextContainer(replaced.container()),
            fresh->layout->usedRectForTextContainer(fresh->container()), "used rect");
        // The empty paragraph after the last break may keep the layout it had.
        EXPECT_LE(replaced.layout->paragraphLayoutCount() - before, fresh->layout->paragraphLayoutCount());
        EXPECT_GE(replaced.layout->paragraphLayoutCount() - before, fresh->layout->paragraphLayoutCount() - 1);
    }
}

// During a live resize only what is drawn is broken for the new width: the paragraphs above the rect keep
// where they stood and the rect's paragraphs are placed from there, with the lines of the new width.
// Reading a paragraph above, an edit, or the background layout once the width has rested lays the whole
// text out exactly as a fresh layout at that width.
TEST(LayoutManagerWorkerShaping, AWidthChangeBreaksOnlyTheDrawnParagraphsUntilTheTextAboveIsRead)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    const auto makeSystem = [&](double width) {
        auto system = mixedTextSystem(width, attachment);
        system->layout->ensureLayoutForCharacterRange(Range(0, system->storage->length()));
        return system;
    };
    enum class Settle { ReadAbove, Edit, RestedBackground };
    for (const Settle settle : {Settle::ReadAbove, Settle::Edit, Settle::RestedBackground}) {
        for (const double newWidth : {240.0, 360.0}) {
            SCOPED_TRACE(testing::Message() << "width " << newWidth << ", settled by " << int(settle));
            const auto fresh = makeSystem(newWidth);
            const auto resized = makeSystem(300);
            const double top = resized->layout->usedRectForTextContainer(resized->container()).height() * 0.6;
            const quint64 before = resized->layout->paragraphLayoutCount();
            // Several frames of a dragged edge, the last at the new width.
            for (const double width : {280.0, 320.0, newWidth}) {
                resized->container().setSize(QSizeF(width, TextContainer::Unlimited));
                resized->layout->ensureLayoutForBoundingRect(QRectF(0, top, width, 300), resized->container());
            }
            EXPECT_LT(resized->layout->paragraphLayoutCount() - before, 3 * 40u);

            // The drawn paragraphs have the new width's lines, moved as a whole from where they would stand.
            const qsizetype first = resized->layout->characterIndexForPoint(QPointF(0, top + 5), resized->container());
            const qsizetype last = resized->layout->characterIndexForPoint(QPointF(0, top + 250), resized->container());
            ASSERT_LT(first, last);
            std::optional<double> offset;
            for (qsizetype glyph = first; glyph < last; glyph += 7) {
                Range estimatedRange;
                Range freshRange;
                const QRectF estimated = resized->layout->lineFragmentRectForGlyphAtIndex(glyph, &estimatedRange, true);
                const QRectF exact = fresh->layout->lineFragmentRectForGlyphAtIndex(glyph, &freshRange, true);
                ASSERT_FALSE(estimated.isNull()) << glyph;
                EXPECT_EQ(estimatedRange, freshRange) << glyph;
                if (!offset)
                    offset = estimated.top() - exact.top();
                expectSameRect(estimated, exact.translated(0, *offset), "drawn line");
            }

            switch (settle) {
            case Settle::ReadAbove:
                expectSameRect(resized->fragment(3), fresh->fragment(3), "line read above");
                break;
            case Settle::Edit:
                resized->storage->replaceCharacters(Range(last, 0), QStringLiteral("x"));
                fresh->storage->replaceCharacters(Range(last, 0), QStringLiteral("x"));
                break;
            case Settle::RestedBackground: {
                resized->layout->setBackgroundLayoutEnabled(true);
                QElapsedTimer waited;
                waited.start();
                while (waited.elapsed() < 2000
                    && resized->layout->firstUnlaidCharacterIndex() < resized->storage->length())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                resized->layout->setBackgroundLayoutEnabled(false);
                ASSERT_EQ(resized->layout->firstUnlaidCharacterIndex(), resized->storage->length());
                // Laid out by the background alone: no query placed anything here.
                expectSameRect(resized->layout->lineFragmentRectForGlyphAtIndex(first, nullptr, true),
                    fresh->layout->lineFragmentRectForGlyphAtIndex(first, nullptr, true), "line after the rest");
                break;
            }
            }
            resized->layout->ensureLayoutForCharacterRange(Range(0, resized->storage->length()));
            fresh->layout->ensureLayoutForCharacterRange(Range(0, fresh->storage->length()));
            const auto expected = linesOf(*fresh);
            const auto actual = linesOf(*resized);
            ASSERT_EQ(actual.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(actual[i].first, expected[i].first) << "line " << i;
                expectSameRect(actual[i].second, expected[i].second, "line");
            }
            expectSameRect(resized->layout->usedRectForTextContainer(resized->container()),
                fresh->layout->usedRectForTextContainer(fresh->container()), "used rect");
        }
    }
}

// A view fitting its height to a long text places it through the extra line, breaking its paragraphs on
// worker threads without keeping their layouts: the lines and the extra line are those of the text laid out
// for drawing, no paragraph is broken twice, and its last paragraphs, drawn, make their layouts again and draw
// as those kept do.
TEST(LayoutManagerWorkerShaping, ALongTextPlacedForItsExtraLineDrawsItsEndAsOneLaidOutForDrawing)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    constexpr int Repeats = 12; // 2,880 paragraphs: several stretches
    const auto fitted = mixedTextSystem(260, attachment, Repeats);
    const auto expected = mixedTextSystem(260, attachment, Repeats);
    const qsizetype length = expected->storage->length();
    ASSERT_EQ(expected->storage->string().back(), u'\n');
    expected->layout->ensureLayoutForCharacterRange(Range(0, length));
    const QRectF extraLine = fitted->layout->extraLineFragmentRect();
    EXPECT_EQ(fitted->layout->firstUnlaidCharacterIndex(), length);
    expectSameRect(extraLine, expected->layout->extraLineFragmentRect(), "extra line");
    EXPECT_EQ(fitted->layout->paragraphLayoutCount(), expected->layout->paragraphLayoutCount());
    expectSameLines(*fitted, *expected, 5000);
    const QRectF band(0, extraLine.top() - 580, 260, 600);
    const QImage expectedImage = drawnBand(*expected, band);
    EXPECT_FALSE(isBlank(expectedImage));
    EXPECT_TRUE(drawnBand(*fitted, band) == expectedImage);
}

// A manager that shares the font formats another made (a book's footnotes, its text's) lays its text out and
// draws it as one making its own: also where its default font differs, and after the other's formats were
// made from another text.
TEST(LayoutManagerWorkerShaping, SharedFontFormatsGiveTheLayoutOfOwnFormats)
{
    auto attachment = platform::TextAttachment::make();
    attachment->setBounds(QRectF(0, -4, 24, 30));
    QFont smaller = dejaVu();
    smaller.setPointSizeF(11);
    const auto own = mixedTextSystem(260, attachment);
    own->layout->setDefaultFont(smaller);
    const auto other = mixedTextSystem(180, attachment);
    other->layout->ensureLayoutForCharacterRange(Range(0, other->storage->length()));
    auto sharing = std::make_unique<TextSystem>(QSizeF(260, TextContainer::Unlimited), 5);
    sharing->layout->shareFontFormatsWith(*other->layout);
    sharing->layout->setDefaultFont(smaller);
    sharing->storage->beginEditing();
    fillMixedText(*sharing, attachment);
    sharing->storage->endEditing();
    own->layout->ensureLayoutForCharacterRange(Range(0, own->storage->length()));
    sharing->layout->ensureLayoutForCharacterRange(Range(0, sharing->storage->length()));
    expectSameLines(*sharing, *own, 400);
    const QRectF band(0, 0, 260, 600);
    const QImage expectedImage = drawnBand(*own, band);
    EXPECT_FALSE(isBlank(expectedImage));
    EXPECT_TRUE(drawnBand(*sharing, band) == expectedImage);
}
