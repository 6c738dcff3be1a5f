// What an editor pane's header bar shows for the pane's content, what the bar asks of the pane, what the user
// drops onto the bar (items, a collection, a snapshot, a file, a web address, a picture, keywords) and what
// the user drags out of its icon.

#include "app/binder/PLMArchiveValues.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/io/RtfReader.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace plmpaneheader {

// Fills the pane's header bar from its content and turns drops on that bar into navigation. A drop
// passes through twice: headerView_validateDrop names the operation while the drag hovers, and
// headerView_acceptDrop reads the data afresh and does the work. Both test the formats in a fixed
// order, because one drag can offer several at once, and the first match decides. Items,
// collections, snapshots and keywords are taken only from a drag of this project, while files, web
// addresses and pictures may come from elsewhere. The header's icon serves as a drag source for
// the same items and collections.
const QString collectionIDType = QStringLiteral("com.quorvane.plumener.pasteboard.collectionID");
const QString uriListType = QStringLiteral("text/uri-list");
const QString rtfType = QStringLiteral("text/rtf");
const QString itemLinkScheme = QStringLiteral("plumlnk");
const QString commentLinkScheme = QStringLiteral("plumcmt");
const QString externalItemLinkPrefix = QStringLiteral("x-plumener-item://");
// Outside data is read only up to this size.
constexpr qsizetype dropDataLimit = 64 * 1024 * 1024;

bool optionHeld(const platform::DraggingInfo& info)
{
    return info.modifierFlags & platform::ModifierFlag::Option;
}

// Data over the limit is not cut short but replaced by an empty array, so the readers treat it
// like a missing format. Exactly 67,108,864 bytes still pass.
QByteArray boundedData(const QMimeData* data, const QString& type)
{
    const QByteArray bytes = data->data(type);
    return bytes.size() > dropDataLimit ? QByteArray() : bytes;
}

// The UUIDs of a binder drag: a property list of UUID strings (or one UUID).
QStringList draggedUUIDs(const QMimeData* data)
{
    const std::optional<QVariant> list = platform::readPropertyList(boundedData(data, PLMPasteboardTypeBinderUUID));
    if (!list)
        return {};
    // The list form is tried first and a single string second. Anything else gives an empty list,
    // which callers have to expect.
    if (const std::optional<QStringList> uuids = PLMArchiveValues::stringListValue(*list))
        return *uuids;
    if (const std::optional<QString> uuid = PLMArchiveValues::stringValue(*list))
        return {*uuid};
    return {};
}

// The keywords of a keyword drag, each read through the type-checked archive reader.
PLMKeywordList draggedKeywords(const QMimeData* data)
{
    PLMKeywordList keywords;
    const std::optional<QVariant> list = platform::readPropertyList(boundedData(data, PLMPasteboardTypeKeyword));
    const std::optional<QVariantList> archives = list ? PLMArchiveValues::listValue(*list) : std::nullopt;
    for (const QVariant& value : archives.value_or(QVariantList())) {
        const std::optional<QVariantMap> archive = PLMArchiveValues::mapValue(value);
        if (!archive)
            continue;
        // An entry that cannot be decoded, or whose identifier is negative, is left out, and the
        // remaining keywords are still used.
        const PLMKeywordPointer keyword = JXBaseNode::initWithCoder<PLMKeyword>(*archive);
        if (keyword && keyword->keywordID() >= 0)
            keywords.append(keyword);
    }
    return keywords;
}

QList<QUrl> urlsOf(const QMimeData* data)
{
    return data->hasUrls() ? data->urls() : QList<QUrl>();
}

std::optional<QUrl> firstFileURL(const QMimeData* data)
{
    // Takes the first local file even when other addresses come before it in the drag.
    for (const QUrl& url : urlsOf(data)) {
        if (url.isLocalFile())
            return url;
    }
    return std::nullopt;
}

// The picture of a drop: any image type Qt reads.
QImage droppedImage(const QMimeData* data)
{
    // A picture Qt has already decoded is preferred. Otherwise the raw image formats are tried in
    // the order offered until one can be read.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QStringLiteral("image/")))
            continue;
        const QImage image = QImage::fromData(boundedData(data, format));
        if (!image.isNull())
            return image;
    }
    return {};
}

// Looks at the offered formats and decodes nothing, so a true answer does not promise a readable
// picture; droppedImage settles that.
bool hasImageData(const QMimeData* data)
{
    if (data->hasImage())
        return true;
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
        [](const QString& format) { return format.startsWith(QStringLiteral("image/")); });
}

