/*
 * Loads a web page or local HTML file and turns it into a binary property list holding the page
 * and its parts, plus the page's title and plain text. The getters load on demand: when there are
 * no results for the current address they run the whole load, which blocks in a nested event loop
 * for web addresses, and then read the stored results. A load gets the page, settles its encoding,
 * parses it, gathers the parts it names and writes the archive, all under one deadline and fixed
 * size limits. The static functions need no load: they take plain text out of HTML or out of an
 * existing archive.
 */
#include "framework/media/JXWebArchiver.h"

#include "framework/foundation/JXSecureWebRequests.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <memory>

namespace jxwebarchiver {

// The process loads one page at a time.
bool& loadRunning()
{
    static bool running = false;
    return running;
}

platform::Error makeError(const QString& description, const QString& suggestion)
{
    return platform::Error(QString(), 0,
        {{platform::LocalizedDescriptionKey, description},
            {platform::LocalizedRecoverySuggestionErrorKey, suggestion}});
}

platform::Error pageFailedError(const QString& reason = {})
{
    platform::Error error = makeError(platform::localized("Web Page Failed to Load"),
        platform::localized(
            "The web page at the given URL failed to load and so could not be converted to a WebArchive."));
    // The reason key is left out when there is nothing to say, so a reader of the error can tell
    // by its presence.
    if (!reason.isEmpty())
        error.userInfo.insert(platform::LocalizedFailureReasonErrorKey, reason);
    return error;
}

using HTMLDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

HTMLDocument parseHTML(const QByteArray& html, const QString& encodingName)
{
    // Held in a local because the parser gets a bare pointer into it.
    const QByteArray encoding = encodingName.toLatin1();
    // The parser takes an int length, so anything past INT_MAX bytes is cut off. A null encoding
    // leaves the choice to libxml2. The options make it build a tree from broken markup too, print
    // no messages, and fetch nothing from the network itself.
    htmlDocPtr document = htmlReadMemory(html.constData(), int(std::min<qsizetype>(html.size(), INT_MAX)), nullptr,
        encoding.isEmpty() ? nullptr : encoding.constData(),
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    return HTMLDocument(document, xmlFreeDoc);
}

QString name(const xmlNode* node)
{
    // Lower case, so that callers can compare with lower-case literals however the element was
    // written.
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower();
}

QString attribute(const xmlNode* node, const char* key)
{
    // xmlGetProp returns a copy that the caller must free. A missing attribute gives a null
    // string.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    if (!value)
        return {};
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

QString content(const xmlNode* node)
{
    // Also a copy to be freed; it joins the text of all descendants, not just of the node itself.
    xmlChar* value = xmlNodeGetContent(node);
    if (!value)
        return {};
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

bool isBlock(const QString& element)
{
    // Elements that stand on a line of their own in the plain text. "br" and "hr" hold no text,
    // but being listed here makes them break the line.
    static const QSet<QString> blocks {QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("br"),
        QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("blockquote"),
        QStringLiteral("pre"), QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("header"),
        QStringLiteral("footer"), QStringLiteral("table"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("dt"), QStringLiteral("dd"), QStringLiteral("hr"), QStringLiteral("title")};
    return blocks.contains(element);
}

// Text of the body: runs of white space become one space, block elements end their line.
void collectText(const xmlNode* node, QString& out, bool preformatted)
{
    // Walks the given node and the siblings after it, and recurses into children. Callers
    // therefore pass body->children to get the inside of the body.
    for (const xmlNode* child = node; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            QString text = QString::fromUtf8(reinterpret_cast<const char*>(child->content));
            if (!preformatted) {
                text = text.simplified().isEmpty() && !text.isEmpty() ? QStringLiteral(" ") : text;
                const bool leading = text.front().isSpace();
                const bool trailing = text.back().isSpace();
                // Blanks at either end are noted before simplified() removes them, then put back
                // as single spaces where needed. With "a" already in out, the text " b  c "
                // becomes " b c ", and out reads "a b c ".
                text = text.simplified();
                // A text of blanks alone is empty by now. It becomes one space only after a word,
                // so blanks between two inline elements still part their words, while those after
                // a line break or at the start vanish.
                if (leading && !out.isEmpty() && !out.back().isSpace())
                    text.prepend(u' ');
                if (trailing && !text.isEmpty() && !text.endsWith(u' '))
                    text.append(u' ');
                if (text == QLatin1String(" ") && (out.isEmpty() || out.back().isSpace()))
                    continue;
            }
            out += text;
            continue;
        }
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString element = name(child);
        // Their text is not part of what the page shows as its body. The head matters when a page
        // has no body element and the walk starts at the root.
        if (element == QLatin1String("script") || element == QLatin1String("style")
            || element == QLatin1String("noscript") || element == QLatin1String("template")
            || element == QLatin1String("head"))
            continue;
        const bool block = isBlock(element);
        // Breaks only a line that has something on it, and trims its trailing spaces first. Nested
        // blocks thus share one break: "<div><p>a</p></div>b" gives "a", one line break, "b". Two
        // "br" in a row likewise give a single break.
        if (block && !out.isEmpty() && !out.endsWith(u'\n')) {
            while (out.endsWith(u' '))
                out.chop(1);
            out += u'\n';
        }
        // Once inside "pre", every descendant keeps its white space as written.
        collectText(child->children, out, preformatted || element == QLatin1String("pre"));
        if (block && !out.isEmpty() && !out.endsWith(u'\n')) {
            while (out.endsWith(u' '))
                out.chop(1);
            out += u'\n';
        }
    }
}

const xmlNode* findElement(const xmlNode* node, const QString& wanted)
{
    // Depth first, so the first match in document order wins. The wanted name must be in lower
    // case, as name() returns it.
    for (const xmlNode* child = node; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (name(child) == wanted)
            return child;
        if (const xmlNode* found = findElement(child->children, wanted))
            return found;
    }
    return nullptr;
}

// The addresses of the style sheets, pictures and script files the page names, in order, each once.
void collectSubresources(const xmlNode* node, QStringList& out)
{
    for (const xmlNode* child = node; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString element = name(child);
        QString address;
        if (element == QLatin1String("link")) {
            // rel is a list of words: "shortcut icon" splits into two and matches by the second.
            const QStringList rel = attribute(child, "rel").toLower().split(u' ', Qt::SkipEmptyParts);
            if (rel.contains(QLatin1String("stylesheet")) || rel.contains(QLatin1String("icon")))
                address = attribute(child, "href");
        } else if (element == QLatin1String("img") || element == QLatin1String("script")
            || element == QLatin1String("source") || element == QLatin1String("input")) {
            address = attribute(child, "src");
        }
        address = address.trimmed();
        // The content of a "data:" address is already in the page. Duplicates are compared as
        // written, so two spellings of one address both stay in the list. The order counts,
        // because the limit on the number of parts cuts off the end.
        if (!address.isEmpty() && !address.startsWith(QLatin1String("data:")) && !out.contains(address))
            out.append(address);
        collectSubresources(child->children, out);
    }
}

QString charsetOfContentType(const QString& contentType)
{
    for (const QString& part : contentType.split(u';')) {
        const QString trimmed = part.trimmed();
        // The name starts after the 8 characters of "charset=". For example, text/html;
        // charset="utf-8" gives utf-8 without the quotes.
        if (trimmed.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            return trimmed.mid(8).remove(u'"').trimmed();
    }
    return {};
}

QString mimeOfContentType(const QString& contentType)
{
    return contentType.section(u';', 0, 0).trimmed().toLower();
}

// The charset a page declares in a meta element, read from its first bytes.
QString declaredCharset(const QByteArray& html)
{
    // A lower-case copy makes the search ignore case; only the first 4096 bytes are looked at.
    const QByteArray head = html.left(4096).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at < 0)
        return {};
    // Skips an opening quote, so both charset="utf-8" and content="text/html; charset=utf-8" end
    // up at the same name. The name then runs up to the first byte that is no letter, digit,
    // hyphen or underscore.
    qsizetype start = at + 8;
    while (start < head.size() && (head.at(start) == '"' || head.at(start) == '\''))
        ++start;
    qsizetype end = start;
    while (end < head.size()
        && (QChar::isLetterOrNumber(uchar(head.at(end))) || head.at(end) == '-' || head.at(end) == '_'))
        ++end;
    return QString::fromLatin1(head.mid(start, end - start));
}

// One resource, from the network or from disk. data may hold a partial body when ok is false, so
// ok must be checked before it is used.
struct Fetched {
    QUrl url;
    QByteArray data;
    QString mimeType;
    QString encoding;
    bool ok = false;
    QString failure;
};

// Everything wanted, fetched at once; they share the deadline and the byte budget.
class Fetcher {
public:
    explicit Fetcher(QDeadlineTimer deadline)
        : m_deadline(deadline)
    {
    }

    // Blocks in a nested event loop until every reply has finished or the deadline passes. The
    // result at index i belongs to urls[i], whether it succeeded or not.
    std::vector<Fetched> fetch(const QList<QUrl>& urls, qint64 byteBudget)
    {
        std::vector<Fetched> results(urls.size());
        if (urls.isEmpty())
            return results;
        QNetworkAccessManager manager;
        // Redirects stay within http(s).
        manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // Serves as the context of the connections below. It is declared after the manager and so
        // destroyed before it, which cuts the handlers, with their references to these locals,
        // before the manager deletes its replies.
        QEventLoop loop;
        int pending = int(urls.size());
        qint64 received = 0;
        std::vector<QPointer<QNetworkReply>> replies;
        for (qsizetype i = 0; i < urls.size(); ++i) {
            results[size_t(i)].url = urls.at(i);
            // The program's TLS configuration: certificates are checked against the system's authorities and
            // those the user trusts besides.
            QNetworkRequest request = JXSecureWebRequests::request(urls.at(i), 0);
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            request.setMaximumRedirectsAllowed(5);
            QNetworkReply* reply = manager.get(request);
            replies.emplace_back(reply);
            QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&, reply, i] {
                Fetched& result = results[size_t(i)];
                const QByteArray chunk = reply->readAll();
                received += chunk.size();
                result.data += chunk;
                // received counts the bytes of all replies together and never falls, so once the
                // budget is passed each further chunk ends its own reply as well. The failure is
                // set before abort(), because abort() emits finished at once and that handler
                // keeps a reason already given.
                if (received > byteBudget) {
                    result.failure = QStringLiteral("too large");
                    reply->abort();
                }
            });
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, i] {
                Fetched& result = results[size_t(i)];
                result.data += reply->readAll();
                // A reply that carries no HTTP status reads as 0 here, and is then judged by its
                // error alone.
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                result.ok = reply->error() == QNetworkReply::NoError && result.failure.isEmpty()
                    && (status == 0 || (status >= 200 && status < 300));
                if (!result.ok && result.failure.isEmpty())
                    result.failure = reply->errorString();
                const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
                result.mimeType = mimeOfContentType(type);
                result.encoding = charsetOfContentType(type);
                // After redirects this is the final address, against which the page's relative
                // addresses must be resolved.
                if (!reply->url().isEmpty())
                    result.url = reply->url();
                if (--pending == 0)
                    loop.quit();
            });
        }
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(std::chrono::milliseconds(std::max<qint64>(0, m_deadline.remainingTime())));
        // A quit() before exec() would have no effect, so the loop is entered only while something
        // is outstanding.
        if (pending > 0)
            loop.exec();
        for (size_t i = 0; i < replies.size(); ++i) {
            if (replies[i] && !replies[i]->isFinished()) {
                results[i].ok = false;
                results[i].failure = QStringLiteral("timed out");
                // Disconnected first, so that the finished signal from abort() does not run the
                // handler on a result that is already settled.
                replies[i]->disconnect();
                replies[i]->abort();
            }
        }
        return results;
    }

private:
    QDeadlineTimer m_deadline;
};

