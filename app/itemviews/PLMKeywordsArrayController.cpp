/*
 * Keeps a table of keyword entries in step with the inspected item's keyword list. An entry is a
 * map holding a keyword's identifier; titles, colours and tool tips are looked up in the project's
 * model when they are needed. Edits change the arranged rows first, then storeEntries writes them
 * to the item, markItemChanged stamps it and a notification tells other lists showing the same
 * item to reload. The document has to be set before the item, since setBinderDocument checks
 * entries against the project's keywords. Typed titles, menu choices, pastes and drops all end in
 * this store, mark and post sequence.
 */
#include "app/itemviews/PLMKeywordsArrayController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/itemviews/PLMKeywordsOutlineController.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace keywordslist {

const QString ListColorColumn = QStringLiteral("COLOR");
const QString ListTitleColumn = QStringLiteral("TITLE");
// Upper bound on the identifiers taken from one paste and on the entries read from one drop of
// shared list rows.
constexpr qsizetype MaximumPastedEntries = 10000;

// The identifier in an entry, or -1 when it has none. A new row holds an empty map and so reads as
// -1, which the rest of the code takes to mean "still being titled".
qint64 listEntryKeywordID(const QVariant& entry)
{
    const QVariantMap map = entry.toMap();
    return map.contains(PLMKeywordIDKey) ? map.value(PLMKeywordIDKey).toLongLong() : -1;
}

// Entries are compared as whole values by indexOf and contains, so code that adds one builds it
// here: a map with the identifier as its single key, held as a qint64.
QVariant listEntryFor(qint64 keywordID)
{
    return QVariantMap {{PLMKeywordIDKey, keywordID}};
}

// Fills the menu from the keyword tree, calling itself for the children of a keyword that has
// some. The actions refer to the controller and carry the identifier rather than the keyword, so
// the choice is resolved when it is made.
void addKeywordMenuItems(QMenu& menu, const PLMKeywordList& keywords, PLMKeywordsArrayController& controller,
    PLMProjectKeywordsPort& document, const QWidget* view)
{
    for (const PLMKeywordPointer& keyword : keywords) {
        const qint64 keywordID = keyword->keywordID();
        const QIcon chip(QPixmap::fromImage(
            document.keywordsModel().iconForKeywordWithID_inView(keywordID, view).rasterised(QSize(16, 16))));
        if (keyword->keywordChildren().isEmpty()) {
            QAction* item = menu.addAction(chip, keyword->title());
            item->setData(keywordID);
            // The action is the connection's context as well as its sender, so the connection ends
            // when the menu is cleared and the action deleted.
            QObject::connect(item, &QAction::triggered, item,
                [&controller, keywordID] { controller.addKeywordFromMenu(keywordID); });
            continue;
        }
        // A keyword with children opens a submenu and stays choosable itself, first in it.
        QMenu* submenu = menu.addMenu(chip, keyword->title());
        QAction* itself = submenu->addAction(chip, keyword->title());
        itself->setData(keywordID);
        QObject::connect(itself, &QAction::triggered, itself,
            [&controller, keywordID] { controller.addKeywordFromMenu(keywordID); });
        submenu->addSeparator();
        addKeywordMenuItems(*submenu, keyword->keywordChildren(), controller, document, view);
    }
}

} // namespace keywordslist

using namespace keywordslist;

// Column 1 is the title column, after the colour chip in column 0; a new row opens its editor
// there.
PLMKeywordsArrayController::PLMKeywordsArrayController()
{
    setDragType(PLMPasteboardTypeInspectorKeywordPrivate);
    setColumnToEditOnInsert(1);
}

PLMKeywordsArrayController::~PLMKeywordsArrayController()
{
    // A waiting notification post and the observers both call back into this object, so they are
    // dropped before its members go.
    platform::cancelPreviousPerformRequests(this);
    m_observers.clear();
    // The menu belongs to the table, which may outlive this list: it no longer fills itself from here.
    if (m_keywordsMenu)
        m_keywordsMenu->disconnect(m_keywordsMenu);
    // The table may have been given to another delegate meanwhile; that one is left in place.
    if (m_table && m_table->delegate() == this)
        m_table->setDelegate(static_cast<JXTableViewDelegate*>(nullptr));
}

