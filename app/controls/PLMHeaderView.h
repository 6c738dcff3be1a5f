#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMHeaderIcon.h"
#include "platform/appkit/Responder.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QMimeData;
class QLineEdit;
class QPainter;
class QToolButton;

class PLMHeaderView;
namespace platform {
struct DraggingInfo;
}

// How editing the title ended, with the platform's text-movement codes.
enum class PLMHeaderViewTextMovement { Other = 0, Return = 16, Tab = 17, Backtab = 18, Cancel = 23 };

// What the header bar asks of the pane it belongs to. The defaults stand for a delegate that does not
// answer: the bar then keeps its own state.
class PLM_EXPORT PLMHeaderViewDelegate {
public:
    virtual ~PLMHeaderViewDelegate();
    virtual bool headerViewCanNavigateBack(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanNavigateForward(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanGoToPreviousDocument(PLMHeaderView& headerView) = 0;
    virtual bool headerViewCanGoToNextDocument(PLMHeaderView& headerView) = 0;
    // Drops onto the bar: the drag operation offered (0 refuses), a drag leaving, and taking the drop.
    virtual quint64 headerView_validateDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info);
    virtual void draggingExitedHeaderView(PLMHeaderView& headerView);
    virtual bool headerView_acceptDrop(PLMHeaderView& headerView, const platform::DraggingInfo& info);
    // For owners that write the icon themselves; the bar never asks.
    virtual bool headerView_writeIconToPasteboard(PLMHeaderView& headerView, QMimeData& pasteboard);
    // Dragging out of the bar's icon: the data (the caller owns it; none: no drag), its start and its end.
    virtual QMimeData* pasteboardWriterForHeaderView(PLMHeaderView& headerView);
    virtual void headerView_draggingSession_willBeginAtPoint(PLMHeaderView& headerView, QPointF point);
    virtual void headerView_draggingSession_endedAtPoint_operation(
        PLMHeaderView& headerView, QPointF point, quint64 operation);
    virtual QString toolTipForHeaderView(PLMHeaderView& headerView);
    virtual void headerViewDidEndEditing_textMovement(PLMHeaderView& headerView, PLMHeaderViewTextMovement movement);
    // The view that takes the keyboard focus when a bar that is not editable is clicked.
    virtual QWidget* mainViewForHeaderView(PLMHeaderView& headerView);
};

// The sizes a header bar lays its title out with, so the layout can be computed for any font.
struct PLM_EXPORT PLMHeaderViewMetrics {
    double height = 0; // the bar's height
    double leftControlsWidth = 0; // back, forward and icon widths together
    double prefixWidth = -1; // the prefix's measured width; below 0 without a prefix
    double lineHeight = 0; // the font's line height
    double titleBaselineOffset = 0; // the font's baseline offset
    double rightEdgeIncludingLock = 0; // where the right-hand controls (and the lock's room) begin
    double previousDocumentButtonX = 0;
};

// The bar above an editor pane's content. From the left: history arrows (back, forward, holding either
// shows its history menu), the icon and an optional grey prefix and the title of what the pane shows
// (drawn by the bar, renamed in place in a line edit shown only while renaming); at the right an optional
// navigation control, the inspector-unlock button, the previous and next document arrows and one button
// the window gives it. It draws its background, the divider that doubles as its editor's focus line, the
// lock symbol of a locked editor and the highlight of a drop. Actions are closures the pane sets.
class PLM_EXPORT PLMHeaderView : public QWidget, public PLMHeaderIconPartner, public platform::Responder {
public:
    // The bar's height in points; the pane's content starts below it.
    static constexpr int Height = 30;
    using TextMovement = PLMHeaderViewTextMovement;

    // Laid out for a bar of the height.
    explicit PLMHeaderView(QWidget* parent = nullptr, int height = Height);
    ~PLMHeaderView() override;

    // Also updates the arrows.
    void setDelegate(PLMHeaderViewDelegate* delegate);
    PLMHeaderViewDelegate* delegate() const { return m_delegate; }

    // --- Title
    void setStringValue(const QString& string);
    QString stringValue() const { return m_title; }
    // The string is a display title standing for an empty title: drawn grey (italic when editable), and
    // renaming starts empty.
    void setStringValueForDisplayOnly(bool displayOnly);
    bool stringValueIsForDisplayOnly() const { return m_displayOnly; }
    void setPrefix(const QString& prefix);
    QString prefix() const { return m_prefix; }
    void setPlaceholderString(const QString& placeholder);
    QString placeholderString() const;
    // Title and prefix font; also decides whether an italic face exists and recomputes the baseline offset.
    void setFont(const QFont& font);
    QFont font() const { return m_font; }
    bool fontSupportsItalics() const { return m_fontSupportsItalics; }
    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    void setIconDesaturated(bool desaturated);
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Starts renaming: the line edit covers the title, holding the title (empty for a display title).
    void editTitle();
    bool isEditingTitle() const;

