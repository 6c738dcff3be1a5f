// Every command of the main menu, as the program makes it, in six places the writer can be: a text in the editor,
// the editor's corkboard, the binder, composition mode, the compile window, and no project at all. For each item
// the table names the room that answers it there, and the menu's validation gives the state that room's registry
// gives.
//
// Who answers is read from the responders' registries and nothing else:
// - The responder that answers (the first on the chain from the focus, or the item's own target) is the room the
//   row names, and its registry holds the command. Composition mode alone passes on what its registry does not
//   hold, to the project it shows (ToProject): there the project's registry must hold the command, and it gives
//   the state.
// - A farther responder of the same chain may register the same command only when the one that answers is the
//   focused text view or its editor pane, and the farther one answers it for the whole window or application
//   while the focus is elsewhere (the editor pane, the window, composition mode, the application delegate):
//   focus first, as the responder order gives. The styles manager a style item targets answers it off the chain,
//   though the focused text view answers the same style command for a view with no such item (composition mode).
//   Any other pair, such as the window forwarding to the project that follows it on the chain anyway, is a command
//   registered twice.
// - The styles manager the style items target (Styles) and the composition window's full-screen window
//   (FullScreen) are responders of their own, beside the text view and the window controllers.
// - None: nothing answers, and the menu shows the item off. Absent: the menu does not list it there.

#include "MainMenuCommandItems.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/commands/PLMApplicationCommandIds.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/commands/PLMTextEditorCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace {

// Opens the main menu in six situations of one program run and checks, for the command items it
// lists, who answers them and which state they show. The fixture makes the shell and the project;
// check then resolves an item's responder, names it as a Room through roomOf, compares that with
// the table's Row, looks along the focus chain for further registrations and weighs them with
// shadows. It last compares the registry's validation with the menu's. Mismatches are gathered as
// text, so one run reports them together. The contexts follow one another on the same shell and
// project, so their order in the test matters.
enum class Room {
    None,
    Absent,
    Text,
    Pane,
    Window,
    Project,
    Composition,
    Compile,
    Delegate,
    Controller,
    App,
    Styles,
    FullScreen,
    // Composition mode passing the command on to the project.
    ToProject,
    // A responder the test cannot name, or one that answers what no registry it reaches holds: always a mismatch.
    Other,
};

// Turns a room into the word used in the failure messages.
const char* nameOf(Room room)
{
    // Indexed by the value of the enumerator, so the names must stand in the order in which Room
    // declares them: Room::Window has the value 4 and names[4] is "Window". A room added in the
    // middle of the enum needs its name at the same place here, or the messages after it name the
    // wrong room; one added at the end without a name would read past the array.
    static const char* const names[] = {"None", "Absent", "Text", "Pane", "Window", "Project", "Composition", "Compile",
        "Delegate", "Controller", "App", "Styles", "FullScreen", "ToProject", "Other"};
    return names[int(room)];
}

// Plain enum values, because they index Row::rooms and contextNames directly. Their order is the
// order of the table's columns, not the order in which the test visits the contexts (it takes the
// corkboard before the editor). ContextCount has to stay last, as it gives both arrays their size.
enum Context { NoProject, Binder, Editor, Corkboard, CompositionMode, CompileWindow, ContextCount };
// In the order of Context; used for the heading of a failure message.
const char* const contextNames[ContextCount]
    = {"no project", "binder", "focused editor", "corkboard", "composition", "compile window"};

// One line of the table: a command and the room expected to answer it in each context. The menu
// may hold several items that send the same command with different tags; they share one row, so
// they must be answered by the same room.
struct Row {
    platform::CommandId id;
    // Indexed by Context. A row written with too few rooms still compiles, and the places left out
    // become None, the enumerator with value 0; such a row then claims that nothing answers in the
    // last contexts. Too many rooms do not compile.
    std::array<Room, ContextCount> rooms;
};

// The check mark and title a validation gives along with the enabled state.
QString stateText(bool enabled, const platform::MenuItemState& item)
{
    // Putting the three values into one string lets a single comparison cover enabled state, check
    // mark and title, and the same string then serves in the message. An enabled, unchecked item
    // titled Undo reads: on state 0 "Undo", if 0 is the value of the unchecked state. The title is
    // filled in last, so a percent sign and digit inside it are not taken for a place marker. Tag
    // and represented object are not part of the comparison.
    return QStringLiteral("%1 state %2 \"%3\"")
        .arg(enabled ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(int(item.state))
        .arg(item.title);
}

} // namespace

