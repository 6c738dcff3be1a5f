// Commands on selected text in a project window: appending to an item, the selection as title, splitting
// a text at the selection and merging items.

#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMDocumentWindowCommands.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"
#include "tests/support/ExternalTool.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>

using platform::Range;

namespace textactionstest {

// Composition mode showing one item with a selection in it.
class FakeComposition : public PLMCompositionTextActions {
public:
    bool isFullScreen() const override { return true; }
    // Agrees to every split, with or without a title, so the outcome in the test depends on the
    // split command and the text alone.
    bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool) const override { return true; }
    // The item and the selection come from the fields the test fills in, in place of what the main
    // editor shows.
    PLMBinderDocumentPointer currentBinderDocument() const override { return item; }
    Range selectedRangeOfCurrentBinderDocumentTextStorage() const override { return selection; }
    // Records what the split passes on instead of showing it, so the test can check the new item,
    // the item it follows and the range to select.
    void showSplitBinderDocument_after_selectRange(const PLMBinderDocumentPointer& newItem,
        const PLMBinderDocumentPointer& after, std::optional<Range> range) override
    {
        shown = newItem;
        shownAfter = after;
        shownSelection = range;
    }
    platform::Responder* controller() const override { return nullptr; }
    void setBinderDocuments(const PLMBinderDocumentList&) override { }

    PLMBinderDocumentPointer item;
    Range selection;
    PLMBinderDocumentPointer shown;
    PLMBinderDocumentPointer shownAfter;
    // Stays empty until a split passes a range, which keeps "no selection given" apart from an
    // empty range at 0.
    std::optional<Range> shownSelection;
};

} // namespace textactionstest

class TextActionsTest : public ProjectWindowTest {
protected:
    // The window's commands, where the commands on a text view's selection are.
    PLMDocumentWindowCommands& commands() const { return *controller->documentWindowCommands(); }
    void TearDown() override
    {
        // The handler set by countBeeps() holds this fixture's address, so it is removed before
        // the fixture goes. Removing it is harmless in tests that set none.
        platform::setBeepHandler(nullptr);
        ProjectWindowTest::TearDown();
    }
    // Opens the item in the main editor with its text replaced and the keyboard focus in it.
    void edit(const QString& name, const QString& text)
    {
        // The window is opened by the first call only. Later calls reuse it, so one test can edit
        // several items in turn.
        if (!document)
            openWindow();
        pane()->setBinderDocuments({item(name)});
        ASSERT_TRUE(textView());
        // setString() works on the text view, so the item has to be in the editor before its text
        // is replaced.
        textView()->setString(text);
        textView()->setFocus(Qt::OtherFocusReason);
        // The commands look at the view that has the focus, and the focus may arrive only after
        // events have run. Without the wait a command could act on another view.
        ASSERT_TRUE(waitUntil([this] { return textView()->hasFocus(); }));
    }
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
    // Takes the item itself and not a name, because items made by a split have no entry among the
    // fixture's names.
    QString textOf(const PLMBinderDocumentPointer& target) const
    {
        return document->mainTextStorageForBinderDocument(target)->string();
    }
    // The item right after the named one among its siblings.
    PLMBinderDocumentPointer nextSibling(const QString& name) const
    {
        const PLMBinderDocumentList siblings = item(name)->binderParent()->binderChildren();
        const qsizetype at = siblings.indexOf(item(name));
        // The last sibling has no next one and gives null, which callers check before using the
        // result.
        return at + 1 < siblings.size() ? siblings.at(at + 1) : nullptr;
    }
    PLMBinderDocumentPointer photo() const
    {
        return document->binderController()->firstBinderDocumentWithTitle(QStringLiteral("Photo"));
    }
    void countBeeps()
    {
        // Counts beeps in place of sounding them, since a refused command may show itself in no
        // other way.
        platform::setBeepHandler([this] { ++beeps; });
    }
    int beeps = 0;
};

