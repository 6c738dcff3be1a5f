/*
 * Checks what the layout manager sets in motion when settings, text or styles change: redrawing, a
 * new layout, or a message to its delegate or typesetter. A recording subclass notes the calls and
 * passes them on, so real layout still takes place. Tests first clear what building the fixture
 * recorded, then act, then compare the recorded ranges. Some of the work is put off to a later
 * pass of the event loop, which the tests run by hand with processEvents.
 */
#include "framework/text/JXLayoutManager.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/Typesetter.h"
#include "support/RangePrinting.h"

#include <QCoreApplication>
#include <QFont>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Records what the layout manager invalidates.
class RecordingLayoutManager : public JXLayoutManager {
public:
    // Ranges in the order of the calls, repeats included, so a size of 2 means two separate
    // requests.
    QList<Range> layoutInvalidations;
    QList<Range> displayInvalidations;
    int focusApplications = 0;
    // The default argument is repeated because defaults are taken from the static type of the
    // object, and the tests call through this class.
    void invalidateLayoutForCharacterRange(Range range, Range* actual = nullptr) override
    {
        // Noted before the call is passed on, and as requested, not as widened by the base class.
        layoutInvalidations.append(range);
        JXLayoutManager::invalidateLayoutForCharacterRange(range, actual);
    }
    void invalidateDisplayForCharacterRange(Range range) override
    {
        displayInvalidations.append(range);
        JXLayoutManager::invalidateDisplayForCharacterRange(range);
    }
    void setLinguisticFocusRanges_type_fade(const QList<Range>& ranges, qint64 type, double fade) override
    {
        // Counts calls from the tests and, as the method is virtual, those the layout manager
        // makes on itself.
        ++focusApplications;
        JXLayoutManager::setLinguisticFocusRanges_type_fade(ranges, type, fade);
    }
};

// A typesetter that also takes the page typography switches and keeps the last value of each, so a
// test can see what reached it.
class PageTypesetter : public platform::Typesetter, public JXAdvancedTypographyTypesetting {
public:
    bool keepWithNext = false;
    bool widows = false;
    void setAllowsKeepWithNext(bool allows) override { keepWithNext = allows; }
    void setAvoidsWidowsAndOrphans(bool avoids) override { widows = avoids; }
};

class PageDelegate : public JXLayoutManagerDelegate {
public:
    // One entry per message in the order received: the container reported on and whether layout
    // was at the end of the text.
    QList<std::pair<platform::TextContainer*, bool>> completions;
    JXStylesManager* styles = nullptr;
    void didCompleteLayoutForTextContainer(
        platform::LayoutManager&, platform::TextContainer* container, bool atEnd) override
    {
        completions.append({container, atEnd});
    }
    JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager&) override { return styles; }
};

// The number of lines on a page follows from this font and size; changing either moves the page
// breaks the tests assume.
QFont dejaVu()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}

// Lines of one word each in pages of a few lines.
struct Pages {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<RecordingLayoutManager> layout = std::make_shared<RecordingLayoutManager>();
    PageDelegate delegate;
    // The delegate is set before the text is laid out, so it has already received messages when
    // the constructor returns; tests clear them before counting.
    explicit Pages(const QString& text, int pages, double pageHeight = 60)
    {
        layout->setBackgroundLayoutEnabled(false);
        layout->setDefaultFont(dejaVu());
        layout->setDelegate(&delegate);
        storage->setAttributedString(platform::AttributedString(text, {{platform::FontAttributeName, dejaVu()}}));
        storage->addLayoutManager(layout);
        for (int i = 0; i < pages; ++i) {
            auto container = std::make_shared<platform::TextContainer>(QSizeF(300, pageHeight));
            container->setLineFragmentPadding(0);
            layout->addTextContainer(container);
        }
        layout->ensureLayoutForCharacterRange(Range(0, storage->length()));
    }
    // The delegate is destroyed before the layout manager, which holds a bare pointer to it, so
    // the pointer is cleared first.
    ~Pages() { layout->setDelegate(nullptr); }
    // Zero-based number of the container in which the glyph was placed.
    int pageOf(qsizetype index) { return layout->indexOfTextContainer(layout->textContainerForGlyphAtIndex(index)); }
};

