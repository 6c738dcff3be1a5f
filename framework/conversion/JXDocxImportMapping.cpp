/*
 * Turns the attributes a DOCX reader leaves on a text into the program's own, and maps highlight
 * colours to and from their DOCX names. The reader is a replaceable function: the import calls the
 * one installed, stops if it returns nothing, and otherwise converts the text in place. Conversion
 * handles styles first, then inline notes, then linked comments, and linked footnotes and endnotes
 * last, since these must avoid words that already carry a comment. The colour functions stand
 * apart and share only the thresholds for greys.
 */
#include "framework/conversion/JXDocxImportMapping.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/text/JXTextAttributes.h"

#include <QList>
#include <algorithm>
#include <utility>

namespace docximportmapping {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The reader lives in a local static, so it exists from the first call on, even when that comes
// during start-up. Until another is installed, the default one sets an error and returns nothing.
// Getter and setter share this one object, so a replacement applies to the whole program.
JXAttributedStringDocxAdditions::DocxReader& installedReader()
{
    static JXAttributedStringDocxAdditions::DocxReader reader
        = [](const QUrl&, const QVariantMap&, QVariantMap*, platform::Error* error) -> std::optional<AttributedString> {
        platform::setError(error,
            platform::Error(JXDocxErrorDomain, 1,
                {{platform::LocalizedDescriptionKey, QStringLiteral("DOCX files cannot be read yet.")}}));
        return std::nullopt;
    };
    return reader;
}

// The runs of the attribute, front to back, with their values.
QList<std::pair<Range, QVariant>> runsOf(const MutableAttributedString& text, const QString& name)
{
    // The runs are collected before anything is changed, so callers can add and remove attributes
    // while they walk the list.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&runs](const QVariant& value, Range run, bool&) {
        if (value.isValid())
            runs.append({run, value});
    });
    return runs;
}

// A note's text as the reader gives it: an attributed string or a plain one.
AttributedString noteText(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<AttributedString>())
        return value.value<AttributedString>();
    return AttributedString(value.toString());
}

bool hasText(const QVariant& value)
{
    return value.isValid() && noteText(value).length() > 0;
}

// Moves values run by run under the new name and removes the old one, so the reader's attribute
// does not stay behind.
void moveStyleAttribute(MutableAttributedString& text, const QString& from, const QString& to)
{
    for (const auto& [run, value] : runsOf(text, from)) {
        text.addAttribute(to, value, run);
        text.removeAttribute(from, run);
    }
}

} // namespace docximportmapping

namespace JXAttributedStringDocxAdditions {

const DocxReader& docxReader()
{
    return docximportmapping::installedReader();
}

// An empty function is ignored, so the installed reader can be called without a test.
void setDocxReader(DocxReader reader)
{
    if (reader)
        docximportmapping::installedReader() = std::move(reader);
}

} // namespace JXAttributedStringDocxAdditions

