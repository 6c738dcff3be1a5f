// The items a compile processes: the compile group (draft, folder, collection, selection) with inclusion,
// filters, front and back matter and the lengthening of a partial compile, and their compile levels.

#include "CompileEngineTestSupport.h"

using compiletest::CompileEngineTest;

namespace {

// Runs one engine over a fixture project and compares which items a compile processes, in what
// order, at which levels, and whether the list was lengthened. The main test is a table: each
// row's set-up changes a freshly reset engine, then the item list is built in two calls and
// checked by title and level. The other tests take single decisions out of that path: the fallback
// of an unusable group to the draft, the choice of front matter for a file type, and the link from
// an item's section type to its layout.
struct GroupCase {
    const char* name;
    // Takes the base fixture because the class holding the helpers is declared further down; the
    // lambdas cast back to it.
    std::function<void(CompileEngineTest&)> setUp;
    QStringList expected; // the list the compile loop processes
    // Expected value of the flag that says the list was extended beyond the chosen group for the
    // sake of automatic numbers.
    bool adjusted;
    // One level per title, in the same order, so a row needs as many levels as expected titles.
    QList<qint64> levels; // of the expected items
};

} // namespace

// The using-declarations make these names public. The case lambdas reach them through a
// CompileGroups reference, and C++ refuses protected access through a reference to a base of the
// generated test class.
class CompileGroups : public CompileEngineTest {
public:
    using CompileEngineTest::engine;
    using CompileEngineTest::item;
    using CompileEngineTest::project;
    using CompileEngineTest::selection;
    using CompileEngineTest::setGroup;
    using CompileEngineTest::setProjectOption;
    using CompileEngineTest::useFormat;

    void useMatter()
    {
        // Matter is switched on in the format defaults, not for a file type. The front folder
        // holds Title Page and an item titled Chapter Two with Part Title below it, which is why
        // "Chapter Two" appears twice in the row "draft with matter".
        useFormat({}, {},
            QVariantMap {{PLMFormatSettingsAddFrontMatterByDefault, true},
                {PLMFormatSettingsDefaultFrontMatterUUID, project->frontMatter->uniqueID()},
                {PLMFormatSettingsAddBackMatterByDefault, true},
                {PLMFormatSettingsDefaultBackMatterUUID, project->backMatter->uniqueID()}});
    }
};

