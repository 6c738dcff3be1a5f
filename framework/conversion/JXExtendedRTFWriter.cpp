/*
 * Turns a range of an attributed string into word-processor RTF inside one long function. A
 * working copy is cleaned and filled with plain-text tags, the platform writer turns it into RTF,
 * and a chain of string edits then swaps the tags for control words and adds page words, a style
 * sheet, notes and pictures. The two halves share local variables: the page setup, style table,
 * image list and comment table are filled while the copy exists and read once the RTF does. The
 * style and widow flags that put tags in also decide whether they are taken out, so both sides
 * have to change together.
 */
#include "framework/conversion/JXExtendedRTFWriter.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"

#include <QSizeF>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
namespace Surgery = JXMutableStringRTFHelperMethods;
namespace Steps = JXExtendedRTFSteps;

namespace extendedrtfwriter {

// Answers whether the attribute has a valid value anywhere in the text. The enumeration stops at
// the first hit, so a long book is read to its end only when the answer comes late or is no. An
// empty text gives false.
bool carriesAttribute(const AttributedString& text, const QString& name)
{
    bool carries = false;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
        if (value.isValid())
            carries = stop = true;
    });
    return carries;
}

// Page size and margins that the platform writer left out get the US Letter defaults.
void insertMissingPageWords(QString& rtf)
{
    // The words are looked up one by one and those already present are left alone, so a text can
    // get just some of the defaults. Every fallback starts with a backslash, which ends the number
    // before it, so they can be joined without a separator: with both vertical margins missing the
    // inserted text is \margt1440\margb1440.
    const std::pair<QString, QString> words[] = {{QStringLiteral("\\paperw"), QStringLiteral("\\paperw12240")},
        {QStringLiteral("\\paperh"), QStringLiteral("\\paperh15840")},
        {QStringLiteral("\\margl"), QStringLiteral("\\margl1800")},
        {QStringLiteral("\\margr"), QStringLiteral("\\margr1800")},
        {QStringLiteral("\\margt"), QStringLiteral("\\margt1440")},
        {QStringLiteral("\\margb"), QStringLiteral("\\margb1440")}};
    QString missing;
    QList<Range> found;
    for (const auto& [word, fallback] : words) {
        const Range range = StringEscapeParsing::rangeOfUnescapedString(rtf, word);
        found << (range.location == platform::Range::NotFound ? Range(0, 0) : range);
        if (range.location == platform::Range::NotFound)
            missing += fallback;
    }
    if (missing.isEmpty())
        return;
    Range at = JXAttributedStringAdditions::JXMaxRangeOfNonEmptyTextRanges(found);
    if (at.location == platform::Range::NotFound)
        at = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\viewkind"));
    if (at.location == platform::Range::NotFound)
        at = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\pard"));
    // With neither \viewkind nor \pard in the RTF there is no place for the defaults, and the text
    // stays as it was.
    if (at.location != platform::Range::NotFound)
        rtf.insert(at.location, missing);
}

// Characters beyond ASCII that the string edits brought in, as RTF escapes.
QByteArray asciiRTF(const QString& rtf)
{
    // Written straight into the buffer: the text is tens of megabytes for a long book, nearly all ASCII.
    QByteArray data(rtf.size(), Qt::Uninitialized);
    char* out = data.data();
    // At the start of each turn data holds the bytes written so far plus one byte for each unit
    // still to come. That is what lets the ASCII branch store its byte without checking the size.
    qsizetype written = 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(rtf.constData());
    for (qsizetype index = 0; index < rtf.size(); ++index) {
        const char16_t unit = units[index];
        if (unit < 0x80) {
            out[written++] = char(unit);
            continue;
        }
        const int value = unit > 0x7FFF ? int(unit) - 0x10000 : int(unit);
        const QByteArray escape = "\\uc0\\u" + QByteArray::number(value) + ' ';
        // The escape is longer than the character: room for it and for the rest of the text.
        data.resize(written);
        data.append(escape);
        data.resize(data.size() + (rtf.size() - index - 1));
        // Resizing may have moved the buffer, so the write pointer has to be fetched again.
        out = data.data();
        written += escape.size();
    }
    data.resize(written);
    return data;
}

