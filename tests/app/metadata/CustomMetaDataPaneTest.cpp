// The custom metadata page of the project settings sheet: identifiers made on OK, what each type saves,
// list options, the custom date switch and fields dragged in from another project, confirmed, saved and
// read back.
#include "tests/app/metadata/SettingsSheetTestSupport.h"

#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectsettings/PLMCustomMetaDataPane.h"
#include "app/projectsettings/PLMSettingsSheetPasteboard.h"
#include "platform/foundation/PropertyList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

namespace custommetadatapanetest {

// Adds a field through the table as a user does: the pane opens an editor in the new row, the
// title is typed and committed, then the type is set on the field that adding left selected. Types
// 0 to 3 are text, checkbox, list and date. A failed ASSERT_TRUE leaves only this helper, not the
// calling test.
void addField(PLMCustomMetaDataPane& pane, const QString& title, qint64 type = 0)
{
    // A field added earlier may still be selected. With nothing selected the new field goes to the
    // end, and the tests rely on that when they address fields by row.
    pane.selectFieldRows({});
    pane.addMetaDataField();
    platform::TableView& table = *pane.fieldTableView();
    auto* field = qobject_cast<QLineEdit*>(table.indexWidget(table.currentIndex()));
    ASSERT_TRUE(field && table.isEditing());
    field->setText(title);
    pane.commitEditing();
    pane.setValueOfSelectedField(PLMCustomMetaDataTypeKey, type);
}

// Gives one entry per field, in list order. A field without an identifier yields an empty string
// and is not skipped, so positions and counts can be compared.
QStringList identifiersOf(const QVariantList& fields)
{
    QStringList identifiers;
    for (const QVariant& field : fields)
        identifiers << field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
    return identifiers;
}

} // namespace custommetadatapanetest

using namespace custommetadatapanetest;

class CustomMetaDataPaneTest : public SettingsSheetTest { };

// An identifier is the title in lower case without its white space. If that is taken, a number
// from 1 up is appended: the second "Two Words" gives twowords1. "Status" becomes status1 although
// no other field has that title, so the plain form counts as taken from the start. Empty and blank
// titles both fall back to field, so the second one is field1. Letters outside ASCII are kept.
TEST_F(CustomMetaDataPaneTest, NewFieldsGetIdentifiersFromTheirTitlesOnOk)
{
    PLMProjectSettingsSheetController& sheet = openSheet(3);
    PLMCustomMetaDataPane& pane = *sheet.metaDataPane();
    for (const char* title : {"Two Words", "Two Words", "Status", "", "  ", "Ünïcode Ort"})
        addField(pane, QString::fromUtf8(title));
    // Nothing has an identifier before OK.
    EXPECT_EQ(identifiersOf(pane.metaDataList()), QStringList(6, QString()));
    sheet.saveAndClose();
    const QStringList made {"twowords", "twowords1", "status1", "field", "field1", QString::fromUtf8("ünïcodeort")};
    EXPECT_EQ(identifiersOf(document->customMetaDataList()), made);
    saveAndReopen();
    EXPECT_EQ(identifiersOf(document->customMetaDataList()), made);
    EXPECT_EQ(
        document->customMetaDataList().at(0).toMap().value(PLMCustomMetaDataTitleKey), QStringLiteral("Two Words"));

    // Identifiers stay; a new field avoids the ones taken, whatever their case.
    PLMCustomMetaDataPane& again = *openSheet(3).metaDataPane();
    // This title also reduces to twowords, which row 0 holds. Row 1, the old twowords1, is removed
    // before OK, and identifiers are made on OK, so twowords1 is free again by then and goes to
    // the new field at the end.
    addField(again, QStringLiteral("TWO words"));
    again.selectFieldRows({1});
    again.removeSelectedMetaDataFields();
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_EQ(identifiersOf(document->customMetaDataList()),
        (QStringList {"twowords", "status1", "field", "field1", QString::fromUtf8("ünïcodeort"), "twowords1"}));
}

