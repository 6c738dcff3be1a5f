#pragma once

// Names the files of an e-book after the compiled item that starts them. When a chapter folder shows no title
// it puts no text of its own into the book, so the file it opens begins with its first scene; the contents
// still list the chapter, as they do when its title is shown.

#include "app/binder/PLMBinderDocument.h"
#include "platform/text/AttributedString.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class PLMBinderProjectPort;

class PLMEBookFileStartTitles {
public:
    // The project's item with an identifier, or none.
    using ItemFinder = std::function<PLMBinderDocumentPointer(const QString& uuid)>;

    // book: the compiled text (item sections marked with their title information); compiledItems: the
    // compile's items by identifier (only these may name a file).
    PLMEBookFileStartTitles(const platform::AttributedString& book, const ItemFinder& itemForUUID,
        const QHash<QString, qint64>& compiledItems, const PLMBinderProjectPort* project);

    // The title information of a file whose first item shows no title and is the first text of compiled
    // ancestors that give none of their own: it names the topmost such ancestor (its binder title, its
    // identifier). Any other title information is left as it is.
    void creditFileStart(QVariantMap& titleInfo) const;
    // Links to such an ancestor lead to the file its first item starts.
    void addAncestorLinks(QVariantMap& linkInfo) const;

private:
    QHash<QString, PLMBinderDocumentPointer> m_ancestorForFirstItem;
    const PLMBinderProjectPort* m_project = nullptr;
};
