#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMEditorPaneDefaults.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderController;
class PLMEditorHistory;
class PLMEditorSubviewOwner;
class PLMHeaderView;
class PLMPaneTextEditor;
class PLMTextEditorController;
class PLMTextLoadingView;
class QLabel;
class QToolButton;

namespace platform {
class TabView;
class UndoManager;
struct Notification;
} // namespace platform

// Plumenings: which items make up an editor pane's joined text, their load one item per pass of the event loop
// (with the loading view for large sets), the end of the load, and keeping the joined text current.
class PLM_EXPORT PLMPanePlumenings {
public:
    // Where the joined text scrolls to its restored position (PLMPaneRestoration answers).
    class Scrolling {
    public:
        virtual void scrollTextToRectIfPossible(const QRectF& rect) = 0;

    protected:
        ~Scrolling() = default;
    };
    // The search marks the joined text applies again once it shows (PLMEditorSearchMarks answers).
    class SearchMarks {
    public:
        virtual void applySearchHighlightingIfNecessary() = 0;

    protected:
        ~SearchMarks() = default;
    };
    // What the joined text reads and changes of the pane beyond what its views ask of it.
    struct Hooks {
        std::function<void(const QString&)> setCurrentBinderDocUUID;
        // Shows the message in place of the text (with the footer's other tab).
        std::function<void(const QString&)> showMessage;
        // Shows the text and its footer; shows the loading view.
        std::function<void()> selectTextTabs;
        std::function<void()> selectLoadingTab;
        std::function<platform::TabView*()> mainTabView;
        std::function<PLMTextLoadingView*()> textLoadingView;
        // The header's navigation button of the joined text.
        std::function<QToolButton*()> navigationButton;
        std::function<QLabel*()> footerTextLabel;
        std::function<std::shared_ptr<JXAggregateTextStorage>()> aggregateTextStorage;
        std::function<platform::UndoManager*()> aggregateTextUndoManager;
        // Whether the pane shows the joined text now.
        std::function<bool()> showsAggregateText;
        std::function<void()> reloadAllText;
        std::function<void(const JXTextComponentList&)> setShownComponents;
        std::function<void()> removeTextStorageIfNecessary;
        std::function<void()> updateTextModeForPlumenings;
        // Shows the items (not from a search table).
        std::function<void(const PLMBinderDocumentList&)> setBinderDocuments;
        std::function<void()> reloadBinderDocuments;
    };

    PLMPanePlumenings(PLMEditorSubviewOwner& pane, PLMEditorHistory& history, Scrolling& restoration,
        SearchMarks& searchMarks, Hooks hooks);

    // --- The items of the joined text
    void updateBinderDocumentsAvailableForEditPlumenings();
    const QStringList& binderDocumentsForPlumeningsUUIDs() const { return m_binderDocumentsForPlumeningsUUIDs; }
    unsigned editPlumeningsMode() const { return m_editPlumeningsMode; }
    bool editPlumeningsIsShowingContentsOfGroups() const { return m_editPlumeningsMode < 2; }
    bool plumeningsIncludesExportableOnly() const { return m_plumeningsIncludesExportableOnly; }
    void setPlumeningsIncludesExportableOnly(bool exportableOnly)
    {
        m_plumeningsIncludesExportableOnly = exportableOnly;
    }
    PLMBinderDocumentList binderDocumentsAvailableForEditPlumenings() const;
    // The joined items as the dividers' drawing options read them: resolved from the UUIDs once, after the
    // list or the binder changed, rather than per divider per paint.
    const PLMBinderDocumentList& plumeningsDividerItems() const;
    void forgetPlumeningsDividerItems() { m_plumeningsDividerItems.reset(); }
    qsizetype indexOfBinderDocumentInEditPlumenings(const PLMBinderDocumentPointer& item) const;
    bool shouldShowTextLoadingProgressForBinderDocuments(const PLMBinderDocumentList& items) const;

    // --- Display
    void reloadAndDisplayEditPlumenings();
    void endReloadAndDisplayEditPlumenings();
    // The ranges that lie within a text of that length, in order (saved ranges come from files).
    static QList<platform::Range> rangesFittingLength(const QList<platform::Range>& ranges, qsizetype length);
    void updateLoadingViewIfLoadingAggregateText();
    void setBinderDocuments_waitUntilEditPlumeningsLoaded(const PLMBinderDocumentList& items, bool wait);
    void goToDocInPlumeningsAfterLoad(const QString& uuid);
    void reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(const void* sender);
    void scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange();
    void aggregateTextStorageDidChangeTitle(const platform::Notification& notification);
    void aggregateTextStorageDidInvalidateUndoStack(const platform::Notification& notification);
    void setTitleOfBinderDocumentWithUniqueID(const QString& uuid, const QString& title);
    // What the restored pane selects and scrolls to once the joined text is in; whether a history navigation
    // brings back the selection of its entry instead.
    void setSavedAggregateSelectedRanges(const QList<platform::Range>& ranges)
    {
        m_savedAggregateSelectedRanges = ranges;
    }
    void setSavedAggregateScrollRect(const QRectF& rect) { m_savedAggregateScrollRect = rect; }
    void setShouldUseNavigationTextSelection(bool use) { m_shouldUseNavigationTextSelection = use; }

    // --- Loading
    // Starts gathering the joined items' texts, one per pass of the event loop.
    void startLoadingAggregatedTextComponents();
    void reloadTextForEditPlumenings();
    void processAggregatedTextComponents();
    void cancelProcessAggregatedTextComponents();
    bool isLoadingAggregateText() const { return m_loading.has_value(); }
    void setAggregateTextShouldBecomeFirstResponderAfterLoad(bool become);
    void setDocumentUUIDToSelectInAggregateTextAfterLoad(const QString& uuid);
    // Puts the caret at the start of the item's text in the joined text; false when it is not a part of it.
    bool selectComponentOfBinderDocumentWithUniqueID(const QString& uuid);
    void scrollToSelectedRangeAfterLayoutIfNecessary();
    void refreshTitleSizesInPlumenings();

private:
    struct LoadingInfo {
        // The joined items still to load, in order, and the components gathered so far.
        QStringList pending;
        JXTextComponentList components;
        bool showsProgress = false;
        bool becomeFirstResponder = false;
        QString selectedDocUUID;
        // The first item is shown (and editable) while the others are gathered.
        bool showsFirstComponent = false;
    };

    JXTextComponent componentForBinderDocument(const PLMBinderDocumentPointer& item);
    QString plumeningsTitleForBinderDocument(const PLMBinderDocumentPointer& item) const;
    std::optional<double> plumeningsTitleSizeForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void showFirstComponentWhileLoading();

    PLMEditorSubviewOwner& m_pane;
    PLMEditorHistory& m_history;
    Scrolling& m_restoration;
    SearchMarks& m_searchMarks;
    Hooks m_hooks;
    QStringList m_binderDocumentsForPlumeningsUUIDs;
    mutable std::optional<PLMBinderDocumentList> m_plumeningsDividerItems;
    unsigned m_editPlumeningsMode = 0;
    bool m_plumeningsIncludesExportableOnly = false;
    std::optional<LoadingInfo> m_loading;
    QList<platform::Range> m_savedAggregateSelectedRanges;
    QRectF m_savedAggregateScrollRect;
    bool m_shouldUseNavigationTextSelection = false;
};
