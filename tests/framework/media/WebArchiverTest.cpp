// The web archiver against a real HTTP server on 127.0.0.1 and real files: one load for all three results,
// the archive read back by Python's plistlib, a trickling server cut off by the deadline, local files kept to
// their folder, and the text of a stored archive read without any fetch.
#include "framework/media/JXWebArchiver.h"
#include "platform/foundation/PropertyList.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Serves the folder; logs every request's path to "requests.log"; "/slow.html" promises a page and sends a
// byte every 0.3 seconds.
const QByteArray ServerScript = R"PY(
import http.server, os, sys, time
root = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, *a):
        pass
    def do_GET(self):
        with open(os.path.join(root, 'requests.log'), 'a') as log:
            log.write(self.path + '\n')
        if self.path == '/slow.html':
            self.send_response(200)
            self.send_header('Content-Type', 'text/html')
            self.send_header('Content-Length', '100000')
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b' ')
                    self.wfile.flush()
                    time.sleep(0.3)
            except Exception:
                pass
            return
        super().do_GET()
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Its title differs from what both scripts would set, which shows whether any script ran. The
// style sheet, the script file and the picture are the three subresources expected in the archive,
// and the &amp; checks that the text is decoded.
const QByteArray PageHTML = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>The Page's Own Title</title>
<link rel="stylesheet" href="style.css">
<script src="title.js"></script>
<script>document.title = "Changed by a script";</script>
</head><body><h1>Heading</h1><p>First paragraph with <b>bold</b> text.</p>
<img src="picture.png"><p>Second &amp; last.</p></body></html>)";

// The temporary folder is at once the site's root, the home of the server script and the place of
// its request log. The server runs just in the tests that call startServer.
class WebArchiverTest : public TemporaryFolderTest {
protected:
    void TearDown() override
    {
        // The server reads from the folder and writes its log there, so it has to be gone before
        // the base class takes its turn. Waiting after the kill makes sure that the process has
        // ended.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
        TemporaryFolderTest::TearDown();
    }

    // The server's base address, or empty when it did not start.
    QString startServer()
    {
        // The script binds to port 0, which lets the system pick a free one, and prints the number
        // as its first line. Waiting for that line therefore also waits until the server is
        // listening. A line that is no number gives 0 and so the empty result.
        const QString script = writeFile(QStringLiteral("server.py"), ServerScript);
        m_server.start(QStringLiteral("python3"), {script, folder()});
        if (!m_server.waitForStarted() || !m_server.waitForReadyRead(10000))
            return {};
        const int port = m_server.readLine().trimmed().toInt();
        return port > 0 ? QStringLiteral("http://127.0.0.1:%1/").arg(port) : QString();
    }

    QStringList requests() const
    {
        // Each request is one line of the log, in the order written; the last line break would
        // otherwise give an empty entry.
        return QString::fromUtf8(readFile(pathFor(QStringLiteral("requests.log")))).split(u'\n', Qt::SkipEmptyParts);
    }

    void writeSite()
    {
        writeFile(QStringLiteral("index.html"), PageHTML);
        writeFile(QStringLiteral("style.css"), "body { color: navy; }");
        writeFile(QStringLiteral("title.js"), "document.title = 'Changed';");
        // Qt encodes the picture, so the server has a real PNG file to hand out.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(pathFor(QStringLiteral("picture.png")));
    }

    QProcess m_server;
};

} // namespace

TEST_F(WebArchiverTest, ArchivesAPageWithItsSubresourcesInOneLoad)
{
    REQUIRE_TOOL("python3");
    writeSite();
    const QString base = startServer();
    ASSERT_FALSE(base.isEmpty());
    JXWebArchiver archiver(base + QStringLiteral("index.html"), false);
    // Building the archiver reports no error; the page is fetched when a result is first asked
    // for.
    EXPECT_FALSE(archiver.error());
    const QByteArray archive = archiver.webArchive();
    const QString text = archiver.string();
    const QString title = archiver.title();
    // Three results were read above, yet one load served them all. The archiver's own count is
    // checked against the server's log, which would also show a fetch that the count missed.
    EXPECT_EQ(archiver.loadCount(), 1);
    EXPECT_EQ(requests().count(QStringLiteral("/index.html")), 1);
    EXPECT_FALSE(archiver.error());
    // Nothing ran: the title is the page's own.
    EXPECT_EQ(title, QStringLiteral("The Page's Own Title"));
    // Each block gives a line, inline tags leave no trace, the entity is decoded, and neither the
    // title nor the picture adds any text.
    EXPECT_EQ(text, QStringLiteral("Heading\nFirst paragraph with bold text.\nSecond & last."));
    // The signature of a binary property list.
    ASSERT_TRUE(archive.startsWith("bplist00"));

    const QString path = writeFile(QStringLiteral("page.webarchive"), archive);
    // A reader that shares no code with the archiver checks the format. It keeps the last part of
    // each subresource's address with its type and sorts them, so the indexes below do not depend
    // on the order of fetching.
    const testtools::ToolResult read = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib, json, sys\n"
                           "p = plistlib.load(open(sys.argv[1], 'rb'))\n"
                           "m = p['WebMainResource']\n"
                           "print(json.dumps({'main': m['WebResourceURL'], 'mime': m['WebResourceMIMEType'],\n"
                           "  'html': m['WebResourceData'].decode('utf-8'),\n"
                           "  'subs': sorted(s['WebResourceURL'].rsplit('/', 1)[1] + ' ' + s['WebResourceMIMEType']\n"
                           "    for s in p['WebSubresources'])}))"),
            path});
    ASSERT_EQ(read.exitCode, 0) << read.standardError.constData();
    const QJsonObject parsed = QJsonDocument::fromJson(read.standardOutput).object();
    EXPECT_EQ(parsed.value(QStringLiteral("main")).toString(), base + QStringLiteral("index.html"));
    EXPECT_EQ(parsed.value(QStringLiteral("mime")).toString(), QStringLiteral("text/html"));
    EXPECT_TRUE(parsed.value(QStringLiteral("html")).toString().contains(QStringLiteral("The Page's Own Title")));
    const QJsonArray subresources = parsed.value(QStringLiteral("subs")).toArray();
    ASSERT_EQ(subresources.size(), 3);
    EXPECT_TRUE(subresources.at(0).toString().startsWith(QStringLiteral("picture.png image/png")));
    EXPECT_TRUE(subresources.at(1).toString().startsWith(QStringLiteral("style.css text/css")));
    // The type is left open here, because Python's server names JavaScript differently from one
    // installation to another.
    EXPECT_TRUE(subresources.at(2).toString().startsWith(QStringLiteral("title.js ")));

    // The stored archive's text, without any request.
    const qsizetype before = requests().size();
    EXPECT_EQ(JXWebArchiver::plainTextStringForWebArchiveAtPath(path), text);
    EXPECT_EQ(requests().size(), before);

    // Another address loads again.
    archiver.setURLString_isFilePath(base + QStringLiteral("missing.html"), false);
    EXPECT_TRUE(archiver.webArchive().isEmpty());
    EXPECT_EQ(archiver.loadCount(), 2);
    ASSERT_TRUE(archiver.error());
    EXPECT_EQ(archiver.error()->localizedDescription(), QStringLiteral("Web Page Failed to Load"));
}

