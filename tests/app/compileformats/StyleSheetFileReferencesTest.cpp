// The local files an e-book stylesheet names, as the converters that take them into a book read them, and
// the stylesheet with the refused ones left out.
#include "app/compileformats/PLMStyleSheetFileReferences.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace PLMStyleSheetFileReferences;

class StyleSheetFileReferences : public TemporaryFolderTest { };

// Each stylesheet is read twice: once to list its local references and once to rewrite it with all
// of them refused. Web addresses and data URLs are not local, so they are neither listed nor
// changed.
TEST_F(StyleSheetFileReferences, LocalFilesInEveryFormAndTheRefusedOnesLeftOut)
{
    const QString folder = QFileInfo(pathFor(QStringLiteral("work"))).absoluteFilePath();
    QDir().mkpath(folder);
    // The folder has to exist by now, as canonicalFilePath gives an empty string for a path that
    // does not. The canonical form matters where the temporary folder is reached through a
    // symbolic link.
    const QString work = QFileInfo(folder).canonicalFilePath();
    struct Case {
        const char* css;
        QStringList paths; // the first path of each reference; %W stands for the folder
        const char* leftOut; // the stylesheet with every local reference refused
    };
    const Case cases[] = {
        {"body { background: url(/etc/passwd) }", {"/etc/passwd"}, "body { background: none }"},
        {"@font-face { src: url( \"file:///etc/hosts\" ) format(\"truetype\") }", {"/etc/hosts"},
            "@font-face { src: none format(\"truetype\") }"},
        {"a { b: URL('../../x y.ttf') }", {"%W/../../x y.ttf"}, "a { b: none }"},
        {"@import \"/etc/other.css\";", {"/etc/other.css"}, "@import \"\";"},
        {"@import url(/etc/other.css);", {"/etc/other.css"}, "@import none;"},
        {"a { b: url(https://example.org/f.ttf) url(data:font/ttf;base64,AAAA) }", {},
            "a { b: url(https://example.org/f.ttf) url(data:font/ttf;base64,AAAA) }"},
        // CSS escapes spell the same path.
        {"a { b: url(\\2f etc\\2fpasswd) }", {"/etc/passwd"}, "a { b: none }"},
        {"a { b: u\\72l(/etc/passwd) }", {"/etc/passwd"}, "a { b: none }"},
        {"a { b: url(/etc/pass%77d) }", {"/etc/pass%77d"}, "a { b: none }"},
        {"a { b: url(fonts/own.ttf) }", {"%W/fonts/own.ttf"}, "a { b: none }"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.css);
        const QString css = QString::fromUtf8(sample.css);
        QStringList found;
        // A reference without any path adds an empty string here, so it shows up as a mismatch and
        // does not stop the run with an index out of range.
        for (const Reference& reference : localFileReferences(css, folder))
            found.append(reference.paths.value(0));
        QStringList expected;
        // The copy is needed because replace changes the string it is called on. cleanPath then
        // folds the dots: with /t/a/work as the folder, "%W/../../x y.ttf" becomes "/t/x y.ttf".
        for (const QString& path : sample.paths)
            expected.append(QDir::cleanPath(QString(path).replace(QStringLiteral("%W"), work)));
        EXPECT_EQ(found, expected);
        // The first callback calls no path inside and the second declines, so even fonts/own.ttf
        // in the folder itself is left out. A url() turns into none, while an @import with a bare
        // string keeps its quotes around nothing.
        EXPECT_EQ(withOutsideReferencesChecked(
                      css, folder, [](const QString&) { return false; }, [](const QStringList&) { return false; }),
            QString::fromUtf8(sample.leftOut));
    }
}

TEST_F(StyleSheetFileReferences, OnlyExistingOutsideFilesAreAskedAboutAndAYesKeepsThem)
{
    const QString outside = writeFile(QStringLiteral("outside/font.ttf"), "font");
    const QString inside = writeFile(QStringLiteral("work/own.ttf"), "own");
    // Taken from the file after it is written, because only an existing file has a canonical path.
    const QString work = QFileInfo(inside).canonicalPath();
    const QString css
        = QStringLiteral("a { src: url(%1) } b { src: url(own.ttf) } c { src: url(/gone/x.ttf) }").arg(outside);
    // The added slash keeps a neighbouring folder whose name merely begins like this one, such as
    // "work2", from counting as inside.
    const auto isInside = [&](const QString& path) { return path.startsWith(work + u'/'); };
    // Of the three references only the first is listed: own.ttf is inside, and /gone/x.ttf does
    // not exist.
    EXPECT_EQ(filesOutside(css, work, isInside), QStringList {QFileInfo(outside).canonicalFilePath()});
    QStringList asked;
    const QString agreed = withOutsideReferencesChecked(css, work, isInside, [&](const QStringList& paths) {
        asked = paths;
        return true;
    });
    // A yes gives the stylesheet back unchanged, including the reference to the missing file that
    // the question did not mention.
    EXPECT_EQ(agreed, css);
    EXPECT_EQ(asked, QStringList {QFileInfo(outside).canonicalFilePath()});
    const QString declined
        = withOutsideReferencesChecked(css, work, isInside, [](const QStringList&) { return false; });
    // A no removes the outside font and the missing file alike, but own.ttf is inside and does not
    // depend on the answer.
    EXPECT_EQ(declined, QStringLiteral("a { src: none } b { src: url(own.ttf) } c { src: none }"));
    // Nothing that exists outside: no question, and what leads nowhere is left out all the same.
    int questions = 0;
    EXPECT_EQ(withOutsideReferencesChecked(QStringLiteral("c { src: url(/gone/x.ttf) }"), work, isInside,
                  [&](const QStringList&) { return ++questions > 0; }),
        QStringLiteral("c { src: none }"));
    EXPECT_EQ(questions, 0);
}
