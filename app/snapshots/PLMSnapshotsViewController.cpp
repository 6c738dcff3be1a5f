/*
 * Shows the snapshots of one binder item in a sortable list above a read-only text view, and lets
 * them be renamed, deleted, compared, opened in the copyholder and rolled back to.
 * setBinderDocument saves pending edits, then reads the item's list; selecting a row loads that
 * snapshot's text through the store. The table may be sorted, so its rows are mapped through
 * m_arrangement to indexes in m_snapshots, and the list itself keeps its own order. Edits set
 * m_hasChanges and go through one save method, whose notification this controller ignores while it
 * writes. A comparison is remembered by the snapshot's date, not its index.
 */
#include "app/snapshots/PLMSnapshotsViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMSnapshotStorePort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotTextAppearance.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace plmsnapshotsview {

// The column identifiers also serve as keys in the stored column widths, so changing one leaves
// the widths saved under the old identifier unused.
const QString TitleColumn = QStringLiteral("TITLE");
const QString DateColumn = QStringLiteral("DATE");
// The name under which the delayed save is scheduled and later cancelled. Both calls have to pass
// this same string, or an immediate save would leave the scheduled one waiting.
const QString saveAction = QStringLiteral("saveCurrentBinderDocumentSnapshotChangesIfNecessary");

QString keyForProject(const QString& format, const QString& projectPath)
{
    // The key uses the last path component alone: "%1.snapshotsTableColumns" with "/Work/Novel"
    // gives "Novel.snapshotsTableColumns". Moving the project to another folder therefore keeps
    // its settings, while renaming it starts new ones.
    return format.arg(QFileInfo(projectPath).fileName());
}

// "Words: 1,234; Chars: 5,678".
QString countsToolTip(const QString& text)
{
    // Static, so the pattern is built once and not for each tool tip.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Runs of white space count as one separator and empty parts are dropped, so spaces at the
    // ends add no words: "  two words " gives 2 words. The character count below takes the whole
    // string, spaces included, which makes 12 for the same text.
    const qsizetype words = text.split(spaces, Qt::SkipEmptyParts).size();
    const QLocale locale;
    return QStringLiteral("%1: %2; %3: %4")
        .arg(platform::localized("Words"), locale.toString(words), platform::localized("Chars"),
            locale.toString(text.size()));
}

} // namespace plmsnapshotsview

using namespace plmsnapshotsview;

// The pane can be built without a store: the paths that need one test it or go through
// binderDocument(), which is null then. Observing starts here, before the view exists, so the
// notification handlers must cope with view members that are still null.
PLMSnapshotsViewController::PLMSnapshotsViewController(PLMSnapshotStorePort* store)
    : m_store(store)
{
    // The stored type is a sum of bits: 1 for paragraphs, 2 for clauses, 4 for words. A stored 5,
    // for example, turns paragraphs and words on and leaves clauses off. diffType() puts the same
    // sum together again.
    const quint64 type = diffTypeForProjectPath(m_store ? m_store->projectPath() : QString());
    m_compareByParagraph = type & 1;
    m_compareByClause = type & 2;
    m_compareByWord = type & 4;
    observeProject();
}

// Takes back every registration whose callback holds this controller before its members go, then
// dismantles the text system from the view inwards.
PLMSnapshotsViewController::~PLMSnapshotsViewController()
{
    // A delayed save captures this, so it must not fire once destruction has begun.
    platform::cancelPreviousPerformRequests(this);
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, this);
    // The views are held through QPointer and may already have been deleted with their window, so
    // each is tested before its link back to this controller is cut.
    if (m_textView)
        m_textView->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    // The list may outlive this controller in its window, and its header resizes its sections on its own
    // (the date column fits its contents).
    for (const QMetaObject::Connection& connection : std::as_const(m_headerConnections))
        QObject::disconnect(connection);
    // The text view goes before the layout manager it draws with.
    delete m_textScrollView.data();
    // Done after the view is deleted: the storage is detached from the layout manager while both
    // shared pointers are still held here, so neither is left with a pointer to a destroyed
    // partner.
    if (m_textStorage && m_layoutManager)
        m_textStorage->removeLayoutManager(m_layoutManager.get());
}

