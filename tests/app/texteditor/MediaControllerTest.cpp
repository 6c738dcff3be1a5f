// The media viewer: which view a file gets, PDF navigation and page layouts, view settings kept in the
// project's UI state, saved web pages drawn from their own resources, the navigation rules of the web view,
// and the view state handed back to an item's media settings.
#include "app/texteditor/PLMMediaController.h"

#include "../document/DocumentTestSupport.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/texteditor/PLMMediaImageView.h"

#include "app/projectfiles/PLMWebArchive.h"
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "framework/media/JXImageViewToolsController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"
#include "support/FakeMediaBackend.h"
#include "support/InMemoryUIStates.h"
#include "support/TemporaryFolder.h"
#include "tests/support/PictureBytes.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace mediacontrollertest {

// A PDF of the given number of pages, each naming its number.
void writePDF(const QString& path, int pages)
{
    documenttest::writeBytes(path, testpictures::numberedPages(pages, QPointF(200, 400)));
}

// The default size is not square on purpose of use: a quarter turn of 40 x 30 gives 30 x 40, which
// the image test can tell apart.
QByteArray pngBytes(const QColor& color, QSize size = QSize(40, 30))
{
    return testpictures::png(size, color);
}

// Each part of the page serves a check: the title is read back, the class takes its colour from
// the style sheet, the picture is asked for by a relative address, and the script would replace
// the title if it ran.
const QByteArray PageHTML = "<html><head><title>Archived Page</title>"
                            "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"></head>"
                            "<body><h1 class=\"headline\">Saved Headline</h1><p><img src=\"images/pic.png\"></p>"
                            "<script>document.title = 'Changed by a script';</script>"
                            "<p><a href=\"http://example.com/next\">Next</a></p></body></html>";
const QByteArray PageCSS = ".headline { color: #ff0000; }";

// The colour of the first headline's characters.
QColor headlineColour(const QTextDocument& document)
{
    // The style sheet's colour ends up in the character format of the text, so the first fragment
    // of the headline's block is enough to read it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(QLatin1String("Saved Headline")))
            return block.begin().fragment().charFormat().foreground().color();
    // An invalid colour equals no real one, so a page without the headline fails the comparison
    // with red.
    return {};
}

} // namespace mediacontrollertest

using namespace mediacontrollertest;

// Gives each test a viewer whose surroundings are all under the test's control: UI states held in
// memory, a playback engine driven by hand, and beeps and opened addresses recorded instead of
// carried out.
class MediaController : public TemporaryFolderTest {
protected:
    // The handlers and the engine maker are installed before the viewer is made, so that whatever
    // it asks for from its construction on comes from the test.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            openedURLs.append(url);
            return true;
        });
        // The player plays through an engine the tests drive, answering each load at once.
        JXMediaBackend::setDefaultMaker([this] {
            // The engine belongs to whoever asked for it; the fixture keeps a plain pointer to it
            // for driving playback. Each further engine made replaces that pointer, so it means
            // the latest one.
            auto fake = std::make_unique<FakeMediaBackend>();
            fake->answersAtOnce = true;
            backend = fake.get();
            return fake;
        });
        media = std::make_unique<PLMMediaController>();
        // The viewer is never shown as a window here, so its views get a definite size to lay out
        // and draw in.
        media->tabView()->resize(600, 500);
        media->setMainDocument_isQuickReferencePanel(&document, false);
    }

    // The viewer goes first, while the handlers and the document it was given still exist. The
    // handlers hold this fixture and the preferences are shared by the whole process, so both are
    // undone for the tests after.
    void TearDown() override
    {
        media.reset();
        JXMediaBackend::setDefaultMaker(nullptr);
        platform::Workspace::setURLOpener(nullptr);
        platform::setBeepHandler(m_previousBeep);
        platform::UserDefaults::standard().removeObject(PLMAllowNavigationInWebPages);
        platform::UserDefaults::standard().removeObject(PLMQuickTimeBacktrackAmount);
        TemporaryFolderTest::TearDown();
    }

    QString writePNG(const QString& name) const { return writeFile(name, pngBytes(Qt::blue)); }

    // A web archive made by the outside property-list tool from its XML form.
    QString writeWebArchive(const QString& name)
    {
        // The stated return types make both lambdas hand back finished bytes even where Qt's +
        // builds a lazy expression that refers to temporaries.
        auto dataElement
            = [](const QByteArray& bytes) -> QByteArray { return "<data>" + bytes.toBase64() + "</data>"; };
        auto resource = [&](const QByteArray& data, const char* mime, const char* url) -> QByteArray {
            return "<dict><key>WebResourceData</key>" + dataElement(data) + "<key>WebResourceMIMEType</key><string>"
                + mime + "</string><key>WebResourceTextEncodingName</key><string>UTF-8</string>"
                + "<key>WebResourceURL</key><string>" + url + "</string></dict>";
        };
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                          "<plist version=\"1.0\"><dict><key>WebMainResource</key>")
            + resource(PageHTML, "text/html", "http://example.com/page/index.html")
            + "<key>WebSubresources</key><array>" + resource(PageCSS, "text/css", "http://example.com/page/style.css")
            + resource(pngBytes(Qt::green), "image/png", "http://example.com/page/images/pic.png")
            + "</array></dict></plist>\n";
        const QString source = writeFile(name + QStringLiteral(".xml"), xml);
        const QString archive = pathFor(name);
        const testtools::ToolResult result = testtools::runTool(
            QStringLiteral("plistutil"), {QStringLiteral("-i"), source, QStringLiteral("-o"), archive});
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        // The binary property list starts with these characters, which shows that the tool
        // converted the XML and did not just copy it.
        EXPECT_TRUE(readFile(archive).startsWith("bplist00"));
        return archive;
    }

    // Null when the viewer was given a web view of another class; the tests that use it count on
    // the plain one being in place.
    PLMStandInWebView* web() const { return dynamic_cast<PLMStandInWebView*>(media->webView()); }
    PLMMediaPDFView* pdf() const { return dynamic_cast<PLMMediaPDFView*>(media->pdfView()); }

    // Declared before the viewer, which is handed its address, so that it is also destroyed after
    // it.
    InMemoryUIStates document;
    std::unique_ptr<PLMMediaController> media;
    FakeMediaBackend* backend = nullptr;
    int beeps = 0;
    QList<QUrl> openedURLs;

