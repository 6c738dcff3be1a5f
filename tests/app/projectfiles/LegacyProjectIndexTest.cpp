// The previous project format "1.5": integer identifiers of the items, the project properties, the user
// data block that carries the current settings, the whole index against a schema of that form, and the
// older favourites.

#include "ProjectFilesTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMXMLElementReading.h"

using namespace projectfilestest;

namespace {

// Appends the new item before returning it, so a caller can go on to set identifiers, section
// types or nested children on an item that already sits in the tree.
PLMBinderDocumentPointer addText(const PLMBinderDocumentPointer& parent, const QString& title)
{
    PLMBinderDocumentPointer text = makeItem(PLMBinderDocument::TextType, title);
    parent->addChild(text);
    return text;
}

// Titles, types and order of a tree, one line per item, indented by depth.
QString outline(const PLMBinderDocumentList& items, int depth = 0)
{
    QString text;
    for (const PLMBinderDocumentPointer& item : items) {
        text += QString(depth * 2, u' ') + item->title() + QStringLiteral(" [%1]\n").arg(item->type());
        // Children follow directly after their parent, two spaces deeper per level, so equal
        // strings mean the same walk through both trees. Identifiers are not part of the text,
        // which lets a binder read back from integer identifiers compare equal to one that uses
        // UUIDs.
        text += outline(item->binderChildren(), depth + 1);
    }
    return text;
}

} // namespace

class LegacyProjectIndex : public ProjectFilesTest { };

TEST_F(LegacyProjectIndex, GeneratedMapNumbersRootsFirstThenEveryItemInBinderOrder)
{
    PLMBinderDocumentList roots = makeRoots();
    const PLMBinderDocumentPointer first = addText(roots[0], QStringLiteral("One"));
    const PLMBinderDocumentPointer second = addText(roots[0], QStringLiteral("Two"));
    const PLMBinderDocumentPointer note = addText(roots[1], QStringLiteral("Note"));

    // Numbering runs in two passes: the three roots take 0, 1 and 2, then the other items count on
    // from 3 in binder order. One and Two under the first root get 3 and 4, and Note under the
    // second gets 5, although its root is numbered 1.
    const PLMBinderIDAndTitleMap map = PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(roots);
    const std::pair<QString, qint64> expected[] = {
        {roots[0]->uniqueID(), 0},
        {first->uniqueID(), 3},
        {second->uniqueID(), 4},
        {roots[1]->uniqueID(), 1},
        {note->uniqueID(), 5},
        {roots[2]->uniqueID(), 2},
        {PLMMainEditorRepresentationUUID, -412},
        {PLMSupportingEditorRepresentationUUID, -243},
    };
    // Three roots, three texts and two editor entries make eight. Checking the size as well
    // catches an extra entry that the loop over the expected pairs would never look up.
    EXPECT_EQ(map.size(), std::size(expected));
    for (const auto& [uuid, id] : expected)
        EXPECT_EQ(map.value(uuid).legacyID, id) << uuid.toStdString();
    EXPECT_EQ(map.value(second->uniqueID()).title, QStringLiteral("Two"));
    // The editor entries belong to no binder item, yet the main one still needs a title in the
    // map.
    EXPECT_EQ(map.value(PLMMainEditorRepresentationUUID).title, QStringLiteral("Collection"));
}