// The number is padded to two digits, so up to 100 lines have 6 characters each and line n starts
// at 7 × n. The last has no newline: 12 lines make 12 × 6 + 11 = 83 characters.
QString lines(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("line%1").arg(i, 2, 10, QLatin1Char('0')));
    return words.join(QLatin1Char('\n'));
}

TEST(JXLayoutManager, StartsWithItsDefaults)
{
    JXLayoutManager layout;
    EXPECT_FALSE(layout.overrideTextColor().isValid());
    EXPECT_TRUE(layout.showsCommentHighlights());
    EXPECT_TRUE(layout.showsFootnoteHighlights());
    EXPECT_TRUE(layout.showsPreserveFormatting());
    EXPECT_TRUE(layout.showsStyleBoxHighlights());
    EXPECT_TRUE(layout.overridesAnnotationTextColor());
    EXPECT_EQ(layout.plumeningsDividerType(), 1u);
    EXPECT_EQ(layout.textComponentTitleColor(), platform::deviceRGBColor(0.94, 0.94, 0.94));
    EXPECT_FALSE(layout.drawsTextComponentTitleBackgrounds());
    EXPECT_FALSE(layout.showsInvisibles());
    EXPECT_TRUE(layout.showsInvisiblesWhileSelecting());
    EXPECT_TRUE(layout.invisiblesIncludeSpaces());
    EXPECT_FALSE(layout.allowsKeepWithNext());
    EXPECT_FALSE(layout.avoidsWidowsAndOrphans());
    EXPECT_EQ(layout.textColorOverrideType(), 0u);
    EXPECT_TRUE(layout.linguisticFocusInfo().isEmpty());
    EXPECT_EQ(layout.focusCharacterRange(), Range::notFound());
    EXPECT_EQ(layout.footnoteCommentBackgroundColor(), JXComment::defaultFootnoteColor());
    EXPECT_TRUE(layout.usesCorrectedImageSpacing());
    EXPECT_EQ(layout.symbolForInvisible(JXLayoutManager::Invisible::Newline), QString(QChar(0x00B6)));
    EXPECT_EQ(layout.symbolForInvisible(JXLayoutManager::Invisible::PageBreak), QString(QChar(0x23AE)));
    EXPECT_EQ(layout.symbolForInvisible(JXLayoutManager::Invisible::ReverseSoftReturn), QString(QChar(0x21AA)));
    EXPECT_GT(layout.boundsOfInvisible(JXLayoutManager::Invisible::Tab).width(), 0);
    EXPECT_LT(layout.invisiblesFontDescender(), 0);

    // An invalid colour stands for the default, so the getter does not hand back an invalid one.
    layout.setFootnoteCommentBackgroundColor(QColor());
    EXPECT_EQ(layout.footnoteCommentBackgroundColor(), JXComment::defaultFootnoteColor());
}

TEST(JXLayoutManager, SettingsRedrawWithoutLayoutAndFocusFollowsTheOverrideColour)
{
    Pages pages(lines(3), 1, 1000);
    RecordingLayoutManager& layout = *pages.layout;
    layout.layoutInvalidations.clear();
    layout.displayInvalidations.clear();
    layout.setShowsInvisibles(true);
    layout.setPlumeningsDividerType(3);
    // One redraw of the whole text per setter, and no layout, since neither setting moves a glyph.
    EXPECT_EQ(layout.displayInvalidations.size(), 2);
    EXPECT_EQ(layout.displayInvalidations.last(), Range(0, pages.storage->length()));
    EXPECT_TRUE(layout.layoutInvalidations.isEmpty());

    layout.setOverrideTextColor(Qt::white);
    // With no focus ranges set there is nothing to apply again.
    EXPECT_EQ(layout.focusApplications, 0);
    layout.setLinguisticFocusRanges_type_fade({Range(0, 4)}, 2, 0.5);
    // The test's own call counts as the first application; the colour change applies the same
    // ranges again and makes it two. The ranges have to survive this, as checked below.
    layout.setOverrideTextColor(Qt::yellow);
    EXPECT_EQ(layout.focusApplications, 2);
    EXPECT_EQ(
        layout.linguisticFocusInfo().value(QStringLiteral("Ranges")).value<QList<Range>>(), QList<Range> {Range(0, 4)});
}

