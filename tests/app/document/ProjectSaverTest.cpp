// The parts of a save that work on paths alone: the copy of a package for Save As, and the names a rescue
// after a failed save writes under (item titles come from anyone).

#include "app/document/PLMProjectSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Parent folders are created first because QFile::open does not make them. The ASSERT inside a
// void helper ends only the helper, so after a failed open the calling test still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

TEST(ProjectSaver, RescueNamesStayOneHarmlessFileName)
{
    // Each title brings its own trouble: separators of both kinds, a leading dot, a leading dash,
    // line breaks, too many characters, and two titles with nothing usable in them.
    const QString hostile[] = {QStringLiteral("../../etc/passwd"), QStringLiteral("..\\..\\boot.ini"),
        QStringLiteral(".hidden"), QStringLiteral("-rf"), QStringLiteral("Line\nbreak\u2028and\u0085more"),
        QString(300, u'x'), QString(), QStringLiteral("   ")};
    for (const QString& title : hostile) {
        const QString name = PLMProjectSaver::safeFileNameFromTitle(title);
        SCOPED_TRACE(title.toStdString());
        EXPECT_FALSE(name.isEmpty());
        // The 300-character title has to come back at 100 or fewer. QString::size counts UTF-16
        // units, not bytes on disk.
        EXPECT_LE(name.size(), 100);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")));
        EXPECT_FALSE(name.startsWith(u'.') || name.startsWith(u'-'));
        for (const QChar c : name)
            EXPECT_GE(c.unicode(), 0x20);
    }
    // An ordinary title, inner space included, must pass through unchanged.
    EXPECT_EQ(PLMProjectSaver::safeFileNameFromTitle(QStringLiteral("Chapter One")), QStringLiteral("Chapter One"));
}

TEST(ProjectSaver, PathsOverlapOnlyWhenOneHoldsTheOther)
{
    struct Case {
        const char* first;
        const char* second;
        bool overlap;
    };
    // Equal paths and containment count as overlap, and a trailing slash makes no difference.
    // "/w/Novel.plum copy" begins with the text "/w/Novel.plum" but is a sibling, so a bare prefix
    // comparison would wrongly report true.
    const Case cases[] = {{"/w/Novel.plum", "/w/Novel.plum", true}, {"/w/Novel.plum", "/w/Novel.plum/Files", true},
        {"/w", "/w/Novel.plum", true}, {"/w/Novel.plum/", "/w/Novel.plum", true},
        {"/w/Novel.plum", "/w/Novel.plum copy", false}, {"/w/Novel.plum", "/w/Other.plum", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PLMProjectSaver::pathsOverlap(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.overlap)
            << c.first << " / " << c.second;
        // The same pair is asked the other way round, since either path may be the outer one.
        EXPECT_EQ(PLMProjectSaver::pathsOverlap(QString::fromUtf8(c.second), QString::fromUtf8(c.first)), c.overlap);
    }
}

TEST(ProjectSaver, ACopyOfAPackageIsNamedAfterItselfAndLeavesTheUsersSettingsBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    const QString source = root.filePath(QStringLiteral("Novel.plum"));
    writeFile(source + QStringLiteral("/Novel.plumx"), "<index/>");
    writeFile(source + QStringLiteral("/Files/Data/1/content.rtf"), "{\\rtf1 text}");
    writeFile(source + QStringLiteral("/Settings/User/window.plist"), "mine");
    // What stood at the target before (a file) is replaced.
    const QString target = root.filePath(QStringLiteral("Copy.plum"));
    // The target starts as a plain file, so the copy has to clear it away before a folder can take
    // that name.
    writeFile(target, "in the way");

    // The data folder is passed separately from the package; here it lies at its usual place
    // inside the source.
    ASSERT_TRUE(PLMProjectSaver::copyPackage(source, target, source + QStringLiteral("/Files/Data")));
    const QDir copy(target);
    // The index file takes the base name of the target: Novel.plumx inside Novel.plum becomes
    // Copy.plumx inside Copy.plum, and no file under the old name may remain beside it.
    EXPECT_TRUE(QFileInfo(copy.filePath(QStringLiteral("Copy.plumx"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(copy.filePath(QStringLiteral("Novel.plumx"))));
    EXPECT_TRUE(QFileInfo(copy.filePath(QStringLiteral("Files/Data/1/content.rtf"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(copy.filePath(QStringLiteral("Settings/User"))));
    // The original keeps everything.
    EXPECT_TRUE(QFileInfo(source + QStringLiteral("/Novel.plumx")).isFile());
    EXPECT_TRUE(QFileInfo(source + QStringLiteral("/Settings/User/window.plist")).isFile());
}

TEST(ProjectSaver, ACopyThatCannotBeMadeLeavesNothingBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    const QString missing = root.filePath(QStringLiteral("Gone.plum"));
    const QString target = root.filePath(QStringLiteral("Copy.plum"));
    // The source was never created, so the copy must report false and must not leave even an empty
    // folder at the target.
    EXPECT_FALSE(PLMProjectSaver::copyPackage(missing, target, missing + QStringLiteral("/Files/Data")));
    EXPECT_FALSE(QFileInfo::exists(target));
}
