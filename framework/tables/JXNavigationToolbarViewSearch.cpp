/*
 * Runs the quick search: a field laid over the view, a delayed query to the delegate and a result
 * list in a menu window under the field. An edit reaches performSearch, which schedules
 * runSearchAfterDelay; that lets the delegate refill the list, selects a row and opens or closes
 * the menu. handleFieldKey maps keys to commands for doCommandBySelector, while hovering and
 * clicks arrive as notifications, observed from the menu's attaching until closeSearchMenu. After
 * a choice the menu closes and the delegate names the next focus, which handBackFocus applies
 * before the field is hidden.
 */
#include "JXNavigationToolbarView.h"

#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXMenuWindow.h"
#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextKeyCommandIds.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace jxnavigationsearch {

// The key of the pending search: performSearch cancels and schedules under this one name, which is
// how a newer keystroke replaces an older search.
const QString RunSearchAction = QStringLiteral("runSearchAfterDelay");

// The delay before a search runs, shorter as the text grows.
double searchDelayForLength(qsizetype length)
{
    // Lengths 0 and 1 wait 0.2 seconds, 2 and 3 wait 0.1. Longer text gets a delay of 0, which
    // still means a later pass of the event loop, not a search inside the keystroke.
    if (length < 2)
        return 0.2;
    if (length < 4)
        return 0.1;
    return 0.0;
}

} // namespace jxnavigationsearch

using namespace jxnavigationsearch;

void JXNavigationToolbarView::setSearchResultsTableView(JXMenuTableView* table)
{
    // Stored even when there is no menu window to put it in. Adding it to the layout below makes
    // the menu's content view its Qt parent.
    m_resultsTable = table;
    if (!table || !m_menuWindow)
        return;
    table->setAutoFillBackground(false);
    table->viewport()->setAutoFillBackground(false);
    m_menuWindow->contentView()->layout()->addWidget(table);
    table->show();
}

void JXNavigationToolbarView::createSearchFieldIfNecessary()
{
    if (m_searchField)
        return;
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("quickSearchField"));
    field->setClearButtonEnabled(true);
    field->setGeometry(rect());
    // Needed although nothing has shown the field yet: Qt shows a child that was not explicitly
    // hidden along with its parent.
    field->hide();
    // The magnifying glass on the left: a press on it keeps the search going.
    // The style's stand-in is made only where the theme lacks the magnifier.
    QAction* searchButton = field->addAction(
        QIcon::fromTheme(QStringLiteral("edit-find"), platform::deferredIcon([style = QPointer<QStyle>(style())] {
            // This runs later, when the icon is needed, and the style may have been replaced by
            // then; the guarded pointer falls back to the application's style.
            return (style ? style.data() : QApplication::style())->standardIcon(QStyle::SP_FileDialogContentsView);
        })),
        QLineEdit::LeadingPosition);
    searchButton->setObjectName(QStringLiteral("quickSearchButton"));
    QObject::connect(searchButton, &QAction::triggered, this, [this] { controlTextDidEndEditing(true); });
    // textEdited reports the user's edits but not setText, so clearing the field from code starts
    // no search by itself.
    QObject::connect(field, &QLineEdit::textEdited, this, [this] { performSearch(); });
    field->installEventFilter(this);
    m_searchField = field;
}

bool JXNavigationToolbarView::isSearchFieldShown() const
{
    // isHidden rather than isVisible: a field that was shown still counts while its window is
    // hidden.
    return m_searchField && !m_searchField->isHidden();
}

bool JXNavigationToolbarView::isSearchMenuShown() const
{
    return m_menuWindow && m_menuWindow->attachedWindow() && m_menuWindow->attachedWindow() == window();
}

void JXNavigationToolbarView::beginSearch()
{
    if (!isSearchFieldShown()) {
        createSearchFieldIfNecessary();
        m_searchField->setGeometry(rect());
        m_searchField->show();
        m_searchField->raise();
        update();
    }
    // A field that already has the keyboard is left alone; selecting its text again would let the
    // next keystroke replace what was just typed.
    if (m_searchField->hasFocus())
        return;
    window()->activateWindow();
    m_searchField->setFocus(Qt::OtherFocusReason);
    // Text left from the previous search stays, ready to be typed over.
    m_searchField->selectAll();
}

