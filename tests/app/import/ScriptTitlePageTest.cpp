// The title page of an FDX or Fountain file becomes a "Title Page" text item before the script, whether the
// file is imported whole or split into scenes.
#include "ImportTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "support/ExternalTool.h"
#include "support/FountainJS.h"
#include "support/SharedFolder.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QXmlStreamReader>

namespace {

// The title page XML goes in after the script's Content and is inserted as it stands, so the
// argument has to be well-formed XML already. Because the page follows the script in the file, an
// importer that simply kept file order would put the "Title Page" item after the scene, which the
// tests would catch.
QByteArray titlePageFdx(const QString& titlePage)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><FinalDraft DocumentType=\"Script\" "
                           "Version=\"2\"><Content><Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text>"
                           "</Paragraph><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>")
        + titlePage + QStringLiteral("</FinalDraft>"))
        .toUtf8();
}

// The words of an FDX file's title page, read apart from the program's reader.
QStringList fdxTitlePageWords(const QByteArray& data)
{
    // The pieces come out in file order, split at white space inside each run of text. A word cut
    // by a change of run gives two pieces: runs "THE PL" and "AY" yield THE, PL, AY. Substring
    // matching in holdsInOrder still accepts that against "THE PLAY".
    QStringList words;
    QXmlStreamReader xml(data);
    // A stack of the open elements' names: pushed at a start tag, popped at its end tag. The test
    // below relies on it to tell the page's Content from the script's Content, which has the same
    // element name under another parent.
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            path << xml.name().toString();
        else if (xml.isEndElement())
            path.removeLast();
        // The page's own paragraphs, not its header and footer.
        if (xml.isStartElement() && path.endsWith(QStringLiteral("Text"))
            && path.mid(0, 3)
                == QStringList(
                    {QStringLiteral("FinalDraft"), QStringLiteral("TitlePage"), QStringLiteral("Content")})) {
            // readElementText reads on through the closing tag of Text, so the loop gets no end
            // element for it. The name pushed above therefore has to be popped by hand right
            // after; otherwise the stack would stay one too deep and later paths would carry
            // leftover names.
            words << xml.readElementText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            path.removeLast();
        }
    }
    return words;
}

// Every word, in order, somewhere in the item's text.
bool holdsInOrder(const QString& text, const QStringList& texts)
{
    // The search start moves past each match, so a word that comes twice in the list must come
    // twice in the text. Matching is by substring and an empty list is held by any text, which is
    // why the callers check separately that a title page was expected.
    qsizetype from = 0;
    for (const QString& part : texts) {
        from = text.indexOf(part, from);
        if (from < 0)
            return false;
        from += part.size();
    }
    return true;
}

// Every word somewhere among the words, as often as it comes (punctuation aside, which files put between
// runs of text as they like).
bool holdsAll(const QStringList& words, const QStringList& wanted)
{
    // Both lists are stripped by the same pattern before they are compared, so "(c)" counts as
    // "c", "title:" as "title", and a lone dash drops out of either side.
    static const QRegularExpression punctuation(QStringLiteral("[^\\w]"));
    const auto lettersOf = [](const QStringList& list) {
        QStringList letters;
        for (QString word : list) {
            // The loop variable is a copy because remove() changes the string in place; what is
            // left of it is the form that gets compared.
            if (!word.remove(punctuation).isEmpty())
                letters << word;
        }
        return letters;
    };
    // A working copy that shrinks by one entry per match, so repeats are counted: if "Long" is
    // wanted twice, one "Long" among the words is not enough. Order is not compared, and words
    // left over at the end are no failure, so a page may hold more than was asked for.
    QStringList left = lettersOf(words);
    for (const QString& word : lettersOf(wanted)) {
        if (!left.removeOne(word))
            return false;
    }
    return true;
}

// The folder of the peers' test files beside the source tree (or beside the folder of worktrees).
QString titlePagePeerFolder(const QString& name)
{
    // An empty path means the folder is not there; both callers test for that before they walk it
    // and then skip, or fail in CI.
    return testtools::sharedFolderPath(name);
}

// The structure a Fountain reader finds in a file: its title page fields ("key: value", keys in lower case,
// several lines joined by line feeds), its sections ("#" marks the level) and synopses in order ("= text"), and
// its other lines.
struct FountainParts {
    // Sorted by both readers before they return it, so that two readings, or a reading and a list
    // written by hand, can be compared with == whatever order the fields had in the file.
    QStringList titlePage;
    QStringList sectionsAndSynopses;
    QStringList body;
};

