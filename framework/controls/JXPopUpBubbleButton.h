#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class JXPopUpBubbleButton;
class QMenu;

// What the bubble button tells its delegate (all optional).
class JX_EXPORT JXPopUpBubbleButtonDelegate {
public:
    virtual ~JXPopUpBubbleButtonDelegate();
    // Before every request to open or close the bubble that goes ahead.
    virtual void popUpBubbleButtonWillPopUp(JXPopUpBubbleButton& button);
    virtual void popUpBubbleButtonDidClose(JXPopUpBubbleButton& button);
    // The menu of a right click; none: the view's own.
    virtual QMenu* contextualMenuForPopUpBubbleButton(JXPopUpBubbleButton& button);
};

// An image button that opens a bubble (a transient popover) showing a view its owner supplies and closes it
// on a second press; the alternate image shows while the bubble is open. While blockClosing is set, requests
// to close it are ignored (closePopover still closes). The bubble closes by itself when the button's window
// stops being active, when another window than the bubble's becomes active, and before the button hides or
// moves to another parent. Main thread.
class JX_EXPORT JXPopUpBubbleButton : public QWidget, public platform::PopoverDelegate {
    Q_OBJECT
public:
    explicit JXPopUpBubbleButton(QWidget* parent = nullptr);
    ~JXPopUpBubbleButton() override;

    // The bubble's view (the bubble's window holds it while shown).
    QWidget* bubbleView() const { return m_bubbleView; }
    void setBubbleView(QWidget* view) { m_bubbleView = view; }
    QIcon image() const { return m_image; }
    void setImage(const QIcon& image);
    QIcon alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const QIcon& image);
    // The edge of the button the bubble opens at, with the platform's numbers (3 the maximum-Y edge, the
    // default: as views are flipped here, the bottom).
    unsigned bubblePosition() const { return m_bubblePosition; }
    void setBubblePosition(unsigned position) { m_bubblePosition = position; }
    bool highlightsWhenPressed() const { return m_highlightsWhenPressed; }
    void setHighlightsWhenPressed(bool highlights) { m_highlightsWhenPressed = highlights; }
    JXPopUpBubbleButtonDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXPopUpBubbleButtonDelegate* delegate) { m_delegate = delegate; }
    bool blockClosing() const { return m_blockClosing; }
    void setBlockClosing(bool block) { m_blockClosing = block; }

    void setShowsBubbleWindow(bool show);
    bool isShowingBubbleWindow() const { return m_popover && m_popover->isShown(); }
    // Closes the bubble whatever blockClosing says, without asking the delegate.
    void closePopover();
    // The button shows its pressed state (the bubble is open, or it is held down).
    bool isHighlighted() const { return m_on || m_pressed; }
    platform::Popover* popover() const { return m_popover.get(); }

    void setVisible(bool visible) override;
    void popoverWillClose(platform::Popover& popover) override;
    void popoverDidClose(platform::Popover& popover) override;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void windowKeyChanged(const platform::Notification& notification, bool becameKey);

    QPointer<QWidget> m_bubbleView;
    QIcon m_image;
    QIcon m_alternateImage;
    unsigned m_bubblePosition = 3;
    bool m_highlightsWhenPressed = true;
    JXPopUpBubbleButtonDelegate* m_delegate = nullptr;
    bool m_blockClosing = false;
    bool m_on = false;
    bool m_pressed = false;
    std::unique_ptr<platform::Popover> m_popover;
    QPointer<QWidget> m_firstResponder;
    std::vector<platform::ObserverToken> m_observers;
};
