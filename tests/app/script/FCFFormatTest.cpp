// FCF files: the writer's bytes against a hand-made record, and reading back what was written, damaged files
// included.
#include "app/script/JXFCFReader.h"
#include "app/script/JXFCFWriter.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QtEndian>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;

namespace {

// Formats told apart by their paragraph styles: 0 general text, 1 scene heading, 2 action.
QMap<qint64, Attributes> formats()
{
    QMap<qint64, Attributes> map;
    for (qint64 number = 0; number < 3; ++number) {
        platform::ParagraphStyle style;
        // First line indents of 0, 10 and 20 are all that sets the three styles apart, so
        // comparing paragraph styles is enough to tell which element a paragraph was read back as.
        style.setFirstLineHeadIndent(qreal(number) * 10);
        map.insert(number, {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    }
    return map;
}

// The smallest valid file: 12 bytes of signature and number, then 28 zero bytes, 40 in all. The
// explicit length 12 is needed because the literal holds zero bytes, at which a plain C string
// would end.
QByteArray header()
{
    QByteArray bytes("FCF2\0\0\0\0\0\0\0\1", 12);
    bytes.append(28, '\0');
    return bytes;
}

// Builds 24 bytes of record header followed by the text. The length is passed in and not computed,
// so that the tests can also build records that lie about it. A truthful value is the text's size
// plus 8, for the element number and the four zero bytes after it.
QByteArray record(quint32 lengthValue, quint32 element, const QByteArray& text)
{
    QByteArray bytes("FTXT\0\0\0\0", 8);
    char word[4];
    // Writes as many bytes as the argument's type has, so the parameter must stay a 32-bit type to
    // fit the four bytes of the buffer.
    qToBigEndian(lengthValue, word);
    bytes.append(word, 4).append(4, '\0');
    qToBigEndian(element, word);
    bytes.append(word, 4).append(4, '\0');
    return bytes + text;
}

// Joins the lines as they are: a line brings its own "\n", and the last one may go without. A
// number that formats() lacks would give text without attributes.
MutableAttributedString paragraphs(const QList<std::pair<QString, qint64>>& lines)
{
    const QMap<qint64, Attributes> map = formats();
    MutableAttributedString text;
    for (const auto& [line, element] : lines)
        text.append(AttributedString(line, map.value(element)));
    return text;
}

} // namespace

TEST(FCFFormat, WriterBytesMatchTheRecordLayout)
{
    // Empty text gives the bare header, not a record with an empty text.
    EXPECT_EQ(JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(AttributedString(), formats()), header());

    const QByteArray written = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(
        paragraphs({{QStringLiteral("INT. HOUSE\n"), 1}}), formats());
    // "INT. HOUSE\n" has 11 bytes, and 11 + 8 gives the 19 of the length field.
    const QByteArray golden = header() + record(19, 1, QByteArray("INT. HOUSE\n"));
    EXPECT_EQ(written, golden);
    // Also byte for byte as files, the way the format is usually checked.
    EXPECT_EQ(written.toHex().toStdString(), golden.toHex().toStdString());
}

TEST(FCFFormat, WrittenTextReadsBackWithItsElements)
{
    struct Case {
        QList<std::pair<QString, qint64>> lines;
        QString expected;
    };
    // Besides the arrow, the cases cover accented letters, a last paragraph without a line end,
    // and U+2028, which comes back as an ordinary "\n".
    const QList<Case> cases {
        {{}, QString()},
        {{{QStringLiteral("INT. CAFÉ\n"), 1}, {QStringLiteral("Crème brûlée."), 2}},
            QStringLiteral("INT. CAFÉ\nCrème brûlée.")},
        // An arrow has no Mac OS Roman form: it becomes "?" and the paragraph keeps its element.
        {{{QStringLiteral("A → B\n"), 2}, {QStringLiteral("Next.\n"), 2}}, QStringLiteral("A ? B\nNext.\n")},
        {{{QStringLiteral("One\u2028two\n"), 2}}, QStringLiteral("One\ntwo\n")},
    };
    for (const Case& c : cases) {
        const MutableAttributedString text = paragraphs(c.lines);
        const QByteArray data = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(text, formats());
        const std::optional<MutableAttributedString> read
            = JXFCFReader::attributedStringWithFCFData_scriptElementFormats(data, formats());
        // The empty case matters here too: a file with only a header must read as empty text, not
        // as a failure.
        ASSERT_TRUE(read) << c.expected.toStdString();
        EXPECT_EQ(read->string(), c.expected);
        // Compares the style at position 0 only, that is the first line's element. Empty text has
        // no such position.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(read->attribute(platform::ParagraphStyleAttributeName, 0),
                formats().value(c.lines.first().second).value(platform::ParagraphStyleAttributeName));
        }
    }
}

