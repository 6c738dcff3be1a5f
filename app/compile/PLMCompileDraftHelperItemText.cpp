// The compiled text of one binder item: title line, "open in" link, metadata, synopsis, notes and main text,
// each formatted by the item's section layout, then the per-item clean-ups before the compile loop joins the
// items.
#include "PLMCompileDraftHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QUrl>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compiledrafthelperitemtext {

// A layout value may hold a ready Attributes object or a plain map, and both are accepted. A
// missing key turns into an empty map and so into no attributes, which lets callers ask without
// checking first.
Attributes attributesOf(const QVariantMap& layout, const QString& key)
{
    const QVariant value = layout.value(key);
    if (value.canConvert<Attributes>())
        return value.value<Attributes>();
    return Attributes(value.toMap());
}

// With the default argument the added run carries no attributes at all. Callers that want the
// string to look like the text before it pass the attributes of the last character.
void appendString(MutableAttributedString& text, const QString& string, const Attributes& attributes = {})
{
    text.append(AttributedString(string, attributes));
}

// The flattening options of a layout's first-paragraph indent setting (0: none).
int flatteningOptionsForType(qint64 type)
{
    // Each step keeps the flags of the one before and adds more: 1 covers the first paragraph, 2
    // adds paragraphs after empty lines, 3 adds those after styled paragraphs, headings and
    // centred paragraphs. An unknown value counts as 0, which callers read as no flattening.
    switch (type) {
    case 1:
        return PLMCompilationTextMethods::FlattenFirstParagraph;
    case 2:
        return PLMCompilationTextMethods::FlattenFirstParagraph | PLMCompilationTextMethods::FlattenAfterEmptyLines;
    case 3:
        return PLMCompilationTextMethods::FlattenFirstParagraph | PLMCompilationTextMethods::FlattenAfterEmptyLines
            | PLMCompilationTextMethods::FlattenAfterStyledParagraphs | PLMCompilationTextMethods::FlattenAfterHeadings
            | PLMCompilationTextMethods::FlattenAfterCentredParagraphs;
    default:
        return 0;
    }
}

} // namespace compiledrafthelperitemtext

// The indent is the width per level times the item's compile level: a width of 36 at level 2 gives
// 72. HTML5 e-books, a switched-off option and a width of zero or less give 0, and the caller then
// leaves the paragraphs alone.
double PLMCompileDraftHelper::outlineIndentForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QVariantMap& format = m_formatCompileOptions;
    const double width = format.value(PLMCompileFormatOutlineIndentWidth).toDouble();
    if (isHTML5EBookFormat(m_compileFileType) || !format.value(PLMCompileFormatAddIndentPerOutlineLevel).toBool()
        || width <= 0)
        return 0;
    return width * compileLevelForBinderDocument(item);
}

