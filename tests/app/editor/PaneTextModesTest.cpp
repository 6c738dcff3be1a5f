// The pane's commands for how its content shows (zoom by tab, line numbers, pages, script mode of the shown
// or selected items) and the appearance preferences it follows (separators, page breaks, title format,
// header font).
#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/controls/PLMCommandSending.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"

#include <QComboBox>

namespace panetextmodestest {

// Counts beeps for the length of a test.
struct BeepCounter {
    // The handler captures this, so the counter has to stay at one address while it is installed.
    // setBeepHandler returns the handler it replaces, which is kept for the destructor.
    BeepCounter()
    {
        previous = platform::setBeepHandler([this] { ++beeps; });
    }
    // Putting the old handler back also ends the use of this object's address, which would dangle
    // once the test returns.
    ~BeepCounter() { platform::setBeepHandler(previous); }
    std::function<void()> previous;
    int beeps = 0;
};

// The conversions the pane posts: the titles of each post's changed items.
struct ConversionObserver {
    // Listens only to posts whose sender is this project's notification object. The project is
    // used only during construction, but the callback captures this, so the observer must not be
    // moved.
    explicit ConversionObserver(const PLMMainDocument& document)
    {
        token = platform::NotificationCenter::defaultCenter().addObserver(PLMBinderDocumentsWereConvertedNotification,
            document.notificationObject(), [this](const platform::Notification& n) {
                // A post without changed items still adds an entry, an empty list. That lets a
                // test tell "posted with nothing changed" from "not posted".
                QStringList titles;
                for (const PLMBinderDocumentPointer& item :
                    n.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>())
                    titles << item->title();
                posts << titles;
            });
    }
    // Without the removal, a later conversion would call into a destroyed observer.
    ~ConversionObserver() { platform::NotificationCenter::defaultCenter().removeObserver(token); }
    platform::ObserverId token {};
    QList<QStringList> posts;
};

} // namespace panetextmodestest

using editorpanetest::ScopedDefault;
using panetextmodestest::BeepCounter;
using panetextmodestest::ConversionObserver;

class PaneTextModes : public EditorPaneTest { };

TEST_F(PaneTextModes, ZoomGoesToWhatTheContentTabShowsAndNowhereElse)
{
    PLMTextEditorController* text = pane->writingTextEditor();
    ASSERT_TRUE(text);
    pane->setBinderDocuments(items({"Scene 1"}));
    ASSERT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::TextTab);
    const qint64 scale = text->currentTextScaleInPercent();
    EXPECT_TRUE(pane->canZoomIn());
    pane->zoomIn();
    // Only the direction is checked, so the test does not depend on the size of a zoom step.
    EXPECT_GT(text->currentTextScaleInPercent(), scale);

    // The outliner (and the stand-in corkboard) do not zoom.
    for (unsigned mode : {3u, 2u}) {
        // The view mode is set before the items, so that the chapter loads into the outliner or
        // corkboard rather than the text.
        pane->setEditorGroupsViewMode(mode);
        pane->setBinderDocuments(items({"Chapter"}));
        const qint64 before = text->currentTextScaleInPercent();
        EXPECT_FALSE(pane->canZoomIn()) << mode;
        EXPECT_FALSE(pane->canZoomOut()) << mode;
        // The command is sent although canZoomOut is false: it must do nothing by itself, without
        // relying on a caller to ask first. The hidden text editor's scale shows whether it leaked
        // through.
        pane->zoomOut();
        EXPECT_EQ(text->currentTextScaleInPercent(), before) << mode;
    }
}

