// The panel's commands while its window is key, their menu rules, automatic synopses and the preferences
// and appearance it follows.

#include "framework/text/JXTextViewCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/quickref/PLMQuickReferenceCommentsPage.h"
#include "app/quickref/PLMQuickReferenceNotesPage.h"
#include "app/quickref/PLMQuickReferenceWindowHooks.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPalette>

#include <functional>

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// True when the focus is the view itself or lies anywhere inside it. A null view or focus gives
// false, so callers can pass table pointers and the focus widget unchecked.
bool holds(const QWidget* view, const QWidget* focus)
{
    return view && focus && (view == focus || view->isAncestorOf(focus));
}

// The focus is the application's, not this panel's, so callers must still check where the view
// belongs. Gives null when the focused widget is not a text view.
platform::TextView* focusedTextView()
{
    return qobject_cast<platform::TextView*>(QApplication::focusWidget());
}

} // namespace

// --- Responder

namespace quickrefpanelcommands {

using Panel = PLMQuickReferencePanelController;
using Command = std::function<void(Panel&, QObject*)>;

int tagOf(QObject* sender)
{
    return int(platform::senderTag(sender));
}

} // namespace quickrefpanelcommands

namespace quickrefpanelcommands {

// What the validators read, taken once before the name is looked up.
struct PanelValidationState {
    PLMBinderDocumentPointer shown;
    // Null until the window is loaded, which makes the rules that depend on the focus answer no.
    QWidget* focus = nullptr;
    bool notesFocused = false;
};

} // namespace quickrefpanelcommands

// Gathers the item on show and the focus afresh for each validation, so nothing in it may be kept
// between two calls.
quickrefpanelcommands::PanelValidationState PLMQuickReferencePanelController::panelValidationState() const
{
    quickrefpanelcommands::PanelValidationState state;
    state.shown = binderDocument();
    state.focus = isWindowLoaded() ? QApplication::focusWidget() : nullptr;
    // The mode is checked as well as the focus because the same text view also shows the synopsis.
    state.notesFocused = isNotesMode() && holds(m_notesPage->textView(), state.focus);
    return state;
}

