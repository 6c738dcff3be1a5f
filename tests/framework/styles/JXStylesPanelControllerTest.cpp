/*
 * Drives the styles panel with two text views that stand in for two open projects, and checks
 * which project it follows, what its tables show and what clicks and menus do to the text. The
 * panel learns of the frontmost project through a static document source, which the test class
 * points at one of its two fixtures. Focus changes reach the panel through the event loop, so
 * tests bring a window forward with focus() or call updateDocumentAndTextView() themselves. Alerts
 * are answered by a presenter function, so no test waits for a person.
 */
#include "framework/styles/JXStylesPanelController.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Alert.h"
#include "tests/framework/styles/StyleEngineFixture.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace styletests;

// Under a real display (PLM_TEST_SCREENSHOT_DIR set), what the screen shows, for a person to look at.
void saveScreenshot(const char* name)
{
    const QString folder = qEnvironmentVariable("PLM_TEST_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Pending paint events have to run first, or the picture would show the windows as they were
    // before the last change.
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + QString::fromUtf8(name) + ".png");
}

// Holds two projects and one panel. The panel is declared last, and TearDown() also destroys it
// early, so it never outlives the managers and views it refers to.
class StylesPanelTest : public ::testing::Test {
protected:
    EngineFixture first;
    EngineFixture second;
    // Read by the document source on each call, so assigning it is enough to change the frontmost
    // project; the panel notices when it next asks.
    EngineFixture* frontmost = &first;
    std::unique_ptr<JXStylesPanelController> panel;

    void SetUp() override
    {
        // The source captures this test object but is static and would outlast it, which is why
        // TearDown() clears it.
        JXStylesPanelController::setDocumentSource([this] {
            return JXStylesPanelController::FrontmostDocument {frontmost, &frontmost->manager, {}};
        });
        // With a single style, the second project can be told from the first by its row count: 1
        // against 4 in the paragraph table.
        second.manager.setStyles({second.heading});
        for (EngineFixture* f : {&first, &second}) {
            f->setText(threeParagraphs(*f));
            f->view->show();
        }
        // The views are 400 wide, so at 420 the second one stands beside the first without
        // covering it.
        second.view->move(420, 0);
        panel = std::make_unique<JXStylesPanelController>();
    }
    void TearDown() override
    {
        // The panel goes first, while the source it may still ask is in place.
        panel.reset();
        JXStylesPanelController::setDocumentSource(nullptr);
    }
    // The user brings the fixture's window to the front; the panel hears of it on the next pass.
    void focus(EngineFixture& f)
    {
        // Set before the focus moves, so that a panel reacting to the focus event already finds
        // the new project.
        frontmost = &f;
        f.view->activateWindow();
        f.view->setFocus();
        QApplication::setActiveWindow(f.view.get());
        QCoreApplication::processEvents();
        // The first pass delivers the focus events and the second runs what those may have queued.
        QCoreApplication::processEvents();
    }
    static QStringList rowsOf(QListWidget* table)
    {
        QStringList rows;
        for (int row = 0; row < table->count(); ++row) {
            const QListWidgetItem* item = table->item(row);
            // The shortcut is kept in an item role and not in the text, so it is added in brackets
            // here, as in "Heading [Ctrl+Alt+3]".
            const QString shortcut = item->data(Qt::UserRole + 2).toString();
            rows.append(item->text() + (shortcut.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(shortcut)));
        }
        return rows;
    }
    static double opacityOf(QListWidget* table)
    {
        // The cast is unchecked: the table must already carry an opacity effect.
        return static_cast<QGraphicsOpacityEffect*>(table->graphicsEffect())->opacity();
    }
};

TEST_F(StylesPanelTest, RowsAreSortedWithTitlesAndShortcuts)
{
    first.heading->setShortcut(QStringLiteral("3"));
    // An empty name is shown as "Unnamed Style" but sorted as empty, so its row comes first and
    // not after "Numbered".
    first.quote->setName(QString());
    first.body->setShortcut(QString());
    first.manager.setStyles({first.body, first.heading, first.quote, first.emphasis, first.numbered});
    focus(first);
    panel->showStylesPanel();
    EXPECT_EQ(
        rowsOf(panel->paragraphTable()), QStringList({"Unnamed Style", "Body", "Heading [Ctrl+Alt+3]", "Numbered"}));
    EXPECT_EQ(rowsOf(panel->characterTable()), QStringList({"Emph"}));
    // A style without a font gets the base height of 17; a larger font makes the row grow.
    EXPECT_EQ(JXStylesPanelController::rowHeightForStyle(JXStyle()), 17);
    EXPECT_GT(JXStylesPanelController::rowHeightForStyle(*first.heading), 19) << "an 18-point font's line";
}

