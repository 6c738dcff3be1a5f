// Pandoc outputs: the MultiMarkdown text and its pictures written into a private working folder, Pandoc run
// there, and the result put at the chosen path (or the whole folder when the source files are kept).
#include "app/compile/PLMMultiMarkdownOutputs.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileLinkedImagesOutsideProject.h"
#include "app/compile/PLMMultiMarkdownOutputsSupport.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMMarkdownImageLinks.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

using namespace plmmultimarkdownoutputs;

namespace plmpandocoutputs {

// Empty when no pandoc is found, which pandocPathOrError turns into an error.
QString pandocPath(bool preferLocal)
{
    if (preferLocal && QFileInfo(QStringLiteral("/usr/local/bin/pandoc")).isFile())
        return QStringLiteral("/usr/local/bin/pandoc");
    return JXTaskAdditions::fullPathToExecutable(QStringLiteral("pandoc"));
}

// A work file of the temporary folder that found the disk full: the file being made names that folder.
bool namingFullTemporaryFolder(const QString& path, platform::Error* error)
{
    // Both tests must hold, as the full disk to be named comes from the last recorded write
    // failure. The answer is false in every case, so a failing export can return this call
    // directly; a null error is left alone.
    if (error && platform::isDiskFullError(*error) && platform::lastWriteFailureWasDiskFull())
        *error = platform::fullDiskErrorForFile(path, platform::lastDiskFullPath());
    return false;
}

} // namespace plmpandocoutputs

using namespace plmpandocoutputs;

// Gives PLMMarkdownImageLinks two callbacks: the first tells whether a path counts as inside, the
// second whether a list of outside files may be used. folder is passed on in either case, but its
// contents count as inside only when folderIsOwn is set.
QString PLMMultiMarkdownOutputs::withOutsideImageLinksChecked(
    const QString& string, const QString& folder, bool folderIsOwn)
{
    // Symbolic links are resolved here, so the paths compared with it must be resolved too. For a
    // folder that does not exist the result is empty, and then only the project package counts as
    // inside.
    const QString canonicalFolder = folderIsOwn ? QFileInfo(folder).canonicalFilePath() : QString();
    return PLMMarkdownImageLinks::withOutsideLinksChecked(
        string, folder,
        [&](const QString& path) {
            // The slash keeps a neighbour out: with the folder /tmp/work, the path
            // /tmp/work2/a.png does not match.
            return (!canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + u'/'))
                || m_engine.outsideFiles().isInsideProjectPackage(path);
        },
        [&](const QStringList& paths) { return m_engine.outsideFiles().mayUseFilesOutsideProject(paths); });
}

// Pandoc takes the metadata elements without a root, so the text returned is not a complete XML
// document. An empty result makes the EPUB export leave out both metadata.xml and the argument
// that names it.
QString PLMMultiMarkdownOutputs::opfMetaDataStringForPandocExport()
{
    const QVariantMap& project = m_engine.projectCompileOptions();
    // The custom identifier counts only while its switch is on. If it is empty, the project's
    // generated one is taken, and failing that a fresh one, which is not stored here and so does
    // not carry over to the next export.
    QString identifier;
    if (project.value(PLMCompileProjectEBookUseCustomIdentifier).toBool())
        identifier = project.value(PLMCompileProjectEBookEPUBUniqueIdentifier).toString();
    if (identifier.isEmpty())
        identifier = project.value(PLMCompileProjectEBookGeneratedIdentifier).toString();
    if (identifier.isEmpty())
        identifier = JXStringUtilities::uniqueString();
    const int version = m_engine.formatCompileOptions().value(PLMCompileFormatEPubVersion).toInt() == 2 ? 2 : 3;
    // The service may be unset, and then there are no elements.
    const auto& services = eBookServices();
    const QStringList elements
        = services.opfMetaDataElements ? services.opfMetaDataElements(m_engine, version, identifier) : QStringList();
    // The elements as the children of a root element, printed one to a line; then the root is cut away.
    QString printed = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_ELEMENT>\n");
    for (const QString& element : elements)
        printed += QStringLiteral("    ") + element + u'\n';
    printed += QStringLiteral("</ROOT_ELEMENT>\n");
    const QString open = QStringLiteral("<ROOT_ELEMENT>");
    const QString close = QStringLiteral("</ROOT_ELEMENT>");
    const qsizetype start = printed.indexOf(open);
    const qsizetype end = printed.lastIndexOf(close);
    if (start < 0 || end < 0 || end < start)
        return {};
    // Without elements only a line break is left between the tags; trimmed and split it is one
    // empty line, and the joined result is empty.
    QStringList lines = printed.mid(start + open.length(), end - start - open.length()).trimmed().split(u'\n');
    // The indentation comes off each line, also inside an element that spans several lines. Lines
    // of nothing but white space are kept as they are.
    for (QString& line : lines) {
        qsizetype first = 0;
        while (first < line.length() && line.at(first).isSpace())
            ++first;
        if (first < line.length())
            line.remove(0, first);
    }
    return lines.join(u'\n');
}

