#pragma once

// The plain web view of the media viewer where the web engine is not installed (and of the e-book tables'
// preview): it draws saved pages from their own resources and HTML files (no scripts, no network, no other
// files).

#include "app/texteditor/PLMMediaViews.h"
#include "framework/find/JXFindPanelTargets.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTextBrowser>
#include <optional>

class QPushButton;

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
