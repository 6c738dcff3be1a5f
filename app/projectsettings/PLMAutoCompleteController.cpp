// The project settings sheet's Auto-Complete pane: the word list with a scope for each word, new words on
// Return, removal on Delete, copy and paste, and drops of entries from another project's list.

#include "app/projectsettings/PLMAutoCompleteController.h"
#include "app/document/PLMDocumentAutoCompleteList.h"

#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/TableColumn.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace plmautocompletecontroller {

// The project's notifications (their headers belong to the project).
const QString ListDidChange = QStringLiteral("PLMProjectAutoCompleteListDidChangeNotification");
const QString ScriptSettingsDidChange = QStringLiteral("PLMScriptSettingsDidChangeNotification");
const QString CreateNewItemsOnReturn = QStringLiteral("PLMCreateNewItemsOnReturn");
// These keys name the fields of an entry and also go into the property lists written for copy and
// drag, so renaming one would stop entries already on a clipboard from being read back. The column
// names below spell the same text but identify table columns.
const QString WordKey = QStringLiteral("word");
const QString ScopeKey = QStringLiteral("scope");
const QString WordColumn = QStringLiteral("word");
const QString ScopeColumn = QStringLiteral("scope");
// Negative numbers keep the two fixed choices apart from the script elements, whose scopes are
// their list positions from 0 up.
constexpr qint64 GeneralTextScope = -1;
constexpr qint64 AllScope = -2;

// Set while a pane hands its list to a project, so that no pane takes the notice for an outside change.
bool& isUpdatingDocument()
{
    // One flag serves the whole process, not one pane, because the observer in another open pane
    // has to see it too. It covers notices that arrive while saveAutoCompleteList is inside its
    // call to the port.
    static bool updating = false;
    return updating;
}

QVariantMap makeEntry(const QString& word, qint64 scope)
{
    return {{WordKey, word}, {ScopeKey, scope}};
}

// Two entries are the same when both word and scope agree. The word is compared with case, so
// "Anna" and "anna" differ, and "Anna" for general text (-1) differs from "Anna" for script
// element 0.
bool sameEntry(const QVariant& a, const QVariantMap& b)
{
    const QVariantMap map = a.toMap();
    return map.value(WordKey).toString() == b.value(WordKey).toString()
        && map.value(ScopeKey).toLongLong() == b.value(ScopeKey).toLongLong();
}

// An entry as it came from outside: a word (empty when missing) and a scope (general text when missing).
QVariantMap entryFromOutside(const QVariant& value)
{
    // The entry is rebuilt from its two known fields, so other keys in the source are dropped.
    const QVariantMap map = value.toMap();
    const QVariant scope = map.value(ScopeKey);
    // The validity test matters: a missing scope converted straight to a number would be 0, which
    // is the first script element and not general text.
    return makeEntry(map.value(WordKey).toString(), scope.isValid() ? scope.toLongLong() : GeneralTextScope);
}

// Missing data, another format and an unreadable property list all give an empty list, so callers
// need just one test for "nothing to take".
QVariantList entriesOnPasteboard(const QMimeData* data, const QString& type)
{
    QVariantList entries;
    if (!data || !data->hasFormat(type))
        return entries;
    const std::optional<QVariant> read = platform::readPropertyList(data->data(type));
    if (!read)
        return entries;
    // A lone dictionary is wrapped so that one entry and an array of entries are read by the same
    // loop. A plain string or number is wrapped as well, but then fails the map test below.
    const QVariantList list = read->typeId() == QMetaType::QVariantList ? read->toList() : QVariantList {*read};
    for (const QVariant& value : list)
        if (value.typeId() == QMetaType::QVariantMap)
            entries.append(entryFromOutside(value));
    return entries;
}

} // namespace plmautocompletecontroller

namespace plmac = plmautocompletecontroller;

// Registers a factory rather than a pane, so each call of the maker creates a fresh controller
// that belongs to its caller.
void PLMAutoCompleteController::install()
{
    PLMProjectSettingsSheetController::setAutoCompletePaneMaker(
        [] { return std::make_unique<PLMAutoCompleteController>(); });
}