// The first picture of rich text (rich text packages have no form on this platform).
QImage firstImageInRTF(const QMimeData* data)
{
    const std::optional<platform::AttributedString> text = platform::RtfReader::read(boundedData(data, rtfType));
    if (!text)
        return {};
    const std::optional<platform::Image> image
        = JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(
            *text, platform::Range(0, text->length()), nullptr, nullptr);
    if (!image || image->isNull())
        return {};
    const QSizeF size = image->size();
    // Fractions are dropped and each side is at least 1, so a tiny picture does not become an
    // empty one: 0.4 by 20.7 points gives 1 by 20 pixels.
    return image->rasterised(QSize(std::max(1, int(size.width())), std::max(1, int(size.height()))));
}

bool isItemLink(const QUrl& url)
{
    return url.scheme().compare(itemLinkScheme, Qt::CaseInsensitive) == 0;
}

bool isCommentLink(const QUrl& url)
{
    return url.scheme().compare(commentLinkScheme, Qt::CaseInsensitive) == 0;
}

// "plumlnk://UUID": the UUID.
QString itemLinkUUID(const QUrl& url)
{
    // The identifier normally stands where a URL has its host. If the host is empty, the last path
    // segment is used, so a path of "/ab12" gives "AB12". QUrl keeps hosts in lower case, hence
    // the conversion to upper case before the lookup.
    QString uuid = url.host(QUrl::FullyDecoded);
    if (uuid.isEmpty())
        uuid = url.path().section(QLatin1Char('/'), -1);
    return uuid.toUpper();
}

} // namespace plmpaneheader

// --- What the header shows

void PLMDocumentViewController::updateHeaderViewWithCurrentDocument()
{
    const PLMBinderDocumentList items = binderDocuments();
    if (m_editorContentType == 0 || items.isEmpty()) {
        // A snapshot or an outside file keeps the title it was shown with.
        if (m_isDisplayingSnapshot || m_isDisplayingExternalMedia)
            return;
        // An empty pane clears the fields one by one, so nothing of the former item stays in the
        // bar.
        m_headerView->setEditable(false);
        m_headerView->setStringValue(QString());
        m_headerView->setStringValueForDisplayOnly(false);
        m_headerView->setPrefix(QString());
        m_headerView->setPlaceholderString(QString());
        m_headerView->setIcon(QIcon());
        return;
    }
    const auto titleOf = [this](const PLMBinderDocumentPointer& item) {
        return m_mainDocument ? PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item)
                              : item->title();
    };
    const auto placeholderFor = [](const PLMBinderDocumentPointer& item) {
        return item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
    };
    const PLMBinderDocumentPointer first = items.first();
    // Content type 5 stands for several documents, here as in the toolbar title.
    const bool several = m_editorContentType == 5;
    const unsigned mode = editorViewMode();
    // In a joined text the current item is the part at the insertion point.
    PLMBinderDocumentPointer current = currentBinderDocument();
    // A current item that is not among the joined parts is dropped, so that the bar does not offer
    // its title for editing beside a text that does not contain it.
    if (mode == 1 && m_editorContentType != 1 && current
        && !binderDocumentsForPlumeningsUUIDs().contains(current->uniqueID()))
        current = nullptr;
    QString prefix;
    QString placeholder;
    bool displayOnly = false;
    bool editable = false;
    QString string;
    QIcon icon;
    // The joined text has three cases: a part at the insertion point, parts without a current one,
    // and no parts at all. For a folder "Draft" with the insertion point in "Scene 2", the prefix
    // is "Draft:" and the editable title is "Scene 2".
    if (mode == 1 && m_editorContentType != 1) {
        if (current) {
            prefix = several ? platform::localized("Multiple Selection:") : QStringLiteral("%1:").arg(titleOf(first));
            editable = true;
            string = titleOf(current);
            // An item without a title of its own is still given a display title. The flag marks
            // that string as display only, so it is not taken for the real title.
            displayOnly = current->title().isEmpty();
            placeholder = placeholderFor(current);
        } else if (!binderDocumentsForPlumeningsUUIDs().isEmpty()) {
            string = several ? platform::localized("Multiple Selection") : titleOf(first);
        } else {
            string = several ? platform::localized("Multiple Selection (No Text)")
                             : platform::localized("%1 (No Text)").arg(titleOf(first));
        }
        icon = several ? imageNamed(QStringLiteral("MultiDocText")) : iconForBinderDocument(first);
    } else if (several) {
        // Several documents share no single title, so the bar stays uneditable and only the icon
        // tells the view modes apart.
        string = platform::localized("Multiple Selection");
        icon = imageNamed(mode == 2 ? QStringLiteral("MultiDocCorkboard")
                : mode == 3         ? QStringLiteral("MultiDocOutliner")
                                    : QStringLiteral("MultiDocText"));
    } else if (current) {
        editable = true;
        string = titleOf(current);
        displayOnly = current->title().isEmpty();
        placeholder = placeholderFor(current);
        icon = iconForBinderDocument(current);
    } else {
        setMessage(platform::localized("No Selection"));
    }
    // The fields are set together from the local values, including the empty ones, so nothing from
    // the previous content survives a change of case.
    m_headerView->setEditable(editable);
    m_headerView->setStringValue(string);
    m_headerView->setStringValueForDisplayOnly(displayOnly);
    m_headerView->setPrefix(prefix);
    m_headerView->setPlaceholderString(placeholder);
    m_headerView->setIcon(icon);
    m_headerView->updateNavigationArrows();
}

