/*
 * Keeps a project's label and status lists, and sets the tags and created dates of its binder
 * items. Both lists run through the same code, with ListKind choosing the list and its keys. A
 * list that is set or added to goes through replaceList, which supplies a missing -1 entry,
 * renumbers duplicates, resets items whose tag is gone and then posts the change. Tags and dates
 * are assigned by item ID, and each assignment registers the step that undoes it. Finding an entry
 * by an unknown tag falls back to the -1 entry, while finding a tag by name reports NotFound.
 */
#include "app/metadata/PLMLabelAndStatusModel.h"

#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "platform/foundation/Localized.h"

#include <QSet>

namespace labelsandstatuses {

// An entry without a tag, or one that is no map, reads as 0. That counts as an ordinary tag,
// unlike -1, which marks the "none" entry.
qint64 tagOf(const QVariant& entry, const QString& tagKey)
{
    return entry.toMap().value(tagKey).toLongLong();
}

// A missing name or a null placeholder reads as the empty name.
QString nameOf(const QVariant& entry, const QString& nameKey)
{
    const QVariant name = entry.toMap().value(nameKey);
    return name.isNull() ? QString() : name.toString();
}

// Stricter than nameOf, which turns a missing name into an empty one: here a missing name and an
// empty placeholder value both give false, while a stored string counts even if it has no
// characters.
bool hasName(const QVariant& entry, const QString& nameKey)
{
    const QVariant name = entry.toMap().value(nameKey);
    return name.isValid() && !name.isNull();
}

// For the tags 3, -1, 5 a search for 5 gives 2 and a search for 9 gives 1, the place of the -1
// entry. An empty list gives 0, which is no valid index, so callers must check for that before
// they use the result.
qsizetype indexForTag(qint64 tag, const QVariantList& entries, const QString& tagKey)
{
    qsizetype noEntry = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const qint64 entryTag = tagOf(entries.at(i), tagKey);
        if (entryTag == tag)
            return i;
        if (entryTag == -1 && noEntry < 0)
            noEntry = i;
    }
    // An unknown tag (a deleted entry, a damaged file) shows as "none", never as another entry.
    return noEntry >= 0 ? noEntry : 0;
}

// One above the largest tag: -1, 1, 4 gives 5, so the gap at 2 is not filled. A list holding just
// the -1 entry gives 1, because the search starts from 0.
qint64 nextUsableTag(const QVariantList& entries, const QString& tagKey)
{
    if (entries.isEmpty())
        return 1;
    qint64 largest = 0;
    for (const QVariant& entry : entries)
        largest = std::max(largest, tagOf(entry, tagKey));
    return largest + 1;
}

} // namespace labelsandstatuses

// The keys and texts of one kind of list.
struct PLMLabelAndStatusModel::ListKeys {
    QString tagKey;
    QString nameKey;
    const char* singleAction;
    const char* pluralAction;
};

const PLMLabelAndStatusModel::ListKeys& PLMLabelAndStatusModel::keysOf(ListKind kind)
{
    static const ListKeys labels {PLMLabelTag, PLMLabelName, "Change Label", "Change Labels"};
    // The plural step keeps the name it has always had.
    static const ListKeys statuses {PLMStatusTag, PLMStatusName, "Change Status", "Change Status Settings"};
    return kind == ListKind::Labels ? labels : statuses;
}

// Keeps a reference to the document, which therefore has to outlive the model.
PLMLabelAndStatusModel::PLMLabelAndStatusModel(PLMMetadataProjectPort& document)
    : m_document(document)
{
}

void PLMLabelAndStatusModel::setUpLabelAndStatusListsForNewProject()
{
    setLabelList(PLMDefaultLabelList());
    setStatusList(PLMDefaultStatusList());
}

// The fallback is translated on each call and not stored, so an empty title keeps meaning "use the
// default".
QString PLMLabelAndStatusModel::labelTitle() const
{
    return m_labelTitle.isEmpty() ? platform::localized("Label") : m_labelTitle;
}

void PLMLabelAndStatusModel::setLabelTitle(const QString& title)
{
    m_labelTitle = title;
    PLMMetadataModelSupport::post(m_document, PLMLabelAndStatusSettingsDidChangeNotification);
}

QString PLMLabelAndStatusModel::statusTitle() const
{
    return m_statusTitle.isEmpty() ? platform::localized("Status") : m_statusTitle;
}

