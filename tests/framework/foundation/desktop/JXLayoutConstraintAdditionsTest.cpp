/*
 * Checks which constraints are carried over when a view's direct subviews move to another
 * container, and what the copies look like. Each tie is built with tie(), passed through the
 * transplanting function and compared by its position in the result.
 */
#include "framework/foundation/desktop/JXLayoutConstraintAdditions.h"

#include <QWidget>
#include <gtest/gtest.h>

using platform::LayoutConstraint;
using Attribute = LayoutConstraint::Attribute;

namespace {

// Relation, multiplier, priority, identifier and active state stay at the defaults of
// LayoutConstraint; a test sets them afterwards where they matter.
LayoutConstraint tie(
    QWidget* first, Attribute firstAttribute, QWidget* second, Attribute secondAttribute, double constant = 0)
{
    LayoutConstraint constraint;
    constraint.firstItem = first;
    constraint.firstAttribute = firstAttribute;
    constraint.secondItem = second;
    constraint.secondAttribute = secondAttribute;
    constraint.constant = constant;
    return constraint;
}

} // namespace

TEST(JXLayoutConstraintAdditions, MovesTiesToTheNewContainerAndLeavesOutForeignViews)
{
    // Declared on the stack as the root: it deletes the other widgets, which are its descendants,
    // when the test ends.
    QWidget window;
    auto* content = new QWidget(&window);
    auto* text = new QWidget(content);
    auto* ruler = new QWidget(content);
    auto* grandchild = new QWidget(text);
    auto* container = new QWidget(&window);

    // Given values of its own in the remaining fields, to show which of them a copy keeps and
    // which it resets.
    LayoutConstraint toTop = tie(text, Attribute::Top, content, Attribute::Top, 8);
    toTop.relation = LayoutConstraint::Relation::GreaterThanOrEqual;
    toTop.multiplier = 2;
    toTop.priority = 250;
    toTop.identifier = "text top";
    toTop.active = true;
    const LayoutConstraint fixedWidth = tie(ruler, Attribute::Width, nullptr, Attribute::NotAnAttribute, 40);
    const LayoutConstraint between = tie(ruler, Attribute::Top, text, Attribute::Bottom);
    // Left out because grandchild is not a direct subview of content, although the other end is
    // content itself.
    const LayoutConstraint deeper = tie(grandchild, Attribute::Left, content, Attribute::Left);
    // Left out because its second end, window, is neither content nor one of its subviews.
    const LayoutConstraint outside = tie(text, Attribute::Left, &window, Attribute::Left);

    const QList<LayoutConstraint> moved
        = JXLayoutConstraintAdditions::transplantedConstraints_fromSuperview_toSuperview(
            {toTop, fixedWidth, deeper, between, outside}, content, container);

    // An ASSERT, since the lines below index the list. The three survivors keep their input order,
    // with deeper dropped from the middle.
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved[0].firstItem, text);
    EXPECT_EQ(moved[0].secondItem, container);
    EXPECT_EQ(moved[0].relation, LayoutConstraint::Relation::GreaterThanOrEqual);
    EXPECT_EQ(moved[0].multiplier, 2);
    EXPECT_EQ(moved[0].constant, 8);
    // A copy starts afresh: required, unnamed and not yet in force.
    EXPECT_EQ(moved[0].priority, LayoutConstraint::RequiredPriority);
    EXPECT_TRUE(moved[0].identifier.isEmpty());
    EXPECT_FALSE(moved[0].active);
    // Ties that do not mention content need no new end and come through equal to the originals.
    EXPECT_EQ(moved[1], fixedWidth);
    EXPECT_EQ(moved[2], between);
}

TEST(JXLayoutConstraintAdditions, NothingMovesFromAViewWithoutSubviews)
{
    QWidget empty;
    QWidget container;
    // Both ends are the superview itself, so no subview is there to be moved with it.
    const LayoutConstraint selfTie = tie(&empty, Attribute::Width, &empty, Attribute::Height);
    EXPECT_TRUE(
        JXLayoutConstraintAdditions::transplantedConstraints_fromSuperview_toSuperview({selfTie}, &empty, &container)
            .isEmpty());
}
