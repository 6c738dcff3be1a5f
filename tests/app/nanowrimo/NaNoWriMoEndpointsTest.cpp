/*
 * Runs the client of the NaNoWriMo service against a local HTTPS server that records requests and
 * gives back a preset reply. The suite shares one server and its folder, while the fixture points
 * the user defaults at that server, empties its record and resets its reply before a test starts.
 * A test sets a reply, calls a helper that waits for the completion handler, and has the result
 * put into one word to compare; then it looks at what the server received. Tokens go through a
 * memory store, so a test can plant one before the call or see afterwards which one was kept.
 */
#include "app/nanowrimo/NaNoWriMoEndpoints.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/LocalHTTPSServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using NaNoError = NaNoWriMoEndpoints::NaNoError;

// What a completion handler delivered. A successful sign-in has neither project nor error, so only
// done tells it from a request still under way.
struct Outcome {
    bool done = false;
    std::optional<NaNoWriMoProject> project;
    std::optional<platform::Error> error;
};

// The test framework builds a new fixture object for each test, so a token stored by one test is
// gone in the next, although the server lives on. The client holds the address of store, which is
// why store is declared before it and outlives it.
class NaNoWriMoEndpointsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        // Without both tools the pointer stays null. SetUp therefore checks the tools first and
        // the server only after them.
        if (!testtools::findTool(QStringLiteral("openssl")).isEmpty()
            && !testtools::findTool(QStringLiteral("python3")).isEmpty())
            s_server = std::make_unique<LocalHTTPSServer>(s_folder->filePath(QStringLiteral("server")));
    }
    static void TearDownTestSuite()
    {
        // The server goes first because its files lie in the folder, which is deleted with its
        // object.
        s_server.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        REQUIRE_TOOL("openssl");
        REQUIRE_TOOL("python3");
        ASSERT_TRUE(s_server && s_server->started()) << "the local HTTPS server did not start";
        // The defaults belong to the whole process, and some tests below change the address, so
        // both values are written again for every test.
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setString(PLMNaNoWriMoServiceAddress, s_server->baseAddress());
        defaults.setString(JXSecureWebRequests::TrustedCertificateAuthoritiesFileKey, s_server->certificateFile());
        // Requests left over from an earlier test would spoil checks on their number, such as the
        // single one expected after a sign-in.
        s_server->forgetRequests();
        s_server->setReply(200, "");
    }

    // Starts the sign-in and runs the event loop until the handler has been called, for at most 30
    // seconds. After a timeout done is still false, which the tests see as "not completed".
    Outcome signIn(const QString& name, const QString& password)
    {
        Outcome outcome;
        client.getAuthTokenWithUserName_password_completionHandler(
            name, password, [&outcome](const std::optional<platform::Error>& error) {
                outcome.done = true;
                outcome.error = error;
            });
        testtools::waitFor([&] { return outcome.done; }, 30000);
        return outcome;
    }
    // The handler keeps a reference, so the outcome passed in has to live until the request has
    // completed.
    NaNoWriMoService::ProjectCompletion recorder(Outcome& outcome)
    {
        return [&outcome](const std::optional<NaNoWriMoProject>& project, const std::optional<platform::Error>& error) {
            outcome.done = true;
            outcome.project = project;
            outcome.error = error;
        };
    }
    Outcome readProject()
    {
        Outcome outcome;
        client.getProjectWithCompletionHandler(recorder(outcome));
        testtools::waitFor([&] { return outcome.done; }, 30000);
        return outcome;
    }
    Outcome sendCount(qint64 count)
    {
        Outcome outcome;
        client.updateWordCount_completionHandler(count, recorder(outcome));
        testtools::waitFor([&] { return outcome.done; }, 30000);
        return outcome;
    }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline std::unique_ptr<LocalHTTPSServer> s_server;
    platform::MemorySecretStore store;
    NaNoWriMoEndpoints client {false, &store};
};

