// The single-item viewer on an opened project: what it shows, its history, snapshots, outside URLs, link
// clicks, comments and the validation of its commands.

#include "../editor/EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/document/PLMTextContextualMenuItems.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

// Keeps what the viewer reports and asks, in call order, and answers with allowOpening, so a test
// can refuse an opening and then look at what the viewer did.
class RecordingDelegate : public PLMQuickReferenceViewControllerDelegate {
public:
    void quickReferenceViewController_didOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item) override
    {
        // A null item is kept as "-", so that showing nothing leaves its own entry between two
        // titles.
        opened.append(item ? item->title() : QStringLiteral("-"));
    }
    bool quickReferenceViewController_shouldOpenBinderDocument(
        PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item) override
    {
        // The title is added before the answer is given, so refused openings are listed as well as
        // allowed ones.
        asked.append(item->title());
        return allowOpening;
    }
    bool editsComments() const override { return true; }
    void quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(PLMQuickReferenceViewController&,
        const std::shared_ptr<JXComment>& comment, ZRTTextView&, bool, bool adding) override
    {
        // Holds the comment itself, so that tests can check by pointer that the very comment set
        // in the text was handed over, not an equal one.
        edited = comment;
        editedAdding = adding;
    }
    QStringList opened;
    QStringList asked;
    bool allowOpening = true;
    std::shared_ptr<JXComment> edited;
    bool editedAdding = false;
};

// The project window, recording where links were opened.
class RecordingWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    bool openBinderDocuments_inOtherDocumentViewControllerThan(
        const PLMBinderDocumentList& items, PLMEditorPanePort*) override
    {
        // The prefix tells the three ways of opening apart: "other:" for another editor, "panel:"
        // for a quick reference panel, "copyholder:" for a docked one. Just the first item of the
        // list is noted.
        places.append(QStringLiteral("other:") + items.first()->title());
        return true;
    }
    void showQuickReferenceForBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64) override
    {
        places.append(QStringLiteral("panel:") + item->title());
    }
    void openDockedCopyholderWithBinderDocument_inPane(
        const PLMBinderDocumentPointer& item, PLMEditorPanePort*) override
    {
        places.append(QStringLiteral("copyholder:") + item->title());
    }
    void convertFormatOfBinderDocuments_showOptions_forWindow(
        const PLMBinderDocumentList& items, bool showOptions, QWidget*) override
    {
        // The flag is formatted as a number, so showing the options for Scene 2 gives
        // "convert:Scene 2:1".
        calls.append(QStringLiteral("convert:%1:%2").arg(items.first()->title()).arg(showOptions));
    }
    void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID) override
    {
        // An empty target leaves nothing after the last colon: "link:Scene 2:" is a request
        // without a chosen target.
        calls.append(QStringLiteral("link:%1:%2").arg(item ? item->title() : QString(), targetUUID));
        linkTextView = &textView;
    }
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView&) const override
    {
        return selectionHasLinks;
    }
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) override
    {
        calls.append(QStringLiteral("retitle"));
        linkTextView = &textView;
    }
    QStringList places;
    QStringList calls;
    // Kept for comparing addresses only; the text view belongs to the viewer under test.
    platform::TextView* linkTextView = nullptr;
    // The answer to the question about links in the selection. Tests set it directly instead of
    // putting real links into the text.
    bool selectionHasLinks = false;
};

// Script formatting that records what it was asked.
class RecordingFormatting : public PLMScreenplayFormatting {
public:
    // The mode is plain storage that both the test and the viewer write, so reading it afterwards
    // shows whether the viewer brought it in line with its own text mode.
    quint64 textMode() const override { return mode; }
    void setTextMode(quint64 newMode) override { mode = newMode; }
    void recapitalizeScript() override { calls.append(QStringLiteral("recapitalize")); }
    void showElementsMenu() override { calls.append(QStringLiteral("menu")); }
    void changeCurrentElement(QObject* sender) override
    {
        // The element is told by the sender's tag: a menu item with tag 3 is recorded as
        // "element:3".
        calls.append(QStringLiteral("element:%1").arg(platform::senderTag(sender)));
    }
    quint64 mode = 0;
    QStringList calls;
};

// The project's contextual-menu items, recording who asked with which menu type.
class RecordingMenuItems : public PLMTextContextualMenuItems {
public:
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView&, const QVariant& link, platform::Responder* controller, int menuType) override
    {
        asked.append(QStringLiteral("open:%1:%2").arg(link.toString()).arg(menuType));
        lastController = controller;
        // The item is made without a parent, and the caller has to take it over; the test that
        // asks for one puts it in a unique_ptr.
        return new platform::MenuItem(QStringLiteral("Open Link in Quick Reference Panel"));
    }
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView&, platform::Responder* controller, int menuType, bool isTextTable) override
    {
        // Both values are written as numbers, the menu type first and the table flag second, so
        // "extra:1:1" means menu type 1 inside a text table.
        asked.append(QStringLiteral("extra:%1:%2").arg(menuType).arg(isTextTable));
        lastController = controller;
        return {};
    }
    QStringList asked;
    platform::Responder* lastController = nullptr;
};

