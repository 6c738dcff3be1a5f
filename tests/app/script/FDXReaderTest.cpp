// The FDX reader on hand-written files: paragraphs and their separators, runs, capitals, dual dialogue,
// script notes, scene properties, title page, element settings, revisions, smart type, header and footer,
// page layout, splitting, and files that are hostile, cut short or read after a failed pass.

#include "app/script/JXFDXConverter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "support/FinalDraftFiles.h"

#include <QColor>
#include <QFile>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::ParagraphStyle;

namespace {

using testtools::fdx;

// The markup goes in as it stands, without escaping or checking, so a caller passing unclosed
// elements gets a document that is not well formed. The test of failed reads relies on this.
QByteArray content(const QString& paragraphs)
{
    return fdx(QStringLiteral("<Content>") + paragraphs + QStringLiteral("</Content>"));
}

// An index without a paragraph style gives a default-constructed ParagraphStyle, because value()
// on an invalid variant does so. Tests that care whether an attribute is there at all ask
// isValid() instead.
ParagraphStyle styleAt(const AttributedString& text, qsizetype index)
{
    return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

// Asks a new converter that has read no file, so the expected style is the converter's own setting
// for the type and not one taken from the document under test.
ParagraphStyle typeStyle(const char* type)
{
    return JXFDXConverter()
        .elementAttributesForType(QString::fromLatin1(type))
        .value(platform::ParagraphStyleAttributeName)
        .value<ParagraphStyle>();
}

// Where there is no note the result is an empty map, so a lookup in it finds no text and no
// colour.
QVariantMap noteAt(const AttributedString& text, qsizetype index)
{
    return text.attribute(FDXScriptNoteAttributeName, index).toMap();
}

// The text of a note is itself an AttributedString stored in the map; this drops its attributes
// and leaves plain characters to compare.
QString noteText(const QVariantMap& note)
{
    return note.value(FDXScriptNoteTextKey).value<AttributedString>().string();
}

} // namespace

TEST(FDXReader, ParagraphsRunsAndCapitals)
{
    // The name is printed when a check fails. The expected text is a QString because one row needs
    // QChar::LineSeparator, which Latin-1 cannot hold.
    struct Case {
        const char* name;
        const char* paragraphs;
        QString expected;
    };
    // Line feeds stand between paragraphs and not after the last, so three paragraphs give two. A
    // line feed inside a run must not look like such a boundary and turns into a line separator. A
    // Character run without a Style attribute takes the capitals of its element, while
    // Style="Bold" replaces that setting and leaves "anna" alone. Style names match in any case:
    // "allcaps" works like "AllCaps".
    const Case cases[] = {
        {"an empty paragraph between two",
            "<Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE</Text></Paragraph><Paragraph Type=\"Action\"/>"
            "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>",
            QStringLiteral("INT. HOUSE\n\nRain.")},
        {"a line feed inside a run", "<Paragraph Type=\"Action\"><Text>one\ntwo</Text></Paragraph>",
            QStringLiteral("one") + QChar::LineSeparator + QStringLiteral("two")},
        {"capitals of the element", "<Paragraph Type=\"Character\"><Text>anna</Text></Paragraph>",
            QStringLiteral("ANNA")},
        {"a style keeps the case", "<Paragraph Type=\"Character\"><Text Style=\"Bold\">anna</Text></Paragraph>",
            QStringLiteral("anna")},
        {"AllCaps in the style", "<Paragraph Type=\"Action\"><Text Style=\"allcaps\">loud</Text></Paragraph>",
            QStringLiteral("LOUD")},
        {"runs join", "<Paragraph Type=\"Action\"><Text>A </Text><Text Style=\"Italic\">b</Text></Paragraph>",
            QStringLiteral("A b")},
    };
    // A new converter for each row keeps a result from one row out of the next. The two ASSERT
    // lines end the whole test on failure, which also protects the dereference after them.
    for (const Case& c : cases) {
        JXFDXConverter converter;
        ASSERT_TRUE(converter.setAttributedStringFromFDXData(content(QString::fromLatin1(c.paragraphs)))) << c.name;
        ASSERT_TRUE(converter.attributedString()) << c.name;
        EXPECT_EQ(converter.attributedString()->string(), c.expected) << c.name;
    }

    JXFDXConverter converter;
    converter.setAttributedStringFromFDXData(content(QString::fromLatin1(cases[0].paragraphs)));
    const AttributedString& text = *converter.attributedString();
    // "INT. HOUSE" fills indexes 0 to 9, the two line feeds are at 10 and 11, and "Rain." starts
    // at 12. The checks below use these positions, so a change to the first row of the table moves
    // them.
    EXPECT_EQ(styleAt(text, 0), typeStyle("Scene Heading"));
    EXPECT_EQ(text.attribute(FDXElementTypeAttributeName, 0).toString(), QStringLiteral("Scene Heading"));
    // The second line feed (of the empty paragraph) carries the script font and the heading's style.
    EXPECT_EQ(styleAt(text, 11), typeStyle("Scene Heading"));
    EXPECT_TRUE(text.attribute(platform::FontAttributeName, 11).isValid());
    // The first character after the empty paragraph must switch to the Action style; the heading's
    // style may not run on past the line feeds.
    EXPECT_EQ(styleAt(text, 12), typeStyle("Action"));
    EXPECT_EQ(text.attribute(FDXElementTypeAttributeName, 12).toString(), QStringLiteral("Action"));
}

TEST(FDXReader, DualDialogueNewPagesAndBookmarks)
{
    JXFDXConverter converter;
    // The Action paragraph around DualDialogue is a mere container. The four paragraphs inside it
    // join the script as ordinary ones, and "YES" in capitals counts as true.
    ASSERT_TRUE(converter.setAttributedStringFromFDXData(content(
        QStringLiteral("<Paragraph Type=\"Action\" StartsNewPage=\"YES\" Bookmark=\"b1\"><Text>Go.</Text></Paragraph>"
                       "<Paragraph Type=\"Action\"><DualDialogue>"
                       "<Paragraph Type=\"Character\"><Text>ANNA</Text></Paragraph>"
                       "<Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph>"
                       "<Paragraph Type=\"Character\"><Text>BOB</Text></Paragraph>"
                       "<Paragraph Type=\"Dialogue\"><Text>Yo.</Text></Paragraph>"
                       "</DualDialogue></Paragraph>"
                       "<Paragraph Type=\"Action\"><Text>End.</Text></Paragraph>"))));
    const AttributedString& text = *converter.attributedString();
    // Six paragraphs with text give five line feeds. An extra one before ANNA or after "Yo." would
    // mean that the container had been counted as a paragraph.
    EXPECT_EQ(text.string(), QStringLiteral("Go.\nANNA\nHi.\nBOB\nYo.\nEnd."));
    EXPECT_TRUE(text.attribute(FDXStartsNewPageAttributeName, 0).toBool());
    EXPECT_EQ(text.attribute(FDXBookmarkAttributeName, 0).toString(), QStringLiteral("b1"));
    // The mark has to reach all four nested paragraphs, both speakers and both speeches, so it is
    // checked at the first character of each.
    for (const char* word : {"ANNA", "Hi.", "BOB", "Yo."}) {
        const qsizetype at = text.string().indexOf(QString::fromLatin1(word));
        EXPECT_TRUE(text.attribute(FDXDualDialogueAttributeName, at).toBool()) << word;
    }
    // Both marks must stop with their own paragraphs: the dual dialogue flag is cleared when the
    // block closes, and the page break of "Go." does not reach later text.
    EXPECT_FALSE(text.attribute(FDXDualDialogueAttributeName, text.string().indexOf(QStringLiteral("End"))).toBool());
    EXPECT_FALSE(text.attribute(FDXStartsNewPageAttributeName, text.string().indexOf(QStringLiteral("End"))).toBool());

    // A block that opens the script adds no empty paragraph before it.
    JXFDXConverter first;
    first.setAttributedStringFromFDXData(content(QStringLiteral(
        "<Paragraph Type=\"Action\"><DualDialogue><Paragraph Type=\"Character\"><Text>ANNA</Text></Paragraph>"
        "</DualDialogue></Paragraph>")));
    EXPECT_EQ(first.attributedString()->string(), QStringLiteral("ANNA"));
}

TEST(FDXReader, ScriptNotesAndSceneProperties)
{
    JXFDXConverter converter;
    // The heading carries scene properties and two notes ahead of its text, so the reader has to
    // hold them until the characters they belong to arrive. Colours have four hexadecimal digits
    // per channel: FFFF 0000 0000 is pure red.
    ASSERT_TRUE(converter.setAttributedStringFromFDXData(content(QStringLiteral(
        "<Paragraph Type=\"Scene Heading\">"
        "<SceneProperties Title=\"Arrival\"><Summary><Paragraph><Text>Anna comes.</Text></Paragraph></Summary>"
        "</SceneProperties>"
        "<ScriptNote Color=\"#FFFF00000000\"><Paragraph><Text>first</Text></Paragraph></ScriptNote>"
        "<ScriptNote Color=\"#00000000FFFF\"><Paragraph><Text>second</Text></Paragraph></ScriptNote>"
        "<Text>INT. HOUSE</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><ScriptNote Color=\"#000000000000\"><Paragraph><Text>plain</Text></Paragraph>"
        "</ScriptNote><Text>Rain.</Text></Paragraph>"))));
    const AttributedString& text = *converter.attributedString();
    // Neither the summary nor the notes may leak into the script, although both are built from the
    // same Paragraph and Text elements as the script itself.
    ASSERT_EQ(text.string(), QStringLiteral("INT. HOUSE\nRain."));
    // Index 9 is the last character of the heading and index 10 the line feed, so this pair of
    // positions shows where the range ends. Two notes on one paragraph become one, with an empty
    // line between their texts.
    const QVariantMap joined = noteAt(text, 9);
    EXPECT_EQ(noteText(joined), QStringLiteral("first\n\nsecond"));
    // The first note's colour wins; the blue of the second is dropped when they are joined.
    EXPECT_EQ(joined.value(FDXScriptNoteColorKey).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(text.attribute(FDXScriptNoteAttributeName, 10).isValid()); // not on the separator
    const QVariantMap plain = noteAt(text, text.length() - 1);
    EXPECT_EQ(noteText(plain), QStringLiteral("plain"));
    // Black counts as no colour, so the key is left out instead of being stored with a black
    // value.
    EXPECT_FALSE(plain.contains(FDXScriptNoteColorKey));

    // The values in this map differ in kind: Title is a plain string, while Summary keeps its
    // formatting as an AttributedString.
    const QVariantMap scene = text.attribute(FDXScenePropertiesAttributeName, 0).toMap();
    EXPECT_EQ(scene.value(QStringLiteral("Title")).toString(), QStringLiteral("Arrival"));
    EXPECT_EQ(scene.value(QStringLiteral("Summary")).value<AttributedString>().string(), QStringLiteral("Anna comes."));
    EXPECT_TRUE(text.attribute(FDXScenePropertiesAttributeName, 9).isValid());
    EXPECT_FALSE(text.attribute(FDXScenePropertiesAttributeName, 10).isValid());

    // As a screenwriting program writes them: an empty title, scene arc beats before the summary, white space
    // between the elements and a formatted summary paragraph.
    JXFDXConverter written;
    ASSERT_TRUE(written.setAttributedStringFromFDXData(content(QStringLiteral(
        "<Paragraph Number=\"1\" Type=\"Scene Heading\">\n  <SceneProperties Length=\"1/8\" Page=\"1\" Title=\"\">\n"
        "    <SceneArcBeats>\n      <CharacterArcBeat Name=\"ANNA\">\n        <Paragraph Alignment=\"Left\">\n"
        "          <Text></Text>\n        </Paragraph>\n      </CharacterArcBeat>\n    </SceneArcBeats>\n"
        "    <Summary>\n      <Paragraph Alignment=\"Left\" FirstIndent=\"0.00\" Leading=\"Regular\" "
        "LeftIndent=\"0.00\" RightIndent=\"1.39\" SpaceBefore=\"0\" Spacing=\"1\" StartsNewPage=\"No\">\n"
        "        <Text AdornmentStyle=\"0\" Font=\"Helvetica\" RevisionID=\"0\" Size=\"12\" Style=\"\">Anna comes "
        "home.</Text>\n      </Paragraph>\n    </Summary>\n  </SceneProperties>\n  <Text>INT. HOUSE</Text>\n"
        "</Paragraph>\n<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>"))));
    const AttributedString& writtenText = *written.attributedString();
    // The indentation between elements and the empty paragraph of the arc beat must add neither
    // characters nor line feeds to the script.
    EXPECT_EQ(writtenText.string(), QStringLiteral("INT. HOUSE\nRain."));
    EXPECT_EQ(writtenText.attribute(FDXScenePropertiesAttributeName, 0)
                  .toMap()
                  .value(QStringLiteral("Summary"))
                  .value<AttributedString>()
                  .string(),
        QStringLiteral("Anna comes home."));

    // Notes on an empty first paragraph wait for the first character instead of being lost.
    JXFDXConverter empty;
    empty.setAttributedStringFromFDXData(content(QStringLiteral(
        "<Paragraph Type=\"Action\"><ScriptNote><Paragraph><Text>early</Text></Paragraph></ScriptNote></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>Later.</Text></Paragraph>")));
    ASSERT_TRUE(empty.attributedString());
    // The check covers the note at index 0 and not the whole string, so this test does not settle
    // whether the empty paragraph leaves a line feed behind.
    EXPECT_EQ(noteText(noteAt(*empty.attributedString(), 0)), QStringLiteral("early"));
}

TEST(FDXReader, TitlePageElementSettingsRevisionsAndNames)
{
    // One document with every section the full load has to fill. The title page has a Content
    // element of its own, after that of the script, and the two must be kept apart.
    const QByteArray data = fdx(QStringLiteral(
        "<ElementSettings Type=\"Scene Heading\"><FontSpec Style=\"Bold+AllCaps\" Size=\"12\"/>"
        "<ParagraphSpec Alignment=\"Left\" LeftIndent=\"1.50\" FirstIndent=\"0.00\" RightIndent=\"7.50\" "
        "SpaceBefore=\"24\"/><Behavior PaginateAs=\"Scene Heading\" ReturnKey=\"Action\" Shortcut=\"1\"/>"
        "</ElementSettings>"
        "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. A</Text></Paragraph></Content>"
        "<Revisions><Revision Color=\"#00000000FFFF\" ID=\"1\"/><Revision ID=\"2\"/></Revisions>"
        "<SmartType><Characters><Character>ANNA</Character><Character>BOB</Character><Character>ANNA</Character>"
        "</Characters><Locations><Location>HOUSE</Location></Locations></SmartType>"
        "<TitlePage><Content><Paragraph Alignment=\"Center\"><Text>A STORY</Text></Paragraph>"
        "<Paragraph Alignment=\"Center\"><Text>by A. Writer</Text></Paragraph></Content></TitlePage>"));
    JXFDXConverter converter;
    ASSERT_TRUE(converter.loadScriptFromFDXData(data));
    // Had the title page's Content been taken for the script's, its two lines would show up here.
    EXPECT_EQ(converter.attributedString()->string(), QStringLiteral("INT. A"));
    ASSERT_TRUE(converter.titlePage());
    EXPECT_EQ(converter.titlePage()->string(), QStringLiteral("A STORY\nby A. Writer"));
    EXPECT_EQ(styleAt(*converter.titlePage(), 0).alignment(), platform::TextAlignment::Center);

    const QList<QVariantMap>& elements = converter.scriptElements();
    ASSERT_EQ(elements.size(), 7); // the heading read and the six other required types
    const QVariantMap heading = elements.at(0);
    EXPECT_EQ(heading.value(FDXElementTypeAttributeName).toString(), QStringLiteral("Scene Heading"));
    const ParagraphStyle style = heading.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
    EXPECT_DOUBLE_EQ(style.headIndent(), 36); // 1.5 inches from the page edge, one inch of margin
    // RightIndent is a position counted from the left edge of the page, not a distance from the
    // right one: 7.5 inches times 72 is 540 points, less the margin of 72 gives 468.
    EXPECT_DOUBLE_EQ(style.tailIndent(), 468);
    // Unlike the indents, SpaceBefore is already in points and passes through without conversion.
    EXPECT_DOUBLE_EQ(style.paragraphSpacingBefore(), 24);
    // "Bold+AllCaps" is split at the plus sign. Bold goes into the font, while capitals have no
    // place there and get an attribute of their own.
    EXPECT_TRUE(heading.value(FDXAllCapsAttributeName).toBool());
    EXPECT_TRUE(heading.value(platform::FontAttributeName).value<QFont>().bold());
    EXPECT_EQ(heading.value(FDXReturnKeyKey).toString(), QStringLiteral("Action"));
    EXPECT_EQ(heading.value(FDXPaginateAsKey).toString(), QStringLiteral("Scene Heading"));

    // The colours keep the order of the file. The second revision names no colour and falls back
    // to red.
    EXPECT_EQ(converter.revisionColors(), (QList<QColor> {QColor(Qt::blue), QColor(Qt::red)}));
    // ANNA is listed twice in the file, and the repeat is dropped.
    EXPECT_EQ(converter.characterList(), (QStringList {QStringLiteral("ANNA"), QStringLiteral("BOB")}));
    EXPECT_EQ(converter.locationList(), QStringList {QStringLiteral("HOUSE")});
}

TEST(FDXReader, HeaderFooterAndPageLayout)
{
    const QByteArray data = fdx(QStringLiteral(
        "<HeaderAndFooter HeaderFirstPage=\"yes\" FooterFirstPage=\"No\" StartingPage=\"0\">"
        "<Header><Paragraph><Text>Page </Text><DynamicLabel Type=\"Page #\"/><Text>.</Text></Paragraph></Header>"
        "</HeaderAndFooter>"
        "<PageLayout TopMargin=\"54\" UseSmartQuotes=\"No\" BackgroundColor=\"#FFFFFFFF0000\"><PageSize "
        "Height=\"14.00\"/>"
        "</PageLayout>"));
    JXFDXConverter converter;
    // The same bytes are read twice, here for the header and footer and further down for the page
    // layout. Both passes succeed although the document has no Content element.
    ASSERT_TRUE(converter.setHeaderFooterAttributesFromFDXData(data));
    const QVariantMap headerFooter = converter.headerFooterAttributes();
    EXPECT_TRUE(headerFooter.value(QStringLiteral("ShowsHeaderOnFirstPage")).toBool());
    EXPECT_FALSE(headerFooter.value(QStringLiteral("ShowsFooterOnFirstPage")).toBool());
    // The file says 0, which is raised to 1.
    EXPECT_EQ(headerFooter.value(QStringLiteral("StartingPageNumber")).toLongLong(), 1);
    // The dynamic label turns into the token <$p> at its place in the text, between the runs "Page
    // " and ".".
    EXPECT_EQ(
        headerFooter.value(QStringLiteral("Header")).value<AttributedString>().string(), QStringLiteral("Page <$p>."));

    ASSERT_TRUE(converter.setPageLayoutAttributesFromFDXData(data));
    const QVariantMap layout = converter.pageLayoutAttributes();
    // Margins are in points and are taken as written, whereas the page size below stays in inches.
    EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("TopMargin")).toDouble(), 54);
    // The file leaves out the bottom and footer margins and the sentence-break setting, so these
    // checks pin the defaults that fill the gaps.
    EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("BottomMargin")).toDouble(), 72);
    EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("FooterMargin")).toDouble(), 36);
    EXPECT_FALSE(layout.value(QStringLiteral("UseSmartQuotes")).toBool());
    EXPECT_TRUE(layout.value(QStringLiteral("BreaksAtSentences")).toBool());
    EXPECT_EQ(layout.value(QStringLiteral("PageBackgroundColor")).value<QColor>(), QColor(Qt::yellow));
    // A missing width is that of a portrait US Letter page.
    EXPECT_EQ(layout.value(QStringLiteral("PageSize")).toSizeF(), QSizeF(8.5, 14));
}

