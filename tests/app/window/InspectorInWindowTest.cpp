// The inspector in its project window: following the focused editor, editing the notes of the item it shows,
// and jumping to the followed editor's item when unlocked.
#include "InspectorWindowTest.h"
#include "RecordedQuickReferencePanels.h"
#include "app/controls/PLMCommandSending.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/window/PLMInspectorWindowAdapter.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include "support/ExternalTool.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

// The tests put an item in an editor pane, wait until the inspector has followed, then work the
// inspector's controls and check the result in the project document. Following the editor is not
// immediate, so nearly every test waits for inspector()->binderDocument() before touching the
// notes or comments. The tabs are addressed by number: 0 holds the notes, 2 the general metadata
// and 4 the comments. Preferences, locks and presenters changed along the way are put back by the
// test that changed them.
class InspectorInWindowTest : public InspectorWindowTest {
protected:
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
    // Every card of the comments pane lies inside the pane and its visible area.
    ::testing::AssertionResult cardsFit() const
    {
        // Layout work posted by a resize or a new card has to be done before anything is measured.
        QCoreApplication::processEvents();
        JXTextCommentsView* cards = inspector()->commentsView();
        const QWidget* viewport = cards->parentWidget();
        // The viewport is measured as well as the pane, because the cards' own widget could be
        // wider than what its parent shows. A viewport 200 wide at x 600 ends at 800, so a card
        // ending at 795 fits and one at 805 does not.
        const int visibleRight = viewport->mapTo(controller->window(), QPoint(viewport->width(), 0)).x();
        const QWidget* pane = inspector()->view();
        const int paneRight = pane->mapTo(controller->window(), QPoint(pane->width(), 0)).x();
        for (qsizetype index = 0; index < cards->numberOfComments(); ++index) {
            const QRectF card = cards->rectOfCommentAtIndex(index);
            const int right = cards->mapTo(controller->window(), card.topRight().toPoint()).x();
            // An empty rectangle counts as a failure, since a card that was never laid out would
            // otherwise pass. The left edge is checked in the cards' own coordinates.
            if (card.isEmpty() || right > visibleRight || right > paneRight || card.left() < 0)
                return ::testing::AssertionFailure() << "card " << index << " reaches " << right << " past the pane's "
                                                     << std::min(visibleRight, paneRight);
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(InspectorInWindowTest, FollowsTheEditorAndEditsTheItemsNotes)
{
    openWindow();
    ASSERT_TRUE(inspector());
    EXPECT_EQ(controller->inspectorView(), inspector()->view());
    // A larger minimum would keep the inspector from being made as narrow as 240.
    EXPECT_LE(inspector()->view()->minimumSizeHint().width(), 240);

    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    EXPECT_EQ(inspector()->paneTitle(), QStringLiteral("s2"));
    EXPECT_EQ(inspector()->inspectableContentType(), PLMInspectorViewController::ItemInspected);

    platform::TextView* notes = inspector()->notesTextView();
    // insertText replaces the selection, so an empty range at 0 makes it a plain insertion at the
    // start.
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("Bring the map."));
    // The document's storage is read without a save in between: typing in the inspector has to
    // reach it directly.
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(QStringLiteral("s2")))->string(),
        QStringLiteral("Bring the map."));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(inspector()->tabButton(0)->showsContentIndicator());
    // A picture of the window to look at, when asked for.
    if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
        EXPECT_TRUE(controller->window()->grab().save(folder + QStringLiteral("/inspector-notes.png")));

    // The general metadata goes through the project, with undo.
    QComboBox* labels = inspector()->labelPopup();
    // With a single entry, choosing the last one could not change anything.
    ASSERT_GT(labels->count(), 1);
    const int last = labels->count() - 1;
    // changeLabel takes the row in the popup, while the item stores the label's identifier; the
    // row's item data links the two.
    inspector()->changeLabel(last);
    EXPECT_EQ(item(QStringLiteral("s2"))->label(), labels->itemData(last).toLongLong());
    inspector()->toggleIncludeInCompile(false);
    EXPECT_FALSE(item(QStringLiteral("s2"))->includeInExport());

