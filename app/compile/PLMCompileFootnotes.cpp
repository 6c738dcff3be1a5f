// Linked footnotes in print and PDF output, and the numbers a compile gave the notes shown in the inspector.
// Linked footnotes live outside the text, so the whole-text passes (numbering, placeholders) never see
// them: for print their texts ride at the end of the compiled text through those passes and go back into
// copies of the footnotes afterwards.
#include "app/compile/PLMCompileFootnotes.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileTextOptions.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include <QWidget>

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QSet>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compilefootnotes {

// 100 × 1024 × 1024, held against the summed file sizes of the draft items before their texts are
// loaded.
constexpr quint64 InspectorNumberingSizeLimit = 104857600;

// Stops at the first run that really carries a value, so a text with an early note is settled
// without reading to its end.
bool hasAttribute(const AttributedString& text, const QString& name)
{
    bool found = false;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
        if (value.isValid() && !value.isNull()) {
            found = true;
            stop = true;
        }
    });
    return found;
}

} // namespace compilefootnotes

// Linked comments and linked footnotes share the comment attribute, so three checks cover inline
// footnotes, annotations and both linked kinds.
bool PLMCompileFootnotes::mainTextCarriesNotes(const AttributedString& text)
{
    using compilefootnotes::hasAttribute;
    return hasAttribute(text, JXFootnoteAttributeName) || hasAttribute(text, JXAnnotationAttributeName)
        || hasAttribute(text, JXCommentAttributeName);
}

// Brings the notes of one main text into the form the output can take. The order matters:
// annotations are stripped or turned into footnotes first, and the linked notes are converted
// last, with an option that depends on the same decision about comments.
void PLMCompileFootnotes::prepareNotesOfMainTextForOutput(MutableAttributedString& text) const
{
    using compilefootnotes::hasAttribute;
    const QVariantMap& project = m_settings.projectOptions;
    const quint64 type = m_settings.fileType;
    if (hasAttribute(text, JXFootnoteAttributeName))
        text = JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(text);
    // Only annotations are stripped here; inline footnotes and linked notes stay. Once they are
    // gone, the conversion of annotations to footnotes further down has nothing to do and is
    // skipped.
    const bool removeAnnotations = project.value(PLMCompileProjectRemoveInlineAnnotations).toBool();
    if (removeAnnotations)
        text = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
            text, true, false, false);
    const qint64 conversion
        = m_hooks.commentConversionTypeForCompileFileType_formatCompileOptions(type, m_settings.formatOptions);
    // Comments become footnotes only when all three hold: the format is based on RTF, it does not
    // flatten its notes, and the conversion type is 2 or 3. A format with conversion type 2 and
    // flattening on therefore inserts them as text.
    const bool commentsToFootnotes = m_hooks.currentFormatUsesRTFBase()
        && !m_settings.formatOptions.value(PLMCompileFormatRTFFlattenFootnotesAndComments).toBool()
        && (conversion == 2 || conversion == 3);
    if (commentsToFootnotes && !removeAnnotations)
        text = JXAttributedStringPlumener::attributedStringByConvertingInlineAnnotationsToFootnotes(text);
    // Linked footnotes carry this attribute too, so a text without it has no linked note of either
    // kind left to convert.
    if (!hasAttribute(text, JXCommentAttributeName))
        return;
    // The first match wins: removal beats conversion to footnotes, and conversion to footnotes
    // beats the choice made for HTML.
    const int option = project.value(PLMCompileProjectRemoveComments).toBool() ? JXLinkedCommentsRemoved
        : commentsToFootnotes                                                  ? JXLinkedCommentsToInlineFootnotes
        : type == PLMCompileOutputType::HTML                                   ? 3
                                                                               : JXLinkedCommentsInsertedAsText;
    // Print and PDF set linked footnotes at the foot of the page, so they must stay linked here
    // for the later printing steps to find them. When they are exported as endnotes, the option is
    // left out and they are converted with the rest.
    const bool printOrPDF = m_hooks.isStandardPrintOrPDFFormat_formatCompileOptions(type, m_settings.formatOptions);
    const unsigned printing = printOrPDF && !project.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool()
        ? JXKeepLinkedFootnotesPrintingOption
        : 0;
    text = JXAttributedStringPlumener::
        attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker_printingOptions(
            text, option, QString(), printing);
}

