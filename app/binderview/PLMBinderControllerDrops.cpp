// Drops on any view that shows binder items: the parent rule, moves within the project, another project's
// items, and outside data (outline records, files, web addresses, text, images, mind-map notes) becoming
// items; the one warning of these paths, media into the Draft folder.

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMCollection.h"
#include "app/binder/PLMFlatRTFD.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXOPMLStorage.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextView.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QSet>
#include <QUrl>

namespace plmbinderdrops {

// True once the preference that showDraftImportWarning passes to its alert is set. From then on
// media aimed at the Draft folder is refused during validation, instead of being taken just to
// show the alert.
bool warningSuppressed()
{
    return platform::UserDefaults::standard().boolForKey(PLMHasShownMediaImportWarning);
}

// The local files of a drop, in order; none when the drop holds other URLs only.
QStringList droppedFilePaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Other URLs are skipped without failing the drop, so a mix of one file and one web
        // address gives a list of one path. Callers read an empty list as "no files here" and go
        // on to the next kind of data.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// The first URL of the drop that is not a file, with the title a browser gives it.
std::optional<QUrl> droppedWebURL(const QMimeData* data, QString* title)
{
    if (!data)
        return std::nullopt;
    if (data->hasFormat(PLMPasteboardTypeMozURL)) {
        // UTF-16 lines: the address, then the page title.
        const QByteArray bytes = data->data(PLMPasteboardTypeMozURL);
        // Two bytes make one UTF-16 unit, so the byte count is halved; 40 bytes give 20 units, and
        // an odd last byte is left out.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        const QStringList lines = text.split(u'\n');
        const QUrl url(lines.value(0).trimmed());
        // A bad address here does not end the search: control falls through to the plain URL list
        // below. An address found there leaves the title as the caller set it.
        if (url.isValid() && !url.isLocalFile() && !url.scheme().isEmpty()) {
            if (title)
                *title = lines.value(1).trimmed();
            return url;
        }
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile() && url.isValid() && !url.scheme().isEmpty())
                return url;
        }
    }
    return std::nullopt;
}

// Addresses of this program's items and of its links inside texts: they name nothing to import.
bool isOwnItemAddress(const QUrl& url)
{
    // The address is lowered first, so the scheme matches however the dragging program capitalised
    // it.
    return url.toString().toLower().startsWith(QLatin1String("x-plumener-item://"))
        || JXURLAdditions::isCustomTextLink(QVariant(url));
}

// Goes by the suffix alone, in either case, without opening the file. A file that passes here may
// still fail to load, and the accepting side then treats it as an ordinary file.
bool isOPMLFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("opml"), Qt::CaseInsensitive) == 0;
}

// Outline records of an OPML file: titles, notes as synopses, children.
QVariantList outlineRecordsOfOPMLItems(const JXOPMLItemList& items)
{
    QVariantList records;
    for (const JXOPMLItemPointer& item : items) {
        QVariantMap record {{QStringLiteral("title"), item->text()}, {QStringLiteral("type"), QStringLiteral("text")}};
        if (item->note() && !item->note()->isEmpty())
            record.insert(QStringLiteral("synopsis"), *item->note());
        const JXOPMLItemList children = item->itemChildren();
        if (!children.isEmpty()) {
            // insert replaces the "text" type set above. A leaf titled "Scene" stays a text
            // record, while "Chapter" with two children becomes a group whose children list is
            // built by the same function one level down.
            record.insert(QStringLiteral("type"), QStringLiteral("group"));
            record.insert(QStringLiteral("children"), outlineRecordsOfOPMLItems(children));
        }
        records.append(record);
    }
    return records;
}

// Gives an empty list for a missing type, empty or oversized data, unreadable data and a property
// list whose root is not a list. Callers cannot tell these cases apart.
QVariantList propertyListArray(const QMimeData* data, const QString& type)
{
    if (!data || !data->hasFormat(type))
        return {};
    // The size is checked before parsing, so a huge pasteboard entry costs no parsing work.
    const QByteArray bytes = data->data(type);
    if (bytes.isEmpty() || bytes.size() > PLMBinderDocument::pasteboardDataLimit)
        return {};
    const std::optional<QVariant> value = platform::readPropertyList(bytes);
    return value && value->typeId() == QMetaType::QVariantList ? value->toList() : QVariantList();
}

