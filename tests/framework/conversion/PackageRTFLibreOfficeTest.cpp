// An item's "content.rtf" opened by a real word processor: LibreOffice shows its text and its picture, and
// the program's own PDF picture group stays out of the text.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/text/JXTextAttributes.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;

namespace {

class PackageRTFLibreOffice : public TemporaryFolderTest { };

TEST_F(PackageRTFLibreOffice, OpensAnItemTextWithItsPicture)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfimages");
    MutableAttributedString text;
    append(text, QStringLiteral("Chapter One\n"),
        with(base(headerStyle(1)), {{JXParagraphStyleIDAttributeName, QStringLiteral("A")}}));
    append(text, QStringLiteral("The harbour lay quiet. "), base());
    text.append(imageText(pngData(120, 80), QStringLiteral("harbour.png")));
    append(text, QStringLiteral(" Gulls circled above the boats. "), base());
    text.append(imageText(pdfData(60, 40), QStringLiteral("plan.pdf")));
    append(text, QStringLiteral(" Caf\u00e9 at the end.\n"), base());
    const QByteArray rtf
        = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(text, Range(0, text.length()), {});
    const QString input = writeFile(QStringLiteral("content.rtf"), rtf);

    const testtools::ToolResult conversion = testtools::convertWithLibreOffice(input, QStringLiteral("pdf"), folder());
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    const QString pdf = pathFor(QStringLiteral("content.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << conversion.standardOutput.toStdString();

    const testtools::ToolResult words = testtools::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_EQ(words.exitCode, 0);
    const QString shown = QString::fromUtf8(words.standardOutput).simplified();
    // The lines flow around the picture, so the sentences are checked in pieces.
    for (const QString& expected :
        {QStringLiteral("Chapter One"), QStringLiteral("The harbour lay quiet."), QStringLiteral("Gulls circled"),
            QStringLiteral("above the boats."), QStringLiteral("Caf\u00e9 at the end.")})
        EXPECT_TRUE(shown.contains(expected)) << shown.toStdString();
    // No picture data shows as text: no run of hexadecimal digits, no file name group.
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[0-9a-f]{32}")))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("pdffilename")));
    EXPECT_FALSE(shown.contains(QStringLiteral("plan")));

    const testtools::ToolResult images
        = testtools::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_EQ(images.exitCode, 0);
    const QStringList rows = QString::fromUtf8(images.standardOutput).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(rows.size(), 1) << images.standardOutput.toStdString();
    // The harbour picture at its pixel size.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& row) {
        const QStringList columns = row.simplified().split(u' ');
        return columns.size() > 4 && columns.at(3) == u"120" && columns.at(4) == u"80";
    })) << images.standardOutput.toStdString();
}

} // namespace
