// Files, item links and text that other programs hand to the running copy: files imported into the frontmost
// project's Research folder once the launch is over (also when a later launch hands them over the session
// bus), index files opening their packages, item links limited to project packages, and the services that
// take the text selected in another program.

#include "ShellTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMServiceTextReceiver.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/SingleInstance.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/io/RtfReader.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateBus.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace {

// Feeds the application delegate the arguments and clipboard contents another program would
// supply, and checks what arrives at the project, the service receiver or the alerts. The fixture
// adds to ShellTest a link builder and the clearing of three static hooks of PLMAppDelegate. A
// test that sets a hook does so before the action that triggers it, and the hook writes into the
// test's local lists; where no hook is set, the call goes on to the opened project itself.
// Services get their text from the clipboard, so it is filled before the service argument, which
// names just the operation.
class OpeningFiles : public ShellTest {
protected:
    // The hooks are static and hold lambdas that captured locals of the test body by reference.
    // Those locals are gone by now, so the hooks are cleared before the base class takes the rest
    // down.
    void TearDown() override
    {
        PLMAppDelegate::setFileImporter(nullptr);
        PLMAppDelegate::setItemLinkHandler(nullptr);
        PLMAppDelegate::setServiceTextReceiverProvider(nullptr);
        ShellTest::TearDown();
    }

    QString itemLink(const QString& path, const QString& query = QStringLiteral("id=ABC-123"))
    {
        return QStringLiteral("x-plumener-item://") + QUrl::toPercentEncoding(path, "/") + u'?' + query;
    }
};

// What the services hand to the project window, by operation.
class RecordingReceiver : public PLMServiceTextReceiver {
public:
    // The plain operations fill in two values and leave bold at false.
    struct Call {
        QString operation;
        QString text;
        bool bold = false;
    };
    // Formatted and plain variants are recorded under different names ("clip" and "clipPlain"), so
    // a test can tell which of the two the delegate chose and not merely that some text came.
    void createClippingFromAttributedString(const platform::AttributedString& t) override { rich("clip", t); }
    void createClippingFromString(const QString& t) override { calls.append({QStringLiteral("clipPlain"), t}); }
    void appendAttributedStringToCurrentTextDocument(const platform::AttributedString& t) override
    {
        rich("append", t);
    }
    void appendStringToCurrentTextDocument(const QString& t) override
    {
        calls.append({QStringLiteral("appendPlain"), t});
    }
    void appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& t) override
    {
        rich("notes", t);
    }
    void appendStringToCurrentDocumentNotes(const QString& t) override
    {
        calls.append({QStringLiteral("notesPlain"), t});
    }

    // In order of arrival. Tests clear it between cases, so that index 0 is the call of the case
    // at hand.
    QList<Call> calls;

private:
    // One bold character is enough: in "Plain Bold end." characters 6 to 9 set the flag and the
    // later ones cannot reset it. Empty text records false.
    void rich(const char* operation, const platform::AttributedString& text)
    {
        bool bold = false;
        for (qsizetype i = 0; i < text.length(); ++i) {
            const QFont font = text.attribute(platform::FontAttributeName, i).value<QFont>();
            bold = bold || font.bold();
        }
        calls.append({QString::fromLatin1(operation), text.string(), bold});
    }
};

