// Composition mode's inspector on a project with its window (the document it follows, its bookmarks, picture
// drops and split views), its commands with their validation, and its answers as the text views' delegate.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/binder/PLMFlatRTFD.h"
#include "app/binderview/PLMBinderController.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/controls/PLMCommandSending.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextKeyCommandIds.h"
#include "support/BeepCounter.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <array>

namespace {

// Every pixel has the one given colour and PNG loses nothing, so reading back pixel (0, 0) is
// enough to tell which picture was stored.
QByteArray pngData(QColor color)
{
    return testpictures::png(QSize(4, 4), color, QImage::Format_ARGB32);
}

// Builds a text of length one: the attachment character, whose attribute holds a file wrapper with
// the PNG bytes under the name photo.png. The length matters to the drop test, which accepts
// exactly this text and refuses it once an "x" is appended.
platform::MutableAttributedString imageCharacter(QColor color)
{
    return platform::MutableAttributedString(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName,
            platform::identityValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngData(color), QStringLiteral("photo.png"))))}});
}

using testtools::BeepCounter;

} // namespace

// Shared base of the tests that need a project with its window. Most of them call showing() with
// item titles and get the controller back; they then act on the controller, on its inspector() or
// on the project's document, and check that the others followed. The plain TEST further down does
// without it, because it only calls static functions.
class CompositionInspectorTest : public CompositionWindowTest {
protected:
    // Turns an offset within one document's own text into a position in the joined text and puts
    // an empty selection there. If the own text of component 2 began at 40, offset 3 would give
    // Range(43, 0). Component indexes count from zero in the order shown. The offset is not
    // checked against the length of the range, so callers must stay within that document's text.
    void putInsertionPoint(PLMFullScreenWindowController& mode, qsizetype component, qsizetype offset)
    {
        const platform::Range own = mode.aggregateTextStorage().rangeOfTextStorageForComponentAtIndex(component);
        mode.firstTextView()->setSelectedRange(platform::Range(own.location + offset, 0));
    }
};

TEST_F(CompositionInspectorTest, FollowsTheInsertionPointThroughTheJoinedText)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2", "s3"});
    PLMCompositionInspector& panel = mode.inspector();
    // Component indexes have a meaning only while several documents are joined, so nothing after
    // this would hold if the check failed.
    ASSERT_TRUE(mode.showsJoinedText());
    EXPECT_EQ(mode.currentBinderDocument(), item("s1"));
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("s1"));

    // Index 2 is the third document, s3. Only the selection changes here; the current document,
    // the title field and the pane title all have to follow from it.
    putInsertionPoint(mode, 2, 1);
    EXPECT_EQ(mode.currentBinderDocument(), item("s3"));
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("s3"));
    EXPECT_EQ(panel.paneTitle(), QStringLiteral("s3"));
    // Moving within the same document loads nothing again: the title being typed stays.
    panel.titleField()->setText(QStringLiteral("typed"));
    // The caret goes from offset 1 to offset 3 of the same document. A reload would overwrite the
    // field with "s3", so the surviving "typed" proves that none took place.
    putInsertionPoint(mode, 2, 3);
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("typed"));
    // Crossing into another document does load again, which replaces the text typed above by the
    // title of s1.
    putInsertionPoint(mode, 0, 0);
    EXPECT_EQ(mode.currentBinderDocument(), item("s1"));
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("s1"));

    // The notes are attached only in the notes mode; the label pop-up lists the project's labels.
    ASSERT_TRUE(panel.notesTextView()->textStorage());
    panel.changeMetaDataViewed(PLMCompositionInspector::KeywordsMode);
    EXPECT_EQ(panel.currentTabIdentifier(), QStringLiteral("KEYWORDS"));
    EXPECT_FALSE(panel.notesTextView()->textStorage());
    // The chosen mode is also kept in the project's UI state, as a plain number. Comparing with
    // the literal 2 instead of the enumerator pins the stored value: renumbering the modes would
    // change what saved projects mean, and would fail here.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("fullScreenInspectorMode")).toLongLong(), 2);
    panel.changeMetaDataViewed(PLMCompositionInspector::NotesMode);
    EXPECT_TRUE(panel.notesTextView()->textStorage());
    JXLozengeMenuButton* labels = panel.labelPopup();
    EXPECT_GT(labels->numberOfItems(), 1);
    EXPECT_TRUE(labels->isEnabled());
    // "No Label" (tag -1) has no colour chip and no lozenge; the project's labels have both.
    for (int index = 0; index < labels->numberOfItems(); ++index) {
        const platform::MenuItem* entry = labels->popUpMenu()->itemAtIndex(index);
        // Two booleans are compared, so one line covers both kinds of entry: for tag -1 the image
        // must be null, for tag 0 and above it must not be. The tag is printed on failure to show
        // which entry was wrong.
        EXPECT_EQ(entry->image().isNull(), entry->tag() < 0) << entry->tag();
        EXPECT_EQ(entry->representedObject().value<QColor>().isValid(), entry->tag() >= 0) << entry->tag();
    }
    // Choosing a label from the menu sets it on the current document, and the lozenge takes its colour.
    const int last = labels->numberOfItems() - 1;
    // Triggering the menu item runs its action, as a user's choice would. Merely setting the
    // selected index would not show that the choice reaches the document.
    labels->popUpMenu()->itemAtIndex(last)->trigger();
    EXPECT_EQ(item("s1")->label(), labels->popUpMenu()->itemAtIndex(last)->tag());
    EXPECT_EQ(labels->indexOfSelectedItem(), last);
    EXPECT_TRUE(labels->repColor().isValid());
}

