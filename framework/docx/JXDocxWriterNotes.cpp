// The DOCX writer's footnotes, endnotes and comments: taken out of the text into note records before the
// body is cut into paragraphs, with an anchor left where each reference goes, and written into their own
// parts afterwards.
#include "JXDocxWriter.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextBlock.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace jxdocxwriternotes {

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// The placeholders give the anchor and label attributes characters to sit on.
// noteReferenceRunElementsForRunInfo and noteLabelRunElementsForRunInfo write a reference element
// in place of these characters.
const QString anchorText = QStringLiteral("{$NOTE_ANCHOR}");
const QString labelText = QStringLiteral("{$NOTE_LABEL}");

// Gives nothing when the attribute is missing or of another type, so that a caller can tell this
// from a default style and choose its own fallback.
std::optional<ParagraphStyle> paragraphStyleIn(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// A linked note may be stored as fixed attributed text, mutable attributed text or a plain string.
// Any other type gives nothing, and linkedNotesFromText_anchorType_startNoteID_nextNoteID then
// passes over the note.
std::optional<platform::AttributedString> attributedTextValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<platform::AttributedString>())
        return value.value<platform::AttributedString>();
    if (value.metaType() == QMetaType::fromType<MutableAttributedString>())
        return platform::AttributedString(value.value<MutableAttributedString>());
    if (value.metaType() == QMetaType::fromType<QString>())
        return platform::AttributedString(value.toString());
    return std::nullopt;
}

// The style that note paragraphs take: the default one, with the body's first-line indent when notes
// are indented like the text, and justified when the body mostly is.
ParagraphStyle noteParagraphStyle(const MutableAttributedString& text, bool indentToMatchText)
{
    const ParagraphStyle mostUsed = JXDocxWriter::mostUsedParagraphStyleInText(text);
    const ParagraphStyle standard = ParagraphStyle::defaultParagraphStyle();
    const bool justified = mostUsed.alignment() == platform::TextAlignment::Justified;
    ParagraphStyle style = standard;
    if (indentToMatchText) {
        // Justification is taken over with or without indentToMatchText, the indent only with it.
        // A body mostly left-aligned with an indent of 18 gives notes indented by 18 when the flag
        // is set, and the default style when it isn't.
        if (mostUsed.firstLineHeadIndent() != standard.firstLineHeadIndent() || justified) {
            style.setFirstLineHeadIndent(mostUsed.firstLineHeadIndent());
            if (justified)
                style.setAlignment(platform::TextAlignment::Justified);
        }
    } else if (justified) {
        style.setAlignment(platform::TextAlignment::Justified);
    }
    return style;
}

// Anchor types are 1 for footnotes, 2 for endnotes and 3 for comments. Any other number falls
// through to footnotes here, as it does in linkedAttributeFor and notesElementWithAnchorType.
const QString& inlineAttributeFor(int anchorType)
{
    return anchorType == 3 ? JXDocxInlineCommentAttributeName
        : anchorType == 2  ? JXDocxInlineEndnoteAttributeName
                           : JXDocxInlineFootnoteAttributeName;
}

const QString& linkedAttributeFor(int anchorType)
{
    return anchorType == 3 ? JXDocxLinkedCommentAttributeName
        : anchorType == 2  ? JXDocxLinkedEndnoteAttributeName
                           : JXDocxLinkedFootnoteAttributeName;
}

// A stored false counts as no value, so text whose inline note attribute was switched off stays in
// the body.
bool hasValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    return true;
}

// The note style over the note's paragraphs; list paragraphs keep their own style, so that a list in a
// note stays a list.
void setNoteParagraphStyle(MutableAttributedString& note, const ParagraphStyle& style)
{
    // The ranges are gathered first and changed afterwards, so that the runs don't change while
    // they are being enumerated.
    QList<Range> plainParagraphs;
    note.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, note.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            const std::optional<ParagraphStyle> own = paragraphStyleIn(value);
            if (!own || own->textLists().isEmpty())
                plainParagraphs.append(range);
        });
    for (const Range& range : std::as_const(plainParagraphs))
        note.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    // This attribute goes from the whole note, list paragraphs included.
    note.removeAttribute(JXDocxParagraphStyleAttributeName, Range(0, note.length()));
}

