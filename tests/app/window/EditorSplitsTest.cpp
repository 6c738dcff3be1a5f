// Splitting the editors from the menu and the header buttons (with their images and the Option key),
// swapping and closing them, and the inspector following the focused editor or locked to one.

#include "WindowTestSupport.h"

#include "app/controls/PLMHeaderView.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/window/PLMSplitButtonImages.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

#include <QKeyEvent>

class EditorSplitsTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
    FakeInspector* inspector() const { return dynamic_cast<FakeInspector*>(controller->inspector()); }
    QVariant stored(const QString& key) const { return document->UIStateForKey(key); }
    std::pair<QString, QString> imagesOf(const QAbstractButton* button) const
    {
        return {button->property("imageName").toString(), button->property("alternateImageName").toString()};
    }
    // The split with the remembered orientation horizontal or not.
    void startFrom(quint64 type, bool horizontal)
    {
        controller->setDocumentSplitType(0);
        controller->setDocumentSplitType(horizontal ? 1 : 2);
        controller->setDocumentSplitType(type);
    }
    // The Option (Alt) key goes down or up in the window, as the window system reports it: with the modifier
    // state from before the change (which Qt turns round for the modifier keys themselves).
    void holdOption(bool down)
    {
        QKeyEvent event(
            down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt, down ? Qt::NoModifier : Qt::AltModifier);
        QCoreApplication::sendEvent(controller->window()->windowHandle(), &event);
    }
    void focus(PLMDocumentViewController* pane)
    {
        pane->makeCurrentViewFirstResponder();
        ASSERT_TRUE(waitUntil([&] { return controller->currentEditor() == pane; }));
    }
};

TEST_F(EditorSplitsTest, TheSplitMenuCommandByTagAndSplitType)
{
    openWindow();
    struct Case {
        qint64 tag;
        quint64 from;
        bool horizontal; // the remembered orientation
        quint64 to;
        bool swapped;
    };
    const Case cases[] = {
        {2002, 0, true, 1, false},
        {2002, 0, false, 2, false},
        {2002, 1, true, 0, false},
        {2002, 2, false, 0, false},
        {2003, 0, false, 1, false},
        {2003, 1, true, 0, false},
        {2003, 2, false, 1, true},
        {2004, 0, true, 2, false},
        {2004, 2, false, 0, false},
        {2004, 1, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("tag %1 from %2 (%3)").arg(c.tag).arg(c.from).arg(c.horizontal ? "H" : "V").toStdString());
        startFrom(c.from, c.horizontal);
        PLMDocumentViewController* formerMain = mainPane();
        QWidget* formerFirst = c.from != 0 ? controller->topOrLeftDocumentViewController()->view() : nullptr;
        controller->changeDocumentSplit(c.tag);
        EXPECT_EQ(controller->documentSplitType(), c.to);
        EXPECT_EQ(mainPane() != formerMain, c.swapped);
        // From side by side to stacked the left pane goes on top, and back.
        if (c.swapped)
            EXPECT_EQ(controller->topOrLeftDocumentViewController()->view(), formerFirst);
        const bool horizontalNow = c.to == 0 ? c.horizontal : c.to == 1;
        EXPECT_EQ(controller->docSplitButtonPerformsHorizontalSplit(), horizontalNow);
        EXPECT_EQ(stored(QStringLiteral("lastDocumentSplitType")), QVariant(horizontalNow ? 0 : 1));
        for (const QAbstractButton* button :
            {controller->editors().toggleSplitTypeButton1(), controller->editors().toggleSplitTypeButton2()})
            EXPECT_EQ(button->isChecked(), c.to != 0);
    }
}