// Turns an outcome into one word, so that a table can hold its expected result as text. The order
// counts: done is checked before the error, because an unanswered request has no error either and
// would pass for a success.
std::string kindOf(const Outcome& outcome)
{
    if (!outcome.done)
        return "not completed";
    if (!outcome.error)
        return outcome.project ? "project" : "success";
    // Errors of the network or of TLS have their own domain and their own codes, which must not be
    // used as an index into the list below.
    if (outcome.error->domain != NaNoWriMoEndpoints::ErrorDomain)
        return "transport";
    // The error code is the index, so the names must stay in the order of the codes from 0: code 0
    // gives "apiError" and code 3 gives "invalidLogin".
    const char* const names[] = {"apiError", "invalidURL", "invalidResponse", "invalidLogin", "invalidAuthToken",
        "noProjectForEvent", "noAuthToken", "noActiveEvent"};
    return names[outcome.error->code];
}

TEST_F(NaNoWriMoEndpointsTest, SignInSendsTheEncodedFormAndKeepsTheTokenWhateverTheStatus)
{
    // Status 401 with a token in the body still has to count as a successful sign-in.
    s_server->setReply(401, R"({"auth_token":"token-1"})");
    // The values hold characters with a meaning in a form: a bare "&" would start another field,
    // and a bare "+" would be read back as a space.
    const Outcome outcome = signIn(QStringLiteral("a b&c"), QStringLiteral("p=ss&w\u00F6rd+?#"));
    EXPECT_EQ(kindOf(outcome), "success");
    EXPECT_EQ(client.authToken(), QStringLiteral("token-1"));

    const QList<QJsonObject> requests = s_server->requests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject request = requests.first();
    EXPECT_EQ(request.value("method").toString(), QStringLiteral("POST"));
    EXPECT_EQ(request.value("path").toString(), QStringLiteral("/users/sign_in"));
    EXPECT_EQ(request.value("headers").toObject().value("content-type").toString(),
        QStringLiteral("application/x-www-form-urlencoded;charset=UTF-8"));
    // The raw body shows the encoding itself: the space is sent as %20 and not as "+", and the "&"
    // as %26.
    EXPECT_TRUE(request.value("body").toString().startsWith(QStringLiteral("identifier=a%20b%26c&password=")));
    // Letters of other scripts go as they are, in UTF-8.
    EXPECT_TRUE(request.value("body").toString().contains(QStringLiteral("w\u00F6rd")));
    const QJsonObject form = request.value("form").toObject();
    // Exactly two keys prove that no "&" inside a value opened a third field. The values below are
    // arrays, and one element in each shows that the field was sent once.
    EXPECT_EQ(form.keys(), (QStringList {QStringLiteral("identifier"), QStringLiteral("password")}));
    EXPECT_EQ(form.value("identifier").toArray(), QJsonArray {QStringLiteral("a b&c")});
    EXPECT_EQ(form.value("password").toArray(), QJsonArray {QStringLiteral("p=ss&w\u00F6rd+?#")});
}

// A string token wins even beside an error text. The text for a wrong login is matched whatever
// its case but only as a whole, so a full stop at its end makes the reply invalid. One value that
// is not a string, such as the count of 5, spoils the reply although the token is there.
TEST_F(NaNoWriMoEndpointsTest, SignInRepliesAreJudgedByTheirBody)
{
    struct Case {
        int status;
        QByteArray body;
        const char* expected;
    } cases[] = {
        {200, R"({"auth_token":"t","error":"invalid username / password"})", "success"},
        {401, R"({"error":"Invalid Username / PASSWORD"})", "invalidLogin"},
        {401, R"({"error":"invalid username / password."})", "invalidResponse"},
        {200, R"({"auth_token":"t","count":5})", "invalidResponse"},
        {200, R"({"auth_token":null})", "invalidResponse"},
        {200, "{}", "invalidResponse"},
        {200, "[\"auth_token\"]", "invalidResponse"},
        {200, "not json", "invalidResponse"},
        {500, "", "invalidResponse"},
    };
    for (const Case& c : cases) {
        // Planted again for each case, because a successful case leaves "t" behind and the check
        // of the next failure would then compare with the wrong token.
        store.setSecretForKey(NaNoWriMoEndpoints::ProductionTokenKey, QStringLiteral("earlier"));
        s_server->setReply(c.status, c.body);
        const Outcome outcome = signIn(QStringLiteral("name"), QStringLiteral("secret"));
        EXPECT_EQ(kindOf(outcome), c.expected) << c.body.constData();
        // A failed sign-in keeps the token it had.
        EXPECT_EQ(client.authToken(), QString::fromLatin1(kindOf(outcome) == "success" ? "t" : "earlier"))
            << c.body.constData();
    }
}

