/*
 * Shows a project's snapshots in a searchable table beside the text of the selected one, and lets
 * the user rename, delete, compare, roll back and export them. Rows pass through two steps: m_list
 * holds all rows, and m_shown holds the numbers of those that match the search, so a table row is
 * first looked up in m_shown. Changes go to the records in m_list, then to disk, then out as
 * notifications, with m_ignoreReload set so the controller does not react to its own writes. A
 * full reload after an outside change waits until this window is key.
 */
#include "app/snapshots/PLMSnapshotsManagerWindowController.h"
#include "app/snapshots/PLMSnapshotTextAppearance.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/PLMActionGearImage.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMSnapshotStorePort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotExport.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXButtonImages.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/tables/JXGroupTableRowView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

namespace plmsnapshotsmanager {

const QString managerTitleColumn = QStringLiteral("TITLE");
// These two names identify delayed calls, so that a newer request can cancel the one still waiting
// and a burst of changes ends in a single reload.
const QString managerReloadAction = QStringLiteral("reloadAllSnapshotsAfterDelay");
const QString managerTextAction = QStringLiteral("reloadSelectedSnapshotText");
// The defaults that affect how the snapshot text is drawn; the constructor observes each of them.
// A new appearance preference has to be added here as well, or an open window will not follow it.
const QStringList managerTextPreferenceKeys {QStringLiteral("PLMSnapshotBackgroundColor"),
    QStringLiteral("PLMInvisibleCharactersColor"), QStringLiteral("PLMShowInvisiblesWhenSelecting"),
    QStringLiteral("PLMDarkModeShouldOverrideTextColor"), QStringLiteral("PLMDarkModeTextColor"),
    QStringLiteral("PLMDarkModeTextOverrideType")};

// Builds a defaults key from the project's file name without its folder, so window and split
// positions are kept per name: a project moved to another folder finds them again, and two
// projects with the same name share them.
QString managerKeyForProject(const QString& format, const QString& projectPath)
{
    return format.arg(QFileInfo(projectPath).fileName());
}

// Date without the time, in the user's own locale, unlike the fixed form used for exported file
// names. The tooltip gives the full date and time.
QString managerShortDate(const QDateTime& date)
{
    return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

} // namespace plmsnapshotsmanager

using namespace plmsnapshotsmanager;

// The layout manager and text storage are made here, before there is a window, and makeWindow
// joins them to the text view. Observers start at once too, so the handlers must cope with a
// window that has not been built yet.
PLMSnapshotsManagerWindowController::PLMSnapshotsManagerWindowController(
    PLMSnapshotStorePort& store, PLMExportProjectPort& exporter)
    : m_store(store)
    , m_exporter(exporter)
    , m_layoutManager(std::make_shared<JXLayoutManager>())
    , m_textStorage(std::make_shared<JXTextStorage>())
{
    observeProject();
    for (const QString& key : managerTextPreferenceKeys)
        platform::UserDefaults::standard().addObserver(key, this, [this](const QString&) { updateTextPreferences(); });
}

// Undoes what still points at this object before its members go: delayed calls, defaults
// observers, project observers, the focus connection and the delegates of the views. Those
// callbacks capture this, so one left behind would run on a destroyed controller.
PLMSnapshotsManagerWindowController::~PLMSnapshotsManagerWindowController()
{
    platform::cancelPreviousPerformRequests(this);
    platform::UserDefaults::standard().removeObservers(this);
    m_observers.clear();
    // The window may outlive its controller (its parent deletes it later): the focus watch goes now.
    if (isWindowLoaded())
        QObject::disconnect(qApp, &QGuiApplication::focusWindowChanged, window(), nullptr);
    // The table may live on with its window after the controller has gone, so it must stop asking
    // it for rows.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_textView)
        m_textView->setDelegate(nullptr);
    // The text view goes before the layout manager it draws with.
    delete m_textScrollView.data();
    // Undoes the link made in makeWindow, after the text view has been deleted and while both the
    // storage and the layout manager still exist.
    m_textStorage->removeLayoutManager(m_layoutManager.get());
}

void PLMSnapshotsManagerWindowController::install()
{
    // Registers a factory with the project port, so the port can open the manager as a plain
    // WindowController without knowing this class. The store and exporter are handed on by
    // reference and have to outlive the controller made from them.
    PLMProjectPort::setSnapshotsManagerMaker([](PLMSnapshotStorePort& store, PLMExportProjectPort& exporter) {
        return std::static_pointer_cast<platform::WindowController>(
            std::make_shared<PLMSnapshotsManagerWindowController>(store, exporter));
    });
}

// --- Window -----------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMSnapshotsManagerWindowController::makeWindow()
{
    // Builds the widgets and their connections only; titles, autosave names, menus and button
    // states follow in windowDidLoad, and the rows in loadSnapshots. The window owns the widgets
    // through Qt's parent chain, while the members merely point at them.
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("snapshotsManagerWindow"));
    window->resize(760, 480);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    m_deleteButton = JXPushButtons::make(platform::localized("Delete"), window.get(), QStringLiteral("deleteButton"),
        [this] { deleteSelectedSnapshots(); });
    m_actionButton = new JXActionPopUpButton(window.get());
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setText(QStringLiteral("\u2699"));
    m_actionButton->setToolTip(platform::localized("Action"));
    m_actionButton->setImage(PLMActionGearImage());
    m_actionButton->setDrawsArrow(true);
    m_actionButton->setContentTintColor(platform::secondaryLabelColor(window->palette()));
    m_rollBackButton = JXPushButtons::make(
        platform::localized("Roll Back"), window.get(), QStringLiteral("rollBackButton"), [this] { rollBack(); });
    m_compareButton = JXPushButtons::make(
        platform::localized("Compare"), window.get(), QStringLiteral("compareButton"), [this] { compare(); });
    m_searchField = new QLineEdit(window.get());
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(platform::localized("Search Snapshots"));
    m_searchField->setClearButtonEnabled(true);
    // The field itself is the connection's context, so the lambda goes when the field does. The
    // signal also fires when code sets the text, which is why search blocks it while doing so.
    QObject::connect(
        m_searchField, &QLineEdit::textChanged, m_searchField, [this](const QString& text) { search(text); });
    bar->addWidget(m_deleteButton);
    bar->addWidget(m_actionButton);
    bar->addWidget(m_rollBackButton);
    // Comparison granularity, and the steps through the changes while a comparison shows some.
    m_granularityPopUp = new JXActionPopUpButton(window.get());
    m_granularityPopUp->setObjectName(QStringLiteral("compareGranularityPopUp"));
    m_granularityPopUp->setText(QStringLiteral("\u2026"));
    m_granularityPopUp->setToolTip(platform::localized("Compare By"));
    m_granularityPopUp->setDrawsArrow(true);
    m_granularityPopUp->setContentTintColor(platform::secondaryLabelColor(window->palette()));
    // The two change buttons sit in a holder of their own so that they can be shown and hidden
    // together.
    m_changesNavigationHolder = new QWidget(window.get());
    m_changesNavigationHolder->setObjectName(QStringLiteral("changesNavigationHolder"));
    auto* navigation = new QHBoxLayout(m_changesNavigationHolder);
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(0);
    const QColor glyphColor = platform::secondaryLabelColor(window->palette());
    m_prevChangeButton = new QToolButton(m_changesNavigationHolder);
    m_prevChangeButton->setObjectName(QStringLiteral("navigatePrevChangeButton"));
    m_prevChangeButton->setIcon(JXButtonImages::goLeftButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF(12, 12), QRectF(), glyphColor, 1.5));
    m_prevChangeButton->setToolTip(platform::localized("Previous Change"));
    QObject::connect(m_prevChangeButton, &QToolButton::clicked, m_prevChangeButton, [this] { navigateChanges(false); });
    m_nextChangeButton = new QToolButton(m_changesNavigationHolder);
    m_nextChangeButton->setObjectName(QStringLiteral("navigateNextChangeButton"));
    m_nextChangeButton->setIcon(JXButtonImages::goRightButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF(12, 12), QRectF(), glyphColor, 1.5));
    m_nextChangeButton->setToolTip(platform::localized("Next Change"));
    QObject::connect(m_nextChangeButton, &QToolButton::clicked, m_nextChangeButton, [this] { navigateChanges(true); });
    navigation->addWidget(m_prevChangeButton);
    navigation->addWidget(m_nextChangeButton);
    bar->addWidget(m_compareButton);
    bar->addWidget(m_granularityPopUp);
    bar->addWidget(m_changesNavigationHolder);
    bar->addStretch();
    bar->addWidget(m_searchField);
    layout->addLayout(bar);

    // Page 0 is the progress page and page 1 the split view with table and text; loadSnapshots
    // switches between them by these numbers, so the order of the addWidget calls matters.
    m_tabView = new QStackedWidget(window.get());
    auto* progress = new QWidget(m_tabView);
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->addStretch();
    progressLayout->addWidget(new QLabel(platform::localized("Loading snapshots..."), progress), 0, Qt::AlignHCenter);
    m_progressIndicator = new QProgressBar(progress);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    progressLayout->addWidget(m_progressIndicator);
    auto* cancel = new QPushButton(platform::localized("Cancel"), progress);
    // Cancel closes the window, and close is what tells a running load to stop at its next step.
    QObject::connect(cancel, &QPushButton::clicked, cancel, [this] { close(); });
    progressLayout->addWidget(cancel, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    m_tabView->addWidget(progress);

    m_splitView = new PLMSplitView(m_tabView);
    m_splitView->setObjectName(QStringLiteral("snapshotsSplitView"));
    m_splitView->setSinglePixel(true);
    m_tableView = new platform::TableView(m_splitView);
    m_tableView->setObjectName(QStringLiteral("snapshotsTableView"));
    m_tableView->addTableColumn(
        platform::TableColumn::make(managerTitleColumn, platform::localized("Snapshots"), 240, true));
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setDragEnabled(true);
    // Rows can be dragged as copies both inside the application and out of it. A drag does not
    // take a snapshot out of the list.
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setMinimumWidth(130);

    auto* right = new QWidget(m_splitView);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_titleTextField = new QLabel(right);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    m_titleTextField->setContentsMargins(8, 4, 8, 4);
    m_titleTextField->setTextFormat(Qt::RichText);
    rightLayout->addWidget(m_titleTextField);
    m_contentTabView = new QStackedWidget(right);
    auto* scroll = new PLMTextEditorScrollView();
    scroll->setHasVerticalScroller(true);
    // The height is practically unlimited, so long texts are laid out in full and scrolled. The
    // width of 200 is just a start, since the container then follows the width of the text view.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()));
    container->setWidthTracksTextView(true);
    // The chain runs from storage to layout manager to container to text view. The container has
    // to be in the layout manager before the view is made from it, and the destructor takes the
    // chain down from the view's end.
    m_layoutManager->addTextContainer(container);
    m_textStorage->addLayoutManager(m_layoutManager);
    m_textView = new platform::TextView(container);
    m_textView->setObjectName(QStringLiteral("snapshotTextView"));
    m_textView->setVerticallyResizable(true);
    m_textView->setHorizontallyResizable(false);
    m_textView->setTextContainerInset(QSizeF(20, 20));
    m_textView->setEditable(false);
    m_textView->setDelegate(this);
    scroll->setDocumentView(m_textView);
    scroll->fitDocumentView();
    m_textScrollView = scroll;
    // The text goes in first and so becomes page 0 of this stack, with the message as page 1;
    // shownText and the code that shows a snapshot rely on that number.
    m_contentTabView->addWidget(scroll);
    m_messageView = new JXMessageView(m_contentTabView);
    m_messageView->setObjectName(QStringLiteral("messageView"));
    m_messageView->setStringValue(platform::localized("No Snapshot Selected"));
    m_contentTabView->addWidget(m_messageView);
    m_contentTabView->setCurrentWidget(m_messageView);
    rightLayout->addWidget(m_contentTabView, 1);
    right->setMinimumWidth(350);
    m_splitView->addWidget(m_tableView);
    m_splitView->addWidget(right);
    // Extra width goes to the text pane, and the table keeps its width when the window is resized.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_tabView->addWidget(m_splitView);
    layout->addWidget(m_tabView, 1);
    return window;
}

