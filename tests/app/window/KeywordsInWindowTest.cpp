// The keyword views of a project window on the fixture: typing a keyword with completion and ticking a custom
// metadata field in the inspector, the Project menu's keywords panel revealing a nested keyword, and the
// toolbar's keywords pop-over paired with the panel.
#include "InspectorWindowTest.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/window/PLMWindowToolbar.h"
#include "platform/appkit/DragOperation.h"

#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>

// Builds small keyword trees in an open project and checks what the inspector, the keywords panel,
// the binder and the clipboard make of them. The tests take the project's keywords model from
// PLMProjectObjectsPort, fill it, then act through key presses, clicks, commands and drag events.
// Items store keywords as a list of maps that hold a keywordID, so the checks compare IDs while
// titles and nesting stay in the model. The panel comes from the same services as the model and is
// cast to its concrete controller before its outline is read.
class KeywordsInWindowTest : public InspectorWindowTest {
protected:
    // The base class tears down first, so whatever it runs still finds the makers as the test left
    // them. They are reset afterwards so that none carries over into the next test.
    void TearDown() override
    {
        InspectorWindowTest::TearDown();
        setKeywordsPanelMaker(nullptr);
        setKeywordsPopoverMaker(nullptr);
    }
    void screenshot(QWidget* window, const QString& name) const
    {
        // Without PLM_SCREENSHOT_DIR this does nothing. With it, the folder must already exist,
        // because saving a pixmap does not create one and the failed save would then fail the
        // test.
        if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
            EXPECT_TRUE(window->grab().save(folder + u'/' + name));
    }
};

TEST_F(KeywordsInWindowTest, TypesAKeywordTicksAFieldAndRevealsANestedKeywordInThePanel)
{
    openWindow([](PLMMainDocument& project) {
        QVariantMap done {{PLMCustomMetaDataIdentifierKey, QStringLiteral("done")},
            {PLMCustomMetaDataTitleKey, QStringLiteral("Done")}, {PLMCustomMetaDataTypeKey, 1}};
        project.setCustomMetaDataList({done});
    });
    ASSERT_TRUE(inspector());
    PLMProjectKeywordsModel& keywords = PLMProjectObjectsPort::of(*document).keywordsServices().keywordsModel();
    const PLMKeywordPointer places = keywords.keywordWithTitle_creatingIfNecessary(QStringLiteral("Places"), true);
    // Forest and Clearing are built by hand rather than through the model, which lets them carry
    // the fixed IDs 7 and 8 that later checks and the reveal call name directly. Clearing is
    // attached to Forest before Forest goes under Places, so the last call hands over the finished
    // branch.
    const PLMKeywordPointer forest = PLMKeyword::create();
    forest->setTitle(QStringLiteral("Forest"));
    forest->setKeywordID(7);
    const PLMKeywordPointer clearing = PLMKeyword::create();
    clearing->setTitle(QStringLiteral("Clearing"));
    clearing->setKeywordID(8);
    forest->setKeywordChildren({clearing});
    places->setKeywordChildren({forest});

    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s2"))});
    // The inspector may follow the editor only once events have run, so this polls. Going on too
    // early could edit the keywords of another item.
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    inspector()->changeTab(2);
    PLMInspectorKeywordsAndMetaData* panes = inspector()->keywordsAndMetaData();
    ASSERT_TRUE(panes);

    // Typing "Fo" completes to Forest; Return takes it.
    panes->keywordsController().addNewKeyword();
    // The new row's editor is reached through keyboard focus. If focus is elsewhere the cast gives
    // null, and the assertion stops the test before any key is sent.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Fo"));
    EXPECT_EQ(editor->text(), QStringLiteral("Forest"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !item(QStringLiteral("s2"))->keywords().isEmpty(); }));
    // The whole list is compared, so a second entry, or a new keyword made from the typed text
    // instead of the existing ID 7, fails here.
    EXPECT_EQ(item(QStringLiteral("s2"))->keywords(), (QVariantList {QVariantMap {{QStringLiteral("keywordID"), 7}}}));

    // The custom metadata check box stores through the project, with undo.
    auto* box = panes->customMetaDataController().rowView(0)->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    box->click();
    // The default passed is false, so a true result can only come from a stored value and not from
    // the fallback.
    EXPECT_TRUE(item(QStringLiteral("s2"))->boolForCustomMetaDataKey_defaultState(QStringLiteral("done"), false));
    EXPECT_TRUE(document->isDocumentEdited());
    screenshot(controller->window(), QStringLiteral("inspector-keywords.png"));

    // Project > Show Project Keywords opens the panel; revealing Clearing expands only its ancestors.
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"toggleProjectKeywords"}));
    document->runCommand(platform::CommandId {u"toggleProjectKeywords"}, nullptr);
    auto* panel = dynamic_cast<PLMKeywordsPanelController*>(
        PLMProjectObjectsPort::of(*document).keywordsServices().keywordsPanel());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->window()->windowTitle(), QStringLiteral("Novel Keywords"));
    // ID 8 is Clearing, two levels down. Its row can be seen only when both Places and Forest are
    // expanded, and the selection must then hold that one keyword.
    PLMProjectObjectsPort::of(*document).keywordsServices().showKeywordsPanelAndRevealKeywordWithID(8);
    JXOutlineView* outline = panel->keywordsViewController().outlineView();
    EXPECT_TRUE(outline->isItemExpanded(JXOutlineController::itemOfNode(places)));
    EXPECT_TRUE(outline->isItemExpanded(JXOutlineController::itemOfNode(forest)));
    ASSERT_EQ(panel->outlineController().selectedKeywords().size(), 1);
    EXPECT_EQ(panel->outlineController().selectedKeywords().first(), clearing);
    QTest::qWait(50);
    screenshot(panel->window(), QStringLiteral("keywords-panel.png"));

    // The toolbar's pop-over shows the same tree, paired with the panel.
    auto* popover
        = dynamic_cast<PLMKeywordsViewController*>(controller->windowToolbar().toolbarPopoverController(false));
    ASSERT_TRUE(popover);
    // Compares addresses: the pop-over must be paired with this very panel's outline controller,
    // not with an equal one.
    EXPECT_EQ(popover->outlineController().syncedOutlineController(), &panel->outlineController());
    // Only top-level keywords count here, so Places with its nested branch gives 1.
    EXPECT_EQ(popover->outlineController().contents().size(), 1);

    // The same command that opened the panel hides it. The panel pointer is read again afterwards,
    // so hiding must not destroy the controller.
    document->runCommand(platform::CommandId {u"toggleProjectKeywords"}, nullptr);
    EXPECT_FALSE(panel->isVisible());
}

