#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QRectF>
#include <QToolButton>

#include <QMenu>

// An image-only pull-down button (the gear action button of lists and panes): a tool button whose menu
// drops at once. It can draw a small arrow right of its image, re-tints image and arrow with its content
// tint colour, and shows another image while drawn on an emphasized (selected-row) background. Every item of
// the menu it is given is listed: owners find items by tag.
class JX_EXPORT JXActionPopUpButton : public QToolButton {
    Q_OBJECT
public:
    explicit JXActionPopUpButton(QWidget* parent = nullptr);

    // The menu (not owned) that drops on a press.
    QMenu* actionMenu() const { return m_menu; }
    void setActionMenu(QMenu* menu);

    QIcon image() const { return m_cachedImage; }
    void setImage(const QIcon& image);
    // The image tinted with the content tint colour; null without a tint.
    QIcon tintedImage() const { return m_tintedImage; }
    QColor contentTintColor() const { return m_contentTintColor; }
    // An invalid colour drops the tint: image and arrow are drawn as they are.
    void setContentTintColor(const QColor& color);

    bool drawsArrow() const { return m_drawsArrow; }
    void setDrawsArrow(bool drawsArrow);
    // The arrow as drawn now; null while no arrow is drawn.
    QIcon arrowImage() const { return m_arrowImage; }

    QIcon emphasizedBackgroundImage() const { return m_emphasizedBackgroundImage; }
    void setEmphasizedBackgroundImage(const QIcon& image);
    // The background the button sits on (a table row sets it while drawing the row).
    JXBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(JXBackgroundStyle style);

    // The image shown now: the emphasized one on an emphasized background, else the tinted one, else the image.
    QIcon imageToDraw() const;
    // Where image and arrow go in the frame.
    QRectF imageRectForFrame(const QRectF& frame) const;
    QRectF arrowRectForFrame(const QRectF& frame) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTintedImageWithColor(const QColor& color);

    QPointer<QMenu> m_menu;
    QIcon m_cachedImage;
    QIcon m_tintedImage;
    QIcon m_emphasizedBackgroundImage;
    QIcon m_arrowImage;
    QColor m_contentTintColor;
    bool m_drawsArrow = false;
    JXBackgroundStyle m_backgroundStyle = JXBackgroundStyle::Normal;
};