private:
    std::function<void()> m_previousBeep;
};

// Runs a table of files through one viewer and compares the result, the document type and the
// selected tab, then looks closer at the text, player and preview tabs.
TEST_F(MediaController, EachFileGetsTheViewOfItsType)
{
    REQUIRE_TOOL("python3");
    const QString pdfPath = pathFor(QStringLiteral("Doc.pdf"));
    writePDF(pdfPath, 2);
    const QString png = writePNG(QStringLiteral("Picture.png"));
    const QString wav = pathFor(QStringLiteral("Sound.wav"));
    // Python writes one second of silence: 8000 frames of one 16-bit channel at 8000 frames a
    // second. The doubled backslashes leave the escapes for Python to read.
    const testtools::ToolResult made = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import wave,sys\nw=wave.open(sys.argv[1],'wb')\nw.setnchannels(1)\nw.setsampwidth(2)\n"
                           "w.setframerate(8000)\nw.writeframes(b'\\0\\0'*8000)\nw.close()"),
            wav});
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    const QString archive = writeWebArchive(QStringLiteral("Page.webarchive"));
    const QString mht = writeFile(QStringLiteral("Page.mht"),
        "Content-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: "
        "text/html\r\n\r\n<p>x</p>\r\n--b--\r\n");
    // The bytes are the UTF-8 form of the accented letters, which the text tab has to decode.
    const QString text = writeFile(QStringLiteral("Notes.txt"), "Plain words, \xc3\xa9t\xc3\xa9.");
    // The length is given because the data holds zero bytes, at the first of which a plain string
    // would end: 6 letters, 2 zeros, 3 bytes and 5 more characters make 16.
    const QString unknown = writeFile(QStringLiteral("Data.xyz"), QByteArray("PLMRAW\0\0\x07\xfe\xfd data", 16));
    // The capital extension checks that the shortcut is recognised whatever its case.
    const QString lnk = writeFile(QStringLiteral("Shortcut.LNK"), "L");
    const QString link = pathFor(QStringLiteral("Link to doc"));
    // The link's own name has no extension, though the file it leads to is a PDF.
    ASSERT_TRUE(QFile::link(pdfPath, link));

    // The type is what the caller asks for, with -1 leaving the choice to the viewer; the document
    // type is what the viewer must report afterwards, -1 when it shows only a message.
    struct Case {
        QString path;
        qint64 type;
        bool quickLook;
        bool shown;
        qint64 documentType;
        QString tab;
    };
    // The asked type does not always win: the link to a PDF is asked for as 22 and still gets the
    // preview, type 26. The shortcut is shown only when asked for as 26. Plain text moves from its
    // own tab to the preview when the Quick Look switch is on, and a file of unknown extension
    // goes to the preview too.
    const QList<Case> cases {
        {link, 22, false, true, 26, QStringLiteral("LINK")},
        {lnk, 22, false, false, -1, QStringLiteral("MESSAGE")},
        {lnk, 26, false, true, 26, QStringLiteral("LINK")},
        {text, -1, false, true, 20, QStringLiteral("TEXT")},
        {text, -1, true, true, 26, QStringLiteral("LINK")},
        {pdfPath, -1, false, true, 22, QStringLiteral("PDF")},
        {png, -1, false, true, 21, QStringLiteral("IMAGE")},
        {wav, -1, false, true, 23, QStringLiteral("QUICKTIME")},
        {archive, -1, false, true, 24, QStringLiteral("WEB")},
        {mht, -1, false, true, 24, QStringLiteral("WEB")},
        {unknown, -1, false, true, 26, QStringLiteral("LINK")},
        {pathFor(QStringLiteral("Missing.pdf")), 22, false, false, -1, QStringLiteral("MESSAGE")},
    };
    for (const Case& c : cases) {
        // Clearing first makes each row start from an empty viewer, as a file that is already
        // shown keeps its present view.
        media->clearMedia();
        media->setLoadsTextWithQuickLook(c.quickLook);
        EXPECT_EQ(media->showMediaFileAtPath_type_options(c.path, c.type, {}), c.shown) << c.path.toStdString();
        EXPECT_EQ(media->documentType(), c.documentType) << c.path.toStdString();
        EXPECT_EQ(media->selectedTab(), c.tab) << c.path.toStdString();
        if (!c.shown) {
            // A file that could not be shown leaves no address behind, so the viewer does not go
            // on naming the one before it.
            EXPECT_EQ(media->messageView()->stringValue(), QStringLiteral("File Not Found"));
            EXPECT_TRUE(media->mediaURL().isEmpty());
        }
    }
    // The text tab shows the plain text, read-only; the player starts where the settings say.
    media->clearMedia();
    media->setLoadsTextWithQuickLook(false);
    media->showMediaFileAtPath_type_options(text, -1, {});
    EXPECT_EQ(media->textView()->textStorage()->string(), QStringLiteral("Plain words, \u00e9t\u00e9."));
    EXPECT_FALSE(media->textView()->isEditable());
    media->clearMedia();
    // (The player starts on the whole second.)
    media->showMediaFileAtPath_type_options(wav, -1, {{QStringLiteral("MediaPlaybackPosition"), 12.7}});
    EXPECT_DOUBLE_EQ(media->activeMediaPlayerView()->currentTimeInSeconds(), 12);
    EXPECT_EQ(media->docTypeTextField()->text(), QStringLiteral("Media"));
    // A preview names the file by its title with the extension.
    media->clearMedia();
    media->showMediaFileAtPath_type_options(unknown, 26, {{QStringLiteral("LinkedFileTitle"), QStringLiteral("Raw")}});
    EXPECT_EQ(media->linkedFileView()->title(), QStringLiteral("Raw.xyz"));
    EXPECT_EQ(media->linkedFileView()->filePath(), unknown);
}

