#include "platform/foundation/CharacterClasses.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::PackedString;
using platform::Range;

namespace {

Attributes taggedNarrow(int tag)
{
    return {{QStringLiteral("tag"), tag}};
}

// Prose as quote substitution leaves it: curly quotes, dashes, an ellipsis, paragraphs of both line ends.
QString prose(int paragraphs, int seed = 0)
{
    QString text;
    for (int index = 0; index < paragraphs; ++index) {
        text += QStringLiteral(u"\u201CWait\u2019s over,\u201D said No\u00EBl %1 \u2014 caf\u00E9 \u2026 \u20AC5")
                    .arg(index + seed);
        text += index % 5 == 4 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    return text;
}

// Every read of the text against the plain string it must hold.
void expectReadsAs(const AttributedString& text, const QString& model)
{
    ASSERT_EQ(text.length(), model.size());
    const auto characters = text.characters();
    for (qsizetype index = 0; index < model.size(); ++index) {
        ASSERT_EQ(text.characterAt(index), model.at(index)) << index;
        ASSERT_EQ(characters.at(index), model.at(index)) << index;
    }
    const qsizetype length = model.size();
    for (const Range range : {Range(0, length), Range(0, 0), Range(1, length / 3), Range(length / 2, length / 2),
             Range(length - 1, 1), Range(length / 4, 700)}) {
        const Range clipped = platform::clampRange(range, length);
        SCOPED_TRACE(clipped.toString().toStdString());
        EXPECT_EQ(text.substring(clipped), model.mid(clipped.location, clipped.length));
        EXPECT_EQ(text.stringView(clipped), QStringView(model).mid(clipped.location, clipped.length));
        QString pieces;
        text.enumerateStringPieces(clipped, [&](QStringView piece) { pieces.append(piece); });
        EXPECT_EQ(pieces, model.mid(clipped.location, clipped.length));
    }
    for (qsizetype at = 0; at <= length; at += std::max<qsizetype>(1, length / 97)) {
        const Range around(at, std::min<qsizetype>(3, length - at));
        ASSERT_EQ(text.paragraphRangeForRange(around), platform::paragraphRange(model, around)) << at;
    }
    EXPECT_TRUE(text == AttributedString(text));
}

// A text that takes the packed characters of an equal string holds them one byte each and reads exactly as
// the same text in UTF-16; the packed string stays shared until an edit or string() widens the text.
TEST(NarrowText, ANarrowTextAnswersEveryReadAsItsWideTwin)
{
    for (const int paragraphs : {1, 40, 2'000}) {
        SCOPED_TRACE(paragraphs);
        const QString model = prose(paragraphs);
        MutableAttributedString wide(model, taggedNarrow(1));
        wide.addAttributes(taggedNarrow(2), Range(3, model.size() / 2));
        MutableAttributedString narrow = wide;
        narrow.shareCharactersWith(PackedString(QString(model)));
        ASSERT_TRUE(narrow.holdsNarrowCharacters());
        ASSERT_FALSE(wide.holdsNarrowCharacters());
        ASSERT_NO_FATAL_FAILURE(expectReadsAs(narrow, model));
        EXPECT_TRUE(narrow == wide);
        EXPECT_TRUE(wide == narrow);
        EXPECT_EQ(narrow.runCount(), wide.runCount());

        // A different string is not taken.
        MutableAttributedString other = wide;
        QString changed = model;
        changed[changed.size() - 2] = u'x';
        other.shareCharactersWith(PackedString(changed));
        EXPECT_FALSE(other.holdsNarrowCharacters());
        EXPECT_EQ(other.string(), model);

        // A copy shares the narrow characters; string() widens the one it is asked of.
        const AttributedString copy = narrow;
        EXPECT_TRUE(copy.holdsNarrowCharacters());
        EXPECT_EQ(narrow.string(), model);
        EXPECT_FALSE(narrow.holdsNarrowCharacters());
        ASSERT_NO_FATAL_FAILURE(expectReadsAs(copy, model));
    }
}

// Edits of a narrow text: one that brings a character of no byte, one of the one-byte set, a deletion, and a
// whole replacement; each reads as the same edits of a plain string, and the packed string is never written.
TEST(NarrowText, EditsOfANarrowTextReadAsThePlainString)
{
    const QString original = prose(300);
    QString packedSource = original;
    const PackedString packed(packedSource);
    MutableAttributedString text(original, taggedNarrow(1));
    text.shareCharactersWith(packed);
    ASSERT_TRUE(text.holdsNarrowCharacters());
    QString model = original;

    const struct {
        Range range;
        QString inserted;
    } edits[] = {
        {Range(10, 0), QStringLiteral(u"\u0151")},
        {Range(5'000, 3), QStringLiteral(u"\u2018")},
        {Range(200, 1'500), QString()},
        {Range(0, 0), QStringLiteral(u"\u2029")},
        {Range(7'000, 0), QString(3'000, u'\u00E9')},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.range.toString().toStdString());
        text.replaceCharacters(edit.range, edit.inserted);
        model.replace(edit.range.location, edit.range.length, edit.inserted);
        ASSERT_NO_FATAL_FAILURE(expectReadsAs(text, model));
    }
    EXPECT_EQ(packed.toString(), original);
    EXPECT_EQ(text.string(), model);

    text.setAttributedString(AttributedString(QStringLiteral(u"fresh \u0151"), taggedNarrow(3)));
    EXPECT_EQ(text.string(), QStringLiteral(u"fresh \u0151"));
    EXPECT_FALSE(text.holdsNarrowCharacters());
}

// A joined text appends its documents' texts: narrow ones stay narrow pieces beside UTF-16 ones, and reads,
// views across pieces, typing and deletions across both kinds read as the plain string.
TEST(NarrowText, AJoinedTextMixesNarrowAndWidePieces)
{
    std::vector<MutableAttributedString> documents;
    std::vector<PackedString> packedStrings;
    QString model;
    MutableAttributedString joined;
    for (int index = 0; index < 24; ++index) {
        QString characters = prose(30, index * 100);
        if (index % 3 == 1)
            characters += QStringLiteral(u"\u0151 wide");
        MutableAttributedString document(characters, taggedNarrow(index % 4));
        packedStrings.emplace_back(characters);
        document.shareCharactersWith(packedStrings.back());
        EXPECT_EQ(document.holdsNarrowCharacters(), index % 3 != 1);
        joined.append(document);
        joined.append(AttributedString(QStringLiteral("\n"), taggedNarrow(9)));
        model += characters + QStringLiteral("\n");
        documents.push_back(std::move(document));
    }
    platform::TextStorage text;
    text.setAttributedString(joined);
    EXPECT_TRUE(text.holdsNarrowCharacters());
    ASSERT_NO_FATAL_FAILURE(expectReadsAs(text, model));

    const qsizetype documentLength = documents.front().length();
    for (const auto& [range, inserted] : std::vector<std::pair<Range, QString>> {
             {Range(documentLength + 40, 0), QStringLiteral("k")},
             {Range(documentLength / 2, 2 * documentLength), QString()},
             {Range(5 * documentLength, 10), QStringLiteral(u"\u201D\u0151")},
             {Range(100, 0), QString(800, u'n')},
         }) {
        SCOPED_TRACE(range.toString().toStdString());
        text.replaceCharacters(range, inserted);
        model.replace(range.location, range.length, inserted);
        // A view across pieces of both kinds, then reads everywhere.
        const Range across = platform::clampRange(Range(3 * documentLength - 50, 100), model.size());
        EXPECT_EQ(text.stringView(across), QStringView(model).mid(across.location, across.length));
        ASSERT_NO_FATAL_FAILURE(expectReadsAs(text, model));
    }
    for (size_t index = 0; index < documents.size(); ++index)
        EXPECT_EQ(documents[index].string(), packedStrings[index].toString()) << index;
    EXPECT_EQ(text.string(), model);
}

} // namespace
