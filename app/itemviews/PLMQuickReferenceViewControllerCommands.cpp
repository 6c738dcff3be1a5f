#include "app/itemviews/PLMQuickReferenceViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>

namespace quickrefcommands {

const QSet<QString>& historyActions()
{
    static const QSet<QString> actions {
        QStringLiteral("navigateBack"), QStringLiteral("navigateForward"), QStringLiteral("clearNavigationHistory")};
    return actions;
}

const QSet<QString>& actions()
{
    static const QSet<QString> actions {QStringLiteral("toggleWrapToPage"), QStringLiteral("toggleTwoUp"),
        QStringLiteral("toggleLineNumbers"), QStringLiteral("toggleLineNumbersInFives"),
        QStringLiteral("changeTextMode"), QStringLiteral("showScriptElementsPopupMenu"),
        QStringLiteral("changeCurrentScriptElement"), QStringLiteral("scaleTextView"), QStringLiteral("zoomIn"),
        QStringLiteral("zoomOut"), QStringLiteral("openInExternalEditor"), QStringLiteral("revealInBinder"),
        QStringLiteral("addToCollection"), QStringLiteral("togglePDFViewAutoScales"),
        QStringLiteral("makePDFViewActualSize"), QStringLiteral("sizePDFViewToFit"),
        QStringLiteral("togglePDFPagesMode"), QStringLiteral("togglePDFContinuousMode"),
        QStringLiteral("toggleBacktrack"), QStringLiteral("playOrPauseMedia"), QStringLiteral("stepMediaBackward"),
        QStringLiteral("stepMediaForward"), QStringLiteral("createPlumenerLink"),
        QStringLiteral("updatePlumenerLinksToUseTargetTitles"), QStringLiteral("convertFormatOfSelectedDocuments"),
        QStringLiteral("recapitalizeScript")};
    return actions;
}

platform::ControlState stateFor(bool on)
{
    return on ? platform::ControlState::On : platform::ControlState::Off;
}

} // namespace quickrefcommands

using namespace quickrefcommands;

bool PLMQuickReferenceViewController::handlesAction(const QString& action) const
{
    if (historyActions().contains(action))
        return m_allowsHistoryNavigation;
    return actions().contains(action) || platform::ViewController::handlesAction(action);
}

