/*
 * Keeps a tree in which a node owns its children through shared pointers and a child points back
 * to its parent only weakly. Methods that add or remove children set that back link through adopt
 * and release, then report the change through childrenDidChange. Archiving, decoding and copying
 * all walk the keys of mutableKeys and read or store each value by key, so a subclass joins in by
 * adding keys. The pasteboard methods wrap the same archive in a binary property list. Searches
 * upwards follow the parent links, searches downwards the lists of children, and the two can
 * differ where a child refused its parent.
 */
#include "JXBaseNode.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringSearch.h"

#include <QHash>
#include <cxxabi.h>
#include <typeinfo>

const QString JXBaseNode::PasteboardTypeString = QStringLiteral("public.utf8-plain-text");

namespace basenode {

// These strings serve both for access by key and as entry names in archives, so renaming one makes
// existing archives lose that value on decoding.
const QString kTitleKey = QStringLiteral("title");
const QString kUniqueIDKey = QStringLiteral("uniqueID");
const QString kPropertiesKey = QStringLiteral("properties");
const QString kLeafKey = QStringLiteral("leaf");
const QString kChildrenKey = QStringLiteral("children");

// count is the number of allowed positions, not always of children. With 3 children a look-up
// passes 3 and reports [0 .. 2], while an insertion passes 4 and reports [0 .. 3], since inserting
// behind the last child is allowed.
[[noreturn]] void raiseRange(const char* operation, qsizetype index, qsizetype count)
{
    throw platform::Exception(QStringLiteral("NSRangeException"),
        QStringLiteral("-[JXBaseNode %1]: index %2 beyond bounds [0 .. %3]")
            .arg(QString::fromLatin1(operation))
            .arg(index)
            .arg(count - 1));
}

int inverted(int result)
{
    return -result;
}

// Compares addresses, not identifiers, so a copy with the same uniqueID counts as a different
// node. The search is linear.
bool containsIdentical(const JXBaseNodeList& list, const JXBaseNode* node)
{
    return std::any_of(list.begin(), list.end(), [node](const JXBaseNodePointer& each) { return each.get() == node; });
}

// typeid on a reference to a polymorphic object gives its dynamic class, so messages name the
// subclass. If demangling fails, the raw type name is used.
QString className(const JXBaseNode& node)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    const QString name
        = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(typeid(node).name());
    // __cxa_demangle allocates its result with malloc, so it is freed here, after name has taken
    // its own copy; freeing null does nothing.
    std::free(demangled);
    return name;
}

} // namespace basenode

JXBaseNode::JXBaseNode()
    : JXBaseNode(QString())
{
}

// Only a null identifier is replaced by a fresh one; an empty but non-null string is kept as
// given.
JXBaseNode::JXBaseNode(const QString& uniqueID)
    : m_title(platform::localized("Untitled"))
    , m_uniqueID(uniqueID.isNull() ? JXStringUtilities::uniqueString() : uniqueID)
{
}

// The seed belongs to the running process, so the result can differ in the next run and must not
// be stored in archives.
size_t JXBaseNode::hashOfUniqueID(const QString& uniqueID)
{
    // Seeded as the process's own hash tables are, so that a received project's identifiers cannot be chosen
    // to collide.
    return qHash(uniqueID, QHashSeed::globalSeed());
}

// Children may outlive this node through other owners. Their link is cleared by address because
// the weak pointer to this node has already expired here. A child that meanwhile took another
// parent is left alone. A stale address could later match a new node allocated at the same place.
JXBaseNode::~JXBaseNode()
{
    for (const JXBaseNodePointer& child : std::as_const(m_children)) {
        if (child && child->m_parentAddress == this) {
            child->m_parent.reset();
            child->m_parentAddress = nullptr;
        }
    }
}

// Nodes must be held by a shared_ptr: adopt takes a weak pointer to this node and rootParent a
// shared one, and neither works for an object on the stack.
JXBaseNodePointer JXBaseNode::create()
{
    return std::make_shared<JXBaseNode>();
}

