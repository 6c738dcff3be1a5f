// Undoable edits of item properties, the display options, item links and the mobile polling timer.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectSync.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

namespace {

// Records, in order of arrival, which of four notifications are posted for one object from
// construction on. The callbacks hold this object's address, so it must stay where it was made:
// the tests keep it as a local variable and neither copy nor move it.
struct Posts {
    explicit Posts(const void* object)
    {
        // Only these are observed, so an empty list means that none of the four came, not that
        // nothing at all was posted.
        for (const QString& name :
            {PLMBinderDocumentTitleDidChangeNotification, PLMBinderDocumentsMetaDataDidChangeNotification,
                PLMBinderDocumentTargetDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification}) {
            tokens.push_back(platform::observe(
                name, object, [this](const platform::Notification& notification) { names.append(notification.name); }));
        }
    }
    QStringList names;
    // Declared after names and therefore destroyed before it, so the list outlives the tokens of
    // the callbacks that append to it.
    std::vector<platform::ObserverToken> tokens;
};

// Records where links open; the current pane shows what it was last given.
class RecordingLinkTarget : public PLMDocumentLinkTarget {
public:
    void showBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) override
    {
        calls << QStringLiteral("current:") + item->title();
        // Kept besides the log, because editorShowsExactlyBinderDocument answers from it.
        current = item;
    }
    void showBinderDocumentInOtherEditor(const PLMBinderDocumentPointer& item) override
    {
        calls << QStringLiteral("other:") + item->title();
        other = item;
    }
    bool editorShowsExactlyBinderDocument(const PLMBinderDocumentPointer& item, bool otherEditor) const override
    {
        // With showsExactly false the answer is no, whatever a pane was given, which stands for an
        // editor showing the item along with others. Otherwise the pane asked about has to hold
        // this very item: after the scene went to the current pane, the answer is yes for that
        // pane and no for the other.
        return showsExactly && (otherEditor ? other : current) == item;
    }
    void openBinderDocumentInDockedCopyholder(const PLMBinderDocumentPointer& item) override
    {
        // Copyholders and panels are only logged; they leave what the two panes show unchanged.
        calls << QStringLiteral("copyholder:") + item->title();
    }
    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        calls << QStringLiteral("qr:") + item->title();
    }
    quint64 documentSplitType() const override { return split; }
    void setDocumentSplitType(quint64 type) override
    {
        calls << QStringLiteral("split:%1").arg(type);
        split = type;
    }
    // Differs from the initial 0 and from the 1 that "split-h" sets, so "split:2" in a log can
    // only have come from the button.
    quint64 splitTypeOfSplitButton() const override { return 2; }

    QStringList calls;
    PLMBinderDocumentPointer current;
    PLMBinderDocumentPointer other;
    quint64 split = 0;
    bool showsExactly = true;
};

// Stands in for the sync service and counts the checks asked of it, without touching any folder.
class RecordingSync : public PLMProjectSync {
public:
    void checkForMobileChangesAndSyncIfNecessaryForMainDocument(PLMProjectPort&) override { ++checks; }
    int checks = 0;
};

} // namespace

class ItemEdits : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // Opens the project the tests work on, so it has to come first. Should that fail, the
        // assertion below ends SetUp and the test body does not run.
        OpenedProjectTest::SetUp();
        ASSERT_TRUE(document);
        // The tests make many edits without returning to the event loop and count the undo steps
        // one by one; grouping by event could join several of them into one step.
        undo().setGroupsByEvent(false);
        // One custom field, addressed by its identifier "pov" and shown by its title. The undo
        // name "Change Point of View" comes from the title, so the two are kept different.
        QVariantList fields {QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("pov")},
            {PLMCustomMetaDataTitleKey, QStringLiteral("Point of View")}, {PLMCustomMetaDataTypeKey, 0}}};
        PLMProjectModelsPort::of(*document).projectContents().customMetaDataList = fields;
    }
    platform::UndoManager& undo() { return *document->undoManager(); }
    QString pov(const PLMBinderDocumentPointer& fixtureItem)
    {
        // Reads from the opened document's own item, where edits land, and not from the one the
        // fixture was built with.
        return item(fixtureItem)->stringForCustomMetaDataKey(QStringLiteral("pov"));
    }
    // Five items: the chapter, its two texts, the notes and a new text in the draft.
    QStringList fiveUUIDs()
    {
        PLMBinderController& binder = *PLMBinderController::of(document->binderController());
        const PLMBinderDocumentPointer extra = binder.preparedNewTextDocumentWithTitle(QStringLiteral("Extra"));
        binder.insertBinderDocument_inParent_atIndex(extra, binder.draftFolder(), -1);
        return {project->chapter->uniqueID(), project->scene->uniqueID(), project->untitled->uniqueID(),
            project->notes->uniqueID(), extra->uniqueID()};
    }
};

