// A book of three chapters of eight scenes, each scene with an inline footnote and a comment, written as the
// program stores a project, opened headless and compiled to a finished PDF (headers, footers, outline): the
// text of every page as pdftotext reads it, the footnotes, the page count, the outline, the links and the
// embedded fonts must stay those in tests/data/compile/BookPDF.expected. The printing path may get faster;
// what it prints may not change.
#include "tests/app/document/DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintJob.h"
#include "app/compile/PLMPDFFinishing.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using platform::AttributedString;
using platform::MutableAttributedString;

namespace compilebookpdftest {

// Runs a program to its end and returns what it wrote to standard output, decoded as UTF-8.
// Neither the exit code nor standard error is looked at: a tool that cannot start or that fails
// before printing gives an empty string, which the callers then parse as no pages, no outline or
// no fonts.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is bounded at 120 seconds. On a timeout the output read so far is returned, and the
    // process is killed when the QProcess goes out of scope.
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The word formula in sceneText takes indices modulo this list's size, so adding, removing or
// reordering a word changes the text of the pages and with it the expected file.
const QStringList Words {QStringLiteral("river"), QStringLiteral("stone"), QStringLiteral("lantern"),
    QStringLiteral("harbour"), QStringLiteral("winter"), QStringLiteral("garden"), QStringLiteral("letter"),
    QStringLiteral("morning"), QStringLiteral("window"), QStringLiteral("silver"), QStringLiteral("orchard")};

// Lines of eight short words (none wraps on a letter page in any sans face) with a fixed line height, so that
// the page breaks follow the line count and not the face's metrics; a footnote after the tenth line and a
// comment on the words of the fifteenth.
MutableAttributedString sceneText(int scene)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    platform::ParagraphStyle style;
    style.setMinimumLineHeight(16);
    style.setMaximumLineHeight(16);
    const platform::Attributes body {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    MutableAttributedString text;
    for (int line = 0; line < 25; ++line) {
        QStringList words;
        for (int word = 0; word < 8; ++word)
            words << Words.at((scene * 7 + line * 3 + word) % Words.size());
        // The first line of a scene opens with its number, counted from 1, so the extracted page
        // text shows where each scene begins although the other words recur.
        if (line == 0)
            words.first() = QStringLiteral("Scene%1").arg(scene + 1);
        const QString string = words.join(u' ');
        if (line == 15) {
            const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Check this line.")));
            // The comment goes into a copy of the attributes, so it covers this line's words and
            // not the newline after them or the lines that follow.
            platform::Attributes anchored = body;
            anchored.insert(JXCommentAttributeName, platform::identityValue(comment));
            text.append(AttributedString(string, anchored));
        } else {
            text.append(AttributedString(string, body));
        }
        // The footnote is inline: its text stands in the body as a run marked with the footnote
        // attribute. It comes after the line's words and before the newline, so it belongs to that
        // line's paragraph. Its number makes each scene's note recognisable in the PDF.
        if (line == 10) {
            platform::Attributes note = body;
            note.insert(JXFootnoteAttributeName, qint64(1));
            text.append(AttributedString(QStringLiteral("Note on scene %1.").arg(scene + 1), note));
        }
        // The newline carries the plain body attributes, which ends the footnote or comment run
        // before the paragraph closes.
        text.append(AttributedString(QStringLiteral("\n"), body));
    }
    return text;
}

// Returns the lines of a file without the empty ones, so a trailing newline adds no line. A file
// that cannot be opened and an empty one both give an empty list. The file is not opened in text
// mode, so a carriage return would stay at the end of its line and count in a comparison.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace compilebookpdftest

// Writes the book to disk, opens it as a document and sets the compile options, so that each test
// starts with an engine ready to compile for PDF. pdfSummary turns a printed file into lines of
// text, which the tests compare with the expectations file or with another print.
class CompileBookPDF : public ProjectDocumentTest {
protected:
    // The order matters: the project is written first, then the scene texts into its item folders,
    // and after that the document is opened from the finished files. The options are set on the
    // engine of the opened document.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        using namespace compilebookpdftest;
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Book.plum")));
        QList<PLMBinderDocumentPointer> scenes;
        for (int chapter = 0; chapter < 3; ++chapter) {
            PLMBinderDocumentPointer folder = builder.add(
                builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter %1").arg(chapter + 1));
            folder->setSectionType(QStringLiteral("CHAPTER"));
            for (int scene = 0; scene < 8; ++scene) {
                // Scenes are numbered through the whole book: chapter 2, scene 7 gives 2 * 8 + 7 +
                // 1 = 24. They are collected in that order, so a scene's index in the list is its
                // number less one.
                PLMBinderDocumentPointer item = builder.add(folder, PLMBinderDocument::TextType,
                    QStringLiteral("Scene %1").arg(chapter * 8 + scene + 1), QStringLiteral("placeholder"));
                item->setSectionType(QStringLiteral("SCENE"));
                scenes << item;
            }
        }
        // The identifiers here are the strings given to the items with setSectionType above, and
        // the format settings below look them up again. A change to one has to be made in all
        // three places.
        builder.contents.sectionTypes = {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Chapter")},
                                             {QStringLiteral("Identifier"), QStringLiteral("CHAPTER")}},
            QVariantMap {{QStringLiteral("Name"), QStringLiteral("Scene")},
                {QStringLiteral("Identifier"), QStringLiteral("SCENE")}}};
        builder.write();
        // The list index is passed on as the scene number, so the item titled "Scene 5" at index 4
        // gets the text with "Note on scene 5.". The first test relies on this when it checks the
        // order of the footnotes.
        for (qsizetype i = 0; i < scenes.size(); ++i)
            builder.writeText(
                QDir(builder.itemFolder(scenes.at(i))), QStringLiteral("content"), sceneText(int(i)), false);

