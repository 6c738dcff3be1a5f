// The small controls: the filter bar layout, the search field's Escape and Return, formatting commands of
// the format-copying table, the light-grey button's title, the header selection button's content mark, the
// header icon and Tab in the tabbing text view.

#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/controls/JXFormatCopyingTableView.h"
#include "app/controls/JXLightGrayButton.h"
#include "app/controls/PLMFilteringControlsHolder.h"
#include "app/controls/PLMHeaderIcon.h"
#include "app/controls/PLMSearchField.h"
#include "app/controls/PLMTabbingTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/TableColumn.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// With Qt::transparent this gives an image that has a size but no visible pixel, so the content
// mark test can take any opaque pixel for the mark.
platform::Image squareImage(QSizeF size, QColor color)
{
    return platform::Image::drawn(
        size, [&](QPainter& painter) { painter.fillRect(QRectF(QPointF(0, 0), size), color); });
}

} // namespace

TEST(FilteringControlsHolder, ControlWidthsFollowTheBarWidth)
{
    struct Case {
        int width;
        PLMFilteringControlsHolder::ControlWidths widths;
    };
    // The three widths share the bar width less 14 for margins and gaps. At 564 the full widths
    // just fit (100 + 250 + 200 = 550), and a wider bar adds nothing. At 414 the first two are
    // down to 85 and 115 while the third keeps 200. Below that the third gives way: 300 - 14 - 85
    // - 115 = 86.
    const Case cases[] = {{564, {100, 250, 200}}, {700, {100, 250, 200}}, {414, {85, 115, 200}}, {300, {85, 115, 86}}};
    for (const Case& c : cases)
        EXPECT_EQ(PLMFilteringControlsHolder::controlWidthsForWidth(c.width), c.widths) << c.width;

    PLMFilteringControlsHolder holder;
    QWidget* controls[6];
    // Each control gets its own y and height, so the checks below show that the layout sets x and
    // width and leaves the other two alone.
    for (int i = 0; i < 6; ++i) {
        controls[i] = new QWidget(&holder);
        controls[i]->setGeometry(3, 4 + i, 50, 20 + i);
    }
    holder.setFilterCheckbox(controls[0]);
    holder.setFilterPopUp(controls[1]);
    holder.setPlacementPopUp(controls[2]);
    holder.setItemMetaDataPopUp(controls[3]);
    holder.setIncludedPopUp(controls[4]);
    holder.setLabelStatusPopUp(controls[5]);
    holder.resize(414, 60);
    holder.show();
    // The controls stand in pairs, one pair to a column. The columns start at 3, at 3 + 85 + 4 =
    // 92 and at 92 + 115 + 2 = 209; the last ends at 409, 5 short of the bar's 414.
    EXPECT_EQ(controls[0]->geometry(), QRect(3, 4, 85, 20));
    EXPECT_EQ(controls[1]->geometry(), QRect(3, 5, 85, 21));
    EXPECT_EQ(controls[2]->geometry(), QRect(92, 6, 115, 22));
    EXPECT_EQ(controls[3]->geometry(), QRect(92, 7, 115, 23));
    EXPECT_EQ(controls[4]->geometry(), QRect(209, 8, 200, 24));
    EXPECT_EQ(controls[5]->geometry(), QRect(209, 9, 200, 25));
}

namespace {

class EscapeRecorder : public PLMSearchFieldDelegate {
public:
    void searchFieldDidEscape(PLMSearchField& field) override
    {
        ++escapes;
        escapingWhenTold = field.isEscaping();
    }
    int escapes = 0;
    // Starts true, so that false can come only from a call made after the flag was cleared.
    bool escapingWhenTold = true;
};

} // namespace

TEST(SearchField, EscapeClearsTextOrTellsTheDelegateOnTheNextPass)
{
    PLMSearchField field;
    EscapeRecorder delegate;
    field.setDelegate(&delegate);
    int actions = 0;
    field.setAction([&] { ++actions; });

    // Not empty: cleared, the action sent, the delegate not told.
    field.setText(QStringLiteral("dragon"));
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(actions, 1);
    // Lets a deferred notice arrive if one was queued; without this the zero below would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.escapes, 0);

    // Empty: told once, on the next pass, with the escaping flag already clear.
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(delegate.escapes, 0);
    EXPECT_FALSE(field.isEscaping());
    QTRY_COMPARE(delegate.escapes, 1);
    EXPECT_FALSE(delegate.escapingWhenTold);
    // A second notice for the same key press would arrive during this wait.
    QTest::qWait(20);
    EXPECT_EQ(delegate.escapes, 1);
    // Still the one from clearing the text: Escape in an empty field does not send the action.
    EXPECT_EQ(actions, 1);

    // Return sends the action unless the field sends the whole string as it is typed.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions, 2);
    field.setSendsWholeSearchString(true);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions, 2);
}

