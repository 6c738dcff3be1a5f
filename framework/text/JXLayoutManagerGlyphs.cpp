// Glyph drawing: the symbols of invisible characters under the glyphs, and the underline routing.

#include "JXLayoutManager.h"

#include "framework/text/JXLayoutManagerAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QGuiApplication>
#include <QPainter>
#include <cmath>

using platform::Range;

// Chooses the symbol and its offset from the character's glyph location. No result means nothing
// is drawn, which is the case for the three kinds of space unless spaces are shown. The width
// matters only to the centred symbols, spaces and tabs.
std::optional<JXLayoutManager::InvisiblePlacement> JXLayoutManager::placementForInvisibleCharacter(
    QChar character, bool rightToLeft, bool spacesShown, double width) const
{
    auto centred = [&](Invisible symbol) {
        // A symbol wider than its character starts at the glyph location instead of left of it:
        // width 10 with a symbol of 4 gives 3, while width 5 with a symbol of 8 gives 0.
        const double dx = std::max(0.0, std::round(width / 2) - std::round(m_symbolWidths[int(symbol)] / 2));
        return InvisiblePlacement {symbol, dx, 1.0};
    };
    auto before = [&](Invisible symbol, double dy) {
        // In right-to-left text the line ends on the left, so the symbol goes wholly to the left
        // of the location with a gap of 2. A symbol 8 wide gets -10.
        return InvisiblePlacement {symbol, -(m_symbolBounds[int(symbol)].width() + 2.0), dy};
    };
    switch (character.unicode()) {
    case 0x0020:
        return spacesShown ? std::optional(centred(Invisible::Space)) : std::nullopt;
    case 0x00A0:
        return spacesShown ? std::optional(centred(Invisible::NonBreakingSpace)) : std::nullopt;
    case 0x3000:
        return spacesShown ? std::optional(centred(Invisible::IdeographicSpace)) : std::nullopt;
    case 0x0009:
        return centred(rightToLeft ? Invisible::ReverseTab : Invisible::Tab);
    case 0x000A:
    case 0x000D:
    case 0x2029:
        return rightToLeft ? before(Invisible::ReverseNewline, 0) : InvisiblePlacement {Invisible::Newline, 2.0, 0};
    case 0x2028:
        return rightToLeft ? before(Invisible::ReverseSoftReturn, 1.0)
                           : InvisiblePlacement {Invisible::SoftReturn, 2.0, 1.0};
    case 0x000C:
        // The two directions mirror each other: the symbol reaches 4 past the location on its
        // leading side, so one 20 wide starts at -16 in right-to-left text.
        return InvisiblePlacement {
            Invisible::PageBreak, rightToLeft ? 4.0 - m_symbolBounds[int(Invisible::PageBreak)].width() : -4.0, 0};
    default:
        return std::nullopt;
    }
}

// The width is taken from the layout because a tab's width depends on where it stands in the line.
// The first rectangle is enough, and without a container the width is 0, which makes centred
// symbols start at the glyph location.
double JXLayoutManager::widthOfInvisibleCharacterAtIndex(qsizetype characterIndex)
{
    const Range glyphs = glyphRangeForCharacterRange(Range(characterIndex, 1));
    platform::TextContainer* container = textContainerForGlyphAtIndex(glyphs.location);
    if (!container)
        return 0;
    double width = 0;
    enumerateEnclosingRectsForGlyphRange(glyphs, Range::notFound(), *container, [&](QRectF rect, bool& stop) {
        width = rect.width();
        stop = true;
    });
    return width;
}

// Symbols are drawn before the base class draws the glyphs, so they lie underneath. They appear
// either throughout the text or, in the selecting mode, only within a non-empty selection.
void JXLayoutManager::drawGlyphsForGlyphRange(QPainter& painter, Range glyphRange, QPointF origin)
{
    platform::TextStorage* storage = textStorage();
    const platform::TextView* view = firstTextView();
    const Range selected = view ? view->selectedRange() : Range(0, 0);
    if (storage && (m_showsInvisibles || (m_showsInvisiblesWhileSelecting && selected.length > 0))) {
        // The range is limited to the stored text because each index is used to read a character
        // below.
        Range characters
            = platform::intersectionRange(characterRangeForGlyphRange(glyphRange), Range(0, storage->length()));
        if (!m_showsInvisibles)
            characters = platform::intersectionRange(characters, selected);
        // The selecting mode shows tabs and breaks but not spaces, even if spaces are switched on.
        const bool spacesShown = m_showsInvisibles && m_invisiblesIncludeSpaces;
        const auto text = storage->characters();
        painter.save();
        painter.setFont(QGuiApplication::font());
        painter.setPen(m_invisiblesColor.isValid() ? m_invisiblesColor : QColor(Qt::gray));
        for (qsizetype i = characters.location; i < characters.max(); ++i) {
            const QChar character = text.at(i);
            const bool spaceLike
                = character == u' ' || character == u'\t' || character == QChar(0x00A0) || character == QChar(0x3000);
            // Skips ordinary characters before the costlier layout lookups. This list has to match
            // the cases in placementForInvisibleCharacter: a character added only there would
            // never reach it.
            if (!spaceLike && character != u'\n' && character != u'\r' && character != QChar(0x2029)
                && character != QChar(0x2028) && character != QChar(0x000C))
                continue;
            const bool rightToLeft = storage->attribute(platform::ParagraphStyleAttributeName, i)
                                         .value<platform::ParagraphStyle>()
                                         .baseWritingDirection()
                == platform::WritingDirection::RightToLeft;
            const auto placement = placementForInvisibleCharacter(
                character, rightToLeft, spacesShown, spaceLike ? widthOfInvisibleCharacterAtIndex(i) : 0.0);
            if (!placement)
                continue;
            const qsizetype glyph = glyphIndexForCharacterAtIndex(i);
            const QRectF fragment = lineFragmentRectForGlyphAtIndex(glyph);
            const QPointF location = locationForGlyphAtIndex(glyph);
            const QRectF bounds = m_symbolBounds[int(placement->symbol)];
            // The bottom edge sits at the glyph location's height less the font descender, plus
            // dy, so taller symbols grow upwards.
            const QRectF symbolRect(fragment.left() + origin.x() + location.x() + placement->dx,
                fragment.top() + origin.y() + location.y() - m_invisiblesFontDescender - bounds.height()
                    + placement->dy,
                bounds.width(), bounds.height());
            painter.drawText(
                symbolRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_symbols[int(placement->symbol)]);
        }
        // Restores the font and pen so that the symbol settings do not carry over into the base
        // class's glyph drawing.
        painter.restore();
    }
    platform::LayoutManager::drawGlyphsForGlyphRange(painter, glyphRange, origin);
}

void JXLayoutManager::drawUnderlineForGlyphRange(QPainter& painter, Range glyphRange, int underlineStyle,
    double baselineOffset, QRectF lineFragmentRect, Range lineFragmentGlyphRange, QPointF containerOrigin)
{
    // When the helper answers true the base class is skipped, so no second underline is drawn over
    // the first. The override colour is passed along because the helper paints by itself.
    if (JXLayoutManagerAdditions::
            jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
                *this, painter, glyphRange, underlineStyle, baselineOffset, lineFragmentRect, lineFragmentGlyphRange,
                containerOrigin, m_overrideTextColor))
        return;
    platform::LayoutManager::drawUnderlineForGlyphRange(
        painter, glyphRange, underlineStyle, baselineOffset, lineFragmentRect, lineFragmentGlyphRange, containerOrigin);
}
