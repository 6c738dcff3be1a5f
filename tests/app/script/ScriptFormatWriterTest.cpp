// Writing script format files: the XML every writer call gives passes the format's schema and reads back
// through the reader as it was written, in both element forms; references keep their element by index, and
// an older property-list format converts.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/FontManager.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

// Its own namespace: the unity batches put it beside tests with helpers of the same names.
namespace scriptformatwritertest {

namespace {

// Settings are written to XML, stored, read back in the editable form and compared with what went
// in. The fixture's writtenAndRead carries this path and leaves the bytes of its latest call in
// lastXML, so a test must call it before it searches those bytes or stores them under another
// name. The comparison accepts keys that the file leaves out because their value is empty, false
// or zero. Further tests change the written text by hand, or start from a property list, before
// they read.
QString schemaPath()
{
    // The variable must be set in the environment of the test run; without it the path starts at
    // "/script" and the schema is not found there.
    return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/script/ScriptFormat.rng");
}

// An editable element with every setting away from its default.
QVariantMap everySetting()
{
    const QString family = PLMScriptElementForms::fontList().first();
    // Some values are in editable form and differ from the stored text: spacing 15 means tenths
    // and is written as 1.5, and delimiter mode 0 uses the string beside it. The reference 1 needs
    // a second element in the list, and -1 means no target. The title holds characters that XML
    // must escape, and the delimiter " (" has a leading blank and a bracket of its own.
    return {
        {JXScriptElementTitleKey, QStringLiteral("Song & <Verse>")},
        {JXScriptElementKeyEquivalentKey, QStringLiteral("v")},
        {PLMScriptSettingsFontNameIndexKey, qint64(0)},
        {PLMScriptSettingsFontSizeKey, 14.5},
        {JXScriptElementBoldFontKey, true},
        {JXScriptElementItalicFontKey, true},
        {PLMScriptSettingsUnderlineStyleKey, qint64(2)},
        {PLMScriptSettingsUnderlineByWordKey, true},
        {JXScriptElementAllCapsKey, true},
        {JXScriptElementTextColorKey, QColor::fromRgbF(0.25, 0.5, 0.75)},
        {PLMScriptSettingsStyleDelimiterModeKey, qint64(0)},
        {PLMScriptSettingsStyleDelimiterStringKey, QStringLiteral(" (")},
        {JXScriptElementItalicsAfterDelimiterKey, true},
        {JXScriptElementParenthesisKey, true},
        {JXScriptElementAlignmentKey, qint64(3)},
        {PLMScriptSettingsSpacingKey, qint64(15)},
        {PLMScriptSettingsFixedLineHeightKey, 13.0},
        {JXScriptElementSpacingBeforeKey, qint64(2)},
        {JXScriptElementFirstLineHeadIndentInInchesKey, 0.25},
        {JXScriptElementHeadIndentInInchesKey, 1.5},
        {JXScriptElementTailIndentInInchesKey, 6.5},
        {JXScriptElementFirstTabInInchesKey, 2.0},
        {JXScriptElementWritingDirectionKey, qint64(1)},
        {JXScriptElementDefaultTabIntervalInInchesKey, 0.5},
        {JXScriptElementMinimumTabNumberKey, qint64(2)},
        {JXScriptElementKeepWithNextKey, true},
        {JXScriptElementCompilePrefixKey, QStringLiteral("SONG: ")},
        {JXScriptElementCompilePrefixForPrintOnlyKey, true},
        {JXScriptElementCompileNumberingType, qint64(3)},
        {JXScriptElementNextElementOnReturnKey, qint64(1)},
        {JXScriptElementAddColonBeforeReturnKey, true},
        {JXScriptElementAllowTabsKey, false},
        {JXScriptElementEmptyLineTabShouldInsertStringKey, true},
        {JXScriptElementNextElementOnEmptyLineTabKey, qint64(-1)},
        {JXScriptElementStringToInsertOnEmptyLineTabKey, QStringLiteral("\t")},
        {JXScriptElementNextElementOnTabAfterTypingKey, qint64(0)},
        {JXScriptElementStringToInsertOnTabAfterTypingKey, QStringLiteral(" - ")},
        {JXScriptElementAutoCompleteListKey,
            QVariantList {QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("CHORUS")},
                              {JXScriptCompletionGoToNextLineKey, true}},
                QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("BRIDGE")},
                    {JXScriptCompletionGoToNextLineKey, false}}}},
        {JXScriptElementUseScriptAutoCompleteListKey, true},
        {JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey, qint64(2)},
        {JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey, true},
        {JXScriptElementAutoCompletePhraseStartDelimiterKey, QStringLiteral(" [")},
        {JXScriptElementAutoCompletePhraseEndDelimiterKey, QStringLiteral("] ")},
    };
}

