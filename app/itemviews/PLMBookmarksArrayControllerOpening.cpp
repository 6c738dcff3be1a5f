// Opening bookmarks: double-click and Return as the open preference says, the context and action-button
// menus with their tests, and each menu command.
#include "framework/foundation/JXCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPixmap>
#include <QScopeGuard>

#include <functional>

namespace records = PLMBookmarkRecords;

namespace bookmarksopening {

// Callers pass the English literals and the lookup of the translation happens here, so a text that
// is already localized must not be passed in. The three empty strings stand where further buttons
// would go, leaving OK alone, and the answer is dropped because there is nothing to choose.
void alert(const char* message, const char* information)
{
    JXRunAlertPanel(platform::localized(message), platform::localized(information), platform::localized("OK"),
        QString(), QString(), QString());
}

// Decides which outside files an editor can load. The suffix is tested first because a web page's
// MIME type, such as text/html, matches none of the three media prefixes. "Chapter.HTML" is
// lowered to "html" and passes, "photo.png" passes as image/png, and "notes.pdf" fails as
// application/pdf.
bool isWebOrMediaFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("webarchive") || extension == QLatin1String("html")
        || extension == QLatin1String("xhtml"))
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    return type.startsWith(QLatin1String("image/")) || type.startsWith(QLatin1String("audio/"))
        || type.startsWith(QLatin1String("video/"));
}

// The menu owns the new action and is also the context of the connection, so the callback goes
// away with either of them. Callbacks that capture the controller still need it to outlive the
// menu.
QAction* addItem(QMenu& menu, const char* title, std::function<void()> action)
{
    QAction* item = menu.addAction(platform::localized(title));
    QObject::connect(item, &QAction::triggered, &menu, std::move(action));
    return item;
}

// A separator unless the menu is empty or already ends with one.
void addSeparatorIfNecessary(QMenu& menu)
{
    // Lets each group of entries ask for a separator without knowing whether an earlier group
    // added anything, so skipped groups leave no doubled or leading lines.
    const QList<QAction*> actions = menu.actions();
    if (!actions.isEmpty() && !actions.last()->isSeparator())
        menu.addSeparator();
}

} // namespace bookmarksopening

using namespace bookmarksopening;

// --- Double-click and the open preference
// -----------------------------------------------------------------------------

void PLMBookmarksArrayController::openDoubleClickedBookmark(int row)
{
    // A double-click can report a row outside the list, for example -1 below the last row; such
    // clicks do nothing and do not beep.
    if (row < 0 || row >= rowCount() || !m_table)
        return;
    // A list that renames on double-click does not open on it: the return below also applies when
    // the row refuses editing. Column 0 is the table's single column, and the null column passed
    // to the test stands for it.
    if (m_allowsDoubleClickRenaming) {
        if (shouldEditTableColumn(*m_table, nullptr, row))
            m_table->editColumn(0, row);
        return;
    }
    // What opens is the table's selected row, not the row argument, which has served its purpose
    // in the range test and the renaming above.
    if (!m_table->selectedRowIndexes().isEmpty())
        openSelectedBookmarkInPreferredEditor();
}

// Samples the keys held at this moment. Code that already knows the modifiers, or must not depend
// on the keyboard, calls the other form directly.
void PLMBookmarksArrayController::openSelectedBookmarkInPreferredEditor()
{
    openSelectedBookmarkInPreferredEditor_modifiers(QApplication::keyboardModifiers());
}

void PLMBookmarksArrayController::openSelectedBookmarkInPreferredEditor_modifiers(Qt::KeyboardModifiers modifiers)
{
    // The last test guards against a table selection that lies beyond the current list. Without it
    // recordAtRow would give an empty map, and the row would be treated as a bookmark with no
    // content instead of ending in a beep.
    if (!m_table || !m_document || m_table->selectedRowIndexes().isEmpty() || m_table->selectedRow() >= rowCount()) {
        platform::beep();
        return;
    }
    const QVariantMap record = recordAtRow(m_table->selectedRow());
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        // The record holds a reference to the item and not the item itself, so a bookmark can
        // outlast the document it names. This is reported in words, since a beep would not explain
        // why the row is still listed.
        if (!item) {
            alert("Bookmark not found.", "The linked document could not be found - it may have been deleted.");
            return;
        }
        // This flag is on by default and wins over both the modifiers and the open preference;
        // those count only once a host has switched it off.
        if (m_doubleClickOpensQuickReferenceOnly) {
            m_document->showQuickReferencePanelsForBinderDocuments({item});
            return;
        }
        records::openItemAsDoubleClickPrefers(
            *m_document, item, modifiers, records::OtherEditorOpening::OrQuickReference);
        return;
    }
    const std::optional<QUrl> url = URLForBookmark(record);
    if (!url) {
        platform::beep();
        return;
    }
    // A missing local file gets its own message before any attempt to open it. URLs that are not
    // local files cannot be tested here, so their failure shows up below as openURLOutside
    // returning false.
    if (url->isLocalFile() && !QFileInfo::exists(url->toLocalFile())) {
        alert("Bookmark not found.", "The linked file could not be found - it may have been deleted.");
        return;
    }
    if (!openURLOutside(*url))
        alert("Bookmark could not be opened.", "The bookmark could not be opened from the specified URL.");
}

