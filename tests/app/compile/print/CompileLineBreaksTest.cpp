// The lines and pages of a compiled PDF: prose of long words in the test data's font, hyphenated, with page breaks
// and paragraphs of every length ending at page bottoms, printed with widows and orphans avoided and without. The
// text of every line of every page, as pdftotext reads it, must stay what tests/data/compile/LineBreaksPDF.expected
// holds (recorded before the layout got faster): the layout may get faster; where it breaks lines and pages may not
// change.
#include "tests/app/compile/print/HyphenatedPDFCompileTest.h"

#include <QDir>
#include <QFile>

using namespace compiletest;

namespace compilelinebreakstest {

const QStringList Sentences {
    QStringLiteral("The extraordinarily unbelievable circumstances of our international communication demanded "
                   "considerable responsibility."),
    QStringLiteral("Characteristically careful consideration from everybody concerned was indispensable."),
    QStringLiteral("Nevertheless the administration of the organisation remained incomprehensibly bureaucratic."),
    QStringLiteral("Unquestionably the representatives negotiated simultaneously and enthusiastically."),
    QStringLiteral("Notwithstanding their disagreements the committee reached an understanding.")};

// Eighty paragraphs of one to seven sentences (so that some end one or two lines into a page and some begin one
// line before a page's end; enough for the layout to break them on its worker threads too), a page break before
// the fifteenth, the thirtieth and the sixtieth.
QString prose()
{
    QString text;
    for (int p = 0; p < 80; ++p) {
        if (p == 14 || p == 29 || p == 59)
            text += u'\f';
        const int sentences = 1 + (p * 5) % 7;
        for (int s = 0; s < sentences; ++s)
            text += Sentences.at((p + s) % Sentences.size()) + (s + 1 < sentences ? QStringLiteral(" ") : QString());
        text += u'\n';
    }
    return text;
}

class CompileLineBreaks : public HyphenatedPDFCompileTest {
protected:
    // "pages N", then "page K: <line>" for each line of text pdftotext finds, spaces run together.
    QStringList printedLines(bool avoidWidows)
    {
        const QString printed = printedText(prose(),
            avoidWidows ? QStringLiteral("Widows.pdf") : QStringLiteral("Plain.pdf"),
            {{PLMCompileFormatUseHyphenation, true}, {PLMCompileFormatAvoidWidowsAndOrphans, avoidWidows}});
        QStringList pages = printed.split(u'\f');
        // pdftotext ends every page with a form feed: nothing follows the last.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        QStringList summary {QStringLiteral("pages %1").arg(pages.size())};
        for (qsizetype page = 0; page < pages.size(); ++page)
            for (const QString& line : pages.at(page).split(u'\n'))
                if (!line.trimmed().isEmpty())
                    summary << QStringLiteral("page %1: %2").arg(page + 1).arg(line.simplified());
        return summary;
    }
};

TEST_F(CompileLineBreaks, HyphenatedPagesWithAndWithoutWidowControlKeepTheirLinesAndPageBreaks)
{
    REQUIRE_TOOL("pdftotext");
    if (!hyphenatedtext::dictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";

    const QStringList plain = printedLines(false);
    const QStringList widows = printedLines(true);
    QStringList actual {QStringLiteral("widows and orphans allowed")};
    actual << plain << QStringLiteral("widows and orphans avoided") << widows;

    const QString expectedPath
        = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/LineBreaksPDF.expected"));
    QFile file(expectedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text))
        << "cannot read " << expectedPath.toStdString() << "; this run gives:\n"
        << actual.join(u'\n').toStdString();
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;

    // What the fixture is for: words broken at line ends, the page breaks, and widow control moving lines.
    EXPECT_GE(hyphenatedtext::readBack(plain.join(u'\n').remove(QRegularExpression(QStringLiteral("page \\d+: "))))
                  .hyphenatedLineEnds,
        3);
    EXPECT_NE(plain, widows);
    EXPECT_GE(plain.size(), 4);
}

} // namespace compilelinebreakstest
