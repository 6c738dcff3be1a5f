/*
 * Checks the XML form of keywords, collections and project lists by writing values to elements,
 * comparing the text and reading it back. The round trips of keywords and collections go through
 * xmlText and parseElement, so they cover the serialized text and not just the element in memory.
 * Many expectations compare whole strings, which pins the order of attributes and child elements
 * as well as their values. Tables pair names with numbers, including ones the mapping does not
 * know, and the remaining checks cover missing parts and the defaults that take their place.
 */
#include "ProjectFilesTestSupport.h"

#include "app/binder/PLMCardInfo.h"
#include "app/ports/PLMCollectionSearchKeys.h"
#include "app/projectfiles/PLMCollectionXML.h"
#include "app/projectfiles/PLMKeywordXML.h"
#include "app/projectfiles/PLMProjectListsXML.h"

using namespace projectfilestest;

class KeywordElement : public ProjectFilesTest { };

TEST_F(KeywordElement, WritesTreeOrderOrTitlesSortedAtEveryLevel)
{
    // The colour is fixed because a new keyword starts with a random one, which would make the
    // exact text comparison below impossible.
    const auto keyword = [](qint64 id, const char* title, PLMKeywordList children = {}) {
        PLMKeywordPointer k = PLMKeyword::create();
        k->setKeywordID(id);
        k->setTitle(QString::fromLatin1(title));
        k->setColor(QColor::fromRgbF(0.2f, 0.4f, 0.6f));
        k->setKeywordChildren(children);
        return k;
    };
    // The titles mix case and digits so that simpler orders fail. By character code "A10" comes
    // before "a9" because capitals sort first, and ignoring case alone it still does because 1
    // sorts before 9. Only an order that ignores case and compares the digits as numbers puts a9
    // first.
    const PLMKeywordPointer root = keyword(
        1, "Root", {keyword(2, "b"), keyword(3, "A10", {keyword(5, "z"), keyword(6, "Y")}), keyword(4, "a9")});
    // The path looks for Keyword elements below the given one, so the title of the element itself
    // is not collected and "Root" is missing from the expected strings. Nodes come in document
    // order, which places a keyword's children directly after it.
    const auto titles = [](const platform::XMLElement& element) {
        QStringList result;
        for (const platform::XMLNode& node : element.nodesForXPath(QStringLiteral(".//Keyword/Title")))
            result.append(node.stringValue());
        return result.join(u' ');
    };
    EXPECT_EQ(titles(PLMKeywordXML::XMLRepresentation(*root)), QStringLiteral("b A10 z Y a9"));
    // Sorting applies inside A10 as well: its children z and Y change places but stay behind their
    // parent.
    EXPECT_EQ(titles(PLMKeywordXML::sortedXMLRepresentation(*root)), QStringLiteral("a9 A10 Y z b"));
    // A keyword without children is written without any element for them.
    EXPECT_EQ(xmlText(PLMKeywordXML::XMLRepresentation(*keyword(9, "Leaf"))),
        QStringLiteral("<Keyword ID=\"9\"><Title>Leaf</Title><Color>0.2 0.4 0.6</Color></Keyword>"));

    // Reads the unsorted form back, so index 1 is A10 with ID 3, and index 1 below it is Y with ID
    // 6.
    const PLMKeywordPointer back
        = PLMKeywordXML::initWithXMLRepresentation(parseElement(xmlText(PLMKeywordXML::XMLRepresentation(*root))));
    ASSERT_EQ(back->keywordChildren().size(), 3);
    EXPECT_EQ(back->keywordChildren()[1]->keywordChildren()[1]->keywordID(), 6);
    EXPECT_EQ(back->keywordChildren()[1]->keywordChildren()[1]->title(), QStringLiteral("Y"));
    // The XML expresses the parent by nesting alone, so the reader has to set this link itself.
    EXPECT_EQ(back->keywordChildren()[1]->keywordChildren()[1]->parent(), back->keywordChildren()[1]);
}