// Connects the list to its table: columns, drag types, title editor, double action and the add
// menu. Null just detaches the list from its table.
void PLMKeywordsArrayController::setKeywordsTableView(JXTableView* view)
{
    m_table = view;
    setTableView(view);
    if (!view)
        return;
    // A table that comes with columns keeps them. They need the COLOR and TITLE identifiers in
    // this order, because drawing goes by identifier while editing goes by index 1.
    if (view->tableColumns().empty()) {
        view->addTableColumn({ListColorColumn, QString(), 22, 22, 22, false});
        view->addTableColumn({ListTitleColumn, platform::localized("Keyword"), 160, 40, 100000, true});
    }
    view->setDelegate(static_cast<JXTableViewDelegate*>(this));
    // The accepted types run from the list's own rows through keywords to plain text, which is
    // read as titles.
    JXDraggedTypes::registerForDraggedTypes(*view,
        {PLMPasteboardTypeInspectorKeywordPrivate, PLMPasteboardTypeInspectorKeywordShared, PLMPasteboardTypeKeyword,
            QStringLiteral("text/plain")});
    // Titles complete from the project's keywords while they are typed.
    view->setEditorMaker([this](QWidget* parent, int, int) -> QWidget* {
        auto* field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("keywordTitleEditor"));
        m_formatter.attachToLineEdit(field);
        return field;
    });
    view->setDoubleAction([this](int row) { revealCurrentKeywordInHUD(row, m_table ? m_table->editedColumn() : -1); });
    if (!m_keywordsMenu) {
        m_keywordsMenu = new QMenu(view);
        m_keywordsMenu->setObjectName(QStringLiteral("addKeywordMenu"));
        // The menu is filled each time it is about to open, so keywords added or renamed since the
        // last time show up.
        QObject::connect(m_keywordsMenu, &QMenu::aboutToShow, m_keywordsMenu, [this] { rebuildKeywordsMenu(); });
    }
}

// Switches the project. Old observers and a waiting post are dropped first, as both are tied to
// the former document's notification object. Clearing the document clears the item too; setting
// one leaves the item as it was, without checking its entries again.
void PLMKeywordsArrayController::setMainDocument(PLMProjectKeywordsPort* document)
{
    m_document = document;
    m_formatter.setMainDocument(document);
    m_observers.clear();
    platform::cancelPreviousPerformRequests(this);
    if (!document) {
        setBinderDocument(nullptr);
        return;
    }
    observe();
}

// Needs m_document to be set. Two observers reload the rows because the item's own list changed;
// the other two just repaint.
void PLMKeywordsArrayController::observe()
{
    const void* object = m_document->notificationObject();
    m_observers.push_back(platform::observe(
        PLMBinderDocumentsKeywordsWereUpdatedNotification, object, [this](const platform::Notification& note) {
            // The notification names the items that changed; the rows are reloaded if the shown
            // item is among them.
            const auto items = note.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
            if (m_item && items.contains(m_item))
                reloadFromItem();
        }));
    m_observers.push_back(platform::observe(
        PLMKeywordsArrayControllerDidChangeKeywordsNotification, object, [this](const platform::Notification& note) {
            // The sender travels as a raw pointer. This list skips its own post, since its rows
            // already show the change, and reloads for another list on the same item.
            auto* sender = static_cast<PLMKeywordsArrayController*>(
                note.userInfo.value(PLMKeywordsControllerKey).value<void*>());
            if (sender && sender != this && m_item && sender->m_item == m_item)
                reloadFromItem();
        }));
    // A renamed or recoloured keyword keeps its identifier, so the entries stay valid and a
    // repaint fetches the new title and chip.
    const auto redisplay = [this](const platform::Notification&) {
        if (m_table)
            m_table->viewport()->update();
    };
    m_observers.push_back(platform::observe(PLMProjectKeywordsWereUpdatedNotification, object, redisplay));
    m_observers.push_back(platform::observe(PLMKeywordsDidChangeNotification, object, redisplay));
}

// Shows another item, or an empty list for null. Entries are checked here against the project's
// keyword tree, and markItemChanged is not called, so dropping stale ones does not stamp a new
// date on the item.
void PLMKeywordsArrayController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_item = item;
    if (item && m_document && !item->keywords().isEmpty()) {
        // Entries of keywords the project no longer has go from the item.
        QVariantList kept;
        for (const QVariant& entry : item->keywords())
            if (PLMKeyword::keywordWithID_inKeywordsArray(listEntryKeywordID(entry), m_document->keywordRoots()))
                kept.append(entry);
        // Written back only if something was dropped: with three entries of which one is gone, two
        // are stored; with all three found, the item is not touched.
        if (kept.size() != item->keywords().size())
            item->setKeywords(kept);
    }
    reloadFromItem();
}

// Copies the item's keywords into the rows. m_loading holds storeEntries off meanwhile, so a list
// that is just being read is not written back.
void PLMKeywordsArrayController::reloadFromItem()
{
    m_loading = true;
    setContent(m_item ? m_item->keywords() : QVariantList());
    m_loading = false;
}

// The identifiers in the order shown, with -1 for a row that has no keyword yet.
QList<qint64> PLMKeywordsArrayController::keywordIDs() const
{
    QList<qint64> identifiers;
    for (const QVariant& entry : arrangedObjects())
        identifiers.append(listEntryKeywordID(entry));
    return identifiers;
}

// Writes the rows, in their shown order, to the item. It neither stamps the date nor posts;
// callers that make a real change add markItemChanged and the notification.
void PLMKeywordsArrayController::storeEntries()
{
    if (!m_item || m_loading)
        return;
    QVariantList entries;
    // Rows still being titled hold no keyword and are not stored.
    for (const QVariant& entry : arrangedObjects())
        if (listEntryKeywordID(entry) >= 0)
            entries.append(entry);
    m_item->setKeywords(entries);
}

