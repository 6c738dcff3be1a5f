#pragma once

#include "app/PlumenerExport.h"
#include "app/snapshots/PLMSnapshotsManagerList.h"
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/controls/JXMessageView.h"
#include "framework/controls/PLMSplitView.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>
#include <optional>
#include <vector>

class JXLayoutManager;
class JXTextStorage;
class PLMExportProjectPort;
class PLMSnapshotStorePort;

// The project's Snapshots Manager: every snapshot of the project under its item, searchable by title, text,
// comments and date, with the selected one's text beside the list. Snapshots are compared, renamed,
// deleted, rolled back to, revealed in the binder and exported from here. Main thread only.
class PLM_EXPORT PLMSnapshotsManagerWindowController : public platform::WindowController,
                                                       public platform::TableViewDataSource,
                                                       public platform::TableViewDelegate,
                                                       public platform::TextViewDelegate {
public:
    PLMSnapshotsManagerWindowController(PLMSnapshotStorePort& store, PLMExportProjectPort& exporter);
    ~PLMSnapshotsManagerWindowController() override;

    // Makes the project document's Snapshots Manager come from here.
    static void install();

    // Shows the window and reads the list when it was not shown; brings it to the front otherwise.
    void showWindow() override;
    void close() override;
    QString windowTitleForDocumentDisplayName(const QString& displayName) override;

    // Reads every item's snapshots while the window stays responsive; closing the window stops it and keeps
    // the list it had.
    void loadSnapshots();
    void reloadAllSnapshotsPreservingSelection();
    bool isLoading() const { return m_loading; }
    bool reloadsOnBecomingKey() const { return m_reloadOnBecomeKey; }
    // The key window for reloads; tests give their own.
    void setKeyWindowProvider(std::function<bool()> provider) { m_isKey = std::move(provider); }
    void windowDidBecomeKey();

    void search(const QString& text);
    QString searchString() const;
    // The rows shown (the search's or all), as indexes into the list.
    const QList<int>& shownRows() const { return m_shown; }
    const PLMSnapshotsManagerList& list() const { return m_list; }
    const PLMSnapshotsManagerRow* rowAt(int shownRow) const;
    QString titleOfShownRow(int shownRow) const;

    void selectRows(const QList<int>& shownRows);
    void deleteSelectedSnapshots();
    bool canDeleteSelectedSnapshots() const;
    void renameSnapshotAtRow(int shownRow, const QString& title);
    void rollBack();
    void compare();
    bool canCompareSnapshots() const;
    // "Original" while a comparison is shown (compare again shows the plain text), "Compare" otherwise.
    QString currentCompareButtonTitle() const;
    // Flips one granularity of the project's comparisons (tag 1 paragraphs, 2 clauses, 4 words); the last
    // one cannot go off.
    void changeDiffType(int tag);
    quint64 diffType() const { return m_diffType; }
    void navigateChanges(bool forward);
    bool showsChangesNavigationControls() const { return m_showsChangesNavigationControls; }
    void revealInBinder();
    void exportSelectedSnapshots();
    void reloadSelectedSnapshotText();
    QString shownText() const;
    // The shown text's look from the project and the preferences: invisible characters, the background and
    // the text colour that replaces the text's own in dark appearance.
    void updateTextPreferences();
    JXLayoutManager* layoutManager() const { return m_layoutManager.get(); }

    platform::TableView* tableView();
    QLineEdit* searchField() const { return m_searchField; }
    JXActionPopUpButton* compareGranularityPopUp() const { return m_granularityPopUp; }
    JXMessageView* messageView() const { return m_messageView; }

    // --- Table protocols
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    // A dragged snapshot row travels as the snapshot's description, as from the pane.
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    void selectionDidChange(platform::TableView& view) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    QMenu* menuForRows(platform::TableView& view, const platform::IndexSet& rows) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    // Item rows are group rows with the item's icon; snapshot rows sit indented with their date after the title.
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    bool drawRowBackground(
        platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected) override;

    // --- Text view protocol
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    QList<int> selectedListRows() const;
    QList<int> selectedSnapshotRows() const;
    void install(PLMSnapshotsManagerList list);
    void showRows(const QList<int>& rows);
    void observeProject();
    void updateButtons();
    void updateTitleField();
    void saveSnapshotsOfItem(const QString& uuid);
    bool keyWindow() const;
    void showText(const platform::AttributedString& text);
    void compareWithToggle(bool toggle);
    void endComparison();
    // The layout manager's dark-mode colour override: its own while a comparison shows, else the preference's.
    void updateTextColorOverrideType();
    void setShowsChangesNavigationControls(bool shows);

    PLMSnapshotStorePort& m_store;
    PLMExportProjectPort& m_exporter;
    PLMSnapshotsManagerList m_list;
    QList<int> m_shown;
    bool m_loading = false;
    bool m_stopLoading = false;
    bool m_ignoreReload = false;
    bool m_reloadOnBecomeKey = false;
    bool m_comparing = false;
    bool m_showsChangesNavigationControls = false;
    quint64 m_diffType = 7;
    std::function<bool()> m_isKey;
    std::vector<platform::ObserverToken> m_observers;
    std::unique_ptr<QMenu> m_contextMenu;
    std::unique_ptr<QMenu> m_granularityMenu;
    // The text view draws this storage through its own layout manager, which draws invisibles and the
    // override colour.
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::shared_ptr<JXTextStorage> m_textStorage;
    QPointer<QWidget> m_textScrollView;

    QPointer<QStackedWidget> m_tabView;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<PLMSplitView> m_splitView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QStackedWidget> m_contentTabView;
    QPointer<QLabel> m_titleTextField;
    QPointer<platform::TextView> m_textView;
    QPointer<JXMessageView> m_messageView;
    QPointer<QPushButton> m_deleteButton;
    QPointer<JXActionPopUpButton> m_actionButton;
    QPointer<QPushButton> m_rollBackButton;
    QPointer<QPushButton> m_compareButton;
    QPointer<JXActionPopUpButton> m_granularityPopUp;
    QPointer<QWidget> m_changesNavigationHolder;
    QPointer<QToolButton> m_prevChangeButton;
    QPointer<QToolButton> m_nextChangeButton;
    QPointer<QLineEdit> m_searchField;
};
