#pragma once

// A PDF view on the platform's PDF engine (poppler, loaded on first use): draws the current page (two side
// by side when facing), selects text by line over the page's text boxes, marks the selection up with
// highlight and strike-out annotations (undoable, kept in the document in memory until its owner writes
// it), looks the selected text up and turns pages with the space bar and the page keys at the end of a page.

#include "framework/AppKitExport.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/media/JXMediaNotifications.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QScrollArea>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

class JX_EXPORT JXPDFView : public QScrollArea, public platform::Responder, public JXFindPanelPDFSearching {
    Q_OBJECT
public:
    // The markup types of the annotations the view makes and recognises.
    enum MarkupType { HighlightMarkup = 0, StrikeOutMarkup = 1, UnderlineMarkup = 2 };
    enum class ViewChange { Page, Scale, AutoScale, DisplayMode };

    explicit JXPDFView(QWidget* parent = nullptr);
    ~JXPDFView() override;

    void setDocument(std::shared_ptr<platform::PDFDocument> document);
    platform::PDFDocument* document() const { return m_document.get(); }
    std::shared_ptr<platform::PDFDocument> sharedDocument() const { return m_document; }

    void setAllowsMarkUp(bool allows) { m_allowsMarkUp = allows; }
    bool allowsMarkUp() const { return m_allowsMarkUp; }
    void setCurrentHighlightColor(const QColor& color) { m_currentHighlightColor = color; }
    QColor currentHighlightColor() const { return m_currentHighlightColor; }
    static QColor overstrikeColor();

    int currentPageIndex() const { return m_pageIndex; }
    void goToPageIndex(int index);
    bool canGoToNextPage() const;
    bool canGoToPreviousPage() const;
    void scrollToTop();
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor);
    bool autoScales() const { return m_autoScales; }
    void setAutoScales(bool autoScales);
    // 0 single page, 1 single page continuous, 2 two pages, 3 two pages continuous.
    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode);
    void setShouldAntiAlias(bool antiAlias);
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();

    // Search marks, each in its own colour.
    QList<platform::PDFSelection> highlightedSelections() const { return m_highlightedSelections; }
    void setHighlightedSelections(const QList<platform::PDFSelection>& selections);

    // The selection: one rectangle per line (page points, origin top left).
    void setCurrentSelection(const std::optional<platform::PDFSelection>& selection);
    const std::optional<platform::PDFSelection>& currentSelection() const { return m_currentSelection; }
    // The text from the text box at (or nearest) one point to that at another, by line, as a drag selects it.
    std::optional<platform::PDFSelection> selectionByLineFromPoint_toPoint(
        int pageIndex, QPointF from, QPointF to) const;
    // Every line of the current page.
    void selectAll();
    QString selectedString() const;

    // Markup.
    void toggleHighlightTextSelection();
    void strikethrough();
    void changeColor(const QColor& color);
    bool markupAnnotationOfType_existsAtSelection(
        int type, const std::optional<platform::PDFSelection>& selection) const;
    // The undoable step: removes the type's markup on the selection's lines, then adds it in the colour when
    // one is given.
    void toggleAnnotationOfType_color_atSelection(
        int type, const QColor& color, const platform::PDFSelection& selection);
    // The markup annotations of a page whose type is the one asked for, by their bounds (page points).
    QList<QRectF> markupBoundsOfType_onPage(int type, int pageIndex) const;

    // Look-ups of the selected text; an empty selection beeps.
    void lookUpSelectedRangeInGoogle();
    void lookUpSelectedRangeInWikipedia();
    void lookUpSelectedRangeInDictionary();
    // The desktop has no counterpart: always a beep, and the command stays disabled.
    void lookUpSelectedRangeInSpotlight();

    // A screen down (or up), turning to the next page's top (previous page's bottom) at the end of a page.
    void scrollPageDown();
    void scrollPageUp();

    platform::UndoManager* undoManager() const { return m_undoManager ? m_undoManager : m_ownUndoManager.get(); }
    // The owner's undo manager; nullptr: the view's own.
    void setUndoManager(platform::UndoManager* undoManager) { m_undoManager = undoManager; }

    // The responder chain's commands.

    // The Find panel steps the current selection from hit to hit.
    platform::PDFDocument* findDocument() const override { return m_document.get(); }
    std::optional<platform::PDFSelection> currentFindSelection() const override { return m_currentSelection; }
    void setCurrentFindSelection(const platform::PDFSelection& selection, bool animate) override;
    QString currentFindSelectionString() const override { return selectedString(); }

    // The contextual menu's items: the look-ups and, with markup allowed, highlighting and striking out.
    std::unique_ptr<QMenu> makeContextMenu();

    // The page drawn last (empty before the first drawing); tests and benchmarks read it.
    const QImage& drawnPage() const { return m_drawn; }

protected:
    // What notifications name as their object; a subclass that is seen through another base names that.
    virtual const void* notificationObject() const { return this; }
    // After a change of page, scale, automatic scaling or display mode.
    virtual void viewDidChange(ViewChange change) { Q_UNUSED(change); }
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerCommands();
    struct TextBox {
        QRectF bounds;
        QString text;
    };
    const std::vector<TextBox>& textBoxesOfPage(int pageIndex) const;
    QString textOfSelection(const platform::PDFSelection& selection) const;
    void redraw();
    void invalidateRendering() { m_rendered = {}; }
    void postMarkupChange();
    std::optional<std::pair<int, QPointF>> pagePointAt(QPoint labelPoint) const;
    void scrollPage(bool down);

    QLabel* m_label;
    std::shared_ptr<platform::PDFDocument> m_document;
    std::optional<platform::PDFSelection> m_currentSelection;
    std::optional<std::pair<int, QPointF>> m_dragStart;
    QColor m_currentHighlightColor;
    std::unique_ptr<platform::UndoManager> m_ownUndoManager;
    platform::UndoManager* m_undoManager = nullptr;
    mutable int m_textBoxesPage = -1;
    mutable std::vector<TextBox> m_textBoxes;
    int m_drawnFirstPage = 0;
    double m_drawnScale = 1.0;
    QList<double> m_drawnPageWidths;
    struct RenderedPages {
        const platform::PDFDocument* document = nullptr;
        int first = -1;
        int count = 0;
        double pixelsPerPoint = 0;
        bool antiAlias = true;
        std::vector<QImage> images;
        bool sameAs(const RenderedPages& other) const
        {
            return document == other.document && first == other.first && count == other.count
                && pixelsPerPoint == other.pixelsPerPoint && antiAlias == other.antiAlias;
        }
    };
    RenderedPages m_rendered;
    QImage m_drawn;
    int m_pageIndex = 0;
    double m_scaleFactor = 1.0;
    bool m_autoScales = false;
    int m_displayMode = 1;
    bool m_antiAlias = true;
    bool m_allowsMarkUp = false;
    QList<platform::PDFSelection> m_highlightedSelections;
};
