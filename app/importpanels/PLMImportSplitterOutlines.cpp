// The outline splits: a Markdown file at its headings, a rich-text file at its outline levels.
#include "app/importpanels/PLMImportSplitter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/compile/PLMMultiMarkdownConverterRun.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <QUrl>

using platform::AttributedString;
using platform::MutableAttributedString;

// Gives std::nullopt when the file can't be read or isn't valid UTF-8. With the convert box off
// the decoded text comes back unchanged in the project's default attributes; with it on the text
// goes through the Markdown converter, with its heading lines kept as text for the later cut.
std::optional<MutableAttributedString> PLMImportSplitter::convertedMultiMarkdownAttributedStringFromFile(
    const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    const std::optional<QString> decoded = data ? platform::TextDecoding::stringFromUTF8Data(*data) : std::nullopt;
    if (!decoded)
        return std::nullopt;
    const platform::Attributes attributes = PLMImportProjectPort::of(project()).defaultTextAttributes();
    // The check box exists only once the accessory view has been made, so this call has to come
    // before the box is read; an import can get here without the panel's options having been
    // shown.
    makeAccessoryView();
    if (!m_convertMarkdownSplitButton->isChecked())
        return MutableAttributedString(*decoded, attributes);

    // Heading lines are escaped before the converter runs and restored as the very last step.
    // Otherwise the converter would take them for its own headings, and the text would no longer
    // hold the lines at which entriesFromMarkdownText() cuts it. The footnotes flag is set by the
    // same pass and decides whether the tag step below runs.
    bool footnotes = false;
    const QString marked = PLMOutlineEntries::stringWithFootnotesConverted(
        PLMOutlineEntries::stringWithHeadingLinesEscaped(*decoded), &footnotes);
    MutableAttributedString text(
        PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(
            AttributedString(marked, attributes), QUrl::fromLocalFile(path)));
    if (footnotes) {
        text = JXAttributedStringPlumener::attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
            text, QString(), true);
        // With the inline default off, the footnotes become margin footnotes, marked with the
        // marker of the project's own RTF import settings. This works on the attributes made just
        // above, so it can't come before the tags are converted.
        if (!platform::UserDefaults::standard().boolForKey(JXRTFImportFootnotesInline)) {
            const QString marker
                = PLMImportProjectPort::of(project()).RTFImportAttributes().value(JXRTFFootnoteMarker).toString();
            JXMutableAttributedStringPlumener::
                convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(text, marker, false);
        }
    }
    // When the attributes converter gives no result, the text goes on as it was; a failure here
    // doesn't end the import.
    JXAttributedStringAttributesConverter converter(text, attributes);
    if (const std::optional<AttributedString> converted = converter.convertedAttributedString())
        text = *converted;
    text = JXAttributedStringTrimming::attributedStringByTrimmingTrailingWhitespace(text);
    PLMOutlineEntries::restoreEscapedHeadingLines(text);
    return text;
}

PLMBinderDocumentList PLMImportSplitter::importMultiMarkdownFile_intoParent_atIndex(
    const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // A file that couldn't be decoded goes on as an empty text instead of returning here, so its
    // alert depends on an empty text giving no entries. The base name and the word for metadata
    // are handed over as titles.
    const std::optional<MutableAttributedString> text = convertedMultiMarkdownAttributedStringFromFile(path);
    const QList<PLMOutlineEntry> entries = PLMOutlineEntries::entriesFromMarkdownText(
        text.value_or(MutableAttributedString()), QFileInfo(path).completeBaseName(), platform::localized("Metadata"));
    if (entries.isEmpty()) {
        showAlert(platform::localized("Nothing to import."),
            platform::localized("The file is not a valid Markdown file, so nothing was imported."));
        return {};
    }
    return insertOutlineEntries(entries, path, parent, index);
}

