#include "framework/controls/JXActionAndMenuButton.h"
#include "framework/controls/JXColoredPopUpButton.h"
#include "framework/controls/JXHighlightedButton.h"
#include "framework/controls/JXIconTintingButton.h"
#include "framework/controls/JXMenuButton.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"

#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const platform::CommandId showColors {u"showColors"};

QPalette paletteWithWindow(const QColor& window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, window.lightnessF() < 0.5 ? Qt::white : Qt::black);
    return palette;
}

// The pop-up drawn on a plain background of the palette's window colour.
QImage rendered(QWidget& view, const QColor& background)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void sendEnter(QWidget& view)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&view, &enter);
}

void sendLeave(QWidget& view)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
}

// A white square icon of 16 x 16 points.
platform::Image whiteSquare()
{
    return platform::Image::drawn(QSizeF(16, 16), [](QPainter& painter) { painter.fillRect(0, 0, 16, 16, Qt::white); });
}

class ActionCounter : public platform::Responder {
public:
    std::function<void()> onAction;
    int sent = 0;
    ActionCounter()
    {
        commands().add(showColors, [this] {
            ++sent;
            if (onAction)
                onAction();
        });
    }
};

} // namespace

// The outline and the hover fill by pixel probes: black on light, white on dark, at the alphas of each state.
TEST(PaletteButtons, ColoredPopUpOutlineAndHoverFill)
{
    const struct {
        const char* name;
        QColor window;
        bool hover;
        double alpha;
    } cases[] = {
        {"light outline", QColor(255, 255, 255), false, 0.1},
        {"dark outline", QColor(0, 0, 0), false, 0.15},
        {"light hover", QColor(255, 255, 255), true, 0.075},
        {"dark hover", QColor(0, 0, 0), true, 0.1},
    };
    for (const auto& c : cases) {
        JXColoredPopUpButton popUp;
        popUp.setPalette(paletteWithWindow(c.window));
        popUp.resize(120, 22);
        popUp.addItem(QStringLiteral("Body"));
        if (c.hover)
            sendEnter(popUp);
        EXPECT_EQ(popUp.cell().isMouseOver(), c.hover) << c.name;
        const QImage image = rendered(popUp, c.window);
        const bool dark = c.window.lightness() < 128;
        const double target = dark ? 255 * c.alpha : 255 * (1 - c.alpha);
        // The outline's top edge (y = 2) halfway along, and a point inside the rounded rectangle.
        const QColor edge = image.pixelColor(60, 2);
        const QColor inside = image.pixelColor(60, 6);
        EXPECT_NEAR(edge.red(), target, 3) << c.name;
        EXPECT_NEAR(inside.red(), c.hover ? target : c.window.red(), 3) << c.name;
        // Nothing of its own left of the 4-point inset; the arrows get a frame 2 points narrower.
        EXPECT_EQ(image.pixelColor(2, 11).red(), c.window.red()) << c.name;
        EXPECT_EQ(popUp.lastArrowFrame(), QRectF(0, 0, 118, 22)) << c.name;
        // The background colour plays no part.
        popUp.setPopUpBackgroundColor(Qt::red);
        EXPECT_EQ(rendered(popUp, c.window).pixelColor(60, 6).green(), inside.green()) << c.name;
    }
    JXColoredPopUpButton popUp;
    popUp.resize(60, 22);
    sendEnter(popUp);
    sendLeave(popUp);
    EXPECT_FALSE(popUp.cell().isMouseOver());
    // Long titles are cut at their end.
    popUp.addItem(QStringLiteral("A very long typeface name indeed"));
    const QString drawn = popUp.drawnTitleForWidth(40);
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_TRUE(drawn.startsWith(QLatin1Char('A')));
}

TEST(PaletteButtons, HighlightedButtonTitleStartAndActionThatClosesItsWindow)
{
    QWidget window;
    window.resize(200, 60);
    auto* button = new JXHighlightedButton(QRectF(0, 0, 166, 21), &window);
    button->setTitle(QStringLiteral("Show Colors..."));
    EXPECT_EQ(button->action(), platform::command::orderFrontColorPanel);
    EXPECT_EQ(button->titleStartX(), 4);
    button->setIcon(whiteSquare());
    EXPECT_EQ(button->titleStartX(), 24);
    window.show();

    // Without a target nothing happens on release; with one the action goes to it once.
    sendEnter(*button);
    EXPECT_TRUE(button->isHighlighted());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button->isHighlighted());
    ActionCounter counter;
    button->setTarget(&counter);
    button->setAction(showColors);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(counter.sent, 1);
    EXPECT_TRUE(button->isHighlighted()); // the window stayed: lit until the mouse leaves
    // An action that hides the window: shown again, the button is not lit.
    counter.onAction = [&window] { window.hide(); };
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(counter.sent, 2);
    EXPECT_FALSE(button->isHighlighted());
    window.show();
    const QImage image = rendered(*button, Qt::white);
    EXPECT_EQ(image.pixelColor(100, 2).rgb(), QColor(Qt::white).rgb());
}

TEST(PaletteButtons, IconTintingFollowsTheTintAndTheImage)
{
    JXIconTintingButton button;
    // A tint set before any image changes nothing; the next image is shown tinted.
    button.setIconTintColor(Qt::red);
    EXPECT_TRUE(button.image().isNull());
    button.setImage(whiteSquare());
    const auto centre = [&button] { return button.image().rasterised(QSize(16, 16)).pixelColor(8, 8); };
    EXPECT_EQ(centre().rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(button.untintedImage().rasterised(QSize(16, 16)).pixelColor(8, 8).rgb(), QColor(Qt::white).rgb());
    button.setIconTintColor(Qt::blue);
    EXPECT_EQ(centre().rgb(), QColor(Qt::blue).rgb());
    // Clearing the tint shows the image as it is.
    button.setIconTintColor(QColor());
    EXPECT_EQ(centre().rgb(), QColor(Qt::white).rgb());
    // An appearance change tints again.
    button.setIconTintColor(Qt::green);
    button.setPalette(paletteWithWindow(Qt::black));
    EXPECT_EQ(centre().rgb(), QColor(Qt::green).rgb());
    EXPECT_FALSE(button.icon().isNull());
}

TEST(PaletteButtons, MenuButtonDropsItsMenuOnPress)
{
    std::vector<QMenu*> shown;
    JXActionAndMenuButton::setMenuPresenter([&shown](QMenu& menu, QPoint) { shown.push_back(&menu); });
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    menu.addAction(QStringLiteral("Two"));
    JXMenuButton button;
    button.resize(40, 20);
    button.setMenu(&menu);
    button.setMenu(&menu);
    EXPECT_EQ(menu.actions().size(), 2);
    button.show();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), &menu);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shown.size(), 1u);
    JXActionAndMenuButton::setMenuPresenter(nullptr);
}
