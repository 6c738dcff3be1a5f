#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXBaseNode.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

class JXOPMLItem;
using JXOPMLItemPointer = std::shared_ptr<JXOPMLItem>;
using JXOPMLItemList = QList<JXOPMLItemPointer>;

// One outline of an OPML file: its "text" attribute as the node's title, its "_note" attribute, every other
// attribute as metadata by name, and its child outlines as child items.
class JX_EXPORT JXOPMLItem : public JXBaseNode {
public:
    // An empty leaf item: empty text and note, no metadata (use initLeaf).
    JXOPMLItem();
    ~JXOPMLItem() override;

    static JXOPMLItemPointer initLeaf();
    // The item of an XML node: an outline element with its descendants, an empty item for other elements
    // and text; nothing for comments and for text that is only whitespace (the indentation of a file).
    static JXOPMLItemPointer initWithOPMLElement(const platform::XMLNode& node);
    static JXOPMLItemPointer cast(const JXBaseNodePointer& node);

    // A new "outline" element for the item and its descendants: "text", "_note" unless the note was set to
    // none, the metadata, then the children's outlines.
    platform::XMLElement OPMLElement() const;

    QString text() const { return title(); }
    void setText(const QString& text) { setTitle(text); }
    std::optional<QString> note() const { return m_note; }
    void setNote(const std::optional<QString>& note) { m_note = note; }
    QMap<QString, QString>& metaData() { return m_metaData; }
    const QMap<QString, QString>& metaData() const { return m_metaData; }
    JXOPMLItemList itemChildren() const;

    QStringList mutableKeys() const override;
    QVariant valueForKey(const QString& key) const override;
    void setValueForKey(const QVariant& value, const QString& key) override;

protected:
    JXBaseNodePointer makeNode() const override;

private:
    std::optional<QString> m_note = QString();
    QMap<QString, QString> m_metaData;
};

// An OPML outline read whole: the head's entries by element name and the body's items.
class JX_EXPORT JXOPMLStorage {
public:
    // Outside files: read with the XML layer (whitespace and CDATA kept, a tidying second try; nothing is
    // loaded from elsewhere and entities are not expanded). Nothing for data that is no XML or whose root is
    // not "opml" (in any letter case).
    static std::shared_ptr<JXOPMLStorage> initWithData(const QByteArray& data);
    static std::shared_ptr<JXOPMLStorage> initWithContentsOfFile(const QString& path);
    static std::shared_ptr<JXOPMLStorage> initWithOPMLDocument(const platform::XMLDocument& document);

    // The child elements of the first "head": name to text (a later one of a name wins); none without head.
    static std::optional<QMap<QString, QString>> headInfoFromOutlineElement(const platform::XMLElement& root);
    // The items of the first "body"'s children in order; none without body.
    static std::optional<JXOPMLItemList> bodyFromOutlineElement(const platform::XMLElement& root);

    const std::optional<QMap<QString, QString>>& head() const { return m_head; }
    void setHead(const std::optional<QMap<QString, QString>>& head) { m_head = head; }
    const std::optional<JXOPMLItemList>& body() const { return m_body; }
    void setBody(const std::optional<JXOPMLItemList>& body) { m_body = body; }

private:
    std::optional<QMap<QString, QString>> m_head;
    std::optional<JXOPMLItemList> m_body;
};