    // The comments pane lists the comments of the editor's text; one added from it lands in that text.
    platform::TextView* text = mainPane()->inspectedTextView();
    ASSERT_TRUE(text);
    EXPECT_EQ(inspector()->commentsView()->textView(), text);
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    // The add button depends on the editor's selection, so the selection comes first and the
    // button's state is then refreshed by hand.
    inspector()->updateCommentButtons();
    auto* add = inspector()->view()->findChild<QToolButton*>(QStringLiteral("addCommentButton"));
    ASSERT_TRUE(add);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    EXPECT_TRUE(document->binderDocumentHasComments(item(QStringLiteral("s2"))));
    EXPECT_TRUE(inspector()->tabButton(4)->showsContentIndicator());

    // The draft root shows the project-bookmarks layout.
    mainPane()->setBinderDocuments({item(QStringLiteral("Draft"))});
    // Tab 4 was chosen above, so mode 1 below can come only from the root item being shown.
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("Draft")); }));
    EXPECT_TRUE(inspector()->isShowingRootBinderDocumentType());
    EXPECT_EQ(inspector()->inspectorViewMode(), 1);
}

TEST_F(InspectorInWindowTest, UnlockingFollowsTheEditorThatBecameCurrent)
{
    openWindow();
    ASSERT_TRUE(inspector());
    // The supporting pane needs the split, so this comes before its first use.
    controller->setDocumentSplitType(1);
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    mainPane()->makeCurrentViewFirstResponder();
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    // Locking ties the inspector to the editor it follows at that moment, here the main one.
    inspector()->setLocked(true);
    EXPECT_EQ(controller->lockedInspectorDocumentViewController(), mainPane());

    supportingPane()->setBinderDocuments({item(QStringLiteral("s4"))});
    supportingPane()->makeCurrentViewFirstResponder();
    ASSERT_TRUE(waitUntil([&] { return controller->currentEditor() == supportingPane(); }));
    // Nothing should happen here, so there is no condition to wait for. The short pause gives a
    // wrong follow the time to show itself.
    QTest::qWait(20);
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s1")));

    // Unlocking has to bring the inspector to the current editor within the call; the checks below
    // do not wait.
    inspector()->toggleLocked();
    EXPECT_FALSE(controller->isInspectorLocked());
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s4")));
}

namespace inspectorinwindowtest {

using windowtest::RecordedPanels;

} // namespace inspectorinwindowtest