// The archived copies of another project's drag and the package they come from.
PLMBinderDocumentList archivedDraggedItems(const QMimeData* data, QString* basePath)
{
    PLMBinderDocumentList items;
    if (!data || !data->hasFormat(PLMPasteboardTypeBinderItem))
        return items;
    const QByteArray bytes = data->data(PLMPasteboardTypeBinderItem);
    if (bytes.isEmpty() || bytes.size() > PLMBinderDocument::pasteboardDataLimit)
        return items;
    const std::optional<QVariant> value = platform::readPropertyList(bytes);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return items;
    const QVariantMap archive = value->toMap();
    // The path is written only once the archive has been read as a map; on the earlier returns the
    // caller's string keeps its value. An entry that is not a string becomes an empty path, which
    // isProjectPackage later rejects.
    if (basePath) {
        const QVariant path = archive.value(QStringLiteral("BasePath"));
        *basePath = path.typeId() == QMetaType::QString ? path.toString() : QString();
    }
    qsizetype count = 0;
    for (const QVariant& entry : archive.value(QStringLiteral("DraggedItems")).toList()) {
        PLMBinderDocumentPointer item
            = PLMBinderDocument::initWithPasteboardPropertyList_ofType(entry, PLMPasteboardTypeBinderItem);
        // An entry that cannot be rebuilt is passed over, and the rest of the drag still arrives.
        if (!item)
            continue;
        // Descendants count too, so one folder with a deep tree can use up the limit by itself.
        // The item that goes over it is left out and ends the loop; those already appended are
        // kept.
        count += 1 + PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({item}).size();
        if (count > PLMBinderDocument::pasteboardItemLimit)
            break;
        items.append(item);
    }
    return items;
}

// A path that names a project package: a folder (not a link) holding an index file.
bool isProjectPackage(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder would pass without the separate isSymLink test.
    // The index files below are tested for the same reason.
    if (path.isEmpty() || !info.isDir() || info.isSymLink())
        return false;
    for (const QFileInfo& entry : QDir(path).entryInfoList({QStringLiteral("*.plumx")}, QDir::Files))
        if (!entry.isSymLink())
            return true;
    return false;
}

// An empty result stands for failure, whether the image was null or the format could not be
// written. This lets acceptDroppedImage make one test after encoding.
QByteArray encodedImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// With the preference to cut dragged text, takes the dropped text away from the text view of this project's
// windows it was dragged from; false when the drag came from anywhere else.
bool cutDroppedTextFromSourceIfNecessary(const PLMBinderController& binder, const platform::DraggingInfo& info)
{
    if (!platform::UserDefaults::standard().boolForKey(PLMDeleteDraggedText))
        return false;
    auto* textView = qobject_cast<platform::TextView*>(info.source.data());
    // Asked by its source alone, the binder tells whether the view is one of this project's windows.
    platform::DraggingInfo fromView;
    // Only the source is filled in, so the locality test cannot be swayed by the data or modifiers
    // of the real drag.
    fromView.source = textView;
    if (!textView || !binder.binderDocumentsDragIsLocal(fromView))
        return false;
    const QList<platform::Range> ranges = textView->rangesForUserTextChange();
    // A lone zero-length range is just an insertion point: there is no selected text to take away.
    if (ranges.isEmpty() || (ranges.size() == 1 && ranges.first().length == 0))
        return false;
    JXTextViewAdditions::smartDeleteCharactersInRanges(*textView, ranges);
    return true;
}

} // namespace plmbinderdrops

// Answers whether dragged binder items may go under the parent. Items come from this project's own
// drag or, unless restrictToLocal is set, from the archive on the pasteboard. An empty list, which
// is also what a foreign drag gives under restrictToLocal, refuses the drop.
quint64 PLMBinderController::validateInternalDrop_inParent_restrictToLocal(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, bool restrictToLocal)
{
    // Cleared on each validation because the accepting methods read it later. A flag left from
    // hovering over the Draft folder would otherwise abort a good drop made elsewhere.
    m_dragDidFailByAddingMediaToDraft = false;
    if (pasteboardDocument())
        pasteboardDocument()->rescheduleAutosaveIfNeeded();
    PLMBinderDocumentList items;
    if (binderDocumentsDragIsLocal(info))
        items = draggedItems();
    else if (!restrictToLocal)
        items = plmbinderdrops::archivedDraggedItems(info.data, nullptr);
    if (items.isEmpty())
        return platform::DragOperation::None;
    int reason = 1;
    if (binderDocuments_canBecomeChildOfBinderDocument_failureReason(items, parent, &reason))
        return platform::DragOperation::Generic;
    // Reason 2 is the case of media under the Draft folder. With the warning suppressed it falls
    // through to a plain refusal.
    if (reason == 2 && !plmbinderdrops::warningSuppressed()) {
        // Taken, so that the warning can say why nothing happens.
        m_dragDidFailByAddingMediaToDraft = true;
        return platform::DragOperation::Generic;
    }
    return platform::DragOperation::None;
}