void PLMQuickReferenceViewController::performAction(const QString& action, QObject* sender)
{
    using Controller = PLMQuickReferenceViewController;
    static const QHash<QString, std::function<void(Controller&, QObject*)>> commands {
        {QStringLiteral("toggleWrapToPage"),
            [](Controller& c, QObject*) {
                if (c.m_allowsWrapToPage)
                    c.m_textEditor->setHasMultiplePages(!c.m_textEditor->hasMultiplePages());
            }},
        {QStringLiteral("toggleTwoUp"),
            [](Controller& c, QObject*) {
                if (c.m_allowsWrapToPage)
                    c.m_textEditor->setUsesFacingPages(!c.m_textEditor->usesFacingPages());
            }},
        {QStringLiteral("toggleLineNumbers"),
            [](Controller& c, QObject*) {
                c.m_textEditor->setShowsLineNumberingRuler(!c.m_textEditor->showsLineNumberingRuler());
            }},
        {QStringLiteral("toggleLineNumbersInFives"),
            [](Controller& c, QObject*) {
                c.m_textEditor->setLineNumberingInterval(c.m_textEditor->lineNumberingInterval() == 1 ? 5 : 1);
            }},
        {QStringLiteral("changeTextMode"), [](Controller& c, QObject*) { c.changeTextMode(); }},
        {QStringLiteral("recapitalizeScript"),
            [](Controller& c, QObject*) {
                if (c.m_screenplayFormatting)
                    c.m_screenplayFormatting->recapitalizeScript();
            }},
        {QStringLiteral("showScriptElementsPopupMenu"),
            [](Controller& c, QObject*) {
                if (c.m_screenplayFormatting)
                    c.m_screenplayFormatting->showElementsMenu();
            }},
        {QStringLiteral("changeCurrentScriptElement"),
            [](Controller& c, QObject* sender) {
                if (c.m_screenplayFormatting)
                    c.m_screenplayFormatting->changeCurrentElement(sender);
            }},
        {QStringLiteral("convertFormatOfSelectedDocuments"),
            [](Controller& c, QObject*) { c.convertFormatOfSelectedDocuments(); }},
        {QStringLiteral("createPlumenerLink"), [](Controller& c, QObject* sender) { c.createPlumenerLink(sender); }},
        {QStringLiteral("updatePlumenerLinksToUseTargetTitles"),
            [](Controller& c, QObject*) { c.updatePlumenerLinksToUseTargetTitles(); }},
        {QStringLiteral("scaleTextView"),
            [](Controller& c, QObject* sender) { c.m_textEditor->scaleTextView(sender); }},
        {QStringLiteral("zoomIn"), [](Controller& c, QObject*) { c.zoomIn(); }},
        {QStringLiteral("zoomOut"), [](Controller& c, QObject*) { c.zoomOut(); }},
        {QStringLiteral("openInExternalEditor"), [](Controller& c, QObject*) { c.openInExternalEditor(); }},
        {QStringLiteral("revealInBinder"), [](Controller& c, QObject*) { c.revealInBinder(); }},
        {QStringLiteral("addToCollection"), [](Controller& c, QObject* sender) { c.addToCollection(sender); }},
        // Performed whether or not history navigation is allowed; only handlesAction asks that.
        {QStringLiteral("navigateBack"), [](Controller& c, QObject*) { c.navigateBack(); }},
        {QStringLiteral("navigateForward"), [](Controller& c, QObject*) { c.navigateForward(); }},
        {QStringLiteral("clearNavigationHistory"), [](Controller& c, QObject*) { c.clearNavigationHistory(); }},
        {QStringLiteral("togglePDFViewAutoScales"),
            [](Controller& c, QObject*) { c.m_mediaController->togglePDFViewAutoScales(); }},
        {QStringLiteral("makePDFViewActualSize"),
            [](Controller& c, QObject*) { c.m_mediaController->makePDFViewActualSize(); }},
        {QStringLiteral("sizePDFViewToFit"), [](Controller& c, QObject*) { c.m_mediaController->sizePDFViewToFit(); }},
        {QStringLiteral("togglePDFPagesMode"),
            [](Controller& c, QObject* sender) {
                c.m_mediaController->togglePDFPagesMode(int(platform::senderTag(sender)));
            }},
        {QStringLiteral("togglePDFContinuousMode"),
            [](Controller& c, QObject* sender) {
                c.m_mediaController->togglePDFContinuousMode(int(platform::senderTag(sender)));
            }},
        {QStringLiteral("toggleBacktrack"), [](Controller& c, QObject*) { c.m_mediaController->toggleBacktrack(); }},
        {QStringLiteral("playOrPauseMedia"),
            [](Controller& c, QObject*) {
                if (PLMMediaPlayerViewing* player = c.m_mediaController->activeMediaPlayerView())
                    player->playOrPause();
            }},
        {QStringLiteral("stepMediaBackward"),
            [](Controller& c, QObject*) {
                if (PLMMediaPlayerViewing* player = c.m_mediaController->activeMediaPlayerView())
                    player->stepBackward();
            }},
        {QStringLiteral("stepMediaForward"),
            [](Controller& c, QObject*) {
                if (PLMMediaPlayerViewing* player = c.m_mediaController->activeMediaPlayerView())
                    player->stepForward();
            }},
    };
    if (const auto command = commands.constFind(action); command != commands.cend())
        (*command)(*this, sender);
    else
        platform::ViewController::performAction(action, sender);
}

namespace quickrefcommands {

// What the validators read, taken once before the name is looked up.
struct ValidationState {
    PLMBinderDocumentPointer shown;
    bool textShown = false;
    bool textOrSnapshot = false;
    bool pages = false;
    bool audioOrVideo = false;
    bool focused = false;
};

} // namespace quickrefcommands