TEST_F(ItemEdits, EveryEditIsUndoneAndRedoneAndAnEqualValueDoesNothing)
{
    const QString scene = project->scene->uniqueID();
    // Every case is run the same way: set makes the edit through the document, isNew reads the
    // result back, and the last two fields hold the undo name and the exact notifications
    // expected.
    const struct {
        const char* name;
        std::function<void(bool newValue)> set;
        std::function<bool()> isNew;
        QString actionName;
        QStringList posted;
    } cases[] = {
        {"title",
            [&](bool v) { document->setTitleOfBinderDocumentWithUniqueID_newTitle(scene, v ? "Storm" : "Scene"); },
            [&] { return item(project->scene)->title() == QStringLiteral("Storm"); }, "Edit Title",
            {PLMBinderDocumentTitleDidChangeNotification}},
        {"synopsis",
            [&](bool v) {
                document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(scene, v ? "Rain" : "The storm.");
            },
            [&] { return document->synopsisStringForBinderDocument(item(project->scene)) == QStringLiteral("Rain"); },
            "Edit Synopsis", {}},
        {"target",
            [&](bool v) {
                // Only the count differs between the two values, 500 against 0, and that alone has
                // to post two notifications, the general one before the target's own.
                document
                    ->setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                        scene, v ? 500 : 0, 0, 0, false, false, 0, false);
            },
            [&] { return item(project->scene)->targetCount() == 500; }, "Change Document Target",
            {PLMBinderDocumentsMetaDataDidChangeNotification, PLMBinderDocumentTargetDidChangeNotification}},
        {"custom metadata",
            [&](bool v) {
                // A list of one value for a list of one item; an empty QVariant stands for
                // clearing the field.
                document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
                    {v ? QVariant(QStringLiteral("Anna")) : QVariant()}, {scene}, QStringLiteral("pov"));
            },
            [&] { return pov(project->scene) == QStringLiteral("Anna"); }, "Change Point of View",
            {PLMBinderDocumentsMetaDataDidChangeNotification}},
        {"compile inclusion",
            [&](bool v) { document->setIncludeInExport_forBinderDocumentsWithUniqueIDs({!v}, {scene}); },
            [&] { return !item(project->scene)->includeInExport(); }, "Change Compile Setting",
            {PLMBinderDocumentsMetaDataDidChangeNotification}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so it starts empty for each case and misses nothing the edit
        // posts.
        Posts posts(document.get());
        const int steps = undo().undoCount();
        // Cleared so that the check after the edit shows this edit marked the document as changed,
        // not an earlier case.
        document->setHasChanges(false);
        c.set(true);
        EXPECT_TRUE(c.isNew());
        EXPECT_EQ(undo().undoCount(), steps + 1);
        EXPECT_EQ(undo().undoActionName(), c.actionName);
        EXPECT_TRUE(document->hasChanges());
        // Compares the whole list, so a notification posted twice or in another order fails as
        // well as a missing one.
        EXPECT_EQ(posts.names, c.posted);
        posts.names.clear();
        // The same value once more: neither a second undo step nor a notification may follow. The
        // list was emptied just before, so whatever is in it now came from this call.
        c.set(true);
        EXPECT_EQ(undo().undoCount(), steps + 1);
        EXPECT_TRUE(posts.names.isEmpty());
        undo().undo();
        EXPECT_FALSE(c.isNew());
        // The name has to move over to the redo side, so that the menu names the same edit in both
        // directions.
        EXPECT_EQ(undo().redoActionName(), c.actionName);
        undo().redo();
        EXPECT_TRUE(c.isNew());
        // Leaves the scene as it was found, since the cases share one document and the next one
        // needs the old values to start from.
        undo().undo();
    }
}

