#include "framework/controls/JXResponderNotifyingWindow.h"
#include "framework/controls/JXFlagsNotifier.h"
#include "framework/controls/JXPopoverPanel.h"
#include "framework/controls/JXResponderNotifyingPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/EventLoopWaiting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One notification as an observer saw it: will or did, the window, and the responder of its userInfo.
struct Heard {
    QString kind;
    const void* window;
    QObject* responder;
    bool hasUserInfo;
    bool operator==(const Heard&) const = default;
};

class FocusRecorder {
public:
    FocusRecorder()
    {
        for (const QString& name :
            {JXWindowFirstResponderWillChangeNotification, JXWindowFirstResponderDidChangeNotification}) {
            const bool will = name == JXWindowFirstResponderWillChangeNotification;
            m_tokens.push_back(platform::observe(name, nullptr, [this, will](const platform::Notification& note) {
                const QString key = will ? QStringLiteral("NewFirstResponder") : QStringLiteral("OldFirstResponder");
                heard.push_back({will ? QStringLiteral("will") : QStringLiteral("did"), note.object,
                    note.userInfo.value(key).value<QObject*>(), !note.userInfo.isEmpty()});
            }));
        }
    }
    std::vector<Heard> heard;

private:
    std::vector<platform::ObserverToken> m_tokens;
};

// Catches the warnings written meanwhile.
class WarningCatcher {
public:
    WarningCatcher() { s_lines.clear(), m_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

class RecordingFlagsDelegate : public platform::Responder, public JXFlagsUpdating {
public:
    void updateFlags(QObject* window) override { windows.push_back(window); }
    std::vector<QObject*> windows;
};

} // namespace

class ResponderNotifyingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* content = new QWidget();
        auto* layout = new QVBoxLayout(content);
        first = new QLineEdit(content);
        second = new QLineEdit(content);
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        layout->addWidget(first);
        layout->addWidget(second);
        window.setCentralWidget(content);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QCoreApplication::processEvents();
        recorder = std::make_unique<FocusRecorder>();
    }
    const std::vector<Heard>& heard() const { return recorder->heard; }

    JXResponderNotifyingWindow window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    std::unique_ptr<FocusRecorder> recorder;
};

// Every way the focus moves, with what the observer hears: the program's moves around the change, the
// user's after it, the same responder nothing, none without userInfo.
TEST_F(ResponderNotifyingWindow, FocusMovesAreAnnouncedOnceInOrder)
{
    const void* w = static_cast<QWidget*>(&window);
    ASSERT_EQ(window.firstResponder(), first);

    // Programmatic.
    EXPECT_TRUE(window.makeFirstResponder(second));
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, second, true}, {"did", w, first, true}}));
    EXPECT_EQ(window.firstResponder(), second);

    // The same responder again: nothing.
    recorder->heard.clear();
    EXPECT_TRUE(window.makeFirstResponder(second));
    EXPECT_TRUE(heard().empty());

    // A click (focus given by Qt on a press) and Tab: both notifications afterwards, with the old responder.
    QTest::mouseClick(first, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, first, true}, {"did", w, second, true}}));
    recorder->heard.clear();
    QTest::keyClick(first, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, second, true}, {"did", w, first, true}}));

    // None: the will-change without userInfo, the did-change with the old one.
    recorder->heard.clear();
    EXPECT_TRUE(window.makeFirstResponder(nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, nullptr, false}, {"did", w, second, true}}));
    // And back from none: the did-change has no userInfo.
    recorder->heard.clear();
    EXPECT_TRUE(window.makeFirstResponder(first));
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, first, true}, {"did", w, nullptr, false}}));

    // A widget that takes no focus refuses: only the will-change is posted.
    recorder->heard.clear();
    auto* label = new QWidget(window.centralWidget());
    EXPECT_FALSE(window.makeFirstResponder(label));
    EXPECT_EQ(heard(), (std::vector<Heard> {{"will", w, label, true}}));
    EXPECT_EQ(window.firstResponder(), first);
}

