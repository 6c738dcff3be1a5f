/*
 * Turns styled text into forms that survive plain-text output: italics and underlines are
 * exchanged, dashes and ellipses are spelled in ASCII, and paragraph layout is rebuilt from spaces
 * and line breaks on a grid of ten characters to the inch. The converters work on a copy or build
 * a new text, so the input stays unchanged. For padded output, paragraph spacing first becomes
 * blank lines, then each paragraph is cut into lines, and each line is trimmed and padded by its
 * indent or alignment; a margin, if asked for, goes in front last. Attributes do not survive the
 * padding, since its result is built from a bare string.
 */
#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <cmath>
#include <optional>

namespace manuscripttext {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

constexpr double CharactersPerInch = 10.0;
constexpr qsizetype DefaultLineWidth = 65;
constexpr double PointsPerIndentSpace = 7.2;

// Spaces and tabs, not line breaks.
bool isWhitespace(QChar c)
{
    return platform::CharacterSet::whitespace().contains(c.unicode());
}

// Truncates towards zero: 36 points give 5 characters, 40 points also give 5, and anything under
// 7.2 points gives 0.
qsizetype characters(double points)
{
    return qsizetype(std::trunc(points / 72.0 * CharactersPerInch));
}

std::optional<QFont> fontAt(const AttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(platform::FontAttributeName, index);
    if (value.metaType().id() != QMetaType::QFont)
        return std::nullopt;
    return value.value<QFont>();
}

bool isItalic(const QFont& font)
{
    // Either sign is enough: the slant flag on the font itself, or the italic trait the font
    // manager reports for its face.
    return font.italic() || (platform::FontManager::traits(font) & platform::ItalicFontMask);
}

// The upright or italic variant of the family; a family without that face is slanted or unslanted anyway.
QFont withItalic(const QFont& font, bool italic)
{
    QFont converted = italic ? platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask)
                             : platform::FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
    if (converted.italic() != italic)
        converted.setItalic(italic);
    return converted;
}

