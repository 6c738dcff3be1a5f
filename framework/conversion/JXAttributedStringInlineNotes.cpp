/*
 * Turns annotations and footnotes that a rich text carries as attributes into visible text:
 * bracketed notes in place, or numbered markers with endnotes. An option map becomes Options, then
 * convert handles annotations first and footnotes second on a copy; each footnote taken out leaves
 * a record whose identifier ties its marker to its label. The records follow the text as one list,
 * or are collected by section and inserted under headings. The grouped entry point can also cut
 * the text at page breaks or a placeholder and convert each piece alone, which starts the numbers
 * again at 1.
 */
#include "framework/conversion/JXAttributedStringInlineNotes.h"

#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/conversion/JXStringFootnoteNumbers.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/notes/JXAttributedStringLinkedCommentAnnotations.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/HtmlWriter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace inlinenotes {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// Bits of Options::markerStyle. The default 6 sets both, giving a smaller number without brackets;
// 4 alone gives a smaller "[3]", 2 alone a bare "3" in full size.
constexpr quint64 BareNumberMarkerBit = 2;
constexpr quint64 SmallerMarkerBit = 4;
// Two characters, a line break and then a form feed. A form feed without the line break before it
// does not end a section.
const QString PageBreak = QStringLiteral("\n\f");
// U+2060 has no width and forbids a line break, so a bare number stays on the line of the word it
// follows.
const QString WordJoiner = QString(QChar(0x2060));

// The options with their defaults.
struct Options {
    // Handed on unread to stringFromInteger_footnoteStyle, which makes the number text.
    quint64 numberStyle = 0;
    quint64 markerStyle = 6;
    // 0 is plain line breaks, 2 a row of hyphens; other values give the drawn rule.
    qint64 separatorType = 1;
    // When set, endnotes take the indents of the body text. Otherwise they start at 0, and grouped
    // ones also get a hanging indent as wide as the widest label.
    bool indentToMatchText = false;
    bool singleLineSpacing = false;
    // Labels in the list read "3." instead of "[3]"; the markers in the text are not affected.
    bool periodStyle = false;
    bool placedInline = false;
    QString footnoteOpening = QStringLiteral("[");
    QString footnoteClosing = QStringLiteral("]");
    // Prefix and suffix take effect only for footnotes placed inline, and there only together with
    // trim.
    QString paragraphPrefix;
    QString paragraphSuffix;
    QString annotationOpening = QStringLiteral("[");
    QString annotationClosing = QStringLiteral("]");
    bool trim = false;
    // An extra attribute for the inserted markers, so that they can be told from the note's own
    // text. An empty name means none.
    QString enclosingName;
    QVariant enclosingValue;
    bool centerHeadings = false;
    QFont headingsFont;
    // Matters only for separator type 0: the list then starts after one line break instead of two.
    bool noNewlineBeforeFootnotes = false;

    bool bareNumber() const { return markerStyle & BareNumberMarkerBit; }
    bool smaller() const { return markerStyle & SmallerMarkerBit; }
    QString markerFor(const QString& number) const
    {
        // For number "4" this gives "4" with the bare bit set and "[4]" without it.
        return bareNumber() ? number : QStringLiteral("[%1]").arg(number);
    }
    // The full stop of the period style is not part of the label. insertLabel adds it afterwards,
    // and code that measures or steps over a label has to count it separately.
    QString labelFor(const QString& number) const { return periodStyle && !bareNumber() ? number : markerFor(number); }
};

// Missing keys leave the defaults in place, so an empty map is valid input.
Options readOptions(const QVariantMap& map)
{
    Options options;
    // Replaces the default only if the key is present. A caller can therefore switch off a bracket
    // by passing an empty string, which differs from not passing the key.
    const auto text = [&map](const QString& key, QString& target) {
        if (map.contains(key))
            target = map.value(key).toString();
    };
    // The second argument stands in for a missing key only; a value that is present but cannot be
    // read as a number becomes 0.
    options.numberStyle = map.value(JXInlineFootnotesStyle, 0).toULongLong();
    options.markerStyle = map.value(JXInlineFootnotesMarkerStyle, 6).toULongLong();
    options.separatorType = map.value(JXInlineFootnotesSeparatorType, 1).toLongLong();
    options.indentToMatchText = map.value(JXInlineFootnotesIndentToMatchText).toBool();
    options.singleLineSpacing = map.value(JXInlineFootnotesUseSingleLineSpacing).toBool();
    options.periodStyle = map.value(JXInlineFootnotesUsePeriodMarkerStyle).toBool();
    options.placedInline = map.value(JXInlineFootnotesPlacedInlinewithMarkers).toBool();
    text(JXInlineFootnoteOpeningMarker, options.footnoteOpening);
    text(JXInlineFootnoteClosingMarker, options.footnoteClosing);
    text(JXInlineFootnoteParagraphPrefix, options.paragraphPrefix);
    text(JXInlineFootnoteParagraphSuffix, options.paragraphSuffix);
    text(JXInlineAnnotationOpeningMarker, options.annotationOpening);
    text(JXInlineAnnotationClosingMarker, options.annotationClosing);
    options.trim = map.value(JXInlineNotesTrimWhitespaceBetweenMarkers).toBool();
    // Just one attribute is used. With several entries it is the one whose key sorts first, since
    // QVariantMap keeps its keys in order.
    const QVariantMap enclosing = map.value(JXInlineEnclosingMarkersAttribute).toMap();
    if (!enclosing.isEmpty()) {
        options.enclosingName = enclosing.firstKey();
        options.enclosingValue = enclosing.first();
    }
    options.centerHeadings = map.value(JXInlineFootnotesCenterHeadings).toBool();
    const QVariant headingsFont = map.value(JXInlineFootnotesHeadingsFont);
    // The type is compared exactly, so a missing value or one of another type, such as a font
    // name, falls back to the user font.
    options.headingsFont = headingsFont.metaType().id() == QMetaType::QFont ? headingsFont.value<QFont>()
                                                                            : platform::FontManager::userFont();
    options.noNewlineBeforeFootnotes = map.value(JXInlineNoNewlineBeforeFootnotes).toBool();
    return options;
}

