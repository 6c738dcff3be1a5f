// The window's commands that reach views living behind narrow services: quick reference panels, the docked
// copyholder's place, the inspector's panes, the other editor's pages, a compared snapshot's changes and
// outside programs. Each command validates as the menus need and calls its service.

#include "RecordedQuickReferencePanels.h"
#include "WindowTestSupport.h"

#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMSnapshotChangeNavigation.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "app/window/PLMOutsideApplications.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Workspace.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextView.h"

#include <QPlainTextEdit>

namespace windowservicecommandstest {

// Counts the beeps sounded during its lifetime. The constructor swaps in a counting handler and
// the destructor puts the earlier one back, so two of these must end in the reverse order of their
// making. The handler holds this object's address, so the object must stay where it was built.
class Beeps {
public:
    Beeps()
    {
        // setBeepHandler hands back the handler it replaces, which is kept for the destructor.
        m_previous = platform::setBeepHandler([this] { ++count; });
    }
    ~Beeps() { platform::setBeepHandler(m_previous); }
    int count = 0;

private:
    std::function<void()> m_previous;
};

using windowtest::RecordedPanels;

// A copyholder without any view: it remembers an item and a place, so a test can read what the
// command set without laying out widgets. It reports no focus, which leaves the editor panes as
// the possible targets of a command.
class FakeCopyholder : public PLMDockedCopyholder {
public:
    PLMBinderDocumentPointer binderDocument() const override { return item; }
    void setBinderDocument(const PLMBinderDocumentPointer& shown) override { item = shown; }
    bool hasFocus() const override { return false; }
    JXBaseTextView* textView() const override { return nullptr; }
    QWidget* currentView() const override { return nullptr; }
    qint64 position() const override { return place; }
    void setPosition(qint64 position) override { place = position; }

    PLMBinderDocumentPointer item;
    // Starts on the right (3). The position test relies on this: it expects the tick on tag 3
    // before any command has moved the copyholder.
    qint64 place = 3;
};

// The program's text editor, showing its text as pages and counting the pages it is told to go to.
class PagedTextEditor : public PLMEditorPaneTextEditor {
public:
    bool showsPageLayoutView() const override { return true; }
    void scrollToPreviousPage() override { --page; }
    void scrollToNextPage() override { ++page; }
    // A net count, not a clamped page number: previous on a fresh editor would give -1.
    int page = 0;
};

// Keeps a readable line for what it is asked to do instead of starting a program. The lists hold
// titles, so expectations stay independent of identifiers and of the temporary folder.
class RecordedOutsidePrograms : public PLMOutsideApplications {
public:
    // Reports success without opening anything, so the caller carries on as if the program had
    // started.
    bool openBinderDocumentInExternalEditor_appPath(
        const PLMBinderDocumentPointer& item, const QString& applicationPath) override
    {
        opened << item->title() + QStringLiteral(" in ") + applicationPath;
        return true;
    }
    // Says yes so that the command for choosing a program can be offered and run.
    bool canChooseExternalEditor() const override { return true; }
    void chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        chosen << item->title();
    }
    void showPreviewOfFileURL_title(const QUrl& url, const QString& title) override
    {
        previews << title + QStringLiteral(": ") + url.fileName();
    }
    QStringList opened;
    QStringList chosen;
    QStringList previews;
};

} // namespace windowservicecommandstest