// Settings and source texts are read first, then the pieces are appended to one growing text, and
// the clean-ups run over the whole of it. Many steps work with offsets into that text, so their
// order matters. The call also has side effects: it takes the item's entry out of bookmarkTags,
// passes suffixInfo on for updating, adds to the word counts and may note files that were left
// out.
AttributedString
PLMCompileDraftHelper::attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
    const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
    bool forceAsIs, bool isReplacingIncludeTag, ItemTextResult* resultOut, bool excludeFromStatistics)
{
    using namespace compiledrafthelperitemtext;
    ItemTextResult result;
    // Without an item or a document the text is empty, yet the result is still written, so a
    // caller never reads values left from an earlier item. The bookmark tags are not touched on
    // this path.
    if (!item || !m_mainDocument) {
        if (resultOut)
            *resultOut = result;
        return {};
    }
    const quint64 type = m_compileFileType;
    const QVariantMap& format = m_formatCompileOptions;
    const QVariantMap& project = m_projectCompileOptions;
    // The optional keeps "no layout" apart from "a layout with nothing set". Only the first makes
    // the item compile as is, and the bookmark step near the end asks for the same difference.
    const std::optional<QVariantMap> layoutOptions
        = forceAsIs ? std::nullopt : sectionLayoutOptionsForBinderDocument(item);
    // An empty map stands in for a missing layout, so the later lookups simply yield false, 0 or
    // an empty string.
    const QVariantMap layout = layoutOptions.value_or(QVariantMap());

    const bool printOrPDF = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    const bool isRTFBased = currentFormatUsesRTFBase();
    const bool multiMarkdown = isMultiMarkdownFormat(type);
    const bool plainTextLike = multiMarkdown || type == PLMCompileOutputType::PlainText;
    const bool html5 = isHTML5EBookFormat(type);
    // This also decides whether a plain text or MultiMarkdown item goes through the layout's
    // formatting override, since those formats otherwise skip it.
    const bool convertSpacing = plainTextLike && format.value(PLMCompileFormatConvertSpacingToPlainText).toBool();
    const bool printOnDemand
        = type == PLMCompileOutputType::PDF && format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool();
    const bool xmlFriendly
        = type == PLMCompileOutputType::PlainText && format.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    // Anchors are made for the e-book types and for HTML when links are converted there. A text
    // that replaces an include tag gets none, because it ends up inside the text of another item.
    const bool anchorsWanted = !isReplacingIncludeTag
        && ((isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleMobi))
            || (type == PLMCompileOutputType::HTML
                && project.value(PLMCompileProjectHTMLConvertPlumenerLinks).toBool()));
    // As-is items take only their main text. They also skip indent flattening and the treatment of
    // first words, although the variable and finishing steps still run on them.
    const bool asIs = !layoutOptions || shouldCompileBinderDocumentAsIs(item);
    // Outside print and PDF this is fixed to true, so the converter for the main text is never
    // asked to handle linked footnotes there.
    const bool linkedFootnotesAsEndnotes
        = printOrPDF ? project.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool() : true;
    const double outlineIndent = outlineIndentForBinderDocument(item);

    // Counting.
    const bool countAll = format.value(PLMCompileFormatStatisticsCountAllText).toBool();
    // When the format counts all text, counting piece by piece is switched off here, as it is for
    // callers that ask to be left out of the statistics.
    const bool counted = !excludeFromStatistics && !countAll && shouldIncludeBinderDocumentInStatistics(item);
    // Each kind of piece has its own switch in the format, passed as the key. The title line and
    // the metadata are not sent through this function, so they add nothing to the counts made
    // here.
    const auto count = [&](const AttributedString& piece, const QString& key, const JXTextStorage* source = nullptr) {
        if (counted && format.value(key).toBool())
            updateCompiledWordAndCharacterCountsWithText_sourceStorage(piece, source);
    };

    // Pieces.
    const bool onlyMainText = asIs || binderDocumentContainsMMDMetaDataSettings(item);
    const QString title = item->displayTitleForMainDocument(m_mainDocument);
    // These starting values are the as-is case: the main text and nothing else. The block below
    // replaces them only when the layout may add pieces.
    bool includeTitles = false, includeMetaData = false, includeSynopses = false, includeNotes = false;
    bool includeText = true, notesBeforeText = false, override = false, preserveUncommonAlignment = true;
    bool preserveTabsAndIndents = false;
    QString prefix, suffix;
    if (!onlyMainText) {
        includeTitles = layout.value(PLMIncludeTitles).toBool();
        includeMetaData = layout.value(PLMIncludeMetaData).toBool();
        includeSynopses = layout.value(PLMIncludeSynopses).toBool();
        includeNotes = layout.value(PLMIncludeNotes).toBool();
        includeText = layout.value(PLMIncludeText).toBool();
        notesBeforeText = format.value(PLMCompileFormatNotesBeforeText).toBool();
        prefix = layout.value(PLMTitlePrefixString).toString();
        suffix = layout.value(PLMTitleSuffixString).toString();
        // The item's own title is tested here, not the display title read above, since it is the
        // missing title that makes the prefix and suffix unwanted under this option.
        if (item->title().isEmpty()
            && format.value(PLMCompileFormatOmitTitlePrefixAndSuffixForPlaceholderTitles).toBool()) {
            prefix.clear();
            suffix.clear();
        }
        // The two preserve settings are read only together with the override, because only the
        // converter in the override step uses them.
        override = layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool();
        if (override) {
            preserveUncommonAlignment = layout.value(PLMSectionLayoutOverridePreserveUncommonAlignment).toBool();
            preserveTabsAndIndents = layout.value(PLMSectionLayoutOverridePreserveTabsAndIndents).toBool();
        }
    }
    const bool showsTitle = includeTitles
        && (!item->title().isEmpty() || format.value(PLMCompileFormatIncludesPlaceholderTitles).toBool());
    // A prefix or suffix is enough for a title line. With titles switched off and the prefix "Part
    // One", the line is still written, only without the title itself.
    const bool titleLineExists = showsTitle || !prefix.isEmpty() || !suffix.isEmpty();
    const bool subtitles = format.value(PLMCompileFormatIncludesSubtitles).toBool();
    Attributes notesAttributes = attributesOf(layout, PLMNotesAttributes);
    Attributes textAttributes = attributesOf(layout, PLMTextAttributes);
    // Plain text, MultiMarkdown and HTML5 output never have their indents flattened, whatever the
    // layout says, and neither do as-is items.
    const int flattening = asIs || html5 || plainTextLike
        ? 0
        : flatteningOptionsForType(layout.value(PLMSectionLayoutHeadIndentsOverrideType).toLongLong());
    const auto flattened = [&](const AttributedString& piece) {
        return flattening
            ? PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsWithOptions(piece, flattening)
            : piece;
    };

    const bool trimTrailing = project.value(PLMCompileProjectRemoveTrailingWhitespace).toBool();
    // Notes and text written in MultiMarkdown come converted from the compile's table when it has the item.
    const bool convertedNotesAndText
        = !plainTextLike && project.value(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText).toBool();
    // The map stays empty when conversion is off, so the lookups in the source function find
    // nothing and fall back to the text storages.
    const QVariantMap converted = convertedNotesAndText
        ? multiMarkdownToRichTextConversionTable.value(item->uniqueID()).toMap()
        : QVariantMap();
    const bool deleteStruckThrough = m_projectCompileOptions.value(PLMCompileProjectDeleteStruckThroughText).toBool();
    // Delivers the notes or main text ready for layout: from the conversion table or the storage,
    // then prepared, trimmed and with include tags handled. The order counts, because trimming and
    // tags should see the text as it stands after preparation.
    const auto source = [&](bool notes) -> AttributedString {
        const QVariant fromTable = converted.value(notes ? QStringLiteral("Notes") : QStringLiteral("Text"));
        AttributedString piece;
        // The table may hold only one of the two texts. A missing entry fails this test, and that
        // text is then read from its storage.
        if (fromTable.canConvert<AttributedString>()) {
            piece = fromTable.value<AttributedString>();
        } else {
            const std::shared_ptr<JXTextStorage> storage = notes
                ? PLMItemTextStoragesPort::of(m_mainDocument)->notesTextStorageForBinderDocument(item)
                : PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
            if (storage)
                piece = AttributedString(*storage);
            // A text file that is a link leading out of the package is not read: the output goes without it,
            // and the alert after the compile says so.
            if (piece.isEmpty()) {
                // This is asked only for an empty text. An item that is simply empty gets an empty
                // target back, and nothing is noted for it.
                const QString outside = m_outsideFiles.outsideTargetOfTextFile(item, notes);
                if (!outside.isEmpty())
                    m_outsideFiles.noteLeftOutOfOutput(
                        (notes ? platform::localized("The notes of \"%1\" were left out: their file is a link to a "
                                                     "file outside the project's package (%2).")
                               : platform::localized("The text of \"%1\" was left out: its file is a link to a file "
                                                     "outside the project's package (%2)."))
                            .arg(item->title(), outside));
            }
            // The return waits until after the check for a linked file, so an item without a
            // storage can still be reported as left out.
            if (!storage)
                return {};
        }
        // A text mode other than 0 marks script text. Notes never count as script, whatever the
        // mode of the item.
        const bool script = !notes && item->textMode() != 0;
        if (!notes
            && (deleteStruckThrough || m_hooks.prepareMainText || PLMCompileFootnotes::mainTextCarriesNotes(piece)
                || script)) {
            // The preparation works on its own copy and is entered only when one of its steps has
            // something to do. Struck-through text goes first, so the later steps never see it.
            MutableAttributedString prepared(piece);
            if (deleteStruckThrough)
                PLMCompilationTextMethods::deleteStruckThroughText(prepared);
            // The hook takes the place of the standard footnote preparation and is not an addition
            // to it. When a hook is set, footnotes in the main text are prepared only as far as
            // the hook does so.
            if (m_hooks.prepareMainText)
                m_hooks.prepareMainText(*this, prepared, item);
            else
                m_footnotes.prepareNotesOfMainTextForOutput(prepared);
            // Script prefixes are added after the hook or the footnote step, so neither of them
            // meets the added characters.
            if (script)
                insertScriptwritingPrintPrefixesIfNecessaryInText(prepared);
            piece = prepared;
        }
        MutableAttributedString trimmed(
            trimTrailing ? JXAttributedStringTrimming::attributedStringByTrimmingTrailingWhitespace(piece) : piece);
        // The whole piece is searched with forceAsIs set. The parts that the layout puts around it
        // are searched later, run by run and without forceAsIs, so the text is not treated twice.
        updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(trimmed, item, Range(0, trimmed.length()), true);
        preparePreserveFormattingForDualDialogueIfNecessaryForText(trimmed);
        return trimmed;
    };

    // Section prefix and suffix texts (indented with the item when it is indented by level).
    const AttributedString sectionPrefix = onlyMainText
        ? AttributedString()
        : PLMCompileSectionTexts::sectionTextOfLayout(layout, PLMSectionLayoutPrefixText, outlineIndent);
    // The indent is built into the suffix here because the general indenting of the item runs
    // before the suffix is put in and would miss it.
    const AttributedString sectionSuffix = onlyMainText
        ? AttributedString()
        : PLMCompileSectionTexts::sectionTextOfLayout(layout, PLMSectionLayoutSuffixText, outlineIndent);
    const bool prefixAfterTitle = layout.value(PLMSectionLayoutPlacePrefixAfterTitle).toBool();

    // The notes and main text, read before the title line, which needs to know whether text follows it.
    const QString synopsis = includeSynopses
        ? PLMItemTextQueriesPort::of(m_mainDocument)->synopsisStringForBinderDocument(item)
        : QString();
    // Each source is read once and kept. The title line has to know whether text follows, and a
    // second reading would run the hook, the footnote preparation and the left-out notes again.
    const AttributedString notesSource = includeNotes ? source(true) : AttributedString();
    const AttributedString textSource = includeText ? source(false) : AttributedString();

    // A run-in head needs its text straight after it: no metadata and no subtitle lines in between.
    bool runIn = !onlyMainText && !includeMetaData && layout.value(PLMPlaceTitleAsRunInHead).toBool();
    // With subtitles on, a subtitle line is written as soon as two kinds of piece are included,
    // and it would come between the head and its text. Main text plus notes therefore cancels the
    // run-in head, while main text alone keeps it.
    if (runIn && subtitles && ((includeText && (includeNotes || includeSynopses)) || (includeNotes && includeSynopses)))
        runIn = false;
    MutableAttributedString text;
    std::optional<Range> runInHead;
    // Must be called before the piece is appended, while the head is still at the end of the text.
    // The range is dropped once the fix-up reports true, so later pieces leave the head alone. On
    // false the next piece gets its turn.
    const auto joinRunInHead = [&](const AttributedString& piece) {
        if (runInHead && fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(*runInHead, text, piece))
            runInHead.reset();
    };

    // Everything up to the matching endEditing is one group of edits. An early return put in
    // between would leave the group open.
    text.beginEditing();
    // Collected here but applied to the whole text only near the end, when its length is settled.
    // Without a title line the display title stays in the map.
    QVariantMap titleInfo {{QStringLiteral("Title"), title}, {QStringLiteral("BinderUUID"), item->uniqueID()}};

    // 1. Title line.
    if (titleLineExists) {
        // The values are matched to the request by position, so their order has to follow the
        // struct. The last one says whether any synopsis, notes or main text follows the title.
        PLMCompileTitleLineRequest request {item, layout, showsTitle, title, prefix, suffix, multiMarkdown, xmlFriendly,
            runIn, !synopsis.isEmpty() || !notesSource.isEmpty() || !textSource.isEmpty()};
        // The current length is passed along so that the run-in head's range can be given in terms
        // of the whole text and not just the title line.
        text.append(attributedTitleLineForRequest_textLength_runInHeadRange(request, text.length(), &runInHead));
        // When only a prefix or suffix is shown, the title is recorded as empty, so the title info
        // matches what the line really contains.
        titleInfo.insert(QStringLiteral("Title"), showsTitle ? title : QString());
        if (!prefix.isEmpty())
            titleInfo.insert(QStringLiteral("Prefix"), prefix);
        if (!suffix.isEmpty())
            titleInfo.insert(QStringLiteral("Suffix"), suffix);
    }

    // 2. "Open in" link.
    if (project.value(PLMCompileProjectInsertOpenInPlumenerLinks).toBool() && !isEBookFormat(type)
        && type != PLMCompileOutputType::Print && !printOnDemand) {
        // In this mode the bare identifier is written for every output type, in a fixed-pitch font
        // of size 10, and no link address is built.
        if (project.value(PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs).toBool()) {
            QFont fixed = platform::FontManager::userFixedPitchFont(10);
            appendString(
                text, QStringLiteral("<ID:%1>\n").arg(item->uniqueID()), {{platform::FontAttributeName, fixed}});
        } else {
            // Encoding leaves the slashes in place, so the path keeps its parts while a space
            // becomes %20. Both values go in with a single arg call, which fills the markers in
            // one pass, so a %20 in the path is not mistaken for a marker.
            const QString url = QStringLiteral("x-plumener-item://%1?id=%2")
                                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                                             PLMProjectPathPort::of(m_mainDocument)->projectPath(), "/")),
                                        item->uniqueID());
            const QString openIn = platform::localized("Open in Plumener");
            // MultiMarkdown gets its own link syntax and plain text the address in angle brackets.
            // Other types get a real link attribute together with PLMCompilePreserveLink, which
            // marks the link as one to keep.
            if (multiMarkdown)
                appendString(text, QStringLiteral("[%1](%2)\n\n").arg(openIn, url));
            else if (type == PLMCompileOutputType::PlainText)
                appendString(text, QStringLiteral("<%1>\n").arg(url));
            else
                appendString(text, QStringLiteral("[%1]\n").arg(openIn),
                    {{platform::LinkAttributeName, QUrl(url)}, {PLMCompilePreserveLink, true}});
        }
    }

    // 3. Section prefix placed after the title.
    if (!sectionPrefix.isEmpty() && prefixAfterTitle) {
        // The start is taken before appending, so the attributes cover the prefix and not the
        // title. The section prefix attribute is how the include tag step further down finds this
        // part again.
        const qsizetype start = text.length();
        text.append(sectionPrefix);
        const Range range(start, sectionPrefix.length());
        if (xmlFriendly)
            text.addAttribute(PLMCompileXMLMarkerAttributeName, true, range);
        text.addAttribute(PLMSectionPrefixAttribute, true, range);
    }

    // 4. Metadata.
    if (includeMetaData)
        text.append(attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
            item, attributesOf(layout, PLMMetaDataAttributes), multiMarkdown));

    // In MultiMarkdown the name is set in bold and followed by two spaces, which force a line
    // break there, as in "**Notes**  ". Other formats get the bare name in the layout's subtitle
    // attributes.
    const auto subtitle = [&](const char* name) {
        const QString opening = multiMarkdown ? QStringLiteral("**") : QString();
        const QString closing = multiMarkdown ? QStringLiteral("**  ") : QString();
        appendString(text, opening + platform::localized(name) + closing + QStringLiteral("\n"),
            attributesOf(layout, PLMSubtitlesAttributes));
    };

    // 5. Synopsis.
    if (includeSynopses) {
        if (!synopsis.isEmpty()) {
            // A subtitle makes sense only beside another kind of piece, so a synopsis that stands
            // alone gets none.
            if (subtitles && (includeText || includeNotes))
                subtitle("Synopsis");
            const AttributedString piece
                = flattened(AttributedString(synopsis, attributesOf(layout, PLMSynopsisAttributes)));
            joinRunInHead(piece);
            text.append(piece);
            // The blank line takes the formatting of the last character. That character exists
            // because the synopsis has just been appended.
            appendString(text, QStringLiteral("\n\n"), text.attributesAtIndex(text.length() - 1));
            // Only the synopsis is counted, without its subtitle and the line breaks added around
            // it.
            count(piece, PLMCompileFormatStatisticsCountSynopsesText);
        }
    }

    // At this point the text holds the title line, link, prefix, metadata and synopsis. Moving
    // this step below the body pieces would also change the ordinals in the notes and main text.
    if (!text.isEmpty() && format.value(PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas).toBool())
        JXMutableAttributedStringUtilities::superscriptOrdinalsInRange(text, Range(0, text.length()));

    // Appends the notes or the main text with its subtitle, formatting, marks and a blank line. It
    // writes straight into the shared text, so the order of the two calls below is the order in
    // the output.
    const auto bodyPiece = [&](bool notes) {
        if (notes ? !includeNotes : !includeText)
            return;
        const AttributedString original = notes ? notesSource : textSource;
        // Leaving before the subtitle is written keeps a heading from standing over nothing when
        // the text is empty.
        if (original.isEmpty())
            return;
        if (subtitles) {
            if (notes && (includeText || includeSynopses))
                subtitle("Notes");
            else if (!notes && (includeSynopses || includeNotes))
                subtitle("Text");
        }
        MutableAttributedString piece(original);
        // Plain text formats go through the override only when spacing is converted, because the
        // layout's spacing matters to them only then.
        if (override && (!plainTextLike || convertSpacing)) {
            // Script paragraphs keep their own formatting through the layout's.
            if (!notes)
                piece = MutableAttributedString(
                    attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
                        piece, textAttributes));
            JXAttributedStringAttributesConverter converter(piece, notes ? notesAttributes : textAttributes);
            // The script paragraph attribute is kept through the conversion for the main text.
            // Otherwise the marks from the step before would be lost to the layout's attributes.
            if (!notes)
                converter.setPreservedTextAttributeNames({PLMCompileScriptwritingParagraphAttributeName});
            converter.convertSuperscriptToBaselineOffsets = true;
            converter.preservesAttachmentParagraphStyles = true;
            converter.preservesHTMLHeaderLevels = true;
            converter.avoidsOverwritingStyles = true;
            // Both alignment switches follow the same setting. When it is on, only uncommon
            // alignments are kept, not every alignment in the text.
            converter.preservesAlignment = preserveUncommonAlignment;
            converter.preservesUncommonAlignmentsOnly = preserveUncommonAlignment;
            converter.preservesIndents = preserveTabsAndIndents;
            // Linked footnotes are converted only in the main text, and only for print or PDF when
            // they are not exported as endnotes.
            converter.convertLinkedFootnotes = !notes && printOrPDF && !linkedFootnotesAsEndnotes;
            // If the converter returns nothing, the piece simply keeps the formatting it had.
            if (std::optional<AttributedString> converted = converter.convertedAttributedString())
                piece = MutableAttributedString(*converted);
        }
        // The layout's paragraph and character style IDs are handed over only when the layout
        // overrides the text. Otherwise both are empty strings.
        const Attributes& bodyAttributes = notes ? notesAttributes : textAttributes;
        piece
            = attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                piece, override,
                override ? bodyAttributes.value(JXParagraphStyleIDAttributeName).toString() : QString(),
                override ? bodyAttributes.value(JXCharacterStyleIDAttributeName).toString() : QString());
        // Flattening follows the override and the compile styles so that it works on the indents
        // they leave behind. Done earlier, it could be undone by them.
        if (flattening)
            piece = MutableAttributedString(flattened(piece));
        // The separator goes in while the piece is still on its own, so blank lines in the title,
        // metadata or synopsis are not filled.
        const QString blankLineSeparator = layout.value(PLMBlankLineSeparatorString).toString();
        if (!blankLineSeparator.isEmpty())
            insertSeparator_intoBlankLinesOfText_skipParagraphStyles(
                blankLineSeparator, piece, layout.value(PLMBlankLineSeparatorSkipsBlankLinesWithStyles).toBool());
        joinRunInHead(piece);
        const qsizetype start = text.length();
        text.append(piece);
        // The range is fixed right after appending and covers exactly this piece. The attributes
        // below rely on it, so nothing may be inserted before this position until they are set.
        const Range pieceRange(start, piece.length());
        text.addAttribute(PLMCompileMainTextOrNotesAttributeName, item->uniqueID(), pieceRange);
        // A text that reaches the compile unchanged is counted as the project counts it.
        std::shared_ptr<JXTextStorage> storage;
        // A storage is asked for only when the item's storages are already loaded, so counting
        // alone does not cause a load. Otherwise the count gets a null source and goes by the
        // piece itself.
        if (PLMItemTextStoragesPort::of(m_mainDocument)->areTextStoragesLoadedForBinderDocument(item))
            storage = notes ? PLMItemTextStoragesPort::of(m_mainDocument)->notesTextStorageForBinderDocument(item)
                            : PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
        count(piece, notes ? PLMCompileFormatStatisticsCountNotesText : PLMCompileFormatStatisticsCountMainText,
            storage.get());
        if (!notes) {
            // With 3 words set, either the first three are changed here, counted from the start of
            // the main text, or the number 3 is passed out in the result.
            const qint64 words = layout.value(PLMMainTextWordsToUppercaseInNewSections).toLongLong();
            if (!asIs && words >= 1) {
                if (layout.value(PLMUppercaseFirstWordsIgnoresPageBreaks).toBool()) {
                    PLMCompilationTextMethods::
                        capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
                            text, start, words, layout.value(PLMMainTextUppercaseFirstWordsUseSmallCaps).toBool(),
                            html5, false);
                } else {
                    // The text is left unchanged in this case, and the caller has to apply the
                    // number. It must pass a result pointer for that, or the setting has no
                    // effect.
                    result.numberOfWordsToUppercase = words;
                }
                // This mark is searched for at the very end to report where the main text begins.
                // It stays unset when neither the first words nor the first letter need special
                // treatment.
                text.addAttribute(PLMMainTextArea, item->uniqueID(), pieceRange);
            } else if (!asIs && html5 && layout.value(PLMSectionLayoutAddFirstLetterCSSStyle).toBool()) {
                // Leading white space is left out so that the mark begins on the first visible
                // character. If the main text starts at 10 with two spaces, the mark starts at 12.
                // A text of nothing but white space gets no mark.
                qsizetype first = start;
                while (first < text.length() && text.string().at(first).isSpace())
                    ++first;
                if (first < text.length())
                    text.addAttribute(PLMMainTextArea, item->uniqueID(), Range(first, text.length() - first));
            }
            result.includesText = true;
        }
        appendString(text, QStringLiteral("\n\n"), text.attributesAtIndex(text.length() - 1));
        // The two line breaks take over the attributes of the last character, and with them the
        // mark for main text or notes. It is taken off again so that it ends exactly with the
        // piece.
        text.removeAttribute(PLMCompileMainTextOrNotesAttributeName, Range(text.length() - 2, 2));
    };
    // The argument true stands for notes and false for the main text. Just one of the two notes
    // calls runs, so the notes cannot appear twice.
    if (notesBeforeText)
        bodyPiece(true);
    bodyPiece(false);
    if (!notesBeforeText)
        bodyPiece(true);

    // Finishing.
    for (int i = 0; i < 2 && text.length() > 0 && text.string().endsWith(QLatin1Char('\n')); ++i)
        text.deleteCharacters(Range(text.length() - 1, 1));
    // Applies to RTF output alone and runs before indents and styles, so those steps need not deal
    // with tables that are going away.
    if (type == PLMCompileOutputType::RTF && m_formatCompileOptions.value(PLMCompileFormatRTFStripTables).toBool())
        stripTablesFromText(text);
    // By now the text holds title, metadata, synopsis and body, so one call indents all of them.
    // The suffix is not in it yet and brings its own indent.
    if (outlineIndent > 0)
        PLMCompilationTextMethods::indentAllParagraphsBy(text, outlineIndent);
    // A text that replaces an include tag leaves with its compile style IDs as they are and
    // without the styles options applied.
    if (!isReplacingIncludeTag) {
        swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(text);
        handleStylesOptionsForText(text);
    }
    bool ownSuffixAppended = false;
    // The layout decides whether the suffix goes in now or waits until after the subdocuments.
    // ownSuffixAppended tells the include tag step whether there is a suffix in the text to
    // search, and ownSuffix is handed to the deferred step below.
    const AttributedString ownSuffix = m_sectionTexts.insertSectionPrefixAndSuffixTexts(text, item, sectionPrefix,
        sectionSuffix, prefixAfterTitle, layout.value(PLMSectionLayoutPlaceSuffixAfterSubdocuments).toBool(),
        suffixInfo, xmlFriendly, &ownSuffixAppended);
    // All three flags are off: image variables are neither updated nor removed here, and escapes
    // stay in place for later steps.
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, false, false, false);
    replaceBinderDocumentVariablesInText_forBinderDocument(text, item);
    // Include tags of the parts the layout put around the item's own text.
    QList<std::pair<QString, bool>> insertedParts {{PLMTitlePrefix, !prefix.isEmpty()},
        {PLMTitleSuffix, !suffix.isEmpty()}, {PLMSectionPrefixAttribute, !sectionPrefix.isEmpty()},
        {PLMSectionSuffixAttribute, ownSuffixAppended}};
    // Each part is found by the attribute set on it when it was added. The main text and notes are
    // not in the list, as their include tags were handled when they were read.
    for (const auto& [name, wanted] : insertedParts) {
        if (!wanted || text.isEmpty())
            continue;
        // The runs are collected before anything is replaced, since the text must not change while
        // its attributes are being enumerated.
        QList<Range> runs;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.toBool())
                runs.append(run);
        });
        // Going from the last run to the first keeps the remaining ranges valid. With runs at 0
        // and 40, a replacement at 40 may change the length without moving the run at 0.
        for (auto run = runs.crbegin(); run != runs.crend(); ++run)
            updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(text, item, *run, false);
    }
    m_sectionTexts.appendDeferredSectionSuffixes(text, item, ownSuffix, suffixInfo, xmlFriendly);
    // The top group is looked up only for a text that may hold a numbering tag (its tags all begin "<$").
    if (text.string().contains(QLatin1String("<$")))
        updateHierarchicalNumbersForBinderDocument_inText_topGroup(item, text, hierarchicalNumberingTopGroup());

    // Item anchor.
    if (anchorsWanted && !text.isEmpty()
        && !(isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleMobi)
            && text.string().toLower() == QLatin1String("<$toc>"))
        && m_documentLinkIDMap.contains(item->uniqueID())) {
        // The anchor goes to the very start, so only the first paragraph matters. If that belongs
        // to a list, no anchor is inserted.
        const QVariant paragraph = text.attribute(platform::ParagraphStyleAttributeName, 0);
        const bool hasLists = paragraph.canConvert<platform::ParagraphStyle>()
            && !paragraph.value<platform::ParagraphStyle>().textLists().isEmpty();
        if (!hasLists) {
            // For a link ID of 12 the anchor reads "{$PLM_ANCHOR::doc12$END_PLM_ANCHOR}". It is
            // ordinary text in the string, so whatever reads the marker depends on this exact
            // form.
            const QString anchor = QStringLiteral("{$PLM_ANCHOR::doc%1$END_PLM_ANCHOR}")
                                       .arg(m_documentLinkIDMap.value(item->uniqueID()));
            text.insert(AttributedString(anchor, text.attributesAtIndex(0)), 0);
            const Range range(0, anchor.length());
            // The anchor was inserted with the attributes of the first character, and these must
            // not stay on it. With them it would count as part of a link, an attachment, the title
            // or the main text, and the reported start of the main text would fall on the anchor.
            for (const QString& name :
                {JXCharacterStyleIDAttributeName, platform::LinkAttributeName, platform::AttachmentAttributeName,
                    PLMTitlePrefix, PLMTitle, PLMTitleSuffix, PLMTitleComponentCase, PLMMainTextArea})
                text.removeAttribute(name, range);
            const QVariant font = text.attribute(platform::FontAttributeName, qMin<qsizetype>(2, text.length() - 1));
            if (font.isValid())
                text.addAttribute(platform::FontAttributeName, font, range);
            text.addAttribute(PLMCompileTagAttributeName, true, range);
        }
    }

    // First regular paragraph of an HTML5 e-book item.
    if (html5) {
        qsizetype start = 0;
        // Walks the paragraphs and marks the first that is not empty and has header level 0, then
        // stops. For "Title\nBody" with a heading in the first line, the mark covers 6 to 10. A
        // paragraph without a paragraph style counts as level 0.
        while (start < text.length()) {
            qsizetype end = text.string().indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = text.length();
            const QVariant paragraph = text.attribute(platform::ParagraphStyleAttributeName, start);
            const qsizetype level = paragraph.canConvert<platform::ParagraphStyle>()
                ? paragraph.value<platform::ParagraphStyle>().headerLevel()
                : 0;
            if (end > start && level == 0) {
                text.addAttribute(PLMCompileFirstRegularHTMLParagraphAttributeName, true, Range(start, end - start));
                break;
            }
            start = end + 1;
        }
    }

    // The item's bookmark; its tag is used up either way.
    if (bookmarkTags) {
        // Taking the tag removes it from the caller's table, so it cannot be used for a second
        // text. An item that is not in the table yields an empty string and gets no bookmark.
        const QString tag = bookmarkTags->take(item->uniqueID());
        if (!tag.isEmpty() && isRTFBased && !text.isEmpty()
            && (!layoutOptions || layout.value(PLMIncludeInRTFBookmarks).toBool())) {
            // A negative location or an empty range means that there is no place for the bookmark,
            // and none is set.
            const Range range = rangeForBookmarkLinkForText(text);
            if (range.location >= 0 && range.length > 0)
                text.addAttribute(JXRTFBookmarkAttributeName, tag, range);
        }
    }

    const QString cssClass = layout.value(PLMSectionLayoutCSSClassName).toString();
    if (html5 && !cssClass.isEmpty()) {
        // Marks the two div lines as raw markup, with a neutral font and paragraph style so that
        // they do not take on the look of the text next to them.
        const Attributes markup {{platform::FontAttributeName, platform::FontManager::userFont(0)},
            {platform::ParagraphStyleAttributeName,
                QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle())},
            {PLMCompileRawMarkupStyleAttributeName, true}};
        if (!text.isEmpty())
            appendString(text, QStringLiteral("\n"), text.attributesAtIndex(text.length() - 1));
        // The wrapping follows the anchor and first-paragraph steps, which must see the item's own
        // text at the start and not the div line. An empty item still gets the pair of tags.
        appendString(text, QStringLiteral("</div>"), markup);
        text.insert(AttributedString(QStringLiteral("<div class=\"%1\">\n").arg(cssClass), markup), 0);
    }

    if (!text.isEmpty()) {
        // Set after all the insertions, so the anchor and the div lines carry the title info as
        // well.
        text.addAttribute(PLMBinderDocTitleInfo, titleInfo, Range(0, text.length()));
        if (type == PLMCompileOutputType::EPub3 && layout.value(PLMSectionLayoutHideInEBooks).toBool())
            text.addAttribute(PLMCompileHTMLSectionIsHiddenAttributeName, true, Range(0, text.length()));
    }
    if (isEBookFormat(type) || type == PLMCompileOutputType::HTML) {
        // Form feeds, the page break characters, are dropped for e-books and HTML. Running
        // backwards means that a deletion never shifts a position still to be visited.
        for (qsizetype i = text.length() - 1; i >= 0; --i) {
            if (text.string().at(i) == QChar(0x0C))
                text.deleteCharacters(Range(i, 1));
        }
    }
    text.endEditing();
    // This replaces the whole text and may change its length, so ranges taken earlier must not be
    // used after it. The comment and main text positions are looked up afresh below.
    text.setAttributedString(
        attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(text, plainTextLike));
    // Comments keep no link over their anchors in the compiled text.
    QList<Range> commentRuns;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                commentRuns.append(run);
        });
    // The links are removed after the enumeration has finished, as changing attributes inside it
    // would disturb the runs being visited. Removing an attribute leaves the length alone, so the
    // ranges can be used in any order.
    for (const Range& run : std::as_const(commentRuns))
        text.removeAttribute(platform::LinkAttributeName, run);
    // This comes last because the steps above can move the text. Only the first marked run counts.
    // If there is no mark, the result keeps its initial start location.
    text.enumerateAttribute(
        PLMMainTextArea, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool& stop) {
            if (value.isValid()) {
                result.mainTextStartLocation = run.location;
                stop = true;
            }
        });
    if (resultOut)
        *resultOut = result;
    return text;
}

