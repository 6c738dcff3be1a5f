/*
 * Protects literal characters that Markdown would read as syntax, and converts headings and some
 * typographic punctuation. The escaping works in two rounds, first special characters anywhere in
 * the text, then line starts that look like list items; each round collects its edits against an
 * unchanged string and applies them in one batch. Asterisks and underscores are not covered here,
 * since the character formatting step escapes them. Headings are edited in place instead, so that
 * method moves its run and paragraph bounds by hand after each insertion.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QRegularExpression>
#include <array>
#include <string_view>

using namespace platform;
using namespace mmdparagraphs;

namespace mmdescaping {

// Raw markup is judged by the given names; text flagged to preserve its formatting is exempt
// whatever the names are.
bool leftAlone(const Attributes& attributes, const QStringList& rawMarkup)
{
    return JXMutableAttributedStringMultiMarkdown::mmdAttributes_containRawMarkupAttributes(attributes, rawMarkup)
        || attributes.value(JXPreserveFormattingAttributeName).toBool();
}

AttributedString backslash(const Attributes& attributes)
{
    return AttributedString(QStringLiteral("\\"), attributes);
}

// The paragraph's fonts lose bold and italic where they cover all of it, the marker included.
void dropWholeHeadingEmphasis(MutableAttributedString& text, Range paragraph, const QFont& runStartFont)
{
    // The heading marker was inserted with this font, so a trait it lacks cannot cover the whole
    // paragraph and need not be looked for.
    const unsigned startTraits = FontManager::traits(runStartFont);
    bool bold = startTraits & BoldFontMask;
    bool italic = startTraits & ItalicFontMask;
    if (!bold && !italic)
        return;
    // A trait stays set only if every run has it, and a run without a font counts as plain. With
    // one run bold italic and the next just bold, italic drops out here and only bold is removed
    // below, which leaves the first run italic.
    text.enumerateAttribute(
        FontAttributeName, paragraph, EnumerationOption::None, [&](const QVariant& value, Range, bool& stop) {
            const unsigned traits = value.isValid() ? FontManager::traits(value.value<QFont>()) : 0;
            bold = bold && (traits & BoldFontMask);
            italic = italic && (traits & ItalicFontMask);
            stop = !bold && !italic;
        });
    if (!bold && !italic)
        return;
    const unsigned mask = (bold ? UnboldFontMask : 0) | (italic ? UnitalicFontMask : 0);
    text.enumerateAttribute(
        FontAttributeName, paragraph, EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                text.addAttribute(FontAttributeName,
                    QVariant::fromValue(FontManager::convertFontToHaveTrait(value.value<QFont>(), mask)), run);
        });
}

} // namespace mmdescaping

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdescaping;

void escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(
    MutableAttributedString& text, const QStringList& rawMarkup, bool allowHTML)
{
    // Text tagged as a block or span marker is exempt along with raw markup.
    QStringList leftAloneNames = rawMarkup;
    leftAloneNames << JXMMDBlockOrSpanMarkerAttributeName;
    // The characters to escape, looked up by code (every one is ASCII) rather than searched for per character.
    std::array<bool, 128> escaped {};
    // The backslash is in the set too, so a literal one is doubled.
    for (const char c : std::string_view("\\`{}[]<>|^~#"))
        escaped[size_t(c)] = true;
    if (allowHTML)
        escaped[size_t('&')] = true;

    text.beginEditing();
    std::vector<JXBatchedTextEdits::Replacement> edits;
    {
        const QString& string = text.string();
        for (qsizetype i = 0; i < string.size(); ++i) {
            const QChar c = string.at(i);
            if (c.unicode() >= escaped.size() || !escaped[c.unicode()])
                continue;
            const Attributes attributes = text.attributesAtIndex(i);
            if (leftAlone(attributes, leftAloneNames))
                continue;
            // An ampersand matters only if it could begin an entity, meaning that a semicolon
            // turns up before the next whitespace: "&copy;" becomes "&amp;copy;", while "R&D" and
            // "a & b;" stay as they are.
            if (c == u'&') {
                qsizetype stop = i + 1;
                while (stop < string.size() && !isWhitespaceOrNewline(string.at(stop).unicode()))
                    ++stop;
                if (QStringView(string).mid(i + 1, stop - i - 1).contains(u';'))
                    edits.emplace_back(Range(i, 1), AttributedString(QStringLiteral("&amp;"), attributes));
                continue;
            }
            edits.emplace_back(Range(i, 0), backslash(attributes));
        }
    }
    // Shifts the positions, so the second round starts from an empty edit list and reads the new
    // string.
    JXBatchedTextEdits::replaceRanges(text, edits);

    // Line starts that Markdown would read as list items.
    edits.clear();
    static const QRegularExpression numbered(
        QStringLiteral("^(\\d+)\\.\\s"), QRegularExpression::UseUnicodePropertiesOption);
    const QString& string = text.string();
    forEachParagraphWithContents(string, [&](const ParagraphBounds& paragraph) {
        const Attributes first = text.attributesAtIndex(paragraph.start);
        const QVariant style = first.value(ParagraphStyleAttributeName);
        // Paragraphs that belong to real lists are left to the list conversion.
        if (style.isValid() && !style.value<ParagraphStyle>().textLists().isEmpty())
            return;
        const QChar opening = string.at(paragraph.start);
        if (opening == u'+' || opening == u'-') {
            // A line that starts with two hyphens, such as "---", is taken for a rule and left
            // alone, while "- item" becomes "\- item".
            const bool rule = opening == u'-' && paragraph.start + 1 < paragraph.contentsEnd
                && string.at(paragraph.start + 1) == u'-';
            if (!rule && !leftAlone(first, leftAloneNames))
                edits.emplace_back(Range(paragraph.start, 0), backslash(first));
            return;
        }
        // Only a digit (of any script: a high surrogate may begin one) can begin a number.
        if (!opening.isDigit() && !opening.isHighSurrogate())
            return;
        // The number needs a full stop and whitespace after it, so "3.14" does not match. For "12.
        // Foo" group 1 ends at 2, which is the place of the full stop, and the result is "12\.
        // Foo".
        const auto match = numbered.match(string.mid(paragraph.start, paragraph.contentsEnd - paragraph.start));
        if (!match.hasMatch())
            return;
        const qsizetype fullStop = paragraph.start + match.capturedEnd(1);
        const Attributes stopAttributes = text.attributesAtIndex(fullStop);
        // Raw markup is tested at the full stop, where the backslash goes, but preserved
        // formatting at the start of the paragraph.
        if (mmdAttributes_containRawMarkupAttributes(stopAttributes, leftAloneNames)
            || first.value(JXPreserveFormattingAttributeName).toBool())
            return;
        edits.emplace_back(Range(fullStop, 0), backslash(stopAttributes));
    });
    JXBatchedTextEdits::replaceRanges(text, edits);
    text.endEditing();
}

// Writes "#" markers before paragraphs whose style has a header level. One style run can span
// several paragraphs, so the inner loop marks each one that has contents, and the outer loop
// resumes behind the enlarged run.
void mmdConvertHeadings(MutableAttributedString& text)
{
    text.beginEditing();
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant styleValue
            = text.attribute(ParagraphStyleAttributeName, position, &run, Range(position, text.length() - position));
        // Moves on by at least one character, so the loop ends even if a run comes back empty.
        position = std::max(run.max(), position + 1);
        if (!styleValue.isValid())
            continue;
        const qsizetype level = styleValue.value<ParagraphStyle>().headerLevel();
        if (level <= 0)
            continue;
        // The font at the start of the run serves for the markers of all its paragraphs.
        const QVariant fontValue = text.attribute(FontAttributeName, run.location);
        const QFont runStartFont = fontValue.isValid() ? fontValue.value<QFont>() : FontManager::userFont();
        const QString marker = QString(level, u'#') + u' ';
        const Attributes markerAttributes
            = {{FontAttributeName, QVariant::fromValue(runStartFont)}, {ParagraphStyleAttributeName, styleValue}};
        qsizetype runEnd = run.max();
        qsizetype paragraphStart = run.location;
        while (paragraphStart < runEnd) {
            ParagraphBounds paragraph = paragraphAt(text.string(), paragraphStart);
            if (paragraph.contentsEnd > paragraph.start) {
                text.replaceCharacters(Range(paragraph.start, 0), AttributedString(marker, markerAttributes));
                // For "Intro" at level 2 the marker has 3 characters, so contentsEnd goes from 5
                // to 8. runEnd has to move as well, or the last paragraphs of the run could be
                // missed.
                paragraph.contentsEnd += marker.size();
                paragraph.end += marker.size();
                runEnd += marker.size();
                const Range whole(paragraph.start, paragraph.contentsEnd - paragraph.start);
                dropWholeHeadingEmphasis(text, whole, runStartFont);
                // The marker has no underline of its own, so it is left out when testing whether
                // the underline covers the whole heading.
                const Range heading(
                    paragraph.start + marker.size(), paragraph.contentsEnd - paragraph.start - marker.size());
                Range underlined;
                const QVariant underline
                    = text.attribute(UnderlineStyleAttributeName, heading.location, &underlined, heading);
                if (underline.toInt() != 0 && underlined == heading)
                    text.removeAttribute(UnderlineStyleAttributeName, whole);
            }
            // Without an advance the same paragraph would be marked again and again.
            if (paragraph.end <= paragraphStart)
                break;
            paragraphStart = paragraph.end;
        }
        position = std::max(runEnd, position);
    }
    text.endEditing();
}

// Replaces en dashes with "--", em dashes with "---" and ellipses with "..."; quotation marks are
// left alone. The new characters take the attributes of the one they replace, and the ranges stay
// valid because the edits are applied after the scan.
void mmdConvertSmartToDumbPunctuation(MutableAttributedString& text)
{
    std::vector<JXBatchedTextEdits::Replacement> edits;
    const QString& string = text.string();
    for (qsizetype i = 0; i < string.size(); ++i) {
        const char16_t c = string.at(i).unicode();
        const QString plain = c == 0x2013 ? QStringLiteral("--")
            : c == 0x2014                 ? QStringLiteral("---")
            : c == 0x2026                 ? QStringLiteral("...")
                                          : QString();
        if (!plain.isEmpty())
            edits.emplace_back(Range(i, 1), AttributedString(plain, text.attributesAtIndex(i)));
    }
    text.beginEditing();
    JXBatchedTextEdits::replaceRanges(text, edits);
    text.endEditing();
}

} // namespace JXMutableAttributedStringMultiMarkdown
