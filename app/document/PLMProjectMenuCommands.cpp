// The project's own menu commands: the snapshot of the project and its focused text view that their validation
// reads (the project window adds its part), and the project options, bookmark, favourite, snapshot, backup and
// project settings commands it runs.
#include "framework/foundation/JXCommandIds.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectBackups.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/document/PLMProjectSnapshots.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace plmprojectmenucommands {

// The project options the document toggles itself, by command.
struct OptionToggle {
    const platform::CommandId& id;
    PLMDisplayOption option;
};
// Registration walks this table, so a new row is enough to make a command that flips its option.
// Both columns matter: a row with the wrong option would register without complaint and toggle
// that other option.
const OptionToggle optionToggles[] {
    {plmcommand::toggleContinuousSpellCheckingForDocument, PLMDisplayOption::ContinuousSpellChecking},
    {plmcommand::toggleGrammarCheckingForDocument, PLMDisplayOption::GrammarChecking},
    {plmcommand::toggleSmartQuotesForDocument, PLMDisplayOption::AutomaticQuoteSubstitution},
    {plmcommand::toggleSmartDashesForDocument, PLMDisplayOption::AutomaticDashSubstitution},
    {plmcommand::toggleUsesVerticalTextLayout, PLMDisplayOption::UsesVerticalTextLayout},
    {plmcommand::toggleShowsBinderSubdocumentsCount, PLMDisplayOption::ShowsBinderSubdocumentsCount},
    {plmcommand::toggleShowsInspectorFootnoteNumbering, PLMDisplayOption::ShowsInspectorFootnoteNumbering},
    {plmcommand::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering,
        PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering},
    {plmcommand::toggleShowLabelsInCorkboards, PLMDisplayOption::ShowLabelsInCorkboards},
    {plmcommand::toggleShowLabelsInBinder, PLMDisplayOption::ShowLabelsInBinder},
    {plmcommand::toggleShowLabelsInIcons, PLMDisplayOption::ShowLabelsInIcons},
    {plmcommand::toggleTintIndexCardsWithLabelColor, PLMDisplayOption::TintIndexCardsWithLabelColor},
    {plmcommand::toggleTintOutlinerRowsWithLabelColor, PLMDisplayOption::TintOutlinerRowsWithLabelColor},
    {plmcommand::toggleShowLabelColorsInPlumenings, PLMDisplayOption::ShowLabelColorsInPlumenings},
    {plmcommand::toggleFullWidthBinderLabels, PLMDisplayOption::UsesFullWidthBinderLabels},
    {plmcommand::toggleShowCardNumbersInCorkboards, PLMDisplayOption::ShowCardNumbersInCorkboards},
    {plmcommand::toggleShowKeywordColorsInCorkboards, PLMDisplayOption::ShowKeywordColorsInCorkboards},
    {plmcommand::toggleShowStatusStampsInCorkboards, PLMDisplayOption::ShowStatusStampsInCorkboards},
    {plmcommand::toggleCorkboardCardNumbersRestartAtSections, PLMDisplayOption::CorkboardCardNumbersRestartAtSections},
    {plmcommand::toggleCorkboardDrawsBlankCardsAsGhosts, PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts},
    {plmcommand::toggleCorkboardSnapsToGrid, PLMDisplayOption::CorkboardSnapsToGrid},
};

} // namespace plmprojectmenucommands

// Parts holds references, so copying it here copies no owner: the display options, main window
// state, snapshots and backups must outlive this object. The import and export controllers come as
// a reference to their owning pointer, so the pointer may still be empty now and be filled later.
PLMProjectMenuCommands::PLMProjectMenuCommands(PLMProjectPort& project, Parts parts, Hooks hooks)
    : m_project(project)
    , m_parts(parts)
    , m_hooks(std::move(hooks))
{
}

