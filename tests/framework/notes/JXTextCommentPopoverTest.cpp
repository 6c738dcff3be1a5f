// The shared comment popover on a real text view (offscreen): editing, stepping, sizes, menus and the notes it
// refuses to show.
#include "framework/notes/JXTextCommentPopover.h"

#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentPopoverButtonImages.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentPopoverViewController.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

// Each test gets its own storage, text view and beep count, but the popover and its controller
// belong to one shared instance that outlives the test. Whatever one test leaves shown or set
// there would be met by the next, so TearDown closes the popover, and tests that change other
// shared state put it back themselves.
class CommentPopoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not stay installed once the fixture is
        // gone. The handler it replaces is kept and put back in TearDown.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        // From here the view shows the fixture's own storage, so what the popover changes through
        // the view can be read back from the storage directly.
        view.layoutManager()->replaceTextStorage(storage);
        view.resize(400, 200);
    }
    void TearDown() override
    {
        // Closing comes first, while view and storage still exist, because closing can save an
        // edit into the text. The pointer is null when nothing is shown, as after a close.
        if (platform::Popover* popover = JXTextCommentPopover::sharedInstance().popover())
            popover->close();
        platform::setBeepHandler(m_previousBeep);
    }

    JXTextCommentPopoverViewController& controller() { return JXTextCommentPopover::sharedInstance().viewController(); }
    platform::Popover* popover() { return JXTextCommentPopover::sharedInstance().popover(); }
    // Gives the comment object that the attribute carries at this character, or null where there
    // is none. It is the object itself and not a copy, so comparing two results tells whether an
    // anchor still holds the same comment or an edited replacement with the same ID.
    JXCommentRef commentAt(qsizetype index) const
    {
        return platform::identityObject<JXComment>(storage.attribute(JXCommentAttributeName, index));
    }
    void show(const JXCommentRef& comment, bool readOnly = false, const QVariantMap& options = {})
    {
        JXTextCommentPopover::showComment_inTextView_readOnly_options(comment, view, readOnly, options);
    }

    // Declared before the view, so it is destroyed after it and the view never outlives the text
    // it shows. In this text "Alpha" is at 0 to 4, "beta" at 6 to 9 and "delta" at 17 to 21, which
    // are the ranges the tests anchor notes on.
    JXTextStorage storage {QStringLiteral("Alpha beta gamma delta")};
    platform::TextView view;
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

TEST_F(CommentPopoverTest, EditThenClickOutsideIsOneUndoStepRestoringTheFormerComment)
{
    const JXCommentRef original = storage.addComment_atRange(AttributedString(QStringLiteral("Note")), Range(6, 4));
    // A foreign author makes two things visible: the label shows the name instead of "Comment:",
    // and saving an edit of the text hands the note to the current user.
    original->setAuthor(QStringLiteral("Other Author"));
    show(original);
    ASSERT_TRUE(popover() && popover()->isShown());
    EXPECT_EQ(controller().currentComment(), original);
    EXPECT_EQ(controller().currentCommentRange(), Range(6, 4));
    EXPECT_EQ(controller().commentTypeLabel()->text(), QStringLiteral("Other Author:"));
    // Not the default text: the insertion point waits at the end.
    EXPECT_EQ(controller().commentEditor()->selectedRange(), Range(4, 0));

    controller().commentEditor()->insertText(QStringLiteral(" more"));
    controller().commentEditor()->insertText(QStringLiteral(" text"));
    // Neither adding the note to the storage nor typing in the popover leaves a step in the text
    // view's undo manager. The typing is undone in the editor's own manager until the close turns
    // it into a single step here.
    ASSERT_FALSE(view.undoManager()->canUndo());
    popover()->close(); // what a click outside a transient popover does
    EXPECT_EQ(popover(), nullptr);

    // The save puts a new comment object on the anchor, with the same ID, and leaves the former
    // object as it was. That is what lets undo put the old object back instead of rebuilding it.
    const JXCommentRef edited = commentAt(6);
    ASSERT_TRUE(edited);
    EXPECT_NE(edited, original);
    EXPECT_EQ(edited->uniqueID(), original->uniqueID());
    EXPECT_EQ(edited->string(), QStringLiteral("Note more text"));
    EXPECT_EQ(edited->author(), JXComment::currentUserFullName());
    EXPECT_EQ(original->string(), QStringLiteral("Note"));
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Edit Comment"));
    // The editor's own undo steps are gone with the close.
    EXPECT_FALSE(controller().commentUndoManager().canUndo());

    // The edited comment is now the user's own.
    show(edited);
    EXPECT_EQ(controller().commentTypeLabel()->text(), QStringLiteral("Comment:"));
    popover()->close();

    // One step: its undo brings back the very comment object there was.
    view.undoManager()->undo();
    EXPECT_EQ(commentAt(6), original);
    // Nothing is left to undo after one step, so the two insertions were saved together.
    EXPECT_FALSE(view.undoManager()->canUndo());
}