TEST_F(ItemEdits, TitlesAndSynopses)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const QDateTime before = scene->modifiedDate();
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(scene->uniqueID(), QStringLiteral("Thunder"));
    // The search strings follow a new title at once, without a save.
    EXPECT_EQ(document->searchIndexStrings().value(scene->uniqueID()).title, QStringLiteral("Thunder"));
    // Not strictly later: the edit may fall within the same tick of the clock as the date read
    // before it.
    EXPECT_GE(scene->modifiedDate(), before);
    // An ID that no item has must simply be put up with; nothing is checked after it but that the
    // test goes on.
    document->setTitleOfBinderDocumentWithUniqueID_newTitle(QStringLiteral("no-such-item"), QStringLiteral("X"));

    // Folder titles with a meaning of their own; a text keeps its title only.
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    // Setting the title on the item itself goes past the document's own edit, so the behaviour
    // tied to special titles is asked for separately in the next call.
    chapter->setTitle(QStringLiteral("Front Matter"));
    PLMItemEditsPort::of(*document).checkForTitleChangeAutomaticBehaviorsForBinderDocument(chapter);
    EXPECT_EQ(chapter->iconFilename(), QStringLiteral("Front Matter"));
    chapter->setTitle(QStringLiteral("Templates"));
    PLMItemEditsPort::of(*document).checkForTitleChangeAutomaticBehaviorsForBinderDocument(chapter);
    // "Templates" makes the folder the project's template folder, where "Front Matter" gave it an
    // icon of that name.
    EXPECT_EQ(document->templateBinderDocumentsFolderUUID(), chapter->uniqueID());
    scene->setTitle(QStringLiteral("Back Matter"));
    PLMItemEditsPort::of(*document).checkForTitleChangeAutomaticBehaviorsForBinderDocument(scene);
    EXPECT_TRUE(scene->iconFilename().isEmpty());

    // A synopsis on an item without one: nothing for none, the icon state once one is set; a synopsis being
    // typed waits in the record until it is committed.
    Posts posts(document.get());
    const PLMBinderDocumentPointer untitled = item(project->untitled);
    const int steps = undo().undoCount();
    // The item has no synopsis and is given none, so this is an edit to an equal value and adds no
    // undo step.
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(untitled->uniqueID(), QString());
    EXPECT_EQ(undo().undoCount(), steps);
    // Text still being typed is held by the saver and already makes the item count as unsaved,
    // though the synopsis has not been committed.
    document->cacheEditsToSynopsis_ofBinderDocument(QStringLiteral("Dawn"), untitled);
    ASSERT_TRUE(document->saver().editedSynopsisInfo());
    EXPECT_EQ(document->saver().editedSynopsisInfo()->synopsis, QStringLiteral("Dawn"));
    EXPECT_TRUE(document->binderDocumentIsUnsaved(untitled));
    document->cacheEditsToSynopsis_ofBinderDocument(QString(QLatin1String("")), untitled);
    EXPECT_FALSE(document->saver().editedSynopsisInfo());
    document->cacheEditsToSynopsis_ofBinderDocument(QStringLiteral("Daw"), untitled);
    // Committing "Dawn" also drops the pending "Daw", so a later save cannot bring the half-typed
    // text back.
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(untitled->uniqueID(), QStringLiteral("Dawn"));
    EXPECT_FALSE(document->saver().editedSynopsisInfo());
    // Exactly one since the list was made: the typing posted none of the four, and only going from
    // no synopsis to "Dawn" changed the icon state.
    EXPECT_EQ(posts.names, QStringList {PLMIconStateOfTextDocumentsDidChangeNotification});
    // One synopsis replaces another. The item had one before and has one after, so the icon state
    // stays and the count remains 1.
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(untitled->uniqueID(), QStringLiteral("Dusk"));
    EXPECT_EQ(posts.names.size(), 1);
}

