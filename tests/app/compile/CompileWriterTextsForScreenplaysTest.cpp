// The script texts and settings that screenplay compiles hand their writers (FDX checked with xmllint and
// XPath, Fountain read back by a small structural reader, FCF joining), element styles of RTF read by
// LibreOffice, and the whole MultiMarkdown source of a Pandoc e-book read by pandoc.

#include "CompileEngineTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// What a Fountain reader makes of the structure of a file: the title page fields, the sections with their
// levels, the synopses and the remaining non-empty lines.
struct FountainStructure {
    // Field names with their values in file order. A value is trimmed, and its continuation lines
    // are joined to it with line breaks.
    QList<std::pair<QString, QString>> titlePage;
    // The level is the number of "#" signs, so "## Storm" is read as {2, "Storm"}.
    QList<std::pair<int, QString>> sections;
    QStringList synopses;
    // Holds whatever is neither title page, section nor synopsis, untrimmed. Blank lines are
    // dropped here, so a test that cares about spacing has to look at the Fountain source itself.
    QStringList lines;
};

// Reads in two passes that share the index i: the first uses up the title page, if there is one,
// and the second sorts what follows line by line. It knows nothing of scene headings, cues or
// notes, which end up in lines as plain text. That keeps the check independent of the project's
// own Fountain reader.
FountainStructure readFountain(const QString& source)
{
    FountainStructure read;
    QStringList lines = source.split(QLatin1Char('\n'));
    qsizetype i = 0;
    // The name has to start at the first column with a letter, so an indented line such as "
    // Note: x" doesn't match and is taken as a continuation of the field above it.
    static const QRegularExpression field(QStringLiteral("^([A-Za-z][A-Za-z ]*):(.*)$"));
    // A title page is looked for only when the very first line is a field. Otherwise i stays 0 and
    // the second loop reads the file from its start.
    if (!lines.isEmpty() && field.match(lines.first()).hasMatch()) {
        // The first empty line ends the title page. The index is left on that line, which the
        // second loop then passes over as blank.
        for (; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
            // A value may stand beside its name or below it. "Title: Novel" gives {"Title",
            // "Novel"} at once; "Title:" followed by "   Novel" starts with an empty value, and
            // the continuation fills it without a leading line break. A second indented line is
            // put after a line break.
            const QRegularExpressionMatch match = field.match(lines.at(i));
            if (match.hasMatch())
                read.titlePage.append({match.captured(1), match.captured(2).trimmed()});
            else if (lines.at(i).startsWith(QLatin1String("   ")) && !read.titlePage.isEmpty())
                read.titlePage.last().second
                    += (read.titlePage.last().second.isEmpty() ? QString() : QStringLiteral("\n"))
                    + lines.at(i).trimmed();
        }
    }
    // The space after the signs is optional and isn't part of the captured title.
    static const QRegularExpression section(QStringLiteral("^(#+)\\s*(.*)$"));
    for (; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // The order of the tests matters: sections first, then synopses, then the rest. A line
        // with a single "=" is a synopsis, while one that starts with "==", such as the page break
        // "===", falls through to the ordinary lines.
        if (const QRegularExpressionMatch match = section.match(line); match.hasMatch())
            read.sections.append({int(match.capturedLength(1)), match.captured(2)});
        else if (line.startsWith(QLatin1Char('=')) && !line.startsWith(QLatin1String("==")))
            read.synopses.append(line.mid(1).trimmed());
        else if (!line.trimmed().isEmpty())
            read.lines.append(line);
    }
    return read;
}

// Evaluates one XPath expression with xmllint and gives back its printed result as text, so a
// count has to be compared with "4" and not with a number. Trimming removes the line break the
// tool prints at the end. The exit code isn't looked at here: the tests check that the file is
// well formed first, and their tables expect non-empty results, so an expression that prints
// nothing fails its comparison.
QString xpath(const QString& file, const QString& expression)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file});
    return QString::fromUtf8(result.standardOutput).trimmed();
}

