// Drawing-time colours: the override colour of themed and dark backgrounds, text focus and linguistic
// focus. The text storage never sees any of them.

#include "JXLayoutManager.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXLayoutManagerColorValues.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QGuiApplication>
#include <QPalette>

using platform::Attributes;
using platform::Range;

namespace jxlayoutcolors {

using namespace jxlayoutcolorvalues;

// Text with no foreground colour is treated like black text, so both take the full override colour
// and only text with a clearly different colour of its own counts as coloured.
bool isBlackOrNone(const QColor& color)
{
    return !color.isValid() || JXColorAdditions::isBlackOrNearlyBlack(color);
}

JXCommentRef commentOf(const Attributes& attributes)
{
    return platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName));
}

// The first non-empty of the answers, none when all are.
QColor firstValid(std::initializer_list<QColor> colors)
{
    // The order of the arguments is the priority, so callers list the most specific colour first
    // and the fallback last.
    for (const QColor& color : colors) {
        if (color.isValid())
            return color;
    }
    return QColor();
}

} // namespace jxlayoutcolors

using namespace jxlayoutcolors;
using namespace jxlayoutcolorvalues;

// The opacity is set, not multiplied, so a half-transparent override also ends at 0.7. Without an
// override the result is invalid, which callers read as "leave the colour alone". Type 2 uses it
// for coloured text, links and the lines of coloured text.
QColor JXLayoutManager::overriddenForegroundColor() const
{
    return withAlpha(m_overrideTextColor, 0.7);
}

QColor JXLayoutManager::overridenBackgroundColor() const
{
    return withAlpha(m_overrideTextColor, 0.3);
}

// Invalid when there is no text view or when its link attributes hold no QColor. Callers treat
// that as links having no colour of their own, and then mostly draw them in the override colour.
QColor JXLayoutManager::linkForegroundColor() const
{
    const platform::TextView* view = firstTextView();
    return view ? colorOf(view->linkTextAttributes().value(platform::ForegroundColorAttributeName)) : QColor();
}

// The view's link colour wins. Otherwise the text colour tells which ground it stands on: text
// that contrasts with white gets the darker blue, lighter text the paler one.
QColor JXLayoutManager::linkColorForTextColor(const QColor& textColor) const
{
    if (const QColor link = linkForegroundColor(); link.isValid())
        return link;
    return JXColorAdditions::contrastsWithWhite(textColor) ? platform::deviceRGBColor(0.16, 0.41, 0.82)
                                                           : platform::deviceRGBColor(0.44, 0.69, 0.98);
}

// The colour of a linked comment or footnote anchor that is also a link, under types 0 and 2.
QColor JXLayoutManager::commentAnchorLinkColor(const Attributes& attributes)
{
    const JXCommentRef comment = commentOf(attributes);
    if (!comment)
        return m_overrideTextColor;
    // The comment's own colour is kept only when both it and the override fail to contrast with
    // white, that is, when light text is drawn and the comment colour is light too. A darker
    // comment colour falls through to the link colour.
    if (!comment->isFootnote() && !JXColorAdditions::contrastsWithWhite(comment->color())
        && !JXColorAdditions::contrastsWithWhite(m_overrideTextColor))
        return comment->color();
    if (comment->isFootnote())
        return withAlpha(m_overrideTextColor, 0.8);
    return linkColorForTextColor(m_overrideTextColor);
}

