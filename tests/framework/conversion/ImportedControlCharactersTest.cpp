// Received text loses its stray C0 control characters on import and keeps tabs, breaks, every other character
// and its formatting.
#include "framework/conversion/JXImportedControlCharacters.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/RtfReader.h"

#include <QFont>
#include <gtest/gtest.h>

// Reads short RTF samples, strips the stray control characters from the attributed text in place,
// and compares the returned count, the remaining characters and the bold font with what is
// expected.
TEST(ImportedControlCharacters, StrayControlsGoAndBreaksStay)
{
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
        qsizetype removed;
    } cases[] = {
        {"bytes and escapes", R"({\rtf1\ansi a\'00b\'01c\u1?d\u31?e\'09f\page g\line h})",
            QStringLiteral("abcde\tf\u000cg\u2028h"), 4},
        {"a run of them between bold words", R"({\rtf1\ansi {\b x}\'02\'03\'1a{\b y}\par z})", QStringLiteral("xy\nz"),
            3},
        {"none", R"({\rtf1\ansi plain\tab text\par})", QStringLiteral("plain\ttext\n"), 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::optional<platform::AttributedString> read = platform::RtfReader::read(testCase.rtf);
        ASSERT_TRUE(read);
        platform::MutableAttributedString text(*read);
        EXPECT_EQ(JXImportedControlCharacters::removeStrayControlCharacters(text), testCase.removed);
        EXPECT_EQ(text.string().toStdU32String(), testCase.text.toStdU32String());
        for (const QChar character : text.string())
            EXPECT_FALSE(JXImportedControlCharacters::isStrayControlCharacter(character));
        // Removing the three controls moves "y" from index 4 to 1, and its bold font has to move
        // with it.
        if (testCase.text.startsWith(u"xy")) {
            EXPECT_TRUE(text.attribute(platform::FontAttributeName, 0).value<QFont>().bold());
            EXPECT_TRUE(text.attribute(platform::FontAttributeName, 1).value<QFont>().bold());
        }
    }
}