// Returns false when the desktop refuses the URL, and callers answer that with an alert. The
// question is asked here rather than in the callers, so each route that opens through this method
// gets it.
bool PLMBookmarksArrayController::openURLOutside(const QUrl& url)
{
    if (!records::opensWithoutAsking(url)) {
        // A program, a desktop entry or an unusual scheme can start anything: the writer decides.
        const qint64 answer = JXRunAlertPanel(platform::localized("Open this bookmark?"),
            platform::localized("\"%1\" will be opened by another program, which may run it.").arg(url.toString()),
            platform::localized("Open"), platform::localized("Cancel"), QString(), QString());
        // Any answer but 1000 leaves the URL unopened, yet the result is true: the writer's
        // refusal counts as handled. Returning false would make the callers follow a cancelled
        // question with a "could not be opened" alert.
        if (answer != 1000)
            return true;
    }
    return platform::Workspace::openURL(url);
}

// The event's own flags are ignored, because the opening method reads the held keys itself. The
// result is true even after the beep, so Return counts as handled with an empty selection too.
std::optional<bool> PLMBookmarksArrayController::tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView&, quint64)
{
    if (m_table && !m_table->selectedRowIndexes().isEmpty())
        openSelectedBookmarkInPreferredEditor();
    else
        platform::beep();
    return true;
}

std::optional<bool> PLMBookmarksArrayController::tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView&, quint64)
{
    // Unlike Return, Space reports false without a selection and makes no sound.
    if (!m_table || m_table->selectedRowIndexes().isEmpty())
        return false;
    showQuickRefOrQuickLookForRows(m_table->selectedRowIndexes());
    return true;
}

std::optional<bool> PLMBookmarksArrayController::tableView_quickLookForRows(
    JXTableView&, const platform::IndexSet& rows)
{
    // Just a single row within the list is previewed. Several rows are ignored silently and still
    // reported as handled, whereas the Space key passes the whole selection on.
    if (rows.count() == 1 && *rows.begin() < rowCount())
        showQuickRefOrQuickLookForRows(rows);
    return true;
}

// False for no URL and for any URL that is not a local file, so a web link never counts as
// existing. Tests that also accept links therefore write !url->isLocalFile() || fileExists(url).
bool PLMBookmarksArrayController::fileExists(const std::optional<QUrl>& url) const
{
    return url && url->isLocalFile() && QFileInfo::exists(url->toLocalFile());
}

// The first row decides the way for all of them. With a file in row 2 and an item in row 5, only
// the file is previewed; with the item in row 2, the rows go to quick reference panels and those
// that resolve to no item drop out.
void PLMBookmarksArrayController::showQuickRefOrQuickLookForRows(const platform::IndexSet& rows)
{
    if (rows.isEmpty() || !m_document)
        return;
    const QVariantMap first = recordAtRow(*rows.begin());
    if (!records::isInternal(first) && !records::urlString(first).isEmpty()) {
        const std::optional<QUrl> url = URLForBookmark(first);
        // Three cases end in a beep: text that gives no URL, a record without a path, and a local
        // file that is gone. Checking here keeps a preview from being started for a file that
        // cannot be shown.
        if (!url || pathForBookmark(first).isEmpty() || (url->isLocalFile() && !fileExists(url))) {
            platform::beep();
            return;
        }
        previewURL(*url);
        return;
    }
    PLMBinderDocumentList items;
    for (const qsizetype row : rows)
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(recordAtRow(row)))
            items.append(item);
    // Deleted documents were skipped in the loop, so one stale bookmark does not stop the others
    // from opening. The beep is left for the case where nothing resolved.
    if (items.isEmpty())
        platform::beep();
    else
        m_document->showQuickReferencePanelsForBinderDocuments(items);
}

// --- Tests -----------------------------------------------------------------------------------------------------------

bool PLMBookmarksArrayController::bookmarkCanBeOpenedInEditors(const QVariantMap& record) const
{
    if (!m_document)
        return false;
    // In full screen an internal bookmark qualifies if its item is text, and an outside one does
    // not qualify at all. Outside full screen any item that still exists will do, while an outside
    // file must be a web page or media file.
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        return item && (!m_document->isFullScreen() || item->isTextType());
    }
    if (m_document->isFullScreen() || records::urlString(record).isEmpty())
        return false;
    const QString path = pathForBookmark(record);
    return !path.isEmpty() && isWebOrMediaFile(path);
}

// One suitable row is enough, and an empty set gives false. The command behind this test can
// therefore receive unsuitable rows as well and has to sort them out again itself.
bool PLMBookmarksArrayController::bookmarksCanBeOpenedInEditorsAtRowIndexes(const platform::IndexSet& rows) const
{
    return std::any_of(rows.begin(), rows.end(),
        [this](qsizetype row) { return row < rowCount() && bookmarkCanBeOpenedInEditors(recordAtRow(row)); });
}

