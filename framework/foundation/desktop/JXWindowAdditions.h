#pragma once

#include "framework/AppKitExport.h"

#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

// Focus ("first responder") and placement of windows. The first responder is the window's focus widget; a
// text field is a QLineEdit; the editor of a cell of an item view (table or outline) counts as that cell's
// text field.
namespace JXWindowAdditions {

// Ends editing in the window so that the value being edited is committed (an open cell editor commits and
// closes), then gives the focus back to what had it, unless that was a text field (which would start a new
// edit).
JX_EXPORT void endEditingAndCommit(QWidget* window);
// The focus as it can be given back: the focus widget, or for a cell being edited its item view with the
// cell's row and column (-1 when none).
JX_EXPORT void getFirstResponderIgnoringFieldEditor_tableViewTextFieldHasFocus_row_column(
    const QWidget* window, QWidget** responder, bool* tableViewTextFieldHasFocus, int* row, int* column);
// Gives the focus back: a cell of an item view of this window is edited again when the row and column are
// still there; otherwise the responder, when it belongs to this window, gets the focus.
JX_EXPORT void restoreFirstResponder_focusTableViewTextField_row_column(
    QWidget* window, QWidget* responder, bool focusTableViewTextField, int row, int column);
// Runs block with view focused and gives the focus back; nothing runs when view is not in this window.
JX_EXPORT void temporarilyMakeFirstResponder_withActionBlock(
    QWidget* window, QWidget* view, const std::function<void()>& block);

JX_EXPORT QPoint convertWindowLocationToScreenLocation(const QWidget* window, QPoint location);
JX_EXPORT QPoint convertScreenLocationToWindowLocation(const QWidget* window, QPoint location);
// Centred across the primary screen's available area, its top on that area's top.
JX_EXPORT void placeTopCenter(QWidget* window);
// Qt has no tabbed windows: always false.
JX_EXPORT bool isTabbed(const QWidget* window);
// Sets the window's frame, animated (0.1 s) when asked and the window is a sheet (a window-modal dialog),
// and then runs done.
JX_EXPORT void safelyResizeSheetToFrame_animate_completionBlock(
    QWidget* window, const QRect& frame, bool animate, std::function<void()> done = {});

} // namespace JXWindowAdditions
