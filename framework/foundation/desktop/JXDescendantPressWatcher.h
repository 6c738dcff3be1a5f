#pragma once

#include "framework/AppKitExport.h"

#include <QObject>
#include <functional>

class QMouseEvent;
class QWidget;

// Watches a widget and every widget inside it, those added later too, and hands each mouse press on any of
// them to the watcher's function. Menus and pop-up lists are windows of their own: a press there is no press
// on the widget. The watcher belongs to the watched widget.
class JX_EXPORT JXDescendantPressWatcher : public QObject {
public:
    JXDescendantPressWatcher(QWidget& watched, std::function<void(const QMouseEvent&)> onPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    std::function<void(const QMouseEvent&)> m_onPress;
};
