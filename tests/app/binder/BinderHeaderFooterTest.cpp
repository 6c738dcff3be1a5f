// The sidebar's header and footer bars on their own: where the header puts a title and its colour chooser,
// its title colour and press highlight, the click that runs its action, and what the footer paints for each
// colour, appearance and divider state.

#include "app/binderview/PLMBinderFooterView.h"
#include "app/binderview/PLMBinderHeaderImageView.h"
#include "app/binderview/PLMBinderHeaderView.h"
#include "app/metadata/PLMViewAppearance.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/Responder.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace binderheaderfootertest {

// A responder that takes one command and appends its name on each run, so a test can read from the
// list both which command ran and how often. A header that sends any other command finds no
// handler registered here.
class RecordingTarget : public platform::Responder {
public:
    RecordingTarget()
    {
        commands().add(showContents, [this](QObject*) { performed << showContents.name(); });
    }
    // The command the header's button sends.
    inline static const platform::CommandId showContents {u"showContents"};
    QStringList performed;
};

// Answers the header's request with a menu it owns itself, so it has to outlive any use of that
// menu. A null asked means no header has asked yet.
class MenuSupplier : public PLMBinderHeaderViewMenuDelegate {
public:
    QMenu* contextualMenuForBinderHeaderView_event(PLMBinderHeaderView& header, QContextMenuEvent&) override
    {
        asked = &header;
        return &menu;
    }
    PLMBinderHeaderView* asked = nullptr;
    QMenu menu;
};

// Allows one step of 255 per channel, because fractions such as 0.1 (25.5 steps) round differently
// along different paths. An invalid colour compares like opaque black here, so validity has to be
// checked separately.
bool sameColor(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
        && std::abs(a.blue() - b.blue()) <= 1 && std::abs(a.alpha() - b.alpha()) <= 1;
}

// The colour the footer leaves at a point, painted over white.
QColor paintedAt(QWidget& view, QPoint point)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and a translucent paint needs a known base to mix with.
    image.fill(Qt::white);
    view.render(&image);
    return image.pixelColor(point);
}

QColor overWhite(const QColor& color)
{
    const double a = color.alphaF();
    // Blends one channel with white, whose channels are all 1. Black at 10 % gives 0 * 0.1 + 0.9 =
    // 0.9, about 230 of 255; the result is opaque.
    const auto mix = [a](double channel) { return channel * a + (1 - a); };
    return QColor::fromRgbF(float(mix(color.redF())), float(mix(color.greenF())), float(mix(color.blueF())));
}

} // namespace binderheaderfootertest

using namespace binderheaderfootertest;

TEST(BinderHeaderViewTest, ATitleIsCentredOrKeptWithinMarginsAndTheChooserFollowsIt)
{
    PLMBinderHeaderView header;
    const QString longTitle = QStringLiteral("A hoisted folder with a title far too long for a narrow sidebar");
    struct Case {
        const char* name;
        int width;
        QString title;
    };
    for (const Case& c :
        {Case {"short, wide bar", 300, QStringLiteral("Ideas")}, Case {"long, narrow bar", 160, longTitle}}) {
        SCOPED_TRACE(c.name);
        header.resize(c.width, 25);
        // The title is set after the resize because a hidden widget gets no resize event until it
        // is shown, and the geometry is read straight afterwards.
        header.setTitle(c.title);
        const QRect title = header.titleTextField()->geometry();
        const int natural = QFontMetrics(header.titleTextField()->font()).horizontalAdvance(c.title) + 4;
        // The branch is chosen from the measured text, since its width depends on the font in use.
        // If natural were 45 in a bar of 300, (300 - 45) / 2 is 127 and the title is centred; the
        // x check rounds 127.5 to 128 instead of cutting it.
        if ((c.width - natural) / 2 >= PLMBinderHeaderView::TitleMargin) {
            EXPECT_EQ(title.width(), natural);
            EXPECT_EQ(title.x(), qRound((c.width - natural) / 2.0));
            EXPECT_EQ(header.titleTextField()->text(), c.title);
        } else {
            EXPECT_EQ(title.x(), 39);
            // QRect::right() is the last column inside the rectangle, hence the + 1. In the bar of
            // 160 the title runs from 39 to 121, which leaves it 82 wide.
            EXPECT_EQ(title.right() + 1, c.width - 39) << "cut 39 points before the right edge";
            EXPECT_NE(header.titleTextField()->text(), c.title) << "the shown title is shortened";
        }
        // Holds for both branches: the chooser touches the end of the title as laid out, shortened
        // or not.
        EXPECT_EQ(header.colorChooserButton()->x(), title.right() + 1);
    }
    // Narrowing the bar lays the title out again.
    header.setTitle(QStringLiteral("Ideas"));
    header.show();
    header.resize(90, 25);
    // Lets the events from show and resize arrive before the geometry is read; no setTitle call
    // follows to lay the title out.
    QApplication::processEvents();
    EXPECT_EQ(header.titleTextField()->x(), 39);
    // Both margins come off the narrow bar: 90 - 39 - 39 = 12.
    EXPECT_EQ(header.titleTextField()->width(), 12);
}

