#include "app/texteditor/PLMMediaWebView.h"

#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMWebArchive.h"

PLMMediaWebView::PLMMediaWebView(QWidget* parent)
    : JXWebView(parent)
{
}

void PLMMediaWebView::loadArchive(const PLMWebArchive& archive, const QUrl& fileURL)
{
    QHash<QString, ArchiveResource> resources;
    for (const PLMWebArchiveResource& resource : archive.subresources())
        resources.insert(resource.url.toString(QUrl::FullyEncoded), ArchiveResource {resource.data, resource.mimeType});
    const PLMWebArchiveResource& main = archive.mainResource();
    JXWebView::loadArchive(main.data, main.textEncodingName, main.url, resources, fileURL);
}

bool PLMMediaWebView::shouldNavigate(const QUrl& url, Navigation type, bool newWindow)
{
    return !decideNavigation || decideNavigation(url, static_cast<NavigationType>(type), newWindow);
}

void PLMMediaWebView::loadDidCommit()
{
    if (didCommitLoad)
        didCommitLoad();
}

void PLMMediaWebView::loadDidFinish()
{
    if (didFinishLoad)
        didFinishLoad();
}

void PLMMediaWebView::loadDidFail()
{
    if (didFailLoad)
        didFailLoad();
}

bool PLMMediaController::installWebEngineView()
{
    setWebViewMaker([](QWidget* parent) { return new PLMMediaWebView(parent); });
    return true;
}
