// Binder items dropped or pasted into the editor's text: links to the items (over the dropped-on selection,
// or titled), their images, rich text moved between the project's views, and links to items of another
// open project.

#include "app/ports/PLMWindowPort.h"
#include "app/textview/PLMTextView.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include "platform/appkit/Document.h"
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QUrlQuery>

using platform::AttributedString;
using platform::Range;

namespace plmtextviewpasteboard {

// Image files larger than this are not read into the text.
constexpr qint64 MaximumImageFileSize = 512LL * 1024 * 1024;

// Used for the readable types, the draggable types and the drag-enter check alike. A type added
// here also needs a branch in readSelectionFromPasteboard_type, or it goes to the base class.
const QStringList& itemTypes()
{
    static const QStringList types {PLMPasteboardTypeBinderUUID, PLMPasteboardTypeBinderImage,
        PLMPasteboardTypeLinksToC, PLMPasteboardTypeStructuredLinks};
    return types;
}

// Missing data, unreadable data and any root other than a dictionary all give an empty map, so
// callers need only test the fields they look up.
QVariantMap dictionaryOf(const QMimeData& data, const QString& type)
{
    const std::optional<QVariant> value = platform::readPropertyList(data.data(type));
    return value && value->typeId() == QMetaType::QVariantMap ? value->toMap() : QVariantMap();
}

// A name for the file with no folder in it and no leading dots.
QString plainFilename(const QString& filename)
{
    QString name = filename;
    // Either kind of slash counts as a separator, whatever the platform: "a/b\..x.png" is cut to
    // "..x.png" and then to "x.png". A name made only of dots ends up empty, which the image
    // reader has to allow for.
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (separator >= 0)
        name = name.mid(separator + 1);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name;
}

PLMWindowPort* mainWindowOf(PLMProjectPort* document)
{
    return document ? PLMWindowPort::of(PLMProjectMainWindowPort::of(document)->mainWindowController()) : nullptr;
}

} // namespace plmtextviewpasteboard

namespace plmpb = plmtextviewpasteboard;

// --- Accepted and preferred types

QStringList PLMTextView::readablePasteboardTypes() const
{
    // Item types are offered only with both a binder, which resolves the identifiers, and rich
    // text, which can hold links and pictures. They follow the inherited types in the list.
    QStringList types = ZRTTextView::readablePasteboardTypes();
    if (binderController() && isRichText())
        types << plmpb::itemTypes();
    return types;
}

QStringList PLMTextView::acceptableDragTypes() const
{
    // Keeps the same condition as the readable types, so that a drag is offered no item type that
    // a paste would lack.
    QStringList types = ZRTTextView::acceptableDragTypes();
    if (binderController() && isRichText())
        types << plmpb::itemTypes();
    return types;
}

// Decides in three steps: the item types governed by the Option key, then the base class's choice
// if it is richer than a plain string, and last any item type in place of that string.
QString PLMTextView::preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
    const QStringList& offeredTypes, const std::optional<QStringList>& allowedTypes) const
{
    if (!isRichText())
        return ZRTTextView::preferredPasteboardTypeFromArray_restrictedToTypesFromArray(offeredTypes, allowedTypes);
    const bool option = optionKeyHeld();
    const bool imageOffered = offeredTypes.contains(PLMPasteboardTypeBinderImage);
    // The comparison below covers four cases. A text item without Option and an image item with
    // Option give equal values and yield the link; an image item without Option goes on to the
    // picture, and a text item with Option goes on to the base class's choice.
    if (offeredTypes.contains(PLMPasteboardTypeBinderUUID)
        && pasteboardTypeIsAllowed(allowedTypes, PLMPasteboardTypeBinderUUID)) {
        // An image item inserts its picture and, with Option, a link; any other item a link and, with
        // Option, what the text itself would take.
        if (imageOffered == option)
            return PLMPasteboardTypeBinderUUID;
    }
    if (imageOffered && pasteboardTypeIsAllowed(allowedTypes, PLMPasteboardTypeBinderImage))
        return PLMPasteboardTypeBinderImage;
    const QString base
        = ZRTTextView::preferredPasteboardTypeFromArray_restrictedToTypesFromArray(offeredTypes, allowedTypes);
    // Only a plain string gives way to the item types. If a text item dragged with Option offers
    // nothing better than a string, the loop below therefore still picks its identifier type.
    if (base != ZRTPasteboardTypeString && base != ZRTPasteboardTypeOlderString)
        return base;
    // The order is the preference when several of these types are offered.
    for (const QString& type :
        {PLMPasteboardTypeBinderUUID, PLMPasteboardTypeLinksToC, PLMPasteboardTypeStructuredLinks}) {
        if (offeredTypes.contains(type) && pasteboardTypeIsAllowed(allowedTypes, type))
            return type;
    }
    return base;
}