// --- Questions of the header bar

QWidget* PLMDocumentViewController::mainViewForHeaderView(PLMHeaderView&)
{
    return currentView();
}

QString PLMDocumentViewController::toolTipForHeaderView(PLMHeaderView& headerView)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer current = currentBinderDocument();
    // Only this pane's own bar gets a tip, and only while there is a current item whose path can
    // be shown.
    if (&headerView != m_headerView || !binder || !current)
        return {};
    return binder->pathOfBinderDocument(current);
}

void PLMDocumentViewController::headerViewDidEndEditing_textMovement(
    PLMHeaderView&, PLMHeaderView::TextMovement movement)
{
    // These three ways of ending the edit hand the focus back to the content. Any other ending
    // leaves the focus alone.
    if (movement == PLMHeaderView::TextMovement::Return || movement == PLMHeaderView::TextMovement::Tab
        || movement == PLMHeaderView::TextMovement::Cancel)
        makeCurrentViewFirstResponder();
}

bool PLMDocumentViewController::ownsGoToMenu(const QMenu* menu) const
{
    // The null test comes first, because a null menu would otherwise equal a pane menu that does
    // not exist.
    return menu && (menu == goToHeaderMenu() || menu == documentPathMenu());
}

bool PLMDocumentViewController::dragComesFromThisProject(const platform::DraggingInfo& info) const
{
    PLMBinderController* binder = binderController();
    return binder && binder->binderDocumentsDragIsLocal(info);
}

// --- Drops

quint64 PLMDocumentViewController::headerView_validateDrop(PLMHeaderView&, const platform::DraggingInfo& info)
{
    using namespace plmpaneheader;
    using namespace platform::DragOperation;
    // This step only answers with an operation and changes nothing in the pane. None refuses the
    // drop.
    const QMimeData* data = info.data;
    PLMBinderController* binder = binderController();
    if (!data || !binder)
        return None;
    if (data->hasFormat(PLMPasteboardTypeKeyword)) {
        // Keywords are added to the current item, so there must be one, and it must not be an
        // unmovable root folder.
        const PLMBinderDocumentPointer current = currentBinderDocument();
        if (!dragComesFromThisProject(info) || !current)
            return None;
        return PLMBinderController::documentsContainUnmovableRootFolder({current}) ? None : Copy;
    }
    if (data->hasFormat(PLMPasteboardTypeBinderUUID) || data->hasFormat(PLMPasteboardTypeSnapshot)) {
        if (!dragComesFromThisProject(info))
            return None;
        const QStringList uuids = plmpaneheader::draggedUUIDs(data);
        // A single item dragged with Option is answered with Copy, since such a drop opens it in
        // the copyholder. Several items, or none as in a snapshot drag without identifiers, give
        // Generic.
        if (uuids.isEmpty() || !plmpaneheader::optionHeld(info) || uuids.size() != 1)
            return Generic;
        const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuids.first());
        // An editor representation is not an ordinary item and cannot be put in the copyholder, so
        // it is refused along with unknown identifiers.
        if (!item || item->type() == PLMBinderDocument::EditorRepresentationType)
            return None;
        return PLMBinderController::documentsContainUnmovableRootFolder({item}) ? None : Copy;
    }
    if (data->hasFormat(collectionIDType))
        return dragComesFromThisProject(info) ? Generic : None;
    // Local files are tested before other addresses, so a file does not end up in the web branch
    // below.
    if (firstFileURL(data))
        return Generic;
    // Only the first address counts. An item link is accepted if it names an item of this project;
    // comment links and links with the external item prefix are refused, and other addresses are
    // offered as web pages.
    if (const QList<QUrl> urls = urlsOf(data); !urls.isEmpty()) {
        const QUrl& url = urls.first();
        if (url.toString().startsWith(externalItemLinkPrefix, Qt::CaseInsensitive) || isCommentLink(url))
            return None;
        if (isItemLink(url))
            return binder->binderDocumentForUniqueID(itemLinkUUID(url)) ? Copy : None;
        return Generic;
    }
    // The picture is decoded already at this stage, so the bar does not offer to take image data
    // that cannot be read.
    if (hasImageData(data))
        return droppedImage(data).isNull() ? None : Generic;
    if (data->hasFormat(rtfType))
        return firstImageInRTF(data).isNull() ? None : Generic;
    return None;
}