TEST_F(TextActionsTest, SplitLeavesTheFirstSentenceAndMovesTheSecondWhichIsSavedWithItsSearchStrings)
{
    const QString text = QStringLiteral("First sentence.\n\n\nSecond sentence.");
    const qsizetype second = text.indexOf(QStringLiteral("Second"));
    edit(QStringLiteral("s2"), text);
    // An empty range is a caret. It stands at 18, right before "Second": 15 characters of the
    // first sentence and three line breaks come before it.
    textView()->setSelectedRange(Range(second, 0));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(false));
    // The line breaks in front of the split are dropped, so neither text keeps an empty end or
    // start.
    EXPECT_EQ(textOf(item("s2")), QStringLiteral("First sentence."));
    const PLMBinderDocumentPointer split = nextSibling(QStringLiteral("s2"));
    ASSERT_TRUE(split);
    EXPECT_NE(split->uniqueID(), item("s2")->uniqueID());
    EXPECT_EQ(textOf(split), QStringLiteral("Second sentence."));
    EXPECT_NE(split->title(), QStringLiteral("s2")) << "made unique among its siblings";
    EXPECT_TRUE(split->title().startsWith(QStringLiteral("s2")));
    // The main editor moves on to the new item, so after a split textView() refers to the new text
    // and no longer to s2.
    EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({split})) << "the editor shows the new item";
    // Both are reported as changed texts (what search strings, counts and sync go by).
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        split->uniqueID()));
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        uuids.value("s2")));

    // With the selection as title.
    edit(QStringLiteral("s3"), QStringLiteral("Opening.\nThe   Title\nline and more."));
    // The range covers 9 to 24, "The   Title\nline". As a title the three spaces and the line
    // break each shrink to one space, but the text moved to the new item keeps them as typed.
    textView()->setSelectedRange(Range(9, 16));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(true));
    const PLMBinderDocumentPointer titled = nextSibling(QStringLiteral("s3"));
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->title(), QStringLiteral("The Title line"));
    EXPECT_EQ(textOf(item("s3")), QStringLiteral("Opening."));
    EXPECT_EQ(textOf(titled), QStringLiteral("The   Title\nline and more."));
    // The selected title is 16 characters long and the space that follows it makes 17.
    EXPECT_EQ(textView()->selectedRange(), Range(0, 17)) << "the title and the space after it";

    // Both texts reach the disk, and the search strings follow them.
    const QString splitUUID = split->uniqueID();
    ASSERT_TRUE(document->saveDocument(nullptr));
    // Saving can leave writes of the search strings still to be done. They have to be finished
    // before the document closes, or the reopened project could read the old strings.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    document->close();
    // The document is let go before the package is read again, so what the new one shows can come
    // only from the disk. It also leaves the fixture without a document, so the test closes the
    // reopened one itself.
    document.reset();
    auto reopened = std::make_shared<PLMMainDocument>();
    platform::Error error;
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(packagePath), PLMProjectDocumentType, &error));
    reopened->makeWindowControllers();
    // Items are looked up by unique ID, as the objects held so far belong to the closed document.
    const PLMBinderDocumentPointer original = reopened->binderDocumentForUniqueID(uuids.value("s2"));
    const PLMBinderDocumentPointer moved = reopened->binderDocumentForUniqueID(splitUUID);
    ASSERT_TRUE(original && moved);
    EXPECT_EQ(reopened->mainTextStorageForBinderDocument(original)->string(), QStringLiteral("First sentence."));
    EXPECT_EQ(reopened->mainTextStorageForBinderDocument(moved)->string(), QStringLiteral("Second sentence."));
    // The search strings of the original must lose the moved sentence as well; otherwise a search
    // would find it in both items.
    EXPECT_FALSE(
        reopened->searchIndexStrings().value(original->uniqueID()).text.toString().contains(QStringLiteral("Second")));
    EXPECT_TRUE(reopened->searchIndexStrings().value(splitUUID).text.toString().contains(QStringLiteral("Second")));
    reopened->close();
}

