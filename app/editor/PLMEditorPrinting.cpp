/*
 * Decides what a pane can print and supplies it as text, image, PDF path or rendered web page.
 * canPrint gates documentPrintingType, and the methods that fetch content then read from the
 * copyholder while it has the focus, otherwise from the main editor. For text, the items to print
 * go into an Assembly, one piece per item is built from attributes worked out once, and the joined
 * result gets its footnotes, comments, numbering and image tags handled as a whole. A shown
 * snapshot skips the assembly but not that last preparation.
 */
#include "PLMEditorPrinting.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMPrintingViews.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include "platform/appkit/Document.h"
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;

namespace editorprinting {

// One value for the whole process, shared by the instances of the class. While it is empty the
// header uses the current time.
std::optional<QDateTime>& headerDate()
{
    static std::optional<QDateTime> date;
    return date;
}

// Keeps a stored false apart from no value at all, which a plain boolean read cannot do. The page
// break before folders relies on this: it defaults to true and goes off only when false is stored.
bool preference(const QString& key, bool fallback)
{
    const QVariant value = platform::UserDefaults::standard().objectForKey(key);
    return value.isValid() ? value.toBool() : fallback;
}

// Stops at the first run that has the attribute, so a long text is scanned to its end only when
// the attribute is absent. Empty text gives false.
bool containsAttribute(const AttributedString& text, const QString& name)
{
    bool found = false;
    text.enumerateAttribute(
        name, platform::Range(0, text.length()), {}, [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid()) {
                found = true;
                stop = true;
            }
        });
    return found;
}

// The text without the white space around it.
AttributedString trimmed(const AttributedString& text)
{
    // Only the two ends are moved and the range is cut from the attributed text, so attributes
    // survive. For "  ab" plus a line break, start stops at 2 and end at 4, giving the range (2,
    // 2).
    const QString& string = text.string();
    qsizetype start = 0;
    qsizetype end = string.size();
    while (start < end && string.at(start).isSpace())
        ++start;
    // The check against start matters for text that is only white space: start has already reached
    // the end, so the result is empty and not a negative length.
    while (end > start && string.at(end - 1).isSpace())
        --end;
    return text.attributedSubstring(platform::Range(start, end - start));
}

// A line break that takes the attributes of the text before it.
void appendLineBreak(MutableAttributedString& piece)
{
    // An empty piece has no last character to take attributes from, so the index length() - 1
    // would be -1; the break then goes in without attributes.
    const Attributes attributes = piece.isEmpty() ? Attributes() : piece.attributesAtIndex(piece.length() - 1);
    piece.append(AttributedString(QStringLiteral("\n"), attributes));
}

QFont fontOf(const Attributes& attributes)
{
    return attributes.value(platform::FontAttributeName).value<QFont>();
}

// What every item's piece shares.
struct SharedAttributes {
    // Set only if the override option is on and a printing font is stored. Its presence also
    // decides whether the converter exists, so the two are either both set or both empty.
    std::optional<QFont> overrideFont;
    Attributes base;
    // Converting keeps a cache of converted fonts.
    mutable std::optional<JXAttributedStringAttributesConverter> converter;
    // Font and underline only, with no paragraph style, so section headings do not follow the
    // base's alignment or spacing.
    Attributes heading;
    AttributedString gap;
    AttributedString pageBreak;
    bool pageBreakBeforeFolders = true;
    bool pageBreakBeforeFiles = false;
    bool titles = false;
    bool metadata = false;
    bool synopses = false;
    bool texts = false;
    bool notes = false;
    // These three say whether a section gets a heading, which depends on the options and not on
    // what an item contains.
    bool synopsisHeading = false;
    bool textHeading = false;
    bool notesHeading = false;
    std::optional<QFont> titleFont;
    bool underlineTitles = false;
    bool centreTitles = true;
};