TEST_F(StylesPanelTest, WithoutATextViewTheTablesAreDimAndUnselectable)
{
    panel->showStylesPanel();
    // No event pass follows, so the panel is told to look again directly.
    first.view->clearFocus();
    panel->updateDocumentAndTextView();
    EXPECT_EQ(panel->currentTextView(), nullptr);
    EXPECT_EQ(opacityOf(panel->paragraphTable()), 0.5);
    EXPECT_EQ(panel->paragraphTable()->selectionMode(), QAbstractItemView::NoSelection);

    focus(first);
    EXPECT_EQ(panel->currentTextView(), first.view.get());
    EXPECT_EQ(opacityOf(panel->paragraphTable()), 1.0);
}

TEST_F(StylesPanelTest, ARowClickStylesTheSelectionButThePanelsOwnSelectingDoesNot)
{
    panel->showStylesPanel();
    focus(first);
    // The caret in a paragraph that claims "Heading" but is not formatted as it: following the caret
    // selects the row and must leave the text alone.
    first.storage().addAttribute(JXParagraphStyleIDAttributeName, first.heading->uuid(), Range(17, 14));
    // "Alpha beta gamma" and its newline take 17 characters, so the second paragraph covers 17 to
    // 30, and 20 lies inside it.
    first.select(20, 0);
    panel->updateSelectedRows();
    // The rows are Body, Heading, Numbered and Quote, so row 1 is Heading. If it were not
    // selected, the font check below would prove nothing.
    ASSERT_EQ(panel->paragraphTable()->currentRow(), 1);
    // Heading is an 18-point bold font. Still reading 12 points shows that selecting the row
    // applied nothing.
    EXPECT_EQ(first.fontAt(20), QStringLiteral("DejaVu Sans 12"));

    first.select(0, 3);
    QListWidget* table = panel->paragraphTable();
    // The click goes to the viewport because item views receive their mouse events there and give
    // item rectangles in its coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0)).center());
    saveScreenshot("row-click");
    EXPECT_EQ(first.idAt(JXParagraphStyleIDAttributeName, 0), first.body->uuid());
    EXPECT_EQ(first.fontAt(0), QStringLiteral("DejaVu Serif 12"));
}

TEST_F(StylesPanelTest, FollowsTheFrontmostProjectOnlyWhileVisible)
{
    focus(second);
    panel->showStylesPanel();
    EXPECT_EQ(panel->currentDocument(), &second);
    EXPECT_EQ(rowsOf(panel->paragraphTable()), QStringList({"Heading"}));

    saveScreenshot("second-project");
    focus(first);
    EXPECT_EQ(panel->currentDocument(), &first);
    EXPECT_EQ(panel->currentTextView(), first.view.get());
    saveScreenshot("first-project");
    EXPECT_EQ(panel->paragraphTable()->count(), 4);

    // Hiding lets go of the current document, and the focus change that follows must not bring one
    // back.
    panel->hideStylesPanel();
    focus(second);
    EXPECT_EQ(panel->currentDocument(), nullptr);
    // Showing the panel looks the frontmost project up at once; no event pass comes before the
    // checks.
    panel->showStylesPanel();
    EXPECT_EQ(panel->currentDocument(), &second);
    EXPECT_EQ(panel->currentTextView(), second.view.get());

    int closes = 0;
    // The handler writes to a local of this test, so it is taken away again before the test ends.
    JXStylesPanelController::setPanelWillCloseHandler([&] { ++closes; });
    panel->stylesPanel()->close(); // by the user's hand
    JXStylesPanelController::setPanelWillCloseHandler(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->isStylesPanelVisible());
    EXPECT_EQ(panel->currentDocument(), nullptr);
}