bool isWebURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A file the page names, when it lies inside the page's own folder.
std::optional<QString> localSubresourcePath(const QUrl& url, const QString& folder)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // The canonical path has links and ".." resolved and is empty when the file does not exist, so
    // a link inside the folder that points outside it is refused. The slash added to the root
    // keeps a folder "site" from matching a neighbour named "site2".
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty() || root.isEmpty() || !path.startsWith(root + u'/') || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QVariantMap resourceDictionary(const Fetched& resource, bool main)
{
    QVariantMap dictionary {{QStringLiteral("WebResourceData"), resource.data},
        {QStringLiteral("WebResourceMIMEType"), resource.mimeType},
        {QStringLiteral("WebResourceURL"), resource.url.toString(QUrl::FullyEncoded)}};
    // Written only when known; plainTextStringForWebArchiveData reads this key back to decode the
    // page.
    if (!resource.encoding.isEmpty())
        dictionary.insert(QStringLiteral("WebResourceTextEncodingName"), resource.encoding);
    if (main)
        dictionary.insert(QStringLiteral("WebResourceFrameName"), QString());
    return dictionary;
}

} // namespace jxwebarchiver

using namespace jxwebarchiver;

JXWebArchiver::JXWebArchiver(const QUrl& url)
    : m_url(url)
{
}

