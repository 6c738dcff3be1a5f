// How the inspector keeps its panes current: the project's change notifications, the preferences its texts
// and colours follow, and the application's appearance.
#include "app/inspector/PLMInspectorViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/preferences/PLMPreferences.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/UnannouncedChange.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <initializer_list>

namespace inspectornotifications {

// Declared with the project document, which the inspector does not include.
const QString BinderDocumentBookmarksWereUpdated = QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification");
// The inspector matches these notifications by their text alone, so each string has to stay the
// same as the one the project document posts; a mismatch compiles and simply leaves the handler
// silent.
const QString IndexCardPictureDidChange = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification");
const QString IndexCardPictureScaleSettingsDidChange
    = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification");
const QString TypeWasConverted = QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification");
const QString BinderDocumentKey = QStringLiteral("BinderDocument");

// Gives an empty string both for a value that holds no item and for a null item, so a caller has
// to rule out an empty ID before it treats two equal results as a match.
QString uuidOf(const QVariant& value)
{
    const auto item = value.value<PLMBinderDocumentPointer>();
    return item ? item->uniqueID() : QString();
}

// Items are compared by unique ID, not by pointer, and null entries are skipped. A missing value
// converts to an empty list, so the answer for an absent key is false; absentOrContains tests for
// absence first because of this.
bool listHolds(const QVariant& value, const QString& uuid)
{
    for (const PLMBinderDocumentPointer& item : value.value<PLMBinderDocumentList>())
        if (item && item->uniqueID() == uuid)
            return true;
    return false;
}

// "BinderDocument" is the item.
bool isItem(const platform::Notification& n, const QString& uuid)
{
    // With nothing inspected the ID may be empty, and a notification without the key also yields
    // an empty ID. The first test keeps those two empties from counting as a match.
    return !uuid.isEmpty() && uuidOf(n.userInfo.value(BinderDocumentKey)) == uuid;
}

// A key that is absent names every item; present, it must hold the item.
bool absentOrItem(const platform::Notification& n, const QString& uuid)
{
    const QVariant value = n.userInfo.value(BinderDocumentKey);
    return !value.isValid() || uuidOf(value) == uuid;
}

// The list counterpart of absentOrItem, for notifications that carry several changed items. The
// metadata handler requires both tests: one that carries neither key passes both, while one whose
// list holds just other items fails here.
bool absentOrContains(const platform::Notification& n, const QString& uuid)
{
    const QVariant value = n.userInfo.value(PLMChangedBinderDocumentsKey);
    return !value.isValid() || listHolds(value, uuid);
}

} // namespace inspectornotifications

using namespace inspectornotifications;

