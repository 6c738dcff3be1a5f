#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXViewToolbarItem.h"
#include "platform/appkit/Image.h"

#include <QColor>
#include <QToolButton>

// A button that shows its image drawn in a tint colour and draws it again when the appearance changes. The
// image as last set is kept untinted; without a tint colour it is shown as it is.
class JX_EXPORT JXIconTintingButton : public QToolButton, public JXIconTinting {
    Q_OBJECT
public:
    explicit JXIconTintingButton(QWidget* parent = nullptr);

    void setImage(const platform::Image& image);
    // The image shown now (tinted when a tint is set).
    platform::Image image() const { return m_shownImage; }
    platform::Image untintedImage() const { return m_untintedImage; }
    QColor iconTintColor() const override { return m_iconTintColor; }
    void setIconTintColor(const QColor& color) override;
    // An image from an interface file: kept as the untinted image, shown untinted until an image or a tint is
    // set in code.
    void setImageFromInterface(const platform::Image& image);

protected:
    void changeEvent(QEvent* event) override;
    virtual void viewDidChangeEffectiveAppearance();

private:
    void showImage(const platform::Image& image);

    QColor m_iconTintColor;
    platform::Image m_untintedImage;
    platform::Image m_shownImage;
};