// --- Text options, metadata block, e-book base formatting ------------------------------------------------------------

platform::AttributedString
PLMCompileDraftHelper::attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
    const platform::AttributedString& text, bool canConvertPlainTextSpacing) const
{
    return m_textOptions.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
        text, canConvertPlainTextSpacing);
}

// Type and format come from the caller, not from the helper's own compile settings, so text can be
// converted for a format that is not being compiled.
platform::AttributedString
PLMCompileDraftHelper::attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
    const platform::AttributedString& text, quint64 type, const QVariantMap& format)
{
    return PLMCompileTextOptions::
        attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
            text, type, format);
}

platform::AttributedString PLMCompileDraftHelper::attributedStringByStraighteningSmartQuotesFromAttributedString(
    const platform::AttributedString& text)
{
    return PLMCompileTextOptions::attributedStringByStraighteningSmartQuotesFromAttributedString(text);
}

platform::AttributedString PLMCompileDraftHelper::attributedStringByStraighteningSmartQuotes_fromAttributedString(
    const QStringList& quotes, const platform::AttributedString& text)
{
    return PLMCompileTextOptions::attributedStringByStraighteningSmartQuotes_fromAttributedString(quotes, text);
}

// The text is changed in place, unlike in the quote and spacing functions above, which return a
// new string.
void PLMCompileDraftHelper::convertSymbolicLinkImagesInText_allowVectorImages(
    platform::MutableAttributedString& text, bool allowVectorImages)
{
    m_textOptions.convertSymbolicLinkImagesInText_allowVectorImages(text, allowVectorImages);
}

