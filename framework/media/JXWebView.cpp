/*
 * Loads go through one of three entry points, which ask the owner through shouldNavigate, set the
 * mode, settings and shown address in prepareLoad, and then hand the content to the engine. From
 * there two gates work from the same state: Page passes navigations to followsNavigation, and the
 * request guard passes each request to allowsRequest, which judges by the current mode. The mode
 * must therefore be set before the engine starts to load. The rest works on the loaded page: text
 * size, PDF output, look-ups of the selection and text search.
 */
#include "framework/media/JXWebView.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/media/JXMediaContextMenu.h"
#include "framework/text/JXSelectedTextLookUps.h"
#include "platform/appkit/Beep.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

// Every request of the view's pages passes here (on the main thread) before it is made.
class JXWebViewRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    explicit JXWebViewRequestGuard(JXWebView& view)
        : m_view(view)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // A main-frame request replaces the whole page; other types are what a page pulls in, and
        // archives and HTML files may not take those from the web.
        const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        if (!m_view.allowsRequest(info.requestUrl(), mainFrame)) {
            m_view.noteRefusedRequest(info.requestUrl());
            info.block(true);
        }
    }

private:
    JXWebView& m_view;
};

namespace jxwebview {

constexpr double MinimumTextSize = 0.5;
constexpr double MaximumTextSize = 3.0;
constexpr double TextSizeStep = 1.2;

// Passes the page's navigation requests to the view.
class Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, JXWebView& view)
        : QWebEnginePage(profile, &view)
        , m_view(view)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Types not named below, such as typed addresses and redirects, stay Other, which
        // followsNavigation lets through without asking the owner.
        JXWebView::Navigation navigation = JXWebView::Navigation::Other;
        switch (type) {
        case NavigationTypeLinkClicked:
            navigation = JXWebView::Navigation::LinkClicked;
            break;
        case NavigationTypeFormSubmitted:
            navigation = JXWebView::Navigation::FormSubmitted;
            break;
        case NavigationTypeBackForward:
            navigation = JXWebView::Navigation::BackForward;
            break;
        case NavigationTypeReload:
            navigation = JXWebView::Navigation::Reload;
            break;
        default:
            break;
        }
        return m_view.followsNavigation(url, navigation, isMainFrame);
    }

    // Pages open no windows of their own.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    JXWebView& m_view;
};

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// These schemes pass in every mode: inlined subresources are data addresses, and setHtml hands its
// page to the engine as one too.
bool isInternal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("about") || scheme == QLatin1String("blob");
}