// --- Set-up ------------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMSnapshotsViewController::makeView()
{
    // Builds the widgets and connects the buttons, but reads no settings. Those are applied in
    // viewDidLoad, which needs the table, the split view and the layout manager made here.
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("snapshotsPane"));
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The buttons above the list: roll back, compare with its granularity, and the change steps.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    m_rollBackButton = JXPushButtons::make(
        platform::localized("Roll Back"), view.get(), QStringLiteral("rollBackButton"), [this] { rollBack(); });
    m_compareButton = JXPushButtons::make(
        platform::localized("Compare"), view.get(), QStringLiteral("compareButton"), [this] { compare(); });
    m_granularityPopUp = new QToolButton(view.get());
    m_granularityPopUp->setObjectName(QStringLiteral("compareGranularityPopUp"));
    m_granularityPopUp->setText(QStringLiteral("\u2026"));
    m_granularityPopUp->setToolTip(platform::localized("Compare By"));
    m_granularityPopUp->setPopupMode(QToolButton::InstantPopup);
    auto* granularity = new QMenu(m_granularityPopUp);
    QAction* heading = granularity->addAction(platform::localized("Compare By"));
    // Tag 0 matches none of the granularities tested when the menu opens, so the disabled heading
    // never gets a check mark.
    heading->setData(0);
    heading->setEnabled(false);
    // The tags are the bit values of the comparison type, and changeDiffType ignores other values.
    // A new entry here would need its own flag, its bit in diffType() and its test in the
    // aboutToShow handler.
    for (const auto& [tag, title] : {std::pair {1, "Paragraphs"}, std::pair {2, "Clauses"}, std::pair {4, "Words"}}) {
        QAction* action = granularity->addAction(platform::localized(title));
        action->setData(tag);
        action->setCheckable(true);
        // The init capture copies the tag into the handler, which runs long after the loop
        // variable is gone.
        QObject::connect(action, &QAction::triggered, action, [this, tag = tag] { changeDiffType(tag); });
    }
    // The states follow the flags each time the menu opens.
    QObject::connect(granularity, &QMenu::aboutToShow, granularity, [this, granularity] {
        // Qt flips a checkable action by itself when it is clicked. Setting the marks from the
        // flags at each opening corrects the case where changeDiffType refused to switch the last
        // granularity off.
        for (QAction* action : granularity->actions()) {
            const int tag = action->data().toInt();
            action->setChecked(
                (tag == 1 && m_compareByParagraph) || (tag == 2 && m_compareByClause) || (tag == 4 && m_compareByWord));
        }
    });
    m_granularityPopUp->setMenu(granularity);
    m_prevChangeButton = new QToolButton(view.get());
    m_prevChangeButton->setObjectName(QStringLiteral("navigatePrevChangeButton"));
    m_prevChangeButton->setArrowType(Qt::LeftArrow);
    m_prevChangeButton->setToolTip(platform::localized("Previous Change"));
    QObject::connect(m_prevChangeButton, &QToolButton::clicked, m_prevChangeButton, [this] { navigateChanges(false); });
    m_nextChangeButton = new QToolButton(view.get());
    m_nextChangeButton->setObjectName(QStringLiteral("navigateNextChangeButton"));
    m_nextChangeButton->setArrowType(Qt::RightArrow);
    m_nextChangeButton->setToolTip(platform::localized("Next Change"));
    QObject::connect(m_nextChangeButton, &QToolButton::clicked, m_nextChangeButton, [this] { navigateChanges(true); });
    bar->addWidget(m_rollBackButton);
    bar->addStretch();
    bar->addWidget(m_prevChangeButton);
    bar->addWidget(m_nextChangeButton);
    bar->addWidget(m_compareButton);
    bar->addWidget(m_granularityPopUp);
    layout->addLayout(bar);

    m_splitView = new PLMSplitView(view.get());
    m_splitView->setObjectName(QStringLiteral("snapshotsSplitView"));
    m_splitView->setVertical(false);
    m_splitView->setSinglePixel(true);

    m_tableView = new platform::TableView(m_splitView);
    m_tableView->setObjectName(QStringLiteral("snapshotsTableView"));
    m_tableView->addTableColumn(platform::TableColumn::make(TitleColumn, platform::localized("Title"), 160, true));
    m_tableView->addTableColumn(platform::TableColumn::make(DateColumn, platform::localized("Date"), 120));
    // The dates keep the width they need and the titles take the rest, so that the list fits the narrow
    // inspector without a horizontal scroll bar.
    QHeaderView* header = m_tableView->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(m_tableView->columnWithIdentifier(TitleColumn), QHeaderView::Stretch);
    header->setSectionResizeMode(m_tableView->columnWithIdentifier(DateColumn), QHeaderView::ResizeToContents);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setDragEnabled(true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    auto* scroll = new PLMTextEditorScrollView();
    scroll->setObjectName(QStringLiteral("snapshotScrollView"));
    scroll->setHasVerticalScroller(true);
    // A text system of its own, its container as wide as the view.
    m_layoutManager = std::make_shared<JXLayoutManager>();
    m_textStorage = std::make_shared<JXTextStorage>();
    // The height is practically unlimited so that long snapshots are laid out to their end and
    // scrolled. The width of 200 is a starting value, since the container follows the width of the
    // view from the next line on.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()));
    container->setWidthTracksTextView(true);
    m_layoutManager->addTextContainer(container);
    // The storage, layout manager and container are joined before the text view is made, as the
    // view receives nothing but the container and reaches the rest through it.
    m_textStorage->addLayoutManager(m_layoutManager);
    m_textScrollView = scroll;
    m_textView = new platform::TextView(container);
    m_textView->setObjectName(QStringLiteral("snapshotTextView"));
    m_textView->setVerticallyResizable(true);
    m_textView->setHorizontallyResizable(false);
    m_textView->setTextContainerInset(QSizeF(8, 6));
    m_textView->setEditable(false);
    m_textView->setDelegate(this);
    scroll->setDocumentView(m_textView);
    scroll->setFocusProxy(m_textView);
    scroll->fitDocumentView();
    m_splitView->addWidget(m_tableView);
    m_splitView->addWidget(scroll);
    m_splitView->setStretchFactor(0, 1);
    m_splitView->setStretchFactor(1, 2);
    layout->addWidget(m_splitView, 1);
    return view;
}