// What the style table contributes to the style sheet. Without a table the strings stay empty and
// the hyperlink styles are numbered from 25.
struct StyleSheetParts {
    QString paragraphStyles;
    QString characterStyles;
    qint64 nextCharacterStyleNumber = 25;
};

// Joins the entries into one \stylesheet group. Normal is added as style 0 unless the table's own
// entries define \s0, and \cs1 Default is added when there are hyperlink styles but the table gave
// no styles. The numbers 99 and 100 are fixed here for the note styles, which is why the caller
// keeps its character style numbers off them.
QString styleSheet(const StyleSheetParts& parts, bool footnoteStyle, bool endnoteStyle, const QString& hyperlinkStyles)
{
    const QString normal
        = parts.paragraphStyles.contains(QStringLiteral("{\\s0 ")) ? QString() : QStringLiteral("{\\s0 Normal;}");
    QString hyperlinks = hyperlinkStyles;
    if (!hyperlinks.isEmpty() && parts.paragraphStyles.isEmpty() && parts.characterStyles.isEmpty())
        hyperlinks.prepend(QStringLiteral("{\\*\\cs1 Default;}"));
    return QStringLiteral("\n{\\stylesheet ") + normal + parts.paragraphStyles
        + (footnoteStyle ? QStringLiteral("{\\s99 Footnote;}") : QString())
        + (endnoteStyle ? QStringLiteral("{\\s100 Endnote;}") : QString()) + parts.characterStyles + hyperlinks + u'}';
}

} // namespace extendedrtfwriter

using namespace extendedrtfwriter;

Range JXAttributedStringAdditions::JXMaxRangeOfNonEmptyTextRanges(const QList<Range>&)
{
    return Range::notFound();
}

std::optional<QByteArray> JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    return extendedRTFFromRange_documentAttributes_RTFAttributes(text, range, documentAttributes, {});
}

