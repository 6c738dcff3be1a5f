// The DOCX writer's paragraph runs (a text cut into paragraphs of runs of one set of attributes) and the
// paragraph and run elements made from them: text, tabs, breaks, hyphens, hyperlinks, bookmarks and fields.
#include "JXDocxWriter.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QUrl>

namespace jxdocxwriterruns {

// Cuts attributed text into paragraph runs and turns those into WordprocessingML paragraphs,
// either as an element tree or as markup appended straight to a byte array. Cutting comes first
// because it also registers the links, attachments, fonts and list numbers that the paragraph
// builders look up later. Both output paths split a run at the same special characters and share
// the writer's open-bookmark state, so a bookmark can start in one paragraph and end in another.
// The direct path declines paragraphs with tables, links, comments, page references or pictures,
// and those need the tree. A change to the markup of one path usually needs the same change in the
// other.
const QChar pageBreak(0x000C);

// Tells which characters become an element of their own instead of text. The switches in
// runElementsForRunInfo and appendPlainParagraphXML must know each character listed here: one that
// reaches their default branch is skipped without any output.
bool isRunBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0009:
    case 0xFFFC:
    case 0x000C:
    // A carriage return is also a paragraph terminator, so runs cut by paragraphRunsForText do not
    // contain one; this case serves runs whose strings come from elsewhere.
    case 0x000D:
    case 0x2028:
    case 0x2011:
    case 0x00AD:
        return true;
    default:
        return false;
    }
}

bool isParagraphTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x0085);
}

// A paragraph's contents end and its end after the terminator (CR LF counts as one).
std::pair<qsizetype, qsizetype> paragraphEndsFrom(const QString& string, qsizetype start)
{
    // For "ab\r\ncd", start 0 gives {2, 4} and start 4 gives {6, 6}. The two values are equal only
    // when the text ends without a terminator, and the second is where the next paragraph starts.
    qsizetype at = start;
    const qsizetype length = string.size();
    while (at < length && !isParagraphTerminator(string.at(at)))
        ++at;
    if (at >= length)
        return {length, length};
    if (string.at(at) == u'\r' && at + 1 < length && string.at(at + 1) == u'\n')
        return {at, at + 2};
    return {at, at + 1};
}

// Yields a style only when the attribute holds exactly a ParagraphStyle; a missing attribute or a
// value of another type gives nullopt, so callers need no check of their own.
std::optional<platform::ParagraphStyle> paragraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>())
        return std::nullopt;
    return value.value<platform::ParagraphStyle>();
}

JXDocxElement valueElement(const QByteArray& name, const QByteArray& attribute, const QString& value)
{
    JXDocxElement element(name);
    element.attribute(attribute, value);
    return element;
}

// One of the marks of a complex field, in a run of its own without properties; the type is begin,
// separate or end.
JXDocxElement fieldCharacterRun(const char* type)
{
    JXDocxElement run("w:r");
    run.append(valueElement("w:fldChar", "w:fldCharType", QLatin1String(type)));
    return run;
}

bool isWhitespace(QChar c)
{
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x0085);
}

// A run's text as it goes into a text element: with a character XML does not allow (to be cleaned by
// JXStringUtilities::validXMLString first), or as it is, with its white space to be kept or not (as
// JXDocxWriter::shouldPreserveWhitespaceForRun tells), found in one pass over plain text.
enum class TextKind { Invalid, Plain, Preserved };
// Classifies in a single pass and returns at the first unit that XML forbids. The result for text
// with only printable ASCII and spaces is settled here, and other valid text is passed to
// shouldPreserveWhitespaceForRun, so the two must keep agreeing on what counts as white space to
// preserve.
TextKind kindOfText(QStringView text)
{
    const qsizetype size = text.size();
    const char16_t* const data = text.utf16();
    bool ascii = true;
    bool preserved = false;
    char16_t previous = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i];
        if (unit >= 0x21 && unit < 0x80) {
            previous = unit;
            continue;
        }
        if (unit == u' ') {
            // Two spaces in a row are found by remembering the previous unit: "a  b" sets the flag
            // at the second space, "a b" does not.
            preserved = preserved || previous == u' ';
            previous = unit;
            continue;
        }
        previous = unit;
        ascii = false;
        // The valid units outside plain ASCII: tab, line feed, carriage return, and the basic
        // plane without surrogates, U+FFFE and U+FFFF. Other control characters fall through to
        // Invalid.
        if ((unit > 0x20 && unit < 0xD800) || unit == 0x9 || unit == 0xA || unit == 0xD
            || (unit >= 0xE000 && unit <= 0xFFFD))
            continue;
        // A surrogate is valid only as a high and low pair, which is consumed together; a lone
        // half makes the text Invalid.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
            previous = data[++i];
            continue;
        }
        return TextKind::Invalid;
    }
    if (size == 0)
        return TextKind::Plain;
    if (ascii)
        return preserved || data[0] == u' ' || data[size - 1] == u' ' ? TextKind::Preserved : TextKind::Plain;
    return JXDocxWriter::shouldPreserveWhitespaceForRun(text) ? TextKind::Preserved : TextKind::Plain;
}

} // namespace jxdocxwriterruns