QVariantMap secondElement()
{
    // The second built-in element is converted to the editable form, because it is used beside
    // everySetting(), which is in that form already; first() needs the conversion to give back one
    // element.
    QVariantMap e = PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements(
        {JXScreenplayTextHelper::defaultScreenplayElements().at(1)})
                        .first();
    e.insert(JXScriptElementTitleKey, QStringLiteral("Lyric"));
    // Mode 1 stands for a tab as delimiter, which the writer puts out as "(\t)".
    e.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(1));
    // The built-in references count positions in the full screenplay. The lists here have two
    // elements, and an index outside the list would come back as -1, so the three references are
    // set to 0.
    for (const QString& key : {JXScriptElementNextElementOnReturnKey, JXScriptElementNextElementOnEmptyLineTabKey,
             JXScriptElementNextElementOnTabAfterTypingKey})
        e.insert(key, qint64(0));
    return e;
}

// The keys whose values differ, a missing key counting as its value's empty, false or zero form (the file
// leaves such values out).
QStringList differences(const QVariantMap& a, const QVariantMap& b)
{
    // Keys of both maps are gathered, so a setting that was lost and one that was added both show;
    // removing the duplicates keeps a shared key from being reported twice.
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    QStringList differing;
    for (const QString& key : keys) {
        QVariant x = a.value(key);
        QVariant y = b.value(key);
        // A default-made value of the other side's type stands in for the missing one: 0, false or
        // an empty string. A missing key therefore equals 0 but not -1, so a reference without a
        // target has to come back as a real -1.
        if (!x.isValid() && y.isValid())
            x = QVariant(y.metaType());
        if (!y.isValid() && x.isValid())
            y = QVariant(x.metaType());
        // Colours pass through decimal text and the integer channels of QColor, so an exact
        // comparison could fail on rounding; each channel may differ by 0.001. Alpha is not
        // compared.
        if (x.typeId() == QMetaType::QColor && y.typeId() == QMetaType::QColor) {
            const QColor c = x.value<QColor>();
            const QColor d = y.value<QColor>();
            if (std::abs(c.redF() - d.redF()) > 1e-3 || std::abs(c.greenF() - d.greenF()) > 1e-3
                || std::abs(c.blueF() - d.blueF()) > 1e-3)
                differing.append(key);
        } else if (x != y) {
            // The message holds both values for the failure output. QVariant has no text for a
            // map, so in that case little more than the key shows.
            differing.append(key + QStringLiteral(": ") + x.toString() + QStringLiteral(" / ") + y.toString());
        }
    }
    return differing;
}

void expectSameElements(const QList<QVariantMap>& a, const QList<QVariantMap>& b)
{
    // This keeps at(i) within both lists. A failure leaves just this helper, and the calling test
    // goes on.
    ASSERT_EQ(a.size(), b.size());
    // Comparing with an empty list makes a failure print the names of the differing keys instead
    // of a bare false.
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(differences(a.at(i), b.at(i)), QStringList()) << "element " << i;
}