// Applies the settings and connects what depends on them. The stored column widths are restored
// before sectionResized is connected, so restoring them does not write them straight back to the
// user defaults.
void PLMSnapshotsViewController::viewDidLoad()
{
    // Called once directly for the first look; the observers below call the same method again when
    // a setting, the system appearance or the project's display options change.
    updateTextAppearance();
    for (const char* key : {"PLMTextLinkColor", "PLMUnderlineLinks", "PLMDarkModeShouldOverrideInspectorTextColor",
             "PLMDarkModeInspectorTextColor", "PLMDarkModeInspectorTextOverrideType", "PLMInvisibleCharactersColor",
             "PLMShowInvisiblesWhenSelecting", "PLMSnapshotBackgroundColor"})
        platform::UserDefaults::standard().addObserver(
            QString::fromLatin1(key), this, [this](const QString&) { updateTextAppearance(); });
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(this, this, [this] { updateTextAppearance(); });
    // The project's invisibles switched in its window (the project document's text display options).
    if (m_store)
        m_observers.push_back(platform::observe(QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification"),
            m_store->notificationObject(), [this](const platform::Notification&) { updateTextAppearance(); }));
    // Without a store or a project path there is no key to save under, so the split position and
    // the column widths are then neither restored nor recorded.
    const QString projectPath = m_store ? m_store->projectPath() : QString();
    if (!projectPath.isEmpty()) {
        m_splitView->setAutosaveName(keyForProject(QStringLiteral("%1.snapshotsSplitViewFrame"), projectPath));
        // The column widths, by identifier.
        const QString columnsKey = keyForProject(QStringLiteral("%1.snapshotsTableColumns"), projectPath);
        const QVariantMap widths = platform::UserDefaults::standard().objectForKey(columnsKey).toMap();
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            // Stored entries are used just when their column still exists and their width is
            // positive. An identifier that is no longer known, or a value that does not convert to
            // a number, is passed over.
            if (m_tableView->columnWithIdentifier(it.key()) >= 0 && it.value().toDouble() > 0)
                m_tableView->setColumnWidth(it.key(), it.value().toDouble());
        }
        m_headerConnections << QObject::connect(
            m_tableView->header(), &QHeaderView::sectionResized, m_tableView, [this, columnsKey] {
                // A hidden table's sections follow its own layout (a narrow viewport at start-up), not the
                // writer: recording those would lose the widths chosen and save the settings at every launch.
                if (!m_tableView->isVisible())
                    return;
                // The whole map is written anew on each resize, since stretching the title column
                // changes its width whenever the date column changes.
                QVariantMap stored;
                for (const platform::TableColumn& column : m_tableView->tableColumns())
                    stored.insert(column.identifier,
                        m_tableView->columnWidth(m_tableView->columnWithIdentifier(column.identifier)));
                platform::UserDefaults::standard().setObject(columnsKey, stored);
            });
    }
    m_tableView->setDoubleAction([this](int row) { editSnapshotTitle(row); });
    m_tableView->header()->setSectionsClickable(true);
    m_headerConnections << QObject::connect(
        m_tableView->header(), &QHeaderView::sectionClicked, m_tableView, [this](int section) {
            // The header reports a section number, while the sort is remembered by column
            // identifier; a section without a column does nothing.
            if (const platform::TableColumn* column = m_tableView->tableColumnAt(section))
                sortByColumn(column->identifier);
        });
    // Comparing needs a private temporary folder: without one there is nothing to offer.
    const bool canCompare = temporaryFolderIsAvailable();
    m_compareButton->setVisible(canCompare);
    m_granularityPopUp->setVisible(canCompare);
    setShowsChangesNavigationControls(false);

    m_contextMenu = std::make_unique<QMenu>();
    m_contextMenu->addAction(platform::localized("Open in Copyholder"), [this] { openSnapshotInAssistantEditor(); });
    m_contextMenu->addAction(
        platform::localized("Show Changes in Copyholder"), [this] { openSnapshotAndShowChangesInAssistantEditor(); });
    m_contextMenu->addSeparator();
    // Passing false makes the comparison again even if this snapshot is already shown compared.
    // The button calls compare() instead, which can switch back to the plain text.
    m_contextMenu->addAction(platform::localized("Compare"), [this] { reloadCompareWithToggle(false); });
    m_contextMenu->addAction(platform::localized("Roll Back..."), [this] { rollBack(); });
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(platform::localized("Rename"), [this] {
        const QList<int> rows = selectedRows();
        if (rows.size() == 1)
            editSnapshotTitle(rows.first());
    });
    m_contextMenu->addAction(platform::localized("Delete..."), [this] { deleteSnapshot(); });
    updateButtons();
}

// Runs once, from the constructor. Handlers for a single item check isShownItem, so changes to
// other items of the project neither save nor reload this pane.
void PLMSnapshotsViewController::observeProject()
{
    if (!m_store)
        return;
    const void* project = m_store->notificationObject();
    // Pending renames are written before anyone else writes the list.
    for (const QString& name :
        {PLMBinderDocumentSnapshotWillBeTakenNotification, PLMProjectReplaceWillSearchTextNotification}) {
        // The save has to come before the store writes: a rename still waiting for its delayed
        // save would otherwise be missing from the list that the next notification makes this pane
        // read again.
        m_observers.push_back(platform::observe(name, project, [this](const platform::Notification& note) {
            if (isShownItem(note))
                saveCurrentBinderDocumentSnapshotChangesIfNecessary();
        }));
    }
    for (const QString& name : {PLMBinderDocumentSnapshotWasTakenNotification,
             PLMBinderDocumentSnapshotsWereChangedNotification, PLMProjectReplaceDidChangeSnapshotsNotification}) {
        m_observers.push_back(platform::observe(name, project, [this](const platform::Notification& note) {
            // m_ignoreReload is set while this controller posts its own change. Without the test,
            // each rename or deletion would read the list back from disk, and the reread would end
            // a comparison that is being shown.
            if (!m_ignoreReload && isShownItem(note))
                rereadList();
        }));
    }
    m_observers.push_back(platform::observe(PLMBinderDocumentWillCloseNotification, project,
        [this](const platform::Notification&) { projectWillClose(); }));
    // The title depends on whether Option is held, so it is worked out again when the modifier
    // keys change and not just when the selection does.
    m_observers.push_back(platform::observe(
        PLMFlagsDidChangeNotification, nullptr, [this](const platform::Notification&) { updateCompareButtonTitle(); }));
    // New comparison colours: a shown comparison is made again in them.
    for (const QString& key :
        {QStringLiteral("PLMSnapshotComparisonOldTextColor"), QStringLiteral("PLMSnapshotComparisonNewTextColor")}) {
        platform::UserDefaults::standard().addObserver(key, this, [this](const QString&) {
            // The colours are part of the marked text itself, so repainting is not enough. Without
            // a shown comparison there is nothing to redo, and the next one picks the new colours
            // up.
            if (m_comparedSnapshotDate.isValid() && canCompareSnapshots())
                reloadCompareWithToggle(false);
        });
    }
    m_observers.push_back(platform::observe(
        PLMSnapshotsCompareDidChangeDiffTypeNotification, project, [this](const platform::Notification&) {
            // Reads the type back from where changeDiffType stored it, which keeps other panes of
            // the same project in step. A comparison already on screen is left as it is here.
            const quint64 type = diffTypeForProjectPath(m_store ? m_store->projectPath() : QString());
            m_compareByParagraph = type & 1;
            m_compareByClause = type & 2;
            m_compareByWord = type & 4;
        }));
}

bool PLMSnapshotsViewController::isShownItem(const platform::Notification& notification) const
{
    // An empty identifier means no item is shown, and it must match nothing, not even a
    // notification that itself carries no identifier.
    return m_store && !m_binderDocumentUUID.isEmpty()
        && m_store->uniqueIDOfBinderDocumentInUserInfo(notification.userInfo) == m_binderDocumentUUID;
}

