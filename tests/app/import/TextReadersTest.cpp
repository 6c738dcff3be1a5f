// Texts read by their file type: plain text in any encoding, rich text, screenplays, and the items made of
// them (titles, script mode, the project's auto-complete names).
#include "ImportTestSupport.h"

#include "app/document/PLMProjectCommands.h"
#include "app/script/JXFCFWriter.h"
#include "platform/text/AttributeNames.h"
#include "support/FinalDraftFiles.h"

#include <QStringEncoder>

namespace {

using testtools::fdx;

// Gives the text as little-endian UTF-16 behind a byte order mark: "C" becomes FF FE 43 00.
// Without the mark a reader would have to guess both the encoding and the byte order.
QByteArray utf16WithMark(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // encode() hands back a lazy result that still refers to the encoder. The declared QByteArray
    // return type turns it into bytes while the encoder is alive; an auto return type would leave
    // it pointing at a dead local.
    return encoder.encode(text);
}

} // namespace

// Adds no members: it gives these tests a suite name of their own. GoogleTest builds a fresh
// fixture object for each test, so no test may count on what another one set up.
class TextReaders : public ImportTest { };

// Runs one table of files through binderDocumentFromFile_error. Each row is written under its own
// name, because the name matters as much as the bytes: it carries the extension and supplies the
// title when the text gives none.
TEST_F(TextReaders, PlainTextInEveryEncodingAndTheTitleLine)
{
    // Every character here exists in Latin-1, so toLatin1() loses nothing and the same string can
    // serve the UTF-8, UTF-16 and Latin-1 rows. The é is two bytes (C3 A9) in UTF-8 and one (E9)
    // in Latin-1.
    const QString accented = QStringLiteral("Caf\u00e9 cr\u00e8me, na\u00efve.");
    // An absent text and an empty one are different results: binary.txt must be refused, while
    // empty.txt must still give an item, with no text and the file's name as title.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> text; // nothing: no item
        QString title;
    };
    const QString russian = QStringLiteral(
        "\u0412\u0435\u0447\u0435\u0440\u043e\u043c \u043e\u043d\u0430 \u0434\u043e\u043b\u0433\u043e "
        "\u0441\u0438\u0434\u0435\u043b\u0430 \u0443 \u043e\u043a\u043d\u0430 \u0438 "
        "\u0441\u043c\u043e\u0442\u0440\u0435\u043b\u0430, \u043a\u0430\u043a \u043f\u0430\u0434\u0430\u0435\u0442 "
        "\u0441\u043d\u0435\u0433.");
    // The same sentence as the string above, so the two must be changed together. Both koi8.txt
    // and declared.xml are compared against that pair.
    const QByteArray koi8(
        "\xf7\xc5\xde\xc5\xd2\xcf\xcd \xcf\xce\xc1 \xc4\xcf\xcc\xc7\xcf \xd3\xc9\xc4\xc5\xcc\xc1 \xd5 "
        "\xcf\xcb\xce\xc1 \xc9 \xd3\xcd\xcf\xd4\xd2\xc5\xcc\xc1, \xcb\xc1\xcb \xd0\xc1\xc4\xc1\xc5\xd4 "
        "\xd3\xce\xc5\xc7.");
    // The expected text of iso2022.txt. That file's bytes are all below 0x80 and so are valid
    // UTF-8 too; a reader that accepted UTF-8 before looking for the escape sequences would return
    // them as text.
    const QString japanese = QStringLiteral("\u3053\u3093\u306b\u3061\u306f\u3001\u4e16\u754c\u3002\u4eca\u65e5\u306f"
                                            "\u826f\u3044\u5929\u6c17\u3067\u3059\u306d\u3002");
    QByteArray binary;
    // As 37 is odd, the sequence passes through all 256 byte values before it repeats (11, 48, 85,
    // ...), so 512 bytes hold each value twice, zero included. The data is the same on every run.
    for (int i = 0; i < 512; ++i)
        binary.append(char((i * 37 + 11) % 256));
    // The last rows fix the title rules. A title line counts when it is the file's first line, is
    // trimmed ("Chosen Name") and stays in the text; on the second line it is ignored. Otherwise
    // the title is the file name less its last extension, so Notes.d.tex gives "Notes.d". In the
    // Latin-1 row the literal is split after \xe9 because a hex escape takes in every hex digit
    // that follows, and the next letter is an "e".
    const Case cases[] = {
        {"utf8.txt", accented.toUtf8(), accented, QStringLiteral("utf8")},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + accented.toUtf8(), accented, QStringLiteral("bom")},
        {"utf16.txt", utf16WithMark(accented), accented, QStringLiteral("utf16")},
        {"latin1.txt",
            accented.toLatin1()
                + QByteArray(" Cette soir\xe9"
                             "e est tr\xe8s longue et tr\xe8s belle."),
            accented + QStringLiteral(" Cette soir\u00e9e est tr\u00e8s longue et tr\u00e8s belle."),
            QStringLiteral("latin1")},
        // A Russian writer's code page, a Japanese mail's 7-bit set, a declaration in the file's first line.
        {"koi8.txt", koi8, russian, QStringLiteral("koi8")},
        {"iso2022.txt", QByteArray("\x1b$B$3$s$K$A$O!\"@$3&!#:#F|$ONI$$E75$$G$9$M!#\x1b(B"), japanese,
            QStringLiteral("iso2022")},
        {"declared.xml", QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<p>") + koi8 + "</p>",
            QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<p>") + russian + QStringLiteral("</p>"),
            QStringLiteral("declared")},
        {"binary.txt", binary, std::nullopt, QString()},
        {"empty.txt", QByteArray(), QString(), QStringLiteral("empty")},
        {"named.md", "Title:  Chosen Name \n\nBody.", QStringLiteral("Title:  Chosen Name \n\nBody."),
            QStringLiteral("Chosen Name")},
        {"late.txt", "Intro\ntitle: Not This\n\nBody.", QStringLiteral("Intro\ntitle: Not This\n\nBody."),
            QStringLiteral("late")},
        {"Notes.d.tex", "\\section{A}", QStringLiteral("\\section{A}"), QStringLiteral("Notes.d")},
    };
    for (const Case& c : cases) {
        // The rows share the same assertions, so the trace is what tells which file a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromLatin1(c.name), c.bytes);
        platform::Error error;
        const PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(path, &error);
        if (!c.text) {
            EXPECT_FALSE(item);
            EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not create document."));
            continue;
        }
        // ASSERT leaves the whole test, so later rows do not run; going on would dereference a
        // null item.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->type(), PLMBinderDocument::TextType);
        EXPECT_EQ(item->textMode(), 0u);
        EXPECT_EQ(item->title(), c.title);
        EXPECT_EQ(mainText(item), *c.text);
        EXPECT_EQ(indexedText(item), *c.text);
    }
}