TEST_F(TextActionsTest, SplitIsRefusedAtTheEdgesAndPutsTheNewItemFirstUnderAParent)
{
    struct Case {
        const char* name;
        Range selection;
        bool asTitle;
        bool splits;
    };
    // With six characters, 0 and 6 are the two edges. A split there would leave one side with no
    // text.
    const QString text = QStringLiteral("abcdef");
    const QString longText = QStringLiteral("x").repeated(600);
    // A title that runs to the end of the text still splits, since the title itself moves along:
    // Range(3, 3) moves "def". The limit for a title is 500 characters. Both long ranges start at
    // 10 and end well inside the 600 characters, so only their length decides.
    const QList<Case> cases {
        {"at the start", Range(0, 0), false, false},
        {"at the end", Range(6, 0), false, false},
        {"empty selection as title", Range(3, 0), true, false},
        {"title ending at the end", Range(3, 3), true, true},
        {"501 characters as title", Range(10, 501), true, false},
        {"500 characters as title", Range(10, 500), true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case works on s4 again. A split that succeeded has shortened its text and shown
        // another item, so both are set afresh here.
        edit(QStringLiteral("s4"), test.selection.length > 100 ? longText : text);
        // Counted anew for each case, because new items from earlier cases stay among the
        // siblings.
        const qsizetype siblings = item("s4")->binderParent()->binderChildren().size();
        textView()->setSelectedRange(test.selection);
        EXPECT_EQ(commands().splitTextDocumentUsingSelectionAsTitle(test.asTitle), test.splits);
        EXPECT_EQ(item("s4")->binderParent()->binderChildren().size(), siblings + (test.splits ? 1 : 0));
    }

    edit(QStringLiteral("Parent"), QStringLiteral("One. Two."));
    // The caret is at 5, right before "Two.".
    textView()->setSelectedRange(Range(5, 0));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(false));
    const PLMBinderDocumentList children = item("Parent")->binderChildren();
    // An item that has children takes the new one as its first child and not as its next sibling,
    // so the moved text still follows directly in reading order.
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(textOf(children.first()), QStringLiteral("Two."));
    EXPECT_EQ(children.last(), item("child"));
}

TEST_F(TextActionsTest, AppendedTextFollowsOneSeparatorAndTheSelectionBecomesAnUndoableTitle)
{
    struct Case {
        const char* name;
        QString text;
        QVariant breaks;
        QString result;
    };
    // White space at the end of a text is cut before the separator goes in, so "Scene.\n\n \n"
    // gets exactly one blank line. An empty text gets no separator at all, but a text of nothing
    // except white space is left whole and does get one. With 0 breaks the custom separator stands
    // on a line of its own.
    const QList<Case> cases {
        {"trailing blank lines", QStringLiteral("Scene.\n\n \n"), QVariant(), QStringLiteral("Scene.\n\nAdded")},
        {"empty item", QString(), QVariant(), QStringLiteral("Added")},
        {"only white space stays", QStringLiteral(" \n\t"), QVariant(), QStringLiteral(" \n\t\n\nAdded")},
        {"one line break", QStringLiteral("Scene."), 1, QStringLiteral("Scene.\nAdded")},
        {"custom separator", QStringLiteral("Scene.\n"), 0, QStringLiteral("Scene.\n***\nAdded")},
    };
    openWindow();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The check is for a value being there and not for it being other than zero, because 0 is
        // a setting of its own that chooses the custom separator.
        if (test.breaks.isValid())
            setDefault(QStringLiteral("PLMAppendSelectionSeparatorBreaks"), test.breaks);
        else
            setDefault(QStringLiteral("PLMAppendSelectionSeparatorBreaks"), 2);
        const PLMBinderDocumentPointer target = item("s5");
        // The text is replaced for each case, since s5 still holds the result of the one before.
        document->mainTextStorageForBinderDocument(target)->setAttributedString(platform::AttributedString(test.text));
        document->appendAttributedString_toBinderDocument(platform::AttributedString(QStringLiteral("Added")), target);
        EXPECT_EQ(textOf(target), test.result);
        EXPECT_TRUE(document->binderDocumentIsUnsaved(target));
    }

    countBeeps();
    document->appendAttributedString_toBinderDocument(platform::AttributedString(QStringLiteral("x")), photo());
    EXPECT_EQ(beeps, 1) << "an image takes no text";

    edit(QStringLiteral("s1"), QStringLiteral("Two\nlines    here, and more"));
    // The 18 characters are "Two\nlines    here,". The line break and the four spaces each become
    // one space, and the comma at the end is kept.
    textView()->setSelectedRange(Range(0, 18));
    commands().setSelectionAsTitle();
    EXPECT_EQ(item("s1")->title(), QStringLiteral("Two lines here,"));
    // Unlike the split, setting a title is checked for undo: one step on the document's undo
    // manager brings the old title back.
    document->undoManager()->undo();
    EXPECT_EQ(item("s1")->title(), QStringLiteral("s1"));
}

