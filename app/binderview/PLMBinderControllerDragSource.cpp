// Where a drag of binder items comes from, the one pasteboard item of items dragged or copied out of a view,
// the outline records made when a receiver asks for them, and forgetting the drag when it ends.

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMBinderWebDocumentLinks.h"
#include "app/binder/PLMFlatRTFD.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "framework/notes/JXNoteConversion.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/ItemTableView.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

namespace plmbinderdragsource {

// Reads the whole file into memory. An empty result stands alike for no path, a file that cannot
// be opened and an empty file, so callers test isEmpty() and fall back to text.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed write gives an empty array, so a half-written image never leaves this function.
QByteArray imageFileData(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// The text without its attachment characters, line separators as newlines: what other programs read.
QString plainTextForOtherPrograms(const QString& text)
{
    QString plain = text;
    plain.remove(platform::AttachmentCharacter);
    plain.replace(QChar(QChar::LineSeparator), u'\n');
    return plain;
}

// Six upper-case digits without a leading "#", each channel padded to two: red 255, green 128,
// blue 0 gives "FF8000". Alpha is dropped, and an invalid colour gives an empty string.
QString hexRGB(const QColor& color)
{
    if (!color.isValid())
        return {};
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Title, a newline when both are there, synopsis.
QString cardText(const QString& title, const QString& synopsis)
{
    if (title.isEmpty() || synopsis.isEmpty())
        return title + synopsis;
    return title + u'\n' + synopsis;
}

} // namespace plmbinderdragsource

bool PLMBinderController::binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const
{
    // An item this controller wrote is this project's, whichever view started the drag.
    for (const QPointer<PLMBinderPasteboardItem>& item : m_pasteboardItems) {
        // The pointer turns null once its item has been deleted; without the null check such an
        // entry would match a drag that carries no data.
        if (item && info.data == item.data())
            return true;
    }
    // With no widget as the source, or no project window to compare it with, the drag counts as
    // coming from elsewhere.
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    QWidget* projectWindow = mainWindowController() ? mainWindowController()->window() : nullptr;
    if (!source || !projectWindow)
        return false;
    // The project window's own views, or those of a panel the window owns.
    for (const QWidget* window = source->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // The climb goes from each window to the one owning it, so a list in a panel owned by the
        // project window matches on the second pass. A window without a parent ends it.
        if (window == projectWindow)
            return true;
    }
    return false;
}

// Both the outline records and the list of kinds written beside them take their strings from here,
// which keeps the two in agreement. Root folders cannot be told from ordinary ones in either.
QString PLMBinderController::promisedDataTypeForBinderDocument(const PLMBinderDocument& item)
{
    switch (item.type()) {
    case PLMBinderDocument::DraftFolderType:
    case PLMBinderDocument::ResearchFolderType:
    case PLMBinderDocument::TrashFolderType:
    case PLMBinderDocument::FolderType:
        return QStringLiteral("group");
    case PLMBinderDocument::TextType:
        return QStringLiteral("text");
    case PLMBinderDocument::ImageType:
        return QStringLiteral("image");
    case PLMBinderDocument::PDFType:
        return QStringLiteral("pdf");
    case PLMBinderDocument::MediaType:
        return QStringLiteral("media");
    case PLMBinderDocument::WebArchiveType:
        return QStringLiteral("web");
    default:
        return QStringLiteral("other");
    }
}

// Formats are either written at once or promised as a callback that runs when a receiver asks;
// costly ones belong in the second group. The order matters at the end, where titles become the
// plain text only if no earlier step has set any.
PLMBinderPasteboardItem* PLMBinderController::pasteboardItemForDraggedBinderItems_source_freeformInfo(
    const PLMBinderDocumentList& items, QObject* source, const QVariantMap& freeformInfo)
{
    using namespace plmbinderdragsource;
    if (items.isEmpty())
        return nullptr;
    // Other programs may only copy the items: nothing of the project goes away with them.
    if (auto* table = qobject_cast<platform::ItemTableView*>(source))
        table->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    // Replaces the items remembered by the last call. The end of a drag session, the closing of
    // the main document and the making of a new binder empty the list.
    setDraggedItems(items);

    // Nothing returns between here and the end, so the raw pointer reaches the caller, who owns
    // it. A new early return would leak it.
    auto* data = new PLMBinderPasteboardItem;
    // May be null: the package path is then empty, steps that need files or texts are skipped, and
    // titles come from the items themselves.
    PLMBinderPasteboardPort* document = pasteboardDocument();
    const QString packagePath = document ? document->projectPath() : QString();

    if (items.size() == 1) {
        const PLMBinderDocumentPointer& item = items.first();
        const qint64 type = item->type();
        if (document && (type == PLMBinderDocument::ImageType || type == PLMBinderDocument::PDFType)) {
            const QString path = document->filePathForBinderDocument(item);
            data->setData(PLMPasteboardTypeBinderImage,
                platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("path"), path},
                    {QStringLiteral("filename"),
                        QString(document->displayTitleOfBinderDocument(item) + u'.' + QFileInfo(path).suffix())},
                    {QStringLiteral("BinderUUID"), item->uniqueID()}}));
            const QImage image(path);
            // TIFF and PNG are added only when Qt can decode the file; the entry with the path and
            // UUID is written either way.
            if (!image.isNull()) {
                data->setData(PLMPasteboardTypeTIFF, imageFileData(image, "tiff"));
                data->setData(PLMPasteboardTypePNG, imageFileData(image, "png"));
            }
        } else if (document && type == PLMBinderDocument::TextType) {
            // The matching end call follows the last read below. A return added in between would
            // skip it.
            document->beginTemporaryTextStoragesAccess();
            platform::AttributedString text = document->mainTextOfBinderDocument(item);
            // An item without text offers its synopsis, and without that its display title, so
            // that the four text formats below have something to show.
            if (text.isEmpty()) {
                QString fallback = document->synopsisOfBinderDocument(item);
                if (fallback.isEmpty())
                    fallback = document->displayTitleOfBinderDocument(item);
                text = platform::AttributedString(fallback, document->defaultTextAttributes());
            }
            document->endTemporaryTextStoragesAccess();
            data->setData(PLMPasteboardTypeFormattedText, document->archivedFormattedText(text));
            data->setData(PLMPasteboardTypeRTFD, PLMFlatRTFD::flatRTFDForText(text));
            data->setData(PLMPasteboardTypeRTF, document->exportedRTFForText(text));
            data->setText(plainTextForOtherPrograms(text.string()));
        }
    }

    const QStringList uuids = uniqueIDsForBinderDocuments(items);
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuids));
    QPointer<PLMBinderPasteboardItem> guard(data);
    // The callback keeps UUIDs, not items: the tree is searched when the receiver asks, so later
    // edits are included and deleted items drop out. It also holds this controller, which is why
    // the item is registered below and its promise withdrawn before the controller goes.
    data->setPromisedData(
        PLMPasteboardTypeOutlineData, [this, uuids] { return outlineDataForBinderDocumentsWithUniqueIDs(uuids); });
    // Entries whose item has been deleted are null by now; dropping them keeps the list from
    // growing with every drag.
    m_pasteboardItems.removeAll(nullptr);
    m_pasteboardItems.append(guard);

    QStringList kinds;
    // Descendants count too, and each kind is listed once: a folder with two texts and an image
    // gives "group", "text" and "image". This list can be read without setting off the outline
    // promise.
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        const QString kind = promisedDataTypeForBinderDocument(*item);
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    data->setData(PLMPasteboardTypeOutlineDataTypes, platform::writeBinaryPropertyList(kinds));

    // Copies for another project, the roots arriving there as ordinary folders: archived when a receiver
    // asks, since archiving thousands of items would hold up the start of every drag.
    data->setPromisedData(PLMPasteboardTypeBinderItem, [items, packagePath] {
        QVariantList archives;
        for (const PLMBinderDocumentPointer& item : items) {
            // The type is changed on the copy, so a dragged root folder keeps its own type in this
            // project. The callback holds the items and the path by value and, unlike the outline
            // promise, does not use the controller.
            const PLMBinderDocumentPointer copy = item->copyItem();
            if (PLMBinderDocument::isRootTypeCode(copy->type()))
                copy->setType(PLMBinderDocument::FolderType);
            archives.append(copy->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem));
        }
        return platform::writeBinaryPropertyList(
            QVariantMap {{QStringLiteral("DraggedItems"), archives}, {QStringLiteral("BasePath"), packagePath}});
    });

    const auto titleOf = [&](const PLMBinderDocumentPointer& item) {
        return document ? document->displayTitleOfBinderDocument(item) : item->title();
    };
    if (!freeformInfo.isEmpty()) {
        // Without a "Parent" entry this is null, and the notes are written without a position.
        const auto parent = freeformInfo.value(QStringLiteral("Parent")).value<PLMBinderDocumentPointer>();
        const bool showCardImages
            = !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysShowSynopsisInInspector"));
        QVariantList notes;
        for (const PLMBinderDocumentPointer& item : items) {
            QVariantMap note;
            if (parent)
                note.insert(QStringLiteral("Position"),
                    platform::stringFromPoint(parent->corkboardCoordinateForChildBinderDocument(*item)));
            // An image item uses its own file. Another item uses its card image only if it shows
            // one, the preference allows it and its extension passes the check: for UUID "A1" and
            // extension "png" that is "A1/card.png" in the data folder. Otherwise the path stays
            // empty and the note becomes text.
            QString imagePath;
            if (document && item->type() == PLMBinderDocument::ImageType)
                imagePath = document->filePathForBinderDocument(item);
            else if (document && item->showsSynopsisImage() && showCardImages
                && !safeFileExtension(item->indexCardImagePathExtension()).isEmpty())
                imagePath = document->dataFolderPath() + u'/' + item->uniqueID() + QStringLiteral("/card.")
                    + safeFileExtension(item->indexCardImagePathExtension());
            const QByteArray image = fileBytes(imagePath);
            if (!image.isEmpty()) {
                note.insert(QStringLiteral("ImageData"), image);
                note.insert(QStringLiteral("ImageName"),
                    QString(titleOf(item) + u'.' + QFileInfo(imagePath).suffix().toLower()));
            } else {
                const QString text
                    = cardText(item->title(), document ? document->synopsisOfBinderDocument(item) : QString());
                // A card with neither an image nor any text adds no note.
                if (text.isEmpty())
                    continue;
                note.insert(QStringLiteral("Text"), text);
            }
            notes.append(note);
        }
        data->setData(PLMPasteboardTypeFreeformCards,
            platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("Notes"), notes},
                {QStringLiteral("DraggedIndex"), freeformInfo.value(QStringLiteral("DraggedIndex"), 0).toLongLong()}}));
    }

    // Written for every drag, with or without freeform information, and independent of the notes
    // above, which also carry positions and card images.
    QVariantList noteObjects;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->type() == PLMBinderDocument::ImageType && document) {
            const QString path = document->filePathForBinderDocument(item);
            const QByteArray bytes = fileBytes(path);
            if (!bytes.isEmpty()) {
                noteObjects.append(
                    QVariantMap {{QStringLiteral("Type"), QStringLiteral("Image")}, {QStringLiteral("Data"), bytes},
                        {QStringLiteral("Name"), QString(titleOf(item) + u'.' + QFileInfo(path).suffix().toLower())}});
                // Reached only after the bytes were read. An image whose file is missing or empty
                // goes on below and is offered by its title.
                continue;
            }
        }
        QString text;
        // Only text types add their synopsis; the others give the title alone, and an item with no
        // text at all is left out.
        if (item->isTextType())
            text = cardText(item->title(), document ? document->synopsisOfBinderDocument(item) : QString());
        else
            text = item->title();
        if (!text.isEmpty())
            noteObjects.append(
                QVariantMap {{QStringLiteral("Type"), QStringLiteral("Text")}, {QStringLiteral("Data"), text}});
    }
    data->setData(PLMPasteboardTypeNoteObjects, platform::writeBinaryPropertyList(noteObjects));

    if (items.size() == 1) {
        const PLMBinderDocumentPointer& item = items.first();
        // Both places of the pattern are filled by one arg() call on purpose. A path such as
        // "/Work/One, Two" is escaped to "/Work/One%2C%20Two", and a second, chained call would
        // take the "%2" in it for the place of the identifier. Slashes stay unescaped.
        data->setData(PLMPasteboardTypeDocBookmarkURL,
            platform::writeBinaryPropertyList(
                QVariantMap {{QStringLiteral("URLString"),
                                 // Every character a URL path may not hold is escaped ("%", "?" and "#"
                                 // too), so that the package path reads back whatever it holds.
                                 QStringLiteral("x-plumener-item://%1?id=%2")
                                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(packagePath, "/")),
                                         QString::fromLatin1(QUrl::toPercentEncoding(item->uniqueID())))},
                    {QStringLiteral("Title"), item->title()}}));
    }
    // Of the steps above, only the one for a single text item calls setText(). Several items, or
    // one of another type, are offered as display titles, one to a line.
    if (!data->hasText()) {
        QStringList titles;
        for (const PLMBinderDocumentPointer& item : items)
            titles.append(titleOf(item));
        data->setText(titles.join(u'\n'));
    }
    return data;
}