QList<JXDocxParagraphRunInfo> JXDocxWriter::paragraphRunsForText(const platform::AttributedString& text)
{
    // Every list of the package, in the body, its tables or a note, takes a number of its own.
    return paragraphRunsForText_isTable_firstListID_updatedListID(text, false, m_lastListID, &m_lastListID);
}

QList<JXDocxParagraphRunInfo> JXDocxWriter::paragraphRunsForText_firstListID_updatedListID(
    const platform::AttributedString& text, qint64 firstListID, qint64* updatedListID)
{
    return paragraphRunsForText_isTable_firstListID_updatedListID(text, false, firstListID, updatedListID);
}

// Walks the text paragraph by paragraph. A table found at a paragraph's start becomes one entry
// that covers all its text; other paragraphs become one entry with their runs, or two when they
// begin with a page break. With isTable set, table blocks are not looked for, so the text is cut
// into plain paragraphs.
QList<JXDocxParagraphRunInfo> JXDocxWriter::paragraphRunsForText_isTable_firstListID_updatedListID(
    const platform::AttributedString& text, bool isTable, qint64 firstListID, qint64* updatedListID)
{
    using namespace jxdocxwriterruns;
    if (updatedListID)
        *updatedListID = 0;
    QList<JXDocxParagraphRunInfo> result;
    qint64 listCounter = firstListID;
    bool previousInList = false;
    std::shared_ptr<platform::TextBlock> previousBlock;
    std::shared_ptr<platform::TextList> previousList;
    const QString& string = text.string();
    const qsizetype length = string.size();
    qsizetype position = 0;
    qsizetype skipTablesUntil = -1;
    platform::Attributes lastRecorded;
    // The loop ends when the last terminator is consumed, so "a\n" yields one paragraph and no
    // empty one after it, and empty text yields an empty list.
    while (position < length) {
        const auto [contentsEnd, end] = paragraphEndsFrom(string, position);
        const qsizetype start = position;
        // Past the end of a range that gave no table, looking for tables starts again.
        if (skipTablesUntil >= 0 && start >= skipTablesUntil)
            skipTablesUntil = -1;
        if (!isTable && skipTablesUntil < 0 && end > start) {
            const std::optional<platform::ParagraphStyle> style = paragraphStyleIn(text.attributesAtIndex(start));
            // Only the outermost block, the first in the style's list, decides whether a table
            // starts here.
            if (style && !style->textBlocks().isEmpty()
                && std::dynamic_pointer_cast<platform::TextTableBlock>(style->textBlocks().first())) {
                qsizetype tableEnd = start;
                // The table counts its lists in a copy, so listCounter stays as it was when no
                // table comes back.
                qint64 counter = listCounter;
                std::shared_ptr<JXDocxTableRunInfo> table
                    = tableRunInfoForText_tableIndex_tableEnd_firstListID_updatedListID(
                        text, start, &tableEnd, listCounter, &counter);
                if (table) {
                    listCounter = counter;
                    JXDocxParagraphRunInfo info;
                    info.table = std::move(table);
                    result.append(std::move(info));
                    // A table interrupts a list: with the state cleared, a list paragraph after it
                    // takes a new number even if it belongs to the list before the table.
                    previousInList = false;
                    previousBlock.reset();
                    previousList.reset();
                    // Taking at least this paragraph's end guarantees progress even if tableEnd
                    // was left at the start.
                    position = qMax(tableEnd, end);
                    continue;
                }
                // No table was built although a range was reported, so the paragraphs up to its
                // end are handled as ordinary ones and the table is not tried again for each of
                // them.
                if (tableEnd > start)
                    skipTablesUntil = tableEnd;
            }
        }
        JXDocxParagraphRunInfo paragraph;
        std::optional<JXDocxRunInfo> pageBreakRun;
        bool listStateKnown = false;
        bool inList = false;
        std::shared_ptr<platform::TextBlock> block;
        std::shared_ptr<platform::TextList> list;
        if (contentsEnd > start) {
            // The range stops before the terminator, so terminators do not reach a run's string.
            text.enumerateAttributes(platform::Range(start, contentsEnd - start), {},
                [&](const platform::Attributes& attributes, platform::Range range, bool&) {
                    QString characters = string.mid(range.location, range.length);
                    // A page break that opens the paragraph is taken out of its first run and kept
                    // apart, to become a paragraph of its own ahead of this one. Page breaks
                    // further on stay in the run's text and are written as breaks there.
                    if (range.location == start && characters.startsWith(pageBreak)) {
                        characters.remove(0, 1);
                        pageBreakRun = JXDocxRunInfo {
                            QString(pageBreak), attributes.isEmpty() ? std::nullopt : std::optional(attributes), false};
                    }
                    if (attributes.isEmpty()) {
                        paragraph.runs.append({characters, std::nullopt, false});
                        return;
                    }
                    // The first stretch with attributes settles the list and the block for the
                    // whole paragraph; later stretches do not change them.
                    if (!listStateKnown) {
                        listStateKnown = true;
                        if (const std::optional<platform::ParagraphStyle> style = paragraphStyleIn(attributes)) {
                            inList = !style->textLists().isEmpty();
                            if (inList)
                                list = style->textLists().first();
                            if (!style->textBlocks().isEmpty())
                                block = style->textBlocks().first();
                        }
                    }
                    paragraph.runs.append({characters, attributes, false});
                    // Attachments are handled before the shortcut below, so each stretch with an
                    // attachment is registered, also when it shares its attributes with the
                    // stretch before.
                    if (const QVariant attachment = attributes.value(platform::AttachmentAttributeName);
                        attachment.metaType() == QMetaType::fromType<std::shared_ptr<platform::TextAttachment>>())
                        addTextAttachmentToRelationships(attachment.value<std::shared_ptr<platform::TextAttachment>>());
                    // The link and the font of attributes met just before are recorded already.
                    if (attributes.isSharedWith(lastRecorded))
                        return;
                    lastRecorded = attributes;
                    if (const QVariant link = attributes.value(platform::LinkAttributeName); link.isValid())
                        addLinkToRelationships(link);
                    if (const QVariant font = attributes.value(platform::FontAttributeName);
                        font.metaType() == QMetaType::fromType<QFont>()) {
                        const QFont f = font.value<QFont>();
                        if (!fonts.contains(f))
                            fonts.append(f);
                    }
                });
        }
        if (inList) {
            // A list of its own (another text list object, or another table cell) starts a new number.
            if (!(previousInList && previousBlock == block && previousList == list))
                ++listCounter;
            // With firstListID 4, the first list paragraph gets 5, the next one of the same list
            // and block gets 5 too, and one of another list gets 6. A paragraph without a list, an
            // empty one included, ends the sequence, so the same list after it moves on to the
            // next number.
            paragraph.listID = listCounter;
            hasLists = true;
            previousInList = true;
        } else {
            paragraph.listID = -1;
            previousInList = false;
        }
        previousBlock = block;
        previousList = list;
        // With a leading page break and at least one character after it, the paragraph's
        // attributes come from the character after the break. For "\fAB" that is index 1, while a
        // lone "\f" keeps index 0.
        const qsizetype startIndex = contentsEnd - start >= 2 && string.at(start) == pageBreak ? start + 1 : start;
        if (startIndex < length)
            paragraph.startAttribs = text.attributesAtIndex(startIndex);
        if (pageBreakRun) {
            // The section, if this paragraph ends one, ends with the words after the break.
            std::optional<platform::Attributes> breakAttributes = paragraph.startAttribs;
            if (breakAttributes)
                breakAttributes->remove(JXDocxParaSectionAttributeName);
            // The break's paragraph goes in before the paragraph it was cut from, and with list ID
            // -1 it gets no number. "\fAB" thus gives two entries, one with "\f" and one with
            // "AB".
            result.append({breakAttributes, {*pageBreakRun}, -1, nullptr});
        }
        result.append(std::move(paragraph));
        position = end;
    }
    if (updatedListID)
        *updatedListID = listCounter;
    return result;
}