// Puts a viewer on the opened project, with the recording window and delegate attached and the
// beeps counted. The viewer gets raw pointers to all of these, which decides the order in which
// they are taken down.
class QuickReference : public EditorPaneTest {
protected:
    void SetUp() override
    {
        // The base comes first because the document and the pane used below are its own.
        EditorPaneTest::SetUp();
        recording = std::make_unique<RecordingWindow>(document.get());
        // Makes the base's pane the current editor of the recording window; the inspector's link
        // clicks are expected to land there.
        recording->current = pane.get();
        viewer = std::make_unique<PLMQuickReferenceViewController>();
        viewer->setMainDocument_interfaceType(document.get(), PLMTextEditorInterfaceType::QuickReference);
        viewer->setDelegate(&delegate);
        viewer->setWindowServices(recording.get());
        viewer->view()->resize(500, 400);
        // The handler captures this fixture, so it has to be replaced again before the fixture
        // goes; the one returned here is kept for that.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::setBeepHandler(m_previousBeep);
        // The viewer goes first, while the window services and the document it was given still
        // exist. The base, which holds the document, is taken down last.
        viewer.reset();
        recording.reset();
        EditorPaneTest::TearDown();
    }
    // Turns the history's UUIDs into titles for readable comparisons. Each entry is looked up and
    // used directly, so call it only while all the items in the history still exist in the
    // document.
    QStringList historyTitles() const
    {
        QStringList titles;
        for (const QString& uuid : viewer->history().entries())
            titles.append(document->binderDocumentForUniqueID(uuid)->title());
        return titles;
    }
    void deleteForGood(const QStringList& titles) { document->deleteBinderDocumentsCompletely(items(titles)); }
    // Builds the description that loadSnapshotInfo takes. An invalid text leaves the "Text" key
    // out of the record altogether, which is how tests describe a snapshot whose text must be
    // found elsewhere or is lacking; compare becomes UseAltText.
    QVariantMap snapshot(const QString& title, const QVariant& text, bool compare) const
    {
        QVariantMap record;
        if (text.isValid())
            record.insert(QStringLiteral("Text"), text);
        return {{QStringLiteral("SnapshotInfo"), record},
            {QStringLiteral("SnapshotBinderUUID"), item(title)->uniqueID()},
            {QStringLiteral("SnapshotTitle"), QStringLiteral("Before")}, {QStringLiteral("SnapshotTextMode"), 0},
            {QStringLiteral("UseAltText"), compare}};
    }

    RecordingDelegate delegate;
    std::unique_ptr<RecordingWindow> recording;
    std::unique_ptr<PLMQuickReferenceViewController> viewer;
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

} // namespace

TEST_F(QuickReference, ShowsATextItemAsItsOwnEditableTextAndReloadsOnlyAfterShowingNothing)
{
    viewer->setBinderDocument(item("Scene 1"));
    EXPECT_EQ(viewer->selectedPage(), QStringLiteral("TEXT"));
    // Compares addresses: the viewer shows the document's own storage and not a copy, and so an
    // edit made here is an edit of the item.
    EXPECT_EQ(viewer->shownTextStorage(), document->mainTextStorageForBinderDocument(item("Scene 1")).get());
    EXPECT_EQ(viewer->shownTextStorage()->string(), QStringLiteral("One."));
    EXPECT_TRUE(viewer->textView()->isEditable());
    EXPECT_EQ(viewer->currentView(), viewer->textView());
    // Showing the item already shown is no new opening, so the delegate still has a single entry.
    viewer->setBinderDocument(item("Scene 1"));
    EXPECT_EQ(delegate.opened, QStringList({"Scene 1"}));

    // Showing nothing does reach the delegate, as "-", and makes the next setBinderDocument for
    // Scene 1 a real opening again.
    viewer->setBinderDocument(nullptr);
    EXPECT_EQ(viewer->selectedPage(), QStringLiteral("MESSAGE"));
    EXPECT_EQ(viewer->messageText(), QStringLiteral("No Selection"));
    EXPECT_EQ(viewer->shownTextStorage(), nullptr);
    // With no storage behind it the text view must not take typing.
    EXPECT_FALSE(viewer->textView()->isEditable());
    viewer->setBinderDocument(item("Scene 1"));
    EXPECT_EQ(delegate.opened, QStringList({"Scene 1", "-", "Scene 1"}));
    // Typing marks the item's text changed through the project.
    viewer->textView()->setSelectedRange(platform::Range(4, 0));
    // The caret is at 4, just after the four characters of "One.", so the insertion gives "One.
    // More.".
    viewer->textView()->insertText(QStringLiteral(" More."));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Scene 1"))->string(), QStringLiteral("One. More."));
    EXPECT_TRUE(document->changeTracker().unsavedBinderDocumentUUIDs().contains(item("Scene 1")->uniqueID()));
}

