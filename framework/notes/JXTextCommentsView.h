#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXAccessibilityElementParent.h"
#include "framework/notes/JXComment.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class JXCommentsEditor;
class JXLayoutManager;
class JXTextCommentsView;
class QMimeData;
class QPainter;

namespace platform {
class Image;
class Menu;
class MenuItem;
class TextStorage;
class TextView;
class TextViewDelegate;
} // namespace platform

// Posted on the default center by the comments view (object: the view).
inline const QString JXTextCommentsViewDidChangeScaleNotification
    = QStringLiteral("JXTextCommentsViewDidChangeScaleNotification");
inline const QString JXTextCommentsViewDidChangeScaleFollowsEditorSettingNotification
    = QStringLiteral("JXTextCommentsViewDidChangeScaleFollowsEditorSettingNotification");

// Posted on the default center when the view changes comments (object: the view); "Comment" holds the
// JXCommentRef concerned where there is one.
inline const QString JXTextCommentsViewDidAddCommentNotification
    = QStringLiteral("JXTextCommentsViewDidAddCommentNotification");
inline const QString JXTextCommentsViewDidRemoveCommentsNotification
    = QStringLiteral("JXTextCommentsViewDidRemoveCommentsNotification");
inline const QString JXTextCommentsViewDidChangeCommentTextNotification
    = QStringLiteral("JXTextCommentsViewDidChangeCommentTextNotification");
inline const QString JXTextCommentsViewDidChangeCommentColorNotification
    = QStringLiteral("JXTextCommentsViewDidChangeCommentColorNotification");
inline const QString JXTextCommentsViewDidChangeCommentFootnoteStatusNotification
    = QStringLiteral("JXTextCommentsViewDidChangeCommentFootnoteStatusNotification");

// The pasteboard type of a comment card dragged out of the view.
inline const QString JXPasteboardTypeComment = QStringLiteral("com.quorvane.plmappkit.pasteboard.comment");

// The owner of a comments view (inspector, quick reference, composition mode). Every answer is optional:
// std::nullopt (the default) means the owner does not answer that question.
class JX_EXPORT JXTextCommentsViewDelegate {
public:
    virtual ~JXTextCommentsViewDelegate() = default;

    // The text view whose comments are shown; nullopt or nullptr: the view's own.
    virtual std::optional<platform::TextView*> textViewForTextCommentsView(JXTextCommentsView& view)
    {
        return std::nullopt;
    }
    // Change types: 0 added, 1 removed, 2 text changed, 3 colour changed, 4 footnote status changed.
    virtual void commentsDidChangeInTextCommentsView_commentRanges_changeType(
        JXTextCommentsView& view, const QList<platform::Range>& ranges, int changeType)
    {
    }
    virtual void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index) { }
    virtual void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index) { }
    // The editor's zoom (1.0 = 100 %).
    virtual std::optional<double> currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view)
    {
        return std::nullopt;
    }
    // false cancels a zoom command.
    virtual std::optional<bool> textCommentsViewShouldZoomIn(JXTextCommentsView& view) { return std::nullopt; }
    virtual std::optional<bool> textCommentsViewShouldZoomOut(JXTextCommentsView& view) { return std::nullopt; }
    // The completions offered while typing in a card (the editor's own proposal given).
    virtual std::optional<QStringList> textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
        JXTextCommentsView& view, const QStringList& words, platform::Range range, JXCommentsEditor& editor,
        qsizetype* indexOfSelectedItem)
    {
        return std::nullopt;
    }
};

// How tall text is when laid out at a width (the container's width, padding included). The comments view
// (and the card views that size text the same way) ask the measure in use: the framework's shared
// text-height functions (JXTextHeights.h) unless a test installs another.
class JX_EXPORT JXTextCommentsViewTextHeights {
public:
    virtual ~JXTextCommentsViewTextHeights() = default;
    // padding: a line fragment padding of 2 (else 0); compatibility: the string-drawing typesetter behaviour.
    virtual double heightForAttributedStringDrawing(
        const platform::AttributedString& text, bool padding, bool compatibility, double width)
        = 0;

    static JXTextCommentsViewTextHeights& current();
    // Installs a measure (not owned; nullptr goes back to the shared text-height functions).
    static void install(JXTextCommentsViewTextHeights* heights);
};

