#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/LayoutManager.h"

#include <QList>
#include <QRectF>
#include <memory>

namespace platform {
class TextContainer;
class TextStorage;
} // namespace platform

// The layout manager of the paragraph calculator: attachments take the editors' corrected image spacing.
class JX_EXPORT JXParagraphCalculatingLayoutManager : public platform::LayoutManager {
public:
    bool usesCorrectedImageSpacing() const { return true; }
};

// Measures one paragraph away from the real layout: lays it out alone in a private text system at a width and
// answers its height, its lines and how many of them fit into a height. The paragraph stands between two
// one-line paragraphs while it is measured, so its spacing before and after counts as in running text.
//
// Users set the width (and the image scaling) first, then the paragraph; every setter lays the paragraph out
// again, so the answers are always current.
class JX_EXPORT JXParagraphFittingCalculator : private platform::LayoutManagerDelegate {
public:
    JXParagraphFittingCalculator();
    ~JXParagraphFittingCalculator() override;
    JXParagraphFittingCalculator(const JXParagraphFittingCalculator&) = delete;
    JXParagraphFittingCalculator& operator=(const JXParagraphFittingCalculator&) = delete;

    // One calculator for the life of the program (main thread).
    static JXParagraphFittingCalculator& sharedInstance();

    // The paragraph without one page break at its very start and one at its very end (a lone page break stays).
    const platform::AttributedString& paragraphText() const { return m_paragraphText; }
    void setParagraphText(const platform::AttributedString& text);
    double containerWidth() const;
    void setContainerWidth(double width);
    platform::LayoutManager::ImageScaling defaultAttachmentScaling() const;
    void setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling scaling);
    // Lines break as in the measured text's layout: with its hyphenation.
    void setHyphenationOfLayoutManager(const platform::LayoutManager& layoutManager);

    // From the top of the paragraph's first line fragment to the bottom of its last (spacing included).
    double paragraphHeight() const { return m_paragraphHeight; }
    void setParagraphHeight(double height) { m_paragraphHeight = height; }
    double firstLineHeight() const;
    quint64 lineCount() const { return quint64(m_lineRanges.size()); }
    // One line fragment per line, y from the top of the first; and each line's glyphs from the paragraph's start.
    const QList<QRectF>& lineFragmentRects() const { return m_lineFragmentRects; }
    const QList<platform::Range>& lineRanges() const { return m_lineRanges; }

    // The lines, from the first, whose bottom lies within the height (0 for a height of 0 or less).
    quint64 numberOfLinesOfParagraphThatFitInHeight(double height) const;
    // The glyphs of line lineNumber (from 1) in the caller's layout, where the paragraph starts at
    // paragraphStartGlyphIndex; {NotFound, 0} for the last line or beyond.
    platform::Range glyphRangeForLine_paragraphStartGlyphIndex(
        quint64 lineNumber, qsizetype paragraphStartGlyphIndex) const;
    // The lines from the one holding the character (index from the paragraph's start) to the last; 0 when no
    // line holds it.
    quint64 lineCountFromCharacterAtIndex(qsizetype characterIndex) const;

    // Called for every line fragment the layout manager sets: rect and glyph range in the measuring text.
    void layoutManagerDidSetLineFragmentRect_forGlyphRange(QRectF rect, platform::Range glyphRange);

private:
    bool shouldSetLineFragmentRect(platform::LayoutManager& layoutManager, QRectF& lineFragmentRect, QRectF& usedRect,
        double& baselineOffset, platform::TextContainer& textContainer, platform::Range glyphRange) override;
    void relayoutParagraph();
    void computeHeight();

    std::shared_ptr<platform::TextStorage> m_textStorage;
    std::shared_ptr<JXParagraphCalculatingLayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_textContainer;
    platform::AttributedString m_paragraphText;
    bool m_hasParagraph = false;
    // Line fragments as the layout manager set them (measuring-text coordinates), in glyph order.
    QList<QRectF> m_recordedRects;
    QList<platform::Range> m_recordedRanges;
    QList<QRectF> m_lineFragmentRects;
    QList<platform::Range> m_lineRanges;
    double m_paragraphHeight = 0;
};
