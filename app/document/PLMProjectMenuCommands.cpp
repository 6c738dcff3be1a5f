// The project's own menu commands: the snapshot of the project and its focused text view that their validation
// reads (the project window adds its part), and the project options, bookmark, favourite, snapshot, backup and
// project settings commands it runs.
#include "app/document/PLMProjectMenuCommands.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectBackups.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/document/PLMProjectObjects.h"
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
#include <QHash>
#include <QSet>
#include <QWidget>

namespace plmcommandvalidation {

const QString backUpToAction = QStringLiteral("backupProjectTo");

// The project options the document toggles itself, by command.
const QHash<QString, PLMDisplayOption>& optionToggles()
{
    static const QHash<QString, PLMDisplayOption> toggles {
        {QStringLiteral("toggleContinuousSpellCheckingForDocument"), PLMDisplayOption::ContinuousSpellChecking},
        {QStringLiteral("toggleGrammarCheckingForDocument"), PLMDisplayOption::GrammarChecking},
        {QStringLiteral("toggleSmartQuotesForDocument"), PLMDisplayOption::AutomaticQuoteSubstitution},
        {QStringLiteral("toggleSmartDashesForDocument"), PLMDisplayOption::AutomaticDashSubstitution},
        {QStringLiteral("toggleUsesVerticalTextLayout"), PLMDisplayOption::UsesVerticalTextLayout},
        {QStringLiteral("toggleShowsBinderSubdocumentsCount"), PLMDisplayOption::ShowsBinderSubdocumentsCount},
        {QStringLiteral("toggleShowsInspectorFootnoteNumbering"), PLMDisplayOption::ShowsInspectorFootnoteNumbering},
        {QStringLiteral("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"),
            PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering},
        {QStringLiteral("toggleShowLabelsInCorkboards"), PLMDisplayOption::ShowLabelsInCorkboards},
        {QStringLiteral("toggleShowLabelsInBinder"), PLMDisplayOption::ShowLabelsInBinder},
        {QStringLiteral("toggleShowLabelsInIcons"), PLMDisplayOption::ShowLabelsInIcons},
        {QStringLiteral("toggleTintIndexCardsWithLabelColor"), PLMDisplayOption::TintIndexCardsWithLabelColor},
        {QStringLiteral("toggleTintOutlinerRowsWithLabelColor"), PLMDisplayOption::TintOutlinerRowsWithLabelColor},
        {QStringLiteral("toggleShowLabelColorsInPlumenings"), PLMDisplayOption::ShowLabelColorsInPlumenings},
        {QStringLiteral("toggleFullWidthBinderLabels"), PLMDisplayOption::UsesFullWidthBinderLabels},
        {QStringLiteral("toggleShowCardNumbersInCorkboards"), PLMDisplayOption::ShowCardNumbersInCorkboards},
        {QStringLiteral("toggleShowKeywordColorsInCorkboards"), PLMDisplayOption::ShowKeywordColorsInCorkboards},
        {QStringLiteral("toggleShowStatusStampsInCorkboards"), PLMDisplayOption::ShowStatusStampsInCorkboards},
        {QStringLiteral("toggleCorkboardCardNumbersRestartAtSections"),
            PLMDisplayOption::CorkboardCardNumbersRestartAtSections},
        {QStringLiteral("toggleCorkboardDrawsBlankCardsAsGhosts"), PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts},
        {QStringLiteral("toggleCorkboardSnapsToGrid"), PLMDisplayOption::CorkboardSnapsToGrid},
    };
    return toggles;
}

const QString showBookmarksAction = QStringLiteral("showProjectBookmarks");
const QString bookmarksAsQuickReferenceAction = QStringLiteral("showProjectBookmarksAsQuickReference");
const QString favoriteAction = QStringLiteral("toggleProjectAsFavorite");
const QString compileAction = QStringLiteral("orderFrontCompileDraftSheet");
const QString printCurrentAction = QStringLiteral("printCurrentDocument");
const QString importStylesAction = QStringLiteral("importStyles");

const QString takeSnapshotsAction = QStringLiteral("takeSnapshotsOfSelection");
const QString takeTitledSnapshotsAction = QStringLiteral("takeTitledSnapshotsOfSelection");
const QString snapshotsManagerAction = QStringLiteral("orderFrontSnapshotsSheet");
const QString backUpNowAction = QStringLiteral("backUpProjectNow");
const QString showProjectSettingsAction = QStringLiteral("showProjectSettings");

} // namespace plmcommandvalidation

