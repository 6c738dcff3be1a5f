#include "framework/controls/JXNonSelectingPopUpButton.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

JXNonSelectingPopUpButton::JXNonSelectingPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    // Keys and the wheel on the closed button select too: a command item reached that way is undone.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || isSelectableIndex(index)) {
            m_lastSelected = index;
            return;
        }
        const QSignalBlocker blocker(this);
        setCurrentIndex(m_lastSelected);
    });
}

bool JXNonSelectingPopUpButton::isSelectableIndex(int index) const
{
    // As the command items have always been counted: with two at the bottom only the very last is one.
    return index >= m_topItemsToIgnore && index < count() && index + m_bottomItemsToIgnore <= count();
}

void JXNonSelectingPopUpButton::selectItemAtIndex(int index)
{
    if (isSelectableIndex(index))
        setCurrentIndex(index);
}

void JXNonSelectingPopUpButton::chooseItemAtIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    if (isSelectableIndex(index)) {
        setCurrentIndex(index);
        Q_EMIT activated(index);
    } else {
        Q_EMIT commandItemActivated(index);
    }
}

bool JXNonSelectingPopUpButton::eventFilter(QObject* watched, QEvent* event)
{
    // A command item chosen in the open menu runs without becoming the selection.
    int row = -1;
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease)
        row = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
    else if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            row = view()->currentIndex().row();
    }
    if (row >= 0 && !isSelectableIndex(row)) {
        hidePopup();
        Q_EMIT commandItemActivated(row);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
