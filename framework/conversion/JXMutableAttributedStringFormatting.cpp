/*
 * Rewrites links, fonts and paragraph styles of a text and encloses paragraphs in a prefix and
 * suffix, in place and between beginEditing and endEditing. The helpers in formattingcleanups
 * choose the runs: one filters the link attribute, another pairs each raised run with its own font
 * and a neighbouring one. The public functions pass them a callback that makes the change. The
 * functions keep nothing between calls, so a later one sees an earlier one's work only through the
 * text itself.
 */
#include "framework/conversion/JXMutableAttributedStringFormatting.h"

#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"

#include <QFont>
#include <QUrl>
#include <cmath>
#include <optional>

namespace JXMutableAttributedStringAdditions {

namespace formattingcleanups {

using platform::AttributedString;

constexpr double obliqueness = 0.2;
constexpr double fallbackTabInterval = 18.0;
const QString bookmarkLinkPrefix = QStringLiteral("bkmklink://");

// Runs of an outside hyperlink: a URL or a string that is none of the system's own links.
bool isOutsideHyperlink(const QVariant& value)
{
    // The metatype must match exactly, so an absent attribute (an invalid QVariant) or a value of
    // another kind drops out before isCustomTextLink is asked.
    const int type = value.metaType().id();
    return (type == QMetaType::QUrl || type == QMetaType::QString) && !JXURLAdditions::isCustomTextLink(value);
}

void enumerateOutsideHyperlinks(
    MutableAttributedString& text, const std::function<void(const QVariant& value, Range run)>& visit)
{
    text.enumerateAttribute(platform::LinkAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&visit](const QVariant& value, Range run, bool&) {
            if (isOutsideHyperlink(value))
                visit(value, run);
        });
}

std::optional<QFont> fontAt(const AttributedString& text, qsizetype index)
{
    // A character without a font gives an invalid QVariant, whose metatype differs, so callers get
    // nothing rather than a default QFont with a made-up size.
    const QVariant value = text.attribute(platform::FontAttributeName, index);
    if (value.metaType().id() != QMetaType::QFont)
        return std::nullopt;
    return value.value<QFont>();
}

// The font of the character before the run, else of the character after it; nothing when neither has one.
std::optional<QFont> neighbouringFont(const AttributedString& text, Range run)
{
    // The character before is preferred, but one without a font falls through to the character
    // after. For the run (0, 2) of a text of 5 characters only the one at 2 can answer.
    if (run.location > 0) {
        if (auto before = fontAt(text, run.location - 1))
            return before;
    }
    if (run.max() < text.length())
        return fontAt(text, run.max());
    return std::nullopt;
}

// Calls resize for each run of the attribute whose value raises, with the run's font and its neighbour's.
void enumerateRaisedRuns(MutableAttributedString& text, const QString& name,
    const std::function<bool(const QVariant&)>& raises,
    const std::function<void(Range run, const QFont& font, const QFont& neighbour)>& resize)
{
    text.enumerateAttribute(
        name, Range(0, text.length()), platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            // An invalid value stands for a stretch without the attribute, and raises must not be
            // asked about it.
            if (!value.isValid() || !raises(value))
                return;
            // The first character's font stands for the whole run.
            const std::optional<QFont> font = fontAt(text, run.location);
            if (!font)
                return;
            // A run that covers the whole text has no neighbour, hence nothing to compare with,
            // and keeps its size.
            if (const std::optional<QFont> neighbour = neighbouringFont(text, run))
                resize(run, *font, *neighbour);
        });
}

bool isSuperscript(const QVariant& value)
{
    // Zero is normal text and negative values are subscripts, so neither counts as raised.
    return value.toLongLong() >= 1;
}

} // namespace formattingcleanups

QStringList addColorAndUnderlineToAllHyperlinks(MutableAttributedString& text)
{
    namespace cleanups = formattingcleanups;
    QStringList linkTexts;
    platform::Attributes linkFormat;
    linkFormat.insert(platform::ForegroundColorAttributeName, platform::calibratedRGBColor(0, 0, 1));
    linkFormat.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
    text.beginEditing();
    cleanups::enumerateOutsideHyperlinks(text, [&](const QVariant& value, Range run) {
        QString linkText;
        if (value.metaType().id() == QMetaType::QString) {
            linkText = value.toString();
        } else {
            const QUrl url = value.toUrl();
            if (url.isValid() && !url.isEmpty())
                linkText = url.toString(QUrl::FullyEncoded);
        }
        if (linkText.startsWith(cleanups::bookmarkLinkPrefix))
            return;
        if (!linkText.isEmpty())
            linkTexts.append(linkText);
        text.addAttributes(linkFormat, run);
    });
    text.endEditing();
    return linkTexts;
}

