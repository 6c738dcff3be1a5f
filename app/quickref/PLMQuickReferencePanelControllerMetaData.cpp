// The panel's synopsis and notes, picture and comments pages, and its answers about comments.

#include "app/quickref/PLMQuickReferencePanelController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/quickref/PLMQuickReferenceCommentsPage.h"
#include "app/quickref/PLMQuickReferenceNotesPage.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/text/LayoutHyphenation.h"

#include <QComboBox>

// The pages are made without a project; attachMetaDataPages hands them the main document
// afterwards. m_quickRef and m_undoManager have to exist by now. The lambdas hold only the
// controller and ask it at each call, so a later change of window services, mode or collapsed
// state needs no word to the pages.
void PLMQuickReferencePanelController::buildMetaDataPages()
{
    m_notesPage = std::make_unique<PLMQuickReferenceNotesPage>();
    m_notesPage->setPanelUndoManager(m_undoManager.get());
    m_notesPage->setWindowServicesProvider([this] { return m_quickRef->windowServices(); });
    m_picturePage = std::make_unique<PLMQuickReferencePicturePage>();
    m_commentsPage = std::make_unique<PLMQuickReferenceCommentsPage>(*m_quickRef);
    // The mode alone does not tell whether the page can be seen, because collapsing the pane is
    // tracked separately. Both are tested, as in currentMetaDataView().
    m_commentsPage->setPageShownProvider(
        [this] { return !m_isMetaDataCollapsed && currentMetaDataMode() == CommentsMode; });
    m_commentsPage->setShowPage([this] { selectMetaDataTag(CommentsMode); });
    observePreferences();
}

// Needs the three pages from buildMetaDataPages(), which it dereferences untested. Each call adds
// its observers to m_observers again, so a second call would handle the same notification twice.
void PLMQuickReferencePanelController::attachMetaDataPages()
{
    // The notes zoom is remembered in the project's UI state: the helper needs the project from here on.
    m_notesPage->setMainDocument(m_mainDocument);
    m_picturePage->setMainDocument(m_mainDocument);
    m_commentsPage->setMainDocument(m_mainDocument);
    m_observers.push_back(platform::observe(PLMDocumentTextDisplayOptionsDidChangeNotification,
        PLMProjectNotificationObject(m_mainDocument), [this](const platform::Notification& n) {
            // The notification names the one option that changed. Options other than these two are
            // ignored here; the hyphenation factor is read afresh from the project's options, not
            // from the notification.
            const QString key = n.userInfo.value(PLMDocumentTextDisplayOptionKey).toString();
            if (key == QLatin1String("revisionMode"))
                updateRevisionColors();
            else if (key == QLatin1String("hyphenationFactor"))
                platform::LayoutHyphenation::setFactor(m_notesPage->layoutManager(),
                    float(
                        PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().hyphenationFactor()));
        }));
    m_observers.push_back(
        platform::observe(PLMBinderDocumentsWereConvertedNotification, PLMProjectNotificationObject(m_mainDocument),
            [this](const platform::Notification& n) { binderDocumentsWereConverted(n); }));
    // Palette events only report later changes, so the present appearance is applied once by hand.
    appearanceDidChange();
}

// Brings the notes page in line with the current item and mode. Without an item the text is taken
// away; otherwise the old text is removed first, the new one loaded, and its mode recorded for the
// next comparison.
void PLMQuickReferencePanelController::reloadSynopsisOrNotesText()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // Whatever is not notes mode counts as synopsis here, so m_loadedNotesMode holds one of these
    // two after a load.
    const qint64 mode = isNotesMode() ? NotesMode : SynopsisMode;
    if (!item) {
        removeSynopsisOrNotesText();
        return;
    }
    // This test looks at the mode and not at the item. When the item changes,
    // removeSynopsisOrNotesText() has to run first: it resets m_loadedNotesMode, and the
    // comparison then fails and the text is loaded.
    if (mode == m_loadedNotesMode && m_notesPage->isAttached())
        return;
    // The old notes keep their selection for the next time they show.
    removeSynopsisOrNotesText();
    m_notesPage->reloadSynopsisOrNotesText(item, mode == NotesMode);
    m_loadedNotesMode = mode;
    // Comes after the load so that the override meets the text just put in.
    m_notesPage->updateNotesOrSynopsisTextColorOverride(isDarkAppearance());
}

void PLMQuickReferencePanelController::removeSynopsisOrNotesText()
{
    m_notesPage->removeSynopsisOrNotesText();
    // Forgetting the mode forces the next reloadSynopsisOrNotesText() to load again, even for the
    // same mode.
    m_loadedNotesMode = NoMetaData;
}

bool PLMQuickReferencePanelController::shouldOpenCommentsInInspectorIgnoringModifiers(bool ignore) const
{
    return m_commentsPage->shouldOpenCommentsInInspectorIgnoringModifiers(ignore);
}

JXTextCommentsView* PLMQuickReferencePanelController::textCommentsViewForQuickReferenceViewController(
    PLMQuickReferenceViewController&)
{
    return m_commentsPage->commentsView();
}

void PLMQuickReferencePanelController::quickReferenceViewController_goToComment(
    PLMQuickReferenceViewController&, const std::shared_ptr<JXComment>& comment)
{
    m_commentsPage->goToComment(comment);
}

void PLMQuickReferencePanelController::quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(
    PLMQuickReferenceViewController&, const std::shared_ptr<JXComment>& comment, ZRTTextView& textView, bool isFootnote,
    bool isAdding)
{
    m_commentsPage->editComment(comment, textView, isFootnote, isAdding);
}

// The panel switches to the item itself, then answers false because nothing is left for the asker
// to open.
bool PLMQuickReferencePanelController::quickReferenceViewController_shouldOpenBinderDocument(
    PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item)
{
    setBinderDocument(item);
    return false;
}

bool PLMQuickReferencePanelController::quickReferenceViewController_handleNavigateToBinderDocument(
    PLMQuickReferenceViewController&, const PLMBinderDocumentPointer& item)
{
    // Another panel showing this item is dealt with before this one takes the item over; passing
    // *this keeps this panel out of it. Without services or with a null item the step is skipped,
    // yet setBinderDocument() still runs.
    if (m_services && item)
        m_services->destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(item, *this);
    setBinderDocument(item);
    return true;
}