TEST_F(MediaController, PagesOfAPDFFromTheOfficeSuite)
{
    REQUIRE_TOOL("soffice");
    // A page break follows each line but the last, where the brace that closes the RTF group
    // stands instead, so no empty sixth page comes out.
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int page = 1; page <= 5; ++page)
        rtf += "Page number " + QByteArray::number(page) + (page < 5 ? "\\page " : "}");
    const QString source = writeFile(QStringLiteral("Five.rtf"), rtf);
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(source, QStringLiteral("pdf"), folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    const QString pdfPath = pathFor(QStringLiteral("Five.pdf"));
    // The name becomes the prefix of the keys in the document's UI states, as in
    // Main.PDFDisplayMode below.
    media->setAutosaveName(QStringLiteral("Main"));

    ASSERT_TRUE(media->showMediaFileAtPath_type_options(pdfPath, 22, {}));
    EXPECT_TRUE(media->inPDFMode());
    EXPECT_EQ(media->selectedFooterTab(), QStringLiteral("PDF"));
    EXPECT_EQ(media->PDFPageCountTextField()->text(), QStringLiteral("1 of 5 pages"));
    EXPECT_FALSE(media->pdfBackButton()->isEnabled());
    EXPECT_TRUE(media->pdfForwardButton()->isEnabled());
    EXPECT_FALSE(pdf()->drawnPage().isNull());

    // Page numbers given to this method and shown in the fields count from 1, while the view's
    // page index and the saved PDFPage count from 0.
    media->goToPDFPage(2);
    EXPECT_EQ(media->PDFPageCountTextField()->text(), QStringLiteral("2 of 5 pages"));
    EXPECT_EQ(media->goToPDFPageTextField()->text(), QStringLiteral("2"));
    EXPECT_TRUE(media->pdfBackButton()->isEnabled());
    EXPECT_TRUE(media->pdfForwardButton()->isEnabled());
    media->goToPDFPage(5);
    EXPECT_FALSE(media->pdfForwardButton()->isEnabled());
    for (int outOfRange : {0, 6}) {
        media->goToPDFPage(outOfRange);
        // A number outside 1 to 5 beeps and leaves the view on the last page, index 4. The two
        // beeps counted after the loop are for 0 and 6, so the valid moves before were silent.
        EXPECT_EQ(media->pdfView()->currentPageIndex(), 4);
    }
    EXPECT_EQ(beeps, 2);

    // Page layouts: tags 3003/3004 switch single and two pages, 3005/3006 continuous and page breaks.
    struct Layout {
        int from;
        int tag;
        int to;
    };
    // A mode is 2 for facing pages plus 1 for continuous scrolling, and each tag sets one of the
    // two parts and keeps the other. From 1, tag 3004 adds the facing pages and gives 3; from 3,
    // tag 3006 takes the scrolling away and gives 2. A tag that already holds, such as 3004 from
    // 2, changes nothing.
    for (const Layout& l : {Layout {0, 3004, 2}, Layout {1, 3004, 3}, Layout {2, 3004, 2}, Layout {2, 3003, 0},
             Layout {3, 3003, 1}, Layout {0, 3003, 0}, Layout {0, 3005, 1}, Layout {2, 3005, 3}, Layout {1, 3005, 1},
             Layout {1, 3006, 0}, Layout {3, 3006, 2}, Layout {2, 3006, 2}}) {
        // The starting mode is set on the view itself, so no row depends on the one before it.
        media->pdfView()->setDisplayMode(l.from);
        if (l.tag <= 3004)
            media->togglePDFPagesMode(l.tag);
        else
            media->togglePDFContinuousMode(l.tag);
        EXPECT_EQ(media->pdfView()->displayMode(), l.to) << l.from << " " << l.tag;
        // The saved value is checked after every row, also after those where the mode stays as it
        // was.
        EXPECT_EQ(document.states.value(QStringLiteral("Main.PDFDisplayMode")).toLongLong(), l.to);
        EXPECT_EQ(media->PDFViewUsesFacingPages(), l.to >= 2);
        EXPECT_EQ(media->PDFViewUsesPageBreaks(), l.to % 2 == 0);
    }

    // Showing the shown file again keeps its page and zoom whatever the settings say.
    media->goToPDFPage(3);
    // The page and the zoom both differ from a fresh view's, so the next call would be noticed if
    // it reset either of them.
    media->zoomIn();
    const double zoomed = media->pdfView()->scaleFactor();
    EXPECT_GT(zoomed, 1.0);
    EXPECT_TRUE(media->showMediaFileAtPath_type_options(pdfPath, 22, {{QStringLiteral("PDFPage"), qint64(0)}}));
    EXPECT_EQ(media->pdfView()->currentPageIndex(), 2);
    EXPECT_DOUBLE_EQ(media->pdfView()->scaleFactor(), zoomed);
    QVariantMap settings;
    // The viewer writes its state into the caller's map. Page 3 is saved as index 2, and the
    // second viewer below, given only that map, shows "3 of 5 pages".
    EXPECT_TRUE(media->updateMediaSettings_withCurrentViewSettingsForType(settings, 22));
    EXPECT_EQ(settings.value(QStringLiteral("PDFPage")).toLongLong(), 2);

    // Another viewer opens the file at the saved page.
    PLMMediaController other;
    other.showMediaFileAtPath_type_options(pdfPath, 22, settings);
    EXPECT_EQ(other.PDFPageCountTextField()->text(), QStringLiteral("3 of 5 pages"));
}