// Carries out a drag that began in this project, either as a copy or as a move. The parent rule is
// tested again here, because validation may have answered Generic for a drop that is only meant to
// raise the warning.
bool PLMBinderController::acceptLocalDrop_parent_childIndex_labelIndex(const platform::DraggingInfo& info,
    const PLMBinderDocumentPointer& parent, qsizetype childIndex, qsizetype labelIndex)
{
    // True means the drop was dealt with by showing the warning; no item has moved.
    if (importedMediaToDraftDidAbortDrag())
        return true;
    PLMBinderDocumentList items = draggedItems();
    if (items.isEmpty() || !binderDocuments_canBecomeChildOfBinderDocument(items, parent))
        return false;
    const bool option = info.modifierFlags & platform::ModifierFlag::Option;
    const bool representative = parent && parent->type() == PLMBinderDocument::EditorRepresentationType;
    // Option with the preference on drops copies (new identities and files); a copy cannot be undone.
    if (option && !representative && platform::UserDefaults::standard().boolForKey(PLMOptionDragCreatesDuplicates)) {
        if (!mainWindowController())
            return false;
        const PLMBinderDocumentList copies
            = mainWindowController()->uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
                items, true, true, false);
        if (copies.isEmpty())
            return false;
        insertBinderDocuments_inParent_atIndex(copies, parent, childIndex);
        applyLabelIndex(copies, labelIndex);
        markChanged();
        // Must follow applyLabelIndex, which registers undo actions for the copies. Clearing
        // earlier would leave label undos behind for an insertion that has none.
        removeAllUndoActions();
        mainWindowController()->selectBinderDocumentsInFirstResponder_undoable(copies, false);
        return true;
    }
    if (representative && option)
        items = binderDocumentsWithAllDescendants(items);
    {
        // The group joins the move and the label changes into one undo step. The scope closes
        // before the selection changes, so that call stays outside the group.
        platform::UndoGroupScope group(undoManager());
        moveBinderDocuments_toParent_atIndex(items, parent, childIndex);
        applyLabelIndex(items, labelIndex);
    }
    if (mainWindowController())
        mainWindowController()->selectBinderDocumentsInFirstResponder_undoable(items, false);
    return true;
}

