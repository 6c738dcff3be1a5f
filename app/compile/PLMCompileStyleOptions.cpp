// What compile styles do to the compiled text itself: text in some styles is deleted, runs and paragraphs
// are wrapped in prefix and suffix strings, raw markup is marked for the HTML and e-book writers, italics
// get plain-text markers and first-line indents are removed around styled paragraphs.
#include "PLMCompileStyleOptions.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace plmcompilestyleoptions {

// Marks the italic runs to be wrapped. The mark stays on the text and on the markers inserted
// around it, so a later call over the same range finds it and returns 0 instead of wrapping the
// italics a second time.
const QString ItalicMark = QStringLiteral("_TEMP_Italic_Attrib");
// Stands in for a note while its paragraph is worked on; the counter makes it unique within one
// call, so the first note becomes {[!FN_ANNOT_MARKER::0!]}. It is looked up as plain text when the
// note goes back.
const QString NotePlaceholder = QStringLiteral("{[!FN_ANNOT_MARKER::%1!]}");

// One past the last index: a range at 4 with length 3 ends at 7.
qsizetype end(Range range)
{
    return range.location + range.length;
}

bool isLineEnd(QChar character)
{
    return platform::isParagraphSeparator(character);
}

// Where the paragraph holding index ends, without and with its terminator.
std::pair<qsizetype, qsizetype> paragraphEnds(const QString& string, qsizetype start)
{
    // An empty range picks out the one paragraph that holds start. For "ab\ncd" and start 0 the
    // pair is 2 and 3; in a last paragraph without a terminator both values are equal.
    const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(start, 0));
    return {bounds.contentsEnd, bounds.end};
}

// Sets the first-line indent of the paragraphs in range to their head indent where it was the larger.
void flattenParagraph(MutableAttributedString& text, Range paragraph)
{
    if (paragraph.length <= 0)
        return;
    // The style at the first character speaks for the whole paragraph and is later written over
    // all of it.
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, paragraph.location);
    if (!value.canConvert<ParagraphStyle>())
        return;
    ParagraphStyle style = value.value<ParagraphStyle>();
    // Hanging indents stay as they are. With a head indent of 36, a first line at 54 moves to 36,
    // while a first line at 18 is left alone.
    if (style.headIndent() >= style.firstLineHeadIndent())
        return;
    style.setFirstLineHeadIndent(style.headIndent());
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), paragraph);
}

} // namespace plmcompilestyleoptions

PLMCompileStyleOptions::PLMCompileStyleOptions(const QVariantMap& formatCompileOptions, const quint64& compileFileType)
    : m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
{
}

void PLMCompileStyleOptions::setStyleIDLists(std::optional<QStringList> deletion,
    std::optional<QStringList> flattenNextIndent, std::optional<QStringList> flattenFirstIndent,
    std::optional<QStringList> flattenSingleParagraphOnly, std::optional<QStringList> rawMarkup,
    std::optional<QHash<QString, QVariantMap>> prefixSuffixInfo)
{
    // An absent list means that no style asks for the option. handleStylesOptionsForText tests for
    // presence, not for emptiness, when it decides whether there is any work, so an empty list
    // passed here would cost a full pass over each text.
    m_deletionStyleIDs = std::move(deletion);
    m_flattenNextIndentStyleIDs = std::move(flattenNextIndent);
    m_flattenFirstIndentStyleIDs = std::move(flattenFirstIndent);
    m_flattenSingleParaOnlyIDs = std::move(flattenSingleParagraphOnly);
    m_rawMarkupStyleIDs = std::move(rawMarkup);
    m_stylesPrefixSuffixInfo = std::move(prefixSuffixInfo);
}

void PLMCompileStyleOptions::releaseAfterCompile()
{
    // With these lists gone, handleStylesOptionsForText has nothing left to act on except
    // plain-text italics, which depend on the format options alone.
    m_deletionStyleIDs.reset();
    m_flattenNextIndentStyleIDs.reset();
    m_rawMarkupStyleIDs.reset();
    m_stylesPrefixSuffixInfo.reset();
}