// The flag only marks the node; adding children does not check it.
JXBaseNodePointer JXBaseNode::createLeaf()
{
    JXBaseNodePointer node = create();
    node->setLeaf(true);
    return node;
}

void JXBaseNode::setTitle(const QString& title)
{
    m_title = title.isNull() ? QStringLiteral("") : title;
    titleOrIdentifierDidChange();
}

// Throws std::bad_weak_ptr when no shared_ptr holds the node. The climb relies on the parent links
// forming no cycle.
JXBaseNodePointer JXBaseNode::rootParent() const
{
    JXBaseNodePointer current = std::const_pointer_cast<JXBaseNode>(shared_from_this());
    while (JXBaseNodePointer up = current->parent())
        current = up;
    return current;
}

// Sets both halves of the parent link together: the weak pointer for parent() and the address for
// the identity checks in release and the destructor. The child must not be null. The list of a
// former parent is not touched, so moving a node means removing it there first.
void JXBaseNode::adopt(const JXBaseNodePointer& child)
{
    if (!child->acceptsParent(*this))
        return;
    child->m_parent = weak_from_this();
    child->m_parentAddress = this;
}

// Clears the link only if it points to this node, so dropping a child that belongs elsewhere
// leaves its real parent in place. Null is accepted.
void JXBaseNode::release(const JXBaseNodePointer& child)
{
    if (child && child->m_parentAddress == this) {
        child->m_parent.reset();
        child->m_parentAddress = nullptr;
    }
}

JXBaseNodePointer JXBaseNode::childAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_children.size())
        basenode::raiseRange("childAtIndex:", index, m_children.size());
    return m_children.at(index);
}

qsizetype JXBaseNode::indexOfChild(const JXBaseNodePointer& node) const
{
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i) == node)
            return i;
    }
    return NotFound;
}

// Unlike addChildren, this does not look for the node first, so adding it twice lists it twice.
void JXBaseNode::addChild(const JXBaseNodePointer& node)
{
    adopt(node);
    m_children.append(node);
    childrenDidChange();
}

void JXBaseNode::insertChild_atIndex(const JXBaseNodePointer& node, qsizetype index)
{
    if (index == -1)
        index = m_children.size();
    // Equality with the size is allowed and appends. The check comes before adopt, so that a
    // refused index leaves the node's parent unchanged too.
    if (index < 0 || index > m_children.size())
        basenode::raiseRange("insertChild:atIndex:", index, m_children.size() + 1);
    adopt(node);
    m_children.insert(index, node);
    childrenDidChange();
}

// The check runs against the growing list, so a node repeated within nodes is also added once.
// childrenDidChange comes once for the whole batch, even when nothing was added.
void JXBaseNode::addChildren(const JXBaseNodeList& nodes)
{
    for (const JXBaseNodePointer& node : nodes) {
        if (basenode::containsIdentical(m_children, node.get()))
            continue;
        adopt(node);
        m_children.append(node);
    }
    childrenDidChange();
}

void JXBaseNode::insertChildren_atIndex(const JXBaseNodeList& nodes, qsizetype index)
{
    if (index < 0 || index > m_children.size())
        basenode::raiseRange("insertChildren:atIndex:", index, m_children.size() + 1);
    for (const JXBaseNodePointer& node : nodes) {
        if (basenode::containsIdentical(m_children, node.get()))
            continue;
        adopt(node);
        // The index advances only for nodes really inserted, which keeps them together and in
        // order. Inserting x, a, y at 1 into a, b puts x at 1, skips a, and puts y at 2, giving a,
        // x, y, b.
        m_children.insert(index++, node);
    }
    childrenDidChange();
}

// Removes all entries of the node, not just the first. childrenDidChange is called even when the
// node was not listed.
void JXBaseNode::removeChild(const JXBaseNodePointer& node)
{
    release(node);
    m_children.removeIf([&](const JXBaseNodePointer& child) { return child == node; });
    childrenDidChange();
}

