/*
 * Builds attributed texts, has the generator write them as HTML 5 content for ePub 3 and KF8, and
 * looks at the files that result. Most tests go through the fixture's write helper, which empties
 * the folder, sets type and text, writes the content and adds the landmarks afterwards, because
 * these need the start file that the writing finds. Options are kept in the project or in the
 * engine's format and have to be in place before that. Some tests call single steps directly:
 * tags, class names, navigation levels and the converter. Outside tools check the syntax, the
 * tables and whole books. The converter path is shared by all generators and is reset after each
 * test.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/Error.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"
#include "support/SharedFolder.h"
#include "support/TemporaryFolderScope.h"

#include <QBuffer>
#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

using compiletest::CompileEngineTest;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace ebookhtml5contenttest {

// Pictures at 72 dpi, so that a pixel is a point.
QByteArray imageBytes(int width, int height, const char* format, Qt::GlobalColor colour = Qt::darkGreen)
{
    // Size and colour have no effect on a GIF; its bytes are the same for each call.
    if (QByteArray(format) == "GIF") // Qt reads GIF but does not write it: a one-pixel GIF.
        return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    QImage image(width, height, QImage::Format_RGB32);
    // 72 dots per inch are 72 / 0.0254 = 2834.6 dots per metre, rounded to 2835.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(colour);
    return testpictures::encoded(image, format);
}

QFont bookFont(double size, bool bold = false)
{
    QFont font(QStringLiteral("Times"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// A level above 0 makes a heading in 18 point bold, level 0 plain text in 12 point. The first line
// indent is in points and serves both as direct formatting and as the depth of an entry in a
// contents page.
Attributes paragraph(double firstIndent = 0, qsizetype level = 0)
{
    ParagraphStyle style;
    style.setFirstLineHeadIndent(firstIndent);
    style.setHeaderLevel(level);
    return {{platform::FontAttributeName, bookFont(level > 0 ? 18 : 12, level > 0)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Works on its own copy of the attributes, so the set passed in stays as it was and calls can be
// nested. A value already there for the key is replaced.
Attributes with(Attributes attributes, const QString& key, const QVariant& value)
{
    attributes.insert(key, value);
    return attributes;
}

// The name matters as well as the bytes: the book's image file is called after it.
QVariant attachment(const QByteArray& bytes, const QString& name)
{
    return QVariant::fromValue(platform::TextAttachment::make(platform::FileWrapper::regularFile(bytes, name)));
}

// A file that cannot be opened reads as an empty string. A check that some text is absent would
// then pass, so it needs another one beside it that proves the file was there.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

JXStyleRef style(const QString& id, const QString& name, qint64 type, const Attributes& attributes = {})
{
    return compiletest::projectStyle(id, name, type, attributes);
}

// A complete element with its namespace, so that it stays well-formed when it is put into an XHTML
// page as it is.
const QString MathML = QStringLiteral(
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mi>x</mi><mo>=</mo><mn>2</mn></math>");

// A converter that fails as the mode says.
QString fakeConverter(const QString& folder, const QString& mode)
{
    // The mode is part of the file name, so the scripts do not overwrite each other.
    const QString path = QDir(folder).filePath(QStringLiteral("mmd-html5-") + mode);
    // Reads all of its input before it fails, so the caller can finish writing and meets the
    // failure itself, not a closed pipe. The modes then end with exit code 1, end by a signal, or
    // succeed with output that is no HTML.
    QByteArray script = "#!/bin/sh\ncat > /dev/null\n";
    if (mode == QLatin1String("exit"))
        script += "exit 1\n";
    else if (mode == QLatin1String("crash"))
        script += "kill -SEGV $$\n";
    else if (mode == QLatin1String("nohtml"))
        script += "echo 'just text'\n";
    documenttest::writeBytes(path, script);
    // Without the right to execute it the script could not be started, and each mode would fail in
    // the same way.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
}

// The tables of a text, each once, in the order they begin.
QList<std::shared_ptr<platform::TextTable>> tablesOf(const AttributedString& text)
{
    QList<std::shared_ptr<platform::TextTable>> tables;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, platform::Range(0, text.length()), {},
        [&tables](const QVariant& value, platform::Range, bool&) {
            // One paragraph can lie in several blocks, one inside the other, so all of them are
            // looked at. Blocks that are not table cells fail the cast and are passed over.
            for (const auto& block : value.value<ParagraphStyle>().textBlocks()) {
                // Tables are compared as pointers: two tables of the same shape count as two, and
                // the many cells of one table count it once.
                if (const auto cell = std::dynamic_pointer_cast<platform::TextTableBlock>(block);
                    cell && !tables.contains(cell->table()))
                    tables.append(cell->table());
            }
        });
    return tables;
}

// The book written as an ePub 3 passes epubcheck without an error.
void expectEpubcheckPasses(const QString& epub, const AttributedString& text, PLMCompileDraftHelper* engine)
{
    // Goes through the shared instance and not through the fixture's generator, so type and flags
    // set on the latter have no part here; the book depends on the text and on the engine's
    // options.
    platform::Error error;
    ASSERT_TRUE(PLMEBookGenerator::sharedInstance().createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(
        epub, text, engine, &error))
        << error.localizedRecoverySuggestion().toStdString();
    // The book has been written by now on any machine; only the check of it depends on the tool.
    // Where epubcheck is not installed the helper ends quietly, but in CI that counts as a
    // failure.
    if (testtools::findTool("epubcheck").isEmpty()) {
        if (testtools::runningInCI())
            ADD_FAILURE() << "epubcheck is missing in CI";
        return;
    }
    const testtools::ToolResult check = testtools::epubcheck(epub);
    // The exit code and the messages are both looked at, and messages are searched for in both
    // output streams.
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    EXPECT_FALSE(QString::fromUtf8(check.standardError + check.standardOutput).contains("ERROR"))
        << check.standardOutput.toStdString() << check.standardError.toStdString();
}

} // namespace ebookhtml5contenttest

using namespace ebookhtml5contenttest;

// Sets up a project, a temporary folder and a generator for each test, and offers helpers that
// make text with the attributes a compiled book carries.
class EBookHTML5Content : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        temporaryFolder.emplace(pathFor("tmp"));
        generator.setCompileDraftHelper(engine);
        // These options would add a start file, a contents page or shared classes without being
        // asked. With them off, a test turns on just what it looks at.
        setProjectOption(PLMCompileProjectEBookStartsAfterFrontMatter, false);
        setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, false);
        setFormatOption(PLMCompileFormatEBookCreateCSSStylesForDirectFormatting, false);
    }

    void TearDown() override
    {
        // Removals of work folders may still be going on, so they are waited for before the
        // temporary folder is given up. The converter path is static: a fake one left in place
        // would serve the next test too. The base is taken down last, since the steps before it
        // belong to what was set up on top of it.
        PLMEBookGenerator::waitForWorkFolderRemovals();
        PLMEBookGenerator::setHTML5ConverterPath({});
        temporaryFolder.reset();
        CompileEngineTest::TearDown();
    }

    void setFormatOption(const QString& key, const QVariant& value)
    {
        // The engine hands out its options by value here, so a change counts only once the whole
        // map is set again. Other options in the map are kept.
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }

    Attributes bodyOf(const PLMBinderDocumentPointer& fixtureItem, double indent = 0) const
    {
        // Looks the item up in the document the test works with, so that the record carries the ID
        // and title found there. All runs of a section are given this record; text without one
        // belongs to no item.
        const PLMBinderDocumentPointer binderItem = item(fixtureItem);
        return with(paragraph(indent), PLMBinderDocTitleInfo,
            QVariantMap {{QStringLiteral("BinderUUID"), binderItem->uniqueID()},
                {QStringLiteral("Title"), binderItem->title()}});
    }

    Attributes headingOf(const PLMBinderDocumentPointer& fixtureItem) const
    {
        Attributes attributes = bodyOf(fixtureItem);
        const Attributes heading = paragraph(0, 1);
        // The heading's font and paragraph style replace those of the body, while the title record
        // stays.
        for (const auto& [key, value] : heading)
            attributes.insert(key, value);
        return attributes;
    }

    // The compiled book: front matter with the custom contents, three chapters with styles of clashing names,
    // direct formatting, a captioned image, a GIF, an equation, notes, "<$ebook_start>", and a hidden section.
    AttributedString bookText()
    {
        // The two quote styles differ in case alone, so their class names would clash: the first
        // becomes block-quote, the second block-quote1. Besides returning the text, this method
        // changes the styles and several options of the engine, so it has to be called before the
        // book is written.
        engine->stylesManager().setStyles({style("S-QUOTE", "Block Quote", JXStyleType::Paragraph),
            style("S-QUOTE2", "block quote", JXStyleType::Paragraph),
            style("S-EMPH", "Emphasis", JXStyleType::Character, {{platform::FontAttributeName, bookFont(12)}})});
        // The map further down is 1200 points wide, more than the 1000 set here, so it counts as a
        // picture of full width.
        setFormatOption(PLMCompileFormatHTMLFullPageImageWidth, 1000);
        setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
        setProjectOption(PLMCompileProjectEBookHTMLToCTitle, QStringLiteral("Title Page"));
        setProjectOption(PLMCompileProjectHTMLConvertPlumenerLinks, true);
        setProjectOption(PLMCompileProjectEBookLanguage, QStringLiteral("en-GB"));
        const PLMBinderDocumentPointer one = project->scenes.at(0);
        const PLMBinderDocumentPointer two = project->scenes.at(2);
        const PLMBinderDocumentPointer three = project->scenes.at(3);
        const PLMBinderDocumentPointer hidden = project->scenes.at(5);
        MutableAttributedString text;
        const auto add = [&](const QString& string, const Attributes& attributes) {
            text.append(AttributedString(string, attributes));
        };
        // The custom table of contents (the front matter's title page, titled like the contents title).
        const Attributes contents = bodyOf(project->titlePage);
        add(QStringLiteral("Contents\n"), with(headingOf(project->titlePage), JXParagraphStyleIDAttributeName, {}));
        add(QStringLiteral("Arrival"),
            with(contents, platform::LinkAttributeName,
                JXURLAdditions::plumenerLinkURLFromUniqueID(item(one)->uniqueID())));
        add(QStringLiteral("\n"), contents);
        // The entry gets its indent of 18 points so that the navigation list has more than one
        // depth to work out.
        add(QStringLiteral("Storm"),
            with(bodyOf(project->titlePage, 18), platform::LinkAttributeName,
                JXURLAdditions::plumenerLinkURLFromUniqueID(item(three)->uniqueID())));
        // The form feed ends a component, and the next component goes into a content file of its
        // own.
        add(QStringLiteral("\n\f"), contents);

        add(QStringLiteral("Arrival\n"), headingOf(one));
        // The start tag stands in the first chapter, so body.xhtml must become the start file. The
        // "&" and "<" are there to be escaped; left as they are they would break the XHTML.
        add(QStringLiteral("<$ebook_start>Alice walked in & sat < down."),
            with(bodyOf(one), JXParagraphStyleIDAttributeName, "S-QUOTE"));
        // A note stands in the running text at the place of its reference, marked by an attribute
        // only. The words after it go on with the sentence.
        add(QStringLiteral("A first note."), with(bodyOf(one), JXFootnoteAttributeName, true));
        add(QStringLiteral(" She was "), bodyOf(one));
        add(QStringLiteral("glad"), with(bodyOf(one), JXCharacterStyleIDAttributeName, "S-EMPH"));
        add(QStringLiteral(".\n"), bodyOf(one));
        add(QStringLiteral("Quoted twice.\n"), with(bodyOf(one), JXParagraphStyleIDAttributeName, "S-QUOTE2"));
        // Colour and an indent of 36 without any style, so both have to reach the book as direct
        // formatting.
        add(QStringLiteral("Red words"),
            with(bodyOf(one, 36), platform::ForegroundColorAttributeName, QColor(Qt::red)));
        add(QStringLiteral("\n"), bodyOf(one, 36));
        // The space in the file name has to come through as a link that still finds its file.
        add(QString(platform::AttachmentCharacter),
            with(bodyOf(one), platform::AttachmentAttributeName,
                attachment(imageBytes(1200, 600, "PNG"), "wide map.png")));
        add(QStringLiteral("\n"), bodyOf(one));
        // The caption is a paragraph of its own directly after the picture, marked by its block
        // style; this is how the two are joined into one figure.
        add(QStringLiteral("The map"),
            with(bodyOf(one), JXMultiMarkdownBlockStyleAttributeName, JXMultiMarkdownCaption));
        add(QStringLiteral("\n\f"), bodyOf(one));

        add(QStringLiteral("Visitor\n"), headingOf(two));
        add(QStringLiteral("Bob arrived."), bodyOf(two));
        add(QStringLiteral("A second note."), with(bodyOf(two), JXFootnoteAttributeName, true));
        add(QStringLiteral("\n"), bodyOf(two));
        add(QString(platform::AttachmentCharacter),
            with(bodyOf(two), platform::AttachmentAttributeName, attachment(imageBytes(20, 10, "GIF"), "spot.gif")));
        add(QStringLiteral("\n"), bodyOf(two));
        add(QStringLiteral("So "), bodyOf(two));
        // The run carries both a picture and MathML for the same equation. The e-book type and the
        // format option decide which of them the book shows.
        add(QString(platform::AttachmentCharacter),
            with(with(bodyOf(two), platform::AttachmentAttributeName,
                     attachment(imageBytes(30, 12, "PNG"), "equation.png")),
                JXImageMathMLAttributeName, MathML));
        add(QStringLiteral(" holds.\n\f"), bodyOf(two));

        // Nothing but white space between two form feeds: this component gets no file, so the
        // chapter after it is body2.xhtml and not body3.xhtml.
        add(QStringLiteral("   \n \n\f"), bodyOf(two));
        add(QStringLiteral("Storm\n"), headingOf(three));
        add(QStringLiteral("Rain fell."), bodyOf(three));
        add(QStringLiteral("A third note."), with(bodyOf(three), JXFootnoteAttributeName, true));
        add(QStringLiteral("\n"), bodyOf(three));
        add(QString(platform::AttachmentCharacter),
            with(
                bodyOf(three), platform::AttachmentAttributeName, attachment(imageBytes(40, 30, "JPEG"), "photo.jpg")));
        add(QStringLiteral("\n\f"), bodyOf(three));
        add(QStringLiteral("A hidden page.\n"), bodyOf(hidden));
        return text;
    }

    // Writes the content folder as the generator does for the type; what it handed back.
    struct Written {
        // When this is false, the error tells why.
        bool ok = false;
        QVariantList manifest, contents;
        QStringList images;
        QString start;
        platform::Error error;
    };
    // Starts with an empty folder, so that a file of an earlier run cannot satisfy a check. The
    // type and the text are taken from the generator and must be set before the writing. The
    // landmarks come last, as they are put into a file that is already written and name the start
    // file handed back.
    Written write(quint64 type, const AttributedString& text, const QString& folder)
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        generator.setEBookType(type);
        generator.setTextContent(text);
        Written result;
        result.ok
            = generator
                  .writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
                      folder, std::nullopt, &result.manifest, &result.contents, &result.images, &result.start,
                      &result.error);
        generator.updateContentsHTMLWithLandmarksAtMainContentPath_startHTMLFilename(folder, result.start);
        return result;
    }

    // Keeps the order of the records, which the tests compare as the reading order. A record
    // without a file name gives an empty string, so it still shows in the comparison.
    static QStringList fileNames(const QVariantList& records)
    {
        QStringList names;
        for (const QVariant& record : records)
            names << record.toMap().value(QStringLiteral("Filename")).toString();
        return names;
    }

    // Every content file is well-formed, and every link inside the book finds its file and, with a
    // fragment, its identifier.
    void expectWellFormedAndLinked(const QString& folder)
    {
        // Works in two passes. A link may lead to a file that comes later in the list, so all
        // identifiers are gathered before the first link is followed.
        QHash<QString, QSet<QString>> ids;
        QHash<QString, QString> texts;
        for (const QString& name : QDir(folder).entryList({"*.xhtml"}, QDir::Files)) {
            const QString path = QDir(folder).filePath(name);
            const testtools::ToolResult lint = testtools::runTool("xmllint", {"--noout", path});
            EXPECT_EQ(lint.exitCode, 0) << name.toStdString() << lint.standardError.toStdString();
            texts.insert(name, readText(path));
            // The white space in front keeps out attributes whose names merely end in "id".
            static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
            for (const QRegularExpressionMatch& match : id.globalMatch(texts.value(name)))
                ids[name].insert(match.captured(1));
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            static const QRegularExpression href(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
            for (const QRegularExpressionMatch& match : href.globalMatch(it.value())) {
                const QString target = match.captured(1);
                // Web addresses lead out of the book and are not followed.
                if (target.contains(QStringLiteral("://")))
                    continue;
                // A target that is only a fragment, such as "#fn1", means the file it stands in;
                // "body.xhtml#doc2" is split into the file and the identifier.
                const QString file = target.section(u'#', 0, 0).isEmpty() ? it.key() : target.section(u'#', 0, 0);
                EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(file)))
                    << it.key().toStdString() << " links to " << target.toStdString();
                // Identifiers were gathered from the XHTML files alone, so a fragment is looked up
                // only for those.
                if (target.contains(u'#') && file.endsWith(QStringLiteral(".xhtml")))
                    EXPECT_TRUE(ids.value(file).contains(target.section(u'#', 1)))
                        << it.key().toStdString() << " links to " << target.toStdString();
            }
        }
    }

    PLMEBookGenerator generator;
    // Held as an optional so that the scope begins in SetUp and ends at a chosen moment in
    // TearDown, not with the fixture's life.
    std::optional<TemporaryFolderScope> temporaryFolder;
};

TEST_F(EBookHTML5Content, FileNamesAndReadingOrder)
{
    REQUIRE_TOOL("pandoc");
    const QString folder = pathFor("content");
    // Body, body1, body2; the blank component makes nothing; the contents placeholder gives the generated
    // contents document its place; "<$ebook_start>" in the third component chooses the start file.
    setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
    setProjectOption(PLMCompileProjectEBookHTMLToCTitle, QStringLiteral("Pause"));
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("First.\n\f"), bodyOf(project->scenes.at(0))));
    text.append(AttributedString(QStringLiteral("<$TOC>\n\f"), bodyOf(project->scenes.at(1))));
    // The two form feeds enclose a space, a line break and a tab, which makes a blank component
    // between the second and the third text.
    text.append(AttributedString(QStringLiteral("Second.\n\f \n\t\n\f"), bodyOf(project->scenes.at(2))));
    text.append(AttributedString(QStringLiteral("<$ebook_start>Third."), bodyOf(project->scenes.at(3))));
    // Appended to the third text without a form feed, so the note belongs to that component.
    text.append(AttributedString(
        QStringLiteral("A note."), with(bodyOf(project->scenes.at(3)), JXFootnoteAttributeName, true)));
    Written written = write(PLMEBookGenerator::EPub3, text, folder);
    ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
    // The contents document takes the placeholder's place and uses up no body number: the text
    // after it is body1.xhtml. The notes file comes at the end, although no component asked for
    // it.
    EXPECT_EQ(fileNames(written.manifest),
        (QStringList {"body.xhtml", "contents.xhtml", "body1.xhtml", "body2.xhtml", "footnotes.xhtml"}));
    EXPECT_EQ(written.start, "body2.xhtml");
    for (const QString& name :
        {"body.xhtml", "body1.xhtml", "body2.xhtml", "contents.xhtml", "footnotes.xhtml", "css/stylesheet.css"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
    // Had the blank component been given a file, the third text would have moved on to
    // body3.xhtml.
    EXPECT_FALSE(QFileInfo::exists(folder + "/body3.xhtml"));
    const QString contents = readText(folder + "/contents.xhtml");
    EXPECT_TRUE(contents.contains("<nav epub:type=\"toc\" id=\"toc\">")) << contents.toStdString();
    EXPECT_TRUE(contents.contains("href=\"footnotes.xhtml\"")) << contents.toStdString();
    EXPECT_TRUE(contents.contains("epub:type=\"bodymatter\" href=\"body2.xhtml\"")) << contents.toStdString();
    // No language was chosen in the options, so the page says "en". The same language stands in
    // both attributes, one for XML and one for HTML.
    EXPECT_TRUE(contents.contains("<html xml:lang=\"en\" lang=\"en\" xmlns=\"http://www.w3.org/1999/xhtml\""));
    EXPECT_TRUE(contents.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>"));

    // Pop-up notes: asides, the notes file not linear and not listed.
    setProjectOption(PLMCompileProjectEBookUsePopUpFootnotes, true);
    written = write(PLMEBookGenerator::EPub3, text, folder);
    ASSERT_TRUE(written.ok);
    // The notes still need their file, since the links in the text lead to the asides in it. Only
    // its place in the linear order and in the contents is given up.
    const QVariantMap notes = written.manifest.last().toMap();
    EXPECT_EQ(notes.value("Filename"), "footnotes.xhtml");
    EXPECT_FALSE(notes.value("Linear").toBool());
    EXPECT_FALSE(fileNames(written.contents).contains("footnotes.xhtml"));
    EXPECT_TRUE(readText(folder + "/footnotes.xhtml").contains("<aside id=\"fn1\" epub:type=\"footnote\">"));
    EXPECT_TRUE(readText(folder + "/body2.xhtml").contains("epub:type=\"noteref\""));

    // The book starts after the front matter even without the tag.
    useFormat({}, {},
        QVariantMap {{PLMFormatSettingsAddFrontMatterByDefault, true},
            {PLMFormatSettingsDefaultFrontMatterUUID, project->frontMatter->uniqueID()}});
    setProjectOption(PLMCompileProjectEBookStartsAfterFrontMatter, true);
    // No start tag occurs in this text. The title page belongs to the front matter and takes
    // body.xhtml, so the story begins in body1.xhtml.
    MutableAttributedString withFront;
    withFront.append(AttributedString(QStringLiteral("A STORY\n\f"), bodyOf(project->titlePage)));
    withFront.append(AttributedString(QStringLiteral("Story."), bodyOf(project->scenes.at(0))));
    written = write(PLMEBookGenerator::EPub3, withFront, folder);
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(written.start, "body1.xhtml");
    expectWellFormedAndLinked(folder);
}

TEST_F(EBookHTML5Content, TagsOfParagraphsAndSpans)
{
    generator.setEBookType(PLMEBookGenerator::EPub3);
    // The base font of 12 point is the measure for the sizes below: text in 12 point states no
    // size, and other sizes become multiples of it.
    setFormatOption(PLMCompileFormatEBookBaseAttributes,
        QVariant::fromValue(Attributes {{platform::FontAttributeName, bookFont(12)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle::defaultParagraphStyle())}}));
    engine->stylesManager().setStyles({style("S-HEAD", "Chapter Heading", JXStyleType::Paragraph)});
    // The class names have to be worked out before any tags are inserted. An empty text is enough
    // for that, since the names come from the engine's styles.
    generator.setTextContent(AttributedString());
    generator.prepareCSSInfoFromText();
    // The tags go into the text in place, so each call works on a copy and the same source can be
    // tagged again under other settings.
    const auto tagged = [&](const AttributedString& source, bool customToC = false) {
        MutableAttributedString text(source);
        generator.insertHTMLTagsIntoText_isCustomToC(text, customToC);
        return text.string();
    };
    struct Case {
        const char* what;
        AttributedString text;
        QString expected;
    };
    Attributes heading = paragraph(0, 2);
    heading.insert(platform::FontAttributeName, bookFont(18, true));
    Attributes code = with(paragraph(), JXMultiMarkdownBlockStyleAttributeName, JXMultiMarkdownCodeBlock);
    Attributes small = with(paragraph(), PLMCompileSmallCapsAttributeName, true);
    // A class is the style's name in lower case with hyphens. An anchor marker at the start of a
    // paragraph turns into its id, with quotes escaped, since they would end the attribute. A
    // paragraph with nothing to state gets no p tag: the small caps text has only its span. An
    // empty paragraph needs a br to take up room, whereas an empty line of code stays a bare line
    // break.
    const QList<Case> cases {
        {"h2 with class", AttributedString("Title", with(heading, JXParagraphStyleIDAttributeName, "S-HEAD")),
            "<h2 class=\"chapter-heading\">Title</h2>"},
        {"anchor intro",
            AttributedString("{$PLM_ANCHOR::intro$END_PLM_ANCHOR}Hello",
                with(paragraph(), JXParagraphStyleIDAttributeName, "S-HEAD")),
            "<p class=\"chapter-heading\" id=\"intro\">Hello</p>"},
        {"anchor with a quote", AttributedString("{$PLM_ANCHOR::a\"b$END_PLM_ANCHOR}Hi", paragraph()),
            "<p id=\"a&quot;b\">Hi</p>"},
        {"small caps", AttributedString("Caps", small), "<span class=\"small-caps\">Caps</span>"},
        {"empty paragraph", AttributedString("\n", paragraph()), "<p><br /></p>\n"},
        {"empty code block paragraph", AttributedString("\n", code), "\n"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(tagged(each.text), each.expected) << each.what;
    // Without a style the heading's size and weight go inline, after what its paragraph says.
    const QString inlineHeading = tagged(AttributedString("Title", heading));
    // 18 point over the base of 12 is 1.5rem. With no style there is no class that could hold
    // these values, so they stand in the tag.
    EXPECT_TRUE(inlineHeading.startsWith("<h2 style=\"")) << inlineHeading.toStdString();
    EXPECT_TRUE(inlineHeading.endsWith("font-size: 1.5rem; font-weight: bold;\">Title</h2>"))
        << inlineHeading.toStdString();

    // Without one font for the paragraph, neighbouring runs of one decoration, colour, size and pitch share a
    // span: a size differing past six digits, an underline given as another type of number, or an attribute that
    // does not show, split nothing; another colour, size, pitch or decoration does.
    {
        // Gives a run that differs from the base font only in what is passed: no colour is set
        // unless one is given, and the family stays Times unless it is named.
        const auto run = [&](const char* characters, double size, const QVariant& colour = {},
                             const QString& family = QStringLiteral("Times")) {
            Attributes attributes = paragraph();
            QFont font(family);
            font.setPointSizeF(size);
            attributes.insert(platform::FontAttributeName, font);
            if (colour.isValid())
                attributes.insert(platform::ForegroundColorAttributeName, colour);
            return AttributedString(QString::fromLatin1(characters), attributes);
        };
        MutableAttributedString pieces;
        // 14 over 12 is 1.1667 and is written as 1.17rem. The runs in 12 point equal the base and
        // mention no size.
        pieces.append(run("Big ", 14));
        pieces.append(run("red", 12, QColor(Qt::red)));
        // Differs from the run before it only in the eighth digit of the size and in an attribute
        // that shows nowhere, so both must end up in the one red span.
        MutableAttributedString same(run(" still red", 12.0000001, QColor(Qt::red)));
        same.addAttribute(QStringLiteral("PLMTestUnshownAttribute"), true, Range(0, same.length()));
        pieces.append(same);
        pieces.append(run(" blue", 12, QColor(Qt::blue)));
        // Of the font only the fixed pitch reaches the book, as the general family monospace; its
        // name does not appear.
        pieces.append(run(" code", 12, {}, QStringLiteral("DejaVu Sans Mono")));
        MutableAttributedString underlined(run(" under", 12));
        underlined.addAttribute(platform::UnderlineStyleAttributeName, 1, Range(0, underlined.length()));
        pieces.append(underlined);
        // The value is 1 again but as a 64-bit number. Compared by type it would be another value
        // and split the word; as a decoration it is the same, so " under" and "lined" share a
        // span.
        MutableAttributedString underlinedToo(run("lined", 12));
        underlinedToo.addAttribute(
            platform::UnderlineStyleAttributeName, qlonglong(1), Range(0, underlinedToo.length()));
        pieces.append(underlinedToo);
        EXPECT_EQ(tagged(pieces),
            "<span style=\"font-size: 1.17rem\">Big </span><span style=\"color: #FF0000\">red still red</span>"
            "<span style=\"color: #0000FF\"> blue</span><span style=\"font-family: monospace\"> code</span>"
            "<span style=\"text-decoration: underline\"> underlined</span>");
    }

    // Direct paragraph formatting becomes shared classes ps1, ps2.
    setFormatOption(PLMCompileFormatEBookCreateCSSStylesForDirectFormatting, true);
    // Empties the list of classes collected so far, so that counting begins at ps1.
    generator.setDirectFormattingStylesInfo({});
    MutableAttributedString direct;
    // The two paragraphs with an indent of 36 share ps1, and the one with 72 gets ps2: a class
    // stands for a set of formatting, not for a paragraph.
    direct.append(AttributedString("One\n", paragraph(36)));
    direct.append(AttributedString("Two\n", paragraph(36)));
    direct.append(AttributedString("Three", paragraph(72)));
    const QString classes = tagged(direct);
    EXPECT_EQ(classes.count("class=\"ps1\""), 2) << classes.toStdString();
    EXPECT_EQ(classes.count("class=\"ps2\""), 1) << classes.toStdString();

    // After a heading a styled paragraph loses its indent inline only for KF8.
    setFormatOption(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, true);
    MutableAttributedString afterHeading;
    afterHeading.append(AttributedString("Title\n", with(heading, JXParagraphStyleIDAttributeName, "S-HEAD")));
    afterHeading.append(AttributedString("Text", with(paragraph(18), JXParagraphStyleIDAttributeName, "S-BODY")));
    engine->stylesManager().setStyles(
        {style("S-HEAD", "Chapter Heading", JXStyleType::Paragraph), style("S-BODY", "Body", JXStyleType::Paragraph)});
    // The styles were replaced just above, so the class names have to be worked out again; the
    // body style had none before.
    generator.prepareCSSInfoFromText();
    EXPECT_TRUE(tagged(afterHeading).contains("<p class=\"body\">Text</p>")) << tagged(afterHeading).toStdString();
    generator.setEBookType(PLMEBookGenerator::KindleKF8);
    EXPECT_TRUE(tagged(afterHeading).contains("<p class=\"body\" style=\"text-indent: 0em\">Text</p>"))
        << tagged(afterHeading).toStdString();
}

TEST_F(EBookHTML5Content, ClassNamesOfStyles)
{
    // Holds two names that differ only in case and four empty ones, the cases in which class names
    // have to be made up or numbered.
    engine->stylesManager().setStyles(
        {style("A", "Block Quote", JXStyleType::Paragraph), style("B", "block quote", JXStyleType::Paragraph),
            style("C", "", JXStyleType::Character), style("D", "", JXStyleType::Paragraph),
            style("E", "", JXStyleType::Character), style("F", "", JXStyleType::ParagraphAndCharacter)});
    generator.setTextContent(AttributedString("x", with(paragraph(), JXParagraphStyleIDAttributeName, "B")));
    generator.prepareCSSInfoFromText();
    const QVariantMap names = generator.cssNamesForStyles();
    // Names are given in the order of the styles. A takes block-quote, so B gets block-quote1.
    // Without a name, character styles count from "s" and paragraph styles from "p": C is s, D is
    // p, E is s1, and F, which is for both paragraphs and characters, goes with the paragraphs as
    // p1.
    const QStringList expected {"block-quote", "block-quote1", "s", "p", "s1", "p1"};
    const QStringList ids {"A", "B", "C", "D", "E", "F"};
    for (qsizetype index = 0; index < ids.size(); ++index)
        EXPECT_EQ(names.value(ids.at(index)).toString(), expected.at(index)) << ids.at(index).toStdString();
    // The text uses style B alone. All six styles have a class name, but only the one in use is
    // listed.
    EXPECT_EQ(generator.usedStyleIDs(), QStringList {"B"});
    // Only a used (or compulsory) style gets a rule.
    const QString css = generator.cssString();
    EXPECT_TRUE(css.contains(".block-quote1")) << css.toStdString();
    // The space and the brace end the name, so the rule for block-quote1 cannot be taken for one
    // of block-quote.
    EXPECT_FALSE(css.contains(".block-quote ")) << css.toStdString();
    EXPECT_FALSE(css.contains(".block-quote{")) << css.toStdString();
}

TEST_F(EBookHTML5Content, NavigationTabLevelsAndLandmarks)
{
    // Gives the number of leading tabs of each line, joined by commas. Lines beginning with "Part"
    // get no link, which makes them headings among the linked entries.
    const auto tabs = [](const QList<std::pair<QString, double>>& lines, bool linked = true) {
        MutableAttributedString text;
        for (const auto& [line, indent] : lines) {
            Attributes attributes = paragraph(indent);
            if (linked && !line.startsWith(QStringLiteral("Part")))
                attributes.insert(platform::LinkAttributeName, QStringLiteral("body.xhtml"));
            text.append(AttributedString(line, attributes));
            text.append(AttributedString("\n", paragraph(indent)));
        }
        PLMEBookGenerator::convertFirstLineHeadIndentsToStructuralListTabsInTableOfContentsText_range(
            text, platform::Range(0, text.length()));
        // The difference to the trimmed length is the number of tabs, as none of the test lines
        // ends in white space.
        QStringList counts;
        for (const QString& line : text.string().split('\n', Qt::SkipEmptyParts))
            counts << QString::number(line.size() - line.trimmed().size());
        return counts.join(',');
    };
    // The depth follows the steps between indents and not their size: 36 directly after 0 is one
    // level, and two equal indents of 10 are both level 0. Under a line without a link the linked
    // ones move in by one, even at indent 0, while the entry indented by 18 goes no deeper than
    // they do.
    EXPECT_EQ(tabs({{"One", 0}, {"Two", 18}, {"Three", 36}}), "0,1,2");
    EXPECT_EQ(tabs({{"One", 0}, {"Three", 36}}), "0,1");
    EXPECT_EQ(tabs({{"One", 10}, {"Two", 10}}), "0,0");
    EXPECT_EQ(tabs({{"Part One", 0}, {"One", 0}, {"Two", 0}, {"Three", 18}}), "0,1,1,1");

    // Landmarks: only the body-matter entry without cover and generated contents.
    generator.setEBookType(PLMEBookGenerator::EPub3);
    QString html = QStringLiteral("<html><body><p>x</p></body></html>");
    // The string is changed in place. The entry must use the file name passed in, and neither a
    // cover nor a contents entry may appear without such a page in the book.
    ASSERT_TRUE(generator.insertLandmarksIntoHTMLString_withStartHTMLFilename(html, "body1.xhtml"));
    EXPECT_TRUE(html.contains("<li><a epub:type=\"bodymatter\" href=\"body1.xhtml\">Start of Content</a></li>"));
    EXPECT_FALSE(html.contains("epub:type=\"toc\""));
    EXPECT_FALSE(html.contains("epub:type=\"cover\""));
    QString noStart = QStringLiteral("<html><body></body></html>");
    // There is no start file, cover or contents page here, so no entry is left to write, and the
    // answer is false.
    EXPECT_FALSE(generator.insertLandmarksIntoHTMLString_withStartHTMLFilename(noStart, {}));
    setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
    // With the contents page turned on there would be an entry, but the text has no body to put it
    // into.
    QString noBody = QStringLiteral("<html></html>");
    EXPECT_FALSE(generator.insertLandmarksIntoHTMLString_withStartHTMLFilename(noBody, {}));

    // A hidden entry: hidden for ePub 3, for KF8 with one style attribute that also hides it.
    const QVariantList records {QVariantMap {{"FullTitle", "Arrival"}, {"Filename", "body.xhtml"},
                                    {"BinderUUID", item(project->scenes.at(0))->uniqueID()}},
        QVariantMap {{"FullTitle", "Notes"}, {"Filename", "footnotes.xhtml"}},
        QVariantMap {{"FullTitle", "Cover"}, {"Filename", "cover.xhtml"}}};
    useFormat({compiletest::sectionLayout("HIDE", true, true, 0, 0)}, {{compiletest::SceneType, "HIDE"}});
    // Each level is a copy: the changed layout goes back into the list, the list into the format
    // and the format into the engine. Leaving out one of these steps would lose the change.
    QVariantMap format = engine->formatCompileOptions();
    QVariantList layouts = format.value(PLMCompileFormatSectionLayouts).toList();
    QVariantMap layout = layouts.first().toMap();
    layout.insert(PLMSectionLayoutHideEntryInEBookToC, true);
    layouts[0] = layout;
    format.insert(PLMCompileFormatSectionLayouts, layouts);
    engine->setFormatCompileOptions(format);
    // The centring is turned on for KF8 alone. Both the centring and the hiding then need the
    // style attribute, and XML allows an attribute only once in a tag, so the two have to be
    // merged.
    for (const bool kindle : {false, true}) {
        generator.setEBookType(kindle ? PLMEBookGenerator::KindleKF8 : PLMEBookGenerator::EPub3);
        setProjectOption(PLMCompileProjectEBookCenterHTMLToC, kindle);
        const QString nav = generator
                                .html5eBookTableOfContentsTextForInfo_linkInfo(
                                    records, QVariantMap {{item(project->scenes.at(0))->uniqueID(), "body.xhtml"}})
                                .string();
        EXPECT_TRUE(nav.contains(kindle ? "<li style=\"text-align: center; display: none\" hidden=\"hidden\">Arrival"
                                        : "<li hidden=\"hidden\">Arrival"))
            << nav.toStdString();
        // The notes entry has no binder item and so no section layout that could hide it. The
        // cover is left out of the list altogether.
        EXPECT_TRUE(nav.contains("Notes</li>")) << nav.toStdString();
        EXPECT_FALSE(nav.contains("Cover")) << nav.toStdString();
    }

    // Emphasis typed as MultiMarkdown in an item's title becomes formatting in its entry.
    generator.setEBookType(PLMEBookGenerator::EPub3);
    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses, true);
    // The title is set on the item too, because the entry's full title has a number in front of it
    // and the emphasis belongs to the item's own part.
    item(project->scenes.at(0))->setTitle(QStringLiteral("The *Big* Day"));
    const AttributedString emphasised = generator.html5eBookTableOfContentsTextForInfo_linkInfo(
        {QVariantMap {{"FullTitle", "1. The *Big* Day"}, {"Filename", "body.xhtml"},
            {"BinderUUID", item(project->scenes.at(0))->uniqueID()}}},
        {});
    // The asterisks are gone from the text. Counted from "1.", the B of "Big" is at offset 7, so
    // that is where the italic must begin to show, while offset 0 stays upright.
    const qsizetype big = emphasised.string().indexOf("1. The Big Day");
    ASSERT_GE(big, 0) << emphasised.string().toStdString();
    EXPECT_TRUE(emphasised.attribute(platform::FontAttributeName, big + 7).value<QFont>().italic());
    EXPECT_FALSE(emphasised.attribute(platform::FontAttributeName, big).value<QFont>().italic());
}

TEST_F(EBookHTML5Content, ImagesWrittenOnceSizedAndCaptioned)
{
    REQUIRE_TOOL("pandoc");
    setFormatOption(PLMCompileFormatHTMLFullPageImageWidth, 1000);
    // Kept in a variable because the same picture goes into the text twice, under the same name
    // both times.
    const QByteArray wide = imageBytes(1200, 300, "PNG");
    MutableAttributedString text;
    const Attributes scene = bodyOf(project->scenes.at(0));
    // Adds the picture as a paragraph of its own; the line break carries the section's attributes
    // but not the attachment.
    const auto image = [&](const QByteArray& bytes, const QString& name) {
        text.append(AttributedString(QString(platform::AttachmentCharacter),
            with(scene, platform::AttachmentAttributeName, attachment(bytes, name))));
        text.append(AttributedString("\n", scene));
    };
    image(wide, "wide.png");
    text.append(
        AttributedString("A wide view", with(scene, JXMultiMarkdownBlockStyleAttributeName, JXMultiMarkdownCaption)));
    text.append(AttributedString("\n", scene));
    image(imageBytes(8, 8, "GIF"), "dot.gif");
    image(imageBytes(16, 8, "JPEG"), "photo.jpeg");
    image(wide, "wide.png");
    const QString folder = pathFor("images-content");
    const Written written = write(PLMEBookGenerator::EPub3, text, folder);
    ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
    // Four pictures give three files: the repeated one is written once and listed once. The GIF is
    // turned into a PNG and its name changes with it, while the JPEG keeps the extension it came
    // with.
    EXPECT_EQ(written.images, (QStringList {"images/wide.png", "images/dot.png", "images/photo.jpeg"}));
    EXPECT_EQ(QDir(folder + "/images").entryList(QDir::Files).size(), 3);
    // The JPEG goes into the book byte for byte, without being encoded again. The comparison works
    // because the same arguments give the same picture.
    EXPECT_EQ(documenttest::readBytes(folder + "/images/photo.jpeg"), imageBytes(16, 8, "JPEG"));
    EXPECT_TRUE(documenttest::readBytes(folder + "/images/dot.png").startsWith("\x89PNG"));
    const QString body = readText(folder + "/body.xhtml");
    // Both places in the text point to the one file.
    EXPECT_EQ(body.count("src=\"images/wide.png\""), 2) << body.toStdString();
    // At 1200 points the picture is wider than the 1000 set for a full page, so its width is given
    // as a share of the page.
    EXPECT_TRUE(body.contains("width:100")) << body.toStdString();
    EXPECT_TRUE(body.contains("<figcaption")) << body.toStdString();
    EXPECT_TRUE(body.contains("A wide view")) << body.toStdString();
    // The words belong in the figure's caption. A label in square brackets would be MultiMarkdown
    // left over in the page.
    EXPECT_FALSE(body.contains("[A wide view]")) << body.toStdString();
    expectWellFormedAndLinked(folder);
}

TEST_F(EBookHTML5Content, ConverterFailuresFailTheBook)
{
    REQUIRE_TOOL("pandoc");
    const AttributedString text("Some text.", bodyOf(project->scenes.at(0)));
    // The real wrapper: title (escaped once) and stylesheet link.
    const QString file = pathFor("one.xhtml");
    generator.setEBookType(PLMEBookGenerator::EPub3);
    // The header lines end at the empty line. The title is passed with its ampersand already
    // escaped and must come out the same; escaping it again would give "&amp;amp;".
    ASSERT_TRUE(generator.exportMultiMarkdownHTMLToFile_fromString_error(
        file, "Title: Tom &amp; Jerry\nCSS: css/stylesheet.css\n\nHello.\n", nullptr));
    const QString html = readText(file);
    EXPECT_TRUE(html.contains("<title>Tom &amp; Jerry</title>")) << html.toStdString();
    EXPECT_TRUE(html.contains("href=\"css/stylesheet.css\"")) << html.toStdString();
    // A single export has neither the XML declaration nor a language yet; the files of a whole
    // book get both.
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\n<html>"));

    QDir().mkpath(pathFor("bin"));
    // "missing" stands for a converter that is not there at all, so no script is made for it. All
    // four modes must lead to the same description, with the details in the suggestion.
    for (const QString& mode : {"exit", "crash", "nohtml", "missing"}) {
        PLMEBookGenerator::setHTML5ConverterPath(
            mode == "missing" ? pathFor("bin/no-such-converter") : fakeConverter(pathFor("bin"), mode));
        platform::Error error;
        EXPECT_FALSE(
            generator.exportMultiMarkdownHTMLToFile_fromString_error(pathFor("x.xhtml"), "Title: x\n\nx", &error))
            << mode.toStdString();
        EXPECT_EQ(error.localizedDescription(), "The HTML file could not be written to disk.") << mode.toStdString();
        EXPECT_TRUE(error.localizedRecoverySuggestion().startsWith("HTML creation failed with error:\n"))
            << mode.toStdString();
        // The whole book is written with the same broken converter, to show that one failed run
        // makes the book fail.
        const Written written = write(PLMEBookGenerator::EPub3, text, pathFor("failed"));
        EXPECT_FALSE(written.ok) << mode.toStdString();
        // Both the chapter and the contents document fail here, and the error reported is that of
        // the contents document.
        EXPECT_EQ(written.error.localizedDescription(), "Could not create HTML table of contents.")
            << mode.toStdString();
    }
}

// The converter runs of a book go side by side (never more at once than there are cores), each file gets the
// answer to its own text, and a failure is reported as a run of one file after another would report it.
TEST_F(EBookHTML5Content, ConverterRunsGoSideBySideInOrder)
{
    // The folder holds one file for each run at work. It has to exist before the first script
    // starts, as the scripts put their files into it.
    const QString running = pathFor("running");
    const QString counts = pathFor("counts.txt");
    QDir().mkpath(running);
    QDir().mkpath(pathFor("bin"));
    // Echoes the title line back as a document; counts the runs going on while it works.
    const QString converter = pathFor("bin/mmd-html5-ordered");
    // A run leaves a file named after its process ID, writes down how many such files there are,
    // and waits 0.4 seconds so that others can overlap with it. It fails only for the chapter with
    // "Bob arrived", and only when FAIL_VISITOR is set. The title in its answer shows which input
    // it was given.
    documenttest::writeBytes(converter,
        QStringLiteral("#!/bin/sh\ninput=$(cat)\n: > '%1/'$$\nls '%1' | wc -l >> '%2'\nsleep 0.4\nrm -f '%1/'$$\n"
                       "case \"$input\" in *'Bob arrived'*) [ -n \"$FAIL_VISITOR\" ] && { echo 'no visitors' >&2; "
                       "exit 1; } ;; esac\n"
                       "title=$(printf '%s\\n' \"$input\" | sed -n 's/^Title: //p' | head -n 1)\n"
                       "printf '<!DOCTYPE html>\\n<html>\\n<head>\\n<title>%s</title>\\n</head>\\n<body>\\n<p>%s</p>"
                       "\\n</body>\\n</html>\\n' \"$title\" \"$title\"\n")
            .arg(running, counts)
            .toUtf8());
    QFile::setPermissions(converter, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    PLMEBookGenerator::setHTML5ConverterPath(converter);

    const AttributedString book = bookText();
    const Written written = write(PLMEBookGenerator::EPub3, book, pathFor("ordered"));
    ASSERT_TRUE(written.ok) << written.error.localizedDescription().toStdString();
    int files = 0;
    // Each file must contain its own title: if answers were mixed up between runs, the title in
    // the page would be that of another record.
    for (const QVariant& entry : written.manifest) {
        const QVariantMap record = entry.toMap();
        const QString title = record.value(QStringLiteral("TitleOnly")).toString();
        if (title.isEmpty())
            continue;
        ++files;
        const QString html = readText(QDir(pathFor("ordered")).filePath(record.value("Filename").toString()));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(title))) << html.toStdString();
        // Completed as a file written alone: the declaration and the language on the html element.
        EXPECT_TRUE(html.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<html xml:lang=\"en-GB\" lang=\"en-GB\"")));
    }
    // Records without a title are skipped, so this makes sure that the loop looked at several
    // files.
    EXPECT_GE(files, 3);
    // The highest number any run wrote down is the largest overlap seen.
    int most = 0;
    for (const QByteArray& line : documenttest::readBytes(counts).split('\n'))
        if (!line.trimmed().isEmpty())
            most = std::max(most, line.trimmed().toInt());
    const int cores = QThread::idealThreadCount();
    // Guards the limit with a lower bound of 1, since at least one run is always needed.
    EXPECT_LE(most, std::max(1, cores));
    // On a single core the limit is one run at a time, so an overlap can only be expected with
    // more.
    if (cores > 1)
        EXPECT_GT(most, 1) << "the runs went one after another";

    // A chapter that fails fails the book with the content files' error, though the contents document that
    // follows it converted.
    qputenv("FAIL_VISITOR", "1");
    const Written failed = write(PLMEBookGenerator::EPub3, book, pathFor("failed"));
    qunsetenv("FAIL_VISITOR");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error.localizedDescription(), "Could not create all content files.");
}

TEST_F(EBookHTML5Content, BooksPassEpubcheckAndEveryLinkResolves)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    // The options in which the books differ; the text is the same for all of them.
    struct Variant {
        const char* name;
        quint64 type;
        bool kindleOptimised, popUp, grouped, mathML;
    };
    // Each ePub 3 variant turns on at most one option, so a failure points to it. KF8 has MathML
    // turned on to show that the option does nothing there and the equation remains a picture.
    const QList<Variant> variants {{"plain", PLMEBookGenerator::EPub3, false, false, false, false},
        {"kindle-optimised", PLMEBookGenerator::EPub3, true, false, false, false},
        {"pop-up notes", PLMEBookGenerator::EPub3, false, true, false, false},
        {"grouped notes", PLMEBookGenerator::EPub3, false, false, true, false},
        {"mathml", PLMEBookGenerator::EPub3, false, false, false, true},
        {"kf8", PLMEBookGenerator::KindleKF8, false, false, false, true}};
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Set on each pass, also when false, so that nothing is left on from the variant before.
        setProjectOption(PLMCompileProjectOptimizeEpub3ForKindleConversion, variant.kindleOptimised);
        setProjectOption(PLMCompileProjectEBookUsePopUpFootnotes, variant.popUp);
        setFormatOption(PLMCompileFormatGroupEndnotesByChapter, variant.grouped);
        setFormatOption(PLMCompileFormatEBookEmbedEquationsAsMathML, variant.mathML);
        const AttributedString text = bookText();
        const QString folder = pathFor(QStringLiteral("book-") + variant.name);
        // The generator has a flag of its own beside the project option, so both are set to the
        // same value.
        generator.setOptimizeEpub3ForKindleConversion(variant.kindleOptimised);
        const Written written = write(variant.type, text, folder);
        ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
        expectWellFormedAndLinked(folder);
        const QString contents = readText(folder + "/contents.xhtml");
        const QString body = readText(folder + "/body.xhtml");
        EXPECT_TRUE(body.contains("class=\"block-quote\"")) << body.toStdString();
        // The second quote style has kept a class of its own, although its name differs from the
        // first only in case.
        EXPECT_TRUE(body.contains("class=\"block-quote1\"")) << body.toStdString();
        EXPECT_TRUE(body.contains("<span class=\"emphasis\">glad</span>")) << body.toStdString();
        // Either spelling of the colour is fine, since CSS does not tell them apart.
        EXPECT_TRUE(body.contains("color: #ff0000") || body.contains("color: #FF0000")) << body.toStdString();
        EXPECT_TRUE(body.contains("lang=\"en-GB\"")) << body.toStdString();
        const QString css = readText(folder + "/css/stylesheet.css");
        EXPECT_TRUE(css.contains("block-quote1")) << css.toStdString();
        // The contents page comes first in the book, but the start tag is in the first chapter,
        // and the tag decides.
        EXPECT_EQ(written.start, "body.xhtml");
        const QString second = readText(folder + "/body1.xhtml");
        // The equation is in the second chapter, so body1.xhtml is the page to look at.
        EXPECT_EQ(second.contains("<math"), variant.mathML && variant.type == PLMEBookGenerator::EPub3)
            << second.toStdString();
        if (variant.type == PLMEBookGenerator::KindleKF8) {
            EXPECT_TRUE(body.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"));
            EXPECT_TRUE(written.images.contains("images/MathTypeEquation.png"))
                << written.images.join(',').toStdString();
        }
        const QString notes = readText(folder + "/footnotes.xhtml");
        // Three chapters have one note each. Grouped by chapter the numbering begins again each
        // time, which gives "1." three times and no "2.".
        if (variant.grouped)
            EXPECT_EQ(notes.count(">1.</a>"), 3) << notes.toStdString();
        // The custom contents page is the navigation document: no generated one.
        EXPECT_TRUE(contents.contains("href=\"body.xhtml\"")) << contents.toStdString();
        // epubcheck reads ePub books, so the KF8 variant ends with the checks above.
        if (variant.type == PLMEBookGenerator::EPub3) {
            // A fatal failure inside the helper ends only the helper. This macro passes it on and
            // ends the test.
            ASSERT_NO_FATAL_FAILURE(
                expectEpubcheckPasses(pathFor(QStringLiteral("book-") + variant.name + ".epub"), text, engine));
        }
    }
}

// Tables whose rows span columns are tables in ePub 3 as in HTML: a first row of one cell over every column, a
// first row spanning some of them, a spanning row in the middle, and a plain table beside them; the book passes
// epubcheck and no MultiMarkdown bar line is left in its text.
TEST_F(EBookHTML5Content, SpanningTableRowsStayInTheirTable)
{
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    // Row and column count from 0, and the span says how many columns the cell covers: {"Wide
    // head", 0, 0, 2} lies over columns 0 and 1, so the next cell of that row begins at column 2.
    struct CellPlace {
        const char* text;
        qsizetype row, column, columnSpan;
    };
    const struct {
        const char* name;
        qsizetype columns;
        QList<CellPlace> cells;
        const char* expectedSpan;
    } cases[] = {
        {"first row over every column", 3,
            {{"Form title", 0, 0, 3}, {"a1", 1, 0, 1}, {"b1", 1, 1, 1}, {"c1", 1, 2, 1}, {"a2", 2, 0, 1},
                {"b2", 2, 1, 1}, {"c2", 2, 2, 1}},
            "colspan=\"3\""},
        {"first row over some columns", 3,
            {{"Wide head", 0, 0, 2}, {"Narrow head", 0, 2, 1}, {"d1", 1, 0, 1}, {"e1", 1, 1, 1}, {"f1", 1, 2, 1}},
            "colspan=\"2\""},
        {"spanning row in the middle", 2,
            {{"g1", 0, 0, 1}, {"h1", 0, 1, 1}, {"Middle span", 1, 0, 2}, {"g3", 2, 0, 1}, {"h3", 2, 1, 1}},
            "colspan=\"2\""},
        {"plain table", 2, {{"i1", 0, 0, 1}, {"j1", 0, 1, 1}, {"i2", 1, 0, 1}, {"j2", 1, 1, 1}}, nullptr},
    };
    const PLMBinderDocumentPointer one = project->scenes.at(0);
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("Tables\n"), headingOf(one)));
    for (const auto& testCase : cases) {
        // The sentence in front separates the tables, so two of them never touch in the text and
        // could not run together. It also names the case in the output.
        text.append(AttributedString(QStringLiteral("Before the %1.\n").arg(testCase.name), bodyOf(one)));
        // All cells of a case share this one object. The cells belong together through it and not
        // through their place in the text.
        const auto table = std::make_shared<platform::TextTable>(testCase.columns);
        for (const CellPlace& cell : testCase.cells) {
            ParagraphStyle style;
            // The row span is always 1; only columns are joined in these cases.
            style.setTextBlocks(
                {std::make_shared<platform::TextTableBlock>(table, cell.row, 1, cell.column, cell.columnSpan)});
            // The new paragraph style takes the place of the body's, while the title record is
            // kept, so the cell still belongs to the section. The line break ends the paragraph
            // and with it the cell.
            text.append(AttributedString(QString::fromUtf8(cell.text) + u'\n',
                with(bodyOf(one), platform::ParagraphStyleAttributeName, QVariant::fromValue(style))));
        }
    }
    text.append(AttributedString(QStringLiteral("After the tables.\n"), bodyOf(one)));

    const QString folder = pathFor(QStringLiteral("tables"));
    const Written written = write(PLMEBookGenerator::EPub3, text, folder);
    ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
    expectWellFormedAndLinked(folder);
    QString body;
    // All pages are read into one string, so the checks do not depend on which file a table went
    // into.
    for (const QString& name : QDir(folder).entryList({"*.xhtml"}, QDir::Files))
        body += readText(QDir(folder).filePath(name));
    // Two bars in a row are how MultiMarkdown writes a cell over several columns. Found in a page,
    // they mean that the table was not read as one.
    EXPECT_FALSE(body.contains(QStringLiteral("||"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("PLM_SPANNED_CELL"))) << body.toStdString();
    // One table for each case: none fell apart into text, and none was split or joined to another.
    EXPECT_EQ(body.count(QStringLiteral("<table")), 4) << body.toStdString();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const CellPlace& cell : testCase.cells) {
            // Allows for a header or a data cell and for a paragraph around the words, but for
            // nothing else in the cell. The placeholder takes the cell's text, escaped so that it
            // is matched literally.
            static const QString cellPattern
                = QStringLiteral("<t[hd][^>]*>\\s*(?:<p[^>]*>)?%1\\s*(?:</p>)?\\s*</t[hd]>");
            const QRegularExpression inCell(cellPattern.arg(QRegularExpression::escape(QString::fromUtf8(cell.text))));
            EXPECT_TRUE(inCell.match(body).hasMatch()) << cell.text;
            if (cell.columnSpan > 1) {
                // At most one opening tag may stand between the cell's tag and its words, so the
                // span found is that of this cell and not of an earlier one.
                const QRegularExpression spanned(
                    QStringLiteral("<t[hd][^>]*colspan=\"%1\"[^>]*>[^<]*(?:<[^/][^>]*>)?%2")
                        .arg(cell.columnSpan)
                        .arg(QRegularExpression::escape(QString::fromUtf8(cell.text))));
                EXPECT_TRUE(spanned.match(body).hasMatch()) << cell.text << "\n" << body.toStdString();
            }
        }
    }

    // Writes the text a second time, now as a complete book.
    expectEpubcheckPasses(pathFor(QStringLiteral("tables.epub")), text, engine);
}

// A received form (a DOCX whose table cells hold several paragraphs and headings, one table of a single cell)
// brought in by the DOCX import: every table is a table in the ePub 3 book, no Markdown bar line is left, and the
// book passes epubcheck. Read in place from the peers' files.
TEST_F(EBookHTML5Content, AReceivedFormsTablesStayTablesInTheBook)
{
    const QString peers = testtools::sharedFolderHolding(QStringLiteral("peer9/MANIFEST.md"));
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer9 beside the source tree) are not there";
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    // The reader has to be installed before the import below, which uses it to read the DOCX file.
    JXDocxParser::installAsDocxReader();
    const std::optional<MutableAttributedString> form
        = JXAttributedStringAdditions::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
            QUrl::fromLocalFile(peers + QStringLiteral("/poi/test-data/document/form_footnotes.docx")), {}, nullptr,
            nullptr);
    ASSERT_TRUE(form);
    const PLMBinderDocumentPointer one = project->scenes.at(0);
    MutableAttributedString text(AttributedString(QStringLiteral("Form\n"), headingOf(one)));
    // Remembers where the imported text will begin, so that the title record can be laid over
    // exactly that part.
    const qsizetype start = text.length();
    text.append(*form);
    // The imported text comes from outside the project, so it is given the record of the scene
    // whose heading stands above it. Without the record it would belong to no binder item.
    text.addAttribute(
        PLMBinderDocTitleInfo, bodyOf(one).value(PLMBinderDocTitleInfo), platform::Range(start, form->length()));
    // Counted from the imported text, so the number expected in the book follows the document. At
    // least two are asked for, or the comparison below would prove little.
    const qsizetype tables = tablesOf(text).size();
    ASSERT_GE(tables, 2);

    const QString folder = pathFor(QStringLiteral("form"));
    const Written written = write(PLMEBookGenerator::EPub3, text, folder);
    ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
    expectWellFormedAndLinked(folder);
    const QString body = readText(folder + QStringLiteral("/body.xhtml"));
    // The same number before and after: no table was lost, split or turned into plain lines.
    EXPECT_EQ(body.count(QStringLiteral("<table")), tables) << body.toStdString();
    // A row of hyphens or a bar followed by a space would be left from a table in Markdown, and
    // "PLM_" from a marker that was not replaced.
    EXPECT_FALSE(body.contains(QStringLiteral("-----"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("| "))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("PLM_"))) << body.toStdString();
    // A heading inside a cell must be a real heading element, with the paragraph after it still in
    // the same cell.
    EXPECT_TRUE(body.contains(QRegularExpression(QStringLiteral("<td[^>]*><h5>INSTRUCTIONS</h5><p"))))
        << body.toStdString();
    expectEpubcheckPasses(pathFor(QStringLiteral("form.epub")), text, engine);
}

// Table cells that hold several paragraphs, a heading or a picture are table cells holding those blocks in the
// ePub 3 book and in the compile's HTML file: a table of two rows beside a table of one cell, each output read
// back by libxml2's HTML parser; the book passes epubcheck.
TEST_F(EBookHTML5Content, CellsHoldingParagraphsHeadingsAndPicturesStayCells)
{
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    const PLMBinderDocumentPointer one = project->scenes.at(0);
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("Tables\n"), headingOf(one)));
    text.append(AttributedString(QStringLiteral("Before the tables.\n"), bodyOf(one)));
    struct CellParagraph {
        const char* text; // "@" for a picture
        bool heading;
    };
    // The pair gives a cell's row and its paragraphs; the column is worked out from the position
    // in the list. The cells must therefore be listed row by row without gaps: in a table of two
    // columns index 3 falls into column 1.
    const auto addTable = [&](qsizetype columns, const QList<std::pair<qsizetype, QList<CellParagraph>>>& cells) {
        const auto table = std::make_shared<platform::TextTable>(columns);
        for (qsizetype index = 0; index < cells.size(); ++index) {
            const auto block
                = std::make_shared<platform::TextTableBlock>(table, cells.at(index).first, 1, index % columns, 1);
            // All paragraphs of a cell get the same block object, and this is what makes them one
            // cell and not several.
            for (const CellParagraph& paragraph : cells.at(index).second) {
                Attributes attributes = paragraph.heading ? headingOf(one) : bodyOf(one);
                // Starts from the style the paragraph already has and only adds the block, so a
                // heading keeps its level inside the cell.
                ParagraphStyle style = attributes.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
                style.setTextBlocks({block});
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
                if (QByteArray(paragraph.text) == "@")
                    text.append(AttributedString(QString(platform::AttachmentCharacter),
                        with(attributes, platform::AttachmentAttributeName,
                            attachment(imageBytes(40, 20, "PNG"), QStringLiteral("cell picture.png")))));
                else
                    text.append(AttributedString(QString::fromUtf8(paragraph.text), attributes));
                // The line break has the cell's attributes as well, so the paragraph lies in the
                // cell up to its end.
                text.append(AttributedString(QStringLiteral("\n"), attributes));
            }
        }
    };
    // Four cells for two rows: two paragraphs, a heading with text under it, a picture with words,
    // and a plain cell to compare with.
    addTable(2,
        {{0, {{"First line", false}, {"Second line", false}}}, {0, {{"Cell heading", true}, {"Under it", false}}},
            {1, {{"@", false}, {"Picture words", false}}}, {1, {{"Plain cell", false}}}});
    // A table of a single cell has no second column or row that would give its shape away, so only
    // the block attribute tells that it is a table.
    addTable(1, {{0, {{"Lone heading", true}, {"Lone one", false}, {"Lone two", false}}}});
    text.append(AttributedString(QStringLiteral("After the tables.\n"), bodyOf(one)));

    // What each output must hold, as XPath counts over the parsed HTML.
    const QString cell = QStringLiteral("//*[self::td or self::th]");
    // A count of 1 says that exactly one cell has all the named blocks as its children, so they
    // were neither spread over several cells nor repeated. The picture may lie deeper in its cell.
    // The last expression must find nothing: no bar in a paragraph, and in a table no paragraph or
    // heading inside another paragraph.
    const QList<std::pair<QString, int>> expectations {
        {QStringLiteral("count(//table)"), 2},
        {QStringLiteral("count(%1[p[contains(., 'First line')] and p[contains(., 'Second line')]])").arg(cell), 1},
        {QStringLiteral("count(%1[h1[contains(., 'Cell heading')] and p[contains(., 'Under it')]])").arg(cell), 1},
        {QStringLiteral("count(%1[.//img and p[contains(., 'Picture words')]])").arg(cell), 1},
        {QStringLiteral("count(%1[contains(., 'Plain cell')])").arg(cell), 1},
        {QStringLiteral("count(%1[h1[contains(., 'Lone heading')] and p[contains(., 'Lone one')] and "
                        "p[contains(., 'Lone two')]])")
                .arg(cell),
            1},
        {QStringLiteral("count(//p[contains(., '|')] | //table//p//p | //table//p//h1)"), 0},
    };
    const QString bookFolder = pathFor(QStringLiteral("cells-book"));
    const Written written = write(PLMEBookGenerator::EPub3, text, bookFolder);
    ASSERT_TRUE(written.ok) << written.error.localizedRecoverySuggestion().toStdString();
    expectWellFormedAndLinked(bookFolder);
    const QString html = pathFor(QStringLiteral("cells.html"));
    // The same text goes to the compile's own HTML output, which must meet the same counts as the
    // book.
    ASSERT_TRUE(engine->writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(text, html));
    // A text with pictures is written as a folder that holds the HTML file.
    const QString htmlFile = QFileInfo(html).isDir() ? QDir(html).filePath(QStringLiteral("cells.html")) : html;
    const QList<std::pair<const char*, QString>> outputs {
        {"ePub 3", bookFolder + QStringLiteral("/body.xhtml")}, {"HTML", htmlFile}};
    for (const auto& [output, file] : outputs) {
        SCOPED_TRACE(output);
        // Stops before the counts, which would otherwise fail one by one for a file that is not
        // there.
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        for (const auto& [expression, expected] : expectations) {
            // The HTML parser does not put the elements into the XHTML namespace, so plain names
            // such as "table" match in the book's page too, and one set of expressions serves both
            // outputs.
            const testtools::ToolResult count = testtools::runTool("xmllint", {"--html", "--xpath", expression, file});
            // xmllint prints the count as a number with a line break, so the text is trimmed and
            // compared as a string.
            EXPECT_EQ(QString::fromUtf8(count.standardOutput).trimmed(), QString::number(expected))
                << expression.toStdString() << "\n"
                << readText(file).toStdString();
        }
    }
    expectEpubcheckPasses(pathFor(QStringLiteral("cells.epub")), text, engine);
}
