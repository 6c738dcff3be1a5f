/*
 * Takes the word count updater through its sheets with a fake service, so no network is used and a
 * test decides when and how a request is answered. Without a token the updater shows the login
 * sheet, signs in and reads the project; with one it starts at the read. The info window then
 * moves from page 0, waiting, to page 1, the question, and after a successful send to page 2, the
 * result. Tests compare the sheet on the window, the log of service calls and the texts of the
 * alerts.
 */
#include "app/nanowrimo/NaNoWriMoWordCountUpdater.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Sheets.h"
#include "support/EventLoopWaiting.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using NaNoError = NaNoWriMoEndpoints::NaNoError;

// The service as the updater sees it; each request waits until the test answers it.
class FakeService : public NaNoWriMoService {
public:
    // Set by the tests themselves: answering a sign-in does not fill it, only logging out empties
    // it.
    std::optional<QString> token;
    // The requests in their order with their arguments, such as "update 5678", so that one
    // comparison covers what was asked and how often.
    QStringList calls;
    SignInCompletion pendingSignIn;
    // Reads and updates share this one place, so a request has to be answered before the next one
    // is made, or its handler is replaced.
    ProjectCompletion pendingProject;

    std::optional<QString> authToken() override { return token; }
    void getAuthTokenWithUserName_password_completionHandler(
        const QString& name, const QString& password, SignInCompletion completion) override
    {
        calls << QStringLiteral("signIn %1 %2").arg(name, password);
        pendingSignIn = std::move(completion);
    }
    void destroyAuthToken() override
    {
        calls << QStringLiteral("logOut");
        token.reset();
    }
    void getProjectWithCompletionHandler(ProjectCompletion completion) override
    {
        calls << QStringLiteral("read");
        pendingProject = std::move(completion);
    }
    void updateWordCount_completionHandler(qint64 count, ProjectCompletion completion) override
    {
        calls << QStringLiteral("update %1").arg(count);
        pendingProject = std::move(completion);
    }
};

// The title and the event are fixed because the expected label texts below contain them.
NaNoWriMoProject project(qint64 words, qint64 previous, NaNoWriMoProject::Status status)
{
    NaNoWriMoProject result;
    result.title = QStringLiteral("My Novel");
    result.event = QStringLiteral("NaNoWriMo 2026");
    result.wordCount = words;
    result.previousWordCount = previous;
    result.eventStatus = status;
    return result;
}

// Replaces two settings of the whole process, the default locale and the presenter of alerts, and
// puts both back when the test ends.
class NaNoWriMoWordCountUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLocale = QLocale();
        // The labels group their digits by the locale, and the expected texts, such as "5,678",
        // are the American ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Alerts are only noted, by their message, and answered at once with an empty response, so
        // none waits for a user.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {};
        });
        auto owned = std::make_unique<FakeService>();
        // The updater takes ownership below. This plain pointer is kept for the tests and is valid
        // only as long as the updater lives.
        service = owned.get();
        updater = std::make_unique<NaNoWriMoWordCountUpdater>(std::move(owned));
        window.resize(600, 400);
        window.show();
        updater->setWindow(&window);
    }
    void TearDown() override
    {
        // The updater goes first, while its window still exists and alerts still come to this
        // fixture.
        updater.reset();
        platform::Alert::setPresenter(previousPresenter);
        QLocale::setDefault(previousLocale);
    }

    // The state the author sees: the sheet on the window and, for the info window, its page.
    std::string state()
    {
        // Sheets may open and close through queued events, so these are handled before looking.
        QCoreApplication::processEvents();
        QDialog* sheet = platform::Sheets::attachedSheet(&window);
        if (!sheet)
            return "no sheet";
        if (sheet == updater->loginWindow())
            return "login";
        return "page " + std::to_string(updater->currentPage());
    }
    void answerSignIn(std::optional<platform::Error> error)
    {
        // Emptying the place before the call lets the handler start a new request that stores its
        // own completion. It also makes a second answer without a new request fail at the check
        // below.
        auto completion = std::exchange(service->pendingSignIn, {});
        ASSERT_TRUE(completion);
        completion(error);
        // The condition never holds, so this simply runs the event loop for 60 milliseconds and
        // lets the sheets change.
        testtools::waitFor([] { return false; }, 60);
    }
    void answerProject(std::optional<NaNoWriMoProject> project, std::optional<platform::Error> error)
    {
        auto completion = std::exchange(service->pendingProject, {});
        ASSERT_TRUE(completion);
        completion(project, error);
        testtools::waitFor([] { return false; }, 60);
    }
    // Both fields have to be filled, since a click on a disabled button does nothing.
    void logIn(const QString& name, const QString& password)
    {
        updater->userNameTextField()->setText(name);
        updater->passwordTextField()->setText(password);
        updater->loginButton()->click();
    }

    QLocale previousLocale;
    platform::Alert::Presenter previousPresenter;
    QStringList alerts;
    QWidget window;
    FakeService* service = nullptr;
    std::unique_ptr<NaNoWriMoWordCountUpdater> updater;
};

