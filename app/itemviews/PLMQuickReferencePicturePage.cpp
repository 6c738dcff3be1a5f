/*
 * Shows an item's picture and turns drops, menu choices and scaling changes into edits of that
 * item. The view knows nothing of the project: it reports through callbacks that the page sets in
 * its constructor, and the page reads and writes through the project's ports. The page holds the
 * item's UUID and looks the item up again for each operation, so the main document must be set
 * before the item. After a change the page shows the picture from the project's files again, and
 * notifications bring in changes made elsewhere.
 */
#include "app/itemviews/PLMQuickReferencePicturePage.h"

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextView.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>

namespace {

const QString PictureRTFType = QStringLiteral("text/rtf");

// Serves both entering and dropping, as QDragEnterEvent derives from QDropEvent. The mime data
// still belongs to the drag, so the result must not be kept after the event.
platform::DraggingInfo pictureDraggingInfo(const QDropEvent& event)
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.location = event.position();
    return info;
}

// The sound and movie pictures of media items, drawn once.
QImage pictureMediaImage(const QString& name)
{
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(245, 245, 240));
    painter.setPen(QColor(120, 120, 120));
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 6, 6);
    painter.setBrush(QColor(90, 90, 90));
    if (name == QLatin1String("polaroid-sound")) {
        painter.drawEllipse(QRectF(40, 70, 22, 18));
        painter.drawRect(QRectF(58, 34, 4, 46));
    } else {
        // Names other than the sound picture's end up here and get the play triangle.
        const QPointF play[] = {{50, 40}, {50, 88}, {88, 64}};
        painter.drawPolygon(play, 3);
    }
    return image;
}

} // namespace

// --- Picture view

PLMQuickReferencePictureView::PLMQuickReferencePictureView(QWidget* parent)
    : JXImageView(parent)
{
    setObjectName(QStringLiteral("PICTURE"));
    setMinimumSize(1, 1);
    setDrawsBackground(false);
    setShowsContextualMenu(true);
    // Set before the observers below exist, so this default is not reported as a choice of the
    // user.
    setImageScaling(ScaleToFit);
    // Scaling and alignment the user picks from the menu are the item's.
    for (const QString& name :
        {JXImageViewDidChangeScaleTypeNotification, JXImageViewDidChangeAlignmentTypeNotification})
        m_observers.push_back(platform::observe(name, this, [this](const platform::Notification&) {
            // The flag covers just the notifications that arrive while showImage or
            // restoreScaleSettings is running; setScaling and setAlignment do not set it.
            if (!m_restoring && scaleSettingsChanged)
                scaleSettingsChanged();
        }));
}

void PLMQuickReferencePictureView::showImage(const QImage& image)
{
    // A new picture keeps the scaling and alignment; the owner sets the item's again afterwards.
    m_restoring = true;
    setImage(image);
    m_restoring = false;
}

void PLMQuickReferencePictureView::restoreScaleSettings(quint64 scaling, quint64 alignment)
{
    // The flag spans both calls. A report after the first one would make the page save both
    // settings while the alignment is still the previous item's, and so overwrite the new item's
    // own.
    m_restoring = true;
    setImageScaling(scaling);
    setImageAlignment(alignment);
    m_restoring = false;
}

void PLMQuickReferencePictureView::setImageFile(const QString& path)
{
    // At most one of path and name is set at a time. The path stays even when the file gives no
    // image, so hasImage is the test for a visible picture, not imagePath.
    m_path = path;
    m_name.clear();
    showImage(QImage(path));
}

void PLMQuickReferencePictureView::setNamedImage(const QString& name)
{
    m_path.clear();
    m_name = name;
    showImage(pictureMediaImage(name));
}

void PLMQuickReferencePictureView::setImageData(const QByteArray& data)
{
    m_path.clear();
    m_name.clear();
    showImage(QImage::fromData(data));
}

void PLMQuickReferencePictureView::clearImage()
{
    m_path.clear();
    m_name.clear();
    showImage(QImage());
}

