// A PDF printed in page ranges at once: each range goes into a file of its own, printed by a child process
// from the view as it is, and the files reach the joiner in page order; a joiner that fails leaves the PDF
// printed in one go.

#include "platform/appkit/PrintOperation.h"
#include "support/ExternalTool.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

namespace {

// Pages of one line each, "page N of M" on page N, N counted from 1.
class NumberedPagesView : public platform::PrintableView {
public:
    explicit NumberedPagesView(qint64 pages)
        : m_pages(pages)
    {
    }
    QWidget* printedWidget() override { return &m_widget; }
    bool knowsPageRange(qint64& first, qint64& count) override
    {
        first = 1;
        count = m_pages;
        return true;
    }
    // Pages are stacked without gaps: page 1 starts at y 0, page 2 at 792, page 5 at 3168.
    QRectF rectForPage(qint64 page) override { return QRectF(0, double(page - 1) * 792, 612, 792); }
    void drawPageContentInRect(QPainter& painter, QRectF rect) override
    {
        // The inverse of rectForPage: a top of 3168 gives 4 + 1 = 5. Taking the number from the
        // rect and not from a counter lets a process that starts in the middle of the document
        // still name its pages rightly.
        const qint64 page = qint64(rect.top() / 792) + 1;
        painter.drawText(rect.topLeft() + QPointF(72, 72), QStringLiteral("page %1 of %2").arg(page).arg(m_pages));
    }

private:
    qint64 m_pages;
    QWidget m_widget;
};

// The same pages; a child process that comes to the given page ends there, its range unwritten.
class ChildDyingView : public NumberedPagesView {
public:
    ChildDyingView(qint64 pages, qint64 dyingPage)
        : NumberedPagesView(pages)
        , m_dyingPage(dyingPage)
    {
    }
    void drawPageContentInRect(QPainter& painter, QRectF rect) override
    {
        // A forked child inherits the stored process id but has its own getpid(), so the condition
        // holds only in children; the printing process draws the same page normally. _exit ends
        // the child at once, without destructors or exit handlers.
        if (::getpid() != m_printingProcess && qint64(rect.top() / 792) + 1 == m_dyingPage)
            ::_exit(3);
        NumberedPagesView::drawPageContentInRect(painter, rect);
    }

private:
    qint64 m_dyingPage;
    // Taken when the view is constructed, so the view must be made in the process that prints,
    // before any fork.
    pid_t m_printingProcess = ::getpid();
};

// Asks for one page by giving it as both first and last. simplified() strips the line ends and the
// form feed, so the result compares equal to the plain line drawn.
QString pageText(const QString& pdf, int page)
{
    return QString::fromUtf8(testtools::runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), pdf, QStringLiteral("-")})
                                 .standardOutput)
        .simplified();
}

// Qt's PDF engine writes one page object per page, its dictionary uncompressed.
int pageObjects(const QString& pdf)
{
    QFile file(pdf);
    // No expected count is negative, so an unreadable file cannot pass for one with no pages.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps the page tree's "/Type /Pages" nodes out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// The paper is exactly as large as the rects of NumberedPagesView.
platform::PrintInfo letter()
{
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(612, 792));
    return info;
}

} // namespace

TEST(PrintOperationParts, RangesPrintedApartReachTheJoinerInOrder)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    NumberedPagesView view(10);
    platform::PrintOperation operation(view, letter());
    QList<int> partPages;
    QStringList firstLines;
    operation.setPDFPartJoiner(
        [&](const QStringList& parts, const QString& output, QString*) {
            for (const QString& part : parts) {
                partPages << pageObjects(part);
                firstLines << pageText(part, 1);
            }
            // Stands in for a real join: the output is the first part alone, enough to show that
            // the joiner's file becomes the PDF.
            return QFile::copy(parts.first(), output);
        },
        platform::PDFPartSettings {3, 3});
    const QString pdf = folder.filePath(QStringLiteral("parts.pdf"));
    ASSERT_TRUE(operation.runToPDFFile(pdf));
    EXPECT_EQ(operation.lastPDFPartCount(), 3);
    // Ten pages in three parts leave one over, which the first part takes.
    EXPECT_EQ(partPages, (QList<int> {4, 3, 3}));
    // Each child numbers its pages as the whole document does.
    EXPECT_EQ(firstLines, (QStringList {"page 1 of 10", "page 5 of 10", "page 8 of 10"}));
    // The last page of the copied first part.
    EXPECT_EQ(pageText(pdf, 4), QStringLiteral("page 4 of 10"));
}

