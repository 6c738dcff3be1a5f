// The inspector's synopsis card (colours, title band, picture drops and "Clear Image") and the general
// metadata that goes with it (section type, created and modified dates).
#include "app/inspector/PLMInspectorViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/preferences/PLMPreferences.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include <cmath>

namespace {

// Tags of the section-type menu's entries: the item's own type, the type its subdocuments take, and the
// entry that opens the project settings.
constexpr int OwnSectionTypeTag = 0;
// The tags only group entries for the loops below. Whether an entry stands for a section type at
// all is told by its data: a type entry holds a valid string, possibly empty, and the settings
// entry holds an invalid variant.
constexpr int SubdocumentSectionTypeTag = -2;
constexpr int SectionTypeSettingsTag = -1;
const char* const TagProperty = "sectionTypeTag";

// An action without the property, such as a separator, yields 0, which is also OwnSectionTypeTag.
// The tag alone therefore doesn't prove that an action is a type entry, and callers test its data
// as well.
int tagOf(const QAction* action)
{
    return action->property(TagProperty).toInt();
}

// Whether the notification names the item among its changed items (or names none).
bool namesItem(const platform::Notification& n, const QString& uuid)
{
    // The first key that is present decides. The second is looked at only when the first is absent
    // from the notification.
    for (const QString& key : {PLMChangedBinderDocumentsKey, QStringLiteral("BinderDocument")}) {
        const QVariant value = n.userInfo.value(key);
        if (!value.isValid())
            continue;
        // The value may hold one item or a list. A list doesn't convert to a single pointer, so
        // this gives null and the loop below takes over.
        if (const auto item = value.value<PLMBinderDocumentPointer>())
            return item->uniqueID() == uuid;
        for (const PLMBinderDocumentPointer& item : value.value<PLMBinderDocumentList>())
            if (item && item->uniqueID() == uuid)
                return true;
        // A key that is present but doesn't lead to the item means no, even with an empty list.
        // Only a notification with neither key counts for every item.
        return false;
    }
    return true;
}

} // namespace

// The handlers capture this, so the registrations kept in m_observers must not outlive the
// controller. A second call would append a second set and run each handler twice.
void PLMInspectorViewController::observeCardNotifications()
{
    // The window is read when a notification arrives, not when the observer is registered, so the
    // handlers follow a later change of m_window and do nothing while it is null.
    const auto fromProject
        = [this](const platform::Notification& n) { return m_window && n.object == m_window->notificationObject(); };
    m_observers.push_back(platform::observe(
        PLMSectionTypesDidChangeNotification, nullptr, [this, fromProject](const platform::Notification& n) {
            // The list of types itself changed, so the menu's entries are rebuilt. The rebuild
            // ends by refreshing the tick and the title too.
            if (fromProject(n))
                updateSectionTypePullDown();
        }));
    m_observers.push_back(platform::observe(PLMBinderDocumentsSectionTypesDidChangeNotification, nullptr,
        [this, fromProject](const platform::Notification& n) {
            // Here the entries stay valid and only the item's choice may differ, so the menu isn't
            // rebuilt.
            if (fromProject(n) && namesItem(n, m_binderDocumentUUID))
                updateCurrentSectionType();
        }));
    m_observers.push_back(platform::observe(PLMBinderDocumentsLabelOrStatusDidChangeNotification, nullptr,
        [this, fromProject](const platform::Notification& n) {
            if (!fromProject(n) || !namesItem(n, m_binderDocumentUUID))
                return;
            updateLabelAndStatusPopups();
            updateIndexCardBackgroundColor();
        }));
    m_observers.push_back(platform::observe(
        PLMLabelAndStatusSettingsDidChangeNotification, nullptr, [this, fromProject](const platform::Notification& n) {
            // A change of the settings can touch any item, so there is no test for the inspected
            // one as in the handler above.
            if (!fromProject(n))
                return;
            updateLabelAndStatusPopups();
            updateIndexCardBackgroundColor();
        }));
}

