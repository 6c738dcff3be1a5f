// The script texts that the FDX, FCF and Fountain writers take in place of a typeset manuscript: the items'
// main texts joined, placeholders, numbers and counts filled in, and each scene's title and synopsis carried
// for the writer.
#include "app/compile/PLMCompileScreenplayTexts.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileCounts.h"
#include "app/compile/PLMCompileNumbering.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileScreenplayWriterSettings.h"
#include "app/compile/PLMCompileSeparators.h"
#include "app/compile/PLMCompileTextOptions.h"
#include "app/compile/PLMCompileTitles.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainMarkupLines.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include "app/script/PLMProjectScriptFormat.h"
#include <QScopeGuard>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compiledrafthelperscreenplay {

// The units and elements come from the document's current script settings. With no document the
// default screenplay elements are used and the units stay as the helper's constructor left them.
// Callers here read element 0 as the scene heading, so the order of the element list matters.
JXScreenplayTextHelper scriptHelperForDocument(const PLMProjectPort* document)
{
    JXScreenplayTextHelper helper;
    if (document) {
        const PLMScriptSettings settings = PLMProjectFormatsPort::of(document)->currentScriptSettings();
        helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
        helper.setScriptElements(settings.elements);
    } else {
        helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    }
    return helper;
}

// The fallback is used just when the font manager has no Courier to give.
QFont courierOr(const QFont& fallback)
{
    return platform::FontManager::fontWithName(QStringLiteral("Courier"), 12).value_or(fallback);
}

// Notes kept as script notes are set in Courier 12, as the script around them.
void convertNotesFonts(MutableAttributedString& text, bool footnotes, bool comments)
{
    // With no Courier, the notes fall back to the user font rather than staying in their own
    // fonts.
    const std::optional<QFont> courier = platform::FontManager::fontWithName(QStringLiteral("Courier"), 12);
    const QFont font = courier.value_or(platform::FontManager::userFont());
    JXAttributedStringAttributesConverter converter;
    converter.setConversionAttributes({{platform::FontAttributeName, font}});
    converter.convertsFontOnly = true;
    converter.convertSuperscriptToBaselineOffsets = true;
    if (footnotes)
        converter.convertTextStorage_convertingOnlyTextWithAttribute(text, JXFootnoteAttributeName);
    // Footnotes are done by now. The rest handles annotations and linked comments, so a compile
    // that keeps footnotes alone stops here.
    if (!comments)
        return;
    converter.convertTextStorage_convertingOnlyTextWithAttribute(text, JXAnnotationAttributeName);
    // The comments are the project's own objects: their converted texts go on copies (unique IDs kept).
    QList<std::pair<Range, std::shared_ptr<JXComment>>> linked;
    // The runs are gathered first and changed afterwards, so the comment attribute is not
    // rewritten while it is being enumerated. The list also holds a shared pointer to each
    // comment, which keeps the raw pointers used as keys below valid while the text's own
    // references are replaced.
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (const std::shared_ptr<JXComment> comment = platform::identityObject<JXComment>(value))
                linked.append({run, comment});
        });
    // If an anchor is split into two attribute runs, say by a font change in its middle, the
    // second run finds the copy made for the first. Both runs then still point to one and the same
    // comment.
    QHash<const JXComment*, std::shared_ptr<JXComment>> copies; // one copy however many runs an anchor has
    for (const auto& [run, comment] : std::as_const(linked)) {
        std::shared_ptr<JXComment> copy = copies.value(comment.get());
        if (!copy) {
            copy = comment->copy();
            copy->setUniqueID(comment->uniqueID());
            copy->setAuthor(comment->author());
            // The conversion works on a separate mutable text, which is then set on the copy; the
            // project's comment keeps its fonts.
            MutableAttributedString commentText(comment->text());
            converter.convertTextStorage(commentText);
            copy->setText(commentText);
            copies.insert(comment.get(), copy);
        }
        text.addAttribute(JXCommentAttributeName, platform::identityValue(copy), run);
    }
}