std::optional<ParagraphStyle> paragraphStyleAt(const AttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// The width in characters of a paragraph's lines. A negative tail indent narrows the line from the full
// measure.
qsizetype lineWidth(double tailIndent)
{
    // A positive tail indent is taken as the line's width from the left edge: 360 points give 50
    // characters. One too small for a single character falls back to the default width. A negative
    // one is taken off the default: -72 points give 65 - 10 = 55, never less than 1.
    if (tailIndent > 0) {
        const qsizetype width = characters(tailIndent);
        return width < 1 ? DefaultLineWidth : width;
    }
    if (tailIndent < 0)
        return std::max<qsizetype>(1, DefaultLineWidth - characters(-tailIndent));
    return DefaultLineWidth;
}

QString trimmedOfWhitespace(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isWhitespace(line.at(start)))
        ++start;
    while (end > start && isWhitespace(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

// Lays out one paragraph without its line break. The first line uses the first-line indent, the
// later ones the head indent; with no style, the defaults of ParagraphStyle apply.
QString paddedParagraph(const QString& contents, const std::optional<ParagraphStyle>& style)
{
    const ParagraphStyle paragraph = style.value_or(ParagraphStyle());
    const qsizetype width = lineWidth(paragraph.tailIndent());
    const qsizetype firstIndent = characters(paragraph.firstLineHeadIndent());
    const qsizetype headIndent = characters(paragraph.headIndent());
    // The indent takes its room from the line: width 65 with a first-line indent of 36 points
    // leaves 60 characters. The lower bound of 1 keeps the line cutter advancing even when the
    // indent is wider than the line.
    const qsizetype firstMax = std::max<qsizetype>(1, width - firstIndent);
    const qsizetype otherMax = std::max<qsizetype>(1, width - headIndent);
    const platform::TextAlignment alignment = paragraph.alignment();
    // A short centred or right-aligned line is placed in the whole width and its indent is
    // ignored: 15 characters centred in 65 get 25 spaces in front. A line that reaches the maximum
    // keeps the plain indent. The size counted is that of the line before trimming.
    const auto padded = [&](const QString& line, qsizetype maximum, qsizetype indent) -> QString {
        qsizetype padding = indent;
        if (line.size() < maximum && alignment == platform::TextAlignment::Center)
            padding = (width - line.size()) / 2;
        else if (line.size() < maximum && alignment == platform::TextAlignment::Right)
            padding = width - line.size();
        return JXAttributedStringManuscriptUtilities::paddingStringWithNumberOfSpaces(std::max<qsizetype>(0, padding))
            + trimmedOfWhitespace(line);
    };
    QString first = JXAttributedStringManuscriptUtilities::lineStringFromIndex_withMaxLength(contents, 0, firstMax);
    QString result = padded(first, firstMax, firstIndent);
    // Counts the untrimmed line, because the whitespace at a break belongs to the text already
    // used up; counting the trimmed one would make the next line start too early and repeat
    // characters.
    qsizetype consumed = first.size();
    while (consumed < contents.size()) {
        const QString line
            = JXAttributedStringManuscriptUtilities::lineStringFromIndex_withMaxLength(contents, consumed, otherMax);
        // An empty line would leave the count where it is and the loop would never end.
        if (line.isEmpty())
            break;
        result += QLatin1Char('\n') + padded(line, otherMax, headIndent);
        consumed += line.size();
    }
    return result;
}

} // namespace manuscripttext

namespace JXAttributedStringManuscriptUtilities {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// Runs are read from the unchanged input while the copy is edited. Only attributes change, never
// the length, so the ranges fit both.
MutableAttributedString attributedStringByConvertingItalicsToUnderlines(const AttributedString& text)
{
    MutableAttributedString copy(text);
    const QString string = text.string();
    std::optional<Range> lastUnderline;
    copy.beginEditing();
    text.enumerateAttribute(platform::FontAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (value.metaType().id() != QMetaType::QFont || !manuscripttext::isItalic(value.value<QFont>()))
                return;
            qsizetype start = run.location;
            // Leading whitespace is left without underline, unless the previous underline ends
            // exactly here. Then the italics merely change font, say from regular to bold, and the
            // line must run on through the space between the words.
            if (!lastUnderline || lastUnderline->max() != run.location) {
                qsizetype firstVisible = run.location;
                while (firstVisible < run.max() && manuscripttext::isWhitespace(string.at(firstVisible)))
                    ++firstVisible;
                if (firstVisible < run.max())
                    start = firstVisible;
            }
            qsizetype end = run.max();
            // Trailing whitespace loses its underline only where the italics really end, at
            // upright text or the end of the text. For an italic run " word " at 5 with length 6
            // between upright text, the underline covers 6 to 10.
            const std::optional<QFont> next
                = run.max() < text.length() ? manuscripttext::fontAt(text, run.max()) : std::nullopt;
            if (!next || !manuscripttext::isItalic(*next)) {
                while (end > start && manuscripttext::isWhitespace(string.at(end - 1)))
                    --end;
            }
            const Range underline(start, end - start);
            if (!underline.isEmpty())
                copy.addAttribute(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single, underline);
            // The font becomes upright over the whole run, including the whitespace left without
            // underline.
            copy.addAttribute(
                platform::FontAttributeName, manuscripttext::withItalic(value.value<QFont>(), false), run);
            lastUnderline = underline;
        });
    copy.endEditing();
    return copy;
}

MutableAttributedString attributedStringByConvertingUnderlinesToItalics(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    text.enumerateAttribute(platform::FontAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range fontRun, bool&) {
            // Text without a font attribute counts as set in the user font, so that there is a
            // font to derive the italic one from.
            const QFont font
                = value.metaType().id() == QMetaType::QFont ? value.value<QFont>() : platform::FontManager::userFont();
            const QFont italic = manuscripttext::withItalic(font, true);
            // The underlines are searched inside each font run, so every underlined stretch gets
            // the italic of its own font and a mixture of fonts is kept. Any underline style other
            // than 0 counts, and it is removed once the italic font is set.
            text.enumerateAttribute(platform::UnderlineStyleAttributeName, fontRun, platform::EnumerationOption::None,
                [&](const QVariant& underline, Range run, bool&) {
                    if (!underline.isValid() || underline.toInt() == 0)
                        return;
                    copy.addAttribute(platform::FontAttributeName, italic, run);
                    copy.removeAttribute(platform::UnderlineStyleAttributeName, run);
                });
        });
    copy.endEditing();
    return copy;
}

// For both dashes mode 0 leaves the character alone. Mode 2 gives three hyphens for an em dash and
// two for an en dash; any other mode gives two and one.
MutableAttributedString attributedStringByConvertingEmDashesToHyphens_enDashesToHyphens_convertingEllipsesToPeriods(
    const AttributedString& text, int emDashMode, int enDashMode, bool ellipses)
{
    const auto replacementFor = [&](QChar c) -> QString {
        if (c == QChar(0x2014) && emDashMode != 0)
            return emDashMode == 2 ? QStringLiteral("---") : QStringLiteral("--");
        if (c == QChar(0x2013) && enDashMode != 0)
            return enDashMode == 2 ? QStringLiteral("--") : QStringLiteral("-");
        if (c == QChar(0x2026) && ellipses)
            return QStringLiteral("...");
        return {};
    };
    MutableAttributedString copy(text);
    copy.beginEditing();
    // From the end, so that earlier positions stay where they are.
    for (qsizetype i = text.length() - 1; i >= 0; --i) {
        // Reads the input, not the copy. Working backwards, position i is still the same character
        // in both, although the replacements behind it may have made the copy longer.
        const QString replacement = replacementFor(text.string().at(i));
        if (!replacement.isEmpty())
            copy.replaceCharacters(Range(i, 1), replacement);
    }
    copy.endEditing();
    return copy;
}

// Rebuilds the text paragraph by paragraph. The style at a paragraph's first character speaks for
// the whole paragraph; a paragraph without a style is copied as it is.
MutableAttributedString attributedStringByConvertingParagraphSpacingToNewlinesAndFirstLineHeadIndentsToSpaces(
    const AttributedString& text, bool firstLineIndents)
{
    MutableAttributedString result;
    result.beginEditing();
    const QString& string = text.string();
    qsizetype start = 0;
    while (start < text.length()) {
        const Range paragraphRange = platform::paragraphRange(string, Range(start, 0));
        MutableAttributedString paragraph(text.attributedSubstring(paragraphRange));
        const std::optional<ParagraphStyle> found = manuscripttext::paragraphStyleAt(text, start);
        if (found) {
            ParagraphStyle style = *found;
            const std::optional<QFont> font = manuscripttext::fontAt(text, start);
            // The font size stands for the height of one blank line. Qt reports a point size of -1
            // for a font sized in pixels, hence the fallback to 12.
            const double fontSize = font && font->pointSizeF() > 0 ? font->pointSizeF() : 12.0;
            if (firstLineIndents && style.firstLineHeadIndent() > 0) {
                // 36 points become 5 spaces. The indent in the style is cleared, or it would count
                // twice.
                const auto count
                    = qsizetype(std::round(style.firstLineHeadIndent() / manuscripttext::PointsPerIndentSpace));
                style.setFirstLineHeadIndent(0);
                paragraph.replaceCharacters(Range(0, 0), QString(count, QLatin1Char(' ')));
            }
            // Inserted after the indent spaces but at the same position 0, so the line breaks end
            // up in front of them and the spaces stay on the text's own line. Spacing is rounded:
            // 18 points at size 12 give 2 breaks, 5 points give none, and the spacing is cleared
            // either way.
            if (style.paragraphSpacingBefore() > 0) {
                const auto count = qsizetype(std::round(style.paragraphSpacingBefore() / fontSize));
                style.setParagraphSpacingBefore(0);
                paragraph.replaceCharacters(Range(0, 0), QString(count, QLatin1Char('\n')));
            }
            if (style.paragraphSpacing() > 0) {
                const auto count = qsizetype(std::round(style.paragraphSpacing() / fontSize));
                style.setParagraphSpacing(0);
                paragraph.replaceCharacters(Range(paragraph.length(), 0), QString(count, QLatin1Char('\n')));
            }
            // Covers the inserted characters too, so that a later reader finds the style wherever
            // in the paragraph it looks.
            paragraph.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, paragraph.length()));
        }
        result.append(paragraph);
        start = paragraphRange.max();
    }
    result.endEditing();
    return result;
}