void PLMSnapshotsManagerWindowController::windowDidLoad()
{
    const QString projectPath = m_store.projectPath();
    // Without a project path there is no name to build the keys from, so no window or split
    // position is remembered.
    if (!projectPath.isEmpty()) {
        setWindowFrameAutosaveName(managerKeyForProject(QStringLiteral("%1.SnapshotsManagerFrame"), projectPath));
        m_splitView->setAutosaveName(managerKeyForProject(QStringLiteral("%1.SnapshotsSplitFrame"), projectPath));
    }
    // A double click outside the rows or on an item's row finds no snapshot and does nothing; on a
    // snapshot it starts editing the title.
    m_tableView->setDoubleAction([this](int row) {
        if (const PLMSnapshotsManagerRow* found = rowAt(row); found && found->isSnapshot)
            m_tableView->editColumn(0, row);
    });
    // The comparison is offered only when a temporary folder is available, so both of its controls
    // are hidden together otherwise.
    const bool canCompare = PLMSnapshotsViewController::temporaryFolderIsAvailable();
    m_compareButton->setVisible(canCompare);
    m_granularityPopUp->setVisible(canCompare);
    m_diffType = PLMSnapshotsViewController::diffTypeForProjectPath(projectPath);
    m_granularityMenu = std::make_unique<QMenu>();
    QAction* heading = m_granularityMenu->addAction(platform::localized("Compare By"));
    heading->setEnabled(false);
    // The tags are single bits, so several granularities can be on at once: 1 and 4 together make
    // 5, which is paragraphs and words. changeDiffType accepts the same three values.
    for (const auto& [tag, title] : {std::pair {1, "Paragraphs"}, std::pair {2, "Clauses"}, std::pair {4, "Words"}}) {
        QAction* action = m_granularityMenu->addAction(platform::localized(title));
        action->setData(tag);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, action, [this, tag = tag] { changeDiffType(tag); });
    }
    // The marks follow the project's granularity each time the menu opens; choosing needs something to compare.
    QObject::connect(m_granularityMenu.get(), &QMenu::aboutToShow, m_granularityMenu.get(), [this] {
        for (QAction* action : m_granularityMenu->actions()) {
            const int tag = action->data().toInt();
            // The heading carries no data and so reads as 0; it stays disabled and unmarked.
            if (tag <= 0)
                continue;
            // A diff type of 5 marks the entries 1 and 4 and leaves 2 unmarked, since 5 & 2 is 0.
            action->setChecked((m_diffType & quint64(tag)) != 0);
            action->setEnabled(canCompareSnapshots());
        }
    });
    m_granularityPopUp->setActionMenu(m_granularityMenu.get());
    // The controls start hidden, as they belong to a comparison and none is shown yet.
    setShowsChangesNavigationControls(false);

    m_contextMenu = std::make_unique<QMenu>();
    m_contextMenu->addAction(platform::localized("Reveal in Binder"), [this] { revealInBinder(); });
    m_contextMenu->addAction(platform::localized("Compare"), [this] { compare(); });
    m_contextMenu->addAction(platform::localized("Roll Back..."), [this] { rollBack(); });
    m_contextMenu->addAction(platform::localized("Rename"), [this] {
        // Renaming edits the title in place, which needs exactly one selected row, and that row
        // must be a snapshot.
        const QList<qsizetype> rows = m_tableView->selectedRowIndexes().toList();
        if (rows.size() == 1 && rowAt(int(rows.first())) && rowAt(int(rows.first()))->isSnapshot)
            m_tableView->editColumn(0, int(rows.first()));
    });
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(platform::localized("Export..."), [this] { exportSelectedSnapshots(); });
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(platform::localized("Delete..."), [this] { deleteSelectedSnapshots(); });
    // The action button and the table's context menu share this one menu, which the controller
    // owns.
    m_actionButton->setActionMenu(m_contextMenu.get());
    // Reloads asked for while another window was key run once this one is.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, window(), [this](QWindow* focused) {
        // The signal reports each focus change in the application, so it is compared with this
        // window's own handle. The handling is put off with a delay of 0 so that it runs after the
        // focus change itself is done.
        if (focused && window() && focused == window()->windowHandle())
            platform::performAfterDelay(
                this, QStringLiteral("windowDidBecomeKey"), {}, 0, [this] { windowDidBecomeKey(); });
    });
    updateTextPreferences();
    updateButtons();
}

