// The MultiMarkdown side of the engine over the fixture project: the metadata block of each source and
// document class, the Pandoc title block, cross-reference labels for repeated headings and page tags in
// links, heading markers by level and by count, and the "\input{" scan of LaTeX support files.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using compiletest::CompileEngineTest;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace compilemultimarkdowntest {

// Builds one metadata row in the form that the format and project options store.
QVariantMap row(const QString& key, const QString& data)
{
    return {{PLMMetaDataRowKeyKey, key}, {PLMMetaDataRowDataKey, data}};
}

// Builds metadata blocks from chosen rows on top of the fixture project. The quotes language is a
// process-wide default, so it is set before each test and removed after it.
class CompileMultiMarkdown : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        // The value 2 adds no "Quotes Language" line, so the expected blocks hold just what the
        // rows and the document class give.
        platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), 2);
    }
    void TearDown() override
    {
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMultiMarkdownExportLanguage"));
        CompileEngineTest::TearDown();
    }

    // The format's rows (the project placeholder where "@" stands), the project's rows, class and type.
    QString block(quint64 type, qint64 documentClass, const QVariantList& formatRows, const QVariantList& projectRows,
        const QVariantMap& extraFormat = {}, int* count = nullptr)
    {
        // Starts from the engine's current options and puts the changed map back, so an extra key
        // given in one call is still set in the next.
        QVariantMap format = engine->formatCompileOptions();
        QVariantList rows;
        for (const QVariant& entry : formatRows)
            rows << (entry.toString() == QLatin1String("@")
                    ? QVariant(PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder())
                    : entry);
        format.insert(PLMCompileFormatMultiMarkdownMetaData, rows);
        format.insert(PLMCompileFormatMMDLaTeXDocumentClass, documentClass);
        // Extra entries go in last and may replace the rows or the class set just above.
        for (auto it = extraFormat.cbegin(); it != extraFormat.cend(); ++it)
            format.insert(it.key(), it.value());
        engine->setFormatCompileOptions(format);
        setProjectOption(PLMCompileProjectMultiMarkdownMetaData, projectRows);
        engine->setCompileFileType(type);
        return engine->multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(count).string();
    }
};

TEST_F(CompileMultiMarkdown, MetaDataBlockForEachSourceAndDocumentClass)
{
    // The count starts at a value that no block gives, so a count that is not written would be
    // noticed.
    int count = -1;
    // Article: the configuration line first, the mode line last; the project's own leader row goes.
    QString text
        = block(31, 2, {row("Title", "Book"), "@"}, {row("LaTeX Leader", "mine"), row("Author", "Ann")}, {}, &count);
    // The two spaces at a line's end are a Markdown line break. "Author" is the last row from the
    // sources and goes without them, even though the mode line follows.
    EXPECT_EQ(text, "LaTeX Config: article  \nTitle: Book  \nAuthor: Ann\nLaTeX Mode: memoir  \n\n");
    // The count is of sources that gave rows, here the format and the project; the lines added for
    // the class do not count.
    EXPECT_EQ(count, 2);

    // Custom class with only a header: the leader line, no begin or footer; a project begin row stays.
    text = block(31, 0, {"@"}, {row("latex begin", "own-begin")},
        {{PLMCompileFormatMMDLaTeXHeaderString, QStringLiteral("\\documentclass{article}")}});
    // The leader line comes from the header string alone. The project's own row keeps its
    // lower-case key as typed.
    EXPECT_EQ(text, "LaTeX Leader: mmd6-plumcustom-leader  \nlatex begin: own-begin\n\n");

    // No LaTeX output: LaTeX rows pass through.
    text = block(30, 2, {row("LaTeX Leader", "x")}, {});
    EXPECT_EQ(text, "LaTeX Leader: x\n\n");

    // The quotes language is added unless a row names it.
    platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), 4);
    EXPECT_EQ(block(30, 1, {row("Title", "T")}, {}), "Title: T  \nQuotes Language: french\n\n");
    // The key is compared without regard to case, so this row keeps a second language line from
    // being added.
    EXPECT_EQ(block(30, 1, {"@"}, {row("quotes language", "german")}), "quotes language: german\n\n");
    platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), 2);
    // Every value of the setting: its word, and none for English quotes, other numbers and no value at all.
    const char* const words[] = {"swedish", "dutch", "", "swedish", "french", "german", "germanguillemets", "",
        "swedish", "", "", "swedish", "", ""};
    // The setting's value is the index into the words. -1 has no entry there and gets the empty
    // word below.
    for (qint64 value = -1; value < qint64(std::size(words)) - 1; ++value) {
        SCOPED_TRACE(value);
        platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), value);
        const QString word = QString::fromLatin1(value < 0 ? "" : words[value]);
        EXPECT_EQ(PLMCompileMultiMarkdown::mmdExportLanguageString(), word);
        // The title line ends with two spaces when a language line follows it. With value 1 the
        // block is "Title: T  " and then "Quotes Language: dutch".
        EXPECT_EQ(block(30, 1, {row("Title", "T")}, {}),
            word.isEmpty() ? QStringLiteral("Title: T\n\n")
                           : QStringLiteral("Title: T  \nQuotes Language: %1\n\n").arg(word));
    }
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMultiMarkdownExportLanguage"));
    EXPECT_EQ(PLMCompileMultiMarkdown::mmdExportLanguageString(), QString());
    platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), 2);

    // Pandoc: lower-case keys inside "---" lines.
    EXPECT_EQ(block(50, 1, {row("Title", "T"), "@"}, {row("Author", "Ann")}), "---\ntitle: T  \nauthor: Ann\n---\n\n");

    // OpenDocument with no metadata at all still has a title line.
    setProjectOption(PLMCompileProjectDocumentTitle, QStringLiteral("Novel Title"));
    // The title comes from the project's options and not from a metadata row, so the block has a
    // line while the count is 0.
    EXPECT_EQ(block(32, 1, {}, {}, {}, &count), "Title: Novel Title  \n\n");
    EXPECT_EQ(count, 0);
}