// Stamps the item's modification date and flags the project as changed. Kept apart from
// storeEntries, which also runs when a blank row comes or goes and the item's keywords stay the
// same.
void PLMKeywordsArrayController::markItemChanged()
{
    if (m_item)
        m_item->setModifiedDate(QDateTime::currentDateTime());
    if (m_document)
        m_document->setHasChanges();
}

// Tells other lists on the same item to reload. The post goes through performCoalesced under one
// name, so a run of edits need not make one post per edit. The notification object is captured
// now, which is why setMainDocument cancels a post that is still waiting.
void PLMKeywordsArrayController::postKeywordsChangedNotificationIfNecessary()
{
    if (!m_document)
        return;
    const void* object = m_document->notificationObject();
    platform::performCoalesced(this, QStringLiteral("postKeywordsChangedNotification"), [this, object] {
        platform::NotificationCenter::defaultCenter().post(PLMKeywordsArrayControllerDidChangeKeywordsNotification,
            object, {{PLMKeywordsControllerKey, QVariant::fromValue(static_cast<void*>(this))}});
    });
}

// --- Edits ---------------------------------------------------------------------------------------------------------

void PLMKeywordsArrayController::insertObject_atArrangedObjectIndex(const QVariant& object, qsizetype index)
{
    JXClassicDNDArrayController<QVariant>::insertObject_atArrangedObjectIndex(object, index);
    // Inserting through this override stores at once. Code that inserts several entries calls the
    // base class directly and stores once at the end.
    storeEntries();
}

void PLMKeywordsArrayController::removeObjectAtArrangedObjectIndex(qsizetype index)
{
    JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(index);
    // As with inserting: a single removal is stored immediately, while removals in a loop use the
    // base class.
    storeEntries();
}

// Adds an empty row below the selection and opens its title editor. The row gets its keyword in
// setTitle_ofEditedRow, or is taken away by finishEditedRow if no title comes.
void PLMKeywordsArrayController::addNewKeyword()
{
    if (!m_item || !m_table)
        return;
    if (m_table->isEditing()) {
        // An empty title being typed cannot take another row.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (field && field->text().trimmed().isEmpty()) {
            platform::beep();
            return;
        }
        // Taking the focus from the editor ends the open edit, which can add a keyword or remove a
        // row. The selection is therefore read afterwards, not before.
        m_table->setFocus();
    }
    m_table->setFocus();
    const platform::IndexSet selected = m_table->selectedRowIndexes();
    // The new row goes after the last selected one: with rows 1 and 3 selected it becomes row 4;
    // with nothing selected in a list of five it becomes row 5, the end.
    const qsizetype row = selected.isEmpty() ? arrangedObjects().size() : *selected.toList().crbegin() + 1;
    // The empty map reads as -1, so storeEntries leaves it out and the item's stored keywords do
    // not change yet.
    insertObject_atArrangedObjectIndex(QVariantMap(), row);
    m_table->selectRowIndexes({row}, false);
    m_table->scrollRowToVisible(int(row));
    m_table->editColumn(1, int(row));
}

// Runs the same two steps as the table's editor, which calls them one after the other from
// textShouldEndEditing and textDidEndEditing.
void PLMKeywordsArrayController::commitTitle_atRow(const QString& text, int row)
{
    setTitle_ofEditedRow(text, row);
    finishEditedRow(row);
}

// First half of a title edit: finds or creates the keyword and puts its entry in the row. Storing,
// and removing a row that already had this keyword, wait for finishEditedRow, because rows must
// not shift under the open editor.
void PLMKeywordsArrayController::setTitle_ofEditedRow(const QString& text, int row)
{
    // Reset before the early returns; otherwise a row remembered from an earlier edit could be
    // removed when this one finishes.
    m_duplicateKeywordRow = -1;
    if (!m_document || row < 0 || row >= arrangedObjects().size())
        return;
    const QString title = text.trimmed();
    // A blank title makes no keyword: the row stays empty and goes when the edit ends.
    if (title.isEmpty())
        return;
    // The second argument lets a title the project does not know create a keyword, so typing here
    // can extend the project's list.
    const PLMKeywordPointer keyword = m_document->keywordsModel().keywordWithTitle_creatingIfNecessary(title, true);
    if (!keyword)
        return;
    const QVariant entry = listEntryFor(keyword->keywordID());
    // In place: the row's editor is still open.
    const qsizetype contentIndex = this->m_content.indexOf(this->m_arrangedObjects.at(row));
    // The arranged rows and the content are separate arrays and both need the new entry. The
    // content index was looked up with the old entry, so that search has to come before this
    // assignment.
    this->m_arrangedObjects[row] = entry;
    if (contentIndex >= 0)
        this->m_content[contentIndex] = entry;
    // Looks for another row with the same keyword. With rows A and B and a new row 2 titled "A",
    // row 0 is remembered; finishEditedRow then removes it and leaves B, A, so the row just edited
    // is the one that stays.
    for (qsizetype other = 0; other < arrangedObjects().size(); ++other)
        if (other != row && arrangedObjects().at(other) == entry) {
            m_duplicateKeywordRow = int(other);
            break;
        }
    m_document->setHasChanges();
}