// A keyword dragged out of the Keywords panel onto a binder row is assigned to that item (and to the whole
// selection when the row is one of the selected ones); dropped between rows it assigns nothing.
TEST_F(KeywordsInWindowTest, AKeywordDraggedFromThePanelOntoABinderRowIsAssigned)
{
    openWindow();
    PLMProjectKeywordsModel& keywords = PLMProjectObjectsPort::of(*document).keywordsServices().keywordsModel();
    const PLMKeywordPointer places = keywords.keywordWithTitle_creatingIfNecessary(QStringLiteral("Places"), true);
    document->runCommand(platform::CommandId {u"toggleProjectKeywords"}, nullptr);
    auto* panel = dynamic_cast<PLMKeywordsPanelController*>(
        PLMProjectObjectsPort::of(*document).keywordsServices().keywordsPanel());
    ASSERT_TRUE(panel);
    JXOutlineView* outline = panel->keywordsViewController().outlineView();
    // The panel's tree starts drags at all.
    EXPECT_TRUE(outline->dragEnabled());
    // The drag events below only point to this data and do not own it, so it has to outlive every
    // dropOnRow call.
    QMimeData data;
    ASSERT_TRUE(panel->outlineController().writeItems(*outline, {JXOutlineController::itemOfNode(places)}, data));

    // Sends the binder's viewport the sequence of a real drag, enter, move, then drop, without
    // starting a drag loop. The result is whether the drop itself was accepted.
    const auto dropOnRow = [&](const QString& name, int dy) {
        const QRect rect = binder().rectOfRow(row(name));
        // The offset dy is counted from the row's centre, so 0 aims at the middle. The last call
        // passes minus half the height plus 1: for a row 20 pixels high that is -9, which lands on
        // the row's top pixel.
        const QPoint point(rect.center().x(), rect.center().y() + dy);
        QWidget* target = binder().viewport();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    };
    // The model chose this ID, so the expected value is read from the keyword instead of being
    // written as a number.
    const QVariantList assigned {QVariantMap {{QStringLiteral("keywordID"), places->keywordID()}}};
    selectInBinder({QStringLiteral("s1")});
    EXPECT_TRUE(dropOnRow(QStringLiteral("s4"), 0));
    EXPECT_EQ(item(QStringLiteral("s4"))->keywords(), assigned);
    EXPECT_TRUE(item(QStringLiteral("s1"))->keywords().isEmpty()) << "the selection elsewhere stays as it is";

    // Onto one of the selected rows: every selected item.
    selectInBinder({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(dropOnRow(QStringLiteral("b"), 0));
    EXPECT_EQ(item(QStringLiteral("a"))->keywords(), assigned);
    EXPECT_EQ(item(QStringLiteral("b"))->keywords(), assigned);

    // On the edge between two rows a keyword is no item to insert.
    EXPECT_FALSE(dropOnRow(QStringLiteral("s2"), -binder().rectOfRow(row(QStringLiteral("s2"))).height() / 2 + 1));
    EXPECT_TRUE(item(QStringLiteral("s2"))->keywords().isEmpty());
    // No drag loop ran that could report its end, so the controller that wrote the data is told by
    // hand before the panel is hidden.
    panel->outlineController().outlineView_draggingSession_endedAtPoint_operation(
        *outline, platform::DragOperation::Copy);
    document->runCommand(platform::CommandId {u"toggleProjectKeywords"}, nullptr);
}

namespace keywordsinwindowtest {

// What another program reads from the X clipboard in the type; the clipboard is ours, so the event loop
// answers xclip while it waits.
QByteArray readClipboard(const QString& type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type, QStringLiteral("-o")});
    QElapsedTimer timer;
    timer.start();
    // A plain blocking wait would stall, since xclip gets its data only when this process handles
    // the request. Each round therefore runs events and then waits briefly for xclip. If xclip
    // cannot start, the loop ends and the result is empty; after 10 seconds whatever has arrived
    // is returned.
    while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    return xclip.readAllStandardOutput();
}

} // namespace keywordsinwindowtest