// Also runs from the defaults observers, which exist before the window does; without a text view
// there is nothing to apply yet. The override type is set apart from the shared appearance because
// a comparison needs its own.
void PLMSnapshotsManagerWindowController::updateTextPreferences()
{
    if (!m_textView)
        return;
    PLMSnapshotTextAppearance::apply(*m_textView, *m_layoutManager, m_store.showsInvisibles(),
        QStringLiteral("PLMDarkModeShouldOverrideTextColor"), QStringLiteral("PLMDarkModeTextColor"));
    updateTextColorOverrideType();
    m_textView->update();
}

// The document's display name is ignored: the title is built from the project's file name without
// its last suffix.
QString PLMSnapshotsManagerWindowController::windowTitleForDocumentDisplayName(const QString&)
{
    return QStringLiteral("%1 - %2").arg(
        platform::localized("Snapshots Manager"), QFileInfo(m_store.projectPath()).completeBaseName());
}

void PLMSnapshotsManagerWindowController::showWindow()
{
    // Taken before the window is shown, since afterwards it would read as visible in any case. It
    // keeps a second request for an open window from loading again and losing the selection.
    const bool wasVisible = isWindowLoaded() && window()->isVisible();
    reopen();
    window()->setWindowTitle(windowTitleForDocumentDisplayName(QString()));
    platform::WindowController::showWindow();
    updateTextPreferences();
    if (!wasVisible)
        loadSnapshots();
}

void PLMSnapshotsManagerWindowController::close()
{
    // Closing stops a loading at its next step.
    if (m_loading)
        m_stopLoading = true;
    // Drops waiting reloads, text updates and focus handling, which would otherwise run for a
    // window that has been closed.
    platform::cancelPreviousPerformRequests(this);
    platform::WindowController::close();
}

void PLMSnapshotsManagerWindowController::windowWillClose()
{
    // The window can also be closed without going through close, so the load is stopped here too.
    if (m_loading)
        m_stopLoading = true;
    platform::WindowController::windowWillClose();
}

bool PLMSnapshotsManagerWindowController::keyWindow() const
{
    // A function in m_isKey replaces the real focus test when one is set; otherwise the window
    // counts as key when it is the application's active window.
    if (m_isKey)
        return m_isKey();
    return m_tabView && QApplication::activeWindow() == m_tabView->window();
}

void PLMSnapshotsManagerWindowController::windowDidBecomeKey()
{
    // The project's invisibles may have been switched in its window meanwhile.
    updateTextPreferences();
    // Appearance is refreshed at each activation, but the costly reload runs only when one was put
    // off while another window was key.
    if (!m_reloadOnBecomeKey)
        return;
    // Cleared before the reload, so that a request arriving during it is remembered and not wiped
    // out at the end.
    m_reloadOnBecomeKey = false;
    reloadAllSnapshotsPreservingSelection();
}

// --- Loading ------------------------------------------------------------------------------------------------------

void PLMSnapshotsManagerWindowController::loadSnapshots()
{
    // Refuses to start a second load while one runs. That can be asked for, because the step below
    // lets events through in the middle of the load.
    if (m_ignoreReload || m_loading)
        return;
    window();
    // A reload still waiting would read the same folders again right after this one.
    platform::cancelPreviousPerformRequests(this, managerReloadAction);
    m_tabView->setCurrentIndex(0);
    // A range of 0 to 0 makes Qt show a busy indicator; it stays so while the folder is being
    // counted, because the step then reports a total of 0.
    m_progressIndicator->setRange(0, 0);
    m_loading = true;
    m_stopLoading = false;
    // The window stays responsive while the folders are read: each step lets events run, and closing the
    // window stops the loading with the old list kept.
    std::optional<PLMSnapshotsManagerList> loaded = PLMSnapshotsManagerList::load(m_store, [this](int done, int total) {
        if (total > 0) {
            m_progressIndicator->setRange(0, total);
            m_progressIndicator->setValue(done);
        }
        // Handles clicks and repaints between two items, which is how the Cancel button can work
        // at all. Socket events are left waiting, so they do not arrive in the middle of a load.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return !m_stopLoading;
    });
    m_loading = false;
    // A stopped load gives nothing, so the list on screen and its rows stay as they were and only
    // the page is switched back.
    if (!loaded) {
        m_tabView->setCurrentIndex(1);
        return;
    }
    install(std::move(*loaded));
    m_tabView->setCurrentIndex(1);
}

// Replaces the list and at once works out the shown rows again. Numbers in m_shown refer to the
// old list, so the two steps belong together. The current search text stays in force across a
// reload.
void PLMSnapshotsManagerWindowController::install(PLMSnapshotsManagerList list)
{
    m_list = std::move(list);
    showRows(m_list.search(searchString()));
}

// The common end of search, load and delete. The selection is cleared, because the same table row
// may now be another snapshot, and the text is then brought up to date directly, which is why the
// table's own selection notices are held back.
void PLMSnapshotsManagerWindowController::showRows(const QList<int>& rows)
{
    m_shown = rows;
    m_tableView->withoutSelectionNotifications([&] {
        m_tableView->reloadData();
        m_tableView->deselectAll();
    });
    updateTitleField();
    reloadSelectedSnapshotText();
}

void PLMSnapshotsManagerWindowController::reloadAllSnapshotsPreservingSelection()
{
    // Remembers the selected rows by value, loads, and looks them up again, since row numbers do
    // not survive a load. Away from the key window it merely notes that a reload is due, so
    // several changes made elsewhere cost one load later.
    if (m_ignoreReload)
        return;
    if (!keyWindow()) {
        m_reloadOnBecomeKey = true;
        return;
    }
    QList<PLMSnapshotsManagerRow> selected;
    for (int index : selectedListRows())
        selected.append(m_list.rows()[index]);
    loadSnapshots();
    QList<int> reselect;
    for (const PLMSnapshotsManagerRow& old : selected) {
        for (int shown = 0; shown < m_shown.size(); ++shown) {
            const PLMSnapshotsManagerRow& row = m_list.rows()[m_shown[shown]];
            // Snapshots are found again by their date, items by their UUID.
            if (row.isSnapshot == old.isSnapshot && row.uuid == old.uuid && row.date == old.date) {
                reselect.append(shown);
                break;
            }
        }
    }
    // When none of the old rows is left, the empty selection made by showRows stays.
    if (!reselect.isEmpty()) {
        selectRows(reselect);
        m_tableView->scrollRowToVisible(reselect.first());
    }
}