bool PLMDocumentViewController::headerView_acceptDrop(PLMHeaderView&, const platform::DraggingInfo& info)
{
    using namespace plmpaneheader;
    const QMimeData* data = info.data;
    PLMBinderController* binder = binderController();
    if (!data || !binder)
        return false;
    const bool option = plmpaneheader::optionHeld(info);

    if (data->hasFormat(PLMPasteboardTypeBinderUUID)) {
        // A drop is accepted only from this project, whatever the drag said when it entered.
        if (!dragComesFromThisProject(info))
            return false;
        const QStringList uuids = plmpaneheader::draggedUUIDs(data);
        bool rootFolderFallsThrough = false;
        if (option && uuids.size() == 1) {
            const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuids.first());
            if (!item || item->type() == PLMBinderDocument::EditorRepresentationType)
                return false;
            // With Option, an item that may be docked goes to the copyholder and the pane's own
            // content is left untouched.
            if (!PLMBinderController::documentsContainUnmovableRootFolder({item})) {
                openDockedQuickReferenceBinderDocument(item);
                return true;
            }
            rootFolderFallsThrough = true;
        }
        Q_UNUSED(rootFolderFallsThrough);
        PLMBinderDocumentList items;
        // One unknown identifier refuses the whole drop. The loop finishes before the pane is
        // touched, so a refusal changes nothing.
        for (const QString& uuid : uuids) {
            const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
            if (!item)
                return false;
            items.append(item);
        }
        if (items.isEmpty())
            return false;
        // The lock is lifted only for the duration of this drop and put back afterwards. A locked
        // pane therefore takes the items and stays locked.
        const bool wasLocked = m_lockedInPlace;
        m_lockedInPlace = false;
        // Text documents, not folders (whose text a group view would show instead).
        const bool allText = std::all_of(items.cbegin(), items.cend(),
            [](const PLMBinderDocumentPointer& item) { return item->isTextType() && item->isLeaf(); });
        // Three text documents dropped without Option are passed on in one call and shown
        // together. With a folder among them, or with Option held, they go in three separate
        // calls.
        if (allText && !option) {
            setBinderDocuments(items);
        } else {
            // One after another, each its own history entry; the last stays shown.
            for (const PLMBinderDocumentPointer& item : items)
                setBinderDocuments({item});
        }
        m_lockedInPlace = wasLocked;
        return true;
    }
    if (data->hasFormat(collectionIDType)) {
        if (!dragComesFromThisProject(info))
            return false;
        // The identifier is expected as a property list string. If that gives nothing, the same
        // bytes are read as plain UTF-8 text with surrounding white space removed.
        const std::optional<QVariant> identifier = platform::readPropertyList(boundedData(data, collectionIDType));
        QString text = identifier ? PLMArchiveValues::stringValue(*identifier).value_or(QString()) : QString();
        if (text.isEmpty())
            text = QString::fromUtf8(boundedData(data, collectionIDType)).trimmed();
        return goToCollectionWithIdentifier(text);
    }
    if (data->hasFormat(PLMPasteboardTypeKeyword)) {
        const PLMBinderDocumentPointer current = currentBinderDocument();
        if (!dragComesFromThisProject(info) || !current || !m_mainDocument)
            return false;
        for (const PLMKeywordPointer& keyword : draggedKeywords(data)) {
            // A keyword the item already has is skipped, so it is not entered twice and does not
            // by itself move the modification date.
            if (current->containsKeywordWithID(keyword->keywordID()))
                continue;
            current->mutableKeywords().append(QVariantMap {{PLMKeywordIDKey, keyword->keywordID()}});
            current->setModifiedDate(QDateTime::currentDateTime());
        }
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
        // The notification carries the changed item, so observers can limit their update to it.
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
            PLMProjectNotificationObject(m_mainDocument),
            {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {current})}});
        return true;
    }
    if (data->hasFormat(PLMPasteboardTypeSnapshot)) {
        if (!dragComesFromThisProject(info))
            return false;
        // The description is read before the lock is released, so an unreadable snapshot leaves a
        // locked pane as it was.
        std::optional<QVariantMap> description = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(data);
        if (!description)
            return false;
        setLockedInPlace(false);
        // Option asks for the alternative text through the same key that viewSnapshotInOtherEditor
        // uses.
        if (option)
            description->insert(QStringLiteral("UseAltText"), true);
        return loadSnapshotInfo(*description);
    }
    if (const std::optional<QUrl> file = firstFileURL(data)) {
        // Here the lock is released and not put back, unlike in a drop of project items.
        setLockedInPlace(false);
        return loadMediaFileFromPath(file->toLocalFile());
    }
    if (const QList<QUrl> urls = urlsOf(data); !urls.isEmpty()) {
        const QUrl& url = urls.first();
        if (url.toString().startsWith(externalItemLinkPrefix, Qt::CaseInsensitive) || isCommentLink(url))
            return false;
        // An address that is not an item link is loaded as a web page, and the pane stays unlocked
        // afterwards.
        if (!isItemLink(url)) {
            setLockedInPlace(false);
            loadWebURL(url);
            return true;
        }
        const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(itemLinkUUID(url));
        if (!item)
            return false;
        // An unmovable root folder cannot be docked, so with Option held it is opened in the pane
        // itself.
        if (option && !PLMBinderController::documentsContainUnmovableRootFolder({item})) {
            openDockedQuickReferenceBinderDocument(item);
            return true;
        }
        // As with dropped items, the lock is set aside for this one change and then restored.
        const bool wasLocked = m_lockedInPlace;
        m_lockedInPlace = false;
        setBinderDocuments({item});
        m_lockedInPlace = wasLocked;
        return true;
    }
    // Image data is tried first and the first picture in rich text second. When neither gives a
    // picture the drop is refused before the pane is changed.
    QImage image = hasImageData(data) ? droppedImage(data) : QImage();
    if (image.isNull() && data->hasFormat(rtfType))
        image = firstImageInRTF(data);
    if (image.isNull())
        return false;
    showDroppedImage(image);
    return true;
}

