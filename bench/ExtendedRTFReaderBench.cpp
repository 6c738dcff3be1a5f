// The extended RTF reader on a word processor's RTF: LibreOffice writes a book of 200,000 words in 50
// paragraph styles with 500 footnotes and every other word in coloured italics (about 5 MB of RTF), which
// is read with the project's 50 styles. Target: under 2 s (1.0 s; was 2.3-2.9 s while the footnote tags
// were taken out one at a time, each moving every attribute run after it).
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/styles/JXStyle.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace extendedrtfreaderbench {

constexpr int wordCount = 200000;
constexpr int styleCount = 50;
constexpr int footnoteCount = 500;
constexpr int wordsPerParagraph = 80;

// Used for the document's display names and for the reader's styles, so the two sets of names
// agree. Index 0 gives "Book Style 1", while the document's internal name for it is S0.
QString styleName(int index)
{
    return QStringLiteral("Book Style %1").arg(index + 1);
}

// A flat OpenDocument text, the whole book in one XML file, so no zip package has to be made for
// LibreOffice to read.
QByteArray flatDocument()
{
    QString styles;
    for (int i = 0; i < styleCount; ++i) {
        // A different left margin sets the styles apart, from 0 inches for S0 to 0.05 x 49 = 2.45
        // inches for S49.
        styles += QStringLiteral("<style:style style:name=\"S%1\" style:display-name=\"%2\" style:family=\"paragraph\">"
                                 "<style:paragraph-properties fo:margin-left=\"%3in\"/></style:style>\n")
                      .arg(i)
                      .arg(styleName(i))
                      .arg(0.05 * i);
    }
    static const QStringList words {QStringLiteral("harbour"), QStringLiteral("lantern"), QStringLiteral("quietly"),
        QStringLiteral("the"), QStringLiteral("stone"), QStringLiteral("window"), QStringLiteral("over"),
        QStringLiteral("evening")};
    QString body;
    // 200,000 / 80 = 2,500 paragraphs, and 2,500 / 500 puts a footnote in every fifth.
    const int paragraphs = wordCount / wordsPerParagraph;
    const int footnoteEvery = paragraphs / footnoteCount;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        QString text;
        for (int word = 0; word < wordsPerParagraph; ++word) {
            // The starting word moves on by one with each paragraph, so neighbouring paragraphs
            // differ: paragraph 0 begins with "harbour", paragraph 1 with "lantern".
            const QString& written = words.at((paragraph + word) % words.size());
            // Every other word in coloured italics, which makes the RTF as long as a formatted book's.
            text += word % 2 == 1 ? QStringLiteral("<text:span text:style-name=\"T1\">%1</text:span> ").arg(written)
                                  : written + u' ';
        }
        if (paragraph % footnoteEvery == 0) {
            // One arg() fills the three places marked %1, so id, citation and text show the same
            // number: paragraph 0 has note 1, paragraph 5 note 2, paragraph 2,495 note 500.
            text += QStringLiteral("<text:note text:id=\"n%1\" text:note-class=\"footnote\"><text:note-citation>%1"
                                   "</text:note-citation><text:note-body><text:p>Note %1 text.</text:p>"
                                   "</text:note-body></text:note>")
                        .arg(paragraph / footnoteEvery + 1);
        }
        // The styles are used in turn, so each of the 50 gets 50 paragraphs and the style changes
        // at each paragraph.
        body += QStringLiteral("<text:p text:style-name=\"S%1\">%2</text:p>\n").arg(paragraph % styleCount).arg(text);
    }
    // Both parts go in with a single arg() call, which doesn't search the inserted text for place
    // markers. T1, the style of the coloured words, is defined here among the automatic styles.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.text\">\n<office:styles>\n%1</office:styles>\n"
        "<office:automatic-styles><style:style style:name=\"T1\" style:family=\"text\">"
        "<style:text-properties fo:font-style=\"italic\" "
        "fo:color=\"#1f3a5f\"/></style:style></office:automatic-styles>\n"
        "<office:body><office:text>\n%2</office:text></office:body></office:document>\n")
        .arg(styles, body)
        .toUtf8();
}

// LibreOffice's RTF of the book, made once; empty when LibreOffice is missing or fails.
const QByteArray& libreOfficeRTF()
{
    // The result is kept even when it is empty, so a failed conversion isn't tried again in the
    // same run.
    static const QByteArray rtf = [] {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Holds the input, the output and the profile, and is deleted when the lambda returns; the
        // RTF is therefore read into memory before that.
        QTemporaryDir folder;
        if (soffice.isEmpty() || !folder.isValid())
            return QByteArray();
        QFile input(folder.filePath(QStringLiteral("book.fodt")));
        if (!input.open(QIODevice::WriteOnly) || input.write(flatDocument()) < 0)
            return QByteArray();
        // Closing writes out what is still buffered; without it soffice could read a cut-off
        // document.
        input.close();
        QProcess process;
        // The profile of its own keeps the conversion apart from the user's settings and from a
        // LibreOffice that is already open.
        process.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                QStringLiteral("--outdir"), folder.path(), input.fileName()});
        // Waits up to ten minutes, and is also false when soffice didn't start. On a timeout the
        // QProcess, declared after the folder, is destroyed first and kills soffice before the
        // folder is removed.
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return QByteArray();
        QFile output(folder.filePath(QStringLiteral("book.rtf")));
        return output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray();
    }();
    return rtf;
}

QVariantMap readerOptions()
{
    QVariantList styles;
    for (int i = 0; i < styleCount; ++i) {
        JXStyle style;
        // These identifiers are unlike the document's S0 to S49: what the two sides have in common
        // is the name set on the next line.
        style.setUUID(QStringLiteral("STYLE-%1").arg(i));
        style.setName(styleName(i));
        styles.append(style.values());
    }
    return {{JXRTFStyles, styles}};
}

void BM_ReadLibreOfficeBook(benchmark::State& state)
{
    // The conversion runs on this first call, before the timed loop, so LibreOffice's own time
    // isn't measured.
    const QByteArray& rtf = libreOfficeRTF();
    if (rtf.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is needed to make the RTF");
        return;
    }
    const QVariantMap options = readerOptions();
    for (auto _ : state) {
        std::optional<platform::MutableAttributedString> text
            = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(rtf, nullptr, options);
        // The text is local to the pass, so freeing it is part of the measured time.
        benchmark::DoNotOptimize(text);
    }
    state.counters["RTF MB"] = double(rtf.size()) / 1e6;
}
// Three fixed passes, since one read takes about a second.
BENCHMARK(BM_ReadLibreOfficeBook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace extendedrtfreaderbench
