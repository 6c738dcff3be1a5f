/*
 * Joins the framework's PDF view with the interface the media viewer holds, by inheriting both.
 * Calls through the interface go straight to the JXPDFView method of the same name, and changes
 * come back through viewDidChange to the owner's didChange callback. No state is added here.
 */
#pragma once

#include "app/texteditor/PLMMediaViews.h"
#include "framework/media/JXPDFView.h"

// The framework's PDF view as the media viewer asks for it.
class PLM_EXPORT PLMMediaPDFView : public JXPDFView, public PLMMediaPDFViewing {
    Q_OBJECT
public:
    explicit PLMMediaPDFView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    void setDocument(std::shared_ptr<platform::PDFDocument> document) override
    {
        JXPDFView::setDocument(std::move(document));
    }
    // A bare pointer that keeps nothing alive; hold sharedDocument() to go on using the document
    // after another one is set.
    platform::PDFDocument* document() const override { return JXPDFView::document(); }
    std::shared_ptr<platform::PDFDocument> sharedDocument() const override { return JXPDFView::sharedDocument(); }
    void setAllowsMarkUp(bool allows) override { JXPDFView::setAllowsMarkUp(allows); }
    // The JXPDFView:: prefix is needed here as in the other forwarding methods: a plain
    // currentPageIndex() would find this override and call itself without end.
    int currentPageIndex() const override { return JXPDFView::currentPageIndex(); }
    void goToPageIndex(int index) override { JXPDFView::goToPageIndex(index); }
    void scrollToTop() override { JXPDFView::scrollToTop(); }
    double scaleFactor() const override { return JXPDFView::scaleFactor(); }
    void setScaleFactor(double factor) override { JXPDFView::setScaleFactor(factor); }
    bool autoScales() const override { return JXPDFView::autoScales(); }
    void setAutoScales(bool autoScales) override { JXPDFView::setAutoScales(autoScales); }
    int displayMode() const override { return JXPDFView::displayMode(); }
    void setDisplayMode(int mode) override { JXPDFView::setDisplayMode(mode); }
    void setShouldAntiAlias(bool antiAlias) override { JXPDFView::setShouldAntiAlias(antiAlias); }
    QList<platform::PDFSelection> highlightedSelections() const override { return JXPDFView::highlightedSelections(); }
    void setHighlightedSelections(const QList<platform::PDFSelection>& selections) override
    {
        JXPDFView::setHighlightedSelections(selections);
    }
    QString selectedString() const override { return JXPDFView::selectedString(); }
    bool canZoomIn() const override { return JXPDFView::canZoomIn(); }
    bool canZoomOut() const override { return JXPDFView::canZoomOut(); }
    void zoomIn() override { JXPDFView::zoomIn(); }
    void zoomOut() override { JXPDFView::zoomOut(); }

protected:
    // The owners compare a notification's object with the view they hold, a PLMMediaPDFViewing.
    const void* notificationObject() const override { return static_cast<const PLMMediaPDFViewing*>(this); }
    void viewDidChange(ViewChange change) override;
};
