#pragma once

#include "framework/AppKitExport.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/Typesetter.h"

#include <QSizeF>

class JXParagraphFittingCalculator;

// The typesetter of paginated text (the editors' page view, printing): on top of the platform's placement it
// keeps a paragraph marked keep-with-next on the page where the next paragraph starts (a chain of them moves
// together while it takes less than half a page), and on request leaves no single line of a paragraph at the
// foot or head of a page.
//
// Each decision is taken when a paragraph begins, by measuring the paragraph and the ones after it afresh at
// the container's width (never from the layout of the following text), and is carried out by inflating the
// spacing before the paragraph or the height of one line so that the rest flows into the next container.
class JX_EXPORT JXKWNTypesetter : public platform::Typesetter, public JXAdvancedTypographyTypesetting {
public:
    JXKWNTypesetter();
    ~JXKWNTypesetter() override;

    bool allowsKeepWithNext() const { return m_allowsKeepWithNext; }
    void setAllowsKeepWithNext(bool allows) override { m_allowsKeepWithNext = allows; }
    bool avoidsWidowsAndOrphans() const { return m_avoidsWidowsAndOrphans; }
    void setAvoidsWidowsAndOrphans(bool avoids) override { m_avoidsWidowsAndOrphans = avoids; }

    // The marks of the paragraph being laid out: the first glyph of a paragraph that must start in the next
    // container (0: none) and a line after which the container ends (not-found: none).
    qsizetype breakingParagraphGlyphIndex() const { return m_breakingParagraphGlyphIndex; }
    platform::Range breakingLineGlyphRange() const { return m_breakingLineGlyphRange; }

    // --- Hooks of the platform typesetter

    void beginParagraph() override;
    void endParagraph() override;
    double paragraphSpacingBeforeGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect) override;
    void willSetLineFragmentRect(
        QRectF& lineRect, platform::Range glyphRange, QRectF& usedRect, double& baselineOffset) override;
    // A page break ends the line, the paragraph and the container.
    unsigned actionForControlCharacterAtIndex(qsizetype characterIndex) override;
    // Widow and orphan control, and a paragraph kept with the next, move lines by where the container ends.
    bool placementDependsOnContainerEnd(platform::Range paragraphCharacterRange) const override;

    // --- Look-ups

    // The text's attributes at the character (none outside the text).
    platform::Attributes attributesAtIndex(qsizetype characterIndex) const;
    // The attributes at the start of the paragraph being laid out; none when it starts at the end of the text.
    platform::Attributes currentAttributes() const;
    // The size of the container after the current one (the current one when it is the last); a text view that
    // grows vertically gives its maximum height.
    QSizeF nextTextContainerSize() const;
    // The whole paragraph holding the one being laid out, terminator included; without it; and without it
    // unless the paragraph is its terminator alone.
    platform::Range trueParagraphCharacterRange() const;
    platform::Range trueParagraphCharacterRangeWithoutTerminatingNewline() const;
    platform::Range trueParagraphCharacterRangeWithoutTerminatingNewlineUnlessNewlineOnly(bool newlineOnly) const;

    // --- Decisions

    void handleWidowsAndOrphansForCurrentParagraph();
    // Whether enough of the paragraph (content range) shows in the current container below the paragraph
    // origin once the height already taken is placed; gives its height and, when only part of it fits, its
    // line count (0 otherwise).
    bool
    nextParagraphRangeWillAppearInCurrentTextContainer_currentParagraphHeight_nextParagraphHeight_nextParagraphLineCount(
        platform::Range range, double heightTaken, double* nextParagraphHeight, quint64* nextParagraphLineCount) const;

private:
    // Keep-with-next value of the paragraph starting at the character: 0 none, 2 may split, other: whole.
    qint64 keepWithNextValueAtIndex(qsizetype characterIndex) const;
    // Content range of the paragraph that starts at the character.
    platform::Range contentRangeOfParagraphAtIndex(qsizetype characterIndex) const;
    double currentContainerHeight() const;
    double spaceLeft() const;
    qsizetype textLength() const;
    void decideBreakForKeepWithNext(
        qint64 keepWithNext, platform::Range paragraph, const JXParagraphFittingCalculator& measured);

    qsizetype m_breakingParagraphGlyphIndex = 0;
    platform::Range m_breakingLineGlyphRange = platform::Range::notFound();
    bool m_allowsKeepWithNext = false;
    bool m_avoidsWidowsAndOrphans = false;
};