// Follows one history from start to end; each part builds on the entries and the index left by the
// part before it.
TEST_F(QuickReference, HistoryOfShownItems)
{
    for (const char* title : {"Scene 1", "Scene 2", "Scene 3"})
        viewer->setBinderDocument(item(QString::fromLatin1(title)));
    // Three items give the indexes 0 to 2, and two steps back lead from 2 to 0.
    viewer->navigateBack();
    viewer->navigateBack();
    EXPECT_EQ(viewer->binderDocument(), item("Scene 1"));
    // Opening an item from the middle of the history drops what lay ahead: Scene 2 and Scene 3 go,
    // Loose 1 takes index 1.
    viewer->setBinderDocument(item("Loose 1"));
    EXPECT_EQ(historyTitles(), QStringList({"Scene 1", "Loose 1"}));
    EXPECT_EQ(viewer->history().index(), 1);
    EXPECT_EQ(beeps, 0);

    // A root folder: its message, no item, its UUID in the history.
    viewer->setBinderDocument(document->binderController()->draftFolder());
    EXPECT_EQ(viewer->messageText(), document->draftFolderName() + QStringLiteral(" Folder"));
    // The folder counts as a place visited but not as a shown item, so code that needs the shown
    // place has to read the history here and not binderDocument.
    EXPECT_EQ(viewer->binderDocument(), nullptr);
    EXPECT_EQ(viewer->history().currentEntry(), document->binderController()->draftFolder()->uniqueID());
    // Back and forward move through it like any entry.
    viewer->navigateBack();
    EXPECT_EQ(viewer->binderDocument(), item("Loose 1"));
    viewer->navigateForward();
    EXPECT_EQ(viewer->history().index(), 2);
    EXPECT_EQ(viewer->messageText(), document->draftFolderName() + QStringLiteral(" Folder"));
    // With nothing shown, back returns to the entry at the index.
    viewer->setBinderDocument(nullptr);
    // The folder at index 2 was the last place. The first step back only brings it into view again
    // and leaves the index at 2; the second one moves to 1.
    EXPECT_TRUE(viewer->canNavigateBack());
    viewer->navigateBack();
    EXPECT_EQ(viewer->history().index(), 2);
    viewer->navigateBack();
    EXPECT_EQ(viewer->history().index(), 1);
    EXPECT_TRUE(viewer->canNavigateForward());

    // A step onto an item deleted while the viewer was not attached beeps and leaves the index moved.
    viewer->clearMainDocument();
    // While attached, the viewer removes deleted items from its history. Detached, it misses the
    // deletion, and the entry at index 0 stays behind without an item.
    deleteForGood({"Scene 1"});
    viewer->setMainDocument_interfaceType(document.get(), PLMTextEditorInterfaceType::QuickReference);
    viewer->navigateBack();
    EXPECT_EQ(beeps, 1);
    // The step from 1 to 0 counts even though there was nothing to show, so a further step does
    // not try the same entry again.
    EXPECT_EQ(viewer->history().index(), 0);
    viewer->setBinderDocument(nullptr);
    viewer->clearNavigationHistory();
    viewer->navigateBack();
    // An empty history has nothing to return to, and that beeps too: the second beep in all.
    EXPECT_EQ(beeps, 2);
}

TEST_F(QuickReference, DeletingTheShownItemAndTheOtherEntryEmptiesTheHistory)
{
    // Without this the commands below would be refused because history is not allowed, and the
    // check would say nothing about the history being empty.
    viewer->setAllowsHistoryNavigation(true);
    viewer->setBinderDocument(item("Scene 1"));
    viewer->setBinderDocument(item("Scene 2"));
    // Both entries go in one call, the shown one included, so the viewer cannot fall back on a
    // neighbouring entry.
    deleteForGood({"Scene 1", "Scene 2"});
    EXPECT_EQ(viewer->binderDocumentUUID(), QString());
    EXPECT_TRUE(viewer->history().isEmpty());
    // An empty history has no valid position; -1 is its index, and code reading the current entry
    // has to allow for that.
    EXPECT_EQ(viewer->history().index(), -1);
    platform::MenuItemState state;
    // Clearing is refused as well, since there is nothing left to clear.
    for (const platform::CommandId& action : {platform::CommandId {u"navigateBack"},
             platform::CommandId {u"navigateForward"}, plmcommand::clearNavigationHistory})
        EXPECT_FALSE(viewer->commandEnabled(action, state)) << action.name().toStdString();
}

