#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Popover;
}

// Posted (object: the field) just before a statistics field opens its popover, so that its content is
// filled for the text of the moment.
inline const QString JXPopoverTextFieldWillShowPopoverNotification
    = QStringLiteral("JXPopoverTextFieldWillShowPopoverNotification");

// The statistics field of an editor's footer: shows an attributed text (bold runs, colours, background,
// alignment), opens its bubble view in a popover above itself when clicked, and asks its tool-tip source for
// the tip each time one is due.
class PLM_EXPORT PLMStatisticsTextField : public QLabel {
    Q_OBJECT
public:
    explicit PLMStatisticsTextField(QWidget* parent = nullptr);
    ~PLMStatisticsTextField() override;

    void setAttributedValue(const platform::AttributedString& value);
    const platform::AttributedString& attributedValue() const { return m_value; }
    // Plain text in one colour.
    void setPlainValue(const QString& text, const QColor& color);

    // The view the popover shows (not owned: the popover borrows it while open).
    void setBubbleView(QWidget* view) { m_bubbleView = view; }
    QWidget* bubbleView() const { return m_bubbleView; }
    void showBubble();
    void closeBubble();
    bool isShowingBubbleWindow() const;

    void setToolTipSource(std::function<QString()> source) { m_toolTipSource = std::move(source); }
    // The tip is asked for each time; nothing is kept to reset.
    void resetToolTipRects() { }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::AttributedString m_value;
    QPointer<QWidget> m_bubbleView;
    std::unique_ptr<platform::Popover> m_popover;
    std::function<QString()> m_toolTipSource;
};