// Judges outside data by its kind, taking the first kind that matches: outline, files, web
// address, text, image, mind-map notes. acceptExternalDrop tests these in the same order, and the
// two must stay in step, or a drop could be approved as one kind and carried out as another. Data
// holding both text and a TIFF counts as text in both.
quint64 PLMBinderController::validateExternalDrop_inParent(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent)
{
    using namespace plmbinderdrops;
    m_dragDidFailByAddingMediaToDraft = false;
    const QMimeData* data = info.data;
    // A missing parent is allowed and counts as lying outside the Draft folder; a parent in the
    // trash takes nothing.
    if (!data || (parent && documentsContainTrashItems({parent})))
        return platform::DragOperation::None;
    const bool inDraft = parent && isDraftOrInDraft(*parent);
    // Shared answer for files and web pages that the Draft folder cannot hold. Generic keeps the
    // drag alive up to the drop, where importedMediaToDraftDidAbortDrag shows the warning in place
    // of importing.
    const auto mediaIntoDraft = [this] {
        if (warningSuppressed())
            return platform::DragOperation::None;
        m_dragDidFailByAddingMediaToDraft = true;
        return platform::DragOperation::Generic;
    };
    if (data->hasFormat(PLMPasteboardTypeOutlineData)) {
        if (!inDraft)
            return platform::DragOperation::Generic;
        // The Draft folder takes outline data only if the drag also lists the kinds of its
        // records, because they are checked without reading the records themselves.
        if (!data->hasFormat(PLMPasteboardTypeOutlineDataTypes))
            return platform::DragOperation::None;
        for (const QVariant& kind : propertyListArray(data, PLMPasteboardTypeOutlineDataTypes)) {
            // One other kind refuses the whole drag: "group", "text", "image" gives None, even
            // though two of the three would fit.
            if (kind.toString() != QLatin1String("group") && kind.toString() != QLatin1String("text"))
                return platform::DragOperation::None;
        }
        return platform::DragOperation::Generic;
    }
    const QStringList files = droppedFilePaths(data);
    if (!files.isEmpty()) {
        if (!inDraft)
            return platform::DragOperation::Generic;
        // The drop stands or falls as a whole: nine text files and one photo are handled as media.
        // Without a document only OPML files count as text.
        for (const QString& path : files) {
            const bool text
                = isOPMLFile(path) || (pasteboardDocument() && pasteboardDocument()->isAcceptableTextFile(path));
            if (!text)
                return mediaIntoDraft();
        }
        return platform::DragOperation::Generic;
    }
    if (const std::optional<QUrl> url = droppedWebURL(data, nullptr)) {
        if (isOwnItemAddress(*url))
            return platform::DragOperation::None;
        // With the preference to convert web pages to text, the result is a text item, which the
        // Draft folder can hold.
        if (platform::UserDefaults::standard().boolForKey(PLMConvertWebArchivesToText) || !inDraft)
            return platform::DragOperation::Generic;
        return mediaIntoDraft();
    }
    if (data->hasFormat(PLMPasteboardTypeFormattedText) || data->hasFormat(PLMPasteboardTypeRTFD)
        || data->hasFormat(PLMPasteboardTypeRTF) || data->hasText())
        return platform::DragOperation::Generic;
    // A bare image is refused in the Draft folder without the warning, unlike an image file.
    if (data->hasFormat(PLMPasteboardTypeTIFF) || data->hasImage())
        return inDraft ? platform::DragOperation::None : platform::DragOperation::Generic;
    if (data->hasFormat(PLMPasteboardTypeMindMapNotes)) {
        if (!inDraft)
            return platform::DragOperation::Generic;
        const QVariantList notes = propertyListArray(data, PLMPasteboardTypeMindMapNotes);
        for (const QVariant& note : notes) {
            // One note without images is enough to take the drag. The accepting side then handles
            // the notes one by one and reports failure if some gave no item.
            if (!nodewickNoteContainsImages(note.toMap()))
                return platform::DragOperation::Generic;
        }
        return platform::DragOperation::None;
    }
    return platform::DragOperation::None;
}

// Turns a flag set during validation into the alert and tells the caller to stop. The flag is used
// up here, so a second call returns false until a new validation sets it again. Callers must ask
// before they change anything.
bool PLMBinderController::importedMediaToDraftDidAbortDrag()
{
    if (!m_dragDidFailByAddingMediaToDraft || plmbinderdrops::warningSuppressed())
        return false;
    showDraftImportWarning();
    m_dragDidFailByAddingMediaToDraft = false;
    return true;
}

// The last argument is the preference key that warningSuppressed reads, which ties the alert to
// how later drags are validated.
void PLMBinderController::showDraftImportWarning()
{
    JXRunAlertPanel(QStringLiteral("Media files cannot be dragged into the Draft folder."),
        QStringLiteral("The Draft folder can contain text and folder documents only. To add an image to your Draft, "
                       "either drag an image into the text of one of the documents, or place the cursor where you "
                       "wish the image to be placed in the text and use the Insert menu."),
        QString(), QString(), QString(), PLMHasShownMediaImportWarning);
}

// Gives the dropped items the label at that index, for views whose layout stands for labels. A
// negative index leaves the labels alone.
void PLMBinderController::applyLabelIndex(const PLMBinderDocumentList& items, qsizetype labelIndex)
{
    if (labelIndex < 0 || !pasteboardDocument())
        return;
    const qint64 tag = pasteboardDocument()->labelTagForIndex(labelIndex);
    for (const PLMBinderDocumentPointer& item : items) {
        const qint64 previous = item->label();
        // Items that already carry the label get no undo action, so undoing does not step through
        // changes that had no effect.
        if (previous == tag)
            continue;
        item->setLabel(tag);
        // Each item keeps its own old value: if labels 3 and 7 both become 5, undo brings back 3
        // and 7.
        registerUndo([item, previous] { item->setLabel(previous); });
    }
    markChanged();
}