class ScriptFormatWriter : public TemporaryFolderTest {
protected:
    // Writes the settings, checks the schema, and reads the file back in the editable form.
    PLMScriptSettings writtenAndRead(const PLMScriptSettings& settings, bool fromEditable)
    {
        // The flag says in which form the given settings are; the result below is in the editable
        // form in both cases.
        const QByteArray xml
            = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(
                settings, fromEditable);
        // On a developer's machine without xmllint the schema check is left out and the round trip
        // still runs; in CI a missing tool counts as a failure, so the check cannot drop out
        // unnoticed.
        if (!testtools::findTool(QStringLiteral("xmllint")).isEmpty())
            EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml, schemaPath()));
        else if (testtools::runningInCI())
            ADD_FAILURE() << "xmllint is missing in CI";
        // The counter gives each call within a test its own file, starting with "format-1.xml", so
        // a second round trip does not overwrite the first.
        const QString path = pathFor(QStringLiteral("format-%1.xml").arg(++m_files));
        EXPECT_TRUE(platform::writeDataToFileAtomically(xml, path));
        lastXML = xml;
        const std::optional<PLMScriptSettings> read
            = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
        // The ASSERT macros need a void function, so a failed read is recorded here and empty
        // settings are returned; the caller then fails on its comparisons and does not dereference
        // an empty optional.
        EXPECT_TRUE(read);
        return read.value_or(PLMScriptSettings());
    }
    // Holds the bytes of the latest writtenAndRead call; a second call in the same test replaces
    // them.
    QByteArray lastXML;

private:
    int m_files = 0;
};

} // namespace

TEST_F(ScriptFormatWriter, AnElementWithEverySettingRoundTripsAndPassesTheSchema)
{
    REQUIRE_TOOL("xmllint");
    // The order is title, elements, units; the 1 is what appears as "CM" in the text below.
    const PLMScriptSettings settings {QStringLiteral("Musical"), {everySetting(), secondElement()}, 1};
    const PLMScriptSettings read = writtenAndRead(settings, true);
    EXPECT_EQ(read.title, settings.title);
    EXPECT_EQ(read.paragraphStyleUnits, 1);
    // The settings themselves are the expected value, because they were given in the editable form
    // that is also read back.
    expectSameElements(read.elements, settings.elements);
    // The texts as written: parentheses keep blanks and tabs, the title is escaped.
    EXPECT_TRUE(lastXML.contains("<Units>CM</Units>"));
    EXPECT_TRUE(lastXML.contains("<Title>Song &amp; &lt;Verse&gt;</Title>"));
    EXPECT_TRUE(lastXML.contains("<TextToInsertOnTab>( - )</TextToInsertOnTab>"));
    // One outer pair is added around " (", which gives "( ()"; taking off the first and last
    // character restores the delimiter with its own bracket.
    EXPECT_TRUE(lastXML.contains("<StyleDelimiter ItalicsAfter=\"Yes\">( ()</StyleDelimiter>"));
    // This comes from the second element, whose mode 1 is written as a tab.
    EXPECT_TRUE(lastXML.contains("<StyleDelimiter>(\t)</StyleDelimiter>"));
    // 15 tenths of a line become 1.5.
    EXPECT_TRUE(lastXML.contains("<Spacing>1.5</Spacing>"));
    EXPECT_TRUE(lastXML.contains("<Alignment>Justified</Alignment>"));
}

TEST_F(ScriptFormatWriter, TheBuiltInScreenplayRoundTripsInBothForms)
{
    REQUIRE_TOOL("xmllint");
    const JXScreenplayTextHelper::ElementList builtIn = JXScreenplayTextHelper::defaultScreenplayElements();
    const PLMScriptSettings settings {QStringLiteral("Screenplay"), builtIn, 0};
    // The built-in elements are in the script element form, hence false, but they come back in the
    // editable form; the expected side of the comparison has to be converted first.
    const PLMScriptSettings read = writtenAndRead(settings, false);
    expectSameElements(
        read.elements, PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements(builtIn));

    // Read in the script element form, the text helper sees the same elements.
    const QString path = pathFor(QStringLiteral("screenplay.xml"));
    // writtenAndRead gives back just the editable form, so its bytes are stored once more to be
    // read in the other one.
    ASSERT_TRUE(platform::writeDataToFileAtomically(lastXML, path));
    const std::optional<PLMScriptSettings> plain = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
    ASSERT_TRUE(plain);
    // Two helpers are compared by what they derive from the elements, since the raw maps may
    // differ in keys that the file leaves out.
    JXScreenplayTextHelper original;
    original.setScriptElements(builtIn);
    JXScreenplayTextHelper again;
    again.setScriptElements(plain->elements);
    EXPECT_EQ(original.scriptElementAttributes(), again.scriptElementAttributes());
    for (qint64 tag = 0; tag < builtIn.size(); ++tag)
        EXPECT_EQ(original.nextElementForElementOnReturn(tag), again.nextElementForElementOnReturn(tag)) << tag;
}

