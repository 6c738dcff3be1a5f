/*
 * Drives a JXTableView in a real window with synthetic key and context-menu events and direct
 * calls, then checks what reached its delegate and what became of the selection, the edit, the
 * drop target and the empty message. Tests build a Window, whose Rows object is data source and
 * delegate at once: answers are set on it first, the event is sent, and its records are read back.
 * Key and editing checks rely on the window being active and the table holding the focus. Beeps
 * are counted by swapping the platform's beep handler for the length of a scope.
 */
#include "framework/tables/JXTableView.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Rows of titles, editable in place; the delegate's optional messages are switched on one by one.
class Rows : public platform::TableViewDataSource, public JXTableViewDelegate {
public:
    // The whole model: row count and cell values are read from here on every call, so a test that
    // replaces or clears the list calls reloadData() afterwards.
    QStringList titles {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    // nullopt: the delegate does not have the key message.
    std::optional<bool> returnAnswer, deleteAnswer, spaceAnswer, cancelAnswer, shouldSelect, previewAnswer;
    // Rows of the latest preview request, stored whether or not previewAnswer is set.
    platform::IndexSet previewedRows;
    // Key hooks and menu commands share this list in order of arrival. A hook whose answer is
    // nullopt leaves no entry, so an empty list does not prove that the hook was not called.
    QStringList received;
    // Filled when Escape ends an edit and keeps its text; stays empty when Escape drops the text.
    QStringList escapeTexts;
    // Copy, paste, delete and the context menu return no "absent" answer of their own, so the
    // table learns through this list whether the delegate has them.
    QList<JXTableViewMessage> implemented;
    std::optional<bool> canCopy, canPaste;
    // The table receives a raw pointer to this menu; ownership stays here.
    std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
    platform::IndexSet menuRows;

    int numberOfRows(platform::TableView&) override { return int(titles.size()); }
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int row) override
    {
        return titles.value(row);
    }
    void setObjectValue(platform::TableView&, const QVariant& value, const platform::TableColumn*, int row) override
    {
        // operator[] needs a row that exists, while value() in objectValue gives an empty string
        // for one out of range.
        titles[row] = value.toString();
    }
    std::optional<bool> tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView&, quint64) override
    {
        return note("return", returnAnswer);
    }
    std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView&, quint64) override
    {
        return note("delete", deleteAnswer);
    }
    std::optional<bool> tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView&, quint64) override
    {
        return note("space", spaceAnswer);
    }
    std::optional<bool> tableView_quickLookForRows(JXTableView&, const platform::IndexSet& rows) override
    {
        previewedRows = rows;
        return note("preview", previewAnswer);
    }
    std::optional<bool> tableView_handleCancelOperation(JXTableView&) override { return note("cancel", cancelAnswer); }
    void tableView_willEndEditingOnEscapeWithNewString(JXTableView&, const QString& text) override
    {
        escapeTexts.append(text);
    }
    // nullopt, the default, leaves the choice to the table; false refuses the row.
    std::optional<bool> tableView_shouldSelectRow(JXTableView&, int) override { return shouldSelect; }
    QMenu* menuForTableView_rowIndexes_event(
        JXTableView&, const platform::IndexSet& rows, const platform::Event&) override
    {
        // Kept so that a test can tell which rows the menu was asked for, or, after clearing it,
        // that no menu was asked for.
        menuRows = rows;
        return menu.get();
    }
    bool implementsTableViewMessage(JXTableViewMessage message) const override { return implemented.contains(message); }
    void copySelectionFromTableView(JXTableView&) override { received.append("copy"); }
    void acceptPasteInTableView(JXTableView&) override { received.append("paste"); }
    void tableViewDidReceiveDeleteMenuAction(JXTableView&) override { received.append("deleteCommand"); }
    std::optional<bool> tableViewCanCopySelection(JXTableView&) override { return canCopy; }
    std::optional<bool> tableViewCanAcceptPaste(JXTableView&) override { return canPaste; }

private:
    // Logs a hook only when the test has switched it on. An answer of false still logs the name
    // and returns false, whereas nullopt logs nothing and is passed on as a missing message.
    std::optional<bool> note(const char* name, std::optional<bool> answer)
    {
        if (answer)
            received.append(QString::fromLatin1(name));
        return answer;
    }
};

