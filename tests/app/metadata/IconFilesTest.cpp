// The icon manager's file work on real folders: imported pictures checked with ImageMagick's identify, a
// replacement whose write fails, renames and copies between the two icon folders.

#include "app/metadata/PLMIconFiles.h"

#include "tests/support/ExternalTool.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace iconfilestest {

// QImage::save picks the format from the suffix. The ASSERT needs a void function and leaves just
// this helper when it fails, not the calling test.
void writeImage(const QString& path, QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

// A missing or unreadable file gives an empty array, the same as an empty file, so a comparison
// says something only when one side is known to have content.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace iconfilestest

using namespace iconfilestest;

// Gives each test an input folder and a project folder inside the temporary folder. The icon
// folder itself is just a path at first: the import tests rely on importing to create it, while
// the rename and copy tests make it themselves.
class IconFilesTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        QDir(folder()).mkdir(QStringLiteral("in"));
        icons = pathFor(QStringLiteral("Novel.plum/Icons"));
        QDir(folder()).mkdir(QStringLiteral("Novel.plum"));
    }
    // The writer is shared by the process. Resetting it here keeps a failing one from reaching the
    // next test when an ASSERT ends the body before its own reset.
    void TearDown() override { PLMIconFiles::setWriterForTesting(nullptr); }
    QString input(const QString& name) const { return pathFor(QStringLiteral("in/") + name); }
    QStringList iconNames() const { return QDir(icons).entryList(QDir::Files, QDir::Name); }
    // Asks a separate program about the written file, so Qt is not the sole judge of its own
    // output. Trimming removes the line break that a per-frame format leaves after the last frame.
    QString identify(const QString& format, const QString& name) const
    {
        const testtools::ToolResult run = testtools::runTool(
            QStringLiteral("identify"), {QStringLiteral("-format"), format, QDir(icons).filePath(name)});
        return QString::fromUtf8(run.standardOutput).trimmed();
    }
    QString icons;
};