        document = open(builder.path);
        // A fatal failure here leaves SetUp at once, and GoogleTest then does not run the test
        // body, so no test goes on with a null engine.
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        engine = &document->compileDraftHelper();
        engine->setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Book")));
        // Chapters and scenes get a layout each: the chapter layout turns titles on, the scene
        // layout turns the text on. "CH" and "SC" are the names by which the map in the format
        // settings refers to them.
        QVariantMap chapter = PLMCompileDraftHelper::blankSectionLayout();
        chapter.insert(PLMSectionLayoutIdentifier, QStringLiteral("CH"));
        chapter.insert(PLMIncludeTitles, true);
        chapter.insert(PLMSeparatorUseDefaultSettings, false);
        chapter.insert(PLMSeparatorBeforeSectionType, qint64(3));
        chapter.insert(PLMSeparatorBetweenSectionsType, qint64(3));
        QVariantMap scene = PLMCompileDraftHelper::blankSectionLayout();
        scene.insert(PLMSectionLayoutIdentifier, QStringLiteral("SC"));
        scene.insert(PLMIncludeText, true);
        scene.insert(PLMSeparatorUseDefaultSettings, false);
        scene.insert(PLMSeparatorBeforeSectionType, qint64(1));
        scene.insert(PLMSeparatorBetweenSectionsType, qint64(0));
        scene.insert(PLMSeparatorBetweenSectionsCustomString, QStringLiteral("* * *"));
        QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
        format.insert(PLMCompileFormatIdentifier, QStringLiteral("BOOK"));
        format.insert(PLMCompileFormatSectionLayouts, QVariantList {chapter, scene});
        // Headers and footers are printed on the page, where pdftotext reads them along with the
        // body, so the "page" lines of the summary cover them as well.
        format.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("<$projecttitle>"));
        format.insert(PLMCompileFormatRightHeaderString, QStringLiteral("<$sectiontitle>"));
        format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("<$p>"));
        format.insert(PLMCompileFormatDifferentNewPageHeaderAndFooter, true);
        format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
        engine->setFormatCompileOptions(format);
        // The settings are keyed by the format's identifier, so "BOOK" must equal the one put into
        // the format above. The map leads from section type to layout: an item of type "SCENE" is
        // matched to "SC", the layout that includes text.
        engine->setFormatSettings(QVariantMap {{QStringLiteral("BOOK"),
            QVariantMap {{PLMFormatSettingsSectionLayoutsMap,
                QVariantList {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, QStringLiteral("CHAPTER")},
                                  {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("CH")}},
                    QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, QStringLiteral("SCENE")},
                        {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("SC")}}}}}}});
        engine->setCompileFileType(1);
    }

    // What the finished PDF shows, line by line as the expectations file holds it.
    QStringList pdfSummary(const QString& pdf)
    {
        using namespace compilebookpdftest;
        // The order of the summary is fixed: page count, outline, links, fonts, then each page
        // with its footnotes. The tests compare it by line index, so one line added or lost early
        // shifts every line after it.
        QStringList summary;
        qint64 pages = 0;
        // "Pages:" is six characters long, so the rest of the line after trimming is the number.
        // Without such a line the count stays 0 and the page loop at the end does not run.
        for (const QString& line : runTool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                pages = line.mid(6).trimmed().toLongLong();
        summary << QStringLiteral("pages %1").arg(pages);

        const QJsonObject json
            = QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {"--json", "--json-key=outlines", pdf}).toUtf8())
                  .object();
        QStringList outline;
        // The walk is held in a std::function so that the lambda can call itself for the children.
        // An entry comes before its kids, and each level indents by two spaces. An entry without a
        // destination page shows page 0, since toInt gives 0 for a missing value.
        const std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
            for (const QJsonValue& item : items) {
                const QJsonObject entry = item.toObject();
                outline << QStringLiteral("outline %1%2 -> %3")
                               .arg(QString(depth * 2, u' '), entry.value(QStringLiteral("title")).toString())
                               .arg(entry.value(QStringLiteral("destpageposfrom1")).toInt());
                walk(entry.value(QStringLiteral("kids")).toArray(), depth + 1);
            }
        };
        walk(json.value(QStringLiteral("outlines")).toArray(), 0);
        summary << outline;

        // The link annotations as "on page > to page", in page order.
        QStringList pageObjects;
        // Collects the object reference of each page in page order, so a reference found in a link
        // can be turned into a page number by its position in this list.
        for (const QJsonValue& page :
            QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {"--json", "--json-key=pages", pdf}).toUtf8())
                .object()
                .value(QStringLiteral("pages"))
                .toArray())
            pageObjects << page.toObject().value(QStringLiteral("object")).toString();
        // The second element of the "qpdf" array maps each object's name to its content. If it is
        // absent, the chain of conversions ends in an empty object and the summary says "links 0".
        const QJsonObject objects
            = QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", pdf}).toUtf8())
                  .object()
                  .value(QStringLiteral("qpdf"))
                  .toArray()
                  .at(1)
                  .toObject();
        QList<std::pair<int, int>> links;
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            // Streams have no "value" entry, so they come out as empty objects and are passed over
            // by the subtype test.
            const QJsonObject value = it.value().toObject().value(QStringLiteral("value")).toObject();
            if (value.value(QStringLiteral("/Subtype")).toString() != QStringLiteral("/Link"))
                continue;
            // /P names the page the link is on, and the first element of /Dest the page it leads
            // to. With those references at positions 0 and 2 the pair is 1 and 3. A reference that
            // is not in the list has index -1 and so shows as page 0.
            links.append({int(pageObjects.indexOf(value.value(QStringLiteral("/P")).toString())) + 1,
                int(pageObjects.indexOf(value.value(QStringLiteral("/Dest")).toArray().at(0).toString())) + 1});
        }
        // Sorting makes the result independent of the order of the objects in the file. Links with
        // equal pages stay as separate entries and count separately.
        std::sort(links.begin(), links.end());
        summary << QStringLiteral("links %1").arg(links.size());
        for (const auto& [from, to] : std::as_const(links))
            summary << QStringLiteral("link %1>%2").arg(from).arg(to);

        // Every font embedded (the "emb" column of pdffonts), as a count of fonts that are and are not.
        qint64 embedded = 0, bare = 0;
        const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
        static const QRegularExpression columns(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"));
        // The first two lines of pdffonts are the column titles and the dashes below them.
        for (const QString& line : fonts.mid(2)) {
            const QRegularExpressionMatch match = columns.match(line);
            // The three yes/no columns are matched together so that a word in a font's name is not
            // taken for one, and the first of them tells whether the font is embedded. The
            // conditional expression names one of the two counters, which is then incremented.
            if (match.hasMatch())
                ++(match.captured(1) == QStringLiteral("yes") ? embedded : bare);
        }
        // "all" needs at least one embedded font and none that is not, so empty output from
        // pdffonts gives "some". Font names are left out of the line.
        summary << QStringLiteral("fonts embedded %1 not %2").arg(bare == 0 && embedded > 0 ? "all" : "some").arg(bare);

        static const QRegularExpression note(QStringLiteral("Note on scene \\d+\\."));
        // Each page is extracted by itself so that its text can be tied to its number.
        // simplified() turns line breaks, form feeds and runs of spaces into single spaces, so
        // spacing does not count in the comparison and the footnote pattern also matches a note
        // broken across lines.
        for (qint64 page = 1; page <= pages; ++page) {
            const QString n = QString::number(page);
            const QString text
                = runTool(QStringLiteral("pdftotext"), {"-f", n, "-l", n, pdf, QStringLiteral("-")}).simplified();
            summary << QStringLiteral("page %1: %2").arg(page).arg(text);
            for (const QRegularExpressionMatch& found : note.globalMatch(text))
                summary << QStringLiteral("footnote %1: %2").arg(page).arg(found.captured());
        }
        return summary;
    }

    std::shared_ptr<PLMMainDocument> document;
    // Not owned: it points to the helper that the document returns by reference, so the document
    // above must stay alive as long as this is used.
    PLMCompileDraftHelper* engine = nullptr;
};