TEST_F(TextActionsTest, MergeJoinsEverythingIntoTheFirstItemAndDeletesTheOthers)
{
    openWindow();
    // Zero breaks choose the custom separator, so the texts are joined by "\n#\n". That is easy to
    // tell from the blank line used for the notes.
    setDefault(QStringLiteral("PLMMergedDocumentSeparatorBreaks"), 0);
    setDefault(QStringLiteral("PLMMergedDocumentCustomSeparator"), QStringLiteral("#"));
    // One date is worked out once and used for all three snapshots. Calling for the time in each
    // round could give dates a second apart, which would not be joined.
    const QDateTime taken = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime().addDays(-1));
    const PLMBinderDocumentList merged {item("s1"), item("s2"), item("s3")};
    for (int i = 0; i < 3; ++i) {
        const PLMBinderDocumentPointer target = merged.at(i);
        document->notesTextStorageForBinderDocument(target)->setAttributedString(
            platform::AttributedString(QStringLiteral("Note %1").arg(i + 1)));
        // The keyword lists overlap: 0 and 1, then 1 and 2, then 2 and 3. The merged item must
        // hold 0 to 3 with none repeated.
        target->setKeywords({QVariant(qint64(i)), QVariant(qint64(i + 1))});
        // The bookmarks form a ring, s1 to s2, s2 to s3 and s3 back to s1. After the merge each
        // would point to the item itself or to one that is gone.
        target->mutableBookmarks().append(QVariantMap {{PLMBookmarkDocumentUUIDKey, merged.at((i + 1) % 3)->uniqueID()},
            {PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()}});
        // All three taken at the same second.
        PLMSnapshot snapshot;
        snapshot.date = taken;
        snapshot.title = QStringLiteral("Snap");
        snapshot.text = std::make_shared<JXTextStorage>(QStringLiteral("Snap %1").arg(i + 1));
        // The folder for snapshots has to exist before an archive can be written into it.
        document->createSnapshotsDirectoryIfNecessary();
        ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(
            {snapshot}, document->pathOfSnapshotsArchiveForBinderDocument(*target), document->projectPath()));
    }
    // The one bookmark that leads out of the merged group, and so the one that must survive and
    // move to s1.
    item("s3")->mutableBookmarks().append(QVariantMap {{PLMBookmarkDocumentUUIDKey, item("a")->uniqueID()},
        {PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()}});
    // The path is taken now because s2 can no longer be asked for it after the merge.
    const QString secondFolder = document->documentContainerPathForBinderDocument(item("s2"));
    // Saved so that the folder of s2 is really on disk. Without the check that follows, its
    // absence after the merge would prove nothing.
    document->saveDocument(nullptr);
    ASSERT_TRUE(QFileInfo(secondFolder).isDir());

    ASSERT_TRUE(document->textCommands().mergeBinderDocuments(merged));
    const PLMBinderDocumentPointer first = item("s1");
    // A merged item can no longer be found by its ID, so the lookup gives null.
    EXPECT_FALSE(item("s2"));
    EXPECT_FALSE(item("s3"));
    EXPECT_FALSE(QFileInfo::exists(secondFolder)) << "deleted for good with its files";
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        first->uniqueID()));
    EXPECT_EQ(textOf(first), QStringLiteral("Scene 1.\n#\nScene 2.\n#\nScene 3."));
    // Notes are always joined by a blank line here, whatever separator is set for the main text.
    EXPECT_EQ(document->notesStringForBinderDocument(first), QStringLiteral("Note 1\n\nNote 2\n\nNote 3"));
    EXPECT_EQ(first->keywords(), QVariantList({qint64(0), qint64(1), qint64(2), qint64(3)}));
    ASSERT_EQ(first->bookmarks().size(), 1) << "the merged items' links to each other go";
    EXPECT_EQ(first->bookmarks().first().toMap().value(PLMBookmarkDocumentUUIDKey), item("a")->uniqueID());

    // The three snapshots of one second are one.
    const PLMSnapshotList snapshots = document->snapshotsForBinderDocument(first);
    ASSERT_EQ(snapshots.size(), 1);
    // A copy is made because the call below takes a pointer to a snapshot that it may change.
    PLMSnapshot joined = snapshots.first();
    const std::shared_ptr<JXTextStorage> snapshotText
        = document->textStorageForSnapshot_ofBinderDocument(&joined, first);
    ASSERT_TRUE(snapshotText);
    // The joined snapshot follows the order of the merge and uses the separator of the main text,
    // not the blank line of the notes.
    EXPECT_EQ(snapshotText->string(), QStringLiteral("Snap 1\n#\nSnap 2\n#\nSnap 3"));
    const QString index
        = QDir(document->pathOfSnapshotsArchiveForBinderDocument(*first)).filePath(QStringLiteral("index.xml"));
    // Placed after the other checks, since only the ones below need the tool. They read the index
    // on disk, so the snapshots must be one in the file as well as in memory.
    REQUIRE_TOOL("xmllint");
    EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), index}).exitCode, 0);
    const testtools::ToolResult listed = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("count(//Snapshot)"), index});
    EXPECT_EQ(QString::fromUtf8(listed.standardOutput).trimmed(), QStringLiteral("1"));
}