// A window with a field before and after the table, so that Tab has somewhere to go.
struct Window {
    // Must stay the first member. The layout makes the fields and the table children of this
    // widget; being declared later they are destroyed earlier and leave their parent, so it does
    // not try to delete members of this struct.
    QWidget window;
    QLineEdit before;
    JXTableView table;
    QLineEdit after;
    Rows rows;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&before);
        layout->addWidget(&table);
        layout->addWidget(&after);
        table.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        window.resize(300, 300);
        window.show();
        // A widget reports hasFocus(), and QApplication::focusWidget() finds it, only in the
        // active window, so the window is shown and activated before the table takes the focus and
        // the pending events run.
        window.activateWindow();
        table.setFocus();
        QCoreApplication::processEvents();
    }
    void selectRow(int row) { table.selectRowIndexes(platform::IndexSet {qsizetype(row)}); }
};

// Counts beeps for as long as it lives, then puts the earlier handler back. The handler captures
// this, so a counter must stay where it was built and not be copied.
struct BeepCounter {
    int beeps = 0;
    std::function<void()> previous = platform::setBeepHandler([this] { ++beeps; });
    ~BeepCounter() { platform::setBeepHandler(previous); }
};

} // namespace

TEST(JXTableView, KeysGoToTheDelegateThatHasThemAndOnToTheTableOtherwise)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Given to all three key hooks at once, so the expected list also shows that no hook other
        // than the one for the key was logged.
        std::optional<bool> answer;
        QStringList received;
        bool rowStaysSelected; // the platform's table moves the selection on Down, not on the hooks
    };
    const std::optional<bool> absent;
    const Case cases[] = {
        {"return absent", Qt::Key_Return, Qt::NoModifier, absent, {}, true},
        {"return yes", Qt::Key_Return, Qt::NoModifier, true, {"return"}, true},
        {"return no", Qt::Key_Return, Qt::NoModifier, false, {"return"}, true},
        {"keypad enter is not return", Qt::Key_Enter, Qt::KeypadModifier, true, {}, true},
        {"backspace yes", Qt::Key_Backspace, Qt::NoModifier, true, {"delete"}, true},
        {"forward delete yes", Qt::Key_Delete, Qt::NoModifier, true, {"delete"}, true},
        {"delete no", Qt::Key_Backspace, Qt::NoModifier, false, {"delete"}, true},
        {"space yes", Qt::Key_Space, Qt::NoModifier, true, {"space"}, true},
        {"shift space yes", Qt::Key_Space, Qt::ShiftModifier, true, {"space"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case starts with an empty record and no selection left over from
        // the case before.
        Window w;
        w.rows.returnAnswer = w.rows.deleteAnswer = w.rows.spaceAnswer = c.answer;
        // Row 1 has a neighbour on both sides, so a selection moved up or down by the key would
        // show.
        w.selectRow(1);
        QTest::keyClick(&w.table, c.key, c.modifiers);
        EXPECT_EQ(w.rows.received, c.received);
        EXPECT_EQ(w.table.selectedRow(), 1);
    }
    // Without a Return hook the key goes on to the Delete and Space checks and then to the platform: a
    // Down arrow still moves the selection whatever the delegate has.
    Window w;
    // Only the Delete hook is on, so the empty list after Return shows that the key was not taken
    // for Delete on its way through.
    w.rows.deleteAnswer = true;
    w.selectRow(0);
    QTest::keyClick(&w.table, Qt::Key_Return);
    EXPECT_TRUE(w.rows.received.isEmpty());
    QTest::keyClick(&w.table, Qt::Key_Down);
    EXPECT_EQ(w.table.selectedRow(), 1);
}

// Without the delegate's own Space, Space sends the table's preview command: the delegate previews the selected
// row, and whatever answers the command in its place answers the key.
TEST(JXTableView, SpaceSendsThePreviewCommandForTheSelectedRow)
{
    Window w;
    // spaceAnswer stays nullopt, which is what lets Space go on to the preview.
    w.rows.previewAnswer = true;
    w.selectRow(1);
    QTest::keyClick(&w.table, Qt::Key_Space);
    EXPECT_EQ(w.rows.received, QStringList {QStringLiteral("preview")});
    EXPECT_EQ(w.rows.previewedRows, platform::IndexSet {1});

    int sent = 0;
    // A handler added to the table's own commands now takes quickLook in place of the delegate.
    // The second Space raises sent to 1, and received still holds the single "preview" of the
    // first.
    w.table.commands().add(jxcommand::quickLook, [&sent] { ++sent; });
    QTest::keyClick(&w.table, Qt::Key_Space);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(w.rows.received, QStringList {QStringLiteral("preview")});
}

TEST(JXTableView, TabMovesTheFocusUnlessTabMayStartEditing)
{
    Window w;
    w.selectRow(0);
    QTest::keyClick(&w.table, Qt::Key_Tab);
    EXPECT_FALSE(w.table.isEditing());
    EXPECT_TRUE(w.after.hasFocus());

    // The Tab before moved the focus out of the table, so it has to come back before the next key.
    w.table.setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so that is the pair sent here.
    QTest::keyClick(&w.table, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(w.table.isEditing());
    EXPECT_TRUE(w.before.hasFocus());

    w.table.setFocus();
    // Row 0 is still selected from the start of the test, and that is the row where Tab now opens
    // the edit.
    w.table.setAllowTabStartsEdit(true);
    QTest::keyClick(&w.table, Qt::Key_Tab);
    EXPECT_TRUE(w.table.isEditing());
    EXPECT_EQ(w.table.editedRow(), 0);
}

TEST(JXTableView, EscapeKeepsOrDropsTheTypedTextStartsEditingOrBeeps)
{
    for (const bool cancels : {false, true}) {
        SCOPED_TRACE(cancels ? "cancels" : "keeps");
        Window w;
        w.table.setEscapeCancelsEditing(cancels);
        w.selectRow(1);
        // Escape with a selected row and no edit starts editing its first editable field.
        QTest::keyClick(&w.table, Qt::Key_Escape);
        ASSERT_TRUE(w.table.isEditing());
        // The open editor is reached as the focus widget. If the window were not active this would
        // be null, hence the ASSERT before it is used.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        // Selecting everything first makes the typed text replace "two" instead of being added to
        // it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::keyClick(field, Qt::Key_Escape);
        // Lets work queued by the closing edit run before the results are read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.table.isEditing());
        // With cancels false the text goes through setObjectValue, so row 1 becomes "typed" and
        // the delegate is told the same string. With cancels true the row stays "two" and the
        // delegate hears nothing.
        EXPECT_EQ(w.rows.titles[1], cancels ? QStringLiteral("two") : QStringLiteral("typed"));
        EXPECT_EQ(w.rows.escapeTexts, cancels ? QStringList {} : QStringList {QStringLiteral("typed")});
    }
    // A delegate that takes Escape leaves the edit open.
    {
        Window w;
        w.selectRow(0);
        w.table.editColumn(0, 0);
        // Set once the edit is open, so the Escape sent to the field is the first one it can
        // answer.
        w.rows.cancelAnswer = true;
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(w.table.isEditing());
    }
    // Nothing selected: a beep, no edit.
    Window w;
    // Installed after the window is up, so a beep during its setup would not be counted.
    BeepCounter counter;
    w.table.deselectAll();
    QTest::keyClick(&w.table, Qt::Key_Escape);
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_FALSE(w.table.isEditing());
}

TEST(JXTableView, CopyPasteAndDeleteAreTakenAndEnabledOnlyAsTheDelegateAllows)
{
    struct Case {
        const char* name;
        // Decides whether the table answers a command at all. canCopy and canPaste matter only
        // after that: "none" has both true and still handles nothing.
        QList<JXTableViewMessage> implemented;
        std::optional<bool> canCopy, canPaste;
        bool selected;
        // The handles flags are compared with answersCommand(), the enabled flags with validation.
        // Copy needs a yes from the delegate and a selection, paste needs the yes alone, and
        // delete needs a selection alone. "copy yes, nothing selected" is therefore handled but
        // disabled, while "paste yes, nothing selected" is enabled.
        bool handlesCopy, copyEnabled, handlesPaste, pasteEnabled, handlesDelete, deleteEnabled;
    };
    using M = JXTableViewMessage;
    const Case cases[] = {
        {"none", {}, true, true, true, false, false, false, false, false, false},
        {"copy without can-copy", {M::Copy}, {}, {}, true, true, false, false, false, false, false},
        {"copy yes", {M::Copy}, true, {}, true, true, true, false, false, false, false},
        {"copy yes, nothing selected", {M::Copy}, true, {}, false, true, false, false, false, false, false},
        {"copy no", {M::Copy}, false, {}, true, true, false, false, false, false, false},
        {"paste without can-paste", {M::Paste}, {}, {}, true, false, false, true, false, false, false},
        {"paste yes, nothing selected", {M::Paste}, {}, true, false, false, false, true, true, false, false},
        {"delete", {M::Delete}, {}, {}, true, false, false, false, false, true, true},
        {"delete, nothing selected", {M::Delete}, {}, {}, false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.rows.implemented = c.implemented;
        w.rows.canCopy = c.canCopy;
        w.rows.canPaste = c.canPaste;
        if (c.selected)
            w.selectRow(0);
        else
            w.table.deselectAll();
        // Only the returned flag is compared; the item is there because validate() takes one.
        const auto state = [&](const platform::CommandId& action) {
            platform::MenuItemState item;
            return platform::ResponderChain::validate(action, &w.table, item);
        };
        namespace command = platform::command;
        EXPECT_EQ(w.table.answersCommand(command::copy), c.handlesCopy);
        EXPECT_EQ(w.table.answersCommand(command::paste), c.handlesPaste);
        EXPECT_EQ(w.table.answersCommand(command::deleteSelection), c.handlesDelete);
        EXPECT_EQ(state(command::copy), c.copyEnabled);
        EXPECT_EQ(state(command::paste), c.pasteEnabled);
        EXPECT_EQ(state(command::deleteSelection), c.deleteEnabled);
    }
    // Commands sent through the chain reach the delegate; a copy with nothing selected beeps.
    Window w;
    BeepCounter counter;
    // canCopy and canPaste stay unset, so copy and paste would validate as disabled here, yet
    // sending them still reaches the delegate. Sending does not depend on validation.
    w.rows.implemented = {M::Copy, M::Paste, M::Delete};
    w.selectRow(2);
    // No target is passed; the table has held the focus since the Window was built.
    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::command::copy));
    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::command::paste));
    EXPECT_TRUE(platform::ResponderChain::sendAction(platform::command::deleteSelection));
    EXPECT_EQ(w.rows.received, (QStringList {"copy", "paste", "deleteCommand"}));
    w.table.deselectAll();
    w.table.copy();
    // The counter also covers the three commands sent above, so exactly one beep shows that none
    // of them beeped.
    EXPECT_EQ(counter.beeps, 1);
}