// Fills two registries: the panel's own commands, which carry an action and a rule, and
// m_menuRules, which is asked for rules only. The lambdas capture this panel, so the entries
// depend on its lifetime.
void PLMQuickReferencePanelController::registerCommands()
{
    using Panel = PLMQuickReferencePanelController;
    using State = quickrefpanelcommands::PanelValidationState;
    using Validator = std::function<bool(Panel&, const State&, platform::MenuItemState&)>;
    using quickrefpanelcommands::tagOf;
    // Turns a validator into the form the registry takes, adding the panel and a state taken at
    // the moment of the question. An empty validator yields an empty rule.
    const auto validation = [this](Validator validate) {
        platform::CommandRegistry::Validate rule;
        if (validate)
            rule = [this, validate](
                       platform::MenuItemState& item) { return validate(*this, panelValidationState(), item); };
        return rule;
    };
    // The commands the panel performs itself while its window is key; the history goes to the shown item's view.
    const auto add
        = [this, &validation](
              const platform::CommandId& id, quickrefpanelcommands::Command perform, Validator validate) {
              commands().add(
                  id, [this, perform](QObject* sender) { perform(*this, sender); }, validation(validate));
          };
    add(
        plmcommand::toggleFormatBar, [](Panel& p, QObject*) { p.toggleFormatBar(); },
        [](Panel& p, const State&, platform::MenuItemState& item) {
            item.title
                = p.showsFormatBar() ? platform::localized("Hide Format Bar") : platform::localized("Show Format Bar");
            return true;
        });
    add(
        plmcommand::changeDocumentSplit, [](Panel& p, QObject* sender) { p.changeDocumentSplit(tagOf(sender)); },
        [](Panel& p, const State&, platform::MenuItemState& item) {
            // A hidden metadata pane counts as no split, whatever direction the split view keeps:
            // collapsed ticks the item with tag 2002, a vertical split 2004, any other 2003.
            const qint64 on = p.m_isMetaDataCollapsed ? NoSplitTag
                : p.isSplitVertical()                 ? VerticalSplitTag
                                                      : HorizontalSplitTag;
            item.state = item.tag == on ? platform::ControlState::On : platform::ControlState::Off;
            return true;
        });
    add(
        plmcommand::navigateToNextView, [](Panel& p, QObject*) { p.navigateToNextView(); },
        [](Panel& p, const State&, platform::MenuItemState&) {
            // The main view is always there, so moving on makes sense only when the metadata pane
            // or the bookmarks pane is open as a second stop.
            return !p.m_isMetaDataCollapsed || p.m_isProjectBookmarksPaneVisible;
        });
    add(
        plmcommand::navigateToView, [](Panel& p, QObject* sender) { p.navigateToView(tagOf(sender)); },
        [](Panel&, const State&, platform::MenuItemState& item) { return item.tag == 3; });
    add(
        plmcommand::changeInspectorViewMode,
        [](Panel& p, QObject* sender) { p.changeInspectorViewMode(tagOf(sender)); },
        [](Panel&, const State&, platform::MenuItemState& item) { return item.tag != 3; });
    add(
        jxcommand::toggleHighlightTextSelection, [](Panel& p, QObject*) { p.toggleHighlightTextSelection(); },
        [](Panel&, const State& s, platform::MenuItemState& item) {
            auto* text = qobject_cast<JXBaseTextView*>(s.focus);
            // The tick follows the typing attributes, that is, what newly typed text would get.
            // Without a suitable text view in focus the state is left as it came.
            if (text)
                item.state = text->typingAttributes().contains(platform::BackgroundColorAttributeName)
                    ? platform::ControlState::On
                    : platform::ControlState::Off;
            return text && text->isEditable();
        });
    add(
        jxcommand::zoomIn, [](Panel& p, QObject*) { p.zoomIn(); },
        [](Panel& p, const State& s, platform::MenuItemState&) {
            // This rule is what ties zooming to the focus: zoomIn itself goes straight to the
            // notes page's scale helper without looking at it.
            return s.notesFocused && p.m_notesPage->scaleHelper().canZoomIn();
        });
    add(
        jxcommand::zoomOut, [](Panel& p, QObject*) { p.zoomOut(); },
        [](Panel& p, const State& s, platform::MenuItemState&) {
            return s.notesFocused && p.m_notesPage->scaleHelper().canZoomOut();
        });
    add(
        plmcommand::scaleTextView, [](Panel& p, QObject* sender) { p.scaleTextView(sender); },
        [](Panel& p, const State& s, platform::MenuItemState& item) {
            // The tags are percentages: a factor of 1.5 ticks the item with tag 150. The tick is
            // set even when the focus is elsewhere and the item is disabled.
            item.state = item.tag == qint64(p.m_notesPage->scaleHelper().scaleFactor() * 100)
                ? platform::ControlState::On
                : platform::ControlState::Off;
            return s.notesFocused && item.tag >= -1;
        });
    add(
        jxcommand::sortSelectedItems, [](Panel& p, QObject* sender) { p.sortSelectedItems(sender); },
        [](Panel& p, const State& s, platform::MenuItemState&) {
            // The focus test comes first, so a table's controller is asked for its contents only
            // when that table holds the focus. An empty list has nothing to sort.
            return (holds(p.m_keywordsTable, s.focus) && !p.m_keywordsController->arrangedObjects().isEmpty())
                || (holds(p.m_bookmarksTable, s.focus) && p.m_bookmarksController->rowCount() > 0);
        });
    add(
        plmcommand::autoGenerateSynopsesOfSelectedDocuments,
        [](Panel& p, QObject*) { p.autoGenerateSynopsesOfSelectedDocuments(); },
        [](Panel& p, const State& s, platform::MenuItemState& item) {
            // The title names the source that autoGenerateSynopsesOfSelectedDocuments will choose,
            // since both ask the same question. Keep them on the same test, or the menu would
            // promise the wrong one.
            const bool selection = p.autoGenerateSynopsisCanUseSelection();
            item.title = selection ? platform::localized("Set Synopsis from Selection")
                                   : platform::localized("Set Synopsis from Main Text");
            // With a selection the item needs no further check; without one its main text is the
            // source, so there must be some.
            return s.shown
                && (selection || PLMItemTextQueriesPort::of(p.m_mainDocument)->binderDocumentHasText(s.shown));
        });
    add(
        plmcommand::createPlumenerLink, [](Panel& p, QObject* sender) { p.createPlumenerLink(sender); },
        [](Panel& p, const State&, platform::MenuItemState&) { return p.canCreatePlumenerLink(); });
    add(
        plmcommand::updatePlumenerLinksToUseTargetTitles,
        [](Panel& p, QObject*) { p.updatePlumenerLinksToUseTargetTitles(); },
        [](Panel& p, const State&, platform::MenuItemState&) { return p.canUpdatePlumenerLinks(); });
    add(
        plmcommand::navigateForward, [](Panel& p, QObject*) { p.quickRefViewController().navigateForward(); },
        [](Panel& p, const State&, platform::MenuItemState&) { return p.m_quickRef->canNavigateForward(); });
    add(
        plmcommand::navigateBack, [](Panel& p, QObject*) { p.quickRefViewController().navigateBack(); },
        [](Panel& p, const State&, platform::MenuItemState&) { return p.m_quickRef->canNavigateBack(); });
    add(
        plmcommand::clearNavigationHistory,
        [](Panel& p, QObject*) { p.quickRefViewController().clearNavigationHistory(); },
        [](Panel& p, const State&, platform::MenuItemState&) { return p.m_quickRef->hasNavigationHistory(); });
    // Take Snapshot while the panel is key: of the item it shows.
    add(
        plmcommand::takeSnapshotsOfSelection, [](Panel& p, QObject*) { p.takeSnapshot(); },
        [](Panel& p, const State& s, platform::MenuItemState&) {
            // The tests run from cheap to specific: the snapshots port is asked only for a text
            // item in a project. Items of other types never reach it.
            return s.shown && s.shown->isTextType() && p.m_mainDocument
                && PLMProjectSnapshotsPort::of(p.m_mainDocument)->canTakeSnapshotOfBinderDocumentNow(s.shown);
        });
    // The rules for commands others perform while the panel's window is key (asked through the menu rules
    // only, never answered by the panel).
    const auto rule = [this, &validation](const platform::CommandId& id, Validator validate) {
        // The action is empty because this registry is only ever validated. Performing is left to
        // whoever owns the command.
        m_menuRules.add(
            id, [] {}, validation(validate));
    };
    rule(plmcommand::toggleProjectSearch, [](Panel& p, const State&, platform::MenuItemState&) {
        // Disabled only while the project is in full screen; a panel without a project leaves the
        // command enabled.
        return !(p.m_mainDocument && PLMProjectObjectsPort::of(p.m_mainDocument)->projectCommands().isFullScreen());
    });
    rule(plmcommand::convertFormatOfSelectedDocuments,
        [](Panel&, const State& s, platform::MenuItemState&) { return s.shown && s.shown->isTextType(); });
    rule(plmcommand::moveBinderDocumentsTo, [](Panel& p, const State& s, platform::MenuItemState& item) {
        // The hook can be unset, so it is tested before the call and the command stays disabled
        // without it.
        const auto& canMove = PLMQuickReferenceWindowHooks::installed().canMoveBinderDocuments_toNewParent;
        // The target travels in the menu item. A represented object of another type gives a null
        // pointer here, and the hook then decides about a null parent.
        const auto parent = item.representedObject.value<PLMBinderDocumentPointer>();
        return s.shown && p.m_mainDocument && canMove && canMove(*p.m_mainDocument, {s.shown}, parent);
    });
}

