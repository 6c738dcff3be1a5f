// Import and split: separators, Markdown outlines (with and without conversion), rich-text outlines made by
// LibreOffice, screenplays cut at an element, and where the items land by level.
#include "ImportTestSupport.h"

#include "app/import/PLMOutlineEntries.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "support/ExternalTool.h"
#include "support/SharedFolder.h"

#include <QtEndian>

namespace {

// Makes one text record: an 8-byte tag with padding, then the length, four zeros, the element
// number and four zeros, 24 bytes in front of the text. The length covers the last eight of these
// bytes and the text, so "Wind." with its 5 bytes is stored as 13.
QByteArray fcfRecord(quint32 element, const QByteArray& text)
{
    // The length is given because the literal contains zero bytes; without it the array would end
    // after "FTXT".
    QByteArray bytes("FTXT\0\0\0\0", 8);
    char word[4];
    // Numbers in this format are big-endian. The same four-byte buffer is used again for the
    // element below, which works because append copies it at once.
    qToBigEndian(quint32(8 + text.size()), word);
    bytes.append(word, 4).append(4, '\0');
    qToBigEndian(element, word);
    bytes.append(word, 4).append(4, '\0');
    return bytes + text;
}

// The header in front of the records is 40 bytes long: the 12 of the literal, its last byte being
// 1, and 28 zeros.
QByteArray fcfHeader()
{
    QByteArray bytes("FCF2\0\0\0\0\0\0\0\1", 12);
    bytes.append(28, '\0');
    return bytes;
}

// Headings at levels one and two around body paragraphs, as LibreOffice's flat file.
const QByteArray outlineFodt = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles>
<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph"
 style:default-outline-level="1"/>
<style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph"
 style:default-outline-level="2"/>
</office:styles>
<office:body><office:text>
<text:h text:style-name="Heading_20_1" text:outline-level="1">Part One</text:h>
<text:p>Opening words.</text:p>
<text:h text:style-name="Heading_20_2" text:outline-level="2">Chapter A</text:h>
<text:p>Alpha text.</text:p>
<text:h text:style-name="Heading_20_2" text:outline-level="2">Chapter B</text:h>
<text:p>Beta text.</text:p>
<text:h text:style-name="Heading_20_1" text:outline-level="1">Part Two</text:h>
<text:p>Closing words.</text:p>
</office:text></office:body></office:document>
)";

// Counts footnotes in either of their two forms. Linked notes are comment objects attached to a
// stretch of text, and the distinct objects are counted. Inline notes are part of the text itself,
// marked by an attribute, and there each marked run counts as one.
qsizetype footnoteCount(const platform::AttributedString& text, bool linked)
{
    // Holds addresses, so that a note whose text is broken into several runs, for example by a
    // change of font, is counted once.
    QSet<const void*> notes;
    qsizetype inlineRuns = 0;
    text.enumerateAttribute(linked ? JXCommentAttributeName : JXFootnoteAttributeName,
        platform::Range(0, text.length()), {}, [&](const QVariant& value, platform::Range, bool&) {
            // Stretches without the attribute are reported too, with an invalid value.
            if (!value.isValid())
                return;
            if (!linked) {
                ++inlineRuns;
                return;
            }
            // Ordinary comments use the same attribute as linked footnotes and must not be
            // counted.
            const std::shared_ptr<JXComment> comment = value.value<std::shared_ptr<JXComment>>();
            if (comment && comment->isFootnote())
                notes.insert(comment.get());
        });
    return linked ? notes.size() : inlineRuns;
}

} // namespace