// As the program's own reader reads the file.
FountainParts ownReading(const QString& fountain)
{
    // The reader gives back one attributed text plus a map of title page fields. The fields come
    // from the map; the rest is cut into lines here and each line is sorted by the element type
    // found on its first character.
    FountainParts parts;
    QVariantMap titlePage;
    const platform::MutableAttributedString text = JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, {}, true, false, &titlePage);
    for (auto it = titlePage.cbegin(); it != titlePage.cend(); ++it)
        parts.titlePage << it.key().toLower() + QStringLiteral(": ") + it.value().toString();
    // The map is ordered by the keys as spelled, and lower-casing can change that order: "Title"
    // sorts before "author" in the map, but "title" comes after "author". Hence a sort of the
    // finished strings.
    parts.titlePage.sort();
    qsizetype start = 0;
    const QString& s = text.string();
    // The index runs one past the last character so that a final line without a line feed is still
    // taken. When the text does end in a line feed this yields one more line, an empty one, which
    // the blank-line test drops.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) != QLatin1Char('\n'))
            continue;
        const QString line = s.mid(start, i - start);
        // An empty line has no character of its own: start would point at its line feed, or past
        // the end of the text on the last round. The attribute is therefore read only when the
        // line holds something.
        const QString element
            = i > start ? text.attribute(JXFountainElementTypeAttributeName, start).toString() : QString();
        // The line is kept with its marks, such as "## Arrival" or "= Morning.", which is the form
        // fountainJSReading rebuilds from its tokens.
        if (element == QLatin1String("SectionMarker") || element == QLatin1String("Synopsis"))
            parts.sectionsAndSynopses << line;
        else if (!line.trimmed().isEmpty())
            parts.body << line;
        start = i + 1;
    }
    return parts;
}

// As fountain-js (installed by scripts/install-deps) reads the file; nothing when it is missing.
std::optional<FountainParts> fountainJSReading(const QString& fountain)
{
    // Having no second reader is reported as an empty optional, not as empty parts, so that
    // callers can tell "not checked" from "read and found nothing".
    if (!testtools::fountainJSAvailable())
        return std::nullopt;
    // The script prints one JSON object: the title page tokens as pairs of type and text, and the
    // others as triples of type, text and depth. A token without text or depth gets '' or 0, so
    // every entry has the same shape and the loops below can index it without checks.
    const testtools::ToolResult result = testtools::runFountainJS(
        QStringLiteral("const out=new Fountain().parse(src,true);"
                       "console.log(JSON.stringify({title:out.tokens.filter(t=>t.is_title).map(t=>[t.type,t.text]),"
                       "tokens:out.tokens.filter(t=>!t.is_title).map(t=>[t.type,t.text||'',t.depth||0])}));"),
        fountain);
    // A failed run is recorded but does not stop here; output that is no JSON then parses to an
    // empty object, and the parts come back empty.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(result.standardOutput).object();
    FountainParts parts;
    // The token type spells a key of several words with underscores, so "draft_date" becomes
    // "draft date" to agree with the lower-cased key of ownReading.
    for (const QJsonValue& field : read.value(QStringLiteral("title")).toArray())
        parts.titlePage << field.toArray().at(0).toString().replace(u'_', u' ') + QStringLiteral(": ")
                + field.toArray().at(1).toString();
    parts.titlePage.sort();
    for (const QJsonValue& value : read.value(QStringLiteral("tokens")).toArray()) {
        const QJsonArray token = value.toArray();
        const QString type = token.at(0).toString();
        // The marks are put back from the depth: depth 2 with the text "Arrival" gives "##
        // Arrival". Any change to the spelling here must be matched in ownReading, as the two
        // lists are compared as they are.
        if (type == QLatin1String("section"))
            parts.sectionsAndSynopses << QString(token.at(2).toInt(), u'#') + u' ' + token.at(1).toString();
        else if (type == QLatin1String("synopsis"))
            parts.sectionsAndSynopses << QStringLiteral("= ") + token.at(1).toString();
        else if (!token.at(1).toString().trimmed().isEmpty())
            parts.body << token.at(1).toString();
    }
    return parts;
}

// The texts of the paragraphs of one part of an FDX file ("Content" or "TitlePage/Content").
QStringList fdxParagraphs(const QByteArray& data, const QStringList& part)
{
    // The part is given without the root element, which is why the path is compared from index 1.
    // Depth decides what counts: for "Content" a wanted paragraph sits at path length 3
    // (FinalDraft, Content, Paragraph) and its Text at 4. Paragraphs nested deeper, such as those
    // in a scene's summary, are not listed.
    QStringList paragraphs;
    QXmlStreamReader xml(data);
    QStringList path;
    QString paragraph;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (xml.name() == QLatin1String("Paragraph"))
                paragraph.clear();
        } else if (xml.isEndElement()) {
            // Tested before the path is shortened, so the Paragraph being closed is still its last
            // entry and counts in the expected length.
            if (xml.name() == QLatin1String("Paragraph") && path.mid(1, part.size()) == part
                && path.size() == part.size() + 2)
                paragraphs << paragraph;
            path.removeLast();
        } else if (xml.isCharacters() && path.size() == part.size() + 3 && path.endsWith(QStringLiteral("Text"))
            && path.mid(1, part.size()) == part) {
            // Appended, since a paragraph may be split into several Text runs and one run may
            // arrive in several pieces. A paragraph without any text is still listed, as an empty
            // string.
            paragraph += xml.text().toString();
        }
    }
    return paragraphs;
}

} // namespace