// Puts a small screenplay into the project of the base fixture. Tests choose their options, set a
// compile file type on the engine, compile and then pass the text to the writer they check. Script
// paragraphs are built from the document's own script settings, so their attributes are those the
// compile looks for.
class ScreenplayCompile : public compiletest::CompileEngineTest {
protected:
    // Runs the base set-up first because the document and project used below come from it. The
    // element attributes have to be worked out before the first setText call, which looks them up
    // by index.
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        elements = document->currentScriptSettings().elements;
        JXScreenplayTextHelper helper;
        // The units and elements have to be given to the helper before it is asked for the
        // attributes, since both are its input for them.
        helper.setParagraphStyleUnits(quint64(document->currentScriptSettings().paragraphStyleUnits));
        helper.setScriptElements(elements);
        elementAttributes = helper.scriptElementAttributes();
        // "Storm" becomes a short scene, "Pause" (empty) gets a synopsis, "Chapter One" holds a title page.
        setText(project->scenes.at(3),
            {{QStringLiteral("INT. HOUSE - DAY"), 0}, {QStringLiteral("Rain fell."), 1}, {QStringLiteral("ANNA"), 2},
                {QStringLiteral("Hello."), 4}});
        document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
            project->scenes.at(3)->uniqueID(), QStringLiteral("Anna arrives."));
        document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
            project->scenes.at(1)->uniqueID(), QStringLiteral("A quiet beat."));
        setText(project->chapterOne, {{QStringLiteral("A STORY"), -1}, {QStringLiteral("by A. Writer"), -1}});
    }

    // Paragraphs with their element indices (-1: no element).
    void setText(const PLMBinderDocumentPointer& fixtureItem, const QList<std::pair<QString, int>>& paragraphs)
    {
        MutableAttributedString text;
        for (const auto& [string, element] : paragraphs)
            text.append(MutableAttributedString(
                string + QLatin1Char('\n'), element >= 0 ? elementAttributes.value(element) : Attributes()));
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item(fixtureItem));
        storage->replaceCharacters(Range(0, storage->length()), text);
    }

    // "Rain fell." in "Storm" gets an inline footnote after it and an annotation inside; "Hello." a comment.
    void addNotesToStorm()
    {
        const std::shared_ptr<JXTextStorage> storage
            = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
        // With the text from SetUp this is 22: the heading and its line break take 17 characters
        // and "Rain " takes 5.
        const qsizetype rain = storage->string().indexOf(QStringLiteral("fell."));
        ASSERT_GE(rain, 0);
        // The note texts start from the attributes of the action paragraph, so the inserted
        // characters still belong to that element and don't break the paragraph's type.
        const platform::Attributes action = storage->attributesAtIndex(rain);
        platform::Attributes footnote = action;
        footnote.insert(JXFootnoteAttributeName, true);
        // The footnote goes in first because it stands further back, at 22 + 5 = 27. Inserting the
        // annotation first would move "fell." by 18 characters and make the stored position wrong.
        // The result reads "Rain Check the weather.fell.Wet rain." with the notes marked by
        // attributes alone.
        storage->replaceCharacters(Range(rain + 5, 0), AttributedString(QStringLiteral("Wet rain."), footnote));
        platform::Attributes annotation = action;
        annotation.insert(JXAnnotationAttributeName, QColor(Qt::red));
        storage->replaceCharacters(Range(rain, 0), AttributedString(QStringLiteral("Check the weather."), annotation));
        // Searched for only now, because the two insertions have moved the speech by 18 + 9 = 27
        // characters. Unlike the other notes, the comment adds no characters: it is an attribute
        // on the five letters of "Hello".
        const qsizetype hello = storage->string().indexOf(QStringLiteral("Hello"));
        storage->addAttribute(JXCommentAttributeName,
            platform::identityValue(JXComment::create(AttributedString(QStringLiteral("Louder")))), Range(hello, 5));
    }

    // Lays the given options over the engine's current ones. Keys that aren't named keep their
    // values, also from an earlier call in the same test, so a loop over cases has to set whatever
    // differs between them.
    void setFormatOptions(const QVariantMap& options)
    {
        QVariantMap format = engine->formatCompileOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            format.insert(it.key(), it.value());
        engine->setFormatCompileOptions(format);
    }

    // Writes into the path the fixture gives for the name. The file is closed when the local QFile
    // goes out of scope, so the data is complete on disk before an external tool opens it. The
    // check is an EXPECT because fatal assertions can't be used in a function that returns a
    // value.
    QString writeFile(const QString& name, const QByteArray& data)
    {
        const QString path = pathFor(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // The elements in the order of the script settings. The RTF test goes through them to look for
    // their titles among the styles.
    JXScreenplayTextHelper::ElementList elements;
    // Attributes by element index, filled once in SetUp and read by setText.
    JXScreenplayTextHelper::AttributesTable elementAttributes;
};

} // namespace

TEST_F(ScreenplayCompile, FDXFileCarriesPageLayoutHeaderTitlePageAndScenes)
{
    REQUIRE_TOOL("xmllint");
    setProjectOption(PLMCompileProjectFDXIncludeDocumentTitles, true);
    setProjectOption(PLMCompileProjectFDXIncludeDocumentSynopses, true);
    setProjectOption(PLMCompileProjectFDXFirstPageIsTitle, true);
    platform::PrintInfo noPaper;
    // A default QSizeF is an invalid size, which makes the layout fall back to letter paper. The
    // 8.50 by 11.00 expected below comes from that fallback and not from a size set here.
    noPaper.setPaperSize(QSizeF());
    // With margin unit 1 the values are inches: a top margin of 1.0 is expected as 72 points, and
    // the header margin as half of it, 36. The project's page setup and the default paper are
    // switched off so that these values and the paper above are the ones used.
    setFormatOptions({{PLMCompileFormatUseProjectPageSetup, false}, {PLMCompileFormatUsesDefaultPaperSize, false},
        {PLMCompileFormatPrintInfo, QVariant::fromValue(noPaper)}, {PLMCompileFormatPageMarginUnits, qint64(1)},
        {PLMCompileFormatPageTopMargin, 1.0}, {PLMCompileFormatPageBottomMargin, 1.0},
        {PLMCompileFormatPageLeftMargin, 1.5}, {PLMCompileFormatPageRightMargin, 1.0},
        {PLMCompileFormatRightHeaderString, QStringLiteral("<$p>.")}, {PLMCompileFormatCountFirstScriptPage, false},
        {PLMCompileFormatRemoveSmartPunctuation, false}});
    // The type has to be set before compiling, because the compiled text differs by file type.
    // Type 9 is the FDX compile.
    engine->setCompileFileType(9);
    const MutableAttributedString text = engine->compiledAttributedString();
    const std::optional<QByteArray> data = PLMCompileScreenplayOutputs::FDXDataForCompiledText(*engine, text);
    ASSERT_TRUE(data);
    const QString file = writeFile(QStringLiteral("Script.fdx"), *data);
    // Checked before the queries so that malformed XML is reported once, with the message from
    // xmllint, instead of as a failure of every expression below.
    const testtools::ToolResult lint = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    ASSERT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();

    // Pairs of XPath expression and expected text. The starting page is 0 because the first page
    // is a title page and the first script page isn't counted. The title page text is looked for
    // in both places: it has to be in TitlePage and absent from the script's Content. The five
    // SceneProperties are those of Arrival, Pause, Visitor, Storm and Dawn; Chapter One has gone
    // to the title page and Chapter Two is expected on no paragraph.
    const std::pair<const char*, const char*> expectations[] = {
        {"string(/FinalDraft/PageLayout/PageSize/@Width)", "8.50"},
        {"string(/FinalDraft/PageLayout/PageSize/@Height)", "11.00"},
        {"string(/FinalDraft/PageLayout/@TopMargin)", "72.000000"},
        {"string(/FinalDraft/PageLayout/@HeaderMargin)", "36.000000"},
        {"string(/FinalDraft/PageLayout/@FooterMargin)", "36.000000"},
        {"string(/FinalDraft/PageLayout/@UseSmartQuotes)", "Yes"},
        {"string(/FinalDraft/HeaderAndFooter/@StartingPage)", "0"},
        {"string(/FinalDraft/HeaderAndFooter/@HeaderFirstPage)", "No"},
        {"string(/FinalDraft/HeaderAndFooter/@HeaderVisible)", "Yes"},
        {"string(/FinalDraft/HeaderAndFooter/Header/Paragraph/DynamicLabel/@Type)", "Page #"},
        {"string(/FinalDraft/TitlePage/Content/Paragraph[1]/Text)", "A STORY"},
        {"count(/FinalDraft/Content//Text[contains(., 'A STORY')])", "0"},
        {"string(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Storm']/@Type)", "Scene Heading"},
        {"string(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Storm']/Text)", "INT. HOUSE - DAY"},
        {"string(/FinalDraft/Content/Paragraph[Text='ANNA']/@Type)", "Character"},
        {"string(//SceneProperties[@Title='Storm']/Summary/Paragraph/Text)", "Anna arrives."},
        // An empty scene with a synopsis stands as a heading without text that carries it.
        {"string(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Pause']/@Type)", "Scene Heading"},
        {"count(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Pause']/Text)", "0"},
        {"string(//SceneProperties[@Title='Pause']/Summary/Paragraph/Text)", "A quiet beat."},
        // Without a scene heading the first paragraph carries the scene.
        {"string(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Arrival']/Text)", "Alice walked in."},
        {"count(/FinalDraft/Content/Paragraph[SceneProperties/@Title='Chapter Two'])", "0"},
        // Each scene's properties stand once, on its first paragraph, not on the separators after it.
        {"count(//SceneProperties[@Title='Pause'])", "1"},
        {"count(//SceneProperties[@Title='Visitor'])", "1"},
        {"count(//SceneProperties)", "5"},
    };
    // The expression is printed on failure, since xpath() alone gives no hint which row of the
    // table was wrong.
    for (const auto& [expression, expected] : expectations)
        EXPECT_EQ(xpath(file, QString::fromLatin1(expression)), QString::fromLatin1(expected)) << expression;
}

