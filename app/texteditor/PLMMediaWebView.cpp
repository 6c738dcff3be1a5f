#include "app/texteditor/PLMMediaWebView.h"

#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMWebArchive.h"
#include "framework/media/JXWebView.h"

#include <QVBoxLayout>

namespace plmmediawebview {

// The engine's view telling the media viewer's view of navigations and loads.
class EngineView : public JXWebView {
public:
    EngineView(PLMMediaWebView& owner)
        : JXWebView(&owner)
        , m_owner(owner)
    {
    }

protected:
    bool shouldNavigate(const QUrl& url, Navigation type, bool newWindow) override
    {
        return !m_owner.decideNavigation
            || m_owner.decideNavigation(url, static_cast<PLMMediaWebViewing::NavigationType>(type), newWindow);
    }
    void loadDidCommit() override
    {
        if (m_owner.didCommitLoad)
            m_owner.didCommitLoad();
    }
    void loadDidFinish() override
    {
        if (m_owner.didFinishLoad)
            m_owner.didFinishLoad();
    }
    void loadDidFail() override
    {
        if (m_owner.didFailLoad)
            m_owner.didFailLoad();
    }

private:
    PLMMediaWebView& m_owner;
};

} // namespace plmmediawebview

PLMMediaWebView::PLMMediaWebView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("webView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PLMMediaWebView::~PLMMediaWebView() = default;

JXWebView& PLMMediaWebView::view()
{
    if (!m_view) {
        auto* view = new plmmediawebview::EngineView(*this);
        view->setTextSizeMultiplier(m_textSizeMultiplier);
        layout()->addWidget(view);
        setFocusProxy(view);
        m_view = view;
    }
    return *m_view;
}

void PLMMediaWebView::loadArchive(const PLMWebArchive& archive, const QUrl& fileURL)
{
    QHash<QString, JXWebView::ArchiveResource> resources;
    for (const PLMWebArchiveResource& resource : archive.subresources())
        resources.insert(
            resource.url.toString(QUrl::FullyEncoded), JXWebView::ArchiveResource {resource.data, resource.mimeType});
    const PLMWebArchiveResource& main = archive.mainResource();
    view().loadArchive(main.data, main.textEncodingName, main.url, resources, fileURL);
}

void PLMMediaWebView::loadHTMLFile(const QUrl& fileURL)
{
    view().loadHTMLFile(fileURL);
}

void PLMMediaWebView::loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder)
{
    view().loadHTMLFile(fileURL, folder);
}

void PLMMediaWebView::loadRequest(const QUrl& url)
{
    view().loadRequest(url);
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
    return m_view ? m_view->title() : QString();
}

QUrl PLMMediaWebView::url() const
{
    return m_view ? m_view->shownURL() : QUrl();
}

double PLMMediaWebView::textSizeMultiplier() const
{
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
    if (!m_view) {
        if (answer)
            answer(false, false);
        return;
    }
    m_view->findString(string, forwards, caseSensitive, wrap, answer);
}

bool PLMMediaController::installWebEngineView()
{
    setWebViewMaker([](QWidget* parent) { return new PLMMediaWebView(parent); });
    return true;
}
