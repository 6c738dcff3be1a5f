/*
 * Writes a compiled text as one HTML file with working links, notes and rules. On a copy of the
 * text it swaps raw markup for numbered markers, points item links at anchors, moves comments and
 * inline footnotes into sections of their own with links both ways, and turns page breaks into
 * rule markers. The HTML writer then hands its output to the finishing step, which exchanges the
 * markers for real elements. Markers are needed because elements typed into the text would be
 * written out as visible characters. Raw markup goes first, so that the later steps do not alter
 * its text.
 */
#include "app/compile/PLMCompileCombinedHTML.h"
#include "app/compile/PLMCompileStylesheetFiles.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileWriterAttributes.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXStringFootnoteNumbers.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The finishing pass stops at an opening brace or a dollar sign and nowhere else, so a marker that
// must survive into the HTML has to begin with one of these.
const QString anchorStart = QStringLiteral("{$PLM_ANCHOR::");
const QString anchorEnd = QStringLiteral("$END_PLM_ANCHOR}");
const QString ruleMarker = QStringLiteral("{$PLM_HORIZ_RULE}");
// Shows where in the body the comments are wanted. It is replaced before the HTML is written, so
// it may begin with another character.
const QString commentsMarker = QStringLiteral("<$--COMMENTS-->");

// The name "fn1" between the two marks ends up as an empty anchor element whose id is fn1. Links
// reach it as "#fn1".
QString anchorMarker(const QString& name)
{
    return anchorStart + name + anchorEnd;
}

// The ranges of the runs carrying the attribute, from the start.
QList<Range> runsOfAttribute(const AttributedString& text, const QString& name)
{
    // Collected in full before returning, so that callers can change the text while they go
    // through the list.
    QList<Range> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid())
            runs.append(range);
    });
    return runs;
}

// The paragraph style at the index with its indents taken away (and its blocks and lists when asked).
std::optional<platform::ParagraphStyle> unindentedParagraphStyle(
    const AttributedString& text, qsizetype index, bool withoutBlocksAndLists)
{
    // An index at the end is normal here: it happens when a note with no text has just been added.
    if (index >= text.length())
        return std::nullopt;
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (!value.canConvert<platform::ParagraphStyle>())
        return std::nullopt;
    // Works on a copy of the style; the caller decides which range receives it.
    platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
    style.setFirstLineHeadIndent(0);
    style.setHeadIndent(0);
    style.setTailIndent(0);
    if (withoutBlocksAndLists) {
        style.setTextBlocks({});
        style.setTextLists({});
    }
    return style;
}

platform::Attributes attributesWithout(platform::Attributes attributes, std::initializer_list<QString> names)
{
    for (const QString& name : names)
        attributes.remove(name);
    return attributes;
}

// Raw markup runs become numbered markers whose text the table keeps, to be put back into the HTML as it is.
void replaceRunsOfAttributeWithRawMarkupMarkers(
    MutableAttributedString& text, const QString& name, QHash<QString, QString>& table, qint64& number)
{
    const QList<Range> runs = runsOfAttribute(text, name);
    QList<QString> markers;
    // The counter belongs to the caller and runs on over both kinds of raw markup, so no two
    // markers get the same number and the shared table cannot mix them up.
    for (qsizetype i = 0; i < runs.size(); ++i)
        markers.append(QStringLiteral("{R^W%1}").arg(number++));
    // Numbered from the front but replaced from the back, because a marker seldom has the length
    // of its run and would shift the ranges after it.
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        const Range range = runs.at(i);
        table.insert(markers.at(i), text.string().mid(range.location, range.length));
        // The marker takes the formatting of the run's first character, paragraph style included,
        // but not the mark that made it raw.
        const platform::Attributes attributes
            = attributesWithout(text.attributesAtIndex(range.location), {JXPreserveFormattingAttributeName, name});
        text.replaceCharacters(range, AttributedString(markers.at(i), attributes));
    }
}

} // namespace

PLMCompileCombinedHTML::PLMCompileCombinedHTML(PLMCompileCurrentSettings settings,
    const QHash<QString, qint64>& documentLinkIDs, PLMCompileWriterAttributes& writerAttributes, Hooks hooks)
    : m_settings(settings)
    , m_documentLinkIDMap(documentLinkIDs)
    , m_writerAttributes(writerAttributes)
    , m_hooks(std::move(hooks))
{
}

