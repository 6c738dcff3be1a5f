#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/PlumErrorAdditions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plmebookgeneratorhtml5content {

QString trH5(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Files of the work folder are thrown away on failure, so they need no syncing to disk.
bool writeWorkFileH5(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QString escapedH5(const QString& text)
{
    return text.toHtmlEscaped();
}

void writeListH5(QString& out, const QVariantList& records, int depth)
{
    const QString indent(depth * 2, u' ');
    out += indent + QStringLiteral("<ol>\n");
    for (const QVariant& entry : records) {
        const QVariantMap record = entry.toMap();
        out += indent
            + QStringLiteral("  <li><a href=\"%1\">%2</a>")
                  .arg(escapedH5(record.value(QStringLiteral("Filename")).toString()),
                      escapedH5(record.value(QStringLiteral("FullTitle")).toString()));
        const QVariantList children = record.value(QStringLiteral("Children")).toList();
        if (!children.isEmpty()) {
            out += u'\n';
            writeListH5(out, children, depth + 2);
            out += indent + QStringLiteral("  ");
        }
        out += QStringLiteral("</li>\n");
    }
    out += indent + QStringLiteral("</ol>\n");
}

// The XHTML 1.1 file of the HTML4 road as an HTML5 document linking the book's one stylesheet.
QString html5DocumentH5(QString html)
{
    static const QRegularExpression doctype(
        QStringLiteral("<!DOCTYPE[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(doctype, QStringLiteral("<!DOCTYPE html>"));
    html.replace(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">"));
    static const QRegularExpression styleType(
        QStringLiteral("[ \\t]*<meta http-equiv=\"Content-Style-Type\"[^>]*>\\n?"),
        QRegularExpression::CaseInsensitiveOption);
    html.replace(styleType, QString());
    static const QRegularExpression contentType(
        QStringLiteral("<meta http-equiv=\"Content-Type\"[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(contentType, QStringLiteral("<meta charset=\"utf-8\" />"));
    static const QRegularExpression sheetLink(
        QStringLiteral("<link rel=\"stylesheet\" href=\"css/[^\"]*\" type=\"text/css\" />"));
    html.replace(
        sheetLink, QStringLiteral("<link rel=\"stylesheet\" href=\"css/stylesheet.css\" type=\"text/css\" />"));
    // HTML5 image sizes are whole pixels without a unit; a full-width picture says so in CSS.
    static const QRegularExpression pixelSize(QStringLiteral("<img ([^>]*)width=\"(\\d+)px\" height=\"(\\d+)px\""));
    html.replace(pixelSize, QStringLiteral("<img \\1width=\"\\2\" height=\"\\3\""));
    static const QRegularExpression fullWidth(QStringLiteral("<img ([^>]*)width=\"100%\""));
    html.replace(fullWidth, QStringLiteral("<img \\1style=\"width: 100%\""));
    return html;
}

} // namespace plmebookgeneratorhtml5content

using namespace plmebookgeneratorhtml5content;

namespace {

PLMEBookGenerator::HTML5ContentWriter& installedHTML5ContentWriter()
{
    static PLMEBookGenerator::HTML5ContentWriter writer = PLMEBookGenerator::plainHTML5ContentWriter();
    return writer;
}

} // namespace

void PLMEBookGenerator::setHTML5ContentWriter(HTML5ContentWriter writer)
{
    installedHTML5ContentWriter() = writer.writeContent ? std::move(writer) : plainHTML5ContentWriter();
}

bool PLMEBookGenerator::
    writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
        const QString& contentFolder, const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfo,
        QVariantList* tocInfo, QStringList* imageFiles, QString* startHTMLFilename, platform::Error* error)
{
    return installedHTML5ContentWriter().writeContent(
        *this, contentFolder, coverImageSubpath, manifestInfo, tocInfo, imageFiles, startHTMLFilename, error);
}

void PLMEBookGenerator::updateContentsHTMLWithLandmarksAtMainContentPath_startHTMLFilename(
    const QString& contentFolder, const QString& startHTMLFilename)
{
    if (const auto& update = installedHTML5ContentWriter().updateLandmarks)
        update(*this, contentFolder, startHTMLFilename);
}

PLMEBookGenerator::HTML5ContentWriter PLMEBookGenerator::plainHTML5ContentWriter()
{
    HTML5ContentWriter writer;
    // The content files of the XHTML road made HTML5, one stylesheet, and a navigation document of the
    // contents records.
    writer.writeContent = [](PLMEBookGenerator& generator, const QString& contentFolder,
                              const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfo,
                              QVariantList* tocInfo, QStringList* imageFiles, QString* startHTMLFilename,
                              platform::Error* error) {
        QVariantList manifest, contents;
        QStringList cssFiles;
        // The cover page is the first file of the book.
        QVariantList coverRecords;
        if (generator.shouldGenerateHTMLCoverPage()
            && generator.writeHTMLCoverToFile_imageSubpath(
                QDir(contentFolder).filePath(QStringLiteral("cover.xhtml")), coverImageSubpath)) {
            const QVariantMap project = generator.compileDraftHelper()->projectCompileOptions();
            coverRecords.append(QVariantMap {{QStringLiteral("FullTitle"),
                                                 project.contains(PLMCompileProjectEBookCoverTitle)
                                                     ? project.value(PLMCompileProjectEBookCoverTitle).toString()
                                                     : tr("Cover")},
                {QStringLiteral("Filename"), QStringLiteral("cover.xhtml")}});
        }
        const bool written
            = generator
                  .writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
                      contentFolder, coverImageSubpath, &manifest, &contents, &cssFiles, imageFiles, startHTMLFilename,
                      error);
        manifest = coverRecords + manifest;
        contents = coverRecords + contents;
        if (manifestInfo)
            *manifestInfo = manifest;
        if (tocInfo)
            *tocInfo = contents;
        if (!written)
            return false;
        // One stylesheet: the joined sheet first, then any the joiner had to keep apart.
        const QDir cssFolder(QDir(contentFolder).filePath(QStringLiteral("css")));
        QByteArray css;
        QStringList sheets = cssFiles;
        sheets.removeAll(QStringLiteral("css/stylesheet.css"));
        if (QFileInfo::exists(cssFolder.filePath(QStringLiteral("stylesheet.css"))))
            sheets.prepend(QStringLiteral("css/stylesheet.css"));
        for (const QString& sheet : std::as_const(sheets)) {
            QFile file(QDir(contentFolder).filePath(sheet));
            if (file.open(QIODevice::ReadOnly))
                css += file.readAll() + '\n';
        }
        for (const QString& sheet : std::as_const(sheets))
            QFile::remove(QDir(contentFolder).filePath(sheet));
        QDir(contentFolder).mkdir(QStringLiteral("css"));
        if (!writeWorkFileH5(cssFolder.filePath(QStringLiteral("stylesheet.css")), css)) {
            if (error)
                *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                    trH5("Could not create all content files."),
                    trH5("There was a problem creating the stylesheet of the e-book."));
            return false;
        }
        for (const QVariant& entry : std::as_const(manifest)) {
            if (entry.toMap().value(QStringLiteral("Filename")) == QLatin1String("cover.xhtml"))
                continue;
            const QString path
                = QDir(contentFolder).filePath(entry.toMap().value(QStringLiteral("Filename")).toString());
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString html = QString::fromUtf8(file.readAll());
            file.close();
            writeWorkFileH5(path, html5DocumentH5(html).toUtf8());
        }
        // The navigation document.
        const QVariantMap project
            = generator.compileDraftHelper() ? generator.compileDraftHelper()->projectCompileOptions() : QVariantMap();
        QString title = project.value(PLMCompileProjectEBookHTMLToCTitle).toString();
        if (title.isEmpty())
            title = trH5("Contents");
        QVariantList listed = contents;
        if (listed.isEmpty() && !manifest.isEmpty())
            listed.append(manifest.first());
        if (listed.isEmpty())
            listed.append(QVariantMap {
                {QStringLiteral("FullTitle"), title}, {QStringLiteral("Filename"), QStringLiteral("contents.xhtml")}});
        QString nav
            = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
                             "<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                             "xmlns:epub=\"http://www.idpf.org/2007/ops\">\n<head>\n<meta charset=\"utf-8\" />\n"
                             "<title>%1</title>\n"
                             "<link rel=\"stylesheet\" href=\"css/stylesheet.css\" type=\"text/css\" />\n"
                             "</head>\n<body>\n<nav epub:type=\"toc\" id=\"toc\">\n<h1>%1</h1>\n")
                  .arg(escapedH5(title));
        writeListH5(nav, listed, 0);
        nav += QStringLiteral("</nav>\n</body>\n</html>\n");
        if (!writeWorkFileH5(QDir(contentFolder).filePath(QStringLiteral("contents.xhtml")), nav.toUtf8())) {
            if (error)
                *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                    trH5("Could not create HTML table of contents."),
                    trH5("There was a problem creating the HTML table of contents file."));
            return false;
        }
        return true;
    };
    return writer;
}

void PLMEBookGenerator::createHTML5FilesForTestingFromAttributedString_path_compileDraftHelper_eBookType(
    const platform::AttributedString& text, const QString& path, PLMCompileDraftHelper* helper, quint64 type)
{
    PLMEBookGenerator generator;
    generator.setEBookType(type);
    generator.setTextContent(text);
    generator.setCompileDraftHelper(helper);
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
    if (!QDir().mkdir(path))
        return;
    generator.writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
        path, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr);
}