// Decides the colour of the glyphs of one run; an invalid result means the run keeps what it has.
// The checks run from the most general exception to the plain case, and each relies on those
// before it, so their order matters. Both colorForShowingGlyphs and the fading in
// temporaryAttributesAtCharacterIndex ask it.
QColor JXLayoutManager::drawingOverrideTextColorForAttributes(const Attributes& attributes)
{
    // While linguistic focus is active its colours come in as temporary attributes, so no override
    // may be laid over them here.
    if (linguisticFocusIsActive())
        return QColor();
    const QColor annotation = colorOf(attributes.value(JXAnnotationAttributeName));
    const bool isAnnotation = attributes.contains(JXAnnotationAttributeName);
    // With no override there is nothing to adapt to, and only annotations can still change: they
    // get their plain annotation colour if the flag asks for it.
    if (!m_overrideTextColor.isValid())
        return m_overridesAnnotationTextColor ? annotation : QColor();
    const QColor foreground = colorOf(attributes.value(platform::ForegroundColorAttributeName));
    if (attributes.contains(JXAggregatedTitleAttributeName) && foreground.isValid())
        return QColor();
    const bool hasLink = attributes.contains(platform::LinkAttributeName);
    const QColor linkColor = linkForegroundColor();
    // An ordinary link keeps the view's link colour under types 0 and 1. Links that carry a
    // comment attribute go on, since their colour may depend on the comment.
    if (hasLink && !attributes.contains(JXCommentAttributeName) && linkColor.isValid() && m_textColorOverrideType != 2)
        return QColor();
    const platform::TextView* view = firstTextView();
    // Without a rich text view, attribute colours are ignored from here on and the whole text
    // takes the override.
    if (!view || !view->isRichText())
        return m_overrideTextColor;
    // Type 1 replaces only black or uncoloured text; text with another colour keeps it, and
    // annotations show their colour without adaptation.
    if (m_textColorOverrideType == 1) {
        if (m_overridesAnnotationTextColor && isAnnotation)
            return annotation;
        return isBlackOrNone(foreground) ? m_overrideTextColor : QColor();
    }
    if (hasLink) {
        if (!linkColor.isValid())
            return m_overrideTextColor;
        if (m_textColorOverrideType == 2)
            return overriddenForegroundColor();
        // Only links with a comment attribute get this far, because the plain ones with a valid
        // link colour have already returned above.
        return commentAnchorLinkColor(attributes);
    }
    // An annotation keeps its own colour, adapted to the ground, whatever colours the rest of the text
    // (composition mode's grey included).
    if (m_overridesAnnotationTextColor && isAnnotation)
        return JXColorAdditions::foregroundColorForTextColor(annotation, m_overrideTextColor);
    if (isBlackOrNone(foreground))
        return m_overrideTextColor;
    // Type 0 keeps the run's own colour but adapts it to the override, while the remaining type
    // gives up the colour for a weaker override, so that coloured text still stands apart from
    // black text.
    return m_textColorOverrideType == 0 ? JXColorAdditions::foregroundColorForTextColor(foreground, m_overrideTextColor)
                                        : overriddenForegroundColor();
}

std::optional<QColor> JXLayoutManager::colorForShowingGlyphs(const Attributes& attributes, Range characterRange)
{
    // While a focus range is set, temporaryAttributesAtCharacterIndex puts the glyph colour, faded
    // or not, into the temporary attributes. Answering with the override here would hide the
    // fading, so the decision is left to the base class.
    if (m_focusCharacterRange.isNotFound()) {
        if (const QColor color = drawingOverrideTextColorForAttributes(attributes); color.isValid())
            return color;
    }
    return platform::LayoutManager::colorForShowingGlyphs(attributes, characterRange);
}