// --- Drops

bool PLMTextView::dropComesFromOutsideProject(const QDropEvent& event, QObject* source, const PLMProjectPort* document)
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = source;
    // Without a project there is nothing to contain the source, so every drop counts as external.
    return !(document && PLMProjectTextMenusPort::of(document)->containsSourceOfDrag(info));
}

// A range is inside a saved one if joining the two adds nothing. With {10, 5} saved, {12, 2} joins
// to {10, 5} and is inside, while {14, 3} joins to {10, 7} and is not. Empty saved ranges never
// match.
bool PLMTextView::rangeLiesInsideOneOf(Range range, const QList<Range>& ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
        [&](Range saved) { return saved.length > 0 && platform::unionRange(saved, range) == saved; });
}

bool PLMTextView::performDragOperation(QDropEvent* event, QObject* source)
{
    // Both members describe the drop in progress: readSelectionFromPasteboard_type consults the
    // flag, and deleteDraggedTextFromSource the source. They are set before the base class handles
    // the event and cleared after it, so a later paste isn't mistaken for an external drop.
    m_dragExternal = dropComesFromOutsideProject(*event, source, mainDocument());
    m_dragSource = source;
    ZRTTextView::dropEvent(event);
    m_dragExternal = false;
    m_dragSource = nullptr;
    return event->isAccepted();
}

void PLMTextView::dropEvent(QDropEvent* event)
{
    // Qt gives a null source for drags that start in another application.
    performDragOperation(event, event->source());
}

void PLMTextView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Accepts item drags here, under the same rich-text and binder conditions as the type lists,
    // and leaves every other drag to the base class.
    if (data && isEditable() && isRichText() && binderController()
        && std::any_of(plmpb::itemTypes().begin(), plmpb::itemTypes().end(),
            [&](const QString& type) { return data->hasFormat(type); })) {
        event->acceptProposedAction();
        return;
    }
    ZRTTextView::dragEnterEvent(event);
}

// Holding Option keeps the source text, which turns the move into a copy.
void PLMTextView::deleteDraggedTextFromSource()
{
    if (!optionKeyHeld())
        deleteDraggedTextFromSourceView(m_dragSource.data(), *this, mainDocument());
}

// Deletes what the source view has selected at this moment, so it depends on that selection still
// being the dragged text. The source must be another text view of one of two classes, in a window
// that belongs to this project.
void PLMTextView::deleteDraggedTextFromSourceView(
    QObject* dragSource, const platform::TextView& target, PLMProjectPort* document)
{
    auto* source = dynamic_cast<platform::TextView*>(dragSource);
    if (!source || source == &target)
        return;
    // The exact class name is compared, so a subclass with its own meta-object isn't matched.
    const QString className = QString::fromLatin1(source->metaObject()->className());
    if (className != QLatin1String("PLMTextView") && className != QLatin1String("PLMNotesTextView"))
        return;
    const platform::WindowController* controller = platform::WindowController::controllerForWindow(source->window());
    if (!document || !controller)
        return;
    // Controllers are compared by identity, so text dragged from another project's window stays
    // where it was.
    const auto& controllers = PLMProjectDocumentPort::of(document)->platformDocument().windowControllers();
    if (std::none_of(
            controllers.begin(), controllers.end(), [&](const auto& owned) { return owned.get() == controller; }))
        return;
    JXTextViewAdditions::smartDeleteCharactersInRanges(*source, source->rangesForUserTextChange());
}

// --- Reading

