// The filter bar of the corkboard and outliner: which items pass (text, regular expressions, the fields
// matched, placement, compile flag and metadata conditions), and the bar driven by real key events.

#include "EditorPaneTestSupport.h"

#include "app/controls/PLMSearchField.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace filterbartest {

// These identifiers also serve as outliner column identifiers, which is how the cases below switch
// the columns of the two fields on.
const QString doneField = QStringLiteral("done");
const QString stageField = QStringLiteral("stage");

} // namespace filterbartest

class FilterBarTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since everything below changes the project and the items it
        // creates.
        EditorPaneTest::SetUp();
        using namespace filterbartest;
        // A checkbox field and a list field whose unset name is "Unstaged".
        PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
            = {QVariantMap {{PLMCustomMetaDataIdentifierKey, doneField},
                   {PLMCustomMetaDataTitleKey, QStringLiteral("Done")}, {PLMCustomMetaDataTypeKey, qint64(1)},
                   {PLMCustomMetaDataDefaultCheckboxStateKey, false}},
                QVariantMap {{PLMCustomMetaDataIdentifierKey, stageField},
                    {PLMCustomMetaDataTitleKey, QStringLiteral("Stage")}, {PLMCustomMetaDataTypeKey, qint64(2)},
                    {PLMCustomMetaDataListNoneItemNameKey, QStringLiteral("Unstaged")},
                    {PLMCustomMetaDataListOptionsKey,
                        QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, 7},
                                          {PLMCustomMetaDataListItemNameKey, QStringLiteral("Polished")}},
                            QVariantMap {
                                {PLMCustomMetaDataListItemIDKey, 9}, {PLMCustomMetaDataListItemNameKey, QString()}}}}}};
        // The field list was written straight into the project contents, which tells nobody, so
        // the notification is posted by hand for the pane to pick up the fields.
        platform::NotificationCenter::defaultCenter().post(
            PLMCustomMetaDataSettingsDidChangeNotification, document->notificationObject());
        // A list field stores the option's ID as a string: "7" is Polished, and "9" is the option
        // with the empty name, which is shown as "Option 2" because it is second in the list.
        // Scene 1 gets no value for either field and so stands for the unset state and the
        // checkbox default.
        item(QStringLiteral("Scene 2"))->setString_forCustomMetaDataKey(QStringLiteral("Yes"), doneField);
        item(QStringLiteral("Scene 2"))->setString_forCustomMetaDataKey(QStringLiteral("7"), stageField);
        item(QStringLiteral("Scene 3"))->setString_forCustomMetaDataKey(QStringLiteral("9"), stageField);
        PLMKeywordPointer a = PLMKeyword::create();
        a->setTitle(QStringLiteral("a"));
        a->setKeywordID(1);
        PLMKeywordPointer b = PLMKeyword::create();
        b->setTitle(QStringLiteral("b"));
        b->setKeywordID(2);
        PLMProjectModelsPort::of(*document).projectContents().keywords = {a, b};
        // Keywords are attached by ID: 1 and 2 lead to the titles "a" and "b" in the project's
        // keyword list.
        item(QStringLiteral("Scene 1"))
            ->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(1)}}, QVariantMap {{PLMKeywordIDKey, qint64(2)}}});
        // Renamed after the other uses of the old title, because items are looked up by title. The
        // parentheses give the case with an expression that does not compile something to find as
        // plain text.
        item(QStringLiteral("Scene 2"))->setTitle(QStringLiteral("Scene (2)"));
        // Sets Scene 3 apart for the cases that look for items not included in compile.
        item(QStringLiteral("Scene 3"))->setIncludeInExport(false);
    }

    // Shows the items in the view mode with the bar up.
    void show(const QStringList& titles, unsigned mode)
    {
        // The bar comes last, once the mode is the corkboard or the outliner; switching to mode 0
        // hides it again, as the Escape test checks.
        pane->setBinderDocuments(items(titles));
        pane->setEditorViewMode(mode);
        pane->setShowsFilterBar(true);
    }
    void setText(const QString& text)
    {
        pane->filteringSearchField()->setText(text);
        // False asks for filtering without the typing delay, so a test can read the result
        // straight afterwards.
        pane->filterOutlinerOrCorkboardAfterDelay(false);
    }
    // The options: placement, compile, condition, metadata choice (by title) and value (by title).
    void setOptions(int placement, int included, int condition, const QString& choice = {}, const QString& value = {})
    {
        // Index 0 leaves an option without effect. Placement 2 keeps items outside the Draft
        // folder, included 2 those not included in compile, and condition 1 means "has" while 2
        // means "does not have". The controls are set from code, which does not send the signals
        // of a user's click or choice, so the pane's update methods are called by hand.
        pane->filterCheckbox()->setChecked(true);
        pane->filterPlacementPopUp()->setCurrentIndex(placement);
        pane->filterIncludedPopUp()->setCurrentIndex(included);
        pane->filterTypePopUp()->setCurrentIndex(condition);
        if (!choice.isEmpty()) {
            // The choice has to be set first: the call after it fills the value pop-up for that
            // field, and the value is then looked up by its text in there. A text that is not
            // found gives -1 and leaves the pop-up without a selection.
            pane->filterMetaDataChoicePopUp()->setCurrentIndex(pane->filterMetaDataChoicePopUp()->findText(choice));
            pane->updateFilterLabelStatusMetaDataPopUp();
        }
        if (!value.isEmpty())
            pane->filterLabelStatusPopUp()->setCurrentIndex(pane->filterLabelStatusPopUp()->findText(value));
        pane->updateEnableFilterControls();
    }
    QStringList passing()
    {
        QStringList titles;
        // Having no filtered list at all and having an empty one both give an empty result here,
        // so tests that expect nothing to pass also need to check that a filter is active.
        if (const auto list = pane->filteredContentsForViewMode(pane->editorViewMode()))
            for (const PLMBinderDocumentPointer& passed : *list)
                titles.append(passed->title());
        return titles;
    }
    QStringList shownTitles(PLMGroupViewController* controller)
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& shown : controller->contents())
            titles.append(shown->title());
        return titles;
    }
};