// Gives backgrounds, underlines and strikethroughs colours that match the overridden glyphs. The
// glyphs themselves are coloured elsewhere, so runs with no background, link or line return
// unchanged. The result is a modified copy for drawing and is not written back to the storage.
Attributes
JXLayoutManager::temporaryAttributesModifiedForOverrideTextColorsIfNecessaryForTemporaryAttribues_atCharacterIndex(
    const Attributes& temporaryAttributes, qsizetype index)
{
    const Attributes& base = temporaryAttributes;
    const QColor override = m_overrideTextColor;
    // The caller has already moved the linguistic focus colours into the foreground entry, so an
    // existing foreground has to stand and the override only fills a gap.
    if (linguisticFocusIsActive()) {
        if (!override.isValid() || base.contains(platform::ForegroundColorAttributeName))
            return base;
        return Attributes {{platform::ForegroundColorAttributeName, override}};
    }
    platform::TextStorage* storage = textStorage();
    if ((!override.isValid() && !m_overridesAnnotationTextColor) || !storage || index >= storage->length())
        return base;
    const Attributes attributes = storage->attributesAtIndex(index);
    const QVariant underlineValue = attributes.value(platform::UnderlineStyleAttributeName);
    const QVariant strikeValue = attributes.value(platform::StrikethroughStyleAttributeName);
    const QColor background = colorOf(attributes.value(platform::BackgroundColorAttributeName));
    const bool hasLink = attributes.contains(platform::LinkAttributeName);
    const int underline = underlineValue.toInt();
    const int strike = strikeValue.toInt();
    if (!background.isValid() && !hasLink && underline == 0 && strike == 0)
        return base;

    if (override.isValid()) {
        const QColor foreground = colorOf(attributes.value(platform::ForegroundColorAttributeName));
        // The same exception as for the glyphs: a title with its own foreground keeps its lines
        // and background as well.
        if (attributes.contains(JXAggregatedTitleAttributeName) && foreground.isValid())
            return base;
        Attributes modified = base;
        // Both line colours of a link are set together, whatever its line styles are. The branches
        // follow the glyph rules: the link colour under type 1, the override under type 2 or when
        // no link colour exists, and the comment's choice for anchors.
        if (hasLink) {
            const QColor linkColor = linkForegroundColor();
            QColor line;
            if (linkColor.isValid() && m_textColorOverrideType == 1)
                line = linkColor;
            else if (!linkColor.isValid() || m_textColorOverrideType == 2)
                line = override;
            else if (attributes.contains(JXCommentAttributeName))
                line = firstValid({commentAnchorLinkColor(attributes), linkColor});
            else
                line = linkColor;
            if (line.isValid()) {
                modified.insert(platform::UnderlineColorAttributeName, line);
                modified.insert(platform::StrikethroughColorAttributeName, line);
            }
        } else {
            const QColor annotation = colorOf(attributes.value(JXAnnotationAttributeName));
            auto lineColor = [&](const QString& colorName) {
                // An annotation colour outranks an explicit line colour, which outranks the text
                // colour. For example, a red underline in a run with a blue annotation is treated
                // as blue.
                const QColor own = firstValid({annotation, colorOf(attributes.value(colorName)), foreground});
                if (isBlackOrNone(own))
                    return override;
                // Type 1 leaves coloured lines alone. The invalid result makes the callers below
                // skip the insert, so any colour already in the temporary attributes stays.
                if (m_textColorOverrideType == 1)
                    return QColor();
                if (m_textColorOverrideType == 0)
                    return JXColorAdditions::foregroundColorForTextColor(own, override);
                return overriddenForegroundColor();
            };
            if (underline != 0) {
                if (const QColor color = lineColor(platform::UnderlineColorAttributeName); color.isValid())
                    modified.insert(platform::UnderlineColorAttributeName, color);
            }
            if (strike != 0) {
                if (const QColor color = lineColor(platform::StrikethroughColorAttributeName); color.isValid())
                    modified.insert(platform::StrikethroughColorAttributeName, color);
            }
        }
        if (background.isValid()) {
            modified.insert(platform::BackgroundColorAttributeName,
                m_textColorOverrideType == 2 ? overridenBackgroundColor()
                                             : JXColorAdditions::backgroundColorForTextColor(background, override));
        }
        return modified;
    }

    // Reached only without an override and with annotation colouring switched on. Here the lines
    // simply take the annotation colour, and the test is whether the style attribute exists, not
    // whether it is nonzero.
    const QColor annotation = colorOf(attributes.value(JXAnnotationAttributeName));
    if (!annotation.isValid())
        return base;
    Attributes modified = base;
    if (underlineValue.isValid())
        modified.insert(platform::UnderlineColorAttributeName, annotation);
    if (strikeValue.isValid())
        modified.insert(platform::StrikethroughColorAttributeName, annotation);
    return modified;
}