// A copyholder shows one document, hence the demand for exactly one row. Full screen is excluded
// here on top of the editor test, which would still accept text items there.
bool PLMBookmarksArrayController::bookmarksCanBeOpenedInAssistantEditorsAtRowIndexes(
    const platform::IndexSet& rows) const
{
    return rows.count() == 1 && m_document && !m_document->isFullScreen()
        && bookmarksCanBeOpenedInEditorsAtRowIndexes(rows);
}

bool PLMBookmarksArrayController::bookmarksCanBeOpenedInFinderAtRowIndexes(const platform::IndexSet& rows) const
{
    return std::any_of(rows.begin(), rows.end(), [this](qsizetype row) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
            // Text items do not count, since an external editor is offered for media and other
            // non-text items. openBookmarksWithFinderFromContextualMenu repeats this condition row
            // by row, so the two must change together.
            return item && !item->isTextType();
        }
        const std::optional<QUrl> url = URLForBookmark(record);
        return url && (!url->isLocalFile() || fileExists(url));
    });
}

// Not const like its neighbours, because the delegate receives the controller itself by non-const
// reference. Collections and special root folders are left out before the delegate sees the list.
bool PLMBookmarksArrayController::bookmarksCanBeOpenedInQuickRefAtRowIndexes(const platform::IndexSet& rows)
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(recordAtRow(row));
        if (item && !item->isRepresentedCollectionType() && !item->isSpecialRootFolderType())
            items.append(item);
    }
    // The host can forbid but not force: its true has no effect when no item is left, and nullopt
    // falls through to the list's own answer. With two rows of which one is a root folder, the
    // host judges one item; a false disables the command and nullopt enables it.
    if (m_delegate) {
        if (const std::optional<bool> answer
            = m_delegate->bookmarksArrayController_canOpenBinderDocumentsInQuickReference(*this, items))
            return !items.isEmpty() && *answer;
    }
    return !items.isEmpty();
}

// Internal items qualify by this one type, while outside bookmarks qualify as any link or as a
// local file that exists.
bool PLMBookmarksArrayController::bookmarksCanBeOpenedInQuickLookAtRowIndexes(const platform::IndexSet& rows) const
{
    return std::any_of(rows.begin(), rows.end(), [this](qsizetype row) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
            return item && item->type() == 26;
        }
        const std::optional<QUrl> url = URLForBookmark(record);
        return url && (!url->isLocalFile() || fileExists(url));
    });
}

bool PLMBookmarksArrayController::bookmarksCanBeRevealedInBinderAtRowIndexes(const platform::IndexSet& rows) const
{
    // The binder cannot be seen while composition mode covers the project window.
    if (!m_document || m_document->isMainWindowHiddenByFullScreenCompositionWindow())
        return false;
    return std::any_of(
        rows.begin(), rows.end(), [this](qsizetype row) { return bool(binderDocumentForBookmark(recordAtRow(row))); });
}

bool PLMBookmarksArrayController::bookmarksCanBeRevealedInFinderAtRowIndexes(const platform::IndexSet& rows) const
{
    return std::any_of(rows.begin(), rows.end(), [this](qsizetype row) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
            // An item qualifies only if its media file is an alias, that is, a file kept elsewhere
            // that can be shown there. revealInFinderFromContextualMenu applies the same three
            // conditions to each row.
            return item && !item->isTextType() && item->mediaFileIsAlias();
        }
        return fileExists(URLForBookmark(record));
    });
}

platform::IndexSet PLMBookmarksArrayController::rowIndexesForContextualAction() const
{
    const platform::IndexSet selected = m_table ? m_table->selectedRowIndexes() : platform::IndexSet();
    // With rows 1 and 3 selected, a click on 3 gives both, a click on 5 gives row 5 alone, and -1
    // gives both. The clicked row is remembered after the menu closes, so one that has meanwhile
    // fallen off the end of the list is treated as no click.
    if (m_menuClickedRow < 0 || m_menuClickedRow >= rowCount() || selected.contains(m_menuClickedRow))
        return selected;
    return {m_menuClickedRow};
}