TEST_F(CompositionInspectorTest, BookmarksSwitchFromTheDocumentsToTheProjectsOnce)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    // The project gets one bookmark while s1 has none, so an empty list and a list of one tell the
    // two modes apart below.
    document->setProjectBookmarks({QVariantMap {{PLMBookmarkDocumentUUIDKey, uuids.value("s4")}}});
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::DocumentBookmarksMode);
    EXPECT_EQ(panel.currentTabIdentifier(), QStringLiteral("BOOKMARKS"));
    EXPECT_FALSE(panel.showsProjectBookmarks());
    EXPECT_TRUE(panel.bookmarks().isEmpty());

    panel.changeMetaDataViewed(PLMCompositionInspector::ProjectBookmarksMode);
    EXPECT_TRUE(panel.showsProjectBookmarks());
    ASSERT_EQ(panel.bookmarks().size(), 1);
    // The first bookmark is selected and previewed.
    EXPECT_EQ(panel.bookmarksTable()->selectedRow(), 0);
    ASSERT_TRUE(panel.bookmarksPreview()->binderDocument());
    EXPECT_EQ(panel.bookmarksPreview()->binderDocument(), item("s4"));
    // The counter is read after the first switch. Asking for the same mode again must leave it
    // alone, as a second load would show up as loads + 1.
    const int loads = panel.bookmarksContentLoads();
    panel.changeMetaDataViewed(PLMCompositionInspector::ProjectBookmarksMode);
    EXPECT_EQ(panel.bookmarksContentLoads(), loads);
    // Another current document leaves the project's list in place.
    mode.setBinderDocuments({item("s2")});
    EXPECT_TRUE(panel.showsProjectBookmarks());
    EXPECT_EQ(panel.bookmarks().size(), 1);

    // The gear offers the list's own menu; the remove button takes the selected bookmark out of the project.
    ASSERT_TRUE(panel.bookmarksActionButton());
    EXPECT_EQ(panel.bookmarksActionButton()->actionMenu(), panel.bookmarksController().gearButtonMenu());
    // The signal is sent by hand because the menu is never really opened here. The entries are
    // checked after it, the moment at which a menu filled on demand has to be complete.
    Q_EMIT panel.bookmarksActionButton()->actionMenu()->aboutToShow();
    EXPECT_FALSE(panel.bookmarksActionButton()->actionMenu()->actions().isEmpty());
    // The button is looked up by object name among the children of the gear button's parent, so
    // renaming it or moving it to another container breaks this test.
    auto* remove = panel.bookmarksActionButton()->parentWidget()->findChild<QToolButton*>(
        QStringLiteral("bookmarksRemoveButton"));
    ASSERT_TRUE(remove);
    // The removal acts on the selected bookmark, so the row is selected explicitly in case the
    // steps before have changed the selection.
    panel.bookmarksTable()->selectRowIndexes({0});
    remove->click();
    EXPECT_TRUE(document->projectBookmarks().isEmpty());
    EXPECT_TRUE(panel.bookmarks().isEmpty());
    // The change is posted once the run loop turns; the preview then lets go of the removed item.
    EXPECT_TRUE(waitUntil([&] { return !panel.bookmarksPreview()->binderDocument(); }));
}

TEST_F(CompositionInspectorTest, PictureScalingIsStoredAndOnlyAnotherViewsChangeReloadsIt)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::PictureMode);
    // Read after the switch to the picture mode, so that loading caused by the switch itself is
    // not counted.
    const int reloads = panel.pictureReloads();
    // Picked on the composition's picture: stored on the document, not reloaded.
    panel.pictureView()->changeScalingTypeFromContextualMenu(2);
    panel.pictureView()->changeAlignmentFromContextualMenu(1);
    EXPECT_EQ(item("s1")->synopsisImageScaling(), 2u);
    EXPECT_EQ(item("s1")->synopsisImageAlignment(), 1u);
    EXPECT_EQ(panel.pictureReloads(), reloads);
    // Changed by another editor's picture view: reloaded with the stored settings.
    QWidget other;
    // The last argument names the view that made the edit. Any widget other than the panel's
    // picture view will do, since it only has to differ; the panel then knows that it does not
    // show the change yet.
    document->setIndexCardImageScaling_forBinderDocument_editedImageView(0, item("s1"), &other);
    EXPECT_EQ(panel.pictureReloads(), reloads + 1);
    // The view stood at scaling 2 from the menu choice above, so 0 can only have come from the
    // stored setting through the reload.
    EXPECT_EQ(panel.pictureView()->scaling(), 0u);
}

TEST_F(CompositionInspectorTest, TheIndexCardFollowsTheCardTheme)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    JXIndexCardView* card = mode.inspector().indexCardView();
    ASSERT_TRUE(card);
    // Rounded corners, title divider and ruled lines of each theme.
    const std::array<std::array<bool, 3>, 5> themes {
        {{false, true, false}, {false, true, true}, {false, false, false}, {true, true, false}, {true, true, true}}};
    // The row number is the theme number. Theme 0, for example, expects square corners, a title
    // divider and no ruled lines, while theme 4 expects all three features.
    for (qint64 theme = 0; theme < 5; ++theme) {
        SCOPED_TRACE(theme);
        setDefault(QStringLiteral("PLMIndexCardTheme"), theme);
        // The stored default is applied explicitly after each change, so the checks do not depend
        // on when the panel would notice a new value by itself.
        mode.inspector().applyBindings();
        EXPECT_EQ(card->usesRoundedStyle(), themes[theme][0]);
        EXPECT_EQ(card->drawsTitleDivider(), themes[theme][1]);
        EXPECT_EQ(card->drawsLines(), themes[theme][2]);
    }
    // The card's title field names the document and its text shows the synopsis.
    EXPECT_EQ(mode.inspector().titleField(), card->textField());
    EXPECT_EQ(card->textField()->text(), QStringLiteral("s1"));
    // Pointers are compared, not contents: the panel's synopsis view must be the card's own text
    // view, so that there is one editor and not two to keep in step.
    EXPECT_EQ(mode.inspector().synopsisTextView(), card->textView());
    EXPECT_TRUE(card->textView()->textStorage());
}

