// Unique copies of items inside a project: roots as folders, new identities and comment identifiers, freeform
// positions, the copying panel and its Stop button, titles unique without regard to case, Copy To, and
// duplicating by an Option-drag.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/controls/PLMCommandSending.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/UndoManager.h"

#include <QMimeData>
#include <QPushButton>
#include <QTimer>

// Each test opens a real project window, copies items through its controller and reads the result
// back from the item tree, the files on disk, the undo manager and a count of beeps. Two routes
// are driven: the call that just builds the copies and returns them, and the calls that also put
// them under a folder. A refused command shows itself as a beep, which the fixture catches with a
// handler of its own. openWindow has to run before the other helpers, because they work on the
// controller and the document.
class ItemDuplicatesTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The handler captures this, so it must not outlive the fixture object. The one it
        // replaces is kept, to be put back at the end.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that a beep raised while the project goes
        // away reaches the earlier handler and not this object's counter.
        platform::setBeepHandler(m_previousBeep);
        ProjectWindowTest::TearDown();
    }
    PLMBinderController& binderController() const { return *controller->binderController(); }
    // Puts count new texts titled t0, t1 and so on into the folder Part and returns them in the
    // order they were made, so a slice such as mid(0, 10) is t0 to t9.
    PLMBinderDocumentList addTexts(int count)
    {
        PLMBinderDocumentList added;
        for (int i = 0; i < count; ++i) {
            const auto text = binderController().preparedNewTextDocumentWithTitle(QStringLiteral("t%1").arg(i));
            binderController().insertBinderDocument_inParent_atIndex(text, item("Part"), -1);
            added.append(text);
        }
        return added;
    }
    // A file that can't be opened reads the same as an empty one, so a caller that looks for the
    // absence of something has to rule out an empty result first. Latin-1 turns each byte into one
    // character, which is enough for comparing identifiers and link schemes, as they are plain
    // ASCII.
    static QString readText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Shorthand for the bare copying call with snapshots on, file dates left as they are, no panel
    // showing and no interest in whether the copying was cancelled, which is why the last argument
    // may be null.
    PLMBinderDocumentList copies(const PLMBinderDocumentList& items, bool children = true, bool textOnly = false)
    {
        return controller
            ->uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
                items, children, textOnly, true, false, false, nullptr);
    }

    // GoogleTest builds a new fixture object for each test, so this starts at zero every time. The
    // checks compare the running total, not the beeps of one step.
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

