// Composition mode on a project with its window: the documents it shows and its moves among them, the paper
// kept per project, and every way out handing the documents back to the project window.

#include "app/composition/PLMCompositionCommandIds.h"
#include "app/composition/PLMCompositionTextCommandIds.h"
#include "app/controls/PLMViewCommandIds.h"
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/composition/PLMCompositionInspector.h"
#include "app/textview/PLMNotesTextView.h"

// Goes through the three ways of showing text in one session: a single item, several items joined,
// and an item with its surroundings. Moving to the next document means something different in the
// first two.
TEST_F(CompositionWindowTest, ShowsOneTextOrSeveralJoinedOnTheScreenOverTheBackdrop)
{
    openWindow();
    enterWith({QStringLiteral("s2")});
    PLMFullScreenWindowController& mode = composition();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s2")});
    ZRTTextView* text = mode.firstTextView();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textStorage()->string(), QStringLiteral("Scene 2."));
    // A single item uses the undo manager of its own document, so the steps taken in the project
    // window and in composition mode form one history.
    EXPECT_EQ(mode.textUndoManager(), document->undoManagerForBinderDocument(item(QStringLiteral("s2"))));
    EXPECT_EQ(mode.window()->geometry(), mode.window()->screen()->geometry());
    EXPECT_EQ(mode.window()->windowTitle(), QStringLiteral("Novel (Compose)"));
    EXPECT_TRUE(PLMProjectObjectsPort::of(*document).projectCommands().isFullScreen());
    // The strip is there for the first two seconds.
    EXPECT_TRUE(mode.isControlPanelShown());
    EXPECT_TRUE(PLMFullScreenWindowController::isControlPanelPinned());

    // Several items: one text joining them, with its own undo manager.
    mode.setBinderDocuments(items({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));
    ASSERT_TRUE(mode.showsJoinedText());
    // One component for each item, in the order given, so s1, s2 and s3 have the indexes 0, 1 and
    // 2.
    EXPECT_EQ(mode.aggregateTextStorage().numberOfComponents(), 3);
    // The view fetched while one item was shown is read again: the view stays and its storage is
    // exchanged.
    EXPECT_TRUE(text->textStorage()->string().contains(QStringLiteral("Scene 3.")));
    EXPECT_NE(mode.textUndoManager(), document->undoManager());
    // Next from the middle item moves within the joined text; next from the last beeps.
    mode.goToBinderDocumentWithUniqueID(uuids[QStringLiteral("s2")]);
    mode.goToNextBinderDocument();
    EXPECT_EQ(mode.currentBinderDocument(), item(QStringLiteral("s3")));
    // Index 2 is s3. The move puts the selection at the start of that component's range, and the
    // shown documents stay the same three.
    EXPECT_EQ(
        text->selectedRanges().first().location, mode.aggregateTextStorage().rangeOfEntireComponentAtIndex(2).location);
    EXPECT_EQ(mode.numberOfBinderDocuments(), 3);
    int beeps = 0;
    // Returns the handler that was set before. It must be put back before the test ends, because
    // this lambda refers to a local variable.
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    mode.goToNextBinderDocument();
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(std::move(previous));

    // With one item shown, next shows the project's next text in its place.
    mode.setBinderDocuments({item(QStringLiteral("s4"))});
    // Here the shown document is replaced, s4 by s5, whereas in the joined text the selection
    // moved.
    mode.goToNextBinderDocument();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s5")});
    // The context: the enclosing folder and the item's siblings joined, the item current.
    mode.showCurrentDocumentsInContext();
    // The folder itself comes first and its children follow in binder order, which makes six
    // titles for five scenes.
    EXPECT_EQ(shownTitles(),
        (QStringList {QStringLiteral("Chapter"), QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"),
            QStringLiteral("s4"), QStringLiteral("s5")}));
    EXPECT_EQ(mode.currentBinderDocument(), item(QStringLiteral("s5")));
    // The reverse step: of the six joined items the current one, s5, is left.
    mode.goToSelectedDocuments();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s5")});
}