TEST_F(CommentPopoverTest, NewCommentTextIsSelectedAndFootnoteLabels)
{
    // Without a text of its own the comment gets the default one. The popover selects all of it so
    // that typing replaces it, whereas a text already written only gets the insertion point at its
    // end.
    const JXCommentRef fresh = storage.addComment_atRange(std::nullopt, Range(0, 5));
    show(fresh);
    EXPECT_EQ(controller().commentEditor()->selectedRange(), Range(0, fresh->text().length()));
    const JXCommentRef footnote
        = storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("F")), Range(6, 4));
    footnote->setFootnoteNumber(12);
    show(footnote, false, {{JXTextCommentPopoverShowsFootnoteNumber, true}});
    EXPECT_EQ(controller().commentTypeLabel()->text(), QStringLiteral("Footnote (12):"));
    // Shown again without the option, the number goes: options hold for one showing and do not
    // carry over to the next, though the controller is the same.
    show(footnote);
    EXPECT_EQ(controller().commentTypeLabel()->text(), QStringLiteral("Footnote:"));
}

TEST_F(CommentPopoverTest, SteppingWrapsAroundAndDoesNothingWithOneNote)
{
    const JXCommentRef only = storage.addComment_atRange(AttributedString(QStringLiteral("1")), Range(0, 5));
    show(only);
    controller().navigate(JXTextCommentPopoverViewController::NextCommentTag);
    EXPECT_EQ(controller().currentComment(), only);
    controller().navigate(JXTextCommentPopoverViewController::PreviousCommentTag);
    EXPECT_EQ(controller().currentComment(), only);

    // The notes are added in the order of their anchors, at 0, 6 and 17, with a footnote in the
    // middle to check that stepping does not pass over footnotes.
    const JXCommentRef second = storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("2")), Range(6, 4));
    const JXCommentRef third = storage.addComment_atRange(AttributedString(QStringLiteral("3")), Range(17, 5));
    show(third);
    // From the last note, next wraps to the first one at 0; previous then wraps back to the one at
    // 17, and a further previous reaches the footnote at 6.
    controller().navigate(JXTextCommentPopoverViewController::NextCommentTag);
    EXPECT_EQ(controller().currentComment(), only);
    // Stepping also moves the text view along: the new anchor is selected and gets the find
    // indicator, while the popover stays open.
    EXPECT_EQ(view.selectedRange(), Range(0, 5));
    EXPECT_EQ(view.findIndicatorRange(), Range(0, 5));
    EXPECT_TRUE(popover() && popover()->isShown());
    controller().navigate(JXTextCommentPopoverViewController::PreviousCommentTag);
    EXPECT_EQ(controller().currentComment(), third);
    controller().navigate(JXTextCommentPopoverViewController::PreviousCommentTag);
    EXPECT_EQ(controller().currentComment(), second);
    EXPECT_EQ(controller().currentCommentRange(), Range(6, 4));
}

