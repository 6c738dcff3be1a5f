// Another converter's own RTF test files, read in place from the shared peer folder, import whole: every
// letter of the expected reading (pandoc's native form) comes in, in the text or its notes, and every list
// item comes in as an item of a list of its kind, at its depth.
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include "support/ExternalTool.h"
#include "support/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>

using namespace platform;

namespace {

QString pandocTestFolder()
{
    return testtools::sharedFolderPath(QStringLiteral("peer6/pandoc/test"));
}

// A term of pandoc's native form (Haskell's shown values): a name, a string, or a bracketed sequence of
// elements, each element a sequence of terms (a constructor and its arguments).
struct Term {
    enum class Kind { Name, String, Brackets } kind = Kind::Name;
    QString text;
    std::vector<std::vector<Term>> elements;
};

class NativeParser {
public:
    explicit NativeParser(QString source)
        : m_source(std::move(source))
    {
    }

    std::vector<std::vector<Term>> document() { return elements(QChar()); }

private:
    std::vector<std::vector<Term>> elements(QChar closer)
    {
        std::vector<std::vector<Term>> result(1);
        while (m_at < m_source.size()) {
            const QChar c = m_source.at(m_at);
            if (c == closer) {
                ++m_at;
                break;
            }
            if (c == u',') {
                ++m_at;
                result.emplace_back();
            } else if (c == u'[' || c == u'(' || c == u'{') {
                ++m_at;
                Term term {Term::Kind::Brackets, QString(c), {}};
                term.elements = elements(c == u'[' ? u']' : c == u'(' ? u')' : u'}');
                result.back().push_back(std::move(term));
            } else if (c == u'"') {
                result.back().push_back({Term::Kind::String, string(), {}});
            } else if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.') {
                const qsizetype start = m_at;
                while (m_at < m_source.size()
                    && (m_source.at(m_at).isLetterOrNumber() || QStringView(u"_-.'").contains(m_source.at(m_at))))
                    ++m_at;
                result.back().push_back({Term::Kind::Name, m_source.mid(start, m_at - start), {}});
            } else {
                ++m_at; // white space, "="
            }
        }
        return result;
    }

    QString string()
    {
        QString text;
        ++m_at;
        while (m_at < m_source.size() && m_source.at(m_at) != u'"') {
            QChar c = m_source.at(m_at++);
            if (c != u'\\' || m_at >= m_source.size()) {
                text.append(c);
                continue;
            }
            c = m_source.at(m_at++);
            if (c.isDigit()) {
                char32_t code = char32_t(c.digitValue());
                while (m_at < m_source.size() && m_source.at(m_at).isDigit())
                    code = code * 10 + char32_t(m_source.at(m_at++).digitValue());
                text.append(QString::fromUcs4(&code, 1));
            } else if (c == u'n') {
                text.append(u'\n');
            } else if (c == u't') {
                text.append(u'\t');
            } else if (c != u'&') {
                text.append(c);
            }
        }
        ++m_at;
        return text;
    }

    QString m_source;
    qsizetype m_at = 0;
};

QString headName(const std::vector<Term>& element)
{
    return !element.empty() && element.front().kind == Term::Kind::Name ? element.front().text : QString();
}

