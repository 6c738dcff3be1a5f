// What the export to the previous format asks of an open project: the index in the form "1.5" with items
// numbered afresh and the project properties from the compile settings, and the older UI settings keys.

#include "DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "platform/foundation/xml/XMLDocument.h"

// Adds nothing to the fixture; it only gives these tests a suite name of their own over the opened
// project.
class PreviousFormatExport : public OpenedProjectTest { };

TEST_F(PreviousFormatExport, IndexNumbersItemsAfreshAndCarriesTheCompileSettingsNames)
{
    // The options are read, changed and written back as a whole, so the other compile options keep
    // their values. Removing the key, rather than storing an empty title, is what the missing
    // AbbreviatedTitle element is checked against further down.
    QVariantMap options = document->compileDraftHelper().projectCompileOptions();
    options.insert(PLMCompileProjectDocumentTitle, QStringLiteral("Storm"));
    options.insert(PLMCompileProjectDocumentSurname, QStringLiteral("Bulwer"));
    options.remove(PLMCompileProjectDocumentAbbreviatedTitle);
    document->compileDraftHelper().setProjectCompileOptions(options);

    const PLMBinderIDAndTitleMap map = document->mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles();
    EXPECT_EQ(map.value(project->chapter->uniqueID()).legacyID, 3);
    EXPECT_EQ(map.value(project->scene->uniqueID()).legacyID, 4);
    EXPECT_EQ(map.value(project->untitled->uniqueID()).legacyID, 5);
    EXPECT_EQ(map.value(project->notes->uniqueID()).legacyID, 6);
    EXPECT_FALSE(map.value(project->untitled->uniqueID()).title.isEmpty()) << "the display title of an untitled item";

    // No map is handed over, so the export has to number the items itself; the chapter's 3 at the
    // end of the test shows that it agrees with the map asked for above.
    const std::optional<QByteArray> data = document->legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(std::nullopt);
    ASSERT_TRUE(data);
    const platform::XMLElement root = platform::XMLDocument::fromData(*data).rootElement();
    EXPECT_EQ(root.attributeForName(QStringLiteral("Version")).stringValue(), QStringLiteral("1.5"));
    const QList<platform::XMLElement> properties = root.elementsForName(QStringLiteral("ProjectProperties"));
    ASSERT_EQ(properties.size(), 1);
    // value(0) gives a default element when the list is empty, so a missing title fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(properties.first().elementsForName(QStringLiteral("ProjectTitle")).value(0).stringValue(),
        QStringLiteral("Storm"));
    EXPECT_EQ(properties.first().elementsForName(QStringLiteral("LastName")).value(0).stringValue(),
        QStringLiteral("Bulwer"));
    EXPECT_TRUE(properties.first().elementsForName(QStringLiteral("AbbreviatedTitle")).isEmpty());
    EXPECT_TRUE(root.elementsForName(QStringLiteral("SectionTypes")).isEmpty());
    EXPECT_EQ(root.elementsForName(QStringLiteral("UserProjectData")).size(), 1);

    const auto items = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->first()->binderChildren().first()->legacyBinderID(), 3);
}

TEST_F(PreviousFormatExport, UISettingsGiveBinderRowsOfTheOutlineAsShown)
{
    // A reference, so the assignments below change the document's own states before the settings
    // are asked for.
    PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(*document).crossPlatformUIStates();
    // Rows: draft 0, chapter 1, scene 2, untitled 3, research 4 (collapsed), trash 5.
    states.binderExpandedDocumentIdentifiers
        = {document->binderController()->draftFolder()->uniqueID(), project->chapter->uniqueID()};
    states.binderSelectedDocumentIdentifiers = {project->untitled->uniqueID(), project->chapter->uniqueID()};
    const QVariantMap settings = PLMProjectLegacyCopyPort::of(*document).legacyUISettingsWithBinderIDAndTitleMap(
        document->mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles());
    // The selection was set as untitled (row 3), then chapter (row 1); the rows come out in
    // ascending order.
    EXPECT_EQ(settings.value(QStringLiteral("binderSelection")), (QVariantList {qint64(1), qint64(3)}));
    // Draft and chapter are expanded, yet the second value is 3 and not the chapter's row 1: 3 is
    // the chapter's legacy ID in the map, as the test above checks.
    EXPECT_EQ(settings.value(QStringLiteral("binderState")), (QVariantList {qint64(0), qint64(3)}));
}