void PLMLabelAndStatusModel::setStatusTitle(const QString& title)
{
    m_statusTitle = title;
    PLMMetadataModelSupport::post(m_document, PLMLabelAndStatusSettingsDidChangeNotification);
}

void PLMLabelAndStatusModel::setLabelList(const QVariantList& labels)
{
    replaceList(ListKind::Labels, labels);
}

void PLMLabelAndStatusModel::setStatusList(const QVariantList& statuses)
{
    replaceList(ListKind::Statuses, statuses);
}

void PLMLabelAndStatusModel::replaceList(ListKind kind, const QVariantList& entries)
{
    const ListKeys& keys = keysOf(kind);
    QVariantList copy = entries;
    // Checks for the -1 entry before anything is stored, because indexForTag needs it as the place
    // where unknown tags end up.
    const bool hasNoEntry = std::any_of(entries.cbegin(), entries.cend(),
        [&](const QVariant& e) { return labelsandstatuses::tagOf(e, keys.tagKey) == -1; });
    if (!hasNoEntry) {
        // The label entry takes the current title: "Colour" gives "No Colour" in English. A custom
        // title therefore has to be set before the list if the added entry is to show it.
        const QString name = kind == ListKind::Labels
            ? QStringLiteral("%1 %2").arg(platform::localized("No"), labelTitle())
            : platform::localized("No Status");
        copy.prepend(QVariantMap {{keys.nameKey, name}, {keys.tagKey, qint64(-1)}});
    }
    list(kind) = copy;
    // Duplicates are settled first, so that trimming compares the items with the final tags. The
    // notification comes last, when list and items agree again.
    fixDuplicates(kind);
    trimDeletedTags(kind);
    PLMMetadataModelSupport::post(m_document, PLMLabelAndStatusSettingsDidChangeNotification);
}

void PLMLabelAndStatusModel::fixDuplicateLabels()
{
    fixDuplicates(ListKind::Labels);
}

void PLMLabelAndStatusModel::fixDuplicateStatusItems()
{
    fixDuplicates(ListKind::Statuses);
}

// The first entry with a tag keeps it and later ones get new numbers: -1, 1, 2, 2, 1 becomes -1,
// 1, 2, 3, 4. Items holding a doubled tag therefore stay with the first of its entries.
void PLMLabelAndStatusModel::fixDuplicates(ListKind kind)
{
    const QString& tagKey = keysOf(kind).tagKey;
    QVariantList& entries = list(kind);
    // Taken before the loop, so each new number lies above every tag in the list and cannot cause
    // another clash.
    qint64 next = labelsandstatuses::nextUsableTag(entries, tagKey);
    QSet<qint64> seen;
    for (QVariant& entry : entries) {
        const qint64 tag = labelsandstatuses::tagOf(entry, tagKey);
        // Negative tags are left alone; the -1 entry must keep its tag.
        if (tag < 0)
            continue;
        if (seen.contains(tag)) {
            QVariantMap renumbered = entry.toMap();
            renumbered.insert(tagKey, next++);
            entry = renumbered;
        }
        seen.insert(tag);
    }
}

void PLMLabelAndStatusModel::trimDeletedLabelsFromAllBinderDocuments()
{
    trimDeletedTags(ListKind::Labels);
}

void PLMLabelAndStatusModel::trimDeletedStatusItemsFromAllBinderDocuments()
{
    trimDeletedTags(ListKind::Statuses);
}

// Sets items whose tag has no entry back to -1. With the entries -1, 1, 3 an item with tag 2 is
// reset, and so is one with any negative tag other than -1.
void PLMLabelAndStatusModel::trimDeletedTags(ListKind kind)
{
    const QString& tagKey = keysOf(kind).tagKey;
    QSet<qint64> present;
    for (const QVariant& entry : list(kind)) {
        if (const qint64 tag = labelsandstatuses::tagOf(entry, tagKey); tag >= 0)
            present.insert(tag);
    }
    bool changed = false;
    for (const PLMBinderDocumentPointer& item : PLMMetadataModelSupport::allBinderDocuments(m_document)) {
        const qint64 tag = kind == ListKind::Labels ? item->label() : item->status();
        if (tag == -1 || present.contains(tag))
            continue;
        if (kind == ListKind::Labels)
            item->setLabel(-1);
        else
            item->setStatus(-1);
        changed = true;
    }
    // Undo steps replay stored tags through assignTags, which does not compare them with the list.
    // Removing an entry that is in use therefore costs the undo history; removing an unused one
    // does not.
    if (changed) {
        // Earlier undo steps may bring back tags that no longer exist.
        PLMMetadataModelSupport::removeAllUndoActions(m_document);
        m_document.setHasChanges(true);
    }
}