TEST_F(LegacyProjectIndex, MapFromExistingIdentifiersKeepsRootsAndLeavesOutSmallIdentifiers)
{
    PLMBinderDocumentList roots = makeRoots();
    // With its own title cleared, this root is still expected to appear in the map as Research.
    roots[1]->setTitle(QString());
    roots[0]->setLegacyBinderID(17); // the roots always carry 0 to 2
    const PLMBinderDocumentPointer kept = addText(roots[0], QStringLiteral("Kept"));
    // 12 lies above the range 0 to 2 of the roots, so this identifier is taken over unchanged.
    kept->setLegacyBinderID(12);
    const PLMBinderDocumentPointer unnumbered = addText(roots[0], QStringLiteral("Unnumbered"));
    unnumbered->setLegacyBinderID(-1);
    const PLMBinderDocumentPointer stray = addText(kept, QStringLiteral("Stray"));
    // The value 2 would clash with the third root. Its parent Kept stays in the map, so leaving an
    // item out is decided for each item and not for a whole branch.
    stray->setLegacyBinderID(2);

    const PLMBinderIDAndTitleMap map
        = PLMProjectIndex::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(roots);
    // The three roots and Kept. Unlike the generated map, this one holds no entries for the
    // editors.
    EXPECT_EQ(map.size(), 4);
    EXPECT_EQ(map.value(roots[0]->uniqueID()).legacyID, 0);
    EXPECT_EQ(map.value(roots[1]->uniqueID()).legacyID, 1);
    EXPECT_EQ(map.value(roots[1]->uniqueID()).title, QStringLiteral("Research"));
    EXPECT_EQ(map.value(roots[2]->uniqueID()).legacyID, 2);
    EXPECT_EQ(map.value(kept->uniqueID()).legacyID, 12);
    EXPECT_FALSE(map.contains(unnumbered->uniqueID()));
    EXPECT_FALSE(map.contains(stray->uniqueID()));

    // A bookmark to an item left out of the map is dropped from the previous form.
    const QVariantList bookmarks {QVariantMap {{QStringLiteral("DocumentUUID"), unnumbered->uniqueID()}},
        QVariantMap {{QStringLiteral("DocumentUUID"), kept->uniqueID()}}};
    // Two bookmarks go in and one comes out, the one to Kept, because Unnumbered has no integer
    // identifier to be written with.
    EXPECT_EQ(PLMBinderDocumentXML::legacyReferencesForBookmarks_binderIDAndTitleMap(bookmarks, map).size(), 1);
}

TEST_F(LegacyProjectIndex, ProjectPropertiesKeepOrderAndLeaveOutMissingValues)
{
    PLMLegacyProjectProperties properties;
    // Without any value the element is still written, empty, instead of being null.
    EXPECT_EQ(xmlText(PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(properties)),
        QStringLiteral("<ProjectProperties/>"));
    // Set before the title on purpose of the check: the output below has title, full name, first
    // name, so the order comes from the writer and not from the order of assignment.
    properties.firstName = QStringLiteral("Ada");
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the E of Engine would become part of the character code. U+0001 is not allowed in XML 1.0,
    // and the expected title has lost it.
    properties.projectTitle = QStringLiteral("The \x01" "Engine");
    properties.fullName = QStringLiteral("Ada Lovelace");
    EXPECT_EQ(xmlText(PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(properties)),
        QStringLiteral("<ProjectProperties><ProjectTitle>The Engine</ProjectTitle><FullName>Ada Lovelace</FullName>"
                       "<FirstName>Ada</FirstName></ProjectProperties>"));
}

TEST_F(LegacyProjectIndex, UserProjectDataCarriesSectionTypesItemDataAndTheKeptBlock)
{
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    const PLMBinderDocumentPointer plain = addText(contents.binderContents[0], QStringLiteral("Plain"));

    // Nothing set: the section types alone.
    platform::XMLElement data = PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents);
    ASSERT_FALSE(data.isNull());
    // Asserted, not just expected, because first() on an empty list is undefined. Plain has
    // neither a section type nor a separator, so it must not bring about any item data.
    ASSERT_EQ(data.childElements().size(), 1);
    const platform::XMLElement modern = data.childElements().first();
    EXPECT_EQ(modern.name(), QStringLiteral("Plumener3"));
    ASSERT_EQ(modern.childElements().size(), 1);
    EXPECT_EQ(modern.childElements().first().name(), QStringLiteral("SectionTypes"));

    const PLMBinderDocumentPointer typed = addText(contents.binderContents[0], QStringLiteral("Typed"));
    typed->setSectionType(QStringLiteral("ABC"));
    const PLMBinderDocumentPointer separated = addText(contents.binderContents[1], QStringLiteral("Separated"));
    separated->setBinderSeparator(true);
    contents.binderContents[0]->setSectionType(QStringLiteral("RootType")); // roots are not listed
    contents.customMetaDataList = {QVariantMap {
        {QStringLiteral("Identifier"), QStringLiteral("mood")}, {QStringLiteral("Title"), QStringLiteral("Mood")}}};
    // The kept block is held as text. Its outer element is taken off and its children are placed
    // behind the Plumener3 element in their own order, which gives Plumener3, Other, More.
    contents.userProjectDataXMLString
        = QStringLiteral("<UserProjectData><Other Version=\"9\">kept</Other><More/></UserProjectData>");
    // Plain only has to be present in the tree; the exact string below shows that it gets no
    // entry.
    Q_UNUSED(plain);

    data = PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents);
    QStringList names;
    for (const platform::XMLElement& child : data.childElements())
        names << child.name();
    EXPECT_EQ(names, (QStringList {"Plumener3", "Other", "More"}));
    const QString text = xmlText(data.childElements().first());
    EXPECT_TRUE(text.contains(QStringLiteral("<CustomMetaDataSettings>"))) << text.toStdString();
    // Matched as one unbroken string, so nothing can stand between the two entries: Plain and the
    // root with its section type are absent, and the items come in binder order.
    EXPECT_TRUE(text.contains(QStringLiteral("<BinderItemData><Item ID=\"%1\"><SectionType>ABC</SectionType></Item>"
                                             "<Item ID=\"%2\"><BinderSeparator>Yes</BinderSeparator></Item>"
                                             "</BinderItemData>")
                                  .arg(typed->uniqueID(), separated->uniqueID())))
        << text.toStdString();
    EXPECT_EQ(xmlText(data.childElements().at(1)), QStringLiteral("<Other Version=\"9\">kept</Other>"));
}