TEST_F(CompositionInspectorTest, TheStyledSplitViewsKeepTheirPanesWithinBounds)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    PLMCompositionInspector& panel = mode.inspector();
    // toggleInspector() would hide a panel that is already open, hence the question first. The
    // split views must really be visible for their sizes to be laid out.
    if (!mode.isInspectorVisible())
        mode.toggleInspector();
    // Both split views go through the same steps, each in the mode that shows it: the notes mode
    // for the card over the notes, the project bookmarks mode for the list over the preview.
    for (const auto& [split, tag] : {std::pair {panel.indexCardNotesSplitView(), PLMCompositionInspector::NotesMode},
             std::pair {panel.bookmarksSplitView(), PLMCompositionInspector::ProjectBookmarksMode}}) {
        ASSERT_TRUE(split);
        SCOPED_TRACE(split->objectName().toStdString());
        panel.changeMetaDataViewed(tag);
        ASSERT_TRUE(split->isVisible());
        EXPECT_EQ(split->dividerThickness(), 1);
        // Resizing to 201 high with a top pane of 150: at most 201 - 75 - 1.
        split->resize(300, 400);
        // The sizes fill the height exactly: 150 + 1 for the divider + 249 = 400. The test thus
        // starts from a known top pane of 150.
        split->setSizes({150, 249});
        split->resize(300, 201);
        // The top pane gives way because the lower one may not fall below 75: 201 - 75 - 1 = 125.
        // Together with the divider the two panes fill the height again, 125 + 1 + 75 = 201.
        EXPECT_EQ(split->sizes().value(0), 125);
        EXPECT_EQ(split->sizes().value(1), 75);
        // A divider let go too near an end keeps 75 points from it.
        EXPECT_EQ(split->delegate()->constrainMinCoordinate(*split, 0, 0).value_or(0), 75);
        // The limit for dragging is 201 - 75 = 126, one more than the pane height above, as the
        // divider's own point is not taken off here. An absent answer would read as 0 and fail.
        EXPECT_EQ(split->delegate()->constrainMaxCoordinate(*split, 201, 0).value_or(0), 126);
    }
}

TEST_F(CompositionInspectorTest, PictureDropsOfOneImageCharacterAreStoredAndOthersRefused)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::PictureMode);
    const QString picture = document->pathOfIndexCardPictureForBinderDocument(item("s1"));
    EXPECT_FALSE(QFileInfo::exists(picture));
    // The counter starts before the first drop, so its final value covers every drop in this test
    // and not just the last.
    BeepCounter beeps;

    // A one-character RTFD, as binder drags carry it: its picture goes into the package.
    QMimeData rtfd;
    rtfd.setData(QStringLiteral("com.apple.flat-rtfd"), PLMFlatRTFD::flatRTFDForText(imageCharacter(Qt::blue)));
    platform::DraggingInfo drop;
    drop.data = &rtfd;
    EXPECT_TRUE(panel.imageView_validateDrop(drop));
    // Validation and acceptance are separate steps: the first answers while something is dragged
    // over the view, the second stores the picture. Only the second may create the file.
    ASSERT_TRUE(panel.imageView_acceptDrop(drop));
    // The path is asked for again, since the one above was taken while no picture existed and need
    // not be the one the drop was stored under.
    const QString stored = document->pathOfIndexCardPictureForBinderDocument(item("s1"));
    ASSERT_TRUE(QFileInfo::exists(stored));
    EXPECT_TRUE(stored.startsWith(packagePath));
    EXPECT_EQ(QImage(stored).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(panel.pictureView()->hasImage());

    // Two characters are no picture.
    platform::MutableAttributedString two = imageCharacter(Qt::red);
    two.append(platform::AttributedString(QStringLiteral("x")));
    QMimeData longer;
    // The data comes from the codec itself and can be read, so the refusal must be due to the two
    // characters and not to the format.
    longer.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(two));
    drop.data = &longer;
    EXPECT_FALSE(panel.imageView_validateDrop(drop));
    // Acceptance is tried although validation has said no: it must check the text itself and not
    // rely on the earlier answer.
    EXPECT_FALSE(panel.imageView_acceptDrop(drop));
    // Formatted text of a form the codec does not know is no picture either.
    QMimeData foreign;
    foreign.setData(JXPasteboardTypeFormattedText, QByteArray("not an archive"));
    drop.data = &foreign;
    EXPECT_FALSE(panel.imageView_validateDrop(drop));

    // A picture that cannot be stored is refused with a beep, the old one kept.
    FailingHandBack::savesFail = true;
    QMimeData red;
    red.setData(
        JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(imageCharacter(Qt::red)));
    drop.data = &red;
    // The content is a proper picture, so validation still agrees. The failure appears only when
    // the picture is to be saved.
    EXPECT_TRUE(panel.imageView_validateDrop(drop));
    EXPECT_FALSE(panel.imageView_acceptDrop(drop));
    // A count of exactly one also shows that the refusals above were silent: an unsuitable drop is
    // just not taken, while a failed save is reported.
    EXPECT_EQ(beeps.count, 1);
    // The file still holds the blue pixel, so the failed save has not replaced or emptied it.
    EXPECT_EQ(QImage(stored).pixelColor(0, 0), QColor(Qt::blue));
}

