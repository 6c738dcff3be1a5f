/*
 * Carries out the image commands on the image recorded in m_firstTextView, m_imageAttachment and
 * m_imageRange, so an image has to be recorded before a command has anything to act on. Copying
 * and cutting go through one builder of clipboard data, and saving writes either the embedded
 * file's own bytes or a fresh encoding of the picture. The commands for linked images read the
 * destination from the attachment's file wrapper, check it, and show an alert when it can't be
 * used. Commands that change the text ask the view first, stop if it refuses, and name the undo
 * step. The choices made in sheets arrive later in callbacks, which therefore carry their own
 * copies of what they need.
 */
#include "framework/text/JXTextImageResizer.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/foundation/images/JXImageDataResolution.h"
#include "framework/text/JXAttributedStringAttachments.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>

namespace jxtextimageresizercommands {

// The preferred name wins and the wrapper's own file name is the fallback. The result is empty
// when both are, so callers can't rely on having an extension.
QString wrapperName(const platform::FileWrapper& wrapper)
{
    return wrapper.preferredFilename().isEmpty() ? wrapper.filename() : wrapper.preferredFilename();
}

// The path of a linked image's destination for messages: a file's path, else the URL's text.
QString destinationText(const QUrl& destination)
{
    return destination.isLocalFile() ? destination.toLocalFile() : destination.toString();
}

// Only pictures open in their default application: a file URL to an existing image or PDF, judged by its
// content (a name ending in .png says nothing about what the file would run).
bool isOpenableImageFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    // False for a folder as well as for a missing file, so the content check below only reads
    // regular files.
    if (!info.isFile())
        return false;
    const QString type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent).name();
    return type.startsWith(u"image/") || type == u"application/pdf";
}

// The linked images' file types an open panel accepts.
QStringList imageExtensions()
{
    return JXImageAdditions::imageFileExtensions();
}

// Data of a linked file made embedded at the size it is shown: PDF keeps its bytes, JPEG and PNG keep their
// pixels and only record the new resolution, anything else becomes PNG. The name's extension follows.
std::optional<std::pair<QByteArray, QString>> embeddedDataForFile(const QString& path, QSizeF shownSize)
{
    // A file that can't be read, decoded or encoded gives nullopt, and the caller then leaves the
    // text alone. The second value of the pair is the file name for the new wrapper, which must
    // match the format of the bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    const QString name = platform::lastPathComponent(path);
    const QString base = platform::deletingPathExtension(name);
    const QString extension = platform::pathExtension(name).toLower();
    // Decided by the name alone and before any decoding; shownSize plays no part for a PDF.
    if (extension == u"pdf")
        return std::make_pair(data, name);
    const platform::Image image = platform::Image::fromData(data);
    if (image.isNull() || image.size().isEmpty())
        return std::nullopt;
    // Both candidate sizes are non-empty here, the image's own by the check above, so the
    // divisions for the resolution never divide by zero.
    const QSizeF size = shownSize.isEmpty() ? image.size() : shownSize;
    const bool jpeg = extension == u"jpg" || extension == u"jpeg";
    const auto header = platform::ImageRep::bitmapHeaderFromData(data);
    // The bytes are kept only if their real format agrees with the name's extension. PNG data
    // named a.png or a.tiff passes and is named a.png; PNG data named a.jpg fails the last test
    // and is encoded anew as JPEG. The resolution is pixels per 72 points: 600 x 300 pixels shown
    // at 300 x 150 give 72 * 600 / 300 = 144 in both directions.
    if (header && (header->format == "jpeg" || header->format == "png") && (header->format == "jpeg") == jpeg) {
        if (const auto rewritten = JXImageDataResolution::dataWithResolution(
                data, 72.0 * header->pixels.width() / size.width(), 72.0 * header->pixels.height() / size.height()))
            return std::make_pair(*rewritten, base + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png")));
    }
    // Also reached when the resolution could not be rewritten. Here the picture is drawn at the
    // shown size instead of keeping its bytes.
    const platform::BitmapImageFileType type
        = jpeg ? platform::BitmapImageFileType::JPEG : platform::BitmapImageFileType::PNG;
    const QByteArray encoded = JXImageAdditions::representationUsingType_newSize_properties(
        image, type, size, JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true));
    if (encoded.isEmpty())
        return std::nullopt;
    return std::make_pair(encoded, base + u'.' + JXImageAdditions::pathExtensionForFileType(type));
}

} // namespace jxtextimageresizercommands

