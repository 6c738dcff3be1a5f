// The main compile loop: the chosen items' compiled texts joined by their separators, with page padding,
// sections, recto/verso and matter marks, the auto-number cut and the document suffix, then the whole-text
// passes of the output type.
#include "PLMCompileDraftHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileFlatNotes.h"
#include "app/compile/PLMCompileLinkedImagesOutsideProject.h"
#include "app/compile/PLMCompileUnreadablePictures.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMutableAttributedStringManuscriptUtilities.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include <QSizeF>

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QScopeGuard>
#include <QSet>
#include <vector>

namespace compileloopheads {

// Text as LaTeX prints it literally: the running heads of LaTeX output carry binder titles.
QString latexEscaped(const QString& text)
{
    // Goes character by character into a new string, so the braces and backslashes that a
    // replacement brings in are not escaped again: "50% & more" becomes "50\% \& more". The empty
    // braces after a command name keep a following letter from being read as part of it.
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\textbackslash{}");
            break;
        case '~':
            escaped += QStringLiteral("\\textasciitilde{}");
            break;
        case '`':
            escaped += QStringLiteral("\\textasciigrave{}");
            break;
        case '^':
            escaped += QStringLiteral("\\textasciicircum{}");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            escaped += u'\\';
            escaped += c;
            break;
        case '\n':
        case '\r':
        case '\f':
        case 0x2028:
        case 0x2029:
            // A line break becomes a space, since a blank line would start a new paragraph in
            // LaTeX, which the argument of a running head cannot hold.
            escaped += u' ';
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace compileloopheads

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compiledrafthelperloop {

// The section that the loop keeps open while it joins items.
struct OpenSection {
    // False until the first item has given the opening section its details; later sections get
    // theirs when the one before them closes.
    bool hasTitle = false;
    QString title;
    QString parentTitle;
    bool isFrontMatter = false;
    bool isBackMatter = false;
    qsizetype start = 0;
    // The setting as the layout stores it, or -1 for none, in which case the section gets no
    // recto/verso attribute.
    qint64 rectoVerso = -1;
};

// An item's stretch of the compiled text (its separator, padding and text) and its matter marks, which go on
// together with its section's details once the section closes: one change of each run instead of two.
struct ItemMatter {
    // Half open: the character at end belongs to the next item.
    qsizetype start = 0;
    qsizetype end = 0;
    bool isFront = false;
    bool isBack = false;
};

// Both marks are written with their true or false value, so ordinary text carries two false marks
// rather than none.
Attributes matterAttributes(const ItemMatter& item)
{
    return Attributes {{PLMCompiledTextIsFrontMatterAttributeName, item.isFront},
        {PLMCompiledTextIsBackMatterAttributeName, item.isBack}};
}

// Puts the waiting items' matter marks on the text before end, with the section's details where the section
// covers them; what lies past end waits on.
void closeSection(
    MutableAttributedString& text, const OpenSection& section, qsizetype end, std::vector<ItemMatter>& waiting)
{
    // Works through the waiting items in text order, with covered as the point up to which the
    // details have been put on. In a section from 0 to 100, items at 0 to 60 and 60 to 130 get
    // marks and details up to 100, and the stretch from 100 to 130 stays in the list. An empty
    // section adds no details but still lets the marks before it through.
    const qsizetype sectionEnd = qMin(end, text.length());
    Attributes details;
    if (sectionEnd > section.start) {
        const QVariantMap info {
            {JXRTFSectionTitle, section.title.isEmpty() ? platform::localized("Untitled Section") : section.title},
            {JXRTFSectionParentTitle,
                section.parentTitle.isEmpty() ? platform::localized("Untitled Part") : section.parentTitle},
            {JXRTFSectionIsPartOfFrontMatter, section.isFrontMatter},
            {JXRTFSectionIsPartOfBackMatter, section.isBackMatter}};
        details.insert(JXRTFSectionInfoAttributeName, info);
        if (section.rectoVerso >= 0)
            details.insert(PLMCompiledTextRectoVersoSettingAttributeName, section.rectoVerso);
    }
    const auto add = [&](const Attributes& attributes, qsizetype from, qsizetype to) {
        if (to > from && !attributes.isEmpty())
            text.addAttributes(attributes, Range(from, to - from));
    };
    std::vector<ItemMatter> later;
    qsizetype covered = section.start;
    for (const ItemMatter& item : waiting) {
        if (item.start >= sectionEnd) {
            later.push_back(item);
            continue;
        }
        const Attributes matter = matterAttributes(item);
        // An item that opens a section starts with its separator, which lies before the section's
        // start. That stretch got the details of the section before when it closed, so only the
        // matter marks are due here.
        add(matter, item.start, qMin(item.end, section.start));
        const qsizetype from = qMax(item.start, section.start);
        const qsizetype to = qMin(item.end, sectionEnd);
        if (to > from) {
            // Text between the last covered point and this item belongs to no waiting item but
            // still needs the section's details.
            add(details, covered, from);
            Attributes both = matter;
            both.insert(details);
            add(both, from, to);
            covered = to;
        }
        if (item.end > sectionEnd)
            later.push_back(ItemMatter {sectionEnd, item.end, item.isFront, item.isBack});
    }
    // Covers what follows the last item. In the loop this is the separator of the item being
    // compiled, which joins the list only after the old section has closed.
    add(details, covered, sectionEnd);
    waiting = std::move(later);
}

// The waiting items' matter marks alone, before a pass that may move the text under them.
void putOnMatter(MutableAttributedString& text, std::vector<ItemMatter>& waiting)
{
    // Ends are cut to the text's length, and the list is left empty, so a later closeSection adds
    // section details alone.
    for (const ItemMatter& item : waiting) {
        const qsizetype end = qMin(item.end, text.length());
        if (end > item.start)
            text.addAttributes(matterAttributes(item), Range(item.start, end - item.start));
    }
    waiting.clear();
}

// Removes every unescaped tag (case-insensitive) and the backslash of the escaped ones.
void removeTag(MutableAttributedString& text, const QString& tag)
{
    const QRegularExpression pattern(
        QStringLiteral("(\\\\*)") + QRegularExpression::escape(tag), QRegularExpression::CaseInsensitiveOption);
    std::vector<Range> deletions;
    for (auto it = pattern.globalMatch(text.string()); it.hasNext();) {
        // An odd number of backslashes escapes the tag, an even number does not. With one before
        // it, the tag stays and the backslash goes; with two, the tag goes and both backslashes
        // stay. The deletions come out in ascending order without overlap.
        const QRegularExpressionMatch match = it.next();
        const qsizetype slashes = match.capturedLength(1);
        if (slashes % 2 == 1) // escaped: keep the tag, drop one backslash
            deletions.emplace_back(match.capturedStart(1) + slashes - 1, 1);
        else
            deletions.emplace_back(match.capturedStart(0) + slashes, match.capturedLength(0) - slashes);
    }
    // One rebuild: deleting tag by tag would move the rest of a long text once per tag.
    JXBatchedTextEdits::deleteRanges(text, deletions);
}

// Removes the text colour; with coloured links, runs carrying the link attribute keep theirs.
void removeTextColour(MutableAttributedString& text, bool keepLinkColour, const QString& linkAttribute)
{
    // The runs without a link are gathered first and changed afterwards, so that the attributes do
    // not change while they are being enumerated. The caller names the attribute that marks a
    // link, as it differs when links are to be removed.
    if (!keepLinkColour) {
        text.removeAttribute(platform::ForegroundColorAttributeName, Range(0, text.length()));
        return;
    }
    QList<Range> plain;
    text.enumerateAttribute(linkAttribute, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        if (!value.isValid())
            plain.append(run);
    });
    for (const Range& run : std::as_const(plain))
        text.removeAttribute(platform::ForegroundColorAttributeName, run);
}

} // namespace compiledrafthelperloop

MutableAttributedString PLMCompileDraftHelper::compiledAttributedString()
{
    return compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        binderDocumentsToCompile(), false, false, nullptr);
}

