// A PDF compile of text in the test data's font whose words break in the spelling checker's dictionary language:
// the same lines on every machine.
#pragma once

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMCompilePrintJob.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/SpellChecker.h"
#include "support/ExternalTool.h"
#include "support/HyphenatedText.h"
#include "support/ShippedTestFont.h"

#include <QTemporaryDir>

namespace compiletest {

class HyphenatedPDFCompileTest : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        engine->setCompileFileType(1);
        previousLanguage = platform::SpellChecker::shared().language();
        platform::SpellChecker::shared().setLanguage(hyphenatedtext::dictionaryLanguage());
    }
    void TearDown() override
    {
        platform::SpellChecker::shared().setLanguage(previousLanguage);
        CompileEngineTest::TearDown();
    }

    // The prose in the test data's font at 12 points, printed to fileName in the test's folder with the format's
    // options changed as given, as pdftotext -layout reads it.
    QString printedText(const QString& prose, const QString& fileName, const QVariantMap& options)
    {
        QVariantMap format = engine->formatCompileOptions();
        for (auto option = options.cbegin(); option != options.cend(); ++option)
            format.insert(option.key(), option.value());
        engine->setFormatCompileOptions(format);
        const platform::AttributedString text(prose, {{platform::FontAttributeName, testfonts::shippedFont(12)}});
        const QString pdf = folder.filePath(fileName);
        PLMCompilePrintJob job(*engine);
        const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
        EXPECT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        const testtools::ToolResult read
            = testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_EQ(read.exitCode, 0) << read.standardError.toStdString();
        return QString::fromUtf8(read.standardOutput);
    }

    QString previousLanguage;
    QTemporaryDir folder;
};

} // namespace compiletest
