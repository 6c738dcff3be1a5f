// The editor pane as the delegate of its text, on a real project: typing through the pane's view reaches the
// item's file on disk and no other; joined texts mark exactly the items an edit touched, whatever the order
// of binder and joined text; links open where the preferences say.
#include "EditorPaneTestSupport.h"

#include "app/document/PLMItemTextFiles.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/UndoManager.h"

#include "support/RangePrinting.h"

#include <QFile>
#include <QTest>
#include <QWindow>

using platform::Range;

namespace {

// The project window, recording where links were opened.
class LinkRecordingWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    // Answers in place of the window. The lock is checked before the entry is made, so a refused
    // opening leaves no trace in places, and the false result is what sends the pane to another
    // place. The list must hold at least one item, since first() is taken unchecked.
    bool openBinderDocuments_inOtherDocumentViewControllerThan(
        const PLMBinderDocumentList& items, PLMEditorPanePort*) override
    {
        if (otherEditorLocked)
            return false;
        places.append(QStringLiteral("other:") + items.first()->title());
        return true;
    }
    // Goes into the same list as the openings in the other editor, told apart by its prefix, so
    // one comparison checks both the places and their order.
    void showQuickReferenceForBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64) override
    {
        places.append(QStringLiteral("quickref:") + item->title());
    }
    QStringList places;
    // Set by a test to make the other editor refuse; it starts out willing.
    bool otherEditorLocked = false;
};

// Replaces the window and pane of the base fixture by a recording window and a new pane made for
// it, shown so that key presses can be delivered.
class PaneText : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        // The old pane goes before the window is replaced below, so that it does not outlive the
        // window it stood in.
        pane.reset();
        auto recording = std::make_unique<LinkRecordingWindow>(document.get());
        // The plain pointer is taken before the move empties recording; it is good for as long as
        // window owns the object.
        links = recording.get();
        window = std::move(recording);
        pane = PLMDocumentViewController::initWithMainWindowController(window.get());
        ASSERT_TRUE(pane);
        window->current = pane.get();
        pane->view()->resize(600, 500);
        pane->view()->show();
        ASSERT_TRUE(pane->writingTextEditor());
    }

    // Neither the editor nor its view is checked here; SetUp has asserted that the new pane has an
    // editor.
    PLMTextView& view() { return *pane->writingTextEditor()->textView(); }
    // Real key presses, delivered to the window as the desktop delivers them.
    void type(const QString& text)
    {
        // The key events are sent to the window, which passes them on to its focus widget, so the
        // text view must have the focus first.
        view().setFocus();
        // The handle is null for a widget that has no native window yet, which is why SetUp shows
        // the pane. A failed assertion leaves only this helper, not the test that called it.
        QWindow* handle = view().window()->windowHandle();
        ASSERT_TRUE(handle);
        // One click per character. toLatin1() gives 0 for a character outside Latin-1, so the
        // helpers' texts have to stay within it.
        for (const QChar character : text)
            QTest::keyClick(handle, character.toLatin1());
    }
    // The main text files of every text item, by title.
    QMap<QString, QByteArray> contentFiles() const
    {
        // The title is the key, so two text items of one title would share an entry; the tests
        // rely on distinct titles.
        QMap<QString, QByteArray> files;
        for (const PLMBinderDocumentPointer& candidate : document->allTextBinderDocuments())
            files.insert(candidate->title(), documenttest::readBytes(document->filePathForBinderDocument(candidate)));
        return files;
    }
    QStringList changedFiles(const QMap<QString, QByteArray>& before) const
    {
        QStringList changed;
        const QMap<QString, QByteArray> after = contentFiles();
        // The map runs in key order, so the result is sorted by title and can be compared with a
        // plain list. A title absent from the earlier map compares as empty bytes; an item removed
        // since then is not reported.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed.append(it.key());
        }
        return changed;
    }
    // A set, because the order in which the tracker lists its items does not matter. Each UUID
    // must still belong to an item of the project, as the look-up is dereferenced.
    QSet<QString> unsavedTitles() const
    {
        QSet<QString> titles;
        for (const QString& uuid : document->changeTracker().unsavedBinderDocumentUUIDs())
            titles.insert(document->binderDocumentForUniqueID(uuid)->title());
        return titles;
    }
    // The item's text as its file holds it (the project is open here, so it is read, not opened again).
    QString textOnDisk(const QString& title)
    {
        // The first item of that title decides. A missing item and an unreadable file both give an
        // empty string, which cannot match the non-empty texts the tests expect.
        for (const PLMBinderDocumentPointer& candidate : document->allTextBinderDocuments()) {
            if (candidate->title() != title)
                continue;
            QFile file(document->filePathForBinderDocument(candidate));
            if (!file.open(QIODevice::ReadOnly))
                return {};
            return PLMItemTextFiles::attributedStringFromData(file.readAll(), QString(), document->projectPath(), false)
                .string();
        }
        return {};
    }
    void showJoined(const QStringList& titles)
    {
        // The mode is set before the items, so that they are shown as a joined text from the
        // start.
        pane->setEditorGroupsViewMode(1);
        pane->setBinderDocuments(items(titles));
        // The items come in over several passes of the event loop; the ranges of components are
        // only worth asking for once all are there.
        ASSERT_TRUE(finishLoading());
        ASSERT_EQ(shownComponentTitles(), titles);
    }

    // Not owned: the same object as window, seen as its own type so that places and the lock can
    // be reached.
    LinkRecordingWindow* links = nullptr;
};

} // namespace

