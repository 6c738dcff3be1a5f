/*
 * Checks the e-book generator mostly one method at a time, with small inputs and exact expected
 * results: what a run leaves behind, style sheets for script elements, covers, links between
 * items, the contents tree and the title records. The fixture hands its own generator the compile
 * engine, and the tests steer it through the e-book type and through project or format options,
 * which have to be set before the call that reads them. Texts are short attributed strings whose
 * title records tie them to binder items. Checks on real picture formats and on the markup of
 * cover pages go through command-line tools.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>

using compiletest::CompileEngineTest;

namespace ebookgeneratortest {

// Only size and format matter to the tests, so the colour is fixed. The size counts where a cover
// page has to repeat it: a picture of 30 by 40 must give the view box "0 0 30 40".
QByteArray imageBytes(const char* format, int width, int height)
{
    return testpictures::filled(QSize(width, height), Qt::darkCyan, format);
}

// Asks ImageMagick for the format found in the bytes, whatever the extension says, so a TIFF
// merely renamed to .png would show up as TIFF. The output ends in a line break and is trimmed,
// because callers compare it exactly.
QString identifiedFormat(const QString& path)
{
    return QString::fromUtf8(
        testtools::runTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), path})
            .standardOutput)
        .trimmed();
}

// A section's title record over the whole text, as compile leaves it.
platform::AttributedString section(const PLMBinderDocumentPointer& item, const QString& text)
{
    // The UUID ties the text to its binder item. The title is stored as a value in the record, so
    // renaming the item afterwards leaves the record as it was.
    return platform::AttributedString(text,
        platform::Attributes {{PLMBinderDocTitleInfo,
            QVariantMap {{QStringLiteral("BinderUUID"), item->uniqueID()}, {QStringLiteral("Title"), item->title()}}}});
}

// Puts the parts end to end with nothing between them. Each part keeps its own attributes, so the
// result can hold several sections, and a part begins where the lengths of the earlier ones add up
// to.
platform::AttributedString joined(std::initializer_list<platform::AttributedString> parts)
{
    platform::MutableAttributedString text;
    for (const platform::AttributedString& part : parts)
        text.append(part);
    return text;
}

} // namespace ebookgeneratortest

using namespace ebookgeneratortest;

// Each test gets a generator of its own, so text, type or options set on it reach neither the
// shared instance nor the next test.
class EBookGeneratorTest : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // The base goes first: it provides the engine that the generator is given right after.
        CompileEngineTest::SetUp();
        generator.setCompileDraftHelper(engine);
    }

    // Takes the extension apart from the bytes, so a test can choose the spelling of the one
    // without touching the other, as with a JPEG named in capitals.
    PLMBinderDocumentPointer addImageItem(const QString& title, const QString& extension, const QByteArray& bytes)
    {
        return addMediaItem(title, PLMBinderDocument::ImageType, extension, bytes);
    }

    PLMEBookGenerator generator;
};

TEST_F(EBookGeneratorTest, RunStateAndContentFolders)
{
    // Both calls must give the same object, which is why addresses are compared and not contents.
    EXPECT_EQ(&PLMEBookGenerator::sharedInstance(), &PLMEBookGenerator::sharedInstance());
    // Two kinds of state are set before the clean-up. The type, the landmark option and the
    // compile helper are settings and must survive it; the text, the used image paths and the
    // style class names belong to one run and must go.
    generator.setEBookType(PLMEBookGenerator::EPub2);
    generator.setOmitEpub3Landmarks(true);
    generator.setTextContent(platform::AttributedString(QStringLiteral("Book")));
    generator.setUsedImagePaths({QStringLiteral("images/a.png")});
    generator.setCssNamesForStyles({{QStringLiteral("uuid"), QStringLiteral("quote")}});
    generator.cleanUp();
    EXPECT_FALSE(generator.textContent().has_value());
    EXPECT_TRUE(generator.usedImagePaths().isEmpty());
    EXPECT_TRUE(generator.cssNamesForStyles().isEmpty());
    EXPECT_EQ(generator.eBookType(), PLMEBookGenerator::EPub2);
    EXPECT_TRUE(generator.omitEpub3Landmarks());
    EXPECT_EQ(generator.compileDraftHelper(), engine);
    // No main document is set on the generator here; it has only been given the engine.
    EXPECT_EQ(generator.mainDocument(), document.get());

    // The type is still ePub 2 here, so the content belongs in an OPS folder, which the call
    // makes. The old Kindle type further down uses the book folder itself.
    const QString book = pathFor(QStringLiteral("Book"));
    ASSERT_TRUE(QDir().mkpath(book));
    EXPECT_EQ(generator.mainContentPathCreatingIfNecessaryForPath_error(book), QDir(book).filePath("OPS"));
    EXPECT_TRUE(QFileInfo(QDir(book).filePath("OPS")).isDir());
    generator.setEBookType(PLMEBookGenerator::KindleLegacy);
    EXPECT_EQ(generator.mainContentPathCreatingIfNecessaryForPath_error(book), book);
    generator.setEBookType(PLMEBookGenerator::EPub3);
    QString description;
    QString suggestion;
    // The parent folder was never made, so OPS cannot be created in it. The call gives no path and
    // fills both texts for the user.
    EXPECT_EQ(
        generator.mainContentPathCreatingIfNecessaryForPath_error(pathFor("Missing/Book"), &description, &suggestion),
        std::nullopt);
    EXPECT_EQ(description, "Could not create OPS content folder");
    EXPECT_FALSE(suggestion.isEmpty());

    // Two calls in a row must not share a folder, or two books being written would mix their
    // files. The caller owns the folders, so the test removes both.
    const QString first = PLMEBookGenerator::createWorkFolder();
    const QString second = PLMEBookGenerator::createWorkFolder();
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("EBOOK_TEMP"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(second).isDir());
    QDir(first).removeRecursively();
    QDir(second).removeRecursively();
}

TEST_F(EBookGeneratorTest, ScreenplayStylesheetOfTheProjectsElements)
{
    const std::optional<QString> builtIn = PLMEBookGenerator::defaultScriptCSSString();
    ASSERT_TRUE(builtIn);
    const QStringList lines = JXStringAdditions::componentParagraphs(builtIn->trimmed());
    // This has to stop the test when it fails, since the loop below reads the lines by index up to
    // 6.
    ASSERT_EQ(lines.size(), 7);
    // The rules' classes are the class names of the seven built-in element titles, in element order.
    QStringList classes;
    for (const QVariantMap& element : JXScreenplayTextHelper::defaultScreenplayElements())
        classes << QStringLiteral("p.")
                + *JXCSSHelper::cssClassNameForName(element.value(JXScriptElementTitleKey).toString());
    // The space and brace are part of the prefix, so a class cannot be taken for a longer one that
    // begins with the same letters.
    for (qsizetype i = 0; i < 7; ++i)
        EXPECT_TRUE(lines.at(i).startsWith(classes.at(i) + QStringLiteral(" {"))) << lines.at(i).toStdString();
    // A new format stores the built-in sheet as its e-book script CSS.
    EXPECT_EQ(
        PLMCompileDraftHelper::compileOptionsForNewFormat().value(PLMCompileFormatEBookScriptCSS).toString(), *builtIn);

    // The result follows the order of the titles asked for. "Scene Heading" takes the sheet's
    // first rule and "SHOT", in spite of its capitals, the last; "Lyrics" has no rule in the sheet
    // and gets a plain monospace one under its own class name.
    EXPECT_EQ(PLMEBookGenerator::scriptCSSStringForElementTitles({"Scene Heading", "Lyrics", "SHOT"}, builtIn),
        lines.at(0) + "\n.lyrics {text-align:left; text-indent:0; font-family: monospace;}\n" + lines.at(6));
    // Without a sheet there is nothing to look a title up in, so the monospace rule is made for
    // it.
    EXPECT_EQ(PLMEBookGenerator::scriptCSSStringForElementTitles({"Action"}, std::nullopt),
        ".action {text-align:left; text-indent:0; font-family: monospace;}");
    // No titles give no text, even though a sheet was passed.
    EXPECT_EQ(PLMEBookGenerator::scriptCSSStringForElementTitles({}, builtIn), QString());

    // An element without a title gives no record.
    PLMScriptSettings settings;
    settings.elements = JXScreenplayTextHelper::defaultScreenplayElements();
    // Seven elements less this one give six records. The gap closes, so the record at index 1
    // comes from the element that stood at index 2.
    settings.elements[1].remove(JXScriptElementTitleKey);
    const QVariantList records = PLMEBookGenerator::scriptNamesAndAttributesForScriptSettings(settings);
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records.at(1).toMap().value("title").toString(), "Character");
    EXPECT_TRUE(records.at(0)
                    .toMap()
                    .value("attributes")
                    .value<platform::Attributes>()
                    .contains(platform::ParagraphStyleAttributeName));

    // The project's own elements (the built-in screenplay here) give the seven built-in lines.
    PLMEBookGenerator other;
    // This generator has not been given an engine before: the call works with the one passed in
    // and also keeps it, as the next check shows.
    EXPECT_EQ(other.defaultScriptCSSStringForProjectWithCompileHelper(engine), lines.join('\n'));
    EXPECT_EQ(other.compileDraftHelper(), engine);
}

TEST_F(EBookGeneratorTest, CoverDecisionAndCoverImages)
{
    const PLMBinderDocumentPointer jpeg = addImageItem("Photo", "JPEG", imageBytes("JPEG", 30, 40));
    const PLMBinderDocumentPointer tiff = addImageItem("Scan", "tiff", imageBytes("TIFF", 20, 10));
    const PLMBinderDocumentPointer text = item(project->scenes.at(0));
    // Makes sure that the item has a file on disk; otherwise the cover cases below could fail for
    // a reason of their own.
    ASSERT_TRUE(QFile::exists(document->filePathForBinderDocument(jpeg)));

    // One row of the decision table: the e-book type and the three cover options that go in, and
    // whether a cover page is due.
    struct Decision {
        const char* what;
        quint64 type;
        bool includeCover;
        // Either the unique ID of a binder item or one of the words "None" and "FrontMatter".
        QString coverChoice;
        QString svg;
        bool expected;
    };
    // The first two rows refuse a page although the chosen item is a good picture. SVG code is
    // enough by itself, even with the choice at "None". In the other rows the choice has to lead
    // to a picture: a text item, an unknown ID and front matter that holds no image do not.
    const Decision decisions[] = {{"Kindle", PLMEBookGenerator::KindleKF8, true, jpeg->uniqueID(), "", false},
        {"option off", PLMEBookGenerator::EPub3, false, jpeg->uniqueID(), "", false},
        {"SVG code without a cover", PLMEBookGenerator::EPub2, true, "None", "<rect/>", true},
        {"image item", PLMEBookGenerator::EPub2, true, jpeg->uniqueID(), "", true},
        {"no cover", PLMEBookGenerator::EPub3, true, "None", "", false},
        {"text item", PLMEBookGenerator::EPub3, true, text->uniqueID(), "", false},
        {"unknown item", PLMEBookGenerator::EPub3, true, "NO-SUCH-ITEM", "", false},
        {"front matter without image", PLMEBookGenerator::EPub3, true, "FrontMatter", "", false}};
    for (const Decision& d : decisions) {
        // Type and options are all set again for each row, so no row leans on what the one before
        // it left.
        generator.setEBookType(d.type);
        setProjectOption(PLMCompileProjectEBookIncludeHTMLCover, d.includeCover);
        setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, d.coverChoice);
        setProjectOption(PLMCompileProjectEBookCoverSVGCode, d.svg);
        EXPECT_EQ(generator.shouldGenerateHTMLCoverPage(), d.expected) << d.what;
    }
    // From here on the chosen item alone decides about the cover, so no SVG code may be left over
    // from the table.
    setProjectOption(PLMCompileProjectEBookCoverSVGCode, QString());

    // A JPEG file (extension in capitals) stays JPEG; a TIFF file becomes PNG; names are made unique.
    const QString folder = pathFor("Images");
    ASSERT_TRUE(QDir().mkpath(folder));
    setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, jpeg->uniqueID());
    EXPECT_EQ(PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(folder, *engine), "cover.jpg");
    // The first file stays as it is and the second gets a number. The PNG below needs none,
    // because names clash only when the extension matches too.
    EXPECT_EQ(PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(folder, *engine), "cover-1.jpg");
    setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, tiff->uniqueID());
    EXPECT_EQ(PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(folder, *engine), "cover.png");
    // A text item's file is no picture: no cover image, and no cover page either.
    setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, text->uniqueID());
    EXPECT_EQ(PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(folder, *engine), std::nullopt);

    // Into the content folder's "images" folder, which is made when missing.
    const QString content = pathFor("OPS");
    ASSERT_TRUE(QDir().mkpath(content));
    setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, tiff->uniqueID());
    // Starts with a leftover value to show that the call empties it when there is no artwork to
    // report.
    QString artwork = QStringLiteral("stale");
    EXPECT_EQ(generator.writeCoverImageToFolderIfNecessary_iTunesArtworkPath(content, &artwork), "images/cover.png");
    EXPECT_TRUE(artwork.isEmpty());
    // A plain file takes the name that the folder needs, so the folder cannot be made and no path
    // comes back.
    documenttest::writeBytes(pathFor("Blocked/images"), "not a folder");
    EXPECT_EQ(generator.writeCoverImageToFolderIfNecessary_iTunesArtworkPath(pathFor("Blocked")), std::nullopt);

    // Asked for this late so that the checks above, which need no tool, have already run.
    REQUIRE_TOOL("identify");
    EXPECT_EQ(identifiedFormat(QDir(folder).filePath("cover.jpg")), "JPEG");
    EXPECT_EQ(identifiedFormat(QDir(folder).filePath("cover.png")), "PNG");
    EXPECT_EQ(identifiedFormat(QDir(content).filePath("images/cover.png")), "PNG");
}

TEST_F(EBookGeneratorTest, CoverPagesAreWellFormedAndTheXHTML11OneValid)
{
    REQUIRE_TOOL("xmllint");
    const PLMBinderDocumentPointer jpeg = addImageItem("Photo", "jpg", imageBytes("JPEG", 30, 40));
    setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, jpeg->uniqueID());
    // The ampersand has to be escaped in the page, or xmllint would reject it as not well-formed.
    setProjectOption(PLMCompileProjectEBookCoverTitle, QStringLiteral("Tom & Jerry"));
    // Writes a page of the given type and reads it back. The type is part of the file name, so
    // pages of different types stand side by side, while a second page of one type replaces the
    // first.
    const auto page = [this](quint64 type, const std::optional<QString>& subpath) {
        generator.setEBookType(type);
        const QString path = pathFor(QStringLiteral("cover%1.xhtml").arg(type));
        EXPECT_TRUE(generator.writeHTMLCoverToFile_imageSubpath(path, subpath));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return std::make_pair(path, QString::fromUtf8(file.readAll()));
    };
    for (const quint64 type : {0, 1, 2, 3}) {
        const auto [path, text] = page(type, QStringLiteral("images/cover.jpg"));
        // Without --valid this looks at the syntax alone; --nonet keeps xmllint from fetching
        // anything over the network.
        const testtools::ToolResult wellFormed = testtools::runTool("xmllint", {"--noout", "--nonet", path});
        EXPECT_EQ(wellFormed.exitCode, 0) << type << wellFormed.standardError.toStdString();
        EXPECT_TRUE(text.endsWith("</body>\n</html>"));
        if (PLMEBookGenerator::isHTML5Type(type))
            EXPECT_TRUE(text.contains("viewBox=\"0 0 30 40\"") && text.contains("xlink:href=\"images/cover.jpg\""))
                << text.toStdString();
        // Type 0 is the only one of the four whose page declares the epub namespace.
        EXPECT_EQ(text.contains("xmlns:epub"), type == 0);
    }
    const auto [xhtml11, xhtml11Text] = page(1, QStringLiteral("images/cover.jpg"));
    // With --valid the page is also held against the DTD it names. As --nonet is given too, that
    // DTD has to be found on the machine itself.
    const testtools::ToolResult valid = testtools::runTool("xmllint", {"--noout", "--nonet", "--valid", xhtml11});
    EXPECT_EQ(valid.exitCode, 0) << valid.standardError.toStdString();
    EXPECT_TRUE(xhtml11Text.contains("<img src=\"images/cover.jpg\" alt=\"Cover\" style=\"height: 100%;\" />"));

    // SVG code: the placeholder filled when there is a picture, kept without; the view box falls back.
    setProjectOption(PLMCompileProjectEBookCoverSVGCode, QStringLiteral("<image xlink:href=\"{$cover_subpath}\"/>"));
    // A width of 0 cannot make a view box, so the page uses 600 by 800.
    setProjectOption(PLMCompileProjectEBookCoverSVGViewBoxWidth, 0);
    EXPECT_TRUE(page(0, QStringLiteral("images/c.png"))
                    .second.contains("viewBox=\"0 0 600 800\">\n<image xlink:href=\"images/c.png\"/>"));
    EXPECT_TRUE(page(1, std::nullopt).second.contains("{$cover_subpath}"));
    setProjectOption(PLMCompileProjectEBookCoverSVGCode, QString());
    generator.setEBookType(0);
    // With neither SVG code nor a picture there is nothing to show: the call fails and leaves no
    // empty file behind.
    EXPECT_FALSE(generator.writeHTMLCoverToFile_imageSubpath(pathFor("none.xhtml"), std::nullopt));
    EXPECT_FALSE(QFile::exists(pathFor("none.xhtml")));
}

TEST_F(EBookGeneratorTest, LinkMapAndLinkRewriting)
{
    const PLMBinderDocumentPointer contents = item(project->titlePage);
    const PLMBinderDocumentPointer one = item(project->scenes.at(0));
    const PLMBinderDocumentPointer two = item(project->scenes.at(2));
    const PLMBinderDocumentPointer three = item(project->scenes.at(3));
    const PLMBinderDocumentPointer notes = item(project->backMatter);
    const PLMBinderDocumentPointer outside = item(project->scenes.at(5));
    // The engine gets the three scenes only. The contents page and the notes are still in the map
    // below, found by the contents title and by the endnotes tag.
    engine->updateDocumentLinkMapForHTMLFormatsWithBinderDocuments({one, two, three});
    setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
    // Spelled in another case than the item's title, which must match all the same.
    setProjectOption(PLMCompileProjectEBookHTMLToCTitle, QStringLiteral("title PAGE"));

    // The first component is the contents page. The second holds two sections in one file, so the
    // later one needs a fragment: body.xhtml and body.xhtml#doc2. The notes component takes
    // footnotes.xhtml and uses up no body number, which makes the next file body1.xhtml. Text
    // without a title record adds no entry.
    const QVariantMap map = generator.linkInfoForTextComponents({section(contents, "Contents"),
        joined({section(one, "First"), section(two, "Second")}), section(notes, "Notes <$--ENDNOTES-->"),
        section(three, "Third"), platform::AttributedString("No section")});
    const QVariantMap expected {{contents->uniqueID(), "contents.xhtml"}, {one->uniqueID(), "body.xhtml"},
        {two->uniqueID(), "body.xhtml#doc2"}, {notes->uniqueID(), "footnotes.xhtml"},
        {three->uniqueID(), "body1.xhtml"}};
    EXPECT_EQ(map, expected);

    // Gives the whole text a link in the internal form that names an item by its unique ID, unlike
    // the web link below.
    const auto linked = [](const QString& text, const PLMBinderDocumentPointer& target) {
        return platform::AttributedString(text,
            platform::Attributes {
                {platform::LinkAttributeName, QUrl(JXURLAdditions::plumenerLinkURLFromUniqueID(target->uniqueID()))}});
    };
    const platform::AttributedString web(
        "web", platform::Attributes {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org"))}});
    const platform::AttributedString text = joined({linked("see", two), platform::AttributedString(" "),
        linked("<$HTMLref>", three), platform::AttributedString(" "), linked("<$htmlref>", outside),
        platform::AttributedString(" "), linked("gone", outside), web});
    const platform::AttributedString rewritten
        = PLMEBookGenerator::attributedStringWithLinksFromAttributedString_linkInfo(text, map);
    EXPECT_EQ(rewritten.string(), "see body1.xhtml ?? goneweb");
    EXPECT_EQ(rewritten.attribute(platform::LinkAttributeName, 0).toString(), "body.xhtml#doc2");
    EXPECT_FALSE(rewritten.attribute(platform::LinkAttributeName, 4).isValid());
    EXPECT_FALSE(rewritten.attribute(platform::LinkAttributeName, 16).isValid());
    EXPECT_FALSE(rewritten.attribute(platform::LinkAttributeName, 19).isValid());
    EXPECT_EQ(rewritten.attribute(platform::LinkAttributeName, 23), QVariant(QUrl("https://example.org")));

    // Takes no map: it drops the links to items and leaves the characters as they are, the
    // reference tags included. The last character belongs to the web link, which stays.
    const platform::AttributedString stripped
        = PLMEBookGenerator::attributedStringByRemovingPlumenerLinksFromAttributedString(text);
    EXPECT_EQ(stripped.string(), text.string());
    EXPECT_FALSE(stripped.attribute(platform::LinkAttributeName, 0).isValid());
    EXPECT_TRUE(stripped.attribute(platform::LinkAttributeName, text.length() - 1).isValid());
}

TEST_F(EBookGeneratorTest, ContentsTreeFilesRecordsUnderTheirNearestAncestor)
{
    // Research > Front Matter > Chapter Two > Part Title: with records for Front Matter and Part Title only,
    // Part Title is Front Matter's child; with a record for Chapter Two as well, its grandchild.
    const PLMBinderDocumentPointer front = item(project->frontMatter);
    const PLMBinderDocumentPointer sub = item(project->frontSubfolder);
    const PLMBinderDocumentPointer part = std::static_pointer_cast<PLMBinderDocument>(sub->children().first());
    // The unique ID lets the generator find the item and its ancestors; the title is only carried
    // along.
    const auto record = [](const PLMBinderDocumentPointer& entry) {
        return QVariantMap {{"FullTitle", entry->title()}, {"BinderUUID", entry->uniqueID()}};
    };
    QVariantList tree;
    // Without a tree, or with an empty one, there is no ancestor to file the record under. The
    // answer is false, and the caller adds the record at the top itself, as happens next.
    EXPECT_FALSE(generator.addEBookTitleInfo_toTOCTreeWithRoot(record(front), nullptr));
    EXPECT_FALSE(generator.addEBookTitleInfo_toTOCTreeWithRoot(record(front), &tree));
    tree.append(record(front));
    // A record without an item goes to the top level, behind those already there.
    EXPECT_TRUE(generator.addEBookTitleInfo_toTOCTreeWithRoot(QVariantMap {{"FullTitle", "Cover"}}, &tree));
    // The list is a copy, so the first case does not change the tree that the second one goes on
    // with.
    QVariantList withChild = tree;
    EXPECT_TRUE(generator.addEBookTitleInfo_toTOCTreeWithRoot(record(part), &withChild));
    EXPECT_EQ(withChild.first().toMap().value("Children").toList(), QVariantList {record(part)});

    // The order matters: Chapter Two has to be in the tree before Part Title comes, or Part Title
    // would go directly under Front Matter as it did above.
    EXPECT_TRUE(generator.addEBookTitleInfo_toTOCTreeWithRoot(record(sub), &tree));
    EXPECT_TRUE(generator.addEBookTitleInfo_toTOCTreeWithRoot(record(part), &tree));
    const QVariantList children = tree.first().toMap().value("Children").toList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.first().toMap().value("Children").toList(), QVariantList {record(part)});
    EXPECT_EQ(tree.size(), 2);
    EXPECT_EQ(tree.last().toMap().value("FullTitle"), "Cover");
}

TEST_F(EBookGeneratorTest, TitleRecordsAndTheNotesLinkOfACustomContentsPage)
{
    const PLMBinderDocumentPointer title = item(project->titlePage);
    const PLMBinderDocumentPointer scene = item(project->scenes.at(0));
    setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
    setProjectOption(PLMCompileProjectEBookHTMLToCTitle, QStringLiteral("TITLE page"));
    // The flags for the contents page and the notes start as true so that a call which leaves them
    // untouched is found out: the first call must clear the one, the second call the other.
    bool isTOC = true;
    bool isFrontMatter = false;
    bool isNotes = true;
    // The title matches the contents title without regard to case, so the record names
    // contents.xhtml and not the default file name passed in.
    const std::optional<QVariantMap> contents
        = generator.eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(
            section(title, "Contents"), "body3.xhtml", &isTOC, &isFrontMatter, &isNotes);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(isTOC);
    EXPECT_FALSE(isNotes);
    EXPECT_EQ(contents->value("Filename"), "contents.xhtml");
    EXPECT_EQ(contents->value("TitleOnly"), "Title Page");
    EXPECT_EQ(contents->value("BinderUUID"), title->uniqueID());
    EXPECT_EQ(contents->value("Linear"), 1);

    // The hidden mark covers a single character, at index 2, and that is enough to take the whole
    // component out of the linear reading order.
    platform::MutableAttributedString hidden(section(scene, "Text <$--ENDNOTES-->"));
    hidden.addAttribute(PLMCompileHTMLSectionIsHiddenAttributeName, true, platform::Range(2, 1));
    // A flag the caller does not want may be null. The endnotes tag sets the notes flag, yet the
    // record keeps the file name it was given.
    const std::optional<QVariantMap> notes
        = generator.eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(
            hidden, "body.xhtml", &isTOC, nullptr, &isNotes);
    ASSERT_TRUE(notes);
    EXPECT_FALSE(isTOC);
    EXPECT_TRUE(isNotes);
    EXPECT_EQ(notes->value("Filename"), "body.xhtml");
    EXPECT_EQ(notes->value("FullTitle"), "Arrival");
    EXPECT_EQ(notes->value("Linear"), 0);
    EXPECT_EQ(generator.eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(
                  platform::AttributedString("No section"), "body.xhtml"),
        std::nullopt);

    // The notes link: added once, with the format's title; none for an ePub 3 with pop-up notes.
    generator.setEBookType(PLMEBookGenerator::EPub2);
    const platform::AttributedString page(
        "Chapter One", platform::Attributes {{platform::LinkAttributeName, QStringLiteral("body.xhtml")}});
    const platform::AttributedString linked
        = generator.attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(page);
    // "Chapter One" has 11 characters, so the line break at index 11 carries no link and the added
    // title begins at 12.
    EXPECT_EQ(linked.string(), "Chapter One\nNotes");
    EXPECT_FALSE(linked.attribute(platform::LinkAttributeName, 11).isValid());
    EXPECT_EQ(linked.attribute(platform::LinkAttributeName, 12), QVariant(QUrl("footnotes.xhtml")));
    EXPECT_EQ(linked.attributesAtIndex(12).size(), 3);
    // The text already has a link to the notes file, so a second call adds nothing.
    EXPECT_EQ(generator.attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(linked).string(),
        linked.string());
    // The options are handed out as a copy, so the changed map has to be set again to count.
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatEBookEndnotesTitle, QStringLiteral("Endnotes"));
    engine->setFormatCompileOptions(format);
    EXPECT_EQ(generator.attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(page).string(),
        "Chapter One\nEndnotes");
    generator.setEBookType(PLMEBookGenerator::EPub3);
    setProjectOption(PLMCompileProjectEBookUsePopUpFootnotes, true);
    EXPECT_EQ(
        generator.attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(page).string(), "Chapter One");
}
