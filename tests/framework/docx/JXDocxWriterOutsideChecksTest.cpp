// A formatted text written as DOCX and checked by outside readers: the schema of the parts, the package's
// relationships, LibreOffice's text and ODT conversions and python-docx.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Alert.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextTab.h"
#include "platform/text/io/DocumentAttributes.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;

namespace docxoutsidechecks {

// Wraps the font in a QVariant, the form in which attribute values are stored. The family is the
// same for all runs of the sample, so they differ in size, weight and slant alone.
QVariant fontValue(double size, bool bold = false, bool italic = false)
{
    return QVariant::fromValue(textbuilders::font(QStringLiteral("Liberation Serif"), size, bold, italic));
}

// Starts from the writer's zero style and adds one left tab at 28 points. Both the heading and the
// document defaults use it, so the heading agrees with the defaults and the body, built without
// the tab, differs from them.
ParagraphStyle withTab()
{
    ParagraphStyle style = JXDocxWriter::zeroParagraphStyle();
    style.setTabStops({platform::TextTab(platform::TextAlignment::Left, 28)});
    return style;
}

// The document defaults hold a tab at 28 points, which the body style clears.
struct Sample {
    MutableAttributedString text;
    QVariantMap attributes;
};

// Builds the text and its document attributes from the same attribute sets: each set goes into a
// style definition and also onto the runs that name that style. The runs therefore agree with
// their style except where a link, a kerning or a character style is added. The tests compare
// exact strings and numbers from here, so a changed word, name or measure must be changed there
// too.
Sample sample()
{
    ParagraphStyle heading = withTab();
    heading.setParagraphSpacing(12);
    ParagraphStyle body = JXDocxWriter::zeroParagraphStyle();
    // 36.99 points are 739.8 twentieths, a length that is deliberately not whole in the file's
    // unit. The head and first-line indents are equal, so the first line has no indent of its own.
    body.setHeadIndent(36.99);
    body.setFirstLineHeadIndent(36.99);
    // A positive tail indent is measured from the left edge of the text. With the writer's default
    // Letter page and 72-point margins the text is 612 - 144 = 468 points wide, so 400 leaves 68
    // points at the right, the 1360 twentieths expected of LibreOffice.
    body.setTailIndent(400);
    // Equal minimum and maximum heights make the line height exact: 14 points, or 280 twentieths.
    body.setMinimumLineHeight(14);
    body.setMaximumLineHeight(14);
    const Attributes headingAttributes {{platform::FontAttributeName, fontValue(16, true)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(heading)},
        {JXDocxParagraphOutlineLevelAttributeName, 0}};
    const Attributes bodyAttributes {{platform::FontAttributeName, fontValue(12)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(body)}};
    // A character style holds no paragraph style, so the font is its one attribute.
    const Attributes emphasisAttributes {{platform::FontAttributeName, fontValue(12, false, true)}};
    // The map keys are identifiers, the names inside are what a reader sees. Runs and the
    // next-style entry refer to the key ("B"), while the outside tools report the name ("Body").
    const QVariantMap paragraphStyles {
        {QStringLiteral("H"),
            QVariantMap {{JXDocxStyleName, QStringLiteral("Heading 1")},
                {JXDocxStyleAttributes, QVariant::fromValue(headingAttributes)}, {JXDocxStyleAffectsFont, true},
                {JXDocxStyleAffectsFontSize, true}, {JXDocxParagraphStyleAffectsCharacterAttributes, true},
                {JXDocxStyleNextStyleIdentifier, QStringLiteral("B")}}},
        {QStringLiteral("B"),
            QVariantMap {{JXDocxStyleName, QStringLiteral("Body")},
                {JXDocxStyleAttributes, QVariant::fromValue(bodyAttributes)}, {JXDocxStyleAffectsFont, true},
                {JXDocxStyleAffectsFontSize, true}}},
    };
    const QVariantMap characterStyles {{QStringLiteral("E"),
        QVariantMap {{JXDocxStyleName, QStringLiteral("Emphasis")},
            {JXDocxStyleAttributes, QVariant::fromValue(emphasisAttributes)}}}};

    // The run attributes are copies, so the style identifier and the bookmark added to them do not
    // get into the style definitions above.
    Attributes inHeading = headingAttributes;
    inHeading.insert(JXDocxParagraphStyleAttributeName, QStringLiteral("H"));
    // This name is the target of the internal link and of the page reference further down. All
    // three must be spelled alike, and the LibreOffice test looks for the same name as a bookmark
    // and as a link.
    inHeading.insert(JXDocxBookmarkAttributeName, QStringLiteral("ChapterOne"));
    Attributes inBody = bodyAttributes;
    inBody.insert(JXDocxParagraphStyleAttributeName, QStringLiteral("B"));
    MutableAttributedString text;
    textbuilders::append(text, QStringLiteral("Chapter One\n"), inHeading);
    // U+2028 breaks the line without ending the paragraph; the text conversion is expected to show
    // it as a newline. The newlines that end paragraphs are the one after the heading and the last
    // one of the text, which makes two paragraphs.
    textbuilders::append(text, QStringLiteral("Rain\tfell\u2028on the roof. "), inBody);
    // Built on the body attributes, so the run stays in its "B" paragraph. The italic font is set
    // beside the character style so that run and style agree.
    Attributes emphasis = textbuilders::with(inBody,
        {{JXDocxCharacterStyleAttributeName, QStringLiteral("E")},
            {platform::FontAttributeName, fontValue(12, false, true)}});
    textbuilders::append(text, QStringLiteral("Softly"), emphasis);
    textbuilders::append(text, QStringLiteral(" and "), inBody);
    textbuilders::append(
        text, QStringLiteral("tight"), textbuilders::with(inBody, {{platform::KernAttributeName, -0.25}}));
    textbuilders::append(text, QStringLiteral(". See "), inBody);
    // A web address given as a QUrl needs a relationship in the package, the one r:id that the
    // schema test counts.
    textbuilders::append(text, QStringLiteral("the site"),
        textbuilders::with(inBody, {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/rain"))}}));
    textbuilders::append(text, QStringLiteral(", "), inBody);
    // The bkmklink scheme points to a bookmark of the same document. It must come out as an
    // internal link, "#ChapterOne" in the ODT, and takes no relationship.
    textbuilders::append(text, QStringLiteral("the chapter"),
        textbuilders::with(inBody, {{platform::LinkAttributeName, QStringLiteral("bkmklink://ChapterOne")}}));
    textbuilders::append(text, QStringLiteral(" on page "), inBody);
    // The "1" is the text shown for a page-number field. A reader may work the number out again,
    // which is why the plain-text check ends just before it.
    textbuilders::append(text, QStringLiteral("1"),
        textbuilders::with(inBody, {{JXDocxPageRefFieldAttributeName, QStringLiteral("ChapterOne")}}));
    textbuilders::append(text, QStringLiteral(".\n"), inBody);

    // The keywords go in as a list and are expected back as one string, "rain, roof". The default
    // paragraph attributes carry the tab that the body style has to clear.
    const QVariantMap attributes {{platform::TitleDocumentAttribute, QStringLiteral("The Rain")},
        {platform::AuthorDocumentAttribute, QStringLiteral("Ann Author")},
        {platform::KeywordsDocumentAttribute, QStringList {QStringLiteral("rain"), QStringLiteral("roof")}},
        {JXDocxParagraphStyles, paragraphStyles}, {JXDocxCharacterStyles, characterStyles},
        {JXDocxDefaultParagraphAttributes,
            QVariant::fromValue(Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(withTab())}})},
        {JXDocxDefaultCharacterAttributes,
            QVariant::fromValue(Attributes {{platform::FontAttributeName, fontValue(12)}})}};
    return {text, attributes};
}

// A length of an ODT attribute ("0.5137in", "1.305cm", "-0.088pt") in twentieths of a point.
double twipsOf(const QString& length)
{
    // The pattern is anchored at both ends, so an empty string, a percentage or a unit outside the
    // four listed does not match.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^(-?[0-9.]+)(in|cm|mm|pt)$")).match(length);
    // NaN fails every EXPECT_NEAR, so a missing style or attribute shows up as a failed check
    // instead of passing for a length of zero.
    if (!match.hasMatch())
        return qQNaN();
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    // Everything goes through points: "0.5137in" is 0.5137 * 72 = 36.99 points, which the return
    // line turns into about 739.7 twentieths.
    const double points = unit == u"in" ? value * 72
        : unit == u"cm"                 ? value * 72 / 2.54
        : unit == u"mm"                 ? value * 72 / 25.4
                                        : value;
    return points * 20;
}

} // namespace docxoutsidechecks

// Holds what the tests share: a temporary folder from the base class, an alert presenter that
// answers without a dialog, and the sample written to disk. The tests that start from a file call
// writeSample, while the schema test asks the writer for its parts directly.
class JXDocxWriterOutsideChecksTest : public TemporaryFolderTest {
protected:
    // The sample's page reference brings up the page-number warning, answered here.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The presenter is set for the whole process, and setPresenter hands back the one it
        // replaces. That one must be kept for TearDown, or later tests would go on with this
        // silent answer.
        m_previousPresenter
            = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response {}; });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousPresenter);
        TemporaryFolderTest::TearDown();
    }
    platform::Alert::Presenter m_previousPresenter;

    QString writeSample()
    {
        const docxoutsidechecks::Sample s = docxoutsidechecks::sample();
        const QString path = pathFor(QStringLiteral("Rain.docx"));
        platform::Error error;
        // ASSERT_TRUE cannot be used in a function that returns a value. After a failure the path
        // is still returned, and the steps that read the file then fail as well.
        EXPECT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(s.text, path, s.attributes, &error))
            << error.localizedRecoverySuggestion().toStdString();
        return path;
    }
    QByteArray entry(const QString& zipPath, const QString& name)
    {
        return testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral(
                    "import zipfile,sys; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                zipPath, name})
            .standardOutput;
    }
};