platform::AttributedString
PLMCompileDraftHelper::attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
    const PLMBinderDocumentPointer& item, const platform::Attributes& attributes, bool multiMarkdown) const
{
    return m_textOptions.attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
        item, attributes, multiMarkdown);
}

bool PLMCompileDraftHelper::shouldGenerateBaseFormattingFromTextForBinderDocuments(
    const PLMBinderDocumentList& items) const
{
    return m_textOptions.shouldGenerateBaseFormattingFromTextForBinderDocuments(items);
}

QVariantMap PLMCompileDraftHelper::baseEbookAttributesForDefaultFormatBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return m_textOptions.baseEbookAttributesForDefaultFormatBinderDocuments(items);
}

void PLMCompileDraftHelper::generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    m_textOptions.generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(items);
}

// --- Linked titles (PLMCompileTitles) --------------------------------------------------------------------------------

QString PLMCompileDraftHelper::linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
    const QString& title, const QString& prefix, const QString& suffix, const QString& originalTitle) const
{
    return m_titles.linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
        title, prefix, suffix, originalTitle);
}

platform::AttributedString PLMCompileDraftHelper::attributedStringByUpdatingLinkedTitlesFromAttributedString(
    const platform::AttributedString& text)
{
    return m_titles.attributedStringByUpdatingLinkedTitlesFromAttributedString(text);
}

