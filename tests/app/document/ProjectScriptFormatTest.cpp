// Switching a project's script format file: the built-in screenplay, the user's and the program's formats,
// the custom-format question, failures that keep the old format, and the old format for the conversion.

#include "app/script/PLMProjectScriptFormat.h"

#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Format files of the tests hold "title|units"; anything else does not read.
std::optional<PLMScriptSettings> readFormat(const QString& path)
{
    // This reader is handed to the class under test in place of a real format parser. A missing
    // file gives nullopt, the same answer as an unreadable one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "Stage|0" splits into two parts and yields the title "Stage" with units 0. Text without a
    // bar gives one part and is refused below.
    const QStringList parts = QString::fromUtf8(file.readAll()).split(u'|');
    if (parts.size() != 2)
        return std::nullopt;
    return PLMScriptSettings {parts[0], {}, parts[1].toLongLong()};
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// Gives each test a project path plus a user and a program folder of formats. The project's own
// format file is not written here: its absence means the built-in screenplay, and tests that need
// a file write one.
class ProjectScriptFormat : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        projectFile = pathFor(QStringLiteral("Book.plum/Settings/scriptformat.xml"));
        sources = {pathFor(QStringLiteral("user")), pathFor(QStringLiteral("program"))};
        // Stage.xml exists in both folders with different titles, so the bytes that reach the
        // project show which folder was used.
        write(sources.userFolder + QStringLiteral("/Stage.xml"), "Stage|0");
        write(sources.programFolder + QStringLiteral("/Comic.xml"), "Comic|1");
        write(sources.programFolder + QStringLiteral("/Stage.xml"), "Program Stage|0");
    }
    // Each call builds a new object over the same paths, so what one change leaves for the next is
    // the project file on disk.
    PLMProjectScriptFormat format() const { return PLMProjectScriptFormat(projectFile, sources, readFormat); }

    QString projectFile;
    PLMProjectScriptFormat::Sources sources;
};

TEST_F(ProjectScriptFormat, Choices)
{
    struct Case {
        const char* name;
        QByteArray before; // the project's file ("" none)
        QString choice;
        bool scriptText;
        QByteArray after;
        bool changed;
        QString error;
        QString oldFormat; // "copy" for the temporary copy
        bool conversion;
    };
    const QString token = PLMScriptFormatScreenplayDefaultToken;
    // A successful change opens the conversion sheet just when there is script text. The old
    // format is the token if the project had no file. Going back to the built-in from "Stage|0"
    // deletes the file, so the old settings survive only in a temporary copy. The two failing rows
    // keep "Stage|0", report no old format and ask for no conversion, even with script text
    // present.
    const Case cases[] = {
        {"built-in again, script text", "", token, true, "<none>", true, {}, token, true},
        {"built-in again, no script text", "", token, false, "<none>", true, {}, token, false},
        {"user's format over the built-in", "", QStringLiteral("Stage.xml"), true, "Stage|0", true, {}, token, true},
        {"program's format", "", QStringLiteral("Comic.xml"), false, "Comic|1", true, {}, token, false},
        {"back to the built-in from a user's format", "Stage|0", token, true, "<none>", true, {}, "copy", true},
        {"missing everywhere", "Stage|0", QStringLiteral("Gone.xml"), true, "Stage|0", false,
            QStringLiteral("The specified script file could not be found."), {}, false},
        {"empty name", "Stage|0", QString(), true, "Stage|0", false,
            QStringLiteral("There was an error reading the new script settings file."), {}, false},
    };
    for (const Case& c : cases) {
        // The rows share one project file, so each starts by removing what the row before it left.
        QFile::remove(projectFile);
        if (!c.before.isEmpty())
            write(projectFile, c.before);
        PLMProjectScriptFormat f = format();
        // The question is answered with yes throughout, so no row can stop at a refusal.
        const PLMProjectScriptFormat::Result result
            = f.changeScriptSettings(c.choice, c.scriptText, [] { return true; });
        EXPECT_EQ(read(projectFile), c.after) << c.name;
        EXPECT_EQ(result.changed, c.changed) << c.name;
        EXPECT_EQ(result.errorMessage, c.error) << c.name;
        EXPECT_EQ(result.openConversionSheet, c.conversion) << c.name;
        if (QString::fromLatin1("copy") == c.oldFormat) {
            EXPECT_TRUE(result.oldFormatIsTemporaryCopy) << c.name;
            // The copy must hold the bytes from before the change. Its removal is left to the
            // caller, which is why the test deletes it.
            EXPECT_EQ(read(result.oldFormat), c.before) << c.name;
            QFile::remove(result.oldFormat);
        } else {
            EXPECT_EQ(result.oldFormat, c.oldFormat) << c.name;
        }
    }
    // The user's folder wins over the program's for one name; only the program's needs localising.
    QFile::remove(projectFile);
    EXPECT_FALSE(format().changeScriptSettings(QStringLiteral("Stage.xml"), false, {}).copiedFromProgramFolder);
    EXPECT_EQ(read(projectFile), "Stage|0");
    EXPECT_TRUE(format().changeScriptSettings(QStringLiteral("Comic.xml"), false, {}).copiedFromProgramFolder);
}

