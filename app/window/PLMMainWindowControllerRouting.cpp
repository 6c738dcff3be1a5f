#include "PLMMainWindowController.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectModelPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowToolbar.h"
#include "app/texteditor/PLMMediaController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace plmwindowrouting {

// Sent to the rich text view whenever there is one.
const QStringList textCommandsForAnyRichTextView {
    QStringLiteral("toggleRuler"), QStringLiteral("orderFrontLinkPanel"), QStringLiteral("orderFrontTablePanel")};
// Sent only when the rich text view answers them.
const QStringList textCommandsTheViewMustAnswer {QStringLiteral("insertImageFromFile"),
    QStringLiteral("insertLinkedImageToFile"), QStringLiteral("addFootnoteAtSelection"),
    QStringLiteral("addCommentAtSelection"), QStringLiteral("insertMathTypeEquation"),
    QStringLiteral("changeTextFocusMode"), QStringLiteral("toggleCurrentTextFocusMode")};
// The focused editor's own commands, passed on with the sender.
const QStringList editorPaneCommands {QStringLiteral("toggleHeaderView"), QStringLiteral("toggleFooterView"),
    QStringLiteral("toggleLockBinderDocGroupViewMode"), QStringLiteral("toggleSelectionAffectsOtherEditor"),
    QStringLiteral("toggleArrangeCorkboardByLabel"), QStringLiteral("changeCorkboardArrangement"),
    QStringLiteral("commitFreeformCorkboardOrder"), QStringLiteral("toggleOutlinerColumnVisible"),
    QStringLiteral("toggleOutlinerUsesFixedHeightRows"), QStringLiteral("toggleOutlinerShowsTitlesOnly"),
    QStringLiteral("toggleOutlinerHidesIcons"), QStringLiteral("toggleOutlinerShowsNumbersWithTitles"),
    QStringLiteral("toggleOutlinerShowsKeywordsAsColorChips"), QStringLiteral("performCustomFindPanelAction")};
// The project document's, passed on with the sender.
const QStringList documentCommands {QStringLiteral("closeTakeSnapshotWithTitlePanel"),
    QStringLiteral("orderFrontFindByFormattingPanel"), QStringLiteral("orderFrontProjectReplaceSheet")};
const QStringList windowCommands {QStringLiteral("toggleLockedInPlace"), QStringLiteral("toggleFormatBar"),
    QStringLiteral("toggleHighlightTextSelection"), QStringLiteral("changeViewOrGroupMode"),
    QStringLiteral("changeViewOrGroupModeFromMenu"), QStringLiteral("showCustomCardsAcrossSheet"),
    QStringLiteral("endCustomCardsAcrossSheet"), QStringLiteral("changeNumberOfIndexCardsAcross"),
    QStringLiteral("changeNumberOfIndexCardKeywordColors"), QStringLiteral("floatWindow"),
    QStringLiteral("toggleSpeaking"), QStringLiteral("toggleLockInspector"),
    QStringLiteral("clearAllNavigationOptions"), QStringLiteral("orderFrontFontBackgroundColorPanel"),
    QStringLiteral("dummyInsertToolbarAction")};

constexpr int CardsAcrossMaximum = 100;

// The focused editor's program text editor, when it has one.
PLMTextEditorController* textEditorOf(const PLMDocumentViewController* editor)
{
    auto* paneEditor = editor ? dynamic_cast<PLMEditorPaneTextEditor*>(editor->textEditorController()) : nullptr;
    return paneEditor ? &paneEditor->controller() : nullptr;
}

// The focused editor's text and media commands (its text editor or media views carry them out); each answers
// false when the editor cannot take it.
struct EditorTextCommand {
    // Page and line-number commands need the editor's text shown in a program text editor.
    bool needsTextEditor = false;
    std::function<bool(PLMDocumentViewController&)> perform;
};

