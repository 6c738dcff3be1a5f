#pragma once

#include "app/document/PLMDocumentBookmarks.h"

class PLMMainWindowController;

// The project window's part of the project's bookmarks adapter: the editors, the copyholders, the panels and the binder
// of its window. The document makes it through the maker PLMWindowMakers installs.
class PLM_EXPORT PLMWindowBookmarks : public PLMDocumentBookmarks {
public:
    using PLMDocumentBookmarks::PLMDocumentBookmarks;

    QWidget* projectWindow() const override;
    quint64 documentSplitType() const override;
    bool openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor) override;
    bool showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items) override;
    void showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor) override;
    void goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) override;
    bool loadFileInEditor(const QString& path, Editor editor) override;
    bool openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor) override;
    bool loadURLOnCopyholder(const QUrl& url, Editor editor) override;
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) override;
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override;
    bool openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) override;
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) override;
    void addBackLinkBookmark(
        const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring) override;
    // Through the binder's controller, as every view that shows items drags them.
    bool writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject* source) override;
    void binderItemsDragEnded(quint64 operation, QObject* source) override;

private:
    PLMMainWindowController* window() const;
};