// Runs once per printout, so defaults and options are read a single time and the items are
// formatted alike. The order counts: the override font must be in the base before the converter,
// heading and gap copy from it.
SharedAttributes sharedAttributes(
    PLMProjectPort& document, const PLMEditorPrinting::Assembly& assembly, const QVariantMap& options)
{
    SharedAttributes shared;
    if (options.value(PLMPageLayoutOverrideFontKey).toBool() && options.value(PLMPageLayoutPrintingFontKey).isValid())
        shared.overrideFont
            = PLMPageLayoutSettings::fontFromAttributeValue(options.value(PLMPageLayoutPrintingFontKey));
    shared.base = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&document);
    if (shared.overrideFont)
        shared.base.insert(platform::FontAttributeName, QVariant::fromValue(*shared.overrideFont));
    // Zeroes the indents of the text this code adds itself, such as titles, synopses and metadata.
    // Item texts and notes keep their own paragraph styles, since the converter is set to change
    // fonts only.
    if (shared.base.contains(platform::ParagraphStyleAttributeName)) {
        platform::ParagraphStyle style
            = shared.base.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
        style.setFirstLineHeadIndent(0);
        style.setHeadIndent(0);
        style.setTailIndent(0);
        shared.base.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    // Without an override font there is no converter, and converted() hands texts back as they
    // are.
    if (shared.overrideFont) {
        shared.converter.emplace();
        shared.converter->setConversionAttributes(shared.base);
        shared.converter->convertsFontOnly = true;
        shared.converter->convertSuperscriptToBaselineOffsets = true;
    }
    shared.heading = {{platform::FontAttributeName, shared.base.value(platform::FontAttributeName)},
        {platform::UnderlineStyleAttributeName, 1}};
    shared.gap = AttributedString(QStringLiteral("\n\n"), shared.base);
    // Carries no attributes, unlike the gap, which takes the base font and paragraph style.
    shared.pageBreak = AttributedString(QStringLiteral("\n\f"));
    shared.pageBreakBeforeFolders = preference(PLMPlumeningsDisplayPageBreakBeforeFolders, true);
    shared.pageBreakBeforeFiles = preference(PLMPlumeningsDisplayPageBreakBeforeFiles, false);

    shared.titles = options.value(PLMPageLayoutPrintTitleKey).toBool();
    // With the print option off, titles still appear in joined text if the project shows them
    // there on screen. The copyholder is left out because that display setting concerns the main
    // editor's joined view.
    if (!options.value(PLMPageLayoutPrintTitleKey).toBool() && !assembly.copyholderFocused && assembly.joinedText)
        shared.titles = PLMProjectDisplayPort::of(document).editPlumeningsShowsTitles();
    shared.metadata = options.value(PLMPageLayoutPrintMetaDataKey).toBool();
    shared.synopses = options.value(PLMPageLayoutPrintSynopsisKey).toBool();
    shared.texts = options.value(PLMPageLayoutPrintTextKey).toBool();
    shared.notes = options.value(PLMPageLayoutPrintNotesKey).toBool();
    // A heading is wanted only where there is another section to tell it from. With text and notes
    // on and synopses off, "Text" and "Notes" are set and "Synopsis" is not; with text alone, none
    // is set.
    shared.synopsisHeading = shared.synopses && (shared.texts || shared.notes);
    shared.textHeading = shared.texts && (shared.synopses || shared.notes);
    shared.notesHeading = shared.notes && (shared.texts || shared.synopses);

    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Only a title font found in the persistent domain counts. Otherwise titleFont stays empty,
    // and titles keep the base font without the size and bold steps of titleAttributes.
    if (defaults.persistentDomain().contains(PLMEditPlumeningsTitleFont))
        shared.titleFont = PLMPreferenceValues::fontForKey(defaults, PLMEditPlumeningsTitleFont);
    shared.underlineTitles = preference(QStringLiteral("PLMUnderlineEditPlumeningsTitles"), false);
    shared.centreTitles = preference(QStringLiteral("PLMCenterEditPlumeningsTitles"), true);
    return shared;
}

// Converts a copy, because the text passed in is the item's own storage and converting it in place
// would change the document. The converter is mutable so that this works through a const
// reference.
AttributedString converted(const SharedAttributes& shared, const AttributedString& text)
{
    if (!shared.converter)
        return text;
    MutableAttributedString copy(text);
    shared.converter->convertTextStorage(copy);
    return copy;
}

