#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributedString.h"

#include <QAbstractButton>
#include <optional>

// A flat light-grey button for headers and toolbars: a rounded plate that darkens under the mouse and when
// pressed, with an image and a title in the framework's label colour.
class PLM_EXPORT JXLightGrayButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class ControlSize { Regular, Small, Mini };

    explicit JXLightGrayButton(QWidget* parent = nullptr);

    // The title; with a title the button keeps an attributed title in the title font (else the system font
    // of the control size: 13, 11 or 9 points), the label colour and the button's alignment.
    void setTitle(const QString& title);
    QString title() const { return text(); }
    void setTitleFont(const std::optional<QFont>& font);
    void setControlSize(ControlSize size);
    ControlSize controlSize() const { return m_controlSize; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setImage(const platform::Image& image);
    platform::Image image() const { return m_image; }
    // Empty without a title.
    const platform::AttributedString& attributedTitle() const { return m_attributedTitle; }

    bool isMouseOver() const { return m_mouseOver; }
    // The plate's colour: opaque greys in the light appearance of the application, white veils in the dark.
    static QColor bezelColor(bool pressed, bool mouseOver, bool applicationDark);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateAttributedTitle();
    QFont titleFont() const;

    ControlSize m_controlSize = ControlSize::Regular;
    std::optional<QFont> m_titleFont;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    platform::Image m_image;
    platform::AttributedString m_attributedTitle;
    bool m_mouseOver = false;
};
