#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class PLMMainDocument;
class PLMBinderDocument;
class QObject;

// The project's commands on selected text: merging items into one, and handing the text commands that need
// the window's text views and editors (appending the selection, the selection as title, splitting) to the
// window's commands.
class PLM_EXPORT PLMDocumentTextCommands {
public:
    explicit PLMDocumentTextCommands(PLMMainDocument& document);

    // The text commands of a project document.
    static PLMDocumentTextCommands& of(PLMMainDocument& document);

    // Merges the project window's selection; beeps when there is none or it cannot be merged.
    void mergeSelectedBinderDocuments();
    // The first item takes the others' texts, notes, synopses, keywords, bookmarks and snapshots; the
    // others are deleted. Nothing changes when an item is neither a folder nor a text.
    bool mergeBinderDocuments(const QList<std::shared_ptr<PLMBinderDocument>>& items);
    static void removeBookmarksToBinderDocuments_fromBookmarksArray(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, QVariantList& bookmarks);

    static bool handlesTextAction(const QString& action);
    bool performTextAction(const QString& action, const QObject* sender);

private:
    PLMMainDocument& m_document;
};
