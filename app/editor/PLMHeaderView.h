#pragma once

#include "app/PlumenerExport.h"

#include <QIcon>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QMimeData;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

class PLMHeaderView;
namespace platform {
struct DraggingInfo;
}

// How editing the title ended.
enum class PLMHeaderViewTextMovement { Other, Return, Tab, Backtab, Cancel };

// What the header bar asks of the pane it belongs to.
class PLM_EXPORT PLMHeaderViewDelegate {
public:
    virtual ~PLMHeaderViewDelegate();
    virtual bool headerViewCanNavigateBack(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanNavigateForward(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanGoToPreviousDocument(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanGoToNextDocument(PLMHeaderView& headerView) = 0;
    // Drops onto the bar: the drag operation offered (0 refuses), and taking the drop.
    virtual quint64 headerView_validateDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info);
    virtual bool headerView_acceptDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info);
    // Dragging out of the bar's icon: the data (the caller owns it; none: no drag), and the end of the drag.
    virtual QMimeData* pasteboardWriterForHeaderView(PLMHeaderView& headerView);
    virtual void headerView_draggingSession_endedAtPoint_operation(
        PLMHeaderView& headerView, QPointF point, quint64 operation);
    virtual void headerViewDidEndEditing_textMovement(PLMHeaderView& headerView, PLMHeaderViewTextMovement movement);
    virtual QWidget* mainViewForHeaderView(PLMHeaderView& headerView);
    virtual QString toolTipForHeaderView(PLMHeaderView& headerView);
};

// The bar above an editor pane's content: history arrows (back, forward), the icon and title of what the
// pane shows (editable in place for an item), an optional navigation pop-up button, the previous and next
// document arrows, the inspector-unlock button and one button the window gives it (the split toggle).
// Actions are closures; tool tips are kept per button.
class PLM_EXPORT PLMHeaderView : public QWidget {
public:
    // The bar's height in points; the pane's content starts below it.
    static constexpr int Height = 30;
    using TextMovement = PLMHeaderViewTextMovement;

    explicit PLMHeaderView(QWidget* parent = nullptr);
    ~PLMHeaderView() override;

    void setDelegate(PLMHeaderViewDelegate* delegate) { m_delegate = delegate; }
    PLMHeaderViewDelegate* delegate() const { return m_delegate; }

    // --- Title
    void setStringValue(const QString& string);
    QString stringValue() const;
    // The string is a display title standing for an empty title: it is shown, but editing starts empty.
    void setStringValueForDisplayOnly(bool displayOnly);
    bool stringValueIsForDisplayOnly() const { return m_displayOnly; }
    void setPrefix(const QString& prefix);
    QString prefix() const { return m_prefix; }
    void setPlaceholderString(const QString& placeholder);
    QString placeholderString() const;
    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Starts editing the title in place.
    void editTitle();

    // --- Buttons
    // The navigation pop-up (Plumenings, PDF outline, groups), or none; the bar does not own it.
    void setNavigationButton(QAbstractButton* button);
    QAbstractButton* navigationButton() const { return m_navigationButton; }
    // Asks the delegate and enables the four arrows accordingly.
    void updateNavigationArrows();
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void setShowsInspectorUnlockButton(bool shows);
    bool showsInspectorUnlockButton() const;
    void setButton(QAbstractButton* button);
    QAbstractButton* button() const { return m_button; }
    void setBackButtonMenu(QMenu* menu);
    void setForwardButtonMenu(QMenu* menu);

    // --- Focus drawing
    void setFocused(bool focused);
    bool isFocused() const { return m_focused; }
    void setDocumentViewControllerIsCurrent(bool current);
    bool documentViewControllerIsCurrent() const { return m_current; }
    void setIndicatesFocus(bool indicates);

    // --- Actions
    using Action = std::function<void()>;
    void setBackAction(Action action) { m_backAction = std::move(action); }
    void setForwardAction(Action action) { m_forwardAction = std::move(action); }
    void setPreviousDocumentAction(Action action) { m_previousAction = std::move(action); }
    void setNextDocumentAction(Action action) { m_nextAction = std::move(action); }
    void setInspectorUnlockAction(Action action) { m_unlockAction = std::move(action); }
    // The title was edited and committed; the argument is the new title.
    void setTextFieldAction(std::function<void(const QString&)> action) { m_textFieldAction = std::move(action); }
    void setIconDoubleAction(Action action) { m_iconDoubleAction = std::move(action); }
    void setBackToolTip(const QString& tip);
    void setForwardToolTip(const QString& tip);
    void setPreviousDocumentToolTip(const QString& tip);
    void setNextDocumentToolTip(const QString& tip);

    // The drag types the bar accepts (items, keywords, snapshots, files and pictures); the delegate decides.
    void registerForDraggedTypes(const QStringList& types);
    const QStringList& registeredDraggedTypes() const { return m_draggedTypes; }

    // The bar's fill and its divider for the current appearance.
    static QColor headerViewBackgroundColor();
    static QColor headerViewDividerColor();

    // The parts, for the pane and tests.
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }
    QToolButton* previousDocumentButton() const { return m_previous; }
    QToolButton* nextDocumentButton() const { return m_next; }
    QLineEdit* titleField() const { return m_titleField; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showTitle();
    void refreshTitleFieldStyle();
    void commitTitle();
    void endEditing(TextMovement movement);
    bool offersRegisteredType(const QMimeData* data) const;
    void startIconDrag();

    PLMHeaderViewDelegate* m_delegate = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_prefixLabel = nullptr;
    QLineEdit* m_titleField = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_unlock = nullptr;
    QLabel* m_lockLabel = nullptr;
    QPointer<QAbstractButton> m_navigationButton;
    QPointer<QAbstractButton> m_button;
    QString m_title;
    QString m_prefix;
    QIcon m_icon;
    QStringList m_draggedTypes;
    bool m_displayOnly = false;
    bool m_editable = false;
    bool m_locked = false;
    bool m_focused = false;
    bool m_current = false;
    bool m_indicatesFocus = true;
    bool m_editing = false;
    QPoint m_iconPressPosition;
    bool m_iconPressed = false;
    Action m_backAction;
    Action m_forwardAction;
    Action m_previousAction;
    Action m_nextAction;
    Action m_unlockAction;
    Action m_iconDoubleAction;
    std::function<void(const QString&)> m_textFieldAction;
};
