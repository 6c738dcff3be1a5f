// LaTeX output with the support files of its document class, and PDF through pdflatex or xelatex.
#include "app/compile/PLMMultiMarkdownOutputs.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownOutputsSupport.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace plmmultimarkdownoutputs;

// Passes force as false, so the folder preference or the parent folder's name decides where the
// output goes; the PDF export passes true instead.
bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownLaTeXFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    return exportString_toMultiMarkdownLaTeXFile_withImages_forceUseEnclosingFolder_error(
        string, path, images, false, error);
}

// Works out which support files the document class and the metadata call for, drops those a
// searched folder already holds, converts the text, then puts the rest beside the .tex file. The
// files go in either through m_completeOutputFolder, while a new folder is still being built, or
// after the conversion when the output lands in an existing folder.
bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownLaTeXFile_withImages_forceUseEnclosingFolder_error(
    const QString& string, const QString& path, const QVariantList& images, bool force, platform::Error* error)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    const qint64 documentClass = format.value(PLMCompileFormatMMDLaTeXDocumentClass).toLongLong();
    bool newFolderExpected = false;
    if (!force) {
        if (platform::UserDefaults::standard().boolForKey(QStringLiteral("MMDOverwritePreservesExistingFiles")))
            newFolderExpected = !QFileInfo(path).isDir();
        else
            newFolderExpected = !QFileInfo(parentFolder(path))
                                     .fileName()
                                     .contains(QRegularExpression(QStringLiteral("[_.-](mmd|tex)$")));
    }

    // The support files the document class needs, by file name.
    const QString header = format.value(PLMCompileFormatMMDLaTeXHeaderString).toString();
    const QString begin = format.value(PLMCompileFormatMMDLaTeXBeginDocumentString).toString();
    const QString footer = format.value(PLMCompileFormatMMDLaTeXFooterString).toString();
    const std::optional<QString> leaderName
        = PLMCompileMultiMarkdown::latexHeaderFilenameForDocumentClass(documentClass);
    const std::optional<QString> beginName
        = PLMCompileMultiMarkdown::latexBeginDocumentFilenameForDocumentClass(documentClass);
    const std::optional<QString> footerName
        = PLMCompileMultiMarkdown::latexFooterFilenameForDocumentClass(documentClass);
    // A missing name becomes an empty string, which the loops below skip, so no file called just
    // ".tex" is ever listed.
    const auto tex = [](const std::optional<QString>& name) -> QString {
        return name ? *name + QStringLiteral(".tex") : QString();
    };
    QStringList needed;
    // Class 1 starts with an empty list and gets only the files its metadata names.
    if (documentClass != 1) {
        if (!leaderName)
            qWarning("*** Plumener Compile error: LaTeX supporting file names were not returned correctly and so "
                     "could not be created.");
        // For class 0 a name is listed only while its custom text is empty. With a header text but
        // no begin or footer text, the begin and footer names are listed and the leader is not,
        // which tells the metadata loop below which slots are still open.
        for (const auto& [name, custom] : {std::pair {tex(leaderName), header}, std::pair {tex(beginName), begin},
                 std::pair {tex(footerName), footer}})
            if (!name.isEmpty() && !(documentClass == 0 && !custom.isEmpty()))
                needed << name;
    }
    // Metadata can name support files for classes 0 and 1. A row "LaTeX Leader" with the value "
    // my-leader " matches after lowercasing and trimming, and adds "my-leader.tex".
    if (documentClass == 0 || documentClass == 1) {
        const QVariantList rows = m_engine.multiMarkdown().allMultimarkdownMetaData();
        for (const QVariant& row : rows) {
            const QVariantMap map = row.toMap();
            const QString key = map.value(PLMMetaDataRowKeyKey).toString().toLower();
            const QString data = map.value(PLMMetaDataRowDataKey).toString().trimmed();
            std::optional<QString> own;
            if (key == QLatin1String("latex leader"))
                own = tex(leaderName);
            else if (key == QLatin1String("latex begin"))
                own = tex(beginName);
            else if (key == QLatin1String("latex footer"))
                own = tex(footerName);
            else
                continue;
            // In class 0 a custom text wins over the metadata row for the same slot: its name was
            // not listed above, so the row is skipped. This test needs the list as it was before
            // the folder search and the removal of the class 0 names further down.
            if (documentClass == 0 && !needed.contains(*own))
                continue;
            // Only a plain file name: a value never reaches outside the support folder.
            if (data.isEmpty() || !isPlainFileName(data) || data.startsWith(QLatin1Char('.')))
                continue;
            // The value is given without its extension; two rows with the same value add the file
            // once.
            const QString file = data + QStringLiteral(".tex");
            if (!needed.contains(file))
                needed << file;
        }
    }
    // Files the TeX installation or the destination already has are not copied.
    QStringList searched;
    // The folder of the path counts as a destination only if the output goes straight into it.
    // That holds when force is set, when the preference is on and the path is already a folder, or
    // when it is off and the parent's name ends like "Book_mmd" or "Book.tex". Otherwise a new
    // folder is expected, and files lying beside it would not be found from inside it.
    if (!newFolderExpected)
        searched << parentFolder(path);
    searched << QDir(JXFileManagerExtensions::userLibraryFolder()).filePath(QStringLiteral("texmf/tex/latex/mmd6"))
             << QDir::home().filePath(QStringLiteral("texmf/tex/latex/mmd6"))
             << QStringLiteral("/usr/local/share/texmf/tex/latex/mmd6");
    // Each folder shortens the list for the next one, so a file has to exist in just one of them
    // to be left out.
    for (const QString& folder : std::as_const(searched)) {
        if (needed.isEmpty())
            break;
        if (!QFileInfo(folder).isDir())
            continue;
        needed.erase(std::remove_if(needed.begin(), needed.end(),
                         [&](const QString& name) { return QFileInfo::exists(QDir(folder).filePath(name)); }),
            needed.end());
    }
    // The class 0 names served only as markers for open slots. They go before the copying, because
    // files of these names are written from the custom texts and not taken from the bundled
    // folder.
    if (documentClass == 0)
        for (const QString& name : {tex(leaderName), tex(beginName), tex(footerName)})
            needed.removeAll(name);
    // A name without a bundled counterpart is dropped without an error: a metadata value
    // "my-leader" stays a reference in the text, and the file has to come from somewhere else.
    QStringList sources;
    const QString supportFolder = QDir(bundledMultiMarkdownFolder()).filePath(QStringLiteral("latex-support"));
    for (const QString& name : std::as_const(needed)) {
        const QString source = QDir(supportFolder).filePath(name);
        if (QFileInfo::exists(source))
            sources << source;
    }
    // A set, so that a file which is both needed itself and returned as an input of another one is
    // copied once.
    QSet<QString> all(sources.cbegin(), sources.cend());
    all.unite(PLMCompileMultiMarkdown::latexInputTextFilesFromFiles(sources));
    // The style file is no .tex name and joins after the folder search, so a copy in a texmf
    // folder does not keep it out of the output.
    if (documentClass == 4)
        all.insert(QDir(supportFolder).filePath(QStringLiteral("manuscript.sty")));

    const bool requiresFolder = !all.isEmpty() || !header.isEmpty() || !begin.isEmpty() || !footer.isEmpty();
    // The support files a destination folder has not got yet; false when one could not be written.
    const auto addSupportFiles = [&](const QString& destination) {
        // The calls below stand to the left of "&& complete" so that they run even after an
        // earlier failure; swapped round, one failed copy would skip all the later ones.
        bool complete = true;
        // A file already at the destination is kept, so changes made to it there survive the next
        // compile.
        for (const QString& source : std::as_const(all)) {
            const QString target = QDir(destination).filePath(QFileInfo(source).fileName());
            if (!QFileInfo::exists(target))
                complete = platform::copyRegularFileToNewFile(source, target) && complete;
        }
        // Unlike the bundled files, the custom texts are written without asking whether the file
        // exists, so a text edited in the settings reaches an existing folder too.
        for (const auto& [name, custom] : {std::pair {tex(leaderName), header}, std::pair {tex(beginName), begin},
                 std::pair {tex(footerName), footer}})
            if (documentClass == 0 && !custom.isEmpty() && !name.isEmpty())
                complete = writeAtomically(custom.toUtf8(), QDir(destination).filePath(name), nullptr) && complete;
        return complete;
    };
    // A new folder of the output's name gets them before it takes the old output's place.
    bool addedToNewFolder = false;
    // Called by the conversion below while the new folder is not yet in place. The flag records
    // the call, so the files are not added a second time afterwards.
    m_completeOutputFolder = [&](const QString& folder) {
        addedToNewFolder = true;
        return addSupportFiles(folder);
    };
    const bool converted = exportString_toProcessedFile_requiresFolder_forceUseEnclosingFolder_withImages_error(
        string, path, requiresFolder, force, images, error);
    // The function holds references to locals of this method, so it must not outlive the call; a
    // later export with this object would otherwise run it on variables that are gone.
    m_completeOutputFolder = nullptr;
    if (!converted || addedToNewFolder)
        return converted;
    // Reached when the conversion succeeded without building a new folder. The files go into the
    // folder at the path, or beside the .tex file if no new folder was expected.
    QString destination;
    if (QFileInfo(path).isDir())
        destination = path;
    else if (!newFolderExpected)
        destination = parentFolder(path);
    else
        return true;
    addSupportFiles(destination);
    return true;
}

