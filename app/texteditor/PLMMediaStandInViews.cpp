/*
 * Shows saved pages and local HTML files in a QTextBrowser. A load first asks decideNavigation,
 * then records the archive or the readable folder, and only then calls showHTML, because laying
 * out the page calls back into loadResource, which answers from that state. Link clicks are taken
 * from the browser and sent through clickLink, so they pass the same question. Loading is done
 * within the call, and its outcome is reported through the did... callbacks before the call
 * returns.
 */
#include "app/texteditor/PLMMediaStandInViews.h"

#include "app/projectfiles/PLMWebArchive.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Workspace.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTransform>
#include <QVBoxLayout>
#include <cmath>

// --- Web

PLMStandInWebView::PLMStandInWebView(QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("webView"));
    // With both kinds of link opening off, the browser only emits anchorClicked, and clickLink
    // decides what follows.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Kept as the fixed base for every later size, so repeated changes do not multiply on top of
    // each other.
    m_baseFontSize = font().pointSizeF();
    connect(this, &QTextBrowser::anchorClicked, this, &PLMStandInWebView::clickLink);
}

PLMStandInWebView::~PLMStandInWebView() = default;

void PLMStandInWebView::loadArchive(const PLMWebArchive& archive, const QUrl& fileURL)
{
    // Without a handler the load is allowed. A refusal returns before anything is changed, so the
    // shown page keeps its archive and address.
    if (decideNavigation && !decideNavigation(fileURL, NavigationType::Other, false))
        return;
    m_archive = std::make_unique<PLMWebArchive>(archive);
    m_scriptsEnabled = false;
    m_url = fileURL;
    // Relative names in the page are resolved against the address it was saved from, which is how
    // they are looked up in the archive. The file's own URL serves when the archive gives none.
    const QUrl base = archive.mainResource().url.isEmpty() ? fileURL : archive.mainResource().url;
    showHTML(archive.mainResourceText(), base);
}

void PLMStandInWebView::loadHTMLFile(const QUrl& fileURL)
{
    m_readableFolder.clear();
    loadHTMLFile_allowingReadAccessToFolder(fileURL, QString());
}

void PLMStandInWebView::loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder)
{
    if (decideNavigation && !decideNavigation(fileURL, NavigationType::Other, false))
        return;
    // Canonical, because loadResource compares it with canonical paths. A folder that does not
    // exist gives an empty path, which means that no folder may be read.
    m_readableFolder = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    // Must go before the new page is shown, since loadResource looks in an archive first.
    m_archive.reset();
    m_scriptsEnabled = false;
    m_url = fileURL;
    QFile file(fileURL.toLocalFile());
    // A file that cannot be opened ends in didFailLoad alone; neither didCommitLoad nor
    // didFinishLoad is called.
    if (!file.open(QIODevice::ReadOnly)) {
        if (didFailLoad)
            didFailLoad();
        return;
    }
    const QByteArray bytes = file.readAll();
    showHTML(QString::fromUtf8(bytes), fileURL);
}

void PLMStandInWebView::loadRequest(const QUrl& url)
{
    if (decideNavigation && !decideNavigation(url, NavigationType::Other, false))
        return;
    m_archive.reset();
    m_url = url;
    // loadHTMLFile asks decideNavigation again and withdraws any folder access given earlier.
    if (url.isLocalFile()) {
        loadHTMLFile(url);
        return;
    }
    // Pages from the web need the framework's web view; this view fetches nothing.
    m_scriptsEnabled = true;
    if (didFailLoad)
        didFailLoad();
}

// Loads finish before they return, so there is never one to stop.
void PLMStandInWebView::stopLoading() { }