// --- Preferences

void PLMInspectorViewController::updateNotesAndCardPreferences()
{
    // Two sources meet here: the user defaults give the looks and the spelling correction, and the
    // window's project options give spell checking and substitutions. The notes view, the card and
    // the comments view may each be absent and are tested one by one.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (m_notesTextView) {
        m_notesTextView->setDrawsNotepadLines(defaults.boolForKey(QStringLiteral("PLMNotesHaveLines")));
        // A colour that isn't set comes back invalid, and the view then keeps the background it
        // has.
        if (const QColor background = defaults.colorForKey(QStringLiteral("PLMNotesBackgroundColor"));
            background.isValid())
            m_notesTextView->setBackgroundColor(background);
        m_notesTextView->setAutomaticSpellingCorrectionEnabled(
            defaults.boolForKey(QStringLiteral("PLMCorrectSpellingAsYouType")));
    }
    // The layout manager is used without a test, unlike the views, so it must exist before this
    // method is called.
    m_notesLayoutManager->setShowsInvisiblesWhileSelecting(
        defaults.boolForKey(QStringLiteral("PLMShowInvisiblesWhenSelecting")));
    if (m_indexCardView) {
        m_indexCardView->textView()->setAutomaticSpellingCorrectionEnabled(
            defaults.boolForKey(QStringLiteral("PLMCorrectSpellingAsYouType")));
        m_indexCardView->textView()->setFont(PLMPreferences::defaultIndexCardsTextFont());
    }
    // The project's switches, as the editors have them.
    const PLMInspectorTextOptions options = m_window ? m_window->projectTextOptions() : PLMInspectorTextOptions();
    // The casts bring both views to their common base so that they fit in one list. An absent view
    // becomes a null entry, which the loop skips.
    for (platform::TextView* text : {static_cast<platform::TextView*>(m_notesTextView.data()),
             m_indexCardView ? static_cast<platform::TextView*>(m_indexCardView->textView()) : nullptr}) {
        if (!text)
            continue;
        text->setContinuousSpellCheckingEnabled(options.continuousSpellChecking);
        text->setAutomaticQuoteSubstitutionEnabled(options.automaticQuoteSubstitution);
        text->setAutomaticDashSubstitutionEnabled(options.automaticDashSubstitution);
    }
    if (m_commentsView) {
        m_commentsView->setContinuousSpellCheckingEnabled(options.continuousSpellChecking);
        m_commentsView->setAutomaticQuoteSubstitutionEnabled(options.automaticQuoteSubstitution);
        m_commentsView->setAutomaticDashSubstitutionEnabled(options.automaticDashSubstitution);
        m_commentsView->setShowsFootnoteNumbers(options.showsFootnoteNumbers);
    }
    // The stored number is converted before the comparison so that both sides are unsigned. The
    // type is set only when it differs, so a change to some other preference doesn't set the card
    // up again.
    const quint64 theme = quint64(defaults.integerForKey(QStringLiteral("PLMIndexCardTheme")));
    if (theme != m_indexCardType)
        setIndexCardType(theme);
}

// --- Colours and title band

void PLMInspectorViewController::updateIndexCardLineColors()
{
    // Cards of type 2 keep the divider and line colours they already have.
    if (!m_indexCardView || m_indexCardType == 2)
        return;
    const bool dark = JXApplicationAdditions::usesDarkMode();
    // A quiet divider that reads on light and dark cards alike.
    m_indexCardView->setDividerColor(dark ? QColor(255, 255, 255, 46) : QColor(0, 0, 0, 46));
    // The ruled lines are fainter than the divider: an alpha of 0.1 against 46 of 255, which is
    // about 0.18.
    QColor line = dark ? QColor(Qt::white) : QColor(Qt::black);
    line.setAlphaF(0.1);
    m_indexCardView->setLineColor(line);
}

