/*
 * Builds a formatted paragraph from one line of Fountain text, editing the string in place. The
 * entry that takes plain text settles the element, strips the centring signs and sets font and
 * colour, then hands the line on for paragraph style and forced-element markers, and after that
 * for emphasis. The dual-dialogue caret is looked for last, when emphasis signs no longer hide it.
 * Markers are deleted along the way, so each step must take its ranges from the line as it then
 * stands. No state is kept between lines.
 */
#include "JXFountainLineFormatting.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QStringList>
#include <limits>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace jxfountainlineformatting {

bool isWhitespace(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

void trimLeading(MutableAttributedString& line)
{
    qsizetype count = 0;
    while (count < line.length() && isWhitespace(line.string().at(count)))
        ++count;
    if (count > 0)
        line.deleteCharacters(Range(0, count));
}

void trimTrailing(MutableAttributedString& line)
{
    qsizetype end = line.length();
    while (end > 0 && isWhitespace(line.string().at(end - 1)))
        --end;
    if (end < line.length())
        line.deleteCharacters(Range(end, line.length() - end));
}

void replaceAll(MutableAttributedString& line, QChar from, const QString& to)
{
    // Goes from the end to the start, so a longer replacement does not shift the places still to
    // be visited. QString takes a start of -1 as the last character, so a hit at 0 must end the
    // loop instead of searching again from the end.
    for (qsizetype at = line.string().lastIndexOf(from); at >= 0;
         at = at > 0 ? line.string().lastIndexOf(from, at - 1) : -1)
        line.replaceCharacters(Range(at, 1), to);
}

// A name in a list gives true, while a map gives its own value, which may be false. None means
// that the attribute is not to be set at all.
std::optional<QVariant> keepWithNextValue(const QVariant& elements, const QString& element)
{
    if (elements.typeId() == QMetaType::QStringList || elements.typeId() == QMetaType::QVariantList) {
        if (elements.toStringList().contains(element))
            return QVariant(true);
        return std::nullopt;
    }
    const QVariantMap map = elements.toMap();
    if (map.contains(element))
        return map.value(element);
    return std::nullopt;
}

QFont defaultFountainFont()
{
    return QFont(QStringLiteral("Courier"), 12);
}

} // namespace jxfountainlineformatting

bool JXFountainLineFormatting::isEscapedAt(const QString& text, qsizetype index)
{
    // An odd count means escaped: in "\*" one backslash escapes the star, while in "\\*" the two
    // pair up and the star can be a marker.
    qsizetype backslashes = 0;
    while (index - backslashes > 0 && text.at(index - backslashes - 1) == QLatin1Char('\\'))
        ++backslashes;
    return backslashes % 2 == 1;
}

Range JXFountainLineFormatting::rangeOfFountainEmphasisString_range_isClosingMarker(
    const QString& text, const QString& marker, Range range, bool isClosingMarker)
{
    const qsizetype end = std::min(range.max(), text.size());
    // Steps on by one character, not by the marker's length, so that a rejected "**" does not hide
    // one starting on its second star.
    for (qsizetype at = text.indexOf(marker, range.location); at >= 0 && at + marker.size() <= end;
         at = text.indexOf(marker, at + 1)) {
        const qsizetype after = at + marker.size();
        if (isEscapedAt(text, at))
            continue;
        if (marker.startsWith(QLatin1Char('*')) && at > 0 && text.at(at - 1) == QLatin1Char('/'))
            continue;
        if (marker.endsWith(QLatin1Char('*')) && after < text.size() && text.at(after) == QLatin1Char('/'))
            continue;
        // The "*" in "2 * 3" cannot open because a space follows it. A closing marker may not
        // stand at the start of the range, which the caller sets right after the opening one, so
        // "__" stays as text.
        if (!isClosingMarker) {
            if (after >= end || jxfountainlineformatting::isWhitespace(text.at(after)))
                continue;
        } else {
            if (at <= range.location || jxfountainlineformatting::isWhitespace(text.at(at - 1)))
                continue;
        }
        return Range(at, marker.size());
    }
    return Range::notFound();
}