// Copies the whole Draft and compares it with its source level by level: titles the same,
// identifiers new, positions entered under the new identifiers, comment links renamed. The comment
// and the positions have to be in place before the copying. The last part covers copying text
// alone and a table of positions with a gap.
TEST_F(ItemDuplicatesTest, TheDraftCopiesAsAFolderWithNewIdentitiesAndFreshCommentIdentifiers)
{
    openWindow();
    const auto scene = item("s1");
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
    // The range covers "Scene" in the text "Scene 1.", so both the text and the comments file of
    // this scene have something that refers to the comment.
    const JXCommentRef comment
        = storage->addComment_atRange(platform::AttributedString(QStringLiteral("Check this.")), platform::Range(0, 5));
    // The storage was edited directly, so the document has to be told that the main text changed.
    // No save is asked for, yet the checks below expect the comment in the scene's own comments
    // file once the copying is done.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, true);
    // Every child of the chapter has a freeform position.
    QVariantMap positions;
    // A child's title serves as its position because the title survives the copying while the
    // identifier does not. A copy's entry can thus be checked against the copy's own title later
    // on.
    for (const auto& child : item("Chapter")->binderChildren())
        positions.insert(child->uniqueID(), QVariantMap {{QStringLiteral("Position"), child->title()}});
    item("Chapter")->setChildCorkboardInfo(positions);

    const PLMBinderDocumentList made = copies({item("Draft"), item("s2")});
    ASSERT_EQ(made.size(), 1) << "an item inside another given item comes with its ancestor";
    const auto draft = made.first();
    EXPECT_EQ(draft->type(), PLMBinderDocument::FolderType);
    EXPECT_EQ(titlesOf(draft->binderChildren()), titlesOf(item("Draft")->binderChildren()));
    // Holds the identifiers of the source and its descendants. A copy is checked against the whole
    // set and not just against its own original, so an identifier passed from one item to another
    // would be noticed too.
    QSet<QString> identities;
    for (const auto& original : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({item("Draft")}))
        identities.insert(original->uniqueID());
    for (const auto& copy : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(made))
        EXPECT_FALSE(identities.contains(copy->uniqueID())) << copy->title().toStdString();

    // The copied chapter's positions are keyed by the copies.
    const auto chapter = draft->binderChildren().first();
    // The positions were set on Chapter alone, so the checks that follow make sense only if the
    // first child is its copy.
    ASSERT_EQ(chapter->title(), QStringLiteral("Chapter"));
    const QVariantMap copiedPositions = chapter->childCorkboardInfo();
    // Equal sizes rule out entries left under the old identifiers. The loop below would miss
    // those, since it looks up the copies' identifiers and nothing else.
    ASSERT_EQ(copiedPositions.size(), positions.size());
    for (const auto& child : chapter->binderChildren())
        EXPECT_EQ(copiedPositions.value(child->uniqueID()).toMap().value(QStringLiteral("Position")), child->title());

    // The copied scene's text and comments file name no identifier of the original's comments.
    const auto sceneCopy = chapter->binderChildren().first();
    const QString text = readText(document->filePathForBinderDocument(sceneCopy));
    const QString comments = readText(document->commentsFilePathForBinderDocument(sceneCopy));
    // A missing file would read as empty and so pass the check that the old identifier is gone;
    // this stops the test before that can happen.
    ASSERT_FALSE(comments.isEmpty());
    // The link must still be in the copied text, though under another identifier: the comment is
    // renamed, not dropped. Case is ignored so that an identifier written in the other case counts
    // as found.
    EXPECT_TRUE(text.contains(QStringLiteral("plumcmt://"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(comment->uniqueID(), Qt::CaseInsensitive));
    EXPECT_FALSE(comments.contains(comment->uniqueID(), Qt::CaseInsensitive));
    // The original goes on using its own identifier, so the renaming touched the copy alone.
    EXPECT_TRUE(readText(document->commentsFilePathForBinderDocument(scene)).contains(comment->uniqueID()));
    EXPECT_EQ(document->textStringForBinderDocument(sceneCopy), QStringLiteral("Scene 1."));

    // Text only leaves the photo behind; a folder where a child lacks a position keeps its table.
    const auto photo = item("Research")->binderChildren().first();
    EXPECT_EQ(titlesOf(copies({item("s4"), photo}, true, true)), QStringList {"s4"});
    positions.remove(item("s3")->uniqueID());
    item("Chapter")->setChildCorkboardInfo(positions);
    // With s3 taken out, the table no longer covers all the children. The copy then has the
    // source's keys as they were, that is the identifiers of the original children, unlike the
    // table checked above. QVariantMap sorts its keys, so the order of insertion plays no part.
    EXPECT_EQ(copies({item("Chapter")}).first()->childCorkboardInfo().keys(), positions.keys());
}

// Finds the number of items from which the panel appears, then stops copying in three ways: by
// command in the middle of a run, by a direct call before the first item and by the button. The
// counts build on one another, both the children of Chapter and timesShown, so the steps can't be
// reordered without changing the expected numbers.
TEST_F(ItemDuplicatesTest, TheCopyingPanelShowsFromElevenItemsAndStopsWithTheCopiesMadeSoFar)
{
    openWindow();
    const PLMBinderDocumentList eleven = addTexts(11);
    const PLMBinderDocumentList ten = eleven.mid(0, 10);
    const auto target = item("Chapter");
    // Later counts are taken relative to this one, so they don't depend on what Chapter holds to
    // begin with: ten more after the first copy, twenty-one after the second adds its eleven.
    const qsizetype before = target->childCount();
    controller
        ->copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
            ten, target, -1, true, nullptr, -1, false, false);
    EXPECT_EQ(target->childCount(), before + 10);
    // The panel need not exist before it is first wanted, so a null pointer passes here just as a
    // panel that was not shown does.
    EXPECT_TRUE(
        !controller->itemCommands().copyingPanel() || controller->itemCommands().copyingPanel()->timesShown() == 0);
    controller
        ->copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
            eleven, target, -1, true, nullptr, -1, false, false);
    EXPECT_EQ(target->childCount(), before + 21);
    ASSERT_TRUE(controller->itemCommands().copyingPanel());
    EXPECT_EQ(controller->itemCommands().copyingPanel()->timesShown(), 1);
    EXPECT_FALSE(controller->itemCommands().copyingPanel()->isRunning());
    // After the new texts were inserted and twenty-one copies made, the undo manager has nothing
    // to offer.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A folder with ten descendants counts as eleven.
    const auto folder = binderController().preparedNewGroupDocumentWithTitle(QStringLiteral("Ten"));
    binderController().insertBinderDocument_inParent_atIndex(folder, item("Draft"), -1);
    // The ten texts are moved, not copied, so the folder and its descendants make eleven. A single
    // item is passed to the copying call, which means that a count of the passed items alone would
    // give one and show no panel.
    binderController().moveBinderDocuments_toParent_atIndex(ten, folder, -1);
    controller
        ->copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
            {folder}, target, -1, true, nullptr, -1, false, false);
    EXPECT_EQ(controller->itemCommands().copyingPanel()->timesShown(), 2);

    // Stop pressed while the eleven copy: the copies made before it.
    controller->showModalCopyingPanelWithCount(11);
    // Minus one says that Stop has not been sent yet. The timer's handler sets it once, which also
    // keeps later ticks from sending Stop again.
    qsizetype copiedWhenStopped = -1;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // The panel's value is taken as the number of items copied so far. If the first tick that
        // finds at least three reads 4, then four copies have to come back.
        if (controller->itemCommands().copyingPanel()->value() >= 3 && copiedWhenStopped < 0) {
            copiedWhenStopped = qsizetype(controller->itemCommands().copyingPanel()->value());
            controller->runCommand(plmcommand::stopModalCopy, nullptr);
        }
    });
    // An interval of zero makes the timer fire on each pass of the event loop, so it can tick in
    // the middle of the copying whenever the copying lets events through.
    stopper.start(0);
    bool cancelled = false;
    const PLMBinderDocumentList made
        = controller
              ->uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
                  eleven, true, false, true, false, true, &cancelled);
    controller->endModalCopyingPanel();
    // Whether a tick falls into the copying depends on how events are handled, so both outcomes
    // count, provided they agree with themselves: eleven copies and no cancelling, or the flag set
    // and exactly as many copies as the panel showed when Stop was sent.
    if (copiedWhenStopped < 0) {
        EXPECT_EQ(made.size(), 11) << "never stopped";
        EXPECT_FALSE(cancelled);
    } else {
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(made.size(), copiedWhenStopped);
    }

    // A panel stopped before the first item copies nothing.
    const auto copiesNothingAndEnds = [&] {
        // Expects a panel that is showing and has already been stopped. It also takes that panel
        // down, so a caller has to show a new one before using this again.
        bool stopped = false;
        EXPECT_TRUE(
            controller
                ->uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
                    eleven, true, false, true, false, true, &stopped)
                .isEmpty());
        EXPECT_TRUE(stopped);
        controller->endModalCopyingPanel();
    };
    controller->showModalCopyingPanelWithCount(11);
    controller->itemCommands().stopModalCopy();
    copiesNothingAndEnds();

    // The panel's Stop button sends the window's stopModalCopy: pressed, it stops the copy the same way.
    controller->showModalCopyingPanelWithCount(11);
    // The button is found by its object name, so that name is part of what the test relies on.
    auto* stop = controller->itemCommands().copyingPanel()->window()->findChild<QPushButton*>(
        QStringLiteral("copyingPanelStopButton"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(plmcommandsending::commandOf(stop), plmcommand::stopModalCopy);
    // The previous run ended stopped. Showing the panel anew has to clear that, otherwise the
    // click would prove nothing and later copies would end at once.
    EXPECT_FALSE(controller->itemCommands().copyingPanel()->wasStopped());
    stop->click();
    EXPECT_TRUE(controller->itemCommands().copyingPanel()->wasStopped());
    copiesNothingAndEnds();
}

// Item names such as s1 are the fixture's own and don't follow the title, so item("s1") still
// finds the scene after it has been renamed. The first half asks for unique titles, the second
// goes by the menu command, which leaves titles alone, and the end covers what is refused.
TEST_F(ItemDuplicatesTest, CopyToKeepsTitlesAndDuplicatesTakeTitlesUniqueIgnoringCase)
{
    openWindow();
    binder().setFocus(Qt::OtherFocusReason);
    item("s1")->setTitle(QStringLiteral("Storm"));
    // Sets up a clash that exists only when case is ignored. The copy of "Storm" would be "Storm
    // copy", which "storm copy" already takes, so the number 2 is added.
    item("s2")->setTitle(QStringLiteral("storm copy"));
    const PLMBinderDocumentList made
        = controller
              ->copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
                  {item("s1"), item("a")}, item("Chapter"), -1, true, nullptr, -1, true, false);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made.at(0)->title(), QStringLiteral("Storm copy 2"));
    // The original "a" is still in the project under the same title, so uniqueness is a matter of
    // the target folder and not of the whole project.
    EXPECT_EQ(made.at(1)->title(), QStringLiteral("a"));

    // Copy To: to the end of the folder the menu item names, titles kept; never into a collection's item.
    selectInBinder({QStringLiteral("s1")});
    // The target folder reaches the command by two ways: through the menu state when asking
    // whether it is enabled, and through the sender's property when it runs. Both carry the
    // identifier of Part.
    QObject sender;
    sender.setProperty("representedObject", item("Part")->uniqueID());
    platform::MenuItemState state;
    state.representedObject = item("Part")->uniqueID();
    EXPECT_TRUE(controller->commandEnabled(platform::CommandId {u"copyBinderDocumentsTo"}, state));
    controller->runCommand(platform::CommandId {u"copyBinderDocumentsTo"}, &sender);
    EXPECT_EQ(item("Part")->binderChildren().last()->title(), QStringLiteral("Storm"));
    // A different identifier shows that a copy stands at the end of Part and that s1 was not moved
    // there.
    EXPECT_NE(item("Part")->binderChildren().last()->uniqueID(), item("s1")->uniqueID());
    EXPECT_EQ(beeps, 0);
    selectInBinder({QStringLiteral("Draft")});
    // Draft is a root. The bare copying call turns it into a folder, but Copy To refuses it, and
    // running the command regardless beeps and does nothing more that is checked here.
    EXPECT_FALSE(controller->canCopySelectedBinderDocumentsToParent(item("Part")));
    controller->copyBinderDocumentsTo(&sender);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(controller->canCopyBinderDocuments_toParent({item("s1")}, nullptr));
}

