#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMSnapshotStorePort;

// One row of the Snapshots Manager: an item that has snapshots, or one of its snapshots (found in the
// item's list by its date).
struct PLMSnapshotsManagerRow {
    QString uuid;
    bool isSnapshot = false;
    // The item's own title; snapshot rows read theirs from the record.
    QString title;
    QDateTime date;
    // Year, month and day of the date, as the date search wants them.
    QVariantMap searchInfo;
    QString textString;
    QString commentsString;
};

// Every snapshot of a project grouped under its item: items by display title, each item's snapshots
// newest first. The records themselves live in the item lists, which are what an item's folder is
// rewritten from.
class PLM_EXPORT PLMSnapshotsManagerList {
public:
    // Called before each folder entry and each item with the work done and to do (0 while counting);
    // false stops the loading.
    using Step = std::function<bool(int done, int total)>;

    // Reads the project's "Snapshots" folder; nothing when stopped.
    static std::optional<PLMSnapshotsManagerList> load(PLMSnapshotStorePort& store, const Step& step = {});

    const QList<PLMSnapshotsManagerRow>& rows() const { return m_rows; }
    // Oldest first, as the folder keeps them.
    PLMSnapshotList* snapshotsOfItem(const QString& uuid);
    PLMSnapshot* snapshotForRow(const PLMSnapshotsManagerRow& row);
    QString titleOfRow(const PLMSnapshotsManagerRow& row) const;

    // The rows that match: an item whose title matches comes with all its snapshots, a snapshot whose
    // title, text, comments or date matches comes under its item. Empty text: every row. The text is
    // looked for as it is (ignoring case), as a date expression and as a regular expression (an invalid
    // one matches nothing).
    QList<int> search(const QString& text, const QDateTime& now = QDateTime()) const;

    // Rereads one item's records and search strings (its text was replaced elsewhere).
    void reloadItem(PLMSnapshotStorePort& store, const QString& uuid);
    // Drops the rows of the snapshots (and items left without one); answers the UUIDs of the items touched.
    QStringList removeRows(const QList<int>& rows);
    void setItemTitle(const QString& uuid, const QString& title);

private:
    void appendGroup(PLMSnapshotStorePort& store, const QString& uuid, const QString& title);
    QList<PLMSnapshotsManagerRow> rowsForItem(PLMSnapshotStorePort& store, const QString& uuid);

    QList<PLMSnapshotsManagerRow> m_rows;
    QHash<QString, PLMSnapshotList> m_snapshotsByDocument;
};
