/*
 * Carries layout rules over when views change container. Constraints tied only to the old
 * superview and its direct children are copied one by one, in order, with the old superview
 * swapped for the new one; the input list is left as it is.
 */
#include "framework/foundation/desktop/JXLayoutConstraintAdditions.h"

namespace JXLayoutConstraintAdditions {

namespace {

// A null item passes, since a constraint may have no second item.
bool isNoneOrOfSuperview(const QWidget* item, const QWidget* superview)
{
    return item == nullptr || item == superview || item->parentWidget() == superview;
}

} // namespace

QList<platform::LayoutConstraint> transplantedConstraints_fromSuperview_toSuperview(
    const QList<platform::LayoutConstraint>& constraints, const QWidget* oldSuperview, QWidget* newSuperview)
{
    QList<platform::LayoutConstraint> result;
    // Null must be ruled out first: the call needs an object, and a null superview would match
    // every parentless widget.
    if (oldSuperview == nullptr || oldSuperview->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
        return result;
    // Null items pass through unchanged, as oldSuperview is known to be set here.
    const auto moved = [&](QWidget* item) { return item == oldSuperview ? newSuperview : item; };
    for (const platform::LayoutConstraint& old : constraints) {
        if (!isNoneOrOfSuperview(old.firstItem, oldSuperview) || !isNoneOrOfSuperview(old.secondItem, oldSuperview))
            continue;
        platform::LayoutConstraint copy;
        copy.firstItem = moved(old.firstItem);
        copy.firstAttribute = old.firstAttribute;
        copy.relation = old.relation;
        copy.secondItem = moved(old.secondItem);
        copy.secondAttribute = old.secondAttribute;
        copy.multiplier = old.multiplier;
        copy.constant = old.constant;
        result.append(copy);
    }
    return result;
}

} // namespace JXLayoutConstraintAdditions