bool isBlank(QChar c)
{
    return platform::CharacterSet::whitespaceAndNewline().contains(c.unicode());
}

// For text that borrows the look of its neighbour. If a note begins with a picture, copying the
// attachment attribute as well would tie the picture to the marker. The index must be that of an
// existing character.
Attributes attributesWithoutAttachmentAt(const AttributedString& text, qsizetype index)
{
    Attributes attributes = text.attributesAtIndex(index);
    attributes.remove(platform::AttachmentAttributeName);
    return attributes;
}

// Deletes white space and line breaks at both ends of run; answers the run that remains.
Range trimRun(MutableAttributedString& text, Range run)
{
    const QString& string = text.string();
    qsizetype end = run.max();
    // Both scans finish before anything is deleted. In a run of blanks only, end moves down to the
    // run's start, so the first deletion takes the whole run and the answer is an empty range
    // there.
    while (end > run.location && isBlank(string.at(end - 1)))
        --end;
    qsizetype start = run.location;
    while (start < end && isBlank(string.at(start)))
        ++start;
    // The tail goes first, because deleting the head would shift it. For "  abc  " at 10, the
    // ranges (15, 2) and then (10, 2) are deleted and (10, 3) is answered.
    if (end < run.max())
        text.deleteCharacters(Range(end, run.max() - end));
    if (start > run.location)
        text.deleteCharacters(Range(run.location, start - run.location));
    return Range(run.location, end - start);
}

// Puts opening at start and closing at end (end first), the opening taking the attributes of the character
// after it; both lose their link and get the enclosing attribute. Answers the range from the opening to the
// end of the closing marker.
Range insertMarkers(MutableAttributedString& text, qsizetype start, qsizetype end, const QString& opening,
    const QString& closing, const Options& options)
{
    // Putting in the closing marker first keeps start valid. The ranges below are in the final
    // text: with start 5, end 8 and one-character markers they are (5, 1) and (9, 1), and the
    // answer is (5, 5).
    text.replaceCharacters(Range(end, 0), closing);
    text.replaceCharacters(Range(start, 0), opening);
    const Range openingRange(start, opening.length());
    const Range closingRange(end + opening.length(), closing.length());
    // Replaces all attributes of the opening marker, so nothing from the text before the note
    // stays on it. If start equals end, the character after it is the first one of the closing
    // marker.
    if (openingRange.max() < text.length() && !opening.isEmpty())
        text.setAttributes(attributesWithoutAttachmentAt(text, openingRange.max()), openingRange);
    for (const Range marker : {openingRange, closingRange}) {
        // Either marker may be an empty string, and then there is nothing to change.
        if (marker.isEmpty())
            continue;
        text.removeAttribute(platform::LinkAttributeName, marker);
        if (!options.enclosingName.isEmpty() && options.enclosingValue.isValid())
            text.addAttribute(options.enclosingName, options.enclosingValue, marker);
    }
    return Range(start, closingRange.max() - start);
}

