// Post-processing of a compiled text file: the argument line with the file's names as single shell words, the
// processed extension, and a run under bash with a recording tool (hostile names, search path, failure log).

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompilePostProcessing.h"

#include "tests/support/FullDisk.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace PLMCompilePostProcessing;

// Tests how a finished text file is handed to an outside tool and what happens to the files
// afterwards. The first test compares argument lines and extensions as strings, and the later ones
// run small bash scripts written into a temporary folder and look at the files, messages and logs
// they leave. Those runs use either a tool with an argument line or a format's settings together
// with a request. File names and titles containing quotes and semicolons appear in both kinds of
// test, since they must reach the tool as single words.
TEST(CompilePostProcessing, ArgumentLinesAndProcessedExtensions)
{
    struct Case {
        const char* arguments;
        const char* file;
        bool pandoc;
        qint64 shift;
        const char* expected;
    };
    // Placeholders match in any letter case. Without an input placeholder the file name is added
    // at the end; with one it stands where the placeholder was. A heading shift is added for
    // pandoc unless the line already has that option. Names needing it are put in single quotes,
    // and a quote inside is written as '\'' (close, escaped quote, reopen), so x'; becomes
    // 'x'\'';. An ending such as .html may follow the closing quote directly, because the shell
    // joins the two into one word.
    const Case cases[] = {
        {"-o <$outputname>.html", "My Book.md", false, 0, "-o 'My Book'.html 'My Book.md'"},
        {"<$INPUTFILE> -o out.docx", "Book.md", false, 0, "Book.md -o out.docx"},
        {"-o out.html", "Book.md", true, 1, "-o out.html --shift-heading-level-by=1 Book.md"},
        {"--shift-heading-level-by=2 <$inputfile>", "Book.md", true, 1, "--shift-heading-level-by=2 Book.md"},
        {"", "Book.md", false, 0, "Book.md"},
        {"-o <$outputname>.txt", "x'; touch pwned; '.md", false, 0,
            "-o 'x'\\''; touch pwned; '\\'''.txt 'x'\\''; touch pwned; '\\''.md'"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.arguments);
        EXPECT_EQ(argumentLine(
                      QString::fromUtf8(sample.arguments), QString::fromUtf8(sample.file), sample.pandoc, sample.shift),
            QString::fromUtf8(sample.expected));
    }
    // The extension is what follows the output name placeholder up to the next space. With nothing
    // after it, or with two dots as in ".2x.pdf", the result is empty.
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>.epub --toc")), QStringLiteral("epub"));
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$OutputName>.html")), QStringLiteral("html"));
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>")), QString());
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>.2x.pdf")), QString());
}