TEST_F(FilterBarTest, ItemsPassByTheFieldsMatchedAndTheOptions)
{
    using namespace filterbartest;
    const QString chapter = QStringLiteral("Chapter");
    struct Case {
        const char* name;
        QStringList shown;
        unsigned mode;
        std::function<void()> setUp;
        QStringList expected;
    };
    // The mode decides the candidates. With Chapter shown, the corkboard (2) offers its direct
    // children, Scene 1, Scene (2) and Scene 3, while the outliner (3) also reaches Subscene A and
    // Subscene B, which lie deeper.
    const QList<Case> cases = {
        {"an expression matching only the empty string passes nothing", {chapter}, 2,
            [this] {
                pane->toggleRegExFiltering();
                // This expression matches at the start of any title, but with length zero. If such
                // a match counted, all three scenes would pass.
                setText(QStringLiteral("^"));
            },
            {}},
        {"an expression that does not compile is plain text", {chapter}, 2,
            [this] {
                pane->toggleRegExFiltering();
                // An opened group without its end is not a valid expression. Taken literally, the
                // character occurs in "Scene (2)" alone.
                setText(QStringLiteral("("));
            },
            {"Scene (2)"}},
        {"a valid expression matches case-insensitively", {chapter}, 2,
            [this] {
                pane->toggleRegExFiltering();
                // The lower-case s shows that case is ignored, and the set takes 1 and 3 but not
                // the parenthesis in "Scene (2)".
                setText(QStringLiteral("scene [13]"));
            },
            {"Scene 1", "Scene 3"}},
        {"plain text is a case-insensitive substring, in outline order", {chapter}, 3,
            [this] { setText(QStringLiteral("sUB")); }, {"Subscene A", "Subscene B"}},
        {"a hidden title column is not matched", {chapter}, 3,
            [this] {
                // The text below occurs in the titles of all the candidates, so an empty result
                // shows that hiding the column takes the title out of the matching.
                pane->setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
                    QStringLiteral("title"), false, false, false);
                setText(QStringLiteral("Scene"));
            },
            {}},
        {"main text is not matched with text and notes off", {chapter}, 2, [this] { setText(QStringLiteral("Three")); },
            {}},
        {"main text is matched with text and notes on", {chapter}, 2,
            [this] {
                // The preference is set to false before each case, so this one toggle turns it on.
                // The same text without the toggle passes nothing in the case before.
                pane->toggleFilterIncludesTextAndNotes();
                setText(QStringLiteral("Three"));
            },
            {"Scene 3"}},
        {"a checkbox field never matches text", {chapter}, 3,
            [this] {
                // The column is shown and Scene (2) holds exactly "Yes", so neither a hidden
                // column nor a missing value explains the empty result.
                pane->toggleOutlinerColumnVisible(doneField);
                setText(QStringLiteral("Yes"));
            },
            {}},
        {"a list field matches by its option name, numbered when unnamed", {chapter}, 3,
            [this] {
                pane->toggleOutlinerColumnVisible(stageField);
                // The stored value is "7", so a match on "polish" can come only from the option's
                // name.
                setText(QStringLiteral("polish"));
            },
            {"Scene (2)"}},
        {"an unset list field matches by its none-item name", {chapter}, 3,
            [this] {
                pane->toggleOutlinerColumnVisible(stageField);
                // Scene (2) and Scene 3 have values for this field and drop out; the three items
                // without one pass.
                setText(QStringLiteral("Unstaged"));
            },
            {"Scene 1", "Subscene A", "Subscene B"}},
        {"keywords are joined by a comma", {chapter}, 3,
            [this] {
                pane->toggleOutlinerColumnVisible(QStringLiteral("allKeywords"));
                // No space after the comma: the text has to fit the joined titles exactly as they
                // are matched.
                setText(QStringLiteral("a,b"));
            },
            {"Scene 1"}},
        {"the roots are never listed", {"Draft", "Loose 1", "Research"}, 2, [this] { setOptions(0, 0, 0); },
            {"Loose 1"}},
        {"nested shown groups give the shown items only", {chapter, "Scene 3"}, 3, [this] { setOptions(0, 0, 0); },
            {"Chapter", "Scene 3"}},
        {"several groups give their children on a corkboard", {chapter, "Scene 3"}, 2, [this] { setOptions(0, 0, 0); },
            {"Scene 1", "Scene (2)", "Scene 3", "Subscene A", "Subscene B"}},
        {"does not have: an unset list field passes", {chapter}, 2,
            [this] { setOptions(0, 0, 2, QStringLiteral("Stage"), QStringLiteral("Polished")); },
            {"Scene 1", "Scene 3"}},
        {"has: the unnamed option by its number", {chapter}, 2,
            [this] { setOptions(0, 0, 1, QStringLiteral("Stage"), QStringLiteral("Option 2")); }, {"Scene 3"}},
        {"has: a checkbox field with its default", {chapter}, 2,
            [this] { setOptions(0, 0, 1, QStringLiteral("Done"), QStringLiteral("No")); }, {"Scene 1", "Scene 3"}},
        {"placement and compile together", {"Draft", "Pictures"}, 3, [this] { setOptions(1, 2, 0); }, {"Scene 3"}},
        {"outside the Draft folder", {"Chapter", "Pictures"}, 2, [this] { setOptions(2, 0, 0); },
            {"Picture", "Picture 2"}},
        {"not included in compile, then text", {chapter}, 3,
            [this] {
                // "scene" by itself would also match the other scenes and the subscenes; the
                // compile option narrows these down to Scene 3.
                setOptions(0, 2, 0);
                setText(QStringLiteral("scene"));
            },
            {"Scene 3"}},
        {"the check box on with every option at 0 passes every candidate", {chapter}, 2,
            [this] { setOptions(0, 0, 0); }, {"Scene 1", "Scene (2)", "Scene 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both preferences are reset before the pane is made, since the cases toggle them and a
        // toggle needs a known starting point.
        editorpanetest::ScopedDefault regEx(QStringLiteral("PLMEditorFilterUsesRegEx"), false);
        editorpanetest::ScopedDefault notes(QStringLiteral("PLMEditorFilterIncludesTextAndNotes"), false);
        // A new pane for each case keeps columns, options and text from carrying over. The window
        // holds a plain pointer to the current pane, so it has to be pointed at the new one.
        pane = PLMDocumentViewController::initWithMainWindowController(window.get());
        window->current = pane.get();
        show(c.shown, c.mode);
        ASSERT_EQ(pane->editorViewMode(), c.mode);
        c.setUp();
        // Needed for the cases that only set options, because setOptions changes the controls
        // without filtering.
        pane->filterOutlinerOrCorkboardAfterDelay(false);
        // Guards the cases that expect an empty list, which would otherwise also succeed with no
        // filter at all. It also shows that the check box counts as a filter when its options are
        // all at 0.
        ASSERT_TRUE(pane->hasActiveFilter());
        const QStringList expected = c.expected;
        EXPECT_EQ(passing(), expected);
        // What the view shows is the same list.
        EXPECT_EQ(shownTitles(c.mode == 2 ? pane->corkboardController() : pane->outlinerController()), expected);
    }
}

TEST_F(FilterBarTest, TheMetaDataChoiceFollowsTheProjectsFields)
{
    show({QStringLiteral("Chapter")}, 2);
    QComboBox* choice = pane->filterMetaDataChoicePopUp();
    // Three fixed choices, a separator, the disabled heading, then the checkbox and list fields.
    ASSERT_EQ(choice->count(), 7);
    EXPECT_EQ(choice->itemText(4), QStringLiteral("Custom Metadata"));
    EXPECT_EQ(choice->itemText(6), QStringLiteral("Stage"));
    choice->setCurrentIndex(6);
    // Called by hand to fill the value pop-up for Stage, since setting the index from code is not
    // a user's choice.
    pane->changeLabelOrStatusFilter();
    QStringList values;
    for (int i = 0; i < pane->filterLabelStatusPopUp()->count(); ++i)
        values.append(pane->filterLabelStatusPopUp()->itemText(i));
    // The name for the unset state comes first, then the options in list order. The unnamed one is
    // numbered by its position, 2, and not by its ID, 9.
    EXPECT_EQ(values, (QStringList {"Unstaged", "Polished", "Option 2"}));

    // The status choice stays; a deleted field's choice falls back to the label.
    choice->setCurrentIndex(1);
    pane->updateFilterMetaDataChoicePopUp();
    EXPECT_EQ(choice->currentIndex(), 1);
    choice->setCurrentIndex(6);
    // Keeps the checkbox field and drops Stage, which is the field chosen at index 6.
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {PLMProjectModelsPort::of(*document).projectContents().customMetaDataList.first()};
    platform::NotificationCenter::defaultCenter().post(
        PLMCustomMetaDataSettingsDidChangeNotification, document->notificationObject());
    // One entry fewer gives 6, at indexes 0 to 5. The old choice, 6, no longer exists, so the
    // choice goes back to 0.
    EXPECT_EQ(choice->count(), 6);
    EXPECT_EQ(choice->currentIndex(), 0);

    // The pop-ups follow the check box and the condition.
    pane->filterCheckbox()->setChecked(true);
    pane->updateEnableFilterControls();
    EXPECT_TRUE(pane->filterPlacementPopUp()->isEnabled());
    // The check box alone is not enough for the metadata pop-ups: while the condition is at 0
    // there is nothing for them to qualify, and they stay disabled.
    EXPECT_FALSE(pane->filterMetaDataChoicePopUp()->isEnabled());
    pane->filterTypePopUp()->setCurrentIndex(2);
    pane->changeMetaDataFilterOption();
    EXPECT_TRUE(pane->filterLabelStatusPopUp()->isEnabled());
}

// Adds a shown, active window with the corkboard focused and a card selected, which real key
// events and the focus checks need.
class FilterBarKeysTest : public FilterBarTest {
protected:
    void SetUp() override
    {
        FilterBarTest::SetUp();
        // With these titles "bb" finds Abbey and Cabbage and leaves out Scene (2), and "cab" finds
        // Cabbage alone.
        item(QStringLiteral("Scene 1"))->setTitle(QStringLiteral("Abbey"));
        item(QStringLiteral("Scene 3"))->setTitle(QStringLiteral("Cabbage"));
        pane->view()->show();
        pane->view()->activateWindow();
        // Keyboard focus is given only within an active window, so the set-up stops if the window
        // does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane->view()));
        pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
        pane->setEditorViewMode(2);
        // Row 1 is Scene (2), a card that "bb" filters out. The Escape test expects this selection
        // to return when the bar closes.
        pane->corkboardController()->selectRows({1});
        pane->makeCurrentViewFirstResponder();
    }
    QStringList corkboardTitles() { return shownTitles(pane->corkboardController()); }
};

TEST_F(FilterBarKeysTest, TypingAndReturnFilterOnceAndSelectTheFirstCard)
{
    // Focus may arrive after SetUp has returned, and Find applies only while the corkboard has it,
    // so the test waits.
    ASSERT_TRUE(editorpanetest::waitFor([this] { return pane->corkboardController()->view()->hasFocus(); }));
    pane->performCustomFindPanelAction(1);
    ASSERT_TRUE(pane->showsFilterBar());
    PLMSearchField* field = pane->filteringSearchField();
    ASSERT_TRUE(field->hasFocus());
    // Clears the selection made in SetUp, so that the card selected at the end must come from
    // pressing Return.
    pane->corkboardController()->selectRows({});
    QTest::keyClicks(field, QStringLiteral("bb"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pane->filterString(), QStringLiteral("bb")) << field->text().toStdString();
    // Return within the delay selects card 0 at once; that selection does not cancel the filtering.
    ASSERT_TRUE(editorpanetest::waitFor([this] {
        return corkboardTitles() == QStringList {"Abbey", "Cabbage"};
    })) << corkboardTitles().join(",").toStdString();
    EXPECT_EQ(pane->filterString(), QStringLiteral("bb"));
    // Abbey is the first card both before and after filtering, so selecting it early gives the
    // same result as selecting it late.
    EXPECT_EQ(pane->corkboardController()->selectedItems(), items({"Abbey"}));
    EXPECT_TRUE(pane->corkboardController()->view()->hasFocus());
    EXPECT_EQ(PLMDocumentViewController::sharedFindString(), QStringLiteral("bb"));
}

TEST_F(FilterBarKeysTest, EscapeEmptiesThenHidesAndFindBringsTheFilterBack)
{
    ASSERT_TRUE(editorpanetest::waitFor([this] { return pane->corkboardController()->view()->hasFocus(); }));
    pane->performCustomFindPanelAction(1);
    PLMSearchField* field = pane->filteringSearchField();
    QTest::keyClicks(field, QStringLiteral("bb"));
    ASSERT_TRUE(editorpanetest::waitFor([this] { return corkboardTitles() == QStringList {"Abbey", "Cabbage"}; }));
    // With no card selected when the bar closes, the pane has to fall back on the selection from
    // before filtering.
    pane->corkboardController()->selectRows({});

    QTest::keyClick(field, Qt::Key_Escape);
    // The first Escape only empties the field: all three cards return and the bar stays up. It
    // takes the second one to hide it.
    ASSERT_TRUE(editorpanetest::waitFor([this] { return corkboardTitles().size() == 3; }));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(pane->showsFilterBar());
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(editorpanetest::waitFor([this] { return !pane->showsFilterBar(); }));
    // Nothing was selected: the selection from before filtering comes back.
    EXPECT_EQ(pane->corkboardController()->selectedItems(), items({"Scene (2)"}));
    EXPECT_TRUE(pane->corkboardController()->view()->hasFocus());

    // Filter again with text and options, leave the corkboard and come back: Find brings both back.
    pane->performCustomFindPanelAction(1);
    QTest::keyClicks(field, QStringLiteral("cab"));
    pane->filterCheckbox()->click();
    // Leaving the corkboard resets the visible controls, yet the text and options are remembered,
    // as the checks after the return show.
    pane->setEditorViewMode(0);
    EXPECT_FALSE(pane->showsFilterBar());
    EXPECT_FALSE(pane->filterCheckbox()->isChecked());
    pane->setEditorViewMode(2);
    pane->makeCurrentViewFirstResponder();
    ASSERT_TRUE(editorpanetest::waitFor([this] { return pane->corkboardController()->view()->hasFocus(); }));
    // Find is what restores the filter, so it is sent only after the corkboard has its focus back.
    pane->performCustomFindPanelAction(1);
    EXPECT_TRUE(pane->showsFilterBar());
    EXPECT_EQ(field->text(), QStringLiteral("cab"));
    EXPECT_TRUE(pane->filterCheckbox()->isChecked());
    ASSERT_TRUE(editorpanetest::waitFor([this] { return corkboardTitles() == QStringList {"Cabbage"}; }));

    // Find where it does not apply beeps: another tag, or a view without the focus.
    int beeps = 0;
    // This handler refers to a local counter, so the previous one has to be put back before the
    // test returns.
    auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    pane->performCustomFindPanelAction(2);
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(previous);
}