PLMProjectMenuCommands::PLMProjectMenuCommands(PLMProjectPort& project, Parts parts, Hooks hooks)
    : m_project(project)
    , m_parts(parts)
    , m_hooks(std::move(hooks))
{
}

PLMDocumentWindowCommandsPort* PLMProjectMenuCommands::windowCommands() const
{
    return m_parts.mainWindow.windowCommands();
}

PLMProjectCommandState PLMProjectMenuCommands::validationState(
    const QString& action, const platform::MenuItemState& item) const
{
    return m_commandStateProvider ? m_commandStateProvider(action, item) : commandValidationState(action, item);
}

PLMProjectCommandState PLMProjectMenuCommands::commandValidationState(
    const QString& action, const platform::MenuItemState& item) const
{
    using namespace plmcommandvalidation;
    PLMProjectCommandState state;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();

    // The project's options.
    state.continuousSpellChecking = m_parts.displayOptions.isContinuousSpellCheckingEnabled();
    state.grammarChecking = m_parts.displayOptions.isGrammarCheckingEnabled();
    state.smartQuotes = m_parts.displayOptions.isAutomaticQuoteSubstitutionEnabled();
    state.smartDashes = m_parts.displayOptions.isAutomaticDashSubstitutionEnabled();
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
    state.backupFolderExists = PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().isLocalFile()
        && !backupFolder.isEmpty() && QFileInfo(backupFolder).isDir();
    state.bookmarksCommandWillHideBookmarks = m_hooks.willShowBookmarksCommandHideBookmarks();
    state.projectIsInFavorites
        = PLMApplicationPort::isProjectInFavorites(PLMProjectDocumentPort::of(m_project).platformDocument());
    state.stylesManagerHasTextView = PLMProjectModelsPort::of(m_project).stylesManager().firstTextView() != nullptr;
    // These answers are worked out only for the commands that read them.
    enum class CostlyAnswer { Snapshots, FolderSync, ScriptFormats };
    static const QHash<QString, CostlyAnswer> costlyAnswers {
        {QStringLiteral("takeSnapshotsOfSelection"), CostlyAnswer::Snapshots},
        {QStringLiteral("takeTitledSnapshotsOfSelection"), CostlyAnswer::Snapshots},
        {QStringLiteral("orderFrontSnapshotsSheet"), CostlyAnswer::Snapshots},
        {QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately"), CostlyAnswer::FolderSync},
        {QStringLiteral("orderFrontConvertScriptFormatSheet"), CostlyAnswer::ScriptFormats},
    };
    if (const auto fill = costlyAnswers.constFind(action); fill != costlyAnswers.cend()) {
        switch (*fill) {
        case CostlyAnswer::Snapshots:
            state.canTakeSnapshots = m_parts.snapshots.canTakeSnapshots();
            break;
        case CostlyAnswer::FolderSync:
            state.canSyncFolderImmediately = m_parts.importExport->canSyncWithExternalFolderImmediately();
            break;
        case CostlyAnswer::ScriptFormats:
            state.canConvertScriptFormats = m_hooks.canConvertScriptFormats();
            break;
        }
    }
    if (const PLMBinderDocumentPointer sent
        = PLMProjectMenusPort::of(m_project).binderDocumentForRepresentedObject(item.representedObject))
        state.senderBinderDocumentTakesAppendedText = sent->isTextType() || sent->childCount() > 0;

    // The key window and the first responder, as far as a text view tells; the project window adds its part.
    const QWidget* keyWindow = QApplication::activeWindow();
    state.keyWindowIsProjectWindow = !keyWindow;
    state.canFloatQuickReferencePanels = true;
    QWidget* firstResponder = platform::ResponderChain::firstResponderWidget();
    if (firstResponder && keyWindow && firstResponder == keyWindow && !firstResponder->focusWidget())
        firstResponder = nullptr;
    if (auto* textView = dynamic_cast<platform::TextView*>(firstResponder)) {
        state.firstResponder = PLMCommandFirstResponder::TextView;
        state.textViewIsEditable = textView->isEditable();
        const QList<platform::Range> ranges = textView->selectedRanges();
        state.selectionLength = ranges.isEmpty() ? 0 : ranges.first().length;
        // The selected characters only: validation runs after every change, and a long text's whole string
        // would be put back in one piece each time.
        const platform::TextStorage* storage = textView->textStorage();
        for (const platform::Range& range : ranges) {
            const QString selected
                = storage ? storage->substring(platform::clampRange(range, storage->length())) : QString();
            if (selected.contains(QLatin1Char('\n')) || selected.contains(QChar(0x2028))
                || selected.contains(QChar(0x2029)))
                state.selectionHasLineBreak = true;
        }
        if (const auto* joined = dynamic_cast<const JXAggregateTextStorage*>(textView->textStorage()))
            state.joinedTextSelectionIsEditable
                = joined->rangeIsEditable_replacementString(textView->selectedRange(), QStringLiteral("dummy"));
        state.hasSelectedText = state.selectionLength > 0;
    } else if (firstResponder) {
        state.firstResponder = PLMCommandFirstResponder::View;
        // A PDF or web page viewer's selection serves the append commands too.
        static const QSet<QString> appendActions {QStringLiteral("appendSelectionToBinderDocument"),
            QStringLiteral("orderFrontAppendSelectionToNewBinderDocumentSheet")};
        if (appendActions.contains(action))
            state.hasSelectedText = m_hooks.hasAttributedStringSelection();
    }

    if (PLMDocumentWindowMenusPort* windowMenus = PLMProjectMainWindowPort::of(m_project).documentWindowMenus())
        windowMenus->commandValidationState(action, item, state);
    return state;
}

bool PLMProjectMenuCommands::handlesProjectOptionAction(const QString& action)
{
    using namespace plmcommandvalidation;
    static const QSet<QString> commands {showBookmarksAction, bookmarksAsQuickReferenceAction, favoriteAction,
        compileAction, printCurrentAction, importStylesAction};
    return optionToggles().contains(action) || commands.contains(action);
}

bool PLMProjectMenuCommands::performProjectOptionAction(const QString& action)
{
    using namespace plmcommandvalidation;
    if (const auto toggle = optionToggles().constFind(action); toggle != optionToggles().cend()) {
        m_parts.displayOptions.toggleDisplayOption(*toggle);
        // The text editors follow the project's text options (smart quotes and dashes, spelling, vertical
        // layout) by this notification, named after the option's property.
        platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
            PLMProjectNotificationObject(m_project),
            {{PLMDocumentTextDisplayOptionKey,
                QString::fromLatin1(PLMProjectDisplayOptions::displayOptionInfo(*toggle).propertyName)}});
        return true;
    }
    // The same names as handlesProjectOptionAction's.
    if (action == showBookmarksAction)
        m_hooks.showProjectBookmarks();
    else if (action == bookmarksAsQuickReferenceAction)
        m_hooks.showProjectBookmarksAsQuickReference();
    else if (action == favoriteAction)
        PLMApplicationPort::toggleProjectInFavorites(PLMProjectDocumentPort::of(m_project).platformDocument());
    else if (action == compileAction)
        m_parts.objects.orderFrontCompileDraftSheet();
    else if (action == printCurrentAction)
        performWindowAction(QStringLiteral("printDocument"), nullptr);
    else if (action == importStylesAction)
        m_hooks.importStyles();
    else
        return false;
    return true;
}

bool PLMProjectMenuCommands::performSnapshotOrBackupAction(const QString& action)
{
    using namespace plmcommandvalidation;
    if (action == takeSnapshotsAction)
        m_parts.snapshots.takeSnapshotsOfSelection();
    else if (action == takeTitledSnapshotsAction)
        m_parts.snapshots.takeTitledSnapshotsOfSelection();
    else if (action == snapshotsManagerAction)
        m_hooks.orderFrontSnapshotsManager();
    else if (action == backUpNowAction)
        m_parts.backups.performAutomaticBackupIfNecessary(false);
    else if (action == backUpToAction)
        m_hooks.backupProjectTo();
    else
        return false;
    return true;
}

bool PLMProjectMenuCommands::handlesProjectSettingsAction(const QString& action)
{
    return action == plmcommandvalidation::showProjectSettingsAction;
}

bool PLMProjectMenuCommands::performProjectSettingsAction(const QString& action)
{
    if (!handlesProjectSettingsAction(action))
        return false;
    m_hooks.orderFrontProjectSettingsSheet();
    return true;
}

void PLMProjectMenuCommands::performWindowAction(const QString& action, const QObject* sender)
{
    m_parts.mainWindow.performWindowAction(action, sender);
}
