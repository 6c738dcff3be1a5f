/*
 * Checks how the custom metadata model turns strings stored on binder documents into typed values,
 * display and search text and outliner cells, and how it writes values back. The fields are
 * dictionaries held in a list by the model, while the values sit on the items as text under the
 * field's identifier, so a change to the list can also remove values from items. Small builders
 * make the dictionaries, and most tests start from a project with six ready fields over a fake
 * document. Observers and post recorders are set up before the change they watch, since they see
 * only what is posted afterwards.
 */
#include "MetadataTestSupport.h"

#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"

#include "framework/foundation/JXXMLDates.h"
#include "platform/text/AttributedString.h"

namespace custommetadatatest {

// The builders use the type numbers 0 for text, 1 for a checkbox, 2 for a list and 3 for a date.
QVariantMap textField(const QString& identifier, const QString& title)
{
    return {{PLMCustomMetaDataIdentifierKey, identifier}, {PLMCustomMetaDataTitleKey, title},
        {PLMCustomMetaDataTypeKey, qint64(0)}};
}

QVariantMap checkboxField(const QString& identifier, const QString& title, bool ticked)
{
    return {{PLMCustomMetaDataIdentifierKey, identifier}, {PLMCustomMetaDataTitleKey, title},
        {PLMCustomMetaDataTypeKey, qint64(1)}, {PLMCustomMetaDataDefaultCheckboxStateKey, ticked}};
}

// The caller picks the option identifiers, so they can have gaps and differ from the row. They are
// stored as strings. A null noneName leaves its key out, while an empty one that is not null would
// be stored.
QVariantMap listField(const QString& identifier, const QString& title, const QList<std::pair<int, QString>>& options,
    const QString& noneName = QString())
{
    QVariantList list;
    for (const auto& [id, name] : options)
        list.append(QVariantMap {
            {PLMCustomMetaDataListItemIDKey, QString::number(id)}, {PLMCustomMetaDataListItemNameKey, name}});
    QVariantMap field {{PLMCustomMetaDataIdentifierKey, identifier}, {PLMCustomMetaDataTitleKey, title},
        {PLMCustomMetaDataTypeKey, qint64(2)}, {PLMCustomMetaDataListOptionsKey, list}};
    if (!noneName.isNull())
        field.insert(PLMCustomMetaDataListNoneItemNameKey, noneName);
    return field;
}

// The absolute flag decides in which form a date is stored on an item. The pattern matters for
// format 9, and its key is left out when none is given.
QVariantMap dateField(
    const QString& identifier, const QString& title, qint64 format, bool absolute, const QString& pattern = QString())
{
    QVariantMap field {{PLMCustomMetaDataIdentifierKey, identifier}, {PLMCustomMetaDataTitleKey, title},
        {PLMCustomMetaDataTypeKey, qint64(3)}, {PLMCustomMetaDataDateFormatTypeKey, format},
        {PLMCustomMetaDataDateIsAbsoluteKey, absolute}};
    if (!pattern.isNull())
        field.insert(PLMCustomMetaDataCustomDateFormatKey, pattern);
    return field;
}

// Newer locale data puts a narrow no-break space, U+202F, before AM and PM. Turning it into a
// plain space lets one expected text such as "9:26 PM" fit either form.
QString plain(QString text)
{
    return text.replace(QChar(0x202F), u' ');
}

// Formats dates in American English for the length of a test.
struct EnglishLocale {
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process. This goes back to the system locale, not to
    // the default in force before, so instances should not be nested.
    ~EnglishLocale() { QLocale::setDefault(QLocale::system()); }
};

} // namespace custommetadatatest

// A project with fields of all four types. The checkboxes differ in their default, done off and
// keep on, and the options of mood have the identifiers 0 and 3, so that an identifier cannot be
// mistaken for a row. The document is declared before the model, which is initialised from it.
struct CustomMetaDataProject {
    CustomMetaDataProject()
    {
        model.setCustomMetaDataList({custommetadatatest::textField("pov", "Point of View"),
            custommetadatatest::checkboxField("done", "Done", false),
            custommetadatatest::checkboxField("keep", "Keep", true),
            custommetadatatest::listField("mood", "Mood", {{0, "Calm"}, {3, "Tense"}}, "No Mood"),
            custommetadatatest::dateField("due", "Due", 1, false),
            custommetadatatest::dateField("when", "When", 9, true, "yyyy-MM-dd HH:mm")});
        scene = document.add(document.draft, QStringLiteral("Scene"));
        other = document.add(document.draft, QStringLiteral("Other"));
    }
    FakeMetadataDocument document;
    PLMCustomMetaDataModel model {document};
    PLMBinderDocumentPointer scene, other;
};

