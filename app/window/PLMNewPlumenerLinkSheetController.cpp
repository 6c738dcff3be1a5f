/*
 * Runs the link sheet from start to finish: it records the text view, the item being edited and
 * the range to link, refills a browser from the binder and shows the sheet. The current tab steers
 * what OK does: canEndSheetWithOK checks the input that tab needs, and sheetDidEnd either links to
 * the item selected in the browser or makes a new item and links to that. The text view and the
 * edited item are not owned, so they are looked up again when needed and may be null by then. The
 * recorded state is cleared once the sheet has ended.
 */
#include "app/window/PLMNewPlumenerLinkSheetController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QColumnView>

#include <QColumnView>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::Range;

namespace plmnewlinksheet {

// Browser rows carry the item's unique ID under this role; it is the only tie between a row and
// its item.
constexpr int UUIDRole = Qt::UserRole + 1;
constexpr int RowHeight = 22;

// Rows of one height, the icon and title vertically centred.
class BrowserRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is fixed; the width still comes from the text. 22 leaves 6 pixels around the
    // 16-pixel icons.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), RowHeight);
    }
};

// Decides whether a selection is worth linking as it stands. "Ch. 1" is, "---" and an empty string
// are not. An attachment character counts too, so a selection holding just an attachment can carry
// the link.
bool hasAlphanumeric(const QString& text)
{
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber() || c == platform::AttachmentCharacter; });
}

// Sets link and tool tip as a pair; linkToNewItem later takes the same two out of the typing
// attributes, so a third attribute added here has to be removed there as well.
void addLinkAttributes(platform::TextStorage& storage, Range range, const QString& uuid)
{
    storage.addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid), range);
    storage.addAttribute(platform::ToolTipAttributeName, QString(), range);
}

// Null on either side gives false, so callers may pass the view of an editor that is absent.
bool contains(const QWidget* outer, const QWidget* inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

} // namespace plmnewlinksheet

PLMNewPlumenerLinkSheetController::PLMNewPlumenerLinkSheetController()
    : PLMItemCreationSheetController(
        PLMNewLinkSheetDestinationPopUpShowsContainersOnly, QStringLiteral("PlumenerLinkDestinationGroupUUID"))
{
}

PLMNewPlumenerLinkSheetController::~PLMNewPlumenerLinkSheetController() = default;

QString PLMNewPlumenerLinkSheetController::sheetTitle() const
{
    return platform::localized("Link to Document");
}

// The QPointer clears itself when the view is destroyed while the sheet is up, and the cast then
// gives null. Callers have to test the result.
platform::TextView* PLMNewPlumenerLinkSheetController::textView() const
{
    return dynamic_cast<platform::TextView*>(m_textView.data());
}

// Wraps the pane it is handed in the first of two tabs and builds the browser as the second. The
// tab positions, 0 for a new item and 1 for an existing one, are used as bare numbers throughout
// this class, so the order of the addTab calls must stay.
void PLMNewPlumenerLinkSheetController::placeNewDocumentPane(QVBoxLayout& layout, QWidget* pane)
{
    m_tabView = new QTabWidget(layout.parentWidget());
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->addTab(pane, platform::localized("New Document"));
    m_browser = new QColumnView(m_tabView);
    m_browser->setObjectName(QStringLiteral("plumenerLinksBrowser"));
    m_browserModel = new QStandardItemModel(m_browser);
    m_browser->setModel(m_browserModel);
    m_browser->setItemDelegate(new plmnewlinksheet::BrowserRowDelegate(m_browser));
    m_browser->setMinimumHeight(220);
    m_browser->setMinimumWidth(540);
    m_browser->setColumnWidths({170, 170, 170, 170, 170, 170, 170, 170});
    QFont font = m_browser->font();
    font.setPointSize(12);
    m_browser->setFont(font);
    m_browser->setIconSize(QSize(16, 16));
    m_tabView->addTab(m_browser, platform::localized("Existing Document"));
    // Opening the browser tab looks up whatever title has been typed by then, replacing the
    // browser's selection if an item matches. The tab view is the context object, so the
    // connection goes when it does.
    QObject::connect(m_tabView, &QTabWidget::currentChanged, m_tabView, [this](int index) {
        if (index == 1) {
            selectFirstBinderDocumentMatchingTitleInLinkBrowser(titleTextField()->text());
            m_browser->setFocus(Qt::OtherFocusReason);
        } else {
            titleTextField()->setFocus(Qt::OtherFocusReason);
        }
    });
    layout.addWidget(m_tabView);
}