// The panel's own registry answers first and its answer is final, even a no. Only an action
// unknown there goes on to m_menuRules, and one unknown to both is enabled.
bool PLMQuickReferencePanelController::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    if (const std::optional<bool> enabled = commands().validate(action, item))
        return *enabled;
    return m_menuRules.validate(action, item).value_or(true);
}

// --- Commands

void PLMQuickReferencePanelController::takeSnapshot()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    // Without an item the port is not looked up at all, so the single null test below covers both
    // a missing item and a missing port.
    PLMProjectSnapshotsPort* snapshots = shown ? PLMProjectSnapshotsPort::of(m_mainDocument) : nullptr;
    if (!snapshots) {
        platform::beep();
        return;
    }
    // A false result means that the snapshot was not written, and the alert is the only sign of
    // it: nothing is returned to the caller.
    if (!snapshots->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(shown, QString(), true))
        JXRunAlertPanel(platform::localized("Snapshot failed."),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

void PLMQuickReferencePanelController::toggleHighlightTextSelection()
{
    auto* text = qobject_cast<JXBaseTextView*>(QApplication::focusWidget());
    // Repeats the menu rule's test, because the focus can change between validation and the
    // command, and the command can be sent without a menu.
    if (!text || !text->isEditable()) {
        platform::beep();
        return;
    }
    const auto& highlight = PLMQuickReferenceWindowHooks::installed().currentHighlightColor;
    // Yellow stands in for three cases: no project, no installed hook, or a hook that has no
    // colour to give.
    const std::optional<QColor> chosen = m_mainDocument && highlight ? highlight(*m_mainDocument) : std::nullopt;
    text->highlightSelectionWithColor_toggle(chosen.value_or(QColor(Qt::yellow)), true);
}

// Acts on the notes page whatever has the focus; the menu rule is what keeps it to focused notes.
void PLMQuickReferencePanelController::zoomIn()
{
    m_notesPage->scaleHelper().zoomIn();
}

void PLMQuickReferencePanelController::zoomOut()
{
    m_notesPage->scaleHelper().zoomOut();
}

// The sender is handed on whole because the scale helper reads the chosen scale from it.
void PLMQuickReferencePanelController::scaleTextView(QObject* sender)
{
    m_notesPage->scaleHelper().scaleTextView(sender);
}

void PLMQuickReferencePanelController::sortSelectedItems(QObject* sender)
{
    QWidget* focus = QApplication::focusWidget();
    // Tag 0 sorts ascending and any other tag descending. A sender for the descending command must
    // therefore carry a tag that is not 0.
    const Qt::SortOrder order = platform::senderTag(sender) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The focus picks the list, so only one is sorted. With the focus in neither table nothing
    // happens.
    if (holds(m_keywordsTable, focus))
        m_keywordsController->sortKeywordsAscending(order == Qt::AscendingOrder);
    else if (holds(m_bookmarksTable, focus))
        m_bookmarksController->sortBookmarksAscending(order == Qt::AscendingOrder);
}

// Follows a change of type made elsewhere in the project. A notification without the list reads as
// an empty one and only refreshes the icon.
void PLMQuickReferencePanelController::binderDocumentsWereConverted(const platform::Notification& notification)
{
    const auto changed
        = notification.userInfo.value(QStringLiteral("ChangedBinderDocuments")).value<PLMBinderDocumentList>();
    for (const PLMBinderDocumentPointer& item : changed) {
        // Compared by identifier, not by pointer, so another object for the same item still
        // matches. Setting the mode through the panel also switches the footer page.
        if (item && item->uniqueID() == m_binderDocumentUUID)
            setTextMode(item->textMode());
    }
    updateHeaderIcon();
}

// --- Document links

bool PLMQuickReferencePanelController::canCreatePlumenerLink() const
{
    QWidget* focus = QApplication::focusWidget();
    // The main text is asked first, and its answer is final when the focus lies in that view.
    // Without a text view there the notes get their turn.
    if (ZRTTextView* text = m_quickRef->firstTextView(); text && holds(m_quickRef->view(), focus))
        return !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*text);
    // A link is an edit of the text, so it is refused where editing at the selection would affect
    // a comment.
    if (isNotesMode() && holds(m_notesPage->textView(), focus))
        return !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*m_notesPage->textView());
    return false;
}