// An empty rtf or a null plain leaves that format out altogether. Null and empty differ for the
// plain text: QString() offers no text, an empty but non-null string would offer an empty one.
void putOnClipboard(const QByteArray& rtf, const QString& plain)
{
    auto* data = new QMimeData;
    if (!rtf.isEmpty())
        data->setData(QStringLiteral("text/rtf"), rtf);
    if (!plain.isNull())
        data->setText(plain);
    // The clipboard takes ownership of the data, hence no delete here. The call replaces the whole
    // contents, so no format is left over from an earlier case.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST_F(OpeningFiles, APDFHandedOverDuringTheLaunchIsImportedAfterIt)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    const QString project = makeProject(QStringLiteral("Thesis"));
    const QString pdf = pathFor(QStringLiteral("paper.pdf"));
    documenttest::writeBytes(pdf, "%PDF-1.4\n%%EOF\n");
    QStringList imported;
    // Returning one item tells the delegate that the import made something. The entry names
    // project and file, so the check below covers the destination too.
    PLMAppDelegate::setFileImporter([&](PLMProjectPort& into, const QString& path) {
        imported.append(into.displayName() + u':' + QFileInfo(path).fileName());
        auto item = std::make_shared<PLMBinderDocument>();
        item->setType(PLMBinderDocument::PDFType);
        return QList<std::shared_ptr<PLMBinderDocument>> {item};
    });

    auto shell = makeShell();
    // Two instances in one process play two launches. Each has its own bus connection, because
    // D-Bus assigns a service name to a connection and not to a process.
    platform::SingleInstance running(
        platform::SingleInstance::DefaultServiceName, bus.connect(QStringLiteral("first")));
    running.setOpenHandler([&](const QStringList& arguments) { shell->delegate().openArguments(arguments); });
    ASSERT_EQ(running.start({}), platform::SingleInstance::Role::Primary);

    // The launch steps are called one by one instead of through launch(), which leaves a gap
    // between them for the second launch to arrive in.
    shell->delegate().applicationWillFinishLaunching();
    shell->delegate().openArguments({project});
    platform::SingleInstance later(platform::SingleInstance::DefaultServiceName, bus.connect(QStringLiteral("second")));
    // The file name is relative, so the folder it is meant from goes along. The role Secondary
    // shows that the name was already taken by the first instance.
    ASSERT_EQ(later.start({QStringLiteral("paper.pdf")}, folder()), platform::SingleInstance::Role::Secondary);
    // Handed over, but held while the launch goes on.
    QTest::qWait(300);
    // The wait ran the event loop, which gave the message time to be delivered. Without it the
    // list would be empty merely because nothing had come in yet.
    EXPECT_TRUE(imported.isEmpty());
    shell->delegate().applicationDidFinishLaunching();
    QTRY_COMPARE_WITH_TIMEOUT(imported.size(), 1, 5000);
    EXPECT_EQ(imported[0], QStringLiteral("Thesis:paper.pdf"));
    EXPECT_TRUE(alerts.isEmpty());
}

// The path handed over is that of a file inside the package, yet the open document must carry the
// path of the package folder.
TEST_F(OpeningFiles, AProjectsIndexFileOpensItsPackage)
{
    const QString project = makeProject(QStringLiteral("Novel"));
    const QStringList indexFiles = QDir(project).entryList({QStringLiteral("*.plumx")}, QDir::Files);
    ASSERT_EQ(indexFiles.size(), 1);
    auto shell = makeShell();
    shell->launch({project + u'/' + indexFiles.first()});
    EXPECT_EQ(openPathsFrontToBack(*shell), QStringList {project});
}

TEST_F(OpeningFiles, AnItemLinkBringsItsOpenProjectForwardAndOnlyProjectPackagesAreFollowed)
{
    const QString first = makeProject(QStringLiteral("First"));
    const QString second = makeProject(QStringLiteral("Second"));
    QStringList shown;
    // The entry joins project name and the id from the query, which shows that the link's query
    // arrives parsed and with the right project.
    PLMAppDelegate::setItemLinkHandler([&](PLMProjectPort& project, const QVariantMap& query) {
        shown.append(project.displayName() + u':' + query.value(QStringLiteral("id")).toString());
    });
    auto shell = makeShell(true);
    shell->launch({first, second});
    ASSERT_EQ(openPathsFrontToBack(*shell).size(), 2);
    // The project at the back is the one to link to; for the front one, coming forward would prove
    // nothing.
    const QString back = openPathsFrontToBack(*shell).last();

    shell->delegate().openArguments({itemLink(back)});
    EXPECT_EQ(shown, QStringList {QFileInfo(back).completeBaseName() + QStringLiteral(":ABC-123")});
    // Polled, since a change of window order may take effect after the call has returned.
    QTRY_COMPARE_WITH_TIMEOUT(openPathsFrontToBack(*shell).first(), back, 5000);

    // A link reaches anything a page puts in it: only an existing project package is opened.
    const QString textFile = pathFor(QStringLiteral("secret.txt"));
    documenttest::writeBytes(textFile, "private");
    const QString plainFolder = pathFor(QStringLiteral("Folder"));
    QDir().mkpath(plainFolder);
    const QString fakePackage = pathFor(QStringLiteral("Fake.plum"));
    documenttest::writeBytes(fakePackage, "a file, not a package");
    // Four ways to miss: a file of another kind, a plain folder, a file that merely has a
    // package's name, and a path where nothing exists. The count stays at the two projects opened
    // before.
    for (const QString& target : {textFile, plainFolder, fakePackage, pathFor(QStringLiteral("Missing.plum"))}) {
        shell->delegate().openArguments({itemLink(target)});
        EXPECT_EQ(shell->documentController().documents().size(), 2u) << target.toStdString();
    }
    // Still the one entry of the first link: the handler did not run for the refused targets, and
    // they raised no alert either.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(alerts.isEmpty());
}