// Works through the text in a fixed order: raw markup, item links, comments, footnotes, page
// breaks, then writing. The caller's text is not touched, and the result is the writer's own
// success or failure.
bool PLMCompileCombinedHTML::writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
    const AttributedString& compiled, const QString& path) const
{
    MutableAttributedString text(compiled);
    QHash<QString, QString> rawMarkup;
    qint64 rawNumber = 1;
    const QVariantMap& project = m_settings.projectOptions;
    const QVariantMap& format = m_settings.formatOptions;

    if (project.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool())
        replaceRunsOfAttributeWithRawMarkupMarkers(text, JXPreserveFormattingAttributeName, rawMarkup, rawNumber);
    replaceRunsOfAttributeWithRawMarkupMarkers(text, PLMCompileRawMarkupStyleAttributeName, rawMarkup, rawNumber);

    // Links to binder items point at their anchors when the item is compiled, else they go.
    if (project.value(PLMCompileProjectHTMLConvertPlumenerLinks).toBool()) {
        // A link survives when its item is both in this compile and has a number in the map, since
        // the target "#doc" plus that number would otherwise lead nowhere.
        QSet<QString> compiledIDs;
        for (const PLMBinderDocumentPointer& item : m_hooks.binderDocumentsToCompile())
            if (item)
                compiledIDs.insert(item->uniqueID());
        text.beginEditing();
        for (const Range& range : runsOfAttribute(text, platform::LinkAttributeName)) {
            const QString uniqueID
                = JXURLAdditions::plumenerLinkUniqueID(text.attribute(platform::LinkAttributeName, range.location));
            // Links that carry no item ID, such as web links, stay as they are.
            if (uniqueID.isEmpty())
                continue;
            if (compiledIDs.contains(uniqueID) && m_documentLinkIDMap.contains(uniqueID))
                text.addAttribute(platform::LinkAttributeName,
                    QStringLiteral("#doc%1").arg(m_documentLinkIDMap.value(uniqueID)), range);
            else
                text.removeAttribute(platform::LinkAttributeName, range);
        }
        text.endEditing();
    }

    // Decided before the comments change the text, because it settles who may use the endnotes
    // placement marker: the footnotes if there are any, else the comments.
    const bool hasFootnotes = !runsOfAttribute(text, JXFootnoteAttributeName).isEmpty();

    // Linked comments, collected in a comments text with links both ways.
    MutableAttributedString comments;
    text.beginEditing();
    qint64 commentNumber = 1;
    for (qsizetype position = 0; position < text.length();) {
        Range range;
        const QVariant value = text.attribute(JXCommentAttributeName, position, &range);
        const std::shared_ptr<JXComment> comment
            = value.isValid() ? platform::identityObject<JXComment>(value) : nullptr;
        // Footnotes can be held in the same kind of object; they are passed over here with their
        // attribute still in place.
        if (!comment || comment->isFootnote() || range.length <= 0) {
            // Moves on by at least one character, so an empty range cannot stall the loop.
            position = std::max(range.location + range.length, position + 1);
            continue;
        }
        text.removeAttribute(JXCommentAttributeName, range);
        // The mark has already gone from the text, and an empty comment gets neither number nor
        // link.
        if (comment->text().isEmpty()) {
            position = range.location + range.length;
            continue;
        }
        if (!comments.isEmpty())
            comments.append(AttributedString(QStringLiteral("\n"), comments.attributesAtIndex(comments.length() - 1)));
        // The commented words become the label in front of the comment, so a reader can tell which
        // passage it belongs to.
        const QString label = text.string().mid(range.location, range.length).trimmed();
        const qsizetype noteStart = comments.length();
        comments.append(comment->text());
        if (const auto style = unindentedParagraphStyle(comments, noteStart, false))
            comments.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(*style),
                Range(noteStart, comments.length() - noteStart));
        text.addAttribute(platform::LinkAttributeName, QStringLiteral("#comment%1").arg(commentNumber), range);
        const QString bodyAnchor = anchorMarker(QStringLiteral("commentlink%1").arg(commentNumber));
        // Inserted after the link is set and without the link attribute, so that the anchor stands
        // just before the linked words and not inside the link.
        text.insert(AttributedString(bodyAnchor,
                        attributesWithout(text.attributesAtIndex(range.location), {platform::LinkAttributeName})),
            range.location);
        // Skips the anchor as well as the words. For five words' characters at 20 and the
        // 42-character anchor "commentlink1" makes, the walk goes on at 67.
        position = range.location + bodyAnchor.length() + range.length;

        platform::Attributes labelAttributes
            = attributesWithout(comments.attributesAtIndex(noteStart), {platform::LinkAttributeName});
        const QString noteAnchor = anchorMarker(QStringLiteral("comment%1").arg(commentNumber));
        const QString labelText = label + QStringLiteral(": ");
        comments.insert(AttributedString(noteAnchor + labelText, labelAttributes), noteStart);
        // The way back covers the label alone, not the colon and space after it.
        comments.addAttribute(platform::LinkAttributeName, QStringLiteral("#commentlink%1").arg(commentNumber),
            Range(noteStart + noteAnchor.length(), label.length()));
        ++commentNumber;
    }
    text.endEditing();
    if (!comments.isEmpty()) {
        // The comments read in the body's own font and paragraph style, keeping their alignment and indents.
        platform::Attributes bodyAttributes;
        // Measured while the comments are still outside the text, so their own formatting has no
        // say in what counts as the body's.
        if (const auto font = JXAttributedStringDiffExtensions::mostUsedFont(text))
            bodyAttributes.insert(platform::FontAttributeName, QVariant::fromValue(*font));
        if (const auto style = JXAttributedStringDiffExtensions::mostUsedParagraphStyle(text))
            bodyAttributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(*style));
        if (!bodyAttributes.isEmpty()) {
            JXAttributedStringAttributesConverter converter(comments, bodyAttributes);
            converter.preservesAlignment = true;
            converter.preservesIndents = true;
            converter.convertSuperscriptToBaselineOffsets = true;
            if (auto converted = converter.convertedAttributedString())
                comments = MutableAttributedString(*converted);
        }
        // Three places are tried in turn: the comments marker, the endnotes marker when no
        // footnotes claim it, and the end of the text after a rule.
        const Range marker = StringEscapeParsing::rangeOfUnescapedString(text.string(), commentsMarker);
        const Range notesMarker = hasFootnotes
            ? Range::notFound()
            : StringEscapeParsing::rangeOfUnescapedString(text.string(), JXEndnotesPlacementMarker);
        if (!marker.isNotFound())
            text.replaceCharacters(marker, comments);
        else if (!notesMarker.isNotFound())
            text.replaceCharacters(notesMarker, comments);
        else {
            // The line breaks give the rule marker a paragraph of its own, which matters because
            // the finishing pass replaces the whole paragraph around it.
            comments.insert(
                AttributedString(QStringLiteral("\n") + ruleMarker + u'\n', comments.attributesAtIndex(0)), 0);
            text.append(comments);
        }
    }

    // Inline footnotes, numbered in the body and collected in a notes text.
    if (hasFootnotes) {
        MutableAttributedString notes;
        const quint64 numberStyle = format.value(PLMCompileFormatEndnotesStyle).toULongLong();
        platform::Attributes referenceAttributes;
        QFont labelFont;
        qint64 number = 1;
        text.beginEditing();
        for (qsizetype position = 0; position < text.length();) {
            Range range;
            const QVariant value = text.attribute(JXFootnoteAttributeName, position, &range);
            if (!value.isValid() || range.length <= 0) {
                position = std::max(range.location + range.length, position + 1);
                continue;
            }
            text.removeAttribute(JXFootnoteAttributeName, range);
            if (!notes.isEmpty())
                notes.append(AttributedString(QStringLiteral("\n"), notes.attributesAtIndex(notes.length() - 1)));
            const qsizetype noteStart = notes.length();
            const QString runText = text.string().mid(range.location, range.length);
            // The leading white space is counted separately because the note is copied with its
            // formatting by position. A run of two spaces, "See page 4" and one space is taken
            // from offset 2 with length 10.
            qsizetype lead = 0;
            while (lead < runText.size() && runText.at(lead).isSpace())
                ++lead;
            const QString noteText = runText.trimmed();
            // A note of nothing but white space still gets its number, its reference in the body
            // and an entry in the notes.
            if (!noteText.isEmpty())
                notes.append(text.attributedSubstring(Range(range.location + lead, noteText.size())));
            const std::optional<platform::ParagraphStyle> paragraph = unindentedParagraphStyle(notes, noteStart, false);
            if (paragraph)
                notes.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(*paragraph),
                    Range(noteStart, notes.length() - noteStart));

            const QString marker = QStringLiteral("[%1]").arg(
                JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(number, numberStyle));
            // The fonts are settled at the first footnote and reused, so that all references and
            // labels look alike whatever surrounds the later ones.
            if (number == 1) {
                // The character before the note belongs to the body, whose font is wanted rather
                // than the note's. When the note opens the text there is none, and the note's
                // first character is used.
                const qsizetype before = range.location > 0 ? range.location - 1 : 0;
                const QVariant fontValue = text.attribute(platform::FontAttributeName, before);
                labelFont = JXFontAdditions::nonNilFontFromFont(
                    fontValue.canConvert<QFont>() ? std::optional<QFont>(fontValue.value<QFont>()) : std::nullopt);
                labelFont.setBold(false);
                labelFont.setItalic(false);
                QFont referenceFont = labelFont;
                // Two thirds of the label size, rounded to a whole point: 12 gives 8 and 11 gives
                // 7.
                referenceFont.setPointSizeF(std::round(2.0 * (labelFont.pointSizeF() / 3.0)));
                referenceAttributes.insert(platform::SuperscriptAttributeName, 1);
                referenceAttributes.insert(platform::FontAttributeName, QVariant::fromValue(referenceFont));
            }
            platform::Attributes markerAttributes = attributesWithout(
                text.attributesAtIndex(range.location), {JXFootnoteAttributeName, platform::LinkAttributeName});
            // Put in after the surrounding attributes, so that the reference font and superscript
            // replace whatever was there.
            markerAttributes.insert(referenceAttributes);
            markerAttributes.insert(platform::LinkAttributeName, QStringLiteral("#fn%1").arg(number));
            const QString linkAnchor = anchorMarker(QStringLiteral("fnlink%1").arg(number));
            platform::Attributes anchorAttributes = attributesWithout(
                text.attributesAtIndex(range.location), {JXFootnoteAttributeName, platform::LinkAttributeName});
            MutableAttributedString reference(linkAnchor, anchorAttributes);
            reference.append(AttributedString(marker, markerAttributes));
            // The anchor and the bracketed number take the place of the whole note, whose text now
            // lives in the notes alone.
            text.replaceCharacters(range, reference);
            position = range.location + reference.length();

            // An empty note has no first character to take attributes from, so its label starts
            // with none and receives just the font.
            platform::Attributes labelAttributes = notes.length() > noteStart
                ? attributesWithout(notes.attributesAtIndex(noteStart), {platform::LinkAttributeName})
                : platform::Attributes();
            labelAttributes.insert(platform::FontAttributeName, QVariant::fromValue(labelFont));
            const QString noteAnchor = anchorMarker(QStringLiteral("fn%1").arg(number));
            notes.insert(AttributedString(noteAnchor + marker + u' ', labelAttributes), noteStart);
            // Links the bracketed number back to the body and leaves the space behind it plain.
            notes.addAttribute(platform::LinkAttributeName, QStringLiteral("#fnlink%1").arg(number),
                Range(noteStart + noteAnchor.length(), marker.length()));
            // A footnote that stood in a table cell or list item brought that membership with it.
            // It is taken off the whole entry, label included, so that the notes are ordinary
            // paragraphs.
            if (paragraph) {
                const QVariant original = notes.attribute(platform::ParagraphStyleAttributeName, noteStart);
                if (const auto plain = unindentedParagraphStyle(notes, noteStart, true); plain
                    && original.canConvert<platform::ParagraphStyle>()
                    && (!original.value<platform::ParagraphStyle>().textBlocks().isEmpty()
                        || !original.value<platform::ParagraphStyle>().textLists().isEmpty()))
                    notes.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(*plain),
                        Range(noteStart, notes.length() - noteStart));
            }
            ++number;
        }
        text.endEditing();
        if (!notes.isEmpty()) {
            // The comments are already in place by now, so notes without a placement marker come
            // after comments that were appended.
            const qsizetype marker = text.string().indexOf(JXEndnotesPlacementMarker);
            if (marker >= 0)
                text.replaceCharacters(Range(marker, JXEndnotesPlacementMarker.size()), notes);
            else {
                notes.insert(
                    AttributedString(QStringLiteral("\n") + ruleMarker + u'\n', notes.attributesAtIndex(0)), 0);
                text.append(notes);
            }
        }
    }

    // Page breaks become rules.
    text.beginEditing();
    // Goes backwards so that the positions still to be visited do not move. The search ends at 0
    // by hand, since a start of -1 would mean the last character.
    for (qsizetype index = text.string().lastIndexOf(QChar(0x0C)); index >= 0;
         index = index > 0 ? text.string().lastIndexOf(QChar(0x0C), index - 1) : -1)
        text.replaceCharacters(Range(index, 1), ruleMarker + u'\n');
    text.endEditing();

    // Asked for after all the changes, so that the attributes describe the text as it is written.
    const QVariantMap attributes
        = m_writerAttributes
              .documentAttributesForCompileFileType_text(compileOutputTypeCode(PLMCompileOutputType::HTML), text)
              .value_or(QVariantMap());
    const bool underline = format.value(PLMCompileFormatUnderlineHTMLAndPrintedLinks, true).toBool();
    return JXAttributedStringHTMLAdditions::writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(
        text, path, attributes, [&](const QByteArray& data) {
            // The finishing step needs a string, so the writer's bytes are read as UTF-8 and given
            // back as UTF-8. The callback holds the locals by reference and must therefore run
            // before the writer returns.
            QStringDecoder decoder(QStringConverter::Utf8);
            const QString html = decoder.decode(data);
            return finishedCombinedHTML(html, rawMarkup, attributes, underline).toUtf8();
        });
}