// Removes white space, including line and paragraph separators, from both ends and leaves the
// inside alone; text of nothing but white space becomes empty.
void JXDocxWriter::trimWhitespaceFromText(platform::MutableAttributedString& text)
{
    const QString& string = text.string();
    qsizetype first = 0;
    while (first < string.size() && jxdocxwriterruns::isWhitespace(string.at(first)))
        ++first;
    if (first == string.size()) {
        text.replaceCharacters(platform::Range(0, text.length()), QString());
        return;
    }
    qsizetype last = string.size() - 1;
    while (last > first && jxdocxwriterruns::isWhitespace(string.at(last)))
        --last;
    // The tail goes before the head, since removing the head first would shift the position
    // computed for the tail.
    if (last + 1 < text.length())
        text.replaceCharacters(platform::Range(last + 1, text.length() - last - 1), QString());
    if (first > 0)
        text.replaceCharacters(platform::Range(0, first), QString());
}

// Weighs each style by the number of characters it covers, with equal styles added together
// wherever they occur. Text without a style counts for the default style, which is also the result
// for empty text.
platform::ParagraphStyle JXDocxWriter::mostUsedParagraphStyleInText(const platform::AttributedString& text)
{
    QList<std::pair<platform::ParagraphStyle, qsizetype>> counts;
    qsizetype unstyled = 0;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>()) {
                unstyled += range.length;
                return;
            }
            const platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            for (auto& [known, count] : counts)
                if (known == style) {
                    count += range.length;
                    return;
                }
            counts.append({style, range.length});
        });
    qsizetype best = unstyled;
    platform::ParagraphStyle result = platform::ParagraphStyle::defaultParagraphStyle();
    for (const auto& [style, count] : std::as_const(counts))
        if (count > best) {
            best = count;
            result = style;
        }
    return result;
}