TEST_F(PaneText, TypingIntoOneItemReachesItsFileOnlyAfterTheSave)
{
    const auto before = contentFiles();
    pane->setBinderDocuments(items({"Scene 2"}));
    // The pane shows the project's own storage, not a copy, so typing in the view is an edit of
    // the item itself.
    ASSERT_EQ(pane->shownTextStorage(), document->mainTextStorageForBinderDocument(item("Scene 2")).get());
    ASSERT_TRUE(view().isEditable());
    view().setFocus();
    // Moves the insertion point behind "Two.", so that the typed words follow it and give "Two.
    // More words".
    QTest::keyClick(view().window()->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral(" More words"));
    EXPECT_EQ(view().string(), QStringLiteral("Two. More words"));
    EXPECT_EQ(unsavedTitles(), QSet<QString> {QStringLiteral("Scene 2")});
    // Typing registered its undo with the item's own undo manager.
    EXPECT_TRUE(document->undoManagerForBinderDocument(item("Scene 2"))->canUndo());
    // The edit is so far only in memory: the item counts as unsaved while every file still has its
    // earlier bytes.
    EXPECT_TRUE(changedFiles(before).isEmpty());

    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(changedFiles(before), QStringList {QStringLiteral("Scene 2")});
    EXPECT_EQ(textOnDisk(QStringLiteral("Scene 2")), QStringLiteral("Two. More words"));
}

// Five items joined in an order of their own: the third joined (Scene 1) is not the third in the binder.
TEST_F(PaneText, AnEditInAJoinedTextMarksTheItemOfItsComponentNotOfItsPosition)
{
    const auto before = contentFiles();
    // Scene 1 stands at index 2 here. Were the item looked up by that index in the binder's order,
    // another item would be marked.
    showJoined({"Loose 2", "Subscene B", "Scene 1", "Loose 1", "Scene 2"});
    JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    const Range third = joined.rangeOfTextStorageForComponentAtIndex(2);
    // An empty selection right behind "One.", at the very end of the third component. This border
    // still belongs to Scene 1 and not to Loose 1 after it, for the current item as well as for
    // the typing.
    view().setSelectedRange(Range(third.location + third.length, 0));
    EXPECT_EQ(pane->currentBinderDocUUID(), item("Scene 1")->uniqueID());
    EXPECT_EQ(pane->inspectedBinderDocUUID(), item("Scene 1")->uniqueID());
    type(QStringLiteral(" Added"));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Scene 1"))->string(), QStringLiteral("One. Added"));
    EXPECT_EQ(unsavedTitles(), QSet<QString> {QStringLiteral("Scene 1")});

    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(changedFiles(before), QStringList {QStringLiteral("Scene 1")});
    EXPECT_EQ(textOnDisk(QStringLiteral("Scene 1")), QStringLiteral("One. Added"));
}