// Starts from the base and replaces only what the title settings name, so a title with no font,
// underline or centring set looks like body text.
Attributes titleAttributes(
    const SharedAttributes& shared, const PLMEditorPrinting::Assembly& assembly, const PLMBinderDocumentPointer& item)
{
    Attributes attributes = shared.base;
    if (shared.titleFont) {
        QFont font = *shared.titleFont;
        // Asks for the size per item, since titles can differ in size from one item to the next;
        // with no callback or no answer, the font's own size stays.
        const std::optional<double> size = assembly.titleSize ? assembly.titleSize(item) : std::nullopt;
        if (size)
            font.setPointSizeF(*size);
        // The override font lends only a minimum size, not its family. With an override of 12, an
        // item size of 14 gives 14 and an item size of 10 gives 12; with no item size and a title
        // font of 18, the title stays at 18.
        if (shared.overrideFont) {
            font = platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask);
            font.setPointSizeF(std::max(shared.overrideFont->pointSizeF(), size.value_or(font.pointSizeF())));
        }
        attributes.insert(platform::FontAttributeName, QVariant::fromValue(font));
    }
    if (shared.underlineTitles)
        attributes.insert(platform::UnderlineStyleAttributeName, 1);
    if (shared.centreTitles) {
        // If the base has no paragraph style, the conversion yields a default one, so centring
        // works either way.
        platform::ParagraphStyle style
            = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
        style.setAlignment(platform::TextAlignment::Center);
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    return attributes;
}

Attributes metadataAttributes(const SharedAttributes& shared)
{
    Attributes attributes = shared.base;
    // Metadata follows the override font when there is one, made italic to set it apart from the
    // text.
    const QFont font = shared.overrideFont.value_or(fontOf(shared.base));
    attributes.insert(platform::FontAttributeName,
        QVariant::fromValue(platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask)));
    platform::ParagraphStyle style
        = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    // Makes a hanging indent: wrapped lines start 72 beyond the first line. From the base's zeroed
    // indent this gives 72, with tab stops at 72, 108, 144, 180 and 216, so the first stop lines
    // up with the wrapped lines.
    const double indent = style.firstLineHeadIndent() + 72;
    style.setHeadIndent(indent);
    QList<platform::TextTab> tabs;
    for (double offset : {0.0, 36.0, 72.0, 108.0, 144.0})
        tabs.append(platform::TextTab(platform::TextAlignment::Left, indent + offset));
    style.setTabStops(tabs);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// The line break is part of the heading's own run, so the section text that follows can be
// appended directly with its own attributes.
AttributedString heading(const SharedAttributes& shared, const char* word)
{
    return AttributedString(platform::localized(word) + QLatin1Char('\n'), shared.heading);
}

// One item's piece: title, metadata, synopsis, text and notes as the options ask.
MutableAttributedString pieceForItem(PLMProjectPort& document, const SharedAttributes& shared,
    const PLMEditorPrinting::Assembly& assembly, const PLMBinderDocumentPointer& item)
{
    // The flags record what was really added, not what the options ask for, because the separator
    // before each later section depends on what stands in front of it.
    MutableAttributedString piece;
    bool hasMetadata = false;
    bool hasSynopsis = false;
    bool hasText = false;
    // In joined text the project can withhold the title of a single item; in other views only an
    // empty title is left out.
    if (shared.titles && !item->title().isEmpty()
        && (!assembly.joinedText
            || PLMProjectDisplayPort::of(document).plumeningsShouldShowTitleForBinderDocument(item)))
        piece.append(AttributedString(item->title(), titleAttributes(shared, assembly, item)));
    // Must be read before the metadata is appended: at this point only a title can have made the
    // piece non-empty.
    const bool hasTitle = !piece.isEmpty();

    if (shared.metadata) {
        // Trimming comes before the empty test, so a block of mere white space counts as no
        // metadata and adds no separator. It also keeps stray line breaks from widening the gap to
        // the next section.
        const AttributedString block
            = trimmed(PLMProjectObjectsPort::of(document)
                          .compileDraftHelper()
                          .attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
                              item, metadataAttributes(shared), false));
        if (!block.isEmpty()) {
            if (!piece.isEmpty())
                appendLineBreak(piece);
            piece.append(block);
            hasMetadata = true;
        }
    }
    if (shared.synopses) {
        const QString synopsis = PLMItemTextQueriesPort::of(document).synopsisStringForBinderDocument(item);
        if (!synopsis.isEmpty()) {
            if (!piece.isEmpty()) {
                // A synopsis right under a title takes a single line break, so the two read as one
                // block. After metadata, with or without a title, it takes the blank-line gap.
                if (hasTitle && !hasMetadata)
                    appendLineBreak(piece);
                else
                    piece.append(shared.gap);
            }
            if (shared.synopsisHeading)
                piece.append(heading(shared, "Synopsis"));
            Attributes attributes = shared.base;
            // The font comes from the override first, then from the default synopsis attributes,
            // and failing both stays that of the base.
            if (shared.overrideFont)
                attributes.insert(platform::FontAttributeName, QVariant::fromValue(*shared.overrideFont));
            else if (const QVariant font
                     = PLMPreferences::defaultSynopsisAttributes().value(platform::FontAttributeName);
                     font.isValid())
                attributes.insert(platform::FontAttributeName, font);
            piece.append(AttributedString(synopsis, attributes));
            hasSynopsis = true;
        }
    }
    // Items that are not texts skip this step but can still contribute title, metadata, synopsis
    // and notes.
    if (shared.texts && item->isTextType()) {
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(document).mainTextStorageForBinderDocument(item);
        // An empty text adds neither heading nor separator, so an item with nothing to show yields
        // an empty piece, which assembledTextToPrint then drops.
        if (storage && storage->length() > 0) {
            if (!piece.isEmpty()) {
                // After a lone title the text follows on the next line; after a synopsis or
                // metadata it stands off by a blank line.
                if (hasSynopsis || hasMetadata)
                    piece.append(shared.gap);
                else
                    appendLineBreak(piece);
            }
            if (shared.textHeading)
                piece.append(heading(shared, "Text"));
            piece.append(converted(shared, *storage));
            hasText = true;
        }
    }
    // Not tied to the item's type, unlike the text step, so notes of an image or PDF item are
    // printed too.
    if (shared.notes) {
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(document).notesTextStorageForBinderDocument(item);
        if (storage && storage->length() > 0) {
            if (!piece.isEmpty()) {
                // Notes hug the title only when nothing else lies between. Title plus notes gives
                // one line break; title, text and notes gives the gap before the notes.
                if (hasTitle && !hasMetadata && !hasSynopsis && !hasText)
                    appendLineBreak(piece);
                else
                    piece.append(shared.gap);
            }
            if (shared.notesHeading)
                piece.append(heading(shared, "Notes"));
            piece.append(converted(shared, *storage));
        }
    }
    return piece;
}