// Three states of the ID are kept apart: an empty attribute reads as 0, a missing attribute
// throws, and an element with another name is not read at all, which leaves the ID at -1.
TEST_F(KeywordElement, ReadingMissingAndMalformedParts)
{
    const auto read = [](const char* xml) {
        return PLMKeywordXML::initWithXMLRepresentation(parseElement(QString::fromLatin1(xml)));
    };
    const PLMKeywordPointer bare = read("<Keyword ID=\"\"/>");
    EXPECT_EQ(bare->keywordID(), 0);
    EXPECT_EQ(bare->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(bare->color().isValid()) << "the random colour of a new keyword stays";
    // A Color element that cannot be parsed does replace the random colour, with an invalid one.
    // This differs from a missing element, which leaves the random colour alone.
    EXPECT_FALSE(read("<Keyword ID=\"4\"><Color>red</Color></Keyword>")->color().isValid());
    // The ID="4" here is ignored because the element is not a Keyword.
    EXPECT_EQ(read("<Tag ID=\"4\"/>")->keywordID(), -1);
    // The exception is caught by hand because its name is checked too, not just its type.
    try {
        read("<Keyword><Title>x</Title></Keyword>");
        // Reached only when the read returns normally. Without it the test would pass if nothing
        // were thrown.
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("KeywordID Missing"));
    }
}

class CollectionElement : public ProjectFilesTest {
protected:
    static std::shared_ptr<PLMCollection> read(const QString& xml)
    {
        return PLMCollectionXML::initWithXMLRepresentation(parseElement(xml));
    }
    // Goes through text, so anything the writer leaves out is lost here just as it would be in a
    // file.
    static std::shared_ptr<PLMCollection> roundTrip(const PLMCollection& collection)
    {
        return read(xmlText(PLMCollectionXML::XMLRepresentation(collection)));
    }
};

TEST_F(CollectionElement, NamesOfTypesOperatorsAndSearchedFields)
{
    // Type 9 has no name of its own and is written as "Arbitrary", the name of type 2, so an
    // unknown type does not survive a round trip.
    const struct {
        quint64 type;
        const char* name;
    } types[] = {{0, "Binder"}, {1, "RecentSearch"}, {2, "Arbitrary"}, {3, "SavedSearch"}, {9, "Arbitrary"}};
    for (const auto& t : types)
        EXPECT_EQ(PLMCollectionXML::collectionTypeAsString(t.type), QString::fromLatin1(t.name));
    // Names are matched with their case: "binder" is not "Binder" and falls back to 2 instead of
    // giving 0.
    EXPECT_EQ(PLMCollectionXML::collectionTypeFromString(QStringLiteral("binder")), 2u);

    // The value read back has its own column because writing can lose information: operator 4 is
    // written as "Exact", which reads as 0.
    const struct {
        qint64 op;
        const char* name;
        qint64 readBack;
    } operators[]
        = {{0, "Exact", 0}, {1, "All", 1}, {2, "Any", 2}, {3, "WholeWord", 3}, {6, "RegEx", 6}, {4, "Exact", 0}};
    for (const auto& o : operators) {
        EXPECT_EQ(PLMCollectionXML::stringForSearchOperator(o.op), QString::fromLatin1(o.name)) << o.op;
        EXPECT_EQ(PLMCollectionXML::searchOperatorForString(QString::fromLatin1(o.name)), o.readBack) << o.name;
    }
    // The case counts here as well, so "regex" gives 0 and not 6.
    EXPECT_EQ(PLMCollectionXML::searchOperatorForString(QStringLiteral("regex")), 0);

    // Each field is one bit, and names are written in the order of the bits, from Title at 1 to
    // CustomMetaData at 256. Values that name no field, 0 and 512, give "All", and so does -1
    // although all its bits are set. With the legacy flag, 128 alone is written as "Title", while
    // 129 still gives "Title,SectionType".
    const struct {
        qint64 bits;
        const char* names;
        bool legacy;
    } fields[] = {
        {1 | 2, "Title,Text", false},
        {4 | 8 | 16 | 32 | 64, "Notes,Synopsis,Keywords,Label,Status", false},
        {128 | 256, "SectionType,CustomMetaData", false},
        {0, "All", false},
        {-1, "All", false},
        {512, "All", false},
        {128, "SectionType", false},
        {128, "Title", true},
        {129, "Title,SectionType", true},
    };
    for (const auto& f : fields)
        EXPECT_EQ(PLMCollectionXML::stringForSearchType(f.bits, f.legacy), QString::fromLatin1(f.names)) << f.bits;
    // The order of the names does not matter: "Text,Title" gives 2 + 1 = 3. An unknown name is
    // skipped without spoiling its neighbours, so "Title,Gadget" gives 1. A name in the wrong case
    // counts as unknown, and with no field left the result is 0, the same value "All" has.
    const struct {
        const char* text;
        qint64 bits;
    } readings[] = {{"Text,Title", 3}, {"All", 0}, {"", 0}, {"Title,Gadget", 1}, {"title", 0}, {"CustomMetaData", 256}};
    for (const auto& r : readings)
        EXPECT_EQ(PLMCollectionXML::searchTypeForString(QString::fromLatin1(r.text)), r.bits) << r.text;
}

