/*
 * Searches widget trees, slides one widget in over another, empties a temporary container and
 * judges darkness from the palette. The slide only starts here and ends later from the event loop,
 * where the old view is detached and the callback runs. Detaching hands the caller parentless
 * widgets.
 */
#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <numeric>

namespace JXViewAdditions {

QWidget* firstDescendantOfClass(QWidget* view, const QMetaObject& metaObject)
{
    if (!view)
        return nullptr;
    // Subclasses count as matches too, which is what makes the cast in the template overload
    // valid.
    if (view->metaObject()->inherits(&metaObject))
        return view;
    for (QObject* child : view->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = firstDescendantOfClass(widget, metaObject))
                return found;
        }
    }
    return nullptr;
}

void slideReplacementView_overView_direction_flipped(QWidget* newView, QWidget* oldView, unsigned direction,
    bool flipped, int durationMilliseconds, std::function<void()> done)
{
    if (!newView || !oldView)
        return;
    const QRect frame = oldView->geometry();
    const int w = frame.width();
    const int h = frame.height();
    // With y growing downwards, "up" on screen is towards smaller y.
    const int upward = flipped ? -h : h;
    QPoint oldShift, newShift;
    switch (direction) {
    case JXSlideRight:
        oldShift = {w, 0};
        newShift = {-w, 0};
        break;
    case JXSlideUp:
        oldShift = {0, upward};
        newShift = {0, -upward};
        break;
    case JXSlideDown:
        oldShift = {0, -upward};
        newShift = {0, upward};
        break;
    default:
        oldShift = {-w, 0};
        newShift = {w, 0};
        break;
    }
    // setParent hides a widget, so show has to come after it; the geometry is set in between so
    // that the view first appears outside the frame.
    newView->setParent(oldView->parentWidget());
    newView->setGeometry(frame.translated(newShift));
    newView->show();

    auto* group = new QParallelAnimationGroup(oldView->parentWidget());
    // Neither animation has a start value, so each begins at the widget's geometry when the group
    // starts; newView must already be in its starting place.
    auto* oldAnimation = new QPropertyAnimation(oldView, "geometry", group);
    oldAnimation->setDuration(durationMilliseconds);
    oldAnimation->setEndValue(frame.translated(oldShift));
    auto* newAnimation = new QPropertyAnimation(newView, "geometry", group);
    newAnimation->setDuration(durationMilliseconds);
    newAnimation->setEndValue(frame);
    group->addAnimation(oldAnimation);
    group->addAnimation(newAnimation);
    // oldView is the context object: if it is destroyed before the end, neither the clean-up nor
    // done runs.
    QObject::connect(group, &QAbstractAnimation::finished, oldView, [oldView, done = std::move(done)] {
        oldView->hide();
        oldView->setParent(nullptr);
        if (done)
            done();
    });
    // The group deletes itself when it stops, and its two animations with it.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

QList<QWidget*> detachedViewArrayFromTemporarySuperview_vertical(QWidget* container, bool vertical)
{
    if (!container)
        return {};
    QList<QWidget*> views;
    // Child windows such as dialogs are not collected; they stay with the container and are
    // deleted with it.
    for (QObject* child : container->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            views.append(widget);
    }
    // Positions are noted while the views still have their parent, as they are relative to it and
    // may change on detaching.
    QList<QPoint> origins;
    for (QWidget* view : views)
        origins.append(view->pos());
    // The views must leave before the container is deleted, or it would delete them too.
    for (QWidget* view : views)
        view->setParent(nullptr);
    container->setParent(nullptr);
    container->deleteLater();
    // Indexes are sorted rather than views, so that each view stays matched to its origin: y
    // values 40, 0, 20 give the order 1, 2, 0. Views at equal positions keep their child order.
    QList<qsizetype> order(views.size());
    std::iota(order.begin(), order.end(), 0);
    // Top first on screen: y grows downwards.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return vertical ? origins[a].y() < origins[b].y() : origins[a].x() < origins[b].x();
    });
    QList<QWidget*> sorted;
    for (qsizetype index : order)
        sorted.append(views[index]);
    return sorted;
}

void getUsesDarkMode_highContrast(const QWidget* view, bool* dark, bool* highContrast)
{
    if (dark)
        *dark = usesDarkMode(view);
    if (highContrast)
        *highContrast = false;
}

bool usesDarkMode(const QWidget* view)
{
    // Without a view the application's default palette decides. Lightness runs from 0 to 1, and
    // exactly 0.5 counts as light.
    const QPalette palette = view ? view->palette() : QPalette();
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace JXViewAdditions