TEST(JXTableView, RightClickSelectsTheRowUnlessTheDelegateRefusesIt)
{
    Window w;
    w.rows.implemented = {JXTableViewMessage::ContextMenu};
    w.selectRow(0);
    // The row's centre serves as the local position in the viewport and, mapped, as the global
    // one. sendEvent() delivers synchronously, so the selection and menuRows can be checked on
    // return.
    const auto rightClick = [&w](int row) {
        const QPoint point = w.table.rectOfRow(row).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, w.table.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(w.table.viewport(), &event);
        // Closes the menu if it opened, so that an open popup does not stand in the way of the
        // next click.
        w.rows.menu->hide();
    };
    rightClick(2);
    EXPECT_EQ(w.table.selectedRowIndexes(), platform::IndexSet {2});
    EXPECT_EQ(w.rows.menuRows, platform::IndexSet {2});

    w.rows.shouldSelect = false;
    // Emptied so that the check below can tell a menu that was not asked for from the rows left by
    // the first click.
    w.rows.menuRows = {};
    rightClick(1);
    EXPECT_EQ(w.table.selectedRowIndexes(), platform::IndexSet {2});
    EXPECT_TRUE(w.rows.menuRows.isEmpty());

    // Without row selection the clicked row alone is asked about, and the selection stays.
    w.table.setSelectsRowsForContextualMenu(false);
    // shouldSelect is still false, so a refused row blocks the menu only while right clicks select
    // rows.
    rightClick(0);
    EXPECT_EQ(w.rows.menuRows, platform::IndexSet {0});
    EXPECT_EQ(w.table.selectedRowIndexes(), platform::IndexSet {2});
}

