#include "app/compileformats/PLMMultiMarkdownConverterRun.h"

#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;

namespace {

bool hasTitleMetadata(const QString& string)
{
    const qsizetype blank = string.indexOf(QStringLiteral("\n\n"));
    if (blank < 0)
        return false;
    static const QRegularExpression title(
        QStringLiteral("^Title:"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return title.match(string.left(blank)).hasMatch();
}

} // namespace

namespace PLMMultiMarkdownConverterRun {

AttributedString attributedStringFromHTML(const QString& html, const QUrl& baseURL)
{
    QTextDocument document;
    if (baseURL.isValid())
        document.setBaseUrl(baseURL);
    document.setHtml(html);
    MutableAttributedString result;
    result.beginEditing();
    const QFont base = platform::FontManager::userFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            result.append(AttributedString(QStringLiteral("\n")));
        const qsizetype paragraphStart = result.length();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            QFont font = base;
            font.setBold(format.fontWeight() >= QFont::DemiBold);
            font.setItalic(format.fontItalic());
            Attributes attributes {{platform::FontAttributeName, font}};
            if (format.fontUnderline() && !format.isAnchor())
                attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                attributes.insert(platform::LinkAttributeName, QUrl(format.anchorHref()));
            const QString text = fragment.text();
            result.append(AttributedString(text, attributes));
        }
        const int level = block.blockFormat().headingLevel();
        if (level > 0 && result.length() > paragraphStart) {
            platform::ParagraphStyle style;
            style.setHeaderLevel(level);
            result.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                platform::Range(paragraphStart, result.length() - paragraphStart));
        }
    }
    result.endEditing();
    return AttributedString(result);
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
        string.prepend(QStringLiteral("Title: Converted Document\nCSS: qrc:/MultiMarkdown/mmd_conversion.css\n\n"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QDir::tempPath());
    // Both pipes are read while the converter runs, so that a full error pipe never stalls it.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(launchPath, {});
    if (!process.waitForStarted())
        return text;
    process.write(string.toUtf8());
    process.closeWriteChannel();
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        process.readAllStandardError();
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || output.trimmed().isEmpty())
        return text;
    return attributedStringFromHTML(QString::fromUtf8(output), baseURL);
}

} // namespace PLMMultiMarkdownConverterRun
