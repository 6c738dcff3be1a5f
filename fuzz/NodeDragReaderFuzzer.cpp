// Mutated drag data of a tree (the binary property list of node archives that an outline drag carries, which
// another program may have written) for the reader, and what it reads archived and read again: no input may
// crash, hang or set off a sanitizer, and the nodes read come back with the same titles, identifiers and
// shape.
#include "framework/tables/JXNodeClass.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

QString shape(const JXBaseNodeList& nodes)
{
    QString text;
    for (const JXBaseNodePointer& node : nodes)
        text += node->title() + u'|' + node->uniqueID() + u'(' + shape(node->children()) + u')';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const JXNodeClass nodeClass = JXNodeClass::of<JXBaseNode>();
    const JXBaseNodeList nodes = nodeClass.unarchivedNodes(bytes);
    if (nodes.isEmpty())
        return 0;
    // What a drop keeps: the nodes not below another dropped one.
    JXBaseNode::uniqueItemsByUniqueIDFromItems(nodes);
    const JXBaseNodeList again = nodeClass.unarchivedNodes(JXNodeClass::archivedNodes(nodes));
    if (shape(again) != shape(nodes))
        abort();
    return 0;
}
