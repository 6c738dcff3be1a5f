// The service token in the desktop's keyring (the Secret Service of gnome-keyring on a private session bus):
// one item per mode, removed by logging out; without a keyring the token stays in memory, never in a file.

#include "app/nanowrimo/NaNoWriMoEndpoints.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "platform/foundation/UserDefaults.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/LocalHTTPSServer.h"
#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bus and the server are shared by the suite, but a keyring daemon runs only in a test that
// starts it and is killed when that test ends. So a test that does not call startKeyring finds a
// bus without a Secret Service on it.
class NaNoWriMoKeyringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        // Returning here leaves the server unset as well; SetUp asks for the tools before it looks
        // at either pointer.
        if (testtools::findTool(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        s_bus = std::make_unique<PrivateBus>(s_folder->path());
        // Before the keyring is first asked: the process's session bus is the private one from now on.
        if (!s_bus->address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", s_bus->address.toUtf8());
        if (!testtools::findTool(QStringLiteral("openssl")).isEmpty())
            s_server = std::make_unique<LocalHTTPSServer>(s_folder->filePath(QStringLiteral("server")));
    }
    static void TearDownTestSuite()
    {
        // The folder holds the files of the other two, so it is removed last.
        s_server.reset();
        s_bus.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        REQUIRE_TOOL("dbus-daemon");
        REQUIRE_TOOL("gnome-keyring-daemon");
        REQUIRE_TOOL("secret-tool");
        REQUIRE_TOOL("openssl");
        REQUIRE_TOOL("python3");
        ASSERT_TRUE(s_bus && !s_bus->address.isEmpty()) << "no private session bus";
        ASSERT_TRUE(s_server && s_server->started()) << "the local HTTPS server did not start";
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // Both modes talk to the same server, so the only thing that can keep their tokens apart
        // is the key each is stored under.
        defaults.setString(PLMNaNoWriMoServiceAddress, s_server->baseAddress());
        defaults.setString(PLMNaNoWriMoTestServiceAddress, s_server->baseAddress());
        defaults.setString(JXSecureWebRequests::TrustedCertificateAuthoritiesFileKey, s_server->certificateFile());
    }

    // Starts the daemon with a home of its own, so the user's real keyring is not touched, and
    // unlocks it with a password. A running process is not enough: the result is true only once
    // the Secret Service name is registered on the private bus, within 20 seconds.
    bool startKeyring()
    {
        const QString home = s_folder->filePath(QStringLiteral("keyring-home"));
        QDir().mkpath(home + QStringLiteral("/run"));
        // A runtime directory has to be accessible to its owner alone.
        QFile::setPermissions(
            home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), s_bus->address);
        keyring.setProcessEnvironment(environment);
        keyring.start(testtools::findTool(QStringLiteral("gnome-keyring-daemon")),
            {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!keyring.waitForStarted(10000))
            return false;
        // With --unlock the daemon reads the password from its standard input up to the end, so
        // the channel has to be closed after writing.
        keyring.write("keyring password");
        keyring.closeWriteChannel();
        QDBusConnection bus = s_bus->connect(QStringLiteral("keyring-test"));
        return testtools::waitFor(
            [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")); }, 20000);
    }
    void stopKeyring()
    {
        keyring.kill();
        keyring.waitForFinished(5000);
    }
    // Also runs after a test that started no daemon; killing a process that is not running does
    // nothing.
    void TearDown() override { stopKeyring(); }

    // Asks through a separate program, so the answer shows what the keyring holds and not what the
    // client remembers. It is empty when there is no such item.
    static QString lookUp(const QString& key)
    {
        return QString::fromUtf8(testtools::runTool(
            QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("key"), key}, {}, 20000)
                                     .standardOutput);
    }
    // True only if the handler came within 30 seconds and without an error. The token is put into
    // the JSON as it is, so it must not contain quotes or backslashes.
    static bool signIn(NaNoWriMoEndpoints& client, const QByteArray& token)
    {
        s_server->setReply(200, R"({"auth_token":")" + token + R"("})");
        bool done = false;
        std::optional<platform::Error> failure;
        client.getAuthTokenWithUserName_password_completionHandler(
            QStringLiteral("writer"), QStringLiteral("pw"), [&](const std::optional<platform::Error>& error) {
                done = true;
                failure = error;
            });
        return testtools::waitFor([&] { return done; }, 30000) && !failure;
    }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline std::unique_ptr<PrivateBus> s_bus;
    static inline std::unique_ptr<LocalHTTPSServer> s_server;
    QProcess keyring;
};

TEST_F(NaNoWriMoKeyringTest, EachModeHasItsOwnKeyringItemAndLoggingOutRemovesOnlyIt)
{
    ASSERT_TRUE(startKeyring()) << "gnome-keyring-daemon did not start";
    // No store is passed here, so the clients use the desktop's keyring.
    NaNoWriMoEndpoints production(false);
    NaNoWriMoEndpoints testing(true);
    ASSERT_TRUE(signIn(production, "production-token-4711"));
    EXPECT_EQ(lookUp(NaNoWriMoEndpoints::ProductionTokenKey), QStringLiteral("production-token-4711"));
    // The first sign-in must not fill the item of the other mode.
    EXPECT_TRUE(lookUp(NaNoWriMoEndpoints::TestTokenKey).isEmpty());
    ASSERT_TRUE(signIn(testing, "test-token-0815"));
    EXPECT_EQ(testing.authToken(), QStringLiteral("test-token-0815"));
    EXPECT_EQ(production.authToken(), QStringLiteral("production-token-4711"));

    production.destroyAuthToken();
    EXPECT_TRUE(lookUp(NaNoWriMoEndpoints::ProductionTokenKey).isEmpty());
    EXPECT_FALSE(production.authToken());
    // The other token has to survive the first logout, both items being in the same keyring.
    EXPECT_EQ(lookUp(NaNoWriMoEndpoints::TestTokenKey), QStringLiteral("test-token-0815"));
    testing.destroyAuthToken();
    EXPECT_TRUE(lookUp(NaNoWriMoEndpoints::TestTokenKey).isEmpty());
}

TEST_F(NaNoWriMoKeyringTest, WithoutAKeyringTheTokenStaysInMemoryOnly)
{
    // No keyring was started for this test, yet signing in has to succeed and the token has to be
    // usable.
    NaNoWriMoEndpoints production(false);
    ASSERT_TRUE(signIn(production, "memory-only-token-2323"));
    EXPECT_EQ(production.authToken(), QStringLiteral("memory-only-token-2323"));
    // Writes pending settings to disk first, so that a token that had got into the defaults would
    // be found by the search.
    platform::UserDefaults::standard().synchronize();
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)}) {
        // Hidden files and subfolders are searched too, and a file that cannot be opened ends the
        // test, since it might hold the token.
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            EXPECT_FALSE(file.readAll().contains("memory-only-token-2323")) << file.fileName().toStdString();
        }
    }
    production.destroyAuthToken();
    EXPECT_FALSE(production.authToken());
}

} // namespace