namespace JXAttributedStringAdditions {

using namespace docximportmapping;

// Changes the text in place. The order of the steps matters: linked notes test for the comment
// attribute, so linked comments must be placed before them.
void convertDocxReaderAttributesToPlumenerAttributes(MutableAttributedString& text, const QVariantMap& options)
{
    text.beginEditing();
    // Style attributes are moved only when the caller passed the matching list of allowed styles;
    // otherwise the reader's attributes stay on the text unchanged.
    if (options.contains(JXDocxAllowedParagraphStyleNamesAndIDsOption))
        moveStyleAttribute(text, JXDocxParagraphStyleAttributeName, JXParagraphStyleIDAttributeName);
    if (options.contains(JXDocxAllowedCharacterStyleNamesAndIDsOption))
        moveStyleAttribute(text, JXDocxCharacterStyleAttributeName, JXCharacterStyleIDAttributeName);

    for (const auto& [run, value] : runsOf(text, JXDocxInlineCommentAttributeName)) {
        text.addAttribute(JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor(), run);
        text.removeAttribute(JXDocxInlineCommentAttributeName, run);
    }
    // Endnotes become ordinary footnotes, inline and linked alike.
    for (const QString& name : {JXDocxInlineFootnoteAttributeName, JXDocxInlineEndnoteAttributeName}) {
        for (const auto& [run, value] : runsOf(text, name)) {
            text.addAttribute(JXFootnoteAttributeName, qint64(1), run);
            text.removeAttribute(name, run);
        }
    }
    for (const auto& [run, value] : runsOf(text, JXDocxLinkedCommentAttributeName)) {
        const QVariantMap comment = value.toMap();
        const QVariant commentText = comment.value(JXDocxLinkedCommentText);
        // Removed before the test for text, so that a comment without text also leaves no reader
        // attribute behind.
        text.removeAttribute(JXDocxLinkedCommentAttributeName, run);
        if (!hasText(commentText))
            continue;
        const JXCommentRef made = JXComment::create(noteText(commentText), false);
        const QString author = comment.value(JXDocxLinkedCommentAuthor).toString();
        if (!author.isEmpty())
            made->setAuthor(author);
        text.addAttribute(JXCommentAttributeName, platform::identityValue(made), run);
    }
    // A note shares no word with a comment (one attribute holds one note): a footnote on a commented word goes
    // to the neighbouring free word, or, with none, stands inline after its word.
    for (const QString& name : {JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName}) {
        const QList<std::pair<Range, QVariant>> runs = runsOf(text, name);
        // Runs are handled back to front because an inline note inserts text after its word. The
        // insertion shifts only what lies behind it, so the positions of the runs still to come
        // stay right. Endnotes collect their runs afresh after the footnotes are done.
        for (auto entry = runs.crbegin(); entry != runs.crend(); ++entry) {
            const auto& [run, value] = *entry;
            text.removeAttribute(name, run);
            Range anchor = run;
            // A note on a free word keeps its own run. Otherwise another place is asked for, and
            // it is refused when it is not found, is empty or carries a comment attribute itself,
            // which may also come from a note placed earlier in this loop.
            if (JXAttributedStringAttributeUtilities::attribute_existsInRange(text, JXCommentAttributeName, run)) {
                anchor
                    = JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(text, run.location);
                if (anchor.isNotFound() || anchor.length == 0
                    || JXAttributedStringAttributeUtilities::attribute_existsInRange(
                        text, JXCommentAttributeName, anchor)) {
                    // The inline note starts with a space that takes the attributes of the word's
                    // last character. For a run at 10 with length 4 these come from index 13, and
                    // the note goes in at 14. The comment attribute copied along must be removed,
                    // or the neighbouring comment would extend over the note.
                    MutableAttributedString inlineNote(QStringLiteral(" "), text.attributesAtIndex(run.max() - 1));
                    inlineNote.append(noteText(value));
                    const Range all(0, inlineNote.length());
                    inlineNote.removeAttribute(JXCommentAttributeName, all);
                    inlineNote.addAttribute(JXFootnoteAttributeName, qint64(1), all);
                    text.insert(inlineNote, run.max());
                    continue;
                }
            }
            // Linked footnotes use the same object and attribute as comments; the second argument
            // is true for them and false for comments.
            const JXCommentRef made = JXComment::create(noteText(value), true);
            text.addAttribute(JXCommentAttributeName, platform::identityValue(made), anchor);
        }
    }
    text.endEditing();
}

// Returns nothing when the reader does, and any error is the one the reader set. The options go
// both to the reader and to the conversion, so the two work from the same style lists.
std::optional<MutableAttributedString> initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
    const QUrl& url, const QVariantMap& options, QVariantMap* documentAttributes, platform::Error* error)
{
    const std::optional<AttributedString> read
        = JXAttributedStringDocxAdditions::docxReader()(url, options, documentAttributes, error);
    if (!read)
        return std::nullopt;
    MutableAttributedString text(*read);
    convertDocxReaderAttributesToPlumenerAttributes(text, options);
    return text;
}

} // namespace JXAttributedStringAdditions

namespace docximportmapping {

// Colour components are kept in 16 bits, so thresholds are met within that step.
constexpr double componentStep = 1.0 / 65535.0;

// Levels up to 0.25 are black, up to 0.65 dark grey, and above that light grey; only full white
// gives "none". So 0.5 is "darkGray" and 0.75 "lightGray", matching the table of colours below.
QString greyName(double level)
{
    if (level <= 0.25 + componentStep)
        return QStringLiteral("black");
    if (level <= 0.65 + componentStep)
        return QStringLiteral("darkGray");
    // The margin is half a step, so the highest level below white still counts as light grey.
    if (level < 1.0 - componentStep / 2)
        return QStringLiteral("lightGray");
    return QStringLiteral("none");
}

} // namespace docximportmapping