// Works in a fixed order: linguistic focus colours are renamed to the standard attributes, then
// the override is applied, and the focus fading comes last because it reads the colours the
// earlier steps produced.
Attributes JXLayoutManager::temporaryAttributesAtCharacterIndex(qsizetype index, Range* effectiveRange)
{
    Attributes base = platform::LayoutManager::temporaryAttributesAtCharacterIndex(index, effectiveRange);
    // The linguistic focus's colours stand where nobody else set one.
    for (const auto& [own, shown] :
        {std::pair {JXLinguisticFocusForegroundColorAttribute, platform::ForegroundColorAttributeName},
            std::pair {JXLinguisticFocusBackgroundColorAttribute, platform::BackgroundColorAttributeName}}) {
        if (base.contains(own)) {
            const QVariant value = base.value(own);
            base.remove(own);
            if (!base.contains(shown))
                base.insert(shown, value);
        }
    }
    platform::TextStorage* storage = textStorage();
    const bool dependsOnText = storage && index < storage->length()
        && (m_overrideTextColor.isValid() || m_overridesAnnotationTextColor || !m_focusCharacterRange.isNotFound());
    // The base range covers equal temporary attributes only, but the result now also depends on
    // the text's attributes. It is therefore cut to the text run: if the temporary run spans
    // characters 0 to 99 and the text run 10 to 19, the answer for character 12 holds for 10 to 19
    // only.
    if (dependsOnText && effectiveRange) {
        Range textRun;
        storage->attributesAtIndex(index, &textRun);
        *effectiveRange = platform::intersectionRange(*effectiveRange, textRun);
    }

    Attributes modified
        = temporaryAttributesModifiedForOverrideTextColorsIfNecessaryForTemporaryAttribues_atCharacterIndex(
            base, index);
    if (m_focusCharacterRange.isNotFound() || !storage || index >= storage->length() || linguisticFocusIsActive())
        return modified;
    const Attributes attributes = storage->attributesAtIndex(index);
    const QColor glyphColor = drawingOverrideTextColorForAttributes(attributes);
    // Marked characters are in focus and stay unfaded, but they still need their override colour
    // here, since colorForShowingGlyphs stands back while a focus range is set.
    if (modified.value(JXTempFocusAttribute).toBool()) {
        if (glyphColor.isValid())
            modified.insert(platform::ForegroundColorAttributeName, glyphColor);
        return modified;
    }
    const QColor link = attributes.contains(platform::LinkAttributeName) ? linkForegroundColor() : QColor();
    const QColor ownForeground = colorOf(attributes.value(platform::ForegroundColorAttributeName));
    // Black is the last resort, so a foreground is always set and text without any colour fades
    // too. The opacity is replaced, so an override colour at 0.7 ends at 0.2.
    modified.insert(platform::ForegroundColorAttributeName,
        withAlpha(firstValid({glyphColor, link, ownForeground, QColor(Qt::black)}), 0.2));
    // Colours set by the override step come before the link colour and the text's own. If none is
    // valid no entry is made.
    auto fade = [&](const QString& name, const QColor& linkColor) {
        const QColor color = firstValid({colorOf(modified.value(name)), linkColor, colorOf(attributes.value(name))});
        if (color.isValid())
            modified.insert(name, withAlpha(color, 0.2));
    };
    fade(platform::BackgroundColorAttributeName, QColor());
    fade(platform::UnderlineColorAttributeName, link);
    fade(platform::StrikethroughColorAttributeName, link);
    return modified;
}

