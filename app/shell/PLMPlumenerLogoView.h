#pragma once

#include "app/PlumenerExport.h"

#include <QDialog>
#include <QImage>
#include <QRectF>
#include <QWidget>

// Decorative backgrounds of the program's panels: the plum logo drawn faintly behind their content.
namespace PLMLogoDrawing {

// Where the logo goes in a view: 80 % of the view's width (its height in the image's proportions), enlarged
// (never reduced) to 1.25 times the view's height when that is taller, centred on whole points.
PLM_EXPORT QRectF logoRectForViewSize_imageSize(QSizeF viewSize, QSizeF imageSize);
// The program's logo image ("Plum_S_Logo" among the resources); a null image when it is missing.
PLM_EXPORT QImage defaultLogoImage();

} // namespace PLMLogoDrawing

// A view filled with white (a very dark grey in the dark appearance) with the logo drawn over it.
class PLM_EXPORT PLMPlumenerLogoView : public QWidget {
public:
    explicit PLMPlumenerLogoView(QWidget* parent = nullptr);

    QImage logoImage() const { return m_logoImage; }
    void setLogoImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_logoImage;
};

// The content of a rounded logo panel: a rounded rectangle of near white (or very dark grey) with the logo.
class PLM_EXPORT PLMRoundedLogoContentView : public QWidget {
public:
    explicit PLMRoundedLogoContentView(QWidget* parent = nullptr);

    QImage logoImage() const { return m_logoImage; }
    void setLogoImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_logoImage;
};

// A borderless, translucent panel that can take the keyboard focus; its content view draws the rounded
// background.
class PLM_EXPORT PLMRoundedLogoPanel : public QDialog {
public:
    explicit PLMRoundedLogoPanel(QWidget* parent = nullptr);
    PLMRoundedLogoContentView* contentView() const { return m_contentView; }

private:
    PLMRoundedLogoContentView* m_contentView;
};