// --- Menus -----------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::fillBinderMenu(QMenu& menu)
{
    // The menu is filled again each time it is about to open, so the old entries have to go first
    // or the binder would be listed twice. Without a document the menu stays empty.
    menu.clear();
    if (!m_document)
        return;
    // One entry per item, nested as in the binder; a group is choosable itself, first in its submenu.
    std::function<void(QMenu&, const PLMBinderDocumentList&)> add = [&](QMenu& into,
                                                                        const PLMBinderDocumentList& items) {
        for (const PLMBinderDocumentPointer& item : items) {
            const QString title = m_document->displayTitleForBinderDocument(item);
            const QIcon icon(QPixmap::fromImage(m_document->iconForBinderDocument(item).rasterised(QSize(16, 16))));
            // Takes the item by copy, since the loop variable is gone by the time the entry is
            // triggered. The recursive function itself is captured by reference, which works
            // because it runs only during this call.
            const auto choose = [this, item] { addInternalBookmarkForBinderDocument(item); };
            if (item->binderChildren().isEmpty()) {
                QObject::connect(into.addAction(icon, title), &QAction::triggered, &into, choose);
                continue;
            }
            QMenu* submenu = into.addMenu(icon, title);
            QObject::connect(submenu->addAction(icon, title), &QAction::triggered, submenu, choose);
            submenu->addSeparator();
            add(*submenu, item->binderChildren());
        }
    };
    PLMBinderDocumentList roots;
    // The document's list may hold items of any depth. Starting from those without a parent and
    // reaching the rest through their children keeps a nested item from also appearing at the top
    // level.
    for (const PLMBinderDocumentPointer& item : m_document->allBinderDocuments())
        if (!item->binderParent())
            roots.append(item);
    add(menu, roots);
}

// Appends without clearing, so it expects a new menu, and it needs m_document, which the menu
// builder has tested before calling. An item with children becomes a submenu whose first entry
// opens the item itself, because a submenu's title cannot be chosen.
void PLMBookmarksArrayController::fillSubdocumentsMenu(QMenu& menu, const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = m_document->displayTitleForBinderDocument(item);
        const auto open = [this, item] { openBookmarkSubdocument(item); };
        if (item->binderChildren().isEmpty()) {
            QObject::connect(menu.addAction(title), &QAction::triggered, &menu, open);
            continue;
        }
        QMenu* submenu = menu.addMenu(title);
        QObject::connect(submenu->addAction(title), &QAction::triggered, submenu, open);
        submenu->addSeparator();
        fillSubdocumentsMenu(*submenu, item->binderChildren());
    }
}