TEST_F(CompileBookPDF, TheFinishedPDFKeepsItsPagesWordsFootnotesOutlineAndFonts)
{
    using namespace compilebookpdftest;
    // runTool gives an empty string for a missing program, which would look like a faulty PDF, so
    // the tools are looked up before anything is printed.
    for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            SKIP_OR_FAIL_IN_CI() << tool << " is not installed";

    const QString expectedPath
        = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/BookPDF.expected"));
    // Read once before the loop, so both ways of printing are held to the same lines.
    const QStringList expected = fileLines(expectedPath);
    // The book is short enough to print in one go; printed in four ranges at once and joined it must give
    // the same PDF.
    for (const bool inRanges : {false, true}) {
        SCOPED_TRACE(inRanges ? "in ranges" : "in one go");
        const QString pdf = pathFor(inRanges ? QStringLiteral("BookInRanges.pdf") : QStringLiteral("Book.pdf"));
        PLMCompilePrintJob job(*engine);
        // The runner takes over writing the laid-out view to the file and has to be set before
        // printCompiledText. In the first pass none is set, and the job prints in its own way.
        if (inRanges)
            job.setPrintRunner([](JXPageLayoutView& view, const QString& path, QString* message) {
                return view.writePDFToFile(path, message, platform::PDFPartSettings {4, 4});
            });
        const PLMCompilePrintJob::Result result = job.printCompiledText(engine->compiledAttributedString(), pdf);
        ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();

        const QStringList actual = pdfSummary(pdf);
        // The summary is made before this check so that, when there is no expectations file to
        // read, the failure message holds the complete lines of this run.
        ASSERT_FALSE(expected.isEmpty()) << "cannot read " << expectedPath.toStdString() << "; this run gives:\n"
                                         << actual.join(u'\n').toStdString();
        // Runs to the longer of the two lists. value(i) gives an empty string past the end, so a
        // missing or surplus line is reported as a difference instead of being read out of range.
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
            EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
        // Each scene's footnote once, in order.
        QStringList notes;
        // Takes what follows "Note on ", which drops the page number: "footnote 3: Note on scene
        // 2." becomes "scene 2.".
        for (const QString& line : actual)
            if (line.startsWith(QStringLiteral("footnote ")))
                notes << line.section(QStringLiteral("Note on "), 1);
        // Three chapters of eight scenes make 24. A note lost or printed twice changes the count,
        // and the fatal check also keeps the index in the loop below within the list.
        ASSERT_EQ(notes.size(), 24) << actual.join(u'\n').toStdString();
        for (int scene = 0; scene < 24; ++scene)
            EXPECT_EQ(notes.at(scene), QStringLiteral("scene %1.").arg(scene + 1));
    }
}