// The zoom pop-up in the text's footer sends the pane's scaleTextView; the pane validates it as a zoom menu.
TEST_F(PaneTextModes, TheZoomPopUpSendsThePanesScaleCommand)
{
    PLMTextEditorController* text = pane->writingTextEditor();
    ASSERT_TRUE(text);
    pane->setBinderDocuments(items({"Scene 1"}));
    QComboBox* popup = text->textScalePopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(pane->view()->isAncestorOf(popup));
    EXPECT_EQ(plmcommandsending::commandOf(popup), plmcommand::scaleTextView);
    // The index must be above 0 because row 0 is the display row, not a choice.
    const int index = popup->findData(150);
    ASSERT_GT(index, 0);
    popup->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand to send the command.
    Q_EMIT popup->activated(index);
    EXPECT_EQ(text->currentTextScaleInPercent(), 150);
    // After the command the pop-up goes back to row 0, whose text now carries the new zoom.
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(popup->itemText(0), QStringLiteral("150%"));
    // The first item only shows the zoom: choosing it changes nothing.
    Q_EMIT popup->activated(0);
    EXPECT_EQ(text->currentTextScaleInPercent(), 150);

    using platform::ControlState;
    struct Case {
        qint64 tag;
        bool enabled;
        ControlState state;
    };
    // The zoom is 150 at this point, so only tag 150 is ticked. The custom entry stays enabled
    // though it is not the current one, while both fit entries are disabled here.
    const Case cases[] = {
        {150, true, ControlState::On},
        {100, true, ControlState::Off},
        {PLMTextScaleCustomTag, true, ControlState::Off},
        {PLMTextScaleFitWidthTag, false, ControlState::Off},
        {PLMTextScaleFitPageTag, false, ControlState::Off},
    };
    for (const Case& c : cases) {
        // commandEnabled also writes the tick into the item it is given, so each case starts from
        // a fresh one.
        platform::MenuItemState item;
        item.tag = c.tag;
        EXPECT_EQ(pane->commandEnabled(plmcommand::scaleTextView, item), c.enabled) << c.tag;
        EXPECT_EQ(item.state, c.state) << c.tag;
    }
    // Off while the content tab shows no text.
    pane->setEditorGroupsViewMode(3);
    pane->setBinderDocuments(items({"Chapter"}));
    platform::MenuItemState item;
    // Tag 100 was enabled above while text showed, so a refusal here comes from the content and
    // not from the tag.
    item.tag = 100;
    EXPECT_FALSE(pane->commandEnabled(plmcommand::scaleTextView, item));
}