platform::AttributedString JXDocxWriter::textByStrippingNonFontAndParagraphAttributesFromText(
    const platform::AttributedString& text)
{
    if (text.isEmpty())
        return text;
    platform::MutableAttributedString reduced(text);
    // The runs are read from the source text and not from the copy being changed, so their indexes
    // and ranges hold throughout the loop.
    for (qsizetype i = 0; i < text.runCount(); ++i) {
        const platform::Attributes& attributes = text.runAttributes(i);
        platform::Attributes kept;
        for (const QString& name : {platform::FontAttributeName, platform::ParagraphStyleAttributeName})
            if (attributes.contains(name))
                kept.insert(name, attributes.value(name));
        reduced.setAttributes(kept, text.runRange(i));
    }
    return reduced;
}

// Writes the end mark for the open bookmark, if there is one, into the given parent. That may be a
// later paragraph than the one holding the start; the shared ID is what pairs the two marks.
void JXDocxWriter::closeOpenBookmark(JXDocxElement& parent)
{
    if (!m_openBookmarkName)
        return;
    JXDocxElement end("w:bookmarkEnd");
    end.attribute("w:id", m_openBookmarkID);
    parent.append(end);
    m_openBookmarkName.reset();
    m_openBookmarkID = -1;
}

// Brings the open bookmark in line with the next run: the same name changes nothing, another name
// closes the old bookmark and opens the new one, and an empty name only closes. Nothing is closed
// at the end of a paragraph, so a bookmark still open after the last run has to be ended with
// closeOpenBookmark.
void JXDocxWriter::continueBookmarkInto(const QString& bookmark, JXDocxElement& parent)
{
    if (m_openBookmarkName && *m_openBookmarkName == bookmark)
        return;
    closeOpenBookmark(parent);
    if (bookmark.isEmpty())
        return;
    m_openBookmarkID = nextBookmarkID++;
    // The name is kept as given, not cleaned for XML, because it is compared with the raw
    // attribute of later runs.
    m_openBookmarkName = bookmark;
    JXDocxElement start("w:bookmarkStart");
    start.attribute("w:id", m_openBookmarkID).attribute("w:name", JXStringUtilities::validXMLString(bookmark));
    parent.append(start);
}