// Checks the split arithmetic alone, without a window. The resize function takes the new size, the
// divider's thickness, the top pane's former height and two flags, for a collapsed top and a
// collapsed bottom pane, and returns the two pane rectangles.
TEST(CompositionInspectorSplits, DividersKeepTheirDistanceFromTheEnds)
{
    using Inspector = PLMCompositionInspector;
    // A top pane of 40 points grows to 75.
    auto [top, bottom] = Inspector::splitView_resizeSubviewsWithOldSize(QSizeF(300, 400), 1, 40, false, false);
    // The 40 points are raised to the minimum of 75. The lower pane starts after the divider, at
    // 75 + 1 = 76, and gets the rest, 400 - 76 = 324.
    EXPECT_EQ(top, QRectF(0, 0, 300, 75));
    EXPECT_EQ(bottom, QRectF(0, 76, 300, 324));
    // 150 in 200 with a 1-point divider: at most 200 - 75 - 1.
    std::tie(top, bottom) = Inspector::splitView_resizeSubviewsWithOldSize(QSizeF(300, 200), 1, 150, false, false);
    // The lower pane's minimum wins over the former height: 200 - 75 - 1 = 124 instead of 150. The
    // lower pane then starts at 124 + 1 = 125.
    EXPECT_EQ(top.height(), 124);
    EXPECT_EQ(bottom, QRectF(0, 125, 300, 75));
    // A collapsed pane leaves the whole height to the other.
    std::tie(top, bottom) = Inspector::splitView_resizeSubviewsWithOldSize(QSizeF(300, 200), 1, 150, true, false);
    // The divider keeps its point even beside a collapsed pane, so the lower pane starts at 1 and
    // is 199 high. The former height of 150 and the 75-point minimum play no part.
    EXPECT_EQ(bottom, QRectF(0, 1, 300, 199));
    std::tie(top, bottom) = Inspector::splitView_resizeSubviewsWithOldSize(QSizeF(300, 200), 1, 150, false, true);
    EXPECT_EQ(top, QRectF(0, 0, 300, 199));
    EXPECT_EQ(Inspector::splitView_constrainMinCoordinate(0), 75);
    // 200 - 75 = 125, while the largest top pane after a resize at the same height is 124: only
    // the resize takes the divider's point into account.
    EXPECT_EQ(Inspector::splitView_constrainMaxCoordinate(200), 125);
}

// --- Commands -------------------------------------------------------------------------------------------------

TEST_F(CompositionInspectorTest, NewItemsGoNextToTheCurrentDocument)
{
    PLMFullScreenWindowController& mode = showing({"Part", "a", "b"});
    // Titles have to be part of the joined text here, or the missing title paragraph checked below
    // would say nothing about the new item.
    PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(true);
    ASSERT_EQ(mode.currentBinderDocument(), item("Part"));
    platform::MenuItemState state;
    // The menu state is asked before the command is run, as both must agree: enabled here, and
    // disabled for the item in the Trash at the end.
    EXPECT_TRUE(mode.commandEnabled(plmcommand::addNewTextItem, state));

    // After a group shown with its children: the group's first child, shown right after it, title selected.
    mode.runCommand(plmcommand::addNewTextItem, nullptr);
    const PLMBinderDocumentList parts = item("Part")->binderChildren();
    // Part had the children a and b, so three means that one item was made. Taking the first as
    // the new one also checks its place before a.
    ASSERT_EQ(parts.size(), 3);
    const PLMBinderDocumentPointer made = parts.first();
    EXPECT_EQ(titlesOf(mode.binderDocuments()), (QStringList {"Part", made->title(), "a", "b"}));
    EXPECT_EQ(mode.currentBinderDocument(), made);
    // The component is looked up by unique id, because the new item's empty title could not
    // identify it.
    const qsizetype component = mode.binderDocumentUUIDs().indexOf(made->uniqueID());
    // Its title is empty, so the joined text gives it no title paragraph: the insertion point stands where the
    // title is typed.
    ASSERT_TRUE(made->title().isEmpty());
    EXPECT_EQ(
        mode.aggregateTextStorage().rangeOfTitleForComponentAtIndex(component).location, platform::Range::NotFound);
    // With no title paragraph and no text of its own the component is just a position; the empty
    // selection has to stand at its start.
    EXPECT_EQ(mode.firstTextView()->selectedRange(),
        platform::Range(mode.aggregateTextStorage().rangeOfEntireComponentAtIndex(component).location, 0));

    // Between siblings otherwise.
    mode.setBinderDocuments(items({"a", "b"}));
    // The current document is now a, which is shown beside its sibling b and not with children of
    // its own. The group therefore goes right after it, and Part's children become the first new
    // item, a, the group and b.
    mode.runCommand(plmcommand::addNewGroupItem, nullptr);
    const PLMBinderDocumentList after = item("Part")->binderChildren();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.at(1), item("a"));
    EXPECT_EQ(after.at(3), item("b"));
    // In the shown list the group stands at index 1, between a and b. In the binder it is at index
    // 2, since the item made earlier comes first there but is not shown now.
    EXPECT_EQ(titlesOf(mode.binderDocuments()).at(1), after.at(2)->title());

    // Refused in the Trash, with a beep.
    PLMBinderController& binderController = *PLMBinderController::of(document->binderController());
    // A new document is prepared and put straight into the Trash, which gives the test a trashed
    // item to show without deleting one of the fixture's.
    const PLMBinderDocumentPointer trashed = binderController.preparedNewTextDocument();
    binderController.insertBinderDocument_inParent_atIndex(trashed, binderController.trashFolder(), 0);
    mode.setBinderDocuments({trashed});
    EXPECT_FALSE(mode.commandEnabled(plmcommand::addNewTextItem, state));
    EXPECT_FALSE(mode.commandEnabled(plmcommand::addNewDefaultItem, state));
    BeepCounter beeps;
    // The command is run although it is disabled, as a shortcut or another caller might do. It has
    // to refuse by itself, and the count below shows that nothing was added next to the trashed
    // item.
    mode.runCommand(plmcommand::addNewTextItem, nullptr);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(binderController.trashFolder()->binderChildren().size(), 1);
}

