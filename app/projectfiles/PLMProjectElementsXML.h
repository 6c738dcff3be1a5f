#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QHash>
#include <QVariantList>
#include <optional>

class PLMBinderProjectPort;

// Keys of the composition backdrop record and of a completion record.
inline const QString PLMBackdropBinderUUIDKey = QStringLiteral("BinderUUID");
inline const QString PLMBackdropFilenameKey = QStringLiteral("Filename");
inline const QString PLMCompletionWordKey = QStringLiteral("word");
inline const QString PLMCompletionScopeKey = QStringLiteral("scope");

// The small project-level elements at the end of the project index: bookmarks, targets, today's counts,
// the template and bookmark folders, the composition backdrop, completions, backup and print settings,
// the external folder sync numbers and the block kept for other editions. Writers answer null when the
// element is not written; readers take the index's root element, and "nothing" means the element is
// missing.
namespace PLMProjectElementsXML {

// Bookmarks ("DocumentUUID", "Title", "URLString" records); the older "ProjectReferences" is read too.
PLM_EXPORT platform::XMLElement projectBookmarksXMLElementFromProjectBookmarks(const QVariantList& bookmarks);
PLM_EXPORT std::optional<QVariantList> projectBookmarksFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// Targets: the full form (current and previous format) from the document's settings and the given values,
// the short form of the mobile edition, and the readers.
PLM_EXPORT platform::XMLElement projectTargetsXMLElement(
    const PLMProjectTargetSettings& settings, const PLMProjectTargetValues& values, bool legacyFormat);
PLM_EXPORT platform::XMLElement simpleProjectTargetsXMLElement(const PLMProjectTargetValues& values);
// Reads the full form into the settings. Without the element, the older per-project UI-state values are
// taken over (and removed) through the document, when one is given. now is the current time (the test of
// whether the stored session is today's).
PLM_EXPORT void setProjectTargetsFromPlumenerProjectXMLElement(const platform::XMLElement& root,
    PLMProjectTargetSettings& settings, PLMBinderProjectPort* document,
    const QDateTime& now = QDateTime::currentDateTime());
// The short form's values; defaults: numbers 0, both flags true, no reset date.
PLM_EXPORT PLMProjectTargetValues targetValuesFromPlumenerProjectXMLElement(const platform::XMLElement& root);
// "Characters" 1, "Pages" 2, anything else "Words" 0.
PLM_EXPORT QString targetTypeStringFromType(qint64 type);
PLM_EXPORT qint64 targetTypeFromString(const QString& text);
// "ProjectClose" 1, "NextDay" 2, "Never" 3; the time of day (0) is "Time", or "Midnight" in the previous
// format. Reading compares lower-cased and gives 0 for anything else.
PLM_EXPORT QString sessionResetTypeString(quint64 type, bool legacyFormat);
PLM_EXPORT quint64 sessionResetTypeFromString(const QString& text);
// Marks the project for the writing challenge when its draft target is 50,000 words due on 30 November.
PLM_EXPORT void updateNaNoWriMoProjectStatus(PLMProjectTargetSettings& settings);

// Today's counts and the day they belong to.
PLM_EXPORT platform::XMLElement recentWritingHistoryXMLElement(
    const PLMDailyStatistics& statistics, const QDateTime& lastWritingDate);
PLM_EXPORT void setRecentWritingHistoryFromPlumenerProjectXMLElement(
    const platform::XMLElement& root, PLMDailyStatistics& statistics, QDateTime& lastWritingDate);

// The document templates folder and the default folder for bookmarked files (item UUIDs).
PLM_EXPORT platform::XMLElement templateFolderUUIDXMLElementFromID(const QString& uuid);
PLM_EXPORT QString templateFolderUUIDFromPlumenerProjectXMLElement(const platform::XMLElement& root);
PLM_EXPORT platform::XMLElement bookmarksDefaultFolderIDXMLElementFromUUID(const QString& uuid);
PLM_EXPORT QString bookmarksDefaultFolderUUIDFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// The composition backdrop: an image item ("BinderUUID") or a file of "Settings/ComposeBackdrop"
// ("Filename"). An older "Path" entry is copied into that folder only when it names a readable image
// file; any other file is ignored. File names that would leave that folder are dropped.
PLM_EXPORT platform::XMLElement fullScreenBackgroundImageInfoXMLElementFromInfo(const QVariantMap& info);
PLM_EXPORT std::optional<QVariantMap> fullScreenBackgroundImageInfoFromPlumenerProjectXMLElement_projectPath(
    const platform::XMLElement& root, const QString& projectPath);

// Completions ("word", "scope"; a missing scope reads as -2).
PLM_EXPORT platform::XMLElement autoCompleteListXMLElementFromAutoCompleteList(const QVariantList& completions);
PLM_EXPORT std::optional<QVariantList> autoCompleteListFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// Backup settings; without the element the older UI-state exclusion is taken over (and removed) through
// the document, when one is given.
PLM_EXPORT platform::XMLElement backupSettingsXMLElement(const PLMBackupSettings& settings);
PLM_EXPORT void setBackupSettingsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root, PLMBackupSettings& settings, PLMBinderProjectPort* document);

// Print settings ("PrintSettings"): null for a document without print settings; nothing without the
// element.
PLM_EXPORT platform::XMLElement printInfoXMLElementFromPrintInfo(const std::optional<platform::PrintInfo>& printInfo);
PLM_EXPORT std::optional<platform::PrintInfo> printInfoFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// External folder sync numbers by item UUID (written in UUID order).
PLM_EXPORT platform::XMLElement externalSyncMapXMLElementFromSyncMap(const QMap<QString, qint64>& map);
PLM_EXPORT QMap<QString, qint64> externalSyncMapFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// The "UserProjectData" element as XML text when it has children, else nothing; and the element parsed
// again for writing (null when the text no longer parses or holds nothing).
PLM_EXPORT std::optional<QString> userProjectDataXMLStringFromPlumenerProjectXMLElement(
    const platform::XMLElement& root);
PLM_EXPORT platform::XMLElement userProjectDataXMLElementFromXMLString(const QString& xmlString);

} // namespace PLMProjectElementsXML