// Item links clicked in the notes open where the clicked-links preference and the modifier keys say, in the
// window's editors, its quick reference panels or the docked copyholder; a deleted item only alerts.
TEST_F(InspectorInWindowTest, ClickedItemLinksInTheNotesOpenWhereThePreferenceAndTheKeysSay)
{
    using platform::ModifierFlag::Command;
    using platform::ModifierFlag::Option;
    openWindow();
    ASSERT_TRUE(inspector());
    QStringList panels;
    // The recorder stands in for real panels and notes in this list the titles of the items it was
    // asked to open.
    controller->editors().setQuickReferencePanels(std::make_unique<inspectorinwindowtest::RecordedPanels>(panels));
    const QVariant link = QVariant(QStringLiteral("plumlnk://") + item(QStringLiteral("s3"))->uniqueID());
    const QString s3 = item(QStringLiteral("s3"))->uniqueID();
    // Calling the adapter directly lets each case pass its own modifier flags, without making up a
    // mouse event.
    PLMInspectorWindowAdapter services(inspectorWindowPartsOf(*controller), document.get());
    struct Case {
        qint64 mode;
        quint64 flags;
        bool locked;
        const char* place; // "current", "other", "panel" or "copyholder"
    };
    // Without keys, modes 0 to 3 mean the current editor, the other editor, a panel and the
    // copyholder. Option turns mode 0 to a panel and modes 1 and 2 to the current editor; Command
    // turns mode 0 to the other editor and modes 1 and 3 to a panel. With both keys Command
    // decides, and a locked current editor sends the link to a panel.
    const Case cases[] = {{0, 0, false, "current"}, {0, Option, false, "panel"}, {0, Command, false, "other"},
        {0, Command | Option, false, "other"}, {1, 0, false, "other"}, {1, Option, false, "current"},
        {1, Command, false, "panel"}, {2, 0, false, "panel"}, {2, Option, false, "current"},
        {3, 0, false, "copyholder"}, {3, Command, false, "panel"}, {0, 0, true, "panel"}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(
            testing::Message() << "mode " << entry.mode << " flags " << entry.flags << " locked " << entry.locked);
        // Each case starts unsplit and unlocked with s1 in the main editor. The lock goes on only
        // after s1 is loaded, so that it bears on the link and not on the preparation.
        controller->setDocumentSplitType(0);
        mainPane()->setLockedInPlace(false);
        mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
        mainPane()->setLockedInPlace(entry.locked);
        panels.clear();
        platform::UserDefaults::standard().setInteger(PLMClickedPlumenerLinksOpenMode, entry.mode);
        EXPECT_TRUE(services.openClickedLink(link, entry.flags));
        const QString place = entry.place;
        // The comparison works both ways: s3 must be in the main editor when the place is
        // "current" and must not be there otherwise.
        EXPECT_EQ(mainPane()->binderDocumentUUIDs().value(0) == s3, place == QLatin1String("current"));
        EXPECT_EQ(panels, place == QLatin1String("panel") ? QStringList {QStringLiteral("s3")} : QStringList());
        // The case began without a split, so opening in the other editor has to create the
        // supporting pane.
        if (place == QLatin1String("other")) {
            ASSERT_TRUE(supportingPane());
            EXPECT_EQ(supportingPane()->binderDocumentUUIDs(), QStringList {s3});
        }
        if (place == QLatin1String("copyholder")) {
            const PLMBinderDocumentPointer docked = mainPane()->dockedQuickReferenceBinderDocument();
            // With nothing docked this compares an empty string with the identifier, which fails
            // the check instead of following a null pointer.
            EXPECT_EQ(docked ? docked->uniqueID() : QString(), s3);
        }
    }
    // The last case leaves the editor locked and a mode stored. Removing the key, rather than
    // writing a value, brings the default back into force.
    mainPane()->setLockedInPlace(false);
    platform::UserDefaults::standard().removeObject(PLMClickedPlumenerLinksOpenMode);

    // Through the notes: no modifier key, the default preference (the other editor).
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    platform::TextView* notes = inspector()->notesTextView();
    // The delegate answers true when it handled the click and nullopt when it has nothing to say
    // about the link, as with the plain text further down.
    EXPECT_EQ(notes->delegate()->textViewClickedOnLink(*notes, link, 0), true);
    ASSERT_TRUE(supportingPane());
    EXPECT_EQ(supportingPane()->binderDocumentUUIDs(), QStringList {s3});

    // A deleted item alerts and opens nothing; a link to a missing file is left alone.
    QStringList alerts;
    // This presenter refers to the local list and must be gone before the test returns. That is
    // why only EXPECT checks stand between here and the line that restores the previous one.
    const auto previous = platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.append(alert.messageText);
        return platform::Alert::Response();
    });
    panels.clear();
    // True although nothing opens: the link is one of the project's own and counts as dealt with
    // by the alert.
    EXPECT_TRUE(services.openClickedLink(QStringLiteral("plumlnk://no-such-item"), 0));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Document Link Not Found.")});
    EXPECT_TRUE(panels.isEmpty());
    EXPECT_FALSE(services.openClickedLink(QUrl::fromLocalFile(QStringLiteral("/no/such/file.txt")), 0));
    EXPECT_EQ(notes->delegate()->textViewClickedOnLink(*notes, QStringLiteral("not a link"), 0), std::nullopt);
    platform::Alert::setPresenter(previous);
}

// Zoom in and out reach the notes while they have the keyboard focus, and the scale is kept in the project.
TEST_F(InspectorInWindowTest, ZoomCommandsScaleTheNotesWhileTheyHaveTheFocus)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    // Before the notes have the focus the command is declined, which leaves it to others.
    EXPECT_FALSE(inspector()->performNotesZoomCommand(platform::CommandId {u"zoomIn"}));
    const double before = inspector()->notesScaleHelper().scaleFactor();
    inspector()->notesTextView()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == inspector()->notesTextView(); }));
    // Sent through the window's editors and not to the inspector, so this also checks that the
    // routing finds the focused notes.
    controller->editors().performRoutedCommand(platform::CommandId {u"zoomIn"}, nullptr);
    EXPECT_GT(inspector()->notesScaleHelper().scaleFactor(), before);
    // A key that was never stored would read as 0, so equality also shows that the scale was
    // written.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("NotesScaleFactor")).toDouble(),
        inspector()->notesScaleHelper().scaleFactor());
    controller->editors().performRoutedCommand(platform::CommandId {u"zoomOut"}, nullptr);
    // Going up a step and down again may leave a rounding difference, which this comparison
    // tolerates.
    EXPECT_DOUBLE_EQ(inspector()->notesScaleHelper().scaleFactor(), before);
}

