/*
 * Carries formatting through plain text as markers. One pair of functions swaps placeholder tags
 * for numbered holders and puts them back from the returned cache, which the caller has to keep in
 * between. The others write a start and end tag around a range, and later find such pairs, delete
 * them and set an attribute on the text they enclosed. All of them edit the given text in place,
 * so the order of edits within each function decides whether offsets taken earlier still hold.
 */
#include "app/compileformats/PLMMultiMarkdownConversionTags.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QRegularExpression>

using platform::MutableAttributedString;
using platform::Range;

namespace PLMMultiMarkdownConversionTags {

QHash<QString, QString> cacheMMDPlaceholderTagsInAttributedString(MutableAttributedString& text)
{
    static const QRegularExpression tag(QStringLiteral("<![^\\s>]*>"));
    QHash<QString, QString> cache;
    // Matching is finished before the first edit, because the offsets in the matches refer to the
    // unedited string. In "<!a> b <!c>" the tags become holders 0 and 1; two equal tags get a
    // holder each.
    QList<QRegularExpressionMatch> matches;
    for (auto it = tag.globalMatch(text.string()); it.hasNext();)
        matches << it.next();
    // Numbered from the start, replaced from the end so that earlier places stay.
    for (qsizetype i = matches.size() - 1; i >= 0; --i) {
        const QString holder = QStringLiteral("(!PLMTAG::%1::)").arg(i);
        cache.insert(holder, matches.at(i).captured());
        text.replaceCharacters(Range(matches.at(i).capturedStart(), matches.at(i).capturedLength()), holder);
    }
    return cache;
}

void restoreCachedMMDPlaceholderTagsInAttributedString_fromCache(
    MutableAttributedString& text, const QHash<QString, QString>& cache)
{
    // The order of the hash does not matter: the closing "::)" keeps holder 1 from matching the
    // beginning of holder 12. A holder that no longer occurs is passed over, and one that occurs
    // twice is restored in both places.
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        // The search goes on behind the inserted value, so restored text is not searched again for
        // the same holder.
        for (qsizetype found = text.string().indexOf(it.key()); found >= 0;
             found = text.string().indexOf(it.key(), found + it.value().length()))
            text.replaceCharacters(Range(found, it.key().length()), it.value());
    }
}

void placeMMDTagsInText_startTag_endTag_range(
    MutableAttributedString& text, const QString& startTag, const QString& endTag, Range range)
{
    range = platform::clampRange(range, text.length());
    if (range.isEmpty())
        return;
    qsizetype end = range.max();
    const QString& string = text.string();
    // An end that starts an empty paragraph: the tag goes before the range's final line break.
    if (end < string.length() && string.at(end) == QLatin1Char('\n') && end > range.location
        && string.at(end - 1) == QLatin1Char('\n'))
        --end;
    // The end tag goes in first; inserting the start tag first would shift the position held in
    // end.
    text.replaceCharacters(Range(end, 0), endTag);
    text.replaceCharacters(Range(range.location, 0), startTag);
}

void mmdAddAttributeName_value_toText_forStartTag_endTag(MutableAttributedString& text, const QString& name,
    const QVariant& value, const QString& startTag, const QString& endTag)
{
    for (qsizetype start = text.string().indexOf(startTag); start >= 0;
         start = text.string().indexOf(startTag, start)) {
        const qsizetype end = text.string().indexOf(endTag, start + startTag.length());
        // A start tag with no end tag after it stays in the text and ends the whole pass.
        if (end < 0)
            return;
        // Deleting the end tag first leaves start valid. The enclosed text then slides back by the
        // start tag's length: with a 3-character start tag at 4 and the end tag at 12, it ends up
        // at 4 to 9.
        text.deleteCharacters(Range(end, endTag.length()));
        text.deleteCharacters(Range(start, startTag.length()));
        const Range between(start, end - start - startTag.length());
        if (!between.isEmpty())
            text.addAttribute(name, value, between);
        start = between.max();
    }
}

void mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(MutableAttributedString& text,
    const QString& name, TagValueKind kind, const QString& startPrefix, const QString& endTag,
    const QVariantHash& lookUp)
{
    const QString close = QStringLiteral("::)");
    for (qsizetype start = text.string().indexOf(startPrefix); start >= 0;
         start = text.string().indexOf(startPrefix, start)) {
        const qsizetype valueStart = start + startPrefix.length();
        const qsizetype closeAt = text.string().indexOf(close, valueStart);
        if (closeAt < 0)
            return;
        const QString value = text.string().mid(valueStart, closeAt - valueStart);
        // The whole start tag is prefix, value and close, so its length varies with the value: a
        // prefix of 5 and a value of 1 give 9.
        const qsizetype startTagLength = closeAt + close.length() - start;
        const qsizetype end = text.string().indexOf(endTag, start + startTagLength);
        if (end < 0)
            return;
        text.deleteCharacters(Range(end, endTag.length()));
        text.deleteCharacters(Range(start, startTagLength));
        const Range between(start, end - start - startTagLength);
        // Set before the empty check, so that the continue also moves the search on.
        start = between.max();
        if (between.isEmpty())
            continue;
        switch (kind) {
        case TagValueKind::HexColor:
            text.addAttribute(name, JXColorHexAdditions::colorFromHexRGBString(value), between);
            break;
        case TagValueKind::LookUp:
            // A value without an entry sets no attribute, though its tags are already gone.
            if (lookUp.contains(value))
                text.addAttribute(name, lookUp.value(value), between);
            break;
        case TagValueKind::HeaderLevel: {
            const QString& string = text.string();
            // Widened to whole paragraphs, since the level belongs to the paragraph style even
            // when the tags enclosed only part of a line.
            const Range paragraphs = platform::paragraphRange(string, between);
            for (qsizetype at = paragraphs.location; at < paragraphs.max();) {
                const Range paragraph = platform::paragraphRange(string, Range(at, 0));
                // Each paragraph's own style is read and written back, so its other settings stay
                // and differing paragraphs are not levelled to one style.
                const QVariant styleValue = text.attribute(platform::ParagraphStyleAttributeName, paragraph.location);
                auto style
                    = styleValue.isValid() ? styleValue.value<platform::ParagraphStyle>() : platform::ParagraphStyle();
                // A value that is not a number converts to 0 and sets level 0.
                style.setHeaderLevel(value.toLongLong());
                text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), paragraph);
                // At least one character further each time, so the loop ends even if a paragraph
                // range comes back empty.
                at = std::max(paragraph.max(), at + 1);
            }
            break;
        }
        case TagValueKind::Text:
            text.addAttribute(name, value, between);
            break;
        }
    }
}

} // namespace PLMMultiMarkdownConversionTags
