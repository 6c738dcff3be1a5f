// The script format conversion sheet on a real project: mapping old elements to new ones, the paragraphs
// reformatted (delimiter and italics, centred general text, unmatched paragraphs left alone), completions
// remapped, and the project reopening with the converted text.

#include "app/document/DocumentTestSupport.h"

#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/scriptsettings/PLMConvertScriptSheetController.h"
#include "app/scriptsettings/PLMScriptSettingsSheets.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QComboBox>

namespace {

// "Stage": a heading in capitals, a speaker, and speech whose text after "(" is italic.
PLMScriptSettings stageFormat()
{
    // Each element starts as a copy of a built-in one (0, 2 and 4), so every key not overridden
    // here keeps its built-in value. The next-on-Return numbers are positions in the new
    // three-element list, not in the built-in one: heading goes to 1, speaker to 2 and speech back
    // to 1.
    JXScreenplayTextHelper::ElementList builtIn = JXScreenplayTextHelper::defaultScreenplayElements();
    QVariantMap heading = builtIn.at(0);
    heading.insert(JXScriptElementTitleKey, QStringLiteral("Heading"));
    heading.insert(JXScriptElementHeadIndentInInchesKey, 0.25);
    heading.insert(JXScriptElementUnderlineStyleKey, qint64(1));
    heading.insert(JXScriptElementAllCapsKey, true);
    heading.insert(JXScriptElementNextElementOnReturnKey, qint64(1));
    QVariantMap speaker = builtIn.at(2);
    speaker.insert(JXScriptElementTitleKey, QStringLiteral("Speaker"));
    speaker.insert(JXScriptElementAlignmentKey, qint64(2));
    speaker.insert(JXScriptElementNextElementOnReturnKey, qint64(2));
    QVariantMap speech = builtIn.at(4);
    speech.insert(JXScriptElementTitleKey, QStringLiteral("Speech"));
    speech.insert(JXScriptElementHeadIndentInInchesKey, 2.0);
    speech.insert(JXScriptElementStyleDelimiterKey, QStringLiteral("("));
    speech.insert(JXScriptElementItalicsAfterDelimiterKey, true);
    speech.insert(JXScriptElementNextElementOnReturnKey, qint64(1));
    return {QStringLiteral("Stage"), {heading, speaker, speech}, 0};
}

platform::ParagraphStyle styleAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attributesAtIndex(index).value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
}

// Compares the paragraph style alone. Underline and italics lie in other attributes, so
// checkConverted tests them separately.
bool sameScriptStyle(const platform::ParagraphStyle& a, const platform::Attributes& entry)
{
    return JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(
        a, entry.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>());
}

// Text with no font attribute yields a default QFont here, so it is judged by that font's traits.
bool isItalic(const platform::AttributedString& text, qsizetype index)
{
    return platform::FontManager::traits(
               text.attributesAtIndex(index).value(platform::FontAttributeName).value<QFont>())
        & platform::ItalicFontMask;
}

} // namespace