// Ties the view controller to its three sources of change: notifications, preferences and
// appearance. The notification observers live in m_observers, and mainDocumentWillClose undoes all
// three, so a new kind of registration added here needs its counterpart there.
void PLMInspectorViewController::observeItemNotifications()
{
    // The observers below are registered with a null sender, so the sender is checked on delivery
    // instead. The window is looked up at that moment, and without one the test fails and the
    // notification is ignored.
    const auto fromProject
        = [this](const platform::Notification& n) { return m_window && n.object == m_window->notificationObject(); };
    // Keeps what observe returns in m_observers, which is what ties the handler's life to the
    // inspector's; clearing that list is how the handlers are dropped on closing.
    const auto on = [this](const QString& name, std::function<void(const platform::Notification&)> handler) {
        m_observers.push_back(platform::observe(name, nullptr, std::move(handler)));
    };
    on(PLMBinderDocumentTitleDidChangeNotification, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && isItem(n, m_binderDocumentUUID))
            binderDocumentTitleDidChange();
    });
    // Both names share one handler because a change to the project's metadata settings can affect
    // the shown item without naming it. The two "absent" tests let such a general notification
    // through and still filter out one aimed at other items.
    for (const QString& name :
        {PLMBinderDocumentsMetaDataDidChangeNotification, PLMCustomMetaDataSettingsDidChangeNotification})
        on(name, [this, fromProject](const platform::Notification& n) {
            if (fromProject(n) && absentOrItem(n, m_binderDocumentUUID) && absentOrContains(n, m_binderDocumentUUID))
                metaDataDidChange();
        });
    on(BinderDocumentBookmarksWereUpdated, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && isItem(n, m_binderDocumentUUID))
            updateInspectorButtons();
    });
    // Here the list is required: without it listHolds sees an empty list and the notification is
    // ignored, unlike the metadata handler above, where absence means everything.
    on(PLMBinderDocumentsWereConvertedNotification, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && listHolds(n.userInfo.value(PLMChangedBinderDocumentsKey), m_binderDocumentUUID))
            updateSectionTypePullDown();
    });
    // A move can change the type an item takes from its place in the binder.
    for (const QString& name : {PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification})
        on(name, [this, fromProject](const platform::Notification& n) {
            // The moved items are not looked at, so an insertion or removal anywhere in the
            // project refreshes the inspected item. What has to hold is that a single item is
            // being inspected, since the section type belongs to one.
            if (!fromProject(n) || m_contentType != ItemInspected)
                return;
            updateMetaDataButtons();
            updateCurrentSectionType();
        });
    // This notification is sent by the item itself, not by the project, so fromProject would
    // reject it. The sender's address is compared with the inspected item's instead, and with no
    // item inspected nothing matches.
    on(PLMBinderDocumentModifiedDateDidChangeNotification, [this](const platform::Notification& n) {
        const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
        if (item && n.object == static_cast<const void*>(item.get()))
            metaDataDidChange();
    });
    on(TypeWasConverted, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && isItem(n, m_binderDocumentUUID))
            binderDocumentTypeWasConverted();
    });
    // Corkboard settings belong to the project as a whole, so there is no item to test for.
    on(PLMCorkboardSettingsDidChangeNotification, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n))
            updateIndexCardBackgroundColor();
    });
    // The call clears m_observers, this entry included, so it has to remain the last thing the
    // handler does: nothing captured here may be used after it.
    on(PLMBinderDocumentWillCloseNotification, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n))
            mainDocumentWillClose();
    });
    on(PLMBinderDocumentSnapshotWasTakenNotification, [this, fromProject](const platform::Notification& n) {
        if (!fromProject(n) || !isItem(n, m_binderDocumentUUID))
            return;
        // After the snapshot store has settled; cancelled when the inspector goes.
        platform::performCoalesced(
            this, QStringLiteral("updateInspectorButtons"), [this] { updateInspectorButtons(); });
    });
    on(IndexCardPictureDidChange, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && isItem(n, m_binderDocumentUUID))
            reloadIndexCardImage(binderDocument());
    });
    // Another view of the same picture changed its scaling: the card shows it the same way.
    on(IndexCardPictureScaleSettingsDidChange, [this, fromProject](const platform::Notification& n) {
        const QVariant imageView = n.userInfo.value(QStringLiteral("ImageView"));
        if (!fromProject(n) || !isItem(n, m_binderDocumentUUID) || !imageView.isValid())
            return;
        // The notification carries the address of the view that made the change. If that is this
        // card's own picture view, the picture already shows the new scaling and reloading it
        // would be wasted; a notification without the address is ignored.
        if (imageView.value<const void*>() == static_cast<const void*>(indexCardPictureView()))
            return;
        reloadIndexCardImage(binderDocument());
    });
    // Arrives before the deletion, so the inspector can let go of the item while it still exists.
    // The list sits under its own key, not the one for changed items.
    on(PLMBinderDocumentWillBeDeletedNotification, [this, fromProject](const platform::Notification& n) {
        if (fromProject(n) && listHolds(n.userInfo.value(PLMBinderDocumentsToBeDeletedKey), m_binderDocumentUUID))
            binderDocumentsWillBeDeleted();
    });

    // One callback serves the whole list, and observeValueForKeyPath sorts out which setting
    // changed. Removal passes the same list, so both have to go on using preferencesToObserve.
    PLMPreferences::registerObserver_forPreferenceKeys(
        this, preferencesToObserve(), [this](const QString& keyPath) { observeValueForKeyPath(keyPath); });
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, nullptr, [this] { effectiveAppearanceDidChange(); });
}

// Mirrors the two registrations at the end of observeItemNotifications: the same key list and the
// same null context, so that what is removed is what was added.
void PLMInspectorViewController::stopObservingPreferencesAndAppearance()
{
    PLMPreferences::removeObserver_forPreferenceKeys(this, preferencesToObserve());
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, nullptr);
}

// --- Handlers

void PLMInspectorViewController::binderDocumentTitleDidChange()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || m_contentType != ItemInspected)
        return;
    // The pane title is a label and can be replaced at any time. The card's title field is
    // different: while it has the focus the user may be typing in it, and an outside change would
    // wipe out the unfinished text.
    if (m_titleLabel)
        m_titleLabel->setText(paneTitle());
    if (m_indexCardView && !m_indexCardView->textField()->hasFocus())
        platform::UnannouncedChange::setText(*m_indexCardView->textField(), item->title());
}