// All four calls have to fail before they return. That is why the sign-ins here call the client
// directly: the helper would wait, and so hide a handler that ran late.
TEST_F(NaNoWriMoEndpointsTest, NothingIsSentWithoutTokenAddressOrEncodableName)
{
    Outcome read;
    client.getProjectWithCompletionHandler(recorder(read));
    EXPECT_EQ(kindOf(read), "noAuthToken"); // before the call returned
    Outcome update;
    client.updateWordCount_completionHandler(5, recorder(update));
    EXPECT_EQ(kindOf(update), "noAuthToken");

    // A lone surrogate cannot be written as UTF-8: the service would see another name.
    Outcome login;
    client.getAuthTokenWithUserName_password_completionHandler(QStringLiteral("name"),
        QString(QChar(0xD800)) + QStringLiteral("x"), [&login](const std::optional<platform::Error>& error) {
            login.done = true;
            login.error = error;
        });
    EXPECT_EQ(kindOf(login), "invalidLogin");

    // Only https addresses are used.
    platform::UserDefaults::standard().setString(PLMNaNoWriMoServiceAddress,
        QString(s_server->baseAddress()).replace(QStringLiteral("https:"), QStringLiteral("http:")));
    Outcome plain;
    client.getAuthTokenWithUserName_password_completionHandler(
        QStringLiteral("name"), QStringLiteral("pw"), [&plain](const std::optional<platform::Error>& error) {
            plain.done = true;
            plain.error = error;
        });
    EXPECT_EQ(kindOf(plain), "invalidURL");
    // Gives a request that was only queued the chance to start, so that the empty record below
    // means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s_server->requests().isEmpty());
}

TEST_F(NaNoWriMoEndpointsTest, AServerWithAnUntrustedCertificateIsRefused)
{
    // Another server, with a certificate of its own that nothing trusts.
    const LocalHTTPSServer stranger(s_folder->filePath(QStringLiteral("stranger")));
    ASSERT_TRUE(stranger.started());
    platform::UserDefaults::standard().setString(PLMNaNoWriMoServiceAddress, stranger.baseAddress());
    // This reply would sign the client in if the connection were accepted, so the missing token
    // below shows that it was not.
    stranger.setReply(200, R"({"auth_token":"stolen"})");
    const Outcome outcome = signIn(QStringLiteral("name"), QStringLiteral("pw"));
    EXPECT_EQ(kindOf(outcome), "transport");
    EXPECT_FALSE(client.authToken());
    // The refusal comes during the TLS handshake, before any HTTP request is sent, so the name and
    // password did not reach this server.
    EXPECT_TRUE(stranger.requests().isEmpty());
}