bool PLMCompileStyleOptions::prefixAndSuffixMarkersAreHTML(const QStringList& markers) const
{
    // In other outputs a marker such as <b> is ordinary text, and the writer must not take it for
    // markup.
    if (!isEBookOutputType(m_compileFileType) && m_compileFileType != PLMCompileOutputType::HTML)
        return false;
    // One answer covers all the markers: "<b>" with "</b>" gives true, "<b>" with "*" gives false.
    // An empty list gives true as well, which has no effect in handleStylesOptionsForText because
    // empty markers are never inserted.
    return std::all_of(markers.cbegin(), markers.cend(),
        [](const QString& marker) { return marker.startsWith(QLatin1Char('<')) && marker.endsWith(QLatin1Char('>')); });
}

void PLMCompileStyleOptions::cleanStylePrefixOrSuffixRange_inText(Range range, MutableAttributedString& text)
{
    // A marker is inserted with the attributes of the text beside it. If that text belongs to a
    // note or a comment, the marker would become part of it unless these attributes were taken off
    // again.
    for (const QString& name :
        {JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName, JXLinkedCommentAttributeName})
        text.removeAttribute(name, range);
}

void PLMCompileStyleOptions::assignRawMarkupToStylesInTextIfNecessary(MutableAttributedString& text) const
{
    const quint64 type = m_compileFileType;
    const bool xmlFriendly = type == PLMCompileOutputType::PlainText
        && m_formatCompileOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    // Plain text takes part only with the XML-friendly option on; in other outputs raw markup has
    // no meaning and the style IDs are left to speak for themselves.
    if (!m_rawMarkupStyleIDs || !(type == PLMCompileOutputType::HTML || xmlFriendly || isEBookOutputType(type)))
        return;
    text.beginEditing();
    for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
        // The runs are collected first and marked afterwards, so the text does not change while it
        // is being enumerated.
        QList<Range> runs;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid() && m_rawMarkupStyleIDs->contains(value.toString()))
                runs.append(run);
        });
        for (const Range& run : std::as_const(runs))
            text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, run);
    }
    text.endEditing();
}

