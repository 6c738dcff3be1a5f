/*
 * Turns attributes of an attributed string into text tags and reads such tags back into
 * attributes. Going out, one pass per attribute rebuilds the text with tags around its runs, so
 * later passes see earlier tags as ordinary text. Coming in, passes find the tags, take them out
 * and set the attribute on what they enclosed. Style tags carry a number, not the identifier: the
 * styles string filled by the first direction must be given to the second to resolve it. Text that
 * is not main text goes through the style and header passes alone.
 */
#include "framework/conversion/JXAttributedStringPlumener.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace packagetags {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

// The reading passes search for these without regard to case, so the capitals here still match the
// mixed-case tags that the writing side spells out itself. The two keep-with-next tags differ:
// both directions use these constants, and reading compares them with case.
const QString paragraphStyleOpening = QStringLiteral("<$Plm_Ps::");
const QString paragraphStyleClosing = QStringLiteral("<!$Plm_Ps::");
const QString characterStyleOpening = QStringLiteral("<$Plm_Cs::");
const QString characterStyleClosing = QStringLiteral("<!$Plm_Cs::");
const QString headerOpening = QStringLiteral("<$Plm_H::");
const QString headerClosing = QStringLiteral("<!$Plm_H::");
const QString annotationRGBOpening = QStringLiteral("{\\PLMV_ANNOT \\COLOR={\\R=");
const QString annotationHexOpening = QStringLiteral("{\\PLMV_ANNOT \\COLOR={#");
const QString annotationGreen = QStringLiteral("\\G=");
const QString annotationBlue = QStringLiteral("\\B=");
const QString annotationText = QStringLiteral("} \\TEXT=");
const QString annotationClosing = QStringLiteral("\\END_PLMV_ANNOT}");
const QString footnoteOpening = QStringLiteral("{\\PLMV_FN=");
const QString footnoteClosing = QStringLiteral("\\END_PLMV_FN}");
const QString preserveOpening = QStringLiteral("{\\PLMV_PS=");
const QString preserveClosing = QStringLiteral("\\END_PLMV_PS}");
const QString markupLineOpening = QStringLiteral("{\\PLMV_ML=");
const QString markupLineClosing = QStringLiteral("\\END_PLMV_ML}");
const QString keepWithNextTag = QStringLiteral("<$PlmKeepWithNext>");
const QString keepWithNextSplittableTag = QStringLiteral("<$PlmKeepWithNextSplittable>");

// --- Attributes to tags

const QFont& tagFont()
{
    static const QFont font = JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Helvetica"), 12);
    return font;
}

// Attributes for a tag inserted at index, borrowed from the character there so that a later pass
// counts the tag into the same runs as that character. The index may equal the length: in a text
// of 10 characters, index 10 reads character 9.
Attributes tagAttributes(const AttributedString& text, qsizetype index, bool withTagFont)
{
    if (text.isEmpty())
        return {};
    Attributes attributes = text.attributesAtIndex(std::min(index, text.length() - 1));
    // An attachment belongs to its own character; copied along, it would mark the characters of
    // the tag as attachments too.
    attributes.remove(platform::AttachmentAttributeName);
    if (withTagFont)
        attributes.insert(platform::FontAttributeName, tagFont());
    return attributes;
}

// The opening and closing tag of a run of the value, or nothing when the value does not qualify.
using TagMaker = std::function<std::optional<std::pair<QString, QString>>(const QVariant& value)>;

// Encloses every qualifying run of the attribute in its tags, in one pass that builds the new text: the
// same text as inserting the closing and then the opening tag of each run in turn.
MutableAttributedString enclosedRuns(const AttributedString& text, const QString& name, const TagMaker& tagsFor)
{
    MutableAttributedString result;
    bool changed = false;
    result.beginEditing();
    text.enumerateAttribute(
        name, Range(0, text.length()), platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            // Stretches without the attribute arrive here as well, with an invalid value. They
            // must still be copied, or their text would be missing from the result.
            const std::optional<std::pair<QString, QString>> tags = value.isValid() ? tagsFor(value) : std::nullopt;
            if (!tags) {
                result.append(text.attributedSubstring(run));
                return;
            }
            changed = true;
            result.append(AttributedString(tags->first, tagAttributes(text, run.location, true)));
            result.append(text.attributedSubstring(run));
            // The closing tag borrows from the character after the run, not from the run itself.
            // After a run that ends with a paragraph break, the tag opens the next paragraph, and
            // keepWithNextTagged reads its value from the first character there, which is then
            // this tag.
            result.append(AttributedString(tags->second, tagAttributes(text, run.max(), true)));
        });
    result.endEditing();
    return changed ? result : MutableAttributedString(text);
}

