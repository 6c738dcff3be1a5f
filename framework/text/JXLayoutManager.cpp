/*
 * Extends the platform's layout manager with display settings and with re-layout for paragraphs
 * that must stay together across containers. Changing a setting redraws the glyphs, while the two
 * typography switches go to the typesetter and invalidate the layout. After an edit the base class
 * works first; follow-up checks are then queued with zero delay and look at the text again when
 * they run. These delayed calls are keyed by object, action name and sometimes storage, so they
 * can be cancelled when the storage is replaced or the object goes.
 */
#include "JXLayoutManager.h"

#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/Typesetter.h"

#include <QFontMetricsF>
#include <QGuiApplication>

using platform::Range;

namespace jxlayoutmanager {

// The names identify delayed calls: cancelling one needs the same name, and the same argument, as
// scheduling it.
const QString CheckTypographyAction = QStringLiteral("checkAdvancedTypographyForInvalidatedRange");
const QString RemoveContainersAction = QStringLiteral("removeEmptyContainersAfterTextChangeAtEndOfTextStorage");
const QString RedisplayAction = QStringLiteral("redisplayAtEndOfRunLoop");

// The symbols drawn for invisible characters, in the order of JXLayoutManager::Invisible.
constexpr char16_t InvisibleSymbols[10] = {
    0x00B7, // space: middle dot
    0x02FD, // no-break space: modifier letter shelf
    0x00B7, // ideographic space: middle dot
    0x2192, // tab: rightwards arrow
    0x2190, // tab in right-to-left text: leftwards arrow
    0x00B6, // paragraph end: pilcrow
    0x204B, // paragraph end in right-to-left text: reversed pilcrow
    0x21A9, // line separator: leftwards arrow with hook
    0x21AA, // line separator in right-to-left text: rightwards arrow with hook
    0x23AE, // page break: integral extension
};

} // namespace jxlayoutmanager

using namespace jxlayoutmanager;

JXLayoutManager::JXLayoutManager()
    : m_footnoteBorderColor(platform::textColor())
    , m_footnoteCommentBackgroundColor(JXComment::defaultFootnoteColor())
    , m_textComponentDividerColor(platform::textColor())
    , m_textComponentTitleColor(platform::deviceRGBColor(0.94, 0.94, 0.94, 1.0))
    , m_invisiblesColor(JXColorPlmAppKitAdditions::plumenerInvisiblesColor())
{
    // Measured once here, never while drawing: the platform's default font, as the symbols are drawn.
    const QFontMetricsF metrics(QGuiApplication::font());
    // The count must match InvisibleSymbols and the member arrays, which share one index per kind
    // of symbol.
    for (int i = 0; i < 10; ++i) {
        m_symbols[i] = QString(QChar(InvisibleSymbols[i]));
        // The rectangle is far wider than any symbol, so the left and top alignment alone decides
        // where the bounds lie.
        m_symbolBounds[i] = metrics.boundingRect(QRectF(0, 0, 1e7, 100), Qt::AlignLeft | Qt::AlignTop, m_symbols[i]);
        m_symbolWidths[i] = metrics.horizontalAdvance(m_symbols[i]);
    }
    // Qt gives the descent as a positive distance; it is stored negative, as an offset below the
    // baseline.
    m_invisiblesFontDescender = -QFontMetricsF(platform::FontManager::userFont(0)).descent();
    // Observed from any sender, because the styles manager is reached through the delegate and is
    // looked up anew for each notification. styleColorsDidChange sorts out the others.
    m_styleObservation = platform::observe(JXStylesManagerDidUpdateStyleDefinitionsNotification, nullptr,
        [this](const platform::Notification& notification) { styleColorsDidChange(notification); });
}

JXLayoutManager::~JXLayoutManager()
{
    // The queued calls capture this object and must not run after it is gone.
    platform::cancelPreviousPerformRequests(this);
}

// Null when no delegate is set or when it does not implement the extended interface; callers have
// to check.
JXLayoutManagerDelegate* JXLayoutManager::delegate() const
{
    return dynamic_cast<JXLayoutManagerDelegate*>(platform::LayoutManager::delegate());
}

JXStylesManager* JXLayoutManager::stylesManager()
{
    JXLayoutManagerDelegate* jxDelegate = delegate();
    return jxDelegate ? jxDelegate->stylesManagerForLayoutManager(*this) : nullptr;
}

// --- Drawing settings

void JXLayoutManager::redisplayAllGlyphs()
{
    // Only the display is invalidated; the layout stays as it is.
    if (textStorage())
        invalidateDisplayForCharacterRange(Range(0, numberOfGlyphs()));
}

