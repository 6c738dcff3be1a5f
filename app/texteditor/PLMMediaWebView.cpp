/*
 * Puts the framework's web view inside a plain widget and creates it only when a page is first
 * loaded. Loads go through engineReady, which makes the view or reports a failed load. Queries and
 * the other commands use m_view directly and give neutral answers while it is null, so asking for
 * a title or a size never starts the engine.
 */
#include "app/texteditor/PLMMediaWebView.h"

#include "app/texteditor/PLMMediaController.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "framework/media/JXWebViewLoader.h"
#include "framework/media/JXWebViewing.h"

#include <QVBoxLayout>

PLMMediaWebView::PLMMediaWebView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("webView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PLMMediaWebView::~PLMMediaWebView() = default;

JXWebViewing* PLMMediaWebView::view()
{
    // A failed attempt is remembered in m_engineMissing, so the loader is not tried again for this
    // widget.
    if (!m_view && !m_engineMissing) {
        JXWebViewing* view = JXWebViewLoader::makeWebView(this);
        if (!view) {
            m_engineMissing = true;
            return nullptr;
        }
        // The handlers look up this object's callbacks when the event happens, so callbacks set or
        // replaced after the engine view was made still count. With no decideNavigation set,
        // navigation is allowed.
        view->decidesNavigation = [this](const QUrl& url, JXWebViewing::Navigation type, bool newWindow) {
            // The cast carries the number over unchanged, so both enums must keep their cases in
            // the same order.
            return !decideNavigation || decideNavigation(url, static_cast<NavigationType>(type), newWindow);
        };
        view->didCommitLoad = [this] {
            if (didCommitLoad)
                didCommitLoad();
        };
        view->didFinishLoad = [this] {
            if (didFinishLoad)
                didFinishLoad();
        };
        view->didFailLoad = [this] {
            if (didFailLoad)
                didFailLoad();
        };
        // Hands on a size chosen before the engine view existed.
        view->setTextSizeMultiplier(m_textSizeMultiplier);
        layout()->addWidget(view->webWidget());
        // Focus given to this widget goes on to the page, which takes the keys.
        setFocusProxy(view->webWidget());
        m_view = view;
    }
    return m_view;
}

// A load the engine cannot take (its library would not load) fails as a load does.
bool PLMMediaWebView::engineReady()
{
    // Once this has returned true, m_view is set, and the load methods use it without a further
    // check.
    if (view())
        return true;
    if (didFailLoad)
        didFailLoad();
    return false;
}

void PLMMediaWebView::loadArchive(const PLMWebArchive& archive, const QUrl& fileURL)
{
    if (!engineReady())
        return;
    QHash<QString, JXWebViewing::ArchiveResource> resources;
    // Keyed by the fully encoded address, so lookups must spell it the same way. If two
    // subresources share an address, the later one replaces the earlier.
    for (const PLMWebArchiveResource& resource : archive.subresources())
        resources.insert(resource.url.toString(QUrl::FullyEncoded),
            JXWebViewing::ArchiveResource {resource.data, resource.mimeType});
    const PLMWebArchiveResource& main = archive.mainResource();
    m_view->loadArchive(main.data, main.textEncodingName, main.url, resources, fileURL);
}

void PLMMediaWebView::loadHTMLFile(const QUrl& fileURL)
{
    if (engineReady())
        m_view->loadHTMLFile(fileURL);
}

void PLMMediaWebView::loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder)
{
    if (engineReady())
        m_view->loadHTMLFile(fileURL, folder);
}

void PLMMediaWebView::loadRequest(const QUrl& url)
{
    if (engineReady())
        m_view->loadRequest(url);
}

void PLMMediaWebView::stopLoading()
{
    if (m_view)
        m_view->stopLoading();
}

bool PLMMediaWebView::isLoading() const
{
    return m_view && m_view->isLoading();
}

QString PLMMediaWebView::title() const
{
    return m_view ? m_view->pageTitle() : QString();
}

QUrl PLMMediaWebView::url() const
{
    return m_view ? m_view->shownURL() : QUrl();
}

double PLMMediaWebView::textSizeMultiplier() const
{
    // The engine view's value wins once there is one, because makeTextLarger and makeTextSmaller
    // change it there without updating m_textSizeMultiplier.
    return m_view ? m_view->textSizeMultiplier() : m_textSizeMultiplier;
}

void PLMMediaWebView::setTextSizeMultiplier(double multiplier)
{
    m_textSizeMultiplier = multiplier;
    if (m_view)
        m_view->setTextSizeMultiplier(multiplier);
}

bool PLMMediaWebView::canMakeTextLarger() const
{
    return m_view && m_view->canMakeTextLarger();
}

bool PLMMediaWebView::canMakeTextSmaller() const
{
    return m_view && m_view->canMakeTextSmaller();
}

void PLMMediaWebView::makeTextLarger()
{
    if (m_view)
        m_view->makeTextLarger();
}

void PLMMediaWebView::makeTextSmaller()
{
    if (m_view)
        m_view->makeTextSmaller();
}

QString PLMMediaWebView::selectedString() const
{
    return m_view ? m_view->lookUpString() : QString();
}

bool PLMMediaWebView::writePDFForPrinting(const QString& path, QSizeF paperSize, bool printsBackgrounds)
{
    return m_view && m_view->printToPDFFile(path, paperSize, printsBackgrounds);
}

void PLMMediaWebView::findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
    const std::function<void(bool found, bool wrapped)>& answer)
{
    // The caller still gets its answer when no page was ever loaded, so it is not left waiting.
    if (!m_view) {
        if (answer)
            answer(false, false);
        return;
    }
    m_view->findString(string, forwards, caseSensitive, wrap, answer);
}

bool PLMMediaController::installWebEngineView()
{
    // Built without the web engine (or installed without its library): the media viewers keep their plain view.
    if (!JXWebViewLoader::isAvailable())
        return false;
    // The maker builds only the outer widget; the engine view still waits for the first load.
    setWebViewMaker([](QWidget* parent) { return new PLMMediaWebView(parent); });
    return true;
}