const QHash<QString, EditorTextCommand>& editorTextCommands()
{
    const auto always = [](void (PLMDocumentViewController::*command)()) {
        return [command](PLMDocumentViewController& editor) {
            (editor.*command)();
            return true;
        };
    };
    const auto when = [](bool (PLMDocumentViewController::*can)() const, void (PLMDocumentViewController::*command)()) {
        return [can, command](PLMDocumentViewController& editor) {
            if (!(editor.*can)())
                return false;
            (editor.*command)();
            return true;
        };
    };
    static const QHash<QString, EditorTextCommand> commands {
        {QStringLiteral("zoomIn"),
            {false, when(&PLMDocumentViewController::canZoomIn, &PLMDocumentViewController::zoomIn)}},
        {QStringLiteral("zoomOut"),
            {false, when(&PLMDocumentViewController::canZoomOut, &PLMDocumentViewController::zoomOut)}},
        // The pane picks the text's or the PDF's pages, and beeps itself on other content.
        {QStringLiteral("scrollToNextPage"), {false, always(&PLMDocumentViewController::scrollToNextPage)}},
        {QStringLiteral("scrollToPreviousPage"), {false, always(&PLMDocumentViewController::scrollToPreviousPage)}},
        {QStringLiteral("toggleWrapToPage"), {true, always(&PLMDocumentViewController::toggleWrapToPage)}},
        {QStringLiteral("toggleTwoUp"), {true, always(&PLMDocumentViewController::toggleTwoUp)}},
        {QStringLiteral("toggleLineNumbers"), {true, always(&PLMDocumentViewController::toggleLineNumbers)}},
        {QStringLiteral("toggleLineNumbersInFives"),
            {true, always(&PLMDocumentViewController::toggleLineNumbersInFives)}},
    };
    return commands;
}

// The editor that the text and media commands go to; false when nothing there takes it.
bool performEditorTextCommand(PLMDocumentViewController* editor, const QString& action)
{
    const auto command = editorTextCommands().constFind(action);
    if (!editor || command == editorTextCommands().cend())
        return false;
    if (command->needsTextEditor && (!editor->isTextDocumentVisible() || !textEditorOf(editor)))
        return false;
    return command->perform(*editor);
}

// The inspector's snapshots pane takes them once it has its own comparison.
const QStringList snapshotComparisonCommands {
    QStringLiteral("compareSnapshots"), QStringLiteral("changeSnapshotComparisonGranularity")};

} // namespace plmwindowrouting

using namespace plmwindowrouting;

bool PLMMainWindowController::isRoutedCommand(const QString& action)
{
    return textCommandsForAnyRichTextView.contains(action) || textCommandsTheViewMustAnswer.contains(action)
        || editorPaneCommands.contains(action) || editorTextCommands().contains(action)
        || documentCommands.contains(action) || plmwindowrouting::windowCommands.contains(action)
        || snapshotComparisonCommands.contains(action);
}

platform::TextView* PLMMainWindowController::richTextViewResponder() const
{
    auto* focused = dynamic_cast<platform::TextView*>(firstResponder());
    if (focused && focused->isRichText() && focused->usesRuler())
        return focused;
    if (m_currentEditor && m_currentEditor->isTextDocumentVisible())
        return m_currentEditor->firstTextView();
    return nullptr;
}