void PLMSnapshotsManagerWindowController::observeProject()
{
    // The store's object limits the notifications to this project, so changes in another open
    // project do not reach this window.
    const void* project = m_store.notificationObject();
    for (const QString& name :
        {PLMBinderDocumentSnapshotWasTakenNotification, PLMBinderDocumentSnapshotsWereChangedNotification}) {
        m_observers.push_back(platform::observe(name, project, [this](const platform::Notification&) {
            if (m_ignoreReload || !isWindowLoaded() || !window()->isVisible())
                return;
            // Each notice pushes the reload back by another 0.1 seconds: ten snapshots taken in
            // quick succession lead to one reload after the last of them.
            platform::cancelPreviousPerformRequests(this, managerReloadAction);
            platform::performAfterDelay(
                this, managerReloadAction, {}, 0.1, [this] { reloadAllSnapshotsPreservingSelection(); });
        }));
    }
    m_observers.push_back(platform::observe(
        PLMBinderDocumentTitleDidChangeNotification, project, [this](const platform::Notification& note) {
            const QString uuid = m_store.uniqueIDOfBinderDocumentInUserInfo(note.userInfo);
            // Items without snapshots have no row here, so a change of their title is of no
            // interest.
            if (uuid.isEmpty() || !m_list.snapshotsOfItem(uuid))
                return;
            m_list.setItemTitle(uuid, m_store.titleOfBinderDocument(m_store.binderDocumentForUniqueID(uuid)));
            // The new title is shown without a new search, so a row that no longer matches stays
            // until the next one.
            if (m_tableView)
                m_tableView->reloadData();
        }));
    m_observers.push_back(platform::observe(
        PLMBinderDocumentsWereDeletedCompletelyNotification, project, [this](const platform::Notification&) {
            // A closed window needs no update, because showWindow loads again when it opens.
            if (isWindowLoaded() && window()->isVisible())
                reloadAllSnapshotsPreservingSelection();
        }));
    // Another view of the project changed the granularity: a shown comparison follows it.
    m_observers.push_back(platform::observe(
        PLMSnapshotsCompareDidChangeDiffTypeNotification, project, [this](const platform::Notification&) {
            // The choice is read from where it is stored for the project, so this works the same
            // whether this window or another view changed it.
            if (!m_store.projectPath().isEmpty())
                m_diffType = PLMSnapshotsViewController::diffTypeForProjectPath(m_store.projectPath());
            // The comparison is made afresh without toggling; with toggling it would go back to
            // the plain text instead.
            if (m_comparing && canCompareSnapshots())
                compareWithToggle(false);
        }));
    // The project goes: nothing more is read from it.
    m_observers.push_back(
        platform::observe(PLMBinderDocumentWillCloseNotification, project, [this](const platform::Notification&) {
            platform::cancelPreviousPerformRequests(this);
            // Stops a running load at its next step, while the flag below turns away any later
            // one.
            m_stopLoading = true;
            m_ignoreReload = true;
        }));
    // Project replace rewrote an item's snapshots: its rows take the new records, so that comparing and
    // renaming never work on the old texts.
    m_observers.push_back(platform::observe(
        PLMProjectReplaceDidChangeSnapshotsNotification, project, [this](const platform::Notification& note) {
            const QString uuid = m_store.uniqueIDOfBinderDocumentInUserInfo(note.userInfo);
            if (uuid.isEmpty() || !m_list.snapshotsOfItem(uuid))
                return;
            // The selection is copied before the list changes, because reloadItem takes out and
            // puts in rows and so shifts the numbers behind them.
            QList<PLMSnapshotsManagerRow> selected;
            for (int index : selectedListRows())
                selected.append(m_list.rows()[index]);
            // The list is refreshed even if the window has not been built, so its records are
            // current whenever it is used; only the table work below needs the window.
            m_list.reloadItem(m_store, uuid);
            if (!m_tableView)
                return;
            showRows(m_list.search(searchString()));
            QList<int> reselect;
            for (const PLMSnapshotsManagerRow& old : selected) {
                for (int shown = 0; shown < m_shown.size(); ++shown) {
                    const PLMSnapshotsManagerRow& row = m_list.rows()[m_shown[shown]];
                    if (row.isSnapshot == old.isSnapshot && row.uuid == old.uuid && row.date == old.date)
                        reselect.append(shown);
                }
            }
            // Selecting the rows also fetches the text again, so the pane shows the replaced text
            // and not the old one.
            selectRows(reselect);
        }));
}

// --- Search and rows ------------------------------------------------------------------------------------------------

QString PLMSnapshotsManagerWindowController::searchString() const
{
    return m_searchField ? m_searchField->text() : QString();
}

void PLMSnapshotsManagerWindowController::search(const QString& text)
{
    // Makes sure the window and its field exist, as a search can be started from outside before
    // the manager was shown.
    window();
    if (m_searchField->text() != text) {
        // Setting the text would otherwise fire textChanged and start this search a second time.
        const QSignalBlocker blocker(m_searchField);
        m_searchField->setText(text);
    }
    // The Find panel and project search share what was looked for.
    platform::FindPasteboard::generalPasteboard().setString(text);
    showRows(m_list.search(text));
}

// Turns a table row into a row of the full list: with m_shown [0, 2], table row 1 is list row 2.
// The pointer holds only until the list changes, and numbers outside the table answer null.
const PLMSnapshotsManagerRow* PLMSnapshotsManagerWindowController::rowAt(int shownRow) const
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return nullptr;
    return &m_list.rows()[m_shown[shownRow]];
}

QString PLMSnapshotsManagerWindowController::titleOfShownRow(int shownRow) const
{
    const PLMSnapshotsManagerRow* row = rowAt(shownRow);
    return row ? m_list.titleOfRow(*row) : QString();
}

platform::TableView* PLMSnapshotsManagerWindowController::tableView()
{
    window();
    return m_tableView;
}

// Takes table rows, not list rows. The title and text are updated directly, and the delayed text
// update that a selection change asks for is cancelled on the way.
void PLMSnapshotsManagerWindowController::selectRows(const QList<int>& shownRows)
{
    window();
    platform::IndexSet rows;
    for (int row : shownRows)
        rows.add(row);
    m_tableView->selectRowIndexes(rows);
    updateTitleField();
    reloadSelectedSnapshotText();
}

// Answers numbers in the full list, in table order. Selected rows beyond the end of m_shown are
// skipped, so the table may lag behind for a moment without harm.
QList<int> PLMSnapshotsManagerWindowController::selectedListRows() const
{
    QList<int> rows;
    if (!m_tableView)
        return rows;
    for (qsizetype row : m_tableView->selectedRowIndexes()) {
        if (row >= 0 && row < m_shown.size())
            rows.append(m_shown[row]);
    }
    return rows;
}