// The colour comes from the first valid source: the window's tint for the inspected item, then the
// card colour in the user defaults, then white. With no single item inspected the tint is skipped,
// so a former item's tint can't linger on the card.
void PLMInspectorViewController::updateIndexCardBackgroundColor()
{
    if (!m_indexCardView)
        return;
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    QColor colour = item && m_window ? m_window->tintedIndexCardColorForBinderDocument(item) : QColor();
    if (!colour.isValid())
        colour = platform::UserDefaults::standard().colorForKey(QStringLiteral("PLMIndexCardsBackgroundColor"));
    if (!colour.isValid())
        colour = Qt::white;
    m_indexCardView->setBackgroundColor(colour);
}

// The title band is the font's line height, rounded to a whole number, plus 2. A line height of
// 16.4 gives 16 + 2 = 18 and one of 16.5 gives 17 + 2 = 19. A height of zero or less falls back to
// 18, so the band can't collapse.
void PLMInspectorViewController::updateIndexCardTitleHeight()
{
    if (!m_indexCardView)
        return;
    const QFont font = PLMPreferences::defaultIndexCardsTitleFont();
    const double lineHeight = JXDefaultLineHeightForFont(font, true);
    m_indexCardView->setHeaderHeight(lineHeight > 0 ? std::round(lineHeight) + 2 : 18);
}

// --- Picture drops and "Clear Image"

std::optional<QByteArray> PLMInspectorViewController::imageFromTextOnPasteboard(
    const platform::DraggingInfo& info, QString* filename) const
{
    if (!info.data)
        return std::nullopt;
    return PLMQuickReferencePicturePage::imageFromTextOnPasteboard_filename(*info.data, filename);
}

// These tests mirror the ones in imageView_acceptDrop. If one side changes, the other must follow,
// or the view would offer a drop that it then refuses.
bool PLMInspectorViewController::imageView_validateDrop(const platform::DraggingInfo& info) const
{
    if (!m_window || m_contentType != ItemInspected || !binderDocument() || !info.data)
        return false;
    // The result has two levels. No value means the drag isn't one of binder items, and its text
    // is tried instead. A value settles the matter: a null item or one that isn't a picture is
    // refused, and the text isn't looked at.
    if (const std::optional<PLMBinderDocumentPointer> dragged = m_window->firstLocallyDraggedBinderDocument(info))
        return *dragged && (*dragged)->type() == PLMBinderDocument::ImageType;
    // Only the presence of a picture counts here, so no file name is asked for.
    return imageFromTextOnPasteboard(info, nullptr).has_value();
}

// The item, the window and the data are tested again rather than taken from the validation, as the
// drop may arrive when the inspector shows something else.
bool PLMInspectorViewController::imageView_acceptDrop(const platform::DraggingInfo& info)
{
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    if (!m_window || !item || !info.data)
        return false;
    if (const std::optional<PLMBinderDocumentPointer> dragged = m_window->firstLocallyDraggedBinderDocument(info)) {
        if (!*dragged || (*dragged)->type() != PLMBinderDocument::ImageType)
            return false;
        // A copy that fails keeps the picture as it was; the drop still counts, so it does not slide back.
        if (m_window->saveIndexCardPictureFile(item, m_window->filePathForBinderDocument(*dragged)))
            showOwnIndexCardPicture();
        return true;
    }
    // The file name is filled in along with the data and handed on to the window, which saves both
    // for the item.
    QString filename;
    const std::optional<QByteArray> data = imageFromTextOnPasteboard(info, &filename);
    if (!data)
        return false;
    if (m_window->saveIndexCardPictureData(item, *data, filename))
        showOwnIndexCardPicture();
    // As with a dragged binder item, finding a picture is enough to accept the drop, even when
    // saving it failed and the card stays as it was.
    return true;
}