// --- The browser ----------------------------------------------------------------------------------------------

void PLMNewPlumenerLinkSheetController::updateInterface()
{
    using namespace plmnewlinksheet;
    PLMItemCreationSheetController::updateInterface();
    PLMProjectPort* project = mainDocument();
    PLMBinderController* binder = binderController();
    if (!m_browserModel)
        return;
    // Remembered as an item and not as an index, because clear() invalidates all the model's
    // indexes.
    const PLMBinderDocumentPointer selected = binderDocumentSelectedInLinksBrowser();
    // Cleared before the project is tested, so without a project or binder the browser ends up
    // empty and shows no stale rows.
    m_browserModel->clear();
    if (!project || !binder)
        return;
    // Depth first: a row is appended to its parent, which then owns it, before its own children
    // are added. It is a std::function because a lambda held in auto could not call itself by
    // name.
    const std::function<void(QStandardItem*, const PLMBinderDocumentList&)> add
        = [&](QStandardItem* parent, const PLMBinderDocumentList& items) {
              for (const PLMBinderDocumentPointer& item : items) {
                  auto* row = new QStandardItem(
                      QIcon(QPixmap::fromImage(
                          PLMItemIconsPort::of(project)->iconForBinderDocument(item).rasterised(QSize(16, 16)))),
                      item->displayTitleForMainDocument(project));
                  row->setData(item->uniqueID(), UUIDRole);
                  row->setEditable(false);
                  parent->appendRow(row);
                  add(row, item->binderChildren());
              }
          };
    add(m_browserModel->invisibleRootItem(), binder->contents());
    if (selected)
        selectBinderDocumentInLinksBrowser(selected);
}

// Takes the first title that contains the text, ignoring case, in the order the project lists its
// items; a later exact match does not win. With "one", an item titled "Alone" is chosen if it
// comes before "One". An empty title or no match leaves the selection alone.
void PLMNewPlumenerLinkSheetController::selectFirstBinderDocumentMatchingTitleInLinkBrowser(const QString& title)
{
    PLMProjectPort* project = mainDocument();
    if (title.isEmpty() || !project)
        return;
    for (const PLMBinderDocumentPointer& item :
        PLMProjectItemsPort::of(project)->allBinderDocumentsExcludingTrashedItems()) {
        if (item->displayTitleForMainDocument(project).contains(title, Qt::CaseInsensitive)) {
            selectBinderDocumentInLinksBrowser(item);
            return;
        }
    }
}

// Finds the row by walking down from the top, since the model has no direct lookup from item to
// row. If a step has no row, the method returns and the current selection stays.
void PLMNewPlumenerLinkSheetController::selectBinderDocumentInLinksBrowser(const PLMBinderDocumentPointer& item)
{
    using namespace plmnewlinksheet;
    if (!item || !m_browserModel)
        return;
    PLMBinderDocumentList path;
    // Prepending turns the climb from child to parent into a path from the top: for C inside B
    // inside A it is A, B, C.
    for (PLMBinderDocumentPointer step = item; step; step = step->binderParent())
        path.prepend(step);
    // An invalid index stands for the model's root, so the first pass searches the top-level rows.
    QModelIndex index;
    for (const PLMBinderDocumentPointer& step : path) {
        const int rows = m_browserModel->rowCount(index);
        QModelIndex found;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = m_browserModel->index(row, 0, index);
            if (child.data(UUIDRole).toString() == step->uniqueID()) {
                found = child;
                break;
            }
        }
        if (!found.isValid())
            return;
        index = found;
    }
    m_browser->setCurrentIndex(index);
}

