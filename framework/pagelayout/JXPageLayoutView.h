#pragma once

#include "framework/AppKitExport.h"
#include "framework/text/JXPagedDocumentView.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/LayoutManager.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QAbstractScrollArea;
class JXPageLayoutViewPrintingDelegate;

namespace platform {
class TextContainer;
class TextStorage;
class TextView;
} // namespace platform

// Notifications of the page layout view (object: the view). A new page's text view travels under "NewTextView"
// (a QObject*).
inline const QString JXPageLayoutViewDidAddPageNotification = QStringLiteral("JXPageLayoutViewDidAddPageNotification");
inline const QString JXPageLayoutViewDidRemovePageNotification
    = QStringLiteral("JXPageLayoutViewDidRemovePageNotification");
inline const QString JXPageLayoutViewVisiblePagesDidChangeNotification
    = QStringLiteral("JXPageLayoutViewVisiblePagesDidChangeNotification");
inline const QString JXPageLayoutViewNewTextViewKey = QStringLiteral("NewTextView");

// The line padding of a freshly made text container, worked out once per process.
JX_EXPORT double defaultTextPadding();

// One text shown as pages. Every page is a text view of its own with its own container; all containers hang
// on one shared layout manager, which flows the text from page to page. Pages are added as layout fills the
// last one and removed when the text ends earlier (never while a page draws: that waits a pass); they stand
// in a column, in facing pairs (left to right or right to left), or side by side for vertical text, at a
// fixed page size with margins, on drawn paper.
//
// A view on a layout manager it does not own hears nothing by itself: the owner of the layout manager's
// delegate role forwards didCompleteLayoutForTextContainer to it. The enclosing scroll area (if any) drives
// the visible-page notification and the redisplay after scrolling.
//
// Vertical text (layoutOrientation 1) gives the vertical page geometry; the text in the pages stays
// horizontal (the platform lays out horizontal lines only).
class JX_EXPORT JXPageLayoutView : public QWidget,
                                   public platform::LayoutManagerDelegate,
                                   public platform::PrintableView,
                                   public JXPagedDocumentView {
    Q_OBJECT
public:
    // Makes a page's text view on its container (the view's "text view class"); the default makes a
    // JXBaseTextView.
    using TextViewMaker
        = std::function<platform::TextView*(std::shared_ptr<platform::TextContainer> container, QWidget* parent)>;
    // Makes a text container of a size (the "text container class").
    using TextContainerMaker = std::function<std::shared_ptr<platform::TextContainer>(QSizeF size)>;

    // A view with a layout manager, text storage and delegate role of its own.
    explicit JXPageLayoutView(QRectF frame = QRectF(0, 0, 612, 792), QWidget* parent = nullptr);
    // A view on an existing layout manager (which it shares, and whose delegate it does not become).
    JXPageLayoutView(QRectF frame, std::shared_ptr<platform::LayoutManager> layoutManager,
        TextViewMaker textViewMaker = {}, QWidget* parent = nullptr);
    ~JXPageLayoutView() override;

    // --- The text system

    platform::LayoutManager* layoutManager() const { return m_layoutManager.get(); }
    // The layout manager's current storage.
    platform::TextStorage* textStorage() const;
    platform::TextView* firstTextView() const;
    // The text view of every container of the layout manager, in page order.
    QList<platform::TextView*> textViews() const;
    // The same list, made again only when the pages' containers change: the footnote pass asks for it on
    // every page of a long book.
    const QList<platform::TextView*>& pageTextViews() const;
    void setTextViewClass(TextViewMaker maker);
    void setTextContainerClass(TextContainerMaker maker);

    // --- Settings

    const std::optional<platform::PrintInfo>& printInfo() const { return m_printInfo; }
    // A copy at scale 1 decides the page size from now on; std::nullopt goes back to the page size 612 x 792.
    void setPrintInfo(const std::optional<platform::PrintInfo>& printInfo);
    QSizeF pageSize() const { return m_pageSize; }
    // Ignored while print info is set (it decides the page size); whole points otherwise.
    void setPageSize(QSizeF size);
    QSizeF pageInset() const { return m_pageInset; }
    void setPageInset(QSizeF inset);
    QSizeF pageInsetAccountingForPadding() const;
    double pageSeparationPadding() const { return m_pageSeparationPadding; }
    void setPageSeparationPadding(double padding);
    // Paper added round the trim box (for printer marks).
    QMarginsF trimInsets() const { return m_trimInsets; }
    void setTrimInsets(const QMarginsF& insets);
    bool usesFacingPages() const { return m_usesFacingPages; }
    void setUsesFacingPages(bool uses);
    bool usesRightToLeftLayout() const { return m_usesRightToLeftLayout; }
    void setUsesRightToLeftLayout(bool uses);
    // 0 horizontal text, 1 vertical text.
    qint64 layoutOrientation() const { return m_layoutOrientation; }
    void setLayoutOrientation(qint64 orientation);
    bool showsMarginGuides() const { return m_showsMarginGuides; }
    void setShowsMarginGuides(bool shows);
    bool drawsPageBorders() const { return m_drawsPageBorders; }
    void setDrawsPageBorders(bool draws);
    QColor pageBackgroundColor() const override { return m_pageBackgroundColor; }
    void setPageBackgroundColor(const QColor& color);
    // The zoom of the whole view: every page (paper and text) is drawn this many times its size in points.
    // The geometry below stays in points; only the widgets' frames and the drawing are scaled. Values of 0 or
    // less are ignored.
    double magnification() const { return m_magnification; }
    void setMagnification(double magnification);

    // --- Geometry (view coordinates, points, y down)

    double leftMargin() const;
    double rightMargin() const;
    double topMargin() const;
    double bottomMargin() const;
    QRectF textViewFrameForPageFrame_atPageNumber(QRectF pageFrame, quint64 pageNumber) const;
    QRectF pageFrameForTextView(const platform::TextView* textView) const;
    QRectF frameForNewPageForPrinting(bool forPrinting);
    // A rectangle in a page's container converted into that page's own coordinates (optionally with y up).
    QRectF rectOnPageForRect_inTextContainer_flipped_isPrinting(
        QRectF rect, const platform::TextContainer& container, bool flipped, bool isPrinting) const;
    QRectF frameRect() const { return m_frame; }
    QSizeF fullPageTextViewSize() const { return m_fullPageTextViewSize; }
    // The pages laid out for printing (none until printing sets them up).
    const QList<QRectF>& printingPageFrames() const { return m_printingPageFrames; }

    // --- Pages

    quint64 realPageCount() const { return m_realPageCount; }
    // 0 and the current count are ignored; otherwise the view's frame follows.
    void setRealPageCount(quint64 count);
    void addPage();
    void removePage();
    // Back to one page, without notifications (before another text is loaded).
    void trimAllPages();
    // Removes the pages after the container, or a pass later while a page draws.
    void trimPagesAfterContainerIfNotDrawing(platform::TextContainer* container);
    // Lays out the first 20,000 characters, so that the pages of the beginning exist.
    void forceInitialLayout();
    void ensureLayoutForAll();
    // Builds the pages afresh after a change of geometry.
    void relayoutTextViews();
    quint64 drawingTextViewCount() const { return m_drawingTextViewCount; }
    // The layout manager's call (direct, or forwarded by its delegate's owner).
    void layoutManager_didCompleteLayoutForTextContainer_atEnd(
        platform::LayoutManager& layoutManager, platform::TextContainer* container, bool atEnd);
    // At an insertion point on an empty last paragraph, typing attributes with no room for their line add a page.
    void typingAttributesDidChange(const platform::Notification& notification);

    // --- Drawing and navigation

    // The rectangles drawn as paper: one per page or spread when pages stand apart, one for all otherwise (in
    // the view's own coordinates, that is magnified).
    const QList<QRectF>& drawingPageRects() const override { return m_scaledDrawingPageRects; }
    void rebuildDrawingPageRects();
    bool isDrawingRectInsideTextViewPage(QRectF rect) const override;
    QColor frameColor() const;
    QColor pageBorderColor() const;
    // The part of the view its ancestors (the scroll area's viewport) leave visible.
    QRectF visibleRect() const;
    // (first page from 1, count) of the pages in view; (1, 0) when none.
    platform::Range visiblePageRange() const;
    platform::Range visibleTextViewsRange() const;
    // "Page 3 of 30", "Pages 3-4 of 30".
    QString currentPageString() const;
    // Posts the visible-pages notification when the visible pages changed since this view last reported.
    void updateCurrentPageInfo();
    // 0 scrolls to the last page.
    void scrollToPage(quint64 pageNumber);
    void scrollToNextPage() override;
    void scrollToPreviousPage() override;
    // Scrolls the enclosing scroll area so that the rectangle shows (least movement).
    void scrollRectToVisible(QRectF rect);
    void enclosingScrollViewDidScroll();
    void redisplayAfterScroll();
    void setShowTextLoadingProgress(bool show);
    bool isShowingTextLoadingProgress() const;
    void updateTextLoadingProgressPositionIfNecessary();
    QWidget* progressIndicator() const;
    QLabel* progressTextField() const { return m_progressTextField; }

    // --- Printed pages: real pages left out, printed empty, or preceded by a blank so that they fall on the
    // right side of a spread; printed page numbers count from 1 (odd: recto, even: verso).

    struct PrintedPage {
        qint64 realPageIndex = 0; // 0-based; NotFound for a blank page slipped in
        bool isBlank = false;
    };
    static constexpr qint64 NotFound = platform::Range::NotFound;
    void updatePrintedPagesAndViewsMap();
    const QList<PrintedPage>& printedPagesToRealPagesMap() const { return m_printedPages; }
    const QHash<qint64, qint64>& textContainerIndexToPrintedPageIndexMap() const { return m_realToPrintedIndex; }
    // Printed page number to the views lying in its page (worked out when asked, after the map changed).
    const QMap<qint64, QList<QWidget*>>& viewsForPrintedPageMap() const;
    qint64 printedPageCount() const { return m_printedPages.size(); }
    qint64 realPageNumberForCharacterAtIndex(qsizetype index) const;
    qint64 printedPageNumberForCharacterAtIndex_offsetForFirstPages(qsizetype index, qint64* displayedNumber) const;
    qint64 printedPageNumberForTextContainer(const platform::TextContainer* container) const;
    platform::Range characterRangeForPage(qint64 realPageNumber) const;
    // The page number shown for printed page p (p itself when first pages count).
    qint64 displayedPageNumberForPrintedPage(qint64 printedPage) const;
    const platform::IndexSet& rectoPageIndexesForPrinting() const { return m_rectoPages; }
    void setRectoPageIndexesForPrinting(const platform::IndexSet& indexes);
    const platform::IndexSet& versoPageIndexesForPrinting() const { return m_versoPages; }
    void setVersoPageIndexesForPrinting(const platform::IndexSet& indexes);
    const platform::IndexSet& blankPageIndexesForPrinting() const { return m_blankPages; }
    void setBlankPageIndexesForPrinting(const platform::IndexSet& indexes);
    const platform::IndexSet& ignoredPagesIndexesForPrinting() const { return m_ignoredPages; }
    void setIgnoredPagesIndexesForPrinting(const platform::IndexSet& indexes);
    qint64 firstRealPageForRegularHeaderAndFooter() const { return m_firstRealPageForRegular; }
    void setFirstRealPageForRegularHeaderAndFooter(qint64 page);
    qint64 firstRealPageForBackMatterHeaderAndFooter() const { return m_firstRealPageForBackMatter; }
    void setFirstRealPageForBackMatterHeaderAndFooter(qint64 page);
    qint64 firstPrintedPageForRegularHeaderAndFooter() const { return m_firstPrintedPageForRegular; }
    void setFirstPrintedPageForRegularHeaderAndFooter(qint64 page) { m_firstPrintedPageForRegular = page; }
    qint64 firstPrintedPageForBackMatterHeaderAndFooter() const { return m_firstPrintedPageForBackMatter; }
    void setFirstPrintedPageForBackMatterHeaderAndFooter(qint64 page) { m_firstPrintedPageForBackMatter = page; }

    // --- Printing

    // Header and footer texts and options of printing (set before printing; the printed-page map is kept apart).
    struct PrintingOptions {
        double headerMargin = 0;
        double footerMargin = 0;
        bool headerAndFooterMarginsRespectImageablePageBounds = true;
        bool usesVerticalHeadersAndFooters = false;
        bool usesAlternatingPagesForPrinting = false;
        bool hasDifferentHeaderAndFooterForFirstPages = false;
        bool countsFirstPages = true;
        bool hasDifferentHeaderAndFooterForBackMatter = false;
        bool drawsDividersForHeaders = false;
        bool drawsDividersForFooters = false;
        bool insertsBlankFacingPages = false;
        platform::AttributedString headerText, footerText;
        platform::AttributedString firstPagesHeaderText, firstPagesFooterText;
        platform::AttributedString alternateHeaderText, alternateFooterText;
        platform::AttributedString sectionStartHeaderText, sectionStartFooterText;
        platform::AttributedString backMatterHeaderText, backMatterFooterText;
    };
    const PrintingOptions& printingOptions() const { return m_printingOptions; }
    // Setting the options rebuilds the printed-page map (blank facing pages may change).
    void setPrintingOptions(const PrintingOptions& options);
    JXPageLayoutViewPrintingDelegate* printingDelegate() const { return m_printingDelegate; }
    void setPrintingDelegate(JXPageLayoutViewPrintingDelegate* delegate) { m_printingDelegate = delegate; }

    // Loads a finished text for printing: one page, no inset, whole layout, printing frames and map.
    void setUpForPrintingWithText_processFootnotes(const platform::AttributedString& text, bool processFootnotes);
    void doAllForegroundLayoutUpdatingPrintPageRects(bool update);
    void updatePrintingPageFrames();
    // The printed page the current print operation prints (1-based), 0 outside printing.
    qint64 currentPrintedPageNumber() const;
    platform::AttributedString pageHeader() const;
    platform::AttributedString pageFooter() const;
    // Header or footer of printed page p with its placeholders filled and the delegate asked.
    platform::AttributedString headerOrFooterForPrintedPage(qint64 printedPage, bool header) const;
    QRectF pageRectInsideTrimForBorderSize(QSizeF paperSize) const;
    QRectF printableAreaForBorderSize(QSizeF paperSize) const;
    bool hasPrinterMarks() const;
    void drawPrinterMarksInPageRect(QPainter& painter, QRectF pageRect) const;
    static void drawPrinterMarksInPageRect_trimInsets_bleedRectangle(
        QPainter& painter, QRectF pageRect, const QMarginsF& insets, QRectF bleedRect);
    static void drawPrintMarkLineFromPoint_toPoint_lineWidth(QPainter& painter, QPointF from, QPointF to, double width);
    static constexpr double trimMarkLineLength = 14;
    // Prints every printed page into a PDF file (the save job); false with a message when it cannot.
    // A long PDF prints in page ranges at once, as parts says.
    bool writePDFToFile(const QString& path, QString* errorMessage = nullptr, platform::PDFPartSettings parts = {});
    // Prints through the print dialog; false when cancelled.
    bool printWithDialog(QWidget* parent);
    // The print settings' margins (the page inset without print info).
    QMarginsF printSettingsMargins() const;

    // --- Widows and orphans across pages (after layout): a page's text view is shortened so that at least two
    // lines of a paragraph stay at its foot and at least two start the next page.

    // Asked to keep the text up to a character on the page by making that much room (splitting a footnote).
    using SplitFootnotesHandler = std::function<bool(qsizetype characterIndex, double height)>;
    void adjustLayoutToAvoidWidowsAndOrphans();
    // One page; the pushed index is NotFound and the footnotes empty when nothing was pushed.
    bool handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
        platform::TextView* textView, platform::Range containerRange, qsizetype* pushedCharacterIndex,
        QVariantList* pushedFootnotes, const SplitFootnotesHandler& splitHandler);
    bool
    splitLastFootnoteToAvoidWidowsAndOrphansIfPossibleInTextView_textContainerRange_lastParagraphRange_linesOnThisPage_linesOnNextPage_splitFootnotesHandler(
        platform::TextView* textView, platform::Range containerRange, platform::Range paragraph, qsizetype linesHere,
        qsizetype linesNext, const SplitFootnotesHandler& splitHandler);
    // The view height at which the line holding the character no longer fits (about halfway up its text).
    static double heightToPushDownCharacterIndex_inTextView(qsizetype index, platform::TextView& textView);
    static void resizeTextView_toPushDownLineStartingAtCharacterIndex(
        platform::TextView& textView, qsizetype index, qint64 orientation);
    static void adjustFootnotesTextViewHeightToAvoidWidowsAndOrphans(
        platform::TextView& footnoteView, qint64 orientation);

    // --- Page footnotes for printing: every footnote marker's footnote at the foot of its page, under a divider
    // band, split across pages where allowed, pages added after the text while footnote text remains.

    bool printingSupportsFootnotes() const { return m_printingSupportsFootnotes; }
    void setPrintingSupportsFootnotes(bool supports) { m_printingSupportsFootnotes = supports; }
    // The line over page footnotes: 0 a third of the width, 1 none (the band stays), 3 a centred fifth, other
    // values the full width.
    qint64 footnotesDividerStyle() const { return m_footnotesDividerStyle; }
    void setFootnotesDividerStyle(qint64 style);
    bool processWidowAndOrphanControlWithFootnotes() const { return m_processWidowAndOrphanControlWithFootnotes; }
    // The footnote pass keeps the placement of a page's text above where its notes begin (on unless set off:
    // off places each shortened page again from its top).
    void setFootnotePassKeepsPlacementAboveNotes(bool keeps) { m_footnotePassKeepsPlacementAboveNotes = keeps; }
    void setProcessWidowAndOrphanControlWithFootnotes(bool process)
    {
        m_processWidowAndOrphanControlWithFootnotes = process;
    }
    bool avoidWidowsAndOrphansInFootnotes() const { return m_avoidWidowsAndOrphansInFootnotes; }
    void setAvoidWidowsAndOrphansInFootnotes(bool avoid) { m_avoidWidowsAndOrphansInFootnotes = avoid; }
    bool allowSplitFootnotesAcrossPages() const { return m_allowSplitFootnotesAcrossPages; }
    void setAllowSplitFootnotesAcrossPages(bool allow) { m_allowSplitFootnotesAcrossPages = allow; }
    bool keepFootnotesAtBottomOfPage() const { return m_keepFootnotesAtBottomOfPage; }
    void setKeepFootnotesAtBottomOfPage(bool keep) { m_keepFootnotesAtBottomOfPage = keep; }
    bool centerSingleLineFootnotes() const { return m_centerSingleLineFootnotes; }
    void setCenterSingleLineFootnotes(bool center) { m_centerSingleLineFootnotes = center; }

    // The results of the walk: the divider bands, the real pages carrying footnotes, the chains' texts and
    // the placed footnotes views.
    const QList<QRectF>& footnoteDividerRects() const { return m_footnoteDividerRects; }
    const platform::IndexSet& indexesOfPagesWithFootnotes() const { return m_indexesOfPagesWithFootnotes; }
    const QList<std::shared_ptr<platform::TextStorage>>& footnoteTextStorages() const { return m_footnoteTextStorages; }
    QList<platform::TextView*> footnotesViews() const;
    bool containsProcessedFootnotes() const;
    // A placed page footnote as it prints: its marker in the body and its label (the number opening its
    // text in a footnotes view), each with its printed page (1-based) and its rectangles on that page (PDF
    // coordinates, y up). labelStorage is the footnotes chain holding labelRange.
    struct PrintedFootnote {
        platform::Range markerRange;
        qint64 markerPage = NotFound;
        QList<QRectF> markerRects;
        platform::TextStorage* labelStorage = nullptr;
        platform::Range labelRange;
        qint64 labelPage = NotFound;
        QList<QRectF> labelRects;
    };
    // The placed footnotes whose marker and label both print, in the order they were placed.
    QList<PrintedFootnote> printedFootnotes();
    // Walks the laid-out pages once and places the footnotes (nothing unless footnotes are supported).
    void processFootnotesForPrintingIfNecessary();

    // The divider band's thickness and the fitting allowance, by divider style.
    double footnoteDividerThickness() const;
    double footnoteFittingFudgeAllowance() const;
    // Measures: the thickness of a view's text measured in a scratch copy (the view is left alone), sizing a
    // view to its text, the thickness its container uses, the last line that fits a thickness, paragraphs.
    static double fittedHeightForTextViewAllowingForDescenders(platform::TextView& view, qint64 orientation = 0);
    static void sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(
        platform::TextView& view, bool withoutAdditionalLayout, qint64 orientation = 0);
    static void sizeTextViewToFitAllowingForDescenders(platform::TextView& view, qint64 orientation = 0)
    {
        sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(view, false, orientation);
    }
    static double usedHeightInTextView(platform::TextView& view, qint64 orientation = 0);
    static platform::Range rangeOfLastLineInTextView_forProposedThickness(platform::TextView& view, double thickness);
    static quint64 numberOfParagraphsInString_range(const QString& string, platform::Range range);
    // Whether the footnote may split with at most maxThickness on this page (the view is then constrained to
    // it, its rest flowing on). force splits whatever the settings say, for a footnote that can go nowhere else.
    bool
    shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
        platform::TextView& footnotes, double maxThickness, platform::Range footnoteRange, platform::Range markerRange,
        qsizetype cutOff, bool force = false);
    bool
    splitFootnotesTextView_toAvoidWidowsAndOrphansInTextView_standardpageTextViewSize_byReducingFootnotesHeightBy_desiredPageCutOffCharacterIndex(
        platform::TextView& footnotes, platform::TextView& page, QSizeF standardSize, double amount, qsizetype cutOff);
    bool
    handleWidowsAndOrphansAfterProcessingFootnotesInTextView_pageHasFootnotes_footnotesTextView_hasOverflowFootnote_standardPageTextViewSize_footnotesPushedDown_didSplitLastFootnote(
        platform::TextView& page, bool hasFootnotes, platform::TextView* footnotes, bool hasOverflow,
        QSizeF standardSize, quint64* pushedCount, bool* didSplit);
    bool
    shouldUseFootnoteFudgeAllowanceToAvoidWidowInTextView_proposedThickness_footnotesTextView_standardPageTextViewSize(
        platform::TextView& page, double proposed, platform::TextView* footnotes, QSizeF standardSize);
    void
    adjustFootnotesHeightAfterLayoutToReduceBlankSpaceBetweenTextView_andFootnotesTextView_standardPageTextViewSize_didRemoveOverflow(
        platform::TextView& page, platform::TextView& footnotes, QSizeF standardSize, bool* removed);
    // A footnote already placed on the previous page whose marker moved on leaves that page.
    void fixUpDuplicateFootnotesIfNecessaryWithPreviousPageFootnotesTextView_firstMarkerRangeOnNewPage(
        platform::TextView* previous, platform::Range markerRange);
    void centerFootnotesInTextViewIfNecessary(platform::TextView& footnotes);
    // The divider lines over the page footnotes in the page rectangle (view coordinates), drawn while printing.
    void drawFootnoteDividersForPrinting(QPainter& painter, QRectF pageRect) const;

    // --- PrintableView
    QWidget* printedWidget() override { return this; }
    bool knowsPageRange(qint64& first, qint64& count) override;
    QRectF rectForPage(qint64 page) override;
    QPointF locationOfPrintRect(QRectF rect) override;
    void beginPageInRect_atPlacement(QPainter& painter, QRectF rect, QPointF placement) override;
    void drawPageBorderWithSize(QPainter& painter, QSizeF paperSize) override;
    void drawPageContentInRect(QPainter& painter, QRectF rect) override;
    // Text views without children of their own draw straight into the printer's painter.
    void printChildWidget(QPainter& painter, QWidget& child) override;

    // --- LayoutManagerDelegate (for a view that owns its layout manager)

    void didCompleteLayoutForTextContainer(
        platform::LayoutManager& layoutManager, platform::TextContainer* textContainer, bool atEnd) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on a page goes to its text view, and so do the moves and the release that follow it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After addPage: the new page's rect joins those of the pages before, which stay as they are.
    void addDrawingPageRectOfNewPage(const platform::TextView* view);
    QRectF widenedForFacingPage(QRectF rect) const;
    void updateDrawingPageRects();
    // A footnote chain: the footnotes of one page, or of consecutive pages while one continues.
    struct FootnoteChain {
        std::shared_ptr<platform::TextStorage> storage;
        std::shared_ptr<platform::LayoutManager> layoutManager;
    };
    // A footnote appended to a chain: its marker in the body, what was appended (separator included) and
    // where its text starts.
    struct FootnoteRecord {
        platform::TextStorage* chain = nullptr;
        platform::Range markerRange;
        platform::Range appendedRange;
        qsizetype textStart = 0;
    };
    FootnoteChain makeFootnoteChain();
    platform::TextView* makeFootnotesView(const FootnoteChain& chain);
    void placeFootnotesView(platform::TextView& view);
    void removeFootnotesView(platform::TextView& view);
    void clearFootnotesViews();
    void truncateFootnoteChain(platform::TextStorage& chain, qsizetype position);
    const FootnoteRecord* footnoteRecordForMarker(
        const platform::TextStorage* chain, platform::Range markerRange) const;
    void insertPageBreakForFootnotesAt(qsizetype index, const QString& characters, bool onlyParagraphStyle);
    void setUp(QRectF frame);
    void setupInitialTextViewSharedState();
    platform::TextView* makeTextView(std::shared_ptr<platform::TextContainer> container, QRectF frame);
    void configureTextView(platform::TextView* textView, QRectF frame);
    void followDrawing(platform::TextView* textView);
    void recalculateFrame();
    void updatePageSizeWithPrintInfo();
    double pageWidth() const { return m_pageSize.width(); }
    double pageHeight() const { return m_pageSize.height(); }
    QRectF pageFrameForTextViewFrame(QRectF frame) const;
    QRectF pageFrameOfPage(qsizetype index) const;
    void detachTextView(platform::TextView* textView);
    // A page text view's frame in points, and setting it (the widget takes it magnified).
    QRectF frameOfTextView(const platform::TextView* textView) const;
    void setFrameOfTextView(platform::TextView* textView, QRectF frame);
    QRectF magnified(QRectF rect) const;
    void applyMagnificationToTextView(platform::TextView* textView);
    void forwardMouseEvent(platform::TextView* textView, QMouseEvent* event);
    void watchEnclosingScrollArea();
    QAbstractScrollArea* enclosingScrollArea() const;
    qsizetype firstVisiblePageNumber() const;
    platform::Range visibleRun(const std::function<QRectF(const platform::TextView*)>& frameOf) const;

    std::shared_ptr<platform::TextStorage> m_textStorage;
    std::shared_ptr<platform::LayoutManager> m_layoutManager;
    TextViewMaker m_textViewMaker;
    TextContainerMaker m_textContainerMaker;
    std::optional<platform::PrintInfo> m_printInfo;
    QSizeF m_pageInset {20, 20};
    QSizeF m_pageSize {612, 792};
    bool m_usesFacingPages = false;
    bool m_usesRightToLeftLayout = false;
    bool m_showsMarginGuides = false;
    bool m_drawsPageBorders = false;
    QColor m_pageBackgroundColor = Qt::white;
    QList<QRectF> m_drawingPageRects;
    QList<QRectF> m_scaledDrawingPageRects;
    // The page text views the drawing rects stand for.
    qsizetype m_drawingPageRectsViewCount = 0;
    double m_magnification = 1.0;
    // The page text views' frames in points while the view is magnified (the widgets' frames are rounded).
    QHash<const platform::TextView*, QRectF> m_textViewFrames;
    QList<QRectF> m_printingPageFrames;
    double m_pageSeparationPadding = 1.0;
    qint64 m_layoutOrientation = 0;
    quint64 m_realPageCount = 0;
    quint64 m_drawingTextViewCount = 0;
    QSizeF m_fullPageTextViewSize;
    QMarginsF m_trimInsets;
    QRectF m_frame;
    // The visible pages this view last reported (each view its own, so split editors all hear).
    platform::Range m_lastReportedVisiblePageRange {0, 0};
    QPointer<QWidget> m_progressIndicator;
    QPointer<QLabel> m_progressTextField;
    QPointer<QAbstractScrollArea> m_watchedScrollArea;
    QPointer<QWidget> m_watchedClipView;
    QPointer<platform::TextView> m_mouseTarget;
    QList<QMetaObject::Connection> m_scrollConnections;
    std::unordered_map<const platform::TextView*, std::pair<platform::ObserverToken, platform::ObserverToken>>
        m_drawObservations;
    platform::ObserverToken m_typingObservation;
    QList<PrintedPage> m_printedPages;
    QHash<qint64, qint64> m_realToPrintedIndex;
    mutable QMap<qint64, QList<QWidget*>> m_viewsForPrintedPage;
    mutable bool m_viewsForPrintedPageNeedUpdate = false;
    platform::IndexSet m_rectoPages;
    platform::IndexSet m_versoPages;
    platform::IndexSet m_blankPages;
    platform::IndexSet m_ignoredPages;
    qint64 m_firstRealPageForRegular = 2;
    qint64 m_firstRealPageForBackMatter = NotFound;
    qint64 m_firstPrintedPageForRegular = 0;
    qint64 m_firstPrintedPageForBackMatter = 0;
    PrintingOptions m_printingOptions;
    JXPageLayoutViewPrintingDelegate* m_printingDelegate = nullptr;
    bool m_printingSupportsFootnotes = false;
    qint64 m_footnotesDividerStyle = 0;
    bool m_processWidowAndOrphanControlWithFootnotes = false;
    bool m_footnotePassKeepsPlacementAboveNotes = true;
    bool m_avoidWidowsAndOrphansInFootnotes = true;
    bool m_allowSplitFootnotesAcrossPages = true;
    bool m_keepFootnotesAtBottomOfPage = true;
    bool m_centerSingleLineFootnotes = false;
    QList<QRectF> m_footnoteDividerRects;
    platform::IndexSet m_indexesOfPagesWithFootnotes;
    QList<std::shared_ptr<platform::TextStorage>> m_footnoteTextStorages;
    QList<QPointer<platform::TextView>> m_footnotesViews;
    QList<QPointer<platform::TextView>> m_unplacedFootnotesViews;
    std::vector<FootnoteRecord> m_footnoteRecords;
    QSizeF m_footnoteStandardSize;
    struct PageTextViewsKey {
        size_t count = 0;
        const void* first = nullptr;
        const void* last = nullptr;
        bool operator==(const PageTextViewsKey&) const = default;
    };
    mutable QList<platform::TextView*> m_pageTextViews;
    mutable PageTextViewsKey m_pageTextViewsKey;
};
