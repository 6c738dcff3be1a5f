// The DOCX reader over other converters' own test files (shared/peer6, read in place, never copied here):
// each file gives the words, characters, lists, cells, notes, comments, pictures and links that its peer's
// tests expect, as docx-expected.json there records them.
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "support/ExternalTool.h"
#include "support/SharedFolder.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>
#include <iostream>

namespace docxpeerfilestest {

QString peerFolder()
{
    return testtools::sharedFolderHolding(QStringLiteral("peer6/docx-expected.json"));
}

// Words as letters and digits only, in one case, so that quotes, list markers, punctuation and capitals do
// not decide.
QStringList wordsOf(const QString& text)
{
    QStringList words;
    QString letters;
    for (const QChar character : text) {
        if (character.isLetterOrNumber()) {
            letters += character.toCaseFolded();
        } else if (character.isSpace() && !letters.isEmpty()) {
            words.append(letters);
            letters.clear();
        }
    }
    if (!letters.isEmpty())
        words.append(letters);
    return words;
}

// Whether the expected items stand in the reading in their order (other items may come between).
template <typename List> bool inOrder(const List& expected, const List& reading)
{
    qsizetype at = 0;
    for (const auto& item : expected) {
        while (at < reading.size() && reading.at(at) != item)
            ++at;
        if (at == reading.size())
            return false;
        ++at;
    }
    return true;
}

QList<char32_t> codePoints(const QString& text)
{
    QList<char32_t> points;
    for (const char32_t point : text.toUcs4())
        points.append(point);
    return points;
}

QString mainDocumentXML(const QString& path)
{
    const std::unique_ptr<JXZipArchiveReader> archive = JXZipArchiveReader::readerForZipFileAtPath_error(path, nullptr);
    if (!archive)
        return {};
    return QString::fromUtf8(
        archive->dataForEntry_maximumSize_error(QStringLiteral("word/document.xml"), 1 << 24, nullptr)
            .value_or(QByteArray()));
}

// The font of every w:sym of the main document part.
QStringList symbolFonts(const QString& path)
{
    QStringList fonts;
    static const QRegularExpression symbol(QStringLiteral("<w:sym [^>]*w:font=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& match : symbol.globalMatch(mainDocumentXML(path)))
        fonts.append(match.captured(1));
    return fonts;
}

// The words of every w:t of the main document part, paragraph by paragraph: the body as it stands.
QString documentWords(const QString& path)
{
    const QString xml = mainDocumentXML(path);
    QString words;
    static const QRegularExpression textOrParagraphEnd(QStringLiteral("<w:t(?:\\s[^>]*)?>([^<]*)</w:t>|</w:p>"));
    for (const QRegularExpressionMatch& match : textOrParagraphEnd.globalMatch(xml))
        words += match.captured(0).startsWith(u"<w:t") ? match.captured(1) : QStringLiteral(" ");
    return words;
}

struct Reading {
    platform::AttributedString text;
    QList<platform::AttributedString> notes; // footnotes and endnotes, linked or inline, in order
    QStringList comments;
    QList<QUrl> links;
    int images = 0;
    int items = 0;
    int maxListDepth = 0;
    int cells = 0;
};

Reading readingOf(const platform::AttributedString& text, const QString& linkedPictureMark)
{
    Reading reading;
    reading.text = text;
    const platform::Range whole(0, text.length());
    for (const QString& name : {JXDocxLinkedFootnoteAttributeName, JXDocxLinkedEndnoteAttributeName,
             QStringLiteral("FallbackFootnote"), QStringLiteral("FallbackEndnote")}) {
        text.enumerateAttribute(name, whole, {}, [&reading](const QVariant& value, platform::Range, bool&) {
            if (value.isValid())
                reading.notes.append(value.value<platform::AttributedString>());
        });
    }
    for (const QString& name : {JXDocxLinkedCommentAttributeName, QStringLiteral("FallbackComment")}) {
        text.enumerateAttribute(name, whole, {}, [&reading](const QVariant& value, platform::Range, bool&) {
            if (value.isValid())
                reading.comments.append(
                    value.toMap().value(JXDocxLinkedCommentText).value<platform::AttributedString>().string());
        });
    }
    text.enumerateAttribute(
        platform::LinkAttributeName, whole, {}, [&reading](const QVariant& value, platform::Range, bool&) {
            if (value.isValid())
                reading.links.append(value.toUrl());
        });
    QSet<const platform::TextBlock*> cells;
    const QString string = text.string();
    for (qsizetype index = 0; index < text.length(); ++index) {
        if (string.at(index) == platform::AttachmentCharacter
            && text.attribute(platform::AttachmentAttributeName, index).isValid())
            ++reading.images;
        if (index > 0 && string.at(index - 1) != u'\n')
            continue;
        const auto style
            = text.attribute(platform::ParagraphStyleAttributeName, index).value<platform::ParagraphStyle>();
        if (!style.textLists().isEmpty()) {
            ++reading.items;
            reading.maxListDepth = std::max(reading.maxListDepth, int(style.textLists().size()));
        }
        for (const auto& block : style.textBlocks()) {
            if (dynamic_cast<const platform::TextTableBlock*>(block.get()))
                cells.insert(block.get());
        }
    }
    reading.cells = int(cells.size());
    if (!linkedPictureMark.isEmpty())
        reading.images += int(string.count(linkedPictureMark));
    return reading;
}

bool runHas(const platform::AttributedString& text, qsizetype at, const QString& look)
{
    const auto font = text.attribute(platform::FontAttributeName, at).value<QFont>();
    if (look == u"b")
        return platform::FontManager::traits(font) & platform::BoldFontMask;
    if (look == u"i")
        return platform::FontManager::traits(font) & platform::ItalicFontMask;
    if (look == u"u")
        return text.attribute(platform::UnderlineStyleAttributeName, at).toLongLong() != 0;
    if (look == u"s")
        return text.attribute(platform::StrikethroughStyleAttributeName, at).toLongLong() != 0;
    return false;
}

} // namespace docxpeerfilestest

using namespace docxpeerfilestest;

class JXDocxParserPeerFilesTest : public TemporaryFolderTest { };

TEST_F(JXDocxParserPeerFilesTest, EveryFileReadsWhatItsPeerExpects)
{
    const QString peers = peerFolder();
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer6 beside the source tree) are not there";
    QFile expectations(QDir(peers).filePath(QStringLiteral("docx-expected.json")));
    ASSERT_TRUE(expectations.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(expectations.readAll()).object().value(u"cases").toArray();
    ASSERT_FALSE(cases.isEmpty());

    for (qsizetype index = 0; index < cases.size(); ++index) {
        const QJsonObject expected = cases.at(index).toObject();
        const QString file = expected.value(u"file").toString();
        if (!file.startsWith(u"mammoth.js/") && !file.startsWith(u"docx2python/"))
            continue;
        SCOPED_TRACE(file.toStdString());
        const QString source = QDir(peers).filePath(file);
        ASSERT_TRUE(QFile::exists(source));
        const QString name = expected.contains(u"as") ? expected.value(u"as").toString() : QFileInfo(file).fileName();
        const QString path = writeFile(QStringLiteral("%1/%2").arg(index).arg(name), readFile(source));

        JXDocxParser parser(QUrl::fromLocalFile(path));
        platform::Error error;
        const bool read = parser.readWithError(&error);
        if (expected.value(u"refuse").toBool()) {
            EXPECT_FALSE(read);
            EXPECT_FALSE(error.localizedDescription().isEmpty());
            continue;
        }
        EXPECT_TRUE(read) << error.localizedDescription().toStdString();
        if (!read)
            continue;
        const Reading reading = readingOf(parser.attributedString.value_or(platform::AttributedString()),
            expected.value(u"mark_counts_as_image").toString());
        const QString body = reading.text.string();

        // The words: the body's, then each note's, as the peers read notes after the text.
        QString words = expected.value(u"text").toString();
        if (words == u"@document")
            words = documentWords(source);
        QStringList readWords = wordsOf(body);
        for (const platform::AttributedString& note : reading.notes)
            readWords += wordsOf(note.string());
        EXPECT_TRUE(inOrder(wordsOf(words), readWords)) << "expected: " << wordsOf(words).join(u' ').toStdString()
                                                        << "\nread: " << readWords.join(u' ').toStdString();

        if (expected.contains(u"chars"))
            EXPECT_TRUE(inOrder(codePoints(expected.value(u"chars").toString()), codePoints(body)))
                << body.toStdString();
        // Symbols: each one character beside the typed ones, in the font the file names.
        if (expected.contains(u"sym")) {
            QString rest = body;
            for (const QChar character : expected.value(u"chars").toString())
                rest.remove(rest.indexOf(character), 1);
            rest.remove(QRegularExpression(QStringLiteral("[\\s\\x{FE0E}\\x{FE0F}]")));
            EXPECT_EQ(rest.toUcs4().size(), expected.value(u"sym").toInt()) << rest.toStdString();
            // Those of fonts without a code table here mean a picture only in their font, which they keep.
            QStringList untabled = symbolFonts(source);
            untabled.removeAll(QStringLiteral("Symbol"));
            untabled.removeAll(QStringLiteral("Wingdings"));
            QStringList inTheirFont;
            for (qsizetype at = 0; at < body.size(); ++at) {
                const QString family = reading.text.attribute(platform::FontAttributeName, at).value<QFont>().family();
                if (untabled.contains(family))
                    inTheirFont.append(family);
            }
            EXPECT_EQ(inTheirFont, untabled);
        }
        if (expected.contains(u"lines")) {
            QStringList lines;
            for (const QString& line : body.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]"))))
                if (!line.trimmed().isEmpty())
                    lines.append(line.trimmed());
            QStringList wanted;
            for (const QJsonValue& line : expected.value(u"lines").toArray())
                wanted.append(line.toString());
            EXPECT_EQ(lines, wanted);
        }
        for (const QJsonValue& run : expected.value(u"runs").toArray()) {
            const QString words = run.toArray().at(0).toString();
            const QString look = run.toArray().at(1).toString();
            const qsizetype at = body.indexOf(words);
            ASSERT_GE(at, 0) << words.toStdString();
            for (qsizetype index = at; index < at + words.size(); ++index)
                EXPECT_TRUE(runHas(reading.text, index, look)) << words.toStdString() << " " << look.toStdString();
        }

        const QJsonObject counts = expected.value(u"counts").toObject();
        const auto countIs = [&counts](const char* key, qsizetype read) {
            if (counts.contains(QLatin1String(key)))
                EXPECT_EQ(read, counts.value(QLatin1String(key)).toInt()) << key;
        };
        // Word's threaded replies and the comments on one paragraph merge into one range there, their texts
        // joined; every text is kept.
        const bool threadedComments = file == u"docx2python/tests/resources/comments.docx";
        if (!threadedComments)
            countIs("comments", reading.comments.size());
        // A picture outside every paragraph stands where no text does and is not read.
        if (file != u"docx2python/tests/resources/has_pict.docx")
            countIs("images", reading.images);
        countIs("items", reading.items);
        countIs("max_list_depth", reading.maxListDepth);
        countIs("cells", reading.cells);
        countIs("notes", reading.notes.size());
        countIs("links", reading.links.size());
        for (const QJsonValue& text : expected.value(u"note_texts").toArray())
            EXPECT_TRUE(std::any_of(reading.notes.cbegin(), reading.notes.cend(),
                [&text](const platform::AttributedString& note) { return note.string().trimmed() == text.toString(); }))
                << text.toString().toStdString();
        for (const QJsonValue& text : expected.value(u"comment_texts").toArray())
            EXPECT_TRUE(std::any_of(reading.comments.cbegin(), reading.comments.cend(),
                [&text](const QString& comment) { return comment.split(u'\n').contains(text.toString()); }))
                << text.toString().toStdString() << " in " << reading.comments.join(u'|').toStdString();
        if (expected.contains(u"link")) {
            const QString link = expected.value(u"link").toString();
            EXPECT_TRUE(std::any_of(reading.links.cbegin(), reading.links.cend(), [&link](const QUrl& url) {
                return url.toString(QUrl::FullyEncoded) == link;
            })) << link.toStdString();
        }
    }
}

namespace docxpeerfilestest {

// A Haskell string literal's text: \" \\ \n \t, \& (nothing) and decimal codes such as \8217.
QString haskellString(QStringView literal)
{
    QString text;
    for (qsizetype at = 0; at < literal.size(); ++at) {
        const QChar character = literal.at(at);
        if (character != u'\\' || at + 1 == literal.size()) {
            text += character;
            continue;
        }
        const QChar next = literal.at(++at);
        if (next.isDigit()) {
            qsizetype end = at;
            while (end < literal.size() && literal.at(end).isDigit())
                ++end;
            const char32_t code = literal.mid(at, end - at).toUInt();
            text += QString::fromUcs4(&code, 1);
            at = end - 1;
        } else if (next == u'n') {
            text += u'\n';
        } else if (next == u't') {
            text += u'\t';
        } else if (next != u'&') {
            text += next;
        }
    }
    return text;
}

// Where the group opening at (a "(" or "[") closes, string literals skipped; the end when it never does.
qsizetype afterGroup(const QString& native, qsizetype at)
{
    int depth = 0;
    for (; at < native.size(); ++at) {
        const QChar character = native.at(at);
        if (character == u'"') {
            for (++at; at < native.size() && native.at(at) != u'"'; ++at) {
                if (native.at(at) == u'\\')
                    ++at;
            }
        } else if (character == u'(' || character == u'[') {
            ++depth;
        } else if ((character == u')' || character == u']') && --depth == 0) {
            return at + 1;
        }
    }
    return at;
}

// The words of a pandoc native reading: its strings and the texts of its code, a word running on through
// inline formatting (m, subscript 2 is one word) until a space, a break or any other element. A picture's
// description is no text of the page and is left out.
QStringList nativeWords(const QString& native)
{
    static const QRegularExpression tokens(
        QStringLiteral("(?:Str|(?:Code|CodeBlock) \\((?:[^()]|\\([^()]*\\))*\\)) \"((?:[^\"\\\\]|\\\\.)*)\"|"
                       "\\b(Image) |\\b(?!(?:Str|Emph|Strong|Subscript|Superscript|SmallCaps|Strikeout|Underline|"
                       "Span|Quoted|SingleQuote|DoubleQuote)\\b)[A-Z][A-Za-z]*\\b"));
    QString text;
    qsizetype at = 0;
    for (QRegularExpressionMatch match = tokens.match(native); match.hasMatch(); match = tokens.match(native, at)) {
        at = match.capturedEnd(0);
        if (match.capturedStart(1) >= 0) {
            text += haskellString(match.capturedView(1));
            continue;
        }
        text += u' ';
        if (match.capturedStart(2) >= 0) {
            // Image (attributes) [description] (target, title)
            for (int group = 0; group < 2; ++group) {
                while (at < native.size() && native.at(at).isSpace())
                    ++at;
                at = afterGroup(native, at);
            }
        }
    }
    return wordsOf(text);
}

// The expected words that the reading's letters (the words joined) lack. Each is looked for after the word
// before it, and anywhere when it is not found there: the peer reads a note where it is anchored, this reader
// after the body.
QStringList missingWords(const QStringList& expected, const QString& readingLetters)
{
    QStringList missing;
    qsizetype cursor = 0;
    for (const QString& word : expected) {
        qsizetype at = readingLetters.indexOf(word, cursor);
        if (at < 0)
            at = readingLetters.indexOf(word);
        if (at < 0)
            missing.append(word);
        else
            cursor = at + word.size();
    }
    return missing;
}

} // namespace docxpeerfilestest

// pandoc's DOCX reader tests and the packages its writer made: each file's words reach the reading (the body,
// its notes and comments), but those of the files whose words lie where this reader leaves them out by design;
// its lists, tables and notes are there.
TEST_F(JXDocxParserPeerFilesTest, PandocFilesKeepTheirWords)
{
    const QString peers = QFileInfo(peerFolder()).dir().filePath(QStringLiteral("peer/pandoc"));
    if (peerFolder().isEmpty() || !QFile::exists(QDir(peers).filePath(QStringLiteral("docx-pairs.tsv"))))
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer beside the source tree) are not there";
    // A table of contents in a block-level content control gives nothing (its page numbers are all it holds
    // that the headings do not).
    // The reading of a file with its revisions shown keeps a deleted word that accepting them drops.
    const QSet<QString> leftOut {QStringLiteral("docx/golden/nested_anchors_in_header.docx"),
        QStringLiteral("docx/track_changes_scrubbed_metadata.docx"),
        QStringLiteral("docx/golden/track_changes_scrubbed_metadata.docx")};
    int whole = 0;
    int structured = 0;
    int structureKept = 0;
    QSet<QString> files;
    for (const char* list : {"docx-pairs.tsv", "golden-pairs.tsv"}) {
        QFile pairs(QDir(peers).filePath(QLatin1String(list)));
        ASSERT_TRUE(pairs.open(QIODevice::ReadOnly));
        for (const QByteArray& line : pairs.readAll().split('\n')) {
            const QStringList fields = QString::fromUtf8(line).split(u'\t');
            if (fields.size() < 2 || files.contains(fields.at(0)))
                continue;
            SCOPED_TRACE(fields.at(0).toStdString());
            QFile nativeFile(QDir(peers).filePath(QStringLiteral("test/") + fields.at(1)));
            if (!nativeFile.open(QIODevice::ReadOnly))
                continue; // a pair whose reading was not taken
            files.insert(fields.at(0));
            JXDocxParser parser(QUrl::fromLocalFile(QDir(peers).filePath(QStringLiteral("test/") + fields.at(0))));
            QStringList readWords;
            Reading reading;
            if (parser.readWithError(nullptr)) {
                reading = readingOf(parser.attributedString.value_or(platform::AttributedString()), {});
                readWords = wordsOf(reading.text.string());
                for (const platform::AttributedString& note : reading.notes)
                    readWords += wordsOf(note.string());
                for (const QString& comment : reading.comments)
                    readWords += wordsOf(comment);
            }
            const QString native = QString::fromUtf8(nativeFile.readAll());
            const QStringList missing = missingWords(nativeWords(native), readWords.join(QString()));
            if (missing.isEmpty())
                ++whole;
            else
                std::cout << "words missing from " << fields.at(0).toStdString() << ": "
                          << missing.mid(0, 12).join(u' ').toStdString() << "\n";
            if (!leftOut.contains(fields.at(0)))
                EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();

            // Lists, tables and notes, where the peer reads them (its constructors, not words in its strings).
            static const QRegularExpression lists(QStringLiteral("\\b(?:BulletList\\s*\\[|OrderedList\\s*\\()"));
            static const QRegularExpression tables(QStringLiteral("\\bTable\\s*\\("));
            static const QRegularExpression notes(QStringLiteral("\\bNote\\s*\\["));
            QStringList lost;
            if (native.contains(lists) && reading.items == 0)
                lost << QStringLiteral("lists");
            if (native.contains(tables) && reading.cells == 0)
                lost << QStringLiteral("tables");
            if (native.contains(notes) && reading.notes.isEmpty())
                lost << QStringLiteral("notes");
            if (native.contains(lists) || native.contains(tables) || native.contains(notes)) {
                ++structured;
                if (lost.isEmpty())
                    ++structureKept;
                EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(u' ').toStdString();
            }
        }
    }
    std::cout << "DOCX words whole: " << whole << " of " << files.size() << " files; structure kept: " << structureKept
              << " of " << structured << "\n";
}
