/*
 * Builds and drives an inspector pane that shows either a bookmark list or a list of matching
 * texts, together with a preview of the selected entry. The pop-up's tag decides which list is in
 * front; a selection change there loads the preview, and for bookmarks also stores the selection
 * in the window's UI state, from which it is restored when the inspected item changes. The
 * inspected and previewed items are kept as unique IDs and looked up through the window port. For
 * a match, shared words are highlighted at once, while longer runs come from a pool job that
 * answers through a notification with a one-off name.
 */
#include "app/inspector/PLMInspectorBookmarksPane.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/PLMActionGearImage.h"
#include "app/inspector/PLMInspectorSections.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMSearchParameters.h"
#include "framework/controls/JXButtonImages.h"
#include "framework/controls/JXProgressIndicator.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXArrayExtensions.h"
#include "framework/foundation/JXStringSimilarity.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keys of the stored selection map. The outer key is the listed item's unique ID, or "Project" for
// the project list; each value is a map such as {Row: 2, DocID: the previewed item's ID}.
const QString ProjectKey = QStringLiteral("Project");
const QString RowKey = QStringLiteral("Row");
const QString DocIDKey = QStringLiteral("DocID");
// Command-6 and Control-Command-6.
const QString ToggleBookmarksKey = QStringLiteral("Ctrl+6");
// Qt swaps these names on macOS: Ctrl stands for the Command key and Meta for Control.
const QString ToggleSimilarKey = QStringLiteral("Ctrl+Meta+6");

// Turns ranges into plain variants that can travel in a notification's userInfo: location 5 with
// length 3 becomes [[5, 3]].
QVariantList rangesToVariant(const QList<platform::Range>& ranges)
{
    QVariantList list;
    // The explicit QVariant keeps each pair nested; appending a bare QVariantList would splice its
    // two numbers into the outer list.
    for (const platform::Range& range : ranges)
        list.append(QVariant(QVariantList {range.location, range.length}));
    return list;
}

// Inverse of rangesToVariant; a value that holds no list gives an empty result.
QList<platform::Range> rangesFromVariant(const QVariant& value)
{
    QList<platform::Range> ranges;
    for (const QVariant& entry : value.toList()) {
        const QVariantList pair = entry.toList();
        // An entry without exactly two values is dropped, which keeps the two index accesses in
        // bounds.
        if (pair.size() == 2)
            ranges.append(platform::Range(pair[0].toLongLong(), pair[1].toLongLong()));
    }
    return ranges;
}

// The pop-up's list shows each entry's shortcut at its right, as a menu does; the closed pop-up shows the
// title alone, which a shortcut after a tab would push out of the narrow inspector.
class ShortcutItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class draws the row first, so the shortcut lands on top of the selection background
    // instead of under it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString key = shortcutText(index);
        if (key.isEmpty())
            return;
        // The view's painter is shared between rows, so the changed pen must not outlive this one.
        painter->save();
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, key);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The extra 24 pixels cover the 8-pixel inset used in paint and leave 16 between title and
        // shortcut: a 30-pixel shortcut widens the row by 54.
        if (const QString key = shortcutText(index); !key.isEmpty())
            size.rwidth() += option.fontMetrics.horizontalAdvance(key) + 24;
        return size;
    }

private:
    // Qt::UserRole holds the entry's tag, so the shortcut sits one role above it, as portable text
    // written by updateBookmarkPopUpKeyboardShortcuts. It is converted to the platform's own
    // notation only for display.
    static QString shortcutText(const QModelIndex& index)
    {
        const QString key = index.data(Qt::UserRole + 1).toString();
        return key.isEmpty() ? QString() : QKeySequence(key).toString(QKeySequence::NativeText);
    }
};

} // namespace

// No widgets are made here; makeView does that on first use. m_alive is the sole strong reference
// to a pointer back to this pane, and background jobs hold weak copies of it to learn whether the
// pane still exists.
PLMInspectorBookmarksPane::PLMInspectorBookmarksPane(PLMInspectorWindowPort* window)
    : m_window(window)
    , m_alive(std::make_shared<PLMInspectorBookmarksPane*>(this))
{
}

// The controllers are members and outlive this body, so their callbacks are cut here, before the
// rest of the pane is torn down. Resetting m_alive makes a highlight result that is still queued
// find no owner and drop itself.
PLMInspectorBookmarksPane::~PLMInspectorBookmarksPane()
{
    abandonPendingHighlights();
    m_alive.reset();
    // The delegate goes first, so whatever clearing the main document sets off can no longer call
    // back into the pane.
    m_similar.setDelegate(nullptr);
    m_similar.setMainDocument(nullptr);
    m_bookmarks.setDelegate(nullptr);
    m_bookmarks.setSelectionAction({});
}