// Makes the same drop twice with nothing but the preference changed. The copy has to come first,
// because the second drop takes s1 out of Chapter.
TEST_F(ItemDuplicatesTest, AnOptionDragDuplicatesOnlyWithThePreference)
{
    openWindow();
    const auto drop = [&](bool option) {
        QMimeData data;
        platform::DraggingInfo info;
        info.data = &data;
        info.modifierFlags = option ? platform::ModifierFlag::Option : 0;
        // The mime data stays empty. The items being dragged are handed to the binder controller
        // directly, and they are set again for each drop.
        binderController().setDraggedItems({item("s1")});
        return binderController().acceptLocalDrop_parent_childIndex_labelIndex(info, item("Part"), 0);
    };
    setDefault(PLMOptionDragCreatesDuplicates, true);
    ASSERT_TRUE(drop(true));
    EXPECT_EQ(item("s1")->binderParent(), item("Chapter"));
    // The drop was made at child index 0, so the copy is expected as the first child of Part.
    const auto copy = item("Part")->binderChildren().first();
    EXPECT_EQ(copy->title(), QStringLiteral("s1"));
    EXPECT_NE(copy->uniqueID(), item("s1")->uniqueID());
    EXPECT_EQ(document->textStringForBinderDocument(copy), QStringLiteral("Scene 1."));

    setDefault(PLMOptionDragCreatesDuplicates, false);
    ASSERT_TRUE(drop(true));
    EXPECT_EQ(item("s1")->binderParent(), item("Part")) << "without the preference Option moves";
}