// A compile depends on its project and options alone: the book printed, then compiled to RTF with the writer
// settings of a header, footer and footnotes as endnotes (the options put back after, as the compile window
// does) and to DOCX, then printed again gives the same pages with the same words and footnotes.
TEST_F(CompileBookPDF, PrintingAgainAfterOtherCompilesGivesTheSamePages)
{
    using namespace compilebookpdftest;
    for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            SKIP_OR_FAIL_IN_CI() << tool << " is not installed";
    // Compiles afresh from the engine's current options on each call, so anything another compile
    // left behind would reach the second print. The check inside is an EXPECT because a fatal
    // assertion returns without a value, which this lambda cannot do.
    const auto print = [&](const QString& name) {
        const QString pdf = pathFor(name);
        PLMCompilePrintJob job(*engine);
        const PLMCompilePrintJob::Result result = job.printCompiledText(engine->compiledAttributedString(), pdf);
        EXPECT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        return pdfSummary(pdf);
    };
    const QStringList first = print(QStringLiteral("First.pdf"));
    ASSERT_GT(first.size(), 1);

    // Copies of the options as the first print used them. The changes for RTF go into further
    // copies, so these can be put back unaltered.
    const QVariantMap format = engine->formatCompileOptions();
    const QVariantMap project = engine->projectCompileOptions();
    QVariantMap rtfFormat = format;
    rtfFormat.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("<$projecttitle>"));
    rtfFormat.insert(PLMCompileFormatCenterFooterString, QStringLiteral("<$p>"));
    QVariantMap rtfProject = project;
    rtfProject.insert(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    engine->setFormatCompileOptions(rtfFormat);
    engine->setProjectCompileOptions(rtfProject);
    engine->setCompileFileType(2);
    // Compiled after the options and the file type are set, as it depends on both. The two
    // attribute maps below are then asked for with the same type and this text.
    const MutableAttributedString rtfText = engine->compiledAttributedString();
    const QVariantMap attributes
        = engine->documentAttributesForCompileFileType_text(2, rtfText).value_or(QVariantMap());
    const QVariantMap options = engine->RTFAttributesForCompileFileType_text(2, rtfText);
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            rtfText, platform::Range(0, rtfText.length()), attributes, options);
    // The note's text has to be in the output even though footnotes are exported as endnotes. An
    // empty optional fails here before it is dereferenced.
    ASSERT_TRUE(rtf && rtf->contains("Note on scene 1."));
    // What the writer was given stays as it was set.
    EXPECT_EQ(engine->projectCompileOptions(), rtfProject);
    EXPECT_EQ(engine->formatCompileOptions(), rtfFormat);
    engine->setFormatCompileOptions(format);
    engine->setProjectCompileOptions(project);
    // For this type the compiled text is built and checked for content, but no file is written.
    // The type goes back to 1 afterwards, or the second print would compile for the wrong format.
    engine->setCompileFileType(4);
    EXPECT_FALSE(engine->compiledAttributedString().isEmpty());
    engine->setCompileFileType(1);

    const QStringList again = print(QStringLiteral("Again.pdf"));
    for (qsizetype i = 0; i < std::max(first.size(), again.size()); ++i)
        EXPECT_EQ(again.value(i).toStdString(), first.value(i).toStdString()) << "line " << i + 1;
}