TEST_F(ScreenplayCompile, FDXKeepsFootnotesAnnotationsAndCommentsAsScriptNotesAndTypesEveryParagraph)
{
    REQUIRE_TOOL("xmllint");
    setProjectOption(PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes, true);
    setProjectOption(PLMCompileProjectFDXIncludeFootnotesAsScriptNotes, true);
    ASSERT_NO_FATAL_FAILURE(addNotesToStorm());

    engine->setCompileFileType(9);
    // Compiling the one item keeps the paragraph count below fixed at the four that SetUp wrote.
    const MutableAttributedString text
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    const std::optional<QByteArray> data = PLMCompileScreenplayOutputs::FDXDataForCompiledText(*engine, text);
    ASSERT_TRUE(data);
    const QString file = writeFile(QStringLiteral("Notes.fdx"), *data);
    const testtools::ToolResult lint = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    ASSERT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    // Notes are matched through their paragraph, so a note that lands on a neighbouring paragraph
    // fails. The red of the annotation is expected with four hex digits per channel:
    // "#FFFF00000000" is full red with no green or blue. The total of four typed paragraphs also
    // shows that taking the inline notes out leaves no extra paragraph behind.
    const std::pair<const char*, const char*> expectations[] = {
        // The inline notes leave the text and sit with the paragraph they were in, in text order.
        {"normalize-space(/FinalDraft/Content/Paragraph[Text[contains(., 'Rain fell.')]]/ScriptNote[1])",
            "Check the weather."},
        {"normalize-space(/FinalDraft/Content/Paragraph[Text[contains(., 'Rain fell.')]]/ScriptNote[2])", "Wet rain."},
        {"string(/FinalDraft/Content/Paragraph[Text[contains(., 'Rain fell.')]]/ScriptNote[1]/@Color)",
            "#FFFF00000000"},
        {"count(/FinalDraft/Content/Paragraph/Text[contains(., 'weather') or contains(., 'Wet')])", "0"},
        // The comment keeps its anchor text.
        {"normalize-space(/FinalDraft/Content/Paragraph[Text[contains(., 'Hello.')]]/ScriptNote)", "Louder"},
        {"string(/FinalDraft/Content/Paragraph[Text[contains(., 'Hello.')]]/@Type)", "Dialogue"},
        {"string(/FinalDraft/Content/Paragraph[Text[contains(., 'Rain fell.')]]/@Type)", "Action"},
        // Every paragraph of the script has its element type.
        {"count(/FinalDraft/Content/Paragraph[not(@Type)])", "0"},
        {"count(/FinalDraft/Content/Paragraph[@Type])", "4"},
    };
    for (const auto& [expression, expected] : expectations)
        EXPECT_EQ(xpath(file, QString::fromLatin1(expression)), QString::fromLatin1(expected)) << expression;
}

TEST_F(ScreenplayCompile, FDXCountsTheMainTextsAndSynopsesOnlyWhenNotCountingAllText)
{
    setProjectOption(PLMCompileProjectFDXIncludeDocumentSynopses, true);
    engine->setCompileFileType(9);
    // Each call compiles the scene afresh and throws the text away; the compile is run for the
    // word count it leaves in the engine. The three switches are set on every call because
    // setFormatOptions would otherwise keep those of the call before.
    const auto words = [&](bool all, bool synopses) {
        setFormatOptions({{PLMCompileFormatStatisticsCountAllText, all},
            {PLMCompileFormatStatisticsCountMainText, true}, {PLMCompileFormatStatisticsCountSynopsesText, synopses}});
        engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
        return engine->compiledWordCount;
    };
    // The count of the main text alone is the base for the other two. It has to be above zero, or
    // the last comparison could hold for a compile that counts nothing.
    const quint64 main = words(false, false);
    EXPECT_GT(main, 0u);
    // The synopsis adds its two words only while the count goes by kinds of text. With all text
    // counted, the synopsis switch makes no difference and the result is the base count again.
    EXPECT_EQ(words(false, true), main + 2); // "Anna arrives."
    EXPECT_EQ(words(true, true), main);
}