// The saved page with the subresources it names put in as data addresses.
QString inlinedArchiveHTML(const QString& html, const QUrl& pageURL,
    const QHash<QString, JXWebView::ArchiveResource>& subresources, qsizetype budget)
{
    // Group 1 keeps the attribute name, equals sign and blanks for writing back. Group 3 holds a
    // double-quoted address, group 4 a single-quoted one; unquoted addresses do not match and stay
    // as they are.
    static const QRegularExpression attribute(QStringLiteral(R"re((\b(?:src|href)\s*=\s*)("([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    qsizetype size = html.size();
    QRegularExpressionMatchIterator matches = attribute.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // A null group 3 means that the single-quoted form matched; an empty double-quoted address
        // is empty but not null.
        const QString address = match.captured(3).isNull() ? match.captured(4) : match.captured(3);
        // The keys of the subresources are compared as absolute, fully encoded addresses, so
        // "b.png" in a page under /a/ is looked up with the path /a/b.png.
        const QString resolved = pageURL.resolved(QUrl(address.trimmed())).toString(QUrl::FullyEncoded);
        const auto found = subresources.constFind(resolved);
        // Skipping leaves last where it was, so the untouched attribute is copied along with the
        // text before the next replacement or by the final append.
        if (found == subresources.cend())
            continue;
        const QString inlined = QStringLiteral("data:") + found->mimeType + QStringLiteral(";base64,")
            + QString::fromLatin1(found->data.toBase64());
        // Three bytes of image/png give 22 characters of prefix and 4 of base64, so 26 count
        // against the budget. The address being replaced is not deducted. One that does not fit is
        // passed over, and smaller ones after it may still go in.
        if (size + inlined.size() > budget)
            continue;
        size += inlined.size();
        result += QStringView(html).mid(last, match.capturedStart() - last);
        result += match.captured(1) + u'"' + inlined + u'"';
        last = match.capturedEnd();
    }
    result += QStringView(html).mid(last);
    return result;
}

} // namespace jxwebview

using namespace jxwebview;

JXWebView::JXWebView(QWidget* parent)
    : QWebEngineView(parent)
    , m_profile(std::make_unique<QWebEngineProfile>())
    , m_guard(std::make_unique<JXWebViewRequestGuard>(*this))
{
    setObjectName(QStringLiteral("webView"));
    // The profile does not own the interceptor, so m_guard keeps it alive. It is installed before
    // the page exists, so that no request of the page can precede it.
    m_profile->setUrlRequestInterceptor(m_guard.get());
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    setPage(new Page(m_profile.get(), *this));
    QWebEngineSettings* settings = page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // The loading flag changes before the hooks run, so an owner that asks isLoading() from a hook
    // gets the new state.
    connect(page(), &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        loadDidCommit();
    });
    connect(page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        if (ok)
            loadDidFinish();
        else
            loadDidFail();
    });
    const auto hasText = [this](platform::MenuItemState&) { return !lookUpString().isEmpty(); };
    commands().add(
        jxcommand::lookUpSelectedRangeInGoogle, [this] { lookUpSelectedRangeInGoogle(); }, hasText);
    commands().add(
        jxcommand::lookUpSelectedRangeInWikipedia, [this] { lookUpSelectedRangeInWikipedia(); }, hasText);
    commands().add(
        jxcommand::lookUpSelectedRangeInDictionary, [this] { lookUpSelectedRangeInDictionary(); }, hasText);
    commands().add(
        jxcommand::lookUpSelectedRangeInSpotlight, [this] { lookUpSelectedRangeInSpotlight(); },
        [](platform::MenuItemState&) { return false; });
}

// The page is a child of the view, and children are deleted only in the QObject base destructor,
// after the members are gone. Left to that, the page would outlive m_profile, which it uses.
JXWebView::~JXWebView()
{
    // The page goes before its profile.
    QWebEnginePage* shown = page();
    setPage(nullptr);
    delete shown;
}

// Called once a load is accepted and before it starts, since allowsRequest reads the mode.
// Refusals and the search position belong to the previous page and are reset. Scripts run only in
// WebPage mode.
void JXWebView::prepareLoad(Mode mode, const QUrl& shown)
{
    m_mode = mode;
    m_shownURL = shown;
    m_refused.clear();
    m_lastActiveMatch = 0;
    QWebEngineSettings* settings = page()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, mode == Mode::WebPage);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
}

bool JXWebView::scriptsEnabled() const
{
    return page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
}

void JXWebView::loadArchive(const QByteArray& html, const QString& textEncodingName, const QUrl& pageURL,
    const QHash<QString, ArchiveResource>& subresources, const QUrl& fileURL)
{
    // The owner is asked about the archive's file, not the address the page once had; a refusal
    // leaves the present page and mode untouched.
    if (!shouldNavigate(fileURL, Navigation::Other, false))
        return;
    prepareLoad(Mode::Archive, fileURL);
    const QByteArray encoding = textEncodingName.isEmpty() ? QByteArrayLiteral("UTF-8") : textEncodingName.toLatin1();
    QStringDecoder decoder(encoding.constData());
    // An encoding name that Qt does not know gives an invalid decoder, and the bytes are then read
    // as UTF-8, as they are when no name is given.
    const QString text = decoder.isValid() ? decoder.decode(html) : QString::fromUtf8(html);
    // Relative addresses resolve against the page's own address, as the subresource keys need; the
    // file's address stands in when there is none.
    const QUrl base = pageURL.isEmpty() ? fileURL : pageURL;
    // The owner has already agreed above, so navigations that arrive while the flag is set are not
    // put to them a second time.
    m_loadingInternally = true;
    setHtml(inlinedArchiveHTML(text, base, subresources, MaximumInlinePageBytes), base);
    m_loadingInternally = false;
}