TEST_F(LegacyProjectIndex, FullFixtureWrittenInThePreviousFormatValidatesAndReadsBackTheSameBinder)
{
    REQUIRE_TOOL("xmllint");
    const QByteArray original = readBytes(dataPath(QStringLiteral("FullProject.plumx")));
    const platform::XMLElement root = parseElement(QString::fromUtf8(original));
    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    ASSERT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, folder(), contents, options));
    // A backdrop item of the binder is written by its integer identifier.
    contents.fullScreenBackdrop = QVariantMap {{QStringLiteral("BinderUUID"), contents.binderContents[0]->uniqueID()}};

    // Built from the same contents that are written next, since the writer gets the integers from
    // it. The first root receives 0, the number expected in the backdrop element further down.
    const PLMBinderIDAndTitleMap map
        = PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(contents.binderContents);
    PLMLegacyProjectProperties properties;
    properties.projectTitle = QStringLiteral("Novel");
    platform::Error error;
    const std::optional<QByteArray> written
        = PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents, map, properties, nullptr, &error);
    ASSERT_TRUE(written);
    EXPECT_TRUE(validatesAgainst(*written, QStringLiteral("ProjectIndex15.rng")));

    const platform::XMLElement legacyRoot = parseElement(QString::fromUtf8(*written));
    EXPECT_EQ(PLMXMLElementReading::attributeOrEmpty(legacyRoot, QStringLiteral("Version")), QStringLiteral("1.5"));
    const QString text = QString::fromUtf8(*written);
    EXPECT_TRUE(text.contains(QStringLiteral("<FullScreenBackdrop Type=\"BinderID\">0</FullScreenBackdrop>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<RecentWritingHistory")));
    EXPECT_FALSE(text.contains(QStringLiteral("<ExternalSyncMap")));
    // The general reader is given the previous form here, so it has to rebuild the binder from
    // integer identifiers.
    const auto readBack = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(legacyRoot);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(outline(*readBack).toStdString(), outline(contents.binderContents).toStdString());

    // The same contents without their roots fail as an error, never an exception.
    contents.binderContents.removeFirst();
    // Only the contents differ from the call that succeeded above; the map still knows the removed
    // root. The empty optional therefore comes from the missing root.
    EXPECT_FALSE(PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents, map, properties, nullptr, &error));
}

TEST_F(LegacyProjectIndex, OlderFavouritesReadAsIntegerIdentifiers)
{
    // A missing Favorites element gives no value, while an empty one gives an empty list, and
    // callers can tell the two apart. In the last case 7 and 3 keep document order, and the 9 is
    // skipped because its element is not a BinderID.
    const std::pair<const char*, std::optional<QList<qint64>>> cases[] = {
        {"<PlumenerProject/>", std::nullopt},
        {"<PlumenerProject><Favorites/></PlumenerProject>", QList<qint64> {}},
        {"<PlumenerProject><Favorites><BinderID>7</BinderID><Other>9</Other><BinderID>3</BinderID></Favorites>"
         "</PlumenerProject>",
            QList<qint64> {7, 3}},
    };
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(PLMLegacyProjectIndex::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
                      parseElement(QLatin1String(xml))),
            expected)
            << xml;
}