qsizetype PLMCompileStyleOptions::encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
    MutableAttributedString& text, Range range, bool restrictToParagraphs)
{
    using namespace plmcompilestyleoptions;
    const QString prefix = m_formatCompileOptions.value(PLMCompileFormatPlainTextItalicsPrefixString).toString();
    const QString suffix = m_formatCompileOptions.value(PLMCompileFormatPlainTextItalicsSuffixString).toString();
    // One of the two markers may be empty and the other is still inserted; only when both are
    // empty is there nothing to do.
    if (m_compileFileType != PLMCompileOutputType::PlainText || (prefix.isEmpty() && suffix.isEmpty())
        || range.length <= 0)
        return 0;
    // A single marked character anywhere in the range is enough to treat the whole range as done.
    bool marked = false;
    text.enumerateAttribute(ItalicMark, range, {}, [&](const QVariant& value, Range, bool& stop) {
        if (value.isValid()) {
            marked = true;
            stop = true;
        }
    });
    if (marked)
        return 0;
    QList<Range> italics;
    text.enumerateAttribute(platform::FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        if (value.canConvert<QFont>()
            && (platform::FontManager::traits(value.value<QFont>()) & platform::ItalicFontMask))
            italics.append(run);
    });
    if (italics.isEmpty())
        return 0;
    for (const Range& run : std::as_const(italics))
        text.addAttribute(ItalicMark, true, run);
    // Taking the mark off the line ends cuts an italic run into one piece per paragraph. With "*"
    // as both markers, an italic "one\ntwo" becomes "*one*\n*two*" instead of "*one\ntwo*".
    if (restrictToParagraphs) {
        for (qsizetype i = range.location; i < end(range); ++i) {
            if (isLineEnd(text.string().at(i)))
                text.removeAttribute(ItalicMark, Range(i, 1));
        }
    }
    // The mark is read back rather than the font runs, because only the mark reflects the cuts
    // made at line ends.
    QList<Range> marks;
    text.enumerateAttribute(ItalicMark, range, {}, [&](const QVariant& value, Range run, bool&) {
        if (value.isValid())
            marks.append(run);
    });
    const bool xmlFriendly = m_formatCompileOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    qsizetype inserted = 0;
    // Working from the last run to the first keeps the positions of the runs still to come valid,
    // since each insertion moves only what lies behind it.
    for (auto run = marks.crbegin(); run != marks.crend(); ++run) {
        const Attributes attributes = text.attributesAtIndex(run->location);
        // The suffix goes in before the prefix, which would otherwise move the end of the run. It
        // copies the attributes of the run's last character, the prefix those of its first.
        if (!suffix.isEmpty())
            text.insert(AttributedString(suffix, text.attributesAtIndex(end(*run) - 1)), end(*run));
        if (!prefix.isEmpty())
            text.insert(AttributedString(prefix, attributes), run->location);
        // The run with both markers: a run at 5 of length 3 with one-character markers becomes a
        // range at 5 of length 5.
        const Range wrapped(run->location, run->length + prefix.length() + suffix.length());
        if (xmlFriendly) {
            // Only the markers are flagged as XML, not the words between them, so the flag tells
            // the two apart.
            if (!prefix.isEmpty())
                text.addAttribute(PLMCompileXMLMarkerAttributeName, true, Range(run->location, prefix.length()));
            if (!suffix.isEmpty())
                text.addAttribute(
                    PLMCompileXMLMarkerAttributeName, true, Range(end(wrapped) - suffix.length(), suffix.length()));
        }
        text.removeAttribute(JXCharacterStyleIDAttributeName, wrapped);
        inserted += prefix.length() + suffix.length();
    }
    return inserted;
}