// Ends the open comment range, if there is one, in the given parent; like a bookmark, it may have
// started in an earlier paragraph.
void JXDocxWriter::closeOpenCommentRange(JXDocxElement& parent)
{
    if (!m_openCommentID)
        return;
    JXDocxElement end("w:commentRangeEnd");
    end.attribute("w:id", *m_openCommentID);
    parent.append(end);
    m_openCommentID.reset();
}

JXDocxElement JXDocxWriter::paragraphOrTableElementForParagraphRunInfo_runType(
    const JXDocxParagraphRunInfo& info, int runType)
{
    if (info.table)
        return tableElementForTableRunInfo_runType(*info.table, runType);
    return paragraphElementForParagraphRunInfo(info, runType);
}

// Builds the paragraph's properties first and then its runs in order, since the properties must be
// the first child of a paragraph. The run type turns on special runs: 2 allows note number labels
// and 1 allows page field tags; with other values both are written as ordinary runs.
JXDocxElement JXDocxWriter::paragraphElementForParagraphRunInfo(const JXDocxParagraphRunInfo& info, int runType)
{
    if (info.table)
        return tableElementForTableRunInfo_runType(*info.table, runType);
    JXDocxElement paragraph("w:p");
    QList<JXDocxRunInfo> runs = info.runs;
    if (info.startAttribs) {
        std::optional<qint64> listID;
        if (info.listID > 0) {
            QList<JXDocxRunInfo> updated;
            // The list step may replace the runs, so this works on a copy and the caller's info
            // stays unchanged.
            if (updateRunsForListsIfNecessaryForParagraphAttributes_originalRuns_updatedRuns_listID(
                    *info.startAttribs, runs, &updated, info.listID))
                runs = std::move(updated);
            // Only a list with a definition in the numbering part is referred to.
            if (listsInfo.contains(info.listID))
                listID = info.listID;
        }
        paragraph.append(paragraphPropertiesElementForBodyParagraphAttributes_listID(*info.startAttribs, listID));
    }
    // One comment range per comment, also when the comment spans paragraphs.
    const auto updateCommentRange = [&](const platform::Attributes& attributes) {
        const QVariant value = attributes.value(JXDocxNoteLinkedCommentIDAttributeName);
        const std::optional<QString> comment
            = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        // A run with the same comment as the open range adds no marks. Otherwise the old range
        // closes before a new one opens, so at most one range is open at a time.
        if (m_openCommentID && comment && *m_openCommentID == *comment)
            return;
        closeOpenCommentRange(paragraph);
        if (comment) {
            JXDocxElement start("w:commentRangeStart");
            start.attribute("w:id", *comment);
            paragraph.append(start);
            m_openCommentID = comment;
        }
    };
    for (const JXDocxRunInfo& run : std::as_const(runs)) {
        const platform::Attributes attributes = run.attribs.value_or(platform::Attributes());
        // A bookmark is one start and one end around all its runs, also when it spans paragraphs.
        continueBookmarkInto(attributes.value(JXDocxBookmarkAttributeName).toString(), paragraph);
        if (const QVariantMap anchor = attributes.value(JXDocxNoteAnchorAttributeName).toMap();
            anchor.contains(QStringLiteral("ID"))) {
            // A comment's reference follows the end of its range.
            if (anchor.value(QStringLiteral("Type")).toInt() == 3 && m_openCommentID
                && *m_openCommentID == anchor.value(QStringLiteral("ID")).toString())
                closeOpenCommentRange(paragraph);
            paragraph.append(noteReferenceRunElementsForRunInfo(run));
            continue;
        }
        if (runType == 2 && attributes.contains(JXDocxNoteNumberLabelAttributeName)) {
            paragraph.append(noteLabelRunElementsForRunInfo(run));
            continue;
        }
        if (runType == 1 && run.isPageFieldTag) {
            paragraph.append(pageFieldElementsForRunInfo(run));
            continue;
        }
        const QVariant link = attributes.value(platform::LinkAttributeName);
        std::optional<QString> relationship;
        std::optional<QString> anchor;
        if (link.isValid()) {
            // A URL is looked up in its fully encoded form and other links as their plain string,
            // so this key has to be spelt as the one the relationship was recorded under.
            const QString key = link.metaType() == QMetaType::fromType<QUrl>()
                ? link.toUrl().toString(QUrl::FullyEncoded)
                : link.toString();
            relationship = relIDForRelationshipObject(key);
            // A registered relationship wins, and only without one is the link tried as a bookmark
            // in the document. A link that is neither gives ordinary runs with no hyperlink around
            // them.
            if (!relationship)
                anchor = bookmarkAnchorForLink(link);
        }
        updateCommentRange(attributes);
        if (relationship || anchor) {
            JXDocxElement hyperlink("w:hyperlink");
            if (relationship)
                hyperlink.attribute("r:id", *relationship);
            else
                hyperlink.attribute("w:anchor", JXStringUtilities::validXMLString(*anchor));
            hyperlink.append(runElementsForRunInfo(run));
            paragraph.append(hyperlink);
        } else {
            paragraph.append(runElementsForRunInfo(run));
        }
    }
    return paragraph;
}

