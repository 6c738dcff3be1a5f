// Temporaries named after their process: only those of an ended process of this machine go, never a link's
// target, a name of another pattern, another machine's or a running process's; an older version's unowned
// names only once untouched for the age given.
#include "platform/foundation/OwnedTemporaries.h"

#include "support/EndedProcess.h"
#include "support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

class OwnedTemporaries : public TemporaryFolderTest {
protected:
    QStringList entries() const
    {
        QStringList names = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
};

TEST_F(OwnedTemporaries, OnlyTheLeftoversOfEndedProcessesGo)
{
    const QString prefix = QStringLiteral("plm-work-");
    const QString ended = testtools::endedProcessOwnerToken();
    const QString otherHost = ended.left(ended.indexOf(u'@')) + QStringLiteral("@0badc0de");
    const struct {
        QString name;
        bool folder;
        bool removed;
    } cases[] = {
        {prefix + ended + QStringLiteral("-aB3dE9"), true, true},
        {prefix + ended + QStringLiteral("-Zz09aa"), false, true},
        {prefix + testtools::runningProcessOwnerToken() + QStringLiteral("-aB3dE9"), true, false},
        {prefix + platform::temporaryOwnerToken() + QStringLiteral("-aB3dE9"), true, false},
        {prefix + otherHost + QStringLiteral("-aB3dE9"), true, false},
        {prefix + ended + QStringLiteral("-aB3dE9-mine"), true, false},
        {QStringLiteral("other-") + ended + QStringLiteral("-aB3dE9"), true, false},
        {prefix + QStringLiteral("aB3dE9"), true, false},
    };
    QStringList kept;
    for (const auto& sample : cases) {
        if (sample.folder)
            writeFile(sample.name + QStringLiteral("/inside.txt"), "x");
        else
            writeFile(sample.name, "x");
        if (!sample.removed)
            kept << sample.name;
    }
    // A link named as a leftover goes, its target stays.
    const QString target = writeFile(QStringLiteral("target/keep.txt"), "mine");
    const QString link = prefix + ended + QStringLiteral("-L1nk00");
    ASSERT_TRUE(QFile::link(QFileInfo(target).absolutePath(), pathFor(link)));
    kept << link << QStringLiteral("target");
    kept.sort();

    platform::removeTemporariesOfEndedOwners(folder(), platform::ownedTemporaryPattern(prefix));
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(readFile(target), QByteArray("mine"));

    // An older version's name without an owner goes once untouched for the age, and not before.
    const QRegularExpression unowned(
        QStringLiteral("^%1(?:(?<owner>%2)-)?[A-Za-z0-9]{6}$").arg(prefix, platform::temporaryOwnerTokenPattern()));
    platform::removeTemporariesOfEndedOwners(folder(), unowned, 3600);
    EXPECT_TRUE(entries().contains(prefix + QStringLiteral("aB3dE9")));
    const std::filesystem::path old(QFile::encodeName(pathFor(prefix + QStringLiteral("aB3dE9"))).constData());
    std::filesystem::last_write_time(old, std::filesystem::last_write_time(old) - std::chrono::hours(2));
    platform::removeTemporariesOfEndedOwners(folder(), unowned, 3600);
    EXPECT_FALSE(entries().contains(prefix + QStringLiteral("aB3dE9")));
}