// The order matters: the save and the clearing of the pane still use m_store, so the pointer is
// dropped after them. Later calls then find no store and no item and do nothing or beep.
void PLMSnapshotsViewController::projectWillClose()
{
    saveCurrentBinderDocumentSnapshotChangesIfNecessary();
    platform::cancelPreviousPerformRequests(this);
    setBinderDocument(nullptr);
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
    m_store = nullptr;
    m_copyholderOpener = nullptr;
    m_linkOpener = nullptr;
}

// --- The shown item -----------------------------------------------------------------------------------------------

void PLMSnapshotsViewController::setBinderDocument(const Item& item)
{
    // Makes sure the view is built, because the table and the text view are used below without a
    // test.
    view();
    // This must run before m_binderDocumentUUID changes. The save looks its item up through that
    // identifier, so a later call would write the old item's snapshots into the new item's folder.
    saveCurrentBinderDocumentSnapshotChangesIfNecessary();
    endComparison();
    m_textView->setSelectedRange(platform::Range(0, 0));
    m_textView->setString(QString());
    // A null item or a missing store gives an empty identifier, which the next statement turns
    // into an empty list. Passing nullptr is therefore the way to clear the pane.
    m_binderDocumentUUID = item && m_store ? m_store->uniqueIDOfBinderDocument(item) : QString();
    installList(m_binderDocumentUUID.isEmpty()
            ? PLMSnapshotList()
            : m_store->snapshotsAtPath_loadTextLazily(m_store->pathOfSnapshotsArchiveForBinderDocument(item), true));
    m_tableView->deselectAll();
    updateCompareButtonTitle();
    updateButtons();
}

PLMSnapshotsViewController::Item PLMSnapshotsViewController::binderDocument() const
{
    // The item is looked up anew on each call and no pointer to it is kept, so callers have to
    // test the result: it is null without a store, and an item may have gone since it was shown.
    return m_store ? m_store->binderDocumentForUniqueID(m_binderDocumentUUID) : nullptr;
}

platform::TextView* PLMSnapshotsViewController::snapshotTextView()
{
    view();
    return m_textView;
}

platform::TableView* PLMSnapshotsViewController::snapshotTableView()
{
    view();
    return m_tableView;
}

void PLMSnapshotsViewController::installList(const PLMSnapshotList& list)
{
    // Replaces the list and its arrangement together. Pointers and references into the old
    // m_snapshots, such as the one comparedSnapshot() returns, must not be used after this.
    m_snapshots = list;
    rearrange();
    if (m_tableView)
        m_tableView->reloadData();
}

// Rebuilds the map from table rows to list indexes; an empty map means unsorted. It has to run
// after every change in the number or order of snapshots, because indexOfRow checks the row
// against the list's size and then indexes the map.
void PLMSnapshotsViewController::rearrange()
{
    m_arrangement.clear();
    if (m_sortColumn.isEmpty())
        return;
    for (int index = 0; index < m_snapshots.size(); ++index)
        m_arrangement.append(index);
    const bool byTitle = m_sortColumn == TitleColumn;
    // Titles B, A, C give 1, 0, 2 ascending and 2, 0, 1 descending. Descending swaps the two
    // operands instead of reversing the result, so snapshots with equal titles or dates keep their
    // list order in both directions.
    std::stable_sort(m_arrangement.begin(), m_arrangement.end(), [this, byTitle](int a, int b) {
        const PLMSnapshot& left = m_snapshots[m_sortAscending ? a : b];
        const PLMSnapshot& right = m_snapshots[m_sortAscending ? b : a];
        if (byTitle)
            return QString::localeAwareCompare(left.title, right.title) < 0;
        return left.date < right.date;
    });
}

int PLMSnapshotsViewController::indexOfRow(int row) const
{
    // Turns a table row into an index of m_snapshots, or -1 when it is out of range. With the
    // arrangement 1, 0, 2, row 0 stands for snapshot 1; with no arrangement the row is the index.
    if (row < 0 || row >= m_snapshots.size())
        return -1;
    return m_arrangement.isEmpty() ? row : m_arrangement[row];
}

