// Received files (RTF and DOCX) imported into the draft and compiled keep every word: the words of a link, in
// whatever form the file gives its underline, in RTF, DOC and ODT as LibreOffice reads them back; the cells of a
// table with merged cells in the ePub 3, which epubcheck accepts. What a type cannot hold of them (pictures) is
// told by the compile that left it out, and by no later one.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipManager.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocumentFragment>

using namespace compilesheettest;

namespace receivedwordstest {

const QByteArray docxNamespaces = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A DOCX of the body's paragraphs and tables, with a Hyperlink character style (blue, underlined) and the
// relationships of the external links.
QByteArray docx(const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& links = {})
{
    QByteArray relationships;
    for (const auto& [id, target] : links)
        relationships += "<Relationship Id=\"" + id
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\""
            + target + "\" TargetMode=\"External\"/>";
    const QList<JXZipArchiveEntry> entries {
        {QStringLiteral("[Content_Types].xml"),
            QByteArrayLiteral(
                "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>")},
        {QStringLiteral("_rels/.rels"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Relationships "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                              "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                              "officeDocument\" Target=\"word/document.xml\"/></Relationships>")},
        {QStringLiteral("word/document.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + docxNamespaces + "><w:body>"
                + body + "</w:body></w:document>"},
        {QStringLiteral("word/styles.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles " + docxNamespaces
                + "><w:style w:type=\"character\" w:styleId=\"Hyperlink\"><w:name w:val=\"Hyperlink\"/><w:rPr>"
                  "<w:color w:val=\"0563C1\"/><w:u w:val=\"single\"/></w:rPr></w:style></w:styles>"},
        {QStringLiteral("word/_rels/document.xml.rels"),
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rIdStyles\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
            "Target=\"styles.xml\"/>"
                + relationships + "</Relationships>"}};
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

QByteArray paragraph(const QByteArray& runs)
{
    return "<w:p>" + runs + "</w:p>";
}

QByteArray run(const QByteArray& text)
{
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The words of a text, letters only: a footnote number beside a word is no part of it.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList words;
    for (QRegularExpressionMatchIterator found = word.globalMatch(text); found.hasNext();)
        words << found.next().captured(0);
    return words;
}

// Whether every phrase's words stand in the text's words together and the phrases in the order given.
::testing::AssertionResult phrasesInOrder(const QString& text, const QStringList& phrases)
{
    const QStringList words = wordsOf(text);
    qsizetype from = 0;
    for (const QString& phrase : phrases) {
        const QStringList wanted = wordsOf(phrase);
        qsizetype at = from;
        while (at + wanted.size() <= words.size() && words.mid(at, wanted.size()) != wanted)
            ++at;
        if (at + wanted.size() > words.size())
            return ::testing::AssertionFailure() << "\"" << phrase.toStdString() << "\" is not there (after word "
                                                 << from << ") in: " << words.join(u' ').toStdString();
        from = at + wanted.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace receivedwordstest

namespace rwt = receivedwordstest;

class ReceivedWordsCompile : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // The default format for every type.
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        QMap<qint64, QString> lastUsed;
        for (qint64 type : {2, 5, 6, 11})
            lastUsed.insert(type, QStringLiteral("P-ANY"));
        writeSettings(2, lastUsed);
        PLMCompileRun::installEBookWriters();
        PLMImportPanelsController::install();
        JXDocxParser::installAsDocxReader();
    }
    void TearDown() override
    {
        for (const PLMCompileOutputType type : {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        setImportControllerMaker(nullptr);
        CompileSheetTest::TearDown();
    }

    // Imports the received files into the draft, before its chapters.
    void importIntoDraft(const QStringList& files)
    {
        openSheet();
        auto* importer
            = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(*document).importController());
        ASSERT_TRUE(importer);
        const PLMBinderDocumentList made
            = importer->importFiles_intoParent_atIndex(files, PLMImportProjectPort::of(*document).draftFolder(), 0);
        ASSERT_EQ(made.size(), files.size()) << importer->lastImportResultsMessage().toStdString();
        alerts.clear();
    }

    // Compiles the draft to the type into the file; whether the run answered success and wrote the file.
    ::testing::AssertionResult compileTo(quint64 type, const QString& path)
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        if (sheet.selectedCompileFileType() != type)
            return ::testing::AssertionFailure() << "the window did not take type " << type;
        savePanelChoice = path;
        alerts.clear();
        const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
        shown.clear();
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        if (!written || !QFileInfo(path).isFile())
            return ::testing::AssertionFailure() << "not written: " << shown.join(u'\n').toStdString();
        return ::testing::AssertionSuccess();
    }

    QStringList shown; // the alerts of the last compile, title and text
};

// Every form a link's underline takes in received RTF (its colour word right after the underline, after a space,
// before another word, at the group's end, beside a text colour), a DOCX link in the Hyperlink style, links at the
// start, in the middle and at the end of a paragraph and one in a footnote: RTF, DOC and ODT keep all their words.
TEST_F(ReceivedWordsCompile, EveryWordOfEveryLinkComesOutInRichTextTypes)
{
    REQUIRE_TOOL("soffice");
    const auto link = [](const char* url, const char* result) -> QByteArray {
        return QByteArray("{\\field{\\*\\fldinst{HYPERLINK \"") + url + "\"}}{\\fldrslt " + result + "}}";
    };
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fswiss Helvetica;}"
                           "{\\colortbl;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}\n\\pard "
        + link("http://start.example/", "\\ul\\ulc2 Opening quasar words") + " begin the first paragraph.\\par\n"
        + "\\pard Plain " + link("http://plain.example/", "plain nebula words") + " and underlined "
        + link("http://underlined.example/", "\\ul underlined comet words") + " and spaced "
        + link("http://spaced.example/", "\\ul \\ulc2 spaced galaxy words") + " and bold "
        + link("http://bold.example/", "\\ul\\ulc2\\b bold pulsar words") + " and closed "
        + link("http://closed.example/", "\\ul closed meteor words\\ulc2") + " and coloured "
        + link("http://coloured.example/", "\\cf1\\ul\\ulc2 coloured aurora words") + " in the middle.\\par\n"
        + "\\pard The paragraph ends with " + link("http://end.example/", "\\ul\\ulc2 closing eclipse words")
        + "\\par\n\\pard A note{\\super\\chftn}{\\*\\footnote\\pard {\\super\\chftn} See "
        + link("http://note.example/", "\\ul\\ulc2 footnote orbit words") + " there.} follows.\\par}";
    const QByteArray docx = rwt::docx(rwt::paragraph(rwt::run("Read ")
                                          + "<w:hyperlink r:id=\"rIdLink\"><w:r><w:rPr><w:rStyle w:val=\"Hyperlink\"/>"
                                            "</w:rPr><w:t>Douglas Adams science fiction</w:t></w:r></w:hyperlink>"
                                          + rwt::run(" for comedy.")),
        {{"rIdLink", "http://docx.example/"}});
    const QString received = pathFor(QStringLiteral("Received"));
    QDir().mkpath(received);
    documenttest::writeBytes(received + QStringLiteral("/Links.rtf"), rtf);
    documenttest::writeBytes(received + QStringLiteral("/Linked.docx"), docx);
    importIntoDraft({received + QStringLiteral("/Links.rtf"), received + QStringLiteral("/Linked.docx")});

    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QList<std::pair<quint64, QString>> outputs {
        {2, QStringLiteral("LinksRTF.rtf")}, {5, QStringLiteral("LinksDOC.doc")}, {6, QStringLiteral("LinksODT.odt")}};
    QStringList files;
    for (const auto& [type, file] : outputs) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(compileTo(type, out + u'/' + file));
        files << out + u'/' + file;
    }
    // LibreOffice's HTML keeps the footnotes' texts, which its plain text leaves out.
    const QString read = pathFor(QStringLiteral("read"));
    QDir().mkpath(read);
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(files, QStringLiteral("html"), read);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    const QStringList phrases {QStringLiteral("Opening quasar words begin the first paragraph"),
        QStringLiteral("Plain plain nebula words and underlined underlined comet words and spaced spaced galaxy words"),
        QStringLiteral("and bold bold pulsar words and closed closed meteor words and coloured coloured aurora words "
                       "in the middle"),
        QStringLiteral("The paragraph ends with closing eclipse words"), QStringLiteral("A note"),
        QStringLiteral("follows"), QStringLiteral("See footnote orbit words there"),
        QStringLiteral("Read Douglas Adams science fiction for comedy")};
    for (const auto& [type, file] : outputs) {
        SCOPED_TRACE(file.toStdString());
        const QString html = QString::fromUtf8(
            documenttest::readBytes(read + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".html")));
        ASSERT_FALSE(html.isEmpty()) << converted.standardOutput.toStdString();
        const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
        // The footnote's text follows the body in LibreOffice's page, the DOCX's text follows the RTF's.
        QStringList body = phrases.mid(0, 6);
        EXPECT_TRUE(rwt::phrasesInOrder(text, body));
        EXPECT_TRUE(rwt::phrasesInOrder(text, {phrases.at(6)}));
        EXPECT_TRUE(rwt::phrasesInOrder(text, {phrases.at(7)}));
    }
}

namespace receivedwordstest {

// A table cell of one word; merge is the cell's vertical merge ("restart", "continue" or none), span its columns.
QByteArray cell(const QByteArray& word, const char* merge = nullptr, int span = 1)
{
    QByteArray properties;
    if (span > 1)
        properties += "<w:gridSpan w:val=\"" + QByteArray::number(span) + "\"/>";
    if (merge)
        properties
            += qstrcmp(merge, "restart") == 0 ? QByteArray("<w:vMerge w:val=\"restart\"/>") : QByteArray("<w:vMerge/>");
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + paragraph(run(word)) + "</w:tc>";
}

QByteArray table(const QList<QByteArray>& rows)
{
    QByteArray table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
                       "<w:gridCol w:w=\"2000\"/></w:tblGrid>";
    for (const QByteArray& row : rows)
        table += "<w:tr>" + row + "</w:tr>";
    return table + "</w:tbl>";
}

} // namespace receivedwordstest

// Tables whose cells are merged down the first, middle or last column, across and down at once, and down to the
// last row: the ePub 3 holds every cell's word in reading order, and epubcheck accepts it.
TEST_F(ReceivedWordsCompile, EveryCellOfAMergedTableComesOutInTheEPub)
{
    REQUIRE_TOOL("epubcheck");
    REQUIRE_TOOL("unzip");
    using rwt::cell;
    const QByteArray head = cell("Head") + cell("Top") + cell("Crown");
    const QByteArray tables[] = {
        rwt::table({head, cell("Alpha", "restart") + cell("Beta") + cell("Gamma"),
            cell("", "continue") + cell("Delta") + cell("Epsilon"), cell("Zeta") + cell("Eta") + cell("Theta")}),
        rwt::table({head, cell("Iota") + cell("Kappa", "restart") + cell("Lambda"),
            cell("Mu") + cell("", "continue") + cell("Nu"), cell("Xi") + cell("Omicron") + cell("Pi")}),
        rwt::table({head, cell("Rho") + cell("Sigma") + cell("Tau", "restart"),
            cell("Upsilon") + cell("Phi") + cell("", "continue"), cell("Chi") + cell("Psi") + cell("Omega")}),
        rwt::table({head, cell("Amber", "restart", 2) + cell("Birch"), cell("", "continue", 2) + cell("Cedar"),
            cell("Dogwood") + cell("Elm") + cell("Fir")}),
        rwt::table({head, cell("Garnet") + cell("Hazel", "restart") + cell("Indigo"),
            cell("Jasper") + cell("", "continue") + cell("Kelp")}),
    };
    QByteArray body;
    for (const QByteArray& table : tables)
        body += rwt::paragraph(rwt::run("Table follows")) + table;
    body += rwt::paragraph(rwt::run("Tables end"));
    const QString received = pathFor(QStringLiteral("Received/Merged.docx"));
    QDir().mkpath(QFileInfo(received).absolutePath());
    documenttest::writeBytes(received, rwt::docx(body));
    importIntoDraft({received});

    const QString epub = pathFor(QStringLiteral("out/Book.epub"));
    QDir().mkpath(QFileInfo(epub).absolutePath());
    ASSERT_TRUE(compileTo(11, epub));
    const testtools::ToolResult check = testtools::epubcheck(epub);
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    QString pages;
    const QStringList entries
        = QString::fromUtf8(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), epub}).standardOutput)
              .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (entry.endsWith(QStringLiteral(".xhtml")) && !entry.endsWith(QStringLiteral("nav.xhtml"))
            && !entry.contains(QStringLiteral("toc")))
            pages += QString::fromUtf8(
                testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), epub, entry}).standardOutput);
    }
    const QString text = QTextDocumentFragment::fromHtml(pages).toPlainText();
    EXPECT_TRUE(rwt::phrasesInOrder(text,
        {QStringLiteral("Table follows Head Top Crown Alpha Beta Gamma Delta Epsilon Zeta Eta Theta"),
            QStringLiteral("Table follows Head Top Crown Iota Kappa Lambda Mu Nu Xi Omicron Pi"),
            QStringLiteral("Table follows Head Top Crown Rho Sigma Tau Upsilon Phi Chi Psi Omega"),
            QStringLiteral("Table follows Head Top Crown Amber Birch Cedar Dogwood Elm Fir"),
            QStringLiteral("Table follows Head Top Crown Garnet Hazel Indigo Jasper Kelp"),
            QStringLiteral("Tables end")}));
}