// The words a reading shows: its strings and code, not raw output for other formats or the description of
// a picture that the RTF writer could not embed. The document's metadata and the TeX source of formulas
// go to "loose": the RTF may show them, but in words of its own (a formula as its symbols, the metadata as
// document properties).
void collectLetters(const std::vector<std::vector<Term>>& elements, QString& letters, QString* loose = nullptr)
{
    for (const std::vector<Term>& element : elements) {
        const QString head = headName(element);
        if (head == u"RawBlock" || head == u"RawInline" || head == u"Image")
            continue;
        if (head == u"Math") {
            if (loose) {
                QString source = element.back().text;
                // The Greek letters of formulas, as the RTF writer shows them.
                static const std::pair<const char*, char16_t> greek[] {{"\\alpha", 0x3b1}, {"\\beta", 0x3b2},
                    {"\\gamma", 0x3b3}, {"\\delta", 0x3b4}, {"\\pi", 0x3c0}, {"\\omega", 0x3c9}};
                for (const auto& [command, letter] : greek)
                    source.replace(QLatin1String(command), QString(QChar(letter)));
                *loose += source;
            }
            continue;
        }
        if (head == u"Str" || head == u"Code" || head == u"CodeBlock") {
            for (auto term = element.rbegin(); term != element.rend(); ++term) {
                if (term->kind == Term::Kind::String) {
                    letters += term->text + u' ';
                    break;
                }
            }
            continue;
        }
        for (size_t index = 0; index < element.size(); ++index) {
            if (element[index].kind != Term::Kind::Brackets)
                continue;
            if (index > 0 && element[index - 1].text == u"Meta") {
                if (loose)
                    collectLetters(element[index].elements, *loose);
            } else {
                collectLetters(element[index].elements, letters, loose);
            }
        }
    }
}

QString firstWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    return word.match(text).captured();
}

struct Item {
    int depth = 0;
    QString word; // expected: the first word of the item's first paragraph; imported: the paragraph
};

// The list items of a reading in order: depth and the first word of the item's first paragraph. Pandoc's
// RTF writer writes a list inside a definition as plain paragraphs with typed markers: no list to read.
void collectItems(const std::vector<std::vector<Term>>& elements, int depth, std::vector<Item>& items)
{
    for (const std::vector<Term>& element : elements) {
        const QString head = headName(element);
        if (head == u"DefinitionList")
            continue;
        if ((head == u"OrderedList" || head == u"BulletList") && element.back().kind == Term::Kind::Brackets) {
            for (const std::vector<Term>& item : element.back().elements) {
                if (item.empty() || item.front().kind != Term::Kind::Brackets)
                    continue;
                const std::vector<std::vector<Term>>& blocks = item.front().elements;
                const QString first = blocks.empty() ? QString() : headName(blocks.front());
                if (first == u"Para" || first == u"Plain") {
                    QString letters;
                    collectLetters({blocks.front()}, letters);
                    items.push_back({depth + 1, firstWord(letters)});
                }
                collectItems(blocks, depth + 1, items);
            }
            continue;
        }
        for (const Term& term : element) {
            if (term.kind == Term::Kind::Brackets)
                collectItems(term.elements, depth, items);
        }
    }
}

QString sortedLetters(const QString& text)
{
    QString letters;
    for (const QChar c : text) {
        if (c.isLetter())
            letters.append(c.toCaseFolded());
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

// What one sorted multiset of letters has that the other lacks, with counts.
QString lettersMissingFrom(const QString& expected, const QString& actual)
{
    QMap<QChar, int> counts;
    for (const QChar c : expected)
        ++counts[c];
    for (const QChar c : actual)
        --counts[c];
    QString missing;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 0)
            missing += QStringLiteral("%1\u00d7%2 ").arg(it.key()).arg(it.value());
    }
    return missing.trimmed();
}

struct Imported {
    QString letters; // of the text without list markers, and of its notes
    std::vector<Item> items; // every list paragraph
};

Imported imported(const MutableAttributedString& text)
{
    Imported result;
    QString words;
    const QString& string = text.string();
    static const QRegularExpression marker(QStringLiteral("^\\t[^\\t\\n]*\\t"));
    qsizetype start = 0;
    while (start <= string.size()) {
        qsizetype end = string.indexOf(u'\n', start);
        if (end < 0)
            end = string.size();
        QString paragraph = string.mid(start, end - start);
        const QVariant value = start < string.size() ? text.attribute(ParagraphStyleAttributeName, start) : QVariant();
        const QList<std::shared_ptr<TextList>> lists = value.value<ParagraphStyle>().textLists();
        if (!lists.isEmpty()) {
            paragraph.remove(marker);
            result.items.push_back({int(lists.size()), paragraph});
        }
        words += paragraph + u'\n';
        start = end + 1;
    }
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&words](const QVariant& value, Range, bool&) {
            if (const JXCommentRef note = identityObject<JXComment>(value))
                words += note->text().string() + u'\n';
        });
    result.letters = sortedLetters(words);
    return result;
}

