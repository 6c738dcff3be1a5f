#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <Qt>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMProjectBookmarksPort;

// Bookmark records: maps with "DocumentUUID" (only in a bookmark of an item of the same project), "Title" and
// "URLString" (an outside bookmark's title and URL). The URL is an absolute URL, an item link of another
// project ("x-plumener-item://" + its package path made URL-safe + "?id=" + the item's UUID) or a path
// relative to the folder that holds the project package ("project-relative://" + the path).
namespace PLMBookmarkRecords {

inline const QString ItemLinkPrefix = QStringLiteral("x-plumener-item://");
inline const QString ProjectRelativePrefix = QStringLiteral("project-relative://");
// More records than this in one pasteboard entry are left out.
inline constexpr qsizetype MaximumTransferredRecords = 10000;
inline constexpr qsizetype MaximumTransferredBytes = 16 * 1024 * 1024;

PLM_EXPORT QVariantMap internalRecord(const QString& uuid);
PLM_EXPORT QVariantMap externalRecord(const QString& title, const QString& urlString);
PLM_EXPORT bool isInternal(const QVariantMap& record);
PLM_EXPORT QString documentUUID(const QVariantMap& record);
PLM_EXPORT QString title(const QVariantMap& record);
PLM_EXPORT QString urlString(const QVariantMap& record);

// Two records name the same item or the same URL. Two outside records without URL match only when neither has
// a title either: a titled bookmark that still waits for its URL is never taken for another.
PLM_EXPORT bool recordsMatch(const QVariantMap& a, const QVariantMap& b);

// The item link of an item of the project at the package path.
PLM_EXPORT QString itemLink(const QString& projectPath, const QString& uuid);
// The record's URL; none for an item's bookmark, an empty or malformed URL string.
PLM_EXPORT std::optional<QUrl> resolvedURL(const QVariantMap& record, const QString& projectPath);
// The file-system path the record names: the other project's package for an item link, the file for a
// project-relative or file URL; empty when it names none.
PLM_EXPORT QString path(const QVariantMap& record, const QString& projectPath);
// "project-relative://" and the file's path relative to the folder that holds the package.
PLM_EXPORT QString projectRelativeURLString(const QString& filePath, const QString& projectPath);

// The record for another project or program: the item's title and its link, keeping the UUID.
PLM_EXPORT QVariantMap completedRecord(
    const QVariantMap& record, const QString& displayTitle, const QString& projectPath);
// A record that arrives from a drop or a paste: from this project, an item's bookmark keeps only its UUID;
// from another, one that carries a link becomes an outside bookmark of that link.
PLM_EXPORT QVariantMap arrivingRecord(const QVariantMap& record, bool fromThisProject);

// The records of a pasteboard entry written by recordsData: only maps whose keys hold strings, at most
// MaximumTransferredRecords; none for data that is no such list.
PLM_EXPORT QByteArray recordsData(const QVariantList& records);
PLM_EXPORT std::optional<QVariantList> recordsFromData(const QByteArray& data);
PLM_EXPORT QVariantList validRecords(const QVariant& list);

// The title of a bookmark made from a dropped or pasted URL: the file's name, "External Document" for an item
// link of another project, else the page title that came with it, else "Link".
PLM_EXPORT QString titleForURL(const QUrl& url, const QString& pageTitle);
// The page title in "text/x-moz-url" data (UTF-16: the URL, a line break, the title).
PLM_EXPORT QString pageTitleFromMozURL(const QByteArray& data);

// The open mode a double-click uses: the preference (0 current editor, 1 other editor, 2 quick reference,
// 3 copyholder) as Command (Ctrl) and Option (Alt) change it.
PLM_EXPORT qint64 effectiveOpenMode(qint64 preference, bool command, bool option);

// How a double-click's "other editor" takes an item: as that editor is (a locked one is left alone), or
// opened there, with a quick reference panel where it cannot be.
enum class OtherEditorOpening { KeepingItsLock, OrQuickReference };
// Opens the item where a double-click with the modifiers sends it by the open-mode preference; in full
// screen a text goes to the composition window and anything else to a quick reference panel.
PLM_EXPORT void openItemAsDoubleClickPrefers(PLMProjectBookmarksPort& document,
    const std::shared_ptr<PLMBinderDocument>& item, Qt::KeyboardModifiers modifiers, OtherEditorOpening otherEditor);

// Whether the URL may open in its program without asking: web and mail links, item links, and files that
// are neither programs nor desktop entries.
PLM_EXPORT bool opensWithoutAsking(const QUrl& url);

} // namespace PLMBookmarkRecords
