#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QToolButton>

// An image toggle of a tool strip (the format bar's bold, italic, underline and alignment buttons): a
// rounded highlight behind the image while it is on, and a faint one while the pointer is over it.
class JX_EXPORT JXRoundedToggleButton : public QToolButton {
    Q_OBJECT
public:
    explicit JXRoundedToggleButton(QWidget* parent = nullptr);

    // How far the image is raised from the frame's centre.
    double imageBaselineOffset() const { return m_imageBaselineOffset; }
    void setImageBaselineOffset(double offset);
    bool isMouseOver() const { return m_mouseOver; }
    void setMouseOver(bool mouseOver);

    // The highlight's colour for the state, pointer and appearance; invalid: none.
    static QColor highlightColor(bool on, bool mouseOver, bool dark);
    // Where the image is drawn: an odd-height frame loses its last point, then moves up by the offset.
    QRectF imageFrameForFrame(const QRectF& frame) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double m_imageBaselineOffset = 0;
    bool m_mouseOver = false;
};