TEST_F(ScriptFormatWriter, ReferencesKeepTheirElementByIndexAndNoTargetStaysNone)
{
    // Two elements of one title: the second is named by its index, "no target" by -1.
    QVariantMap first = secondElement();
    first.insert(JXScriptElementTitleKey, QStringLiteral("Verse"));
    // The copy is made after the title is set, so both elements are called "Verse"; the references
    // inserted afterwards belong to one map each.
    QVariantMap second = first;
    first.insert(JXScriptElementNextElementOnReturnKey, qint64(1));
    first.insert(JXScriptElementNextElementOnTabAfterTypingKey, qint64(-1));
    second.insert(JXScriptElementNextElementOnReturnKey, qint64(0));
    second.insert(JXScriptElementNextElementOnTabAfterTypingKey, qint64(7)); // outside the list: none
    const PLMScriptSettings read = writtenAndRead({QStringLiteral("Duets"), {first, second}, 0}, true);
    ASSERT_EQ(read.elements.size(), 2);
    EXPECT_EQ(read.elements[0].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    EXPECT_EQ(read.elements[0].value(JXScriptElementNextElementOnTabAfterTypingKey).toLongLong(), -1);
    EXPECT_EQ(read.elements[1].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 0);
    EXPECT_EQ(read.elements[1].value(JXScriptElementNextElementOnTabAfterTypingKey).toLongLong(), -1);
    // Other readers see titles as before: none is written as the first element's title.
    EXPECT_TRUE(lastXML.contains("<NextElement Index=\"1\">Verse</NextElement>"));
    EXPECT_TRUE(lastXML.contains("<NextElementOnTabAfterTyping Index=\"-1\">Verse</NextElementOnTabAfterTyping>"));

    // A file whose titles no longer match the indexes (edited by hand) goes by title.
    const QString path = pathFor(QStringLiteral("edited.xml"));
    // The copy is edited because the unchanged bytes are needed again for the plain reading below.
    QByteArray edited = lastXML;
    const qsizetype firstTitle = edited.indexOf("<Title>Verse</Title>");
    // indexOf gives -1 when nothing is found, which must not reach the replacement as a position.
    ASSERT_GE(firstTitle, 0);
    // Replacing by position renames the first title alone; a replacement by text would change both
    // elements and leave no "Verse" to refer to.
    edited.replace(firstTitle, int(qstrlen("<Title>Verse</Title>")), "<Title>Chorus</Title>");
    ASSERT_TRUE(platform::writeDataToFileAtomically(edited, path));
    const std::optional<PLMScriptSettings> byTitle
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
    ASSERT_TRUE(byTitle);
    // Element 0 is now "Chorus": the reference "Verse" with index 0 no longer matches and names element 1.
    EXPECT_EQ(byTitle->elements[1].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);

    // Read in the script element form, no target is a missing key.
    const QString plainPath = pathFor(QStringLiteral("plain.xml"));
    ASSERT_TRUE(platform::writeDataToFileAtomically(lastXML, plainPath));
    const std::optional<PLMScriptSettings> plain = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(plainPath);
    ASSERT_TRUE(plain);
    // The editable form has -1 in this place; code that reads script elements has to ask whether
    // the key exists.
    EXPECT_FALSE(plain->elements[0].contains(JXScriptElementNextElementOnTabAfterTypingKey));
    EXPECT_EQ(plain->elements[0].value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
}

TEST_F(ScriptFormatWriter, AnOlderPropertyListFormatMadeByPythonConverts)
{
    REQUIRE_TOOL("python3");
    const QString path = pathFor(QStringLiteral("Old Format.xml"));
    // The output path is passed as an argument, so it needs no quoting inside the script. The
    // doubled backslash reaches Python as \t within quotes, which Python turns into a real tab.
    const QString script
        = QStringLiteral("import plistlib, sys\n"
                         "elements = [\n"
                         "  {'JXScriptElementTitleKey': 'Heading', 'JXScriptElementAllCapsKey': True,\n"
                         "   'JXScriptElementUnderlineStyleKey': 9, 'JXScriptElementSpacingKey': 1.5,\n"
                         "   'JXScriptElementNextElementOnReturnKey': 1,\n"
                         "   'JXScriptElementAutoCompleteListKey': ['INT. ', 'EXT. ']},\n"
                         "  {'JXScriptElementTitleKey': 'Words', 'JXScriptElementStyleDelimiterKey': '\\t'},\n"
                         "]\n"
                         "with open(sys.argv[1], 'wb') as f:\n"
                         "    plistlib.dump({'PLMScriptSettingsFormatTitleKey': 'Old Stage',\n"
                         "                   'PLMScriptSettingsElementsKey': elements,\n"
                         "                   'PLMScriptSettingsParagraphStyleUnitsKey': 1}, f)\n");
    const testtools::ToolResult made
        = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    // Python's error output is added to the message; without a written file the checks below would
    // say nothing about the cause.
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();

    const std::optional<PLMScriptSettings> read
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, QStringLiteral("Old Stage"));
    EXPECT_EQ(read->paragraphStyleUnits, 1);
    ASSERT_EQ(read->elements.size(), 2);
    const QVariantMap& heading = read->elements[0];
    // The stored style 9 becomes 2 in the editable form, a number of its own and not the
    // platform's value.
    EXPECT_EQ(heading.value(PLMScriptSettingsUnderlineStyleKey).toLongLong(), 2);
    // 1.5 lines become 15 tenths.
    EXPECT_EQ(heading.value(PLMScriptSettingsSpacingKey).toLongLong(), 15);
    EXPECT_EQ(heading.value(JXScriptElementNextElementOnReturnKey).toLongLong(), 1);
    // The list has no such key, and in the editable form that turns into an explicit -1.
    EXPECT_EQ(heading.value(JXScriptElementNextElementOnEmptyLineTabKey).toLongLong(), -1);
    EXPECT_EQ(heading.value(JXScriptElementAutoCompleteListKey).toList(),
        (QVariantList {QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("INT. ")},
                           {JXScriptCompletionGoToNextLineKey, false}},
            QVariantMap {
                {JXScriptCompletionTitleKey, QStringLiteral("EXT. ")}, {JXScriptCompletionGoToNextLineKey, false}}}));
    // A delimiter that is exactly one tab is recognised and becomes mode 1.
    EXPECT_EQ(read->elements[1].value(PLMScriptSettingsStyleDelimiterModeKey).toLongLong(), 1);

    // Written again, it is an XML format that reads back alike.
    const PLMScriptSettings again = writtenAndRead(*read, true);
    expectSameElements(again.elements, read->elements);
    EXPECT_EQ(again.title, read->title);
}

TEST(ScriptFormatBrackets, EnclosingAndRemoving)
{
    // XML 1.0 does not allow the character U+0001, so it is dropped, while the outer blanks stay:
    // five characters go in and "( ab )" comes out.
    EXPECT_EQ(PLMScriptFormatFile::validXMLStringValueEnclosedInBrackets(QStringLiteral(" a\u0001b ")),
        QStringLiteral("( ab )"));
    // An empty text still gets its brackets, and taking them off below gives an empty text again.
    EXPECT_EQ(PLMScriptFormatFile::validXMLStringValueEnclosedInBrackets(QString()), QStringLiteral("()"));
    EXPECT_EQ(PLMScriptFormatFile::stringValueWithBracketsRemoved(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(PLMScriptFormatFile::stringValueWithBracketsRemoved(QStringLiteral("()")), QString());
}

} // namespace scriptformatwritertest
