/*
 * Reads OPML into a tree of outline items and turns an item back into an "outline" element. Input
 * narrows step by step: a path becomes bytes, bytes a parsed document, and initWithOPMLDocument
 * checks the root before it fills head and body separately. Body children go through
 * initWithOPMLElement, which calls itself for nested outlines; OPMLElement walks the same tree in
 * the other direction. A failing step returns null, so a caller has one result to test.
 */
#include "framework/conversion/JXOPMLStorage.h"

#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/xml/XMLNode.h"

#include <QFile>
#include <QFileInfo>

namespace opmlstorage {

using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeKind;

// Outlines larger than this are not read (no outline a user writes comes near it).
constexpr qint64 largestFileSize = qint64(512) * 1024 * 1024;

bool isBlankText(const XMLNode& node)
{
    return node.kind() == XMLNodeKind::Text && node.stringValue().trimmed().isEmpty();
}

// Letter case counts here, unlike in the checks for "opml" and "outline". Without a match the
// result is a null element, which the callers turn into std::nullopt.
XMLElement firstChildNamed(const XMLElement& root, const QString& name)
{
    for (const XMLElement& child : root.childElements()) {
        if (child.name() == name)
            return child;
    }
    return {};
}

} // namespace opmlstorage

using namespace opmlstorage;

JXOPMLItem::JXOPMLItem()
{
    setTitle(QString());
    setLeaf(true);
}

JXOPMLItem::~JXOPMLItem() = default;

JXOPMLItemPointer JXOPMLItem::initLeaf()
{
    return std::make_shared<JXOPMLItem>();
}

JXOPMLItemPointer JXOPMLItem::cast(const JXBaseNodePointer& node)
{
    return std::dynamic_pointer_cast<JXOPMLItem>(node);
}

// The new node is empty: title, note and metadata of this item are not carried over.
JXBaseNodePointer JXOPMLItem::makeNode() const
{
    return std::make_shared<JXOPMLItem>();
}

JXOPMLItemPointer JXOPMLItem::initWithOPMLElement(const XMLNode& node)
{
    // Null tells the callers to skip the node. The parse keeps whitespace, so line breaks between
    // outlines arrive as text nodes and would otherwise each become an empty item.
    if (node.isNull() || node.kind() == XMLNodeKind::Comment || isBlankText(node))
        return nullptr;
    JXOPMLItemPointer item = initLeaf();
    const XMLElement element = node.toElement();
    // Such a node keeps its place among its siblings, but its attributes and children are not
    // read.
    if (element.isNull() || element.name().compare(QLatin1String("outline"), Qt::CaseInsensitive) != 0)
        return item;
    for (const XMLNode& attribute : element.attributes()) {
        const QString name = attribute.name();
        const QString value = attribute.stringValue();
        // An attribute with an empty value leaves no trace: text and note stay at their initial
        // empty strings, and a metadata name is not stored, so OPMLElement does not write it back.
        if (name.isEmpty() || value.isEmpty())
            continue;
        if (name.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
            item->setText(value);
        else if (name.compare(QLatin1String("_note"), Qt::CaseInsensitive) == 0)
            item->setNote(value);
        else
            item->m_metaData.insert(name, value);
    }
    for (const XMLNode& child : element.children()) {
        if (JXOPMLItemPointer childItem = initWithOPMLElement(child))
            item->addChild(childItem);
    }
    return item;
}

XMLElement JXOPMLItem::OPMLElement() const
{
    XMLElement element = XMLElement::create(QStringLiteral("outline"));
    element.addAttribute(XMLNode::attribute(QStringLiteral("text"), text()));
    // An item read without "_note" holds an empty string, not none, and is therefore written with
    // an empty "_note".
    if (m_note)
        element.addAttribute(XMLNode::attribute(QStringLiteral("_note"), *m_note));
    // The map is sorted, so metadata is written in name order and not in the order of the file
    // that was read.
    for (auto it = m_metaData.cbegin(); it != m_metaData.cend(); ++it)
        element.addAttribute(XMLNode::attribute(it.key(), it.value()));
    for (const JXOPMLItemPointer& child : itemChildren())
        element.addChild(child->OPMLElement());
    return element;
}

JXOPMLItemList JXOPMLItem::itemChildren() const
{
    JXOPMLItemList items;
    for (const JXBaseNodePointer& child : children()) {
        // Children of another node type are left out, and so are missing from OPMLElement as well.
        if (JXOPMLItemPointer item = cast(child))
            items.append(item);
    }
    return items;
}

QStringList JXOPMLItem::mutableKeys() const
{
    // The two names added here are the ones valueForKey and setValueForKey handle themselves; a
    // new key has to be added in all three.
    return JXBaseNode::mutableKeys() + QStringList {QStringLiteral("note"), QStringLiteral("metaData")};
}

QVariant JXOPMLItem::valueForKey(const QString& key) const
{
    if (key == QLatin1String("note"))
        return m_note ? QVariant(*m_note) : QVariant();
    if (key == QLatin1String("metaData")) {
        QVariantMap values;
        for (auto it = m_metaData.cbegin(); it != m_metaData.cend(); ++it)
            values.insert(it.key(), it.value());
        return values;
    }
    return JXBaseNode::valueForKey(key);
}

void JXOPMLItem::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == QLatin1String("note")) {
        // An invalid variant means no note, matching what valueForKey returns; an empty string
        // remains a note.
        m_note = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    } else if (key == QLatin1String("metaData")) {
        // The new map replaces the old entries and is not merged with them. A value that does not
        // convert to a map gives an empty one and so clears the metadata.
        m_metaData.clear();
        const QVariantMap values = value.toMap();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_metaData.insert(it.key(), it.value().toString());
    } else {
        JXBaseNode::setValueForKey(value, key);
    }
}

