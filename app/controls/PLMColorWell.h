#pragma once

#include "app/PlumenerExport.h"

#include "platform/appkit/Responder.h"

#include <QColor>
#include <QToolButton>
#include <functional>

// A colour well of the settings sheet: a button showing its colour that, when clicked, takes the focus and
// opens the shared colour panel on its colour. Colours the user then picks in the panel come back to it as
// the "changeColor" command while it is the window's focus, and each is reported to the owner.
class PLM_EXPORT PLMColorWell : public QToolButton, public platform::Responder {
public:
    explicit PLMColorWell(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour without reporting it.
    void setColor(const QColor& color);
    // Called with each colour the user picks.
    void setColorChangedHandler(std::function<void(const QColor&)> handler) { m_handler = std::move(handler); }
    // Opens the shared colour panel on the well's colour (what a click does).
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Answers the colour command only while enabled.
    void updateColorCommand();
    QColor m_color;
    std::function<void(const QColor&)> m_handler;
};
