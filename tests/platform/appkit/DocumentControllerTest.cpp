/*
 * Tests the controller that maps file extensions to document types, opens and closes documents and
 * remembers recent files. The fixture registers two types and points the recent list at a defaults
 * file in a temporary folder, so nothing carries over between tests. Most tests write small files,
 * open them through the controller, and compare its open documents, its recent list and the errors
 * it hands back. Scripted panels and alerts answer in place of a user.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/DocumentController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using appkittest::TextDocument;
using platform::Document;
using platform::DocumentController;

class DocumentControllerTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base makes the temporary folder, which pathFor needs on the next line.
        TemporaryFolderTest::SetUp();
        defaults = std::make_unique<platform::UserDefaults>(pathFor(QStringLiteral("defaults.plist")));
        // The controller gets a plain pointer; the fixture remains the owner of the defaults.
        controller.setRecentDocumentsDefaults(defaults.get());
        // Each opened file gets a new TextDocument from this factory, which is why the tests may
        // cast the documents they get back.
        controller.registerDocumentType({QStringLiteral("Text"), {QStringLiteral("txt"), QStringLiteral("text")},
            [] { return std::make_shared<TextDocument>(); }});
        controller.registerDocumentType({QStringLiteral("Viewer"), {QStringLiteral("log")},
            [] { return std::make_shared<TextDocument>(); }, false, false});
    }

    QUrl writeText(const QString& name, const QByteArray& bytes) const
    {
        return QUrl::fromLocalFile(writeFile(name, bytes));
    }

    // Declared before the controller and so destroyed after it: the pointer the controller was
    // given stays valid for its whole life.
    std::unique_ptr<platform::UserDefaults> defaults;
    DocumentController controller;
};

namespace {

struct OpenResult {
    std::shared_ptr<Document> document;
    bool alreadyOpen = false;
    platform::Error error;
    // Tells a callback that reported failure from one that was not called at all.
    bool called = false;
};

// Works only because the controller calls back before the open call returns: the lambda writes to
// a local by reference, and a later call would find it gone.
OpenResult open(DocumentController& controller, const QUrl& url)
{
    OpenResult result;
    controller.openDocumentWithContentsOfURL(
        url, false, [&](std::shared_ptr<Document> document, bool alreadyOpen, const platform::Error& error) {
            result = {std::move(document), alreadyOpen, error, true};
        });
    return result;
}

} // namespace

// Constructing the fixture's controller is enough to make it the shared one; no call installs it.
TEST_F(DocumentControllerTest, TheProgramsControllerIsTheSharedOne)
{
    EXPECT_EQ(&DocumentController::shared(), &controller);
    EXPECT_EQ(DocumentController::sharedIfExists(), &controller);
}

TEST_F(DocumentControllerTest, TypesAreFoundByExtensionInAnyCase)
{
    EXPECT_EQ(controller.defaultType(), QStringLiteral("Text"));
    EXPECT_EQ(controller.typeFromFileExtension("TXT"), QStringLiteral("Text"));
    EXPECT_EQ(controller.typeFromFileExtension("log"), QStringLiteral("Viewer"));
    EXPECT_EQ(controller.typeFromFileExtension(""), QString());
    EXPECT_EQ(controller.fileExtensionsFromType("Text"), (QStringList {"txt", "text"}));
    // Extensions come in the order their types were registered, and within a type in the order it
    // lists them.
    EXPECT_EQ(controller.allExtensions(), (QStringList {"txt", "text", "log"}));

    platform::Error error;
    EXPECT_EQ(controller.typeForContentsOfURL(writeText("a.Text", "x"), &error), QStringLiteral("Text"));
    // The file exists but no type claims its extension. Below, the extension is known but the file
    // is missing, and the two cases carry different codes.
    EXPECT_EQ(controller.typeForContentsOfURL(writeText("a.doc", "x"), &error), QString());
    EXPECT_EQ(error.code, platform::FileReadUnknownError);
    EXPECT_EQ(controller.typeForContentsOfURL(QUrl::fromLocalFile(pathFor("none.txt")), &error), QString());
    EXPECT_EQ(error.code, platform::FileReadNoSuchFileError);
}

TEST_F(DocumentControllerTest, OpeningAnOpenFileAnswersTheSameDocument)
{
    const QUrl url = writeText("story.txt", "Once");
    OpenResult first = open(controller, url);
    ASSERT_TRUE(first.called);
    ASSERT_TRUE(first.document);
    EXPECT_FALSE(first.alreadyOpen);
    EXPECT_EQ(static_cast<TextDocument&>(*first.document).text, QStringLiteral("Once"));
    EXPECT_EQ(first.document->fileType(), QStringLiteral("Text"));
    EXPECT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(controller.recentDocumentURLs(), QList<QUrl> {url});

    // The same file by another path (a link, a "..") is the same document.
    ASSERT_TRUE(QFile::link(url.toLocalFile(), pathFor("alias.txt")));
    for (const QUrl& other : {url, QUrl::fromLocalFile(pathFor("alias.txt")),
             QUrl::fromLocalFile(folder() + QStringLiteral("/sub/../story.txt"))}) {
        // The folder has to exist on disk, or the path through sub/.. would lead to no file.
        QDir().mkpath(pathFor("sub"));
        OpenResult again = open(controller, other);
        EXPECT_EQ(again.document, first.document) << other.toLocalFile().toStdString();
        EXPECT_TRUE(again.alreadyOpen);
    }
    EXPECT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(controller.documentForURL(url), first.document);
}

TEST_F(DocumentControllerTest, AFileThatCannotBeReadIsNotOpened)
{
    // The type is known and the file exists, so the failure comes from the document's own reading.
    controller.registerDocumentType({QStringLiteral("Broken"), {QStringLiteral("bad")}, [] {
                                         auto document = std::make_shared<TextDocument>();
                                         document->failReads = true;
                                         return document;
                                     }});
    OpenResult result = open(controller, writeText("x.bad", "x"));
    ASSERT_TRUE(result.called);
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error.code, 7);
    // A failed open leaves no trace: the document is not kept and the file is not listed as
    // recent.
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_TRUE(controller.recentDocumentURLs().isEmpty());

    // Here no type matches the extension, so there is no factory to make a document with.
    result = open(controller, writeText("x.unknown", "x"));
    EXPECT_FALSE(result.document);
    EXPECT_EQ(result.error.code, platform::FileReadUnknownError);
}

TEST_F(DocumentControllerTest, RecentDocumentsAreKeptMostRecentFirstInTheDefaults)
{
    controller.setMaximumRecentDocumentCount(3);
    QList<QUrl> urls;
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"})
        urls << writeText(name, "x");
    // With room for three, noting 1 to 4 leaves 4, 3, 2 and drops 1. Noting 3 again gives 3, 4, 2,
    // which are urls[2], urls[3] and urls[1].
    for (const QUrl& url : urls)
        controller.noteNewRecentDocumentURL(url);
    controller.noteNewRecentDocumentURL(urls[2]); // again: moves to the front, once
    EXPECT_EQ(controller.recentDocumentURLs(), (QList<QUrl> {urls[2], urls[3], urls[1]}));
    // The defaults hold plain local paths, not URLs, in the same order as the list.
    EXPECT_EQ(defaults->stringArrayForKey(DocumentController::RecentDocumentsKey),
        (QStringList {urls[2].toLocalFile(), urls[3].toLocalFile(), urls[1].toLocalFile()}));

    platform::MenuItemState item;
    // Clearing is enabled only while there is something to clear, as the second check after the
    // run shows.
    EXPECT_TRUE(controller.commandEnabled(platform::command::clearRecentDocuments, item));
    controller.runCommand(platform::command::clearRecentDocuments, nullptr);
    EXPECT_TRUE(controller.recentDocumentURLs().isEmpty());
    // The key itself goes away; an empty list is not stored in its place.
    EXPECT_FALSE(defaults->hasKey(DocumentController::RecentDocumentsKey));
    EXPECT_FALSE(controller.commandEnabled(platform::command::clearRecentDocuments, item));
}

TEST_F(DocumentControllerTest, OpenCommandsOpenWhatThePanelOrTheMenuItemNames)
{
    const QUrl a = writeText("a.txt", "A");
    const QUrl b = writeText("b.txt", "B");
    {
        // Scripts one panel answer that chooses both files, so a single run of the command has to
        // open two documents.
        appkittest::ScriptedPanels panels({{a, b}});
        controller.runCommand(platform::command::openDocument, nullptr);
        ASSERT_EQ(panels.seen.size(), 1u);
        EXPECT_TRUE(panels.seen[0].openPanel);
        // The first panel starts in the home folder.
        EXPECT_EQ(panels.seen[0].directoryURL.toLocalFile(), QDir::homePath());
        // The panel offers the extensions of all registered types together.
        EXPECT_EQ(panels.seen[0].allowedFileTypes, (QStringList {"txt", "text", "log"}));
    }
    ASSERT_EQ(controller.documents().size(), 2u);
    {
        // The next panel starts where the last choice was made, not in the working folder.
        appkittest::ScriptedPanels panels;
        controller.runCommand(platform::command::openDocument, nullptr);
        ASSERT_EQ(panels.seen.size(), 1u);
        // Both chosen files lie in the same folder, so either of them would give this path.
        EXPECT_EQ(panels.seen[0].directoryURL.toLocalFile(), QFileInfo(a.toLocalFile()).absolutePath());
    }

    // An item of the recent menu carries the file as its represented object; a missing one is reported.
    QObject item;
    item.setProperty("representedObject", QUrl::fromLocalFile(pathFor("gone.txt")));
    appkittest::ScriptedAlerts alerts;
    controller.runCommand(platform::command::openRecentDocument, &item);
    EXPECT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(alerts.messages.value(0).contains("gone.txt"));
    item.setProperty("representedObject", a);
    // The file is still open from the panel's choice, so the count stays at two.
    controller.runCommand(platform::command::openRecentDocument, &item);
    EXPECT_EQ(controller.documents().size(), 2u);
}

TEST_F(DocumentControllerTest, CloseAllStopsAtTheFirstDocumentThatStaysOpen)
{
    std::vector<std::shared_ptr<TextDocument>> documents;
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        // The cast keeps a null pointer null, so the assertion below still catches a failed open.
        auto document = std::static_pointer_cast<TextDocument>(open(controller, writeText(name, "x")).document);
        ASSERT_TRUE(document);
        documents.push_back(document);
    }
    // Only the middle document is edited, which puts a document without changes on either side of
    // the one that asks.
    documents[1]->updateChangeCount(platform::DocumentChangeType::Done);
    EXPECT_TRUE(controller.hasEditedDocuments());

    appkittest::ScriptedAlerts alerts({platform::AlertSecondButtonReturn}); // Cancel for the edited one
    // Empty until the callback runs, so a callback that was not called differs from one that
    // answered false. It has to run before closeAllDocuments returns.
    std::optional<bool> allClosed;
    controller.closeAllDocuments([&](bool closed) { allClosed = closed; });
    ASSERT_TRUE(allClosed.has_value());
    EXPECT_FALSE(*allClosed);
    // Documents close in the order they were opened. The first stays closed although the whole
    // request failed, and the third is not reached even though it has no changes, so two of three
    // remain.
    EXPECT_TRUE(documents[0]->isClosed());
    EXPECT_FALSE(documents[1]->isClosed());
    EXPECT_FALSE(documents[2]->isClosed());
    EXPECT_EQ(controller.documents().size(), 2u);

    // Without changes the remaining two close with no question, which lets the same request
    // succeed.
    documents[1]->updateChangeCount(platform::DocumentChangeType::Cleared);
    allClosed.reset();
    controller.closeAllDocuments([&](bool closed) { allClosed = closed; });
    EXPECT_EQ(allClosed, std::optional<bool>(true));
    EXPECT_TRUE(controller.documents().empty());
}

TEST_F(DocumentControllerTest, NewDocumentsAreOfTheDefaultType)
{
    platform::Error error;
    std::shared_ptr<Document> document = controller.openUntitledDocumentAndDisplay(false, &error);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->fileType(), QStringLiteral("Text"));
    EXPECT_TRUE(document->fileURL().isEmpty());
    EXPECT_EQ(controller.documents().size(), 1u);
    // An unregistered type gives a null document and fills in the error.
    EXPECT_FALSE(controller.makeUntitledDocumentOfType("Nothing", &error));
    EXPECT_EQ(error.code, platform::FileReadUnknownError);
}

TEST_F(DocumentControllerTest, PresentedErrorsShowTheirTextsButNotACancellation)
{
    appkittest::ScriptedAlerts alerts;
    // The user already knows about a cancellation they made, so it raises no alert.
    controller.presentError(platform::Error::userCancelled());
    EXPECT_TRUE(alerts.messages.isEmpty());
    controller.presentError(platform::Error("Test", 1,
        {{platform::LocalizedDescriptionKey, "It broke."}, {platform::LocalizedFailureReasonErrorKey, "Because."}}));
    // The description becomes the alert's message and the failure reason its smaller text.
    EXPECT_EQ(alerts.messages, QStringList {"It broke."});
    EXPECT_EQ(alerts.informativeTexts, QStringList {"Because."});
}

namespace {

// A document that reads the file beside the one it was asked to open and moves itself there, as a project
// document moves to its package when its index file is opened.
class MovingDocument : public TextDocument {
public:
    bool readFromURL(const QUrl& url, const QString& type, platform::Error* error) override
    {
        // Recorded before the move below, to show that the controller had set location and type
        // before it asked for the reading.
        seenURL = fileURL();
        seenType = fileType();
        const QUrl moved = QUrl::fromLocalFile(url.toLocalFile() + QStringLiteral(".moved"));
        // The move happens in the middle of reading, so the controller must not put the requested
        // URL back once this returns.
        setFileURL(moved);
        return TextDocument::readFromURL(moved, type, error);
    }
    QUrl seenURL;
    QString seenType;
};

} // namespace

TEST_F(DocumentControllerTest, ADocumentKeepsTheLocationItMovedToWhileReading)
{
    controller.registerDocumentType(
        {QStringLiteral("Moving"), {QStringLiteral("mv")}, [] { return std::make_shared<MovingDocument>(); }});
    const QUrl url = writeText("a.mv", "asked");
    // The two files hold different words, so the text tells which one was read.
    writeText("a.mv.moved", "read");
    const OpenResult result = open(controller, url);
    ASSERT_TRUE(result.document);
    const auto& document = static_cast<const MovingDocument&>(*result.document);
    // The location and type were the document's while it read, and its move stands afterwards.
    EXPECT_EQ(document.seenURL, url);
    EXPECT_EQ(document.seenType, QStringLiteral("Moving"));
    EXPECT_EQ(document.fileURL(), QUrl::fromLocalFile(pathFor("a.mv.moved")));
    EXPECT_EQ(document.text, QStringLiteral("read"));
    // The recent list names the file the document moved to, so it must be noted after the reading,
    // from the document's own location.
    EXPECT_EQ(controller.recentDocumentURLs().value(0), document.fileURL());
}
