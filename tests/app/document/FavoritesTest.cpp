// Favourite targets of an opened project: the ageing popularity counts and the recent targets after series
// of uses, the favourites section of binder menus, the Again items and the favourites file on disk.

#include "DocumentTestSupport.h"

#include <QTimeZone>

#include "app/ports/PLMProjectMenusPort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "support/ExternalTool.h"

namespace favoritestest {

// Turns uses of binder items as targets into ranked lists, menu entries and a settings file, and
// checks the outcome at each of these stages. The fixture adds thirty titled targets to an opened
// project and installs a stepping clock; the tests record uses through the document and read the
// result back as short text such as "A 11, B 6". Beneath it lies one map held by the document,
// from a key such as this one to a Popular and a Recent list, which some tests clear or fill
// directly. Building the favourites menu is more than a read: it also drops entries whose item has
// left the loaded binder, so the order of menu and list checks matters.
const QString moveTo = QStringLiteral("MoveTo");

} // namespace favoritestest

using namespace favoritestest;

// Installs a clock shared beyond this object, so SetUp and TearDown must stay paired. The helpers
// go through the document's own lists and keep no copy of them.
class Favorites : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // The base class opens the project first; the draft folder used below comes from that
        // document.
        OpenedProjectTest::SetUp();
        // Each use a second later than the last, so that dates order the uses.
        m_previousClock = PLMProjectItemsPort::setClock([this] { return m_time = m_time.addSecs(1); });
        // Titles must be unique, as target() looks items up by them: indexes 0 to 25 give "A" to
        // "Z", then 26 gives "A26" and 29 gives "D29".
        PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
        for (int i = 0; i < 30; ++i) {
            PLMBinderDocumentPointer target = PLMBinderDocument::initLeaf();
            target->setTitle(QString(QChar(u'A' + i % 26)) + (i >= 26 ? QString::number(i) : QString()));
            draft->addChild(target);
            targets.append(target);
        }
    }

    // The clock's lambda captures this fixture, so the previous clock must be back before the
    // fixture is destroyed, or a later reading would use a dead object.
    void TearDown() override
    {
        PLMProjectItemsPort::setClock(m_previousClock);
        OpenedProjectTest::TearDown();
    }

    // "A", "B"... by title.
    PLMBinderDocumentPointer target(const char* title) const
    {
        for (const PLMBinderDocumentPointer& entry : targets) {
            if (entry->title() == QLatin1String(title))
                return entry;
        }
        // An unknown title gives null, which use() would pass straight on to the document.
        return nullptr;
    }

    void use(const char* title, int times = 1, const QString& key = moveTo)
    {
        for (int i = 0; i < times; ++i)
            document->updateFavoritesListWithKey_withBinderDocument(key, target(title));
    }

    // "A 11, B 6" or "B, A".
    QString listText(const QString& list, const QString& key = moveTo) const
    {
        QStringList parts;
        for (const QVariant& value : document->favoritesLists().value(key).toMap().value(list).toList()) {
            const QVariantMap entry = value.toMap();
            // An id that no longer resolves shows as "?", so a stale entry stays visible in the
            // compared text instead of vanishing from it.
            const PLMBinderDocumentPointer item
                = document->binderDocumentForUniqueID(entry.value(QStringLiteral("BinderUUID")).toString());
            QString part = item ? item->title() : QStringLiteral("?");
            // Only entries that carry a count print one, which is why Popular reads "A 2, B 1" and
            // Recent just "A, B".
            if (entry.contains(QStringLiteral("Used")))
                part += u' ' + QString::number(entry.value(QStringLiteral("Used")).toULongLong());
            parts.append(part);
        }
        return parts.join(QStringLiteral(", "));
    }

    QString favoritesMenuText()
    {
        QStringList titles;
        for (const auto& item :
            document->favoriteMenuItemsForKey_action_target(moveTo, platform::CommandId {u"x"}, nullptr))
            titles.append(item->title());
        return titles.join(QStringLiteral(", "));
    }

    // Replaces both lists of the MoveTo key without recording a use, so no ageing takes place.
    void setLists(const QStringList& popular, const QStringList& recent)
    {
        QVariantList popularList;
        // Counts fall along the list: twelve ids get 12 down to 1. The dates are equal, so the
        // counts alone carry the ranking.
        quint64 used = popular.size();
        for (const QString& uuid : popular)
            popularList.append(QVariantMap {{QStringLiteral("BinderUUID"), uuid}, {QStringLiteral("Used"), used--},
                {QStringLiteral("Date"), m_time}});
        QVariantList recentList;
        for (const QString& uuid : recent)
            recentList.append(QVariantMap {{QStringLiteral("BinderUUID"), uuid}, {QStringLiteral("Date"), m_time}});
        document->favoritesLists().insert(
            moveTo, QVariantMap {{QStringLiteral("Popular"), popularList}, {QStringLiteral("Recent"), recentList}});
    }

    // In creation order, so index 0 is "A" and index 11 is "L"; tests address targets by either.
    PLMBinderDocumentList targets;

