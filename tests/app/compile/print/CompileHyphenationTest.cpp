// A PDF compile with the format's hyphenation on: the compiled text, laid out in the test data's font, breaks
// lines inside words with a hyphen at their ends, and read back it has the same words as without hyphenation.
#include "tests/app/compile/print/HyphenatedPDFCompileTest.h"

using namespace compiletest;

namespace compilehyphenationtest {

class CompileHyphenation : public HyphenatedPDFCompileTest {
protected:
    // The PDF compiled from the prose with hyphenation on or off, read back.
    hyphenatedtext::ReadBack compile(bool hyphenate)
    {
        return hyphenatedtext::readBack(printedText(hyphenatedtext::prose(6),
            hyphenate ? QStringLiteral("Hyphenated.pdf") : QStringLiteral("Plain.pdf"),
            {{PLMCompileFormatUseHyphenation, hyphenate}}));
    }
};

TEST_F(CompileHyphenation, APDFWithHyphenationOnBreaksWordsAtLineEndsAndKeepsTheWords)
{
    REQUIRE_TOOL("pdftotext");
    if (!hyphenatedtext::dictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";

    const hyphenatedtext::ReadBack plain = compile(false);
    const hyphenatedtext::ReadBack hyphenated = compile(true);
    EXPECT_EQ(plain.hyphenatedLineEnds, 0);
    EXPECT_GE(hyphenated.hyphenatedLineEnds, 5);
    ASSERT_FALSE(plain.words.isEmpty());
    EXPECT_EQ(hyphenated.words, plain.words);
    EXPECT_EQ(plain.words.join(u' '), hyphenatedtext::prose(6).simplified());
}

} // namespace compilehyphenationtest