TEST_F(TextActionsTest, MergeChecksEveryItemFirstAndAsksBeforeMergingSix)
{
    openWindow();
    // A folder's children would move before the image stops the merge: nothing moves.
    const PLMBinderDocumentList chapterChildren = item("Chapter")->binderChildren();
    // The folder comes first and the image second, so a merge that checked items one by one as it
    // went would already have changed the folder.
    EXPECT_FALSE(document->textCommands().mergeBinderDocuments({item("Chapter"), photo()}));
    EXPECT_EQ(item("Chapter")->binderChildren(), chapterChildren);
    EXPECT_TRUE(photo());

    int asked = 0;
    // The answer stays on the second button, "Cancel", through the whole test. The later merge can
    // succeed only because no question is asked.
    qint64 answer = platform::AlertSecondButtonReturn;
    // The presenter writes to locals by reference, so the one before it has to be put back before
    // the test ends.
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        ++asked;
        EXPECT_EQ(alert.messageText, QStringLiteral("Action cannot be undone"));
        return platform::Alert::Response {answer, false};
    });
    // Six items are enough to raise the question, while the merge of three in the test above went
    // through without queueing any answer.
    const PLMBinderDocumentList six {item("s1"), item("s2"), item("s3"), item("s4"), item("s5"), item("a")};
    EXPECT_FALSE(document->textCommands().mergeBinderDocuments(six)) << "cancelled";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(item("s2"));
    // The setting does away with the question only. The same list that was refused a moment ago is
    // now merged.
    setDefault(QStringLiteral("PLMSuppressMergeWarning"), true);
    EXPECT_TRUE(document->textCommands().mergeBinderDocuments(six));
    EXPECT_EQ(asked, 1) << "suppressed: merged at once";
    EXPECT_FALSE(item("a"));
    platform::Alert::setPresenter(previous);

    // Children of a merged folder stay as siblings after it.
    EXPECT_TRUE(document->textCommands().mergeBinderDocuments({item("Chapter"), item("Part")}));
    const PLMBinderDocumentList draft = item("Draft")->binderChildren();
    const qsizetype at = draft.indexOf(item("Chapter"));
    // Checked first because a result of -1 would turn the index below into 0 and compare the wrong
    // item.
    ASSERT_GE(at, 0);
    EXPECT_TRUE(item("Chapter")->binderChildren().isEmpty());
    // s1 is what is left of the chapter's scenes after the merge of six, and it now stands
    // directly after the folder that held it.
    EXPECT_EQ(draft.at(at + 1), item("s1"));
    EXPECT_TRUE(item("b")) << "the part's other child moved out and stays";
}