TEST_F(EditorSplitsTest, SplitButtonImagesShowWhatAClickOrAnOptionClickDoes)
{
    struct Case {
        bool split;
        bool horizontal;
        bool option;
        bool on;
        const char* image;
        const char* alternate;
    };
    const Case cases[] = {
        {true, true, false, true, "splitNone-P", "splitNone-N"},
        {true, false, false, true, "splitNone-P", "splitNone-N"},
        {true, true, true, true, "splitV-P", "splitV-N"},
        {true, false, true, true, "splitH-P", "splitH-N"},
        {false, true, false, false, "splitH-N", "splitH-P"},
        {false, false, false, false, "splitV-N", "splitV-P"},
        {false, true, true, false, "splitV-N", "splitV-P"},
        {false, false, true, false, "splitH-N", "splitH-P"},
        {false, true, false, true, "splitH-P", "splitH-N"},
    };
    for (const Case& c : cases) {
        const auto [image, alternate]
            = PLMSplitButtonImages::imageNames(PLMSplitButtonImages::letterPart(c.split, c.horizontal, c.option), c.on);
        EXPECT_EQ(image, QString::fromLatin1(c.image));
        EXPECT_EQ(alternate, QString::fromLatin1(c.alternate));
        EXPECT_FALSE(PLMSplitButtonImages::imageNamed(image).isNull());
    }
    EXPECT_TRUE(PLMSplitButtonImages::imageNamed(QStringLiteral("splitX-P")).isNull());

    // In the window: split horizontally, then hold Option and let it go.
    platform::Application application;
    openWindow();
    controller->setDocumentSplitType(1);
    QAbstractButton* button = controller->editors().toggleSplitTypeButton1();
    EXPECT_EQ(imagesOf(button), std::pair(QStringLiteral("splitNone-P"), QStringLiteral("splitNone-N")));
    holdOption(true);
    platform::NotificationCenter::defaultCenter().post(PLMFlagsDidChangeNotification, nullptr);
    EXPECT_EQ(imagesOf(button), std::pair(QStringLiteral("splitV-P"), QStringLiteral("splitV-N")));
    EXPECT_EQ(imagesOf(controller->editors().toggleSplitTypeButton2()), imagesOf(button));

    // An Option-click now swaps the editors and turns the split, remembering the new orientation.
    PLMDocumentViewController* formerMain = mainPane();
    controller->toggleDocumentViewSplitType(button);
    EXPECT_EQ(controller->documentSplitType(), 2u);
    EXPECT_NE(mainPane(), formerMain);
    EXPECT_EQ(stored(QStringLiteral("lastDocumentSplitType")), QVariant(1));
    EXPECT_EQ(imagesOf(button), std::pair(QStringLiteral("splitH-P"), QStringLiteral("splitH-N")));

    holdOption(false);
    platform::NotificationCenter::defaultCenter().post(PLMFlagsDidChangeNotification, nullptr);
    EXPECT_EQ(imagesOf(button), std::pair(QStringLiteral("splitNone-P"), QStringLiteral("splitNone-N")));

    // An Option-click on an unsplit window remembering side by side opens one above the other.
    controller->setDocumentSplitType(0);
    EXPECT_EQ(imagesOf(button), std::pair(QStringLiteral("splitV-N"), QStringLiteral("splitV-P")));
    holdOption(true);
    button->setChecked(false);
    controller->toggleDocumentViewSplitType(button);
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_TRUE(controller->docSplitButtonPerformsHorizontalSplit());
    EXPECT_EQ(stored(QStringLiteral("lastDocumentSplitType")), QVariant(0));
    holdOption(false);
}

TEST_F(EditorSplitsTest, ANewSplitCopiesTheMainEditorAndClosingKeepsTheFocusedOne)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    mainPane()->setEditorViewMode(3);
    controller->changeDocumentSplit(2004);
    EXPECT_EQ(titlesOf(supportingPane()->binderDocuments()), QStringList {"Chapter"});
    EXPECT_EQ(supportingPane()->editorViewMode(), 3u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), mainPane());

    // Closing with the supporting editor focused: its items stay, in the main position.
    supportingPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    PLMDocumentViewController* kept = supportingPane();
    focus(kept);
    kept->setLockedInPlace(true);
    controller->closeSupportingDocumentView();
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(mainPane(), kept);
    EXPECT_EQ(titlesOf(mainPane()->binderDocuments()), QStringList {"s2"});
    // The editor put away is neither locked nor showing anything.
    EXPECT_FALSE(supportingPane()->lockedInPlace());
    EXPECT_TRUE(supportingPane()->binderDocuments().isEmpty());
}