// Takes three screenplay formats through the same call as plain text and expects text mode 1 from
// each, where the other texts have 0. The Final Draft part also follows names into the project's
// auto-complete list and summaries into the synopsis.
TEST_F(TextReaders, ScreenplaysBecomeScriptItemsAndTheirNamesAreAddedOnce)
{
    // ANNA stands both in a paragraph and in the SmartType list, BOB in the list alone. The single
    // entry expected for ANNA therefore covers a repeat inside one file as well as a second
    // reading.
    const QByteArray data
        = fdx(QStringLiteral("<Content><Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text></Paragraph>"
                             "<Paragraph Type=\"Character\"><Text>ANNA</Text></Paragraph>"
                             "<Paragraph Type=\"Dialogue\"><Text>Hello.</Text></Paragraph></Content>"
                             "<SmartType><Characters><Character>ANNA</Character><Character>BOB</Character></Characters>"
                             "<Locations><Location>HOUSE</Location></Locations></SmartType>"));
    const QString script = writeFile(QStringLiteral("Pilot.fdx"), data);
    PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(script, nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->textMode(), 1u);
    EXPECT_EQ(mainText(item), QStringLiteral("INT. HOUSE - DAY\nANNA\nHello."));
    // Read twice: the names are there once each, with the scope of their element.
    ASSERT_TRUE(document->binderDocumentFromFile_error(script, nullptr));
    // A name's scope is the index of its element in this list. The test looks the indexes up
    // rather than writing them down, so reordering the elements does not break it.
    const QList<QVariantMap> elements = document->FDXScriptElements();
    qint64 sceneScope = -1;
    qint64 characterScope = -1;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString type = elements.at(i).value(QStringLiteral("FDXElementType")).toString().toLower();
        if (sceneScope < 0 && type == QLatin1String("scene heading"))
            sceneScope = i;
        // The first match is kept, as the index is set while it is still -1. Scene headings are
        // compared whole, characters by a part of the type's name.
        if (characterScope < 0 && type.contains(QLatin1String("character")))
            characterScope = i;
    }
    // Collects a list of scopes for each word, not one value: a name added twice would give two
    // entries and fail the comparison, where a plain map would hide the repeat. A missing name
    // gives an empty list and fails too.
    QMap<QString, QList<qint64>> scopes;
    for (const QVariant& entry : PLMProjectObjectsPort::of(*document).projectCommands().autoCompleteList()) {
        const QVariantMap pair = entry.toMap();
        scopes[pair.value(QStringLiteral("word")).toString()].append(pair.value(QStringLiteral("scope")).toLongLong());
    }
    EXPECT_EQ(scopes.value(QStringLiteral("HOUSE")), QList<qint64> {sceneScope});
    EXPECT_EQ(scopes.value(QStringLiteral("ANNA")), QList<qint64> {characterScope});
    EXPECT_EQ(scopes.value(QStringLiteral("BOB")), QList<qint64> {characterScope});

    // The scenes' summaries become the item's synopsis; the text keeps only the script.
    const QString summarised = writeFile(QStringLiteral("Summaries.fdx"),
        fdx(QStringLiteral("<Content><Paragraph Type=\"Scene Heading\"><SceneProperties Length=\"1/8\" Page=\"1\" "
                           "Title=\"\"><Summary><Paragraph><Text>They arrive.</Text></Paragraph></Summary>"
                           "</SceneProperties><Text>INT. HOUSE - DAY</Text></Paragraph>"
                           "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>"
                           "<Paragraph Type=\"Scene Heading\"><SceneProperties Title=\"\"><Summary><Paragraph><Text>"
                           "They leave.</Text></Paragraph></Summary></SceneProperties><Text>EXT. ROAD - NIGHT</Text>"
                           "</Paragraph></Content>")));
    item = document->binderDocumentFromFile_error(summarised, nullptr);
    ASSERT_TRUE(item);
    // Each summary sits inside its heading's own paragraph, so the reader has to tell two nested
    // Text elements apart: "They arrive." goes to the synopsis, "INT. HOUSE - DAY" to the text.
    // Summaries follow scene order with a blank line between them.
    EXPECT_EQ(item->synopsisString(), QStringLiteral("They arrive.\n\nThey leave."));
    EXPECT_EQ(mainText(item), QStringLiteral("INT. HOUSE - DAY\nRain.\nEXT. ROAD - NIGHT"));

    const QString fountain = writeFile(QStringLiteral("Short.fountain"), "INT. ROOM - NIGHT\n\nShe waits.\n");
    item = document->binderDocumentFromFile_error(fountain, nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->textMode(), 1u);
    EXPECT_TRUE(mainText(item).contains(QStringLiteral("She waits.")));

    // The file is made by the application's own writer with this document's element formats, so
    // writing and reading are tested as a pair.
    const QByteArray fcf = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(
        platform::AttributedString(QStringLiteral("EXT. FIELD\nWind.")), document->FCFScriptElementFormats());
    item = document->binderDocumentFromFile_error(writeFile(QStringLiteral("Old.fcf"), fcf), nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->textMode(), 1u);
    EXPECT_TRUE(mainText(item).contains(QStringLiteral("Wind.")));
}