TEST_F(ScreenplayCompile, FDXScriptNotesInCourierLeaveTheProjectsCommentsAsTheyWere)
{
    setProjectOption(PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes, true);
    // The size is 17 so that it can't be mistaken for the 12 points expected of the script note.
    // It is set once more as a point size because the check at the end compares exactly that
    // value.
    QFont own = platform::FontManager::userFont(17);
    own.setPointSizeF(17);
    // The test keeps its own reference to the comment, so it can look at the same object after the
    // compile and see whether its text was changed.
    const JXCommentRef comment
        = JXComment::create(AttributedString(QStringLiteral("Louder"), {{platform::FontAttributeName, own}}));
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
    const qsizetype hello = storage->string().indexOf(QStringLiteral("Hello"));
    ASSERT_GE(hello, 0);
    storage->addAttribute(JXCommentAttributeName, platform::identityValue(comment), Range(hello, 5));
    engine->setCompileFileType(9);
    const MutableAttributedString text
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    // The script note the compile made is set as the script is...
    bool noted = false;
    // Stretches without a script note give an empty map and so an invalid note, which canConvert
    // turns away. The text is compared too, so that the font check applies to this comment's note.
    text.enumerateAttribute(
        FDXScriptNoteAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool&) {
            const QVariant note = value.toMap().value(FDXScriptNoteTextKey);
            if (note.canConvert<AttributedString>()
                && note.value<AttributedString>().string() == QStringLiteral("Louder")) {
                noted = true;
                EXPECT_EQ(note.value<AttributedString>()
                              .attribute(platform::FontAttributeName, 0)
                              .value<QFont>()
                              .pointSizeF(),
                    12);
            }
        });
    // Without this the test would pass when the enumeration finds no note, since the font check
    // inside would not have run.
    EXPECT_TRUE(noted);
    // ...while the comment in the project keeps its own font.
    EXPECT_EQ(comment->text().attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 17);
}

TEST_F(ScreenplayCompile, ScriptCompilesReleaseTheTextsTheyOpened)
{
    // Texts read for the compile are let go afterwards, as the other compiles do: a large project's texts
    // would otherwise stay in memory after each script compile.
    for (const quint64 type : {quint64(9), quint64(10), quint64(17)}) {
        SCOPED_TRACE(type);
        // SetUp has already opened the texts it wrote, so the storages open before the compile are
        // recorded and taken out of the later list. What is left was opened by this compile and is
        // still open, and the failure message lists those keys.
        const QList<QString> before = PLMItemTextStoragesPort::of(*document).openTextStorages().keys();
        engine->setCompileFileType(type);
        // An empty result would make the check below pass without any text having been read.
        EXPECT_FALSE(engine->compiledAttributedString().isEmpty());
        QList<QString> after = PLMItemTextStoragesPort::of(*document).openTextStorages().keys();
        for (const QString& open : before)
            after.removeAll(open);
        EXPECT_TRUE(after.isEmpty()) << after.join(u' ').toStdString();
    }
}

TEST_F(ScreenplayCompile, FDXPageLayoutFollowsPaperMarginsAndQuotes)
{
    // The paper is in points and the expected size in inches. The second flag is the reverse of
    // the third column: smart quotes are expected exactly where smart punctuation isn't removed.
    struct Case {
        const char* name;
        QSizeF paper;
        bool removeSmartPunctuation;
        QSizeF inches;
        bool smartQuotes;
    };
    // At 72 points to the inch, A4 is 595 / 72 = 8.26 by 842 / 72 = 11.69, and 792 by 612 gives 11
    // by 8.5 without the sides being swapped.
    const Case cases[] = {
        {"no paper size: portrait letter", QSizeF(), false, QSizeF(8.5, 11), true},
        {"A4", QSizeF(595, 842), true, QSizeF(595 / 72.0, 842 / 72.0), false},
        {"landscape stays landscape", QSizeF(792, 612), false, QSizeF(11, 8.5), true},
    };
    for (const Case& c : cases) {
        platform::PrintInfo info;
        info.setPaperSize(c.paper);
        // The four margins are chosen so that a mix-up shows. Top and bottom give 144 and 72
        // points, of which the header and footer margins are half, 72 and 36; left and right
        // differ as well, 1.5 against 0.5.
        setFormatOptions({{PLMCompileFormatUseProjectPageSetup, false}, {PLMCompileFormatUsesDefaultPaperSize, false},
            {PLMCompileFormatPrintInfo, QVariant::fromValue(info)}, {PLMCompileFormatPageMarginUnits, qint64(1)},
            {PLMCompileFormatPageTopMargin, 2.0}, {PLMCompileFormatPageBottomMargin, 1.0},
            {PLMCompileFormatPageLeftMargin, 1.5}, {PLMCompileFormatPageRightMargin, 0.5},
            {PLMCompileFormatRemoveSmartPunctuation, c.removeSmartPunctuation}});
        const QVariantMap layout = engine->FDXPageLayoutAttributes();
        const QSizeF size = layout.value(QStringLiteral("PageSize")).toSizeF();
        EXPECT_NEAR(size.width(), c.inches.width(), 1e-9) << c.name;
        EXPECT_NEAR(size.height(), c.inches.height(), 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("TopMargin")).toDouble(), 144) << c.name;
        EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("HeaderMargin")).toDouble(), 72) << c.name;
        EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("FooterMargin")).toDouble(), 36) << c.name;
        EXPECT_EQ(layout.value(QStringLiteral("UseSmartQuotes")).toBool(), c.smartQuotes) << c.name;
        EXPECT_DOUBLE_EQ(engine->FDXLeftMarginInInches(), 1.5) << c.name;
        EXPECT_DOUBLE_EQ(engine->FDXRightMarginInInches(), 0.5) << c.name;
    }
}