// Where the panes stand on the screen: one above the other the main editor is the lower pane; turning side by side
// into one above the other puts the left pane on top (the editors change roles), and back the upper pane goes left.
TEST_F(EditorSplitsTest, TheMainEditorIsTheLowerPaneAsMeasuredOnTheScreen)
{
    openWindow();
    const auto origin
        = [&](PLMDocumentViewController* pane) { return pane->view()->mapTo(controller->window(), QPoint(0, 0)); };
    const auto shown = [&](PLMDocumentViewController* pane) { return titlesOf(pane->binderDocuments()); };
    // Above or left of the other pane, measured.
    const auto first = [&](PLMDocumentViewController* pane, PLMDocumentViewController* other) {
        return controller->documentSplitType() == 1 ? origin(pane).y() < origin(other).y()
                                                    : origin(pane).x() < origin(other).x();
    };

    // Opened one above the other from the menu and from a split button, the focus in the single editor.
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "split button" : "menu");
        controller->setDocumentSplitType(0);
        mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
        focus(mainPane());
        if (button) {
            controller->setDocumentSplitType(1);
            controller->setDocumentSplitType(0);
            QAbstractButton* split = controller->editors().toggleSplitTypeButton1();
            split->setChecked(true);
            controller->toggleDocumentViewSplitType(split);
        } else {
            controller->changeDocumentSplit(2003);
        }
        ASSERT_EQ(controller->documentSplitType(), 1u);
        supportingPane()->setBinderDocuments({item(QStringLiteral("s2"))});
        QCoreApplication::processEvents();
        EXPECT_TRUE(first(supportingPane(), mainPane()));
        EXPECT_EQ(shown(controller->bottomOrRightDocumentViewController()), QStringList {"s1"});
    }

    // Side by side with the right (supporting) pane focused, then one above the other: the left pane's item on top,
    // the focused pane, now the main editor, below.
    controller->setDocumentSplitType(0);
    controller->changeDocumentSplit(2004);
    PLMDocumentViewController* left = mainPane();
    PLMDocumentViewController* right = supportingPane();
    left->setBinderDocuments({item(QStringLiteral("s1"))});
    right->setBinderDocuments({item(QStringLiteral("s2"))});
    focus(right);
    QCoreApplication::processEvents();
    ASSERT_TRUE(first(left, right));
    controller->changeDocumentSplit(2003);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_EQ(mainPane(), right);
    EXPECT_EQ(controller->currentEditor(), right);
    EXPECT_TRUE(first(left, right)) << "the left pane is the upper one";
    EXPECT_EQ(shown(mainPane()), QStringList {"s2"});
    // And back: the upper pane goes left.
    controller->changeDocumentSplit(2004);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->documentSplitType(), 2u);
    EXPECT_EQ(mainPane(), left);
    EXPECT_TRUE(first(left, right)) << "the upper pane is the left one";
    EXPECT_EQ(shown(controller->topOrLeftDocumentViewController()), QStringList {"s1"});
}

