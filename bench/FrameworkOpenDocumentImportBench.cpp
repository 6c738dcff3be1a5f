// An OpenDocument text brought in as the import brings one: LibreOffice makes a DOCX of it, which the DOCX
// reader reads and the import mapping turns into the program's text. The ODF Toolkit's Text1.odt (120 KB, in
// shared/peer9 beside the source tree) becomes a DOCX whose main part is 70 MB of 34,635 paragraphs. Target in
// the Release build: the read peaks under 500 MB (counter VmHWM_MB, the process's peak from the read's start;
// RSS_before_MB is what the process held then), the words as many as LibreOffice's own plain text gives (counter
// words beside reference_words). The converter's run is made once, outside the timing. Beside it, every file of
// shared/peer9 read the same way (DOCX as it is, OpenDocument through the converter's DOCX, RTF by the RTF
// reader), one after another: the largest peak of one file's read (counter largest_VmHWM_MB, the file in the
// label) stays under 1 GB.
#include "BenchProcessMemory.h"
#include "BenchRunner.h"
#include "BenchTemporaryDir.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/docx/JXDocxParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace opendocumentimportbench {

// The file in the shared folder beside the source tree (a worktree lies a folder or two deeper), or in the
// folder PLM_SHARED_DIR names when that is set; empty when it is not there.
QString peerFile(const QString& relative)
{
    if (const QString shared = qEnvironmentVariable("PLM_SHARED_DIR"); !shared.isEmpty()) {
        const QString candidate = QDir(shared).filePath(relative);
        return QFileInfo::exists(candidate) ? QDir::cleanPath(candidate) : QString();
    }
    QDir folder(QCoreApplication::applicationDirPath());
    for (int up = 0; up < 6 && folder.cdUp(); ++up) {
        if (const QString candidate = folder.filePath(QStringLiteral("shared/") + relative);
            QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

const QString textOne = QStringLiteral("peer9/odftoolkit/odfdom/src/test/resources/test-input/performance/Text1.odt");

// The converter's DOCX of the file and LibreOffice's plain text of it, made once; empty when either is missing.
struct Converted {
    QString docx;
    QString plainText;
};

const Converted& converted()
{
    static BenchTemporaryDir folder;
    static const Converted result = [] {
        Converted made;
        const QString source = peerFile(textOne);
        if (source.isEmpty() || !folder.isValid() || !JXAttributedStringAsposeConverters::canUseAsposeConverters())
            return made;
        std::optional<QStringList> unconverted;
        const std::optional<QMap<QString, QString>> outputs = JXAttributedStringAsposeConverters::
            convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
                {source}, QStringLiteral("docx"), folder.path(), {}, &unconverted);
        if (outputs && outputs->contains(source))
            made.docx = outputs->value(source);
        QDir(folder.path()).mkdir(QStringLiteral("text"));
        const std::optional<QMap<QString, QString>> texts = JXAttributedStringAsposeConverters::
            convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
                {source}, QStringLiteral("txt"), folder.filePath(QStringLiteral("text")), {}, &unconverted);
        if (texts && texts->contains(source)) {
            QFile file(texts->value(source));
            if (file.open(QIODevice::ReadOnly))
                made.plainText = QString::fromUtf8(file.readAll());
        }
        return made;
    }();
    return result;
}

// Lets the kernel's peak figure start again from what the process holds now.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qsizetype wordCount(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    qsizetype count = 0;
    for (auto match = word.globalMatch(text); match.hasNext(); match.next())
        ++count;
    return count;
}