TEST(BinderHeaderViewTest, TitleColourAndPressHighlightFollowTheBarsColour)
{
    PLMBinderHeaderView header;
    struct Case {
        QColor background;
        QColor title;
        QColor highlight;
    };
    // A dark bar takes a white title and highlight, a pale one black. Both cases run on the same
    // header, so the second also shows that an earlier colour is replaced.
    for (const Case& c : {Case {QColor::fromRgbF(0.15f, 0.2f, 0.45f), Qt::white, QColor::fromRgbF(1, 1, 1, 0.1f)},
             Case {QColor::fromRgbF(1.0f, 0.95f, 0.73f), Qt::black, QColor::fromRgbF(0, 0, 0, 0.1f)}}) {
        header.setBackgroundColor(c.background);
        EXPECT_EQ(header.titleTextField()->palette().color(QPalette::WindowText).rgb(), c.title.rgb());
        EXPECT_TRUE(sameColor(header.highlightColor(), c.highlight));
    }
}

TEST(BinderHeaderViewTest, AClickRunsTheActionOnlyWithATargetThatTakesIt)
{
    PLMBinderHeaderView header;
    header.resize(200, 25);
    header.setBackgroundColor(Qt::white);
    RecordingTarget target;

    QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(header.isHighlighted()) << "no action: no highlight";
    // Ends the first press so that the next one starts from an unpressed bar.
    QTest::mouseRelease(&header, Qt::LeftButton, {}, QPoint(10, 10));

    header.setAction(platform::CommandId {u"showContents"});
    header.setTarget(&target);
    QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(header.isHighlighted());
    // The highlight shows over the bar while pressed: black at 10 % over white.
    EXPECT_TRUE(sameColor(paintedAt(header, QPoint(5, 5)), overWhite(QColor::fromRgbF(0, 0, 0, 0.1f))));
    QTest::mouseRelease(&header, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(header.isHighlighted());
    // Comparing the whole list proves the name and that one press and release ran the action
    // exactly once.
    EXPECT_EQ(target.performed, QStringList {QStringLiteral("showContents")});

    header.setAction(platform::CommandId {u"somethingElse"});
    QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(10, 10));
    // The one entry is left from the click before, so an unchanged size means nothing new ran.
    EXPECT_EQ(target.performed.size(), 1) << "a target that does not take the action gets nothing";
    // The bottom line: black at 15 %.
    EXPECT_TRUE(sameColor(paintedAt(header, QPoint(5, 24)), overWhite(QColor::fromRgbF(0, 0, 0, 0.15f))));
}

TEST(BinderHeaderViewTest, ARightClickOnTheHeaderOrItsImageShowsTheDelegatesMenu)
{
    PLMBinderHeaderView header;
    header.resize(200, 25);
    MenuSupplier supplier;
    header.setMenuDelegate(&supplier);
    auto* image = new PLMBinderHeaderImageView(&header);
    image->setGeometry(4, 4, 16, 16);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(8, 8), image->mapToGlobal(QPoint(8, 8)));
    // The event goes to the image, not the header, so the check below shows that the image's
    // clicks reach the header's delegate. sendEvent returns only once the event is handled, so a
    // menu run modally would hold the test here.
    QApplication::sendEvent(image, &click);
    EXPECT_EQ(supplier.asked, &header);
    supplier.menu.close();
}

