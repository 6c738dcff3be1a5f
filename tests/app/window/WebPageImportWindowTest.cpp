// Web import from a real HTTP server on 127.0.0.1: downloaded files become media items, pages text items (or,
// from a local HTTPS server, web archive items with their style sheets and pictures), web archive files web
// archive items, failures say so, a cancelled download changes nothing, and the command beeps where web items
// cannot go.
#include "WindowTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/import/PLMWebPageImporter.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "support/ExternalTool.h"
#include "support/LocalHTTPSServer.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolderScope.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

// Drives the web import the way a writer would, through the File menu's sheet, and judges it by
// its effect on the project. Files written by serve() are offered by a Python child process that
// startServer() launches, and base then holds that server's address. importThroughSheet() compares
// the binder before and after an import and returns the difference. Alerts and beeps are caught in
// alerts and beeps, so a test can tell a refusal from a silent cancel. A window must be open
// before web(), allItems() or importThroughSheet() is used, since they go through the open
// document.
class WebPageImportWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMImportPanelsController::install();
        // Records the text and answers at once with a default response, so a failing import cannot
        // stop the test at a dialog. The setter hands back the presenter it replaces, which
        // TearDown needs.
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {};
        });
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // A test that never started the server, or whose server has already ended, skips this. The
        // wait, at most five seconds, reaps the child before the QProcess member is destroyed.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
        // Both handlers capture this fixture, so they must be gone before it is destroyed;
        // otherwise a later test's alert or beep would call into a dead object.
        platform::Alert::setPresenter(m_previousAlerts);
        platform::setBeepHandler(m_previousBeep);
        ProjectWindowTest::TearDown();
        setImportControllerMaker(nullptr);
    }

    // Serves the folder "site" on a free port; false when the server did not come up.
    bool startServer()
    {
        const QString python = testtools::findTool(QStringLiteral("python3"));
        // Reported as a plain false, so that the calling test decides whether to skip or to fail.
        if (python.isEmpty())
            return false;
        // readAll() below reads one channel only. Merging them finds the start-up line whether
        // Python prints it to standard output or to standard error.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets the system choose a free port, so test programs running side by side do not
        // collide. With -u Python does not hold its output back in a buffer; without it the line
        // naming the port could stay unseen while the server runs.
        m_server.start(python,
            {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), site()});
        if (!m_server.waitForStarted(10000))
            return false;
        static const QRegularExpression port(QStringLiteral("port (\\d+)"));
        QByteArray output;
        // The line may arrive in pieces, so the output is gathered and the whole of it searched
        // again each time. The outcome of the wait is not used: the match made after it decides.
        waitUntil([&] {
            output += m_server.readAll();
            return port.match(QString::fromLatin1(output)).hasMatch();
        });
        const QRegularExpressionMatch match = port.match(QString::fromLatin1(output));
        if (!match.hasMatch())
            return false;
        // Ends in a slash, so tests append a bare file name.
        base = QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1));
        return true;
    }
    QString site() const { return folder.filePath(QStringLiteral("site")); }
    // The name must be a plain file name, because only the site folder itself is created. Files
    // may be added while the server runs, as the dropped page is. The ASSERT leaves only this
    // helper, not the test that called it. The file is closed on return, so its bytes are on disk
    // before a request can ask for them.
    void serve(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(site());
        QFile file(QDir(site()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The width of 8 pixels is what tests look for in the stored picture to know that it arrived
    // whole.
    static QByteArray png()
    {
        const QByteArray bytes = testpictures::png(QSize(8, 8), Qt::blue);
        return bytes;
    }
    static QByteArray pdf()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawRect(100, 100, 400, 400);
        // Ending the painter finishes the PDF; the bytes are incomplete until then.
        painter.end();
        return bytes;
    }

    PLMWebPageImporter& web()
    {
        auto* controller
            = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
        // EXPECT and not ASSERT, since ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_TRUE(controller);
        return controller->webPageImporter();
    }
    QSet<PLMBinderDocumentPointer> allItems() const
    {
        QSet<PLMBinderDocumentPointer> items;
        // A std::function, because the lambda has to call itself by name to go down the tree.
        std::function<void(const PLMBinderDocumentPointer&)> walk = [&](const PLMBinderDocumentPointer& node) {
            items.insert(node);
            for (const PLMBinderDocumentPointer& child : node->binderChildren())
                walk(child);
        };
        for (const PLMBinderDocumentPointer& top : document->binderController()->contents())
            walk(top);
        return items;
    }
    // The address typed into the sheet of the File menu's command, imported; the items it added.
    PLMBinderDocumentList importThroughSheet(const QString& address, const QString& title = QString())
    {
        // Research accepts web items. The command depends on the selection, as the beep test
        // shows, so it is set again before each import.
        selectInBinder({QStringLiteral("Research")});
        // Taken before the command runs, so that whatever the import adds, wherever in the binder
        // it lands, shows up in the difference.
        const QSet<PLMBinderDocumentPointer> before = allItems();
        document->runCommand(platform::CommandId {u"orderFrontImportWebPageSheet"}, nullptr);
        EXPECT_TRUE(web().webImportPanel() && web().webImportPanel()->isVisible());
        if (!web().webImportPanel())
            return {};
        web().webURLTextField()->setText(address);
        // Written even when empty, so a title typed for an earlier import cannot carry over into
        // this one.
        web().webTitleTextField()->setText(title);
        // The result is read straight after this call, so the tests rely on the import being
        // finished, failed or cancelled when it returns.
        web().importWebPage();
        EXPECT_FALSE(web().webImportPanel()->isVisible());
        // A set has no dependable order. Callers therefore check for exactly one item before they
        // take the first.
        const QSet<PLMBinderDocumentPointer> added = allItems() - before;
        return PLMBinderDocumentList(added.begin(), added.end());
    }
    // Gives an empty string when no bookmark has that title, so a missing bookmark fails the
    // comparison with the address.
    QString bookmarkURL(const PLMBinderDocumentPointer& added) const
    {
        for (const QVariant& bookmark : added->bookmarks()) {
            const QVariantMap map = bookmark.toMap();
            if (map.value(PLMBookmarkTitleKey) == QLatin1String("Original URL"))
                return map.value(PLMBookmarkURLStringKey).toString();
        }
        return QString();
    }
    // An item's files lie in a folder named after its unique ID inside the project's data folder,
    // for example content.pdf for an imported PDF.
    QString contentPath(const PLMBinderDocumentPointer& added, const QString& name) const
    {
        return QDir(document->dataFolderPath()).filePath(added->uniqueID() + u'/' + name);
    }

    QString base;
    QStringList alerts;
    int beeps = 0;

private:
    QProcess m_server;
    platform::Alert::Presenter m_previousAlerts;
    std::function<void()> m_previousBeep;
};

// The cases share one window and build on each other: alerts must still be empty when the missing
// file is tried, as the whole list is compared there.
TEST_F(WebPageImportWindowTest, AddressesBecomeItems)
{
    serve(QStringLiteral("IMG.PNG"), png());
    serve(QStringLiteral("paper.pdf"), pdf());
    serve(QStringLiteral("two words.png"), png());
    serve(QStringLiteral("page.html"),
        "<html><head><title>Hello Page</title></head><body><p>Some <b>bold</b> words.</p></body></html>");
    if (!startServer()) {
        SKIP_OR_FAIL_IN_CI() << "the local HTTP server did not start";
    }
    openWindow();
    // Downloads go to a temporary folder of the test's own: other test programs that run at the same time
    // download into the shared one.
    const TemporaryFolderScope temporary(folder.filePath(QStringLiteral("temporary")));
    // Looks up the temporary folder at each call, so it must be called after the scope above has
    // redirected it.
    const auto downloadFolders
        = [] { return QDir::temp().entryList({QStringLiteral("plum-download-*")}, QDir::Dirs | QDir::NoDotAndDotDot); };
    const QStringList foldersBefore = downloadFolders();

    PLMBinderDocumentList added = importThroughSheet(base + QStringLiteral("IMG.PNG"));
    ASSERT_EQ(added.size(), 1) << "beeps " << beeps << " " << alerts.join(QLatin1Char(',')).toStdString()
                               << web().lastAlertMessage().toStdString();
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::ImageType);
    EXPECT_EQ(added.first()->title(), QStringLiteral("IMG"));
    // The extension keeps its capitals, and the stored file is named with it: IMG.PNG gives the
    // title IMG and the file content.PNG.
    EXPECT_EQ(added.first()->pathExtension(), QStringLiteral("PNG"));
    EXPECT_TRUE(QImage(contentPath(added.first(), QStringLiteral("content.PNG"))).width() == 8);
    EXPECT_EQ(bookmarkURL(added.first()), base + QStringLiteral("IMG.PNG"));

    added = importThroughSheet(base + QStringLiteral("paper.pdf"), QStringLiteral("The Paper"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::PDFType);
    // A typed title wins over the file name, which would have given "paper".
    EXPECT_EQ(added.first()->title(), QStringLiteral("The Paper"));
    EXPECT_TRUE(QFile(contentPath(added.first(), QStringLiteral("content.pdf"))).size() > 100);

    // An address already escaped is fetched as written, not escaped twice.
    added = importThroughSheet(base + QStringLiteral("two%20words.png"));
    ASSERT_EQ(added.size(), 1) << alerts.join(QLatin1Char(',')).toStdString();
    // The title is taken from the decoded name: two%20words.png becomes "two words".
    EXPECT_EQ(added.first()->title(), QStringLiteral("two words"));

    // A page becomes a text item when pages are converted to text.
    setDefault(PLMConvertWebArchivesToText, true);
    added = importThroughSheet(base + QStringLiteral("page.html"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(added.first()->title(), QStringLiteral("Hello Page"));
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(added.first());
    ASSERT_TRUE(text);
    // The tags around "bold" are gone and the spaces on both sides kept, so the sentence reads
    // through.
    EXPECT_TRUE(text->string().contains(QLatin1String("Some bold words."))) << text->string().toStdString();
    EXPECT_EQ(bookmarkURL(added.first()), base + QStringLiteral("page.html"));
    // The search index holds the new text as soon as the import returns, without the item being
    // opened.
    EXPECT_EQ(document->searchIndexStrings().value(added.first()->uniqueID()).text, text->string());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char(',')).toStdString();
    // None of the imports so far has left an undo step.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A missing file: the download fails and nothing is added.
    added = importThroughSheet(base + QStringLiteral("missing.png"));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Download failed.")});
    EXPECT_FALSE(web().lastAlertMessage().isEmpty());

    // A cancelled download adds nothing and says nothing.
    alerts.clear();
    // Cancels from within the download itself, so the import is stopped midway and not before it
    // began.
    web().setDownloadObserver([this] { web().cancelDownload(); });
    added = importThroughSheet(base + QStringLiteral("IMG.PNG"));
    // Removed again, or the dropped address below would be cancelled too.
    web().setDownloadObserver({});
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
    // Each download's private folder went with its import.
    EXPECT_EQ(downloadFolders(), foldersBefore);

    // A dropped address lands at the drop place, titled from the drag when the page has none.
    serve(QStringLiteral("untitled.html"), "<html><body><p>No title here.</p></body></html>");
    const std::optional<PLMBinderDocumentPointer> dropped
        = PLMProjectImportExportPort::of(*document).importWebFileAtURL_intoParent_atIndex_title(
            QUrl(base + QStringLiteral("untitled.html")), item(QStringLiteral("Research")), 0,
            QStringLiteral("Dragged"));
    // Two things are checked: that the call gave a result at all, and that the item in it is not
    // null.
    ASSERT_TRUE(dropped && *dropped);
    EXPECT_EQ((*dropped)->title(), QStringLiteral("Dragged"));
    EXPECT_EQ(item(QStringLiteral("Research"))->binderChildAtIndex(0), *dropped);
}

// Web archives need pages kept as they are, so the conversion setting is off except for one
// import. Alerts are cleared between the failing cases because each compares what it finds from
// the start of the list.
TEST_F(WebPageImportWindowTest, OverHTTPSPagesAndWebArchiveFilesBecomeWebArchiveItems)
{
    REQUIRE_TOOL("openssl");
    REQUIRE_TOOL("python3");
    const LocalHTTPSServer server(folder.filePath(QStringLiteral("https")));
    ASSERT_TRUE(server.started());
    // The test server's own certificate is made a trusted authority; the case near the end
    // withdraws this to get the refusal.
    setDefault(JXSecureWebRequests::TrustedCertificateAuthoritiesFileKey, server.certificateFile());
    setDefault(PLMConvertWebArchivesToText, false);
    // The page names its style sheet and picture by relative addresses, so the importer has to
    // resolve them against the page's own address to fetch them.
    server.serveFile(QStringLiteral("harbour/index.html"),
        "<html><head><title>Harbour Notes</title><link rel=\"stylesheet\" href=\"style.css\"></head><body>"
        "<h1>Tides</h1><p>The ferry leaves at <b>dawn</b>.</p><img src=\"boat.png\"></body></html>");
    server.serveFile(QStringLiteral("harbour/style.css"), "h1 { color: navy; }");
    server.serveFile(QStringLiteral("harbour/boat.png"), png());
    const QString pageAddress = server.baseAddress() + QStringLiteral("/harbour/index.html");
    const QByteArray savedArchive = JXWebArchiveWriter::webArchiveWithHTML(
        "<html><head><title>Saved</title></head><body><p>Kept offline.</p></body></html>",
        QStringLiteral("https://example.org/saved.html"));
    ASSERT_FALSE(savedArchive.isEmpty());
    server.serveFile(QStringLiteral("saved/Lighthouse.webarchive"), savedArchive);
    openWindow();

    // The page, kept with its style sheet and picture.
    PLMBinderDocumentList added = importThroughSheet(pageAddress);
    ASSERT_EQ(added.size(), 1) << alerts.join(QLatin1Char(',')).toStdString() << " "
                               << web().lastAlertMessage().toStdString();
    const PLMBinderDocumentPointer page = added.first();
    EXPECT_EQ(page->type(), PLMBinderDocument::WebArchiveType);
    EXPECT_EQ(page->title(), QStringLiteral("Harbour Notes"));
    EXPECT_EQ(page->pathExtension(), QStringLiteral("webarchive"));
    EXPECT_EQ(page->mediaSettings().value(PLMMediaOriginalURLKey).toUrl(), QUrl(pageAddress));
    const std::optional<PLMWebArchive> archive
        = PLMWebArchive::fromFile(contentPath(page, QStringLiteral("content.webarchive")));
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->mainResourceText().contains(QLatin1String("The ferry leaves at")));
    // The style sheet and the picture; the page itself is the main resource and is not counted.
    EXPECT_EQ(archive->subresourceCount(), 2);
    const PLMWebArchiveResource* picture
        = archive->resourceForURL(QUrl(server.baseAddress() + QStringLiteral("/harbour/boat.png")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(QImage::fromData(picture->data).width(), 8);
    EXPECT_TRUE(document->searchIndexStrings().value(page->uniqueID()).text.toString().contains(QLatin1String("dawn")));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char(',')).toStdString();

    // A web archive file is kept as it was served, or read as text when pages become text.
    added = importThroughSheet(server.baseAddress() + QStringLiteral("/saved/Lighthouse.webarchive"));
    ASSERT_EQ(added.size(), 1) << web().lastAlertMessage().toStdString();
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::WebArchiveType);
    // Named after the file, not after the title "Saved" of the page inside it.
    EXPECT_EQ(added.first()->title(), QStringLiteral("Lighthouse"));
    // Byte for byte the same, so the archive was not unpacked and written anew.
    EXPECT_EQ(documenttest::readBytes(contentPath(added.first(), QStringLiteral("content.webarchive"))), savedArchive);
    setDefault(PLMConvertWebArchivesToText, true);
    added = importThroughSheet(server.baseAddress() + QStringLiteral("/saved/Lighthouse.webarchive"));
    ASSERT_EQ(added.size(), 1) << web().lastAlertMessage().toStdString();
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::TextType);
    EXPECT_TRUE(
        document->mainTextStorageForBinderDocument(added.first())->string().contains(QLatin1String("Kept offline.")));
    EXPECT_EQ(bookmarkURL(added.first()), server.baseAddress() + QStringLiteral("/saved/Lighthouse.webarchive"));
    // Back to keeping pages, so that the cases below run as web archive imports.
    setDefault(PLMConvertWebArchivesToText, false);

    // Something that is no archive, served under the name, is refused.
    server.serveFile(QStringLiteral("saved/Fake.webarchive"), "<html>not an archive</html>");
    added = importThroughSheet(server.baseAddress() + QStringLiteral("/saved/Fake.webarchive"));
    EXPECT_TRUE(added.isEmpty());
    // value(0) gives an empty string for an empty list, so a missing alert fails here without
    // stopping the program.
    EXPECT_EQ(alerts.value(0), QStringLiteral("Download failed."));
    alerts.clear();

    // Without the certificate trusted the page is refused with the reason, nothing imported.
    setDefault(JXSecureWebRequests::TrustedCertificateAuthoritiesFileKey, QString());
    web().setArchiverDeadline(std::chrono::milliseconds(10000));
    added = importThroughSheet(pageAddress);
    EXPECT_TRUE(added.isEmpty());
    // A page that cannot be loaded has an alert of its own, unlike the "Download failed." of a
    // file.
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Error importing web page.")});
    EXPECT_TRUE(web().lastAlertMessage().contains(pageAddress)) << web().lastAlertMessage().toStdString();
    alerts.clear();

    // Offline (nothing listens at the address): a clear error, nothing imported.
    added = importThroughSheet(QStringLiteral("https://127.0.0.1:9/harbour/index.html"));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Error importing web page.")});
    EXPECT_TRUE(web().lastAlertMessage().contains(QLatin1String("failed with the following error")))
        << web().lastAlertMessage().toStdString();
}