// The history is a list of entries with a position counted from 0. An entry holds the identifiers
// of the documents that were shown together, so several joined items are one entry.
TEST_F(CompositionWindowTest, TheNavigationHistoryFollowsShowingGoingBackAndDeleting)
{
    openWindow();
    enterWith({QStringLiteral("a")});
    PLMFullScreenWindowController& mode = composition();
    // Composition mode was entered on a, so s4 is shown in between to make the showing of a below
    // a real change. Clearing then drops both from the history.
    mode.setBinderDocuments({item(QStringLiteral("s4"))});
    mode.clearNavigationHistory();
    // A, B, back, C: the history is A, C on C.
    mode.setBinderDocuments({item(QStringLiteral("a"))});
    mode.setBinderDocuments({item(QStringLiteral("b"))});
    // The history is a, b with the position at 1, and going back moves it to 0. The entry for b
    // stays until something new is shown, and then s3 takes its place.
    mode.navigateBack();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("a")});
    mode.setBinderDocuments({item(QStringLiteral("s3"))});
    using Entry = PLMCompositionNavigationHistory::Entry;
    EXPECT_EQ(mode.navigationHistory().entries(),
        (QList<Entry> {{uuids[QStringLiteral("a")]}, {uuids[QStringLiteral("s3")]}}));
    EXPECT_EQ(mode.navigationHistory().position(), 1);

    // A, [B, S1], D with D shown: deleting B and S1 leaves A, D, still on D and D still shown.
    mode.clearNavigationHistory();
    mode.setBinderDocuments({item(QStringLiteral("a"))});
    // Two items shown joined make one entry with two identifiers.
    mode.setBinderDocuments(items({QStringLiteral("b"), QStringLiteral("s1")}));
    mode.setBinderDocuments({item(QStringLiteral("s5"))});
    // Before this the entries are {a}, {b, s1}, {s5} with the position at 2. Deleting both items
    // empties the middle entry, which goes, and the position moves down to 1 so that it still
    // points at s5.
    document->deleteBinderDocumentsCompletely(items({QStringLiteral("b"), QStringLiteral("s1")}));
    EXPECT_EQ(mode.navigationHistory().entries(),
        (QList<Entry> {{uuids[QStringLiteral("a")]}, {uuids[QStringLiteral("s5")]}}));
    EXPECT_EQ(mode.navigationHistory().position(), 1);
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s5")});
    EXPECT_TRUE(mode.isShowing());

    // Deleting every shown item ends composition mode.
    document->deleteBinderDocumentsCompletely({item(QStringLiteral("s5"))});
    // With nothing left to show, the deletion itself closes composition mode; no closing command
    // is run.
    EXPECT_FALSE(mode.isShowing());
    EXPECT_TRUE(mode.binderDocumentUUIDs().isEmpty());
}

TEST_F(CompositionWindowTest, FiveSelectedWithOneShownGiveFiveEntries)
{
    openWindow();
    // The editor shows the five scenes as cards: composition takes the one the inspector shows.
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    editor->setBinderDocuments(items({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"),
        QStringLiteral("s4"), QStringLiteral("s5")}));
    // The entry names s3 as the item to open and, in its last list, the five items of the
    // selection. The history is filled from that list and not from what is shown.
    composition().enterCompositionMode(PLMCompositionModeEntry {{item(QStringLiteral("s3"))}, false,
        PLMCompositionModeEntry::Selection::StoredSelection, false,
        items({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4"),
            QStringLiteral("s5")})});
    PLMFullScreenWindowController& mode = composition();
    EXPECT_EQ(mode.navigationHistory().entries().size(), 5);
    // s3 is the third of the five, hence position 2. Going back leads to s2 at 1, and two steps
    // forward lead past s3 to s4 at 3.
    EXPECT_EQ(mode.navigationHistory().position(), 2);
    mode.navigateBack();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s2")});
    mode.navigateForward();
    mode.navigateForward();
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s4")});
    // Moving through the history changes the position but adds no entries.
    EXPECT_EQ(mode.navigationHistory().entries().size(), 5);
}