// Each item's notes undo in their own undo manager: an undo after switching items never reaches the notes of
// the item left, and the synopsis undoes in the project's.
TEST_F(InspectorInWindowTest, NotesUndoWithinTheirOwnItem)
{
    openWindow();
    ASSERT_TRUE(inspector());
    // Shows an item by title and reports whether the inspector arrived there; typing earlier would
    // go into the notes of the item before.
    const auto show = [&](const QString& title) {
        mainPane()->setBinderDocuments({item(title)});
        return waitUntil([&] { return inspector()->binderDocument() == item(title); });
    };
    // The same text view serves each item in turn while its undo manager changes with the item, so
    // the manager is asked for again after each switch and not kept.
    platform::TextView* notes = inspector()->notesTextView();
    ASSERT_TRUE(show(QStringLiteral("s1")));
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("First."));
    ASSERT_TRUE(show(QStringLiteral("s2")));
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("Second."));
    EXPECT_EQ(notes->undoManager(), document->notesUndoManagerForBinderDocument(item(QStringLiteral("s2"))));
    ASSERT_TRUE(notes->undoManager() && notes->undoManager()->canUndo());
    notes->undoManager()->undo();
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(QStringLiteral("s2")))->string(), QString());
    EXPECT_EQ(
        document->notesTextStorageForBinderDocument(item(QStringLiteral("s1")))->string(), QStringLiteral("First."));
    // Had the edit of s1 been on the same stack, there would still be something to undo here.
    EXPECT_FALSE(notes->undoManager()->canUndo());

    ASSERT_TRUE(show(QStringLiteral("s1")));
    // The undo history of s1 must have outlived the visit to s2.
    ASSERT_TRUE(notes->undoManager()->canUndo());
    notes->undoManager()->undo();
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(QStringLiteral("s1")))->string(), QString());
    EXPECT_EQ(inspector()->indexCardView()->textView()->undoManager(), document->undoManager());
}

// Document links in the notes: "[[title]]" typed becomes a link to that item, and retitling a selected link
// reaches the notes while they have the focus.
TEST_F(InspectorInWindowTest, DocumentLinksAreTypedAndRetitledInTheNotes)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    platform::TextView* notes = inspector()->notesTextView();
    // The preference is on only while the text is typed and is removed right after, so that it
    // does not reach other tests.
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMEnableSmartPlumenerLinks"), true);
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("See [[s3]"));
    // The last bracket is inserted by itself, as a key press would deliver it, and completes the
    // "[[s3]]" that becomes a link.
    notes->insertText(QStringLiteral("]"));
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEnableSmartPlumenerLinks"));
    const std::shared_ptr<JXTextStorage> stored
        = document->notesTextStorageForBinderDocument(item(QStringLiteral("s1")));
    ASSERT_TRUE(stored);
    // The position is searched for because making the link takes brackets out of the text and so
    // moves the title.
    const qsizetype at = stored->string().indexOf(QStringLiteral("s3"));
    ASSERT_GE(at, 0) << stored->string().toStdString();
    EXPECT_FALSE(stored->string().contains(QStringLiteral("]]")));
    EXPECT_EQ(JXURLAdditions::plumenerLinkUniqueID(stored->attribute(platform::LinkAttributeName, at)),
        item(QStringLiteral("s3"))->uniqueID());

    // The link's text is changed by hand, then takes its target's title again.
    stored->replaceCharacters(
        platform::Range(at, 2), platform::AttributedString(QStringLiteral("there"), stored->attributesAtIndex(at)));
    // "there" took over the attributes of "s3", so it is still the same link but three characters
    // longer. The length is read afresh to select all of it.
    notes->setSelectedRange(platform::Range(0, stored->length()));
    // The range already covers the link, so the missing focus is the only thing that may keep this
    // from being possible.
    EXPECT_FALSE(inspector()->canUpdatePlumenerLinks()) << "the notes do not have the focus";
    notes->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == notes; }));
    EXPECT_TRUE(inspector()->canCreatePlumenerLink());
    ASSERT_TRUE(inspector()->canUpdatePlumenerLinks());
    // Goes through the window controller, which has to pick the notes over the editor because they
    // have the focus.
    controller->updatePlumenerLinksToUseTargetTitles();
    EXPECT_TRUE(stored->string().contains(QStringLiteral("s3"))) << stored->string().toStdString();
    EXPECT_FALSE(stored->string().contains(QStringLiteral("there")));
}