// The final ">" ends the number, so a search for the closing tag of 1 does not stop at the one of
// 12.
QString numberedTag(const QString& prefix, qint64 number)
{
    return prefix + QString::number(number) + u'>';
}

QString componentText(double component)
{
    return JXStringFromDouble(component);
}

// A value that is not exactly a QColor gets no tags. The order red, green, blue, text matters,
// because annotationPass looks for each marker after the one before it.
std::optional<std::pair<QString, QString>> annotationTags(const QVariant& value, bool hexadecimal)
{
    if (value.metaType() != QMetaType::fromType<QColor>())
        return std::nullopt;
    const QColor color = value.value<QColor>();
    QString opening;
    if (hexadecimal) {
        opening = QStringLiteral("{\\Plmv_annot \\color={#") + JXColorHexAdditions::hexRGBString(color)
            + QStringLiteral("} \\text=");
    } else {
        // An invalid colour is written with zero for the three components, so its text stays
        // annotated instead of losing its tags.
        const QColor rgb = color.isValid() ? color.toRgb() : QColor();
        const auto part = [&rgb](double component) { return componentText(rgb.isValid() ? component : 0.0); };
        opening = QStringLiteral("{\\Plmv_annot \\color={\\R=") + part(rgb.redF()) + QStringLiteral("\\G=")
            + part(rgb.greenF()) + QStringLiteral("\\B=") + part(rgb.blueF()) + QStringLiteral("} \\text=");
    }
    return std::pair(opening, QStringLiteral("\\end_Plmv_annot}"));
}

// The value may be stored as a number or as numeric text. A missing value counts as 0, which
// keepWithNextTagged takes as no tag.
qint64 integerValue(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.metaType() == QMetaType::fromType<QString>())
        return platform::longLongValue(value.toString());
    return value.toLongLong();
}

// The first character of a paragraph decides for the whole paragraph. A value of 2 gives the
// splittable tag and any other nonzero value the plain one, so 1 and 5 are written alike.
MutableAttributedString keepWithNextTagged(const AttributedString& text)
{
    const QString& string = text.string();
    MutableAttributedString result;
    result.beginEditing();
    qsizetype end = 0;
    do {
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(string, Range(end, 0));
        if (paragraph.start == paragraph.end && paragraph.end == string.size())
            break;
        // Unlike the enclosing tags, this one keeps the font of the paragraph it opens.
        const Attributes attributes = tagAttributes(text, paragraph.start, false);
        const qint64 value = integerValue(attributes.value(JXKeepWithNextAttributeName));
        if (value != 0)
            result.append(AttributedString(value == 2 ? keepWithNextSplittableTag : keepWithNextTag, attributes));
        result.append(text.attributedSubstring(Range(paragraph.start, paragraph.end - paragraph.start)));
        end = paragraph.end;
    } while (end < string.size());
    result.endEditing();
    return result;
}

// One valid value is enough, so the walk stops at the first, and runs split more finely than
// needed do no harm. A stored 0 also answers true; keepWithNextTagged then copies that paragraph
// without a tag.
bool carriesKeepWithNext(const AttributedString& text)
{
    bool found = false;
    text.enumerateAttribute(JXKeepWithNextAttributeName, Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired,
        [&found](const QVariant& value, Range, bool& stop) { found = stop = value.isValid(); });
    return found;
}

// --- Tags to attributes