void PLMInspectorViewController::imageViewDidReceiveFileDrag(const QString& path)
{
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    // The empty path must be stopped here, because clearIndexCardImage passes an empty path to the
    // same window method to remove the picture. The && chain also keeps the card unchanged when
    // saving fails.
    if (m_window && item && !path.isEmpty() && m_window->saveIndexCardPictureFile(item, path))
        showOwnIndexCardPicture();
}

// Called after the window has saved a picture for the item. The window is used without a test, so
// callers must have checked it.
void PLMInspectorViewController::showOwnIndexCardPicture()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_pictureView)
        return;
    m_hasCustomIndexCardImage = true;
    // The path is asked of the window again instead of using the dropped file's, so the card shows
    // the item's own copy. The card is told only afterwards, when the picture view already has the
    // new image.
    m_pictureView->setImageFile(m_window->pathOfIndexCardPictureForBinderDocument(item));
    if (m_indexCardView)
        m_indexCardView->imageDidChange();
}

bool PLMInspectorViewController::canClearIndexCardImage() const
{
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    // A visible picture isn't enough. The item must also have a path extension recorded for a card
    // picture of its own, as otherwise there would be nothing of its own to remove.
    return item && m_indexCardView && m_indexCardView->showsImage() && m_pictureView && m_pictureView->hasImage()
        && !item->indexCardImagePathExtension().isEmpty();
}

void PLMInspectorViewController::clearIndexCardImage()
{
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_window)
        return;
    // An empty path tells the window to drop the item's picture. The card is reloaded from the
    // item afterwards, whatever the call returned, so it shows what the item now has.
    m_window->saveIndexCardPictureFile(item, QString());
    reloadIndexCardImage(item);
}

// --- Section type

QToolButton* PLMInspectorViewController::sectionTypePullDown() const
{
    return m_sectionTypePullDown;
}

void PLMInspectorViewController::updateSectionTypePullDown()
{
    if (!m_sectionTypeMenu || !m_window)
        return;
    // Clearing deletes the actions the menu owns, so no pointer to an entry may be kept across a
    // rebuild.
    m_sectionTypeMenu->clear();
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    // Only a leaf without children has no subdocuments whose type it could set.
    const bool container = item && (!item->isLeaf() || item->childCount() > 0);
    // The identifier has three forms. A filled string is a section type, an empty QString is
    // "Structure-Based" and still a valid variant, and QVariant() is invalid and marks a command.
    // Checkability and the loops over the menu rely on this, so an empty string must not be
    // replaced by QVariant().
    const auto add = [this](const QString& title, const QVariant& identifier, int tag, bool indented) {
        QAction* action = m_sectionTypeMenu->addAction(indented ? QStringLiteral("    ") + title : title);
        action->setData(identifier);
        action->setProperty(TagProperty, tag);
        action->setCheckable(identifier.isValid());
        return action;
    };
    const QList<std::pair<QString, QString>> types = m_window->sectionTypeEntries();
    // Adds one group of entries, and is run once for the item's own type and once for its
    // subdocuments. Both groups hold the same identifiers, so only the tag tells them apart when
    // one is chosen.
    const auto addTypes = [&](int tag, bool indented) {
        add(platform::localized("Structure-Based"), QString(), tag, indented);
        if (tag == OwnSectionTypeTag)
            m_sectionTypeMenu->addSeparator();
        for (const auto& [identifier, name] : types)
            add(name.isEmpty() ? platform::localized("(Unnamed section type)") : name, identifier, tag, indented);
    };
    addTypes(OwnSectionTypeTag, false);
    if (container) {
        m_sectionTypeMenu->addSeparator();
        QAction* header = m_sectionTypeMenu->addAction(platform::localized("Default Subdocument Type"));
        // The header has no data, so the loops that set ticks and texts pass over it, and being
        // disabled it can't be chosen.
        header->setEnabled(false);
        header->setProperty(TagProperty, SubdocumentSectionTypeTag);
        addTypes(SubdocumentSectionTypeTag, true);
    }
    m_sectionTypeMenu->addSeparator();
    add(platform::localized("Edit Section Types…"), QVariant(), SectionTypeSettingsTag, false);
    // The new entries start without ticks, and a type's name may have changed, so the tick and the
    // button's title are worked out again last.
    updateCurrentSectionType();
}