    // --- Right-hand controls
    // The navigation pop-up (Plumenings, PDF outline, groups), or none; the bar does not own it.
    void setNavigationButton(QAbstractButton* button);
    QAbstractButton* navigationButton() const { return m_navigationButton; }
    // Asks the delegate and enables the four arrows accordingly.
    void updateNavigationArrows();
    void setShowsInspectorUnlockButton(bool shows);
    bool showsInspectorUnlockButton() const { return m_showsUnlock; }
    void updateInspectorUnlockButtonFrame();
    // The button at the right edge (the split toggle), or none; the bar does not own it.
    void setButton(QAbstractButton* button);
    QAbstractButton* button() const { return m_button; }
    void setBackButtonMenu(QMenu* menu);
    QMenu* backButtonMenu() const;
    void setForwardButtonMenu(QMenu* menu);
    QMenu* forwardButtonMenu() const;
    // The contextual menu of the whole bar; not owned.
    void setMenu(QMenu* menu) { m_menu = menu; }
    QMenu* menu() const { return m_menu; }

    // --- State (each redisplays the bar)
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Redisplays only when the value changes.
    void setFocused(bool focused);
    bool isFocused() const { return m_focused; }
    void setDocumentViewControllerIsCurrent(bool current);
    bool documentViewControllerIsCurrent() const { return m_current; }
    void setIndicatesFocus(bool indicates);
    bool indicatesFocus() const { return m_indicatesFocus; }
    // The views of the editor: the keyboard focus inside the first and outside the second (a copyholder
    // docked in the editor) counts as the editor's. Not owned.
    void setEditorViewController(QWidget* editorView) { m_editorView = editorView; }
    void setSecondaryEditorViewController(QWidget* secondaryView) { m_secondaryEditorView = secondaryView; }
    bool editorIsFirstResponder() const { return m_editorIsFirstResponder; }
    void setEditorIsFirstResponder(bool isFirstResponder) { m_editorIsFirstResponder = isFirstResponder; }
    // The drag operation of the last answer during a drag; 0 when nothing may be dropped.
    quint64 dragOperation() const { return m_dragOperation; }
    // Repaints counted since creation (the bar's own requests), for tests of needless redisplay.
    int redisplayCount() const { return m_redisplayCount; }

    // --- Actions
    using Action = std::function<void()>;
    void setBackAction(Action action) { m_backAction = std::move(action); }
    void setForwardAction(Action action) { m_forwardAction = std::move(action); }
    void setPreviousDocumentAction(Action action) { m_previousAction = std::move(action); }
    void setNextDocumentAction(Action action) { m_nextAction = std::move(action); }
    void setInspectorUnlockAction(Action action) { m_unlockAction = std::move(action); }
    // Renaming ended with a new title (not cancelled); the argument is the new title.
    void setTextFieldAction(std::function<void(const QString&)> action) { m_textFieldAction = std::move(action); }
    void setIconDoubleAction(Action action) { m_iconDoubleAction = std::move(action); }
    void setBackToolTip(const QString& tip);
    void setForwardToolTip(const QString& tip);
    void setPreviousDocumentToolTip(const QString& tip);
    void setNextDocumentToolTip(const QString& tip);
    // The bar's own tool tip: the delegate's, marked when the editor is locked.
    QString currentToolTip();

    // The drag types the bar accepts (items, keywords, snapshots, files and pictures); the delegate decides.
    void registerForDraggedTypes(const QStringList& types);
    const QStringList& registeredDraggedTypes() const { return m_draggedTypes; }

    // --- Geometry, in the bar's coordinates
    QRectF titleRect() const;
    QRectF prefixRect() const;
    QRectF dropRect() const;
    double xPosOfControlsOnRightIncludingLockIndicator(bool includeLock) const;
    double titleBaselineOffset() const { return m_titleBaselineOffset; }
    void setTitleBaselineOffset(double offset) { m_titleBaselineOffset = offset; }
    double calculateTitleBaselineOffset() const;
    static platform::Image lockImage();
    // The layout of title and prefix for given sizes.
    static QRectF titleRectForMetrics(const PLMHeaderViewMetrics& metrics);
    static QRectF prefixRectForMetrics(const PLMHeaderViewMetrics& metrics);
    static QRectF dropRectForMetrics(const PLMHeaderViewMetrics& metrics);
    static double iconYForHeight(double height);