TEST_F(CollectionElement, SearchesMembersAndCorkboards)
{
    auto search = PLMCollection::initSavedSearchCollection();
    // Case sensitivity and diacritics are left out of the map on purpose of the check below: both
    // attributes are still written, as "No".
    search->setSearchInformation(QVariantMap {{PLMCollectionSearchString, QString()},
        {PLMCollectionSearchOperator, qint64(6)}, {PLMCollectionSearchType, qint64(1 | 2)}});
    // Arrangement 1 is the freeform one, as the element expected for the binder further down
    // shows.
    search->setCorkboardArrangement(1);
    const QString xml = xmlText(PLMCollectionXML::XMLRepresentation(*search));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("Operator=\"RegEx\" Type=\"Title,Text\" CaseSensitive=\"No\" IgnoreDiacritics=\"No\"")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("CorkboardSettings"))) << "a freeform search is not written";
    const auto back = roundTrip(*search);
    EXPECT_EQ(back->searchInformation()->value(PLMCollectionSearchString).toString(), QStringLiteral("?"));
    // "Title,Text" is turned back into bits: 1 + 2 = 3.
    EXPECT_EQ(back->searchInformation()->value(PLMCollectionSearchType).toLongLong(), 3);
    EXPECT_EQ(back->title(), search->title());
    EXPECT_EQ(back->uniqueIdentifier(), search->uniqueIdentifier());

    auto list = PLMCollection::initRegularCollection();
    EXPECT_FALSE(xmlText(PLMCollectionXML::XMLRepresentation(*list)).contains(QStringLiteral("BinderUUIDs")));
    // An ID is set first to show that reading an element without any IDs clears the list instead
    // of leaving the old entries in place.
    list->setLegacyBinderIDs({4});
    PLMCollectionXML::setLegacyBinderDocumentIDsFromXMLRepresentation(
        *list, parseElement(QStringLiteral("<Collection/>")));
    EXPECT_TRUE(list->legacyBinderIDs().isEmpty());
    // The older form holds integer IDs in which a range stands for its members: "3-5, 9" becomes
    // 3, 4, 5 and 9. They stay in the legacy list, and reading does not turn them into UUIDs.
    const auto older
        = read(QStringLiteral("<Collection Type=\"Arbitrary\" ID=\"x\"><BinderIDs>3-5, 9</BinderIDs></Collection>"));
    EXPECT_EQ(older->legacyBinderIDs(), (QList<qint64> {3, 4, 5, 9}));
    EXPECT_EQ(older->binderDocumentUUIDs(), QStringList());

    // Unlike the saved search above, a default collection does write its freeform arrangement,
    // even with no card placed yet.
    auto binder = std::make_shared<PLMCollection>();
    binder->setUniqueIdentifier(QStringLiteral("B"));
    binder->setCorkboardArrangement(1);
    EXPECT_TRUE(
        xmlText(PLMCollectionXML::XMLRepresentation(*binder))
            .contains(QStringLiteral("<CorkboardSettings><Arrangement>Freeform</Arrangement></CorkboardSettings>")));
    QVariantMap cards;
    // The card gets a position but no time stamp. The negative, fractional coordinate shows that
    // sign and decimals survive the text form.
    PLMCardInfo::setEntry(cards, QStringLiteral("M"), QPointF(3, -2.5), std::nullopt);
    binder->setCorkboardInfo(cards);
    const auto cardsBack = roundTrip(*binder);
    EXPECT_EQ(cardsBack->cardCoordinateForMember(QStringLiteral("M")), QPointF(3, -2.5));
    // A missing time stamp comes back as an invalid date, not as the time of reading.
    EXPECT_FALSE(cardsBack->cardTimeStampForMember(QStringLiteral("M")).isValid());
    EXPECT_EQ(cardsBack->corkboardArrangement(), 1u);
}

