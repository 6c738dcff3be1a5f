#pragma once

#include "app/texteditor/PLMMediaViews.h"
#include "framework/media/JXWebView.h"

// The framework's web view as the media viewer asks for it.
class PLM_EXPORT PLMMediaWebView : public JXWebView, public PLMMediaWebViewing {
    Q_OBJECT
public:
    explicit PLMMediaWebView(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    void loadArchive(const PLMWebArchive& archive, const QUrl& fileURL) override;
    void loadHTMLFile(const QUrl& fileURL) override { JXWebView::loadHTMLFile(fileURL); }
    void loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder) override
    {
        JXWebView::loadHTMLFile(fileURL, folder);
    }
    void loadRequest(const QUrl& url) override { JXWebView::loadRequest(url); }
    void stopLoading() override { JXWebView::stopLoading(); }
    bool isLoading() const override { return JXWebView::isLoading(); }
    QString title() const override { return JXWebView::title(); }
    QUrl url() const override { return shownURL(); }
    double textSizeMultiplier() const override { return JXWebView::textSizeMultiplier(); }
    void setTextSizeMultiplier(double multiplier) override { JXWebView::setTextSizeMultiplier(multiplier); }
    bool canMakeTextLarger() const override { return JXWebView::canMakeTextLarger(); }
    bool canMakeTextSmaller() const override { return JXWebView::canMakeTextSmaller(); }
    void makeTextLarger() override { JXWebView::makeTextLarger(); }
    void makeTextSmaller() override { JXWebView::makeTextSmaller(); }
    QString selectedString() const override { return lookUpString(); }

protected:
    bool shouldNavigate(const QUrl& url, Navigation type, bool newWindow) override;
    void loadDidCommit() override;
    void loadDidFinish() override;
    void loadDidFail() override;
};