// The whole path without a stored token, with one failed send on the way.
TEST_F(NaNoWriMoWordCountUpdaterTest, SignInReadConfirmSendAndClose)
{
    updater->updateWordCount(5678);
    EXPECT_EQ(state(), "login");
    updater->userNameTextField()->setText(QStringLiteral("writer"));
    // A name alone is not enough to sign in.
    EXPECT_FALSE(updater->loginButton()->isEnabled());
    updater->passwordTextField()->setText(QStringLiteral("secret"));
    EXPECT_TRUE(updater->loginButton()->isEnabled());
    updater->loginButton()->click();
    EXPECT_EQ(state(), "page 0");
    EXPECT_EQ(service->calls, QStringList {QStringLiteral("signIn writer secret")});
    // The password is not kept once it has been used.
    EXPECT_TRUE(updater->passwordTextField()->text().isEmpty());
    EXPECT_TRUE(updater->progressSpinner()->isAnimating());

    // Stands for the token that a real sign-in would have stored by the time its handler is
    // called.
    service->token = QStringLiteral("t");
    answerSignIn(std::nullopt);
    EXPECT_EQ(service->calls.last(), QStringLiteral("read"));
    // The question takes its "from" out of this reply, 1234, and its "to" out of the count given
    // at the start, 5678.
    answerProject(project(1234, 0, NaNoWriMoProject::Status::active), std::nullopt);
    EXPECT_EQ(state(), "page 1");
    EXPECT_EQ(updater->updateTitleLabel()->text(), QStringLiteral("Update word count for \u201CMy Novel\u201D?"));
    EXPECT_EQ(updater->updateMessageLabel()->text(),
        QStringLiteral("This will update the word count for your NaNoWriMo 2026 project from 1,234 to 5,678."));
    ASSERT_TRUE(updater->updateWordCountButton()->isEnabled());

    // A failed send returns to the info page with the alert, the spinner stopped.
    updater->updateWordCountButton()->click();
    EXPECT_EQ(state(), "page 0");
    EXPECT_EQ(service->calls.last(), QStringLiteral("update 5678"));
    answerProject(std::nullopt, NaNoWriMoEndpoints::error(NaNoError::apiError, QStringLiteral("busy")));
    EXPECT_EQ(state(), "page 1");
    EXPECT_EQ(alerts, QStringList {QStringLiteral("The NaNo servers returned an error.")});
    EXPECT_FALSE(updater->progressSpinner()->isAnimating());

    // The same page can send again after the failure, without another sign-in or read.
    updater->updateWordCountButton()->click();
    // The words added are the new count less the previous one: 5678 - 1234 = 4444.
    answerProject(project(5678, 1234, NaNoWriMoProject::Status::active), std::nullopt);
    EXPECT_EQ(state(), "page 2");
    EXPECT_EQ(updater->updatedWordCountLabel()->text(), QStringLiteral("5,678"));
    // isHidden tells whether the label itself was hidden, whatever the state of the windows around
    // it.
    EXPECT_FALSE(updater->updatedWordsAddedLabel()->isHidden());
    EXPECT_EQ(updater->updatedWordsAddedLabel()->text(), QStringLiteral("Words added: 4,444"));
    updater->closeAfterSuccess();
    EXPECT_EQ(state(), "no sheet");
}

TEST_F(NaNoWriMoWordCountUpdaterTest, FailuresOfSignInAndReading)
{
    // Cancelling sends nothing and forgets the password.
    updater->updateWordCount(10);
    updater->passwordTextField()->setText(QStringLiteral("typed"));
    // 0 is the cancelling result of the login sheet.
    updater->closeLoginWindow(0);
    EXPECT_EQ(state(), "no sheet");
    EXPECT_TRUE(service->calls.isEmpty());
    EXPECT_TRUE(updater->passwordTextField()->text().isEmpty());

    // A wrong password: the alert, then the login sheet again with the name as typed.
    updater->updateWordCount(10);
    logIn(QStringLiteral("writer"), QStringLiteral("wrong"));
    answerSignIn(NaNoWriMoEndpoints::error(NaNoError::invalidLogin));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Login failed.")});
    EXPECT_EQ(state(), "login");
    EXPECT_EQ(updater->userNameTextField()->text(), QStringLiteral("writer"));
    EXPECT_TRUE(updater->passwordTextField()->text().isEmpty());
    updater->closeLoginWindow(0);

    // Another sign-in failure: the alert only.
    updater->updateWordCount(10);
    logIn(QStringLiteral("writer"), QStringLiteral("pw"));
    // An error from outside the service's own domain is shown with its own description.
    answerSignIn(
        platform::Error(QStringLiteral("QNetworkReply"), 3, {{platform::LocalizedDescriptionKey, "Host not found"}}));
    EXPECT_EQ(alerts.last(), QStringLiteral("Host not found"));
    EXPECT_EQ(state(), "no sheet");

    // A refused token leads to the login sheet without an alert.
    service->token = QStringLiteral("stale");
    alerts.clear();
    updater->updateWordCount(10);
    EXPECT_EQ(state(), "page 0");
    answerProject(std::nullopt, NaNoWriMoEndpoints::error(NaNoError::invalidAuthToken));
    EXPECT_EQ(state(), "login");
    EXPECT_TRUE(alerts.isEmpty());
    updater->closeLoginWindow(0);

    // Any other failure of the read closes the sheet with the alert.
    updater->updateWordCount(10);
    answerProject(std::nullopt, NaNoWriMoEndpoints::error(NaNoError::invalidResponse));
    EXPECT_EQ(state(), "no sheet");
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Something went wrong.")});
}