TEST_F(QuickReference, OutsideURLsGoToTheMediaViewerOrAMessage)
{
    const QString png = pathFor(QStringLiteral("picture.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));

    // The "invalid" top-level domain is reserved and never resolves. The checks look only at the
    // type and page chosen, not at a loaded page, so no network is needed.
    viewer->loadURL(QUrl(QStringLiteral("https://example.invalid/page")));
    EXPECT_EQ(viewer->mediaController().documentType(), PLMMediaController::WebType);
    EXPECT_TRUE(viewer->isDisplayingExternalMedia());
    // The scheme's letter case must not matter; a local file is no web page, even though the
    // viewer can show it.
    EXPECT_TRUE(PLMQuickReferenceViewController::URLWillLoadAsWebPage(QUrl(QStringLiteral("HTTPS://x.invalid"))));
    EXPECT_FALSE(PLMQuickReferenceViewController::URLWillLoadAsWebPage(QUrl::fromLocalFile(png)));

    viewer->loadURL(QUrl(QStringLiteral("ftp://example.invalid/file")));
    EXPECT_EQ(viewer->messageText(), QStringLiteral("External Link"));
    EXPECT_EQ(viewer->selectedPage(), QStringLiteral("MESSAGE"));
    // A scheme the viewer cannot show still counts as external media: there is an address, only a
    // message stands in its place. The empty URL below shows a message too but does not count.
    EXPECT_TRUE(viewer->isDisplayingExternalMedia());

    viewer->loadURL(QUrl());
    EXPECT_EQ(viewer->messageText(), QStringLiteral("Unresolved Link"));
    EXPECT_FALSE(viewer->isDisplayingExternalMedia());

    // A file of any type: the viewer finds the type itself.
    viewer->loadURL(QUrl::fromLocalFile(png));
    EXPECT_EQ(viewer->mediaController().documentType(), PLMMediaController::ImageType);
    EXPECT_EQ(viewer->selectedPage(), QStringLiteral("IMAGE"));
    EXPECT_FALSE(viewer->mediaController().loadsTextWithQuickLook());
    // Four URLs were loaded and none left an entry, so back and forward move between project items
    // only.
    EXPECT_TRUE(viewer->history().isEmpty());
}

TEST_F(QuickReference, SnapshotsPlainComparedAndRefused)
{
    // Gives the refused loads something to leave alone: the item and its text must still be there
    // after both.
    viewer->setBinderDocument(item("Scene 2"));
    // Without a record or without a text: refused, the view as it was.
    QVariantMap noRecord = snapshot(QStringLiteral("Scene 2"), QStringLiteral("Old two."), false);
    noRecord.remove(QStringLiteral("SnapshotInfo"));
    EXPECT_FALSE(viewer->loadSnapshotInfo(noRecord));
    // The record is there but has neither a text nor a date to find one by.
    EXPECT_FALSE(viewer->loadSnapshotInfo(snapshot(QStringLiteral("Scene 2"), QVariant(), false)));
    EXPECT_EQ(viewer->binderDocument(), item("Scene 2"));
    EXPECT_EQ(viewer->shownTextStorage()->string(), QStringLiteral("Two."));

    // A comparison that fails shows the plain snapshot.
    viewer->setSnapshotComparer([](PLMProjectPort*, const platform::AttributedString&,
                                    const platform::AttributedString&) { return std::nullopt; });
    // The load still succeeds, because the old text itself is at hand. Only
    // isDisplayingComparedSnapshot tells that no comparison is on screen.
    ASSERT_TRUE(viewer->loadSnapshotInfo(snapshot(QStringLiteral("Scene 2"), QStringLiteral("Old two."), true)));
    EXPECT_EQ(viewer->shownTextStorage()->string(), QStringLiteral("Old two."));
    EXPECT_TRUE(viewer->isDisplayingSnapshot());
    EXPECT_FALSE(viewer->isDisplayingComparedSnapshot());
    EXPECT_FALSE(viewer->textView()->isEditable());
    EXPECT_EQ(viewer->selectedPage(), QStringLiteral("TEXT"));
    // A snapshot is not the item it was taken from: no item counts as shown, and the old text
    // cannot be edited.
    EXPECT_EQ(viewer->binderDocument(), nullptr);

    QStringList compared;
    viewer->setSnapshotComparer(
        [&compared](PLMProjectPort*, const platform::AttributedString& current, const platform::AttributedString& old) {
            // Records the order of the arguments: the item's present text comes first and the
            // snapshot's second. A comparer that mixed them up would mark additions as removals.
            compared << current.string() << old.string();
            return std::optional<platform::AttributedString>(platform::AttributedString(QStringLiteral("Two. [old]")));
        });
    ASSERT_TRUE(viewer->loadSnapshotInfo(snapshot(QStringLiteral("Scene 2"), QStringLiteral("Old two."), true)));
    // Exactly two strings also means that the comparer ran once for the load.
    EXPECT_EQ(compared, QStringList({"Two.", "Old two."}));
    EXPECT_EQ(viewer->shownTextStorage()->string(), QStringLiteral("Two. [old]"));
    EXPECT_TRUE(viewer->isDisplayingComparedSnapshot());
    // The item's own text is untouched and snapshots stay out of the history.
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Scene 2"))->string(), QStringLiteral("Two."));
    // Scene 2 is there from the opening at the start; the two snapshots loaded since added
    // nothing.
    EXPECT_EQ(historyTitles(), QStringList({"Scene 2"}));
}

TEST_F(QuickReference, ARecordWithoutItsTextIsReadFromTheProjectsSnapshotOfItsDate)
{
    const platform::AttributedString old(QStringLiteral("Old three."));
    // Stores a text unlike the scene's own, so that finding "Old three." later can only come from
    // the stored snapshot.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item("Scene 3"), &old, QStringLiteral("Before"), false));
    const PLMSnapshotList taken = document->snapshotsForBinderDocument(item("Scene 3"));
    // The checks below use the first snapshot, so there has to be exactly one.
    ASSERT_EQ(taken.size(), 1);
    QVariantMap description = snapshot(QStringLiteral("Scene 3"), QVariant(), false);
    // Replaces the empty record made by the helper with one that has just the date, the key by
    // which the stored text is found.
    description.insert(QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Date"), taken.first().date}});
    ASSERT_TRUE(viewer->loadSnapshotInfo(description));
    EXPECT_EQ(viewer->shownTextStorage()->string(), QStringLiteral("Old three."));
    // Another date: no text, refused.
    description.insert(
        QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Date"), taken.first().date.addDays(-1)}});
    // One day earlier matches no stored snapshot. The viewer does not take the nearest one but
    // refuses.
    EXPECT_FALSE(viewer->loadSnapshotInfo(description));
}

TEST_F(QuickReference, DefaultComparisonMarksTheDifferencesThroughTheDiffTool)
{
    // The default comparer needs this program on the machine.
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/diff")))
        SKIP_OR_FAIL_IN_CI() << "no diff tool";
    const auto marked = PLMQuickReferenceViewController::defaultSnapshotComparer()(document.get(),
        platform::AttributedString(QStringLiteral("One two.")),
        platform::AttributedString(QStringLiteral("One three.")));
    // The result is optional and is read right below, so the test must stop here if the comparison
    // gave nothing.
    ASSERT_TRUE(marked);
    // The marked text holds both sides of the change: the present "two" and the old "three" have
    // to appear together.
    EXPECT_TRUE(marked->string().contains(QStringLiteral("two")));
    EXPECT_TRUE(marked->string().contains(QStringLiteral("three")));
}

TEST_F(QuickReference, TemporaryHighlightsInsideTheTextOnly)
{
    viewer->setBinderDocument(item("Scene 1")); // "One."
    // The text has 4 characters. The first range ends at 5 and is dropped whole, not cut to fit,
    // or character 0 would turn yellow; the second ends exactly at 4 and is kept.
    viewer->addTemporaryHighlightRanges_color({platform::Range(0, 5), platform::Range(3, 1)}, Qt::yellow);
    JXLayoutManager* layout = viewer->textEditorController().layoutManager();
    EXPECT_FALSE(layout->temporaryAttribute(platform::BackgroundColorAttributeName, 0).isValid());
    EXPECT_EQ(
        layout->temporaryAttribute(platform::BackgroundColorAttributeName, 3).value<QColor>(), QColor(Qt::yellow));
    viewer->clearTemporaryHighlightRanges();
    EXPECT_FALSE(layout->temporaryAttribute(platform::BackgroundColorAttributeName, 3).isValid());
}

// Goes through the three placements, with and without Ctrl. Clicks that the viewer passes on end
// up in recording->places; clicks it handles itself show in the viewer or the pane.
TEST_F(QuickReference, LinkClicksOpenWhereTheSettingAndPlaceSay)
{
    // In this test 3 is the setting for the copyholder. It plays no part while the viewer is a
    // panel, and comes into effect with the project window placement below.
    editorpanetest::ScopedDefault mode(PLMClickedPlumenerLinksOpenMode, 3);
    viewer->setBinderDocument(item("Scene 1"));
    const quint64 ctrl = platform::ModifierFlag::Command;
    // A panel: without Ctrl another panel, with Ctrl here after asking the delegate.
    viewer->openLinkedBinderDocument_modifierFlags(item("Scene 2"), 0);
    delegate.allowOpening = false;
    viewer->openLinkedBinderDocument_modifierFlags(item("Scene 2"), ctrl);
    // A refusal leaves the item as it was and opens it nowhere else either.
    EXPECT_EQ(viewer->binderDocument(), item("Scene 1"));
    delegate.allowOpening = true;
    viewer->openLinkedBinderDocument_modifierFlags(item("Scene 2"), ctrl);
    EXPECT_EQ(viewer->binderDocument(), item("Scene 2"));
    // Two entries for three clicks: the refused and the allowed Ctrl click.
    EXPECT_EQ(delegate.asked, QStringList({"Scene 2", "Scene 2"}));
    // The project window (the copyholder's place): the setting's copyholder, Ctrl a panel.
    viewer->setPlacement(PLMQuickReferencePlacement::ProjectWindow);
    viewer->openLinkedBinderDocument_modifierFlags(item("Scene 3"), 0);
    viewer->openLinkedBinderDocument_modifierFlags(item("Scene 3"), ctrl);
    // The inspector: "here" is the current editor, or a panel while it is locked.
    editorpanetest::ScopedDefault here(PLMClickedPlumenerLinksOpenMode, 0);
    viewer->setPlacement(PLMQuickReferencePlacement::Inspector);
    viewer->openLinkedBinderDocument_modifierFlags(item("Loose 1"), 0);
    // The pane takes the item directly, so this click adds nothing to places.
    EXPECT_EQ(pane->currentBinderDocument(), item("Loose 1"));
    // A locked editor keeps its item, and the click has to go elsewhere: to a panel.
    pane->setLockedInPlace(true);
    viewer->openLinkedBinderDocument_modifierFlags(item("Loose 2"), 0);
    EXPECT_EQ(pane->currentBinderDocument(), item("Loose 1"));
    // Ctrl in the inspector asks for an editor other than the current one, so the lock does not
    // matter.
    viewer->openLinkedBinderDocument_modifierFlags(item("Loose 2"), ctrl);
    // Five entries for eight clicks: the refused and the allowed click in the panel and the one
    // taken by the unlocked pane are missing.
    EXPECT_EQ(recording->places,
        QStringList({"panel:Scene 2", "copyholder:Scene 3", "panel:Scene 3", "panel:Loose 2", "other:Loose 2"}));
}

TEST_F(QuickReference, AMissingLinkedItemAlertsAndAnExistingCommentIsEditedInstead)
{
    QStringList alerts;
    // Keeps the alert from waiting for a user: its text is noted and an empty response returned.
    // The previous presenter goes back in below, since this one refers to a local list.
    const auto previous = platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.append(alert.messageText);
        return platform::Alert::Response();
    });
    viewer->setBinderDocument(item("Scene 2"));
    PLMTextView& text = *viewer->textView();
    // The click counts as handled even though the item is not found, and the alert is the viewer's
    // whole answer.
    EXPECT_EQ(viewer->textViewClickedOnLink(text, QStringLiteral("plumlnk://no-such-item"), 0), true);
    platform::Alert::setPresenter(previous);
    EXPECT_EQ(alerts, QStringList({"Document Link Not Found."}));
    EXPECT_EQ(viewer->binderDocument(), item("Scene 2"));

    // "Two." with a comment over "Tw".
    const auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Note")));
    viewer->shownTextStorage()->addAttribute(
        JXCommentAttributeName, platform::identityValue(comment), platform::Range(0, 2));
    // The range 1 to 3 shares the "w" with the comment over 0 to 2. The answer false stops a
    // second comment from being added; the existing one goes to the delegate, and the selection
    // becomes the comment's full range.
    EXPECT_EQ(viewer->textView_shouldAddCommentAtRange_isFootnote(text, platform::Range(1, 2), false), false);
    EXPECT_EQ(delegate.edited, comment);
    EXPECT_TRUE(delegate.editedAdding);
    EXPECT_EQ(text.selectedRange(), platform::Range(0, 2));
    // Cleared so that the null check at the end proves the next two calls handed nothing over.
    delegate.edited.reset();
    // Starts at 2, just where the comment ends: touching is not overlapping, so a new comment is
    // allowed. An empty range at 0 covers no character and is allowed as well.
    EXPECT_EQ(viewer->textView_shouldAddCommentAtRange_isFootnote(text, platform::Range(2, 2), false), true);
    EXPECT_EQ(viewer->textView_shouldAddCommentAtRange_isFootnote(text, platform::Range(0, 0), false), true);
    EXPECT_EQ(delegate.edited, nullptr);
}

// Walks one viewer through its states and checks the commands in each. The order matters, as
// allowances, text mode and beeps carry over from one part to the next.
TEST_F(QuickReference, CommandValidation)
{
    struct Row {
        platform::CommandId action;
        qint64 tag;
        bool enabled;
        platform::ControlState state;
    };
    using S = platform::ControlState;
    // Validation works in two directions: the tag goes in, telling the entries of one command
    // apart, and the check mark comes back in the same state object next to the returned enabled
    // flag.
    auto check = [this](const Row& row, const char* when) {
        platform::MenuItemState state;
        state.tag = row.tag;
        EXPECT_EQ(viewer->commandEnabled(row.action, state), row.enabled)
            << row.action.name().toStdString() << " " << row.tag << " " << when;
        EXPECT_EQ(state.state, row.state) << row.action.name().toStdString() << " " << row.tag << " " << when;
    };
    viewer->setBinderDocument(item("Scene 1"));
    // A plain text item at 100 percent. Page and line number commands are off because they have
    // not been allowed yet, media commands because no media is shown, and fitting to a width or
    // page because there are no pages.
    const Row textRows[] = {
        {platform::CommandId {u"toggleWrapToPage"}, 0, false, S::Off},
        {platform::CommandId {u"toggleTwoUp"}, 0, false, S::Off},
        {platform::CommandId {u"toggleLineNumbers"}, 0, false, S::Off},
        {plmcommand::playOrPauseMedia, 0, false, S::Off},
        {plmcommand::toggleBacktrack, 0, false, S::Off},
        {plmcommand::scaleTextView, PLMTextScaleFitWidthTag, false, S::Off},
        {plmcommand::scaleTextView, PLMTextScaleFitPageTag, false, S::Off},
        {plmcommand::scaleTextView, 100, true, S::On},
        {plmcommand::scaleTextView, 150, true, S::Off},
        {platform::CommandId {u"changeTextMode"}, 0, true, S::Off},
        {platform::CommandId {u"showScriptElementsPopupMenu"}, 0, false, S::Off},
        {plmcommand::revealInBinder, 0, true, S::Off},
        {plmcommand::addToCollection, 0, true, S::Off},
        {plmcommand::openInExternalEditor, 0, false, S::Off},
    };
    for (const Row& row : textRows)
        check(row, "text, no page view");
    // Page view and line numbers allowed.
    viewer->setAllowsWrapToPage(true);
    viewer->setAllowsLineNumbering(true);
    check({platform::CommandId {u"toggleWrapToPage"}, 0, true, S::Off}, "allowed");
    check({platform::CommandId {u"toggleLineNumbers"}, 0, true, S::Off}, "allowed");
    // Runs the command and not the editor's method, so that the check mark is seen to follow the
    // real state.
    viewer->runCommand(platform::CommandId {u"toggleLineNumbers"}, nullptr);
    check({platform::CommandId {u"toggleLineNumbers"}, 0, true, S::On}, "line numbers on");
    viewer->setAllowsLineNumbering(false);
    // Taking the allowance away also hides a ruler already showing; otherwise it would stay with
    // no command left to hide it.
    EXPECT_FALSE(viewer->textEditorController().showsLineNumberingRuler());
    viewer->runCommand(platform::CommandId {u"toggleWrapToPage"}, nullptr);
    EXPECT_TRUE(viewer->textEditorController().hasMultiplePages());
    // Two pages side by side and fitting to a page make sense only now that there are pages.
    check({platform::CommandId {u"toggleTwoUp"}, 0, true, S::Off}, "pages");
    check({plmcommand::scaleTextView, PLMTextScaleFitPageTag, true, S::Off}, "pages");
    // Taking page view away returns to plain text; the command then does nothing.
    viewer->setAllowsWrapToPage(false);
    EXPECT_FALSE(viewer->textEditorController().hasMultiplePages());
    // A shortcut can reach a command without its menu item being validated, so the command has to
    // check the allowance itself.
    viewer->runCommand(platform::CommandId {u"toggleWrapToPage"}, nullptr);
    EXPECT_FALSE(viewer->textEditorController().hasMultiplePages());

    // Script mode; the current element is changed only through a script formatting in script mode.
    viewer->changeTextMode();
    // The mode is stored in the item, not just in the view.
    EXPECT_EQ(item("Scene 1")->textMode(), 1u);
    check({platform::CommandId {u"showScriptElementsPopupMenu"}, 0, true, S::Off}, "script");
    check({platform::CommandId {u"changeCurrentScriptElement"}, 0, true, S::Off},
        "script, the text editor's own helper");
    RecordingFormatting formatting;
    // From here on the viewer has a pointer to this local object, which is why it is set back to
    // null before the test ends.
    viewer->setScreenplayFormatting(&formatting);
    check({platform::CommandId {u"changeCurrentScriptElement"}, 0, true, S::Off}, "script");
    viewer->changeTextMode();
    // Switching the viewer's text mode is passed on to the formatting, which then reads 0 and
    // makes the element command unavailable.
    EXPECT_EQ(formatting.mode, 0u);
    check({platform::CommandId {u"changeCurrentScriptElement"}, 0, false, S::Off}, "formatting back in general text");
    viewer->changeTextMode();
    viewer->setScreenplayFormatting(nullptr);

    // Nothing shown.
    viewer->setBinderDocument(nullptr);
    // Scaling is disabled with nothing shown, yet 100 keeps its check mark, because the scale
    // belongs to the view and not to the item.
    for (const Row& row : {Row {plmcommand::revealInBinder, 0, false, S::Off},
             Row {plmcommand::addToCollection, 0, false, S::Off},
             Row {platform::CommandId {u"changeTextMode"}, 0, false, S::Off},
             Row {plmcommand::scaleTextView, 100, false, S::On}})
        check(row, "nothing");
    viewer->addToCollection(nullptr);
    viewer->openInExternalEditor();
    // One beep for each of the two commands run with nothing shown. The count also proves that
    // nothing earlier in this test beeped.
    EXPECT_EQ(beeps, 2);

    // History commands exist only while allowed: otherwise they pass by to the next responder.
    EXPECT_FALSE(viewer->answersCommand(platform::CommandId {u"navigateBack"}));
    viewer->setAllowsHistoryNavigation(true);
    EXPECT_TRUE(viewer->answersCommand(platform::CommandId {u"navigateBack"}));
    // Nothing is shown, but Scene 1 is still in the history, so back can return to it. No entry
    // lies ahead, so forward is off.
    check({platform::CommandId {u"navigateBack"}, 0, true, S::Off}, "history");
    check({platform::CommandId {u"navigateForward"}, 0, false, S::Off}, "history");
    check({plmcommand::clearNavigationHistory, 0, true, S::Off}, "history");
}

TEST_F(QuickReference, LinkAndFormatCommandsGoToTheProjectWindowForTheShownItem)
{
    auto check = [this](const platform::CommandId& action, bool enabled, const char* when) {
        platform::MenuItemState state;
        EXPECT_EQ(viewer->commandEnabled(action, state), enabled) << action.name().toStdString() << " " << when;
    };
    // Shows an item first, so that the refusals below come from the missing focus and not from a
    // missing item.
    viewer->setBinderDocument(item("Scene 2"));
    // Without the text view's focus only the format conversion is offered.
    for (const platform::CommandId& action : {plmcommand::createPlumenerLink,
             plmcommand::updatePlumenerLinksToUseTargetTitles, platform::CommandId {u"recapitalizeScript"}})
        check(action, false, "no focus");
    check(platform::CommandId {u"convertFormatOfSelectedDocuments"}, true, "no focus");

    viewer->view()->show();
    // A widget gets the keyboard focus only in an active window, so the window is shown and
    // activated before the focus is asked for.
    viewer->view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->view()));
    ZRTTextView& text = *viewer->firstTextView();
    text.setFocus();
    // The focus can arrive with a later event, so it is waited for; the checks below all depend on
    // it.
    ASSERT_TRUE(editorpanetest::waitFor([&text] { return text.hasFocus(); }));
    check(plmcommand::createPlumenerLink, true, "focus");
    check(platform::CommandId {u"recapitalizeScript"}, true, "focus");
    // Focus alone is not enough here: the window is also asked whether the selection holds links,
    // and it answers no until the flag is set.
    check(plmcommand::updatePlumenerLinksToUseTargetTitles, false, "no links selected");
    recording->selectionHasLinks = true;
    check(plmcommand::updatePlumenerLinksToUseTargetTitles, true, "links selected");
    // "Two." with a comment over "Tw": a link may not be made inside it.
    const auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Note")));
    viewer->shownTextStorage()->addAttribute(
        JXCommentAttributeName, platform::identityValue(comment), platform::Range(0, 2));
    // Selects the "T", which lies inside the comment; the next selection, "o.", starts right
    // behind it.
    text.setSelectedRange(platform::Range(0, 1));
    check(plmcommand::createPlumenerLink, false, "inside a comment");
    text.setSelectedRange(platform::Range(2, 2));
    check(plmcommand::createPlumenerLink, true, "after the comment");

    platform::MenuItem target(QStringLiteral("Scene 3"), plmcommand::createPlumenerLink);
    // The chosen target travels as the represented object of the menu item, and its UUID is what
    // the window receives.
    target.setRepresentedObject(item("Scene 3")->uniqueID());
    viewer->runCommand(plmcommand::createPlumenerLink, &target);
    EXPECT_EQ(recording->linkTextView, &text);
    // Without a sender there is no target, and the window gets an empty UUID.
    viewer->runCommand(plmcommand::createPlumenerLink, nullptr);
    viewer->runCommand(plmcommand::updatePlumenerLinksToUseTargetTitles, nullptr);
    viewer->runCommand(platform::CommandId {u"convertFormatOfSelectedDocuments"}, nullptr);
    // The item named in each link entry is the shown one, Scene 2; Scene 3 appears only as the
    // target's UUID.
    EXPECT_EQ(recording->calls,
        QStringList({QStringLiteral("link:Scene 2:") + item("Scene 3")->uniqueID(), "link:Scene 2:", "retitle",
            "convert:Scene 2:1"}));

    // Nothing shown: nothing to convert.
    viewer->setBinderDocument(nullptr);
    check(platform::CommandId {u"convertFormatOfSelectedDocuments"}, false, "nothing shown");
    viewer->runCommand(platform::CommandId {u"convertFormatOfSelectedDocuments"}, nullptr);
    // Running the command past its validation adds no fifth call, so the window is never asked to
    // convert nothing.
    EXPECT_EQ(recording->calls.size(), 4);
}

