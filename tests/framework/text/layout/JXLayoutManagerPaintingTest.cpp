// The marks behind and between the text of a joined text, painted offscreen and probed at chosen pixels.

#include "LayoutTestFonts.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Answers the layout manager's questions for the painting tests: it supplies one style with a box
// colour, and a divider option that a test can set.
class StylesDelegate : public JXLayoutManagerDelegate {
public:
    JXStylesManager styles;
    StylesDelegate()
    {
        JXStyleRef boxed = JXStyle::create();
        boxed->setName(QStringLiteral("Boxed"));
        boxed->setType(0);
        // The joined text's boxed paragraph carries this same identifier; if the two differ, the
        // style is not found and no box is filled.
        boxed->setUUID(QStringLiteral("BOXED"));
        boxed->setAttributes({});
        boxed->setHighlightBoxColor(QColor(200, 240, 200));
        styles.setStyles({boxed});
    }
    // Points into this object, so the delegate has to live as long as a layout manager may ask it.
    JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager&) override { return &styles; }
    // Empty leaves the choice to the layout manager's own divider type; a number takes its place.
    std::optional<unsigned> dividerOption;
    std::optional<unsigned> layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
        JXLayoutManager&, Range, unsigned) override
    {
        return dividerOption;
    }
};

// A joined text of three documents carrying every mark, in an editor view of its own.
struct MarkedJoinedText {
    std::shared_ptr<JXAggregateTextStorage> joined = std::make_shared<JXAggregateTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<platform::TextView> view;
    StylesDelegate delegate;
    QString text;

    static std::shared_ptr<JXTextStorage> document(const QString& string)
    {
        return std::make_shared<JXTextStorage>(
            platform::AttributedString(string, {{platform::FontAttributeName, layoutTestFont()}}));
    }
    // Marks the first occurrence of the words, which therefore have to be present and have to
    // occur first where the mark is meant.
    static void mark(JXTextStorage& storage, const QString& words, const QString& name, const QVariant& value)
    {
        storage.addAttribute(name, value, Range(storage.string().indexOf(words), words.length()));
    }

    MarkedJoinedText()
    {
        // The marks sit on separate words of one paragraph, with unmarked text between them, so
        // that a probe meets one mark at a time.
        auto first = document(QStringLiteral("Plain words. Kept as typed here. A comment anchor, a footnote anchor, "
                                             "an annotation, inline footnote text. MISSING_IMAGE:/x.png "
                                             "Highlighted words end it.\nBoxed quote paragraph.\n"));
        mark(*first, QStringLiteral("Kept as typed here"), JXPreserveFormattingAttributeName, 1);
        JXCommentRef comment = JXComment::create();
        comment->setColor(QColor(250, 230, 120));
        mark(*first, QStringLiteral("comment anchor"), JXCommentAttributeName, platform::identityValue(comment));
        // Both kinds of anchor use the same attribute; what differs is the comment object stored
        // in it.
        mark(*first, QStringLiteral("footnote anchor"), JXCommentAttributeName,
            platform::identityValue(JXComment::create(std::nullopt, true)));
        mark(*first, QStringLiteral("annotation"), JXAnnotationAttributeName, QColor(200, 0, 0));
        mark(*first, QStringLiteral("inline footnote text"), JXFootnoteAttributeName, 1);
        mark(*first, QStringLiteral("MISSING_IMAGE:/x.png"), JXBrokenImageLinkAttributeName,
            QVariantMap {{QStringLiteral("imgWidth"), 10}, {QStringLiteral("imgHeight"), 10}});
        mark(*first, QStringLiteral("Highlighted words"), platform::BackgroundColorAttributeName, QColor(Qt::yellow));
        // The range takes in the newline, so the style covers the whole paragraph with its end.
        mark(*first, QStringLiteral("Boxed quote paragraph.\n"), JXParagraphStyleIDAttributeName,
            QStringLiteral("BOXED"));
        auto second = document(QStringLiteral("Second document."));
        auto third = document(QString::fromUtf8("שלום עולם\nend"));
        platform::ParagraphStyle rightToLeft;
        rightToLeft.setBaseWritingDirection(platform::WritingDirection::RightToLeft);
        // Nine characters of Hebrew and their newline. "end" follows as a paragraph without this
        // style.
        third->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(rightToLeft), Range(0, 10));