TEST_F(CompositionWindowTest, ALargeJoinedTextShowsTheLoadingPanel)
{
    openWindow();
    enterWith({QStringLiteral("a")});
    PLMFullScreenWindowController& mode = composition();
    // Fills an item's own text to an exact length, so that the sum of two items can be placed
    // exactly at the limit for the loading panel.
    auto setLength = [&](const QString& name, qsizetype length) {
        const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(item(name));
        // Paragraphs of words, as writing is.
        QString words;
        // Both pieces are 5 characters long, so the size grows in steps of 5, and the remainder
        // exceeds 590 only at 595. A paragraph is thus 119 times "word " and one "end." with its
        // line break, 600 characters in all.
        while (words.size() < length)
            words += words.size() % 600 > 590 ? QStringLiteral("end.\n") : QStringLiteral("word ");
        // The loop may overshoot: for 150001 it ends at 150005, and four characters are cut off.
        words.truncate(length);
        text->replaceCharacters(platform::Range(0, text->length()), words);
    };
    setLength(QStringLiteral("s1"), 150000);
    setLength(QStringLiteral("s2"), 150000);
    mode.setBinderDocuments(items({QStringLiteral("s1"), QStringLiteral("s2")}));

    // Twice 150000 characters make 300000, which still loads without the panel.
    EXPECT_EQ(loadingPanelShows, 0);
    setLength(QStringLiteral("s3"), 150000);
    // One character more than before: 300001 in total, the smallest sum over the limit. Other
    // items are used than in the first round, so the texts changed here are not the ones on the
    // screen.
    setLength(QStringLiteral("s4"), 150001);
    mode.setBinderDocuments(items({QStringLiteral("s3"), QStringLiteral("s4")}));
    EXPECT_EQ(loadingPanelShows, 1);
    // The panel has been hidden again by the time setBinderDocuments returns.
    EXPECT_FALSE(mode.loadingPanel().isVisible());
}