TEST_F(TextActionsTest, InCompositionModeTheSplitTakesItsItemAndSelectionAndShowsTheNewItemThere)
{
    // The main editor is given another item on purpose. If the split took its text from there, the
    // "x" of s1 would show it.
    edit(QStringLiteral("s1"), QStringLiteral("x"));
    auto composition = std::make_shared<textactionstest::FakeComposition>();
    composition->item = item("s4");
    document->mainTextStorageForBinderDocument(item("s4"))
        ->setAttributedString(platform::AttributedString(QStringLiteral("Before. Title\n\nAfter.")));
    // The range starts at 8, after "Before. ", and covers the five letters of "Title".
    composition->selection = Range(8, 5);
    PLMItemEditsPort::of(*document).setCompositionTextActions(composition);
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(true));
    // The space before the title is dropped from the end of the old text, just as line breaks are.
    EXPECT_EQ(textOf(item("s4")), QStringLiteral("Before."));
    ASSERT_TRUE(composition->shown);
    EXPECT_EQ(composition->shown->title(), QStringLiteral("Title"));
    EXPECT_EQ(textOf(composition->shown), QStringLiteral("Title\n\nAfter."));
    EXPECT_EQ(composition->shownAfter, item("s4"));
    // The five letters of the title and the two line breaks after it make 7, so deleting the
    // selection leaves the new text starting with "After.".
    EXPECT_EQ(composition->shownSelection, std::optional<Range>(Range(0, 7)));
    EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({item("s1")})) << "the editor is left alone";
    PLMItemEditsPort::of(*document).setCompositionTextActions(nullptr);
}

TEST_F(TextActionsTest, TheFocusedViewNamesTheItemItShowsOrHasSelected)
{
    edit(QStringLiteral("s1"), QStringLiteral("Scene 1."));
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(false), item("s1"));
    EXPECT_TRUE(document->windowContainsProjectBinderDocuments(controller->window()));

    // Joined texts: the item of the caret.
    pane()->setBinderDocuments({item("s1"), item("s3")});
    pane()->setEditorViewMode(1);
    // The joined text is put together after the view mode changes. Until both parts are there,
    // asking for the second range would go past the end of the list.
    ASSERT_TRUE(waitUntil(
        [&] { return pane()->aggregateTextStorage() && pane()->aggregateTextStorage()->textRanges().size() == 2; }));
    pane()->makeCurrentViewFirstResponder();
    // Two characters into the second part is well clear of the border between the parts, so the
    // caret can belong to s3 alone.
    textView()->setSelectedRange(Range(pane()->aggregateTextStorage()->textRanges().at(1).location + 2, 0));
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(true), item("s3"));

    // The docked copyholder with the focus names its own item, and its selection becomes that item's title.
    pane()->openDockedQuickReferenceBinderDocument(item("a"));
    JXBaseTextView* copyholderText = pane()->dockedQuickRefTextView();
    ASSERT_TRUE(copyholderText);
    copyholderText->setString(QStringLiteral("Heading words"));
    copyholderText->setFocus(Qt::OtherFocusReason);
    // The copyholder sits in the same pane as the main editor, so its own focus state is waited
    // for; the pane alone does not tell the two apart.
    ASSERT_TRUE(waitUntil([&] { return pane()->dockedQuickRefHasFocus(); }));
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(false), item("a"));
    copyholderText->setSelectedRange(Range(0, 7));
    // Range(0, 7) is "Heading". The title goes to the item in the copyholder, and the item in the
    // main editor must keep its own, as the second check shows.
    commands().setSelectionAsTitle();
    EXPECT_EQ(item("a")->title(), QStringLiteral("Heading"));
    EXPECT_EQ(item("s3")->title(), QStringLiteral("s3"));

    // A card selected on the corkboard counts only when the selection is asked for.
    pane()->setBinderDocuments({item("Chapter")});
    pane()->setEditorViewMode(2);
    PLMGroupViewController* board = pane()->corkboardController();
    board->selectRows({board->rowForItem(item("s2"))});
    board->view()->setFocus(Qt::OtherFocusReason);
    // Both the focus and the inspected item are waited for, because the selected card reaches the
    // pane only after events have run.
    ASSERT_TRUE(
        waitUntil([&] { return board->view()->hasFocus() && pane()->inspectedBinderDocument() == item("s2"); }));
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(true), item("s2"));
    // Without the selection the corkboard stands for the folder whose cards it shows.
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(false), item("Chapter"));

    // A quick reference panel in front names its own item; setting the title from it reaches that item.
    PLMQuickReferencePanelController* panel
        = PLMProjectObjectsPort::of(*document)
              .quickReferencePanelList()
              .showQuickReferencePanelForBinderDocument_allowRootDocs(item("b"), false);
    ASSERT_TRUE(panel);
    // The lookup goes by the window in front, so the test has to wait until the panel is really
    // active.
    panel->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel->window()));
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(true), item("b"));
    EXPECT_TRUE(document->windowContainsProjectBinderDocuments(panel->window()));
    // Closed so that it cannot still be the window in front when the next step is checked.
    panel->window()->close();

    // Another project's window names nothing here.
    QWidget stranger;
    stranger.show();
    stranger.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stranger));
    // The project's editor still has an item open, but with a foreign window in front the answer
    // must be null and not that item.
    EXPECT_FALSE(document->binderDocumentForFirstResponderIncludingSelection(true));
    EXPECT_FALSE(document->windowContainsProjectBinderDocuments(&stranger));
}