// Subscribes to notices and nothing more. The view and the services come later, which is why the
// handlers test m_services and m_tableView before using them.
PLMAutoCompleteController::PLMAutoCompleteController()
{
    // Any project's notices: each pane answers those of its own project.
    m_observers.push_back(platform::observe(plmac::ListDidChange, nullptr, [this](const platform::Notification& n) {
        // Reloading replaces m_content, so a notice caused by a pane's own save must be ignored
        // here.
        if (m_services && n.object == m_services->notificationObject() && !plmac::isUpdatingDocument())
            updateContent();
    }));
    m_observers.push_back(
        platform::observe(plmac::ScriptSettingsDidChange, nullptr, [this](const platform::Notification& n) {
            if (!m_services || n.object != m_services->notificationObject())
                return;
            // The words are untouched by this notice, so unsaved edits stay. The choices must be
            // rebuilt before the reload because the scope column takes its text from them.
            updateScopePopUps();
            if (m_tableView)
                m_tableView->reloadData();
        }));
}

PLMAutoCompleteController::~PLMAutoCompleteController()
{
    // The handlers capture this object, so the subscriptions end before anything they use is taken
    // down.
    m_observers.clear();
    // The table refers back to this object as data source and delegate. Both links are cut before
    // the view is deleted, so the table cannot call into a half-destroyed controller.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    // The pointer is a QPointer, so it is null if a Qt parent has already deleted the view, and
    // deleting null does nothing. The table is a child of the view and goes with it.
    delete m_view.data();
}

void PLMAutoCompleteController::setServices(std::unique_ptr<PLMAutoCompleteListPort> services)
{
    m_services = std::move(services);
}

// Swaps the port without touching the working copy; updateContent has to follow to show the new
// project's words. With a null document, updateContent empties the list and saving stores nothing.
void PLMAutoCompleteController::setProjectDocument(PLMProjectPort* document)
{
    m_services = document ? makeDocumentAutoCompleteList(*document) : nullptr;
}

// Builds the view on first use, and again if the earlier one was deleted from outside, since the
// QPointer is then null.
QWidget* PLMAutoCompleteController::paneView()
{
    if (!m_view)
        buildView();
    return m_view;
}

QWidget* PLMAutoCompleteController::defaultFirstResponder()
{
    // The table does not exist until the view is built, so without this call the first request
    // would return null.
    paneView();
    return m_tableView;
}