// Second half of a title edit, run when the editor is done. A row without a keyword is removed
// without stamping the item; otherwise the duplicate goes, the rows are stored and the change is
// announced.
void PLMKeywordsArrayController::finishEditedRow(int row)
{
    if (row < 0 || row >= arrangedObjects().size())
        return;
    if (listEntryKeywordID(arrangedObjects().at(row)) < 0) {
        removeObjectAtArrangedObjectIndex(row);
        return;
    }
    // Removing a duplicate above shifts the edited row up by one, so the row argument is not used
    // after this point.
    if (m_duplicateKeywordRow >= 0) {
        removeObjectAtArrangedObjectIndex(m_duplicateKeywordRow);
        m_duplicateKeywordRow = -1;
        if (m_table)
            m_table->setFocus();
    }
    // The title was replaced in the arrays directly, not through the insert and remove overrides,
    // so the item has not received it until now.
    storeEntries();
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
    if (m_table)
        m_table->viewport()->update();
}

// Takes the selected rows out of the item's list; the keywords themselves stay in the project.
void PLMKeywordsArrayController::removeSelectedKeywords()
{
    if (!m_table || m_table->selectedRowIndexes().isEmpty())
        return;
    // The rows are copied first, as removing can alter the selection, and taken from the bottom
    // up: with rows 1 and 3 selected, removing 3 first leaves row 1 where it was.
    const QList<qsizetype> rows = m_table->selectedRowIndexes().toList();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(*it);
    storeEntries();
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
}

// Sorts by the keywords' current titles and stores the result as the item's new order. Titles are
// gathered first because the entries hold identifiers alone.
void PLMKeywordsArrayController::sortKeywordsAscending(bool ascending)
{
    if (!m_document || !m_item)
        return;
    QList<std::pair<QString, QVariant>> titled;
    for (const QVariant& entry : arrangedObjects()) {
        const PLMKeywordPointer keyword
            = PLMKeyword::keywordWithID_inKeywordsArray(listEntryKeywordID(entry), m_document->keywordRoots());
        // One row without a known keyword, such as a new row still being titled, calls off the
        // whole sort before anything is written.
        if (!keyword)
            return;
        titled.append({keyword->title(), entry});
    }
    // The sort is stable and descending reverses the comparison, not the result, so entries whose
    // titles compare equal keep their order either way.
    std::stable_sort(titled.begin(), titled.end(), [ascending](const auto& a, const auto& b) {
        const int order = platform::localizedStandardCompare(a.first, b.first);
        return ascending ? order < 0 : order > 0;
    });
    QVariantList sorted;
    for (const auto& [title, entry] : titled)
        sorted.append(entry);
    // The item gets the sorted list first and the rows are then read back from it, so no
    // row-by-row moves are needed.
    m_item->setKeywords(sorted);
    reloadFromItem();
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
}

// Puts the entries at the row in their given order and selects them; one already in the list is
// moved there, not doubled. Given rows A, B, C, D and entries A, D at row 2, D goes in at 2 (A, B,
// D, C). A then leaves row 0, the insertion point drops to 1, and the result is B, A, D, C with
// rows 1 and 2 selected.
void PLMKeywordsArrayController::placeEntries_atRow(const QVariantList& entries, qsizetype row)
{
    // A row outside the list is brought to its nearest end: -1 becomes 0, and 9 in a list of five
    // becomes 5.
    qsizetype insertion = std::clamp<qsizetype>(row, 0, arrangedObjects().size());
    m_loading = true;
    // Going backwards lets the entries go in at the same index, each pushing the later ones down.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const qsizetype existing = arrangedObjects().indexOf(*it);
        if (existing >= 0) {
            JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(existing);
            // Taking out an entry above the insertion point moves the rows below it up by one, so
            // the point follows.
            if (existing < insertion)
                --insertion;
        }
        JXClassicDNDArrayController<QVariant>::insertObject_atArrangedObjectIndex(*it, insertion);
    }
    m_loading = false;
    // Stored once, after all moves; the item never receives a half-built order.
    storeEntries();
    setSelectionIndexes(platform::IndexSet::range(insertion, entries.size()));
}

// Turns text into keywords, creating those the project lacks, and places them at the row. It marks
// the item and posts the notification itself, so callers must not do so again. It checks for a
// document but not for an item; the paste and drop code checks that first.
bool PLMKeywordsArrayController::acceptStringFromPasteboard_atRow(const QStringList& texts, qsizetype row)
{
    if (!m_document)
        return false;
    QVariantList entries;
    for (const QString& title : PLMKeywordsOutlineController::keywordTitlesFromStringArray(texts))
        if (const PLMKeywordPointer keyword
            = m_document->keywordsModel().keywordWithTitle_creatingIfNecessary(title, true)) {
            const QVariant entry = listEntryFor(keyword->keywordID());
            // Different strings can lead to the same keyword. Repeats are left out so that the
            // number of entries matches the rows selected afterwards.
            if (!entries.contains(entry))
                entries.append(entry);
        }
    placeEntries_atRow(entries, row);
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
    return true;
}