TEST_F(CompileMultiMarkdown, MetaDataDocumentAtTheStartOfTheDraftCounts)
{
    // A document with exactly this title is read as metadata. Its whole text is replaced, with
    // blank lines around the row that must not reach the block.
    const PLMBinderDocumentPointer first = item(project->chapterOne);
    first->setTitle(QStringLiteral("META DATA"));
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(first);
    ASSERT_TRUE(storage);
    storage->replaceCharacters(Range(0, storage->length()), QStringLiteral("\n\nSubtitle: From the draft\n\n"));
    int count = 0;
    const QString text
        = block(30, 1, {row("Title", "T"), "@", row("Base Header Level", "2")}, {row("Author", "Ann")}, {}, &count);
    // The draft's row comes after the project's rows at the place of "@", and before the format's
    // next row.
    EXPECT_EQ(text, "Title: T  \nAuthor: Ann  \nSubtitle: From the draft\nBase Header Level: 2\n\n");
    // Four rows from three sources: the format, the project and the document.
    EXPECT_EQ(count, 3);

    // A longer title no longer matches, so the document stops being a source and the count falls
    // to 1.
    first->setTitle(QStringLiteral("META DATA notes"));
    EXPECT_EQ(block(30, 1, {row("Title", "T")}, {}, {}, &count), "Title: T\n\n");
    EXPECT_EQ(count, 1);
}

TEST_F(CompileMultiMarkdown, PandocTitleBlockNamesTheAuthors)
{
    setProjectOption(PLMCompileProjectDocumentTitle, QStringLiteral("The Novel"));
    // The empty name between the two authors must not leave an empty list entry.
    setProjectOption(PLMCompileProjectDocumentAuthors, QStringList {"Ann Author", "", "Bo Writer"});
    EXPECT_EQ(engine->pandocMetaDataString(), "---\ntitle: The Novel\nauthor:\n- Ann Author\n- Bo Writer\n---\n\n");
    // Only blank names: somebody is named all the same (the metadata author, the user, or "Unknown").
    setProjectOption(PLMCompileProjectDocumentAuthors, QStringList {"", " "});
    // The name used here depends on the machine, so the pattern asks just for a first author that
    // is not blank.
    const QString fallback = engine->pandocMetaDataString();
    EXPECT_TRUE(fallback.contains(QRegularExpression("\nauthor:\n- \\S"))) << fallback.toStdString();
}

TEST_F(CompileMultiMarkdown, RepeatedHeadingsGetLabelsAndLinksFollowThem)
{
    // The attribute ties the heading's text to the document with this identifier, which is how a
    // link finds its heading.
    const auto heading = [](const QString& uuid, const QString& title) {
        return AttributedString(QStringLiteral("# ") + title + QStringLiteral(" #\n"),
            Attributes {{PLMBinderDocTitleInfo, QVariantMap {{QStringLiteral("BinderUUID"), uuid}}}});
    };
    const auto link = [](const QString& uuid, const QString& shown) {
        return AttributedString(
            shown, Attributes {{platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid)}});
    };
    // Both syntaxes are built from the same text; they differ in where a label stands and how a
    // link names it.
    for (const bool pandoc : {false, true}) {
        SCOPED_TRACE(pandoc ? "Pandoc" : "MultiMarkdown");
        engine->setCompileFileType(pandoc ? 50 : 30);
        MutableAttributedString text;
        text.append(heading(QStringLiteral("A1"), QStringLiteral("Storm")));
        // A second heading with the same title would be ambiguous as a link target, so this one
        // gets the label ref1. The first keeps its plain title and is linked by it.
        text.append(heading(QStringLiteral("B2"), QStringLiteral("Storm")));
        text.append(AttributedString(QStringLiteral("See ")));
        text.append(link(QStringLiteral("A1"), QStringLiteral("Storm")));
        text.append(AttributedString(QStringLiteral(" and ")));
        // A page number cannot be known in this output, so the page tag in a link's text becomes a
        // question mark.
        text.append(link(QStringLiteral("B2"), QStringLiteral("the second, page <$p>")));
        text.append(AttributedString(QStringLiteral(" or ")));
        // No heading belongs to C3, so the link goes and its text stays, again with the page tag
        // replaced.
        text.append(link(QStringLiteral("C3"), QStringLiteral("nothing <$P-R>")));
        engine->convertPlumenerLinksToInternalMMDLinksInText(text);
        const QString expected = pandoc
            ? QStringLiteral("# Storm #\n# Storm # {#ref1}\nSee [Storm][] and [the second, page ?](#ref1) or nothing ?")
            : QStringLiteral("# Storm #\n# Storm [ref1] #\nSee [Storm][] and [the second, page ?][ref1] or nothing ?");
        EXPECT_EQ(text.string(), expected);
    }
}