// Builds the widgets, wires both list controllers and the preview, and registers the observers,
// all once; later calls return the same widget. setBinderDocument and changeBookmarksViewed call
// it first, because they use the widgets without null checks.
QWidget* PLMInspectorBookmarksPane::makeView()
{
    if (m_view)
        return m_view;
    PLMProjectBookmarksPort* project = m_window ? m_window->projectBookmarksServices() : nullptr;
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("bookmarksPane"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(4, 2, 4, 2);
    m_popup = new QComboBox();
    m_popup->setObjectName(QStringLiteral("bookmarksPopup"));
    // The pane is narrow: the pop-up gives way rather than widening the inspector.
    m_popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_popup->setMinimumContentsLength(6);
    m_popup->setItemDelegate(new ShortcutItemDelegate(m_popup));
    m_popup->addItem(platform::localized("Document Bookmarks"), int(ItemBookmarks));
    m_popup->addItem(platform::localized("Project Bookmarks"), int(ProjectBookmarks));
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the index
    // changes made in code below do not come back through changeBookmarksViewed.
    QObject::connect(m_popup, &QComboBox::activated, m_popup,
        [this](int index) { changeBookmarksViewed(m_popup->itemData(index).toInt()); });
    header->addWidget(m_popup, 1);
    m_reloadButton = new QToolButton();
    m_reloadButton->setObjectName(QStringLiteral("similarTextsReloadButton"));
    m_reloadButton->setText(QStringLiteral("↻"));
    m_reloadButton->setToolTip(platform::localized("Search Again for Matching Text"));
    QObject::connect(m_reloadButton, &QToolButton::clicked, m_reloadButton, [this] { reloadSimilarTextsList(); });
    header->addWidget(m_reloadButton);
    m_spinner = new JXProgressIndicator();
    m_spinner->setObjectName(QStringLiteral("similarTextProgressSpinner"));
    m_spinner->setStyle(JXProgressIndicator::Style::Spinning);
    m_spinner->setIndeterminate(true);
    m_spinner->setUsesThreadedAnimation(true);
    m_spinner->setDisplayedWhenStopped(false);
    m_spinner->setFixedSize(16, 16);
    // An explicit hide keeps the spinner from appearing along with its parent, and makes
    // isSpinnerShown start out false.
    m_spinner->hide();
    header->addWidget(m_spinner);
    m_actionButton = new JXActionPopUpButton();
    m_actionButton->setObjectName(QStringLiteral("bookmarksActionButton"));
    m_actionButton->setText(QStringLiteral("⚙"));
    m_actionButton->setToolTip(platform::localized("Action"));
    m_actionButton->setImage(PLMActionGearImage());
    m_actionButton->setContentTintColor(platform::secondaryLabelColor(QApplication::palette()));
    header->addWidget(m_actionButton);
    m_removeButton = new QToolButton();
    m_removeButton->setObjectName(QStringLiteral("bookmarksRemoveButton"));
    m_removeButton->setText(QStringLiteral("−"));
    m_removeButton->setIcon(JXButtonImages::deleteImageWithSize_deleteRect_lineThickness_color(
        QSizeF(16, 16), QRectF(4, 4, 8, 8), 2, platform::secondaryLabelColor(QApplication::palette())));
    m_removeButton->setAutoRaise(true);
    m_removeButton->setToolTip(platform::localized("Remove Bookmark"));
    // The controller removes its own selection; the preview and the stored selection then follow
    // through its selection action or its change notification.
    QObject::connect(m_removeButton, &QToolButton::clicked, m_removeButton, [this] { m_bookmarks.remove(); });
    header->addWidget(m_removeButton);
    layout->addLayout(header);

    m_split = new PLMSplitView();
    m_split->setObjectName(QStringLiteral("bookmarksSplitView"));
    m_split->setVertical(false);
    m_split->setSinglePixel(true);
    m_split->setDelegate(this);
    m_split->setChildrenCollapsible(true);
    m_lists = new QStackedWidget();
    m_bookmarksTable = new JXTableView();
    m_bookmarksTable->setObjectName(QStringLiteral("bookmarksTableView"));
    m_similarTable = new JXTableView();
    m_similarTable->setObjectName(QStringLiteral("similarTextsTableView"));
    // The first page added to a QStackedWidget becomes the current one, so the pane starts on the
    // bookmarks table and updateUIForBookmarksOrSimilarTexts has to act only when the page
    // changes.
    m_lists->addWidget(m_bookmarksTable);
    m_lists->addWidget(m_similarTable);
    m_split->addWidget(m_lists);

    m_bookmarks.setBookmarksTableView(m_bookmarksTable);
    m_bookmarks.setDelegate(this);
    m_bookmarks.setShowsDescriptions(false);
    m_bookmarks.setAllowsMultipleSelection(true);
    m_bookmarks.setMenuCanOpenInEditors(true);
    m_bookmarks.setCanOpenFolderSubdocuments(true);
    m_bookmarks.setDoubleClickOpensQuickReferenceOnly(false);
    m_bookmarks.setSelectionAction([this] { changeBookmarkSelection(); });
    m_bookmarks.setMainDocument(project);
    // The gear button opens the controller's own menu, so its commands act on the bookmark list;
    // that is why the button is hidden while matches are shown.
    m_actionButton->setActionMenu(m_bookmarks.gearButtonMenu());

    m_similar.setTableView(m_similarTable);
    m_similar.setDelegate(this);
    m_similar.setMainDocument(project);
    m_similar.setSelectionAction([this] { changeSimilarTextSelection(); });
    m_similar.setSelectAllMatchesAction([this] { selectAllSimilarTextMatches(); });

    m_preview = std::make_unique<PLMQuickReferenceViewController>();
    if (m_window && m_window->previewMainDocument())
        m_preview->setMainDocument_interfaceType(
            m_window->previewMainDocument(), PLMTextEditorInterfaceType::BookmarkPreview);
    m_preview->setUsesMinimalTextContainerInset(true);
    m_preview->setNoSelectionMessage(platform::localized("No Bookmarks Selected"));
    m_split->addWidget(m_preview->view());
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 1);
    // The divider position is saved under the project's file name without its folder, so the key
    // stays the same when the project is moved. Without a project path no name is set.
    if (project && !project->projectPath().isEmpty())
        m_split->setAutosaveName(
            QFileInfo(project->projectPath()).fileName() + QStringLiteral(".bookmarksSplitViewFrame"));
    layout->addWidget(m_split, 1);

    // Command-6 between the two bookmark lists, Control-Command-6 between a bookmark list and the matches.
    m_toggleBookmarksAction = new QAction(m_view);
    m_toggleBookmarksAction->setShortcut(QKeySequence(ToggleBookmarksKey));
    // The shortcut fires only while keyboard focus is inside this pane.
    m_toggleBookmarksAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(m_toggleBookmarksAction, &QAction::triggered, m_view, [this] {
        // The stored flag, not the pop-up, tells which bookmark list was used last. From Matching
        // Text this key therefore opens the other list, the one that carries the shortcut in the
        // pop-up. Without an item there is only the project list and the key does nothing.
        const bool project = m_window && m_window->storedInspectorShowsProjectBookmarks();
        if (binderDocument())
            changeBookmarksViewed(project ? ItemBookmarks : ProjectBookmarks);
    });
    m_view->addAction(m_toggleBookmarksAction);
    m_toggleSimilarAction = new QAction(m_view);
    m_toggleSimilarAction->setShortcut(QKeySequence(ToggleSimilarKey));
    m_toggleSimilarAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(m_toggleSimilarAction, &QAction::triggered, m_view, [this] {
        // With Matching Text on offer the pop-up has four rows: two bookmark lists, a separator
        // and the matches. Fewer means the item has no matches entry to switch to.
        if (m_popup->count() <= 3)
            return;
        if (chosenTag() == MatchingText)
            changeBookmarksViewed(
                m_window && m_window->storedInspectorShowsProjectBookmarks() ? ProjectBookmarks : ItemBookmarks);
        else
            changeBookmarksViewed(MatchingText);
    });
    m_view->addAction(m_toggleSimilarAction);

    // Both observers are bound to this project's notification object, so changes in other open
    // projects do not reach the pane.
    if (project) {
        const void* object = project->notificationObject();
        m_observers.push_back(platform::observe(
            PLMBinderDocumentWillBeDeletedNotification, object, [this](const platform::Notification& note) {
                // Stored selections are keyed by unique ID, so the items are reduced to their IDs
                // before the clean-up.
                QStringList uuids;
                for (const PLMBinderDocumentPointer& item :
                    note.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>())
                    if (item)
                        uuids.append(item->uniqueID());
                removeBinderDocumentsFromSelectedBookmarkSettings(uuids);
            }));
        m_observers.push_back(platform::observe(PLMBookmarksArrayControllerDidChangeBookmarksNotification, object,
            [this](const platform::Notification& note) {
                // A change made by another bookmarks controller is ignored. The pointer serves
                // only as an identity and is never followed; a notification that names no
                // controller counts as concerning this pane.
                const QVariant poster = note.userInfo.value(PLMBookmarksControllerKey);
                if (poster.isValid() && poster.value<void*>() != static_cast<void*>(&m_bookmarks))
                    return;
                loadSelectedBookmark();
                saveBookmarksSelection();
            }));
    }
    // Only the two bookmark entries exist at this point, so the index is 0 or 1; Matching Text is
    // added once setBinderDocument brings a text item.
    m_popup->setCurrentIndex(m_window && m_window->storedInspectorShowsProjectBookmarks() ? 1 : 0);
    updateBookmarkPopUpKeyboardShortcuts();
    updateUIForBookmarksOrSimilarTexts();
    return m_view;
}

