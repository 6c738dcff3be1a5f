/*
 * Builds the newsletter window on first use and keeps it for later showings. Showing it loads the
 * sign-up page, whose clicked links all come back to the controller, which either loads them in
 * place or passes them to the workspace. The URL of the current page is shared state: relative
 * links are resolved against it, so it must change together with the browser's source. The social
 * buttons go out as application commands, apart from Instagram, which calls the controller
 * directly.
 */
#include "app/shell/PLMNewsletterPanelController.h"

#include "app/shell/PLMPlumenerLogoView.h"
#include "app/shell/PLMShellCommandIds.h"
#include "app/shell/PLMWebPages.h"
#include "app/controls/PLMCommandSending.h"
#include "framework/controls/PLMHelpViewer.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"

#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

struct PLMNewsletterPanelController::Window {
    // Owns the whole widget tree; the browser pointer below is a child of this dialog and dies
    // with it.
    std::unique_ptr<QDialog> window;
    QTextBrowser* browser = nullptr;
    QUrl current;
};

PLMNewsletterPanelController::PLMNewsletterPanelController() = default;
// Defaulted here, where Window is a complete type, because the unique_ptr needs its full
// definition to delete it.
PLMNewsletterPanelController::~PLMNewsletterPanelController() = default;

// Callers may run this before each use: once the window exists it returns at once, so widgets and
// connections are made a single time.
void PLMNewsletterPanelController::loadWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<Window>();
    m_window->window = std::make_unique<QDialog>(nullptr, Qt::Window);
    QDialog* window = m_window->window.get();
    window->setObjectName(QStringLiteral("Newsletter"));
    window->setWindowTitle(platform::localized("Plumener Newsletter"));
    auto* background = new PLMPlumenerLogoView(window);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto* layout = new QVBoxLayout(background);
    m_window->browser = new QTextBrowser(background);
    // The browser then reports a click through anchorClicked without navigating by itself, which
    // leaves the choice of destination to linkActivated.
    m_window->browser->setOpenLinks(false);
    m_window->browser->setContextMenuPolicy(Qt::NoContextMenu);
    m_window->browser->setFrameShape(QFrame::NoFrame);
    // Lets the logo view behind the browser show through the page.
    m_window->browser->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    QObject::connect(m_window->browser, &QTextBrowser::anchorClicked, m_window->browser,
        [this](const QUrl& url) { linkActivated(url); });
    layout->addWidget(m_window->browser);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The pages the application answers as commands are sent to it; Instagram has no command of its own.
    const std::pair<const char*, const platform::CommandId*> socials[]
        = {{"Facebook", &plmcommand::visitFacebook}, {"Twitter", &plmcommand::visitTwitter}, {"Instagram", nullptr}};
    for (const auto& [title, command] : socials) {
        auto* button = new QPushButton(platform::localized(title), background);
        // The object name stays the untranslated title, so the button can be found by the same
        // name in any language.
        button->setObjectName(QString::fromLatin1(title));
        if (command)
            plmcommandsending::sendOnClick(button, *command);
        else
            QObject::connect(button, &QPushButton::clicked, background, [this] { visitInstagram(); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    window->resize(560, 520);
    // Relies on the resize above, since the window's own centre is subtracted from the screen's.
    // On a 1920 by 1080 area at the origin, (959, 539) minus (279, 259) puts the corner at (680,
    // 280).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void PLMNewsletterPanelController::showWindow()
{
    loadWindow();
    const QString path = PLMHelpViewer::pathForResource_type_inDirectory(
        QStringLiteral("newsletter_signup"), QStringLiteral("html"), QStringLiteral("newsletter_html"));
    // Each showing goes back to the sign-up page; if it is not found, the window still opens with
    // whatever the browser held.
    if (!path.isEmpty()) {
        // A resource path such as ":/a/b.html" becomes "qrc:/a/b.html"; other paths become file
        // URLs.
        m_window->current = path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
        m_window->browser->setSource(m_window->current, QTextDocument::HtmlResource);
    }
    m_window->window->show();
    m_window->window->raise();
    m_window->window->activateWindow();
}

QWidget* PLMNewsletterPanelController::window()
{
    loadWindow();
    return m_window->window.get();
}

QTextBrowser* PLMNewsletterPanelController::newsletterWebView()
{
    loadWindow();
    return m_window->browser;
}

QUrl PLMNewsletterPanelController::currentURL() const
{
    // Does not build the window: before the first load the answer is an empty URL.
    return m_window ? m_window->current : QUrl();
}

void PLMNewsletterPanelController::visitFacebook()
{
    platform::Workspace::openURL(PLMWebPages::pageForAction(plmcommand::visitFacebook));
}

void PLMNewsletterPanelController::visitTwitter()
{
    platform::Workspace::openURL(PLMWebPages::pageForAction(plmcommand::visitTwitter));
}

void PLMNewsletterPanelController::visitInstagram()
{
    platform::Workspace::openURL(PLMWebPages::pageForAction(plmcommand::visitInstagram));
}

void PLMNewsletterPanelController::linkActivated(const QUrl& url)
{
    // From "qrc:/a/b.html", the link "c.html" becomes "qrc:/a/c.html", while an absolute web
    // address stays as it is.
    const QUrl resolved = m_window ? m_window->current.resolved(url) : url;
    // The program's own pages (a link that asks for a new window among them) replace the page here.
    if (resolved.scheme() == QLatin1String("qrc") && QFileInfo(QStringLiteral(":") + resolved.path()).isFile()) {
        // Keeps the base for the next relative link in step with the page being shown.
        m_window->current = resolved;
        m_window->browser->setSource(resolved, QTextDocument::HtmlResource);
        return;
    }
    platform::Workspace::openURL(resolved);
}
