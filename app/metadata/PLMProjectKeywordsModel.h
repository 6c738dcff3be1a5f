#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMKeywordLookup.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/appkit/Image.h"

#include <QColor>
#include <QStringList>
#include <optional>

class PLMMetadataProjectPort;
class QWidget;

// The project's keyword tree and what items do with it: finding keywords by identifier or title (creating
// missing ones on request), the undoable assignment of keyword lists to items, the colours, chips and tool
// tips views show, and the titles offered for completion. An item's keyword list holds {"keywordID": n}
// entries in the order the keywords were applied. Part of the project's metadata model; main thread only.
class PLM_EXPORT PLMProjectKeywordsModel {
public:
    explicit PLMProjectKeywordsModel(PLMMetadataProjectPort& document);
    // Over a tree the document keeps itself (the list must outlive the model).
    PLMProjectKeywordsModel(PLMMetadataProjectPort& document, PLMKeywordList& tree);
    ~PLMProjectKeywordsModel();
    PLMProjectKeywordsModel(const PLMProjectKeywordsModel&) = delete;
    PLMProjectKeywordsModel& operator=(const PLMProjectKeywordsModel&) = delete;

    // The top-level keywords; the keywords panel edits this same tree.
    PLMKeywordList& keywords() { return m_keywords; }
    const PLMKeywordList& keywords() const { return m_keywords; }
    // Replaces the tree (unless it is the same) and posts PLMKeywordsDidChangeNotification.
    void setKeywords(const PLMKeywordList& keywords);
    // What the binder's items look keywords up through.
    const PLMKeywordLookup& keywordLookup() const { return m_lookup; }

    // Depth first, a keyword before its children; null when none.
    PLMKeywordPointer keywordWithID(qint64 keywordID) const;
    // The first keyword of the title ignoring case. When none and asked to, a new top-level keyword: the
    // palette's next colour (or the preferred one), the next free identifier; one undo registration, and
    // PLMKeywordsDidChangeNotification with the creation source as "Source".
    PLMKeywordPointer keywordWithTitle_creatingIfNecessary_preferredColor(
        const QString& title, bool create, const QColor& preferredColor);
    PLMKeywordPointer keywordWithTitle_creatingIfNecessary(const QString& title, bool create);
    // The object that creations are announced as coming from (the keywords panel's outline controller).
    void setKeywordCreationSource(const void* source) { m_creationSource = source; }
    // Invalid when no keyword has the title.
    QColor colorForKeywordWithTitle_caseSensitive(const QString& title, bool caseSensitive) const;
    static bool keywordsArray_containsTitle(const PLMKeywordList& keywords, const QString& title);
    // Every title once (ignoring case, the first form kept), in the platform's Finder-like order.
    QStringList allKeywordStrings() const;

    // Undoable assignment of whole keyword lists ("Change Keywords"); the roots are skipped. Lists and found
    // items must pair up one to one, else nothing changes.
    void setKeywordArrays_forBinderDocumentsWithUniqueIDs(const QList<QVariantList>& lists, const QStringList& uuids);
    // One undo step over all items: the keywords each item lacks appended in order, or the keywords removed.
    void addKeywords_toBinderDocuments(const PLMKeywordList& keywords, const PLMBinderDocumentList& items);
    void removeKeywords_fromBinderDocuments(const PLMKeywordList& keywords, const PLMBinderDocumentList& items);

    // The colours of the item's keywords in order (unknown and colourless ones left out); nothing for no item
    // or an item without keywords.
    std::optional<QList<QColor>> keywordColorsForBinderDocument(const PLMBinderDocument* item) const;
    // The titles joined by ", ".
    QString keywordsToolTipForBinderDocument(const PLMBinderDocument* item) const;
    // "Top: Second - Third"; empty for an unknown identifier.
    QString toolTipForKeywordWithID(qint64 keywordID) const;
    // A rounded square of the keyword's colour, outlined (10 % black) unless the view shows the dark
    // appearance; clear for an unknown or colourless keyword.
    platform::Image iconForKeywordWithID(qint64 keywordID) const;
    platform::Image iconForKeywordWithID_inView(qint64 keywordID, const QWidget* view) const;

private:
    class Lookup : public PLMKeywordLookup {
    public:
        explicit Lookup(const PLMProjectKeywordsModel& model)
            : m_model(model)
        {
        }
        std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const override;

    private:
        const PLMProjectKeywordsModel& m_model;
    };

    void insertTopLevelKeyword(const PLMKeywordPointer& keyword, qsizetype index);
    void removeTopLevelKeyword(const PLMKeywordPointer& keyword);
    QList<qint64> keywordIDsOf(const PLMBinderDocument& item) const;

    PLMMetadataProjectPort& m_document;
    PLMKeywordList m_ownKeywords;
    PLMKeywordList& m_keywords;
    Lookup m_lookup {*this};
    const void* m_creationSource = nullptr;
};
