// The title line of an item: prefix, title and suffix in their own formats and marks, MultiMarkdown heading
// markers around them, or a run-in head that takes the paragraph formatting of the text after it.
#include "app/compile/PLMCompileTitles.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileNumbering.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileSeparators.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"

#include <QFont>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compiledrafthelpertitleline {

// Tells a missing key from an empty set of attributes: the first gives nothing and leaves a part's
// formatting alone, the second is still applied. The value may be stored as Attributes or as a
// plain map.
std::optional<Attributes> optionalAttributesOf(const QVariantMap& layout, const QString& key)
{
    const QVariant value = layout.value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.canConvert<Attributes>())
        return value.value<Attributes>();
    return Attributes(value.toMap());
}

// The first position after the range: location 3 and length 4 give 7.
qsizetype end(Range range)
{
    return range.location + range.length;
}

} // namespace compiledrafthelpertitleline

QString PLMCompileTitles::fixedNumberMultiMarkdownLevelMarkersForSectionLayout(const QVariantMap& layout)
{
    // A negative number is not a count; the title line then takes its markers from the item's
    // outline level instead.
    const qint64 hashes = layout.value(PLMMMDNumberOfHashes).toLongLong();
    return hashes > 0 ? QString(hashes, QLatin1Char('#')) : QString();
}

// Counts the item's ancestors, not the item itself, up to and including the stop item. A missing
// item gives no markers.
QString PLMCompileTitles::levelBasedMultiMarkdownLevelMarkersForBinderDocument(const PLMBinderDocumentPointer& item)
{
    bool isCollection = false;
    const PLMBinderDocumentPointer group = m_hooks.compileGroupForIdentifierInfo(
        m_projectCompileOptions.value(PLMCompileProjectGroupIdentifierInfo).toMap(), &isCollection);
    const bool currentSelection = isCollection && group
        && group->representedCollectionIdentifier() == PLMCompileGroupCurrentSelectionIdentifier;
    if (isCollection && !currentSelection)
        return QStringLiteral("#");
    PLMBinderDocumentPointer stop;
    // Moves the point where counting ends. If the group stands for the whole draft, its direct
    // child gets one marker. If the group's own text is compiled too, counting goes one level
    // further, so the group gets one marker and its child two. Without a stop the loop runs until
    // there is no parent left.
    if (!currentSelection && group
        && m_projectCompileOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool())
        stop = m_projectCompileOptions.value(PLMCompileProjectIncludeCompileGroupText).toBool() ? group->binderParent()
                                                                                                : group;
    QString markers;
    for (PLMBinderDocumentPointer parent = item ? item->binderParent() : nullptr; parent;
         parent = parent->binderParent()) {
        markers.append(QLatin1Char('#'));
        if (parent == stop)
            break;
    }
    return markers;
}

