// Commands on the selected items: separators, duplicates (also in a collection), hoisting, the folder of unique
// texts, replacing a media file or an alias target, and quotes in titles.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/window/PLMCollectionsController.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/UndoManager.h"
#include "support/ExternalTool.h"
#include "support/ReadOnlyGuard.h"

#include <QDialog>
#include <QPushButton>

// Runs the selection commands against a real project window and checks the binder, the documents
// and the files on disk afterwards. The fixture swaps the global beep handler and alert presenter
// for recorders, so a refused command shows up in a counter and an alert is answered with its
// first button instead of blocking the test. Most tests focus a list, select items there and then
// either send a command through the window controller or call the item commands directly. Focus
// comes first because the commands work on the list that has it.
class SelectionCommandsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Both setters return the handler they replace, which is kept so that TearDown can put it
        // back.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
        });
    }
    void TearDown() override
    {
        // The installed handlers capture this fixture, so they must be gone before it is
        // destroyed. The quotes set for testing are static as well and would otherwise carry over
        // into the next test.
        platform::Alert::setPresenter(m_previousPresenter);
        platform::setBeepHandler(m_previousBeep);
        JXGeneralBaseTextViewMethods::setUserQuotesForTesting({});
        ProjectWindowTest::TearDown();
    }
    PLMBinderController& binderController() const { return *controller->binderController(); }
    void focusBinder()
    {
        binder().setFocus(Qt::OtherFocusReason);
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_EQ(controller->window()->focusWidget(), &binder());
    }
    // A new text at the end of the Draft with the text given.
    PLMBinderDocumentPointer addText(const QString& title, const QString& text)
    {
        const PLMBinderDocumentPointer added = binderController().preparedNewTextDocumentWithTitle(title);
        binderController().insertBinderDocument_inParent_atIndex(added, binderController().draftFolder(), -1);
        if (!text.isEmpty()) {
            const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(added);
            storage->replaceCharacters(platform::Range(0, storage->length()), text);
            // The storage was edited directly rather than by typing in an editor, so the document
            // is told of the change by hand.
            document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(added, 2, false);
        }
        return added;
    }
    PLMBinderDocumentPointer uniqueDocumentsFolder() const
    {
        // Looks at the last top-level item and nowhere else, so a folder of that title in another
        // place counts as not found. The answer is null then, and also for an empty binder.
        const PLMBinderDocumentList top = binderController().contents();
        return top.isEmpty() || top.last()->title() != QStringLiteral("Unique Documents") ? nullptr : top.last();
    }

    int beeps = 0;
    QStringList alerts;

private:
    std::function<void()> m_previousBeep;
    platform::Alert::Presenter m_previousPresenter;
};

TEST_F(SelectionCommandsTest, SeparatorsFollowTheFirstSelectedItem)
{
    openWindow();
    focusBinder();
    // A mixed selection: s2 is a separator and s3 is not. The menu item is still On, because the
    // first item decides.
    item("s2")->setBinderSeparator(true);
    selectInBinder({QStringLiteral("s2"), QStringLiteral("s3")});
    platform::MenuItemState state;
    EXPECT_TRUE(controller->commandEnabled(plmcommand::toggleSelectedDocumentsAsBinderSeparators, state));
    EXPECT_EQ(state.state, platform::ControlState::On);
    EXPECT_EQ(state.title, QStringLiteral("Show as Binder Separators"));

    // The opposite of the first item's state goes to the whole selection. Toggling each item by
    // itself would have turned s3 on here instead of leaving both off.
    controller->runCommand(plmcommand::toggleSelectedDocumentsAsBinderSeparators, nullptr);
    EXPECT_FALSE(item("s2")->binderSeparator());
    EXPECT_FALSE(item("s3")->binderSeparator());
    selectInBinder({QStringLiteral("s3"), QStringLiteral("s2")});
    controller->itemCommands().toggleSelectedDocumentsAsBinderSeparators();
    EXPECT_TRUE(item("s2")->binderSeparator());
    EXPECT_TRUE(item("s3")->binderSeparator());
    EXPECT_TRUE(document->hasChanges());
}