TEST_F(CompositionWindowTest, ThePaperIsPlacedAndKeptPerProject)
{
    openWindow();
    enterWith({QStringLiteral("a")});
    PLMFullScreenWindowController& mode = composition();
    const QSize screen = mode.window()->screen()->geometry().size();
    const double W = screen.width();
    // No stored size: the default width (limited to the screen) and the screen's height, centred.
    const double defaultWidth = PLMCompositionPaperGeometry::paperExtent(850, W);
    EXPECT_EQ(mode.paperFrame().width(), defaultWidth);
    EXPECT_EQ(mode.paperFrame().height(), screen.height());
    EXPECT_EQ(mode.paperFrame().x(), PLMCompositionPaperGeometry::horizontalOrigin(2, W, defaultWidth));
    // Position 2 is the centred one, and it is written into the project's state although the test
    // has not chosen a position yet.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenHorizontalPaperPosition")).toLongLong(), 2);

    mode.setPaperWidth(500.5);
    // The frame and the kept width are not rounded alike: 500.5 gives a frame of 502 but is kept
    // as 500. A whole 450 gives 450 for both, as the reopening test shows.
    EXPECT_EQ(mode.paperFrame().width(), 502);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenPaperWidth")).toLongLong(), 500);
    mode.changePaperPosition(4);
    // Position 4 sets the paper against the right edge, so its left side is the screen's width
    // less the paper's 502.
    EXPECT_EQ(mode.paperFrame().x(), W - 502);
    mode.setPaperWidth(W);
    // A paper as wide as the screen is kept as -1 and not as a number of its own.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenPaperWidth")).toLongLong(), -1);
    mode.setPaperWidth(450);
    mode.changePaperYPosition(4);
    mode.setPaperHeight(300);
    // The vertical position was chosen before the height was reduced. The frame still ends up at 0
    // with a height of 300, so the origin is worked out anew when the height changes.
    EXPECT_EQ(mode.paperFrame().y(), 0);
    EXPECT_EQ(mode.paperFrame().height(), 300);
    // The paper holds the text.
    EXPECT_TRUE(mode.paper().view()->isAncestorOf(mode.firstTextView()));
    // The fade acts on the window's background without a backdrop picture, and is kept.
    EXPECT_FALSE(mode.fadingAffectsPaper());
    mode.changeWindowFade(0.5);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenBackgroundFade")).toDouble(), 0.5);

    // Holding Option shows the second group of paper controls; letting go the first again.
    mode.modifierFlagsDidChange(Qt::AltModifier);
    EXPECT_TRUE(mode.showsAlternativeSliders());
    mode.modifierFlagsDidChange(Qt::NoModifier);
    EXPECT_FALSE(mode.showsAlternativeSliders());
    // The same through the program's notice of the modifier keys, from a full-screen window's key events.
    QKeyEvent option(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(mode.window(), &option);
    // For the event of a modifier key, QKeyEvent::modifiers() flips that key's own bit: a press of
    // Alt built with NoModifier reports Alt. The expectation asks the event itself and so follows
    // what the window is given.
    EXPECT_EQ(mode.showsAlternativeSliders(), option.modifiers().testFlag(Qt::AltModifier));
    // By the same rule a release of Alt built with AltModifier reports no modifier, and the first
    // group of controls returns.
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(mode.window(), &released);
    EXPECT_FALSE(mode.showsAlternativeSliders());
    // The application's own notice (no flags) reads the keys held now.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("PLMFlagsDidChangeNotification"), nullptr);
    // Compared with Qt's own answer and not with false, since somebody may be holding a key while
    // the tests run.
    EXPECT_EQ(mode.showsAlternativeSliders(), QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier));

    // A damaged state: a code that is no code centres, a size that is no number is none.
    document->setUIElementState_forKey(QStringLiteral("left"), QStringLiteral("fullScreenHorizontalPaperPosition"));
    document->setUIElementState_forKey(QStringLiteral("wide"), QStringLiteral("fullScreenPaperWidth"));
    // Writing the state does not move the paper; this call reads the kept values again. Neither
    // word converts to a number, so the width and the position fall back to those of a project
    // without stored values.
    mode.updatePaperAndPageSettings();
    EXPECT_EQ(mode.paperFrame().width(), defaultWidth);
    EXPECT_EQ(mode.paperFrame().x(), PLMCompositionPaperGeometry::horizontalOrigin(2, W, defaultWidth));
}

TEST_F(CompositionWindowTest, TheSelectionAndTheStateSurviveAReopen)
{
    openWindow();
    enterWith({QStringLiteral("s2")});
    PLMFullScreenWindowController& mode = composition();
    // Location 3 with length 2, which is the "ne" in "Scene 2.".
    mode.firstTextView()->setSelectedRange(platform::Range(3, 2));
    mode.setPaperWidth(450);
    mode.changePaperYPosition(1);
    document->runCommand(plmcommand::toggleFullScreenCompositionMode, nullptr);
    ASSERT_FALSE(mode.isShowing());
    // Leaving has written the selection into the document item, where the project window and the
    // next save find it.
    EXPECT_EQ(item(QStringLiteral("s2"))->selectedRanges(), QList<platform::Range> {platform::Range(3, 2)});

    // Closed while composition mode shows: it hands back before the last save.
    enterWith({QStringLiteral("s4")});
    composition().firstTextView()->setSelectedRange(platform::Range(1, 4));
    // Composition mode is left inside this call. Were it still open at the save, the selection
    // made in s4 would be missing after the reopening.
    document->cleanUpProjectBeforeClose();
    EXPECT_FALSE(composition().isShowing());
    document->close();
    // Lets go of the project, so that the next openWindow has to read it from disk. The reference
    // mode belongs to the closed document and is not used again; the lines below ask composition()
    // anew.
    document.reset();

    openWindow();
    EXPECT_EQ(item(QStringLiteral("s2"))->selectedRanges(), QList<platform::Range> {platform::Range(3, 2)});
    EXPECT_EQ(item(QStringLiteral("s4"))->selectedRanges(), QList<platform::Range> {platform::Range(1, 4)});
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenPaperWidth")).toLongLong(), 450);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenVerticalPaperPosition")).toLongLong(), 1);
    enterWith({QStringLiteral("s2")});
    // The kept width is applied on entering, without a call that sets it.
    EXPECT_EQ(composition().paperFrame().width(), 450);
    EXPECT_EQ(composition().firstTextView()->selectedRanges(), QList<platform::Range> {platform::Range(3, 2)});
}