// A single key press replaces two selections in neighbouring components; both items must be marked
// and saved, and Loose 2 left alone.
TEST_F(PaneText, AnEditSpanningTwoComponentsMarksBothAndBothFilesChange)
{
    const auto before = contentFiles();
    showJoined({"Loose 1", "Scene 1", "Loose 2"});
    JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    // An item's own undo history is emptied by an edit of its text in the joined text.
    document->undoManagerForBinderDocument(item("Scene 1"))->registerUndo(this, [] {});
    const Range first = joined.rangeOfTextStorageForComponentAtIndex(0);
    const Range second = joined.rangeOfTextStorageForComponentAtIndex(1);
    // Five characters of "Loose one." and three of "One." are selected, that is "Loose" and "One".
    // The typed W replaces each of them, which leaves "W one." and "W.".
    view().setSelectedRanges(
        {Range(first.location, 5), Range(second.location, 3)}, platform::SelectionAffinity::Downstream, false);
    type(QStringLiteral("W"));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Loose 1"))->string(), QStringLiteral("W one."));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Scene 1"))->string(), QStringLiteral("W."));
    EXPECT_EQ(unsavedTitles(), (QSet<QString> {QStringLiteral("Loose 1"), QStringLiteral("Scene 1")}));
    EXPECT_FALSE(document->undoManagerForBinderDocument(item("Scene 1"))->canUndo());
    // Asked for again, because the edit made the first component four characters shorter and so
    // moved the second one forward.
    const Range secondNow = joined.rangeOfTextStorageForComponentAtIndex(1);
    EXPECT_EQ(pane->binderDocumentsAffectedByChangesToRanges({Range(first.location, 1), Range(secondNow.location, 1)}),
        items({"Loose 1", "Scene 1"}));

    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(changedFiles(before), (QStringList {QStringLiteral("Loose 1"), QStringLiteral("Scene 1")}));

    // Undo in the joined text marks the items it changes back.
    pane->aggregateTextUndoManager()->undo();
    // One undo brings the five replaced letters back: "W one." is "Loose one." again.
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Loose 1"))->string(), QStringLiteral("Loose one."));
    EXPECT_TRUE(unsavedTitles().contains(QStringLiteral("Loose 1")));
}

TEST_F(PaneText, AnEditOfAJoinedItemsOwnTextMarksItAndKeepsItsOwnUndo)
{
    showJoined({"Loose 1", "Scene 1"});
    platform::UndoManager* own = document->undoManagerForBinderDocument(item("Scene 1"));
    // An empty step, there only to make canUndo() true before the edit, so that the check below
    // shows whether the edit left it alone.
    own->registerUndo(this, [] {});
    // Made by the program in the item's text, not through the joined text: the item's undo still fits it.
    document->mainTextStorageForBinderDocument(item("Scene 1"))
        ->replaceCharacters(Range(0, 0), QStringLiteral("Now. "));
    EXPECT_EQ(unsavedTitles(), QSet<QString> {QStringLiteral("Scene 1")});
    EXPECT_TRUE(own->canUndo());
    const JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    // The range is taken after the edit and has grown with it: five characters put before "One."
    // make nine, and the joined text shows them without being loaded again.
    EXPECT_EQ(joined.attributedSubstring(joined.rangeOfTextStorageForComponentAtIndex(1)).string(),
        QStringLiteral("Now. One."));
}

TEST_F(PaneText, ATextThatBelongsToNoItemRefusesTheEditInsteadOfFailing)
{
    showJoined({"Loose 1", "Loose 2"});
    JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    // A stranger's text joined in by mistake: no item of the project holds it.
    JXTextComponentList components = joined.components();
    // Only the text is filled in. Without an identifier nothing leads from this component to an
    // item of the project.
    JXTextComponent stranger;
    stranger.text = std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("Nobody's text.")));
    components.append(stranger);
    joined.setComponents(components);
    // The stranger was appended to two components, so it is the one at index 2.
    view().setSelectedRange(Range(joined.rangeOfTextStorageForComponentAtIndex(2).location, 0));
    type(QStringLiteral("x"));
    EXPECT_EQ(stranger.text->string(), QStringLiteral("Nobody's text."));
    EXPECT_TRUE(document->changeTracker().unsavedBinderDocumentUUIDs().isEmpty());
    // Its neighbours still take edits.
    view().setSelectedRange(Range(joined.rangeOfTextStorageForComponentAtIndex(1).location, 0));
    type(QStringLiteral("x"));
    EXPECT_EQ(unsavedTitles(), QSet<QString> {QStringLiteral("Loose 2")});
}