TEST_F(TextActionsTest, AfterASplitTheNewItemIsNamedWhereItIsListed)
{
    // With its own title the new item's title goes into editing in the binder; with the selection as its
    // title it needs none.
    edit(QStringLiteral("s2"), QStringLiteral("One. Title here"));
    // "Title" starts at 5 and is five characters long.
    textView()->setSelectedRange(Range(5, 5));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(true));
    EXPECT_FALSE(binder().isEditing());
    // As the title is already given, the focus stays in the text and typing can go on.
    EXPECT_TRUE(textView()->hasFocus());
    edit(QStringLiteral("s3"), QStringLiteral("One. Two."));
    textView()->setSelectedRange(Range(5, 0));
    // Without a title from the selection the new item gets a made-up one, so the binder offers it
    // for editing at once, on the row of the new item.
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(false));
    const PLMBinderDocumentPointer fromS3 = nextSibling(QStringLiteral("s3"));
    ASSERT_TRUE(fromS3);
    EXPECT_TRUE(binder().isEditing());
    EXPECT_EQ(binder().selectedRow(), binder().rowForItem(fromS3));

    // An arbitrary collection shown in the sidebar takes it after the split item, and edits its title there.
    const std::shared_ptr<PLMCollection> picks = PLMCollection::initRegularCollection();
    picks->setTitle(QStringLiteral("Picks"));
    // The collection holds s1, s4 and s5 but not s2 or s3, so the place of a new item in it
    // differs from its place in the binder.
    picks->setBinderDocumentUUIDs(QStringList {uuids.value("s1"), uuids.value("s4"), uuids.value("s5")});
    PLMCollectionsController& collections = *controller->collectionsController();
    collections.addCollection(picks);
    // The collection must be added before it can be shown, and it has to be the one shown for the
    // table to take over the title editing.
    collections.goToCollection(picks);
    edit(QStringLiteral("s4"), QStringLiteral("Four. More."));
    textView()->setSelectedRange(Range(6, 0));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(false));
    const PLMBinderDocumentPointer fromS4 = nextSibling(QStringLiteral("s4"));
    ASSERT_TRUE(fromS4);
    // The new ID goes in directly after s4 and not at the end, and the other entries keep their
    // order.
    EXPECT_EQ(*picks->binderDocumentUUIDs(),
        QStringList({uuids.value("s1"), uuids.value("s4"), fromS4->uniqueID(), uuids.value("s5")}));
    EXPECT_TRUE(controller->arbitraryCollectionTable()->isEditing());

    // A joined list of chosen items takes it after the split one, and so does the collection it came from.
    pane()->setBinderDocuments({item("s1"), item("s5")});
    pane()->setEditorViewMode(1);
    ASSERT_TRUE(waitUntil([&] { return pane()->binderDocumentsAvailableForEditPlumenings().size() == 2; }));
    // Confirms that the pane holds a list of chosen items and not a folder's contents. The checks
    // below are about such a list.
    ASSERT_EQ(pane()->editPlumeningsMode(), 2u);
    pane()->makeCurrentViewFirstResponder();
    // Both the focus and the two joined parts are needed: the split reads the focused view, and
    // the caret is worked out from the first part's range.
    ASSERT_TRUE(waitUntil([this] {
        return textView()->hasFocus() && pane()->aggregateTextStorage()
            && pane()->aggregateTextStorage()->textRanges().size() == 2;
    }));
    const Range first = pane()->aggregateTextStorage()->textRanges().at(0);
    // Six characters into "Scene 1." is right before the "1.", which is what moves to the new
    // item.
    textView()->setSelectedRange(Range(first.location + 6, 0));
    ASSERT_TRUE(commands().splitTextDocumentUsingSelectionAsTitle(false));
    const PLMBinderDocumentPointer fromS1 = nextSibling(QStringLiteral("s1"));
    ASSERT_TRUE(fromS1);
    // Unlike the split of a single item, which moves the editor to the new one, a joined list
    // stays as it is and gains the new item in its middle.
    EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({item("s1"), fromS1, item("s5")}));
    EXPECT_EQ(pane()->editorViewMode(), 1u);
    // The picks now run s1, its new item, s4 and so on, although the split was made in the editor
    // and not in the collection.
    EXPECT_EQ(picks->binderDocumentUUIDs()->indexOf(fromS1->uniqueID()), 1);
    EXPECT_EQ(textOf(fromS1), QStringLiteral("1."));
}