// Appends the text of each linked footnote to the compiled text and points the anchors at copies.
// The map leads from a copy's unique ID to the copy; hand it to
// updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap once the whole-text passes are
// done, or the appended block stays in the output.
QHash<QString, JXCommentRef> PLMCompileFootnotes::prepareFootnotesForPrintingByTemporarilyInsertingAtEndOfText(
    MutableAttributedString& text) const
{
    using namespace compilefootnotes;
    QHash<QString, JXCommentRef> map;
    QList<std::pair<Range, JXCommentRef>> runs;
    // The runs are collected before anything is changed, because the loop below sets attributes on
    // the same text. Footnotes with an empty text are left out: they keep their original object
    // and get no entry in the map.
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (const JXCommentRef comment = platform::identityObject<JXComment>(value))
                if (comment->isFootnote() && !comment->text().isEmpty())
                    runs.append({range, comment});
        });
    text.beginEditing();
    MutableAttributedString block;
    // The raw pointers used as keys stay valid because the list of runs holds a reference to each
    // original.
    QHash<const JXComment*, JXCommentRef> copies; // one copy however many runs a footnote's anchor has
    for (const auto& [range, original] : std::as_const(runs)) {
        JXCommentRef copy = copies.value(original.get());
        if (!copy) {
            // The passes will change the footnote's text, and the original belongs to the
            // project's document, so the changes go into a copy.
            copy = original->copy();
            copies.insert(original.get(), copy);
            MutableAttributedString footnote(
                m_textOptions.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
                    copy->text(), false));
            // Placeholders are replaced in the footnote by itself, before it joins the compiled
            // text.
            m_placeholders.replaceVariablesInMutableTextOrString_removeEscapes(footnote, true);
            // Two line breaks close each footnote and take over the attributes of its last
            // character. The way back cuts off exactly two characters, so both places must change
            // together.
            footnote.append(AttributedString(QStringLiteral("\n\n"),
                footnote.isEmpty() ? platform::Attributes() : footnote.attributesAtIndex(footnote.length() - 1)));
            // The ID covers the closing line breaks as well, so the run found later is the whole
            // footnote: a text of 9 characters is tagged over 11.
            footnote.addAttribute(
                PLMCompileTemporaryFootnoteAttributeName, copy->uniqueID(), Range(0, footnote.length()));
            block.append(footnote);
            map.insert(copy->uniqueID(), copy);
        }
        // Done for each run, including further runs of a footnote already copied; otherwise one
        // anchor would point partly at the copy and partly at the original.
        text.addAttribute(JXCommentAttributeName, platform::identityValue(copy), range);
    }
    // The block is set off by two line breaks that take the attributes of the text's last
    // character, or none when the text is empty.
    if (!block.isEmpty()) {
        MutableAttributedString appended(QStringLiteral("\n\n"),
            text.isEmpty() ? platform::Attributes() : text.attributesAtIndex(text.length() - 1));
        // If the text ends in a note's anchor, the line breaks have just inherited that note;
        // without this the anchor would reach into the block.
        appended.removeAttribute(JXCommentAttributeName, Range(0, 2));
        appended.append(block);
        // One attribute over the separator and all the footnotes makes the block a single run, so
        // that it can be found and deleted as one range.
        appended.addAttribute(PLMCompileTemporaryFootnotesBlockAttributeName, true, Range(0, appended.length()));
        text.append(appended);
    }
    text.endEditing();
    return map;
}