TEST_F(CommentPopoverTest, SizesFollowTheZoom)
{
    EXPECT_EQ(controller().initialPopoverSize(), QSize(250, 150));
    // The size does not grow in step with the zoom: 1.4 keeps 250 by 150, 2.0 gives 1.6 times that
    // and 3.0 only twice. The smaller factors come after larger ones, so the size must also shrink
    // back, not just grow.
    const std::pair<double, QSize> cases[]
        = {{2.0, QSize(400, 240)}, {1.4, QSize(250, 150)}, {3.0, QSize(500, 300)}, {1.0, QSize(250, 150)}};
    for (const auto& [scale, size] : cases) {
        controller().rescaleCommentEditorWithNewScaleFactor(scale);
        EXPECT_EQ(controller().scaledPopoverSize(), size) << scale;
        EXPECT_EQ(controller().view()->size(), size) << scale;
        // The editor takes the exact factor even where the popover keeps its size, as at 1.4.
        EXPECT_DOUBLE_EQ(controller().commentEditor()->scaleFactor(), scale);
    }
    // The zoom comes from the options, or from the text view's magnification when asked.
    const JXCommentRef comment = storage.addComment_atRange(AttributedString(QStringLiteral("n")), Range(0, 5));
    show(comment, false, {{JXTextCommentPopoverScaleFactor, 2.0}});
    EXPECT_EQ(controller().view()->size(), QSize(400, 240));
    view.setScaleFactor(3);
    show(comment, false, {{JXTextCommentPopoverScaleMatchesTextView, true}});
    EXPECT_EQ(controller().view()->size(), QSize(500, 300));
    view.setScaleFactor(1);
    // With neither option the popover returns to its initial size and does not keep the 500 by 300
    // of the showing before.
    show(comment);
    EXPECT_EQ(controller().view()->size(), QSize(250, 150));
}

TEST_F(CommentPopoverTest, ReadOnlyHidesDeleteButStillSteps)
{
    const JXCommentRef first = storage.addComment_atRange(AttributedString(QStringLiteral("1")), Range(0, 5));
    const JXCommentRef second = storage.addComment_atRange(AttributedString(QStringLiteral("2")), Range(6, 4));
    show(first, true);
    EXPECT_TRUE(controller().deleteButton()->isHidden());
    EXPECT_FALSE(controller().commentEditor()->isEditable());
    // Read-only bars changing the note, not moving between notes.
    controller().navigate(JXTextCommentPopoverViewController::NextCommentTag);
    EXPECT_EQ(controller().currentComment(), second);
    // A text view that takes no edits offers no menu to change the note.
    view.setEditable(false);
    EXPECT_EQ(controller().menuForBackgroundView(), nullptr);
    view.setEditable(true);
    // This showing is not read-only, so it has to bring back the delete button and the editable
    // editor that the first showing took away on the shared controller.
    show(first);
    EXPECT_FALSE(controller().deleteButton()->isHidden());
    EXPECT_TRUE(controller().commentEditor()->isEditable());
}

TEST_F(CommentPopoverTest, NoteWithoutAnchorBeepsAndIsNotShown)
{
    // Created but never added to the storage, so no character carries it and there is no range to
    // point the popover at.
    const JXCommentRef stray = JXComment::create(AttributedString(QStringLiteral("nowhere")));
    show(stray);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(!popover() || !popover()->isShown());

    // A storage that keeps no comments has no anchors at all.
    platform::TextStorage plain(QStringLiteral("plain text"));
    platform::TextView plainView;
    plainView.layoutManager()->replaceTextStorage(plain);
    JXTextCommentPopover::showComment_inTextView_options(stray, plainView, {});
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(!popover() || !popover()->isShown());

    // Deleting and stepping without a shown note beep too.
    controller().deleteComment();
    controller().navigate(JXTextCommentPopoverViewController::NextCommentTag);
    EXPECT_EQ(beeps, 4);
}