        joined->setShowsTitles(true);
        // The second component has no title, and keeping empty titles gives it a title line of its
        // own, on which the remove button is drawn.
        joined->setOmitsEmptyTitles(false);
        joined->setDefaultTitleAttributes({{platform::FontAttributeName, layoutTestFont()}});
        auto component = [](std::shared_ptr<JXTextStorage> storage, const QString& title) {
            JXTextComponent result;
            result.text = std::move(storage);
            result.title = title;
            return result;
        };
        joined->setComponents({component(first, QStringLiteral("Chapter")), component(second, QString()),
            component(third, QStringLiteral("Third"))});
        // A copy taken once the components are in place. Ranges are looked up in it, so a test
        // that edited the joined text would get stale positions.
        text = joined->string();

        layout->setBackgroundLayoutEnabled(false);
        layout->setDefaultFont(layoutTestFont());
        layout->setDelegate(&delegate);
        joined->addLayoutManager(layout);
        // The width is the view's 440 less an inset of 10 on either side. The height has no limit,
        // so the whole text stays in one container.
        auto container = std::make_shared<platform::TextContainer>(QSizeF(420, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        view = std::make_unique<platform::TextView>(container);
        view->setTextContainerInset(QSizeF(10, 10));
        view->resize(440, 420);
        // An offscreen view need not have the focus, so both colour groups get the same highlight
        // and the selection looks alike either way.
        QPalette palette = view->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Highlight, QColor(60, 110, 220));
        view->setPalette(palette);
        // A green that no other mark here uses; the pixel test for invisibles looks for it.
        layout->setInvisiblesColor(QColor(0, 170, 0));
        layout->setShowsInvisibles(true);
        layout->setDrawsTextComponentTitleBackgrounds(true);
    }
    // The delegate is declared after the layout manager and so is destroyed first. Clearing the
    // pointer keeps the layout manager from calling an object that is gone.
    ~MarkedJoinedText() { layout->setDelegate(nullptr); }

    // Finds the first occurrence, so the words have to be in the text and unambiguous.
    Range rangeOf(const QString& words) const { return Range(text.indexOf(words), words.length()); }
    // The first rectangle of the range, in view coordinates.
    QRectF rectOf(Range range)
    {
        // A range that wraps yields just its piece on the first line. There has to be at least one
        // rectangle, as first() must not be called on an empty list.
        return layout->rectsForCharacterRange(range, Range::notFound(), *view->textContainer())
            .first()
            .translated(view->textContainerOrigin());
    }
    QImage paint(const QString& name)
    {
        // Renders the view without showing it, at one pixel per point of its size, so view
        // coordinates can serve as pixel positions.
        QImage image(view->size(), QImage::Format_RGB32);
        view->render(&image);
        // Kept for a look by eye when a folder for them is named.
        if (const QString folder = qEnvironmentVariable("PLM_TEST_IMAGES_DIR"); !folder.isEmpty())
            image.save(folder + QStringLiteral("/plumener-joined-marks-") + name + QStringLiteral(".png"));
        return image;
    }
};