TEST_F(MediaController, AOnePagePDFOpensAtItsTopWhateverPageIsSaved)
{
    const QString path = pathFor(QStringLiteral("One.pdf"));
    writePDF(path, 1);
    // The saved index 3 lies beyond the only page, so the viewer has to fall back to index 0.
    ASSERT_TRUE(media->showMediaFileAtPath_type_options(path, 22, {{QStringLiteral("PDFPage"), qint64(3)}}));
    EXPECT_EQ(media->pdfView()->currentPageIndex(), 0);
    EXPECT_EQ(media->PDFPageCountTextField()->text(), QStringLiteral("1 of 1 pages"));
    EXPECT_FALSE(media->pdfForwardButton()->isEnabled());
    // A damaged PDF says so instead of showing an empty page.
    const QString damaged = writeFile(QStringLiteral("Damaged.pdf"), "%PDF-1.4 nothing more");
    // The result is true although nothing could be drawn: the file exists, and the message tab
    // explains the rest. A missing file gives false.
    EXPECT_TRUE(media->showMediaFileAtPath_type_options(damaged, 22, {}));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("MESSAGE"));
    EXPECT_FALSE(media->messageView()->stringValue().isEmpty());
}

// These tests use a project on disk, where the other fixture keeps its UI states in memory, so
// that what is written to the settings file can be read.
class MediaControllerProject : public ProjectDocumentTest { };