// A change of the text: the range (of the text before any change) and what replaces it, and the comment
// whose ID goes over a stretch (also of the text before the change).
struct Edit {
    Range range;
    // An empty replacement deletes the range, and an empty range makes the edit a pure insertion.
    platform::AttributedString replacement;
    std::optional<QString> commentID;
    // The ID is put on text only when this range is set too. Footnote and endnote edits carry
    // their number in commentID but leave this empty.
    std::optional<Range> commented;
};

// Where a place of the text before the edits is after them.
qsizetype editedPlace(const QList<Edit>& edits, qsizetype place)
{
    // Adds up the length changes of the edits that end at or before the place, and stops at the
    // first that doesn't, so the edits must be in text order. Replacing 10 to 30 with a
    // 14-character anchor moves place 30 to 24 and leaves place 10 alone.
    qsizetype shift = 0;
    for (const Edit& edit : edits) {
        // An insertion exactly at the place isn't counted, so the place stays in front of it. For
        // a commented stretch from 5 to 10 with its anchor inserted at 10, the end remains 10 and
        // the anchor lies outside the commented range.
        if (edit.range.location + edit.range.length > place || (edit.range.length == 0 && edit.range.location >= place))
            break;
        shift += edit.replacement.length() - edit.range.length;
    }
    return place + shift;
}

// Applies edits in text order in one pass over the text: a long book with hundreds of notes is copied
// once, not moved for every note.
void applyEdits(MutableAttributedString& text, const QList<Edit>& edits)
{
    if (edits.isEmpty())
        return;
    MutableAttributedString result;
    qsizetype at = 0;
    // Copies the untouched text before each edit, then the replacement, and goes on behind the
    // replaced range. The edits must be sorted and must not overlap, or text would be copied
    // twice.
    for (const Edit& edit : edits) {
        if (edit.range.location > at)
            result.append(text.attributedSubstring(Range(at, edit.range.location - at)));
        result.append(edit.replacement);
        at = edit.range.location + edit.range.length;
    }
    if (at < text.length())
        result.append(text.attributedSubstring(Range(at, text.length() - at)));
    // The comment IDs go on once the result is complete, because the places from editedPlace refer
    // to the finished text.
    for (const Edit& edit : edits)
        if (edit.commentID && edit.commented) {
            const qsizetype start = editedPlace(edits, edit.commented->location);
            const qsizetype end = editedPlace(edits, edit.commented->location + edit.commented->length);
            // A stretch with nothing left after the edits gets no ID.
            if (end > start)
                result.addAttribute(JXDocxNoteLinkedCommentIDAttributeName, *edit.commentID, Range(start, end - start));
        }
    text = std::move(result);
}

QString commentDate()
{
    // The Z is quoted text, not a conversion, so the time must already be in UTC. The C locale
    // keeps the digits the same whatever the user's locale is.
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace jxdocxwriternotes

// The converted font is kept in m_plainFonts under the original, so the font manager is asked once
// for each distinct font however many labels and anchors use it.
QFont JXDocxWriter::plainFontFor(const QFont& font)
{
    auto it = m_plainFonts.constFind(font);
    if (it == m_plainFonts.cend())
        it = m_plainFonts.insert(font,
            platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask | platform::ItalicFontMask));
    return it.value();
}

