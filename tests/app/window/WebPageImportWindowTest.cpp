// Web import from a real HTTP server on 127.0.0.1: downloaded files become media items, pages text items,
// failures say so, a cancelled download changes nothing, and the command beeps where web items cannot go.
#include "WindowTestSupport.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderPasteboardServices.h"
#include "app/document/PLMImportServices.h"
#include "app/import/PLMImportPanelsController.h"
#include "app/import/PLMWebPageImporter.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "support/ExternalTool.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

class WebPageImportWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMImportPanelsController::install();
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {};
        });
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
        platform::Alert::setPresenter(m_previousAlerts);
        platform::setBeepHandler(m_previousBeep);
        ProjectWindowTest::TearDown();
        setImportControllerMaker(nullptr);
    }

    // Serves the folder "site" on a free port; false when the server did not come up.
    bool startServer()
    {
        const QString python = testtools::findTool(QStringLiteral("python3"));
        if (python.isEmpty())
            return false;
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(python,
            {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), site()});
        if (!m_server.waitForStarted(10000))
            return false;
        static const QRegularExpression port(QStringLiteral("port (\\d+)"));
        QByteArray output;
        waitUntil([&] {
            output += m_server.readAll();
            return port.match(QString::fromLatin1(output)).hasMatch();
        });
        const QRegularExpressionMatch match = port.match(QString::fromLatin1(output));
        if (!match.hasMatch())
            return false;
        base = QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1));
        return true;
    }
    QString site() const { return folder.filePath(QStringLiteral("site")); }
    void serve(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(site());
        QFile file(QDir(site()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray png()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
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
        painter.end();
        return bytes;
    }

    PLMWebPageImporter& web()
    {
        auto* controller = dynamic_cast<PLMImportPanelsController*>(document->importController());
        EXPECT_TRUE(controller);
        return controller->webPageImporter();
    }
    QSet<PLMBinderDocumentPointer> allItems() const
    {
        QSet<PLMBinderDocumentPointer> items;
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
        selectInBinder({QStringLiteral("Research")});
        const QSet<PLMBinderDocumentPointer> before = allItems();
        document->performAction(QStringLiteral("orderFrontImportWebPageSheet"), nullptr);
        EXPECT_TRUE(web().webImportPanel() && web().webImportPanel()->isVisible());
        if (!web().webImportPanel())
            return {};
        web().webURLTextField()->setText(address);
        web().webTitleTextField()->setText(title);
        web().importWebPage();
        EXPECT_FALSE(web().webImportPanel()->isVisible());
        const QSet<PLMBinderDocumentPointer> added = allItems() - before;
        return PLMBinderDocumentList(added.begin(), added.end());
    }
    QString bookmarkURL(const PLMBinderDocumentPointer& added) const
    {
        for (const QVariant& bookmark : added->bookmarks()) {
            const QVariantMap map = bookmark.toMap();
            if (map.value(PLMBookmarkTitleKey) == QLatin1String("Original URL"))
                return map.value(PLMBookmarkURLStringKey).toString();
        }
        return QString();
    }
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
    const auto downloadFolders
        = [] { return QDir::temp().entryList({QStringLiteral("plum-download-*")}, QDir::Dirs | QDir::NoDotAndDotDot); };
    const QStringList foldersBefore = downloadFolders();

    PLMBinderDocumentList added = importThroughSheet(base + QStringLiteral("IMG.PNG"));
    ASSERT_EQ(added.size(), 1) << "beeps " << beeps << " " << alerts.join(QLatin1Char(',')).toStdString()
                               << web().lastAlertMessage().toStdString();
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::ImageType);
    EXPECT_EQ(added.first()->title(), QStringLiteral("IMG"));
    EXPECT_EQ(added.first()->pathExtension(), QStringLiteral("PNG"));
    EXPECT_TRUE(QImage(contentPath(added.first(), QStringLiteral("content.PNG"))).width() == 8);
    EXPECT_EQ(bookmarkURL(added.first()), base + QStringLiteral("IMG.PNG"));

    added = importThroughSheet(base + QStringLiteral("paper.pdf"), QStringLiteral("The Paper"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::PDFType);
    EXPECT_EQ(added.first()->title(), QStringLiteral("The Paper"));
    EXPECT_TRUE(QFile(contentPath(added.first(), QStringLiteral("content.pdf"))).size() > 100);

    // An address already escaped is fetched as written, not escaped twice.
    added = importThroughSheet(base + QStringLiteral("two%20words.png"));
    ASSERT_EQ(added.size(), 1) << alerts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(added.first()->title(), QStringLiteral("two words"));

    // A page becomes a text item.
    added = importThroughSheet(base + QStringLiteral("page.html"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(added.first()->title(), QStringLiteral("Hello Page"));
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(added.first());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->string().contains(QLatin1String("Some bold words."))) << text->string().toStdString();
    EXPECT_EQ(bookmarkURL(added.first()), base + QStringLiteral("page.html"));
    EXPECT_EQ(document->searchIndexStrings().value(added.first()->uniqueID()).text, text->string());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A missing file: the download fails and nothing is added.
    added = importThroughSheet(base + QStringLiteral("missing.png"));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Download failed.")});
    EXPECT_FALSE(web().lastAlertMessage().isEmpty());

    // A cancelled download adds nothing and says nothing.
    alerts.clear();
    web().setDownloadObserver([this] { web().cancelDownload(); });
    added = importThroughSheet(base + QStringLiteral("IMG.PNG"));
    web().setDownloadObserver({});
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
    // Each download's private folder went with its import.
    EXPECT_EQ(downloadFolders(), foldersBefore);

    // A dropped address lands at the drop place, titled from the drag when the page has none.
    serve(QStringLiteral("untitled.html"), "<html><body><p>No title here.</p></body></html>");
    const std::optional<PLMBinderDocumentPointer> dropped = document->importWebFileAtURL_intoParent_atIndex_title(
        QUrl(base + QStringLiteral("untitled.html")), item(QStringLiteral("Research")), 0, QStringLiteral("Dragged"));
    ASSERT_TRUE(dropped && *dropped);
    EXPECT_EQ((*dropped)->title(), QStringLiteral("Dragged"));
    EXPECT_EQ(item(QStringLiteral("Research"))->binderChildAtIndex(0), *dropped);
}

TEST_F(WebPageImportWindowTest, TheCommandBeepsWhereWebItemsCannotGo)
{
    openWindow();
    const PLMBinderDocumentPointer trash = document->binderController()->trashFolder();
    ASSERT_TRUE(trash);
    platform::IndexSet rows;
    rows.add(binder().rowForItem(trash));
    binder().selectRowIndexes(rows);
    document->performAction(QStringLiteral("orderFrontImportWebPageSheet"), nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(web().webImportPanel() && web().webImportPanel()->isVisible());

    selectInBinder({QStringLiteral("s1")});
    setDefault(PLMConvertWebArchivesToText, false);
    document->performAction(QStringLiteral("orderFrontImportWebPageSheet"), nullptr);
    EXPECT_EQ(beeps, 2);
    setDefault(PLMConvertWebArchivesToText, true);
    document->performAction(QStringLiteral("orderFrontImportWebPageSheet"), nullptr);
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(web().webImportPanel());
    EXPECT_TRUE(web().webImportPanel()->isVisible());
    web().cancelImportWebPage();
    EXPECT_FALSE(web().webImportPanel()->isVisible());
}