void JXWebView::loadHTMLFile(const QUrl& fileURL, const QString& folder)
{
    if (!shouldNavigate(fileURL, Navigation::Other, false))
        return;
    prepareLoad(Mode::HTMLFile, fileURL);
    m_fileURL = fileURL;
    // The canonical path has links resolved, as allowsRequest compares it. A folder that does not
    // exist gives an empty path, which allows nothing beyond the file itself.
    m_readableFolder = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    // The file itself, and with a folder its files, are the only local files the page reads.
    page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    m_loadingInternally = true;
    setUrl(fileURL);
    m_loadingInternally = false;
}

void JXWebView::loadRequest(const QUrl& url)
{
    if (url.isLocalFile()) {
        loadHTMLFile(url);
        return;
    }
    if (!shouldNavigate(url, Navigation::Other, false))
        return;
    prepareLoad(Mode::WebPage, url);
    // An earlier loadHTMLFile may have left this on.
    page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_loadingInternally = true;
    setUrl(url);
    m_loadingInternally = false;
}

void JXWebView::stopLoading()
{
    stop();
}

bool JXWebView::allowsRequest(const QUrl& url, bool mainFrameNavigation) const
{
    if (isInternal(url))
        return true;
    switch (m_mode) {
    case Mode::Empty:
        return false;
    case Mode::WebPage:
        // Pages from the web read nothing from this machine.
        return isWebScheme(url);
    case Mode::Archive:
        // Everything a saved page shows is in it; following a link is the owner's choice.
        return mainFrameNavigation && isWebScheme(url);
    case Mode::HTMLFile: {
        if (!url.isLocalFile())
            return mainFrameNavigation && isWebScheme(url);
        // Paths are compared with links resolved. With the folder /a/b, /a/b/x.css may load but
        // /a/b/c/y.png may not, as its own folder is /a/b/c; a link in /a/b to a file elsewhere is
        // judged by its target and refused.
        const QFileInfo info(url.toLocalFile());
        if (info.canonicalFilePath() == QFileInfo(m_fileURL.toLocalFile()).canonicalFilePath())
            return true;
        return !m_readableFolder.isEmpty() && info.isFile() && info.canonicalPath() == m_readableFolder;
    }
    }
    return false;
}

// Returns whether the engine may go on. Subframes and navigations of type Other pass without a
// question here, but their requests still meet allowsRequest.
bool JXWebView::followsNavigation(const QUrl& url, Navigation type, bool isMainFrame)
{
    if (m_loadingInternally || !isMainFrame || type == Navigation::Other || isInternal(url))
        return true;
    if (!shouldNavigate(url, type, false))
        return false;
    // A followed link to the web makes the view a web page's; nothing else leaves a saved page or file.
    if (isWebScheme(url)) {
        // The switch happens before the request reaches the guard, so the new page may load its
        // web subresources and run scripts.
        prepareLoad(Mode::WebPage, url);
        return true;
    }
    // A link to another local file keeps the mode, the file and the readable folder, so the new
    // page is held to the same limits.
    return m_mode == Mode::HTMLFile && url.isLocalFile() && allowsRequest(url, true);
}

double JXWebView::textSizeMultiplier() const
{
    return zoomFactor();
}

void JXWebView::setTextSizeMultiplier(double multiplier)
{
    setZoomFactor(std::clamp(multiplier, MinimumTextSize, MaximumTextSize));
}

bool JXWebView::canMakeTextLarger() const
{
    // A step that would pass the limit is refused, not shortened: from 1.0 six steps reach about
    // 2.99, and a seventh would give 3.58. The small tolerance keeps rounding from refusing a step
    // that lands on 3.0.
    return zoomFactor() * TextSizeStep <= MaximumTextSize + 1e-9;
}

bool JXWebView::canMakeTextSmaller() const
{
    // From 1.0 three steps reach about 0.58; a fourth would give 0.48 and is refused.
    return zoomFactor() / TextSizeStep >= MinimumTextSize - 1e-9;
}

void JXWebView::makeTextLarger()
{
    if (canMakeTextLarger())
        setTextSizeMultiplier(zoomFactor() * TextSizeStep);
}

