#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QUrl>
#include <memory>

class QTextBrowser;
class QWidget;

// The window of contextual help: plain HTML pages among the program's resources, shown in a text browser.
// The program's own loads go ahead; a link the user clicks opens outside (the desktop's handler, so web
// addresses go to the browser) and the page stays as it was.
class JX_EXPORT PLMHelpViewer {
public:
    static PLMHelpViewer& sharedInstance();
    // Ends the shared viewer (at quit, and between tests).
    static void releaseSharedInstance();

    // The resource name.type in the folder (or at the top when folder is empty); a missing page shows
    // nothing and changes nothing. Answers whether a page was shown.
    static bool showHelpViewerWithFileNamed_type_inDirectory(
        const QString& name, const QString& type, const QString& folder);
    static bool showHelpViewerWithPageNamed(const QString& name);
    static bool showHelpViewerWithPageNamed_inDirectory(const QString& name, const QString& folder);
    // The path of the resource name.type (type empty: name alone) inside a folder of the program's resources
    // (folder empty: at the top); a folder itself when directory is true. Empty when there is none.
    static QString pathForResource_type_inDirectory(
        const QString& name, const QString& type, const QString& folder, bool directory = false);

    ~PLMHelpViewer();
    PLMHelpViewer(const PLMHelpViewer&) = delete;
    PLMHelpViewer& operator=(const PLMHelpViewer&) = delete;

    QWidget* window();
    QTextBrowser* webView();
    // The page shown; empty before the first.
    QUrl currentURL() const;
    // What a click on a link does: opens the link outside.
    void linkActivated(const QUrl& url);

private:
    PLMHelpViewer();
    void loadWindow();
    void loadURL(const QUrl& url);

    struct Window;
    std::unique_ptr<Window> m_window;
};
