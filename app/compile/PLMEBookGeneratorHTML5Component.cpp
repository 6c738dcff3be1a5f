/*
 * Turns one part of the book's text into an HTML5 file by way of MultiMarkdown: the rich text is
 * rewritten as MultiMarkdown, a converter makes HTML from it, and the written file is then
 * completed with its language, namespaces and Kindle adjustments. The conversion runs inside the
 * process unless a converter path has been set, in which case that program is run; both ways yield
 * the same result type and are judged by the same code. While a batch is open, parts are queued
 * instead of converted, and closing the batch converts them side by side, then writes and
 * completes the files in queue order. The converter path and the time counter are shared by all
 * generators in the process.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookHTML5Converter.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/conversion/JXStringHTML.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXProcessRunner.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAlignment.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>

namespace plmebookgeneratorhtml5component {

QString trComponent(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// An empty path means conversion in the process. It is one static for the whole program, so
// setting it affects each generator.
QString& converterPathOverride()
{
    static QString path;
    return path;
}

// Adds up elapsed time, not work per text: a batch that keeps eight threads busy for one second
// counts as one second.
std::atomic<qint64>& converterNanoseconds()
{
    static std::atomic<qint64> nanoseconds {0};
    return nanoseconds;
}

bool writeConverterInto(const QString& root)
{
    QDir().mkpath(root);
    // Takes the files directly in the resource folder, not those in subfolders, and stops at the
    // first that can't be copied.
    QDirIterator it(QStringLiteral(":/Ebook-HTML5"), QDir::Files);
    while (it.hasNext()) {
        const QString resource = it.next();
        const QString target = QDir(root).filePath(QFileInfo(resource).fileName());
        if (!PLMEBookWorkFiles::copyFile(resource, target))
            return false;
        // Only the converter program itself needs the right to execute; the files beside it get
        // read and write for the owner.
        QFile::setPermissions(target,
            QFileInfo(target).fileName() == QLatin1String("mmd-html5")
                ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                : QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

std::unique_ptr<QTemporaryDir> writtenConverterFolder()
{
    // Qt replaces the X's with a unique ending and deletes the folder along with the object, so
    // whoever holds the pointer decides how long the converter exists. If copying fails, the
    // half-filled folder goes at once.
    auto folder
        = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("plm-ebook-html5-XXXXXX")));
    if (!folder->isValid() || !writeConverterInto(folder->path()))
        return nullptr;
    return folder;
}

// Without a converter program set, the conversion runs in the process (PLMEBookHTML5Converter); its answer is
// judged as a program's would be.
bool convertsInProcess()
{
    return converterPathOverride().isEmpty();
}

JXProcessRunner::Result convertedInProcess(const QString& multiMarkdown)
{
    const PLMEBookHTML5Converter::Result converted
        = PLMEBookHTML5Converter::htmlDocumentFromMultiMarkdown(multiMarkdown);
    // Fills in the fields a program run would have, with success as exit code 0 and failure as 1,
    // so writeConverterResult needs no second set of checks.
    JXProcessRunner::Result result;
    result.started = true;
    result.exitCode = converted.succeeded ? 0 : 1;
    result.standardOutput = converted.html.toUtf8();
    result.standardError = converted.error.toUtf8();
    return result;
}

// Each text converted on one of as many threads as there are cores, the answers in the texts' order.
std::vector<JXProcessRunner::Result> convertedInProcess(const QStringList& texts)
{
    // Sized before the threads start, so each answer goes into a slot of its own: no lock is
    // needed, and the order of the texts is kept whichever thread finishes first.
    std::vector<JXProcessRunner::Result> results(std::size_t(texts.size()));
    std::atomic<qsizetype> next {0};
    const auto work = [&] {
        // Raising the atomic counter hands each index to exactly one thread. With 3 texts and 2
        // threads, the thread that finishes first takes index 2, and each stops once it draws 3 or
        // more.
        for (qsizetype index = next++; index < texts.size(); index = next++)
            results[std::size_t(index)] = convertedInProcess(texts.at(index));
    };
    // No more threads than texts: 3 texts on 8 cores give 3, which is the calling thread and two
    // workers. No texts give 0, so no worker starts and work() returns at once.
    const int threads = int(std::min<qsizetype>(std::max(1, QThread::idealThreadCount()), texts.size()));
    std::vector<std::unique_ptr<QThread>> workers;
    for (int thread = 1; thread < threads; ++thread) {
        workers.emplace_back(QThread::create(work));
        workers.back()->start();
    }
    work();
    // The workers use the counter, the texts and the results by reference, so they must have ended
    // before this function returns.
    for (const std::unique_ptr<QThread>& worker : workers)
        worker->wait();
    return results;
}

std::unique_ptr<QTemporaryDir>& runConverterFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// Outside a run: written once, again when that folder went (a cleaned temporary folder).
QString lastingConverterFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    // Looks for the executable and not just the folder, since a clean-up may remove the files and
    // leave the folder standing.
    if (!folder || !QFileInfo(QDir(folder->path()).filePath(QStringLiteral("mmd-html5"))).isExecutable())
        folder = writtenConverterFolder();
    return folder ? folder->path() : QString();
}

// Files of the book folder, which a failed run throws away.
bool writeAtomicallyComponent(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFile(path, data);
}

} // namespace plmebookgeneratorhtml5component

using namespace plmebookgeneratorhtml5component;

// A path that was set wins over the program copied into a temporary folder. The answer is empty if
// that folder could not be written.
QString PLMEBookGenerator::html5ConverterPath()
{
    if (!converterPathOverride().isEmpty())
        return converterPathOverride();
    const QString folder = runConverterFolder() ? runConverterFolder()->path() : lastingConverterFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("mmd-html5"));
}

PLMEBookGenerator::HTML5ConverterScope::HTML5ConverterScope()
{
    if (runConverterFolder() || !converterPathOverride().isEmpty() || convertsInProcess())
        return;
    runConverterFolder() = writtenConverterFolder();
    owner = runConverterFolder() != nullptr;
}

PLMEBookGenerator::HTML5ConverterScope::~HTML5ConverterScope()
{
    if (owner)
        runConverterFolder().reset();
}

// An empty path switches back to conversion in the process.
void PLMEBookGenerator::setHTML5ConverterPath(const QString& path)
{
    converterPathOverride() = path;
}

qint64 PLMEBookGenerator::html5ConverterNanoseconds()
{
    return converterNanoseconds().load();
}

// What is needed to finish a queued part later. The centring flag is copied when the part is
// queued, because the generator's own flag can change while further parts are added.
struct PLMEBookGenerator::HTML5ConverterRun {
    QString path;
    QString multiMarkdown;
    int htmlType = 0;
    bool centerToC = false;
};

namespace plmebookgeneratorhtml5component {

// The text goes in on standard input and the HTML comes back on standard output, so no file is
// needed in between.
JXProcessRunner converterRunner(const QString& program, const QString& string)
{
    JXProcessRunner runner;
    runner.program = program;
    runner.arguments = {QStringLiteral("--process-html"), QStringLiteral("--nosmart")};
    runner.workingDirectory = QDir::tempPath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString searchPath = environment.value(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    // The program's own folder is added at the end of PATH, so tools beside it are found but those
    // already on PATH come first: "/usr/bin" becomes "/usr/bin:/folder/of/program".
    environment.insert(QStringLiteral("PATH"), searchPath + u':' + QFileInfo(program).absolutePath());
    runner.environment = environment;
    runner.standardInput = string.toUtf8();
    runner.parentWindow = QApplication::activeWindow();
    runner.waitingMessage = trComponent("Writing the e-book's content files…");
    return runner;
}

// The converter's answer written to the file, or the error it makes.
bool writeConverterResult(const JXProcessRunner::Result& result, const QString& program, const QString& path,
    const QVariantMap& format, platform::Error* error)
{
    // The error pointer may be null, as it is for batches; then the returned false is the only
    // sign of failure.
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                trComponent("The HTML file could not be written to disk."),
                trComponent("HTML creation failed with error:\n%1").arg(reason));
        return false;
    };
    const QString errors = QString::fromUtf8(result.standardError).trimmed();
    // Text on the error output fails the file, and so does an exit that says so without a word.
    if (!errors.isEmpty())
        return fail(errors);
    // The more telling causes are tested first, so a cancelled or crashed run is reported as such
    // and not by its exit code.
    if (result.cancelled)
        return fail(trComponent("The conversion was cancelled."));
    if (!result.started)
        return fail(result.errorString.isEmpty()
                ? trComponent("The converter \"%1\" could not be started.").arg(program)
                : result.errorString);
    if (result.crashed)
        return fail(trComponent("The converter \"%1\" stopped unexpectedly.").arg(QFileInfo(program).fileName()));
    if (result.exitCode != 0)
        return fail(trComponent("The converter \"%1\" ended with status %2.")
                        .arg(QFileInfo(program).fileName())
                        .arg(result.exitCode));
    QString html = QString::fromUtf8(result.standardOutput);
    // An exit code of 0 is not enough: without an html tag in the answer the file fails, so empty
    // output does not turn into an empty chapter.
    if (!html.contains(QStringLiteral("<html"), Qt::CaseInsensitive))
        return fail(trComponent("The converter \"%1\" wrote no HTML document.").arg(QFileInfo(program).fileName()));
    // Gives blank-line paragraphs a class that a stylesheet can address. The match is on this
    // exact spelling, apart from letter case.
    if (format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool())
        html.replace(
            QStringLiteral("<p><br /></p>"), QStringLiteral("<p class=\"br\"><br /></p>"), Qt::CaseInsensitive);
    // A folder standing where the file should go would block the write, so it is removed with all
    // it contains.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    if (!writeAtomicallyComponent(path, html.toUtf8()))
        return fail(trComponent("The file \"%1\" could not be written.").arg(QFileInfo(path).fileName()));
    return true;
}

} // namespace plmebookgeneratorhtml5component

// Converts at once, even while a batch is open; queuing is decided by the caller.
bool PLMEBookGenerator::exportMultiMarkdownHTMLToFile_fromString_error(
    const QString& path, const QString& string, platform::Error* error)
{
    // In the process no program is run, and the name serves just for the error messages.
    const QString program = convertsInProcess() ? QStringLiteral("mmd-html5") : html5ConverterPath();
    QElapsedTimer timer;
    timer.start();
    const JXProcessRunner::Result result
        = convertsInProcess() ? convertedInProcess(string) : converterRunner(program, string).run();
    converterNanoseconds() += timer.nsecsElapsed();
    return writeConverterResult(result, program, path,
        m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap(), error);
}

// From here on, writing a part just queues it and reports true before its file exists. The files
// appear when finishHTML5ConverterBatch runs, and failures show up there.
void PLMEBookGenerator::beginHTML5ConverterBatch()
{
    m_converterBatch = std::make_shared<QList<HTML5ConverterRun>>();
}

qsizetype PLMEBookGenerator::queuedHTML5ConverterRuns() const
{
    return m_converterBatch ? m_converterBatch->size() : 0;
}

// Gives one answer per queued part, in the order they were queued, or an empty list if no batch
// was begun.
QList<bool> PLMEBookGenerator::finishHTML5ConverterBatch()
{
    if (!m_converterBatch)
        return {};
    // The batch is taken out of the member first, so the generator is back to converting directly
    // from this point.
    const std::shared_ptr<QList<HTML5ConverterRun>> batch = std::move(m_converterBatch);
    m_converterBatch.reset();
    const QString program = convertsInProcess() ? QStringLiteral("mmd-html5") : html5ConverterPath();
    QElapsedTimer timer;
    timer.start();
    std::vector<JXProcessRunner::Result> results;
    if (convertsInProcess()) {
        QStringList texts;
        texts.reserve(batch->size());
        for (const HTML5ConverterRun& run : std::as_const(*batch))
            texts.append(run.multiMarkdown);
        // Answers come back in the order of the texts, which lets the loop below pair them with
        // the queued runs by index.
        results = convertedInProcess(texts);
    } else {
        std::vector<JXProcessRunner> runners;
        runners.reserve(std::size_t(batch->size()));
        for (const HTML5ConverterRun& run : std::as_const(*batch))
            runners.push_back(converterRunner(program, run.multiMarkdown));
        // The converter is a child process each: one per core keeps them all busy, and no more than that wait.
        results = JXProcessRunner::runTogether(runners, std::max(1, QThread::idealThreadCount()));
    }
    converterNanoseconds() += timer.nsecsElapsed();
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    QList<bool> succeeded;
    succeeded.reserve(batch->size());
    for (qsizetype index = 0; index < batch->size(); ++index) {
        const HTML5ConverterRun& run = batch->at(index);
        // One failed part does not stop the others. No error object is passed, so the caller
        // learns of the failure through the list and not through a message.
        const bool written = writeConverterResult(results[std::size_t(index)], program, run.path, format, nullptr);
        if (written)
            completeHTML5ComponentFile(run.path, run.htmlType, run.centerToC);
        succeeded.append(written);
    }
    return succeeded;
}

// Works on a copy, so the source text is unchanged. An HTML type of 2 is the custom table of
// contents, which gets extra treatment before and after conversion. The result true means the file
// is written, or merely queued while a batch is open.
bool PLMEBookGenerator::writeHTML5ComponentToFile_fromAttributedString_title_HTMLType_imageSubpaths_containsMathML(
    const QString& path, const platform::AttributedString& source, const QString& title, int htmlType,
    QStringList* imageSubpaths, bool* containsMathML)
{
    if (imageSubpaths)
        imageSubpaths->clear();
    if (containsMathML)
        *containsMathML = false;
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    platform::MutableAttributedString text(source);
    // Measured before the text is turned into MultiMarkdown, while it still has its rich
    // formatting. Once set, the flag stays set for later parts.
    if (htmlType == 2 && !centerToCInCSS)
        centerToCInCSS = JXAttributedStringAttributeUtilities::mostCommonTextAlignment(text)
            == int(platform::TextAlignment::Center);
    // Runs before the conversion below, which therefore has to allow HTML markup in the text.
    insertHTMLTagsIntoText_isCustomToC(text, htmlType == 2);

    // Text under these attributes is passed on as raw markup. Preserved formatting joins in if the
    // project asks for it.
    QStringList rawMarkup {PLMCompileRawMarkupStyleAttributeName};
    if (project.value(PLMCompileProjectTreatPreserveFormatAsRawMarkup).toBool())
        rawMarkup.append(JXPreserveFormattingAttributeName);
    const QVariantMap options {{JXMultiMarkdownRawMarkupAttributes, rawMarkup},
        {JXMultiMarkdownAttributesToMaintainInRawMarkupRanges,
            QStringList {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName,
                JXRepeatingImageAttributeName, PLMCompileImageWidthPercentAttributeName}},
        {JXMultiMarkdownKeepSmartPunctuation, true}, {JXMultiMarkdownAllowHTMLMarkup, true}};
    JXMutableAttributedStringMultiMarkdown::convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
        text, options, JXMultiMarkdownSkipHeadings);

    // The entries of a custom table of contents stand apart from the text around them.
    if (htmlType == 2) {
        const qsizetype nav = text.string().indexOf(QStringLiteral("<nav epub:"));
        if (nav >= 0) {
            // Matches a list entry at the start of a line at any tab depth. Entries are all
            // expected to be numbered 1, so "\t\t1. Scene" matches and "2. Scene" does not.
            static const QRegularExpression entry(QStringLiteral("^\\t*1\\. "),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption
                    | QRegularExpression::UseUnicodePropertiesOption);
            QRegularExpressionMatchIterator matches = entry.globalMatch(text.string(), nav);
            qsizetype firstMatch = -1, lastMatch = -1;
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                if (firstMatch < 0)
                    firstMatch = match.capturedStart();
                lastMatch = match.capturedStart();
            }
            if (lastMatch >= 0) {
                // The break after the last entry goes in before the one ahead of the first,
                // because inserting at the front would shift the later position.
                qsizetype lineEnd = text.string().indexOf(u'\n', lastMatch);
                // Adds a blank line only if text follows directly on the next line; one that is
                // already there isn't doubled.
                if (lineEnd >= 0 && lineEnd + 1 < text.length() && text.string().at(lineEnd + 1) != u'\n')
                    text.insert(platform::AttributedString(QStringLiteral("\n")), lineEnd + 1);
            }
            if (firstMatch > 0 && text.string().at(firstMatch - 1) == u'\n') {
                // Finds where the line above the first entry begins. If that line ends at 40 and
                // began at 30 it has text, and a break is inserted; if both are 40 it is already
                // blank.
                const qsizetype previousStart = text.string().lastIndexOf(u'\n', firstMatch - 2) + 1;
                if (firstMatch - 1 > previousStart)
                    text.insert(platform::AttributedString(QStringLiteral("\n")), firstMatch);
            }
        }
    }

    // The images folder lies beside the part's own file.
    const QString imagesFolder = QDir(QFileInfo(path).absolutePath()).filePath(imagesFolderName());
    insertMMDImageTagsIntoText_imagesFolder_imageSubpaths_containsMathML(
        text, imagesFolder, imageSubpaths, containsMathML);

    // The title becomes a metadata line, so it is escaped for HTML and pulled onto one line; a
    // blank line inside it would end the metadata early. An empty title becomes "Section".
    const QString header = title.isEmpty()
        ? QStringLiteral("Title: Section\n")
        : QStringLiteral("Title: %1\n").arg(JXStringHTML::HTMLCompatibleString(title).simplified());
    // The blank line after the CSS entry ends the metadata; without it the start of the text could
    // be read as more of it.
    QString string = header + QStringLiteral("CSS: css/stylesheet.css\n\n") + text.string();
    // Must follow the image step, which has by then put tags into the text; what remains of the
    // attachment characters would otherwise end up in the HTML.
    string.remove(platform::AttachmentCharacter);
    if (m_converterBatch) {
        m_converterBatch->append(HTML5ConverterRun {path, string, htmlType, centerToCInCSS});
        return true;
    }
    // No error object is passed on, so the caller sees just that it failed.
    if (!exportMultiMarkdownHTMLToFile_fromString_error(path, string, nullptr))
        return false;
    completeHTML5ComponentFile(path, htmlType, centerToCInCSS);
    return true;
}

// Reads the written file back, changes it and saves it again. It reports nothing: a file that
// can't be opened, or has no plain html tag, is left as the converter wrote it.
void PLMEBookGenerator::completeHTML5ComponentFile(const QString& path, int htmlType, bool centerToC) const
{
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString html = QString::fromUtf8(file.readAll());
    file.close();
    // An XML declaration has to be the very first thing in a file, so it is put in front of the
    // doctype.
    if (html.startsWith(QStringLiteral("<!DOCTYPE html>")))
        html.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"));
    // Looks for the tag without attributes. Returning here also drops the declaration added above,
    // since nothing is saved until the end.
    const qsizetype htmlTag = html.indexOf(QStringLiteral("<html>"), 0, Qt::CaseInsensitive);
    if (htmlTag < 0)
        return;
    // The language goes into two attributes, so it is escaped; an empty setting gives "en".
    QString language = project.value(PLMCompileProjectEBookLanguage).toString().trimmed();
    if (language.isEmpty())
        language = QStringLiteral("en");
    language = language.toHtmlEscaped();
    // Six is the length of "<html>", so the bare tag is replaced whole by one that carries the
    // language and the namespaces, including the one for epub attributes.
    html.replace(htmlTag, 6,
        QStringLiteral("<html xml:lang=\"%1\" lang=\"%1\" xmlns=\"http://www.w3.org/1999/xhtml\" "
                       "xmlns:epub=\"http://www.idpf.org/2007/ops\">")
            .arg(language));
    // An ePub 3 meant for later conversion to Kindle gets the same adjustments as a KF8 book.
    const bool kindle = m_eBookType == KindleKF8 || (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion);
    if (kindle) {
        const qsizetype head = html.indexOf(QStringLiteral("<head>"), 0, Qt::CaseInsensitive);
        const qsizetype headEnd = head >= 0 ? html.indexOf(QStringLiteral("</head>"), head, Qt::CaseInsensitive) : -1;
        if (head >= 0 && headEnd > head) {
            const QString contentType
                = QStringLiteral("\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />");
            const qsizetype meta = html.indexOf(QStringLiteral("<meta"), head, Qt::CaseInsensitive);
            // The content type goes after the first meta element, unless that element already
            // declares it. In a head without any, it goes right behind the opening tag, six
            // characters on.
            if (meta >= 0 && meta < headEnd) {
                const qsizetype close = html.indexOf(QStringLiteral("/>"), meta);
                // The two extra characters take in the closing "/>", so the whole element is
                // tested.
                const QString element = close > 0 ? html.mid(meta, close + 2 - meta) : QString();
                if (close > 0
                    && !(element.contains(QStringLiteral("http-equiv=")) && element.contains(QStringLiteral("content="))
                        && element.contains(QStringLiteral("charset="))))
                    html.insert(close + 2, contentType);
            } else {
                html.insert(head + 6, contentType);
            }
        }
        // The centring is written into each list item as an inline style, and just for the custom
        // table of contents.
        if (htmlType == 2 && centerToC)
            html.replace(QStringLiteral("<li>"), QStringLiteral("<li style=\"text-align: center\">"));
        if (format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements).toBool()
            && !format.value(PLMCompileFormatMMDBlockQuoteStyleID).toString().isEmpty()) {
            static const QRegularExpression quoteStart(QStringLiteral("(<blockquote>\\s*)<p>"));
            // Removes the indent from the first paragraph of each block quote; the captured group
            // puts the quote's tag and the white space after it back unchanged.
            html.replace(quoteStart, QStringLiteral("\\1<p style=\"text-indent: 0em\">"));
        }
    }
    writeAtomicallyComponent(path, html.toUtf8());
}