void JXFountainLineFormatting::convertFountainBoldItalicsAndUnderlineInSingleParagraphContent(
    MutableAttributedString& line)
{
    if (line.isEmpty())
        return;
    const QVariant first = line.attribute(platform::FontAttributeName, 0);
    const QFont base
        = first.canConvert<QFont>() ? first.value<QFont>() : jxfountainlineformatting::defaultFountainFont();
    struct Marker {
        QString text;
        int traits; // 1 italic, 2 bold, 0 underline
    };
    // The longest marker comes first, or "***" would be taken as "**" with a star left over.
    const QList<Marker> markers {
        {QStringLiteral("***"), 3}, {QStringLiteral("**"), 2}, {QStringLiteral("*"), 1}, {QStringLiteral("_"), 0}};
    for (const Marker& marker : markers) {
        qsizetype from = 0;
        while (from < line.length()) {
            const Range opening = rangeOfFountainEmphasisString_range_isClosingMarker(
                line.string(), marker.text, Range(from, line.length() - from), false);
            if (opening.location == Range::NotFound)
                break;
            const Range closing = rangeOfFountainEmphasisString_range_isClosingMarker(
                line.string(), marker.text, Range(opening.max(), line.length() - opening.max()), true);
            // A closing marker for a later opening would have closed this one too, so this marker
            // has no more pairs in the line.
            if (closing.location == Range::NotFound)
                break;
            // The closing marker goes first so that the opening one's place still holds. In "a
            // **b** c" they stand at 2 and 5; afterwards the text is "a b c" and inner starts at 2
            // with length 5 - 4 = 1.
            line.deleteCharacters(closing);
            line.deleteCharacters(opening);
            const Range inner(opening.location, closing.location - opening.max());
            if (inner.length > 0) {
                if (marker.traits == 0) {
                    line.addAttribute(platform::UnderlineStyleAttributeName, 1, inner);
                } else {
                    QFont font = base;
                    font.setItalic(marker.traits & 1);
                    font.setBold(marker.traits & 2);
                    line.addAttribute(platform::FontAttributeName, font, inner);
                }
            }
            from = inner.max();
        }
    }
}

void JXFountainLineFormatting::convertFountainCenterAlignmentInSingleParagraphContent(MutableAttributedString& line)
{
    const QString& s = line.string();
    if (s.size() < 2 || !s.startsWith(QLatin1Char('>')) || !s.endsWith(QLatin1Char('<')))
        return;
    const QVariant value = line.attribute(platform::ParagraphStyleAttributeName, 0);
    // Changes the style the line already carries and keeps its other settings, whereas forced
    // centring starts from the element's style.
    ParagraphStyle style = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
    style.setAlignment(platform::TextAlignment::Center);
    style.setFirstLineHeadIndent(0);
    style.setHeadIndent(0);
    style.setTailIndent(0);
    line.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, line.length()));
    line.deleteCharacters(Range(line.length() - 1, 1));
    line.deleteCharacters(Range(0, 1));
    jxfountainlineformatting::trimLeading(line);
    jxfountainlineformatting::trimTrailing(line);
}

void JXFountainLineFormatting::
    convertFountainParagraphFormattingToLineWithElement_elementStyles_keepWithNextElements_forceCenter(
        MutableAttributedString& line, const QString& element, const QVariantMap& elementStyles,
        const QVariant& keepWithNextElements, bool forceCenter)
{
    using namespace jxfountainlineformatting;
    const bool isAction = element == QLatin1String("Action");
    if (element == QLatin1String("SceneHeading")) {
        for (qsizetype i = 0; i < line.runCount(); ++i) {
            // The range is read afresh in each round, because upper case can be longer than the
            // text it replaces: "ß" becomes "SS" and moves the runs after it.
            const Range run = line.runRange(i);
            line.replaceCharacters(run, line.string().mid(run.location, run.length).toUpper());
        }
    }
    const QVariant own = elementStyles.value(element);
    ParagraphStyle style = own.canConvert<ParagraphStyle>() ? own.value<ParagraphStyle>() : ParagraphStyle();
    if (forceCenter) {
        style.setAlignment(platform::TextAlignment::Center);
        // Centres between the smallest head indent and the largest tail indent of all the styles,
        // not within the element's own column. Heads of 108 and 180 with tails of 540 and 430 give
        // 108 and 540. The tail search starts at 0, so negative tail indents do not count; with no
        // usable style both ends are 0.
        double smallestHead = std::numeric_limits<double>::max();
        double largestTail = 0;
        for (const QVariant& value : elementStyles) {
            if (!value.canConvert<ParagraphStyle>())
                continue;
            const ParagraphStyle other = value.value<ParagraphStyle>();
            smallestHead = std::min({smallestHead, other.firstLineHeadIndent(), other.headIndent()});
            largestTail = std::max(largestTail, other.tailIndent());
        }
        if (smallestHead == std::numeric_limits<double>::max())
            smallestHead = 0;
        style.setFirstLineHeadIndent(smallestHead);
        style.setHeadIndent(smallestHead);
        style.setTailIndent(largestTail);
        trimTrailing(line);
        trimLeading(line);
    } else if (!isAction) {
        // Action keeps its leading spaces, so its indentation survives, and unless the line is
        // centred a "!" counts only as the very first character.
        trimLeading(line);
    }
    line.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, line.length()));
    if (isAction)
        replaceAll(line, QLatin1Char('\t'), QStringLiteral("    "));
    if (line.string().endsWith(QLatin1String("  ")))
        line.deleteCharacters(Range(line.length() - 2, 2));
    const QString& s = line.string();
    if (element == QLatin1String("SceneHeading")) {
        // Two or more dots at the start are text, as in "...LATER", not the sign of a forced
        // heading.
        if (s.startsWith(QLatin1Char('.')) && !s.startsWith(QLatin1String("..")))
            line.deleteCharacters(Range(0, 1));
    } else if (element == QLatin1String("Transition")) {
        if (s.startsWith(QLatin1Char('>'))) {
            qsizetype count = 1;
            while (count < s.size() && isWhitespace(s.at(count)))
                ++count;
            line.deleteCharacters(Range(0, count));
        }
    } else if (element == QLatin1String("Character")) {
        if (s.startsWith(QLatin1Char('@')))
            line.deleteCharacters(Range(0, 1));
    } else if (isAction) {
        if (s.startsWith(QLatin1Char('!')))
            line.deleteCharacters(Range(0, 1));
    }
    if (const std::optional<QVariant> keep = keepWithNextValue(keepWithNextElements, element); keep && !line.isEmpty())
        line.addAttribute(JXKeepWithNextAttributeName, *keep, Range(0, line.length()));
}