// Runs one file through either of the two import calls and hands back just the items that import
// added, so the same expectations can be put to both. Its tests import repeatedly into one
// project; each call to imported() notes the child count first, and earlier items stay out of the
// result.
class ScriptTitlePage : public ScriptImportTest {
protected:
    // WholeFile makes one item of the script, Split makes an item per scene. A title page has to
    // behave alike on both.
    enum class Road { WholeFile, Split };

    // The items one road adds to the end of Research.
    PLMBinderDocumentList imported(const QString& path, Road road)
    {
        const PLMBinderDocumentPointer research = binder().researchFolder();
        // This count does double duty: it is the index at which the split import appends, and the
        // index of the first new item afterwards. The result is right only because both calls add
        // at the end, the other one through the index -1.
        const qsizetype before = research->childCount();
        if (road == Road::WholeFile)
            importer().importFiles_intoParent_atIndex({path}, research, -1);
        else
            importer().importAndSplitFile_intoParent_atIndex(path, research, before);
        PLMBinderDocumentList items;
        for (qsizetype i = before; i < research->childCount(); ++i)
            items << research->binderChildAtIndex(i);
        return items;
    }
};

TEST_F(ScriptTitlePage, ComesBeforeTheScriptOnBothRoads)
{
    // Each case is run once per road, and the expectations hold for both: startsWith on the script
    // text fits the whole file's item as well as the item of the first scene.
    struct Case {
        const char* name;
        const char* file;
        QByteArray data;
        QString titlePage; // empty: no title page item
        QString script; // the whole file's item, or the first scene's
    };
    // In the first case Author stands first in the file but is expected after Credit, and the
    // contact lines, indented by four spaces and by a tab, are both expected with three spaces.
    // The "CUT TO:" case has a line ending in a colon below a line of plain text, which must not
    // be taken for a key. A title page holding just a space counts as empty.
    const Case cases[] = {
        {"Fountain keys in the usual order, a value of several lines below its key", "Play.fountain",
            "Author: Someone\nTitle: The Play\nCredit: written by\nContact:\n    12 Long Road\n\tSmalltown\n"
            "Copyright: (c) 2026\n\nINT. HOUSE - DAY\n\nRain.\n",
            QStringLiteral("Title: The Play\nCredit: written by\nAuthor: Someone\nContact:\n   12 Long Road\n"
                           "   Smalltown\nCopyright: (c) 2026"),
            QStringLiteral("INT. HOUSE - DAY")},
        {"Fountain without a title page", "Plain.fountain", "INT. HOUSE - DAY\n\nRain.\n", QString(),
            QStringLiteral("INT. HOUSE - DAY")},
        {"Fountain whose first block is no title page", "Cut.fountain",
            "Rain falls.\nCUT TO:\n\nINT. HOUSE - DAY\n\nRain.\n", QString(), QStringLiteral("Rain falls.")},
        {"FDX", "Play.fdx",
            titlePageFdx(QStringLiteral("<TitlePage><Content><Paragraph Alignment=\"Center\"><Text>THE PLAY</Text>"
                                        "</Paragraph><Paragraph><Text>by Someone</Text></Paragraph></Content>"
                                        "</TitlePage>")),
            QStringLiteral("THE PLAY\nby Someone"), QStringLiteral("INT. HOUSE - DAY")},
        {"FDX with an empty title page", "Empty.fdx",
            titlePageFdx(QStringLiteral("<TitlePage><Content><Paragraph><Text> </Text></Paragraph></Content>"
                                        "</TitlePage>")),
            QString(), QStringLiteral("INT. HOUSE - DAY")},
    };
    for (const Road road : {Road::WholeFile, Road::Split}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (road == Road::Split ? ", split" : ", whole file"));
            const PLMBinderDocumentList items = imported(writeFile(QString::fromLatin1(c.file), c.data), road);
            ASSERT_FALSE(items.isEmpty());
            // Index of the first script item: 0 when no title page is expected, 1 when the title
            // page stands before it. The checks below the branch use it so that they serve both
            // kinds of case.
            qsizetype script = 0;
            if (!c.titlePage.isEmpty()) {
                ASSERT_GE(items.size(), 2);
                const PLMBinderDocumentPointer& titlePage = items.first();
                EXPECT_EQ(titlePage->title(), QStringLiteral("Title Page"));
                EXPECT_EQ(titlePage->type(), PLMBinderDocument::TextType);
                EXPECT_EQ(titlePage->textMode(), 0u);
                EXPECT_EQ(mainText(titlePage).trimmed(), c.titlePage);
                // The text kept for the search index is compared separately from the item's own
                // text, so an import that wrote one without the other fails here.
                EXPECT_EQ(indexedText(titlePage).trimmed(), c.titlePage);
                script = 1;
            }
            // Runs over all remaining items, which catches a second title page, or an unexpected
            // one in the cases that should have none.
            for (const PLMBinderDocumentPointer& item : items.mid(script))
                EXPECT_NE(item->title(), QStringLiteral("Title Page"));
            EXPECT_EQ(items.at(script)->textMode(), 1u);
            EXPECT_TRUE(mainText(items.at(script)).startsWith(c.script)) << mainText(items.at(script)).toStdString();
            // "Someone" is in the title pages of the cases and in none of the scripts, so finding
            // it in the script item would mean the title page was imported twice, once as script
            // text.
            EXPECT_FALSE(mainText(items.at(script)).contains(QLatin1String("Someone")));
        }
    }
}

