#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/SortDescriptor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class JXBaseNode;
using JXBaseNodePointer = std::shared_ptr<JXBaseNode>;
using JXBaseNodeList = QList<JXBaseNodePointer>;

// The one tree node of the system: a title, an identifier, free-form properties, ordered children, a leaf
// flag and a non-owning link to the parent. Nodes are shared model objects (always held by
// std::shared_ptr) and equal only to themselves. Subclasses take part in archiving, copying and the
// pasteboard by extending mutableKeys (with valueForKey / setValueForKey for their keys) and by naming
// their own pasteboard type. Main thread only.
class JX_EXPORT JXBaseNode : public std::enable_shared_from_this<JXBaseNode> {
public:
    // The index answered for a node that is not among the children.
    static constexpr qsizetype NotFound = std::numeric_limits<qint64>::max();
    // Archives nested deeper than this are refused when decoding.
    static constexpr int MaximumArchiveDepth = 512;
    // The platform's plain-text pasteboard type.
    static const QString PasteboardTypeString;

    // A new node titled "Untitled" with a fresh identifier (use create or make_shared).
    JXBaseNode();
    // The same with the identifier given (a fresh one when null): a node read from a file gets its stored
    // identifier without a random one made first.
    explicit JXBaseNode(const QString& uniqueID);
    virtual ~JXBaseNode();
    JXBaseNode(const JXBaseNode&) = delete;
    JXBaseNode& operator=(const JXBaseNode&) = delete;

    static JXBaseNodePointer create();
    static JXBaseNodePointer createLeaf();

    // Fields.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title); // null stores the empty string
    const QString& uniqueID() const { return m_uniqueID; }
    void setUniqueID(const QString& uniqueID)
    {
        m_uniqueID = uniqueID;
        m_uniqueIDHash.store(0, std::memory_order_relaxed);
        titleOrIdentifierDidChange();
    }
    // The identifier's hash in this process, made once: tables keyed by identifiers find a node's entry
    // without reading its identifier's text, which for a folder of thousands of cards is most of a look-up.
    size_t uniqueIDHash() const
    {
        size_t hash = m_uniqueIDHash.load(std::memory_order_relaxed);
        if (hash == 0) {
            hash = hashOfUniqueID(m_uniqueID);
            m_uniqueIDHash.store(hash, std::memory_order_relaxed);
        }
        return hash;
    }
    // The same hash of an identifier given as text.
    static size_t hashOfUniqueID(const QString& uniqueID);
    bool isLeaf() const { return m_leaf; }
    void setLeaf(bool leaf) { m_leaf = leaf; }
    // The live dictionary.
    QVariantMap& properties() { return m_properties; }
    const QVariantMap& properties() const { return m_properties; }
    void setProperties(const QVariantMap& properties) { m_properties = properties; }
    // The live list of children.
    const JXBaseNodeList& children() const { return m_children; }
    JXBaseNodePointer parent() const { return m_parent.lock(); }
    // The topmost ancestor, or the node itself when it has no parent.
    JXBaseNodePointer rootParent() const;

    // Children. An index outside the list raises "NSRangeException" and changes nothing.
    qsizetype childCount() const { return m_children.size(); }
    JXBaseNodePointer childAtIndex(qsizetype index) const;
    qsizetype indexOfChild(const JXBaseNodePointer& node) const;
    void addChild(const JXBaseNodePointer& node);
    // index -1 appends.
    void insertChild_atIndex(const JXBaseNodePointer& node, qsizetype index);
    // These skip nodes that are already children.
    void addChildren(const JXBaseNodeList& nodes);
    void insertChildren_atIndex(const JXBaseNodeList& nodes, qsizetype index);
    void removeChild(const JXBaseNodePointer& node);
    void removeChildAtIndex(qsizetype index);
    // Subclasses may extend the replacement (it runs for decoding and copying too).
    virtual void setChildren(const JXBaseNodeList& children);
    // Removes the node from the children of this node or, when it is not there, of every descendant.
    void removeObjectFromChildren(const JXBaseNodePointer& node);

    // Comparisons of titles: negative, 0 or positive. Digit runs compare by value.
    using Comparison = std::function<int(const JXBaseNode&, const JXBaseNode&)>;
    int compare(const JXBaseNode& other) const;
    int caseInsensitiveCompare(const JXBaseNode& other) const;
    int reverseCaseInsensitiveCompare(const JXBaseNode& other) const;
    // The file browser's ordering: locale-aware, case-insensitive, digit runs by value.
    int localizedStandardCompare(const JXBaseNode& other) const;
    int reverseLocalizedStandardCompare(const JXBaseNode& other) const;

    // Sorting (a node without children is left untouched); Descendants sorts the whole subtree.
    void sortChildrenUsingSelector(const Comparison& comparison);
    void sortChildrenUsingDescriptors(const QList<platform::SortDescriptor>& descriptors);
    void sortDescendantsUsingSelector(const Comparison& comparison);
    void sortDescendantsUsingDescriptors(const QList<platform::SortDescriptor>& descriptors);