std::optional<MutableAttributedString>
JXFountainLineFormatting::attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
    const QString& lineText, const QString& elementName, const std::optional<QFont>& font, const QColor& textColor,
    const QVariantMap& elementStyles, const QVariant& keepWithNextElements)
{
    using namespace jxfountainlineformatting;
    // None differs from the empty paragraph that a blank line gives.
    if (elementName == QLatin1String("PlainTextPadding"))
        return std::nullopt;
    const QString element = elementName.isEmpty() ? QStringLiteral("Action") : elementName;
    // The form feed is the character that the FDX conversion turns into the start of a new page.
    QString text = lineText == QLatin1String("===") ? QStringLiteral("\f") : lineText;
    if (element == QLatin1String("SceneHeading"))
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    bool center = false;
    // The signs go before the paragraph formatting, or a transition would take the ">" for its own
    // marker. ">THE END<" becomes "THE END" with center set.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('>')) && text.endsWith(QLatin1Char('<'))) {
        text = text.mid(1, text.size() - 2);
        center = true;
    }
    Attributes attributes {{platform::FontAttributeName, font.value_or(defaultFountainFont())}};
    if (textColor.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, textColor);
    MutableAttributedString line(text, attributes);
    convertFountainParagraphFormattingToLineWithElement_elementStyles_keepWithNextElements_forceCenter(
        line, element, elementStyles, keepWithNextElements, center);
    if (line.string().contains(QLatin1Char('*')) || line.string().contains(QLatin1Char('_')))
        convertFountainBoldItalicsAndUnderlineInSingleParagraphContent(line);
    // Must follow the emphasis step: "**BOB ^**" ends in a caret only once the stars are gone. The
    // blanks before the caret go with it, so "BOB ^" is cut from 3 and leaves "BOB".
    if (element == QLatin1String("Character") && line.string().endsWith(QLatin1Char('^'))) {
        qsizetype from = line.length() - 1;
        while (from > 0 && isWhitespace(line.string().at(from - 1)))
            --from;
        line.deleteCharacters(Range(from, line.length() - from));
        if (!line.isEmpty())
            line.addAttribute(JXFountainIsDualDialogueAttributeName, true, Range(0, line.length()));
    }
    // Attributes need characters to sit on, so a line emptied by the steps above comes back
    // without its element name.
    if (!line.isEmpty()) {
        Attributes lineAttributes {{JXFountainElementTypeAttributeName, element}};
        if (const std::optional<QVariant> keep = keepWithNextValue(keepWithNextElements, element))
            lineAttributes.insert(JXKeepWithNextAttributeName, *keep);
        line.addAttributes(lineAttributes, Range(0, line.length()));
    }
    return line;
}
