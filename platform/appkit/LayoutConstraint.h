#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// A linear relation between one attribute of a view and another view's (or a constant): the description
// that views arranged by rules rather than by a layout object carry. It is a value: nothing lays views out
// from it by itself; whoever owns the views applies it.
struct LayoutConstraint {
    enum class Attribute {
        NotAnAttribute,
        Left,
        Right,
        Top,
        Bottom,
        Leading,
        Trailing,
        Width,
        Height,
        CenterX,
        CenterY,
        Baseline
    };
    enum class Relation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };
    static constexpr float RequiredPriority = 1000;

    QPointer<QWidget> firstItem;
    Attribute firstAttribute = Attribute::NotAnAttribute;
    Relation relation = Relation::Equal;
    QPointer<QWidget> secondItem;
    Attribute secondAttribute = Attribute::NotAnAttribute;
    double multiplier = 1;
    double constant = 0;
    float priority = RequiredPriority;
    QString identifier;
    bool active = false;

    bool operator==(const LayoutConstraint&) const = default;
};

} // namespace platform