void JXNavigationToolbarView::performSearch()
{
    if (!m_searchField)
        return;
    // Set at once, without waiting for the delay, and also when the text has become empty.
    platform::FindPasteboard::generalPasteboard().setString(m_searchField->text());
    const double delay = searchDelayForLength(m_searchField->text().size());
    // Fast typing runs only the last search.
    if (m_scheduler.schedule && m_scheduler.cancel) {
        m_scheduler.cancel();
        m_scheduler.schedule(delay, [this] { runSearchAfterDelay(); });
        return;
    }
    platform::cancelPreviousPerformRequests(this, RunSearchAction);
    platform::performAfterDelay(this, RunSearchAction, {}, delay, [this] { runSearchAfterDelay(); });
}

bool JXNavigationToolbarView::canSelectSearchResultAtRow(int row) const
{
    return m_resultsTable && m_resultsTable->canSelectRow(row);
}

void JXNavigationToolbarView::runSearchAfterDelay()
{
    if (!m_resultsTable || !m_delegate || !m_searchField)
        return;
    const QString text = m_searchField->text();
    // When the delegate does not answer, the list and the menu stay as they are.
    if (!m_delegate->updateSearchResultsForNavigationToolbarView_tableView_searchString(*this, m_resultsTable, text))
        return;
    // Empty text counts as no results, whatever rows the delegate left in the list, so the menu
    // closes.
    const int count = text.isEmpty() ? 0 : m_resultsTable->count();
    m_resultsTable->clearSelection();
    // Without a current row, moveDown starts at -1 + 1 = 0, the top of the new results.
    m_resultsTable->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    if (count == 0) {
        closeSearchMenu();
        return;
    }
    // Preselects the first row that may be chosen, so Return works without an arrow key. If row 0
    // cannot be selected but row 1 can, row 1 is taken; if none can, nothing is selected.
    for (int row = 0; row < count; ++row) {
        if (canSelectSearchResultAtRow(row)) {
            m_resultsTable->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            break;
        }
    }
    placeMenuWindow();
    // A search with the menu already open just moves and raises it; the observers are made once
    // per opening. They are not bound to one table, which is why both handlers compare the
    // notification's object with the results list.
    if (!isSearchMenuShown()) {
        m_menuWindow->attachToWindow(window());
        m_hoverObserver = std::make_unique<platform::ObserverToken>(
            platform::observe(JXMenuTableRowViewDidReceiveMouseOverNotification, nullptr,
                [this](const platform::Notification& note) { tableViewRowDidMouseOver(note); }));
        m_clickObserver
            = std::make_unique<platform::ObserverToken>(platform::observe(JXMenuTableViewDidClickRowNotification,
                nullptr, [this](const platform::Notification& note) { tableViewDidClickRow(note); }));
    }
    m_menuWindow->raise();
}

void JXNavigationToolbarView::placeMenuWindow()
{
    QWidget* top = window();
    // mapTo needs a real ancestor, so a view that is its own window places no menu.
    if (!top || top == this || !m_resultsTable)
        return;
    // The field's frame in the window (y down): the menu starts 2 below it, as wide as it.
    const QRect field = QRect(mapTo(top, QPoint(0, 0)), size());
    const int rowHeight = m_resultsTable->rowHeight();
    const int wanted = m_resultsTable->contentHeight();
    int bottom = top->height();
    // The floating panel grows to hold the results, as far as its screen lets it.
    if (!isInToolbar() && top->isWindow()) {
        const QScreen* screen = top->screen();
        const int screenRoom = screen ? screen->availableGeometry().bottom() + 1 - top->geometry().y()
                - (top->frameGeometry().height() - top->height())
                                      : field.bottom() + wanted + 8;
        // The 2 is the gap under the field and the 6 the room below the list. A field at 5 with
        // height 22 and 200 of content need 27 + 2 + 200 + 6 = 235. In a panel grown to that, the
        // space is 235 - 27 - 2 - 4 = 202, so the list gets its full 200.
        const int needed = std::min(screenRoom, field.y() + field.height() + 2 + wanted + 6);
        // The panel is only made taller here; fewer results do not shrink it.
        if (needed > top->height()) {
            // True just during the resize, so code that runs on the resize event can tell this
            // growth from another one.
            setProperty("placingMenu", true);
            top->resize(top->width(), needed);
            setProperty("placingMenu", false);
        }
        bottom = top->height();
    }
    const int space = bottom - (field.y() + field.height()) - 2 - 4;
    // One row is the minimum, even where the window has less space than that under the field.
    const int height = std::max(rowHeight, std::min(space, wanted));
    const QRect frame(field.x(), field.y() + field.height() + 2, field.width(), height);
    if (m_menuWindow->geometry() != frame)
        m_menuWindow->setGeometry(frame);
}

