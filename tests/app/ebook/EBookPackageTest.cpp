/*
 * Makes whole e-books from a test project and examines them from outside, through archive
 * listings, single entries, XPath values, epubcheck and calibre's tools. The fixture supplies
 * options and compiled text, picks the generator's entry for a book type and reads results back;
 * Kindle runs use a shell script put first on PATH, or the real ebook-convert where a test asks
 * for it. PATH, the user defaults, the temporary folder and the content writer belong to the
 * process, so a test that changes them relies on TearDown or on its own last lines to put them
 * back. Two tests make no book and call the generator's style sheet, contents and package
 * functions directly.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TemporaryFolderScope.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

using compiletest::CompileEngineTest;

namespace ebookpackagetest {

QByteArray pngBytes(int width, int height, Qt::GlobalColor colour)
{
    return testpictures::png(QSize(width, height), colour);
}

QFont font(double size, bool bold = false)
{
    QFont font(QStringLiteral("Times"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// The numbers expected later come from here. With a 12-point font, the first-line indent of 18 is
// written as 1.50em (18 / 12) and the paragraph spacing of 12 as 1.00em. The title info ties the
// text to its binder item by ID and title.
platform::Attributes body(const PLMBinderDocumentPointer& item)
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    style.setParagraphSpacing(12);
    return {{platform::FontAttributeName, font(12)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
        {PLMBinderDocTitleInfo,
            QVariantMap {{QStringLiteral("BinderUUID"), item->uniqueID()}, {QStringLiteral("Title"), item->title()}}}};
}

// Starts from the body attributes to keep the title info, then overwrites paragraph style and
// font. The style is a fresh one, so the body's indent and spacing don't carry over. At 24 points
// over a base of 12 the heading is expected at 200%.
platform::Attributes heading(const PLMBinderDocumentPointer& item)
{
    platform::Attributes attributes = body(item);
    platform::ParagraphStyle style;
    style.setHeaderLevel(1);
    style.setAlignment(platform::TextAlignment::Center);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    attributes.insert(platform::FontAttributeName, font(24, true));
    return attributes;
}

// xmllint reads the XML from standard input and only its standard output is used, so a document
// that doesn't parse shows up as a wrong value in the caller's comparison. Counts come back as
// text, such as "0". The expressions use local-name() because XPath 1.0 doesn't match plain
// element names against a default namespace.
QString xpath(const QByteArray& xml, const QString& expression)
{
    return QString::fromUtf8(testtools::runTool("xmllint", {"--xpath", expression, "-"}, xml).standardOutput).trimmed();
}

// Gives the bytes of one archive entry as unzip prints them. A name that isn't in the archive
// gives empty bytes, which the KF8 checks use to show that there is no toc.ncx.
QByteArray entry(const QString& archive, const QString& name)
{
    return testtools::runTool("unzip", {"-p", archive, name}).standardOutput;
}

// A stand-in for calibre's ebook-convert: it checks its arguments, records them, its folder and its input,
// writes to both pipes and makes the output as FAKE_CONVERT_MODE says.
const char* const FakeConverter = R"(#!/bin/sh
[ $# -eq 4 ] || { echo "expected 4 arguments, got $#" >&2; exit 2; }
[ "$3" = "--mobi-file-type" ] || { echo "no --mobi-file-type" >&2; exit 2; }
case "$2" in *.mobi) ;; *) echo "output is not .mobi" >&2; exit 2;; esac
[ -f "$1" ] || { echo "no input $1" >&2; exit 2; }
printf '%s\n' "$@" > "$FAKE_CONVERT_RECORD/arguments"
pwd > "$FAKE_CONVERT_RECORD/folder"
cp "$1" "$FAKE_CONVERT_RECORD/input.epub"
echo "Converting $1"
echo "calibre warning" >&2
case "$FAKE_CONVERT_MODE" in
fail) echo "Conversion error: bad book" >&2; exit 1;;
full) echo "OSError: [Errno 28] No space left on device" >&2; exit 1;;
nomobi) exit 0;;
esac
printf 'MOBI %s' "$4" > "$2"
)";

// Placeholders that steer the making of a book and must not survive into it. bookText puts three
// of them in itself: the start tag, the notes marker and the contents tag.
const QStringList MarkerTexts {QStringLiteral("{$PLM_ANCHOR"), QStringLiteral("$END_PLM_ANCHOR"),
    QStringLiteral("{R^W"), QStringLiteral("<$ebook_start>"), QStringLiteral("PLM_SCRIPT_PLACEHOLDER"),
    QStringLiteral("<$--ENDNOTES-->"), QStringLiteral("<$toc>")};

} // namespace ebookpackagetest

using namespace ebookpackagetest;

class EBookPackageTest : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so what it provides is there for the
        // additions of this fixture from beginning to end.
        CompileEngineTest::SetUp();
        // The work folders of the runs go into this test's own folder.
        temporaryFolder.emplace(pathFor("tmp"));
        previousPath = qgetenv("PATH");
        // Removed so that a converter path stored earlier has no say in a test; the Kindle tests
        // steer by PATH alone.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    }

    void TearDown() override
    {
        // Work folders may still be in the course of removal after a run has returned. Waiting
        // comes first, so that the removal doesn't run on while the folder around it is being
        // given up.
        PLMEBookGenerator::waitForWorkFolderRemovals();
        temporaryFolder.reset();
        qputenv("PATH", previousPath);
        // A test that sets a content writer clears it itself, but one that ends early would not
        // get that far, and the static writer would then serve the next test.
        PLMEBookGenerator::setHTML5ContentWriter({});
        CompileEngineTest::TearDown();
    }

    // Lists the work folders still left in the temporary folder. Without the wait, a folder whose
    // removal is pending would be counted as left behind, and the result would depend on timing.
    // An empty list means the runs so far have cleaned up.
    QStringList workFolders() const
    {
        PLMEBookGenerator::waitForWorkFolderRemovals();
        return QDir(pathFor("tmp")).entryList({"EBOOK_TEMP*"}, QDir::AllEntries);
    }

    // Adds a picture of 60 by 90 pixels to the project in two parts: a binder item under the
    // research folder, and the PNG at the path the document gives for that item. The option takes
    // only the item's ID, so the file has to be in place before a book is made.
    PLMBinderDocumentPointer addCover()
    {
        const PLMBinderDocumentPointer media = PLMBinderDocument::initLeaf();
        media->setType(PLMBinderDocument::ImageType);
        media->setTitle(QStringLiteral("Cover Art"));
        media->setPathExtension(QStringLiteral("png"));
        item(project->builder.research)->addChild(media);
        const QString path = document->filePathForBinderDocument(media);
        QDir().mkpath(QFileInfo(path).absolutePath());
        documenttest::writeBytes(path, pngBytes(60, 90, Qt::darkBlue));
        return media;
    }

    // The book's options: authors with details, a contributor, an ISBN, the page template, a cover page, a
    // generated contents page standing where "<$toc>" is, and the notes page at its marker.
    void setBookOptions()
    {
        setProjectOption(PLMCompileProjectDocumentTitle, QStringLiteral("The Long Night"));
        setProjectOption(PLMCompileProjectDocumentAuthors, QVariantList {"Ann Writer", "Ben Coauthor"});
        setProjectOption(PLMCompileProjectEBookContributors, QVariantList {"Cy Editor"});
        // Details are keyed by the person's name, spelled as in the lists above. Ben Coauthor has
        // no entry, and the ePub 2 test still expects the role "aut" for the second creator.
        setProjectOption(PLMCompileProjectEBookAuthorAndContributorDetails,
            QVariantMap {{"Ann Writer", QVariantMap {{"Role", "aut"}, {"FileAs", "Writer, Ann"}}},
                {"Cy Editor", QVariantMap {{"Role", "edt"}, {"FileAs", "Editor, Cy"}}}});
        setProjectOption(PLMCompileProjectEBookLanguage, QStringLiteral("en-GB"));
        setProjectOption(PLMCompileProjectEBookDate, QStringLiteral("2026-03-01"));
        setProjectOption(PLMCompileProjectEBookPublisher, QStringLiteral("Plum Press"));
        setProjectOption(PLMCompileProjectDocumentSubjects, QVariantList {"Fiction"});
        // The custom identifier is used only with this switch beside it. Its value isn't a UUID,
        // so the package file and the NCX are expected to show the digits as they stand here.
        setProjectOption(PLMCompileProjectEBookUseCustomIdentifier, true);
        setProjectOption(PLMCompileProjectEBookEPUBUniqueIdentifier, QStringLiteral("9780306406157"));
        setProjectOption(PLMCompileProjectEBookIncludeXPGT, true);
        setProjectOption(PLMCompileProjectEBookIncludeHTMLCover, true);
        setProjectOption(PLMCompileProjectEBookCoverBinderDocumentUUID, addCover()->uniqueID());
        setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
        setProjectOption(PLMCompileProjectEBookHTMLToCTitle, QStringLiteral("Pause"));
        // Lets the link from the first chapter to the second become a reference between content
        // files; the ePub 2 test looks for href="body1.xhtml in the first chapter.
        setProjectOption(PLMCompileProjectHTMLConvertPlumenerLinks, true);
    }

    // The compiled text: two chapters (a heading, notes, an image, raw markup, script formatting, an internal
    // link, the start tag), the "<$toc>" component, a hidden section and the notes page with its marker.
    platform::AttributedString bookText(bool groupedNotes)
    {
        // The engine's format options are copied, changed in one key and set back whole, so the
        // others stay as they were. The grouping lives in the engine and not in the returned text,
        // so this has to run before the generator reads the engine.
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatGroupEndnotesByChapter, groupedNotes);
        engine->setFormatCompileOptions(format);
        // The scenes are taken out of project order, as 0, 1, 3, 2, 5 in the order of the text. A
        // form feed ends a content file, and the files come out as body.xhtml, contents.xhtml,
        // body1.xhtml, body2.xhtml (hidden) and footnotes.xhtml. The contents and notes pages take
        // no number, which is why the second chapter is body1.
        const PLMBinderDocumentPointer one = item(project->scenes.at(0));
        const PLMBinderDocumentPointer contents = item(project->scenes.at(1));
        const PLMBinderDocumentPointer two = item(project->scenes.at(3));
        const PLMBinderDocumentPointer hidden = item(project->scenes.at(2));
        const PLMBinderDocumentPointer notes = item(project->scenes.at(5));
        platform::MutableAttributedString text;
        const auto add = [&](const QString& string, const platform::Attributes& attributes) {
            text.append(platform::AttributedString(string, attributes));
        };
        add(QStringLiteral("Arrival\n"), heading(one));
        add(QStringLiteral("<$ebook_start>Alice walked in & sat < down."), body(one));
        platform::Attributes note = body(one);
        // A note is ordinary text in the flow, marked by this attribute. In the book it leaves the
        // paragraph, where a reference to footnotes.xhtml#fn1 stays, and its words move to the
        // notes page.
        note.insert(JXFootnoteAttributeName, true);
        add(QStringLiteral("A first note."), note);
        add(QStringLiteral(" See "), body(one));
        platform::Attributes link = body(one);
        // The link names its target by binder ID, and the target comes later in the text, so it
        // can only be resolved once it is known which file the second chapter goes to.
        link.insert(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(two->uniqueID()));
        add(QStringLiteral("the storm"), link);
        add(QStringLiteral(".\n"), body(one));
        platform::Attributes raw = body(one);
        // This run must reach the page with its tags intact, while the "&" and "<" of the
        // paragraph above must be escaped. The same page thus shows both treatments.
        raw.insert(PLMCompileRawMarkupStyleAttributeName, QStringLiteral("raw"));
        add(QStringLiteral("<em class=\"raw\">raw markup</em>"), raw);
        add(QStringLiteral("\n"), body(one));
        platform::Attributes image = body(one);
        // The picture hangs as an attribute on a single attachment character. In the ePub 2
        // manifest it is looked up as img-000 with the type image/png, apart from the cover, which
        // has an entry of its own.
        image.insert(platform::AttachmentAttributeName,
            QVariant::fromValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngBytes(20, 10, Qt::red), QStringLiteral("map picture.png")))));
        add(QString(platform::AttachmentCharacter), image);
        platform::Attributes mono = body(one);
        QFont courier(QStringLiteral("Courier"));
        // Courier at 18 points over the base of 12 is expected in the style sheet as a monospace
        // family at 150%.
        courier.setPointSizeF(18);
        mono.insert(platform::FontAttributeName, courier);
        add(QStringLiteral("\nINT. HOUSE - NIGHT\n\f"), mono);
        add(QStringLiteral("<$toc>\n\f"), body(contents));
        add(QStringLiteral("Storm\n"), heading(two));
        add(QStringLiteral("Rain fell."), body(two));
        platform::Attributes second = body(two);
        second.insert(JXFootnoteAttributeName, true);
        add(QStringLiteral("A second note."), second);
        add(QStringLiteral("\n\f"), body(two));
        platform::Attributes hiddenBody = body(hidden);
        // The section is still written as a file, but its spine entry carries linear="no", which
        // takes it out of the normal reading order.
        hiddenBody.insert(PLMCompileHTMLSectionIsHiddenAttributeName, true);
        add(QStringLiteral("A hidden page.\n\f"), hiddenBody);
        add(QStringLiteral("Notes follow.\n<$--ENDNOTES-->"), body(notes));
        return text;
    }

    // Compiles the test text and runs the generator's entry for the type. An unlisted type falls
    // to the legacy Kindle entry. The ePub entries take no log, so for them a log passed in stays
    // untouched.
    bool make(quint64 type, const QString& path, bool groupedNotes = false, QString* log = nullptr,
        platform::Error* error = nullptr)
    {
        // One shared generator serves run after run, so whatever it read from the options of one
        // book is still there when the next begins. The tests that change options between runs
        // rely on it reading them afresh.
        PLMEBookGenerator& generator = PLMEBookGenerator::sharedInstance();
        const platform::AttributedString text = bookText(groupedNotes);
        switch (type) {
        case PLMEBookGenerator::EPub2:
            return generator.createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(path, text, engine, error);
        case PLMEBookGenerator::EPub3:
            return generator.createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(path, text, engine, error);
        case PLMEBookGenerator::KindleKF8:
            return generator.createKindleFileAtPath_fromAttributedString_compileDraftHelper_log_error(
                path, text, engine, log, error);
        default:
            return generator.createKindleLegacyFileAtPath_fromAttributedString_compileDraftHelper_log_error(
                path, text, engine, log, error);
        }
    }

    // Puts the stand-in converter first on the search path; its records go into the folder returned.
    QString installFakeConverter(const QByteArray& mode = {})
    {
        // Returns the folder in which the script leaves its arguments, its working folder and a
        // copy of its input. With no mode given the script succeeds. Calling this again changes
        // the mode, while the records of the last run stay until they are overwritten.
        const QString bin = pathFor("fake-bin");
        const QString record = pathFor("fake-record");
        QDir().mkpath(bin);
        QDir().mkpath(record);
        documenttest::writeBytes(bin + "/ebook-convert", FakeConverter);
        QFile::setPermissions(bin + "/ebook-convert", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Built from the saved PATH and not the current one, so repeated calls don't stack up
        // entries. The rest of PATH has to stay, because the script itself calls cp and the checks
        // need tools such as unzip.
        qputenv("PATH", QFile::encodeName(bin) + ':' + previousPath);
        // The script gets its orders through the environment, which the converter process
        // inherits; its command line is fixed by the generator and is itself under test.
        qputenv("FAKE_CONVERT_RECORD", QFile::encodeName(record));
        qputenv("FAKE_CONVERT_MODE", mode);
        return record;
    }

    // Runs epubcheck on a book. On a developer's machine without the tool the check is passed
    // over, but in CI a missing tool counts as a failure, so the validation can't drop out there
    // without notice.
    void expectValid(const QString& epub, const char* what)
    {
        if (testtools::findTool("epubcheck").isEmpty()) {
            if (testtools::runningInCI())
                ADD_FAILURE() << "epubcheck is missing in CI";
            return;
        }
        const testtools::ToolResult check = testtools::epubcheck(epub);
        EXPECT_EQ(check.exitCode, 0) << what << "\n"
                                     << check.standardOutput.toStdString() << check.standardError.toStdString();
        // Looks at both output streams besides the exit code, so a reported error fails the test
        // even if the tool ends with 0.
        EXPECT_FALSE(QString::fromUtf8(check.standardError + check.standardOutput).contains("ERROR"))
            << what << "\n"
            << check.standardError.toStdString();
    }

    // Searches the archive entry by entry, pictures included, for leftover placeholders. The
    // ASSERT leaves only this helper when the archive can't be read; the calling test is marked as
    // failed but goes on.
    void expectNoMarkers(const QString& epub)
    {
        const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(epub);
        ASSERT_TRUE(entries);
        for (const JXZipEntry& zipEntry : *entries) {
            const QString contents = QString::fromUtf8(entry(epub, QString::fromUtf8(zipEntry.name)));
            for (const QString& marker : MarkerTexts)
                EXPECT_FALSE(contents.contains(marker))
                    << zipEntry.name.toStdString() << " holds " << marker.toStdString();
            EXPECT_FALSE(contents.contains(PLMEBookGenerator::fontSizePaddingMarker())) << zipEntry.name.toStdString();
        }
    }

    // Held in an optional so that the scope starts in SetUp, once the path is known, and ends in
    // TearDown before the base class is torn down, not whenever the fixture object is destroyed.
    std::optional<TemporaryFolderScope> temporaryFolder;
    QByteArray previousPath;
};

TEST_F(EBookPackageTest, EPub2PassesEpubcheckWithItsPackageFiles)
{
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    setBookOptions();
    // Both ways of arranging notes must give a valid book. "Book.epub" is the one without
    // grouping, and the detailed checks below look only at that one.
    for (const bool grouped : {false, true}) {
        const QString epub = pathFor(grouped ? "Grouped.epub" : "Book.epub");
        platform::Error error;
        ASSERT_TRUE(make(PLMEBookGenerator::EPub2, epub, grouped, nullptr, &error))
            << error.localizedDescription().toStdString() << error.localizedRecoverySuggestion().toStdString();
        expectValid(epub, grouped ? "grouped notes" : "notes");
    }
    const QString epub = pathFor("Book.epub");
    EXPECT_TRUE(workFolders().isEmpty());
    expectNoMarkers(epub);

    // The archive: mimetype first and stored, no extra field, no folder entries.
    const QStringList lines = QString::fromUtf8(testtools::runTool("zipinfo", {"-v", epub}).standardOutput).split('\n');
    // "-1" lists bare names, one to a line in archive order, which makes the checks on the first
    // and last entry possible. The details of compression and extra fields are only in the "-v"
    // listing.
    const QString listing = QString::fromUtf8(testtools::runTool("zipinfo", {"-1", epub}).standardOutput);
    const QStringList names = listing.trimmed().split('\n');
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "mimetype");
    for (const QString& name : names)
        EXPECT_FALSE(name.endsWith('/')) << name.toStdString();
    EXPECT_EQ(names.last(), "META-INF/container.xml");
    const QString verbose = lines.join('\n');
    // The verbose listing is cut down to the part about the first entry. Searched as a whole, it
    // could satisfy the two checks through some other stored entry. If the second heading is
    // absent, its index is -1 and the assertion stops the test before the cut is made.
    const qsizetype first = verbose.indexOf("Central directory entry #1:");
    const qsizetype second = verbose.indexOf("Central directory entry #2:");
    ASSERT_GT(second, first);
    const QString mimetypeEntry = verbose.mid(first, second - first);
    EXPECT_TRUE(mimetypeEntry.contains(QRegularExpression("compression method:\\s+none \\(stored\\)")))
        << mimetypeEntry.toStdString();
    EXPECT_TRUE(mimetypeEntry.contains(QRegularExpression("length of extra field:\\s+0 bytes")))
        << mimetypeEntry.toStdString();
    // The rest of the archive may be compressed, and this asks that at least one entry is; storing
    // is required only of the mimetype.
    EXPECT_TRUE(verbose.contains(QRegularExpression("compression method:\\s+deflated")));

    const QByteArray opf = entry(epub, "OPS/content.opf");
    const auto opfValue = [&](const QString& expression) { return xpath(opf, expression); };
    EXPECT_EQ(opfValue("string(/*[local-name()='package']/@version)"), "2.0");
    EXPECT_EQ(opfValue("count(/*[local-name()='package']/@prefix)"), "0");
    // An ISBN is not a UUID: no "urn:uuid:" before it.
    EXPECT_EQ(opfValue("string(//*[local-name()='identifier'])"), "9780306406157");
    EXPECT_EQ(opfValue("count(//*[local-name()='creator'])"), "2");
    EXPECT_EQ(opfValue("string(//*[local-name()='creator'][1]/@*[local-name()='file-as'])"), "Writer, Ann");
    EXPECT_EQ(opfValue("string(//*[local-name()='creator'][2]/@*[local-name()='role'])"), "aut");
    EXPECT_EQ(opfValue("string(//*[local-name()='contributor']/@*[local-name()='role'])"), "edt");
    EXPECT_EQ(opfValue("string(//*[local-name()='date']/@*[local-name()='event'])"), "publication");
    EXPECT_EQ(opfValue("string(//*[local-name()='item'][@id='pagetemplate']/@href)"), "page-template.xpgt");
    EXPECT_EQ(opfValue("string(//*[local-name()='item'][@id='img-000']/@media-type)"), "image/png");
    EXPECT_EQ(opfValue("string(//*[local-name()='item'][@id='cover-image']/@media-type)"), "image/png");
    // The content files share one sheet: the rules made for the single files have been joined by
    // the time the manifest is written.
    EXPECT_EQ(opfValue("count(//*[local-name()='item'][@media-type='text/css'])"), "1");
    EXPECT_EQ(opfValue("string(//*[local-name()='spine']/@toc)"), "ncx");
    // body2 is the hidden section, the third file with a body name after the two chapters.
    EXPECT_EQ(opfValue("string(//*[local-name()='itemref'][@idref='body2']/@linear)"), "no");
    // The generated cover page leads the spine, and the contents page stands third, where its tag
    // was in the text, not at the front.
    EXPECT_EQ(opfValue("string(//*[local-name()='itemref'][1]/@idref)"), "cover");
    EXPECT_EQ(opfValue("string(//*[local-name()='itemref'][2]/@idref)"), "body");
    EXPECT_EQ(opfValue("string(//*[local-name()='itemref'][3]/@idref)"), "contents");
    EXPECT_EQ(opfValue("string(//*[local-name()='reference'][@type='cover']/@href)"), "cover.xhtml");
    EXPECT_EQ(opfValue("string(//*[local-name()='reference'][@type='toc']/@title)"), "Pause");

    const QByteArray ncx = entry(epub, "OPS/toc.ncx");
    EXPECT_TRUE(ncx.contains("<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\""));
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='meta'][@name='dtb:uid']/@content)"), "9780306406157");
    // The chapters lie side by side in the contents, so the depth is one level.
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='meta'][@name='dtb:depth']/@content)"), "1");
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='docTitle'])"), "The Long Night");
    EXPECT_EQ(
        xpath(ncx, "string(//*[local-name()='navPoint'][last()]/*[local-name()='content']/@src)"), "footnotes.xhtml");

    // The content: XHTML 1.1, raw markup unescaped, sizes relative to the base, notes on their page.
    const QString chapter = QString::fromUtf8(entry(epub, "OPS/body.xhtml"));
    EXPECT_TRUE(chapter.contains("-//W3C//DTD XHTML 1.1//EN"));
    EXPECT_TRUE(chapter.contains("<em class=\"raw\">raw markup</em>"));
    EXPECT_TRUE(chapter.contains("&amp; sat &lt; down"));
    EXPECT_TRUE(chapter.contains("page-template.xpgt"));
    EXPECT_TRUE(chapter.contains("<h1 style=\"") && chapter.contains("font-size: 200%")) << chapter.toStdString();
    EXPECT_TRUE(chapter.contains("href=\"body1.xhtml")) << chapter.toStdString();
    EXPECT_TRUE(chapter.contains("footnotes.xhtml#fn1"));
    const QString css = QString::fromUtf8(entry(epub, "OPS/css/stylesheet.css"));
    EXPECT_TRUE(css.contains("font-family: monospace; font-size: 150%")) << css.toStdString();
    EXPECT_TRUE(css.contains("text-indent: 1.50em")) << css.toStdString();
    EXPECT_TRUE(css.contains("margin-bottom: 1.00em")) << css.toStdString();
    // Pixel sizes would tie the text to one screen size; lengths must have been turned into em or
    // per cent throughout.
    EXPECT_FALSE(css.contains("px")) << css.toStdString();
    // The notes page keeps its own text and gathers the notes of both chapters, although each note
    // was written inside its chapter.
    const QString notes = QString::fromUtf8(entry(epub, "OPS/footnotes.xhtml"));
    EXPECT_TRUE(notes.contains("Notes follow.") && notes.contains("A first note.") && notes.contains("A second note."));
    const QString contents = QString::fromUtf8(entry(epub, "OPS/contents.xhtml"));
    EXPECT_TRUE(contents.contains("Arrival") && contents.contains("Storm"));
}

TEST_F(EBookPackageTest, EPub3AndKF8sEPubFormPassEpubcheck)
{
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    setBookOptions();
    // The ePub 3 options are read by every entry, so an ePub 3 after others sees its own.
    setProjectOption(PLMCompileProjectOmitEpub3Landmarks, true);
    // The generator is shared, so the landmarks setting read for this book is still in it after
    // the run; that is what the later check through omitEpub3Landmarks() sees.
    const QString epub = pathFor("Book3.epub");
    platform::Error error;
    ASSERT_TRUE(make(PLMEBookGenerator::EPub3, epub, false, nullptr, &error))
        << error.localizedRecoverySuggestion().toStdString();
    expectValid(epub, "ePub 3");
    expectNoMarkers(epub);
    EXPECT_TRUE(PLMEBookGenerator::sharedInstance().omitEpub3Landmarks());
    const QByteArray opf = entry(epub, "OPS/content.opf");
    EXPECT_EQ(xpath(opf, "string(/*[local-name()='package']/@version)"), "3.0");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='creator'][1]/@id)"), "author");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='creator'][2]/@id)"), "author1");
    // ePub 3 keeps a person's details outside the creator element, in meta elements that point
    // back to its id with "#". The ids checked above must therefore be unique and match these
    // references, where ePub 2 has plain attributes.
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='meta'][@refines='#author'][@property='file-as'])"), "Writer, Ann");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='meta'][@refines='#contrib'][@property='role'])"), "edt");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='item'][@properties='nav']/@href)"), "contents.xhtml");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='reference'][@type='text']/@href)"), "body.xhtml");
    // The event attribute on dates belongs to OPF 2.0 and is checked for in the ePub 2 test; here
    // it must be gone.
    EXPECT_EQ(xpath(opf, "count(//*[local-name()='date']/@*[local-name()='event'])"), "0");

    setProjectOption(PLMCompileProjectOmitEpub3Landmarks, false);
    const QString record = installFakeConverter();
    QString log;
    const QString mobi = pathFor("Book.mobi");
    ASSERT_TRUE(make(PLMEBookGenerator::KindleKF8, mobi, false, &log, &error))
        << error.localizedRecoverySuggestion().toStdString();
    // The option was switched off after the first book. A generator that kept its earlier reading
    // would still answer true here.
    EXPECT_FALSE(PLMEBookGenerator::sharedInstance().omitEpub3Landmarks());
    const QString form = record + "/input.epub";
    expectValid(form, "KF8's ePub form");
    // In the Kindle form the package file lies at the top of the archive and bears the book's
    // name, where an ePub has OPS/content.opf.
    const QByteArray kf8 = entry(form, "Book.opf");
    EXPECT_EQ(xpath(kf8, "string(/*[local-name()='package']/@version)"), "3.0");
    // The absence of the NCX is checked in three places that must agree: the manifest item, the
    // spine's toc attribute and the file itself.
    EXPECT_EQ(xpath(kf8, "count(//*[local-name()='item'][@id='ncx'])"), "0");
    EXPECT_EQ(xpath(kf8, "count(//*[local-name()='spine']/@toc)"), "0");
    EXPECT_TRUE(entry(form, "toc.ncx").isEmpty());
    // A reader finds the package file through this path, so it has to follow the renamed package
    // file at the top of the archive.
    EXPECT_EQ(
        xpath(entry(form, "META-INF/container.xml"), "string(//*[local-name()='rootfile']/@full-path)"), "Book.opf");
}

TEST_F(EBookPackageTest, KindleRoadThroughTheConverter)
{
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("xmllint");
    setBookOptions();
    setProjectOption(PLMCompileProjectEBookUseFlatTOC, false);
    const QString record = installFakeConverter();
    // The name has two dots, and only the last part is an extension: the work files must be called
    // "My.Book", not "My".
    const QString mobi = pathFor("My.Book.mobi");
    QString log;
    platform::Error error;
    ASSERT_TRUE(make(PLMEBookGenerator::KindleLegacy, mobi, false, &log, &error))
        << error.localizedRecoverySuggestion().toStdString();
    QFile written(mobi);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The script writes "MOBI " and its fourth argument, so the finished book tells which kind was
    // asked for: "old" for legacy, "both" for KF8.
    EXPECT_EQ(written.readAll(), "MOBI old");
    // The script records one argument to a line. trimmed() takes off the final line break, which
    // would otherwise give a fifth, empty item.
    const QStringList arguments
        = QString::fromUtf8(documenttest::readBytes(record + "/arguments")).trimmed().split('\n');
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_TRUE(arguments.at(0).endsWith("/My.Book.epub")) << arguments.at(0).toStdString();
    // The output is a bare file name, so it lands in the converter's working folder. The next
    // check makes sure that this is the book's work folder; the generator moves the file to its
    // real place afterwards.
    EXPECT_EQ(arguments.mid(1), (QStringList {"My.Book.mobi", "--mobi-file-type", "old"}));
    EXPECT_TRUE(QString::fromUtf8(documenttest::readBytes(record + "/folder")).trimmed().endsWith("/My.Book"));
    // The log: standard output, then standard error.
    EXPECT_TRUE(log.startsWith("Converting ")) << log.toStdString();
    EXPECT_TRUE(log.trimmed().endsWith("calibre warning")) << log.toStdString();
    EXPECT_TRUE(workFolders().isEmpty());
    // Legacy: OPF 2.0 with the NCX and its DTD.
    const QString form = record + "/input.epub";
    const QByteArray opf = entry(form, "My.Book.opf");
    EXPECT_EQ(xpath(opf, "string(/*[local-name()='package']/@version)"), "2.0");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='spine']/@toc)"), "ncx");
    EXPECT_EQ(xpath(opf, "string(//*[local-name()='reference'][@type='text']/@title)"), "Start Here");
    EXPECT_TRUE(entry(form, "toc.ncx").contains("-//NISO//DTD ncx 2005-1//EN"));
    expectValid(form, "legacy Kindle's ePub form");

    // KF8 asks for both kinds; the log and the source files are kept on request.
    setProjectOption(PLMCompileProjectEBookSaveKindleGenLog, true);
    setProjectOption(PLMCompileProjectEBookSaveKindleSourceFiles, true);
    ASSERT_TRUE(make(PLMEBookGenerator::KindleKF8, mobi, false, &log, &error));
    // The handle is still open from the first book. The new content is read by path instead, since
    // a handle on a file that has been replaced may go on showing the old one.
    ASSERT_TRUE(written.seek(0));
    written.close();
    EXPECT_EQ(documenttest::readBytes(mobi), "MOBI both");
    EXPECT_TRUE(QString::fromUtf8(documenttest::readBytes(pathFor("My.Book.log"))).contains("calibre warning"));
    EXPECT_TRUE(QFileInfo::exists(pathFor("My.Book_source/My.Book.opf")));
    // The kept folder holds what the book was made from, while the finished book is found only at
    // its own path.
    EXPECT_FALSE(QFileInfo::exists(pathFor("My.Book_source/My.Book.mobi")));
    // Both are switched off again, so the failures below run with the plain options and their work
    // folders have no reason to stay.
    setProjectOption(PLMCompileProjectEBookSaveKindleGenLog, false);
    setProjectOption(PLMCompileProjectEBookSaveKindleSourceFiles, false);

    // Failures keep the old book: a non-zero exit, one that found the temporary folder full, no ".mobi", and a
    // move into a folder that is not there.
    const struct {
        // The mode goes to the script, the path is where the book should end up, and the
        // suggestion is a piece of the text the user would read. In the last row the mode is
        // empty, so the conversion succeeds and only the move can fail.
        const char* mode;
        QString path;
        const char* suggestion;
    } failures[]
        = {{"fail", mobi, "Conversion error: bad book"}, {"full", mobi, "because the temporary folder is full"},
            {"nomobi", mobi, "did not make a .mobi"}, {"", pathFor("Missing/Book.mobi"), "could not be moved"}};
    for (const auto& failure : failures) {
        // Called for its effect on the mode; the script and its place on PATH are the same in each
        // round.
        installFakeConverter(failure.mode);
        platform::Error failed;
        QString failedLog;
        EXPECT_FALSE(make(PLMEBookGenerator::KindleKF8, failure.path, false, &failedLog, &failed)) << failure.mode;
        EXPECT_TRUE(failed.localizedRecoverySuggestion().contains(failure.suggestion))
            << failed.localizedRecoverySuggestion().toStdString();
        // The script prints its warning before it looks at the mode, so the log has to be handed
        // over on failure too, including the case in which the converter itself succeeded.
        EXPECT_TRUE(failedLog.contains("calibre warning")) << failure.mode;
        EXPECT_EQ(documenttest::readBytes(mobi), "MOBI both") << failure.mode;
        EXPECT_TRUE(workFolders().isEmpty()) << failure.mode;
    }

    // No converter: the run fails before anything is made and names calibre.
    const QString empty = pathFor("empty-bin");
    QDir().mkpath(empty);
    // PATH is replaced here, not extended, so that a converter installed on the machine can't be
    // found either. The checks after the run read files directly and need no outside tool;
    // TearDown brings the old PATH back.
    qputenv("PATH", QFile::encodeName(empty));
    platform::Error missing;
    EXPECT_FALSE(make(PLMEBookGenerator::KindleLegacy, mobi, false, &log, &missing));
    EXPECT_TRUE(missing.localizedRecoverySuggestion().contains("calibre"));
    EXPECT_EQ(documenttest::readBytes(mobi), "MOBI both");
    // Stronger than workFolders(): the whole temporary folder must be empty, whatever the names in
    // it.
    EXPECT_TRUE(QDir(pathFor("tmp")).isEmpty());
}

TEST_F(EBookPackageTest, KindleBooksOfBothKindsThroughCalibre)
{
    REQUIRE_TOOL("ebook-convert");
    REQUIRE_TOOL("ebook-meta");
    setBookOptions();
    // The casts give the list one element type, the one that make() takes.
    for (const quint64 type : {quint64(PLMEBookGenerator::KindleKF8), quint64(PLMEBookGenerator::KindleLegacy)}) {
        SCOPED_TRACE(type == PLMEBookGenerator::KindleKF8 ? "KF8" : "legacy");
        const QString mobi = pathFor(type == PLMEBookGenerator::KindleKF8 ? "KF8.mobi" : "Legacy.mobi");
        QString log;
        platform::Error error;
        ASSERT_TRUE(make(type, mobi, false, &log, &error)) << error.localizedDescription().toStdString() << " / "
                                                           << error.localizedRecoverySuggestion().toStdString() << "\n"
                                                           << log.toStdString();
        ASSERT_GT(QFileInfo(mobi).size(), 0);
        // The book is read back with calibre's own tool, so a file that merely exists isn't
        // enough. Its field names are padded with spaces before the colon, hence the pattern for
        // the title.
        const testtools::ToolResult meta = testtools::runTool(QStringLiteral("ebook-meta"), {mobi});
        ASSERT_EQ(meta.exitCode, 0) << meta.standardError.toStdString();
        const QString fields = QString::fromUtf8(meta.standardOutput);
        EXPECT_TRUE(fields.contains(QRegularExpression(QStringLiteral("Title\\s*:\\s*The Long Night"))))
            << fields.toStdString();
        EXPECT_TRUE(fields.contains(QStringLiteral("Ann Writer")) && fields.contains(QStringLiteral("Ben Coauthor")))
            << fields.toStdString();
        EXPECT_TRUE(workFolders().isEmpty());
    }
}

TEST_F(EBookPackageTest, AFailedRunKeepsTheOldBookAndTheSourceFilesOption)
{
    REQUIRE_TOOL("unzip");
    setBookOptions();
    const QString epub = pathFor("Book.epub");
    // Puts a recognisable file at the output path first; only then can the test tell whether a
    // failed run has touched it.
    documenttest::writeBytes(epub, "old book");
    // Stands in for the writing of content files: only the first of the two functions is given,
    // and it reports an error and returns false. The run thus breaks off after it has started its
    // work, and the message set here must reach the caller unchanged.
    PLMEBookGenerator::setHTML5ContentWriter(
        {[](PLMEBookGenerator&, const QString&, const std::optional<QString>&, QVariantList*, QVariantList*,
             QStringList*, QString*, platform::Error* error) {
             *error = platform::Error(
                 QStringLiteral("Test"), 1, {{platform::LocalizedDescriptionKey, QStringLiteral("Content failed.")}});
             return false;
         },
            {}});
    platform::Error error;
    EXPECT_FALSE(make(PLMEBookGenerator::EPub3, epub, false, nullptr, &error));
    EXPECT_EQ(error.localizedDescription(), "Content failed.");
    EXPECT_EQ(documenttest::readBytes(epub), "old book");
    EXPECT_TRUE(workFolders().isEmpty());
    // The static writer is cleared before the next books, which need real content.
    PLMEBookGenerator::setHTML5ContentWriter({});

    // With the source files kept, the output becomes a folder of the sources and the book; it replaces the
    // old file only once complete.
    setProjectOption(PLMCompileProjectEBookSaveEPUBSourceFiles, true);
    ASSERT_TRUE(make(PLMEBookGenerator::EPub2, epub, false, nullptr, &error));
    // The path that held a plain file is now a folder of the same name with the book inside, so
    // Book.epub/Book.epub is what to expect.
    EXPECT_TRUE(QFileInfo(epub).isDir());
    EXPECT_TRUE(QFileInfo(epub + "/Book.epub").isFile());
    EXPECT_TRUE(QFileInfo(epub + "/source/Book/OPS/content.opf").isFile());
    EXPECT_TRUE(QFileInfo(epub + "/source/make-epub.sh").isExecutable());
    EXPECT_TRUE(QString::fromUtf8(documenttest::readBytes(epub + "/source/readme.txt")).contains("source/Book"));
    // An output name without an extension gives a folder "Plain", and the book inside still gets
    // ".epub".
    const QString noExtension = pathFor("Plain");
    ASSERT_TRUE(make(PLMEBookGenerator::EPub2, noExtension, false, nullptr, &error));
    EXPECT_TRUE(QFileInfo(noExtension + "/Plain.epub").isFile());
    // The kept tool remakes the book.
    if (testtools::hasToolForCheck("zip", "the kept make-epub.sh remaking the book")) {
        // The script takes the folder of the book's files and the path to write. Running it shows
        // that the kept files are complete, since the remade book goes through epubcheck as well.
        const testtools::ToolResult remade
            = testtools::runTool("sh", {epub + "/source/make-epub.sh", epub + "/source/Book", pathFor("Remade.epub")});
        EXPECT_EQ(remade.exitCode, 0) << remade.standardError.toStdString();
        expectValid(pathFor("Remade.epub"), "remade from the source files");
    }
}

// Content files are made side by side: images of the same name are still numbered in text order and each
// file refers to its own, and two runs give the same content files and sheets.
TEST_F(EBookPackageTest, ContentFilesMadeTogetherKeepTheirOrder)
{
    REQUIRE_TOOL("unzip");
    platform::MutableAttributedString text;
    // The repeated sentence has 22 characters, so 500 of them give 11,000 to a chapter and 66,000
    // over the six, well above the amount the note below speaks of. Shortening the text could take
    // the threads out of this test.
    for (int chapter = 0; chapter < 6; ++chapter) {
        const PLMBinderDocumentPointer scene = item(project->scenes.at(chapter));
        platform::Attributes paragraph = body(scene);
        // Each chapter its own size, so the files' sheets differ until they are joined.
        paragraph.insert(platform::FontAttributeName, font(10 + chapter));
        // Long enough (over 50,000 characters in all) to be written on several threads.
        text.append(platform::AttributedString(QStringLiteral("Chapter text %1. ").arg(chapter)
                + QStringLiteral("Words and more words. ").repeated(500) + u'\n',
            paragraph));
        platform::Attributes image = paragraph;
        // The six pictures share one file name and differ in width, from 10 to 60 pixels in steps
        // of 10, so the width tells which chapter a picture belongs to.
        image.insert(platform::AttachmentAttributeName,
            QVariant::fromValue(platform::TextAttachment::make(platform::FileWrapper::regularFile(
                pngBytes(10 * (chapter + 1), 5, Qt::blue), QStringLiteral("figure.png")))));
        text.append(platform::AttributedString(QString(platform::AttachmentCharacter), image));
        // The last chapter ends without a form feed, since one there would open another section
        // after it.
        text.append(platform::AttributedString(chapter < 5 ? QStringLiteral("\n\f") : QStringLiteral("\n"), paragraph));
    }
    PLMEBookGenerator& generator = PLMEBookGenerator::sharedInstance();
    // Filled by the first book and compared with the second. Contents are held by entry name, so a
    // file that got another name counts as a difference just like changed bytes.
    QMap<QString, QByteArray> firstRun;
    for (const QString& name : {QStringLiteral("One.epub"), QStringLiteral("Two.epub")}) {
        const QString epub = pathFor(name);
        platform::Error error;
        ASSERT_TRUE(
            generator.createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(epub, text, engine, &error))
            << error.localizedRecoverySuggestion().toStdString();
        const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(epub);
        ASSERT_TRUE(entries);
        QMap<QString, QByteArray> files;
        for (const JXZipEntry& zipEntry : *entries) {
            const QString entryName = QString::fromUtf8(zipEntry.name);
            // Only pages, sheets and pictures are compared between the runs; the package file and
            // the NCX are left out.
            if (entryName.endsWith(".xhtml") || entryName.endsWith(".css") || entryName.endsWith(".png"))
                files.insert(entryName, entry(epub, entryName));
        }
        static const QRegularExpression imageElement(QStringLiteral("<img src=\"(images/[^\"]+)\""));
        QStringList sources;
        for (int chapter = 0; chapter < 6; ++chapter) {
            // The first page has no number: chapters 0 to 5 are body.xhtml and body1.xhtml to
            // body5.xhtml.
            const QString page
                = chapter == 0 ? QStringLiteral("OPS/body.xhtml") : QStringLiteral("OPS/body%1.xhtml").arg(chapter);
            ASSERT_TRUE(files.contains(page)) << page.toStdString();
            const QString html = QString::fromUtf8(files.value(page));
            EXPECT_TRUE(html.contains(QStringLiteral("Chapter text %1.").arg(chapter))) << page.toStdString();
            const QRegularExpressionMatch match = imageElement.match(html);
            ASSERT_TRUE(match.hasMatch()) << html.toStdString();
            // Follows the page's own reference to the picture and decodes it. If threads had mixed
            // up two pictures, the page of chapter 3 would show some other width than 40.
            const QImage image = QImage::fromData(files.value(QStringLiteral("OPS/") + match.captured(1)));
            EXPECT_EQ(image.width(), 10 * (chapter + 1))
                << page.toStdString() << " shows " << match.captured(1).toStdString();
            sources << match.captured(1);
        }
        // The first picture keeps its plain name. The set below then drops duplicates, so a size
        // of 6 means that no two chapters share a file.
        EXPECT_EQ(sources.first(), QStringLiteral("images/figure.png"));
        EXPECT_EQ(QSet<QString>(sources.cbegin(), sources.cend()).size(), 6) << sources.join(u' ').toStdString();
        if (firstRun.isEmpty())
            firstRun = files;
        else
            EXPECT_EQ(files, firstRun);
    }
}

TEST_F(EBookPackageTest, StyleSheetRewriting)
{
    // One rule as the HTML writer gives it, and the exact text expected after rewriting for a type
    // of book.
    struct Case {
        quint64 type;
        const char* generated;
        const char* written;
    };
    // Sizes are divided by the base of 12: 18px gives 150%, 10px 83%, an indent of 36px 3.00em.
    // "0.0px" becomes "0.0em", but a bare "0px" is left alone. A paragraph rule without an
    // alignment gets "left", a span rule doesn't. ePub 2 splits the margin into four properties,
    // ePub 3 keeps the short form, and legacy Kindle drops a font size equal to the base.
    const Case cases[] = {{PLMEBookGenerator::EPub2, "p.p1 {font: 12.0px Times; color: #000000}",
                              "p.p1 {font-size: 100%; color: #000000; text-align: left}"},
        {PLMEBookGenerator::KindleLegacy, "p.p1 {font: 12.0px Times; color: #000000}",
            "p.p1 { color: #000000; text-align: left}"},
        {PLMEBookGenerator::EPub2, "p.p1 {font: 18.0px Courier; text-align: center}",
            "p.p1 {font-family: monospace; font-size: 150%; text-align: center}"},
        {PLMEBookGenerator::EPub2, "span.s1 {font: 10.0px Times}", "span.s1 {font-size: 83%}"},
        {PLMEBookGenerator::EPub2, "p.p1 {text-indent: 36.0px; text-align: right}",
            "p.p1 {text-indent: 3.00em; text-align: right}"},
        {PLMEBookGenerator::EPub2, "p.p1 {text-indent: -18.0px; text-align: right}",
            "p.p1 {text-indent: -1.50em; text-align: right}"},
        {PLMEBookGenerator::EPub2, "p.p1 {text-indent: 0.0px; text-align: right}",
            "p.p1 {text-indent: 0.0em; text-align: right}"},
        {PLMEBookGenerator::EPub2, "p.p1 {text-indent: 0px; text-align: right}",
            "p.p1 {text-indent: 0px; text-align: right}"},
        {PLMEBookGenerator::EPub2, "p.p1 {margin: 0.0px 0.0px 12.0px 0.0px; text-align: right}",
            "p.p1 {margin-top: 0.0em; margin-right: 0.0em; margin-bottom: 1.00em; margin-left: 0.0em; text-align: "
            "right}"},
        {PLMEBookGenerator::EPub3, "p.p1 {margin: 0.0px 0.0px 12.0px 0.0px; text-align: right}",
            "p.p1 {margin: 0.0em 0.0em 1.00em 0.0em; text-align: right}"}};
    for (const Case& c : cases) {
        QHash<QString, qint64> sizes;
        // The flag is true here, which keeps the rules for links out of the result, so that the
        // whole text can be compared.
        EXPECT_EQ(PLMEBookGenerator::rewrittenHTML4StyleSheet(c.generated, 12, 3, c.type, true, &sizes), c.written)
            << c.generated;
    }
    // Links lose their underline unless asked; legacy Kindle drops the book's own justification.
    EXPECT_TRUE(PLMEBookGenerator::rewrittenHTML4StyleSheet("p.p1 {color: red}", 12, 3, PLMEBookGenerator::EPub2, false)
                    .startsWith("a:link {text-decoration:none;}\na:visited"));
    // The flag is false as in the check above, yet no link rules appear: for legacy Kindle they
    // aren't added. The font goes as well, since 12 equals the base.
    EXPECT_EQ(PLMEBookGenerator::rewrittenHTML4StyleSheet("p.p1 {font: 12.0px Times; text-align: justify; color: red}",
                  12, 3, PLMEBookGenerator::KindleLegacy, false),
        "p.p1 { color: red}");
    // With 0 as the third argument the justification stays, where the call before passed 3 and
    // lost it.
    EXPECT_EQ(PLMEBookGenerator::rewrittenHTML4StyleSheet(
                  "p.p1 {color: red; text-align: justify}", 12, 0, PLMEBookGenerator::KindleLegacy, false),
        "p.p1 {color: red; text-align: justify}");

    // Headings are sized against the base, and a span of a known class inside them against the heading.
    QHash<QString, qint64> sizes {{"s1", 100}};
    // The heading is 24 over 12, so 200%. The span's class is known at 100%, and inside the
    // heading that is 100 / 200 = 50%; left at 100% it would take on the heading's double size.
    // The paragraph isn't a heading and keeps its font as it was.
    EXPECT_EQ(PLMEBookGenerator::htmlWithHeadingSizesRewritten(
                  "<h1 style=\"margin: 0.0px; font: 24.0px Times\"><span class=\"s1\">Big</span></h1><p "
                  "style=\"font: 24.0px Times\">x</p>",
                  12, sizes),
        "<h1 style=\"margin: 0.0px; font-size: 200%\"><span style=\"font-size: 50%\">Big</span></h1><p style=\"font: "
        "24.0px Times\">x</p>");
}

TEST_F(EBookPackageTest, ContentsDepthAndIdentifierURNs)
{
    const QVariantMap leaf {{"FullTitle", "Leaf"}, {"Filename", "body1.xhtml"}};
    const QVariantMap parent {{"FullTitle", "Part"}, {"Filename", "body.xhtml"}, {"Children", QVariantList {leaf}}};
    const QVariantMap emptyChildren {
        {"FullTitle", "Alone"}, {"Filename", "body2.xhtml"}, {"Children", QVariantList {}}};
    // An empty contents list still has depth 1, and a record whose list of children is empty
    // counts as a leaf. Only a child that is really there adds a level.
    EXPECT_EQ(PLMEBookGenerator::depthOfTOC({}), 1);
    EXPECT_EQ(PLMEBookGenerator::depthOfTOC({leaf, emptyChildren}), 1);
    EXPECT_EQ(PLMEBookGenerator::depthOfTOC({parent}), 2);

    // This generator is made by hand and runs no book, so the engine and the type, which a whole
    // run would bring along, have to be set before data is asked for.
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(engine);
    generator.setEBookType(PLMEBookGenerator::EPub2);
    const QByteArray ncx
        = generator.NCXDataForTOC_uniqueIdentifier({parent, emptyChildren}, "0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0");
    // The depth now follows the nested record, and the identifier, being a UUID, gets its
    // "urn:uuid:" prefix. The last check of this group shows an identifier of another form passing
    // through unchanged.
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='meta'][@name='dtb:depth']/@content)"), "2");
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='meta'][@name='dtb:uid']/@content)"),
        "urn:uuid:0B1C2D3E-4F50-6172-8394-A5B6C7D8E9F0");
    // Parent first, then its children, then the next record.
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='navPoint'][@playOrder='2']/*[local-name()='content']/@src)"),
        "body1.xhtml");
    // The numbering runs across levels: Part is 1, its child Leaf 2 and the next record, Alone, 3.
    // The ids take the same number.
    EXPECT_EQ(xpath(ncx, "string(//*[local-name()='navPoint'][@playOrder='3']/@id)"), "navPoint-3");
    EXPECT_EQ(PLMEBookGenerator::identifierURN("isbn-978"), "isbn-978");

    // Apple's version and prefix never reach OPF 2.0.
    platform::UserDefaults::standard().setBool("PLMShowAppleBooksVersionOption", true);
    // The user default and both project options stay the same for the two calls below. Only the
    // book type changes between them, so the difference in output can come from nothing else.
    setProjectOption(PLMCompileProjectEBookUseAppleBooksVersion, true);
    setProjectOption(PLMCompileProjectEBookAppleBooksVersion, "1.2");
    const QByteArray opf2
        = generator.OPFDataForManifest_uniqueIdentifier_coverSubPath_cssFiles_imageFiles_startHTMLFilename(
            {}, "x", std::nullopt, {}, {}, {});
    EXPECT_FALSE(opf2.contains("ibooks")) << opf2.toStdString();
    generator.setEBookType(PLMEBookGenerator::EPub3);
    const QByteArray opf3
        = generator.OPFDataForManifest_uniqueIdentifier_coverSubPath_cssFiles_imageFiles_startHTMLFilename(
            {}, "x", std::nullopt, {}, {}, {});
    EXPECT_TRUE(opf3.contains("prefix=\"ibooks: ") && opf3.contains("ibooks:version")) << opf3.toStdString();
    // User defaults are shared by the process, and TearDown doesn't remove this one.
    platform::UserDefaults::standard().removeObject("PLMShowAppleBooksVersionOption");
}

// Chapters that show no titles still name the files they start: an ePub 3 and a Kindle book of three chapters
// list three contents entries by the chapters' binder titles (epubcheck on the ePub, calibre reading the
// Kindle book back).
TEST_F(EBookPackageTest, UntitledChaptersNameTheirFilesInTheContents)
{
    REQUIRE_TOOL("unzip");
    const PLMBinderDocumentPointer chapterThree = PLMBinderDocument::init();
    chapterThree->setType(PLMBinderDocument::FolderType);
    chapterThree->setTitle(QStringLiteral("Chapter Three"));
    chapterThree->setSectionType(compiletest::ChapterType);
    item(project->builder.draft)->addChild(chapterThree);
    // The scene is taken out of chapter two and given to chapter three, so that the new chapter
    // has text and starts a content file of its own. An empty folder would leave only two files to
    // list.
    const PLMBinderDocumentPointer dawn = item(project->scenes.at(5));
    item(project->chapterTwo)->removeChild(dawn);
    chapterThree->addChild(dawn);
    // These layouts leave titles out of the compiled text; an assertion further down checks that
    // before the contents are looked at.
    useFormat({compiletest::sectionLayout("L-CHAPTER", false, false, 3, 3),
                  compiletest::sectionLayout("L-SCENE", false, true, 2, 2)},
        {{compiletest::ChapterType, "L-CHAPTER"}, {compiletest::SceneType, "L-SCENE"}});
    const QStringList chapters {"Chapter One", "Chapter Two", "Chapter Three"};
    const QStringList files {"body.xhtml", "body1.xhtml", "body2.xhtml"};
    // The two patterns capture in opposite order: a navigation entry gives the file first and the
    // title second, an NCX entry the title first. The helper below therefore takes the group
    // numbers as arguments.
    const QRegularExpression navEntry(QStringLiteral("<li>\\s*<a href=\"([^\"]*)\">([^<]*)</a>\\s*</li>"));
    const QRegularExpression ncxEntry(
        QStringLiteral("<navLabel>\\s*<text>([^<]*)</text>\\s*</navLabel>\\s*<content src=\"([^\"]*)\""));
    // The sections in the contents of a navigation document or an NCX, as title@file (the contents page that
    // the book's options add is no section).
    const auto entriesOf = [](const QString& xml, const QRegularExpression& pattern, int title, int file) {
        QStringList entries;
        for (const QRegularExpressionMatch& match : pattern.globalMatch(xml)) {
            // Drops the anchor and any folder from the target, so "x/body1.xhtml#part" counts as
            // "body1.xhtml".
            const QString target = QFileInfo(match.captured(file).section(u'#', 0, 0)).fileName();
            if (target != QLatin1String("contents.xhtml"))
                entries << match.captured(title) + u'@' + target;
        }
        return entries;
    };
    QStringList expected;
    for (qsizetype index = 0; index < chapters.size(); ++index)
        expected << chapters.at(index) + u'@' + files.at(index);

    PLMEBookGenerator& generator = PLMEBookGenerator::sharedInstance();
    for (const quint64 type : {quint64(PLMEBookGenerator::EPub3), quint64(PLMEBookGenerator::EPub2)}) {
        SCOPED_TRACE(type == PLMEBookGenerator::EPub3 ? "ePub 3" : "ePub 2");
        // The type has to be set before the text is compiled, and the text is compiled anew for
        // each type, because the engine works for the file type it holds at that moment.
        engine->setCompileFileType(type == PLMEBookGenerator::EPub3 ? 11 : 12);
        const platform::AttributedString text = engine->compiledAttributedString();
        // The first check makes sure that the text isn't empty or cut short, the second that no
        // chapter title is in it. Titles found in the contents can then only come from the binder.
        ASSERT_TRUE(text.string().contains(QStringLiteral("The end."))) << text.string().toStdString();
        ASSERT_FALSE(text.string().contains(QStringLiteral("Chapter"))) << text.string().toStdString();
        const QString epub = pathFor(type == PLMEBookGenerator::EPub3 ? "Untitled3.epub" : "Untitled2.epub");
        platform::Error error;
        ASSERT_TRUE(type == PLMEBookGenerator::EPub3
                ? generator.createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(epub, text, engine, &error)
                : generator.createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(epub, text, engine, &error))
            << error.localizedRecoverySuggestion().toStdString();
        if (type == PLMEBookGenerator::EPub3) {
            QString nav = QString::fromUtf8(entry(epub, "OPS/contents.xhtml"));
            // Cuts the document down to the contents list: what follows the toc mark, up to the
            // next closing nav tag. Entries of other lists, such as landmarks, would otherwise be
            // counted too.
            nav = nav.section(QStringLiteral("epub:type=\"toc\""), 1).section(QStringLiteral("</nav>"), 0, 0);
            EXPECT_EQ(entriesOf(nav, navEntry, 2, 1), expected) << nav.toStdString();
        }
        // Checked for both types: the ePub 3 book carries an NCX beside its navigation document,
        // and the two must tell the same.
        const QString ncx = QString::fromUtf8(entry(epub, "OPS/toc.ncx"));
        EXPECT_EQ(entriesOf(ncx, ncxEntry, 1, 2), expected) << ncx.toStdString();
        expectValid(epub, type == PLMEBookGenerator::EPub3 ? "ePub 3" : "ePub 2");
    }

    // The Kindle book through calibre, read back by calibre into an ePub whose contents it writes from the book's.
    if (!testtools::hasToolForCheck("ebook-convert", "the Kindle book through calibre"))
        return;
    // The Kindle part compiles again for its own file type; the text from the loop above was made
    // for an ePub.
    engine->setCompileFileType(13);
    const platform::AttributedString text = engine->compiledAttributedString();
    const QString mobi = pathFor("Untitled.mobi");
    QString log;
    platform::Error error;
    ASSERT_TRUE(generator.createKindleFileAtPath_fromAttributedString_compileDraftHelper_log_error(
        mobi, text, engine, &log, &error))
        << error.localizedRecoverySuggestion().toStdString() << "\n"
        << log.toStdString();
    const QString readBack = pathFor("Untitled read back.epub");
    const testtools::ToolResult convert
        = testtools::runTool(QStringLiteral("ebook-convert"), {mobi, readBack}, {}, 300000);
    ASSERT_EQ(convert.exitCode, 0) << convert.standardError.toStdString();
    // The converted book has calibre's own layout, so the NCX is looked for by its extension and
    // not under a fixed name.
    QString ncxName;
    const std::optional<QList<JXZipEntry>> entries = JXZipManager::entriesOfZipFileAtPath(readBack);
    ASSERT_TRUE(entries);
    for (const JXZipEntry& zipEntry : *entries)
        if (QString::fromUtf8(zipEntry.name).endsWith(QStringLiteral(".ncx")))
            ncxName = QString::fromUtf8(zipEntry.name);
    ASSERT_FALSE(ncxName.isEmpty());
    const QString ncx = QString::fromUtf8(entry(readBack, ncxName));
    QStringList titles;
    // Only titles are compared here, since calibre may name and divide the files as it likes. The
    // entry for the contents page is left out, as it was in the checks on the ePubs.
    for (const QRegularExpressionMatch& match : ncxEntry.globalMatch(ncx))
        if (match.captured(1) != QLatin1String("Contents"))
            titles << match.captured(1);
    EXPECT_EQ(titles, chapters) << ncx.toStdString();
}
