// The inspector's collapsible sections as laid out in its panes: what moves where, what is kept in the
// project's UI state and in the user defaults, and the small views the panes are made of.
#include "app/inspector/PLMInspectorBarView.h"
#include "app/inspector/PLMInspectorCollapseButton.h"
#include "app/inspector/PLMInspectorHeaderBackgroundView.h"
#include "app/inspector/PLMInspectorLabelStatusFooterView.h"
#include "app/inspector/PLMInspectorPaneBackgroundView.h"
#include "app/inspector/PLMInspectorSections.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/inspector/PLMMetadataTextView.h"
#include "app/inspector/PLMSnapshotsHeaderView.h"
#include "framework/controls/JXHeaderFooterView.h"
#include "framework/controls/JXMouseDownNotifyingButton.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "support/app/InspectorWindowStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QTest>
#include <QToolButton>
#include <QUuid>

namespace {

using Section = PLMInspectorSections::Section;

// The window as the sections use it: the stored flags, the project's package and custom metadata fields.
class SectionsWindow : public InspectorWindowStandIn {
public:
    // An unknown identifier gives an empty pointer; only items made with add() are found.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override { return items.value(uuid); }
    qint64 storedInspectorViewMode() const override { return storedMode; }
    void setStoredInspectorViewMode(qint64 mode) override { storedMode = mode; }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // operator[] puts an empty entry in the hash on the first request and the branch fills it
        // through the reference. Later requests for the same item get the same storage, so text
        // written to it is kept.
        auto& storage = notes[item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>();
        return storage;
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        // Synopses share the hash with the notes. The prefix on the key keeps the two storages of
        // one item apart.
        auto& storage = notes[QStringLiteral("synopsis ") + item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>();
        return storage;
    }

    // A section that was never stored counts as expanded, because value() gives false for an
    // absent key.
    bool storedInspectorSectionCollapsed(qint64 section) const override { return collapsed.value(section); }
    void setStoredInspectorSectionCollapsed(qint64 section, bool flag) override { collapsed[section] = flag; }
    bool storedUIStateWasReadFromLegacySettings() const override { return legacy; }
    bool projectDefinesCustomMetaDataFields() const override { return customFields; }
    QString projectPackagePath() const override { return packagePath; }

    // Makes a text item and registers it under its identifier, so that binderDocumentForUniqueID()
    // can find it afterwards.
    PLMBinderDocumentPointer add(const QString& title)
    {
        PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
        item->setTitle(title);
        item->setType(PLMBinderDocument::TextType);
        items.insert(item->uniqueID(), item);
        return item;
    }

    QHash<QString, PLMBinderDocumentPointer> items;
    QHash<QString, std::shared_ptr<JXTextStorage>> notes;
    qint64 storedMode = 0;
    // A window starts with just the custom metadata collapsed. The test of restored states
    // replaces the whole hash, so this default does not reach its cases.
    QHash<qint64, bool> collapsed {{Section::CustomMetaData, true}};
    bool legacy = false;
    bool customFields = false;
    QString packagePath;
};

// Each test's own package name, so split positions from other runs never leak in.
QString freshPackagePath()
{
    return QStringLiteral("/projects/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".plum");
}

// The names are built from the last part of the path: "/projects/x.plum" gives
// "x.plum.notesSplitViewFrame", which is then turned into the defaults key. The suffixes have to
// match the autosave names of the inspector's splits, or their entries stay behind in the user
// defaults.
void removeSplitDefaults(const QString& packagePath)
{
    const QString package = packagePath.section(QLatin1Char('/'), -1);
    for (const char* suffix : {".notesSplitViewFrame", ".metaDataSplitViewFrame", ".bookmarksSplitViewFrame"})
        platform::UserDefaults::standard().removeObject(
            platform::SplitView::autosaveDefaultsKey(package + QString::fromLatin1(suffix)));
}

// Whether the bar sits at the foot of the view (the bar's bottom at the view's bottom).
bool sitsAtFootOf(const QWidget* bar, const QWidget* view)
{
    // The parent has to be the view itself, because geometry() is in the parent's coordinates and
    // is compared with the view's own rect. Both bottoms are inclusive: in a view 700 high, the
    // bar's last row is 699.
    return bar->parentWidget() == view && bar->isVisible() && bar->geometry().bottom() == view->rect().bottom();
}

class InspectorSectionLayoutTest : public ::testing::Test {
protected:
    // The path is set before a test makes its inspector, since the names under which the splits
    // are saved are taken from it.
    void SetUp() override { window.packagePath = freshPackagePath(); }
    // Runs once the test body has ended, when the inspectors made there are gone and can no longer
    // save a position.
    void TearDown() override { removeSplitDefaults(window.packagePath); }

    // The item and the tab are set first, then the view is sized and shown, so the first layout
    // already has the right pane in it. The caller owns the inspector, which works on the
    // fixture's window.
    std::unique_ptr<PLMInspectorViewController> showInspector(qint64 mode)
    {
        auto inspector = std::make_unique<PLMInspectorViewController>(window);
        inspector->setBinderDocument(item);
        inspector->changeTab(mode);
        QWidget* view = inspector->view();
        view->resize(300, 700);
        view->show();
        // A fatal assertion cannot be used here, as GoogleTest allows those only in functions that
        // return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        return inspector;
    }

    SectionsWindow window;
    // Made through the window, so it must be declared after it: members are initialised in the
    // order of their declaration.
    PLMBinderDocumentPointer item = window.add(QStringLiteral("Arrival"));
};

TEST_F(InspectorSectionLayoutTest, TheNotesPaneCollapsesItsCardAndItsNotesButNeverBoth)
{
    auto inspector = showInspector(0);
    PLMSplitView* split = inspector->notesSplitView();
    JXIndexCardView* card = inspector->indexCardView();
    PLMInspectorBarView* notesBar = inspector->sectionHeaderBar(Section::Notes);
    // A project seen for the first time: the card in index-card proportions.
    EXPECT_EQ(card->height(), PLMInspectorSections::indexCardHeight(split->width(), split->height(), 1));
    // On stands for an expanded section and Off for a collapsed one, here and in the other tests.
    EXPECT_EQ(inspector->collapseButton(Section::Synopsis)->state(), PLMInspectorCollapseButton::On);

    // The synopsis out: the notes fill the split, the picture toggle goes, the title bar stays.
    inspector->toggleSynopsisCollapsed();
    QApplication::processEvents();
    EXPECT_TRUE(inspector->isSynopsisCollapsed());
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(inspector->synopsisPictureToggleButton()->isVisible());
    EXPECT_TRUE(inspector->sectionHeaderBar(Section::Synopsis)->isVisible());
    // With the card out, the notes take the full height and no point is kept back for the divider.
    EXPECT_EQ(inspector->notesHolderView()->height(), split->height());
    EXPECT_EQ(inspector->collapseButton(Section::Synopsis)->state(), PLMInspectorCollapseButton::Off);
    // The accessor returns null while the section is collapsed, although the card still exists, so
    // its callers have to check for null.
    EXPECT_EQ(inspector->synopsisViewIfAvailable(), nullptr);
    EXPECT_TRUE(window.collapsed.value(Section::Synopsis));

    // Collapsing the notes now brings the card back first; the notes bar goes to the foot of the pane.
    inspector->toggleNotesCollapsed();
    QApplication::processEvents();
    EXPECT_FALSE(inspector->isSynopsisCollapsed());
    EXPECT_TRUE(inspector->isNotesCollapsed());
    EXPECT_FALSE(window.collapsed.value(Section::Synopsis));
    EXPECT_TRUE(window.collapsed.value(Section::Notes));
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(inspector->notesHolderView()->isVisible());
    EXPECT_EQ(card->height(), split->height());
    EXPECT_TRUE(sitsAtFootOf(notesBar, notesBar->parentWidget()));
    // The bar normally sits inside the notes holder and would vanish with it. It has to get
    // another parent to remain visible, and so to be there for opening the notes again.
    EXPECT_NE(notesBar->parentWidget(), inspector->notesHolderView());
    // The bar has a top border only while it is at the foot, with the card directly above it.
    EXPECT_TRUE(notesBar->hasTopBorder());
    EXPECT_NE(inspector->synopsisViewIfAvailable(), nullptr);

    // Back: the bar heads the notes again and the card takes index-card proportions.
    inspector->toggleNotesCollapsed();
    // The new geometry is read only after the pending layout events have run.
    QApplication::processEvents();
    EXPECT_EQ(notesBar->parentWidget(), inspector->notesHolderView());
    EXPECT_EQ(notesBar->y(), 0);
    EXPECT_FALSE(notesBar->hasTopBorder());
    EXPECT_EQ(card->height(), PLMInspectorSections::indexCardHeight(split->width(), split->height(), 1));
    // Card, divider and notes add up to the split: the divider takes one point, and the notes get
    // what the card leaves.
    EXPECT_EQ(inspector->notesHolderView()->height(), split->height() - 1 - card->height());
}

TEST_F(InspectorSectionLayoutTest, TheMetadataPaneCollapsesItsThreeSections)
{
    auto inspector = showInspector(2);
    PLMSplitView* split = inspector->metaDataSplitView();
    PLMInspectorBarView* customBar = inspector->sectionHeaderBar(Section::CustomMetaData);
    PLMInspectorBarView* keywordsBar = inspector->sectionHeaderBar(Section::Keywords);
    // Stored as collapsed (the default): the custom metadata bar stays above the keywords, its button hidden.
    ASSERT_TRUE(inspector->isCustomMetaDataCollapsed());
    EXPECT_FALSE(inspector->customMetaDataHolder()->isVisible());
    EXPECT_TRUE(customBar->isVisible());
    // As with the notes bar, the bar has to leave its hidden holder to stay on show, but this one
    // goes above the split and not to the foot.
    EXPECT_NE(customBar->parentWidget(), inspector->customMetaDataHolder());
    EXPECT_LT(customBar->geometry().bottom(), split->geometry().top());
    EXPECT_FALSE(inspector->customMetaDataButton()->isVisible());
    EXPECT_EQ(inspector->keywordsHolderView()->height(), split->height());

    // Collapsing the keywords expands the custom metadata first; the keyword bar drops to the foot without
    // its controls.
    inspector->toggleKeywordsCollapsed();
    QApplication::processEvents();
    EXPECT_FALSE(inspector->isCustomMetaDataCollapsed());
    EXPECT_TRUE(inspector->isKeywordsCollapsed());
    EXPECT_EQ(customBar->parentWidget(), inspector->customMetaDataHolder());
    EXPECT_TRUE(inspector->customMetaDataButton()->isVisible());
    EXPECT_FALSE(inspector->keywordsHolderView()->isVisible());
    EXPECT_TRUE(sitsAtFootOf(keywordsBar, keywordsBar->parentWidget()));
    EXPECT_TRUE(keywordsBar->hasTopBorder());
    // The bar itself remains visible, so each of its buttons has to be hidden on its own. They are
    // found by object name, and a missing one would be a null pointer here.
    for (const char* name : {"addKeywordButton", "removeKeywordButton", "showKeywordsPanelButton"})
        EXPECT_FALSE(keywordsBar->findChild<QToolButton*>(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_EQ(inspector->keywordsViewIfAvailable(), nullptr);

    // Both open: even halves, the first rounded half away from zero.
    inspector->toggleKeywordsCollapsed();
    QApplication::processEvents();
    EXPECT_EQ(keywordsBar->parentWidget(), inspector->keywordsHolderView());
    EXPECT_FALSE(keywordsBar->hasTopBorder());
    EXPECT_TRUE(keywordsBar->findChild<QToolButton*>(QStringLiteral("addKeywordButton"))->isVisible());
    // The divider's one point comes off before the halving. In a split 500 high, 499 points are
    // left: the half is 249.5, so the first part gets 250 and the second 249.
    const int first = int(PLMInspectorSections::evenFirstHeight(split->height(), 1));
    EXPECT_EQ(split->sizes(), QList<int>({first, split->height() - 1 - first}));
    EXPECT_NE(inspector->keywordsViewIfAvailable(), nullptr);
    // The first argument is the position and the second the divider's index. A request for 0 is
    // held at 75, so neither part can be dragged shut.
    split->setPositionOfDivider(0, 0);
    EXPECT_EQ(split->dividerPosition(0), 75);

    // The general metadata goes on its own; the pane turns grey behind its bar.
    const int lowerHeight = split->height();
    inspector->toggleGeneralMetaDataCollapsed();
    QApplication::processEvents();
    EXPECT_FALSE(inspector->generalMetaDataView()->isVisible());
    EXPECT_GT(split->height(), lowerHeight);
    EXPECT_TRUE(inspector->metaDataHolder()->usesGrayBackground());
    inspector->toggleGeneralMetaDataCollapsed();
    // Read without processing events first, so the background has to change within the toggle
    // itself.
    EXPECT_FALSE(inspector->metaDataHolder()->usesGrayBackground());
    EXPECT_EQ(window.collapsed.value(Section::GeneralMetaData), false);
}

TEST_F(InspectorSectionLayoutTest, TheStoredStateIsRestoredWhenTheInspectorIsMade)
{
    struct Case {
        const char* name;
        QHash<qint64, bool> stored;
        // Sets two of the window's answers together: that the state came from older settings, and
        // that the project defines custom fields.
        bool legacyWithFields;
        QList<Section> collapsed;
    };
    // The keys are section numbers, from 0 for the synopsis through 1 notes, 2 general and 3
    // custom metadata to 4 keywords. With 3 and 4 both stored, only one may end up collapsed:
    // normally the custom metadata, but the keywords when older settings meet a project with
    // fields.
    const QList<Case> cases {
        {"nothing stored collapsed", {}, false, {}},
        {"synopsis, general and keywords", {{0, true}, {2, true}, {4, true}}, false,
            {Section::Synopsis, Section::GeneralMetaData, Section::Keywords}},
        // The custom metadata win over the keywords: the pair is never both collapsed.
        {"custom metadata and keywords", {{3, true}, {4, true}}, false, {Section::CustomMetaData}},
        {"notes", {{1, true}}, false, {Section::Notes}},
        // Older settings of a project with fields: the custom metadata show, the keywords may collapse.
        {"older settings with fields", {{3, true}, {4, true}}, true, {Section::Keywords}},
    };
    for (const Case& c : cases) {
        // Each case gets a window of its own, so corrections written back in one do not reach the
        // next. The package path is the fixture's, which lets TearDown clear the defaults for all
        // of them.
        SectionsWindow stored;
        stored.packagePath = window.packagePath;
        stored.collapsed = c.stored;
        stored.legacy = stored.customFields = c.legacyWithFields;
        // The view is not shown and no item is set, so the states have to be restored by the
        // constructor alone.
        PLMInspectorViewController inspector(stored);
        // Goes through all the sections and not just the expected ones, so that a section
        // collapsed by mistake is noticed too.
        for (int section = 0; section < PLMInspectorSections::SectionCount; ++section) {
            const bool expected = c.collapsed.contains(Section(section));
            EXPECT_EQ(inspector.isSectionCollapsed(Section(section)), expected) << c.name << " section " << section;
            EXPECT_EQ(inspector.collapseButton(Section(section))->state(),
                expected ? PLMInspectorCollapseButton::Off : PLMInspectorCollapseButton::On)
                << c.name << " section " << section;
        }
        // The exception has to be written back and not merely applied: the flag for section 3 was
        // stored as true and must now be false.
        if (c.legacyWithFields)
            EXPECT_FALSE(stored.collapsed.value(Section::CustomMetaData)) << c.name;
    }
}

TEST_F(InspectorSectionLayoutTest, EachProjectKeepsItsSplitsAndTheDividersKeepTheirLimits)
{
    // First seen while the metadata pane shows: the card is still sized once the notes are laid out.
    window.storedMode = 2;
    // Declared outside the block because it is compared after the first inspector has been
    // destroyed.
    int cardHeight = 0;
    {
        auto inspector = showInspector(2);
        // The notes pane has not been on show up to now, so its split gets its real size only with
        // this change of tab.
        inspector->changeTab(0);
        QApplication::processEvents();
        PLMSplitView* split = inspector->notesSplitView();
        EXPECT_EQ(inspector->indexCardView()->height(),
            PLMInspectorSections::indexCardHeight(split->width(), split->height(), 1));
        EXPECT_EQ(split->autosaveName(), window.packagePath.section(QLatin1Char('/'), -1) + ".notesSplitViewFrame");

        // Dragged dividers stop 75 points from either end.
        split->setPositionOfDivider(10, 0);
        EXPECT_EQ(split->dividerPosition(0), 75);
        split->setPositionOfDivider(split->height(), 0);
        // The lower limit leaves room for the divider and 75 points below it. In a split 500 high,
        // the divider stops at 500 - 1 - 75 = 424.
        EXPECT_EQ(split->dividerPosition(0), split->height() - 1 - 75);
        // 140 lies between the limits and is taken as it is. The card is the upper part, so its
        // height equals the divider's position.
        split->setPositionOfDivider(140, 0);
        cardHeight = inspector->indexCardView()->height();
        EXPECT_EQ(cardHeight, 140);

        // A double-click on the divider brings back index-card proportions.
        split->delegate()->splitViewDidReceiveDoubleClick(*split, 0);
        EXPECT_EQ(inspector->indexCardView()->height(),
            PLMInspectorSections::indexCardHeight(split->width(), split->height(), 1));
        // Set again because the double-click has just replaced it; this is the position that the
        // next inspector has to find.
        split->setPositionOfDivider(140, 0);
    }
    // Reopened: the stored position, not the proportions.
    auto reopened = showInspector(0);
    EXPECT_EQ(reopened->indexCardView()->height(), cardHeight);
    // Another project has positions of its own.
    SectionsWindow other;
    other.packagePath = freshPackagePath();
    PLMInspectorViewController elsewhere(other);
    EXPECT_NE(elsewhere.notesSplitView()->autosaveName(), reopened->notesSplitView()->autosaveName());
    // TearDown knows only the path of the fixture's window, so the defaults of this second project
    // are removed by hand.
    removeSplitDefaults(other.packagePath);
}

TEST_F(InspectorSectionLayoutTest, PressingASectionTitleShowsTheMixedStateUntilReleased)
{
    auto inspector = showInspector(2);
    // This section is collapsed by default, so a change to On later on can only come from the
    // click.
    JXMouseDownNotifyingButton* title = inspector->sectionTitleButton(Section::CustomMetaData);
    PLMInspectorCollapseButton* collapse = inspector->collapseButton(Section::CustomMetaData);
    int started = 0;
    auto token = platform::observe(
        JXButtonDidStartMouseTrackingNotification, title, [&](const platform::Notification&) { ++started; });
    ASSERT_FALSE(collapse->allowsMixedState());
    // Press and release are sent separately, because the mixed state exists only between the two
    // and a whole click would hide it.
    QTest::mousePress(title, Qt::LeftButton);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(collapse->state(), PLMInspectorCollapseButton::Mixed);
    EXPECT_TRUE(collapse->allowsMixedState());
    // The release clicks the title: the section opens, and the button is two-state again.
    QTest::mouseRelease(title, Qt::LeftButton);
    EXPECT_FALSE(inspector->isCustomMetaDataCollapsed());
    EXPECT_EQ(collapse->state(), PLMInspectorCollapseButton::On);
    EXPECT_FALSE(collapse->allowsMixedState());
    // Mixed is accepted only during a press. Asked for it now, the two-state button shows On
    // instead.
    collapse->setState(PLMInspectorCollapseButton::Mixed);
    EXPECT_EQ(collapse->state(), PLMInspectorCollapseButton::On);
    // Another section's title leaves this button alone.
    QTest::mousePress(inspector->sectionTitleButton(Section::Keywords), Qt::LeftButton);
    EXPECT_EQ(collapse->state(), PLMInspectorCollapseButton::On);
    // Ends the press, so that the mouse button is not left down when the inspector is destroyed.
    QTest::mouseRelease(inspector->sectionTitleButton(Section::Keywords), Qt::LeftButton);
}

TEST(InspectorSmallViewsTest, FooterHeaderAndBackgroundsPlaceAndPaintTheirParts)
{
    // The footer splits its width between the pop-ups with a 3-point gap, the divider in the middle.
    PLMInspectorLabelStatusFooterView footer;
    // Both pop-ups are made without a parent. The footer becomes their parent when they are set,
    // as checked below for the label, and Qt then deletes them along with it.
    auto* label = new QComboBox();
    auto* status = new QComboBox();
    footer.setLabelButton(label);
    footer.setStatusButton(status);
    footer.show();
    // After the 3-point gap, a width of 200 leaves 197 points, which cannot be halved evenly. The
    // checks demand that the second pop-up still ends exactly at the right edge, so no point is
    // lost to rounding.
    for (int width : {200, 201, 96}) {
        footer.resize(width, 30);
        const auto halves = PLMInspectorSections::footerHalves(width);
        EXPECT_EQ(label->geometry().x(), 0) << width;
        EXPECT_EQ(label->width(), halves.labelWidth) << width;
        EXPECT_EQ(status->x(), halves.labelWidth + 3) << width;
        EXPECT_EQ(status->x() + status->width(), width) << width;
        // The divider is placed from the full width and not from the pop-ups: at 200 its x is 100.
        // Its top and height do not depend on the width.
        EXPECT_EQ(footer.centerDivider()->geometry(), QRect(int(PLMInspectorSections::round(width / 2.0)), 6, 1, 19));
    }
    EXPECT_EQ(label->parentWidget(), &footer);
    EXPECT_TRUE(footer.hasTopBorder());
    EXPECT_FALSE(footer.hasBottomBorder());
    EXPECT_EQ(footer.centerDivider()->palette().color(QPalette::Window), QColor::fromRgbF(0.86, 0.86, 0.86));

    // The pane buttons stay centred: x = round((width - its width) / 2).
    PLMInspectorHeaderBackgroundView header;
    auto* buttons = new QWidget(&header);
    buttons->setGeometry(0, 3, 101, 20);
    header.setCenteredView(buttons);
    header.show();
    // Only x may change; the buttons keep their top and size. At 301 the free space is 200 and x
    // is exactly 100, while 300 and 180 leave odd amounts, 199 and 79, and need the rounding.
    for (int width : {300, 301, 180}) {
        header.resize(width, 26);
        EXPECT_EQ(buttons->geometry(), QRect(int(PLMInspectorSections::round((width - 101) / 2.0)), 3, 101, 20));
    }

    PLMInspectorPaneBackgroundView pane;
    EXPECT_EQ(pane.backgroundColor(), QColor(Qt::white));
    pane.setUsesGrayBackground(true);
    EXPECT_EQ(pane.backgroundColor(), QColor::fromRgbF(0.98, 0.98, 0.98));

    // A bar begins with a bottom border only; the top one is added while it sits at the foot of a
    // pane.
    PLMInspectorBarView bar;
    EXPECT_FALSE(bar.hasTopBorder());
    EXPECT_TRUE(bar.hasBottomBorder());
    PLMSnapshotsHeaderView madeInCode;
    // The two ways of making the header differ in the top border: only the one made with
    // FromInterface has it.
    PLMSnapshotsHeaderView laidOut(PLMSnapshotsHeaderView::FromInterface);
    EXPECT_FALSE(madeInCode.hasTopBorder());
    EXPECT_TRUE(laidOut.hasTopBorder());
    EXPECT_TRUE(madeInCode.hasBottomBorder() && laidOut.hasBottomBorder());
    // The snapshots header keeps the bar's own fill.
    EXPECT_EQ(madeInCode.lightModeBackgroundColor(), JXHeaderFooterView().lightModeBackgroundColor());
}

TEST(InspectorSmallViewsTest, AMetadataTextViewTakesTheFocusOnThePress)
{
    QWidget window;
    auto* other = new QToolButton(&window);
    auto* text = new PLMMetadataTextView(&window);
    other->setGeometry(0, 0, 40, 20);
    text->setGeometry(0, 30, 200, 60);
    // The button must be able to hold the focus, or the wait for it below would run out.
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    // A widget reports the focus only while its window is active, so without this the later checks
    // would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // The focus has to be elsewhere first; otherwise the text view might have had it before the
    // press.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 2000));
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(10, 10));
    // Checked before the release, so it is the press alone that must have moved the focus.
    EXPECT_TRUE(text->hasFocus());
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(10, 10));
}

} // namespace