void JXLayoutManager::setOverrideTextColor(const QColor& color)
{
    m_overrideTextColor = color;
    redisplayAllGlyphs();
    // A linguistic focus in force is applied again from its stored ranges, type and fade, now that
    // the new colour is set.
    if (!m_linguisticFocusInfo.isEmpty()) {
        setLinguisticFocusRanges_type_fade(m_linguisticFocusInfo.value(QStringLiteral("Ranges")).value<QList<Range>>(),
            m_linguisticFocusInfo.value(QStringLiteral("Type")).toLongLong(),
            m_linguisticFocusInfo.value(QStringLiteral("Fade")).toDouble());
    }
}

// The generated setters do not compare with the old value, so setting the same value again still
// redraws. A setting that needs more than storing and redrawing has to be written out by hand.
#define JX_LAYOUT_SETTING(Setter, Type, field)                                                                         \
    void JXLayoutManager::Setter(Type value)                                                                           \
    {                                                                                                                  \
        field = value;                                                                                                 \
        redisplayAllGlyphs();                                                                                          \
    }

JX_LAYOUT_SETTING(setTextColorOverrideType, unsigned, m_textColorOverrideType)
JX_LAYOUT_SETTING(setShowsCommentHighlights, bool, m_showsCommentHighlights)
JX_LAYOUT_SETTING(setShowsFootnoteHighlights, bool, m_showsFootnoteHighlights)
JX_LAYOUT_SETTING(setShowsPreserveFormatting, bool, m_showsPreserveFormatting)
JX_LAYOUT_SETTING(setShowsStyleBoxHighlights, bool, m_showsStyleBoxHighlights)
JX_LAYOUT_SETTING(setFootnoteBorderColor, const QColor&, m_footnoteBorderColor)
JX_LAYOUT_SETTING(setOverridesAnnotationTextColor, bool, m_overridesAnnotationTextColor)
JX_LAYOUT_SETTING(setTextComponentDividerColor, const QColor&, m_textComponentDividerColor)
JX_LAYOUT_SETTING(setPlumeningsDividerType, unsigned, m_plumeningsDividerType)
JX_LAYOUT_SETTING(setTextComponentTitleColor, const QColor&, m_textComponentTitleColor)
JX_LAYOUT_SETTING(setDrawsTextComponentTitleBackgrounds, bool, m_drawsTextComponentTitleBackgrounds)
JX_LAYOUT_SETTING(setShowsInvisibles, bool, m_showsInvisibles)
JX_LAYOUT_SETTING(setShowsInvisiblesWhileSelecting, bool, m_showsInvisiblesWhileSelecting)
JX_LAYOUT_SETTING(setInvisiblesIncludeSpaces, bool, m_invisiblesIncludeSpaces)
JX_LAYOUT_SETTING(setInvisiblesColor, const QColor&, m_invisiblesColor)

#undef JX_LAYOUT_SETTING

void JXLayoutManager::setFootnoteCommentBackgroundColor(const QColor& color)
{
    // An invalid colour stands for the default footnote colour, so the field does not hold an
    // invalid one from here.
    m_footnoteCommentBackgroundColor = color.isValid() ? color : JXComment::defaultFootnoteColor();
    redisplayAllGlyphs();
}

// --- Re-layout across containers

void JXLayoutManager::passTypographySwitches()
{
    // Another typesetter has no such switches; the values then stay in the members and no layout
    // is invalidated.
    auto* advanced = dynamic_cast<JXAdvancedTypographyTypesetting*>(&typesetter());
    if (!advanced)
        return;
    advanced->setAllowsKeepWithNext(m_allowsKeepWithNext);
    advanced->setAvoidsWidowsAndOrphans(m_avoidsWidowsAndOrphans);
    // Either switch can move the break between any two containers, so the whole text is laid out
    // again.
    if (textStorage())
        invalidateLayoutForCharacterRange(Range(0, textStorage()->length()));
}

void JXLayoutManager::setAllowsKeepWithNext(bool allows)
{
    // Unlike the drawing settings, an unchanged value is ignored here, as passing it on would lay
    // out the whole text again.
    if (m_allowsKeepWithNext == allows)
        return;
    m_allowsKeepWithNext = allows;
    passTypographySwitches();
}

void JXLayoutManager::setAvoidsWidowsAndOrphans(bool avoids)
{
    if (m_avoidsWidowsAndOrphans == avoids)
        return;
    m_avoidsWidowsAndOrphans = avoids;
    passTypographySwitches();
}

// --- Text storage and edits