// A title page in a file of a folder being imported comes in beside its script, inside that folder.
TEST_F(ScriptTitlePage, FollowsItsScriptIntoAFolder)
{
    // The outline names both the order and the nesting. Together with the check that Research grew
    // by one item, it rules out a title page left loose beside the folder.
    writeFile(QStringLiteral("Scripts/Play.fountain"), "Title: The Play\n\nINT. HOUSE - DAY\n\nRain.\n");
    const PLMBinderDocumentPointer research = binder().researchFolder();
    const qsizetype before = research->childCount();
    importer().importFiles_intoParent_atIndex({pathFor(QStringLiteral("Scripts"))}, research, -1);
    ASSERT_EQ(research->childCount(), before + 1);
    EXPECT_EQ(outline(research->binderChildAtIndex(before)), QStringLiteral("Scripts [Title Page, Play]"));
}

TEST_F(ScriptTitlePage, PeerFdxFilesKeepTheirTitlePages)
{
    // On a developer's machine the test is skipped without these files; in CI the macro turns the
    // same case into a failure.
    const QString folder = titlePagePeerFolder(QStringLiteral("peer6"));
    if (folder.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' test files (shared/peer6) are not beside the source tree";
    QDirIterator files(folder, {QStringLiteral("*.fdx")}, QDir::Files, QDirIterator::Subdirectories);
    qsizetype withTitlePages = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The expectation comes from the plain XML reading above, so a mistake in the importer's
        // FDX reader cannot hide by appearing on both sides of the comparison.
        const QStringList expected = fdxTitlePageWords(file.readAll());
        withTitlePages += expected.isEmpty() ? 0 : 1;
        for (const Road road : {Road::WholeFile, Road::Split}) {
            SCOPED_TRACE(path.toStdString() + (road == Road::Split ? ", split" : ", whole file"));
            const PLMBinderDocumentList items = imported(path, road);
            ASSERT_FALSE(items.isEmpty());
            const bool titlePage = items.first()->title() == QStringLiteral("Title Page");
            // Checked in both directions: words in the file demand an item, and a file without
            // words must not get one. The text is compared only when the item is there, because
            // otherwise the first item is the script itself.
            EXPECT_EQ(titlePage, !expected.isEmpty());
            if (titlePage)
                EXPECT_TRUE(holdsInOrder(mainText(items.first()), expected))
                    << mainText(items.first()).toStdString() << "\nexpected: " << expected.join(u'|').toStdString();
        }
    }
    // The set holds title pages at all, or the comparison proves nothing.
    EXPECT_GT(withTitlePages, 0);
}

// An imported script's title page goes out as the title page of its Fountain and FDX compiles, never as text of
// the script, and the sections and synopses of a Fountain file come back as sections and synopses at their levels.
class ScriptTitlePageCompile : public ScriptTitlePage {
protected:
    // These numbers go straight to setCompileFileType, which the fields test feeds with a cast
    // PLMCompileOutputType value. If that enum is renumbered, these two have to follow.
    static constexpr quint64 FDXType = 9;
    static constexpr quint64 FountainType = 10;