// Puts the markers close around the words and leaves blanks at the ends outside: " note " becomes
// " [note] ". With trim those blanks are deleted first and the result is "[note]". The annotation
// attribute is taken off beforehand, so the new text no longer counts as an annotation.
void convertAnnotation(MutableAttributedString& text, Range run, const QColor& color, const Options& options)
{
    text.removeAttribute(JXAnnotationAttributeName, run);
    if (options.trim)
        run = trimRun(text, run);
    const QString& string = text.string();
    qsizetype start = run.location;
    while (start < run.max() && isBlank(string.at(start)))
        ++start;
    qsizetype end = run.max();
    while (end > start && isBlank(string.at(end - 1)))
        --end;
    // Nothing but blanks, or nothing at all after trimming. The markers then go around the whole
    // run, so an annotation of two spaces becomes "[  ]".
    if (start == run.max()) {
        start = run.location;
        end = run.max();
    }
    const Range marked = insertMarkers(text, start, end, options.annotationOpening, options.annotationClosing, options);
    text.addAttribute(platform::ForegroundColorAttributeName, color, marked);
    // Covers the blanks outside the markers too, unlike marked. Comment colours and footnotes are
    // looked for after the annotations, and without these two attributes those passes leave this
    // stretch alone.
    const Range whole(
        run.location, run.length + options.annotationOpening.length() + options.annotationClosing.length());
    text.removeAttribute(JXFootnoteAttributeName, whole);
    text.removeAttribute(JXCommentAttributeName, whole);
}

// Keeps the footnote's text where it stands and encloses it. No number is used and no endnote
// record arises.
void placeFootnoteInline(MutableAttributedString& text, Range run, const Options& options)
{
    if (options.trim) {
        run = trimRun(text, run);
        // The paragraph marks go in before the outer markers and so end up inside them. The call
        // answers how many characters it added; without adding these to the run, the closing
        // marker would land before the end of the note.
        if (!options.paragraphPrefix.isEmpty() || !options.paragraphSuffix.isEmpty())
            run.length += JXMutableAttributedStringAdditions::
                encloseParagraphsInRange_withPrefix_suffix_markerAttributeName_markerAttributeValue(text, run,
                    options.paragraphPrefix, options.paragraphSuffix, options.enclosingName, options.enclosingValue);
    }
    const Range whole
        = insertMarkers(text, run.location, run.max(), options.footnoteOpening, options.footnoteClosing, options);
    text.removeAttribute(JXAnnotationAttributeName, whole);
    text.removeAttribute(JXCommentAttributeName, whole);
}

// Replaces the footnote run by its numbered marker and answers the endnote record; delta receives the
// change in length. The marker's font is taken at this marker, from the text before it.
JXEndnoteRecord replaceFootnoteByMarker(MutableAttributedString& text, Range run, qint64 number, const Options& options,
    bool trimRecordText, qsizetype& delta)
{
    // The record text and the marker's attributes have to be taken before replaceCharacters, which
    // destroys the run they come from.
    const QString numberText
        = JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(number, options.numberStyle);
    JXEndnoteRecord record;
    // Stored on the marker here and on the label by insertLabel; this common value is what
    // connects the two places.
    record.identifier = JXStringUtilities::uniqueString();
    record.label = options.labelFor(numberText);
    AttributedString recordText = JXAttributedStringAdditions::attributedSubstringWithoutTextBlocksFromRange(text, run);
    if (trimRecordText)
        recordText = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(recordText);
    record.text = recordText;

    // The empty range at the run's start is a position rather than the footnote's text, so the
    // marker follows its surroundings and not the style of the note.
    const Attributes markerAttributes
        = JXAttributedStringFootnoteProcessing::footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
            text, Range(run.location, 0), options.bareNumber(), options.smaller());
    const QString joiner = options.bareNumber() ? WordJoiner : QString();
    const QString marker = options.markerFor(numberText);
    text.replaceCharacters(run, joiner + marker);
    // Leaves out the joiner, so the identifier and the marker's look cover the visible characters
    // only.
    const Range markerRange(run.location + joiner.length(), marker.length());
    if (options.bareNumber() || options.smaller())
        text.addAttributes(markerAttributes, markerRange);
    text.addAttribute(JXInlineFootnoteMarkerAttributeName, record.identifier, markerRange);
    text.removeAttribute(platform::ForegroundColorAttributeName, markerRange);
    // Negative when the text shrinks. A note of 20 characters replaced by a joiner and "3" gives 1
    // + 1 - 20 = -18. Section walking needs this to find where the next section begins.
    delta = joiner.length() + marker.length() - run.length;
    return record;
}

// An explicit default paragraph style keeps inserted line breaks from taking over indents or
// spacing of the body text.
Attributes lineBreakAttributes()
{
    return Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle())}};
}

AttributedString lineBreaks(int count)
{
    return AttributedString(QString(count, QLatin1Char('\n')), lineBreakAttributes());
}