TEST_F(CompileMultiMarkdown, HeadingMarkersByLevelAndByCount)
{
    // The fixed count comes from the section layout alone: 3 gives three hashes and 0 gives none.
    EXPECT_EQ(PLMCompileDraftHelper::fixedNumberMultiMarkdownLevelMarkersForSectionLayout({{PLMMMDNumberOfHashes, 3}}),
        "###");
    EXPECT_EQ(
        PLMCompileDraftHelper::fixedNumberMultiMarkdownLevelMarkersForSectionLayout({{PLMMMDNumberOfHashes, 0}}), "");
    // Here the markers follow the document's depth, so the scene gets one hash more than the
    // chapter.
    EXPECT_EQ(engine->levelBasedMultiMarkdownLevelMarkersForBinderDocument(item(project->chapterOne)), "#");
    EXPECT_EQ(engine->levelBasedMultiMarkdownLevelMarkersForBinderDocument(item(project->scenes.at(0))), "##");
}

TEST_F(CompileMultiMarkdown, LaTeXInputsAreFollowedOnceAndAnOpenBraceEndsTheScan)
{
    QTemporaryDir folder;
    // An ASSERT inside this lambda leaves the lambda, not the test.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Three cases in one file: a name without an extension finds packages.tex, the command is
    // matched in capitals too, and a name without a file adds nothing.
    write("leader.tex", "\\input{packages}\n\\INPUT{Other.TEX}\n\\input{missing}");
    // The leader is named again from here, so the scan has to remember files it has already read
    // or it would go round forever.
    write("packages.tex", "\\input{leader}\\input{deeper.tex}");
    // Without a closing brace there is no name to follow. The scan of this file ends, and the file
    // itself still belongs to the result.
    write("deeper.tex", "\\input{unclosed");
    write("Other.TEX", "");
    // The starting file is part of the result. The notes.txt that is passed along does not appear
    // in it.
    const QSet<QString> found = PLMCompileMultiMarkdown::latexInputTextFilesFromFiles(
        {QDir(folder.path()).filePath("leader.tex"), QDir(folder.path()).filePath("notes.txt")});
    QStringList names;
    for (const QString& path : found)
        names << QFileInfo(path).fileName();
    // A set has no order of its own. Sorting puts the capital O before the lower-case names.
    names.sort();
    EXPECT_EQ(names, (QStringList {"Other.TEX", "deeper.tex", "leader.tex", "packages.tex"}));
}

TEST_F(CompileMultiMarkdown, FullConversionRewritesOnlyTheItemsText)
{
    QFont bold(QStringLiteral("Liberation Serif"), 12);
    bold.setBold(true);
    // A run with an empty item name gets no item attribute and stands for text that does not come
    // from an item's own text.
    const auto run = [&](const QString& string, const QString& item) {
        Attributes attributes {{platform::FontAttributeName, bold}};
        if (!item.isEmpty())
            attributes.insert(PLMCompileMainTextOrNotesAttributeName, item);
        return AttributedString(string, attributes);
    };
    // Builds the same three bold lines anew for each setting, since the conversion changes the
    // text in place.
    const auto convert = [&](bool full) {
        setProjectOption(PLMCompileProjectConvertRichTextToMultiMarkdown, full);
        engine->setCompileFileType(30);
        MutableAttributedString text;
        text.append(run(QStringLiteral("Title\n"), {}));
        text.append(run(QStringLiteral("Strong words\n"), QStringLiteral("ITEM-1")));
        text.append(run(QStringLiteral("More strong\n"), QStringLiteral("ITEM-1")));
        engine->convertRichTextToMultiMarkdownIfNecessaryInText(text);
        return text.string();
    };
    const QString converted = convert(true);
    // The title is bold as well, but without the item attribute it gets no asterisks.
    EXPECT_TRUE(converted.startsWith(QStringLiteral("Title\n"))) << converted.toStdString();
    EXPECT_TRUE(converted.contains(QStringLiteral("**Strong words**"))) << converted.toStdString();
    // Two neighbouring bold paragraphs each get their own pair of asterisks, closed before the
    // line break, because Markdown emphasis does not reach across paragraphs.
    EXPECT_TRUE(converted.contains(QStringLiteral("**More strong**"))) << converted.toStdString();
    // With the option off the text stays as it was, and the bold is not written as markup.
    EXPECT_EQ(convert(false), QStringLiteral("Title\nStrong words\nMore strong\n"));
}

} // namespace compilemultimarkdowntest