QString stringWithPlainTextParagraphPadding(const AttributedString& text)
{
    // First-line indents stay in the style here, because the padding step reads them from it.
    // Turned into spaces now, they would be trimmed away with the line's other leading whitespace.
    const MutableAttributedString spaced
        = attributedStringByConvertingParagraphSpacingToNewlinesAndFirstLineHeadIndentsToSpaces(text, false);
    const QString& string = spaced.string();
    QString result;
    bool first = true;
    for (const Range contents : platform::paragraphContentRanges(string)) {
        if (!first)
            result += QLatin1Char('\n');
        first = false;
        // An empty paragraph still got its line break above, so it remains as a blank line.
        if (contents.isEmpty())
            continue;
        result += manuscripttext::paddedParagraph(string.mid(contents.location, contents.length),
            manuscripttext::paragraphStyleAt(spaced, contents.location));
    }
    return result;
}

MutableAttributedString attributedStringWithPlainTextParagraphPadding(const AttributedString& text)
{
    return MutableAttributedString(stringWithPlainTextParagraphPadding(text));
}

QString stringWithPlainTextParagraphPaddingAndMargin(const AttributedString& text, double inches)
{
    const QString padded = stringWithPlainTextParagraphPadding(text);
    if (inches == 0)
        return padded;
    // Half an inch gives 5 spaces. Blank lines get no margin, so they carry no trailing spaces.
    const QString margin = paddingStringWithNumberOfSpaces(qsizetype(std::trunc(inches * 10)));
    QStringList lines = padded.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (!line.isEmpty())
            line.prepend(margin);
    return lines.join(QLatin1Char('\n'));
}