// Looks the item up on each call, so an item the window no longer knows comes back as null.
// Callers have to check.
PLMBinderDocumentPointer PLMInspectorBookmarksPane::binderDocument() const
{
    return m_window && !m_itemUUID.isEmpty() ? m_window->binderDocumentForUniqueID(m_itemUUID) : nullptr;
}

// Before the view exists the answer is ItemBookmarks.
int PLMInspectorBookmarksPane::chosenTag() const
{
    return m_popup ? m_popup->currentData().toInt() : ItemBookmarks;
}

// Switches the pane to another inspected item. A null item shows the project bookmarks and
// disables the pop-up. The new list is loaded with selection handling held back; after that the
// stored selection is restored and the preview follows.
void PLMInspectorBookmarksPane::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    makeView();
    m_itemUUID = item ? item->uniqueID() : QString();
    // A highlight job still running belongs to the item being left, so its result is given up
    // before anything else changes.
    abandonPendingHighlights();
    m_similar.setBinderDocument(item);
    const bool project = !item || (m_window && m_window->storedInspectorShowsProjectBookmarks());
    // With nothing stored the list keeps its selection and the preview stays as it is.
    const platform::IndexSet selected = m_bookmarksTable->selectedRowIndexes();
    // While this is set, changeBookmarkSelection and changeSimilarTextSelection return at once.
    // Otherwise a passing selection during the list change could be saved under the new item's
    // key, over the row that is about to be restored.
    m_switchingItem = true;
    m_bookmarks.setBinderDocument(project ? nullptr : item);
    m_popup->setEnabled(item != nullptr);
    updateBookmarksPopUpWithSimilarTextsItemIfNecessary();
    m_switchingItem = false;
    // With nothing stored, restoreBookmarksSelection returns without touching the table, so the
    // old rows are put back here. Rows past the new end are dropped: rows 1 and 4 in a list of
    // three leave row 1.
    if (storedSelections().isEmpty()) {
        platform::IndexSet kept;
        for (const qsizetype row : selected)
            if (row < m_bookmarksTable->numberOfRows())
                kept.add(row);
        // Selected silently, so that neither the preview nor the stored state changes.
        m_bookmarksTable->withoutSelectionNotifications([&] { m_bookmarksTable->selectRowIndexes(kept); });
    }
    restoreBookmarksSelection();
    // The call made from updateUIForBookmarksOrSimilarTexts was held back by m_switchingItem, so
    // the match is loaded now. It comes after the restore because that may have put a bookmark in
    // the preview.
    if (chosenTag() == MatchingText)
        changeSimilarTextSelection();
}