// The number label at the start of a footnote or endnote: the attributes of the note's first character,
// its font made plain, superscript unless the label ends in a full stop.
void JXDocxWriter::insertNumberLabel(platform::MutableAttributedString& note, int anchorType)
{
    using namespace jxdocxwriternotes;
    // An empty note has no first character to ask, so its label starts without attributes.
    platform::Attributes attributes = note.length() > 0 ? note.attributesAtIndex(0) : platform::Attributes();
    if (const QVariant font = attributes.value(platform::FontAttributeName);
        font.metaType() == QMetaType::fromType<QFont>())
        attributes.insert(platform::FontAttributeName, QVariant::fromValue(plainFontFor(font.value<QFont>())));
    const bool periodStyle = footnotesUsePeriodMarkerStyle;
    // Gives the placeholder followed by ". " or by a single space. The text after the placeholder
    // belongs to the note as ordinary text.
    const QString label = labelText + (periodStyle ? QStringLiteral(". ") : QStringLiteral(" "));
    note.replaceCharacters(Range(0, 0), platform::AttributedString(label, attributes));
    // Covers the placeholder alone, so the full stop and the space are not swallowed by the
    // reference mark. The value is the anchor type, from which noteLabelRunElementsForRunInfo
    // picks the footnote or endnote mark.
    note.addAttribute(JXDocxNoteNumberLabelAttributeName, anchorType, Range(0, labelText.size()));
    if (!periodStyle)
        note.addAttribute(platform::SuperscriptAttributeName, 1, Range(0, labelText.size()));
}

// The attributes of a reference anchor, from the body's character it stands by.
platform::Attributes JXDocxWriter::noteAnchorAttributes(
    const platform::Attributes& body, const QString& identifier, int anchorType)
{
    // Starts empty and takes over just the font, the paragraph style and the section information.
    // The attribute that marked the note is therefore not carried on to its anchor.
    platform::Attributes attributes;
    if (const QVariant font = body.value(platform::FontAttributeName); font.metaType() == QMetaType::fromType<QFont>())
        attributes.insert(platform::FontAttributeName, QVariant::fromValue(plainFontFor(font.value<QFont>())));
    for (const QString& name : {platform::ParagraphStyleAttributeName, JXDocxSectionInfoAttributeName})
        if (body.contains(name))
            attributes.insert(name, body.value(name));
    // Footnote and endnote references are raised. The anchor of a comment is not.
    if (anchorType != 3)
        attributes.insert(platform::SuperscriptAttributeName, 1);
    // noteReferenceRunElementsForRunInfo reads this map: ID becomes w:id and Type chooses the
    // reference element. The ID must equal the identifier of the note's record.
    attributes.insert(JXDocxNoteAnchorAttributeName,
        QVariantMap {{QStringLiteral("ID"), identifier}, {QStringLiteral("Type"), anchorType}});
    return attributes;
}

