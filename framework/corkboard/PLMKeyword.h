#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXBaseNode.h"

#include <QColor>

class PLMKeyword;
using PLMKeywordPointer = std::shared_ptr<PLMKeyword>;
using PLMKeywordList = QList<PLMKeywordPointer>;

// The pasteboard types of keywords.
inline const QString PLMPasteboardTypeInternalKeyword
    = QStringLiteral("com.quorvane.plumener.pboard.keyword-drag-internal");
inline const QString PLMPasteboardTypeKeyword = QStringLiteral("com.quorvane.plumener.pasteboard.keyword");

// One keyword of a project's keyword tree: a title, a colour and child keywords, identified within the
// project by an integer that binder items store in their keyword lists ({"keywordID": n}). Titles need not
// be unique; identifiers are, and are handed out when a keyword enters the project's tree.
class JX_EXPORT PLMKeyword : public JXBaseNode {
public:
    // Titled "Untitled", a random opaque colour, identifier -1 (use create).
    PLMKeyword();
    ~PLMKeyword() override;

    static PLMKeywordPointer create();
    // The node as a keyword (null for another kind of node).
    static PLMKeywordPointer cast(const JXBaseNodePointer& node);
    PLMKeywordList keywordChildren() const;
    void setKeywordChildren(const PLMKeywordList& children);

    // Invalid when the keyword has no colour.
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    qint64 keywordID() const { return m_keywordID; }
    void setKeywordID(qint64 keywordID) { m_keywordID = keywordID; }

    // Depth-first pre-order searches of a list of keyword trees: a root before its children, children in
    // order. Null when nothing matches.
    static PLMKeywordPointer keywordWithID_inKeywordsArray(qint64 keywordID, const PLMKeywordList& roots);
    static PLMKeywordPointer firstKeywordWithTitle_inKeywordsArray(const QString& title, const PLMKeywordList& roots);
    // Case-sensitive compares exactly, otherwise both sides lower-cased; the same rule at every depth.
    static PLMKeywordPointer firstKeywordWithTitle_inKeywordsArray_caseSensitive(
        const QString& title, const PLMKeywordList& roots, bool caseSensitive);
    // Each root followed by all its descendants in pre-order.
    static PLMKeywordList allKeywordsFromRootArray(const PLMKeywordList& roots);

    // Archiving: the node's keys followed by "color" (four components) and "keywordID".
    QStringList mutableKeys() const override;
    QVariant valueForKey(const QString& key) const override;
    void setValueForKey(const QVariant& value, const QString& key) override;
    void setNilValueForKey(const QString& key) override;
    QString archivingPasteboardType() const override { return PLMPasteboardTypeInternalKeyword; }

    // Pasteboard forms: the internal drag type and the keyword type carry archives, plain text the title.
    // The keyword type always holds an array of keyword archives (one element for a single keyword); readers
    // take a single archive as well.
    QStringList writableTypesForPasteboard() const;
    QVariant pasteboardPropertyListForType(const QString& type) const;
    static QStringList readableTypesForPasteboard();
    // A copy of the first keyword the data holds, for either keyword type; null for any other type.
    static PLMKeywordPointer initWithPasteboardPropertyList_ofType(const QVariant& data, const QString& type);
    // The array form of keywords (each with its subtree).
    static QByteArray pasteboardDataForKeywords(const PLMKeywordList& keywords);
    // The keywords of the array or single form; nothing for oversized, malformed or overfull payloads.
    static PLMKeywordList keywordsFromPasteboardData(const QByteArray& data);
    static constexpr qsizetype MaximumPasteboardBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaximumPasteboardKeywords = 10000;

protected:
    JXBaseNodePointer makeNode() const override;
    QVariant archivedValueForKey(const QString& key) const override;
    void setArchivedValueForKey(const QVariant& value, const QString& key) override;

private:
    QColor m_color;
    qint64 m_keywordID = -1;
};