// Carries out a drop that did not start in this project and lists the new items in imported. A
// true result with an empty list is possible, as when the warning was shown, the import was
// declined or text was added to an existing item.
bool PLMBinderController::acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype index, qsizetype labelIndex,
    PLMBinderDocumentList* imported, bool* shouldSelect)
{
    using namespace plmbinderdrops;
    PLMBinderDocumentList ignoredImported;
    if (!imported)
        imported = &ignoredImported;
    imported->clear();
    if (shouldSelect)
        *shouldSelect = true;
    const QMimeData* data = info.data;
    if (!data)
        return false;

    // Tested before the other kinds, so that archived items are rebuilt as items even when the
    // same drag also offers them as text or files.
    if (data->hasFormat(PLMPasteboardTypeBinderItem)) {
        if (importedMediaToDraftDidAbortDrag())
            return true;
        QString basePath;
        const PLMBinderDocumentList copies = archivedDraggedItems(data, &basePath);
        if (copies.isEmpty() || !binderDocuments_canBecomeChildOfBinderDocument(copies, parent))
            return false;
        if (index == -1) {
            for (const PLMBinderDocumentPointer& item : copies)
                insertBinderDocument_inParent_atIndex(item, parent, -1);
        } else {
            // Inserting backwards at one fixed index keeps the order: for A, B, C at 2, C goes in
            // first, B pushes it to 3, then A pushes both on, giving A, B, C at 2, 3, 4.
            for (auto it = copies.crbegin(); it != copies.crend(); ++it)
                insertBinderDocument_inParent_atIndex(*it, parent, index);
        }
        // Files come only out of a project package, only from an item's own folders, and never through a link.
        const QString projectPath = pasteboardDocument() ? pasteboardDocument()->projectPath() : QString();
        // The source path comes from the pasteboard, so it is used only if it names a real
        // package; otherwise an empty path is passed. This runs after the insertion, on items that
        // already have their place in the project.
        copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
            copies, isProjectPackage(basePath) ? basePath : QString(), projectPath);
        applyLabelIndex(copies, labelIndex);
        removeAllUndoActions();
        *imported = copies;
        return true;
    }

    if (data->hasFormat(PLMPasteboardTypeOutlineData)) {
        return acceptQuorvOutlineDataDragWithItems_inParent_atIndex_importedItems(
            propertyListArray(data, PLMPasteboardTypeOutlineData), parent, index, imported);
    }

    const QStringList files = droppedFilePaths(data);
    // The second half catches a drop whose URLs are neither files nor usable web addresses. It
    // ends in the false return below instead of being imported as the text of the address.
    if (!files.isEmpty() || (data->hasUrls() && !droppedWebURL(data, nullptr))) {
        if (importedMediaToDraftDidAbortDrag())
            return true;
        if (files.isEmpty() || !pasteboardDocument())
            return false;
        // Outlines become items here; everything else goes to the import.
        QVariantList outlineRecords;
        QStringList others;
        for (const QString& path : files) {
            const std::shared_ptr<JXOPMLStorage> outline
                = isOPMLFile(path) ? JXOPMLStorage::initWithContentsOfFile(path) : nullptr;
            // An OPML file that fails to load, or has no body, joins the ordinary files and is not
            // lost from the drop. Outline items go in ahead of the others, whatever their order in
            // the drag.
            if (outline && outline->body())
                outlineRecords += outlineRecordsOfOPMLItems(*outline->body());
            else
                others.append(path);
        }
        bool answer = false;
        if (!outlineRecords.isEmpty()) {
            PLMBinderDocumentList outlined;
            answer = acceptQuorvOutlineDataDragWithItems_inParent_atIndex_importedItems(
                outlineRecords, parent, index, &outlined);
            applyLabelIndex(outlined, labelIndex);
            *imported += outlined;
            // Moves the place for the remaining files past the new outline items: index 2 with
            // three of them becomes 5. An index of -1 must stay as it is, since it names no
            // position to count from.
            if (index >= 0)
                index += outlined.size();
        }
        if (others.isEmpty())
            return answer;
        std::optional<PLMBinderDocumentList> importedFiles;
        const bool command = info.modifierFlags & platform::ModifierFlag::Command;
        // A single file inside the temporary folder is copied even with Command held, since an
        // alias would point at a file that may soon vanish. Both paths are made canonical because
        // the temporary folder is often reached through a link, and the added slash keeps a
        // sibling such as "/tmpfiles" from matching "/tmp".
        const bool justMadeByTheDrag = others.size() == 1
            && QFileInfo(others.first()).canonicalFilePath().startsWith(QDir(QDir::tempPath()).canonicalPath() + u'/');
        if (command && !justMadeByTheDrag) {
            importedFiles
                = pasteboardDocument()->importResearchFilesAsAliases_intoParent_atIndex(others, parent, index);
        } else {
            // Declining the converter warning still counts as a handled drop. Items already made
            // from outlines stay and are in imported.
            if (!pasteboardDocument()->showConverterWarningIfNecessaryWithOKString_filenames(
                    QStringLiteral("Import Anyway"), others))
                return true;
            importedFiles = pasteboardDocument()->importFiles_intoParent_atIndex(others, parent, index);
        }
        // When the files fail, the answer from the outlines stands, so a drop that did create
        // outline items is not reported as refused.
        if (!importedFiles)
            return answer;
        applyLabelIndex(*importedFiles, labelIndex);
        *imported += *importedFiles;
        return true;
    }

    QString webTitle;
    if (const std::optional<QUrl> url = droppedWebURL(data, &webTitle)) {
        if (importedMediaToDraftDidAbortDrag())
            return true;
        if (isOwnItemAddress(*url) || !pasteboardDocument())
            return false;
        const std::optional<PLMBinderDocumentPointer> item
            = pasteboardDocument()->importWebFileAtURL_intoParent_atIndex_title(*url, parent, index, webTitle);
        // Two levels of result: no value means the import failed, while a null item inside a value
        // means it was accepted but there is no item to label or report.
        if (!item)
            return false;
        if (*item) {
            applyLabelIndex({*item}, labelIndex);
            imported->append(*item);
        }
        return true;
    }

    if (data->hasFormat(PLMPasteboardTypeFormattedText) || data->hasFormat(PLMPasteboardTypeRTFD)
        || data->hasFormat(PLMPasteboardTypeRTF) || data->hasText())
        return acceptDroppedText(info, parent, index, labelIndex, imported, shouldSelect);

    if (data->hasFormat(PLMPasteboardTypeTIFF) || data->hasImage()) {
        if (parent && isDraftOrInDraft(*parent))
            return false;
        QByteArray bytes = data->data(PLMPasteboardTypeTIFF);
        QString extension = QStringLiteral("tiff");
        // TIFF is preferred and PNG is the fallback. The bytes are stored as they came, with no
        // decoding, and an image offered in neither form is refused.
        if (bytes.isEmpty()) {
            bytes = data->data(PLMPasteboardTypePNG);
            extension = QStringLiteral("png");
        }
        if (bytes.isEmpty())
            return false;
        const PLMBinderDocumentPointer item
            = newFileItemFromData(QStringLiteral("Dragged Image"), PLMBinderDocument::ImageType, extension, bytes);
        return placeDroppedItem(item, parent, index, labelIndex, imported);
    }

    if (data->hasFormat(PLMPasteboardTypeMindMapNotes)) {
        // Restarted before the first note, so group numbers begin afresh for each drop and do not
        // run on from the last one.
        restartNodewickGroupNumbers();
        const QVariantList notes = propertyListArray(data, PLMPasteboardTypeMindMapNotes);
        if (notes.isEmpty())
            return false;
        const bool draftDrop = parent && isDraftOrInDraft(*parent);
        bool failed = false;
        PLMBinderDocumentList items;
        for (const QVariant& note : notes) {
            if (PLMBinderDocumentPointer item = binderDocumentForNodewickNote_isDraftDrop(note.toMap(), draftDrop))
                items.append(item);
            else
                failed = true;
        }
        if (!items.isEmpty()) {
            insertBinderDocuments_inParent_atIndex(items, parent, index);
            applyLabelIndex(items, labelIndex);
            markChanged();
        }
        removeAllUndoActions();
        *imported = items;
        // One failed note makes the whole result false, yet the items made from the others are
        // already inserted and listed in imported. Three notes with one failure leave two new
        // items and a false result.
        return !failed;
    }
    return false;
}