// The expected items that the import does not give, in order, as list paragraphs of the same depth holding
// the item's first word (paragraphs that continue an item may stand between them).
QStringList itemsMissing(const std::vector<Item>& expected, const std::vector<Item>& actual)
{
    QStringList missing;
    size_t next = 0;
    for (const Item& item : expected) {
        const QRegularExpression word(
            QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(item.word)));
        size_t found = next;
        while (found < actual.size() && !(actual[found].depth == item.depth && actual[found].word.contains(word)))
            ++found;
        if (found == actual.size()) {
            missing.append(QStringLiteral("%1 (depth %2)").arg(item.word).arg(item.depth));
            continue;
        }
        next = found + 1;
    }
    return missing;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PandocRTFPeerFiles, ImportWithTheirWordsAndLists)
{
    const QString folder = pandocTestFolder();
    if (folder.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peer files (shared/peer6/pandoc/test) are not beside the source tree";
    // Each RTF file and its expected reading; "tables.rtf" is a fragment without its "{\rtf1" group, which
    // "tables-standalone.rtf" wraps.
    QList<std::pair<QString, QString>> files {{QStringLiteral("writer.rtf"), QStringLiteral("testsuite.native")},
        {QStringLiteral("tables-standalone.rtf"), QStringLiteral("tables.native")}};
    for (const QString& name : QDir(folder + QStringLiteral("/rtf")).entryList({QStringLiteral("*.rtf")}, QDir::Files))
        files.append({QStringLiteral("rtf/") + name,
            QStringLiteral("rtf/") + QString(name).replace(QStringLiteral(".rtf"), QStringLiteral(".native"))});
    ASSERT_GE(files.size(), 18) << "peer files missing in " << folder.toStdString();

    int whole = 0;
    for (const auto& [rtf, native] : files) {
        SCOPED_TRACE(rtf.toStdString());
        const QByteArray expectedSource = contents(folder + u'/' + native);
        ASSERT_FALSE(expectedSource.isEmpty()) << native.toStdString();
        const std::vector<std::vector<Term>> reading = NativeParser(QString::fromUtf8(expectedSource)).document();
        QString expectedWords, looseWords;
        collectLetters(reading, expectedWords, &looseWords);
        // Hidden text, which pandoc leaves out and the reader keeps as the writer's text.
        static const QMap<QString, QString> hiddenWords {
            {QStringLiteral("rtf/formatting.rtf"), QStringLiteral("secret")}};
        looseWords += u' ' + hiddenWords.value(rtf);
        std::vector<Item> expectedItems;
        collectItems(reading, 0, expectedItems);

        const std::optional<MutableAttributedString> text
            = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                contents(folder + u'/' + rtf), nullptr, {});
        ASSERT_TRUE(text);
        const Imported got = imported(*text);
        const QString expectedLetters = sortedLetters(expectedWords);
        const QString lost = lettersMissingFrom(expectedLetters, got.letters);
        const QString added = lettersMissingFrom(got.letters, sortedLetters(expectedWords + looseWords));
        const QStringList lostItems = itemsMissing(expectedItems, got.items);
        EXPECT_TRUE(lost.isEmpty()) << "letters lost: " << lost.toStdString();
        EXPECT_TRUE(added.isEmpty()) << "letters added: " << added.toStdString();
        EXPECT_TRUE(lostItems.isEmpty()) << "list items lost: " << lostItems.join(u"; ").toStdString();
        if (lost.isEmpty() && added.isEmpty() && lostItems.isEmpty())
            ++whole;
    }
    std::cout << "pandoc RTF files imported whole: " << whole << " of " << files.size() << '\n';
}