bool PLMQuickReferenceViewController::validateAction(const QString& action, platform::MenuItemState& item)
{
    using Controller = PLMQuickReferenceViewController;
    using Validator = std::function<bool(Controller&, const ValidationState&, platform::MenuItemState&)>;
    static const Validator inPDFMode = [](Controller& c, const ValidationState&, platform::MenuItemState&) {
        return c.m_mediaController->inPDFMode();
    };
    static const Validator textShown
        = [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.textShown; };
    static const Validator audioOrVideo
        = [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.audioOrVideo; };
    static const QHash<QString, Validator> validators {
        {QStringLiteral("createPlumenerLink"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.focused
                    && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*c.firstTextView());
            }},
        {QStringLiteral("updatePlumenerLinksToUseTargetTitles"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.focused && c.m_window
                    && c.m_window->textViewContainsPlumenerLinksInSelectedRanges(*c.firstTextView());
            }},
        {QStringLiteral("changeTextMode"), textShown},
        {QStringLiteral("convertFormatOfSelectedDocuments"), textShown},
        {QStringLiteral("recapitalizeScript"),
            [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.focused; }},
        {QStringLiteral("changeCurrentScriptElement"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) {
                return c.m_screenplayFormatting && c.m_screenplayFormatting->textMode() == 1;
            }},
        {QStringLiteral("showScriptElementsPopupMenu"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.textShown && c.m_textEditor->textMode() != 0;
            }},
        {QStringLiteral("playOrPauseMedia"), audioOrVideo},
        {QStringLiteral("stepMediaBackward"), audioOrVideo},
        {QStringLiteral("stepMediaForward"), audioOrVideo},
        {QStringLiteral("toggleBacktrack"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
                item.state = stateFor(c.m_mediaController->isBacktrackEnabled());
                return s.audioOrVideo;
            }},
        {QStringLiteral("toggleWrapToPage"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.textOrSnapshot && c.m_allowsWrapToPage;
            }},
        {QStringLiteral("toggleTwoUp"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.textOrSnapshot && s.pages && c.m_allowsWrapToPage && !c.m_textEditor->usesVerticalTextLayout();
            }},
        {QStringLiteral("toggleLineNumbers"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
                item.state = stateFor(c.m_textEditor->showsLineNumberingRuler());
                return c.m_allowsLineNumbering && !s.pages;
            }},
        {QStringLiteral("toggleLineNumbersInFives"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
                const PLMTextEditorController& editor = *c.m_textEditor;
                item.state = stateFor(editor.lineNumberingInterval() == 5);
                return c.m_allowsLineNumbering && !s.pages && editor.showsLineNumberingRuler()
                    && editor.isRulerVisible();
            }},
        {QStringLiteral("makePDFViewActualSize"), inPDFMode},
        {QStringLiteral("sizePDFViewToFit"), inPDFMode},
        {QStringLiteral("togglePDFPagesMode"), inPDFMode},
        {QStringLiteral("togglePDFContinuousMode"), inPDFMode},
        {QStringLiteral("togglePDFViewAutoScales"),
            [](Controller& c, const ValidationState&, platform::MenuItemState& item) {
                const PLMMediaPDFViewing* pdf = c.m_mediaController->pdfView();
                item.state = stateFor(pdf && pdf->autoScales());
                return c.m_mediaController->inPDFMode();
            }},
        {QStringLiteral("zoomIn"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canZoomIn(); }},
        {QStringLiteral("zoomOut"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canZoomOut(); }},
        {QStringLiteral("scaleTextView"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
                if (item.tag > 0)
                    item.state = stateFor(item.tag == qint64(std::round(c.m_textEditor->textScaleFactor() * 100.0)));
                if (c.selectedPage() != QStringLiteral("TEXT"))
                    return false;
                return s.pages || (item.tag != PLMTextScaleFitWidthTag && item.tag != PLMTextScaleFitPageTag);
            }},
        {QStringLiteral("openInExternalEditor"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState&) {
                return s.shown && c.m_window && c.m_window->canOpenBinderDocumentsInExternalEditor({s.shown});
            }},
        {QStringLiteral("revealInBinder"),
            [](Controller&, const ValidationState& s, platform::MenuItemState&) { return s.shown != nullptr; }},
        {QStringLiteral("addToCollection"),
            [](Controller& c, const ValidationState& s, platform::MenuItemState& item) {
                if (!s.shown)
                    return false;
                const QString identifier = item.representedObject.toString();
                PLMCollectionsPort* collections = c.m_window ? c.m_window->collectionsController() : nullptr;
                if (identifier.isEmpty() || !collections)
                    return true;
                const auto collection = collections->collectionWithUniqueIdentifier(identifier);
                return !collection || !collections->collection_containsBinderDocuments(collection, {s.shown});
            }},
        {QStringLiteral("navigateForward"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canNavigateForward(); }},
        {QStringLiteral("navigateBack"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.canNavigateBack(); }},
        {QStringLiteral("clearNavigationHistory"),
            [](Controller& c, const ValidationState&, platform::MenuItemState&) { return c.hasNavigationHistory(); }},
    };
    ValidationState state;
    state.shown = binderDocument();
    state.textShown = isTextDocumentVisible();
    state.textOrSnapshot = isDisplayingTextDocumentOrSnapshot();
    state.pages = m_textEditor->hasMultiplePages();
    state.audioOrVideo = state.shown && state.shown->type() == PLMBinderDocument::MediaType;
    state.focused = m_textEditor->textViewHasFirstResponder();
    const auto validator = validators.constFind(action);
    return validator == validators.cend() || (*validator)(*this, state, item);
}

