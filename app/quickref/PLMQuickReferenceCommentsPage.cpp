/*
 * Builds the comments page of a quick reference panel and acts as the delegate of the comments
 * view in it. Comments opened from the text are routed either to this page or to a popover,
 * depending on whether the page is shown, on a preference and on the modifier keys held. Changes
 * in the view come back through the delegate methods and mark the shown item, which is kept by its
 * UUID, as changed. Scale, fonts and footnote marker come from the project and are refreshed by
 * notifications, so the project document has to be set before they can apply.
 */
#include "app/quickref/PLMQuickReferenceCommentsPage.h"

#include "app/controls/PLMCommandSending.h"
#include "app/document/PLMProjectCommands.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Created without a parent; the button row's layout hands the button to the page once it is
// installed there.
QToolButton* makeCommentsButton(const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The document and the item are set later, so the observers registered here have to cope with a
// null m_mainDocument.
PLMQuickReferenceCommentsPage::PLMQuickReferenceCommentsPage(PLMQuickReferenceViewController& quickRef)
    : m_quickRef(quickRef)
{
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("COMMENTS"));
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_commentsView = new JXTextCommentsView;
    m_commentsView->setObjectName(QStringLiteral("commentsView"));
    m_commentsView->setDelegate(this);
    scroll->setWidget(m_commentsView);
    // Focus given to the page goes on to the comments view, so callers can focus the page without
    // knowing what is in it.
    m_page->setFocusProxy(m_commentsView);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    auto* add = makeCommentsButton(
        QStringLiteral("addCommentButton"), QStringLiteral("+"), platform::localized("Add Comment"));
    auto* footnote = makeCommentsButton(
        QStringLiteral("addFootnoteButton"), QStringLiteral("+ⁿ"), platform::localized("Add Footnote"));
    auto* remove = makeCommentsButton(
        QStringLiteral("removeCommentButton"), QStringLiteral("−"), platform::localized("Remove Selected Comments"));
    // The comments view is the context object of both connections, so they end with it and the
    // lambdas can't run on a deleted view.
    QObject::connect(add, &QToolButton::clicked, m_commentsView, [this] { m_commentsView->addCommentAtSelection(); });
    QObject::connect(
        footnote, &QToolButton::clicked, m_commentsView, [this] { m_commentsView->addFootnoteAtSelection(); });
    // Removal is sent as a command with the comments view as its target, whereas the two add
    // buttons call the view directly.
    plmcommandsending::sendOnClick(remove, jxcommand::removeSelectedComments, m_commentsView);
    m_addComment = add;
    m_addFootnote = footnote;
    m_removeComment = remove;
    buttons->addWidget(add);
    buttons->addWidget(footnote);
    buttons->addStretch(1);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    // The buttons follow the comments view after every update of the panel's window.
    m_observers.push_back(platform::observeWindowUpdates(m_page, [this] { updateButtons(); }));
    // Observed for every sender, because the document is not known yet and can change. The handler
    // compares the sender with the current document, so another project's settings have no effect
    // here.
    m_observers.push_back(platform::observe(
        PLMCommentsScaleSettingsDidChangeNotification, nullptr, [this](const platform::Notification& n) {
            if (m_mainDocument && n.object == PLMProjectNotificationObject(m_mainDocument))
                updateCommentsViewScaleSettings();
        }));
    // The sender is fixed here, as the text editor controller belongs to the panel this page was
    // made for.
    m_observers.push_back(platform::observe(PLMTextEditorControllerDidChangeTextScaleNotification,
        &m_quickRef.textEditorController(), [this](const platform::Notification&) {
            if (m_commentsView)
                m_commentsView->updateScaleFactorIfNecessary();
        }));
    m_observers.push_back(
        platform::observe(PLMProjectPreferencesDidChangeNotification, nullptr, [this](const platform::Notification& n) {
            if (m_mainDocument && n.object == PLMProjectNotificationObject(m_mainDocument))
                updateCommentAttributes();
        }));
}

// The order matters. The observers go first so that no notification reaches a page being taken
// apart, and the delegate is reset before the view is deleted, since it points to this object.
PLMQuickReferenceCommentsPage::~PLMQuickReferenceCommentsPage()
{
    m_observers.clear();
    if (m_commentsView)
        m_commentsView->setDelegate(nullptr);
    delete m_page.data();
}

QWidget* PLMQuickReferenceCommentsPage::view() const
{
    return m_page;
}

// A null document is only stored. The scale and the attributes stay as they were until another
// document is set.
void PLMQuickReferenceCommentsPage::setMainDocument(PLMProjectPort* document)
{
    m_mainDocument = document;
    if (document) {
        updateCommentsViewScaleSettings();
        updateCommentAttributes();
    }
}

