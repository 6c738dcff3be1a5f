#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXColorPickerRowView.h"
#include "framework/controls/JXColorPickerView.h"
#include "framework/controls/JXSwatchColorPickerView.h"
#include "framework/foundation/JXCommandIds.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace platform {
class Popover;
class Responder;
} // namespace platform

// A button that shows a colour and picks a new one. A click sends the button's action with the button as
// sender (its "color" property is the shown colour); holding the mouse down for popoverDelay, a right click
// or a Ctrl-click opens a palette at the button: "Show Colors...", the user's colour-panel swatches, a grid
// of palette colours and a row of the button's own colours. A pick there makes the colour the button's and
// sends the action on behalf of the picker view. The action goes to the target, or without one along the
// responder chain.
class JX_EXPORT JXColorPickerButton : public QWidget,
                                      public JXColorPickerViewDelegate,
                                      public JXColorPickerRowDelegate,
                                      public JXSwatchColorPickerViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QColor color READ shownColor)
public:
    explicit JXColorPickerButton(QWidget* parent = nullptr);
    ~JXColorPickerButton() override;

    // The colour; invalid shows the default colour.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QColor& color);
    // What the swatch shows: the colour, else the default colour, else black.
    QColor shownColor() const;
    // Seconds the mouse must be held down before the palette opens; 0 opens it on every press.
    double popoverDelay() const { return m_popoverDelay; }
    void setPopoverDelay(double seconds) { m_popoverDelay = seconds; }
    // The palette's bottom row; an empty list sets the default five (black, red, green, blue, grey).
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    static QList<QColor> defaultColors();
    bool usesCustomActionAndTargetForColorPanelAction() const { return m_customColorPanelAction; }
    void setUsesCustomActionAndTargetForColorPanelAction(bool uses) { m_customColorPanelAction = uses; }
    bool showsDefaultColorWhenNilColorSelected() const { return m_showsDefaultOnNil; }
    void setShowsDefaultColorWhenNilColorSelected(bool shows) { m_showsDefaultOnNil = shows; }
    // The button takes the keyboard focus when clicked, so that the colour panel's colour comes to it.
    bool usesColorWellBehavior() const { return m_colorWell; }
    void setUsesColorWellBehavior(bool uses);

    const platform::CommandId& action() const { return m_action; }
    void setAction(const platform::CommandId& action) { m_action = action; }
    platform::Responder* target() const { return m_target; }
    void setTarget(platform::Responder* target) { m_target = target; }

    // --- The palette

    bool isLoadingPopover() const { return m_loadingPopover; }
    bool isShowingColorPalette() const;
    void setShowsColorPalette(bool shows);
    void hidePalette() { setShowsColorPalette(false); }
    // A new view holding the palette, asked each time the palette opens (the caller owns it).
    std::unique_ptr<QWidget> colorPaletteHolderView();
    // The palette content shown now (nullptr when closed).
    QWidget* colorPaletteView() const { return m_holder; }
    platform::Popover* popover() const { return m_popover.get(); }

    std::optional<bool> colorPickerView_didPickColor(JXColorPickerView& view, const QColor& color) override;
    std::optional<bool> colorPickerRowView_didPickColor(JXColorPickerRowView& view, const QColor& color) override;
    std::optional<bool> swatchColorPickerView_didPickColor(JXSwatchColorPickerView& view, const QColor& color) override;
    // A colour (invalid: none) picked in one of the palette's views, which is the action's sender.
    bool colorPaletteView_didPickColor(QWidget* pickerView, const QColor& color);
    // The palette's "Show Colors..." row (tag -1): the colour panel opens and the palette closes.
    void showColorPanelFromPalette(QObject* sender);
    // The action of the "Show Colors..." row, sent to the button's palette responder.
    static const platform::CommandId& showColorPanelAction() { return jxcommand::showColorPanelFromPalette; }
    // A colour chosen from a menu: the sender's represented object (none: no colour); the palette stays.
    void changeColorFromPalette(QObject* sender);
    // The colour panel's colour becomes the button's; no action is sent.
    void changeColor(const QColor& color);

    // Whether the arrow is drawn light (a dark colour under an enabled button).
    bool drawsLightArrow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void holdDelayPassed();
    void sendActionWithColor_pickerView(const QColor& color, QObject* sender, bool closePalette, bool menuSender);
    bool sendAction(QObject* sender, QWidget* chainStart);

    QColor m_color;
    QColor m_defaultColor = Qt::white;
    QList<QColor> m_colors;
    double m_popoverDelay = 0.4;
    bool m_customColorPanelAction = false;
    bool m_showsDefaultOnNil = false;
    bool m_colorWell = false;
    platform::CommandId m_action;
    platform::Responder* m_target = nullptr;

    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_loadingPopover = false;
    QTimer m_holdTimer;
    std::unique_ptr<platform::Popover> m_popover;
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_firstResponder;
    QMetaObject::Connection m_focusWindowConnection;
    // Answers the palette's "Show Colors..." row.
    std::unique_ptr<platform::Responder> m_paletteResponder;
};