// Class 4 asks for xelatex and falls back to pdflatex; the other classes look for pdflatex alone.
// The error is filled only when the whole search finds nothing, so for class 4 it means that both
// are absent.
QString PLMMultiMarkdownOutputs::latexEnginePathOrError(const QVariantMap& formatOptions, platform::Error* error)
{
    const qint64 documentClass = formatOptions.value(PLMCompileFormatMMDLaTeXDocumentClass).toLongLong();
    // Usual places of TeX programs on macOS, searched as well because a program started from the
    // desktop may not have the shell's PATH.
    const QStringList extraFolders {QStringLiteral("/Library/TeX/texbin"), QStringLiteral("/usr/texbin")};
    const auto find = [&](const QString& name) {
        return JXTaskAdditions::fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
            name, extraFolders, true);
    };
    const bool manuscript = documentClass == 4;
    QString engine = find(manuscript ? QStringLiteral("xelatex") : QStringLiteral("pdflatex"));
    if (engine.isEmpty() && manuscript)
        engine = find(QStringLiteral("pdflatex"));
    if (!engine.isEmpty())
        return engine;
    if (manuscript)
        fail(error, platform::localized("PDF creation failed because xelatex could not be located."),
            platform::localized("The executable xelatex is required for generating PDF documents using the "
                                "\"Manuscript\" class, but it could not be found on this machine."));
    else
        fail(error, platform::localized("PDF creation failed because pdflatex could not be located."),
            platform::localized("The executable pdflatex is required for generating PDF documents, but it could "
                                "not be found on this machine."));
    return {};
}