namespace {

// Both validation methods say yes, so when a command is disabled the refusal comes from the table
// itself. The font and ruler commands are not overridden, which lets the test see what the table
// does with commands its delegate leaves alone.
class FormattingDelegate : public platform::TableViewDelegate, public JXFormatCopyingTableViewDelegate {
public:
    bool copyFormattingAtSelectionFromTableView(JXFormatCopyingTableView&) override
    {
        calls << QStringLiteral("copyFormatting");
        return true;
    }
    bool acceptFormattingPasteInTableView(JXFormatCopyingTableView&) override
    {
        calls << QStringLiteral("pasteFormatting");
        return true;
    }
    std::optional<bool> tableViewCanCopyFormattingAtSelection(JXFormatCopyingTableView&) override { return true; }
    std::optional<bool> tableViewCanAcceptFormattingPaste(JXFormatCopyingTableView&) override { return true; }
    QStringList calls;
};

class ThreeRows : public platform::TableViewDataSource {
public:
    int numberOfRows(platform::TableView&) override { return 3; }
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int row) override { return row; }
};

} // namespace

TEST(FormatCopyingTableView, FormattingCommandsGoToTheDelegateAndNeedARowToCopy)
{
    JXFormatCopyingTableView table;
    ThreeRows rows;
    FormattingDelegate delegate;
    platform::TableColumn column;
    column.identifier = QStringLiteral("Name");
    table.addTableColumn(column);
    table.setDataSource(&rows);
    table.setDelegate(&delegate);
    table.reloadData();
    int beeps = 0;
    // The beep handler is shared by the process, so the previous one is kept and put back at the
    // end of the test.
    const auto previousBeep = platform::setBeepHandler([&] { ++beeps; });

    // No row selected: Copy Formatting beeps although the delegate could copy; the paste needs no row.
    platform::MenuItemState item;
    EXPECT_FALSE(table.commandEnabled(platform::CommandId {u"copyFormatting"}, item));
    EXPECT_TRUE(table.commandEnabled(platform::CommandId {u"pasteFormatting"}, item));
    // Run although it validates off: the command checks the selection itself and beeps instead of
    // asking the delegate.
    table.runCommand(platform::CommandId {u"copyFormatting"}, nullptr);
    EXPECT_EQ(beeps, 1);
    table.runCommand(platform::CommandId {u"pasteFormatting"}, nullptr);
    EXPECT_EQ(delegate.calls, QStringList {QStringLiteral("pasteFormatting")});

    // With a row the copy reaches the delegate; what it does not do beeps and validates off.
    table.selectRowIndexes({1}, false);
    EXPECT_TRUE(table.commandEnabled(platform::CommandId {u"copyFormatting"}, item));
    table.copyFormatting();
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("copyFormatting"));
    EXPECT_FALSE(table.commandEnabled(platform::CommandId {u"copyFont"}, item));
    table.copyFont();
    table.pasteRuler();
    // One beep from the copy without a row, one from copyFont and one from pasteRuler.
    EXPECT_EQ(beeps, 3);
    // Answering a command is separate from being able to do it: pasteRuler has just beeped, yet
    // the table still claims it. Plain copy is not one of its formatting commands.
    EXPECT_TRUE(table.answersCommand(platform::CommandId {u"pasteRuler"}));
    EXPECT_FALSE(table.answersCommand(platform::CommandId {u"copy"}));
    platform::setBeepHandler(previousBeep);
}

TEST(LightGrayButton, TheTitleIsAttributedOnlyWhenThereIsOne)
{
    JXLightGrayButton button;
    button.setImage(squareImage(QSizeF(12, 12), Qt::red));
    EXPECT_TRUE(button.attributedTitle().isEmpty());
    EXPECT_FALSE(button.image().isNull());

    button.setControlSize(JXLightGrayButton::ControlSize::Small);
    button.setAlignment(Qt::AlignLeft);
    button.setTitle(QStringLiteral("Options"));
    const platform::AttributedString& title = button.attributedTitle();
    ASSERT_EQ(title.string(), QStringLiteral("Options"));
    // 11 points is the title size that goes with the small control size.
    EXPECT_EQ(title.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 11);
    EXPECT_TRUE(title.attribute(platform::ForegroundColorAttributeName, 0).value<QColor>().isValid());
    EXPECT_FALSE(button.image().isNull());

    // The plate: opaque greys when light, white veils when dark; pressed over mouse-over over rest.
    EXPECT_EQ(JXLightGrayButton::bezelColor(false, false, false), QColor::fromRgbF(0.93f, 0.93f, 0.93f));
    // The arguments are pressed, mouse-over and dark, in that order. Pressed wins when the mouse
    // is over the button as well, as the third check shows.
    EXPECT_EQ(JXLightGrayButton::bezelColor(false, true, false), QColor::fromRgbF(0.88f, 0.88f, 0.88f));
    EXPECT_EQ(JXLightGrayButton::bezelColor(true, true, false), QColor::fromRgbF(0.82f, 0.82f, 0.82f));
    EXPECT_NEAR(JXLightGrayButton::bezelColor(true, false, true).alphaF(), 0.5, 0.01);
    EXPECT_NEAR(JXLightGrayButton::bezelColor(false, true, true).alphaF(), 0.4, 0.01);
    EXPECT_NEAR(JXLightGrayButton::bezelColor(false, false, true).alphaF(), 0.25, 0.01);
}

