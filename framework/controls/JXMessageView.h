#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

// A plain background with a centred message, optionally with an icon above it or in its middle: the media
// pane's "File Not Found" with the file's icon, the empty states of panes. Takes the keyboard focus on a click.
class JX_EXPORT JXMessageView : public QWidget {
    Q_OBJECT
public:
    explicit JXMessageView(QWidget* parent = nullptr);

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString& message);
    QImage icon() const { return m_icon; }
    void setIcon(const QImage& icon);
    // The icon near the top edge instead of centred vertically.
    bool drawsIconOnTop() const { return m_drawsIconOnTop; }
    void setDrawsIconOnTop(bool onTop);

    // Where the icon and the message go in bounds of the size (y downwards). A message that would reach into
    // the icon is left out (textRect empty, drawsText false).
    struct Layout {
        QRectF iconRect;
        QRectF textRect;
        bool drawsText = false;
        bool wrapsText = false;
    };
    Layout layoutForSize(QSizeF size) const;
    // The message's attributes: larger and paler without an icon.
    platform::Attributes messageAttributes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_stringValue;
    QImage m_icon;
    bool m_drawsIconOnTop = false;
};