    // --- Colours (for the current appearance, or the one given)
    static QColor headerViewBackgroundColor();
    static QColor headerViewBackgroundColor(bool dark);
    static QColor headerViewDividerColor();
    static QColor headerViewDisabledFocusBackgroundColor(bool dark);
    static QColor headerViewLockedBackgroundColor(bool dark);
    static QColor headerViewDisabledFocusedEditorFirstResponderIndicatorColor(bool dark);
    // The accent of the focus colours: the desktop's, or the application's own when the desktop's is grey.
    static QColor accentColor();
    // The fill of the whole bar and the colour of its focus line (invalid: the plain divider).
    static QColor backgroundFillColor(bool locked, bool focusedAndIndicating, bool mainWindow, bool dark);
    static QColor focusIndicatorColor(
        bool indicatesFocus, bool editorIsFirstResponder, bool isCurrent, bool focused, bool mainWindow, bool dark);

    // --- Title drawing, shared with the smaller header bars
    struct TitleStyle {
        QColor color;
        QFont font;
        double obliqueness = 0; // horizontal shear of a slanted title without an italic face
    };
    static TitleStyle titleStyle(bool isEditable, bool isTitleForDisplayOnly, bool useHUDStyle, const QFont& font,
        bool fontSupportsItalics, bool dark);
    static void drawTitle_inRect_isEditable_isTitleForDisplayOnly_useHUDStyle_isFocused_font_fontSupportsItalics(
        QPainter& painter, const QString& title, QRectF rect, bool isEditable, bool isTitleForDisplayOnly,
        bool useHUDStyle, bool isFocused, const QFont& font, bool fontSupportsItalics);
    // Whether the font has an italic face of its own.
    static bool fontHasItalicFace(const QFont& font);

    // The parts, for the pane and tests.
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }
    QToolButton* previousDocumentButton() const { return m_previous; }
    QToolButton* nextDocumentButton() const { return m_next; }
    QToolButton* inspectorUnlockButton() const { return m_unlock; }
    PLMHeaderIcon* iconButton() const { return m_iconButton; }
    QLineEdit* titleField() const { return m_titleField; }

    // --- The header icon's partner
    std::optional<std::unique_ptr<QMimeData>> pasteboardWriterForHeaderIcon(PLMHeaderIcon& icon) override;
    void headerIcon_draggingSession_willBeginAtPoint(PLMHeaderIcon& icon, QDrag& drag, QPoint point) override;
    void headerIcon_draggingSession_endedAtPoint_operation(
        PLMHeaderIcon& icon, QDrag& drag, QPoint point, Qt::DropAction operation) override;
    bool isIconDrag(const platform::DraggingInfo& info) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    PLMHeaderViewMetrics metrics() const;
    void redisplay();
    void placeTitleField();
    void endEditing(TextMovement movement);
    void focusChanged(QWidget* now);
    bool offersRegisteredType(const QMimeData* data) const;
    platform::Responder* delegateResponder() const;
    void updateDrop(QDragMoveEvent* event, bool entering);

    PLMHeaderViewDelegate* m_delegate = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    PLMHeaderIcon* m_iconButton = nullptr;
    QLineEdit* m_titleField = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_unlock = nullptr;
    QPointer<QAbstractButton> m_navigationButton;
    QPointer<QAbstractButton> m_button;
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_editorView;
    QPointer<QWidget> m_secondaryEditorView;
    QString m_title;
    QString m_prefix;
    QIcon m_icon;
    QFont m_font;
    QStringList m_draggedTypes;
    double m_titleBaselineOffset = 0;
    int m_layoutWidth = 0;
    int m_redisplayCount = 0;
    quint64 m_dragOperation = 0;
    bool m_fontSupportsItalics = false;
    bool m_displayOnly = false;
    bool m_editable = true;
    bool m_locked = false;
    bool m_focused = false;
    bool m_current = false;
    bool m_indicatesFocus = false;
    bool m_showsUnlock = false;
    bool m_editorIsFirstResponder = false;
    bool m_editing = false;
    QString m_titleBeforeEditing;
    Action m_backAction;
    Action m_forwardAction;
    Action m_previousAction;
    Action m_nextAction;
    Action m_unlockAction;
    Action m_iconDoubleAction;
    std::function<void(const QString&)> m_textFieldAction;
};
