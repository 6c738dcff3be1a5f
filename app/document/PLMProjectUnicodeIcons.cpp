/*
 * Keeps a sorted list of character icons, free of duplicates, for one project at a time. Choosing
 * a project fills the list from its binder items and the recent names in the user defaults; after
 * that, a notification observer feeds in icons as they are set. Names from all these sources go
 * through the same conversion to a map, which comes back empty for other kinds of icon, and empty
 * maps are dropped.
 */
#include "app/document/PLMProjectUnicodeIcons.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "framework/foundation/drawing/JXStringGlyphDrawing.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QSet>
#include <algorithm>

namespace projectunicodeicons {

const QString RecentIconsKey = QStringLiteral("PLMRecentIcons");

} // namespace projectunicodeicons

PLMProjectUnicodeIcons::PLMProjectUnicodeIcons() = default;

PLMProjectUnicodeIcons::~PLMProjectUnicodeIcons()
{
    // The observer's lambda captures this, so it must not outlive the object.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QVariantMap PLMProjectUnicodeIcons::entryForIconName(const QString& name)
{
    QString characters;
    if (!PLMIconManagerSheetController::isUnicodeIconName_unicodeString(name, &characters))
        return {};
    QString display = JXStringGlyphDrawing::tidiedUnicodeName(characters);
    // Text that tidying leaves unchanged gets a blank display name and sorts by its characters: if
    // both are "★", the sort name is "★".
    if (display == characters)
        display.clear();
    return {{PLMUnicodeIconCharacterName, name}, {PLMUnicodeIconDisplayName, display},
        {PLMUnicodeIconSortName, display.isEmpty() ? characters : display}};
}

void PLMProjectUnicodeIcons::addEntry(const QVariantMap& entry)
{
    if (!entry.isEmpty() && !m_entries.contains(entry))
        m_entries.append(entry);
}

void PLMProjectUnicodeIcons::setMainDocument(PLMProjectPort* document)
{
    // Null keeps the current project and its list; passing the same project again rebuilds
    // nothing.
    if (!document || document == m_mainDocument)
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Otherwise icon changes in the previous project would still join the new list.
    if (m_mainDocument)
        center.removeObserver(this);
    m_mainDocument = document;
    // Icons set on items from anywhere (menus, the sheet, the choosers) join the list.
    center.addObserver(
        this, PLMBinderIconSettingsDidChangeNotification, document, [this](const platform::Notification& notification) {
            didUseIconName(notification.userInfo.value(PLMBinderIconNameKey).toString());
        });
    m_entries.clear();
    QSet<QString> seen;
    if (PLMBinderTree* binder = PLMProjectBinderPort::of(document)->binderController()) {
        for (const PLMBinderDocumentPointer& item :
            PLMBinderTree::binderDocumentsWithAllDescendants(binder->contents())) {
            const QString name = item->iconFilename();
            // Many items can share an icon, so repeats are skipped before the conversion and the
            // linear search in addEntry.
            if (seen.contains(name) || !PLMIconManagerSheetController::isUnicodeIconName_unicodeString(name, nullptr))
                continue;
            seen.insert(name);
            addEntry(entryForIconName(name));
        }
    }
    for (const QString& name :
        platform::UserDefaults::standard().stringArrayForKey(projectunicodeicons::RecentIconsKey))
        addEntry(entryForIconName(name));
    // addEntry only appends, so one sort covers both sources.
    sortIconNames();
}

void PLMProjectUnicodeIcons::sortIconNames()
{
    // Being stable, it keeps names that differ only in case, such as "a" and "A", in their
    // existing order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(PLMUnicodeIconSortName)
                   .toString()
                   .compare(b.value(PLMUnicodeIconSortName).toString(), Qt::CaseInsensitive)
            < 0;
    });
}

void PLMProjectUnicodeIcons::didUseIconName(const QString& name)
{
    const QVariantMap entry = entryForIconName(name);
    // An icon already listed leaves the order untouched and costs no sort.
    if (entry.isEmpty() || m_entries.contains(entry))
        return;
    m_entries.append(entry);
    sortIconNames();
}