    // The file imported at the top of the draft (the draft's own items follow it).
    void importIntoDraft(const QString& name, const QByteArray& data, Road road)
    {
        // Index 0 matters: the compile settings are taken from a title page that opens the draft.
        // OutsideTheDraftChangesNoCompileSetting imports at index 1 and expects them untouched.
        const PLMBinderDocumentPointer draft = binder().draftFolder();
        if (road == Road::WholeFile)
            importer().importFiles_intoParent_atIndex({writeFile(name, data)}, draft, 0);
        else
            importer().importAndSplitFile_intoParent_atIndex(writeFile(name, data), draft, 0);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run and may fail as well.
        ASSERT_EQ(draft->binderChildAtIndex(0)->title(), QStringLiteral("Title Page"));
    }
    // The compiled file, with the settings the project keeps on disk (as a compile reads them).
    QByteArray compiled(quint64 type)
    {
        // Settings are loaded first and the type set after, so that nothing the load brings in
        // replaces the type asked for. Loading on each call also makes a change the import wrote
        // to disk count in the very next compile.
        PLMCompileDraftHelper& engine = document->compileDraftHelper();
        engine.loadLastUsedSettings();
        engine.setCompileFileType(type);
        const platform::MutableAttributedString text = engine.compiledAttributedString();
        // An FDX compile that yields no data becomes an empty array; the callers then find no
        // words and no body, and the failure shows up there.
        return type == FountainType
            ? PLMCompileScreenplayOutputs::fountainStringForCompiledText(engine, text).toUtf8()
            : PLMCompileScreenplayOutputs::FDXDataForCompiledText(engine, text).value_or(QByteArray());
    }
    // An FDX title page holding the words, and a body starting with the script, without the title page's lines
    // (the empty scenes that carry the titles and synopses of sections without text of their own go first).
    QByteArray expectFdxTitlePageAndBody(const QStringList& words, const QString& firstParagraph)
    {
        const QByteArray fdx = compiled(FDXType);
        // Words are compared without regard to order or line breaks, since a title page rebuilt
        // for FDX need not break its lines where the imported one did.
        EXPECT_TRUE(holdsAll(fdxTitlePageWords(fdx), words)) << fdx.toStdString();
        QStringList body = fdxParagraphs(fdx, {QStringLiteral("Content")});
        while (!body.isEmpty() && body.first().isEmpty())
            body.removeFirst();
        EXPECT_FALSE(body.isEmpty()) << fdx.toStdString();
        // The expectation above does not end the function, and first() on an empty list is not
        // allowed, so it returns early with what was compiled.
        if (body.isEmpty())
            return fdx;
        EXPECT_EQ(body.first(), firstParagraph);
        // "Title Page" would show that the item's title was printed, "Smalltown" that its text
        // was. Both sample scripts end their contact address with that word.
        for (const QString& line : {QStringLiteral("Title Page"), QStringLiteral("Smalltown")})
            EXPECT_FALSE(body.join(u'\n').contains(line)) << body.join(u'\n').toStdString();
        return fdx;
    }
    // A Fountain title page of the fields, and a body starting with the script, without the title page's lines
    // and without a section or synopsis forced into action.
    FountainParts expectFountainTitlePageAndBody(const QStringList& fields, const QString& firstLine)
    {
        const QString out = QString::fromUtf8(compiled(FountainType));
        const FountainParts own = ownReading(out);
        // An exact comparison, so the expected fields have to be written with lower-case keys and
        // in sorted order, as ownReading returns them.
        EXPECT_EQ(own.titlePage, fields) << out.toStdString();
        EXPECT_FALSE(own.body.isEmpty());
        if (!own.body.isEmpty())
            EXPECT_EQ(own.body.first(), firstLine) << out.toStdString();
        // In Fountain a leading "!" forces a line to be action. "!#" or "!=" would mean a section
        // or synopsis was written out as ordinary text and its structure lost.
        for (const QString& line : own.body)
            EXPECT_FALSE(line.contains(QLatin1String("Title Page")) || line.contains(QLatin1String("Smalltown"))
                || line.startsWith(QLatin1String("!#")) || line.startsWith(QLatin1String("!=")))
                << out.toStdString();
        // The second reader guards against the writer and the program's own reader sharing the
        // same misreading. Without fountain-js this half is passed over locally, but counts as a
        // failure in CI.
        const std::optional<FountainParts> js = fountainJSReading(out);
        if (!js && qEnvironmentVariableIsSet("CI"))
            ADD_FAILURE() << "node with fountain-js is missing in CI ($PLM_NODE_MODULES)";
        if (js) {
            EXPECT_EQ(js->titlePage, fields) << out.toStdString();
            // The two readers are compared with each other, not with a fixed list, because the
            // compile also prints sections for the draft's own items.
            EXPECT_EQ(js->sectionsAndSynopses, own.sectionsAndSynopses) << out.toStdString();
            EXPECT_FALSE(js->body.isEmpty());
            if (!js->body.isEmpty())
                EXPECT_EQ(js->body.first(), firstLine) << out.toStdString();
        }
        return own;
    }

    // Built around the awkward structure: sections at three levels without text of their own
    // before the first scene, synopses directly below sections, and a section standing between two
    // scenes.
    const QByteArray fountain = "Title: The Long Night\nCredit: written by\nAuthor: Ann Writer\n"
                                "Contact:\n    12 Long Road\n    Smalltown\nDraft date: 1 May 2026\n\n"
                                "# Act One\n\n= The storm begins.\n\n## Arrival\n\n### The Door\n\n= Anna knocks.\n\n"
                                "INT. HOUSE - NIGHT\n\nRain hammers the windows.\n\nANNA\nLet me in.\n\n"
                                "# Act Two\n\n= Morning.\n\nEXT. GARDEN - DAY\n\nBirds sing.\n";
    // Must stay in sorted order, and the contact value is joined by a line feed without the indent
    // it has in the file.
    const QStringList fountainFields {QStringLiteral("author: Ann Writer"),
        QStringLiteral("contact: 12 Long Road\nSmalltown"), QStringLiteral("credit: written by"),
        QStringLiteral("draft date: 1 May 2026"), QStringLiteral("title: The Long Night")};
    // "Long" is listed twice on purpose, once from the title and once from the address; holdsAll
    // then demands it twice.
    const QStringList fountainWords {QStringLiteral("The"), QStringLiteral("Long"), QStringLiteral("Night"),
        QStringLiteral("written"), QStringLiteral("by"), QStringLiteral("Ann"), QStringLiteral("Writer"),
        QStringLiteral("12"), QStringLiteral("Long"), QStringLiteral("Road"), QStringLiteral("Smalltown"),
        QStringLiteral("1"), QStringLiteral("May"), QStringLiteral("2026")};
    // FDX names no fields, just paragraphs. The Fountain compile has to work them out: the centred
    // lines are expected as title, credit and author, and the two uncentred lines together as one
    // contact.
    const QByteArray fdx = titlePageFdx(
        QStringLiteral("<TitlePage><Content><Paragraph Alignment=\"Center\"><Text>THE PLAY</Text></Paragraph>"
                       "<Paragraph Alignment=\"Center\"><Text>Written by</Text></Paragraph><Paragraph "
                       "Alignment=\"Center\"><Text>Ann Writer</Text></Paragraph><Paragraph><Text>12 Long Road</Text>"
                       "</Paragraph><Paragraph><Text>Smalltown</Text></Paragraph></Content></TitlePage>"));
    const QStringList fdxWords {QStringLiteral("THE"), QStringLiteral("PLAY"), QStringLiteral("Written"),
        QStringLiteral("by"), QStringLiteral("Ann"), QStringLiteral("Writer"), QStringLiteral("12"),
        QStringLiteral("Long"), QStringLiteral("Road"), QStringLiteral("Smalltown")};
    // The keys are lower case, but the values keep the capitals of the file, as in "Written by"
    // and "THE PLAY".
    const QStringList fdxFields {QStringLiteral("author: Ann Writer"),
        QStringLiteral("contact: 12 Long Road\nSmalltown"), QStringLiteral("credit: Written by"),
        QStringLiteral("title: THE PLAY")};
};