void JXBaseNode::removeChildAtIndex(qsizetype index)
{
    if (index < 0 || index >= m_children.size())
        basenode::raiseRange("removeChildAtIndex:", index, m_children.size());
    // The release has to come first: at() refers to the entry in the list, and removing it may
    // destroy the child if this was its last owner.
    release(m_children.at(index));
    m_children.removeAt(index);
    childrenDidChange();
}

void JXBaseNode::setChildren(const JXBaseNodeList& children)
{
    if (&children == &m_children)
        return;
    // Releasing all old children before adopting the new ones matters for a node in both lists: in
    // the reverse order it would end up without a parent.
    const JXBaseNodeList newChildren = children; // the argument may live inside an old child
    for (const JXBaseNodePointer& old : std::as_const(m_children))
        release(old);
    m_children = newChildren;
    for (const JXBaseNodePointer& child : std::as_const(m_children))
        adopt(child);
    childrenDidChange();
}

// A node that lists the target directly removes it and goes no deeper. Otherwise the search
// continues in every child that has children, so a target listed in two sibling folders is removed
// from both.
void JXBaseNode::removeObjectFromChildren(const JXBaseNodePointer& node)
{
    if (basenode::containsIdentical(m_children, node.get())) {
        removeChild(node);
        return;
    }
    for (const JXBaseNodePointer& child : std::as_const(m_children)) {
        if (!child->m_children.isEmpty())
            child->removeObjectFromChildren(node);
    }
}

int JXBaseNode::compare(const JXBaseNode& other) const
{
    return platform::compareStrings(m_title, other.m_title, platform::NumericSearch);
}

// Lower-casing both titles first makes "part 9" and "Part 9" equal, and the numeric option puts
// "part 9" before "Part 10".
int JXBaseNode::caseInsensitiveCompare(const JXBaseNode& other) const
{
    return platform::compareStrings(m_title.toLower(), other.m_title.toLower(), platform::NumericSearch);
}

// Negating the result keeps 0 as 0, so in a stable sort equal titles stay in their existing order
// in both directions.
int JXBaseNode::reverseCaseInsensitiveCompare(const JXBaseNode& other) const
{
    return basenode::inverted(caseInsensitiveCompare(other));
}

int JXBaseNode::localizedStandardCompare(const JXBaseNode& other) const
{
    return platform::localizedStandardCompare(m_title.toLower(), other.m_title.toLower());
}

int JXBaseNode::reverseLocalizedStandardCompare(const JXBaseNode& other) const
{
    return basenode::inverted(localizedStandardCompare(other));
}

// less must be a strict ordering that answers false for equal nodes, as std::stable_sort requires.
// Equal nodes keep their relative order, so sorting by a second criterion first and the main one
// last combines the two.
void JXBaseNode::sortChildren(const std::function<bool(const JXBaseNodePointer&, const JXBaseNodePointer&)>& less)
{
    if (m_children.isEmpty())
        return;
    std::stable_sort(m_children.begin(), m_children.end(), less);
    childrenDidChange();
}

void JXBaseNode::sortChildrenUsingSelector(const Comparison& comparison)
{
    sortChildren([&](const JXBaseNodePointer& a, const JXBaseNodePointer& b) { return comparison(*a, *b) < 0; });
}

// The first descriptor with a non-zero result decides and later ones only break ties. Each key
// must be known to valueForKey of every child, since an unknown key raises an exception from
// within the sort.
void JXBaseNode::sortChildrenUsingDescriptors(const QList<platform::SortDescriptor>& descriptors)
{
    sortChildren([&](const JXBaseNodePointer& a, const JXBaseNodePointer& b) {
        for (const platform::SortDescriptor& descriptor : descriptors) {
            const int result = descriptor.compare(a->valueForKey(descriptor.key), b->valueForKey(descriptor.key));
            if (result != 0)
                return result < 0;
        }
        return false;
    });
}

