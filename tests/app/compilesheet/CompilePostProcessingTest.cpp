// Post-processing of a compiled text file: the argument line with the file's names as single shell words, the
// processed extension, and a run under bash with a recording tool (hostile names, search path, failure log).

#include "app/compilesheet/PLMCompilePostProcessing.h"

#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace PLMCompilePostProcessing;

TEST(CompilePostProcessing, ArgumentLinesAndProcessedExtensions)
{
    struct Case {
        const char* arguments;
        const char* file;
        bool pandoc;
        qint64 shift;
        const char* expected;
    };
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
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>.epub --toc")), QStringLiteral("epub"));
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$OutputName>.html")), QStringLiteral("html"));
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>")), QString());
    EXPECT_EQ(processedFileExtension(QStringLiteral("-o <$outputname>.2x.pdf")), QString());
}

class CompilePostProcessingRun : public TemporaryFolderTest {
protected:
    QString writeTool(const QString& folder, const QString& name, const QByteArray& body)
    {
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/bash\n" + body);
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
    QFile(text).open(QIODevice::WriteOnly);
    // The recording tool, found by name in an extra search folder: one argument a line.
    writeTool(pathFor(QStringLiteral("tools")), QStringLiteral("recorder"),
        "for a in \"$@\"; do echo \"$a\"; done > args.txt\n");
    const Result result = run(QStringLiteral("recorder"), QStringLiteral("-o <$outputname>.html"), text, false, 0,
        {pathFor(QStringLiteral("tools"))});
    ASSERT_TRUE(result.succeeded) << result.message.toStdString();
    QFile args(out + QStringLiteral("/args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(args.readAll()), QStringLiteral("-o\nx'; touch pwned; '.html\nx'; touch pwned; '.md\n"));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/pwned")));
}

TEST_F(CompilePostProcessingRun, FailuresTellTheToolsOutputAndLogOrAMissingTool)
{
    const QString text = pathFor(QStringLiteral("Book.md"));
    QFile(text).open(QIODevice::WriteOnly);
    QFile log(pathFor(QStringLiteral("Book.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("from the log");
    log.close();
    const QString tool = writeTool(
        pathFor(QStringLiteral("tools")), QStringLiteral("failing"), "echo printed; echo complained >&2; exit 3\n");
    Result result = run(tool, {}, text, false, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, QStringLiteral("The file could not be created."));
    EXPECT_EQ(result.log,
        QStringLiteral("complained\n\n\n-----------------\n\nprinted\n\n\n-----------------\n\nfrom the log"));

    result = run(QStringLiteral("no-such-tool-here"), {}, text, false, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, QStringLiteral("File creation failed because `no-such-tool-here` could not be located."));
}
