/*
 * Runs alerts against a scripted presenter that records what would be shown and answers with
 * prepared button codes. The codes count the buttons actually present from 1000 upwards, whichever
 * title argument they came from. The suppression test also goes through the standard user
 * defaults, which outlast a single call and so have to be cleared around it. The last test covers
 * the errors built for the application's own domain.
 */
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::Alert;

namespace {

// Records every alert shown and answers with the next scripted response.
class RecordingPresenter {
public:
    // The installed function holds this object's address, so the object must stay in place until
    // its destructor takes the function out again.
    explicit RecordingPresenter(QList<Alert::Response> responses)
        : m_responses(std::move(responses))
    {
        // Setting a presenter hands back the one before it, kept here for the destructor to
        // restore.
        m_previous = Alert::setPresenter([this](const Alert& alert) {
            m_shown.append(
                {alert.messageText, alert.informativeText, alert.buttonTitles(), alert.showsSuppressionButton});
            // Once the script has run out, a default response is given; the alert is recorded all
            // the same, so a surplus one shows up in the count.
            return m_responses.isEmpty() ? Alert::Response {} : m_responses.takeFirst();
        });
    }
    // Presenters in nested scopes unwind in the right order, as the inner one is destroyed first.
    ~RecordingPresenter() { Alert::setPresenter(std::move(m_previous)); }

    struct Shown {
        QString message, informative;
        QStringList buttons;
        bool suppression;
    };
    // The reference is valid only while the presenter lives, so the tests read it inside the same
    // scope.
    const QList<Shown>& shown() const { return m_shown; }

private:
    QList<Alert::Response> m_responses;
    QList<Shown> m_shown;
    Alert::Presenter m_previous;
};

} // namespace

TEST(JXRunAlertPanel, ButtonsTextsAndCodes)
{
    struct Case {
        QString defaultTitle, alternateTitle, otherTitle;
        qint64 pressed;
        QStringList buttons;
    };
    // The code follows the button's position: for Save, Cancel, Don't Save the third button gives
    // 1002, while Keep gives 1001 when it moves up to second place. A null default title becomes
    // OK.
    const Case cases[] = {
        {QString(), QString(), QString(), 1000, {QStringLiteral("OK")}},
        {QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save"), 1002,
            {QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save")}},
        // No alternate title: the other title is the second button.
        {QStringLiteral("Delete"), QString(), QStringLiteral("Keep"), 1001,
            {QStringLiteral("Delete"), QStringLiteral("Keep")}},
        {QString(), QStringLiteral("Cancel"), QString(), 1001, {QStringLiteral("OK"), QStringLiteral("Cancel")}},
    };
    for (const Case& c : cases) {
        // A new presenter for each case keeps the count of shown alerts at one.
        RecordingPresenter presenter({{c.pressed, false}});
        EXPECT_EQ(JXRunAlertPanel(
                      QStringLiteral("Message"), QString(), c.defaultTitle, c.alternateTitle, c.otherTitle, QString()),
            c.pressed);
        // Must stop the test on failure, since first() on an empty list is not allowed.
        ASSERT_EQ(presenter.shown().size(), 1);
        EXPECT_EQ(presenter.shown().first().buttons, c.buttons);
        EXPECT_EQ(presenter.shown().first().message, QStringLiteral("Message"));
        EXPECT_TRUE(presenter.shown().first().informative.isEmpty());
        // The call passes a null key, so no box for silencing the alert is offered.
        EXPECT_FALSE(presenter.shown().first().suppression);
    }
}

TEST(JXRunAlertPanel, SuppressionKey)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = QStringLiteral("PLMSuppressTestWarning");
    // A value left by an earlier run would silence the very first alert.
    defaults.removeObject(key);

    // Pressing the second button with the box ticked answers 1001 this time and silences the alert.
    {
        RecordingPresenter presenter({{1001, true}});
        EXPECT_EQ(JXRunAlertPanel(QStringLiteral("Redefine?"), QStringLiteral("Details"), QStringLiteral("Redefine"),
                      QStringLiteral("Cancel"), QString(), key),
            1001);
        ASSERT_EQ(presenter.shown().size(), 1);
        EXPECT_TRUE(presenter.shown().first().suppression);
        EXPECT_TRUE(defaults.boolForKey(key));
    }
    {
        // The scripted 1001 is never used. The expected 1000 therefore proves that a silenced
        // alert answers with the default button and not with the one pressed when the box was
        // ticked.
        RecordingPresenter presenter({{1001, false}});
        EXPECT_EQ(JXRunAlertPanel(QStringLiteral("Redefine?"), QString(), QStringLiteral("Redefine"),
                      QStringLiteral("Cancel"), QString(), key),
            1000);
        EXPECT_TRUE(presenter.shown().isEmpty());
    }

    // Not ticked: the key stays unset and the alert comes again.
    defaults.removeObject(key);
    {
        RecordingPresenter presenter({{1000, false}, {1001, false}});
        EXPECT_EQ(
            JXRunAlertPanel(QStringLiteral("A"), QString(), QString(), QStringLiteral("Cancel"), QString(), key), 1000);
        // Asks for the key itself, because reading a bool could not tell an unset key from a
        // stored false.
        EXPECT_FALSE(defaults.hasKey(key));
        EXPECT_EQ(
            JXRunAlertPanel(QStringLiteral("A"), QString(), QString(), QStringLiteral("Cancel"), QString(), key), 1001);
        EXPECT_EQ(presenter.shown().size(), 2);
    }
    // Leaves the shared defaults without the test's key.
    defaults.removeObject(key);
}

TEST(PlumErrorAdditions, ErrorsOfTheApplicationsDomain)
{
    const platform::Error onlyDescription = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        QStringLiteral("Could not save."), QString());
    EXPECT_EQ(onlyDescription.domain, QStringLiteral("PLMPlumenerErrorDomain"));
    EXPECT_EQ(onlyDescription.code, 1);
    // A null recovery suggestion leaves no entry behind, not an empty one.
    EXPECT_EQ(onlyDescription.userInfo.keys(), QStringList {platform::LocalizedDescriptionKey});
    EXPECT_TRUE(PlumErrorAdditions::isPlumenerError(onlyDescription));
    // A cancelled operation has an error of its own, which must not pass for one of the
    // application's.
    EXPECT_FALSE(PlumErrorAdditions::isPlumenerError(platform::Error::userCancelled()));

    const platform::Error full = PlumErrorAdditions::plumenerErrorWithDescription_failureReason_recoverySuggestion(
        QStringLiteral("D"), QStringLiteral("R"), QStringLiteral("S"));
    EXPECT_EQ(full.localizedDescription(), QStringLiteral("D"));
    EXPECT_EQ(full.localizedFailureReason(), QStringLiteral("R"));
    EXPECT_EQ(full.localizedRecoverySuggestion(), QStringLiteral("S"));
    // With all three texts null the error carries no user info at all.
    const platform::Error none = PlumErrorAdditions::plumenerErrorWithDescription_failureReason_recoverySuggestion(
        QString(), QString(), QString());
    EXPECT_TRUE(none.userInfo.isEmpty());
}