// A case-insensitive search from a position; the not-found index is -1.
qsizetype find(const QString& text, const QString& pattern, qsizetype from, bool caseSensitive = false)
{
    if (from > text.size())
        return -1;
    // The tags open with a character that has no case ("<", "{"): found from one such character to the
    // next, which is far cheaper than a search that folds every character of the text.
    const QChar first = pattern.isEmpty() ? QChar() : pattern.front();
    // A pattern that opens with a letter has two forms of its first character and needs the
    // folding search below. So does an empty pattern, whose first character is null here.
    if (!caseSensitive && first.unicode() > 0 && first.unicode() < 0x80 && !first.isLetter()) {
        for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
            if (QStringView(text).sliced(at).startsWith(pattern, Qt::CaseInsensitive))
                return at;
        }
        return -1;
    }
    return text.indexOf(pattern, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text answers true, and numberedTagPass counts on that to read a tag without a number as 0.
bool allDecimalDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Removes the closing tag and then the opening tag; answers the range of the text they enclosed.
Range removeTags(MutableAttributedString& text, Range opening, Range closing)
{
    // The closing tag goes first, so that the position of the opening tag still holds. With an
    // opening at 5 to 17 and a closing at 20, the enclosed text ends up at 5 with length 3.
    text.deleteCharacters(closing);
    text.deleteCharacters(opening);
    return Range(opening.location, closing.location - opening.max());
}

// The pass over one kind of numbered tag (styles and header levels). apply sets the attribute of number n
// over the enclosed text; the walk goes on after the enclosed text, or at its start with restartInside.
void numberedTagPass(MutableAttributedString& text, const QString& opening, const QString& closing, bool restartInside,
    const std::function<void(qint64 number, Range enclosed)>& apply)
{
    qsizetype position = 0;
    while (position < text.length()) {
        const QString& string = text.string();
        const qsizetype open = find(string, opening, position);
        if (open < 0)
            return;
        const qsizetype numberStart = open + opening.size();
        const qsizetype close = string.indexOf(u'>', numberStart);
        if (close < 0)
            return;
        const QStringView digits = QStringView(string).mid(numberStart, close - numberStart);
        // Anything other than digits ends the whole pass, not just this tag: later tags of this
        // kind stay in the text too. A missing ">" or closing tag has the same effect.
        if (!allDecimalDigits(digits))
            return;
        bool fits = false;
        // The closing tag is sought with the parsed number, so "007" pairs with a closing 7 and an
        // empty number with a closing 0. Digits too large for 64 bits become -1 and are sought as
        // written; the tags are then removed, but the setters ignore the negative number.
        qint64 number = digits.isEmpty() ? 0 : digits.toLongLong(&fits);
        if (!digits.isEmpty() && !fits)
            number = -1;
        const QString closingTag = closing + (number < 0 ? digits.toString() : QString::number(number)) + u'>';
        const qsizetype closingAt = find(string, closingTag, close + 1);
        if (closingAt < 0)
            return;
        const Range enclosed = removeTags(text, Range(open, close + 1 - open), Range(closingAt, closingTag.size()));
        apply(number, enclosed);
        // Going on after the enclosed text leaves tags of the same kind inside it as text.
        // Restarting at its start finds them; this still comes to an end, since each round takes a
        // pair of tags out.
        position = restartInside ? enclosed.location : enclosed.max();
    }
}

// The pass over one kind of paired tag without a value (footnotes, preserve formatting). Each opening, in
// text order, pairs with the first closing after it that no earlier opening took, so tags inside an enclosed
// text are found too; an opening without a closing ends the pass. The pairs are found in one forward scan and
// the tags taken out in one rebuild of the text: a long book with many notes must not move every attribute
// run after a tag once per tag. An enclosed text that starts right where the one before it ended takes the
// adjacent value when one is given, so that two notes in a row stay two runs and not one.
void pairedTagPass(MutableAttributedString& text, const QString& opening, const QString& closing, const QString& name,
    const QVariant& value, const QVariant& adjacentValue = QVariant())
{
    // Positions gathered below refer to the text as it came in, so it must stay unedited until the
    // rebuilt text replaces it at the end.
    const QString& string = text.string();
    std::set<qsizetype> closings;
    for (qsizetype at = find(string, closing, 0); at >= 0; at = find(string, closing, at + closing.size()))
        closings.insert(at);
    // The tags to take out, each with +1 where an enclosed text starts after it and -1 where one ends before it.
    std::vector<std::pair<Range, int>> cuts;
    for (qsizetype open = find(string, opening, 0); open >= 0; open = find(string, opening, open + opening.size())) {
        // With openings at 0 and 20 and closings at 40 and 60, the first opening takes 40 and the
        // second 60. The depth then runs 1, 2, 1, 0, so the whole stretch between the outermost
        // tags counts as enclosed.
        const auto closingAt = closings.lower_bound(open + opening.size());
        if (closingAt == closings.end())
            break;
        cuts.push_back({Range(open, opening.size()), +1});
        cuts.push_back({Range(*closingAt, closing.size()), -1});
        closings.erase(closingAt);
    }
    if (cuts.empty())
        return;
    // Pairs were added opening by opening, in the example as 0, 40, 20, 60. The walk below needs
    // them in text order, or copied would run ahead and skip text.
    std::sort(cuts.begin(), cuts.end(), [](const std::pair<Range, int>& a, const std::pair<Range, int>& b) {
        return a.first.location < b.first.location;
    });
    MutableAttributedString rebuilt;
    qsizetype copied = 0;
    int enclosing = 0;
    const QVariant* current = &value;
    // No length equals -1, so the first enclosed text takes the plain value even at the very
    // start.
    qsizetype lastEnclosedEnd = -1;
    const auto copyUpTo = [&](qsizetype end) {
        if (end <= copied)
            return;
        // Outside any pair the text is copied with the attributes it already had; inside, the
        // attribute is set on the piece before it is appended.
        if (enclosing <= 0) {
            rebuilt.append(text.attributedSubstring(Range(copied, end - copied)));
            return;
        }
        MutableAttributedString piece(text.attributedSubstring(Range(copied, end - copied)));
        piece.addAttribute(name, *current, Range(0, piece.length()));
        rebuilt.append(piece);
    };
    for (const auto& [cut, change] : cuts) {
        // The order matters: text before the tag is copied under the depth that held there, then
        // the tag is skipped, and only then does the depth change.
        copyUpTo(cut.location);
        copied = std::max(copied, cut.max());
        if (enclosing == 0 && change > 0) {
            const bool adjacent = adjacentValue.isValid() && rebuilt.length() == lastEnclosedEnd;
            // The two values alternate: three nonempty notes that touch get 1, 2, 1 when called
            // for footnotes, so neighbours differ. The pointer tells which value was used last. It
            // is chosen only when the depth leaves 0, so nested tags do not switch it.
            current = adjacent && current == &value ? &adjacentValue : &value;
        }
        enclosing += change;
        if (enclosing == 0 && change < 0)
            lastEnclosedEnd = rebuilt.length();
    }
    copyUpTo(text.length());
    text = std::move(rebuilt);
}

// With newlines set, the line breaks are part of the tags searched for and are removed with them.
// An opening tag without a line break before it is then not recognised.
void annotationPass(MutableAttributedString& text, bool hexadecimal, bool newlines)
{
    const QString opening
        = (newlines ? QStringLiteral("\n") : QString()) + (hexadecimal ? annotationHexOpening : annotationRGBOpening);
    const QString closing = annotationClosing + (newlines ? QStringLiteral("\n") : QString());
    qsizetype position = 0;
    while (true) {
        const QString& string = text.string();
        const qsizetype open = find(string, opening, position);
        if (open < 0)
            return;
        const qsizetype fieldsStart = open + opening.size();
        const qsizetype closingAt = find(string, closing, fieldsStart);
        if (closingAt < 0)
            return;
        // A marker counts only before the closing tag; a missing one leaves this annotation as text.
        const auto marker = [&](const QString& pattern, qsizetype from) {
            const qsizetype at = find(string, pattern, from);
            return at >= 0 && at + pattern.size() <= closingAt ? at : -1;
        };
        QColor color;
        qsizetype textMarker = -1;
        if (hexadecimal) {
            textMarker = marker(annotationText, fieldsStart);
            if (textMarker >= 0)
                color = JXColorHexAdditions::colorFromHexRGBString(string.mid(fieldsStart, textMarker - fieldsStart));
        } else {
            // A marker that is not found passes -1 down the chain, so textMarker alone tells
            // whether the annotation is complete.
            const qsizetype green = marker(annotationGreen, fieldsStart);
            const qsizetype blue = green < 0 ? -1 : marker(annotationBlue, green + annotationGreen.size());
            textMarker = blue < 0 ? -1 : marker(annotationText, blue + annotationBlue.size());
            if (textMarker >= 0) {
                // Fields of 1, 0.5 and 2 give the components 1, 0.5 and 1, as a number above the
                // range is cut to its end.
                const auto component = [&string](qsizetype from, qsizetype to) {
                    return std::clamp(platform::doubleValue(string.mid(from, to - from)), 0.0, 1.0);
                };
                color = QColor::fromRgbF(float(component(fieldsStart, green)),
                    float(component(green + annotationGreen.size(), blue)),
                    float(component(blue + annotationBlue.size(), textMarker)), 1.0f);
            }
        }
        if (textMarker < 0) {
            // Moves past the opening tag that failed; from the old position the search would find
            // it again without end.
            position = closingAt;
            continue;
        }
        // A hexadecimal colour that cannot be read still marks the text, in red.
        if (!color.isValid())
            color = QColor::fromRgbF(1, 0, 0);
        const qsizetype openingEnd = textMarker + annotationText.size();
        const Range enclosed = removeTags(text, Range(open, openingEnd - open), Range(closingAt, closing.size()));
        // An annotation around nothing loses its tags and leaves no attribute behind.
        if (enclosed.length > 0)
            text.addAttribute(JXAnnotationAttributeName, color, enclosed);
        position = enclosed.max();
    }
}

void keepWithNextPass(MutableAttributedString& text)
{
    // Only a paragraph that opens with a tag changes: a text without either tag (most are) is left at once,
    // rather than walked paragraph by paragraph.
    if (!text.string().contains(keepWithNextTag) && !text.string().contains(keepWithNextSplittableTag))
        return;
    text.beginEditing();
    qsizetype end = 0;
    do {
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(text.string(), Range(end, 0));
        if (paragraph.start == paragraph.end && paragraph.end == text.length())
            break;
        qsizetype paragraphEnd = paragraph.end;
        const Range within(paragraph.start, paragraph.end - paragraph.start);
        const QStringView contents = QStringView(text.string()).mid(within.location, within.length);
        qint64 kind = 1;
        // The ">" that ends the plain tag keeps it from matching the beginning of the splittable
        // one.
        qsizetype at = contents.indexOf(keepWithNextTag, 0, Qt::CaseSensitive);
        QString tag = keepWithNextTag;
        if (at < 0) {
            kind = 2;
            tag = keepWithNextSplittableTag;
            at = contents.indexOf(keepWithNextSplittableTag, 0, Qt::CaseSensitive);
        }
        // A tag further into the paragraph is left as ordinary text.
        if (at == 0) {
            // The attribute is set while the tag is still there, because the range was measured
            // with it. After the deletion the same range would reach into the next paragraph by
            // the length of the tag.
            text.addAttribute(JXKeepWithNextAttributeName, kind, within);
            text.deleteCharacters(Range(paragraph.start, tag.size()));
            // A paragraph from 0 to 30 that loses the 18 characters of the plain tag ends at 12,
            // which is where the next one now starts.
            paragraphEnd -= tag.size();
        }
        end = paragraphEnd;
    } while (end < text.length());
    text.endEditing();
}

} // namespace packagetags