// The drawn rule: a transparent picture 150 points wide and as high as the font size before it, with a
// black bar of one point at half its height.
AttributedString ruleAttachment(const AttributedString& textBefore)
{
    QFont font;
    bool hasFont = false;
    // The last character is read, so empty text has to be ruled out first.
    if (!textBefore.isEmpty()) {
        const QVariant value = textBefore.attribute(platform::FontAttributeName, textBefore.length() - 1);
        hasFont = value.metaType().id() == QMetaType::QFont;
        if (hasFont)
            font = value.value<QFont>();
    }
    // pointSizeF is -1 for a font whose size was set in pixels; such a font, like a missing one,
    // gives a height of 12.
    const double height = hasFont && font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    // For a height of 12 the bar starts at 12 - 6 - 1 = 5.
    const double barTop = height - std::round(height / 2.0) - 1.0;
    const platform::Image rule = platform::Image::drawn(
        QSizeF(150, height), [barTop](QPainter& painter) { painter.fillRect(QRectF(0, barTop, 150, 1), Qt::black); });
    // Web pages leave pictures out: there the rule is drawn by the page itself.
    Attributes attributes {{JXKeepWithNextAttributeName, 1}, {platform::HtmlWriter::HorizontalRuleAttributeName, true}};
    // Lets text measured or styled after the rule find the same font as before it.
    if (hasFont)
        attributes.insert(platform::FontAttributeName, font);
    return JXAttributedStringAttachmentsMac::initWithImage_attributes_preferredFilename(
        rule, attributes, QStringLiteral("Rule.png"));
}

// The separator between a text and its endnotes, as the separator type asks.
AttributedString separator(const AttributedString& textBefore, qint64 type, bool atPlaceholder)
{
    // At a placeholder the text before already ends where the list should begin, so no break is
    // added.
    if (type == 0)
        return atPlaceholder ? AttributedString() : lineBreaks(1);
    MutableAttributedString result(atPlaceholder ? AttributedString() : lineBreaks(2));
    if (type == 2) {
        result.append(AttributedString(QStringLiteral("----------"), lineBreakAttributes()));
        return result;
    }
    // At a placeholder the rule follows the body text and takes its font size. Otherwise it
    // follows the two line breaks just made, which carry no font, and gets the height of 12.
    const AttributedString before = result.isEmpty() ? textBefore : AttributedString(result);
    result.append(ruleAttachment(before));
    return result;
}

// Text without a most used style counts as having the default one, so callers need no check of
// their own.
ParagraphStyle referenceStyle(const AttributedString& text)
{
    return JXAttributedStringDiffExtensions::mostUsedParagraphStyle(text).value_or(ParagraphStyle());
}

// The endnote paragraph's style: the text's own, with the given indents and the spacing and alignment of
// the body text (single spacing when asked).
ParagraphStyle endnoteStyle(const ParagraphStyle& own, const ParagraphStyle& reference, double firstLine, double head,
    double tail, const Options& options)
{
    // Starting from a copy keeps whatever is not set below, for instance the note's own tab stops.
    ParagraphStyle style = own;
    style.setFirstLineHeadIndent(firstLine);
    style.setHeadIndent(head);
    style.setTailIndent(tail);
    if (options.singleLineSpacing) {
        style.setLineHeightMultiple(1.0);
        // Zero means no limit for the line height, so the font alone decides it.
        style.setMaximumLineHeight(0);
        style.setMinimumLineHeight(0);
        style.setLineSpacing(0);
        style.setParagraphSpacing(0);
        style.setParagraphSpacingBefore(0);
    } else {
        style.setLineHeightMultiple(reference.lineHeightMultiple());
        style.setMaximumLineHeight(reference.maximumLineHeight());
        style.setMinimumLineHeight(reference.minimumLineHeight());
        style.setLineSpacing(reference.lineSpacing());
        style.setParagraphSpacing(reference.paragraphSpacing());
        style.setParagraphSpacingBefore(reference.paragraphSpacingBefore());
    }
    style.setAlignment(reference.alignment());
    return style;
}

