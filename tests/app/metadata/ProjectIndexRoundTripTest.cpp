// The metadata model with the project index files: what opening repairs is written and read back equal,
// and undoing changes gives back the index that was saved before them.
#include "MetadataTestSupport.h"
#include "support/TemporaryFolder.h"

#include "app/document/PLMMainDocument.h"
#include "app/metadata/PLMProjectMetadataModel.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace roundtriptest {

// Makes a top-level item with init(), so it can take children. It belongs to no binder until
// open() passes binderContents to the controller.
PLMBinderDocumentPointer root(qint64 type, const QString& title)
{
    auto item = PLMBinderDocument::init();
    item->setType(type);
    item->setTitle(title);
    return item;
}

// Unlike FakeMetadataDocument::add, this enters nothing in a look-up table, because the trees here
// are built before a binder receives them.
PLMBinderDocumentPointer child(const PLMBinderDocumentPointer& parent, const QString& title, qint64 type)
{
    auto item = type == PLMBinderDocument::FolderType ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
    item->setType(type);
    item->setTitle(title);
    parent->addChild(item);
    return item;
}

QString indexPath(const QString& project)
{
    return PLMProjectIndex::plumXMLPathForProjectPath(project);
}

// Writes the contents and returns the bytes found on disk, so that tests compare the real file and
// not a value in memory. Saving to the same project again replaces the index, which is why callers
// keep the returned bytes.
QByteArray save(const PLMProjectIndexContents& contents, const QString& project)
{
    // A project is a folder with the index inside it, so the folder has to exist before saving.
    QDir().mkpath(project);
    platform::Error error;
    EXPECT_TRUE(PLMProjectIndexContentsIO::saveProjectIndex(contents, project, &error))
        << qPrintable(error.localizedDescription());
    QFile file(indexPath(project));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Parses the index into newly made contents. The items in them are new objects; tests match them
// to the ones they saved by unique ID, not by pointer.
PLMProjectIndexContents read(const QString& project)
{
    PLMProjectIndexContents contents;
    const platform::XMLElement root = PLMProjectIndex::plumenerProjectXMLElementFromFile(indexPath(project));
    EXPECT_FALSE(root.isNull());
    PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, project, contents);
    return contents;
}

// Opens the contents as the project document does: the lists are read before the document has a window,
// then the binder is attached and placeholders are repaired. Answers what the repair answered.
bool open(FakeMetadataDocument& document, PLMProjectMetadataModel& model, const PLMProjectIndexContents& contents)
{
    document.hasBinder = false;
    // The defaults go in before the lists from the file; in the other order they would replace
    // what was read.
    model.setUpMetadataForNewProject();
    model.takeMetadataFromProjectIndexContents(contents);
    // This replaces the tree in the controller only. The document's own draft, research and trash
    // fields keep their first items, so callers look items up through document.binder.
    document.binder.setContents(contents.binderContents);
    document.hasBinder = true;
    return model.fixSectionTypesIfNecessary();
}

// Items' modification dates change with every assignment and its undo; the rest must match.
QString withoutModificationDates(const QByteArray& data)
{
    // The pattern takes the leading space with the attribute and stops at the next quote, so <X
    // Modified="1" Y="2"> becomes <X Y="2">.
    return QString::fromUtf8(data).remove(QRegularExpression(QStringLiteral(" Modified=\"[^\"]*\"")));
}

} // namespace roundtriptest

// The base class supplies folder() and writeFile(), with which the tests place their projects.
class ProjectIndexRoundTripTest : public TemporaryFolderTest { };

TEST(ProjectMetadataModel, MakingItAsksNothingOfTheDocumentThatIsStillBeingMade)
{
    FakeMetadataDocument document;
    // Set before the model exists, so the check of showLabelsInCorkboards further down shows that
    // the model picks up a flag the document already had.
    document.uiFlags[size_t(PLMDisplayOption::ShowLabelsInCorkboards)] = true;
    PLMProjectMetadataModel model(document);
    // The models are given a reference to a document whose own construction may be unfinished, so
    // their constructors must not call it for its undo manager, binder, notification object or UI
    // states. Reads of display options are not counted here.
    EXPECT_EQ(document.servicesAsked, 0);
    model.setUpMetadataForNewProject();
    // These names come from the defaults of setUpMetadataForNewProject; no index has been read.
    EXPECT_EQ(model.sectionTypeNameForIdentifier(model.folderLevelTypes().first()), QStringLiteral("Heading"));
    EXPECT_EQ(model.labelNameForTag(5), QStringLiteral("Purple"));
    EXPECT_EQ(model.statusNameForTag(2), QStringLiteral("First Draft"));
    EXPECT_TRUE(model.showLabelsInCorkboards());
    // The binder reaches it through its own interface.
    PLMBinderMetadataPort& services = model;
    EXPECT_EQ(services.defaultLabelTag(), -1);
    EXPECT_TRUE(services.customMetaDataList().isEmpty());
}