private:
    // The last time handed out. The clock advances it before returning, so the first use is dated
    // 08:00:01.
    QDateTime m_time {QDate(2024, 3, 1), QTime(8, 0), Qt::UTC};
    PLMMainDocument::Clock m_previousClock;
};

// Each row replays its uses on emptied lists. In "three targets", A's 20 further uses would make
// 21 but stop at 11, ten above the 1 of B and C; B's five more then take it from 1 to 6, leaving A
// at 11.
TEST_F(Favorites, UsesAgeAndRankTheTargets)
{
    struct Use {
        const char* title;
        int times;
    };
    const struct {
        const char* name;
        std::vector<Use> uses;
        const char* popular;
        const char* recent;
    } cases[] = {
        {"first use", {{"A", 1}}, "A 1", "A"},
        {"a lone target never climbs above 2", {{"A", 3}}, "A 2", "A"},
        {"equal counts: the newer first", {{"A", 3}, {"B", 1}}, "B 1, A 1", "B, A"},
        {"and again", {{"A", 3}, {"B", 2}}, "B 2, A 1", "B, A"},
        {"at most 10 above the next", {{"A", 1}, {"B", 1}, {"A", 30}}, "A 11, B 1", "A, B"},
        {"three targets", {{"A", 1}, {"B", 1}, {"C", 1}, {"A", 20}, {"B", 5}}, "A 11, B 6, C 1", "B, A"},
        {"a used target moves up in the recents", {{"A", 1}, {"B", 1}, {"A", 1}}, "A 2, B 1", "A, B"},
    };
    for (const auto& entry : cases) {
        // Counts left from the previous row would otherwise age into this one.
        document->favoritesLists().clear();
        for (const Use& step : entry.uses)
            use(step.title, step.times);
        EXPECT_EQ(listText(QStringLiteral("Popular")).toStdString(), entry.popular) << entry.name;
        EXPECT_EQ(listText(QStringLiteral("Recent")).toStdString(), entry.recent) << entry.name;
    }
    // The last use of the last row was of A, and it also set the target of the Move Again item.
    EXPECT_EQ(document->moveToAgainUUID(), target("A")->uniqueID());
}

TEST_F(Favorites, ATwentySixthTargetDropsTheLeastUsedOldest)
{
    for (int i = 0; i < 25; ++i)
        document->updateFavoritesListWithKey_withBinderDocument(moveTo, targets.at(i));
    ASSERT_EQ(document->favoritesLists().value(moveTo).toMap().value(QStringLiteral("Popular")).toList().size(), 25);
    // With equal counts the newer comes first, so the first used, A, stands last and is the one to
    // go.
    ASSERT_TRUE(listText(QStringLiteral("Popular")).endsWith(QStringLiteral("B 1, A 1")));
    document->updateFavoritesListWithKey_withBinderDocument(moveTo, targets.at(25));
    const QString popular = listText(QStringLiteral("Popular"));
    // Titles hold no commas, so 24 separators mean 25 entries.
    EXPECT_EQ(popular.count(u','), 24);
    EXPECT_TRUE(popular.startsWith(QStringLiteral("Z 1, Y 1"))) << popular.toStdString();
    EXPECT_TRUE(popular.endsWith(QStringLiteral("C 1, B 1"))) << popular.toStdString();
}

TEST_F(Favorites, TheMenuShowsTenTargetsWithTheRecentOnes)
{
    QStringList popular;
    for (int i = 0; i < 12; ++i)
        popular.append(targets.at(i)->uniqueID());
    // L ranks twelfth, outside the ten, yet is recent: it takes the tenth place, which J would
    // hold by count.
    setLists(popular, {targets.at(11)->uniqueID()});
    EXPECT_EQ(favoritesMenuText().toStdString(), "A, B, C, D, E, F, G, H, I, L");

    // A is already among the ten and is not repeated; only K needs a place, again at J's cost.
    setLists(popular, {targets.at(0)->uniqueID(), targets.at(10)->uniqueID()});
    EXPECT_EQ(favoritesMenuText().toStdString(), "A, B, C, D, E, F, G, H, I, K");

    // No lists for the key: no favourites section.
    document->favoritesLists().clear();
    EXPECT_TRUE(document->favoriteMenuItemsForKey_action_target(moveTo, platform::CommandId {u"x"}, nullptr).empty());
}