void PLMQuickReferencePictureView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Just the first URL is looked at; further files in the same drag are ignored.
    const bool file = data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
    // Files go to the owner's file handler; an owner without one judges them in validateDrop.
    if ((file && fileDropped) || (validateDrop && validateDrop(pictureDraggingInfo(*event))))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PLMQuickReferencePictureView::dragMoveEvent(QDragMoveEvent* event)
{
    // What may be dropped was decided on entering, so the content is not read again for each move.
    event->acceptProposedAction();
}

void PLMQuickReferencePictureView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    bool accepted = false;
    // validateDrop is asked before the file handler, so a drag with both usable content and a file
    // URL goes to acceptDrop. If acceptDrop then refuses, the file is not tried instead.
    if (validateDrop && validateDrop(pictureDraggingInfo(*event)))
        accepted = acceptDrop && acceptDrop(pictureDraggingInfo(*event));
    else if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile() && fileDropped) {
        fileDropped(data->urls().first().toLocalFile());
        // fileDropped returns nothing, so the drop counts as accepted once the path is handed
        // over.
        accepted = true;
    }
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PLMQuickReferencePictureView::contextMenuEvent(QContextMenuEvent* event)
{
    // The view's scaling and alignment items, then the owner's.
    QMenu menu(this);
    // The actions stay owned by the contextual menu and are just shown in this temporary one, so
    // they outlive it.
    if (hasImage())
        menu.addActions(contextualMenu()->actions());
    if (extendMenu)
        extendMenu(menu);
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

// --- Page

PLMQuickReferencePicturePage::PLMQuickReferencePicturePage()
    : m_view(new PLMQuickReferencePictureView)
{
    // These callbacks capture the page, which is why its destructor deletes the view along with
    // it.
    m_view->validateDrop = [this](const platform::DraggingInfo& info) { return imageView_validateDrop(info); };
    m_view->acceptDrop = [this](const platform::DraggingInfo& info) { return imageView_acceptDrop(info); };
    m_view->fileDropped = [this](const QString& path) { imageViewDidReceiveFileDrag(path); };
    m_view->scaleSettingsChanged = [this] { scaleSettingsDidChange(); };
    m_view->extendMenu = [this](QMenu& menu) {
        // Runs each time the menu opens, so the entry follows the item's current state.
        if (!canClearIndexCardImage())
            return;
        menu.addSeparator();
        QAction* clear = menu.addAction(platform::localized("Clear Image"));
        QObject::connect(clear, &QAction::triggered, m_view, [this] { clearIndexCardImage(); });
    };
    // Another view changed the item's picture or its scaling: show it again.
    auto reloadForItem = [this](const platform::Notification& n, bool otherViewOnly) {
        // The observers are made in the constructor, before a main document is set, so the project
        // is compared on delivery.
        if (!m_mainDocument || n.object != PLMProjectNotificationObject(m_mainDocument))
            return;
        const auto item = n.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
        if (!item || item->uniqueID() != m_uuid)
            return;
        // A scaling change made in this view is passed over. A reload between the two saves in
        // scaleSettingsDidChange would put the item's old alignment back into the view before it
        // is read.
        if (otherViewOnly
            && n.userInfo.value(PLMImageViewKey).value<QObject*>() == static_cast<QObject*>(m_view.data()))
            return;
        reloadSynopsisImage();
    };
    m_observers.push_back(platform::observe(PLMBinderDocumentIndexCardPictureDidChangeNotification, nullptr,
        [reloadForItem](const platform::Notification& n) { reloadForItem(n, false); }));
    m_observers.push_back(platform::observe(PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification,
        nullptr, [reloadForItem](const platform::Notification& n) { reloadForItem(n, true); }));
}

PLMQuickReferencePicturePage::~PLMQuickReferencePicturePage()
{
    // The observers go first, so that no notification can reach the page once its view is gone.
    // The view may already have been deleted by a parent widget; the QPointer is then null and the
    // delete does nothing.
    m_observers.clear();
    delete m_view.data();
}

void PLMQuickReferencePicturePage::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    // A null item leaves no UUID, and the reload then just clears the view.
    m_uuid = item ? item->uniqueID() : QString();
    reloadSynopsisImage();
}