namespace commands = jxtextimageresizercommands;
using platform::Range;

// Prefers the view that shows the image now over the first view recorded, so that a sheet appears
// on the window where the image is. The result is nullptr without a view, and callers pass that on
// as it is.
QWidget* JXTextImageResizer::windowForAlerts() const
{
    platform::TextView* view = textViewForClickedImage();
    if (!view)
        view = m_firstTextView;
    return view ? view->window() : nullptr;
}

// The format's "%@" stands directly after a word, without a space, because the inserted text
// brings its own. With a destination /a/b.png, "The linked image%@ could not be opened." becomes
// "The linked image at '/a/b.png' could not be opened."; without a destination the placeholder
// simply vanishes. The format is also the key for localization, so it is translated before the
// replacement.
void JXTextImageResizer::showLinkedImageAlert(const char* format)
{
    QString where;
    if (m_imageAttachment && m_imageAttachment->fileWrapper() && m_imageAttachment->fileWrapper()->isSymbolicLink()) {
        const QUrl destination = m_imageAttachment->fileWrapper()->symbolicLinkDestinationURL();
        if (!destination.isEmpty())
            where
                = platform::localized(" at '%@'").replace(QStringLiteral("%@"), commands::destinationText(destination));
    }
    platform::Alert alert;
    alert.messageText = platform::localized(format).replace(QStringLiteral("%@"), where);
    alert.informativeText = platform::localized(
        "This may be because the image file has been moved or deleted, or because you are trying to open it from a "
        "different volume or computer.");
    alert.beginSheetModalForWindow(windowForAlerts(), [](const platform::Alert::Response&) {});
}

// --- Clipboard ---------------------------------------------------------------------------------------------------

std::unique_ptr<QMimeData> JXTextImageResizer::mimeDataForImage_atTextRange(
    const std::shared_ptr<platform::TextAttachment>& attachment, Range range)
{
    if (!attachment || attachment->image().isNull())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    // This program's own copy of the image's character, as the view copies a selection.
    if (platform::TextView* view = m_firstTextView;
        view && view->textStorage() && range.max() <= view->textStorage()->length()) {
        // The view can only write its selection, so the image's range is selected for a moment and
        // the user's ranges are put back afterwards. All ranges are saved, not just the first, to
        // keep a multiple selection intact.
        const QList<Range> selection = view->selectedRanges();
        view->setSelectedRange(range);
        view->writeSelectionToPasteboard(*data);
        view->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    }
    const std::shared_ptr<platform::FileWrapper> wrapper = attachment->fileWrapper();
    // A linked image has no contents of its own and skips this step; the clipboard then gets the
    // rich-text copy and the picture.
    if (wrapper && wrapper->isRegularFile() && !wrapper->regularFileContents().isEmpty()) {
        // The type comes from name and data together. Contents that don't turn out to be an image
        // type are not offered under their own type.
        const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(
            commands::wrapperName(*wrapper), wrapper->regularFileContents());
        if (type.name().startsWith(u"image/"))
            data->setData(type.name(), wrapper->regularFileContents());
    }
    // Other programs read PNG (and the toolkit's other image types) from the picture itself.
    data->setImageData(attachment->image());
    return data;
}

