#pragma once

#include "framework/foundation/JXBaseNode.h"
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <QVariantList>
#include <functional>

// The class of the nodes a tree controller makes and reads from drags: how to make a new one and how to
// decode one from its keyed archive (nothing for an archive that does not decode).
struct JXNodeClass {
    std::function<JXBaseNodePointer()> make;
    std::function<JXBaseNodePointer(const QVariantMap& archive)> decode;

    template <typename T = JXBaseNode> static JXNodeClass of()
    {
        return {[] { return JXBaseNodePointer(std::make_shared<T>()); },
            [](const QVariantMap& archive) { return JXBaseNodePointer(JXBaseNode::initWithCoder<T>(archive)); }};
    }
    bool isValid() const { return bool(make) && bool(decode); }

    // An array of nodes as it travels on the pasteboard: a binary property list of their archives.
    static QByteArray archivedNodes(const JXBaseNodeList& nodes)
    {
        QVariantList archives;
        for (const JXBaseNodePointer& node : nodes)
            archives.append(node->encodeWithCoder());
        return platform::writeBinaryPropertyList(archives);
    }
    // The nodes of such an array, read as this class; entries that are no archives are skipped.
    JXBaseNodeList unarchivedNodes(const QByteArray& data) const
    {
        JXBaseNodeList nodes;
        const std::optional<QVariant> list = platform::readPropertyList(data);
        if (!decode || !list || list->typeId() != QMetaType::QVariantList)
            return nodes;
        for (const QVariant& entry : list->toList()) {
            if (entry.typeId() != QMetaType::QVariantMap)
                continue;
            if (JXBaseNodePointer node = decode(entry.toMap()))
                nodes.append(node);
        }
        return nodes;
    }
};