TEST_F(StylesPanelTest, ReassigningAShortcutAsksWhenAnotherStyleHasIt)
{
    first.heading->setShortcut(QStringLiteral("3"));
    focus(first);
    panel->showStylesPanel();
    QStringList asked;
    // Captured by reference below, so changing it later changes the answer without a new
    // presenter.
    qint64 answer = platform::AlertSecondButtonReturn; // "Don't Change"
    const auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        asked.append(alert.messageText + " / " + alert.informativeText);
        return platform::Alert::Response {answer, false};
    });
    // Owns the menu whose action is being used. The next call of shortcutItem replaces the menu,
    // so an action must be triggered before another is fetched.
    std::unique_ptr<QMenu> menu;
    const auto shortcutItem = [&](int row, int number) {
        menu = panel->contextualMenuForRow(false, row);
        // The position in the submenu matches the digit: entry 3 stands for shortcut "3".
        return menu->findChild<QMenu*>("shortcutMenu")->actions().value(number);
    };
    // Rows: Body, Heading, Numbered, Quote.
    shortcutItem(1, 3)->trigger(); // the shortcut Heading already has
    EXPECT_TRUE(asked.isEmpty());
    // Body asks for the shortcut that Heading holds. The first answer refuses, so both styles stay
    // as they were.
    shortcutItem(0, 3)->trigger();
    EXPECT_EQ(asked,
        QStringList({"The shortcut Ctrl+Alt+3 is in use by another style. Do you want to reassign it? / "
                     "The shortcut is already being used by the \"Heading\" style."}));
    EXPECT_EQ(first.heading->shortcut(), QStringLiteral("3"));
    EXPECT_EQ(first.body->shortcut(), QString());
    answer = platform::AlertFirstButtonReturn; // "Change"
    // Accepting moves the shortcut: Body gets it and Heading loses it, so two styles never share
    // one.
    shortcutItem(0, 3)->trigger();
    EXPECT_EQ(first.body->shortcut(), QStringLiteral("3"));
    EXPECT_TRUE(first.heading->shortcut().isEmpty());
    EXPECT_TRUE(shortcutItem(0, 3)->isChecked());
    // Row -1 stands for a click outside the rows; there is no style to change, so the submenu is
    // disabled.
    EXPECT_FALSE(panel->contextualMenuForRow(false, -1)->findChild<QMenu*>("shortcutMenu")->isEnabled());
    platform::Alert::setPresenter(previous);
}

TEST_F(StylesPanelTest, SplitKeepsBothTablesAtLeastThirtyPointsHigh)
{
    // The columns are wanted upper height, total height, divider and result. For 290 of 300, the
    // lower table needs 30 and the divider 1, which leaves 269. For 40 of 50 that would leave 19,
    // and the upper table's minimum of 30 wins.
    const int cases[][4] = {{100, 300, 1, 100}, {10, 300, 1, 30}, {290, 300, 1, 269}, {40, 50, 1, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(JXStylesPanelController::upperHeightForSplit(c[0], c[1], c[2]), c[3]) << c[0] << " in " << c[1];
}

TEST_F(StylesPanelTest, MenuValidation)
{
    // The five flags follow the order in which the loop sets the states up. Redefining needs text
    // in a focused view and deleting needs only a document, while the variants for the selected
    // style also need a selected row. An unknown command stays enabled throughout.
    struct Case {
        platform::CommandId action;
        bool withoutDocument, withoutTextView, withEmptyText, withText, withTextAndSelectedRow;
    } cases[] = {
        {jxcommand::selectAllStyle, false, false, false, true, true},
        {jxcommand::redefineParagraphStyleFromContextualMenu, false, false, false, true, true},
        {jxcommand::deleteCharacterStyleFromContextualMenu, false, true, true, true, true},
        {jxcommand::redefineSelectedParagraphStyle, false, false, false, false, true},
        {jxcommand::deleteSelectedCharacterStyle, false, true, true, false, true},
        {jxcommand::importStyles, false, true, true, true, true},
        {platform::CommandId {u"anythingElse"}, true, true, true, true, true},
    };
    panel->showStylesPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.name().toStdString());
        frontmost = &first;
        // An empty document stands for no open project. The real source is put back below, because
        // the later states need it.
        JXStylesPanelController::setDocumentSource([] { return JXStylesPanelController::FrontmostDocument {}; });
        panel->updateDocumentAndTextView();
        EXPECT_EQ(panel->validateAction(c.action, true), c.withoutDocument);
        JXStylesPanelController::setDocumentSource([this] {
            return JXStylesPanelController::FrontmostDocument {frontmost, &frontmost->manager, {}};
        });
        first.view->clearFocus();
        panel->updateDocumentAndTextView();
        EXPECT_EQ(panel->validateAction(c.action, true), c.withoutTextView);
        first.setText({});
        focus(first);
        EXPECT_EQ(panel->validateAction(c.action, true), c.withEmptyText);
        first.setText(threeParagraphs(first));
        EXPECT_EQ(panel->validateAction(c.action, false), c.withText);
        EXPECT_EQ(panel->validateAction(c.action, true), c.withTextAndSelectedRow);
    }
}

} // namespace