// Writes the run's text as pieces between special characters, all in one run element: "A\tB"
// becomes a text, a tab and a second text. A page reference wraps that element in a field, which
// gives five runs instead of one.
QList<JXDocxElement> JXDocxWriter::runElementsForRunInfo(const JXDocxRunInfo& run)
{
    using namespace jxdocxwriterruns;
    const platform::Attributes attributes = run.attribs.value_or(platform::Attributes());
    JXDocxElement element("w:r");
    const JXDocxElement properties = runPropertiesElementForAttributes(attributes);
    element.append(properties);
    const auto addText = [&element](const QString& piece) {
        const QString cleaned = JXStringUtilities::validXMLString(piece);
        JXDocxElement text("w:t", cleaned);
        if (shouldPreserveWhitespaceForRun(cleaned))
            text.attribute("xml:space", QStringLiteral("preserve"));
        element.append(text);
    };
    const QString& string = run.string;
    qsizetype current = 0;
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QChar c = string.at(i);
        if (!isRunBreak(c))
            continue;
        if (i > current)
            addText(string.mid(current, i - current));
        switch (c.unicode()) {
        case 0x0009:
            element.append(JXDocxElement("w:tab"));
            break;
        case 0x2028:
            element.append(JXDocxElement("w:br"));
            break;
        case 0x000C:
            element.append(valueElement("w:br", "w:type", QStringLiteral("page")));
            break;
        case 0x000D:
            element.append(JXDocxElement("w:cr"));
            break;
        case 0x2011:
            element.append(JXDocxElement("w:noBreakHyphen"));
            break;
        case 0x00AD:
            element.append(JXDocxElement("w:softHyphen"));
            break;
        case 0xFFFC:
            // The object replacement character marks the place of a picture, which is found
            // through the run's attributes and not through the text.
            addImageToRunElement_attributes(element, attributes);
            break;
        default:
            break;
        }
        // The next piece starts after the special character, so it is not repeated as text; two in
        // a row leave no empty text between them.
        current = i + 1;
    }
    if (current < string.size())
        addText(string.mid(current));
    const QString reference = attributes.value(JXDocxPageRefFieldAttributeName).toString();
    if (reference.isEmpty())
        return {element};
    JXDocxElement instruction("w:r");
    instruction.append(properties);
    instruction.append(JXDocxElement(
        "w:instrText", QStringLiteral("PAGEREF %1 \\h").arg(JXStringUtilities::validXMLString(reference))));
    // The run's own text stands between the separate and end marks as the field's stored result. A
    // reference to "Fig1" has the instruction PAGEREF Fig1 \h, where the switch makes the number a
    // link to the bookmark.
    return {fieldCharacterRun("begin"), instruction, fieldCharacterRun("separate"), element, fieldCharacterRun("end")};
}

// Tells whether a text element needs xml:space set to preserve, without which a reader may drop or
// merge white space. That is so for white space at either end, two spaces in a row, or any white
// space other than a single plain space: "a b" needs nothing, "a  b" and " a" do.
bool JXDocxWriter::shouldPreserveWhitespaceForRun(QStringView text)
{
    using jxdocxwriterruns::isWhitespace;
    if (text.isEmpty())
        return false;
    if (isWhitespace(text.front()) || isWhitespace(text.back()))
        return true;
    if (text.contains(QLatin1String("  ")))
        return true;
    for (const QChar c : text)
        if (c != u' ' && (isWhitespace(c) || c == QChar(0x00A0)))
            return true;
    return false;
}