TEST_F(CollectionElement, DefaultsOfMissingParts)
{
    const auto bare = read(QStringLiteral("<Collection Type=\"Arbitrary\"/>"));
    EXPECT_EQ(bare->title(), QStringLiteral("Collection"));
    // Without an ID attribute the collection still gets an identifier, so it can be told apart
    // from others.
    EXPECT_FALSE(bare->uniqueIdentifier().isEmpty());
    const QColor color = bare->color();
    EXPECT_TRUE(color.isValid());
    // Moving a channel c 70 % towards white gives 0.7 + 0.3c, so even c = 0 ends at 0.7. The bound
    // of 0.69 leaves room for rounding in the stored colour.
    EXPECT_GE(std::min({color.redF(), color.greenF(), color.blueF()}), 0.69f) << "pale: 70 % towards white";
    // With no GroupMode element the view type is -1, the same value an unknown mode name gives
    // below.
    EXPECT_EQ(bare->groupViewType(), -1);
    const struct {
        const char* mode;
        qint64 value;
    } modes[] = {{"Plumenings", 1}, {"plumenings", -1}, {"Outliner", 3}, {"Document", 0}, {"Corkboard", 2}};
    for (const auto& m : modes)
        EXPECT_EQ(read(QStringLiteral("<Collection><GroupMode>%1</GroupMode></Collection>").arg(QLatin1String(m.mode)))
                      ->groupViewType(),
            m.value)
            << m.mode;
    // Both elements ask for the freeform arrangement, yet the SavedSearch type decides and the
    // result is 0.
    const auto search
        = read(QStringLiteral("<Collection Type=\"SavedSearch\"><CorkboardSettings><Arrangement>FREEFORM</Arrangement>"
                              "<FreeformMode>Yes</FreeformMode></CorkboardSettings></Collection>"));
    EXPECT_EQ(search->corkboardArrangement(), 0u) << "a search is arranged by thread or not at all";
}

TEST_F(CollectionElement, TheBinderAndSearchResultsTabsGetNoColourTheyDidNotHave)
{
    // Their colours are the preferences': nothing is made up for them, so nothing new is written.
    for (const char* type : {"Binder", "RecentSearch"}) {
        // Both types run through the same expectations, so a failure needs the type's name to be
        // told apart.
        SCOPED_TRACE(type);
        const QString xml = QStringLiteral("<Collection Type=\"%1\" ID=\"C1\"><Title>Tab</Title></Collection>")
                                .arg(QLatin1String(type));
        const auto collection = read(xml);
        EXPECT_FALSE(collection->color().isValid());
        EXPECT_FALSE(xmlText(PLMCollectionXML::XMLRepresentation(*collection)).contains(QStringLiteral("Color")));
    }
    // With a colour of their own, they keep it as written.
    const auto coloured = read(QStringLiteral("<Collection Type=\"Binder\" Color=\"0.96 0.9 0.83\"/>"));
    EXPECT_TRUE(
        xmlText(PLMCollectionXML::XMLRepresentation(*coloured)).contains(QStringLiteral("Color=\"0.96 0.9 0.83\"")));
}

class ProjectListsElements : public ProjectFilesTest { };