TEST_F(ScreenplayCompile, TitlePageHeaderStartAndFirstPageFollowTheOptions)
{
    // One row for each way the options change the title page and the page numbers. The group is a
    // function because it has to be applied inside the loop, after the group of the previous row
    // has been cleared.
    struct Case {
        const char* name;
        bool firstPageIsTitle;
        bool countFirstScriptPage;
        std::function<void()> group;
        QString titlePage; // empty: none
        // Compared as a number: 0 keeps the header off the first page and 1 shows it there.
        qint64 showsOnFirstPage;
        qint64 startingPage;
    };
    // With a title page the script starts at 0, or at 1 when its first page is counted; without
    // the option it starts at 1 and shows its header at once. In the last row the group doesn't
    // begin the draft, so no item serves as title page, yet the header and the start still follow
    // the option and stay 0.
    const Case cases[] = {
        {"whole draft", true, false, [] {}, QStringLiteral("Chapter One"), 0, 0},
        {"first script page counted", true, true, [] {}, QStringLiteral("Chapter One"), 0, 1},
        {"no title page", false, false, [] {}, QString(), 1, 1},
        {"a group later in the draft", true, false, [this] { setGroup(project->chapterTwo->uniqueID(), false); },
            QString(), 0, 0},
    };
    for (const Case& c : cases) {
        // Clears the group of an earlier row, and has to come before c.group(), which may set a
        // new one.
        setProjectOption(PLMCompileProjectGroupIdentifierInfo, QVariant());
        setProjectOption(PLMCompileProjectFDXFirstPageIsTitle, c.firstPageIsTitle);
        setFormatOptions({{PLMCompileFormatCountFirstScriptPage, c.countFirstScriptPage}});
        c.group();
        engine->setCompileFileType(9);
        // A null result stands for "no title page" and is turned into an empty title, which is how
        // the table writes it. The attributed title page text has to agree, being there exactly
        // when an item was found.
        const PLMBinderDocumentPointer titlePage = engine->FDXTitlePageBinderDocument();
        EXPECT_EQ(titlePage ? titlePage->title() : QString(), c.titlePage) << c.name;
        EXPECT_EQ(engine->titlePageFDXAttributedString().has_value(), !c.titlePage.isEmpty()) << c.name;
        // The compiled text is left empty, as the two values read here are expected to follow from
        // the options alone.
        const QVariantMap attributes = engine->FDXHeaderFooterAttributesForCompiledText(AttributedString());
        EXPECT_EQ(attributes.value(QStringLiteral("ShowsHeaderOnFirstPage")).toLongLong(), c.showsOnFirstPage)
            << c.name;
        EXPECT_EQ(attributes.value(QStringLiteral("StartingPageNumber")).toLongLong(), c.startingPage) << c.name;
    }
    // Treated as the whole draft, the group's first item is the title page.
    setProjectOption(PLMCompileProjectTreatCompileGroupAsWholeDraft, true);
    // Relies on what the last row left behind: the title page option is on and the group is still
    // Chapter Two. The row order therefore matters. The same group gave no title page in the loop;
    // now its first item is expected to be one. The list is checked for being empty before
    // constFirst, which needs an element.
    const PLMBinderDocumentList items = engine->binderDocumentsToCompile();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(engine->FDXTitlePageBinderDocument(), items.constFirst());
}

TEST(ScreenplayWriterSettings, HeaderFontIsTheMostUsedFamilyAndRoundedSize)
{
    // Two families the font manager gives at the sizes asked.
    QStringList families;
    // A request for a font may be answered with another family or size. A family is taken only if
    // both come back as asked, tried with 12.4 because a fractional size is needed below. The
    // search stops at two.
    for (const QString& family : QFontDatabase::families()) {
        const std::optional<QFont> font = platform::FontManager::fontWithName(family, 12.4);
        if (font && qAbs(font->pointSizeF() - 12.4) < 0.01 && font->family() == family)
            families.append(family);
        if (families.size() == 2)
            break;
    }
    if (families.size() < 2)
        SKIP_OR_FAIL_IN_CI() << "two font families are needed";
    const auto font = [&](int family, double size) {
        return platform::FontManager::fontWithName(families.at(family), size).value_or(QFont());
    };
    // The first family has two runs of four characters, at 11.6 and 12.4, and the second one run
    // of six at 12. Rounded, both sizes of the first family become 12 and count together, 8
    // against 6. Without the rounding, or by the longest run, the second family would win.
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("aaaa"), {{platform::FontAttributeName, font(0, 11.6)}}));
    text.append(AttributedString(QStringLiteral("bbbbbb"), {{platform::FontAttributeName, font(1, 12)}}));
    text.append(AttributedString(QStringLiteral("cccc"), {{platform::FontAttributeName, font(0, 12.4)}}));
    const std::optional<QFont> dominant = PLMCompileScreenplayWriterSettings::dominantFontOfText(text);
    ASSERT_TRUE(dominant);
    EXPECT_EQ(dominant->family(), font(0, 12).family());
    EXPECT_EQ(std::lround(dominant->pointSizeF()), 12);
    // Text without a font attribute has no dominant font, and the result is empty rather than some
    // default.
    EXPECT_FALSE(PLMCompileScreenplayWriterSettings::dominantFontOfText(AttributedString(QStringLiteral("plain"))));
}

TEST(ScreenplayWriterSettings, NumberingTypesSetTheNumberedElementsAndSides)
{
    // The input is pairs of element title and numbering type; the rest is what the converter
    // should hold afterwards.
    struct Case {
        const char* name;
        QList<std::pair<QString, qint64>> elements;
        QStringList names;
        bool left;
        bool right;
    };
    // The types are 0 for none, 1 for left, 2 for right and 3 for both. The sides belong to the
    // converter and not to an element, so they add up: a left-numbered Scene Heading with a
    // right-numbered Shot shows numbers on both sides for both. Elements of type 0 don't get into
    // the names.
    const Case cases[] = {
        {"none", {{QStringLiteral("Scene Heading"), 0}, {QStringLiteral("Action"), 0}}, {}, false, false},
        {"both sides alone", {{QStringLiteral("Scene Heading"), 3}, {QStringLiteral("Action"), 0}},
            {QStringLiteral("Scene Heading")}, true, true},
        {"left and right", {{QStringLiteral("Scene Heading"), 1}, {QStringLiteral("Shot"), 2}},
            {QStringLiteral("Scene Heading"), QStringLiteral("Shot")}, true, true},
        {"right only", {{QStringLiteral("Shot"), 2}}, {QStringLiteral("Shot")}, false, true},
    };
    for (const Case& c : cases) {
        QList<QVariantMap> elements;
        for (const auto& [title, type] : c.elements)
            elements.append({{JXScriptElementTitleKey, title}, {JXScriptElementCompileNumberingType, type}});
        // A new converter for each row, so that names and sides set for one can't carry over into
        // the next.
        JXFDXConverter converter;
        PLMCompileScreenplayWriterSettings::setUpFDXNumberingOptionsForElements_converter(elements, converter);
        EXPECT_EQ(converter.numberedElementNames(), c.names) << c.name;
        EXPECT_EQ(converter.showNumbersOnLeft(), c.left) << c.name;
        EXPECT_EQ(converter.showNumbersOnRight(), c.right) << c.name;
    }
}

