/*
 * Implements the bookmark port for one project document and serves as the base class for a version
 * that knows the project's window. Callers get an object from make(), which asks the maker stored
 * by setMaker() and falls back to this class. Requests about items, titles, texts and the bookmark
 * list are forwarded to the document, while most requests about editors and panels have inert
 * defaults to override. The document is borrowed and the bookmarks panel is owned, so the document
 * has to outlive this object, and this object its panel.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"

#include <functional>
#include <memory>

class PLMProjectPort;

// The bookmark views' services of one project document, over the document's own project bookmarks and its
// window; it also keeps the project's bookmarks panel (made by the installed maker on first need).
class PLM_EXPORT PLMDocumentBookmarks : public PLMProjectBookmarksPort {
public:
    // Constructing directly bypasses the installed maker and always gives the windowless
    // behaviour; use make() to get the window's version.
    explicit PLMDocumentBookmarks(PLMProjectPort& document);
    ~PLMDocumentBookmarks() override;

    // The window's subclass (PLMWindowBookmarks: the editors, the copyholders, the panels and the binder of its
    // window) when the window installed its maker (PLMWindowMakers), else this class, which answers as for a project
    // without a window.
    using Maker = std::function<std::unique_ptr<PLMDocumentBookmarks>(PLMProjectPort& document)>;
    // The maker is shared by all projects, so install it before the first make() whose result
    // should be the subclass.
    static void setMaker(Maker maker);
    static std::unique_ptr<PLMDocumentBookmarks> make(PLMProjectPort& document);

    const void* notificationObject() const override;
    // The reference points into the document's list: do not keep it beyond the document's life.
    QVariantList& projectBookmarks() override;
    void setHasChanges() override;
    QString projectPath() const override;
    QString uniqueIdentifier() const override;
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override;
    PLMBinderDocumentList allBinderDocuments() const override;
    PLMBinderDocumentPointer researchFolder() const override;
    PLMBinderDocumentPointer trashFolder() const override;
    QString displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const override;
    bool moveBinderDocumentsToTrash(const PLMBinderDocumentList& items) override;
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const override;
    quint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const override;
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString synopsisForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString placeholderSynopsisForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocumentPointer& item, bool resolve) override;
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) override;
    bool containsSourceOfDrag(const platform::DraggingInfo& info) const override;
    bool isFullScreen() const override;
    bool isMainWindowHiddenByFullScreenCompositionWindow() const override;
    QString bookmarksDefaultFolderUUID() const override;
    void setBookmarksDefaultFolderUUID(const QString& uuid) override;
    PLMBinderDocumentPointer bookmarksDefaultFolder() const override;
    bool suppressBookmarksFolderCheck() const override;
    void setSuppressBookmarksFolderCheck(bool suppress) override;
    // Returns null when there is no binder, no parent or no item could be prepared, so check the
    // result before selecting or renaming it.
    PLMBinderDocumentPointer insertNewDocumentInParent_atIndex(
        const PLMBinderDocumentPointer& parent, qsizetype index) override;

    // From here on come mainly the requests that a window's subclass overrides. A new one added to
    // this group needs a harmless default, as this class is also used on its own.
    QWidget* projectWindow() const override;
    quint64 documentSplitType() const override;
    bool openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor) override;
    bool showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items) override;
    // A false result means that data holds no items, so the caller should not start a drag from
    // it.
    bool writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject* source) override;
    void binderItemsDragEnded(quint64 operation, QObject* source) override;
    void showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor) override;
    void goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) override;
    bool loadFileInEditor(const QString& path, Editor editor) override;
    bool openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor) override;
    bool loadURLOnCopyholder(const QUrl& url, Editor editor) override;
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) override;
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) override;
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override;
    bool openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) override;
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) override;
    void addBackLinkBookmark(
        const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring) override;
    void showBinderDocumentsInCompositionWindow(const PLMBinderDocumentList& items) override;
    PLMBookmarksPanelPort* bookmarksPanelCreatingIfNecessary() override;
    // Unlike bookmarksPanelCreatingIfNecessary(), this leaves a missing panel missing and returns
    // null, which suits code that only updates an open panel. The pointer stays owned by this
    // object, so do not delete it.
    PLMBookmarksPanelPort* bookmarksPanel() const override { return m_panel.get(); }

protected:
    // Protected so that subclasses can reach the same document. As a reference it is never null
    // and cannot be changed after construction.
    PLMProjectPort& m_document;
    // Null until the panel is first requested. The panel is built with a reference to this object,
    // so it must not be moved out to an owner that lives longer.
    std::unique_ptr<PLMBookmarksPanelPort> m_panel;
};