namespace JXAttributedStringPlumener {

using namespace packagetags;

MutableAttributedString attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
    const AttributedString& text, bool hexadecimalAnnotations, bool isMainText, QString* stylesString)
{
    MutableAttributedString tagged(text);
    if (stylesString) {
        *stylesString = QString();
        // Paragraph and character styles share this list, and a number is the place of an
        // identifier in order of first appearance. Paragraph styles A and B followed by character
        // styles B and C give "A,B,C", with character tags numbered 1 and 2. Without a styles
        // string to fill, no style tags are written.
        QStringList identifiers;
        const auto styleTags = [&identifiers](const QString& opening, const QString& closing) {
            return [&identifiers, opening, closing](const QVariant& value) {
                const QString identifier = value.toString();
                qsizetype number = identifiers.indexOf(identifier);
                if (number < 0) {
                    number = identifiers.size();
                    identifiers.append(identifier);
                }
                return std::optional(std::pair(numberedTag(opening, number), numberedTag(closing, number)));
            };
        };
        tagged = enclosedRuns(tagged, JXParagraphStyleIDAttributeName,
            styleTags(QStringLiteral("<$Plm_Ps::"), QStringLiteral("<!$Plm_Ps::")));
        tagged = enclosedRuns(tagged, JXCharacterStyleIDAttributeName,
            styleTags(QStringLiteral("<$Plm_Cs::"), QStringLiteral("<!$Plm_Cs::")));
        if (!identifiers.isEmpty())
            *stylesString = identifiers.join(u',');
    }
    tagged = enclosedRuns(tagged, platform::ParagraphStyleAttributeName,
        [](const QVariant& value) -> std::optional<std::pair<QString, QString>> {
            // A value of another type converts to a default-constructed style here; the type check
            // on the next line then rejects it.
            const qsizetype level = value.value<ParagraphStyle>().headerLevel();
            if (value.metaType() != QMetaType::fromType<ParagraphStyle>() || level <= 0)
                return std::nullopt;
            return std::pair(
                numberedTag(QStringLiteral("<$Plm_H::"), level), numberedTag(QStringLiteral("<!$Plm_H::"), level));
        });
    if (!isMainText)
        return tagged;
    tagged = enclosedRuns(tagged, JXAnnotationAttributeName,
        [hexadecimalAnnotations](const QVariant& value) { return annotationTags(value, hexadecimalAnnotations); });
    tagged = enclosedRuns(tagged, JXFootnoteAttributeName, [](const QVariant&) {
        return std::optional(std::pair(QStringLiteral("{\\Plmv_fn="), QStringLiteral("\\end_Plmv_fn}")));
    });
    tagged = enclosedRuns(tagged, JXPreserveFormattingAttributeName, [](const QVariant&) {
        return std::optional(std::pair(QStringLiteral("{\\Plmv_ps="), QStringLiteral("\\end_Plmv_ps}")));
    });
    // The value itself counts here: false gets no tags, while for footnotes and preserved
    // formatting any valid value is enough.
    tagged = enclosedRuns(tagged, JXScriptMarkupLineAttributeName, [](const QVariant& value) {
        return value.toBool()
            ? std::optional(std::pair(QStringLiteral("{\\Plmv_ml="), QStringLiteral("\\end_Plmv_ml}")))
            : std::nullopt;
    });
    // Comes last so that the tag stands before any other tag at the start of its paragraph. The
    // reading side also handles it last, once the recognised tags around it are gone, since it
    // must be the first thing in the paragraph.
    if (carriesKeepWithNext(tagged))
        tagged = keepWithNextTagged(tagged);
    return tagged;
}

