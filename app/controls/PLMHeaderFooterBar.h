#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QWidget>

// A header or footer bar: a flat fill with optional one-point border lines along its top and bottom edges, in
// separate colours for the light and the dark appearance. It stands where the framework's header and footer
// bar will, with the same settings.
class PLM_EXPORT PLMHeaderFooterBar : public QWidget {
    Q_OBJECT
public:
    explicit PLMHeaderFooterBar(QWidget* parent = nullptr);

    bool hasTopBorder() const { return m_hasTopBorder; }
    void setHasTopBorder(bool has);
    bool hasBottomBorder() const { return m_hasBottomBorder; }
    void setHasBottomBorder(bool has);
    QColor lightModeBackgroundColor() const { return m_lightBackground; }
    void setLightModeBackgroundColor(const QColor& color);
    QColor lightModeBorderColor() const { return m_lightBorder; }
    void setLightModeBorderColor(const QColor& color);
    QColor darkModeBackgroundColor() const { return m_darkBackground; }
    void setDarkModeBackgroundColor(const QColor& color);
    QColor darkModeBorderColor() const { return m_darkBorder; }
    void setDarkModeBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hasTopBorder = false;
    bool m_hasBottomBorder = false;
    QColor m_lightBackground;
    QColor m_lightBorder;
    QColor m_darkBackground;
    QColor m_darkBorder;
};
