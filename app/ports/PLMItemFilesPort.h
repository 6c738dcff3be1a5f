#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

class PLMProjectPort;
class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// Where an item's files are in the package (content, synopsis, comments, styles, index card picture) and the
// folders of the package; for the views, imports, exports and syncs that read or write them.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMItemFilesPort {
public:
    virtual ~PLMItemFilesPort();

    // This part of a project (null for null).
    static PLMItemFilesPort& of(PLMProjectPort& project);
    static const PLMItemFilesPort& of(const PLMProjectPort& project);
    static PLMItemFilesPort* of(PLMProjectPort* project);
    static const PLMItemFilesPort* of(const PLMProjectPort* project);

    // Made when missing (a failure is logged, the path answered anyway).
    virtual QString userSettingsFolderPath() const = 0;
    virtual QString documentContainerPathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString draftFolderName() const = 0;
    virtual QString researchFolderName() const = 0;
    virtual QString trashFolderName() const = 0;

    // The content file: "content.rtf" for text items, "content.<extension>" for others (null without an
    // extension). Resolving follows an aliased media file (a symbolic link here) and looks for it when it
    // moved, remembering where it was found.
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString filePathForBinderDocument_resolvingAliases(
        const PLMBinderDocumentPointer& item, bool resolveAliases) const = 0;
    // The file outside the package that the item's content file leads to (a link a received project may
    // hold); empty when it stays inside. Such a file is read only after the writer's yes, asked by its name
    // once in the project's session: whether it may be read (true for a file inside).
    virtual QString outsideTargetOfContentOfBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool mayReadOutsideContentOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    virtual QString synopsisFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString commentsFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    static QString stylesFilePathForMainTextFilePath(const QString& path);

    static QString stylesFilePathForNotesFilePath(const QString& path);

    static QUrl commentsURLForMainTextFilePath(const QString& path);

    static bool copyCommentsForBinderDocumentWithOldUniqueID_newUniqueID_fromProjectURL_toProjectURL(
        const QString& oldUUID, const QString& newUUID, const QUrl& sourceProjectURL, const QUrl& targetProjectURL);

    // Index card pictures ("card-image.<extension>" in the item folder).
    virtual bool binderDocumentHasCustomIndexCardPicture(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool saveIndexCardPictureFile_forBinderDocument(
        const QString& imagePath, const PLMBinderDocumentPointer& item)
        = 0;

    virtual bool saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
        const std::optional<QByteArray>& data, const QString& originalFilename, const PLMBinderDocumentPointer& item)
        = 0;

    // The first image file listed in "Settings/FreeformBackground", or null.
    virtual QString freeformCorkboardBackgroundImagePath() const = 0;
};