// The selection without its item rows. Choosing an item's row does not stand for its snapshots, so
// commands that use this list leave them alone.
QList<int> PLMSnapshotsManagerWindowController::selectedSnapshotRows() const
{
    QList<int> rows;
    for (int index : selectedListRows()) {
        if (m_list.rows()[index].isSnapshot)
            rows.append(index);
    }
    return rows;
}

int PLMSnapshotsManagerWindowController::numberOfRows(platform::TableView&)
{
    return int(m_shown.size());
}

QVariant PLMSnapshotsManagerWindowController::objectValue(platform::TableView&, const platform::TableColumn*, int row)
{
    const PLMSnapshotsManagerRow* found = rowAt(row);
    if (!found)
        return {};
    if (!found->isSnapshot) {
        const QString title = found->title;
        return title.isEmpty() ? platform::localized("Untitled") : title;
    }
    // The date beside the title is drawn, not edited.
    return m_list.titleOfRow(*found);
}

void PLMSnapshotsManagerWindowController::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn*, int row)
{
    // An edited title passes through the same path as any other rename, with blanks at both ends
    // removed.
    renameSnapshotAtRow(row, value.toString().trimmed());
}

bool PLMSnapshotsManagerWindowController::shouldEditTableColumn(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const PLMSnapshotsManagerRow* found = rowAt(row);
    return found && found->isSnapshot;
}

bool PLMSnapshotsManagerWindowController::writeRows(
    platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    // The last number is the highest one, so checking it covers the whole set.
    if (rows.isEmpty() || rows.toList().last() >= m_shown.size())
        return false;
    // The first dragged row decides what is put on the pasteboard; the others in the selection are
    // not added.
    const PLMSnapshotsManagerRow* first = rowAt(int(rows.toList().first()));
    // An item row travels as the item, as from the binder.
    if (first && !first->isSnapshot) {
        if (!m_store.binderDocumentForUniqueID(first->uuid))
            return false;
        data.setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(QVariantList {first->uuid}));
        return true;
    }
    // A snapshot is dragged only while both its record and its item can still be found.
    PLMSnapshot* snapshot = first ? m_list.snapshotForRow(*first) : nullptr;
    const PLMSnapshotStorePort::Item item = first ? m_store.binderDocumentForUniqueID(first->uuid) : nullptr;
    if (!snapshot || !item)
        return false;
    return PLMSnapshotPasteboard::writeSnapshotInfo_toPasteboard(
        m_store.snapshotInfoForBinderDocument_snapshot(item, *snapshot), data);
}

// The title changes at once, but the text waits 0.2 seconds and each new selection restarts the
// wait. Moving through the list with the arrow keys so loads just the text where it stops.
void PLMSnapshotsManagerWindowController::selectionDidChange(platform::TableView&)
{
    updateTitleField();
    platform::cancelPreviousPerformRequests(this, managerTextAction);
    platform::performAfterDelay(this, managerTextAction, {}, 0.2, [this] { reloadSelectedSnapshotText(); });
    updateButtons();
}

bool PLMSnapshotsManagerWindowController::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode != platform::KeyCode::Delete && event.keyCode != platform::KeyCode::ForwardDelete)
        return false;
    // Deleting needs the Command key. A bare Delete is still reported as handled, so the key does
    // nothing here and is not passed on.
    if ((event.modifierFlags & platform::ModifierFlag::Command) && canDeleteSelectedSnapshots())
        deleteSelectedSnapshots();
    return true;
}

QMenu* PLMSnapshotsManagerWindowController::menuForRows(platform::TableView&, const platform::IndexSet& rows)
{
    // A click on the empty part of the table has no rows to act on and so gets no menu.
    return rows.count() > 0 ? m_contextMenu.get() : nullptr;
}

std::optional<QString> PLMSnapshotsManagerWindowController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const PLMSnapshotsManagerRow* found = rowAt(row);
    if (!found || !found->isSnapshot)
        return std::nullopt;
    return QLocale().toString(found->date.toLocalTime(), QLocale::LongFormat);
}

bool PLMSnapshotsManagerWindowController::drawRowBackground(
    platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected)
{
    const PLMSnapshotsManagerRow* found = rowAt(row);
    // The group background is for item rows that are not selected. A selected one gets its
    // highlight in drawCell instead.
    if (!found || found->isSnapshot || selected)
        return false;
    JXGroupTableRowView rowView;
    // Every group but the first is set off from the snapshots above it.
    rowView.setDrawsTopLine(row > 0);
    // The base colour of the palette decides what is dark: a lightness below 0.5 counts as dark,
    // whatever the system setting says.
    const bool dark = view.palette().color(QPalette::Base).lightnessF() < 0.5;
    rowView.drawBackgroundInRect(painter, QRectF(rect), QRectF(rect), dark);
    return true;
}

bool PLMSnapshotsManagerWindowController::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn*, int row)
{
    const PLMSnapshotsManagerRow* found = rowAt(row);
    if (!found)
        return false;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The highlight and its text colour come from the same group, so the row stays readable when
    // the window is inactive.
    const QPalette::ColorGroup group
        = option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor textColor = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondaryColor = selected ? textColor : platform::secondaryLabelColor(view.palette());
    painter.save();
    // The row's selection under the drawn contents.
    if (selected)
        painter.fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    QRect rect = option.rect.adjusted(4, 0, -4, 0);
    QFont font = option.font;
    QString title = m_list.titleOfRow(*found);
    QColor titleColor = textColor;
    QString suffix;
    if (found->isSnapshot) {
        // Snapshots sit indented under their item, a little smaller, their date after the title.
        rect.setLeft(rect.left() + 3 * 10);
        // Two points smaller than the item's font, so 13 becomes 11, but at least 1, because Qt
        // accepts only sizes above 0.
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
        suffix = QStringLiteral(" (%1)").arg(managerShortDate(found->date));
    } else {
        const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(found->uuid);
        // The icon is 16 high at most and leaves a margin of 1 above and below: a row of 20 gives
        // 16, a row of 14 gives 12.
        const int side = std::min(16, rect.height() - 2);
        const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
        // Drawn at the device's resolution: a side of 16 at a scale of 2 is rasterised to 32
        // pixels and painted into a square of 16, so it stays sharp.
        const QImage icon
            = item && side > 0 ? m_store.iconForBinderDocument(item).rasterised(QSize(side, side) * scale) : QImage();
        if (!icon.isNull())
            painter.drawImage(QRect(rect.left(), rect.top() + (rect.height() - side) / 2, side, side), icon);
        // The room for the icon is kept even when there is none, so the titles of all items line
        // up.
        if (side > 0)
            rect.setLeft(rect.left() + side + 4);
        if (title.isEmpty()) {
            title = platform::localized("Untitled");
            titleColor = secondaryColor;
        }
    }
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(titleColor);
    const QString shownTitle = metrics.elidedText(title, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownTitle);
    const int used = metrics.horizontalAdvance(shownTitle);
    // The date follows only a title that fits in full. With a width of 100 and a title using 70,
    // the date is cut to the remaining 30; a shortened title gets no date.
    if (!suffix.isEmpty() && shownTitle == title && used < rect.width()) {
        const QRect suffixRect(rect.left() + used, rect.top(), rect.width() - used, rect.height());
        painter.setPen(secondaryColor);
        painter.drawText(suffixRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            metrics.elidedText(suffix, Qt::ElideRight, suffixRect.width()));
    }
    painter.restore();
    return true;
}

