#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QWidget>
#include <functional>

// Finding, sliding and detaching views (widgets), and their appearance.
namespace JXViewAdditions {

// The view itself when it is of the class, else the first one found depth-first through the children in
// their order; null when none.
JX_EXPORT QWidget* firstDescendantOfClass(QWidget* view, const QMetaObject& metaObject);
template <typename T> T* firstDescendantOfClass(QWidget* view)
{
    return static_cast<T*>(firstDescendantOfClass(view, T::staticMetaObject));
}

// Directions both views move in on screen; any other value is left.
enum JXSlideDirection : unsigned { JXSlideLeft = 0, JXSlideRight = 1, JXSlideDown = 2, JXSlideUp = 3 };

// Slides newView in over oldView: newView joins oldView's parent one frame away and both move by one width
// or height; when the animation has ended, oldView leaves its parent (hidden, without a parent, its owner's
// to keep or delete) and done runs. flipped says that y grows downwards, as in every Qt widget.
JX_EXPORT void slideReplacementView_overView_direction_flipped(QWidget* newView, QWidget* oldView, unsigned direction,
    bool flipped = true, int durationMilliseconds = 250, std::function<void()> done = {});

// The container's children taken out of it, top first (vertical) or left first; the container leaves its own
// parent and is deleted later. The caller gives the views their new parent.
JX_EXPORT QList<QWidget*> detachedViewArrayFromTemporarySuperview_vertical(QWidget* container, bool vertical);

// Whether the view is drawn in a dark appearance (its palette's window colour is dark). Qt knows no
// high-contrast appearance: highContrast is always false.
JX_EXPORT void getUsesDarkMode_highContrast(const QWidget* view, bool* dark, bool* highContrast);
JX_EXPORT bool usesDarkMode(const QWidget* view);

} // namespace JXViewAdditions