TEST_F(SelectionCommandsTest, DuplicatesGoAfterTheirOriginalAlsoInTheShownCollection)
{
    openWindow();
    const std::shared_ptr<PLMCollection> picks = PLMCollection::initRegularCollection();
    picks->setTitle(QStringLiteral("Picks"));
    // s3 is left out on purpose: the copy of s2 must land right after s2 in the collection too,
    // before s4, although the two lists have different neighbours.
    picks->setBinderDocumentUUIDs(QStringList {uuids.value("s1"), uuids.value("s2"), uuids.value("s4")});
    PLMCollectionsController& collections = *controller->collectionsController();
    collections.addCollection(picks);
    collections.goToCollection(picks);
    // The current selection is read from the focused list, so the collection's table needs the
    // focus before the command runs.
    controller->arbitraryCollectionTable()->setFocus(Qt::OtherFocusReason);
    collections.selectBinderDocuments({item("s2")});
    ASSERT_EQ(titlesOf(controller->currentSelection()), QStringList {"s2"});

    controller->runCommand(platform::CommandId {u"duplicateSelectedItems"}, nullptr);
    const PLMBinderDocumentList chapter = item("Chapter")->binderChildren();
    // Five scenes and the copy. With s1 at 0 and s2 at 1, the copy is expected at index 2.
    ASSERT_EQ(chapter.size(), 6);
    const PLMBinderDocumentPointer copy = chapter.at(2);
    EXPECT_EQ(copy->title(), QStringLiteral("s2 copy"));
    // The copy needs an identifier of its own, since the collection refers to its items by
    // identifier.
    EXPECT_NE(copy->uniqueID(), uuids.value("s2"));
    EXPECT_EQ(document->textStringForBinderDocument(copy), QStringLiteral("Scene 2."));
    EXPECT_EQ(*picks->binderDocumentUUIDs(),
        (QStringList {uuids.value("s1"), uuids.value("s2"), copy->uniqueID(), uuids.value("s4")}));

    // The simple duplicate keeps the title and leaves the children behind; the Trash is never duplicated.
    controller->selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
    focusBinder();
    selectInBinder({QStringLiteral("Parent")});
    controller->itemCommands().simpleDuplicateSelectedItems();
    // The next sibling of the original. value() gives a null pointer past the end of the list, so
    // a missing copy fails the assertion below instead of reading out of range.
    const PLMBinderDocumentPointer parentCopy = item("Parent")->binderParent()->binderChildren().value(
        item("Parent")->binderParent()->binderChildren().indexOf(item("Parent")) + 1);
    ASSERT_TRUE(parentCopy);
    EXPECT_EQ(parentCopy->title(), QStringLiteral("Parent"));
    EXPECT_EQ(parentCopy->childCount(), 0);
    // Checked just before the Trash is tried, so that the one beep afterwards can come from
    // nothing else.
    EXPECT_EQ(beeps, 0);
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(binderController().trashFolder())});
    controller->itemCommands().duplicateSelectedItems();
    EXPECT_EQ(beeps, 1);

    // The duplicate-documents sheet ends with the tag of the button pressed.
    QDialog sheet;
    QPushButton button;
    // The button serves as the sender, and its "tag" property becomes the sheet's return code. The
    // code starts at -1, so a 1 proves that the completion handler ran.
    button.setProperty("tag", 1);
    qint64 returnCode = -1;
    controller->itemCommands().setDuplicateDocsSheet(&sheet);
    ASSERT_TRUE(
        platform::Sheets::beginSheet(controller->window(), &sheet, [&returnCode](qint64 code) { returnCode = code; }));
    controller->itemCommands().endDuplicateDocsSheet(&button);
    EXPECT_EQ(returnCode, 1);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(SelectionCommandsTest, HoistingTakesExactlyOneItemInTheBinder)
{
    openWindow();
    focusBinder();
    selectInBinder({QStringLiteral("Chapter"), QStringLiteral("Part")});
    EXPECT_FALSE(controller->itemCommands().canToggleHoistBinder());
    // Called although the command is disabled: the method checks the selection itself, beeps and
    // leaves the binder as it was.
    controller->itemCommands().toggleHoistBinder();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(binderController().hoistedDocument());

    selectInBinder({QStringLiteral("Chapter")});
    platform::MenuItemState state;
    EXPECT_TRUE(controller->commandEnabled(plmcommand::toggleHoistBinder, state));
    EXPECT_EQ(state.title, QStringLiteral("Hoist Binder"));
    controller->itemCommands().toggleHoistBinder();
    EXPECT_EQ(binderController().hoistedDocument(), item("Chapter"));
    // Called for the title it writes into the state; the result is not needed here.
    controller->commandEnabled(plmcommand::toggleHoistBinder, state);
    EXPECT_EQ(state.title, QStringLiteral("Unhoist Binder"));
    controller->itemCommands().toggleHoistBinder();
    EXPECT_FALSE(binderController().hoistedDocument());

    // Not while the sidebar shows a collection.
    controller->selectBinderTabWithIdentifier(PLMCollectionTabIdentifier);
    controller->itemCommands().toggleHoistBinder();
    // The count runs through the whole test: one beep for the two selected items and one for the
    // collection.
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(binderController().hoistedDocument());
}