// Lists the chosen keyword below the selection. A keyword that is already listed moves there.
void PLMKeywordsArrayController::addKeywordFromMenu(qint64 keywordID)
{
    if (!m_item || !m_table)
        return;
    // Focus goes to the table first so that an open title edit finishes; it may remove rows, and
    // the insertion row is worked out from what remains.
    m_table->setFocus();
    const platform::IndexSet selected = m_table->selectedRowIndexes();
    const qsizetype row = selected.isEmpty() ? arrangedObjects().size() : *selected.toList().crbegin() + 1;
    placeEntries_atRow({listEntryFor(keywordID)}, row);
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
}

// Empties the menu and fills it again from the project's whole keyword tree. Without a document it
// stays empty.
void PLMKeywordsArrayController::rebuildKeywordsMenu()
{
    if (!m_keywordsMenu)
        return;
    m_keywordsMenu->clear();
    if (m_document)
        addKeywordMenuItems(*m_keywordsMenu, m_document->keywordRoots(), *this, *m_document, m_table);
}

void PLMKeywordsArrayController::showKeywordsHUD()
{
    if (!m_document)
        return;
    PLMKeywordsPanelPort* panel = m_document->keywordsPanelCreatingIfNecessary();
    if (panel && !panel->isVisible())
        panel->showPanel();
}

// The table's double action. In the title column it edits that row; elsewhere, including column -1
// when no column is known, it shows the keyword in the project's panel.
void PLMKeywordsArrayController::revealCurrentKeywordInHUD(int row, int column)
{
    if (row < 0 || !m_table || !m_document)
        return;
    if (column == 1) {
        m_table->selectRowIndexes({row}, false);
        m_table->editColumn(1, row);
        return;
    }
    const platform::IndexSet selected = m_table->selectedRowIndexes();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    // The keyword revealed is that of the first selected row, not of the row passed in.
    m_document->showKeywordsPanelAndRevealKeywordWithID(listEntryKeywordID(arrangedObjects().value(*selected.begin())));
}

// --- Copy and paste ------------------------------------------------------------------------------------------------

bool PLMKeywordsArrayController::canCopySelection() const
{
    return m_table && !m_table->selectedRowIndexes().isEmpty();
}

// Puts the selection on the clipboard in two forms: identifiers for pasting within this project
// and titles for everywhere else.
void PLMKeywordsArrayController::copySelection()
{
    if (!canCopySelection() || !m_document) {
        platform::beep();
        return;
    }
    QVariantList identifiers;
    QStringList titles;
    for (const QVariant& entry : selectedObjects()) {
        identifiers.append(listEntryKeywordID(entry));
        if (const PLMKeywordPointer keyword
            = PLMKeyword::keywordWithID_inKeywordsArray(listEntryKeywordID(entry), m_document->keywordRoots());
            keyword && !keyword->title().isEmpty())
            titles.append(keyword->title());
    }
    auto data = std::make_unique<QMimeData>();
    // Identifiers have meaning within one project, so the project's own identifier goes along and
    // is compared when pasting.
    data->setData(PLMPasteboardTypeKeywordsCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("KeywordIDs"), identifiers},
            {QStringLiteral("ProjectID"), m_document->uniqueIdentifier()}}));
    data->setText(titles.join(QStringLiteral(", ")));
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(data.release());
}

namespace keywordslist {

// The copied identifiers when the payload is this project's; nothing otherwise.
std::optional<QVariantList> copiedKeywordIdentifiers(const QMimeData* data, const QString& projectID)
{
    // No value and an empty list mean different things to acceptPaste: without a value it goes on
    // to the clipboard's text, while an empty list makes it beep and stop.
    if (!data || !data->hasFormat(PLMPasteboardTypeKeywordsCopyPaste))
        return std::nullopt;
    const QByteArray bytes = data->data(PLMPasteboardTypeKeywordsCopyPaste);
    // The size is checked before the bytes are parsed, so an oversized payload costs no parsing
    // and counts as absent.
    if (bytes.size() > PLMKeyword::MaximumPasteboardBytes)
        return std::nullopt;
    const std::optional<QVariant> payload = platform::readPropertyList(bytes);
    if (!payload || payload->metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = payload->toMap();
    // Keywords copied in another project arrive as text instead: their titles are matched to this
    // project's keywords or created.
    if (map.value(QStringLiteral("ProjectID")).toString() != projectID)
        return std::nullopt;
    const QVariant identifiers = map.value(QStringLiteral("KeywordIDs"));
    if (identifiers.metaType().id() != QMetaType::QVariantList)
        return QVariantList();
    return identifiers.toList().mid(0, MaximumPastedEntries);
}

} // namespace keywordslist

// Answers whether pasting has something to work with. An identifier list counts even if it turns
// out to be empty or its keywords are gone, in which case acceptPaste beeps.
bool PLMKeywordsArrayController::canAcceptPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return m_item && m_document && data
        && (copiedKeywordIdentifiers(data, m_document->uniqueIdentifier()).has_value() || data->hasText());
}