TEST_F(CompositionInspectorTest, SplitsAreRefusedAtTheStartAtTheEndAndInTitles)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    const qsizetype length = text->textStorage()->length();
    // Each question sets the selection first, because the controller judges the text view's
    // current selection. The second argument chooses between a plain split and one that turns the
    // selected text into the new title.
    const auto can = [&](platform::Range selection, bool asTitle) {
        text->setSelectedRange(selection);
        return mode.canSplitCurrentBinderDocumentUsingSelectionAsTitle(asTitle);
    };
    EXPECT_FALSE(can(platform::Range(0, 0), false));
    EXPECT_FALSE(can(platform::Range(length, 0), false));
    // Asking for a title does not help here: the selection is empty, and so has no text to offer
    // as one.
    EXPECT_FALSE(can(platform::Range(length, 0), true));
    // The last two characters may become a title although nothing follows them. The same selection
    // is refused for a plain split on the next line.
    EXPECT_TRUE(can(platform::Range(length - 2, 2), true));
    EXPECT_FALSE(can(platform::Range(length - 2, 2), false));
    EXPECT_TRUE(can(platform::Range(3, 0), false));
    // With a single document shown, its own range and the view's selection are the same. The
    // joined text below is where they part.
    EXPECT_EQ(mode.selectedRangeOfCurrentBinderDocumentTextStorage(), platform::Range(3, 0));

    // In the joined text: a selection in a title gives no range of the item's own and no split.
    PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(true);
    mode.setBinderDocuments(items({"s1", "s2"}));
    const platform::Range title = mode.aggregateTextStorage().rangeOfTitleForComponentAtIndex(1);
    ASSERT_NE(title.location, platform::Range::NotFound);
    // One character into the title of s2, so the caret is clearly within the title and not on its
    // edge.
    text->setSelectedRange(platform::Range(title.location + 1, 0));
    EXPECT_FALSE(mode.canSplitCurrentBinderDocumentUsingSelectionAsTitle(false));
    EXPECT_EQ(mode.selectedRangeOfCurrentBinderDocumentTextStorage().location, platform::Range::NotFound);
    const platform::Range own = mode.aggregateTextStorage().rangeOfTextStorageForComponentAtIndex(1);
    // The start of the second document's text lies well inside the joined text, yet no split is
    // allowed: the rule about the start holds for each document and not for the view as a whole.
    text->setSelectedRange(platform::Range(own.location, 0));
    EXPECT_FALSE(mode.canSplitCurrentBinderDocumentUsingSelectionAsTitle(false));
    text->setSelectedRange(platform::Range(own.location + 2, 0));
    EXPECT_TRUE(mode.canSplitCurrentBinderDocumentUsingSelectionAsTitle(false));
    // The answer counts from the start of the document's own text: a caret at own.location + 2 in
    // the view comes back as Range(2, 0).
    EXPECT_EQ(mode.selectedRangeOfCurrentBinderDocumentTextStorage(), platform::Range(2, 0));
    EXPECT_EQ(mode.textRangeForBinderDocument(item("s2")), own);
    // An item that is not among those shown has no place in the joined text, which is reported as
    // NotFound and not as an empty range at 0.
    EXPECT_EQ(mode.textRangeForBinderDocument(item("s5")).location, platform::Range::NotFound);
}

