/*
 * Checks that items a widget draws itself reach assistive software as child elements with a role,
 * a place, texts and a focus action. A small test view answers questions about its items by index,
 * and the tests read the answers back through Qt's accessible interfaces for the view and its
 * children. The view also holds the switch that withdraws descriptions and the record of focus
 * requests, so a test can change an answer or see that a request arrived. The last tests build
 * elements directly, to compare them and to let one outlive its view.
 */
#include "framework/controls/JXAccessibilityElement.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Draws three items side by side: a button, a picture and a text; only the button takes the focus, only the
// text has a description.
class DrawnTestView : public QWidget, public JXAccessibilityElementParent {
public:
    DrawnTestView()
    {
        // Qt keeps the first interface it makes for an object, so the factory has to be in place
        // before a test queries the view.
        JXAccessibilityElement::installFactory();
        resize(300, 40);
    }
    int numberOfAccessibilityElements() const override { return 3; }
    QString roleOfAccessibilityElementAtIndex(qint64 index) const override
    {
        static const QString roles[]
            = {JXAccessibilityButtonRole, JXAccessibilityImageRole, JXAccessibilityStaticTextRole};
        // There is no bounds check: the index must be 0, 1 or 2, in step with the count of 3
        // above.
        return roles[index];
    }
    QRect itemRect(qint64 index) const { return QRect(int(10 + 100 * index), 5, 80, 30); }
    qint64 indexOfAccessibilityElementAtPoint(QPoint point) const override
    {
        // Item i covers x from 10 + 100 * i to 89 + 100 * i and y from 5 to 34, so the items never
        // overlap and the order of the search does not matter. A point in a gap gives -1.
        for (qint64 i = 0; i < 3; ++i)
            if (itemRect(i).contains(point))
                return i;
        return -1;
    }
    QPoint positionOfAccessibilityElementAtIndex(qint64 index) const override
    {
        return mapToGlobal(itemRect(index).topLeft());
    }
    QSize sizeOfAccessibilityElementAtIndex(qint64 index) const override { return itemRect(index).size(); }
    bool isAccessibilityElementAtIndexFocusable(qint64 index) const override { return index == 0; }
    unsigned answeredAccessibilityQuestions() const override
    {
        // The mask says which optional questions the view answers. Values are left out, which the
        // description test relies on when it expects a null value text.
        return AnswersTitle | AnswersFocus | (describes ? AnswersDescription : 0);
    }
    QString titleOfAccessibilityElementAtIndex(qint64 index) const override
    {
        return QStringLiteral("Item %1").arg(index);
    }
    QString descriptionOfAccessibilityElementAtIndex(qint64 index) const override
    {
        return index == 2 ? QStringLiteral("a text") : QString();
    }
    // Only records the index, so a test can tell which item was asked to take the focus, and how
    // often.
    void focusAccessibilityElementAtIndex(qint64 index) override { focused.append(index); }
    QString accessibilityLabelOfElementParent() const override { return QStringLiteral("drawn items"); }

    bool describes = true;
    QList<qint64> focused;
};

TEST(AccessibilityElement, DrawnViewAnswersItsItemsAsChildren)
{
    DrawnTestView view;
    view.show();
    // Screen positions are compared below, so the window has to be up before mapToGlobal is used
    // for the expected rectangles.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->text(QAccessible::Name), QStringLiteral("drawn items"));
    ASSERT_EQ(parent->childCount(), 3);
    const QAccessible::Role roles[] = {QAccessible::Button, QAccessible::Graphic, QAccessible::StaticText};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* child = parent->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), roles[i]);
        EXPECT_EQ(child->rect(), QRect(view.mapToGlobal(QPoint(10 + 100 * i, 5)), QSize(80, 30)));
        EXPECT_EQ(child->parent(), parent);
        EXPECT_EQ(child->text(QAccessible::Name), QStringLiteral("Item %1").arg(i));
        EXPECT_EQ(parent->indexOfChild(child), i);
    }
    // x 250 lies in item 2, which spans 210 to 289; x 95 further down falls between item 0, ending
    // at 89, and item 1, starting at 110.
    const QPoint onText = view.mapToGlobal(QPoint(250, 20));
    EXPECT_EQ(parent->childAt(onText.x(), onText.y()), parent->child(2));
    const QPoint between = view.mapToGlobal(QPoint(95, 20));
    EXPECT_EQ(parent->childAt(between.x(), between.y()), nullptr);
}