std::optional<bool> PLMSnapshotsManagerWindowController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    // A comment of the snapshot is shown where it is anchored, to read, not to edit.
    if (!JXURLAdditions::commentUniqueID(link).isEmpty()) {
        // A position outside the text still counts as handled, so the comment link is not tried as
        // another kind of link.
        if (characterIndex < 0 || characterIndex >= m_textStorage->length())
            return true;
        const auto comment = platform::identityObject<JXComment>(
            m_textStorage->attributesAtIndex(characterIndex, nullptr).value(JXCommentAttributeName));
        if (comment)
            JXTextCommentPopover::showComment_inTextView_readOnly_options(
                comment, textView, true, m_store.commentPopoverOptionsForUIType(0));
        return true;
    }
    // Links to items of the project open them for reference; a link to an item that has gone does nothing.
    const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
    // Neither a comment nor an item of the project: the question is handed back unanswered.
    if (uuid.isEmpty())
        return std::nullopt;
    if (const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(uuid))
        m_store.showQuickReferencePanelForBinderDocument(item);
    return true;
}

void PLMSnapshotsManagerWindowController::updateTitleField()
{
    if (!m_titleTextField)
        return;
    const QList<int> rows = selectedListRows();
    if (rows.isEmpty())
        return;
    // With several rows selected, the title and the text pane both follow the first of them.
    const PLMSnapshotsManagerRow& row = m_list.rows()[rows.first()];
    // The label reads rich text, so the title is escaped: a title such as "A<B" would otherwise be
    // taken as markup.
    QString html = QStringLiteral("<b>%1</b>").arg(m_list.titleOfRow(row).toHtmlEscaped());
    if (row.date.isValid())
        html += QStringLiteral("<span style=\"color: gray\"> (%1)</span>")
                    .arg(managerShortDate(row.date).toHtmlEscaped());
    m_titleTextField->setText(html);
}

// Called after each change of the selection or of the comparison, as both decide what is enabled
// and what the compare button says. It returns at once while the window has not been built.
void PLMSnapshotsManagerWindowController::updateButtons()
{
    if (!m_deleteButton)
        return;
    const QList<int> rows = selectedListRows();
    m_deleteButton->setEnabled(canDeleteSelectedSnapshots());
    // Rolling back needs one single row, and an item's row does not count, since it names no
    // version to go back to.
    m_rollBackButton->setEnabled(rows.size() == 1 && m_list.rows()[rows.first()].isSnapshot);
    m_compareButton->setEnabled(canCompareSnapshots());
    m_compareButton->setText(currentCompareButtonTitle());
}

// --- Shown text -----------------------------------------------------------------------------------------------------

void PLMSnapshotsManagerWindowController::showText(const platform::AttributedString& text)
{
    // The selection is reset before the text is replaced, because a range from a longer text could
    // lie beyond the end of the new one.
    m_textView->setSelectedRange(platform::Range(0, 0));
    m_textStorage->replaceCharacters(platform::Range(0, m_textStorage->length()), text);
    m_textView->scrollRangeToVisible(platform::Range(0, 0));
}

// Brings the text pane in line with the selection and drops any comparison on the way, so it is
// also the way back from one. The window is built first if needed, and a delayed update still
// waiting is cancelled, since this call does its work.
void PLMSnapshotsManagerWindowController::reloadSelectedSnapshotText()
{
    window();
    platform::cancelPreviousPerformRequests(this, managerTextAction);
    endComparison();
    const QList<int> rows = selectedListRows();
    if (!rows.isEmpty() && m_list.rows()[rows.first()].isSnapshot) {
        const PLMSnapshotsManagerRow row = m_list.rows()[rows.first()];
        // The list was loaded without the texts, so the store is asked for this one now, through
        // the record held in the list. A record or text that cannot be had shows as an empty pane.
        PLMSnapshot* snapshot = m_list.snapshotForRow(row);
        const std::shared_ptr<JXTextStorage> text = snapshot
            ? m_store.textStorageForSnapshot_ofBinderDocument(snapshot, m_store.binderDocumentForUniqueID(row.uuid))
            : nullptr;
        showText(text ? static_cast<const platform::AttributedString&>(*text) : platform::AttributedString());
        m_contentTabView->setCurrentIndex(0);
    } else {
        // The old text is cleared behind the message, and the replacement is skipped when the
        // storage is already empty.
        if (m_textView->textStorage() && m_textView->textStorage()->length() > 0)
            showText(platform::AttributedString());
        m_contentTabView->setCurrentWidget(m_messageView);
    }
    updateButtons();
}

// Gives the text only while the text page is in front; behind the "No Snapshot Selected" message
// it answers an empty string.
QString PLMSnapshotsManagerWindowController::shownText() const
{
    return m_textView && m_textView->textStorage() && m_contentTabView->currentIndex() == 0
        ? m_textView->textStorage()->string()
        : QString();
}

// --- Rename and delete ---------------------------------------------------------------------------------------------

void PLMSnapshotsManagerWindowController::renameSnapshotAtRow(int shownRow, const QString& title)
{
    const PLMSnapshotsManagerRow* row = rowAt(shownRow);
    PLMSnapshot* snapshot = row ? m_list.snapshotForRow(*row) : nullptr;
    // An unchanged title ends here, so leaving the editor without a change does not rewrite the
    // item's folder.
    if (!snapshot || snapshot->title == title)
        return;
    // The title is changed in the record alone. Snapshot rows carry no title of their own and read
    // it from there, so the table needs no other update.
    snapshot->title = title;
    saveSnapshotsOfItem(row->uuid);
    updateTitleField();
}

// Writes all of an item's records, since its folder is rewritten as a whole, then refreshes the
// search index and tells the other views. An item left without records loses its folder instead.
// The user hears of a failure last, after the flag is cleared.
void PLMSnapshotsManagerWindowController::saveSnapshotsOfItem(const QString& uuid)
{
    PLMSnapshotList* snapshots = m_list.snapshotsOfItem(uuid);
    const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(uuid);
    if (!snapshots || !item)
        return;
    // Our own write must not make us read everything again.
    m_ignoreReload = true;
    const QString folder = m_store.pathOfSnapshotsArchiveForBinderDocument(item);
    bool written = false;
    if (!snapshots->isEmpty()) {
        written = PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
            *snapshots, folder, m_store.projectPath());
        // Unloaded records keep their indexed text: their text reads as none, not as empty.
        m_store.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, *snapshots);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotsWereChangedNotification,
            m_store.notificationObject(), m_store.userInfoForBinderDocument(item));
    } else {
        // A folder that does not exist counts as success, as there is nothing left to remove.
        written = !QFileInfo::exists(folder) || QDir(folder).removeRecursively();
        m_store.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, *snapshots);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotWasTakenNotification,
            m_store.notificationObject(), m_store.userInfoForBinderDocument(item));
    }
    // Cleared after the notification has been posted; the observer checks the flag when it is
    // called, so clearing it earlier would start a full reload.
    m_ignoreReload = false;
    if (!written) {
        JXRunAlertPanel(platform::localized("Snapshots save failed"),
            platform::localized("The snapshots failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
    }
}

bool PLMSnapshotsManagerWindowController::canDeleteSelectedSnapshots() const
{
    return !selectedSnapshotRows().isEmpty();
}

// Takes the snapshots out of the list first and then brings each touched item's folder in line
// with what remains. Selected item rows are passed over, but an item whose last snapshot goes
// loses its row too.
void PLMSnapshotsManagerWindowController::deleteSelectedSnapshots()
{
    const QList<int> rows = selectedSnapshotRows();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    const qint64 answer = JXRunAlertPanel(platform::localized("Delete selected snapshots?"),
        platform::localized("The selected snapshots will be completely deleted from the project. This action "
                            "cannot be undone."),
        platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
    if (answer != platform::AlertFirstButtonReturn)
        return;
    // Once this returns, the old row numbers no longer fit, so the rest works by the UUIDs it
    // gives back.
    const QStringList touched = m_list.removeRows(rows);
    m_ignoreReload = true;
    bool succeeded = true;
    bool removedFolder = false;
    for (const QString& uuid : touched) {
        const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(uuid);
        PLMSnapshotList* snapshots = m_list.snapshotsOfItem(uuid);
        if (!item || !snapshots)
            continue;
        const QString folder = m_store.pathOfSnapshotsArchiveForBinderDocument(item);
        if (!snapshots->isEmpty()) {
            // The write stands before the && so that it runs even when an earlier item failed: one
            // bad folder must not keep the others from being saved.
            succeeded = PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
                            *snapshots, folder, m_store.projectPath())
                && succeeded;
        } else {
            succeeded = (!QFileInfo::exists(folder) || QDir(folder).removeRecursively()) && succeeded;
            removedFolder = true;
        }
        m_store.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, *snapshots);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotsWereChangedNotification,
            m_store.notificationObject(), m_store.userInfoForBinderDocument(item));
    }
    // Posted once after the loop, however many items lost their folder.
    if (removedFolder)
        platform::NotificationCenter::defaultCenter().post(
            PLMBinderIconSettingsDidChangeNotification, m_store.notificationObject());
    m_ignoreReload = false;
    // Needed because m_shown still holds row numbers from before the removal.
    showRows(m_list.search(searchString()));
    if (!succeeded) {
        JXRunAlertPanel(platform::localized("Snapshots save failed"),
            platform::localized("There was a problem writing some of the snapshots to disk."),
            platform::localized("OK"), QString(), QString(), QString());
        // Memory and disk may differ after a failure, so the list is read again and shows what is
        // really there.
        reloadAllSnapshotsPreservingSelection();
    }
}

