#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXTableView.h"

#include <QColor>

// A table whose alternating row stripes follow its own background colour: a tinted background gets stripes of
// that tint and a slightly different shade of it, in the rows and in the empty area below them. With a white
// background (or none) it draws as the framework's table does. Main thread only.
class JX_EXPORT JXColoredRowsTableView : public JXTableView {
    Q_OBJECT
public:
    explicit JXColoredRowsTableView(QWidget* parent = nullptr);
    ~JXColoredRowsTableView() override;

    // The background (the palette's base colour); an invalid colour is white.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    bool hasWhiteBackground() const { return m_hasWhiteBackground; }
    void setUsesAlternatingRowBackgroundColors(bool alternating);
    // The stripe colour: the platform's alternate base colour on white, else the background's alternate row
    // colour.
    QColor alternateColor() const;
    // The background colour for even rows, its alternate row colour for odd rows.
    QColor rowViewBackgroundColorForRow(int row) const;
    // Redraws every row with the colour of its parity.
    void jxUpdateAlternatingRowColors();
    // Rows start at the top: this platform's tables have no inset style.
    static double topRowInset() { return 0; }

protected:
    bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateWhiteBackground();
    bool drawsOwnStripes() const { return usesAlternatingRowBackgroundColors() && !m_hasWhiteBackground; }

    bool m_hasWhiteBackground = true;
};