TEST_F(ProjectListsElements, SectionTypesAndTheirFallbacks)
{
    using namespace PLMProjectListsXML;
    // The optionals separate a list that is present but empty from section types that are absent
    // altogether.
    std::optional<QStringList> folders;
    std::optional<QStringList> containers;
    std::optional<QStringList> files;
    const platform::XMLElement empty
        = sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes({}, {}, {}, {});
    EXPECT_EQ(xmlText(empty), QStringLiteral("<SectionTypes/>"));
    // An empty SectionTypes element counts as present: the result holds an empty list, and the
    // level lists are set to empty ones.
    auto types = sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
        empty, &folders, &containers, &files);
    ASSERT_TRUE(types);
    EXPECT_TRUE(types->isEmpty());
    EXPECT_EQ(folders, QStringList());

    // Without a SectionTypes element there is no result, and the level lists are reset. The call
    // above left an empty list in folders, so the next check would fail if the reader did not
    // touch it.
    EXPECT_FALSE(sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
        parseElement(QStringLiteral("<PlumenerProject/>")), &folders, &containers, &files));
    EXPECT_FALSE(folders);

    // Definitions without identifiers give the three defaults; empty level entries take the default text type.
    types = sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
        parseElement(QStringLiteral("<SectionTypes><TypeDefinitions><Type>Chapter</Type></TypeDefinitions><LevelTypes>"
                                    "<Files><Type/><Type>X</Type></Files></LevelTypes></SectionTypes>")),
        &folders, &containers, &files);
    ASSERT_EQ(types->size(), 3);
    EXPECT_EQ(types->at(2).toMap().value(QStringLiteral("Name")).toString(), QStringLiteral("Section"));
    // The expected identifier is taken from the result because the defaults bring their own. The
    // empty entry becomes the identifier of "Section", while "X" stays although no definition has
    // it.
    EXPECT_EQ(files,
        (QStringList {types->at(2).toMap().value(QStringLiteral("Identifier")).toString(), QStringLiteral("X")}));
    // LevelTypes is present without a list for containers, which gives an empty list and not a
    // missing one.
    EXPECT_EQ(containers, QStringList());
}