bool PLMBinderController::setUpPasteboardForDrag_withBinderItems_source_freeformInfo(
    QClipboard& clipboard, const PLMBinderDocumentList& items, QObject* source, const QVariantMap& freeformInfo)
{
    PLMBinderPasteboardItem* item
        = pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source, freeformInfo);
    if (!item)
        return false;
    clipboard.clear();
    // The clipboard takes ownership. When it deletes the item, the pointer kept in
    // m_pasteboardItems turns null by itself.
    clipboard.setMimeData(item);
    return true;
}

void PLMBinderController::draggingSession_endedWithOperation_source(quint64 operation, QObject* source)
{
    Q_UNUSED(operation);
    Q_UNUSED(source);
    // A cancelled drag and a completed one end alike. The pasteboard items stay registered, since
    // one that is on the clipboard outlives the drag and may still be asked for its outline data.
    setDraggedItems({});
}

QByteArray PLMBinderController::outlineDataForBinderDocumentsWithUniqueIDs(const QStringList& uuids)
{
    // Items deleted since the drag began (the table keeps them for undo) are gone from the tree.
    PLMBinderDocumentList found;
    for (const PLMBinderDocumentPointer& item : binderDocumentsForUniqueIDs(uuids)) {
        // Being found by UUID is not enough: the climb to the topmost parent shows whether the
        // item still hangs from one of the binder's roots.
        PLMBinderDocumentPointer top = item;
        while (top->binderParent())
            top = top->binderParent();
        if (contents().contains(top))
            found.append(item);
    }
    // Items below another found item travel inside its record.
    QSet<const PLMBinderDocument*> all;
    // The set is filled before any record is made, so the order of the UUIDs does not matter: a
    // child listed ahead of its folder is still recognised as lying inside it.
    for (const PLMBinderDocumentPointer& item : found)
        all.insert(item.get());
    QVariantList records;
    // Opened once around all records. The function that makes a record reads texts but does not
    // open this access itself, so another caller has to do the same.
    if (pasteboardDocument())
        pasteboardDocument()->beginTemporaryTextStoragesAccess();
    for (const PLMBinderDocumentPointer& item : found) {
        bool inside = false;
        // Looks at every ancestor, not just the parent. If folder F holds folder G, which holds
        // text S, and only F and S were dragged, S gets no record of its own and arrives through
        // F's children.
        for (PLMBinderDocumentPointer up = item->binderParent(); up && !inside; up = up->binderParent())
            inside = all.contains(up.get());
        if (!inside)
            records.append(promisedDataInfoForBinderDocument_documentAttributes_RTFAttributes(item));
    }
    if (pasteboardDocument())
        pasteboardDocument()->endTemporaryTextStoragesAccess();
    return platform::writeBinaryPropertyList(records);
}