QHash<QString, QString>
PLMCompileDraftHelper::updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
    const platform::AttributedString& text, bool includePrefixesAndSuffixes)
{
    return m_titles.updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
        text, includePrefixesAndSuffixes);
}

// The title is the optional return value, while the raw title and the item come back through the
// two pointers. A missing value is not the same as an empty title, so callers should test the
// optional itself.
std::optional<QString> PLMCompileDraftHelper::updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
    const platform::AttributedString& text, platform::Range range, QString* rawTitle, PLMBinderDocumentPointer* item)
{
    return m_titles.updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(text, range, rawTitle, item);
}

void PLMCompileDraftHelper::addEndnoteGroupingSectionTitleAttributesToText(platform::MutableAttributedString& text)
{
    m_titles.addEndnoteGroupingSectionTitleAttributesToText(text);
}

// --- Separators (PLMCompileSeparators) -------------------------------------------------------------------------------

QString PLMCompileDraftHelper::separatorStringForType_customString(quint64 type, const QString& customString) const
{
    return m_separators.separatorStringForType_customString(type, customString);
}

QVariantMap PLMCompileDraftHelper::sectionSeparatorOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_separators.sectionSeparatorOptionsForBinderDocument(item);
}

// The options of the separator before come in as an optional, and a missing value is passed on as
// such, not turned into an empty map.
PLMCompileDraftHelper::SeparatorChoice PLMCompileDraftHelper::separatorStringForBinderDocument_previousSeparatorOptions(
    const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& previousOptions)
{
    return m_separators.separatorStringForBinderDocument_previousSeparatorOptions(item, previousOptions);
}