// A comment's link clicked in the editor shows the comments pane on that comment; a text the pane does not
// list is not its business.
TEST_F(InspectorInWindowTest, ACommentClickedInTheEditorShowsItInTheCommentsPane)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    platform::TextView* text = mainPane()->inspectedTextView();
    ASSERT_TRUE(text);
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    inspector()->updateCommentButtons();
    auto* add = inspector()->view()->findChild<QToolButton*>(QStringLiteral("addCommentButton"));
    ASSERT_TRUE(add && add->isEnabled());
    add->click();
    ASSERT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    // Index 1 lies within the commented range, characters 0 to 4, where the comment's link was
    // set.
    const QVariant link = text->textStorage()->attribute(platform::LinkAttributeName, 1);
    ASSERT_FALSE(JXURLAdditions::commentUniqueID(link).isEmpty());

    // Moves away from the comments so that the return to mode 4 below can only come from the
    // click.
    inspector()->changeTab(0);
    EXPECT_TRUE(inspector()->canDisplayCommentsForTextView(text));
    // The pane lists the comments of the editor's text and not those of the notes.
    EXPECT_FALSE(inspector()->canDisplayCommentsForTextView(inspector()->notesTextView()));
    EXPECT_EQ(mainPane()->textViewClickedOnLink(*text, link, 1), true);
    EXPECT_EQ(inspector()->inspectorViewMode(), 4);
    // The mode must also reach the project's interface state, not just the view.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().inspectorViewMode, 4);
    inspector()->changeTab(0);
    EXPECT_FALSE(controller->goToCommentInInspector(*inspector()->notesTextView(), nullptr));
    EXPECT_EQ(inspector()->inspectorViewMode(), 0);
}