bool PLMTextView::readSelectionFromPasteboard_type(const QMimeData& data, const QString& type)
{
    // The flag is taken and cleared at once, so it applies to one read only, whichever branch
    // returns.
    const bool external = m_dragExternal;
    m_dragExternal = false;
    if (!isRichText())
        return ZRTTextView::readSelectionFromPasteboard_type(data, type);
    if (!external && type == JXPasteboardTypeFormattedText && isReadingDragPasteboard()) {
        // Rich text dragged between the project's views moves.
        const bool read = ZRTTextView::readSelectionFromPasteboard_type(data, type);
        // The source is deleted only after a successful read; otherwise a refused drop would lose
        // the text.
        if (read && platform::UserDefaults::standard().boolForKey(PLMDeleteDraggedText))
            deleteDraggedTextFromSource();
        return read;
    }
    if (type == PLMPasteboardTypeBinderImage)
        return readBinderImageFromPasteboard(data);
    if (type == PLMPasteboardTypeBinderUUID || type == PLMPasteboardTypeLinksToC
        || type == PLMPasteboardTypeStructuredLinks) {
        // Comes before the binder is asked, since another project's identifiers mean nothing to
        // it. An external drag whose link names this very project isn't diverted and is read like
        // a local one.
        if (external && shouldFallBackOnExternalLinkDragFromPasteboard_mainDocument(data, mainDocument()))
            return fallBackOnExternalLinkDragFromPasteboard_textView(data, *this);
        // An empty result means that the drop wasn't a link over the selection, and reading goes
        // on to insert a list. A contained true or false is final.
        if (isReadingDragPasteboard() && data.hasFormat(PLMPasteboardTypeBinderUUID)) {
            if (const std::optional<bool> linked = linkSelectionToDroppedItem(data))
                return *linked;
        }
        if (type == PLMPasteboardTypeLinksToC)
            return readTableOfContentsFromPasteboard(data, type);
        return readLinkedListFromPasteboard_type(data, type);
    }
    return ZRTTextView::readSelectionFromPasteboard_type(data, type);
}

bool PLMTextView::readBinderImageFromPasteboard(const QMimeData& data)
{
    return readBinderImageFromPasteboard_textView(data, *this, mainDocument(), currentBinderDocument());
}

