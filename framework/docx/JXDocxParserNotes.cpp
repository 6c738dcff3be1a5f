#include "framework/docx/JXDocxParser.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Metafile.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QImage>
#include <QUrl>
#include <cmath>
#include <functional>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using platform::XMLDocument;
using platform::XMLElement;

namespace docxparsernotes {

const QString fallbackFootnoteKey = QStringLiteral("FallbackFootnote");
const QString fallbackEndnoteKey = QStringLiteral("FallbackEndnote");
const QString fallbackCommentKey = QStringLiteral("FallbackComment");
const QString placeholderKey = QStringLiteral("LinkedCommentPlaceholder");

bool isSpace(QChar character)
{
    return character.isSpace() || character == QChar(0x2028) || character == QChar(0x2029);
}

void trimWhitespaceFromStartOfText(MutableAttributedString& text)
{
    const QString& string = text.string();
    qsizetype first = 0;
    while (first < string.size() && isSpace(string.at(first)))
        ++first;
    if (first > 0 && first < string.size())
        text.deleteCharacters(Range(0, first));
}

// The last word before the location with the white space after it; empty when there is none or when the
// character before is inline note text (a note never anchors on another note's text).
Range linkedNoteRangeBeforeLocation(qsizetype location, const AttributedString& text)
{
    if (location <= 0 || location > text.length())
        return Range(0, 0);
    const Attributes before = text.attributesAtIndex(location - 1);
    if (before.contains(JXDocxInlineCommentAttributeName) || before.contains(JXDocxInlineFootnoteAttributeName)
        || before.contains(JXDocxInlineEndnoteAttributeName))
        return Range(0, 0);
    const QString& string = text.string();
    qsizetype last = location - 1;
    while (last >= 0 && isSpace(string.at(last)))
        --last;
    if (last < 0)
        return Range(location - 1, 1);
    qsizetype start = last;
    while (start > 0 && !isSpace(string.at(start - 1)))
        --start;
    // Nor on the inline text of a note in an earlier paragraph.
    const Attributes word = text.attributesAtIndex(last);
    if (word.contains(JXDocxInlineCommentAttributeName) || word.contains(JXDocxInlineFootnoteAttributeName)
        || word.contains(JXDocxInlineEndnoteAttributeName))
        return Range(0, 0);
    return Range(start, location - start);
}

bool rangeCarries(const AttributedString& text, Range range, const QStringList& names)
{
    for (qsizetype index = range.location; index < range.location + range.length; ++index) {
        const Attributes attributes = text.attributesAtIndex(index);
        for (const QString& name : names) {
            if (attributes.contains(name))
                return true;
        }
    }
    return false;
}

// The end of an anchor that no note of the kinds named holds yet: a note put after another's word (a point
// comment just after a full stop) takes the characters between, never the other's own range.
Range freeEndOfAnchor(const AttributedString& text, Range anchor, const QStringList& names)
{
    qsizetype start = anchor.location + anchor.length;
    while (start > anchor.location && !rangeCarries(text, Range(start - 1, 1), names))
        --start;
    return Range(start, anchor.location + anchor.length - start);
}

// Where a comment anchored before a location goes: the anchor when no comment holds any of it; else its free
// end; else, when one comment holds all of it, that comment's whole range (the two then merge). None when the
// anchor is shared between comments: the comment then stays inline rather than take another's place.
std::optional<Range> commentAnchorBeforeLocation(qsizetype location, const AttributedString& text)
{
    const Range anchor = linkedNoteRangeBeforeLocation(location, text);
    if (anchor.length == 0)
        return std::nullopt;
    const QStringList names {JXDocxLinkedCommentAttributeName};
    if (!rangeCarries(text, anchor, names))
        return anchor;
    const Range free = freeEndOfAnchor(text, anchor, names);
    if (free.length > 0)
        return free;
    Range existing;
    if (text.attribute(JXDocxLinkedCommentAttributeName, anchor.location, &existing, Range(0, text.length())).isValid()
        && existing.location <= anchor.location
        && existing.location + existing.length >= anchor.location + anchor.length)
        return existing;
    return std::nullopt;
}

// The word before the range, when no note or comment holds any of it and it is no inline note text: where a
// comment goes whose word a footnote took first (one attribute of the converted text holds one note).
std::optional<Range> freeWordBefore(const AttributedString& text, Range taken)
{
    const QString& string = text.string();
    qsizetype end = std::min(taken.location, text.length());
    while (end > 0 && isSpace(string.at(end - 1)))
        --end;
    qsizetype start = end;
    while (start > 0 && !isSpace(string.at(start - 1)))
        --start;
    const Range word(start, end - start);
    if (word.length == 0
        || rangeCarries(text, word,
            {JXDocxLinkedCommentAttributeName, JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName,
                JXDocxInlineCommentAttributeName, JXDocxInlineFootnoteAttributeName, JXDocxInlineEndnoteAttributeName}))
        return std::nullopt;
    return word;
}

AttributedString commentText(const QVariantMap& comment)
{
    return comment.value(JXDocxLinkedCommentText).value<AttributedString>();
}

// Puts a comment on a range that other comments may hold parts of (one attribute holds one comment): over the
// range when none does; over the part none holds when that is one stretch, so that a comment around another
// keeps the words only it covers; otherwise the comments it meets and it become one over all their words, the
// texts a line apart in the order they stand. No comment is ever put over another's words and lost.
void placeLinkedComment(MutableAttributedString& text, Range range, const QVariantMap& comment)
{
    if (range.length <= 0)
        return;
    const Range all(0, text.length());
    QList<Range> free;
    QList<std::pair<Range, QVariantMap>> held;
    text.enumerateAttribute(JXDocxLinkedCommentAttributeName, range, {}, [&](const QVariant& value, Range part, bool&) {
        if (!value.isValid()) {
            free.append(part);
            return;
        }
        Range extent;
        text.attribute(JXDocxLinkedCommentAttributeName, part.location, &extent, all);
        if (held.isEmpty() || held.constLast().first.location != extent.location)
            held.append({extent, value.toMap()});
    });
    if (held.isEmpty()) {
        text.addAttribute(JXDocxLinkedCommentAttributeName, comment, range);
        return;
    }
    if (free.size() == 1) {
        text.addAttribute(JXDocxLinkedCommentAttributeName, comment, free.constFirst());
        return;
    }
    qsizetype start = range.location;
    qsizetype end = range.location + range.length;
    QList<QVariantMap> comments;
    for (const auto& [extent, value] : std::as_const(held)) {
        start = std::min(start, extent.location);
        end = std::max(end, extent.location + extent.length);
        comments.append(value);
    }
    comments.append(comment);
    QVariantMap merged;
    MutableAttributedString joined;
    for (const QVariantMap& each : std::as_const(comments)) {
        const AttributedString eachText = commentText(each);
        if (eachText.isEmpty())
            continue;
        if (merged.isEmpty())
            merged = each;
        else
            joined.append(AttributedString(QStringLiteral("\n")));
        joined.append(eachText);
    }
    if (!merged.isEmpty())
        merged.insert(JXDocxLinkedCommentText, QVariant::fromValue(AttributedString(joined)));
    text.addAttribute(JXDocxLinkedCommentAttributeName, merged, Range(start, end - start));
}

// The first number in the style after the property's name and its colon ("width:120pt" gives 120).
double styleLength(const QString& style, const QString& property)
{
    const qsizetype at = style.indexOf(property, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype index = at + property.size() + 1;
    qsizetype end = index;
    while (end < style.size() && style.at(end).isDigit())
        ++end;
    return end > index ? style.mid(index, end - index).toDouble() : 0;
}

XMLElement firstDescendant(const XMLElement& element, const std::function<bool(const XMLElement&)>& matches)
{
    for (const XMLElement& child : JXDocxParser::childElements(element)) {
        if (matches(child))
            return child;
        const XMLElement found = firstDescendant(child, matches);
        if (!found.isNull())
            return found;
    }
    return {};
}

} // namespace docxparsernotes

void JXDocxParser::getNotesIdentifiers()
{
    using namespace docxparsernotes;
    const struct {
        const QString* part;
        const char* elementName;
        int parseType;
    } kinds[]
        = {{&m_footnotesPart, "w:footnote", 1}, {&m_endnotesPart, "w:endnote", 2}, {&m_commentsPart, "w:comment", 3}};
    for (const auto& kind : kinds) {
        if (kind.part->isEmpty())
            continue;
        const std::optional<XMLDocument> part = loadPart(*kind.part, nullptr);
        if (!part)
            continue;
        m_currentParseType = kind.parseType;
        for (const XMLElement& note : childElements(part->rootElement())) {
            const QString identifier = attributeValue(note, QStringLiteral("w:id"));
            if (note.name() != QLatin1String(kind.elementName) || identifier.isNull())
                continue;
            MutableAttributedString text = textFromBodyElements(childElements(note));
            if (kind.parseType == 3) {
                if (!text.isEmpty())
                    m_comments.insert(identifier,
                        {{JXDocxLinkedCommentText, QVariant::fromValue(AttributedString(text))},
                            {JXDocxLinkedCommentAuthor, attributeValue(note, QStringLiteral("w:author"))}});
                continue;
            }
            trimWhitespaceFromStartOfText(text);
            if (text.isEmpty() || text.string().trimmed().isEmpty())
                continue;
            (kind.parseType == 1 ? m_footnotes : m_endnotes).insert(identifier, AttributedString(text));
        }
        m_currentParseType = 0;
    }
}

MutableAttributedString JXDocxParser::inlineNoteText(
    const AttributedString& note, const std::optional<Attributes>& paragraphAttributes) const
{
    using namespace docxparsernotes;
    MutableAttributedString text(note);
    const Range all(0, text.length());
    for (const QString& name : {platform::ParagraphStyleAttributeName, JXKeepWithNextAttributeName}) {
        const QVariant value = paragraphAttributes ? paragraphAttributes->value(name) : QVariant();
        if (value.isValid())
            text.addAttribute(name, value, all);
        else
            text.removeAttribute(name, all);
    }
    trimWhitespaceFromStartOfText(text);
    text.insert(AttributedString(QStringLiteral(" "), text.length() > 0 ? text.attributesAtIndex(0) : Attributes()), 0);
    return text;
}

void JXDocxParser::handleNoteReference(const XMLElement& reference, MutableAttributedString& result,
    MutableAttributedString& enclosingText, const std::optional<Attributes>& paragraphAttributes)
{
    using namespace docxparsernotes;
    const bool endnote = reference.name() == u"w:endnoteReference";
    const AttributedString note
        = (endnote ? m_endnotes : m_footnotes).value(attributeValue(reference, QStringLiteral("w:id")));
    if (note.isEmpty())
        return;
    const QString linkedName = endnote ? JXDocxLinkedEndnoteAttributeName : JXDocxLinkedFootnoteAttributeName;
    const QVariant noteValue = QVariant::fromValue(note);
    Range anchor = linkedNoteRangeBeforeLocation(enclosingText.length(), enclosingText);
    // A word that carries a note already keeps it: a second note takes what follows that word ("." after it),
    // and is read inline when nothing does, never put over the first. With a marker every note has its own.
    const QStringList noteNames {JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName};
    bool anchorTaken = false;
    if (footnoteMarker.isEmpty() && anchor.length > 0 && rangeCarries(enclosingText, anchor, noteNames)) {
        anchor = freeEndOfAnchor(enclosingText, anchor, noteNames);
        anchorTaken = anchor.length == 0;
    }
    if (!convertFootnotesToInline && enclosingText.length() > 0 && anchor.length > 0 && !anchorTaken) {
        if (!footnoteMarker.isEmpty()) {
            const qsizetype at = anchor.location + anchor.length;
            enclosingText.insert(AttributedString(footnoteMarker, enclosingText.attributesAtIndex(at - 1)), at);
            enclosingText.addAttribute(linkedName, noteValue, Range(at, footnoteMarker.size()));
        } else {
            enclosingText.addAttribute(linkedName, noteValue, anchor);
        }
        return;
    }
    const MutableAttributedString inlineText = inlineNoteText(note, paragraphAttributes);
    const Range appended(result.length(), inlineText.length());
    result.append(inlineText);
    result.addAttribute(endnote ? JXDocxInlineEndnoteAttributeName : JXDocxInlineFootnoteAttributeName, true, appended);
    if (!convertFootnotesToInline && !anchorTaken)
        result.addAttribute(endnote ? fallbackEndnoteKey : fallbackFootnoteKey, noteValue, appended);
}

void JXDocxParser::handleCommentReference(const XMLElement& reference, MutableAttributedString& result,
    MutableAttributedString& enclosingText, const std::optional<Attributes>& paragraphAttributes)
{
    using namespace docxparsernotes;
    const QString identifier = attributeValue(reference, QStringLiteral("w:id"));
    const QVariantMap comment = m_comments.value(identifier);
    const bool hasText = !comment.isEmpty() && !commentText(comment).isEmpty();
    const qsizetype length = enclosingText.length();
    m_referencedCommentIDs.insert(identifier);
    std::optional<OpenCommentRange> open;
    if (const qsizetype index = openCommentRangeIndex(identifier, false); index >= 0)
        open = m_openCommentRanges.takeAt(index);
    if (open && open->marked && !convertCommentsToInline) {
        // Begun in an earlier paragraph: its part here is marked as the earlier parts are, and the fix-up
        // gives the whole span its comment once the body is read.
        if (open->inThisParagraph && open->range.location < length) {
            const qsizetype end = open->closed ? std::min(open->range.location + open->range.length, length) : length;
            if (end > open->range.location)
                markCommentSpan(enclosingText, Range(open->range.location, end - open->range.location), open->serial);
        }
        CommentSpan& span = m_commentSpans[open->serial];
        span.identifier = identifier;
        span.closed = span.closed || open->closed;
        if (hasText || span.closed) {
            span.comment = hasText ? comment : QVariantMap();
            m_referencedCommentSerials.append(open->serial);
        }
        return;
    }
    std::optional<Range> range;
    if (open && open->inThisParagraph && open->range.location < length) {
        Range own = open->range;
        if (!open->closed)
            own.length = length - own.location;
        if (own.length > 0 && own.location + own.length <= length)
            range = own;
    }
    if (!hasText) {
        // A comment without text still marks the range it was made on.
        if (range && open->closed && !convertCommentsToInline)
            placeLinkedComment(enclosingText, *range, QVariantMap());
        return;
    }
    if (!range) {
        range = commentAnchorBeforeLocation(length, enclosingText);
        // A footnote's reference came first on this word: the comment takes the word before it.
        if (range && range->length > 0
            && rangeCarries(
                enclosingText, *range, {JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName}))
            range = freeWordBefore(enclosingText, *range);
    }
    if (!convertCommentsToInline && length > 0 && range && range->length > 0) {
        placeLinkedComment(enclosingText, *range, comment);
        return;
    }
    if (range && range->length > 0 && length > 0)
        enclosingText.addAttribute(JXDocxInlineCommentAnchorAttributeName, comment, *range);
    const MutableAttributedString inlineText = inlineNoteText(commentText(comment), paragraphAttributes);
    const Range appended(result.length(), inlineText.length());
    result.append(inlineText);
    result.addAttribute(JXDocxInlineCommentAttributeName, true, appended);
    if (!convertCommentsToInline)
        result.addAttribute(fallbackCommentKey, comment, appended);
}

void JXDocxParser::markCommentSpan(MutableAttributedString& text, Range range, int serial)
{
    using namespace docxparsernotes;
    QList<std::pair<Range, QVariantList>> parts;
    text.enumerateAttribute(placeholderKey, range, {}, [&parts](const QVariant& value, Range part, bool&) {
        parts.append({part, value.toList()});
    });
    for (auto& [part, serials] : parts) {
        serials.append(serial);
        text.addAttribute(placeholderKey, serials, part);
    }
}

qsizetype JXDocxParser::openCommentRangeIndex(const QString& identifier, bool unclosedOnly) const
{
    for (qsizetype index = m_openCommentRanges.size() - 1; index >= 0; --index) {
        const OpenCommentRange& open = m_openCommentRanges.at(index);
        if (open.identifier == identifier && !(unclosedOnly && open.closed))
            return index;
    }
    // A file that numbers its marks apart from its comments: the last range whose own number names no comment.
    for (qsizetype index = m_openCommentRanges.size() - 1; index >= 0; --index) {
        const OpenCommentRange& open = m_openCommentRanges.at(index);
        if (!m_comments.contains(open.identifier) && !(unclosedOnly && open.closed))
            return index;
    }
    return -1;
}

void JXDocxParser::fixUpFallbackCommentsAndFootnotesInText(MutableAttributedString& text) const
{
    using namespace docxparsernotes;
    const auto rangesOf = [&text](const QString& name) {
        QList<std::pair<Range, QVariant>> ranges;
        text.enumerateAttribute(
            name, Range(0, text.length()), {}, [&ranges](const QVariant& value, Range range, bool&) {
                if (value.isValid())
                    ranges.append({range, value});
            });
        return ranges;
    };
    text.beginEditing();
    // Back to front, so that deleting inline text leaves the ranges still to come in place.
    const auto linkFallbacks = [&](const QString& fallbackName, const QString& linkedName, bool isComment) {
        QList<std::pair<Range, QVariant>> ranges = rangesOf(fallbackName);
        for (auto entry = ranges.crbegin(); entry != ranges.crend(); ++entry) {
            const Range fallback = entry->first;
            Range anchor;
            if (isComment) {
                const std::optional<Range> commentAnchor = commentAnchorBeforeLocation(fallback.location, text);
                if (!commentAnchor)
                    continue;
                anchor = *commentAnchor;
            } else {
                anchor = linkedNoteRangeBeforeLocation(fallback.location, text);
                const QStringList noteNames {JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName};
                if (anchor.length > 0 && rangeCarries(text, anchor, noteNames))
                    anchor = freeEndOfAnchor(text, anchor, noteNames);
            }
            if (anchor.length == 0)
                continue;
            text.deleteCharacters(fallback);
            if (isComment)
                placeLinkedComment(text, anchor, entry->second.toMap());
            else
                text.addAttribute(linkedName, entry->second, anchor);
        }
    };
    if (!convertCommentsToInline) {
        linkFallbacks(fallbackCommentKey, JXDocxLinkedCommentAttributeName, true);
        // Ranges over several paragraphs: each serial's marks make one span, given its comment in the order
        // the references came (an inner comment before the one around it).
        QHash<int, Range> extents;
        for (const auto& [part, value] : rangesOf(placeholderKey)) {
            for (const QVariant& serial : value.toList()) {
                const auto found = extents.find(serial.toInt());
                if (found == extents.end()) {
                    extents.insert(serial.toInt(), part);
                    continue;
                }
                const qsizetype end = std::max(found->location + found->length, part.location + part.length);
                found->location = std::min(found->location, part.location);
                found->length = end - found->location;
            }
        }
        text.removeAttribute(placeholderKey, Range(0, text.length()));
        QList<int> serials = m_referencedCommentSerials;
        // A closed range whose comment no reference names still gets that comment.
        for (auto span = m_commentSpans.cbegin(); span != m_commentSpans.cend(); ++span) {
            if (!span->comment && span->closed && !m_referencedCommentIDs.contains(span->identifier)
                && m_comments.contains(span->identifier))
                serials.append(span.key());
        }
        for (const int serial : std::as_const(serials)) {
            const CommentSpan span = m_commentSpans.value(serial);
            if (extents.contains(serial))
                placeLinkedComment(
                    text, extents.value(serial), span.comment.value_or(m_comments.value(span.identifier)));
        }
    }
    if (!convertFootnotesToInline) {
        linkFallbacks(fallbackFootnoteKey, JXDocxLinkedFootnoteAttributeName, false);
        linkFallbacks(fallbackEndnoteKey, JXDocxLinkedEndnoteAttributeName, false);
    }
    text.endEditing();
}

std::optional<AttributedString> JXDocxParser::imageTextFromPictElement(
    const XMLElement& picture, const Attributes& attributes) const
{
    using namespace docxparsernotes;
    // The picture of a VML shape of any kind (v:shape, v:rect, v:roundrect, a shape in a group, an embedded
    // object's preview): the first v:imagedata outside the shape's text box, whose paragraphs are read apart.
    const std::function<XMLElement(const XMLElement&)> findImageData = [&](const XMLElement& parent) -> XMLElement {
        for (const XMLElement& child : childElements(parent)) {
            if (child.name() == u"v:imagedata")
                return child;
            if (child.name() == u"w:txbxContent")
                continue;
            if (const XMLElement found = findImageData(child); !found.isNull())
                return found;
        }
        return {};
    };
    const XMLElement imageData = findImageData(picture);
    if (imageData.isNull())
        return std::nullopt;
    const XMLElement shape = imageData.parent().toElement();
    const QString style = attributeValue(shape, QStringLiteral("style"));
    const QSizeF size(styleLength(style, QStringLiteral("width")), styleLength(style, QStringLiteral("height")));
    QString identifier = attributeValue(imageData, QStringLiteral("r:id"));
    if (identifier.isEmpty())
        identifier = attributeValue(imageData, QStringLiteral("o:relid"));
    if (identifier.isEmpty())
        return std::nullopt;
    if (relationshipIsExternal(identifier))
        return linkedPictureMark(identifier, attributes);
    return imageTextForImageWithRelationshipID(identifier, size, attributes);
}

std::optional<AttributedString> JXDocxParser::imageTextFromDrawingElement(
    const XMLElement& drawing, const Attributes& attributes) const
{
    using namespace docxparsernotes;
    const XMLElement fill
        = firstDescendant(drawing, [](const XMLElement& element) { return element.name().endsWith(u":blipFill"); });
    const XMLElement blip = firstChildElement(fill, QStringLiteral("a:blip"));
    const QString identifier = attributeValue(blip, QStringLiteral("r:embed"));
    // A linked picture (r:link, or a target outside the package) is shown by name: its file is never read.
    if (identifier.isEmpty() || relationshipIsExternal(identifier)) {
        const QString link = identifier.isEmpty() ? attributeValue(blip, QStringLiteral("r:link")) : identifier;
        if (link.isEmpty())
            return std::nullopt;
        return linkedPictureMark(link, attributes);
    }
    const XMLElement extent = firstDescendant(drawing, [](const XMLElement& element) {
        return element.name() == u"wp:extent" && !attributeValue(element, QStringLiteral("cx")).isNull()
            && !attributeValue(element, QStringLiteral("cy")).isNull();
    });
    const qint64 width = attributeValue(extent, QStringLiteral("cx")).toLongLong();
    const qint64 height = attributeValue(extent, QStringLiteral("cy")).toLongLong();
    const QSizeF size = width > 0 && height > 0 ? QSizeF(width / 12700.0, height / 12700.0) : QSizeF();
    return imageTextForImageWithRelationshipID(identifier, size, attributes);
}

AttributedString JXDocxParser::linkedPictureMark(const QString& identifier, const Attributes& attributes) const
{
    const QString target = QUrl::fromPercentEncoding(valueForRelationshipID(identifier).toUtf8());
    const QString mark = target.isEmpty() ? platform::localized("[Linked picture]")
                                          : platform::localized("[Linked picture: %1]").arg(target);
    return AttributedString(mark, attributes);
}

std::optional<MutableAttributedString> JXDocxParser::textBoxTextInElement(const XMLElement& element)
{
    // Boxes inside a box are read with that box's paragraphs.
    QList<XMLElement> contents;
    const std::function<void(const XMLElement&)> collect = [&](const XMLElement& parent) {
        for (const XMLElement& child : childElements(parent)) {
            if (child.name() == u"w:txbxContent")
                contents.append(child);
            else
                collect(child);
        }
    };
    collect(element);
    if (contents.isEmpty())
        return std::nullopt;
    // The box's paragraphs are read as the body's; the paragraph they stand in goes on after them.
    const QList<OpenCommentRange> commentRanges = m_openCommentRanges;
    const std::optional<FieldInfo> fieldInfo = m_currentFieldInfo;
    MutableAttributedString text;
    for (const XMLElement& content : std::as_const(contents)) {
        MutableAttributedString box = textFromBodyElements(childElements(content));
        if (box.isEmpty())
            continue;
        if (!box.string().endsWith(u'\n'))
            appendParagraphBreak(box, std::nullopt);
        text.append(box);
    }
    m_openCommentRanges = commentRanges;
    m_currentFieldInfo = fieldInfo;
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void JXDocxParser::drawPendingMetafiles()
{
    QList<platform::Metafile::Picture> pictures;
    for (const PendingMetafile& pending : m_pendingMetafiles)
        pictures.append({pending.data, pending.size});
    const QList<platform::Metafile::Drawing> drawings = platform::Metafile::drawnAsPNGs(pictures);
    for (size_t at = 0; at < m_pendingMetafiles.size(); ++at) {
        const QByteArray& png = drawings.at(qsizetype(at)).png;
        if (png.isEmpty())
            continue;
        const std::shared_ptr<platform::TextAttachment>& attachment = m_pendingMetafiles[at].attachment;
        QString filename = attachment->fileWrapper()->preferredFilename();
        const qsizetype dot = filename.lastIndexOf(u'.');
        filename = (dot > 0 ? filename.left(dot) : filename) + QStringLiteral(".png");
        attachment->setFileWrapper(platform::FileWrapper::regularFile(png, filename));
        attachment->setImage(QImage::fromData(png));
    }
    m_pendingMetafiles.clear();
}

std::optional<AttributedString> JXDocxParser::imageTextForImageWithRelationshipID(
    const QString& identifier, QSizeF size, const Attributes& attributes) const
{
    // Targets are URIs: a leading "/" names a part from the package's root, any other is relative to the part's
    // folder. Pictures come from inside the package only: external and escaping targets read nothing.
    const QString target = QUrl::fromPercentEncoding(valueForRelationshipID(identifier).toUtf8());
    if (target.isEmpty() || relationshipIsExternal(identifier) || target.contains(u':') || target.contains(u'\\'))
        return std::nullopt;
    const QString part = partBeingRead();
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString name
        = m_package ? partNameForTarget_inFolder(target, slash < 0 ? QString() : part.left(slash)) : QString();
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> data = [&]() -> std::optional<QByteArray> {
        const QString stored = m_package->storedName(name);
        if (stored.isEmpty())
            return std::nullopt;
        return m_package->archive->dataForEntry_maximumSize_error(stored, maximumPartSize, nullptr);
    }();
    if (!data)
        return std::nullopt;
    const QImage image = QImage::fromData(*data);
    const QByteArray& bytes = *data;
    const QString filename = name.section(u'/', -1);
    // A Windows metafile (an equation, clip art, a drawing) becomes a bitmap drawn at the size the document shows
    // it, once the text is read (drawPendingMetafiles). One that cannot be drawn keeps its bytes and its size, as
    // other such pictures do.
    const bool heldMetafile = image.isNull() && platform::Metafile::kindOfData(bytes) != platform::Metafile::Kind::None;
    const QString suffix = filename.section(u'.', -1).toLower();
    const bool namedMetafile = filename.contains(u'.') && (suffix == u"wmf" || suffix == u"emf");
    const bool noPicture = image.isNull() && !heldMetafile;
    if (noPicture && (namedMetafile || !JXImageAdditions::metafileExtensionForData(bytes).isEmpty())) {
        // A metafile part whose bytes are none (its header lost, cut short below a header's length): the
        // broken-picture mark stands in its place with the part's name, undrawable, so that the picture does not
        // go without a word.
        platform::HtmlReader::MissingPicture missing;
        missing.url = QUrl(filename);
        missing.width = size.width() > 0 ? int(std::lround(size.width())) : 0;
        missing.height = size.height() > 0 ? int(std::lround(size.height())) : 0;
        MutableAttributedString mark(
            JXAttributedStringAdditions::missingImageTextForHTMLPicture_attributes(missing, attributes));
        QVariantMap markValue = mark.attribute(JXBrokenImageLinkAttributeName, 0).toMap();
        markValue.insert(JXAttributedStringAdditions::JXBrokenImageUndrawableKey, true);
        mark.addAttribute(JXBrokenImageLinkAttributeName, markValue, Range(0, mark.length()));
        return AttributedString(mark);
    }
    if (noPicture)
        return std::nullopt;
    // The picture's own bytes are kept; the size it is shown at comes from the document.
    const auto attachment = platform::TextAttachment::make(platform::FileWrapper::regularFile(bytes, filename));
    if (!image.isNull())
        attachment->setImage(image);
    if (size.width() > 0 && size.height() > 0)
        attachment->setBounds(QRectF(QPointF(0, 0), size));
    if (heldMetafile)
        m_pendingMetafiles.push_back({attachment, bytes, size.width() > 0 && size.height() > 0 ? size : QSizeF()});
    Attributes imageAttributes = attributes;
    imageAttributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
    return AttributedString(QString(platform::AttachmentCharacter), imageAttributes);
}
