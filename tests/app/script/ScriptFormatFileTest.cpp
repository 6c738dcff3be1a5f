// Script format files: the XML form read into script elements, its fallbacks, the older property-list
// form, titles, localising the program's own formats in place and the formats on offer.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptFormatFile.h"
#include "platform/foundation/PropertyList.h"

#include "support/TemporaryFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Small script format files go into a temporary folder, and what the PLMScriptFormatFile functions
// return for them is checked. The helpers work in two steps: one puts XML fragments together into
// a whole document, the other stores the bytes under a path, and the tests then hand that path to
// the reader, the title and menu functions or the localiser. One detailed sample with two equal
// titles serves both the reading and the localising test. The last test differs: it writes nothing
// and reads a format from the Qt resources.
void write(const QString& path, const QByteArray& bytes)
{
    // QFile does not create missing folders when it opens a file, so the parent is made first; the
    // menu test depends on this for its "user" and "program" folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves just this helper, which must return void for that; the calling test
    // goes on and fails at its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The name and units are whole XML fragments, so an empty argument leaves that element out
// altogether instead of writing an empty one. The ScriptElements element is written even when it
// has no content.
QByteArray format(const QByteArray& name, const QByteArray& units, const QByteArray& elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlumenerScriptFormat Version=\"1.0\">" + name + units
        + "<ScriptElements>" + elements + "</ScriptElements></PlumenerScriptFormat>\n";
}

// The sample mixes "Yes", "yes" and "YES" and has "LEFT" beside "Center" to show that letter case
// does not matter. "Nobody" is a title that no element has, and two elements share the title
// "Speech", so references by title meet both an unknown and an ambiguous name.
const QByteArray TwoElements = format("<Name>Stage Play</Name>", "<Units>CM</Units>",
    "<Element><Title>Heading</Title><KeyEquivalent>h</KeyEquivalent>"
    "<CharacterFormat><Font Size=\"14.0\">NoSuchFontAnywhere-Regular</Font><Bold>Yes</Bold>"
    "<UnderlineStyle ByWord=\"yes\">Double</UnderlineStyle><AllCaps>YES</AllCaps><TextColor>1.0 0.0 0.0</TextColor>"
    "<StyleDelimiter ItalicsAfter=\"Yes\">(\t)</StyleDelimiter></CharacterFormat>"
    "<ParagraphFormat><KeepWithNext>Yes</KeepWithNext><CompilePrefix PrintOnly=\"Yes\">INT</CompilePrefix>"
    "<Numbering>Both</Numbering><Alignment>Center</Alignment><Spacing>1.15</Spacing><SpaceBefore>2</SpaceBefore>"
    "<Indent>2.54</Indent><FirstTab>1.0</FirstTab><MinTabs>3</MinTabs><WritingDirection>Natural</WritingDirection>"
    "<FixedLineHeight>12.0</FixedLineHeight></ParagraphFormat>"
    "<NextElement>Speech</NextElement><NextElementOnEmptyLineTab>Nobody</NextElementOnEmptyLineTab>"
    "<NextElementOnTabAfterTyping>Heading</NextElementOnTabAfterTyping><TextToInsertOnTab>( - )</TextToInsertOnTab>"
    "<AutoCompleteList><Completions><Completion NewLineAfter=\"Yes\">INT. </Completion><Completion></Completion>"
    "<Completion>EXT.</Completion></Completions><AppendProjectAutoCompleteList>Yes</AppendProjectAutoCompleteList>"
    "<ProjectListAutoCompleteBehavior>InsertTab</ProjectListAutoCompleteBehavior>"
    "<PhraseEndDelimiter>(-)</PhraseEndDelimiter></AutoCompleteList></Element>"
    "<Element><Title>Speech</Title><ParagraphFormat><Alignment>LEFT</Alignment><Spacing>0</Spacing>"
    "<WritingDirection>RightToLeft</WritingDirection></ParagraphFormat><NextElement>Speech</NextElement></Element>"
    "<Element><Title>Speech</Title><ParagraphFormat><Spacing>2</Spacing></ParagraphFormat>"
    "<NextElement>Speech</NextElement></Element>");

} // namespace

