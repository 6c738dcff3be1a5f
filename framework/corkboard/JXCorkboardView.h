#pragma once

#include "framework/AppKitExport.h"
#include "framework/corkboard/JXCorkboardViewDataSource.h"
#include "framework/foundation/JXGrowableArrays.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/Attributes.h"

#include <QBrush>
#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPainterPath;
class QTimer;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDragLeaveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QDrag;
class QMenu;
class QUndoStack;
class JXCardTitleEditor;
class JXLinedTextView;
namespace platform {
class ScrollView;
}

// Posted (object: the view) when the selection really changed; userInfo "OldSelection" (a
// platform::IndexSet) and "BringToFront" (true, only when asked). Observers accept it without userInfo.
inline const QString JXCorkboardViewSelectionDidChangeNotification
    = QStringLiteral("JXCorkboardViewSelectionDidChangeNotification");
// Posted (object: the view) at the end of every reload.
inline const QString JXCorkboardViewDidReloadNotification = QStringLiteral("JXCorkboardViewDidReloadNotification");

// Where a card's image of the size goes in its frame, by the image scaling code (0 or 2 fit inside, 4 fill the
// width, 5 fill the height, others stretch) and alignment code (1 top or left, 2 bottom or right, others
// centred): the destination, and the part of the image shown (top-left origin; null: all of it).
JX_EXPORT void JXCorkboardViewImagePlacement(
    QRectF frame, QSizeF image, int scaling, int alignment, QRectF* target, QRectF* source);

// The board of index cards: a set of items shown as cards in a grid, as rows or columns of sections, in
// label-thread lanes or freely placed. It owns no item data: every count, title, text, image, colour,
// position and thread comes from its data source, asked anew at each draw and query; the rectangles of the
// last tiling are all it keeps. Coordinates are the widget's (y grows downwards), in points. Meant as the
// document view of a platform::ScrollView.
//
// Settings are properties; a setter that reloads re-tiles once, one that redisplays repaints. Every setting
// can also be set by name (setValueForKey), with its setter's side effects, for bindings.
class JX_EXPORT JXCorkboardView : public QWidget {
    Q_OBJECT

public:
    enum Arrangement { Grid = 0, Freeform = 1, LabelThreads = 2 };
    enum MultipleSectionsMode { OneGrid = 0, SectionRows = 1, SectionColumns = 2 };
    // The texts of a card face.
    enum class CardText { Synopsis, SingleLineTitle, TwoLineTitle };
    static constexpr qsizetype NotFound = std::numeric_limits<qsizetype>::max();

    explicit JXCorkboardView(QWidget* parent = nullptr);
    ~JXCorkboardView() override;

    // --- Data source and delegate (not owned; the owner clears them before they go away)

    JXCorkboardViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(JXCorkboardViewDataSource* dataSource);
    JXCorkboardViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXCorkboardViewDelegate* delegate);

    // --- Settings

    int corkboardArrangement() const { return m_corkboardArrangement; }
    void setCorkboardArrangement(int arrangement);
    int multipleSectionsMode() const { return m_multipleSectionsMode; }
    void setMultipleSectionsMode(int mode);
    // 0 is ignored; a negative count turns automatic calculation on, a positive one off.
    qsizetype cardsAcross() const { return m_cardsAcross; }
    void setCardsAcross(qsizetype across);
    bool autoCalculatesCardsAcross() const { return m_autoCalculatesCardsAcross; }
    void setAutoCalculatesCardsAcross(bool calculates) { m_autoCalculatesCardsAcross = calculates; }
    double interCardSpacing() const { return m_interCardSpacing; }
    void setInterCardSpacing(double spacing);
    bool sizesCardsToFitWidth() const { return m_sizesCardsToFitWidth; }
    void setSizesCardsToFitWidth(bool sizes);
    // Stored rounded to a whole number.
    double fixedSizeCardWidth() const { return m_fixedSizeCardWidth; }
    void setFixedSizeCardWidth(double width);
    double indexCardHeightRatio() const { return m_indexCardHeightRatio; }
    void setIndexCardHeightRatio(double ratio);
    bool imagesUseIndexCardProportions() const { return m_imagesUseIndexCardProportions; }
    void setImagesUseIndexCardProportions(bool uses);
    bool threadedViewUsesColumns() const { return m_threadedViewUsesColumns; }
    void setThreadedViewUsesColumns(bool uses);
    bool usesCompactThreadedView() const { return m_usesCompactThreadedView; }
    void setUsesCompactThreadedView(bool uses);
    bool showsGhostCardDragIndicatorsInThreadedView() const { return m_showsGhostCardDragIndicatorsInThreadedView; }
    void setShowsGhostCardDragIndicatorsInThreadedView(bool shows)
    {
        m_showsGhostCardDragIndicatorsInThreadedView = shows;
    }
    bool allowsFreeformCardResizing() const { return m_allowsFreeformCardResizing; }
    void setAllowsFreeformCardResizing(bool allows);
    bool usesTwoLineTitles() const { return m_usesTwoLineTitles; }
    void setUsesTwoLineTitles(bool uses);
    bool titlesShrinkToFit() const { return m_titlesShrinkToFit; }
    void setTitlesShrinkToFit(bool shrinks);
    double minTitleFontSize() const { return m_minTitleFontSize; }
    void setMinTitleFontSize(double size);
    bool showsPlaceholderText() const { return m_showsPlaceholderText; }
    void setShowsPlaceholderText(bool shows);
    bool usesRoundedStyle() const { return m_usesRoundedStyle; }
    void setUsesRoundedStyle(bool uses);
    bool hasDropShadows() const { return m_hasDropShadows; }
    void setHasDropShadows(bool has);
    double shadowIntensity() const { return m_shadowIntensity; }
    void setShadowIntensity(double intensity);
    bool showsLabels() const { return m_showsLabels; }
    void setShowsLabels(bool shows);
    bool drawsLines() const { return m_drawsLines; }
    void setDrawsLines(bool draws);
    bool drawsTitleDivider() const { return m_drawsTitleDivider; }
    void setDrawsTitleDivider(bool draws);
    bool drawsTextOnLine() const { return m_drawsTextOnLine; }
    void setDrawsTextOnLine(bool onLine);
    bool insetsLines() const { return m_insetsLines; }
    void setInsetsLines(bool insets);
    bool showsCardNumbers() const { return m_showsCardNumbers; }
    void setShowsCardNumbers(bool shows);
    bool cardNumbersRestartAtSections() const { return m_cardNumbersRestartAtSections; }
    void setCardNumbersRestartAtSections(bool restart);
    bool cardsUseRightToLeftDirection() const { return m_cardsUseRightToLeftDirection; }
    void setCardsUseRightToLeftDirection(bool rightToLeft);
    bool returnEndsEditing() const { return m_returnEndsEditing; }
    void setReturnEndsEditing(bool ends) { m_returnEndsEditing = ends; }
    bool drawsBlankCardsAsGhosts() const { return m_drawsBlankCardsAsGhosts; }
    void setDrawsBlankCardsAsGhosts(bool ghosts) { m_drawsBlankCardsAsGhosts = ghosts; }
    // Solid, or a texture (the pattern background, anchored at the board's top-left). Qt::NoBrush is ignored.
    QBrush backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QBrush& color);
    QColor cardColor() const { return m_cardColor; }
    void setCardColor(const QColor& color);
    QColor dividerColor() const { return m_dividerColor; }
    void setDividerColor(const QColor& color);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    const platform::Attributes& textTitleAttributes() const { return m_textTitleAttributes; }
    void setTextTitleAttributes(const platform::Attributes& attributes);
    const platform::Attributes& imageTitleAttributes() const { return m_imageTitleAttributes; }
    void setImageTitleAttributes(const platform::Attributes& attributes);
    const platform::Attributes& textAttributes() const { return m_textAttributes; }
    void setTextAttributes(const platform::Attributes& attributes);
    QFont stampFont() const { return m_stampFont; }
    void setStampFont(const QFont& font);
    QColor stampColor() const { return m_stampColor; }
    void setStampColor(const QColor& color);
    QSizeF gridSize() const { return m_gridSize; }
    void setGridSize(QSizeF size);
    bool snapsToGrid() const { return m_snapsToGrid; }
    void setSnapsToGrid(bool snaps);
    double gridOpacity() const { return m_gridOpacity; }
    void setGridOpacity(double opacity);
    bool isContinuousSpellCheckingEnabled() const { return m_textChecking[0]; }
    void setContinuousSpellCheckingEnabled(bool enabled) { setTextChecking(0, enabled); }
    bool isGrammarCheckingEnabled() const { return m_textChecking[1]; }
    void setGrammarCheckingEnabled(bool enabled) { setTextChecking(1, enabled); }
    bool isAutomaticQuoteSubstitutionEnabled() const { return m_textChecking[2]; }
    void setAutomaticQuoteSubstitutionEnabled(bool enabled) { setTextChecking(2, enabled); }
    bool isAutomaticSpellingCorrectionEnabled() const { return m_textChecking[3]; }
    void setAutomaticSpellingCorrectionEnabled(bool enabled) { setTextChecking(3, enabled); }
    bool isAutomaticDataDetectionEnabled() const { return m_textChecking[4]; }
    void setAutomaticDataDetectionEnabled(bool enabled) { setTextChecking(4, enabled); }
    bool isAutomaticTextReplacementEnabled() const { return m_textChecking[5]; }
    void setAutomaticTextReplacementEnabled(bool enabled) { setTextChecking(5, enabled); }
    bool isAutomaticDashSubstitutionEnabled() const { return m_textChecking[6]; }
    void setAutomaticDashSubstitutionEnabled(bool enabled) { setTextChecking(6, enabled); }
    // Sent to the target with the view on a double click on a selected card's icon area.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    std::function<void(JXCorkboardView&)> doubleAction() const { return m_doubleAction; }
    void setDoubleAction(std::function<void(JXCorkboardView&)> action) { m_doubleAction = std::move(action); }

    // The two built-in colour themes of the title divider and the ruled lines.
    void setRedAndBlueIndexCardTheme();
    void setBlueAndBlackIndexCardTheme();

    // Settings by name (the property's name); false for a name that is no setting or a value of the wrong
    // kind. Colours take QColor (the background also QBrush), attributes platform::Attributes.
    bool setValueForKey(const QString& key, const QVariant& value);
    QVariant valueForKey(const QString& key) const;

    // --- Queries over the data source (asked at every call)

    qsizetype numberOfCards() const;
    qsizetype numberOfSections() const;
    qsizetype numberOfCardsInSection(qsizetype section) const;
    bool isDisplayingMultipleSections() const { return numberOfSections() >= 2; }
    // The section of the card (index N is the place after the last card); offset receives the flat index of
    // the section's first card. NotFound for both out of range.
    qsizetype sectionIndexForCardIndex_cardOffset(qsizetype index, qsizetype* offset = nullptr) const;
    bool isImageCardAtIndex(qsizetype index) const;
    qsizetype numberOfThreads() const;
    qsizetype threadForCardAtIndex(qsizetype index) const;
    // Back to front.
    QList<qsizetype> cardIndexesInDrawingOrder() const;
    bool hasColumns() const;
    qsizetype indexOfSectionForContextualMenu() const { return m_clickedSection; }

    // --- Selection

    const platform::IndexSet& selectedCardIndexes() const { return m_selectedCardIndexes; }
    // A set holding -1 or NotFound clears the selection.
    void selectCardIndexes_byExtendingSelection_bringToFront(
        const platform::IndexSet& indexes, bool extend, bool bringToFront);
    void selectCardIndexes_byExtendingSelection(const platform::IndexSet& indexes, bool extend)
    {
        selectCardIndexes_byExtendingSelection_bringToFront(indexes, extend, true);
    }
    bool isCardAtIndexSelected(qsizetype index) const { return m_selectedCardIndexes.contains(index); }
    void selectAll();
    void deselectAll();
    qsizetype startIndexForShiftClicks() const { return m_startIndexForShiftClicks; }

    // --- Hit testing and placement (view coordinates; a rectangle holds its top and left edges only)

    qsizetype indexOfCardAtPoint(QPointF point) const;
    qsizetype indexOfSectionAtPoint(QPointF point) const;
    qsizetype threadAtPoint(QPointF point) const;
    platform::IndexSet indexesOfCardsIntersectingRect(QRectF rect) const;
    bool rectIntersectsExistingCard(QRectF rect) const;
    // The index a card made by a click there takes (N after the last card), or -1.
    qsizetype nextCardForBackgroundClickAtPoint(QPointF point) const;
    qsizetype indexForNewCardOnThreadForClickAtPoint(QPointF point) const;
    qsizetype leftMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const;
    qsizetype rightMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const;
    qsizetype topMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const;
    qsizetype bottomMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const;
    // Rows (orders 0, 1 top first; 4, 5 bottom first) or columns (2, 3 left first; 6, 7 right first), read
    // forwards (even) or backwards (odd) within each; empty without cards.
    QList<qsizetype> cardIndexesSortedInCoordinateOrder(int order) const;
    qsizetype nextCardIndexInThreadForCardIndex(qsizetype index) const;
    qsizetype previousCardIndexInThreadForCardIndex(qsizetype index) const;
    qsizetype nextThreadForCardAtIndex(qsizetype index) const;
    qsizetype previousThreadForCardAtIndex(qsizetype index) const;

    // --- Keyboard commands

    void moveLeft() { moveLeftModifyingSelection(false); }
    void moveRight() { moveRightModifyingSelection(false); }
    void moveUp() { moveUpModifyingSelection(false); }
    void moveDown() { moveDownModifyingSelection(false); }
    void moveLeftAndModifySelection() { moveLeftModifyingSelection(m_corkboardArrangement != Freeform); }
    void moveRightAndModifySelection() { moveRightModifyingSelection(m_corkboardArrangement != Freeform); }
    void moveUpAndModifySelection() { moveUpModifyingSelection(m_corkboardArrangement != Freeform); }
    void moveDownAndModifySelection() { moveDownModifyingSelection(m_corkboardArrangement != Freeform); }
    void moveLeftModifyingSelection(bool extend);
    void moveRightModifyingSelection(bool extend);
    void moveUpModifyingSelection(bool extend);
    void moveDownModifyingSelection(bool extend);
    void moveToBeginningOfDocument();
    void moveToEndOfDocument();
    void scrollToBeginningOfDocument();
    void scrollToEndOfDocument();
    void scrollPageUp();
    void scrollPageDown();
    void insertTab();
    void insertBackTab();
    void cancelOperation();
    // A key press as the board reads it; false when it went nowhere.
    bool handleKeyEvent(const QKeyEvent& event);

    // --- In-place editing (the editors lie over the card; the edit follows its card through reloads when the
    // data source names its cards)

    void editCardTitleAtIndex_select(qsizetype index, bool select);
    // windowPoint: where a click was, in the window's coordinates; null: no click (all the text selected).
    void editCardTextAtIndex_select_cursorPoint(qsizetype index, bool select, QPointF windowPoint = {});
    // The title or the text, as the press's place calls for; no event: the title when there is one.
    void editCardAtIndex_withEvent_select(qsizetype index, const QMouseEvent* event, bool select);
    // Takes the editors off the board without handing anything on.
    void removeEditors();
    bool cardHasTitle(qsizetype index) const;
    bool cardHasText(qsizetype index) const;
    platform::UndoManager* indexCardUndoManager() const { return m_indexCardUndoManager.get(); }

    // --- Accessibility: one element per card (index 0 ... N - 1) and one for the content area (NotFound)

    static void installAccessibility();
    const std::vector<unsigned>& accessibilityElementIDs();
    void dropAccessibilityElements();
    bool isAccessibilityElementAtIndexFocusable(qsizetype index) const;
    // Selects the card alone, as a click would.
    void focusAccessibilityElementAtIndex(qsizetype index);
    QRect screenRectOfAccessibilityElementAtIndex(qsizetype index) const;
    QString descriptionOfAccessibilityElementAtIndex(qsizetype index) const;
    QString titleOfAccessibilityElementAtIndex(qsizetype index) const;
    // Tells assistive software of a new selection (the cards that became or ceased to be selected), and of the
    // card now focused.
    void announceAccessibleSelection(const platform::IndexSet& oldSelection);

    // --- Pointer, dragging and dropping

    // The click rules for a press that did not become a drag or marquee.
    void handleMouseSelectionWithEvent_clickedCardIndex(const QMouseEvent& event, qsizetype clickedIndex);
    // Selection type 0 replaces, 1 adds, 2 removes.
    void marqueeSelectionWithEvent_originalMouseLocation_originalSelection_selectionType(
        QPointF location, QPointF origin, const platform::IndexSet& originalSelection, int selectionType);
    QPointF contextualMenuPosition() const { return m_contextualMenuPosition; }
    // Where the last double click on the background was (what the delegate's answer to it places by).
    QPointF backgroundDoubleClickLocation() const { return m_backgroundDoubleClickLocation; }
    void contextualMenuDidSendAction() { m_clickedSection = NotFound; }
    // The image a drag of the cards shows: grid and threads a stack with a count badge, freeform the cards as
    // they lie (clickedRect: the pressed card's place in it).
    QImage dragImageForCardIndexes(const platform::IndexSet& indexes) const;
    QImage freeformDragImageForCardIndexes_clickedIndex_clickedCardRect(
        const platform::IndexSet& indexes, qsizetype clickedIndex, QRectF* clickedRect = nullptr) const;
    QImage imageOfCardAtIndex(qsizetype index) const;
    static double dragBadgeWidthForCount(qsizetype count);
    // Starts a drag of the card (with the selection when it holds the card); false when nothing was dragged.
    bool setUpDragForCardAtIndex_withEvent_mouseLocation(qsizetype index, QPointF location);
    qsizetype draggedCardIndex() const { return m_draggedCardIndex; }
    const platform::IndexSet& draggedCardIndexes() const { return m_draggedCardIndexes; }
    qsizetype relativeIndexOfDraggedCard();
    // A drag over the board, as the drop code sees it (also driven directly by tests and the owner).
    Qt::DropAction draggingEntered(const platform::DraggingInfo& info);
    Qt::DropAction draggingUpdated(const platform::DraggingInfo& info);
    Qt::DropAction freeformDraggingUpdated(const platform::DraggingInfo& info);
    void draggingExited();
    bool performDragOperation(const platform::DraggingInfo& info);
    bool performFreeformDragOperation(const platform::DraggingInfo& info);
    void draggingEnded(Qt::DropAction action);
    // For the data source while it validates a drop: where the drop really goes (1 onto the card, 0 before).
    void setDropCardIndex_dropOperation(qsizetype index, int operation);
    // The drag being validated or dropped (its source, modifiers and place); no data outside one.
    const platform::DraggingInfo& currentDraggingInfo() const { return m_currentDraggingInfo; }
    // The freeform coordinate (in card widths) a drop with the card's origin there lands on.
    QPointF freeformCoordinateForDropOrigin(QPointF origin) const;
    QPointF dragImagePointOffset() const { return m_dragImagePointOffset; }
    // The tool tip at the point; empty for none.
    QString toolTipAtPoint(QPointF point);
    void resetToolTipRects();

    // --- Tiling, reload and scrolling

    void reloadData();
    void reloadCardAtIndex(qsizetype index);
    void scrollCardAtIndexToVisible(qsizetype index);
    void scrollToSection(qsizetype section);
    void tile();

    const JXRectArray& cardRects() const { return m_cardRects; }
    const JXRectArray& sectionRects() const { return m_sectionRects; }
    const JXRectArray& threadRects() const { return m_threadRects; }
    const JXFloatArray& columnModeRowOrigins() const { return m_columnModeRowOrigins; }
    double currentCardWidth() const { return m_currentCardWidth; }
    double currentTextCardHeight() const { return m_currentTextCardHeight; }
    QSizeF currentIndexCardSize() const { return m_currentIndexCardSize; }
    QSizeF currentPhotoSize() const { return m_currentPhotoSize; }
    qsizetype editedCardIndex() const { return m_editedCardIndex; }

    // --- Card geometry

    void recalculateTitleHeight();
    // Doubled with two-line titles.
    double titleHeight();
    void setTitleHeight(double height) { m_titleHeight = height; }
    void recalculateLineHeight();
    double lineHeight();
    double baselineOffset() const { return m_baselineOffset; }
    void recalculateBaselineOffset();
    static unsigned textDrawingOptionsForDrawing(bool drawing) { return drawing ? 43 : 11; }

    QRectF titleRectForCardAtIndex_inRect_iconOffset(qsizetype index, QRectF card, double* iconOffset = nullptr);
    QRectF titleRectForCardAtIndex_iconOffset(qsizetype index, double* iconOffset = nullptr);
    QRectF textRectForCardAtIndex_inRect(qsizetype index, QRectF card);
    QRectF textRectForCardAtIndex(qsizetype index);
    QRectF labelRectForCardAtIndex_inRect(qsizetype index, QRectF card) const;
    QRectF labelRectForCardAtIndex(qsizetype index) const;
    QRectF titleEditorFrameForCardAtIndex(qsizetype index);
    QRectF textEditorRectForCardAtIndex(qsizetype index);
    double minimumTextHeight();
    QColor patternImageCardBorderColor() const;
    static double imageCardWidthForIndexCardWidth(double width);
    static double indexCardWidthForImageCardWidth(double width) { return width * 5.0 / 6.0; }
    double maximumCardHeightInRowOfCardAtIndex(qsizetype index) const;
    QRectF dropZoneForCardAtIndex_halfwayAcrossMarkOffset(qsizetype index, double* offset = nullptr) const;
    void enumerateThreadLineRectsUsingBlock(const std::function<void(qsizetype thread, QRectF line)>& block) const;
    QRectF rectForCardIndexes(const platform::IndexSet& indexes) const;

    // The in-place editors, made on first use and reused for every card: a title field and a ruled text
    // view in a scroll view.
    void createEditorsIfNecessary();
    void updateEditorLineFragmentPadding();
    JXCardTitleEditor* indexCardTitleEditor() const { return m_indexCardTitleEditor.get(); }
    platform::ScrollView* indexCardTextScrollView() const { return m_indexCardTextScrollView.get(); }
    JXLinedTextView* indexCardTextEditor() const;

    // --- Decorations

    QColor colorForCardAtIndex(qsizetype index) const;
    // The chip strip at the card's right edge (null without chips); chipRects receives one rectangle a chip.
    QRectF colorChipRectForCardAtIndex_inRect_chipRects(
        qsizetype index, QRectF card, JXRectArray* chipRects = nullptr) const;
    void drawStampStringForCardAtIndex_inRect(QPainter& painter, qsizetype index, QRectF rect);
    void recreateCardShadowImagesForFastDraw();
    const QImage& indexCardShadowImage() const { return m_indexCardShadowImage; }
    const QImage& photoShadowImage() const { return m_photoShadowImage; }
    // Shrinks the title's font (in attributes) to fit when titles shrink to fit; the rectangle of the fitted
    // text.
    QRectF adjustedTitleRectAndAttributes_forTitle_withOriginalRect(
        platform::Attributes& attributes, const QString& title, QRectF rect);
    QFont editedTitleFontForTitle_fromFont_originalEditorRect_adjustedRect(
        const QString& title, const QFont& font, QRectF editorRect, QRectF* adjustedRect = nullptr);

    // --- Drawing

    void drawCardAtIndex_inRect(QPainter& painter, qsizetype index, QRectF card);
    void drawCardAtIndex_inRect_allowsGhosts(QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts);
    void drawRoundedCardAtIndex_inRect_allowsGhosts(QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts);
    void drawRect(QPainter& painter, QRectF dirtyRect);
    void drawBackgroundColorInRect(QPainter& painter, QRectF rect);
    void drawBackgroundColorInPath(QPainter& painter, const QPainterPath& path);
    bool useFastDrawing() const { return m_useFastDrawing; }
    void setUseFastDrawing(bool fast) { m_useFastDrawing = fast; }
    // Every scroll step: fast drawing until 0.1 seconds after the last one.
    void clipViewBoundsDidChange();
    void redisplayAfterDelay();

    // Drag feedback that drawing shows (set by the drag code; zero rectangles when absent).
    QRectF marqueeSelectionBounds() const { return m_marqueeSelectionBounds; }
    void setMarqueeSelectionBounds(QRectF rect);
    QRectF dragBarRect() const { return m_dragBarRect; }
    void setDragBarRect(QRectF rect);
    QRectF ghostCardRect() const { return m_ghostCardRect; }
    void setGhostCardRect(QRectF rect);
    // The pending drop over this view: the card (or insertion place, -1 for none), 1 onto the card / 0 before
    // it, the section and the thread under the pointer, and the card under it (-240373 over an empty section).
    void setDropTarget(qsizetype index, int operation, qsizetype thread);
    qsizetype dropTargetIndex() const { return m_dropTargetIndex; }
    int dropOperation() const { return m_dropOperation; }
    qsizetype dropThreadIndex() const { return m_dropThreadIndex; }
    qsizetype dropSectionIndex() const { return m_dropSectionIndex; }
    qsizetype actualCardIndex() const { return m_actualCardIndex; }
    static constexpr qsizetype EmptySectionCardIndex = -240373;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class EditorDelegate;
    friend class EditorDelegate;
    qsizetype probeFromCard(qsizetype anchor, int direction) const;
    void selectCardFromKeyboard(qsizetype target, bool extend);
    void moveSelection(int direction, bool extend);
    // Editing.
    QString identifierForCardAtIndex(qsizetype index) const;
    qsizetype currentEditedCardIndex() const;
    void followEditedCardAfterReload();
    void beginEditingCard(qsizetype index);
    void endEditingFromKeyboard();
    void commitTitleEdit();
    void commitTextEdit();
    bool editorHasFocus() const;
    bool titleEditorCommand(const platform::CommandId& command, bool keypadEnter);
    bool textEditorCommand(const platform::CommandId& command, bool keypadEnter);
    // Pointer.
    enum class PressMode { None, CardDrag, Marquee, Sweep };
    void handleClick(QPointF location, Qt::KeyboardModifiers modifiers, int clickCount, qsizetype clicked);
    platform::DraggingInfo draggingInfoForEvent(const QDropEvent& event) const;
    void redisplayCard(qsizetype index, double grow);
    void setUpCorkboardView();
    void setTextChecking(int which, bool enabled);
    void endEditing();
    void applyTextCheckingToEditor();
    void frameDidChange(const platform::Notification& notification);
    void observeEnclosingClipView();
    void redisplay() { update(); }
    // The width a freshly added board takes before its first layout: tiling's frame.
    void setTiledFrame(QRectF frame);
    QRectF visibleFrame(double* visibleHeight, bool* hasScrollView) const;
    // Freeform keeps the row origins of the section columns.
    void emptyTilingArrays(bool rowOrigins);
    void tileGrid(qsizetype sectionCount, bool sectioned);
    void tileMultipleSectionColumns();
    void tileByThreads();
    void freeformTile();
    void finishTiling(QRectF frame);
    void imageCardSize(double width, double height, double* imageWidth, double* imageHeight) const;
    bool backgroundIsPattern() const;
    bool backgroundIsDark() const;
    QColor backgroundSolidColor() const;
    QColor cardBorderColor() const;
    QColor threadFallbackColor() const;
    std::optional<QColor> threadColor(qsizetype thread, bool threadColorsAvailable) const;
    QImage shadowImageForCardSize(QSizeF size) const;
    void drawShadowImage(QPainter& painter, const QImage& image, QRectF card) const;
    void drawCardText(
        QPainter& painter, const QString& text, const platform::Attributes& attributes, QRectF box, CardText kind);
    void drawCardFace(QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts, bool rounded);

    JXCorkboardViewDataSource* m_dataSource = nullptr;
    JXCorkboardViewDelegate* m_delegate = nullptr;
    platform::ObserverToken m_delegateObservation;
    std::vector<platform::ObserverToken> m_observations;
    QPointer<QWidget> m_observedClipView;
    QMetaObject::Connection m_clipViewConnection;

    int m_corkboardArrangement = Grid;
    int m_multipleSectionsMode = OneGrid;
    qsizetype m_cardsAcross = 3;
    bool m_autoCalculatesCardsAcross = false;
    double m_interCardSpacing = 30.0;
    bool m_sizesCardsToFitWidth = true;
    double m_fixedSizeCardWidth = 300.0;
    double m_indexCardHeightRatio = 0.6;
    bool m_imagesUseIndexCardProportions = false;
    bool m_threadedViewUsesColumns = false;
    bool m_usesCompactThreadedView = false;
    bool m_showsGhostCardDragIndicatorsInThreadedView = true;
    bool m_allowsFreeformCardResizing = false;
    bool m_usesTwoLineTitles = false;
    bool m_titlesShrinkToFit = false;
    double m_minTitleFontSize = 10.0;
    bool m_showsPlaceholderText = false;
    bool m_usesRoundedStyle = false;
    bool m_hasDropShadows = true;
    double m_shadowIntensity = 0.2;
    bool m_showsLabels = false;
    bool m_drawsLines = false;
    bool m_drawsTitleDivider = true;
    bool m_drawsTextOnLine = true;
    bool m_insetsLines = true;
    bool m_showsCardNumbers = false;
    bool m_cardNumbersRestartAtSections = true;
    bool m_cardsUseRightToLeftDirection = false;
    bool m_returnEndsEditing = false;
    bool m_drawsBlankCardsAsGhosts = true;
    QBrush m_backgroundColor;
    QColor m_backgroundAverageColor;
    QColor m_cardColor;
    QColor m_dividerColor;
    QColor m_lineColor;
    platform::Attributes m_textTitleAttributes;
    platform::Attributes m_imageTitleAttributes;
    platform::Attributes m_textAttributes;
    QFont m_stampFont;
    QColor m_stampColor;
    QSizeF m_gridSize {20, 20};
    bool m_snapsToGrid = false;
    double m_gridOpacity = 0.5;
    bool m_textChecking[7] = {};
    QPointer<QObject> m_target;
    std::function<void(JXCorkboardView&)> m_doubleAction;

    JXRectArray m_cardRects {};
    JXRectArray m_sectionRects {};
    JXRectArray m_threadRects {};
    JXFloatArray m_columnModeRowOrigins {};
    platform::IndexSet m_selectedCardIndexes;
    qsizetype m_startIndexForShiftClicks = -1;
    qsizetype m_editedCardIndex = -1;
    qsizetype m_clickedSection = NotFound;
    QPointF m_contextualMenuPosition;
    QPointF m_backgroundDoubleClickLocation;
    double m_titleHeight = 0;
    double m_lineHeight = 0;
    double m_baselineOffset = 0;
    double m_currentCardWidth = 0;
    double m_currentTextCardHeight = 0;
    QSizeF m_currentIndexCardSize;
    QSizeF m_currentPhotoSize;
    // The in-place editors are placed by reload once editing (built elsewhere) opened them.
    std::unique_ptr<JXCardTitleEditor> m_indexCardTitleEditor;
    std::unique_ptr<platform::ScrollView> m_indexCardTextScrollView;
    QPointer<QWidget> m_indexCardTextEditor; // a JXLinedTextView, owned by its scroll view
    QImage m_indexCardShadowImage;
    QImage m_photoShadowImage;
    mutable QHash<quint64, QImage> m_shadowCache;
    // Card texts drawn while scrolling, by text, attributes and size; at most 48 MB.
    QCache<QString, QImage> m_fastTextImages {48 * 1024};
    bool m_useFastDrawing = false;
    std::unique_ptr<QTimer> m_redisplayTimer;
    QRectF m_marqueeSelectionBounds;
    // Editing.
    std::unique_ptr<platform::UndoManager> m_indexCardUndoManager;
    std::unique_ptr<EditorDelegate> m_editorDelegate;
    QString m_editedCardIdentifier;
    bool m_editingTitle = false;
    bool m_committing = false;
    // A press and its tracking.
    PressMode m_pressMode = PressMode::None;
    QPointF m_pressLocation;
    qsizetype m_pressedCardIndex = -1;
    int m_pressClickCount = 0;
    int m_marqueeSelectionType = 0;
    platform::IndexSet m_pressSelection;
    bool m_pressActedOnDrag = false;
    bool m_pressForwardedToEditor = false;
    // Dragging from this view, and the drop over it.
    qsizetype m_draggedCardIndex = -1;
    platform::IndexSet m_draggedCardIndexes;
    QPointF m_dragImagePointOffset {20, 20};
    qsizetype m_dropTargetIndex = -1;
    int m_dropOperation = 0;
    qsizetype m_dropSectionIndex = -1;
    qsizetype m_dropThreadIndex = -1;
    qsizetype m_actualCardIndex = -1;
    platform::DraggingInfo m_currentDraggingInfo;
    qsizetype m_oldDragItemIndex = -1;
    qsizetype m_oldDropThreadIndex = -1;
    Qt::DropAction m_oldDragOperation = Qt::IgnoreAction;
    QRectF m_oldVisibleRect;
    // Tool-tip regions: the rectangle, the kind ("CardRect", "PinRect", "ColorChipRect", "Thread"), the card,
    // the chip and the thread.
    struct ToolTipRegion {
        QRectF rect;
        QString type;
        qsizetype cardIndex = -1;
        qsizetype colorChipIndex = -1;
        qsizetype threadIndex = -1;
    };
    QList<ToolTipRegion> m_toolTipRegions;
    std::vector<unsigned> m_accessibilityElementIDs;
    QRectF m_dragBarRect;
    QRectF m_ghostCardRect;
    // Set while tiling sets the frame: that frame change is tiling's own and reloads nothing.
    bool m_settingTiledFrame = false;
    bool m_clipChangedWhileTiling = false;
    bool m_reloadingForOwnFrame = false;

    friend class JXCorkboardViewTestAccess;
};