// In a joined text, collapsing a comment card changes the text of the one item that holds the comment.
TEST_F(InspectorInWindowTest, CollapsingACommentInAJoinedTextMarksOnlyItsItem)
{
    openWindow();
    ASSERT_TRUE(inspector());
    PLMDocumentViewController* pane = mainPane();
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(1);
    // The joined text is loaded step by step. A search made too early could miss the third scene.
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    // The comments pane takes up the joined text view separately; until then a comment would be
    // added to whatever text it had before.
    ASSERT_TRUE(waitUntil([&] {
        return pane->inspectedTextView() && inspector()->commentsView()->textView() == pane->inspectedTextView();
    }));
    platform::TextView* text = pane->inspectedTextView();
    // The offset depends on the scenes before it, so the scene is found by its words.
    const qsizetype at = text->string().indexOf(QStringLiteral("Scene 3."));
    ASSERT_GE(at, 0);
    text->setSelectedRange(platform::Range(at, 5));
    inspector()->changeTab(4);
    inspector()->commentsView()->addCommentAtSelection();
    ASSERT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    // Adding the comment marked its item as unsaved. Saving clears that, so a mark found after the
    // collapse comes from the collapse alone.
    ASSERT_TRUE(document->saveDocument(nullptr));
    const QStringList scenes {
        QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4"), QStringLiteral("s5")};
    for (const QString& scene : scenes)
        ASSERT_FALSE(document->binderDocumentIsUnsaved(item(scene))) << scene.toStdString();

    inspector()->commentsView()->collapseCommentAtIndex(0);
    // Both directions are checked: s3 must be unsaved and the other four must not be.
    for (const QString& scene : scenes)
        EXPECT_EQ(document->binderDocumentIsUnsaved(item(scene)), scene == QLatin1String("s3")) << scene.toStdString();
}

// A picture LibreOffice wrote as RTF, dropped on the card as text, is stored in the package as the item's own;
// the notes typed beside it are saved where LibreOffice reads them.
TEST_F(InspectorInWindowTest, AnRTFPictureDroppedOnTheCardIsStoredInThePackage)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("file");
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));

    const QString work = folder.filePath(QStringLiteral("rtf"));
    ASSERT_TRUE(QDir().mkpath(work));
    QImage pixels(16, 16, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    // The HTML names the picture by a relative path, so both have to be in the same directory.
    ASSERT_TRUE(pixels.save(QDir(work).filePath(QStringLiteral("blue.png"))));
    const auto writeHTML = [&](const QString& name, const QString& body) {
        QFile html(QDir(work).filePath(name));
        ASSERT_TRUE(html.open(QIODevice::WriteOnly));
        html.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(body).toUtf8());
    };
    writeHTML(QStringLiteral("picture.html"), QStringLiteral("<img src=\"blue.png\" width=\"16\" height=\"16\">"));
    writeHTML(QStringLiteral("words.html"), QStringLiteral("ab"));
    // Each conversion leaves an RTF file with the same base name in the work directory, which the
    // drags below read.
    for (const QString& name : {QStringLiteral("picture.html"), QStringLiteral("words.html")}) {
        const auto converted = testtools::convertWithLibreOffice(
            QDir(work).filePath(name), QStringLiteral("rtf:Rich Text Format"), work);
        ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    }
    // The drag holds only a pointer to the mime data. The caller therefore passes in its own
    // object, which has to live as long as the drag is used.
    const auto rtfDrag = [&](const QString& name, QMimeData& data) {
        QFile rtf(QDir(work).filePath(name));
        EXPECT_TRUE(rtf.open(QIODevice::ReadOnly));
        data.setData(QStringLiteral("text/rtf"), rtf.readAll());
        platform::DraggingInfo drag;
        drag.data = &data;
        return drag;
    };

    // RTF that holds only words is turned down by both validation and acceptance: the type
    // text/rtf is not enough, there must be a picture in it.
    QMimeData words;
    const platform::DraggingInfo refused = rtfDrag(QStringLiteral("words.rtf"), words);
    EXPECT_FALSE(inspector()->imageView_validateDrop(refused));
    EXPECT_FALSE(inspector()->imageView_acceptDrop(refused));
    EXPECT_FALSE(inspector()->hasCustomIndexCardImage());

    QMimeData picture;
    const platform::DraggingInfo drag = rtfDrag(QStringLiteral("picture.rtf"), picture);
    EXPECT_TRUE(inspector()->imageView_validateDrop(drag));
    ASSERT_TRUE(inspector()->imageView_acceptDrop(drag));
    EXPECT_TRUE(inspector()->hasCustomIndexCardImage());
    EXPECT_TRUE(inspector()->indexCardPictureView()->hasImage());
    const QString stored = document->pathOfIndexCardPictureForBinderDocument(item(QStringLiteral("s2")));
    ASSERT_TRUE(QFileInfo::exists(stored));
    // Both paths are made absolute before the prefix is compared, so a relative package path
    // cannot spoil the check.
    EXPECT_TRUE(QFileInfo(stored).absoluteFilePath().startsWith(QFileInfo(packagePath).absoluteFilePath()));
    // With -b the tool leaves out the file name, so the word "image" can come only from the
    // detected type and not from the path.
    const auto type = testtools::runTool(QStringLiteral("file"), {QStringLiteral("-b"), stored});
    EXPECT_TRUE(type.standardOutput.contains("image")) << type.standardOutput.toStdString();

    // Notes typed in the inspector are in the item's notes file after a save, as LibreOffice reads it.
    platform::TextView* notes = inspector()->notesTextView();
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("The lighthouse keeper waves."));
    // The notes file is read by another program below, so the typed text has to be on disk first.
    ASSERT_TRUE(document->saveDocument(nullptr));
    const QString notesFile = QDir(document->documentContainerPathForBinderDocument(item(QStringLiteral("s2"))))
                                  .filePath(QStringLiteral("notes.rtf"));
    const auto converted
        = testtools::convertWithLibreOffice(notesFile, QStringLiteral("txt:Text (encoded):UTF8"), work);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile text(QDir(work).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text export may put a byte order mark in front and a line end behind; both are removed
    // before the words are compared.
    EXPECT_EQ(QString::fromUtf8(text.readAll()).remove(QChar(0xFEFF)).trimmed(),
        QStringLiteral("The lighthouse keeper waves."));
}

