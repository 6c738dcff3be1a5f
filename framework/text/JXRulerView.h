#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/RulerView.h"

#include <QColor>

// The ruler the editors place above their text (or beside it for vertical text): it fills its background in
// a colour of its own, draws the platform's hash marks, labels and markers over it with a light wash between
// them, and ends with a one-point divider towards the text. Without a colour of its own in a dark appearance
// it draws exactly as the platform's ruler. It always redraws whole.
class JX_EXPORT JXRulerView : public platform::RulerView {
    Q_OBJECT
public:
    JXRulerView(platform::ScrollView* scrollView, Qt::Orientation orientation, QWidget* parent = nullptr);
    ~JXRulerView() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    // An invalid colour: none.
    void setBackgroundColor(const QColor& color);

    void setNeedsDisplayInRect(QRectF rect) override;
    void drawRect(QPainter& painter, QRectF rect) override;

    // The fill when no colour is set (white 0.98) and the divider's colour (the tertiary label colour).
    static QColor defaultFillColor();
    QColor dividerColor() const;
    // The divider's line towards the text: the last row of a horizontal ruler, the last column of a vertical
    // one.
    QRectF dividerRect() const;

private:
    QColor m_backgroundColor;
};