TEST(AccessibilityElement, FocusedSettableOnlyForFocusableItems)
{
    DrawnTestView view;
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&view);
    // isFocusedSettable is not part of QAccessibleInterface, hence the casts; they hold only while
    // the view's children are JXAccessibilityElement objects.
    auto* button = static_cast<JXAccessibilityElement*>(parent->child(0));
    auto* image = static_cast<JXAccessibilityElement*>(parent->child(1));
    EXPECT_TRUE(button->isFocusedSettable());
    EXPECT_TRUE(button->state().focusable);
    EXPECT_FALSE(image->isFocusedSettable());
    EXPECT_FALSE(image->state().focusable);
    // An item that cannot take the focus still has an action interface, but with an empty list of
    // actions.
    EXPECT_EQ(image->actionInterface()->actionNames(), QStringList());
    ASSERT_EQ(button->actionInterface()->actionNames(), QStringList {QAccessibleActionInterface::setFocusAction()});
    button->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    // The action has to travel from the element back to the view, once and with the button's own
    // index.
    EXPECT_EQ(view.focused, QList<qint64> {0});
}

TEST(AccessibilityElement, MissingDescriptionAnswersNone)
{
    DrawnTestView view;
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(parent->child(2)->text(QAccessible::Description), QStringLiteral("a text"));
    view.describes = false;
    // isNull is stricter than isEmpty: a null string means no answer at all. Item 2 is asked
    // because the view would still return a text for it if the mask were ignored.
    EXPECT_TRUE(parent->child(2)->text(QAccessible::Description).isNull());
    EXPECT_TRUE(parent->child(2)->text(QAccessible::Value).isNull()); // no values offered
}

TEST(AccessibilityElement, EqualElementsCompareEqual)
{
    DrawnTestView view, other;
    const JXAccessibilityElement a(1, JXAccessibilityImageRole, &view);
    const JXAccessibilityElement b(1, JXAccessibilityImageRole, &view);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), b.hash());
    // Each of these three differs from a in one part alone, the index, the role or the parent, so
    // all three must count in the comparison.
    EXPECT_FALSE(a == JXAccessibilityElement(2, JXAccessibilityImageRole, &view));
    EXPECT_FALSE(a == JXAccessibilityElement(1, JXAccessibilityButtonRole, &view));
    EXPECT_FALSE(a == JXAccessibilityElement(1, JXAccessibilityImageRole, &other));
    // Asked twice, the view hands out the same element.
    EXPECT_EQ(JXAccessibilityElement::elementWithIndex_role_parent(1, JXAccessibilityImageRole, &view),
        JXAccessibilityElement::elementWithIndex_role_parent(1, JXAccessibilityImageRole, &view));
    // An unknown role name falls back to the general Client role.
    EXPECT_EQ(JXAccessibilityElement::roleForName(QStringLiteral("AXNoSuchRole")), QAccessible::Client);
}

TEST(AccessibilityElement, ElementOfAGoneViewAnswersNothing)
{
    auto view = std::make_unique<DrawnTestView>();
    const JXAccessibilityElement element(0, JXAccessibilityButtonRole, view.get());
    EXPECT_TRUE(element.isValid());
    // The element is built apart from the view and survives it. From here on it must notice the
    // loss and give empty answers instead of calling the view.
    view.reset();
    EXPECT_FALSE(element.isValid());
    EXPECT_TRUE(element.text(QAccessible::Name).isNull());
    EXPECT_EQ(element.rect(), QRect());
    EXPECT_FALSE(element.isFocusedSettable());
}

} // namespace