TEST_F(ScreenplayCompile, FCFJoinsItemsWithOneLineBreakWhateverTheSeparators)
{
    // Gives the scenes a visible separator, "* * *", so that one slipping into the FCF text would
    // be seen.
    useFormat({compiletest::sectionLayout(QStringLiteral("SCENE"), false, true, 1, 0, QStringLiteral("* * *"))},
        {{compiletest::SceneType, QStringLiteral("SCENE")}});
    setText(project->scenes.at(3), {{QStringLiteral("Rain fell."), -1}});
    // The empty item stands at the start and again between the two with text. If an empty item
    // were joined like the others, an extra line break would turn up in front of or between the
    // paragraphs.
    const PLMBinderDocumentList items {item(project->scenes.at(1)), item(project->scenes.at(2)),
        item(project->scenes.at(1)), item(project->scenes.at(3))};
    engine->setCompileFileType(17);
    EXPECT_EQ(engine->compiledAttributedStringFromBinderDocuments(items).string(),
        QStringLiteral("Bob arrived.\nRain fell.\n"));
    // The counter-check: the same items and format compiled as Fountain do contain the separator,
    // which shows that the format was in use and that leaving it out belongs to the FCF compile.
    engine->setCompileFileType(10);
    EXPECT_TRUE(engine->compiledAttributedStringFromBinderDocuments(items).string().contains(QStringLiteral("* * *")));
}

TEST_F(ScreenplayCompile, FCFFileHoldsOneRecordPerParagraphWithItsElementNumber)
{
    engine->setCompileFileType(17);
    const MutableAttributedString text
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    const QString path = pathFor(QStringLiteral("Script.fcf"));
    QString message;
    // The type is handed to the writer as well as to the engine above. The message is filled by
    // the writer and printed if it fails.
    ASSERT_TRUE(PLMCompileScreenplayOutputs::writeCompiledText_ofType_toPath(*engine, text, 17, path, &message))
        << message.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Everything before offset 40 is the file header and the records follow it. The size is
    // asserted first because the read at offset 8 goes straight to the raw bytes.
    ASSERT_GE(data.size(), 40);
    EXPECT_EQ(data.left(4), QByteArray("FCF2"));
    EXPECT_EQ(qFromBigEndian<quint32>(data.constData() + 8), 1u);
    QList<std::pair<quint32, QByteArray>> records;
    // Steps from record to record by the lengths stored in them. The condition asks for a whole
    // 24-byte record header, so the reads at +8 and +16 stay inside the data.
    for (qsizetype at = 40; at + 24 <= data.size();) {
        EXPECT_EQ(data.mid(at, 4), QByteArray("FTXT"));
        // Numbers in the file are big-endian. The stored length is 8 more than that of the text:
        // for "ANNA\n", 5 bytes, the field holds 13, and the next record begins 24 + 5 = 29 bytes
        // further on.
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at + 8) - 8;
        records.append({qFromBigEndian<quint32>(data.constData() + at + 16), data.mid(at + 24, length)});
        at += 24 + length;
    }
    // The numbers are one above the indices used in SetUp: 0, 1, 2 and 4 become 1, 2, 3 and 5.
    // Each text keeps its line break, and the comparison of the whole list also catches extra or
    // missing records.
    const QList<std::pair<quint32, QByteArray>> expected {
        {1, "INT. HOUSE - DAY\n"}, {2, "Rain fell.\n"}, {3, "ANNA\n"}, {5, "Hello.\n"}};
    EXPECT_EQ(records, expected);
}

