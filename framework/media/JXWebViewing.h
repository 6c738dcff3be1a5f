#pragma once

// What the program asks of a web view on the web engine, without the engine's headers or library: the engine
// (tens of megabytes of code) is loaded from its own library when the first page is shown (JXWebViewLoader).

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class JX_EXPORT JXWebViewing {
public:
    // How a navigation came about (the values follow the platform's navigation types).
    enum class Navigation { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
    struct ArchiveResource {
        QByteArray data;
        QString mimeType;
    };

    virtual ~JXWebViewing();

    virtual QWidget* webWidget() = 0;
    // A saved page from its own bytes: the subresources it names are put into the page itself.
    virtual void loadArchive(const QByteArray& html, const QString& textEncodingName, const QUrl& pageURL,
        const QHash<QString, ArchiveResource>& subresources, const QUrl& fileURL)
        = 0;
    // An HTML file; with a folder, the page may also read the files of that folder.
    virtual void loadHTMLFile(const QUrl& fileURL, const QString& readableFolder = {}) = 0;
    virtual void loadRequest(const QUrl& url) = 0;
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;
    virtual QString pageTitle() const = 0;
    // The address shown: the archive's file for saved pages.
    virtual QUrl shownURL() const = 0;
    virtual double textSizeMultiplier() const = 0;
    virtual void setTextSizeMultiplier(double multiplier) = 0;
    virtual bool canMakeTextLarger() const = 0;
    virtual bool canMakeTextSmaller() const = 0;
    virtual void makeTextLarger() = 0;
    virtual void makeTextSmaller() = 0;
    // Writes the page as PDF on paper of the size (points), waiting for the engine at most a minute.
    virtual bool printToPDFFile(const QString& path, QSizeF paperSize, bool printsBackgrounds) = 0;
    // The page's selected text (empty without a selection or on pages without text).
    virtual QString lookUpString() const = 0;
    virtual void findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
        const std::function<void(bool found, bool wrapped)>& answer)
        = 0;

    // The owner's say on navigations and its news of loads; unset, every navigation is followed.
    std::function<bool(const QUrl& url, Navigation type, bool newWindow)> decidesNavigation;
    std::function<void()> didCommitLoad;
    std::function<void()> didFinishLoad;
    std::function<void()> didFailLoad;
};
