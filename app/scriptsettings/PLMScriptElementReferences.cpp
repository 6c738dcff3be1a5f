/*
 * Keeps the references between script elements valid when the list changes. An element names its
 * follow-up elements by tag, that is by position in the list, so an insertion, removal or move
 * shifts the tags others refer to. Each function expresses its change as a mapping from old to new
 * tag, and remap applies it to the three reference keys; the order of the list itself is not
 * touched here.
 */
#include "app/scriptsettings/PLMScriptElementReferences.h"

#include "app/script/JXScriptElementKeys.h"

#include <algorithm>
#include <functional>

namespace PLMScriptElementReferences {

namespace {

// Rewrites every present tag that the function changes.
void remap(ElementList& elements, const std::function<qint64(qint64)>& map)
{
    for (QVariantMap& element : elements) {
        for (const QString* key : {&JXScriptElementNextElementOnReturnKey, &JXScriptElementNextElementOnEmptyLineTabKey,
                 &JXScriptElementNextElementOnTabAfterTypingKey}) {
            if (!element.contains(*key))
                continue;
            const qint64 tag = element.value(*key).toLongLong();
            if (const qint64 mapped = map(tag); mapped != tag)
                element.insert(*key, mapped);
        }
    }
}

} // namespace

// Inserting at 2 turns a reference to 2 into 3 and leaves 1 alone.
void elementWasInsertedAt(ElementList& elements, qint64 tag)
{
    remap(elements, [tag](qint64 b) { return b >= tag ? b + 1 : b; });
}

void elementWillBeRemovedAt(ElementList& elements, qint64 tag)
{
    remap(elements, [tag](qint64 b) { return b > tag ? b - 1 : b; });
}

// Moving 1 to 3 maps 1 to 3, 2 to 1 and 3 to 2; tags outside that span stay.
void elementWasMoved(ElementList& elements, qint64 oldTag, qint64 newTag)
{
    if (oldTag == newTag)
        return;
    remap(elements, [oldTag, newTag](qint64 b) {
        if (b == oldTag)
            return newTag;
        if (oldTag < newTag && oldTag < b && b <= newTag)
            return b - 1;
        if (newTag < oldTag && newTag <= b && b < oldTag)
            return b + 1;
        return b;
    });
}

void elementsWereMoved(ElementList& elements, const QList<qint64>& oldTags, qint64 newFirstTag)
{
    const qint64 count = elements.size();
    QList<qint64> moved;
    // Duplicates and tags outside the list are dropped, since each moved tag must enter the order
    // exactly once.
    for (const qint64 tag : oldTags) {
        if (tag >= 0 && tag < count && !moved.contains(tag))
            moved.append(tag);
    }
    if (moved.isEmpty())
        return;
    std::sort(moved.begin(), moved.end());
    // The final order as old tags: the others in order, the moved block put in at its new first position.
    QList<qint64> order;
    for (qint64 tag = 0; tag < count; ++tag) {
        if (!moved.contains(tag))
            order.append(tag);
    }
    // The new first position counts in the list without the moved elements. With 5 elements,
    // moving 1 and 3 to 0 gives the order 1, 3, 0, 2, 4, so old tag 0 becomes 2 and 3 becomes 1.
    const qint64 first = std::clamp(newFirstTag, qint64(0), qint64(order.size()));
    for (qsizetype i = 0; i < moved.size(); ++i)
        order.insert(first + i, moved.at(i));
    QList<qint64> newTagOfOldTag(count);
    for (qsizetype position = 0; position < order.size(); ++position)
        newTagOfOldTag[order.at(position)] = position;
    // Tags outside the list have no entry in the table and pass unchanged.
    remap(elements, [&](qint64 b) { return b >= 0 && b < count ? newTagOfOldTag.at(b) : b; });
}

} // namespace PLMScriptElementReferences