// Returns the body text with anchors in place of the notes, and fills footnotes, endnotes and
// comments on the way. notesElementWithAnchorType writes from those three lists, so it has to run
// after this.
platform::MutableAttributedString JXDocxWriter::splitOutNotesText()
{
    using namespace jxdocxwriternotes;
    MutableAttributedString text(attributedString);
    // A page break right after a table would land in its last cell: it gets an empty paragraph of its own
    // outside the table first.
    {
        const QString& string = text.string();
        QList<qsizetype> insertions;
        for (qsizetype at = string.indexOf(QStringLiteral("\n\u000C")); at >= 0;
             at = string.indexOf(QStringLiteral("\n\u000C"), at + 2)) {
            // Walks back to the start of the paragraph that the line break ends; the style found
            // there tells whether the paragraph lies in a table.
            qsizetype start = at;
            while (start > 0 && string.at(start - 1) != u'\n')
                --start;
            const std::optional<ParagraphStyle> style
                = paragraphStyleIn(text.attribute(platform::ParagraphStyleAttributeName, start));
            // This is the place between the line break and the page break.
            if (style && !style->textBlocks().isEmpty())
                insertions.append(at + 1);
        }
        // Works from the last place to the first, so that an insertion doesn't move the places
        // still to come.
        for (qsizetype i = insertions.size() - 1; i >= 0; --i) {
            const qsizetype at = insertions.at(i);
            Attributes attributes = text.attributesAtIndex(at - 1);
            ParagraphStyle outside = *paragraphStyleIn(attributes.value(platform::ParagraphStyleAttributeName));
            outside.setTextBlocks({});
            outside.setTextLists({});
            // The new line break keeps the other attributes of the cell's last one but has no
            // table or list. "cell", line break, page break becomes "cell", line break, line
            // break, page break, with the second line break outside the table.
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(outside));
            text.replaceCharacters(Range(at, 0), platform::AttributedString(QStringLiteral("\n"), attributes));
        }
    }
    // One pass over the stored runs tells which kinds of notes the text holds at all, so that a long text
    // is walked only for those.
    const QString* const kinds[]
        = {&JXDocxInlineFootnoteAttributeName, &JXDocxLinkedFootnoteAttributeName, &JXDocxInlineEndnoteAttributeName,
            &JXDocxLinkedEndnoteAttributeName, &JXDocxInlineCommentAttributeName, &JXDocxLinkedCommentAttributeName};
    // The flags follow the order of kinds: inline, then linked, for each anchor type. The split
    // below relies on it, as type 2 reads flags 2 and 3, so both must be changed together.
    bool present[6] = {};
    for (qsizetype run = 0; run < text.runCount(); ++run)
        for (const auto& [name, value] : text.runAttributes(run))
            if (name.startsWith(QLatin1String("JXDocx")))
                for (int kind = 0; kind < 6; ++kind)
                    present[kind] = present[kind] || name == *kinds[kind];
    // Inline notes are numbered first and linked ones go on from there: three inline footnotes
    // take 1 to 3 and the first linked one gets 4. When there are no inline notes, next is still
    // 1. Each anchor type counts from 1 again.
    const auto split = [&](int anchorType) {
        qint64 next = 1;
        QList<JXDocxNoteRecord> records;
        if (present[(anchorType - 1) * 2])
            records
                = splitOutInlineNoteInfoObjectsForAnchorType_inText_startNoteID_nextNoteID(anchorType, text, 1, &next);
        if (present[(anchorType - 1) * 2 + 1])
            records += linkedNotesFromText_anchorType_startNoteID_nextNoteID(text, anchorType, next, &next);
        return records;
    };
    // Each call works on the text as the one before left it. The flags stay usable, because an
    // anchor carries none of the six attributes; a flag that no longer holds costs a walk over the
    // text and nothing more.
    footnotes = split(1);
    endnotes = split(2);
    comments = split(3);
    return text;
}

