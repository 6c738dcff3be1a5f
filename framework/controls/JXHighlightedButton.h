#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/StandardCommandIds.h"

#include <QString>
#include <QWidget>

namespace platform {
class Responder;
}

// A menu-like button: an optional icon and a title in the small system font, drawn on the selection colour
// while the mouse is over it, performing its action when the mouse button is released over it. The colour
// palette's "Show Colors..." row is one.
class JX_EXPORT JXHighlightedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 tag READ tag WRITE setTag)
public:
    explicit JXHighlightedButton(QWidget* parent = nullptr);
    explicit JXHighlightedButton(const QRectF& frame, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    platform::Image icon() const { return m_icon; }
    void setIcon(const platform::Image& icon);
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    platform::Responder* target() const { return m_target; }
    void setTarget(platform::Responder* target) { m_target = target; }
    platform::CommandId action() const { return m_action; }
    void setAction(const platform::CommandId& action) { m_action = action; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    // The tracking rectangle over the bounds (its tag, 0 or less: none).
    qint64 trackingTag() const { return m_trackingTag; }
    void addTrackingRect();
    void removeTrackingRect();
    // Where the title starts: after the icon and 4 points on each side of it, else 4 points in.
    double titleStartX() const;
    static QFont titleFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_trackingTag = 0;
    bool m_highlighted = false;
    qint64 m_tag = 0;
    QString m_title;
    platform::Image m_icon;
    platform::Responder* m_target = nullptr;
    platform::CommandId m_action = platform::command::orderFrontColorPanel;
};
