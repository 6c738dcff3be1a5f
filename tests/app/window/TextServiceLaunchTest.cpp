/*
 * Checks that a text service request survives being passed as program arguments, and that a second
 * launch hands its request to the copy already running. In the launch test this process plays the
 * running copy: it takes the service name on a private bus, starts the built program and turns the
 * arguments it receives back into a request for the open window. The result is then read from the
 * binder as a new clipping.
 */
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/shell/PLMTextServiceRequest.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/SingleInstance.h"
#include "support/ExternalTool.h"
#include "tests/support/PrivateBus.h"

#include <QProcess>

// The text holds a backslash, braces, quotes and a newline, which must come back byte for byte
// even after the arguments have been made absolute against a folder. A well-formed request for an
// unknown service is refused, and a plain project name is no request.
TEST(TextServiceRequest, TheRequestTravelsAsArgumentsAndUnknownServicesAreRefused)
{
    const PLMTextServiceRequest request {QStringLiteral("appendSelectionToNotes"), QByteArray("{\\rtf1 a\n\"b\"}")};
    const auto read = PLMTextServiceRequest::fromArguments(
        platform::SingleInstance::absoluteArguments(request.arguments(), QStringLiteral("/home/ann")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, request.name);
    EXPECT_EQ(read->text, request.text);
    EXPECT_FALSE(
        PLMTextServiceRequest::fromArguments({QStringLiteral("--service=rm"), QStringLiteral("--service-text=")}));
    EXPECT_FALSE(PLMTextServiceRequest::fromArguments({QStringLiteral("Novel.plum")}));
}

class TextServiceLaunchTest : public ProjectWindowTest { };

// A real second launch of the program, on a bus of the test's own, reaches the running copy.
TEST_F(TextServiceLaunchTest, ALaunchWithAServiceAndStandardInputAddsTheClipping)
{
    REQUIRE_TOOL("dbus-daemon");
    const QString program = qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
    if (!QFileInfo(program).isExecutable())
        SKIP_OR_FAIL_IN_CI() << "the program is not built";
    // Without the title prompt the service can finish with nobody there to answer.
    setDefault(QStringLiteral("PLMClippingServicesPromptForTitle"), false);
    openWindow();
    PrivateBus bus(folder.path());
    ASSERT_FALSE(bus.address.isEmpty());
    platform::SingleInstance running(
        platform::SingleInstance::DefaultServiceName, bus.connect(QStringLiteral("running")));
    bool performed = false;
    running.setOpenHandler([&](const QStringList& arguments) {
        if (const auto request = PLMTextServiceRequest::fromArguments(arguments))
            performed = request->performForWindowController(*controller);
    });
    // This process must own the name before the program starts; otherwise the launch would find no
    // running copy to hand its request to.
    ASSERT_EQ(running.start({}), platform::SingleInstance::Role::Primary);

    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launch.setProcessEnvironment(environment);
    // The text is not among the arguments; it follows on standard input, which ends when the write
    // channel is closed.
    launch.start(program, {QStringLiteral("--service=createPlainTextClipping")});
    ASSERT_TRUE(launch.waitForStarted(10000));
    launch.write("hello\n");
    launch.closeWriteChannel();
    // The launch waits for the running copy's answer, so the event loop runs meanwhile.
    ASSERT_TRUE(waitUntil([&] { return launch.state() == QProcess::NotRunning; }) || launch.waitForFinished(20000));
    EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return performed; }));

    // The clipping's folder is the last item at the top level of the binder. The trailing newline
    // of the input stays in the text.
    const PLMBinderDocumentPointer folderItem = controller->binderController()->contents().last();
    EXPECT_EQ(folderItem->title(), QStringLiteral("Clippings"));
    ASSERT_EQ(folderItem->binderChildren().size(), 1);
    EXPECT_EQ(document->mainTextStorageForBinderDocument(folderItem->binderChildren().first())->string(),
        QStringLiteral("hello\n"));
}