    // The subtree without the node, depth first; the leaves below; the direct children that are groups.
    JXBaseNodeList descendants() const;
    JXBaseNodeList allChildLeafs() const;
    JXBaseNodeList groupChildren() const;
    bool isDescendantOfNode(const JXBaseNodePointer& node) const;
    bool isDescendantOfNodes(const JXBaseNodeList& nodes) const;
    bool isDescendantOfOrOneOfNodes(const JXBaseNodeList& nodes) const;
    // 1 for a direct child of the ancestor and for a node without parent.
    quint64 levelRelativeToAncestor(const JXBaseNodePointer& ancestor) const;
    // The positions from the top-level list down to this node; nothing when the chain is broken.
    std::optional<QList<qsizetype>> indexPathInArray(const JXBaseNodeList& topLevelNodes) const;

    static JXBaseNodeList nodesWithAllDescendantsFromNodes(const JXBaseNodeList& nodes);
    static JXBaseNodeList uniqueItemsByUniqueIDFromItems(const JXBaseNodeList& items);
    static JXBaseNodePointer itemContainingChildWithUniqueID_fromItems(
        const QString& uniqueID, const JXBaseNodeList& items);

    // Access by key: "title", "uniqueID", "properties", "leaf", "children" (a JXBaseNodeList), and the keys
    // of subclasses. An unknown key raises "NSUnknownKeyException".
    virtual QStringList mutableKeys() const;
    virtual QVariant valueForKey(const QString& key) const;
    // An invalid value stores the key's empty value, or goes to setNilValueForKey for plain values.
    virtual void setValueForKey(const QVariant& value, const QString& key);
    // "leaf" stores NO; other keys raise "NSInvalidArgumentException".
    virtual void setNilValueForKey(const QString& key);

    // Archives: a property-list dictionary with one entry per key of mutableKeys. The children are a list of
    // archives of the same class; archives from outside are type-checked key by key.
    QVariantMap encodeWithCoder() const;
    // A node of T decoded from the archive; nothing when it is nested too deep.
    template <typename T = JXBaseNode> static std::shared_ptr<T> initWithCoder(const QVariantMap& archive)
    {
        auto node = std::make_shared<T>();
        if (!static_cast<JXBaseNode&>(*node).decodeWithCoder(archive, 0))
            return nullptr;
        return node;
    }

    // A deep copy of the same class: same identifiers throughout, children copied, no parent.
    JXBaseNodePointer copy() const;

    // Pasteboard. The class's own type (none in the base class) carries the archive as bytes; the plain-text
    // type carries the title.
    virtual QString archivingPasteboardType() const { return QString(); }
    QStringList writableTypesForPasteboard() const;
    QVariant pasteboardPropertyListForType(const QString& type) const;
    QStringList readableTypesForPasteboard() const;
    // A copy of the node of class T that the data holds, when type is T's archiving type.
    template <typename T = JXBaseNode>
    static std::shared_ptr<T> initWithPasteboardPropertyList_ofType(const QVariant& data, const QString& type)
    {
        auto node = std::make_shared<T>();
        if (!static_cast<JXBaseNode&>(*node).readPasteboardPropertyList(data, type))
            return nullptr;
        return std::static_pointer_cast<T>(node->copy());
    }

    // The title, a blank and the class with the object's address.
    QString description() const;

protected:
    // Called after the title or the identifier was set (to the same value too), for subclasses that keep
    // something made from them.
    virtual void titleOrIdentifierDidChange() { }
    // Called after the list of children changed (added, removed, replaced or reordered).
    virtual void childrenDidChange() { }
    // Whether this node takes newParent as its parent when added to its children; a node that refuses
    // is listed among newParent's children but keeps its own parent (a binder item shown in a collection's
    // stand-in stays in its folder).
    virtual bool acceptsParent(const JXBaseNode& newParent) const { return true; }
    // A new node of the receiver's own class, made as the constructor makes it.
    virtual JXBaseNodePointer makeNode() const;
    // Archive values of a key and back; subclasses convert values that are not property lists (colours).
    virtual QVariant archivedValueForKey(const QString& key) const;
    virtual void setArchivedValueForKey(const QVariant& value, const QString& key);

    bool decodeWithCoder(const QVariantMap& archive, int depth);
    bool readPasteboardPropertyList(const QVariant& data, const QString& type);

private:
    void adopt(const JXBaseNodePointer& child);
    void release(const JXBaseNodePointer& child);
    void sortChildren(const std::function<bool(const JXBaseNodePointer&, const JXBaseNodePointer&)>& less);
    JXBaseNodeList decodedChildren(const QVariantList& archives, int depth, bool* ok) const;

    QVariantMap m_properties;
    JXBaseNodeList m_children;
    bool m_leaf = false;
    QString m_title;
    QString m_uniqueID;
    mutable std::atomic<size_t> m_uniqueIDHash = 0; // 0 until asked
    std::weak_ptr<JXBaseNode> m_parent;
    const JXBaseNode* m_parentAddress = nullptr; // identity of the parent, also while it is being destroyed
};

Q_DECLARE_METATYPE(JXBaseNodeList)