// Shorthands over the window's controller. They read it unchecked, so openWindow() has to come
// before any of them; until then it is null.
class WindowServiceCommandsTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
    // Asks the controller about a command the way a menu would, with a fresh item state. The tag
    // carries the choice for commands that share one name, such as a copyholder position or an
    // inspector pane. The tick the controller writes into the state is handed out when the caller
    // passes somewhere to put it.
    bool validate(const platform::CommandId& action, qint64 tag = 0, platform::ControlState* state = nullptr) const
    {
        platform::MenuItemState item;
        item.tag = tag;
        const bool enabled = controller->commandEnabled(action, item);
        if (state)
            *state = item.state;
        return enabled;
    }
    // Runs the command without validating first, so a test can also send one that should be
    // refused and count its beep. The sender is a real menu item because the choice travels in its
    // tag.
    void perform(const platform::CommandId& action, qint64 tag = 0)
    {
        platform::MenuItem sender(action.name(), action);
        sender.setTag(tag);
        controller->runCommand(action, &sender);
    }
    // Selects first and focuses second, then lets pending events run so that the focus change is
    // delivered before a command looks for its target. It does not wait for an editor to show the
    // selection.
    void focusBinderOn(const QStringList& names)
    {
        selectInBinder(names);
        binder().setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(WindowServiceCommandsTest, QuickReferenceOpensAPanelPerItemAndLeavesTheRootsOut)
{
    using windowservicecommandstest::Beeps;
    openWindow();
    QStringList panels;
    // A recording double stands in for the panel list, so the expectations below compare titles
    // and their order, and no panel window has to open.
    controller->editors().setQuickReferencePanels(std::make_unique<windowservicecommandstest::RecordedPanels>(panels));

    focusBinderOn({QStringLiteral("s1"), QStringLiteral("s2")});
    EXPECT_TRUE(validate(platform::CommandId {u"openAsQuickReference"}));
    perform(platform::CommandId {u"openAsQuickReference"});
    EXPECT_EQ(panels, (QStringList {QStringLiteral("s1"), QStringLiteral("s2")}));

    // A root in the selection: the command is off and beeps; the binder's own entry skips the root.
    panels.clear();
    // Draft is a root and s3 is not, so this one selection tells the two entries apart: the
    // general command refuses it whole, while the binder's entry drops Draft and opens s3.
    focusBinderOn({QStringLiteral("Draft"), QStringLiteral("s3")});
    EXPECT_FALSE(validate(platform::CommandId {u"openAsQuickReference"}));
    {
        // The inner scope ends the counting before the binder's entry runs.
        Beeps beeps;
        perform(platform::CommandId {u"openAsQuickReference"});
        EXPECT_EQ(beeps.count, 1);
    }
    EXPECT_TRUE(panels.isEmpty());
    controller->performBinderCommand(platform::CommandId {u"openAsQuickReferenceInBinder"}, nullptr);
    EXPECT_EQ(panels, QStringList {QStringLiteral("s3")});

    // Option on a go-to menu item: a panel, the editors untouched.
    panels.clear();
    // Puts a known item in the main editor, so the check below would notice if the go-to had
    // loaded s4 there.
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    platform::MenuItem goTo(QStringLiteral("s4"), platform::CommandId {u"goToBinderDocument"});
    // The target travels as an identifier in the sender's represented object, not as the title
    // shown in the menu.
    goTo.setRepresentedObject(item(QStringLiteral("s4"))->uniqueID());
    controller->editors().goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(
        &goTo, false, platform::ModifierFlag::Option);
    EXPECT_EQ(panels, QStringList {QStringLiteral("s4")});
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s1"))});

    // From a corkboard: its selected cards; with none, the pane's own item only when it is no group of cards.
    panels.clear();
    PLMDocumentViewController* pane = mainPane();
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(2);
    // Card rows count from 0 and Chapter holds s1 to s5, so rows 1 and 2 are s2 and s3.
    pane->corkboardController()->selectRows({1, 2});
    platform::MenuItemState state;
    EXPECT_TRUE(pane->commandEnabled(platform::CommandId {u"openAsQuickReference"}, state));
    pane->runCommand(platform::CommandId {u"openAsQuickReference"}, nullptr);
    EXPECT_EQ(panels, (QStringList {QStringLiteral("s2"), QStringLiteral("s3")}));
    // Draft is both a root and a group, and no card has been selected since it was loaded, so
    // there is nothing to open.
    pane->setBinderDocuments({item(QStringLiteral("Draft"))});
    EXPECT_FALSE(pane->commandEnabled(platform::CommandId {u"openAsQuickReference"}, state));
}

TEST_F(WindowServiceCommandsTest, APanelShowsTheItemOnceAndRootsNone)
{
    openWindow();
    // Uses the window's own panel list, not the recording one. s1 is asked for twice and Draft
    // once, so a count of 1 shows both that the second request reused the panel and that the root
    // got none.
    controller->editors().showQuickReferencePanelsForBinderDocuments(
        {item(QStringLiteral("s1")), item(QStringLiteral("Draft"))});
    controller->editors().showQuickReferencePanelsForBinderDocuments({item(QStringLiteral("s1"))});
    auto* panels = dynamic_cast<PLMQuickReferencePanelList*>(controller->editors().quickReferencePanels());
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->numberOfPanels(), 1);
    PLMQuickReferencePanelController* panel = panels->panelForBinderDocument(item(QStringLiteral("s1")));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->window()->isVisible());
    // Checks the title up to the opening bracket and leaves open what follows it.
    EXPECT_TRUE(panel->window()->windowTitle().startsWith(QStringLiteral("s1 (")));
    EXPECT_TRUE(panel->quickRefViewController().isTextDocumentVisible());
    EXPECT_EQ(panel->quickRefViewController().binderDocumentUUID(), item(QStringLiteral("s1"))->uniqueID());
}

