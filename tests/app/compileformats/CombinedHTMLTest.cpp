// The compile's combined HTML file over small compiled texts: page breaks as rules, footnotes and comments
// collected with links both ways, internal links, raw markup, link underlining; each file checked by xmllint
// and LibreOffice, its links matched against its ids. Then the images folder, a failed write keeping the
// previous output, the style element finder and the style sheet stored once.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "support/ExternalTool.h"
#include "support/ReadOnlyGuard.h"
#include "support/TextBuilders.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using compiletest::CompileEngineTest;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace combinedhtmltest {

// A path that cannot be opened gives an empty string, so a missing output fails the checks for
// wanted text instead of stopping the test here.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

Attributes body()
{
    return textbuilders::base();
}

Attributes with(std::initializer_list<Attributes::Entry> extra)
{
    return textbuilders::with(body(), extra);
}

// The attributes cover the whole appended string, so a text with mixed formatting is built from
// one call per run. Leaving them out gives plain body text.
void add(MutableAttributedString& text, const QString& string, const Attributes& attributes = body())
{
    text.append(AttributedString(string, attributes));
}

// The run that carries this attribute is the note itself: its characters stand in the text at the
// point of reference, and the compile moves them out and leaves a marker such as [1].
Attributes footnote()
{
    return with({{JXFootnoteAttributeName, 1}});
}

// Unlike footnote(), the run that gets these attributes is the commented word, which stays in the
// text. The note's own words travel inside the JXComment object held as the attribute's value.
Attributes comment(const QString& note)
{
    return with(
        {{JXCommentAttributeName, platform::identityValue(JXComment::create(AttributedString(note, body()), false))}});
}

// Every "#x" link of the HTML names an id the HTML holds.
::testing::AssertionResult linksFindTheirIDs(const QString& html)
{
    // The pattern needs "#" straight after the opening quote, so links to other sites are passed
    // over. The capture is the bare name, for example fn1 from href="#fn1".
    static const QRegularExpression href(QStringLiteral("href=\"#([^\"]*)\""));
    for (const QRegularExpressionMatch& match : href.globalMatch(html)) {
        // The closing quote is part of the search: id="fn12" does not satisfy a link to fn1. A
        // text without internal links passes.
        if (!html.contains(QStringLiteral("id=\"%1\"").arg(match.captured(1))))
            return ::testing::AssertionFailure() << "no id for #" << match.captured(1).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Adds a temporary folder to the engine and project of the base fixture. Each test gets its own
// folder, so the default name Book.html cannot meet the output of another test.
class CombinedHTML : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. A fatal failure on the next line keeps the test body
        // from running, so the tests need not check the folder themselves.
        CompileEngineTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // Returns the path whether or not the write worked. The check is an EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value. For a text with images the
    // returned path is a folder of that name, not a file.
    QString write(const AttributedString& text, const QString& name = QStringLiteral("Book.html"))
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(text, path));
        return path;
    }

    QTemporaryDir folder;
};

// One compiled text and what its HTML must show. The two lists are plain substring tests on the
// whole file, so their entries must match the written markup to the character, spaces included.
struct Case {
    const char* name;
    // Runs after the loop has reset the format and the link option, so a case may change the
    // engine's options here before its text is written.
    std::function<void(MutableAttributedString&)> build;
    QStringList htmlContains;
    QStringList htmlLacks;
    QString plainText; // what LibreOffice reads, white space collapsed; empty: not converted
};

// U+FEFF does not count as white space for simplified(), so it has to be taken out by hand. After
// that "One.\n\nTwo.\n" becomes "One. Two.", and the comparison does not depend on how LibreOffice
// lays out lines.
QString collapsed(QString text)
{
    text.replace(QChar(0xFEFF), QString());
    return text.simplified();
}