void JXNavigationToolbarView::closeSearchMenu()
{
    if (!isSearchMenuShown())
        return;
    m_menuWindow->detach(this);
    m_hoverObserver.reset();
    m_clickObserver.reset();
}

void JXNavigationToolbarView::tableViewRowDidMouseOver(const platform::Notification& notification)
{
    if (notification.object != m_resultsTable.data())
        return;
    // A notification without a row yields -1 and is ignored; a row that may not be chosen leaves
    // the selection where it was.
    const int row = notification.userInfo.value(JXMenuTableRowKey, -1).toInt();
    if (row >= 0 && canSelectSearchResultAtRow(row))
        m_resultsTable->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void JXNavigationToolbarView::tableViewDidClickRow(const platform::Notification& notification)
{
    if (!m_resultsTable || notification.object != m_resultsTable.data())
        return;
    // The choice is read from the list's selection, not from the notification; with nothing
    // selected the menu stays open.
    const QModelIndexList selected = m_resultsTable->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // A copy, because the field's text may be cleared if the delegate hides the field while it
    // handles the choice.
    const QString text = m_searchField ? m_searchField->text() : QString();
    if (m_delegate)
        m_delegate->navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(*this,
            selected.first().row(), text, notification.userInfo.value(JXMenuTableModifierFlagsKey).toULongLong());
    closeSearchMenu();
    if (const std::optional<QWidget*> next
        = m_delegate ? m_delegate->nextResponderForNavigationToolbarView(*this) : std::nullopt)
        handBackFocus(*next);
}

void JXNavigationToolbarView::handBackFocus(QWidget* next)
{
    if (next) {
        next->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* top = window()) {
        // No responder: the window itself takes the keyboard.
        top->setFocus(Qt::OtherFocusReason);
        if (m_searchField && m_searchField->hasFocus())
            m_searchField->clearFocus();
    }
    // Losing the keyboard may already have hidden the field, hence the check that it is still
    // shown. If the field kept the focus, for example because the next widget did not take it, it
    // stays open.
    if (m_searchField && !m_searchField->hasFocus() && isSearchFieldShown())
        controlTextDidEndEditing(false);
}

bool JXNavigationToolbarView::doCommandBySelector(const platform::CommandId& command, quint64 currentModifierFlags)
{
    if (!m_searchField)
        return false;
    const int rows = m_resultsTable ? m_resultsTable->count() : 0;
    const QString text = m_searchField->text();
    const auto selectAlone = [this](int row) {
        m_resultsTable->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        m_resultsTable->scrollToItem(m_resultsTable->item(row));
    };
    if (command == platform::keycommand::moveDown || command == platform::keycommand::moveUp) {
        if (m_resultsTable) {
            const bool down = command == platform::keycommand::moveDown;
            // -1 when no row is current: Down then starts at row 0 and Up finds nothing. Rows that
            // may not be chosen are skipped, so with row 1 blocked Down goes from 0 to 2. There is
            // no wrapping at either end, and the key counts as handled even when nothing moves.
            int row = m_resultsTable->currentRow();
            // To the next row that may be chosen, as a menu does.
            for (int next = row + (down ? 1 : -1); next >= 0 && next < rows; next += down ? 1 : -1) {
                if (canSelectSearchResultAtRow(next)) {
                    selectAlone(next);
                    break;
                }
            }
        }
        return true;
    }
    if (command == platform::keycommand::moveToBeginningOfDocument && rows > 0 && canSelectSearchResultAtRow(0)) {
        selectAlone(0);
        return true;
    }
    if (command == platform::keycommand::moveToEndOfDocument && rows > 0 && canSelectSearchResultAtRow(rows - 1)) {
        selectAlone(rows - 1);
        return true;
    }
    if (command == platform::keycommand::insertNewline
        || command == platform::keycommand::insertNewlineIgnoringFieldEditor) {
        // With text but no open menu, Return runs the search again instead of choosing; a later
        // Return can then pick from the menu.
        if (!text.isEmpty() && !isSearchMenuShown()) {
            performSearch();
            return true;
        }
        const QModelIndexList selected
            = m_resultsTable ? m_resultsTable->selectionModel()->selectedRows() : QModelIndexList();
        if (m_delegate && !selected.isEmpty()) {
            // The second command reports Option alone, in place of the modifiers passed in.
            const quint64 flags = command == platform::keycommand::insertNewlineIgnoringFieldEditor
                ? platform::ModifierFlag::Option
                : currentModifierFlags;
            m_delegate->navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
                *this, selected.first().row(), QString(text), flags);
        }
        closeSearchMenu();
        const std::optional<QWidget*> next
            = m_delegate ? m_delegate->nextResponderForNavigationToolbarView(*this) : std::nullopt;
        // Unlike Tab and Escape, Return treats nullptr like no answer: the focus stays put and the
        // command counts as unhandled.
        if (!next || !*next)
            return false;
        handBackFocus(*next);
        return true;
    }
    if (command == platform::keycommand::insertTab) {
        const std::optional<QWidget*> next
            = m_delegate ? m_delegate->nextResponderForNavigationToolbarView(*this) : std::nullopt;
        if (!next)
            return false;
        handBackFocus(*next);
        return true;
    }
    if (command == platform::keycommand::cancelOperation) {
        if (!text.isEmpty()) {
            // The first Escape empties the field and stays in it; the emptied text then closes the
            // menu through the delayed search. The call to performSearch is needed because setText
            // does not emit textEdited.
            m_searchField->setText(QString());
            performSearch();
            return true;
        }
        const std::optional<QWidget*> next
            = m_delegate ? m_delegate->nextResponderForNavigationToolbarView(*this) : std::nullopt;
        if (!next)
            return false;
        QWidget* top = window();
        // Qt::Tool is made of several bits shared with other window types, so the masked flags
        // must equal it; a test for non-zero would also match ordinary windows.
        if (!*next && !isInToolbar() && top && top != this && (top->windowFlags() & Qt::Tool) == Qt::Tool) {
            // The floating panel: Escape on an empty field puts it away.
            closeSearchMenu();
            top->hide();
            return true;
        }
        handBackFocus(*next);
        return true;
    }
    return false;
}