// Moves the focus mark that temporaryAttributesAtCharacterIndex tests. A range that is not found
// ends the focus, while an empty range still counts as one: nothing is marked and the whole text
// fades.
void JXLayoutManager::setFocusCharacterRange(Range range)
{
    const Range old = m_focusCharacterRange;
    m_focusCharacterRange = range;
    platform::TextStorage* storage = textStorage();
    if (!storage) {
        redisplayAllGlyphs();
        return;
    }
    const qsizetype length = storage->length();
    // While the focus only moves, the text outside the old and the new range stays faded as it was: only
    // round those two ranges is the mark changed and the text drawn again (the focus follows every
    // keystroke, and changing a whole long text's marks redraws all its lines). The old mark has moved
    // with the edits since it was set, so the range it is taken from reaches a little further.
    const bool moves = !old.isNotFound() && !range.isNotFound() && old.length > 0 && range.length > 0;
    constexpr qsizetype EditReach = 256;
    Range changed(0, length);
    if (moves) {
        // For an old focus on characters 1000 to 1049 and a new one on 1060 to 1099, the union is
        // 1000 to 1099 and the changed stretch 744 to 1355, cut off at the end of the text.
        const Range both = platform::unionRange(old, range);
        const qsizetype start = std::max<qsizetype>(0, both.location - EditReach);
        changed = platform::clampRange(Range(start, both.location + both.length + EditReach - start), length);
    }
    if (!moves) {
        removeTemporaryAttribute(JXTempFocusAttribute, changed);
        if (!range.isNotFound() && range.length > 0)
            addTemporaryAttribute(JXTempFocusAttribute, true, platform::clampRange(range, length));
        redisplayAllGlyphs();
        return;
    }
    // The mark is cleared only outside the new range, so that text which stays in focus (the sentence being
    // typed in) keeps its mark untouched and is not drawn again; only the typed characters gain it.
    const Range focus = platform::clampRange(range, length);
    removeTemporaryAttribute(JXTempFocusAttribute, Range(changed.location, focus.location - changed.location));
    removeTemporaryAttribute(JXTempFocusAttribute, Range(focus.max(), changed.max() - focus.max()));
    addTemporaryAttribute(JXTempFocusAttribute, true, focus);
}

// An empty list or type 0 ends the linguistic focus. The old marks are removed in either case, so
// calling it again never leaves earlier ranges highlighted.
void JXLayoutManager::setLinguisticFocusRanges_type_fade(const QList<Range>& ranges, qint64 type, double fade)
{
    if (!ranges.isEmpty() && type != 0) {
        m_linguisticFocusInfo = {{QStringLiteral("Ranges"), QVariant::fromValue(ranges)},
            {QStringLiteral("Type"), type}, {QStringLiteral("Fade"), fade}};
    } else {
        m_linguisticFocusInfo.clear();
    }
    platform::TextStorage* storage = textStorage();
    const qsizetype length = storage ? storage->length() : 0;
    if (storage) {
        removeTemporaryAttribute(JXLinguisticFocusForegroundColorAttribute, Range(0, length));
        removeTemporaryAttribute(JXLinguisticFocusBackgroundColorAttribute, Range(0, length));
    }
    if (storage && linguisticFocusIsActive()) {
        const QColor base = m_overrideTextColor.isValid() ? m_overrideTextColor : QColor(Qt::black);
        QColor background;
        if (!textContainers().empty() && textContainers().front()->textView())
            background = textContainers().front()->textView()->backgroundColor();
        if (!background.isValid())
            background = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
        QColor faded = platform::blendedColor(base, fade, background);
        if (!faded.isValid())
            faded = platform::blendedColor(base, fade, Qt::white);
        // The fade covers the whole text first and the ranges are then set back to the full
        // colour; in the opposite order the fade would overwrite them. The private attribute names
        // let temporary colours set by others win when the two are merged for drawing.
        addTemporaryAttributes({{JXLinguisticFocusForegroundColorAttribute, faded},
                                   {JXLinguisticFocusBackgroundColorAttribute, QColor(Qt::transparent)}},
            Range(0, length));
        addTemporaryAttributeInRanges(JXLinguisticFocusForegroundColorAttribute, base, ranges);
    }
    redisplayAllGlyphs();
}