// An inline note is part of the body text itself. Its stretch is copied into a record and replaced
// in the text by an anchor with the record's number. nextNoteID, which may be null, receives the
// first number not used.
QList<JXDocxNoteRecord> JXDocxWriter::splitOutInlineNoteInfoObjectsForAnchorType_inText_startNoteID_nextNoteID(
    int anchorType, platform::MutableAttributedString& text, qint64 startNoteID, qint64* nextNoteID)
{
    using namespace jxdocxwriternotes;
    const QString& attribute = inlineAttributeFor(anchorType);
    // Pictures registered while the note is being cut into runs are filed under this part. The
    // value goes back to 0, not to an earlier one, at the end.
    currentNoteAnchorType = anchorType;
    // The note style looks at the whole text: worked out only when there is a note to give it.
    std::optional<ParagraphStyle> style;
    // The stretches are found first and replaced from the end, so that each replacement leaves the
    // places of the earlier ones as they were.
    QList<Range> stretches;
    text.enumerateAttribute(attribute, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (hasValue(value))
            stretches.append(range);
    });
    // Without an identifier the stretch is deleted and gets no anchor.
    struct Replacement {
        Range stretch;
        std::optional<QString> identifier;
        std::optional<Range> commented;
    };
    QList<Replacement> replacements;
    QList<JXDocxNoteRecord> records;
    qint64 number = startNoteID;
    // The text stays unchanged throughout this loop, so the stretches and the commented ranges all
    // refer to the same places. The changes are made together by applyEdits.
    for (const Range& stretch : std::as_const(stretches)) {
        MutableAttributedString note(text.attributedSubstring(stretch));
        trimWhitespaceFromText(note);
        // A note of nothing but whitespace vanishes from the body without using up a number, so
        // the numbering has no gap.
        if (note.length() == 0) {
            replacements.append({stretch, std::nullopt, std::nullopt});
            continue;
        }
        if (anchorType != 3) {
            if (!style)
                style = noteParagraphStyle(text, indentFootnotesToMatchText);
            // The label goes in before the style is set, so that the style covers the label as
            // well.
            insertNumberLabel(note, anchorType);
            setNoteParagraphStyle(note, *style);
        } else {
            // A comment has no number label, and its paragraphs all take the default style, those
            // in lists included.
            note.addAttribute(platform::ParagraphStyleAttributeName,
                QVariant::fromValue(ParagraphStyle::defaultParagraphStyle()), Range(0, note.length()));
        }
        JXDocxNoteRecord record;
        record.identifier = QString::number(number++);
        // The runs are cut after the label and style are in place, since later changes to the note
        // would not be planned for here.
        record.paraRuns = paragraphRunsForText(note);
        std::optional<Range> commented;
        // The commented text is the one directly before the comment, so its last character is
        // looked up. The search is limited to the text before the stretch: with commented text
        // from 10 to 14 and the comment from 14 to 30, the range found can't reach past 14. A
        // comment at the very start has nothing before it.
        if (anchorType == 3 && stretch.location > 0) {
            Range found;
            const QVariant anchor = text.attribute(
                JXDocxInlineCommentAnchorAttributeName, stretch.location - 1, &found, Range(0, stretch.location));
            if (anchor.isValid() && !anchor.isNull()) {
                commented = found;
                record.author = anchor.toMap().value(JXDocxLinkedCommentAuthor).toString();
            }
        }
        records.append(record);
        replacements.append({stretch, record.identifier, commented});
    }
    QList<Edit> edits;
    edits.reserve(replacements.size());
    for (const Replacement& replacement : std::as_const(replacements)) {
        if (!replacement.identifier) {
            edits.append({replacement.stretch, platform::AttributedString(), std::nullopt, std::nullopt});
            continue;
        }
        // The first character of the note itself gives the font and paragraph style, since the
        // stretch still stands in the text at this point.
        const Attributes attributes = noteAnchorAttributes(
            text.attributesAtIndex(replacement.stretch.location), *replacement.identifier, anchorType);
        edits.append({replacement.stretch, platform::AttributedString(anchorText, attributes), replacement.identifier,
            replacement.commented});
    }
    applyEdits(text, edits);
    // Two notes starting from 1 leave 3 here.
    if (nextNoteID)
        *nextNoteID = number;
    currentNoteAnchorType = 0;
    return records;
}