void JXBaseNode::sortDescendantsUsingSelector(const Comparison& comparison)
{
    sortChildrenUsingSelector(comparison);
    for (const JXBaseNodePointer& child : std::as_const(m_children)) {
        if (!child->m_children.isEmpty())
            child->sortDescendantsUsingSelector(comparison);
    }
}

void JXBaseNode::sortDescendantsUsingDescriptors(const QList<platform::SortDescriptor>& descriptors)
{
    sortChildrenUsingDescriptors(descriptors);
    for (const JXBaseNodePointer& child : std::as_const(m_children)) {
        if (!child->m_children.isEmpty())
            child->sortDescendantsUsingDescriptors(descriptors);
    }
}

// Each child is followed directly by its own subtree: for children A (with a1, a2) and B the
// result is A, a1, a2, B.
JXBaseNodeList JXBaseNode::descendants() const
{
    JXBaseNodeList result;
    for (const JXBaseNodePointer& child : m_children) {
        result.append(child);
        if (!child->m_children.isEmpty())
            result.append(child->descendants());
    }
    return result;
}

// The leaf flag decides, not the lack of children: an empty group contributes nothing, and
// whatever lies below a leaf is not searched.
JXBaseNodeList JXBaseNode::allChildLeafs() const
{
    JXBaseNodeList result;
    for (const JXBaseNodePointer& child : m_children) {
        if (child->m_leaf)
            result.append(child);
        else
            result.append(child->allChildLeafs());
    }
    return result;
}

JXBaseNodeList JXBaseNode::groupChildren() const
{
    JXBaseNodeList result;
    for (const JXBaseNodePointer& child : m_children) {
        if (!child->m_leaf)
            result.append(child);
    }
    return result;
}

// Climbs the parent links, so a node merely listed under a parent it refused is not its
// descendant. A node is not its own descendant, and a null argument gives false.
bool JXBaseNode::isDescendantOfNode(const JXBaseNodePointer& node) const
{
    for (JXBaseNodePointer up = parent(); up; up = up->parent()) {
        if (up == node)
            return true;
    }
    return false;
}

bool JXBaseNode::isDescendantOfNodes(const JXBaseNodeList& nodes) const
{
    return std::any_of(
        nodes.begin(), nodes.end(), [this](const JXBaseNodePointer& node) { return isDescendantOfNode(node); });
}

bool JXBaseNode::isDescendantOfOrOneOfNodes(const JXBaseNodeList& nodes) const
{
    return std::any_of(nodes.begin(), nodes.end(),
        [this](const JXBaseNodePointer& node) { return node.get() == this || isDescendantOfNode(node); });
}

// Counts the steps up to the ancestor: 1 for its child, 2 for its grandchild. If the ancestor is
// not met, the climb ends at the root, so a grandchild of the root gets 3.
quint64 JXBaseNode::levelRelativeToAncestor(const JXBaseNodePointer& ancestor) const
{
    quint64 level = 1;
    for (JXBaseNodePointer up = parent(); up && up != ancestor; up = up->parent())
        ++level;
    return level;
}

// Climbs to the root, putting each position in front of the path, then looks for that root in
// topLevelNodes. A node at 2 in its parent, which is at 0 in the list, gives [2], then [0, 2]. The
// listed nodes must therefore have no parent themselves, or the climb goes past them and nothing
// is found.
std::optional<QList<qsizetype>> JXBaseNode::indexPathInArray(const JXBaseNodeList& topLevelNodes) const
{
    QList<qsizetype> path;
    const JXBaseNode* current = this;
    for (JXBaseNodePointer up = parent(); up; up = up->parent()) {
        qsizetype index = -1;
        for (qsizetype i = 0; i < up->m_children.size(); ++i) {
            if (up->m_children.at(i).get() == current) {
                index = i;
                break;
            }
        }
        // A parent that does not list the node breaks the chain, so no path can be given.
        if (index < 0)
            return std::nullopt;
        path.prepend(index);
        current = up.get();
    }
    for (qsizetype i = 0; i < topLevelNodes.size(); ++i) {
        if (topLevelNodes.at(i).get() == current) {
            path.prepend(i);
            return path;
        }
    }
    return std::nullopt;
}