namespace JXColorDocxAdditions {

using namespace docximportmapping;

const QMap<QString, QColor>& docxHighlightColorsByName()
{
    static const QMap<QString, QColor> colors {
        {QStringLiteral("yellow"), QColor::fromRgbF(1, 1, 0)},
        {QStringLiteral("green"), QColor::fromRgbF(0, 1, 0)},
        {QStringLiteral("cyan"), QColor::fromRgbF(0, 1, 1)},
        {QStringLiteral("blue"), QColor::fromRgbF(0, 0, 1)},
        {QStringLiteral("magenta"), QColor::fromRgbF(1, 0, 1)},
        {QStringLiteral("red"), QColor::fromRgbF(1, 0, 0)},
        {QStringLiteral("darkYellow"), QColor::fromRgbF(0.5, 0.5, 0)},
        {QStringLiteral("darkGreen"), QColor::fromRgbF(0, 0.5, 0)},
        {QStringLiteral("darkCyan"), QColor::fromRgbF(0, 0.5, 0.5)},
        {QStringLiteral("darkBlue"), QColor::fromRgbF(0, 0, 0.5)},
        {QStringLiteral("darkMagenta"), QColor::fromRgbF(0.5, 0, 0.5)},
        {QStringLiteral("darkRed"), QColor::fromRgbF(0.5, 0, 0)},
        {QStringLiteral("darkGray"), QColor::fromRgbF(0.5, 0.5, 0.5)},
        {QStringLiteral("lightGray"), QColor::fromRgbF(0.75, 0.75, 0.75)},
        {QStringLiteral("black"), QColor(Qt::black)},
    };
    return colors;
}

// The lookup is case-sensitive, and "none" is not in the table, so it gives no colour, just like
// an unknown name.
std::optional<QColor> colorForDocxHighlightName(const QString& name)
{
    const auto found = docxHighlightColorsByName().constFind(name);
    if (found == docxHighlightColorsByName().cend())
        return std::nullopt;
    return *found;
}

// Sorts a colour by hue into one of six families and by brightness into its plain or dark form.
// For red 0.5, green 0.5 and blue 0, brightness is 0.5, saturation 1 and hue 1/6, about 0.167,
// which gives "darkYellow". An invalid colour and pure white both give "none".
QString docxHighlightName(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("none");
    const QColor rgb = color.toRgb();
    const double red = rgb.redF();
    const double green = rgb.greenF();
    const double blue = rgb.blueF();
    // Equal components have no hue. Returning here also means that the chroma is above zero when
    // the hue is divided by it.
    if (red == green && green == blue)
        return greyName(red);

    const double brightness = std::max({red, green, blue});
    const double chroma = brightness - std::min({red, green, blue});
    const double saturation = brightness > 0 ? chroma / brightness : 0;
    if (brightness < 0.1)
        return QStringLiteral("black");
    // Too pale to have a colour: a near-white is not a yellow.
    if (saturation < 0.1)
        return greyName(brightness);

    // The strongest component picks the sector of the colour wheel, and the division by 6 brings
    // the hue to a scale of 0 to 1. Pure magenta counts as red first: (0 - 1) / 1 gives -1, then
    // -1/6, and the added 1 makes it about 0.83.
    double hue = 0;
    if (brightness == red)
        hue = (green - blue) / chroma;
    else if (brightness == green)
        hue = 2 + (blue - red) / chroma;
    else
        hue = 4 + (red - green) / chroma;
    hue /= 6;
    if (hue < 0)
        hue += 1;

    // The limit lies half a step below 0.6, so a brightness stored as 0.6 still counts as bright.
    const bool dark = brightness < 0.6 - componentStep / 2;
    constexpr double edge = 1e-4; // hues round within this on their way through 16-bit components
    QString family;
    // Each range excludes its lower limit and includes its upper one. Red takes both ends of the
    // scale, up to 0.07 and above 0.9, and so is the remaining case. An orange with red 1, green
    // 0.5 and blue 0 has hue 0.083 and becomes "yellow".
    if (hue > 0.07 + edge && hue <= 0.17 + edge)
        family = QStringLiteral("yellow");
    else if (hue > 0.17 + edge && hue <= 0.45 + edge)
        family = QStringLiteral("green");
    else if (hue > 0.45 + edge && hue <= 0.55 + edge)
        family = QStringLiteral("cyan");
    else if (hue > 0.55 + edge && hue <= 0.7 + edge)
        family = QStringLiteral("blue");
    else if (hue > 0.7 + edge && hue <= 0.9 + edge)
        family = QStringLiteral("magenta");
    else
        family = QStringLiteral("red");
    if (!dark)
        return family;
    // The dark names are written with an inner capital, so "cyan" becomes "darkCyan", as in the
    // table.
    family[0] = family.at(0).toUpper();
    return QStringLiteral("dark") + family;
}

} // namespace JXColorDocxAdditions
