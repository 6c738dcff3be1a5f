#pragma once

// A web view on Qt WebEngine that shows web pages (scripts on), HTML files and saved pages (scripts off, nothing
// fetched from the network; an HTML file reads no other file unless it is in the one folder allowed), and
// looks the selected text up. Every request of the page passes the view's guard, which refuses what the
// current kind of page may not load. Each view has a private, memory-only profile: no cookies or cache on disk.

#include "framework/AppKitExport.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/media/JXWebViewing.h"
#include "platform/appkit/Responder.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>
#include <memory>

class QWebEngineProfile;
class JXWebViewRequestGuard;

// Built into its own library (see JXWebViewLoader), which alone links the engine.
class JX_EXPORT JXWebView : public QWebEngineView,
                            public JXWebViewing,
                            public platform::Responder,
                            public JXFindPanelWebSearching {
    Q_OBJECT
public:
    enum class Mode { Empty, WebPage, HTMLFile, Archive };
    // A page of HTML as large as this at most is shown from memory; larger saved pages lose their pictures.
    static constexpr qsizetype MaximumInlinePageBytes = 1900 * 1024;

    explicit JXWebView(QWidget* parent = nullptr);
    ~JXWebView() override;

    // A saved page from its own bytes: the subresources it names are put into the page itself.
    void loadArchive(const QByteArray& html, const QString& textEncodingName, const QUrl& pageURL,
        const QHash<QString, ArchiveResource>& subresources, const QUrl& fileURL) override;
    // An HTML file; with a folder, the page may also read the files of that folder.
    void loadHTMLFile(const QUrl& fileURL, const QString& readableFolder = {}) override;
    void loadRequest(const QUrl& url) override;
    void stopLoading() override;
    bool isLoading() const override { return m_loading; }
    QWidget* webWidget() override { return this; }
    QString pageTitle() const override { return title(); }
    Mode mode() const { return m_mode; }
    bool scriptsEnabled() const;
    // The address shown: the archive's file for saved pages.
    QUrl shownURL() const override { return m_shownURL; }
    // Requests the guard refused since the last load.
    const QStringList& refusedRequests() const { return m_refused; }

    double textSizeMultiplier() const override;
    void setTextSizeMultiplier(double multiplier) override;
    bool canMakeTextLarger() const override;
    bool canMakeTextSmaller() const override;
    void makeTextLarger() override;
    void makeTextSmaller() override;

    // Writes the page as PDF on paper of the size (points), waiting for the engine at most a minute.
    bool printToPDFFile(const QString& path, QSizeF paperSize, bool printsBackgrounds) override;

    // The page's selected text (empty without a selection or on pages without text).
    QString lookUpString() const override;
    void lookUpSelectedRangeInGoogle();
    void lookUpSelectedRangeInWikipedia();
    void lookUpSelectedRangeInDictionary();
    void lookUpSelectedRangeInSpotlight();

    void findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
        const std::function<void(bool found, bool wrapped)>& answer) override;
    QString selectedFindString() const override { return lookUpString(); }

    // Whether the request may load now (the guard asks).
    bool allowsRequest(const QUrl& url, bool mainFrameNavigation) const;
    void noteRefusedRequest(const QUrl& url) { m_refused.append(url.toString()); }
    // The page asks whether to follow a navigation.
    bool followsNavigation(const QUrl& url, Navigation type, bool isMainFrame);

    // The engine's contextual menu with the look-ups added.
    QMenu* makeContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Owners decide on navigations and hear of loads: by overriding these, or through the hooks.
    virtual bool shouldNavigate(const QUrl& url, Navigation type, bool newWindow)
    {
        return !decidesNavigation || decidesNavigation(url, type, newWindow);
    }
    virtual void loadDidCommit()
    {
        if (didCommitLoad)
            didCommitLoad();
    }
    virtual void loadDidFinish()
    {
        if (didFinishLoad)
            didFinishLoad();
    }
    virtual void loadDidFail()
    {
        if (didFailLoad)
            didFailLoad();
    }

private:
    void prepareLoad(Mode mode, const QUrl& shown);
    QString readableFolder() const { return m_readableFolder; }

    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<JXWebViewRequestGuard> m_guard;
    Mode m_mode = Mode::Empty;
    QUrl m_shownURL;
    QUrl m_fileURL;
    QString m_readableFolder;
    QStringList m_refused;
    bool m_loading = false;
    bool m_loadingInternally = false;
    int m_lastActiveMatch = 0;
};