TEST_F(CompositionInspectorTest, GoToKeepsItsFirstItemAndZoomFollowsTheFocusedNotes)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    platform::Menu& menu = mode.goToMenu();
    const QString first = menu.itemAtIndex(0)->title();
    // The menu is rebuilt twice, since entries that were added without clearing the old ones would
    // show up only in the second round, as a count of 5 instead of 3.
    for (int round = 0; round < 2; ++round) {
        mode.menuNeedsUpdate(menu);
        EXPECT_EQ(menu.itemAtIndex(0)->title(), first);
        // The shown documents follow it.
        ASSERT_EQ(menu.numberOfItems(), 3);
        EXPECT_EQ(menu.itemAtIndex(1)->title(), QStringLiteral("s1"));
    }
    mode.setBinderDocuments({item("s1")});
    mode.menuNeedsUpdate(menu);
    EXPECT_EQ(menu.itemAtIndex(0)->title(), first);
    // With a single document the menu offers more than the documents on show, which would make
    // only two entries with the fixed first one.
    EXPECT_GT(menu.numberOfItems(), 3);

    // With the notes focused, zooming zooms the notes and leaves the text.
    mode.toggleInspector();
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::NotesMode);
    panel.notesTextView()->setFocus();
    // Focus may arrive only after events have been handled, so the test waits for it. Without it
    // the zoom below would be meant for the text and not for the notes.
    ASSERT_TRUE(waitUntil([&] { return mode.notesAreFocused(); }));
    const double textScale = mode.textEditorController().textScaleFactor();
    const double notesScale = panel.notesScaleHelper().scaleFactor();
    // Both scales and the number of layouts are noted before zooming, so that the checks see
    // changes and need not know the starting values.
    const int relayouts = panel.notesRelayouts();
    mode.runCommand(jxcommand::zoomIn, nullptr);
    EXPECT_GT(panel.notesScaleHelper().scaleFactor(), notesScale);
    // The card and notes are laid out anew for the zoom.
    EXPECT_GT(panel.notesRelayouts(), relayouts);
    EXPECT_EQ(mode.textEditorController().textScaleFactor(), textScale);
    // Zooms until no larger step is left, without knowing the steps. At that point zooming in must
    // be disabled while zooming out stays possible.
    while (panel.notesScaleHelper().canZoomIn())
        panel.notesScaleHelper().zoomIn();
    platform::MenuItemState state;
    EXPECT_FALSE(mode.commandEnabled(jxcommand::zoomIn, state));
    EXPECT_TRUE(mode.commandEnabled(jxcommand::zoomOut, state));
    // A zoom chosen from the menu goes to the notes too, and the menu ticks theirs.
    QObject sender;
    // The object stands for the chosen menu item. The command takes the zoom from its "tag"
    // property as a percentage, so 150 gives a scale factor of 1.5.
    sender.setProperty("tag", 150);
    mode.runCommand(plmcommand::scaleTextView, &sender);
    EXPECT_DOUBLE_EQ(panel.notesScaleHelper().scaleFactor(), 1.5);
    EXPECT_EQ(mode.textEditorController().textScaleFactor(), textScale);
    state.tag = 150;
    EXPECT_TRUE(mode.commandEnabled(plmcommand::scaleTextView, state));
    // The tick depends on comparing the entry's tag with the notes' scale, which the line above
    // has just brought to 150 percent.
    EXPECT_EQ(state.state, platform::ControlState::On);
    state.tag = -2;
    EXPECT_FALSE(mode.commandEnabled(plmcommand::scaleTextView, state));
}

// --- Text delegates -----------------------------------------------------------------------------------------------

TEST_F(CompositionInspectorTest, CommentClicksOpenThePopoverOrWithCtrlTheInspector)
{
    setDefault(QStringLiteral("PLMOpenCommentsInPopovers"), true);
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    const auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Note")));
    text->textStorage()->addAttribute(JXCommentAttributeName, platform::identityValue(comment), platform::Range(0, 5));
    // The view reports a click by the comment's link, so the link is what the test passes on in
    // place of a mouse click.
    const QString link = comment->linkURL();
    ASSERT_FALSE(mode.isInspectorVisible());
    // No key is held for the click (earlier tests held some).
    QTest::keyRelease(mode.window(), Qt::Key_Alt, Qt::NoModifier);
    QTest::keyRelease(mode.window(), Qt::Key_Control, Qt::NoModifier);
    // The modifier state belongs to the whole application and inverts the preference. A key left
    // held by an earlier test would send the first click to the inspector instead of the popover.
    ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);

    EXPECT_EQ(mode.textViewClickedOnLink(*text, link, 1), true);
    EXPECT_EQ(FailingHandBack::popoversShown, 1);
    EXPECT_FALSE(mode.isInspectorVisible());
    // Ctrl (or Alt) inverts the preference: the inspector opens on the comments.
    EXPECT_TRUE(mode.shouldOpenCommentsInInspectorIgnoringModifiers(false, Qt::ControlModifier));
    // The modifiers are passed as arguments, so these questions neither need a held key nor open
    // anything. They have to come before the inspector shows the comments, since that changes the
    // answer for no modifier from false to true.
    EXPECT_TRUE(mode.shouldOpenCommentsInInspectorIgnoringModifiers(false, Qt::AltModifier));
    EXPECT_FALSE(mode.shouldOpenCommentsInInspectorIgnoringModifiers(false, Qt::NoModifier));
    mode.openInspectorOnComments();
    EXPECT_TRUE(mode.isInspectorVisible());
    EXPECT_EQ(mode.inspectorViewMode(), PLMCompositionInspector::CommentsMode);
    // While the inspector shows the comments, clicks always go there.
    EXPECT_TRUE(mode.shouldOpenCommentsInInspectorIgnoringModifiers(false, Qt::NoModifier));
    EXPECT_EQ(mode.textViewClickedOnLink(*text, link, 1), true);
    // The count is still 1 from the first click. The second click was handled as well, as the line
    // above shows, but it went to the inspector.
    EXPECT_EQ(FailingHandBack::popoversShown, 1);
}

TEST_F(CompositionInspectorTest, TypingIntoAnEmptyDocumentOfAScriptCompositionConvertsItOnce)
{
    PLMFullScreenWindowController& mode = showing({"s1", "a"});
    mode.changeTextMode();
    ASSERT_EQ(mode.textMode(), 1u);
    // The second document was made a script with the composition; it goes back to text, empty.
    item("a")->setTextMode(0);
    // Only conversions whose list of changed documents contains a are counted. The observer is set
    // up after the change of mode above, so the conversion of the whole composition is left out.
    int conversions = 0;
    const platform::ObserverToken token = platform::observe(PLMBinderDocumentsWereConvertedNotification,
        document->notificationObject(), [&](const platform::Notification& note) {
            if (note.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>().contains(item("a")))
                ++conversions;
        });
    ZRTTextView* text = mode.firstTextView();
    // Component 1 is a. The caret goes to offset 0, the one position an empty text has.
    putInsertionPoint(mode, 1, 0);
    ASSERT_EQ(mode.currentBinderDocument(), item("a"));
    // The first character triggers the conversion. By the next insertion the item is no longer
    // empty and already a script, so the count has to stay at 1.
    text->insertText(QStringLiteral("I"));
    EXPECT_EQ(item("a")->textMode(), 1u);
    EXPECT_EQ(conversions, 1);
    text->insertText(QStringLiteral("NT."));
    EXPECT_EQ(conversions, 1);
    // The typed text is the item's, to be saved with the project.
    EXPECT_TRUE(document->changeTracker().unsavedBinderDocumentUUIDs().contains(uuids.value("a")));
    // The typing went through the shared text view, but only the document under the caret may
    // count as changed. Marking s1 too would save items that nobody edited.
    EXPECT_FALSE(document->changeTracker().unsavedBinderDocumentUUIDs().contains(uuids.value("s1")));
}

