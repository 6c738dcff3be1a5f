/*
 * Drives the toolbar's navigation view through a real project window and reads back its count
 * texts, progress bars and quick search. The fixture puts fake draft totals under the window, and
 * the tests then change targets, post progress notifications or run commands and look at what the
 * view shows. A recording results list stands in for the search results, so a test can see which
 * strings were searched and which rows were opened. Locale, search list maker and draft totals are
 * process-wide or outlive a call, so scope objects put them back.
 */
#include "WindowTestSupport.h"

#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Toolbar.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextKeyCommandIds.h"

#include "support/DraftTotalsFake.h"

#include <QLineEdit>
#include <QLocale>
#include <QPointer>

namespace {

// The default locale for one test.
class LocaleScope {
public:
    // `QLocale()` yields the current default, so it has to be captured in the initializer, before
    // the body replaces it. Scopes may nest: they unwind in reverse order, each restoring what it
    // found.
    explicit LocaleScope(const QLocale& locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// Records the rows the view's results list is asked to open; its list holds three rows.
class RecordingSearchResults : public PLMToolbarSearchResults {
public:
    RecordingSearchResults()
        : m_table(new JXMenuTableView())
    {
        m_table->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    }
    // The table is a widget that a parent may already have destroyed; the guarded pointer is null
    // by then and the delete does nothing.
    ~RecordingSearchResults() override { delete m_table.data(); }
    JXMenuTableView* tableView() const override { return m_table.data(); }
    void updateSearchResultsWithString_availableWidth(const QString& searchString, double) override
    {
        searches << searchString;
    }
    void openSearchResultAtRowIndex_searchString_modifierFlags(qsizetype row, const QString&, quint64) override
    {
        opened << row;
    }
    QStringList searches;
    QList<qsizetype> opened;

private:
    QPointer<JXMenuTableView> m_table;
};

// Types the text into the view's field and runs its search at once.
void search(JXNavigationToolbarView& view, const QString& text)
{
    // The delay is ignored and the call runs on the spot, so the results list has recorded the
    // string by the time this function returns. The scheduler goes in before the text is set, so a
    // search that the edit itself might schedule would not wait either.
    view.setSearchScheduler({[](double, std::function<void()> call) { call(); }, [] {}});
    view.searchField()->setText(text);
    view.performSearch();
}

} // namespace

class QuickSearchAndTargetsViewTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // The fake totals must be in place before the base class sets up the project and must
        // outlast its teardown, hence the mirrored order in TearDown.
        m_draftTotals = std::make_unique<DraftTotalsFakeScope>();
        ProjectWindowTest::SetUp();
        touchedDefaults << PLMMainToolbarIdentifier << QStringLiteral("PLMShowTargetProgressInToolbar");
        // Starts from the default toolbar; a stored arrangement could lack the item that carries
        // the navigation view.
        platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        m_draftTotals.reset();
    }
    // Dereferences without a check, so call it only after openWindow().
    JXNavigationToolbarView& view() const { return *controller->windowToolbar().toolbarNavigationView(); }

private:
    std::unique_ptr<DraftTotalsFakeScope> m_draftTotals;
};

TEST(NavigationAltText, CountsAgainstTargetsInTheLocalesGrouping)
{
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::optional<platform::AttributedString> text
        = PLMWindowToolbar::navAltTextForCount_target_type(1234, 5000, 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("1,234 / 5,000 words"));
    // The count alone is bold.
    platform::Range bold;
    // The attribute's range comes back through `bold`: "1,234" fills indexes 0 to 4, giving length
    // 5. Index 6 is the slash, past the bold run.
    EXPECT_TRUE(text->attributesAtIndex(0, &bold).value(platform::FontAttributeName).value<QFont>().bold());
    EXPECT_EQ(bold.length, 5);
    EXPECT_FALSE(text->attributesAtIndex(6).value(platform::FontAttributeName).value<QFont>().bold());

    struct Case {
        qint64 count, target, type;
        const char* expected;
    };
    // A target of 0 drops the "/ target" part, type 1 counts chars instead of words, and a
    // negative count keeps its sign in front of the grouped digits.
    const Case cases[] = {{0, 0, 0, "0 words"}, {987, 0, 1, "987 chars"}, {1000000, 250, 1, "1,000,000 / 250 chars"},
        {-1500, 0, 0, "-1,500 words"}};
    for (const Case& c : cases)
        EXPECT_EQ(PLMWindowToolbar::navAltTextForCount_target_type(c.count, c.target, c.type)->string(),
            QString::fromLatin1(c.expected));
    // A target in pages has no count text.
    EXPECT_FALSE(PLMWindowToolbar::navAltTextForCount_target_type(12, 30, 2));

    // Shadows the English scope until the test ends. The grouping follows the locale, while the
    // unit stays "words".
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(PLMWindowToolbar::navAltTextForCount_target_type(1234, 0, 0)->string(), QStringLiteral("1.234 words"));
}

