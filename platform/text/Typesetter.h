#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace platform {

class LayoutManager;
class TextContainer;

// What a control character does to the line it is in, as flags (the platform's values).
namespace ControlCharacterAction {
inline constexpr unsigned ZeroAdvancement = 1;
inline constexpr unsigned Whitespace = 2;
inline constexpr unsigned HorizontalTab = 4;
inline constexpr unsigned LineBreak = 8;
inline constexpr unsigned ParagraphBreak = 16;
inline constexpr unsigned ContainerBreak = 32;
} // namespace ControlCharacterAction

// Places the lines of each paragraph in the text containers: the layout manager breaks a paragraph into
// lines and asks its typesetter, line by line, how much space goes before and after and where each line
// fragment ends. Subclasses change the decisions (keeping paragraphs with the next one, widows and
// orphans); the base asks the layout manager's delegate and then the paragraph style.
//
// The hooks are called in order for each paragraph laid out: beginParagraph, then for every line
// paragraphSpacingBefore (first line only), lineSpacingAfter, paragraphSpacingAfter (last line only) and
// willSetLineFragmentRect, then endParagraph. A line that does not fit in the rest of the container moves to
// the next one and its first-line spacing is asked again there. Layout runs again after edits, so every
// decision is taken again each time a paragraph is laid out.
class PLM_PLATFORM_EXPORT Typesetter {
public:
    Typesetter();
    virtual ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // The state of the layout in progress (valid inside the hooks).
    LayoutManager* layoutManager() const { return m_layoutManager; }
    TextContainer* currentTextContainer() const { return m_container; }
    int currentTextContainerIndex() const { return m_containerIndex; }
    // The whole paragraph being laid out, terminator included.
    Range paragraphCharacterRange() const { return m_paragraphRange; }
    Range paragraphGlyphRange() const { return m_paragraphRange; }
    // Where the paragraph starts in the current container (top left of its first line fragment).
    QPointF paragraphOrigin() const { return m_paragraphOrigin; }

    virtual void beginParagraph();
    virtual void endParagraph();
    // Space before the paragraph, asked for its first line with the line fragment proposed so far.
    virtual double paragraphSpacingBeforeGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect);
    // Space after the line that holds the glyph, and after the paragraph (last line).
    virtual double lineSpacingAfterGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect);
    virtual double paragraphSpacingAfterGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect);
    // The last word on a line fragment before it is placed: the line rectangle (a taller one pushes what
    // follows down, to the next container when it no longer fits), the used rectangle and the baseline
    // offset from the top of the line rectangle.
    virtual void willSetLineFragmentRect(QRectF& lineRect, Range glyphRange, QRectF& usedRect, double& baselineOffset);
    // ControlCharacterAction flags for a control character; the base: a form feed breaks the line and the
    // container, a line separator the line.
    virtual unsigned actionForControlCharacterAtIndex(qsizetype characterIndex);
    // Whether the decisions for the paragraph of these characters look at where its container ends (keeping
    // lines or paragraphs together), not only at whether each line fits. The base decides line by line.
    virtual bool placementDependsOnContainerEnd(Range paragraphCharacterRange) const;

private:
    friend class LayoutManager;
    friend class LayoutFlow;
    // The paragraph style's spacings, read once per paragraph laid out (a paragraph has one style; its lines
    // would otherwise each look it up in the text's attributes).
    struct StyleSpacings {
        double before = 0;
        double line = 0;
        double after = 0;
    };
    const StyleSpacings& styleSpacings();
    void startParagraph(Range range);
    std::optional<StyleSpacings> m_styleSpacings;
    LayoutManager* m_layoutManager = nullptr;
    TextContainer* m_container = nullptr;
    int m_containerIndex = -1;
    Range m_paragraphRange;
    QPointF m_paragraphOrigin;
};

} // namespace platform
