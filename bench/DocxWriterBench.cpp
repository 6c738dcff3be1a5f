// DOCX output of a long compiled text: 200,000 words in 40 chapters with a heading, body and emphasis
// style, italic and bold runs and links, written by the framework's own writer. Target: under 0.2 s.
// The same book again with what a manuscript carries besides: 500 footnotes, 50 comments, 20 lists,
// 10 tables, 5 pictures and 40 sections with headers and footers, at 200,000 and at 50,000 words (still
// under 0.2 s). Beside them, for comparison, pandoc turning the plain text (as Markdown) into DOCX.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// One text in two forms: the attributed text with its export attributes for the framework's
// writer, and the same words as Markdown for pandoc. manuscript() leaves the Markdown empty.
struct CompiledBook {
    platform::MutableAttributedString text;
    QString markdown;
    QVariantMap attributes;
};

// Built on the first call and shared from then on, so callers must take a copy before changing
// anything, as manuscript() does.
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
        // The values B, H and (below) E are keys into the style maps stored at the end of this
        // function. A key changed in one place must be changed in the other.
        const platform::Attributes bodyAttributes {{platform::FontAttributeName, regular},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(body)},
            {JXDocxParagraphStyleAttributeName, QStringLiteral("B")}};
        const platform::Attributes headingAttributes {{platform::FontAttributeName, heading},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(headingStyle)},
            {JXDocxParagraphStyleAttributeName, QStringLiteral("H")}};
        // Starts from the body's attributes, so an emphasized word keeps its paragraph's style and
        // indents; only the font is replaced and the character style added.
        platform::Attributes italicAttributes = bodyAttributes;
        italicAttributes.insert(platform::FontAttributeName, italic);
        italicAttributes.insert(JXDocxCharacterStyleAttributeName, QStringLiteral("E"));
        // Bold gets a font but no character style, so the book holds both styled and directly
        // formatted runs.
        platform::Attributes boldAttributes = bodyAttributes;
        boldAttributes.insert(platform::FontAttributeName, bold);

        CompiledBook book;
        // A fixed seed gives the same book in every run, which keeps timings comparable.
        quint32 seed = 12345;
        int words = 0;
        for (int chapter = 1; chapter <= 40; ++chapter) {
            const QString title = QStringLiteral("Chapter %1").arg(chapter);
            book.text.append(platform::AttributedString(title + u'\n', headingAttributes));
            book.markdown += QStringLiteral("# ") + title + QStringLiteral("\n\n");
            // Words left in the current paragraph. The first one of a chapter has 30.
            int left = 30;
            // The count runs on through the whole book: chapter 2 goes from 5,000 to 10,000 words,
            // chapter 40 ends at 200,000.
            while (words < chapter * 5000) {
                // A linear congruential generator; the unsigned product wraps at 32 bits, as
                // intended. The word is picked from the upper bits because the low bits of such a
                // generator repeat after short periods.
                seed = seed * 1103515245u + 12345u;
                const QString word = QLatin1String(lexicon[(seed >> 16) % lexiconSize]);
                ++words;
                // The countdown stands first so that it runs for each word. The second condition
                // closes the paragraph at the chapter's end, else the next heading would continue
                // the line.
                const bool last = --left == 0 || words == chapter * 5000;
                const QString separator = last ? QStringLiteral("\n") : QStringLiteral(" ");
                // The first match wins: word 12,707 is a multiple of both 97 and 131 and becomes
                // italic, not bold. Italic falls on 2,061 words of the book.
                if (words % 97 == 0) {
                    book.text.append(platform::AttributedString(word, italicAttributes));
                    book.markdown += u'*' + word + u'*';
                } else if (words % 131 == 0) {
                    book.text.append(platform::AttributedString(word, boldAttributes));
                    book.markdown += QStringLiteral("**") + word + QStringLiteral("**");
                } else if (words % 503 == 0) {
                    // The remainder gives twenty different addresses, which recur through the
                    // book: word 503 links to number 3, word 1,006 to number 6.
                    const QString url = QStringLiteral("https://example.org/%1").arg(words % 20);
                    platform::Attributes link = bodyAttributes;
                    link.insert(platform::LinkAttributeName, QUrl(url));
                    book.text.append(platform::AttributedString(word, link));
                    book.markdown += u'[' + word + QStringLiteral("](") + url + u')';
                } else {
                    book.text.append(platform::AttributedString(word, bodyAttributes));
                    book.markdown += word;
                }
                // The separator has the plain body attributes, so emphasis and links end with
                // their word and do not reach over the space or paragraph break.
                book.text.append(platform::AttributedString(separator, bodyAttributes));
                book.markdown += last ? QStringLiteral("\n\n") : QStringLiteral(" ");
                // Draws the next paragraph's length, 30 to 250 words (30 plus a remainder of 0 to
                // 220), from other bits of the same seed.
                if (last)
                    left = 30 + int((seed >> 8) % 221);
            }
        }
        // Packs a style's name and attributes, with both flags saying that it affects the font and
        // its size.
        const auto entry = [](const QString& name, const platform::Attributes& attributes) {
            return QVariantMap {{JXDocxStyleName, name}, {JXDocxStyleAttributes, QVariant::fromValue(attributes)},
                {JXDocxStyleAffectsFont, true}, {JXDocxStyleAffectsFontSize, true}};
        };
        // The keys here are what the text's style attributes hold; the names inside the entries
        // are separate from them.
        book.attributes.insert(JXDocxParagraphStyles,
            QVariantMap {{QStringLiteral("H"), entry(QStringLiteral("Heading 1"), headingAttributes)},
                {QStringLiteral("B"), entry(QStringLiteral("Body"), bodyAttributes)}});
        book.attributes.insert(JXDocxCharacterStyles,
            QVariantMap {{QStringLiteral("E"), entry(QStringLiteral("Emphasis"), italicAttributes)}});
        return book;
    }();
    return made;
}