TEST_F(ScriptTitlePageCompile, FountainFileWhole)
{
    importIntoDraft(QStringLiteral("Play.fountain"), fountain, Road::WholeFile);
    const FountainParts own = expectFountainTitlePageAndBody(fountainFields, QStringLiteral("INT. HOUSE - NIGHT"));
    // The item's title comes first, as its own section, the file's sections and synopses inside it.
    const QStringList structure {QStringLiteral("# Play"), QStringLiteral("# Act One"),
        QStringLiteral("= The storm begins."), QStringLiteral("## Arrival"), QStringLiteral("### The Door"),
        QStringLiteral("= Anna knocks."), QStringLiteral("# Act Two"), QStringLiteral("= Morning.")};
    // "Play" is the item's title, taken from the file name. It stands at level one, and "Act One"
    // is expected to stay at level one below it, not to sink to "##". Just the first eight entries
    // are compared, since the draft's other items add theirs.
    EXPECT_EQ(own.sectionsAndSynopses.mid(0, structure.size()), structure);
    // In FDX every section and synopsis goes into the properties of the scene it stands before, in order: the
    // item's title (or the first section) is the scene's title, the others are paragraphs of its summary.
    const QString fdxOut
        = QString::fromUtf8(expectFdxTitlePageAndBody(fountainWords, QStringLiteral("INT. HOUSE - NIGHT")));
    // Group 2 is the title and group 3 the content. The whole Title attribute is optional, so a
    // scene without one still matches and its summary is still read. The content match is lazy to
    // stop at the first closing tag, and the dot must match line feeds because the element runs
    // over several lines.
    static const QRegularExpression properties(
        QStringLiteral("<SceneProperties( Title=\"([^\"]*)\")?>(.*?)</SceneProperties>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression summaryText(QStringLiteral("<Text[^>]*>([^<]*)</Text>"));
    QStringList sceneProperties;
    // Title first, then the summary's paragraphs, scene by scene. The first scene gives "Play" and
    // the five entries from "Act One" to "Anna knocks."; the second gives "Act Two" and
    // "Morning.", which makes the eight compared below.
    for (auto it = properties.globalMatch(fdxOut); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(2).isEmpty())
            sceneProperties << match.captured(2);
        for (auto text = summaryText.globalMatch(match.captured(3)); text.hasNext();)
            sceneProperties << text.next().captured(1);
    }
    // The draft's own items follow the script.
    EXPECT_EQ(sceneProperties.mid(0, 8),
        QStringList({QStringLiteral("Play"), QStringLiteral("Act One"), QStringLiteral("The storm begins."),
            QStringLiteral("Arrival"), QStringLiteral("The Door"), QStringLiteral("Anna knocks."),
            QStringLiteral("Act Two"), QStringLiteral("Morning.")}))
        << fdxOut.toStdString();
}

TEST_F(ScriptTitlePageCompile, FountainFileSplit)
{
    importIntoDraft(QStringLiteral("Play.fountain"), fountain, Road::Split);
    const FountainParts own = expectFountainTitlePageAndBody(fountainFields, QStringLiteral("INT. HOUSE - NIGHT"));
    // Splitting gives each scene its own item, so this test asks just that no synopsis gets lost;
    // neither their order nor the exact list of sections is fixed.
    for (const QString& synopsis :
        {QStringLiteral("= Anna knocks."), QStringLiteral("= Morning."), QStringLiteral("= The storm begins.")})
        EXPECT_TRUE(own.sectionsAndSynopses.join(u'\n').contains(synopsis))
            << own.sectionsAndSynopses.join(u'|').toStdString();
    expectFdxTitlePageAndBody(fountainWords, QStringLiteral("INT. HOUSE - NIGHT"));
}

TEST_F(ScriptTitlePageCompile, FdxFileWhole)
{
    importIntoDraft(QStringLiteral("Play.fdx"), fdx, Road::WholeFile);
    expectFdxTitlePageAndBody(fdxWords, QStringLiteral("INT. HOUSE - DAY"));
    // The crossing of formats: a title page that came in as bare FDX paragraphs has to leave as
    // named Fountain fields.
    expectFountainTitlePageAndBody(fdxFields, QStringLiteral("INT. HOUSE - DAY"));
}

TEST_F(ScriptTitlePageCompile, FdxFileSplit)
{
    // The sample has one scene, so the split yields a single script item, and the expectations are
    // those of the whole file.
    importIntoDraft(QStringLiteral("Play.fdx"), fdx, Road::Split);
    expectFdxTitlePageAndBody(fdxWords, QStringLiteral("INT. HOUSE - DAY"));
    expectFountainTitlePageAndBody(fdxFields, QStringLiteral("INT. HOUSE - DAY"));
}

// A centred line that begins with "#" is no section between its "> " and " <": the Fountain compile writes it
// without a forcing mark (which outside readers print), and the file it writes imports with the line centred.
TEST_F(ScriptTitlePageCompile, ACentredLineBeginningWithAHashGoesOutWithoutAMark)
{
    importIntoDraft(QStringLiteral("Wall.fountain"),
        "Title: The Wall\n\nEXT. WALL - NIGHT\n\n> # 2 - the wall holds <\n\nRain.\n", Road::WholeFile);
    const QString out = QString::fromUtf8(compiled(FountainType));
    const QString centred = QStringLiteral("> # 2 - the wall holds <");
    // Compared as an entire line of the output, so a mark in front of it or a change to the
    // spacing inside the angle brackets fails.
    EXPECT_TRUE(out.split(u'\n').contains(centred)) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("!# 2"))) << out.toStdString();
    // Both readers take the angle brackets off, so the body line to look for is the bare text.
    EXPECT_TRUE(ownReading(out).body.contains(QStringLiteral("# 2 - the wall holds"))) << out.toStdString();
    const std::optional<FountainParts> js = fountainJSReading(out);
    if (!js && qEnvironmentVariableIsSet("CI"))
        ADD_FAILURE() << "node with fountain-js is missing in CI ($PLM_NODE_MODULES)";
    if (js)
        EXPECT_TRUE(js->body.contains(QStringLiteral("# 2 - the wall holds"))) << out.toStdString();

    // The second import goes to Research, apart from the first one in the draft, and the result
    // holds just its own items. The script is the last of them, as the title page written from
    // "The Wall" comes before it.
    const PLMBinderDocumentList again
        = imported(writeFile(QStringLiteral("Out.fountain"), out.toUtf8()), Road::WholeFile);
    ASSERT_FALSE(again.isEmpty());
    const PLMBinderDocumentPointer script = again.last();
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(script);
    ASSERT_TRUE(storage);
    const qsizetype at = storage->string().indexOf(QStringLiteral("# 2 - the wall holds"));
    // The index is used right below to read characters and attributes, so a line that was not
    // found has to end the test here.
    ASSERT_GE(at, 0) << storage->string().toStdString();
    EXPECT_EQ(at == 0 || storage->string().at(at - 1) == u'\n', true) << "the line begins its paragraph";
    // Centring is carried by the paragraph style, not by characters in the text, so it is read
    // from the attribute at the line's first character.
    EXPECT_EQ(
        storage->attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Center);
}