// Resolves the current row's ID through the binder at each call. The result does not depend on
// which tab is showing, so callers check the tab themselves.
PLMBinderDocumentPointer PLMNewPlumenerLinkSheetController::binderDocumentSelectedInLinksBrowser() const
{
    PLMBinderController* binder = binderController();
    if (!m_browser || !binder)
        return nullptr;
    const QModelIndex index = m_browser->currentIndex();
    if (!index.isValid())
        return nullptr;
    return binder->binderDocumentForUniqueID(index.data(plmnewlinksheet::UUIDRole).toString());
}

// --- Starting and ending ------------------------------------------------------------------------------------

void PLMNewPlumenerLinkSheetController::editPlumenerLinkInTextView_forBinderDocument_existingLink(
    platform::TextView& view, const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem)
{
    using namespace plmnewlinksheet;
    // sheetDidEnd clears the view, the item and the range, so an old sheet has to be ended before
    // the new values are stored.
    if (isSheetShowing())
        endSheetWithReturnCode(0);
    m_textView = &view;
    m_currentItem = item;
    // The result is not needed here, but the title field and the tab view are used below without a
    // null test, so the window has to be in place by now.
    window();
    updateInterface();
    selectStoredDestinationGroup();
    m_rangeForLink = view.selectedRange();
    QString title;
    const QString selected = view.string().mid(m_rangeForLink.location, m_rangeForLink.length);
    // A selection with nothing to link shrinks to a caret at its start: "---" at 40 gives location
    // 40, length 0, and no proposed title, so a new link's text is inserted there. "Storm" at 40
    // keeps length 5 and becomes the link itself.
    if (!hasAlphanumeric(selected))
        m_rangeForLink.length = 0;
    else
        title = PLMProposedTitleFromText(selected);
    titleTextField()->setText(title);
    if (linkedItem) {
        // Changing to this tab runs the handler that selects by title, so the linked item is
        // selected afterwards or the title match could replace it.
        m_tabView->setCurrentIndex(1);
        selectBinderDocumentInLinksBrowser(linkedItem);
    } else {
        // Blocked so that the tab handler does not run and move the focus before the sheet is
        // shown.
        const QSignalBlocker blocker(m_tabView);
        m_tabView->setCurrentIndex(0);
        selectFirstBinderDocumentMatchingTitleInLinkBrowser(title);
    }
    beginSheetOnWindow(view.window());
}

// Each tab is checked for its own input only: an empty title does not matter when linking to an
// existing item, nor a missing selection when making a new one.
bool PLMNewPlumenerLinkSheetController::canEndSheetWithOK()
{
    if (m_tabView->currentIndex() == 0 && titleTextField()->text().isEmpty()) {
        JXRunAlertPanel(platform::localized("No link title provided."),
            platform::localized("Please enter a title for the new document to which the link will be made."), QString(),
            QString(), QString(), QString());
        return false;
    }
    if (m_tabView->currentIndex() == 1 && !binderDocumentSelectedInLinksBrowser()) {
        JXRunAlertPanel(platform::localized("No valid binder document selected."),
            platform::localized("Please select a binder document for the link."), QString(), QString(), QString(),
            QString());
        return false;
    }
    return true;
}

void PLMNewPlumenerLinkSheetController::sheetDidEnd(qint64 returnCode)
{
    // 1 is the OK code. The view may have gone in the meantime, and then nothing is linked.
    if (returnCode == 1 && textView()) {
        if (m_tabView->currentIndex() == 1)
            linkToExistingItem();
        else
            linkToNewItem();
    }
    // Comes last because both link methods read the state this clears.
    clearLinkState();
}

void PLMNewPlumenerLinkSheetController::clearLinkState()
{
    m_textView = nullptr;
    m_currentItem.reset();
    m_rangeForLink = Range::notFound();
}

// Cancels the sheet when the item whose text is being linked is about to go. The view is dropped
// first, so sheetDidEnd finds none and cannot write a link into text that is being deleted.
void PLMNewPlumenerLinkSheetController::binderDocumentsWillBeDeleted(const PLMBinderDocumentList& items)
{
    const PLMBinderDocumentPointer current = m_currentItem.lock();
    if (isSheetShowing() && current && items.contains(current)) {
        m_textView = nullptr;
        endSheetWithReturnCode(0);
    }
}