// No value means that the character has no style, which is different from a default style:
// appendEndnotes then leaves the paragraph as it is, while the grouped list starts from a default
// style.
std::optional<ParagraphStyle> paragraphStyleAt(const AttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// Appends (inserts at index) the label, its full stop and identifier; answers the label's range.
Range insertLabel(MutableAttributedString& text, qsizetype index, const JXEndnoteRecord& record,
    const Attributes& labelAttributes, const Options& options)
{
    text.replaceCharacters(Range(index, 0), record.label);
    const Range label(index, record.label.length());
    // The colour is removed before the label attributes are added, so a colour among those would
    // still take effect.
    text.removeAttribute(platform::ForegroundColorAttributeName, label);
    text.addAttributes(labelAttributes, label);
    // The answered range ends before the full stop. In period style a caller that goes on
    // inserting must step one character further.
    if (options.periodStyle)
        text.replaceCharacters(Range(label.max(), 0), QStringLiteral("."));
    text.addAttribute(JXInlineFootnoteLabelAttributeName, record.identifier, label);
    return label;
}

// The endnotes after the text (one list of one call).
void appendEndnotes(MutableAttributedString& text, const QList<JXEndnoteRecord>& records, const Options& options)
{
    // Each record brings its own line break. Type 0 therefore gives two breaks before the first
    // endnote, and one if the extra newline is turned off.
    if (options.separatorType != 0 || !options.noNewlineBeforeFootnotes)
        text.append(separator(text, options.separatorType, false));
    // Taken before the first endnote is added, so the notes themselves have no say in which style
    // is the most used.
    const ParagraphStyle reference = referenceStyle(text);
    const double firstLine = options.indentToMatchText ? reference.firstLineHeadIndent() : 0;
    const double head = options.indentToMatchText ? reference.headIndent() : 0;
    const double tail = options.indentToMatchText ? reference.tailIndent() : 0;
    std::optional<Attributes> labelAttributes;
    for (const JXEndnoteRecord& record : records) {
        const AttributedString noteText = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(record.text);
        // One set of label attributes per list, from the first endnote's text.
        if (!labelAttributes)
            labelAttributes = JXAttributedStringFootnoteProcessing::
                footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(noteText,
                    Range(0, noteText.length()), options.bareNumber() && !options.periodStyle,
                    options.smaller() && !options.periodStyle);
        text.append(lineBreaks(1));
        const Range label = insertLabel(text, text.length(), record, *labelAttributes, options);
        // An empty note still gets its label, so the numbers in the list have no gaps.
        if (noteText.isEmpty())
            continue;
        text.replaceCharacters(Range(text.length(), 0), QStringLiteral(" "));
        // The inserted space may take on the label's attributes; the identifier must end with the
        // label.
        text.removeAttribute(JXInlineFootnoteLabelAttributeName, Range(text.length() - 1, 1));
        text.append(noteText);
        // The style of the note's first character is laid over the label and the whole note,
        // including later paragraphs of a note that has several.
        if (const std::optional<ParagraphStyle> own = paragraphStyleAt(noteText, 0))
            text.addAttribute(platform::ParagraphStyleAttributeName,
                QVariant::fromValue(endnoteStyle(*own, reference, firstLine, head, tail, options)),
                Range(label.location, text.length() - label.location));
    }
}

// Skip leaves footnotes and their attribute untouched, for a caller that goes on to number them by
// section.
enum class FootnotePass { Convert, Skip };

// For each kind of note there are three outcomes: its flag set converts it, its flag off with
// deleteOthers deletes it, and both off leaves it in the text with its attribute. The source is
// not changed; all edits are made on a copy.
MutableAttributedString convert(const AttributedString& source, bool annotations, bool footnotes, bool deleteOthers,
    const Options& options, FootnotePass footnotePass)
{
    // Asked of the source, because the next step turns linked comments into annotations.
    const bool hasLinkedCommentText = JXAttributedStringAttributeUtilities::attribute_existsInRange(
        source, JXLinkedCommentAttributeName, Range(0, source.length()));
    // The passes below look only for the plain annotation and footnote attributes, so linked
    // comments and tagged footnotes have to be brought into that form first.
    MutableAttributedString text
        = JXAttributedStringPlumener::attributedStringByConvertingLinkedCommentsToAnnotations(source);
    text = JXAttributedStringAdditions::attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(text);
    text = JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(text);

    text.beginEditing();
    if (annotations || deleteOthers) {
        text.enumerateAttribute(JXAnnotationAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
            [&](const QVariant& value, Range run, bool&) {
                // Stretches without the attribute are reported too, with an invalid value. Since
                // the callback changes the length of the text, the runs it receives must be
                // positions in the text as already edited.
                if (!value.isValid() || run.isEmpty())
                    return;
                if (!annotations)
                    text.deleteCharacters(run);
                else
                    convertAnnotation(text, run, value.value<QColor>(), options);
            });
    }
    if (annotations && hasLinkedCommentText) {
        text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
            [&](const QVariant& value, Range run, bool&) {
                const JXCommentRef comment = platform::identityObject<JXComment>(value);
                if (comment && comment->color().isValid())
                    text.addAttribute(platform::BackgroundColorAttributeName, comment->color(), run);
            });
    }
    QList<JXEndnoteRecord> records;
    if (footnotePass == FootnotePass::Convert && (footnotes || deleteOthers)) {
        qint64 number = 1;
        text.enumerateAttribute(JXFootnoteAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
            [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid() || run.isEmpty())
                    return;
                if (!footnotes) {
                    text.deleteCharacters(run);
                    return;
                }
                // Done before the text is copied into the record, so that the endnote is not
                // itself marked as a footnote.
                text.removeAttribute(JXFootnoteAttributeName, run);
                if (options.placedInline) {
                    placeFootnoteInline(text, run, options);
                    return;
                }
                qsizetype delta = 0;
                // The change in length is not needed here, as the list goes to the end of the text
                // whatever its length is by then.
                records.append(replaceFootnoteByMarker(text, run, number++, options, false, delta));
            });
    }
    // Waits until the enumeration is over, so the list cannot become part of what is being
    // enumerated.
    if (!records.isEmpty())
        appendEndnotes(text, records, options);
    text.endEditing();
    return text;
}

