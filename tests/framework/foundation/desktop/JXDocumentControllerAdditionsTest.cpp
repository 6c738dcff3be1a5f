/*
 * Checks how the frontmost document is chosen and how a document is closed and opened again from
 * its file. The fixture gives each controller a private defaults file and a text document type,
 * then opens real files from a temporary folder. A reload that fails must end in one alert, which
 * ScriptedAlerts records; SilentController provides the failure that comes without an error to
 * show.
 */
#include "framework/foundation/desktop/JXDocumentControllerAdditions.h"
#include "platform/appkit/DocumentController.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using appkittest::ScriptedAlerts;
using appkittest::TextDocument;
using namespace JXDocumentControllerAdditions;

namespace documentcontrollertest {

// A controller whose opening ends without a document and without an error.
class SilentController : public platform::DocumentController {
public:
    // Completes before returning, with a null document and a default error, so the caller has no
    // error text to pass on.
    void openDocumentWithContentsOfURL(const QUrl&, bool, const OpenCompletion& completion) override
    {
        completion(nullptr, false, platform::Error());
    }
};

} // namespace documentcontrollertest

class JXDocumentControllerAdditionsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        defaults = std::make_unique<platform::UserDefaults>(pathFor(QStringLiteral("defaults.plist")));
    }

    // The controller receives a bare pointer to the defaults. The fixture owns them and outlives
    // the controllers, which are locals of the test bodies.
    void prepare(platform::DocumentController& controller)
    {
        controller.setRecentDocumentsDefaults(defaults.get());
        controller.registerDocumentType(
            {QStringLiteral("Text"), {QStringLiteral("txt")}, [] { return std::make_shared<TextDocument>(); }});
    }

    // Returns null when opening fails. The completion writes to a local through a reference, so it
    // has to run before openDocumentWithContentsOfURL() returns.
    std::shared_ptr<platform::Document> open(platform::DocumentController& controller, const QString& path)
    {
        std::shared_ptr<platform::Document> opened;
        controller.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), false,
            [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) { opened = document; });
        return opened;
    }

    std::unique_ptr<platform::UserDefaults> defaults;
};

TEST_F(JXDocumentControllerAdditionsTest, FrontmostAndReopenedDocuments)
{
    platform::DocumentController controller;
    prepare(controller);
    EXPECT_EQ(frontmostDocument(controller), nullptr);

    const QString first = writeFile(QStringLiteral("first.txt"), "one");
    const auto firstDocument = open(controller, first);
    const auto second = open(controller, writeFile(QStringLiteral("second.txt"), "two"));
    ASSERT_TRUE(firstDocument && second);
    // No window is active or shown: the first open document.
    EXPECT_EQ(frontmostDocument(controller), firstDocument);

    // The file changes after it was opened, so the new text can only appear in a document read
    // again from disk.
    writeFile(QStringLiteral("first.txt"), "changed on disk");
    closeAndReloadDocument(controller, firstDocument);
    ASSERT_EQ(controller.documents().size(), 2u);
    const auto reopened = controller.documentForURL(QUrl::fromLocalFile(first));
    ASSERT_TRUE(reopened);
    // The test still holds the old document, so its address cannot have been reused and different
    // pointers do mean a new object.
    EXPECT_NE(reopened, firstDocument);
    // The cast is valid because the registered type creates nothing but TextDocument objects.
    EXPECT_EQ(std::static_pointer_cast<TextDocument>(reopened)->text, u"changed on disk");
}

TEST_F(JXDocumentControllerAdditionsTest, AFileThatDoesNotOpenAgainIsReported)
{
    platform::DocumentController controller;
    prepare(controller);
    const QString path = writeFile(QStringLiteral("gone.txt"), "text");
    const auto document = open(controller, path);
    ASSERT_TRUE(document);
    // Removed while the document is open: closing still works, and the opening that follows has no
    // file to read.
    ASSERT_TRUE(QFile::remove(path));
    {
        // Lives in its own block, so that the second half starts with a fresh, empty list of
        // messages.
        ScriptedAlerts alerts;
        closeAndReloadDocument(controller, document);
        EXPECT_TRUE(controller.documents().empty());
        ASSERT_EQ(alerts.messages.size(), 1);
        // Here opening does supply an error, so the general message must not be the one shown.
        EXPECT_NE(alerts.messages.first(), u"Project could not be opened.");
    }

    documentcontrollertest::SilentController silent;
    prepare(silent);
    const QString other = writeFile(QStringLiteral("other.txt"), "text");
    ScriptedAlerts alerts;
    // Built by hand, since this controller never yields a document from opening. Its file URL is
    // what the reload works from.
    auto closing = std::make_shared<TextDocument>();
    closing->setFileURL(QUrl::fromLocalFile(other));
    closeAndReloadDocument(silent, closing);
    ASSERT_EQ(alerts.messages.size(), 1);
    EXPECT_EQ(alerts.messages.last(), u"Project could not be opened.");
    // The text names the plain local path, not the file URL, and ends with a full stop.
    EXPECT_EQ(alerts.informativeTexts.last(),
        QCoreApplication::applicationName() + QStringLiteral(" could not open project at ") + other + u'.');
}