TEST_F(CompositionInspectorTest, EscapeLeavesByThePreferenceAndReplaceTakesTheRevisionColour)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    setDefault(QStringLiteral("PLMFullScreenEscapeClosesFullScreen"), false);
    // std::nullopt means that the controller leaves the command to the text view. It differs from
    // true, at the end of this test, which says that the controller has dealt with it.
    EXPECT_EQ(mode.textViewDoCommand(*text, platform::keycommand::cancelOperation), std::nullopt);
    EXPECT_TRUE(mode.isShowing());
    EXPECT_EQ(mode.textViewDoCommand(*text, platform::keycommand::insertNewline), std::nullopt);

    // Replacements are coloured with the revision colour while one is on.
    EXPECT_FALSE(mode.findAndReplaceTextColorForTextView(*text).isValid());
    PLMProjectObjectsPort::of(*document).projectCommands().setRevisionMode(2);
    // The colour is read from the project and not written out here, so the test holds whatever
    // colour the revision mode has.
    const QColor revision = PLMProjectObjectsPort::of(*document).projectCommands().currentRevisionColor();
    ASSERT_TRUE(revision.isValid());
    EXPECT_EQ(mode.findAndReplaceTextColorForTextView(*text), revision);
    setDefault(QStringLiteral("PLMNotesUseRevisionColors"), false);
    // The notes have a preference of their own: the text above takes the revision colour as soon
    // as a revision is on, but the notes only if this setting agrees.
    EXPECT_FALSE(mode.findAndReplaceTextColorForTextView(*mode.inspector().notesTextView()).isValid());
    setDefault(QStringLiteral("PLMNotesUseRevisionColors"), true);
    EXPECT_EQ(mode.findAndReplaceTextColorForTextView(*mode.inspector().notesTextView()), revision);
    // The notes' caret writes in the revision colour too, and reads on the panel otherwise.
    mode.updateRevisionColors();
    EXPECT_EQ(mode.inspector().notesTextView()->insertionPointColor(), revision);
    setDefault(QStringLiteral("PLMNotesUseRevisionColors"), false);
    setDefault(QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance"), true);
    // The colours are refreshed by hand after the settings change. The revision mode is still on,
    // but the notes no longer use it, so the caret falls back to white for the dark panel.
    mode.updateRevisionColors();
    EXPECT_EQ(mode.inspector().notesTextView()->insertionPointColor(), QColor(Qt::white));

    setDefault(QStringLiteral("PLMFullScreenEscapeClosesFullScreen"), true);
    // This comes last because it ends composition mode, on which all the checks before it depend.
    EXPECT_EQ(mode.textViewDoCommand(*text, platform::keycommand::cancelOperation), true);
    EXPECT_FALSE(mode.isShowing());
}

TEST_F(CompositionInspectorTest, TheShownDocumentsCombineTheirTargets)
{
    openWindow();
    const PLMBinderDocumentPointer characters = item("s1");
    // The two items differ in the unit of their targets: s1 counts characters (type 1) and s2
    // words (type 0). All values are set before composition mode is entered.
    characters->setTargetCount(600);
    characters->setTargetCountType(1);
    characters->setTargetOverrunAllowance(60);
    characters->setTargetMinimum(30);
    characters->setUsesTargetNotifications(true);
    const PLMBinderDocumentPointer words = item("s2");
    words->setTargetCount(100);
    words->setTargetCountType(0);
    words->setTargetOverrunAllowance(10);
    words->setTargetMinimum(5);
    enterWith({"s1"});
    PLMFullScreenWindowController& mode = composition();
    // The mode was entered with s1 alone, so the targets have to be combined again when the shown
    // documents change.
    mode.setBinderDocuments(items({"s1", "s2"}));
    // Characters count as words at six to one: 600 / 6 + 100 = 200. The allowance follows the same
    // way, 60 / 6 + 10 = 20, and so does the minimum, 30 / 6 + 5 = 10.
    EXPECT_EQ(mode.targets().count, 200u);
    EXPECT_EQ(mode.targets().countType, 0);
    EXPECT_EQ(mode.targets().overrunAllowance, 20u);
    EXPECT_EQ(mode.targets().minimum, 10u);
    // Only s1 had notifications switched on, so one of the shown items is enough to switch them on
    // for all together.
    EXPECT_TRUE(mode.targets().showUserNotifications);
    // The statistics field asks for them.
    EXPECT_EQ(mode.statisticsTargetCountForTextEditorController(mode.textEditorController()), 200);

    // With no documents there is nothing to add up: the count is 0 and no notifications are
    // wanted.
    const PLMFullScreenWindowController::Targets none = PLMFullScreenWindowController::combinedTargets({}, 0, 0);
    EXPECT_EQ(none.count, 0u);
    EXPECT_FALSE(none.showUserNotifications);
}