// Works in two stages. The loop writes and checks the HTML of each case, and the files with an
// expected plain text are then converted together and compared. A case that fails an EXPECT does
// not stop the ones after it.
TEST_F(CombinedHTML, compiledTextsBecomeValidLinkedHTML)
{
    REQUIRE_TOOL("xmllint");
    // Only this document goes into the link map below, while the back matter document stays out of
    // it. That difference alone decides which of the two links in the "document links" case
    // survives.
    const PLMBinderDocumentPointer compiled = item(project->scenes.at(0));
    const PLMBinderDocumentPointer notCompiled = item(project->backMatter);
    // The lambdas capture by reference and are called inside this function, while the documents
    // they use still exist. In the first case the form feed \x0c is the page break; the escape
    // ends before the T of "Two" because T is not a hexadecimal digit.
    const std::vector<Case> cases {
        {"page breaks as rules",
            [&](MutableAttributedString& text) { add(text, QStringLiteral("One.\n\x0cTwo.\n\x0cThree.")); },
            {QStringLiteral("<hr>")}, {QStringLiteral("PLM_HORIZ_RULE")}, QStringLiteral("One. Two. Three.")},
        {"two footnotes with their markers and anchors",
            [&](MutableAttributedString& text) {
                // The wanted strings name half of each link pair: the anchor fnlink1 with the link
                // to fn1, and the anchor fn2 with the link to fnlink2. linksFindTheirIDs then
                // demands the targets fn1 and fnlink2 as well.
                add(text, QStringLiteral("Alpha"));
                add(text, QStringLiteral(" First note. "), footnote());
                add(text, QStringLiteral(" beta"));
                add(text, QStringLiteral("Second note."), footnote());
                add(text, QStringLiteral(" gamma."));
            },
            {QStringLiteral("<a id=\"fnlink1\"></a>"), QStringLiteral("<a id=\"fn2\"></a>"),
                QStringLiteral("href=\"#fn1\""), QStringLiteral("href=\"#fnlink2\""), QStringLiteral("font: 8.0px"),
                QStringLiteral("<hr>"), QStringLiteral("First note.")},
            {QStringLiteral("PLM_ANCHOR")}, QStringLiteral("Alpha[1] beta[2] gamma. [1] First note. [2] Second note.")},
        {"notes at the endnotes marker, no rule",
            [&](MutableAttributedString& text) {
                add(text, QStringLiteral("Alpha"));
                add(text, QStringLiteral("Note."), footnote());
                // The marker sits between two lines of text, so the expected order "Notes: [1]
                // Note. After." shows that the notes replace it in place instead of going to the
                // end. The unwanted "<hr" has no closing bracket and so catches "<hr>" and "<hr
                // />" alike.
                add(text, QStringLiteral("\nNotes:\n<$--ENDNOTES-->\nAfter."));
            },
            {QStringLiteral("href=\"#fn1\"")}, {QStringLiteral("<hr"), QStringLiteral("ENDNOTES")},
            QStringLiteral("Alpha[1] Notes: [1] Note. After.")},
        {"a comment on Paris",
            [&](MutableAttributedString& text) {
                add(text, QStringLiteral("We met in "));
                // The word is expected twice in the plain text: once in its sentence without a
                // number, and once in front of the note as "Paris: Check".
                add(text, QStringLiteral("Paris"), comment(QStringLiteral("Check")));
                add(text, QStringLiteral(".\n<$--COMMENTS-->"));
            },
            {QStringLiteral("<a id=\"commentlink1\"></a>"), QStringLiteral("href=\"#comment1\""),
                QStringLiteral("<a id=\"comment1\"></a>"), QStringLiteral("href=\"#commentlink1\"")},
            {QStringLiteral("COMMENTS")}, QStringLiteral("We met in Paris. Paris: Check")},
        {"a comment set in its own font reads in the body's font",
            [&](MutableAttributedString& text) {
                QFont large = body().value(platform::FontAttributeName).value<QFont>();
                // A size that the other cases do not use. If the comment's own font reached the
                // output, the HTML would contain "31.0px", which this case forbids.
                large.setPointSizeF(31);
                const Attributes noteAttributes = with({{platform::FontAttributeName, QVariant::fromValue(large)}});
                add(text, QStringLiteral("We met in "));
                add(text, QStringLiteral("Paris"),
                    with({{JXCommentAttributeName,
                        platform::identityValue(
                            JXComment::create(AttributedString(QStringLiteral("Check"), noteAttributes), false))}}));
                add(text, QStringLiteral(".\n<$--COMMENTS-->"));
            },
            {QStringLiteral("href=\"#commentlink1\"")}, {QStringLiteral("31.0px")},
            QStringLiteral("We met in Paris. Paris: Check")},
        {"document links kept and dropped",
            [&](MutableAttributedString& text) {
                // The loop turns this option off before each case, so it is on for this case
                // alone.
                setProjectOption(PLMCompileProjectHTMLConvertPlumenerLinks, true);
                // The anchor name is typed by hand and must agree with the name the link map gives
                // to the first compiled document, doc1. With another name the link "#doc1" would
                // have no id to point at.
                add(text, QStringLiteral("{$PLM_ANCHOR::doc1$END_PLM_ANCHOR}Start "));
                add(text, QStringLiteral("kept"),
                    with({{platform::LinkAttributeName,
                        JXURLAdditions::plumenerLinkURLFromUniqueID(compiled->uniqueID())}}));
                add(text, QStringLiteral(" and "));
                // This link loses its target but keeps its words: "dropped" must still appear in
                // the plain text, while ">dropped</a>" and the plumener address must not appear in
                // the HTML.
                add(text, QStringLiteral("dropped"),
                    with({{platform::LinkAttributeName,
                        JXURLAdditions::plumenerLinkURLFromUniqueID(notCompiled->uniqueID())}}));
                add(text, QStringLiteral("."));
            },
            {QStringLiteral("<a id=\"doc1\"></a>"), QStringLiteral("href=\"#doc1\">kept</a>")},
            {QStringLiteral("plumener"), QStringLiteral(">dropped</a>")}, QStringLiteral("Start kept and dropped.")},
        {"raw markup as a paragraph and in a sentence",
            [&](MutableAttributedString& text) {
                add(text, QStringLiteral("Before.\n"));
                // Raw markup that fills a paragraph is expected on a line of its own without a
                // paragraph element around it, whereas the <b> run below stays inside its
                // sentence. The unwanted strings show that no "R^W" placeholder is left and that
                // the markup is not escaped.
                add(text, QStringLiteral("<div class=\"box\">Boxed</div>"),
                    with({{PLMCompileRawMarkupStyleAttributeName, true}}));
                add(text, QStringLiteral("\nSome "));
                add(text, QStringLiteral("<b>bold</b>"), with({{PLMCompileRawMarkupStyleAttributeName, true}}));
                add(text, QStringLiteral(" words."));
            },
            {QStringLiteral("  <div class=\"box\">Boxed</div>\n"), QStringLiteral("Some <b>bold</b> words.")},
            {QStringLiteral("R^W"), QStringLiteral("&lt;b&gt;")}, QStringLiteral("Before. Boxed Some bold words.")},
        {"link underlining off",
            [&](MutableAttributedString& text) {
                // The options are read as a copy, so the change takes effect only once the whole
                // map is set again. No plain text is given, because the point here is the three
                // style rules, which LibreOffice's text output would not show.
                QVariantMap format = engine->formatCompileOptions();
                format.insert(PLMCompileFormatUnderlineHTMLAndPrintedLinks, false);
                engine->setFormatCompileOptions(format);
                add(text, QStringLiteral("A "));
                add(text, QStringLiteral("link"),
                    with({{platform::LinkAttributeName, QStringLiteral("https://example.org")}}));
            },
            {QStringLiteral("a:link {text-decoration:none;}\na:visited {text-decoration:none;}\na:hover "
                            "{text-decoration:none;}\n")},
            {}, {}},
    };
    // Both lists grow together, so index i means the same case in each. Cases without an expected
    // text are in neither.
    QStringList converted;
    QStringList expectedTexts;
    for (qsizetype i = 0; i < qsizetype(cases.size()); ++i) {
        const Case& entry = cases.at(i);
        SCOPED_TRACE(entry.name);
        // The reset must come before build(), which may set options of its own. Done afterwards,
        // it would undo them.
        useFormat({}, {});
        setProjectOption(PLMCompileProjectHTMLConvertPlumenerLinks, false);
        MutableAttributedString text;
        entry.build(text);
        // The case is picked by the start of its name, so renaming it means changing this test
        // too. The map has to be in place before write(), which turns the links into anchors.
        if (QString(entry.name).startsWith(QStringLiteral("document links")))
            engine->updateDocumentLinkMapForHTMLFormatsWithBinderDocuments({compiled});
        // Taken before the write, so that a change the engine makes to the caller's text shows up.
        // Only the characters are compared, not the attributes.
        const AttributedString before = text;
        // The number keeps the names apart. LibreOffice puts its results in one folder under the
        // same base names, where equal names would overwrite each other.
        const QString path = write(text, QStringLiteral("case%1.html").arg(i));
        EXPECT_EQ(text.string(), before.string()) << "the compiled text is not changed";
        const QString html = readAll(path);
        for (const QString& wanted : entry.htmlContains)
            EXPECT_TRUE(html.contains(wanted)) << wanted.toStdString() << "\n" << html.toStdString();
        for (const QString& unwanted : entry.htmlLacks)
            EXPECT_FALSE(html.contains(unwanted)) << unwanted.toStdString() << "\n" << html.toStdString();
        EXPECT_TRUE(linksFindTheirIDs(html));
        // The empty error output is checked besides the exit code, because the HTML parser of
        // xmllint can report a mistake, recover from it and still end with 0.
        const testtools::ToolResult lint = testtools::runTool(
            QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), path});
        EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
        EXPECT_TRUE(lint.standardError.isEmpty()) << lint.standardError.toStdString();
        if (!entry.plainText.isEmpty()) {
            converted << path;
            expectedTexts << entry.plainText;
        }
    }

    // Without LibreOffice a local run ends here with the HTML checks already done. In CI the
    // missing program is a failure, so that the second stage cannot drop out unnoticed.
    if (testtools::findTool(QStringLiteral("soffice")).isEmpty()) {
        if (testtools::runningInCI())
            FAIL() << "soffice is missing in CI";
        return;
    }
    const QString out = folder.filePath(QStringLiteral("txt"));
    QDir().mkpath(out);
    // All files go through one call, so the slow start of LibreOffice is paid once and not per
    // case.
    const testtools::ToolResult result = testtools::convertWithLibreOffice(converted, QStringLiteral("txt"), out);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    for (qsizetype i = 0; i < converted.size(); ++i) {
        // The result is found by base name: case0.html is read back from txt/case0.txt.
        const QString txt = QDir(out).filePath(QFileInfo(converted.at(i)).completeBaseName() + QStringLiteral(".txt"));
        EXPECT_EQ(collapsed(readAll(txt)).toStdString(), expectedTexts.at(i).toStdString())
            << converted.at(i).toStdString();
    }
}