void PLMLabelAndStatusModel::addLabelsToLabelList(const QVariantList& labels)
{
    QVariantList result = m_labelList;
    qint64 tag = nextUsableLabelTag();
    for (const QVariant& label : labels) {
        QVariantMap entry = label.toMap();
        // Entries without a name or a valid colour are left out before a tag is taken, so the new
        // tags have no gaps.
        if (!labelsandstatuses::hasName(entry, PLMLabelName) || !entry.value(PLMLabelColor).value<QColor>().isValid())
            continue;
        // Replaces any tag the entry brought along, which belongs to another list. With 4 as the
        // largest tag here, the first two labels added get 5 and 6.
        entry.insert(PLMLabelTag, tag++);
        result.append(entry);
    }
    setLabelList(result);
}

// Names are taken as they come, without a check for one that is already in the list. In an empty
// list they start at tag 1, and replaceList puts the -1 entry in front.
void PLMLabelAndStatusModel::addStatusNamesToStatusList(const QStringList& names)
{
    QVariantList result = m_statusList;
    qint64 tag = nextUsableStatusTag();
    for (const QString& name : names)
        result.append(QVariantMap {{PLMStatusName, name}, {PLMStatusTag, tag++}});
    setStatusList(result);
}

qint64 PLMLabelAndStatusModel::nextUsableLabelTag() const
{
    return labelsandstatuses::nextUsableTag(m_labelList, PLMLabelTag);
}

qint64 PLMLabelAndStatusModel::nextUsableStatusTag() const
{
    return labelsandstatuses::nextUsableTag(m_statusList, PLMStatusTag);
}

qsizetype PLMLabelAndStatusModel::labelIndexForTag_inLabelList(qint64 tag, const QVariantList& labels)
{
    return labelsandstatuses::indexForTag(tag, labels, PLMLabelTag);
}

qsizetype PLMLabelAndStatusModel::statusIndexForTag_inStatusList(qint64 tag, const QVariantList& statuses)
{
    return labelsandstatuses::indexForTag(tag, statuses, PLMStatusTag);
}

// An index outside the list gives -1, the same answer as the "none" entry.
qint64 PLMLabelAndStatusModel::labelTagForIndex(qsizetype index) const
{
    if (index < 0 || index >= m_labelList.size())
        return -1;
    return labelsandstatuses::tagOf(m_labelList.at(index), PLMLabelTag);
}

qint64 PLMLabelAndStatusModel::statusTagForIndex(qsizetype index) const
{
    if (index < 0 || index >= m_statusList.size())
        return -1;
    return labelsandstatuses::tagOf(m_statusList.at(index), PLMStatusTag);
}

// Needs an exact match, without the fallback of indexForTag. The tag -1 is valid as long as the
// list has its -1 entry.
bool PLMLabelAndStatusModel::labelTagIsValid(qint64 tag) const
{
    return std::any_of(m_labelList.cbegin(), m_labelList.cend(),
        [tag](const QVariant& e) { return labelsandstatuses::tagOf(e, PLMLabelTag) == tag; });
}

bool PLMLabelAndStatusModel::statusTagIsValid(qint64 tag) const
{
    return std::any_of(m_statusList.cbegin(), m_statusList.cend(),
        [tag](const QVariant& e) { return labelsandstatuses::tagOf(e, PLMStatusTag) == tag; });
}

QString PLMLabelAndStatusModel::nameForTag(ListKind kind, qint64 tag) const
{
    const QVariantList& entries = list(kind);
    const qsizetype index = labelsandstatuses::indexForTag(tag, entries, keysOf(kind).tagKey);
    // True for an empty list, where indexForTag still answers 0.
    if (index >= entries.size())
        return QStringLiteral("");
    return labelsandstatuses::nameOf(entries.at(index), keysOf(kind).nameKey);
}

QString PLMLabelAndStatusModel::labelNameForTag(qint64 tag) const
{
    return nameForTag(ListKind::Labels, tag);
}

QString PLMLabelAndStatusModel::statusNameForTag(qint64 tag) const
{
    return nameForTag(ListKind::Statuses, tag);
}

