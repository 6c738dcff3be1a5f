#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/LayoutConstraint.h"

#include <QList>

namespace JXLayoutConstraintAdditions {

// Copies the constraints that tie views to oldSuperview so that they tie the same views to newSuperview:
// used when a view's subviews move into a new container together with their rules. Only constraints whose
// items are each none, oldSuperview or one of its direct subviews are copied; the copies keep attributes,
// relation, multiplier and constant, and are new, inactive, of the default priority and without identifier.
// Empty when oldSuperview has no subviews.
JX_EXPORT QList<platform::LayoutConstraint> transplantedConstraints_fromSuperview_toSuperview(
    const QList<platform::LayoutConstraint>& constraints, const QWidget* oldSuperview, QWidget* newSuperview);

} // namespace JXLayoutConstraintAdditions