void JXLayoutManager::setTextStorage(platform::TextStorage* textStorage)
{
    // Done while the old storage is still known, since its address is the key of the queued call.
    if (platform::TextStorage* current = platform::LayoutManager::textStorage()) {
        platform::cancelPreviousPerformRequests(this, RemoveContainersAction, QVariant::fromValue(quintptr(current)));
    }
    // Dropped before the switch so that the old storage's separators no longer reach this object.
    // A new observation is made only for an aggregate storage.
    m_separatorObservation.reset();
    platform::LayoutManager::setTextStorage(textStorage);
    if (dynamic_cast<JXAggregateTextStorage*>(textStorage)) {
        m_separatorObservation = platform::observe(JXAggregateTextStorageSeparatorRangesNeedDisplayNotification,
            textStorage, [this](const platform::Notification& n) { plumeningsComponentSeparatorsNeedDisplay(n); });
    }
}

void JXLayoutManager::processEditingForTextStorage(platform::TextStorage& textStorage, platform::EditActions editedMask,
    Range newCharacterRange, qsizetype changeInLength, Range invalidatedCharacterRange)
{
    // The base class comes first, so the glyphs and layout already know of the edit when the
    // follow-up work runs.
    platform::LayoutManager::processEditingForTextStorage(
        textStorage, editedMask, newCharacterRange, changeInLength, invalidatedCharacterRange);
    if (m_allowsKeepWithNext || m_avoidsWidowsAndOrphans) {
        // Every edit its own check; they are not merged.
        platform::performAfterDelay(this, CheckTypographyAction, QVariant(), 0, [this, invalidatedCharacterRange] {
            checkAdvancedTypographyForInvalidatedRange(invalidatedCharacterRange);
        });
    }
    // True when text was removed and nothing follows the edit. Deleting the last 20 of 100
    // characters leaves a new range at 80 and a length of 80. With one container there is none to
    // spare.
    if (changeInLength < 0 && textContainers().size() >= 2 && textStorage.length() == newCharacterRange.location) {
        const platform::TextStorage* storage = &textStorage;
        // The address serves as the key under which setTextStorage cancels the call.
        platform::performAfterDelay(this, RemoveContainersAction, QVariant::fromValue(quintptr(storage)), 0,
            [this, storage] { removeEmptyContainersAfterTextChangeAtEndOfTextStorage(storage); });
    }
}

void JXLayoutManager::removeEmptyContainersAfterTextChangeAtEndOfTextStorage(const platform::TextStorage* storage)
{
    // The address is compared with the current storage before it is used, so a call queued for
    // another storage does nothing.
    if (!storage || storage != textStorage())
        return;
    platform::TextContainer* last = nullptr;
    // An empty text has no last glyph to ask about, so the first text view's container counts as
    // the last one in use.
    if (storage->length() == 0) {
        if (platform::TextView* view = firstTextView())
            last = view->textContainer();
    } else {
        last = textContainerForGlyphAtIndex(glyphIndexForCharacterAtIndex(storage->length() - 1), nullptr, true);
    }
    // Nothing is removed here: the delegate is told that layout is complete and ends in this
    // container, and acts on that.
    if (last && platform::LayoutManager::delegate())
        platform::LayoutManager::delegate()->didCompleteLayoutForTextContainer(*this, last, true);
}