// Zero and negative counts are sent as they are, neither left out nor raised to a minimum.
TEST_F(NaNoWriMoEndpointsTest, UpdateSendsTheCountAsJSONWithTheToken)
{
    store.setSecretForKey(NaNoWriMoEndpoints::ProductionTokenKey, QStringLiteral("tok"));
    s_server->setReply(200, R"({"user":"u","project":{"title":"Book","id":7,"wordcount":0,"previous_wordcount":12},
        "event":{"title":"November","status":"Active"}})");
    const Outcome outcome = sendCount(0);
    ASSERT_EQ(kindOf(outcome), "project");
    EXPECT_EQ(outcome.project->previousWordCount, 12);
    // The outcome is of no interest here; the call is made for the body it sends, which is checked
    // as the second request.
    sendCount(-3);
    const QList<QJsonObject> requests = s_server->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].value("method").toString(), QStringLiteral("PUT"));
    EXPECT_EQ(requests[0].value("path").toString(), QStringLiteral("/event-project"));
    EXPECT_EQ(requests[0].value("body").toString(), QStringLiteral(R"({"wordcount":0})"));
    EXPECT_EQ(requests[1].value("body").toString(), QStringLiteral(R"({"wordcount":-3})"));
    const QJsonObject headers = requests[0].value("headers").toObject();
    EXPECT_EQ(headers.value("authorization").toString(), QStringLiteral("Bearer tok"));
    EXPECT_EQ(headers.value("content-type").toString(), QStringLiteral("application/json"));
}

// Gives the same reply to the read and to the update, because they judge alerts and errors
// differently. With both an inactive event and a refused token in one body, the read reports the
// token and the update reports the event. A text that fits no known case is an invalid response to
// the read, while the update passes it on as an API error.
TEST_F(NaNoWriMoEndpointsTest, ProjectRepliesOfTheReadAndTheUpdate)
{
    store.setSecretForKey(NaNoWriMoEndpoints::ProductionTokenKey, QStringLiteral("tok"));
    struct Case {
        QByteArray body;
        const char* read;
        const char* update;
    } cases[] = {
        {R"({"user":"u","project":{"title":"B","id":1,"wordcount":40},"event":{"title":"E","status":"x"}})", "project",
            "project"},
        {R"({"user":"u","project":{"title":"B","id":1,"wordcount":40,"previous_wordcount":null},"event":{"title":"E","status":"x"}})",
            "project", "project"},
        // Without "id" it is no project, and not a reply map either.
        {R"({"user":"u","project":{"title":"B","wordcount":40},"event":{"title":"E","status":"x"}})", "invalidResponse",
            "invalidResponse"},
        {R"({"user":"u","project":{"title":"B","id":1,"wordcount":"40"},"event":{"title":"E","status":"x"}})",
            "invalidResponse", "invalidResponse"},
        {R"({"alert":"user does not have a project for this event"})", "noProjectForEvent", "noProjectForEvent"},
        {R"({"alert":"User does not have a project"})", "invalidResponse", "apiError"},
        {R"({"alert":"the event is not active yet","error":"Not authorized"})", "invalidAuthToken", "noActiveEvent"},
        {R"({"alert":"Event Is Not Active"})", "invalidResponse", "apiError"},
        {R"({"error":"Not Authorized: token expired"})", "invalidAuthToken", "invalidAuthToken"},
        {R"({"error":"Server on fire"})", "invalidResponse", "apiError"},
        {R"({"message":"hello"})", "invalidResponse", "invalidResponse"},
        {R"({"error":3})", "invalidResponse", "invalidResponse"},
    };
    for (const Case& c : cases) {
        // Status 500 goes with every case, the good projects included, so the results can only
        // come from the body.
        s_server->setReply(500, c.body);
        EXPECT_EQ(kindOf(readProject()), c.read) << c.body.constData();
        const Outcome update = sendCount(10);
        EXPECT_EQ(kindOf(update), c.update) << c.body.constData();
        if (kindOf(update) == "apiError") {
            // The text is taken from the reply itself, from the alert where there is one. For
            // "Server on fire" the error has to carry exactly that text and suggest "Error: Server
            // on fire".
            const QString sent = QJsonDocument::fromJson(c.body)
                                     .object()
                                     .value(c.body.contains("alert") ? "alert" : "error")
                                     .toString();
            EXPECT_EQ(update.error->userInfo.value(NaNoWriMoEndpoints::APIErrorTextKey).toString(), sent);
            EXPECT_EQ(update.error->localizedRecoverySuggestion(), QStringLiteral("Error: ") + sent);
        }
    }
    // The reply leaves out the previous word count, which is then read as 0, and has its status in
    // capitals, which still means complete.
    s_server->setReply(200,
        R"({"user":"me","project":{"title":"Book","id":1,"wordcount":40},"event":{"title":"Nov","status":"COMPLETE"}})");
    const Outcome read = readProject();
    ASSERT_TRUE(read.project);
    EXPECT_EQ(read.project->title, QStringLiteral("Book"));
    EXPECT_EQ(read.project->user, QStringLiteral("me"));
    EXPECT_EQ(read.project->wordCount, 40);
    EXPECT_EQ(read.project->previousWordCount, 0);
    EXPECT_EQ(read.project->event, QStringLiteral("Nov"));
    EXPECT_EQ(read.project->eventStatus, NaNoWriMoProject::Status::complete);
}