TEST_F(SelectionCommandsTest, UniqueTextsIgnoreSurroundingWhiteSpaceAndShowProgressFromFiftyOneItems)
{
    openWindow();
    addText(QStringLiteral("Zeta"), QStringLiteral("Same words"));
    addText(QStringLiteral("Alpha"), QStringLiteral("  Same words \n"));
    addText(QStringLiteral("Echo"), QStringLiteral("Scene 1."));
    // Texts are compared without the white space around them, and the first item with a text wins.
    // Alpha's "  Same words \n" equals Zeta's "Same words" and drops out, and Echo drops out
    // because s1 already has its text.
    const PLMBinderDocumentList unique = controller->itemCommands().binderDocumentsWithUniqueMainText();
    EXPECT_EQ(titlesOf(unique), (QStringList {"s1", "s2", "s3", "s4", "s5", "Zeta"}));

    // Fills the project up to exactly 50 texts, the largest number that shows no progress. The
    // start value is read once: with 12 texts present, the loop adds Filler 12 to Filler 49. The
    // fillers are empty and, as the folder's contents show below, empty texts are not copied at
    // all, not even one of them.
    for (qsizetype i = document->allTextBinderDocuments().size(); i < 50; ++i)
        addText(QStringLiteral("Filler %1").arg(i), QString());
    ASSERT_EQ(document->allTextBinderDocuments().size(), 50);
    focusBinder();
    controller->itemCommands().copyDocumentsWithUniqueMainTextToNewFolder();
    // The command asks first; the fixture's presenter answers with the first button, and the
    // copying goes ahead.
    EXPECT_EQ(alerts, QStringList {"Create Copy of Unique Text Documents"});
    // The panel may not exist at all when no progress was needed, so both a null panel and one
    // that was never shown will do.
    EXPECT_FALSE(
        controller->itemCommands().copyingPanel() && controller->itemCommands().copyingPanel()->timesShown() > 0);
    // This local name hides the fixture's temporary folder for the rest of the test.
    const PLMBinderDocumentPointer folder = uniqueDocumentsFolder();
    ASSERT_TRUE(folder);
    // Sorted by title, numbers by value; copies without their children.
    EXPECT_EQ(titlesOf(folder->binderChildren()), (QStringList {"s1", "s2", "s3", "s4", "s5", "Zeta"}));
    EXPECT_EQ(document->textStringForBinderDocument(folder->binderChildren().last()), QStringLiteral("Same words"));
    EXPECT_EQ(selectedInBinder(), QStringList {"Unique Documents"});

    // The six copies are texts too and would raise the total. With their folder removed, one more
    // filler makes 50 + 1 = 51, the first number that shows progress.
    binderController().removeBinderDocument(folder);
    addText(QStringLiteral("Filler 51"), QString());
    ASSERT_EQ(document->allTextBinderDocuments().size(), 51);
    controller->itemCommands().copyDocumentsWithUniqueMainTextToNewFolder();
    ASSERT_TRUE(controller->itemCommands().copyingPanel());
    EXPECT_EQ(controller->itemCommands().copyingPanel()->timesShown(), 1);
    // The copying is finished when the call returns, so the panel must have been stopped by then.
    EXPECT_FALSE(controller->itemCommands().copyingPanel()->isRunning());
}