void PLMSnapshotsViewController::sortByColumn(const QString& identifier)
{
    view();
    if (identifier != TitleColumn && identifier != DateColumn)
        return;
    // Repeated clicks on one column: ascending, descending, unsorted.
    if (identifier == m_sortColumn && m_sortAscending) {
        // Second click on the same column. The third one takes the next branch, clears the column
        // and sets the direction back to ascending for whichever column is clicked next.
        m_sortAscending = false;
    } else if (identifier == m_sortColumn) {
        m_sortColumn.clear();
        m_sortAscending = true;
    } else {
        m_sortColumn = identifier;
        m_sortAscending = true;
    }
    // Taken as list indexes before the rows move, since the same row number means another snapshot
    // after rearrange(). The loop below finds the new rows of those indexes.
    const QList<int> selected = selectedRows();
    rearrange();
    // The same snapshots stay selected, so no notification is wanted: selectionDidChange would
    // load the text again, scroll it to the top and end a comparison.
    m_tableView->withoutSelectionNotifications([&] {
        m_tableView->reloadData();
        platform::IndexSet rows;
        for (int row = 0; row < m_snapshots.size(); ++row) {
            if (selected.contains(indexOfRow(row)))
                rows.add(row);
        }
        m_tableView->selectRowIndexes(rows);
    });
    QHeaderView* header = m_tableView->header();
    header->setSortIndicatorShown(!m_sortColumn.isEmpty());
    if (!m_sortColumn.isEmpty())
        header->setSortIndicator(m_tableView->columnWithIdentifier(m_sortColumn),
            m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void PLMSnapshotsViewController::rereadList()
{
    // If the item can no longer be found, the list becomes empty and the call below clears the
    // text. With an item, the text of the selected snapshot is loaded again and a shown comparison
    // ends.
    const Item item = binderDocument();
    installList(item
            ? m_store->snapshotsAtPath_loadTextLazily(m_store->pathOfSnapshotsArchiveForBinderDocument(item), true)
            : PLMSnapshotList());
    reloadSelectedSnapshotText();
}

// Returns indexes into m_snapshots, not table rows, in the order in which the table's index set is
// walked. With the arrangement 1, 0, 2 and rows 0 and 2 selected, the result is 1, 2. Callers with
// a multiple selection treat the first entry as the main one.
QList<int> PLMSnapshotsViewController::selectedRows() const
{
    QList<int> rows;
    if (!m_tableView)
        return rows;
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    for (qsizetype row : selected) {
        if (const int index = indexOfRow(int(row)); index >= 0)
            rows.append(index);
    }
    return rows;
}

const PLMSnapshot* PLMSnapshotsViewController::comparedSnapshot() const
{
    // Looked up by date because an index would point at another snapshot after a deletion or a
    // reread. The result points into m_snapshots and holds until the list changes; it is null when
    // no comparison is shown or its snapshot is gone.
    if (!m_comparedSnapshotDate.isValid())
        return nullptr;
    for (const PLMSnapshot& snapshot : m_snapshots) {
        if (snapshot.date == m_comparedSnapshotDate)
            return &snapshot;
    }
    return nullptr;
}

void PLMSnapshotsViewController::showText(const platform::AttributedString& text)
{
    // The selection goes back to the start before the text is replaced, so that a range from a
    // long snapshot is not left over on a shorter one.
    m_textView->setSelectedRange(platform::Range(0, 0));
    m_textView->setAttributedString(text);
    m_textView->scrollRangeToVisible(platform::Range(0, 0));
}

// There are three cases. A selection shows its first snapshot and ends the comparison; an empty
// list clears the text; and with nothing selected in a list that has snapshots, the text on screen
// stays. The buttons are brought up to date in each of them.
void PLMSnapshotsViewController::reloadSelectedSnapshotText()
{
    view();
    const QList<int> rows = selectedRows();
    const Item item = binderDocument();
    if (!rows.isEmpty() && item) {
        PLMSnapshot& snapshot = m_snapshots[rows.first()];
        // The list was read with its texts left to load lazily, so the store is asked for the text
        // here, when it is needed. A text that cannot be had is shown as empty.
        const std::shared_ptr<JXTextStorage> text = m_store->textStorageForSnapshot_ofBinderDocument(&snapshot, item);
        showText(text ? static_cast<const platform::AttributedString&>(*text) : platform::AttributedString());
        endComparison();
    } else if (m_snapshots.isEmpty()) {
        if (m_textView->textStorage() && m_textView->textStorage()->length() > 0)
            showText(platform::AttributedString());
        endComparison();
    }
    updateCompareButtonTitle();
    updateButtons();
}

// --- Rename, delete and save ------------------------------------------------------------------------------------

void PLMSnapshotsViewController::editSnapshotTitle(int row)
{
    if (row < 0 || row >= m_snapshots.size())
        return;
    m_tableView->selectRowIndexes(platform::IndexSet {row});
    m_tableView->editColumn(m_tableView->columnWithIdentifier(TitleColumn), row);
}

void PLMSnapshotsViewController::setTitleOfSnapshotAtRow(int row, const QString& title)
{
    const int index = indexOfRow(row);
    // Ending an edit without a change arrives here too; returning early avoids a write and a
    // notification for it.
    if (index < 0 || m_snapshots[index].title == title)
        return;
    m_snapshots[index].title = title;
    m_hasChanges = true;
    // Written on the next pass, once editing has ended.
    platform::performAfterDelay(
        this, saveAction, {}, 0, [this] { saveCurrentBinderDocumentSnapshotChangesIfNecessary(); });
}

void PLMSnapshotsViewController::deleteSnapshot()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    const bool one = rows.size() == 1;
    const qint64 answer
        = JXRunAlertPanel(one ? platform::localized("Delete snapshot?") : platform::localized("Delete snapshots?"),
            one ? platform::localized("The selected snapshot will be deleted. This action cannot be undone.")
                : platform::localized("The selected snapshots will be deleted. This action cannot be undone."),
            platform::localized("OK"), platform::localized("Cancel"), QString(),
            QStringLiteral("PLMSuppressDeleteSnapshotWarning"));
    if (answer != platform::AlertFirstButtonReturn)
        return;
    QList<int> removed = rows;
    // Removal runs from the highest index down, so that the indexes still to come stay right. For
    // 1 and 3, removing 1 first would move the snapshot at 3 to 2. The sort is needed because a
    // sorted table can hand the indexes over in another order, such as 3, 1.
    std::sort(removed.begin(), removed.end());
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        m_snapshots.removeAt(*it);
    // Must follow the removal at once: the old arrangement still holds indexes beyond the end of
    // the shortened list, and reloadData asks for cells through it.
    rearrange();
    m_tableView->reloadData();
    m_hasChanges = true;
    saveCurrentBinderDocumentSnapshotChangesIfNecessary();
    // The text follows what is selected now.
    reloadSelectedSnapshotText();
}

void PLMSnapshotsViewController::saveCurrentBinderDocumentSnapshotChangesIfNecessary()
{
    // A direct call, such as the one before another item is shown, takes the place of the delayed
    // save, so the same rename is not handled twice.
    platform::cancelPreviousPerformRequests(this, saveAction);
    const Item item = binderDocument();
    // With no item there is nowhere to write, so the flag is cleared as well and cannot cause a
    // write for the next item shown.
    if (!item || !m_hasChanges) {
        m_hasChanges = false;
        return;
    }
    // Our own write must not make us read the list again.
    m_ignoreReload = true;
    const QString folder = m_store->pathOfSnapshotsArchiveForBinderDocument(item);
    bool written = false;
    QString notification;
    if (!m_snapshots.isEmpty()) {
        written = PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
            m_snapshots, folder, m_store->projectPath());
        notification = PLMBinderDocumentSnapshotsWereChangedNotification;
    } else {
        // No snapshot left: the folder goes, with its search index.
        written = !QFileInfo::exists(folder) || QDir(folder).removeRecursively();
        notification = PLMBinderDocumentSnapshotWasTakenNotification;
    }
    m_store->updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, m_snapshots);
    // m_ignoreReload is cleared after this post and not before, as this controller observes both
    // of the names used here and would otherwise reread the list it has just written.
    platform::NotificationCenter::defaultCenter().post(
        notification, m_store->notificationObject(), m_store->userInfoForBinderDocument(item));
    m_ignoreReload = false;
    m_hasChanges = false;
    if (!written) {
        JXRunAlertPanel(platform::localized("Snapshots save failed"),
            platform::localized("The snapshots failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
    }
}

// --- Roll back and the copyholder ------------------------------------------------------------------------------

void PLMSnapshotsViewController::rollBack()
{
    const QList<int> rows = selectedRows();
    const Item item = binderDocument();
    // Rolling back needs exactly one source text, so a multiple selection beeps just as an empty
    // one does.
    if (rows.size() != 1 || !item) {
        platform::beep();
        return;
    }
    platform::Alert alert;
    alert.messageText = platform::localized("Take snapshot before rolling back?");
    alert.informativeText
        = platform::localized("Rolling back to a different version of the document \"%@\" will cause the current "
                              "version to be lost. To avoid this, would you like to take a snapshot of the current "
                              "version before rolling back?")
              .replace(QStringLiteral("%@"), m_store->displayTitleForBinderDocument(item));
    alert.addButtonWithTitle(platform::localized("Yes"));
    alert.addButtonWithTitle(platform::localized("No"));
    alert.addButtonWithTitle(platform::localized("Cancel"));
    // The sheet is answered later, and by then the list may have been read again or become
    // shorter. The date is kept instead of the index, and the snapshot is searched for when the
    // answer comes; if it is gone, nothing happens.
    const QDateTime date = m_snapshots[rows.first()].date;
    QPointer<QWidget> alive = view();
    alert.beginSheetModalForWindow(view()->window(), [this, alive, date](const platform::Alert::Response& response) {
        if (!alive)
            return;
        for (int row = 0; row < m_snapshots.size(); ++row) {
            if (m_snapshots[row].date == date) {
                rollBackWithAnswer(response.code, row);
                return;
            }
        }
    });
}

// Yes is the first button, No the second and Cancel the third, in the order in which rollBack adds
// them. The row is an index into m_snapshots, because rollBack finds it by walking that list.
void PLMSnapshotsViewController::rollBackWithAnswer(qint64 answer, int row)
{
    const Item item = binderDocument();
    if (answer == platform::AlertThirdButtonReturn || !item || row < 0 || row >= m_snapshots.size())
        return;
    const std::shared_ptr<JXTextStorage> loaded
        = m_store->textStorageForSnapshot_ofBinderDocument(&m_snapshots[row], item);
    if (!loaded)
        return;
    // Taking the snapshot reads the list again; the text is kept apart first.
    const platform::AttributedString text(*loaded);
    // The store is asked for a snapshot just when the answer was Yes. No skips the right-hand side
    // and goes straight on to the roll back, which replaces the current text without keeping it.
    if (answer == platform::AlertFirstButtonReturn
        && !m_store->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, QString(), true)) {
        // Without the snapshot the current text would be lost: nothing is rolled back.
        JXRunAlertPanel(platform::localized("Snapshot failed"),
            platform::localized("A snapshot of the current version could not be written, so the document was not "
                                "rolled back. Check that the project can be saved, then try again."),
            platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    m_store->rollBackTextStorageOfTextDocument_toText(item, &text);
}

void PLMSnapshotsViewController::openSnapshotInAssistantEditor()
{
    const QList<int> rows = selectedRows();
    const Item item = binderDocument();
    // The conditions are tested from left to right, so rows.first() and the item are used after
    // they are known to exist. An opener that returns false ends in the same beep as a missing
    // selection.
    if (rows.isEmpty() || !item || !m_copyholderOpener
        || !m_copyholderOpener(m_store->snapshotInfoForBinderDocument_snapshot(item, m_snapshots[rows.first()])))
        platform::beep();
}

void PLMSnapshotsViewController::openSnapshotAndShowChangesInAssistantEditor()
{
    const QList<int> rows = selectedRows();
    const Item item = binderDocument();
    if (rows.isEmpty() || !item || !m_copyholderOpener) {
        platform::beep();
        return;
    }
    QVariantMap description = m_store->snapshotInfoForBinderDocument_snapshot(item, m_snapshots[rows.first()]);
    // This entry is what sets the call apart from openSnapshotInAssistantEditor; the rest of the
    // description is the same.
    description.insert(QStringLiteral("UseAltText"), true);
    if (!m_copyholderOpener(description))
        platform::beep();
}

// --- Comparison ------------------------------------------------------------------------------------------------------

bool PLMSnapshotsViewController::optionHeld() const
{
    // A provider, when one is set, decides in place of the keyboard.
    if (m_optionKeyProvider)
        return m_optionKeyProvider();
    // Asks the window system for the keys held now. keyboardModifiers() would give the state of
    // the last event Qt has processed, which can lag behind.
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

bool PLMSnapshotsViewController::canCompareSnapshots() const
{
    // One selected snapshot is compared with the item's current text, two with each other; none or
    // more than two cannot be compared. The item must still exist, as both texts are fetched
    // through it.
    const qsizetype count = selectedRows().size();
    return (count == 1 || count == 2) && binderDocument();
}

quint64 PLMSnapshotsViewController::diffType() const
{
    // The reverse of the split in the constructor: paragraphs and words on with clauses off give 1
    // + 4 = 5.
    return (m_compareByParagraph ? 1 : 0) + (m_compareByClause ? 2 : 0) + (m_compareByWord ? 4 : 0);
}

void PLMSnapshotsViewController::compare()
{
    // A plain click switches between the comparison and the plain text. With Option held the
    // comparison is made again even if it is already shown, and currentCompareButtonTitle names
    // the button to match.
    reloadCompareWithToggle(!optionHeld());
}

void PLMSnapshotsViewController::reloadCompareWithToggle(bool toggle)
{
    view();
    if (!canCompareSnapshots()) {
        platform::beep();
        return;
    }
    const QList<int> rows = selectedRows();
    const Item item = binderDocument();
    PLMSnapshot& first = m_snapshots[rows.first()];
    // The first selected snapshot is the older side of the comparison. Its text is fetched before
    // the toggle test because both outcomes need it: to be shown plain or to be compared.
    const std::shared_ptr<JXTextStorage> older = m_store->textStorageForSnapshot_ofBinderDocument(&first, item);
    if (!older)
        return;
    // Going back to the plain text needs the first selected snapshot to be the one whose
    // comparison is shown. With another one selected, the same click starts a new comparison.
    if (toggle && m_comparedSnapshotDate.isValid() && first.date == m_comparedSnapshotDate) {
        showText(*older);
        endComparison();
        updateCompareButtonTitle();
        return;
    }
    const std::shared_ptr<JXTextStorage> newer = rows.size() == 2
        ? m_store->textStorageForSnapshot_ofBinderDocument(&m_snapshots[rows.last()], item)
        : m_store->mainTextStorageForBinderDocument(item);
    platform::Error error;
    // If the newer text is missing, no comparison is tried and the error stays empty, which leads
    // to the general message in the last branch. A comparison that fails with a description shows
    // that description instead.
    const std::optional<platform::MutableAttributedString> marked
        = newer ? comparisonOfText_withOlderText_diffType_error(*newer, *older, diffType(), &error) : std::nullopt;
    if (marked) {
        showText(*marked);
        // Two equal texts still count as a shown comparison, so the button offers the way back,
        // but the arrows stay hidden because there is no change to step to.
        setShowsChangesNavigationControls(snapshotComparisonTextContainsChanges(*marked));
        // Set before updateTextColorOverrideType, which reads this date to decide whether a
        // comparison is on screen. On failure it is not touched, so the text and the state shown
        // before remain.
        m_comparedSnapshotDate = first.date;
        updateTextColorOverrideType();
    } else if (!error.localizedDescription().isEmpty()) {
        JXRunAlertPanel(error.localizedDescription(), error.localizedRecoverySuggestion(), QString(), QString(),
            QString(), QString());
    } else {
        JXRunAlertPanel(platform::localized("Could not compare text."),
            platform::localized("There was a problem comparing the text."), QString(), QString(), QString(), QString());
    }
    updateCompareButtonTitle();
}

void PLMSnapshotsViewController::endComparison()
{
    // Resets the comparison state but not the text or the button title; callers show the plain
    // text and call updateCompareButtonTitle themselves. The date is cleared first because the
    // colour override below depends on it.
    m_comparedSnapshotDate = QDateTime();
    setShowsChangesNavigationControls(false);
    updateTextColorOverrideType();
}

void PLMSnapshotsViewController::updateTextColorOverrideType()
{
    if (!m_layoutManager)
        return;
    // A comparison keeps its change colours readable in dark mode; the shown snapshot follows the
    // inspector's text setting.
    m_layoutManager->setTextColorOverrideType(m_comparedSnapshotDate.isValid()
            ? 1u
            : unsigned(platform::UserDefaults::standard().integerForKey(
                QStringLiteral("PLMDarkModeInspectorTextOverrideType"))));
}

void PLMSnapshotsViewController::changeDiffType(int tag)
{
    // Flips one bit and ignores unknown tags, which leave before anything is saved or posted. From
    // 7, tag 2 gives 5. From 4, tag 4 would give 0 and becomes 1, and from 1, tag 1 ends at 1
    // again.
    if (tag == 1)
        m_compareByParagraph = !m_compareByParagraph;
    else if (tag == 2)
        m_compareByClause = !m_compareByClause;
    else if (tag == 4)
        m_compareByWord = !m_compareByWord;
    else
        return;
    // The type never becomes 0: paragraphs come back on.
    if (!m_compareByParagraph && !m_compareByClause && !m_compareByWord)
        m_compareByParagraph = true;
    if (m_store) {
        // Saving comes before posting: this controller hears its own notification and reads the
        // flags back from the stored type, so the other order would undo the change just made.
        saveDiffType_forProjectPath(diffType(), m_store->projectPath());
        platform::NotificationCenter::defaultCenter().post(
            PLMSnapshotsCompareDidChangeDiffTypeNotification, m_store->notificationObject());
    }
    // With one or two snapshots selected, the new granularity is shown at once, even if the plain
    // text was on screen. Passing false keeps the call from being taken as a switch back.
    if (canCompareSnapshots())
        reloadCompareWithToggle(false);
}

void PLMSnapshotsViewController::navigateChanges(bool forward)
{
    view();
    navigateChangesInTextView_forward(*m_textView, forward);
}

QString PLMSnapshotsViewController::currentCompareButtonTitle() const
{
    // Returns "Original" under the conditions in which a click on the button would go back to the
    // plain text: the first selected snapshot is the compared one and Option is not held.
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty() && !optionHeld() && m_comparedSnapshotDate.isValid()
        && m_snapshots[rows.first()].date == m_comparedSnapshotDate)
        return platform::localized("Original");
    return platform::localized("Compare");
}

void PLMSnapshotsViewController::updateCompareButtonTitle()
{
    if (m_compareButton)
        m_compareButton->setText(currentCompareButtonTitle());
}

void PLMSnapshotsViewController::setShowsChangesNavigationControls(bool shows)
{
    // The flag is kept apart from the widgets, so the state can be read even when the buttons do
    // not exist.
    m_showsChangesNavigationControls = shows;
    if (m_prevChangeButton)
        m_prevChangeButton->setVisible(shows);
    if (m_nextChangeButton)
        m_nextChangeButton->setVisible(shows);
}

void PLMSnapshotsViewController::updateButtons()
{
    // Rolling back takes exactly one snapshot while comparing takes one or two, so with two
    // selected the compare button alone is enabled.
    if (m_rollBackButton)
        m_rollBackButton->setEnabled(selectedRows().size() == 1);
    if (m_compareButton)
        m_compareButton->setEnabled(canCompareSnapshots());
}

// --- Table protocols ---------------------------------------------------------------------------------------------

int PLMSnapshotsViewController::numberOfRows(platform::TableView&)
{
    // The count is that of the list, sorted or not, since sorting changes the order of the rows
    // and never their number.
    return int(m_snapshots.size());
}

QVariant PLMSnapshotsViewController::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    const int index = indexOfRow(row);
    if (!column || index < 0)
        return {};
    const PLMSnapshot& snapshot = m_snapshots[index];
    // The placeholder stands in for a title that is null, meaning never set. A title that was set
    // to an empty string is not null in Qt and shows as an empty cell.
    if (column->identifier == TitleColumn)
        return snapshot.title.isNull() ? platform::localized("Untitled Snapshot") : snapshot.title;
    if (column->identifier == DateColumn) {
        // The locale's short date and short time, without seconds: the list keeps its room for the titles.
        static const std::unique_ptr<platform::DateFormatter> dates = [] {
            auto formatter = std::make_unique<platform::DateFormatter>();
            formatter->setDateStyle(platform::DateFormatter::Style::Short);
            formatter->setTimeStyle(platform::DateFormatter::Style::Short);
            return formatter;
        }();
        return dates->stringFromDate(snapshot.date);
    }
    return {};
}

void PLMSnapshotsViewController::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    // The row is passed on as the table gives it; setTitleOfSnapshotAtRow maps it to the list
    // index itself, so mapping it here as well would pick the wrong snapshot in a sorted table.
    if (column && column->identifier == TitleColumn)
        setTitleOfSnapshotAtRow(row, value.toString());
}

