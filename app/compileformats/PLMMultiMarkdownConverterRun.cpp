/*
 * Runs the outside multimarkdown program over a text and reads the HTML it prints back as rich
 * text. The source goes in through standard input as UTF-8, with a small metadata block put in
 * front when it has no title of its own, and the HTML comes back through standard output. When
 * there is no launch path, the start fails, the run crashes, the output is blank or the HTML
 * cannot be read, the caller gets its own text back unchanged. The call blocks until the process
 * has ended.
 */
#include "app/compileformats/PLMMultiMarkdownConverterRun.h"

#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "platform/text/io/HtmlReader.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using platform::AttributedString;

namespace {

bool hasTitleMetadata(const QString& string)
{
    // Only text before the first empty line can count as metadata, so a "Title:" further down in
    // the body is ignored.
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
    if (!hasTitleMetadata(string))
        string.prepend(QStringLiteral("Title: Converted Document\nCSS: %1\n\n")
                           .arg(conversionStyleSheetURL().toString(QUrl::FullyEncoded)));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QDir::tempPath());
    // Both pipes are read while the converter runs, so that a full error pipe never stalls it.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(launchPath, {});
    if (!process.waitForStarted())
        return text;
    process.write(string.toUtf8());
    // Closing the channel gives the converter its end of input; a program that reads to the end
    // would otherwise wait on, and the loop below with it.
    process.closeWriteChannel();
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        // The wait ends after 100 ms even without output, so the loop keeps checking the process
        // state.
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        process.readAllStandardError();
    }
    // Picks up what arrived between the last read and the exit.
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || output.trimmed().isEmpty())
        return text;
    return attributedStringFromHTML(QString::fromUtf8(output), baseURL, text);
}

} // namespace PLMMultiMarkdownConverterRun
