/*
 * Keeps each item's text in a hash under its unique ID, beside the binder tree of the base
 * project; text() fills both and the overrides answer from them.
 */
#pragma once
// A bookmarks project whose items have plain texts, for the similar-texts list and the bookmarks pane.
#include "BookmarksTestSupport.h"

class TextsProject : public FakeBookmarksProject {
public:
    PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const override
    {
        PLMBinderDocumentList items;
        for (const PLMBinderDocumentPointer& item : allBinderDocuments())
            if (item->isTextType() && item != document.trash && !item->isDescendantOfNode(document.trash))
                items.append(item);
        return items;
    }
    bool moveBinderDocumentsToTrash(const PLMBinderDocumentList& items) override
    {
        // Each item leaves its old parent before joining the trash, so it is never listed in two
        // places; one without a parent is simply added.
        for (const PLMBinderDocumentPointer& item : items) {
            if (const PLMBinderDocumentPointer parent = item->binderParent())
                parent->removeChild(item);
            document.trash->addChild(item);
        }
        return true;
    }
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        // An item without an entry gives an empty string.
        return texts.value(item->uniqueID());
    }
    PLMBinderDocumentPointer text(const PLMBinderDocumentPointer& parent, const QString& title, const QString& body)
    {
        const PLMBinderDocumentPointer item = document.add(parent, title);
        texts.insert(item->uniqueID(), body);
        return item;
    }
    QHash<QString, QString> texts;
};