TEST_F(QuickReference, ScriptCommandsAndContextualMenuItemsGoToWhatTheOwnerGives)
{
    viewer->setBinderDocument(item("Scene 1"));
    // Nothing given: the commands do nothing and the menu has the text view's own items only.
    viewer->runCommand(platform::CommandId {u"recapitalizeScript"}, nullptr);
    PLMTextView& text = *viewer->textView();
    EXPECT_EQ(viewer->customOpenLinkMenuItemForContextualMenuOfTextView_link(text, QStringLiteral("x")), nullptr);

    RecordingFormatting formatting;
    // Starts with the mode the view does not have, so that the 0 expected next can only have been
    // written by the viewer.
    formatting.mode = 1;
    viewer->setScreenplayFormatting(&formatting);
    EXPECT_EQ(formatting.mode, 0u) << "follows the view's text mode";
    viewer->setTextMode(1);
    // A later change of the view's mode is passed on too, not just the one at the time of
    // attaching.
    EXPECT_EQ(formatting.mode, 1u);
    platform::MenuItem element(QStringLiteral("Dialogue"), platform::CommandId {u"changeCurrentScriptElement"});
    element.setTag(3);
    viewer->runCommand(platform::CommandId {u"recapitalizeScript"}, nullptr);
    viewer->runCommand(platform::CommandId {u"showScriptElementsPopupMenu"}, nullptr);
    viewer->runCommand(platform::CommandId {u"changeCurrentScriptElement"}, &element);
    EXPECT_EQ(formatting.calls, QStringList({"recapitalize", "menu", "element:3"}));
    // Detaches the local object before it goes out of scope.
    viewer->setScreenplayFormatting(nullptr);

    RecordingMenuItems menuItems;
    viewer->setContextualMenuItems(&menuItems);
    // Takes over the new menu item, which nothing else would delete.
    const std::unique_ptr<platform::MenuItem> open(
        viewer->customOpenLinkMenuItemForContextualMenuOfTextView_link(text, QStringLiteral("plumlnk://A")));
    ASSERT_TRUE(open);
    EXPECT_TRUE(viewer->customItemsForContextualMenuOfTextView_isTextTable(text, true).isEmpty());
    // The viewer adds the menu type itself, 1 in both calls; its callers give only the text view
    // and the link or table flag.
    EXPECT_EQ(menuItems.asked, QStringList({"open:plumlnk://A:1", "extra:1:1"}));
    // The viewer names itself as the controller, so the owner of the menu items can tell who
    // asked.
    EXPECT_EQ(menuItems.lastController, viewer.get());
}