// Being without a project is no failure here: it reaches page 1 like the event states, only with
// the button disabled. The button is enabled for an active event alone.
TEST_F(NaNoWriMoWordCountUpdaterTest, InfoPageByEventState)
{
    service->token = QStringLiteral("t");
    struct Case {
        std::optional<NaNoWriMoProject> project;
        const char* title;
        bool updateEnabled;
    } cases[] = {
        {std::nullopt, "No project exists on NaNoWriMo.org for the current event.", false},
        {project(1, 0, NaNoWriMoProject::Status::upcoming), "NaNoWriMo 2026 has not started yet.", false},
        {project(1, 0, NaNoWriMoProject::Status::complete), "NaNoWriMo 2026 has finished.", false},
        {project(1, 0, NaNoWriMoProject::Status::active), "Update word count for \u201CMy Novel\u201D?", true},
    };
    for (const Case& c : cases) {
        updater->updateWordCount(3);
        // A case without a project is answered with the error for it, the others with the project
        // and no error.
        answerProject(c.project,
            c.project ? std::nullopt : std::optional(NaNoWriMoEndpoints::error(NaNoError::noProjectForEvent)));
        EXPECT_EQ(state(), "page 1") << c.title;
        EXPECT_EQ(updater->updateTitleLabel()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(updater->updateWordCountButton()->isEnabled(), c.updateEnabled) << c.title;
        // 0 closes the info window without sending; 1, used further down, sends the count.
        updater->closeInfo(0);
        EXPECT_EQ(state(), "no sheet");
    }

    // No words added (or fewer): the label is hidden.
    for (const qint64 previous : {qint64(700), qint64(900)}) {
        // Against the 700 words reported back, a previous count of 700 gives 0 added and one of
        // 900 gives -200, and neither is worth showing.
        updater->updateWordCount(700);
        answerProject(project(100, 0, NaNoWriMoProject::Status::active), std::nullopt);
        updater->closeInfo(1);
        // Answers the update that closing with 1 has sent; the answer before it belonged to the
        // read.
        answerProject(project(700, previous, NaNoWriMoProject::Status::active), std::nullopt);
        EXPECT_EQ(state(), "page 2");
        EXPECT_TRUE(updater->updatedWordsAddedLabel()->isHidden()) << previous;
        updater->closeAfterSuccess();
    }

    // Logging out removes the token and closes the sheet.
    updater->updateWordCount(1);
    answerProject(project(1, 0, NaNoWriMoProject::Status::active), std::nullopt);
    updater->logOut();
    EXPECT_EQ(service->calls.last(), QStringLiteral("logOut"));
    EXPECT_EQ(alerts.last(), QStringLiteral("You have been successfully logged out."));
    EXPECT_EQ(state(), "no sheet");
}

TEST_F(NaNoWriMoWordCountUpdaterTest, MenuItemIsAddedOnceAndRemovedFromItsMenuOnly)
{
    platform::Menu projectMenu;
    projectMenu.addItem(QStringLiteral("Project Settings..."));
    platform::Menu other;
    other.addItem(QStringLiteral("Other"));
    updater->addToMenu(projectMenu);
    updater->addToMenu(projectMenu);
    // The item that was there, a separator and the new item: the second call has to add nothing.
    ASSERT_EQ(projectMenu.numberOfItems(), 3);
    EXPECT_TRUE(projectMenu.itemAtIndex(1)->isSeparator());
    EXPECT_EQ(projectMenu.itemAtIndex(2)->title(), QStringLiteral("Update NaNoWriMo Word Count"));
    // Removing from a menu the item was not added to has to leave both menus as they are.
    updater->removeFromMenu(other);
    EXPECT_EQ(other.numberOfItems(), 1);
    EXPECT_EQ(projectMenu.numberOfItems(), 3);

    // The item runs the command with the delegate's count.
    struct Delegate : NaNoWriMoWordCountUpdaterDelegate {
        qint64 wordCountForNaNoWriMoWordCountUpdater(NaNoWriMoWordCountUpdater&) override { return 321; }
    } delegate;
    updater->setDelegate(&delegate);
    service->token = QStringLiteral("t");
    // Calls the item's handler directly, as choosing it in the menu would. With a token set, the
    // first request is the read.
    projectMenu.itemAtIndex(2)->handler()(*projectMenu.itemAtIndex(2));
    EXPECT_EQ(updater->wordCount(), 321);
    EXPECT_EQ(service->calls, QStringList {QStringLiteral("read")});

    updater->removeFromMenu(projectMenu);
    // The separator has to go together with the item, which brings the menu from 3 items back to
    // 1.
    EXPECT_EQ(projectMenu.numberOfItems(), 1);
}

} // namespace