// A title page that does not open the draft leaves the compiles' title pages as they were.
TEST_F(ScriptTitlePageCompile, OutsideTheDraftChangesNoCompileSetting)
{
    PLMCompileDraftHelper& engine = document->compileDraftHelper();
    engine.loadLastUsedSettings();
    // A copy made before either import, so the later settings are compared with a state the
    // imports cannot have touched.
    const QVariantMap before = engine.projectCompileOptions();
    imported(writeFile(QStringLiteral("Other.fountain"), "Title: Other\n\nINT. A - DAY\n"), Road::WholeFile);
    // Index 1 puts this title page behind the draft's first item. It is in the draft, but does not
    // open it.
    importer().importFiles_intoParent_atIndex(
        {writeFile(QStringLiteral("Late.fountain"), "Title: Late\n\nINT. B - DAY\n")}, binder().draftFolder(), 1);
    // Loaded again because an import writes its change to the project's settings file; without
    // this a wrong write could go unnoticed.
    engine.loadLastUsedSettings();
    EXPECT_EQ(engine.projectCompileOptions().value(PLMCompileProjectFountainTitlePageMetaData),
        before.value(PLMCompileProjectFountainTitlePageMetaData));
    EXPECT_EQ(engine.projectCompileOptions().value(PLMCompileProjectFDXFirstPageIsTitle),
        before.value(PLMCompileProjectFDXFirstPageIsTitle));
}