void PLMCompileStyleOptions::handleStylesOptionsForText(MutableAttributedString& text)
{
    using namespace plmcompilestyleoptions;
    const quint64 type = m_compileFileType;
    const QString italicsPrefix = m_formatCompileOptions.value(PLMCompileFormatPlainTextItalicsPrefixString).toString();
    const QString italicsSuffix = m_formatCompileOptions.value(PLMCompileFormatPlainTextItalicsSuffixString).toString();
    const bool italics
        = type == PLMCompileOutputType::PlainText && (!italicsPrefix.isEmpty() || !italicsSuffix.isEmpty());
    // Checked before any editing starts, as this method also runs on the text of each note and
    // comment.
    if (!m_deletionStyleIDs && !m_stylesPrefixSuffixInfo && !m_rawMarkupStyleIDs && !italics)
        return;
    if (text.isEmpty())
        return;
    const bool xmlFriendly = type == PLMCompileOutputType::PlainText
        && m_formatCompileOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    const bool rawMarkupApplies
        = m_rawMarkupStyleIDs && (type == PLMCompileOutputType::HTML || isEBookOutputType(type) || xmlFriendly);
    // Each helper answers for an ID when its list is absent too: nothing is deleted or raw, and
    // the strings come back as an empty map, which yields empty markers.
    const auto isDeleted = [&](const QString& id) { return m_deletionStyleIDs && m_deletionStyleIDs->contains(id); };
    const auto isRaw = [&](const QString& id) { return rawMarkupApplies && m_rawMarkupStyleIDs->contains(id); };
    const auto stringsOf = [&](const QString& id) {
        return m_stylesPrefixSuffixInfo ? m_stylesPrefixSuffixInfo->value(id) : QVariantMap();
    };

    text.beginEditing();

    // Notes wait aside as placeholders while their surroundings are worked on.
    QList<std::pair<QString, AttributedString>> notes;
    // Only prefixes and suffixes make it necessary to set notes aside. Otherwise they stay in
    // place and go through the paragraph loop with the text around them.
    if (m_stylesPrefixSuffixInfo) {
        qint64 counter = 0;
        for (const QString& noteName : {JXFootnoteAttributeName, JXAnnotationAttributeName}) {
            QList<Range> runs;
            text.enumerateAttribute(
                noteName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
                    if (value.isValid())
                        runs.append(run);
                });
            // From last to first, because a placeholder rarely has the length of the note it
            // replaces and would move the runs behind it.
            for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
                const QVariant value = text.attribute(noteName, run->location);
                MutableAttributedString note(text.attributedSubstring(*run));
                // Without this the nested call would find the same note again and never end.
                note.removeAttribute(noteName, Range(0, note.length()));
                // A note sits inside a paragraph, so the strings of that paragraph's style must
                // not be inserted around the note's own lines as well.
                note.removeAttribute(JXParagraphStyleIDAttributeName, Range(0, note.length()));
                handleStylesOptionsForText(note);
                // Put back over the full new length, so markers inserted inside the note belong to
                // it.
                note.addAttribute(noteName, value, Range(0, note.length()));
                const QString placeholder = NotePlaceholder.arg(counter++);
                Attributes attributes = text.attributesAtIndex(run->location);
                // The placeholder keeps the paragraph style, so the paragraph's style run is not
                // broken, but loses the character style. Deleting or wrapping text in that
                // character style therefore leaves the note alone, and the styled text before and
                // after it is handled as two runs.
                attributes.remove(JXCharacterStyleIDAttributeName);
                attributes.remove(noteName);
                // Without a font the placeholder is no italic text of its own: the note wraps its italics.
                attributes.remove(platform::FontAttributeName);
                text.replaceCharacters(*run, AttributedString(placeholder, attributes));
                notes.append({placeholder, note});
            }
        }
    }

    // Linked comments carry their own text through the options.
    QList<std::pair<Range, QVariant>> comments;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (platform::identityObject<JXComment>(value))
                comments.append({run, value});
        });
    for (const auto& [run, value] : std::as_const(comments)) {
        // The text gets a changed copy under the same unique ID, so the comment object that the
        // original value points to keeps its text. Only attributes change here, so the collected
        // ranges stay valid in any order.
        const std::shared_ptr<JXComment> comment = platform::identityObject<JXComment>(value);
        std::shared_ptr<JXComment> copy = comment->copy();
        copy->setUniqueID(comment->uniqueID());
        MutableAttributedString commentText(comment->text());
        handleStylesOptionsForText(commentText);
        copy->setText(commentText);
        text.addAttribute(JXCommentAttributeName, platform::identityValue(copy), run);
    }

    // Inserts a marker string with the attributes given; answers its length.
    const auto insertMarker = [&](const QString& marker, qsizetype at, const Attributes& attributes, bool html) {
        if (marker.isEmpty())
            return qsizetype(0);
        text.insert(AttributedString(marker, attributes), at);
        const Range range(at, marker.length());
        // Comes before the two flags below are set and after the insertion, since it clears what
        // the marker took over from its neighbour.
        cleanStylePrefixOrSuffixRange_inText(range, text);
        if (xmlFriendly)
            text.addAttribute(PLMCompileXMLMarkerAttributeName, true, range);
        if (html)
            text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, range);
        return marker.length();
    };
    const auto nonEmpty = [](const QStringList& strings) {
        QStringList found;
        for (const QString& string : strings) {
            if (!string.isEmpty())
                found.append(string);
        }
        return found;
    };

    // start is the beginning of a paragraph at each turn. contentsEnd and paragraphEnd are taken
    // once per paragraph and then moved along with each insertion and deletion, so the text is not
    // measured again.
    qsizetype start = 0;
    while (start < text.length()) {
        auto [contentsEnd, paragraphEnd] = paragraphEnds(text.string(), start);
        // A blank line gets no markers, even in a style that has them.
        if (contentsEnd == start) {
            start = paragraphEnd;
            continue;
        }
        // The search covers the whole text, not just this paragraph, so the run's own start and
        // end show whether the paragraph is the first or the last of several in the same style.
        Range styleRun(start, 0);
        const QString u
            = text.attribute(JXParagraphStyleIDAttributeName, start, &styleRun, Range(0, text.length())).toString();
        qsizetype styleRunEnd = end(styleRun);
        if (!u.isEmpty() && isDeleted(u)) {
            // The terminator goes too, so no blank line remains. start does not move, because the
            // next paragraph has slid into its place.
            text.deleteCharacters(Range(start, paragraphEnd - start));
            continue;
        }
        const auto grown = [&](qsizetype by) {
            contentsEnd += by;
            paragraphEnd += by;
            // Inserted text copies the paragraph style ID of its neighbours and so lengthens the
            // style run by the same amount.
            if (!u.isEmpty())
                styleRunEnd += by;
        };

        qsizetype at = start;
        while (at < contentsEnd) {
            Range run(at, 0);
            // Limited to the paragraph's contents, so a character style that runs on into the next
            // paragraph is closed here and opened again there.
            const QString p
                = text.attribute(JXCharacterStyleIDAttributeName, at, &run, Range(at, contentsEnd - at)).toString();
            // Italic markers go only into text without a character style; text in such a style
            // gets that style's own strings instead.
            if (p.isEmpty()) {
                const qsizetype added = italics
                    ? encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(text, run, false)
                    : 0;
                grown(added);
                at = end(run) + added;
            } else if (isDeleted(p)) {
                // at stays where it is while contentsEnd shrinks, so the loop goes on with the
                // text that moved up.
                text.deleteCharacters(run);
                grown(-run.length);
            } else {
                const QVariantMap strings = stringsOf(p);
                const QString prefix = strings.value(PLMCompileFormatStylePrefixString).toString();
                const QString suffix = strings.value(PLMCompileFormatStyleSuffixString).toString();
                const bool html = prefixAndSuffixMarkersAreHTML(nonEmpty({prefix, suffix}));
                const Attributes attributes = text.attributesAtIndex(run.location);
                // Suffix first, so that end(run) still holds. A run at 10 of length 4 with prefix
                // "[" and suffix "]]" gives a wrapped range at 10 of length 7, and the loop goes
                // on at 17.
                const qsizetype suffixLength = insertMarker(suffix, end(run), attributes, html);
                const qsizetype prefixLength = insertMarker(prefix, run.location, attributes, html);
                const Range wrapped(run.location, run.length + prefixLength + suffixLength);
                if (isRaw(p))
                    text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, wrapped);
                grown(prefixLength + suffixLength);
                at = end(wrapped);
            }
        }

        // Deleted character runs can leave the paragraph empty, and then there is no last
        // character at contentsEnd - 1 to take attributes from.
        if (!u.isEmpty() && contentsEnd > start) {
            const QVariantMap strings = stringsOf(u);
            const QString paragraphPrefix = strings.value(PLMCompileFormatStyleParagraphPrefixString).toString();
            const QString paragraphSuffix = strings.value(PLMCompileFormatStyleParagraphSuffixString).toString();
            const QString stylePrefix = strings.value(PLMCompileFormatStylePrefixString).toString();
            const QString styleSuffix = strings.value(PLMCompileFormatStyleSuffixString).toString();
            const bool paragraphHTML = prefixAndSuffixMarkersAreHTML(nonEmpty({paragraphPrefix, paragraphSuffix}));
            const bool styleHTML = prefixAndSuffixMarkersAreHTML(nonEmpty({stylePrefix, styleSuffix}));
            // The style may or may not cover the paragraph's terminator, so either end counts as
            // the end of the run.
            const bool lastOfRun = styleRunEnd == paragraphEnd || styleRunEnd == contentsEnd;
            const bool firstOfRun = styleRun.location == start;
            const Attributes first = text.attributesAtIndex(start);
            const Attributes last = text.attributesAtIndex(contentsEnd - 1);
            // Paragraph strings go round each paragraph, style strings once round the whole run
            // and outside them. With "<p>" and "</p>" for paragraphs and "[" and "]" for the
            // style, paragraphs A and B become "[<p>A</p>\n<p>B</p>]". The suffixes go in first so
            // that start and contentsEnd remain valid, and the style prefix goes in last at the
            // same spot, which puts it in front.
            qsizetype added = insertMarker(paragraphSuffix, contentsEnd, last, paragraphHTML);
            if (lastOfRun)
                added += insertMarker(styleSuffix, contentsEnd + added, last, styleHTML);
            added += insertMarker(paragraphPrefix, start, first, paragraphHTML);
            if (firstOfRun)
                added += insertMarker(stylePrefix, start, first, styleHTML);
            grown(added);
            if (isRaw(u))
                text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, Range(start, paragraphEnd - start));
        }
        start = paragraphEnd;
    }

    for (const auto& [placeholder, note] : std::as_const(notes)) {
        // A placeholder that is gone was in a deleted paragraph, and its note is dropped with it.
        const qsizetype found = text.string().indexOf(placeholder);
        if (found < 0)
            continue;
        MutableAttributedString restored(note);
        // Italics that the nested call already wrapped carry the mark and are passed over. This
        // call reaches a note whose italics are all in character styles, which the nested call
        // leaves unmarked.
        if (italics)
            encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
                restored, Range(0, restored.length()), true);
        text.replaceCharacters(Range(found, placeholder.length()), restored);
    }
    text.endEditing();
}