// The project's name without its file extension.
QString projectName(const PLMProjectPort* document)
{
    // Only the last suffix is removed, so a display name of "Draft.two.ext" gives "Draft.two".
    // Without a document the name is empty.
    return document
        ? QFileInfo(PLMProjectDocumentPort::of(document)->platformDocument().displayName()).completeBaseName()
        : QString();
}

} // namespace editorprinting

// The pane is held by reference, not owned, and must outlive this object.
PLMEditorPrinting::PLMEditorPrinting(PLMDocumentViewController& pane)
    : m_pane(pane)
{
}

// Defaulted here, where QTemporaryDir is a complete type. Destroying the object also removes the
// temporary folder of the last web page print.
PLMEditorPrinting::~PLMEditorPrinting() = default;

// The date outlives the instance it was set through, so a test has to pass an empty value to get
// the current time back.
void PLMEditorPrinting::setHeaderDateForTesting(const std::optional<QDateTime>& date)
{
    editorprinting::headerDate() = date;
}

// Asked anew on each call and not remembered. If the focus moves between documentPrintingType and
// the call that fetches the content, the two can refer to different sources.
bool PLMEditorPrinting::copyholderFocused() const
{
    return m_pane.dockedQuickRefPaneHasFirstResponder();
}

// Null when the pane has no dock; callers test for it before asking about images or PDFs.
PLMMediaController* PLMEditorPrinting::copyholderMediaController() const
{
    PLMCopyholderDock* dock = m_pane.copyholderDock();
    return dock ? &dock->viewer().mediaController() : nullptr;
}

bool PLMEditorPrinting::copyholderShowsSnapshot() const
{
    return m_pane.dockedQuickRefIsDisplayingSnapshot();
}

bool PLMEditorPrinting::canPrint() const
{
    // This branch returns on each of its paths, so a focused copyholder with nothing printable
    // gives false even if the main editor could print.
    if (copyholderFocused()) {
        if (copyholderShowsSnapshot())
            return true;
        const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
        if (item && (item->isTextType() || item->type() == PLMBinderDocument::WebArchiveType))
            return true;
        PLMMediaController* media = copyholderMediaController();
        return media && (!media->currentImage().isNull() || media->inPDFMode());
    }
    if (m_pane.isDisplayingSnapshot())
        return true;
    // Modes 2 and 3 are settled by their contents alone. An empty corkboard gives false although
    // the current item may be a printable text.
    switch (m_pane.editorViewMode()) {
    case 2:
        return !m_pane.corkboardContents().isEmpty();
    case 3:
        return !m_pane.outlinerContents().isEmpty();
    default:
        break;
    }
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    if (item && (item->isTextType() || item->type() == PLMBinderDocument::WebArchiveType))
        return true;
    PLMMediaController* media = m_pane.mediaController();
    return media && (!media->currentImage().isNull() || media->inPDFMode());
}