PLMBinderDocumentPointer PLMQuickReferencePicturePage::binderDocument() const
{
    return m_mainDocument && !m_uuid.isEmpty()
        ? PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(m_uuid)
        : nullptr;
}

void PLMQuickReferencePicturePage::reloadSynopsisImage()
{
    // Reset first, so the early return for a missing item leaves an empty view and no custom
    // picture flag.
    m_hasCustomIndexCardImage = false;
    m_view->clearImage();
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item)
        return;
    const QString own = PLMItemFilesPort::of(m_mainDocument)->pathOfIndexCardPictureForBinderDocument(item);
    // The item's own picture wins over its type, but just if the file is really there; otherwise
    // the choice falls through to the type. Items that are neither images nor media stay without a
    // picture.
    if (!own.isEmpty() && QFileInfo(own).isFile()) {
        m_view->setImageFile(own);
        m_hasCustomIndexCardImage = true;
    } else if (item->type() == PLMBinderDocument::ImageType) {
        m_view->setImageFile(PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item));
    } else if (item->type() == PLMBinderDocument::MediaType) {
        const QString file = PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item);
        // Sound is told by the MIME type: audio/mpeg gives the sound picture, while video/mp4 or
        // an unrecognised type gives the movie one.
        const bool sound = QMimeDatabase().mimeTypeForFile(file).name().startsWith(QLatin1String("audio/"));
        m_view->setNamedImage(sound ? QStringLiteral("polaroid-sound") : QStringLiteral("movie"));
    }
    // Done even when no picture was found, because showOwnPicture does not set the scaling and a
    // picture dropped later relies on these values.
    m_view->restoreScaleSettings(item->synopsisImageScaling(), item->synopsisImageAlignment());
}

void PLMQuickReferencePicturePage::scaleSettingsDidChange()
{
    if (const PLMBinderDocumentPointer item = binderDocument()) {
        // Both settings are saved whichever one changed. The view goes along as the source of the
        // edit, which the notification filter in the constructor compares.
        PLMItemEditsPort::of(m_mainDocument)
            ->setIndexCardImageScaling_forBinderDocument_editedImageView(m_view->scaling(), item, m_view);
        PLMItemEditsPort::of(m_mainDocument)
            ->setIndexCardImageAlignment_forBinderDocument_editedImageView(m_view->alignment(), item, m_view);
    }
}

std::optional<QByteArray> PLMQuickReferencePicturePage::imageFromTextOnPasteboard_filename(
    const QMimeData& data, QString* filename)
{
    std::optional<platform::AttributedString> text;
    if (data.hasFormat(JXPasteboardTypeFormattedText)) {
        if (auto read = JXFormattedTextPasteboard::attributedStringWithData(data.data(JXPasteboardTypeFormattedText)))
            text = *read;
    }
    // RTF through the extended reader, which keeps the pictures the RTF holds.
    if (!text && data.hasFormat(PictureRTFType)) {
        // RTF is read just when the formatted text is absent or could not be read.
        if (auto read = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                data.data(PictureRTFType), nullptr, {}))
            text = platform::AttributedString(*read);
    }
    if (!text)
        return std::nullopt;
    return JXAttributedStringAttachmentsMac::imageDataOfSingleCharacterText_filename_includeSymbolicLinks(
        *text, filename, true);
}