TEST(PrintOperationParts, ARangeWhoseChildEndsWithoutPrintingItIsPrintedHere)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    // Page 6 is the second page of the middle range, 5 to 7, so that child ends after it has
    // already drawn page 5.
    ChildDyingView view(10, 6);
    platform::PrintOperation operation(view, letter());
    QList<int> partPages;
    QStringList firstLines;
    operation.setPDFPartJoiner(
        [&](const QStringList& parts, const QString& output, QString*) {
            for (const QString& part : parts) {
                partPages << pageObjects(part);
                firstLines << pageText(part, 1);
            }
            // Copies the middle part, the one whose child died, so that the output shows what was
            // printed in its place.
            return QFile::copy(parts.at(1), output);
        },
        platform::PDFPartSettings {3, 3});
    const QString pdf = folder.filePath(QStringLiteral("parts.pdf"));
    ASSERT_TRUE(operation.runToPDFFile(pdf));
    // Still three parts: the loss of one child does not turn the whole job into a single run.
    EXPECT_EQ(operation.lastPDFPartCount(), 3);
    EXPECT_EQ(partPages, (QList<int> {4, 3, 3}));
    EXPECT_EQ(firstLines, (QStringList {"page 1 of 10", "page 5 of 10", "page 8 of 10"}));
    // Page 2 of the range that starts at 5 is page 6, where the child ended.
    EXPECT_EQ(pageText(pdf, 2), QStringLiteral("page 6 of 10"));
}

TEST(PrintOperationParts, ShortPDFsAndFailedJoinsPrintInOneGo)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    struct Case {
        const char* name;
        qint64 pages;
        // What the joiner returns if it is called.
        bool joins;
    };
    for (const Case& row : {Case {"too short for two parts", 5, true}, Case {"join fails", 10, false}}) {
        SCOPED_TRACE(row.name);
        NumberedPagesView view(row.pages);
        platform::PrintOperation operation(view, letter());
        int joins = 0;
        operation.setPDFPartJoiner(
            [&](const QStringList&, const QString&, QString* error) {
                ++joins;
                *error = QStringLiteral("cannot join");
                return row.joins;
            },
            platform::PDFPartSettings {3, 3});
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(row.pages));
        QString error;
        ASSERT_TRUE(operation.runToPDFFile(pdf, &error));
        EXPECT_EQ(operation.lastPDFPartCount(), 1);
        // The short PDF never reaches its joiner, though that one would succeed; the longer one
        // calls its joiner once and is refused.
        EXPECT_EQ(joins, row.joins ? 0 : 1);
        // All pages are there after a refused join too, and the run still reports success.
        EXPECT_EQ(pageObjects(pdf), int(row.pages));
        EXPECT_EQ(pageText(pdf, int(row.pages)), QStringLiteral("page %1 of %1").arg(row.pages));
    }
}

// On two cores the forked children's copied memory costs what the second core saves: a long PDF prints in one
// go, whatever its length.
TEST(PrintOperationParts, OnTwoCoresALongPDFPrintsInOneGo)
{
    REQUIRE_TOOL("pdftotext");
    cpu_set_t usable;
    ASSERT_EQ(::sched_getaffinity(0, sizeof usable, &usable), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    // Picks the first two cores this process may use, since cores 0 and 1 need not be among them.
    // With a single usable core, taken stays 1 and the test goes on with that.
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &usable)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
    // The affinity outlives the test, so it is put back even when an ASSERT returns early; later
    // tests in this process would otherwise run on two cores.
    const auto restore = qScopeGuard([&usable] { ::sched_setaffinity(0, sizeof usable, &usable); });
    // Makes sure Qt sees the narrowed set before anything relies on it.
    ASSERT_EQ(QThread::idealThreadCount(), taken);

    QTemporaryDir folder;
    // Longer than the ten pages split in three above, so shortness is not what keeps it whole.
    NumberedPagesView view(12);
    platform::PrintOperation operation(view, letter());
    int joins = 0;
    operation.setPDFPartJoiner(
        [&joins](const QStringList& parts, const QString& output, QString*) {
            ++joins;
            return QFile::copy(parts.first(), output);
        },
        platform::PDFPartSettings {3, 0});
    const QString pdf = folder.filePath(QStringLiteral("two-cores.pdf"));
    ASSERT_TRUE(operation.runToPDFFile(pdf));
    EXPECT_EQ(operation.lastPDFPartCount(), 1);
    // Tells this apart from a failed join, which also ends with a part count of 1.
    EXPECT_EQ(joins, 0);
    EXPECT_EQ(pageObjects(pdf), 12);
    EXPECT_EQ(pageText(pdf, 12), QStringLiteral("page 12 of 12"));
}