void PLMBookmarksArrayController::updateContextualMenu_isActionButtonMenu_rowIndexes(
    QMenu& menu, bool actionButton, const platform::IndexSet& rows)
{
    namespace id = plmcommand;
    // The action-button menu keeps the button's own first item.
    const QList<QAction*> actions = menu.actions();
    // Works on a copy of the action list, so removing entries does not shift the indexes. Deletion
    // is deferred to the event loop because the menu may be rebuilt while one of its actions is
    // still delivering its signal.
    for (qsizetype index = actionButton ? 1 : 0; index < actions.size(); ++index) {
        menu.removeAction(actions.at(index));
        actions.at(index)->deleteLater();
    }
    // Removing a submenu's entry does not delete the submenu, which stays a child of this menu.
    // Without this loop each rebuild would leave another set of them behind.
    for (QMenu* old : menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();

    QMenu* binderMenu = new QMenu(platform::localized("Add Internal Bookmark"), &menu);
    binderMenu->setObjectName(
        actionButton ? QStringLiteral("GearButtonAddInternalDocMenu") : QStringLiteral("AddInternalDocMenu"));
    // Filled now and again at each opening, so titles, icons and nesting follow the binder even if
    // it changes while the context menu exists. The submenu is the connection's context, which
    // ends the callback with it.
    QObject::connect(binderMenu, &QMenu::aboutToShow, binderMenu, [this, binderMenu] { fillBinderMenu(*binderMenu); });
    fillBinderMenu(*binderMenu);
    menu.addMenu(binderMenu);
    // Each item of a menu command is enabled as the command's validation answers for these rows.
    std::vector<std::pair<QAction*, platform::CommandId>> commandItems;
    // Records the entry with its command id so that the guard below can set its state. Entries
    // added through plain addItem skip this and stay enabled; they are added only under conditions
    // that already fit their command.
    const auto addCommandItem
        = [&menu, &commandItems](const char* title, const platform::CommandId& command, std::function<void()> action) {
              commandItems.emplace_back(addItem(menu, title, std::move(action)), command);
          };
    // Runs on every way out, including the early return for no rows, so no entry misses its
    // validation. It must be declared after commandItems: locals are destroyed in reverse order,
    // and the guard still reads that list.
    const auto validateCommandItems = qScopeGuard([this, &commandItems, &rows] {
        for (const auto& [item, command] : commandItems)
            item->setEnabled(validateMenuAction(command, rows));
    });
    addCommandItem("Add External Bookmark", id::addExternalBookmarkFromContextualMenu,
        [this] { addExternalBookmarkFromContextualMenu(); });
    addCommandItem(
        "Add External File Bookmark...", id::addExternalBookmarkFromFile, [this] { addExternalBookmarkFromFile(); });
    // Without rows the menu ends after the three add entries, which need no bookmark to act on.
    // The code below relies on this, as it takes the first row without asking again.
    if (rows.isEmpty() || !m_document)
        return;

    // Whether a host has editors to open into is its own setting, separate from what the rows
    // hold. Full screen drops the whole group even for text items that pass the editor test.
    if (bookmarksCanBeOpenedInEditorsAtRowIndexes(rows) && m_menuCanOpenInEditors) {
        if (!m_document->isFullScreen()) {
            addSeparatorIfNecessary(menu);
            // The two entries share one command id and therefore one state; they differ in the
            // tag, 0 for the current editor and 1 for the other.
            addCommandItem("Open in Current Editor", id::openBookmarksInEditorFromContextualMenu,
                [this] { openBookmarksInEditorFromContextualMenu(0); });
            addCommandItem("Open in Other Editor", id::openBookmarksInEditorFromContextualMenu,
                [this] { openBookmarksInEditorFromContextualMenu(1); });
            if (bookmarksCanBeOpenedInAssistantEditorsAtRowIndexes(rows)) {
                menu.addSeparator();
                // A split type of 0 gets a single copyholder entry. Any other value gets one entry
                // per editor, with the same tags 0 and 1 as the editor commands.
                if (m_document->documentSplitType() == 0) {
                    addItem(menu, "View on Copyholder", [this] { openBookmarkInAssistantEditorFromContextualMenu(0); });
                } else {
                    addItem(menu, "View on Current Editor's Copyholder",
                        [this] { openBookmarkInAssistantEditorFromContextualMenu(0); });
                    addItem(menu, "View on Other Editor's Copyholder",
                        [this] { openBookmarkInAssistantEditorFromContextualMenu(1); });
                }
            }
        }
    }
    // Kept in a variable because the outside group further down needs to know whether this group
    // has already started a section.
    const bool quickReference = bookmarksCanBeOpenedInQuickRefAtRowIndexes(rows);
    if (quickReference) {
        addSeparatorIfNecessary(menu);
        addCommandItem("Open as Quick Reference", id::openAsQuickReferenceFromContextualMenu,
            [this] { openAsQuickReferenceFromContextualMenu(); });
    }
    // A folder bookmark lists its subdocuments, which open where the host says.
    if (rows.count() == 1 && m_canOpenFolderSubdocuments && m_delegate) {
        const PLMBinderDocumentPointer folder = binderDocumentForBookmark(recordAtRow(*rows.begin()));
        if (folder && !folder->binderChildren().isEmpty() && folder->treatAsFolder()) {
            QMenu* subdocuments = new QMenu(platform::localized("Subdocuments"), &menu);
            subdocuments->setObjectName(QStringLiteral("Subdocs:") + folder->uniqueID());
            fillSubdocumentsMenu(*subdocuments, folder->binderChildren());
            menu.addMenu(subdocuments);
        }
    }
    const bool quickLook = bookmarksCanBeOpenedInQuickLookAtRowIndexes(rows);
    const bool outside = bookmarksCanBeOpenedInFinderAtRowIndexes(rows);
    // Quick Look and the outside entry continue the quick reference section when there is one, and
    // open a section of their own when there is not.
    if (!quickReference && (quickLook || outside))
        addSeparatorIfNecessary(menu);
    if (quickLook)
        addCommandItem("Open in Quick Look", id::openInQuickLookFromContextualMenu,
            [this] { openInQuickLookFromContextualMenu(); });
    if (outside) {
        const bool allInternal = std::all_of(
            rows.begin(), rows.end(), [this](qsizetype row) { return records::isInternal(recordAtRow(row)); });
        const std::optional<QUrl> url = rows.count() == 1 ? URLForBookmark(recordAtRow(*rows.begin())) : std::nullopt;
        // Internal rows go to an external editor and one link is opened as a link; everything else
        // gets the general wording. Two web links also read "Open with Default Application",
        // because url is filled for a single row only.
        const char* title = allInternal    ? "Open in External Editor"
            : (url && !url->isLocalFile()) ? "Open Link"
                                           : "Open with Default Application";
        addCommandItem(title, id::openBookmarksWithFinderFromContextualMenu,
            [this] { openBookmarksWithFinderFromContextualMenu(); });
    }
    const bool revealInBinder = bookmarksCanBeRevealedInBinderAtRowIndexes(rows);
    const bool revealInFiles = bookmarksCanBeRevealedInFinderAtRowIndexes(rows);
    if (revealInBinder || revealInFiles)
        addSeparatorIfNecessary(menu);
    if (revealInBinder)
        addCommandItem(
            "Reveal in Binder", id::revealInBinderFromContextualMenu, [this] { revealInBinderFromContextualMenu(); });
    if (revealInFiles)
        addCommandItem("Show in File Manager", id::revealInFinderFromContextualMenu,
            [this] { revealInFinderFromContextualMenu(); });
    if (rows.count() == 1)
        addItem(menu, "Copy URL", [this] { copyURL(); });
    addSeparatorIfNecessary(menu);
    if (rows.count() == 1) {
        // An item's title belongs to the document, so the entry renames it in the row. An outside
        // bookmark has a title and a URL of its own, which the popover edits together.
        if (records::isInternal(recordAtRow(*rows.begin())))
            addItem(menu, "Rename Document", [this] { renameBookmarkFromContextualMenu(); });
        else
            addItem(menu, "Edit Bookmark", [this] { editExternalBookmarkFromContextualMenu(); });
    }
    addItem(menu, rows.count() == 1 ? "Delete Selected Bookmark" : "Delete Selected Bookmarks",
        [this] { deleteBookmarksFromContextualMenu(); });
}

QMenu* PLMBookmarksArrayController::menuForTableView_rowIndexes_event(
    JXTableView& view, const platform::IndexSet& rows, const platform::Event&)
{
    if (!m_contextualMenu)
        return nullptr;
    // The clicked row has to be stored before rowIndexesForContextualAction is asked. The commands
    // ask it again when they run, so they act on the same rows the menu was built for; the rows
    // passed in by the table are not used.
    m_menuClickedRow = view.clickedRow();
    updateContextualMenu_isActionButtonMenu_rowIndexes(*m_contextualMenu, false, rowIndexesForContextualAction());
    Q_UNUSED(rows);
    return m_contextualMenu;
}

void PLMBookmarksArrayController::registerMenuCommands()
{
    namespace id = plmcommand;
    using Controller = PLMBookmarksArrayController;
    // For entries whose sender carries the chosen item. A sender without one gives a null pointer,
    // which the two commands using this ignore silently.
    const auto item
        = [](QObject* sender) { return platform::senderRepresentedObject(sender).value<PLMBinderDocumentPointer>(); };
    // Enabled whatever rows are chosen, or none.
    m_menuCommands.add(id::addInternalBookmarkFromContextualMenu, [this, item](QObject* sender) {
        if (const PLMBinderDocumentPointer chosen = item(sender))
            addInternalBookmarkForBinderDocument(chosen);
    });
    m_menuCommands.add(id::addExternalBookmarkFromContextualMenu, [this] { addExternalBookmarkFromContextualMenu(); });
    m_menuCommands.add(id::addExternalBookmarkFromFile, [this] { addExternalBookmarkFromFile(); });
    m_menuCommands.add(id::openBookmarkSubdocument, [this, item](QObject* sender) {
        if (const PLMBinderDocumentPointer chosen = item(sender))
            openBookmarkSubdocument(chosen);
    });
    // The rest need rows, then the test of what the rows hold.
    const auto onRows = [this](bool (Controller::*test)(const platform::IndexSet&) const) {
        return [this, test](platform::MenuItemState&) {
            return !m_rowsBeingValidated.isEmpty() && (this->*test)(m_rowsBeingValidated);
        };
    };
    // One id serves both editors, and the sender's tag tells them apart: 1 is the other editor,
    // any other value the current one.
    m_menuCommands.add(
        id::openBookmarksInEditorFromContextualMenu,
        [this](QObject* sender) { openBookmarksInEditorFromContextualMenu(int(platform::senderTag(sender))); },
        onRows(&Controller::bookmarksCanBeOpenedInEditorsAtRowIndexes));
    // Written out instead of using onRows, which accepts const tests only, while the quick
    // reference test is not const.
    m_menuCommands.add(
        id::openAsQuickReferenceFromContextualMenu, [this] { openAsQuickReferenceFromContextualMenu(); },
        [this](platform::MenuItemState&) {
            return !m_rowsBeingValidated.isEmpty() && bookmarksCanBeOpenedInQuickRefAtRowIndexes(m_rowsBeingValidated);
        });
    m_menuCommands.add(
        id::openBookmarksWithFinderFromContextualMenu, [this] { openBookmarksWithFinderFromContextualMenu(); },
        onRows(&Controller::bookmarksCanBeOpenedInFinderAtRowIndexes));
    // Two ids share one action and one test, so the general Quick Look command and the menu's own
    // entry cannot drift apart.
    m_menuCommands.add(
        {id::openInQuickLookFromContextualMenu, jxcommand::quickLookPreviewItems},
        [this](QObject*) { openInQuickLookFromContextualMenu(); },
        onRows(&Controller::bookmarksCanBeOpenedInQuickLookAtRowIndexes));
    m_menuCommands.add(
        id::revealInBinderFromContextualMenu, [this] { revealInBinderFromContextualMenu(); },
        onRows(&Controller::bookmarksCanBeRevealedInBinderAtRowIndexes));
    m_menuCommands.add(
        id::revealInFinderFromContextualMenu, [this] { revealInFinderFromContextualMenu(); },
        onRows(&Controller::bookmarksCanBeRevealedInFinderAtRowIndexes));
}

bool PLMBookmarksArrayController::validateMenuAction(const platform::CommandId& action, const platform::IndexSet& rows)
{
    // The member carries the rows to the validators and is emptied straight after, so a later
    // query cannot see old rows. A validator must not call this method itself: the inner call
    // would clear the rows of the outer one.
    m_rowsBeingValidated = rows;
    platform::MenuItemState item;
    const std::optional<bool> enabled = m_menuCommands.validate(action, item);
    m_rowsBeingValidated = {};
    // Any other command of the menus needs a row.
    return enabled.value_or(!rows.isEmpty());
}

// --- Commands --------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::openBookmarksInEditorFromContextualMenu(int tag)
{
    if (!m_document)
        return;
    PLMBinderDocumentList items;
    QString path;
    // Gathers all items that resolve but only the first outside file that exists. For a file, an
    // item and another file the result is the item alone, since items take precedence below and a
    // path counts only when there are none.
    for (const qsizetype row : rowIndexesForContextualAction()) {
        const QVariantMap record = recordAtRow(row);
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record))
            items.append(item);
        else if (!records::isInternal(record) && path.isEmpty() && QFileInfo::exists(pathForBookmark(record)))
            path = pathForBookmark(record);
    }
    const auto editor = tag == 1 ? PLMProjectBookmarksPort::Editor::Other : PLMProjectBookmarksPort::Editor::Current;
    if (!items.isEmpty()) {
        m_document->openBinderDocumentsInEditor(items, editor);
    } else if (!path.isEmpty()) {
        if (!m_document->loadFileInEditor(path, editor))
            platform::beep();
    } else {
        alert("Bookmarks not found.",
            "The linked documents could not be found - they may have been deleted from the project.");
    }
}