QString PLMCompileDraftHelper::separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
    const QString& separator, quint64 type, const PLMBinderDocumentPointer& item, bool* center)
{
    return m_separators.separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
        separator, type, item, center);
}

void PLMCompileDraftHelper::cleanSeparatorRange_ofText_center_centeringRespectsIndents(
    platform::Range range, platform::MutableAttributedString& text, bool center, bool respectIndents)
{
    PLMCompileSeparators::cleanSeparatorRange_ofText_center_centeringRespectsIndents(
        range, text, center, respectIndents);
}

// Short form for separators that keep their alignment: it neither centres the range nor takes
// indents into account.
void PLMCompileDraftHelper::cleanSeparatorRange_ofText(platform::Range range, platform::MutableAttributedString& text)
{
    cleanSeparatorRange_ofText_center_centeringRespectsIndents(range, text, false, false);
}

void PLMCompileDraftHelper::fixPageBreaksFormattingInText(platform::MutableAttributedString& text)
{
    PLMCompileSeparators::fixPageBreaksFormattingInText(text);
}

void PLMCompileDraftHelper::applyFont_toSeparatorRange_ofText(
    const QFont& font, platform::Range range, platform::MutableAttributedString& text)
{
    PLMCompileSeparators::applyFont_toSeparatorRange_ofText(font, range, text);
}