TEST_F(ItemEdits, ValuesForSeveralItems)
{
    // One value for five items: one step named after the field.
    const QStringList five = fiveUUIDs();
    // Counted after fiveUUIDs has inserted its new text, so whatever that insertion adds to the
    // undo steps is left out.
    const int steps = undo().undoCount();
    Posts posts(document.get());
    // A list with a single value applies it to every UUID given; with more values, as further
    // down, each goes to the UUID at its own position.
    document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        {QStringLiteral("Anna")}, five, QStringLiteral("pov"));
    for (const QString& uuid : five)
        EXPECT_EQ(document->binderDocumentForUniqueID(uuid)->stringForCustomMetaDataKey(QStringLiteral("pov")),
            QStringLiteral("Anna"));
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Point of View"));
    // One undo takes back the whole step; the scene stands for all five here.
    undo().undo();
    EXPECT_TRUE(pov(project->scene).isEmpty());

    // Clearing a field that is empty everywhere changes nothing.
    posts.names.clear();
    // The undo above has changed the document too, so the flag is cleared for the check that
    // clearing empty fields leaves it unset.
    document->setHasChanges(false);
    document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({QVariant()}, five, QStringLiteral("pov"));
    EXPECT_TRUE(posts.names.isEmpty());
    EXPECT_FALSE(document->hasChanges());

    // A missing UUID loses only its own value: the others keep theirs.
    const QStringList withMissing {project->scene->uniqueID(), QStringLiteral("missing"), project->notes->uniqueID()};
    // Values and UUIDs are paired by position before the missing one is passed over: Anna goes to
    // the scene, Ben to nobody, Cleo to the notes. Were the missing UUID dropped first, the notes
    // would get Ben.
    document->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo")}, withMissing, QStringLiteral("pov"));
    EXPECT_EQ(pov(project->scene), QStringLiteral("Anna"));
    EXPECT_EQ(pov(project->notes), QStringLiteral("Cleo"));
    // The same pairing with flags: the true belongs to the missing item. Shifted by one place, it
    // would reach the notes and leave them included.
    document->setIncludeInExport_forBinderDocumentsWithUniqueIDs({false, true, false}, withMissing);
    EXPECT_FALSE(item(project->scene)->includeInExport());
    EXPECT_FALSE(item(project->notes)->includeInExport());
    // Both items were changed in one step, so a single undo includes both again.
    undo().undo();
    EXPECT_TRUE(item(project->scene)->includeInExport());
    EXPECT_TRUE(item(project->notes)->includeInExport());

    // Compile inclusion leaves the Draft folder alone.
    const PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    // One flag for two items, of which only the text takes it.
    document->setIncludeInExport_forBinderDocumentsWithUniqueIDs(
        {false}, {draft->uniqueID(), project->untitled->uniqueID()});
    EXPECT_TRUE(draft->includeInExport());
    EXPECT_FALSE(item(project->untitled)->includeInExport());
    // The plural name, with two UUIDs given and one item changed; the single UUID in the table of
    // edits gives "Change Compile Setting".
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Compile Settings"));
}

TEST_F(ItemEdits, DisplayOptionsAreKeptInTheProjectsUIState)
{
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(true);
    PLMTextDisplayToggles::of(*document).toggleEditPlumeningsTitles();
    PLMTextDisplayToggles::of(*document).setHidesMarkup(true);
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsInvisibles);
    // The option was toggled and not set, so it is compared with the document's own answer and not
    // with a fixed value.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsPlumeningsTitles,
        document->editPlumeningsShowsTitles());
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("hideMarkup")), QVariant(true));
    document->setCurrentAnnotationColor(QColor(10, 20, 30));
    // The colour is stored in encoded form, so it has to be decoded before it can be compared.
    EXPECT_EQ(platform::UserDefaults::decodeColor(document->UIStateForKey(QStringLiteral("annotationColor"))),
        QColor(10, 20, 30));

    // Titles of joined texts: every item, or only groups (texts with children by the preference).
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    EXPECT_TRUE(document->plumeningsShouldShowTitleForBinderDocument(scene));
    // From here on only groups keep their titles: the scene loses its title while the chapter,
    // which has texts in it, still shows one.
    PLMTextDisplayToggles::of(*document).togglePlumeningsTitlesForGroupsOnly();
    EXPECT_FALSE(document->plumeningsShouldShowTitleForBinderDocument(scene));
    EXPECT_TRUE(document->plumeningsShouldShowTitleForBinderDocument(chapter));
}