TEST(JXLayoutManager, TypographySwitchesGoToAPageTypesetterOnly)
{
    Pages pages(lines(3), 1, 1000);
    RecordingLayoutManager& layout = *pages.layout;
    layout.layoutInvalidations.clear();
    // The typesetter in place does not take these switches: the value is stored, but no new layout
    // is asked for.
    layout.setAllowsKeepWithNext(true);
    EXPECT_TRUE(layout.allowsKeepWithNext());
    EXPECT_TRUE(layout.layoutInvalidations.isEmpty());

    auto typesetter = std::make_unique<PageTypesetter>();
    PageTypesetter* page = typesetter.get();
    layout.setTypesetter(std::move(typesetter));
    // Back to false before the record is cleared, so that the next call is a real change.
    layout.setAllowsKeepWithNext(false);
    layout.layoutInvalidations.clear();
    layout.setAllowsKeepWithNext(true);
    // The same value again is ignored, so three calls lead to two layouts of the whole text.
    layout.setAllowsKeepWithNext(true);
    layout.setAvoidsWidowsAndOrphans(true);
    EXPECT_TRUE(page->keepWithNext);
    EXPECT_TRUE(page->widows);
    EXPECT_EQ(layout.layoutInvalidations,
        (QList<Range> {Range(0, pages.storage->length()), Range(0, pages.storage->length())}));
}

TEST(JXLayoutManager, DeletingAtTheEndTellsWhichPageNowEndsTheText)
{
    Pages pages(lines(12), 3);
    ASSERT_EQ(pages.pageOf(pages.storage->length() - 1), 2);
    pages.delegate.completions.clear();
    // Delete the last page's lines: the text now ends on the second page.
    const qsizetype cut = pages.storage->string().indexOf(QStringLiteral("\nline07"));
    pages.storage->deleteCharacters(Range(cut, pages.storage->length() - cut));
    // The deletion does not tell the delegate at once but leaves a request for the next pass.
    ASSERT_TRUE(platform::hasPendingPerformRequests(pages.layout.get()));
    // The view draws before the next pass, which lays the text out again.
    pages.layout->ensureLayoutForCharacterRange(Range(0, pages.storage->length()));
    // Laying out again sends messages of its own; clearing them leaves the one from the pending
    // request to be counted.
    pages.delegate.completions.clear();
    QCoreApplication::processEvents();
    ASSERT_EQ(pages.delegate.completions.size(), 1);
    // The second container now holds the end of the text, although the third still exists.
    EXPECT_EQ(pages.delegate.completions[0].first, pages.layout->textContainers()[1].get());
    EXPECT_TRUE(pages.delegate.completions[0].second);

    // With one container nothing is scheduled.
    Pages single(lines(12), 1, 1000);
    single.storage->deleteCharacters(Range(single.storage->length() - 3, 3));
    EXPECT_FALSE(platform::hasPendingPerformRequests(single.layout.get()));
    single.layout->layoutInvalidations.clear();
    // Called directly, the check likewise asks for no layout when there is no second container.
    single.layout->checkAdvancedTypographyForInvalidatedRange(Range(0, 1));
    EXPECT_TRUE(single.layout->layoutInvalidations.isEmpty());
}

