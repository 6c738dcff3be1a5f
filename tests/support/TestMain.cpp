// Shared main of every test executable: a headless QApplication whose configuration and data folders
// (and the Desktop) live in a temporary folder, so that no test reads or writes the developer's own settings.
#include "platform/appkit/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A test that quits the program (File > Quit, the launch's own quitting) asks Qt's main loop to end, but the
// tests run without one: the request stays set and makes every later event loop of the process return at
// once (a modal dialog closes before it shows, a wait ends early), so the next tests fail by order. After
// such a test, one round of the main loop takes the request up, as the program's own ending would.
class PendingQuitListener : public testing::EmptyTestEventListener {
public:
    PendingQuitListener()
        : m_observer(
            platform::NotificationCenter::defaultCenter().addObserver(platform::ApplicationWillTerminateNotification,
                nullptr, [this](const platform::Notification&) { m_quitRequested = true; }))
    {
    }
    ~PendingQuitListener() override { platform::NotificationCenter::defaultCenter().removeObserver(m_observer); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        if (!m_quitRequested)
            return;
        m_quitRequested = false;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

private:
    platform::ObserverId m_observer = 0;
    bool m_quitRequested = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Static, and made before every other static object: it goes last at exit, after the settings and caches
    // that write their files as they go, so nothing is left in the temporary folder.
    static QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    // The Desktop (where a failed save rescues texts) lies in the temporary folder too.
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QDir().mkpath(home.filePath(QStringLiteral("Desktop")));
    QFile userDirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(home.filePath(QStringLiteral("Desktop"))) + "\"\n");
    userDirs.close();

    // As in the program, no shared GL context is asked for at start: the web view loader makes it when a
    // test shows its first page.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PlumenerTests"));

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingQuitListener);
    return RUN_ALL_TESTS();
}