// Offers Matching Text for text items only, then sets the pop-up from the stored flags. Rows are
// fixed: 0 document, 1 project, 2 separator, 3 matches.
void PLMInspectorBookmarksPane::updateBookmarksPopUpWithSimilarTextsItemIfNecessary()
{
    const PLMBinderDocumentPointer item = binderDocument();
    const bool projectChosen = m_window && m_window->storedInspectorShowsProjectBookmarks();
    if (item && item->isTextType()) {
        // The count check keeps repeated calls from adding the entry twice.
        if (m_popup->count() <= 2) {
            m_popup->insertSeparator(2);
            m_popup->addItem(platform::localized("Matching Text"), int(MatchingText));
            QFont bold = m_popup->font();
            bold.setBold(true);
            m_popup->setItemData(3, bold, Qt::FontRole);
        }
        if (m_window && m_window->storedInspectorShowsSimilarTexts())
            m_popup->setCurrentIndex(3);
        else
            m_popup->setCurrentIndex(projectChosen ? 1 : 0);
    } else {
        // Removes from the end, first the matches and then the separator. The stored similar-texts
        // flag is left alone, so the next text item opens on its matches again.
        while (m_popup->count() > 2)
            m_popup->removeItem(m_popup->count() - 1);
        m_popup->setCurrentIndex(projectChosen || !item ? 1 : 0);
    }
    updateBookmarkPopUpKeyboardShortcuts();
    updateUIForBookmarksOrSimilarTexts();
}

// Returns portable key text, or an empty string when the tag is not in the pop-up or has no
// shortcut at present.
QString PLMInspectorBookmarksPane::keyEquivalentForTag(int tag) const
{
    const int index = m_popup ? m_popup->findData(tag) : -1;
    return index >= 0 ? m_popup->itemData(index, Qt::UserRole + 1).toString() : QString();
}

// Only labels the entries; the two actions made in makeView do the switching, and both sides must
// follow the same rule. With project bookmarks stored and matches hidden, Document Bookmarks gets
// Command-6, Matching Text gets Control-Command-6 and Project Bookmarks gets none. With matches
// shown, Project Bookmarks gets Control-Command-6 and Matching Text none.
void PLMInspectorBookmarksPane::updateBookmarkPopUpKeyboardShortcuts()
{
    if (!m_popup || m_popup->count() <= 1)
        return;
    const int stored = m_window && m_window->storedInspectorShowsProjectBookmarks() ? ProjectBookmarks : ItemBookmarks;
    const int other = stored == ProjectBookmarks ? ItemBookmarks : ProjectBookmarks;
    auto set = [this](int tag, const QString& key) {
        const int index = m_popup->findData(tag);
        if (index >= 0)
            m_popup->setItemData(index, key, Qt::UserRole + 1);
    };
    set(other, ToggleBookmarksKey);
    if (m_popup->count() > 3) {
        const bool similarShown = m_window && m_window->storedInspectorShowsSimilarTexts();
        set(stored, similarShown ? ToggleSimilarKey : QString());
        set(MatchingText, similarShown ? QString() : ToggleSimilarKey);
    } else {
        set(stored, QString());
    }
}

// Switches the visible list for the pop-up and the shortcuts, and records the choice in the
// window's stored flags.
void PLMInspectorBookmarksPane::changeBookmarksViewed(int tag)
{
    makeView();
    const int index = m_popup->findData(tag);
    // A tag that is not on offer, such as MatchingText for an item without text, changes nothing.
    if (index < 0)
        return;
    m_popup->setCurrentIndex(index);
    // For a bookmark tag this also saves the selection. m_bookmarks still holds the previous list
    // here, so the save goes under that list's key.
    updateUIForBookmarksOrSimilarTexts();
    if (tag == MatchingText) {
        if (m_window)
            m_window->setStoredInspectorShowsSimilarTexts(true);
        updateBookmarkPopUpKeyboardShortcuts();
        // The project flag is left as it was, so switching back from the matches returns to the
        // same bookmark list.
        return;
    }
    if (m_window) {
        m_window->setStoredInspectorShowsProjectBookmarks(tag == ProjectBookmarks);
        m_window->setStoredInspectorShowsSimilarTexts(false);
    }
    updateBookmarkPopUpKeyboardShortcuts();
    const PLMBinderDocumentPointer item = binderDocument();
    const bool showsProject = m_bookmarks.isDisplayingProjectBookmarks();
    // The wanted list is already loaded, as when coming back from the matches; reloading it would
    // needlessly disturb its selection.
    if ((tag == ItemBookmarks && !showsProject && m_bookmarks.binderDocument() == item)
        || (tag == ProjectBookmarks && showsProject))
        return;
    m_bookmarks.setBinderDocument(tag == ItemBookmarks ? item : nullptr);
    restoreBookmarksSelection();
}