// Needs no pane or project, as the choice is a static function of the mode and the modifier keys.
TEST(PaneTextLinks, OpenModeAndModifierChooseThePlace)
{
    using P = PLMLinkOpenPlace;
    const quint64 none = 0;
    const quint64 option = platform::ModifierFlag::Option;
    const quint64 command = platform::ModifierFlag::Command;
    struct Case {
        qint64 mode;
        P noModifier;
        P withOption;
        P withCommand;
    };
    // Each row is read across: in mode 0 a plain click stays in this editor, Option goes to the
    // quick reference and Command to the other editor.
    for (const Case& c : {
             Case {0, P::ThisEditor, P::QuickReference, P::OtherEditor},
             Case {1, P::OtherEditor, P::ThisEditor, P::QuickReference},
             Case {2, P::QuickReference, P::ThisEditor, P::OtherEditor},
             Case {3, P::DockedCopyholder, P::ThisEditor, P::QuickReference},
         }) {
        using Pane = PLMDocumentViewController;
        EXPECT_EQ(Pane::linkOpenPlaceForMode_modifierFlags(c.mode, none), c.noModifier) << c.mode;
        EXPECT_EQ(Pane::linkOpenPlaceForMode_modifierFlags(c.mode, option), c.withOption) << c.mode;
        EXPECT_EQ(Pane::linkOpenPlaceForMode_modifierFlags(c.mode, command), c.withCommand) << c.mode;
        // Command wins over Option.
        EXPECT_EQ(Pane::linkOpenPlaceForMode_modifierFlags(c.mode, option | command), c.withCommand) << c.mode;
    }
    // A mode outside 0 to 3 has no place to open in; 7 gives Nowhere instead of falling back to
    // one of the four.
    EXPECT_EQ(PLMDocumentViewController::linkOpenPlaceForMode_modifierFlags(7, none), P::Nowhere);
}

TEST_F(PaneText, ClickedItemLinksOpenWhereTheSettingSaysAndFallBackFromALockedEditor)
{
    pane->setBinderDocuments(items({"Scene 1"}));
    // The link is the scheme followed by the item's unique ID, so it holds whatever the item is
    // called.
    const QVariant link = QVariant(QStringLiteral("plumlnk://") + item("Loose 2")->uniqueID());
    {
        editorpanetest::ScopedDefault mode(PLMClickedPlumenerLinksOpenMode, 1);
        EXPECT_EQ(pane->textViewClickedOnLink(view(), link, 0), true);
        // The second click is refused by the window, and the pane then shows the item in the quick
        // reference, which accounts for the second entry expected below.
        links->otherEditorLocked = true;
        pane->textViewClickedOnLink(view(), link, 0);
    }
    {
        editorpanetest::ScopedDefault mode(PLMClickedPlumenerLinksOpenMode, 0);
        pane->textViewClickedOnLink(view(), link, 0);
        // In mode 0 the pane itself now shows the item, so the window is not asked and places gets
        // no third entry.
        EXPECT_EQ(pane->binderDocumentUUIDs(), QStringList {item("Loose 2")->uniqueID()});
    }
    EXPECT_EQ(links->places, (QStringList {QStringLiteral("other:Loose 2"), QStringLiteral("quickref:Loose 2")}));
    // A link to an item that is gone tells so and opens nothing.
    links->places.clear();
    pane->textViewClickedOnLink(view(), QStringLiteral("plumlnk://gone"), 0);
    EXPECT_TRUE(links->places.isEmpty());
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("Document Link Not Found."));
}