// Every part passes the schema, and every relationship the main document names is in its relationships.
TEST_F(JXDocxWriterOutsideChecksTest, PartsPassTheSchemaAndRelationshipsResolve)
{
    // The parts are taken straight from the writer, without zipping them. The document attributes
    // and the writer settings are both set before packageParts is called.
    const docxoutsidechecks::Sample s = docxoutsidechecks::sample();
    JXDocxWriter writer(s.text);
    writer.setDocumentAttributes(s.attributes);
    writer.applyWriterSettings(s.attributes);
    QMap<QString, QByteArray> parts;
    for (const auto& [name, data] : writer.packageParts())
        parts.insert(name, data);
    // Comes before the tool is asked for, so it is checked whether or not xmllint is there. It
    // also keeps the loop below from passing on an empty map.
    ASSERT_TRUE(parts.contains(QStringLiteral("word/styles.xml")));
    REQUIRE_TOOL("xmllint");
    // With the variable unset, QDir stands for the current directory and the schema is looked for
    // relative to it.
    const QString schema
        = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("docx/wordprocessingml.rng"));
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(it.value(), schema)) << it.key().toStdString();
    const QString rels = QString::fromUtf8(parts.value(QStringLiteral("word/_rels/document.xml.rels")));
    const QString document = QString::fromUtf8(parts.value(QStringLiteral("word/document.xml")));
    QRegularExpressionMatchIterator ids = QRegularExpression(QStringLiteral("r:id=\"([^\"]+)\"")).globalMatch(document);
    int count = 0;
    while (ids.hasNext()) {
        const QString id = ids.next().captured(1);
        // The closing quote is part of the search, so "rId1" is not found inside "rId10".
        EXPECT_TRUE(rels.contains(QStringLiteral("Id=\"%1\"").arg(id))) << id.toStdString();
        ++count;
    }
    // The external link is the one user of r:id, since the sample has no headers or footers. The
    // count also keeps the loop from passing because it found nothing to check.
    EXPECT_EQ(count, 1);
}

