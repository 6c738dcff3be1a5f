// Replacing the file of a media item, or the file an alias item points to, with a file the user chooses: the
// new file is written beside the old one and renamed into place, so a failure leaves the item as it was.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plmmediareplacement {

// The file extensions of the MIME types (an open panel filters by extension).
QStringList extensionsOfMimeTypes(const QStringList& types)
{
    QStringList extensions;
    const QMimeDatabase database;
    for (const QString& type : types) {
        for (const QString& suffix : database.mimeTypeForName(type).suffixes()) {
            if (!extensions.contains(suffix))
                extensions.append(suffix);
        }
    }
    return extensions;
}

// Moves the file over the target in one step (the target, if any, is replaced, never first removed).
bool renameOver(const QString& source, const QString& target, QString* error)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A name for the new file beside the target, not in use.
QString temporaryPathBeside(const QString& target)
{
    const QFileInfo info(target);
    for (int attempt = 0;; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.%2.replacing").arg(info.fileName(), JXStringUtilities::uniqueString()));
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
        if (attempt > 10)
            return candidate;
    }
}

void showReplacementError(const QString& fileName, const QString& reason)
{
    JXRunAlertPanel(platform::localized("The file could not be replaced."),
        platform::localized("\"%1\" could not be written: %2. The item keeps its file.").arg(fileName, reason),
        platform::localized("OK"), QString(), QString(), QString());
}

} // namespace plmmediareplacement

// --- Media files and alias targets ------------------------------------------------------------------------------

void PLMWindowItemCommands::changeMediaOrAliasSourceLocation()
{
    const PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (selection.size() != 1) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer item = selection.first();
    if (item->mediaFileIsAlias())
        changeAliasSourceLocationForBinderDocument(item);
    else if (item->isMediaType())
        replaceMediaFileForBinderDocument(item);
    else
        platform::beep();
}

void PLMWindowItemCommands::changeAliasSourceLocationForBinderDocument(const PLMBinderDocumentPointer& item)
{
    chooseFileForBinderDocument_then(
        item, [this, item](const QString& path) { changeAliasSourceLocationForBinderDocument_toFile(item, path); });
}

void PLMWindowItemCommands::replaceMediaFileForBinderDocument(const PLMBinderDocumentPointer& item)
{
    chooseFileForBinderDocument_then(
        item, [this, item](const QString& path) { replaceMediaFileForBinderDocument_withFile(item, path); });
}

void PLMWindowItemCommands::chooseFileForBinderDocument_then(
    const PLMBinderDocumentPointer& item, const std::function<void(const QString&)>& apply)
{
    using namespace plmmediareplacement;
    // The open panel offers the files the item's kind takes (any file for an empty list).
    const std::optional<QStringList> types
        = item ? PLMBinderController::fileTypesForDocumentType(item->type()) : std::nullopt;
    if (!types) {
        platform::beep();
        return;
    }
    if (m_mediaFileChooser) {
        if (const QString path = m_mediaFileChooser(*types); !path.isEmpty())
            apply(path);
        return;
    }
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->allowedFileTypes = extensionsOfMimeTypes(*types);
    panel->beginSheetModalForWindow(isWindowLoaded() ? window() : nullptr, [panel, apply](qint64 response) {
        if (response == platform::ModalResponseOK && !panel->URLs().isEmpty())
            apply(panel->URLs().first().toLocalFile());
    });
}

namespace plmmediareplacement {

// The extension of the chosen file, or of the file a chosen link points to.
QString chosenExtension(const QString& path)
{
    const QFileInfo chosen(path);
    if (chosen.isSymLink()) {
        const QFileInfo target(chosen.symLinkTarget());
        if (target.exists())
            return target.suffix();
    }
    return chosen.suffix();
}

// The item takes the new extension and the views learn of the new file.
void postReplacement(PLMProjectPort& document, const PLMBinderDocumentPointer& item, bool media)
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"),
        PLMProjectNotificationsPort::of(document).notificationObject(),
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    center.post(PLMBinderDocumentsWereConvertedNotification,
        PLMProjectNotificationsPort::of(document).notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    if (media)
        center.post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
            PLMProjectNotificationsPort::of(document).notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    PLMProjectChangesPort::of(document).setHasChanges(true);
}

// Writes the new file beside the old under a temporary name and renames it into place; the old file goes
// only once the new one stands. make writes the temporary file. On failure nothing of the item changes.
bool replaceFile(
    const QString& oldPath, const QString& newPath, const std::function<bool(const QString&)>& make, QString* error)
{
    const QString temporary = temporaryPathBeside(newPath);
    if (!make(temporary)) {
        QFile::remove(temporary);
        *error = QFileInfo(QFileInfo(newPath).absolutePath()).isWritable()
            ? platform::localized("the new file could not be made")
            : platform::localized("the folder cannot be written to");
        return false;
    }
    if (!renameOver(temporary, newPath, error)) {
        QFile::remove(temporary);
        return false;
    }
    if (oldPath != newPath)
        QFile::remove(oldPath);
    return true;
}

} // namespace plmmediareplacement

bool PLMWindowItemCommands::changeAliasSourceLocationForBinderDocument_toFile(
    const PLMBinderDocumentPointer& item, const QString& path)
{
    using namespace plmmediareplacement;
    PLMProjectPort* document = mainDocument();
    if (!document || !item)
        return false;
    const QString oldPath = PLMItemFilesPort::of(document)->filePathForBinderDocument_resolvingAliases(item, false);
    const QString extension = chosenExtension(path);
    QFileInfo old(oldPath);
    QString base = old.dir().filePath(old.completeBaseName());
    if (old.suffix().compare(QStringLiteral("lnk"), Qt::CaseInsensitive) == 0)
        base = old.dir().filePath(QFileInfo(old.completeBaseName()).completeBaseName());
    const QString newPath = extension.isEmpty() ? base : base + u'.' + extension;
    // A chosen link is copied as the link it is; any other file gets a new link to it.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.symLinkTarget() : chosen.absoluteFilePath();
    QString error;
    if (!replaceFile(
            oldPath, newPath, [&target](const QString& temporary) { return QFile::link(target, temporary); }, &error)) {
        showReplacementError(QFileInfo(newPath).fileName(), error);
        return false;
    }
    item->setPathExtension(extension);
    item->setAliasPath(target);
    postReplacement(*document, item, false);
    return true;
}

bool PLMWindowItemCommands::replaceMediaFileForBinderDocument_withFile(
    const PLMBinderDocumentPointer& item, const QString& path)
{
    using namespace plmmediareplacement;
    PLMProjectPort* document = mainDocument();
    if (!document || !item)
        return false;
    const QString oldPath = PLMItemFilesPort::of(document)->filePathForBinderDocument_resolvingAliases(item, false);
    const QString extension = chosenExtension(path);
    const QFileInfo old(oldPath);
    const QString base = old.dir().filePath(old.completeBaseName());
    const QString newPath = extension.isEmpty() ? base : base + u'.' + extension;
    const QFileInfo chosen(path);
    QString error;
    const bool replaced = replaceFile(
        oldPath, newPath,
        [&chosen](const QString& temporary) {
            // A chosen link is copied as it is.
            if (chosen.isSymLink())
                return QFile::link(chosen.symLinkTarget(), temporary);
            return QFile::copy(chosen.absoluteFilePath(), temporary);
        },
        &error);
    if (!replaced) {
        showReplacementError(QFileInfo(newPath).fileName(), error);
        return false;
    }
    item->setPathExtension(extension);
    postReplacement(*document, item, true);
    return true;
}