// A listed node that already came in as a descendant of an earlier one is skipped: for A and its
// child B, B appears once, from A's subtree.
JXBaseNodeList JXBaseNode::nodesWithAllDescendantsFromNodes(const JXBaseNodeList& nodes)
{
    JXBaseNodeList result;
    for (const JXBaseNodePointer& node : nodes) {
        if (basenode::containsIdentical(result, node.get()))
            continue;
        result.append(node);
        result.append(node->descendants());
    }
    return result;
}

// Collects the identifiers of everything below the items, then keeps the items whose identifier is
// not among them. Given a folder and a card inside it, only the folder remains. The first pass
// must finish before the second, as an item may lie below one that comes later.
JXBaseNodeList JXBaseNode::uniqueItemsByUniqueIDFromItems(const JXBaseNodeList& items)
{
    QSet<QString> below;
    for (const JXBaseNodePointer& item : items) {
        for (const JXBaseNodePointer& descendant : item->descendants())
            below.insert(descendant->m_uniqueID);
    }
    JXBaseNodeList result;
    for (const JXBaseNodePointer& item : items) {
        if (!below.contains(item->m_uniqueID))
            result.append(item);
    }
    return result;
}

// Returns the first item with a match below it, not the match itself. An item's own identifier is
// not tested, so searching for that of a top-level item does not find that item.
JXBaseNodePointer JXBaseNode::itemContainingChildWithUniqueID_fromItems(
    const QString& uniqueID, const JXBaseNodeList& items)
{
    for (const JXBaseNodePointer& item : items) {
        for (const JXBaseNodePointer& descendant : item->descendants()) {
            if (descendant->m_uniqueID == uniqueID)
                return item;
        }
    }
    return nullptr;
}

// The order counts as well: decodeWithCoder and copy set the values in this sequence, so among the
// base keys the children come last, when title, identifier and leaf flag are in place.
QStringList JXBaseNode::mutableKeys() const
{
    return {basenode::kTitleKey, basenode::kUniqueIDKey, basenode::kPropertiesKey, basenode::kLeafKey,
        basenode::kChildrenKey};
}

QVariant JXBaseNode::valueForKey(const QString& key) const
{
    if (key == basenode::kTitleKey)
        return m_title;
    // A null identifier becomes an invalid value, which encodeWithCoder leaves out; decoding then
    // makes a fresh one.
    if (key == basenode::kUniqueIDKey)
        return m_uniqueID.isNull() ? QVariant() : QVariant(m_uniqueID);
    if (key == basenode::kPropertiesKey)
        return m_properties;
    if (key == basenode::kLeafKey)
        return m_leaf;
    if (key == basenode::kChildrenKey)
        return QVariant::fromValue(m_children);
    throw platform::Exception(QStringLiteral("NSUnknownKeyException"),
        QStringLiteral("[<%1> valueForUndefinedKey:]: this class is not key value coding-compliant "
                       "for the key %2.")
            .arg(basenode::className(*this), key));
}

void JXBaseNode::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == basenode::kTitleKey) {
        setTitle(value.toString());
    } else if (key == basenode::kUniqueIDKey) {
        setUniqueID(value.isValid() ? value.toString() : QString());
    } else if (key == basenode::kPropertiesKey) {
        setProperties(value.toMap());
    } else if (key == basenode::kLeafKey) {
        if (!value.isValid())
            setNilValueForKey(key);
        else
            setLeaf(value.toBool());
    } else if (key == basenode::kChildrenKey) {
        // A value that does not convert to a node list yields an empty one and so removes all
        // children.
        setChildren(value.value<JXBaseNodeList>());
    } else {
        throw platform::Exception(QStringLiteral("NSUnknownKeyException"),
            QStringLiteral("[<%1> setValue:forUndefinedKey:]: this class is not key value "
                           "coding-compliant for the key %2.")
                .arg(basenode::className(*this), key));
    }
}