TEST_F(Favorites, BinderMenusShowTheFavoritesAboveTheBinder)
{
    use("A");
    use("B");
    use("A");
    std::unique_ptr<platform::Menu> menu = document->binderMenuWithAction_target_favoritesName(
        platform::CommandId {u"moveBinderDocumentsTo"}, nullptr, moveTo);
    // Stops the test before the fixed indexes below run past the end of a shorter menu.
    ASSERT_GE(menu->numberOfItems(), 5);
    EXPECT_EQ(menu->itemAtIndex(0)->title(), QStringLiteral("Favorites"));
    EXPECT_EQ(menu->itemAtIndex(1)->title(), QStringLiteral("A"));
    EXPECT_EQ(menu->itemAtIndex(1)->indentationLevel(), 1);
    EXPECT_FALSE(menu->itemAtIndex(1)->image().isNull());
    EXPECT_EQ(menu->itemAtIndex(2)->title(), QStringLiteral("B"));
    EXPECT_TRUE(menu->itemAtIndex(3)->isSeparator());
    EXPECT_EQ(menu->itemAtIndex(4)->title(), QStringLiteral("Draft"));
}

TEST_F(Favorites, ADeletedTargetLeavesTheMenuAndBothLists)
{
    use("A");
    use("B");
    PLMBinderDocumentPointer gone = target("B");
    // The local pointer keeps the item alive, so its id can no longer be found because it left the
    // binder, not because it was destroyed.
    gone->binderParent()->removeChild(gone);
    // Cleared after the removal, so the flag checked at the end comes from dropping the stale
    // entries while the menu is built.
    document->setHasChanges(false);
    // Must run before the two list checks, since building the menu is what prunes.
    EXPECT_EQ(favoritesMenuText().toStdString(), "A");
    EXPECT_EQ(listText(QStringLiteral("Popular")).toStdString(), "A 1");
    EXPECT_EQ(listText(QStringLiteral("Recent")).toStdString(), "A");
    EXPECT_TRUE(document->hasChanges());
}

// Uses the plain project fixture because the menu has to be asked for before
// makeWindowControllers, when the binder's ids do not resolve yet.
TEST_F(ProjectDocumentTest, StaleFavoritesStayUntilTheBinderIsLoaded)
{
    documenttest::SmallProject fixture(pathFor(QStringLiteral("Early.plum")));
    std::shared_ptr<PLMMainDocument> document = open(fixture.builder.path);
    ASSERT_TRUE(document);
    const QVariantMap entry {{QStringLiteral("BinderUUID"), fixture.scene->uniqueID()},
        {QStringLiteral("Used"), quint64(1)}, {QStringLiteral("Date"), QDateTime::currentDateTimeUtc()}};
    document->favoritesLists().insert(moveTo,
        QVariantMap {{QStringLiteral("Popular"), QVariantList {entry}}, {QStringLiteral("Recent"), QVariantList {}}});
    EXPECT_TRUE(document->favoriteMenuItemsForKey_action_target(moveTo, platform::CommandId {u"x"}, nullptr).empty());
    // An unresolved id must not count as a deleted item at this stage, or an early menu would wipe
    // the saved favourites.
    EXPECT_EQ(document->favoritesLists().value(moveTo).toMap().value(QStringLiteral("Popular")).toList().size(), 1);
    document->makeWindowControllers();
    EXPECT_EQ(document->favoriteMenuItemsForKey_action_target(moveTo, platform::CommandId {u"x"}, nullptr).size(), 1u);
}

TEST_F(Favorites, AgainItemsNameTheLastTargets)
{
    // Before any use there is no last target, and the result is null rather than an untitled item.
    EXPECT_FALSE(
        document->moveToAgainMenuItemWithAction_target(platform::CommandId {u"moveBinderDocumentsTo"}, nullptr));
    use("A");
    // The key decides which Again item is fed: this use must leave the Move To item on A.
    use("C", 1, QStringLiteral("Append"));
    std::unique_ptr<platform::MenuItem> move
        = document->moveToAgainMenuItemWithAction_target(platform::CommandId {u"moveBinderDocumentsTo"}, nullptr);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->title(), QStringLiteral("Move To \"A\" Again"));
    EXPECT_EQ(document->binderDocumentForSender(move.get()), target("A"));
    std::unique_ptr<platform::MenuItem> append = document->appendToAgainMenuItemWithAction_target(
        platform::CommandId {u"appendSelectionToBinderDocument"}, nullptr);
    ASSERT_TRUE(append);
    EXPECT_EQ(append->title(), QStringLiteral("Append Selection To \"C\" Again"));
    EXPECT_EQ(append->actionName(), platform::CommandId {u"appendSelectionToBinderDocument"});
    // An id that matches no binder item gives no menu item, just as having no target does.
    document->updateMoveToAgainUUID(QStringLiteral("no-such-item"));
    EXPECT_FALSE(
        document->moveToAgainMenuItemWithAction_target(platform::CommandId {u"moveBinderDocumentsTo"}, nullptr));
}