// Brings buttons, list page, placeholder text and preview in line with the pop-up's current tag.
// Safe to repeat, since the page is switched only when it differs.
void PLMInspectorBookmarksPane::updateUIForBookmarksOrSimilarTexts()
{
    const bool similar = chosenTag() == MatchingText;
    // The reload button gives way while the spinner runs; hideSpinner brings it back.
    m_reloadButton->setVisible(similar && !isSpinnerShown());
    m_actionButton->setVisible(!similar);
    m_removeButton->setVisible(!similar);
    if (similar && m_lists->currentWidget() != m_similarTable) {
        m_lists->setCurrentWidget(m_similarTable);
        // Reached only when the matches come to the front, so refreshing the pane while they are
        // already visible does not start another search.
        m_similar.reloadSimilarTextsListWithNotification(false);
    } else if (!similar && m_lists->currentWidget() != m_bookmarksTable) {
        // The spinner reports on matching text only, so it goes when the bookmarks return.
        hideSpinner();
        m_lists->setCurrentWidget(m_bookmarksTable);
    }
    m_preview->setNoSelectionMessage(
        similar ? platform::localized("No Selection") : platform::localized("No Bookmarks Selected"));
    if (similar)
        changeSimilarTextSelection();
    else
        changeBookmarkSelection();
}

// Null while an external link is previewed, because loading a link clears m_previewUUID.
PLMBinderDocumentPointer PLMInspectorBookmarksPane::previewedBinderDocument() const
{
    return m_preview && !m_previewUUID.isEmpty() && m_window ? m_window->binderDocumentForUniqueID(m_previewUUID)
                                                             : nullptr;
}

void PLMInspectorBookmarksPane::changeBookmarkSelection()
{
    if (m_switchingItem)
        return;
    // Loading has to come first: saving records the ID of the item in the preview.
    loadSelectedBookmark();
    saveBookmarksSelection();
}