// Comment and footnote cards fit the inspector's width: each lies inside the pane's visible width, also once
// enough cards for a scroll bar are there and after the window was made narrower.
TEST_F(InspectorInWindowTest, CommentAndFootnoteCardsFitTheInspectorsWidth)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    platform::TextView* text = mainPane()->inspectedTextView();
    ASSERT_TRUE(text);
    inspector()->changeTab(4);
    JXTextCommentsView* cards = inspector()->commentsView();
    text->setSelectedRange(platform::Range(0, 5));
    cards->addCommentAtSelection();
    // Editing of the new card is ended before the text is selected again for the next one.
    cards->endEditing();
    // Characters 6 and 7 lie clear of the first comment's 0 to 4, so the footnote becomes a second
    // card of its own.
    text->setSelectedRange(platform::Range(6, 2));
    cards->addFootnoteAtSelection();
    cards->endEditing();
    // Makes sure that there are cards to measure, since cardsFit succeeds on an empty pane.
    ASSERT_EQ(cards->numberOfComments(), 2);
    EXPECT_TRUE(cardsFit());
    // As large as the screen.
    controller->window()->setGeometry(platform::WindowController::visibleContentAreaForWindow(controller->window()));
    EXPECT_TRUE(cardsFit());
    // Enough cards for the vertical scroll bar.
    for (int i = 0; i < 8; ++i) {
        text->setSelectedRange(platform::Range(i % 8, 1));
        cards->addCommentAtSelection();
        cards->endEditing();
    }
    EXPECT_TRUE(cardsFit());
    controller->window()->resize(controller->window()->minimumWidth(), controller->window()->height());
    EXPECT_TRUE(cardsFit());
}

// The comments pane that shows when the window opens (as after a relaunch) lays its cards out at the pane's
// width: a long comment wraps inside the pane instead of running past it.
TEST_F(InspectorInWindowTest, TheCommentCardsWrapAtThePanesWidthWhenTheWindowOpens)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    platform::TextView* text = mainPane()->inspectedTextView();
    ASSERT_TRUE(text);
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    inspector()->commentsView()->addCommentAtSelection();
    // Adding a comment puts the keyboard focus in the new card, so the focused widget is where the
    // long text is typed.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor,
        QStringLiteral("Check the dates against the harbour master's book and the 1890 ledger before the next draft."));
    // Ends the editing before the save, so that the typed words are part of the comment that is
    // written.
    inspector()->commentsView()->endEditing();
    ASSERT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    ASSERT_TRUE(document->saveDocument(nullptr));
    // Waits for saves still under way, so that the project opened next finds everything on disk.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    document->close();

    // Sets the state the window opens with: the comments tab, and s2 both selected and in the main
    // editor. The items are named by their identifiers, since the objects of the closed document
    // are of no use here.
    openWindow([&](PLMMainDocument& reopened) {
        PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().inspectorViewMode = 4;
        PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().binderSelectedDocumentIdentifiers
            = {uuids.value(QStringLiteral("s2"))};
        PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().mainEditorStates.currentBinderDocumentIdentifiers
            = QStringList {uuids.value(QStringLiteral("s2"))};
    });
    ASSERT_TRUE(inspector());
    // No tab is changed and nothing is selected after the reopening, so the cards measured are
    // those of the first layout.
    ASSERT_TRUE(waitUntil([&] { return inspector()->commentsView()->numberOfComments() == 1; }))
        << "the comments pane shows the reopened item's comment";
    EXPECT_TRUE(cardsFit());
}

// The general metadata shows the dates whole at the inspector's widths: the Created field is never narrower
// than its text needs, and the Modified date is not cut.
TEST_F(InspectorInWindowTest, TheCreatedAndModifiedDatesShowWhole)
{
    openWindow();
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    inspector()->changeTab(2);
    auto* created = inspector()->view()->findChild<QDateTimeEdit*>(QStringLiteral("createdDateTextField"));
    auto* modified = inspector()->view()->findChild<QLineEdit*>(QStringLiteral("modifiedDateTextField"));
    ASSERT_TRUE(created && modified);
    // The opened size comes first because the window is not widened again after it was made
    // narrow.
    for (const bool narrowest : {false, true}) {
        SCOPED_TRACE(narrowest ? "narrowest window" : "opened size");
        if (narrowest)
            controller->window()->resize(controller->window()->minimumWidth(), controller->window()->height());
        ASSERT_TRUE(waitUntil([&] { return created->isVisible() && created->width() > 0; }));
        QCoreApplication::processEvents();
        EXPECT_GE(created->width(), created->sizeHint().width()) << created->text().toStdString();
        // A line edit does not report text that is cut off, so the width of the drawn text is
        // measured with its own font.
        EXPECT_GE(modified->width(), modified->fontMetrics().horizontalAdvance(modified->text()))
            << modified->text().toStdString();
        const QWidget* pane = inspector()->view();
        // A field could be wide enough and still run out of the pane, so its right edge is checked
        // too.
        EXPECT_LE(created->mapTo(pane, QPoint(created->width(), 0)).x(), pane->width());
        if (qEnvironmentVariableIsSet("PLM_SCREENSHOT_DIR"))
            inspector()->view()->grab().save(QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR"))
                                                 .filePath(narrowest ? QStringLiteral("inspector-dates-narrow.png")
                                                                     : QStringLiteral("inspector-dates.png")));
    }
}

