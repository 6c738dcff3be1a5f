#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QRectF>
#include <QToolButton>

class QPainter;

// What the coloured pop-up draws of its own: a faint rounded outline that turns into a faint rounded fill
// while the mouse is over the button, in white on dark and black on light, and the title in the label
// colour, cut at its end. The background colour and the outline-only flag (kept, set as the window becomes
// or stops being main or key) take no part in this drawing.
class JX_EXPORT JXColoredPopUpButtonCell {
public:
    bool drawsOutlineOnly = false;
    bool usesStandardTitleDrawing = false;
    bool mouseOver = false;
    QColor popUpBackgroundColor = QColor::fromRgbF(0.97f, 0.97f, 0.97f, 1.0f);

    bool isMouseOver() const { return mouseOver; }
    // Draws the outline or the hover fill in the frame and answers the frame the arrows are drawn in (2 points
    // narrower).
    QRectF drawBorderAndBackgroundWithFrame(QPainter& painter, const QRectF& frame, bool dark) const;
    // The alpha of the outline or fill now.
    double backgroundAlpha(bool dark) const;
    // The outline's or fill's rectangle: 2 points in at the top and bottom, 4 at the left.
    static QRectF backgroundRect(const QRectF& frame);
    // The whole button: background, the pop-up arrows (or a pull-down's single arrow) and the icon and title
    // in the view's label colour, cut at the end. Answers the arrows' frame.
    QRectF drawWithFrame(QPainter& painter, const QRectF& frame, const QWidget& view, const QString& title,
        const QIcon& icon, QSize iconSize, bool pullsDown) const;
};

// A borderless pop-up button that draws its own flat background (the format bar's styles, font, typeface,
// size and line height pop-ups).
class JX_EXPORT JXColoredPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit JXColoredPopUpButton(QWidget* parent = nullptr);

    JXColoredPopUpButtonCell& cell() { return m_cell; }
    const JXColoredPopUpButtonCell& cell() const { return m_cell; }
    QColor popUpBackgroundColor() const { return m_cell.popUpBackgroundColor; }
    void setPopUpBackgroundColor(const QColor& color);
    // The title as drawn in a width: cut at its end with an ellipsis.
    QString drawnTitleForWidth(double width) const;
    // The frame the arrows were last drawn in.
    QRectF lastArrowFrame() const { return m_lastArrowFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateOutlineFromWindowState();

    JXColoredPopUpButtonCell m_cell;
    QRectF m_lastArrowFrame;
};

// The pull-down form: a tool button whose menu drops on press, drawn as the coloured pop-up (the format bar's
// styles pull-downs).
class JX_EXPORT JXColoredPullDownButton : public QToolButton {
    Q_OBJECT
public:
    explicit JXColoredPullDownButton(QWidget* parent = nullptr);
    JXColoredPopUpButtonCell& cell() { return m_cell; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    JXColoredPopUpButtonCell m_cell;
};
