// The plain background, fill, divider and small views, and the colour value transformer.

#include "framework/controls/JXArchivedDataValueTransformer.h"
#include "framework/controls/JXBackgroundBox.h"
#include "framework/controls/JXBackgroundView.h"
#include "framework/controls/JXBorderedView.h"
#include "framework/controls/JXBrightGrayView.h"
#include "framework/controls/JXEditingPlaceholderTextField.h"
#include "framework/controls/JXFadingView.h"
#include "framework/controls/JXFillView.h"
#include "framework/controls/JXFirstResponderTextField.h"
#include "framework/controls/JXFramedWhiteView.h"
#include "framework/controls/JXSlidingSuperview.h"
#include "framework/controls/JXSuperviewNotifyingView.h"
#include "framework/controls/JXView.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QFont>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Colour put under the views before they paint; a pixel that still has it was left alone by the
// view.
const QColor Behind(0, 255, 0);

// Paints a view over the marker colour. The image takes the view's size, so the view must be
// resized first.
QImage painted(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Behind);
    // Passing DrawChildren alone leaves out DrawWindowBackground. With that flag Qt would first
    // fill the view with its palette background and hide which pixels the view itself leaves
    // alone.
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The views take their appearance from the palette, so setting this one on a view or its parent
// makes it dark without touching the system.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    return palette;
}

} // namespace

TEST(PlainViewsTest, ABorderedViewOf100By50DrawsItsFourLinesOnly)
{
    // The side lines start at 1 and are 48 high, between the top row 0 and the bottom row 49, so
    // no corner is painted twice, which would show with a translucent colour.
    EXPECT_EQ(JXBorderedView::borderLineRects(QSize(100, 50)),
        (QList<QRect> {QRect(0, 0, 100, 1), QRect(0, 49, 100, 1), QRect(0, 1, 1, 48), QRect(99, 1, 1, 48)}));
    JXBorderedView view;
    view.resize(100, 50);
    EXPECT_EQ(view.borderType(), 2U);
    const QImage grey = painted(view);
    EXPECT_EQ(grey.pixelColor(50, 0).rgb(), QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb());
    EXPECT_EQ(grey.pixelColor(0, 25).rgb(), QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb());
    EXPECT_EQ(grey.pixelColor(50, 25), Behind);
    // The first pixel inside the corner: the lines are one pixel thick.
    EXPECT_EQ(grey.pixelColor(1, 1), Behind);
    // The type picks the colour: 2 is the fixed light grey, 1 black or white by appearance, and 0
    // the tertiary label colour.
    view.setBorderType(1);
    EXPECT_EQ(painted(view).pixelColor(99, 25), QColor(Qt::black));
    view.setPalette(darkPalette());
    EXPECT_EQ(painted(view).pixelColor(99, 25), QColor(Qt::white));
    view.setBorderType(0);
    EXPECT_EQ(view.borderColor(), platform::tertiaryLabelColor(darkPalette()));
}

TEST(PlainViewsTest, BackgroundViewsInTheDarkAppearance)
{
    QWidget window;
    window.setPalette(darkPalette());
    // As a child it inherits the window's dark palette and needs none of its own.
    JXBackgroundView view(&window);
    view.resize(20, 20);
    view.setBackgroundColor(QColor(200, 0, 0));
    // In the dark a colour alone draws nothing; the view has to be told to draw there as well.
    EXPECT_EQ(painted(view).pixelColor(5, 5), Behind);
    view.setDrawsBackgroundInDarkMode(true);
    // With drawing allowed but no dark colour set, the ordinary colour is used; the dark one
    // replaces it once given.
    EXPECT_EQ(painted(view).pixelColor(5, 5), QColor(200, 0, 0));
    view.setDarkModeBackgroundColor(QColor(0, 0, 90));
    EXPECT_EQ(painted(view).pixelColor(5, 5), QColor(0, 0, 90));
    // Having no parent, it takes the application's palette instead of the dark one, and white is
    // its initial colour.
    JXBackgroundView light;
    light.resize(20, 20);
    EXPECT_EQ(painted(light).pixelColor(5, 5), QColor(Qt::white));

    // A background box without its own colour shows the window colour in both appearances.
    JXBackgroundBox box;
    EXPECT_EQ(box.fillColor(), platform::windowBackgroundColor(box.palette()));
    box.setLightModeFillColor(QColor(250, 240, 230));
    box.updateForCurrentAppearance();
    EXPECT_EQ(box.fillColor(), QColor(250, 240, 230));
    // Moving under the dark window is enough to change the fill, and the light colour is not
    // carried over to the dark. The box was declared after the window, so it is destroyed first
    // and the window never deletes it.
    box.setParent(&window);
    EXPECT_EQ(box.fillColor(), platform::windowBackgroundColor(darkPalette()));
}