// A responder of an unrelated window is logged each time and the attempt goes ahead; one in a child window
// (a panel of this window) is not logged; the panel never logs.
TEST_F(ResponderNotifyingWindow, ForeignRespondersAreLoggedChildWindowsAreNot)
{
    QWidget foreign;
    auto* field = new QLineEdit(&foreign);
    foreign.show();
    JXResponderNotifyingPanel child(&window);
    auto* childField = new QLineEdit(&child);
    child.show();

    WarningCatcher catcher;
    window.makeFirstResponder(field);
    window.makeFirstResponder(field);
    const QStringList lines = WarningCatcher::lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Trying to make responder QLineEdit")));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("first responder but not in same window!")));

    WarningCatcher::lines().clear();
    window.makeFirstResponder(childField);
    EXPECT_TRUE(WarningCatcher::lines().isEmpty());
    EXPECT_TRUE(child.makeFirstResponder(childField) || child.firstResponder() == childField);
    child.makeFirstResponder(field);
    EXPECT_TRUE(WarningCatcher::lines().isEmpty());
}

// The panel posts the same notifications with itself as object.
TEST_F(ResponderNotifyingWindow, PanelsAnnounceTheirOwnChanges)
{
    JXResponderNotifyingPanel panel;
    auto* one = new QLineEdit(&panel);
    auto* two = new QLineEdit(&panel);
    two->move(0, 40);
    panel.show();
    recorder->heard.clear();
    const void* p = static_cast<QWidget*>(&panel);
    panel.makeFirstResponder(one);
    panel.makeFirstResponder(two);
    panel.makeFirstResponder(two);
    EXPECT_EQ(heard(),
        (std::vector<Heard> {
            {"will", p, one, true}, {"did", p, nullptr, false}, {"will", p, two, true}, {"did", p, one, true}}));
}

// A modifier key pressed and released in a window tells the application delegate twice (once each), with the
// window; in another kind of window nothing is told; without a delegate that answers, nothing happens.
TEST(FlagsNotifyingWindows, ModifierKeysReachTheApplicationDelegate)
{
    platform::Application application;
    RecordingFlagsDelegate delegate;
    application.setDelegate(&delegate);
    JXFlagsNotifyingWindow window;
    JXPreferencesWindow preferences;
    QWidget plain;
    for (QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&preferences), &plain}) {
        shown->resize(100, 100);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    QTest::keyPress(window.windowHandle(), Qt::Key_Shift);
    EXPECT_EQ(delegate.windows, std::vector<QObject*> {&window});
    QTest::keyRelease(window.windowHandle(), Qt::Key_Shift);
    EXPECT_EQ(delegate.windows, (std::vector<QObject*> {&window, &window}));
    delegate.windows.clear();
    QTest::keyPress(preferences.windowHandle(), Qt::Key_Alt);
    QTest::keyPress(plain.windowHandle(), Qt::Key_Control);
    // An ordinary key is no modifier change.
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    EXPECT_EQ(delegate.windows, std::vector<QObject*> {&preferences});

    // The preferences window swallows the colour panel's action.
    EXPECT_TRUE(preferences.answersCommand(platform::command::changeColor));
    EXPECT_FALSE(preferences.answersCommand(platform::command::changeFont));

    application.setDelegate(nullptr);
    QTest::keyPress(window.windowHandle(), Qt::Key_Shift);
    EXPECT_EQ(delegate.windows.size(), 1u);

    // The non-activating panel never takes the keyboard.
    JXNonActivatingPanel panel;
    EXPECT_FALSE(panel.canBecomeKeyWindow());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

// Without floatsWhenActive a popover panel floats always and hides while the program is inactive; with it,
// it stays on screen and floats only while the program is active.
TEST(PopoverPanel, FloatsOnlyWhileTheProgramIsActive)
{
    platform::Application application;
    const auto tell = [&application](bool active) {
        platform::NotificationCenter::defaultCenter().post(active ? platform::ApplicationDidBecomeActiveNotification
                                                                  : platform::ApplicationDidResignActiveNotification,
            &application);
    };
    JXPopoverPanel panel;
    panel.resize(200, 150);
    panel.show();
    EXPECT_TRUE(panel.canBecomeKeyWindow());
    EXPECT_TRUE(panel.isFloatingPanel());
    EXPECT_TRUE(panel.hidesOnDeactivate());
    tell(false);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.isFloatingPanel());
    tell(true);
    EXPECT_TRUE(panel.isVisible());

    panel.setFloatsWhenActive(true);
    EXPECT_FALSE(panel.hidesOnDeactivate());
    tell(true);
    EXPECT_TRUE(panel.isFloatingPanel());
    tell(false);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isFloatingPanel());
    tell(true);
    EXPECT_TRUE(panel.isFloatingPanel());
    EXPECT_TRUE(panel.isVisible());

    // Off again: activation no longer changes anything but the hiding.
    panel.setFloatsWhenActive(false);
    EXPECT_TRUE(panel.isFloatingPanel());
}