// Only the UUID is kept, and reportChange looks the item up when needed. A null item leaves it
// empty, which makes reportChange do nothing.
void PLMQuickReferenceCommentsPage::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_uuid = item ? item->uniqueID() : QString();
    m_commentsView->updateContent();
    updateButtons();
}

// --- Where comments open

bool PLMQuickReferenceCommentsPage::opensCommentsInPage(
    bool pageShown, bool popoverPreference, bool ignore, Qt::KeyboardModifiers modifiers)
{
    // A page already in view wins over the preference and the keys.
    if (pageShown)
        return true;
    if (ignore)
        return !popoverPreference;
    // Alt or Control reverses the preference. With popovers preferred, a plain click gives false
    // (popover) and a click with Alt gives true (page); with popovers not preferred it is the
    // other way round.
    return modifiers & (Qt::AltModifier | Qt::ControlModifier) ? popoverPreference : !popoverPreference;
}

// m_pageShown is a callback that may be unset, which counts as the page being hidden. The modifier
// keys are read at the time of the call, so this has to run while the triggering event is still
// being handled.
bool PLMQuickReferenceCommentsPage::shouldOpenCommentsInInspectorIgnoringModifiers(bool ignore) const
{
    return opensCommentsInPage(m_pageShown && m_pageShown(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOpenCommentsInPopovers")), ignore,
        QGuiApplication::keyboardModifiers());
}

// The modifier keys count here, so holding Alt or Control opens the comment in the other place.
void PLMQuickReferenceCommentsPage::goToComment(const JXCommentRef& comment)
{
    if (!comment)
        return;
    if (shouldOpenCommentsInInspectorIgnoringModifiers(false)) {
        if (m_showPage)
            m_showPage();
        // Reloaded after the page is shown and before the comment is sought, so that the list
        // reflects the text's present comments.
        m_commentsView->reloadData();
        m_commentsView->goToComment_expandingIfNecessary(comment, true);
        return;
    }
    if (ZRTTextView* text = m_quickRef.firstTextView(); text && m_mainDocument)
        JXTextCommentPopover::showComment_inTextView_readOnly_options(comment, *text, false,
            PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().commentPopoverOptionsForUIType(3));
}

void PLMQuickReferenceCommentsPage::editComment(
    const JXCommentRef& comment, ZRTTextView& textView, bool isFootnote, bool isAdding)
{
    if (!comment)
        return;
    // True when the comment is of the other kind than the one asked for: a plain comment with
    // isFootnote true has to become a footnote, and the reverse.
    const bool toggles = comment->isFootnote() != isFootnote;
    // While adding, the modifier keys are ignored. Otherwise a shortcut that contains Alt or
    // Control would itself flip the place where the new comment opens.
    if (shouldOpenCommentsInInspectorIgnoringModifiers(isAdding)) {
        if (m_showPage)
            m_showPage();
        m_commentsView->reloadData();
        if (toggles) {
            // The index is valid only after the reload above, and it is negative if the comment is
            // not listed. The kind is changed before editing begins.
            const qsizetype index = m_commentsView->indexOfComment(comment);
            if (index >= 0)
                m_commentsView->setFootnoteStates_forCommentsAtIndexes({isFootnote}, platform::IndexSet {index});
        }
        m_commentsView->goToAndEditComment(comment);
        return;
    }
    // The popover is told to make the change of kind itself, so it is not done here.
    if (m_mainDocument)
        JXTextCommentPopover::showComment_inTextView_toggleCommentType_options(comment, textView, toggles,
            PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().commentPopoverOptionsForUIType(3));
}

// --- Settings and appearance

void PLMQuickReferenceCommentsPage::updateCommentsViewScaleSettings()
{
    if (!m_mainDocument)
        return;
    const PLMDocumentTextDisplayOptions& options = PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions();
    // With the text scale in use, the factor comes from the editor, which
    // currentEditorScaleFactorForTextCommentsView below reports. Otherwise the project's own
    // factor for comments is set directly.
    m_commentsView->setUsesEditorScale(options.commentsUseTextScale);
    if (!options.commentsUseTextScale)
        m_commentsView->setScaleFactor(options.commentsScaleFactor);
    else
        m_commentsView->updateScaleFactorIfNecessary();
}

// Doesn't test for a document itself; both callers make sure that one is set. Comment attributes
// come from the application's preferences, while the footnote attributes and marker depend on the
// project.
void PLMQuickReferenceCommentsPage::updateCommentAttributes()
{
    m_commentsView->setDefaultCommentAttributes(PLMPreferences::defaultInspectorCommentAttributes());
    m_commentsView->setDefaultFootnoteAttributes(
        PLMProjectPreferencesController::defaultInspectorFootnotesAttributesForMainDocument(m_mainDocument));
    m_commentsView->setFootnoteMarker(
        PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_mainDocument));
}