// Section and synopsis lines that an imported Fountain script keeps as text, in no element's style: FDX has no
// such lines, so they leave the body and become the scene properties of the scene heading that follows them: a
// first section line the title, every other line (sections and synopses, in order) a paragraph of the summary.
// Lines with no heading after them stay as they are.
void foldKeptFountainMarkupIntoScenes(
    MutableAttributedString& text, const JXScreenplayTextHelper& helper, const Attributes& summaryAttributes)
{
    // Lines waiting for a heading: their full ranges, newline included, and beside them their
    // texts. Both lists are filled together and emptied together when a heading takes them.
    QList<Range> kept;
    QStringList lines;
    bool firstIsSection = false;
    QList<std::pair<Range, QVariantMap>> scenes;
    QList<Range> folded;
    // The loop reads the text's string by reference and stores offsets into it, so it changes
    // nothing in the text. Attributes and deletions wait until the loop is over.
    const QString& s = text.string();
    for (qsizetype start = 0; start < s.size();) {
        qsizetype contentsEnd = s.indexOf(QLatin1Char('\n'), start);
        if (contentsEnd < 0)
            contentsEnd = s.size();
        const qsizetype end = std::min<qsizetype>(contentsEnd + 1, s.size());
        const Range line(start, contentsEnd - start);
        // An empty line gets -1, which is neither kept markup nor a heading (tag 0). It passes
        // through without dropping the lines collected so far, as does an ordinary script
        // paragraph: a section line, an action paragraph and then a heading still give the section
        // to that heading.
        const qint64 tag = line.length == 0 ? -1 : helper.elementTagForAttributes(text.attributesAtIndex(start));
        // Tags from the general text tag upwards belong to no script element, and just those lines
        // are tested for markup. A line in an element's style that happens to look like a section
        // stays in the body.
        const JXFountainMarkupLines::Kind kind = tag >= helper.generalTextTag()
            ? JXFountainMarkupLines::keptKindOfLine(text, line)
            : JXFountainMarkupLines::Kind::None;
        if (kind != JXFountainMarkupLines::Kind::None) {
            const QString lineText = JXFountainMarkupLines::textOfLine(s.mid(line.location, line.length), kind);
            // Decided by the first waiting line alone. A synopsis that comes before a section
            // makes both of them summary paragraphs, and the scene gets no title from them.
            if (lines.isEmpty())
                firstIsSection = kind == JXFountainMarkupLines::Kind::Section;
            lines.append(lineText);
            kept.append(Range(start, end - start));
        } else if (tag == 0 && !kept.isEmpty()) {
            // With waiting lines "Act One" (a section) and "They meet", the scene gets the title
            // "Act One" and the summary "They meet". A first section line with no text is dropped,
            // so it leaves no blank paragraph at the head of the summary.
            QVariantMap scene;
            if (firstIsSection && !lines.first().isEmpty())
                scene.insert(QStringLiteral("Title"), lines.takeFirst());
            else if (firstIsSection)
                lines.removeFirst();
            if (!lines.isEmpty())
                scene.insert(QStringLiteral("Summary"),
                    QVariant::fromValue(AttributedString(lines.join(QLatin1Char('\n')), summaryAttributes)));
            scenes.append({Range(start, end - start), scene});
            folded.append(kept);
            kept.clear();
            lines.clear();
        }
        start = end;
    }
    // The heading ranges were measured before any deletion, so the attributes must be set first.
    for (const auto& [heading, scene] : std::as_const(scenes))
        text.addAttribute(FDXScenePropertiesAttributeName, scene, heading);
    // Deleting from the back keeps the earlier ranges right. With kept ranges (0, 10) and (30, 5),
    // removing the second first leaves the first in place; the other way round the second would
    // have moved to 20.
    for (auto it = folded.crbegin(); it != folded.crend(); ++it)
        text.deleteCharacters(*it);
}

