#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <QLabel>

// Preference keys of the loading view's look.
inline const QString PLMEditorUsesFixedWidth = QStringLiteral("PLMEditorUsesFixedWidth");
inline const QString PLMEditorCenterFixedWidth = QStringLiteral("PLMEditorCenterFixedWidth");
inline const QString PLMDesiredEditorWidth = QStringLiteral("PLMDesiredEditorWidth");
inline const QString PLMPageBackgroundColor = QStringLiteral("PLMPageBackgroundColor");
inline const QString PLMFixedWidthBackgroundColor = QStringLiteral("PLMFixedWidthBackgroundColor");
inline const QString PLMMainEditorUsesLightAppearanceInDarkMode
    = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");

// Stands in for an editor's text while a long joined text is assembled: the editor's background and paper
// as the text view will show them, and a small spinner with "Loading text...". Its settings start from the
// preferences and are read again when it enters a window and when page view changes.
class PLM_EXPORT PLMTextLoadingView : public QWidget {
    Q_OBJECT
public:
    explicit PLMTextLoadingView(QWidget* parent = nullptr);
    ~PLMTextLoadingView() override;

    void setShowProgress(bool show);
    bool isShowingProgress() const;
    void setUsesPageView(bool uses);
    bool usesPageView() const { return m_usesPageView; }
    void setUsesFixedWidth(bool uses);
    bool usesFixedWidth() const { return m_usesFixedWidth; }
    void setCentersFixedWidth(bool centers);
    bool centersFixedWidth() const { return m_centersFixedWidth; }
    void setPaperWidth(double width);
    double paperWidth() const { return m_paperWidth; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setPaperColor(const QColor& color);
    QColor paperColor() const { return m_paperColor; }

    // The text area: the bounds, narrowed to the paper width with a fixed width (and centred when asked).
    QRectF textArea() const;
    // Where the spinner and its label stand (in points; the widgets take the nearest pixels).
    QRectF progressIndicatorFrame() const;
    QRectF textFieldFrame() const;
    // The spinner and label once made (null before the first showing).
    QWidget* progressIndicator() const { return m_progressIndicator; }
    QLabel* textField() const { return m_textField; }

    void updateProgressPositionIfNecessary();
    // Reads the colours from the preferences (page or fixed-width background, text paper, light variants in a
    // dark window when the editor keeps a light look).
    void updateBackgroundColors();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_progressIndicator;
    QPointer<QLabel> m_textField;
    QColor m_backgroundColor;
    QColor m_paperColor = Qt::white;
    bool m_usesPageView = false;
    bool m_usesFixedWidth = false;
    bool m_centersFixedWidth = false;
    double m_paperWidth = 500;
};