TEST_F(SelectionCommandsTest, ReplacingAMediaFileKeepsTheOldOneWhenTheNewCannotBeWritten)
{
    openWindow();
    const PLMBinderDocumentPointer photo = binderController().firstBinderDocumentWithTitle(QStringLiteral("Photo"));
    photo->setType(PLMBinderDocument::MediaType);
    // Set before the file path is asked for, because the extension is part of the file's name,
    // here content.mp3.
    photo->setPathExtension(QStringLiteral("mp3"));
    const QString itemFolder = document->documentContainerPathForBinderDocument(photo);
    ASSERT_TRUE(QDir().mkpath(itemFolder));
    const QString oldFile = document->filePathForBinderDocument(photo);
    {
        QFile file(oldFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old sound");
    }
    const QString chosen = folder.filePath(QStringLiteral("new.ogg"));
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new sound");
    }
    {
        // The guard lives in this block alone, so the folder is writable again for the second half
        // of the test. Some accounts, such as root, can write in spite of the permissions; the
        // failure cannot be provoked there, hence the check.
        ReadOnlyGuard guard(itemFolder);
        if (!guard.isReadOnly())
            SKIP_OR_FAIL_IN_CI() << "the folder cannot be made read-only here";
        EXPECT_FALSE(controller->itemCommands().replaceMediaFileForBinderDocument_withFile(photo, chosen));
    }
    EXPECT_EQ(alerts, QStringList {"The file could not be replaced."});
    EXPECT_EQ(photo->pathExtension(), QStringLiteral("mp3"));
    QFile kept(oldFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old sound"));
    // Hidden files are listed too, so that a temporary file left behind by the failed attempt
    // would be noticed.
    EXPECT_EQ(QDir(itemFolder).entryList(QDir::Files | QDir::Hidden), QStringList {"content.mp3"});

    // Writable again: the new file takes the old one's place with its extension.
    int converted = 0;
    const platform::ObserverToken token = platform::observe(PLMBinderDocumentsWereConvertedNotification, nullptr,
        [&converted](const platform::Notification&) { ++converted; });
    // Stands in for the file dialog and checks the types it is offered. MIME databases name Ogg
    // audio differently, so either of the two names will do.
    controller->itemCommands().setMediaFileChooser([&chosen](const QStringList& types) {
        EXPECT_TRUE(
            types.contains(QStringLiteral("audio/ogg")) || types.contains(QStringLiteral("audio/x-vorbis+ogg")));
        return chosen;
    });
    focusBinder();
    // Photo lies inside Research, which has to be open for the item to have a row that can be
    // selected.
    binder().expandItem(item("Research"));
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(photo)});
    controller->itemCommands().changeMediaOrAliasSourceLocation();
    EXPECT_EQ(photo->pathExtension(), QStringLiteral("ogg"));
    EXPECT_EQ(converted, 1);
    // One file in the list proves both halves: content.ogg has arrived and content.mp3, whose name
    // differs and so would not be overwritten, has been removed.
    EXPECT_EQ(QDir(itemFolder).entryList(QDir::Files | QDir::Hidden), QStringList {"content.ogg"});
}