TEST_F(ProjectIndexRoundTripTest, PlaceholdersRepairedOnOpeningAreWrittenAndReadBackEqual)
{
    // A project of the previous program versions: an item compiled as it is, an item and a folder list
    // naming the placeholder.
    PLMProjectIndexContents original;
    auto draft = roundtriptest::root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    auto part = roundtriptest::child(draft, QStringLiteral("Part"), PLMBinderDocument::FolderType);
    auto poem = roundtriptest::child(part, QStringLiteral("Poem"), PLMBinderDocument::TextType);
    auto letter = roundtriptest::child(part, QStringLiteral("Letter"), PLMBinderDocument::TextType);
    auto scene = roundtriptest::child(part, QStringLiteral("Scene"), PLMBinderDocument::TextType);
    // The placeholder is spelled "As-Is" here and "AS-IS" in the folder list below. Both have to
    // end up as the same section type, so the repair cannot depend on the case of the letters.
    letter->setSectionType(QStringLiteral("As-Is"));
    scene->setSectionType(QStringLiteral("DELETED"));
    original.binderContents
        = {draft, roundtriptest::root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
            roundtriptest::root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    // Put first, so that the repaired entry can be checked as folderLevelTypes().first().
    original.folderLevelTypes.prepend(QStringLiteral("AS-IS"));
    const QString oldProject = folder() + QStringLiteral("/Old.plum");
    QString xml = QString::fromUtf8(roundtriptest::save(original, oldProject));
    // The older "compile as is" flag of the poem.
    const qsizetype poemAt = xml.indexOf(poem->uniqueID());
    // The search starts at the poem's identifier, so it finds the first MetaData element after it
    // and not one of an earlier item.
    const qsizetype metaDataAt = xml.indexOf(QStringLiteral("<MetaData>"), poemAt);
    // indexOf answers -1 when nothing is found; the assertions then end the test before text is
    // inserted in the wrong place.
    ASSERT_GT(poemAt, 0);
    ASSERT_GT(metaDataAt, poemAt);
    // "<MetaData>" has 10 characters, so the flag goes in directly behind the opening tag.
    xml.insert(metaDataAt + 10, QStringLiteral("<CompileAsIs>Yes</CompileAsIs>"));
    // The path is relative to folder() and names the index that save wrote above, so the next read
    // sees the edited text.
    ASSERT_TRUE(writeFile(QStringLiteral("Old.plum/Old.plumx"), xml.toUtf8()).size() > 0);

    // Opening: the lists are read before the document has a window; the repair runs once the binder is in.
    PLMProjectIndexContents contents = roundtriptest::read(oldProject);
    FakeMetadataDocument document;
    PLMProjectMetadataModel model(document);
    // Lets anything queued so far run before the recorder starts, so that the counts below belong
    // to the opening alone.
    runOneEventLoopPass();
    PostRecorder posts(PLMSectionTypesDidChangeNotification, &document);
    EXPECT_TRUE(roundtriptest::open(document, model, contents));
    // The notification is delayed: nothing has arrived when open returns, and one pass later there
    // is a single post for all the repairs.
    EXPECT_EQ(posts.count(), 0);
    runOneEventLoopPass();
    EXPECT_EQ(posts.count(), 1);
    EXPECT_TRUE(document.hasChanges);

    // The repair appends the section type that stands for the placeholder, so it is the last in
    // the list. Its identifier is read from there because the test cannot know it beforehand.
    const QString asIs = model.sectionTypes().last().toMap().value(PLMSectionTypeIdentifierKey).toString();
    EXPECT_EQ(model.sectionTypeNameForIdentifier(asIs), QStringLiteral("N/A"));
    EXPECT_EQ(model.folderLevelTypes().first(), asIs);
    // Reading made new items, and the ones built above keep their old section types. The unique ID
    // is in the file, so it leads from an old item to its repaired counterpart.
    const auto item = [&](const PLMBinderDocumentPointer& original) {
        return document.binder.binderDocumentForUniqueID(original->uniqueID());
    };
    EXPECT_EQ(item(poem)->sectionType(), asIs);
    EXPECT_EQ(item(letter)->sectionType(), asIs);
    // "DELETED" is not turned into the "N/A" type; the item is left with no section type of its
    // own.
    EXPECT_TRUE(item(scene)->sectionType().isNull());

    // Saved and opened again: the same lists and items, and the same file once more.
    model.storeMetadataInProjectIndexContents(contents);
    const QString repaired = folder() + QStringLiteral("/Repaired.plum");
    const QByteArray written = roundtriptest::save(contents, repaired);
    // The search is case-sensitive, so both spellings are looked for.
    EXPECT_FALSE(written.contains("AS-IS"));
    EXPECT_FALSE(written.contains("As-Is"));
    PLMProjectIndexContents reread = roundtriptest::read(repaired);
    EXPECT_EQ(reread.sectionTypes, model.sectionTypes());
    EXPECT_EQ(reread.folderLevelTypes, model.folderLevelTypes());
    // No controller holds the reread items, so the static search walks the array itself.
    EXPECT_EQ(PLMBinderController::findBinderDocumentWithUniqueID_inArray(letter->uniqueID(), reread.binderContents)
                  ->sectionType(),
        asIs);
    // The session's start is the running program's, not the file's: both saves are of one session.
    reread.targets.sessionStartDate = contents.targets.sessionStartDate;
    // Compared byte for byte, modification dates included, because nothing is assigned to an item
    // between the two saves.
    EXPECT_EQ(roundtriptest::save(reread, folder() + QStringLiteral("/Again.plum")), written);

    // Opening the repaired project changes nothing.
    FakeMetadataDocument again;
    PLMProjectMetadataModel reopened(again);
    // The repair has to be idempotent: a second run over its own result finds nothing to do,
    // answers false and leaves the document unchanged.
    EXPECT_FALSE(roundtriptest::open(again, reopened, reread));
    EXPECT_FALSE(again.hasChanges);
}

TEST_F(ProjectIndexRoundTripTest, EveryChangeIsOneNamedStepAndUndoGivesBackTheSavedIndex)
{
    PLMProjectIndexContents contents;
    auto draft = roundtriptest::root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    auto part = roundtriptest::child(draft, QStringLiteral("Part"), PLMBinderDocument::FolderType);
    auto scene = roundtriptest::child(part, QStringLiteral("Scene"), PLMBinderDocument::TextType);
    auto other = roundtriptest::child(part, QStringLiteral("Other"), PLMBinderDocument::TextType);
    // The scene starts with a label, a keyword and a field value, while the other item has none of
    // them. Undo therefore has to restore old values as well as remove new ones.
    scene->setLabel(2);
    scene->setKeywords({QVariantMap {{QStringLiteral("keywordID"), qint64(0)}}});
    scene->setString_forCustomMetaDataKey(QStringLiteral("Anna"), QStringLiteral("pov"));
    contents.binderContents
        = {draft, roundtriptest::root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
            roundtriptest::root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    PLMKeywordPointer anna = PLMKeyword::create();
    anna->setTitle(QStringLiteral("Anna"));
    // Matches the reference with ID 0 in the scene's keywords; zero is used here as an ordinary
    // identifier.
    anna->setKeywordID(0);
    contents.keywords = {anna};
    // The field's title turns up in the action name expected below, "Change Point of View", while
    // the values are stored under the identifier "pov".
    contents.customMetaDataList = {QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("pov")},
        {PLMCustomMetaDataTitleKey, QStringLiteral("Point of View")}, {PLMCustomMetaDataTypeKey, qint64(0)}}};

    FakeMetadataDocument document;
    PLMProjectMetadataModel model(document);
    roundtriptest::open(document, model, contents);
    const QString project = folder() + QStringLiteral("/Novel.plum");
    // Stores the model's lists before the first save, so that the reference file also comes from
    // the model, like the ones compared with it later.
    model.storeMetadataInProjectIndexContents(contents);
    const QByteArray before = roundtriptest::save(contents, project);

    const QStringList both {scene->uniqueID(), other->uniqueID()};
    // Taken from the model because the change needs the identifier of an existing section type.
    const QString sub = model.sectionTypes().at(1).toMap().value(PLMSectionTypeIdentifierKey).toString();
    struct Step {
        const char* actionName;
        std::function<void()> change;
    };
    // The steps run in this order on one document. Their lambdas capture by reference, so the
    // items and the model must outlive the loop below.
    const Step steps[] = {
        {"Change Labels", [&] { model.setLabels_forBinderDocumentsWithUniqueIDs({4}, both); }},
        {"Change Status", [&] { model.setStatusItems_forBinderDocumentsWithUniqueIDs({1}, {scene->uniqueID()}); }},
        {"Change Section Types", [&] { model.setSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, both); }},
        {"Change Default Section Type",
            [&] {
                model.setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, {part->uniqueID()});
            }},
        {"Change Created Date",
            [&] {
                model.setCreatedDates_forBinderDocumentsWithUniqueIDs(
                    {QDateTime(QDate(2001, 1, 1), QTime(8, 0))}, {other->uniqueID()});
            }},
        {"Change Point of View",
            [&] {
                model.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
                    {QStringLiteral("Ben")}, both, QStringLiteral("pov"));
            }},
        {"Change Keywords",
            [&] {
                // Creating a keyword is an undo step of its own, and so is assigning keywords. The
                // scope joins the two and closes when the lambda returns, before the count is
                // compared.
                platform::UndoGroupScope group(&document.undo);
                const PLMKeywordPointer harbour
                    = model.keywordWithTitle_creatingIfNecessary(QStringLiteral("Harbour"), true);
                // The items can be passed directly because this test gave its own tree to the
                // binder; it was not read back from a file.
                model.addKeywords_toBinderDocuments({harbour}, {scene, other});
            }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.actionName);
        // Taken anew for each change, so that one change recording two steps cannot be hidden by
        // another recording none.
        const int count = document.undo.undoCount();
        step.change();
        EXPECT_EQ(document.undo.undoCount(), count + 1);
        EXPECT_EQ(document.undo.undoActionName(), QString::fromUtf8(step.actionName));
    }
    model.storeMetadataInProjectIndexContents(contents);
    const QByteArray changed = roundtriptest::save(contents, project);
    // Shows that the steps altered more than modification dates. Without it, the comparison after
    // undoing would also pass if the changes had done nothing.
    EXPECT_NE(roundtriptest::withoutModificationDates(changed), roundtriptest::withoutModificationDates(before));

    // Goes down to the bottom of the undo stack instead of counting the seven steps.
    while (document.undo.canUndo())
        document.undo.undo();
    // The contents still hold the lists stored after the changes, with the keyword "Harbour" among
    // them, so they are refreshed before saving.
    model.storeMetadataInProjectIndexContents(contents);
    const QByteArray undone = roundtriptest::save(contents, project);
    EXPECT_EQ(roundtriptest::withoutModificationDates(undone), roundtriptest::withoutModificationDates(before));

    // And redoing everything gives back the changed index.
    while (document.undo.canRedo())
        document.undo.redo();
    model.storeMetadataInProjectIndexContents(contents);
    EXPECT_EQ(roundtriptest::withoutModificationDates(roundtriptest::save(contents, project)),
        roundtriptest::withoutModificationDates(changed));
}

