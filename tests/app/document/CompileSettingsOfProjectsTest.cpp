// The project's compile settings as the document keeps them: a new project's settings file, and the
// compile engine checking identifiers read from the settings against the open project.

#include "DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"

using documenttest::readBytes;
using documenttest::writeBytes;

// Starts without an opened project, because the test below has to watch one being created.
class NewProjectCompileSettings : public ProjectDocumentTest { };

// Reads the settings back from disk through a separate manager, so the test covers what was
// written to the package and not just what the document holds in memory.
TEST_F(NewProjectCompileSettings, ANewProjectMapsItsFirstSectionTypesToTheDefaultFormatsLayouts)
{
    // The new-project code makes the package folder and gives the document its place before the binder.
    ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("Story.plum"))));
    auto document = std::make_shared<PLMMainDocument>();
    // The place and type have to be set before makeWindowControllers, after which the test expects
    // the project to count as new and its settings file to exist inside the package.
    document->setFileURL(QUrl::fromLocalFile(pathFor(QStringLiteral("Story.plum"))));
    document->setFileType(PLMProjectDocumentType);
    document->makeWindowControllers();
    // The remaining checks concern what a new project writes, so they would mean nothing if the
    // document had been taken for an existing one.
    ASSERT_TRUE(PLMProjectMainWindowPort::of(*document).isNewProject());
    ASSERT_TRUE(document->fileURL().isLocalFile());
    const QString path = document->projectPath();

    PLMProjectCompileSettingsDataManager manager;
    // Set before reading, because identifiers in the file are checked against the open project
    // through this helper.
    manager.setCompileDraftHelper(&document->compileDraftHelper());
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("/Settings/compile.xml")));
    ASSERT_TRUE(manager.readFromURL(QUrl::fromLocalFile(path + QStringLiteral("/Settings/compile.xml"))));
    // Each map entry is flattened to "type=layout", so one comparison covers the number of
    // entries, their order and both halves of each.
    QStringList pairs;
    for (const QVariant& entry : manager.formatSettings()
                                     .value(PLMCompileDefaultFormatIdentifier)
                                     .toMap()
                                     .value(PLMFormatSettingsSectionLayoutsMap)
                                     .toList())
        pairs << entry.toMap().value(PLMSectionLayoutsMapSectionTypeIdentifier).toString() + QLatin1Char('=')
                + entry.toMap().value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
    // Exactly two entries are expected: the first folder type and the first text type. Further
    // section types of the project must not appear in the map.
    EXPECT_EQ(pairs,
        (QStringList {document->folderLevelTypes().constFirst() + QStringLiteral("=NEW-PAGE-HEADER-WITH-TEXT"),
            document->textLevelTypes().constFirst() + QStringLiteral("=TEXT-SECTION")}));
    // The title is the package's name without its extension: Story.plum gives Story.
    EXPECT_EQ(manager.projectCompileOptions().value(PLMCompileProjectDocumentTitle), QStringLiteral("Story"));
    // The compile group is the new project's own Draft folder.
    EXPECT_EQ(manager.projectCompileOptions()
                  .value(PLMCompileProjectGroupIdentifierInfo)
                  .toMap()
                  .value(PLMCompileGroupIdentifierKey),
        document->binderController()->draftFolder()->uniqueID());
}

class OpenProjectCompileSettings : public OpenedProjectTest { };

// The file names two items that exist and one that doesn't, so a kept and a dropped identifier
// come out of the same read.
TEST_F(OpenProjectCompileSettings, IdentifiersAreCheckedAgainstTheOpenProject)
{
    const QString file = project->builder.path + QStringLiteral("/Settings/compile.xml");
    // The compile group gets the chapter's identifier and the front matter the scene's. The back
    // matter names an item the project lacks, although its Add attribute says Yes just like the
    // front matter's.
    writeBytes(file,
        QStringLiteral("<CompileSettings><ProjectSettings><Content><CompileGroup Type=\"BinderItem\">%1</CompileGroup>"
                       "</Content></ProjectSettings><FormatSettings><Format ID=\"DEFAULT\"><FrontAndBackMatter>"
                       "<DefaultFrontMatter Add=\"Yes\">%2</DefaultFrontMatter>"
                       "<DefaultBackMatter Add=\"Yes\">DELETED-ITEM</DefaultBackMatter></FrontAndBackMatter></Format>"
                       "</FormatSettings></CompileSettings>")
            .arg(project->chapter->uniqueID(), project->scene->uniqueID())
            .toUtf8());
    PLMProjectCompileSettingsDataManager manager;
    manager.setCompileDraftHelper(&document->compileDraftHelper());
    ASSERT_TRUE(manager.readFromURL(QUrl::fromLocalFile(file)));
    // The chapter is an ordinary item and not the draft folder, so getting it back shows that the
    // group was read from the file and not replaced by a default.
    EXPECT_EQ(manager.projectCompileOptions()
                  .value(PLMCompileProjectGroupIdentifierInfo)
                  .toMap()
                  .value(PLMCompileGroupIdentifierKey),
        project->chapter->uniqueID());
    const QVariantMap format = manager.formatSettings().value(PLMCompileDefaultFormatIdentifier).toMap();
    EXPECT_EQ(format.value(PLMFormatSettingsDefaultFrontMatterUUID), project->scene->uniqueID());
    EXPECT_TRUE(format.value(PLMFormatSettingsAddFrontMatterByDefault).toBool());
    // Dropping an unknown identifier must also clear the flag that goes with it. Otherwise the
    // format would ask for back matter to be added with no item to add.
    EXPECT_FALSE(format.contains(PLMFormatSettingsDefaultBackMatterUUID));
    EXPECT_FALSE(format.value(PLMFormatSettingsAddBackMatterByDefault).toBool());
    // Titled by the package's name.
    EXPECT_EQ(document->compileDraftHelper().defaultProjectCompileOptions().value(PLMCompileProjectDocumentTitle),
        QStringLiteral("Book"));
}