JXWebArchiver::JXWebArchiver(const QString& string, bool isFilePath)
{
    setURLString_isFilePath(string, isFilePath);
}

void JXWebArchiver::setURLString_isFilePath(const QString& string, bool isFilePath)
{
    // A null string clears the address, and getWebPage then beeps and stores no results.
    if (string.isNull())
        m_url = QUrl();
    else
        m_url = isFilePath ? QUrl::fromLocalFile(string) : QUrl(string);
}

QString JXWebArchiver::URLString() const
{
    return m_url.isLocalFile() ? m_url.toLocalFile() : m_url.toString(QUrl::FullyEncoded);
}

QByteArray JXWebArchiver::webArchive()
{
    // A failed load stores its results too, with the error in them. m_results stays unset only
    // when the address is empty, hence the test before it is read.
    if (!hasResultsForCurrentURL())
        getWebPage();
    return m_results ? m_results->webArchive : QByteArray();
}

QString JXWebArchiver::string()
{
    if (!hasResultsForCurrentURL())
        getWebPage();
    return m_results ? m_results->string : QString();
}

QString JXWebArchiver::title()
{
    if (!hasResultsForCurrentURL())
        getWebPage();
    return m_results ? m_results->title : QString();
}

std::optional<platform::Error> JXWebArchiver::error() const
{
    // Never starts a load: before one of the getters has run for the current address there is no
    // error to report.
    return hasResultsForCurrentURL() ? m_results->error : std::nullopt;
}