// The way back: reads the processed footnotes out of the block into the copies the anchors already
// point to, then deletes the block. Passes run in between have to keep both temporary attributes,
// since the block and its footnotes are found by nothing else.
void PLMCompileFootnotes::updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap(
    MutableAttributedString& text, const QHash<QString, JXCommentRef>& map) const
{
    using namespace compilefootnotes;
    // An empty map means that no footnote was copied and so no block was appended.
    if (map.isEmpty())
        return;
    std::optional<Range> blockRange;
    text.enumerateAttribute(PLMCompileTemporaryFootnotesBlockAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool& stop) {
            if (value.toBool()) {
                blockRange = range;
                stop = true;
            }
        });
    if (!blockRange)
        return;
    // Searches only inside the block. A run whose ID is not in the map is passed over, as is one
    // shorter than the two closing line breaks. A run of 11 characters gives back the first 9.
    text.enumerateAttribute(
        PLMCompileTemporaryFootnoteAttributeName, *blockRange, {}, [&](const QVariant& value, Range range, bool&) {
            const JXCommentRef copy = map.value(value.toString());
            if (copy && range.length >= 2)
                copy->setText(text.attributedSubstring(Range(range.location, range.length - 2)));
        });
    // Comes after the copies are filled, because they are read from this range. The separator lies
    // inside it, so the text ends where it did before the block was added.
    text.deleteCharacters(*blockRange);
}

// Sets the font of the notes that will be printed as page footnotes. It has to run before
// convertNotesForPrintingInText, which relies on the font being in place.
void PLMCompileFootnotes::convertFootnotesFontIfNecessaryForPrintingFromText(MutableAttributedString& text) const
{
    using namespace compilefootnotes;
    const bool linkedAsEndnotes
        = m_settings.projectOptions.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool();
    const bool inlineAsEndnotes
        = m_settings.projectOptions.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool();
    // With both kinds exported as endnotes no page footnotes remain, so there is nothing to set.
    if (linkedAsEndnotes && inlineAsEndnotes)
        return;
    const bool linkedPresent = !linkedAsEndnotes && hasAttribute(text, JXCommentAttributeName);
    const bool inlinePresent = !inlineAsEndnotes && hasAttribute(text, JXFootnoteAttributeName);
    if (!linkedPresent && !inlinePresent)
        return;
    std::optional<QFont> font;
    bool keepsSizes = false;
    // The format's own footnote font comes first. When its override is on but no font is stored,
    // the font stays unset and the method returns; the override family is not tried in its place.
    if (m_settings.formatOptions.value(PLMCompileFormatOverrideFootnotesFont).toBool()) {
        const QVariant stored = m_settings.formatOptions.value(PLMCompileFormatFootnotesFont);
        if (stored.canConvert<QFont>())
            font = stored.value<QFont>();
    } else if (const std::optional<QString> family = m_hooks.overrideFontFamilyName(); family && !family->isEmpty()) {
        // The family is looked up with size 0 because its size is not used: keepsSizes makes the
        // converter leave each note at the size it has. The format's own footnote font, by
        // contrast, brings its size along.
        font = JXFontAdditions::nonNilFontFromFont(platform::FontManager::fontWithName(*family, 0));
        keepsSizes = true;
    }
    if (!font)
        return;
    JXAttributedStringAttributesConverter converter;
    // Only the font attribute is converted; colours, paragraph styles and the rest stay as they
    // are.
    converter.setConversionAttributes({{platform::FontAttributeName, QVariant::fromValue(*font)}});
    converter.convertsFontOnly = true;
    converter.preservesFontSize = keepsSizes;
    converter.convertSuperscriptToBaselineOffsets = true;
    if (linkedPresent) {
        // Switched on for the linked notes alone and off again before the same converter is used
        // for the inline footnotes.
        converter.convertLinkedFootnotes = true;
        converter.convertCommentsIfNecessaryForText(text);
        converter.convertLinkedFootnotes = false;
    }
    // Limited to the characters that carry the footnote attribute, so the body text keeps its
    // font.
    if (inlinePresent)
        converter.convertTextStorage_convertingOnlyTextWithAttribute(text, JXFootnoteAttributeName);
}