// The two sides are judged differently: focus anywhere in the main view is enough, while the notes
// must have links within their selected ranges.
bool PLMQuickReferencePanelController::canUpdatePlumenerLinks() const
{
    QWidget* focus = QApplication::focusWidget();
    if (holds(m_quickRef->view(), focus))
        return true;
    PLMEditorPaneWindowPort* window = m_quickRef->windowServices();
    return window && isNotesMode() && holds(m_notesPage->textView(), focus)
        && window->textViewContainsPlumenerLinksInSelectedRanges(*m_notesPage->textView());
}

// The main view handles the command itself. For the notes the project window does the work, and it
// needs to be told the text view, the item and the target taken from the sender.
void PLMQuickReferencePanelController::createPlumenerLink(QObject* sender)
{
    QWidget* focus = QApplication::focusWidget();
    if (holds(m_quickRef->view(), focus)) {
        m_quickRef->createPlumenerLink(sender);
        return;
    }
    PLMEditorPaneWindowPort* window = m_quickRef->windowServices();
    // Without window services, or with the focus in neither text, the command ends without doing
    // anything.
    if (window && holds(m_notesPage->textView(), focus))
        window->createPlumenerLinkInTextView_forBinderDocument_linkID(
            *m_notesPage->textView(), binderDocument(), PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

// Takes the same two routes as createPlumenerLink, chosen by the focus: the main view for itself,
// the window services for the notes.
void PLMQuickReferencePanelController::updatePlumenerLinksToUseTargetTitles()
{
    QWidget* focus = QApplication::focusWidget();
    if (holds(m_quickRef->view(), focus))
        m_quickRef->updatePlumenerLinksToUseTargetTitles();
    else if (PLMEditorPaneWindowPort* window = m_quickRef->windowServices();
             window && holds(m_notesPage->textView(), focus))
        window->updatePlumenerLinksInTextViewToUseTargetTitles(*m_notesPage->textView());
}

// --- Automatic synopses

bool PLMQuickReferencePanelController::autoGenerateSynopsisCanUseSelection() const
{
    platform::TextView* text = focusedTextView();
    if (!text || !binderDocument())
        return false;
    bool selected = false;
    // A range of length 0 is a mere insertion point. One range with characters is enough, even
    // beside empty ones.
    for (const platform::Range& range : text->selectedRanges())
        selected = selected || range.length > 0;
    if (!selected)
        return false;
    if (holds(m_quickRef->view(), text))
        return true;
    // The shared text view counts only while it shows notes. In synopsis mode a selection in it
    // would make the synopsis its own source.
    return text == m_notesPage->textView() && !m_isMetaDataCollapsed && m_textMetaDataMode == NotesMode;
}

// Joins two sources with two targets. The text comes from the selection or else from the main
// text; it goes into the synopsis view when that is visible, or else directly to the project,
// after a question if a synopsis exists.
void PLMQuickReferencePanelController::autoGenerateSynopsesOfSelectedDocuments()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_mainDocument) {
        platform::beep();
        return;
    }
    // Both tests are needed: the mode is remembered while the pane is hidden, and then the view is
    // not the place to write to.
    const bool synopsisShows = !m_isMetaDataCollapsed && m_textMetaDataMode == SynopsisMode;
    PLMNotesTextView* synopsisView = m_notesPage->textView();
    auto putIntoView = [&](const QString& synopsis) {
        // Reloaded first, because the range below is measured on the text the view then holds and
        // must cover all of it.
        reloadSynopsisOrNotesText();
        const platform::Range all(0, synopsisView->string().length());
        // The replacement goes through the view's editing steps in order: ask, replace, report. A
        // refusal leaves the old synopsis as it is.
        if (!synopsisView->shouldChangeTextInRange(all, synopsis))
            return;
        synopsisView->replaceCharactersInRange_withAttributedString(
            all, platform::AttributedString(synopsis, PLMPreferences::defaultSynopsisAttributes()));
        // Closes the edit opened by the question above; without it the view would not announce the
        // new text as a change.
        synopsisView->didChangeText();
    };
    auto mayOverwrite = [&] {
        // An item without a synopsis has nothing to lose, so the user is not asked.
        if (!PLMItemTextQueriesPort::of(m_mainDocument)->binderDocumentHasSynopsis(item))
            return true;
        const QString message = QStringLiteral("\"%1\"").arg(
                                    PLMMetadataProjectPort::of(m_mainDocument)->displayTitleForBinderDocument(*item))
            + platform::localized(
                " already has a synopsis. Would you like to overwrite it with the selected text? This action cannot be "
                "undone.");
        // No is the first button, and only the result 1001 lets the overwrite go ahead; every
        // other result keeps the present synopsis.
        return JXRunAlertPanel(platform::localized("Overwrite synopsis?"), message, platform::localized("No"),
                   platform::localized("Yes"), QString(), QString())
            == 1001;
    };

    if (autoGenerateSynopsisCanUseSelection()) {
        platform::TextView* text = focusedTextView();
        QStringList parts;
        // Each selected range becomes a part of its own and the parts are joined with line breaks,
        // so two separate ranges end up one below the other in document order of the list.
        for (const platform::Range& range : text->selectedRanges())
            parts.append(PLMItemTextQueriesPort::synopsisFromString_truncate(
                text->string().mid(range.location, range.length), false));
        QString synopsis = parts.join(QLatin1Char('\n'));
        // A selection of nothing but spaces or line breaks gives no synopsis, so the main text
        // steps in. An item without a text storage passes on an empty optional.
        if (isBlank(synopsis)) {
            const auto main = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
            synopsis = PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
                main ? std::optional<platform::AttributedString>(*main) : std::nullopt);
        }
        // Blank even after the fallback: stop before anything is written, so an existing synopsis
        // is not replaced by an empty one.
        if (isBlank(synopsis)) {
            platform::beep();
            return;
        }
        // The visible view takes the text as an ordinary edit, so the overwrite question is
        // skipped on this route.
        if (synopsisShows) {
            putIntoView(synopsis);
            return;
        }
        if (!mayOverwrite())
            return;
        PLMItemEditsPort::of(m_mainDocument)
            ->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(item->uniqueID(), synopsis);
        // Empties the project's whole undo history, earlier commands included, in keeping with the
        // warning that this step cannot be undone.
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_mainDocument)->undoManager())
            undo->removeAllActions();
        return;
    }

    // The save comes before the main text is read and happens on this route only. It also takes
    // place when the user then declines to overwrite.
    PLMProjectSavingPort::of(m_mainDocument)->saveDocument(nullptr);
    if (synopsisShows) {
        putIntoView(PLMItemTextQueriesPort::of(m_mainDocument)->synopsisFromTextOfBinderDocument(item));
        return;
    }
    if (!mayOverwrite())
        return;
    const QString synopsis = PLMItemTextQueriesPort::of(m_mainDocument)->synopsisFromTextOfBinderDocument(item);
    // An empty result is not written, so an item without usable text keeps the synopsis it had.
    if (!synopsis.isEmpty())
        PLMItemEditsPort::of(m_mainDocument)
            ->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(item->uniqueID(), synopsis);
}

