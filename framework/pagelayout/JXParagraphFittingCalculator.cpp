/*
 * Lays out a single paragraph in a private text system and keeps its height and line positions for
 * later queries. Each setter ends in relayoutParagraph, which wraps the paragraph in two helper
 * lines, forces layout and lets the delegate callback record the line fragments as they are
 * placed. The records are then shifted to the paragraph's own origin, the helper lines are dropped
 * and computeHeight derives the total. The queries only read these stored results. Until a
 * paragraph is set, the setters merely store their values, so setting the width and scaling first
 * saves repeated layouts.
 */
#include "framework/pagelayout/JXParagraphFittingCalculator.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <limits>

using platform::AttributedString;
using platform::Range;

namespace paragraphfitting {

// So large that a paragraph does not run out of container: layout stops at the end of the text,
// not at the container's bottom. It is also the width until a caller sets one.
constexpr double MeasuringExtent = 10'000'000.0;
constexpr QChar PageBreak(0x000C);

// Empty text gives false, so a caller that gets true can read attributes at index 0.
bool consistsOfAttachments(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c != platform::AttachmentCharacter)
            return false;
    }
    return true;
}

} // namespace paragraphfitting

JXParagraphFittingCalculator::JXParagraphFittingCalculator()
    : m_textStorage(std::make_shared<platform::TextStorage>())
    , m_layoutManager(std::make_shared<JXParagraphCalculatingLayoutManager>())
    , m_textContainer(std::make_shared<platform::TextContainer>(
          QSizeF(paragraphfitting::MeasuringExtent, paragraphfitting::MeasuringExtent)))
{
    // Lines must be placed in order and within the ensureLayoutForCharacterRange call, since
    // relayoutParagraph reads the records straight after it.
    m_layoutManager->setAllowsNonContiguousLayout(false);
    m_layoutManager->setBackgroundLayoutEnabled(false);
    // The delegate is in place before the storage is attached, so no line can be placed
    // unrecorded.
    m_layoutManager->setDelegate(this);
    m_layoutManager->addTextContainer(m_textContainer);
    m_textStorage->addLayoutManager(m_layoutManager);
}

JXParagraphFittingCalculator::~JXParagraphFittingCalculator()
{
    // The layout manager is destroyed only after this body, so it must not keep a pointer to an
    // object that is already going away.
    m_layoutManager->setDelegate(nullptr);
}

JXParagraphFittingCalculator& JXParagraphFittingCalculator::sharedInstance()
{
    // Created on first use and never deleted, so it takes no part in the destruction of statics at
    // program exit.
    static JXParagraphFittingCalculator* const shared = new JXParagraphFittingCalculator();
    return *shared;
}

void JXParagraphFittingCalculator::setParagraphText(const AttributedString& text)
{
    AttributedString paragraph = text;
    const QString& string = paragraph.string();
    // A single character is kept even if it is a page break. Otherwise at most one is cut from
    // each end: a page break, "abc" and a page break, 5 characters in all, become Range(1, 3).
    if (string.size() > 1) {
        qsizetype start = string.startsWith(paragraphfitting::PageBreak) ? 1 : 0;
        qsizetype end = string.size();
        // The test end > start keeps one character from being removed as both the first and the
        // last.
        if (end > start && string.at(end - 1) == paragraphfitting::PageBreak)
            --end;
        // The reference string points into paragraph, so it must not be read after this
        // assignment.
        if (start > 0 || end < string.size())
            paragraph = paragraph.attributedSubstring(Range(start, end - start));
    }
    m_paragraphText = paragraph;
    m_hasParagraph = true;
    relayoutParagraph();
}

double JXParagraphFittingCalculator::containerWidth() const
{
    return m_textContainer->size().width();
}

void JXParagraphFittingCalculator::setContainerWidth(double width)
{
    m_textContainer->setSize(QSizeF(width, paragraphfitting::MeasuringExtent));
    relayoutParagraph();
}

platform::LayoutManager::ImageScaling JXParagraphFittingCalculator::defaultAttachmentScaling() const
{
    return m_layoutManager->defaultAttachmentScaling();
}