void PLMCompileStyleOptions::applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(
    MutableAttributedString& text) const
{
    using namespace plmcompilestyleoptions;
    if (isHTML5EBookOutputType(m_compileFileType) || (!m_flattenFirstIndentStyleIDs && !m_flattenNextIndentStyleIDs)
        || text.isEmpty())
        return;
    QList<std::pair<Range, QString>> runs;
    text.enumerateAttribute(
        JXParagraphStyleIDAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                runs.append({run, value.toString()});
        });
    text.beginEditing();
    // From here on only paragraph attributes change, never characters, so this string and the
    // collected ranges hold to the end.
    const QString& string = text.string();
    for (const auto& [run, id] : std::as_const(runs)) {
        if (m_flattenFirstIndentStyleIDs && m_flattenFirstIndentStyleIDs->contains(id)) {
            const Range paragraph = platform::paragraphRange(string, Range(run.location, 0));
            // For styles limited to single paragraphs, the run has to end where its first
            // paragraph ends; a run over two or more paragraphs keeps its indent.
            const bool allowed = !m_flattenSingleParaOnlyIDs || !m_flattenSingleParaOnlyIDs->contains(id)
                || end(run) == end(paragraph);
            if (allowed)
                flattenParagraph(text, paragraph);
        }
        if (m_flattenNextIndentStyleIDs && m_flattenNextIndentStyleIDs->contains(id)) {
            qsizetype next = end(platform::paragraphRange(string, run));
            if (end(run) >= text.length())
                continue;
            // Blank lines are skipped so that the indent comes off the next paragraph with text.
            // In "Title\n\nBody" with the title's run at 0 to 6, next starts at 6, steps over the
            // empty line to 7 and flattens "Body".
            while (next < text.length() && isLineEnd(string.at(next)))
                ++next;
            if (next < text.length())
                flattenParagraph(text, platform::paragraphRange(string, Range(next, 0)));
        }
    }
    text.endEditing();
}