MutableAttributedString PLMCompileDraftHelper::compiledAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        items, false, false, nullptr);
}

// The list is emptied at the start and filled only by plain-text output, where pictures are
// replaced in the text. For other types it comes back empty.
MutableAttributedString PLMCompileDraftHelper::compiledAttributedStringWithImagesToExport(QVariantList* images)
{
    return compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        binderDocumentsToCompile(), false, false, images);
}

// Footnotes count unless the project's own option removes them, so the figures match what a real
// compile would hold.
MutableAttributedString PLMCompileDraftHelper::compiledAttributedStringForStatisticsFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return compiledAttributedStringForStatisticsFromBinderDocuments_includeFootnotes(
        items, !m_projectCompileOptions.value(PLMCompileProjectRemoveFootnotes).toBool());
}

// The flag given here decides about footnotes in place of the project option, which a statistics
// compile does not consult at that step.
MutableAttributedString
PLMCompileDraftHelper::compiledAttributedStringForStatisticsFromBinderDocuments_includeFootnotes(
    const PLMBinderDocumentList& items, bool includeFootnotes)
{
    return compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        items, true, includeFootnotes, nullptr);
}

// Runs in stages: settings and list ends, the item loop, prefix and suffix, then the whole-text
// passes, whose order matters because each works on what the last one left. It keeps the file
// type, counts and numbering in members, so the helper's methods and the hooks see this compile's
// state while it runs. The screenplay types leave early through builders of their own.
MutableAttributedString PLMCompileDraftHelper::
    compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        const PLMBinderDocumentList& givenItems, bool statisticsOnly, bool includeFootnotes, QVariantList* images)
{
    using namespace compiledrafthelperloop;
    // Every whole-text pass makes and frees a copy of megabytes; from the heap's arenas those are not fresh
    // pages, each faulted in on first touch.
    const platform::BulkAllocationScope bulk;
    // What the compile loads is let go when it ends, unless it was open before (an editor's text) or has unsaved
    // changes: the question about files outside the project reads every item's texts ahead of the loop, which
    // then finds them loaded and has none of its own to release.
    if (m_mainDocument)
        PLMItemTextStoragesPort::of(m_mainDocument)->beginTemporaryTextStoragesAccess();
    // A guard rather than a call at the end, because the screenplay types return from the middle
    // of the method.
    const auto releaseTexts = qScopeGuard([this] {
        if (m_mainDocument)
            PLMItemTextStoragesPort::of(m_mainDocument)->endTemporaryTextStoragesAccess();
    });
    // Emptied before the early returns, so the caller does not get the pictures of an earlier
    // compile.
    if (images)
        images->clear();
    m_compileForStatisticsOnly = statisticsOnly;
    compiledWordCount = compiledCharacterCount = compiledCharacterCountExcludingSpaces = 0;
    compiledParagraphCount = compiledSentenceCount = 0;
    // The counts of the last compile's pieces stay at hand for this one; older ones go.
    m_counts.beginCounting();
    updateDocumentLinkMapForHTMLFormatsWithBinderDocuments(givenItems);
    // What the last compile left out is no part of this one's message, whichever builder makes the text.
    m_outsideFiles.clearLeftOutOfOutput();
    // Screenplay types have builders of their own, statistics compiles included.
    if (m_compileFileType == PLMCompileOutputType::FinalDraftFCF)
        return compiledFCFAttributedStringFromBinderDocuments(givenItems);
    if (m_compileFileType == PLMCompileOutputType::FinalDraftFDX)
        return compiledFDXAttributedStringFromBinderDocuments(givenItems);
    if (m_compileFileType == PLMCompileOutputType::Fountain)
        return compiledFountainAttributedStringFromBinderDocuments(givenItems);
    // The styles and the conversion table are prepared while the file type is still the chosen
    // one; a statistics compile switches to the print type only after this.
    prepareStylesForCompile();
    if (!statisticsOnly)
        generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(givenItems);
    if (m_hooks.multiMarkdownConversionTable)
        m_hooks.multiMarkdownConversionTable(*this, givenItems);

    // Statistics are made as if for print, whatever the chosen type. The member itself is changed,
    // since the helper's methods may read it, and it is put back just before the return. The
    // screenplay types have returned by now and need no restoring.
    const quint64 rememberedType = m_compileFileType;
    if (statisticsOnly)
        m_compileFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    const quint64 type = m_compileFileType;
    // References to the members, not copies: a change to the options during the compile would show
    // in the passes that follow.
    const QVariantMap& format = m_formatCompileOptions;
    const QVariantMap& project = m_projectCompileOptions;

    const bool rtfBased = currentFormatUsesRTFBase();
    const bool printOrPDF = type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF;
    const bool multiMarkdown = isMultiMarkdownFormat(type);
    const bool html5 = isHTML5EBookFormat(type);
    const bool xmlFriendly
        = type == PLMCompileOutputType::PlainText && format.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    const bool separatorsRespectIndents = format.value(PLMCompileFormatCustomSeparatorsRespectIndents).toBool();
    // Stays empty unless the type allows it, the option is on and the stored value really is a
    // font; separators then keep the look they are given when appended.
    std::optional<QFont> separatorFont;
    if (canOverrideSeparatorFontForFileType(type) && format.value(PLMCompileFormatOverrideSeparatorsFont).toBool()
        && format.value(PLMCompileFormatSeparatorsFont).canConvert<QFont>())
        separatorFont = format.value(PLMCompileFormatSeparatorsFont).value<QFont>();
    // Printed links: coloured by the link appearance pass, or removed before the end.
    const bool removeAllLinks = project.value(PLMCompileProjectRemoveAllHyperlinks).toBool();
    const bool printOnDemand
        = type == PLMCompileOutputType::PDF && format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool();
    // Links can be coloured and removed in the same compile: with all links removed but the option
    // for links back into the project on, both flags are true. Print on demand rules colour out in
    // each case.
    const bool linksColoured = printOrPDF
        && (!removeAllLinks || project.value(PLMCompileProjectInsertOpenInPlumenerLinks).toBool())
        && format.value(PLMCompileFormatColorPrintedHyperlinks).toBool() && !printOnDemand;
    const bool linksRemoved = printOnDemand || removeAllLinks;
    // 0 means no columns, 1 starts them after the first item of the whole compile and 2 after the
    // last item of the front matter. Other values place no marker.
    const qint64 columnsStart = rtfBased && format.value(PLMCompileFormatRTFUseColumns).toBool()
        ? format.value(PLMCompileFormatRTFColumnsStartLocation).toLongLong()
        : 0;
    // Named from the list as given, before it is adjusted for auto-numbering. The same map serves
    // the item texts, the page references and the links at the end, so that all three use the same
    // names.
    QHash<QString, QString> bookmarkTags;
    if (rtfBased)
        bookmarkTags = bookmarkTagsForBinderDocuments(givenItems);

    // For auto-numbering the list may begin before the first item wanted. Those earlier items are
    // compiled like the rest so that the numbers count on from them, and their text is cut off
    // once the numbers are in.
    CompileListEnds ends;
    const PLMBinderDocumentList items
        = binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(givenItems, &ends);
    m_outsideFiles.beginAskingAboutFilesOutsideProject(!statisticsOnly);
    // A separator depends on the options of the item before it. When the list starts in the middle
    // of the compile, that item is outside the list, so its options are fetched here.
    std::optional<QVariantMap> previousSeparatorOptions;
    if (ends.previous)
        previousSeparatorOptions = sectionSeparatorOptionsForBinderDocument(ends.previous);
    const PLMBinderDocumentList frontMatter = allFrontMatterBinderDocuments();
    const PLMBinderDocumentList backMatter = allBackMatterBinderDocuments();
    // Looked up once per item: sets, so that a long front or back matter does not make the loop quadratic.
    const auto itemSet = [](const PLMBinderDocumentList& list) {
        QSet<const PLMBinderDocument*> set;
        set.reserve(list.size());
        for (const PLMBinderDocumentPointer& member : list)
            set.insert(member.get());
        return set;
    };
    const QSet<const PLMBinderDocument*> frontMatterSet = itemSet(frontMatter);
    const QSet<const PLMBinderDocument*> backMatterSet = itemSet(backMatter);
    SectionSuffixInfo suffixInfo;
    suffixInfo.compiledBinderDocuments = itemSet(items);
    m_numbering.documentHierarchicalNumberingInfo.clear();

    platform::NotificationCenter::defaultCenter().post(PLMCompileDraftWillStartProcessingBinderDocuments, this);
    MutableAttributedString text;
    text.beginEditing();

    // A copy that can move: when the first wanted item turns out to have no text, the role goes to
    // the next one. The value in ends stays as it was for the prefix test after the loop.
    PLMBinderDocumentPointer firstToInclude = ends.firstToInclude;
    PLMBinderDocumentList includedItems;
    // Where the text of the back matter begins, its separator included, or -1 while no such item
    // has come.
    qsizetype backMatterStart = -1;
    OpenSection section;
    std::vector<ItemMatter> waitingMatter;
    // The place where a new section is to open, or -1. It is set along with a page break and used
    // up in the same round of the loop.
    qsizetype pendingSectionStart = -1;
    // What the item just compiled asks for the section after it; it is overwritten by each item,
    // so it reaches one item ahead.
    qint64 nextRectoVerso = -1;
    // Stays on until an item brings main text, so that a page opening with a bare title still gets
    // its first words treated.
    bool capitalisePending = false;
    // On when an item without text has already written a page break; the next item then adds no
    // separator of its own, which would double the break.
    bool pageBreakPending = false;
    bool columnsPending = false;
    bool scriptTextSeen = false;

    const bool latexOutput
        = type == PLMCompileOutputType::MultiMarkdownLaTeX || type == PLMCompileOutputType::MultiMarkdownPDF;
    // Filled for LaTeX output alone, where it tells a top document by its parent being absent from
    // the compile.
    QSet<const PLMBinderDocument*> compiledSet;
    if (latexOutput) {
        for (const PLMBinderDocumentPointer& item : items)
            compiledSet.insert(item.get());
    }
    std::optional<QString> pendingRunningHead;
    // Each item's texts are let go as soon as the loop is done with them, while they are still in the caches:
    // at the compile's end a long book's texts lie far out of them, and freeing them there cost it a twentieth
    // of its time. Not when the inspector's footnote numbers are updated at the end, which reads every text.
    const bool letsGoOfEachItem = m_mainDocument
        && (statisticsOnly
            || !PLMProjectDisplayOptionsPort::of(m_mainDocument)
                    ->projectDisplayOptions()
                    .showsInspectorFootnoteNumbering());
    // Each item in turn, in the list's order: its text prepared and appended, the shared owners (counts,
    // numbering, sections, bookmarks) updated.
    const auto compileItem = [&](qsizetype index) {
        const PLMBinderDocumentPointer& item = items.at(index);
        // The first item may only repeat the title held in the metadata. It is left out before the
        // text access below is opened, so nothing has to be closed on this return.
        if (multiMarkdown && item == firstToInclude && titleOfBinderDocumentMatchesMultiMarkdownMetaData(item))
            return;
        // Taken before the separator is added, so that separator and padding get the item's matter
        // marks too.
        const qsizetype itemStart = text.length();
        if (m_mainDocument)
            PLMItemTextStoragesPort::of(m_mainDocument)->beginTemporaryTextStoragesAccess();
        if (item->textMode() != 0)
            scriptTextSeen = true;
        const bool isFront = frontMatterSet.contains(item.get());
        const bool isBack = backMatterSet.contains(item.get());
        // The first section starts at 0 without a page break to open it, so the first item names
        // it here.
        if (!multiMarkdown && !section.hasTitle) {
            section.hasTitle = true;
            section.title = item->displayTitleForMainDocument(m_mainDocument);
            section.parentTitle
                = item->binderParent() ? item->binderParent()->displayTitleForMainDocument(m_mainDocument) : QString();
            section.isFrontMatter = isFront;
            section.isBackMatter = isBack;
        }
        if (!backMatter.isEmpty() && item == backMatter.constFirst())
            backMatterStart = text.length();

        ItemTextResult result;
        const AttributedString itemText = attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
            item, rtfBased ? &bookmarkTags : nullptr, suffixInfo, &result);
        if (result.includesText)
            includedItems.append(item);
        // Must be worked out before the next step moves firstToInclude on. If the first wanted
        // item is empty, the next takes over and gets the cut marker; if that one is empty too,
        // the role moves again.
        const bool firstWithText = item == firstToInclude && !itemText.isEmpty();
        if (item == firstToInclude && itemText.isEmpty() && index + 1 < items.size())
            firstToInclude = items.at(index + 1);

        const QString padding = pagePaddingForBinderDocument(item);
        const AttributedString paddingText(
            padding, html5 ? Attributes {{PLMCompileRawMarkupStyleAttributeName, true}} : Attributes());
        // An item starts a page when a break is already waiting, or when it is the very first of
        // the whole compile and has text. In MultiMarkdown output this stays false, so there is no
        // padding either.
        bool newPage = false;
        if (!multiMarkdown) {
            newPage = pageBreakPending;
            if (!pageBreakPending && item == ends.firstInEntireCompileGroup)
                newPage = !itemText.isEmpty();
        }
        if (!capitalisePending && (item == ends.firstInEntireCompileGroup || pageBreakPending) && !itemText.isEmpty())
            capitalisePending = newPage;
        bool insertPadding = newPage && !padding.isEmpty();

        SeparatorChoice separator
            = separatorStringForBinderDocument_previousSeparatorOptions(item, previousSeparatorOptions);
        previousSeparatorOptions = separator.usedOptions;
        // Two spaces and a line break are only a line break within a paragraph in Markdown. A
        // heading needs a blank line before it to be read as one, so the separator is replaced.
        if (multiMarkdown && separator.text == QLatin1String("  \n") && itemText.string().startsWith(QLatin1Char('#')))
            separator.text = QStringLiteral("\n\n");
        const auto appendSeparator = [&](bool center) {
            const qsizetype at = text.length();
            // Takes the attributes of the character before it, so the separator continues the
            // paragraph it ends; at the start of the text there is none to copy. The range
            // returned covers the separator just added.
            text.append(AttributedString(separator.text, at > 0 ? text.attributesAtIndex(at - 1) : Attributes()));
            const Range range(at, separator.text.length());
            cleanSeparatorRange_ofText_center_centeringRespectsIndents(range, text, center, separatorsRespectIndents);
            return range;
        };
        const auto markHTML5Separator = [&](Range range) {
            if (html5 && range.length > 1) {
                text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, range);
                text.addAttribute(PLMCompileSeparatorAttributeName, true, range);
            }
        };
        if (pageBreakPending) {
            // The first wanted item passes this test when it is not the first of the whole
            // compile. It writes no separator, but a page-break type must still open its section
            // and its padding below.
            pageBreakPending = false;
        } else if (text.isEmpty() && (!firstWithText || item == ends.firstInEntireCompileGroup)) {
            // Nothing goes before the first text.
        } else if (itemText.isEmpty()) {
            // Type 3 is the page break, the one separator that an item without text still writes.
            // Its section opens at once and takes this item's title, so an empty folder names the
            // section that its break begins.
            if (separator.type == 3) {
                markHTML5Separator(appendSeparator(false));
                pageBreakPending = true;
                if (!multiMarkdown)
                    pendingSectionStart = text.length();
            }
        } else {
            // The page of gathered footnotes is set off by a blank line whatever its layout says,
            // and with type 2 it opens no section.
            if (result.isFootnotesDocument) {
                separator.text = QStringLiteral("\n\n");
                separator.type = 2;
                separator.center = false;
            }
            // The first wanted item gets no separator even if text stands before it: that text is
            // there for numbering only and will be cut.
            if (!firstWithText && !text.isEmpty()) {
                const Range range = appendSeparator(separator.center);
                if (separatorFont) {
                    applyFont_toSeparatorRange_ofText(*separatorFont, range, text);
                    text.addAttribute(JXPreserveSeparatorFont, true, range);
                }
                markHTML5Separator(range);
            }
            if (separator.type == 3) {
                capitalisePending = true;
                if (!multiMarkdown) {
                    // Measured after the separator, so the break itself belongs to the section
                    // that ends there.
                    pendingSectionStart = text.length();
                    insertPadding = !padding.isEmpty();
                }
            }
        }

        const auto appendTidied = [&](const QString& marker) {
            const qsizetype at = text.length();
            text.append(AttributedString(marker, at > 0 ? text.attributesAtIndex(at - 1) : Attributes()));
            cleanSeparatorRange_ofText(Range(at, marker.length()), text);
        };
        // Comes before the columns marker and the padding, so both lie behind the cut and survive
        // it. It is written only if some wanted item has text.
        if (firstWithText && ends.adjustedForAutonumbering)
            appendTidied(PLMAutoNumberDeleteUpToHereTag);
        if (columnsPending && columnsStart != 0 && !itemText.isEmpty()) {
            appendTidied(JXRTFColumnsMarker);
            columnsPending = false;
        }
        if (insertPadding && !multiMarkdown)
            text.append(paddingText);

        // Without a layout the map is empty, and the options read from it are off.
        const QVariantMap layout = sectionLayoutOptionsForBinderDocument(item).value_or(QVariantMap());
        // LaTeX running heads name the chapter: a top document whose title the layout leaves out gives its
        // binder title as the mark, before the first text that follows.
        if (latexOutput && !layout.value(PLMIncludeTitles).toBool()
            && (!item->binderParent() || !compiledSet.contains(item->binderParent().get())))
            pendingRunningHead = item->displayTitleForMainDocument(m_mainDocument);
        if (!itemText.isEmpty() && pendingRunningHead) {
            const QString title = compileloopheads::latexEscaped(*pendingRunningHead);
            // Markup of its own, not the item's text: the rich-text conversion must pass it through unescaped.
            Attributes markAttributes
                = text.length() > 0 ? text.attributesAtIndex(text.length() - 1) : itemText.attributesAtIndex(0);
            markAttributes.remove(PLMCompileMainTextOrNotesAttributeName);
            markAttributes.insert(PLMCompileRawMarkupStyleAttributeName, true);
            // The title is given twice, for left and right pages, in the raw form that only LaTeX
            // output lets through: Cats & Dogs gives `\markboth{Cats \& Dogs}{Cats \&
            // Dogs}`{=latex}. The blank line keeps it apart from the item's first paragraph.
            text.append(
                AttributedString(QStringLiteral("`\\markboth{%1}{%1}`{=latex}\n\n").arg(title), markAttributes));
            pendingRunningHead.reset();
        }
        if (!itemText.isEmpty()) {
            // Positions in the result count from the start of the item's own text, so this offset
            // is added to each of them.
            const qsizetype location = text.length();
            text.append(itemText);
            // An item with a title but no main text leaves the flag on, and the next item's main
            // text is treated instead.
            if (capitalisePending && result.includesText && result.mainTextStartLocation >= 0) {
                if (result.numberOfWordsToUppercase > 0) {
                    PLMCompilationTextMethods::
                        capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
                            text, location + result.mainTextStartLocation, result.numberOfWordsToUppercase,
                            layout.value(PLMMainTextUppercaseFirstWordsUseSmallCaps).toBool(), html5, false);
                    capitalisePending = false;
                } else if (html5 && layout.value(PLMSectionLayoutAddFirstLetterCSSStyle).toBool()) {
                    const qsizetype i = location + result.mainTextStartLocation;
                    if (i < text.length() && !text.string().at(i).isSpace()) {
                        qsizetype n = 1;
                        // Opening punctuation goes into the span with the letter after it: for a
                        // quotation mark followed by H, n is 2. The search looks at up to four
                        // characters further on; if none is a letter or digit, n stays 1.
                        if (!text.string().at(i).isLetterOrNumber()) {
                            for (qsizetype j = i + 1; j < text.length() && j - i < 5; ++j) {
                                if (text.string().at(j).isLetterOrNumber()) {
                                    n = j - i + 1;
                                    break;
                                }
                            }
                        }
                        const Attributes at = text.attributesAtIndex(i);
                        // The closing tag goes in first, since inserting the opening one would
                        // move the place where it belongs.
                        text.insert(AttributedString(QStringLiteral("</span>"), at), i + n);
                        const QString opening = QStringLiteral("<span class=\"first-letter\">");
                        text.insert(AttributedString(opening, at), i);
                        // 7 is the length of the closing tag. The tags and the letters between
                        // them lose their character style and count as raw markup together.
                        const Range span(i, opening.length() + n + 7);
                        text.removeAttribute(JXCharacterStyleIDAttributeName, span);
                        text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, span);
                        capitalisePending = false;
                    }
                }
            }
            // A restart written in this item starts the next item's numbers afresh.
            checkForHierarchicalNumberingRestartInText_range_changeInLength(
                text, Range(location, text.length() - location), nullptr);
        }

        if (!multiMarkdown) {
            // Runs before this item joins the waiting list, so the section that closes covers the
            // earlier items and at most this item's separator.
            if (pendingSectionStart >= 0) {
                closeSection(text, section, pendingSectionStart, waitingMatter);
                section.title = item->displayTitleForMainDocument(m_mainDocument);
                section.parentTitle = item->binderParent()
                    ? item->binderParent()->displayTitleForMainDocument(m_mainDocument)
                    : QString();
                section.isFrontMatter = isFront;
                section.isBackMatter = isBack;
                section.rectoVerso = layout.value(PLMSectionUsesRectoVersoControl).toBool()
                    ? layout.value(PLMSectionRectoVersoSetting).toLongLong()
                    : -1;
                section.start = pendingSectionStart;
                pendingSectionStart = -1;
            }
            // A setting of the section's own wins; the one left by the item before counts only
            // where there is none.
            if (section.rectoVerso == -1)
                section.rectoVerso = nextRectoVerso;
            nextRectoVerso = layout.value(PLMNextSectionUsesRectoVersoControl).toBool()
                ? layout.value(PLMNextSectionRectoVersoSetting).toLongLong()
                : -1;
        }

        if (rtfBased && columnsStart != 0) {
            // The marker goes before the next item with text, not before the anchor itself, and
            // waits over empty items. With columns due after the front matter but no front matter
            // compiled, the anchor is null and no marker is written.
            const PLMBinderDocumentPointer anchor = columnsStart == 2
                ? (frontMatter.isEmpty() ? nullptr : frontMatter.constLast())
                : (columnsStart == 1 ? ends.firstInEntireCompileGroup : nullptr);
            if (columnsStart == 1 || columnsStart == 2)
                columnsPending = item == anchor || (columnsPending && itemText.isEmpty());
        }

        // Put on when the section closes, with its details; nothing before this item changes meanwhile.
        if (text.length() > itemStart)
            waitingMatter.push_back(ItemMatter {itemStart, text.length(), isFront, isBack});
        if (m_mainDocument)
            PLMItemTextStoragesPort::of(m_mainDocument)->endTemporaryTextStoragesAccess();
        // Comes after the access opened for this item has ended, and itemText is used no further.
        if (letsGoOfEachItem)
            PLMItemTextStoragesPort::of(m_mainDocument)->letGoOfTemporaryTextStoragesOfBinderDocument(item);
        platform::NotificationCenter::defaultCenter().post(PLMCompileDraftDidProcessBinderDocumentNotification, this);
    };

    if (m_mainDocument && !statisticsOnly) {
        // The texts are read on a few threads while this thread compiles the items whose texts are in, in
        // order. The question about files outside the project comes before the first item that names one is
        // compiled, once every text is read, listing what all of them name (as the cover's file does).
        qsizetype compiled = 0;
        // True from the start if something outside the texts, such as the cover, has already named
        // a file; then no item is compiled until the question has been asked.
        bool waitsForEveryText = m_outsideFiles.hasNotedFilesOutsideProject();
        PLMItemTextStoragesPort::of(m_mainDocument)
            ->loadTextStoragesOfBinderDocumentsInOrder(items, [&](qsizetype index) {
                if (waitsForEveryText)
                    return;
                // Noting comes before compiling, so an item that names a file is not compiled
                // here. With ten items of which index 4 names one, 0 to 3 are compiled while
                // loading, and 4 to 9 are noted, asked about and compiled afterwards.
                if (m_outsideFiles.noteFilesOutsideProjectInTextsOfBinderDocument(items.at(index))) {
                    waitsForEveryText = true;
                    return;
                }
                compileItem(index);
                compiled = index + 1;
            });
        if (waitsForEveryText) {
            for (qsizetype index = compiled; index < items.size(); ++index)
                m_outsideFiles.noteFilesOutsideProjectInTextsOfBinderDocument(items.at(index));
            m_outsideFiles.askAboutNotedFilesOutsideProject();
        }
        // Does nothing when the callback has already compiled each item, as compiled then equals
        // the size of the list.
        for (qsizetype index = compiled; index < items.size(); ++index)
            compileItem(index);
    } else {
        // The items' texts are read a batch ahead, on a few threads; a batch's texts are released when the next
        // batch starts, so no more than one batch is held at a time.
        constexpr qsizetype textsReadAhead = 64;
        bool readAheadOpen = false;
        for (qsizetype index = 0; index < items.size(); ++index) {
            // With 130 items, batches start at 0, 64 and 128, the last holding two. The flag keeps
            // begin and end paired: a batch is closed before the next opens, and the last one
            // after the loop.
            if (m_mainDocument && index % textsReadAhead == 0) {
                if (readAheadOpen)
                    PLMItemTextStoragesPort::of(m_mainDocument)->endTemporaryTextStoragesAccess();
                PLMItemTextStoragesPort::of(m_mainDocument)->beginTemporaryTextStoragesAccess();
                readAheadOpen = true;
                PLMItemTextStoragesPort::of(m_mainDocument)
                    ->loadTextStoragesOfBinderDocuments(items.mid(index, textsReadAhead));
            }
            compileItem(index);
        }
        if (readAheadOpen)
            PLMItemTextStoragesPort::of(m_mainDocument)->endTemporaryTextStoragesAccess();
    }

    // The marks go on before the page breaks are repaired, and the last section is closed after
    // that, at the text's length as it then is. MultiMarkdown output closes no sections, so its
    // matter marks are all put on here.
    putOnMatter(text, waitingMatter);
    fixPageBreaksFormattingInText(text);
    if (!multiMarkdown)
        closeSection(text, section, text.length(), waitingMatter);
    multiMarkdownToRichTextConversionTable.clear();
    m_numbering.previousHierarchicalNumberingInfo.clear();
    m_numbering.previousHierarchicalNumberType = 0;

    // Document prefix and suffix.
    const QString documentPrefix = format.value(PLMCompileFormatDocumentPrefixString).toString();
    const QString documentSuffix = format.value(PLMCompileFormatDocumentSuffixString).toString();
    // A compile that stops short of the last item gets no suffix, and the prefix further needs it
    // to start at the very first item.
    const bool reachesLast = ends.lastToInclude == ends.lastInEntireCompileGroup;
    if (multiMarkdown || type == PLMCompileOutputType::PlainText) {
        if (ends.firstToInclude == ends.firstInEntireCompileGroup && reachesLast) {
            // In XML-friendly output the prefix and suffix carry a mark that sets them apart from
            // the compiled text.
            const Attributes marker
                = xmlFriendly ? Attributes {{PLMCompileXMLMarkerAttributeName, true}} : Attributes();
            if (!documentPrefix.isEmpty())
                text.insert(AttributedString(documentPrefix, marker), 0);
            if (!documentSuffix.isEmpty())
                text.append(AttributedString(documentSuffix, marker));
        }
    } else if (reachesLast && !documentSuffix.isEmpty()) {
        // The suffix goes to the end, or before the back matter if the option asks for it and the
        // back matter has begun within the text. That place lies before the back matter's
        // separator, so the suffix follows the main text directly.
        qsizetype at = text.length();
        if (backMatterStart >= 0 && backMatterStart < text.length()
            && format.value(PLMCompileFormatInsertDocumentSuffixBeforeBackMatter).toBool())
            at = backMatterStart;
        // Read from the character before the insertion, since the sections are already closed. It
        // is put on again after tidying, so the suffix counts as part of the section before it.
        const QVariant sectionInfo = at > 0 ? text.attribute(JXRTFSectionInfoAttributeName, at - 1) : QVariant();
        const QString inserted = QStringLiteral("\n") + documentSuffix;
        text.insert(AttributedString(inserted, at > 0 ? text.attributesAtIndex(at - 1) : Attributes()), at);
        const Range range(at, inserted.length());
        cleanSeparatorRange_ofText_center_centeringRespectsIndents(range, text, true, separatorsRespectIndents);
        if (sectionInfo.isValid())
            text.addAttribute(JXRTFSectionInfoAttributeName, sectionInfo, range);
        // A suffix that brings its own line break spaces itself; otherwise its first paragraph
        // gets 24 points above it. The added line break is skipped: with "End" put at 100, the end
        // of the text, the range is at 101 with length 3.
        if (!documentSuffix.startsWith(QLatin1Char('\n')) && at + 1 < text.length()) {
            const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, at + 1);
            platform::ParagraphStyle style = value.canConvert<platform::ParagraphStyle>()
                ? value.value<platform::ParagraphStyle>()
                : platform::ParagraphStyle();
            style.setParagraphSpacingBefore(24);
            qsizetype end = text.string().indexOf(QLatin1Char('\n'), at + 1);
            end = end < 0 ? text.length() : end + 1;
            text.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(at + 1, end - at - 1));
        }
    }

    // Hooks are optional, and an empty one is passed over. Where a built-in pass exists for the
    // same work, the hook takes its place rather than running beside it.
    const auto run = [&](const PLMCompileEngineHooks::TextPass& pass) {
        if (pass)
            pass(*this, text);
    };
    removeUnusedVariablesFromText_forCompileFileType(text, type);
    updateLinkedHierarchicalNumberingInText(text);
    if (m_hooks.afterItemsPasses)
        run(m_hooks.afterItemsPasses);
    else
        replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(text);
    applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(text);
    if (m_hooks.scriptwritingStyles)
        run(m_hooks.scriptwritingStyles);
    else
        applyScriptwritingStylesIfNecessaryToText(text);
    run(m_hooks.linkAppearance);
    // A width of 0 stands for no limit being set here. With the restriction on, it is the paper
    // less both side margins: 612 wide with margins of 72 leaves 468 points.
    if (format.value(PLMCompileFormatStitchTablesTogether).toBool() && !isPlainTextFormat(type) && !html5) {
        double width = 0;
        if (format.value(PLMCompileFormatRestrictWidthOfStitchedTables).toBool()) {
            const QVariantMap page = pageSettingsInPoints();
            width = page.value(QStringLiteral("PaperSize")).toSizeF().width()
                - page.value(QStringLiteral("LeftMargin")).toDouble()
                - page.value(QStringLiteral("RightMargin")).toDouble();
        }
        PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(
            text, width, format.value(PLMCompileFormatInsertBlankRowBetweenStitchedTables).toBool());
    }
    // Done before auto-numbering, so a number tag in deleted text uses up no number.
    if (project.value(PLMCompileProjectDeleteStruckThroughText).toBool())
        PLMCompilationTextMethods::deleteStruckThroughText(text);
    if (binderController())
        PLMCompilationTextMethods::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
            text, *binderController());
    // Pictures linked from outside the package go into the output only after the writer's yes.
    if (!statisticsOnly)
        PLMCompileLinkedImagesOutsideProject::resolvePicturesOutsideProjectInText(text,
            m_mainDocument ? PLMProjectPathPort::of(m_mainDocument)->projectPath() : QString(),
            [this](const QString& path) { return m_outsideFiles.mayUseTaggedFile(path); });
    // A picture no writer can decode would vanish from the output unseen: it is marked and named.
    if (!statisticsOnly)
        PLMCompileUnreadablePictures::markUnreadablePicturesInText(text, [&](const QString& name, qsizetype index) {
            m_outsideFiles.noteUnreadablePictureInText(name, text, index);
        });
    // Vector pictures are allowed for print, PDF, RTF, RTFD, DOCX and plain text; in MultiMarkdown
    // output the pictures are left as they are at this point.
    if (!multiMarkdown)
        convertSymbolicLinkImagesInText_allowVectorImages(text,
            printOrPDF || type == PLMCompileOutputType::RTF || type == PLMCompileOutputType::RTFD
                || type == PLMCompileOutputType::DOCX || type == PLMCompileOutputType::PlainText);
    run(m_hooks.resampleImages);
    // Linked footnotes stay footnotes on printed pages: their texts go through numbering with the text.
    QHash<QString, std::shared_ptr<JXComment>> printedFootnotes;
    // The note texts stand at the end of the text while it is numbered, and the map made here is
    // what updateFootnotesForPrintingWithTemporaryEndnotesInText needs afterwards. Numbering must
    // therefore stay between the two.
    if (printOrPDF && !statisticsOnly)
        printedFootnotes = m_footnotes.prepareFootnotesForPrintingByTemporarilyInsertingAtEndOfText(text);
    autoNumberText(text);
    // Only now may the earlier items go, as their number tags have been counted. The marker is
    // deleted with them: if it is found at 500, everything up to its own end goes. If it is
    // missing, no wanted item had text and nothing is kept.
    if (ends.adjustedForAutonumbering) {
        const qsizetype marker = text.string().indexOf(PLMAutoNumberDeleteUpToHereTag);
        text.deleteCharacters(Range(0, marker < 0 ? text.length() : marker + PLMAutoNumberDeleteUpToHereTag.length()));
    }
    m_footnotes.updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap(text, printedFootnotes);
    if (printOrPDF) {
        // The hook gets the call whether or not script text was met; the built-in numbering runs
        // only if some item was in a script mode.
        if (m_hooks.printScriptNumbering)
            m_hooks.printScriptNumbering(*this, text, givenItems);
        else if (scriptTextSeen)
            insertScriptwritingParagraphNumberingInText(text);
    } else {
        // Outside print and PDF the tag <$p-r> is first turned into <$p>, whatever its case, and
        // the page references are added after that, so they meet a single form.
        JXMutableAttributedStringUtilities::replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
            text, QStringLiteral("<$p-r>"), QStringLiteral("<$p>"), platform::CaseInsensitiveSearch,
            Range(0, text.length()), true);
        text.setAttributedString(
            attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
                text, type, givenItems, bookmarkTags));
    }
    // A statistics compile goes by the caller's flag, a real one by the project option.
    if (statisticsOnly ? !includeFootnotes : project.value(PLMCompileProjectRemoveFootnotes).toBool())
        run(m_hooks.removeFootnotes);
    if (format.value(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix).toBool())
        text.setAttributedString(attributedStringByUpdatingLinkedTitlesFromAttributedString(text));
    // Runs after the earlier items have been cut and unwanted footnotes taken out, so it does not
    // meet their text.
    text.setAttributedString(attributedStringWithWordAndCharacterCountsFromAttributedString(text));
    // Has to come before the change of case, after which the titles' original wording could not be
    // read from the text.
    PLMCompilationTextMethods::updateTitleAttributesToIncludeTextBeforeCaseChange(text);
    PLMCompilationTextMethods::updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(text,
        (isEBookFormat(type) && type != PLMCompileOutputType::PandocEPub) || type == PLMCompileOutputType::HTML, html5);
    if (m_hooks.footnoteFont)
        m_hooks.footnoteFont(*this, text);
    else if (printOrPDF)
        m_footnotes.convertFootnotesFontIfNecessaryForPrintingFromText(text);
    if (project.value(PLMCompileProjectRemoveHighlighting).toBool())
        text.removeAttribute(platform::BackgroundColorAttributeName, Range(0, text.length()));
    // When links are coloured, the runs that keep their colour are found by the preserve mark if
    // the links are about to be removed, and by the link attribute otherwise.
    if (project.value(PLMCompileProjectRemoveTextColor).toBool())
        removeTextColour(text, linksColoured, linksRemoved ? PLMCompilePreserveLink : platform::LinkAttributeName);
    // E-book types other than the Pandoc one are left out even if endnotes by chapter are
    // supported.
    if (format.value(PLMCompileFormatGroupEndnotesByChapter).toBool() && supportsEndnotesGroupedByChapter()
        && !(isEBookFormat(type) && type != PLMCompileOutputType::PandocEPub))
        addEndnoteGroupingSectionTitleAttributesToText(text);
    // One of these at most handles the notes: the hook if set, then the printing pass, then the
    // flat marks for types that write footnotes into the text.
    if (m_hooks.notesCommentsAndPlaceholders)
        run(m_hooks.notesCommentsAndPlaceholders);
    else if (printOrPDF)
        m_footnotes.convertNotesForPrintingInText(text);
    else if (PLMCompileFlatNotes::typeMarksFootnotesInText(type))
        PLMCompileFlatNotes::markFootnotesInText(text, type, format, project);
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, true, true, true);
    // A width of zero or less counts as not set, and 1000 is used instead.
    if ((rtfBased || type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi)
        && format.value(PLMCompileFormatConvertTablesToImages).toBool()) {
        const double width = format.value(PLMCompileFormatTableImagesMaxWidth).toDouble();
        JXMutableAttributedStringManuscriptUtilities::convertTablesToImagesLimitedToWidth_dpi_imageType(
            text, width > 0 ? width : 1000, 72, JXMutableAttributedStringManuscriptUtilities::JXTableImageTypePNG);
    }

    // Doubled page breaks collapse; blank-page tags only mean something on printed pages.
    // A run of page breaks keeps its first; the rest of each run goes in one rebuild of the text.
    {
        const QString doubled = QStringLiteral("\n\f\n\f");
        const QString& string = text.string();
        std::vector<Range> extraBreaks;
        // The ranges are worked out on the unchanged text and deleted together afterwards. Three
        // breaks in a row from 10 reach to 16: the first stays, the range at 12 with length 4
        // goes, and the search carries on at 16.
        for (qsizetype at = string.indexOf(doubled); at >= 0; at = string.indexOf(doubled, at)) {
            qsizetype end = at + 4;
            while (QStringView(string).sliced(end).startsWith(QLatin1String("\n\f")))
                end += 2;
            extraBreaks.emplace_back(at + 2, end - at - 2);
            at = end;
        }
        JXBatchedTextEdits::deleteRanges(text, extraBreaks);
    }
    if (!printOrPDF)
        removeTag(text, QStringLiteral("<$BLANK_PAGE>"));

    // MultiMarkdown, plain text and the e-book types other than the Pandoc one keep their fonts as
    // they are.
    if (!(isEBookFormat(type) && type != PLMCompileOutputType::PandocEPub) && !multiMarkdown
        && !isPlainTextFormat(type)) {
        if (const std::optional<QString> family = overrideFontFamilyName(); family && !family->isEmpty()) {
            // The family only: sizes stay, and separators set in their own font keep it.
            PLMCompilationTextMethods::convertFontsToFamily_inText_preservingAttributes(
                *family, text, {JXPreserveSeparatorFont});
        }
    }
    if (!multiMarkdown && type != PLMCompileOutputType::PlainText) {
        // Links that are to be removed go before either conversion is tried. Otherwise document
        // links become external ones first, if the project asks and the type allows it, and for
        // RTF types the bookmark pass then works on that result.
        if (linksRemoved) {
            PLMCompilationTextMethods::removeAllHyperlinksForPrintOrPDF(text, printOrPDF);
        } else {
            if (project.value(PLMCompileProjectConvertDocumentLinksToExternalLinks).toBool()
                && type != PLMCompileOutputType::Print && !printOnDemand && !isEBookFormat(type)
                && type != PLMCompileOutputType::HTML && binderController() && m_mainDocument)
                PLMCompilationTextMethods::convertDocumentLinksToExternalLinksWithBinderController(
                    text, *binderController(), PLMProjectPathPort::of(m_mainDocument)->projectPath());
            if (rtfBased)
                convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(text, bookmarkTags);
        }
    }
    run(m_hooks.plainTextLinksAndImages);
    // Links are wrapped before the pictures are replaced, and the XML pass comes last, so it meets
    // the text that both have added. This is the step that fills the caller's list of pictures.
    if (type == PLMCompileOutputType::PlainText) {
        m_plainText.encloseLinksWithPlainTextPrefixesAndSuffixesForText(text);
        std::optional<QVariantList> exportedImages;
        m_plainText.replaceImagesWithPlainTextForText_images(text, &exportedImages);
        if (images && exportedImages)
            *images = *exportedImages;
        if (xmlFriendly)
            m_plainText.makeTextPlainTextXMLFriendly(text);
    }
    // The mark that keeps plain-text italics from being wrapped twice has done its work.
    text.removeAttribute(QStringLiteral("_TEMP_Italic_Attrib"), Range(0, text.length()));
    // Closes the editing begun before the loop; the passes below change the text outside that
    // bracket.
    text.endEditing();
    removeEscapesFromVariablesInMainText(text);
    splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(text);
    // Linked notes and printed footnotes joined the text after its pictures were checked: theirs are
    // checked now, once nothing adds text to them any more.
    if (!statisticsOnly)
        PLMCompileLinkedImagesOutsideProject::resolvePicturesOutsideProjectInNotesOfText(text,
            m_mainDocument ? PLMProjectPathPort::of(m_mainDocument)->projectPath() : QString(),
            [this](const QString& path) { return m_outsideFiles.mayUseTaggedFile(path); });
    // Pairs with the call before the loop and must follow the check of the notes' pictures, which
    // still consults the writer's answers.
    m_outsideFiles.endAskingAboutFilesOutsideProject();
    if (!statisticsOnly)
        m_footnotes.updateFootnoteAndCommentNumberingForBinderDocumentsWithCompiledText(includedItems);
    // A statistics compile hands over an empty list, so the hook can learn the items with text
    // only from a real compile.
    if (m_hooks.finishing)
        m_hooks.finishing(*this, text, statisticsOnly ? PLMBinderDocumentList() : includedItems);
    if (type == PLMCompileOutputType::DOCX && !statisticsOnly)
        prepareTextForDocxExport(text);
    // Gives back the type that a statistics compile had swapped for print; in a real compile it is
    // the same value.
    m_compileFileType = rememberedType;
    return text;
}
