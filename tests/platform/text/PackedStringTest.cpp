/*
 * Checks that a packed string keeps one byte per character only when each of its characters has a
 * byte, and otherwise stays in UTF-16. A table of named texts runs through the same reads,
 * comparisons and slices, with the expected form stated beside each text. A second test walks the
 * bytes 0x80 to 0x9F in both directions, byte to character and back. The last one uses a text of
 * 3000 characters to exercise chunked reading, shared slices and inequality.
 */
#include "platform/text/PackedString.h"

#include <gtest/gtest.h>

using platform::PackedString;

namespace {

struct PackingCase {
    const char* name;
    QString text;
    bool narrow;
};

// Table entries below 0x100 are left out: they are controls that have no byte of their own, and
// one of them would turn the whole string wide.
QString windows1252Typography()
{
    QString all;
    for (const char16_t character : PackedString::typographicCharacters) {
        if (character >= 0x100)
            all.append(QChar(character));
    }
    return all;
}

// Both ends are included. The counter is 16 bits wide, so `to` must stay below 0xFFFF or the loop
// would wrap round and not end.
QString latin1Range(char16_t from, char16_t to)
{
    QString all;
    for (char16_t character = from; character <= to; ++character)
        all.append(QChar(character));
    return all;
}

// Whatever the form a string is held in, it reads back the same characters, one at a time, whole, in slices
// and in chunks; only the strings of the one-byte set are held narrow.
TEST(PackedString, HoldsNarrowExactlyWhatRoundTrips)
{
    // The empty string counts as not narrow, though no character in it rules that out.
    const std::vector<PackingCase> cases = {
        {"empty", QString(), false},
        {"ascii", QStringLiteral("Plain words.\n\tAnd a tab"), true},
        {"controls below space", latin1Range(0x00, 0x1F), true},
        {"latin-1 letters", latin1Range(0xA0, 0xFF), true},
        {"typographic characters", windows1252Typography(), true},
        {"curly quotes in prose", QStringLiteral(u"\u201CIt\u2019s late,\u201D she said \u2014 twice\u2026"), true},
        {"a C1 control", QStringLiteral(u"before\u0085after"), false},
        {"an unassigned byte's control", QStringLiteral(u"x\u0081"), false},
        {"above latin-1", QStringLiteral(u"caf\u00E9 \u0151"), false},
        {"a paragraph separator", QStringLiteral(u"one\u2029two"), false},
        {"a surrogate pair", QStringLiteral(u"\U0001F600"), false},
    };
    for (const PackingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const PackedString packed(testCase.text);
        EXPECT_EQ(packed.isNarrow(), testCase.narrow);
        EXPECT_EQ(packed.size(), testCase.text.size());
        EXPECT_EQ(packed.isEmpty(), testCase.text.isEmpty());
        EXPECT_EQ(packed.toString(), testCase.text);
        EXPECT_TRUE(packed == testCase.text);
        EXPECT_TRUE(packed == PackedString::holdingWide(testCase.text));
        EXPECT_TRUE(PackedString::holdingWide(testCase.text) == packed);
        for (qsizetype index = 0; index < testCase.text.size(); ++index)
            ASSERT_EQ(packed.at(index), testCase.text.at(index)) << index;
        // The slice drops the first and last character, so it starts off the beginning; a text of
        // two characters, such as the surrogate pair, gives an empty slice at offset 1.
        if (testCase.text.size() >= 2) {
            const qsizetype from = 1;
            const qsizetype count = testCase.text.size() - 2;
            EXPECT_EQ(packed.sliced(from, count).toString(), testCase.text.mid(from, count));
            QString copied(count, Qt::Uninitialized);
            packed.copyInto(from, count, copied.data());
            EXPECT_EQ(copied, testCase.text.mid(from, count));
        }
        if (!testCase.narrow && !testCase.text.isEmpty()) {
            // Held, not copied (a string of its own: literals share nothing).
            const QString own(testCase.text.constData(), testCase.text.size());
            EXPECT_TRUE(PackedString(own).wideString().isSharedWith(own));
        }
    }
}

TEST(PackedString, EachTypographicByteStandsForItsCharacter)
{
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        const char16_t character = PackedString::typographicCharacters[size_t(byte - 0x80)];
        SCOPED_TRACE(byte);
        EXPECT_EQ(PackedString::widened(static_cast<unsigned char>(byte)), QChar(character));
        if (character < 0x100) {
            // An unassigned byte: its control is not held narrow.
            EXPECT_EQ(PackedString::narrowByteOf(character), -1);
            continue;
        }
        EXPECT_EQ(PackedString::narrowByteOf(character), byte);
        const PackedString packed {QString(QChar(character))};
        ASSERT_TRUE(packed.isNarrow());
        // Plain char may be signed, in which case byte 0x80 would read as -128 and not match 128
        // without the cast.
        EXPECT_EQ(static_cast<unsigned char>(packed.narrowBytes().at(0)), byte);
    }
}

// Chunked reads cross the chunk's size and slices share their characters; equality compares characters,
// not forms, and a differing character anywhere tells.
TEST(PackedString, ChunksSlicesAndEquality)
{
    QString text;
    // Every seventh character, from index 0 on, is a curly quote and the rest are letters, so
    // ASCII and typographic bytes mix throughout.
    for (int index = 0; index < 3000; ++index)
        text.append(QChar(index % 7 == 0 ? u'\u2019' : char16_t(u'a' + index % 26)));
    const PackedString packed(text);
    ASSERT_TRUE(packed.isNarrow());

    QString joined;
    int chunks = 0;
    packed.forEachChunk(5, 2990, [&](QStringView chunk) {
        joined.append(chunk);
        ++chunks;
    });
    EXPECT_EQ(joined, text.mid(5, 2990));
    EXPECT_GT(chunks, 1);

    const PackedString slice = packed.sliced(100, 1000);
    // These are pointers, so addresses are compared, not contents: a slice that copied its bytes
    // would fail. At one byte each, character 100 lies 100 bytes in.
    EXPECT_EQ(slice.narrowBytes().constData(), packed.narrowBytes().constData() + 100);
    EXPECT_TRUE(PackedString(packed).isSharedWith(packed));

    QString changed = text;
    // Index 2999 held the letter j. The new quote also has a byte, so both packed strings are
    // narrow and differ only in their last byte.
    changed[2999] = u'\u201D';
    EXPECT_FALSE(packed == changed);
    EXPECT_FALSE(packed == PackedString(changed));
    EXPECT_FALSE(packed == text.left(2999));
    EXPECT_TRUE(PackedString() == QString());
}

} // namespace