// Reached from the metadata, settings and modified-date handlers, so it refreshes both groups of
// controls instead of working out what changed. With anything but a single item inspected it does
// nothing.
void PLMInspectorViewController::metaDataDidChange()
{
    if (m_contentType != ItemInspected)
        return;
    updateMetaDataButtons();
    updateInspectorButtons();
}

void PLMInspectorViewController::binderDocumentTypeWasConverted()
{
    // Every pane reloads for what the item now is.
    const PLMBinderDocumentPointer item = binderDocument();
    // The local pointer holds on to the item while the inspector is emptied. Going through null
    // makes the second call a change from nothing to this item, not a repeat of the item already
    // set.
    setBinderDocument(nullptr);
    setBinderDocument(item);
}

void PLMInspectorViewController::binderDocumentsWillBeDeleted()
{
    setBinderDocument(nullptr);
}

void PLMInspectorViewController::mainDocumentWillClose()
{
    // Closing can be asked for more than once; the flag makes the second and later calls do
    // nothing, so the teardown below runs a single time.
    if (m_closed)
        return;
    m_closed = true;
    // Cancelled first, so that a button refresh still waiting from a snapshot cannot run against
    // an inspector that has already been emptied.
    platform::cancelPreviousPerformRequests(this);
    stopObservingPreferencesAndAppearance();
    setBinderDocument(nullptr);
    // The keywords and custom metadata object was given the project's services when its pane was
    // built, and has to drop them before the project goes. It is null if that pane was not built.
    if (m_keywordsAndMetaData)
        m_keywordsAndMetaData->setMainDocument(nullptr);
    // Left to the end because the handler that led here is itself in this list.
    m_observers.clear();
}

// --- Preferences and appearance

QStringList PLMInspectorViewController::preferencesToObserve()
{
    // This list and the branches of observeValueForKeyPath have to be kept in step. A key missing
    // here brings no callback for its branch, and a key without a branch is reported and then
    // ignored.
    static const QStringList keys {QStringLiteral("PLMNotesHaveLines"), QStringLiteral("PLMNotesFont"),
        QStringLiteral("PLMDefaultWritingDirection"), QStringLiteral("PLMLabelTintOpacity"),
        QStringLiteral("PLMIndexCardsBackgroundColor"), QStringLiteral("PLMIndexCardsTitleFont"),
        QStringLiteral("PLMCommentsFont"), QStringLiteral("PLMUsesCustomFootnotesFont"),
        QStringLiteral("PLMFootnotesFont"), QStringLiteral("PLMInspectorFootnotesUseFootnotesFont"),
        QStringLiteral("PLMFirstRevisionColor"), QStringLiteral("PLMSecondRevisionColor"),
        QStringLiteral("PLMThirdRevisionColor"), QStringLiteral("PLMFourthRevisionColor"),
        QStringLiteral("PLMFifthRevisionColor"), QStringLiteral("PLMNotesUseRevisionColors"), PLMSearchHighlightColor,
        PLMSearchUnderlineColor, QStringLiteral("PLMFootnoteCommentsBackgroundColor"),
        QStringLiteral("PLMFootnoteCommentsBackgroundColorLight"),
        QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"),
        QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), QStringLiteral("PLMDarkModeInspectorTextColor"),
        // Settings of this program's own panes beyond those: notes and card texts, the comments pane.
        QStringLiteral("PLMNotesBackgroundColor"), QStringLiteral("PLMCorrectSpellingAsYouType"),
        QStringLiteral("PLMShowInvisiblesWhenSelecting"), QStringLiteral("PLMIndexCardsTextFont"),
        QStringLiteral("PLMIndexCardTheme"), QStringLiteral("PLMCommentPaneBackgroundColor"),
        QStringLiteral("PLMDarkModeInspectorTextOverrideType")};
    return keys;
}