// The Fountain and FDX files of the peers' suites (shared/peer8): each imports whole and split without an
// alert, and a title page it brings goes out whole as the title page of the Fountain and FDX compiles.
TEST_F(ScriptTitlePageCompile, PeerScriptsKeepTheirTitlePagesThroughACompile)
{
    const QString peer8 = titlePagePeerFolder(QStringLiteral("peer8"));
    if (peer8.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' test files (shared/peer8) are not beside the source tree";
    struct Script {
        QString name;
        QByteArray data;
    };
    QList<Script> scripts;
    QDirIterator files(QDir(peer8).filePath(QStringLiteral("scripttool/testdata")),
        {QStringLiteral("*.fdx"), QStringLiteral("*.fountain")}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        scripts.append({QFileInfo(file.fileName()).fileName(), file.readAll()});
    }
    // Jouvence's cases are Fountain texts in YAML documents, each with the title page its reader finds.
    const testtools::ToolResult cases = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys,glob,json,yaml\n"
                           "print(json.dumps([d['in'] for f in sorted(glob.glob(sys.argv[1]+'/*.yaml')) "
                           "for d in yaml.safe_load_all(open(f)) if d and d.get('in') is not None]))"),
            QDir(peer8).filePath(QStringLiteral("jouvence/tests"))});
    if (cases.exitCode != 0)
        SKIP_OR_FAIL_IN_CI() << "python3 with its yaml module reads Jouvence's cases: "
                             << cases.standardError.toStdString();
    // The files are read in sorted order, so the number in a name such as "jouvence-7.fountain"
    // points to the same case on each run and a failure can be traced back.
    const QJsonArray jouvence = QJsonDocument::fromJson(cases.standardOutput).array();
    // An exact count, so a case dropped while reading the YAML shows up. With these 46, the lower
    // bound below requires at least 15 files from the other folder.
    EXPECT_EQ(jouvence.size(), 46);
    for (qsizetype i = 0; i < jouvence.size(); ++i)
        scripts.append({QStringLiteral("jouvence-%1.fountain").arg(i), jouvence.at(i).toString().toUtf8()});
    EXPECT_GT(scripts.size(), 60);

    qsizetype withTitlePages = 0;
    for (const Script& script : std::as_const(scripts)) {
        SCOPED_TRACE(script.name.toStdString());
        const bool isFdx = script.name.endsWith(QLatin1String(".fdx"));
        // Words are gathered for both formats, but fields just for Fountain, where the file names
        // them. An empty list of words means that the file brings no title page to follow through
        // the compile.
        QStringList words;
        QStringList fields;
        if (isFdx) {
            words = fdxTitlePageWords(script.data);
        } else if (const std::optional<QVariantMap> metaData
            = JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(QString::fromUtf8(script.data))) {
            for (auto it = metaData->cbegin(); it != metaData->cend(); ++it) {
                fields << it.key().toLower() + QStringLiteral(": ") + it.value().toString();
                words << it.value().toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            }
            fields.sort();
        }
        for (const Road road : {Road::WholeFile, Road::Split}) {
            const PLMBinderDocumentPointer draft = binder().draftFolder();
            const qsizetype before = draft->childCount();
            const QString path = writeFile(QStringLiteral("peer/") + script.name, script.data);
            if (road == Road::WholeFile) {
                importer().importFiles_intoParent_atIndex({path}, draft, 0);
                EXPECT_TRUE(importer().lastImportResultsMessage().isEmpty())
                    << importer().lastImportResultsMessage().toStdString();
            } else {
                importer().importAndSplitFile_intoParent_atIndex(path, draft, 0);
            }
            // A file that is blank throughout may add nothing; any other has to leave at least one
            // item.
            if (!script.data.trimmed().isEmpty())
                EXPECT_GT(draft->childCount(), before) << (road == Road::Split ? "split" : "whole file");
            // The next file's compile holds its own script only.
            const qsizetype added = draft->childCount() - before;
            // The guard runs when each pass ends, also by way of the continue below. Everything
            // was imported at index 0, so removing the first child as often as items were added
            // takes out exactly those and leaves the draft's own.
            const auto takeOut = qScopeGuard([&] {
                for (qsizetype i = 0; i < added; ++i)
                    draft->removeChildAtIndex(0);
            });
            if (words.isEmpty() || draft->binderChildAtIndex(0)->title() != QStringLiteral("Title Page"))
                continue;
            // Counted once per road, so a file kept on both roads adds two. The bound at the end,
            // more than 4, thus needs at least three different files.
            withTitlePages += 1;
            const QByteArray fdxOut = compiled(FDXType);
            EXPECT_TRUE(holdsAll(fdxTitlePageWords(fdxOut), words))
                << words.join(u'|').toStdString() << "\n"
                << fdxTitlePageWords(fdxOut).join(u'|').toStdString();
            const QString fountainOut = QString::fromUtf8(compiled(FountainType));
            const FountainParts own = ownReading(fountainOut);
            // For an FDX script there are no field names to compare with, so the word check after
            // this has to do for it.
            if (!isFdx)
                EXPECT_EQ(own.titlePage, fields) << fountainOut.toStdString();
            // The joined fields also contain the keys, which does no harm as holdsAll ignores
            // surplus words; it also drops the empty pieces this split may leave.
            EXPECT_TRUE(holdsAll(own.titlePage.join(u' ').split(QRegularExpression(QStringLiteral("\\s+"))), words))
                << fountainOut.toStdString();
        }
    }
    EXPECT_GT(withTitlePages, 4);
}