TEST_F(TextActionsTest, TheSelectionOfAPDFOrWebViewerIsTheSelectedText)
{
    openWindow();
    const QString pdfPath = folder.filePath(QStringLiteral("Sample.pdf"));
    {
        // The block makes the painter and then the writer go out of scope, which finishes the file
        // before it is opened below.
        QPdfWriter writer(pdfPath);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(200, 400), QStringLiteral("Quoted words"));
    }
    // A window of its own, outside the project. Both viewers are its children and are deleted with
    // it.
    QWidget viewer;
    auto* pdf = new PLMMediaPDFView(&viewer);
    auto* web = new PLMStandInWebView(&viewer);
    pdf->resize(700, 900);
    // The web view is placed below the 900 pixels of the PDF view, so the two do not cover each
    // other.
    web->move(0, 900);
    viewer.resize(700, 1100);
    pdf->setDocument(platform::PDFDocument::documentWithPath(pdfPath));
    viewer.show();
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    pdf->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return pdf->hasFocus(); }));
    EXPECT_FALSE(document->currentAttributedStringSelection()) << "nothing selected yet";
    // Kept from before any selection, to compare the drawn page with later.
    const QImage plainPage = pdf->drawnPage();

    // A rectangle dragged over the page's start selects the words in it.
    auto* page = pdf->findChild<QLabel*>();
    ASSERT_TRUE(page);
    // The mouse events go to the label that shows the page, so the points count from the page's
    // corner. The rectangle from (1, 1) to (300, 100) has to cover the words drawn near the top.
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(300, 100));
    ASSERT_TRUE(pdf->currentSelection());
    const std::optional<platform::AttributedString> fromPDF = document->currentAttributedStringSelection();
    ASSERT_TRUE(fromPDF);
    // Line breaks and spacing in text taken from a PDF can vary, so white space is evened out
    // before comparing.
    EXPECT_EQ(fromPDF->string().simplified(), QStringLiteral("Quoted words"));
    // The tint goes over the page rendered before, never into it.
    EXPECT_NE(pdf->drawnPage(), plainPage);
    // A click without a drag clears the selection. The page then has to look exactly as before,
    // which would fail if the tint had been painted into the stored page.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(pdf->currentSelection());
    EXPECT_EQ(pdf->drawnPage(), plainPage);

    web->setHtml(QStringLiteral("<p>Saved <b>page</b> text</p>"));
    web->selectAll();
    // The selection is taken from the viewer that has the focus, so the focus has to move from the
    // PDF to the web view before asking again.
    web->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return web->hasFocus(); }));
    const std::optional<platform::AttributedString> fromWeb = document->currentAttributedStringSelection();
    ASSERT_TRUE(fromWeb);
    // The tags are gone and the bold word joins its neighbours with single spaces, so the
    // selection holds the text as read.
    EXPECT_EQ(fromWeb->string(), QStringLiteral("Saved page text"));
    // The clipping's source names no item outside the project's windows.
    EXPECT_FALSE(document->windowContainsProjectBinderDocuments(&viewer));
}
