#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMCollection.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QMap>
#include <QVariantList>
#include <optional>

class PLMBinderProjectPort;

// Everything the project index stores, as the project document holds it: the root's attributes, the
// binder, the collections, the lists, the targets and the other project-level settings, and the writing
// history of its own file. A new value holds a new project's defaults.
struct PLM_EXPORT PLMProjectIndexContents {
    // Root attributes.
    QString projectIdentifier;
    QDateTime modifiedDate;
    QString modifiedUUID;
    bool hasNaNoWriMoAttribute = false;
    // Who writes the file: the program's creator code, the computer's host name and the user's full name
    // (the author's name of the program's settings, else the full name of the user's account).
    QString creator;
    QString device;
    QString author;

    PLMBinderDocumentList binderContents;
    QList<std::shared_ptr<PLMCollection>> collections;
    PLMKeywordList keywords;
    QVariantList sectionTypes;
    QStringList folderLevelTypes;
    QStringList textContainerLevelTypes;
    QStringList textLevelTypes;
    QVariantList labelList;
    QString labelTitle;
    qint64 defaultLabelTag = -1;
    QVariantList statusList;
    QString statusTitle;
    qint64 defaultStatusTag = -1;
    QVariantList customMetaDataList;
    QVariantList projectBookmarks;
    PLMProjectTargetSettings targets;
    PLMDailyStatistics dailyStatistics;
    QDateTime lastWritingDate = QDateTime::currentDateTime();
    QString templateFolderUUID;
    QString bookmarksFolderUUID;
    QVariantMap fullScreenBackdrop;
    QVariantList autoCompleteList;
    PLMBackupSettings backupSettings;
    // The document's print settings; none until it has its own.
    std::optional<platform::PrintInfo> printInfo;
    QMap<QString, qint64> externalSyncMap;
    QString userProjectDataXMLString;

    // "Files/writing.history".
    QVariantList writingHistory;

    // A new project: the default label and status lists titled "Label" and "Status", the default section
    // types with "Heading" for folders and "Section" for texts, a new identifier, and the platform's names.
    PLMProjectIndexContents();

    // The program, computer and user the index names as its writer, from the platform.
    static QString currentAuthor();
    void setWriterFromPlatform();
};

// Options of reading a whole project.
struct PLMProjectIndexReadOptions {
    // A new project made from a template keeps its own history, targets session and print settings.
    bool newProjectFromTemplate = false;
    // Reads "Files/writing.history" of the package (unless a template's new project).
    bool readsWritingHistoryFile = true;
    // Takes over the older UI-state values (targets, backup exclusion) and removes them; may be null.
    PLMBinderProjectPort* document = nullptr;
    // Where the older screenplay format comes from (null: the program's resource).
    QString legacyScreenplayFormatPath;
};

namespace PLMProjectIndexContentsIO {

// The current-format index of the contents. The mobile edition's sync may override values with its
// information (keys as PLMProjectIndex's mobile form). A binder without its three roots gives nothing and
// an error, never an exception.
PLM_EXPORT std::optional<QByteArray> plumenerProjectXMLData(
    const PLMProjectIndexContents& contents, platform::Error* error = nullptr);
PLM_EXPORT std::optional<QByteArray> plumenerProjectXMLDataFromMobileInfo(
    const PLMProjectIndexContents& contents, const QVariantMap& mobileInfo, platform::Error* error = nullptr);
// The root element behind the data (raises PLMInvalidBinder).
PLM_EXPORT platform::XMLElement plumenerProjectXMLElement(
    const PLMProjectIndexContents& contents, const QVariantMap& mobileInfo);
// The same without mobile information and with an empty "Binder" (the items' elements are joined in by
// PLMProjectIndexWriter); raises PLMInvalidBinder as the whole element does.
PLM_EXPORT platform::XMLElement plumenerProjectXMLElementWithoutBinderItems(const PLMProjectIndexContents& contents);

// Reads a whole project from the index's root element, in the order the project's open reads it: the
// identifier, modification date and identifier (not for a template's new project), binder,
// collections, keywords, section types, labels, statuses, custom metadata, targets, today's counts and the
// history file, the two folders, the backdrop, the bookmarks, the completions, backup and print settings,
// the sync map, the older screenplay format, the kept block. A missing element keeps the value the
// contents held. Answers false for a new-project skeleton, whose binder the caller builds new. Raises
// PLMBinderElementNotFound and the element readers' exceptions for corrupt data.
PLM_EXPORT bool readPlumenerProjectXMLElement(const platform::XMLElement& root, const QString& projectPath,
    PLMProjectIndexContents& contents, const PLMProjectIndexReadOptions& options = {});

// The previous format "1.5" of the contents: items and references by the map's integer identifiers, the
// project properties, and the current format's extra settings kept inside "UserProjectData". The
// metadata model gives the display texts of custom metadata values (may be null). A binder without its
// three roots gives nothing and an error.
PLM_EXPORT platform::XMLElement legacyPlumenerProjectXMLElement(const PLMProjectIndexContents& contents,
    const PLMBinderIDAndTitleMap& map, const PLMLegacyProjectProperties& properties,
    const PLMBinderMetadataPort* metadata = nullptr);
PLM_EXPORT std::optional<QByteArray> legacyPlumenerProjectXMLData(const PLMProjectIndexContents& contents,
    const PLMBinderIDAndTitleMap& map, const PLMLegacyProjectProperties& properties,
    const PLMBinderMetadataPort* metadata = nullptr, platform::Error* error = nullptr);

// Writes the index of the contents atomically to the package's index path; false with the error when the
// binder lacks its roots or the file cannot be written (the old index is then left as it was).
PLM_EXPORT bool saveProjectIndex(
    const PLMProjectIndexContents& contents, const QString& projectPath, platform::Error* error = nullptr);

} // namespace PLMProjectIndexContentsIO