TEST_F(QuickReference, TheFootersTargetIsTheShownItemsAndTheLayoutUsesTheProjectsStyles)
{
    PLMTextEditorController& editor = viewer->textEditorController();
    // With no item shown there is no target to take an allowance or a notification setting from.
    EXPECT_FALSE(viewer->statisticsTargetOverrunAllowanceForTextEditorController(editor));
    EXPECT_FALSE(viewer->showUserTargetNotificationsForTextInTextEditorController(editor));
    const PLMBinderDocumentPointer scene = item("Scene 2");
    // The three numbers differ, so a value taken from the wrong field of the item would show.
    scene->setTargetCount(500);
    scene->setTargetOverrunAllowance(50);
    scene->setTargetMinimum(400);
    scene->setUsesTargetNotifications(true);
    viewer->setBinderDocument(scene);
    EXPECT_EQ(viewer->statisticsTargetCountForTextEditorController(editor), 500);
    EXPECT_EQ(viewer->statisticsTargetOverrunAllowanceForTextEditorController(editor), 50u);
    EXPECT_EQ(viewer->statisticsTargetMinimumForTextEditorController(editor), 400u);
    EXPECT_EQ(viewer->showUserTargetNotificationsForTextInTextEditorController(editor), true);
    ASSERT_TRUE(editor.layoutManager());
    // Compares addresses: the layout must use the project's own styles manager, not another one
    // with the same styles.
    EXPECT_EQ(viewer->stylesManagerForLayoutManager(*editor.layoutManager()), &document->stylesManager());
}
