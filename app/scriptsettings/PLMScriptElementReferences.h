#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QVariantMap>

// The three next-element tags of a format's elements (Return, Tab on an empty line, Tab after typing) follow
// the elements when one is added, deleted or moved, so every reference keeps naming the element it named.
namespace PLMScriptElementReferences {

using ElementList = QList<QVariantMap>;

// An element was inserted at tag: every present tag at or after it grows by one.
PLM_EXPORT void elementWasInsertedAt(ElementList& elements, qint64 tag);
// The element at tag is about to go: every present tag after it shrinks by one; a tag naming it stays and
// then names the element that moves into its place.
PLM_EXPORT void elementWillBeRemovedAt(ElementList& elements, qint64 tag);
// The element at oldTag moved to newTag (its final position).
PLM_EXPORT void elementWasMoved(ElementList& elements, qint64 oldTag, qint64 newTag);
// The elements at oldTags moved together, in their order, so that the first of them is now at newFirstTag.
PLM_EXPORT void elementsWereMoved(ElementList& elements, const QList<qint64>& oldTags, qint64 newFirstTag);

} // namespace PLMScriptElementReferences