TEST(PlainViewsTest, FramedBoxesNudgeSubviewsInsideTheirBorder)
{
    JXFramedWhiteView box;
    box.resize(100, 40);
    // Exactly as wide as the box less 2 at x = 1: moved to 0; lower than the box less 2 at y = 5: moved up.
    auto* fitting = new QWidget;
    fitting->setGeometry(1, 5, 98, 20);
    box.addSubview(fitting);
    EXPECT_EQ(fitting->geometry(), QRect(0, 4, 98, 20));
    auto* wide = new QWidget;
    wide->setGeometry(1, 0, 99, 40);
    box.addSubview(wide);
    // Being 99 wide it is not the exact 98 that moves a view to the left edge, and a height of 40
    // is not below the box's 38, so neither coordinate changes.
    EXPECT_EQ(wide->geometry(), QRect(1, 0, 99, 40));
    // The wide child covers this row, but a plain QWidget paints nothing here, so the border stays
    // visible.
    EXPECT_EQ(painted(box).pixelColor(50, 39).rgb(), QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb());
    JXBrightGrayView grey;
    grey.resize(60, 30);
    auto* inside = new QWidget;
    inside->setGeometry(3, 3, 20, 20);
    grey.addSubview(inside);
    // Both coordinates go down by one here although the width of 20 is far from filling the box of
    // 60.
    EXPECT_EQ(inside->geometry(), QRect(2, 2, 20, 20));
}

TEST(PlainViewsTest, TheTransformerKeepsColoursAndFontsAndRefusesTheRest)
{
    const QColor colour = QColor::fromRgbF(0.25f, 0.5f, 1.0f, 1.0f);
    const std::optional<QString> text = JXArchivedDataValueTransformer::transformedValue(colour);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->split(QLatin1Char(' ')).size(), 4);
    const std::optional<QVariant> back = JXArchivedDataValueTransformer::reverseTransformedValue(*text);
    ASSERT_TRUE(back);
    // Compared as 8-bit channels, so small rounding on the way through text does not matter.
    EXPECT_EQ(back->value<QColor>().rgba(), colour.rgba());

    QFont font(QStringLiteral("Serif"), 13);
    const std::optional<QString> fontText = JXArchivedDataValueTransformer::transformedValue(font);
    ASSERT_TRUE(fontText);
    const std::optional<QVariant> fontBack = JXArchivedDataValueTransformer::reverseTransformedValue(*fontText);
    ASSERT_TRUE(fontBack);
    EXPECT_EQ(fontBack->value<QFont>().pointSize(), 13);

    // A plain string, a number and a system colour's role are neither.
    EXPECT_FALSE(JXArchivedDataValueTransformer::transformedValue(QStringLiteral("red")));
    // A refusal is an empty optional, not a default colour or font, so callers can tell it from a
    // real value.
    EXPECT_FALSE(JXArchivedDataValueTransformer::transformedValue(42));
    EXPECT_FALSE(JXArchivedDataValueTransformer::reverseTransformedValue(QStringLiteral("just words")));
    EXPECT_FALSE(JXArchivedDataValueTransformer::reverseTransformedValue(QStringLiteral("system:textBackground")));
    EXPECT_FALSE(JXArchivedDataValueTransformer::reverseTransformedValue(7));
}

TEST(PlainViewsTest, AFillViewWithoutAColourDrawsNothingAndDisabledDrawsAtHalfAlpha)
{
    JXFillView view;
    view.resize(20, 10);
    view.setBordered(true);
    const QImage none = painted(view);
    // The view is bordered, but without a fill colour even its corner stays bare.
    EXPECT_EQ(none.pixelColor(0, 0), Behind);
    EXPECT_EQ(none.pixelColor(10, 5), Behind);
    view.setFillColor(QColor(255, 0, 0, 51));
    view.setEnabled(false);
    // Disabling sets the alpha to one half and does not halve it: 51 of 255 is 0.2 and would
    // otherwise become 0.1. QColor stores alpha as an integer, hence the tolerance.
    EXPECT_NEAR(view.effectiveFillColor().alphaF(), 0.5, 0.001);
    view.setEnabled(true);
    // The stored colour was never altered, so enabling brings the old alpha back.
    EXPECT_EQ(view.effectiveFillColor(), QColor(255, 0, 0, 51));
}

TEST(PlainViewsTest, JXViewBordersAndBackground)
{
    JXView view;
    view.resize(40, 20);
    // QMarginsF takes left, top, right, bottom, so this is a line at the top and one at the
    // bottom: rows 0 and 19 of 20.
    view.setBorders(QMarginsF(0, 1, 0, 1));
    view.setBorderColor(QColor(0, 0, 200));
    view.setBackgroundColor(QColor(250, 250, 0));
    QImage image = painted(view);
    EXPECT_EQ(image.pixelColor(20, 0), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(20, 19), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(0, 10), QColor(250, 250, 0));
    // Three colours: no borders.
    view.setBorderColors({Qt::red, Qt::red, Qt::red});
    // The widths are still set, but colours are needed for four sides, so a list of three gives no
    // bands at all.
    EXPECT_TRUE(view.borderBands(QSizeF(40, 20)).isEmpty());
    // Dark: no background, the left border in the tertiary label colour, the others as they are.
    view.setBorders(QMarginsF(2, 1, 0, 1));
    // The colours do not follow the order of the margins: the third one, blue, is the bottom edge,
    // while the bottom is the fourth margin.
    view.setBorderColors({Qt::red, Qt::red, Qt::blue, Qt::red});
    view.setPalette(darkPalette());
    image = painted(view);
    EXPECT_EQ(image.pixelColor(20, 10), Behind);
    EXPECT_EQ(image.pixelColor(20, 19), QColor(Qt::blue));
    // The left band comes first in the list, and its red has been replaced.
    EXPECT_EQ(view.borderBands(QSizeF(40, 20)).first().second, platform::tertiaryLabelColor(darkPalette()));
}