bool PLMSnapshotsViewController::shouldEditTableColumn(platform::TableView&, const platform::TableColumn* column, int)
{
    return column && column->identifier == TitleColumn;
}

bool PLMSnapshotsViewController::writeRows(platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    const Item item = binderDocument();
    // The last row is checked against the list's size, which covers the lower rows of the set too.
    if (rows.isEmpty() || !item || rows.toList().last() >= m_snapshots.size())
        return false;
    // A drag of several rows carries one description, that of the first row, mapped through the
    // arrangement to the snapshot seen there.
    return PLMSnapshotPasteboard::writeSnapshotInfo_toPasteboard(
        m_store->snapshotInfoForBinderDocument_snapshot(item, m_snapshots[indexOfRow(int(rows.toList().first()))]),
        data);
}

std::optional<QString> PLMSnapshotsViewController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const int index = indexOfRow(row);
    // Texts are loaded lazily, so a snapshot that has not been read yet gets no tool tip. Merely
    // pointing at a row therefore does not make the store read its text.
    if (index < 0 || !m_snapshots[index].text)
        return std::nullopt;
    return countsToolTip(m_snapshots[index].text->string());
}

void PLMSnapshotsViewController::selectionDidChange(platform::TableView&)
{
    reloadSelectedSnapshotText();
}