// A program that signed in ends with the TLS connection still kept open. That connection has to go while the
// application is whole: closed by the HTTP thread after it, the TLS backend was looked up again with no
// application, and the ending process at times freed the same memory twice.
TEST_F(NaNoWriMoEndpointsTest, AProgramWithAKeptTLSConnectionEndsCleanly)
{
    QProcess program;
    // The program under test is this very executable, run once more as a child so that its ending
    // can be watched from outside.
    program.setProgram(QCoreApplication::applicationFilePath());
    // The filter names one other test, so the child does not start a child again. It has to follow
    // that test's name: with no match the child would run nothing and the check for one passed
    // test would fail.
    program.setArguments({QStringLiteral(
        "--gtest_filter=NaNoWriMoEndpointsTest.SignInSendsTheEncodedFormAndKeepsTheTokenWhateverTheStatus")});
    program.start();
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    // The child's test can pass and the process still crash while ending, so the way it ended is
    // checked apart from its exit code and its output.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(program.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.constData();
    // This is the warning Qt prints when a connect is given a null object.
    EXPECT_FALSE(output.contains("invalid nullptr parameter")) << output.constData();
}

TEST(NaNoWriMoProjectTest, EventStatusTextsAndRawValues)
{
    const NaNoWriMoProject fresh;
    EXPECT_TRUE(fresh.title.isEmpty() && fresh.user.isEmpty() && fresh.event.isEmpty());
    EXPECT_EQ(fresh.wordCount, 0);
    EXPECT_EQ(fresh.previousWordCount, 0);
    EXPECT_EQ(fresh.eventStatus, NaNoWriMoProject::Status::upcoming);

    using Status = NaNoWriMoProject::Status;
    // Only the whole word counts, in any case. Everything else is taken as active: "completed", "
    // active" with its leading space, and the empty text too, although a new project starts as
    // upcoming.
    const std::pair<const char*, Status> texts[] = {{"Upcoming", Status::upcoming}, {"ACTIVE", Status::active},
        {"Complete", Status::complete}, {"completed", Status::active}, {"closed", Status::active},
        {" active", Status::active}, {"", Status::active}};
    for (const auto& [text, status] : texts)
        EXPECT_EQ(NaNoWriMoProject::statusFromEventStatus(QString::fromUtf8(text)), status) << text;
    EXPECT_EQ(NaNoWriMoProject::statusFromRawValue(0), Status::upcoming);
    EXPECT_EQ(NaNoWriMoProject::statusFromRawValue(1), Status::active);
    EXPECT_EQ(NaNoWriMoProject::statusFromRawValue(2), Status::complete);
    // Numbers outside 0 to 2 give no status at all, unlike unknown texts.
    EXPECT_FALSE(NaNoWriMoProject::statusFromRawValue(3));
    EXPECT_FALSE(NaNoWriMoProject::statusFromRawValue(-1));
}

} // namespace
