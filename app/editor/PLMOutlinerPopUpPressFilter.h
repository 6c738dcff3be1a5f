#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QAbstractItemView;

// Watches presses in an item view's viewport and hands each plain left press to a handler, which answers
// whether it took the press (the view then never sees it). The filter is a child of the viewport.
class PLMOutlinerPopUpPressFilter : public QObject {
public:
    using Handler = std::function<bool(const QPoint& viewportPoint)>;
    static void install(QAbstractItemView& view, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PLMOutlinerPopUpPressFilter(QObject* parent, Handler handler);

    Handler m_handler;
};