bool PLMTextView::readBinderImageFromPasteboard_textView(
    const QMimeData& data, JXBaseTextView& view, PLMProjectPort* document, const PLMBinderDocumentPointer& currentItem)
{
    const QVariantMap info = plmpb::dictionaryOf(data, PLMPasteboardTypeBinderImage);
    const QString path = info.value(QStringLiteral("path")).toString();
    const QString uuid = info.value(QStringLiteral("BinderUUID")).toString();
    PLMBinderTree* binder = document ? PLMProjectBinderPort::of(document)->binderController() : nullptr;
    platform::TextStorage* storage = view.textStorage();
    const QList<Range> ranges = view.rangesForUserTextChange();
    // A view without a project may go on without a binder, but a project whose binder is
    // unavailable is refused.
    if (path.isEmpty() || uuid.isEmpty() || !storage || ranges.isEmpty() || (document && !binder))
        return false;
    // Only a file in the named item's own folder of this project: the pasteboard may come from anywhere.
    // A view without a project (notes shown outside one) takes only a file in an item folder of some
    // package ("Files/Data/<BinderUUID>/").
    const QFileInfo file(path);
    // The canonical path has symbolic links and ".." resolved, so the folder test below compares
    // real locations. It is empty if the file doesn't exist.
    const QString filePath = file.canonicalFilePath();
    const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    QString itemFolder;
    if (document) {
        // The folder is made canonical too; with a symbolic link on the way to the data folder,
        // the two paths would otherwise not match.
        itemFolder
            = QFileInfo(QDir(PLMBinderProjectPort::of(document)->dataFolderPath()).filePath(uuid)).canonicalFilePath();
        if (!item)
            return false;
    } else {
        QDir folder = QFileInfo(filePath).dir();
        // Kept before the walk below, because each cdUp moves the folder object itself. For
        // "/p/Files/Data/U1/a.png" the walk sees U1, Data and Files in turn, while the item folder
        // stays "/p/Files/Data/U1".
        itemFolder = folder.path();
        const bool inItemFolder = folder.dirName() == uuid && folder.cdUp() && folder.dirName() == u"Data"
            && folder.cdUp() && folder.dirName() == u"Files";
        if (!inItemFolder)
            return false;
    }
    // The added slash keeps folder "U1" from matching a file in "U12". The test for an empty
    // folder matters as well, because a bare slash would match any absolute Unix path.
    if (itemFolder.isEmpty() || !file.isFile() || !filePath.startsWith(itemFolder + u'/'))
        return false;
    const QString filename = plmpb::plainFilename(info.value(QStringLiteral("filename")).toString());
    const Range range = ranges.first();

    // With this setting the text refers to the file and a back link is recorded; otherwise the
    // image data is embedded and no back link is added.
    if (platform::UserDefaults::standard().boolForKey(PLMBinderImageDraggingCreatesLinks)) {
        if (!view.insertSymbolicImageWithDestinationURL_range_preferredFilename(
                QUrl::fromLocalFile(filePath), range, filename))
            return false;
        addImageBackLink(document, uuid, currentItem);
        return true;
    }
    // Checked before reading, because readAll brings the whole file into memory.
    if (file.size() > plmpb::MaximumImageFileSize)
        return false;
    QFile reader(filePath);
    if (!reader.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = reader.readAll();
    if (bytes.isEmpty())
        return false;
    const AttributedString image = JXAttributedStringAttachmentsMac::attributedStringWithImageData_filename(
        bytes, filename.isEmpty() ? QStringLiteral("PastedGraphic") : filename);
    if (image.isEmpty() || !view.shouldChangeTextInRange(range, image.string()))
        return false;
    // A picture that replaces a selection takes over the attributes of its first character; one
    // inserted at a caret takes the typing attributes.
    platform::Attributes attributes = range.length > 0 && range.location < storage->length()
        ? storage->attributesAtIndex(range.location)
        : view.typingAttributes();
    // Only the attachment is carried over from the image string, so the picture otherwise has the
    // formatting of the surrounding text.
    attributes.insert(platform::AttachmentAttributeName, image.attribute(platform::AttachmentAttributeName, 0));
    storage->replaceCharacters(range, AttributedString(image.string(), attributes));
    view.setSelectedRange(Range(range.location + image.length(), 0));
    view.didChangeText();
    return true;
}

// Has three outcomes: no value when the drop doesn't qualify or the change is refused, false for
// an item the binder doesn't know, and true once the link is set.
std::optional<bool> PLMTextView::linkSelectionToDroppedItem(const QMimeData& data)
{
    const std::optional<QVariant> list = platform::readPropertyList(data.data(PLMPasteboardTypeBinderUUID));
    const QStringList uuids = list && list->typeId() == QMetaType::QVariantList ? list->toStringList() : QStringList();
    const std::optional<QList<Range>> saved = preDropSelectedRanges();
    const QList<Range> ranges = rangesForUserTextChange();
    platform::TextStorage* storage = textStorage();
    PLMBinderController* binder = binderController();
    // Needs exactly one item and a drop point inside the selection as it was before the drag. Two
    // items dropped on a selection therefore become a list at the drop point.
    if (uuids.size() != 1 || !saved || saved->isEmpty() || saved->first().length == 0 || ranges.isEmpty() || !storage
        || !binder || !rangeLiesInsideOneOf(ranges.first(), *saved))
        return std::nullopt;
    const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuids.first());
    if (!item)
        return false;
    // No replacement text is passed, since only attributes change.
    if (!shouldChangeTextInRanges(*saved, std::nullopt))
        return std::nullopt;
    const QString link = JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID());
    storage->beginEditing();
    // The link goes on every saved range, not just the one that was dropped on, so a multiple
    // selection is linked as a whole.
    for (const Range& range : *saved) {
        storage->addAttribute(platform::LinkAttributeName, link, range);
        storage->addAttribute(platform::ToolTipAttributeName, QString(), range);
    }
    storage->endEditing();
    didChangeText();
    addBackLinkToBinderDocument(item);
    return true;
}

void PLMTextView::addBackLinkToBinderDocument(const PLMBinderDocumentPointer& target)
{
    // Without a project or a main window no back link is recorded, and the text change stands
    // regardless.
    if (PLMWindowPort* window = plmpb::mainWindowOf(mainDocument()))
        window->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, currentBinderDocument());
}

// --- Items of another project

