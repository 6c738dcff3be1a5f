/*
 * Builds the display title of a snapshot and the map that describes it to whatever loads it. The
 * map's "SnapshotTitle" is made with titleForSnapshot, so both show the same wording.
 */
#include "app/document/PLMSnapshotDescriptions.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"

#include <QLocale>

namespace PLMSnapshotsMenu {

QString titleForSnapshot(const PLMSnapshot* snapshot)
{
    if (!snapshot)
        return platform::localized("No Snapshot Selected");
    const QString date = QLocale().toString(snapshot->date, QLocale::ShortFormat);
    // Tests for null, not for empty: an empty title that is not null still takes the form below.
    if (snapshot->title.isNull())
        return date;
    // The date replaces the mark in the localized suffix alone, so a "%@" typed into the title
    // stays.
    return snapshot->title + platform::localized(" (%@)").replace(QStringLiteral("%@"), date);
}

QVariantMap snapshotInfoForBinderDocument_mainDocument_snapshot(
    const PLMBinderDocument& item, const PLMProjectPort& document, const PLMSnapshot& snapshot)
{
    QVariantMap record {
        {QStringLiteral("Title"), snapshot.title.isNull() ? platform::localized("Untitled Snapshot") : snapshot.title},
        {QStringLiteral("Date"), snapshot.date}};
    // Optional keys are left out rather than stored empty, so readers must allow for their
    // absence.
    if (!snapshot.filename.isEmpty())
        record.insert(QStringLiteral("Filename"), snapshot.filename);
    if (!snapshot.styleIDs.isEmpty())
        record.insert(QStringLiteral("StyleIDs"), snapshot.styleIDs);
    if (snapshot.text)
        record.insert(QStringLiteral("Text"), QVariant::fromValue(platform::AttributedString(*snapshot.text)));
    // The two-argument arg fills both places in one pass, so an item titled "Act %2" keeps its
    // "%2".
    return {
        {QStringLiteral("SnapshotTitle"),
            QStringLiteral("%1 - %2").arg(item.displayTitleForMainDocument(&document), titleForSnapshot(&snapshot))},
        {QStringLiteral("SnapshotInfo"), record}, {QStringLiteral("SnapshotBinderUUID"), item.uniqueID()},
        {QStringLiteral("SnapshotTextMode"), quint64(item.textMode())}};
}

} // namespace PLMSnapshotsMenu
