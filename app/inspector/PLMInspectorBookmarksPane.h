#pragma once

#include "app/PlumenerExport.h"
#include "app/inspector/PLMSimilarTextsArrayController.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/controls/JXProgressIndicator.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/SplitView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>
#include <vector>

class PLMInspectorWindowPort;
class PLMQuickReferenceViewController;

// The inspector's bookmarks pane: the inspected item's bookmarks, the project's, or the texts resembling the
// inspected one ("Matching Text"), over a preview of the selected entry. Which list is shown, and per list the
// selected row and the previewed item, are kept in the project.
class PLM_EXPORT PLMInspectorBookmarksPane : public PLMBookmarksArrayControllerDelegate,
                                             public PLMSimilarTextsArrayControllerDelegate,
                                             private platform::SplitViewDelegate {
public:
    enum Tag : int { ItemBookmarks = 0, ProjectBookmarks = 1, MatchingText = 2 };
    inline static const QString SelectionInfoKey = QStringLiteral("bookmarksSelectionInfo");

    explicit PLMInspectorBookmarksPane(PLMInspectorWindowPort* window);
    ~PLMInspectorBookmarksPane() override;

    // Made once; the inspector's tab view takes it.
    QWidget* makeView();
    QWidget* view() const { return m_view; }

    // The inspected item (null: only the project's bookmarks).
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    PLMBinderDocumentPointer binderDocument() const;

    QComboBox* bookmarksPopup() const { return m_popup; }
    int chosenTag() const;
    // The pop-up's entry was chosen.
    void changeBookmarksViewed(int tag);
    QString keyEquivalentForTag(int tag) const;
    void updateBookmarksPopUpWithSimilarTextsItemIfNecessary();
    void updateBookmarkPopUpKeyboardShortcuts();
    void updateUIForBookmarksOrSimilarTexts();

    PLMBookmarksArrayController& bookmarksController() { return m_bookmarks; }
    PLMSimilarTextsArrayController& similarTextsController() { return m_similar; }
    JXTableView* bookmarksTableView() const { return m_bookmarksTable; }
    JXTableView* similarTextsTableView() const { return m_similarTable; }
    PLMQuickReferenceViewController* preview() const { return m_preview.get(); }
    PLMSplitView* splitView() const { return m_split; }
    QToolButton* reloadButton() const { return m_reloadButton; }
    JXProgressIndicator* progressSpinner() const { return m_spinner; }
    bool isSpinnerShown() const;

    // The previewed item (none when the preview shows a web page, a file or nothing).
    PLMBinderDocumentPointer previewedBinderDocument() const;
    void changeBookmarkSelection();
    void loadSelectedBookmark();
    void loadBinderDocumentBookmark(const PLMBinderDocumentPointer& item);
    void saveBookmarksSelection();
    void restoreBookmarksSelection();
    void removeBinderDocumentsFromSelectedBookmarkSettings(const QStringList& uuids);
    void cleanSelectedBookmarkSettings();
    void sortSelectedItems(int tag);

    // The similar texts.
    void reloadSimilarTextsList();
    void changeSimilarTextSelection();
    // Highlights what the previewed similar text shares with the inspected one (words at once, word runs
    // from the thread pool); with selectInEditor the shared passages are also selected in the editor that
    // shows the inspected item.
    void loadSimilarTextHighlights(bool selectInEditor);
    void selectAllSimilarTextMatches();
    QString pendingHighlightNotificationName() const { return m_highlightName; }
    // The ranges last highlighted in the preview, strong (shared words) and weak (shared runs).
    const QList<platform::Range>& strongHighlights() const { return m_strong; }
    const QList<platform::Range>& weakHighlights() const { return m_weak; }

    void similarTextsControllerWillStartReload(PLMSimilarTextsArrayController& controller) override;
    void similarTextsControllerDidFinishReload(PLMSimilarTextsArrayController& controller) override;
    void similarTextsControllerDidCancelReload(PLMSimilarTextsArrayController& controller) override;
    bool bookmarksArrayController_openBookmarkSubdocument(
        PLMBookmarksArrayController& controller, const PLMBinderDocumentPointer& item) override;

    // The divider keeps 50 points from either end.
    std::optional<double> constrainMinCoordinate(platform::SplitView& view, double proposed, int index) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView& view, double proposed, int index) override;

private:
    void showSpinner();
    void hideSpinner();
    void abandonPendingHighlights();
    void takeHighlightResult(const platform::Notification& notification);
    void showHighlights(const QList<platform::Range>& weak, const QList<platform::Range>& strong);
    QVariantMap storedSelections() const;
    QString selectionKey() const;

    PLMInspectorWindowPort* m_window;
    QString m_itemUUID;
    PLMBookmarksArrayController m_bookmarks;
    PLMSimilarTextsArrayController m_similar;
    std::unique_ptr<PLMQuickReferenceViewController> m_preview;
    QString m_previewUUID;
    QPointer<QWidget> m_view;
    QPointer<QComboBox> m_popup;
    QPointer<JXTableView> m_bookmarksTable;
    QPointer<JXTableView> m_similarTable;
    QPointer<QStackedWidget> m_lists;
    QPointer<PLMSplitView> m_split;
    QPointer<JXActionPopUpButton> m_actionButton;
    QPointer<QToolButton> m_removeButton;
    QPointer<QToolButton> m_reloadButton;
    QPointer<JXProgressIndicator> m_spinner;
    QPointer<QAction> m_toggleBookmarksAction;
    QPointer<QAction> m_toggleSimilarAction;
    // While the inspected item changes, the selection handlers wait for the stored selection.
    bool m_switchingItem = false;
    QString m_highlightName;
    platform::ObserverToken m_highlightObserver;
    std::shared_ptr<PLMInspectorBookmarksPane*> m_alive;
    QList<platform::Range> m_strong;
    QList<platform::Range> m_weak;
    std::vector<platform::ObserverToken> m_observers;
};
