#pragma once

// Plain views that serve the media viewer until the framework's own media views come: an image view with
// scale, rotation and flips; a player that remembers its file and position; a web view that draws saved pages from
// their own resources and HTML files (no scripts, no network, no other files).

#include "app/texteditor/PLMMediaViews.h"
#include "framework/find/JXFindPanelTargets.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTextBrowser>
#include <optional>

class QPushButton;

class PLM_EXPORT PLMStandInImageView : public QScrollArea, public PLMMediaImageViewing {
    Q_OBJECT
public:
    explicit PLMStandInImageView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    bool loadFromFile(const QString& path) override;
    void setImage(const QImage& image) override;
    QImage image() const override { return m_image; }
    void setScaleFactor(double factor) override;
    double scaleFactor() const override { return m_scaleFactor; }
    void setImageScaling(int scaling) override;
    int imageScaling() const override { return m_scaling; }
    void setImageRotation(int degrees) override;
    int imageRotation() const override { return m_rotation; }
    void setFlippedHorizontally(bool flipped) override;
    bool isFlippedHorizontally() const override { return m_flippedHorizontally; }
    void setFlippedVertically(bool flipped) override;
    bool isFlippedVertically() const override { return m_flippedVertically; }
    void setAllowsDragLoading(bool allows) override { m_allowsDragLoading = allows; }
    void setAllowsTIFFDragOuts(bool allows) override { m_allowsTIFFDragOuts = allows; }
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    void zoomIn() override;
    void zoomOut() override;
    // The image as drawn: rotated, flipped and scaled.
    QSize drawnImageSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    QLabel* m_label;
    QImage m_image;
    double m_scaleFactor = 1.0;
    int m_scaling = ScaleProportionallyFitting;
    int m_rotation = 0;
    bool m_flippedHorizontally = false;
    bool m_flippedVertically = false;
    bool m_allowsDragLoading = true;
    bool m_allowsTIFFDragOuts = false;
};

class PLM_EXPORT PLMStandInPlayerView : public QLabel, public PLMMediaPlayerViewing {
    Q_OBJECT
public:
    explicit PLMStandInPlayerView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    void loadMediaFromURL_atTime(const QUrl& url, double seconds) override;
    bool isDisplayingMedia() const override { return !m_url.isEmpty(); }
    QUrl mediaURL() const override { return m_url; }
    double currentTimeInSeconds() const override { return m_url.isEmpty() ? 0 : m_time; }
    // Stands for playing on to a position.
    void setCurrentTimeInSeconds(double seconds) { m_time = seconds; }
    int backtrackAmount() const override { return m_backtrackAmount; }
    void setBacktrackAmount(int seconds) override;
    void setBacktrackButton(QAbstractButton* button) override;
    void setShowsFrameSteppingButtons(bool shows) override { m_showsFrameStepping = shows; }
    bool showsFrameSteppingButtons() const override { return m_showsFrameStepping; }

private:
    QUrl m_url;
    double m_time = 0;
    int m_backtrackAmount = 0;
    bool m_showsFrameStepping = false;
    QPointer<QAbstractButton> m_backtrackButton;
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