void PLMBookmarksArrayController::openBookmarkInAssistantEditorFromContextualMenu(int tag)
{
    const platform::IndexSet rows = rowIndexesForContextualAction();
    // The menu offers this for a single row; the test repeats it because the rows are worked out
    // afresh when the command runs.
    if (rows.count() != 1 || !m_document) {
        platform::beep();
        return;
    }
    const auto editor = tag == 1 ? PLMProjectBookmarksPort::Editor::Other : PLMProjectBookmarksPort::Editor::Current;
    const QVariantMap record = recordAtRow(*rows.begin());
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        if (!item)
            alert("Bookmark not found.",
                "The linked document could not be found - it may have been deleted from the project.");
        else
            m_document->openBinderDocumentOnCopyholder(item, editor);
        return;
    }
    const std::optional<QUrl> url = URLForBookmark(record);
    // Only an existing local file can go on a copyholder, so a web link ends in the alert as well.
    if (fileExists(url))
        m_document->loadURLOnCopyholder(*url, editor);
    else
        alert("Bookmark not found.", "The linked file could not be found.");
}

void PLMBookmarksArrayController::openBookmarksWithFinderFromContextualMenu()
{
    if (!m_document)
        return;
    PLMBinderDocumentList items;
    bool opened = false;
    // Outside bookmarks open one by one as they are met, each with its own question if needed,
    // while items are collected and handed over together afterwards.
    for (const qsizetype row : rowIndexesForContextualAction()) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
            if (item && !item->isTextType())
                items.append(item);
            continue;
        }
        const std::optional<QUrl> url = URLForBookmark(record);
        // The call stands before the || on purpose. The other way round, the first success would
        // short-circuit the rest and later bookmarks would not open. A question the writer
        // declines also counts as opened and so brings no alert.
        if (url && (!url->isLocalFile() || fileExists(url)))
            opened = openURLOutside(*url) || opened;
    }
    // Once items have been handed over there is no alert, even if an outside bookmark among the
    // rows failed to open.
    if (!items.isEmpty()) {
        m_document->openBinderDocumentsInExternalEditor(items);
        return;
    }
    if (!opened)
        alert("Bookmarks could not be opened.", "The bookmarks could not be opened from the specified URLs.");
}

