// A PDF compile with the format's hyphenation on: the compiled text, laid out in the test data's font, breaks
// lines inside words with a hyphen at their ends, and read back it has the same words as without hyphenation.
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMCompilePrintJob.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/SpellChecker.h"
#include "support/ExternalTool.h"
#include "support/HyphenatedText.h"
#include "support/ShippedTestFont.h"

#include <QTemporaryDir>

using namespace compiletest;

namespace compilehyphenationtest {

class CompileHyphenation : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        engine->setCompileFileType(1);
        // Words break in the spelling checker's language: the same on every machine.
        previousLanguage = platform::SpellChecker::shared().language();
        platform::SpellChecker::shared().setLanguage(hyphenatedtext::dictionaryLanguage());
    }
    void TearDown() override
    {
        platform::SpellChecker::shared().setLanguage(previousLanguage);
        CompileEngineTest::TearDown();
    }

    // The PDF compiled from the prose with hyphenation on or off, read back.
    hyphenatedtext::ReadBack compile(bool hyphenate)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatUseHyphenation, hyphenate);
        engine->setFormatCompileOptions(format);
        const platform::AttributedString text(
            hyphenatedtext::prose(6), {{platform::FontAttributeName, testfonts::shippedFont(12)}});
        const QString pdf = folder.filePath(hyphenate ? QStringLiteral("Hyphenated.pdf") : QStringLiteral("Plain.pdf"));
        PLMCompilePrintJob job(*engine);
        const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
        EXPECT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        const testtools::ToolResult read = testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_EQ(read.exitCode, 0) << read.standardError.toStdString();
        return hyphenatedtext::readBack(QString::fromUtf8(read.standardOutput));
    }

    QString previousLanguage;
    QTemporaryDir folder;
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