// Grouping.

Range lastPlaceholder(const QString& string)
{
    // Searches from the end, so the last placeholder counts if there are several. An escaped one
    // is skipped and stays as ordinary text.
    return StringEscapeParsing::rangeOfUnescapedString_options(
        string, JXEndnotesPlacementMarker, platform::BackwardsSearch);
}

// Writes headings and endnotes at one spot, with insertion as a cursor that must move by exactly
// the length of each piece put in. Markers are already in the text, and sections must hold at
// least one record.
void insertGroupedEndnotes(
    MutableAttributedString& text, const QList<JXEndnoteSection>& sections, const Options& options, quint64 groupType)
{
    qsizetype insertion = text.length();
    bool atPlaceholder = false;
    // Type 3 uses the placeholder and removes it, type 2 goes before the last page break. If what
    // they look for is missing, and for other types, the list goes to the end.
    if (groupType == 3) {
        const Range placeholder = lastPlaceholder(text.string());
        if (!placeholder.isNotFound()) {
            text.deleteCharacters(placeholder);
            insertion = placeholder.location;
            atPlaceholder = true;
        }
    } else if (groupType == 2) {
        const qsizetype pageBreak = text.string().lastIndexOf(PageBreak);
        if (pageBreak >= 0)
            insertion = pageBreak;
    }
    const AttributedString separatorText
        = separator(text.attributedSubstring(Range(0, insertion)), options.separatorType, atPlaceholder);
    text.insert(separatorText, insertion);
    insertion += separatorText.length();

    const ParagraphStyle reference = referenceStyle(text);
    Attributes labelAttributes;
    double endnoteIndent = 0;
    bool hasLabelFont = false;
    // One set of label attributes serves all sections. It comes from the first record that has
    // text and stays empty if none has.
    for (const JXEndnoteSection& section : sections) {
        for (const JXEndnoteRecord& record : section.footnotes) {
            if (record.text.isEmpty() || hasLabelFont)
                continue;
            labelAttributes = JXAttributedStringFootnoteProcessing::
                footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(record.text,
                    Range(0, record.text.length()), options.bareNumber() && !options.periodStyle,
                    options.smaller() && !options.periodStyle);
            hasLabelFont = true;
            // Needs the label attributes, since the width of the labels depends on their font.
            if (!options.indentToMatchText)
                endnoteIndent
                    = JXAttributedStringAdditions::endnoteIndentForEndnoteSections_markerAttributes_usePeriodStyle(
                        sections, labelAttributes, options.periodStyle);
        }
    }
    const double firstLine = options.indentToMatchText ? reference.firstLineHeadIndent() : 0;
    // Without matching indents, first lines start at 0 and wrapped lines at the width of the
    // widest label plus its gap, so the note text forms a straight column.
    const double head = options.indentToMatchText ? reference.headIndent() : endnoteIndent;
    const double tail = options.indentToMatchText ? reference.tailIndent() : 0;

    ParagraphStyle headingStyle;
    headingStyle.setAlignment(options.centerHeadings ? platform::TextAlignment::Center : platform::TextAlignment::Left);
    headingStyle.setFirstLineHeadIndent(0);
    headingStyle.setHeadIndent(0);
    headingStyle.setTailIndent(0);
    const QFont labelFont = labelAttributes.value<QFont>(platform::FontAttributeName);
    // For labels of 12 points this is round(3.6) = 4, the same as the fixed value without a font;
    // for 20 points it is 6.
    headingStyle.setParagraphSpacing(hasLabelFont ? std::round(0.3 * labelFont.pointSizeF()) : 4.0);
    headingStyle.setLineSpacing(options.singleLineSpacing ? 1.0 : reference.lineSpacing());
    const Attributes headingAttributes {{platform::FontAttributeName, options.headingsFont},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(headingStyle)}, {JXKeepWithNextAttributeName, 1}};

    bool first = true;
    for (const JXEndnoteSection& section : sections) {
        // At the placeholder with a bare line break the first heading stands where the placeholder was.
        if (!(first && atPlaceholder && options.separatorType == 0)) {
            // One break ends the line before, the other leaves an empty line above the heading.
            text.insert(lineBreaks(2), insertion);
            insertion += 2;
        }
        first = false;
        text.insert(AttributedString(section.title, headingAttributes), insertion);
        insertion += section.title.length();
        for (const JXEndnoteRecord& record : section.footnotes) {
            text.replaceCharacters(Range(insertion, 0), QStringLiteral("\n"));
            ++insertion;
            const Range label = insertLabel(text, insertion, record, labelAttributes, options);
            // With period style, label "12" put in at 100 covers 100 and 101, the full stop is at
            // 102, and the cursor goes to 103.
            insertion = label.max() + (options.periodStyle ? 1 : 0);
            if (record.text.isEmpty())
                continue;
            // The tab works together with the tab stop set below. With the text's own indents
            // there is no such stop, so a space is used.
            text.replaceCharacters(
                Range(insertion, 0), options.indentToMatchText ? QStringLiteral(" ") : QStringLiteral("\t"));
            text.removeAttribute(JXInlineFootnoteLabelAttributeName, Range(insertion, 1));
            ++insertion;
            text.insert(record.text, insertion);
            insertion += record.text.length();
            ParagraphStyle style = endnoteStyle(
                paragraphStyleAt(record.text, 0).value_or(ParagraphStyle()), reference, firstLine, head, tail, options);
            // The stop lies at the head indent, so the first line's text begins exactly where the
            // wrapped lines begin.
            if (!options.indentToMatchText)
                style.setTabStops({platform::TextTab(platform::TextAlignment::Left, head)});
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                Range(label.location, insertion - label.location));
        }
    }
}

} // namespace inlinenotes

