/*
 * Finds help pages among the program's resources and shows them in one shared window. The static
 * show methods resolve a path first and touch the shared viewer only when a page exists;
 * loadWindow then builds the window on first use, and loadURL records the address and loads the
 * page. Clicks return through linkActivated, which scrolls within the page, loads another built-in
 * page or passes the address to the desktop. The recorded address matters there, because relative
 * links are resolved against it.
 */
#include "framework/controls/PLMHelpViewer.h"

#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ResourceBundle.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace plmhelpviewer {

// Handed out by reference so that sharedInstance can fill the pointer and releaseSharedInstance
// can empty it; a later sharedInstance call then makes a new viewer.
std::unique_ptr<PLMHelpViewer>& instance()
{
    static std::unique_ptr<PLMHelpViewer> shared;
    return shared;
}

} // namespace plmhelpviewer

// The browser is a child of the window, so its plain pointer is valid just as long as the window
// is.
struct PLMHelpViewer::Window {
    std::unique_ptr<QWidget> window;
    QTextBrowser* browser = nullptr;
    QUrl current;
};

PLMHelpViewer::PLMHelpViewer() = default;
// Defined here, where Window is a complete type, as the destructor of its unique_ptr needs.
PLMHelpViewer::~PLMHelpViewer() = default;

PLMHelpViewer& PLMHelpViewer::sharedInstance()
{
    std::unique_ptr<PLMHelpViewer>& shared = plmhelpviewer::instance();
    if (!shared)
        shared.reset(new PLMHelpViewer());
    return *shared;
}

void PLMHelpViewer::releaseSharedInstance()
{
    plmhelpviewer::instance().reset();
}

bool PLMHelpViewer::showHelpViewerWithFileNamed_type_inDirectory(
    const QString& name, const QString& type, const QString& folder)
{
    const QString path = pathForResource_type_inDirectory(name, type, folder);
    if (path.isEmpty())
        return false;
    PLMHelpViewer& viewer = sharedInstance();
    viewer.loadWindow();
    // Qt's resource paths start with a colon but their URLs with qrc, so ":/help/intro.html"
    // becomes "qrc:/help/intro.html". Other paths become file URLs.
    viewer.loadURL(path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
    viewer.m_window->window->show();
    viewer.m_window->window->raise();
    viewer.m_window->window->activateWindow();
    return true;
}

QString PLMHelpViewer::pathForResource_type_inDirectory(
    const QString& name, const QString& type, const QString& folder, bool directory)
{
    // Names come from the program itself; a name that climbs out of the resources finds nothing all the same.
    if (name.isEmpty() || name.contains(QLatin1String("..")) || folder.contains(QLatin1String("..")))
        return {};
    QDir resources(platform::ResourceBundle::mainBundle().resourceFolder());
    if (!folder.isEmpty() && !resources.cd(folder))
        return {};
    // Folder "help", name "intro" and type "html" give help/intro.html below the resource folder.
    // An entry of the wrong kind, such as a folder where a file is asked for, counts as not found.
    const QFileInfo info(resources.filePath(type.isEmpty() ? name : name + u'.' + type));
    return info.exists() && (directory ? info.isDir() : info.isFile()) ? info.filePath() : QString();
}

bool PLMHelpViewer::showHelpViewerWithPageNamed(const QString& name)
{
    return showHelpViewerWithFileNamed_type_inDirectory(name, QStringLiteral("html"), QString());
}

bool PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(const QString& name, const QString& folder)
{
    return showHelpViewerWithFileNamed_type_inDirectory(name, QStringLiteral("html"), folder);
}

void PLMHelpViewer::loadWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<Window>();
    // A window of its own: closing it never closes a project.
    auto window = std::make_unique<QDialog>(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("HelpViewer"));
    window->setWindowTitle(platform::localized("Plumener Help"));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_window->browser = new QTextBrowser(window.get());
    // The browser must not follow links by itself, or the page would change before linkActivated
    // could decide; anchorClicked is still sent.
    m_window->browser->setOpenLinks(false);
    m_window->browser->setOpenExternalLinks(false);
    QObject::connect(m_window->browser, &QTextBrowser::anchorClicked, m_window->browser,
        [this](const QUrl& url) { linkActivated(url); });
    layout->addWidget(m_window->browser);
    window->resize(640, 560);
    m_window->window = std::move(window);
}

QWidget* PLMHelpViewer::window()
{
    loadWindow();
    return m_window->window.get();
}

QTextBrowser* PLMHelpViewer::webView()
{
    loadWindow();
    return m_window->browser;
}

// Asking for the address does not build the window, unlike window and webView.
QUrl PLMHelpViewer::currentURL() const
{
    return m_window ? m_window->current : QUrl();
}

void PLMHelpViewer::loadURL(const QUrl& url)
{
    // Needs the window built already. The address is recorded with every load, since linkActivated
    // resolves the page's relative links against it.
    m_window->current = url;
    m_window->browser->setSource(url, QTextDocument::HtmlResource);
}

void PLMHelpViewer::linkActivated(const QUrl& url)
{
    // Links within the page itself only scroll; everything else leaves the help viewer.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        m_window->browser->scrollToAnchor(url.fragment());
        return;
    }
    // On the page qrc:/help/intro.html the link "setup.html" resolves to qrc:/help/setup.html,
    // which is looked up as the resource file ":/help/setup.html" and shown here if it exists.
    // Links from a page loaded as a local file have the file scheme and go to the desktop.
    const QUrl resolved = m_window ? m_window->current.resolved(url) : url;
    // Another page of the program's own help cannot open outside: it is shown here.
    if (resolved.scheme() == QLatin1String("qrc") && QFileInfo(QStringLiteral(":") + resolved.path()).isFile()) {
        loadURL(resolved);
        return;
    }
    platform::Workspace::openURL(resolved);
}