class ScriptFormatFile : public TemporaryFolderTest { };

TEST_F(ScriptFormatFile, ReadsTheXMLFormIntoScriptElements)
{
    const QString path = pathFor(QStringLiteral("Stage.xml"));
    write(path, TwoElements);
    const std::optional<PLMScriptSettings> settings = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, QStringLiteral("Stage Play"));
    // "CM" reads as 1; the table in the next test gives 2 for "Pica" and 0 where the file names no
    // units.
    EXPECT_EQ(settings->paragraphStyleUnits, 1);
    // The size is asserted because indexes 0 to 2 are used below, and an index outside a QList is
    // undefined behaviour.
    ASSERT_EQ(settings->elements.size(), 3);

    const QVariantMap& heading = settings->elements[0];
    EXPECT_EQ(heading.value(JXScriptElementTitleKey), QStringLiteral("Heading"));
    EXPECT_EQ(heading.value(JXScriptElementKeyEquivalentKey), QStringLiteral("h"));
    // A font that is not installed: the default script font.
    EXPECT_EQ(heading.value(JXScriptElementFontKey).value<QFont>(), JXScreenplayTextHelper::defaultFont());
    EXPECT_TRUE(heading.value(JXScriptElementBoldFontKey).toBool());
    // The file has no Italic element; value() then gives an invalid QVariant, whose toBool() is
    // false, so a missing key and a stored false both satisfy this.
    EXPECT_FALSE(heading.value(JXScriptElementItalicFontKey).toBool());
    // "Double" is the platform's double underline (9), not its thick one (2).
    EXPECT_EQ(heading.value(JXScriptElementUnderlineStyleKey).toLongLong(), 9);
    EXPECT_TRUE(heading.value(JXScriptElementUnderlineByWordKey).toBool());
    EXPECT_TRUE(heading.value(JXScriptElementAllCapsKey).toBool());
    // The text holds red, green and blue as fractions of 1, so "1.0 0.0 0.0" is pure red.
    EXPECT_EQ(heading.value(JXScriptElementTextColorKey).value<QColor>(), QColor(Qt::red));
    // The brackets around "(\t)" keep the white space visible as content in the XML; the reader
    // takes them off and the bare tab remains.
    EXPECT_EQ(heading.value(JXScriptElementStyleDelimiterKey), QStringLiteral("\t"));
    EXPECT_TRUE(heading.value(JXScriptElementItalicsAfterDelimiterKey).toBool());
    EXPECT_TRUE(heading.value(JXScriptElementKeepWithNextKey).toBool());
    EXPECT_EQ(heading.value(JXScriptElementCompilePrefixKey), QStringLiteral("INT"));
    EXPECT_TRUE(heading.value(JXScriptElementCompilePrefixForPrintOnlyKey).toBool());
    EXPECT_EQ(heading.value(JXScriptElementCompileNumberingType).toLongLong(), 3);
    EXPECT_EQ(heading.value(JXScriptElementAlignmentKey).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(heading.value(JXScriptElementSpacingKey).toDouble(), 1.1); // 1.15 lines: 11 tenths
    EXPECT_EQ(heading.value(JXScriptElementSpacingBeforeKey).toLongLong(), 2);
    // The number is taken as it stands in the file: 2.54 comes back as 2.54 although the units are
    // CM, not as 1.0.
    EXPECT_DOUBLE_EQ(heading.value(JXScriptElementHeadIndentInInchesKey).toDouble(), 2.54);
    EXPECT_EQ(heading.value(JXScriptElementMinimumTabNumberKey).toLongLong(), 3);
    EXPECT_FALSE(heading.contains(JXScriptElementWritingDirectionKey)); // natural
    // One FixedLineHeight element fills both the minimum and the maximum, which is what pins the
    // line to 12.0.
    EXPECT_DOUBLE_EQ(heading.value(JXScriptElementMinimumLineHeightKey).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(heading.value(JXScriptElementMaximumLineHeightKey).toDouble(), 12.0);
    // References by title: the first of two equal titles; an unknown title gives the first element.
    EXPECT_EQ(heading.value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    EXPECT_EQ(heading.value(JXScriptElementNextElementOnEmptyLineTabKey).toLongLong(), 0);
    // "Heading" really is the title of element 0, whereas the 0 just above comes from the fallback
    // for "Nobody".
    EXPECT_EQ(heading.value(JXScriptElementNextElementOnTabAfterTypingKey).toLongLong(), 0);
    EXPECT_EQ(heading.value(JXScriptElementStringToInsertOnTabAfterTypingKey), QStringLiteral(" - "));
    // The empty completion is dropped; a completion without NewLineAfter has no line flag.
    const QVariantList completions = heading.value(JXScriptElementAutoCompleteListKey).toList();
    ASSERT_EQ(completions.size(), 2);
    // Whole maps are compared, so an extra key in an entry fails the test as much as a wrong value
    // does.
    EXPECT_EQ(completions[0].toMap(),
        (QVariantMap {
            {JXScriptCompletionTitleKey, QStringLiteral("INT. ")}, {JXScriptCompletionGoToNextLineKey, true}}));
    EXPECT_EQ(completions[1].toMap(), (QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("EXT.")}}));
    EXPECT_TRUE(heading.value(JXScriptElementUseScriptAutoCompleteListKey).toBool());
    EXPECT_EQ(heading.value(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey).toLongLong(), 2);
    EXPECT_EQ(heading.value(JXScriptElementAutoCompletePhraseEndDelimiterKey), QStringLiteral("-"));
    // The sample sets just an end delimiter. An invalid QVariant is not equal to one holding an
    // empty string, so this asks for the key to be present with an empty text, not to be missing.
    EXPECT_EQ(heading.value(JXScriptElementAutoCompletePhraseStartDelimiterKey), QString());

    const QVariantMap& speech = settings->elements[1];
    EXPECT_EQ(speech.value(JXScriptElementAlignmentKey).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(speech.value(JXScriptElementSpacingKey).toDouble(), 1.0); // "0" is one line
    // "RightToLeft" is stored as 1, while "Natural" in the first element left the key out.
    EXPECT_EQ(speech.value(JXScriptElementWritingDirectionKey).toLongLong(), 1);
    // Settings that the element does not mention stay out of the map, so contains() is asked here;
    // value() would give the same false or zero for a missing key as for a stored one.
    EXPECT_FALSE(speech.contains(JXScriptElementStyleDelimiterKey));
    EXPECT_FALSE(speech.contains(JXScriptElementTextColorKey));
    // This element is itself called "Speech" and refers to "Speech", yet the reference gives 1 and
    // not its own index 2, because the first match wins.
    EXPECT_EQ(settings->elements[2].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(settings->elements[2].value(JXScriptElementSpacingKey).toDouble(), 2.0);
}

TEST_F(ScriptFormatFile, FallbacksAndTheOlderPropertyListForm)
{
    // For rows with reads set to false the remaining fields are not compared, so they are filled
    // with empty values.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool reads;
        QString title;
        qint64 units;
        qsizetype elements;
    };
    QVariantMap plist {
        {PLMScriptSettingsFormatTitleKey, QStringLiteral("Old")}, {PLMScriptSettingsParagraphStyleUnitsKey, qint64(2)}};
    // The older form lists completions as plain strings, without a map for each entry.
    QVariantMap oldElement {{JXScriptElementTitleKey, QStringLiteral("Action")},
        {JXScriptElementAutoCompleteListKey, QVariantList {QStringLiteral("FADE IN:")}}};
    // The copy leaves the first list without elements, so both variants can stand in the table.
    QVariantMap withElements = plist;
    withElements.insert(PLMScriptSettingsElementsKey, QVariantList {oldElement});
    // The first row cuts the empty ScriptElements element out again, since the helper writes it
    // regardless. Missing elements differ by form: the XML form still reads and gives 0 elements,
    // while the property list without elements gives 7. A missing name reads as "Screenplay".
    const Case cases[] = {
        {"no name, units Pica, no elements",
            format("", "<Units>Pica</Units>", "").replace("<ScriptElements></ScriptElements>", ""), true,
            QStringLiteral("Screenplay"), 2, 0},
        {"no units", format("<Name>A</Name>", "", "<Element/>"), true, QStringLiteral("A"), 0, 1},
        {"another root", "<?xml version=\"1.0\"?><Other/>", false, {}, 0, 0},
        {"not XML at all", "Stage", false, {}, 0, 0},
        {"property list without elements", platform::writeXMLPropertyList(plist), true, QStringLiteral("Old"), 2, 7},
        {"property list with elements", platform::writeXMLPropertyList(withElements), true, QStringLiteral("Old"), 2,
            1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one file name; opening with Truncate makes sure that no bytes of a longer
        // earlier row are left behind.
        const QString path = pathFor(QStringLiteral("case.xml"));
        write(path, c.bytes);
        const std::optional<PLMScriptSettings> settings = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
        // A mismatch ends the whole test and skips the later rows; the trace above names the row
        // that failed.
        ASSERT_EQ(settings.has_value(), c.reads);
        if (!settings)
            continue;
        EXPECT_EQ(settings->title, c.title);
        EXPECT_EQ(settings->paragraphStyleUnits, c.units);
        EXPECT_EQ(settings->elements.size(), c.elements);
    }
    // An element of the older form keeps its keys; its plain completion strings become entries.
    write(pathFor(QStringLiteral("old.xml")), platform::writeXMLPropertyList(withElements));
    // The optional is dereferenced without a check because the last row of the table has already
    // read the same bytes. value(0) returns a copy, so the map outlives the temporary settings.
    const QVariantMap element
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(pathFor(QStringLiteral("old.xml")))->elements.value(0);
    EXPECT_EQ(element.value(JXScriptElementTitleKey), QStringLiteral("Action"));
    // The flag is stored as an explicit false here, whereas the XML form leaves the key out for a
    // completion without NewLineAfter.
    EXPECT_EQ(element.value(JXScriptElementAutoCompleteListKey).toList(),
        (QVariantList {QVariantMap {
            {JXScriptCompletionTitleKey, QStringLiteral("FADE IN:")}, {JXScriptCompletionGoToNextLineKey, false}}}));
    // A missing file gives no settings at all, not the default screenplay.
    EXPECT_FALSE(PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(pathFor(QStringLiteral("missing.xml"))));
}

TEST_F(ScriptFormatFile, TitlesAndTheMenuOfFormats)
{
    write(pathFor(QStringLiteral("user/b-stage.xml")), format("<Name>Stage Play</Name>", "", ""));
    // The text file must not show up in the menu, whereas "A-Comic.XML" must, so the extension is
    // matched without regard to case.
    write(pathFor(QStringLiteral("user/notes.txt")), "not a format");
    write(pathFor(QStringLiteral("program/A-Comic.XML")), format("<Name>Comic</Name>", "", ""));
    write(pathFor(QStringLiteral("program/c-none.xml")), format("", "", ""));
    write(pathFor(QStringLiteral("program/d-broken.xml")), "<<<");
    // Without a name: untitled here, though reading the same file gives "Screenplay".
    EXPECT_EQ(PLMScriptFormatFile::titleOfScriptFormatAtPath(pathFor(QStringLiteral("program/c-none.xml"))),
        QStringLiteral("Untitled Script Format"));
    // The fixed default entry comes first. The two folders are merged into one order: "Comic" from
    // the program folder stands before "Stage Play" from the user folder. An entry keeps the bare
    // file name without its folder, and the broken file is still listed, under the untitled name.
    const QList<PLMScriptFormatFile::MenuEntry> expected {
        {QStringLiteral("Screenplay"), QStringLiteral("SCREENPLAY_DEFAULT")},
        {QStringLiteral("Comic"), QStringLiteral("A-Comic.XML")},
        {QStringLiteral("Stage Play"), QStringLiteral("b-stage.xml")},
        {QStringLiteral("Untitled Script Format"), QStringLiteral("c-none.xml")},
        {QStringLiteral("Untitled Script Format"), QStringLiteral("d-broken.xml")}};
    EXPECT_EQ(PLMScriptFormatFile::scriptFormatsMenuEntries(
                  pathFor(QStringLiteral("user")), pathFor(QStringLiteral("program"))),
        expected);
    // A folder that does not exist and an empty path add nothing, which leaves the default entry
    // alone.
    EXPECT_EQ(PLMScriptFormatFile::scriptFormatsMenuEntries(pathFor(QStringLiteral("none")), QString()).size(), 1);

    // The folder is in lower case here and in mixed case in the resource test, and both count as
    // the program's own.
    EXPECT_TRUE(
        PLMScriptFormatFile::isScriptFormatPathContainedInAppBundle(QStringLiteral(":/scriptformats/Comic.xml")));
    EXPECT_FALSE(
        PLMScriptFormatFile::isScriptFormatPathContainedInAppBundle(pathFor(QStringLiteral("program/A-Comic.XML"))));
    // The function goes by length, not by looking for brackets: "x" is too short and stays, while
    // "ab" loses both characters and becomes empty.
    for (const auto& [in, out] : {std::pair {"x", "x"}, {"()", ""}, {"ab", ""}, {"( - )", " - "}})
        EXPECT_EQ(
            PLMScriptFormatFile::stringValueWithBracketsRemoved(QString::fromLatin1(in)), QString::fromLatin1(out));
}

TEST_F(ScriptFormatFile, LocalisingInPlaceKeepsTheFormatAndLeavesUnreadableFilesAlone)
{
    const QString path = pathFor(QStringLiteral("Stage.xml"));
    write(path, TwoElements);
    const std::optional<PLMScriptSettings> before = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
    PLMScriptFormatFile::localizeScriptSettingsXMLFileAtPath(path);
    // Whole optionals are compared, so a file that had become unreadable would fail here as well.
    EXPECT_EQ(PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path), before);

    const QString broken = pathFor(QStringLiteral("broken.xml"));
    // This is well-formed XML with another root element, so it is the kind of document that makes
    // it unreadable as a format, not its syntax.
    write(broken, "<Other>text</Other>");
    PLMScriptFormatFile::localizeScriptSettingsXMLFileAtPath(broken);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes must be the same; even an added XML declaration or line break would show.
    EXPECT_EQ(file.readAll(), "<Other>text</Other>");
}

TEST_F(ScriptFormatFile, TheProgramsOwnFormatsReadFromItsResources)
{
    const QString path = QStringLiteral(":/ScriptFormats/Stage Play.xml");
    ASSERT_TRUE(PLMScriptFormatFile::isScriptFormatPathContainedInAppBundle(path));
    const std::optional<PLMScriptSettings> settings = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, QStringLiteral("Stage Play"));
    ASSERT_EQ(settings->elements.size(), 5);
    EXPECT_EQ(settings->elements[3].value(JXScriptElementTitleKey), QStringLiteral("Stage Direction"));
    EXPECT_TRUE(settings->elements[3].value(JXScriptElementParenthesisKey).toBool());
    // Return in element 0 leads to index 3, the "Stage Direction" element checked above.
    EXPECT_EQ(settings->elements[0].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 3);
    // Index 1 is the first entry after the fixed default. value(1) gives an empty entry if the
    // list is too short, so the test fails instead of crashing.
    EXPECT_EQ(PLMScriptFormatFile::scriptFormatsMenuEntries(QString(), QStringLiteral(":/ScriptFormats")).value(1),
        (PLMScriptFormatFile::MenuEntry {QStringLiteral("Stage Play"), QStringLiteral("Stage Play.xml")}));
}
