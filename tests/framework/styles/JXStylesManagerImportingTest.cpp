/*
 * Tests how a styles manager takes in styles from another project, an RTF file or a DOCX file, and
 * what then ends up in memory, on disk and in the user's alerts. The fixture answers alerts
 * through a presenter the tests can steer, while a small delegate names the styles file and
 * records callbacks. Each test begins with three saved project styles. Some tests call
 * stylesForImportAtPath to see what is read from a file; others use importStylesAtPath_window or
 * importStyles_option to see how styles are merged. The DOCX test takes its expected counts from
 * the XML inside the package, not from the manager.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/PackageRTFCodecScope.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using styletests::font;

// Plays the project's part for the manager. The path is a plain field, so a test can point saving
// at another place after the fixture is set up.
class RedefinitionDelegate : public JXStylesManagerDelegate {
public:
    QString path;
    QStringList redefined;
    int failedSaves = 0;
    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override { return path; }
    bool stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
        JXStylesManager&, const QStringList& ids, JXBaseTextView*, const QHash<QString, JXStyleRef>&) override
    {
        // IDs pile up across calls, so a test that imports more than once has to clear the list
        // between imports.
        redefined += ids;
        return true;
    }
    void stylesManagerDidFailToSaveStyles(JXStylesManager&, const QString&, const platform::Error&) override
    {
        ++failedSaves;
    }
};

// Builds a style with both font flags on, so that font and size belong to its formatting. In the
// expected texts the types appear as numbers: ParagraphAndCharacter is 0, Character is 1 and
// Paragraph is 2.
JXStyleRef made(const QString& uuid, const QString& name, qint64 type, int size, const QString& shortcut = {},
    const QString& next = {})
{
    JXStyleRef style = JXStyle::create();
    style->setUUID(uuid);
    style->setName(name);
    style->setType(type);
    style->setAffectsFont(true);
    style->setAffectsFontSize(true);
    style->setAttributes({{platform::FontAttributeName, font("DejaVu Serif", size)}});
    // An empty argument leaves the key unset instead of storing an empty shortcut; the next style
    // below is treated the same way.
    if (!shortcut.isEmpty())
        style->setShortcut(shortcut);
    if (!next.isEmpty())
        style->setNextStyleUUID(next);
    return style;
}

class StylesImportTest : public TemporaryFolderTest {
protected:
    UsingPackageRTFCodec codec;
    RedefinitionDelegate delegate;
    JXStylesManager manager;
    QStringList alerts; // "message / informative"
    platform::Alert::Presenter previousAlerts;
    // The button pressed when the user is asked whether to import just the styles in use. The
    // first button means the active styles, the second all of them.
    qint64 activeStylesAnswer = platform::AlertFirstButtonReturn;

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText + QStringLiteral(" / ") + alert.informativeText);
            platform::Alert::Response response;
            // Only the question whose first button is "Import Active Styles" gets the scripted
            // answer. Every other alert is recorded and receives a default response.
            if (alert.buttonTitles().value(0) == QStringLiteral("Import Active Styles"))
                response.code = activeStylesAnswer;
            return response;
        });
        // The path has to be in place before the save below, since the manager asks its delegate
        // where the styles file is.
        delegate.path = pathFor(QStringLiteral("styles.xml"));
        manager.setDelegate(&delegate);
        manager.setStyles({made("H", "Heading 1", JXStyleType::ParagraphAndCharacter, 18),
            made("Q", "Quote", JXStyleType::Character, 12), made("B", "Body", JXStyleType::Paragraph, 12, "3")});
        // Writes the list out so that file and memory agree at the start; tests that reload or
        // compare with the file depend on this.
        manager.saveStylesToDisk(manager.styles());
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(previousAlerts);
        // The conflict test installs a lambda that holds its local variables by reference, so it
        // must be gone once that test's body has returned.
        JXStylesManager::setImportStylesSheetPresenter(nullptr);
    }

    // Gives one line per style in list order: name, type, shortcut and the name of the next style.
    // The next style's UUID is looked up in the manager, so an ID that no style has prints as
    // nothing. The fixture's Body becomes "Body|2|3|".
    QString describeStyles() const
    {
        QStringList lines;
        for (const JXStyleRef& style : manager.styles()) {
            const JXStyleRef next = manager.styleWithID(style->nextStyleUUID());
            lines.append(QStringLiteral("%1|%2|%3|%4")
                             .arg(style->name())
                             .arg(style->type())
                             .arg(style->shortcut(), next ? next->name() : QString()));
        }
        return lines.join(u'\n');
    }
};

TEST_F(StylesImportTest, OptionsKeepReplaceOrRenameConflicts)
{
    // Imported: a paragraph "Quote" over the project's character "Quote", a redefined "Heading 1" whose next
    // style is that "Quote", and "Notes" with the project's shortcut 3 and a next style not imported.
    const JXStyleList imported = {made("iq", "quote", JXStyleType::ParagraphAndCharacter, 14),
        made("ih", "HEADING 1", JXStyleType::Paragraph, 24, {}, "iq"),
        made("in", "Notes", JXStyleType::ParagraphAndCharacter, 10, "3", "elsewhere")};
    // The paragraph "quote" is no conflict for the character "Quote", yet the name is taken, so it
    // arrives as "quote (1)" under all three options. "HEADING 1" does conflict: it is dropped, or
    // takes over the place of "Heading 1", or is added as "HEADING 1 (1)". Its next style is the
    // project's "Quote" when replacing and the renamed "quote (1)" when everything is imported.
    // "Notes" loses shortcut 3 because Body holds it.
    struct Case {
        qint64 option;
        const char* expected;
        QStringList redefined;
    } cases[] = {
        {JXStylesManager::ImportKeepExisting, "Heading 1|0||\nQuote|1||\nBody|2|3|\nquote (1)|0||\nNotes|0||", {}},
        {JXStylesManager::ImportReplaceExisting, "HEADING 1|2||Quote\nQuote|1||\nBody|2|3|\nquote (1)|0||\nNotes|0||",
            {"H"}},
        {JXStylesManager::ImportEverything,
            "Heading 1|0||\nQuote|1||\nBody|2|3|\nquote (1)|0||\nHEADING 1 (1)|2||quote (1)\nNotes|0||", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case needs the three original styles and their file again, because the import
        // before it changed both.
        SetUp();
        // SetUp leaves the delegate's record alone, so IDs from the previous option would
        // otherwise be counted here.
        delegate.redefined.clear();
        int definitionPosts = 0;
        // One import posts once, however many styles it brings, and also when keeping existing
        // styles leaves none redefined.
        platform::ObserverToken token = platform::observe(JXStylesManagerDidUpdateStyleDefinitionsNotification,
            &manager, [&](const platform::Notification&) { ++definitionPosts; });
        EXPECT_TRUE(manager.importStyles_option(imported, c.option));
        EXPECT_EQ(describeStyles(), QString::fromUtf8(c.expected));
        EXPECT_EQ(delegate.redefined, c.redefined);
        EXPECT_EQ(definitionPosts, 1);
        // Names are matched without regard to case: after replacing, the style is called "HEADING
        // 1" and is still found. It keeps the project's UUID "H", not the imported "ih", so
        // references to it by ID stay valid.
        EXPECT_EQ(manager.styleWithName("Heading 1")->uuid(), QStringLiteral("H"));
        // What was saved is what is in memory.
        EXPECT_EQ(JXStylesManager::stylesFromXMLAtURL(delegate.path)->size(), manager.styles().size());
        EXPECT_EQ(imported[1]->uuid(), QStringLiteral("ih")) << "the imported list itself is not changed";
        TearDown();
    }
}

TEST_F(StylesImportTest, UniqueNames)
{
    // The second name differs in case from what the tests ask for, and the last two end in
    // brackets that hold no plain number.
    manager.setStyles({made("1", "Heading", 0, 12), made("2", "heading (1)", 0, 12), made("3", "Notes (a)", 0, 12),
        made("4", "Take (x1)", 0, 12)});
    // A trailing number in brackets counts as a counter and is raised: "Heading (1)" gives
    // "Heading (2)", not "Heading (1) (1)". "(a)" and "(x1)" are part of the name, so a new
    // counter follows them. A free name comes back unchanged, and an empty one becomes "New
    // Style".
    const std::pair<const char*, const char*> cases[] = {{"Heading", "Heading (2)"}, {"Heading (1)", "Heading (2)"},
        {"Notes (a)", "Notes (a) (1)"}, {"Take (x1)", "Take (x1) (1)"}, {"Fresh", "Fresh"}, {"", "New Style"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(manager.uniqueStyleNameForName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST_F(StylesImportTest, ProjectWithIdenticalStylesHasNothingToImport)
{
    const QString project = pathFor(QStringLiteral("Other.plum"));
    QDir().mkpath(project + QStringLiteral("/Files"));
    JXStyleList copies;
    for (const JXStyleRef& style : manager.styles()) {
        // The copy is built from the style's values and then given another UUID and an upper-case
        // name. Neither difference makes it a new style, so what has to match is the formatting
        // and the name apart from case.
        copies.append(JXStyle::create(style->values()));
        copies.back()->setUUID(style->uuid() + QStringLiteral("-other"));
        copies.back()->setName(style->name().toUpper());
    }
    writeFile(QStringLiteral("Other.plum/Files/styles.xml"), JXStylesManager::XMLDataFromStyles(copies));
    manager.reloadStylesFromDisk(); // as a project's styles always are: read from its file
    manager.importStylesAtPath_window(project, nullptr);
    EXPECT_EQ(alerts,
        QStringList({QStringLiteral("Nothing to import. / All of the styles in the file at \"%1\" already "
                                    "have matching styles in this project.")
                         .arg(project)}));
    EXPECT_EQ(manager.styles().size(), 3);

    alerts.clear();
    // This project is never created, so there is no styles file to read. The message differs from
    // the one for styles that all have a match.
    manager.importStylesAtPath_window(pathFor(QStringLiteral("Empty.plum")), nullptr);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Nothing to import. / There are no styles contained in the file")));
}

TEST_F(StylesImportTest, ConflictsAreAskedAndTheAnswerIsTheOption)
{
    const QString project = pathFor(QStringLiteral("Other.plum"));
    // "heading 1" has the same type as the project's style but size 30 instead of 18, so it
    // conflicts. "Quote" is type 0 here and type 1 in the project.
    writeFile(QStringLiteral("Other.plum/Files/styles.xml"),
        JXStylesManager::XMLDataFromStyles({made("x", "heading 1", 0, 30), made("y", "Quote", 0, 11)}));
    QStringList asked;
    // Stands in for the sheet that asks what to do with conflicts. It receives the names as the
    // imported file spells them, and its return value is used as the import option.
    JXStylesManager::setImportStylesSheetPresenter([&](const QStringList& names) {
        asked = names;
        return JXStylesManager::ImportCancel;
    });
    manager.importStylesAtPath_window(project, nullptr);
    EXPECT_EQ(asked, QStringList({"heading 1"})) << "a paragraph Quote does not conflict with a character Quote";
    // Cancelling drops the whole import, including the "Quote" that had no conflict, and shows no
    // alert.
    EXPECT_EQ(manager.styles().size(), 3);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(StylesImportTest, Cp1252RTFStyleNamesAreCapitalisedWhenAllLowerCase)
{
    // Bytes above 127 (é in cp1252) make the file invalid UTF-8.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman Times;}}"
                     "{\\stylesheet{\\s1\\f0\\fs28 body text;}{\\s2\\f0\\fs40\\b Chapter Title;}"
                     "{\\*\\cs3\\i\\f0 strong words;}}"
                     "\\pard\\plain\\s1\\f0\\fs28 Caf\xe9 \\'e9t\\'e9\\par}";
    const QString path = writeFile(QStringLiteral("styles.rtf"), rtf);
    // The stylesheet defines three styles but the text uses only \s1, which is enough to make the
    // manager ask which set is wanted.
    activeStylesAnswer = platform::AlertSecondButtonReturn; // all styles
    const std::optional<JXStyleList> all = manager.stylesForImportAtPath(path);
    ASSERT_TRUE(all);
    QStringList names;
    for (const JXStyleRef& style : *all)
        names.append(style->name() + u'|' + QString::number(style->type()));
    // "body text" and "strong words" are entirely lower case and get capitals; "Chapter Title"
    // already has some and stays as it is. The \cs3 entry is a character style, hence type 1.
    EXPECT_EQ(names, QStringList({"Body Text|0", "Chapter Title|0", "Strong Words|1"}));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("information for 3 styles, but only 1 styles are used in the")));
    EXPECT_TRUE((*all)[0]->affectsFont() && (*all)[0]->affectsFontSize());

    // With the same file and the other answer, only the style applied in the text is returned.
    activeStylesAnswer = platform::AlertFirstButtonReturn;
    const std::optional<JXStyleList> active = manager.stylesForImportAtPath(path);
    ASSERT_TRUE(active);
    ASSERT_EQ(active->size(), 1);
    EXPECT_EQ(active->first()->name(), QStringLiteral("Body Text"));
}

TEST_F(StylesImportTest, AFailedSaveIsReportedAndTheFilesListComesBack)
{
    // The folder "gone" is not created, so the file cannot be written. The path changes only after
    // SetUp has made its own save.
    delegate.path = pathFor(QStringLiteral("gone/styles.xml"));
    manager.setStyles({made("H", "Heading 1", 0, 18)});
    EXPECT_FALSE(manager.importStyles_option({made("n", "New", 0, 9)}, JXStylesManager::ImportEverything));
    EXPECT_EQ(delegate.failedSaves, 1);
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(alerts.last().startsWith(QStringLiteral("Error Saving Style / ")));
    EXPECT_FALSE(manager.styleWithName("New")) << "the list in memory is the file's again";
}

// The DOCX reader's part for the import, read straight from the package: the style tables by style ID and
// one paragraph per w:p carrying its w:pStyle, one run per w:r carrying its w:rStyle.
std::optional<platform::AttributedString> readDocxStyles(
    const QUrl& url, const QVariantMap&, QVariantMap* documentAttributes, platform::Error*)
{
    // With -p, unzip writes the one named part to standard output, so nothing has to be unpacked
    // to disk.
    const auto part = [&](const char* name) {
        return testtools::runTool("unzip", {"-p", url.toLocalFile(), QString::fromUtf8(name)}).standardOutput;
    };
    QVariantMap paragraphs;
    QVariantMap characters;
    QXmlStreamReader styles(part("word/styles.xml"));
    QString type;
    QString identifier;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        // The reader's name() leaves out the namespace prefix, while attributes looked up by a
        // plain string need the qualified name, prefix included.
        if (styles.name() == u"style") {
            type = styles.attributes().value("w:type").toString();
            identifier = styles.attributes().value("w:styleId").toString();
        } else if (styles.name() == u"name" && !identifier.isEmpty()) {
            // Every style gets the same fixed font, since the test looks at names, types and use,
            // not at formatting.
            const QVariantMap entry {{JXDocxStyleName, styles.attributes().value("w:val").toString()},
                {JXDocxStyleAttributes,
                    QVariant::fromValue(
                        platform::Attributes {{platform::FontAttributeName, font("DejaVu Sans", 11)}})}};
            // Styles of other types, such as table styles, go into neither table, which is why the
            // expected total adds up just these two.
            if (type == u"paragraph")
                paragraphs.insert(identifier, entry);
            else if (type == u"character")
                characters.insert(identifier, entry);
            // Only the first name element after a style's start counts. Without the reset, a later
            // one would overwrite the entry under the same ID.
            identifier.clear();
        }
    }
    documentAttributes->insert(JXDocxParagraphStyles, paragraphs);
    documentAttributes->insert(JXDocxCharacterStyles, characters);

    platform::MutableAttributedString text;
    QXmlStreamReader body(part("word/document.xml"));
    while (!body.atEnd()) {
        body.readNext();
        if (body.isStartElement() && (body.name() == u"pStyle" || body.name() == u"rStyle")) {
            const bool paragraph = body.name() == u"pStyle";
            // The text itself is a filler; what matters is the style ID attached to it. A
            // paragraph or run without a style reference adds nothing.
            text.append(platform::AttributedString(QStringLiteral("x\n"),
                platform::Attributes {
                    {paragraph ? JXDocxParagraphStyleAttributeName : JXDocxCharacterStyleAttributeName,
                        body.attributes().value("w:val").toString()}}));
        }
    }
    return text;
}

// Trimming removes the line end that xmllint prints. If the tool fails, the result is not a number
// and toInt() gives 0, which the minimum checks in the test catch.
QString xpath(const QString& file, const QString& expression)
{
    return QString::fromUtf8(testtools::runTool("xmllint", {"--xpath", expression, file}).standardOutput).trimmed();
}

TEST_F(StylesImportTest, PandocDocxAndItsConvertedCopiesGiveTheActiveStyles)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    const QString markdown = writeFile(QStringLiteral("in.md"),
        "# Title\n\nFirst para with `code` and [a link](http://example.org).\n\nSecond para.\n\n> A quote\n");
    const QString docx = pathFor(QStringLiteral("styles.docx"));
    ASSERT_EQ(testtools::runTool("pandoc", {markdown, "-o", docx}).exitCode, 0);
    ASSERT_EQ(testtools::runTool("unzip", {"-q", docx, "-d", pathFor("unzipped")}).exitCode, 0);
    const QString stylesXML = pathFor(QStringLiteral("unzipped/word/styles.xml"));
    const int paragraphCount
        = xpath(stylesXML, "count(//*[local-name()='style'][@*[local-name()='type']='paragraph'])").toInt();
    const int characterCount
        = xpath(stylesXML, "count(//*[local-name()='style'][@*[local-name()='type']='character'])").toInt();
    const QString documentXML = pathFor(QStringLiteral("unzipped/word/document.xml"));
    // Counts distinct style IDs: a reference counts only if no earlier one has the same value.
    // Three references to A, B and A therefore give 2.
    const int usedCount = xpath(documentXML,
        "count(//*[(local-name()='pStyle' or local-name()='rStyle') and not(@*[local-name()='val'] = "
        "preceding::*[local-name()='pStyle' or local-name()='rStyle']/@*[local-name()='val'])])")
                              .toInt();
    ASSERT_GT(paragraphCount + characterCount, 20);
    ASSERT_GT(usedCount, 2);

    // The DOCX reader is shared by the whole process. It is put back right after the call and
    // before the next assertion, because a failing ASSERT leaves the test at once.
    const auto previousReader = JXAttributedStringDocxAdditions::docxReader();
    JXAttributedStringDocxAdditions::setDocxReader(readDocxStyles);
    const std::optional<JXStyleList> active = manager.stylesForImportAtPath(docx);
    JXAttributedStringDocxAdditions::setDocxReader(previousReader);
    ASSERT_TRUE(active);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("information for %1 styles, but only %2 styles are used.")
                                       .arg(paragraphCount + characterCount)
                                       .arg(usedCount)))
        << alerts[0].toStdString();
    QStringList activeNames;
    for (const JXStyleRef& style : *active)
        activeNames.append(style->name() + u'|' + QString::number(style->type()));
    // The fixture's default answer is the first button, so the list holds exactly the styles
    // referenced in the document.
    EXPECT_EQ(activeNames.size(), usedCount);
    EXPECT_TRUE(activeNames.contains("Heading 1|0")) << activeNames.join(u',').toStdString();
    EXPECT_TRUE(activeNames.contains("Verbatim Char|1")) << activeNames.join(u',').toStdString();

    // The copies LibreOffice makes carry the same styles in use (under its own names for two built-in ones).
    if (!JXAttributedStringAsposeConverters::canUseAsposeConverters())
        SKIP_OR_FAIL_IN_CI() << "LibreOffice is not installed";
    // Other test programs may convert at the same time: watch a temporary folder of this test's own.
    QTemporaryDir privateTemp;
    ASSERT_TRUE(privateTemp.isValid());
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    // Runs on every way out of the test, failed assertions included. Being declared after the
    // temporary folder, it resets TMPDIR before that folder is deleted.
    const auto restoreTemp = qScopeGuard([&] {
        if (previousTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemp);
    });
    // Looks the folder up anew on each call, so the lists taken before and after the conversions
    // can be compared.
    const auto conversionFolders
        = [] { return QDir(QDir::tempPath()).entryList({"PlumStylesConversion*"}, QDir::Dirs | QDir::NoDotAndDotDot); };
    const QStringList foldersBefore = conversionFolders();
    for (const char* format : {"doc", "odt", "rtf"}) {
        SCOPED_TRACE(format);
        QDir().mkpath(pathFor(format));
        const testtools::ToolResult result = testtools::convertWithLibreOffice(docx, format, pathFor(format));
        ASSERT_EQ(result.exitCode, 0);
        alerts.clear();
        // Both places are filled by the one argument: "doc" gives "doc/styles.doc".
        const std::optional<JXStyleList> copy
            = manager.stylesForImportAtPath(pathFor(QStringLiteral("%1/styles.%1").arg(format)));
        ASSERT_TRUE(copy);
        QStringList names;
        for (const JXStyleRef& style : *copy)
            names.append(style->name() + u'|' + QString::number(style->type()));
        for (const QString& name : activeNames) {
            // The bar ends the name, so a longer name that merely begins with "Body Text" is not
            // changed.
            const QString expected = QString(name).replace(QStringLiteral("Body Text|"), QStringLiteral("Text Body|"));
            // LibreOffice keeps a link's formatting on the link field, not in a character style.
            if (expected.startsWith(QStringLiteral("Hyperlink|")))
                continue;
            // Tests for presence and not for equal lists, so a converted copy may report further
            // styles.
            EXPECT_TRUE(names.contains(expected)) << expected.toStdString() << " in " << names.join(u',').toStdString();
        }
    }
    EXPECT_EQ(conversionFolders(), foldersBefore) << "no conversion folder is left behind";
}

} // namespace