// The item's own title and synopsis come first, then what its text kept before the heading: the title is the
// item's, else the first kept section's; every other text follows in the summary, one paragraph each.
QVariantMap mergedSceneProperties(
    const QVariantMap& item, const QVariantMap& folded, const Attributes& summaryAttributes)
{
    // An item with title "Opening" and summary "A", merged with a folded title "Act One" and
    // summary "B", gives the title "Opening" and the summary "A", "Act One", "B" on three lines.
    // The folded title moves into the summary so that its text is not lost.
    QVariantMap scene;
    QStringList summary;
    const QString itemTitle = item.value(QStringLiteral("Title")).toString();
    const QString itemSummary = item.value(QStringLiteral("Summary")).value<AttributedString>().string();
    const QString foldedTitle = folded.value(QStringLiteral("Title")).toString();
    const QString foldedSummary = folded.value(QStringLiteral("Summary")).value<AttributedString>().string();
    if (!itemSummary.isEmpty())
        summary.append(itemSummary);
    if (!itemTitle.isEmpty()) {
        scene.insert(QStringLiteral("Title"), itemTitle);
        if (!foldedTitle.isEmpty())
            summary.append(foldedTitle);
    } else if (!foldedTitle.isEmpty()) {
        scene.insert(QStringLiteral("Title"), foldedTitle);
    }
    if (!foldedSummary.isEmpty())
        summary.append(foldedSummary);
    // With nothing to join, a Summary entry that the item already had is passed on even though it
    // is empty, so the key survives. An item without the key gets none.
    if (!summary.isEmpty())
        scene.insert(QStringLiteral("Summary"),
            QVariant::fromValue(AttributedString(summary.join(QLatin1Char('\n')), summaryAttributes)));
    else if (item.contains(QStringLiteral("Summary")))
        scene.insert(QStringLiteral("Summary"), item.value(QStringLiteral("Summary")));
    return scene;
}

} // namespace compiledrafthelperscreenplay

using namespace compiledrafthelperscreenplay;

PLMCompileScreenplayTexts::PLMCompileScreenplayTexts(const PLMCompileDraftHelper& engine,
    PLMCompileCurrentSettings settings, PLMProjectPort* const& document, Owners owners, Hooks hooks)
    : m_engine(engine)
    , m_settings(settings)
    , m_mainDocument(document)
    , m_owners(owners)
    , m_hooks(std::move(hooks))
{
}

