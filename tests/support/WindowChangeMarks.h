#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testtools {

// Counts the times the window is marked changed ("*" in its title), however soon a save clears the mark.
class WindowChangeMarks : public QObject {
public:
    explicit WindowChangeMarks(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ModifiedChange && m_window->isWindowModified())
            ++marks;
        return false;
    }
    int marks = 0;

private:
    QWidget* m_window;
};

} // namespace testtools