// The finishing is appended to the printed file as an update, which qpdf checks clean; a printed file that
// only reads with repairs is written again whole instead, with the same additions.
TEST(PDFFinishing, AppendsToAPrintedFileAndRewritesOneThatNeedsRepairs)
{
    using namespace compilebookpdftest;
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        SKIP_OR_FAIL_IN_CI() << "qpdf is not installed";
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    {
        // The painter and the writer live in their own block: leaving it destroys the painter
        // first and then the writer, which completes the file before it is read below.
        QPdfWriter writer(printed);
        // At 72 dots per inch one painter unit is one point.
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int page = 1; page <= 3; ++page) {
            // The writer starts with a page already open, so a new one is needed just before pages
            // 2 and 3, which gives three pages in all.
            if (page > 1)
                writer.newPage();
            painter.drawText(QPointF(72, 72), QStringLiteral("Page %1").arg(page));
        }
    }
    QFile source(printed);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray printedBytes = source.readAll();
    source.close();
    // The same file with its cross-reference offset spoiled: qpdf reads it only by reconstructing the table.
    const QString damaged = folder.filePath(QStringLiteral("damaged.pdf"));
    QByteArray damagedBytes = printedBytes;
    const qsizetype at = damagedBytes.lastIndexOf("startxref");
    ASSERT_GE(at, 0);
    // Everything before the last "startxref" is kept, trailer included. Just the offset is
    // replaced, by one where no cross-reference table begins.
    damagedBytes = damagedBytes.left(at) + "startxref\n9\n%%EOF\n";
    QFile spoiled(damaged);
    ASSERT_TRUE(spoiled.open(QIODevice::WriteOnly));
    spoiled.write(damagedBytes);
    spoiled.close();

    PLMPDFFinishRequest request;
    // The accented letter takes the title beyond ASCII, so reading it back with pdfinfo also tests
    // how the string is encoded.
    request.info.title = QStringLiteral("Finished \u00e9");
    // The cases for a three-page file are an entry with a child, an entry pointing to page 9, and
    // a valid entry after that one, which shows that leaving one out does not stop the rest.
    request.outline = {PLMPDFOutlineNode {QStringLiteral("One"), 1, {PLMPDFOutlineNode {QStringLiteral("Two"), 2, {}}}},
        PLMPDFOutlineNode {QStringLiteral("Beyond"), 9, {}}, PLMPDFOutlineNode {QStringLiteral("Three"), 3, {}}};
    PLMPDFLinkEntry link;
    link.linkRect = QRectF(72, 700, 100, 20);
    link.currentPageNumber = 1;
    link.destinationPageNumber = 3;
    // The same link is given twice on purpose: two annotations are expected below, so equal links
    // are not merged.
    request.links = {link, link};
    for (const QString& input : {printed, damaged}) {
        SCOPED_TRACE(input.toStdString());
        const QString finished = input + QStringLiteral(".finished.pdf");
        QString error;
        ASSERT_TRUE(PLMPDFFinishing::finishPDF(input, finished, request, &error)) << error.toStdString();
        QFile result(finished);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        const QByteArray bytes = result.readAll();
        // An incremental update leaves the existing bytes as they are and writes after them, so
        // the result for the printed file must begin with exactly those bytes. For the damaged
        // input the comparison must be false.
        EXPECT_EQ(bytes.startsWith(printedBytes), input == printed);
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), finished});
        check.waitForFinished(60000);
        // qpdf --check exits with 0 when it finds neither errors nor warnings, so a file that
        // merely needs a repair fails here too.
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
        const QJsonObject json = QJsonDocument::fromJson(
            runTool(QStringLiteral("qpdf"), {"--json", "--json-key=outlines", "--json-key=pages", finished}).toUtf8())
                                     .object();
        const QJsonArray outlines = json.value(QStringLiteral("outlines")).toArray();
        ASSERT_EQ(outlines.size(), 2); // the entry beyond the last page is left out
        EXPECT_EQ(outlines.at(0).toObject().value(QStringLiteral("title")).toString(), QStringLiteral("One"));
        EXPECT_EQ(outlines.at(0)
                      .toObject()
                      .value(QStringLiteral("kids"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("destpageposfrom1")),
            2);
        // "Three" is at index 1 because "Beyond", which stood between it and "One", was dropped.
        EXPECT_EQ(outlines.at(1).toObject().value(QStringLiteral("destpageposfrom1")), 3);
        qint64 pages = 0;
        EXPECT_TRUE(PLMPDFFinishing::canOpenPDF(finished, &pages));
        EXPECT_EQ(pages, 3);
        const QString info = runTool(QStringLiteral("pdfinfo"), {finished});
        EXPECT_TRUE(info.contains(QStringLiteral("Finished \u00e9"))) << info.toStdString();
        int annotations = 0;
        // Counts the text as qpdf lays out its JSON, with one space after the colon. The printed
        // pages hold drawn text alone, so both links found come from the request.
        for (const QString& line :
            runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", finished}).split(u'\n'))
            annotations += int(line.count(QStringLiteral("\"/Subtype\": \"/Link\"")));
        EXPECT_EQ(annotations, 2);
    }

    // For print on demand the finished file has no annotations at all, the finishing's links included.
    PLMPDFFinishRequest bare = request;
    // The copy still holds both links, so the flag has to win over them and not just remove what
    // the printed file had.
    bare.removeAllAnnotations = true;
    const QString finished = folder.filePath(QStringLiteral("bare.pdf"));
    QString error;
    ASSERT_TRUE(PLMPDFFinishing::finishPDF(printed, finished, bare, &error)) << error.toStdString();
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), finished});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    const QString objects = runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", finished});
    // Looks for the key itself, so even an empty annotation array on a page would fail.
    EXPECT_FALSE(objects.contains(QStringLiteral("\"/Annots\""))) << objects.toStdString();
    // The title is still there, so removing the annotations does not switch off the rest of the
    // finishing.
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {finished}).contains(QStringLiteral("Finished \u00e9")));
}