TEST_F(WebArchiverTest, ATricklingServerFailsWithinTheDeadline)
{
    REQUIRE_TOOL("python3");
    const QString base = startServer();
    ASSERT_FALSE(base.isEmpty());
    JXWebArchiver archiver(QUrl(base + QStringLiteral("slow.html")));
    // The server sends a byte every 0.3 seconds, so a limit on silence alone would not end this
    // load; the deadline has to cover the load as a whole. After 1.5 seconds about five of the
    // promised 100000 bytes have arrived.
    archiver.setDeadline(std::chrono::milliseconds(1500));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(archiver.webArchive().isEmpty());
    // Well above the deadline to allow for a busy machine, yet far below the five minutes that the
    // server would go on sending.
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_TRUE(archiver.error());
    EXPECT_EQ(archiver.error()->localizedDescription(), QStringLiteral("Web Page Failed to Load"));
    EXPECT_FALSE(archiver.error()->localizedRecoverySuggestion().isEmpty());
}

TEST_F(WebArchiverTest, AnHTMLFileTakesOnlyFilesOfItsOwnFolder)
{
    writeSite();
    writeFile(QStringLiteral("outside.css"), "secret");
    // The page asks for three files: one a folder above its own, one beside it and one by an
    // absolute file address. Both of the others exist or may exist on the machine, so their
    // absence from the archive comes from the folder rule rather than from a failed read.
    const QString page = writeFile(QStringLiteral("site/page.html"),
        "<html><head><title>Local</title><link rel=stylesheet href=\"../outside.css\">"
        "<link rel=stylesheet href=\"own.css\"><img src=\"file:///etc/passwd\"></head><body>Hello</body></html>");
    writeFile(QStringLiteral("site/own.css"), "p {}");
    JXWebArchiver archiver(page, true);
    EXPECT_TRUE(archiver.isFilePath());
    EXPECT_EQ(archiver.URLString(), page);
    const std::optional<QVariant> archive = platform::readPropertyList(archiver.webArchive());
    ASSERT_TRUE(archive);
    const QVariantList subresources = archive->toMap().value(QStringLiteral("WebSubresources")).toList();
    ASSERT_EQ(subresources.size(), 1);
    // Just the end is compared, as the temporary folder's own path differs between runs.
    EXPECT_TRUE(subresources.first()
                    .toMap()
                    .value(QStringLiteral("WebResourceURL"))
                    .toString()
                    .endsWith(QStringLiteral("site/own.css")));
    EXPECT_EQ(archiver.title(), QStringLiteral("Local"));
    EXPECT_EQ(archiver.string(), QStringLiteral("Hello"));
    // The archive is made, but the user hears of the parts left out.
    ASSERT_TRUE(archiver.error());

    // No address: nothing, and no error either.
    JXWebArchiver empty;
    // Asking for the archive without an address must not turn into a failure, so the error is
    // checked before and after.
    EXPECT_FALSE(empty.error());
    EXPECT_TRUE(empty.webArchive().isEmpty());
    EXPECT_FALSE(empty.error());
    // Other schemes are no pages.
    JXWebArchiver other(QUrl(QStringLiteral("ftp://127.0.0.1/page.html")));
    EXPECT_TRUE(other.webArchive().isEmpty());
    // Unlike the missing address, an address of another scheme does leave an error.
    EXPECT_TRUE(other.error());
}

TEST(WebArchiverText, StripsTagsAndReadsOnlyArchives)
{
    // Stripping removes the white space along with the tags, so the words run together;
    // plainTextForHTML below keeps the structure instead.
    EXPECT_EQ(
        JXWebArchiver::stripTags(QStringLiteral("<p>One</p>\n  <b>two</b> three")), QStringLiteral("Onetwothree"));
    // A file that cannot be read gives an empty text.
    EXPECT_EQ(JXWebArchiver::plainTextStringForWebArchiveAtPath(QStringLiteral("/nonexistent.webarchive")), QString());
    // The contents of script and style are left out, not just their tags, and a br becomes a line
    // break.
    EXPECT_EQ(JXWebArchiver::plainTextForHTML("<html><body><script>x()</script><style>p{}</style>A<br>B</body></html>"),
        QStringLiteral("A\nB"));
}
