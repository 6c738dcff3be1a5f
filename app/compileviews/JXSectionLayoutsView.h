#pragma once

#include "app/PlumenerExport.h"
#include "app/controls/PLMSectionLayoutsViewInterface.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QTextDocument;

// A single column of preview boxes, one per section layout, each drawing a sample of text the way its
// layout formats a section, with the break or custom separator the layout puts before it and the custom
// separator it puts between two sections. Everything shown comes from the data source and the delegate.
//
// The view is the document of a scroll area of its own (view()); the owner puts that scroll area into its
// layout. Rectangles are in the view's coordinates (origin top left). Appearance 0 puts titles below the
// boxes (the layouts chooser), 1 above them on white (the compile window), 2 inside the top of each box.
class PLM_EXPORT JXSectionLayoutsView : public QWidget, public PLMSectionLayoutsViewInterface {
public:
    static inline const QString SelectionDidChangeNotification
        = QStringLiteral("JXSectionLayoutsViewSelectionDidChangeNotification");
    // The height of the page or section break band inside a box.
    static constexpr double PageOrSectionSeparatorHeight = 30;
    // The index standing for the area itself among the accessible elements.
    static constexpr qint64 AreaElementIndex = std::numeric_limits<qint64>::max();

    JXSectionLayoutsView();
    ~JXSectionLayoutsView() override;

    // --- PLMSectionLayoutsViewInterface ------------------------------------------------------------------------

    QWidget* view() override;
    QWidget* documentView() override { return this; }
    void setDataSource(PLMSectionLayoutsViewDataSource* dataSource) override { m_dataSource = dataSource; }
    void setDelegate(PLMSectionLayoutsViewDelegate* delegate) override;
    qint64 selectedSectionIndex() const override { return m_selectedSectionIndex; }
    void setSelectedSectionIndex(qint64 index) override;
    qint64 highlightedEditIconIndex() const override { return m_highlightedEditIconIndex; }
    void setHighlightedEditIconIndex(qint64 index) override;
    void setSeparatorsFont(const std::optional<QFont>& font) override { m_separatorsFont = font; }
    void setShowsTitles(bool shows) override;
    void setAllowsSelection(bool allows) override;
    void reloadData() override;
    void scrollSectionAtIndexToCenter(qint64 index) override;
    void scrollToOrigin() override;
    QRectF rectOfSection(qint64 index) const override { return rectOfSectionAtIndex(index); }
    QRectF editIconRectOfSection(qint64 index) const override;

    // --- Settings ----------------------------------------------------------------------------------------------

    PLMSectionLayoutsViewDataSource* dataSource() const { return m_dataSource; }
    PLMSectionLayoutsViewDelegate* delegate() const { return m_delegate; }
    bool showsTitles() const { return m_showsTitles; }
    bool allowsSelection() const { return m_allowsSelection; }
    bool usesToggleSelection() const { return m_usesToggleSelection; }
    void setUsesToggleSelection(bool toggles) { m_usesToggleSelection = toggles; }
    bool fadesUnselectedWhenUnfocussed() const { return m_fadesUnselectedWhenUnfocussed; }
    void setFadesUnselectedWhenUnfocussed(bool fades);
    bool allowsClickNotifications() const { return m_allowsClickNotifications; }
    void setAllowsClickNotifications(bool allows) { m_allowsClickNotifications = allows; }
    bool showsEditIconOnMouseOver() const { return m_showsEditIconOnMouseOver; }
    void setShowsEditIconOnMouseOver(bool shows);
    double maxBoxWidth() const { return m_maxBoxWidth; }
    void setMaxBoxWidth(double width);
    QSizeF interBoxPadding() const { return m_interBoxPadding; }
    void setInterBoxPadding(QSizeF padding);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    int layoutAppearance() const { return m_layoutAppearance; }
    void setLayoutAppearance(int appearance);
    const std::optional<QFont>& separatorsFont() const { return m_separatorsFont; }
    QFont floatingHeaderFont() const { return m_floatingHeaderFont; }
    double floatingHeaderHeight() const { return m_floatingHeaderHeight; }
    void setFloatingHeaderFont(const QFont& font) { m_floatingHeaderFont = font; }
    void setFloatingHeaderHeight(double height) { m_floatingHeaderHeight = height; }
    QFont floatingFooterFont() const { return m_floatingFooterFont; }
    double floatingFooterHeight() const { return m_floatingFooterHeight; }
    void setFloatingFooterFont(const QFont& font) { m_floatingFooterFont = font; }
    void setFloatingFooterHeight(double height) { m_floatingFooterHeight = height; }
    QFont inlineHeaderFont() const { return m_inlineHeaderFont; }
    double inlineHeaderHeight() const { return m_inlineHeaderHeight; }
    void setInlineHeaderFont(const QFont& font) { m_inlineHeaderFont = font; }
    void setInlineHeaderHeight(double height) { m_inlineHeaderHeight = height; }
    qint64 clickedSectionIndex() const { return m_clickedSectionIndex; }
    qint64 clickedEditIconIndex() const { return m_clickedEditIconIndex; }
    qint64 currentTrackedSectionIndex() const { return m_currentTrackedSectionIndex; }
    void setCurrentTrackedSectionIndex(qint64 index);
    // Whether the view draws dark: the lightness of its palette's window colour.
    bool drawsDark() const;