// The tests run from specific to general and the first match wins, so reordering them changes what
// is printed.
int PLMEditorPrinting::documentPrintingType() const
{
    if (!canPrint())
        return NothingPrintable;
    if (copyholderFocused()) {
        PLMMediaController* media = copyholderMediaController();
        const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
        if (media && media->inPDFMode())
            return PDFPrinting;
        if (item && item->type() == PLMBinderDocument::WebArchiveType)
            return WebArchivePrinting;
        if ((item && item->isTextType()) || copyholderShowsSnapshot())
            return TextPrinting;
        if (media && !media->currentImage().isNull())
            return ImagePrinting;
        return NothingPrintable;
    }
    PLMMediaController* media = m_pane.mediaController();
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    const unsigned mode = m_pane.editorViewMode();
    const bool snapshot = m_pane.isDisplayingSnapshot();
    // PDF and web archive are tested ahead of the view mode, so either one wins even in mode 2 or
    // 3.
    if (media && media->inPDFMode())
        return PDFPrinting;
    if (item && item->type() == PLMBinderDocument::WebArchiveType)
        return WebArchivePrinting;
    // A shown snapshot overrides the view mode. In mode 3 with a snapshot, this test and the next
    // both fail and the snapshot prints as text.
    if (mode == 2 && !snapshot)
        return IndexCardsPrinting;
    if (mode == 3 && !snapshot)
        return OutlinePrinting;
    // Joined text counts as text whatever the type of the current item, which may well be a
    // folder.
    if (mode == 1 || (item && item->isTextType()) || snapshot)
        return TextPrinting;
    if (media && !media->currentImage().isNull())
        return ImagePrinting;
    return NothingPrintable;
}

// The copyholder's title field is preferred, so the job is named as the user sees it; without a
// field the item's title serves, and without an item the title is empty.
QString PLMEditorPrinting::printJobTitle() const
{
    if (copyholderFocused()) {
        if (PLMCopyholderDock* dock = m_pane.copyholderDock(); dock && dock->titleField())
            return dock->titleField()->stringValue();
        const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument();
        return item ? item->title() : QString();
    }
    return m_pane.headerViewTitle();
}

QString PLMEditorPrinting::headerViewTitle() const
{
    return m_pane.headerViewTitle();
}

// No value means no header, which the caller can tell from an empty one. Text printing needs the
// page-number option; asking for file name and date alone yields no header.
std::optional<AttributedString> PLMEditorPrinting::headerTextForDocumentPrintingType_font_pageLayoutAttributes(
    int type, const QFont& font, const QVariantMap& options)
{
    PLMProjectPort* document = m_pane.mainDocument();
    // Read once, so the date and time within one header belong to the same moment.
    const QDateTime now = editorprinting::headerDate().value_or(QDateTime::currentDateTime());
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    QString header;
    if (type == TextPrinting && options.value(PLMPageLayoutPrintPageNumbersKey).toBool()) {
        if (options.value(PLMPageLayoutPrintFilenameAndDateKey).toBool()) {
            QString name;
            if (copyholderFocused()) {
                if (const PLMBinderDocumentPointer item = m_pane.dockedQuickReferenceBinderDocument())
                    name = item->displayTitleForMainDocument(document);
            } else if (m_pane.editorViewMode() == 0 && shown.size() == 1) {
                // The item's title is used only when exactly one item is shown in mode 0. Joined
                // text or several items take the project's name through the empty-name test below.
                name = shown.first()->displayTitleForMainDocument(document);
            }
            if (name.isEmpty())
                name = editorprinting::projectName(document);
            // The <$p> tag goes in as it stands; no page number is worked out here. The result
            // reads like "Chapter One - date and time / <$p>", with the date in the locale's short
            // form.
            header = QStringLiteral("%1 - %2 / <$p>").arg(name, QLocale().toString(now, QLocale::ShortFormat));
        } else {
            header = QStringLiteral("<$p>");
        }
    } else if (type == OutlinePrinting && options.value(PLMPageLayoutOutlinerPrintFilenameKey).toBool()) {
        // An outline of a single item is named after that item, a longer or empty one after the
        // project. Only the date is added, without the time.
        const QString name = shown.size() == 1 ? shown.first()->displayTitleForMainDocument(document)
                                               : editorprinting::projectName(document);
        header = QStringLiteral("%1 (%2)").arg(name, QLocale().toString(now.date(), QLocale::ShortFormat));
    } else {
        return std::nullopt;
    }
    platform::ParagraphStyle right;
    right.setAlignment(platform::TextAlignment::Right);
    return AttributedString(header,
        {{platform::FontAttributeName, QVariant::fromValue(font)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(right)}});
}