// The indent, alignment, page setup and style flags are measured on the whole text, while the
// edits go to a copy of the range. A range that looks different from the rest of its text
// therefore still follows the text's values.
std::optional<QByteArray> JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
    const AttributedString& text, Range range, const QVariantMap& givenDocumentAttributes, const QVariantMap& options)
{
    // The steps copy the whole text and its RTF again and again: the blocks come from the heap's arenas rather
    // than fresh pages.
    const platform::BulkAllocationScope bulk;
    const QVariantMap documentAttributes = givenDocumentAttributes.isEmpty()
        ? QVariantMap {{platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType}}
        : givenDocumentAttributes;
    const auto flag = [&](const QString& key) { return options.value(key).toBool(); };

    // The working copy, with notes out of tables, tagged footnotes resolved, linked images embedded and
    // item links removed.
    MutableAttributedString copy
        = attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(text.attributedSubstring(range));
    copy = JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(copy);
    copy = attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages(
        copy, false);
    JXMutableAttributedStringPlumener::removePlumenerLinksFromRange(copy, Range(0, copy.length()));

    double footnoteIndent = 0;
    if (flag(JXRTFIndentFootnotesToMatchText))
        if (const auto style = JXAttributedStringDiffExtensions::mostUsedParagraphStyle(text))
            footnoteIndent = style->firstLineHeadIndent();
    const int alignment = JXAttributedStringAttributeUtilities::mostCommonTextAlignment(text);
    Steps::PageSetup setup = Steps::pageSetupForOptions(text, options, documentAttributes);
    const bool avoidWidows = flag(JXRTFAvoidWidowsAndOrphans);
    const bool forMSWord = flag(JXRTFUseMSWordOptions);

    if (forMSWord || !flag(JXRTFUseCocoaStyleListIndents))
        JXMutableAttributedStringRTFHelperMethods::fixUpListIndents(copy);
    QStringList hyperlinkInfo;
    if (flag(JXRTFEnsureHyperlinksHaveColorAndUnderline))
        hyperlinkInfo = JXMutableAttributedStringAdditions::addColorAndUnderlineToAllHyperlinks(copy);
    if (forMSWord)
        JXMutableAttributedStringAdditions::resizeSuperscriptTextForExport(copy);

    const std::optional<JXRTFStyleTable> styleTable
        = stylesRTFTableInfoForStyles_documentAttributes(text, options.value(JXRTFStyles).toList(), documentAttributes);
    // Both flags stay false unless there is a table with entries. The later steps that dereference
    // styleTable depend on this, as they test the flags and not the table.
    bool usesParagraphStyles = false;
    bool usesCharacterStyles = false;
    if (styleTable && !styleTable->isEmpty()) {
        usesParagraphStyles = carriesAttribute(text, JXParagraphStyleIDAttributeName);
        usesCharacterStyles = carriesAttribute(text, JXCharacterStyleIDAttributeName);
        if (usesParagraphStyles)
            JXMutableAttributedStringAdditions::ensureAdjacentParagraphStylesAreDifferentForRTFStyles(copy);
    }
    // Inline, linked and comment-linked footnotes, in this order. The note options below read them
    // by index, so the order must not change.
    const bool endnoteKinds[] = {flag(JXRTFInlineFootnotesAsEndnotes), flag(JXRTFLinkedFootnotesAsEndnotes),
        flag(JXRTFLinkedCommentsFootnotesAsEndnotes)};

    // Tag lines are written in the text's first font, upright and not bold.
    platform::Attributes tagAttributes;
    if (!copy.isEmpty()) {
        const QVariant first = copy.attribute(platform::FontAttributeName, 0);
        if (first.typeId() == QMetaType::QFont) {
            const QFont plain = platform::FontManager::convertFontToHaveTrait(
                first.value<QFont>(), platform::FontTraitMask(platform::UnboldFontMask | platform::UnitalicFontMask));
            tagAttributes.insert(platform::FontAttributeName, plain);
        }
    }
    // Tells whether the RTF is expected to open with a tag line. The first paragraph then follows
    // the formatting in tagAttributes instead of none, and insertKeepWithNextTags has to be given
    // the one that applies.
    const bool tagLinesLead = (setup.columns >= 2 && !setup.columnsMarkerInText) || flag(JXRTFHasFacingPages)
        || setup.hasHeadersOrFooters || flag(JXRTFLayoutOrientationVertical) || avoidWidows
        || carriesAttribute(copy, JXFootnoteAttributeName);

    Steps::insertSectionTitleTags(copy, setup);
    Steps::insertBookmarkAndPageReferenceTags(copy);
    // The header and columns tag lines go in front of the copy with a rebuild: the paragraph style tags', else
    // the notes' when no pass before it reads the text's start (the images and comments read no further back
    // than the character before a note), else the keep-with-next tags'.
    const AttributedString headerTagLines = Steps::headerAndColumnsTagLines(setup, tagAttributes);
    // The header lines go in through one of three passes: with paragraph styles in
    // insertParagraphStyleTags, with character styles alone in insertKeepWithNextTags, and with
    // neither in the notes step. The conditions have to stay exclusive and complete, or the lines
    // would appear twice or be lost.
    const bool headerLinesWithNotes = !usesParagraphStyles && !usesCharacterStyles;
    Steps::insertKeepWithNextTags(copy, tagLinesLead ? tagAttributes : platform::Attributes(),
        usesParagraphStyles || headerLinesWithNotes ? AttributedString() : headerTagLines);
    if (usesParagraphStyles)
        Steps::insertParagraphStyleTags(copy, *styleTable, headerTagLines);

    // The width between the side margins: paper 612 wide with margins of 90 on both sides gives
    // 432. It stays 0 without a paper width, and margins wider than the paper give 0 instead of a
    // negative width.
    double pageWidth = 0;
    const QVariant paper = documentAttributes.value(platform::PaperSizeDocumentAttribute);
    if (paper.isValid() && paper.toSizeF().width() > 0)
        pageWidth = std::max(0.0,
            paper.toSizeF().width() - documentAttributes.value(platform::LeftMarginDocumentAttribute).toDouble()
                - documentAttributes.value(platform::RightMarginDocumentAttribute).toDouble());
    const JXRTFImageInfo images
        = JXMutableAttributedStringRTFHelperMethods::prepareImagesForRTFExportOnly_pageWidth(copy, true, pageWidth);

    if (usesCharacterStyles)
        JXMutableAttributedStringAdditions::insertTemporaryCharacterStyleTagsWithStylesInfo(copy, *styleTable);
    bool containsAnnotations = false;
    bool containsFootnotes = false;
    std::optional<QFont> footnoteFont;
    QMap<QString, JXCommentRef> commentInfo;
    AttributedString notesTrailing;
    // A copy that starts in a note takes the header lines at once, by an insertion of their own.
    // Otherwise they travel with the note replacement as notesTrailing, which saves moving the
    // whole text once more.
    if (headerLinesWithNotes && !headerTagLines.isEmpty()) {
        if (JXMutableAttributedStringRTFHelperMethods::startsInNote(copy))
            copy.insert(headerTagLines, 0);
        else
            notesTrailing = headerTagLines;
    }
    JXMutableAttributedStringRTFHelperMethods::
        replaceCommentsAndFootnotesWithTemporaryTagsForRTFWithStartTagAttributes_containsAnnotations_containsFootnotes_footnoteFont_documentAttributes_commentInfo(
            copy, tagAttributes, &containsAnnotations, &containsFootnotes, &footnoteFont, documentAttributes,
            &commentInfo, avoidWidows ? Steps::widowTagLine(tagAttributes) : AttributedString(), notesTrailing);

    const QByteArray written = platform::RtfWriter::write(copy, Range(0, copy.length()), documentAttributes);
    // An empty result from the platform writer is the one case in which this function returns no
    // value.
    if (written.isEmpty())
        return std::nullopt;
    // Room for the words and groups put into the header below: without it each of those insertions would move
    // a long book's RTF into a new buffer of fresh pages.
    QString rtf;
    rtf.reserve(written.size() + written.size() / 8 + 4096);
    rtf.append(QLatin1StringView(written));
    // Nothing below reads the copy, so its memory is released before the string edits begin.
    copy = MutableAttributedString();

    const bool embedsFonts = flag(JXRTFToDocxEmbedsFonts);
    Surgery::fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(rtf, embedsFonts, embedsFonts);
    insertMissingPageWords(rtf);
    const qsizetype fontTable = rtf.indexOf(QStringLiteral("{\\fonttbl"), 0, Qt::CaseInsensitive);
    if (fontTable >= 0)
        rtf.insert(fontTable, QStringLiteral("\\stshfdbch0"));

    if (!JXStringRTFHelperMethods::hasRTFStylesheet(rtf)) {
        // The text is searched for a style sheet once: it has none.
        const Range place = JXStringRTFHelperMethods::rangeForRTFStylesheetInsertionWithoutStylesheet(rtf);
        if (place.location != platform::Range::NotFound) {
            StyleSheetParts parts;
            if (styleTable) {
                qint64 next = 0;
                getRTFParagraphStylesString_characterStylesString_hasNormalDefinition_forStylesTableInfo_mainRTFString_forMSWord_nextCharacterStyleNumber(
                    &parts.paragraphStyles, &parts.characterStyles, nullptr, *styleTable, rtf, forMSWord, &next);
                qint64 lastParagraphNumber = 0;
                for (const QVariantMap& entry : *styleTable)
                    if (entry.value(QStringLiteral("StyleType")).toLongLong() != 1)
                        lastParagraphNumber
                            = std::max(lastParagraphNumber, entry.value(QStringLiteral("Number")).toLongLong());
                // A next of 0 means that the table step gave no free number. The fallback lies
                // beyond the highest paragraph style and never below 25: a highest number of 40
                // gives 41. A highest number of 98 gives 99, which the loop moves on to 101,
                // because 99 and 100 belong to Footnote and Endnote.
                parts.nextCharacterStyleNumber = next > 0 ? next : std::max<qint64>(25, lastParagraphNumber + 1);
                while (parts.nextCharacterStyleNumber == 99 || parts.nextCharacterStyleNumber == 100)
                    ++parts.nextCharacterStyleNumber;
            }
            // Both answers can be true at once: with one kind turned into endnotes and two left as
            // footnotes, the sheet gets both note styles, provided that the notes step found
            // footnotes at all.
            const bool anyEndnotes
                = std::any_of(std::begin(endnoteKinds), std::end(endnoteKinds), [](bool b) { return b; });
            const bool anyFootnotes
                = std::any_of(std::begin(endnoteKinds), std::end(endnoteKinds), [](bool b) { return !b; });
            const QString hyperlinkStyles
                = Surgery::stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
                    rtf, hyperlinkInfo, parts.nextCharacterStyleNumber)
                      .value_or(QString());
            // The hyperlink styles may have changed the text; nothing else has since the place was found.
            const Range where
                = hyperlinkInfo.isEmpty() ? place : JXStringRTFHelperMethods::rangeForRTFStylesheetInsertion(rtf);
            rtf.replace(where.location, where.length,
                styleSheet(
                    parts, containsFootnotes && anyFootnotes, containsFootnotes && anyEndnotes, hyperlinkStyles));
        }
    }

    Surgery::changeRTFBackgroundColorsToRTFHighlightsForMSWord(rtf, forMSWord);
    if (avoidWidows)
        Steps::replaceWidowTag(rtf);
    // The RTF gets placeholders here, and pictureData keeps what they stand for until the last
    // edit. The passes in between search a shorter text and cannot match by chance inside picture
    // data.
    const QMap<QString, QString> pictureData
        = Surgery::insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(
            rtf, images, platform::UserDefaults::standard().boolForKey(JXRTFExportNisusImageFilenames), true);

    const QVariantMap notesOptions {
        {JXRTFStringFootnoteAlignmentOption, alignment},
        {JXRTFStringFootnoteFontSizeOption, footnoteFont ? footnoteFont->pointSizeF() : 12.0},
        {JXRTFStringFootnoteIndentationOption, footnoteIndent},
        {JXRTFStringFootnotesUsePeriodSpaceStyleOption, flag(JXRTFFootnotesUsePeriodMarkerStyle)},
        {JXRTFStringFootnoteStyleOption, options.value(JXRTFFootnoteStyle).toInt()},
        {JXRTFStringEndnoteStyleOption, options.value(JXRTFEndnoteStyle).toInt()},
        {JXRTFStringFootnoteRestartOption, options.value(JXRTFFootnoteNumberingRestartType).toInt()},
        {JXRTFStringConvertInlineFootnotesToEndnotesOption, endnoteKinds[0]},
        {JXRTFStringConvertLinkedFootnotesToEndnotesOption, endnoteKinds[1]},
        {JXRTFStringConvertLinkedCommentsToEndnotesOption, endnoteKinds[2]},
    };
    const QString footnoteFontTag = RTFFontTagForFont(footnoteFont).trimmed();
    // This pass also fills setup.sectionFootnotes, so it has to run before
    // replaceHeaderFooterAndSectionTags is given the setup.
    Surgery::
        insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
            rtf, notesOptions, documentAttributes, footnoteFontTag, commentInfo, containsAnnotations,
            &setup.sectionFootnotes);
    if (usesCharacterStyles)
        Surgery::replaceCharacterStyleTagsWithRTF(rtf);
    Steps::replaceBookmarkAndPageReferenceTags(rtf);
    Steps::replaceHeaderFooterAndSectionTags(rtf, setup);
    Steps::replaceColumnsMarker(rtf, setup);
    Steps::wrapKeepWithNextParagraphs(rtf);
    if (usesParagraphStyles && styleTable && !styleTable->isEmpty())
        Steps::replaceParagraphStyleTags(rtf);

    Surgery::updateInternalRTFHyperlinks(rtf);
    // Each escaped line separator holds the shorter word: one search tells whether either pass has anything to do.
    if (rtf.contains(QLatin1StringView("\\u8232"))) {
        Steps::replaceAll(rtf, QStringLiteral("\\uc0\\u8232"), QStringLiteral("\\line"));
        Steps::replaceAll(rtf, QStringLiteral("\\u8232"), QStringLiteral("\\line"));
    }
    Surgery::replaceRTFImageDataPlaceholdersWithData(rtf, pictureData);
    return asciiRTF(rtf);
}