bool JXTextImageResizer::copyImageToPasteboard_atTextRange(
    const std::shared_ptr<platform::TextAttachment>& attachment, Range range)
{
    std::unique_ptr<QMimeData> data = mimeDataForImage_atTextRange(attachment, range);
    if (!data) {
        platform::beep();
        return false;
    }
    // The clipboard takes ownership of the mime data, hence release(); keeping the pointer here
    // would delete it twice.
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

void JXTextImageResizer::copyImage()
{
    platform::TextView* view = m_firstTextView;
    if (!view || !m_imageAttachment)
        return;
    // A selection that holds more than the image is copied whole, since the user most likely means
    // all of it. With the image at location 5, length 1, a selection at 3 of length 4 ends at 7,
    // past the image's end at 6, and goes to the view's copy. A selection of the image alone has
    // length 1 and takes the image path below.
    const Range selection = view->selectedRange();
    if (selection.length >= 2 && selection.location <= m_imageRange.location && selection.max() >= m_imageRange.max()) {
        view->copy();
        return;
    }
    copyImageToPasteboard_atTextRange(m_imageAttachment, m_imageRange);
}

void JXTextImageResizer::cutImage()
{
    platform::TextView* view = m_firstTextView;
    if (!view || !m_imageAttachment)
        return;
    if (!view->isEditable()) {
        platform::beep();
        return;
    }
    // Unlike copying, this asks for the ranges the user may change, and only the first one is
    // compared with the image.
    const QList<Range> ranges = view->rangesForUserTextChange();
    const Range selection = ranges.isEmpty() ? Range() : ranges.first();
    if (selection.length >= 2 && selection.location <= m_imageRange.location && selection.max() >= m_imageRange.max()) {
        view->cut();
        return;
    }
    // Copying comes before removal: if nothing reached the clipboard, the image stays in the text.
    // Conversely, when a later check stops the cut, the clipboard already holds the copy.
    if (!copyImageToPasteboard_atTextRange(m_imageAttachment, m_imageRange))
        return;
    platform::TextStorage* storage = view->textStorage();
    if (!storage || m_imageRange.max() > storage->length())
        return;
    // undo is null when the view doesn't allow undo, and the action name is then skipped at the
    // end.
    platform::UndoManager* undo = view->allowsUndo() ? view->undoManager() : nullptr;
    platform::UndoGroupScope group(undo);
    // The view must agree before the storage is touched, and didChangeText must follow the edit.
    // Leaving early here has changed no text.
    if (!view->shouldChangeTextInRange(m_imageRange, QString()))
        return;
    storage->beginEditing();
    storage->replaceCharacters(m_imageRange, QString());
    storage->endEditing();
    view->didChangeText();
    if (undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Cut Image"));
}

// --- Saving ---------------------------------------------------------------------------------------------------------

void JXTextImageResizer::savePicture()
{
    if (!m_imageAttachment || !m_imageAttachment->fileWrapper())
        return;
    const std::shared_ptr<platform::FileWrapper> wrapper = m_imageAttachment->fileWrapper();
    QString name = commands::wrapperName(*wrapper);
    // The format is chosen from the file name, not from the data.
    const platform::BitmapImageFileType type = JXImageAdditions::imageFileTypeForFileName(name);
    QString extension = platform::pathExtension(name).toLower();
    QByteArray data;
    // Embedded files other than TIFF are saved byte for byte, so nothing is lost by encoding
    // again. TIFF names, linked images and empty wrappers get a new encoding of the picture at its
    // original size, scale 1 x 1.
    if (type != platform::BitmapImageFileType::TIFF && wrapper->isRegularFile()
        && !wrapper->regularFileContents().isEmpty()) {
        data = wrapper->regularFileContents();
    } else {
        const platform::Image image = platform::Image::fromQImage(m_imageAttachment->image(), m_originalSize);
        data = JXImageAdditions::representationUsingType_scaleFactor_properties(image, type, QSizeF(1, 1));
        // Keeps the name in step with the bytes: if photo.xyz is given the TIFF type, it is
        // offered as photo.tiff, while .tif and .tiff stay as they are.
        if (type == platform::BitmapImageFileType::TIFF && extension != u"tif" && extension != u"tiff") {
            extension = QStringLiteral("tiff");
            name = platform::deletingPathExtension(name) + QStringLiteral(".tiff");
        }
    }
    // The data is made before the panel opens, so a picture that can't be encoded beeps at once
    // instead of failing after the user has picked a place.
    if (data.isEmpty()) {
        platform::beep();
        return;
    }
    auto panel = std::make_shared<platform::SavePanel>();
    panel->title = platform::localized("Save Image");
    panel->nameFieldStringValue = name;
    panel->allowedFileTypes = QStringList {extension};
    // The callback holds the panel, whose URL it reads, and its own copy of the data, so recording
    // another image meanwhile doesn't change what is saved.
    panel->beginSheetModalForWindow(windowForAlerts(), [panel, data](qint64 response) {
        if (response != platform::ModalResponseOK || !panel->URL().isLocalFile())
            return;
        platform::Error error;
        if (platform::writeDataToFileAtomically(data, panel->URL().toLocalFile(), &error))
            return;
        JXRunAlertPanel(platform::localized("The image could not be saved."), error.localizedFailureReason(), QString(),
            QString(), QString(), QString());
    });
}

// --- Linked images
// ----------------------------------------------------------------------------------------------------

void JXTextImageResizer::openSymbolicLinkImageInExternalEditor()
{
    const std::shared_ptr<platform::FileWrapper> wrapper
        = m_imageAttachment ? m_imageAttachment->fileWrapper() : nullptr;
    if (wrapper && wrapper->isSymbolicLink()) {
        const QUrl destination = wrapper->symbolicLinkDestinationURL();
        // Each failure ends in the same alert below: no image, no link, a destination that is no
        // picture, or a system that wouldn't open it.
        if (commands::isOpenableImageFile(destination) && platform::Workspace::openURL(destination))
            return;
    }
    showLinkedImageAlert("The linked image%@ could not be opened.");
}

void JXTextImageResizer::revealSymbolicLinkImageInFinder()
{
    const std::shared_ptr<platform::FileWrapper> wrapper
        = m_imageAttachment ? m_imageAttachment->fileWrapper() : nullptr;
    if (wrapper && wrapper->isSymbolicLink()) {
        const QUrl destination = wrapper->symbolicLinkDestinationURL();
        // Revealing doesn't open the file, so its content isn't checked as it is for opening; a
        // local destination is enough.
        if (destination.isLocalFile() && platform::Workspace::selectFile(destination.toLocalFile()))
            return;
    }
    showLinkedImageAlert("The linked image%@ could not be found.");
}

void JXTextImageResizer::convertSymbolicLinkImageToEmbeddedImage()
{
    const std::shared_ptr<platform::FileWrapper> wrapper
        = m_imageAttachment ? m_imageAttachment->fileWrapper() : nullptr;
    platform::TextView* view = m_firstTextView;
    if (!wrapper || !wrapper->isSymbolicLink() || !view || !view->textStorage())
        return;
    const QUrl destination = wrapper->symbolicLinkDestinationURL();
    const QString path = destination.isLocalFile() ? destination.toLocalFile() : QString();
    // A destination that isn't a local file leaves path empty and lands here too; the message then
    // shows the URL's text instead of a path.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        JXRunAlertPanel(platform::localized("The linked image file could not be found."),
            platform::localized("The linked image could not be converted to an embedded image because no file could "
                                "be found at \"%@\".")
                .replace(QStringLiteral("%@"), path.isEmpty() ? commands::destinationText(destination) : path),
            platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    // The shown size goes into the new data itself, which is why only the origin of the old bounds
    // is carried over below.
    const auto embedded = commands::embeddedDataForFile(path, clickedImageSize());
    if (!embedded) {
        platform::beep();
        return;
    }
    auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(embedded->first, embedded->second));
    if (!m_imageAttachment->bounds().isNull())
        attachment->setBounds(QRectF(m_imageAttachment->bounds().topLeft(), QSizeF()));
    platform::TextStorage* storage = view->textStorage();
    if (m_imageRange.max() > storage->length())
        return;
    platform::UndoManager* undo = view->allowsUndo() ? view->undoManager() : nullptr;
    platform::UndoGroupScope group(undo);
    // nullopt instead of a replacement string: the attachment character stays and only its
    // attribute changes, so the text keeps its length and m_imageRange remains valid.
    if (!view->shouldChangeTextInRange(m_imageRange, std::nullopt))
        return;
    storage->beginEditing();
    storage->addAttribute(platform::AttachmentAttributeName, platform::identityValue(attachment), m_imageRange);
    storage->endEditing();
    view->didChangeText();
    if (undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Convert to Embedded Image"));
    // From here on the commands act on the embedded image, and those for links no longer find a
    // link.
    m_imageAttachment = attachment;
    m_originalBounds = attachment->bounds();
}

namespace jxtextimageresizercommands {

// Does nothing for a null view, a view of another class or a view without a delegate. The delegate
// gets the URL's text, not a file path.
void tellDelegateOfLinkedImage(platform::TextView* view, const QUrl& url)
{
    auto* base = dynamic_cast<JXBaseTextView*>(view);
    if (JXBaseTextViewDelegate* delegate = base ? base->baseDelegate() : nullptr)
        delegate->textView_didInsertLinkedImageFromFileURL(*base, url.toString());
}

} // namespace jxtextimageresizercommands

void JXTextImageResizer::changeSymbolicLinkImageDestination()
{
    const std::shared_ptr<platform::TextAttachment> attachment = m_imageAttachment;
    platform::TextView* view = m_firstTextView;
    if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isSymbolicLink() || !view)
        return;
    // Range and attachment are copied before the scale panel is cancelled and the sheet opens,
    // because the recorded members may describe another image by the time the user answers.
    const Range range = m_imageRange;
    const QUrl oldDestination = attachment->fileWrapper()->symbolicLinkDestinationURL();
    if (m_panel && m_panel->isVisible())
        cancelScalePanel();
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->title = platform::localized("Change Linked Image Location");
    panel->allowedFileTypes = commands::imageExtensions();
    if (oldDestination.isLocalFile()) {
        // The panel starts at the old file if it exists, else at its folder. With /pics/a.png gone
        // but /pics still there, it opens in /pics; with both gone, directoryURL stays unset.
        const QFileInfo old(oldDestination.toLocalFile());
        if (old.exists())
            panel->directoryURL = oldDestination;
        else if (QFileInfo(old.absolutePath()).isDir())
            panel->directoryURL = QUrl::fromLocalFile(old.absolutePath());
    }
    // The QPointer turns null if the view is destroyed while the sheet is open, and the callback
    // then gives up.
    QPointer<platform::TextView> target = view;
    panel->beginSheetModalForWindow(view->window(), [this, panel, target, range, attachment](qint64 response) {
        if (response != platform::ModalResponseOK || !target || !target->textStorage())
            return;
        platform::TextStorage* storage = target->textStorage();
        // The text may have changed while the panel was open: only the same image is relinked.
        if (range.max() > storage->length()
            || platform::identityObject<platform::TextAttachment>(
                   storage->attribute(platform::AttachmentAttributeName, range.location))
                != attachment) {
            platform::beep();
            return;
        }
        const QUrl chosen = panel->URL();
        // replaceImageWithAttachment works on the recorded image, so the record is set back to the
        // captured one before the call.
        m_firstTextView = target;
        m_imageRange = range;
        m_imageAttachment = attachment;
        auto relinked = platform::TextAttachment::make(
            platform::FileWrapper::symbolicLink(chosen, platform::lastPathComponent(chosen.path())));
        // The delegate hears of the new link only once the view has accepted the change.
        if (replaceImageWithAttachment(relinked, "Change Linked Image Location"))
            commands::tellDelegateOfLinkedImage(target, chosen);
    });
}

void JXTextImageResizer::reloadSymbolicLinkImage()
{
    const std::shared_ptr<platform::FileWrapper> wrapper
        = m_imageAttachment ? m_imageAttachment->fileWrapper() : nullptr;
    if (!wrapper || !wrapper->isSymbolicLink()) {
        platform::beep();
        return;
    }
    const QUrl destination = wrapper->symbolicLinkDestinationURL();
    const QString path = destination.isLocalFile() ? destination.toLocalFile() : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        JXRunAlertPanel(platform::localized("The linked image file could not be found."),
            platform::localized("The linked image could not be reloaded because no file could be found at \"%@\".")
                .replace(QStringLiteral("%@"), path.isEmpty() ? commands::destinationText(destination) : path),
            platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    // Reloading swaps in a new attachment with the same destination and name, so it passes through
    // the view's change protocol like any other edit and can be refused or undone.
    auto reloaded = platform::TextAttachment::make(
        platform::FileWrapper::symbolicLink(destination, wrapper->preferredFilename()));
    if (replaceImageWithAttachment(reloaded, "Reload Image"))
        commands::tellDelegateOfLinkedImage(m_firstTextView, destination);
}

void JXTextImageResizer::customButtonAction()
{
    // The cast gives null without a view and for views that don't inherit the interface. Those
    // cases, a view that declines the action and a missing image all end in the beep.
    auto* custom = dynamic_cast<JXImageEditorCustomInfo*>(m_firstTextView.data());
    if (custom && custom->respondsToImageEditorCustomAction() && m_imageAttachment) {
        custom->performImageEditorCustomActionForSymbolicImageFileWrapper(m_imageAttachment->fileWrapper());
        return;
    }
    platform::beep();
}