// Fixture for splitting one file into several items. It puts the splitter behind the importer and
// catches the alerts, so a test can set the splitter's options, split into Research and read back
// only what that call added.
class ImportAndSplit : public ImportTest {
protected:
    // The splitter is installed before the shared set-up runs, so that it is there for whatever
    // that set-up creates.
    void SetUp() override
    {
        PLMImportSplitter::install();
        ImportTest::SetUp();
        // With a presenter of its own the test records the titles instead of showing a sheet that
        // would wait for an answer. The presenter replaced is kept, and put back in TearDown.
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alertTitles << alert.messageText;
            return platform::Alert::Response {};
        });
        // Tests of this class change these settings, directly or through the splitter's options,
        // so they are added to the shared fixture's list of touched defaults.
        touchedDefaults << PLMImportAndSplitSeparator << PLMImportAndSplitScriptSeparator << JXRTFImportFootnotesInline;
    }
    // The presenter installed in SetUp holds a pointer to this test, so it has to be taken out
    // before the test object is gone. The splitter's maker is cleared as well, so later tests of
    // other classes start without it, and the shared tear-down comes last.
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousAlerts);
        setImportSplittingMaker(nullptr);
        ImportTest::TearDown();
    }
    // The importer knows its splitter only through an interface; the cast gives access to the
    // options of the concrete class, which install() in SetUp has made the one in use.
    PLMImportSplitter& splitter()
    {
        auto* split = dynamic_cast<PLMImportSplitter*>(importer().splitter());
        EXPECT_TRUE(split);
        return *split;
    }
    PLMBinderDocumentPointer research() const { return binder().researchFolder(); }
    // Splits into the end of Research; answers the tree of what was added there.
    QString split(const QString& path)
    {
        // The count from before serves twice: as the index to insert at, which is the end, and as
        // the start of the new items. A test can therefore split many files in a row without
        // clearing Research. An empty answer means that nothing was added.
        const qsizetype before = research()->childCount();
        importer().importAndSplitFile_intoParent_atIndex(path, research(), before);
        QStringList added;
        for (qsizetype i = before; i < research()->childCount(); ++i)
            added << tree(research()->binderChildAtIndex(i));
        return added.join(QStringLiteral(" | "));
    }
    // Writes an item and its descendants on one line: A with the children B and C gives "A [B,
    // C]", and an item without children just its title.
    static QString tree(const PLMBinderDocumentPointer& item)
    {
        QString text = item->title();
        QStringList children;
        for (const PLMBinderDocumentPointer& child : item->binderChildren())
            children << tree(child);
        if (!children.isEmpty())
            text += QStringLiteral(" [") + children.join(QStringLiteral(", ")) + QStringLiteral("]");
        return text;
    }
    // Answers everything added since the count given, each parent before its children. The lists
    // of expected texts follow this order. The count has to be taken before the split.
    PLMBinderDocumentList addedItems(qsizetype before) const
    {
        PLMBinderDocumentList items;
        // A std::function and not auto, because the lambda calls itself by name.
        std::function<void(const PLMBinderDocumentPointer&)> walk = [&](const PLMBinderDocumentPointer& item) {
            items << item;
            for (const PLMBinderDocumentPointer& child : item->binderChildren())
                walk(child);
        };
        for (qsizetype i = before; i < research()->childCount(); ++i)
            walk(research()->binderChildAtIndex(i));
        return items;
    }

    // Titles of the alerts caught since the start of the test, in order. A test that checks for an
    // exact list after several splits has to clear it in between.
    QStringList alertTitles;

private:
    platform::Alert::Presenter m_previousAlerts;
};