// Which bars show, and which target the lower one carries, by the project's targets.
TEST_F(QuickSearchAndTargetsViewTest, TheProgressBarsFollowTheTargets)
{
    setDefault(QStringLiteral("PLMShowTargetProgressInToolbar"), true);
    openWindow();
    ASSERT_TRUE(controller->windowToolbar().toolbarNavigationView());
    PLMProjectTargetsPort& targets = PLMProjectTargetsPort::of(*document);
    struct Case {
        const char* name;
        qint64 draft, draftType, session, sessionType;
        bool upper, lower, lowerIsDraft;
    };
    // The session has first claim on the lower bar. With both targets set the draft moves to the
    // upper one, as in "both"; alone, the draft takes the lower bar. A draft of type 2 gets no
    // bar, so 300 with type 2 beside a session of 500 leaves just the session's.
    const Case cases[] = {
        {"draft only", 50000, 0, 0, 0, false, true, true},
        {"session only", 0, 0, 500, 0, false, true, false},
        {"both", 50000, 0, 500, 1, true, true, false},
        {"draft in pages, session", 300, 2, 500, 0, false, true, false},
        {"draft in pages only", 300, 2, 0, 0, false, false, false},
        {"none", 0, 0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four values are set for each case because the project keeps those of the case
        // before.
        targets.setDraftTargetType(c.draftType);
        targets.setDraftTarget(c.draft);
        targets.setSessionTargetType(c.sessionType);
        targets.setSessionTarget(c.session);
        EXPECT_EQ(view().showsUpperProgressBar(), c.upper);
        EXPECT_EQ(view().showsLowerProgressBar(), c.lower);
        // Which target the lower bar carries is asked only when that bar shows.
        if (c.lower)
            EXPECT_EQ(controller->windowToolbar().toolbarLowerProgressBarShowsDraftTarget(), c.lowerIsDraft);
    }

    // The draft's overrun shows on the bar that carries it.
    targets.setDraftTargetType(0);
    targets.setDraftTarget(1000);
    targets.setDraftTargetShowsOverrun(true);
    // The allowance is in the target's units but the bar works in percent: 100 of 1000 gives the
    // 10.0 expected below.
    targets.setDraftTargetOverrunAllowance(100);
    // Without a session target the draft sits on the lower bar, which is why the overrun is read
    // there.
    targets.setSessionTarget(0);
    EXPECT_TRUE(view().lowerProgressBarShowsOverflow());
    EXPECT_DOUBLE_EQ(view().lowerProgressBarOverflowAllowance(), 10.0);

    // Progress of this project moves the bars; another project's changes nothing.
    targets.setSessionTarget(500);
    // With the session target back, the draft is on the upper bar again: 40 goes up, 75 goes down.
    const platform::Notification progress {QStringLiteral("PLMProjectTargetsDidUpdateProgressNotification"),
        document->notificationObject(),
        {{QStringLiteral("DraftPercentage"), 40.0}, {QStringLiteral("SessionPercentage"), 75.0}}};
    platform::NotificationCenter::defaultCenter().post(progress);
    EXPECT_DOUBLE_EQ(view().upperProgressDoubleValue(), 40.0);
    EXPECT_DOUBLE_EQ(view().lowerProgressDoubleValue(), 75.0);
    // Its values of 5 differ from both bars, so a reaction to the wrong sender would show.
    PLMMainDocument other;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("PLMProjectTargetsDidUpdateProgressNotification"),
        other.notificationObject(),
        {{QStringLiteral("DraftPercentage"), 5.0}, {QStringLiteral("SessionPercentage"), 5.0}});
    EXPECT_DOUBLE_EQ(view().upperProgressDoubleValue(), 40.0);
    EXPECT_DOUBLE_EQ(view().lowerProgressDoubleValue(), 75.0);

    // Turned off in the preferences, no bar shows.
    setDefault(QStringLiteral("PLMShowTargetProgressInToolbar"), false);
    // Both targets are still set here, so the preference alone hides the bars, and it does so in
    // the window already open.
    EXPECT_FALSE(view().showsUpperProgressBar());
    EXPECT_FALSE(view().showsLowerProgressBar());
}