void JXWebArchiver::getWebPage()
{
    // Dropped first, so that the early return for an empty address does not leave the results of
    // an earlier page behind.
    m_results.reset();
    if (m_url.isEmpty()) {
        platform::beep();
        qWarning().noquote() << "*** JXWebArchiver error: No URL passed in. ***";
        return;
    }
    Results results;
    results.url = m_url;
    results.title = platform::localized("Web Page");
    // The nested event loop of a running load can deliver events that ask for another page. Such a
    // request ends at once with an error instead of nesting a second load in the first.
    if (loadRunning()) {
        results.error = pageFailedError(platform::localized("Another web page is being loaded."));
        m_results = std::move(results);
        return;
    }
    // Every way out from here on must clear the flag again, or no page could be loaded for the
    // rest of the process.
    loadRunning() = true;
    ++m_loadCount;
    // Shared by the page and its parts: the time spent on the page is gone for the rest.
    const QDeadlineTimer deadline(m_deadline);

    Fetched page;
    page.url = m_url;
    QString folder;
    if (m_url.isLocalFile()) {
        const QString path = m_url.toLocalFile();
        folder = QFileInfo(path).absolutePath();
        QFile file(path);
        if (QFileInfo(path).isFile() && QFileInfo(path).size() <= MaximumPageBytes && file.open(QIODevice::ReadOnly)) {
            page.data = file.readAll();
            page.ok = true;
            page.mimeType = QStringLiteral("text/html");
        } else {
            page.failure = file.errorString();
        }
    } else if (isWebURL(m_url)) {
        // One address always gives one result, so front() is valid even after a failure.
        page = Fetcher(deadline).fetch({m_url}, MaximumPageBytes).front();
        // Takes any text type and any type with "html" in its name, such as application/xhtml+xml,
        // but refuses image/png. A reply without a type passes and counts as HTML below.
        if (page.ok && !page.mimeType.isEmpty() && !page.mimeType.contains(QLatin1String("html"))
            && !page.mimeType.startsWith(QLatin1String("text/"))) {
            page.ok = false;
            page.failure = platform::localized("The address names no web page.");
        }
        if (page.mimeType.isEmpty())
            page.mimeType = QStringLiteral("text/html");
    } else {
        page.failure = platform::localized("Only web pages and HTML files can be archived.");
    }
    if (!page.ok) {
        loadRunning() = false;
        results.error = pageFailedError(page.failure);
        m_results = std::move(results);
        return;
    }
    // The charset from the HTTP header wins; the page's own declaration is read only without one.
    // The name settled here is used for parsing and is also stored in the archive.
    if (page.encoding.isEmpty())
        page.encoding = declaredCharset(page.data);
    if (page.encoding.isEmpty()) {
        // Undeclared and not UTF-8: the web's usual single-byte encoding.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)utf8.decode(page.data);
        page.encoding = utf8.hasError() ? QStringLiteral("windows-1252") : QStringLiteral("UTF-8");
    }

    const HTMLDocument document = parseHTML(page.data, page.encoding);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (root) {
        if (const xmlNode* title = findElement(root, QStringLiteral("title"))) {
            const QString text = content(title).simplified();
            // An empty title element leaves the localized "Web Page" set above.
            if (!text.isEmpty())
                results.title = text;
        }
        QString text;
        const xmlNode* body = findElement(root, QStringLiteral("body"));
        collectText(body ? body->children : root, text, false);
        results.string = text.trimmed();
    }

    // Subresources: over http(s), or files from the page's own folder.
    QStringList addresses;
    if (root)
        collectSubresources(root, addresses);
    const QUrl base = [&] {
        if (const xmlNode* baseElement = root ? findElement(root, QStringLiteral("base")) : nullptr) {
            // The declared base may itself be relative, so it is resolved against the page's
            // address. It counts only if the scheme stays the same; otherwise the page's address
            // is the base.
            const QUrl declared = page.url.resolved(QUrl(attribute(baseElement, "href")));
            if (declared.scheme() == page.url.scheme())
                return declared;
        }
        return page.url;
    }();
    QList<QUrl> webResources;
    std::vector<Fetched> resources;
    qint64 budget = MaximumSubresourceBytes;
    bool someMissing = false;
    for (const QString& address : std::as_const(addresses)) {
        // Parts still to be fetched and files already read count together; the rest of the list is
        // dropped.
        if (int(webResources.size() + resources.size()) >= MaximumSubresourceCount) {
            someMissing = true;
            break;
        }
        const QUrl url = base.resolved(QUrl(address));
        if (isWebURL(url)) {
            webResources.append(url);
        } else if (const std::optional<QString> path = localSubresourcePath(url, folder)) {
            QFile file(*path);
            // Local files are read right away and use up the budget first; what they leave over is
            // the byte limit for all web parts together.
            if (QFileInfo(*path).size() <= budget && file.open(QIODevice::ReadOnly)) {
                Fetched local;
                local.url = QUrl::fromLocalFile(*path);
                local.data = file.readAll();
                local.mimeType = QMimeDatabase().mimeTypeForFile(*path).name();
                local.ok = true;
                budget -= local.data.size();
                resources.push_back(std::move(local));
            } else {
                someMissing = true;
            }
        } else {
            // Neither http(s) nor a file in the page's folder: the part is left out, which is
            // reported at the end but does not fail the load.
            someMissing = true;
        }
    }
    if (!webResources.isEmpty() && !deadline.hasExpired()) {
        for (Fetched& fetched : Fetcher(deadline).fetch(webResources, budget)) {
            if (fetched.ok) {
                if (fetched.mimeType.isEmpty())
                    fetched.mimeType
                        = QMimeDatabase().mimeTypeForFileNameAndData(fetched.url.fileName(), fetched.data).name();
                resources.push_back(std::move(fetched));
            } else {
                someMissing = true;
            }
        }
    }
    // No event loop runs after this point, so another load can no longer come in between.
    loadRunning() = false;
    if (deadline.hasExpired()) {
        // The whole load has one deadline: a page whose parts did not all arrive in time is no page.
        results.error = pageFailedError(platform::localized("The web page took too long to load."));
        // The title is kept, but the text goes and no archive is written.
        results.string.clear();
        m_results = std::move(results);
        return;
    }
    QVariantList subresources;
    for (const Fetched& resource : resources)
        subresources.append(resourceDictionary(resource, false));
    QVariantMap archive {{QStringLiteral("WebMainResource"), resourceDictionary(page, true)}};
    if (!subresources.isEmpty())
        archive.insert(QStringLiteral("WebSubresources"), subresources);
    results.webArchive = platform::writeBinaryPropertyList(archive);
    // An error does not always mean that there is no archive: with parts missing, both the archive
    // and the error are set. Only an empty result of the writer counts as a failure to create it.
    if (results.webArchive.isEmpty())
        results.error = makeError(platform::localized("Web Archive Creation Failed"),
            platform::localized("A web archive could not be created from the page at the given URL."));
    else if (someMissing)
        results.error = makeError(platform::localized("Some Parts of the Web Page Are Missing"),
            platform::localized("Some style sheets or pictures of the page could not be loaded; the page was "
                                "archived without them."));
    m_results = std::move(results);
}

