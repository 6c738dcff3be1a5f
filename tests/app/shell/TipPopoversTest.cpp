// A tour of tips offscreen: which tips show, their buttons and sizes, the confirmation when the user clicks
// away with tips left, and resuming at the same tip.

#include "app/shell/JXTipPopoversManager.h"
#include "app/shell/JXYellowTipView.h"
#include "platform/appkit/Beep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TipTour : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(200, 250, 500, 300);
        for (int i = 0; i < 3; ++i) {
            views[i] = new QWidget(&window);
            views[i]->setGeometry(30 + i * 150, 150, 100, 30);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        manager.setTips({tip(0, QStringLiteral("The binder holds your project.")),
            tip(1, QStringLiteral("Write here.")), tip(2, QStringLiteral("The inspector shows notes."))});
    }
    void TearDown() override { platform::setBeepHandler(previousBeep); }

    JXTip tip(int index, const QString& text)
    {
        JXTip tip;
        tip.view = views[index];
        tip.text = text;
        tip.identifier = index;
        return tip;
    }
    JXYellowTipView* shownTipView() const
    {
        return manager.popover() && manager.popover()->isShown()
            ? qobject_cast<JXYellowTipView*>(manager.popover()->contentView())
            : nullptr;
    }
    QAbstractButton* button(const char* name) const
    {
        JXYellowTipView* view = shownTipView();
        return view ? view->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    }
    // A click outside the transient popover, as the user clicks away. The offscreen platform leaves no
    // window active after a popup closes, where a desktop gives the activation back to the window.
    void clickAway()
    {
        QWidget* popup = manager.popover()->window();
        QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(-40, -40));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QWidget* views[3] {};
    JXTipPopoversManager manager;
    int beeps = 0;
    std::function<void()> previousBeep;
};

} // namespace

TEST_F(TipTour, TheFirstTipHasNoPreviousButtonAndNavigationSkipsHiddenViews)
{
    manager.showFirstTip();
    JXYellowTipView* first = shownTipView();
    ASSERT_TRUE(first);
    EXPECT_EQ(manager.currentTipIndex(), 0);
    EXPECT_TRUE(first->drawsBackground());
    EXPECT_TRUE(first->showsButtons());
    EXPECT_FALSE(button("previous"));
    ASSERT_TRUE(button("next"));
    EXPECT_EQ(button("next")->text(), QStringLiteral("Next"));
    // Text width at most 214, 26 around it and 25 for the buttons.
    const platform::AttributedString& text = first->text();
    const double width = std::min(214.0, JXYellowTipView::naturalWidthForText(text));
    EXPECT_EQ(first->width(), int(width + 26));
    EXPECT_EQ(first->height(), int(JXYellowTipView::heightForText_desiredWidth(text, width) + 26 + 25));

    // The middle view is hidden: Next goes from the first tip to the last, which has no Next button.
    views[1]->hide();
    button("next")->click();
    EXPECT_EQ(manager.currentTipIndex(), 2);
    EXPECT_FALSE(manager.isShowingConfirmation());
    EXPECT_TRUE(button("previous"));
    EXPECT_FALSE(button("next"));
    manager.showNextTip();
    EXPECT_EQ(beeps, 1);
    button("previous")->click();
    EXPECT_EQ(manager.currentTipIndex(), 0);

    // With only one showable tip there are no buttons and the view is 25 points shorter.
    views[2]->hide();
    manager.showTipAtIndex(0);
    JXYellowTipView* alone = shownTipView();
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->showsButtons());
    EXPECT_FALSE(button("previous") || button("next"));
    EXPECT_EQ(
        alone->height(), int(JXYellowTipView::heightForText_desiredWidth(alone->text(), alone->width() - 26) + 26));
}

TEST_F(TipTour, TipsInAnotherWindowOrOutOfSightAreSkipped)
{
    QWidget other;
    other.setGeometry(50, 50, 200, 100);
    auto* elsewhere = new QWidget(&other);
    elsewhere->setGeometry(10, 10, 50, 20);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A view scrolled out of sight in a scroll area.
    QScrollArea scroller(&window);
    scroller.setGeometry(0, 0, 100, 100);
    auto* content = new QWidget;
    content->resize(100, 1000);
    auto* farDown = new QWidget(content);
    farDown->setGeometry(0, 900, 50, 20);
    scroller.setWidget(content);
    scroller.show();

    JXTip notKey;
    notKey.view = elsewhere;
    notKey.text = QStringLiteral("Not the key window.");
    JXTip hidden;
    hidden.view = farDown;
    hidden.text = QStringLiteral("Scrolled away.");
    manager.setTips({notKey, hidden, tip(1, QStringLiteral("Write here."))});
    EXPECT_FALSE(manager.canShowTipAtIndex(0));
    EXPECT_FALSE(manager.canShowTipAtIndex(1));
    manager.showFirstTip();
    EXPECT_EQ(manager.currentTipIndex(), 2);
    EXPECT_FALSE(button("previous") || button("next"));

    manager.setTips({notKey, hidden});
    EXPECT_FALSE(manager.canShowTips());
    manager.showFirstTip();
    EXPECT_EQ(beeps, 1);
}

TEST_F(TipTour, ClickingAwayWithTipsLeftAsksAndShowTipsResumesAtTheSameTip)
{
    manager.setConfirmsDismissal(true);
    manager.showFirstTip();
    button("next")->click();
    ASSERT_EQ(manager.currentTipIndex(), 1);
    EXPECT_FALSE(manager.isShowingConfirmation());

    clickAway();
    ASSERT_TRUE(manager.isShowingConfirmation());
    JXYellowTipView* confirmation = shownTipView();
    ASSERT_TRUE(confirmation);
    EXPECT_FALSE(confirmation->drawsBackground());
    EXPECT_EQ(confirmation->text().string(), QStringLiteral("Do you want to dismiss the tips?"));
    ASSERT_TRUE(button("showTips") && button("dismiss"));
    EXPECT_EQ(button("showTips")->text(), QStringLiteral("Show Tips"));

    button("showTips")->click();
    EXPECT_FALSE(manager.isShowingConfirmation());
    EXPECT_EQ(manager.currentTipIndex(), 1);
    ASSERT_TRUE(shownTipView());
    EXPECT_TRUE(shownTipView()->drawsBackground());

    // Asked again and dismissed: nothing is shown.
    clickAway();
    ASSERT_TRUE(manager.isShowingConfirmation());
    button("dismiss")->click();
    EXPECT_FALSE(manager.isShowingConfirmation());
    EXPECT_FALSE(shownTipView());

    // Clicking away from the last tip closes it without asking.
    manager.showTipAtIndex(2);
    clickAway();
    EXPECT_FALSE(manager.isShowingConfirmation());
    EXPECT_FALSE(shownTipView());
}
