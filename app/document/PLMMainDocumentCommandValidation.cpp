// The project document's commands in the menus: the snapshot of the project and its focused text view that
// their validation reads (the project window adds its part), the validation itself, and the project options,
// bookmark, favourite, snapshot, backup and project settings commands it runs (PLMProjectMenuCommands).
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectMenuCommands.h"

#include "app/document/PLMProjectCommandValidation.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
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

PLMProjectMenuCommands::PLMProjectMenuCommands(PLMMainDocument& document)
    : m_document(document)
{
}

PLMDocumentWindowCommandsPort* PLMProjectMenuCommands::windowCommands() const
{
    return m_document.m_mainWindow.windowCommands();
}

PLMProjectMenuCommands& PLMProjectMenuCommands::of(PLMMainDocument& document)
{
    return document.m_menuCommands;
}

const PLMProjectMenuCommands& PLMProjectMenuCommands::of(const PLMMainDocument& document)
{
    return document.m_menuCommands;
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
    state.continuousSpellChecking = m_document.m_projectDisplayOptions.isContinuousSpellCheckingEnabled();
    state.grammarChecking = m_document.m_projectDisplayOptions.isGrammarCheckingEnabled();
    state.smartQuotes = m_document.m_projectDisplayOptions.isAutomaticQuoteSubstitutionEnabled();
    state.smartDashes = m_document.m_projectDisplayOptions.isAutomaticDashSubstitutionEnabled();
    state.editPlumeningsShowsTitles = m_document.editPlumeningsShowsTitles();
    state.plumeningsTitlesForGroupsOnly = m_document.onlyShowsPlumeningsTitlesGroups();
    state.usesVerticalTextLayout = m_document.m_projectDisplayOptions.usesVerticalTextLayout();
    state.showsBinderSubdocumentsCount = m_document.m_projectDisplayOptions.showsBinderSubdocumentsCount();
    state.showsPromptBeforeUpdatingInspectorFootnoteNumbering
        = m_document.m_projectDisplayOptions.showsPromptBeforeUpdatingInspectorFootnoteNumbering();
    state.showsInspectorFootnoteNumbering = m_document.m_projectDisplayOptions.showsInspectorFootnoteNumbering();
    state.showsInvisibles = m_document.showsInvisibles();
    state.hidesMarkup = m_document.hidesMarkup();
    state.showCardNumbersInCorkboards = m_document.m_projectDisplayOptions.showCardNumbersInCorkboards();
    state.corkboardDrawsBlankCardsAsGhosts = m_document.m_projectDisplayOptions.corkboardDrawsBlankCardsAsGhosts();
    state.corkboardSnapsToGrid = m_document.m_projectDisplayOptions.corkboardSnapsToGrid();
    state.disableSmartQuotesInScriptMode = defaults.boolForKey(QStringLiteral("PLMDisableSmartQuotesInScriptMode"));
    state.disableSmartDashesInScriptMode
        = defaults.boolForKey(QStringLiteral("PLMDisableSmartHyphensAndEllipsesInScriptMode"));
    const QString backupFolder = defaults.stringForKey(PLMAutomaticBackupPath);
    state.backupFolderExists
        = m_document.fileURL().isLocalFile() && !backupFolder.isEmpty() && QFileInfo(backupFolder).isDir();
    state.bookmarksCommandWillHideBookmarks = m_document.willShowBookmarksCommandHideBookmarks();
    state.projectIsInFavorites = PLMApplicationPort::isProjectInFavorites(m_document);
    state.stylesManagerHasTextView = m_document.m_stylesManager->firstTextView() != nullptr;
    // These answers are worked out only for the commands that read them.
    using Filler = void (*)(const PLMMainDocument&, PLMProjectCommandState&);
    static const Filler snapshots = [](const PLMMainDocument& document, PLMProjectCommandState& state) {
        state.canTakeSnapshots = document.canTakeSnapshots();
    };
    static const QHash<QString, Filler> costlyAnswers {
        {QStringLiteral("takeSnapshotsOfSelection"), snapshots},
        {QStringLiteral("takeTitledSnapshotsOfSelection"), snapshots},
        {QStringLiteral("orderFrontSnapshotsSheet"), snapshots},
        {QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately"),
            [](const PLMMainDocument& document, PLMProjectCommandState& state) {
                state.canSyncFolderImmediately = document.m_importExport->canSyncWithExternalFolderImmediately();
            }},
        {QStringLiteral("orderFrontConvertScriptFormatSheet"),
            [](const PLMMainDocument& document, PLMProjectCommandState& state) {
                state.canConvertScriptFormats = document.canConvertScriptFormats();
            }},
    };
    if (const auto fill = costlyAnswers.constFind(action); fill != costlyAnswers.cend())
        (*fill)(m_document, state);
    if (const PLMBinderDocumentPointer sent
        = m_document.m_menus.binderDocumentForRepresentedObject(item.representedObject))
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
            state.hasSelectedText = m_document.currentAttributedStringSelection().has_value();
    }

    if (m_document.m_documentWindowMenus)
        m_document.m_documentWindowMenus->commandValidationState(action, item, state);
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
        m_document.m_projectDisplayOptions.toggleDisplayOption(*toggle);
        // The text editors follow the project's text options (smart quotes and dashes, spelling, vertical
        // layout) by this notification, named after the option's property.
        platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
            m_document.notificationObject(),
            {{PLMDocumentTextDisplayOptionKey,
                QString::fromLatin1(PLMProjectDisplayOptions::displayOptionInfo(*toggle).propertyName)}});
        return true;
    }
    // The same names as handlesProjectOptionAction's.
    static const QHash<QString, void (*)(PLMMainDocument&)> commands {
        {showBookmarksAction, [](PLMMainDocument& document) { document.showProjectBookmarks(); }},
        {bookmarksAsQuickReferenceAction,
            [](PLMMainDocument& document) { document.showProjectBookmarksAsQuickReference(); }},
        {favoriteAction, [](PLMMainDocument& document) { PLMApplicationPort::toggleProjectInFavorites(document); }},
        {compileAction, [](PLMMainDocument& document) { document.orderFrontCompileDraftSheet(); }},
        {printCurrentAction,
            [](PLMMainDocument& document) {
                document.m_menuCommands.performWindowAction(QStringLiteral("printDocument"), nullptr);
            }},
        {importStylesAction, [](PLMMainDocument& document) { document.importStyles(); }},
    };
    const auto command = commands.constFind(action);
    if (command == commands.cend())
        return false;
    (*command)(m_document);
    return true;
}