void JXLayoutManager::checkAdvancedTypographyForInvalidatedRange(Range range)
{
    platform::TextStorage* storage = textStorage();
    // With fewer than two containers there is no boundary for a paragraph to cross or be kept
    // from.
    if (!storage || textContainers().size() < 2)
        return;
    const qsizetype length = storage->length();
    const qsizetype location = range.location;
    const qsizetype end = range.max();
    // The range dates from the edit that queued the check. Later edits may have shortened the
    // text, and a range past its end is given up.
    if (location < 0 || end > length)
        return;
    const Range paragraph = storage->paragraphRangeForRange(range);

    if (m_avoidsWidowsAndOrphans) {
        Range containerGlyphs;
        platform::TextContainer* container
            = textContainerForGlyphAtIndex(glyphIndexForCharacterAtIndex(paragraph.location), &containerGlyphs);
        if (container) {
            const Range containerCharacters = characterRangeForGlyphRange(containerGlyphs);
            // The top of a later page matters because the edited paragraph may now fit differently
            // with the page before it.
            const bool startsLaterPage
                = indexOfTextContainer(container) != 0 && paragraph.location == containerCharacters.location;
            // The union equals the container's range only if the paragraph lies wholly inside. For
            // a container of 100 to 200 and a paragraph of 180 to 220 the union runs to 220, so
            // the paragraph crosses.
            const bool crossesBoundary = unionRange(containerCharacters, paragraph) != containerCharacters;
            if (startsLaterPage || crossesBoundary) {
                invalidateLayoutForCharacterRange(paragraph);
                // One character just typed: keep it in view.
                platform::TextView* view = textContainers().front()->textView();
                if (view && range.length == 1 && view->selectedRange() == Range(location + 1, 0))
                    view->scrollRangeToVisible(Range(location + 1, 0));
            }
        }
        if (!m_allowsKeepWithNext)
            return;
    }

    if (location > 0 && range.length == 0) {
        // A deletion at the location: the paragraph before it may have to stay with what follows.
        const platform::ParagraphBounds previous = storage->paragraphBoundsForRange(Range(location - 1, 0));
        const qsizetype start = previous.start;
        // An empty paragraph, or one starting at the end of the text, has no character whose
        // attribute could be read.
        if (start >= length || start == previous.contentsEnd)
            return;
        Range pageGlyphs;
        if (!textContainerForGlyphAtIndex(glyphIndexForCharacterAtIndex(start), &pageGlyphs))
            return;
        // A missing attribute and a value of 0 both mean that the paragraph need not stay with the
        // next.
        const QVariant keep = storage->attribute(JXKeepWithNextAttributeName, start);
        if (!keep.isValid() || keep.toLongLong() == 0)
            return;
        // The paragraph opens its page, perhaps moved there to stay with its successor. After the
        // deletion both may fit on the page before.
        if (glyphIndexForCharacterAtIndex(start) == pageGlyphs.location) {
            invalidateLayoutForCharacterRange(Range(start, location - start));
            return;
        }
        // The index is looked up as a character next, so it has to lie inside the text.
        if (previous.contentsEnd >= length)
            return;
        // The paragraph's end lies at or past the last glyph of its page, so what follows is on
        // another page and the two must be laid out together.
        if (glyphIndexForCharacterAtIndex(previous.contentsEnd) >= pageGlyphs.max())
            invalidateLayoutForCharacterRange(Range(start, location - start));
        return;
    }

    // The first paragraph has none before it that could be kept with it, and an empty range has
    // nothing to lay out.
    if (location == 0 || end > length || paragraph.location == 0 || paragraph.length == 0)
        return;
    Range pageGlyphs;
    platform::TextContainer* container
        = textContainerForGlyphAtIndex(glyphIndexForCharacterAtIndex(paragraph.location), &pageGlyphs);
    // In the first container there is no earlier page to which the paragraphs could move back.
    if (!container || indexOfTextContainer(container) == 0)
        return;
    const qsizetype previousStart = storage->paragraphBoundsForRange(Range(paragraph.location - 1, 0)).start;
    // Only a paragraph at the top of its page, or just behind the one that is, can be affected by
    // a keep rule across the break. Elsewhere the relayout is spared.
    const bool beginsPage = glyphIndexForCharacterAtIndex(paragraph.location) == pageGlyphs.location
        || glyphIndexForCharacterAtIndex(previousStart) == pageGlyphs.location;
    if (!beginsPage)
        return;
    const QVariant keep = storage->attribute(JXKeepWithNextAttributeName, previousStart);
    if (!keep.isValid() || keep.toLongLong() == 0)
        return;
    // Starts at the previous paragraph, because that one carries the attribute and has to move
    // along with the edited text.
    invalidateLayoutForCharacterRange(Range(previousStart, end - previousStart));
}

// --- Notifications

void JXLayoutManager::plumeningsComponentSeparatorsNeedDisplay(const platform::Notification& notification)
{
    if (notification.object != textStorage())
        return;
    const QList<Range> ranges = notification.userInfo.value(JXAggregateTextStorageRangesKey).value<QList<Range>>();
    if (ranges.isEmpty())
        return;
    // The ranges are copied into the call, as the notification will be gone when it runs.
    platform::performAfterDelay(
        this, RedisplayAction, QVariant(), 0, [this, ranges] { redisplayAtEndOfRunLoop(ranges); });
}

void JXLayoutManager::redisplayAtEndOfRunLoop(const QList<Range>& ranges)
{
    if (!textStorage())
        return;
    // The text may have become shorter since the ranges were posted, so each is cut to the present
    // length.
    for (const Range& range : ranges)
        invalidateDisplayForCharacterRange(clampRange(range, textStorage()->length()));
}

void JXLayoutManager::styleColorsDidChange(const platform::Notification& notification)
{
    JXStylesManager* manager = stylesManager();
    // Styles managers of other texts post the same notification; without this test each of them
    // would redraw this one.
    if (manager && notification.object == manager)
        redisplayAllGlyphs();
}