// Works in three passes: the line is put together as a plain string while the range of each part
// is noted, the line is split into segments, and attributes are then laid on by those ranges.
// Until the final MultiMarkdown conversion nothing may change the length of the text, or the
// ranges would point at the wrong characters.
AttributedString PLMCompileTitles::attributedTitleLineForRequest_textLength_runInHeadRange(
    const PLMCompileTitleLineRequest& request, qsizetype textLength, std::optional<Range>* runInHead)
{
    using namespace compiledrafthelpertitleline;
    if (runInHead)
        runInHead->reset();
    const QVariantMap& layout = request.layout;
    const QString title = request.showsTitle ? request.title : QString();
    const QString& prefix = request.prefix;
    const QString& suffix = request.suffix;

    // Heading markers.
    const bool markers = request.multiMarkdown && !request.runIn;
    QString level;
    if (markers) {
        // The sign chooses the kind of marker: above zero a fixed number, below zero the item's
        // level, zero none.
        const qint64 hashes = layout.value(PLMMMDNumberOfHashes).toLongLong();
        if (hashes > 0)
            level = fixedNumberMultiMarkdownLevelMarkersForSectionLayout(layout);
        else if (hashes < 0)
            level = levelBasedMultiMarkdownLevelMarkersForBinderDocument(request.item);
    }
    // The space belongs to the marker: level ## gives an opening "## " and a closing " ##".
    // Without a level both are empty, and their ranges then have length 0.
    const QString open = level.isEmpty() ? QString() : level + QLatin1Char(' ');
    const bool closing = markers && m_formatCompileOptions.value(PLMCompileFormatMMDAddClosingHashesToTitles).toBool();
    const QString close = level.isEmpty() || !closing ? QString() : QLatin1Char(' ') + level;
    const bool prefixInside = layout.value(PLMMMDPlacesTitlePrefixInsideHashes).toBool();
    const bool suffixInside = layout.value(PLMMMDPlacesTitleSuffixInsideHashes).toBool();

    QString line;
    std::optional<Range> openRange, closeRange, prefixRange, titleRange, suffixRange;
    const auto appendPart = [&](const QString& part) {
        const Range range(line.length(), part.length());
        line.append(part);
        return range;
    };
    if (markers && prefixInside)
        openRange = appendPart(open);
    if (!prefix.isEmpty())
        prefixRange = appendPart(prefix);
    // With the prefix outside, the marker opens after it, and only if a title or a suffix inside
    // the hashes follows. Prefix "1. ", title "Start" and level ## give "1. ## Start"; with the
    // prefix inside it is "## 1. Start".
    if (markers && !prefixInside && (request.showsTitle || (!suffix.isEmpty() && suffixInside)))
        openRange = appendPart(open);
    if (request.showsTitle)
        titleRange = appendPart(title);
    bool closeAfterTitle = false;
    // Closes before the suffix when the suffix stays outside. Without a title this still happens
    // if a prefix inside the hashes forms the heading.
    if (closing && !suffixInside
        && (request.showsTitle || (!request.showsTitle && !prefix.isEmpty() && prefixInside))) {
        closeRange = appendPart(close);
        closeAfterTitle = true;
    }
    if (!suffix.isEmpty())
        suffixRange = appendPart(suffix);
    if (closing && suffixInside)
        closeRange = appendPart(close);
    if (!request.runIn) {
        line.append(QLatin1Char('\n'));
        // A second line feed leaves an empty line between a MultiMarkdown heading and the text.
        if (request.multiMarkdown && layout.value(PLMMMDNumberOfHashes).toLongLong() != 0)
            line.append(QLatin1Char('\n'));
    } else {
        // The space parts the head from the text that goes on in the same paragraph. Testing for
        // an empty line first matters, as back() must not be called on an empty string.
        if (request.followingPiece && (line.isEmpty() || !line.back().isSpace()))
            line.append(QLatin1Char(' '));
        // Measured in the item's text, not in this line: with 120 characters before it, "Note. "
        // gives location 120 and length 6.
        if (runInHead)
            *runInHead = Range(textLength, line.length());
    }

    // Segments, each starting where the one before ends.
    const qsizetype lineEnd = line.length();
    // Part ranges cover only a part's own characters; segments also take in the markers and line
    // ends beside it. For "1. ## Start ##" with two line feeds, 16 characters, the prefix segment
    // is 0 to 3 and the title segment 3 to 16.
    std::optional<Range> prefixSegment, titleSegment, suffixSegment;
    if (prefixRange) {
        qsizetype segmentEnd = end(*prefixRange);
        // With no title to take them, markers between prefix and suffix, or up to the line's end,
        // fall to the prefix.
        if (!request.showsTitle)
            segmentEnd = suffixRange ? suffixRange->location : lineEnd;
        prefixSegment = Range(0, segmentEnd);
    }
    if (request.showsTitle) {
        const qsizetype start = prefixSegment ? end(*prefixSegment) : 0;
        qsizetype segmentEnd = closeAfterTitle ? end(*closeRange) : end(*titleRange);
        if (!suffixRange)
            segmentEnd = lineEnd;
        titleSegment = Range(start, segmentEnd - start);
    }
    if (suffixRange) {
        const qsizetype start = titleSegment ? end(*titleSegment) : (prefixSegment ? end(*prefixSegment) : 0);
        suffixSegment = Range(start, lineEnd - start);
        // A suffix that starts a new line leaves that line end with the part before it.
        if (suffix.startsWith(QLatin1Char('\n')) && (titleSegment || prefixSegment)) {
            // For "A", "B" and a suffix of line feed and "C", the suffix segment starts at 3
            // instead of 2. After a title the line feed needs no new owner, since the whole line
            // starts out in the title's attributes; after a prefix alone, the prefix segment grows
            // by one.
            const qsizetype newline = suffixRange->location;
            if (!titleSegment && prefixSegment && newline == end(*prefixSegment))
                prefixSegment->length += 1;
            suffixSegment = Range(newline + 1, lineEnd - newline - 1);
        }
    }

    // The title's attributes are the base for the entire line, and prefix and suffix replace them
    // on their segments.
    const Attributes titleAttributes = optionalAttributesOf(layout, PLMTitleAttributes).value_or(Attributes());
    MutableAttributedString text(line, titleAttributes);
    const auto formatPart = [&](const QString& part, const std::optional<Range>& segment, Range characters,
                                const QString& attributesKey, const QString& mark, const QString& caseKey) {
        const std::optional<Attributes> attributes = optionalAttributesOf(layout, attributesKey);
        if (attributes && segment && segment->length > 0) {
            // The resolved copy only shows whether anything is left once tags and counters are
            // filled in. If nothing is, the segment keeps the title's attributes. The line itself
            // keeps its tags.
            AttributedString resolved = AttributedString(
                m_placeholders
                    .attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
                        AttributedString(part), false));
            resolved = m_numbering.autoNumberedAttributedStringFromAttributedString(resolved);
            if (!resolved.isEmpty())
                text.setAttributes(*attributes, *segment);
            if (attributes->contains(JXCharacterStyleIDAttributeName))
                PLMCompileSeparators::removeAttribute_fromWhitespaceAroundRange_ofText(
                    JXCharacterStyleIDAttributeName, *segment, text);
        }
        // The marks follow setAttributes, which gives the segment a new set of attributes. They
        // cover only the part's own characters, so heading markers and line ends are not taken for
        // prefix or suffix.
        text.addAttribute(mark, true, characters);
        if (attributes && attributes->value(platform::FontAttributeName).canConvert<QFont>())
            text.addAttribute(PLMExpectedFont, attributes->value(platform::FontAttributeName), characters);
        // A case of 0 adds no attribute.
        if (const quint64 textCase = layout.value(caseKey).toULongLong())
            text.addAttribute(PLMTitleComponentCase, QVariant::fromValue(textCase), characters);
        if (request.xmlFriendly)
            text.addAttribute(PLMCompileXMLMarkerAttributeName, true, characters);
    };
    if (prefixRange)
        formatPart(prefix, prefixSegment, *prefixRange, PLMTitlePrefixAttributes, PLMTitlePrefix, PLMTitlePrefixCase);
    if (titleRange) {
        if (titleRange->length > 0) {
            text.addAttribute(PLMTitle, true, *titleRange);
            if (const quint64 textCase = layout.value(PLMTitleCase).toULongLong())
                text.addAttribute(PLMTitleComponentCase, QVariant::fromValue(textCase), *titleRange);
        }
    }
    if (suffixRange)
        formatPart(suffix, suffixSegment, *suffixRange, PLMTitleSuffixAttributes, PLMTitleSuffix, PLMTitleSuffixCase);
    // Segments include the markers, so a part's character style may have reached them; it is taken
    // off again here.
    for (const std::optional<Range>& marker : {openRange, closeRange}) {
        if (marker && marker->length > 0)
            text.removeAttribute(JXCharacterStyleIDAttributeName, *marker);
    }
    // Has to come after the prefix and suffix were formatted: the title's paragraph style goes
    // over the whole paragraph the title stands in, including a prefix or suffix on the same line.
    if (titleRange && titleRange->length > 0) {
        const QVariant paragraphStyle = titleAttributes.value(platform::ParagraphStyleAttributeName);
        if (paragraphStyle.isValid())
            text.addAttribute(platform::ParagraphStyleAttributeName, paragraphStyle,
                platform::paragraphRange(text.string(), *titleRange));
    }
    const quint64 type = m_compileFileType;
    // Only for outputs that are neither MultiMarkdown nor plain text, when the project asks for it
    // and the engine supplies the pass.
    if (!isMultiMarkdownFormat(type) && type != PLMCompileOutputType::PlainText
        && m_projectCompileOptions.value(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses).toBool()
        && m_engineHooks.convertMultiMarkdownInTitleLine) {
        // Leaves the final line feed out of the range to convert.
        const qsizetype length = text.string().endsWith(QLatin1Char('\n')) ? text.length() - 1 : text.length();
        m_engineHooks.convertMultiMarkdownInTitleLine(m_engine, text, Range(0, length));
    }
    return text;
}

// Run once the head and its text are together: headRange is a range in the whole text, as the
// title line method reports it. A head at 120 with length 6 needs a text of at least 126
// characters.
bool PLMCompileTitles::fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(
    Range headRange, MutableAttributedString& text, const AttributedString& piece)
{
    if (headRange.length <= 0 || piece.isEmpty() || headRange.location + headRange.length > text.length())
        return false;
    const Attributes following = piece.attributesAtIndex(0);
    // An attribute the following text lacks is removed from the head, not left, so that both agree
    // on the paragraph's formatting.
    for (const QString& name : {platform::ParagraphStyleAttributeName, JXParagraphStyleIDAttributeName}) {
        const QVariant value = following.value(name);
        if (value.isValid())
            text.addAttribute(name, value, headRange);
        else
            text.removeAttribute(name, headRange);
    }
    // The space at the end of the head takes all the attributes of the following text, so the
    // head's own look, such as an underline, ends with its last word.
    const qsizetype last = headRange.location + headRange.length - 1;
    if (text.string().at(last) == QLatin1Char(' '))
        text.setAttributes(following, Range(last, 1));
    return true;
}