TEST(CustomMetaData, TypedValuesDisplayAndSearchStrings)
{
    custommetadatatest::EnglishLocale english;
    const QDateTime due(QDate(2021, 3, 14), QTime(9, 30));
    struct Case {
        const char* label;
        QString identifier;
        QVariant stored; // invalid: nothing stored
        QVariant typed;
        QString display;
        QString search;
    };
    // Checkboxes have a display text but no search text. For mood, 3 is an existing option, -1
    // means no choice, and 7 is not among 0 and 3, so it reads as -1 and shows "No Mood". An
    // unknown identifier gives the stored text unchanged in all three forms.
    const Case cases[] = {
        {"text", "pov", "Anna", "Anna", "Anna", "Anna"},
        {"text unset", "pov", QVariant(), "", "", ""},
        {"checkbox unset takes the default (off)", "done", QVariant(), false, "No", ""},
        {"checkbox unset takes the default (on)", "keep", QVariant(), true, "Yes", ""},
        {"checkbox words of any case", "done", "TRUE", true, "Yes", ""},
        {"checkbox other text is unchecked", "keep", "maybe", false, "No", ""},
        {"list choice", "mood", "3", qint64(3), "Tense", "Tense"},
        {"list no choice shows the no-choice text", "mood", "-1", qint64(-1), "No Mood", "No Mood"},
        {"list choice whose option is gone", "mood", "7", qint64(-1), "No Mood", "No Mood"},
        {"date in the field's style", "due", JXXMLStringValueFromDateWithMicroseconds(due), due, "Mar 14, 2021",
            "Mar 14, 2021"},
        {"absolute date with a pattern", "when", JXXMLStringValueFromAbsoluteDateWithMicroseconds(due), due,
            "2021-03-14 09:30", "2021-03-14 09:30"},
        {"date unset", "due", QVariant(), QVariant(), "", ""},
        {"no such field: the stored text", "gone", "left over", "left over", "left over", "left over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CustomMetaDataProject p;
        // An unset case must leave the key absent. Without an entry keep takes its default and
        // reads as on, while a stored text it does not know, such as "maybe", reads as off.
        if (c.stored.isValid())
            p.scene->setString_forCustomMetaDataKey(c.stored.toString(), c.identifier);
        const QVariant typed = p.model.customMetaDataObjectValueForIdentifier_binderDocument(c.identifier, *p.scene);
        // Comparing two variants can convert between number types, so an int could pass for a
        // qint64. The type is therefore checked on its own.
        EXPECT_EQ(typed.metaType(), c.typed.metaType());
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(
            custommetadatatest::plain(p.model.stringForCustomMetaDataIdentifier_binderDocument(c.identifier, *p.scene)),
            c.display);
        EXPECT_EQ(custommetadatatest::plain(
                      p.model.searchStringForCustomMetaDataIdentifier_binderDocument(c.identifier, *p.scene)),
            c.search);
    }
}

TEST(CustomMetaData, DateFormatTypes)
{
    custommetadatatest::EnglishLocale english;
    const QDateTime date(QDate(2021, 3, 14), QTime(21, 26));
    // The index is the format type. Types 0 to 3 show the date alone, 4 to 7 the same styles with
    // the time, and 8 the time alone. Type 9 needs a pattern and has none here, and 10 is past the
    // last format, so both give an empty string. Odd types are absolute, so both stored forms are
    // covered.
    const char* expected[] = {"3/14/21", "Mar 14, 2021", "March 14, 2021", "Sunday, March 14, 2021", "3/14/21, 9:26 PM",
        "Mar 14, 2021, 9:26 PM", "March 14, 2021 at 9:26 PM", "Sunday, March 14, 2021 at 9:26 PM", "9:26 PM", "", ""};
    for (qint64 type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        FakeMetadataDocument document;
        PLMCustomMetaDataModel model(document);
        model.setCustomMetaDataList({custommetadatatest::dateField("d", "D", type, type % 2 == 1)});
        auto item = document.add(document.draft, QStringLiteral("Item"));
        model.setCustomMetaDataObjectValue_identifier_binderDocument(date, QStringLiteral("d"), *item);
        EXPECT_EQ(
            model.customMetaDataObjectValueForIdentifier_binderDocument(QStringLiteral("d"), *item), QVariant(date));
        EXPECT_EQ(custommetadatatest::plain(
                      model.dateStringForCustomMetaDataIdentifier_binderDocument(QStringLiteral("d"), *item)),
            QString::fromUtf8(expected[type]));
    }
    // Stored dates keep their form: zone-less for absolute fields.
    CustomMetaDataProject p;
    p.model.setCustomMetaDataObjectValue_identifier_binderDocument(date, QStringLiteral("when"), *p.scene);
    EXPECT_EQ(p.scene->stringForCustomMetaDataKey(QStringLiteral("when")),
        JXXMLStringValueFromAbsoluteDateWithMicroseconds(date));
    // An invalid value removes the entry from the item and does not store an empty string.
    p.model.setCustomMetaDataObjectValue_identifier_binderDocument(QVariant(), QStringLiteral("when"), *p.scene);
    EXPECT_FALSE(p.scene->customMetaData().contains(QStringLiteral("when")));
    EXPECT_EQ(p.model.dateStringForCustomMetaDataIdentifier_binderDocument(QStringLiteral("pov"), *p.other), QString());
}

TEST(CustomMetaData, ReplacingTheFieldList)
{
    CustomMetaDataProject p;
    const auto store = [&](const PLMBinderDocumentPointer& item) {
        item->setString_forCustomMetaDataKey(QStringLiteral("Anna"), QStringLiteral("pov"));
        item->setString_forCustomMetaDataKey(QStringLiteral("Yes"), QStringLiteral("done"));
        item->setString_forCustomMetaDataKey(QStringLiteral("3"), QStringLiteral("mood"));
        item->setString_forCustomMetaDataKey(QStringLiteral("orphan"), QStringLiteral("stray"));
    };
    store(p.scene);
    p.other->setString_forCustomMetaDataKey(QStringLiteral("-1"), QStringLiteral("mood"));
    p.document.research->setString_forCustomMetaDataKey(QStringLiteral("0"), QStringLiteral("mood"));
    QStringList posted;
    // No notification name is given, so one observer catches both the will-change and the
    // did-change post and records their order.
    platform::ObserverToken token = platform::observe(
        QString(), &p.document, [&posted](const platform::Notification& n) { posted.append(n.name); });

    // The list the model holds changes nothing; an equal list is announced and removes nothing.
    p.model.setCustomMetaDataList(p.model.customMetaDataList());
    EXPECT_TRUE(posted.isEmpty());
    QVariantList fields = p.model.customMetaDataList();
    // Qt lists share their data when copied, so until here fields is the very list the model
    // holds. Detaching gives it storage of its own with equal contents, which is what the second
    // case needs.
    fields.detach();
    p.model.setCustomMetaDataList(fields);
    EXPECT_EQ(posted,
        (QStringList {
            PLMCustomMetaDataSettingsWillChangeNotification, PLMCustomMetaDataSettingsDidChangeNotification}));
    EXPECT_EQ(p.scene->stringForCustomMetaDataKey(QStringLiteral("stray")), QStringLiteral("orphan"));

    // Renaming keeps values; changing a type drops them; deleting an option drops the values choosing it and
    // those choosing nothing; values of no field go.
    fields[0] = custommetadatatest::textField("pov", "Narrator");
    // The field done turns from checkbox to text, so its "Yes" goes. Below, mood loses option 3:
    // the scene's "3" goes, and so does the "-1" of the other item, while the "0" on research
    // still names Calm and stays.
    fields[1] = custommetadatatest::textField("done", "Done");
    fields[3] = custommetadatatest::listField("mood", "Mood", {{0, "Calm"}});
    p.model.setCustomMetaDataList(fields);
    EXPECT_EQ(p.scene->customMetaData(), (QVariantMap {{QStringLiteral("pov"), QStringLiteral("Anna")}}));
    EXPECT_TRUE(p.other->customMetaData().isEmpty());
    EXPECT_EQ(p.document.research->stringForCustomMetaDataKey(QStringLiteral("mood")), QStringLiteral("0"));
    EXPECT_EQ(p.model.titleOfCustomMetaDataFieldForIdentifier(QStringLiteral("pov")), QStringLiteral("Narrator"));

    // The first list of a project (as on reading) touches no value.
    FakeMetadataDocument fresh;
    PLMCustomMetaDataModel model(fresh);
    auto item = fresh.add(fresh.draft, QStringLiteral("Item"));
    item->setString_forCustomMetaDataKey(QStringLiteral("x"), QStringLiteral("unknown"));
    // There was no earlier list, so unlike "stray" above, the value under "unknown" stays although
    // no field has that identifier.
    model.setCustomMetaDataList({custommetadatatest::textField("pov", "POV")});
    EXPECT_EQ(item->stringForCustomMetaDataKey(QStringLiteral("unknown")), QStringLiteral("x"));
}

TEST(CustomMetaData, FieldLookUpsAndJoinedStrings)
{
    CustomMetaDataProject p;
    EXPECT_EQ(p.model.customMetaDataIdentifiers(), (QStringList {"pov", "done", "keep", "mood", "due", "when"}));
    EXPECT_EQ(p.model.customMetaDataTypeForIdentifier(QStringLiteral("mood")), 2);
    // Identifiers are matched with their case, and -1 means that there is no such field.
    EXPECT_EQ(p.model.customMetaDataTypeForIdentifier(QStringLiteral("Mood")), -1);
    EXPECT_EQ(p.model.titleOfCustomMetaDataFieldForIdentifier(QStringLiteral("nope")), QStringLiteral("Custom Field"));
    EXPECT_EQ(p.model.customMetaDataIdentifierForFieldTitle(QStringLiteral("Point of View")), QStringLiteral("pov"));
    EXPECT_TRUE(p.model.customMetaDataIdentifierForFieldTitle(QStringLiteral("point of view")).isNull());

    EXPECT_FALSE(p.model.binderDocumentHasCustomMetaData(*p.scene));
    p.scene->setString_forCustomMetaDataKey(QStringLiteral("x"), QStringLiteral("unknown"));
    EXPECT_FALSE(p.model.binderDocumentHasCustomMetaData(*p.scene));
    // An entry counts by being there, not by its content: "No" equals the default of done, yet the
    // item now has custom metadata. The value under "unknown" did not count, as it belongs to no
    // field.
    p.scene->setString_forCustomMetaDataKey(QStringLiteral("No"), QStringLiteral("done"));
    EXPECT_TRUE(p.model.binderDocumentHasCustomMetaData(*p.scene));

    // Empty display strings are left out, and the separator only goes between strings.
    FakeMetadataDocument document;
    PLMCustomMetaDataModel model(document);
    model.setCustomMetaDataList({custommetadatatest::textField("a", "A"), custommetadatatest::textField("b", "B"),
        custommetadatatest::textField("c", "C")});
    auto item = document.add(document.draft, QStringLiteral("Item"));
    item->setString_forCustomMetaDataKey(QStringLiteral("first"), QStringLiteral("b"));
    item->setString_forCustomMetaDataKey(QStringLiteral("second"), QStringLiteral("c"));
    EXPECT_EQ(model.customMetaDataForBinderDocument_joinedByString(*item, QStringLiteral(", ")),
        QStringLiteral("first, second"));
    // The scene has only "No" for done. The checkbox keep adds its default "Yes" and mood its "No
    // Mood", while pov and the two unset dates are empty and left out.
    EXPECT_EQ(p.model.customMetaDataStringsForBinderDoc(*p.scene), (QStringList {"No", "Yes", "No Mood"}));

    EXPECT_EQ(PLMProjectSettingsSheetController::baseUniqueCustomMetaDataIdentifierFromTitle(
                  QStringLiteral(" Point of\tView\n")),
        QStringLiteral("pointofview"));
}

// A list cell holds a row, not an identifier: row 0 is no choice and option n, counted from 0, is
// row n + 1. Calm, identifier 0, is thus row 1, and Tense, identifier 3, is row 2. An unknown
// identifier or a missing value gives row 0, and an unset checkbox shows its default.
TEST(CustomMetaData, OutlinerCells)
{
    CustomMetaDataProject p;
    struct Case {
        const char* identifier;
        QVariant value;
        QVariant cell;
    };
    const Case toCell[] = {
        {"mood", qint64(3), qint64(2)},
        {"mood", qint64(0), qint64(1)},
        {"mood", qint64(-1), qint64(0)},
        {"mood", qint64(9), qint64(0)},
        {"mood", QVariant(), qint64(0)},
        {"keep", QVariant(), true},
        {"done", false, false},
        {"pov", QStringLiteral("Anna"), QStringLiteral("Anna")},
    };
    for (const Case& c : toCell) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(p.model.customMetaDataObjectValueByConvertingToTableObjectValue_identifier(
                      c.value, QString::fromUtf8(c.identifier)),
            c.cell);
    }
    // Here cell is the input and value the expected result. Row 2 gives identifier 3 again, and
    // row 3, past the last option, gives -1. An invalid checkbox cell takes the default, and
    // attributed text is reduced to its plain characters.
    const Case fromCell[] = {
        {"mood", qint64(-1), qint64(0)},
        {"mood", qint64(0), qint64(1)},
        {"mood", qint64(3), qint64(2)},
        {"mood", qint64(-1), qint64(3)},
        {"keep", true, QVariant()},
        {"pov", QStringLiteral("bold"), QVariant::fromValue(platform::AttributedString(QStringLiteral("bold")))},
    };
    for (const Case& c : fromCell) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(p.model.customMetaDataObjectValueByConvertingFromTableObjectValue_identifier(
                      c.cell, QString::fromUtf8(c.identifier)),
            c.value);
    }
}