TEST_F(ImportAndSplit, MarkdownHeadingsMakeAnOutline)
{
    // The options are set explicitly, as the splitter's behaviour for a Markdown file depends on
    // them; without conversion the text stays as it was written.
    splitter().setSplitsPlainTextByMarkdownHeadings(true);
    splitter().setConvertsMarkdown(false);
    struct Case {
        const char* name;
        QByteArray text;
        QString tree;
        QStringList texts; // item texts in tree order
    };
    // Text before the first heading becomes an item called Metadata. In "# A", "### B", "## C"
    // both B and C end up directly under A, though B skips a level. A heading counts only at the
    // start or after a blank line, so "## B" right below "# A" stays in A's text. Without any
    // heading the first blank line parts Metadata from the rest, which is named after the file,
    // Notes.
    const Case cases[] = {
        {"metadata then a heading", "Title: Book\nAuthor: Me\n\n# One\nText one.", QStringLiteral("Metadata | One"),
            {QStringLiteral("Title: Book\nAuthor: Me"), QStringLiteral("Text one.")}},
        {"one, three and two marks", "# A\nalpha\n\n### B\nbeta\n\n## C\ngamma", QStringLiteral("A [B, C]"),
            {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}},
        {"two marks then one", "## A\nalpha\n\n# B\nbeta", QStringLiteral("A | B"),
            {QStringLiteral("alpha"), QStringLiteral("beta")}},
        {"closing marks", "# A ##\nalpha", QStringLiteral("A"), {QStringLiteral("alpha")}},
        {"a heading line without a blank line before", "# A\n## B\nbeta", QStringLiteral("A"),
            {QStringLiteral("## B\nbeta")}},
        {"a heading on the last line", "# A\nalpha\n\n# Last", QStringLiteral("A | Last"),
            {QStringLiteral("alpha"), QString()}},
        {"no heading but a blank line", "First part.\n\nSecond part.", QStringLiteral("Metadata | Notes"),
            {QStringLiteral("First part."), QStringLiteral("Second part.")}},
        {"one paragraph", "Just words.", QStringLiteral("Notes"), {QStringLiteral("Just words.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh in each round, since the items of earlier cases stay in Research.
        const qsizetype before = research()->childCount();
        EXPECT_EQ(split(writeFile(QStringLiteral("Notes.md"), c.text)), c.tree);
        QStringList texts;
        for (const PLMBinderDocumentPointer& item : addedItems(before)) {
            texts << mainText(item);
            EXPECT_EQ(item->type(), PLMBinderDocument::TextType);
        }
        EXPECT_EQ(texts, c.texts);
    }
    EXPECT_TRUE(alertTitles.isEmpty());
    // Looked at after all the splits, so none of them may have left an undo step.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // Not UTF-8, or empty: nothing, and the sheet says so.
    for (const QByteArray& bad : {QByteArray("# Caf\xe9\n\nx"), QByteArray()}) {
        // Each round expects exactly one alert, so the one from the round before has to go.
        alertTitles.clear();
        EXPECT_EQ(split(writeFile(QStringLiteral("Bad.md"), bad)), QString());
        EXPECT_EQ(alertTitles, QStringList {QStringLiteral("Nothing to import.")});
    }
}

TEST_F(ImportAndSplit, ConvertedMarkdownKeepsHeadingsAndFootnotes)
{
    REQUIRE_TOOL("pandoc");
    splitter().setSplitsPlainTextByMarkdownHeadings(true);
    splitter().setConvertsMarkdown(true);
    // Three footnotes in three forms: a reference with its definition, one whose definition runs
    // on over an indented line, and an inline note. The bracket with a backslash in front is no
    // note and has to come out as plain text.
    const QByteArray markdown = "# Start\nA claim[^1] and *emphasis*.\n\n[^1]: The source.\n\n"
                                "## Middle\nAnother claim[^n] here,\nand an inline one^[Said in passing.].\n\n"
                                "[^n]: Second source,\n\tin two lines.\n\n"
                                "# End\nEscaped \\[^x] stays.\n";
    const QString path = writeFile(QStringLiteral("Essay.md"), markdown);
    // Pandoc reads the same file on its own, which gives a number of notes that does not rest on
    // the importer's own parsing.
    const testtools::ToolResult json = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("json"), path});
    ASSERT_EQ(json.exitCode, 0) << json.standardError.toStdString();
    const qsizetype pandocNotes = json.standardOutput.count("\"t\":\"Note\"");
    // Makes sure the reference itself is right before the import is measured against it.
    ASSERT_EQ(pandocNotes, 3);

    for (const bool inlineNotes : {false, true}) {
        SCOPED_TRACE(inlineNotes ? "inline" : "linked");
        // Decides whether notes come in as linked comments or as marked text in the body.
        setDefault(JXRTFImportFootnotesInline, inlineNotes);
        const qsizetype before = research()->childCount();
        // The escaped heading lines come through the converter as plain paragraphs.
        EXPECT_EQ(split(path), QStringLiteral("Start [Middle] | End"));
        qsizetype notes = 0;
        QStringList texts;
        for (const PLMBinderDocumentPointer& item : addedItems(before)) {
            const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
            ASSERT_TRUE(storage);
            // The helper asks for linked notes, the opposite of the setting, hence the negation.
            notes += footnoteCount(*storage, !inlineNotes);
            texts << storage->string();
        }
        EXPECT_EQ(notes, pandocNotes);
        // Fatal, because the checks below read the texts by position: Start, Middle, End.
        ASSERT_EQ(texts.size(), 3);
        EXPECT_FALSE(texts.at(0).contains(QLatin1Char('*'))) << texts.at(0).toStdString();
        // Checked for linked notes only; kept inline, a note's words belong in the body.
        if (!inlineNotes)
            EXPECT_FALSE(texts.at(0).contains(QLatin1String("The source"))) << "the note is out of the body text";
        // Heading lines are marked with an escape before the conversion so that they can be found
        // again afterwards. None of these marks may be left in an item's text.
        EXPECT_FALSE(texts.join(QString()).contains(PLMOutlineEntries::headingEscape()));
        // The escaped one is text (the converter drops the escape itself).
        EXPECT_TRUE(texts.at(2).contains(QLatin1String("x] stays."))) << texts.at(2).toStdString();
    }
}

// Inline footnotes written one right after another stay notes of their own, linked or kept inline, as the
// file's own expected reading numbers them.
TEST_F(ImportAndSplit, AdjacentInlineFootnotesStayApart)
{
    // Both options are needed here: the headings give the items, and the conversion turns the note
    // markup into real notes.
    splitter().setSplitsPlainTextByMarkdownHeadings(true);
    splitter().setConvertsMarkdown(true);
    struct Case {
        const char* name;
        QString path;
        QStringList notes; // the notes' texts in order
    };
    // Two of the three notes have the same words, so notes told apart by their text alone would be
    // counted as two.
    QList<Case> cases {{"three in a row", writeFile(QStringLiteral("Row.md"), "# Notes\nInline.[^foo][^foo][^bar]\n"),
        {QStringLiteral("foo"), QStringLiteral("foo"), QStringLiteral("bar")}}};
    // Empty when the shared folder is not there. The test then runs with its own case only, except
    // on the build server, where the absence is a failure.
    const QString peerFile = testtools::sharedFolderPath(QStringLiteral("peer7/multimarkdown/Inline Footnotes.text"));
    // Read where it is; the copy under a Markdown name lives only in the test's folder.
    if (!peerFile.isEmpty())
        cases.append({"MultiMarkdown's own inline footnotes",
            writeFile(QStringLiteral("Inline Footnotes.md"), readFile(peerFile)),
            // The note written over three lines stays text: an inline note closes within its own line.
            {QStringLiteral("foo bar"), QStringLiteral("foo bar"), QStringLiteral("foo"), QStringLiteral("foo"),
                QStringLiteral("bar")}});
    else if (testtools::runningInCI())
        ADD_FAILURE() << "MultiMarkdown's test files (shared/peer7) are not beside the source tree";

    // The whole list is run twice, because neighbouring notes are kept apart differently in each
    // form: as separate comment objects or as separate marked runs.
    for (const bool inlineNotes : {false, true}) {
        setDefault(JXRTFImportFootnotesInline, inlineNotes);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inlineNotes ? ", inline" : ", linked"));
            const qsizetype before = research()->childCount();
            split(c.path);
            QStringList notes;
            for (const PLMBinderDocumentPointer& item : addedItems(before)) {
                const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
                ASSERT_TRUE(storage);
                const platform::AttributedString& text = *storage;
                // One walk serves both forms. Items are visited parent first and runs from front
                // to back, so the notes are collected in reading order.
                text.enumerateAttribute(inlineNotes ? JXFootnoteAttributeName : JXCommentAttributeName,
                    platform::Range(0, text.length()), {}, [&](const QVariant& value, platform::Range run, bool&) {
                        // Leaves out the text between the notes.
                        if (!value.isValid())
                            return;
                        const std::shared_ptr<JXComment> comment = value.value<std::shared_ptr<JXComment>>();
                        // An inline note is the marked text itself, while a linked one keeps its
                        // words in the comment object. If neighbouring inline notes came as one
                        // run, "foo", "foo" and "bar" would be read here as a single "foofoobar".
                        const QString note = inlineNotes ? text.string().mid(run.location, run.length)
                                                         : (comment ? comment->text().string() : QString());
                        // Line ends and repeated spaces within a note are evened out, as only the
                        // words and the number of notes matter here.
                        notes << note.simplified();
                    });
            }
            EXPECT_EQ(notes, c.notes);
        }
    }
}