bool JXNavigationToolbarView::handleFieldKey(QKeyEvent* event)
{
    // Without the keypad flag, Ctrl+Home on the numeric keypad equals Ctrl+Home. The flags passed
    // on are taken from the event's full modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const quint64 flags = platform::Event::modifierFlagsFromQt(event->modifiers());
    platform::CommandId command;
    switch (event->key()) {
    case Qt::Key_Down:
        command = platform::keycommand::moveDown;
        break;
    case Qt::Key_Up:
        command = platform::keycommand::moveUp;
        break;
    case Qt::Key_Home:
        // Plain Home and End set no command and go on moving the caret in the text.
        if (modifiers == Qt::ControlModifier)
            command = platform::keycommand::moveToBeginningOfDocument;
        break;
    case Qt::Key_End:
        if (modifiers == Qt::ControlModifier)
            command = platform::keycommand::moveToEndOfDocument;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        command = modifiers & Qt::AltModifier ? platform::keycommand::insertNewlineIgnoringFieldEditor
                                              : platform::keycommand::insertNewline;
        break;
    case Qt::Key_Tab:
        if (modifiers == Qt::NoModifier)
            command = platform::keycommand::insertTab;
        break;
    case Qt::Key_Escape:
        command = platform::keycommand::cancelOperation;
        break;
    default:
        break;
    }
    if (command.isNull())
        return false;
    if (doCommandBySelector(command, flags))
        return true;
    // Unhandled: the field's own handling (Return and Escape do nothing more in a line edit).
    return command == platform::keycommand::insertNewline
        || command == platform::keycommand::insertNewlineIgnoringFieldEditor;
}

void JXNavigationToolbarView::controlTextDidEndEditing(bool pressOnSearchButton)
{
    if (!m_searchField)
        return;
    // A press on the magnifier takes the keyboard back and reopens the results if there is text
    // and the menu is closed; other endings hide the field.
    if (pressOnSearchButton) {
        m_searchField->setFocus(Qt::OtherFocusReason);
        if (!m_searchField->text().isEmpty() && !isSearchMenuShown())
            performSearch();
        return;
    }
    hideSearchField();
}

void JXNavigationToolbarView::hideSearchField()
{
    if (!m_searchField)
        return;
    closeSearchMenu();
    m_searchField->hide();
    if (!m_preservesSearchString)
        m_searchField->setText(QString());
    // paintEvent draws nothing while the field shows, so the title needs a repaint once it is
    // hidden.
    update();
}