// Prefers copied identifiers, which keep the exact keywords, and falls back on text read as
// titles. Both go below the last selected row, or at the end of the list without a selection.
void PLMKeywordsArrayController::acceptPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!m_item || !m_document || !data) {
        platform::beep();
        return;
    }
    const platform::IndexSet selected = m_table ? m_table->selectedRowIndexes() : platform::IndexSet();
    const qsizetype row = selected.isEmpty() ? arrangedObjects().size() : *selected.toList().crbegin() + 1;
    if (const std::optional<QVariantList> identifiers
        = copiedKeywordIdentifiers(data, m_document->uniqueIdentifier())) {
        QVariantList entries;
        for (const QVariant& identifier : *identifiers) {
            // Accepts integers alone. A string in the list would otherwise be converted by
            // toLongLong, with unreadable text becoming 0.
            const int type = identifier.metaType().id();
            if (type != QMetaType::LongLong && type != QMetaType::Int)
                continue;
            // Keywords removed since the copy are skipped.
            if (PLMKeyword::keywordWithID_inKeywordsArray(identifier.toLongLong(), m_document->keywordRoots()))
                entries.append(listEntryFor(identifier.toLongLong()));
        }
        // This project's payload with nothing usable left ends here. Going on to the text would
        // create again the keywords that were removed since the copy.
        if (identifiers->isEmpty() || entries.isEmpty()) {
            platform::beep();
            return;
        }
        placeEntries_atRow(entries, row);
        markItemChanged();
        postKeywordsChangedNotificationIfNecessary();
        return;
    }
    if (data->hasText()) {
        acceptStringFromPasteboard_atRow({data->text()}, row);
        return;
    }
    platform::beep();
}

// --- Drag and drop -------------------------------------------------------------------------------------------------

bool PLMKeywordsArrayController::isKeywordDragLocal(const QMimeData& data) const
{
    if (!m_document)
        return false;
    // Answers for the dragged keywords together: one that does not belong to this project makes
    // the whole drag foreign.
    const PLMKeywordList dragged = PLMKeyword::keywordsFromPasteboardData(data.data(PLMPasteboardTypeKeyword));
    // all_of is true for an empty list, so a drag without readable keywords has to be refused
    // separately.
    if (dragged.isEmpty())
        return false;
    // The project's own keywords: the same identifier and unique identifier in its tree.
    return std::all_of(dragged.begin(), dragged.end(), [this](const PLMKeywordPointer& keyword) {
        const PLMKeywordPointer own
            = PLMKeyword::keywordWithID_inKeywordsArray(keyword->keywordID(), m_document->keywordRoots());
        // The number alone is not enough, since another project can use the same one for a
        // different keyword.
        return own && own->uniqueID() == keyword->uniqueID();
    });
}

// Turns dragged keywords into entries, without repeats and in the dragged order. It does not check
// that they belong to the project; the drop code asks isKeywordDragLocal first.
QVariantList PLMKeywordsArrayController::entriesFromPasteboardKeywords(const QMimeData& data) const
{
    QVariantList entries;
    for (const PLMKeywordPointer& keyword : PLMKeyword::keywordsFromPasteboardData(data.data(PLMPasteboardTypeKeyword)))
        if (!entries.contains(listEntryFor(keyword->keywordID())))
            entries.append(listEntryFor(keyword->keywordID()));
    return entries;
}

bool PLMKeywordsArrayController::tableView_writeRowsWithIndexes_toPasteboard(
    platform::TableView& table, const platform::IndexSet& rows, QMimeData& data)
{
    // The base class writes its own drag data first; if it refuses the rows, nothing is added.
    if (!JXClassicDNDArrayController<QVariant>::tableView_writeRowsWithIndexes_toPasteboard(table, rows, data))
        return false;
    QVariantList entries;
    PLMKeywordList keywords;
    QStringList titles;
    for (qsizetype row : rows) {
        const QVariant entry = arrangedObjects().value(row);
        entries.append(entry);
        // A row without a known keyword still goes into the shared entries but is left out of the
        // keywords and titles; accepting a drop filters such entries out.
        if (const PLMKeywordPointer keyword = m_document
                ? PLMKeyword::keywordWithID_inKeywordsArray(listEntryKeywordID(entry), m_document->keywordRoots())
                : nullptr) {
            keywords.append(keyword);
            titles.append(keyword->title());
        }
    }
    // The same rows are offered as list entries for another keyword list, as keywords for places
    // that take those, and as comma-separated titles for text.
    data.setData(PLMPasteboardTypeInspectorKeywordShared, platform::writeBinaryPropertyList(entries));
    data.setData(PLMPasteboardTypeKeyword, PLMKeyword::pasteboardDataForKeywords(keywords));
    data.setText(titles.join(QStringLiteral(", ")));
    return true;
}