void JXWebView::makeTextSmaller()
{
    if (canMakeTextSmaller())
        setTextSizeMultiplier(zoomFactor() / TextSizeStep);
}

// Blocks the caller in a nested event loop until the engine reports or a minute has passed. A
// timeout leaves written false, so the result is false, as it is for an empty page, paper without
// area or an empty file.
bool JXWebView::printToPDFFile(const QString& path, QSizeF paperSize, bool printsBackgrounds)
{
    if (m_mode == Mode::Empty || paperSize.isEmpty())
        return false;
    page()->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, printsBackgrounds);
    // Margins of 36 points are half an inch: paper of 612 by 792 points leaves 540 by 720 for the
    // page.
    const QPageLayout layout(
        QPageSize(paperSize, QPageSize::Point), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    bool done = false;
    bool written = false;
    QEventLoop loop;
    const QMetaObject::Connection connection
        = connect(page(), &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString& file, bool success) {
              // The signal reports every PDF of this page, so one written to another path must not
              // end the wait.
              if (file != path)
                  return;
              done = true;
              written = success;
              loop.quit();
          });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    page()->printToPdf(path, layout);
    // If the signal came during the call above, its quit() had no running loop to end, and exec()
    // would then wait for the timer.
    if (!done)
        loop.exec();
    disconnect(connection);
    return written && QFileInfo(path).size() > 0;
}

QString JXWebView::lookUpString() const
{
    return page()->selectedText();
}

void JXWebView::lookUpSelectedRangeInGoogle()
{
    JXSelectedTextLookUps::lookUpInWebSearch(lookUpString());
}

void JXWebView::lookUpSelectedRangeInWikipedia()
{
    JXSelectedTextLookUps::lookUpInEncyclopaedia(lookUpString());
}

void JXWebView::lookUpSelectedRangeInDictionary()
{
    JXSelectedTextLookUps::lookUpInDictionary(lookUpString());
}

void JXWebView::lookUpSelectedRangeInSpotlight()
{
    // The desktop has no search service every user can count on.
    platform::beep();
}

QMenu* JXWebView::makeContextMenu()
{
    // The caller must see to the menu's deletion; contextMenuEvent does so by having it deleted on
    // close.
    QMenu* menu = createStandardContextMenu();
    if (!lookUpString().isEmpty()) {
        menu->addSeparator();
        JXMediaContextMenu::addCommands(*menu, *this, JXMediaContextMenu::lookUpCommands());
    }
    return menu;
}

void JXWebView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    // popup() returns at once while the menu stays open, so the menu has to live on the heap.
    menu->popup(event->globalPos());
}

void JXWebView::findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
    const std::function<void(bool found, bool wrapped)>& answer)
{
    QWebEnginePage::FindFlags flags;
    if (!forwards)
        flags |= QWebEnginePage::FindBackward;
    if (caseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    // The result comes later, perhaps after the view is gone; the callback then returns without
    // calling answer.
    QPointer<JXWebView> guard(this);
    page()->findText(string, flags, [guard, forwards, wrap, answer](const QWebEngineFindTextResult& result) {
        if (!guard)
            return;
        const int active = result.activeMatch();
        // Matches count from 1, and 0 means none yet, so a first search never counts as wrapped.
        // Forwards, going from match 5 of 5 to match 1 is a wrap, and so is staying on 1 when it
        // is the only match.
        const int last = guard->m_lastActiveMatch;
        // The engine always goes on past the end; moving against the direction means it did.
        const bool wrapped = last > 0 && active > 0 && (forwards ? active <= last : active >= last);
        guard->m_lastActiveMatch = active;
        // Without wrap, a search that went past the end is answered as not found and not wrapped,
        // though the engine has matches.
        const bool found = result.numberOfMatches() > 0 && (wrap || !wrapped);
        if (answer)
            answer(found, found && wrapped);
    });
}

// What JXWebViewLoader resolves once it has loaded this library.
extern "C" Q_DECL_EXPORT JXWebViewing* jxMakeWebView(QWidget* parent)
{
    // C linkage keeps the plain name by which the loader looks this function up. The view belongs
    // to the parent, or to the caller when there is none.
    return new JXWebView(parent);
}
