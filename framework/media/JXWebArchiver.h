#pragma once

// Turns a web page or a local HTML file into a web archive (a binary property list with the page as its
// main resource and the style sheets, pictures and script files it names as subresources), with the page's
// title and plain text, all from one load. The page is parsed, never run: no script executes. The load is
// synchronous for the caller (the event loop runs meanwhile) and bounded: one deadline for the page and its
// subresources together, a limited number and size of subresources, which come only over http(s) or, for a
// file, from the file's own folder. One load runs at a time in the process.

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class JX_EXPORT JXWebArchiver {
public:
    static constexpr std::chrono::milliseconds DefaultDeadline {30000};
    static constexpr int MaximumSubresourceCount = 64;
    static constexpr qint64 MaximumPageBytes = 16 * 1024 * 1024;
    static constexpr qint64 MaximumSubresourceBytes = 32 * 1024 * 1024; // all together

    JXWebArchiver() = default;
    explicit JXWebArchiver(const QUrl& url);
    // A file URL made from the string as a path when the flag is set, else the URL the string spells.
    JXWebArchiver(const QString& string, bool isFilePath);

    void setURL(const QUrl& url) { m_url = url; }
    QUrl URL() const { return m_url; }
    void setURLString_isFilePath(const QString& string, bool isFilePath);
    QString URLString() const;
    bool isFilePath() const { return m_url.isLocalFile(); }
    // Tests shorten it.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    // The results of the load of the current URL, loading first when they are of another URL or there are
    // none yet. Empty after a failed load.
    QByteArray webArchive();
    QString string();
    QString title();
    // The failure of the last load of the current URL (starts no load); set with an archive when only some
    // subresources could not be had.
    std::optional<platform::Error> error() const;
    // How many loads this archiver ran.
    int loadCount() const { return m_loadCount; }

    void getWebPage();

    // The plain text of a stored web archive's main resource, read from the file alone: nothing fetched.
    // Empty when the file is no web archive.
    static QString plainTextStringForWebArchiveAtPath(const QString& path);
    static QString plainTextStringForWebArchiveData(const QByteArray& data);
    // The text of HTML: parsed without network or scripts; block elements end lines, scripts and style
    // sheets give no text.
    static QString plainTextForHTML(const QByteArray& html, const QString& encodingName = {});
    // The pieces of a string outside its tags, each without leading blanks.
    static QString stripTags(const QString& string);

private:
    struct Results {
        QUrl url;
        QString title;
        QString string;
        QByteArray webArchive;
        std::optional<platform::Error> error;
    };
    bool hasResultsForCurrentURL() const { return m_results && m_results->url == m_url; }

    QUrl m_url;
    std::chrono::milliseconds m_deadline = DefaultDeadline;
    std::optional<Results> m_results;
    int m_loadCount = 0;
};
