/*
 * Lets the inspector reach one project window and its project through the overrides of
 * PLMInspectorWindowPort, so that its code need not name the window's own classes. The adapter
 * keeps four references to parts of the window and one pointer to the project, and owns none of
 * them. Calls that speak of the followed editor concern the editor the inspector is locked to or,
 * without a lock, the focused one. Items are named either by a document pointer or by their UUID
 * string.
 */
#pragma once

#include "app/ports/PLMInspectorWindowPort.h"

#include <functional>

// Declared by name alone, which suffices because this header holds and passes these classes by
// reference or pointer; code that calls into them needs the full definitions.
class PLMDocumentViewController;
class PLMEditorPaneWindowPort;
class PLMWindowPort;
class PLMWindowEditors;
class PLMWindowSidebars;

// What the inspector's services reach of the project window: its ports (the editors' services, the binder),
// its sidebars (revealing the inspector, the media player) and its editors.
struct PLMInspectorWindowParts {
    // References rather than pointers, so the struct cannot be made without all four parts.
    // Copying it copies the references and keeps nothing alive: the parts must outlive each copy,
    // the adapter's included.
    PLMWindowPort& window;
    PLMEditorPaneWindowPort& panes;
    PLMWindowSidebars& sidebars;
    // The focused editor, and the editor the inspector is locked to (null when it follows the focus).
    PLMWindowEditors& editors;
};

// What a project window and its project offer the inspector.
class PLM_EXPORT PLMInspectorWindowAdapter : public PLMInspectorWindowPort {
public:
    // Taking the struct by value still binds the adapter to the caller's four objects. The project
    // comes as a plain pointer, and its lifetime remains the business of whoever owns it.
    PLMInspectorWindowAdapter(PLMInspectorWindowParts window, PLMProjectPort* document);

    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override;
    bool followedEditorIsDisplayingSnapshot() const override;
    PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const override;
    platform::TextView* followedEditorInspectedTextView() const override;
    qint64 storedInspectorViewMode() const override;
    void setStoredInspectorViewMode(qint64 mode) override;
    // Returned as shared ownership, so a caller can hold the storage beyond the call. The undo
    // managers below come as plain pointers, which keep nothing alive.
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override;
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override;
    // Names the item by UUID, as the setters for label, status, compile flag, section types and
    // creation date do, so a caller needs no document pointer to make the change.
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override;
    QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    void setHasChanges() override;
    // A list of pairs rather than a map, so the entries keep an order. The number in each pair has
    // the type that setLabelOfBinderDocument takes as its tag.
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
    // An untyped address, of use for comparing with a notification's sender but not for calling
    // anything.
    const void* notificationObject() const override;
    PLMBinderProjectPort* projectDocumentServices() const override;
    PLMEditorPaneWindowPort* documentLinkServices() override;
    void revealInspectorIfNecessaryAndMakeKey(bool makeKey) override;
    platform::UndoManager* notesUndoManagerForBinderDocument(const PLMBinderDocumentPointer& item) override;
    platform::UndoManager* projectUndoManager() override;
    QColor currentRevisionColor() const override;
    bool openClickedLink(const QVariant& link, quint64 modifierFlags) override;
    PLMSearchResultsPort* searchResultsController() const override;
    QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const override;
    bool followedEditorShowsJoinedTexts() const override;
    PLMBinderDocumentList followedEditorBinderDocumentsAffectedByChangesToRanges(
        const QList<platform::Range>& ranges) const override;
    double followedEditorTextScaleFactor() const override;
    void zoomFollowedEditorText(bool zoomIn) override;
    bool commentsUseTextScale() const override;
    double commentsScaleFactor() const override;
    platform::Attributes defaultInspectorFootnoteAttributes() const override;
    QString inspectorFootnoteMarker() const override;
    // The optional tells two answers apart: no list at all, and a list that is empty. Callers must
    // test it before reading the strings.
    std::optional<QStringList> commentCompletions(const QString& partialWord, const QStringList& words) const override;
    bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path) override;
    bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename) override;
    // Has two layers to test: the optional may be empty, and the pointer inside an engaged one is
    // a separate value that needs its own check.
    std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const override;
    QColor tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QList<std::pair<QString, QString>> sectionTypeEntries() const override;
    QString effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocumentPointer& item) const override;
    void setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier) override;
    void setDefaultSubdocumentSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier) override;
    void setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date) override;
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) override;
    PLMProjectKeywordsPort* projectKeywordsServices() override;
    PLMProjectBookmarksPort* projectBookmarksServices() override;
    // An empty optional differs from a range of length 0, so test the optional itself and not the
    // length.
    std::optional<platform::Range> followedEditorRangeOfTextOfBinderDocument(
        const PLMBinderDocumentPointer& item) const override;
    PLMProjectPort* previewMainDocument() const override { return m_document; }
    bool storedInspectorShowsProjectBookmarks() const override;
    void setStoredInspectorShowsProjectBookmarks(bool shows) override;
    bool storedInspectorShowsSimilarTexts() const override;
    // The state is kept per section number, so a caller has to read with the same number it passed
    // to setStoredInspectorSectionCollapsed.
    bool storedInspectorSectionCollapsed(qint64 section) const override;
    void setStoredInspectorSectionCollapsed(qint64 section, bool collapsed) override;
    bool storedUIStateWasReadFromLegacySettings() const override;
    bool projectDefinesCustomMetaDataFields() const override;
    QString projectPackagePath() const override;
    void setStoredInspectorShowsSimilarTexts(bool shows) override;
    QVariant UIStateForKey(const QString& key) const override;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override;
    bool hasMediaPlayerForTimeStamp() const override;
    PLMInspectorTextOptions projectTextOptions() const override;
    bool insertMediaFileTimeStampIntoTextView(platform::TextView& textView) override;
    PLMSnapshotStorePort* snapshotStoreServices() override;
    bool loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description) override;

private:
    // The references inside cannot be bound anew, which also rules out assigning one adapter to
    // another: an adapter serves the same window for its whole life.
    PLMInspectorWindowParts m_window;
    // Not owned. previewMainDocument hands it out unchanged, null included.
    PLMProjectPort* m_document;
};
