#include "app/itemviews/PLMQuickReferenceViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QGuiApplication>
#include <QSet>
#include <cmath>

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
    PLMTextEditorController& editor = *m_textEditor;
    PLMMediaController& media = *m_mediaController;
    if (action == QStringLiteral("toggleWrapToPage")) {
        if (m_allowsWrapToPage)
            editor.setHasMultiplePages(!editor.hasMultiplePages());
    } else if (action == QStringLiteral("toggleTwoUp")) {
        if (m_allowsWrapToPage)
            editor.setUsesFacingPages(!editor.usesFacingPages());
    } else if (action == QStringLiteral("toggleLineNumbers")) {
        editor.setShowsLineNumberingRuler(!editor.showsLineNumberingRuler());
    } else if (action == QStringLiteral("toggleLineNumbersInFives")) {
        editor.setLineNumberingInterval(editor.lineNumberingInterval() == 1 ? 5 : 1);
    } else if (action == QStringLiteral("changeTextMode")) {
        changeTextMode();
    } else if (action == QStringLiteral("recapitalizeScript")) {
        if (m_screenplayFormatting)
            m_screenplayFormatting->recapitalizeScript();
    } else if (action == QStringLiteral("showScriptElementsPopupMenu")) {
        if (m_screenplayFormatting)
            m_screenplayFormatting->showElementsMenu();
    } else if (action == QStringLiteral("changeCurrentScriptElement")) {
        if (m_screenplayFormatting)
            m_screenplayFormatting->changeCurrentElement(sender);
    } else if (action == QStringLiteral("convertFormatOfSelectedDocuments")) {
        convertFormatOfSelectedDocuments();
    } else if (action == QStringLiteral("createPlumenerLink")) {
        createPlumenerLink(sender);
    } else if (action == QStringLiteral("updatePlumenerLinksToUseTargetTitles")) {
        updatePlumenerLinksToUseTargetTitles();
    } else if (action == QStringLiteral("scaleTextView")) {
        editor.scaleTextView(sender);
    } else if (action == QStringLiteral("zoomIn")) {
        zoomIn();
    } else if (action == QStringLiteral("zoomOut")) {
        zoomOut();
    } else if (action == QStringLiteral("openInExternalEditor")) {
        openInExternalEditor();
    } else if (action == QStringLiteral("revealInBinder")) {
        revealInBinder();
    } else if (action == QStringLiteral("addToCollection")) {
        addToCollection(sender);
    } else if (action == QStringLiteral("navigateBack")) {
        navigateBack();
    } else if (action == QStringLiteral("navigateForward")) {
        navigateForward();
    } else if (action == QStringLiteral("clearNavigationHistory")) {
        clearNavigationHistory();
    } else if (action == QStringLiteral("togglePDFViewAutoScales")) {
        media.togglePDFViewAutoScales();
    } else if (action == QStringLiteral("makePDFViewActualSize")) {
        media.makePDFViewActualSize();
    } else if (action == QStringLiteral("sizePDFViewToFit")) {
        media.sizePDFViewToFit();
    } else if (action == QStringLiteral("togglePDFPagesMode")) {
        media.togglePDFPagesMode(int(platform::senderTag(sender)));
    } else if (action == QStringLiteral("togglePDFContinuousMode")) {
        media.togglePDFContinuousMode(int(platform::senderTag(sender)));
    } else if (action == QStringLiteral("toggleBacktrack")) {
        media.toggleBacktrack();
    } else if (action == QStringLiteral("playOrPauseMedia") || action == QStringLiteral("stepMediaBackward")
        || action == QStringLiteral("stepMediaForward")) {
        if (PLMMediaPlayerViewing* player = media.activeMediaPlayerView()) {
            if (action == QStringLiteral("playOrPauseMedia"))
                player->playOrPause();
            else if (action == QStringLiteral("stepMediaBackward"))
                player->stepBackward();
            else
                player->stepForward();
        }
    } else if (!actions().contains(action)) {
        platform::ViewController::performAction(action, sender);
    }
}

