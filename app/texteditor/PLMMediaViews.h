#pragma once

// What the media viewer asks of its views. The views on the framework's implement them (PLMMediaImageView,
// PLMMediaPDFView, PLMMediaPlayerView, PLMMediaWebView, PLMMediaLinkedFileView); where the web engine is not
// installed, web pages show in the plain view of PLMMediaStandInViews.h.

#include "app/PlumenerExport.h"
#include "framework/media/JXMediaNotifications.h"
#include "platform/appkit/PDFDocument.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;
class PLMWebArchive;
namespace platform {
class PDFDocument;
}

class PLM_EXPORT PLMMediaImageViewing {
public:
    // Scaling: fit proportionally, or none (the image drawn at its scale factor).
    static constexpr int ScaleProportionallyFitting = 0;
    static constexpr int ScaleNone = 2;
    virtual ~PLMMediaImageViewing();
    virtual QWidget* widget() = 0;
    // Loads the file when it is an image the platform reads, else leaves the view as it was.
    virtual bool loadFromFile(const QString& path) = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual QImage image() const = 0;
    // At least 0.1.
    virtual void setScaleFactor(double factor) = 0;
    virtual double scaleFactor() const = 0;
    // Switching to anything but none resets the scale factor to 1.0.
    virtual void setImageScaling(int scaling) = 0;
    virtual int imageScaling() const = 0;
    virtual void setImageRotation(int degrees) = 0;
    virtual int imageRotation() const = 0;
    virtual void setFlippedHorizontally(bool flipped) = 0;
    virtual bool isFlippedHorizontally() const = 0;
    virtual void setFlippedVertically(bool flipped) = 0;
    virtual bool isFlippedVertically() const = 0;
    virtual void setAllowsDragLoading(bool allows) = 0;
    virtual void setAllowsTIFFDragOuts(bool allows) = 0;
    virtual bool canZoomIn() const = 0;
    virtual bool canZoomOut() const = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    // The image as drawn: turned and scaled.
    virtual QSizeF drawnImageSize() const = 0;
    // The floating panel of image tools (rotation, mirroring, zoom) for the focused image view.
    virtual void showImageTools() { }
    // Called after the scale factor or the scaling changed.
    std::function<void()> scaleFactorDidChange;
    std::function<void()> scaleTypeDidChange;
};

// JXPDFViewAnnotationMarkupDidChangeNotification names the PDF view as a PLMMediaPDFViewing.

class PLM_EXPORT PLMMediaPDFViewing {
public:
    enum class Change { Page, Scale, AutoScale, DisplayMode };
    virtual ~PLMMediaPDFViewing();
    virtual QWidget* widget() = 0;
    // Nothing unloads.
    virtual void setDocument(std::shared_ptr<platform::PDFDocument> document) = 0;
    virtual platform::PDFDocument* document() const = 0;
    // The shown document, for keeping it (with its markup) until the project saves.
    virtual std::shared_ptr<platform::PDFDocument> sharedDocument() const { return nullptr; }
    virtual void setAllowsMarkUp(bool allows) = 0;
    virtual int currentPageIndex() const = 0;
    virtual void goToPageIndex(int index) = 0;
    // Scrolls the document view to its top.
    virtual void scrollToTop() = 0;
    virtual double scaleFactor() const = 0;
    virtual void setScaleFactor(double factor) = 0;
    virtual bool autoScales() const = 0;
    virtual void setAutoScales(bool autoScales) = 0;
    // 0 single page, 1 single page continuous, 2 two pages, 3 two pages continuous.
    virtual int displayMode() const = 0;
    virtual void setDisplayMode(int mode) = 0;
    virtual void setShouldAntiAlias(bool antiAlias) = 0;
    // The stretches of text shown highlighted (search marks), each in its own colour.
    virtual QList<platform::PDFSelection> highlightedSelections() const = 0;
    virtual void setHighlightedSelections(const QList<platform::PDFSelection>& selections) = 0;
    // The text the user selected (empty without a selection); the commands on selected text take it.
    virtual QString selectedString() const { return {}; }
    virtual bool canZoomIn() const = 0;
    virtual bool canZoomOut() const = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    std::function<void(Change)> didChange;
};

class PLM_EXPORT PLMMediaPlayerViewing {
public:
    virtual ~PLMMediaPlayerViewing();
    virtual QWidget* widget() = 0;
    // A file URL whose file is missing loads nothing; an empty URL unloads.
    virtual void loadMediaFromURL_atTime(const QUrl& url, double seconds) = 0;
    virtual bool isDisplayingMedia() const = 0;
    virtual QUrl mediaURL() const = 0;
    // 0 without media.
    virtual double currentTimeInSeconds() const = 0;
    virtual int backtrackAmount() const = 0;
    // Also sets the backtrack button on when above 0.
    virtual void setBacktrackAmount(int seconds) = 0;
    virtual void setBacktrackButton(QAbstractButton* button) = 0;
    virtual void setShowsFrameSteppingButtons(bool shows) = 0;
    virtual bool showsFrameSteppingButtons() const = 0;
    // Playing: the defaults serve a view that cannot play.
    virtual bool isPlaying() const { return false; }
    virtual void playOrPause() { }
    virtual void stepBackward() { }
    virtual void stepForward() { }
};

class PLM_EXPORT PLMMediaWebViewing {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
    virtual ~PLMMediaWebViewing();
    virtual QWidget* widget() = 0;
    // A saved page, shown from its own resources only (nothing fetched, no scripts).
    virtual void loadArchive(const PLMWebArchive& archive, const QUrl& fileURL) = 0;
    // An HTML file, shown from its file URL with scripts, plugins and other local files off.
    virtual void loadHTMLFile(const QUrl& fileURL) = 0;
    // An HTML file of the program's own that may also read the files of one local folder (its style sheet),
    // nothing else; scripts and plugins stay off.
    virtual void loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder)
    {
        Q_UNUSED(folder);
        loadHTMLFile(fileURL);
    }
    // A page on the web (scripts on).
    virtual void loadRequest(const QUrl& url) = 0;
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;
    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
    virtual double textSizeMultiplier() const = 0;
    virtual void setTextSizeMultiplier(double multiplier) = 0;
    virtual bool canMakeTextLarger() const = 0;
    virtual bool canMakeTextSmaller() const = 0;
    virtual void makeTextLarger() = 0;
    virtual void makeTextSmaller() = 0;
    // The page's selected text, plain (empty without a selection).
    virtual QString selectedString() const { return {}; }
    // Writes the shown page as a PDF file for printing, on paper of that size (points); false when the view
    // cannot.
    virtual bool writePDFForPrinting(const QString& path, QSizeF paperSize, bool printsBackgrounds)
    {
        Q_UNUSED(path);
        Q_UNUSED(paperSize);
        Q_UNUSED(printsBackgrounds);
        return false;
    }
    // Whether the view follows a navigation request (else it is ignored).
    std::function<bool(const QUrl& url, NavigationType type, bool newWindow)> decideNavigation;
    // The main frame committed its first content or finished loading, or a load failed.
    std::function<void()> didCommitLoad;
    std::function<void()> didFinishLoad;
    std::function<void()> didFailLoad;
};

class PLM_EXPORT PLMMediaLinkedFileViewing {
public:
    virtual ~PLMMediaLinkedFileViewing();
    virtual QWidget* widget() = 0;
    // An empty path shows nothing.
    virtual void setFilePath_title(const QString& path, const QString& title) = 0;
    virtual QString filePath() const = 0;
    virtual QString title() const = 0;
};
