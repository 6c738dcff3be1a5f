#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMCollection.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDateTime>
#include <optional>

// Names of the exceptions the project index raises for corrupt data.
inline const QString PLMInvalidPlumProjData = QStringLiteral("PLMInvalidPlumProjData");
inline const QString PLMBinderElementNotFound = QStringLiteral("PLMBinderElementNotFound");
inline const QString PLMInvalidBinder = QStringLiteral("PLMInvalidBinder");

// Where the index that was read came from. Anything but the index file itself means the package was
// repaired: the caller tells the user that changes made after that copy may be missing.
struct PLM_EXPORT PLMProjectIndexRecovery {
    // RecoveredIndexFile: no copy was usable and the damaged index itself was read as far as it goes.
    enum class Source { None, IndexFile, OtherIndexFile, Autosave, Backup, RecoveredIndexFile };
    Source source = Source::None;
    // The file the index was taken from (another ".plumx" of the package or a zipped copy).
    QString restoredFromPath;
    // The damaged index, kept beside the restored one; empty when there was none.
    QString damagedCopyPath;
    // Why the index file itself could not be used (a parse error, a wrong root, a binder without its roots).
    std::optional<platform::Error> indexError;

    bool wasRepaired() const { return source != Source::None && source != Source::IndexFile; }
    // The message for the user after a repair; empty when nothing was repaired.
    QString userMessage(const QString& projectName) const;
};

// The project index "<name>.plumx" as a whole: the root element and its attributes, the order of its
// children, the writers (current format, mobile form, new-project skeleton) and the reader with its
// fallbacks to the package's zipped copies. The elements below the root have their own files.
namespace PLMProjectIndex {

inline const QString PLMProjectIndexVersion = QStringLiteral("2.0");
// The previous format, written for the older program.
inline const QString PLMLegacyProjectIndexVersion = QStringLiteral("1.5");

// "PLMMAC", the application's short version and its bundle version, joined by hyphens.
PLM_EXPORT QString currentCreatorCode();
// The index path of a package: the package folder's own name with the extension "plumx", inside it.
PLM_EXPORT QString plumXMLPathForProjectPath(const QString& projectPath);

// The "Binder" element of the top-level items. Raises PLMInvalidBinder unless exactly three of them are
// the draft, research and trash roots. The legacy form writes each item's previous form with the map
// (built from the items' own legacy identifiers when the legacy info has none).
PLM_EXPORT platform::XMLElement binderXMLElementFromBinderContents(const PLMBinderDocumentList& items);
PLM_EXPORT platform::XMLElement binderXMLElementFromBinderContents_legacyInfo(
    const PLMBinderDocumentList& items, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT platform::XMLElement legacy2xBinderXMLElementFrom1xBinderContents(const PLMBinderDocumentList& items);
// Item UUID to its own legacy identifier and title, for every item of the trees.
PLM_EXPORT PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
    const PLMBinderDocumentList& items);

// "Collections" (null for none) and the collections read back (nothing without the element). Children
// not named "Collection" are skipped.
PLM_EXPORT platform::XMLElement collectionsXMLElementFromCollections_legacyInfo(
    const QList<std::shared_ptr<PLMCollection>>& collections, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT std::optional<QList<std::shared_ptr<PLMCollection>>> collectionsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root);

// How the package's own index is written: pretty-printed by a tab a level, since four spaces a level made
// nearly half the bytes of a large binder's index (every save writes and syncs the whole file).
inline constexpr platform::XMLNodeOptions indexFileXMLOptions = platform::XMLNodeOption::PrettyPrint
    | platform::XMLNodeOption::IndentWithTabs | platform::XMLNodeOption::PreserveCDATA
    | platform::XMLNodeOption::CompactEmptyElement;
// A document of the root element, as the index file's bytes (pretty-printed UTF-8).
PLM_EXPORT QByteArray XMLDataForRootElement(const platform::XMLElement& root);
// The same before "]]>" is escaped (which depends on the whole file).
PLM_EXPORT QByteArray XMLDataForRootElementWithoutEscaping(const platform::XMLElement& root);
// The same indented by four spaces a level, for the files the other editions and the previous version read
// (the mobile form, the previous format), which stay as they always were.
PLM_EXPORT QByteArray XMLDataForRootElementIndentedBySpaces(const platform::XMLElement& root);
// Raises PLMInvalidBinder unless exactly three of the top-level items are the draft, research and trash roots.
PLM_EXPORT void raiseUnlessBinderHasItsRoots(const PLMBinderDocumentList& items);
// Writes the bytes atomically to the path (a temporary file renamed over the old one).
PLM_EXPORT bool writeProjectIndexData(const QByteArray& data, const QString& path, platform::Error* error = nullptr);

// The skeleton of a new empty project: root attributes only, "NewProject" "Yes".
PLM_EXPORT QByteArray plumenerProjectXMLDataForNewProject();
// The mobile edition's form from the sync's information (keys of the sync: "Binder", "SyncUUID",
// "ModifiedDate", "DeviceName", "ChecksumsUUID", the label, status, bookmark, completion, template and
// target keys). Nothing when the information has no binder, or the binder lacks its roots (error given).
PLM_EXPORT std::optional<QByteArray> mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(
    const QVariantMap& mobileInfo, bool convertToDesktopFormat, platform::Error* error = nullptr);
PLM_EXPORT std::optional<QByteArray> mobileProjectXMLDataFromMobileSyncInfo(
    const QVariantMap& mobileInfo, platform::Error* error = nullptr);

// Reading one file: the root element of a file that parses; raises PLMInvalidPlumProjData for another
// root. A file that does not parse gives null and, when asked, the parser's error (for the caller to show).
PLM_EXPORT platform::XMLElement plumenerProjectXMLElementFromFile(
    const QString& path, platform::Error* error = nullptr);
// A root with exactly three root items in its "Binder", or a new-project skeleton without "Binder".
PLM_EXPORT bool plumenerProjectXMLElementContainsValidBinderElement(const platform::XMLElement& root);

// The index of a package with its fallbacks: the index file; when it is missing, the newest other ".plumx"
// of the package (copied to the index path); then the zipped copies "Files/binder.autosave" and
// "Files/binder.backup". A zipped copy that replaces a damaged index leaves the damaged file beside it
// ("<name>.plumx.damaged"). Each out-value is cleared first and filled from the root that was found.
PLM_EXPORT platform::XMLElement
savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
    const QString& projectPath, QString* author, QDateTime* modifiedDate, QString* modifiedUUID,
    QString* projectIdentifier, PLMProjectIndexRecovery* recovery = nullptr);