PLMBinderDocumentPointer PLMQuickReferencePicturePage::draggedImageItem(
    const platform::DraggingInfo& info, bool* isBinderDrag) const
{
    *isBinderDrag = info.data && info.data->hasFormat(PLMPasteboardTypeBinderItem);
    // Null has two meanings that isBinderDrag keeps apart: no binder drag at all, or one whose
    // items cannot be used here, such as a drag from another project. Callers try the text route
    // just for the first.
    if (!*isBinderDrag || !m_mainDocument)
        return nullptr;
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_mainDocument)->binderController());
    if (!binder || !binder->binderDocumentsDragIsLocal(info) || binder->draggedItems().isEmpty())
        return nullptr;
    // When several items are dragged, the first one alone counts.
    return binder->draggedItems().first();
}

bool PLMQuickReferencePicturePage::imageView_validateDrop(const platform::DraggingInfo& info) const
{
    if (!binderDocument() || !info.data)
        return false;
    bool binderDrag = false;
    if (const PLMBinderDocumentPointer dragged = draggedImageItem(info, &binderDrag))
        return dragged->type() == PLMBinderDocument::ImageType;
    // A binder drag without a usable item is refused outright, so that text it may also carry is
    // not taken for a picture.
    if (binderDrag)
        return false;
    // The file name is not needed to judge the drop, hence the null pointer; imageView_acceptDrop
    // reads the data again and asks for it.
    return imageFromTextOnPasteboard_filename(*info.data, nullptr).has_value();
}

bool PLMQuickReferencePicturePage::imageView_acceptDrop(const platform::DraggingInfo& info)
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !info.data)
        return false;
    bool binderDrag = false;
    if (const PLMBinderDocumentPointer dragged = draggedImageItem(info, &binderDrag)) {
        // Repeats the type check of imageView_validateDrop, as this method is public and can be
        // called without it.
        if (dragged->type() != PLMBinderDocument::ImageType)
            return false;
        // A copy that fails keeps the old picture and refuses the drop.
        return imageViewDidReceiveFileDrag(PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(dragged));
    }
    if (binderDrag)
        return false;
    QString filename;
    const std::optional<QByteArray> data = imageFromTextOnPasteboard_filename(*info.data, &filename);
    if (!data)
        return false;
    // The view is changed just after the save succeeded; on failure it goes on showing the old
    // picture.
    if (!PLMItemFilesPort::of(m_mainDocument)
             ->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(data, filename, item))
        return false;
    showOwnPicture();
    return true;
}

bool PLMQuickReferencePicturePage::imageViewDidReceiveFileDrag(const QString& path)
{
    const PLMBinderDocumentPointer item = binderDocument();
    // An empty path must stop here: clearIndexCardImage passes one to the same save call to remove
    // the picture, so an image item without a file path would otherwise erase it.
    if (!item || path.isEmpty())
        return false;
    if (!PLMItemFilesPort::of(m_mainDocument)->saveIndexCardPictureFile_forBinderDocument(path, item))
        return false;
    showOwnPicture();
    return true;
}

void PLMQuickReferencePicturePage::showOwnPicture()
{
    if (const PLMBinderDocumentPointer item = binderDocument()) {
        m_hasCustomIndexCardImage = true;
        // The path comes from the project, not from the drop, so the view shows the item's saved
        // picture and not the dragged file.
        m_view->setImageFile(PLMItemFilesPort::of(m_mainDocument)->pathOfIndexCardPictureForBinderDocument(item));
    }
}

bool PLMQuickReferencePicturePage::canClearIndexCardImage() const
{
    const PLMBinderDocumentPointer item = binderDocument();
    // A visible picture is not enough: an image item showing its own file has no index card
    // extension, so there is nothing to clear.
    return item && m_view->hasImage() && !item->indexCardImagePathExtension().isEmpty();
}

void PLMQuickReferencePicturePage::clearIndexCardImage()
{
    if (const PLMBinderDocumentPointer item = binderDocument())
        PLMItemFilesPort::of(m_mainDocument)->saveIndexCardPictureFile_forBinderDocument(QString(), item);
    // Brings back what the item shows without a picture of its own, such as an image item's file,
    // and resets the custom picture flag.
    reloadSynopsisImage();
}