MutableAttributedString attributedStringWithPlainTextParagraphPaddingAndMargin(
    const AttributedString& text, double inches)
{
    return MutableAttributedString(stringWithPlainTextParagraphPaddingAndMargin(text, inches));
}

QString paddingStringWithNumberOfSpaces(qsizetype count)
{
    // Negative counts give an empty string, which also covers a negative margin.
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}

// Returns the next line of the text from start, with the whitespace at its edges, so that a caller
// can advance by its size. It expects a maxLength of at least 1, which paddedParagraph ensures.
QString lineStringFromIndex_withMaxLength(const QString& text, qsizetype start, qsizetype maxLength)
{
    const qsizetype length = text.size();
    if (length - start <= maxLength)
        return text.mid(start);
    qsizetype window = maxLength;
    // Leading whitespace will be trimmed by the caller, so it does not use up the line: the window
    // grows by its length, but not past the end of the text.
    qsizetype firstVisible = start;
    while (firstVisible < length && manuscripttext::isWhitespace(text.at(firstVisible)))
        ++firstVisible;
    if (firstVisible > start)
        window = firstVisible + maxLength > length ? length - start : maxLength + (firstVisible - start);
    const qsizetype windowEnd = start + window;
    qsizetype breakAt = windowEnd;
    // Looks for the last whitespace in the window. If there is none, or if it is the window's last
    // character, the line is the whole window; in the first case a word may be cut.
    for (qsizetype i = windowEnd - 1; i >= start; --i) {
        if (manuscripttext::isWhitespace(text.at(i))) {
            breakAt = i + 1;
            break;
        }
    }
    if (breakAt == windowEnd)
        return text.mid(start, window);
    // Tells whether the last word fits. In "the quick brown" with a maximum of 9, "quick" ends
    // exactly at 9 and the line is "the quick"; with 7 it runs past the window, so the line is
    // "the " and "quick" starts the next one.
    qsizetype nextWhitespace = breakAt;
    while (nextWhitespace < length && !manuscripttext::isWhitespace(text.at(nextWhitespace)))
        ++nextWhitespace;
    const qsizetype lineEnd = nextWhitespace > windowEnd ? breakAt : windowEnd;
    QString line = text.mid(start, lineEnd - start);
    // Guarantees at least one character, so that a caller's loop moves on.
    if (line.isEmpty() && window > 0)
        line = text.mid(start, 1);
    return line;
}

} // namespace JXAttributedStringManuscriptUtilities