void PLMCompileDraftHelper::removeAttribute_fromWhitespaceAroundRange_ofText(
    const QString& name, platform::Range range, platform::MutableAttributedString& text)
{
    PLMCompileSeparators::removeAttribute_fromWhitespaceAroundRange_ofText(name, range, text);
}

bool PLMCompileDraftHelper::containsCustomSeparatorsInFormatCompileOptions(const QVariantMap& options)
{
    return PLMCompileSeparators::containsCustomSeparatorsInFormatCompileOptions(options);
}

bool PLMCompileDraftHelper::containsSmallCapsSettingsInFormatCompileOptions(const QVariantMap& options)
{
    return PLMCompileSeparators::containsSmallCapsSettingsInFormatCompileOptions(options);
}

// The name may be missing altogether, which is different from an empty string, so the optional has
// to be checked before use.
std::optional<QString> PLMCompileDraftHelper::cssNameForSectionLayout(const QVariantMap& layout)
{
    return PLMCompileSeparators::cssNameForSectionLayout(layout);
}

std::optional<QVariantList> PLMCompileDraftHelper::pagePaddingCSSInfoForCompileOptions(const QVariantMap& options)
{
    return PLMCompileSeparators::pagePaddingCSSInfoForCompileOptions(options);
}

QString PLMCompileDraftHelper::pagePaddingHTMLForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_separators.pagePaddingHTMLForBinderDocument(item);
}