    // --- Geometry and selection ---------------------------------------------------------------------------------

    qint64 numberOfSections() const;
    QSizeF requiredSize() const { return m_requiredSize; }
    QSize sizeHint() const override;
    const std::vector<QRectF>& sectionRects() const { return m_sectionRects; }
    QRectF rectOfSectionAtIndex(qint64 index) const;
    QRectF selectionRectForSectionAtIndex(qint64 index) const;
    qint64 indexOfSectionAtPoint(QPointF point) const;
    void deselectAll();
    void scrollSectionAtIndexToVisible(qint64 index);
    // The sample text of a box as drawn for a box width (with the separators the delegate asks for).
    platform::AttributedString attributedStringForSectionAtIndex(qint64 index, double boxWidth, double* height);
    // The attributes of custom separators inside samples whose text is that.
    static platform::Attributes attributesForSeparatorsFromText(const platform::AttributedString& text);
    double heightForSectionText(const platform::AttributedString& text, double boxWidth);
    // The tool tip of the box at a point (empty: none).
    QString toolTipAtPoint(QPointF point) const;
    // The move-down and move-up commands of the keyboard.
    void moveDown();
    void moveUp();

    // --- Accessibility ------------------------------------------------------------------------------------------

    // Lets screen readers reach every box (made once for all views).
    static void installAccessibilityFactory();
    bool isAccessibilityElementAtIndexFocusable(qint64 index) const { return index != AreaElementIndex; }
    void focusAccessibilityElementAtIndex(qint64 index);
    QRect accessibilityRectOfElementAtIndex(qint64 index) const; // in screen coordinates
    QString descriptionOfAccessibilityElementAtIndex(qint64 index) const;
    QString titleOfAccessibilityElementAtIndex(qint64 index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tile();
    void setUpTextDocumentIfNecessary();
    void fillTextDocument(const platform::AttributedString& text, double width);
    void drawSectionText(QPainter& painter, const platform::AttributedString& text, const QRectF& rect);
    void drawInteriorOfSectionAtIndex(QPainter& painter, qint64 index, QRectF rect);
    bool isFocused() const;
    bool delegateShowsEditIcon(qint64 index);
    void updateMouseOverAt(QPointF point);
    void finishMouseUp(qint64 clickCount);

    QPointer<QScrollArea> m_scrollArea;
    std::unique_ptr<QTextDocument> m_drawingDocument;
    PLMSectionLayoutsViewDataSource* m_dataSource = nullptr;
    PLMSectionLayoutsViewDelegate* m_delegate = nullptr;
    std::vector<QRectF> m_sectionRects;
    // The sample texts the last tile built, drawn as measured.
    std::vector<platform::AttributedString> m_sectionSamples;
    bool m_isTiling = false;
    QSizeF m_requiredSize;
    bool m_showsTitles = true;
    bool m_allowsSelection = true;
    bool m_usesToggleSelection = false;
    bool m_fadesUnselectedWhenUnfocussed = false;
    bool m_allowsClickNotifications = false;
    bool m_showsEditIconOnMouseOver = true;
    double m_maxBoxWidth = 400;
    qint64 m_selectedSectionIndex = -1;
    QColor m_backgroundColor;
    qint64 m_highlightedEditIconIndex = -1;
    int m_layoutAppearance = 0;
    std::optional<QFont> m_separatorsFont;
    QFont m_floatingHeaderFont;
    double m_floatingHeaderHeight = 0;
    QFont m_floatingFooterFont;
    double m_floatingFooterHeight = 0;
    QFont m_inlineHeaderFont;
    double m_inlineHeaderHeight = 0;
    qint64 m_clickedSectionIndex = -1;
    qint64 m_clickedEditIconIndex = -1;
    qint64 m_currentTrackedSectionIndex = -1;
    QSizeF m_interBoxPadding {20, 20};
    QPointF m_pressPosition;
    bool m_pendingDoubleClick = false;
};