// The largest difference in any one channel, so a limit of 2 means that no channel is off by more
// than 2. (232, 238, 252) against (230, 238, 253) gives 2.
int difference(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// c drawn over under with the given opacity.
QColor over(const QColor& under, const QColor& c, double alpha)
{
    // Linear mixing per channel with alpha from 0 to 1: black at 0.3 over white gives a grey of
    // about 178.
    auto mix = [&](int u, int v) { return int(std::lround(u * (1 - alpha) + v * alpha)); };
    return QColor(mix(under.red(), c.red()), mix(under.green(), c.green()), mix(under.blue(), c.blue()));
}

// The margin of 50 admits softened edges: half-covered ink on white is about (128, 213, 128), with
// green ahead by 85. The style box's (200, 240, 200) is ahead by 40 and does not count.
bool isInvisibleInk(const QColor& c)
{
    return c.green() > c.red() + 50 && c.green() > c.blue() + 50;
}

// Counts the pixels that pass the test. The area is widened to whole pixels and then clipped to
// the image, so no pixel outside is asked for; an area wholly outside gives 0. The test is a plain
// function pointer, so a lambda passed here must not capture anything.
int inkIn(const QImage& image, QRectF area, bool (*ink)(const QColor&))
{
    int count = 0;
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += ink(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

TEST(JXLayoutManagerPainting, JoinedTextWithEveryMarkOnWhite)
{
    MarkedJoinedText marked;
    const Range highlighted = marked.rangeOf(QStringLiteral("Highlighted words"));
    // Selects "ighted wor": the space at offset 11 is inside the selection and the first letter
    // stays outside, so both states can be probed in one image.
    marked.view->setSelectedRange(Range(highlighted.location + 5, 10));
    const QImage image = marked.paint(QStringLiteral("white"));

    // The preserve-formatting box: its light blue fill between the words, its dashed outline along the top.
    const QRectF kept = marked.rectOf(marked.rangeOf(QStringLiteral("Kept as typed here")));
    // The space after "Kept" has no letter over the fill. Probing two points below the top also
    // keeps clear of the outline above and the dot for the space below.
    const QRectF space = marked.rectOf(Range(marked.rangeOf(QStringLiteral("Kept as")).location + 4, 1));
    const QColor blue = platform::deviceRGBColor(0.91, 0.933, 0.988);
    EXPECT_LE(difference(image.pixelColor(int(space.center().x()), int(kept.top() + 2)), blue), 2);
    // Its left edge: a dashed line (black at alpha 0.3 on white, 3 points on, 2 off) in the column before it.
    int dashes = 0;
    int gaps = 0;
    // Rounding may put the edge in any of three neighbouring columns, so they are all scanned and
    // the one with the most dash pixels is taken.
    for (int column = int(std::round(kept.left())) - 2; column <= int(std::round(kept.left())); ++column) {
        int columnDashes = 0;
        int columnGaps = 0;
        // Starts below the top edge and stops above the bottom one, whose own dashes would be
        // counted otherwise.
        for (int y = int(kept.top()) + 2; y < int(kept.bottom()) - 1; ++y) {
            const QColor pixel = image.pixelColor(column, y);
            columnDashes += difference(pixel, over(Qt::white, Qt::black, 0.3)) <= 12 ? 1 : 0;
            columnGaps += difference(pixel, Qt::white) <= 2 ? 1 : 0;
        }
        // The gaps are taken from the same column as the dashes. A column just outside the box is
        // white throughout and would pass for gaps by itself.
        if (columnDashes > dashes) {
            dashes = columnDashes;
            gaps = columnGaps;
        }
    }
    // With 3 on and 2 off, 15 rows hold 9 dash pixels and 6 gaps; the limits are lower to allow
    // for softened ends and a shorter line.
    EXPECT_GE(dashes, 6);
    EXPECT_GE(gaps, 4);

    // The comment bubble fill in the comment's colour.
    const QRectF anchor = marked.rectOf(marked.rangeOf(QStringLiteral("comment anchor")));
    EXPECT_LE(difference(image.pixelColor(int(anchor.left() + 2), int(anchor.top() + 2)), QColor(250, 230, 120)), 2);
    // The style box fill.
    const QRectF boxedSpace = marked.rectOf(Range(marked.rangeOf(QStringLiteral("Boxed quote")).location + 5, 1));
    EXPECT_LE(
        difference(image.pixelColor(int(boxedSpace.center().x()), int(boxedSpace.top() + 2)), QColor(200, 240, 200)),
        2);

    // The selected part of the highlight keeps its yellow, translucent, over the selection.
    const QRectF selectedSpace = marked.rectOf(Range(highlighted.location + 11, 1)); // the space in "Highlighted words"
    const QColor selection = marked.view->selectionBackgroundColor();
    // Three layers from the bottom up: the yellow highlight, the selection with its own alpha,
    // then yellow once more at 0.3. The expected colour is mixed in that order, as another order
    // gives another result.
    const QColor underSelection = over(Qt::yellow, selection, selection.alphaF());
    EXPECT_LE(difference(image.pixelColor(int(selectedSpace.center().x()), int(selectedSpace.top() + 2)),
                  over(underSelection, Qt::yellow, 0.3)),
        3);
    const QRectF unselected = marked.rectOf(Range(highlighted.location, 1));
    EXPECT_LE(
        difference(image.pixelColor(int(unselected.left() + 2), int(unselected.top() + 2)), QColor(Qt::yellow)), 2);

    // The reversed pilcrow stands left of the right-to-left paragraph's end.
    const qsizetype end = marked.text.indexOf(QChar(u'\n'), marked.text.indexOf(QString::fromUtf8("עולם")));
    const QRectF fragment
        = marked.layout->lineFragmentRectForGlyphAtIndex(end).translated(marked.view->textContainerOrigin());
    // The glyph's location is relative to its line fragment, so the fragment's left edge is added.
    const double endX = fragment.left() + marked.layout->locationForGlyphAtIndex(end).x();
    const double width = marked.layout->boundsOfInvisible(JXLayoutManager::Invisible::ReverseNewline).width();
    // The symbol belongs 2 points left of the end position, so it covers endX - width - 2 to endX
    // - 2. The second probe, on the right, shows that it was not placed as in left-to-right text.
    EXPECT_GT(inkIn(image, QRectF(endX - width - 2, fragment.top(), width, fragment.height()), isInvisibleInk), 3);
    EXPECT_EQ(inkIn(image, QRectF(endX + 1, fragment.top(), 6, fragment.height()), isInvisibleInk), 0);

    // The empty title's button: a dark translucent disc at its place.
    const qsizetype emptyTitle = marked.joined->rangeOfTitleForComponentAtIndex(1).location;
    // Component 1 is the one without a title. The rectangle comes in container coordinates and is
    // moved into the view's.
    const QRectF button = marked.layout->rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(emptyTitle)
                              .translated(marked.view->textContainerOrigin());
    // Four points to the right avoids the cross. The title background's lightness is about 240, so
    // less than 200 shows that the disc is there.
    EXPECT_LT(image.pixelColor(int(button.center().x() + 4), int(button.center().y())).lightness(), 200);
}

TEST(JXLayoutManagerPainting, LightOverrideColourOnADarkBackground)
{
    MarkedJoinedText marked;
    const QColor dark(40, 40, 40);
    marked.view->setBackgroundColor(dark);
    // Set on the layout manager, not on the text, so the stored attributes are left as they are.
    marked.layout->setOverrideTextColor(QColor(235, 235, 235));
    marked.layout->setTextComponentTitleColor(QColor(70, 70, 70));
    const QImage image = marked.paint(QStringLiteral("dark"));

    // The plain words are drawn light, though the text itself is black.
    const QRectF plain = marked.rectOf(marked.rangeOf(QStringLiteral("Plain")));
    // The background's lightness of 40 falls in neither count. Letters at 235 count as light, and
    // letters still drawn in black would show up below 20.
    int light = 0;
    int black = 0;
    const QRect pixels = plain.toAlignedRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            light += lightness > 200 ? 1 : 0;
            black += lightness < 20 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 10);
    EXPECT_EQ(black, 0);
    // The override applies while drawing: no foreground colour has been written into the joined
    // text.
    EXPECT_FALSE(marked.joined->attribute(platform::ForegroundColorAttributeName, plain.isEmpty() ? 0 : 1).isValid());
    // The preserve-formatting box is no longer light blue: its fill follows the dark theme.
    const QRectF kept = marked.rectOf(marked.rangeOf(QStringLiteral("Kept as")));
    const QRectF space = marked.rectOf(Range(marked.rangeOf(QStringLiteral("Kept as")).location + 4, 1));
    EXPECT_LT(image.pixelColor(int(space.center().x()), int(kept.top() + 2)).lightness(), 128);
}

TEST(JXLayoutManagerPainting, InvisiblesOnlyInsideTheSelection)
{
    MarkedJoinedText marked;
    // Showing invisibles while selecting is on by default, so this leaves the selection as the one
    // place where they appear.
    marked.layout->setShowsInvisibles(false);
    const Range second = marked.rangeOf(QStringLiteral("Second document."));
    const QRectF space = marked.rectOf(Range(second.location + 6, 1));
    // One past the last letter, which is the position of the character that ends the line.
    const qsizetype end = second.max();
    const QRectF fragment
        = marked.layout->lineFragmentRectForGlyphAtIndex(end).translated(marked.view->textContainerOrigin());
    const double endX = fragment.left() + marked.layout->locationForGlyphAtIndex(end).x();
    const QRectF pilcrow(endX + 2, fragment.top(), 12, fragment.height());

    EXPECT_EQ(inkIn(marked.paint(QStringLiteral("unselected")), pilcrow, isInvisibleInk), 0);
    // One character longer than the words, so that the line end is selected too; without it there
    // would be no pilcrow to find.
    marked.view->setSelectedRange(Range(second.location, second.length + 1));
    const QImage selected = marked.paint(QStringLiteral("selected"));
    EXPECT_GT(inkIn(selected, pilcrow, isInvisibleInk), 3);
    EXPECT_EQ(inkIn(selected, space, isInvisibleInk), 0); // spaces only while invisibles show everywhere

    marked.layout->setShowsInvisibles(true);
    EXPECT_GT(inkIn(marked.paint(QStringLiteral("everywhere")), space, isInvisibleInk), 0);
    // Turning spaces off removes the dot although invisibles as such are still shown.
    marked.layout->setInvisiblesIncludeSpaces(false);
    EXPECT_EQ(inkIn(marked.paint(QStringLiteral("no-spaces")), space, isInvisibleInk), 0);
}

TEST(JXLayoutManagerPainting, DividerKindsAndDelegateOptions)
{
    MarkedJoinedText marked;
    // The green symbols are dark enough to count as ink below, so they would be taken for parts of
    // a divider.
    marked.layout->setShowsInvisibles(false);
    Range separator;
    // Walks back from "Second" to the nearest separator character. The lookup writes a range even
    // where the attribute is missing, so the range is emptied again there to keep the loop going.
    for (qsizetype i = marked.rangeOf(QStringLiteral("Second")).location; i-- > 0 && separator.length == 0;) {
        if (!marked.joined->attribute(JXAggregatedSeparatorAttributeName, i, &separator, Range(0, marked.text.size()))
                 .toBool())
            separator = Range(0, 0);
    }
    ASSERT_GT(separator.length, 0);
    const QRectF line = marked.layout->lineFragmentRectForGlyphAtIndex(separator.location)
                            .translated(marked.view->textContainerOrigin())
                            .adjusted(0, 2, 0, -2); // clear of the neighbouring lines' marks
    // The limit lies between white or the title background, at about 240, and the marks
    // themselves. The faint ends of a fading line stay above it and count as no ink.
    auto ink = [](const QColor& c) { return c.lightness() < 235; };
    struct Case {
        const char* what;
        unsigned type;
        std::optional<unsigned> option;
        bool atTheStart;
        bool inTheMiddle;
    };
    // The first five rows leave the delegate silent, so the type decides, and an unknown type
    // falls back to the dashed line. An option from the delegate wins over the type, and an
    // unknown option draws nothing. Dashed and solid lines give the same pair, as the probes ask
    // just whether there is ink.
    const Case cases[] = {
        {"corner marks", 0, std::nullopt, true, false},
        {"dashed line", 1, std::nullopt, true, true},
        {"fading line", 2, std::nullopt, false, true},
        {"dot", 3, std::nullopt, false, true},
        {"unknown type: dashed line", 4, std::nullopt, true, true},
        {"delegate: nothing", 3, 1u, false, false},
        {"delegate: solid line", 0, 2u, true, true},
        {"delegate: unknown option", 1, 4u, false, false},
    };
    for (const Case& c : cases) {
        // Both settings are written on each pass, including an empty option, so that nothing from
        // the previous case remains.
        marked.layout->setPlumeningsDividerType(c.type);
        marked.delegate.dividerOption = c.option;
        const QImage image = marked.paint(QStringLiteral("divider"));
        const int start = inkIn(image, QRectF(line.left(), line.top(), 4, line.height()), ink);
        // Twenty points round the centre are wide enough to hold the small centred dot, while
        // corner marks stay outside.
        const int middle = inkIn(image, QRectF(line.center().x() - 10, line.top(), 20, line.height()), ink);
        EXPECT_EQ(start > 0, c.atTheStart) << c.what;
        EXPECT_EQ(middle > 0, c.inTheMiddle) << c.what;
    }
}

} // namespace