// Decides what a drag over the table would do, trying the richer types before plain text. None
// refuses it.
quint64 PLMKeywordsArrayController::tableView_validateDrop_proposedRow_proposedDropOperation(
    platform::TableView& table, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!m_item || !info.data)
        return platform::DragOperation::None;
    // Drops go between rows, never onto one, so the proposal is always turned into "above this
    // row".
    table.setDropRow(row, platform::TableViewDropOperation::Above);
    // Rows from another keyword list carry this type as well, so they too pass through the project
    // check here. Text is not used as a substitute when that check fails.
    if (info.data->hasFormat(PLMPasteboardTypeKeyword) && !isReorderingDrop(table, info))
        return isKeywordDragLocal(*info.data) ? platform::DragOperation::Move : platform::DragOperation::None;
    if (isReorderingDrop(table, info))
        return JXClassicDNDArrayController<QVariant>::tableView_validateDrop_proposedRow_proposedDropOperation(
            table, info, row, operation);
    // Reached by shared entries that come without the keyword type; they need a known drag source.
    if (info.data->hasFormat(PLMPasteboardTypeInspectorKeywordShared))
        return info.source ? platform::DragOperation::Copy : platform::DragOperation::None;
    return info.data->hasText() ? platform::DragOperation::Move : platform::DragOperation::None;
}

// Carries out the drop. Reordering is left to the base class; shared entries and keywords are
// checked against the project and placed; text becomes titles. Shared entries are tried before
// keywords because rows dragged from a keyword list carry both.
bool PLMKeywordsArrayController::tableView_acceptDrop_row_dropOperation(
    platform::TableView& table, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!m_item || !info.data)
        return false;
    // A negative row, as for a drop that hit no row, places the entries at the top.
    row = std::max(row, 0);
    bool accepted = false;
    if (isReorderingDrop(table, info)) {
        accepted = JXClassicDNDArrayController<QVariant>::tableView_acceptDrop_row_dropOperation(
            table, info, row, operation);
        storeEntries();
    } else if (info.data->hasFormat(PLMPasteboardTypeInspectorKeywordShared) && info.source) {
        const std::optional<QVariant> entries
            = platform::readPropertyList(info.data->data(PLMPasteboardTypeInspectorKeywordShared));
        // The data is read again and checked entry by entry. Valid ones are rebuilt with
        // listEntryFor, so additional keys are dropped and placeEntries_atRow can find the same
        // keyword by comparing entries.
        QVariantList valid;
        if (entries && entries->metaType().id() == QMetaType::QVariantList)
            for (const QVariant& entry : entries->toList().mid(0, MaximumPastedEntries))
                if (entry.metaType().id() == QMetaType::QVariantMap && listEntryKeywordID(entry) >= 0
                    && PLMKeyword::keywordWithID_inKeywordsArray(listEntryKeywordID(entry), m_document->keywordRoots()))
                    valid.append(listEntryFor(listEntryKeywordID(entry)));
        accepted = !valid.isEmpty();
        if (accepted)
            placeEntries_atRow(valid, row);
    } else if (info.data->hasFormat(PLMPasteboardTypeKeyword)) {
        const QVariantList entries
            = isKeywordDragLocal(*info.data) ? entriesFromPasteboardKeywords(*info.data) : QVariantList();
        accepted = !entries.isEmpty();
        if (accepted)
            placeEntries_atRow(entries, row);
    } else if (info.data->hasText()) {
        // Returns directly because the text path has already marked the item and posted the
        // notification.
        return acceptStringFromPasteboard_atRow({info.data->text()}, row);
    }
    // A refused drop changes nothing, not even the item's date.
    if (!accepted)
        return false;
    markItemChanged();
    postKeywordsChangedNotificationIfNecessary();
    return true;
}

// --- Table -----------------------------------------------------------------------------------------------------------

QVariant PLMKeywordsArrayController::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    // The colour column has no text value; drawCell paints it.
    if (!column || column->identifier != ListTitleColumn)
        return QVariant();
    return m_formatter.stringForObjectValue(qint64(listEntryKeywordID(arrangedObjects().value(row))))
        .value_or(QString());
}

// Paints the colour column and returns false for others, which are not drawn here.
bool PLMKeywordsArrayController::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn* column, int row)
{
    if (!column || column->identifier != ListColorColumn || !m_document)
        return false;
    const platform::Image chip = m_document->keywordsModel().iconForKeywordWithID_inView(
        listEntryKeywordID(arrangedObjects().value(row)), &view);
    // The 16-point chip sits 3 points in, leaving 3 on the right of the 22-point column. QRect's
    // centre is a whole number: for a row at y 40 and 21 high it is 50, so the chip runs from 42.5
    // to 58.5 with 2.5 above and below.
    chip.draw(painter, QRectF(option.rect.x() + 3, option.rect.center().y() - 7.5, 16, 16));
    return true;
}

// The tip belongs to the row's keyword, so the chip and the title show the same one.
std::optional<QString> PLMKeywordsArrayController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    if (!m_document)
        return std::nullopt;
    return m_document->keywordsModel().toolTipForKeywordWithID(listEntryKeywordID(arrangedObjects().value(row)));
}

bool PLMKeywordsArrayController::shouldEditTableColumn(platform::TableView&, const platform::TableColumn* column, int)
{
    return column && column->identifier == ListTitleColumn;
}