void PLMNewPlumenerLinkSheetController::linkToExistingItem()
{
    platform::TextView* view = textView();
    const PLMBinderDocumentPointer target = binderDocumentSelectedInLinksBrowser();
    PLMMainWindowController* window = mainWindowController();
    if (!view || !target || target->uniqueID().isEmpty() || !window) {
        platform::beep();
        return;
    }
    // The selection is moved to the range to be linked and put back afterwards. With a zero length
    // it is left alone, and the link is made with the view's own selection.
    const QList<Range> remembered = view->selectedRanges();
    if (m_rangeForLink.length != 0)
        view->setSelectedRange(m_rangeForLink);
    window->createPlumenerLinkInTextView_forBinderDocument_linkID(*view, m_currentItem.lock(), target->uniqueID());
    // Making the link may change the text's length, so the old selection returns only if it still
    // fits: one ending at 15 is restored in a text of 20 characters but not in one of 12. Of
    // several ranges, just the first comes back.
    if (!remembered.isEmpty() && remembered.first().length > 0 && view->textStorage()
        && remembered.last().max() <= view->textStorage()->length())
        view->setSelectedRange(remembered.first());
}

// The order matters: the view's consent, then the item, then the text. A failure before the item
// is inserted leaves the binder and the text as they were, though the chosen group has already
// been stored.
void PLMNewPlumenerLinkSheetController::linkToNewItem()
{
    using namespace plmnewlinksheet;
    platform::TextView* view = textView();
    PLMProjectPort* project = mainDocument();
    PLMBinderController* binder = binderController();
    platform::TextStorage* storage = view ? view->textStorage() : nullptr;
    if (!view || !project || !binder || !storage)
        return;
    const PLMBinderDocumentPointer group = selectedDestinationGroup();
    storeDestinationGroup(group);
    QString title = titleTextField()->text();
    // The title may also be inserted into the text, where a line break or tab would split the
    // link: "a\tb" becomes "a b".
    title.replace(u'\n', u' ').replace(u'\t', u' ');
    Range range = m_rangeForLink;
    // The text may have changed since the sheet opened. A recorded range of 40 to 47 in a text now
    // 45 long is dropped for a caret at the start of the current selection, and the title is
    // inserted there.
    if (range.isNotFound() || range.max() > storage->length())
        range = Range(view->selectedRange().location, 0);
    // The text view is asked first: a refused change makes no item.
    const bool allowed = range.length > 0 ? view->shouldChangeTextInRange(range, std::nullopt)
                                          : view->shouldChangeTextInRange(range, title);
    if (!allowed) {
        platform::beep();
        return;
    }
    // The item is only prepared at this point; its search strings are set before it joins the
    // binder further down.
    const PLMBinderDocumentPointer item
        = binder->preparedNewDefaultDocumentForGroup_title_currentTextMode(group, title, 0);
    if (!item)
        return;
    const PLMBinderDocumentPointer current = m_currentItem.lock();
    // An edited item titled "Storm" gives "Note on: Storm". Both arguments go into one arg() call,
    // so a "%1" inside a title is not expanded again.
    const QString synopsis = current
        ? QStringLiteral("%1 %2").arg(platform::localized("Note on:"), current->displayTitleForMainDocument(project))
        : platform::localized("Note");
    PLMProjectSearchStringsPort::of(project)
        ->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
            item, QString(), synopsis, QString(), QString());
    binder->insertBinderDocument_inParent_atIndex(item, group, -1);
    if (PLMMainWindowController* window = mainWindowController())
        window->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(item, current);
    // Drops what is registered with the project's undo manager up to and including the insertion.
    // It has to stay ahead of the text edit, or undo steps registered there could be lost as well.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(project)->undoManager())
        undo->removeAllActions();
    PLMProjectChangesPort::of(project)->setHasChanges(true);

    storage->beginEditing();
    // Existing text keeps its wording and gains only the link, even if the user changed the title
    // in the sheet. This agrees with the question put to the view above, which had no replacement
    // string.
    if (range.length > 0) {
        addLinkAttributes(*storage, range, item->uniqueID());
    } else {
        storage->replaceCharacters(range, platform::AttributedString(title, view->typingAttributes()));
        // The range was an empty caret; it has to cover the inserted title before the link is
        // applied. "Storm" inserted at 12 makes it location 12, length 5.
        range.length = title.size();
        addLinkAttributes(*storage, range, item->uniqueID());
    }
    storage->endEditing();
    // What is typed next is not part of the link.
    platform::Attributes typing = view->typingAttributes();
    typing.remove(platform::LinkAttributeName);
    typing.remove(platform::ToolTipAttributeName);
    view->setTypingAttributes(typing);
    // Closes the change that shouldChangeTextInRange opened, so it must be reached whenever that
    // call has agreed and the text was edited.
    view->didChangeText();
    if (platform::UndoManager* undo = view->undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Document Link"));
    if (current)
        PLMItemChangesPort::of(project)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            current, PLMMainTextChange, false);
    openNewLinkedItem(item, dynamic_cast<QWidget*>(view));
}