void PLMMainWindowController::performRoutedCommand(const QString& action, QObject* sender)
{
    if (textCommandsForAnyRichTextView.contains(action) || textCommandsTheViewMustAnswer.contains(action)) {
        platform::TextView* view = richTextViewResponder();
        if (!view || (textCommandsTheViewMustAnswer.contains(action) && !view->handlesAction(action)))
            platform::beep();
        else if (action == QLatin1String("toggleRuler") && !view->handlesAction(action))
            view->toggleRuler();
        else
            view->performAction(action, sender);
    } else if (editorPaneCommands.contains(action)) {
        // The editor's own toggles when its views do not answer them.
        static const QHash<QString, void (PLMDocumentViewController::*)()> editorToggles {
            {QStringLiteral("toggleHeaderView"), &PLMDocumentViewController::toggleHeaderView},
            {QStringLiteral("toggleFooterView"), &PLMDocumentViewController::toggleFooterView},
            {QStringLiteral("toggleLockBinderDocGroupViewMode"),
                &PLMDocumentViewController::toggleLockBinderDocGroupViewMode},
        };
        if (m_currentEditor && m_currentEditor->handlesAction(action))
            m_currentEditor->performAction(action, sender);
        else if (const auto toggle = editorToggles.value(action); m_currentEditor && toggle)
            (m_currentEditor->*toggle)();
        else
            platform::beep();
    } else if (editorTextCommands().contains(action)) {
        // The inspector's notes zoom while they have the keyboard focus.
        if (m_inspector && m_inspector->performNotesZoomCommand(action))
            return;
        if (!performEditorTextCommand(m_currentEditor, action))
            platform::beep();
    } else if (documentCommands.contains(action)) {
        // A time stamp typed into the inspector's notes or synopsis.
        if (action == QLatin1String("insertMediaFileTimeStamp") && m_inspector
            && m_inspector->insertMediaFileTimeStamp())
            return;
        PLMProjectPort* document = mainDocument();
        const QString documentAction = action == QLatin1String("orderFrontProjectReplaceSheet")
            ? QStringLiteral("orderFrontReplaceSheet")
            : action;
        if (document && PLMProjectModelPort::of(document)->handlesAction(documentAction))
            PLMProjectDocumentPort::of(document)->platformDocument().performAction(documentAction, sender);
        else
            platform::beep();
    } else if (snapshotComparisonCommands.contains(action)) {
        platform::beep();
    } else {
        using Window = PLMMainWindowController;
        // "dummyInsertToolbarAction": the insert item only opens its menu.
        static const QHash<QString, std::function<void(Window&, QObject*)>> commands {
            {QStringLiteral("toggleLockedInPlace"),
                [](Window& w, QObject*) {
                    if (w.m_currentEditor)
                        w.m_currentEditor->setLockedInPlace(!w.m_currentEditor->lockedInPlace());
                }},
            {QStringLiteral("toggleFormatBar"), [](Window& w, QObject*) { w.formatBar().toggleFormatBar(); }},
            {QStringLiteral("toggleHighlightTextSelection"),
                [](Window& w, QObject*) { w.toggleHighlightTextSelection(); }},
            {QStringLiteral("changeViewOrGroupMode"), [](Window& w, QObject* s) { w.changeViewOrGroupMode(s); }},
            {QStringLiteral("changeViewOrGroupModeFromMenu"),
                [](Window& w, QObject* s) { w.changeViewOrGroupModeFromMenu(s); }},
            {QStringLiteral("showCustomCardsAcrossSheet"), [](Window& w, QObject*) { w.showCustomCardsAcrossSheet(); }},
            {QStringLiteral("endCustomCardsAcrossSheet"),
                [](Window& w, QObject* s) { w.endCustomCardsAcrossSheet(s); }},
            {QStringLiteral("changeNumberOfIndexCardsAcross"),
                [](Window& w, QObject* s) { w.changeNumberOfIndexCardsAcross(s); }},
            {QStringLiteral("changeNumberOfIndexCardKeywordColors"),
                [](Window& w, QObject* s) { w.changeNumberOfIndexCardKeywordColors(s); }},
            {QStringLiteral("floatWindow"), [](Window& w, QObject*) { w.floatWindow(); }},
            {QStringLiteral("toggleSpeaking"), [](Window& w, QObject*) { w.toggleSpeaking(); }},
            {QStringLiteral("toggleLockInspector"), [](Window& w, QObject*) { w.toggleLockInspector(); }},
            {QStringLiteral("clearAllNavigationOptions"), [](Window& w, QObject*) { w.clearAllNavigationOptions(); }},
            {QStringLiteral("orderFrontFontBackgroundColorPanel"),
                [](Window& w, QObject* s) {
                    const QString action = QStringLiteral("orderFrontFontBackgroundColorPanel");
                    auto* responder = dynamic_cast<platform::Responder*>(w.firstResponder());
                    if (responder && responder->handlesAction(action))
                        responder->performAction(action, s);
                }},
        };
        if (const auto command = commands.constFind(action); command != commands.cend())
            (*command)(*this, sender);
    }
}