// Turns text that consists of one image attachment into an image item. The picture is encoded
// anew, as the attachment may be in a format other than the two stored here.
bool PLMBinderController::acceptDroppedImage(const platform::MutableAttributedString& text,
    const PLMBinderDocumentPointer& parent, qsizetype index, qsizetype labelIndex, PLMBinderDocumentList* imported)
{
    QString filename;
    QByteArray imageData;
    const std::optional<platform::Image> image
        = JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
            text, platform::Range {0, text.length()}, nullptr, &filename, &imageData, false);
    if (!image)
        return false;
    // The attachment's own bytes are decoded first; the TIFF form of the image serves when those
    // bytes are missing or unreadable.
    QImage pixels = QImage::fromData(imageData);
    if (pixels.isNull())
        pixels = QImage::fromData(image->TIFFRepresentation());
    const QString suffix = QFileInfo(filename).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // JPEG names stay JPEG and everything else becomes PNG: "Photo.JPEG" is stored as jpg,
    // "chart.gif" as png. The encoder below is picked by the same test, so suffix and contents
    // agree.
    const QString extension = jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
    const QByteArray bytes = plmbinderdrops::encodedImage(pixels, jpeg ? "jpeg" : "png");
    if (bytes.isEmpty())
        return false;
    // completeBaseName drops only the last suffix, so "trip.day1.jpg" gives the title "trip.day1".
    const QString title = filename.isEmpty() ? QString() : QFileInfo(filename).completeBaseName();
    const PLMBinderDocumentPointer item = newFileItemFromData(
        title.isNull() ? QStringLiteral("") : title, PLMBinderDocument::ImageType, extension, bytes);
    return placeDroppedItem(item, parent, index, labelIndex, imported);
}