// Adds the application's shell to the composition fixture. The shell has to exist before the
// project window and go after it, which is why it is made and released here and not in the test.
class MenuCommandContexts : public CompositionWindowTest {
protected:
    void SetUp() override
    {
        // The menu as the program makes it, Close All Documents included.
        platform::UserDefaults::standard().setBool(QStringLiteral("ShowCloseAllDocuments"), true);
        // Made after the preference is set, so that the menu the shell builds can take it into
        // account, and before the base class sets up the project side.
        shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {false});
        CompositionWindowTest::SetUp();
    }
    // Takes things down in the reverse order of their dependence: the compile sheet while its
    // project still lives, then the project, then the shell, and the preference at the end.
    void TearDown() override
    {
        // The sheet is the last context of the test and stays open until here. A test that ended
        // early at a failed assertion may never have made one, so its presence is checked first.
        if (document && document->compileDraftSheetController())
            document->compileDraftSheetController()->close();
        CompositionWindowTest::TearDown();
        // The application's objects outlive the project they served.
        shell.reset();
        // User defaults outlast the fixture, so the key is removed and later tests find the
        // preference without a value again.
        platform::UserDefaults::standard().removeObject(QStringLiteral("ShowCloseAllDocuments"));
    }

    // Walks the menu anew on each call. The walk opens and closes the menus, and those that fill
    // themselves may replace their items while doing so; use the result at once and do not keep
    // its pointers past the next walk or a change of focus.
    QList<platform::MenuItem*> commandItems() const { return mainMenuCommandItems(shell->delegate().mainMenu()); }

    // The room a responder is, for a command its registry holds; or ToProject, when composition mode passes on
    // a command its own registry does not hold and the project's does.
    Room roomOf(platform::Responder* responder, const platform::CommandId& id) const
    {
        // No responder took the command, the case in which the menu has to show the item off.
        if (!responder)
            return Room::None;
        // The registry is asked before the kind of responder. One that answers a command its
        // registry does not hold therefore never gets the name of its own room: it ends as
        // ToProject or as Other. This is what makes the table speak about registrations and not
        // merely about who happened to respond.
        if (!responder->commands().contains(id)) {
            // All three conditions are needed for a command passed on: the responder is the
            // composition window's controller, there is a project, and the project's own registry
            // holds the command. In composition mode saveDocument is found this way and gives
            // ToProject, while revealInBinder stands in the controller's registry and gives
            // Composition further down.
            const bool passedOn = dynamic_cast<PLMFullScreenWindowController*>(responder) && document
                && static_cast<const platform::Responder*>(document.get())->commands().contains(id);
            // No row of the table names Other, so a result of Other shows up as a mismatch
            // whatever the row says.
            return passedOn ? Room::ToProject : Room::Other;
        }
        // The objects that exist once are told by their address, before the tests by type that
        // follow.
        if (responder == &shell->application())
            return Room::App;
        if (responder == &shell->delegate())
            return Room::Delegate;
        if (responder == &shell->documentController())
            return Room::Controller;
        // The cast gives the address of the document's Responder part, which is what the chain
        // hands out. With no document this compares against null and cannot match, since a null
        // responder has already been answered above.
        if (responder == static_cast<platform::Responder*>(document.get()))
            return Room::Project;
        // Only the controller of the fixture's own project window counts as Window. A controller
        // of another window falls through to the tests by type and, if none fits, ends as Other.
        if (responder == controller)
            return Room::Window;
        // From here on the type decides, not the object. Any text view counts as Text, whether it
        // is the editor's or the one in composition mode, so the table uses one word for both;
        // which of them it is follows from the context whose focus was set up.
        if (dynamic_cast<platform::TextView*>(responder))
            return Room::Text;
        if (dynamic_cast<PLMDocumentViewController*>(responder))
            return Room::Pane;
        // Reached only when the controller's own registry holds the command; what it passes on to
        // the project was sorted out at the top.
        if (dynamic_cast<PLMFullScreenWindowController*>(responder))
            return Room::Composition;
        if (dynamic_cast<PLMCompileDraftSheetController*>(responder))
            return Room::Compile;
        // Style items name this object as their target, so it is usually met off the focus chain.
        if (dynamic_cast<JXStylesManager*>(responder))
            return Room::Styles;
        // Full screen is answered by the window object itself and not by its controller, so it
        // needs a room of its own: in composition mode toggleFullScreen is FullScreen while
        // toggleInspector is Composition.
        if (dynamic_cast<JXFullScreenWindow*>(responder))
            return Room::FullScreen;
        // The registry holds the command but the responder is of no kind listed here. A new kind
        // of responder needs a value in Room, a name in nameOf and a test above this line before
        // the table can mention it.
        return Room::Other;
    }

    // A nearer responder (or an item's own target) may shadow a farther one's registration only as the head
    // comment says.
    static bool shadows(Room nearer, Room farther)
    {
        // These two follow the keyboard, so they may answer a command in place of a room that
        // handles it more generally.
        const bool focused = nearer == Room::Text || nearer == Room::Pane;
        // Rooms that answer while the focus is elsewhere. A pane counts as such only beneath a
        // text view: deleteSelection goes to Text in the focused editor and to Pane on the
        // corkboard, which is allowed, but one pane behind another pane is a second registration.
        // Project, Controller and App are not in the list, so a text view that registers a command
        // the project also registers is reported when both are on the chain.
        const bool general = farther == Room::Window || farther == Room::Composition || farther == Room::Delegate
            || (farther == Room::Pane && nearer != Room::Pane);
        // Worked through: undo in the editor has Text nearer and Window farther, focused and
        // general are both true, and the pair passes. Window nearer and Project farther has
        // focused false and is not the Styles pair, so it is reported as registered twice. Styles
        // nearer and Text farther passes by the second half alone, as with copyStyle in the
        // focused editor. The order of the arguments matters: Window nearer and Text farther does
        // not pass.
        return (focused && general) || (nearer == Room::Styles && farther == Room::Text);
    }

    // Checks every command item against the table in the context of the moment; answers the mismatches.
    QStringList check(Context context, const QHash<platform::CommandId, Row>& table) const
    {
        // Lets pending focus changes and updates run first, so that the chain and the menus are
        // read in a settled state.
        QApplication::processEvents();
        // Collected and returned instead of failing at the first one: a change that moves a whole
        // group of commands to another responder shows in one run as a full list.
        QStringList mismatches;
        const auto mismatch = [&](const platform::CommandId& id, qint64 tag, const QString& what) {
            // The tag tells apart the items that send the same command, for instance several
            // choices of one setting. A line looks like: undo (tag 0): answered by Window, the
            // table says Text.
            mismatches << QStringLiteral("%1 (tag %2): %3").arg(id.name()).arg(tag).arg(what);
        };
        // The chain from the focus outwards, read once for the whole pass. The answering responder
        // is looked up separately for each item, so the two agree only as long as the focus does
        // not move during the loop. The pointers are plain ones, and nothing in the loop may
        // destroy a responder.
        const std::vector<platform::Responder*> chain
            = platform::ResponderChain::chainFrom(platform::ResponderChain::firstResponderWidget());
        // The commands met during the walk, needed after the loop to find the rows for which the
        // menu had no item.
        QSet<platform::CommandId> listed;
        for (platform::MenuItem* item : commandItems()) {
            const platform::CommandId id = item->actionName();
            listed.insert(id);
            // A command new to the menu has to be given a row. The rest of the checks are skipped
            // for it, because looking it up would give a default row whose rooms are all None, and
            // the message about the responder would mislead.
            if (!table.contains(id)) {
                mismatch(id, item->tag(), QStringLiteral("the menu sends it and the table has no row"));
                continue;
            }
            // A row saying Absent is checked by this path too: roomOf never answers Absent, so an
            // item that is listed against the table always differs from it. The opposite case, a
            // row whose item is not listed, is found after the loop.
            const Room expected = table.value(id).rooms[context];
            // The item's own target, where it has one, is handed in with the command; without one
            // the search goes along the focus chain. Leaving the target out would find the text
            // view for style items that are meant for the styles manager.
            platform::Responder* receiver = platform::ResponderChain::targetForAction(id, item->target());
            const Room found = roomOf(receiver, id);
            // The loop goes on after a wrong room, so one item can give further messages about its
            // other registrations and its state.
            if (found != expected)
                mismatch(id, item->tag(),
                    QStringLiteral("answered by %1, the table says %2").arg(nameOf(found), nameOf(expected)));
            // The other registrations of the command along the chain, beyond the one that answers (an item's own
            // target answers from off the chain: every registration on it is another).
            bool beyond = std::find(chain.begin(), chain.end(), receiver) == chain.end();
            // Walks the chain from the focus outwards, with beyond turning true at the responder
            // that answers. Take a chain of text view, pane and window where the pane answers: a
            // registration in the text view is met while beyond is false and reported, one in the
            // window is met afterwards and allowed by shadows. If nothing answers, beyond is true
            // from the start, and since None shadows nothing, any registration found on the chain
            // is reported.
            for (platform::Responder* responder : chain) {
                if (responder == receiver) {
                    // The answering responder is not compared with itself; it only marks the
                    // place.
                    beyond = true;
                } else if (responder->commands().contains(id)) {
                    // This responder's registry does hold the command, so the result is never None
                    // or ToProject. Composition mode met here is Composition, even though the same
                    // object can be ToProject for another command.
                    const Room other = roomOf(responder, id);
                    // A registration nearer the focus than the one that answers is wrong whatever
                    // the rooms are: the search should have stopped there, so shadows is not
                    // asked.
                    if (!beyond)
                        mismatch(id, item->tag(),
                            QStringLiteral("%1 registers it nearer the focus than %2 that answers")
                                .arg(nameOf(other), nameOf(found)));
                    else if (!shadows(found, other))
                        mismatch(id, item->tag(),
                            QStringLiteral("registered twice: by %1 and by %2").arg(nameOf(found), nameOf(other)));
                }
            }
            // The state the registry of the room that answers gives (the project's, for what composition mode passes
            // on), from what the item carries; then the menu's.
            platform::Responder* holder = found == Room::ToProject ? document.get() : receiver;
            // The registry validates a copy and not the item. The copy starts from what the item
            // carries, because a validation may leave check mark and title as they are, and may
            // need the tag or represented object to know which choice the item stands for. It has
            // to be filled before the menu validates the item below, which can change the item's
            // mark and title; taken afterwards, it would start from the menu's result and could
            // hide a difference.
            platform::MenuItemState fromRegistry;
            fromRegistry.state = item->state();
            fromRegistry.title = item->title();
            fromRegistry.tag = item->tag();
            fromRegistry.representedObject = item->representedObject();
            // Stays empty when there is no holder, and an empty result leaves out the comparison
            // below. The call may also write a new mark and title into fromRegistry, which is why
            // that is not const.
            const std::optional<bool> registered
                = holder ? holder->commands().validate(id, fromRegistry) : std::optional<bool>();
            // The menu's own way to the state, run on the real item. It must come after the
            // registry's validation and before fromMenu is read, because it may change the item.
            const bool enabled = item->validatedEnabledState();
            // Only mark and title are copied, the two fields stateText reads.
            platform::MenuItemState fromMenu;
            fromMenu.state = item->state();
            fromMenu.title = item->title();
            if (found == Room::None) {
                // Only the enabled state counts here: with no responder there is no registry whose
                // check mark or title could be compared. A command such as paste with the binder
                // focused takes this path.
                if (enabled)
                    mismatch(id, item->tag(), QStringLiteral("nothing answers it and the menu shows it on"));
            } else if (registered && stateText(*registered, fromRegistry) != stateText(enabled, fromMenu)) {
                // Both states are written out in full, so the message shows whether the enabled
                // state, the mark or the title differs. For a command passed on by composition
                // mode the room reads ToProject, while the state comes from the project's
                // registry.
                mismatch(id, item->tag(),
                    QStringLiteral("the menu gives %1, the registry of %2 %3")
                        .arg(stateText(enabled, fromMenu), nameOf(found), stateText(*registered, fromRegistry)));
            }
        }
        // The opposite direction: the loop above starts from the items and cannot notice a row
        // without one. Without this pass a command that disappeared from the menu would leave its
        // row standing unnoticed. Rows marked Absent for this context are passed over;
        // showCollection, for example, may be missing with no project but has to be listed with
        // the binder focused. The rows come out of a hash, so the order of these messages is not
        // that of the table.
        for (const Row& row : table) {
            // The tag is given as 0 in the message because there is no item to take one from.
            if (row.rooms[context] != Room::Absent && !listed.contains(row.id))
                mismatch(row.id, 0, QStringLiteral("the menu does not list it"));
        }
        return mismatches;
    }

    // Made in SetUp and released in TearDown after the project; it owns the application, its
    // delegate with the main menu, and the document controller that roomOf compares against.
    std::unique_ptr<PLMApplicationShell> shell;
};