// Chooses an editor from where the link was made, then follows the stored mode. Modes that need an
// editor fall back to the quick reference panel when the text view lies outside the project
// window.
void PLMNewPlumenerLinkSheetController::openNewLinkedItem(const PLMBinderDocumentPointer& item, QWidget* viewWidget)
{
    using plmnewlinksheet::contains;
    PLMProjectPort* project = mainDocument();
    PLMMainWindowController* window = mainWindowController();
    if (!project)
        return;
    // 0 is a mode of its own, so an unset preference is tested for explicitly and becomes 2.
    const qint64 mode = platform::UserDefaults::standard().objectForKey(PLMNewPlumenerLinksOpenMode).isValid()
        ? platform::UserDefaults::standard().integerForKey(PLMNewPlumenerLinksOpenMode)
        : 2;
    const bool inProjectWindow = window && viewWidget && viewWidget->window() == window->window();
    PLMDocumentViewController* editor = nullptr;
    // The editor holding the text view is preferred; a view elsewhere in the same window uses the
    // current editor. A non-null editor therefore implies a non-null window, which case 1 relies
    // on.
    if (inProjectWindow) {
        if (contains(window->mainDocumentViewController() ? window->mainDocumentViewController()->view() : nullptr,
                viewWidget))
            editor = window->mainDocumentViewController();
        else if (contains(window->supportingDocumentViewController()
                         ? window->supportingDocumentViewController()->view()
                         : nullptr,
                     viewWidget))
            editor = window->supportingDocumentViewController();
        else
            editor = window->currentDocumentViewController();
    }
    switch (mode) {
    case 0:
        if (editor) {
            editor->setBinderDocuments({item});
            if (JXBaseTextView* text = editor->firstTextView())
                text->setFocus(Qt::OtherFocusReason);
        } else {
            PLMItemEditsPort::of(project)->showQuickReferencePanelForBinderDocument(item);
        }
        return;
    case 1:
        if (editor) {
            PLMDocumentViewController* other = window->splitDocumentViewControllerFor(editor);
            // A locked second editor is not taken over: the link and the new item exist, but
            // nothing is opened. A null result passes this test and goes on to the open call.
            if (other && other->lockedInPlace())
                return;
            window->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, editor, false);
            // Asked for again, since the other editor may not have existed before the call above.
            if (PLMDocumentViewController* opened = window->splitDocumentViewControllerFor(editor))
                if (JXBaseTextView* text = opened->firstTextView())
                    text->setFocus(Qt::OtherFocusReason);
        } else {
            PLMItemEditsPort::of(project)->showQuickReferencePanelForBinderDocument(item);
        }
        return;
    case 2:
        PLMItemEditsPort::of(project)->showQuickReferencePanelForBinderDocument(item);
        return;
    case 3:
        if (editor)
            editor->openDockedQuickReferenceBinderDocument(item);
        else
            PLMItemEditsPort::of(project)->showQuickReferencePanelForBinderDocument(item);
        return;
    // An unknown mode opens nothing; the item and its link stay.
    default:
        return;
    }
}