void BM_OpenDocumentTextOneThroughTheConvertersDocx(benchmark::State& state)
{
    if (peerFile(textOne).isEmpty()) {
        benchrunner::skipForMissingInput(
            state, "the shared folder's " + textOne.toStdString() + " is not beside the clone");
        return;
    }
    if (converted().docx.isEmpty()) {
        state.SkipWithError("LibreOffice did not convert shared/peer9's Text1.odt");
        return;
    }
    JXDocxParser::installAsDocxReader();
    double peak = 0;
    double before = 0;
    qsizetype words = 0;
    for (auto _ : state) {
        before = statusMegabytes("VmRSS");
        if (!resetPeakMemory()) {
            state.SkipWithError("the peak memory figure cannot be reset (/proc/self/clear_refs)");
            return;
        }
        const std::optional<platform::MutableAttributedString> text
            = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                QUrl::fromLocalFile(converted().docx), {}, nullptr, nullptr);
        if (!text) {
            state.SkipWithError("the converter's DOCX did not read");
            return;
        }
        peak = std::max(peak, statusMegabytes("VmHWM"));
        words = wordCount(text->string());
    }
    state.counters["VmHWM_MB"] = peak;
    state.counters["RSS_before_MB"] = before;
    state.counters["words"] = double(words);
    state.counters["reference_words"] = double(wordCount(converted().plainText));
    state.counters["docx_MB"] = double(QFileInfo(converted().docx).size()) / (1 << 20);
}
BENCHMARK(BM_OpenDocumentTextOneThroughTheConvertersDocx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PeerNineFilesLargestPeak(benchmark::State& state)
{
    const QString peers = peerFile(QStringLiteral("peer9/MANIFEST.md"));
    if (peers.isEmpty()) {
        benchrunner::skipForMissingInput(state, "the shared folder's peer9 is not beside the clone");
        return;
    }
    if (!JXAttributedStringAsposeConverters::canUseAsposeConverters()) {
        state.SkipWithError("LibreOffice is missing");
        return;
    }
    JXDocxParser::installAsDocxReader();
    const QStringList docxTypes {QStringLiteral("docx"), QStringLiteral("docm"), QStringLiteral("dotx")};
    QStringList files;
    QStringList openDocuments;
    for (QDirIterator it(QFileInfo(peers).path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (docxTypes.contains(suffix) || suffix == u"rtf")
            files.append(file);
        else if (suffix == u"odt")
            openDocuments.append(file);
    }
    static BenchTemporaryDir folder;
    std::optional<QStringList> unconverted;
    const std::optional<QMap<QString, QString>> converted = JXAttributedStringAsposeConverters::
        convertRichTextFiles_toFileType_destinationDirectory_asposeOptions_unconvertedFiles(
            openDocuments, QStringLiteral("docx"), folder.path(), {}, &unconverted);
    double largest = 0;
    QString largestFile;
    qint64 slowest = 0;
    qsizetype read = 0;
    for (auto _ : state) {
        const auto readOne = [&](const QString& source, const QString& path) {
            if (!resetPeakMemory())
                return false;
            QElapsedTimer timer;
            timer.start();
            if (path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    benchmark::DoNotOptimize(
                        JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                            file.readAll(), nullptr, {}));
            } else {
                benchmark::DoNotOptimize(
                    JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
                        QUrl::fromLocalFile(path), {}, nullptr, nullptr));
            }
            slowest = std::max(slowest, timer.elapsed());
            ++read;
            if (const double peak = statusMegabytes("VmHWM"); peak > largest) {
                largest = peak;
                largestFile = QFileInfo(source).fileName();
            }
            return true;
        };
        for (const QString& file : std::as_const(files)) {
            if (!readOne(file, file)) {
                state.SkipWithError("the peak memory figure cannot be reset (/proc/self/clear_refs)");
                return;
            }
        }
        for (auto it = converted ? converted->cbegin() : QMap<QString, QString>::const_iterator();
             converted && it != converted->cend(); ++it)
            readOne(it.key(), it.value());
    }
    state.counters["largest_VmHWM_MB"] = largest;
    state.counters["files"] = double(read);
    state.counters["slowest_ms"] = double(slowest);
    state.SetLabel(largestFile.toStdString());
}
BENCHMARK(BM_PeerNineFilesLargestPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace opendocumentimportbench