// Shows the selected bookmark in the preview: an external link by its URL, otherwise a project
// item. An empty selection clears the preview.
void PLMInspectorBookmarksPane::loadSelectedBookmark()
{
    // makeView installs the selection action before it creates the preview, so a call in between
    // ends here.
    if (!m_preview)
        return;
    if (m_bookmarks.isExternalLinkSelected()) {
        const std::optional<QUrl> url = m_bookmarks.selectedExternalLink();
        // A link that is already shown is not loaded again.
        if (!url || m_preview->currentMediaURL() == *url)
            return;
        abandonPendingHighlights();
        // Cleared so that choosing the earlier document again is not mistaken for a document
        // already on show.
        m_previewUUID.clear();
        // Unless the user default allows automatic loading, a web page waits behind a button. The
        // closure keeps its own copy of the URL, because the local one is gone by the time the
        // button is pressed.
        if (PLMQuickReferenceViewController::URLWillLoadAsWebPage(*url)
            && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAutomaticallyLoadWebPageBookmarks")))
            m_preview->showMessageViewButtonWithAction_title(
                [this, url = *url] { m_preview->loadURL(url); }, platform::localized("Load Web Page"));
        else
            m_preview->loadURL(*url);
        return;
    }
    // With several rows selected, the first item is the one previewed.
    const PLMBinderDocumentList items = m_bookmarks.selectedBinderDocumentBookmarks();
    loadBinderDocumentBookmark(items.isEmpty() ? nullptr : items.first());
}

void PLMInspectorBookmarksPane::loadBinderDocumentBookmark(const PLMBinderDocumentPointer& item)
{
    const QString uuid = item ? item->uniqueID() : QString();
    // Equal IDs are not enough for a null item: both are also empty after a link was shown, so the
    // preview itself must hold no document before the call is skipped.
    if (uuid == m_previewUUID && (item || !m_preview->binderDocument()))
        return;
    abandonPendingHighlights();
    m_previewUUID = uuid;
    if (!item) {
        m_preview->setBinderDocument(nullptr);
        return;
    }
    // The map is a copy, so scaling images to fit affects this preview and not the item's own
    // settings.
    QVariantMap settings = item->mediaSettings();
    settings.insert(QStringLiteral("ImageScalesProportionally"), true);
    m_preview->setBinderDocument_withMediaSettings(item, settings);
}

// Returns a copy; a change takes effect only once it is written back with
// setUIElementState_forKey.
QVariantMap PLMInspectorBookmarksPane::storedSelections() const
{
    return m_window ? m_window->UIStateForKey(SelectionInfoKey).toMap() : QVariantMap();
}

// Asks the list controller rather than the pop-up, because during a switch the pop-up already
// shows the new choice while the old list is still loaded.
QString PLMInspectorBookmarksPane::selectionKey() const
{
    const PLMBinderDocumentPointer listed = m_bookmarks.binderDocument();
    return m_bookmarks.isDisplayingProjectBookmarks() || !listed ? ProjectKey : listed->uniqueID();
}

void PLMInspectorBookmarksPane::saveBookmarksSelection()
{
    // While matches are shown, the preview holds a match and not a bookmark, so saving would store
    // the wrong item.
    if (!m_window || !m_bookmarksTable || chosenTag() == MatchingText)
        return;
    QVariantMap stored = storedSelections();
    // Row is -1 without a selection. DocID is added only when a project item is previewed, so a
    // selected link is remembered by its row alone.
    QVariantMap entry {
        {RowKey, m_bookmarksTable->selectedRowIndexes().isEmpty() ? -1 : m_bookmarksTable->selectedRow()}};
    if (const PLMBinderDocumentPointer shown = previewedBinderDocument())
        entry.insert(DocIDKey, shown->uniqueID());
    stored.insert(selectionKey(), entry);
    m_window->setUIElementState_forKey(stored, SelectionInfoKey);
}

// Puts back the row and the previewed item stored for the current list. The two are handled
// separately, since a document opened from inside a bookmarked folder is previewed while the
// folder's row is selected.
void PLMInspectorBookmarksPane::restoreBookmarksSelection()
{
    const QVariantMap stored = storedSelections();
    // Returns only when nothing is stored for any list. If just this list lacks an entry, the code
    // goes on with an empty one and ends up at the first row.
    if (stored.isEmpty() || !m_bookmarksTable)
        return;
    const QVariantMap entry = stored.value(selectionKey()).toMap();
    const int rows = m_bookmarksTable->numberOfRows();
    const QString docID = entry.value(DocIDKey).toString();
    bool ok = false;
    const int row = entry.value(RowKey).toInt(&ok);
    // A missing row fails ok, and -1 or a row past the end fails the range test. Row 7 of a
    // five-row list is deselected if a DocID is stored, so that the search below can decide;
    // without one the first row is taken.
    if (ok && entry.contains(RowKey) && row >= 0 && row < rows)
        m_bookmarksTable->selectRowIndexes({qsizetype(row)});
    else if (rows == 0 || !docID.isEmpty())
        m_bookmarksTable->deselectAll();
    else
        m_bookmarksTable->selectRowIndexes({0});

    if (const PLMBinderDocumentPointer storedItem
        = docID.isEmpty() || !m_window ? nullptr : m_window->binderDocumentForUniqueID(docID)) {
        for (qsizetype index = 0; index < m_bookmarks.rowCount(); ++index) {
            const PLMBinderDocumentPointer item = m_bookmarks.binderDocumentForBookmark(m_bookmarks.recordAtRow(index));
            // A row matches if it bookmarks the stored item itself or a folder that contains it.
            if (item && (item == storedItem || (item->treatAsFolder() && storedItem->isDescendantOfNode(item)))) {
                // Returning here keeps the stored document in the preview; loadSelectedBookmark
                // below would replace it with the selected row's own item.
                loadBinderDocumentBookmark(storedItem);
                return;
            }
        }
        // The stored item still exists but no bookmark leads to it any more, so the entry is
        // rewritten from the present selection and preview.
        saveBookmarksSelection();
    }
    if (m_bookmarksTable->selectedRowIndexes().isEmpty() && rows > 0)
        m_bookmarksTable->selectRowIndexes({0});
    loadSelectedBookmark();
}

// Forgets deleted items in both places they can occur: as the key of their own bookmark list, and
// as the previewed document in another list's entry.
void PLMInspectorBookmarksPane::removeBinderDocumentsFromSelectedBookmarkSettings(const QStringList& uuids)
{
    if (!m_window || uuids.isEmpty())
        return;
    QVariantMap stored = storedSelections();
    for (const QString& uuid : uuids)
        stored.remove(uuid);
    // erase returns the next valid iterator, so the loop advances by hand only when an entry is
    // kept.
    for (auto it = stored.begin(); it != stored.end();)
        it = uuids.contains(it.value().toMap().value(DocIDKey).toString()) ? stored.erase(it) : std::next(it);
    m_window->setUIElementState_forKey(stored, SelectionInfoKey);
    if (uuids.contains(m_previewUUID))
        loadBinderDocumentBookmark(nullptr);
}

void PLMInspectorBookmarksPane::cleanSelectedBookmarkSettings()
{
    if (!m_window)
        return;
    QVariantMap stored = storedSelections();
    // Drops entries whose item the window can no longer find. "Project" is spared because it is
    // not an item ID and would fail the lookup.
    for (auto it = stored.begin(); it != stored.end();)
        it = it.key() != ProjectKey && !m_window->binderDocumentForUniqueID(it.key()) ? stored.erase(it)
                                                                                      : std::next(it);
    m_window->setUIElementState_forKey(stored, SelectionInfoKey);
}

// Tag 0 sorts ascending, any other tag descending.
void PLMInspectorBookmarksPane::sortSelectedItems(int tag)
{
    m_bookmarks.sortBookmarksAscending(tag == 0);
}

// Previews a document from inside a bookmarked folder without moving the table's selection. The
// saved entry then has the folder's row but the document's ID, a pair that
// restoreBookmarksSelection recognizes through its descendant test.
bool PLMInspectorBookmarksPane::bookmarksArrayController_openBookmarkSubdocument(
    PLMBookmarksArrayController&, const PLMBinderDocumentPointer& item)
{
    loadBinderDocumentBookmark(item);
    saveBookmarksSelection();
    return true;
}

// Together with constrainMaxCoordinate this keeps the divider at least BookmarksSplitMinimum away
// from either proposed limit, so limits of 0 and H become the minimum and H less the minimum.
std::optional<double> PLMInspectorBookmarksPane::constrainMinCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed + PLMInspectorSections::BookmarksSplitMinimum;
}