TEST_F(ProjectListsElements, LabelsStatusesAndCustomFields)
{
    using namespace PLMProjectListsXML;
    // The label with tag -1 has a colour and the other has none. The expected text shows no colour
    // for either, so the colour of the -1 label is dropped in writing.
    const QVariantList labels {QVariantMap {{QStringLiteral("PLMLabelTag"), qint64(-1)},
                                   {QStringLiteral("PLMLabelName"), QStringLiteral("None")},
                                   {QStringLiteral("PLMLabelColor"), QColor(Qt::red)}},
        QVariantMap {
            {QStringLiteral("PLMLabelTag"), qint64(3)}, {QStringLiteral("PLMLabelName"), QStringLiteral("Blue")}}};
    const QString written = xmlText(labelSettingsXMLElementFromLabelList_title_defaultTag(labels, QString(), 3));
    EXPECT_EQ(written,
        QStringLiteral("<LabelSettings><Title/><DefaultLabelID>3</DefaultLabelID><Labels><Label ID=\"-1\">None"
                       "</Label><Label ID=\"3\">Blue</Label></Labels></LabelSettings>"));
    std::optional<QString> title;
    qint64 defaultTag = 0;
    // The default ID is cut out of the written text to see what takes its place. The settings are
    // looked up below the given element, hence the wrapper, whose name does not matter here.
    const auto read = labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
        parseElement(QStringLiteral("<P>")
            + QString(written).replace(QStringLiteral("<DefaultLabelID>3</DefaultLabelID>"), QString())
            + QStringLiteral("</P>")),
        &title, &defaultTag);
    ASSERT_EQ(read->size(), 2);
    // The variable started at 0, so -1 shows that the reader sets it even when the element is
    // missing.
    EXPECT_EQ(defaultTag, -1);
    EXPECT_EQ(title, QStringLiteral(""));
    EXPECT_FALSE(read->at(0).toMap().contains(QStringLiteral("PLMLabelColor")));
    EXPECT_TRUE(read->at(1).toMap().value(QStringLiteral("PLMLabelColor")).value<QColor>().isValid())
        << "random colour";
    EXPECT_FALSE(labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
        parseElement(QStringLiteral("<P><LabelSettings><Title>T</Title></LabelSettings></P>")), &title, &defaultTag))
        << "no Labels: the project keeps its list";
    // The title is still handed out although the call returned no list, so the two results have to
    // be looked at separately.
    EXPECT_EQ(title, QStringLiteral("T"));
    // An empty StatusItems element is a list with no entries, unlike the missing Labels above.
    // Null may be passed for the title and the default tag when they are not wanted.
    EXPECT_TRUE(statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
        parseElement(QStringLiteral("<P><StatusSettings><StatusItems/></StatusSettings></P>")), nullptr, nullptr)
                    ->isEmpty());

    // The fields hold two things that are not written: a list option with an empty ItemID and a
    // field without an identifier.
    const QVariantList fields {
        QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("l")}, {QStringLiteral("Type"), qint64(2)},
            {QStringLiteral("ListOptions"),
                QVariantList {QVariantMap {{QStringLiteral("ItemID"), QString()},
                                  {QStringLiteral("ItemName"), QStringLiteral("lost")}},
                    QVariantMap {{QStringLiteral("ItemID"), QStringLiteral("1")},
                        {QStringLiteral("ItemName"), QStringLiteral("kept")}}}}},
        QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("d")},
            {QStringLiteral("Title"), QStringLiteral("Due")}, {QStringLiteral("Type"), qint64(3)},
            {QStringLiteral("DateFormatType"), qint64(7)}},
        QVariantMap {{QStringLiteral("Title"), QStringLiteral("no identifier")}}};
    EXPECT_EQ(xmlText(customMetaDataListXMLElementFromCustomMetaData(fields)),
        QStringLiteral(
            "<CustomMetaDataSettings><MetaDataField ID=\"l\" Type=\"List\"><Title/><ListOptions><Option ID=\"1\">kept"
            "</Option></ListOptions></MetaDataField><MetaDataField ID=\"d\" Type=\"Date\" DateType=\"Full+Time\">"
            "<Title>Due</Title></MetaDataField></CustomMetaDataSettings>"));
    // The previous format writes every field as a text field with its title as text; it reads back so.
    const QString legacy = xmlText(customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(fields, true));
    // Index 1 is the date field "Due". It went in with type 3 and comes back with type 0, as text,
    // but keeps its title.
    const QVariantList legacyBack = customMetaDataListFromCustomMetaDataXMLElement(parseElement(legacy));
    EXPECT_EQ(legacyBack.at(1).toMap().value(QStringLiteral("Type")).toLongLong(), 0);
    EXPECT_EQ(legacyBack.at(1).toMap().value(QStringLiteral("Title")).toString(), QStringLiteral("Due"));
    // The alignment is matched regardless of case, so "CENTER" gives 2, but the type is not:
    // "checkbox" falls back to 0. The third field has no ID and is skipped, which leaves two.
    const QVariantList odd = customMetaDataListFromCustomMetaDataXMLElement(parseElement(
        QStringLiteral("<C><MetaDataField ID=\"a\" Align=\"CENTER\"/><MetaDataField ID=\"b\" Type=\"checkbox\"/>"
                       "<MetaDataField Type=\"Date\"/></C>")));
    ASSERT_EQ(odd.size(), 2);
    EXPECT_EQ(odd[0].toMap().value(QStringLiteral("TextAlignment")).toLongLong(), 2);
    EXPECT_EQ(odd[1].toMap().value(QStringLiteral("Type")).toLongLong(), 0);

    // The position in this array is the format type itself, for example 7 for "Full+Time", so the
    // order must not change.
    const char* dateTypes[] = {
        "Short", "Medium", "Long", "Full", "Short+Time", "Medium+Time", "Long+Time", "Full+Time", "TimeOnly", "Custom"};
    for (qint64 type = 0; type < 10; ++type) {
        EXPECT_EQ(customMetaDataAttributeStringValueForDateFormatType(type), QString::fromLatin1(dateTypes[type]));
        EXPECT_EQ(customMetaDataDateFormatTypeForAttributedStringValue(QString::fromLatin1(dateTypes[type])), type);
    }
    // A number beyond the table is written as "Short", the name of type 0.
    EXPECT_EQ(customMetaDataAttributeStringValueForDateFormatType(12), QStringLiteral("Short"));
}