// Never holds the editor open: even a blank title may end the edit, and the empty row is removed
// afterwards.
bool PLMKeywordsArrayController::textShouldEndEditing(
    platform::TableView&, const QString& text, const platform::TableColumn*, int row)
{
    setTitle_ofEditedRow(text, row);
    return true;
}

// Runs after textShouldEndEditing has put the keyword in the row, when the editor no longer stands
// in the way of removing rows.
void PLMKeywordsArrayController::textDidEndEditing(platform::TableView&, const platform::TableColumn*, int row)
{
    // Also an edit that ended without text (Escape on a new row) leaves no empty row behind.
    finishEditedRow(row);
}

// Depending on the preference, Return adds a new keyword or edits the first selected title. Every
// path returns true, also the one that beeps for want of a selection.
std::optional<bool> PLMKeywordsArrayController::tableViewDidReceiveReturnKeyEvent_modifierFlags(
    JXTableView& view, quint64)
{
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateNewItemsOnReturn"))) {
        addNewKeyword();
        return true;
    }
    const platform::IndexSet selected = view.selectedRowIndexes();
    if (selected.isEmpty())
        platform::beep();
    else
        view.editColumn(1, int(*selected.begin()));
    return true;
}

// Returns true without a selection too; removeSelectedKeywords then does nothing.
std::optional<bool> PLMKeywordsArrayController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView&, quint64)
{
    removeSelectedKeywords();
    return true;
}

QMenu* PLMKeywordsArrayController::menuForTableView_rowIndexes_event(
    JXTableView& view, const platform::IndexSet&, const platform::Event&)
{
    if (!m_keywordsContextualMenu) {
        m_keywordsContextualMenu = new QMenu(&view);
        m_keywordsContextualMenu->setObjectName(QStringLiteral("keywordsContextualMenu"));
    }
    QMenu& menu = *m_keywordsContextualMenu;
    // One menu is kept and refilled for each opening. Clearing deletes its old actions along with
    // their connections, so a command is not connected twice.
    menu.clear();
    const bool selection = canCopySelection();
    QObject::connect(
        menu.addAction(platform::localized("Add Keyword")), &QAction::triggered, &menu, [this] { addNewKeyword(); });
    QAction* remove = menu.addAction(platform::localized("Remove Keywords"));
    remove->setEnabled(selection);
    QObject::connect(remove, &QAction::triggered, &menu, [this] { removeSelectedKeywords(); });
    menu.addSeparator();
    QAction* ascending = menu.addAction(platform::localized("Sort Ascending"));
    QAction* descending = menu.addAction(platform::localized("Sort Descending"));
    // Sorting works on the whole list, so it depends on there being rows and not on the selection.
    ascending->setEnabled(!arrangedObjects().isEmpty());
    descending->setEnabled(!arrangedObjects().isEmpty());
    QObject::connect(ascending, &QAction::triggered, &menu, [this] { sortKeywordsAscending(true); });
    QObject::connect(descending, &QAction::triggered, &menu, [this] { sortKeywordsAscending(false); });
    menu.addSeparator();
    QAction* copy = menu.addAction(platform::localized("Copy"));
    copy->setEnabled(selection);
    QObject::connect(copy, &QAction::triggered, &menu, [this] { copySelection(); });
    QAction* paste = menu.addAction(platform::localized("Paste"));
    paste->setEnabled(canAcceptPaste());
    QObject::connect(paste, &QAction::triggered, &menu, [this] { acceptPaste(); });
    menu.addSeparator();
    QAction* reveal = menu.addAction(platform::localized("Show in Project Keywords"));
    reveal->setEnabled(selection);
    QObject::connect(reveal, &QAction::triggered, &menu, [this] {
        // The selection is read again when the command is chosen, and the first selected row
        // decides which keyword is shown.
        const platform::IndexSet rows = m_table ? m_table->selectedRowIndexes() : platform::IndexSet();
        if (!rows.isEmpty() && m_document)
            m_document->showKeywordsPanelAndRevealKeywordWithID(
                listEntryKeywordID(arrangedObjects().value(*rows.begin())));
    });
    return &menu;
}

// Announces the copy, paste and context menu messages, whose handlers are in this class. A further
// message handled here by way of this check has to be added to the list.
bool PLMKeywordsArrayController::implementsTableViewMessage(JXTableViewMessage message) const
{
    return message == JXTableViewMessage::Copy || message == JXTableViewMessage::Paste
        || message == JXTableViewMessage::ContextMenu;
}

void PLMKeywordsArrayController::copySelectionFromTableView(JXTableView&)
{
    copySelection();
}

void PLMKeywordsArrayController::acceptPasteInTableView(JXTableView&)
{
    acceptPaste();
}

// Gives the table the same answer that copySelection checks before copying, so the command's state
// and its effect agree.
std::optional<bool> PLMKeywordsArrayController::tableViewCanCopySelection(JXTableView&)
{
    return canCopySelection();
}

std::optional<bool> PLMKeywordsArrayController::tableViewCanAcceptPaste(JXTableView&)
{
    return canAcceptPaste();
}