// Success has to be judged by what the import made. The Research folder holds an item beforehand,
// so a look at whether it has contents would report this failed import as done.
TEST_F(OpeningFiles, AFailedImportIntoAResearchFolderThatHoldsItemsIsReportedAsAFailure)
{
    const QString project = makeProject(QStringLiteral("Research"));
    const QString picture = pathFor(QStringLiteral("broken.docx"));
    documenttest::writeBytes(picture, "not really");
    auto shell = makeShell(true);
    shell->launch({project});
    ASSERT_EQ(openPathsFrontToBack(*shell), QStringList {project});
    // The project's own import cannot read the file; its Research folder still holds "Notes".
    EXPECT_FALSE(shell->delegate().importFileViaApplicationOpen(picture));
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("Import failed."));
    EXPECT_TRUE(alerts.last().text.contains(picture));
    // Remembered so that the successful import below can be shown to add no alert.
    const qsizetype alertsShown = alerts.size();

    // What an import made is what the focused editor shows, wherever it stands in the folder.
    const std::shared_ptr<PLMProjectPort> opened = PLMDocumentController::frontmostProject(shell->documentController());
    ASSERT_TRUE(opened);
    const PLMBinderDocumentPointer made
        = PLMProjectItemsPort::of(*opened).binderDocumentForUniqueID(projects.back()->notes->uniqueID());
    // The same unreadable file now counts as imported, because the result follows from the
    // returned list. The item returned is an existing one of the opened project, which the editor
    // can show.
    PLMAppDelegate::setFileImporter([&](PLMProjectPort&, const QString&) { return PLMBinderDocumentList {made}; });
    EXPECT_TRUE(shell->delegate().importFileViaApplicationOpen(picture));
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(*opened).mainWindowController().get());
    ASSERT_TRUE(window && window->currentDocumentViewController());
    EXPECT_EQ(window->currentDocumentViewController()->currentBinderDocument(), made);
    EXPECT_EQ(alerts.size(), alertsShown);
}

TEST_F(OpeningFiles, ServicesHandTheSelectionToTheFrontmostProjectInTheirForm)
{
    const QString project = makeProject(QStringLiteral("Book"));
    RecordingReceiver receiver;
    // A plain pointer to a local is handed out, so the receiver is declared before the shell and
    // outlives it.
    PLMAppDelegate::setServiceTextReceiverProvider([&](PLMProjectPort&) { return &receiver; });
    auto shell = makeShell();
    // Asked for by the launch itself: run once the launch has opened the project.
    putOnClipboard(QByteArray(), QStringLiteral("At launch"));
    // The service stands ahead of the project's path; taken strictly in argument order it would
    // find no project open.
    shell->launch({QStringLiteral("--service=createPlainTextClipping"), project});
    EXPECT_TRUE(receiver.calls.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, 5000);
    EXPECT_EQ(receiver.calls[0].text, QStringLiteral("At launch"));
    // One bold word in the middle makes the loss of formatting visible. The space after a control
    // word belongs to that word, so the text reads "Plain Bold end." with single spaces.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0 Plain {\\b Bold} end.}";

    struct Case {
        const char* service;
        QByteArray rtf;
        QString plain;
        const char* operation;
        const char* text;
        bool bold;
    };
    // The first case offers both formats and must use the formatted one. The second offers RTF
    // alone and needs its text without formatting; the third asks for a formatted clipping where
    // just plain text exists, and gets it unformatted.
    const Case cases[] = {
        {"appendSelection", rtf, QStringLiteral("Plain Bold end."), "append", "Plain Bold end.", true},
        {"appendSelectionAsPlainText", rtf, QString(), "appendPlain", "Plain Bold end.", false},
        {"createClipping", QByteArray(), QStringLiteral("Only plain"), "clip", "Only plain", false},
        {"createPlainTextClipping", QByteArray(), QStringLiteral("Clip"), "clipPlain", "Clip", false},
        {"appendSelectionToNotes", rtf, QString(), "notes", "Plain Bold end.", true},
        {"appendSelectionToNotesAsPlainText", QByteArray(), QStringLiteral("n"), "notesPlain", "n", false},
    };
    for (const Case& c : cases) {
        receiver.calls.clear();
        putOnClipboard(c.rtf, c.plain);
        // A project is open by now, so the service runs within this call and the checks need no
        // polling.
        shell->delegate().openArguments({QStringLiteral("--service=") + QString::fromLatin1(c.service)});
        ASSERT_EQ(receiver.calls.size(), 1) << c.service;
        EXPECT_EQ(receiver.calls[0].operation, QString::fromLatin1(c.operation)) << c.service;
        EXPECT_EQ(receiver.calls[0].text.trimmed(), QString::fromLatin1(c.text)) << c.service;
        EXPECT_EQ(receiver.calls[0].bold, c.bold) << c.service;
    }
    EXPECT_TRUE(alerts.isEmpty());

    // Nothing readable: told, nothing handed over.
    receiver.calls.clear();
    // Data without any format, unlike an empty string, which would still count as text being
    // present.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    shell->delegate().openArguments({QStringLiteral("--service=appendSelection")});
    EXPECT_TRUE(receiver.calls.isEmpty());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Append selection failed."));
    EXPECT_EQ(alerts[0].text, QStringLiteral("String could not be created from pasteboard."));
}

