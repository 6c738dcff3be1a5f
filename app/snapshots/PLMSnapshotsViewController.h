#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMSplitView.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextView.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXLayoutManager;
class JXTextStorage;

class PLMBinderDocument;
class PLMSnapshotStorePort;
class QMenu;
namespace platform {
class AttributedString;
struct Error;
} // namespace platform

// The inspector's snapshots pane: the shown item's snapshots in a table over a read-only view of the selected
// one. Snapshots can be renamed (double click on the title), deleted, dragged out, opened in the followed
// editor's copyholder, rolled back to (after an optional snapshot of the current text) and compared with the
// current text or with each other, stepping from change to change. The pane works on a copy of the item's
// list and writes the whole list back after each rename or delete. Main thread only.
//
// The class operations of comparison are shared by every view that shows a compared snapshot.
class PLM_EXPORT PLMSnapshotsViewController : public platform::ViewController,
                                              public platform::TableViewDataSource,
                                              public platform::TableViewDelegate,
                                              public platform::TextViewDelegate {
public:
    using Item = std::shared_ptr<PLMBinderDocument>;
    // Opens a snapshot description in the copyholder of the editor the inspector follows; false when there
    // is none.
    using CopyholderOpener = std::function<bool(const QVariantMap& description)>;
    // Opens a link clicked in the snapshot's text (with the modifier flags of the click); false leaves it to
    // the text view.
    using LinkOpener = std::function<bool(const QVariant& link, quint64 modifierFlags)>;

    explicit PLMSnapshotsViewController(PLMSnapshotStorePort* store);
    ~PLMSnapshotsViewController() override;

    // --- Comparison, shared by every snapshot view

    // Bits of the comparison granularity: 1 paragraphs, 2 clauses, 4 words.
    // The project's granularity, kept under "<project file name>.snapshotsDiffType": 7 when absent or 0.
    static quint64 diffTypeForProjectPath(const QString& projectPath);
    static void saveDiffType_forProjectPath(quint64 type, const QString& projectPath);
    // The newer text with the passages removed from the older one (marked "OldText") and the inserted ones
    // ("NewText"), in the comparison colours of the preferences; none with the error set when the
    // comparison failed.
    static std::optional<platform::MutableAttributedString> comparisonOfText_withOlderText_diffType_error(
        const platform::AttributedString& newer, const platform::AttributedString& older, quint64 type,
        platform::Error* error);
    static bool snapshotComparisonTextContainsChanges(const platform::AttributedString& text);
    // The next (forward) or previous run marked as changed from the range (its end going forward, its start
    // going back; NotFound: the start or the end of the text); NotFound when there is none that way.
    static platform::Range snapshotComparisonRangeForText_startRange_forward(
        const platform::AttributedString& text, platform::Range startRange, bool forward);
    // Selects and scrolls to the next or previous change, wrapping around; nothing without changes.
    static void navigateChangesInTextView_forward(platform::TextView& textView, bool forward);
    // Whether comparisons can run here at all: they need a private temporary folder.
    static bool temporaryFolderIsAvailable();
    // Makes the project windows' change commands and the copyholders' comparisons use these operations.
    static void install();

    // --- The shown item

    void setBinderDocument(const Item& item);
    Item binderDocument() const;
    const PLMSnapshotList& snapshots() const { return m_snapshots; }
    platform::TextView* snapshotTextView();
    platform::TableView* snapshotTableView();
    void setCopyholderOpener(CopyholderOpener opener) { m_copyholderOpener = std::move(opener); }
    void setLinkOpener(LinkOpener opener) { m_linkOpener = std::move(opener); }
    // Whether Option is held now; tests give their own.
    void setOptionKeyProvider(std::function<bool()> provider) { m_optionKeyProvider = std::move(provider); }

    // --- Actions

    void editSnapshotTitle(int row);
    // Renames the snapshot at the row and writes the list on the next pass.
    void setTitleOfSnapshotAtRow(int row, const QString& title);
    void deleteSnapshot();
    void rollBack();
    // Compares afresh with Option held; otherwise a second compare of the compared snapshot shows it plain.
    void compare();
    void reloadCompareWithToggle(bool toggle);
    // Flips one granularity (tag 1, 2 or 4); the last one cannot go off.
    void changeDiffType(int tag);
    quint64 diffType() const;
    void navigateChanges(bool forward);
    void openSnapshotInAssistantEditor();
    void openSnapshotAndShowChangesInAssistantEditor();
    bool canCompareSnapshots() const;
    QString currentCompareButtonTitle() const;
    void reloadSelectedSnapshotText();
    void saveCurrentBinderDocumentSnapshotChangesIfNecessary();
    bool hasChanges() const { return m_hasChanges; }
    const PLMSnapshot* comparedSnapshot() const;
    bool showsChangesNavigationControls() const { return m_showsChangesNavigationControls; }
    // Sorting by a column's header: ascending, descending, then the stored order again. The list keeps the
    // order the snapshots were taken in; only the rows are arranged.
    void sortByColumn(const QString& identifier);
    QString sortColumn() const { return m_sortColumn; }
    bool sortsAscending() const { return m_sortAscending; }
    // The record a table row shows (-1 outside the rows).
    int indexOfRow(int row) const;

    // Ends the pane's work for its project: pending edits written, no item, no store.
    void projectWillClose();

    // The controls, for the inspector's layout and for tests.
    QPushButton* rollBackButton() const { return m_rollBackButton; }
    QPushButton* compareButton() const { return m_compareButton; }
    QToolButton* compareGranularityPopUp() const { return m_granularityPopUp; }
    QToolButton* navigatePrevChangeButton() const { return m_prevChangeButton; }
    QToolButton* navigateNextChangeButton() const { return m_nextChangeButton; }

    // --- Table protocols

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    QMenu* menuForRows(platform::TableView& view, const platform::IndexSet& rows) override;
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    std::optional<QString> textViewWillDisplayToolTipForCharacterAtIndex(
        platform::TextView& textView, const QString& toolTip, qsizetype characterIndex) override;
    // The text's look from the preferences and the project: link colours, the dark-appearance text colour,
    // invisibles. Run at set-up and whenever one of them changes.
    void updateTextAppearance();
    JXLayoutManager* snapshotLayoutManager() const { return m_layoutManager.get(); }

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    // The records of the selected rows, in row order.
    QList<int> selectedRows() const;
    void rearrange();
    void installList(const PLMSnapshotList& list);
    void rereadList();
    void showText(const platform::AttributedString& text);
    void endComparison();
    // The layout manager's dark-mode colour override: its own while a comparison shows, else the preference's.
    void updateTextColorOverrideType();
    void setShowsChangesNavigationControls(bool shows);
    void updateCompareButtonTitle();
    void updateButtons();
    void observeProject();
    bool isShownItem(const platform::Notification& notification) const;
    bool optionHeld() const;
    void rollBackWithAnswer(qint64 answer, int row);

    PLMSnapshotStorePort* m_store;
    QString m_binderDocumentUUID;
    PLMSnapshotList m_snapshots;
    // Row to record; empty while unsorted.
    QList<int> m_arrangement;
    QString m_sortColumn;
    bool m_sortAscending = true;
    // The date of the compared snapshot (its identity in the list); invalid while none is compared.
    QDateTime m_comparedSnapshotDate;
    bool m_compareByParagraph = true;
    bool m_compareByClause = true;
    bool m_compareByWord = true;
    bool m_hasChanges = false;
    bool m_ignoreReload = false;
    bool m_showsChangesNavigationControls = false;
    CopyholderOpener m_copyholderOpener;
    LinkOpener m_linkOpener;
    std::function<bool()> m_optionKeyProvider;
    std::vector<platform::ObserverToken> m_observers;

    QPointer<PLMSplitView> m_splitView;
    QPointer<platform::TableView> m_tableView;
    QList<QMetaObject::Connection> m_headerConnections;
    // The text system of the snapshot view: its own layout manager, which draws invisibles and the override
    // colour. The view goes before them.
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::shared_ptr<JXTextStorage> m_textStorage;
    QPointer<QWidget> m_textScrollView;
    QPointer<platform::TextView> m_textView;
    QPointer<QPushButton> m_rollBackButton;
    QPointer<QPushButton> m_compareButton;
    QPointer<QToolButton> m_granularityPopUp;
    QPointer<QToolButton> m_prevChangeButton;
    QPointer<QToolButton> m_nextChangeButton;
    std::unique_ptr<QMenu> m_contextMenu;
};
