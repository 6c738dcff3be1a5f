// On a real display: composition mode's inspector over the composition window, in its notes, picture,
// bookmarks and comments modes.

#include "tests/app/composition/CompositionTestSupport.h"
#include "tests/support/DisplayRun.h"

#include "app/composition/PLMCompositionInspector.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>

// Drives one composition window through four of the inspector's modes on a real screen and saves a
// screenshot after each. The single test builds on its own earlier steps: the panel opened for the
// notes stays open for the picture, the bookmarks and the comments, and the same item, s1,
// supplies the notes and the picture. Each step first puts its data into the project or the text,
// then switches the mode, lets events run and checks the panel before grabbing the screen.
class CompositionInspectorDisplayTest : public CompositionWindowTest { };

TEST_F(CompositionInspectorDisplayTest, TheInspectorShowsItsNotesPictureAndCommentsOverAComposition)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    // Two documents are shown, yet the inspector has to describe just one of them; the title check
    // below expects s1, the first.
    mode.setBinderDocuments(items({QStringLiteral("s1"), QStringLiteral("s2")}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mode.window()));
    const PLMBinderDocumentPointer first = item(QStringLiteral("s1"));

    // Notes and synopsis of the current document.
    document->notesTextStorageForBinderDocument(first)->setAttributedString(
        platform::AttributedString(QStringLiteral("Notes of the first scene: the rain, the station, the letter.")));
    document->synopsisTextStorageForBinderDocument(first)->setAttributedString(
        platform::AttributedString(QStringLiteral("She waits for the last train.")));
    mode.toggleInspector();
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::NotesMode);
    ASSERT_TRUE(panel.panel()->isVisible());
    // QTest::qWait keeps handling events while it waits, so layout and painting can finish before
    // the screen is grabbed. A blocking sleep would leave them queued.
    QTest::qWait(300);
    EXPECT_EQ(panel.titleField()->text(), QStringLiteral("s1"));
    ASSERT_TRUE(panel.notesTextView()->textStorage());
    EXPECT_TRUE(panel.notesTextView()->textStorage()->string().startsWith(QStringLiteral("Notes of the first")));
    // Window id 0 grabs the whole screen, which puts the panel and the composition window behind
    // it into one picture.
    mode.window()->screen()->grabWindow(0).save(
        testtools::screenshotPath(QStringLiteral("composition-inspector-notes.png")));

    // A picture stored for the document.
    const QByteArray png = testpictures::png(QSize(120, 80), QColor(30, 90, 160));
    ASSERT_TRUE(mode.project().saveIndexCardPictureData(first, png, QStringLiteral("picture.png")));
    panel.changeMetaDataViewed(PLMCompositionInspector::PictureMode);
    panel.reloadSynopsisImage();
    QTest::qWait(300);
    EXPECT_TRUE(panel.pictureView()->hasImage());
    mode.window()->screen()->grabWindow(0).save(
        testtools::screenshotPath(QStringLiteral("composition-inspector-picture.png")));

    // The project's bookmarks over the preview of the selected one.
    document->setProjectBookmarks({QVariantMap {{PLMBookmarkDocumentUUIDKey, uuids.value(QStringLiteral("s2"))}}});
    panel.changeMetaDataViewed(PLMCompositionInspector::ProjectBookmarksMode);
    QTest::qWait(300);
    EXPECT_EQ(panel.bookmarks().size(), 1);
    // No row is selected by the test, so a filled preview means the list selected its only
    // bookmark itself.
    EXPECT_TRUE(panel.bookmarksPreview()->binderDocument());
    mode.window()->screen()->grabWindow(0).save(
        testtools::screenshotPath(QStringLiteral("composition-inspector-bookmarks.png")));

    // A comment in the text, listed in the comments mode.
    const auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Too early for the train?")));
    // The comment travels as an attribute of the first five characters, so s1 needs at least that
    // much text.
    mode.firstTextView()->textStorage()->addAttribute(
        JXCommentAttributeName, platform::identityValue(comment), platform::Range(0, 5));
    // Here the mode is not set on the panel: the controller's own command must move an inspector
    // that is already open from the bookmarks to the comments.
    mode.openInspectorOnComments();
    QTest::qWait(300);
    EXPECT_EQ(mode.inspectorViewMode(), PLMCompositionInspector::CommentsMode);
    EXPECT_EQ(panel.currentTabIdentifier(), QStringLiteral("COMMENTS"));
    mode.window()->screen()->grabWindow(0).save(
        testtools::screenshotPath(QStringLiteral("composition-inspector-comments.png")));
    mode.closeWithoutFade();
}