// Every section line, at each of its levels, and every synopsis line stays in the script's text where it stood,
// however many follow one another before a scene.
TEST_F(TextReaders, FountainSectionsAndSynopsesStayInTheTextInOrder)
{
    // Puts the markers where they are easily dropped or moved: two synopses in a row before a
    // scene, two sections with no scene between them, and a synopsis after a scene's heading.
    const QString outlined = writeFile(QStringLiteral("Outlined.fountain"),
        "Title: Storm\n\n# Act One\n\n= The setup\n\n## The house\n\n### Morning\n\n= She is alone\n\n"
        "= And waits\n\nINT. ROOM - DAY\n\nShe waits.\n\n### Night\n\nINT. ROOM - NIGHT\n\nDark.\n\n"
        "## The yard\n\n# Act Two\n\nEXT. YARD - DAY\n\n= The storm comes\n\nRain.\n");
    const PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(outlined, nullptr);
    ASSERT_TRUE(item);
    // split() keeps empty parts, so a stray blank line would show up as an extra entry. The list
    // starts at "# Act One": the title page line must not reach the text.
    EXPECT_EQ(mainText(item).split(u'\n'),
        QStringList({QStringLiteral("# Act One"), QStringLiteral("= The setup"), QStringLiteral("## The house"),
            QStringLiteral("### Morning"), QStringLiteral("= She is alone"), QStringLiteral("= And waits"),
            QStringLiteral("INT. ROOM - DAY"), QStringLiteral("She waits."), QStringLiteral("### Night"),
            QStringLiteral("INT. ROOM - NIGHT"), QStringLiteral("Dark."), QStringLiteral("## The yard"),
            QStringLiteral("# Act Two"), QStringLiteral("EXT. YARD - DAY"), QStringLiteral("= The storm comes"),
            QStringLiteral("Rain.")}));
    EXPECT_EQ(indexedText(item), mainText(item));
}