void PLMInspectorViewController::observeValueForKeyPath(const QString& keyPath)
{
    // Takes what follows the last dot, so a path such as "values.PLMNotesFont" gives
    // "PLMNotesFont". A path without a dot comes through whole.
    const QString key = keyPath.section(QLatin1Char('.'), -1);
    const auto is = [&key](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (key == QLatin1String(name))
                return true;
        return false;
    };
    if (is({"PLMNotesHaveLines", "PLMNotesBackgroundColor", "PLMCorrectSpellingAsYouType",
            "PLMShowInvisiblesWhenSelecting", "PLMIndexCardsTextFont", "PLMIndexCardTheme"})) {
        updateNotesAndCardPreferences();
    } else if (is({"PLMNotesFont", "PLMDefaultWritingDirection"})) {
        // Only empty notes change: text already written keeps its own attributes.
        if (m_notesTextView && m_notesTextStorage && m_notesTextStorage->length() == 0)
            m_notesTextView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
    } else if (is({"PLMLabelTintOpacity", "PLMIndexCardsBackgroundColor"})) {
        // The label tint and the card background end up in one colour, so either setting
        // recomputes it, as the corkboard notification does.
        updateIndexCardBackgroundColor();
    } else if (is({"PLMIndexCardsTitleFont"})) {
        updateIndexCardTitleHeight();
        if (m_indexCardView)
            m_indexCardView->textField()->setFont(PLMPreferences::defaultIndexCardsTitleFont());
    } else if (is({"PLMCommentsFont", "PLMUsesCustomFootnotesFont", "PLMFootnotesFont",
                   "PLMInspectorFootnotesUseFootnotesFont"})) {
        updateCommentAttributes();
    } else if (is({"PLMFirstRevisionColor", "PLMSecondRevisionColor", "PLMThirdRevisionColor", "PLMFourthRevisionColor",
                   "PLMFifthRevisionColor", "PLMNotesUseRevisionColors"})) {
        updateNotesRevisionColors();
    } else if (key == PLMSearchHighlightColor || key == PLMSearchUnderlineColor) {
        // These two names are QString constants, not literals, and so are compared directly
        // instead of through the helper above.
        updateSearchHighlightingColorsIfNecessary();
    } else if (is({"PLMFootnoteCommentsBackgroundColor", "PLMFootnoteCommentsBackgroundColorLight"})) {
        updateFootnotesBackgroundColor();
    } else if (is({"PLMMainEditorUsesLightAppearanceInDarkMode", "PLMCommentPaneBackgroundColor",
                   "PLMDarkModeInspectorTextOverrideType"})) {
        updateCommentsViewAppearance();
    } else if (is({"PLMDarkModeShouldOverrideInspectorTextColor", "PLMDarkModeInspectorTextColor"})) {
        // The override colour concerns the notes and the comments alike, so both are refreshed
        // here, whereas the branch above touches the comments alone.
        updateNotesTextColorOverride();
        updateCommentsViewAppearance();
    }
}

void PLMInspectorViewController::updateNotesRevisionColors()
{
    // The typing attributes take the revision colour (or lose it) as if the author had just moved the caret.
    if (!m_notesTextView || !m_window)
        return;
    // The current attributes are passed as both the old and the new ones, so nothing but the
    // revision colour is in question. The window supplies that colour, hence the early return
    // without one.
    const platform::Attributes typing = m_notesTextView->typingAttributes();
    m_notesTextView->setTypingAttributes(
        PLMTextEditorController::notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(
            typing, typing, *m_notesTextView, m_window->currentRevisionColor(),
            PLMPreferences::defaultNotesAttributes()));
}

void PLMInspectorViewController::updateNotesTextColorOverride()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Stays invalid unless dark mode is on and the override is switched on, and invalid stands for
    // no override. Going from dark to light therefore turns a stored colour into an invalid one,
    // which differs from what the layout manager holds and clears it.
    QColor colour;
    if (JXApplicationAdditions::usesDarkMode()
        && defaults.boolForKey(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor")))
        colour = defaults.colorForKey(QStringLiteral("PLMDarkModeInspectorTextColor"));
    // This runs on each change of appearance or of the related settings, so the layout manager is
    // touched and the notes repainted just when the colour really differs.
    if (colour != m_notesLayoutManager->overrideTextColor()) {
        m_notesLayoutManager->setOverrideTextColor(colour);
        if (m_notesTextView)
            m_notesTextView->update();
    }
}

// Repeats the updates whose colours depend on light or dark mode. The notes override is among them
// because it tests dark mode itself, and the split view is repainted since it has a separate
// background for each mode.
void PLMInspectorViewController::effectiveAppearanceDidChange()
{
    updateIndexCardLineColors();
    updateLabelAndStatusPopups();
    updateSearchHighlightingColorsIfNecessary();
    updateNotesTextColorOverride();
    updateCommentsViewAppearance();
    if (m_notesSplitView)
        m_notesSplitView->update();
}
