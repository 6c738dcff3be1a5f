/*
 * Handles a window's keyboard focus, position and size. The focus functions treat an open cell
 * editor as its item view plus a row and column, because the editor may be gone once it loses the
 * focus. One function takes that record, another sets the focus or reopens the editor from it, and
 * the temporary focus change runs a block between the two.
 */
#include "framework/foundation/desktop/JXWindowAdditions.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace JXWindowAdditions {

namespace windowfocus {

// The item view whose cell editor the widget is (or lies in), or null.
QAbstractItemView* itemViewEditing(const QWidget* widget)
{
    // The search starts at the parent, so a focused item view is not taken for an editor. It stops
    // at the nearest ancestor that is the viewport of an item view; headers and scroll bars lie
    // outside the viewport and do not count.
    for (const QWidget* ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(ancestor->parentWidget());
            view && ancestor == view->viewport())
            return view;
    }
    return nullptr;
}

// The editor (a direct child of the viewport) that holds the widget.
QWidget* cellEditor(QWidget* widget, const QAbstractItemView* view)
{
    // For a line edit inside a composite editor this climbs to the composite, whose geometry is
    // the one that covers the cell.
    QWidget* editor = widget;
    while (editor && editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    return editor;
}

} // namespace windowfocus

void endEditingAndCommit(QWidget* window)
{
    if (!window)
        return;
    // The focus widget and its kind are settled before the focus moves, since a cell editor may
    // close on losing it.
    QWidget* responder = window->focusWidget();
    const bool isTextField
        = qobject_cast<QLineEdit*>(responder) != nullptr || windowfocus::itemViewEditing(responder) != nullptr;
    // The window takes the focus: editors commit when they lose it, and cell editors close.
    window->setFocus(Qt::OtherFocusReason);
    // Text fields and cell editors do not get the focus back, as that would resume the editing
    // just ended. The window is checked again because committing can move widgets about.
    if (responder && !isTextField && responder->window() == window)
        responder->setFocus(Qt::OtherFocusReason);
}

void getFirstResponderIgnoringFieldEditor_tableViewTextFieldHasFocus_row_column(
    const QWidget* window, QWidget** responder, bool* tableViewTextFieldHasFocus, int* row, int* column)
{
    // The outputs are all optional and get their "nothing found" values first, so that they are
    // defined on every path.
    if (responder)
        *responder = nullptr;
    if (tableViewTextFieldHasFocus)
        *tableViewTextFieldHasFocus = false;
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    QWidget* focus = window ? window->focusWidget() : nullptr;
    if (QAbstractItemView* view = windowfocus::itemViewEditing(focus)) {
        const QWidget* editor = windowfocus::cellEditor(focus, view);
        // The editor's geometry is in viewport coordinates, which is what indexAt expects; its
        // centre identifies the cell.
        const QModelIndex index = editor ? view->indexAt(editor->geometry().center()) : QModelIndex();
        if (index.isValid()) {
            if (tableViewTextFieldHasFocus)
                *tableViewTextFieldHasFocus = true;
            if (row)
                *row = index.row();
            if (column)
                *column = index.column();
            // The view is reported instead of the editor. Without a valid cell the focused widget
            // itself is reported.
            focus = view;
        }
    }
    if (responder)
        *responder = focus;
}

void restoreFirstResponder_focusTableViewTextField_row_column(
    QWidget* window, QWidget* responder, bool focusTableViewTextField, int row, int column)
{
    if (!window || !responder)
        return;
    auto* view = qobject_cast<QAbstractItemView*>(responder);
    if (focusTableViewTextField && view && view->model() && row >= 0 && column >= 0) {
        // The row and column are taken below the view's root index. If the model no longer has
        // that cell, the view just gets the focus further down.
        const QModelIndex index = view->model()->index(row, column, view->rootIndex());
        if (index.isValid()) {
            if (view->window() == window) {
                view->setCurrentIndex(index);
                view->edit(index);
            }
            // A cell that still exists ends the work here, even when its view now sits in another
            // window and nothing was opened.
            return;
        }
    }
    if (responder->window() == window)
        responder->setFocus(Qt::OtherFocusReason);
}

void temporarilyMakeFirstResponder_withActionBlock(QWidget* window, QWidget* view, const std::function<void()>& block)
{
    // A view of another window is refused, and the block is then not run at all.
    if (!window || !view || view->window() != window)
        return;
    QWidget* saved = nullptr;
    bool cell = false;
    int row = -1, column = -1;
    // The state must be taken before setFocus, which may close an open cell editor.
    getFirstResponderIgnoringFieldEditor_tableViewTextFieldHasFocus_row_column(window, &saved, &cell, &row, &column);
    view->setFocus(Qt::OtherFocusReason);
    if (block)
        block();
    restoreFirstResponder_focusTableViewTextField_row_column(window, saved, cell, row, column);
}

QPoint convertWindowLocationToScreenLocation(const QWidget* window, QPoint location)
{
    return window ? window->mapToGlobal(location) : location;
}

QPoint convertScreenLocationToWindowLocation(const QWidget* window, QPoint location)
{
    return window ? window->mapFromGlobal(location) : location;
}

void placeTopCenter(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    // The available area leaves out space such as a task bar, and the frame includes the window's
    // decorations.
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // An area 1920 wide starting at 0 and a frame 800 wide give x = (1920 - 800) / 2 = 560.
    window->move(available.x() + (available.width() - frame.width()) / 2, available.y());
}

// Answers false for every window, null included.
bool isTabbed(const QWidget*)
{
    return false;
}

void safelyResizeSheetToFrame_animate_completionBlock(
    QWidget* window, const QRect& frame, bool animate, std::function<void()> done)
{
    if (!window)
        return;
    // A sheet here is a window-modal window with a parent; others are resized at once even when
    // animate is set.
    const bool isSheet = window->isWindow() && window->windowModality() == Qt::WindowModal && window->parentWidget();
    if (animate && isSheet) {
        auto* animation = new QPropertyAnimation(window, "geometry", window);
        animation->setDuration(100);
        animation->setEndValue(frame);
        // With the window as context, done is not called if the window is destroyed during the
        // animation.
        QObject::connect(animation, &QAbstractAnimation::finished, window, [done = std::move(done)] {
            if (done)
                done();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    // On this path done runs before the function returns, while the animated path calls it later,
    // so callers must cope with both.
    window->setGeometry(frame);
    if (done)
        done();
}

} // namespace JXWindowAdditions