// LibreOffice reads the text with its tabs and breaks, and each paragraph with its settings, style and link.
TEST_F(JXDocxWriterOutsideChecksTest, LibreOfficeReadsTheTextTheFormattingAndTheStyles)
{
    REQUIRE_TOOL("soffice");
    const QString path = writeSample();
    const QString out = pathFor(QStringLiteral("converted"));
    QDir().mkpath(out);
    // The filter name carries the encoding, so the result is UTF-8 whatever the locale.
    // LibreOffice keeps the base name and changes the extension, hence Rain.txt here and Rain.fodt
    // below.
    ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), out).exitCode, 0);
    QFile txt(out + QStringLiteral("/Rain.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString plain = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(plain.contains(QStringLiteral("Chapter One"))) << plain.toStdString();
    EXPECT_TRUE(
        plain.contains(QStringLiteral("Rain\tfell\non the roof. Softly and tight. See the site, the chapter on page ")))
        << plain.toStdString();

    // Flat ODT is a single XML file, so styles and content can be searched as one string without
    // unpacking.
    ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("fodt"), out).exitCode, 0);
    QFile fodt(out + QStringLiteral("/Rain.fodt"));
    ASSERT_TRUE(fodt.open(QIODevice::ReadOnly));
    const QString odt = QString::fromUtf8(fodt.readAll());
    // Cuts the text from the style's name to the end of that style element and takes the
    // attribute's first value there. An unknown style or attribute gives an empty string, which
    // twipsOf turns into NaN.
    const auto attributeOf = [&odt](const QString& styleName, const QString& attribute) -> QString {
        const qsizetype at = odt.indexOf(QStringLiteral("style:name=\"%1\"").arg(styleName));
        if (at < 0)
            return {};
        const qsizetype end = odt.indexOf(QStringLiteral("</style:style>"), at);
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("%1=\"([^\"]*)\"").arg(QRegularExpression::escape(attribute)))
                  .match(odt.mid(at, end - at));
        return match.captured(1);
    };
    // The body style: left 36.99 pt truncated to 739 twips, the tail to 1360, exactly 14 points a line.
    using docxoutsidechecks::twipsOf;
    EXPECT_NEAR(twipsOf(attributeOf(QStringLiteral("Body"), QStringLiteral("fo:margin-left"))), 739, 1.5)
        << odt.toStdString();
    EXPECT_NEAR(twipsOf(attributeOf(QStringLiteral("Body"), QStringLiteral("fo:margin-right"))), 1360, 1.5);
    EXPECT_NEAR(twipsOf(attributeOf(QStringLiteral("Body"), QStringLiteral("fo:line-height"))), 280, 1.5);
    // LibreOffice writes a space in an internal style name as _20_, its hexadecimal code, and
    // keeps the readable name as the display name.
    EXPECT_TRUE(odt.contains(QStringLiteral("style:name=\"Heading_20_1\" style:display-name=\"Heading 1\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("style:name=\"Emphasis\"")));
    // A paragraph either names the style itself or, when it has formatting of its own, an
    // automatic style whose parent is "Body". Both show that the style was kept.
    EXPECT_TRUE(odt.contains(QStringLiteral("text:style-name=\"Body\""))
        || odt.contains(QStringLiteral("style:parent-style-name=\"Body\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("xlink:href=\"https://example.org/rain\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("xlink:href=\"#ChapterOne\"")));
    EXPECT_TRUE(odt.contains(QStringLiteral("text:bookmark-start text:name=\"ChapterOne\"")));
    // The kerning of -0.25 points: -5 twips of letter spacing.
    const QRegularExpressionMatch spacing
        = QRegularExpression(QStringLiteral("fo:letter-spacing=\"([^\"]+)\"")).match(odt);
    // Stops here without a match, since the next check needs the captured value. The message shows
    // the start of the automatic styles, where LibreOffice puts the formatting of single runs.
    ASSERT_TRUE(spacing.hasMatch())
        << odt.mid(odt.indexOf(QStringLiteral("<office:automatic-styles"))).left(6000).toStdString();
    EXPECT_NEAR(twipsOf(spacing.captured(1)), -5, 0.5);
    // The tab at 28 points of the defaults is cleared in the body style.
    const qsizetype body = odt.indexOf(QStringLiteral("style:name=\"Body\""));
    const QString bodyStyle = odt.mid(body, odt.indexOf(QStringLiteral("</style:style>"), body) - body);
    // A cleared tab may appear as a deleted stop or not at all. The space after "style:tab-stop"
    // keeps the enclosing "style:tab-stops" element from counting as a stop.
    EXPECT_TRUE(bodyStyle.contains(QStringLiteral("style:type=\"delete\""))
        || !bodyStyle.contains(QStringLiteral("style:tab-stop ")))
        << bodyStyle.toStdString();
}

