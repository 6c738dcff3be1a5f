#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMouseEvent;

// Posted on the default centre (object: the bar, no user info) on every left mouse press that reaches the
// bar or anything inside it.
inline const QString JXAccessoryBarViewWasClickedNotification
    = QStringLiteral("JXAccessoryBarViewWasClickedNotification");

// The one-point line along the bottom of an accessory bar.
class JX_EXPORT JXAccessoryBarDivider : public QWidget {
    Q_OBJECT
public:
    explicit JXAccessoryBarDivider(QWidget* parent = nullptr);
    ~JXAccessoryBarDivider() override;

    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_dividerColor;
};

// A thin bar that carries the text format bar or a header's controls above a pane, with a one-point divider
// along its bottom edge. Style 0 is the format bar's look (the window colour, a divider of 10 % opacity),
// style 1 is transparent with a light divider, style 2 shows the fill and divider colours its owner sets.
class JX_EXPORT JXAccessoryBarView : public QWidget {
    Q_OBJECT
public:
    explicit JXAccessoryBarView(QWidget* parent = nullptr);
    ~JXAccessoryBarView() override;

    // (Named so as not to hide QWidget::style.)
    qint64 barStyle() const { return m_style; }
    void setBarStyle(qint64 style);

    // The fill; the owner's in style 2.
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    // The divider's colour; setting it counts only in style 2.
    QColor dividerColor() const;
    void setDividerColor(const QColor& color);
    JXAccessoryBarDivider* dividerView() const { return m_dividerView; }

    // A view placed over the whole bar (the text format bar), resized with it. Not owned.
    QWidget* formatBarView() const { return m_formatBarView; }
    void setFormatBarView(QWidget* view);

    // The owner's views in the bar: its children without the divider.
    QList<QWidget*> publicSubviews() const;

    // The style-0 look drawn elsewhere (the format bar's own background): the window colour of the palette
    // and a divider along the bottom row of the bounds.
    static QColor styleZeroDividerColor(bool dark);
    static void drawStyleZeroBarInRect_bounds(
        QPainter& painter, const QRectF& rect, const QRectF& bounds, const QPalette& palette, bool dark);

    void updateAppearance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void installDividerIfNecessary();
    void updateContentViewIfNecessary();
    void reportPress(const QMouseEvent& press);

    qint64 m_style = 0;
    bool m_transparent = false;
    QColor m_fillColor;
    QPointer<QWidget> m_formatBarView;
    QPointer<JXAccessoryBarDivider> m_dividerView;
    // The press last reported: one press travelling up through parents is reported once.
    quint64 m_lastPressTimestamp = 0;
    QPointF m_lastPressPosition;
};
