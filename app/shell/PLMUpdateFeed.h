#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The choice among the versions an update feed offers: the newest that is newer than the running program and
// that the running system can run. Packages install and update the program; this only orders and chooses.
namespace PLMUpdateFeed {

struct Item {
    QString title;
    QString version;
    // Empty when the item names none.
    QString minimumSystemVersion;
    QUrl url;
};

// The items of an RSS feed, in feed order. Each "item" gives its version by a "shortVersionString" or
// "version" element or attribute of its "enclosure" (any namespace; the short version first), and may give
// a "minimumSystemVersion" likewise. Items without a version are left out. Nothing when the data is not a
// well-formed feed; error receives why.
PLM_EXPORT std::optional<QList<Item>> parseFeed(const QByteArray& data, QString* error = nullptr);
PLM_EXPORT std::optional<QList<Item>> readFeedFile(const QString& path, QString* error = nullptr);

// Walking the feed in order: an item counts when the running version is older than it, it is not older than
// the best so far (an equal one replaces it, so the last of equal versions wins) and the system is not older
// than its minimum system version. Nothing when no item counts.
PLM_EXPORT std::optional<Item> bestValidUpdateInFeed(
    const QList<Item>& feed, const QString& runningVersion, const QString& systemVersion);

// "major.minor.patch" of the running operating system (its release's version, zeros for missing parts).
PLM_EXPORT QString systemVersionString();

} // namespace PLMUpdateFeed
