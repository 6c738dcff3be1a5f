// The picture an index card can show instead of the synopsis: "card-image.<extension>" in the item folder.
#include "PLMMainDocument.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <filesystem>

namespace {

QString pictureFileName(const QString& extension)
{
    return QStringLiteral("card-image.") + extension;
}

// Puts the file at temporaryPath in place of target (replacing it in one step).
bool moveIntoPlace(const QString& temporaryPath, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(
        QFile::encodeName(temporaryPath).toStdString(), QFile::encodeName(target).toStdString(), error);
    return !error;
}

} // namespace

bool PLMMainDocument::binderDocumentHasCustomIndexCardPicture(const Pointer& item) const
{
    return item && !item->indexCardImagePathExtension().isEmpty();
}

QString PLMMainDocument::pathOfIndexCardPictureForBinderDocument(const Pointer& item) const
{
    if (!binderDocumentHasCustomIndexCardPicture(item))
        return QString();
    return QDir(documentContainerPathForBinderDocument(item))
        .filePath(pictureFileName(item->indexCardImagePathExtension()));
}

// The new picture is put in place first and the old one removed after, so a failed copy or write leaves the
// card as it was; the same file chosen again is left alone.
bool PLMMainDocument::saveIndexCardPictureFile_forBinderDocument(const QString& imagePath, const Pointer& item)
{
    if (!item)
        return false;
    const QString current = pathOfIndexCardPictureForBinderDocument(item);
    if (imagePath.isEmpty()) {
        if (!current.isEmpty())
            QFile::remove(current);
        item->setIndexCardImagePathExtension(QString());
        setHasChanges(true);
    } else if (current.isEmpty() || !JXFileManagerExtensions::path_isEqualToPath(imagePath, current)) {
        createDocumentContainerForUUIDIfNecessary(item->uniqueID());
        const QString extension = QFileInfo(imagePath).suffix();
        const QString target = QDir(documentContainerPathForBinderDocument(item)).filePath(pictureFileName(extension));
        const QString temporary = JXFileManagerAdditions::uniquePathForPath(target + QStringLiteral(".new"));
        if (!platform::copyRegularFile(imagePath, temporary)) {
            QFile::remove(temporary);
            return false;
        }
        if (!moveIntoPlace(temporary, target)) {
            QFile::remove(temporary);
            return false;
        }
        JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime(), target);
        if (!current.isEmpty() && current != target)
            QFile::remove(current);
        item->setIndexCardImagePathExtension(extension);
        setHasChanges(true);
    }
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    return true;
}

bool PLMMainDocument::saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
    const std::optional<QByteArray>& data, const QString& originalFilename, const Pointer& item)
{
    if (!item)
        return false;
    const QString current = pathOfIndexCardPictureForBinderDocument(item);
    if (!data) {
        if (!current.isEmpty())
            QFile::remove(current);
        item->setIndexCardImagePathExtension(QString());
    } else {
        createDocumentContainerForUUIDIfNecessary(item->uniqueID());
        const QString extension = QFileInfo(originalFilename).suffix();
        const QString target = QDir(documentContainerPathForBinderDocument(item)).filePath(pictureFileName(extension));
        if (!platform::writeDataToFileAtomically(*data, target))
            return false;
        if (!current.isEmpty() && current != target)
            QFile::remove(current);
        item->setIndexCardImagePathExtension(extension);
    }
    setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    return true;
}

// --- The card picture's settings (PLMItemEdits) ---------------------------------------------------------------