// All three script formats share this pass. Each item's text is prepared, given its separator and
// scene properties, and appended; numbering, counts and clean-up then run over the joined text,
// since they depend on the order of the whole. A null document is allowed: the main texts are then
// empty and the default script elements apply.
MutableAttributedString PLMCompileScreenplayTexts::compileScriptText(
    const PLMBinderDocumentList& givenItems, ScriptKind kind)
{
    const bool fdx = kind == ScriptKind::FDX;
    const bool fountain = kind == ScriptKind::Fountain;
    const bool fcf = kind == ScriptKind::FCF;
    PLMProjectPort* document = m_mainDocument;
    const QVariantMap& project = m_settings.projectOptions;
    const QVariantMap& format = m_settings.formatOptions;

    // Filled by the call below: the item before the list, whether the list was extended for
    // auto-numbering, and the first item that really belongs in the output. The items ahead of
    // that one are compiled for their numbers and cut off again near the end.
    ListEnds ends;
    const PLMBinderDocumentList items
        = m_hooks.binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(givenItems, &ends);
    // FCF turns off notes, titles and synopses whatever the project options say.
    const bool keepFootnotes = !fcf && project.value(PLMCompileProjectFDXIncludeFootnotesAsScriptNotes).toBool();
    const bool keepComments
        = !fcf && project.value(PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes).toBool();
    const bool carryTitles = !fcf && project.value(PLMCompileProjectFDXIncludeDocumentTitles).toBool();
    const bool carrySynopses = !fcf && project.value(PLMCompileProjectFDXIncludeDocumentSynopses).toBool();
    const bool binderIndents = fountain && project.value(PLMCompileProjectFountainHeadersUseBinderIndents).toBool();
    // The title page item is the FDX title page; a Fountain compile writes its title page from its fields, so
    // with fields the item stays out of the body there too (without them its text is all there is of it).
    const PLMBinderDocumentPointer titlePage
        = fdx || (fountain && !m_owners.writerSettings.fountainTitlePageMetaData().isEmpty())
        ? m_owners.writerSettings.FDXTitlePageBinderDocument()
        : nullptr;
    const Attributes synopsisAttributes {
        {platform::FontAttributeName, courierOr(platform::FontManager::systemFont(12))}};

    // Counting all text switches off both narrower counts, so nothing is added item by item in
    // this method.
    const bool countAll = format.value(PLMCompileFormatStatisticsCountAllText).toBool();
    const bool countMain = !countAll && format.value(PLMCompileFormatStatisticsCountMainText).toBool();
    const bool countSynopses = !countAll && !fcf && format.value(PLMCompileFormatStatisticsCountSynopsesText).toBool();

    // The options behind the last separator, handed from item to item. The state starts from the
    // item before the list, if there is one, so the first choice already knows what it follows.
    std::optional<QVariantMap> separatorState;
    if (ends.previous)
        separatorState = m_owners.separators.sectionSeparatorOptionsForBinderDocument(ends.previous);
    m_hooks.resetCompiledCounts();

    // Used for the empty scene and for folding markup. The heading search builds its own helper
    // from the same document, so both go by the same script elements.
    const JXScreenplayTextHelper helper = scriptHelperForDocument(document);
    const AttributedString emptyScene(FDXEmptySceneText, helper.scriptElementAttributes().value(0));

    platform::NotificationCenter::defaultCenter().post(PLMCompileDraftWillStartProcessingBinderDocuments, &m_engine);
    MutableAttributedString text;
    text.beginEditing();
    // Appends a string and cleans just the range it takes up. With plainClean set, the center
    // argument is ignored and the string is not centred. At the very start there is no character
    // to take formatting from, so the attributes are empty.
    const auto appendCleaned = [&](const QString& string, bool center, bool plainClean) {
        const qsizetype at = text.length();
        // A separator takes the formatting before it, but never the scene of the item before it.
        Attributes attributes = at > 0 ? text.attributesAtIndex(at - 1) : Attributes();
        attributes.remove(FDXScenePropertiesAttributeName);
        attributes.remove(JXScenePropertiesAttributeName);
        text.append(AttributedString(string, attributes));
        if (plainClean)
            PLMCompileSeparators::cleanSeparatorRange_ofText_center_centeringRespectsIndents(
                Range(at, string.length()), text, false, false);
        else
            PLMCompileSeparators::cleanSeparatorRange_ofText_center_centeringRespectsIndents(
                Range(at, string.length()), text, center, false);
    };
    // Posted once for each item on every way through the loop, including the skipped title page
    // and items with no text, so a listener can count items by it.
    const auto didProcess = [&] {
        platform::NotificationCenter::defaultCenter().post(
            PLMCompileDraftDidProcessBinderDocumentNotification, &m_engine);
    };

    for (const PLMBinderDocumentPointer& item : items) {
        // The texts read for an item are let go when it is done (unless they were open before).
        if (document)
            PLMItemTextStoragesPort::of(document)->beginTemporaryTextStoragesAccess();
        // The guard runs at the end of each turn of the loop, also when a continue leaves it
        // early, so every begin is matched by one end.
        const auto releaseTexts = qScopeGuard([document] {
            if (document)
                PLMItemTextStoragesPort::of(document)->endTemporaryTextStoragesAccess();
        });
        // The marker goes in before the checks that can skip the item. It is therefore present
        // even if the first item to include turns out to be the title page or has no text, and the
        // cut after numbering can find it.
        if (ends.adjustedForAutonumbering && item == ends.firstToInclude)
            appendCleaned(PLMAutoNumberDeleteUpToHereTag, false, true);
        if (titlePage && item == titlePage) {
            didProcess();
            continue;
        }
        AttributedString mainText;
        if (document) {
            if (const std::shared_ptr<JXTextStorage> storage
                = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item))
                mainText = AttributedString(*storage);
        }
        QString synopsis;
        if (carrySynopses && document)
            synopsis = m_owners.placeholders.stringByReplacingVariablesInString(
                PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item));
        const QString title = carryTitles
            ? m_owners.placeholders.stringByReplacingVariablesInString_binderDocument_updateImageVariables(
                item->title(), item, true)
            : QString();
        // The number of marker characters doubles as the section level further down: "##" gives
        // level 2. Without binder indents each title is a level 1 section.
        const QString levelMarkers = binderIndents
            ? m_owners.titles.levelBasedMultiMarkdownLevelMarkersForBinderDocument(item)
            : QStringLiteral("#");

        MutableAttributedString itemText(mainText);
        bool plainTitleText = false;
        if (fdx && mainText.isEmpty() && !synopsis.isEmpty()) {
            itemText = MutableAttributedString(emptyScene);
        } else if (fountain && mainText.isEmpty() && (carryTitles || carrySynopses)) {
            // The title as a section line and the synopsis as synopsis lines, in place of the empty text.
            QStringList lines;
            if (!title.isEmpty())
                lines << levelMarkers + QLatin1Char(' ') + title;
            // The title "Arrival" with markers "##" and a synopsis of two lines gives "## Arrival"
            // and two lines that begin with "= ". The empty case is handled apart because
            // splitting an empty string yields one empty entry, which would write a bare "= "
            // line.
            for (const QString& line : synopsis.isEmpty() ? QStringList() : synopsis.split(QLatin1Char('\n')))
                lines << QStringLiteral("= ") + line;
            itemText
                = MutableAttributedString(lines.join(QLatin1Char('\n')), {{PLMFountainMarkupLineAttributeName, true}});
            // The title and synopsis are now the item's text. The flag keeps them from being
            // attached a second time as scene properties.
            plainTitleText = true;
        }
        // Placeholders are replaced before the emptiness test below, so an item whose text comes
        // to nothing is treated as empty.
        itemText = m_owners.placeholders.attributedStringWithVariablesReplacedFromAttributedString(itemText);
        itemText = m_owners.placeholders
                       .attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
                           itemText, item);
        // The strip call takes what to remove, hence the negated flags. FCF skips this block and
        // has its text options applied, and its notes set inline, on the joined text instead.
        if (!fcf) {
            itemText
                = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
                    itemText, !keepComments, !keepFootnotes, true);
            itemText = MutableAttributedString(
                m_owners.textOptions.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
                    itemText, false));
        }
        // The choice is made before the empty item is skipped, so the separator state moves on
        // through items that add no text. The title page has left the loop earlier and does not
        // touch it.
        SeparatorChoice separator;
        if (!fcf) {
            PLMCompileSeparators::SeparatorChoice choice
                = m_owners.separators.separatorStringForBinderDocument_previousSeparatorOptions(item, separatorState);
            separator = {std::move(choice.text), std::move(choice.usedOptions), choice.center};
            separatorState = separator.usedOptions;
        }
        // Tested after notes are stripped: an item that held nothing but removed comments adds
        // neither text nor separator.
        if (itemText.isEmpty()) {
            didProcess();
            continue;
        }
        const bool counts = m_owners.counts.shouldIncludeBinderDocumentInStatistics(item);
        // Separators go between texts, so nothing is put before the first one. FCF takes a plain
        // newline in place of the chosen separator.
        if (!text.isEmpty()) {
            if (fcf)
                appendCleaned(QStringLiteral("\n"), false, true);
            else
                appendCleaned(separator.text, separator.center, false);
        }
        if (fdx) {
            QVariantMap scene;
            if (carryTitles && !title.isEmpty())
                scene.insert(QStringLiteral("Title"), title);
            // The summary is set even when the synopsis is empty, so the key tells that synopses
            // are carried. It is counted here because it travels as an attribute and is not part
            // of the item's text.
            if (carrySynopses) {
                const AttributedString summary(synopsis, synopsisAttributes);
                scene.insert(QStringLiteral("Summary"), QVariant::fromValue(summary));
                if (countSynopses && counts)
                    m_owners.counts.updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
                        summary, false);
            }
            // Folding must come before the heading search: it deletes lines ahead of headings and
            // so shifts where they start. It also leaves its own properties on the headings, which
            // are read back and merged for the first one; later headings keep what folding gave
            // them.
            foldKeptFountainMarkupIntoScenes(itemText, helper, synopsisAttributes);
            const Range heading = rangeOfFirstSceneHeadingParagraphInText(itemText);
            // Without a scene heading the search returns the item's first paragraph, which then
            // carries the properties. If that paragraph is blank, its length is 0 and nothing is
            // attached.
            if (!heading.isNotFound() && heading.length > 0) {
                const QVariantMap folded
                    = itemText.attribute(FDXScenePropertiesAttributeName, heading.location).toMap();
                scene = mergedSceneProperties(scene, folded, synopsisAttributes);
                itemText.addAttribute(FDXScenePropertiesAttributeName, scene, heading);
            }
        } else if (fountain && !plainTitleText && (!title.isEmpty() || !synopsis.isEmpty())) {
            QVariantMap scene;
            if (!title.isEmpty()) {
                scene.insert(QStringLiteral("Title"), title);
                scene.insert(QStringLiteral("Level"), quint64(binderIndents ? levelMarkers.size() : 1));
            }
            if (!synopsis.isEmpty()) {
                scene.insert(QStringLiteral("Synopsis"), synopsis);
                if (countSynopses && counts)
                    m_owners.counts.updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
                        AttributedString(synopsis), false);
            }
            itemText.addAttribute(JXScenePropertiesAttributeName, scene, Range(0, itemText.length()));
        }
        text.append(itemText);
        // The text is counted as it stands before numbering, and separators are left out because
        // they are appended elsewhere.
        if (countMain && counts)
            m_owners.counts.updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
                itemText, false);
        didProcess();
    }

    // Must run after numbering, so that the items ahead of the marker have already used up their
    // numbers. A marker at 120 removes those 120 characters and the marker itself. If no marker is
    // found, no item to include was reached and the whole text goes.
    const auto cutAutoNumberingLead = [&] {
        if (!ends.adjustedForAutonumbering)
            return;
        const qsizetype marker = text.string().indexOf(PLMAutoNumberDeleteUpToHereTag);
        text.deleteCharacters(Range(0, marker < 0 ? text.length() : marker + PLMAutoNumberDeleteUpToHereTag.length()));
    };
    const bool deleteStruckThrough = project.value(PLMCompileProjectDeleteStruckThroughText).toBool();
    if (fcf) {
        text.setAttributedString(
            m_owners.textOptions.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
                text, false));
        // In this format struck-through text goes before numbering, so number tags inside it use
        // up no number. The other two formats delete it afterwards.
        if (deleteStruckThrough)
            PLMCompilationTextMethods::deleteStruckThroughText(text);
        text.setAttributedString(JXAttributedStringAdditions::
                attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
                    text, false, false, true, 0));
        text.setAttributedString(m_owners.numbering.autoNumberedAttributedStringFromAttributedString(text));
        cutAutoNumberingLead();
        m_owners.placeholders.removeEscapesFromVariablesInMainText(text);
        text.setAttributedString(m_owners.counts.attributedStringWithWordAndCharacterCountsFromAttributedString(text));
    } else if (fountain) {
        text.setAttributedString(m_owners.numbering.autoNumberedAttributedStringFromAttributedString(text));
        cutAutoNumberingLead();
        // Counts are filled in after the cut, when the lead-in items are no longer in the text.
        text.setAttributedString(m_owners.counts.attributedStringWithWordAndCharacterCountsFromAttributedString(text));
        // Escapes come off once numbering and counts have run, so both of those passes still see
        // them.
        m_owners.placeholders.removeEscapesFromVariablesInMainText(text);
        if (deleteStruckThrough)
            PLMCompilationTextMethods::deleteStruckThroughText(text);
    } else {
        text.setAttributedString(m_owners.numbering.autoNumberedAttributedStringFromAttributedString(text));
        cutAutoNumberingLead();
        text.setAttributedString(m_owners.counts.attributedStringWithWordAndCharacterCountsFromAttributedString(text));
        // Done before escapes, colours and fonts are dealt with, and just for the kinds of note
        // that were kept; the others were stripped item by item.
        if (keepFootnotes || keepComments)
            convertNotesFonts(text, keepFootnotes, keepComments);
        m_owners.placeholders.removeEscapesFromVariablesInMainText(text);
        // One flag decides both the text colour here and whether the script elements below bring
        // their colours, so removed colour does not come back with the element styles.
        const bool removeTextColor = project.value(PLMCompileProjectRemoveTextColor).toBool();
        if (project.value(PLMCompileProjectRemoveHighlighting).toBool())
            text.removeAttribute(platform::BackgroundColorAttributeName, Range(0, text.length()));
        if (removeTextColor)
            text.removeAttribute(platform::ForegroundColorAttributeName, Range(0, text.length()));
        if (deleteStruckThrough)
            PLMCompilationTextMethods::deleteStruckThroughText(text);
        if (const std::optional<QString> family = m_hooks.overrideFontFamilyName(); family && !family->isEmpty()) {
            PLMCompilationTextMethods::convertFontsToFamily_inText_preservingAttributes(*family, text);
        }
        // With no document the converter gets an empty element list.
        const QList<QVariantMap> elements = document
            ? PLMProjectFormatsPort::of(document)->FDXScriptElementsIncludingColors(!removeTextColor)
            : QList<QVariantMap>();
        // Last step, over text whose characters and fonts are final.
        text.setAttributedString(JXFDXConverter::attributedStringWithFDXScriptAttributes(text, elements));
    }
    // Closes the editing group opened before the item loop; the method has no return in between.
    text.endEditing();
    return text;
}