void PLMQuickReferenceViewController::setTextMode(quint64 mode)
{
    m_textEditor->setTextMode(mode);
    if (m_screenplayFormatting)
        m_screenplayFormatting->setTextMode(m_textEditor->textMode());
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || item->textMode() == mode)
        return;
    item->setTextMode(mode);
    if (m_mainDocument)
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
            PLMProjectNotificationObject(m_mainDocument),
            {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
}

void PLMQuickReferenceViewController::changeTextMode()
{
    setTextMode(m_textEditor->textMode() == 1 ? 0 : 1);
    if (m_mainDocument)
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
}

void PLMQuickReferenceViewController::convertFormatOfSelectedDocuments()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window)
        return;
    // Option converts at once with the last options.
    m_window->convertFormatOfBinderDocuments_showOptions_forWindow(
        {shown}, !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier), view() ? view()->window() : nullptr);
}

void PLMQuickReferenceViewController::createPlumenerLink(QObject* sender)
{
    ZRTTextView* text = firstTextView();
    if (!text || !m_window)
        return;
    m_window->createPlumenerLinkInTextView_forBinderDocument_linkID(
        *text, binderDocument(), PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

void PLMQuickReferenceViewController::updatePlumenerLinksToUseTargetTitles()
{
    ZRTTextView* text = firstTextView();
    if (!text || !m_window) {
        platform::beep();
        return;
    }
    m_window->updatePlumenerLinksInTextViewToUseTargetTitles(*text);
}

void PLMQuickReferenceViewController::addToCollection(QObject* sender)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    PLMCollectionsPort* collections = m_window ? m_window->collectionsController() : nullptr;
    const auto collection = collections
        ? collections->collectionWithUniqueIdentifier(platform::senderRepresentedObject(sender).toString())
        : nullptr;
    if (!shown || !collection) {
        platform::beep();
        return;
    }
    collections->addBinderDocuments_toArbitraryCollection({shown}, collection);
}

void PLMQuickReferenceViewController::openInExternalEditor()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window) {
        platform::beep();
        return;
    }
    m_window->openBinderDocumentsInExternalEditor_appPath({shown}, QString());
}

void PLMQuickReferenceViewController::revealInBinder()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !m_window)
        return;
    // The binder is seen only once composition mode no longer covers the project window.
    if (m_mainDocument)
        PLMProjectObjectsPort::of(m_mainDocument)
            ->projectCommands()
            .closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
    m_window->revealBinderDocumentsInBinder({shown});
}

bool PLMQuickReferenceViewController::canZoomIn() const
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        return m_mediaController->canZoomIn();
    return page == QStringLiteral("TEXT") && m_textEditor->canZoomIn();
}

bool PLMQuickReferenceViewController::canZoomOut() const
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        return m_mediaController->canZoomOut();
    return page == QStringLiteral("TEXT") && m_textEditor->canZoomOut();
}

void PLMQuickReferenceViewController::zoomIn()
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        m_mediaController->zoomIn();
    else if (page == QStringLiteral("TEXT"))
        m_textEditor->zoomIn();
}

void PLMQuickReferenceViewController::zoomOut()
{
    const QString page = selectedPage();
    if (page == QStringLiteral("PDF") || page == QStringLiteral("WEB"))
        m_mediaController->zoomOut();
    else if (page == QStringLiteral("TEXT"))
        m_textEditor->zoomOut();
}