// Works from its parameters alone and not from the pane, so it can assemble items that no editor
// is showing.
MutableAttributedString PLMEditorPrinting::assembledTextToPrint(
    PLMProjectPort& document, const Assembly& assembly, const QVariantMap& options)
{
    MutableAttributedString result;
    const editorprinting::SharedAttributes shared = editorprinting::sharedAttributes(document, assembly, options);
    result.beginEditing();
    for (const PLMBinderDocumentPointer& item : assembly.items) {
        if (!item)
            continue;
        // Texts opened only for printing close again after their piece, so a long draft keeps none open.
        PLMItemTextStoragesPort::of(document).beginTemporaryTextStoragesAccess();
        {
            // The inner block ends the piece's life before the temporary access closes; by then
            // its text has been copied into the result.
            const MutableAttributedString piece = editorprinting::pieceForItem(document, shared, assembly, item);
            if (!piece.isEmpty()) {
                // The separator is chosen by the item that follows it and added only between
                // pieces that have content. For a text, an empty item and a folder, the result is
                // the text, one folder separator and the folder, with nothing left over for the
                // empty item.
                if (!result.isEmpty()) {
                    const bool pageBreak = item->isLeaf() ? shared.pageBreakBeforeFiles : shared.pageBreakBeforeFolders;
                    result.append(pageBreak ? shared.pageBreak : shared.gap);
                }
                result.append(piece);
            }
        }
        PLMItemTextStoragesPort::of(document).endTemporaryTextStoragesAccess();
    }
    result.endEditing();
    return result;
}

// Changes the text passed in as well as returning a new one, so callers must hand over a copy they
// can spare. The steps run in sequence, each on the outcome of the one before.
AttributedString PLMEditorPrinting::preparedTextToPrint(
    PLMProjectPort& document, MutableAttributedString& text, const QVariantMap& options)
{
    text.beginEditing();
    // The conversion rebuilds the whole text, so it is skipped when no tagged footnote is there.
    if (editorprinting::containsAttribute(text, JXFootnoteAttributeName))
        text.setAttributedString(
            JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(text));
    const QString marker = PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(&document);
    // An empty marker is turned into no value here, while the comment conversion below receives
    // the marker string as it is.
    JXAttributedStringFootnoteProcessing::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
        text, 6, {}, marker.isEmpty() ? std::nullopt : std::optional<QString>(marker));
    text.setAttributedString(JXAttributedStringPlumener::
            attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
                text, options.value(PLMPageLayoutInsertCommentsKey).toBool() ? 1 : 0, marker));
    // Runs once over the joined text, so numbering continues across items and does not start again
    // with each piece.
    text.setAttributedString(
        PLMProjectObjectsPort::of(document).compileDraftHelper().autoNumberedAttributedStringFromAttributedString(
            text));
    // The key is an opt-out: if it was never set it reads as false, and links get their colour and
    // underline.
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMDoNotFormatHyperlinksForPrinting")))
        JXMutableAttributedStringAdditions::addColorAndUnderlineToAllHyperlinks(text);
    text.endEditing();
    // The option says remove while the argument says keep, hence the negation; with the option
    // unset, annotations stay inline.
    MutableAttributedString result = JXAttributedStringAdditions::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
            text, !options.value(PLMPageLayoutRemoveAnnotationsKey).toBool(), false, true, 6);
    // Edits the result in place, so it has to follow the step that creates it.
    PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        result, &document, true, true);
    return result;
}