// The alternative texts: the draft against its target, the session with priority when only it has a target.
TEST_F(QuickSearchAndTargetsViewTest, TheAlternativeTextsCountTheDraftAndTheSession)
{
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    openWindow();
    PLMProjectWritingSessionPort::of(*document).setSessionWordCount(1234);
    PLMProjectTargetsPort& targets = PLMProjectTargetsPort::of(*document);
    targets.setSessionTarget(2000);
    targets.setDraftTarget(0);
    bool priority = false;
    EXPECT_EQ(
        controller->windowToolbar().altSecondaryTextForNavigationToolbarView_hasPriority(view(), &priority)->string(),
        QStringLiteral("1,234 / 2,000 words"));
    EXPECT_TRUE(priority);
    // Five scenes of two words each make the draft.
    targets.setDraftTarget(300);
    EXPECT_EQ(controller->windowToolbar().altPrimaryTextForNavigationToolbarView(view())->string(),
        QStringLiteral("10 / 300 words"));
    // Called for the flag alone. `priority` is still true from the first call, so reading false
    // proves the call writes it in both directions.
    controller->windowToolbar().altSecondaryTextForNavigationToolbarView_hasPriority(view(), &priority);
    EXPECT_FALSE(priority);
    // The target of 300 remains but is now in pages: the text falls back to the bare count, where
    // navAltTextForCount_target_type would give none for type 2.
    targets.setDraftTargetType(2);
    EXPECT_EQ(controller->windowToolbar().altPrimaryTextForNavigationToolbarView(view())->string(),
        QStringLiteral("10 words"));
    EXPECT_EQ(view().primaryTitle(), QStringLiteral("Novel"));
}

// A result chosen in the windowed quick search closes its panel; one chosen in the toolbar closes nothing.
TEST_F(QuickSearchAndTargetsViewTest, AWindowedResultClosesItsPanel)
{
    int made = 0;
    // Borrowed pointers; the lists belong to whoever receives the unique_ptr from the maker.
    std::vector<RecordingSearchResults*> lists;
    // The program's installed maker gives the toolbar's view its list.
    RecordingSearchResults* toolbarList = nullptr;
    // Has to be installed before openWindow(), during which the toolbar's view gets its list.
    setToolbarSearchResultsMaker([&](PLMQuickSearchWindowPort&) {
        auto results = std::make_unique<RecordingSearchResults>();
        toolbarList = results.get();
        return results;
    });
    // Clears the maker even when an ASSERT leaves the test early; the lambda refers to locals of
    // this test and must not outlive them.
    struct MakerReset {
        ~MakerReset() { setToolbarSearchResultsMaker({}); }
    } makerReset;
    openWindow();
    ASSERT_TRUE(toolbarList);
    EXPECT_EQ(controller->windowToolbar().toolbarSearchResultsController(), toolbarList);
    // Serves the windowed view only. The toolbar's list exists already, so `made` counts windowed
    // lists.
    controller->setSearchResultsMaker([&](PLMMainWindowController&) {
        auto results = std::make_unique<RecordingSearchResults>();
        lists.push_back(results.get());
        ++made;
        return results;
    });
    // Without the quick search item, the command opens the windowed one.
    const QStringList identifiers = controller->toolbar()->itemIdentifiers();
    controller->toolbar()->removeItemAtIndex(identifiers.indexOf(PLMToolbarTargetsAndSearchItemIdentifier));
    platform::ResponderChain::sendAction(platform::CommandId {u"searchUsingToolbarNavigationView"});
    ASSERT_TRUE(controller->windowToolbar().quickSearchPanel());
    EXPECT_TRUE(controller->windowToolbar().quickSearchPanel()->isVisible());
    JXNavigationToolbarView* windowed = controller->windowToolbar().windowedToolbarNavigationView();
    ASSERT_TRUE(windowed && made == 1);
    search(*windowed, QStringLiteral("Scene"));
    EXPECT_EQ(lists.back()->searches.last(), QStringLiteral("Scene"));
    // Row 2 is the last of the recording list's three rows; the newline command then opens the
    // current row.
    windowed->searchResultsTableView()->setCurrentRow(2);
    windowed->doCommandBySelector(platform::keycommand::insertNewline);
    EXPECT_EQ(lists.back()->opened, QList<qsizetype> {2});
    EXPECT_FALSE(controller->windowToolbar().quickSearchPanel()->isVisible());

    // The toolbar's view opens its result and the panel stays shut.
    search(view(), QStringLiteral("S3"));
    // The toolbar's view still works after its item was removed, and its search reaches its own
    // list, not the windowed one.
    EXPECT_EQ(toolbarList->searches.last(), QStringLiteral("S3"));
    view().searchResultsTableView()->setCurrentRow(1);
    view().doCommandBySelector(platform::keycommand::insertNewline);
    EXPECT_EQ(toolbarList->opened, QList<qsizetype> {1});
    EXPECT_FALSE(controller->windowToolbar().quickSearchPanel()->isVisible());
}