std::optional<QString> JXDocxWriter::bookmarkAnchorForLink(const QVariant& link)
{
    QString text;
    if (link.metaType() == QMetaType::fromType<QUrl>())
        text = link.toUrl().toString();
    else if (link.metaType() == QMetaType::fromType<QString>())
        text = link.toString();
    else
        return std::nullopt;
    static const QString prefix = QStringLiteral("bkmklink://");
    if (!text.startsWith(prefix) || text.size() == prefix.size())
        return std::nullopt;
    return text.mid(prefix.size());
}

// Turns a page tag into a field of five runs, each with the tag's own properties, so the number
// looks like the text around it. A tag that matches none of the names gets an empty instruction.
QList<JXDocxElement> JXDocxWriter::pageFieldElementsForRunInfo(const JXDocxRunInfo& run)
{
    const QString& tag = run.string;
    QString instruction;
    if (tag.compare(QLatin1String("<$p>"), Qt::CaseInsensitive) == 0)
        instruction = QStringLiteral("PAGE \\* MERGEFORMAT");
    else if (tag == QLatin1String("<$P-R>"))
        instruction = QStringLiteral("PAGE \\* ROMAN \\* MERGEFORMAT");
    else if (tag.compare(QLatin1String("<$p-r>"), Qt::CaseInsensitive) == 0)
        instruction = QStringLiteral("PAGE \\* roman \\* MERGEFORMAT");
    else if (tag.compare(QLatin1String("<$pagecount>"), Qt::CaseInsensitive) == 0)
        instruction = QStringLiteral("NUMPAGES \\* MERGEFORMAT");
    const JXDocxElement properties = runPropertiesElementForAttributes(run.attribs.value_or(platform::Attributes()));
    QList<JXDocxElement> runs;
    const auto add = [&](JXDocxElement child) {
        JXDocxElement element("w:r");
        element.append(properties);
        element.append(std::move(child));
        runs.append(element);
    };
    add(jxdocxwriterruns::valueElement("w:fldChar", "w:fldCharType", QStringLiteral("begin")));
    add(JXDocxElement("w:instrText", instruction));
    add(jxdocxwriterruns::valueElement("w:fldChar", "w:fldCharType", QStringLiteral("separate")));
    // This is the field's stored result, which shows until the application works out the real
    // number.
    add(JXDocxElement("w:t", QStringLiteral("1")));
    add(jxdocxwriterruns::valueElement("w:fldChar", "w:fldCharType", QStringLiteral("end")));
    return runs;
}