// The menus part keeps the favourites and the Again targets; the document's names for them read and write
// the same state, whichever side made the change.
TEST_F(Favorites, TheDocumentAndItsMenusPartShareOneFavouritesState)
{
    // Changes are made on one side and read on the other, in both directions.
    PLMProjectMenusPort& menus = PLMProjectMenusPort::of(*document);
    document->setMoveToAgainUUID(target("B")->uniqueID());
    std::unique_ptr<platform::MenuItem> move
        = menus.moveToAgainMenuItemWithAction_target(platform::CommandId {u"moveBinderDocumentsTo"}, nullptr);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->title(), QStringLiteral("Move To \"B\" Again"));

    menus.updateFavoritesListWithKey_withBinderDocument(QStringLiteral("Append"), target("C"));
    EXPECT_EQ(document->appendToAgainUUID(), target("C")->uniqueID());
    // A use under Append must not disturb the Move To target set above.
    EXPECT_EQ(document->moveToAgainUUID(), target("B")->uniqueID());
    EXPECT_EQ(listText(QStringLiteral("Recent"), QStringLiteral("Append")).toStdString(), "C");

    document->favoritesLists().clear();
    EXPECT_TRUE(
        document->favoriteMenuItemsForKey_action_target(QStringLiteral("Append"), platform::CommandId {u"x"}, nullptr)
            .empty());
    // An empty id switches the Again item off.
    document->setAppendToAgainUUID(QString());
    EXPECT_FALSE(menus.appendToAgainMenuItemWithAction_target(
        platform::CommandId {u"appendSelectionToBinderDocument"}, nullptr));
}

TEST_F(Favorites, TheFileWrittenAfterAUseIsWellFormedAndReadsBackEqual)
{
    use("A", 3);
    use("B");
    use("C", 1, QStringLiteral("Append"));
    // No save is asked for: the uses themselves must have written the file.
    const QString path = QDir(project->builder.path).filePath(QStringLiteral("Settings/favorites.xml"));
    ASSERT_TRUE(QFileInfo(path).isFile());
    // The well-formedness check runs only where the tool is installed; the read-back below runs
    // regardless.
    if (!testtools::findTool(QStringLiteral("xmllint")).isEmpty()) {
        const testtools::ToolResult lint
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    }
    const std::optional<QVariantMap> read = PLMXMLGenerator::sharedInstance().favoritesInfoAtPath(path);
    ASSERT_TRUE(read);
    // Compares both keys with counts and dates. The fixture's clock yields whole seconds in UTC,
    // so fractions of a second play no part.
    EXPECT_EQ(*read, document->favoritesLists());
}

TEST_F(Favorites, AFailedWriteKeepsTheListsAndTheNextUseWritesAgain)
{
    const QString settings = QDir(project->builder.path).filePath(QStringLiteral("Settings"));
    const QString path = QDir(settings).filePath(QStringLiteral("favorites.xml"));
    {
        // The guard lives in an inner block, so the folder is writable again before the second
        // use.
        ReadOnlyGuard guard(settings);
        // Some accounts can write despite the permissions; the failure could then not be provoked.
        if (!guard.isReadOnly())
            SKIP_OR_FAIL_IN_CI() << "read-only folders are writable here";
        use("A");
        EXPECT_FALSE(QFileInfo::exists(path));
        // The use counts in memory even though nothing reached the disk.
        EXPECT_EQ(listText(QStringLiteral("Popular")).toStdString(), "A 1");
    }
    use("B");
    EXPECT_TRUE(QFileInfo(path).isFile());
    const std::optional<QVariantMap> read = PLMXMLGenerator::sharedInstance().favoritesInfoAtPath(path);
    ASSERT_TRUE(read);
    // Equality with the full lists shows that the later write also carries A, whose own write
    // failed.
    EXPECT_EQ(*read, document->favoritesLists());
}