// Copies the HTML to a new string in one forward pass, exchanging markers on the way, and
// afterwards adds the link rules if underlining is off. Text it does not recognise is copied
// unchanged.
QString PLMCompileCombinedHTML::finishedCombinedHTML(const QString& html, const QHash<QString, QString>& rawMarkup,
    const QVariantMap& documentAttributes, bool underlineLinks)
{
    const QVariant excluded = documentAttributes.value(platform::ExcludedElementsDocumentAttribute);
    // With no exclusion list, or with XML on it, the rule is written in the plain HTML form;
    // otherwise it gets the closing slash that XML syntax requires.
    const QString ruleTag = !excluded.isValid() || excluded.toStringList().contains(QStringLiteral("XML"))
        ? QStringLiteral("<hr>")
        : QStringLiteral("<hr />");
    const QString paragraphEnd = QStringLiteral("</p>");

    // One pass from the start: every marker is met once, so the work grows with the HTML, not with the
    // number of markers.
    QString out;
    out.reserve(html.size() + html.size() / 8);
    // A raw marker is honoured once. If the same characters turn up again they are treated as
    // ordinary text.
    QSet<QString> rawDone;
    qsizetype position = 0;
    while (position < html.size()) {
        qsizetype next = position;
        while (next < html.size() && html.at(next) != u'{' && html.at(next) != u'$')
            ++next;
        out.append(QStringView(html).mid(position, next - position));
        position = next;
        if (position >= html.size())
            break;
        const QStringView rest = QStringView(html).mid(position);
        // Just the opening half of the anchor is written here. The name behind it is copied by the
        // loop like any other text until the closing mark completes the element.
        if (rest.startsWith(anchorStart, Qt::CaseInsensitive)) {
            out.append(QStringLiteral("<a id=\""));
            position += anchorStart.size();
        } else if (rest.startsWith(anchorEnd, Qt::CaseInsensitive)) {
            out.append(QStringLiteral("\"></a>"));
            position += anchorEnd.size();
        } else if (rest.startsWith(ruleMarker)) {
            // A rule may not stand inside a paragraph, so the output is cut back to where the last
            // paragraph opened and the input skipped past its end. If either end is missing, the
            // marker alone is replaced.
            const qsizetype paragraphStart = out.lastIndexOf(QStringLiteral("<p"));
            const qsizetype end = html.indexOf(paragraphEnd, position + ruleMarker.size());
            if (paragraphStart >= 0 && end >= 0) {
                out.truncate(paragraphStart);
                position = end + paragraphEnd.size();
            } else {
                position += ruleMarker.size();
            }
            out.append(ruleTag);
        } else if (rest.startsWith(QStringLiteral("{R^W"))) {
            const qsizetype close = html.indexOf(u'}', position);
            const QString marker = close >= 0 ? html.mid(position, close - position + 1) : QString();
            if (marker.isEmpty() || !rawMarkup.contains(marker) || rawDone.contains(marker)) {
                // Just the brace is copied, not everything up to the closing one, because another
                // marker may begin in between.
                out.append(u'{');
                ++position;
                continue;
            }
            rawDone.insert(marker);
            // The writer indents its lines; the paragraph starts after the indentation.
            qsizetype lineStart = out.lastIndexOf(u'\n') + 1;
            while (lineStart < out.size() && (out.at(lineStart) == u' ' || out.at(lineStart) == u'\t'))
                ++lineStart;
            const QStringView before = QStringView(out).mid(lineStart);
            // The search starts behind the two characters of the opening tag's start. If the first
            // closing bracket is also the last character before the marker, nothing but the tag
            // precedes it on the line.
            const qsizetype firstClose = before.indexOf(u'>', 2);
            qsizetype lineEnd = html.indexOf(u'\n', close + 1);
            if (lineEnd < 0)
                lineEnd = html.size();
            const QStringView after = QStringView(html).mid(close + 1, lineEnd - close - 1);
            // Markup that fills a paragraph by itself replaces the whole paragraph, as it may hold
            // block elements that cannot be nested in one. The line break after it stays. Markup
            // within a sentence replaces just its marker.
            if (before.startsWith(QStringLiteral("<p")) && firstClose == before.size() - 1 && after == paragraphEnd) {
                out.truncate(lineStart);
                position = lineEnd;
            } else {
                position = close + 1;
            }
            // Goes straight to the output and is not scanned, so braces and dollar signs in raw
            // markup stay as they were written.
            out.append(rawMarkup.value(marker));
        } else {
            // A brace or dollar sign that begins no marker is passed on by itself, which also
            // keeps the loop moving.
            out.append(html.at(position));
            ++position;
        }
    }

    if (!underlineLinks) {
        Range inner;
        styleRangeForHTMLString_innerRange(out, &inner);
        // Without a style element, or with an empty one, the links keep their underlines.
        // Otherwise the rules go in ahead of the existing ones.
        if (!inner.isNotFound() && inner.length > 0 && inner.location + inner.length < out.size())
            out.insert(inner.location,
                QStringLiteral("a:link {text-decoration:none;}\na:visited {text-decoration:none;}\na:hover "
                               "{text-decoration:none;}\n"));
    }
    return out;
}