// --- Roll back, compare, reveal ------------------------------------------------------------------------------------

void PLMSnapshotsManagerWindowController::rollBack()
{
    const QList<int> rows = selectedListRows();
    if (rows.size() != 1 || !m_list.rows()[rows.first()].isSnapshot) {
        platform::beep();
        return;
    }
    // The row is copied, not pointed to, because the answer comes later and the list may be
    // reloaded while the sheet is open.
    const PLMSnapshotsManagerRow row = m_list.rows()[rows.first()];
    const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(row.uuid);
    if (!item) {
        platform::beep();
        return;
    }
    platform::Alert alert;
    alert.messageText = platform::localized("Take snapshot before rolling back?");
    alert.informativeText
        = platform::localized("Rolling back to a different version of the document \"%@\" will cause the current "
                              "version to be lost. To avoid this, would you like to take a snapshot of the current "
                              "version before rolling back?")
              .replace(QStringLiteral("%@"), m_store.displayTitleForBinderDocument(item));
    alert.addButtonWithTitle(platform::localized("Yes"));
    alert.addButtonWithTitle(platform::localized("No"));
    alert.addButtonWithTitle(platform::localized("Cancel"));
    alert.beginSheetModalForWindow(window(), [this, row](const platform::Alert::Response& response) {
        // Item and record are looked up again: either can have gone since the question was put,
        // and then nothing happens.
        const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(row.uuid);
        PLMSnapshot* snapshot = m_list.snapshotForRow(row);
        // The third button is Cancel. The second, No, passes this test and the snapshot step
        // below, and goes straight to the roll back.
        if (response.code == platform::AlertThirdButtonReturn || !item || !snapshot)
            return;
        const std::shared_ptr<JXTextStorage> loaded = m_store.textStorageForSnapshot_ofBinderDocument(snapshot, item);
        if (!loaded)
            return;
        // The text is copied before the new snapshot is taken, so what the document goes back to
        // is settled first.
        const platform::AttributedString text(*loaded);
        if (response.code == platform::AlertFirstButtonReturn
            && !m_store.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, QString(), true)) {
            // Without the snapshot the current text would be lost: nothing is rolled back.
            JXRunAlertPanel(platform::localized("Snapshot failed"),
                platform::localized("A snapshot of the current version could not be written, so the document was "
                                    "not rolled back. Check that the project can be saved, then try again."),
                platform::localized("OK"), QString(), QString(), QString());
            return;
        }
        m_store.rollBackTextStorageOfTextDocument_toText(item, &text);
    });
}

bool PLMSnapshotsManagerWindowController::canCompareSnapshots() const
{
    const QList<int> rows = selectedSnapshotRows();
    // One or two snapshots can be compared. The last test turns down a selection that also holds
    // an item's row, because then the two counts differ.
    if (rows.isEmpty() || rows.size() > 2 || rows.size() != selectedListRows().size())
        return false;
    // With at most two rows, comparing the first with the last is enough to know that both belong
    // to the same item.
    return m_list.rows()[rows.first()].uuid == m_list.rows()[rows.last()].uuid;
}

void PLMSnapshotsManagerWindowController::compare()
{
    compareWithToggle(true);
}

// With toggle, a second call leaves the comparison; without it, the comparison is made again, as
// after a change of granularity.
void PLMSnapshotsManagerWindowController::compareWithToggle(bool toggle)
{
    if (!canCompareSnapshots()) {
        platform::beep();
        return;
    }
    // Compare again on a shown comparison: back to the plain text.
    if (toggle && m_comparing) {
        reloadSelectedSnapshotText();
        return;
    }
    const QList<int> rows = selectedSnapshotRows();
    const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(m_list.rows()[rows.first()].uuid);
    // Rows run newest first: one snapshot is compared with the current text, two with each other.
    PLMSnapshot* older = m_list.snapshotForRow(m_list.rows()[rows.last()]);
    const std::shared_ptr<JXTextStorage> olderText
        = older && item ? m_store.textStorageForSnapshot_ofBinderDocument(older, item) : nullptr;
    std::shared_ptr<JXTextStorage> newerText;
    if (rows.size() == 2) {
        if (PLMSnapshot* newer = m_list.snapshotForRow(m_list.rows()[rows.first()]); newer && item)
            newerText = m_store.textStorageForSnapshot_ofBinderDocument(newer, item);
    } else if (item) {
        newerText = m_store.mainTextStorageForBinderDocument(item);
    }
    // If either text cannot be had, the pane keeps what it shows.
    if (!olderText || !newerText)
        return;
    platform::Error error;
    // The older text is the base, so the marks show what changed on the way to the newer one.
    const auto marked = PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(
        *newerText, *olderText, m_diffType, &error);
    if (!marked) {
        JXRunAlertPanel(error.localizedDescription().isEmpty() ? platform::localized("Could not compare text.")
                                                               : error.localizedDescription(),
            error.localizedDescription().isEmpty() ? platform::localized("There was a problem comparing the text.")
                                                   : error.localizedRecoverySuggestion(),
            QString(), QString(), QString(), QString());
        return;
    }
    // The shown text is replaced only after the comparison succeeded; on an error the plain
    // snapshot stays in view.
    showText(*marked);
    m_contentTabView->setCurrentIndex(0);
    m_comparing = true;
    // The arrows appear only when the marked text has changes to step through; two equal texts are
    // shown without them.
    setShowsChangesNavigationControls(PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(*marked));
    updateTextColorOverrideType();
    updateButtons();
}