// Each compile's message speaks of that compile only: a picture left out of an FDX, then of a Fountain file,
// then nothing left out of an RTF.
TEST_F(ReceivedWordsCompile, EachCompilesMessageIsItsOwn)
{
    const QByteArray picture = testpictures::png(QSize(8, 4), Qt::blue);
    const QByteArray rtf = "{\\rtf1\\ansi\\pard A picture {\\pict\\pngblip\\picw8\\pich4\\picwgoal160\\pichgoal80 "
        + picture.toHex() + "} here.\\par}";
    const QString received = pathFor(QStringLiteral("Received/Picture.rtf"));
    QDir().mkpath(QFileInfo(received).absolutePath());
    documenttest::writeBytes(received, rtf);
    importIntoDraft({received});
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString leftOut = QStringLiteral("The pictures in the text were left out: %1 cannot hold pictures.");

    ASSERT_TRUE(compileTo(9, out + QStringLiteral("/Book.fdx")));
    EXPECT_EQ(shown.join(u'|').count(QStringLiteral("cannot hold pictures")), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.join(u'|').contains(leftOut.arg(QStringLiteral("FDX")))) << shown.join(u'|').toStdString();

    ASSERT_TRUE(compileTo(10, out + QStringLiteral("/Book.fountain")));
    EXPECT_EQ(shown.join(u'|').count(QStringLiteral("cannot hold pictures")), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.join(u'|').contains(leftOut.arg(QStringLiteral("Fountain")))) << shown.join(u'|').toStdString();

    ASSERT_TRUE(compileTo(2, out + QStringLiteral("/Book.rtf")));
    EXPECT_EQ(shown, QStringList());
}