TEST(FDXReader, SplittingAtAnElement)
{
    JXFDXConverter converter;
    // The script starts with text ahead of any heading and ends with a trailing space, the two
    // edge cases of the split.
    converter.setAttributedStringFromFDXData(
        content(QStringLiteral("<Paragraph Type=\"Action\"><Text>Before.</Text></Paragraph>"
                               "<Paragraph Type=\"Scene Heading\"><Text>INT. A</Text></Paragraph>"
                               "<Paragraph Type=\"Action\"><Text>One.</Text></Paragraph>"
                               "<Paragraph Type=\"Scene Heading\"><Text>INT. B</Text></Paragraph>"
                               "<Paragraph Type=\"Action\"><Text>Two. </Text></Paragraph>")));
    QStringList parts;
    for (const AttributedString& part :
        converter.scriptComponentsSeparatedByScriptElement(QStringLiteral("Scene Heading")))
        parts.append(part.string());
    // Text before the first heading forms a part of its own, and each heading opens the next. The
    // line feed between two parts belongs to neither, and the space after "Two." is trimmed.
    EXPECT_EQ(parts,
        (QStringList {QStringLiteral("Before."), QStringLiteral("INT. A\nOne."), QStringLiteral("INT. B\nTwo.")}));
    // Text made up of white space alone comes back unchanged instead of being trimmed down to
    // nothing.
    EXPECT_EQ(JXFDXConverter::textWithTrimmedWhitespace(AttributedString(QStringLiteral("  \n"))).string(),
        QStringLiteral("  \n"));
}