TEST_F(CommentPopoverTest, RecolouringAndConvertingKeepTheAuthor)
{
    const JXCommentRef theirs = storage.addComment_atRange(AttributedString(QStringLiteral("Theirs")), Range(6, 4));
    theirs->setAuthor(QStringLiteral("Colleague"));
    show(theirs);
    std::unique_ptr<platform::Menu> menu = controller().menuForBackgroundView();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("CommentsPopoverContextualMenu"));
    QStringList titles;
    for (platform::MenuItem* item : menu->items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    EXPECT_EQ(titles,
        QStringList({"Color:", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "-",
            "Convert to Default Formatting", "Convert to Footnote"}));

    // The item belongs to the menu, so this pointer is good only until the menu is built anew
    // below.
    platform::MenuItem* green = menu->itemWithTitle(QStringLiteral("Green"));
    controller().changeColorFromContextualMenu(*green);
    const JXCommentRef recoloured = commentAt(6);
    EXPECT_EQ(recoloured->color(), green->representedObject().value<QColor>());
    // Unlike an edit of the text, a change of colour or of kind leaves the author alone. The ID
    // stays too, so it still counts as the same note.
    EXPECT_EQ(recoloured->author(), QStringLiteral("Colleague"));
    EXPECT_EQ(recoloured->uniqueID(), theirs->uniqueID());
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Change Comment Color"));
    // Picking a colour also makes it the default for comments, which is state shared by the whole
    // program. Setting an invalid colour afterwards clears it again for the tests that follow.
    EXPECT_EQ(JXComment::defaultCommentColor(), recoloured->color());
    JXComment::setDefaultCommentColor(QColor());

    menu = controller().menuForBackgroundView();
    controller().changeFootnoteStatusFromMenu(*menu->itemWithTag(1));
    const JXCommentRef converted = commentAt(6);
    EXPECT_TRUE(converted->isFootnote());
    EXPECT_EQ(converted->author(), QStringLiteral("Colleague"));
    EXPECT_EQ(controller().commentTypeLabel()->text(), QStringLiteral("Footnote:"));
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Convert Comment"));
    // Closing without an edit of the text saves nothing more.
    const int steps = view.undoManager()->undoCount();
    popover()->close();
    EXPECT_EQ(view.undoManager()->undoCount(), steps);
    EXPECT_EQ(commentAt(6), converted);
}

TEST_F(CommentPopoverTest, DeletingRemovesAMarkerAnchorButKeepsWordAnchors)
{
    // The marker goes in at 5 and moves "beta" from 6 to 7, hence the anchor of the word comment
    // below.
    storage.replaceCharacters(Range(5, 0), QStringLiteral("*"));
    const JXCommentRef marker = storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("m")), Range(5, 1));
    const JXCommentRef word = storage.addComment_atRange(AttributedString(QStringLiteral("w")), Range(7, 4));
    const QVariantMap options {{JXTextCommentPopoverFootnoteMarker, QStringLiteral("*")}};
    show(word, false, options);
    controller().deleteComment();
    // The anchor "beta" is not the marker text, so only the note leaves it and the word stays.
    EXPECT_EQ(storage.string(), QStringLiteral("Alpha* beta gamma delta"));
    EXPECT_FALSE(commentAt(7));
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Delete Comment"));
    EXPECT_TRUE(!popover() || !popover()->isShown());
    show(marker, false, options);
    controller().deleteComment();
    // Here the anchor is exactly the marker given in the options, so the character is deleted with
    // its note. A single undo brings back both.
    EXPECT_EQ(storage.string(), QStringLiteral("Alpha beta gamma delta"));
    EXPECT_TRUE(storage.comments().isEmpty());
    view.undoManager()->undo();
    EXPECT_EQ(storage.string(), QStringLiteral("Alpha* beta gamma delta"));
    EXPECT_EQ(commentAt(5), marker);
}