// Common last step for a dropped image. A null item is refused before anything changes. imported
// must not be null; acceptExternalDrop makes sure of that.
bool PLMBinderController::placeDroppedItem(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent,
    qsizetype index, qsizetype labelIndex, PLMBinderDocumentList* imported)
{
    if (!item)
        return false;
    insertBinderDocument_inParent_atIndex(item, parent, index);
    applyLabelIndex({item}, labelIndex);
    // Comes after the label, whose undo action would otherwise outlive the clearing.
    removeAllUndoActions();
    imported->append(item);
    return true;
}

// Adds dropped text to the item under the pointer, makes an image item from a lone picture, or
// creates a new text item, in that order of choice.
bool PLMBinderController::acceptDroppedText(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent,
    qsizetype index, qsizetype labelIndex, PLMBinderDocumentList* imported, bool* shouldSelect)
{
    PLMBinderPasteboardPort* document = pasteboardDocument();
    const QMimeData* data = info.data;
    if (!document)
        return false;
    std::optional<platform::MutableAttributedString> dropped;
    // The forms are tried from richest to plainest, and a form that cannot be read gives way to
    // the next. A drag with damaged RTFD and good RTF still keeps its styles.
    if (data->hasFormat(PLMPasteboardTypeFormattedText))
        dropped = document->formattedTextFromArchive(data->data(PLMPasteboardTypeFormattedText));
    if (!dropped && data->hasFormat(PLMPasteboardTypeRTFD))
        dropped = PLMFlatRTFD::textFromFlatRTFD(data->data(PLMPasteboardTypeRTFD));
    if (!dropped && data->hasFormat(PLMPasteboardTypeRTF))
        dropped = document->importedTextFromRTF(data->data(PLMPasteboardTypeRTF));
    if (!dropped && data->hasText())
        dropped = document->importedTextFromPlainText(data->text());
    if (!dropped)
        return false;
    const platform::MutableAttributedString text
        = JXAttributedStringAdditions::attributedStringByRemovingNonImageAttachments(*dropped);

    const bool control = info.modifierFlags & platform::ModifierFlag::Control;
    // With no child position given, the drop is on the parent itself. Control must match its
    // folder state: a plain drop adds to an ordinary text document, and a folder-like one needs
    // Control. The other two combinations go on to make a new item.
    if (index == -1 && parent && parent->isTextType() && !text.isEmpty() && parent->treatAsFolder() == control) {
        document->appendAttributedString_toBinderDocument(text, parent);
        // Selection is held back only if the text was cut from one of this project's text views.
        if (plmbinderdrops::cutDroppedTextFromSourceIfNecessary(*this, info) && shouldSelect)
            *shouldSelect = false;
        return true;
    }
    // Attachments other than images are gone by now, so a single attachment character has to be an
    // image. Under the Draft folder it stays text with the picture inside, since image items are
    // not allowed there.
    if (!(parent && isDraftOrInDraft(*parent)) && text.length() == 1
        && text.string().at(0) == platform::AttachmentCharacter)
        return acceptDroppedImage(text, parent, index, labelIndex, imported);

    // A parent whose default child is text supplies the new document itself, and that may already
    // hold some text. Other parents, or none, get a plain new text document.
    const bool textChild = parent && defaultSubdocumentTypeForGroup(parent) == PLMBinderDocument::TextType;
    const PLMBinderDocumentPointer item
        = textChild ? preparedNewDefaultDocumentForGroup_currentTextMode(parent, 0) : preparedNewTextDocument();
    if (!item)
        return false;
    applyLabelIndex({item}, labelIndex);
    insertBinderDocument_inParent_atIndex(item, parent, index);
    platform::MutableAttributedString combined(document->mainTextOfBinderDocument(item));
    // Leaves one blank line between existing text and the drop: "Notes" gets two line breaks,
    // "Notes" plus one break gets one more, and text already ending in two gets none. The gap
    // takes the attributes of the last character, so the text must not be empty here.
    if (!combined.isEmpty() && !combined.string().endsWith(QLatin1String("\n\n"))) {
        const platform::Attributes attributes = combined.attributesAtIndex(combined.length() - 1);
        combined.append(platform::AttributedString(
            combined.string().endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral("\n\n"), attributes));
    }
    combined.append(text);
    document->setMainText_ofNewBinderDocument(combined, item);
    // Cut only after the text is stored in the new item; the earlier failure returns leave the
    // source text where it was.
    plmbinderdrops::cutDroppedTextFromSourceIfNecessary(*this, info);
    // The index text is taken from the combined text, with what the new document held before,
    // while the comments come from the dropped part alone.
    document->setSearchIndexStrings(item,
        JXAttributedStringAdditions::attributedStringWithoutAttachments(combined).string(), QString(), QString(),
        JXAttributedStringCommentedTextAdditions::allCommentsAsString(text));
    removeAllUndoActions();
    imported->append(item);
    return true;
}