TEST_F(ScreenplayCompile, FountainCompileReadsBackWithTitlePageSectionsAndSynopses)
{
    setProjectOption(PLMCompileProjectFDXIncludeDocumentTitles, true);
    setProjectOption(PLMCompileProjectFDXIncludeDocumentSynopses, true);
    // The first row holds a placeholder that has to come out as the project's title, "Novel". The
    // second has a name but no value, and is expected to be left out of the title page altogether.
    setProjectOption(PLMCompileProjectFountainTitlePageMetaData,
        QVariantList {QVariantMap {{PLMFountainTitlePageRowKeyKey, QStringLiteral("Title")},
                          {PLMFountainTitlePageRowValueKey, QStringLiteral("<$projecttitle>")}},
            QVariantMap {{PLMFountainTitlePageRowKeyKey, QStringLiteral("Credit")}},
            QVariantMap {{PLMFountainTitlePageRowKeyKey, QStringLiteral("Author")},
                {PLMFountainTitlePageRowValueKey, QStringLiteral("A. Writer")}}});
    // The sections expected, in draft order. The chapters are among them because the
    // first-page-as-title option isn't set in this test, so Chapter One is compiled like the other
    // items.
    const QStringList titles {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Pause"),
        QStringLiteral("Visitor"), QStringLiteral("Chapter Two"), QStringLiteral("Storm"), QStringLiteral("Dawn")};
    struct Case {
        bool binderIndents;
        QList<int> levels;
    };
    // With binder indents the chapters are level 1 and their scenes level 2; without them the
    // seven titles are at level 1. The title and synopsis checks are the same for both.
    const Case cases[] = {{true, {1, 2, 2, 2, 1, 2, 2}}, {false, {1, 1, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        setProjectOption(PLMCompileProjectFountainHeadersUseBinderIndents, c.binderIndents);
        engine->setCompileFileType(10);
        const MutableAttributedString text = engine->compiledAttributedString();
        const QString fountain = PLMCompileScreenplayOutputs::fountainStringForCompiledText(*engine, text);
        const FountainStructure read = readFountain(fountain);
        const QList<std::pair<QString, QString>> titlePage {{QStringLiteral("Title"), QStringLiteral("Novel")},
            {QStringLiteral("Author"), QStringLiteral("A. Writer")}};
        EXPECT_EQ(read.titlePage, titlePage) << fountain.toStdString();
        QList<std::pair<int, QString>> sections;
        for (qsizetype i = 0; i < titles.size(); ++i)
            sections.append({c.levels.at(i), titles.at(i)});
        EXPECT_EQ(read.sections, sections) << fountain.toStdString();
        EXPECT_EQ(read.synopses,
            (QStringList {
                QStringLiteral("Alice comes."), QStringLiteral("A quiet beat."), QStringLiteral("Anna arrives.")}))
            << fountain.toStdString();
        // The section and synopsis come before the scene's heading, the cue and speech after it.
        const qsizetype heading = read.lines.indexOf(QStringLiteral("INT. HOUSE - DAY"));
        // Fatal, because a missing heading gives -1 and the slice taken next would then start at
        // the wrong place.
        ASSERT_GE(heading, 0) << fountain.toStdString();
        EXPECT_EQ(read.lines.mid(heading, 4),
            (QStringList {QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("Rain fell."), QStringLiteral("ANNA"),
                QStringLiteral("Hello.")}));
        // Checked on the source because readFountain drops blank lines. The blank lines carry
        // meaning in Fountain: the heading and the cue need one before them, while the speech has
        // to follow the cue directly, with no gap between "ANNA" and "Hello.".
        EXPECT_TRUE(
            fountain.contains(QStringLiteral("= Anna arrives.\n\nINT. HOUSE - DAY\n\nRain fell.\n\nANNA\nHello.")))
            << fountain.toStdString();
    }
}

// With the first page as the title page, a Fountain compile with title page fields writes them in place of the
// title page item; without fields the item's text is all there is of the title page, and it stays in.
TEST_F(ScreenplayCompile, FountainTitlePageFieldsTakeThePlaceOfTheTitlePageItem)
{
    setProjectOption(PLMCompileProjectFDXFirstPageIsTitle, true);
    const QVariantList fields {QVariantMap {{PLMFountainTitlePageRowKeyKey, QStringLiteral("Title")},
        {PLMFountainTitlePageRowValueKey, QStringLiteral("A Story")}}};
    // Runs the same compile with one field and with none. The two expectations on the title page
    // are written as comparisons with rows.isEmpty(), so each pass checks the presence of one form
    // and the absence of the other.
    for (const QVariantList& rows : {fields, QVariantList()}) {
        setProjectOption(PLMCompileProjectFountainTitlePageMetaData, rows);
        engine->setCompileFileType(10);
        const MutableAttributedString text = engine->compiledAttributedString();
        const QString fountain = PLMCompileScreenplayOutputs::fountainStringForCompiledText(*engine, text);
        SCOPED_TRACE(fountain.toStdString());
        // The blank line is part of the check, since it ends the title page and separates it from
        // the script.
        EXPECT_EQ(fountain.startsWith(QStringLiteral("Title: A Story\n\n")), !rows.isEmpty());
        // The item is recognised by its second line. Its first, "A STORY", is too close to the
        // value of the field to tell the two sources apart at a glance.
        EXPECT_EQ(fountain.contains(QStringLiteral("by A. Writer")), rows.isEmpty());
        EXPECT_TRUE(fountain.contains(QStringLiteral("INT. HOUSE - DAY")));
    }
}

TEST_F(ScreenplayCompile, FountainKeepsEachNoteOnceAndEachSectionAndSynopsisBeforeItsScene)
{
    setProjectOption(PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes, true);
    setProjectOption(PLMCompileProjectFDXIncludeFootnotesAsScriptNotes, true);
    setProjectOption(PLMCompileProjectFDXIncludeDocumentTitles, true);
    setProjectOption(PLMCompileProjectFDXIncludeDocumentSynopses, true);
    ASSERT_NO_FATAL_FAILURE(addNotesToStorm());

    engine->setCompileFileType(10);
    // The empty "Pause" comes first, so that its title and synopsis have no text of their own to
    // stand before and have to be kept ahead of those of "Storm".
    const MutableAttributedString text = engine->compiledAttributedStringFromBinderDocuments(
        {item(project->scenes.at(1)), item(project->scenes.at(3))});
    const QString fountain = PLMCompileScreenplayOutputs::fountainStringForCompiledText(*engine, text);
    // Each note once, where the writer puts it; each title and synopsis once, before the scene's heading.
    for (const char* once : {"Rain [[Check the weather.]]fell.[[Wet rain.]]", "Hello[[Louder]].", "# Storm",
             "= Anna arrives.", "# Pause", "= A quiet beat."})
        EXPECT_EQ(fountain.count(QLatin1String(once)), 1) << once << "\n" << fountain.toStdString();
    // One opening for each of the three notes. This also catches a repeated or empty note that the
    // exact strings above wouldn't match.
    EXPECT_EQ(fountain.count(QStringLiteral("[[")), 3) << fountain.toStdString();
    // A heading that is missing gives -1 and fails here. The synopsis and the sections are known
    // to be present from the counts above.
    EXPECT_LT(
        fountain.indexOf(QStringLiteral("= Anna arrives.")), fountain.indexOf(QStringLiteral("INT. HOUSE - DAY")));
    EXPECT_LT(fountain.indexOf(QStringLiteral("# Pause")), fountain.indexOf(QStringLiteral("# Storm")));

    // Read back: the scene of the heading carries its title and synopsis, the notes are notes again.
    const QList<QVariantMap> scenes = JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(
        fountain, document->fountainDocumentAttributes());
    ASSERT_FALSE(scenes.isEmpty()) << fountain.toStdString();
    EXPECT_EQ(scenes.last().value(QStringLiteral("Title")).toString(), QStringLiteral("Storm"));
    // The empty item makes no scene of its own: its synopsis joins that of the scene that follows.
    EXPECT_EQ(
        scenes.last().value(QStringLiteral("Synopsis")).toString(), QStringLiteral("A quiet beat.\nAnna arrives."));
    // The start of the text is compared without the double brackets: the reader has to take the
    // notes out of the running text, and the comment has to be back as an attribute on "Hello".
    const AttributedString scene = scenes.last().value(QStringLiteral("Text")).value<AttributedString>();
    EXPECT_TRUE(scene.string().startsWith(QStringLiteral("INT. HOUSE - DAY\nRain fell.\nANNA\nHello.")))
        << scene.string().toStdString();
    EXPECT_TRUE(scene.attribute(JXCommentAttributeName, scene.string().indexOf(QStringLiteral("Hello"))).isValid());
}

TEST_F(ScreenplayCompile, RTFWithElementStylesListsEveryElementStyleInLibreOffice)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    setFormatOptions({{PLMCompileFormatRTFIncludeScriptElementsAsStyles, true}});
    engine->setCompileFileType(2);
    const MutableAttributedString text
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    // The document and RTF attributes are asked for with the same type number as the compile, 2.
    // Missing document attributes are replaced by an empty map.
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(text,
            Range(0, text.length()), engine->documentAttributesForCompileFileType_text(2, text).value_or(QVariantMap()),
            engine->RTFAttributesForCompileFileType_text(2, text));
    ASSERT_TRUE(rtf);
    const QString source = writeFile(QStringLiteral("Script.rtf"), *rtf);
    const QString output = pathFor(QStringLiteral("odt"));
    // The output folder is created first, as the converted file is expected in it under the
    // source's base name, Script.odt.
    QDir().mkpath(output);
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(source, QStringLiteral("odt"), output);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    // An ODT file is a zip archive; its named styles are in styles.xml, which unzip -p prints
    // without unpacking anything to disk.
    const testtools::ToolResult styles = testtools::runTool(QStringLiteral("unzip"),
        {QStringLiteral("-p"), output + QStringLiteral("/Script.odt"), QStringLiteral("styles.xml")});
    ASSERT_EQ(styles.exitCode, 0);
    const QString xml = QString::fromUtf8(styles.standardOutput);
    // Every element, the unused ones (Parenthetical, Transition, Shot) too.
    for (const QVariantMap& element : std::as_const(elements)) {
        const QString title = element.value(JXScriptElementTitleKey).toString();
        // Two spellings are accepted. In OpenDocument a name with a space, such as "Scene
        // Heading", is encoded in style:name and written out in style:display-name, while a
        // one-word name like "Action" may have style:name alone.
        const bool listed = xml.contains(QStringLiteral("style:display-name=\"%1\"").arg(title))
            || xml.contains(QStringLiteral("style:name=\"%1\"").arg(title));
        EXPECT_TRUE(listed) << title.toStdString();
    }
}

TEST_F(ScreenplayCompile, PandocEBookSourceStartsWithItsMetadataAndKeepsQuotesAndCode)
{
    REQUIRE_TOOL("pandoc");
    // Names the paragraph styles that the compile has to turn into block quotes and code blocks.
    // The same identifiers are set on the paragraphs below.
    setFormatOptions({{PLMCompileFormatMMDBlockQuoteStyleID, QStringLiteral("QUOTE-STYLE")},
        {PLMCompileFormatMMDCodeBlockStyleID, QStringLiteral("CODE-STYLE")}});
    // Paragraphs apart by empty lines, as a Markdown writer types them.
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("Plain words.\n\n")));
    text.append(AttributedString(
        QStringLiteral("Quoted words.\n"), {{JXParagraphStyleIDAttributeName, QStringLiteral("QUOTE-STYLE")}}));
    // This blank line has no style, so it closes the quote before the code begins.
    text.append(AttributedString(QStringLiteral("\n")));
    text.append(AttributedString(
        QStringLiteral("let x = 1;\n"), {{JXParagraphStyleIDAttributeName, QStringLiteral("CODE-STYLE")}}));
    text.append(AttributedString(QStringLiteral("\nMore words.\n")));
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
    storage->replaceCharacters(Range(0, storage->length()), text);
    // Limits the compile to the one scene: the group is set to the current selection, and the
    // selection is the item just written.
    selection = {item(project->scenes.at(3))};
    setGroup(PLMCompileGroupCurrentSelectionIdentifier, true);

    QVariantList images;
    // This call gets the file type as an argument, but the metadata methods below take none. The
    // type is therefore set on the engine before the metadata is asked for, once for 52 and once
    // for 30.
    const QString source = engine->compiledMultiMarkdownStringForCompileFileType_imagesToExport(52, &images);
    engine->setCompileFileType(52);
    const QString metadata = engine->pandocMetaDataString();
    // Every string starts with the empty string, so the check on the beginning of the source means
    // something only if there is metadata.
    ASSERT_FALSE(metadata.isEmpty());
    EXPECT_TRUE(source.startsWith(metadata)) << source.toStdString();
    engine->setCompileFileType(30);
    const QString mmdMetadata = engine->multiMarkdownMetaDataString();
    ASSERT_FALSE(mmdMetadata.isEmpty());
    EXPECT_TRUE(
        engine->compiledMultiMarkdownStringForCompileFileType_imagesToExport(30, &images).startsWith(mmdMetadata));

    // Has pandoc read the source from standard input as Markdown and print its document tree. The
    // tree shows how the text was understood, which a search in the source couldn't.
    const testtools::ToolResult native = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("native")},
        source.toUtf8());
    ASSERT_EQ(native.exitCode, 0) << native.standardError.toStdString();
    const QString tree = QString::fromUtf8(native.standardOutput);
    // The gaps are matched as any white space because the tree may be printed on one line or
    // broken over several.
    EXPECT_TRUE(tree.contains(QRegularExpression(QStringLiteral("BlockQuote\\s*\\[\\s*Para\\s*\\[\\s*Str \"Quoted\""))))
        << source.toStdString() << tree.toStdString();
    EXPECT_TRUE(tree.contains(QRegularExpression(QStringLiteral("CodeBlock[^\\n]*\"let x = 1;\""))))
        << source.toStdString() << tree.toStdString();
    // Looks from the start of a quote up to the first closing bracket, which ends the words of its
    // paragraph. "More" turning up there would mean that the paragraph after the code had been
    // drawn into the quote.
    EXPECT_FALSE(tree.contains(QRegularExpression(QStringLiteral("BlockQuote[^\\]]*More"))));
}