void PLMAutoCompleteController::buildView()
{
    // The view starts without a parent, and the destructor deletes it if nobody else has. The
    // widgets below are parented to it, directly or through the layout.
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("AutoCompleteList"));
    auto* layout = new QVBoxLayout(m_view);
    auto* hint = new QLabel(
        platform::localized("Words offered for completion as you type in this project, and where they are offered."),
        m_view);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    m_tableView = new platform::TableView(m_view);
    m_tableView->setObjectName(QStringLiteral("autoCompleteTableView"));
    m_tableView->addTableColumn(platform::TableColumn::make(plmac::WordColumn, platform::localized("Word"), 260, true));
    m_tableView->addTableColumn(
        platform::TableColumn::make(plmac::ScopeColumn, platform::localized("Scope"), 180, true));
    m_tableView->setRowHeight(22);
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    // Copying is the sole operation offered for both values of the last argument, so dragging
    // words elsewhere does not take them out of this list.
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    // The scope column edits with a pop-up of the scope choices.
    m_tableView->setEditorMaker([this](QWidget* parent, int column, int row) -> QWidget* {
        const platform::TableColumn* shown = m_tableView->tableColumnAt(column);
        if (!shown || shown->identifier != plmac::ScopeColumn || row < 0 || row >= m_content.size())
            return nullptr;
        auto* popUp = new QComboBox(parent);
        const qint64 current = entryAt(row).value(plmac::ScopeKey).toLongLong();
        for (const auto& [tag, title] : m_scopeChoices)
            popUp->addItem(title, tag);
        // A scope beyond the project's elements keeps its number.
        if (popUp->findData(current) < 0)
            popUp->addItem(titleForScope(current), current);
        // The search cannot fail here: a scope that was not among the choices has just been added.
        popUp->setCurrentIndex(popUp->findData(current));
        // The activated signal comes from a user's choice and not from setCurrentIndex above, so
        // opening the pop-up does not write to the entry. With the pop-up as context, the
        // connection ends when the pop-up is deleted.
        QObject::connect(popUp, &QComboBox::activated, popUp,
            [this, popUp, row](int index) { setScopeAtRow(row, popUp->itemData(index).toLongLong()); });
        return popUp;
    });
    m_tableView->setDoubleAction([this](int row) {
        // The action passes a row but no column, so the column is worked out from the mouse
        // position, converted from screen to viewport coordinates.
        const int column = m_tableView->columnAt(m_tableView->viewport()->mapFromGlobal(QCursor::pos()).x());
        if (row >= 0 && row < m_content.size() && column >= 0)
            m_tableView->editColumn(column, row);
    });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    layout->addWidget(m_tableView, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+"), m_view);
    add->setObjectName(QStringLiteral("addButton"));
    add->setFixedWidth(32);
    QObject::connect(add, &QPushButton::clicked, add, [this] { insertNewWord(); });
    auto* remove = new QPushButton(QStringLiteral("-"), m_view);
    remove->setObjectName(QStringLiteral("removeButton"));
    remove->setFixedWidth(32);
    QObject::connect(remove, &QPushButton::clicked, remove, [this] { removeSelectedEntries(); });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// --- The list -------------------------------------------------------------------------------------------------

QVariantMap PLMAutoCompleteController::entryAt(int row) const
{
    // Outside the range the result is an empty map, whose scope would read as 0, a real script
    // element. Callers that use the scope therefore check the row first.
    return row >= 0 && row < m_content.size() ? m_content.at(row).toMap() : QVariantMap();
}

void PLMAutoCompleteController::updateScopePopUps()
{
    // Assigning the list discards the previous project's elements. The two fixed choices remain
    // even without services.
    m_scopeChoices = {{plmac::GeneralTextScope, platform::localized("General Text")},
        {plmac::AllScope, platform::localized("All (Text & Scripts)")}};
    if (!m_services)
        return;
    const QList<std::optional<QString>> elements = m_services->scriptElementTitles();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // An absent title and an empty one are told apart. In the unlocalized text, the titles
        // "Scene", empty and absent give "Script (Scene)" with tag 0, "Script (Untitled Element)"
        // with tag 1 and "Script (Unknown)" with tag 2.
        const QString title = !elements.at(i) ? platform::localized("Unknown")
            : elements.at(i)->isEmpty()       ? platform::localized("Untitled Element")
                                              : *elements.at(i);
        m_scopeChoices.append({qint64(i), QStringLiteral("%1 (%2)").arg(platform::localized("Script"), title)});
    }
}

// Looks through the choices as last built, so updateScopePopUps must have run. With three script
// elements, scope 7 matches nothing and shows as "Script (Unknown)", while the entry keeps its 7.
QString PLMAutoCompleteController::titleForScope(qint64 scope) const
{
    for (const auto& [tag, title] : m_scopeChoices)
        if (tag == scope)
            return title;
    return QStringLiteral("%1 (%2)").arg(platform::localized("Script"), platform::localized("Unknown"));
}

// Replaces the working copy with the project's list, so edits that were not saved are lost.
// Without services the list ends up empty.
void PLMAutoCompleteController::updateContent()
{
    updateScopePopUps();
    m_content.clear();
    if (m_services)
        for (const QVariant& entry : m_services->autoCompleteList())
            m_content.append(entry.toMap());
    if (m_tableView)
        m_tableView->reloadData();
}

void PLMAutoCompleteController::saveAutoCompleteList()
{
    // Text still in an open cell is not yet part of m_content, which is what gets handed over, so
    // editing is ended first.
    if (m_tableView && m_tableView->isEditing())
        m_tableView->endEditing(nullptr, true);
    if (!m_services)
        return;
    // The flag is raised just around the call that makes the project announce the change; left on,
    // it would make panes ignore real outside changes.
    plmac::isUpdatingDocument() = true;
    m_services->setAutoCompleteList(m_content);
    plmac::isUpdatingDocument() = false;
}