QString JXWebArchiver::plainTextForHTML(const QByteArray& html, const QString& encodingName)
{
    // A given name wins over the declaration in the HTML; with neither, the bytes are read as
    // UTF-8.
    const QString encoding = encodingName.isEmpty() ? declaredCharset(html) : encodingName;
    const HTMLDocument document = parseHTML(html, encoding.isEmpty() ? QStringLiteral("UTF-8") : encoding);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root)
        return {};
    QString text;
    const xmlNode* body = findElement(root, QStringLiteral("body"));
    collectText(body ? body->children : root, text, false);
    return text.trimmed();
}

QString JXWebArchiver::plainTextStringForWebArchiveAtPath(const QString& path)
{
    QFile file(path);
    // The size is checked before anything is read: a file above twice the sum of the two limits
    // gives a null string.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 2 * (MaximumPageBytes + MaximumSubresourceBytes))
        return {};
    return plainTextStringForWebArchiveData(file.readAll());
}

QString JXWebArchiver::plainTextStringForWebArchiveData(const QByteArray& bytes)
{
    const std::optional<QVariant> archive = platform::readPropertyList(bytes);
    if (!archive)
        return {};
    // Values of another type convert to empty maps, so a property list that is no web archive ends
    // at the type check below.
    const QVariantMap main = archive->toMap().value(QStringLiteral("WebMainResource")).toMap();
    const QVariant data = main.value(QStringLiteral("WebResourceData"));
    if (data.typeId() != QMetaType::QByteArray)
        return {};
    const QString mime = main.value(QStringLiteral("WebResourceMIMEType")).toString();
    const QString encoding = main.value(QStringLiteral("WebResourceTextEncodingName")).toString();
    // Plain text skips the HTML parser, which would take a "<" in it for markup. An encoding name
    // that the decoder does not know falls back to UTF-8.
    if (mime.startsWith(QLatin1String("text/plain"))) {
        const QByteArray name = encoding.isEmpty() ? QByteArrayLiteral("UTF-8") : encoding.toLatin1();
        QStringDecoder decoder(name.constData());
        return decoder.isValid() ? decoder.decode(data.toByteArray()) : QString::fromUtf8(data.toByteArray());
    }
    return plainTextForHTML(data.toByteArray(), encoding);
}

QString JXWebArchiver::stripTags(const QString& string)
{
    // Works on the characters alone, without parsing or decoding entities. Blanks before a tag
    // stay and those after it go: "a <b> c</b> d" yields the pieces "a ", "c" and "d", together "a
    // cd".
    QString result;
    qsizetype at = 0;
    while (at < string.size()) {
        // Each piece starts after its blanks and line breaks, as a scanner skips them.
        while (at < string.size() && string.at(at).isSpace())
            ++at;
        const qsizetype tag = string.indexOf(u'<', at);
        result += string.mid(at, tag < 0 ? -1 : tag - at);
        if (tag < 0)
            break;
        const qsizetype close = string.indexOf(u'>', tag);
        // A tag that is never closed ends the text: "a <b" gives "a ".
        if (close < 0)
            break;
        at = close + 1;
    }
    return result;
}