class ConvertScriptSheet : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        PLMScriptSettingsSheets::install();
        // The user folder comes first and the program folder second.
        // UntitledElementsKeepTheirPlaceInTheOldList relies on the first one when it puts
        // Three.xml there for the pop-up to list.
        PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
            {pathFor(QStringLiteral("user")), pathFor(QStringLiteral("program"))});
        QDir().mkpath(pathFor(QStringLiteral("user")));
        QDir().mkpath(pathFor(QStringLiteral("program")));
    }
    void TearDown() override
    {
        // The document can be null here: the conversion test resets it and opens the project
        // again, and a failed reopening ends that test early.
        if (document)
            document->close();
        document.reset();
        // The maker is set through a free function and not on the document, so it is cleared here
        // rather than going away with the document.
        setScriptSettingsSheetsMaker(nullptr);
        OpenedProjectTest::TearDown();
    }
    PLMConvertScriptSheetController& sheet()
    {
        auto* sheets
            = dynamic_cast<PLMScriptSettingsSheets*>(PLMProjectScriptFormatsPort::of(*document).scriptSettingsSheets());
        EXPECT_TRUE(sheets);
        return sheets->convertScriptSheet();
    }
    // The scene as a script in the built-in screenplay: a lower-case scene heading, a character, dialogue
    // with a parenthetical aside, centred general text and a paragraph of no element at all.
    std::shared_ptr<JXTextStorage> writeScreenplayScene()
    {
        const PLMBinderDocumentPointer scene = item(project->scene);
        scene->setTextMode(1);
        std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
        JXScreenplayTextHelper screenplay;
        screenplay.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
        const JXScreenplayTextHelper::AttributesTable& table = screenplay.scriptElementAttributes();
        platform::ParagraphStyle odd;
        // An indent and alignment chosen so that the style equals none of the screenplay's
        // elements.
        odd.setHeadIndent(333);
        odd.setAlignment(platform::TextAlignment::Justified);
        // All other attributes are those of element 1, so the paragraph style alone makes this
        // paragraph unmatched.
        platform::Attributes unmatched = table.value(1);
        unmatched.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(odd));
        platform::MutableAttributedString text;
        // The texts have fixed lengths that later checks depend on: this line is 16 characters and
        // a newline, so "BOB" starts at index 17.
        text.append(platform::AttributedString(QStringLiteral("int. house - day\n"), table.value(0)));
        text.append(platform::AttributedString(QStringLiteral("BOB\n"), table.value(2)));
        text.append(platform::AttributedString(QStringLiteral("Yes (quietly)\n"), table.value(4)));
        // The built-in screenplay has seven elements, tags 0 to 6. General text follows as 7 and
        // centred general text as 8.
        text.append(platform::AttributedString(QStringLiteral("THE END\n"), table.value(8)));
        text.append(platform::AttributedString(QStringLiteral("Odd one"), unmatched));
        storage->setAttributedString(text);
        return storage;
    }
};