TEST(JXTableView, TheEmptyMessageShowsWhileThereAreNoRowsAndGivesBackTheOwnersStyle)
{
    Window w;
    // Both styles are set while there are rows, to give the empty state something to suppress and
    // later restore.
    w.table.setGridStyleMask(JXTableView::GridSolidHorizontalLine);
    w.table.setUsesAlternatingRowBackgroundColors(true);
    w.table.setEmptyMessage(QStringLiteral("No Documents"));
    EXPECT_EQ(w.table.emptyMessageLabel(), nullptr);

    w.rows.titles.clear();
    w.table.reloadData();
    // Fetched again after each change: the table returns null as soon as the message is not shown,
    // so an older pointer must not be kept.
    const QLabel* label = w.table.emptyMessageLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("No Documents"));
    const QRect bounds = w.table.viewport()->rect();
    // The label keeps 30 pixels free on either side, so a viewport 280 wide gives a label 220
    // wide.
    EXPECT_EQ(label->geometry().x(), 30);
    EXPECT_EQ(label->geometry().width(), bounds.width() - 60);
    EXPECT_NEAR(label->geometry().center().y(), bounds.center().y(), 11);
    // The effective mask is what is drawn, apart from the one the owner set, which is held back
    // while the message shows.
    EXPECT_EQ(w.table.effectiveGridStyleMask(), JXTableView::GridNone);
    EXPECT_FALSE(w.table.alternatingRowColors());

    // Changed while empty: the first row brings back the last setting.
    w.table.setGridStyleMask(JXTableView::GridSolidVerticalLine);
    w.table.setUsesAlternatingRowBackgroundColors(false);
    EXPECT_EQ(w.table.effectiveGridStyleMask(), JXTableView::GridNone);
    w.table.setUsesAlternatingRowBackgroundColors(true);
    // The grid comes back vertical, not horizontal as before the table was emptied, so the
    // restored style is the latest one set and not a copy saved on emptying.
    w.rows.titles = {QStringLiteral("back")};
    w.table.reloadData();
    EXPECT_EQ(w.table.emptyMessageLabel(), nullptr);
    EXPECT_EQ(w.table.effectiveGridStyleMask(), unsigned(JXTableView::GridSolidVerticalLine));
    EXPECT_TRUE(w.table.alternatingRowColors());

    // A message taller than the table starts at the top and keeps its whole height.
    w.rows.titles.clear();
    w.table.reloadData();
    w.table.setEmptyMessage(QString(QStringLiteral("A long message that wraps over many lines. ")).repeated(40));
    w.window.resize(200, 120);
    QCoreApplication::processEvents();
    label = w.table.emptyMessageLabel();
    ASSERT_NE(label, nullptr);
    // Plain centring would put a label 400 high in a viewport 60 high at (60 - 400) / 2 = -170 and
    // cut off its first lines; the position stops at 0 instead.
    EXPECT_EQ(label->geometry().y(), 0);
    EXPECT_GT(label->geometry().height(), w.table.viewport()->height());

    // No message: nothing shown, the style stays.
    w.table.setEmptyMessage({});
    EXPECT_EQ(w.table.emptyMessageLabel(), nullptr);
    // There are still no rows at this point, so it is the message and not the lack of rows that
    // suppresses the owner's style.
    EXPECT_TRUE(w.table.alternatingRowColors());
}

TEST(JXTableView, ADropOntoRowZeroOfAnEmptyTableIsRefusedAndADropAboveItTaken)
{
    Window w;
    // Sets a known target while three rows exist, so that a refused drop can be recognised by this
    // target staying in place.
    w.table.setDropRow(1, platform::TableViewDropOperation::Above);
    w.rows.titles.clear();
    w.table.reloadData();
    w.table.setDropRow(0, platform::TableViewDropOperation::On);
    // Row 1 is left from the call made before the table was emptied: a refusal keeps the old
    // target and does not clear it.
    EXPECT_EQ(w.table.dropTarget().row, 1);
    w.table.setDropRow(0, platform::TableViewDropOperation::Above);
    EXPECT_EQ(w.table.dropTarget(), (platform::TableView::DropTarget {0, platform::TableViewDropOperation::Above}));
}