void updateFormatOfHyperlinksWithUnderlines_andColor_onlyForLinksWithAttribute(
    MutableAttributedString& text, bool underline, const QColor& color, const QString& markerAttributeName)
{
    if (!underline && !color.isValid())
        return;
    platform::Attributes format;
    if (color.isValid())
        format.insert(platform::ForegroundColorAttributeName, color);
    if (underline) {
        format.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
        if (color.isValid())
            format.insert(platform::UnderlineColorAttributeName, color);
    }
    text.beginEditing();
    formattingcleanups::enumerateOutsideHyperlinks(text, [&](const QVariant&, Range run) {
        // An empty marker name lets every outside link through, which is how the overload without
        // a marker works. Otherwise the marker is looked up at the run's first character and
        // decides for the whole run.
        if (markerAttributeName.isEmpty() || text.attribute(markerAttributeName, run.location).isValid())
            text.addAttributes(format, run);
    });
    text.endEditing();
}

void updateFormatOfHyperlinksWithUnderlines_andColor(MutableAttributedString& text, bool underline, const QColor& color)
{
    updateFormatOfHyperlinksWithUnderlines_andColor_onlyForLinksWithAttribute(text, underline, color, QString());
}

void resizeSuperscriptTextForExport(MutableAttributedString& text)
{
    namespace cleanups = formattingcleanups;
    const auto growToNeighbour = [&text](Range run, const QFont& font, const QFont& neighbour) {
        // The size only grows: 8 points beside 12 become 12, while 14 beside 12 stay 14.
        if (neighbour.pointSizeF() > font.pointSizeF())
            text.addAttribute(platform::FontAttributeName,
                platform::FontManager::convertFontToSize(font, neighbour.pointSizeF()), run);
    };
    text.beginEditing();
    // The order matters, because the second pass reads the fonts that the first has written: a run
    // with a positive baseline offset right after a superscript grown from 8 to 12 points is
    // measured against 12.
    cleanups::enumerateRaisedRuns(text, platform::SuperscriptAttributeName, cleanups::isSuperscript, growToNeighbour);
    cleanups::enumerateRaisedRuns(
        text, platform::BaselineOffsetAttributeName, [](const QVariant& value) { return value.toDouble() > 0; },
        growToNeighbour);
    text.endEditing();
}

void resizeSuperscriptTextForImport(MutableAttributedString& text)
{
    namespace cleanups = formattingcleanups;
    text.beginEditing();
    cleanups::enumerateRaisedRuns(text, platform::SuperscriptAttributeName, cleanups::isSuperscript,
        [&text](Range run, const QFont& font, const QFont& neighbour) {
            // Rounding makes 11.6 points equal to 12, so such a run shrinks to 8 (7.73 rounded). A
            // run of 8 points beside 12 counts as already reduced and stays.
            if (std::round(font.pointSizeF()) < std::round(neighbour.pointSizeF()))
                return;
            text.addAttribute(platform::FontAttributeName,
                platform::FontManager::convertFontToSize(font, std::round(font.pointSizeF() * 2.0 / 3.0)), run);
        });
    text.endEditing();
}

void replaceItalicsWithObliquenessAttributeForFontFamilies(MutableAttributedString& text, const QStringList& families)
{
    namespace FontManager = platform::FontManager;
    text.beginEditing();
    text.enumerateAttribute(platform::FontAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (value.metaType().id() != QMetaType::QFont)
                return;
            const QFont font = value.value<QFont>();
            // Family names are compared exactly, case included, and a listed family without the
            // italic trait is left alone.
            if (!families.contains(FontManager::familyName(font))
                || !(FontManager::traits(font) & platform::ItalicFontMask))
                return;
            platform::Attributes upright;
            upright.insert(
                platform::FontAttributeName, FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask));
            // The obliqueness goes in together with the upright font: with the italic trait still
            // there the text would slant twice, and without this value it would lose its emphasis.
            upright.insert(platform::ObliquenessAttributeName, formattingcleanups::obliqueness);
            text.addAttributes(upright, run);
        });
    text.endEditing();
}

