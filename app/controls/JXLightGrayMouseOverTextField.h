#pragma once

#include "app/PlumenerExport.h"

#include <QLineEdit>

// An editable label that shows no field until the mouse is over it (a light rounded plate) or it is being
// edited (the control background).
class PLM_EXPORT JXLightGrayMouseOverTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit JXLightGrayMouseOverTextField(QWidget* parent = nullptr);

    bool isMouseOver() const { return m_mouseOver; }
    // The plate under the mouse: white 0.93 when the application is light, white at 25 % when dark.
    static QColor mouseOverColor(bool applicationDark);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_mouseOver = false;
};