// Runs in two stages: footnotes that belong at the foot of the page are processed first, then
// whatever inline notes remain are written out as endnotes and marked annotations. The second
// stage would turn page footnotes into endnotes if it came first.
void PLMCompileFootnotes::convertNotesForPrintingInText(MutableAttributedString& text) const
{
    const QVariantMap& format = m_settings.formatOptions;
    const QVariantMap& project = m_settings.projectOptions;
    if (project.value(PLMCompileProjectRemoveComments).toBool()
        && project.value(PLMCompileProjectRemoveFootnotes).toBool()
        && project.value(PLMCompileProjectRemoveInlineAnnotations).toBool())
        return;
    const bool linkedAsEndnotes = project.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool();
    const bool inlineAsEndnotes = project.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool();
    const bool periodStyle = format.value(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle).toBool();
    const bool indent = format.value(PLMCompileFormatIndentFootnotesToMatchText).toBool();
    // Each kind still printed at the foot of the page adds its own flag. With linked footnotes as
    // endnotes and inline ones not, only the inline flag is set.
    if (!linkedAsEndnotes || !inlineAsEndnotes) {
        // The footnote font was set earlier in the loop.
        const quint64 options = (linkedAsEndnotes ? 0 : JXFootnotePrintingLinkedFootnotes)
            | (inlineAsEndnotes ? 0 : JXFootnotePrintingInlineFootnotes);
        const QVariantMap inlineOptions {
            {JXInlineFootnotesStyle, format.value(PLMCompileFormatFootnotesStyle).toULongLong()},
            {JXInlineFootnotesUsePeriodMarkerStyle, periodStyle}, {JXInlineFootnotesIndentToMatchText, indent},
            {JXInlineFootnotesUseSingleLineSpacing,
                format.value(PLMCompileFormatFootnotesUseSingleLineSpacing).toBool()},
            {JXInlineFootnotesNumbersRestartAfterPageBreaks,
                format.value(PLMCompileFormatFootnotesRestartAfterPageBreaks).toBool()}};
        // An empty marker from the preferences is passed on as no marker at all, so that it is not
        // taken for a marker without characters.
        const QString marker = PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_mainDocument);
        JXAttributedStringFootnoteProcessing::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
            text, options, inlineOptions, marker.isEmpty() ? std::nullopt : std::optional<QString>(marker));
    }

    // What is left (footnotes exported as endnotes, annotations) becomes text.
    using compilefootnotes::hasAttribute;
    // Looked at again after the first stage, since that stage changes the text; without footnotes
    // or annotations left, the conversion below is not needed.
    if (!hasAttribute(text, JXFootnoteAttributeName) && !hasAttribute(text, JXAnnotationAttributeName))
        return;
    // A marker in the text that is not escaped fixes the place of the endnotes: it overrides the
    // format's placement type and turns the separator off.
    const bool placeholder
        = !StringEscapeParsing::rangeOfUnescapedString(text.string(), JXEndnotesPlacementMarker).isNotFound();
    const quint64 placement = placeholder ? 3 : format.value(PLMCompileFormatEndnotesPlacementType).toULongLong();
    // Grouping needs the format's wish and the support of the current compile; with one missing,
    // the endnotes are not grouped.
    const bool grouped
        = format.value(PLMCompileFormatGroupEndnotesByChapter).toBool() && m_hooks.supportsEndnotesGroupedByChapter();
    // A format without a stored title font gets the user font instead, so the headings are given a
    // font either way.
    const QVariant headingsFont = format.value(PLMCompileFormatGroupedEndnotesTitleFont);
    const QVariantMap endnoteOptions {{JXInlineFootnotesPlainText, false},
        {JXInlineFootnotesUsePeriodMarkerStyle, periodStyle}, {JXInlineFootnotesIndentToMatchText, indent},
        {JXInlineFootnotesUseSingleLineSpacing, format.value(PLMCompileFormatEndnotesUseSingleLineSpacing).toBool()},
        {JXInlineFootnotesStyle, format.value(PLMCompileFormatEndnotesStyle).toULongLong()},
        {JXInlineFootnotesMarkerStyle, 6},
        {JXInlineFootnotesCenterHeadings, format.value(PLMCompileFormatGroupedEndnotesCenterTitles).toBool()},
        {JXInlineFootnotesHeadingsFont,
            headingsFont.canConvert<QFont>() ? headingsFont : QVariant::fromValue(platform::FontManager::userFont())},
        {JXInlineFootnotesSeparatorType,
            placeholder || !format.value(PLMCompileFormatEndnotesHaveSeparator).toBool() ? 0 : 1},
        {JXInlineAnnotationOpeningMarker, format.value(PLMCompileFormatInlineAnnotationOpeningMarker).toString()},
        {JXInlineAnnotationClosingMarker, format.value(PLMCompileFormatInlineAnnotationClosingMarker).toString()}};
    text.setAttributedString(JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
                text, true, true, false, endnoteOptions, placement, grouped));
}

