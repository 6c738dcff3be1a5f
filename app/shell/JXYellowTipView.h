#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QWidget>

// The view inside a tip popover: the tip's text on a yellow card (or, for the confirmation, on the popover's
// own dark background with a divider between its two buttons), room for the buttons at the bottom.
class PLM_EXPORT JXYellowTipView : public QWidget {
    Q_OBJECT
public:
    explicit JXYellowTipView(QWidget* parent = nullptr);

    bool showsButtons() const { return m_showsButtons; }
    void setShowsButtons(bool shows);
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    const platform::AttributedString& text() const { return m_text; }
    void setText(const platform::AttributedString& text);

    // The text's width laid out on one unlimited line, and its height laid out at a width (25 for an empty
    // text), both without line fragment padding and rounded up.
    static double naturalWidthForText(const platform::AttributedString& text);
    static double heightForText_desiredWidth(const platform::AttributedString& text, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsButtons = false;
    bool m_drawsBackground = false;
    platform::AttributedString m_text;
};
