#pragma once

// Plain views that serve the media viewer until the framework's own media views come: a PDF view that draws
// the current page (two side by side when facing) through poppler; a web view that draws saved pages from their own
// resources and HTML files (no scripts, no network, no other files); a file preview with its icon and title.

#include "app/texteditor/PLMMediaViews.h"
#include "framework/find/JXFindPanelTargets.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTextBrowser>
#include <optional>

class QPushButton;

class PLM_EXPORT PLMStandInPDFView : public QScrollArea, public PLMMediaPDFViewing, public JXFindPanelPDFSearching {
    Q_OBJECT
public:
    explicit PLMStandInPDFView(QWidget* parent = nullptr);
    ~PLMStandInPDFView() override;
    QWidget* widget() override { return this; }
    void setDocument(std::shared_ptr<platform::PDFDocument> document) override;
    platform::PDFDocument* document() const override { return m_document.get(); }
    std::shared_ptr<platform::PDFDocument> sharedDocument() const override { return m_document; }
    void setAllowsMarkUp(bool allows) override { m_allowsMarkUp = allows; }
    bool allowsMarkUp() const { return m_allowsMarkUp; }
    int currentPageIndex() const override { return m_pageIndex; }
    void goToPageIndex(int index) override;
    void scrollToTop() override;
    double scaleFactor() const override { return m_scaleFactor; }
    void setScaleFactor(double factor) override;
    bool autoScales() const override { return m_autoScales; }
    void setAutoScales(bool autoScales) override;
    int displayMode() const override { return m_displayMode; }
    void setDisplayMode(int mode) override;
    void setShouldAntiAlias(bool antiAlias) override;
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    void zoomIn() override;
    void zoomOut() override;
    QList<platform::PDFSelection> highlightedSelections() const override { return m_highlightedSelections; }
    void setHighlightedSelections(const QList<platform::PDFSelection>& selections) override;
    // The user's selection: a rectangle dragged over a page (in page points, origin top left), drawn tinted.
    void setCurrentSelection(const std::optional<platform::PDFSelection>& selection);
    const std::optional<platform::PDFSelection>& currentSelection() const { return m_currentSelection; }
    QString selectedString() const override;
    // The Find panel steps the current selection from hit to hit.
    platform::PDFDocument* findDocument() const override { return m_document.get(); }
    std::optional<platform::PDFSelection> currentFindSelection() const override { return m_currentSelection; }
    void setCurrentFindSelection(const platform::PDFSelection& selection, bool animate) override;
    QString currentFindSelectionString() const override { return selectedString(); }
    // The page drawn last (empty before the first drawing); tests and benchmarks read it.
    const QImage& drawnPage() const { return m_drawn; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    // The page under a point of the drawn pages and the point in that page's points.
    std::optional<std::pair<int, QPointF>> pagePointAt(QPoint labelPoint) const;
    QLabel* m_label;
    std::shared_ptr<platform::PDFDocument> m_document;
    std::optional<platform::PDFSelection> m_currentSelection;
    std::optional<std::pair<int, QPointF>> m_dragStart;
    // What the last drawing laid out: the first page shown, the scale and each page's width in points.
    int m_drawnFirstPage = 0;
    double m_drawnScale = 1.0;
    QList<double> m_drawnPageWidths;
    // The pages last rendered, before highlights, and what they were rendered for.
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

class PLM_EXPORT PLMStandInWebView : public QTextBrowser, public PLMMediaWebViewing, public JXFindPanelWebSearching {
    Q_OBJECT
public:
    explicit PLMStandInWebView(QWidget* parent = nullptr);
    ~PLMStandInWebView() override;
    QWidget* widget() override { return this; }
    void loadArchive(const PLMWebArchive& archive, const QUrl& fileURL) override;
    void loadHTMLFile(const QUrl& fileURL) override;
    void loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder) override;
    void loadRequest(const QUrl& url) override;
    void stopLoading() override;
    bool isLoading() const override { return false; }
    QString title() const override;
    QUrl url() const override { return m_url; }
    double textSizeMultiplier() const override { return m_textSizeMultiplier; }
    void setTextSizeMultiplier(double multiplier) override;
    bool canMakeTextLarger() const override;
    bool canMakeTextSmaller() const override;
    void makeTextLarger() override;
    void makeTextSmaller() override;
    QString selectedString() const override { return textCursor().selectedText().replace(QChar(0x2029), u'\n'); }
    // The Find panel's search of the page: from the selection, wrapping past the end.
    void findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
        const std::function<void(bool found, bool wrapped)>& answer) override;
    QString selectedFindString() const override { return selectedString(); }
    // Whether scripts would run (on only for pages from the web).
    bool scriptsEnabled() const { return m_scriptsEnabled; }
    // Addresses of resources the page asked for that were refused (not in the archive).
    const QStringList& refusedResources() const { return m_refused; }
    // Follows a link as a click on it would.
    void clickLink(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void showHTML(const QString& html, const QUrl& base);
    std::unique_ptr<PLMWebArchive> m_archive;
    QUrl m_url;
    // The one folder a page of the program's own may read from; empty: none.
    QString m_readableFolder;
    QStringList m_refused;
    double m_textSizeMultiplier = 1.0;
    double m_baseFontSize = 0;
    bool m_scriptsEnabled = false;
};

class PLM_EXPORT PLMStandInLinkedFileView : public QWidget, public PLMMediaLinkedFileViewing {
    Q_OBJECT
public:
    explicit PLMStandInLinkedFileView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    void setFilePath_title(const QString& path, const QString& title) override;
    QString filePath() const override { return m_path; }
    QString title() const override { return m_title; }
    QPushButton* openButton() const { return m_openButton; }

private:
    QLabel* m_iconLabel;
    QLabel* m_titleLabel;
    QPushButton* m_openButton;
    QString m_path;
    QString m_title;
};