// Beeps are counted through the whole test: one for the trash, a second for a document while pages
// are kept as web archives, and still two once pages become text.
TEST_F(WebPageImportWindowTest, TheCommandBeepsWhereWebItemsCannotGo)
{
    openWindow();
    const PLMBinderDocumentPointer trash = document->binderController()->trashFolder();
    ASSERT_TRUE(trash);
    platform::IndexSet rows;
    rows.add(binder().rowForItem(trash));
    binder().selectRowIndexes(rows);
    document->runCommand(platform::CommandId {u"orderFrontImportWebPageSheet"}, nullptr);
    EXPECT_EQ(beeps, 1);
    // The panel may not exist yet, so a null panel counts as hidden.
    EXPECT_FALSE(web().webImportPanel() && web().webImportPanel()->isVisible());

    // The same selection is tried under both settings. As a web archive the page cannot go here,
    // but as text it can, so the sheet opens.
    selectInBinder({QStringLiteral("s1")});
    setDefault(PLMConvertWebArchivesToText, false);
    document->runCommand(platform::CommandId {u"orderFrontImportWebPageSheet"}, nullptr);
    EXPECT_EQ(beeps, 2);
    setDefault(PLMConvertWebArchivesToText, true);
    document->runCommand(platform::CommandId {u"orderFrontImportWebPageSheet"}, nullptr);
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(web().webImportPanel());
    EXPECT_TRUE(web().webImportPanel()->isVisible());
    web().cancelImportWebPage();
    EXPECT_FALSE(web().webImportPanel()->isVisible());
}
