#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QWidget>

// A one-line text cell that fits its font to its width before each drawing, in every language: from the base
// size down to the minimum, a point at a time, and back up when there is room again. The text is cut in the
// middle when it does not fit even at the minimum.
class JX_EXPORT JXFontShrinkingCell : public QWidget {
    Q_OBJECT
public:
    explicit JXFontShrinkingCell(const QString& text = QString(), QWidget* parent = nullptr);

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString& text);
    // The size tried first: the point size of the last font given to the cell.
    double baseFontSize() const { return m_baseFontSize; }
    void setBaseFontSize(double size) { m_baseFontSize = size; }
    // No fitting when it is not below the base size.
    double minFontSize() const { return m_minFontSize; }
    void setMinFontSize(double size) { m_minFontSize = size; }
    // Sets the font and takes its size as the base size (hides QWidget::setFont, which the fitting uses).
    void setFont(const QFont& font);

    void updateFontWithFrame(const QRectF& frame);

protected:
    // The width the string takes at the font (the text system's measure); tests watch which sizes are tried.
    virtual double measuredWidth(const QFont& font) const;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_stringValue;
    double m_baseFontSize = 11;
    double m_minFontSize = 6;
};