void PLMInspectorViewController::updateCurrentSectionType()
{
    if (!m_sectionTypePullDown || !m_sectionTypeMenu || !m_window)
        return;
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    // Only text items show a section type. For other items, or with none inspected, the button
    // reads "N/A" and every entry of the own group loses its tick.
    const bool text = item && item->isTextType();
    QString title;
    QString selected;
    bool placeholder = false;
    if (!text) {
        title = platform::localized("N/A");
    } else if (!item->sectionType().isEmpty()) {
        selected = item->sectionType();
    } else {
        // Structure-based: the type the item takes from its place, as a placeholder.
        title = m_window->effectiveSectionTypeNameForBinderDocument(item);
        // The variable selected stays empty here, which matches the empty identifier of the
        // "Structure-Based" entry. That entry gets the tick while the button shows the name of the
        // type in effect, in italics.
        placeholder = true;
    }
    for (QAction* action : m_sectionTypeMenu->actions()) {
        // The data test keeps out separators, whose missing tag reads as 0 and so looks like the
        // item's own group. Entries for subdocuments are ticked in sectionTypeMenuNeedsUpdate.
        if (tagOf(action) != OwnSectionTypeTag || !action->data().isValid())
            continue;
        const bool on = text && action->data().toString() == selected;
        action->setChecked(on);
        // For an explicit type the title is still empty and comes from the ticked entry. A
        // structure-based item has its title already, unless the window gave an empty name; then
        // it reads as the entry does.
        if (on && title.isEmpty())
            title = action->text();
    }
    // An explicit type no longer in the list.
    if (title.isEmpty() && item)
        title = m_window->effectiveSectionTypeNameForBinderDocument(item);
    m_sectionTypePullDown->setText(title);
    QFont font = m_sectionTypePullDown->font();
    // The italics and the text colour are set in both cases, not only for a placeholder. Otherwise
    // the button would keep the placeholder look after an explicit type was chosen.
    font.setItalic(placeholder);
    m_sectionTypePullDown->setFont(font);
    QPalette palette = m_sectionTypePullDown->palette();
    const QColor placeholderColour = JXColorPlmAppKitAdditions::plumenerPlaceholderLabelColor();
    palette.setColor(QPalette::ButtonText,
        placeholder && placeholderColour.isValid() ? placeholderColour
                                                   : QApplication::palette().color(QPalette::ButtonText));
    m_sectionTypePullDown->setPalette(palette);
    m_sectionTypePullDown->setProperty("showsPlaceholder", placeholder);
}

// Brings the existing entries up to date without rebuilding them: the "Structure-Based" texts of
// both groups and the ticks of the subdocument group. The ticks for the item's own type are left
// to updateCurrentSectionType.
void PLMInspectorViewController::sectionTypeMenuNeedsUpdate()
{
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    if (!m_sectionTypeMenu || !item || !m_window)
        return;
    // When an ancestor's default decides the type, the entry names it, so the user sees where the
    // type comes from. Without such an ancestor the plain text is put back, which also removes a
    // name set for an earlier item.
    const PLMBinderDocumentPointer ancestor = m_window->ancestorDeterminingDefaultSectionTypeForBinderDocument(item);
    const QString structureBased = ancestor
        ? platform::localized("Structure-Based (from \"%1\")").arg(m_window->displayTitleForBinderDocument(*ancestor))
        : platform::localized("Structure-Based");
    for (QAction* action : m_sectionTypeMenu->actions()) {
        if (!action->data().isValid())
            continue;
        const QString identifier = action->data().toString();
        if (tagOf(action) == SubdocumentSectionTypeTag) {
            action->setChecked(identifier == item->defaultSubdocumentSectionType());
            // An empty identifier equals an unset default, so the line above ticks
            // "Structure-Based" in that case. Setting the text replaces the whole title, so the
            // indent has to be added again.
            if (identifier.isEmpty())
                action->setText(QStringLiteral("    ") + platform::localized("Structure-Based"));
        } else if (identifier.isEmpty()) {
            action->setText(structureBased);
        }
    }
}

