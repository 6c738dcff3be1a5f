#include "app/scriptsettings/PLMScriptElementReferences.h"

#include "app/script/JXScriptElementKeys.h"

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

void elementWasInsertedAt(ElementList& elements, qint64 tag)
{
    remap(elements, [tag](qint64 b) { return b >= tag ? b + 1 : b; });
}

void elementWillBeRemovedAt(ElementList& elements, qint64 tag)
{
    remap(elements, [tag](qint64 b) { return b > tag ? b - 1 : b; });
}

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

} // namespace PLMScriptElementReferences