// --- Editor-like answers

bool PLMQuickReferencePanelController::isTextDocumentVisible() const
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item && item->isTextType();
}

ZRTTextView* PLMQuickReferencePanelController::firstTextView() const
{
    return m_quickRef->firstTextView();
}

quint64 PLMQuickReferencePanelController::textMode() const
{
    return m_quickRef->textMode();
}

void PLMQuickReferencePanelController::setTextMode(quint64 mode)
{
    // The embedded view gets the mode in any case; the footer waits for an item and a loaded
    // window, since its pages exist only with the window.
    m_quickRef->setTextMode(mode);
    // Mode 0 selects page 1 and every other mode page 2, so all modes but 0 share one footer.
    if (binderDocument() && isWindowLoaded())
        m_footerTabView->setCurrentIndex(mode != 0 ? 2 : 1);
}

// Any focused widget inside the main view counts, not only a text view.
bool PLMQuickReferencePanelController::textViewHasFirstResponder() const
{
    return holds(m_quickRef->view(), QApplication::focusWidget());
}

bool PLMQuickReferencePanelController::inPDFMode() const
{
    return m_quickRef->mediaController().inPDFMode();
}

// --- Preferences and appearance

QStringList PLMQuickReferencePanelController::preferencesToObserve()
{
    // The order is part of the contract: preferenceDidChange picks its reaction from the position
    // in this list. A key added or moved in the middle shifts all later ones, and the limits there
    // must change with it.
    return {QStringLiteral("PLMNotesFont"), QStringLiteral("PLMDefaultWritingDirection"),
        QStringLiteral("PLMCommentsFont"), QStringLiteral("PLMFootnotesFont"),
        QStringLiteral("PLMUsesCustomFootnotesFont"), QStringLiteral("PLMInspectorFootnotesUseFootnotesFont"),
        QStringLiteral("PLMRulerUnits"), QStringLiteral("PLMNotesHaveLines"), QStringLiteral("PLMIndexCardTheme"),
        QStringLiteral("PLMFirstRevisionColor"), QStringLiteral("PLMSecondRevisionColor"),
        QStringLiteral("PLMThirdRevisionColor"), QStringLiteral("PLMFourthRevisionColor"),
        QStringLiteral("PLMFifthRevisionColor"), QStringLiteral("PLMNotesUseRevisionColors"),
        QStringLiteral("PLMQuickReferenceNotesBackgroundColor"), QStringLiteral("PLMIndexCardsBackgroundColor"),
        QStringLiteral("PLMFootnoteCommentsBackgroundColor"),
        QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), QStringLiteral("PLMDarkModeInspectorTextColor")};
}

