#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "framework/foundation/JXStringSimilarity.h"
#include "framework/tables/JXTableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class PLMSimilarTextsArrayController;

// Told when a run of the similar-texts list starts, ends with its results, or is abandoned.
class PLM_EXPORT PLMSimilarTextsArrayControllerDelegate {
public:
    virtual ~PLMSimilarTextsArrayControllerDelegate();
    virtual void similarTextsControllerWillStartReload(PLMSimilarTextsArrayController& controller);
    virtual void similarTextsControllerDidFinishReload(PLMSimilarTextsArrayController& controller);
    virtual void similarTextsControllerDidCancelReload(PLMSimilarTextsArrayController& controller);
};

// The other texts of the project that resemble the inspected item's text, best first. The texts are copied
// on the main thread and compared on the global thread pool; the result comes back as a notification whose
// name is unique to the run, so an abandoned run (another item, or the controller gone) is never shown.
class PLM_EXPORT PLMSimilarTextsArrayController : public JXTableViewDelegate, public platform::TableViewDataSource {
public:
    // Rows: the similar item and its score (at least 0.01).
    struct Row {
        QString binderUUID;
        double match = 0;
    };
    // The scoring of one run: called on a worker thread with frozen copies; `stop` is asked after each
    // candidate. Tests put a scripted one in place of the framework's.
    using Scorer = std::function<QList<JXStringSimilarity::SimilarityResult>(
        const QString& text, const QMap<QString, QString>& candidates, const std::function<void(bool& stop)>& stop)>;
    static void setScorer(Scorer scorer);

    inline static const QString TitleColumn = QStringLiteral("TITLE");
    inline static const QString MatchColumn = QStringLiteral("MATCH");

    PLMSimilarTextsArrayController();
    ~PLMSimilarTextsArrayController() override;

    PLMProjectBookmarksPort* mainDocument() const { return m_document; }
    // None also sets no item and drops pending work.
    void setMainDocument(PLMProjectBookmarksPort* document);
    PLMBinderDocumentPointer binderDocument() const;
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    void setTableView(JXTableView* view);
    JXTableView* tableView() const { return m_table; }
    void setDelegate(PLMSimilarTextsArrayControllerDelegate* delegate) { m_delegate = delegate; }
    // Sent 0.1 s after the author changes the selection (a newer change replaces a pending one).
    void setSelectionAction(std::function<void()> action) { m_selectionAction = std::move(action); }

    // Starts a run unless one is going or (without show) the list already holds this item's results. With
    // show, an empty result says so in a fading message.
    void reloadSimilarTextsListWithNotification(bool show);
    void reloadAfterDelay() { reloadSimilarTextsListWithNotification(false); }
    bool isReloading() const { return m_reloading; }
    bool didLoadForCurrentBinderDocument() const { return m_didLoad; }
    bool isReloadScheduled() const { return m_reloadTimer.isActive(); }
    QString similarTextsDidLoadResultsNotificationName() const { return m_runName; }

    // The copies a run compares: every text item outside the trash but the item, with a non-empty text.
    static QMap<QString, QString> frozenCandidates(
        const PLMProjectBookmarksPort& document, const PLMBinderDocumentPointer& item);

    const QList<Row>& content() const { return m_rows; }
    void setContent(const QList<Row>& rows);
    bool showsNoMatchesLabel() const { return m_showsNoMatchesLabel; }
    QLabel* noMatchesLabel() const { return m_noMatchesLabel; }
    PLMBinderDocumentPointer selectedSimilarBinderDocument() const;
    PLMBinderDocumentList binderDocumentsForRowIndexes(const platform::IndexSet& rows) const;
    void selectRowIndexesWithSelectActionIfNecessary(const platform::IndexSet& rows);

    // The picture of a containment or equal score ("MatchingTextEquals", "MatchingTextContains",
    // "MatchingTextContainedBy"), empty for other scores; its tool tip; the drawn picture.
    static QString matchImageNameForScore(double score);
    static QString toolTipForScore(double score);
    static QImage matchingTextImage(const QString& name, QSize size, const QColor& color);

    // Commands on the rows of the command (the selection, or the right-clicked row outside it).
    platform::IndexSet rowIndexesForContextualAction() const;
    void setClickedRowForMenu(int row) { m_menuClickedRow = row; }
    QMenu* contextualMenu();
    void revealInBinderFromContextualMenu();
    void openInEditorFromContextualMenu(int tag);
    void openInAssistantEditorFromContextualMenu(int tag);
    void openAsQuickReferenceFromContextualMenu();
    void renameFromContextualMenu();
    // The items go to the end of the trash and their rows leave the list.
    void moveToTrashFromContextualMenu();
    void moveSelectionToTrash();
    void openSelectionInPreferredEditor();
    void renameResult(int row, const QString& title);
    void setSelectAllMatchesAction(std::function<void()> action) { m_selectAllMatches = std::move(action); }

    // --- Table.
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    // The match pictures draw here; any other score shows in the column's pie cell view.
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    QWidget* viewForTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    // Rows leave as the binder's items do.
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    void draggingSessionEnded(platform::TableView& view, quint64 operation) override;
    QMenu* menuForTableView_rowIndexes_event(
        JXTableView& view, const platform::IndexSet& rows, const platform::Event& event) override;
    std::optional<bool> tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    bool implementsTableViewMessage(JXTableViewMessage message) const override;
    std::optional<bool> tableViewCanCopySelection(JXTableView& view) override;
    void copySelectionFromTableView(JXTableView& view) override;

private:
    void cancelRun();
    void moveRowsToTrash(const platform::IndexSet& rows);
    void loadResultsListFromNotification(const platform::Notification& notification);
    void setShowsNoMatchesLabel(bool shows);
    void centerNoMatchesLabel();

    PLMProjectBookmarksPort* m_document = nullptr;
    QString m_itemUUID;
    QPointer<JXTableView> m_table;
    PLMSimilarTextsArrayControllerDelegate* m_delegate = nullptr;
    std::function<void()> m_selectionAction;
    std::function<void()> m_selectAllMatches;
    QList<Row> m_rows;
    bool m_reloading = false;
    bool m_didLoad = false;
    bool m_showsNoMatchesLabel = false;
    bool m_ignoreSelectionChange = false;
    QString m_runName;
    // The current run's number, read by the worker after each candidate; 0 means none.
    std::shared_ptr<std::atomic<quint64>> m_runToken = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_lastRun = 0;
    // Gone with the controller, so that a result arriving later has nowhere to go.
    std::shared_ptr<PLMSimilarTextsArrayController*> m_alive;
    platform::ObserverToken m_runObserver;
    QPointer<QLabel> m_noMatchesLabel;
    QPointer<QMenu> m_menu;
    QTimer m_reloadTimer;
    QTimer m_selectionTimer;
    int m_menuClickedRow = -1;
};
