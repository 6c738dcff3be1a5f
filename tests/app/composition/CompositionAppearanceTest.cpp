// What composition mode updates when a followed preference, a project setting or the appearance changes, how
// its fade controls stand for each backdrop, and the notes ruler's units.

#include "tests/app/composition/CompositionTestSupport.h"

#include "app/composition/PLMCompositionAppearanceRouting.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/textview/PLMNotesTextView.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"

namespace {

// Records the name of each update it is asked for.
class CountingUpdates final : public PLMCompositionAppearanceUpdates {
public:
    // Names are kept in call order, so comparing this list with an expected one checks which
    // updates ran, how often and in what sequence. A paper colour change, for instance, must give
    // rulerColors and then fadeControls; the reverse order would fail.
    QStringList runs;
    void updatePlumeningsTitles() override { runs << QStringLiteral("titles"); }
    void updateBackgroundImageSettings() override { runs << QStringLiteral("backgroundImage"); }
    void updateRevisionColors() override { runs << QStringLiteral("revisionColors"); }
    void updateAggregatedSeparatorAttributes() override { runs << QStringLiteral("separatorAttributes"); }
    void notesFontDidChange() override { runs << QStringLiteral("notesFont"); }
    void defaultWritingDirectionDidChange() override { runs << QStringLiteral("writingDirection"); }
    void updateEditPlumeningsTitleFormat() override { runs << QStringLiteral("titleFormat"); }
    void updateAggregatedSeparatorPageBreaks() override { runs << QStringLiteral("pageBreaks"); }
    void updateIndexCardTextFont() override { runs << QStringLiteral("cardTextFont"); }
    void updateIndexCardTitleHeight() override { runs << QStringLiteral("cardTitleHeight"); }
    void updateFootnoteCommentsColor() override { runs << QStringLiteral("footnoteColor"); }
    void updateFullScreenBackgroundColor() override { runs << QStringLiteral("backgroundColor"); }
    void updateRulerColorsIfNecessary() override { runs << QStringLiteral("rulerColors"); }
    void updateControlsWithCurrentFadeSettings() override { runs << QStringLiteral("fadeControls"); }
    void updateNotesOverrideColor() override { runs << QStringLiteral("notesOverrideColor"); }
    void updateCommentAttributes() override { runs << QStringLiteral("commentAttributes"); }
    void updateRulerUnits() override { runs << QStringLiteral("rulerUnits"); }
    void redisplayJoinedText() override { runs << QStringLiteral("redisplay"); }
    void refreshTitleSizesInPlumenings() override { runs << QStringLiteral("titleSizes"); }
    void updatePlumeningsSeparatorLines() override { runs << QStringLiteral("separatorLines"); }
    void updateInspectorAppearance() override { runs << QStringLiteral("inspectorAppearance"); }
};

} // namespace