TEST_F(ProjectScriptFormat, CustomFormatsAreComparedBySettingsAndAskBeforeTheyAreReplaced)
{
    // The same settings as the user's "Stage" in another file: no question.
    write(projectFile, "Stage|0");
    int asked = 0;
    // The comma operator counts the call and then answers no. An unwanted question would therefore
    // show up twice: in the counter and as a change that did not happen.
    const auto ask = [&] { return ++asked, false; };
    EXPECT_TRUE(format().matchesAUserFormat());
    // The project's settings equal those in the user's Stage.xml, so replacing them loses nothing
    // and the change goes ahead unasked.
    EXPECT_TRUE(format().changeScriptSettings(QStringLiteral("Comic.xml"), false, ask).changed);
    EXPECT_EQ(asked, 0);

    // A custom format (other units) asks; declining changes nothing.
    write(projectFile, "Stage|2");
    // The title still matches, but units 2 against 0 make the settings differ, and that alone
    // makes the format a custom one.
    EXPECT_FALSE(format().matchesAUserFormat());
    const PLMProjectScriptFormat::Result declined
        = format().changeScriptSettings(QStringLiteral("Comic.xml"), true, ask);
    // The counter was 0 after the first half, so 1 means exactly one question.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(declined.changed);
    EXPECT_EQ(read(projectFile), "Stage|2");
}

TEST_F(ProjectScriptFormat, AFailedCopyKeepsTheOldFormatAndReportsNoChange)
{
    write(projectFile, "Stage|0");
    PLMProjectScriptFormat f = format();
    // The copy step is swapped for one that fails. This must happen before the change is
    // requested.
    f.setCopier([](const QString&, const QString&) { return false; });
    const PLMProjectScriptFormat::Result result = f.changeScriptSettings(QStringLiteral("Comic.xml"), true, {});
    EXPECT_FALSE(result.changed);
    // Script text was reported as present, yet with the format unchanged there is nothing to
    // convert.
    EXPECT_FALSE(result.openConversionSheet);
    EXPECT_EQ(result.errorMessage, QStringLiteral("There was an error reading the new script settings."));
    EXPECT_EQ(read(projectFile), "Stage|0");
    // No ".incoming" file may be left next to the project file after the failure.
    EXPECT_FALSE(QFileInfo::exists(projectFile + QStringLiteral(".incoming")));
    // The object must agree with the disk: it still reports Stage with units 0, not the format
    // that failed to arrive.
    EXPECT_EQ(f.currentSettings(), (PLMScriptSettings {QStringLiteral("Stage"), {}, 0}));
}