TEST_F(EditorSplitsTest, TheInspectorShowsTheLastOfQuickSelectionChangesAndNothingForTwo)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    mainPane()->setEditorViewMode(2);
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("Chapter")); }));
    const int shownBefore = inspector()->itemsShown();

    // Other delayed work of the pane is left alone by the selection changes.
    bool otherWorkRan = false;
    platform::performAfterDelay(mainPane(), QStringLiteral("reloadEditPlumeningsAfterGroupSubdocumentsChange"),
        QVariant(), 0.05, [&otherWorkRan] { otherWorkRan = true; });
    for (const char* scene : {"s1", "s2", "s3", "s4", "s5"})
        mainPane()->selectItems({item(QString::fromLatin1(scene))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s5")); }));
    EXPECT_EQ(inspector()->itemsShown(), shownBefore + 1);
    EXPECT_EQ(inspector()->titleText(), QStringLiteral("s5"));
    EXPECT_TRUE(otherWorkRan);

    mainPane()->selectItems({item(QStringLiteral("s1")), item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return !inspector()->binderDocument(); }));

    // Re-selecting the same single card announces nothing new.
    mainPane()->selectItems({item(QStringLiteral("s3"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s3")); }));
    int announced = 0;
    const platform::ObserverToken token
        = platform::observe(PLMDocumentViewControllerDidChangeInspectedDocumentNotification, mainPane(),
            [&announced](const platform::Notification&) { ++announced; });
    mainPane()->ensureNextSelectionAffectsOtherEditorImmediately();
    mainPane()->postInspectedDocumentDidChangeNotificationIfNecessary(mainPane()->corkboardController()->view());
    EXPECT_EQ(announced, 0);
}

TEST_F(EditorSplitsTest, TheInspectorLockSurvivesWindowSetUpsAndGoesWithTheSplit)
{
    openWindow();
    controller->setDocumentSplitType(2);
    supportingPane()->setBinderDocuments({item(QStringLiteral("s4"))});
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    focus(supportingPane());
    supportingPane()->toggleLockInspector();
    EXPECT_TRUE(controller->isInspectorLocked());
    EXPECT_EQ(controller->lockedInspectorDocumentViewController(), supportingPane());
    EXPECT_TRUE(supportingPane()->showsInspectorUnlockButton());
    EXPECT_FALSE(mainPane()->showsInspectorUnlockButton());
    EXPECT_EQ(stored(QStringLiteral("inspectorLockedDocumentAutosaveName")), QVariant(QStringLiteral("altEditor")));

    // The focus moves to the main editor: the inspector stays with the supporting one.
    focus(mainPane());
    QCoreApplication::processEvents();
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s4")));

    // Two set-ups of the window from what the project stored, the main editor focused each time.
    for (int setUp = 1; setUp <= 2; ++setUp) {
        SCOPED_TRACE(setUp);
        const QVariant lock = stored(QStringLiteral("inspectorLockedDocumentAutosaveName"));
        document->close();
        openWindow([&](PLMMainDocument& reopened) {
            PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().documentSplitType = 2;
            reopened.setUIElementState_forKey(lock, QStringLiteral("inspectorLockedDocumentAutosaveName"));
        });
        EXPECT_TRUE(controller->isInspectorLocked());
        EXPECT_EQ(inspector()->lockText().isEmpty(), false);
        EXPECT_EQ(controller->lockedInspectorDocumentViewController(), supportingPane());
        EXPECT_EQ(stored(QStringLiteral("inspectorLockedDocumentAutosaveName")), QVariant(QStringLiteral("altEditor")));
    }

    // Closing the split unlocks the inspector and forgets the lock.
    controller->setDocumentSplitType(0);
    EXPECT_FALSE(controller->isInspectorLocked());
    EXPECT_EQ(controller->lockedInspectorDocumentViewController(), nullptr);
    EXPECT_FALSE(stored(QStringLiteral("inspectorLockedDocumentAutosaveName")).isValid());
    EXPECT_FALSE(supportingPane()->showsInspectorUnlockButton());

    // Locked from the inspector itself: to the focused editor; unlocked from the header's button.
    controller->setDocumentSplitType(1);
    focus(mainPane());
    controller->inspector()->setLocked(true);
    EXPECT_EQ(controller->lockedInspectorDocumentViewController(), mainPane());
    EXPECT_EQ(stored(QStringLiteral("inspectorLockedDocumentAutosaveName")), QVariant(QStringLiteral("mainEditor")));
    mainPane()->unlockInspector();
    EXPECT_FALSE(controller->isInspectorLocked());
    EXPECT_FALSE(stored(QStringLiteral("inspectorLockedDocumentAutosaveName")).isValid());
}