std::optional<PLMTextView::ExternalItemLink> PLMTextView::externalItemLinkFromURLString(const QString& urlString)
{
    // A cheap test of the prefix, in any letter case, that turns away other strings, the empty one
    // included, before any parsing.
    if (!urlString.startsWith(PLMExternalItemLinkPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QUrl url(urlString);
    if (!url.isValid())
        return std::nullopt;
    ExternalItemLink link;
    // The package is the whole path (a host, as older links wrote it, belongs to it); the identifier is the
    // "id" query, or the last path component after the package in links without one.
    QString path = url.path(QUrl::FullyDecoded);
    // A host "shared" with the path "/Novel.plum" becomes "/shared/Novel.plum".
    if (!url.host().isEmpty())
        path = u'/' + url.host(QUrl::FullyDecoded) + path;
    link.uniqueID = QUrlQuery(url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    // Without an "id" query, "/shared/Novel.plum/U1" splits into the package "/shared/Novel.plum"
    // and the identifier "U1". A path that already ends in the package suffix has nothing to split
    // off, so the identifier stays empty and the link is still returned.
    if (link.uniqueID.isEmpty() && !path.endsWith(QStringLiteral(".plum"), Qt::CaseInsensitive)) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0) {
            link.uniqueID = path.mid(slash + 1);
            path = path.left(slash);
        }
    }
    // Trailing slashes would defeat the suffix test below; the size check leaves a lone "/" alone.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (!path.endsWith(QStringLiteral(".plum"), Qt::CaseInsensitive))
        return std::nullopt;
    link.projectPath = path;
    return link;
}

// True only for a well-formed item link whose package is not this project's. Data without such a
// link is left to the normal reading, and without a project any valid item link falls back.
bool PLMTextView::shouldFallBackOnExternalLinkDragFromPasteboard_mainDocument(
    const QMimeData& data, const PLMProjectPort* document)
{
    const QString urlString
        = plmpb::dictionaryOf(data, PLMPasteboardTypeDocBookmarkURL).value(QStringLiteral("URLString")).toString();
    const std::optional<ExternalItemLink> link = externalItemLinkFromURLString(urlString);
    if (!link)
        return false;
    return !document
        || !JXFileManagerExtensions::path_isEqualToPath(
            link->projectPath, PLMProjectPathPort::of(document)->projectPath());
}

// Works from the address and title on the pasteboard alone, without a binder, because the linked
// item belongs to another project.
bool PLMTextView::fallBackOnExternalLinkDragFromPasteboard_textView(const QMimeData& data, JXBaseTextView& textView)
{
    const QVariantMap info = plmpb::dictionaryOf(data, PLMPasteboardTypeDocBookmarkURL);
    const QString urlString = info.value(QStringLiteral("URLString")).toString();
    const QString title = info.value(QStringLiteral("Title")).toString();
    platform::TextStorage* storage = textView.textStorage();
    const QList<Range> ranges = textView.rangesForUserTextChange();
    if (urlString.isEmpty() || !storage || ranges.isEmpty())
        return false;
    const QUrl url(urlString);
    const Range range = ranges.first();
    // Dropped onto the selection: the selection becomes the link.
    const std::optional<QList<Range>> saved = textView.preDropSelectedRanges();
    // If the view refuses this attribute change, control goes on to the title insertion below,
    // which asks again with its own range and text.
    if (saved && !saved->isEmpty() && saved->first().length > 0 && rangeLiesInsideOneOf(range, *saved)
        && textView.shouldChangeTextInRanges(*saved, std::nullopt)) {
        storage->beginEditing();
        for (const Range& selected : *saved) {
            storage->addAttribute(platform::LinkAttributeName, url, selected);
            storage->addAttribute(platform::ToolTipAttributeName, QString(), selected);
        }
        storage->endEditing();
        textView.didChangeText();
        return true;
    }
    // An empty title would leave no characters to carry the link, so the drop fails instead.
    if (title.isEmpty() || !textView.shouldChangeTextInRange(range, title))
        return false;
    // The inserted title takes the typing attributes with the link added, whereas linking a
    // selection keeps the formatting it had.
    platform::Attributes attributes = textView.typingAttributes();
    attributes.insert(platform::LinkAttributeName, url);
    attributes.insert(platform::ToolTipAttributeName, QString());
    storage->replaceCharacters(range, AttributedString(title, attributes));
    textView.setSelectedRange(Range(range.location + title.size(), 0));
    textView.didChangeText();
    return true;
}