namespace JXAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The plain form without grouping: all footnotes are numbered in one sequence and listed once.
MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
    const AttributedString& text, bool annotations, bool footnotes, bool deleteOthers, const QVariantMap& options)
{
    return inlinenotes::convert(text, annotations, footnotes, deleteOthers, inlinenotes::readOptions(options),
        inlinenotes::FootnotePass::Convert);
}

// Sets just number style, marker style and the drawn rule; the other options keep their defaults.
MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
    const AttributedString& text, bool annotations, bool footnotes, bool deleteOthers, quint64 markerStyle)
{
    const QVariantMap options {
        {JXInlineFootnotesStyle, 0}, {JXInlineFootnotesMarkerStyle, markerStyle}, {JXInlineFootnotesSeparatorType, 1}};
    return attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
        text, annotations, footnotes, deleteOthers, options);
}

// Chooses where endnotes are collected. Type 0 makes one list, 1 a list for each part between page
// breaks, 2 one before the last page break and one at the end, 3 one at the placeholder and one at
// the end. Grouping by heading replaces this for types other than 1. If the page break or
// placeholder is missing, the text is converted as a whole.
MutableAttributedString
attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
    const AttributedString& text, bool annotations, bool footnotes, bool deleteOthers, const QVariantMap& options,
    quint64 groupType, bool groupByHeading)
{
    const auto general = [&](const AttributedString& piece, const QVariantMap& pieceOptions) {
        return attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
            piece, annotations, footnotes, deleteOthers, pieceOptions);
    };
    const Range whole(0, text.length());
    const bool hasNotes = JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(
                              text, JXFootnoteAttributeName, whole, nullptr)
                              .isValid()
        || JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(
            text, JXCommentAttributeName, whole, nullptr)
               .isValid();
    if (groupByHeading && groupType != 1 && footnotes && hasNotes) {
        // Annotations follow the flags; the footnotes are left for the grouping.
        MutableAttributedString result = inlinenotes::convert(
            text, annotations, false, deleteOthers, inlinenotes::readOptions(options), inlinenotes::FootnotePass::Skip);
        groupFootnotesByHeaderInText_inlineOptions_groupType(result, options, groupType);
        return result;
    }
    // Annotations still have to be converted or deleted here, so the text goes through the general
    // path even without footnotes.
    if (!hasNotes || !footnotes || groupType == 0)
        return general(text, options);

    const QString& string = text.string();
    const qsizetype lastBreak = string.lastIndexOf(inlinenotes::PageBreak);
    const Range placeholder = inlinenotes::lastPlaceholder(string);
    if (groupType == 3) {
        if (placeholder.isNotFound())
            return general(text, options);
        // Takes in a line break directly before the placeholder. A placeholder of 10 characters at
        // 50 with a break at 49 gives the cut (49, 11), and the list's own line break takes its
        // place.
        Range cut = placeholder;
        if (cut.location > 0 && string.at(cut.location - 1) == QLatin1Char('\n')) {
            --cut.location;
            ++cut.length;
        }
        QVariantMap beforeOptions = options;
        beforeOptions.insert(JXInlineNoNewlineBeforeFootnotes, true);
        MutableAttributedString result = general(text.attributedSubstring(Range(0, cut.location)), beforeOptions);
        // The rest gets the unchanged options, so its list at the end has the usual distance from
        // the text.
        result.append(general(text.attributedSubstring(Range(cut.max(), text.length() - cut.max())), options));
        return result;
    }
    if (lastBreak < 0)
        return general(text, options);
    if (groupType == 2) {
        // The second piece begins with the page break itself, so the break survives and the first
        // list stands before it.
        MutableAttributedString result = general(text.attributedSubstring(Range(0, lastBreak)), options);
        result.append(general(text.attributedSubstring(Range(lastBreak, text.length() - lastBreak)), options));
        return result;
    }
    MutableAttributedString result;
    for (const AttributedString& part :
        JXAttributedStringUtilities::componentsSeparatedByString(text, inlinenotes::PageBreak)) {
        // Splitting takes the page breaks out; one is put back whenever there is already text
        // before the next part.
        if (!result.isEmpty())
            result.replaceCharacters(Range(result.length(), 0), inlinenotes::PageBreak);
        result.append(general(part, options));
    }
    return result;
}