// One viewer with a name changes its settings, one without a name changes them differently, and
// the project's file and a third viewer must show only the first one's.
TEST_F(MediaControllerProject, PDFViewSettingsAreSavedInTheProjectUnderTheAutosaveName)
{
    REQUIRE_TOOL("python3");
    documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Media.plum")));
    builder.write();
    std::shared_ptr<PLMMainDocument> project = open(builder.path);
    ASSERT_TRUE(project);
    const QString pdfPath = pathFor(QStringLiteral("Doc.pdf"));
    writePDF(pdfPath, 3);
    {
        PLMMediaController media;
        media.setMainDocument_isQuickReferencePanel(project.get(), false);
        media.setAutosaveName(QStringLiteral("MainEditor"));
        media.showMediaFileAtPath_type_options(pdfPath, 22, {});
        // One zoom step takes the scale from 1 to 1.25, and that is the value saved even though
        // automatic scaling is turned on after it.
        media.zoomIn();
        media.togglePDFViewAutoScales();
        // Tag 3004 leads to mode 3 only from a continuous mode, so the expected 3 also shows that
        // a new viewer starts with continuous scrolling.
        media.togglePDFPagesMode(3004);
    }
    {
        // Without a name nothing is kept.
        PLMMediaController unnamed;
        unnamed.setMainDocument_isQuickReferencePanel(project.get(), false);
        // The zoom and the mode set here differ from the first viewer's, so if they were kept they
        // would change a value or add an entry in the list read below.
        unnamed.showMediaFileAtPath_type_options(pdfPath, 22, {});
        unnamed.zoomIn();
        unnamed.zoomIn();
        unnamed.togglePDFContinuousMode(3006);
    }
    // Writes the UI settings out now, as the check reads the file and not the project in memory.
    project->forceUISettingsSave();
    const QString plist = QDir(builder.path).filePath(QStringLiteral("Settings/ui.plist"));
    // Python's own reader opens the file, so the check does not lean on the program's
    // property-list code. It prints each key with the type of its value, which also pins the
    // switch as a boolean and the scale as a real number.
    const testtools::ToolResult read = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys\nd=plistlib.load(open(sys.argv[1],'rb'))\n"
                           "print(sorted((k,type(v).__name__,v) for k,v in d.items() if 'PDF' in k))"),
            plist});
    ASSERT_EQ(read.exitCode, 0) << read.standardError.toStdString();
    EXPECT_EQ(read.standardOutput.trimmed(),
        "[('MainEditor.PDFAutoScales', 'bool', True), ('MainEditor.PDFDisplayMode', 'int', 3), "
        "('MainEditor.PDFScale', 'float', 1.25)]");

    // The settings are back as soon as the name is set, before any file is shown, and showing one
    // must leave them as they are.
    PLMMediaController restored;
    restored.setMainDocument_isQuickReferencePanel(project.get(), false);
    restored.setAutosaveName(QStringLiteral("MainEditor"));
    EXPECT_DOUBLE_EQ(restored.pdfView()->scaleFactor(), 1.25);
    EXPECT_TRUE(restored.pdfView()->autoScales());
    EXPECT_EQ(restored.pdfView()->displayMode(), 3);
    restored.showMediaFileAtPath_type_options(pdfPath, 22, {});
    const QVariantMap current = restored.currentSettings();
    EXPECT_EQ(current.value(QStringLiteral("PDFDisplayMode")).toLongLong(), 3);
    EXPECT_EQ(current.value(QStringLiteral("PDFAutoScales")).toBool(), true);
}

// The archive must be enough by itself: its style sheet colours the headline, its picture
// satisfies the page, and nothing is refused. The test then follows link clicks and the footer's
// link to the browser.
TEST_F(MediaController, AWebArchiveIsDrawnFromItsOwnResourcesWithoutScripts)
{
    REQUIRE_TOOL("plistutil");
    const QString archive = writeWebArchive(QStringLiteral("Page.webarchive"));
    ASSERT_TRUE(media->showMediaFileAtPath_type_options(archive, 24, {}));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("WEB"));
    EXPECT_EQ(media->selectedFooterTab(), QStringLiteral("WEB"));
    EXPECT_EQ(media->webProgressIndicator(), nullptr);
    // The page's script would have set another title, so this one also shows that it did not run.
    EXPECT_EQ(media->webView()->title(), QStringLiteral("Archived Page"));
    EXPECT_FALSE(web()->scriptsEnabled());
    const QImage drawn = web()->grab().toImage(); // pictures are asked for when the page is laid out
    EXPECT_TRUE(web()->refusedResources().isEmpty()) << web()->refusedResources().join(u' ').toStdString();
    EXPECT_EQ(headlineColour(*web()->document()), QColor(Qt::red));
    // Without an address in the settings the footer has nothing to open, so its link is disabled
    // and carries a general label.
    EXPECT_FALSE(media->webLinkField()->isEnabled());
    EXPECT_EQ(media->webLinkField()->text(), QStringLiteral("Web Archive Document"));
    // With this variable set, the drawn page is also saved in the folder it names, for looking at;
    // the checks do not depend on it.
    if (qEnvironmentVariableIsSet("PLM_MEDIA_SCREENSHOTS"))
        web()->grab().save(qEnvironmentVariable("PLM_MEDIA_SCREENSHOTS") + QStringLiteral("/webarchive.png"));

    // A link click opens the default browser unless navigation in pages is allowed.
    web()->clickLink(QUrl(QStringLiteral("http://example.com/next")));
    EXPECT_EQ(openedURLs, QList<QUrl> {QUrl(QStringLiteral("http://example.com/next"))});
    platform::UserDefaults::standard().setBool(PLMAllowNavigationInWebPages, true);
    web()->clickLink(QUrl(QStringLiteral("http://example.com/other")));
    // Still 1: the preference is read at the click, so the page already open follows it and the
    // second address does not go to the browser.
    EXPECT_EQ(openedURLs.size(), 1);

    // With the page's address the footer link opens it.
    media->clearMedia();
    media->showMediaFileAtPath_type_options(
        archive, 24, {{QStringLiteral("OriginalURL"), QStringLiteral("http://example.com/page/index.html")}});
    EXPECT_TRUE(media->webLinkField()->isEnabled());
    media->webLinkField()->click();
    EXPECT_EQ(openedURLs.last(), QUrl(QStringLiteral("http://example.com/page/index.html")));
}