TEST(CustomMetaData, ValuesFromAnotherProject)
{
    const QVariantList otherFields {custommetadatatest::listField("mood", "Mood", {{4, "Calm"}, {5, "Angry"}}),
        custommetadatatest::textField("narrator", "Narrator"),
        custommetadatatest::checkboxField("checked", "Checked", true),
        custommetadatatest::checkboxField("set", "Set", true), custommetadatatest::dateField("due", "Due", 0, false),
        custommetadatatest::textField("lost", "Lost")};
    const QVariantMap values {{QStringLiteral("mood"), QStringLiteral("5")},
        {QStringLiteral("narrator"), QStringLiteral("Anna")}, {QStringLiteral("set"), QStringLiteral("No")},
        {QStringLiteral("due"), QStringLiteral("x")}, {QStringLiteral("lost"), QStringLiteral("gone")}};

    struct Case {
        const char* label;
        QVariantList fields;
        // If false, a choice without a matching option is passed on as it is: "5" stays, though
        // this project has no option 5.
        bool addMissing;
        QVariantMap expected;
        QStringList options; // option names of this project's "mood" afterwards
    };
    // In the first case "5" is Angry in the other project and matches "angry" here, so it becomes
    // "2". Narrator is found by title under pov. Nothing is stored for Checked, but it defaults to
    // on there and off here, so "Yes" is written out. The date due meets a text field and is
    // dropped, and Lost has no counterpart. In the second case Angry is added after the highest
    // identifier, 6, and becomes 7.
    const Case cases[] = {
        {"options matched by name ignoring case; fields by identifier or by title",
            {custommetadatatest::listField("mood", "Mood", {{0, "calm"}, {2, "angry"}}),
                custommetadatatest::textField("pov", "Narrator"),
                custommetadatatest::checkboxField("tick", "Checked", false),
                custommetadatatest::checkboxField("set", "Set", false), custommetadatatest::textField("due", "Due")},
            true, {{"mood", "2"}, {"pov", "Anna"}, {"tick", "Yes"}, {"set", "No"}}, {"calm", "angry"}},
        {"a missing option is added with the next identifier",
            {custommetadatatest::listField("mood", "Mood", {{0, "Calm"}, {6, "Sad"}})}, true, {{"mood", "7"}},
            {"Calm", "Sad", "Angry"}},
        {"without adding, the stored choice stays", {custommetadatatest::listField("mood", "Mood", {{0, "Calm"}})},
            false, {{"mood", "5"}}, {"Calm"}},
        {"no list at all", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeMetadataDocument document;
        PLMCustomMetaDataModel model(document);
        model.setCustomMetaDataList(c.fields);
        // Recording starts after the list is set, so only a change made by the matching is
        // counted. That happens once, in the case that ends with three options.
        PostRecorder changes(PLMCustomMetaDataSettingsDidChangeNotification, &document);
        const QVariantMap result
            = model
                  .documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
                      values, otherFields, c.addMissing);
        QVariantMap expected;
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            expected.insert(it.key(), it.value().toString());
        EXPECT_EQ(result, expected);
        // Every value lands under a field of this project.
        for (auto it = result.cbegin(); it != result.cend(); ++it)
            EXPECT_GE(model.customMetaDataTypeForIdentifier(it.key()), 0) << qPrintable(it.key());
        QStringList names;
        for (const QVariant& option : model.customMetaDataInfoForIdentifier(QStringLiteral("mood"))
                                          .value(PLMCustomMetaDataListOptionsKey)
                                          .toList())
            names.append(option.toMap().value(PLMCustomMetaDataListItemNameKey).toString());
        EXPECT_EQ(names, c.options);
        EXPECT_EQ(changes.count(), c.options.size() == 3 ? 1 : 0);
    }
}