// Runs the same check over a table of cases within one project, so a case must leave composition
// mode closed for the next one.
TEST_F(CompositionWindowTest, EveryWayOutHandsTheDocumentsAndTheSelectionBack)
{
    openWindow();
    enum class Way { Toggle, StripClose, Escape, EscapeUnderSheet, ProjectWindowKey, AllDeleted };
    struct Case {
        Way way;
        const char* name;
        // False for a way that must be refused, which is the one tried under a sheet.
        bool leaves;
    };
    const Case cases[] = {{Way::Toggle, "toggle", true}, {Way::StripClose, "strip", true},
        {Way::Escape, "escape", true}, {Way::EscapeUnderSheet, "escape under a sheet", false},
        {Way::ProjectWindowKey, "project window key", true}, {Way::AllDeleted, "all deleted", true}};
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The deletion is for good, so that case has an item of its own and s3 stays available for
        // the others.
        const QString name = test.way == Way::AllDeleted ? QStringLiteral("child") : QStringLiteral("s3");
        enterWith({name});
        PLMFullScreenWindowController& mode = composition();
        mode.firstTextView()->setSelectedRange(platform::Range(2, 3));
        switch (test.way) {
        case Way::Toggle:
            document->runCommand(plmcommand::toggleFullScreenCompositionMode, nullptr);
            break;
        case Way::StripClose:
            mode.runCommand(plmcommand::closeFullScreen, nullptr);
            break;
        case Way::Escape:
            // Escape reaches the controller as this notice, so the test posts it and needs no key
            // event.
            platform::NotificationCenter::defaultCenter().post(JXFullScreenShouldCloseNotification, qApp);
            break;
        case Way::EscapeUnderSheet: {
            QDialog sheet(mode.window());
            // A window-modal dialog over the composition window stands for an open sheet. While it
            // is up the notice must not close the window beneath it.
            sheet.setWindowModality(Qt::WindowModal);
            sheet.show();
            platform::NotificationCenter::defaultCenter().post(JXFullScreenShouldCloseNotification, qApp);
            sheet.hide();
            break;
        }
        case Way::ProjectWindowKey:
            // One screen: the project window becoming key closes composition mode, without a fade.
            setDefault(PLMFullScreenFadeBetweenModes, true);
            // The handler is also called directly, because the window system may report the
            // activation late or not at all.
            controller->window()->activateWindow();
            mode.projectWindowDidBecomeKey(controller->window());
            // The closing may be put off to the event loop, hence the wait. The fade was switched
            // on just before so that the check for no fade windows proves something, and it is
            // switched off again for later cases.
            ASSERT_TRUE(waitUntil([&] { return !mode.isShowing(); }));
            EXPECT_EQ(PLMCompositionDisplayFade::numberOfFadeWindows(), 0);
            setDefault(PLMFullScreenFadeBetweenModes, false);
            break;
        case Way::AllDeleted:
            document->deleteBinderDocumentsCompletely({item(name)});
            break;
        }
        EXPECT_EQ(mode.isShowing(), !test.leaves);
        // The refused case is still open here and is closed through the strip's command, so that
        // the comparison below holds for it as well.
        if (!test.leaves) {
            mode.runCommand(plmcommand::closeFullScreen, nullptr);
            ASSERT_FALSE(mode.isShowing());
        }
        // The document is gone, so the project window has nothing to show for it.
        if (test.way == Way::AllDeleted)
            continue;
        // The project window's editor shows the same document with the same selection.
        ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(name); }));
        // The selection was made in the view of composition mode and is read from the editor's
        // view, so it has passed through the whole hand-back.
        EXPECT_EQ(editor->firstTextView()->selectedRanges(), QList<platform::Range> {platform::Range(2, 3)});
        EXPECT_TRUE(mode.binderDocumentUUIDs().isEmpty());
    }
}