TEST_F(PaneTextModes, LineNumbersInFivesAndPageMovesOnOtherContent)
{
    PLMTextEditorController* text = pane->writingTextEditor();
    ASSERT_TRUE(text);
    // The toggle is not a plain swap of 1 and 5: an interval of 1 becomes 5, while both 5 and 3
    // become 1.
    const std::pair<quint64, quint64> cases[] = {{1, 5}, {5, 1}, {3, 1}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(PLMDocumentViewController::lineNumberingIntervalAfterToggleInFives(from), to) << from;
    // The same rule again through the pane's command, which reads the interval from the text
    // editor and changes it there.
    for (const auto& [from, to] : {std::pair<quint64, quint64> {1, 5}, {5, 1}}) {
        text->setLineNumberingInterval(from);
        pane->toggleLineNumbersInFives();
        EXPECT_EQ(pane->lineNumberingInterval(), to) << from;
    }
    // The starting state is read rather than assumed, so the test holds whichever way the ruler
    // begins.
    const bool shows = pane->showsLineNumberingRuler();
    pane->toggleLineNumbers();
    EXPECT_EQ(pane->showsLineNumberingRuler(), !shows);

    // A picture has no pages to move through.
    BeepCounter counter;
    // The counter is already installed, and each of the two page moves must beep once, giving 2.
    pane->setBinderDocuments(items({"Picture"}));
    pane->scrollToNextPage();
    pane->scrollToPreviousPage();
    EXPECT_EQ(counter.beeps, 2);
}

TEST_F(PaneTextModes, TheSameModeChangesNothingAndScriptModeTakesTheScriptSeparators)
{
    PLMTextEditorController* text = pane->writingTextEditor();
    ASSERT_TRUE(text);
    JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    // A made-up attribute serves as a marker. If setting the current mode did any work, the
    // separator attributes would be replaced and the marker lost.
    const platform::Attributes marker {{QStringLiteral("Marker"), 1}};
    joined.setSeparatorAttributes(marker);
    pane->setTextMode(text->textMode());
    EXPECT_EQ(joined.separatorAttributes(), marker);

    pane->setTextMode(1);
    EXPECT_EQ(pane->textMode(), 1u);
    // A real change of mode does replace the marker, with the text editor's typing attributes for
    // the new mode, so these must be read after the switch.
    EXPECT_EQ(joined.separatorAttributes(), text->defaultTypingAttributes());

    // Separator lines follow the type key of the current mode only.
    ScopedDefault plainType(QStringLiteral("PLMPlumeningsSeparatorType"), 0);
    // The pane is told of the key while in script mode, where it must ignore the value 0. The
    // return to mode 0 reads the setting, and only then do single-line separators appear.
    pane->preferenceDidChange(QStringLiteral("PLMPlumeningsSeparatorType"));
    EXPECT_FALSE(joined.usesSingleLineSeparators()) << "script mode reads the script separator type";
    pane->setTextMode(0);
    EXPECT_TRUE(joined.usesSingleLineSeparators());
}

TEST_F(PaneTextModes, ScriptToggleInAJoinedTextPostsEvenWhenNothingChanged)
{
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    // The pane is put in mode 0 and then each item is given mode 1 directly, so the two disagree.
    // Toggling takes the pane to 1, where every item already is, and so no item changes.
    pane->setTextMode(0);
    for (const PLMBinderDocumentPointer& each : pane->binderDocumentsAvailableForEditPlumenings())
        each->setTextMode(1);
    document->setHasChanges(false);
    // The observer is made after the set-up, so posts made while loading cannot enter the count.
    ConversionObserver observer(*document);

    pane->changeTextMode();
    EXPECT_EQ(pane->textMode(), 1u);
    ASSERT_EQ(observer.posts.size(), 1);
    // The post is still made, with an empty list, and the project is still marked changed.
    EXPECT_TRUE(observer.posts.first().isEmpty());
    EXPECT_TRUE(document->hasChanges());

    // Back: every joined item changes.
    pane->changeTextMode();
    EXPECT_EQ(pane->textMode(), 0u);
    ASSERT_EQ(observer.posts.size(), 2);
    // Every item now goes from 1 to 0, so the second post names as many items as can be edited.
    EXPECT_EQ(observer.posts.last().size(), pane->binderDocumentsAvailableForEditPlumenings().size());
}

TEST_F(PaneTextModes, CorkboardToggleGivesTheSelectionTheOppositeOfTheFirstItemsMode)
{
    pane->setEditorGroupsViewMode(2);
    pane->setBinderDocuments(items({"Chapter"}));
    // Scenes 2 and 3 get opposite modes, so the selection is mixed whatever the first item holds.
    item(QStringLiteral("Scene 2"))->setTextMode(1);
    item(QStringLiteral("Scene 3"))->setTextMode(0);
    ConversionObserver observer(*document);
    BeepCounter counter;

    // With nothing selected there is no first item to take a mode from: the command beeps and
    // posts nothing.
    pane->selectItems({});
    pane->changeTextMode();
    EXPECT_EQ(counter.beeps, 1);
    EXPECT_TRUE(observer.posts.isEmpty());

    pane->selectItems(items({"Scene 1", "Scene 2", "Scene 3"}));
    pane->changeTextMode();
    for (const char* title : {"Scene 1", "Scene 2", "Scene 3"})
        EXPECT_EQ(item(QString::fromLatin1(title))->textMode(), 1u) << title;
    ASSERT_EQ(observer.posts.size(), 1);
    // Scene 1 comes first and is not in script mode, so all three are given mode 1. Scene 2 had it
    // already and is left out of the post, which lists only items that changed, in the order
    // selected.
    EXPECT_EQ(observer.posts.first(), (QStringList {QStringLiteral("Scene 1"), QStringLiteral("Scene 3")}));
}

TEST_F(PaneTextModes, PageBreaksNeedPageViewAndTitleAttributesFollowThePreferences)
{
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    // This is the condition the test rests on: without page view, both page break preferences are
    // on and still no component may start a new page.
    ASSERT_FALSE(pane->hasMultiplePages());
    ScopedDefault folders(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders"), true);
    ScopedDefault files(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles"), true);
    pane->preferenceDidChange(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles"));
    for (const JXTextComponent& component : pane->aggregateTextStorage()->components())
        EXPECT_FALSE(component.pageBreakBefore);

    // No stored title font and none in the text editor: the aggregate's own title font applies. (A change of
    // a title-format key makes the text editor read its title font again, so the font is cleared last.)
    ScopedDefault underline(QStringLiteral("PLMUnderlineEditPlumeningsTitles"), true);
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEditPlumeningsTitleFont"));
    pane->writingTextEditor()->setPlumeningsTitleFont(std::nullopt);
    const platform::Attributes attributes = pane->editPlumeningsTitleAttributes();
    // With no font to give, the attributes leave the key out altogether instead of holding an
    // empty font, while the underline is still present.
    EXPECT_FALSE(attributes.contains(platform::FontAttributeName));
    EXPECT_EQ(attributes.value(platform::UnderlineStyleAttributeName).toInt(), 1);

    QFont font;
    font.setPointSizeF(15);
    ScopedDefault headerFont(QStringLiteral("PLMHeaderBarFont"), PLMPreferenceValues::fontValue(font));
    pane->preferenceDidChange(QStringLiteral("PLMHeaderBarFont"));
    EXPECT_DOUBLE_EQ(pane->headerView()->font().pointSizeF(), 15);
}

// Each pane hears the appearance preferences and the project's display options for as long as it lives: a
// second pane follows them too, and once it is gone a change reaches the pane left without touching it.
TEST_F(PaneTextModes, APaneHearsAppearanceChangesUntilItGoes)
{
    // The second pane belongs to the same window and project as the fixture's, and the unique_ptr
    // lets the test end its life midway.
    std::unique_ptr<PLMDocumentViewController> other
        = PLMDocumentViewController::initWithMainWindowController(window.get());
    ASSERT_TRUE(other);
    QFont font;
    font.setPointSizeF(17);
    // No preferenceDidChange call follows, unlike in the test before: both panes must hear the
    // change of the stored default by themselves.
    ScopedDefault headerFont(QStringLiteral("PLMHeaderBarFont"), PLMPreferenceValues::fontValue(font));
    EXPECT_DOUBLE_EQ(pane->headerView()->font().pointSizeF(), 17);
    EXPECT_DOUBLE_EQ(other->headerView()->font().pointSizeF(), 17);
    // Going through false and then true makes at least one step a real change, whatever the option
    // was before.
    for (bool shows : {false, true}) {
        PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(shows);
        EXPECT_EQ(other->aggregateTextStorage()->showsTitles(), shows);
    }

    // Destroying the pane must also end its observers. If one stayed, the two changes below would
    // call into freed memory.
    other.reset();
    font.setPointSizeF(19);
    platform::UserDefaults::standard().setObject(
        QStringLiteral("PLMHeaderBarFont"), PLMPreferenceValues::fontValue(font));
    // The new size of 19 differs from 17, so this shows that the remaining pane still listens.
    EXPECT_DOUBLE_EQ(pane->headerView()->font().pointSizeF(), 19);
    PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(false);
    EXPECT_FALSE(pane->aggregateTextStorage()->showsTitles());
}

TEST_F(PaneTextModes, TheProjectsTitleOptionReachesTheJoinedText)
{
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    // The sequence turns titles off and on again, so both directions are seen in a joined text
    // that has already finished loading.
    for (bool shows : {true, false, true}) {
        PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(shows);
        EXPECT_EQ(pane->aggregateTextStorage()->showsTitles(), shows);
    }
}