std::optional<double> PLMInspectorBookmarksPane::constrainMaxCoordinate(platform::SplitView&, double proposed, int)
{
    return proposed - PLMInspectorSections::BookmarksSplitMinimum;
}

// --- Similar texts -----------------------------------------------------------------------------------------

bool PLMInspectorBookmarksPane::isSpinnerShown() const
{
    // isHidden reads the spinner's own flag; isVisible would also be false whenever the pane
    // itself is off screen.
    return m_spinner && !m_spinner->isHidden();
}

void PLMInspectorBookmarksPane::showSpinner()
{
    m_spinner->startAnimation();
    m_reloadButton->hide();
    m_spinner->show();
}

void PLMInspectorBookmarksPane::hideSpinner()
{
    // Leaving early when no spinner is shown keeps this call from touching the reload button.
    if (!isSpinnerShown())
        return;
    m_spinner->stopAnimation();
    m_spinner->hide();
    // The reload button belongs to the matches and must not come back over the bookmark list.
    if (chosenTag() == MatchingText)
        m_reloadButton->show();
}

void PLMInspectorBookmarksPane::reloadSimilarTextsList()
{
    m_similar.reloadSimilarTextsListWithNotification(true);
}

void PLMInspectorBookmarksPane::similarTextsControllerWillStartReload(PLMSimilarTextsArrayController& controller)
{
    if (&controller == &m_similar)
        showSpinner();
}

void PLMInspectorBookmarksPane::similarTextsControllerDidFinishReload(PLMSimilarTextsArrayController& controller)
{
    if (&controller != &m_similar)
        return;
    // The spinner is hidden before the selection is handled, because loading highlights may show
    // it again for a new job; the other order would hide that one.
    hideSpinner();
    if (chosenTag() == MatchingText)
        changeSimilarTextSelection();
}

void PLMInspectorBookmarksPane::similarTextsControllerDidCancelReload(PLMSimilarTextsArrayController& controller)
{
    if (&controller == &m_similar)
        hideSpinner();
}

// Loads the selected match and then highlights it. The order matters, since the highlights are
// ranges in the text the preview is showing.
void PLMInspectorBookmarksPane::changeSimilarTextSelection()
{
    if (m_switchingItem)
        return;
    loadBinderDocumentBookmark(m_similar.selectedSimilarBinderDocument());
    loadSimilarTextHighlights(false);
}

// A non-empty m_highlightName means that a job is pending. The job itself is not stopped; with the
// observer gone and the name cleared, its result simply reaches nobody.
void PLMInspectorBookmarksPane::abandonPendingHighlights()
{
    // Without a pending job the spinner may belong to a reload of the list, so it is left running.
    if (m_highlightName.isEmpty())
        return;
    m_highlightObserver.reset();
    m_highlightName.clear();
    hideSpinner();
}

// Replaces all highlights in the preview. The weak ranges go in first at 40 percent opacity and
// the strong ones after them in the full color; yellow stands in when no valid color is set in the
// user defaults.
void PLMInspectorBookmarksPane::showHighlights(const QList<platform::Range>& weak, const QList<platform::Range>& strong)
{
    QColor color = platform::UserDefaults::standard().colorForKey(PLMSearchHighlightColor);
    if (!color.isValid())
        color = QColor(255, 230, 0);
    QColor faint = color;
    faint.setAlphaF(0.4f);
    m_preview->clearTemporaryHighlightRanges();
    m_weak = weak;
    m_strong = strong;
    if (!weak.isEmpty())
        m_preview->addTemporaryHighlightRanges_color(weak, faint);
    if (!strong.isEmpty())
        m_preview->addTemporaryHighlightRanges_color(strong, color);
}