// Copied keywords reach other programs: the private form among the clipboard's types and the titles as text.
TEST_F(KeywordsInWindowTest, CopiedKeywordsOnTheXClipboardOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xclip");
    openWindow();
    ASSERT_TRUE(inspector());
    PLMProjectKeywordsModel& keywords = PLMProjectObjectsPort::of(*document).keywordsServices().keywordsModel();
    const qint64 a = keywords.keywordWithTitle_creatingIfNecessary(QStringLiteral("A"), true)->keywordID();
    const qint64 b = keywords.keywordWithTitle_creatingIfNecessary(QStringLiteral("B"), true)->keywordID();
    item(QStringLiteral("s3"))
        ->setKeywords({QVariantMap {{QStringLiteral("keywordID"), a}}, QVariantMap {{QStringLiteral("keywordID"), b}}});
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s3"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s3")); }));
    inspector()->changeTab(2);
    PLMKeywordsArrayController& list = inspector()->keywordsAndMetaData()->keywordsController();
    // The list must keep the item's own order, because the copied text "A, B" checked below
    // depends on it.
    ASSERT_EQ(list.keywordIDs(), (QList<qint64> {a, b}));
    list.setSelectionIndexes({0, 1});
    list.copySelection();
    // TARGETS is the X selection's standard request for the list of formats on offer, so the
    // private type is looked for by name without reading its content.
    const QByteArray targets = keywordsinwindowtest::readClipboard(QStringLiteral("TARGETS"));
    EXPECT_TRUE(targets.contains(PLMPasteboardTypeKeywordsCopyPaste.toUtf8())) << targets.toStdString();
    EXPECT_EQ(keywordsinwindowtest::readClipboard(QStringLiteral("text/plain")), QByteArray("A, B"));
    EXPECT_TRUE(
        controller->window()->grab().save(testtools::screenshotPath(QStringLiteral("inspector-keyword-list.png"))));

    // The panel has not been toggled open in this test, so this call has to show it as well as
    // reveal B.
    PLMProjectObjectsPort::of(*document).keywordsServices().showKeywordsPanelAndRevealKeywordWithID(b);
    auto* panel = dynamic_cast<PLMKeywordsPanelController*>(
        PLMProjectObjectsPort::of(*document).keywordsServices().keywordsPanel());
    ASSERT_TRUE(panel);
    QTest::qWait(50);
    EXPECT_TRUE(panel->window()->grab().save(testtools::screenshotPath(QStringLiteral("keywords-panel.png"))));
}