// Calls itself for the children, so one record holds a whole branch. Only "title" and "type" are
// present in every record; the other keys are added when there is something to put in them, and a
// reader must treat them as optional.
QVariantMap PLMBinderController::promisedDataInfoForBinderDocument_documentAttributes_RTFAttributes(
    const PLMBinderDocumentPointer& item)
{
    using namespace plmbinderdragsource;
    QVariantMap record {
        {QStringLiteral("title"), item->title()}, {QStringLiteral("type"), promisedDataTypeForBinderDocument(*item)}};
    if (metadataModel()) {
        QVariantList keywords;
        for (const QVariant& entry : item->keywords()) {
            const qint64 keywordID = entry.toMap().value(PLMKeywordIDKey).toLongLong();
            const std::optional<PLMKeywordInfo> keyword = metadataModel()->keywordLookup().keywordWithID(keywordID);
            // An item stores only keyword identifiers. One the lookup does not know, or whose
            // keyword has no title, is skipped, and if none remain the key is left out.
            if (!keyword || keyword->title.isEmpty())
                continue;
            QVariantMap info {{QStringLiteral("title"), keyword->title}};
            if (keyword->color.isValid())
                info.insert(QStringLiteral("color"), hexRGB(keyword->color));
            keywords.append(info);
        }
        if (!keywords.isEmpty())
            record.insert(QStringLiteral("keywords"), keywords);
    }
    PLMBinderPasteboardPort* document = pasteboardDocument();
    // Root folders, and any item when there is no document, contribute no synopsis, notes or data,
    // but their children are still collected below.
    if (document && !item->isSpecialRootFolderType()) {
        // Notes and comments go inline, links to saved web pages point at the pages' addresses and the other
        // item links go, since the receiver knows nothing of this project.
        const auto prepared = [this](const platform::AttributedString& text) {
            // The changes are made to a copy, so the project's own text keeps its comments and
            // links.
            platform::MutableAttributedString copy = JXAttributedStringPlumener::
                attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
                    text, 1, QString());
            // Must run before the removal below, which would otherwise take the links to web pages
            // away before they could be turned into addresses.
            PLMBinderWebDocumentLinks::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(copy, *this);
            JXMutableAttributedStringPlumener::removePlumenerLinksFromRange(copy, platform::Range {0, copy.length()});
            return copy;
        };
        const QString synopsis = document->synopsisOfBinderDocument(item);
        if (!synopsis.isEmpty())
            record.insert(QStringLiteral("synopsis"), synopsis);
        const platform::AttributedString notes = document->notesTextOfBinderDocument(item);
        if (!notes.isEmpty())
            record.insert(QStringLiteral("notesData"), document->exportedRTFForText(prepared(notes)));
        // "data" holds RTF for text types and the unchanged bytes of the file for the others;
        // "type" and "pathExtension" tell a reader which to expect.
        if (item->isTextType()) {
            const platform::AttributedString text = document->mainTextOfBinderDocument(item);
            if (!text.isEmpty())
                record.insert(QStringLiteral("data"), document->exportedRTFForText(prepared(text)));
        } else {
            const QString path = document->filePathForBinderDocument(item);
            QFile file(path);
            if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
                record.insert(QStringLiteral("data"), file.readAll());
                // The extension stored with the item wins over the suffix of the file. If the file
                // cannot be opened, neither "data" nor "pathExtension" is written.
                const QString extension
                    = item->pathExtension().isEmpty() ? QFileInfo(path).suffix() : item->pathExtension();
                record.insert(QStringLiteral("pathExtension"), extension);
            }
        }
    }
    if (item->childCount() > 0) {
        QVariantList children;
        for (const PLMBinderDocumentPointer& child : item->binderChildren())
            children.append(promisedDataInfoForBinderDocument_documentAttributes_RTFAttributes(child));
        record.insert(QStringLiteral("children"), children);
    }
    return record;
}

// Runs when the main document closes and again on destruction. The first run empties the list, so
// the second finds nothing unless items were written in between.
void PLMBinderController::clearDataProviderPasteboardIfNecessary()
{
    // The clipboard needs a GUI application. Under a plain QCoreApplication the pointer stays null
    // and only the promises are withdrawn.
    QClipboard* clipboard
        = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    const QMimeData* onClipboard = clipboard ? clipboard->mimeData() : nullptr;
    bool clearClipboard = false;
    for (const QPointer<PLMBinderPasteboardItem>& item : std::as_const(m_pasteboardItems)) {
        if (!item)
            continue;
        // Asked before the withdrawal below, after which the item could no longer be expected to
        // report the promise. Items are compared by address, so contents that this controller did
        // not write are left alone.
        if (item == onClipboard && item->promisesType(PLMPasteboardTypeOutlineData))
            clearClipboard = true;
        item->withdrawPromise();
    }
    // The clipboard is cleared only after the loop: clearing it may delete the item, and inside
    // the loop the withdrawal would then go through a null pointer. With the list empty,
    // binderDocumentsDragIsLocal() can recognise a drag only by its source window.
    m_pasteboardItems.clear();
    if (clearClipboard)
        clipboard->clear();
}