TEST_F(MediaController, MHTMLAndHTMLFilesRenderWithoutReachingOtherFiles)
{
    REQUIRE_TOOL("python3");
    const QString mht = pathFor(QStringLiteral("Saved.mht"));
    const testtools::ToolResult made = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import sys\nfrom email.mime.multipart import MIMEMultipart\n"
                "from email.mime.text import MIMEText\nfrom email.mime.image import MIMEImage\n"
                "m=MIMEMultipart('related')\nh=MIMEText(sys.argv[2],'html','utf-8')\n"
                "h['Content-Location']='http://example.com/saved.html'\nm.attach(h)\n"
                "c=MIMEText(sys.argv[3],'css','utf-8')\nc['Content-Location']='http://example.com/style.css'\n"
                "m.attach(c)\ni=MIMEImage(open(sys.argv[4],'rb').read(),'png')\n"
                "i['Content-Location']='http://example.com/images/pic.png'\nm.attach(i)\n"
                "open(sys.argv[1],'wb').write(m.as_bytes())"),
            mht, QString::fromUtf8(PageHTML), QString::fromUtf8(PageCSS), writePNG(QStringLiteral("pic.png"))});
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    // No type is asked for, so the viewer has to know the web page by its extension.
    ASSERT_TRUE(media->showMediaFileAtPath_type_options(mht, -1, {}));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("WEB"));
    EXPECT_EQ(media->webView()->title(), QStringLiteral("Archived Page"));
    const QImage drawn = web()->grab().toImage(); // pictures are asked for when the page is laid out
    EXPECT_TRUE(web()->refusedResources().isEmpty()) << web()->refusedResources().join(u' ').toStdString();
    EXPECT_EQ(headlineColour(*web()->document()), QColor(Qt::red));
    if (qEnvironmentVariableIsSet("PLM_MEDIA_SCREENSHOTS"))
        web()->grab().save(qEnvironmentVariable("PLM_MEDIA_SCREENSHOTS") + QStringLiteral("/mht.png"));

    // An HTML file is read as HTML (not as archive data); a picture beside it is not read.
    const QString html = writeFile(QStringLiteral("Page.html"), PageHTML);
    media->clearMedia();
    ASSERT_TRUE(media->showMediaFileAtPath_type_options(html, 24, {}));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("WEB"));
    EXPECT_EQ(media->webView()->title(), QStringLiteral("Archived Page"));
    web()->grab(); // pictures are asked for when the page is laid out
    // Unlike the archives, a lone HTML file brings no picture with it, so the request must turn up
    // in the refused list. Only the end of the address is compared.
    EXPECT_TRUE(web()->refusedResources().join(u'\n').contains(QStringLiteral("images/pic.png")))
        << web()->refusedResources().join(u' ').toStdString();
    EXPECT_FALSE(web()->scriptsEnabled());
    if (qEnvironmentVariableIsSet("PLM_MEDIA_SCREENSHOTS"))
        web()->grab().save(qEnvironmentVariable("PLM_MEDIA_SCREENSHOTS") + QStringLiteral("/html.png"));

    // Other extensions and damaged archives say what went wrong.
    media->clearMedia();
    const QString odd = writeFile(QStringLiteral("Page.weird"), "x");
    // Asking for type 24 sends the file to the web loader in spite of its extension. As with the
    // damaged PDF, the result is true and the message tab carries the error.
    EXPECT_TRUE(media->showMediaFileAtPath_type_options(odd, 24, {}));
    EXPECT_EQ(media->messageView()->stringValue(), QStringLiteral("Unknown Web Archive Format (.weird)"));
    media->clearMedia();
    const QString broken = writeFile(QStringLiteral("Broken.webarchive"), "bplist00 broken");
    EXPECT_TRUE(media->showMediaFileAtPath_type_options(broken, 24, {}));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("MESSAGE"));
    EXPECT_EQ(media->messageView()->stringValue(), QStringLiteral("Failed to Load Web Archive"));
}