// The main window's state locks a weak pointer and hands out the bare address, keeping no hold.
// Use the result at once and ask again next time; it is null without a main window.
PLMDocumentWindowCommandsPort* PLMProjectMenuCommands::windowCommands() const
{
    return m_parts.mainWindow.windowCommands();
}

PLMProjectCommandState PLMProjectMenuCommands::validationState(
    const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item) const
{
    // A provider replaces the live snapshot entirely. An empty std::function tests false, so
    // setting nullptr brings the live one back.
    return m_commandStateProvider ? m_commandStateProvider(needs, item) : commandValidationState(needs, item);
}

// Fills one state from the top down: project options, user defaults, facts about the project, the
// costly answers asked for, the item the menu sender stands for, then the focused view. The
// window's part runs last on the same state. A field no step sets keeps the default that
// PLMProjectCommandState gives it.
PLMProjectCommandState PLMProjectMenuCommands::commandValidationState(
    const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item) const
{
    PLMProjectCommandState state;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();

    // The project's options.
    state.continuousSpellChecking = m_parts.displayOptions.isContinuousSpellCheckingEnabled();
    state.grammarChecking = m_parts.displayOptions.isGrammarCheckingEnabled();
    state.smartQuotes = m_parts.displayOptions.isAutomaticQuoteSubstitutionEnabled();
    state.smartDashes = m_parts.displayOptions.isAutomaticDashSubstitutionEnabled();
    // The title, invisibles and markup settings come from the display port; the options around
    // them come from m_parts.displayOptions.
    state.editPlumeningsShowsTitles = PLMProjectDisplayPort::of(m_project).editPlumeningsShowsTitles();
    state.plumeningsTitlesForGroupsOnly
        = PLMProjectDisplayPort::of(m_project).textDisplayOptions().onlyShowsPlumeningsTitlesGroups;
    state.usesVerticalTextLayout = m_parts.displayOptions.usesVerticalTextLayout();
    state.showsBinderSubdocumentsCount = m_parts.displayOptions.showsBinderSubdocumentsCount();
    state.showsPromptBeforeUpdatingInspectorFootnoteNumbering
        = m_parts.displayOptions.showsPromptBeforeUpdatingInspectorFootnoteNumbering();
    state.showsInspectorFootnoteNumbering = m_parts.displayOptions.showsInspectorFootnoteNumbering();
    state.showsInvisibles = PLMProjectDisplayPort::of(m_project).showsInvisibles();
    state.hidesMarkup = PLMProjectDisplayPort::of(m_project).hidesMarkup();
    state.showCardNumbersInCorkboards = m_parts.displayOptions.showCardNumbersInCorkboards();
    state.corkboardDrawsBlankCardsAsGhosts = m_parts.displayOptions.corkboardDrawsBlankCardsAsGhosts();
    state.corkboardSnapsToGrid = m_parts.displayOptions.corkboardSnapsToGrid();
    state.disableSmartQuotesInScriptMode = defaults.boolForKey(QStringLiteral("PLMDisableSmartQuotesInScriptMode"));
    state.disableSmartDashesInScriptMode
        = defaults.boolForKey(QStringLiteral("PLMDisableSmartHyphensAndEllipsesInScriptMode"));
    const QString backupFolder = defaults.stringForKey(PLMAutomaticBackupPath);
    // True when the project's address is a local file, a backup path is set and that path is an
    // existing folder. The tests stop at the first failure, so the disk is asked last.
    state.backupFolderExists = PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().isLocalFile()
        && !backupFolder.isEmpty() && QFileInfo(backupFolder).isDir();
    state.bookmarksCommandWillHideBookmarks = m_hooks.willShowBookmarksCommandHideBookmarks();
    state.projectIsInFavorites
        = PLMApplicationPort::isProjectInFavorites(PLMProjectDocumentPort::of(m_project).platformDocument());
    state.stylesManagerHasTextView = PLMProjectModelsPort::of(m_project).stylesManager().firstTextView() != nullptr;
    // These answers are worked out only for the commands that read them.
    const unsigned costly = needs.costlyAnswers;
    // Each answer is a bit in the mask. A bit that is not set leaves its field at the default, so
    // a rule that reads canTakeSnapshots must ask for SnapshotsAnswer in its needs, or it decides
    // on a value nobody worked out.
    if (costly & PLMProjectCommandValidation::SnapshotsAnswer)
        state.canTakeSnapshots = m_parts.snapshots.canTakeSnapshots();
    if (costly & PLMProjectCommandValidation::FolderSyncAnswer)
        state.canSyncFolderImmediately = m_parts.importExport->canSyncWithExternalFolderImmediately();
    if (costly & PLMProjectCommandValidation::ScriptFormatsAnswer)
        state.canConvertScriptFormats = m_hooks.canConvertScriptFormats();
    // An item without a binder document skips this and leaves the field alone. A text item passes,
    // and so does another type with children: a folder holding two items passes, an image with
    // none does not.
    if (const PLMBinderDocumentPointer sent
        = PLMProjectMenusPort::of(m_project).binderDocumentForRepresentedObject(item.representedObject))
        state.senderBinderDocumentTakesAppendedText = sent->isTextType() || sent->childCount() > 0;

    // The key window and the first responder, as far as a text view tells; the project window adds its part.
    const QWidget* keyWindow = QApplication::activeWindow();
    // With no active Qt window the project's window counts as key. With one, this starts false and
    // is left to the window's part below.
    state.keyWindowIsProjectWindow = !keyWindow;
    state.canFloatQuickReferencePanels = true;
    QWidget* firstResponder = platform::ResponderChain::firstResponderWidget();
    // A window that is its own first responder, with no focus widget inside, means that nothing is
    // focused. Without this it would be reported below as a focused View.
    if (firstResponder && keyWindow && firstResponder == keyWindow && !firstResponder->focusWidget())
        firstResponder = nullptr;
    if (auto* textView = dynamic_cast<platform::TextView*>(firstResponder)) {
        state.firstResponder = PLMCommandFirstResponder::TextView;
        state.textViewIsEditable = textView->isEditable();
        const QList<platform::Range> ranges = textView->selectedRanges();
        // Only the first range gives the length, while the line break scan covers them all: ranges
        // of 4 and 7 characters give 4.
        state.selectionLength = ranges.isEmpty() ? 0 : ranges.first().length;
        // The selected characters only: validation runs after every change, and a long text's whole string
        // would be put back in one piece each time.
        const platform::TextStorage* storage = textView->textStorage();
        // Each range is cut to the storage's length before its text is read, so one that reaches
        // past the end asks for no characters beyond it. Without a storage the text is empty and
        // no break is found.
        for (const platform::Range& range : ranges) {
            const QString selected
                = storage ? storage->substring(platform::clampRange(range, storage->length())) : QString();
            // Unicode's line separator (U+2028) and paragraph separator (U+2029) count as breaks
            // like a newline.
            if (selected.contains(QLatin1Char('\n')) || selected.contains(QChar(0x2028))
                || selected.contains(QChar(0x2029)))
                state.selectionHasLineBreak = true;
        }
        // Other kinds of storage leave the field at its default. The replacement text is a sample
        // to ask with, as the answer is about an edit and not just a range.
        if (const auto* joined = dynamic_cast<const JXAggregateTextStorage*>(textView->textStorage()))
            state.joinedTextSelectionIsEditable
                = joined->rangeIsEditable_replacementString(textView->selectedRange(), QStringLiteral("dummy"));
        state.hasSelectedText = state.selectionLength > 0;
    } else if (firstResponder) {
        state.firstResponder = PLMCommandFirstResponder::View;
        // A PDF or web page viewer's selection serves the append commands too.
        if (costly & PLMProjectCommandValidation::AttributedStringSelectionAnswer)
            state.hasSelectedText = m_hooks.hasAttributedStringSelection();
    }

    // Last, so that the window's part finds the fields above filled and can change them,
    // keyWindowIsProjectWindow among them. Without a window the state stays as worked out here.
    if (PLMDocumentWindowMenusPort* windowMenus = PLMProjectMainWindowPort::of(m_project).documentWindowMenus())
        windowMenus->commandValidationState(needs, item, state);
    return state;
}