// Writes the LaTeX output into a private folder, runs TeX on it there, and moves only the finished
// PDF to the chosen path. Success is judged by whether the PDF exists, not by TeX's exit code.
bool PLMMultiMarkdownOutputs::exportString_toMultiMarkdownPDFFile_withImages_error(
    const QString& string, const QString& path, const QVariantList& images, platform::Error* error)
{
    const bool manuscript
        = m_engine.formatCompileOptions().value(PLMCompileFormatMMDLaTeXDocumentClass).toLongLong() == 4;
    // Looked up first, so a machine without TeX gets its error before any folder is made or text
    // converted.
    const QString engine = latexEnginePathOrError(m_engine.formatCompileOptions(), error);
    if (engine.isEmpty())
        return false;
    // The folder is deleted with this object on every return, so the PDF has to be placed and the
    // log shown before then.
    std::unique_ptr<QTemporaryDir> working = makeWorkingFolder(QStringLiteral("plm_temp_tex_files.tex"), error);
    if (!working)
        return false;
    // Only the last extension is cut: "Novel.v2.pdf" gives "Novel.v2.tex", and TeX names its
    // results "Novel.v2.pdf" and "Novel.v2.log" after it.
    const QString texName = QFileInfo(path).completeBaseName() + QStringLiteral(".tex");
    const QString texPath = QDir(working->path()).filePath(texName);
    // Force is true so that the support files land beside the .tex file, where TeX finds them by
    // plain name under the limits set below.
    if (!exportString_toMultiMarkdownLaTeXFile_withImages_forceUseEnclosingFolder_error(
            withOutsideImageLinksChecked(string, working->path()), texPath, images, true, error))
        return false;
    // The text comes from the project: TeX reads and writes only below its working folder (no absolute
    // paths, no parent folders, no hidden files) and runs no commands of the system.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("openin_any"), QStringLiteral("p"));
    environment.insert(QStringLiteral("openout_any"), QStringLiteral("p"));
    Run first;
    // LaTeX writes contents and cross-references to auxiliary files that the next run reads, so
    // page numbers settle only after repeated runs.
    for (int pass = 0; pass < 3; ++pass) {
        // The nonstop mode keeps TeX from waiting for an answer at an error, and the bare file
        // name fits the working folder and the ban on full paths.
        const Run result
            = run(engine, {QStringLiteral("-no-shell-escape"), QStringLiteral("-interaction=nonstopmode"), texName},
                working->path(), environment);
        // Tested after each pass, because an earlier one may already have left a PDF that would
        // pass for a finished result.
        if (wasCancelled(result, error))
            return false;
        // The first pass supplies the messages for a failure report, while the log file is
        // rewritten by each pass and shows the last one.
        if (pass == 0)
            first = result;
    }
    const QString pdf = QDir(working->path()).filePath(QFileInfo(texName).completeBaseName() + QStringLiteral(".pdf"));
    const QString log = QDir(working->path()).filePath(QFileInfo(texName).completeBaseName() + QStringLiteral(".log"));
    if (QFileInfo::exists(pdf)) {
        if (!placeResult_atPath(pdf, path)) {
            fail(error, platform::localized("PDF file generation at the selected output path failed."),
                placingFailure(pdf, path));
            return false;
        }
        // On success only the log is shown, and only if the project asks for it.
        if (m_engine.projectCompileOptions().value(PLMCompileProjectMultiMarkdownShowPDFLog).toBool())
            showReport({}, {}, log);
        return true;
    }
    // TeX names each file it refused on its error output ("pdflatex: Not reading from /x (openin_any = p).").
    static const QRegularExpression refusal(
        QStringLiteral("Not (reading from|writing to) (.+) \\((openin|openout)_any = p\\)\\."));
    // Looked at only when no PDF came out. For the sample line above, the first capture is
    // "reading from" and the second "/x", which goes into the message.
    if (const QRegularExpressionMatch refused = refusal.match(first.standardError); refused.hasMatch()) {
        const bool reading = refused.captured(1) == QLatin1String("reading from");
        fail(error, platform::localized("The PDF file could not be created."),
            (reading ? platform::localized("The text asks TeX to read the file \"%1\", which lies outside the "
                                           "compile's own folder. TeX reads only files below that folder (no full "
                                           "paths, no parent folders, no hidden files), so that a project cannot read "
                                           "other files of this computer. Put the file into the project's LaTeX "
                                           "support files and refer to it by its name, or remove the \\input.")
                     : platform::localized("The text asks TeX to write the file \"%1\", which lies outside the "
                                           "compile's own folder. TeX writes only below that folder (no full paths, "
                                           "no parent folders, no hidden files), so that a project cannot change "
                                           "other files of this computer. Remove the command that writes it."))
                .arg(refused.captured(2)));
        showReport(
            first.standardError, QString::fromUtf8(first.standardOutput), QFileInfo::exists(log) ? log : QString());
        return false;
    }
    fail(error, platform::localized("The PDF file could not be created."),
        platform::localized("There was a problem generating the PDF file using %1. Please ensure that you have any "
                            "necessary supporting LaTeX files correctly in place, and that your metadata is set up "
                            "properly.")
            .arg(manuscript ? QStringLiteral("xelatex") : QStringLiteral("pdflatex")));
    // The log path is left empty when there is no log, as after a TeX run that never started.
    showReport(first.standardError, QString::fromUtf8(first.standardOutput), QFileInfo::exists(log) ? log : QString());
    return false;
}