// A word already listed with the same scope is neither added nor saved. Otherwise the whole
// working copy is stored, including other pending edits, so updateContent must have loaded the
// project's list beforehand.
void PLMAutoCompleteController::addWord_scope(const QString& word, qint64 scope)
{
    if (m_tableView && m_tableView->isEditing())
        m_tableView->endEditing(nullptr, true);
    const QVariantMap entry = plmac::makeEntry(word, scope);
    for (const QVariant& existing : std::as_const(m_content))
        if (plmac::sameEntry(existing, entry))
            return;
    m_content.append(entry);
    if (m_tableView)
        m_tableView->reloadData();
    saveAutoCompleteList();
}

void PLMAutoCompleteController::selectRows(int first, int count)
{
    if (!m_tableView)
        return;
    m_tableView->selectRowIndexes(platform::IndexSet::range(first, count));
    if (count > 0)
        m_tableView->scrollRowToVisible(first);
}

void PLMAutoCompleteController::insertNewWord()
{
    // May be called before the pane was shown, and everything below needs the table.
    paneView();
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    // The new row goes below the last selected one: with rows 1 and 3 selected it becomes row 4.
    // With no selection it goes to the end.
    const int row = selected.isEmpty() ? int(m_content.size()) : int(selected.toList().last()) + 1;
    m_content.insert(row, plmac::makeEntry(QString(), plmac::GeneralTextScope));
    // The table must learn of the new row before that row can be selected and edited.
    m_tableView->reloadData();
    selectRows(row, 1);
    // The word is typed at once.
    m_tableView->editColumn(m_tableView->columnWithIdentifier(plmac::WordColumn), row);
}

void PLMAutoCompleteController::removeSelectedEntries()
{
    const QList<qsizetype> rows = m_tableView ? m_tableView->selectedRowIndexes().toList() : QList<qsizetype>();
    // Removes from the highest row down, because each removal shifts the rows after it. With rows
    // 1 and 3 selected, removing 1 first would move the old row 3 to 2. Only the working copy
    // changes until the list is saved.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        if (*row < m_content.size())
            m_content.removeAt(*row);
    if (m_tableView)
        m_tableView->reloadData();
}

void PLMAutoCompleteController::setScopeAtRow(int row, qint64 scope)
{
    if (row < 0 || row >= m_content.size())
        return;
    // The map inside the variant is not edited in place: a copy is changed and put back.
    QVariantMap entry = entryAt(row);
    entry.insert(plmac::ScopeKey, scope);
    m_content[row] = entry;
    if (m_tableView)
        m_tableView->reloadDataForRowIndexes(platform::IndexSet {qsizetype(row)});
}

// --- Copy and paste -------------------------------------------------------------------------------------------

bool PLMAutoCompleteController::canCopySelection() const
{
    // Also false before the view is built, which lets copySelection use the table without a
    // further null test.
    return m_tableView && !m_tableView->selectedRowIndexes().isEmpty();
}

void PLMAutoCompleteController::copySelection()
{
    if (!canCopySelection()) {
        platform::beep();
        return;
    }
    QVariantList entries;
    for (const qsizetype row : m_tableView->selectedRowIndexes())
        if (row < m_content.size())
            entries.append(m_content.at(row));
    auto* data = new QMimeData();
    data->setData(PLMAutoCompleteListCopyType, platform::writeXMLPropertyList(entries));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Looks at the format and not at the content, so paste can still beep when the data holds no
// usable entry.
bool PLMAutoCompleteController::canPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasFormat(PLMAutoCompleteListCopyType);
}

void PLMAutoCompleteController::paste()
{
    const QVariantList entries
        = plmac::entriesOnPasteboard(QApplication::clipboard()->mimeData(), PLMAutoCompleteListCopyType);
    if (entries.isEmpty()) {
        platform::beep();
        return;
    }
    paneView();
    const platform::IndexSet selected = m_tableView->selectedRowIndexes();
    const int first = selected.isEmpty() ? int(m_content.size()) : int(selected.toList().last()) + 1;
    // Entries keep their copied order. Two entries pasted with row 4 as the last selected land in
    // rows 5 and 6, and both end up selected.
    int at = first;
    // Pasted words are taken as they are, also when the list has them already.
    for (const QVariant& entry : entries)
        m_content.insert(at++, entry);
    m_tableView->reloadData();
    selectRows(first, int(entries.size()));
}

// --- Table protocols ------------------------------------------------------------------------------------------