TEST_F(ItemEdits, ItemLinksOpenTheItemsTheirQueryNames)
{
    const QString scene = project->scene->uniqueID();
    const QString notes = project->notes->uniqueID();
    // Written with a straight apostrophe, while the query below uses a curly one and small
    // letters. The item has to be found all the same.
    item(project->chapter)->setTitle(QStringLiteral("Anna's Room"));
    const struct {
        const char* name;
        // "id" names an item by UUID and "doc" by title; a number after them marks further items.
        // In the first case id opens in the current pane, split-h sets split 1, id1 goes to the
        // other pane, and id2 and doc3 get panels. The calls follow the numbers, not the map's
        // order, in which "doc3" would come before "id2".
        QVariantMap query;
        // The exact sequence expected. In the quick reference case id1 and doc1 both name Notes,
        // which is shown once. Without a split there is no other pane, so id1 becomes a panel.
        QStringList calls;
    } cases[] = {
        {"side by side", {{"id", scene}, {"view", "split-h"}, {"id1", notes}, {"id2", scene}, {"doc3", "NOTES"}},
            {"current:Scene", "split:1", "other:Notes", "qr:Scene", "qr:Notes"}},
        {"title with other quotes", {{"doc", QString::fromUtf8("anna\u2019s room")}, {"view", "current"}},
            {"current:Anna's Room"}},
        {"quick reference", {{"id", scene}, {"view", "QR"}, {"id1", notes}, {"doc1", "Notes"}},
            {"qr:Scene", "qr:Notes"}},
        {"copyholder", {{"id", scene}, {"view", "ch"}}, {"copyholder:Scene"}},
        {"split keeps the button's", {{"id", scene}, {"view", "split"}, {"doc1", "Notes"}},
            {"current:Scene", "split:2", "other:Notes"}},
        {"no split", {{"id", scene}, {"view", "no-split"}, {"id1", notes}}, {"current:Scene", "split:0", "qr:Notes"}},
        {"missing items", {{"id", "missing"}, {"id4", "missing"}, {"doc2", "Nothing"}}, {}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each case, so the log is empty and the split is 0 when the link opens.
        auto target = std::make_shared<RecordingLinkTarget>();
        PLMProjectTextMenusPort::of(*document).setDocumentLinkTarget(target);
        document->openBinderDocumentsFromURLQueryPairs(c.query);
        EXPECT_EQ(target->calls, c.calls);
    }

    // Without a view the preference decides; a pane that does not show exactly the item adds a panel.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Mode 0 opens in the current pane, 1 in the other, 2 as a panel, 3 as a copyholder. In the
    // second row the pane reports that it does not show exactly the scene, so "qr:Scene" follows
    // "current:Scene"; the third row does the same for the other pane.
    const struct {
        qint64 mode;
        bool showsExactly;
        QStringList calls;
    } modes[] = {{0, true, {"current:Scene"}}, {0, false, {"current:Scene", "qr:Scene"}},
        {1, false, {"other:Scene", "qr:Scene"}}, {2, true, {"qr:Scene"}}, {3, true, {"copyholder:Scene"}}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        defaults.setObject(QStringLiteral("PLMClickedPlumenerLinksOpenMode"), m.mode);
        auto target = std::make_shared<RecordingLinkTarget>();
        // Has to be set before the link opens, since the pane is asked during that call.
        target->showsExactly = m.showsExactly;
        PLMProjectTextMenusPort::of(*document).setDocumentLinkTarget(target);
        document->openBinderDocumentsFromURLQueryPairs({{"id", scene}});
        EXPECT_EQ(target->calls, m.calls);
    }
    // The standard defaults are shared by the tests of this process, so the value must not stay
    // behind for the next one.
    defaults.removeObject(QStringLiteral("PLMClickedPlumenerLinksOpenMode"));
}

TEST_F(ItemEdits, TheMobilePollingTimerFollowsItsPreference)
{
    auto sync = std::make_shared<RecordingSync>();
    // setNeighbours takes the whole set, so the present one is fetched and only its sync
    // exchanged; the other neighbours remain as they were.
    PLMMainDocumentNeighbours neighbours = PLMProjectModelsPort::of(*document).neighbours();
    neighbours.sync = sync;
    PLMProjectData::of(*document).setNeighbours(neighbours);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // An interval of 0 means no timer. The test resets the timer after each change of the
    // preference, as the reset is what reads it.
    defaults.setObject(PLMSyncCheckForChangesInterval, 0);
    document->resetMobileFolderPollingTimer();
    EXPECT_FALSE(PLMProjectImportExportPort::of(*document).hasMobileFolderPollingTimer());
    defaults.setObject(PLMSyncCheckForChangesInterval, 60);
    document->resetMobileFolderPollingTimer();
    EXPECT_TRUE(PLMProjectImportExportPort::of(*document).hasMobileFolderPollingTimer());
    // Without a mobile folder, and while the project is not the frontmost one, nothing is asked.
    document->mobileFolderPollingTimerFired();
    // The timer's handler was called directly, so the test need not wait 60 seconds to see that it
    // asks nothing.
    EXPECT_EQ(sync->checks, 0);
    defaults.removeObject(PLMSyncCheckForChangesInterval);
}

TEST_F(ItemEdits, DisplayCommandsToggleAndShowTheirState)
{
    // Filled in by commandEnabled, which reports the menu title through it besides answering
    // whether the command may run.
    platform::MenuItemState state;
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"toggleShowsInvisibles"}));
    EXPECT_TRUE(document->commandEnabled(platform::CommandId {u"toggleShowsInvisibles"}, state));
    // The title says what the command would do next: "Show" while invisibles are hidden, "Hide"
    // once they are shown.
    EXPECT_EQ(state.title, QStringLiteral("Show Invisibles"));
    document->runCommand(platform::CommandId {u"toggleShowsInvisibles"}, nullptr);
    EXPECT_TRUE(document->showsInvisibles());
    EXPECT_TRUE(document->commandEnabled(platform::CommandId {u"toggleShowsInvisibles"}, state));
    EXPECT_EQ(state.title, QStringLiteral("Hide Invisibles"));
    // The targets panel does not exist yet: its command is disabled.
    EXPECT_FALSE(document->commandEnabled(platform::CommandId {u"toggleProjectTargets"}, state));
}

TEST_F(ItemEdits, DragsFromThisProjectsWindowsAreItsOwn)
{
    auto own = std::make_shared<platform::WindowController>();
    document->addWindowController(own);
    // Owned by the window it is created in, as Qt deletes children with their parent, so it is not
    // deleted here.
    QWidget* ownView = new QWidget(own->window());
    auto otherDocument = std::make_shared<PLMMainDocument>();
    // The same arrangement under a second document, so the two drags differ only in whose window
    // their source is in.
    auto other = std::make_shared<platform::WindowController>();
    otherDocument->addWindowController(other);
    QWidget* otherView = new QWidget(other->window());
    QObject notAView;

    platform::DraggingInfo info;
    info.source = ownView;
    EXPECT_TRUE(document->containsSourceOfDrag(info));
    info.source = otherView;
    EXPECT_FALSE(document->containsSourceOfDrag(info));
    // A drag may start from an object that is no widget and so has no window; it belongs to no
    // project.
    info.source = &notAView;
    EXPECT_FALSE(document->containsSourceOfDrag(info));
    // The document comes from the fixture and outlives this body, so the controller made here is
    // taken off it before the test ends.
    document->removeWindowController(own.get());
    otherDocument->removeWindowController(other.get());
}