// Sends each key through the router with a recorder in place of the real updates, then compares
// the routed preference keys with the ones the router says it observes. A key added to the router
// therefore needs a row here too, and a larger count below.
TEST(CompositionAppearanceRouting, EachFollowedChangeRunsItsOwnUpdateOnly)
{
    using Source = PLMCompositionChangeSource;
    // One expected route: the source and key that go in, and the full list of updates that must
    // come out.
    struct Route {
        Source source;
        const char* key;
        QStringList runs;
    };
    // Shortens the rows whose source is Preferences. The project and application rows in the table
    // spell their source out, because the same key under another source must not match.
    const auto r = [](const char* key, QStringList runs) { return Route {Source::Preferences, key, std::move(runs)}; };
    const QList<Route> routes {
        {Source::Project, "editPlumeningsShowsTitles", {"titles"}},
        {Source::Project, "onlyShowsPlumeningsTitlesGroups", {"titles"}},
        {Source::Project, "fullScreenBackgroundImageInfo", {"backgroundImage"}},
        {Source::Project, "revisionMode", {"revisionColors"}},
        {Source::Application, "effectiveAppearance", {"inspectorAppearance"}},
        r("PLMNotesFont", {"notesFont"}),
        r("PLMIndexCardsTextFont", {"cardTextFont"}),
        r("PLMIndexCardsTitleFont", {"cardTitleHeight"}),
        r("PLMCommentsFont", {"commentAttributes"}),
        r("PLMFootnotesFont", {"commentAttributes"}),
        r("PLMUsesCustomFootnotesFont", {"commentAttributes"}),
        r("PLMInspectorFootnotesUseFootnotesFont", {"commentAttributes"}),
        r("PLMFullScreenBackgroundColor", {"backgroundColor"}),
        r("PLMEditorTextAttributes", {"separatorAttributes"}),
        r("PLMDefaultWritingDirection", {"writingDirection"}),
        r("PLMEditPlumeningsTitleFont", {"titleFormat"}),
        r("PLMCenterEditPlumeningsTitles", {"titleFormat"}),
        r("PLMUnderlineEditPlumeningsTitles", {"titleFormat"}),
        r("PLMPlumeningsDisplayPageBreakBeforeFolders", {"pageBreaks"}),
        r("PLMPlumeningsDisplayPageBreakBeforeFiles", {"pageBreaks"}),
        r("PLMFullScreenPlumeningTitlesForegroundColor", {"titleFormat"}),
        r("PLMFullScreenPlumeningTitlesBackgroundColor", {"titleFormat"}),
        r("PLMEditPlumeningsTitlesUseBackgroundColor", {"titleFormat"}),
        r("PLMFullScreenInspectorUsesDarkAppearance", {"inspectorAppearance"}),
        r("PLMFullScreenPaperColor", {"rulerColors", "fadeControls"}),
        r("PLMFullScreenOverrideTextColor", {"rulerColors", "fadeControls"}),
        r("PLMFullScreenTextColor", {"rulerColors", "fadeControls"}),
        r("PLMFullScreenOverrideInspectorTextColor", {"notesOverrideColor"}),
        r("PLMFullScreenInspectorTextColor", {"notesOverrideColor"}),
        r("PLMRulerUnits", {"rulerUnits"}),
        r("PLMLabelTintOpacity", {"redisplay"}),
        r("PLMFootnoteCommentsBackgroundColor", {"footnoteColor"}),
        r("PLMFirstRevisionColor", {"revisionColors"}),
        r("PLMSecondRevisionColor", {"revisionColors"}),
        r("PLMThirdRevisionColor", {"revisionColors"}),
        r("PLMFourthRevisionColor", {"revisionColors"}),
        r("PLMFifthRevisionColor", {"revisionColors"}),
        r("PLMNotesUseRevisionColors", {"revisionColors"}),
        r("PLMPlumeningsDoNotShowSeparatorsAboveTitles", {"redisplay"}),
        r("PLMPlumeningsTitleSizeReductionPerLevel", {"titleSizes"}),
        r("PLMPlumeningsTitlesMinimumSize", {"titleSizes"}),
        r("PLMPlumeningsSeparatorType", {"separatorLines"}),
        r("PLMPlumeningsScriptSeparatorType", {"separatorLines"}),
    };
    // Gathers the preference keys of the table for the comparison with the router's own list after
    // the loop.
    QStringList preferenceKeys;
    for (const Route& route : routes) {
        // A new recorder for each row, so updates run for an earlier key can't be counted for this
        // one.
        CountingUpdates updates;
        // The return value tells whether the key was recognised for that source; the strays at the
        // end of the test must give false.
        EXPECT_TRUE(PLMCompositionAppearanceRouting::route(route.source, QString::fromLatin1(route.key), updates))
            << route.key;
        // The whole list is compared, so an additional or repeated update fails as surely as an
        // absent one.
        EXPECT_EQ(updates.runs, route.runs) << route.key;
        if (route.source == Source::Preferences)
            preferenceKeys << QString::fromLatin1(route.key);
    }
    // Every observed key has its route, and nothing else is observed.
    QStringList observed = PLMCompositionAppearanceRouting::preferencesToObserve();
    // 38 is the number of rows built with r() in the table. Adding or dropping an observed
    // preference changes this number and the table together.
    EXPECT_EQ(observed.size(), 38);
    // Both lists are sorted because the order of observing doesn't matter here. Duplicates survive
    // sorting, so a preference listed twice would still fail the comparison.
    observed.sort();
    preferenceKeys.sort();
    EXPECT_EQ(observed, preferenceKeys);
    // Matches the four Project rows of the table. Just the count is compared here; the loop has
    // already routed those four paths by name.
    EXPECT_EQ(PLMCompositionAppearanceRouting::observedProjectKeyPaths().size(), 4);

    // Keys of another source, or none composition follows, run nothing.
    for (const Route& stray :
        {Route {Source::Preferences, "revisionMode", {}}, Route {Source::Project, "PLMRulerUnits", {}},
            Route {Source::Application, "PLMNotesFont", {}}, Route {Source::Preferences, "PLMSomethingElse", {}}}) {
        // The first three strays are real keys under the wrong source: revisionMode is routed for
        // Project but must do nothing as a preference. The source is thus part of the match, not
        // the key alone.
        CountingUpdates updates;
        EXPECT_FALSE(PLMCompositionAppearanceRouting::route(stray.source, QString::fromLatin1(stray.key), updates));
        EXPECT_TRUE(updates.runs.isEmpty()) << stray.key;
    }
}