TEST_F(CommentPopoverTest, AnchorRectangleSpansTheLinesAtTheFirstLinesHeight)
{
    // Long enough that, in a view 120 wide, the range wraps over at least three lines. With a
    // single line the first line's height and the height of all lines would be the same and the
    // test would prove nothing.
    storage.replaceCharacters(Range(0, storage.length()),
        QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen fourteen"));
    view.resize(120, 300);
    view.show();
    const Range range(4, 40);
    const QList<QRectF> lines
        = view.layoutManager()->rectsForCharacterRange(range, Range::notFound(), *view.textContainer());
    ASSERT_GE(lines.size(), 3);
    double left = lines.first().left();
    double right = lines.first().right();
    // The expected rectangle reaches from the leftmost to the rightmost edge of all lines, but
    // keeps the top and height of the first. Lines from 30 to 110 and from 0 to 95 would give 0 to
    // 110.
    for (const QRectF& line : lines) {
        left = std::min(left, line.left());
        right = std::max(right, line.right());
    }
    const QRectF expected
        = view.viewRectFromContainerRect(QRectF(left, lines.first().top(), right - left, lines.first().height()));
    EXPECT_EQ(JXTextCommentPopover::rectForCommentsRange_inTextView(range, view), expected);
    EXPECT_EQ(JXTextCommentPopover::textViewForCommentRange_layoutManager(range, *view.layoutManager()), &view);
    // Out of sight: the whole view.
    view.hide();
    EXPECT_EQ(
        JXTextCommentPopover::rectForCommentsRange_inTextView(range, view), QRectF(QPointF(0, 0), QSizeF(view.size())));
}

// Records the colour squares asked for.
class RecordingButtonImages : public JXCommentPopoverButtonImages {
public:
    QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor) override
    {
        squares.append({color, strokeColor});
        return {};
    }
    QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(QSizeF, QRectF, const QColor&, double) override
    {
        return {};
    }
    QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(QSizeF, QRectF, const QColor&, double) override
    {
        return {};
    }
    QList<std::pair<QColor, QColor>> squares;
};

TEST_F(CommentPopoverTest, ColourMenuTakesItsSquaresFromTheInstalledImages)
{
    RecordingButtonImages images;
    JXCommentPopoverButtonImages::install(&images);
    const JXCommentRef comment = storage.addComment_atRange(AttributedString(QStringLiteral("n")), Range(0, 5));
    show(comment);
    const std::unique_ptr<platform::Menu> menu = controller().menuForBackgroundView();
    // Taken out before the first ASSERT, which leaves the test at once when it fails. The
    // installed pointer refers to a local object and would otherwise outlive it.
    JXCommentPopoverButtonImages::install(nullptr);
    // One square for each of the six colours in the menu, in menu order, so index 2 is yellow,
    // after red and orange.
    ASSERT_EQ(images.squares.size(), 6);
    EXPECT_EQ(images.squares.at(2).first, JXComment::defaultYellowCommentColor());
    for (const auto& [color, stroke] : images.squares)
        EXPECT_EQ(stroke, QColor(Qt::black)); // a light view
}

TEST_F(CommentPopoverTest, DefaultFormattingResetIsAnEditorStepThatReachesTheTextOnSave)
{
    QFont big(QStringLiteral("Courier"));
    big.setPointSizeF(30);
    // The note starts at 30 points and the default attributes say 11, so each check below can tell
    // which formatting it reads.
    const JXCommentRef comment = storage.addComment_atRange(
        AttributedString(QStringLiteral("Styled"), {{platform::FontAttributeName, big}}), Range(0, 5));
    QFont plain(QStringLiteral("Helvetica"));
    plain.setPointSizeF(11);
    show(comment, false,
        {{JXTextCommentPopoverDefaultCommentAttributes,
            QVariant::fromValue(platform::Attributes {{platform::FontAttributeName, plain}})}});
    controller().convertToDefaultFormatting();
    EXPECT_EQ(controller().commentUndoManager().undoActionName(), QStringLiteral("Convert Comment Formatting"));
    const QFont reset
        = controller().commentEditor()->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>();
    EXPECT_EQ(reset.family(), plain.family());
    EXPECT_DOUBLE_EQ(reset.pointSizeF(), 11);
    // The reset has changed only the editor's copy; the comment in the text keeps its 30 points
    // until the popover closes.
    EXPECT_EQ(comment->text().attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 30);
    popover()->close();
    EXPECT_DOUBLE_EQ(commentAt(0)->text().attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 11);
    // The text view gets the usual name for a saved edit. The conversion's own name stays with the
    // editor's undo manager.
    EXPECT_EQ(view.undoManager()->undoActionName(), QStringLiteral("Edit Comment"));
}

} // namespace