// An empty path means that error has been filled, so callers only have to return false.
QString PLMMultiMarkdownOutputs::pandocPathOrError(bool ePub, platform::Error* error)
{
    // An ePub takes the pandoc of the search path; the other outputs prefer one installed in /usr/local/bin.
    const QString pandoc = pandocPath(!ePub);
    if (!pandoc.isEmpty())
        return pandoc;
    fail(error,
        ePub ? platform::localized("Epub creation failed because pandoc could not be located.")
             : platform::localized("File creation failed because pandoc could not be located."),
        ePub ? platform::localized("The pandoc executable is required for generating ePub documents, but it could "
                                   "not be found on this machine.")
             : platform::localized("The pandoc executable is required, but it could not be found on this machine."));
    return {};
}

// Text, pictures, cover, metadata and stylesheet must be in the working folder before pandoc
// starts, because the arguments name them relative to it. The result is put at path only in the
// last step, after the checks for cancellation, a full disk and a missing file.
bool PLMMultiMarkdownOutputs::exportString_toPandocEPUBFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    const QString pandoc = pandocPathOrError(true, error);
    if (pandoc.isEmpty())
        return false;
    // Held until the function returns: pandoc runs in this folder and the result is taken from it.
    std::unique_ptr<QTemporaryDir> working = makeWorkingFolder(QStringLiteral("plm_temp_epub_files"), error);
    if (!working)
        return false;
    const QDir folder(working->path());
    // Only the last suffix is replaced: My.Book.epub gives My.Book.txt.
    const QString textName = QFileInfo(path).completeBaseName() + QStringLiteral(".txt");
    const QString textPath = folder.filePath(textName);
    // The links are checked before the text is written, since pandoc itself reads the pictures the
    // text names.
    if (!exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(
            withOutsideImageLinksChecked(string, working->path()), textPath, true, images, nullptr, error))
        return namingFullTemporaryFolder(path, error);
    // The cover is optional: neither an unset service nor a missing picture stops the export.
    const auto& services = eBookServices();
    const std::optional<QString> cover
        = services.writeCoverImage ? services.writeCoverImage(working->path(), m_engine) : std::nullopt;
    const QString metadata = opfMetaDataStringForPandocExport();
    if (!metadata.isEmpty())
        writeAtomically(metadata.toUtf8(), folder.filePath(QStringLiteral("metadata.xml")), nullptr);
    // Pandoc takes the files the stylesheet names into the book.
    const QString css = PLMCompileLinkedImagesOutsideProject::styleSheetWithFilesOutsideProjectChecked(
        m_engine.formatCompileOptions().value(PLMCompileFormatEBookCustomCSS).toString(), working->path(),
        [&](const QString& path) { return m_engine.outsideFiles().isInsideProjectPackage(path); },
        [&](const QStringList& paths) { return m_engine.outsideFiles().mayUseFilesOutsideProject(paths); });
    if (!css.isEmpty())
        writeAtomically(css.toUtf8(), folder.filePath(QStringLiteral("stylesheet.css")), nullptr);

    const QVariantMap& project = m_engine.projectCompileOptions();
    QStringList arguments {QStringLiteral("-t"),
        m_engine.formatCompileOptions().value(PLMCompileFormatEPubVersion).toInt() == 3 ? QStringLiteral("epub")
                                                                                        : QStringLiteral("epub2")};
    // Pandoc resolves the bare name against the working folder it runs in. A name that fails the
    // check costs the book its cover argument, not the whole export.
    if (cover && isPlainFileName(*cover))
        arguments << QStringLiteral("--epub-cover-image=%1").arg(*cover);
    if (!metadata.isEmpty())
        arguments << QStringLiteral("--epub-metadata=metadata.xml");
    if (!css.isEmpty())
        arguments << QStringLiteral("--css=stylesheet.css");
    // Zero, which is also what an unset value reads as, needs no argument. Negative shifts are
    // passed on: -1 turns a second-level heading into a first-level one.
    if (const qint64 shift = project.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(); shift != 0)
        arguments << QStringLiteral("--shift-heading-level-by=%1").arg(shift);
    // Pandoc splits at level 1 by default, so only deeper levels are asked for.
    if (const qint64 level = project.value(PLMCompileProjectPandocEPubSplitAtChapterLevel).toLongLong(); level >= 2)
        arguments << QStringLiteral("--epub-chapter-level=%1").arg(level);
    // A depth of 0 or an unset one leaves the choice to pandoc.
    if (project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool()) {
        arguments << QStringLiteral("--toc");
        if (const qint64 depth = project.value(PLMCompileProjectPandocToCDepth).toLongLong(); depth > 0)
            arguments << QStringLiteral("--toc-depth=%1").arg(depth);
    }
    // The output is named without a folder, so pandoc writes it into the working folder. For a
    // path ending in My.Book.epub that is the same name resultPath builds from My.Book.txt; the
    // two agree only while path ends in .epub.
    arguments << QStringLiteral("-o") << lastComponent(path) << textName;
    const Run result = run(pandoc, arguments, working->path(), QProcessEnvironment::systemEnvironment());
    // Tested before the file is looked for, as a cancelled run may leave none and would then be
    // reported as a problem of pandoc.
    if (wasCancelled(result, error))
        return false;

    const QString resultPath = folder.filePath(QFileInfo(textName).completeBaseName() + QStringLiteral(".epub"));
    // A full disk may leave pandoc's file cut short: it is never taken for the result.
    if (reportsFullDisk(result.standardError)) {
        fail(error, platform::localized("The EPUB file could not be created."),
            platform::fullDiskDescriptionForFile(path, resultPath));
        return false;
    }
    // Past the two checks above, the existence of the file decides; pandoc's messages are shown
    // only when it is missing.
    if (!QFileInfo::exists(resultPath)) {
        fail(error, platform::localized("The EPUB file could not be created."),
            platform::localized("There was a problem generating the EPUB file using pandoc. Please ensure that your "
                                "metadata is set up properly."));
        // The log is passed on only if there is one, otherwise an empty path.
        const QString log = folder.filePath(QFileInfo(textName).completeBaseName() + QStringLiteral(".log"));
        showReport(
            result.standardError, QString::fromUtf8(result.standardOutput), QFileInfo::exists(log) ? log : QString());
        return false;
    }
    // With the sources kept, what lands at path is a folder holding the book beside its text and
    // pictures.
    const bool keepSources = project.value(PLMCompileProjectSavePandocSourceFiles).toBool();
    const QString moved = keepSources ? working->path() : resultPath;
    if (!placeResult_atPath(moved, path)) {
        fail(error, platform::localized("Epub file generation at the selected output path failed."),
            placingFailure(resultPath, path));
        return false;
    }
    return true;
}