MutableAttributedString
attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
    const AttributedString& text, bool removeNewlinesAroundAnnotations, const QString& stylesString, bool isMainText)
{
    MutableAttributedString result(text);
    // Splitting an empty string would give one empty identifier. With an empty list every number
    // is out of range, so style tags are removed and no style is set.
    const QStringList identifiers = stylesString.isEmpty() ? QStringList() : stylesString.split(u',');
    const auto styleSetter = [&result, &identifiers](const QString& name) {
        return [&result, &identifiers, name](qint64 number, Range enclosed) {
            // The tags are already gone when this runs, so an unknown number costs the style and
            // not the text.
            if (number < 0 || number >= identifiers.size() || enclosed.length == 0)
                return;
            const QString& identifier = identifiers.at(number);
            if (!identifier.isEmpty() && identifier != JXInvalidStyleID)
                result.addAttribute(name, identifier, enclosed);
        };
    };
    result.beginEditing();
    numberedTagPass(
        result, paragraphStyleOpening, paragraphStyleClosing, false, styleSetter(JXParagraphStyleIDAttributeName));
    numberedTagPass(
        result, characterStyleOpening, characterStyleClosing, false, styleSetter(JXCharacterStyleIDAttributeName));
    // Header tags inside an enclosed text are read too, and the inner level, set later, wins
    // there. The style of the first enclosed character, with its level changed, is applied to the
    // whole enclosed text.
    numberedTagPass(result, headerOpening, headerClosing, true, [&result](qint64 level, Range enclosed) {
        if (level <= 0 || enclosed.length == 0)
            return;
        const QVariant value = result.attribute(platform::ParagraphStyleAttributeName, enclosed.location);
        ParagraphStyle style = value.metaType() == QMetaType::fromType<ParagraphStyle>()
            ? value.value<ParagraphStyle>()
            : ParagraphStyle::defaultParagraphStyle();
        style.setHeaderLevel(level);
        result.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), enclosed);
    });
    result.endEditing();
    if (!isMainText)
        return result;

    result.beginEditing();
    annotationPass(result, false, removeNewlinesAroundAnnotations);
    annotationPass(result, true, removeNewlinesAroundAnnotations);
    // Editing is closed before the paired passes, because pairedTagPass replaces the whole object
    // instead of editing it in place.
    result.endEditing();
    // Every inline footnote comes back as one the author typed.
    pairedTagPass(result, footnoteOpening, footnoteClosing, JXFootnoteAttributeName, qint64(1), qint64(2));
    pairedTagPass(result, preserveOpening, preserveClosing, JXPreserveFormattingAttributeName, true);
    pairedTagPass(result, markupLineOpening, markupLineClosing, JXScriptMarkupLineAttributeName, true);
    keepWithNextPass(result);
    return result;
}

// Line breaks around annotations stay in the text with this form.
MutableAttributedString attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
    const AttributedString& text, const QString& stylesString, bool isMainText)
{
    return attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
        text, false, stylesString, isMainText);
}

} // namespace JXAttributedStringPlumener