// A linked note has its text in the attribute's value, while the stretch under the attribute is
// body text. That stretch therefore stays, and the anchor is inserted right behind it.
QList<JXDocxNoteRecord> JXDocxWriter::linkedNotesFromText_anchorType_startNoteID_nextNoteID(
    platform::MutableAttributedString& text, int anchorType, qint64 startNoteID, qint64* nextNoteID)
{
    using namespace jxdocxwriternotes;
    const QString& attribute = linkedAttributeFor(anchorType);
    currentNoteAnchorType = anchorType;
    QList<std::pair<Range, QVariant>> stretches;
    text.enumerateAttribute(attribute, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid() && !value.isNull())
            stretches.append({range, value});
    });
    // The note style looks at the whole text: worked out only when there are notes to give it.
    std::optional<ParagraphStyle> style;
    std::optional<double> indent;
    // With linkedFootnotesUseDefaultParagraphStyle the notes take the common note style. Otherwise
    // they keep their own, with at most the first-line indent changed to the body's. With neither
    // flag set they stay as they are.
    if (!stretches.isEmpty() && anchorType != 3) {
        if (linkedFootnotesUseDefaultParagraphStyle)
            style = noteParagraphStyle(text, indentFootnotesToMatchText);
        else if (indentFootnotesToMatchText)
            indent = mostUsedParagraphStyleInText(text).firstLineHeadIndent();
    }
    QList<std::pair<Range, QString>> anchors;
    QList<JXDocxNoteRecord> records;
    qint64 number = startNoteID;
    for (const auto& [stretch, value] : std::as_const(stretches)) {
        // For a comment the value is a map holding text and author. For a footnote or endnote the
        // value is the text itself.
        const std::optional<platform::AttributedString> noteText
            = attributedTextValue(anchorType == 3 ? value.toMap().value(JXDocxLinkedCommentText) : value);
        // A note without usable text uses no number and gets no anchor, and the body text under it
        // stays.
        if (!noteText || noteText->isEmpty())
            continue;
        MutableAttributedString note(*noteText);
        if (anchorType != 3) {
            insertNumberLabel(note, anchorType);
            // The style replaces that of the whole note except for its lists, while the indent
            // alone leaves the rest of each paragraph's style as it was.
            if (style)
                setNoteParagraphStyle(note, *style);
            else if (indent)
                updateNotesText_withFirstLineIndent(note, *indent);
        } else {
            note.addAttribute(platform::ParagraphStyleAttributeName,
                QVariant::fromValue(ParagraphStyle::defaultParagraphStyle()), Range(0, note.length()));
        }
        JXDocxNoteRecord record;
        record.identifier = QString::number(number++);
        record.paraRuns = paragraphRunsForText(note);
        if (anchorType == 3)
            record.author = value.toMap().value(JXDocxLinkedCommentAuthor).toString();
        records.append(record);
        anchors.append({stretch, record.identifier});
    }
    QList<Edit> edits;
    edits.reserve(anchors.size());
    for (const auto& [stretch, identifier] : std::as_const(anchors)) {
        // The anchor looks like the last character of the stretch, the one it follows.
        const Attributes attributes = noteAnchorAttributes(
            text.attributesAtIndex(stretch.location + stretch.length - 1), identifier, anchorType);
        // The empty range makes this an insertion: a stretch at 5 with length 3 gets its anchor at
        // 8. For a comment the stretch is also the commented text.
        edits.append({Range(stretch.location + stretch.length, 0), platform::AttributedString(anchorText, attributes),
            identifier, anchorType == 3 ? std::optional<Range>(stretch) : std::nullopt});
    }
    applyEdits(text, edits);
    if (nextNoteID)
        *nextNoteID = number;
    currentNoteAnchorType = 0;
    return records;
}

// Changes the first-line indent alone and keeps everything else in each paragraph's style. Text
// without a style is treated as having the default one.
void JXDocxWriter::updateNotesText_withFirstLineIndent(platform::MutableAttributedString& text, double indent)
{
    using namespace jxdocxwriternotes;
    QList<std::pair<Range, ParagraphStyle>> changes;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            const ParagraphStyle style = paragraphStyleIn(value).value_or(ParagraphStyle::defaultParagraphStyle());
            // Centered paragraphs and those with a head indent of their own keep their layout, and
            // those that already have the indent need no change.
            if (style.firstLineHeadIndent() == indent || style.alignment() == platform::TextAlignment::Center
                || style.headIndent() != 0)
                return;
            ParagraphStyle indented = style;
            indented.setFirstLineHeadIndent(indent);
            changes.append({range, indented});
        });
    text.beginEditing();
    for (const auto& [range, style] : std::as_const(changes))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    text.endEditing();
}

// Writes a run with the reference in place of the placeholder text. A run without an anchor ID is
// written as ordinary text.
QList<JXDocxElement> JXDocxWriter::noteReferenceRunElementsForRunInfo(const JXDocxRunInfo& run)
{
    const platform::Attributes attributes = run.attribs.value_or(platform::Attributes());
    const QVariantMap anchor = attributes.value(JXDocxNoteAnchorAttributeName).toMap();
    if (!anchor.contains(QStringLiteral("ID")))
        return runElementsForRunInfo(run);
    const int type = anchor.value(QStringLiteral("Type")).toInt();
    JXDocxElement element("w:r");
    // The run keeps the anchor's own properties, which noteAnchorAttributes chose.
    element.append(runPropertiesElementForAttributes(attributes));
    JXDocxElement reference(type == 3 ? "w:commentReference"
            : type == 2               ? "w:endnoteReference"
                                      : "w:footnoteReference");
    reference.attribute("w:id", anchor.value(QStringLiteral("ID")).toString());
    element.append(reference);
    return {element};
}