void JXParagraphFittingCalculator::setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling scaling)
{
    m_layoutManager->setDefaultAttachmentScaling(scaling);
    relayoutParagraph();
}

// Language and factor are both copied before the one new layout, so no measurement mixes old and
// new settings.
void JXParagraphFittingCalculator::setHyphenationOfLayoutManager(const platform::LayoutManager& layoutManager)
{
    platform::LayoutHyphenation::setLanguage(*m_layoutManager, platform::LayoutHyphenation::language(layoutManager));
    platform::LayoutHyphenation::setFactor(*m_layoutManager, platform::LayoutHyphenation::factor(layoutManager));
    relayoutParagraph();
}

double JXParagraphFittingCalculator::firstLineHeight() const
{
    return m_lineFragmentRects.isEmpty() ? 0.0 : m_lineFragmentRects.first().height();
}

// Only listens: the rectangles and the baseline are left untouched, and false tells the layout
// manager so.
bool JXParagraphFittingCalculator::shouldSetLineFragmentRect(
    platform::LayoutManager&, QRectF& lineFragmentRect, QRectF&, double&, platform::TextContainer&, Range glyphRange)
{
    layoutManagerDidSetLineFragmentRect_forGlyphRange(lineFragmentRect, glyphRange);
    return false;
}

void JXParagraphFittingCalculator::layoutManagerDidSetLineFragmentRect_forGlyphRange(QRectF rect, Range glyphRange)
{
    // Layout may place lines again (after an invalidation): a line replaces what was recorded from its glyph on.
    while (!m_recordedRanges.isEmpty() && m_recordedRanges.last().location >= glyphRange.location) {
        // Both lists shrink together, so that equal indexes keep meaning the same line. With lines
        // recorded from glyphs 0, 2, 10 and 20, placing the one at 10 again drops the last two
        // before it is appended.
        m_recordedRanges.removeLast();
        m_recordedRects.removeLast();
    }
    m_recordedRects.append(rect);
    m_recordedRanges.append(glyphRange);
}

void JXParagraphFittingCalculator::relayoutParagraph()
{
    if (!m_hasParagraph)
        return;
    // "a" and a newline before the paragraph, a newline and "a" after it (in the paragraph's last attributes).
    platform::MutableAttributedString measuring(QStringLiteral("a\n"));
    measuring.append(m_paragraphText);
    // An empty paragraph has no last character to read attributes from, so the closing text then
    // gets none.
    const platform::Attributes last = m_paragraphText.length() > 0
        ? m_paragraphText.attributesAtIndex(m_paragraphText.length() - 1)
        : platform::Attributes();
    platform::Attributes trailing = last;
    // The closing newline and letter are plain text; with an image's attachment attribute left on
    // them they would no longer stand for an ordinary line.
    trailing.remove(platform::AttachmentAttributeName);
    measuring.append(AttributedString(QStringLiteral("\na"), trailing));

    // Everything is cleared before the new text goes in, so lines recorded from here on belong to
    // this measurement alone.
    m_recordedRects.clear();
    m_recordedRanges.clear();
    m_lineFragmentRects.clear();
    m_lineRanges.clear();
    m_textStorage->setAttributedString(measuring);
    m_layoutManager->ensureLayoutForCharacterRange(Range(0, m_textStorage->length()));

    if (!m_recordedRects.isEmpty()) {
        const double firstBottom = m_recordedRects.first().bottom();
        const qsizetype firstLength = m_recordedRanges.first().length;
        // Starts at 1 to skip the leading helper line, and subtracts that line's bottom and glyph
        // count. If it ends at y 14 and holds 2 glyphs, a line at y 14 with range (2, 10) becomes
        // y 0 with range (0, 10).
        for (qsizetype i = 1; i < m_recordedRects.size(); ++i) {
            m_lineFragmentRects.append(m_recordedRects.at(i).translated(0, -firstBottom));
            m_lineRanges.append(Range(m_recordedRanges.at(i).location - firstLength, m_recordedRanges.at(i).length));
        }
        // Without the "a" line after the paragraph.
        if (!m_lineFragmentRects.isEmpty()) {
            m_lineFragmentRects.removeLast();
            m_lineRanges.removeLast();
        }
    }
    computeHeight();
}