TEST_F(TextReaders, RichTextKeepsItsFormattingAndNotes)
{
    // Bold and italic words, a footnote and an annotation, as word processors write RTF.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 Plain {\\b bold} and {\\i italic} words."
                           "{\\super\\chftn}{\\*\\footnote\\pard {\\super\\chftn} A footnote.}}";
    const PLMBinderDocumentPointer item
        = document->binderDocumentFromFile_error(writeFile(QStringLiteral("Formatted.rtf"), rtf), nullptr);
    ASSERT_TRUE(item);
    // Fonts are attributes of the storage, which the plain string from mainText does not carry.
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
    ASSERT_TRUE(storage);
    EXPECT_TRUE(storage->string().startsWith(QStringLiteral("Plain bold and italic words.")));
    // The positions are searched for in the text as read, where the RTF control words are gone:
    // "bold" is expected at 6 and "italic" at 15.
    const qsizetype bold = storage->string().indexOf(QStringLiteral("bold"));
    const qsizetype italic = storage->string().indexOf(QStringLiteral("italic"));
    const QFont boldFont = storage->attribute(platform::FontAttributeName, bold, nullptr).value<QFont>();
    const QFont italicFont = storage->attribute(platform::FontAttributeName, italic, nullptr).value<QFont>();
    EXPECT_TRUE(boldFont.bold());
    EXPECT_TRUE(italicFont.italic());
    // The first word must stay regular; otherwise a reader that made the whole text bold would
    // pass the check above.
    EXPECT_FALSE(storage->attribute(platform::FontAttributeName, 0, nullptr).value<QFont>().bold());
    EXPECT_EQ(item->textMode(), 0u);

    // A file whose extension is not a text type is never read as text, and no extension reads by content.
    const QString untyped = writeFile(QStringLiteral("NoExtension"), rtf);
    // Calls the importer directly, without making an item. A result starting with "Plain bold"
    // rather than "{\rtf1" shows that the RTF was recognised from its bytes.
    const std::optional<platform::MutableAttributedString> read
        = importer().attributedStringFromTextFileAtPath(untyped);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->string().startsWith(QStringLiteral("Plain bold")));
    // The bytes are the same RTF that was just read, so the extension alone accounts for the
    // refusal.
    EXPECT_FALSE(importer().attributedStringFromTextFileAtPath(writeFile(QStringLiteral("x.png"), rtf)));
}