TEST_F(IconFilesTest, ImportsWriteSquarePngsOneTiffPerPairAndReportWhatFailed)
{
    REQUIRE_TOOL("identify");
    writeImage(input(QStringLiteral("Wide.png")), {200, 100}, Qt::red);
    writeImage(input(QStringLiteral("Star.png")), {16, 16}, Qt::yellow);
    writeImage(input(QStringLiteral("Star@2x.png")), {32, 32}, Qt::yellow);
    writeImage(input(QStringLiteral("Moon@2x.png")), {40, 40}, Qt::blue);
    // The suffix promises a picture and the content is text, so the failure has to come from
    // decoding and not from the name.
    QFile text(input(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    // The unreadable file stands between the two Star files: a pair is matched by name, not by
    // being adjacent, and one failure does not stop the files after it. The pair's TIFF takes the
    // place of its first member in the written list.
    const PLMIconFiles::ImportResult result = PLMIconFiles::importFiles(
        {input(QStringLiteral("Wide.png")), input(QStringLiteral("Star.png")), input(QStringLiteral("notes.png")),
            input(QStringLiteral("Star@2x.png")), input(QStringLiteral("Moon@2x.png"))},
        icons, {});
    EXPECT_TRUE(result.failed) << "the text file";
    EXPECT_EQ(result.written, (QStringList {"Wide.png", "Star.tiff", "Moon@2x.png"}));
    EXPECT_EQ(iconNames(), (QStringList {"Moon@2x.png", "Star.tiff", "Wide.png"}));

    // 90 x 90 with the picture between transparent bands: the corner is clear, the middle red.
    EXPECT_EQ(identify(QStringLiteral("%wx%h"), QStringLiteral("Wide.png")), QStringLiteral("90x90"));
    const QImage wide(QDir(icons).filePath(QStringLiteral("Wide.png")));
    // Fitting 200 x 100 into 90 x 90 gives 90 x 45, which leaves 45 transparent rows, about 22
    // above and 22 below. Row 0 lies in the upper band and row 45 in the picture.
    EXPECT_EQ(wide.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(45, 45).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(
        identify(QStringLiteral("%[pixel:p{0,0}]"), QStringLiteral("Wide.png")).contains(QStringLiteral("0)")), true)
        << identify(QStringLiteral("%[pixel:p{0,0}]"), QStringLiteral("Wide.png")).toStdString();
    // The pair: two frames, the double-resolution one first.
    EXPECT_EQ(identify(QStringLiteral("%wx%h\\n"), QStringLiteral("Star.tiff")), QStringLiteral("32x32\n16x16"));
    QImageReader pages(QDir(icons).filePath(QStringLiteral("Star.tiff")));
    EXPECT_EQ(pages.imageCount(), 2);
    EXPECT_EQ(pages.read().pixelColor(3, 3).rgb(), QColor(Qt::yellow).rgb());
    // A double-resolution picture without its partner is written as an ordinary PNG and keeps its
    // name.
    EXPECT_EQ(identify(QStringLiteral("%wx%h"), QStringLiteral("Moon@2x.png")), QStringLiteral("90x90"));
}

TEST_F(IconFilesTest, AReplacementAsksFirstAndAFailedWriteKeepsTheOldIcon)
{
    writeImage(input(QStringLiteral("Star.png")), {20, 20}, Qt::yellow);
    ASSERT_EQ(PLMIconFiles::importFiles({input(QStringLiteral("Star.png"))}, icons, {}).written.size(), 1);
    const QByteArray first = contents(QDir(icons).filePath(QStringLiteral("Star.png")));
    // Same name, other colour: from here the bytes tell whether the old or the new picture is in
    // the folder.
    writeImage(input(QStringLiteral("Star.png")), {20, 20}, Qt::green);

    QStringList asked;
    // Makes a callback with a fixed answer that also records the names it was asked about. The
    // answer is captured by value because the parameter is gone by the time the callback runs.
    const auto answer = [&asked](bool ok) {
        return [&asked, ok](const QString& name) {
            asked << name;
            return ok;
        };
    };
    EXPECT_TRUE(PLMIconFiles::importFiles({input(QStringLiteral("Star.png"))}, icons, answer(false)).written.isEmpty());
    EXPECT_EQ(asked, QStringList {QStringLiteral("Star.png")});
    EXPECT_EQ(contents(QDir(icons).filePath(QStringLiteral("Star.png"))), first) << "cancel keeps it";

    // Consent is given this time, so the failing write is what has to leave the old bytes in
    // place.
    PLMIconFiles::setWriterForTesting([](const QString&, const QByteArray&) { return false; });
    const PLMIconFiles::ImportResult failed
        = PLMIconFiles::importFiles({input(QStringLiteral("Star.png"))}, icons, answer(true));
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(contents(QDir(icons).filePath(QStringLiteral("Star.png"))), first) << "the old icon stays";

    PLMIconFiles::setWriterForTesting(nullptr);
    EXPECT_EQ(PLMIconFiles::importFiles({input(QStringLiteral("Star.png"))}, icons, answer(true)).written.size(), 1);
    EXPECT_NE(contents(QDir(icons).filePath(QStringLiteral("Star.png"))), first);
    EXPECT_EQ(iconNames(), QStringList {QStringLiteral("Star.png")}) << "no temporary file left";
}

TEST_F(IconFilesTest, RenamesMoveTheFileAndRefuseNamesOutsideTheFolderOrTaken)
{
    ASSERT_TRUE(QDir().mkpath(icons));
    // x.png is the bait for "../x": cutting that name down to its last part would report a taken
    // name, not a refusal.
    for (const char* name : {"Star.png", "lower.png", "Sun.png", "x.png"})
        writeImage(QDir(icons).filePath(QString::fromLatin1(name)), {4, 4}, Qt::yellow);
    using Result = PLMIconFiles::RenameResult;
    struct Case {
        const char* from;
        const char* typed;
        Result result;
        const char* newName;
    };
    // The order matters: the first case creates the Moon.png that the third finds taken. "Moon"
    // gets the old file's suffix, and a change of case alone is a rename, not a clash with itself.
    for (const Case& c : {Case {"Star.png", "Moon", Result::Renamed, "Moon.png"},
             Case {"lower.png", "Lower.png", Result::Renamed, "Lower.png"},
             Case {"Sun.png", "Moon.png", Result::Exists, "Moon.png"},
             Case {"Sun.png", "../x", Result::Refused, nullptr}, Case {"Sun.png", "a\\b", Result::Refused, nullptr},
             Case {"Sun.png", "..", Result::Refused, nullptr}, Case {"Sun.png", "", Result::Refused, nullptr},
             Case {"Sun.png", "Sun.png", Result::Unchanged, "Sun.png"}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.typed);
        QString newName;
        EXPECT_EQ(PLMIconFiles::renameIcon(icons, QString::fromLatin1(c.from), QString::fromLatin1(c.typed), &newName),
            c.result);
        // Refused cases carry no name, so what the call leaves in newName is not checked for them.
        if (c.newName)
            EXPECT_EQ(newName, QString::fromLatin1(c.newName));
    }
    EXPECT_EQ(iconNames(), (QStringList {"Lower.png", "Moon.png", "Sun.png", "x.png"}));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("Novel.plum/x.png"))));
}

TEST_F(IconFilesTest, CopyingBetweenFoldersKeepsTheSourceAndReplacesTheTarget)
{
    const QString application = pathFor(QStringLiteral("Support/Icons"));
    ASSERT_TRUE(QDir().mkpath(application));
    writeImage(QDir(application).filePath(QStringLiteral("Cat.png")), {8, 8}, Qt::black);
    ASSERT_TRUE(QDir().mkpath(icons));
    writeImage(QDir(icons).filePath(QStringLiteral("Cat.png")), {8, 8}, Qt::white);
    // Unlike an import, a copy takes no callback: the target of the same name is replaced without
    // a question. Black against white makes the replacement visible in the bytes.
    EXPECT_TRUE(PLMIconFiles::copyIcon(application, QStringLiteral("Cat.png"), icons));
    EXPECT_EQ(contents(QDir(icons).filePath(QStringLiteral("Cat.png"))),
        contents(QDir(application).filePath(QStringLiteral("Cat.png"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(application).filePath(QStringLiteral("Cat.png"))));
    EXPECT_FALSE(PLMIconFiles::copyIcon(application, QStringLiteral("../Cat.png"), icons));
    EXPECT_TRUE(PLMIconFiles::removeIcon(icons, QStringLiteral("Cat.png")));
    EXPECT_TRUE(iconNames().isEmpty());
}