void PLMDocumentViewController::showDroppedImage(const QImage& image)
{
    // The lock has to go first, or the pane would keep its documents in the next call. Emptying
    // the pane then makes room for a picture that belongs to no item.
    setLockedInPlace(false);
    setBinderDocuments({});
    m_mediaPlace->setPixmap(QPixmap::fromImage(image));
    selectTabs(DroppedImageTab, OtherFooterTab);
    // While this flag is set and the pane has no items, updateHeaderViewWithCurrentDocument leaves
    // the title given below in place.
    m_isDisplayingExternalMedia = true;
    // The picture is not an item of the project, so there is no title the user could edit.
    m_headerView->setEditable(false);
    m_headerView->setIcon(imageNamed(QStringLiteral("BinderImage")));
    m_headerView->setStringValue(platform::localized("Image"));
    m_headerView->setStringValueForDisplayOnly(false);
    m_headerView->setPrefix(QString());
    m_headerView->setPlaceholderString(QString());
    m_headerView->updateNavigationArrows();
}

// --- Dragging out of the header's icon

QMimeData* PLMDocumentViewController::pasteboardWriterForHeaderView(PLMHeaderView& headerView)
{
    const PLMBinderDocumentList items = binderDocuments();
    PLMBinderController* binder = binderController();
    if (items.isEmpty() || !binder)
        return nullptr;
    // Only a single item can stand for a collection. It is then dragged as the collection's
    // identifier, and several items go out as ordinary binder items.
    const QString collection = items.size() == 1 ? collectionIdentifierForItem(items.first()) : QString();
    if (!collection.isEmpty()) {
        auto* data = new QMimeData;
        // Uses the type and the property list form that headerView_acceptDrop reads first. The new
        // object belongs to the caller.
        data->setData(plmpaneheader::collectionIDType, platform::writeBinaryPropertyList(collection));
        return data;
    }
    // The header view is passed as the source of the drag, and the same view is passed again when
    // the drag ends, so the binder sees one source throughout.
    return binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, &headerView, QVariantMap());
}

void PLMDocumentViewController::headerView_draggingSession_endedAtPoint_operation(
    PLMHeaderView& headerView, QPointF, quint64 operation)
{
    if (PLMBinderController* binder = binderController())
        binder->draggingSession_endedWithOperation_source(operation, &headerView);
}