TEST_F(CompositionWindowTest, NoFadeWindowRemainsWhenClosingFails)
{
    openWindow();
    enterWith({QStringLiteral("s1")});
    // Switched on after entering, so that only the way out fades.
    setDefault(PLMFullScreenFadeBetweenModes, true);
    handBackFails = true;
    // The exception has to reach the caller, and the black windows have to be gone by then, or
    // they would go on covering the screens.
    EXPECT_THROW(composition().closeFullScreenGracefully(), std::runtime_error);
    EXPECT_EQ(PLMCompositionDisplayFade::numberOfFadeWindows(), 0);
    handBackFails = false;
    // Leaving with the fade: the black windows go after the fade back.
    composition().closeFullScreenGracefully();
    // A failed closing leaves composition mode in a state from which it can be closed again.
    EXPECT_FALSE(composition().isShowing());
    // The fade back runs on after the call returns, so the windows disappear while events are
    // handled.
    EXPECT_TRUE(waitUntil([] { return PLMCompositionDisplayFade::numberOfFadeWindows() == 0; }));
}

TEST_F(CompositionWindowTest, TheTypewriterNoticeCanTurnTypewriterScrollingOff)
{
    openWindow();
    // False means the notice has not been answered yet, which undoes the setting made in SetUp.
    setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), false);
    QStringList asked;
    // Takes the place of the dialog: it notes the message and answers at once with the second
    // button, so nothing waits for a user.
    auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        asked << alert.messageText;
        return platform::Alert::Response {platform::AlertSecondButtonReturn, false};
    });
    PLMFullScreenWindowController& mode = composition();
    mode.textEditorController().setUsesTypewriterScrolling(true);
    enterWith({QStringLiteral("s1")});
    // The notice may come after enterWith has returned, so the presenter must stay set until it
    // has been asked.
    ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); }));
    platform::Alert::setPresenter(std::move(previous));
    // Comparing the whole list also shows that the question came once and not twice.
    EXPECT_EQ(asked, QStringList {QStringLiteral("Typewriter scrolling is enabled.")});
    EXPECT_FALSE(mode.textEditorController().usesTypewriterScrolling());
}

TEST_F(CompositionWindowTest, TheTypewriterNoticeIsUpBeforeTheTextTakesTheKeysAndSpaceDoesNotAnswerIt)
{
    openWindow();
    setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), false);
    PLMFullScreenWindowController& mode = composition();
    mode.textEditorController().setUsesTypewriterScrolling(true);
    enterWith({QStringLiteral("s1")});
    ZRTTextView* text = mode.firstTextView();
    ASSERT_TRUE(text);
    // A QPointer becomes null when its widget is deleted, so the conditions below can still test
    // it after the notice has closed.
    const QPointer<QWidget> notice = mode.typewriterNotice();
    ASSERT_TRUE(notice);
    // The notice has the keyboard; the text has not taken it yet.
    ASSERT_TRUE(waitUntil([&] {
        return notice && notice->isVisible() && QGuiApplication::focusWindow() == notice->windowHandle();
    }));
    EXPECT_EQ(QApplication::activeModalWidget(), notice.data());
    EXPECT_FALSE(text->hasFocus());
    const QString before = text->string();

    // Keys go where the window system sends them, to the window with the keyboard. Space leaves the notice up.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
    // The same key sent in its other form, as a character. Both go to the window and not to a
    // widget, so Qt chooses the receiver as it does for real typing.
    QTest::keyClick(QGuiApplication::focusWindow(), ' ');
    QApplication::processEvents();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    // Still the same notice, not a second one opened after the first was answered.
    EXPECT_EQ(mode.typewriterNotice(), notice.data());
    EXPECT_EQ(text->string(), before);

    // Return answers OK: typewriter scrolling stays on, and the text has the keyboard.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    // Either deleted or hidden counts as closed.
    ASSERT_TRUE(waitUntil([&] { return !notice || !notice->isVisible(); }));
    EXPECT_FALSE(mode.typewriterNotice());
    EXPECT_TRUE(mode.textEditorController().usesTypewriterScrolling());
    ASSERT_TRUE(waitUntil([&] {
        return text->hasFocus() && QGuiApplication::focusWindow() == mode.window()->windowHandle();
    }));
    for (const char key : {'H', 'i'})
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    // Two more characters than before: the text took both keys, and the earlier spaces were not
    // held back for it.
    EXPECT_TRUE(waitUntil([&] { return text->string().size() == before.size() + 2; })) << text->string().toStdString();
    EXPECT_TRUE(text->string().contains(QStringLiteral("Hi"), Qt::CaseInsensitive)) << text->string().toStdString();
}