std::shared_ptr<JXOPMLStorage> JXOPMLStorage::initWithData(const QByteArray& data)
{
    return initWithOPMLDocument(JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data, nullptr));
}

std::shared_ptr<JXOPMLStorage> JXOPMLStorage::initWithContentsOfFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestFileSize)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The bound is repeated because the file may have grown since its size was checked.
    return initWithData(file.read(largestFileSize));
}

std::shared_ptr<JXOPMLStorage> JXOPMLStorage::initWithOPMLDocument(const platform::XMLDocument& document)
{
    if (document.isNull())
        return nullptr;
    const XMLElement root = document.rootElement();
    if (root.isNull() || root.name().toLower() != QLatin1String("opml"))
        return nullptr;
    auto storage = std::make_shared<JXOPMLStorage>();
    // A missing head or body does not fail the read; it is stored as none, distinct from one that
    // is present but empty.
    storage->m_head = headInfoFromOutlineElement(root);
    storage->m_body = bodyFromOutlineElement(root);
    return storage;
}

std::optional<QMap<QString, QString>> JXOPMLStorage::headInfoFromOutlineElement(const XMLElement& root)
{
    const XMLElement head = firstChildNamed(root, QStringLiteral("head"));
    if (head.isNull())
        return std::nullopt;
    QMap<QString, QString> entries;
    for (const XMLNode& child : head.children()) {
        if (child.kind() != XMLNodeKind::Element || child.name().isEmpty())
            continue;
        entries.insert(child.name(), child.stringValue());
    }
    return entries;
}

std::optional<JXOPMLItemList> JXOPMLStorage::bodyFromOutlineElement(const XMLElement& root)
{
    const XMLElement body = firstChildNamed(root, QStringLiteral("body"));
    if (body.isNull())
        return std::nullopt;
    JXOPMLItemList items;
    for (const XMLNode& child : body.children()) {
        if (JXOPMLItemPointer item = JXOPMLItem::initWithOPMLElement(child))
            items.append(item);
    }
    return items;
}