QByteArray pngData()
{
    return testpictures::png(QSize(30, 20), Qt::darkGreen);
}

// The attachment character stands for the picture, and its attribute holds the file. The file's
// name climbs two folders up on purpose, to see where the compile puts a picture whose name
// contains a path.
MutableAttributedString textWithImage()
{
    MutableAttributedString text;
    add(text, QStringLiteral("Picture:\n"));
    text.append(AttributedString(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName,
            QVariant::fromValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngData(), QStringLiteral("../../escape.png"))))}}));
    add(text, QStringLiteral("\nEnd."));
    return text;
}

TEST_F(CombinedHTML, aTextWithAnImageBecomesAFolderWithItsImages)
{
    REQUIRE_TOOL("identify");
    const QString path = write(textWithImage());
    // With a picture in the text, the path asked for becomes a folder. The HTML lies inside it
    // under the same name, next to an Images folder.
    ASSERT_TRUE(QFileInfo(path).isDir());
    const QString html = readAll(QDir(path).filePath(QStringLiteral("Book.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"Images/"))) << html.toStdString();
    const QStringList images = QDir(QDir(path).filePath(QStringLiteral("Images"))).entryList(QDir::Files);
    ASSERT_EQ(images.size(), 1);
    // Joined unchanged, Book.html/Images/../../escape.png would resolve to escape.png directly in
    // the temporary folder. The picture must be the one file in Images instead.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("escape.png"))));
    for (const QString& image : images) {
        // identify has to read the file as an image, so a file that is present but damaged fails
        // as well.
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("identify"), {QDir(path).filePath(QStringLiteral("Images/") + image)});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }
    // Compiling again over the folder without images leaves one file.
    MutableAttributedString plain;
    add(plain, QStringLiteral("Plain."));
    // The default name is used again, so this write meets the folder left by the first one and
    // must replace it with a regular file.
    write(plain);
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(CombinedHTML, aFailedWriteKeepsThePreviousOutput)
{
    const QString sub = folder.filePath(QStringLiteral("locked"));
    // A folder of its own, so that it can be made read-only below while the fixture's temporary
    // folder stays writable.
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = QDir(sub).filePath(QStringLiteral("Book.html"));
    MutableAttributedString first;
    add(first, QStringLiteral("First compile."));
    ASSERT_TRUE(engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(first, path));
    // A folder that cannot hold the file, for any user (root included): a path under a regular file.
    const QString underAFile = QDir(path).filePath(QStringLiteral("Book.html"));
    // Book.html is a regular file by now, so nothing can be created beneath it. The failed attempt
    // must also leave that file as it was.
    EXPECT_FALSE(engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(first, underAFile));
    EXPECT_TRUE(readAll(path).contains(QStringLiteral("First compile.")));
    {
        // The inner block limits how long the guard lives: it ends before the test does, and so
        // before the temporary folder is removed.
        ReadOnlyGuard guard(sub);
        REQUIRE_READ_ONLY(guard);
        // Both kinds of output are tried, the folder made for a text with a picture and the single
        // file. Neither may harm the earlier file when it fails.
        for (const AttributedString& text : {AttributedString(textWithImage()), AttributedString(first)}) {
            EXPECT_FALSE(engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(text, path));
            EXPECT_TRUE(readAll(path).contains(QStringLiteral("First compile.")));
        }
    }
}

// Ranges are start and length. In the first row <head> takes 6 characters and the opening tag 23,
// so the content starts at 29. Its 4 characters and the closing tag's 8 end at 41, which makes the
// element 35 long.
TEST(CombinedHTMLHelpers, styleElementAndItsContent)
{
    struct {
        const char* html;
        Range element;
        Range inner;
    } const cases[] {
        {"<head><style type=\"text/css\">p {}</style></head>", Range(6, 35), Range(29, 4)},
        {"<STYLE media=all>x</Style>", Range(0, 26), Range(17, 1)},
        {"<style>p {}</style>", Range::notFound(), Range::notFound()},
        {"<style type=\"x\">p {}", Range::notFound(), Range::notFound()},
    };
    for (const auto& entry : cases) {
        Range inner;
        EXPECT_EQ(PLMCompileDraftHelper::styleRangeForHTMLString_innerRange(QString::fromUtf8(entry.html), &inner),
            entry.element)
            << entry.html;
        // Checked for the misses too: when no element is found, the inner range has to read as not
        // found as well.
        EXPECT_EQ(inner, entry.inner) << entry.html;
    }
}

// The calls build on each other and their order matters. The same CSS gives back the first file,
// different CSS gets the next free name, and the files made here serve the later checks.
TEST(CombinedHTMLHelpers, aStyleSheetIsStoredOnce)
{
    QTemporaryDir base;
    using Helper = PLMCompileDraftHelper;
    EXPECT_EQ(Helper::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(QStringLiteral("p {}"), base.path()),
        QStringLiteral("css/stylesheet.css"));
    EXPECT_EQ(Helper::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(QStringLiteral("p {}"), base.path()),
        QStringLiteral("css/stylesheet.css"));
    EXPECT_EQ(Helper::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(QStringLiteral("h1 {}"), base.path()),
        QStringLiteral("css/stylesheet1.css"));
    EXPECT_EQ(readAll(base.filePath(QStringLiteral("css/stylesheet1.css"))), QStringLiteral("h1 {}"));
    // The base path is now the style sheet written by the first call. No css folder can be made
    // under a regular file, so the result is empty and not a path.
    EXPECT_FALSE(Helper::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
        QStringLiteral("p {}"), base.filePath(QStringLiteral("css/stylesheet.css")))
                     .has_value());
}

// Each of the three paragraphs tests one replacement. Raw markup and the rule take the place of
// their whole paragraph, while the anchor is put inside its paragraph and leaves the "x" before it
// alone.
TEST(CombinedHTMLHelpers, theFinishingPassResolvesManyMarkersInOneGo)
{
    QString html
        = QStringLiteral("<p>{R^W1}</p>\n<p>x {$PLM_ANCHOR::a$END_PLM_ANCHOR}</p>\n<p>{$PLM_HORIZ_RULE}</p>\n");
    const QString finished
        = PLMCompileCombinedHTML::finishedCombinedHTML(html, {{QStringLiteral("{R^W1}"), QStringLiteral("<raw/>")}},
            {{platform::ExcludedElementsDocumentAttribute, QStringList {QStringLiteral("FONT")}}}, true);
    EXPECT_EQ(finished, QStringLiteral("<raw/>\n<p>x <a id=\"a\"></a></p>\n<hr />\n"));
}

} // namespace combinedhtmltest