// The index file is named after the package the way projects have always been written, whichever layer asks.
TEST(ProjectIndexPath, TheIndexIsNamedAfterThePackageWithoutItsExtension)
{
    // Only the last extension is dropped, so "My.Book.plum" keeps "My.Book". A dot with nothing
    // behind it does not count as an extension: "Novel." keeps its dot and gets ".plumx" added,
    // hence two dots.
    const struct {
        QString package;
        QString index;
    } cases[] = {
        {QStringLiteral("/projects/Novel.plum"), QStringLiteral("Novel.plumx")},
        {QStringLiteral("/projects/Novel"), QStringLiteral("Novel.plumx")},
        {QStringLiteral("/projects/Novel."), QStringLiteral("Novel..plumx")},
        {QStringLiteral("/projects/My.Book.plum"), QStringLiteral("My.Book.plumx")},
    };
    for (const auto& c : cases) {
        const QString path = PLMProjectIndex::plumXMLPathForProjectPath(c.package);
        // The index lies inside the package, not beside it.
        EXPECT_EQ(path, QDir(c.package).filePath(c.index)) << c.package.toStdString();
        // Both layers have to give the same path; otherwise one would look for the index where the
        // other had not written it.
        EXPECT_EQ(PLMProjectSavingPort::plumXMLPathForProjectPath(c.package), path) << c.package.toStdString();
    }
}