// Writes the paragraph directly as markup, which avoids building an element tree for it. False
// means that nothing was appended and no bookmark or list step was taken, so the caller can still
// build the same paragraph as a tree. It takes no run type, so note labels and page tags are
// written as ordinary text.
bool JXDocxWriter::appendPlainParagraphXML(const JXDocxParagraphRunInfo& info, QByteArray& out)
{
    using namespace jxdocxwriterruns;
    // An open comment range also rules this path out, because a run here may have to end it and
    // only the tree path writes range marks.
    if (info.table || m_openCommentID)
        return false;
    // Comment ranges, links, fields and pictures are left to the element tree; bookmarks and note references
    // are written here as the tree writes them.
    for (const JXDocxRunInfo& run : info.runs) {
        // With pictures turned away here, the switch below needs no case for the object
        // replacement character.
        if (run.string.contains(QChar(0xFFFC)))
            return false;
        if (!run.attribs)
            continue;
        const platform::Attributes& attributes = *run.attribs;
        if (attributes.contains(platform::LinkAttributeName)
            || attributes.contains(JXDocxNoteLinkedCommentIDAttributeName)
            || attributes.contains(JXDocxPageRefFieldAttributeName))
            return false;
    }
    const QList<JXDocxRunInfo>* runs = &info.runs;
    QList<JXDocxRunInfo> updated;
    static const QByteArray noProperties;
    const QByteArray* properties = &noProperties;
    if (info.startAttribs) {
        std::optional<qint64> listID;
        if (info.listID > 0) {
            // The updated runs live in a local list and the pointer is switched to it; when
            // nothing changes, the caller's runs are used without a copy.
            if (updateRunsForListsIfNecessaryForParagraphAttributes_originalRuns_updatedRuns_listID(
                    *info.startAttribs, info.runs, &updated, info.listID))
                runs = &updated;
            if (listsInfo.contains(info.listID))
                listID = info.listID;
        }
        properties = &paragraphPropertiesMarkupForBodyParagraphAttributes_listID(*info.startAttribs, listID);
    }
    if (properties->isEmpty() && runs->isEmpty()) {
        out.append("<w:p/>");
        return true;
    }
    out.append("<w:p>");
    out.append(*properties);
    const auto appendElements = [&out](const QList<JXDocxElement>& elements) {
        for (const JXDocxElement& element : elements)
            element.appendXML(out);
    };
    static const platform::Attributes noAttributes;
    for (const JXDocxRunInfo& run : *runs) {
        const platform::Attributes& attributes = run.attribs ? *run.attribs : noAttributes;
        // A bookmark is one start and one end around all its runs, also when it spans paragraphs.
        const QString bookmark = attributes.value(JXDocxBookmarkAttributeName).toString();
        // The check is repeated here so that runs continuing the open bookmark build no element at
        // all.
        if (!(m_openBookmarkName && *m_openBookmarkName == bookmark)) {
            // This paragraph element only collects the marks: at most an end followed by a start,
            // of which just the children are written out.
            JXDocxElement marks("w:p");
            continueBookmarkInto(bookmark, marks);
            appendElements(marks.children());
        }
        if (run.attribs && attributes.contains(JXDocxNoteAnchorAttributeName)) {
            // An anchor without an ID is no note reference, and its run continues below as
            // ordinary text, as in the tree path.
            if (const QVariantMap anchor = attributes.value(JXDocxNoteAnchorAttributeName).toMap();
                anchor.contains(QStringLiteral("ID"))) {
                appendElements(noteReferenceRunElementsForRunInfo(run));
                continue;
            }
        }
        out.append("<w:r>");
        out.append(runPropertiesMarkupForAttributes(attributes));
        const auto addText = [&out](QStringView piece) {
            // Text that XML allows as it is (nearly every run) is written from the run's own characters.
            if (const TextKind kind = kindOfText(piece); kind != TextKind::Invalid) {
                out.append(kind == TextKind::Preserved ? "<w:t xml:space=\"preserve\">" : "<w:t>");
                JXDocxElement::appendEscapedText(out, piece);
                out.append("</w:t>");
                return;
            }
            // Text with a forbidden character is cleaned in a copy first, and its white space is
            // judged after the cleaning, since removing a character can leave a space at an end or
            // two side by side.
            const QString cleaned = JXStringUtilities::validXMLString(piece.toString());
            // Nothing may be left when all the characters were forbidden; the text element is then
            // written empty.
            if (cleaned.isEmpty()) {
                out.append("<w:t/>");
                return;
            }
            out.append(shouldPreserveWhitespaceForRun(cleaned) ? "<w:t xml:space=\"preserve\">" : "<w:t>");
            JXDocxElement::appendEscapedText(out, cleaned);
            out.append("</w:t>");
        };
        const QString& string = run.string;
        qsizetype current = 0;
        for (qsizetype i = 0; i < string.size(); ++i) {
            const QChar c = string.at(i);
            if (!isRunBreak(c))
                continue;
            // The pieces are views into the run's string, so no text is copied unless it has to be
            // cleaned.
            if (i > current)
                addText(QStringView(string).mid(current, i - current));
            switch (c.unicode()) {
            case 0x0009:
                out.append("<w:tab/>");
                break;
            case 0x2028:
                out.append("<w:br/>");
                break;
            case 0x000C:
                out.append("<w:br w:type=\"page\"/>");
                break;
            case 0x000D:
                out.append("<w:cr/>");
                break;
            case 0x2011:
                out.append("<w:noBreakHyphen/>");
                break;
            case 0x00AD:
                out.append("<w:softHyphen/>");
                break;
            default:
                break;
            }
            current = i + 1;
        }
        // The text after the last special character, or the whole string when it has none; an
        // empty string leaves a run with only its properties.
        if (current < string.size())
            addText(QStringView(string).mid(current));
        out.append("</w:r>");
    }
    out.append("</w:p>");
    return true;
}