PLMBinderDocumentList PLMImportSplitter::importRichTextOutlineFromFile_intoParent_atIndex(
    const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // The options are a local copy, so the extra outline tag format applies to this one read and
    // the project's import settings stay as they are. The tags mark the outline in the text, and
    // entriesFromOutlineTags() cuts at them.
    QVariantMap options = PLMImportProjectPort::of(project()).RTFImportAttributes();
    options.insert(JXRTFOutlineTagFormat, PLMOutlineEntries::outlineTagFormat());
    const std::optional<MutableAttributedString> text
        = m_controller.attributedStringFromTextFileAtPath_RTFAttributes(path, options);
    if (!text || text->isEmpty()) {
        showAlert(platform::localized("Nothing to import."),
            platform::localized("The file contained no content, so no outline could be generated from it."));
        return {};
    }
    const QString title = QFileInfo(path).completeBaseName();
    const bool deletesTitles = m_rtfOutlineDeletesTitlesButton->isChecked();
    // A docx file, in whatever letter case its suffix is written, may carry its outline as a
    // paragraph attribute instead of tags. The attribute is searched for only when no tag is
    // present, and the search stops at the first valid level. Files with tags, files of other
    // types and docx files without levels all take the tag route.
    bool hasLevels = false;
    if (QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0
        && !text->string().contains(PLMOutlineEntries::outlineTagStart())) {
        text->enumerateAttribute(JXDocxParagraphOutlineLevelAttributeName, platform::Range(0, text->length()), {},
            [&](const QVariant& value, platform::Range, bool& stop) { hasLevels = stop = value.isValid(); });
    }
    const QList<PLMOutlineEntry> entries = hasLevels
        ? PLMOutlineEntries::entriesFromDocxOutlineLevels(*text, title, deletesTitles)
        : PLMOutlineEntries::entriesFromOutlineTags(*text, title, deletesTitles);
    return insertOutlineEntries(entries, path, parent, index);
}

// Works in three passes: make and write the items, build the tree among them, then insert the top
// items. If the third of five entries can't be written, two items go in, the alert counts two, and
// the fourth and fifth are never tried.
PLMBinderDocumentList PLMImportSplitter::insertOutlineEntries(
    const QList<PLMOutlineEntry>& entries, const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // Each item is written before it goes in, so that no item stands in the binder without its text; the
    // first that cannot be written ends the import with what came before it.
    QList<std::pair<PLMBinderDocumentPointer, qint64>> made;
    QString failedTitle;
    bool failed = false;
    for (const PLMOutlineEntry& entry : entries) {
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(project()).preparedNewDocumentWithTitle_type(
            entry.title, PLMBinderDocument::TextType);
        if (!writeItem(item, entry.text, path)) {
            failed = true;
            failedTitle = entry.title;
            break;
        }
        made.append({item, entry.level});
    }
    // The tree is built among the new items, then its top items go in with one insertion: the binder's
    // work per insertion would otherwise grow with the project for every item.
    PLMBinderDocumentList tops;
    // The callback gets each item with the parent chosen from its level. If the second of three
    // items belongs in the first and the third stands beside the first, tops holds the first and
    // third, and the second reaches the project inside the first.
    PLMOutlineEntries::placeItemsByLevel(made, parent, index,
        [&](const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& into, qsizetype) {
            if (into == parent)
                tops.append(item);
            else
                into->addChild(item);
        });
    PLMImportProjectPort::of(project()).insertBinderDocuments_inParent_atIndex(tops, parent, index);
    // Runs after a partial import too: the project's undo actions are dropped, so neither the
    // import nor an edit made before it can be undone.
    PLMImportProjectPort::of(project()).removeAllUndoActions();
    if (failed) {
        showAlert(platform::localized("Import incomplete."),
            platform::localized("The text of \u201c%1\u201d could not be written into the project, so the import "
                                "stopped there; %2 items before it were imported. Check that the disk holding the "
                                "project has space and can be written to, then import the rest again.")
                .arg(failedTitle)
                .arg(made.size()));
    }
    // The result lists every written item in file order, nested ones included, and not just the
    // top items that were inserted.
    PLMBinderDocumentList items;
    for (const auto& [item, level] : made)
        items.append(item);
    return items;
}
