#include "app/compileformats/PLMMultiMarkdownConverterRun.h"
#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFile>
#include <QFont>
#include <gtest/gtest.h>

using platform::AttributedString;

TEST(MultiMarkdownConverterRun, MultiMarkdownComesBackAsRichText)
{
    if (PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
            QStringLiteral("multimarkdown"), nullptr, nullptr)
            .isEmpty())
        GTEST_SKIP() << "no MultiMarkdown converter";
    const AttributedString typed(QStringLiteral("# Head\n\nHello *world* and **bold** (!PLMTAG::0::)\n"));
    const AttributedString converted
        = PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(typed);
    const QString& string = converted.string();
    ASSERT_TRUE(string.contains(QStringLiteral("Hello world and bold (!PLMTAG::0::)"))) << string.toStdString();
    EXPECT_FALSE(string.contains(QLatin1Char('*')));
    EXPECT_TRUE(converted.attribute(platform::FontAttributeName, string.indexOf(QStringLiteral("world")))
                    .value<QFont>()
                    .italic());
    EXPECT_TRUE(
        converted.attribute(platform::FontAttributeName, string.indexOf(QStringLiteral("bold"))).value<QFont>().bold());
    const QVariant style
        = converted.attribute(platform::ParagraphStyleAttributeName, string.indexOf(QStringLiteral("Head")));
    EXPECT_EQ(style.value<platform::ParagraphStyle>().headerLevel(), 1);
}

TEST(MultiMarkdownConverterRun, ConvertedPagesLinkTheProgramsStyleSheet)
{
    const QUrl sheet = PLMMultiMarkdownConverterRun::conversionStyleSheetURL();
    ASSERT_TRUE(sheet.isLocalFile()) << sheet.toString().toStdString();
    QFile file(sheet.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sheet.toLocalFile().toStdString();
    EXPECT_TRUE(file.readAll().contains("body"));
}