TEST_F(ImportAndSplit, FootnoteMarkupBecomesTags)
{
    struct Case {
        const char* name;
        QString text;
        QString converted;
        bool footnotes;
    };
    // A definition is removed together with its own line feed, so the first case keeps three line
    // feeds in a row. In the second case the first reference uses up the definition "one"; the
    // next [^k] has none left and is read as an inline note with the text "k". A reference to an
    // empty definition vanishes, and the flag stays false because no note was made.
    const Case cases[] = {
        {"reference and definition", QStringLiteral("Claim[^1].\n\n[^1]: Source.\n\nMore."),
            QStringLiteral("Claim{\\PLMV_FN=Source.\\END_PLMV_FN}.\n\n\nMore."), true},
        {"first definition wins, later references stay", QStringLiteral("A[^k] B[^k]\n[^k]: one\n[^k]: two"),
            QStringLiteral("A{\\PLMV_FN=one\\END_PLMV_FN} B{\\PLMV_FN=k\\END_PLMV_FN}\n"), true},
        {"empty definition removes the reference", QStringLiteral("A[^e].\n[^e]:"), QStringLiteral("A.\n"), false},
        {"inline", QStringLiteral("Said[^in passing] here."),
            QStringLiteral("Said{\\PLMV_FN=in passing\\END_PLMV_FN} here."), true},
        {"escaped inline", QStringLiteral("Said\\[^not a note] here."), QStringLiteral("Said\\[^not a note] here."),
            false},
        {"unclosed within its paragraph", QStringLiteral("Open [^note\nclosed]"),
            QStringLiteral("Open [^note\nclosed]"), false},
        {"caret form", QStringLiteral("Said^[aside]."), QStringLiteral("Said{\\PLMV_FN=aside\\END_PLMV_FN}."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out as the opposite of what is expected, so the call must set it in each case,
        // also when the answer is false.
        bool footnotes = !c.footnotes;
        EXPECT_EQ(PLMOutlineEntries::stringWithFootnotesConverted(c.text, &footnotes), c.converted);
        EXPECT_EQ(footnotes, c.footnotes);
    }
}

TEST_F(ImportAndSplit, SeparatorSplit)
{
    splitter().setSplitsPlainTextByMarkdownHeadings(false);
    // Sixty letters without a space, ten more than a title may have.
    const QString longLine = QString(60, QLatin1Char('w'));
    struct Case {
        const char* name;
        QByteArray text;
        QString separator;
        QString tree;
    };
    // A separator at the very start or end makes no empty item, and a part with nothing but white
    // space is dropped. Titles are the first line of their part. With "\n\n" as separator, the
    // single line feed in "Two\nstill two" does not divide it.
    const Case cases[] = {
        {"A#B#", "A#B#", QStringLiteral("#"), QStringLiteral("A | B")},
        {"separator at the start", "#A#B", QStringLiteral("#"), QStringLiteral("A | B")},
        {"blank parts skipped", "One\n***\n  \n***\nTwo", QStringLiteral("***"), QStringLiteral("One | Two")},
        {"titles cut to 50", longLine.toUtf8() + "\nbody", QStringLiteral("#"),
            JXStringAdditions::firstLineTruncatedToLength(longLine, 50)},
        {"a separator with a line feed", "One\n\nTwo\nstill two", QStringLiteral("\n\n"), QStringLiteral("One | Two")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three separators are the same here, so it does not matter for these cases which of
        // them the splitter takes for the file.
        splitter().setSeparators(c.separator, c.separator, c.separator);
        EXPECT_EQ(split(writeFile(QStringLiteral("Parts.txt"), c.text)), c.tree);
    }
    // Rich text at its own separator, not read as plain text.
    splitter().setSplitsRichTextByOutline(false);
    // Only the second separator, the one for rich text, occurs in the file. Read with either of
    // the others, "@", the text would stay in one piece.
    splitter().setSeparators(QStringLiteral("@"), QStringLiteral("#"), QStringLiteral("@"));
    EXPECT_EQ(split(writeFile(QStringLiteral("Rich.rtf"), "{\\rtf1\\ansi One\\par #\\par Two}")),
        QStringLiteral("One | Two"));

    // Split again on its own, as the table above compares only titles and not the texts of the
    // items.
    splitter().setSeparators(QStringLiteral("\n\n"), QStringLiteral("\n\n"), QStringLiteral("\n\n"));
    const qsizetype before = research()->childCount();
    split(writeFile(QStringLiteral("Parts.txt"), "One\n\nTwo\nstill two"));
    const PLMBinderDocumentList items = addedItems(before);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(mainText(items.at(1)), QStringLiteral("Two\nstill two"));
    // The search index has to hold the same words as the item, so the splitter must index each
    // part and not just write it.
    EXPECT_EQ(indexedText(items.at(1)), QStringLiteral("Two\nstill two"));
    EXPECT_FALSE(document->undoManager()->canUndo());
}

TEST_F(ImportAndSplit, RichTextHeadingsNestByLevel)
{
    REQUIRE_TOOL("soffice");
    // Written to a folder of its own, apart from the converted files that the test imports.
    const QString source = writeFile(QStringLiteral("made/Outline.fodt"), outlineFodt);
    const QString out = pathFor(QStringLiteral("converted"));
    ASSERT_TRUE(QDir().mkpath(out));
    // LibreOffice makes both files from one source, so RTF and DOCX are expected to give the same
    // outline.
    for (const QString& format : {QStringLiteral("rtf"), QStringLiteral("docx")})
        ASSERT_EQ(testtools::convertWithLibreOffice(source, format, out).exitCode, 0);
    splitter().setSplitsRichTextByOutline(true);
    for (const QString& extension : {QStringLiteral("rtf"), QStringLiteral("docx")}) {
        // The tree must be the same either way: the option takes the heading out of an item's
        // text, not out of its title.
        for (const bool deletesTitles : {false, true}) {
            SCOPED_TRACE(
                QString(extension + (deletesTitles ? QStringLiteral(" deleting titles") : QString())).toStdString());
            // Set before each split, since the option is read for the import that follows.
            splitter().setOutlineDeletesTitles(deletesTitles);
            const qsizetype before = research()->childCount();
            EXPECT_EQ(split(out + QStringLiteral("/Outline.") + extension),
                QStringLiteral("Part One [Chapter A, Chapter B] | Part Two"));
            QStringList texts;
            // LibreOffice's DOCX numbers the headings: the list marker stays in the text, not in the title.
            for (const PLMBinderDocumentPointer& item : addedItems(before))
                texts << mainText(item).trimmed().remove(QStringLiteral("\u2022\t"));
            // With the option off, each text still begins with its own heading line; with it on,
            // only the body paragraph is left.
            if (deletesTitles)
                EXPECT_EQ(texts,
                    QStringList({QStringLiteral("Opening words."), QStringLiteral("Alpha text."),
                        QStringLiteral("Beta text."), QStringLiteral("Closing words.")}));
            else
                EXPECT_EQ(texts,
                    QStringList({QStringLiteral("Part One\nOpening words."), QStringLiteral("Chapter A\nAlpha text."),
                        QStringLiteral("Chapter B\nBeta text."), QStringLiteral("Part Two\nClosing words.")}));
        }
    }
    EXPECT_TRUE(alertTitles.isEmpty());
}

TEST_F(ImportAndSplit, OutlineTagsGiveLevelsAndPlaces)
{
    // The placeholder is filled with a number for a real tag, and further down with "x" for one
    // that must be ignored.
    const QString tag = QStringLiteral("<$--PLM_OUTLINE::%1-->");
    const platform::AttributedString text(tag.arg(0) + QStringLiteral("One\n") + tag.arg(1) + QStringLiteral("Two\n")
        + tag.arg(1) + QStringLiteral("Three\n") + tag.arg(QStringLiteral("x")) + tag.arg(0) + QStringLiteral("Four"));
    // The text has five tags, but only the four with a number start an entry.
    const QList<PLMOutlineEntry> entries
        = PLMOutlineEntries::entriesFromOutlineTags(text, QStringLiteral("File"), false);
    QList<qint64> levels;
    QStringList titles;
    for (const PLMOutlineEntry& entry : entries) {
        levels << entry.level;
        titles << entry.title;
    }
    // Levels in the tags count from zero and those of the entries from one: 0, 1, 1, 0 become 1,
    // 2, 2, 1.
    EXPECT_EQ(levels, QList<qint64>({1, 2, 2, 1}));
    // A tag that is not a number is no tag; it stays in the text before it.
    EXPECT_EQ(titles.at(2), QStringLiteral("Three"));
    // The ignored tag stands between "Three" and the next real tag, so it ends up in the third
    // entry's text.
    EXPECT_TRUE(entries.at(2).text.string().contains(QLatin1String("PLM_OUTLINE::x")));

    // Placing by level: children, siblings, a jump of two levels, and back to the place's parent.
    struct Case {
        QList<qint64> levels;
        QString tree;
    };
    // An item goes under the one before it if its level is deeper. After 1 and 3, an item at 2
    // does not fit inside i1's level and lands beside i0, giving "i0 [i1] | i2". In 2, 1 the first
    // item has nothing above it and goes to the top in spite of its level.
    for (const Case& c :
        {Case {{1, 2, 2, 1}, QStringLiteral("i0 [i1, i2] | i3")}, Case {{1, 3, 2}, QStringLiteral("i0 [i1] | i2")},
            Case {{2, 1}, QStringLiteral("i0 | i1")}, Case {{1, 2, 3, 1}, QStringLiteral("i0 [i1 [i2]] | i3")}}) {
        const qsizetype before = research()->childCount();
        QList<std::pair<PLMBinderDocumentPointer, qint64>> items;
        // The items are only prepared here, outside the binder; the callback below is what inserts
        // them.
        for (qsizetype i = 0; i < c.levels.size(); ++i)
            items.append({binder().preparedNewTextDocumentWithTitle(QStringLiteral("i%1").arg(i)), c.levels.at(i)});
        // The placing works out parent and index for each item and leaves the insertion to the
        // caller, so it can be tested without a file. It starts in Research at the end, behind the
        // items of earlier cases.
        PLMOutlineEntries::placeItemsByLevel(items, research(), before,
            [&](const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) {
                binder().insertBinderDocuments_inParent_atIndex({item}, parent, index);
            });
        QStringList added;
        for (qsizetype i = before; i < research()->childCount(); ++i)
            added << tree(research()->binderChildAtIndex(i));
        EXPECT_EQ(added.join(QStringLiteral(" | ")), c.tree);
    }
}

TEST_F(ImportAndSplit, ScriptsSplitAtTheirElement)
{
    // FDX at "Scene Heading": the title page first, then scenes titled from their properties or first line.
    const QByteArray fdx
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><FinalDraft DocumentType=\"Script\" Version=\"2\"><Content>"
          "<Paragraph Type=\"Scene Heading\"><SceneProperties Title=\"Arrival\"><Summary><Paragraph>"
          "<Text>They arrive.</Text></Paragraph></Summary></SceneProperties><Text>INT. HOUSE - DAY</Text></Paragraph>"
          "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>"
          "<Paragraph Type=\"Scene Heading\"><Text>EXT. FIELD - NIGHT</Text></Paragraph>"
          "<Paragraph Type=\"Action\"><Text>Wind.</Text></Paragraph></Content>"
          "<TitlePage><Content><Paragraph><Text>THE PLAY</Text></Paragraph></Content></TitlePage></FinalDraft>";
    // Chosen once and used for both the FDX and the FCF file below, which are cut at their scene
    // headings.
    splitter().selectScriptSeparatorElement(1);
    qsizetype before = research()->childCount();
    // The title page comes first although it stands last in the file. The first scene takes its
    // title from its properties, "Arrival", while the second has none and is named after its
    // heading line.
    EXPECT_EQ(
        split(writeFile(QStringLiteral("Play.fdx"), fdx)), QStringLiteral("Title Page | Arrival | EXT. FIELD - NIGHT"));
    PLMBinderDocumentList items = addedItems(before);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(mainText(items.at(0)).trimmed(), QStringLiteral("THE PLAY"));
    // The item must be in script mode, not in the ordinary text mode, for its elements to be
    // treated as a screenplay.
    EXPECT_EQ(items.at(1)->textMode(), 1);
    // The summary inside the scene's properties becomes the synopsis; the next check shows that it
    // is not also in the text.
    EXPECT_EQ(items.at(1)->synopsisString(), QStringLiteral("They arrive."));
    EXPECT_EQ(mainText(items.at(1)), QStringLiteral("INT. HOUSE - DAY\nRain."));

    // FCF at the scene heading element.
    const QByteArray fcf = fcfHeader() + fcfRecord(1, "INT. HOUSE\n") + fcfRecord(2, "Rain falls.\n")
        + fcfRecord(1, "EXT. FIELD\n") + fcfRecord(2, "Wind.");
    // Counted anew for each file, or the items of the one before would be mixed in.
    before = research()->childCount();
    // Each record of element 1 opens an item and the element 2 record after it joins that item.
    // The title is the heading without its line feed.
    EXPECT_EQ(split(writeFile(QStringLiteral("Old.fcf"), fcf)), QStringLiteral("INT. HOUSE | EXT. FIELD"));
    items = addedItems(before);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(1)->textMode(), 1);
    // The line feed at the end of the heading record is what separates the two lines.
    EXPECT_EQ(mainText(items.at(1)), QStringLiteral("EXT. FIELD\nWind."));

    // Fountain scenes, after the title page as FDX gives it.
    const QByteArray fountain = "Title: The Play\nAuthor: Someone\n\nINT. HOUSE - DAY\n\nRain.\n\n"
                                "EXT. FIELD - NIGHT\n\nWind.\n";
    before = research()->childCount();
    // The scenes are found by their heading lines, and the key and value lines at the top make up
    // the title page.
    EXPECT_EQ(split(writeFile(QStringLiteral("Play.fountain"), fountain)),
        QStringLiteral("Title Page | INT. HOUSE - DAY | EXT. FIELD - NIGHT"));
    items = addedItems(before);
    ASSERT_EQ(items.size(), 3);
    // The title page keeps its lines as they were written, without the blank line that ends it.
    EXPECT_EQ(mainText(items.at(0)), QStringLiteral("Title: The Play\nAuthor: Someone"));
    EXPECT_TRUE(mainText(items.at(2)).contains(QLatin1String("Wind.")));
    // The title page must not show up a second time at the start of the first scene.
    EXPECT_FALSE(mainText(items.at(1)).contains(QLatin1String("The Play")));

    // A file its reader cannot read: nothing, and no message.
    EXPECT_EQ(split(writeFile(QStringLiteral("Broken.fdx"), "<FinalDraft><Content><Para")), QString());
    // Covers the whole test: neither the scripts that were split nor the broken one may have
    // raised an alert.
    EXPECT_TRUE(alertTitles.isEmpty());
}

TEST_F(ImportAndSplit, UnwritableItemsAreNotInserted)
{
    splitter().setSplitsPlainTextByMarkdownHeadings(true);
    splitter().setConvertsMarkdown(false);
    const QString path = writeFile(QStringLiteral("Notes.md"), "# A\nalpha\n\n# B\nbeta");
    // The package's data folder is a file: no item's text can be written.
    const QString data = document->dataFolderPath();
    // The folder has to go first, as a file cannot be created under the name of an existing one.
    ASSERT_TRUE(QDir(data).removeRecursively());
    QFile blocker(data);
    // Opening for writing is enough to create the empty file. From then on no folder for an item
    // can be made under this path.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Neither A nor B may appear in the binder, since an item without its text would look like an
    // import that worked.
    EXPECT_EQ(split(path), QString());
    EXPECT_EQ(alertTitles, QStringList {QStringLiteral("Import incomplete.")});
    // The message names the items by title, so the user can tell which parts did not come in.
    EXPECT_TRUE(splitter().lastAlertMessage().contains(QStringLiteral("\u201cA\u201d")))
        << splitter().lastAlertMessage().toStdString();
}

TEST_F(ImportAndSplit, OptionsViewHasItsTabs)
{
    QTabWidget* tabs = splitter().importSplitAtTabView();
    ASSERT_TRUE(tabs);
    QStringList identifiers;
    for (int i = 0; i < tabs->count(); ++i)
        identifiers << tabs->widget(i)->objectName();
    // The names serve as fixed identifiers for the pages, independent of the labels shown to the
    // user, and their order is part of what is checked.
    EXPECT_EQ(identifiers,
        QStringList({QStringLiteral("STANDARDTEXT"), QStringLiteral("RTF"), QStringLiteral("PLAINTEXT"),
            QStringLiteral("SCRIPT"), QStringLiteral("FOUNTAIN"), QStringLiteral("OPML")}));
    // The last pair covers an extension without a page of its own, which falls to the standard
    // text page.
    const std::pair<const char*, const char*> files[] = {{"a.fdx", "SCRIPT"}, {"a.docx", "RTF"}, {"a.md", "PLAINTEXT"},
        {"a.fountain", "FOUNTAIN"}, {"a.opml", "OPML"}, {"a.html", "STANDARDTEXT"}};
    for (const auto& [file, tab] : files) {
        // None of these files exists: the page is chosen from the name alone.
        splitter().selectOptionsForFile(pathFor(QString::fromLatin1(file)));
        EXPECT_EQ(tabs->currentWidget()->objectName(), QString::fromLatin1(tab)) << file;
    }
    // Only the chosen row's controls are active; the separator views show invisible characters.
    splitter().setSplitsRichTextByOutline(true);
    // The controls are found by object name, so a renamed control makes the check below fail.
    auto* rtfSeparator = tabs->findChild<QPlainTextEdit*>(QStringLiteral("rtfSeparatorTextView"));
    auto* deletesTitles = tabs->findChild<QCheckBox*>(QStringLiteral("rtfOutlineDeletesTitlesButton"));
    ASSERT_TRUE(rtfSeparator && deletesTitles);
    // Splitting by outline needs no separator, so its field is locked while the option to delete
    // titles can be used. The other mode, set next, reverses both.
    EXPECT_TRUE(rtfSeparator->isReadOnly());
    EXPECT_TRUE(deletesTitles->isEnabled());
    splitter().setSplitsRichTextByOutline(false);
    // Both controls must follow the change at once, with the view already built.
    EXPECT_FALSE(rtfSeparator->isReadOnly());
    EXPECT_FALSE(deletesTitles->isEnabled());
    // Separators are often made of line feeds or tabs, which could not be told from an empty field
    // otherwise.
    EXPECT_TRUE(rtfSeparator->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    // No separator has been set in this test, so "#" is the value that is there to begin with.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMImportAndSplitSeparator), QStringLiteral("#"));
    // For these two names the localized form and the element's own name are the same.
    EXPECT_EQ(PLMImportSplitter::importAndSplitScriptElementNameFromLocalizedName(QStringLiteral("Scene Heading")),
        QStringLiteral("Scene Heading"));
    EXPECT_EQ(PLMImportSplitter::importAndSplitScriptElementNameFromLocalizedName(QStringLiteral("Shot")),
        QStringLiteral("Shot"));
}