void PLMBookmarksArrayController::openAsQuickReferenceFromContextualMenu()
{
    if (!m_document)
        return;
    PLMBinderDocumentList items;
    for (const qsizetype row : rowIndexesForContextualAction()) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(recordAtRow(row));
        // The same filter as in bookmarksCanBeOpenedInQuickRefAtRowIndexes. The menu is enabled
        // when any row passes, so a mixed selection still brings collections and root folders
        // here.
        if (item && !item->isRepresentedCollectionType() && !item->isSpecialRootFolderType())
            items.append(item);
    }
    if (items.isEmpty())
        alert("Bookmarks not found.",
            "The linked documents could not be found - they may have been deleted from the project.");
    else
        m_document->showQuickReferencePanelsForBinderDocuments(items);
}

void PLMBookmarksArrayController::openInQuickLookFromContextualMenu()
{
    if (!m_document || !m_table)
        return;
    // Previews one row, so it does not use rowIndexesForContextualAction. With rows 1 to 3
    // selected and a click on 2, row 2 is shown; without a valid click it is the table's selected
    // row.
    int row = m_menuClickedRow >= 0 && m_menuClickedRow < rowCount() ? m_menuClickedRow : -1;
    if (row < 0 && !m_table->selectedRowIndexes().isEmpty())
        row = m_table->selectedRow();
    if (row < 0 || row >= rowCount())
        return;
    const QVariantMap record = recordAtRow(row);
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        if (!item) {
            platform::beep();
            return;
        }
        // The path is asked for without resolving aliases, unlike in the file manager command, and
        // the display title goes along so the panel need not show a bare file name.
        m_document->showQuickLookPanelWithURL_title(
            QUrl::fromLocalFile(m_document->filePathForBinderDocument_resolvingAliases(item, false)),
            m_document->displayTitleForBinderDocument(item));
        return;
    }
    if (const std::optional<QUrl> url = URLForBookmark(record))
        previewURL(*url);
}