TEST_F(OpeningFiles, AServiceWithoutAProjectAlertsAndDoesNotBringTheProgramForward)
{
    auto shell = makeShell();
    shell->launch();
    const int shows = startPanelShows;
    putOnClipboard(QByteArray(), QStringLiteral("text"));
    for (const char* service : {"createClipping", "appendSelection"}) {
        // Called directly for its result: false means that nothing was inserted.
        EXPECT_FALSE(shell->delegate().plumenerService(QString::fromLatin1(service)));
    }
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Clipping creation failed."));
    EXPECT_EQ(alerts[1].title, QStringLiteral("Append selection failed."));
    EXPECT_EQ(alerts[1].text, QStringLiteral("Could not find open Plumener document in which to insert selection."));
    // Neither the start panel nor any window came up, and the next activation is skipped.
    EXPECT_EQ(startPanelShows, shows);
    // With a visible window at hand, a refused activation cannot be put down to there being
    // nothing to activate.
    auto probe = std::make_unique<QWidget>();
    probe->show();
    EXPECT_FALSE(shell->application().activateIgnoringOtherApps(true));
}

TEST_F(OpeningFiles, AppendSelectionAddsTheFormattedTextToTheDocumentBeingEdited)
{
    const QString path = makeProject(QStringLiteral("Book"));
    auto shell = makeShell(true);
    shell->launch({path});
    const std::shared_ptr<PLMProjectPort> project
        = PLMDocumentController::frontmostProject(shell->documentController());
    ASSERT_TRUE(project && PLMProjectMainWindowPort::of(*project).mainWindowController());
    auto* window
        = dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(*project).mainWindowController().get());
    ASSERT_TRUE(window && window->currentDocumentViewController());
    // The editor needs the opened project's own object, so the item is looked up there by the ID
    // known from making the project.
    const PLMBinderDocumentPointer scene
        = PLMProjectItemsPort::of(*project).binderDocumentForUniqueID(projects.back()->scene->uniqueID());
    window->currentDocumentViewController()->setBinderDocuments({scene});

    // The plain text differs from the RTF on purpose: "x" in the result would show that the wrong
    // format was read.
    putOnClipboard("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0 From {\\b elsewhere}.}", QStringLiteral("x"));
    // The title panel is answered with no title.
    const auto previousPrompt
        = PLMWindowItemCommands::setClippingTitlePrompt([](const QString&, const QString&) { return QString(); });
    shell->delegate().openArguments({QStringLiteral("--service=appendSelection")});
    // The prompt is static, so it is put back before the checks, one of which can end the test
    // early.
    PLMWindowItemCommands::setClippingTitlePrompt(previousPrompt);
    EXPECT_TRUE(alerts.isEmpty());
    const std::shared_ptr<JXTextStorage> text
        = PLMItemTextStoragesPort::of(*project).mainTextStorageForBinderDocument(scene);
    ASSERT_TRUE(text);
    // The project window appends after its separator, a blank line.
    EXPECT_EQ(text->string().toStdString(), "It was a dark and stormy night.\n\nFrom elsewhere.");
    // The old text has 31 characters and the separator 2, so "From" starts at 33 and "elsewhere"
    // at 38. Two before that, 36, is the "m" of "From", which must not be bold.
    const qsizetype bold = text->string().indexOf(QStringLiteral("elsewhere"));
    EXPECT_TRUE(text->attribute(platform::FontAttributeName, bold).value<QFont>().bold());
    EXPECT_FALSE(text->attribute(platform::FontAttributeName, bold - 2).value<QFont>().bold());
    EXPECT_TRUE(project->isDocumentEdited());
}