bool PLMSnapshotsViewController::keyDown(platform::TableView&, const platform::Event& event)
{
    // Backward and forward delete do the same. The key counts as handled even if nothing is
    // selected or the user cancels, as deleteSnapshot has then already beeped or asked.
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        deleteSnapshot();
        return true;
    }
    return false;
}

QMenu* PLMSnapshotsViewController::menuForRows(platform::TableView&, const platform::IndexSet& rows)
{
    // The controller owns the menu and keeps it for reuse, so the caller gets a borrowed pointer.
    // More than one row, or none, gives no menu.
    return rows.count() == 1 ? m_contextMenu.get() : nullptr;
}

void PLMSnapshotsViewController::updateTextAppearance()
{
    // Observers can call this when there is no text view, so both parts are tested first. The
    // method sets everything anew from the defaults and can be repeated freely.
    if (!m_textView || !m_layoutManager)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QColor link = defaults.colorForKey(QStringLiteral("PLMTextLinkColor"));
    // An unset or unreadable colour comes back invalid and is replaced by the standard link
    // colour.
    if (!link.isValid())
        link = JXColorPlmAppKitAdditions::linkTextColor();
    platform::Attributes attributes;
    attributes.insert(platform::ForegroundColorAttributeName, link);
    attributes.insert(platform::UnderlineColorAttributeName, link);
    attributes.insert(platform::StrikethroughColorAttributeName, link);
    attributes.insert(platform::CursorAttributeName, QVariant::fromValue(QCursor(Qt::PointingHandCursor)));
    if (defaults.boolForKey(QStringLiteral("PLMUnderlineLinks")))
        attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
    m_textView->setLinkTextAttributes(attributes);
    PLMSnapshotTextAppearance::apply(*m_textView, *m_layoutManager, m_store && m_store->showsInvisibles(),
        QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), QStringLiteral("PLMDarkModeInspectorTextColor"));
    // The override type depends on whether a comparison is shown and not on the preferences alone,
    // so it is set by its own method, after the rest of the appearance.
    updateTextColorOverrideType();
    m_textView->update();
}