// Clears the state only and leaves the text alone; the caller reloadSelectedSnapshotText puts the
// plain text back.
void PLMSnapshotsManagerWindowController::endComparison()
{
    m_comparing = false;
    setShowsChangesNavigationControls(false);
    updateTextColorOverrideType();
}

void PLMSnapshotsManagerWindowController::updateTextColorOverrideType()
{
    if (!m_layoutManager)
        return;
    // A comparison keeps its change colours readable in dark mode; a snapshot follows the editors' setting.
    m_layoutManager->setTextColorOverrideType(m_comparing ? 1u
                                                          : unsigned(platform::UserDefaults::standard().integerForKey(
                                                              QStringLiteral("PLMDarkModeTextOverrideType"))));
}

// The wanted state is stored apart from the widget, so it is kept even when the holder does not
// exist.
void PLMSnapshotsManagerWindowController::setShowsChangesNavigationControls(bool shows)
{
    m_showsChangesNavigationControls = shows;
    if (m_changesNavigationHolder)
        m_changesNavigationHolder->setVisible(shows);
}

QString PLMSnapshotsManagerWindowController::currentCompareButtonTitle() const
{
    return m_comparing ? platform::localized("Original") : platform::localized("Compare");
}

void PLMSnapshotsManagerWindowController::changeDiffType(int tag)
{
    if (tag != 1 && tag != 2 && tag != 4)
        return;
    // Flips one bit: 1 with tag 2 gives 3, and 3 with tag 1 gives 2. From 2, tag 2 would give 0,
    // which becomes 1 below. The mask 7 covers the three tags, so other bits are left as they
    // were.
    quint64 type = m_diffType ^ quint64(tag);
    // The type never becomes 0: paragraphs come back on.
    if ((type & 7) == 0)
        type |= 1;
    m_diffType = type;
    // Stored before the notification goes out, because the observers read the new value back from
    // there.
    PLMSnapshotsViewController::saveDiffType_forProjectPath(type, m_store.projectPath());
    // Every snapshot view of the project (this one too) compares again with the new granularity.
    platform::NotificationCenter::defaultCenter().post(
        PLMSnapshotsCompareDidChangeDiffTypeNotification, m_store.notificationObject());
}

void PLMSnapshotsManagerWindowController::navigateChanges(bool forward)
{
    // Without a comparison the text holds no marked changes, so the command beeps and leaves the
    // view where it is.
    if (!m_comparing || !m_textView) {
        platform::beep();
        return;
    }
    PLMSnapshotsViewController::navigateChangesInTextView_forward(*m_textView, forward);
}

void PLMSnapshotsManagerWindowController::revealInBinder()
{
    QList<PLMSnapshotStorePort::Item> items;
    QStringList seen;
    for (int index : selectedListRows()) {
        // Several snapshots of one item lead to the same UUID, so each item is revealed once, in
        // the order of the selection.
        const QString uuid = m_list.rows()[index].uuid;
        if (seen.contains(uuid))
            continue;
        seen.append(uuid);
        if (const PLMSnapshotStorePort::Item item = m_store.binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    m_store.revealBinderDocumentsInBinder(items);
}

// --- Export ---------------------------------------------------------------------------------------------------------

void PLMSnapshotsManagerWindowController::exportSelectedSnapshots()
{
    const QList<int> rows = selectedSnapshotRows();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    // Held by a shared pointer that the completion handler captures, so the panel lives on after
    // this method returns.
    auto panel = std::make_shared<platform::SavePanel>();
    panel->title = platform::localized("Export");
    panel->prompt = platform::localized("Export");
    panel->canCreateDirectories = true;
    auto* formats = new QComboBox();
    formats->setObjectName(QStringLiteral("exportFormatPopUp"));
    formats->addItems({QStringLiteral("RTF"), QStringLiteral("DOCX"), QStringLiteral("Final Draft (FDX)"),
        platform::localized("Plain Text")});
    // DOCX needs a writer: without one the entry cannot be chosen.
    if (!PLMSnapshotExport::canWriteDocx()) {
        if (auto* model = qobject_cast<QStandardItemModel*>(formats->model()))
            model->item(1)->setEnabled(false);
    }
    // The choice falls back to RTF for this panel when DOCX cannot be written. As the signal is
    // connected later, the stored choice is not overwritten and returns once DOCX is possible.
    int stored = PLMSnapshotExport::storedIndex();
    if (stored == 1 && !PLMSnapshotExport::canWriteDocx())
        stored = 0;
    formats->setCurrentIndex(stored);
    const bool several = rows.size() > 1;
    const auto updateAllowed = [panel, several](int index) {
        // Several snapshots go into a folder, whose name takes no extension; a single file must
        // carry the one of the chosen format.
        panel->allowedFileTypes = several ? QStringList() : QStringList {PLMSnapshotExport::extensionForIndex(index)};
    };
    updateAllowed(stored);
    QObject::connect(formats, &QComboBox::currentIndexChanged, formats, [updateAllowed](int index) {
        updateAllowed(index);
        PLMSnapshotExport::storeIndex(index);
    });
    panel->accessoryView = formats;
    // Copies of the rows and not their numbers, as the list may be reloaded while the panel is
    // open. The handler finds the records again by UUID and date.
    QList<PLMSnapshotsManagerRow> chosen;
    for (int index : rows)
        chosen.append(m_list.rows()[index]);
    if (several) {
        panel->nameFieldStringValue = platform::localized("Snapshots");
        panel->message
            = platform::localized("Please enter the name of the folder that will be created to hold the files.");
    } else {
        panel->nameFieldStringValue
            = PLMSnapshotExport::proposedName(m_list.titleOfRow(chosen.first()), chosen.first().date);
    }
    const QPointer<QComboBox> popUp(formats);
    panel->beginSheetModalForWindow(window(), [this, panel, popUp, chosen](qint64 response) {
        // If the pop-up has gone by now, the stored index is used, which holds the last change
        // made in it.
        const int index = popUp ? popUp->currentIndex() : PLMSnapshotExport::storedIndex();
        if (popUp)
            popUp->deleteLater();
        // The pop-up is disposed of before this test, so that happens on Cancel as well.
        if (response != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        QList<PLMSnapshotExport::Snapshot> snapshots;
        for (const PLMSnapshotsManagerRow& row : chosen) {
            PLMSnapshot* snapshot = m_list.snapshotForRow(row);
            const std::shared_ptr<JXTextStorage> text = snapshot
                ? m_store.textStorageForSnapshot_ofBinderDocument(snapshot, m_store.binderDocumentForUniqueID(row.uuid))
                : nullptr;
            // The text is copied out of its storage, so the export works on its own data.
            snapshots.append({m_list.titleOfRow(row), row.date,
                text ? platform::AttributedString(*text) : platform::AttributedString()});
        }
        const PLMSnapshotExport::Result result
            = PLMSnapshotExport::exportSnapshots(m_exporter, snapshots, index, panel->URL().toLocalFile());
        // A failure means that the destination could not be used and no file was written, so it is
        // reported instead of a list of names. An export without problems ends without a message.
        if (!result.failure.isEmpty()) {
            JXRunAlertPanel(platform::localized("Export failed"), result.failure, platform::localized("OK"), QString(),
                QString(), QString());
        } else if (!result.notWritten.isEmpty()) {
            JXRunAlertPanel(platform::localized("Some snapshots were not exported"),
                platform::localized("These files could not be written: %1. Check that the folder can be written "
                                    "to and has room, then export them again.")
                    .arg(result.notWritten.join(QStringLiteral(", "))),
                platform::localized("OK"), QString(), QString(), QString());
        }
    });
}