// Works in two rounds: first markers are set section by section and the records collected, then
// the whole list is inserted. Inserting during the first round would shift the sections still to
// come. Text without footnotes returns unchanged.
void groupFootnotesByHeaderInText_inlineOptions_groupType(
    MutableAttributedString& text, const QVariantMap& optionMap, quint64 groupType)
{
    if (!JXAttributedStringAttributeUtilities::attribute_existsInRange(
            text, JXFootnoteAttributeName, Range(0, text.length())))
        return;
    const inlinenotes::Options options = inlinenotes::readOptions(optionMap);
    text.beginEditing();
    QList<JXEndnoteSection> sections;
    qsizetype sectionStart = 0;
    while (sectionStart <= text.length()) {
        const qsizetype pageBreak = text.string().indexOf(inlinenotes::PageBreak, sectionStart);
        // A section includes the page break that ends it, so the next search starts behind that
        // break and the loop moves on even if the section is empty.
        const qsizetype sectionEnd = pageBreak < 0 ? text.length() : pageBreak + inlinenotes::PageBreak.length();
        qsizetype delta = 0;
        if (std::optional<JXEndnoteSection> section
            = sectionFootnoteInfoByInsertingMarkersInText_sectionRange_inlineOptions(
                text, Range(sectionStart, sectionEnd - sectionStart), optionMap, &delta))
            sections.append(std::move(*section));
        if (pageBreak < 0)
            break;
        // sectionEnd was measured before the footnotes shrank to markers. If a section ended at
        // 200 and its notes changed the length by -26, the next one starts at 174.
        sectionStart = sectionEnd + delta;
    }
    text.endEditing();
    if (sections.isEmpty())
        return;
    text.beginEditing();
    inlinenotes::insertGroupedEndnotes(text, sections, options, groupType);
    text.endEditing();
}

// Replaces the footnotes of one section by markers and answers its title and records, or nothing
// if it has no footnotes. The given range is out of date afterwards; the caller corrects it with
// changeInLength.
std::optional<JXEndnoteSection> sectionFootnoteInfoByInsertingMarkersInText_sectionRange_inlineOptions(
    MutableAttributedString& text, Range sectionRange, const QVariantMap& optionMap, qsizetype* changeInLength)
{
    const inlinenotes::Options options = inlinenotes::readOptions(optionMap);
    JXEndnoteSection section;
    // The first title found within the section is used, wherever in it the title stands.
    const QVariant title = JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(
        text, JXEndnotesSectionTitleAttributeName, sectionRange, nullptr);
    section.title = title.isValid() ? title.toString() : platform::localized("Untitled Section");
    qsizetype totalDelta = 0;
    // Local to the call, so each section counts from 1.
    qint64 number = 1;
    text.enumerateAttribute(JXFootnoteAttributeName, sectionRange, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid() || run.isEmpty())
                return;
            text.removeAttribute(JXFootnoteAttributeName, run);
            qsizetype delta = 0;
            // Trims the record text at once, because the grouped list inserts it as it is, while
            // appendEndnotes trims for itself.
            section.footnotes.append(inlinenotes::replaceFootnoteByMarker(text, run, number++, options, true, delta));
            totalDelta += delta;
        });
    // Set before the early return, so a section without footnotes reports 0. The pointer may be
    // null if the caller has no use for the value.
    if (changeInLength)
        *changeInLength = totalDelta;
    if (section.footnotes.isEmpty())
        return std::nullopt;
    return section;
}

// The distance from the margin to the note text, common to all sections so that their columns line
// up. A widest label of 17.3 gives 18 + 10 = 28; without any records the result is 10.
double endnoteIndentForEndnoteSections_markerAttributes_usePeriodStyle(
    const QList<JXEndnoteSection>& sections, const platform::Attributes& labelAttributes, bool usePeriodStyle)
{
    const QVariant font = labelAttributes.value(platform::FontAttributeName);
    // The labels must be measured in the font they are shown in, or the widest could run past the
    // tab stop. Without a font in the attributes, Qt's default font is used.
    const QFontMetricsF metrics(font.metaType().id() == QMetaType::QFont ? font.value<QFont>() : QFont());
    double widest = 0;
    for (const JXEndnoteSection& section : sections)
        for (const JXEndnoteRecord& record : section.footnotes)
            widest = std::max(
                widest, metrics.horizontalAdvance(usePeriodStyle ? record.label + QLatin1Char('.') : record.label));
    return std::ceil(widest) + 10.0;
}

} // namespace JXAttributedStringAdditions