// The comments margin: the linked comments and footnotes of a text view as a column of cards, in the order
// the text storage lists them, stacked from the top with a fixed padding. Meant as the document view of a
// scroll view; y grows downwards.
//
// The view is a responder: with the focus it answers the comment commands ("addCommentAtSelection",
// "removeSelectedComments", "copy", "zoomIn" ...) and the colour panel's "changeColor"; Undo and Redo act on
// the text's history.
class JX_EXPORT JXTextCommentsView : public QWidget, public platform::Responder, public JXAccessibilityElementParent {
    Q_OBJECT

public:
    explicit JXTextCommentsView(QWidget* parent = nullptr);
    ~JXTextCommentsView() override;

    // --- Text view and comment list

    void setTextView(platform::TextView* textView);
    // The delegate's text view when it names one, else the one given with setTextView.
    platform::TextView* textView() const;
    JXTextCommentsViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXTextCommentsViewDelegate* delegate) { m_delegate = delegate; }

    // The text storage's comments; empty when its storage keeps none (or there is no text view).
    QList<JXCommentRef> comments() const;
    qsizetype numberOfComments() const;
    bool hasCommentedTextStorage() const;
    qsizetype indexOfComment(const JXCommentRef& comment) const; // -1 when absent
    platform::Range rangeForCommentAtIndex(qsizetype index) const;
    // Every anchor run of the comments at the indexes, in text order; nullopt when the last index is not a
    // card (so also for an empty set) or nothing was found.
    std::optional<QList<platform::Range>> rangesForCommentsAtIndexes(const platform::IndexSet& indexes) const;
    bool commentsAtIndexesAreAllFootnotes(const platform::IndexSet& indexes) const;
    bool commentsAtIndexesAreAllComments(const platform::IndexSet& indexes) const;
    bool isEditable() const;

    // --- Settings

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor footnotesColor() const { return m_footnotesColor; }
    void setFootnotesColor(const QColor& color);
    bool showsFootnoteNumbers() const { return m_showsFootnoteNumbers; }
    void setShowsFootnoteNumbers(bool shows);
    bool usesDarkAppearance() const { return m_usesDarkAppearance; }
    void setUsesDarkAppearance(bool uses);
    QColor darkTextOverrideColor() const { return m_darkTextOverrideColor; }
    void setDarkTextOverrideColor(const QColor& color);
    unsigned darkTextOverrideType() const { return m_darkTextOverrideType; }
    void setDarkTextOverrideType(unsigned type);
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scale);
    bool usesEditorScale() const { return m_usesEditorScale; }
    void setUsesEditorScale(bool uses);
    const platform::Attributes& defaultCommentAttributes() const { return m_defaultCommentAttributes; }
    void setDefaultCommentAttributes(const platform::Attributes& attributes)
    {
        m_defaultCommentAttributes = attributes;
    }
    const platform::Attributes& defaultFootnoteAttributes() const { return m_defaultFootnoteAttributes; }
    void setDefaultFootnoteAttributes(const platform::Attributes& attributes)
    {
        m_defaultFootnoteAttributes = attributes;
    }
    const QString& footnoteMarker() const { return m_footnoteMarker; }
    void setFootnoteMarker(const QString& marker) { m_footnoteMarker = marker; }
    bool showsScaleOptionsInContextualMenu() const { return m_showsScaleOptionsInContextualMenu; }
    void setShowsScaleOptionsInContextualMenu(bool shows) { m_showsScaleOptionsInContextualMenu = shows; }
    bool allowsDrags() const { return m_allowsDrags; }
    void setAllowsDrags(bool allows) { m_allowsDrags = allows; }
    bool isTiling() const { return m_tiling; }

    // --- Layout and geometry

    static double commentPadding() { return 8.0; }
    void reloadData();
    // Clears the selection and reloads.
    void updateContent();
    void tile();
    // Adopts the editor's zoom when it follows it and it changed.
    void updateScaleFactorIfNecessary();
    const QList<QRectF>& commentRects() const { return m_commentRects; }
    QRectF rectOfCommentAtIndex(qsizetype index) const { return m_commentRects.value(index); }
    QRectF textRectForCommentAtIndex(qsizetype index) const;
    QRectF disclosureTriangleRectForCommentAtIndex(qsizetype index) const;
    QRectF deleteButtonRectForCommentAtIndex(qsizetype index) const;
    static QRectF disclosureTriangleRectForCommentRect(QRectF rect);
    static QRectF deleteButtonRectForCommentRect(QRectF rect);
    static QRectF textRectForCommentRect(QRectF rect);
    qsizetype indexOfCommentAtPoint(QPointF point) const; // -1 when none
    double heightForTextOfCommentAtIndex_desiredWidth(qsizetype index, double width) const;
    double defaultCommentHeight() const;
    double defaultFootnoteHeight() const;
    void scrollCommentAtIndexToVisible(qsizetype index);

    // --- Selection

    const platform::IndexSet& selectedCommentIndexes() const { return m_selectedCommentIndexes; }
    // nullopt (or a set holding -1) clears the selection.
    void selectCommentIndexes_byExtendingSelection(const std::optional<platform::IndexSet>& indexes, bool extend);
    bool isCommentAtIndexSelected(qsizetype index) const { return m_selectedCommentIndexes.contains(index); }
    void selectAll();
    void deselectAll();
    void selectTextWithCommentAtIndex(qsizetype index);
    void selectTextWithCommentsAtIndexes_findIndicatorIndex(const platform::IndexSet& indexes, qsizetype findIndex);
    void selectTextWithCommentsAtIndexes(const platform::IndexSet& indexes);

    // --- Navigation

    void goToComment(const JXCommentRef& comment);
    void goToComment_expandingIfNecessary(const JXCommentRef& comment, bool expand);
    void goToAndEditComment(const JXCommentRef& comment);

    // --- Expanding and collapsing

    bool isCommentAtIndexExpanded(qsizetype index) const;
    void expandCommentAtIndex(qsizetype index);
    void collapseCommentAtIndex(qsizetype index);
    void toggleCollapsed();
    void expandAll();
    void collapseAll();

    // --- Removing

    void removeCommentAtIndex(qsizetype index);
    void removeCommentsAtIndexes(const platform::IndexSet& indexes);

    // --- In-place editing

    qsizetype editedCommentIndex() const { return m_editedCommentIndex; }
    JXCommentsEditor* commentEditor() const { return m_commentEditor.get(); }
    // Starts editing card index over its text; a null point selects all the text, else the caret goes to
    // the point (view coordinates).
    void editCommentAtIndex_select_cursorPoint(qsizetype index, bool select, QPointF point);
    // Stores the edited text (one undo step of the text, "Edit Comment") and removes the editor.
    void endEditing();
    // The spelling and substitution settings the card editor takes over.
    bool isContinuousSpellCheckingEnabled() const { return m_continuousSpellChecking; }
    void setContinuousSpellCheckingEnabled(bool enabled);
    bool isAutomaticQuoteSubstitutionEnabled() const { return m_automaticQuoteSubstitution; }
    void setAutomaticQuoteSubstitutionEnabled(bool enabled);
    bool isAutomaticDashSubstitutionEnabled() const { return m_automaticDashSubstitution; }
    void setAutomaticDashSubstitutionEnabled(bool enabled);
    // The editor's text colour override follows the appearance.
    void updateCommentsEditorForCurrentAppearance();

    // --- Commands

    // The comment over the first character of the range that carries one, and its whole anchor.
    static JXCommentRef commentForRange_textView_commentRange(
        platform::Range range, const platform::TextView& textView, platform::Range* commentRange = nullptr);
    bool canAddCommentOrFootnote() const;
    // A new note at the selection, opened for typing; where the selection lies in an anchor, that card is
    // opened instead (converted to the wanted kind first).
    void addCommentAtSelection();
    void addFootnoteAtSelection();
    bool canRemoveComment() const;
    bool canRemoveSelectedComments() const;
    void removeSelectedComments();
    // The colour panel's choice for the selected cards.
    void changeColor(const QColor& color);
    // The undoable setters; each does nothing for an invalid index or a read-only text.
    void setText_forCommentAtIndex(const platform::AttributedString& text, qsizetype index);
    // The k-th index takes the k-th colour, or the first when there are fewer; footnotes keep theirs.
    void setColors_forCommentsAtIndexes(const QList<QColor>& colors, const platform::IndexSet& indexes);
    void setFootnoteStates_forCommentsAtIndexes(const QList<bool>& states, const platform::IndexSet& indexes);
    // The selected cards' texts to the clipboard (rich and plain).
    void copy();
    // The texts copy() puts on the clipboard.
    platform::AttributedString copiedTextForSelectedComments() const;
    static const QList<int>& zoomPercentages();
    void zoomIn();
    void zoomOut();
    // -1 follows the editor's zoom, else a percentage.
    void changeScaleFromContextualMenu(qint64 tag);
    // Gives the focus back to the text (and its window, when asked); whether the text view took it.
    bool makeTextViewFirstResponderAndKey(bool makeKey);

    // --- Keyboard

    void moveUpModifyingSelection(bool extend);
    void moveDownModifyingSelection(bool extend);
    void moveLeft();
    void moveRight();
    void moveToBeginningOfDocument();
    void moveToEndOfDocument();
    void scrollToBeginningOfDocument();
    void scrollToEndOfDocument();
    void scrollPageUp();
    void scrollPageDown();
    // Opens the first selected card for typing.
    void insertNewline();
    void cancelOperation();

    // --- Context menu

    // The context menu for a click at the point, or nullptr.
    std::unique_ptr<platform::Menu> menuForPoint(QPointF point);
    void addScaleMenuToMenuIfNecessary(platform::Menu& menu);
    void changeColorFromContextualMenu(const QVariant& representedObject);
    void showChangeCommentColorPanel();
    void convertToDefaultFormatting();
    void changeFootnoteStatusFromMenu(qint64 tag);
    void moveCommentToSelection();
    // Shows the menu (replaceable: tests record it instead of opening it).
    using MenuPresenter = std::function<void(JXTextCommentsView& view, platform::Menu& menu, QPoint globalPoint)>;
    void setMenuPresenter(MenuPresenter presenter) { m_menuPresenter = std::move(presenter); }

    // --- Tool tips and accessibility

    // A collapsed card's text; empty for an expanded card or none.
    QString toolTipForCommentAtIndex(qsizetype index) const;
    QString accessibilityLabel() const;
    // The card's text (or "Empty comment") and its position, "(3 of 5)".
    QString accessibilityValueForCommentAtIndex(qsizetype index) const;
    QString accessibilityLabelForCommentAtIndex(qsizetype index) const;
    // Readers see one static text per card: named "comment" or "Footnote", its value the card's text.
    int numberOfAccessibilityElements() const override;
    QString roleOfAccessibilityElementAtIndex(qint64 index) const override;
    qint64 indexOfAccessibilityElementAtPoint(QPoint point) const override;
    QPoint positionOfAccessibilityElementAtIndex(qint64 index) const override;
    QSize sizeOfAccessibilityElementAtIndex(qint64 index) const override;
    bool isAccessibilityElementAtIndexFocusable(qint64) const override { return false; }
    unsigned answeredAccessibilityQuestions() const override
    {
        return AnswersTitle | AnswersDescription | AnswersValue;
    }
    QString titleOfAccessibilityElementAtIndex(qint64 index) const override;
    QString descriptionOfAccessibilityElementAtIndex(qint64 index) const override;
    QVariant valueOfAccessibilityElementAtIndex(qint64 index) const override;
    bool isAccessibilityElementAtIndexSelectable(qint64) const override { return true; }
    bool isAccessibilityElementAtIndexSelected(qint64 index) const override;
    QString accessibilityLabelOfElementParent() const override { return accessibilityLabel(); }

    // --- Responder

    // The margin's commands, on its registry: notes added, removed, recoloured and converted, the cards
    // copied, collapsed and zoomed, the text view's undo, and the find panel's.
    void registerCommands();

    // --- Drawing and dragging

    // Draws card i into rect; draggingOnly draws it unselected (the drag image).
    void drawCommentAtIndex_inRect_forDraggingOnly(QPainter& painter, qsizetype index, QRectF rect, bool draggingOnly);
    void drawBackgroundInClipRect(QPainter& painter, QRectF clip);
    // The card at 75 % opacity.
    platform::Image dragImageForCommentAtIndex(qsizetype index);
    // The dragged card's data: a binary property list {"Data": the comment's archive, "Range": "{12, 5}",
    // "ID": the unique ID} under JXPasteboardTypeComment. nullptr for an invalid index.
    std::unique_ptr<QMimeData> pasteboardDataForCommentAtIndex(qsizetype index) const;
    // Runs a card drag (a QDrag by default); tests and hosts may replace it.
    using DragStarter = std::function<void(
        JXTextCommentsView& view, std::unique_ptr<QMimeData> data, const platform::Image& image, QPointF hotSpot)>;
    void setDragStarter(DragStarter starter) { m_dragStarter = std::move(starter); }
    // The card under the mouse; -1 when none.
    qsizetype currentTrackedCommentIndex() const { return m_currentTrackedCommentIndex; }
    void setCurrentTrackedCommentIndex(qsizetype index);

    // The dragged card read back from pasteboard data: the comment (a new object with the archived text and
    // unique ID), its anchor range and ID. Anything malformed, of the wrong types or oversized is refused.
    struct DraggedComment {
        JXCommentRef comment;
        platform::Range range;
        QString uniqueID;
    };
    static std::optional<DraggedComment> draggedCommentFromPasteboardData(const QByteArray& data);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Tracking {
        qsizetype index = -1;
        QPointF start;
        quint64 modifierFlags = 0;
        bool wasUnselected = false;
        bool moved = false;
    };

    JXCommentRef commentAtIndex(qsizetype index) const;
    void redisplayComments(const platform::IndexSet& indexes);
    void clickCommentAtIndex(const Tracking& tracking, QPointF releasePoint);
    void startDraggingCommentAtIndex(qsizetype index, QPointF pressPoint);
    void endEditingCommitting();
    bool isKeyWithFocusInside() const;
    double defaultHeightForAttributes(const platform::Attributes& attributes) const;
    void commentsDidChange();
    void commentNeedsUpdating(const platform::Notification& notification);
    void postChange(const QString& notification, const QList<platform::Range>& ranges, int changeType,
        const JXCommentRef& comment = {});
    void addNoteAtSelection(bool footnote);
    void invalidateTextDisplayForIndexes(const platform::IndexSet& indexes);
    void setActionName(const QString& name);
    void collapseOrExpandSelection(bool collapse);
    void scrollVisibleRectTo(double y);
    QRectF visibleRectInView() const;
    bool tileAfterEditorResize();
    void applyCommentRects(double frameWidth);
    static void installAccessibility();

    QPointer<platform::TextView> m_textView;
    JXTextCommentsViewDelegate* m_delegate = nullptr;
    QList<QRectF> m_commentRects;
    bool m_showsFootnoteNumbers = false;
    bool m_usesDarkAppearance = false;
    bool m_usesEditorScale = false;
    bool m_showsScaleOptionsInContextualMenu = true;
    bool m_allowsDrags = true;
    bool m_tiling = false;
    QColor m_backgroundColor;
    QColor m_footnotesColor;
    platform::Attributes m_defaultCommentAttributes;
    platform::Attributes m_defaultFootnoteAttributes;
    QString m_footnoteMarker;
    QColor m_darkTextOverrideColor = Qt::white;
    unsigned m_darkTextOverrideType = 0;
    double m_scaleFactor = 1.0;
    platform::IndexSet m_selectedCommentIndexes;
    // The card editor's text system; declared first so that it outlives the editor.
    std::shared_ptr<platform::TextStorage> m_editorStorage;
    std::shared_ptr<JXLayoutManager> m_editorLayoutManager;
    std::unique_ptr<JXCommentsEditor> m_commentEditor;
    qsizetype m_editedCommentIndex = -1;
    platform::UndoManager m_commentUndoManager;
    qsizetype m_currentTrackedCommentIndex = -1;
    std::optional<Tracking> m_tracking;
    bool m_endingEditing = false;
    std::optional<std::pair<double, double>> m_tilingDefaultHeights;
    DragStarter m_dragStarter;
    std::vector<platform::ObserverToken> m_observations;
    std::unique_ptr<platform::TextViewDelegate> m_editorDelegate;
    bool m_ignoreColorChange = false;
    bool m_continuousSpellChecking = true;
    bool m_automaticQuoteSubstitution = false;
    bool m_automaticDashSubstitution = false;
    MenuPresenter m_menuPresenter;
};
