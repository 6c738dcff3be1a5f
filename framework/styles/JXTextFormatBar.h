#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QMouseEvent;
class QPainter;
class JXTextFormatBarController;

// Posted (object: the bar) on every left mouse-down that reaches the bar or one of its controls.
inline const QString JXFormatBarWasClickedNotification = QStringLiteral("JXFormatBarWasClickedNotification");

// The format bar's background view: it paints the bar in its style, for light and dark appearance and for
// active and inactive windows, and reports clicks on itself and its controls. The painting is a class
// operation, so that the editors' header bars can paint the same background without being format bars.
class JX_EXPORT JXTextFormatBar : public QWidget {
    Q_OBJECT
public:
    explicit JXTextFormatBar(QWidget* parent = nullptr);
    ~JXTextFormatBar() override;

    // 0 above the project window's editors, 1 in panes of settings, 3 a line only.
    qint64 formatBarStyle() const { return m_style; }
    void setFormatBarStyle(qint64 style);

    // Paints the background of a bar of the bounds into the rectangle; the view is consulted only for its
    // appearance (nullptr: light).
    static void drawFormatBarInRect_ofView_bounds_style_isMainOrKeyWindow(
        QPainter& painter, QRectF rect, const QWidget* view, QRectF bounds, qint64 style, bool isMainOrKeyWindow);
    // The same with the appearance given.
    static void drawFormatBarInRect_bounds_style_isMainOrKeyWindow_dark(
        QPainter& painter, QRectF rect, QRectF bounds, qint64 style, bool isMainOrKeyWindow, bool dark);
    // Whether the window counts as active: the application is active and the window is the active one or
    // is full screen.
    static bool windowCountsAsActive(const QWidget* window, bool applicationActive);
    bool isInActiveWindow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void reportClick(const QMouseEvent& press);

    qint64 m_style = 0;
};

// A holder of a format bar at the bar's least width, for the window's toolbar in full-screen mode. A bar
// inside it paints nothing, so the toolbar's own background shows.
class JX_EXPORT JXTextFormatBarFullScreenHolder : public QWidget {
    Q_OBJECT
public:
    explicit JXTextFormatBarFullScreenHolder(QWidget* parent = nullptr);
    ~JXTextFormatBarFullScreenHolder() override;

    JXTextFormatBarController* formatBarController() const { return m_controller; }
    // Hosts the controller's bar (nullptr: none); a bar hosted before goes back to standing free.
    void setFormatBarController(JXTextFormatBarController* controller);

private:
    QPointer<JXTextFormatBarController> m_controller;
    QPointer<QWidget> m_hostedBar;
};