TEST_F(WindowServiceCommandsTest, TheCopyholderMovesOnlyToPlacesThatSuitTheSplit)
{
    using windowservicecommandstest::FakeCopyholder;
    openWindow();
    const platform::CommandId change {u"changeCopyholderPosition"};
    // No copyholder is docked yet, so there is nothing to move, even to a place that would suit
    // the unsplit window.
    EXPECT_FALSE(validate(change, 0));
    auto owned = std::make_unique<FakeCopyholder>();
    // The pane takes ownership below. This plain pointer is for reading the place while the
    // copyholder is docked, and is not used after the close command.
    FakeCopyholder* copyholder = owned.get();
    mainPane()->setDockedCopyholder(std::move(owned));

    // Enabled positions per split type (0 top, 1 bottom, 2 left, 3 right), the place in force ticked.
    const struct {
        quint64 splitType;
        QList<qint64> enabled;
    } cases[] = {{0, {0, 1, 2, 3}}, {1, {2, 3}}, {2, {0, 1}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.splitType);
        controller->setDocumentSplitType(row.splitType);
        controller->setCurrentDocumentViewController(mainPane());
        // Tag 4 is no position and must be refused for every split type. The tick follows the
        // place in force and not whether it is allowed: with split type 2, tags 0 and 1 are
        // enabled, yet the tick stays on the disabled tag 3.
        for (qint64 tag = 0; tag <= 4; ++tag) {
            platform::ControlState state;
            EXPECT_EQ(validate(change, tag, &state), row.enabled.contains(tag)) << tag;
            EXPECT_EQ(state == platform::ControlState::On, tag == 3) << tag;
        }
    }

    // One editor above the other: left goes, top is refused with a beep.
    controller->setDocumentSplitType(1);
    // With split type 1 the allowed tags are 2 and 3, so 2 moves the copyholder and the 0 sent
    // next must leave it at 2.
    perform(change, 2);
    EXPECT_EQ(copyholder->place, 2);
    windowservicecommandstest::Beeps beeps;
    perform(change, 0);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(copyholder->place, 2);

    // From the other editor of the split, the command reaches the one copyholder there is.
    controller->setCurrentDocumentViewController(supportingPane());
    // The supporting editor is current but has no copyholder of its own, so the command has to
    // resolve to the main pane. Asserted first, because the move below means nothing otherwise.
    ASSERT_EQ(controller->editors().copyholderCommandPane(), mainPane());
    perform(change, 3);
    EXPECT_EQ(copyholder->place, 3);
    perform(platform::CommandId {u"closeDockedQuickReferencePane"});
    EXPECT_FALSE(mainPane()->hasDockedQuickReference());
    EXPECT_FALSE(validate(change, 3));
}

