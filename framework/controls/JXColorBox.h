#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

// A borderless, untitled box with a flat fill and an optional one-point border, whose colours follow the
// light and dark appearance: subclasses choose them in updateForCurrentAppearance, which runs when the box
// enters a window and whenever its appearance changes.
class JX_EXPORT JXColorBox : public QWidget {
    Q_OBJECT
public:
    explicit JXColorBox(QWidget* parent = nullptr);
    ~JXColorBox() override;

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // A transparent box draws nothing.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // Puts the view into the box; boxes with a border first nudge it one point up and left when it would
    // otherwise cover the border and the box has room.
    void addSubview(QWidget* view);
    static QRect frameNudgedInsideBorder(const QRect& frame, const QSize& boxSize);

    virtual void updateForCurrentAppearance() { }

protected:
    virtual bool nudgesSubviews() const { return false; }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor m_fillColor;
    QColor m_borderColor;
    int m_borderWidth = 0;
    bool m_transparent = false;
};