TEST_F(CustomMetaDataPaneTest, EachTypeSavesItsOwnKeysAndTheColourOnlyWhenSwitchedOn)
{
    PLMProjectSettingsSheetController& sheet = openSheet(3);
    PLMCustomMetaDataPane& pane = *sheet.metaDataPane();
    addField(pane, QStringLiteral("Plain"), 0);
    pane.setValueOfSelectedField(PLMCustomMetaDataWrapsTextKey, true);
    addField(pane, QStringLiteral("Coloured"), 0);
    pane.setValueOfSelectedField(PLMCustomMetaDataColorTextKey, true);
    // The colour well follows the switch of the selected field, not the presence of a colour: row
    // 0 below has a valid colour and a disabled well.
    EXPECT_TRUE(pane.colorWell()->isEnabled());
    pane.setValueOfSelectedField(PLMCustomMetaDataColorKey, QColor::fromRgbF(0, 0.5, 0));
    addField(pane, QStringLiteral("Done"), 1);
    pane.setValueOfSelectedField(PLMCustomMetaDataDefaultCheckboxStateKey, true);
    addField(pane, QStringLiteral("When"), 3);
    EXPECT_FALSE(pane.selectedField().value(PLMCustomMetaDataUsesCustomDateKey).toBool());
    // Format 9 is the custom entry. Choosing it turns the custom date switch on and enables the
    // pattern field. Format 2 turns the switch off but keeps the pattern: nothing sets it again
    // after the return to 9, and yyyy-MM-dd is still what gets saved.
    pane.setValueOfSelectedField(PLMCustomMetaDataDateFormatTypeKey, qint64(9));
    EXPECT_TRUE(pane.selectedField().value(PLMCustomMetaDataUsesCustomDateKey).toBool());
    EXPECT_TRUE(pane.customDateFormatField()->isEnabled());
    pane.setValueOfSelectedField(PLMCustomMetaDataCustomDateFormatKey, QStringLiteral("yyyy-MM-dd"));
    pane.setValueOfSelectedField(PLMCustomMetaDataDateFormatTypeKey, qint64(2));
    EXPECT_FALSE(pane.selectedField().value(PLMCustomMetaDataUsesCustomDateKey).toBool());
    pane.setValueOfSelectedField(PLMCustomMetaDataDateFormatTypeKey, qint64(9));
    pane.setValueOfSelectedField(PLMCustomMetaDataDateIsAbsoluteKey, true);
    // The plain field's copy holds red, but its switch is off.
    pane.selectFieldRows({0});
    EXPECT_TRUE(pane.selectedField().value(PLMCustomMetaDataColorKey).value<QColor>().isValid());
    EXPECT_FALSE(pane.colorWell()->isEnabled());
    sheet.saveAndClose();
    saveAndReopen();

    const QVariantList saved = document->customMetaDataList();
    ASSERT_EQ(saved.size(), 4);
    const QVariantMap plain = saved.at(0).toMap();
    // The switch was off, so the colour in the editing copy is dropped on saving, key and all.
    EXPECT_FALSE(plain.contains(PLMCustomMetaDataColorKey));
    EXPECT_TRUE(plain.value(PLMCustomMetaDataWrapsTextKey).toBool());
    EXPECT_EQ(saved.at(1).toMap().value(PLMCustomMetaDataColorKey).value<QColor>(), QColor::fromRgbF(0, 0.5, 0));
    EXPECT_EQ(saved.at(2).toMap().value(PLMCustomMetaDataTypeKey).toLongLong(), 1);
    EXPECT_TRUE(saved.at(2).toMap().value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool());
    const QVariantMap date = saved.at(3).toMap();
    EXPECT_EQ(date.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(), 9);
    EXPECT_EQ(date.value(PLMCustomMetaDataCustomDateFormatKey).toString(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(date.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
    // The editing keys never reach the project.
    for (const QVariant& field : saved) {
        EXPECT_FALSE(field.toMap().contains(PLMCustomMetaDataColorTextKey));
        EXPECT_FALSE(field.toMap().contains(PLMCustomMetaDataUsesCustomDateKey));
    }

    // Reopening fills the switches from what was stored.
    PLMCustomMetaDataPane& again = *openSheet(3).metaDataPane();
    EXPECT_FALSE(again.metaDataList().at(0).toMap().value(PLMCustomMetaDataColorTextKey).toBool());
    EXPECT_TRUE(again.metaDataList().at(1).toMap().value(PLMCustomMetaDataColorTextKey).toBool());
    EXPECT_TRUE(again.metaDataList().at(3).toMap().value(PLMCustomMetaDataUsesCustomDateKey).toBool());
    // Opening the sheet for a field selects it.
    document->projectSettingsSheetController()->cancelAndClose();
    // The reference again is used after the sheet has closed, so this relies on the document
    // bringing back the same pane. The key belongs to the date field, added fourth, hence row 3.
    document->orderFrontProjectSettingsSheetForCustomMetaDataWithKey(
        date.value(PLMCustomMetaDataIdentifierKey).toString());
    EXPECT_EQ(again.selectedFieldRows(), (platform::IndexSet {3}));
}

// A new option gets the highest identifier in use plus one, and gaps stay open: 0, 1 and 5 lead to
// 6, although 2 is free. Items store the identifier of their choice, so filling a gap could give
// an old value a new meaning.
TEST_F(CustomMetaDataPaneTest, ListOptionsTakeTheNextFreeIdentifierAndRemovedChoicesLeaveTheItems)
{
    PLMProjectSettingsSheetController& sheet = openSheet(3);
    PLMCustomMetaDataPane& pane = *sheet.metaDataPane();
    addField(pane, QStringLiteral("Place"), 2);
    const QVariantList options {
        QVariantMap {{PLMCustomMetaDataListItemIDKey, "0"}, {PLMCustomMetaDataListItemNameKey, "Home"}},
        QVariantMap {{PLMCustomMetaDataListItemIDKey, "1"}, {PLMCustomMetaDataListItemNameKey, "Sea"}},
        QVariantMap {{PLMCustomMetaDataListItemIDKey, "5"}, {PLMCustomMetaDataListItemNameKey, "Town"}}};
    pane.setValueOfSelectedField(PLMCustomMetaDataListOptionsKey, options);
    pane.selectOptionRows({});
    pane.addCustomMetaDataListItem();
    const QVariantList added = pane.selectedField().value(PLMCustomMetaDataListOptionsKey).toList();
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added.at(3).toMap().value(PLMCustomMetaDataListItemIDKey).toString(), QStringLiteral("6"));
    sheet.saveAndClose();

    // An item chooses "Town"; removing that option on OK clears its value.
    const QString identifier
        = document->customMetaDataList().at(0).toMap().value(PLMCustomMetaDataIdentifierKey).toString();
    const PLMBinderDocumentPointer scene = item(project->scene);
    // The value is the option's identifier, not its row: 5 is Town, at row 2. It is passed as a
    // number and stored as text.
    document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({qint64(5)}, {scene->uniqueID()}, identifier);
    ASSERT_EQ(scene->customMetaData().value(identifier).toString(), QStringLiteral("5"));
    PLMCustomMetaDataPane& again = *openSheet(3).metaDataPane();
    again.selectFieldRows({0});
    again.selectOptionRows({2});
    // Takes Town out of the pane's list. On OK the item's value goes as a whole entry and is not
    // left behind as an empty string.
    again.removeCustomMetaDataListItem();
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_FALSE(scene->customMetaData().contains(identifier));
    saveAndReopen();
    EXPECT_EQ(document->customMetaDataList().at(0).toMap().value(PLMCustomMetaDataListOptionsKey).toList().size(), 3);
    EXPECT_FALSE(item(project->scene)->customMetaData().contains(identifier));
}

TEST_F(CustomMetaDataPaneTest, FieldsDraggedFromAnotherProjectKeepTheirSettingsAndGetNewIdentifiers)
{
    PLMMainDocument& source = openOtherProject();
    PLMCustomMetaDataPane& from = *openSheet(source, 3).metaDataPane();
    addField(from, QStringLiteral("Place"), 2);
    from.setValueOfSelectedField(PLMCustomMetaDataListOptionsKey,
        QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, "3"}, {PLMCustomMetaDataListItemNameKey, "Sea"}}});
    from.setValueOfSelectedField(PLMCustomMetaDataListNoneItemNameKey, QStringLiteral("Nowhere"));
    source.projectSettingsSheetController()->saveAndClose();
    // The source sheet is closed with OK and opened again so that the dragged field already has an
    // identifier. Without one, the check below that the drop leaves it out would prove nothing.
    PLMCustomMetaDataPane& dragged = *openSheet(source, 3).metaDataPane();
    ASSERT_EQ(identifiersOf(dragged.metaDataList()), QStringList {"place"});

    // The target already has a field with that identifier.
    addField(*openSheet(3).metaDataPane(), QStringLiteral("Place"), 0);
    // OK gives the target's own field the identifier place, so that the arriving field finds it
    // taken.
    document->projectSettingsSheetController()->saveAndClose();
    PLMProjectSettingsSheetController& sheet = openSheet(3);
    PLMCustomMetaDataPane& pane = *sheet.metaDataPane();
    QMimeData data;
    dragged.writeRowsToPasteboard({0}, data);
    platform::DraggingInfo info;
    info.data = &data;
    info.source = dragged.fieldTableView();
    // A drop on a row is not refused, which a result of 0 would mean. The drop is then carried out
    // above row 0 and puts the new field before the existing one.
    ASSERT_NE(pane.validateDrop(*pane.fieldTableView(), info, 0, platform::TableViewDropOperation::On), 0u);
    ASSERT_TRUE(pane.acceptDrop(*pane.fieldTableView(), info, 0, platform::TableViewDropOperation::Above));
    // The other project's identifier is left out on arrival, and OK makes a new one from the
    // title: place is taken, so place1.
    EXPECT_FALSE(pane.metaDataList().at(0).toMap().contains(PLMCustomMetaDataIdentifierKey));
    // Data of another type, or broken, is refused or gives nothing.
    QMimeData labels;
    labels.setData(PLMSettingsSheetPasteboard::GlobalLabelType, "x");
    info.data = &labels;
    EXPECT_EQ(pane.validateDrop(*pane.fieldTableView(), info, 0, platform::TableViewDropOperation::Above), 0u);
    QMimeData broken;
    // None of these entries becomes a field: the first has no type, the second a type outside 0 to
    // 3, the third an option that is a string and not a dictionary. The call still returns true,
    // so its result does not tell whether a field came in. The list stays at 2.
    broken.setData(PLMSettingsSheetPasteboard::GlobalCustomMetaDataType,
        platform::writeXMLPropertyList(QVariantList {QVariantMap {{PLMCustomMetaDataTitleKey, "No type"}},
            QVariantMap {{PLMCustomMetaDataTitleKey, "Bad type"}, {PLMCustomMetaDataTypeKey, qint64(7)}},
            QVariantMap {{PLMCustomMetaDataTitleKey, "Bad options"}, {PLMCustomMetaDataTypeKey, qint64(2)},
                {PLMCustomMetaDataListOptionsKey, QVariantList {QStringLiteral("Sea")}}}}));
    EXPECT_TRUE(pane.acceptDroppedFields(broken, 0));
    EXPECT_EQ(pane.metaDataList().size(), 2);
    sheet.saveAndClose();
    saveAndReopen();

    const QVariantList saved = document->customMetaDataList();
    ASSERT_EQ(saved.size(), 2);
    const QVariantMap arrived = saved.at(0).toMap();
    EXPECT_EQ(identifiersOf(saved), (QStringList {"place1", "place"}));
    EXPECT_EQ(arrived.value(PLMCustomMetaDataTitleKey).toString(), QStringLiteral("Place"));
    EXPECT_EQ(arrived.value(PLMCustomMetaDataListNoneItemNameKey).toString(), QStringLiteral("Nowhere"));
    EXPECT_EQ(arrived.value(PLMCustomMetaDataListOptionsKey)
                  .toList()
                  .value(0)
                  .toMap()
                  .value(PLMCustomMetaDataListItemNameKey),
        QStringLiteral("Sea"));
}