// Entry point for views while a drag hovers. Items of this project, or archived items of another,
// go by the parent rule; other data goes by its kind. restrictToLocal matters only on the first
// route.
quint64 PLMBinderController::validateBinderItemsDrop(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, bool restrictToLocal)
{
    if (!info.data)
        return platform::DragOperation::None;
    if (binderDocumentsDragIsLocal(info) || info.data->hasFormat(PLMPasteboardTypeBinderItem))
        return validateInternalDrop_inParent_restrictToLocal(info, parent, restrictToLocal);
    return validateExternalDrop_inParent(info, parent);
}

// Entry point for the drop itself. A local drop makes its own selection and leaves imported as the
// caller passed it, so the caller should not read it as a result in that case.
bool PLMBinderController::acceptBinderItemsDrop(const platform::DraggingInfo& info,
    const PLMBinderDocumentPointer& parent, qsizetype childIndex, qsizetype labelIndex, PLMBinderDocumentList* imported)
{
    if (!info.data)
        return false;
    if (binderDocumentsDragIsLocal(info))
        return acceptLocalDrop_parent_childIndex_labelIndex(info, parent, childIndex, labelIndex);
    bool shouldSelect = true;
    PLMBinderDocumentList made;
    const bool accepted = acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
        info, parent, childIndex, labelIndex, &made, &shouldSelect);
    if (accepted && shouldSelect && !made.isEmpty() && mainWindowController())
        mainWindowController()->selectBinderDocumentsInFirstResponder_undoable(made, false);
    // Written even when the drop reports failure, because mind-map notes can leave items behind
    // along with a false result.
    if (imported)
        *imported = made;
    return accepted;
}