MutableAttributedString PLMCompileScreenplayTexts::compiledFDXAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return compileScriptText(items, ScriptKind::FDX);
}

MutableAttributedString PLMCompileScreenplayTexts::compiledFCFAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return compileScriptText(items, ScriptKind::FCF);
}

MutableAttributedString PLMCompileScreenplayTexts::compiledFountainAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return compileScriptText(items, ScriptKind::Fountain);
}

// Finds the first non-empty paragraph whose style equals that of script element 0. For "INT.
// HOUSE" followed by a newline and more text, a match gives (0, 11) with the newline. Without any
// match the first paragraph is returned without its newline, here (0, 10). Not found is returned
// for empty text alone, so callers must also allow for a length of 0.
Range PLMCompileScreenplayTexts::rangeOfFirstSceneHeadingParagraphInText(const AttributedString& text) const
{
    if (text.isEmpty())
        return Range::notFound();
    const JXScreenplayTextHelper helper = scriptHelperForDocument(m_mainDocument);
    const QVariant headingValue
        = helper.scriptElementAttributes().value(0).value(platform::ParagraphStyleAttributeName);
    // Stays unset when element 0 is missing or has no paragraph style; no paragraph can match
    // then, and the first one is returned.
    std::optional<platform::ParagraphStyle> heading;
    if (headingValue.canConvert<platform::ParagraphStyle>())
        heading = headingValue.value<platform::ParagraphStyle>();
    const QString& string = text.string();
    qsizetype firstContentsEnd = -1;
    for (qsizetype start = 0; start < string.size();) {
        qsizetype contentsEnd = start;
        // A newline and the Unicode paragraph separator both end a paragraph.
        while (contentsEnd < string.size() && string.at(contentsEnd) != QLatin1Char('\n')
            && string.at(contentsEnd) != QChar::ParagraphSeparator)
            ++contentsEnd;
        const qsizetype end = contentsEnd < string.size() ? contentsEnd + 1 : contentsEnd;
        // Remembers the end of the first paragraph for the fallback. The text is not empty here,
        // so the loop runs at least once and the value is set before it is used.
        if (firstContentsEnd < 0)
            firstContentsEnd = contentsEnd;
        // Blank paragraphs cannot be the heading, even in its style. For the others the style at
        // the first character stands for the whole paragraph.
        if (contentsEnd > start) {
            const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, start);
            std::optional<platform::ParagraphStyle> style;
            if (value.canConvert<platform::ParagraphStyle>())
                style = value.value<platform::ParagraphStyle>();
            if (heading && style
                && JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(heading, style))
                return Range(start, end - start);
        }
        start = end;
    }
    return Range(0, firstContentsEnd);
}