void PLMBookmarksArrayController::previewURL(const QUrl& url)
{
    // The preview opens files in their programs: what could run something goes the asking way.
    if (url.isLocalFile() && records::opensWithoutAsking(url))
        m_document->showQuickLookPanelWithURL_title(url, QString());
    else if (!openURLOutside(url))
        alert("Bookmark could not be opened.", "The bookmark could not be opened from the specified URL.");
}

void PLMBookmarksArrayController::copyURL()
{
    // The rows of the command: a right-click outside the selection copies the clicked row's link.
    const platform::IndexSet rows = rowIndexesForContextualAction();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    // Of several rows only the first is copied; the menu offers the command for one row.
    const QVariantMap record = recordAtRow(*rows.begin());
    std::optional<QUrl> url;
    QString string;
    if (records::isInternal(record)) {
        string = itemLinkForUUID(records::documentUUID(record));
        url = QUrl(string);
    } else if ((url = URLForBookmark(record))) {
        // The encoded form suits both a URI list and plain text: a space in a file name becomes
        // %20, so the link stays in one piece when pasted.
        string = url->toString(QUrl::FullyEncoded);
    }
    if (string.isEmpty()) {
        platform::beep();
        return;
    }
    auto data = std::make_unique<QMimeData>();
    if (url)
        data->setData(QStringLiteral("text/uri-list"), string.toUtf8() + "\r\n");
    data->setText(string);
    // The clipboard takes ownership of the data, hence the release; keeping the unique_ptr would
    // delete the object twice.
    QApplication::clipboard()->setMimeData(data.release());
}

void PLMBookmarksArrayController::revealInBinderFromContextualMenu()
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rowIndexesForContextualAction())
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(recordAtRow(row)))
            items.append(item);
    // Rows that are outside bookmarks or whose document is gone were passed over, so the rest are
    // revealed together in one call. The beep means that not one row led to an item.
    if (items.isEmpty() || !m_document)
        platform::beep();
    else
        m_document->revealBinderDocumentsInBinder(items);
}

void PLMBookmarksArrayController::revealInFinderFromContextualMenu()
{
    bool shown = false;
    for (const qsizetype row : rowIndexesForContextualAction()) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
            if (item && !item->isTextType() && item->mediaFileIsAlias())
                shown = platform::Workspace::selectFile(
                            m_document->filePathForBinderDocument_resolvingAliases(item, true))
                    || shown;
            continue;
        }
        const std::optional<QUrl> url = URLForBookmark(record);
        if (fileExists(url))
            shown = platform::Workspace::selectFile(url->toLocalFile()) || shown;
    }
    // One file shown is enough to stay quiet; rows that do not qualify are not reported singly.
    if (!shown)
        alert("Bookmarks could not be opened.", "The bookmarks could not be opened from the specified URLs.");
}

void PLMBookmarksArrayController::deleteBookmarksFromContextualMenu()
{
    const platform::IndexSet rows = rowIndexesForContextualAction();
    if (rows.isEmpty())
        platform::beep();
    else
        removeObjectsAtArrangedObjectIndexes(rows);
}

void PLMBookmarksArrayController::renameBookmarkFromContextualMenu()
{
    const platform::IndexSet rows = rowIndexesForContextualAction();
    if (rows.count() != 1) {
        platform::beep();
        return;
    }
    // The clicked row may lie outside the selection, so it is selected first; the title being
    // edited then belongs to the row the table shows as selected.
    selectRowIndexesWithSelectActionIfNecessary(rows);
    startEditingTitleAtRow(*rows.begin());
}

void PLMBookmarksArrayController::editExternalBookmarkFromContextualMenu()
{
    const platform::IndexSet rows = rowIndexesForContextualAction();
    if (rows.count() != 1) {
        platform::beep();
        return;
    }
    selectRowIndexesWithSelectActionIfNecessary(rows);
    const QVariantMap record = recordAtRow(*rows.begin());
    // Passes the record's own title rather than the one the row displays, so a title made up from
    // the file name is not offered as if it had been typed. The URL may be nullopt when the record
    // gives none.
    showEditPopoverAtRow(*rows.begin(), records::title(record), URLForBookmark(record));
}

void PLMBookmarksArrayController::openBookmarkSubdocument(const PLMBinderDocumentPointer& item)
{
    // The tests run in this order so that the host is called only with an item. A missing item, a
    // missing host and a host that answers false all sound the same to the writer.
    if (!item || !m_delegate || !m_delegate->bookmarksArrayController_openBookmarkSubdocument(*this, item))
        platform::beep();
}