TEST(PlainViewsTest, FadingViewPatternsIgnoreTheAlpha)
{
    JXFadingView view;
    view.setBackgroundColor(QColor(10, 20, 30));
    view.setAlphaComponent(0.25);
    EXPECT_NEAR(view.effectiveBrush().color().alphaF(), 0.25, 0.001);
    QImage texture(4, 4, QImage::Format_ARGB32);
    texture.fill(Qt::red);
    view.setBackground(QBrush(texture));
    // A texture has no single colour to fade, so its brush is handed out unchanged although the
    // alpha is still 0.25.
    EXPECT_FALSE(view.allowsFade());
    EXPECT_EQ(view.effectiveBrush().style(), Qt::TexturePattern);
    // A plain colour replaces the texture and makes fading possible again.
    view.setBackgroundColor(Qt::black);
    view.fadeToAlpha(1.0, 50);
    // The fade needs a running event loop, which this macro keeps turning while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isFading(), 2000);
    // The fade must end on the target itself, not on a last step close to it.
    EXPECT_DOUBLE_EQ(view.alphaComponent(), 1.0);
}

TEST(PlainViewsTest, TextFieldsShowPlaceholderAndBackgroundOnlyWhenAsked)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new JXEditingPlaceholderTextField(&window);
    auto* hover = new JXFirstResponderTextField(&window);
    field->setPlaceholderString(QStringLiteral("Title"));
    // The string is kept aside and reaches Qt's own placeholder only while the field has the
    // focus.
    EXPECT_TRUE(field->placeholderText().isEmpty());
    window.show();
    // Widgets get keyboard focus only in the active window, so this has to come before setFocus.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Title"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    EXPECT_TRUE(field->placeholderText().isEmpty());

    EXPECT_FALSE(hover->drawsBackground());
    // A fully transparent base colour lets the window show through; drawing the background turns
    // its alpha to 255.
    EXPECT_EQ(hover->palette().color(QPalette::Base).alpha(), 0);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Sent straight to the field, so the result does not depend on where the real pointer is.
    QApplication::sendEvent(hover, &enter);
    EXPECT_TRUE(hover->drawsBackground());
    EXPECT_EQ(hover->palette().color(QPalette::Base).alpha(), 255);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hover, &leave);
    EXPECT_FALSE(hover->drawsBackground());
    hover->setFocus();
    QTRY_VERIFY(hover->hasFocus());
    // The pointer has left already, so the focus alone is enough for the background.
    EXPECT_TRUE(hover->drawsBackground());
}

TEST(PlainViewsTest, SlidingOffScreenReplacesAtOnceAndSuperviewMovesAreAnnounced)
{
    JXSlidingSuperview holder;
    auto* old = new QWidget(&holder);
    old->setGeometry(3, 4, 50, 60);
    auto* replacement = new QWidget;
    // The holder was never shown, so there is no slide to wait for and the results can be checked
    // directly afterwards.
    holder.replaceSubview_with_slideDirection(old, replacement, 1);
    EXPECT_EQ(replacement->parentWidget(), &holder);
    EXPECT_EQ(replacement->geometry(), QRect(3, 4, 50, 60));
    // The old view is released, not deleted; it now belongs to the caller, hence the delete below.
    // The replacement belongs to the holder.
    EXPECT_EQ(old->parentWidget(), nullptr);
    delete old;

    QWidget first;
    QWidget second;
    // Declared after both parents, so it is destroyed before them. The observers are added later
    // still, so this first parenting is not recorded.
    JXSuperviewNotifyingView view(&first);
    QStringList seen;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    platform::ObserverToken will(
        center, center.addObserver(JXViewWillChangeSuperviewNotification, &view, [&](const platform::Notification& n) {
            // The notice before the move carries the parent being left; a wrong or missing one
            // would show as "?".
            seen << QStringLiteral("will:")
                    + (n.userInfo.value(QStringLiteral("OldSuperview")).value<QWidget*>() == &first ? "first" : "?");
        }));
    platform::ObserverToken did(center,
        center.addObserver(JXViewDidChangeSuperviewNotification, &view,
            [&](const platform::Notification&) { seen << QStringLiteral("did"); }));
    view.setParent(&second);
    // One move gives exactly one pair, in this order.
    EXPECT_EQ(seen, (QStringList {QStringLiteral("will:first"), QStringLiteral("did")}));
    // Comes after the comparison, so anything this move announces does not count there.
    view.setParent(nullptr);
}