bool PLMMainWindowController::validateRoutedCommand(const QString& action, platform::MenuItemState& item)
{
    using Window = PLMMainWindowController;
    // Pages need a text in the focused editor; facing pages need the pages shown, in horizontal text.
    const auto showsPages = [](const Window& w) {
        return w.m_currentEditor && w.m_currentEditor->isTextDocumentVisible() && textEditorOf(w.m_currentEditor);
    };
    static const QHash<QString, std::function<bool(Window&, platform::MenuItemState&)>> validators {
        {QStringLiteral("toggleFormatBar"),
            [](Window& w, platform::MenuItemState& item) {
                item.title = platform::localized(w.formatBar().showsFormatBar() ? "Hide Format Bar" : "Show Format Bar");
                return true;
            }},
        {QStringLiteral("toggleSpeaking"),
            [](Window& w, platform::MenuItemState&) {
                // Only a view that speaks can start or stop.
                auto* responder = dynamic_cast<platform::Responder*>(w.firstResponder());
                return responder && responder->handlesAction(QStringLiteral("startSpeaking"));
            }},
        // No equation editor can be installed here.
        {QStringLiteral("insertMathTypeEquation"), [](Window&, platform::MenuItemState&) { return false; }},
        {QStringLiteral("toggleWrapToPage"),
            [showsPages](Window& w, platform::MenuItemState&) { return showsPages(w); }},
        {QStringLiteral("toggleTwoUp"),
            [showsPages](Window& w, platform::MenuItemState&) {
                if (!showsPages(w))
                    return false;
                const PLMProjectPort* document = w.mainDocument();
                return w.m_currentEditor->hasMultiplePages()
                    && !(document
                        && PLMProjectDisplayOptionsPort::of(document)
                               ->projectDisplayOptions()
                               .usesVerticalTextLayout());
            }},
    };
    const auto validator = validators.constFind(action);
    return validator == validators.cend() || (*validator)(*this, item);
}

// --- Format bar and highlighting ----------------------------------------------------------------------------------

QColor PLMMainWindowController::currentHighlightColor() const
{
    return m_highlightColorProvider ? m_highlightColorProvider() : QColor(Qt::yellow);
}

void PLMMainWindowController::toggleHighlightTextSelection()
{
    if (auto* view = dynamic_cast<JXBaseTextView*>(firstResponder()))
        view->highlightSelectionWithColor_toggle(currentHighlightColor(), true);
    else
        platform::beep();
}

// --- View modes ---------------------------------------------------------------------------------------------------

namespace {

// A folder without text of its own (the Draft folder, a collection) would turn into a blank page: choosing its
// corkboard or outline again while it shows keeps the cards or rows.
bool keepsGroupModeOfFolderWithoutText(PLMDocumentViewController& editor, PLMProjectPort* document, unsigned mode)
{
    if (editor.editorContentType() != 4 || editor.editorViewMode() != mode || (mode != 2 && mode != 3))
        return false;
    const PLMBinderDocumentPointer folder = editor.firstBinderDocument();
    if (!folder || folder->isSpecialRootFolderType() || folder->type() == PLMBinderDocument::EditorRepresentationType
        || folder->type() == PLMBinderDocument::LegacySavedSearchType)
        return true;
    return document && PLMItemTextQueriesPort::of(document)->textStringForBinderDocument(folder).trimmed().isEmpty();
}

} // namespace

unsigned PLMMainWindowController::viewModeForMenuTag(unsigned contentType, qint64 tag, unsigned currentMode)
{
    // A single text has no Plumenings; several items fall back to Plumenings rather than one document.
    const unsigned off = contentType == 5 ? 1 : 0;
    switch (tag) {
    case 101:
        if (contentType == 1)
            return 0;
        if (contentType == 5)
            return 1;
        return currentMode == 1 ? 0 : 1;
    case 102:
        return currentMode == 2 ? off : 2;
    case 103:
        return currentMode == 3 ? off : 3;
    default:
        return currentMode;
    }
}