// The handlers capture this object, not copies of its parts, so it must live as long as the
// registrar can run them. They look up the project's window, document and hooks when they run, so
// a window made or closed after registration is taken into account.
void PLMProjectMenuCommands::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    // The option is copied into the handler, since the loop's names end with each pass.
    for (const auto& [id, option] : plmprojectmenucommands::optionToggles)
        registrar.add(id, [this, option] { toggleDisplayOption(option); });
    registrar.add(plmcommand::showProjectBookmarks, [this] { m_hooks.showProjectBookmarks(); });
    registrar.add(
        plmcommand::showProjectBookmarksAsQuickReference, [this] { m_hooks.showProjectBookmarksAsQuickReference(); });
    registrar.add(plmcommand::toggleProjectAsFavorite, [this] {
        PLMApplicationPort::toggleProjectInFavorites(PLMProjectDocumentPort::of(m_project).platformDocument());
    });
    // windowCommandsOrBeep has beeped already when it returns null, so there is nothing more to
    // do.
    registrar.add(plmcommand::printCurrentDocument, [this] {
        if (PLMDocumentWindowCommandsPort* window = windowCommandsOrBeep())
            window->printCurrentDocument();
    });
    registrar.add(jxcommand::importStyles, [this] { m_hooks.importStyles(); });

    registrar.add(plmcommand::takeSnapshotsOfSelection, [this] { m_parts.snapshots.takeSnapshotsOfSelection(); });
    registrar.add(
        plmcommand::takeTitledSnapshotsOfSelection, [this] { m_parts.snapshots.takeTitledSnapshotsOfSelection(); });
    registrar.add(plmcommand::closeTakeSnapshotWithTitlePanel,
        [this](QObject* sender) { m_parts.snapshots.closeTakeSnapshotWithTitlePanel(sender); });
    registrar.add(plmcommand::orderFrontSnapshotsSheet, [this] { m_hooks.orderFrontSnapshotsManager(); });
    registrar.add(plmcommand::backUpProjectNow, [this] { m_parts.backups.performAutomaticBackupIfNecessary(false); });
    // Backing up to a chosen folder copies the package from its folder on this machine.
    registrar.add(
        plmcommand::backupProjectTo, [this] { m_hooks.backupProjectTo(); }, {},
        [this](platform::MenuItemState&) {
            // The first of the tests behind backupFolderExists too, but here no preset folder is
            // needed because the user picks one.
            return PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().isLocalFile();
        });
    // The menu's item and the toolbar's Settings button.
    registrar.add({plmcommand::showProjectSettings, plmcommand::orderFrontProjectSettingsSheet},
        [this](QObject*) { m_hooks.orderFrontProjectSettingsSheet(); });
}

void PLMProjectMenuCommands::toggleDisplayOption(PLMDisplayOption option)
{
    // Changed before the post, so an observer that reads the option back gets the new value. The
    // post goes out for options of the corkboard and binder as well; observers can tell them apart
    // by the property name it carries.
    m_parts.displayOptions.toggleDisplayOption(option);
    // The text editors follow the project's text options (smart quotes and dashes, spelling, vertical
    // layout) by this notification, named after the option's property.
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        PLMProjectNotificationObject(m_project),
        {{PLMDocumentTextDisplayOptionKey,
            QString::fromLatin1(PLMProjectDisplayOptions::displayOptionInfo(option).propertyName)}});
}

PLMDocumentWindowCommandsPort* PLMProjectMenuCommands::windowCommandsOrBeep() const
{
    return m_parts.mainWindow.windowCommandsOrBeep();
}
