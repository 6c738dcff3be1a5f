// Shared main of every test executable: a headless QApplication whose configuration and data folders
// (and the Desktop) live in a temporary folder, so that no test reads or writes the developer's own settings.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    QDir().mkpath(home.filePath(QStringLiteral("Desktop")));
    QFile userDirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(home.filePath(QStringLiteral("Desktop"))) + "\"\n");
    userDirs.close();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Plumener"));
    QApplication::setApplicationName(QStringLiteral("PlumenerTests"));

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