TEST_F(SelectionCommandsTest, QuotesInTitlesConvertAsOneUndoStep)
{
    openWindow();
    // Fixed quotes in the order opening double, closing double, opening single, closing single, so
    // that the result does not depend on the settings of the machine.
    JXGeneralBaseTextViewMethods::setUserQuotesForTesting(
        {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")});
    item("a")->setTitle(QStringLiteral("\"Go\" she said, 'now'"));
    item("b")->setTitle(QStringLiteral("\u201CIt\u2019s\u201D \u00ABguillemets\u00BB"));
    // The neighbouring characters decide the direction: the quote before Go opens and the one
    // after it closes, and the single quotes around now do the same.
    controller->itemCommands().educateQuotesInTitlesOfBinderDocuments({item("a")});
    EXPECT_EQ(item("a")->title(), QStringLiteral("\u201CGo\u201D she said, \u2018now\u2019"));
    controller->itemCommands().straightenQuotesInTitlesOfBinderDocuments({item("a"), item("b")});
    EXPECT_EQ(item("a")->title(), QStringLiteral("\"Go\" she said, 'now'"));
    // Only the user's quote characters change.
    EXPECT_EQ(item("b")->title(), QStringLiteral("\"It's\" \u00ABguillemets\u00BB"));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Convert Quotes"));
    // A single undo has to bring back all three characters changed in b.
    document->undoManager()->undo();
    EXPECT_EQ(item("b")->title(), QStringLiteral("\u201CIt\u2019s\u201D \u00ABguillemets\u00BB"));
}

TEST_F(SelectionCommandsTest, AnAliasPointsAtTheChosenFileUnderItsExtension)
{
    openWindow();
    const PLMBinderDocumentPointer photo = binderController().firstBinderDocumentWithTitle(QStringLiteral("Photo"));
    const QString oldTarget = folder.filePath(QStringLiteral("old.jpg"));
    const QString newTarget = folder.filePath(QStringLiteral("new picture.png"));
    for (const QString& path : {oldTarget, newTarget}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own path, so the two targets differ in content as well as in name.
        file.write(path.toUtf8());
    }
    photo->setPathExtension(QStringLiteral("jpg"));
    photo->setMediaFileIsAlias(true);
    const QString itemFolder = document->documentContainerPathForBinderDocument(photo);
    ASSERT_TRUE(QDir().mkpath(itemFolder));
    // An alias is a symbolic link in the item's folder, named content plus the item's extension.
    // It is made by hand here as the state before the command.
    ASSERT_TRUE(QFile::link(oldTarget, QDir(itemFolder).filePath(QStringLiteral("content.jpg"))));
    // A chosen link stands for the file it points to.
    const QString chosenLink = folder.filePath(QStringLiteral("shortcut"));
    // The link has no extension, so the png expected below can come only from the file it points
    // to.
    ASSERT_TRUE(QFile::link(newTarget, chosenLink));

    platform::MenuItemState state;
    focusBinder();
    binder().expandItem(item("Research"));
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(photo)});
    EXPECT_TRUE(controller->commandEnabled(plmcommand::changeMediaOrAliasSourceLocation, state));
    EXPECT_EQ(state.title, QStringLiteral("Change Alias Source..."));
    controller->itemCommands().setMediaFileChooser([&chosenLink](const QStringList&) { return chosenLink; });
    controller->itemCommands().changeMediaOrAliasSourceLocation();

    EXPECT_EQ(photo->pathExtension(), QStringLiteral("png"));
    // QDir::System makes the list include broken links on Unix, so a dangling content.jpg would be
    // seen as well.
    EXPECT_EQ(QDir(itemFolder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList {"content.png"});
    const QFileInfo link(QDir(itemFolder).filePath(QStringLiteral("content.png")));
    EXPECT_TRUE(link.isSymLink());
    // The new link leads straight to the picture and not by way of the shortcut, so it would
    // outlast the shortcut's removal.
    EXPECT_EQ(link.symLinkTarget(), newTarget);
    // Replacing the alias removes the link in the item's folder, never the file it pointed to.
    EXPECT_TRUE(QFileInfo::exists(oldTarget));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(SelectionCommandsTest, SelectingContentsAndBookmarksFollowTheFocusedList)
{
    openWindow();
    focusBinder();
    selectInBinder({QStringLiteral("Part"), QStringLiteral("s1")});
    EXPECT_TRUE(controller->canSelectCurrentGroup());
    controller->runCommand(jxcommand::selectCurrent, nullptr);
    // Part brings in its children a and b, while s1 has none and simply stays selected. With s1
    // alone there is nothing to add, so the command is off.
    EXPECT_EQ(selectedInBinder(), (QStringList {"s1", "Part", "a", "b"}));
    selectInBinder({QStringLiteral("s1")});
    EXPECT_FALSE(controller->canSelectCurrentGroup());

    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    platform::MenuItemState state;
    // Nothing selected is bookmarked yet, so there is nothing to remove. Once both items are
    // bookmarked, adding is off in the same way.
    EXPECT_FALSE(controller->commandEnabled(plmcommand::removeSelectionFromBookmarks, state));
    controller->runCommand(plmcommand::addSelectionToBookmarks, nullptr);
    ASSERT_EQ(document->projectBookmarks().size(), 2);
    EXPECT_EQ(document->projectBookmarks().first().toMap().value(PLMBookmarkDocumentUUIDKey), uuids.value("s1"));
    EXPECT_FALSE(controller->commandEnabled(plmcommand::addSelectionToBookmarks, state));
    selectInBinder({QStringLiteral("s2")});
    // The selection is s2 alone, so s1 must remain; checking its identifier as well as the count
    // shows that the right entry went.
    controller->runCommand(plmcommand::removeBinderOrSearchSelectionFromBookmarks, nullptr);
    ASSERT_EQ(document->projectBookmarks().size(), 1);
    EXPECT_EQ(document->projectBookmarks().first().toMap().value(PLMBookmarkDocumentUUIDKey), uuids.value("s1"));
}