void ensureAdjacentParagraphStylesAreDifferentForRTFStyles(MutableAttributedString& text)
{
    text.beginEditing();
    text.enumerateAttribute(JXParagraphStyleIDAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&text](const QVariant& identifier, Range run, bool&) {
            if (!identifier.isValid())
                return;
            Range effective;
            // The limits begin at 0 and not at the run, so that effective shows how far the same
            // paragraph style reaches back before the identifier changed. They stop at the run's
            // end, so the change below cannot spill into the next identifier.
            const QVariant value
                = text.attribute(platform::ParagraphStyleAttributeName, run.location, &effective, Range(0, run.max()));
            // When the style begins with the run itself, the text before already has a different
            // one and nothing needs telling apart.
            if (!value.isValid() || effective.location >= run.location)
                return;
            platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            // With the last stop at 72, an interval of 36 puts the new stop at 108, and an
            // interval of 0 puts it at 90.
            const double interval
                = style.defaultTabInterval() > 0 ? style.defaultTabInterval() : formattingcleanups::fallbackTabInterval;
            style.addTabStop(platform::TextTab(
                platform::TextAlignment::Left, JXParagraphStyleRTFAdditions::lastTabStopLocation(style) + interval));
            // Later runs are compared with the style written here. Of three neighbouring stretches
            // with equal styles and different identifiers the second gets the extra stop; the
            // third then already differs from it and keeps its style.
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                Range(run.location, effective.max() - run.location));
        });
    text.endEditing();
}

qsizetype encloseParagraphsInRange_withPrefix_suffix_markerAttributeName_markerAttributeValue(
    MutableAttributedString& text, Range range, const QString& prefix, const QString& suffix,
    const QString& markerAttributeName, const QVariant& markerAttributeValue)
{
    if ((prefix.isEmpty() && suffix.isEmpty()) || range.isEmpty())
        return 0;
    static const QStringList noteAndLinkAttributes {
        platform::LinkAttributeName, JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName};
    const bool marks = !markerAttributeName.isEmpty() && markerAttributeValue.isValid();
    const auto insert = [&](qsizetype at, const QString& string) {
        text.replaceCharacters(Range(at, 0), string);
        const Range inserted(at, string.size());
        // Characters put into a text can take on the attributes of those beside them. Without this
        // a link or note at the paragraph's edge would stretch over the prefix or suffix.
        for (const QString& name : noteAndLinkAttributes)
            text.removeAttribute(name, inserted);
        if (marks)
            text.addAttribute(markerAttributeName, markerAttributeValue, inserted);
    };
    text.beginEditing();
    qsizetype inserted = 0;
    qsizetype position = range.location;
    qsizetype end = range.max();
    // Both position and end move with the insertions, so the loop still stops at the range's
    // original last character. For "ab\ncd", the range (0, 5), "<" and ">", the first turn gives
    // "<ab>\ncd" with position 5 and end 7; the second gives "<ab>\n<cd>" with both at 9, and the
    // answer is 4.
    while (position < end) {
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(text.string(), Range(position, 0));
        qsizetype paragraphEnd = paragraph.end;
        // The suffix goes in before the prefix because it lies further back: paragraph.start still
        // holds after it, whereas a prefix inserted first would make contentsEnd stale.
        if (!suffix.isEmpty()) {
            // Contents end before the terminator, so the suffix stays on the paragraph's own line.
            // A range that stops inside a paragraph takes it at the range's end: (1, 3) of
            // "abcdef" becomes "a<bcd>ef". An empty paragraph gets both strings as well.
            insert(std::min(paragraph.contentsEnd, end), suffix);
            paragraphEnd += suffix.size();
            end += suffix.size();
            inserted += suffix.size();
        }
        if (!prefix.isEmpty()) {
            insert(std::max(paragraph.start, range.location), prefix);
            paragraphEnd += prefix.size();
            end += prefix.size();
            inserted += prefix.size();
        }
        position = paragraphEnd;
    }
    text.endEditing();
    return inserted;
}

qsizetype encloseParagraphsInRange_withPrefix_suffix(
    MutableAttributedString& text, Range range, const QString& prefix, const QString& suffix)
{
    // The empty name and the invalid value switch marking off.
    return encloseParagraphsInRange_withPrefix_suffix_markerAttributeName_markerAttributeValue(
        text, range, prefix, suffix, QString(), QVariant());
}

} // namespace JXMutableAttributedStringAdditions