TEST_F(ConvertScriptSheet, ConvertsTheScreenplayToAnotherFormatAndTheProjectReopensConverted)
{
    const PLMScriptSettings stage = stageFormat();
    // Writing Stage to the project's own format file makes it the current format, which the sheet
    // takes as the new one. It has to be there before the sheet is prepared.
    documenttest::writeBytes(document->customScriptSettingsPath(),
        PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(stage, false));
    const std::shared_ptr<JXTextStorage> storage = writeScreenplayScene();
    // Taken before the conversion, from inside "Odd one", the last paragraph, which has no newline
    // after it. The same index is compared again afterwards.
    const platform::Attributes oddAttributes = storage->attributesAtIndex(storage->length() - 2);
    PLMProjectObjectsPort::of(*document).projectCommands().setAutoCompleteList(
        {QVariantMap {{QStringLiteral("word"), QStringLiteral("BOB")}, {QStringLiteral("scope"), qint64(2)}},
            QVariantMap {{QStringLiteral("word"), QStringLiteral("ANY")}, {QStringLiteral("scope"), qint64(-1)}}});

    PLMConvertScriptSheetController& convert = sheet();
    // The old format is named explicitly because the project's own file already holds Stage.
    // Prepared this way, the sheet does not show the button for converting only the selection;
    // prepareSheet() further down does show it.
    convert.prepareSheetWithOldScriptFile(PLMScriptFormatScreenplayDefaultToken);
    EXPECT_FALSE(convert.showsConvertSelectedOnlyButton());
    // Seven old elements and general text onto three new ones and two general texts: every extra one
    // defaults to the last place, "General Text (Centered)".
    ASSERT_EQ(convert.newFormatElements().size(), 5);
    ASSERT_EQ(convert.oldFormatElements().size(), 8);
    QList<qint64> defaults;
    for (const QVariantMap& entry : convert.oldFormatElements())
        defaults.append(entry.value(PLMConvertScriptSheetController::NewElementIndexKey).toLongLong());
    // The default pairs rows by position and stops at the last new row, as min(row, 4) does: row 3
    // gives 3, while rows 5, 6 and 7 give 4.
    EXPECT_EQ(defaults, (QList<qint64> {0, 1, 2, 3, 4, 4, 4, 4}));
    EXPECT_TRUE(convert.oldFormatPopUpButton()->itemText(0).startsWith(QStringLiteral("Old - ")));
    EXPECT_EQ(convert.newFormatPopUpButton()->itemText(0), QStringLiteral("New - Stage"));

    // Another new format and back to the first item: the current format and the defaults again, and the
    // old list still the old format's.
    const int screenplayItem = convert.newFormatPopUpButton()->findData(PLMScriptFormatScreenplayDefaultToken);
    // findData gives -1 for a missing entry, and item 0 is the current format, so only a value
    // above 0 makes the next call a real change of format.
    ASSERT_GT(screenplayItem, 0);
    convert.changeNewFormat(screenplayItem);
    EXPECT_EQ(convert.newFormatElements().size(), 9);
    // The new index comes first, the old row second. Index 6 exists in the nine-entry screenplay
    // list but not in Stage's five, so a choice kept across the change back would point past the
    // end. The old row 0 must return to its default, 0.
    convert.setNewElementIndex_forOldElementAtIndex(6, 0);
    convert.changeNewFormat(0);
    EXPECT_EQ(convert.newFormatElements().size(), 5);
    EXPECT_EQ(convert.oldFormatElements().size(), 8);
    EXPECT_EQ(convert.newElementIDForOldElementID(0), 0);

    convert.setNewElementIndex_forOldElementAtIndex(0, 0); // scene heading -> Heading
    convert.setNewElementIndex_forOldElementAtIndex(1, 2); // character -> Speaker
    convert.setNewElementIndex_forOldElementAtIndex(2, 4); // dialogue -> Speech
    // This choice also keeps the next check honest: if tag 8 were clamped to the last old row, 7,
    // it would give 0 (Heading) instead of 3.
    convert.setNewElementIndex_forOldElementAtIndex(0, 7); // general text -> Heading (no paragraph has it)
    // Centred general text lies past the old list: it becomes the new general text.
    EXPECT_EQ(convert.newElementIDForOldElementID(8), 3);
    // Tag 3 is Stage's general text, the first number after its three elements (0 to 2). A tag
    // below the list gets it just as one above the list does.
    EXPECT_EQ(convert.newElementIDForOldElementID(-1), 3);
    item(project->scene)->setTextMode(1);
    convert.convert();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("Action cannot be undone."));

    // The expected styles are computed from the settings in memory, not read back from the format
    // file, so an error in writing or reading that file shows up as a difference.
    JXScreenplayTextHelper stageHelper;
    stageHelper.setScriptElements(stage.elements);
    const JXScreenplayTextHelper::AttributesTable& table = stageHelper.scriptElementAttributes();
    const auto checkConverted = [&](const platform::AttributedString& text) {
        // All caps changes the characters themselves, not just their look. The length stays the
        // same, so index 17 is still the start of "BOB".
        EXPECT_TRUE(text.string().startsWith(QStringLiteral("INT. HOUSE - DAY\nBOB\nYes (quietly)\nTHE END\nOdd one")));
        EXPECT_TRUE(sameScriptStyle(styleAt(text, 0), table.value(0)));
        EXPECT_EQ(text.attributesAtIndex(0).value(platform::UnderlineStyleAttributeName).toLongLong(), 1);
        EXPECT_TRUE(sameScriptStyle(styleAt(text, 17), table.value(1)));
        const qsizetype yes = text.string().indexOf(QStringLiteral("Yes"));
        EXPECT_TRUE(sameScriptStyle(styleAt(text, yes), table.value(2)));
        EXPECT_FALSE(isItalic(text, yes));
        // The delimiter "(" splits the speech paragraph: "Yes" before it stays upright and
        // "quietly" after it turns italic.
        EXPECT_TRUE(isItalic(text, text.string().indexOf(QStringLiteral("quietly"))));
        EXPECT_TRUE(sameScriptStyle(styleAt(text, text.string().indexOf(QStringLiteral("THE END"))), table.value(3)));
    };
    // This storage was fetched before the conversion, so the check also shows that the open text
    // is changed in place rather than replaced by another object.
    checkConverted(*storage);
    // The paragraph of no element stays exactly as it was.
    EXPECT_EQ(storage->attributesAtIndex(storage->length() - 2), oddAttributes);
    // Completions follow: the old character scope (2) is now the speaker (1); no scope stays.
    const QVariantList completions = PLMProjectObjectsPort::of(*document).projectCommands().autoCompleteList();
    ASSERT_EQ(completions.size(), 2);
    // The scope follows the mapping chosen above, where old row 2 was given new index 1.
    EXPECT_EQ(completions[0].toMap().value(QStringLiteral("scope")).toLongLong(), 1);
    // For a paragraph, tag -1 maps to general text (3), but in a completion -1 means no scope. It
    // must not go through that mapping, or "ANY" would become tied to general text.
    EXPECT_EQ(completions[1].toMap().value(QStringLiteral("scope")).toLongLong(), -1);
    EXPECT_FALSE(document->undoManagerForBinderDocument(item(project->scene))->canUndo());
    EXPECT_TRUE(document->binderDocumentIsUnsaved(item(project->scene)));

    // Between identical formats with the default mapping nothing changes.
    const platform::AttributedString converted(*storage);
    // Without an old file both sides are Stage. The old list's four rows then map by position to
    // 0, 1, 2 and 3, each to itself.
    convert.prepareSheet();
    EXPECT_TRUE(convert.showsConvertSelectedOnlyButton());
    convert.convert();
    EXPECT_EQ(platform::AttributedString(*storage), converted);

    // Saved, closed and opened again: the converted text.
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The saves must be finished before the project is read from disk again, or the reopened text
    // could be the earlier one.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QString path = project->builder.path;
    document->close();
    // The sheet reference and the storage came from this document; from here on only the reopened
    // one is used. The old scene pointer serves just for its unique ID.
    document.reset();
    document = open(path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const std::shared_ptr<JXTextStorage> reopened
        = document->mainTextStorageForBinderDocument(document->binderDocumentForUniqueID(project->scene->uniqueID()));
    ASSERT_TRUE(reopened);
    checkConverted(*reopened);
}