// The decision is a static method of its four arguments, so the rules are checked without a
// viewer, a page or a preference.
TEST(MediaControllerNavigation, RulesOfTheWebView)
{
    using Type = PLMMediaWebViewing::NavigationType;
    using Decision = PLMMediaController::NavigationDecision;
    // The two flags tell whether the address wants a window of its own and whether navigation in
    // pages is allowed.
    struct Case {
        const char* url;
        Type type;
        bool newWindow;
        bool allowed;
        Decision decision;
    };
    // The ignored address needs both its host and its path to match, and that rule comes first:
    // the second row is a click with navigation off, yet it is ignored and not sent to the
    // browser. With navigation off, clicks and forms go to the browser while going back, reloading
    // and other loads stay in the view. A click that wants a new window goes to the browser even
    // with navigation on.
    for (const Case& c : {
             Case {"https://www.facebook.com/tr?id=1", Type::Other, false, true, Decision::Ignore},
             Case {"https://www.facebook.com/tr/x", Type::LinkClicked, false, false, Decision::Ignore},
             Case {"https://www.facebook.com/page", Type::LinkClicked, false, true, Decision::Use},
             Case {"https://facebook.example.com/tr", Type::Other, false, true, Decision::Use},
             Case {"http://example.com/", Type::LinkClicked, false, false, Decision::OpenInBrowser},
             Case {"http://example.com/", Type::FormSubmitted, false, false, Decision::OpenInBrowser},
             Case {"http://example.com/", Type::FormResubmitted, false, false, Decision::OpenInBrowser},
             Case {"http://example.com/", Type::BackForward, false, false, Decision::Use},
             Case {"http://example.com/", Type::Reload, false, false, Decision::Use},
             Case {"http://example.com/", Type::Other, false, false, Decision::Use},
             Case {"http://example.com/", Type::LinkClicked, false, true, Decision::Use},
             Case {"http://example.com/", Type::Other, true, false, Decision::Use},
             Case {"http://example.com/", Type::LinkClicked, true, true, Decision::OpenInBrowser},
         }) {
        EXPECT_EQ(
            PLMMediaController::navigationPolicy(QUrl(QString::fromLatin1(c.url)), c.type, c.newWindow, c.allowed),
            c.decision)
            << c.url << " " << int(c.type);
    }
}

// Settings go into the viewer, the view is changed, and the settings that come out must describe
// what is now shown, for a picture and then for the player.
TEST_F(MediaController, ViewStateGoesBackToTheMediaSettings)
{
    const QString png = writePNG(QStringLiteral("Picture.png"));
    ASSERT_TRUE(media->showMediaFileAtPath_type_options(png, 21,
        {{QStringLiteral("ImageScaleFactor"), 1.5}, {QStringLiteral("ImageRotation"), qint64(90)},
            {QStringLiteral("ImageFlippedHorizontally"), true}, {QStringLiteral("ImageScalesProportionally"), false}}));
    EXPECT_EQ(media->docTypeTextField()->text(), QStringLiteral("Image Document (150%)"));
    EXPECT_FALSE(media->currentImage().isNull());
    // Rotated a quarter turn: 30 x 40 drawn at 150 percent.
    EXPECT_EQ(media->imageView()->drawnImageSize(), QSizeF(45, 60));
    // Its menu reaches the image tools.
    auto* shown = dynamic_cast<PLMMediaImageView*>(media->imageView());
    // The viewer hands out only its general image interface; the menu belongs to the concrete
    // view, so the cast has to succeed before the next line uses it.
    ASSERT_NE(shown, nullptr);
    QAction* tools = shown->imageView()->contextualMenu()->actions().last();
    EXPECT_EQ(tools->text(), QStringLiteral("Show Image Tools"));
    tools->trigger();
    ASSERT_NE(JXImageViewToolsController::sharedInstance().toolsPanel(), nullptr);
    EXPECT_TRUE(JXImageViewToolsController::sharedInstance().toolsPanel()->isVisible());
    // The tools panel is shared by the whole process, so it is hidden again for the tests after.
    JXImageViewToolsController::sharedInstance().toolsPanel()->hide();
    EXPECT_TRUE(media->canZoomIn());
    media->zoomIn();
    // One zoom step multiplies by 1.25: 1.5 becomes 1.875, shown as 188% and saved rounded to
    // 1.88.
    EXPECT_EQ(media->docTypeTextField()->text(), QStringLiteral("Image Document (188%)"));
    QVariantMap settings;
    EXPECT_TRUE(media->updateMediaSettings_withCurrentViewSettingsForType(settings, 21));
    // The whole map is compared, so a flip that is off is written out as false, and a further key
    // would fail the test.
    EXPECT_EQ(settings,
        (QVariantMap {{QStringLiteral("ImageScaleFactor"), 1.88}, {QStringLiteral("ImageRotation"), qint64(90)},
            {QStringLiteral("ImageScalesProportionally"), false}, {QStringLiteral("ImageFlippedHorizontally"), true},
            {QStringLiteral("ImageFlippedVertically"), false}}));
    // Once the picture is fitted to the view there is no fixed scale, so the label drops its
    // percentage and zooming in is not offered.
    media->imageView()->setImageScaling(PLMMediaImageViewing::ScaleProportionallyFitting);
    EXPECT_EQ(media->docTypeTextField()->text(), QStringLiteral("Image Document"));
    EXPECT_FALSE(media->canZoomIn());

    // The playback position, 0 once the player is not shown.
    const QString movie = writeFile(QStringLiteral("Clip.mp4"), QByteArray(32, '\0'));
    media->showMediaFileAtPath_type_options(movie, 23, {});
    backend->advance(12.5);
    EXPECT_TRUE(media->updateMediaSettings_withCurrentViewSettingsForType(settings, 23));
    // The position is saved with its fraction, 12.5, although a viewer that opens at a saved
    // position starts on the whole second.
    EXPECT_DOUBLE_EQ(settings.value(QStringLiteral("MediaPlaybackPosition")).toDouble(), 12.5);
    media->showMediaFileAtPath_type_options(png, 21, {});
    // The same map is passed again, so the 0 has to overwrite the 12.5 left in it. For type 24
    // below there is nothing to write, and the answer is false.
    EXPECT_TRUE(media->updateMediaSettings_withCurrentViewSettingsForType(settings, 23));
    EXPECT_DOUBLE_EQ(settings.value(QStringLiteral("MediaPlaybackPosition")).toDouble(), 0);
    EXPECT_FALSE(media->updateMediaSettings_withCurrentViewSettingsForType(settings, 24));
}