TEST(BinderFooterViewTest, TheFooterPaintsItsColourAndDividerForEachCase)
{
    PLMBinderFooterView footer;
    footer.resize(120, 22);
    using PLMViewAppearance::Appearance;
    const auto named = [](const char* name, bool dark) {
        return platform::NamedColorCatalog::main().colorNamed(QString::fromLatin1(name), dark);
    };
    const QColor lilac = QColor::fromRgbF(0.83f, 0.86f, 1.0f);
    struct Case {
        const char* name;
        QColor background;
        Appearance appearance;
        quint64 style;
        QColor fill;
        QColor divider; // invalid: none
    };
    // The footer's divider state stays false here: it follows no list.
    for (const Case& c : {
             Case {"no colour, light", QColor(), Appearance::Light, 0, QColor::fromRgbF(0.98f, 0.98f, 0.98f),
                 QColor::fromRgbF(0.82f, 0.82f, 0.82f)},
             Case {"no colour, dark", QColor(), Appearance::Dark, 0, QColor::fromRgbF(0.15f, 0.15f, 0.15f),
                 named("PlumenerTertiaryLabelColor", true)},
             Case {"a colour, nothing scrolls", lilac, Appearance::Light, 0, lilac, QColor()},
         }) {
        SCOPED_TRACE(c.name);
        // One footer serves all cases, so each round sets appearance, colour and style again and
        // nothing carries over from the previous one.
        PLMViewAppearance::setAppearance(&footer, c.appearance);
        footer.setBackgroundColor(c.background);
        footer.setFooterStyle(c.style);
        EXPECT_TRUE(sameColor(footer.currentFillColor(), c.fill));
        // Checked apart from the colour itself, because sameColor cannot tell an invalid colour
        // from opaque black.
        EXPECT_EQ(footer.currentDividerColor().isValid(), c.divider.isValid());
        EXPECT_TRUE(sameColor(paintedAt(footer, QPoint(60, 12)), c.fill));
        const QColor top = paintedAt(footer, QPoint(60, 0));
        if (c.divider.isValid()) {
            EXPECT_TRUE(sameColor(footer.currentDividerColor(), c.divider));
            // A translucent divider shows over the fill.
            const double a = c.divider.alphaF();
            // Each channel is divider * a + fill * (1 - a). An opaque divider comes out unchanged;
            // a white one at 25 % over the 0.15 fill would give 0.25 + 0.1125 = 0.3625.
            const QColor expected = QColor::fromRgbF(float(c.divider.redF() * a + c.fill.redF() * (1 - a)),
                float(c.divider.greenF() * a + c.fill.greenF() * (1 - a)),
                float(c.divider.blueF() * a + c.fill.blueF() * (1 - a)));
            EXPECT_TRUE(sameColor(top, expected)) << top.name().toStdString();
        } else {
            // Without a divider the top row has to match the rest of the bar.
            EXPECT_TRUE(sameColor(top, c.fill));
        }
    }
    // Shows that the catalog's dark flag really selects another colour for this name.
    EXPECT_FALSE(named("PlumenerQuaternaryLabelColor", false) == named("PlumenerQuaternaryLabelColor", true));
}

TEST(BinderFooterViewTest, TheDividerShowsUnlessTheListCannotScroll)
{
    struct Case {
        bool hasVertical, verticalShown, hasHorizontal, horizontalShown, draws;
    };
    // The divider is dropped only when the list has at least one scroller and every scroller it
    // has is hidden. One visible scroller is enough to draw it, and so is having none at all, as
    // the last case shows.
    for (const Case& c : {Case {true, true, false, false, true}, Case {true, false, false, false, false},
             Case {true, false, true, false, false}, Case {true, false, true, true, true},
             Case {false, false, false, false, true}}) {
        EXPECT_EQ(PLMBinderFooterView::drawsDividerForScrollers(
                      c.hasVertical, c.verticalShown, c.hasHorizontal, c.horizontalShown),
            c.draws)
            << c.hasVertical << c.verticalShown << c.hasHorizontal << c.horizontalShown;
    }
}