void JXBaseNode::setNilValueForKey(const QString& key)
{
    if (key == basenode::kLeafKey) {
        setLeaf(false);
        return;
    }
    throw platform::Exception(QStringLiteral("NSInvalidArgumentException"),
        QStringLiteral("[<%1> setNilValueForKey]: could not set nil as the value for the key %2.")
            .arg(basenode::className(*this), key));
}

// The children need a form of their own because valueForKey answers live node pointers, which a
// property list cannot hold. Each child encodes itself, which carries the recursion through the
// subtree.
QVariant JXBaseNode::archivedValueForKey(const QString& key) const
{
    if (key == basenode::kChildrenKey) {
        QVariantList archives;
        archives.reserve(m_children.size());
        for (const JXBaseNodePointer& child : m_children)
            archives.append(child->encodeWithCoder());
        return archives;
    }
    return valueForKey(key);
}

void JXBaseNode::setArchivedValueForKey(const QVariant& value, const QString& key)
{
    // Archives may come from outside: a value of the wrong type counts as missing.
    const int type = value.metaType().id();
    if (key == basenode::kTitleKey) {
        setTitle(type == QMetaType::QString ? value.toString() : QString());
    } else if (key == basenode::kUniqueIDKey) {
        setUniqueID(type == QMetaType::QString ? value.toString() : QString());
    } else if (key == basenode::kPropertiesKey) {
        setProperties(type == QMetaType::QVariantMap ? value.toMap() : QVariantMap());
    } else if (key == basenode::kLeafKey) {
        // Only booleans and these integer types count: 0 gives false and other numbers true. A
        // text such as "true" or a floating-point number is treated as missing and stores false.
        const bool number = type == QMetaType::Bool || type == QMetaType::LongLong || type == QMetaType::Int
            || type == QMetaType::ULongLong;
        if (number)
            setLeaf(value.toBool());
        else
            setNilValueForKey(key);
    } else {
        // decodeWithCoder handles the children itself, so in decoding this branch serves keys
        // added by subclasses that do not convert them in an override.
        setValueForKey(value, key);
    }
}

QVariantMap JXBaseNode::encodeWithCoder() const
{
    QVariantMap archive;
    for (const QString& key : mutableKeys()) {
        const QVariant value = archivedValueForKey(key);
        if (value.isValid())
            archive.insert(key, value);
    }
    return archive;
}

// Entries that are not dictionaries are skipped, but one child nested too deep discards the whole
// list. ok is written only on failure, so the caller must set it to true beforehand.
JXBaseNodeList JXBaseNode::decodedChildren(const QVariantList& archives, int depth, bool* ok) const
{
    JXBaseNodeList children;
    for (const QVariant& archive : archives) {
        if (archive.metaType().id() != QMetaType::QVariantMap)
            continue;
        // makeNode gives children of the receiver's own class, whatever the archive holds.
        JXBaseNodePointer child = makeNode();
        if (!child->decodeWithCoder(archive.toMap(), depth + 1)) {
            *ok = false;
            return {};
        }
        children.append(child);
    }
    return children;
}

