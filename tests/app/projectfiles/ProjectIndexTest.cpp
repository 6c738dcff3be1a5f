#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/foundation/JXXMLDates.h"

using namespace projectfilestest;

namespace {

// The first line where two texts differ, for readable failures of byte comparisons.
std::string firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = a.value(i);
        const QByteArray right = b.value(i);
        if (left != right)
            return "line " + std::to_string(i + 1) + "\n expected: " + left.toStdString()
                + "\n   actual: " + right.toStdString();
    }
    return "identical";
}

// A package folder "Novel.plum" holding the index bytes.
QString makePackage(const TemporaryFolderTest& test, const QString& folder, const QByteArray& index)
{
    const QString package = QDir(folder).filePath(QStringLiteral("Novel.plum"));
    QDir().mkpath(package + QStringLiteral("/Files/Data"));
    QFile file(PLMProjectIndex::plumXMLPathForProjectPath(package));
    file.open(QIODevice::WriteOnly);
    file.write(index);
    return package;
}

} // namespace

class ProjectIndexFile : public ProjectFilesTest { };

TEST_F(ProjectIndexFile, FixtureCoveringEveryElementReadsAndWritesBackByteIdentical)
{
    REQUIRE_TOOL("xmllint");
    const QByteArray original = readBytes(dataPath(QStringLiteral("FullProject.plumx")));
    ASSERT_FALSE(original.isEmpty());
    ASSERT_TRUE(isValidIndex(original));
    const QString package = makePackage(*this, folder(), original);

    QString author;
    QDateTime modified;
    QString modifiedUUID;
    QString identifier;
    PLMProjectIndexRecovery recovery;
    const platform::XMLElement root = PLMProjectIndex::
        savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
            package, &author, &modified, &modifiedUUID, &identifier, &recovery);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(recovery.source, PLMProjectIndexRecovery::Source::IndexFile);
    EXPECT_FALSE(recovery.wasRepaired());
    EXPECT_EQ(author, QStringLiteral("Ada Quill"));
    EXPECT_EQ(JXXMLStringValueFromDate(modified), QStringLiteral("2024-05-01 14:03:22 +0200"));
    EXPECT_EQ(modifiedUUID, QStringLiteral("7E6D5C4B-3A29-4817-8615-141312111009"));
    EXPECT_EQ(identifier, QStringLiteral("5D3C2B1A-0F0E-4D0C-8B0A-090807060504"));

    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, package, contents, options));
    EXPECT_EQ(contents.binderContents.size(), 4);
    EXPECT_TRUE(contents.targets.naNoWriMoProject);

    // The writer's names come from the machine, and the session starts when the project opens.
    contents.creator = QStringLiteral("PLMMAC-3.1.5-14600");
    contents.device = QStringLiteral("writing-desk");
    contents.author = author;
    contents.targets.sessionStartDate = JXDateFromXMLStringValue(QStringLiteral("2024-05-01 06:30:00 +0200"));
    platform::Error error;
    const std::optional<QByteArray> written = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents, &error);
    ASSERT_TRUE(written);
    EXPECT_TRUE(*written == original) << firstDifference(original, *written);
    EXPECT_TRUE(isValidIndex(*written));
}
