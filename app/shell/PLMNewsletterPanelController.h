#pragma once

#include "app/PlumenerExport.h"

#include <QUrl>
#include <memory>

class QTextBrowser;
class QWidget;

// The newsletter panel: the program's sign-up page in a text browser, with buttons for the product's pages
// on social sites. Links to the program's own pages load in the panel; web links (the sign-up form among
// them) open in the user's browser. The page has no context menu.
class PLM_EXPORT PLMNewsletterPanelController {
public:
    PLMNewsletterPanelController();
    ~PLMNewsletterPanelController();
    PLMNewsletterPanelController(const PLMNewsletterPanelController&) = delete;
    PLMNewsletterPanelController& operator=(const PLMNewsletterPanelController&) = delete;

    // Loads the sign-up page and shows the panel.
    void showWindow();
    QWidget* window();
    QTextBrowser* newsletterWebView();
    QUrl currentURL() const;

    void visitFacebook();
    void visitTwitter();
    void visitInstagram();
    void linkActivated(const QUrl& url);

private:
    void loadWindow();

    struct Window;
    std::unique_ptr<Window> m_window;
};
