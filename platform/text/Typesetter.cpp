/*
 * Gives the base typesetter's answers on spacing and control characters. Each spacing hook asks
 * the layout manager's delegate first and falls back to the paragraph style. The style's three
 * spacings are read together on first need and kept until startParagraph begins the next
 * paragraph.
 */
#include "Typesetter.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

namespace platform {

namespace typesetterstyle {

ParagraphStyle styleAt(LayoutManager* manager, qsizetype index)
{
    TextStorage* storage = manager ? manager->textStorage() : nullptr;
    if (!storage || storage->length() == 0)
        return ParagraphStyle();
    // The index is held inside the text, so a paragraph that starts at the very end reads the last
    // character: index 10 in a text of 10 reads 9.
    const QVariant value
        = storage->attribute(ParagraphStyleAttributeName, std::clamp<qsizetype>(index, 0, storage->length() - 1));
    // A missing attribute or a value of another type gives the default style.
    return value.metaType() == QMetaType::fromType<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

} // namespace typesetterstyle

Typesetter::Typesetter() = default;

Typesetter::~Typesetter() = default;

void Typesetter::startParagraph(Range range)
{
    m_paragraphRange = range;
    // Without this reset the paragraph would get the spacings of the one laid out before it.
    m_styleSpacings.reset();
}

// Read only when a hook needs it, so a delegate that answers for itself saves the lookup. The
// style is the one at the paragraph's first character.
const Typesetter::StyleSpacings& Typesetter::styleSpacings()
{
    if (!m_styleSpacings) {
        const ParagraphStyle style = typesetterstyle::styleAt(m_layoutManager, m_paragraphRange.location);
        m_styleSpacings = StyleSpacings {style.paragraphSpacingBefore(), style.lineSpacing(), style.paragraphSpacing()};
    }
    return *m_styleSpacings;
}

void Typesetter::beginParagraph() { }

void Typesetter::endParagraph() { }

double Typesetter::paragraphSpacingBeforeGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect)
{
    if (LayoutManagerDelegate* delegate = m_layoutManager ? m_layoutManager->delegate() : nullptr) {
        // Only an empty answer falls through to the style; a delegate that answers 0 does get 0.
        if (auto answer
            = delegate->paragraphSpacingBeforeGlyphAtIndex(*m_layoutManager, glyphIndex, proposedLineFragmentRect))
            return *answer;
    }
    return styleSpacings().before;
}

double Typesetter::lineSpacingAfterGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect)
{
    if (LayoutManagerDelegate* delegate = m_layoutManager ? m_layoutManager->delegate() : nullptr) {
        if (auto answer
            = delegate->lineSpacingAfterGlyphAtIndex(*m_layoutManager, glyphIndex, proposedLineFragmentRect))
            return *answer;
    }
    return styleSpacings().line;
}

double Typesetter::paragraphSpacingAfterGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect)
{
    if (LayoutManagerDelegate* delegate = m_layoutManager ? m_layoutManager->delegate() : nullptr) {
        if (auto answer
            = delegate->paragraphSpacingAfterGlyphAtIndex(*m_layoutManager, glyphIndex, proposedLineFragmentRect))
            return *answer;
    }
    return styleSpacings().after;
}

void Typesetter::willSetLineFragmentRect(QRectF&, Range, QRectF&, double&) { }

bool Typesetter::placementDependsOnContainerEnd(Range) const
{
    return false;
}

unsigned Typesetter::actionForControlCharacterAtIndex(qsizetype characterIndex)
{
    TextStorage* storage = m_layoutManager ? m_layoutManager->textStorage() : nullptr;
    // Outside the text there is no character to act on, and no flag is set.
    if (!storage || characterIndex < 0 || characterIndex >= storage->length())
        return 0;
    const QChar c = storage->string().at(characterIndex);
    // The flags combine: a form feed gives 8 | 32 = 40, ending the line and the container.
    if (c == u'\f')
        return ControlCharacterAction::LineBreak | ControlCharacterAction::ContainerBreak;
    if (c == QChar::LineSeparator)
        return ControlCharacterAction::LineBreak;
    if (c == u'\t')
        return ControlCharacterAction::HorizontalTab;
    // Whatever is not handled above takes no room in the line.
    return ControlCharacterAction::ZeroAdvancement;
}

} // namespace platform