bool PLMProjectMenuCommands::performSnapshotOrBackupAction(const QString& action)
{
    using namespace plmcommandvalidation;
    static const QHash<QString, void (*)(PLMMainDocument&)> commands {
        {takeSnapshotsAction, [](PLMMainDocument& document) { document.takeSnapshotsOfSelection(); }},
        {takeTitledSnapshotsAction, [](PLMMainDocument& document) { document.takeTitledSnapshotsOfSelection(); }},
        {snapshotsManagerAction, [](PLMMainDocument& document) { document.orderFrontSnapshotsManager(); }},
        {backUpNowAction, [](PLMMainDocument& document) { document.backUpProjectNow(); }},
        {backUpToAction, [](PLMMainDocument& document) { document.backupProjectTo(); }},
    };
    const auto command = commands.constFind(action);
    if (command == commands.cend())
        return false;
    (*command)(m_document);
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
    m_document.orderFrontProjectSettingsSheet();
    return true;
}

void PLMProjectMenuCommands::performWindowAction(const QString& action, const QObject* sender)
{
    PLMDocumentWindowCommandsPort* commands = windowCommands();
    if (!commands || !commands->performWindowAction(action, sender))
        platform::beep();
}

bool PLMMainDocument::validateAction(const QString& action, platform::MenuItemState& item)
{
    const PLMProjectCommandState state = m_menuCommands.validationState(action, item);
    m_projectObjects.projectCommands().updateItemState(action, item);
    // Without the import subsystem (or, for splitting, its splitter) the Import commands stay off.
    if (PLMProjectImportExport::handlesImportAction(action) && !m_importExport->validateImportAction(action))
        return false;
    // Without the folder sync subsystem its commands stay off.
    if (PLMProjectImportExport::handlesFolderSyncAction(action) && !folderSyncingController())
        return false;
    // Without the export subsystem the Export commands stay off.
    if (PLMProjectImportExport::handlesExportAction(action) && action != QLatin1String("exportAsPlumener2Project")
        && !m_importExport->exportController())
        return false;
    if (const std::optional<bool> answer = m_projectObjects.projectCommands().validateAction(action, item))
        return *answer;
    if (const std::optional<bool> answer = PLMProjectCommandValidation::validate(action, state, item))
        return *answer;
    if (action == plmcommandvalidation::backUpToAction)
        return fileURL().isLocalFile();
    if (PLMTextDisplayToggles::handlesDisplayOrTargetsAction(action))
        return m_textDisplayToggles.validateDisplayOrTargetsAction(action, item);
    if (PLMProjectCustomIcons::handlesCustomIconAction(action))
        return m_customIcons.validateCustomIconAction(action);
    if (action == QLatin1String("toggleProjectKeywords")) {
        const PLMDocumentKeywords* keywords = m_projectObjects.keywordsServicesIfMade();
        const PLMKeywordsPanelPort* panel = keywords ? keywords->keywordsPanel() : nullptr;
        item.title
            = platform::localized(panel && panel->isVisible() ? "Hide Project Keywords" : "Show Project Keywords");
        return bool(keywordsPanelMaker());
    }
    if (action == QLatin1String("runPageLayout") || PLMProjectMenuCommands::handlesProjectSettingsAction(action)
        || PLMProjectScriptFormats::handlesScriptFormatAction(action))
        return true;
    return platform::Document::validateAction(action, item);
}