TEST(FDXReader, HostileTruncatedAndRepeatedReads)
{
    const QByteArray good = content(QStringLiteral("<Paragraph Type=\"Action\"><Text>Safe.</Text></Paragraph>"));
    // An external entity is never read: the file refers to one, so it does not read at all.
    QTemporaryDir folder;
    const QString secretPath = folder.path() + QStringLiteral("/secret.txt");
    {
        // The inner block closes the file before the converter runs, so "SECRET" is on disk by
        // then and a reader that followed the entity would find it.
        QFile secret(secretPath);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("SECRET");
    }
    // Written out in full instead of through content(), because the entity has to be declared in a
    // DOCTYPE ahead of the root element.
    const QByteArray hostile
        = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY x SYSTEM \"file://%1\">]>"
                         "<FinalDraft><Content><Paragraph Type=\"Action\"><Text>&x;</Text></Paragraph>"
                         "</Content></FinalDraft>")
              .arg(secretPath)
              .toUtf8();
    JXFDXConverter converter;
    EXPECT_FALSE(converter.setAttributedStringFromFDXData(hostile));
    EXPECT_FALSE(converter.attributedString());

    // Cut short: nothing is handed over, the properties stay as they were.
    const QByteArray cut = good.left(good.indexOf("</Text>"));
    EXPECT_FALSE(converter.setAttributedStringFromFDXData(cut));
    EXPECT_FALSE(converter.attributedString());
    EXPECT_FALSE(converter.setHeaderFooterAttributesFromFDXData(cut));
    // No pass has succeeded on this converter yet, so unchanged means equal to the defaults.
    EXPECT_EQ(converter.headerFooterAttributes(), JXFDXConverter::defaultHeaderFooterAttributes());
    EXPECT_FALSE(converter.loadScriptFromFDXData(QByteArray("not xml")));

    // A pass after a failed one starts clean.
    const QByteArray halfNote = content(QStringLiteral(
        "<Paragraph Type=\"Action\"><ScriptNote><Paragraph><Text>stale</Text></Paragraph></ScriptNote><Text>Half"));
    EXPECT_FALSE(converter.setAttributedStringFromFDXData(halfNote));
    // Uses the same converter on purpose: a new one could not show whether the failed pass left
    // anything behind.
    ASSERT_TRUE(converter.setAttributedStringFromFDXData(good));
    EXPECT_EQ(converter.attributedString()->string(), QStringLiteral("Safe."));
    // A note still waiting from the failed pass would settle on the first character read here.
    EXPECT_FALSE(converter.attributedString()->attribute(FDXScriptNoteAttributeName, 0).isValid());
}