TEST_F(CompileGroups, EachGroupGivesItsItemsTheirLevelsAndTheAdjustment)
{
    // Night, the scene between Storm and Dawn in the fixture's scene list, is not among the
    // titles, so a compile of the whole draft has seven items and not eight.
    const QStringList wholeDraft {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Pause"),
        QStringLiteral("Visitor"), QStringLiteral("Chapter Two"), QStringLiteral("Storm"), QStringLiteral("Dawn")};
    // Levels count from the children of the group, starting at 0: in the draft row the chapters
    // are 0 and their scenes 1.
    const std::vector<GroupCase> cases {
        {"draft", [](CompileEngineTest&) {}, wholeDraft, false, {0, 1, 1, 1, 0, 1, 1}},
        {"sub-folder, from the draft's start",
            [](CompileEngineTest& t) {
                // The cast holds because every row is run with a test object of this fixture
                // class.
                auto& g = static_cast<CompileGroups&>(t);
                // Only chapter two is asked for, but the list starts at the beginning of the draft
                // so that automatic numbers count on from the earlier items. As chapter two is the
                // last chapter, the lengthened list equals the whole draft and the flag is true.
                g.setGroup(g.project->chapterTwo->uniqueID(), false);
            },
            wholeDraft, true, {0, 1, 1, 1, 0, 1, 1}},
        {"sub-folder as the whole draft, with matter",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.useMatter();
                g.setGroup(g.project->chapterTwo->uniqueID(), false);
                // With this option numbering starts afresh at the group, so nothing is put in
                // front and the flag stays false. The chapter's own folder is not listed and its
                // scenes move up to level 0. Of the front matter only Part Title is expected, the
                // item below the front matter entry that bears the group's title.
                g.setProjectOption(PLMCompileProjectTreatCompileGroupAsWholeDraft, true);
            },
            {QStringLiteral("Part Title"), QStringLiteral("Storm"), QStringLiteral("Dawn"),
                QStringLiteral("Afterword")},
            false, {0, 0, 0, 0}},
        {"draft with matter", [](CompileEngineTest& t) { static_cast<CompileGroups&>(t).useMatter(); },
            QStringList {QStringLiteral("Title Page"), QStringLiteral("Chapter Two"), QStringLiteral("Part Title")}
                + wholeDraft + QStringList {QStringLiteral("Afterword")},
            false, {0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0}},
        {"collection (trashed member dropped)",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                // A collection keeps its own order, with Storm before Arrival although the draft
                // has them the other way round. It is flat, so both scenes get level 0 where the
                // draft gives them 1.
                g.setGroup(g.project->collectionID, true);
            },
            {QStringLiteral("Storm"), QStringLiteral("Arrival")}, false, {0, 0}},
        {"selection without descendants",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                // A folder and a scene of the other chapter: the folder shows whether its scenes
                // are pulled in, the scene shows the level of an item whose parent is not
                // selected.
                g.selection = {g.item(g.project->chapterOne), g.item(g.project->scenes.at(3))};
                g.setGroup(PLMCompileGroupCurrentSelectionIdentifier, true);
            },
            {QStringLiteral("Chapter One"), QStringLiteral("Storm")}, false, {0, 0}},
        {"selection with descendants",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.selection = {g.item(g.project->chapterOne), g.item(g.project->scenes.at(3))};
                g.setGroup(PLMCompileGroupCurrentSelectionIdentifier, true);
                // Levels are measured inside the selection. The scenes of Chapter One get 1
                // because their folder is selected too, while Storm stays at 0.
                g.setProjectOption(PLMCompileProjectIncludeSelectionDescendants, true);
            },
            {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Pause"),
                QStringLiteral("Visitor"), QStringLiteral("Storm")},
            false, {0, 1, 1, 1, 0}},
        {"deleted collection: the draft",
            [](CompileEngineTest& t) { static_cast<CompileGroups&>(t).setGroup(QStringLiteral("GONE"), true); },
            wholeDraft, false, {0, 1, 1, 1, 0, 1, 1}},
        {"trashed item: the draft",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                // An item in the trash lies outside the draft, so the whole draft is compiled.
                // That is a full group and not a lengthened one, hence the false flag.
                g.setGroup(g.project->trashed->uniqueID(), false);
            },
            wholeDraft, false, {0, 1, 1, 1, 0, 1, 1}},
        {"label filter",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.setProjectOption(PLMCompileProjectFilterContents, true);
                g.setProjectOption(PLMCompileProjectFilterType, qint64(0));
                // Both chapters fail the filter, yet the two scenes keep level 1: a filter removes
                // items without moving their children up.
                g.setProjectOption(PLMCompileProjectFilterSelectedLabel, qint64(1));
            },
            {QStringLiteral("Arrival"), QStringLiteral("Storm")}, false, {1, 1}},
        {"status filter, excluding",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.setProjectOption(PLMCompileProjectFilterContents, true);
                // Turns the filter round, so that matching items are dropped. Visitor is the one
                // title missing from the expected list.
                g.setProjectOption(PLMCompileProjectFilterExclude, true);
                g.setProjectOption(PLMCompileProjectFilterType, qint64(1));
                g.setProjectOption(PLMCompileProjectFilterSelectedStatus, qint64(2));
            },
            {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Pause"),
                QStringLiteral("Chapter Two"), QStringLiteral("Storm"), QStringLiteral("Dawn")},
            false, {0, 1, 1, 0, 1, 1}},
        {"checkbox filter",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.setProjectOption(PLMCompileProjectFilterContents, true);
                g.setProjectOption(PLMCompileProjectFilterType, qint64(4));
                // Filter type 4 needs two more settings, the field to look at and the value to
                // look for, where the label and status filters need only the value.
                g.setProjectOption(PLMCompileProjectFilterByMetaDataID, compiletest::DoneField);
                g.setProjectOption(PLMCompileProjectFilterSelectedMetaDataID, QStringLiteral("YES"));
            },
            {QStringLiteral("Arrival")}, false, {1}},
        {"list filter \"12a\" matches -1",
            [](CompileEngineTest& t) {
                auto& g = static_cast<CompileGroups&>(t);
                g.setProjectOption(PLMCompileProjectFilterContents, true);
                g.setProjectOption(PLMCompileProjectFilterType, qint64(4));
                g.setProjectOption(PLMCompileProjectFilterByMetaDataID, compiletest::StageField);
                // Text that is not wholly a number is not cut down to its leading 12 but read as
                // -1. Six of the seven draft items match that value; Storm does not.
                g.setProjectOption(PLMCompileProjectFilterSelectedMetaDataID, QStringLiteral("12a"));
            },
            {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Pause"),
                QStringLiteral("Visitor"), QStringLiteral("Chapter Two"), QStringLiteral("Dawn")},
            false, {0, 1, 1, 1, 0, 1}},
    };
    // All rows share one engine, so everything a row may change is put back before the next set-up
    // runs.
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the options as a whole, which drops filters and flags set by the row before.
        engine->setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Novel")));
        // An empty format also switches off the matter that an earlier row may have turned on.
        useFormat({}, {});
        selection.clear();
        // The engine remembers the items of the last group. Without this call a row could be
        // answered with the list of the row before it.
        engine->clearCachedCompileGroup();
        c.setUp(*this);
        PLMCompileDraftHelper::CompileListEnds ends;
        // Two stages: the inner call gives the items of the group itself after filtering and
        // matter, the outer one lengthens that list where numbering needs it and reports so
        // through the last argument.
        const PLMBinderDocumentList items
            = engine->binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(
                engine->binderDocumentsToCompile(), &ends);
        EXPECT_EQ(titles(items), c.expected);
        EXPECT_EQ(ends.adjustedForAutonumbering, c.adjusted);
        QList<qint64> levels;
        // Levels are asked for after the list is built, one item at a time and in list order, so
        // they line up with the expected ones.
        for (const PLMBinderDocumentPointer& entry : items)
            levels << engine->compileLevelForBinderDocument(entry);
        EXPECT_EQ(levels, c.levels);
        // The count must follow the lengthened list. In the plain sub-folder row it is 7, although
        // only three of those titles belong to chapter two.
        EXPECT_EQ(engine->numberOfBinderDocumentsToProcessForCompile(), items.size());
    }
}

