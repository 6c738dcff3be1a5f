/*
 * Checks how a desktop entry's Exec line becomes a program with arguments, and that such a command
 * really starts. The first test only expands lines, with no process involved. The second writes a
 * script and an entry naming it, launches the entry and reads back the arguments the script
 * received, then covers the launches that must report failure.
 */
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/DesktopEntryLauncher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QTest>
#include <gtest/gtest.h>

namespace launcher = platform::DesktopEntryLauncher;

TEST(DesktopEntryLauncher, ExecLinesExpandToOneArgumentPerFile)
{
    // Spaces, quotes and $(x) are what a shell would split or expand, so they show that each path
    // stays one argument.
    const QList<QUrl> files {QUrl::fromLocalFile("/data/My \"Notes\" $(x).pdf"), QUrl::fromLocalFile("/data/b.pdf")};
    struct Case {
        const char* exec;
        QList<QUrl> urls;
        QStringList expected; // program first; empty: no command
    };
    // %f takes the first file and %F takes them all; a web address gives %f no argument. Without a
    // usable field code the files are appended, and a %f inside a longer quoted argument stays as
    // text. Backslashes are undone twice: four in the entry become two as an entry string, then
    // one inside the quotes, while \\$ becomes \$ and then $.
    const Case cases[] = {
        {"viewer %f", files, {"viewer", "/data/My \"Notes\" $(x).pdf"}},
        {"viewer %F", files, {"viewer", "/data/My \"Notes\" $(x).pdf", "/data/b.pdf"}},
        {"viewer --open=%u", {QUrl("https://example.org/a b")}, {"viewer", "--open=https://example.org/a%20b"}},
        {"viewer %f", {QUrl("https://example.org/a")}, {"viewer"}},
        {"viewer", files, {"viewer", "/data/My \"Notes\" $(x).pdf", "/data/b.pdf"}},
        {"\"/opt/My Apps/viewer\" --title \"50%% \\\\\\\\ \\\\$HOME\" %f", {files[1]},
            {"/opt/My Apps/viewer", "--title", "50% \\ $HOME", "/data/b.pdf"}},
        {"viewer\\s--new %i %c %k %d %f", {files[1]},
            {"viewer", "--new", "--icon", "pdf-icon", "PDF Viewer", "/apps/v.desktop", "/data/b.pdf"}},
        {"sh -c \"echo %f\"", {files[1]}, {"sh", "-c", "echo %f", "/data/b.pdf"}},
        {"viewer \"unterminated %f", files, {}},
        {"", files, {}},
    };
    for (const Case& c : cases) {
        const auto command
            = launcher::commandForExec(QString::fromUtf8(c.exec), c.urls, "PDF Viewer", "pdf-icon", "/apps/v.desktop");
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(command) << c.exec;
            continue;
        }
        ASSERT_TRUE(command) << c.exec;
        EXPECT_EQ(QStringList {command->program} + command->arguments, c.expected) << c.exec;
    }
}

namespace {

class DesktopEntryLaunchTest : public TemporaryFolderTest { };

} // namespace

// A real start of a recording program: the file's awkward name arrives untouched as one argument, which a
// shell between us and the program would have split or expanded.
TEST_F(DesktopEntryLaunchTest, TheEntryStartsWithTheFileAsItsOwnArgument)
{
    const QString record = pathFor("record.out");
    // The script writes to a .part file and renames it when done, so the wait below cannot find a
    // half-written record.
    const QString program = writeFile("bin/recorder",
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' "
                       "\"$a\"; done > \"%1.part\"\nmv \"%1.part\" \"%1\"\n")
            .arg(record)
            .toUtf8());
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString entry = writeFile("applications/recorder.desktop",
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=%1 --view %f\n").arg(program).toUtf8());
    const QString file = writeFile("My \"quoted\" $(x) notes.pdf", "%PDF-1.4\n");

    ASSERT_TRUE(launcher::launch(entry, {QUrl::fromLocalFile(file)}));
    QElapsedTimer timer;
    timer.start();
    // A successful launch does not mean the script has finished, so the record is polled for up to
    // ten seconds.
    while (!QFile::exists(record) && timer.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(QFile::exists(record));
    EXPECT_EQ(QString::fromUtf8(readFile(record)), QStringLiteral("[--view]\n[%1]\n").arg(file));
    EXPECT_FALSE(QFile::exists(pathFor("x")));

    EXPECT_FALSE(launcher::launch(pathFor("applications/missing.desktop"), {QUrl::fromLocalFile(file)}));
    launcher::setStarter([](const launcher::Command&) { return false; });
    EXPECT_FALSE(launcher::launch(entry, {QUrl::fromLocalFile(file)}));
    // The starter outlives this test, so the refusing one is taken out again.
    launcher::setStarter({});
}