// Checks three things in turn: which panes are offered for which item, that choosing a pane opens
// a hidden inspector, and when the choice moves the keyboard focus. The later steps depend on the
// pane and focus left by the earlier ones.
TEST_F(WindowServiceCommandsTest, ChoosingAnInspectorPaneShowsItFirstAndFocusesItSecond)
{
    openWindow();
    PLMInspectorPort* inspector = controller->inspector();
    const platform::CommandId choose {u"changeInspectorViewMode"};

    // Offered for a non-root item; the snapshots and comments panes only for a text.
    const struct {
        const char* name;
        QList<qint64> enabled;
    } cases[] = {{"Draft", {}}, {"Photo", {-2, -1, 0, 1, 2}}, {"s1", {-2, -1, 0, 1, 2, 3, 4}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        PLMBinderDocumentPointer shown = item(name);
        // The fixture records no identifier for the photo under its title, so it is looked up by
        // title among the children of Research.
        if (!shown) {
            for (const PLMBinderDocumentPointer& candidate : item(QStringLiteral("Research"))->binderChildren())
                shown = candidate->title() == name ? candidate : shown;
        }
        ASSERT_TRUE(shown);
        inspector->setBinderDocument(shown);
        // Pane numbers start at -2, so the loop covers the negative ones too. The photo stops at
        // 2, while a text also gets 3 and 4.
        for (qint64 tag = -2; tag <= 4; ++tag)
            EXPECT_EQ(validate(choose, tag), row.enabled.contains(tag)) << tag;
    }

    // Hidden: choosing reveals the inspector on the pane chosen.
    inspector->setBinderDocument(item(QStringLiteral("s1")));
    // openWindow() leaves the inspector showing, so one toggle hides it.
    controller->sidebars().toggleInspector(nullptr);
    ASSERT_FALSE(controller->isInspectorVisible());
    perform(choose, 1);
    EXPECT_TRUE(controller->isInspectorVisible());
    EXPECT_EQ(inspector->inspectorViewMode(), 1);

    // Another pane while an editor has the focus: shown, the focus stays; the same pane again takes the focus.
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    // Gives the editor the focus, and the events are run so that the widget remembered next is the
    // one really focused.
    mainPane()->makeCurrentViewFirstResponder();
    QApplication::processEvents();
    QWidget* editorFocus = controller->window()->focusWidget();
    perform(choose, 2);
    EXPECT_EQ(inspector->inspectorViewMode(), 2);
    EXPECT_EQ(controller->window()->focusWidget(), editorFocus);
    // Asserted before the second choice, so that finding the section open afterwards proves that
    // choosing the same pane again unfolded it.
    ASSERT_TRUE(inspector->isCustomMetaDataCollapsed());
    perform(choose, 2);
    EXPECT_EQ(controller->window()->focusWidget(), inspector->viewForFirstResponderInCurrentView());
    EXPECT_FALSE(inspector->isCustomMetaDataCollapsed());
    // With the inspector focused, any pane takes the focus at once.
    perform(choose, 0);
    EXPECT_EQ(inspector->inspectorViewMode(), 0);
    EXPECT_EQ(controller->window()->focusWidget(), inspector->viewForFirstResponderInCurrentView());
}

TEST_F(WindowServiceCommandsTest, TheOtherEditorPagesOnlyWhileItShowsPages)
{
    // The panes take their text editor from this maker while the window is being built, so it must
    // be set before openWindow(). It is shared by all panes and is cleared right afterwards so
    // that it does not reach later windows.
    PLMDocumentViewController::setTextEditorMaker(
        [](PLMDocumentViewController&) { return std::make_unique<windowservicecommandstest::PagedTextEditor>(); });
    openWindow();
    PLMDocumentViewController::setTextEditorMaker(nullptr);
    // The cast result is used unchecked, which holds for panes whose editor came from the maker
    // set above.
    const auto pageOf = [](const PLMDocumentViewController* pane) {
        return dynamic_cast<windowservicecommandstest::PagedTextEditor*>(pane->textEditorController())->page;
    };
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    // Without a split there is no other editor to page.
    EXPECT_FALSE(validate(platform::CommandId {u"otherEditorGoToNextPage"}));

    controller->setDocumentSplitType(2);
    supportingPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    controller->setCurrentDocumentViewController(mainPane());
    EXPECT_TRUE(validate(platform::CommandId {u"otherEditorGoToNextPage"}));
    perform(platform::CommandId {u"otherEditorGoToNextPage"});
    perform(platform::CommandId {u"otherEditorGoToNextPage"});
    perform(platform::CommandId {u"otherEditorGoToPreviousPage"});
    // Two steps forward and one back: 0 + 1 + 1 - 1 = 1. The main editor's 0 shows that the
    // commands did not act on the current pane.
    EXPECT_EQ(pageOf(supportingPane()), 1);
    EXPECT_EQ(pageOf(mainPane()), 0);

    // A corkboard has no pages.
    supportingPane()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    supportingPane()->setEditorViewMode(2);
    EXPECT_FALSE(validate(platform::CommandId {u"otherEditorGoToPreviousPage"}));
}

TEST_F(WindowServiceCommandsTest, SnapshotChangesAreSteppedThroughInTheOtherEditorAndWrapAround)
{
    openWindow();
    // The program installs the snapshot views' navigation at start.
    PLMSnapshotsViewController::install();
    controller->editors().setSnapshotChangeNavigation(makeSnapshotChangeNavigation());
    // "Kept. Gone. Kept. New." with the deleted and the inserted passage marked.
    platform::MutableAttributedString compared(QStringLiteral("Kept. Gone. Kept. New."));
    // Ranges are start and length. "Kept. " takes 0 to 5, so "Gone." starts at 6 with 5
    // characters; " Kept. " runs from 11 to 17, so "New." starts at 18 with 4.
    compared.addAttribute(JXChangedTextAttributeName, QStringLiteral("OldText"), platform::Range(6, 5));
    compared.addAttribute(JXChangedTextAttributeName, QStringLiteral("NewText"), platform::Range(18, 4));
    // Wraps a text in the nested map that loading a snapshot takes: a title beside an info map
    // that holds the text itself.
    const auto describe = [](const platform::AttributedString& text) {
        return QVariantMap {{QStringLiteral("SnapshotTitle"), QStringLiteral("Compared")},
            {QStringLiteral("SnapshotInfo"),
                QVariantMap {{QStringLiteral("Text"), QVariant::fromValue(platform::AttributedString(text))}}}};
    };
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    // From the main editor without a split: the snapshot goes to the supporting editor, split open after.
    supportingPane()->setLockedInPlace(true);
    ASSERT_TRUE(controller->loadSnapshot_inOtherDocumentViewControllerThan(
        describe(platform::AttributedString(QStringLiteral("No marks."))), mainPane()));
    EXPECT_NE(controller->documentSplitType(), 0u);
    EXPECT_TRUE(supportingPane()->isDisplayingSnapshot());
    EXPECT_FALSE(supportingPane()->lockedInPlace());
    controller->setCurrentDocumentViewController(mainPane());
    // A snapshot is showing, but its text carries no change marks, so there is nothing to step to.
    EXPECT_FALSE(validate(platform::CommandId {u"nextSnapshotChange"}));

    ASSERT_TRUE(controller->loadSnapshot_inOtherDocumentViewControllerThan(describe(compared), mainPane()));
    // Makes the main editor current again, so that "other editor" means the supporting one, where
    // the snapshot is.
    controller->setCurrentDocumentViewController(mainPane());
    ASSERT_EQ(controller->editors().snapshotComparisonTextView(), supportingPane()->textView());
    EXPECT_TRUE(validate(platform::CommandId {u"previousSnapshotChange"}));
    platform::TextView* view = supportingPane()->textView();
    // Stepping starts from the selection, so an empty one at the start makes the first step land
    // on the first change.
    view->setSelectedRange(platform::Range(0, 0));
    QList<platform::Range> steps;
    // Two changes and three steps: 6, then 18, then round to 6 again. The step back afterwards
    // starts on the first change and wraps the other way, to 18.
    for (int i = 0; i < 3; ++i) {
        perform(platform::CommandId {u"nextSnapshotChange"});
        steps << view->selectedRange();
    }
    perform(platform::CommandId {u"previousSnapshotChange"});
    steps << view->selectedRange();
    EXPECT_EQ(steps,
        (QList<platform::Range> {
            platform::Range(6, 5), platform::Range(18, 4), platform::Range(6, 5), platform::Range(18, 4)}));
}

TEST_F(WindowServiceCommandsTest, OutsideProgramsTakeOneFileItemAndPreviewsOnlyOtherFiles)
{
    openWindow();
    auto owned = std::make_unique<windowservicecommandstest::RecordedOutsidePrograms>();
    // The controller takes ownership below; this pointer is kept to read the recorded calls.
    windowservicecommandstest::RecordedOutsidePrograms* programs = owned.get();
    controller->editors().setOutsideApplications(std::move(owned));
    PLMBinderDocumentPointer photo = item(QStringLiteral("Research"))->binderChildren().value(0);
    ASSERT_TRUE(photo && photo->type() == PLMBinderDocument::ImageType);
    // The project builder was given a type and a title for the photo, so the extension is set by
    // hand.
    photo->setPathExtension(QStringLiteral("png"));

    // Texts and several items do not go outside; one image does, with the sender's program.
    EXPECT_FALSE(controller->canOpenBinderDocumentsInExternalEditor({item(QStringLiteral("s1"))}));
    // The same photo twice is still refused: the number of entries counts, not the number of
    // different items.
    EXPECT_FALSE(controller->canOpenBinderDocumentsInExternalEditor({photo, photo}));
    PLMDocumentViewController* pane = mainPane();
    pane->setBinderDocuments({photo});
    platform::MenuItemState state;
    EXPECT_TRUE(pane->commandEnabled(platform::CommandId {u"openInExternalEditor"}, state));
    platform::MenuItem viewer(QStringLiteral("Viewer"), platform::CommandId {u"openInExternalEditor"});
    // The program's path rides in the sender's represented object and must arrive unchanged as the
    // application path, as the recorded line shows.
    viewer.setRepresentedObject(QStringLiteral("/usr/bin/viewer"));
    pane->runCommand(platform::CommandId {u"openInExternalEditor"}, &viewer);
    EXPECT_TRUE(pane->commandEnabled(platform::CommandId {u"chooseExternalEditor"}, state));
    pane->runCommand(platform::CommandId {u"chooseExternalEditor"}, nullptr);
    EXPECT_EQ(programs->opened, QStringList {QStringLiteral("Photo in /usr/bin/viewer")});
    EXPECT_EQ(programs->chosen, QStringList {QStringLiteral("Photo")});

    // Quick Look is for other files only.
    EXPECT_FALSE(pane->commandEnabled(platform::CommandId {u"openInQuickLook"}, state));
    // Runs the refused preview anyway. It must beep and record nothing, which the later count of
    // exactly one preview confirms.
    windowservicecommandstest::Beeps beeps;
    pane->runCommand(platform::CommandId {u"openInQuickLook"}, nullptr);
    EXPECT_EQ(beeps.count, 1);
    // Changes the type of the item already showing. The pane is not reloaded, so validation must
    // read the type afresh.
    photo->setType(PLMBinderDocument::OtherType);
    EXPECT_TRUE(pane->commandEnabled(platform::CommandId {u"openInQuickLook"}, state));
    pane->runCommand(platform::CommandId {u"openInQuickLook"}, nullptr);
    ASSERT_EQ(programs->previews.size(), 1);
    EXPECT_TRUE(programs->previews.first().startsWith(QStringLiteral("Photo: ")));
}

// Covers the fallback: no recording double is installed and the path is empty, so the file has to
// go to the desktop through the workspace's URL opener.
TEST_F(WindowServiceCommandsTest, WithoutAChosenProgramTheDesktopsApplicationOpensTheFile)
{
    openWindow();
    QList<QUrl> opened;
    // Catches the address instead of starting a program, and answers true so that the command
    // counts as done.
    platform::Workspace::setURLOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const PLMBinderDocumentPointer photo = item(QStringLiteral("Research"))->binderChildren().value(0);
    ASSERT_TRUE(photo);
    photo->setPathExtension(QStringLiteral("png"));
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({photo}, QString()));
    EXPECT_TRUE(controller->canChooseExternalEditor());
    // The opener is global and refers to the local list, so it is removed before the ASSERT below
    // can leave the test.
    platform::Workspace::setURLOpener({});
    ASSERT_EQ(opened.size(), 1);
    // The address must lead to the item's own file within the project, as the document itself
    // works out its path.
    EXPECT_EQ(opened.first().toLocalFile(), document->filePathForBinderDocument(photo));
}
