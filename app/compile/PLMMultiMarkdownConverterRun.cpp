/*
 * Sends a text to the multimarkdown program on standard input and turns the HTML it prints into
 * rich text. The launch path and environment come from PLMMultiMarkdownOutputs, the run goes
 * through JXProcessRunner, and platform::HtmlReader reads the result. The steps before and after
 * the run fall back to the text they were given, so a caller gets its own text back and no error
 * value.
 */
#include "app/compile/PLMMultiMarkdownConverterRun.h"

#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "framework/foundation/JXProcessRunner.h"
#include "platform/foundation/Localized.h"
#include "platform/text/io/HtmlReader.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

using platform::AttributedString;

namespace {

bool hasTitleMetadata(const QString& string)
{
    // Metadata ends at the first blank line, so "Title:" further down is body text. Without a
    // blank line nothing counts as metadata.
    const qsizetype blank = string.indexOf(QStringLiteral("\n\n"));
    if (blank < 0)
        return false;
    static const QRegularExpression title(
        QStringLiteral("^Title:"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return title.match(string.left(blank)).hasMatch();
}

} // namespace

namespace PLMMultiMarkdownConverterRun {

AttributedString attributedStringFromHTML(const QString& html, const QUrl& baseURL, const AttributedString& fallback)
{
    const std::optional<AttributedString> read = platform::HtmlReader::read(html, baseURL);
    return read ? *read : fallback;
}

QUrl conversionStyleSheetURL()
{
    const QString folder = PLMMultiMarkdownOutputs::bundledMultiMarkdownFolder();
    return folder.isEmpty() ? QUrl()
                            : QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("css/mmd_conversion.css")));
}

AttributedString convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(
    const AttributedString& text, const QUrl& baseURL)
{
    QProcessEnvironment environment;
    const QString launchPath = PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
        QStringLiteral("multimarkdown"), &environment, nullptr);
    if (launchPath.isEmpty())
        return text;
    QString string = text.string();
    // The block ends in a blank line of its own, which keeps the first paragraph of the text out
    // of the metadata.
    if (!hasTitleMetadata(string))
        string.prepend(QStringLiteral("Title: Converted Document\nCSS: %1\n\n")
                           .arg(conversionStyleSheetURL().toString(QUrl::FullyEncoded)));
    // Through the process runner: the windows keep painting, both pipes are drained, and a run that goes on
    // offers Cancel, which leaves the text as it was.
    JXProcessRunner runner;
    runner.program = launchPath;
    runner.workingDirectory = QDir::tempPath();
    runner.environment = environment;
    runner.standardInput = string.toUtf8();
    runner.parentWindow = QApplication::activeWindow();
    runner.waitingMessage = platform::localized("Converting MultiMarkdown to rich text…");
    const JXProcessRunner::Result ran = runner.run();
    const QByteArray& output = ran.standardOutput;
    // Output of white space alone counts as no result, so a silent run cannot replace the text
    // with an empty one.
    if (!ran.started || ran.cancelled || ran.crashed || output.trimmed().isEmpty())
        return text;
    return attributedStringFromHTML(QString::fromUtf8(output), baseURL, text);
}

} // namespace PLMMultiMarkdownConverterRun