// The book of that many words with notes, comments, lists, tables, pictures and sections laid over it.
CompiledBook manuscript(int wordCount)
{
    const CompiledBook& plain = book();
    CompiledBook made;
    // A copy, since the header and footer entries added at the end must not reach the plain book,
    // which another benchmark writes.
    made.attributes = plain.attributes;
    const QString& string = plain.text.string();
    // The first paragraphs up to the word count, so both sizes keep 40 chapters' worth of structure.
    qsizetype end = 0;
    // Counts separators, so a heading such as "Chapter 1" adds two words. For 50,000 words, nine
    // chapters take 45,018, and the cut falls in chapter 10.
    for (int words = 0; end < string.size() && words < wordCount; ++end)
        if (string.at(end) == u' ' || string.at(end) == u'\n')
            ++words;
    // Moves the cut on to the end of its paragraph. Looking at end - 1 needs a word count above
    // zero, which leaves end at 1 or more.
    while (end < string.size() && string.at(end - 1) != u'\n')
        ++end;
    made.text = platform::MutableAttributedString(plain.text.attributedSubstring(platform::Range(0, end)));
    platform::MutableAttributedString& text = made.text;
    QFont regular(QStringLiteral("DejaVu Serif"));
    regular.setPointSizeF(12);
    const platform::Attributes noteAttributes {{platform::FontAttributeName, regular}};
    // Paragraph starts, to place things at.
    QList<qsizetype> paragraphs {0};
    // The bound leaves out the final line break, after which no paragraph starts.
    for (qsizetype i = 0; i + 1 < text.length(); ++i)
        if (text.string().at(i) == u'\n')
            paragraphs.append(i + 1);
    // The positions found above hold as long as the text keeps its length. Sections, notes and
    // comments only set attributes; the insertions, which do change it, come last.
    const qsizetype count = paragraphs.size();
    // Sections: 40, one every count / 40 paragraphs, the last ones' text kept whole.
    for (int section = 0; section < 40; ++section) {
        // Multiplying before dividing makes neighbouring sections meet without gaps. With 100
        // paragraphs, section 1 covers 2 to 4 and section 2 covers 5 and 6. The bounds follow the
        // paragraph count, not the headings.
        const qsizetype from = paragraphs.at(section * count / 40);
        const qsizetype to = section == 39 ? text.length() : paragraphs.at((section + 1) * count / 40);
        text.addAttribute(JXDocxSectionInfoAttributeName,
            QVariantMap {{JXDocxSectionInfoTitleKey, QStringLiteral("Chapter %1").arg(section + 1)},
                {JXDocxSectionInfoTypeKey, section == 0 ? 4 : 1}},
            platform::Range(from, to - from));
    }
    // Footnotes and comments over a word each: linked footnotes, inline comments with their anchors.
    for (int note = 0; note < 500; ++note) {
        // The large stride scatters the notes instead of filling the book from the front: with
        // 1,000 paragraphs the first three land in 13, 932 and 851.
        const qsizetype at = paragraphs.at((note * 7919 + 13) % count) + 2;
        text.addAttribute(JXDocxLinkedFootnoteAttributeName,
            QVariant::fromValue(
                platform::AttributedString(QStringLiteral("Note %1 on the text.").arg(note + 1), noteAttributes)),
            platform::Range(at, 3));
    }
    for (int comment = 0; comment < 50; ++comment) {
        // Starts at character 6, past characters 2 to 4 where a note lies, so a note and a comment
        // in the same paragraph do not overlap.
        const qsizetype at = paragraphs.at((comment * 104729 + 7) % count) + 6;
        text.addAttribute(JXDocxLinkedCommentAttributeName,
            QVariantMap {
                {JXDocxLinkedCommentText,
                    QVariant::fromValue(platform::AttributedString(QStringLiteral("A remark."), noteAttributes))},
                {JXDocxLinkedCommentAuthor, QStringLiteral("Editor %1").arg(comment % 3)}},
            platform::Range(at, 4));
    }
    // Lists, tables and pictures: appended to paragraphs spread over the book, from the end so that the
    // places found stay where they are.
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QList<QByteArray> pictures;
    for (int picture = 0; picture < 5; ++picture) {
        // Changes one more pixel for each picture, so the five differ in content and cannot be
        // taken for one image used five times.
        image.setPixel(picture, 0, qRgb(picture * 40, 0, 0));
        const QByteArray data = testpictures::encoded(image);
        pictures.append(data);
    }
    // A piece still to be inserted: where it goes, what it is, and its number among its kind,
    // which selects the list marker or the picture.
    struct Insertion {
        qsizetype at;
        int kind; // 0 list, 1 table, 2 picture
        int index;
    };
    // Each kind divides the book by a different number, which spreads the pieces out. With 1,000
    // paragraphs the first list goes to paragraph 24, the first table to 69 and the first picture
    // to 106. The largest share is 39/41, so the index stays below the count.
    QList<Insertion> insertions;
    for (int list = 0; list < 20; ++list)
        insertions.append({paragraphs.at((list * 2 + 1) * count / 41), 0, list});
    for (int table = 0; table < 10; ++table)
        insertions.append({paragraphs.at((table * 4 + 3) * count / 43), 1, table});
    for (int picture = 0; picture < 5; ++picture)
        insertions.append({paragraphs.at((picture * 8 + 5) * count / 47), 2, picture});
    std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
    for (const Insertion& insertion : std::as_const(insertions)) {
        platform::MutableAttributedString piece;
        if (insertion.kind == 0) {
            // One list object is shared by its five items, which ties them together as a single
            // list. Even numbers are decimal lists, odd ones bulleted.
            const auto list = std::make_shared<platform::TextList>(
                insertion.index % 2 ? QStringLiteral("{disc}") : QStringLiteral("{decimal}."));
            platform::ParagraphStyle style;
            style.setHeadIndent(36);
            style.setTextLists({list});
            platform::Attributes attributes = noteAttributes;
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
            // The marker is part of the text, set between two tabs, besides the list recorded in
            // the paragraph style.
            for (int item = 1; item <= 5; ++item)
                piece.append(platform::AttributedString(
                    QStringLiteral("\t%1\tList item %2\n").arg(list->markerForItemNumber(item)).arg(item), attributes));
        } else if (insertion.kind == 1) {
            // Twelve cells in three columns make four rows: cell 7 stands in row 2, column 1, both
            // counted from 0. The cells form one table because their blocks point to the same
            // object.
            const auto table = std::make_shared<platform::TextTable>(3);
            for (int cell = 0; cell < 12; ++cell) {
                const auto block = std::make_shared<platform::TextTableBlock>(table, cell / 3, 1, cell % 3, 1);
                block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
                platform::ParagraphStyle style;
                style.setTextBlocks({block});
                platform::Attributes attributes = noteAttributes;
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
                // Each cell is a paragraph of its own, ended by its line break.
                piece.append(platform::AttributedString(QStringLiteral("Cell %1\n").arg(cell), attributes));
            }
        } else {
            platform::Attributes attributes = noteAttributes;
            attributes.insert(platform::AttachmentAttributeName,
                QVariant::fromValue(platform::TextAttachment::make(platform::FileWrapper::regularFile(
                    pictures.at(insertion.index), QStringLiteral("Picture %1.png").arg(insertion.index)))));
            // An attachment needs a character to sit on: U+FFFC, the object replacement character.
            // The line break after it is added without the attachment.
            piece.append(platform::AttributedString(QString(QChar(0xFFFC)), attributes));
            piece.append(platform::AttributedString(QStringLiteral("\n"), noteAttributes));
        }
        // The piece belongs to the section it stands in.
        const QVariant section = text.attribute(JXDocxSectionInfoAttributeName, insertion.at);
        // Without this the new text would carry no section and leave a hole in the middle of the
        // section's range.
        if (section.isValid())
            piece.addAttribute(JXDocxSectionInfoAttributeName, section, platform::Range(0, piece.length()));
        // Insertion is at a paragraph's start and each piece ends with a line break, so the
        // paragraph that stood here still begins on a line of its own.
        text.insert(piece, insertion.at);
    }
    // The strings passed below keep their <$...> marks as they are; nothing here replaces them.
    const auto header = [&regular](const QString& string) {
        return QVariant::fromValue(platform::AttributedString(string, {{platform::FontAttributeName, regular}}));
    };
    made.attributes.insert(JXDocxHasFacingPages, true);
    made.attributes.insert(JXDocxHasDifferentFirstPages, true);
    made.attributes.insert(JXDocxStartRegularHeaderAndFooterAfterFrontMatter, true);
    made.attributes.insert(JXDocxHeaderText, header(QStringLiteral("<$sectiontitle>")));
    made.attributes.insert(JXDocxRectoHeaderText, header(QStringLiteral("The Book")));
    made.attributes.insert(JXDocxFooterText, header(QStringLiteral("<$p>")));
    made.attributes.insert(JXDocxFirstPagesFooterText, header(QStringLiteral("<$p-r>")));
    return made;
}

