// The e-book style sheet joiner over a content folder written here: shared rules, clashing classes renamed
// only on their own elements, prefixes numbered, sheets of another form copied, subfolders and the css
// folder's other files left alone; and the one-rule-per-line reader.
#include "framework/conversion/JXCSSJoiner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cssjoinertest {

// A file that cannot be opened reads as an empty string, so a missing result shows up as a failed
// comparison with the expected text. Absent and empty look the same here, which is why the removal
// of a file is checked with QFile::exists.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes the missing parent folders first, so a path like "css/images/cover.png" needs no setup.
// The file is opened without the Text flag, so line endings such as "\r\n" reach the disk as
// given. A failed ASSERT leaves this helper but not the test that called it.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Builds the pages written as input and those expected afterwards, so a comparison can differ in
// nothing but the link and the body.
QString page(const QString& sheet, const QString& body)
{
    return QStringLiteral(
        "<html><head><link rel=\"stylesheet\" href=\"%1\" type=\"text/css\"></head><body>%2</body></html>")
        .arg(sheet, body);
}

TEST(CSSJoiner, joinsTheChaptersStyleSheetsIntoOne)
{
    QTemporaryDir folder;
    const QDir base(folder.path());
    writeFile(base.filePath("chapter1.css"), "p.p1 {margin: 0.0px}\n\np.footnote {font-size: 8px}\n");
    // Both classes clash with chapter1.css under different declarations. The sheet also mixes
    // "\r\n" with "\n" and has no newline at its end.
    writeFile(base.filePath("chapter2.css"),
        "p.p1 {margin: 2.0px}\r\np.footnote {font-size: 9px}\nh.p3 {margin: 0.0px}");
    // A rule without a class is not of the joinable form, so this sheet has to be kept whole.
    writeFile(base.filePath("chapter3.css"), "body {margin: 0}\n");
    writeFile(
        base.filePath("chapter1.html"), page("chapter1.css", "<p class=\"p1\">One</p><p class=\"footnote\">n</p>"));
    // The clashing rule is for p elements, so the span and the link keep p1 while the paragraph
    // becomes p2. The second paragraph has its class after another attribute.
    writeFile(base.filePath("chapter2.html"),
        page("chapter2.css",
            "<p class=\"p1\">Two</p><span class=\"p1\">s</span><p id=\"x\" class=\"footnote\">n</p><a href=\"#\" "
            "class=\"p1\">l</a>"));
    writeFile(base.filePath("chapter3.html"), page("chapter3.css", "<p>Three</p>"));
    writeFile(base.filePath("sub/inner.html"), page("../chapter1.css", "<p class=\"p1\">Inner</p>"));
    // The css folder already exists and holds files, so the output has to be written into it
    // without clearing it.
    writeFile(base.filePath("css/font.otf"), "FONT");
    writeFile(base.filePath("css/images/cover.png"), "PNG");
    const QString innerBefore = readAll(base.filePath("sub/inner.html"));

    JXCSSJoiner::mergeCSSFilesAtPath(folder.path());

    // The clashing p.p1 gives prefix "p" and the next free number, p2; p.footnote has no number
    // yet and becomes footnote1. The h rule stands first although it comes from the second sheet,
    // and no newline ends the text.
    EXPECT_EQ(readAll(base.filePath("css/stylesheet.css")),
        QStringLiteral("h.p3 {margin: 0.0px}\np.p1 {margin: 0.0px}\np.footnote {font-size: "
                       "8px}\np.p2 {margin: 2.0px}\np.footnote1 {font-size: 9px}"));
    EXPECT_EQ(readAll(base.filePath("chapter1.html")),
        page("css/stylesheet.css", "<p class=\"p1\">One</p><p class=\"footnote\">n</p>"));
    EXPECT_EQ(readAll(base.filePath("chapter2.html")),
        page("css/stylesheet.css",
            "<p class=\"p2\">Two</p><span class=\"p1\">s</span><p id=\"x\" class=\"footnote1\">n</p><a href=\"#\" "
            "class=\"p1\">l</a>"));
    // stylesheet.css is taken by the joined rules, so the copied sheet gets the next number. Its
    // final newline survives.
    EXPECT_EQ(readAll(base.filePath("css/stylesheet1.css")), QStringLiteral("body {margin: 0}\n"));
    EXPECT_EQ(readAll(base.filePath("chapter3.html")), page("css/stylesheet1.css", "<p>Three</p>"));
    EXPECT_EQ(readAll(base.filePath("sub/inner.html")), innerBefore);
    EXPECT_EQ(readAll(base.filePath("css/font.otf")), QStringLiteral("FONT"));
    EXPECT_EQ(readAll(base.filePath("css/images/cover.png")), QStringLiteral("PNG"));
    EXPECT_FALSE(QFile::exists(base.filePath("chapter1.css")));
    EXPECT_FALSE(QFile::exists(base.filePath("chapter3.css")));
}

TEST(CSSJoiner, aLinkLeadingOutOfTheContentFolderIsLeftAlone)
{
    QTemporaryDir outside;
    QTemporaryDir folder;
    writeFile(QDir(outside.path()).filePath("shared.css"), "p.p1 {margin: 0}");
    // The relative path climbs out of the folder. The sheet itself has the joinable form, so its
    // place is the one reason to leave it alone.
    const QString link = QDir(folder.path()).relativeFilePath(QDir(outside.path()).filePath("shared.css"));
    writeFile(QDir(folder.path()).filePath("a.html"), page(link, "<p class=\"p1\">x</p>"));
    JXCSSJoiner::mergeCSSFilesAtPath(folder.path());
    EXPECT_EQ(readAll(QDir(outside.path()).filePath("shared.css")), QStringLiteral("p.p1 {margin: 0}"));
    EXPECT_EQ(readAll(QDir(folder.path()).filePath("a.html")), page(link, "<p class=\"p1\">x</p>"));
}

TEST(CSSJoiner, readsOnlyOneRulePerLine)
{
    QTemporaryDir folder;
    // joinable tells whether a list comes back at all, rules how many entries it has. Blank lines
    // give an empty list, while a file of no bytes gives none. One line of another form refuses
    // the whole sheet.
    struct {
        const char* css;
        bool joinable;
        qsizetype rules;
    } const cases[] {
        {"p.p1 {margin: 0.0px; font: 12.0px Times}", true, 1},
        {"  \n\n", true, 0},
        {"body {margin: 0}", false, 0},
        {"h1.title {x}", false, 0},
        {"p.p1 {\nmargin: 0}", false, 0},
        {"p. p1 {x}", false, 0},
        {"p.p$ {x}", false, 0},
        {"", false, 0},
    };
    for (const auto& entry : cases) {
        const QString path = QDir(folder.path()).filePath("s.css");
        // The same file is rewritten for each case; opening it with WriteOnly cuts off what the
        // case before left.
        writeFile(path, QString::fromUtf8(entry.css));
        const auto rules = JXCSSJoiner::cssComponentsFromCSSFileAtPath(path);
        EXPECT_EQ(rules.has_value(), entry.joinable) << entry.css;
        if (rules)
            EXPECT_EQ(rules->size(), entry.rules) << entry.css;
    }
    // Trailing digits are dropped to get the prefix, but a name made of digits alone stays whole
    // rather than giving an empty prefix.
    EXPECT_EQ(JXCSSJoiner::classNamePrefixForClassName("p12"), QStringLiteral("p"));
    EXPECT_EQ(JXCSSJoiner::classNamePrefixForClassName("123"), QStringLiteral("123"));
}

} // namespace cssjoinertest