unsigned PLMMainWindowController::viewModeForSegments(unsigned contentType, bool text, bool corkboard, bool outliner)
{
    if (contentType != 1 && text)
        return 1;
    if (corkboard)
        return 2;
    if (outliner)
        return 3;
    return 0;
}

void PLMMainWindowController::changeViewOrGroupMode(QObject* sender)
{
    platform::SegmentedControl* control = windowToolbar().viewModeSegmentedControl();
    if (!control || sender != control || !m_currentEditor)
        return;
    const int clicked = control->selectedSegment();
    if (m_currentEditor->editorContentType() == 0) {
        platform::beep();
        return;
    }
    // The click has toggled its segment; the others go off.
    for (int segment = 0; segment < 3; ++segment) {
        if (segment != clicked)
            control->setSelected_forSegment(false, segment);
    }
    unsigned mode = viewModeForSegments(m_currentEditor->editorContentType(), control->isSelectedForSegment(0),
        control->isSelectedForSegment(1), control->isSelectedForSegment(2));
    if (mode == 0 && (clicked == 1 || clicked == 2)
        && keepsGroupModeOfFolderWithoutText(*m_currentEditor, mainDocument(), unsigned(clicked) + 1))
        mode = unsigned(clicked) + 1;
    m_currentEditor->setEditorViewMode(mode);
    m_currentEditor->updateChangedLockedGroupViewModeIfNecessary();
    updateToolbarViewModeSegmentedControl();
}

void PLMMainWindowController::changeViewOrGroupModeFromMenu(QObject* sender)
{
    if (!m_currentEditor || m_currentEditor->editorContentType() == 0) {
        platform::beep();
        return;
    }
    const qint64 tag = platform::senderTag(sender);
    if (tag < 101 || tag > 103)
        return;
    if (tag != 101 && keepsGroupModeOfFolderWithoutText(*m_currentEditor, mainDocument(), unsigned(tag - 100))) {
        updateToolbarViewModeSegmentedControl();
        return;
    }
    m_currentEditor->setEditorViewMode(
        viewModeForMenuTag(m_currentEditor->editorContentType(), tag, m_currentEditor->editorViewMode()));
    m_currentEditor->updateChangedLockedGroupViewModeIfNecessary();
    updateToolbarViewModeSegmentedControl();
}

// --- Cards across -----------------------------------------------------------------------------------------------

void PLMMainWindowController::changeNumberOfIndexCardsAcross(QObject* sender)
{
    PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
    if (!corkboard) {
        platform::beep();
        return;
    }
    corkboard->setIndexCardsAcross(platform::senderTag(sender));
    if (PLMProjectPort* document = mainDocument())
        platform::NotificationCenter::defaultCenter().post(
            PLMCorkboardSettingsDidChangeNotification, PLMProjectNotificationsPort::of(document)->notificationObject());
}

void PLMMainWindowController::changeNumberOfIndexCardKeywordColors(QObject* sender)
{
    if (PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr)
        corkboard->setNumberOfIndexCardKeywordColors(platform::senderTag(sender));
    else
        platform::beep();
}

