/*
 * Prepares attributed text for conversion to HTML and tidies the HTML and CSS that come out.
 * Several steps work in pairs around that conversion. Font size padding goes in before it and out
 * of the HTML after it. Script placeholders are put ahead of the text, then cut from the HTML, and
 * the number of classes counted there tells how many generated CSS rules to replace. Footnotes
 * move into a separate notes text, with anchors and links in both directions, numbered by
 * eBookFootnoteNumber and eBookFootnoteID, which carry on from one call to the next.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXCSSGenerator.h"
#include "framework/conversion/JXStringFootnoteNumbers.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/styles/JXStyleFontRules.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <cmath>

namespace plmebookgeneratortextpreparation {

// The anchor marks must stay the same for noteAnchor, which writes them, and
// stringWithoutAnchorPrefix, which looks for them. The two placeholder texts likewise tie the
// method that adds the script paragraphs to the one that removes them.
const QString AnchorStart = QStringLiteral("{$PLM_ANCHOR::");
const QString AnchorEnd = QStringLiteral("$END_PLM_ANCHOR}");
const QString FirstPlaceholder = QStringLiteral("--PLM_SCRIPT_PLACEHOLDER_STARTS--");
const QString LastPlaceholder = QStringLiteral("--PLM_SCRIPT_PLACEHOLDER_ENDS--");

// Number 3 gives "{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}".
QString noteAnchor(qint64 number)
{
    return AnchorStart + QStringLiteral("fn%1").arg(number) + AnchorEnd;
}

QFont plainFont(const QFont& font)
{
    return platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask | platform::ItalicFontMask);
}

// The first run at or after from that carries the attribute; nothing when none does.
std::optional<platform::Range> nextRunWithAttribute(
    const platform::AttributedString& text, const QString& name, qsizetype from)
{
    qsizetype index = from;
    while (index < text.length()) {
        platform::Range run;
        // The run is limited to the part from index on, so a search that starts in the middle of a
        // run returns only the rest of it.
        const QVariant value = text.attribute(name, index, &run, platform::Range(index, text.length() - index));
        if (value.isValid())
            return run;
        index = run.max();
    }
    return std::nullopt;
}

// Ignores case, so tags and placeholders are found whichever case the HTML uses.
qsizetype indexOf(const QString& text, const QString& what, qsizetype from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

} // namespace plmebookgeneratortextpreparation

using namespace plmebookgeneratortextpreparation;

// Replaces each footnote run by a numbered, linked marker and appends the note to notesText.
// Markers and notes are handled one at a time, and the next run is searched in the changed result,
// so no stored range goes stale. Labels use eBookFootnoteNumber, while anchors and links use
// eBookFootnoteID.
platform::AttributedString PLMEBookGenerator::
    attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText_mostCommonTextFont_baseAlignment(
        const platform::AttributedString& text, const QVariantMap& titleInfo,
        platform::MutableAttributedString* notesText, const std::optional<QFont>& baseFont,
        platform::TextAlignment baseAlignment)
{
    // A text without footnotes leaves notesText and both counters untouched, and no chapter
    // heading is written for it either.
    if (!nextRunWithAttribute(text, JXFootnoteAttributeName, 0))
        return text;
    // With nowhere to collect the notes, they are set inline in the text and the counters do not
    // move.
    if (!notesText)
        return JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
                text, true, true, true, 6);

    const QVariantMap options = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const bool groupByChapter = options.value(PLMCompileFormatGroupEndnotesByChapter).toBool();
    const quint64 markerStyle = options.value(PLMCompileFormatEndnotesStyle).toULongLong();
    const bool reduceMarker = options.value(PLMCompileFormatReduceEbookFootnoteMarkerFontSize).toBool();
    platform::MutableAttributedString result(text);

    // One heading for each call that has notes, set off from earlier chapters by an empty
    // paragraph. Its spacing follows the font: at 12 points, 24 before and 12 after.
    if (groupByChapter) {
        if (!notesText->isEmpty())
            notesText->append(platform::AttributedString(QStringLiteral("\n\n")));
        const QFont headingFont = platform::FontManager::convertFontToNotHaveTrait(
            platform::FontManager::convertFontToHaveTrait(
                JXFontAdditions::nonNilFontFromFont(baseFont), platform::BoldFontMask),
            platform::ItalicFontMask);
        platform::ParagraphStyle headingStyle;
        headingStyle.setParagraphSpacing(headingFont.pointSizeF());
        headingStyle.setParagraphSpacingBefore(headingFont.pointSizeF() * 2);
        notesText->append(platform::AttributedString(titleInfo.value(QStringLiteral("FullTitle")).toString(),
            platform::Attributes {{platform::FontAttributeName, headingFont},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(headingStyle)}}));
    }
    // Style 5 has no full stop after the label in the notes, so it gives "1 " where the others
    // give "1. ".
    const QString labelFormat = markerStyle == 5 ? QStringLiteral("%1 ") : QStringLiteral("%1. ");
    const QString fileName = titleInfo.value(QStringLiteral("Filename")).toString();

    std::optional<platform::Attributes> labelAttributes;
    platform::Attributes markerAttributes;
    std::optional<QFont> markerFont;
    qsizetype from = 0;
    while (const std::optional<platform::Range> found = nextRunWithAttribute(result, JXFootnoteAttributeName, from)) {
        const platform::Range run = *found;
        // Has to come before the copy is taken, or the note would carry the footnote attribute
        // into notesText.
        result.removeAttribute(JXFootnoteAttributeName, run);
        const platform::AttributedString note
            = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(result.attributedSubstring(run));

        std::optional<platform::ParagraphStyle> noteStyle;
        if (!note.isEmpty()) {
            // The style of the note's first character serves the whole note, with indents and
            // lists dropped and the base alignment set. If that character has none, the attribute
            // is removed from the note altogether.
            noteStyle = JXCSSGenerator::paragraphStyleIn(note.attributesAtIndex(0));
            if (noteStyle) {
                noteStyle->setFirstLineHeadIndent(0);
                noteStyle->setHeadIndent(0);
                noteStyle->setTailIndent(0);
                noteStyle->setTextLists({});
                noteStyle->setAlignment(baseAlignment);
            }
        }
        const auto applyNoteStyle = [&](platform::Range range) {
            if (noteStyle)
                notesText->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(*noteStyle), range);
            else
                notesText->removeAttribute(platform::ParagraphStyleAttributeName, range);
        };
        if (!notesText->isEmpty()) {
            // The line break takes over the attributes of the character before it, but not links,
            // lines and colours, which would otherwise run on past the end of the previous note.
            platform::Attributes lineBreak = notesText->attributesAtIndex(notesText->length() - 1);
            for (const QString& name : {platform::LinkAttributeName, platform::UnderlineStyleAttributeName,
                     platform::StrikethroughStyleAttributeName, platform::ForegroundColorAttributeName,
                     platform::BackgroundColorAttributeName})
                lineBreak.remove(name);
            notesText->append(platform::AttributedString(QStringLiteral("\n"), lineBreak));
            if (!note.isEmpty())
                applyNoteStyle(platform::Range(notesText->length() - 1, 1));
        }
        // Remembered because the anchor and label are inserted here later, once the label is
        // known.
        const qsizetype noteStart = notesText->length();
        notesText->append(note);
        applyNoteStyle(platform::Range(noteStart, note.length()));

        const QString label
            = JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(eBookFootnoteNumber, markerStyle);
        result.replaceCharacters(run, label);
        const platform::Range labelRange(run.location, label.length());
        // Worked out at the first footnote and reused for the rest, so that all markers and labels
        // of one call look alike.
        if (!labelAttributes) {
            const std::optional<QFont> atMarker
                = label.isEmpty() ? std::nullopt : JXStyleFontRules::fontIn(result.attributesAtIndex(run.location));
            const QFont labelFont = plainFont(JXFontAdditions::nonNilFontFromFont(atMarker));
            labelAttributes = platform::Attributes {{platform::FontAttributeName, labelFont}};
            // The marker follows the font of the character before it. At the very start of the
            // text there is no such character, and the label font is used. If that character has
            // no font, the markers get none either.
            markerFont
                = run.location > 0 ? JXStyleFontRules::fontIn(result.attributesAtIndex(run.location - 1)) : labelFont;
            if (markerFont) {
                *markerFont = plainFont(*markerFont);
                if (reduceMarker)
                    markerFont->setPointSizeF(JXStyleFontRules::superscriptSize(markerFont->pointSizeF()));
            }
            markerAttributes = platform::Attributes {{platform::SuperscriptAttributeName, 1}};
            if (markerFont)
                markerAttributes.insert(platform::FontAttributeName, *markerFont);
        }
        if (!label.isEmpty()) {
            result.addAttributes(markerAttributes, labelRange);
            result.addAttribute(
                platform::LinkAttributeName, QStringLiteral("footnotes.xhtml#fn%1").arg(eBookFootnoteID), labelRange);
        }
        const QString anchor = noteAnchor(eBookFootnoteID);
        // When the label is empty and the run stood at the end of the text, run.location equals
        // the new length, so the index is held to the last character. An empty text has no
        // attributes to take over.
        platform::Attributes anchorAttributes = result.length() > 0
            ? result.attributesAtIndex(qMin(run.location, result.length() - 1))
            : platform::Attributes();
        // Keeps the anchor out of the link that belongs to the label.
        anchorAttributes.remove(platform::LinkAttributeName);
        result.insert(platform::AttributedString(anchor, anchorAttributes), run.location);
        // Goes on behind the inserted anchor and label. With the run at 10, a 33-character anchor
        // and the label "1", the next search starts at 44.
        from = run.location + anchor.length() + label.length();

        const QString notesLabel = labelFormat.arg(label);
        notesText->insert(platform::AttributedString(anchor + notesLabel, *labelAttributes), noteStart);
        // Links the note back to the chapter file, where the marker has an anchor of the same
        // name. The length is one less than the label text so that the closing space stays
        // unlinked: of "1. " only "1." is covered.
        notesText->addAttribute(platform::LinkAttributeName,
            QStringLiteral("%1#fn%2").arg(fileName).arg(eBookFootnoteID),
            platform::Range(noteStart + anchor.length(), notesLabel.length() - 1));
        ++eBookFootnoteNumber;
        ++eBookFootnoteID;
    }
    // Labels start again at 1 for the next chapter. eBookFootnoteID is not reset, so anchor names
    // do not repeat from chapter to chapter.
    if (groupByChapter)
        eBookFootnoteNumber = 1;
    return result;
}

const QString& PLMEBookGenerator::fontSizePaddingMarker()
{
    static const QString marker = QStringLiteral("00xyzrtFontPaDdInGdckxqrzyhp11");
    return marker;
}

// Puts enough marker text at the base size in front of a paragraph to make that size its most
// common one. Paragraphs with a single font size, or where the base size already matches, are left
// alone. removeFontSizePaddingFromString has to be run on the resulting HTML, or the markers would
// show up in the book.
void PLMEBookGenerator::addFontSizePaddingToText_forParagraphsNotMatchingBaseFontSize(
    platform::MutableAttributedString& text, double baseFontSize)
{
    const QString& marker = fontSizePaddingMarker();
    text.beginEditing();
    // Paragraphs from the end, so that insertions leave the ranges still to visit where they were.
    const QList<platform::Range> paragraphs = platform::paragraphContentRanges(text.string());
    for (auto it = paragraphs.crbegin(); it != paragraphs.crend(); ++it) {
        const platform::Range paragraph = *it;
        if (paragraph.length == 0)
            continue;
        qsizetype atBase = 0;
        qsizetype mostCommon = 0;
        bool mixed = false;
        const bool matches = JXAttributedStringAttributeUtilities::
            mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
                text, paragraph, baseFontSize, &atBase, &mostCommon, &mixed);
        if (matches || !mixed)
            continue;
        // Rounds up to whole markers after adding a margin of 10 characters. With 100 characters
        // in the most common size and 40 in the base size, 70 are wanted, so three markers of 30
        // go in and the base size leads with 130.
        const qsizetype count = (mostCommon - atBase + 10 + marker.length() - 1) / marker.length();
        platform::Attributes attributes = text.attributesAtIndex(paragraph.location);
        // Raw markup and preserved formatting pass through the export as they stand: the markers must not.
        attributes.remove(PLMCompileRawMarkupStyleAttributeName);
        attributes.remove(JXPreserveFormattingAttributeName);
        // The typeface comes from the last character of the paragraph and the other attributes
        // from the first. Only the size is forced to the base size.
        const std::optional<QFont> lastFont = JXStyleFontRules::fontIn(text.attributesAtIndex(paragraph.max() - 1));
        QFont font = lastFont ? *lastFont : platform::FontManager::userFont(baseFontSize);
        font.setPointSizeF(baseFontSize);
        attributes.insert(platform::FontAttributeName, font);
        text.insert(platform::AttributedString(marker.repeated(count), attributes), paragraph.location);
    }
    text.endEditing();
}

void PLMEBookGenerator::removeFontSizePaddingFromString(QString& html)
{
    html.remove(fontSizePaddingMarker());
}

// Runs that state a first line indent other than 0 keep their style. All others, including those
// without a paragraph style, get an indent of 0.01, small enough not to be seen yet not zero.
platform::AttributedString PLMEBookGenerator::attributedStringWithFirstLineIndentsFixedForEBookHTML(
    const platform::AttributedString& text)
{
    platform::MutableAttributedString result(text);
    QList<std::pair<platform::Range, platform::ParagraphStyle>> fixes;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            platform::ParagraphStyle style = value.metaType() == QMetaType::fromType<platform::ParagraphStyle>()
                ? value.value<platform::ParagraphStyle>()
                : platform::ParagraphStyle::defaultParagraphStyle();
            if (value.isValid() && style.firstLineHeadIndent() != 0)
                return;
            // Every paragraph class then states its indent, also a zero one.
            style.setFirstLineHeadIndent(0.01);
            fixes.append({range, style});
        });
    for (const auto& [range, style] : fixes)
        result.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    return result;
}

// Reads the class names of rules whose line begins with "p." or "." and also holds the opening
// brace. Both "p.action {" and ".action {" give "action", while an indented line or one such as
// "h1.title {" is passed over. Order and repeats are kept, which matters to anyone who pairs the
// names by position.
QStringList PLMEBookGenerator::pClassNamesFromScriptCSSString(const QString& css)
{
    QStringList names;
    for (const QString& line : css.split(QLatin1Char('\n'))) {
        qsizetype prefix = 0;
        if (line.startsWith(QLatin1String("p."), Qt::CaseInsensitive))
            prefix = 2;
        else if (line.startsWith(QLatin1Char('.')))
            prefix = 1;
        const qsizetype brace = line.indexOf(QLatin1Char('{'), prefix);
        if (prefix == 0 || brace < 0)
            continue;
        QString name = line.mid(prefix, brace - prefix);
        while (!name.isEmpty() && (name.front() == QLatin1Char(' ') || name.front() == QLatin1Char('\t')))
            name.remove(0, 1);
        while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('\t')))
            name.chop(1);
        names << name;
    }
    return names;
}

// Puts one paragraph for each script element ahead of the text, so that the converter meets the
// elements in list order and numbers their classes accordingly. Elements with equal paragraph
// styles would share a class and upset that numbering, so each repeat gets a first line indent of
// its own.
platform::AttributedString PLMEBookGenerator::
    attributedStringWithScriptFormattingPlaceholdersFromText_scriptNamesAndAttributes_maximumNumberOfPlaceholders(
        const platform::AttributedString& text, const QVariantList& scriptNamesAndAttributes, qsizetype maximum)
{
    const qsizetype count = qMin(scriptNamesAndAttributes.size(), maximum);
    QList<platform::Attributes> elementAttributes;
    QList<platform::ParagraphStyle> distinct;
    // Each duplicate: its element, its style as stored, and the shifted copy it gets.
    struct Duplicate {
        qsizetype element;
        std::optional<platform::ParagraphStyle> stored;
        platform::ParagraphStyle shifted;
    };
    QList<Duplicate> duplicates;
    double largestIndent = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const platform::Attributes attributes
            = scriptNamesAndAttributes.at(i).toMap().value(QStringLiteral("attributes")).value<platform::Attributes>();
        elementAttributes << attributes;
        const std::optional<platform::ParagraphStyle> stored = JXCSSGenerator::paragraphStyleIn(attributes);
        platform::ParagraphStyle compared = stored.value_or(platform::ParagraphStyle::defaultParagraphStyle());
        // Tab stops are ignored in the comparison: styles that differ in nothing else count as
        // duplicates.
        compared.setTabStops({});
        largestIndent = std::max(largestIndent, compared.firstLineHeadIndent());
        const bool duplicate = std::any_of(distinct.cbegin(), distinct.cend(), [&](const platform::ParagraphStyle& s) {
            return JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(compared, s);
        });
        if (duplicate)
            duplicates.append({i, stored, {}});
        else
            distinct << compared;
    }
    double running = largestIndent;
    for (Duplicate& duplicate : duplicates) {
        // Starting above the largest indent keeps the shifted copies apart from the real styles
        // and from each other. With indents of 0, 72 and 72 the third element gets 90, and a
        // further duplicate gets 108.
        running += 18;
        duplicate.shifted = duplicate.stored.value_or(platform::ParagraphStyle::defaultParagraphStyle());
        duplicate.shifted.setFirstLineHeadIndent(running);
    }

    platform::MutableAttributedString result;
    for (qsizetype i = 0; i < count; ++i) {
        // A single element carries the first placeholder text, so that removal finds it.
        const QString placeholder = i == 0 ? FirstPlaceholder
            : i == count - 1               ? LastPlaceholder
                                           : QStringLiteral("placeholder");
        platform::Attributes attributes = elementAttributes.at(i);
        for (const Duplicate& duplicate : std::as_const(duplicates)) {
            if (duplicate.element == i)
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(duplicate.shifted));
        }
        result.append(platform::AttributedString(placeholder + QLatin1Char('\n'), attributes));
    }
    // Marks where the real text begins, so that the pass below leaves the placeholders with the
    // styles they were given.
    const qsizetype textStart = result.length();
    result.append(text);
    if (duplicates.isEmpty())
        return result;
    // Collected first and applied afterwards, because result must not change while it is being
    // enumerated.
    QList<std::pair<platform::Range, platform::ParagraphStyle>> changes;
    result.enumerateAttribute(platform::ParagraphStyleAttributeName,
        platform::Range(textStart, result.length() - textStart), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            const std::optional<platform::ParagraphStyle> style
                = value.metaType() == QMetaType::fromType<platform::ParagraphStyle>()
                ? std::optional<platform::ParagraphStyle>(value.value<platform::ParagraphStyle>())
                : std::nullopt;
            for (const Duplicate& duplicate : std::as_const(duplicates)) {
                // Compares with the style as stored, tab stops included. A run without a style
                // matches a duplicate stored without one. If several duplicates have the same
                // stored style, the first takes the run.
                if (style == duplicate.stored) {
                    changes.append({range, duplicate.shifted});
                    break;
                }
            }
        });
    for (const auto& [range, style] : changes)
        result.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    return result;
}

// Cuts out the placeholder paragraphs, counts the distinct classes among them and renames p1, p2
// and so on to the given names. If the block cannot be bounded, the HTML comes back unchanged and
// the count is 0.
QString PLMEBookGenerator::
    htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
        const QString& html, const QStringList& classNames, qsizetype* numberOfClassesCreated)
{
    if (numberOfClassesCreated)
        *numberOfClassesCreated = 0;
    const qsizetype first = indexOf(html, FirstPlaceholder);
    if (first < 0)
        return html;
    // A single placeholder paragraph is first and last at once.
    qsizetype last = indexOf(html, LastPlaceholder, first);
    if (last < 0)
        last = first;
    // A start position of -1 would make lastIndexOf search from the end of the string, hence the
    // check for 0. The search goes backwards to the opening tag of the paragraph that holds the
    // first placeholder.
    const qsizetype start = first > 0 ? html.lastIndexOf(QLatin1String("<p"), first - 1, Qt::CaseInsensitive) : -1;
    const qsizetype close = indexOf(html, QStringLiteral("</p>"), last);
    if (start < 0 || close < 0)
        return html;
    // The 4 is the length of "</p>", so the closing tag goes with the block.
    const qsizetype end = close + 4;
    const QString block = html.mid(start, end - start);
    QStringList found;
    const QString opening = QStringLiteral("<p class=\"");
    for (qsizetype at = indexOf(block, opening); at >= 0; at = indexOf(block, opening, at + 1)) {
        const qsizetype nameStart = at + opening.length();
        const qsizetype quote = block.indexOf(QLatin1Char('"'), nameStart);
        if (quote < 0)
            break;
        const QString name = block.mid(nameStart, quote - nameStart);
        if (!found.contains(name))
            found << name;
    }
    if (numberOfClassesCreated)
        *numberOfClassesCreated = found.size();
    QString result = html;
    result.remove(start, end - start);
    // Stops at the shorter of the two, so a class without a given name keeps its generated one.
    // With three classes found and the names "scene" and "action", p1 and p2 are renamed and p3
    // stays.
    const qsizetype replaced = qMin(found.size(), classNames.size());
    for (qsizetype i = 1; i <= replaced; ++i)
        result.replace(QStringLiteral("<p class=\"p%1\"").arg(i),
            QStringLiteral("<p class=\"%1\"").arg(classNames.at(i - 1)), Qt::CaseInsensitive);
    return result;
}

// Replaces the generated rules p1 to count by the script CSS, set where the line of p1 began.
// Without a rule for p1 the CSS is returned as it was and the script CSS is not added.
QString PLMEBookGenerator::cssStringByInsertingCustomScriptClassesString_scriptCSS_numberOfClassesToReplace(
    const QString& css, const QString& scriptCSS, qsizetype count)
{
    const qsizetype firstRule = indexOf(css, QStringLiteral("p.p1 {"));
    if (firstRule < 0)
        return css;
    const qsizetype insertAt = css.lastIndexOf(QLatin1Char('\n'), firstRule) + 1;
    QString result = css;
    for (qsizetype i = 1; i <= count; ++i) {
        // The space and brace keep "p.p1" from matching "p.p10". Numbers without a rule are
        // skipped.
        const qsizetype rule = indexOf(result, QStringLiteral("p.p%1 {").arg(i));
        if (rule < 0)
            continue;
        const qsizetype lineStart = rule > 0 ? result.lastIndexOf(QLatin1Char('\n'), rule - 1) + 1 : 0;
        const qsizetype lineEnd = result.indexOf(QLatin1Char('\n'), rule);
        // The whole line goes, with its line break, so a rule has to fit on one line to be removed
        // completely.
        result.remove(lineStart, (lineEnd < 0 ? result.length() : lineEnd + 1) - lineStart);
    }
    const qsizetype at = qMin(insertAt, result.length());
    // Both inserts use the same position, so the script CSS, inserted second, ends up ahead of the
    // line break.
    result.insert(at, QLatin1Char('\n'));
    result.insert(at, scriptCSS);
    return result;
}

// Strips one anchor from the very start, so "{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}1. Note" becomes "1.
// Note". Anchors further on stay, and a start without its closing mark leaves the text unchanged.
QString PLMEBookGenerator::stringWithoutAnchorPrefix(const QString& text)
{
    if (!text.startsWith(AnchorStart))
        return text;
    const qsizetype end = text.indexOf(AnchorEnd);
    return end < 0 ? text : text.mid(end + AnchorEnd.length());
}