void PLMQuickReferencePanelController::observePreferences()
{
    PLMPreferences::registerObserver_forPreferenceKeys(this, preferencesToObserve(), [this](const QString& keyPath) {
        // Strips the seven characters of the prefix, so that "values.PLMNotesFont" is looked up as
        // "PLMNotesFont"; with the prefix the key would not be found in the list.
        preferenceDidChange(keyPath.startsWith(QLatin1String("values.")) ? keyPath.mid(7) : keyPath);
    });
}

void PLMQuickReferencePanelController::preferenceDidChange(const QString& key)
{
    const QStringList keys = preferencesToObserve();
    const qsizetype index = keys.indexOf(key);
    // A key outside the list has position -1 and would otherwise fall into the first branch.
    if (index < 0)
        return;
    // Each test takes up where the last one ended, so only upper limits are needed:
    // "PLMRulerUnits" at position 6 fails the first two and updates the ruler, and positions 18
    // and 19 reach the final branch.
    if (index <= 1)
        m_notesPage->updateTypingAttributesOfEmptyNotes();
    else if (index <= 5)
        m_commentsPage->updateCommentAttributes();
    else if (index == 6)
        m_notesPage->updateRulerUnits();
    else if (index <= 8)
        m_notesPage->updateNotepadLines();
    else if (index <= 14)
        updateRevisionColors();
    else if (index <= 16)
        m_notesPage->updateSynopsisNotesTextViewBackgroundColor();
    else if (index == 17)
        m_commentsPage->updateFootnotesBackgroundColor(isDarkAppearance());
    else
        updateNotesOrSynopsisTextColorOverride();
}

void PLMQuickReferencePanelController::updateRevisionColors()
{
    m_notesPage->updateRevisionColors();
}

bool PLMQuickReferencePanelController::isDarkAppearance() const
{
    // Judged from the palette's window colour on a scale of 0 to 255: a grey of 32 counts as dark,
    // one of 240 as light. It is read anew at each call, so a changed palette takes effect at
    // once.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void PLMQuickReferencePanelController::updateNotesOrSynopsisTextColorOverride()
{
    m_notesPage->updateNotesOrSynopsisTextColorOverride(isDarkAppearance());
}

void PLMQuickReferencePanelController::updateCommentsAppearance()
{
    m_commentsPage->updateCommentsAppearance(isDarkAppearance());
}

void PLMQuickReferencePanelController::appearanceDidChange()
{
    // The pop-ups belong to the window and can be rebuilt only once it is loaded; the text pages
    // below are updated either way.
    if (isWindowLoaded())
        rebuildLabelAndStatusPopups();
    updateNotesOrSynopsisTextColorOverride();
    updateCommentsAppearance();
}