TEST_F(MediaController, BacktrackFollowsItsSwitchAndThePreference)
{
    media->setAutosaveName(QStringLiteral("Main"));
    EXPECT_FALSE(media->isBacktrackEnabled());
    media->toggleBacktrack();
    // The amount in use while this test has not yet set the preference.
    EXPECT_EQ(media->playerView()->backtrackAmount(), 3);
    EXPECT_TRUE(media->backtrackButton()->isChecked());
    EXPECT_EQ(document.states.value(QStringLiteral("Main.QTBackTrack")), QVariant(true));
    platform::UserDefaults::standard().setDouble(PLMQuickTimeBacktrackAmount, 5.7);
    // The player follows a change of the preference at once and takes its whole seconds, so 5.7
    // gives 5.
    EXPECT_EQ(media->playerView()->backtrackAmount(), 5);
    // No file is shown in this test, so there are no settings to report.
    EXPECT_EQ(media->currentSettings(), QVariantMap {});
    media->toggleBacktrack();
    EXPECT_FALSE(media->isBacktrackEnabled());
    EXPECT_EQ(document.states.value(QStringLiteral("Main.QTBackTrack")), QVariant(false));
    platform::UserDefaults::standard().setDouble(PLMQuickTimeBacktrackAmount, 8);
    // While the switch is off the amount stays 0, whatever the preference says; the 8 counts only
    // once it is turned on again.
    EXPECT_EQ(media->playerView()->backtrackAmount(), 0);

    // A new viewer of the name starts with backtrack as it was left.
    media->toggleBacktrack();
    PLMMediaController other;
    other.setMainDocument_isQuickReferencePanel(&document, false);
    other.setAutosaveName(QStringLiteral("Main"));
    // The switch comes from the saved state under the shared name and the amount from the
    // preference, so nothing has to be toggled here.
    EXPECT_EQ(other.playerView()->backtrackAmount(), 8);
}

// The viewers make the web view installed at launch; without one, and after it is taken back, the plain view.
TEST(MediaControllerWebView, ViewersMakeTheInstalledWebView)
{
    // Adds nothing to the plain view but a type of its own, by which the casts below can tell
    // whose view the viewer holds.
    class RecordedWebView : public PLMStandInWebView {
    public:
        using PLMStandInWebView::PLMStandInWebView;
    };
    int made = 0;
    // The maker keeps a reference to the local counter, so it must not stay installed after this
    // test; the empty maker further down takes it out.
    PLMMediaController::setWebViewMaker([&made](QWidget* parent) {
        ++made;
        return new RecordedWebView(parent);
    });
    {
        PLMMediaController media;
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(dynamic_cast<RecordedWebView*>(media.webView()));
        // The view made has to sit inside the viewer's own tabs, not merely be remembered by it.
        EXPECT_TRUE(media.tabView()->isAncestorOf(media.webView()->widget()));
    }
    PLMMediaController::setWebViewMaker({});
    PLMMediaController media;
    // The count has not moved, so the second viewer did not call the maker that was taken out.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(dynamic_cast<RecordedWebView*>(media.webView()));
    EXPECT_TRUE(dynamic_cast<PLMStandInWebView*>(media.webView()));
}