// Runs after every update of the window, so it should stay cheap. The checks cover calls that come
// when the view or a button is gone.
void PLMQuickReferenceCommentsPage::updateButtons()
{
    if (!m_commentsView || !m_addComment || !m_addFootnote || !m_removeComment)
        return;
    const bool canAdd = m_commentsView->canAddCommentOrFootnote();
    m_addComment->setEnabled(canAdd);
    m_addFootnote->setEnabled(canAdd);
    m_removeComment->setEnabled(m_commentsView->canRemoveSelectedComments());
}

void PLMQuickReferenceCommentsPage::updateCommentsAppearance(bool dark)
{
    m_commentsView->setUsesDarkAppearance(dark);
    updateFootnotesBackgroundColor(dark);
}

// In dark mode with the editor kept light, the colour is read from
// "PLMFootnoteCommentsBackgroundColorLight"; in all other cases from the key without the suffix.
// If no valid colour is stored, the view keeps the one it has.
void PLMQuickReferenceCommentsPage::updateFootnotesBackgroundColor(bool dark)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QString key = QStringLiteral("PLMFootnoteCommentsBackgroundColor");
    if (dark && defaults.boolForKey(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode")))
        key += QStringLiteral("Light");
    if (const QColor colour = defaults.colorForKey(key); colour.isValid())
        m_commentsView->setFootnotesColor(colour);
}

// --- Comments view delegate

std::optional<platform::TextView*> PLMQuickReferenceCommentsPage::textViewForTextCommentsView(JXTextCommentsView&)
{
    // The optional is always filled, but the pointer in it can be null when the panel shows no
    // text, which is why goToComment tests it.
    return m_quickRef.firstTextView();
}

// All change callbacks of the view end here. The item is looked up afresh by UUID, so if it has
// left the project nothing is marked and just the buttons are refreshed.
void PLMQuickReferenceCommentsPage::reportChange()
{
    if (!m_mainDocument || m_uuid.isEmpty())
        return;
    if (const PLMBinderDocumentPointer item
        = PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(m_uuid))
        PLMItemChangesPort::of(m_mainDocument)
            ->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
    updateButtons();
}

void PLMQuickReferenceCommentsPage::commentsDidChangeInTextCommentsView_commentRanges_changeType(
    JXTextCommentsView&, const QList<platform::Range>&, int)
{
    reportChange();
}

// Expanding or collapsing a comment marks the item as changed just as an edit of its text does.
void PLMQuickReferenceCommentsPage::textCommentsView_didExpandCommentAtIndex(JXTextCommentsView&, qsizetype)
{
    reportChange();
}

void PLMQuickReferenceCommentsPage::textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView&, qsizetype)
{
    reportChange();
}

std::optional<double> PLMQuickReferenceCommentsPage::currentEditorScaleFactorForTextCommentsView(JXTextCommentsView&)
{
    return m_quickRef.textEditorController().textScaleFactor();
}

// True lets the view change its own scale. When it follows the editor, the editor is zoomed
// instead, the view then picks up the new factor, and false keeps it from zooming a second time.
std::optional<bool> PLMQuickReferenceCommentsPage::textCommentsViewShouldZoomIn(JXTextCommentsView& view)
{
    if (!view.usesEditorScale())
        return true;
    m_quickRef.textEditorController().zoomIn();
    view.updateScaleFactorIfNecessary();
    return false;
}

// The counterpart of zooming in; the two must stay alike, or the view and the editor would drift
// apart.
std::optional<bool> PLMQuickReferenceCommentsPage::textCommentsViewShouldZoomOut(JXTextCommentsView& view)
{
    if (!view.usesEditorScale())
        return true;
    m_quickRef.textEditorController().zoomOut();
    view.updateScaleFactorIfNecessary();
    return false;
}

// Gives no completions without a document or while the comments are read-only. The view's own
// suggestions are passed on to be combined with the project's auto-complete list.
std::optional<QStringList>
PLMQuickReferenceCommentsPage::textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
    JXTextCommentsView& view, const QStringList& words, platform::Range range, JXCommentsEditor& editor, qsizetype*)
{
    if (!m_mainDocument || !view.isEditable())
        return std::nullopt;
    // The range counts within the comment editor's text: in "the qui", location 4 and length 3
    // give "qui".
    const QString partial = editor.string().mid(range.location, range.length);
    return PLMProjectCommands::completions(
        PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().autoCompleteList(), partial, words, -1, false);
}