// Compares without regard to case, and the first match wins, so of two entries called "Idea" and
// "idea" the earlier one supplies the tag.
qint64 PLMLabelAndStatusModel::tagForName(ListKind kind, const QString& name) const
{
    if (name.isNull())
        return NotFound;
    const ListKeys& keys = keysOf(kind);
    const QString wanted = name.toLower();
    for (const QVariant& entry : list(kind)) {
        if (labelsandstatuses::nameOf(entry, keys.nameKey).toLower() == wanted)
            return labelsandstatuses::tagOf(entry, keys.tagKey);
    }
    return NotFound;
}

qint64 PLMLabelAndStatusModel::tagForLabelName(const QString& name) const
{
    return tagForName(ListKind::Labels, name);
}

qint64 PLMLabelAndStatusModel::tagForStatusName(const QString& name) const
{
    return tagForName(ListKind::Statuses, name);
}

// Translates a tag of another list by way of its name: if 3 is "Idea" there and "Idea" has tag 7
// here, 3 becomes 7. The first external entry with the tag decides, and a tag that is not there
// gives NotFound instead of a fallback entry.
qint64 PLMLabelAndStatusModel::tagMatchingExternalTag(ListKind kind, qint64 tag, const QVariantList& external) const
{
    const ListKeys& keys = keysOf(kind);
    for (const QVariant& entry : external) {
        if (labelsandstatuses::tagOf(entry, keys.tagKey) != tag)
            continue;
        // Without this test the missing name would read as empty and could match an unnamed entry
        // of this list.
        if (!labelsandstatuses::hasName(entry, keys.nameKey))
            return NotFound;
        return tagForName(kind, labelsandstatuses::nameOf(entry, keys.nameKey));
    }
    return NotFound;
}

qint64 PLMLabelAndStatusModel::labelTagMatchingExternalProjectLabelTag_externalLabelList(
    qint64 tag, const QVariantList& labels) const
{
    return tagMatchingExternalTag(ListKind::Labels, tag, labels);
}

qint64 PLMLabelAndStatusModel::statusTagMatchingExternalProjectStatusTag_externalStatusList(
    qint64 tag, const QVariantList& statuses) const
{
    return tagMatchingExternalTag(ListKind::Statuses, tag, statuses);
}

// An unknown tag gives the map of the entry indexForTag falls back to. The empty list is handled
// first, because at(0) would be out of range.
QVariantMap PLMLabelAndStatusModel::labelForTag(qint64 tag) const
{
    if (m_labelList.isEmpty())
        return {};
    return m_labelList.at(labelIndexForTag(tag)).toMap();
}

QVariantMap PLMLabelAndStatusModel::statusForTag(qint64 tag) const
{
    if (m_statusList.isEmpty())
        return {};
    return m_statusList.at(statusIndexForTag(tag)).toMap();
}

// An entry without a colour, such as the "No Label" entry made by replaceList, gives an invalid
// QColor, so callers should test isValid().
QColor PLMLabelAndStatusModel::labelColorForTag(qint64 tag) const
{
    return labelForTag(tag).value(PLMLabelColor).value<QColor>();
}

QColor PLMLabelAndStatusModel::labelColorForBinderDocument(const PLMBinderDocument& item) const
{
    return labelColorForTag(item.label());
}

// Unnamed entries are passed over, so an empty title does not match them. Without a match the
// colour is invalid.
QColor PLMLabelAndStatusModel::colorForLabelWithTitle_caseSensitive(const QString& title, bool caseSensitive) const
{
    for (const QVariant& entry : m_labelList) {
        if (!labelsandstatuses::hasName(entry, PLMLabelName))
            continue;
        const QString name = labelsandstatuses::nameOf(entry, PLMLabelName);
        if (caseSensitive ? name == title : name.toLower() == title.toLower())
            return entry.toMap().value(PLMLabelColor).value<QColor>();
    }
    return QColor();
}

// Changes a copy and sends it through setLabelList, so a new colour gets the same checks and
// notification as a new list. An invalid colour changes nothing.
void PLMLabelAndStatusModel::setLabelColor_forTag(const QColor& color, qint64 tag)
{
    if (!color.isValid() || m_labelList.isEmpty())
        return;
    QVariantList labels = m_labelList;
    const qsizetype index = labelIndexForTag(tag);
    const QVariantMap old = labels.at(index).toMap();
    // The entry is built anew from colour, tag and name; other keys it held are dropped. A missing
    // name stays missing instead of becoming an empty one.
    QVariantMap entry {{PLMLabelColor, color}, {PLMLabelTag, old.value(PLMLabelTag)}};
    if (old.contains(PLMLabelName))
        entry.insert(PLMLabelName, old.value(PLMLabelName));
    labels[index] = entry;
    setLabelList(labels);
}

