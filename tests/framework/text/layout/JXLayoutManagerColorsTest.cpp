/*
 * Checks which colours the editors' layout manager gives to text, highlights and underlines while
 * an override colour, a text focus or a linguistic focus is set. Each test shows a text in a view,
 * changes the layout manager's settings and then reads the result in one of two ways: the drawing
 * colour computed for a set of attributes, or the temporary attributes at a character. An invalid
 * colour stands for no change throughout. The settings stay in the layout manager from one check
 * to the next, so the order of the setter calls within a test is part of what it checks.
 */
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <gtest/gtest.h>

using platform::Attributes;
using platform::Range;

namespace {

// A text shown in one view through the editors' layout manager.
struct ShownText {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<platform::TextView> view;
    explicit ShownText(const QString& text)
    {
        layout->setBackgroundLayoutEnabled(false);
        storage->setAttributedString(platform::AttributedString(text));
        // The chain is built from the text outwards: storage, layout manager, container, then the
        // view on that container. The view has to exist before colours are read, since link colour
        // and rich text mode are set on it.
        storage->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(300, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        view = std::make_unique<platform::TextView>(container);
        view->resize(300, 200);
    }
    void setLinkColor(const QColor& color)
    {
        // An invalid colour gives an empty attribute set instead of an entry holding an invalid
        // colour, so the case "no link colour" really has no such key.
        view->setLinkTextAttributes(
            color.isValid() ? Attributes {{platform::ForegroundColorAttributeName, color}} : Attributes {});
    }
    QColor temporary(const QString& name, qsizetype index)
    {
        const QVariant value = layout->temporaryAttributesAtCharacterIndex(index).value(name);
        // The exact type is tested because QVariant would also convert other values, such as a
        // string with a colour name. A missing attribute and one of another type both come back as
        // an invalid colour, which equals None in the checks.
        return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
    }
};

QColor alpha(QColor color, double value)
{
    // Replaces the alpha instead of multiplying it, so the result does not depend on how opaque
    // the colour was before.
    color.setAlphaF(float(value));
    return color;
}

// Equal colours (both none, or the same components and alpha).
::testing::AssertionResult sameColor(const QColor& actual, const QColor& expected)
{
    // QColor's own comparison also looks at the colour model, so both sides are turned into RGB
    // and compared with 16 bits per channel. The message below prints 8 bits per channel, so two
    // colours that differ slightly can look the same in it.
    if (actual.isValid() == expected.isValid()
        && (!actual.isValid() || actual.toRgb().rgba64() == expected.toRgb().rgba64()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name(QColor::HexArgb).toStdString() << " (valid "
                                         << actual.isValid() << "), expected "
                                         << expected.name(QColor::HexArgb).toStdString() << " (valid "
                                         << expected.isValid() << ")";
}

// A light grey, far from the black of plain text, so an overridden colour is easy to tell from one
// left alone.
const QColor Override = QColor::fromRgbF(0.9f, 0.9f, 0.9f);
const QColor None;

TEST(JXLayoutManagerColors, GlyphColourByOverrideType)
{
    ShownText shown(QStringLiteral("text"));
    JXLayoutManager& layout = *shown.layout;
    const QColor red = Qt::red;
    const QColor green = Qt::green;
    const QColor linkBlue = QColor(0, 0, 200);
    JXCommentRef margin = JXComment::create();
    margin->setColor(JXColorAdditions::yellowCommentColor());
    const JXCommentRef footnote = JXComment::create(std::nullopt, true);
    const QVariant link = QStringLiteral("https://example.org");
    // The expected value comes from the same helper, so the table checks when a colour is adapted,
    // not how the adaptation is calculated.
    const QColor adaptedRed = JXColorAdditions::foregroundColorForTextColor(red, Override);

    struct Case {
        const char* name;
        Attributes attributes;
        QColor linkColor;
        QColor expected[3]; // types 0, 1, 2
    };
    // None means the text keeps the colour it would be drawn in anyway. For red text, type 0
    // adapts the colour, type 1 leaves it, and type 2 uses the override at alpha 0.7; black or
    // uncoloured text takes the full override in all three. A link counts as coloured only if the
    // view has a link colour, but type 0 then leaves it alone. Comment anchors turn this round in
    // type 1: they take the override although they are links with a colour.
    const Case cases[] = {
        {"coloured", {{platform::ForegroundColorAttributeName, red}}, None, {adaptedRed, None, alpha(Override, 0.7)}},
        {"black", {{platform::ForegroundColorAttributeName, QColor(Qt::black)}}, None, {Override, Override, Override}},
        {"uncoloured", {}, None, {Override, Override, Override}},
        {"link with a link colour", {{platform::LinkAttributeName, link}}, linkBlue,
            {None, None, alpha(Override, 0.7)}},
        {"link without a link colour", {{platform::LinkAttributeName, link}}, None, {Override, Override, Override}},
        {"comment anchor, both colours light",
            {{platform::LinkAttributeName, link}, {JXCommentAttributeName, platform::identityValue(margin)}}, linkBlue,
            {JXColorAdditions::yellowCommentColor(), Override, alpha(Override, 0.7)}},
        {"footnote anchor",
            {{platform::LinkAttributeName, link}, {JXCommentAttributeName, platform::identityValue(footnote)}},
            linkBlue, {alpha(Override, 0.8), Override, alpha(Override, 0.7)}},
        {"annotation", {{JXAnnotationAttributeName, red}, {platform::ForegroundColorAttributeName, red}}, None,
            {adaptedRed, red, adaptedRed}},
        {"title with its own colour",
            {{JXAggregatedTitleAttributeName, true}, {platform::ForegroundColorAttributeName, green}}, None,
            {None, None, None}},
        {"title without a colour", {{JXAggregatedTitleAttributeName, true}}, None, {Override, Override, Override}},
    };
    layout.setOverrideTextColor(Override);
    for (const Case& c : cases) {
        shown.setLinkColor(c.linkColor);
        for (unsigned type = 0; type < 3; ++type) {
            layout.setTextColorOverrideType(type);
            EXPECT_TRUE(sameColor(layout.drawingOverrideTextColorForAttributes(c.attributes), c.expected[type]))
                << c.name << ", type " << type;
        }
    }

    // An annotation takes the override like the rest of the text only when it is not drawn in its own colour.
    layout.setTextColorOverrideType(2);
    // In the table above, type 2 gave an annotation the adapted red. With this switch off the same
    // type gives the plain override, at full strength because no text colour is set.
    layout.setOverridesAnnotationTextColor(false);
    EXPECT_TRUE(sameColor(layout.drawingOverrideTextColorForAttributes({{JXAnnotationAttributeName, red}}), Override));
    layout.setOverridesAnnotationTextColor(true);

    // A plain-text view shows everything but titles with their own colour in the override colour.
    shown.view->setRichText(false);
    // In rich text, type 1 leaves red text alone, as the first row of the table shows. The same
    // attributes must now give the override, so the difference comes from the view's mode.
    layout.setTextColorOverrideType(1);
    EXPECT_TRUE(sameColor(
        layout.drawingOverrideTextColorForAttributes({{platform::ForegroundColorAttributeName, red}}), Override));
    shown.view->setRichText(true);

    // Without an override colour only annotations change colour, and only while they are overridden.
    layout.setOverrideTextColor(QColor());
    const Attributes annotation {{JXAnnotationAttributeName, red}};
    EXPECT_TRUE(sameColor(layout.drawingOverrideTextColorForAttributes(annotation), red));
    EXPECT_TRUE(
        sameColor(layout.drawingOverrideTextColorForAttributes({{platform::ForegroundColorAttributeName, red}}), None));
    layout.setOverridesAnnotationTextColor(false);
    EXPECT_TRUE(sameColor(layout.drawingOverrideTextColorForAttributes(annotation), None));
}

TEST(JXLayoutManagerColors, OverrideAdaptsHighlightsAndUnderlinesWithoutTouchingTheText)
{
    ShownText shown(QStringLiteral("red black link"));
    platform::TextStorage& storage = *shown.storage;
    const QColor yellow = Qt::yellow;
    storage.addAttributes(
        {{platform::ForegroundColorAttributeName, QColor(Qt::red)}, {platform::UnderlineStyleAttributeName, 1},
            {platform::BackgroundColorAttributeName, yellow}},
        Range(0, 3));
    storage.addAttribute(platform::UnderlineStyleAttributeName, 1, Range(4, 5));
    storage.addAttribute(platform::LinkAttributeName, QStringLiteral("https://example.org"), Range(10, 4));
    storage.addAttribute(platform::UnderlineStyleAttributeName, 1, Range(10, 4));
    // Taken before any override is set. The adapted colours are handed out as temporary
    // attributes, so text and attributes in the storage must still equal this copy at the end.
    const platform::AttributedString before = storage.attributedSubstring(Range(0, storage.length()));
    JXLayoutManager& layout = *shown.layout;
    layout.setOverrideTextColor(Override);
    using platform::BackgroundColorAttributeName;
    using platform::UnderlineColorAttributeName;

    struct Case {
        unsigned type;
        qsizetype index;
        QString name;
        QColor expected;
    };
    // Indexes 1, 5 and 11 fall inside "red", "black" and "link". The underlines have a style but
    // no colour of their own, so their colour follows the text's: in type 2 the red word gives the
    // override at 0.7, the link the full override. A highlight is fainter in type 2, at 0.3, which
    // keeps the text on it readable.
    const Case cases[] = {
        {0, 1, BackgroundColorAttributeName, JXColorAdditions::backgroundColorForTextColor(yellow, Override)},
        {0, 1, UnderlineColorAttributeName, JXColorAdditions::foregroundColorForTextColor(Qt::red, Override)},
        {1, 1, UnderlineColorAttributeName, None}, // type 1 keeps a coloured word's underline
        {1, 5, UnderlineColorAttributeName, Override}, // a black word's underline takes the override colour
        {2, 1, BackgroundColorAttributeName, alpha(Override, 0.3)},
        {2, 1, UnderlineColorAttributeName, alpha(Override, 0.7)},
        {2, 11, UnderlineColorAttributeName, Override},
    };
    for (const Case& c : cases) {
        layout.setTextColorOverrideType(c.type);
        EXPECT_TRUE(sameColor(shown.temporary(c.name, c.index), c.expected))
            << "type " << c.type << " at " << c.index << " " << c.name.toStdString();
    }
    EXPECT_TRUE(storage.attributedSubstring(Range(0, storage.length())) == before);

    // Nothing to change: the base's (empty) temporary attributes come back.
    layout.setOverrideTextColor(QColor());
    EXPECT_TRUE(layout.temporaryAttributesAtCharacterIndex(5).isEmpty());
}

TEST(JXLayoutManagerColors, TextFocusFadesEverythingOutsideItsRange)
{
    ShownText shown(QStringLiteral("0123456789ABCDEFGHIJ"));
    platform::TextStorage& storage = *shown.storage;
    storage.addAttribute(platform::BackgroundColorAttributeName, QColor(Qt::yellow), Range(2, 1));
    storage.addAttributes(
        {{platform::UnderlineStyleAttributeName, 1}, {platform::UnderlineColorAttributeName, QColor(Qt::red)}},
        Range(17, 1));
    JXLayoutManager& layout = *shown.layout;
    using platform::ForegroundColorAttributeName;
    const QColor faintBlack = alpha(Qt::black, 0.2);

    struct Case {
        const char* what;
        Range focus;
        QColor override;
        qsizetype index;
        QString name;
        QColor expected;
    };
    // The focus Range(10, 5) covers indexes 10 to 14, so 12 is inside and 2, 3 and 17 are outside.
    // Fading sets alpha 0.2 on the colour that would otherwise show: black for uncoloured text, or
    // the override if there is one. A focus of length 0 is still a focus and fades index 12 too;
    // only Range::notFound() ends it.
    const Case cases[] = {
        {"inside, no override", Range(10, 5), None, 12, ForegroundColorAttributeName, None},
        {"outside", Range(10, 5), None, 3, ForegroundColorAttributeName, faintBlack},
        {"outside, highlight", Range(10, 5), None, 2, platform::BackgroundColorAttributeName, alpha(Qt::yellow, 0.2)},
        {"outside, underline", Range(10, 5), None, 17, platform::UnderlineColorAttributeName, alpha(Qt::red, 0.2)},
        {"inside, override", Range(10, 5), Override, 12, ForegroundColorAttributeName, Override},
        {"outside, override", Range(10, 5), Override, 3, ForegroundColorAttributeName, alpha(Override, 0.2)},
        {"focus of length 0", Range(10, 0), None, 12, ForegroundColorAttributeName, faintBlack},
        {"focus ended", Range::notFound(), None, 3, ForegroundColorAttributeName, None},
    };
    for (const Case& c : cases) {
        // Both settings are made anew for each row, so nothing carries over from the row before.
        layout.setOverrideTextColor(c.override);
        layout.setFocusCharacterRange(c.focus);
        EXPECT_TRUE(sameColor(shown.temporary(c.name, c.index), c.expected)) << c.what;
    }
    // Only the focus's own mark is kept in the layout manager.
    layout.setFocusCharacterRange(Range(4, 2));
    // Receives the stretch around index 4 that has the same value, searched within all 20
    // characters. It must be exactly indexes 4 and 5, so the mark neither spreads nor falls short.
    Range marked;
    EXPECT_TRUE(layout.temporaryAttribute(JXTempFocusAttribute, 4, &marked, Range(0, 20)).toBool());
    EXPECT_EQ(marked, Range(4, 2));
}

TEST(JXLayoutManagerColors, LinguisticFocusFadesTheRestAndLeavesOthersHighlights)
{
    ShownText shown(QStringLiteral("one two three four"));
    JXLayoutManager& layout = *shown.layout;
    using platform::BackgroundColorAttributeName;
    using platform::ForegroundColorAttributeName;
    // A find highlight set by someone else.
    layout.addTemporaryAttribute(BackgroundColorAttributeName, QColor(Qt::yellow), Range(8, 5));

    // Range(4, 3) is the word "two"; everything else is to fade halfway towards the view's
    // background. The yellow highlight on "three" was set first, so this call has to work around
    // it.
    layout.setLinguisticFocusRanges_type_fade({Range(4, 3)}, 2, 0.5);
    const QColor faded = platform::blendedColor(Qt::black, 0.5, shown.view->backgroundColor());
    EXPECT_TRUE(sameColor(shown.temporary(ForegroundColorAttributeName, 5), Qt::black));
    EXPECT_TRUE(sameColor(shown.temporary(ForegroundColorAttributeName, 0), faded));
    // Transparent is a valid colour with alpha 0 and so differs from None: the focus really sets a
    // background here. Index 9 lies outside the focus as well, but keeps the yellow that was there
    // before.
    EXPECT_TRUE(sameColor(shown.temporary(BackgroundColorAttributeName, 0), QColor(Qt::transparent)));
    EXPECT_TRUE(sameColor(shown.temporary(BackgroundColorAttributeName, 9), Qt::yellow));
    EXPECT_TRUE(sameColor(layout.drawingOverrideTextColorForAttributes({}), None));

    layout.setOverrideTextColor(Qt::white);
    // The focused word follows the override colour even when that is set after the focus.
    EXPECT_TRUE(sameColor(shown.temporary(ForegroundColorAttributeName, 5), Qt::white));

    // An empty list of ranges ends the focus although the type is still 2. The background the
    // focus added at index 0 must go, while the yellow at index 9 stays.
    layout.setLinguisticFocusRanges_type_fade({}, 2, 0.5);
    EXPECT_TRUE(layout.linguisticFocusInfo().isEmpty());
    EXPECT_TRUE(sameColor(shown.temporary(BackgroundColorAttributeName, 9), Qt::yellow));
    EXPECT_TRUE(sameColor(shown.temporary(BackgroundColorAttributeName, 0), None));
    // The override is cleared too, so a foreground left behind by the focus would show at index 0.
    layout.setOverrideTextColor(QColor());
    EXPECT_TRUE(sameColor(shown.temporary(ForegroundColorAttributeName, 0), None));

    // Type 0 is no focus either.
    layout.setLinguisticFocusRanges_type_fade({Range(0, 3)}, 0, 0.5);
    EXPECT_TRUE(layout.linguisticFocusInfo().isEmpty());
    EXPECT_TRUE(sameColor(shown.temporary(ForegroundColorAttributeName, 5), None));
}

} // namespace