bool PLMQuickReferenceViewController::validateAction(const QString& action, platform::MenuItemState& item)
{
    PLMTextEditorController& editor = *m_textEditor;
    const PLMBinderDocumentPointer shown = binderDocument();
    const bool textShown = isTextDocumentVisible();
    const bool textOrSnapshot = isDisplayingTextDocumentOrSnapshot();
    const bool pages = editor.hasMultiplePages();
    const bool audioOrVideo = shown && shown->type() == PLMBinderDocument::MediaType;
    const bool focused = editor.textViewHasFirstResponder();
    if (action == QStringLiteral("createPlumenerLink"))
        return focused && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*firstTextView());
    if (action == QStringLiteral("updatePlumenerLinksToUseTargetTitles"))
        return focused && m_window && m_window->textViewContainsPlumenerLinksInSelectedRanges(*firstTextView());
    if (action == QStringLiteral("changeTextMode") || action == QStringLiteral("convertFormatOfSelectedDocuments"))
        return textShown;
    if (action == QStringLiteral("recapitalizeScript"))
        return focused;
    if (action == QStringLiteral("changeCurrentScriptElement"))
        return m_screenplayFormatting && m_screenplayFormatting->textMode() == 1;
    if (action == QStringLiteral("showScriptElementsPopupMenu"))
        return textShown && editor.textMode() != 0;
    if (action == QStringLiteral("playOrPauseMedia") || action == QStringLiteral("stepMediaBackward")
        || action == QStringLiteral("stepMediaForward"))
        return audioOrVideo;
    if (action == QStringLiteral("toggleBacktrack")) {
        item.state = stateFor(m_mediaController->isBacktrackEnabled());
        return audioOrVideo;
    }
    if (action == QStringLiteral("toggleWrapToPage"))
        return textOrSnapshot && m_allowsWrapToPage;
    if (action == QStringLiteral("toggleTwoUp"))
        return textOrSnapshot && pages && m_allowsWrapToPage && !editor.usesVerticalTextLayout();
    if (action == QStringLiteral("toggleLineNumbers")) {
        item.state = stateFor(editor.showsLineNumberingRuler());
        return m_allowsLineNumbering && !pages;
    }
    if (action == QStringLiteral("toggleLineNumbersInFives")) {
        item.state = stateFor(editor.lineNumberingInterval() == 5);
        return m_allowsLineNumbering && !pages && editor.showsLineNumberingRuler() && editor.isRulerVisible();
    }
    if (action == QStringLiteral("makePDFViewActualSize") || action == QStringLiteral("sizePDFViewToFit")
        || action == QStringLiteral("togglePDFPagesMode") || action == QStringLiteral("togglePDFContinuousMode"))
        return m_mediaController->inPDFMode();
    if (action == QStringLiteral("togglePDFViewAutoScales")) {
        const PLMMediaPDFViewing* pdf = m_mediaController->pdfView();
        item.state = stateFor(pdf && pdf->autoScales());
        return m_mediaController->inPDFMode();
    }
    if (action == QStringLiteral("zoomIn"))
        return canZoomIn();
    if (action == QStringLiteral("zoomOut"))
        return canZoomOut();
    if (action == QStringLiteral("scaleTextView")) {
        if (item.tag > 0)
            item.state = stateFor(item.tag == qint64(std::round(editor.textScaleFactor() * 100.0)));
        if (selectedPage() != QStringLiteral("TEXT"))
            return false;
        return pages || (item.tag != PLMTextScaleFitWidthTag && item.tag != PLMTextScaleFitPageTag);
    }
    if (action == QStringLiteral("openInExternalEditor"))
        return shown && m_window && m_window->canOpenBinderDocumentsInExternalEditor({shown});
    if (action == QStringLiteral("revealInBinder"))
        return shown != nullptr;
    if (action == QStringLiteral("addToCollection")) {
        if (!shown)
            return false;
        const QString identifier = item.representedObject.toString();
        PLMCollectionsPort* collections = m_window ? m_window->collectionsController() : nullptr;
        if (identifier.isEmpty() || !collections)
            return true;
        const auto collection = collections->collectionWithUniqueIdentifier(identifier);
        return !collection || !collections->collection_containsBinderDocuments(collection, {shown});
    }
    if (action == QStringLiteral("navigateForward"))
        return canNavigateForward();
    if (action == QStringLiteral("navigateBack"))
        return canNavigateBack();
    if (action == QStringLiteral("clearNavigationHistory"))
        return hasNavigationHistory();
    return true;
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
            PLMProjectNotificationsPort::of(m_mainDocument)->notificationObject(),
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