class CompilePostProcessingRun : public TemporaryFolderTest {
protected:
    // Writes an executable bash script and returns its path, creating the folder when needed. The
    // open is checked with EXPECT because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    QString writeTool(const QString& folder, const QString& name, const QByteArray& body)
    {
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/bash\n" + body);
        // Closing writes out the buffered text, which has to be on disk before another process
        // runs the script.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
};

TEST_F(CompilePostProcessingRun, RunsTheToolWithItsArgumentsAndNoInjectedCommand)
{
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString text = out + QStringLiteral("/x'; touch pwned; '.md");
    // The temporary file object closes at the end of the statement and leaves an empty file for
    // the tool to be given.
    QFile(text).open(QIODevice::WriteOnly);
    // The recording tool, found by name in an extra search folder: one argument a line.
    writeTool(pathFor(QStringLiteral("tools")), QStringLiteral("recorder"),
        "for a in \"$@\"; do echo \"$a\"; done > args.txt\n");
    const Result result = run(QStringLiteral("recorder"), QStringLiteral("-o <$outputname>.html"), text, false, 0,
        {pathFor(QStringLiteral("tools"))});
    ASSERT_TRUE(result.succeeded) << result.message.toStdString();
    // The script writes to a relative path, so finding its list here also shows that the tool ran
    // in the text file's folder.
    QFile args(out + QStringLiteral("/args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Three lines mean three arguments: the shell has removed the quoting and each name arrived
    // whole.
    EXPECT_EQ(
        QString::fromUtf8(args.readAll()), QStringLiteral("-o\nx'; touch pwned; '.html\nx'; touch pwned; '.md\n"));
    // This file would exist if the quote in the name had ended the word and let the touch command
    // run.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/pwned")));
}

TEST_F(CompilePostProcessingRun, FailuresTellTheToolsOutputAndLogOrAMissingTool)
{
    const QString text = pathFor(QStringLiteral("Book.md"));
    QFile(text).open(QIODevice::WriteOnly);
    // The log shares the text file's folder and base name, which is how the run is expected to
    // find it.
    QFile log(pathFor(QStringLiteral("Book.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("from the log");
    log.close();
    const QString tool = writeTool(
        pathFor(QStringLiteral("tools")), QStringLiteral("failing"), "echo printed; echo complained >&2; exit 3\n");
    Result result = run(tool, {}, text, false, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, QStringLiteral("The file could not be created."));
    // The order is error output, standard output, then the log file, with a dashed line between
    // them. The first of the three line breaks after "complained" and "printed" comes from echo
    // itself.
    EXPECT_EQ(result.log,
        QStringLiteral("complained\n\n\n-----------------\n\nprinted\n\n\n-----------------\n\nfrom the log"));

    result = run(QStringLiteral("no-such-tool-here"), {}, text, false, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, QStringLiteral("File creation failed because `no-such-tool-here` could not be located."));
}

TEST_F(CompilePostProcessingRun, PlaceholderValuesAndScriptsStayWords)
{
    // A title with shell syntax in it is one word of the line.
    const auto value = [](const QString& placeholder) {
        // A placeholder it does not know is returned unchanged, and the expected line keeps
        // <$unknown> as it was typed.
        return placeholder == QLatin1String("<$title>") ? QStringLiteral("x'; touch pwned; '") : placeholder;
    };
    EXPECT_EQ(argumentLine(QStringLiteral("--title <$title> <$unknown> -o <$outputname>.html"),
                  QStringLiteral("Book.md"), false, 0, value),
        QStringLiteral("--title 'x'\\''; touch pwned; '\\''' <$unknown> -o Book.html Book.md"));

    // Script mode: an interpreter line is put in front, and the script lives in a folder of the user's own.
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString text = out + QStringLiteral("/Book.md");
    QFile(text).open(QIODevice::WriteOnly);
    // The files named in the script are relative, so they appear beside the text. "$0" leads to
    // the folder holding the script, and "$1" is the title if it arrived as one word.
    const QVariantMap format {{PLMCompileFormatUsesPostProcessing, true}, {PLMCompileFormatPostProcessOption, 0},
        {PLMCompileFormatPostProcessShellLine, QStringLiteral("/bin/bash")},
        {PLMCompileFormatPostProcessScript,
            QStringLiteral("stat -c %a \"$(dirname \"$0\")\" > mode.txt; echo \"$1\" > arg.txt")},
        {PLMCompileFormatPostProcessArguments, QStringLiteral("<$title>")}};
    Request request;
    request.filePath = text;
    request.placeholderValue = value;
    const Result result = run(format, request);
    ASSERT_TRUE(result.succeeded) << result.message.toStdString() << result.log.toStdString();
    QFile mode(out + QStringLiteral("/mode.txt"));
    ASSERT_TRUE(mode.open(QIODevice::ReadOnly));
    // Mode 700 gives the folder's owner full access and everybody else none.
    EXPECT_EQ(mode.readAll().trimmed(), "700");
    QFile arg(out + QStringLiteral("/arg.txt"));
    ASSERT_TRUE(arg.open(QIODevice::ReadOnly));
    EXPECT_EQ(arg.readAll(), "x'; touch pwned; '\n");
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/pwned")));

    const QString script = pathFor(QStringLiteral("script"));
    // No shell line is given here, so the script must start with /bin/sh and an empty line before
    // its own text.
    ASSERT_TRUE(writeScript({{PLMCompileFormatPostProcessScript, QStringLiteral("echo hi")}}, script));
    QFile written(script);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "#!/bin/sh\n\necho hi");
}

TEST_F(CompilePostProcessingRun, ALoneResultLeavesItsExportFolderAndAnOlderOneMakesWay)
{
    // The export folder "Book.md" holds the text and a picture; the tool writes "Book.html" beside them.
    const QString exportFolder = pathFor(QStringLiteral("Book.md"));
    QDir().mkpath(exportFolder);
    QFile(exportFolder + QStringLiteral("/Book.md")).open(QIODevice::WriteOnly);
    QFile(exportFolder + QStringLiteral("/picture.png")).open(QIODevice::WriteOnly);
    QFile older(pathFor(QStringLiteral("Book.html")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    // The expansion removes .md from the first argument, so Book.md produces Book.html in the same
    // folder.
    const QString tool
        = writeTool(pathFor(QStringLiteral("tools")), QStringLiteral("convert"), "echo new > \"${1%.md}.html\"\n");
    QVariantMap format {{PLMCompileFormatUsesPostProcessing, true}, {PLMCompileFormatPostProcessOption, 1},
        {PLMCompileFormatPostProcessPath, tool}, {PLMCompileFormatPostProcessDeleteTextFileAfter, true},
        {PLMCompileFormatPostProcessDeleteSupportingFilesAfter, false}};
    Request request;
    // The request names the folder, not the text in it; both are called Book.md, and the tool has
    // to be given the inner one.
    request.filePath = exportFolder;
    request.imageFiles = {exportFolder + QStringLiteral("/picture.png")};
    // Pictures kept: the folder stays as it is.
    Result result = run(format, request);
    ASSERT_TRUE(result.succeeded) << result.message.toStdString();
    // With the picture still there the result is not alone, so nothing is moved and no new path is
    // reported.
    EXPECT_TRUE(result.movedPath.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(exportFolder + QStringLiteral("/Book.html")));

    // The first run was told to delete the text afterwards, so it is put back for the second.
    QFile(exportFolder + QStringLiteral("/Book.md")).open(QIODevice::WriteOnly);
    format.insert(PLMCompileFormatPostProcessDeleteSupportingFilesAfter, true);
    result = run(format, request);
    ASSERT_TRUE(result.succeeded) << result.message.toStdString();
    // With the text and the picture both removed, the result moves up beside the folder, and the
    // emptied folder goes. The older Book.html already has that name and has to give way first.
    EXPECT_EQ(result.movedPath, pathFor(QStringLiteral("Book.html")));
    EXPECT_FALSE(QFileInfo::exists(exportFolder));
    QFile moved(pathFor(QStringLiteral("Book.html")));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "new\n");
    // The older file went to the trash, or, where there is none, aside under another name.
    QFile aside(pathFor(QStringLiteral("Book-old.html")));
    if (aside.open(QIODevice::ReadOnly))
        EXPECT_EQ(aside.readAll(), "older");
}

// A tool that finds the disk full (the shim of support/fulldisk, in a child process) says so in the system's
// words: the message names the full disk and the file the tool was making, and the tool's words stay in the log.
TEST_F(CompilePostProcessingRun, AToolThatFoundTheDiskFullIsNamedSo)
{
    // The first pass starts this same test again by name in a child process and returns; the child
    // skips this branch and does the work below. The name in the string has to stay equal to the
    // test's own.
    if (!testtools::isFullDiskRun()) {
        const QString disk = pathFor(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        EXPECT_TRUE(testtools::fullDiskRunPasses(
            QStringLiteral("CompilePostProcessingRun.AToolThatFoundTheDiskFullIsNamedSo"), disk, 0));
        return;
    }
    const QString text = testtools::fullDiskFolder() + QStringLiteral("/Book.md");
    QFile(text).open(QIODevice::WriteOnly);
    // The arguments arrive as -o, Book.docx, Book.md, so "$2" is the output file. The tool tries
    // to write 200 blocks of 1000 bytes, 200,000 in all, to make the disk run out.
    const QString tool = writeTool(
        pathFor(QStringLiteral("tools")), QStringLiteral("converter"), "dd if=/dev/zero of=\"$2\" bs=1000 count=200\n");
    const Result result = run(tool, QStringLiteral("-o <$outputname>.docx"), text, false, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(result.message.contains(QStringLiteral("because the disk is full"))) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("Book.docx"))) << result.message.toStdString();
    EXPECT_TRUE(result.log.contains(QStringLiteral("No space left on device"))) << result.log.toStdString();
}