// Reads the table by column, one context after the other. The row of undo, for instance, says:
// nothing without a project, the window while the binder or the corkboard has the focus, the text
// view in the editor and in composition mode, and the compile sheet in its own window. Adding,
// removing or moving a menu command means changing its row. An item listed in a context marked
// Absent fails just as one missing from a context that names a room or None.
TEST_F(MenuCommandContexts, EachMenuCommandHasOneHandlerAndTheRegisteredStateInEachContext)
{
    using enum Room;
    namespace id = plmcommand;
    namespace doc = platform::documentcommand;
    // One row per command the main menu sends; the room that answers it in each context.
    // clang-format off
    const Row rows[] = {
        // id, then the room in: no project, binder, focused editor, corkboard, composition, compile window
        {id::orderFrontStandardAboutPanel, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showPreferences, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::importThemes, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::changeAppAppearance, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::changeEditorAppearance, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::terminatePlumener, {App, App, App, App, App, App}},
        {id::newProjectFromTemplate, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {doc::openDocument, {Controller, Controller, Controller, Controller, Controller, Controller}},
        {doc::clearRecentDocuments, {Controller, Controller, Controller, Controller, Controller, Controller}},
        {platform::command::performClose, {None, Window, Window, Window, None, Compile}},
        {id::closePlumenerProject, {None, Window, Window, Window, None, None}},
        {id::closePlumenerProjectAndClearUISettings, {None, Window, Window, Window, None, None}},
        {platform::command::saveDocument, {None, Project, Project, Project, ToProject, Project}},
        {platform::command::saveDocumentAs, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontSaveAsTemplateSheet, {None, Project, Project, Project, ToProject, Project}},
        {id::backupProjectTo, {None, Project, Project, Project, ToProject, Project}},
        {id::backUpAllProjectsNow, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showProjectInFinder, {None, Project, Project, Project, ToProject, Project}},
        {id::importFiles, {None, Project, Project, Project, ToProject, Project}},
        {id::importResearchFilesAsAliases, {None, Project, Project, Project, ToProject, Project}},
        {id::importAndSplitFile, {None, Project, Project, Project, ToProject, Project}},
        {id::importPlainTextScreenplay, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontImportWebPageSheet, {None, Project, Project, Project, ToProject, Project}},
        {id::importPlumenerProject, {None, Project, Project, Project, ToProject, Project}},
        {id::exportFiles, {None, Project, Project, Project, ToProject, Project}},
        {id::exportAsOPML, {None, Project, Project, Project, ToProject, Project}},
        {id::exportOutlinerAsSeparatedValuesFile, {None, Project, Project, Project, ToProject, Project}},
        {id::exportAnnotations, {None, Project, Project, Project, ToProject, Project}},
        {id::exportAsPlumener2Project, {None, Project, Project, Project, ToProject, Project}},
        {id::syncWithMobileDevices, {None, Project, Project, Project, ToProject, Project}},
        {id::syncWithExternalFolder, {None, Project, Project, Project, ToProject, Project}},
        {id::compile, {None, Window, Window, Window, None, None}},
        {id::runPageLayout, {None, Project, Project, Project, ToProject, Project}},
        {id::printDocument, {None, Project, Project, Project, ToProject, Project}},
        {platform::command::undo, {None, Window, Text, Window, Text, Compile}},
        {platform::command::redo, {None, Window, Text, Window, Text, Compile}},
        {platform::command::cut, {None, None, Text, None, Text, None}},
        {platform::command::copy, {None, Window, Text, Window, Text, None}},
        {platform::command::paste, {None, None, Text, None, Text, None}},
        {platform::command::pasteAsPlainText, {None, None, Text, None, Text, None}},
        {id::copyWithoutAnnotationsOrFootnotes, {None, Project, Project, Project, ToProject, Project}},
        {platform::command::deleteSelection, {None, Window, Text, Pane, Text, None}},
        {platform::command::selectAll, {None, None, Text, None, Text, None}},
        {jxcommand::selectCurrent, {None, Window, Text, Window, Text, None}},
        {jxcommand::selectSentence, {None, None, Text, None, Text, None}},
        {jxcommand::selectSentenceWithSpaces, {None, None, Text, None, Text, None}},
        {id::addSelectedTextToAutoCompleteList, {None, Project, Project, Project, ToProject, Project}},
        {id::insertCurrentDate, {None, Project, Project, Project, ToProject, Project}},
        {id::insertAutoNumber, {None, Project, Project, Project, ToProject, Project}},
        {id::insertDraftWordCount, {None, Project, Project, Project, ToProject, Project}},
        {id::insertDraftCharacterCount, {None, Project, Project, Project, ToProject, Project}},
        {id::insertEndnoteMarker, {None, Project, Project, Project, ToProject, Project}},
        {id::insertMediaFileTimeStamp, {None, Project, Project, Project, ToProject, Project}},
        {jxcommand::addCommentAtSelection, {None, Window, Text, Window, Text, None}},
        {jxcommand::addFootnoteAtSelection, {None, Window, Text, Window, Text, None}},
        {jxcommand::orderFrontLinkPanel, {None, Window, Text, Window, Text, None}},
        {id::createPlumenerLink, {None, Window, Window, Window, Composition, None}},
        {jxcommand::performCustomFindPanelAction, {None, Window, Text, Pane, Text, None}},
        {id::centerSelectionInVisibleArea, {None, None, Text, None, Text, None}},
        {id::showProjectSearch, {None, Window, Window, Window, None, None}},
        {id::orderFrontProjectReplaceSheet, {None, Window, Window, Window, None, None}},
        {id::orderFrontFindByFormattingPanel, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontSynopsisFinder, {None, Window, Window, Window, None, None}},
        {platform::command::showGuessPanel, {None, None, Text, None, Text, None}},
        {platform::command::checkSpelling, {None, None, Text, None, Text, None}},
        {id::toggleContinuousSpellCheckingForDocument, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleGrammarCheckingForDocument, {None, Project, Project, Project, ToProject, Project}},
        {jxcommand::lookUpSelectedRangeInGoogle, {None, None, Text, None, Text, None}},
        {id::showNameGenerator, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showQuotations, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::changeViewOrGroupModeFromMenu, {None, Window, Window, Window, None, None}},
        {id::changeDocumentSplit, {None, Window, Window, Window, None, None}},
        {id::switchDocumentsInSplit, {None, Window, Window, Window, None, None}},
        {id::toggleHeaderView, {None, Window, Window, Window, None, None}},
        {id::toggleFooterView, {None, Window, Window, Window, None, None}},
        {id::toggleWrapToPage, {None, Window, Window, Window, Composition, None}},
        {id::toggleTwoUp, {None, Window, Window, Window, Composition, None}},
        {id::toggleShowsInvisibles, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleHidesMarkup, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleTypewriterScrolling, {None, None, Text, None, Text, None}},
        {id::togglePDFPagesMode, {None, None, Pane, Pane, None, None}},
        {id::togglePDFContinuousMode, {None, None, Pane, Pane, None, None}},
        {id::toggleArrangeCorkboardByLabel, {None, Window, Pane, Pane, None, None}},
        {id::changeCorkboardLayout, {None, None, Pane, Pane, None, None}},
        {id::toggleShowLabelsInCorkboards, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowStatusStampsInCorkboards, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowKeywordColorsInCorkboards, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowCardNumbersInCorkboards, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleCorkboardCardNumbersRestartAtSections, {None, Project, Project, Project, ToProject, Project}},
        {id::changeNumberOfIndexCardsAcross, {None, Window, Window, Window, None, None}},
        {id::showCustomCardsAcrossSheet, {None, Window, Window, Window, None, None}},
        {id::toggleShowLabelsInBinder, {None, Project, Project, Project, ToProject, Project}},
        {id::mergeSelectedBinderDocuments, {None, Project, Project, Project, ToProject, Project}},
        {id::takeSnapshotOfCurrentDocument, {None, None, Pane, Pane, None, None}},
        {id::revealInOtherEditor, {None, None, Pane, Pane, None, None}},
        {id::reloadFile, {None, None, Pane, Pane, None, None}},
        {id::chooseExternalEditor, {None, None, Pane, Pane, None, None}},
        {id::showTargetSettingsSheet, {None, None, Pane, Pane, None, None}},
        {id::openFocussedDocumentInQuickRef, {None, None, Pane, Pane, None, None}},
        {id::toggleBookmarkFocussedDocument, {None, None, Pane, Pane, None, None}},
        {id::closeSupportingDocumentView, {None, Window, Window, Window, None, None}},
        {id::toggleLineNumbers, {None, Window, Window, Window, Composition, None}},
        {id::toggleLineNumbersInFives, {None, Window, Window, Window, Composition, None}},
        {id::scrollToNextPage, {None, Window, Window, Window, Composition, None}},
        {id::scrollToPreviousPage, {None, Window, Window, Window, Composition, None}},
        {id::collapseToCurrentLevel, {None, Window, Pane, Pane, None, None}},
        {id::toggleOutlinerCentersContent, {None, None, Pane, Pane, None, None}},
        {id::compareSnapshots, {None, Window, Window, Window, None, None}},
        {id::recapitalizeScript, {None, None, Pane, Pane, None, None}},
        {id::updatePlumenerLinksToUseTargetTitles, {None, Window, Window, Window, Composition, None}},
        {id::simpleDuplicateSelectedItems, {None, Window, Window, Window, None, None}},
        {id::copyDocumentsWithUniqueMainTextToNewFolder, {None, Window, Window, Window, None, None}},
        {id::toggleSelectedDocumentsAsBinderSeparators, {None, Window, Window, Window, None, None}},
        {id::selectExportableSubdocuments, {None, Window, Window, Window, None, None}},
        {id::selectSubgroups, {None, Window, Window, Window, None, None}},
        {id::sortChildrenAscending, {None, Window, Window, Window, None, None}},
        {id::sortChildrenDescending, {None, Window, Window, Window, None, None}},
        {id::shuffleChildren, {None, Window, Window, Window, None, None}},
        {id::sortCollectionByBinderOrder, {None, Window, Window, Window, None, None}},
        {id::addSelectionToBookmarks, {None, Window, Window, Window, None, None}},
        {id::removeSelectionFromBookmarks, {None, Window, Window, Window, None, None}},
        {id::addBinderOrSearchSelectionToBookmarks, {None, Window, Window, Window, None, None}},
        {id::removeBinderOrSearchSelectionFromBookmarks, {None, Window, Window, Window, None, None}},
        {id::appendSynopsesToMainText, {None, Window, Window, Window, None, None}},
        {id::autoGenerateSynopsesOfSelectedDocuments, {None, Window, Window, Window, None, None}},
        {id::clearDocumentSynopses, {None, Window, Window, Window, None, None}},
        {id::clearDocumentTitles, {None, Window, Window, Window, None, None}},
        {id::copyDocumentLink, {None, Window, Window, Window, None, None}},
        {id::copyDocumentLinkFromBinder, {None, Window, Window, Window, None, None}},
        {id::copyAsPlumenerLinksToC, {None, Window, Window, Window, None, None}},
        {id::copyTitledDocumentsAsPlumenerLinksToC, {None, Window, Window, Window, None, None}},
        {id::copyAsStructuredPlumenerLinksList, {None, Window, Window, Window, None, None}},
        {id::copyTitledDocumentsAsStructuredPlumenerLinksList, {None, Window, Window, Window, None, None}},
        {id::copyTextOfSelectedDocuments, {None, Window, Window, Window, None, None}},
        {id::changeMediaOrAliasSourceLocation, {None, Window, Window, Window, None, None}},
        {id::goToRandomBinderDocument, {None, Window, Window, Window, None, None}},
        {id::revealInBinder, {None, Window, Window, Window, Composition, None}},
        {id::revealDraftFolder, {None, Window, Window, Window, None, None}},
        {id::nextContainer, {None, Window, Window, Window, None, None}},
        {id::previousContainer, {None, Window, Window, Window, None, None}},
        {id::toggleHoistBinder, {None, Window, Window, Window, None, None}},
        {id::toggleBinderSelectionModeLoadsNonGroupsInOtherEditor, {None, Window, Window, Window, None, None}},
        {id::toggleLockBinderDocGroupViewMode, {None, Window, Window, Window, None, None}},
        {id::toggleLockInspector, {None, Window, Window, Window, None, None}},
        {id::clearNavigationHistory, {None, Window, Window, Window, None, None}},
        {id::stepMediaBackward, {None, Window, Window, Window, None, None}},
        {id::stepMediaForward, {None, Window, Window, Window, None, None}},
        {id::toggleBacktrack, {None, Window, Window, Window, None, None}},
        {id::zoomToFitScreen, {None, Window, Window, Window, None, None}},
        {jxcommand::insertLinkedImageToFile, {None, Window, Text, Window, Text, None}},
        {id::convertInlineAnnotationsToMarginCommentsInSelection, {None, None, Text, None, Text, None}},
        {id::convertMarginCommentsToInlineAnnotationsInSelection, {None, None, Text, None, Text, None}},
        {id::convertInlineFootnotesToMarginFootnotesInSelection, {None, None, Text, None, Text, None}},
        {id::convertMarginFootnotesToInlineFootnotesInSelection, {None, None, Text, None, Text, None}},
        {id::preserveFormattingOfSelectedText, {None, None, Text, None, Text, None}},
        {id::makeFormattingDefault, {None, None, Text, None, Text, None}},
        {id::markRevised, {None, None, Text, None, Text, None}},
        {id::unmarkAllRevisionsInSelection, {None, None, Text, None, Text, None}},
        {id::insertSceneBreak, {None, None, Text, None, Text, None}},
        {jxcommand::insertImageFromFile, {None, Window, Text, Window, Text, None}},
        {id::expandSelectionToEncloseAllMarkUp, {None, None, Text, None, Text, None}},
        {id::completeDocumentTitle, {None, None, Text, None, Text, None}},
        {platform::command::pasteRuler, {None, None, Text, None, Text, None}},
        {id::toggleSmartQuotesForDocument, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleSmartDashesForDocument, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleUsesVerticalTextLayout, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleEditPlumeningsTitles, {None, Project, Project, Project, ToProject, Project}},
        {id::togglePlumeningsTitlesForGroupsOnly, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleCorkboardDrawsBlankCardsAsGhosts, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleCorkboardSnapsToGrid, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowsBinderSubdocumentsCount, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowsInspectorFootnoteNumbering, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowLabelsInIcons, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleTintIndexCardsWithLabelColor, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleTintOutlinerRowsWithLabelColor, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleShowLabelColorsInPlumenings, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleFullWidthBinderLabels, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleFullScreenCompositionMode, {None, Project, Project, Project, Composition, Project}},
        {jxcommand::toggleFullScreen, {None, Window, Window, Window, FullScreen, None}},
        {id::toggleBinder, {None, Window, Window, Window, None, None}},
        {id::toggleInspector, {None, Window, Window, Window, Composition, None}},
        {id::toggleFormatBar, {None, Window, Window, Window, None, None}},
        {id::insertNewCollection, {None, Window, Window, Window, None, None}},
        {id::deleteCurrentCollection, {None, Window, Window, Window, None, None}},
        {id::removeSelectedDocumentsFromCollection, {None, Window, Window, Window, None, None}},
        {id::sortCurrentCollectionAscending, {None, Window, Window, Window, None, None}},
        {id::sortCurrentCollectionDescending, {None, Window, Window, Window, None, None}},
        {id::sortCurrentCollectionIntoBinderOrder, {None, Window, Window, Window, None, None}},
        {id::shuffleCurrentCollection, {None, Window, Window, Window, None, None}},
        {id::convertSearchCollectionToStandardCollection, {None, Window, Window, Window, None, None}},
        {id::nextCollection, {None, Window, Window, Window, None, None}},
        {id::previousCollection, {None, Window, Window, Window, None, None}},
        {id::toggleCollections, {None, Window, Window, Window, None, None}},
        {id::addToNewCollection, {None, Window, Window, Window, None, None}},
        {id::closeCurrentCollection, {None, Window, Window, Window, None, None}},
        {id::toggleOutlinerUsesFixedHeightRows, {None, Window, Pane, Pane, None, None}},
        {id::toggleToolbarShown, {None, Window, Window, Window, None, None}},
        {id::runToolbarCustomizationPalette, {None, Window, Window, Window, None, None}},
        {id::searchUsingToolbarNavigationView, {None, Window, Window, Window, None, None}},
        {jxcommand::zoomIn, {None, Window, Window, Window, Composition, None}},
        {jxcommand::zoomOut, {None, Window, Window, Window, Composition, None}},
        {id::goToPreviousBinderDocument, {None, Window, Window, Window, Composition, None}},
        {id::goToNextBinderDocument, {None, Window, Window, Window, Composition, None}},
        {id::goToBinderDocumentInCurrentPath, {None, Window, Window, Window, None, None}},
        {id::goToSelectedDocuments, {None, Window, Window, Window, Composition, None}},
        {id::revealSearchOrCollectionSelectionInBinder, {None, Window, Window, Window, None, None}},
        {id::changeBinderSelectionMode, {None, Window, Window, Window, None, None}},
        {id::clearAllNavigationOptions, {None, Window, Window, Window, None, None}},
        {id::showDescendantsOnCorkboard, {None, Window, Window, Window, None, None}},
        {id::toggleSelectionAffectsOtherEditor, {None, Window, Pane, Pane, None, None}},
        {id::openInEditor, {None, Window, Window, Window, None, None}},
        {id::openInOtherEditor, {None, Window, Window, Window, None, None}},
        {id::openAsQuickReference, {None, Window, Pane, Pane, Composition, None}},
        {id::openInCopyholder, {None, Window, Window, Window, None, None}},
        {id::openInExternalEditor, {None, Window, Pane, Pane, None, None}},
        {id::openInQuickLook, {None, Window, Pane, Pane, None, None}},
        {id::openURLInBrowser, {None, Window, Window, Window, None, None}},
        {id::loadExportableDescendantsOfGroup, {None, Window, Window, Window, None, None}},
        {id::toggleLockedInPlace, {None, Window, Window, Window, None, None}},
        {id::navigateOtherDocumentBack, {None, Window, Window, Window, None, None}},
        {id::navigateOtherDocumentForward, {None, Window, Window, Window, None, None}},
        {id::scrollOtherEditorPageUp, {None, Window, Window, Window, None, None}},
        {id::scrollOtherEditorPageDown, {None, Window, Window, Window, None, None}},
        {id::otherEditorGoToPreviousPage, {None, Window, Window, Window, None, None}},
        {id::otherEditorGoToNextPage, {None, Window, Window, Window, None, None}},
        {id::changeCopyholderPosition, {None, Window, Window, Window, None, None}},
        {id::closeDockedQuickReferencePane, {None, Window, Window, Window, None, None}},
        {id::navigateToNextView, {None, Window, Window, Window, Composition, None}},
        {id::navigateToView, {None, Window, Window, Window, None, None}},
        {id::changeInspectorViewMode, {None, Window, Window, Window, Composition, None}},
        {id::playOrPauseMedia, {None, Window, Window, Window, None, None}},
        {id::addNewTextItem, {None, Window, Pane, Pane, Composition, None}},
        {id::addNewGroupItem, {None, Window, Pane, Pane, Composition, None}},
        {id::changeDefaultChildTemplateForGroup, {None, Window, Window, Window, None, None}},
        {id::toggleProjectTargets, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontProjectStatisticsSheet, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontWritingHistorySheet, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleProjectKeywords, {None, Project, Project, Project, ToProject, Project}},
        {id::showProjectBookmarks, {None, Project, Project, Project, ToProject, Project}},
        {id::showProjectBookmarksAsQuickReference, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleProjectAsFavorite, {None, Project, Project, Project, ToProject, Project}},
        {id::showProjectSettings, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontSnapshotsSheet, {None, Project, Project, Project, ToProject, Project}},
        {id::createClippingFromClipboard, {None, Window, Window, Window, None, None}},
        {id::appendClipboardToDocument, {None, Window, Window, Window, None, None}},
        {id::appendClipboardToNotes, {None, Window, Window, Window, None, None}},
        {id::closeAllBinderDocuments, {None, Project, Project, Project, ToProject, Project}},
        {id::takeSnapshotsOfSelection, {None, Project, Project, Project, ToProject, Project}},
        {id::takeTitledSnapshotsOfSelection, {None, Project, Project, Project, ToProject, Project}},
        {id::changeSnapshotComparisonGranularity, {None, Window, Window, Window, None, None}},
        {id::nextSnapshotChange, {None, Window, Window, Window, None, None}},
        {id::previousSnapshotChange, {None, Window, Window, Window, None, None}},
        {id::convertBetweenGroupAndText, {None, Window, Pane, Pane, None, None}},
        {id::convertWebOrPDFDocumentToText, {None, Project, Project, Project, ToProject, Project}},
        {id::convertFormatOfSelectedDocuments, {None, Window, Window, Window, None, None}},
        {id::group, {None, Window, Pane, Pane, None, None}},
        {id::ungroup, {None, Window, Pane, Pane, None, None}},
        {id::deleteSelectedItems, {None, Window, Pane, Pane, None, None}},
        {id::emptyTrash, {None, Window, Window, Window, None, None}},
        {id::moveBinderDocumentsUp, {None, Window, Window, Window, None, None}},
        {id::moveBinderDocumentsDown, {None, Window, Window, Window, None, None}},
        {id::moveBinderDocumentsLeft, {None, Window, Window, Window, None, None}},
        {id::moveBinderDocumentsRight, {None, Window, Window, Window, None, None}},
        {platform::command::orderFrontFontPanel, {None, None, Text, None, Text, None}},
        {jxcommand::changeFontTrait, {None, None, Text, None, Text, None}},
        {platform::command::underline, {None, None, Text, None, Text, None}},
        {jxcommand::strikethrough, {None, None, Text, None, Text, None}},
        {jxcommand::orderFrontFontForegroundColorPanel,
            {Delegate, Delegate, Text, Delegate, Text, Delegate}},
        {jxcommand::orderFrontFontBackgroundColorPanel, {None, Window, Text, Window, Text, None}},
        {jxcommand::toggleHighlightTextSelection, {None, Window, Window, Window, Composition, None}},
        {jxcommand::changeKeepWithNext, {None, None, Text, None, Text, None}},
        {jxcommand::toggleKWNCanSplit, {None, None, Text, None, Text, None}},
        {jxcommand::moveParagraphsUp, {None, None, Text, None, Text, None}},
        {jxcommand::moveParagraphsDown, {None, None, Text, None, Text, None}},
        {jxcommand::orderFrontIndentsAndTabsPanel, {None, None, Text, None, Text, None}},
        {jxcommand::sortParagraphs, {None, None, Text, None, Text, None}},
        {jxcommand::uppercaseSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::lowercaseSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::titleCaseSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::smallCapsSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::removeSmallCapsFromSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::educateQuotesInSelectedRanges, {None, Window, Text, Window, Text, None}},
        {jxcommand::straightenQuotesInSelectedRanges, {None, Window, Text, Window, Text, None}},
        {jxcommand::inlineAnnotationFromSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::inlineFootnoteFromSelectedText, {None, None, Text, None, Text, None}},
        {jxcommand::increaseIndents, {None, None, Text, None, Text, None}},
        {jxcommand::decreaseIndents, {None, None, Text, None, Text, None}},
        {jxcommand::changeListStyleFromMenu, {None, None, Text, None, Text, None}},
        {jxcommand::cycleListStyle, {None, None, Text, None, Text, None}},
        {jxcommand::orderFrontListPanel, {None, None, Text, None, Text, None}},
        {jxcommand::orderFrontNewStyleFromSelectionSheet, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::copyStyle, {None, Styles, Styles, Styles, Text, Styles}},
        {jxcommand::pasteStyle, {None, Styles, Styles, Styles, Text, Styles}},
        {jxcommand::selectCurrentStyleRange, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::selectAllTextWithCurrentStyle, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::selectNextTextWithSameStyle, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::selectPreviousTextWithSameStyle, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::selectSimilarFormatting, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::showStylesPanel, {None, Styles, Styles, Styles, None, Styles}},
        {jxcommand::importStyles, {None, Project, Project, Project, ToProject, Project}},
        {id::changeTextMode, {None, Window, Pane, Pane, Composition, None}},
        {id::orderFrontScriptSettingsPanel, {None, Project, Project, Project, ToProject, Project}},
        {id::orderFrontConvertScriptFormatSheet, {None, Project, Project, Project, ToProject, Project}},
        {id::changeScriptSettings, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleStylesPanel, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showScriptElementsPopupMenu, {None, None, Pane, Pane, None, None}},
        {id::setRevisionMode, {None, Project, Project, Project, ToProject, Project}},
        {platform::command::performMiniaturize, {None, Window, Window, Window, None, Compile}},
        {id::performZoom, {None, Window, Window, Window, None, None}},
        {id::floatWindow, {None, Window, Window, Window, None, None}},
        {id::toggleFloatQuickReferencePanels, {None, Project, Project, Project, ToProject, Project}},
        {id::toggleScratchPad, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::orderFrontLayoutsPanel, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::loadBuiltInLayout, {None, Window, Window, Window, None, None}},
        {platform::command::arrangeInFront, {App, App, App, App, App, App}},
        {id::showHelp, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showHelpManual, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showListOfPlaceholderTags, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::openTutorial, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::resetTutorial, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::goToSupportPage, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::goToUserForums, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::goToReleaseNotesWebPage, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::goToPlumenerWebPage, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::goToHomePage, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::showNewsletterPanel, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::openBibliographyManager, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::orderFrontAuthorizedPathsPanel, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::revealApplicationSupportFolder, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {id::insertImageLinkedToFileFromMenu, {Absent, None, Text, None, Text, None}},
        {id::appendSelectionToBinderDocument, {Absent, Project, Project, Project, Absent, Project}},
        {id::showCollection, {Absent, Window, Window, Window, Absent, None}},
        {id::toggleOutlinerColumnVisible, {Absent, Window, Pane, Pane, Absent, None}},
        {id::toggleOutlinerShowsTitlesOnly, {Absent, Window, Pane, Pane, Absent, None}},
        {id::toggleOutlinerHidesIcons, {Absent, Window, Pane, Pane, Absent, None}},
        {id::toggleOutlinerShowsNumbersWithTitles, {Absent, Window, Pane, Pane, Absent, None}},
        {id::toggleOutlinerShowsKeywordsAsColorChips, {Absent, Window, Pane, Pane, Absent, None}},
        {id::goToCollection, {Absent, Window, Pane, Pane, Absent, None}},
        {id::goToBinderDocument, {Absent, Window, Window, Window, Absent, None}},
        {id::openBinderDocumentAsQuickReference, {Absent, Project, Project, Project, Absent, Project}},
        {id::moveBinderDocumentsTo, {Absent, Window, Window, Window, Absent, None}},
        {id::copyBinderDocumentsTo, {Absent, Window, Window, Window, Absent, None}},
        {id::clearCustomIconForSelectedBinderDocument, {Absent, Project, Project, Project, Absent, Project}},
        {id::orderFrontUnicodeIconSheet, {Absent, Project, Project, Project, Absent, Project}},
        {id::orderFrontIconManagerSheet, {Absent, Project, Project, Project, Absent, Project}},
        {id::addCustomIconForSelectedBinderDocument, {Absent, Project, Project, Project, Absent, Project}},
        {jxcommand::applyStyle, {Absent, Styles, Styles, Styles, Absent, Styles}},
        {jxcommand::redefineStyleFromSelection, {Absent, Styles, Styles, Styles, Absent, Styles}},
        {jxcommand::deleteStyle, {Absent, Styles, Styles, Styles, Absent, Styles}},
        {id::changeCurrentScriptElement, {Absent, None, Pane, Pane, None, None}},
        {id::goToVideoTutorials, {Delegate, Delegate, Delegate, Delegate, Delegate, Delegate}},
        {jxcommand::changeBackgroundColorFromMenu, {Absent, Absent, Text, Absent, Text, Absent}},
        {jxcommand::insertNoBreakSpace, {None, None, Text, None, Text, None}},
        {jxcommand::insertWordJoinerCharacter, {None, None, Text, None, Text, None}},
        {jxcommand::insertHorizontalLine, {None, None, Text, None, Text, None}},
        {jxcommand::changeUnderlineStyle, {None, None, Text, None, Text, None}},
        {jxcommand::deleteStruckthroughText, {None, None, Text, None, Text, None}},
        {jxcommand::removeAllTabStops, {None, None, Text, None, Text, None}},
        {jxcommand::sortTextTableRows, {None, None, Text, None, Text, None}},
        {jxcommand::renumberParagraphs, {None, None, Text, None, Text, None}},
        {jxcommand::convertToMarkdown, {None, None, Text, None, Text, None}},
        {jxcommand::convertFromMarkdown, {None, None, Text, None, Text, None}},
        {jxcommand::convertMultipleSpacesToSingleSpace, {None, None, Text, None, Text, None}},
        {jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks, {None, None, Text, None, Text, None}},
        {jxcommand::stripLeadingTabs, {None, None, Text, None, Text, None}},
        {jxcommand::increaseFirstLineIndent, {None, None, Text, None, Text, None}},
        {jxcommand::decreaseFirstLineIndent, {None, None, Text, None, Text, None}},
        {jxcommand::increaseHangingIndent, {None, None, Text, None, Text, None}},
        {jxcommand::decreaseHangingIndent, {None, None, Text, None, Text, None}},
        {jxcommand::increaseTailIndent, {None, None, Text, None, Text, None}},
        {jxcommand::decreaseTailIndent, {None, None, Text, None, Text, None}},
        {jxcommand::copyAsHTML, {None, None, Text, None, Text, None}},
        {jxcommand::copyAsBasicHTMLUsingP, {None, None, Text, None, Text, None}},
        {jxcommand::copyAsBasicHTMLUsingBr, {None, None, Text, None, Text, None}},
        {jxcommand::copyAsMarkdown, {None, None, Text, None, Text, None}},
        {jxcommand::orderFrontLinguisticFocusPanel, {None, None, Text, None, Text, None}},
        {platform::command::copyFont, {None, None, Text, None, Text, None}},
        {platform::command::pasteFont, {None, None, Text, None, Text, None}},
        {platform::command::copyRuler, {None, None, Text, None, Text, None}},
    };
    // clang-format on
    QHash<platform::CommandId, Row> table;
    // Turns the rows into a lookup by command.
    for (const Row& row : rows) {
        // Tested before inserting, because insert replaces the value of an existing key: a second
        // row for a command would silently win over the first. The check does not stop the test,
        // so several doubled rows are named in one run.
        EXPECT_FALSE(table.contains(row.id)) << "two rows for " << row.id.name().toStdString();
        table.insert(row.id, row);
    }
    // Runs the check for one context and reports its mismatches as one failure, one to a line. The
    // failure is not fatal, so the contexts that follow are still checked. The caller has to have
    // the focus where the context wants it beforehand.
    const auto expectNoMismatch = [&](Context context) {
        const QStringList mismatches = check(context, table);
        EXPECT_TRUE(mismatches.isEmpty())
            << contextNames[context] << ":\n  " << mismatches.join(QStringLiteral("\n  ")).toStdString();
    };

    // Has to come first: once the window is open, the project is there for the rest of the test.
    // In this column only application-wide rooms appear (Delegate, Controller and App), besides
    // None and Absent.
    expectNoMismatch(NoProject);

    openWindow();
    // The fixture makes the project by itself, without the document controller, so the shell has
    // to be told that this project is open. Menus that depend on the open projects would otherwise
    // be filled as if there were none.
    shell->documentController().addDocument(document);
    // The one main pane serves the binder, corkboard and editor contexts; only its documents and
    // view mode are changed between them.
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    QWidget* window = controller->window();
    // Brings the project window to the front and gives the widget the keyboard. An ASSERT inside
    // the lambda returns from the lambda alone, so after a failed wait the test goes on and the
    // check that follows reports from wherever the focus is.
    const auto focus = [&](QWidget* widget) {
        window->activateWindow();
        // The chain begins at the widget that has the application's focus, and a widget only gets
        // that in an active window; window activation arrives later, through the event loop.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Given anew, as a click gives it (the binder has it from the opening, before the project was added).
        widget->clearFocus();
        widget->setFocus(Qt::OtherFocusReason);
        // Focus may be passed on to a child or settle a moment later, so the wait asks for this
        // very widget and not merely for some focus inside the window.
        ASSERT_TRUE(waitUntil([&] { return window->focusWidget() == widget; }));
    };
    // A selection is needed before the focus is set, so that the commands acting on binder
    // documents have something to act on when they are validated.
    selectInBinder({QStringLiteral("s1")});
    focus(&binder());
    // The editor follows the binder's selection (a moment later while the binder has the keyboard).
    ASSERT_TRUE(
        waitUntil([&] { return pane.binderDocuments() == PLMBinderDocumentList {item(QStringLiteral("s1"))}; }));
    // Checked only after the editor has caught up. A document loaded in the middle of the pass
    // could change states between the registry's validation and the menu's.
    expectNoMismatch(Binder);

    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    // The Chapter is shown in another view mode, which makes the corkboard the pane's current
    // view. The view is therefore asked for after the mode is set; one taken earlier would belong
    // to the previous mode.
    pane.setEditorViewMode(2);
    focus(pane.currentView());
    // With a card view focused there is no text view on the chain: cut and paste have None in this
    // column, while group and addNewTextItem are answered by the pane.
    expectNoMismatch(Corkboard);

    // Back to the single text from the binder context, since the editor's text view is wanted now
    // and not the Chapter's cards.
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    pane.setEditorViewMode(0);
    // The text view appears some time after the mode is set. It is tested for null before it is
    // asked for its visibility, and the wait ensures that the focus call below gets a view that
    // exists and can take the keyboard.
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    focus(pane.firstTextView());
    // The column with the most shadowing: the text view stands in front of its pane and the
    // window, and the style items go to the styles manager, off the chain. Most of what shadows
    // allows is needed here.
    expectNoMismatch(Editor);

    // Composition mode on two texts, its text focused.
    enterWith({QStringLiteral("s1")});
    // Set on the running composition mode, which was entered with the first text alone.
    composition().setBinderDocuments(items({QStringLiteral("s1"), QStringLiteral("s2")}));
    QWidget* compositionWindow = composition().compositionWindow();
    ASSERT_TRUE(compositionWindow);
    // Composition mode has a window of its own. It has to be the active one, or the chain would
    // still begin in the project window and the check would read the editor's column.
    compositionWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(compositionWindow));
    // The focus lambda is not used here, as it works on the project window; composition mode is
    // expected to have put the focus into its text by itself. The column depends on it: Text is
    // named there for undo, copy and many more, and without this assertion a stray focus would
    // show as a long list of mismatches.
    ASSERT_TRUE(dynamic_cast<platform::TextView*>(platform::ResponderChain::firstResponderWidget()));
    // Here the window's commands go unanswered and the project's arrive by way of the composition
    // controller, so the project's rows read ToProject. A row that reads Composition demands that
    // the controller's own registry holds the command.
    expectNoMismatch(CompositionMode);
    // Left without the fade, and the wait below lets it finish. A composition window still on
    // screen could keep the keyboard from the compile sheet.
    composition().closeWithoutFade();
    ASSERT_TRUE(waitUntil([&] { return !composition().isShowing(); }));

    // The last context, as the sheet is not closed again in the test; TearDown does that.
    document->orderFrontCompileDraftSheet();
    ASSERT_TRUE(document->compileDraftSheetController());
    QWidget* sheet = document->compileDraftSheetController()->window();
    ASSERT_TRUE(sheet);
    sheet->activateWindow();
    // The sheet must be active before its focus is examined, for the same reason as with the other
    // windows.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    // Its list of formats takes the focus as it opens.
    ASSERT_TRUE(waitUntil([&] { return sheet->focusWidget() && sheet->focusWidget() == QApplication::focusWidget(); }));
    // From the sheet the project is still reached, but the project window's controller is not:
    // saveDocument stays with Project, the compile command itself has None, and undo and
    // performClose are answered by the sheet's own controller.
    expectNoMismatch(CompileWindow);
}