PLM_EXPORT platform::XMLElement savedOrBackedUpPlumenerProjectXMLElementForProjectPath(const QString& projectPath);
// The index for opening the project, with the same fall-backs and out-values. The index file itself is
// streamed and its binder items made as they go by: the root's "Binder" then holds no items, and
// binderItems holds them instead (nothing when the index came from elsewhere or has no "Binder").
struct PLMReadProjectIndex {
    platform::XMLElement root;
    std::optional<PLMBinderDocumentList> binderItems;
};
PLM_EXPORT PLMReadProjectIndex projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
    const QString& projectPath, QDateTime* modifiedDate, QString* modifiedUUID, QString* projectIdentifier,
    PLMProjectIndexRecovery* recovery = nullptr);
// The same fall-backs for another project's package, which is only read: nothing is copied into it or
// restored in it (a zipped copy is unpacked into a private temporary folder).
PLM_EXPORT platform::XMLElement readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
    const QString& projectPath, QString* author, QString* projectIdentifier);
// The creator code of the package's index (read with its fallbacks); null when none.
PLM_EXPORT QString creatorCodeForProjectAtURL(const QString& projectPath);

// Root attributes.
PLM_EXPORT QString authorForPlumenerProjectXMLElement(const platform::XMLElement& root);
PLM_EXPORT QString projectIdentifierOfPlumenerProjectXMLElement(const platform::XMLElement& root);
PLM_EXPORT QString deviceNameForPlumenerProjectXMLElement(const platform::XMLElement& root);
PLM_EXPORT QString checksumsUUIDForPlumenerProjectXMLElement(const platform::XMLElement& root);
// "ModID", else "SyncID".
PLM_EXPORT QString modifiedUUIDOfPlumenerProjectXMLElement(const platform::XMLElement& root);
// "Modified"; when missing, the file's modification date; when that is unknown too, now.
PLM_EXPORT QDateTime modifiedDateOfPlumenerProjectXMLElement_path(
    const platform::XMLElement& root, const QString& path);
// The creator's version (3.1.5 gives 3150), its build number and edition ("macOS", "iOS", "Windows");
// 0 and no edition for a creator of another program.
PLM_EXPORT qint64 versionNumberForPlumenerProjectXMLElement_buildNumber_platform(
    const platform::XMLElement& root, qint64* buildNumber, QString* platformName);
PLM_EXPORT qint64 versionNumberForCreatorCode_buildNumber_platform(
    const QString& creator, qint64* buildNumber, QString* platformName);

// The top-level items; nothing for a new-project skeleton. Raises PLMBinderElementNotFound for an index
// without "Binder" that is no skeleton.
PLM_EXPORT std::optional<PLMBinderDocumentList> binderContentsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root);
// The same with the items already read (non-null: the root's "Binder" holds none).
PLM_EXPORT std::optional<PLMBinderDocumentList> binderContentsFromPlumenerProjectXMLElement_streamedItems(
    const platform::XMLElement& root, const PLMBinderDocumentList* streamedItems);

// Repairs of older projects. The icon repair renames the old built-in icon names of files written before
// version 2206, then prefers an icon of the same name with the extension "tiff" in iconsFolder (null: the
// program's "Default Support Folder/Icons" resources).
PLM_EXPORT void updateIconNamesIfNecessaryForRootBinderDocuments_appVersion(
    const PLMBinderDocumentList& items, qint64 appVersion, const QString& iconsFolder = QString());
// Copies the older screenplay format into "Settings/scriptformat.xml" of an older project that uses script
// mode and has no script format (source null: the program's "LegacyScriptFormat.xml" resource).
PLM_EXPORT void addLegacyScreenplayFormatIfNecessaryToProjectAtPath_plumenerProjectElement_binderContents(
    const QString& projectPath, const platform::XMLElement& root, const PLMBinderDocumentList& items,
    const QString& sourcePath = QString());

} // namespace PLMProjectIndex
