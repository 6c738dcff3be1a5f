#pragma once

#include "app/texteditor/PLMMediaViews.h"
#include "framework/find/JXFindPanelTargets.h"

#include <QWidget>

class JXWebViewing;

// The framework's web view as the media viewer asks for it. The engine's view is made when the first page is
// shown: a viewer that never shows one (most editor panes) starts no web engine, and until then the engine's
// library is not even loaded.
class PLM_EXPORT PLMMediaWebView : public QWidget, public PLMMediaWebViewing, public JXFindPanelWebSearching {
    Q_OBJECT
public:
    explicit PLMMediaWebView(QWidget* parent = nullptr);
    ~PLMMediaWebView() override;
    QWidget* widget() override { return this; }
    void loadArchive(const PLMWebArchive& archive, const QUrl& fileURL) override;
    void loadHTMLFile(const QUrl& fileURL) override;
    void loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder) override;
    void loadRequest(const QUrl& url) override;
    void stopLoading() override;
    bool isLoading() const override;
    QString title() const override;
    QUrl url() const override;
    double textSizeMultiplier() const override;
    void setTextSizeMultiplier(double multiplier) override;
    bool canMakeTextLarger() const override;
    bool canMakeTextSmaller() const override;
    void makeTextLarger() override;
    void makeTextSmaller() override;
    QString selectedString() const override;
    bool writePDFForPrinting(const QString& path, QSizeF paperSize, bool printsBackgrounds) override;
    void findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
        const std::function<void(bool found, bool wrapped)>& answer) override;
    QString selectedFindString() const override { return selectedString(); }
    // The engine's view; nullptr until a page was shown.
    JXWebViewing* engineView() const { return m_view; }

private:
    // The engine's view, made (and the engine's library loaded) on first use; nullptr when it cannot be.
    JXWebViewing* view();
    bool engineReady();
    // A child of this view, which owns it.
    JXWebViewing* m_view = nullptr;
    bool m_engineMissing = false;
    double m_textSizeMultiplier = 1.0;
};
