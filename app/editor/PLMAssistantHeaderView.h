#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class PLMAssistantHeaderView;
class QMenu;
class QMouseEvent;
namespace platform {
struct DraggingInfo;
}

// What the copyholder's header bar asks of its editor pane; every answer is optional.
class PLM_EXPORT PLMAssistantHeaderViewDelegate {
public:
    virtual ~PLMAssistantHeaderViewDelegate();
    virtual std::unique_ptr<QMenu> assistantHeaderView_menuForEvent(PLMAssistantHeaderView&, const QPoint& globalPos);
    // Asked each time the tip is about to show, so that it is current; empty for none.
    virtual QString toolTipForAssistantHeaderView(PLMAssistantHeaderView&);
    virtual quint64 assistantHeaderView_validateDrop(PLMAssistantHeaderView&, const platform::DraggingInfo&);
    virtual bool assistantHeaderView_acceptDrop(PLMAssistantHeaderView&, const platform::DraggingInfo&);
};

// The bar above a docked copyholder: the editor header bar's background, a bottom strip that is 2 points
// thick in the focus colour while the keyboard focus is inside the copyholder (1 point in the divider colour
// otherwise), and a tint while a drop is offered. The menu, tool tip and drops are the delegate's; the icon,
// title field and buttons inside it belong to the pane.
class PLM_EXPORT PLMAssistantHeaderView : public QWidget {
public:
    explicit PLMAssistantHeaderView(QWidget* parent = nullptr);
    ~PLMAssistantHeaderView() override;

    void setDelegate(PLMAssistantHeaderViewDelegate* delegate) { m_delegate = delegate; }
    PLMAssistantHeaderViewDelegate* delegate() const { return m_delegate; }
    // The copyholder's view: the focus anywhere inside it lights the strip.
    void setAssistantEditorView(QWidget* view);
    QWidget* assistantEditorView() const { return m_assistantView; }
    bool assistantEditorHasFirstResponder() const { return m_hasFirstResponder; }
    void setAssistantEditorHasFirstResponder(bool has);
    // The drag operation last offered to any header bar (one for the program), 0 for none.
    static quint64 dropState();
    int focusStripHeight() const { return m_hasFirstResponder ? 2 : 1; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void focusChanged(QWidget* now);
    void updateDrop(QDragMoveEvent* event, bool entering);

    PLMAssistantHeaderViewDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_assistantView;
    bool m_hasFirstResponder = false;
};