Range PLMCompileCombinedHTML::styleRangeForHTMLString_innerRange(const QString& html, Range* innerRange)
{
    // Cleared first, so that both early returns leave the caller with a range marked as not found.
    if (innerRange)
        *innerRange = Range::notFound();
    const qsizetype start = html.indexOf(QStringLiteral("<style "), 0, Qt::CaseInsensitive);
    if (start < 0)
        return Range::notFound();
    const QString closeTag = QStringLiteral("</style>");
    const qsizetype close = html.indexOf(closeTag, start, Qt::CaseInsensitive);
    if (close < 0)
        return Range::notFound();
    if (innerRange) {
        // The inner range begins after the opening tag. For a 23-character opening tag at 0
        // followed by three characters of CSS, it is 23 with length 3, while the range returned is
        // 0 with length 34, counting the eight characters of the closing tag.
        const qsizetype open = html.indexOf(u'>', start);
        const qsizetype innerStart = open >= 0 && open < close ? open + 1 : start;
        *innerRange = Range(innerStart, close - innerStart);
    }
    return Range(start, close + closeTag.size() - start);
}

std::optional<QString> PLMCompileCombinedHTML::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
    const QString& css, const QString& basePath)
{
    // Supplies the means of writing the stylesheet and leaves its name and place to the called
    // function. The atomic write keeps a half-written stylesheet from appearing under the final
    // name.
    return PLMCompileStylesheetFiles::stylesheetSubPath(css, basePath, [](const QByteArray& data, const QString& path) {
        return platform::writeDataToFileAtomically(data, path, nullptr);
    });
}
