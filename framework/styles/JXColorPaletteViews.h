#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

class QWidget;

// What the views of a colour palette tell the button that shows them. A picker view names its colour in
// its "selectedColor" property (an invalid colour: no colour), where the receiver of the button's action
// reads it.
class JX_EXPORT JXColorPaletteViewsDelegate {
public:
    virtual ~JXColorPaletteViewsDelegate();
    // A colour (or no colour) picked in one of the picker views; true when taken.
    virtual bool colorPaletteView_didPickColor(QWidget* pickerView, const QColor& color) = 0;
    // The palette's "Show Colors..." button (tagged -1) was pressed.
    virtual void showColorPanelFromPalette(QObject* sender) = 0;
};

// The views a colour palette is made of: the grid of palette colours, the user's colour-panel swatches, a
// row of chosen colours and the "Show Colors..." button. Simple views stand here until the controls
// library brings its own; each is made with its parent and reports to the delegate.
namespace JXColorPaletteViews {

// The grid's default size, and the swatches' (height 0 when the user has no swatches).
JX_EXPORT QSize pickerViewDefaultSize();
JX_EXPORT QSize swatchViewDefaultSize();
JX_EXPORT QList<QColor> swatchColors();
// The grid's colours after its first cell, which stands for no colour.
JX_EXPORT QList<QColor> pickerColors();

JX_EXPORT QWidget* makePickerView(QWidget* parent, JXColorPaletteViewsDelegate* delegate);
JX_EXPORT QWidget* makeSwatchView(QWidget* parent, JXColorPaletteViewsDelegate* delegate);
JX_EXPORT QWidget* makeRowView(const QList<QColor>& colors, QWidget* parent, JXColorPaletteViewsDelegate* delegate);
JX_EXPORT QWidget* makeShowColorsButton(const QString& title, QWidget* parent, JXColorPaletteViewsDelegate* delegate);

} // namespace JXColorPaletteViews
