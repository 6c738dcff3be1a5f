// PDF files of consecutive page ranges joined into one: the pages in order with their text and embedded
// fonts, a file qpdf checks clean and that takes an update appended; parts not laid out as the program's
// printer writes them (object streams, from qpdf) are joined all the same, through qpdf.

#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPDFPartJoining.h"
#include "support/ExternalTool.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pagelayouttest;

namespace {

// Pages first .. first + count - 1, "part page N" on page N, as Qt's PDF engine writes them.
bool writePages(const QString& path, int first, int count)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setFont(dejaVu());
    for (int page = first; page < first + count; ++page) {
        if (page > first)
            writer.newPage();
        painter.drawText(QPointF(72, 72), QStringLiteral("part page %1").arg(page));
    }
    painter.end();
    return true;
}

} // namespace

TEST(JXPDFPartJoining, PagesInOrderFromPrintedAndRewrittenParts)
{
    REQUIRE_TOOL("qpdf");
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdffonts");
    QTemporaryDir folder;
    const QStringList parts {folder.filePath(QStringLiteral("a.pdf")), folder.filePath(QStringLiteral("b.pdf")),
        folder.filePath(QStringLiteral("c.pdf"))};
    ASSERT_TRUE(writePages(parts.at(0), 1, 3));
    ASSERT_TRUE(writePages(parts.at(1), 4, 2));
    ASSERT_TRUE(writePages(parts.at(2), 6, 4));
    const QString rewritten = folder.filePath(QStringLiteral("b-streams.pdf"));
    ASSERT_EQ(testtools::runTool(
                  QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), parts.at(1), rewritten})
                  .exitCode,
        0);
    struct Case {
        const char* name;
        QStringList parts;
    };
    for (const Case& row :
        {Case {"as printed", parts}, Case {"one rewritten", {parts.at(0), rewritten, parts.at(2)}}}) {
        SCOPED_TRACE(row.name);
        const QString joined = folder.filePath(QStringLiteral("joined.pdf"));
        QString error;
        ASSERT_TRUE(JXPDFPartJoining::joinPDFFiles(row.parts, joined, &error)) << error.toStdString();
        const testtools::ToolResult check
            = testtools::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), joined});
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
        ASSERT_EQ(pdfPageCount(joined), 9);
        for (int page = 1; page <= 9; ++page)
            EXPECT_EQ(pdfPageText(joined, page).simplified(), QStringLiteral("part page %1").arg(page)) << page;
        // Every font embedded: the "emb" column of pdffonts.
        const QString fonts = run(QStringLiteral("pdffonts"), {joined});
        static const QRegularExpression columns(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"));
        int embedded = 0;
        for (const QString& line : fonts.split(u'\n').mid(2)) {
            const QRegularExpressionMatch match = columns.match(line);
            if (match.hasMatch()) {
                EXPECT_EQ(match.captured(1), QStringLiteral("yes")) << line.toStdString();
                ++embedded;
            }
        }
        EXPECT_GT(embedded, 0) << fonts.toStdString();
        // A classic cross-reference table at its end: what the finishing appends its update to.
        QFile file(joined);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype startxref = bytes.lastIndexOf("startxref");
        ASSERT_GT(startxref, 0);
        const qint64 xref = bytes.mid(startxref + 9).simplified().split(' ').value(0).toLongLong();
        EXPECT_TRUE(bytes.mid(xref, 4) == "xref");
        // Printed parts are joined without qpdf: the first one's objects stay byte for byte where they were.
        QFile firstPart(parts.at(0));
        ASSERT_TRUE(firstPart.open(QIODevice::ReadOnly));
        const QByteArray first = firstPart.readAll();
        const QByteArray firstObjects = first.left(first.lastIndexOf("\nxref\n"));
        EXPECT_EQ(bytes.startsWith(firstObjects), row.parts.at(1) == parts.at(1));
    }
    EXPECT_FALSE(JXPDFPartJoining::joinPDFFiles({}, folder.filePath(QStringLiteral("none.pdf")), nullptr));
    EXPECT_FALSE(JXPDFPartJoining::joinPDFFiles({parts.at(0), folder.filePath(QStringLiteral("missing.pdf"))},
        folder.filePath(QStringLiteral("x.pdf")), nullptr));
}