TEST_F(CompileGroups, AGroupThatIsNotBelowTheDraftFallsBackToTheDraftWithUpdatedInfo)
{
    // Three ways of not being below the draft: the draft folder itself, an item in the trash and
    // an item of the front matter.
    for (const QString& identifier : {document->binderController()->draftFolder()->uniqueID(),
             project->trashed->uniqueID(), project->titlePage->uniqueID()}) {
        // Starts as true, the opposite of the expected result, so the check fails if the engine
        // leaves it unwritten.
        bool isCollection = true;
        QVariantMap updated;
        const PLMBinderDocumentPointer group = engine->compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
            QVariantMap {{PLMCompileGroupIdentifierKey, identifier}, {PLMCompileGroupIsCollectionKey, false}},
            &isCollection, &updated);
        EXPECT_EQ(group, document->binderController()->draftFolder());
        EXPECT_FALSE(isCollection);
        // The identifier is gone from the updated info. Info without one stands for the draft, so
        // a stale identifier is not carried on.
        EXPECT_EQ(updated, (QVariantMap {{PLMCompileGroupIsCollectionKey, false}}));
    }
}

TEST_F(CompileGroups, MatterChosenForAFileTypeInsideTheDraftFallsBackToTheFormatDefault)
{
    // The entry for file type "0" names Storm, a scene of the draft, as front matter. An item
    // inside the draft is not accepted there, so the default, the title page, is used instead.
    useFormat({}, {},
        QVariantMap {{PLMFormatSettingsAddFrontMatterByDefault, true},
            {PLMFormatSettingsDefaultFrontMatterUUID, project->titlePage->uniqueID()},
            {PLMFormatSettingsFrontAndBackMatterByFileType,
                QVariantMap {{QStringLiteral("0"),
                    QVariantMap {{PLMFileTypeLockFrontMatter, true}, {PLMFileTypeAddFrontMatter, true},
                        {PLMFileTypeFrontMatterUUID, project->scenes.at(3)->uniqueID()}}}}}});
    EXPECT_EQ(engine->frontMatterBinderDocumentForFinalCompile(), item(project->titlePage));
    // A matter item that is also in the group appears once, at the front.
    const PLMBinderDocumentList items = engine->binderDocumentsToCompile();
    EXPECT_EQ(items.count(item(project->titlePage)), 1);
    EXPECT_EQ(items.constFirst(), item(project->titlePage));
    // The engine must also remember the item as matter, not just place it first.
    EXPECT_TRUE(engine->binderDocumentIsPartOfFrontMatter(item(project->titlePage)));
    // Locked off for the type: none, whatever the default says.
    useFormat({}, {},
        QVariantMap {{PLMFormatSettingsAddFrontMatterByDefault, true},
            {PLMFormatSettingsDefaultFrontMatterUUID, project->titlePage->uniqueID()},
            {PLMFormatSettingsFrontAndBackMatterByFileType,
                QVariantMap {{QStringLiteral("0"), QVariantMap {{PLMFileTypeLockFrontMatter, true}}}}}});
    EXPECT_FALSE(engine->frontMatterBinderDocumentForFinalCompile());
    // The lock makes the file type's own settings count. The entry has no key for adding front
    // matter, which reads as no.
    EXPECT_FALSE(PLMCompileDraftHelper::addFrontMatterforCompileFileType_formatIdentifier_formatSettings(
        0, compiletest::FormatID, engine->formatSettings()));
    // Type 2 has no entry of its own, so the format default, which is on, still applies.
    EXPECT_TRUE(PLMCompileDraftHelper::addFrontMatterforCompileFileType_formatIdentifier_formatSettings(
        2, compiletest::FormatID, engine->formatSettings()));
}