AttributedString PLMEditorPrinting::textToPrintWithPageLayoutAttributes_printInfo(
    const QVariantMap& options, const platform::PrintInfo&)
{
    // Without a document there are no storages or preferences to draw on, so the result is empty.
    PLMProjectPort* document = m_pane.mainDocument();
    if (!document)
        return {};
    const bool focused = copyholderFocused();
    // A shown snapshot prints alone, as its text view shows it.
    const JXBaseTextView* snapshotView = nullptr;
    if (focused && copyholderShowsSnapshot())
        snapshotView = m_pane.dockedQuickRefTextView();
    else if (!focused && m_pane.isDisplayingSnapshot())
        snapshotView = m_pane.firstTextView();
    MutableAttributedString text;
    if (snapshotView) {
        // Copies the storage, because the preparation edits its text and would otherwise alter the
        // snapshot on screen. If there is no storage, the text stays empty.
        if (const platform::TextStorage* storage = snapshotView->textStorage())
            text = MutableAttributedString(*storage);
    } else {
        Assembly assembly;
        assembly.copyholderFocused = focused;
        assembly.joinedText = m_pane.editorViewMode() == 1;
        // Null also when the copyholder has the focus but holds no item; the list then comes from
        // the main editor, by its view mode.
        const PLMBinderDocumentPointer copyholderItem = focused ? m_pane.dockedQuickReferenceBinderDocument() : nullptr;
        if (copyholderItem)
            assembly.items = {copyholderItem};
        else if (assembly.joinedText)
            assembly.items = m_pane.binderDocumentsAvailableForEditPlumenings();
        else
            assembly.items = m_pane.binderDocuments();
        // The assembly asks the title sizes while it runs, of the editor that shows the texts now.
        assembly.titleSize
            = [editor = m_pane.writingTextEditor()](const PLMBinderDocumentPointer& item) -> std::optional<double> {
            // A missing editor or a size of 0 or less becomes no value, which makes
            // titleAttributes keep the title font's own size.
            const double size = editor ? editor->plumeningsTitleFontSizeForBinderDocument(item) : 0;
            return size > 0 ? std::optional<double>(size) : std::nullopt;
        };
        text = assembledTextToPrint(*document, assembly, options);
    }
    return preparedTextToPrint(*document, text, options);
}

// Returns a null image when there is no media controller or it shows no image.
QImage PLMEditorPrinting::imageForPrinting() const
{
    PLMMediaController* media = copyholderFocused() ? copyholderMediaController() : m_pane.mediaController();
    return media ? media->currentImage() : QImage();
}

// The returned view stays owned by this object and is valid until the next call or until this
// object goes. Null means there is no web view or the page could not be written.
platform::PrintableView* PLMEditorPrinting::webDocumentViewForPrinting(bool printsBackgrounds)
{
    PLMMediaController* media = copyholderFocused() ? copyholderMediaController() : m_pane.mediaController();
    PLMMediaWebViewing* web = media ? media->webView() : nullptr;
    if (!web)
        return nullptr;
    // The old view goes first, because it was made from a file in the old folder, and replacing
    // the folder deletes that file.
    m_webPrintView.reset();
    m_webPrintFolder = std::make_unique<QTemporaryDir>();
    const QString path = m_webPrintFolder->filePath(QStringLiteral("page.pdf"));
    // The folder is checked before the write, so no path in a folder that could not be created is
    // used. After a failure the view stays null.
    if (!m_webPrintFolder->isValid()
        || !web->writePDFForPrinting(path, platform::PrintInfo::sharedPrintInfo().paperSize(), printsBackgrounds))
        return nullptr;
    m_webPrintView = PLMPDFPrintingView::viewForPath(path);
    return m_webPrintView.get();
}

// Empty for a URL that is not a local file, as well as when there is no media controller.
QString PLMEditorPrinting::pdfPathForPrinting() const
{
    PLMMediaController* media = copyholderFocused() ? copyholderMediaController() : m_pane.mediaController();
    return media ? media->mediaURL().toLocalFile() : QString();
}

PLMBinderDocumentList PLMEditorPrinting::binderDocuments() const
{
    return m_pane.binderDocuments();
}

unsigned PLMEditorPrinting::outlinerMode() const
{
    return m_pane.outlinerMode();
}

// The same list canPrint tests in mode 2, so a type of IndexCardsPrinting means it was not empty
// at that moment.
PLMBinderDocumentList PLMEditorPrinting::indexCards() const
{
    return m_pane.corkboardContents();
}