TEST_F(ConvertScriptSheet, UntitledElementsKeepTheirPlaceInTheOldList)
{
    // An older property-list format whose middle element has no title.
    JXScreenplayTextHelper::ElementList elements = JXScreenplayTextHelper::defaultScreenplayElements().mid(0, 3);
    elements[1].remove(JXScriptElementTitleKey);
    QVariantList list;
    for (const QVariantMap& e : elements) {
        QVariantMap plain = e;
        // A property list has no type for a font, so this entry is left out before the elements
        // are written.
        plain.remove(JXScriptElementFontKey);
        list.append(plain);
    }
    const QByteArray data = platform::writeXMLPropertyList(
        QVariantMap {{PLMScriptSettingsFormatTitleKey, QStringLiteral("Three")}, {PLMScriptSettingsElementsKey, list}});
    ASSERT_FALSE(data.isEmpty());
    // Written before prepareSheet, so that the file is there when the pop-up is filled. Its file
    // name is the item's data.
    documenttest::writeBytes(pathFor(QStringLiteral("user/Three.xml")), data);

    PLMConvertScriptSheetController& convert = sheet();
    convert.prepareSheet();
    const int three = convert.oldFormatPopUpButton()->findData(QStringLiteral("Three.xml"));
    ASSERT_GT(three, 0);
    convert.changeOldFormat(three);
    ASSERT_EQ(convert.oldFormatElements().size(), 4);
    // The untitled element gets a placeholder title and keeps row 1. Were it skipped, the third
    // element would move up to row 1 while its tag remained 2, and mappings by row would hit the
    // wrong element.
    EXPECT_EQ(convert.oldFormatElements()[1].value(PLMConvertScriptSheetController::OldElementTitleKey),
        QStringLiteral("Untitled Element"));
    // Positions equal tags: the third element maps from its own tag.
    EXPECT_EQ(convert.newElementIDForOldElementID(2), 2);
    EXPECT_EQ(convert.oldFormatElements()[3].value(PLMConvertScriptSheetController::OldElementTitleKey),
        QStringLiteral("General Text"));
}