TEST_F(CustomMetaDataPaneTest, TheDatePopUpDescribesEachFormatAndTheLinkOpensThePatterns)
{
    PLMCustomMetaDataPane& pane = *openSheet(3).metaDataPane();
    QComboBox& formats = *pane.dateFormatPopUp();
    ASSERT_EQ(formats.count(), 10);
    const char* descriptions[]
        = {"Short", "Medium", "Long", "Full", "Short+Time", "Medium+Time", "Long+Time", "Full+Time", "Time"};
    for (int type = 0; type < 9; ++type) {
        const QString title = formats.itemText(type);
        // Each title is a date followed by the format's name in brackets. The length check adds 3
        // for the space and both brackets: " (Short)" alone has 8 characters, which is not more
        // than 5 + 3, so a title without a date fails.
        EXPECT_TRUE(title.endsWith(QStringLiteral(" (%1)").arg(QString::fromLatin1(descriptions[type]))))
            << title.toStdString();
        // Today's date comes first.
        EXPECT_GT(title.size(), qsizetype(strlen(descriptions[type]) + 3)) << title.toStdString();
    }
    EXPECT_EQ(formats.itemText(9), QStringLiteral("Custom"));
    pane.openCustomMetaDataDatesUnicodeLink();
    EXPECT_EQ(openedURLs,
        QList<QUrl> {
            QUrl(QStringLiteral("https://www.unicode.org/reports/tr35/tr35-dates.html#Date_Format_Patterns"))});
}