TEST_F(CompositionInspectorTest, ANoteAskedForInsideAnAnchorOpensThatNoteAsTheKindAskedFor)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    const auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Note")));
    text->textStorage()->addAttribute(JXCommentAttributeName, platform::identityValue(comment), platform::Range(0, 5));
    mode.inspector().reloadInspector();

    // True lets the text view go on and add a note. An empty range at the very start of the anchor
    // still counts as outside it, as does Range(6, 1) beyond its end; the anchor covers positions
    // 0 to 4.
    EXPECT_EQ(mode.textView_shouldAddCommentAtRange_isFootnote(*text, platform::Range(0, 0), true), true);
    EXPECT_EQ(mode.textView_shouldAddCommentAtRange_isFootnote(*text, platform::Range(6, 1), true), true);
    // Inside the anchor: no second note; the comment becomes a footnote, its anchor selected, in the inspector.
    EXPECT_EQ(mode.textView_shouldAddCommentAtRange_isFootnote(*text, platform::Range(1, 2), true), false);
    EXPECT_TRUE(comment->isFootnote());
    // The request was for Range(1, 2), but the selection grows to the whole anchor of the existing
    // note, so the user sees what the opened note belongs to.
    EXPECT_EQ(text->selectedRange(), platform::Range(0, 5));
    EXPECT_TRUE(mode.isInspectorVisible());
    EXPECT_EQ(mode.inspectorViewMode(), PLMCompositionInspector::CommentsMode);
    EXPECT_EQ(FailingHandBack::popoversShown, 0);
}

TEST_F(CompositionInspectorTest, ThePanelsFrameAndDividersAreKeptUnderTheProjectsPath)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    mode.toggleInspector();
    const QString name = document->projectPath() + QStringLiteral(".ComposeInspectorFrame");
    EXPECT_EQ(mode.inspector().frameAutosaveName(), name);
    // A frame chosen by the test, so that finding it again later cannot be a matter of the default
    // position.
    mode.inspectorPanel()->setGeometry(60, 70, 300, 400);
    mode.closeWithoutFade();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The frame is written on closing, as text with x, y, width and height separated by spaces.
    // The key starts with the project's path, which keeps the panels of different projects apart.
    EXPECT_EQ(defaults.stringForKey(name), QStringLiteral("60 70 300 400"));
    // One entry for each of the two panes of the split view.
    EXPECT_EQ(defaults.objectForKey(document->projectPath() + QStringLiteral(".ComposeInspectorNotesSplitFrames"))
                  .toList()
                  .size(),
        2);
    // Another document is shown this time: the frame belongs to the project and not to the
    // document that was open when it was saved.
    enterWith({"s2"});
    EXPECT_EQ(mode.inspectorPanel()->geometry(), QRect(60, 70, 300, 400));
    // A stored frame that is no frame leaves the panel where it is.
    mode.closeWithoutFade();
    // The value is spoilt only after closing, since closing writes the frame and would replace it.
    defaults.setObject(name, QStringLiteral("garbage"));
    enterWith({"s3"});
    EXPECT_NE(mode.inspectorPanel()->geometry(), QRect(60, 70, 300, 400));
    // These entries live in the standard user defaults and not in the project, so they are taken
    // out by name, or they would outlast the test.
    for (const char* suffix :
        {".ComposeInspectorFrame", ".ComposeInspectorNotesSplitFrames", ".ComposeInspectorBookmarksSplitFrames"})
        defaults.removeObject(document->projectPath() + QString::fromLatin1(suffix));
}

// The Escape key typed in the composition text is the cancel command: it leaves by the preference, and types
// nothing.
TEST_F(CompositionInspectorTest, TheEscapeKeyInTheTextLeaves)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    ASSERT_TRUE(text);
    const QString before = text->string();
    setDefault(QStringLiteral("PLMFullScreenEscapeClosesFullScreen"), false);
    // A real key event is sent to the widget, so the way from the key to the cancel command is
    // covered too; the earlier test on the preference calls the delegate directly.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(mode.isShowing());
    // With the preference off the key is neither a way out nor input: no escape character may end
    // up in the text.
    EXPECT_EQ(text->string(), before);
    setDefault(QStringLiteral("PLMFullScreenEscapeClosesFullScreen"), true);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(mode.isShowing());
}

// The comments page's delete button sends the margin's remove command: the selected card goes.
TEST_F(CompositionInspectorTest, TheDeleteButtonSendsTheMarginsRemoveCommand)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    mode.openInspectorOnComments();
    ASSERT_TRUE(mode.isInspectorVisible());
    ZRTTextView* text = mode.firstTextView();
    JXTextCommentsView* comments = mode.inspector().commentsView();
    ASSERT_TRUE(text && comments);
    // The comment needs characters to hang on, so the first three are selected before it is added.
    text->setSelectedRange(platform::Range(0, 3));
    comments->addCommentAtSelection();
    ASSERT_EQ(comments->numberOfComments(), 1);
    auto* remove = comments->parentWidget()->findChild<QToolButton*>(QStringLiteral("deleteCommentButton"));
    ASSERT_TRUE(remove);
    // The button carries a command id instead of calling the comments view directly. This check
    // separates a wrong id from a command that is sent correctly but not carried out.
    EXPECT_EQ(plmcommandsending::commandOf(remove), jxcommand::removeSelectedComments);
    // The command removes the selected cards, so index 0 is selected first; false replaces any
    // selection instead of adding to it.
    comments->selectCommentIndexes_byExtendingSelection(platform::IndexSet {0}, false);
    remove->click();
    EXPECT_EQ(comments->numberOfComments(), 0);
}
