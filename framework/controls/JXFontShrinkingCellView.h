#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;

// A table cell view whose text field's font shrinks a point at a time, down to a minimum, until the text fits
// the cell's width, and grows back towards the base size when there is room. The text field fills the cell.
class JX_EXPORT JXFontShrinkingCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXFontShrinkingCellView(QWidget* parent = nullptr);

    QLabel* textField() const { return m_textField; }
    // The field (a child of the cell) takes the cell's fitting; its font's size becomes the base size.
    void setTextField(QLabel* textField);

    double baseFontSize() const { return m_baseFontSize; }
    void setBaseFontSize(double size) { m_baseFontSize = size; }
    double minFontSize() const { return m_minFontSize; }
    void setMinFontSize(double size);

    // The text field's values; setting the text or the font fits the font again.
    QString stringValue() const;
    void setStringValue(const QString& text);
    void setObjectValue(const QVariant& value);
    QFont font() const;
    void setFont(const QFont& font);
    QColor textColor() const;
    void setTextColor(const QColor& color);

    void updateFontWithFrame(const QRectF& frame);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QLabel> m_textField;
    double m_baseFontSize = 11;
    double m_minFontSize = 6;
};