// Highlights in the preview what the match shares with the inspected text. With false, shared
// words appear at once and the runs follow from a background job; with true, everything is worked
// out before returning, and the passages are also selected in the editor.
void PLMInspectorBookmarksPane::loadSimilarTextHighlights(bool selectInEditor)
{
    m_preview->clearTemporaryHighlightRanges();
    m_strong.clear();
    m_weak.clear();
    // A job for an earlier selection is dropped before the early returns below, so its spinner
    // does not stay behind.
    abandonPendingHighlights();
    PLMProjectBookmarksPort* project = m_window ? m_window->projectBookmarksServices() : nullptr;
    const PLMBinderDocumentPointer inspected = binderDocument();
    const PLMBinderDocumentPointer similar = m_similar.selectedSimilarBinderDocument();
    if (!project || !inspected || !similar)
        return;
    QString text = project->textStringForBinderDocument(inspected);
    QString other = project->textStringForBinderDocument(similar);
    if (text.isEmpty() || other.isEmpty())
        return;

    // "Here" ranges index into the inspected text and "there" ranges into the match; the preview
    // can use only the latter.
    QList<platform::Range> wordsHere;
    QList<platform::Range> wordsThere;
    JXStringSimilarity::similarityWithString_matchingRanges_otherMatchingRanges(text, other, &wordsHere, &wordsThere);
    if (!selectInEditor) {
        showHighlights({}, wordsThere);
        // The runs of shared words take longer: worked out on copies away from the main thread.
        text.detach();
        other.detach();
        // A fresh name for each job lets a late result of an earlier one be told apart from the
        // current one.
        m_highlightName = QStringLiteral("SimilarTextDidLoadHighlightRanges-%1")
                              .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_highlightObserver = platform::ObserverToken(platform::NotificationCenter::defaultCenter(),
            platform::NotificationCenter::defaultCenter().addObserver(
                m_highlightName, this, [this](const platform::Notification& note) { takeHighlightResult(note); }));
        showSpinner();
        // The worker receives only this weak pointer and copied data, and touches no member of the
        // pane.
        std::weak_ptr<PLMInspectorBookmarksPane*> alive = m_alive;
        // The IDs and the match's full text travel along so that takeHighlightResult can tell
        // whether the result still fits. The word ranges go too, because the final drawing
        // replaces the first one.
        QVariantMap userInfo {{QStringLiteral("inspectorDocID"), inspected->uniqueID()},
            {QStringLiteral("similarTextDocID"), similar->uniqueID()},
            {QStringLiteral("primaryRanges"), rangesToVariant(wordsThere)}, {QStringLiteral("secondaryString"), other}};
        QThreadPool::globalInstance()->start(
            [text = std::move(text), other = std::move(other), userInfo, alive, name = m_highlightName]() mutable {
                QList<platform::Range> runsThere;
                JXStringSimilarity::rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(
                    text, other, &runsThere);
                userInfo.insert(QStringLiteral("secondaryRanges"), rangesToVariant(runsThere));
                // Queued on the application object, so the post runs on the main thread, where the
                // observer may use widgets.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [alive, name, userInfo] {
                        // A pane destroyed in the meantime gives an empty lock, and the result is
                        // dropped.
                        if (const auto owner = alive.lock())
                            platform::NotificationCenter::defaultCenter().post(name, *owner, userInfo);
                    },
                    Qt::QueuedConnection);
            },
            QThread::LowestPriority);
        return;
    }

    QList<platform::Range> runsThere;
    const QList<platform::Range> runsHere
        = JXStringSimilarity::rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(text, other, &runsThere);
    showHighlights(runsThere, wordsThere);
    // The preview is finished at this point; the returns below skip only the selection in the
    // editor.
    const QList<platform::Range> merged = JXMergedRangesFromRangeArrays({wordsHere, runsHere});
    if (merged.isEmpty())
        return;
    // Only a text view that shows the inspected item's own text gets the selection: the whole text, or the
    // item's part of a joined text; the passages are clamped to that text.
    platform::TextView* textView = m_window->followedEditorInspectedTextView();
    // m_window needs no check here, since project could only have come from a window.
    const std::optional<platform::Range> place = m_window->followedEditorRangeOfTextOfBinderDocument(inspected);
    if (!textView || !textView->window() || !place)
        return;
    QList<platform::Range> selection;
    for (const platform::Range& range : merged) {
        // Ranges count from the start of the item's text and are shifted to its place in the view.
        // With the item at 100 and 50 long, range 40 with length 20 becomes 140 with length 10,
        // and a range starting at 50 is skipped.
        if (range.location >= place->length)
            continue;
        selection.append(
            platform::Range(place->location + range.location, std::min(range.length, place->length - range.location)));
    }
    // Everything may have been skipped, and first() needs at least one range.
    if (selection.isEmpty())
        return;
    textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    textView->scrollRangeToVisible(selection.first());
}

// Receives the finished job on the main thread and draws runs and words together if they still
// apply.
void PLMInspectorBookmarksPane::takeHighlightResult(const platform::Notification& notification)
{
    if (notification.object != this || notification.name != m_highlightName)
        return;
    m_highlightObserver.reset();
    // Marks the job as done, so a later abandonPendingHighlights has nothing to undo.
    m_highlightName.clear();
    // Both range lists index into the previewed text, so that is the text compared with the copy
    // the job worked on.
    const PLMBinderDocumentPointer previewed = previewedBinderDocument();
    PLMProjectBookmarksPort* project = m_window ? m_window->projectBookmarksServices() : nullptr;
    // A result for another item, another preview or a changed text fails its checks; the spinner goes anyway.
    if (notification.userInfo.value(QStringLiteral("inspectorDocID")).toString() == m_itemUUID && previewed
        && previewed->uniqueID() == notification.userInfo.value(QStringLiteral("similarTextDocID")).toString()
        && project
        && project->textStringForBinderDocument(previewed)
            == notification.userInfo.value(QStringLiteral("secondaryString")).toString())
        showHighlights(rangesFromVariant(notification.userInfo.value(QStringLiteral("secondaryRanges"))),
            rangesFromVariant(notification.userInfo.value(QStringLiteral("primaryRanges"))));
    hideSpinner();
}

// Works like a change of selection, but waits for the runs and selects the shared passages in the
// editor.
void PLMInspectorBookmarksPane::selectAllSimilarTextMatches()
{
    loadBinderDocumentBookmark(m_similar.selectedSimilarBinderDocument());
    loadSimilarTextHighlights(true);
}
