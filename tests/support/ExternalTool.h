#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Running outside tools (xmllint, soffice, pdftotext, python3 ...) from tests.
namespace testtools {

struct ToolResult {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool started = false;
};

// Path of the tool on PATH, or empty.
QString findTool(const QString& name);

// True in CI, where every outside tool is installed and a missing one is a failure.
bool runningInCI();

// For a part of a test that needs the tool: whether it is there. When it is missing, CI fails the test with
// the reason and a developer machine says in the output which check does not run.
bool hasToolForCheck(const QString& name, const char* check);

// Runs the tool with an argument list (no shell) and waits at most timeoutMs.
ToolResult runTool(const QString& name, const QStringList& arguments, const QByteArray& standardInput = {},
    int timeoutMs = 120000, const QString& workingFolder = {});

// epubcheck's report on the book (up to five minutes); Debian installs epubcheck as an executable jar, which runs
// through java here.
ToolResult epubcheck(const QString& epub);

// Converts the file with LibreOffice headless (a fresh profile of its own, up to five minutes) into the format
// ("odt", "rtf", "fodt" ...); the result lands in outputFolder under the input's base name.
ToolResult convertWithLibreOffice(const QString& input, const QString& format, const QString& outputFolder);
// The same for several files in one start of LibreOffice (each start costs seconds); their base names differ.
ToolResult convertWithLibreOffice(const QStringList& inputs, const QString& format, const QString& outputFolder);

// Validates XML bytes against a RELAX NG schema file with xmllint; the tool's complaint on failure.
::testing::AssertionResult validatesAgainstRelaxNG(const QByteArray& xml, const QString& schemaPath);

} // namespace testtools

// Skips the test when the tool is absent on a developer machine; fails in CI.
#define REQUIRE_TOOL(name)                                                                                             \
    do {                                                                                                               \
        if (::testtools::findTool(QStringLiteral(name)).isEmpty()) {                                                   \
            if (::testtools::runningInCI())                                                                            \
                FAIL() << "outside tool '" << name << "' is missing in CI";                                            \
            GTEST_SKIP() << "outside tool '" << name << "' is not installed";                                          \
        }                                                                                                              \
    } while (false)

// Skips the test for the reason streamed after it on a developer machine; fails with it in CI, where a test
// that cannot run its assertions is a failure.
#define SKIP_OR_FAIL_IN_CI()                                                                                           \
    return GTEST_MESSAGE_(                                                                                             \
        "", ::testtools::runningInCI() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip)