// The counterpart inside the note: the run under the label attribute becomes the mark that shows
// the note's own number. Other runs of the note go through as ordinary text.
QList<JXDocxElement> JXDocxWriter::noteLabelRunElementsForRunInfo(const JXDocxRunInfo& run)
{
    const platform::Attributes attributes = run.attribs.value_or(platform::Attributes());
    const QVariant label = attributes.value(JXDocxNoteNumberLabelAttributeName);
    if (!label.isValid())
        return runElementsForRunInfo(run);
    JXDocxElement element("w:r");
    element.append(runPropertiesElementForAttributes(attributes));
    element.append(JXDocxElement(label.toInt() == 2 ? "w:endnoteRef" : "w:footnoteRef"));
    return {element};
}

// Builds the whole part for one anchor type from the records that splitOutNotesText collected.
// With no records, a footnote or endnote part still holds its two separators, and a comment part
// is a bare root.
JXDocxElement JXDocxWriter::notesElementWithAnchorType(int anchorType)
{
    JXDocxElement root = JXDocxElement::partRoot(anchorType == 3 ? "w:comments"
            : anchorType == 2                                    ? "w:endnotes"
                                                                 : "w:footnotes",
        {"wpc", "mo", "mc", "mv", "o", "r", "m", "v", "wp14", "wp", "w10", "w", "w14", "w15", "wpg", "wpi", "wne",
            "wps"},
        QStringLiteral("w14 w15 wp14"));
    const QByteArray noteName = anchorType == 3 ? "w:comment" : anchorType == 2 ? "w:endnote" : "w:footnote";
    if (anchorType != 3) {
        // The separators are notes with the fixed IDs -1 and 0. splitOutNotesText numbers from 1,
        // so they can't clash with a real note. Comments have no separators.
        for (const auto& [type, identifier, mark] : {std::tuple {"separator", "-1", "w:separator"},
                 std::tuple {"continuationSeparator", "0", "w:continuationSeparator"}}) {
            JXDocxElement note(noteName);
            note.attribute("w:type", QLatin1String(type)).attribute("w:id", QLatin1String(identifier));
            JXDocxElement run("w:r");
            run.append(JXDocxElement(mark));
            JXDocxElement paragraph("w:p");
            paragraph.append(run);
            note.append(paragraph);
            root.append(note);
        }
    }
    const QList<JXDocxNoteRecord>& records = anchorType == 3 ? comments : anchorType == 2 ? endnotes : footnotes;
    // Taken once, so all comments of the part carry the same time.
    const QString date = jxdocxwriternotes::commentDate();
    // Links and pictures of the notes resolve in this part's own relationships.
    const int previousType = currentNoteAnchorType;
    currentNoteAnchorType = anchorType;
    for (const JXDocxNoteRecord& record : records) {
        JXDocxElement note(noteName);
        note.attribute("w:id", record.identifier);
        if (anchorType == 3) {
            // An unknown author leaves the attribute out instead of writing an empty one.
            if (!record.author.isEmpty())
                note.attribute("w:author", JXStringUtilities::validXMLString(record.author));
            note.attribute("w:date", date);
        }
        for (const JXDocxParagraphRunInfo& info : record.paraRuns)
            note.append(paragraphOrTableElementForParagraphRunInfo_runType(info, 2));
        // A note holds at least one paragraph; what its runs leave open ends with the note.
        if (!note.hasChildren())
            note.append(JXDocxElement("w:p"));
        // The ends must go in before the note is appended to the root, so that a range or bookmark
        // opened in one note doesn't run into the next.
        closeOpenCommentRange(note);
        closeOpenBookmark(note);
        root.append(note);
    }
    currentNoteAnchorType = previousType;
    return root;
}