TEST(JXLayoutManager, WidowAndKeepWithNextChecksLayOutAgainAcrossPages)
{
    // Four lines a page: "line04" begins page 2.
    Pages pages(lines(12), 3);
    RecordingLayoutManager& layout = *pages.layout;
    const qsizetype line04 = pages.storage->string().indexOf(QStringLiteral("line04"));
    ASSERT_EQ(pages.pageOf(line04), 1);
    // The checks need a typesetter that takes the switches; the one in place by default would not.
    layout.setTypesetter(std::make_unique<PageTypesetter>());

    layout.setAvoidsWidowsAndOrphans(true);
    layout.layoutInvalidations.clear();
    layout.checkAdvancedTypographyForInvalidatedRange(Range(line04, 1));
    EXPECT_EQ(layout.layoutInvalidations, QList<Range> {Range(line04, 7)});
    // A paragraph in the middle of a page is left alone.
    layout.layoutInvalidations.clear();
    layout.checkAdvancedTypographyForInvalidatedRange(Range(line04 + 7, 1));
    EXPECT_TRUE(layout.layoutInvalidations.isEmpty());

    layout.setAvoidsWidowsAndOrphans(false);
    layout.setAllowsKeepWithNext(true);
    const qsizetype line06 = pages.storage->string().indexOf(QStringLiteral("line06"));
    pages.storage->addAttribute(JXKeepWithNextAttributeName, 1, Range(line04, 7));
    pages.storage->addAttribute(JXKeepWithNextAttributeName, 1, Range(line06, 7));
    // Changing attributes may leave layout and requests outstanding. Both are settled here, so
    // that the records below come from the direct calls alone.
    layout.ensureLayoutForCharacterRange(Range(0, pages.storage->length()));
    QCoreApplication::processEvents();
    // A deletion just after a keep-with-next paragraph that begins a page.
    layout.layoutInvalidations.clear();
    // An empty range stands for a deletion at that point. The new layout runs from the start of
    // the paragraph, 28, to the point itself, 31, hence a length of 3.
    layout.checkAdvancedTypographyForInvalidatedRange(Range(line04 + 3, 0));
    EXPECT_EQ(layout.layoutInvalidations, QList<Range> {Range(line04, 3)});
    // The same in the middle of a page causes nothing.
    layout.layoutInvalidations.clear();
    layout.checkAdvancedTypographyForInvalidatedRange(Range(line06 + 3, 0));
    EXPECT_TRUE(layout.layoutInvalidations.isEmpty());
    // An edit of the paragraph after a keep-with-next paragraph that begins the page.
    const qsizetype line05 = pages.storage->string().indexOf(QStringLiteral("line05"));
    layout.checkAdvancedTypographyForInvalidatedRange(Range(line05 + 1, 2));
    EXPECT_EQ(layout.layoutInvalidations, QList<Range> {Range(line04, line05 + 3 - line04)});
}

TEST(JXLayoutManager, RedrawsSeparatorsOfItsJoinedTextOnlyAndStyleColoursOfItsStyles)
{
    auto aggregate = std::make_shared<JXAggregateTextStorage>();
    auto layout = std::make_shared<RecordingLayoutManager>();
    layout->setBackgroundLayoutEnabled(false);
    aggregate->addLayoutManager(layout);
    const auto empty = std::make_shared<JXTextStorage>();
    JXTextComponentList components(3);
    components[0].text = std::make_shared<JXTextStorage>(QStringLiteral("a"));
    // The empty text in the middle lets a later insertion fall exactly between two separators.
    components[1].text = empty;
    components[2].text = std::make_shared<JXTextStorage>(QStringLiteral("b"));
    aggregate->setComponents(components);
    layout->displayInvalidations.clear();
    // The text is "a", a separator at 1 and 2, nothing, a separator at 3 and 4, then "b". Typing
    // "x" at 3 fills the empty middle and moves the second separator to 4 and 5; both are then
    // redrawn, in the next pass of the event loop.
    aggregate->replaceCharacters(Range(3, 0), QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(layout->displayInvalidations.contains(Range(1, 2)));
    EXPECT_TRUE(layout->displayInvalidations.contains(Range(4, 2)));

    // Another text storage: the joined text's requests no longer reach this layout manager.
    platform::TextStorage plain(QStringLiteral("plain"));
    layout->replaceTextStorage(plain);
    // Posted with the old joined text as sender. A layout manager still listening to it would have
    // queued a redraw.
    platform::NotificationCenter::defaultCenter().post(JXAggregateTextStorageSeparatorRangesNeedDisplayNotification,
        aggregate.get(), {{JXAggregateTextStorageRangesKey, QVariant::fromValue(QList<Range> {Range(0, 1)})}});
    EXPECT_FALSE(platform::hasPendingPerformRequests(layout.get()));

    JXStylesManager styles;
    JXStylesManager otherStyles;
    PageDelegate delegate;
    delegate.styles = &styles;
    layout->setDelegate(&delegate);
    layout->displayInvalidations.clear();
    // The sender is not the styles manager named by the delegate, so nothing is redrawn.
    platform::NotificationCenter::defaultCenter().post(
        JXStylesManagerDidUpdateStyleDefinitionsNotification, &otherStyles);
    EXPECT_TRUE(layout->displayInvalidations.isEmpty());
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateStyleDefinitionsNotification, &styles);
    // The five characters of "plain": the whole text once, as any of it might use a changed style.
    EXPECT_EQ(layout->displayInvalidations, QList<Range> {Range(0, 5)});
    // The delegate and the plain storage are declared after the layout manager and go out of scope
    // before it, so both ties are cut first.
    layout->setDelegate(nullptr);
    plain.removeLayoutManager(layout.get());
}

} // namespace