// Stores in each linked note of the draft the number this compile gave it, for the inspector. The
// steps run from cheap to costly: settings, file sizes, a check of the compiled items, the
// numbering rules, a question to the user, and only then the walk through the texts. Leaving
// before the walk keeps the stored numbers as they were.
void PLMCompileFootnotes::updateFootnoteAndCommentNumberingForBinderDocumentsWithCompiledText(
    const PLMBinderDocumentList& included) const
{
    using namespace compilefootnotes;
    PLMProjectPort* document = m_mainDocument;
    PLMBinderTree* binder = m_hooks.binderController();
    if (!document || !binder || !binder->draftFolder()
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showsInspectorFootnoteNumbering())
        return;
    const PLMBinderDocumentPointer draft = binder->draftFolder();
    const PLMBinderDocumentList draftItems = draft->binderDescendants();

    // Large drafts: every text would have to be loaded; the user may rather turn the numbers off.
    quint64 size = 0;
    // Adds up file sizes so that no text has to be loaded for the estimate. The question comes as
    // soon as the sum passes the limit, and the loop ends after it, so it is asked at most once:
    // items of 60 and 50 MiB bring it up at the second.
    for (const PLMBinderDocumentPointer& item : draftItems) {
        size += JXFileManagerExtensions::sizeOfFileAtPath(
            PLMItemFilesPort::of(document)->filePathForBinderDocument(item));
        if (size <= InspectorNumberingSizeLimit)
            continue;
        const qint64 answer = JXRunAlertPanel(
            platform::localized("Updating inspector footnotes to show compiled footnote numbering could take some "
                                "time for this project; would you like to turn this feature off?"),
            platform::localized(
                "This project is currently set to display footnote numbers as they appear in the latest compile inside "
                "inspector footnotes (this is set under View > Text Editing). This feature requires Plumener to go "
                "through and update every footnote in every document in the Draft folder. Because of the size of this "
                "project, this could take some time. It is therefore recommended that you turn this feature off (this "
                "only turns off the display of numbers in the inspector and has no effect on the compiled text "
                "itself)."),
            platform::localized("Turn Off Inspector Numbering"), platform::localized("Leave Inspector Numbering On"),
            QString(), QStringLiteral("PLMSuppressCompileInspectorNumberingWarning"));
        // Turning the feature off also ends this update; the numbers already stored are not
        // cleared.
        if (answer == platform::AlertFirstButtonReturn) {
            PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().setShowsInspectorFootnoteNumbering(
                false);
            return;
        }
        break;
    }

    // Sets, so that the checks below stay linear in the number of items.
    QSet<const PLMBinderDocument*> inDraftOrFrontMatter;
    for (const PLMBinderDocumentPointer& item : draftItems)
        inDraftOrFrontMatter.insert(item.get());
    for (const PLMBinderDocumentPointer& item : m_hooks.allFrontMatterBinderDocuments())
        inDraftOrFrontMatter.insert(item.get());
    QSet<const PLMBinderDocument*> includedSet;
    // One compiled item from outside the draft and the front matter is enough to give up, before
    // any number has been changed.
    for (const PLMBinderDocumentPointer& item : included) {
        if (!inDraftOrFrontMatter.contains(item.get()))
            return;
        includedSet.insert(item.get());
    }

    const QVariantMap& format = m_settings.formatOptions;
    const QVariantMap& project = m_settings.projectOptions;
    const bool removeFootnotes = project.value(PLMCompileProjectRemoveFootnotes).toBool();
    const bool linkedAsEndnotes = project.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool();
    const bool inlineAsEndnotes = project.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool();
    // These six values hold the numbering rules. The first five steer the counters below; the last
    // only chooses the wording of the question to the user and does not stop any numbering itself.
    bool numberFootnotes = !removeFootnotes; // N
    bool countInline = false; // I
    bool numberComments = false; // C
    bool countAnnotations = false; // A
    bool separateComments = false; // S
    bool restarts = false; // R
    const quint64 type = m_settings.fileType;
    // In this branch comments and annotations get no numbers: their switches stay false, and
    // comments end up with -1.
    if (!m_hooks.compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, format)
        || format.value(PLMCompileFormatRTFFlattenFootnotesAndComments).toBool()) {
        if (m_hooks.supportsEndnotesGroupedByChapter()
            && format.value(PLMCompileFormatGroupEndnotesByChapter).toBool()) {
            restarts = true;
            const bool print = m_hooks.isStandardPrintOrPDFFormat_formatCompileOptions(type, format);
            numberFootnotes = print && !linkedAsEndnotes;
            countInline = print && !inlineAsEndnotes;
        } else {
            // Endnotes in one sequence: linked and inline footnotes count together, or not at all
            // when footnotes are removed.
            countInline = numberFootnotes;
            // Placement type 1 leaves no running number to show, so both switches go off and the
            // stored numbers are cleared.
            if (format.value(PLMCompileFormatEndnotesPlacementType).toLongLong() == 1) {
                restarts = true;
                numberFootnotes = countInline = false;
            }
        }
    } else {
        const qint64 restartOption = format.value(PLMCompileFormatRTFFootnotesRestartOption).toLongLong();
        // With restart option 1 all the counting switches are off, so each linked note in the
        // draft ends up with -1.
        if (restartOption == 1) {
            restarts = true;
            numberFootnotes = false;
        } else {
            restarts = restartOption == 2;
            // Inline footnotes move the counter only when they go to the same place as the linked
            // ones, both to endnotes or both not. If only the linked ones become endnotes, the two
            // kinds run in separate sequences and inline notes must not use up numbers.
            countInline = removeFootnotes ? false : inlineAsEndnotes == linkedAsEndnotes;
            const qint64 conversion
                = m_hooks.commentConversionTypeForCompileFileType_formatCompileOptions(type, format);
            const bool comments = !project.value(PLMCompileProjectRemoveComments).toBool();
            const bool annotations = !project.value(PLMCompileProjectRemoveInlineAnnotations).toBool();
            // Whether comments share the footnote counter depends on the conversion type and on
            // where linked footnotes go. Kept as footnotes, type 2 shares it and other types count
            // separately; exported as endnotes, type 3 shares it and type 2 counts separately.
            // With endnotes and any other type, comments get no number.
            if (!linkedAsEndnotes) {
                numberComments = comments;
                countAnnotations = annotations;
                separateComments = (comments || annotations) && conversion != 2;
            } else if (conversion == 2 || conversion == 3) {
                numberComments = comments;
                countAnnotations = annotations;
                separateComments = conversion == 2 && (comments || annotations);
            }
        }
    }

    // A missing storage counts as one without linked notes, so the loops below can pass such items
    // over.
    const auto hasLinkedNotes
        = [](const std::shared_ptr<JXTextStorage>& storage) { return storage && !storage->comments().isEmpty(); };
    // Each way out from here on has to end the access again, including the early return when the
    // user declines.
    PLMItemTextStoragesPort::of(document)->beginTemporaryTextStoragesAccess();
    if (PLMProjectDisplayOptionsPort::of(document)
            ->projectDisplayOptions()
            .showsPromptBeforeUpdatingInspectorFootnoteNumbering()) {
        bool anyNotes = false;
        // Covers all draft items, not just the compiled ones, because notes in items left out of
        // the compile lose their numbers too. The search stops at the first linked note.
        for (const PLMBinderDocumentPointer& item : draftItems)
            if (item->isTextType()
                && hasLinkedNotes(PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item))) {
                anyNotes = true;
                break;
            }
        // A draft without linked notes brings up no question; the walk below then finds nothing to
        // change.
        if (anyNotes) {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("Would you like to update the footnote numbers in the inspector?"),
                restarts ? platform::localized("Note that the inspector only supports sequential footnote numbering. "
                                               "Because the current compile options do not use sequential numbering - "
                                               "footnote numbers are set to restart at new sections or pages - this "
                                               "will clear existing footnote numbers from the inspector.")
                         : platform::localized("Choose \"Yes\" to update the footnotes in the inspector to show the "
                                               "footnote numbering used during this compile."),
                platform::localized("Yes"), platform::localized("No"), QString(), QString());
            if (answer != platform::AlertFirstButtonReturn) {
                PLMItemTextStoragesPort::of(document)->endTemporaryTextStoragesAccess();
                return;
            }
        }
    }

    // Both counters run on from item to item in draft order and are never reset, which gives one
    // sequence for the whole draft.
    qint64 footnoteCounter = 1;
    qint64 commentCounter = 1;
    bool anyChanged = false;
    // Gives a linked note its number and tells whether that differs from the stored one; -1 stands
    // for no number. A counter moves only when a number is handed out. A footnote, a comment and a
    // footnote get 1, 1, 2 with separate counters and 1, 2, 3 with a shared one.
    const auto numberComment = [&](const JXCommentRef& comment) {
        qint64 number = -1;
        if (comment->isFootnote()) {
            if (numberFootnotes)
                number = footnoteCounter++;
        } else if (numberComments) {
            number = separateComments ? commentCounter++ : footnoteCounter++;
        }
        const bool changed = comment->footnoteNumber() != number;
        comment->setFootnoteNumber(number);
        return changed;
    };
    for (const PLMBinderDocumentPointer& item : draftItems) {
        if (!item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item);
        if (!hasLinkedNotes(storage))
            continue;
        bool changed = false;
        const bool isIncluded = includedSet.contains(item.get());
        // The text is walked only when inline notes in it would move a counter. Otherwise the
        // storage's list of linked notes is enough, which spares going through the attributes run
        // by run.
        const bool walksText = isIncluded && storage->length() > 0 && (numberFootnotes || numberComments)
            && (countInline || countAnnotations)
            && ((countInline && hasAttribute(*storage, JXFootnoteAttributeName))
                || (countAnnotations && hasAttribute(*storage, JXAnnotationAttributeName)));
        if (walksText) {
            // Inline notes count in text order among the linked ones.
            const Range all(0, storage->length());
            qsizetype at = 0;
            while (at < storage->length()) {
                Range run;
                // The run ends wherever some attribute changes, so one note can span several runs.
                // The branches below therefore ask for the extent of the note's own attribute: a
                // footnote with one italic word in its middle has three runs but is counted once.
                const platform::Attributes attributes = storage->attributesAtIndex(at, &run, all);
                qsizetype next = run.location + run.length;
                // A linked note takes precedence over inline attributes at the same place, so that
                // the place is counted once.
                if (const JXCommentRef comment
                    = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName))) {
                    Range extent;
                    storage->attribute(JXCommentAttributeName, at, &extent, all);
                    // The call stands before the "or": the other way round, a change found earlier
                    // would skip it and the note would get no number. The same holds for the list
                    // below.
                    changed = numberComment(comment) || changed;
                    next = extent.location + extent.length;
                } else if (countInline && attributes.contains(JXFootnoteAttributeName)) {
                    Range extent;
                    storage->attribute(JXFootnoteAttributeName, at, &extent, all);
                    ++footnoteCounter;
                    next = extent.location + extent.length;
                } else if (countAnnotations && attributes.contains(JXAnnotationAttributeName)) {
                    Range extent;
                    storage->attribute(JXAnnotationAttributeName, at, &extent, all);
                    // Annotations take a number from the same sequence as comments, so a linked
                    // comment after an annotation gets the next one.
                    ++(separateComments ? commentCounter : footnoteCounter);
                    next = extent.location + extent.length;
                }
                // Moves on by at least one character even if an extent comes back empty, so the
                // loop always ends.
                at = std::max(next, at + 1);
            }
        } else {
            for (const JXCommentRef& comment : storage->comments()) {
                if (isIncluded) {
                    changed = numberComment(comment) || changed;
                } else {
                    // The old number is compared before it is overwritten, so notes that had none
                    // do not mark their item as changed.
                    changed = comment->footnoteNumber() != -1 || changed;
                    comment->setFootnoteNumber(-1);
                }
            }
        }
        // Only items with a number that really changed are marked, so compiling twice with the
        // same result marks none the second time.
        if (changed) {
            PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
                item, 1, false);
            anyChanged = true;
        }
    }
    // The access ends before the notification goes out. That is posted once for the whole update,
    // and not at all when no number changed.
    PLMItemTextStoragesPort::of(document)->endTemporaryTextStoragesAccess();
    if (anyChanged)
        platform::NotificationCenter::defaultCenter().post(
            PLMInspectorFootnoteNumberingWasUpdatedNotification, document);
}