// Stores the choice through the window by the item's UUID. The action isn't used after a call to
// the window, and must not be: a change of the section types rebuilds the menu and deletes its
// actions.
void PLMInspectorViewController::changeSectionType(QAction* item)
{
    if (!item || !m_window || m_binderDocumentUUID.isEmpty())
        return;
    if (!item->data().isValid()) {
        if (tagOf(item) == SectionTypeSettingsTag)
            m_window->orderFrontProjectSettingsSheetWithSelectedTab(0);
        // Choosing a command changes no type, but the button and the ticks are still brought back
        // to the item's state.
        updateCurrentSectionType();
        return;
    }
    // Both groups offer the same identifiers, so the tag picks the property to set. The empty
    // identifier of "Structure-Based" is passed on like any other.
    if (tagOf(item) == SubdocumentSectionTypeTag)
        m_window->setDefaultSubdocumentSectionTypeOfBinderDocument(m_binderDocumentUUID, item->data().toString());
    else
        m_window->setSectionTypeOfBinderDocument(m_binderDocumentUUID, item->data().toString());
    // Triggering a checkable action flips its tick, so choosing the entry that is already ticked
    // would leave none. The refresh sets the ticks from the item again.
    updateCurrentSectionType();
}

// --- Dates

QDateTimeEdit* PLMInspectorViewController::createdDateTextField() const
{
    return m_createdDateTextField;
}

QLineEdit* PLMInspectorViewController::modifiedDateTextField() const
{
    return m_modifiedDateTextField;
}

void PLMInspectorViewController::changeCreatedDate(const QDateTime& date)
{
    const PLMBinderDocumentPointer item = binderDocument();
    // A date equal to the item's own is ignored, so filling the field from the item doesn't write
    // the same date back as a change. An invalid date is dropped too.
    if (m_window && item && date.isValid() && date != item->createdDate())
        m_window->setCreatedDateOfBinderDocument(m_binderDocumentUUID, date);
}

// --- Media time stamps

namespace {

// The keyboard focus may be on a child widget inside a text view, so ancestors count as well. The
// result is null when the focus is elsewhere, and null candidates are skipped.
platform::TextView* focusedTextViewOf(const QList<platform::TextView*>& candidates)
{
    QWidget* focused = QApplication::focusWidget();
    for (platform::TextView* view : candidates)
        if (view && focused && (focused == view || view->isAncestorOf(focused)))
            return view;
    return nullptr;
}

} // namespace

bool PLMInspectorViewController::canInsertMediaFileTimeStamp() const
{
    platform::TextView* text = focusedTextViewOf({m_notesTextView.data(),
        m_indexCardView ? static_cast<platform::TextView*>(m_indexCardView->textView()) : nullptr});
    // The command is offered only with a player present, while insertMediaFileTimeStamp does
    // without that test. The focused view must be editable in both.
    return text && text->isEditable() && m_window && m_window->hasMediaPlayerForTimeStamp();
}

// The result says whether the inspector took the command, not whether a time stamp was inserted.
// False means that neither of its texts has the focus, that the focused one is read-only, or that
// there is no window.
bool PLMInspectorViewController::insertMediaFileTimeStamp()
{
    platform::TextView* text = focusedTextViewOf({m_notesTextView.data(),
        m_indexCardView ? static_cast<platform::TextView*>(m_indexCardView->textView()) : nullptr});
    if (!text || !text->isEditable() || !m_window)
        return false;
    // The command was the inspector's even without a player: the editors' text is not where the author typed.
    m_window->insertMediaFileTimeStampIntoTextView(*text);
    return true;
}