// Checks forState as a plain calculation from five flags to the state of the fade controls, with
// no window open.
TEST(CompositionFadeControls, FollowWhereTheFadeActsAndWhatTheBackdropIs)
{
    // The five flags of the second line are the inputs, in the order forState takes them; the
    // members from label on are the expected results.
    struct Case {
        const char* what;
        bool onPaper, picture, pattern, pageView, ownSpace;
        const char* label;
        double minimum;
        bool enabled, faderHidden, widthHidden, textBackground;
    };
    // In these rows a picture over paper lets the slider go down to 0.0, while the others stop at
    // 0.1. The pattern colour without a picture is the one row that disables the control. A Space
    // of its own hides the fader for a plain colour but not for a picture over paper, and page
    // view is the one row that also hides width and position.
    const Case cases[] {
        {"picture over plain paper", true, true, false, false, false, "Paper Fade", 0.0, true, false, false, false},
        {"plain colour", false, false, false, false, false, "Background Fade", 0.1, true, false, false, true},
        {"plain colour in a Space of its own", false, false, false, false, true, "Background Fade", 0.1, true, true,
            false, true},
        {"picture over paper in its own Space", true, true, false, false, true, "Paper Fade", 0.0, true, false, false,
            false},
        {"pattern colour, no picture", false, false, true, false, false, "Background Fade", 0.1, false, true, false,
            true},
        {"page view", false, false, false, true, false, "Background Fade", 0.1, true, true, true, true},
    };
    for (const Case& c : cases) {
        // All five arguments are bools, so the compiler accepts them in any order; swapping two
        // would quietly test another state.
        const PLMCompositionFadeControls controls
            = PLMCompositionFadeControls::forState(c.onPaper, c.picture, c.pattern, c.pageView, c.ownSpace);
        EXPECT_EQ(controls.label, QString::fromLatin1(c.label)) << c.what;
        EXPECT_DOUBLE_EQ(controls.sliderMinimum, c.minimum) << c.what;
        EXPECT_EQ(controls.enabled, c.enabled) << c.what;
        EXPECT_EQ(controls.faderHidden, c.faderHidden) << c.what;
        EXPECT_EQ(controls.widthAndPositionHidden, c.widthHidden) << c.what;
        EXPECT_EQ(controls.textDrawsBackground, c.textBackground) << c.what;
    }
}

// Follows one preference through the live window in three stages: shown, changed again, then
// closed. The ruler's unit name is the visible trace of whether a change got through.
TEST_F(CompositionWindowTest, FollowsPreferencesOnlyWhileShownAndTheRulerTakesPicasHidden)
{
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    // Entering composition mode must already have registered it, before any preference is changed
    // below.
    EXPECT_TRUE(mode.isRegisteredAsPreferencesObserver());
    PLMNotesTextView* notes = mode.inspector().notesTextView();
    ASSERT_TRUE(notes);
    platform::ScrollView* scroll = platform::enclosingScrollView(notes);
    ASSERT_TRUE(scroll);
    // The starting point for the checks below: with the rulers hidden beforehand, finding them
    // hidden after the change shows that setting the units didn't bring them out.
    ASSERT_FALSE(scroll->rulersVisible());

    // A real change of the preference reaches the notes ruler, which stays hidden.
    setDefault(QStringLiteral("PLMRulerUnits"), 2);
    // The ruler view has to exist to carry the units, although hasHorizontalRuler() stays false.
    ASSERT_TRUE(scroll->horizontalRulerView());
    EXPECT_EQ(scroll->horizontalRulerView()->measurementUnits(), QStringLiteral("Picas"));
    EXPECT_FALSE(scroll->rulersVisible());
    EXPECT_FALSE(scroll->hasHorizontalRuler());
    // A second value shows that the ruler follows further changes, not just the first. It also
    // leaves Points as the known state for the check after closing.
    setDefault(QStringLiteral("PLMRulerUnits"), 3);
    EXPECT_EQ(scroll->horizontalRulerView()->measurementUnits(), QStringLiteral("Points"));

    // The backdrop colour reaches the window at once; a plain colour fades the backdrop.
    setDefault(PLMFullScreenBackgroundColor, QColor(10, 80, 20));
    // rgb() leaves the alpha out, so red, green and blue alone are compared.
    EXPECT_EQ(mode.contentView()->backgroundColor().rgb(), QColor(10, 80, 20).rgb());
    EXPECT_EQ(mode.currentFadeControls().label, QStringLiteral("Background Fade"));

    // Hidden, composition mode lets go of the preferences.
    mode.closeWithoutFade();
    // Read before the next change, so a failure here tells a registration left in place apart from
    // a ruler updated some other way.
    EXPECT_FALSE(mode.isRegisteredAsPreferencesObserver());
    // 1 differs from the 3 set before, so this is a real change that an observer would hear of.
    // Writing 3 again would prove nothing.
    setDefault(QStringLiteral("PLMRulerUnits"), 1);
    // The scroll view found while the mode was shown is read again here, so closing must leave the
    // inspector's views alive.
    EXPECT_EQ(scroll->horizontalRulerView()->measurementUnits(), QStringLiteral("Points"));
}