QString PLMStandInWebView::title() const
{
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

void PLMStandInWebView::setTextSizeMultiplier(double multiplier)
{
    m_textSizeMultiplier = std::clamp(multiplier, 0.5, 3.0);
    QFont base = font();
    base.setPointSizeF(m_baseFontSize * m_textSizeMultiplier);
    document()->setDefaultFont(base);
}

bool PLMStandInWebView::canMakeTextLarger() const
{
    // Tests the next step, not the present size. From 1.0 six steps are allowed (1.2 to the sixth
    // is about 2.99); a seventh would give about 3.58.
    return m_textSizeMultiplier * 1.2 <= 3.0;
}

bool PLMStandInWebView::canMakeTextSmaller() const
{
    // From 1.0 three steps down reach about 0.58; a fourth would give about 0.48 and is refused.
    return m_textSizeMultiplier / 1.2 >= 0.5;
}

void PLMStandInWebView::makeTextLarger()
{
    if (canMakeTextLarger())
        setTextSizeMultiplier(m_textSizeMultiplier * 1.2);
}

void PLMStandInWebView::makeTextSmaller()
{
    if (canMakeTextSmaller())
        setTextSizeMultiplier(m_textSizeMultiplier / 1.2);
}

void PLMStandInWebView::clickLink(const QUrl& url)
{
    const QUrl target = m_url.resolved(url);
    // A jump within the page only scrolls; decideNavigation is not asked.
    if (url.toString().startsWith(QLatin1Char('#'))) {
        scrollToAnchor(url.fragment());
        return;
    }
    if (decideNavigation && !decideNavigation(target, NavigationType::LinkClicked, false))
        return;
    if (m_archive && m_archive->resourceForURL(target))
        return; // another page of the archive would need the framework's view
    loadRequest(target);
}

QVariant PLMStandInWebView::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(type);
    if (m_archive) {
        const QUrl base = m_archive->mainResource().url.isEmpty() ? m_url : m_archive->mainResource().url;
        if (const PLMWebArchiveResource* resource = m_archive->resourceForURL(base.resolved(name))) {
            // Style sheets and HTML go back as text read as UTF-8, other kinds such as images as
            // raw bytes.
            if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
                return QString::fromUtf8(resource->data);
            return resource->data;
        }
    }
    // A page of the program's own reads the files of its folder (no subfolders, no way out of it).
    if (!m_readableFolder.isEmpty() && !m_archive) {
        const QUrl resolved = m_url.resolved(name);
        const QFileInfo info(resolved.toLocalFile());
        // Compares the real folder of the file, with links and ".." resolved. With /a/css
        // readable, "style.css" passes, while "img/x.png" (in /a/css/img) and "../x.css" (in /a)
        // do not.
        if (resolved.isLocalFile() && info.isFile() && info.canonicalPath() == m_readableFolder) {
            QFile file(info.canonicalFilePath());
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray data = file.readAll();
                if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
                    return QString::fromUtf8(data);
                return data;
            }
        }
    }
    // Nothing else is read: neither other files nor the network.
    m_refused.append(name.toString());
    return {};
}

void PLMStandInWebView::showHTML(const QString& html, const QUrl& base)
{
    // Cleared before setHtml, which may already ask for resources and so add to the list.
    m_refused.clear();
    document()->setBaseUrl(base);
    setHtml(html);
    setTextSizeMultiplier(m_textSizeMultiplier);
    if (didCommitLoad)
        didCommitLoad();
    if (didFinishLoad)
        didFinishLoad();
}

void PLMStandInWebView::findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
    const std::function<void(bool found, bool wrapped)>& answer)
{
    QTextDocument::FindFlags flags;
    if (!forwards)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    // The search starts at the cursor or selection, and a hit becomes the new selection, so
    // repeating the call moves on to the next one. An empty string is never found.
    bool found = !string.isEmpty() && find(string, flags);
    bool wrapped = false;
    if (!found && wrap && !string.isEmpty()) {
        wrapped = true;
        QTextCursor cursor = textCursor();
        // The jump to the start or end loses the user's selection, so it is put back when the
        // second search fails too.
        const QTextCursor kept = cursor;
        cursor.movePosition(forwards ? QTextCursor::Start : QTextCursor::End);
        setTextCursor(cursor);
        found = find(string, flags);
        if (!found)
            setTextCursor(kept);
    }
    // Wrapping is reported only with a hit: a failed second search answers false, false.
    if (answer)
        answer(found, wrapped && found);
}