// Shared by the DOCX and DocBook exports. givenArguments selects pandoc's format, and extension
// must match the suffix of path: pandoc's output is named after path, while the check afterwards
// looks for the text's base name with extension.
bool PLMMultiMarkdownOutputs::exportString_toPandocFile_arguments_extension_withImages_error(const QString& string,
    const QString& path, const QStringList& givenArguments, const QString& extension, const QVariantList& images,
    platform::Error* error)
{
    const QString pandoc = pandocPathOrError(false, error);
    if (pandoc.isEmpty())
        return false;
    std::unique_ptr<QTemporaryDir> working = makeWorkingFolder(QStringLiteral("plm_temp_pandoc_files"), error);
    if (!working)
        return false;
    const QDir folder(working->path());
    const QString textName = QFileInfo(path).completeBaseName() + QStringLiteral(".txt");
    if (!exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(
            withOutsideImageLinksChecked(string, working->path()), folder.filePath(textName), true, images, nullptr,
            error))
        return namingFullTemporaryFolder(path, error);
    QStringList arguments = givenArguments;
    const QVariantMap& project = m_engine.projectCompileOptions();
    if (const qint64 shift = project.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(); shift != 0)
        arguments << QStringLiteral("--shift-heading-level-by=%1").arg(shift);
    // -s asks for a complete document; without it DocBook would come out as a fragment.
    arguments << QStringLiteral("-s") << QStringLiteral("-o") << lastComponent(path) << textName;
    const Run result = run(pandoc, arguments, working->path(), QProcessEnvironment::systemEnvironment());
    if (wasCancelled(result, error))
        return false;

    // For Report.xml the text is Report.txt, and the extension xml leads back to Report.xml, the
    // name given with -o.
    const QString resultPath = folder.filePath(QFileInfo(textName).completeBaseName() + u'.' + extension);
    // A full disk may leave pandoc's file cut short: it is never taken for the result.
    if (reportsFullDisk(result.standardError)) {
        fail(error, platform::localized("The file could not be created."),
            platform::fullDiskDescriptionForFile(path, resultPath));
        return false;
    }
    if (!QFileInfo::exists(resultPath)) {
        fail(error, platform::localized("The file could not be created."),
            platform::localized("There was a problem generating the file using pandoc."));
        const QString log = folder.filePath(QFileInfo(textName).completeBaseName() + QStringLiteral(".log"));
        showReport(
            result.standardError, QString::fromUtf8(result.standardOutput), QFileInfo::exists(log) ? log : QString());
        return false;
    }
    const bool keepSources = project.value(PLMCompileProjectSavePandocSourceFiles).toBool();
    // resultPath lies inside the working folder, so moving the folder takes the result along.
    if (!placeResult_atPath(keepSources ? working->path() : resultPath, path)) {
        fail(error, platform::localized("File generation at the selected output path failed."),
            placingFailure(resultPath, path));
        return false;
    }
    return true;
}

bool PLMMultiMarkdownOutputs::exportString_toPandocDOCXFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    QStringList arguments {QStringLiteral("-t"), QStringLiteral("docx")};
    const QVariantMap& project = m_engine.projectCompileOptions();
    // The switch for the contents list of e-books governs this format too, with the same depth
    // setting.
    if (project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool()) {
        arguments << QStringLiteral("--toc");
        if (const qint64 depth = project.value(PLMCompileProjectPandocToCDepth).toLongLong(); depth > 0)
            arguments << QStringLiteral("--toc-depth=%1").arg(depth);
    }
    return exportString_toPandocFile_arguments_extension_withImages_error(
        string, path, arguments, QStringLiteral("docx"), images, error);
}

bool PLMMultiMarkdownOutputs::exportString_toPandocDocBookFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    // DocBook files end in .xml, so format and extension differ here. With docbook as the
    // extension, the finished file would be looked for under the wrong name and reported as
    // missing.
    return exportString_toPandocFile_arguments_extension_withImages_error(
        string, path, {QStringLiteral("-t"), QStringLiteral("docbook")}, QStringLiteral("xml"), images, error);
}
