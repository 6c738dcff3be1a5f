/*
 * Adds an image file and the image itself to the pasteboard data when the rich-text selection is
 * exactly one image. The file is looked for in the note's package first, then at the target of a
 * symbolic link, and is written to a temporary folder only if both fail. That folder is made at
 * first need and removed with the view, so paths into it do not outlive the view.
 */
#include "app/tools/PLMScratchPadTextView.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

PLMScratchPadTextView::PLMScratchPadTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : platform::TextView(std::move(textContainer), parent)
{
}

PLMScratchPadTextView::~PLMScratchPadTextView() = default;

QString PLMScratchPadTextView::fileForSelectedImage()
{
    const QList<platform::Range> ranges = selectedRanges();
    platform::TextStorage* storage = textStorage();
    // An attachment sits on a single character, so only one range of length 1 can be one image.
    if (!storage || ranges.size() != 1 || ranges.first().length != 1)
        return QString();
    const auto attachment = storage->attribute(platform::AttachmentAttributeName, ranges.first().location)
                                .value<std::shared_ptr<platform::TextAttachment>>();
    if (!attachment || attachment->image().isNull())
        return QString();
    const std::shared_ptr<platform::FileWrapper>& wrapper = attachment->fileWrapper();
    QString name = wrapper ? wrapper->filename() : QString();
    if (name.isEmpty() && wrapper)
        name = wrapper->preferredFilename();
    // Only a plain name may be joined to a folder: names come from files read from disk.
    name = QFileInfo(name).fileName();
    // The dot test also catches "..", which fileName() lets through and which would lead out of
    // the folder.
    if (name.isEmpty() || name.startsWith(u'.'))
        name = QStringLiteral("Image.png");

    // The provider may never have been set, and calling an empty std::function throws.
    if (const QString base = m_baseRTFDPath ? m_baseRTFDPath() : QString(); !base.isEmpty()) {
        const QString inPackage = QDir(base).filePath(name);
        // An image not yet saved into the package has no file there, so the search goes on.
        if (QFileInfo(inPackage).isFile())
            return inPackage;
    }
    if (wrapper && wrapper->isSymbolicLink()) {
        const QUrl destination = wrapper->symbolicLinkDestinationURL();
        if (destination.isLocalFile() && QFileInfo(destination.toLocalFile()).isFile())
            return destination.toLocalFile();
    }
    if (!m_imageFolder)
        m_imageFolder = std::make_unique<QTemporaryDir>();
    if (!m_imageFolder->isValid())
        return QString();
    const QString copy = m_imageFolder->filePath(name);
    // Clears an earlier copy of the same name, so the folder holds one file per name.
    QFile::remove(copy);
    // The wrapper's own bytes are written unchanged, which keeps the image's original format.
    if (wrapper && wrapper->isRegularFile()) {
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(wrapper->regularFileContents()) < 0)
            return QString();
        return copy;
    }
    // Without file contents the image is encoded as PNG, and the name has to agree: "photo.jpg"
    // becomes "photo.jpg.png", while "A.PNG" stays.
    const QString png
        = QFileInfo(copy).suffix().compare(u"png", Qt::CaseInsensitive) == 0 ? copy : copy + QStringLiteral(".png");
    return attachment->image().save(png, "PNG") ? png : QString();
}

void PLMScratchPadTextView::writeSelectionToPasteboard(QMimeData& data)
{
    // Runs first, so that the file URL set below replaces any URLs the base class put in.
    platform::TextView::writeSelectionToPasteboard(data);
    if (!isRichText())
        return;
    if (const QString file = fileForSelectedImage(); !file.isEmpty()) {
        data.setUrls({QUrl::fromLocalFile(file)});
        // The storage needs no null check here, since a non-empty file name is returned only when
        // there is one.
        const auto attachment = textStorage()
                                    ->attribute(platform::AttachmentAttributeName, selectedRange().location)
                                    .value<std::shared_ptr<platform::TextAttachment>>();
        if (attachment)
            data.setImageData(attachment->image());
    }
}