void PLMLabelAndStatusModel::setLabels_forBinderDocumentsWithUniqueIDs(
    const QList<qint64>& tags, const QStringList& uuids)
{
    assignTags(ListKind::Labels, tags, uuids);
}

void PLMLabelAndStatusModel::setStatusItems_forBinderDocumentsWithUniqueIDs(
    const QList<qint64>& tags, const QStringList& uuids)
{
    assignTags(ListKind::Statuses, tags, uuids);
}

// Sets tags by position and also serves as its own undo. The step registered here calls it again
// with the old tags, and that call registers the opposite step, which gives redo. Tags are not
// compared with the list, so they should come from it or be -1.
void PLMLabelAndStatusModel::assignTags(ListKind kind, const QList<qint64>& tags, const QStringList& uuids)
{
    // Also ends an undo whose step found no items and so stored no tags.
    if (tags.isEmpty())
        return;
    const bool labels = kind == ListKind::Labels;
    const PLMBinderDocumentList items = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, uuids);
    QList<qint64> previous;
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(labels ? item->label() : item->status());
    // The undo uses the IDs of the items found, not the ones asked for, so that each stored tag
    // stands at the same position as its item.
    const QStringList foundUUIDs = PLMMetadataModelSupport::uniqueIDsOf(items);
    const ListKeys& keys = keysOf(kind);
    // Registered before the loop, while previous still describes the items; the lambda holds its
    // own copies of both lists.
    PLMMetadataModelSupport::registerUndo(
        m_document, this, [this, kind, previous, foundUUIDs] { assignTags(kind, previous, foundUUIDs); },
        platform::localized(uuids.size() == 1 ? keys.singleAction : keys.pluralAction));

    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PLMBinderDocument& item = *items.at(i);
        // Root folders keep their tag, yet they stay in the lists above, so the positions of the
        // other items do not shift.
        if (PLMMetadataModelSupport::isRootFolder(item))
            continue;
        const qint64 tag = PLMMetadataModelSupport::valueForPosition(tags, i);
        // Skipping equal tags leaves the modified date of such items alone and keeps the document
        // unchanged when nothing differs.
        if (tag == (labels ? item.label() : item.status()))
            continue;
        if (labels)
            item.setLabel(tag);
        else
            item.setStatus(tag);
        // An undo passes here too, so it sets the current time and does not bring back the earlier
        // modified date.
        item.setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    if (!changed)
        return;
    m_document.setHasChanges(true);
    PLMMetadataModelSupport::postChangedItems(m_document, PLMBinderDocumentsLabelOrStatusDidChangeNotification, items);
}

// Follows the pattern of assignTags, with the old dates as the undo step. It leaves the modified
// date alone and posts the metadata notification instead of the label and status one.
void PLMLabelAndStatusModel::setCreatedDates_forBinderDocumentsWithUniqueIDs(
    const QList<QDateTime>& dates, const QStringList& uuids)
{
    if (dates.isEmpty())
        return;
    const PLMBinderDocumentList items = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, uuids);
    QList<QDateTime> previous;
    // Read before the loop overwrites the dates, root folders included, to match the positions in
    // foundUUIDs.
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(item->createdDate());
    const QStringList foundUUIDs = PLMMetadataModelSupport::uniqueIDsOf(items);
    PLMMetadataModelSupport::registerUndo(
        m_document, this,
        [this, previous, foundUUIDs] { setCreatedDates_forBinderDocumentsWithUniqueIDs(previous, foundUUIDs); },
        platform::localized(uuids.size() == 1 ? "Change Created Date" : "Change Created Dates"));

    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PLMBinderDocument& item = *items.at(i);
        if (PLMMetadataModelSupport::isRootFolder(item))
            continue;
        const QDateTime& date = PLMMetadataModelSupport::valueForPosition(dates, i);
        // QDateTime compares moments, so the same instant given in another time zone counts as no
        // change.
        if (date == item.createdDate())
            continue;
        item.setCreatedDate(date);
        changed = true;
    }
    // Without a real change the document is not marked as changed and no one is notified.
    if (!changed)
        return;
    m_document.setHasChanges(true);
    PLMMetadataModelSupport::postChangedItems(m_document, PLMBinderDocumentsMetaDataDidChangeNotification, items);
}
