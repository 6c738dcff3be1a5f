/*
 * Gives the inspector one interface to a window and its project, so that it can read and edit both
 * without knowing the window controller's class. The adapter keeps a pointer to the window and one
 * to the document, and overrides the inspector's window services on top of them. Title, label,
 * status and compile edits name their item by uuid, while the text storage, picture and path
 * lookups take the item itself.
 */
#pragma once

#include "app/window/PLMInspectorServices.h"

class PLMMainWindowController;

// What a project window and its project offer the inspector.
class PLM_EXPORT PLMMainWindowInspectorServices : public PLMInspectorWindowServices {
public:
    // The window comes by reference, so a caller must already have one; the document comes as a
    // pointer, whose type also admits null.
    PLMMainWindowInspectorServices(PLMMainWindowController& window, PLMMainDocument* document);

    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override;
    bool followedEditorIsDisplayingSnapshot() const override;
    PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const override;
    platform::TextView* followedEditorInspectedTextView() const override;
    qint64 storedInspectorViewMode() const override;
    void setStoredInspectorViewMode(qint64 mode) override;
    // Notes and synopsis use different storage types. Both come back as shared pointers, so a
    // caller that keeps the result also keeps the storage alive.
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override;
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override;
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override;
    QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    void setHasChanges() override;
    QList<std::pair<qint64, QString>> labelEntries() const override;
    QList<std::pair<qint64, QString>> statusEntries() const override;
    void setLabelOfBinderDocument(const QString& uuid, qint64 tag) override;
    void setStatusOfBinderDocument(const QString& uuid, qint64 tag) override;
    void setIncludeInCompileOfBinderDocument(const QString& uuid, bool include) override;
    void markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes) override;
    bool binderDocumentHasComments(const PLMBinderDocumentPointer& item) const override;
    bool binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const override;
    bool projectHasProjectBookmarks() const override;
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override;
    // An untyped address: it can be compared for identity, but nothing can be called through it
    // without a cast.
    const void* notificationObject() const override;
    PLMProjectDocumentServices* projectDocumentServices() const override;
    PLMEditorPaneWindowServices* documentLinkServices() override;
    void revealInspectorIfNecessaryAndMakeKey(bool makeKey) override;
    platform::UndoManager* notesUndoManagerForBinderDocument(const PLMBinderDocumentPointer& item) override;
    platform::UndoManager* projectUndoManager() override;
    QColor currentRevisionColor() const override;
    bool openClickedLink(const QVariant& link, quint64 modifierFlags) override;

private:
    // Plain pointers with no destructor declared here, so this object owns neither the window nor
    // the document. Both have to stay alive for as long as the services are called.
    PLMMainWindowController* m_window;
    PLMMainDocument* m_document;
};