// Runs two projects side by side in one process: the fixture's, which gives the items, and a
// second one built on disk and opened here, which receives them. The receiving side is checked in
// its own document and its own window, and the refusals follow once the allowed copy has gone
// through.
TEST_F(ItemDuplicatesTest, CopyToProjectCopiesIntoTheOtherWindowsFolderWithUnsavedEdits)
{
    openWindow();
    documenttest::ProjectBuilder builder(folder.filePath(QStringLiteral("Other.plum")));
    const auto inbox = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Inbox"));
    builder.write();
    auto other = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(other->readFromURL(QUrl::fromLocalFile(builder.path), PLMProjectDocumentType, nullptr));
    // The maker is set just while the second document creates its window and is removed directly
    // afterwards.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    other->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    // Finds an open project by its path, which is how the command gets from a menu item to the
    // receiving document. The function holds references to locals of this test, so it is taken out
    // again at the end.
    PLMMainWindowController::setProjectForPathResolver([&](const QString& path) -> PLMMainDocument* {
        if (path == builder.path)
            return other.get();
        return path == document->projectPath() ? document.get() : nullptr;
    });
    // The builder's folder object is not the one in the opened document. The identifier is what
    // they share, so the folder is looked up again by it.
    const auto target = other->binderDocumentForUniqueID(inbox->uniqueID());
    ASSERT_TRUE(target);

    // An edit not saved yet travels with the copy.
    const auto storage = document->mainTextStorageForBinderDocument(item("s1"));
    storage->replaceCharacters(platform::Range(0, storage->length()), QStringLiteral("Rewritten scene."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item("s1"), PLMMainTextChange, true);
    binder().setFocus(Qt::OtherFocusReason);
    selectInBinder({QStringLiteral("s1"), QStringLiteral("Parent")});
    // The target is named by two entries, the project's path and the folder's identifier. The path
    // has to equal builder.path, or the resolver above would not return the second document.
    const QVariantMap represented {
        {QStringLiteral("Document"), builder.path}, {QStringLiteral("BinderUUID"), target->uniqueID()}};
    platform::MenuItemState state;
    state.representedObject = represented;
    EXPECT_TRUE(controller->commandEnabled(platform::CommandId {u"copyBinderDocumentsToProject"}, state));
    QObject sender;
    sender.setProperty("representedObject", represented);
    controller->runCommand(platform::CommandId {u"copyBinderDocumentsToProject"}, &sender);
    EXPECT_EQ(beeps, 0);
    ASSERT_EQ(titlesOf(target->binderChildren()), (QStringList {"s1", "Parent"}));
    const auto copy = target->binderChildren().first();
    EXPECT_NE(copy->uniqueID(), uuids.value("s1"));
    EXPECT_EQ(other->textStringForBinderDocument(copy), QStringLiteral("Rewritten scene."));
    EXPECT_EQ(titlesOf(target->binderChildren().last()->binderChildren()), QStringList {"child"});
    auto* otherWindow = dynamic_cast<PLMMainWindowController*>(other->mainWindowController().get());
    ASSERT_TRUE(otherWindow);
    // The folder is remembered by the window of the receiving project, not by the window the
    // command was given in.
    EXPECT_EQ(otherWindow->recentCopyToProjectFolders(), PLMBinderDocumentList {target});
    EXPECT_FALSE(other->undoManager()->canUndo());

    // Roots never go, nor anything into this project itself.
    selectInBinder({QStringLiteral("Draft")});
    // The menu item is the one accepted a moment ago, so the refusal comes from the selected root
    // alone.
    EXPECT_FALSE(controller->canCopyBinderDocumentsToProjectForMenuItem(represented));
    selectInBinder({QStringLiteral("s2")});
    // Here it is the other way round: s2 may be copied, but the path leads back to the project it
    // comes from.
    EXPECT_FALSE(controller->canCopyBinderDocumentsToProjectForMenuItem(QVariantMap {
        {QStringLiteral("Document"), document->projectPath()}, {QStringLiteral("BinderUUID"), uuids.value("Part")}}));
    // Without a sender there is no target, so the call ends in the first beep of this test.
    controller->copyBinderDocumentsToProject(nullptr);
    EXPECT_EQ(beeps, 1);
    PLMMainWindowController::setProjectForPathResolver(nullptr);
    other->close();
}
