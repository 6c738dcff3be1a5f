// A screen reader's way onto a board with nothing selected, where Left and Right only beep: focusing a card through
// the accessibility interface selects it alone and gives the board the keys, so the arrows go on from that card.
#include "FakeCorkboardDataSource.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/ScrollView.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(CorkboardAccessibleFocus, FocusingACardSelectsItAndTheArrowsGoOnFromIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Another control has the keys at first, as the binder would.
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    auto* scrollView = new platform::ScrollView(&window);
    layout->addWidget(scrollView);
    auto* view = new JXCorkboardView;
    FakeCorkboardDataSource source;
    source.flatCount = 4;
    scrollView->setDocumentView(view);
    view->setDataSource(&source);
    view->setDelegate(&source);
    window.resize(1000, 700);
    window.show();
    other->setFocus(Qt::OtherFocusReason);
    int beeps = 0;
    const std::function<void()> oldBeep = platform::setBeepHandler([&beeps] { ++beeps; });
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };

    // With nothing selected the sideways arrows only beep.
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(view->selectedCardIndexes().isEmpty());

    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->childCount(), 5);
    QAccessibleActionInterface* action = board->child(2)->actionInterface();
    ASSERT_TRUE(action);
    action->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(view->selectedCardIndexes(), platform::IndexSet {2});
    EXPECT_EQ(window.focusWidget(), view);
    ASSERT_TRUE(window.focusWidget());
    // The keys now reach the board, which moves on from the focused card without a beep.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(window.focusWidget(), &right);
    EXPECT_EQ(view->selectedCardIndexes(), platform::IndexSet {3});
    EXPECT_EQ(beeps, 2);
    // The content area takes no focus and leaves the selection.
    EXPECT_FALSE(board->child(4)->state().focusable);
    EXPECT_EQ(board->child(4)->actionInterface(), nullptr);

    platform::setBeepHandler(oldBeep);
    view->setDelegate(nullptr);
    view->setDataSource(nullptr);
}