TEST(CustomMetaData, SettingValuesIsOneUndoStep)
{
    CustomMetaDataProject p;
    p.scene->setString_forCustomMetaDataKey(QStringLiteral("0"), QStringLiteral("mood"));
    const QStringList uuids {p.document.draft->uniqueID(), p.scene->uniqueID(), p.other->uniqueID()};
    PostRecorder posts(PLMBinderDocumentsMetaDataDidChangeNotification, &p.document);

    // A single value goes to each of the items, while a list as long as the items, as with Anna
    // and Ben below, is paired with them by position.
    p.model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({qint64(3)}, uuids, QStringLiteral("mood"));
    EXPECT_EQ(p.scene->stringForCustomMetaDataKey(QStringLiteral("mood")), QStringLiteral("3"));
    EXPECT_EQ(p.other->stringForCustomMetaDataKey(QStringLiteral("mood")), QStringLiteral("3"));
    EXPECT_FALSE(p.document.draft->customMetaData().contains(QStringLiteral("mood")));
    // The draft folder gets no value, as checked above, yet it is named in the notification along
    // with the items that changed.
    EXPECT_EQ(posts.changedTitles(), (QStringList {"Draft", "Scene", "Other"}));
    EXPECT_EQ(p.document.undo.undoActionName(), QStringLiteral("Change Mood"));
    EXPECT_TRUE(p.document.hasChanges);
    // One undo covers all the items and gives each its own earlier state back, here "0" for the
    // scene.
    p.document.undo.undo();
    EXPECT_EQ(p.scene->stringForCustomMetaDataKey(QStringLiteral("mood")), QStringLiteral("0"));
    // An item without a choice gets "no choice" back, not option 0.
    EXPECT_EQ(p.model.customMetaDataObjectValueForIdentifier_binderDocument(QStringLiteral("mood"), *p.other),
        QVariant(qint64(-1)));
    EXPECT_EQ(p.document.undo.redoActionName(), QStringLiteral("Change Mood"));

    // Text: an item that had nothing has nothing again after undo; one value per item.
    p.model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({QStringLiteral("Anna"), QStringLiteral("Ben")},
        {p.scene->uniqueID(), p.other->uniqueID()}, QStringLiteral("pov"));
    EXPECT_EQ(p.other->stringForCustomMetaDataKey(QStringLiteral("pov")), QStringLiteral("Ben"));
    p.document.undo.undo();
    EXPECT_FALSE(p.scene->customMetaData().contains(QStringLiteral("pov")));

    // A field without a title is "Metadata"; setting what is there posts nothing and makes no step.
    p.model.setCustomMetaDataList({custommetadatatest::textField("x", "")});
    posts.posts.clear();
    const int steps = p.document.undo.undoCount();
    // An invalid value for an item that has no entry changes nothing.
    p.model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        {QVariant()}, {p.scene->uniqueID()}, QStringLiteral("x"));
    EXPECT_EQ(posts.count(), 0);
    EXPECT_EQ(p.document.undo.undoCount(), steps);
    p.model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        {QStringLiteral("Dora")}, {p.scene->uniqueID()}, QStringLiteral("x"));
    EXPECT_EQ(p.document.undo.undoActionName(), QStringLiteral("Change Metadata"));
    // Without values nothing happens: the count is still one above steps, from setting "Dora".
    p.model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({}, {p.scene->uniqueID()}, QStringLiteral("x"));
    EXPECT_EQ(p.document.undo.undoCount(), steps + 1);
}
