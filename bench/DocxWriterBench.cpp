// DOCX output of a long compiled text: 200,000 words in 40 chapters with a heading, body and emphasis
// style, italic and bold runs and links, written by the framework's own writer. Target: under 0.2 s.
// Beside it, for comparison, pandoc turning the same text (as Markdown) into DOCX.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

struct CompiledBook {
    platform::MutableAttributedString text;
    QString markdown;
    QVariantMap attributes;
};

const CompiledBook& book()
{
    static const CompiledBook made = [] {
        static const char* const lexicon[] = {"rain", "fell", "on", "the", "old", "station", "roof", "as", "a", "late",
            "train", "drew", "slowly", "into", "platform", "seven", "where", "she", "waited", "with", "her", "letters"};
        constexpr int lexiconSize = int(sizeof(lexicon) / sizeof(lexicon[0]));
        QFont regular(QStringLiteral("DejaVu Serif"));
        regular.setPointSizeF(12);
        QFont italic = regular;
        italic.setItalic(true);
        QFont bold = regular;
        bold.setBold(true);
        QFont heading = bold;
        heading.setPointSizeF(18);
        platform::ParagraphStyle body;
        body.setFirstLineHeadIndent(24);
        body.setParagraphSpacing(4);
        platform::ParagraphStyle headingStyle;
        headingStyle.setParagraphSpacing(18);
        const platform::Attributes bodyAttributes {{platform::FontAttributeName, regular},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(body)},
            {JXDocxParagraphStyleAttributeName, QStringLiteral("B")}};
        const platform::Attributes headingAttributes {{platform::FontAttributeName, heading},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(headingStyle)},
            {JXDocxParagraphStyleAttributeName, QStringLiteral("H")}};
        platform::Attributes italicAttributes = bodyAttributes;
        italicAttributes.insert(platform::FontAttributeName, italic);
        italicAttributes.insert(JXDocxCharacterStyleAttributeName, QStringLiteral("E"));
        platform::Attributes boldAttributes = bodyAttributes;
        boldAttributes.insert(platform::FontAttributeName, bold);

        CompiledBook book;
        quint32 seed = 12345;
        int words = 0;
        for (int chapter = 1; chapter <= 40; ++chapter) {
            const QString title = QStringLiteral("Chapter %1").arg(chapter);
            book.text.append(platform::AttributedString(title + u'\n', headingAttributes));
            book.markdown += QStringLiteral("# ") + title + QStringLiteral("\n\n");
            int left = 30;
            while (words < chapter * 5000) {
                seed = seed * 1103515245u + 12345u;
                const QString word = QLatin1String(lexicon[(seed >> 16) % lexiconSize]);
                ++words;
                const bool last = --left == 0 || words == chapter * 5000;
                const QString separator = last ? QStringLiteral("\n") : QStringLiteral(" ");
                if (words % 97 == 0) {
                    book.text.append(platform::AttributedString(word, italicAttributes));
                    book.markdown += u'*' + word + u'*';
                } else if (words % 131 == 0) {
                    book.text.append(platform::AttributedString(word, boldAttributes));
                    book.markdown += QStringLiteral("**") + word + QStringLiteral("**");
                } else if (words % 503 == 0) {
                    const QString url = QStringLiteral("https://example.org/%1").arg(words % 20);
                    platform::Attributes link = bodyAttributes;
                    link.insert(platform::LinkAttributeName, QUrl(url));
                    book.text.append(platform::AttributedString(word, link));
                    book.markdown += u'[' + word + QStringLiteral("](") + url + u')';
                } else {
                    book.text.append(platform::AttributedString(word, bodyAttributes));
                    book.markdown += word;
                }
                book.text.append(platform::AttributedString(separator, bodyAttributes));
                book.markdown += last ? QStringLiteral("\n\n") : QStringLiteral(" ");
                if (last)
                    left = 30 + int((seed >> 8) % 221);
            }
        }
        const auto entry = [](const QString& name, const platform::Attributes& attributes) {
            return QVariantMap {{JXDocxStyleName, name}, {JXDocxStyleAttributes, QVariant::fromValue(attributes)},
                {JXDocxStyleAffectsFont, true}, {JXDocxStyleAffectsFontSize, true}};
        };
        book.attributes.insert(JXDocxParagraphStyles,
            QVariantMap {{QStringLiteral("H"), entry(QStringLiteral("Heading 1"), headingAttributes)},
                {QStringLiteral("B"), entry(QStringLiteral("Body"), bodyAttributes)}});
        book.attributes.insert(JXDocxCharacterStyles,
            QVariantMap {{QStringLiteral("E"), entry(QStringLiteral("Emphasis"), italicAttributes)}});
        return book;
    }();
    return made;
}

void BM_DocxWriter200kWords(benchmark::State& state)
{
    const CompiledBook& compiled = book();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book.docx"));
    for (auto _ : state) {
        platform::Error error;
        if (!JXDocxWriter::writeAttributedString_toPath_attributes_error(
                compiled.text, path, compiled.attributes, &error))
            state.SkipWithError(error.localizedRecoverySuggestion().toUtf8().constData());
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_DocxWriter200kWords)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same book as Markdown through pandoc, the reference figure.
void BM_PandocMarkdownToDocx200kWords(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir folder;
    const QString markdown = folder.filePath(QStringLiteral("Book.md"));
    QFile file(markdown);
    file.open(QIODevice::WriteOnly);
    file.write(book().markdown.toUtf8());
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.start(pandoc, {markdown, QStringLiteral("-o"), folder.filePath(QStringLiteral("Book.docx"))});
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("pandoc failed");
    }
}
BENCHMARK(BM_PandocMarkdownToDocx200kWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