TEST_F(CompositionWindowTest, TheFocusMovesBetweenTheTextAndTheInspectorWhoseVisibilityIsKept)
{
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    // Focus checks need an active window; without this wait hasFocus could be false for a view
    // that was given the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mode.window()));
    ZRTTextView* text = mode.firstTextView();
    text->setFocus();
    // Without a shown inspector the text keeps the focus.
    EXPECT_EQ(mode.nameOfNextNavigableView(), QStringLiteral("Main Editor"));
    mode.toggleInspector();
    // The notes mode's view takes the focus.
    QWidget* field = mode.currentInspectorView();
    ASSERT_TRUE(field);
    EXPECT_EQ(field, static_cast<QWidget*>(mode.inspector().notesTextView()));
    // The name tells where the next step would lead, not where the focus is: with the focus in the
    // text it is the inspector, and after the step it is the main editor.
    EXPECT_EQ(mode.nameOfNextNavigableView(), QStringLiteral("Inspector"));
    mode.runCommand(plmcommand::navigateToNextView, nullptr);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(mode.nameOfNextNavigableView(), QStringLiteral("Main Editor"));
    // The first step went through the command and this one calls the method, so both routes are
    // covered.
    mode.navigateToNextView();
    EXPECT_TRUE(text->hasFocus());

    // Left with the inspector showing, the next entry shows it again.
    mode.closeWithoutFade();
    // The visibility is kept in the project's state, from which the next entry reads it, here with
    // another document.
    EXPECT_TRUE(document->UIStateForKey(QStringLiteral("fullScreenInspectorVisible")).toBool());
    enterWith({QStringLiteral("s2")});
    EXPECT_TRUE(mode.inspectorPanel()->isVisible());
}

TEST_F(CompositionWindowTest, OverABackdropPictureTheFadeActsOnThePaper)
{
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Set before the project opens, so that the picture is already there when composition mode
    // prepares its window.
    FailingHandBack::backdrop = picture;
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    EXPECT_EQ(mode.contentView()->backgroundImage().size(), picture.size());
    ASSERT_TRUE(mode.fadingAffectsPaper());
    // Noted before the fade to show below that the background keeps its alpha when a picture is
    // behind the paper.
    const double backgroundAlpha = mode.contentView()->backgroundColor().alphaF();
    mode.changeWindowFade(0.5);
    EXPECT_EQ(mode.paper().alphaComponent(), 0.5);
    // The highlight of the current line fades half as far as the paper: at 0.5 it has 0.75, midway
    // between the paper's alpha and 1. These fractions are exact in binary, so they can be
    // compared for equality.
    EXPECT_EQ(mode.textEditorController().currentLineHighlightAlpha(), 0.75);
    EXPECT_EQ(mode.contentView()->backgroundColor().alphaF(), backgroundAlpha);
    mode.fadeWindowIn();
    EXPECT_EQ(mode.paper().alphaComponent(), 1.0);
    // Fading in fully is kept like a fade that was set by hand.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenBackgroundFade")).toDouble(), 1.0);
}