void JXParagraphFittingCalculator::computeHeight()
{
    double height = 0;
    if (!m_lineFragmentRects.isEmpty())
        height = m_lineFragmentRects.last().bottom() - m_lineFragmentRects.first().top();

    // A lone image wider than the page, scaled down, may come out smaller than a line of text: it takes at
    // least one line, and no more than its full size.
    const QString& string = m_paragraphText.string();
    // Other scaling modes keep the height as laid out. This condition also ends the recursion: the
    // second calculator below uses None and so never gets in here.
    if (paragraphfitting::consistsOfAttachments(string)
        && defaultAttachmentScaling() == platform::LayoutManager::ImageScaling::ProportionallyDown) {
        const auto attachment = platform::identityObject<platform::TextAttachment>(
            m_paragraphText.attribute(platform::AttachmentAttributeName, 0));
        // Only the first attachment is looked at, and only an image wider than the container is
        // corrected, since a narrower one is not shrunk to the width.
        if (attachment && m_layoutManager->attachmentSize(*attachment, 0).width() > containerWidth()) {
            // A separate calculator is used because measuring with this one would overwrite the
            // lines and height being computed.
            JXParagraphFittingCalculator unscaled;
            unscaled.setContainerWidth(containerWidth());
            unscaled.setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling::None);
            // The letter takes the image's own attributes, so it gives the height of a text line
            // in the same font and paragraph style.
            platform::Attributes first = m_paragraphText.attributesAtIndex(0);
            first.remove(platform::AttachmentAttributeName);
            unscaled.setParagraphText(AttributedString(QStringLiteral("a"), first));
            const double oneLine = unscaled.paragraphHeight();
            unscaled.setParagraphText(m_paragraphText);
            const double fullSize = unscaled.paragraphHeight();
            // With a scaled height of 5 and a text line of 14, an image of full height 300 gets
            // 14, and one of full height 10 gets 10. A scaled height of 40 is already above one
            // line and stays.
            const double corrected = oneLine > height && fullSize > height ? std::min(oneLine, fullSize)
                : oneLine > height                                         ? oneLine
                                                                           : height;
            if (corrected != height) {
                height = corrected;
                // The single line's rectangle is raised as well, so that firstLineHeight and the
                // count of fitting lines agree with the paragraph height.
                if (m_lineFragmentRects.size() == 1)
                    m_lineFragmentRects.first().setHeight(height);
            }
        }
    }
    m_paragraphHeight = height;
}

quint64 JXParagraphFittingCalculator::numberOfLinesOfParagraphThatFitInHeight(double height) const
{
    if (height <= 0)
        return 0;
    quint64 count = 0;
    for (const QRectF& rect : m_lineFragmentRects) {
        // A line that ends exactly at the height still fits. With bottoms at 14, 28 and 42, a
        // height of 28 or 30 gives 2. Counting stops at the first line that does not fit.
        if (rect.bottom() > height)
            break;
        ++count;
    }
    return count;
}

Range JXParagraphFittingCalculator::glyphRangeForLine_paragraphStartGlyphIndex(
    quint64 lineNumber, qsizetype paragraphStartGlyphIndex) const
{
    if (lineNumber < 1 || lineNumber >= lineCount())
        return Range(Range::NotFound, 0);
    const Range range = m_lineRanges.at(qsizetype(lineNumber - 1));
    return Range(range.location + paragraphStartGlyphIndex, range.length);
}

quint64 JXParagraphFittingCalculator::lineCountFromCharacterAtIndex(qsizetype characterIndex) const
{
    for (qsizetype line = 0; line < m_lineRanges.size(); ++line) {
        const Range range = m_lineRanges.at(line);
        // The line holding the index counts too: in a paragraph of 3 lines, an index in the second
        // one gives 3 - 1 = 2. The end of a range is exclusive, so an index on the border belongs
        // to the later line.
        if (characterIndex >= range.location && characterIndex < range.max())
            return quint64(m_lineRanges.size() - line);
    }
    return 0;
}