int PLMAutoCompleteController::numberOfRows(platform::TableView&)
{
    // The table draws straight from m_content, so code that changes the number of entries must
    // reload it.
    return int(m_content.size());
}

QVariant PLMAutoCompleteController::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_content.size())
        return {};
    const QVariantMap entry = entryAt(row);
    if (column->identifier == plmac::WordColumn)
        return entry.value(plmac::WordKey).toString();
    // The scope is shown as its title, not its number; setObjectValue makes the way back by
    // searching for the title.
    return titleForScope(entry.value(plmac::ScopeKey).toLongLong());
}

// Takes an edited cell into the working copy. A scope title that matches no choice leaves the
// entry as it was.
void PLMAutoCompleteController::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_content.size())
        return;
    if (column->identifier == plmac::WordColumn) {
        QVariantMap entry = entryAt(row);
        entry.insert(plmac::WordKey, value.toString());
        m_content[row] = entry;
        return;
    }
    // The pop-up's choice arrives as its title.
    for (const auto& [tag, title] : m_scopeChoices)
        if (title == value.toString()) {
            setScopeAtRow(row, tag);
            return;
        }
}

bool PLMAutoCompleteController::shouldEditTableColumn(platform::TableView&, const platform::TableColumn* column, int)
{
    return column != nullptr;
}

// The dragged rows are written as one array that entriesOnPasteboard can read. When no row is
// valid, the result is false and the drag data stays untouched.
bool PLMAutoCompleteController::writeRows(platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    QVariantList entries;
    for (const qsizetype row : rows)
        if (row < m_content.size())
            entries.append(m_content.at(row));
    if (entries.isEmpty())
        return false;
    data.setData(PLMAutoCompleteListDragType, platform::writeXMLPropertyList(entries));
    return true;
}

quint64 PLMAutoCompleteController::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int, platform::TableViewDropOperation)
{
    // The list is not reordered by dragging: only another list's entries are taken.
    if (!info.data || info.source == &view || !info.data->hasFormat(PLMAutoCompleteListDragType))
        return platform::DragOperation::None;
    // The drop is aimed at the table as a whole. Row -1 is the value that acceptDrop turns into
    // the end of the list.
    view.setDropRow(-1, platform::TableViewDropOperation::On);
    return platform::DragOperation::Copy;
}

bool PLMAutoCompleteController::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (!info.data || info.source == &view)
        return false;
    // A row out of range means append. With five entries, -1 and 9 both become 5, while 2 inserts
    // before the third entry.
    int at = row < 0 || row > m_content.size() ? int(m_content.size()) : row;
    // Unlike paste, a drop skips entries already listed. The test runs against the growing list,
    // so a pair repeated within the drop goes in once.
    for (const QVariant& value : plmac::entriesOnPasteboard(info.data, PLMAutoCompleteListDragType)) {
        const QVariantMap entry = value.toMap();
        bool listed = false;
        for (const QVariant& existing : std::as_const(m_content))
            listed = listed || plmac::sameEntry(existing, entry);
        if (!listed)
            m_content.insert(at++, entry);
    }
    view.reloadData();
    return true;
}

// Returning true marks the key as handled, also when the answer was just a beep or there was
// nothing to delete. Other keys return false.
bool PLMAutoCompleteController::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        // The user's setting decides what Return does: start a new word, or edit the word in the
        // first selected row.
        if (platform::UserDefaults::standard().boolForKey(plmac::CreateNewItemsOnReturn))
            insertNewWord();
        else if (const platform::IndexSet selected = m_tableView->selectedRowIndexes(); selected.isEmpty())
            platform::beep();
        else
            m_tableView->editColumn(
                m_tableView->columnWithIdentifier(plmac::WordColumn), int(selected.toList().first()));
        return true;
    }
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        removeSelectedEntries();
        return true;
    }
    if (event.modifierFlags & platform::ModifierFlag::Command) {
        // Lower case lets the shortcut work when Shift or Caps Lock makes the character a capital.
        const QString key = event.characters.toLower();
        if (key == QLatin1String("c")) {
            copySelection();
            return true;
        }
        if (key == QLatin1String("v")) {
            paste();
            return true;
        }
    }
    return false;
}