// The book written as a DOCX file, once a run; the file's size counted.
void writeBook(benchmark::State& state, const CompiledBook& compiled)
{
    // Lives for one call and is deleted with the file on return. From the second pass on, the
    // writer finds the previous pass's file at the same path.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book.docx"));
    for (auto _ : state) {
        platform::Error error;
        if (!JXDocxWriter::writeAttributedString_toPath_attributes_error(
                compiled.text, path, compiled.attributes, &error))
            state.SkipWithError(error.localizedRecoverySuggestion().toUtf8().constData());
    }
    // Read after the loop, so it is untimed and gives the size of the last file written.
    state.counters["bytes"] = double(QFile(path).size());
}

void writeManuscript(benchmark::State& state, int words)
{
    // The library may call a benchmark several times while it settles on a number of iterations.
    // Keeping the manuscripts by word count builds each one once, outside the timed loop.
    static QMap<int, CompiledBook> made;
    if (!made.contains(words))
        made.insert(words, manuscript(words));
    writeBook(state, made[words]);
}

void BM_DocxWriter200kWordsWithNotesTablesSections(benchmark::State& state)
{
    writeManuscript(state, 200000);
}
// Wall time, so that waiting for the disk counts too.
BENCHMARK(BM_DocxWriter200kWordsWithNotesTablesSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocxWriter50kWordsWithNotesTablesSections(benchmark::State& state)
{
    writeManuscript(state, 50000);
}
BENCHMARK(BM_DocxWriter50kWordsWithNotesTablesSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocxWriter200kWords(benchmark::State& state)
{
    // The argument is evaluated before writeBook starts, which keeps building the book out of the
    // timing.
    writeBook(state, book());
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
    // Closed before the loop, so pandoc reads the complete Markdown.
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.start(pandoc, {markdown, QStringLiteral("-o"), folder.filePath(QStringLiteral("Book.docx"))});
        // -1 waits without a time limit, since a pass must cover the whole conversion.
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("pandoc failed");
    }
}
// Three passes are fixed here, while the writer's own benchmarks leave the number to the library.
BENCHMARK(BM_PandocMarkdownToDocx200kWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
