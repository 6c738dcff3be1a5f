#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXSmallCellViews.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributedString.h"

#include <QPointer>
#include <memory>
#include <vector>

// Posted on the default centre (object: the field, no userInfo) just before the bubble shows, so that its
// owner fills it for the moment, and after it closed, however it closed.
inline const QString JXPopoverTextFieldWillShowPopoverNotification
    = QStringLiteral("JXPopoverTextFieldWillShowPopoverNotification");
inline const QString JXPopoverTextFieldDidHidePopoverNotification
    = QStringLiteral("JXPopoverTextFieldDidHidePopoverNotification");

// A text field that shows a value (plain, or attributed: bold runs, colours, alignment) and, when clicked,
// opens or closes a transient popover, the bubble, with a view its owner supplies. The click does not reach
// the text. The bubble closes by itself when the field's window stops being active, when another window
// becomes active, and before the field hides or leaves its window. Main thread.
class JX_EXPORT JXPopoverTextField : public JXToolTipTextField, public platform::PopoverDelegate {
    Q_OBJECT
public:
    explicit JXPopoverTextField(QWidget* parent = nullptr);
    ~JXPopoverTextField() override;

    // The view the bubble shows; the bubble's window takes it over while shown.
    QWidget* bubbleView() const { return m_bubbleView; }
    void setBubbleView(QWidget* view);
    // The side of the field the bubble opens on, as an unflipped rectangle edge: 3 above (the default),
    // 1 below, 0 left, 2 right.
    unsigned bubblePosition() const { return m_bubblePosition; }
    void setBubblePosition(unsigned position) { m_bubblePosition = position; }
    bool usesHUDStyle() const { return m_usesHUDStyle; }
    void setUsesHUDStyle(bool hud) { m_usesHUDStyle = hud; }

    // Opens or closes the bubble; nothing happens while the field is in no window.
    void setShowsBubbleWindow(bool show);
    bool isShowingBubbleWindow() const;
    void hideBubbleWindow() { setShowsBubbleWindow(false); }
    platform::Popover* popover() const { return m_popover.get(); }

    // The value shown with its attributes; the field's text is its string.
    const platform::AttributedString& attributedStringValue() const { return m_attributedValue; }
    void setAttributedStringValue(const platform::AttributedString& value);

    void setVisible(bool visible) override;
    void popoverDidClose(platform::Popover& popover) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void windowKeyChanged(const platform::Notification& notification, bool becameKey);

    QPointer<QWidget> m_bubbleView;
    unsigned m_bubblePosition = 3;
    bool m_usesHUDStyle = false;
    std::unique_ptr<platform::Popover> m_popover;
    platform::AttributedString m_attributedValue;
    QPointer<QWidget> m_window;
    std::vector<platform::ObserverToken> m_observers;
};