TEST(HeaderSelectionButton, TheContentMarkIsADotNearTheTopRightCorner)
{
    JXBasicHeaderSelectionButton button;
    button.resize(30, 24);
    EXPECT_TRUE(button.isCheckable());
    platform::Image image = squareImage(QSizeF(10, 10), Qt::transparent);
    image.setTemplate(true);
    button.setImage(image);
    // Without the mark the button shows its image at the image's own size. With it, the shown
    // image grows to the whole button, 30 by 24, so that the dot can sit in the button's corner.
    EXPECT_EQ(button.shownImage().size(), QSizeF(10, 10));
    button.setShowsContentIndicator(true);
    const platform::Image marked = button.shownImage();
    ASSERT_EQ(marked.size(), QSizeF(30, 24));
    // The marked image must stay a template, or it would no longer be tinted like the plain one.
    EXPECT_TRUE(marked.isTemplate());
    const QImage pixels = marked.rasterised(QSize(30, 24));
    // Inset by 1 and 3: the dot spans x 23..27 and y 5..9.
    EXPECT_GT(qAlpha(pixels.pixel(25, 7)), 200);
    EXPECT_EQ(qAlpha(pixels.pixel(25, 12)), 0);
    EXPECT_EQ(qAlpha(pixels.pixel(15, 7)), 0);
    button.setImage(platform::Image());
    // Taking the image away also drops both prepared images, even though the content mark is still
    // switched on.
    EXPECT_TRUE(button.emptyImage().isNull() && button.contentImage().isNull());
}

namespace {

// Stands in for the real drag, which would run its own event loop until the mouse button is
// released. It reports a copy, so the test can follow that result to the partner.
class DragRecordingIcon : public PLMHeaderIcon {
public:
    using PLMHeaderIcon::PLMHeaderIcon;
    int drags = 0;

protected:
    Qt::DropAction runDrag(QDrag&) override
    {
        ++drags;
        return Qt::CopyAction;
    }
};

// The icon's partner. The test links the two just by making the bar the icon's parent widget.
class HeaderBar : public QWidget, public PLMHeaderIconPartner {
public:
    std::optional<std::unique_ptr<QMimeData>> pasteboardWriterForHeaderIcon(PLMHeaderIcon&) override
    {
        ++writersAsked;
        auto data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("item"));
        return data;
    }
    void headerIcon_draggingSession_endedAtPoint_operation(
        PLMHeaderIcon&, QDrag&, QPoint, Qt::DropAction operation) override
    {
        ended = operation;
    }
    int writersAsked = 0;
    // Starts as the ignore action, so the copy action seen later must have come through the
    // end-of-drag call.
    Qt::DropAction ended = Qt::IgnoreAction;
};

} // namespace

TEST(HeaderIcon, WithoutAnImageItNeitherDrawsNorDrags)
{
    HeaderBar bar;
    auto* icon = new DragRecordingIcon(&bar);
    icon->resize(20, 16);
    EXPECT_FALSE(icon->beginDraggingFromPoint(QPoint(5, 5)));
    // The missing image stops the drag before the partner is asked for any data.
    EXPECT_EQ(bar.writersAsked, 0);
    QImage canvas(20, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is compared.
    canvas.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget background out of the picture, so
    // whatever lands on the canvas was painted by the icon.
    icon->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(canvas, [] {
        QImage empty(20, 16, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }());

    icon->setImage(squareImage(QSizeF(8, 8), Qt::blue));
    EXPECT_FALSE(icon->desaturatedImage().isNull());
    EXPECT_TRUE(icon->beginDraggingFromPoint(QPoint(5, 5)));
    EXPECT_EQ(bar.writersAsked, 1);
    EXPECT_EQ(icon->drags, 1);
    EXPECT_EQ(bar.ended, Qt::CopyAction);
    icon->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    // The middle of the 20 by 16 icon, which the 8 by 8 image covers.
    EXPECT_EQ(QColor(canvas.pixel(10, 8)), QColor(Qt::blue));
    icon->setIconDesaturated(true);
    icon->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor grey(canvas.pixel(10, 8));
    // The canvas still holds the blue image from before, with red 0 and blue 255, so this fails
    // unless the desaturated one is painted over it.
    EXPECT_EQ(grey.red(), grey.blue());
}

TEST(TabbingTextView, TabMovesTheFocusInsteadOfTyping)
{
    // Qt's tab order follows the order in which the children are created: before, text, after.
    // Creating them in another order would change where Tab leads.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* text = new PLMTabbingTextView(&window);
    auto* after = new QLineEdit(&window);
    text->setGeometry(0, 30, 200, 100);
    after->move(0, 140);
    window.show();
    window.activateWindow();
    // A widget reports the focus only while its window is active, so the checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    text->setFocus();
    ASSERT_TRUE(text->hasFocus());
    // Sent to whichever widget holds the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    text->setFocus();
    // Qt reports Shift+Tab as the Backtab key with Shift held.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
    // Neither key press left a tab character in the text.
    EXPECT_EQ(text->textStorage()->length(), 0);
}