// Edits the text in place, which suits the body step of the item text. That step calls it only
// with a separator that is not empty.
void PLMCompileDraftHelper::insertSeparator_intoBlankLinesOfText_skipParagraphStyles(
    const QString& separator, platform::MutableAttributedString& text, bool skipStyledLines) const
{
    m_separators.insertSeparator_intoBlankLinesOfText_skipParagraphStyles(separator, text, skipStyledLines);
}

// For callers that must keep their original: the text comes in as const and the version with
// separators is returned.
platform::AttributedString
PLMCompileDraftHelper::attributedStringByInsertingSeparator_intoBlankLinesOfText_skipParagraphStyles(
    const QString& separator, const platform::AttributedString& text, bool skipStyledLines) const
{
    return m_separators.attributedStringByInsertingSeparator_intoBlankLinesOfText_skipParagraphStyles(
        separator, text, skipStyledLines);
}

// --- Compiled text of one item ---------------------------------------------------------------------------------------

platform::AttributedString PLMCompileDraftHelper::attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
    const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
    ItemTextResult* result)
{
    // The normal entry for an item of the draft. Neither forced as-is compiling nor include tag
    // replacement is asked for, so the layout, the style steps and the anchor all apply. The
    // statistics argument keeps its default.
    return attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
        item, bookmarkTags, suffixInfo, false, false, result);
}

// --- Title line, section prefix and suffix ---------------------------------------------------------------------------

platform::AttributedString PLMCompileDraftHelper::attributedTitleLineForRequest_textLength_runInHeadRange(
    const PLMCompileTitleLineRequest& request, qsizetype textLength, std::optional<platform::Range>* runInHead)
{
    // textLength is the length of the text already in front of the title line. The run-in head is
    // written to the optional and stays unset when there is none.
    return m_titles.attributedTitleLineForRequest_textLength_runInHeadRange(request, textLength, runInHead);
}

// The return value tells the caller whether the head is dealt with. True means that the range
// should be forgotten before any further piece is added.
bool PLMCompileDraftHelper::fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(
    platform::Range headRange, platform::MutableAttributedString& text, const platform::AttributedString& piece)
{
    return PLMCompileTitles::fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(headRange, text, piece);
}

QString PLMCompileDraftHelper::fixedNumberMultiMarkdownLevelMarkersForSectionLayout(const QVariantMap& layout)
{
    return PLMCompileTitles::fixedNumberMultiMarkdownLevelMarkersForSectionLayout(layout);
}

QString PLMCompileDraftHelper::levelBasedMultiMarkdownLevelMarkersForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return m_titles.levelBasedMultiMarkdownLevelMarkersForBinderDocument(item);
}

// Appends to the text it is given and uses no helper state, so the caller decides when a suffix is
// due.
void PLMCompileDraftHelper::appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(
    const platform::AttributedString& suffix, platform::MutableAttributedString& text, bool xmlFriendly)
{
    PLMCompileSectionTexts::appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(suffix, text, xmlFriendly);
}

// The set holds bare pointers and does not keep the items alive, so the caller must hold on to
// them for as long as the set is in use.
PLMBinderDocumentPointer PLMCompileDraftHelper::lastCompiledBinderDocumentForParent_compiledBinderDocuments(
    const PLMBinderDocumentPointer& parent, const QSet<const PLMBinderDocument*>& compiled)
{
    return PLMCompileSectionTexts::lastCompiledBinderDocumentForParent_compiledBinderDocuments(parent, compiled);
}
