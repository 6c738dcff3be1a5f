/*
 * Reads and writes keyed archives of the first project format, turning their objects into nodes
 * that can be edited and back again. Reading installs one decoder per known class before anything
 * is decoded; each decoder checks the members in use and gives the object a fixed class chain.
 * Node::fromVariant() then splits children from the other members, and Node::toVariant() joins
 * them again for writing. Class names are the link between the steps: classChainForClass() decides
 * both what is known and what is written.
 */
#include "PLMFirstFormatArchive.h"

#include "platform/foundation/FileWriting.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringNumbers.h"

#include <QFileInfo>

namespace PLMFirstFormatArchive {

namespace {

// Reading removes this key from a node's fields and writing puts it back, so both sides must use
// the same name.
const QString ChildrenKey = QStringLiteral("children");

// Selects which members are checked and which children are allowed: a child must be of its
// parent's kind, so a keyword inside a binder item's children makes that item invalid.
enum class Kind { Item, Keyword, Collection };

// Compares the exact stored type and converts nothing, so a number does not pass as a string.
bool isType(const QVariant& value, int type)
{
    return value.metaType().id() == type;
}

// Accepts whatever integerValue() can read, including number text such as "12".
bool isInteger(const QVariant& value)
{
    return integerValue(value).has_value();
}

// Declared early because membersAreValid() needs it for children, while its definition relies on
// kindOfClass() further down.
bool isNodeOf(const QVariant& value, Kind kind);

// The members each kind relies on, checked where present; nothing else of the object is read.
bool membersAreValid(const platform::KeyedArchivedObject& object, Kind kind)
{
    const QVariantMap& f = object.fields;
    // A missing member passes; a present one must pass its check. For a binder item, no "label" is
    // fine, "label" as the text "3" is fine, and "label" as the text "red" rejects the item.
    const auto optional = [&](const char* key, const std::function<bool(const QVariant&)>& check) {
        const auto it = f.constFind(QLatin1String(key));
        return it == f.cend() || check(*it);
    };
    const auto string = [](const QVariant& v) { return isType(v, QMetaType::QString); };
    const auto list = [](const QVariant& v) { return isType(v, QMetaType::QVariantList); };
    const auto map = [](const QVariant& v) { return isType(v, QMetaType::QVariantMap); };
    const auto flag = [](const QVariant& v) { return isType(v, QMetaType::Bool) || isInteger(v); };
    const auto children = [&](const QVariant& v) {
        if (!list(v))
            return false;
        // Only the class of a child is tested here, since its members are the business of that
        // child's own decoder.
        for (const QVariant& child : v.toList()) {
            if (!isNodeOf(child, kind))
                return false;
        }
        return true;
    };
    if (!optional("title", string))
        return false;
    switch (kind) {
    case Kind::Item:
        return optional("children", children) && optional("type", isInteger) && optional("properties", map)
            && optional("keywords", list) && optional("tags", list) && optional("leaf", flag)
            && optional("synopsis", string) && optional("label", isInteger) && optional("status", isInteger);
    case Kind::Keyword:
        return optional("children", children) && optional("keywordID", isInteger) && optional("leaf", flag);
    case Kind::Collection:
        return optional("type", isInteger) && optional("binderIDs", list) && optional("searchInformation", map);
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return false;
}

// Any name not listed here ends up as Keyword, even an unknown one, so callers must make sure
// first that the class is known.
Kind kindOfClass(const QString& className)
{
    if (className == BinderItemClass || className == OldestBinderItemClass)
        return Kind::Item;
    if (className == CollectionClass)
        return Kind::Collection;
    return Kind::Keyword;
}

bool isNodeOf(const QVariant& value, Kind kind)
{
    const std::optional<platform::KeyedArchivedObject> object = platform::KeyedArchivedObject::fromVariant(value);
    // The class chain is tested before the kind, because kindOfClass() would take an unknown class
    // for a keyword.
    return object && !classChainForClass(object->className()).isEmpty() && kindOfClass(object->className()) == kind;
}

} // namespace

// An empty result doubles as the test for an unknown class. A class added here also needs a
// decoder in installClassDecoders() and a kind in kindOfClass().
QStringList classChainForClass(const QString& className)
{
    if (className == BinderItemClass)
        return {BinderItemClass, PlainNodeClass, QStringLiteral("NSObject")};
    if (className == KeywordClass)
        return {KeywordClass, PlainNodeClass, QStringLiteral("NSObject")};
    if (className == PlainNodeClass || className == CollectionClass || className == OldestBinderItemClass
        || className == OldestKeywordClass)
        return {className, QStringLiteral("NSObject")};
    return {};
}

void installClassDecoders(platform::KeyedUnarchiver& unarchiver)
{
    for (const QString& name :
        {BinderItemClass, KeywordClass, PlainNodeClass, CollectionClass, OldestBinderItemClass, OldestKeywordClass}) {
        const Kind kind = kindOfClass(name);
        // Name and kind are captured by copy, as the decoder runs after this loop and its list of
        // names are gone.
        unarchiver.setClassDecoder(name,
            [name, kind](platform::KeyedUnarchiver& decoder,
                const platform::KeyedUnarchiver::Object& object) -> std::optional<QVariant> {
                // Only the most derived class decides: a subclass of a known class is not known.
                if (object.classNames.value(0) != name)
                    return std::nullopt;
                std::optional<QVariant> decoded = decoder.decodeAllMembers(object);
                if (!decoded)
                    return std::nullopt;
                platform::KeyedArchivedObject archived = *platform::KeyedArchivedObject::fromVariant(*decoded);
                // The chain from the file is replaced by the fixed one, so later checks and
                // writing do not depend on how the archive spelled its superclasses.
                archived.classNames = classChainForClass(name);
                if (!membersAreValid(archived, kind))
                    return std::nullopt;
                return archived.toVariant();
            });
    }
}

qint64 Node::integer(const QString& key, qint64 fallback) const
{
    // The fallback is used for a missing member and also for one that is no integer, such as the
    // text "abc".
    return integerValue(fields.value(key)).value_or(fallback);
}

std::optional<Node> Node::fromVariant(const QVariant& value)
{
    const std::optional<platform::KeyedArchivedObject> object = platform::KeyedArchivedObject::fromVariant(value);
    if (!object || classChainForClass(object->className()).isEmpty())
        return std::nullopt;
    Node node {object->className(), object->fields, {}};
    node.fields.remove(ChildrenKey);
    const bool hasChildren = object->fields.contains(ChildrenKey);
    node.children = nodesFromVariant(object->fields.value(ChildrenKey));
    // Records that the list existed, as an empty one would otherwise be lost. A group with
    // "children" = [] gets the marker and is written with an empty list again; an item that never
    // had the key is written without it.
    if (hasChildren)
        node.fields.insert(QStringLiteral("$hasChildren"), true);
    return node;
}

QVariant Node::toVariant() const
{
    platform::KeyedArchivedObject object;
    object.classNames = classChainForClass(className);
    object.fields = fields;
    // take() removes the marker while reading it, so it never reaches the archive; a missing
    // marker reads as false.
    const bool keepChildren = object.fields.take(QStringLiteral("$hasChildren")).toBool();
    if (!children.isEmpty() || keepChildren)
        object.fields.insert(ChildrenKey, variantFromNodes(children));
    return object.toVariant();
}

// Entries that are no known object are left out without an error, and a missing list gives no
// nodes.
QList<Node> nodesFromVariant(const QVariant& list)
{
    QList<Node> nodes;
    for (const QVariant& value : list.toList()) {
        if (std::optional<Node> node = Node::fromVariant(value))
            nodes.append(std::move(*node));
    }
    return nodes;
}

QVariant variantFromNodes(const QList<Node>& nodes)
{
    QVariantList list;
    list.reserve(nodes.size());
    for (const Node& node : nodes)
        list.append(node.toVariant());
    return list;
}

// The function runs before the node's children are visited, so children it adds or removes are
// taken into account. It must not add to or remove from the list that holds the node itself, as
// that list is being iterated.
void forEachNode(QList<Node>& nodes, const std::function<void(Node&)>& function)
{
    for (Node& node : nodes) {
        function(node);
        forEachNode(node.children, function);
    }
}

std::optional<QVariantMap> readBinderArchiveAtPath(const QString& path, platform::Error* error)
{
    std::optional<platform::KeyedUnarchiver> archive = platform::KeyedUnarchiver::fromFile(path, error);
    if (!archive)
        return std::nullopt;
    installClassDecoders(*archive);
    const std::optional<QVariant> root = archive->decodeRootObject(error);
    if (!root)
        return std::nullopt;
    // A root that decodes to an invalid value is let through as an empty dictionary, because the
    // keys may still be found beside it. Any other type is an error.
    if (root->isValid() && !isType(*root, QMetaType::QVariantMap)) {
        platform::setError(error,
            platform::Error(platform::CocoaErrorDomain, platform::KeyedArchiveReadCorruptError,
                {{platform::LocalizedDescriptionKey, QStringLiteral("The binder archive's root is no dictionary.")}}));
        return std::nullopt;
    }
    QVariantMap contents = root->toMap();
    // Some archives keep their keys beside the root.
    for (const QString& key : {QStringLiteral("FileTypeVersion"), QStringLiteral("BinderContents")}) {
        // A key in the root wins over one of the same name beside it.
        if (contents.contains(key) || !archive->containsTopLevelKey(key))
            continue;
        const std::optional<QVariant> value = archive->decodeTopLevelObjectForKey(key, error);
        // A key that is present but cannot be decoded fails the whole read, whereas one that
        // decodes to an invalid value is merely left out.
        if (!value)
            return std::nullopt;
        if (value->isValid())
            contents.insert(key, *value);
    }
    return contents;
}

std::optional<QVariant> readArchivedValueAtPath(const QString& path, const QString& topLevelKey, platform::Error* error)
{
    std::optional<platform::KeyedUnarchiver> archive = platform::KeyedUnarchiver::fromFile(path, error);
    if (!archive)
        return std::nullopt;
    // The decoders have to be in place before either decode call below, as both may meet objects
    // of the known classes.
    installClassDecoders(*archive);
    if (archive->containsTopLevelKey(topLevelKey))
        return archive->decodeTopLevelObjectForKey(topLevelKey, error);
    return archive->decodeRootObject(error);
}

QByteArray binderArchiveData(const QVariantMap& contents, platform::PropertyListFormat format)
{
    return platform::KeyedArchiver::archivedDataWithRootObject(contents, format);
}

bool writeBinderArchive(const QVariantMap& contents, const QString& path, platform::PropertyListFormat format)
{
    const QByteArray data = binderArchiveData(contents, format);
    // Empty data means that archiving failed; stopping here keeps a file already at the path from
    // being replaced by an empty one.
    return !data.isEmpty() && platform::writeDataToFileAtomically(data, path);
}

// Booleans give 0 or 1, and types not listed give nothing, which includes the invalid value of a
// missing member.
std::optional<qint64> integerValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // The limits lie just inside the range of qint64 (about 9.22e18), since converting a
        // larger double is undefined. The test is written as a negation so that NaN, which fails
        // every comparison, is rejected too. The cast drops the fraction: 3.7 gives 3 and -3.7
        // gives -3.
        if (!(number > -9.2e18 && number < 9.2e18))
            return std::nullopt;
        return qint64(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        // Surrounding blanks are allowed but the rest must be a whole number: " 12 " gives 12,
        // while "12.5" and an empty text give nothing.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace PLMFirstFormatArchive