void PLMMainWindowController::showCustomCardsAcrossSheet()
{
    PLMGroupViewController* corkboard = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
    if (!isWindowLoaded() || !corkboard || m_customCardsAcrossSheet) {
        platform::beep();
        return;
    }
    auto* sheet = new QDialog(window());
    sheet->setObjectName(QStringLiteral("customCardsAcrossSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(new QLabel(platform::localized("Number of index cards across:"), sheet));
    auto* field = new QLineEdit(sheet);
    field->setObjectName(QStringLiteral("customCardsAcrossTextField"));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(sheet);
    for (const auto& [title, tag] : {std::pair {"Cancel", 0}, std::pair {"OK", 1}}) {
        QPushButton* button = buttons->addButton(platform::localized(title), QDialogButtonBox::ActionRole);
        button->setProperty("tag", tag);
        button->setDefault(tag == 1);
        QObject::connect(button, &QPushButton::clicked, sheet, [this, button] { endCustomCardsAcrossSheet(button); });
    }
    layout->addWidget(buttons);
    const qint64 across = corkboard->indexCardsAcross();
    field->setText(across > 0 ? QString::number(across) : QString());
    field->selectAll();
    m_customCardsAcrossSheet = sheet;
    m_customCardsAcrossTextField = field;

    const QPointer<QDialog> shown = sheet;
    platform::Sheets::beginSheet(window(), sheet, [this, shown](qint64 returnCode) {
        bool isNumber = false;
        const int across
            = m_customCardsAcrossTextField ? m_customCardsAcrossTextField->text().trimmed().toInt(&isNumber) : 0;
        // Anything but a whole number from 1 to 100 leaves the corkboard as it is.
        PLMGroupViewController* board = m_currentEditor ? m_currentEditor->corkboardController() : nullptr;
        if (returnCode == 1 && isNumber && across > 0 && across <= CardsAcrossMaximum && board) {
            board->setIndexCardsAcross(across);
            if (PLMProjectPort* document = mainDocument())
                platform::NotificationCenter::defaultCenter().post(PLMCorkboardSettingsDidChangeNotification,
                    PLMProjectNotificationsPort::of(document)->notificationObject());
        }
        m_customCardsAcrossSheet = nullptr;
        m_customCardsAcrossTextField = nullptr;
        if (shown)
            shown->deleteLater();
    });
}

void PLMMainWindowController::endCustomCardsAcrossSheet(QObject* sender)
{
    if (m_customCardsAcrossSheet)
        platform::Sheets::endSheet(m_customCardsAcrossSheet, platform::senderTag(sender));
}

// --- Floating, speaking, locks ------------------------------------------------------------------------------------

bool PLMMainWindowController::isWindowFloating() const
{
    return isWindowLoaded() && window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void PLMMainWindowController::floatWindow()
{
    if (!isWindowLoaded())
        return;
    QWidget* projectWindow = window();
    const bool wasVisible = projectWindow->isVisible();
    const bool wasActive = projectWindow->isActiveWindow();
    // Changing the flags hides the window; it comes back where it was, still in the window cycle and key.
    projectWindow->setWindowFlag(Qt::WindowStaysOnTopHint, !isWindowFloating());
    if (wasVisible)
        projectWindow->show();
    if (wasActive)
        projectWindow->activateWindow();
}

void PLMMainWindowController::toggleSpeaking()
{
    auto* responder = dynamic_cast<platform::Responder*>(firstResponder());
    if (!responder || !responder->handlesAction(QStringLiteral("startSpeaking"))) {
        platform::beep();
        return;
    }
    if (responder->handlesAction(QStringLiteral("stopSpeaking"))) {
        platform::MenuItemState stopItem;
        if (responder->validateAction(QStringLiteral("stopSpeaking"), stopItem)) {
            responder->performAction(QStringLiteral("stopSpeaking"), nullptr);
            return;
        }
    }
    responder->performAction(QStringLiteral("startSpeaking"), nullptr);
}

void PLMMainWindowController::toggleLockInspector()
{
    if (m_inspector)
        m_inspector->setLocked(!m_inspector->isLocked());
}

void PLMMainWindowController::clearAllNavigationOptions()
{
    setBinderSelectionMode(0);
    setBinderSelectionModeLoadsNonGroupsInOtherEditor(false);
    for (PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (!editor)
            continue;
        editor->setLockedInPlace(false);
        editor->setSelectionAffectsMode(0);
    }
    unlockInspector();
}

bool PLMMainWindowController::currentOutlinerShowsSynopsesWithTitles() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsSynopsesWithTitles();
}

bool PLMMainWindowController::currentOutlinerHidesIcons() const
{
    return m_currentEditor && m_currentEditor->outlinerHidesIcons();
}

bool PLMMainWindowController::currentOutlinerShowsNumbersWithTitles() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsNumbersWithTitles();
}

bool PLMMainWindowController::currentOutlinerShowsKeywordsAsColorChips() const
{
    return m_currentEditor && m_currentEditor->outlinerShowsKeywordsAsColorChips();
}
