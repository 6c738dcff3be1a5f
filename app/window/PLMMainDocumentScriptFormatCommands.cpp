// The script formats menu of a project window: switching the project's format (the focused editor then shows
// it in script mode), the element at the caret of the focused editor, and whether the selection converts.
#include "app/document/PLMMainDocument.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/textview/PLMTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QFile>

namespace plmscriptformatcommands {

// The editor of the key window: a quick reference panel's, else the main window's current pane.
struct FocusedEditor {
    // At most one of the two is set, and both stay null when no editor has the focus, so test each
    // before use.
    PLMQuickReferenceViewController* quickReference = nullptr;
    PLMDocumentViewController* pane = nullptr;
};

// With another window active, a quick reference panel's editor wins. For any other kind of window,
// anyWindow decides: false gives no editor, true falls back to the main window's pane. With no
// active window the main pane is used in both cases.
FocusedEditor focusedEditor(const std::shared_ptr<platform::WindowController>& mainWindowController, bool anyWindow)
{
    FocusedEditor editor;
    auto* main = dynamic_cast<PLMMainWindowController*>(mainWindowController.get());
    const QWidget* keyWindow = QApplication::activeWindow();
    // Without a main window controller, any active window counts as another window.
    if (keyWindow && (!main || keyWindow != main->window())) {
        if (auto* panel = dynamic_cast<PLMQuickReferencePanelController*>(
                platform::WindowController::controllerForWindow(keyWindow))) {
            editor.quickReference = &panel->quickRefViewController();
            return editor;
        }
        if (!anyWindow)
            return editor;
    }
    if (main)
        editor.pane = main->currentEditor();
    return editor;
}

} // namespace plmscriptformatcommands

qint64 PLMMainDocument::currentScriptwritingElementTag() const
{
    // Returns -1 whenever there is no element to name: the focus is outside a PLMTextView, no
    // editor is found, or the editor is not in script mode.
    auto* textView = dynamic_cast<PLMTextView*>(platform::ResponderChain::firstResponderWidget());
    if (!textView)
        return -1;
    const plmscriptformatcommands::FocusedEditor editor
        = plmscriptformatcommands::focusedEditor(m_mainWindowController, false);
    // Text mode 1 is script mode. The 0 used when there is no editor makes the test below fail, so
    // that case needs no branch of its own.
    const quint64 mode = editor.quickReference ? editor.quickReference->textMode()
        : editor.pane                          ? editor.pane->textMode()
                                               : 0;
    if (mode != 1)
        return -1;
    // The element the focused editor's helper sees at the caret.
    if (const JXScreenplayEditorHelper* helper = JXScreenplayEditorHelper::helperForTextView(textView))
        return helper->currentElementTag();
    // With no helper attached to the view, the project's own script helper judges the element from
    // the typing attributes.
    return currentScriptHelper().elementTagForAttributes(textView->typingAttributes());
}

bool PLMMainDocument::canConvertScriptFormats() const
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_mainWindowController.get());
    if (!window)
        return false;
    const PLMBinderDocumentList selection = window->currentSelection();
    // The empty test is needed because all_of is true for an empty range, which would allow a
    // conversion with nothing selected. One null or non-text item is enough to refuse.
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && item->isTextType();
    });
}

bool PLMMainDocument::handlesScriptFormatAction(const QString& action)
{
    // The same three names are dispatched in performScriptFormatAction(), so a new action has to
    // be added in both places.
    return action == u"changeScriptSettings" || action == u"orderFrontScriptSettingsPanel"
        || action == u"orderFrontConvertScriptFormatSheet";
}

bool PLMMainDocument::performScriptFormatAction(const QString& action, const QObject* sender)
{
    if (action == u"changeScriptSettings") {
        // The menu item carries the chosen format as its represented object. A null sender or one
        // of another class gives an empty choice.
        const auto* item = qobject_cast<const platform::MenuItem*>(sender);
        changeScriptSettings(item ? item->representedObject().toString() : QString());
    } else if (action == u"orderFrontScriptSettingsPanel") {
        orderFrontScriptSettingsPanel();
    } else if (action == u"orderFrontConvertScriptFormatSheet") {
        orderFrontConvertScriptFormatSheet();
    } else {
        return false;
    }
    return true;
}

// Switches the project's format and then brings everything that depends on it up to date. The
// order matters: settings file, cache, notification, editor, conversion sheet, and last the
// removal of the temporary copy.
PLMProjectScriptFormat::Result PLMMainDocument::changeScriptSettings(const QString& choice)
{
    // Sources and reader can both be replaced through members; the fallbacks are the user's
    // ScriptFormats folder, which is not created here, and the formats in the program's resources.
    const PLMProjectScriptFormat::Sources sources = m_scriptFormatSources.value_or(PLMProjectScriptFormat::Sources {
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("ScriptFormats"), false),
        QStringLiteral(":/ScriptFormats")});
    PLMProjectScriptFormat format(customScriptSettingsPath(), sources,
        m_scriptFormatReader ? m_scriptFormatReader : PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath);
    // The question is passed as a function, so the alert is shown only if the format object calls
    // it.
    const PLMProjectScriptFormat::Result result = format.changeScriptSettings(choice, projectHasScriptText(), [] {
        return JXRunAlertPanel(platform::localized("Overwrite current script settings?"),
                   platform::localized("You are currently using a custom script format that is not available in the "
                                       "script templates. Changing the script settings will cause your custom "
                                       "settings to be overwritten (note that you can save your current settings for "
                                       "later use via the Script Settings panel). Continue anyway?"),
                   platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            == 1000;
    });
    // An error does not end the method by itself: only an unchanged format does, so a change that
    // comes with an error message is still carried through.
    if (!result.errorTitle.isEmpty())
        JXRunAlertPanel(
            result.errorTitle, result.errorMessage, platform::localized("OK"), QString(), QString(), QString());
    if (!result.changed)
        return result;
    m_scriptFormatCache.reset();
    // The program's own formats carry English names that the project keeps in the user's language.
    if (result.copiedFromProgramFolder)
        PLMScriptFormatFile::localizeScriptSettingsXMLFileAtPath(customScriptSettingsPath());
    // Posted after the cache is dropped and the names are localized, so that observers who read
    // the format again get the new one.
    platform::NotificationCenter::defaultCenter().post(PLMScriptSettingsDidChangeNotification, notificationObject());
    // The focused editor goes into script mode to show the new format.
    const plmscriptformatcommands::FocusedEditor editor
        = plmscriptformatcommands::focusedEditor(m_mainWindowController, true);
    // A quick reference editor is always switched. A main pane is switched only if it is not in
    // script mode yet, and then only for the default screenplay choice or while a text document is
    // visible.
    if (editor.quickReference)
        editor.quickReference->setTextMode(1);
    else if (editor.pane && editor.pane->textMode() != 1
        && (choice == PLMScriptFormatScreenplayDefaultToken || editor.pane->isTextDocumentVisible()))
        editor.pane->setTextMode(1);
    updateChangeCount(platform::DocumentChangeType::Done);
    // The sheet gets the path of the old format, so that file must still exist at this point; this
    // is why the removal comes after it.
    if (result.openConversionSheet)
        orderFrontConvertScriptFormatSheetWithOldScriptFile(result.oldFormat);
    // The sheet has read the old format by now.
    if (result.oldFormatIsTemporaryCopy)
        QFile::remove(result.oldFormat);
    return result;
}
