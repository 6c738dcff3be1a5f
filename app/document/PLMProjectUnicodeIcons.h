#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMUnicodeIconEntryKeys.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class PLMProjectPort;

// The project's list of character icons ("{★}") in use or used lately, which the icon menus offer and the
// sheet that makes icons from text adds to. One per project, made on first need; main thread only.
class PLM_EXPORT PLMProjectUnicodeIcons {
public:
    PLMProjectUnicodeIcons();
    ~PLMProjectUnicodeIcons();
    PLMProjectUnicodeIcons(const PLMProjectUnicodeIcons&) = delete;
    PLMProjectUnicodeIcons& operator=(const PLMProjectUnicodeIcons&) = delete;

    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    // A different project rebuilds the list: its items' character icons in binder order, then the recent
    // ones (PLMRecentIcons) not listed yet, sorted.
    void setMainDocument(PLMProjectPort* document);
    // Entries with the three keys of PLMUnicodeIconEntryKeys.h, sorted by sort name ignoring case; no two equal.
    const QList<QVariantMap>& allProjectUnicodeIconNames() const { return m_entries; }
    // The entry of a character icon name; empty for any other name.
    static QVariantMap entryForIconName(const QString& name);
    // A character icon name set on items somewhere (menus, the sheet): listed when new.
    void didUseIconName(const QString& name);
    void sortIconNames();

private:
    void addEntry(const QVariantMap& entry);

    PLMProjectPort* m_mainDocument = nullptr;
    QList<QVariantMap> m_entries;
};