TEST_F(CompositionWindowTest, AnOpaqueWindowWithoutPictureRefusesToFade)
{
    // Set before entering, since the kind of window is settled when it is opened.
    setDefault(PLMFullScreenOpensInAnotherSpace, true);
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    EXPECT_TRUE(mode.usesSeparateSpace());
    EXPECT_FALSE(mode.fadingAffectsPaper());
    document->setUIElementState_forKey(0.8, QStringLiteral("fullScreenBackgroundFade"));
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    mode.changeWindowFade(0.3);
    mode.fadeWindowOut();
    platform::setBeepHandler(std::move(previous));
    // One beep for the fade that was set and one for the step outwards. The kept 0.8 stays, so a
    // refusal does not overwrite the value stored for this project.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenBackgroundFade")).toDouble(), 0.8);
}

TEST_F(CompositionWindowTest, TextModeAndPageViewFollowTheShownItems)
{
    openWindow();
    enterWith({QStringLiteral("a")});
    PLMFullScreenWindowController& mode = composition();
    mode.setBinderDocuments(items({QStringLiteral("a"), QStringLiteral("Part"), QStringLiteral("b")}));
    // b gets mode 1 beforehand, so the three items start out mixed.
    item(QStringLiteral("b"))->setTextMode(1);
    // Script mode for all: only the items that changed are announced.
    PLMBinderDocumentList announced;
    // The observer lasts as long as the token. The token is declared after the list that the
    // lambda fills, so it is destroyed first.
    platform::ObserverToken converted = platform::observe(PLMBinderDocumentsWereConvertedNotification,
        document->notificationObject(), [&](const platform::Notification& note) {
            // Replaces the list, so after each change it holds the latest announcement alone.
            announced = note.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
        });
    mode.changeTextMode();
    EXPECT_EQ(mode.textMode(), 1u);
    // b was in mode 1 already and is left out, though it is shown with the others.
    EXPECT_EQ(titlesOf(announced), (QStringList {QStringLiteral("a"), QStringLiteral("Part")}));
    mode.changeTextMode();
    EXPECT_EQ(mode.textMode(), 0u);

    // In page view, with breaks before folders only, the group alone starts a new page.
    setDefault(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders"), true);
    setDefault(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles"), false);
    // Reads the flags from the components at each call, so the same line can be used before and
    // after a change of view.
    auto breaks = [&] {
        QList<bool> flags;
        for (const JXTextComponent& component : mode.aggregateTextStorage().components())
            flags << component.pageBreakBefore;
        return flags;
    };
    EXPECT_EQ(breaks(), (QList<bool> {false, false, false}));
    mode.setHasMultiplePages(true);
    ASSERT_TRUE(mode.hasMultiplePages());
    // Index 1 is Part, the group; the texts before and after it start no page.
    EXPECT_EQ(breaks(), (QList<bool> {false, true, false}));
    mode.toggleWrapToPage();
    // Leaving page view clears the flag again, although the preference for breaks before folders
    // is still on.
    EXPECT_EQ(breaks(), (QList<bool> {false, false, false}));
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    mode.scrollToNextPage();
    platform::setBeepHandler(std::move(previous));
    // There are no pages to scroll to after the switch, so the command answers with a beep.
    EXPECT_EQ(beeps, 1);
}

TEST_F(CompositionWindowTest, TheProjectWindowMakesWayOnTheCompositionScreen)
{
    // Overrides the setting from SetUp, and has to do so before composition mode is entered.
    setDefault(PLMFullScreenShouldHideMainWindow, true);
    openWindow();
    enterWith({QStringLiteral("s1")});
    EXPECT_FALSE(controller->window()->isVisible());
    composition().closeFullScreenGracefully();
    // Checked without a wait: as the fade is off, the window is back, and its editor has the
    // document, when the call returns.
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_EQ(controller->mainDocumentViewController()->firstBinderDocument(), item(QStringLiteral("s1")));
}