// Walks the receiver's own keys, not the archive's, so unknown entries are ignored and missing
// ones reset their field. After false the node may be partly filled and should be discarded, as
// initWithCoder does.
bool JXBaseNode::decodeWithCoder(const QVariantMap& archive, int depth)
{
    // The top node has depth 0 and each level below adds 1, so depth 512 is still decoded and 513
    // makes the whole decoding fail. This bounds the recursion through decodedChildren.
    if (depth > MaximumArchiveDepth)
        return false;
    for (const QString& key : mutableKeys()) {
        const QVariant value = archive.value(key);
        if (key == basenode::kChildrenKey) {
            bool ok = true;
            const JXBaseNodeList children = value.metaType().id() == QMetaType::QVariantList
                ? decodedChildren(value.toList(), depth, &ok)
                : JXBaseNodeList();
            if (!ok)
                return false;
            setChildren(children);
        } else {
            setArchivedValueForKey(value, key);
        }
    }
    // A decoded node starts without a parent. For a child this runs before the decoding parent
    // calls setChildren, which then sets the link.
    m_parent.reset();
    m_parentAddress = nullptr;
    if (m_uniqueID.isNull())
        m_uniqueID = JXStringUtilities::uniqueString();
    // The identifier may have just been written directly, past setUniqueID, so the cached hash is
    // reset here; 0 makes uniqueIDHash compute it again.
    m_uniqueIDHash.store(0, std::memory_order_relaxed);
    return true;
}

// A subclass has to override this: otherwise copy and decodedChildren build plain base nodes, and
// copying a key of the subclass raises the unknown-key exception.
JXBaseNodePointer JXBaseNode::makeNode() const
{
    return std::make_shared<JXBaseNode>();
}

// Copies through the same key access that callers use, so a subclass key is carried over once
// mutableKeys, valueForKey and setValueForKey know it.
JXBaseNodePointer JXBaseNode::copy() const
{
    JXBaseNodePointer node = makeNode();
    for (const QString& key : mutableKeys()) {
        if (key == basenode::kChildrenKey) {
            // Deep copies keep their identifiers and subtrees and get the new node as parent.
            JXBaseNodeList copies;
            copies.reserve(m_children.size());
            for (const JXBaseNodePointer& child : m_children)
                copies.append(child->copy());
            node->setChildren(copies);
            continue;
        }
        // Property lists are values in Qt: the copy does not reach the source. Shared objects stay shared.
        node->setValueForKey(valueForKey(key), key);
    }
    node->m_parent.reset();
    node->m_parentAddress = nullptr;
    return node;
}

// The class's own type comes before plain text, so the form that carries the full archive is
// offered first.
QStringList JXBaseNode::writableTypesForPasteboard() const
{
    const QString type = archivingPasteboardType();
    return type.isEmpty() ? QStringList {PasteboardTypeString} : QStringList {type, PasteboardTypeString};
}

QVariant JXBaseNode::pasteboardPropertyListForType(const QString& type) const
{
    if (type == PasteboardTypeString)
        return m_title;
    const QString archivingType = archivingPasteboardType();
    // The test for an empty type keeps a class without its own type from answering a request for
    // an empty type name with an archive.
    if (!archivingType.isEmpty() && type == archivingType)
        return platform::writeBinaryPropertyList(encodeWithCoder());
    return QVariant();
}

QStringList JXBaseNode::readableTypesForPasteboard() const
{
    const QString type = archivingPasteboardType();
    return type.isEmpty() ? QStringList() : QStringList {type};
}

// Checks in turn the type, that the data is bytes, that the bytes parse, and that the result is a
// dictionary, before any field is changed. Only a failure within decodeWithCoder can leave the
// node partly filled.
bool JXBaseNode::readPasteboardPropertyList(const QVariant& data, const QString& type)
{
    const QString archivingType = archivingPasteboardType();
    if (archivingType.isEmpty() || type != archivingType || data.metaType().id() != QMetaType::QByteArray)
        return false;
    const std::optional<QVariant> archive = platform::readPropertyList(data.toByteArray());
    if (!archive || archive->metaType().id() != QMetaType::QVariantMap)
        return false;
    return decodeWithCoder(archive->toMap(), 0);
}

QString JXBaseNode::description() const
{
    return m_title + u' ' + QStringLiteral("<%1: 0x%2>").arg(basenode::className(*this)).arg(quintptr(this), 0, 16);
}