std::optional<QString> PLMSnapshotsViewController::textViewWillDisplayToolTipForCharacterAtIndex(
    platform::TextView& textView, const QString& toolTip, qsizetype characterIndex)
{
    const platform::TextStorage* storage = textView.textStorage();
    // The index is checked against the storage because an attribute is read at that position next;
    // an index equal to the length already lies past the last character.
    if (!m_store || !storage || characterIndex < 0 || characterIndex >= storage->length())
        return std::nullopt;
    // Over a link to an item of the project: where the item stands in the binder.
    const QString uuid
        = JXURLAdditions::plumenerLinkUniqueID(storage->attribute(platform::LinkAttributeName, characterIndex));
    if (uuid.isEmpty())
        return std::nullopt;
    // Links keep the identifier as the text was written; identifiers are upper case.
    for (const QString& identifier : {uuid, uuid.toUpper()}) {
        if (const Item item = m_store->binderDocumentForUniqueID(identifier))
            return m_store->binderPathOfBinderDocument(item);
    }
    return toolTip;
}

std::optional<bool> PLMSnapshotsViewController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    // A comment of the snapshot is shown where it is anchored, to read, not to edit.
    if (!JXURLAdditions::commentUniqueID(link).isEmpty()) {
        const platform::TextStorage* storage = textView.textStorage();
        if (!storage || characterIndex < 0 || characterIndex >= storage->length())
            return std::nullopt;
        // The comment is taken from the text's attribute at the clicked character, not searched
        // for by the identifier in the link. A link without the attribute under it shows nothing.
        const auto comment = platform::identityObject<JXComment>(
            storage->attributesAtIndex(characterIndex, nullptr).value(JXCommentAttributeName));
        if (!comment)
            return std::nullopt;
        JXTextCommentPopover::showComment_inTextView_readOnly_options(
            comment, textView, true, m_store ? m_store->commentPopoverOptionsForUIType(2) : QVariantMap());
        return true;
    }
    // Other links go to the opener with the modifier keys of the current event. Without an opener,
    // or when it declines, nullopt is returned to say that the click was not handled here.
    if (!m_linkOpener
        || !m_linkOpener(link, platform::Event::modifierFlagsFromQt(QGuiApplication::keyboardModifiers())))
        return std::nullopt;
    return true;
}
