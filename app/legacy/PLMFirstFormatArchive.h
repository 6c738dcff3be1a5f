#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/KeyedArchive.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// The keyed archives of the first project format and of its oldest edition ("binder.plumproj", archived
// snapshots and project notes): the classes they hold, each read by a decoder of its own that checks the
// members it relies on, and written back in the same form, so that every update step reads what the step
// before it wrote. Objects of any other class make the archive unreadable.
namespace PLMFirstFormatArchive {

// Binder items, keyword nodes and collections of the first format.
inline const QString BinderItemClass = QStringLiteral("PLMBinderDocument");
inline const QString KeywordClass = QStringLiteral("PLMKeyword");
inline const QString PlainNodeClass = QStringLiteral("JXBaseNode");
inline const QString CollectionClass = QStringLiteral("PLMCollection");
// Binder items and keyword nodes of the oldest edition.
inline const QString OldestBinderItemClass = QStringLiteral("SGBinderDocument");
inline const QString OldestKeywordClass = QStringLiteral("SGKeyword");

// The superclass chain an object of the class is written with (most derived first); empty for a class this
// archive does not hold.
PLM_EXPORT QStringList classChainForClass(const QString& className);

// Installs the decoders of every class above.
PLM_EXPORT void installClassDecoders(platform::KeyedUnarchiver& unarchiver);

// One object of the classes above as the steps change it: its class, its members without its children, and
// its children (binder items and keyword nodes; empty for collections).
struct PLM_EXPORT Node {
    QString className;
    // The members; "$hasChildren" (never written as a member) keeps the list of children written when it is
    // empty, as the archives of groups have it.
    QVariantMap fields;
    QList<Node> children;

    static Node make(const QString& className) { return Node {className, {}, {}}; }
    QString title() const { return fields.value(QStringLiteral("title")).toString(); }
    qint64 integer(const QString& key, qint64 fallback = 0) const;

    // The node of a decoded value; nothing when it is no object of the classes above.
    static std::optional<Node> fromVariant(const QVariant& value);
    QVariant toVariant() const;
};
PLM_EXPORT QList<Node> nodesFromVariant(const QVariant& list);
PLM_EXPORT QVariant variantFromNodes(const QList<Node>& nodes);
// Calls the function for each node followed by its descendants, depth first.
PLM_EXPORT void forEachNode(QList<Node>& nodes, const std::function<void(Node&)>& function);

// The binder archive: the members of its root dictionary, with the keys stored beside the root in "$top"
// where the root has none of its own. Nothing (with the error) when the file is missing or unreadable.
PLM_EXPORT std::optional<QVariantMap> readBinderArchiveAtPath(const QString& path, platform::Error* error = nullptr);
// A keyed archive's value under the key of "$top" (or under "root" when it has no such key).
PLM_EXPORT std::optional<QVariant> readArchivedValueAtPath(
    const QString& path, const QString& topLevelKey, platform::Error* error = nullptr);
// The dictionary as the archive's root, written atomically.
PLM_EXPORT bool writeBinderArchive(const QVariantMap& contents, const QString& path,
    platform::PropertyListFormat format = platform::PropertyListFormat::Binary);
PLM_EXPORT QByteArray binderArchiveData(
    const QVariantMap& contents, platform::PropertyListFormat format = platform::PropertyListFormat::Binary);

// An integer member as the first format stores it: a number, or its text.
PLM_EXPORT std::optional<qint64> integerValue(const QVariant& value);

} // namespace PLMFirstFormatArchive