// The comments pane's remove button sends the margin's remove command: the selected card goes and the button
// follows the selection left.
TEST_F(InspectorInWindowTest, TheRemoveButtonSendsTheMarginsRemoveCommand)
{
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    // The text view is part of the condition because the lines below use it without a further
    // check.
    ASSERT_TRUE(waitUntil([&] {
        return inspector()->binderDocument() == item(QStringLiteral("s1")) && mainPane()->inspectedTextView();
    }));
    platform::TextView* text = mainPane()->inspectedTextView();
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    JXTextCommentsView* cards = inspector()->commentsView();
    cards->addCommentAtSelection();
    ASSERT_EQ(cards->numberOfComments(), 1);
    auto* remove = inspector()->view()->findChild<QToolButton*>(QStringLiteral("removeCommentButton"));
    ASSERT_TRUE(remove);
    // The button is tied to the command itself, the same one the margin uses, and not to a handler
    // of its own.
    EXPECT_EQ(plmcommandsending::commandOf(remove), jxcommand::removeSelectedComments);
    // False replaces the selection instead of adding to it, so exactly the first card is selected.
    cards->selectCommentIndexes_byExtendingSelection(platform::IndexSet {0}, false);
    inspector()->updateCommentButtons();
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(cards->numberOfComments(), 0);
    // updateCommentButtons is not called after the click: removing the comment must itself turn
    // the button off.
    EXPECT_FALSE(remove->isEnabled());
}

// Clicking a comment card is all it takes: after the window's update that follows the click, the remove button
// is on, and clicking it removes the card's comment.
TEST_F(InspectorInWindowTest, AClickedCommentCardEnablesTheRemoveButtonAtTheWindowsNextUpdate)
{
    // The button's state is left to the window's own updates in this test, which never calls
    // updateCommentButtons.
    platform::Application application;
    openWindow();
    ASSERT_TRUE(inspector());
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] {
        return inspector()->binderDocument() == item(QStringLiteral("s1")) && mainPane()->inspectedTextView();
    }));
    inspector()->changeTab(4);
    mainPane()->inspectedTextView()->setSelectedRange(platform::Range(0, 5));
    JXTextCommentsView* cards = inspector()->commentsView();
    cards->addCommentAtSelection();
    ASSERT_EQ(cards->numberOfComments(), 1);
    auto* remove = inspector()->view()->findChild<QToolButton*>(QStringLiteral("removeCommentButton"));
    ASSERT_TRUE(remove);
    // The points to click are worked out from the card's rectangle, so the card must have been
    // laid out first.
    ASSERT_TRUE(waitUntil([&] { return cards->isVisible() && !cards->rectOfCommentAtIndex(0).isEmpty(); }));
    const QRectF card = cards->rectOfCommentAtIndex(0);
    // A click below the cards ends the new card's editing and selects none: the button goes off.
    const QPoint belowTheCards(int(card.center().x()), int(card.bottom()) + 20);
    // A point beyond the widget would not be a click on the empty space below the cards.
    ASSERT_LT(belowTheCards.y(), cards->height());
    QTest::mouseClick(cards, Qt::LeftButton, {}, belowTheCards);
    // With the button known to be off, its coming on later can be put down to the click on the
    // card.
    ASSERT_TRUE(waitUntil([&] { return cards->selectedCommentIndexes().isEmpty() && !remove->isEnabled(); }));

    QTest::mouseClick(cards, Qt::LeftButton, {}, card.center().toPoint());
    EXPECT_TRUE(cards->isCommentAtIndexSelected(0));
    // The selection changes with the click itself, but the button only at the window's next
    // update, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return remove->isEnabled(); }));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(cards->numberOfComments(), 0);
    EXPECT_TRUE(waitUntil([&] { return !remove->isEnabled(); }));
}