// python-docx reads the document properties and the styles by name.
TEST_F(JXDocxWriterOutsideChecksTest, PythonDocxReadsPropertiesAndStyleNames)
{
    // Debian's interpreter, where python3-docx is installed, before any other on the path.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    if (testtools::findTool(python).isEmpty())
        REQUIRE_TOOL("python3");
    const QString path = writeSample();
    // The script prints three lines: the properties, the sorted style names and the style of each
    // paragraph. The bar separates the values because style names hold spaces and the keywords
    // hold a comma.
    const testtools::ToolResult result = testtools::runTool(python,
        {QStringLiteral("-c"),
            QStringLiteral("import docx,sys\n"
                           "d = docx.Document(sys.argv[1])\n"
                           "p = d.core_properties\n"
                           "print(p.title, p.author, p.keywords, sep='|')\n"
                           "print(*sorted(s.name for s in d.styles), sep='|')\n"
                           "print(*[q.style.name for q in d.paragraphs], sep='|')\n"),
            path});
    // A missing python-docx skips the test on a developer's machine but fails it in CI, where the
    // check would otherwise drop out unnoticed. Any other error of the script reaches the
    // exit-code check below.
    if (result.exitCode != 0 && result.standardError.contains("No module named 'docx'")) {
        if (testtools::runningInCI())
            FAIL() << "python3-docx is missing in CI";
        GTEST_SKIP() << "python3-docx is not installed";
    }
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList lines = QString::fromUtf8(result.standardOutput).split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("The Rain|Ann Author|rain, roof"));
    // The list is exact, so an added style breaks it. "Normal" and "Default Paragraph Font" are
    // not in the sample; the writer puts them in.
    EXPECT_EQ(lines.at(1), QStringLiteral("Body|Default Paragraph Font|Emphasis|Heading 1|Normal"));
    // Two names mean two paragraphs: the newline at the end of the text must not give an empty
    // third one.
    EXPECT_EQ(lines.at(2), QStringLiteral("Heading 1|Body"));
}
