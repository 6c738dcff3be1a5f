#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Lays a header's tab row out again whenever the header changes size: an event filter installed on the header
// that calls back on each resize.
class PLMHeaderResizeFilter : public QObject {
public:
    PLMHeaderResizeFilter(QObject* parent, std::function<void()> resized)
        : QObject(parent)
        , m_resized(std::move(resized))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_resized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};