TEST_F(CompileGroups, SectionLayoutsFollowTheFormatsMapAndAsIsInAnyCapitals)
{
    // The map covers three outcomes: chapters go to a layout that is defined, scenes to the as-is
    // name in mixed capitals, matter to an identifier that no layout carries.
    useFormat({compiletest::sectionLayout(QStringLiteral("CH"), true, false, 3, 3),
                  compiletest::sectionLayout(QStringLiteral("CH"), true, true, 3, 3)},
        QVariantMap {{compiletest::ChapterType, QStringLiteral("CH")},
            {compiletest::SceneType, QStringLiteral("As-Is")}, {compiletest::MatterType, QStringLiteral("UNDEFINED")}});
    // The later of two layouts with one identifier wins.
    EXPECT_TRUE(
        engine->sectionLayoutOptionsForBinderDocument(item(project->chapterOne))->value(PLMIncludeText).toBool());
    EXPECT_FALSE(engine->shouldCompileBinderDocumentAsIs(item(project->chapterOne)));
    EXPECT_TRUE(engine->shouldCompileBinderDocumentAsIs(item(project->scenes.at(0))));
    // As-is items have no options to read, so code that uses the result has to test it first.
    EXPECT_FALSE(engine->sectionLayoutOptionsForBinderDocument(item(project->scenes.at(0))));
    // A layout the format does not define: no options, yet not as-is.
    EXPECT_FALSE(engine->sectionLayoutOptionsForBinderDocument(item(project->titlePage)));
    // Missing options are therefore not a sign of as-is; the two questions have to be asked
    // separately.
    EXPECT_FALSE(engine->shouldCompileBinderDocumentAsIs(item(project->titlePage)));
}