TEST(FCFFormat, DamagedFilesGiveTheRecordsBeforeTheDamage)
{
    // The two records take 24 + 4 = 28 and 24 + 5 = 29 bytes. So header().size() + 28 + 10 further
    // down leaves 10 of the 24 header bytes of the second one.
    const QByteArray two = header() + record(12, 1, "INT\n") + record(13, 2, "Rain.");
    struct Case {
        const char* name;
        QByteArray data;
        std::optional<QStringList> expected; // texts of the records; none for no list
    };
    // A list without a value means the file header itself was not whole; an empty list means a
    // good header with no readable record after it. 0xFFFFFFF0 would be -16 as a signed 32-bit
    // number and wraps round to 0 when 16 is added, so it catches bounds checks done in 32 bits. A
    // length below 8 cannot even cover the 8 bytes it counts besides the text. A zero byte ends
    // the text, hence "ab".
    const QList<Case> cases {
        {"empty", QByteArray(), std::nullopt},
        {"short header", header().left(39), std::nullopt},
        {"header only", header(), QStringList()},
        {"whole", two, QStringList {QStringLiteral("INT\n"), QStringLiteral("Rain.")}},
        {"cut inside the second text", two.left(two.size() - 2), QStringList {QStringLiteral("INT\n")}},
        {"cut inside the second record header", two.left(header().size() + 28 + 10),
            QStringList {QStringLiteral("INT\n")}},
        {"huge length", header() + record(0xFFFFFFF0u, 1, "abc"), QStringList()},
        {"length below 8", header() + record(7, 1, "abc"), QStringList()},
        {"unknown element and a zero byte", header() + record(14, 99, QByteArray("ab\0cd\n", 6)),
            QStringList {QStringLiteral("ab")}},
        {"Mac OS Roman bytes", header() + record(10, 2, "\x8e\xd2"), QStringList {QStringLiteral("é“")}},
    };
    for (const Case& c : cases) {
        const std::optional<QList<QVariantMap>> records = JXFCFReader::FCFRecordsFromData(c.data);
        ASSERT_EQ(records.has_value(), c.expected.has_value()) << c.name;
        if (!records)
            continue;
        QStringList texts;
        for (const QVariantMap& r : *records)
            texts.append(r.value(QStringLiteral("String")).toString());
        // Both optionals hold a value here: the assertion found them alike, and the case without a
        // list has already moved on.
        EXPECT_EQ(texts, *c.expected) << c.name;
    }
    // An element without a format reads with general text's attributes.
    const std::optional<MutableAttributedString> unknown
        = JXFCFReader::attributedStringWithFCFData_scriptElementFormats(header() + record(11, 99, "abc"), formats());
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->attribute(platform::ParagraphStyleAttributeName, 0),
        formats().value(0).value(platform::ParagraphStyleAttributeName));
}

TEST(FCFFormat, SplitAtSceneHeadings)
{
    const QByteArray data = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(
        paragraphs({{QStringLiteral("Opening words.\n"), 2}, {QStringLiteral("  INT. HOUSE  \n"), 1},
            {QStringLiteral("Rain.\n"), 2}, {QStringLiteral("EXT. YARD\n"), 1}, {QStringLiteral("Sun.\n\n"), 2}}),
        formats());
    const std::optional<QList<QVariantMap>> sections
        = JXFCFReader::scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats(data, 1, formats());
    ASSERT_TRUE(sections);
    const QList<std::pair<QString, QString>> expected {
        {QStringLiteral("Untitled Script"), QStringLiteral("Opening words.")},
        {QStringLiteral("INT. HOUSE"), QStringLiteral("INT. HOUSE  \nRain.")},
        {QStringLiteral("EXT. YARD"), QStringLiteral("EXT. YARD\nSun.")}};
    // Has to be an assertion, since the loop indexes sections by the expected count.
    ASSERT_EQ(sections->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sections->at(i).value(QStringLiteral("ScriptSectionTitle")).toString(), expected.at(i).first);
        EXPECT_EQ(sections->at(i).value(QStringLiteral("ScriptSectionText")).value<AttributedString>().string(),
            expected.at(i).second);
    }
    // Data without a header gives no value here either, as opposed to an empty list of sections.
    EXPECT_FALSE(JXFCFReader::scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats({}, 1, formats()));
}
