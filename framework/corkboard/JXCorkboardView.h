#pragma once

#include "framework/AppKitExport.h"
#include "framework/corkboard/JXCorkboardViewDataSource.h"
#include "framework/foundation/JXGrowableArrays.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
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
class QLineEdit;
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
    void selectCardIndexes_byExtendingSelection_bringToFront(
        const platform::IndexSet& indexes, bool extend, bool bringToFront);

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
    QLineEdit* indexCardTitleEditor() const { return m_indexCardTitleEditor.get(); }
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
    // The pending drop shared by every corkboard view (one drag runs at a time): the card (or insertion
    // place), 1 onto the card / 0 before it, and the thread under the pointer.
    static void setDropTarget(qsizetype index, int operation, qsizetype thread);
    static qsizetype dropTargetIndex();
    static int dropOperation();
    static qsizetype dropThreadIndex();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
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
    qsizetype m_startIndexForShiftClicks = 0;
    qsizetype m_editedCardIndex = -1;
    qsizetype m_clickedSection = NotFound;
    QPointF m_contextualMenuPosition;
    double m_titleHeight = 0;
    double m_lineHeight = 0;
    double m_baselineOffset = 0;
    double m_currentCardWidth = 0;
    double m_currentTextCardHeight = 0;
    QSizeF m_currentIndexCardSize;
    QSizeF m_currentPhotoSize;
    // The in-place editors are placed by reload once editing (built elsewhere) opened them.
    std::unique_ptr<QLineEdit> m_indexCardTitleEditor;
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
    QRectF m_dragBarRect;
    QRectF m_ghostCardRect;
    // Set while tiling sets the frame: that frame change is tiling's own and reloads nothing.
    bool m_settingTiledFrame = false;
    bool m_clipChangedWhileTiling = false;
    bool m_reloadingForOwnFrame = false;

    friend class JXCorkboardViewTestAccess;
};
