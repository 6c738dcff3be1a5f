// The inspector's search marks in the notes and the synopsis, the tool tips of links there, and the comments
// pane's delegate answers and settings.
#include "app/inspector/PLMInspectorViewController.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/document/PLMCommentsNotifications.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/textview/PLMSearchHighlighting.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QUrl>

using platform::Range;

namespace {

// The switch is read by both updateCommentsViewAppearance and updateFootnotesBackgroundColor,
// which have to agree on it. Otherwise the comments pane could mix light and dark colours.
const QString LightInDarkModeKey = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
const QString FootnotesColorKey = QStringLiteral("PLMFootnoteCommentsBackgroundColor");

} // namespace

// The handlers capture this, so the registrations kept in m_observers must not outlive the
// controller. Some handlers filter by the project's window, others by the address of the sender.
void PLMInspectorViewController::observeNotifications()
{
    const auto fromProject
        = [this](const platform::Notification& n) { return m_window && n.object == m_window->notificationObject(); };
    m_observers.push_back(platform::observe(
        PLMSearchResultsControllerDidPerformSearchNotification, nullptr, [this](const platform::Notification& n) {
            PLMSearchResultsPort* results = m_window ? m_window->searchResultsController() : nullptr;
            // The sender is compared as a plain address, so the search results must post with this
            // same port pointer. A pointer to another base of the same object could differ and the
            // search would go unnoticed.
            if (!results || n.object != static_cast<const void*>(results))
                return;
            // The old marks must go first. Applying only adds marks and then sets the flag for the
            // new search, so a search without matches would set it to false and leave the old
            // marks with nothing to remove them.
            if (m_didApplySearchHighlighting)
                clearSearchHighlighting();
            applySearchHighlightingIfNecessary();
        }));
    m_observers.push_back(platform::observe(
        PLMClearSearchHighlightingNotification, nullptr, [this, fromProject](const platform::Notification& n) {
            if (!m_didApplySearchHighlighting || !fromProject(n))
                return;
            const PLMBinderDocumentPointer item
                = n.userInfo.value(PLMClearSearchHighlightingBinderDocumentKey).value<PLMBinderDocumentPointer>();
            // A notification without an item clears the marks whatever is inspected. One with an
            // item counts only when that item is the inspected one.
            if (!item || item->uniqueID() == m_binderDocumentUUID)
                clearSearchHighlighting();
        }));
    m_observers.push_back(platform::observe(
        PLMCommentsScaleSettingsDidChangeNotification, nullptr, [this, fromProject](const platform::Notification& n) {
            if (fromProject(n))
                updateCommentsViewScaleSettings();
        }));
    m_observers.push_back(platform::observe(
        PLMProjectPreferencesDidChangeNotification, nullptr, [this, fromProject](const platform::Notification& n) {
            if (!fromProject(n))
                return;
            // The comment and footnote looks and the footnote marker depend partly on the
            // project's settings, so both are fetched again.
            updateCommentAttributes();
            updateInspectorFootnoteMarker();
        }));
    m_observers.push_back(platform::observe(PLMInspectorFootnoteNumberingWasUpdatedNotification, nullptr,
        [this, fromProject](const platform::Notification& n) {
            // A repaint is enough here, as nothing in the inspector's own state changes with the
            // numbering.
            if (fromProject(n) && m_commentsView)
                m_commentsView->update();
        }));
    // Any editor's zoom: the cards adopt the followed editor's when they follow it and it changed.
    m_observers.push_back(platform::observe(
        PLMTextEditorControllerDidChangeTextScaleNotification, nullptr, [this](const platform::Notification&) {
            if (m_commentsView && m_commentsView->usesEditorScale())
                m_commentsView->updateScaleFactorIfNecessary();
        }));
    // The pane marks follow the followed text's comments between none and some.
    m_observers.push_back(
        platform::observe(JXTextStorageCommentsDidChangeNotification, nullptr, [this](const platform::Notification& n) {
            // The followed text is looked up for each notification because the comments view may
            // have moved to another one. Changes in other text storages are ignored.
            platform::TextView* text = m_commentsView ? m_commentsView->textView() : nullptr;
            if (!text || !text->textStorage() || n.object != static_cast<const void*>(text->textStorage()))
                return;
            const qint64 count = m_commentsView->numberOfComments();
            // Only the step between none and some matters. Going from 0 to 1 or from 1 to 0
            // updates the buttons, while 3 to 4 only stores the new count. The count is stored
            // after the comparison, which needs the old value.
            if ((count == 0) != (m_commentCount == 0))
                updateInspectorButtons();
            m_commentCount = count;
        }));
}

// --- Search marks

void PLMInspectorViewController::applySearchHighlightingIfNecessary()
{
    // Adds the marks of the current search to the notes and the synopsis and records in
    // m_didApplySearchHighlighting whether there are any. It doesn't remove earlier marks, so a
    // caller that may have some must clear them first.
    PLMSearchResultsPort* results = m_window ? m_window->searchResultsController() : nullptr;
    const PLMBinderDocumentPointer item = m_contentType == ItemInspected ? binderDocument() : nullptr;
    if (!results || !item) {
        m_didApplySearchHighlighting = false;
        return;
    }
    const PLMSearchParameters parameters = results->searchParameters();
    // With no phrases, or with "*" as the only one, nothing is marked. A "*" next to another
    // phrase doesn't stop the marking.
    if (parameters.searchPhrases.isEmpty()
        || (parameters.searchPhrases.size() == 1 && parameters.searchPhrases.first() == QLatin1String("*"))) {
        m_didApplySearchHighlighting = false;
        return;
    }
    // A pattern marks its matches wherever they are; words and phrases only in the fields the search looked at.
    const bool pattern = parameters.searchOperator == PLMSearchParameters::RegularExpression;
    const platform::Attributes attributes = PLMSearchHighlighting::markAttributes(false);
    bool applied = false;
    // Each text needs its view, layout manager and storage, and is skipped when one is missing.
    // The storage is searched, the view finds word boundaries, and the layout manager receives the
    // marks.
    const auto mark = [&](platform::TextView* view, JXLayoutManager* layout, platform::TextStorage* storage,
                          bool searched) {
        if (!view || !layout || !storage || (!pattern && !searched))
            return;
        // The callback lets the search widen a match to whole words by the view's own selection
        // rules, so marks follow the same boundaries as selecting by word there.
        const QList<Range> ranges = PLMSearchHighlighting::rangesToMark(*storage, parameters, [view](Range match) {
            return view->selectionRangeForProposedRange(match, platform::SelectionGranularity::Word);
        });
        PLMSearchHighlighting::addMarks(*layout, ranges, attributes);
        // One match in either text is enough to set the flag, and a later text without matches
        // doesn't reset it.
        applied = applied || !ranges.isEmpty();
    };
    mark(m_notesTextView, m_notesLayoutManager.get(), m_notesTextStorage.get(), parameters.searchIncludesNotes);
    if (m_indexCardView)
        mark(m_indexCardView->textView(), m_indexCardView->layoutManager(), m_synopsisTextStorage.get(),
            parameters.searchIncludesSynopses);
    // False when nothing matched, which lets the clearing and recolouring methods return at once.
    m_didApplySearchHighlighting = applied;
}

// Removes the marks over the full present length of both texts, so their positions needn't be
// remembered. It leaves m_didApplySearchHighlighting alone; clearSearchHighlighting resets it.
void PLMInspectorViewController::removeSearchMarks()
{
    if (m_notesTextStorage)
        PLMSearchHighlighting::removeMarks(*m_notesLayoutManager, m_notesTextStorage->length());
    if (m_synopsisTextStorage && m_indexCardView && m_indexCardView->layoutManager())
        PLMSearchHighlighting::removeMarks(*m_indexCardView->layoutManager(), m_synopsisTextStorage->length());
}

void PLMInspectorViewController::clearSearchHighlighting()
{
    if (!m_didApplySearchHighlighting)
        return;
    removeSearchMarks();
    m_didApplySearchHighlighting = false;
}

void PLMInspectorViewController::removeSearchHighlightingIfNecessary()
{
    const PLMBinderDocumentPointer item = binderDocument();
    // The flag is tested first, so typing in a text without marks costs little and posts nothing.
    // The user can also choose to keep the marks while editing.
    if (!m_didApplySearchHighlighting || !item || !m_window
        || !platform::UserDefaults::standard().boolForKey(PLMRemoveSearchHighlightsOnEdit))
        return;
    // Every view of the item drops its marks, this one included.
    platform::NotificationCenter::defaultCenter().post(PLMClearSearchHighlightingNotification,
        m_window->notificationObject(), {{PLMClearSearchHighlightingBinderDocumentKey, QVariant::fromValue(item)}});
}

// Marks keep the attributes they were added with, so a new colour shows only after they are
// removed and applied again. Without marks there is nothing to recolour.
void PLMInspectorViewController::updateSearchHighlightingColorsIfNecessary()
{
    if (!m_didApplySearchHighlighting)
        return;
    clearSearchHighlighting();
    applySearchHighlightingIfNecessary();
}

// --- Link tool tips

std::optional<QString> PLMInspectorViewController::toolTipForCharacterAtIndex(
    const platform::TextView& textView, qsizetype index) const
{
    // There are three outcomes. No value means the character has no usable link, an empty string
    // means a link that leads to no binder item, and otherwise the text is the item's path in the
    // binder.
    const platform::TextStorage* storage = textView.textStorage();
    if (!m_window || !storage || index < 0 || index >= storage->length())
        return std::nullopt;
    const QVariant link = storage->attribute(platform::LinkAttributeName, index);
    // A link may be stored as a URL or as a string. A string must also have a scheme, because
    // plain text such as "notes.txt" parses as a valid relative URL and would otherwise pass as a
    // link.
    const bool isURL = link.metaType() == QMetaType::fromType<QUrl>()
        || (link.metaType() == QMetaType::fromType<QString>() && QUrl(link.toString()).isValid()
            && !QUrl(link.toString()).scheme().isEmpty());
    if (!isURL)
        return std::nullopt;
    const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
    PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : m_window->binderDocumentForUniqueID(uuid);
    // The identifier is tried as written and then in capitals, so a link whose UUID was put in
    // lower case still finds its item.
    if (!item && !uuid.isEmpty())
        item = m_window->binderDocumentForUniqueID(uuid.toUpper());
    return item ? m_window->binderPathOfBinderDocument(item) : QString();
}

std::optional<QString> PLMInspectorViewController::textViewWillDisplayToolTipForCharacterAtIndex(
    platform::TextView& textView, const QString& toolTip, qsizetype characterIndex)
{
    // The proposed tool tip isn't used; the link under the character alone decides the answer.
    Q_UNUSED(toolTip);
    return toolTipForCharacterAtIndex(textView, characterIndex);
}

std::optional<QStringList> PLMInspectorViewController::textViewCompletionsForPartialWordRange(
    platform::TextView& textView, const QStringList& words, Range partialWordRange, qsizetype* indexOfSelectedItem)
{
    Q_UNUSED(indexOfSelectedItem);
    if (!m_window || !textView.textStorage())
        return std::nullopt;
    // In the synopsis, a partly typed placeholder tag is completed with the tags alone.
    if (m_indexCardView && &textView == m_indexCardView->textView()) {
        // An empty list of tags doesn't end the search. The word then goes on to the general
        // completions below.
        if (std::optional<QStringList> tags = PLMTextViewTagsAutoComplete::
                placeholderTagCompletionsForTextView_type_defaultCompletions_forPartialWordRange(
                    textView, PLMTextViewTagsAutoComplete::GeneralText, words, partialWordRange);
            tags && !tags->isEmpty())
            return tags;
    }
    // The window gets the partial word itself, cut from the text by the given range, together with
    // the proposed words.
    return m_window->commentCompletions(
        textView.string().mid(partialWordRange.location, partialWordRange.length), words);
}

// --- Comments pane settings

void PLMInspectorViewController::updateCommentAttributes()
{
    // The comment attributes come from the application's preferences but the footnote attributes
    // from the project, so the window is needed as well as the view.
    if (!m_commentsView || !m_window)
        return;
    m_commentsView->setDefaultCommentAttributes(PLMPreferences::defaultInspectorCommentAttributes());
    m_commentsView->setDefaultFootnoteAttributes(m_window->defaultInspectorFootnoteAttributes());
}

void PLMInspectorViewController::updateInspectorFootnoteMarker()
{
    if (m_commentsView && m_window)
        m_commentsView->setFootnoteMarker(m_window->inspectorFootnoteMarker());
}

void PLMInspectorViewController::updateCommentsViewAppearance()
{
    if (!m_commentsView)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The pane is dark only when the application is dark and the user hasn't asked for a light
    // editor there. With both set, it stays light like the editor.
    m_commentsView->setUsesDarkAppearance(
        JXApplicationAdditions::usesDarkMode() && !defaults.boolForKey(LightInDarkModeKey));
    // Invalid colours are passed over here and below, so a preference that isn't set leaves the
    // view's present colour in place.
    if (const QColor background = defaults.colorForKey(QStringLiteral("PLMCommentPaneBackgroundColor"));
        background.isValid())
        m_commentsView->setBackgroundColor(background);
    if (const QColor text = defaults.colorForKey(QStringLiteral("PLMDarkModeInspectorTextColor")); text.isValid())
        m_commentsView->setDarkTextOverrideColor(text);
    m_commentsView->setDarkTextOverrideType(
        unsigned(defaults.integerForKey(QStringLiteral("PLMDarkModeInspectorTextOverrideType"))));
    // The footnote colour depends on the same dark mode switch, so it is refreshed along with the
    // rest.
    updateFootnotesBackgroundColor();
}

void PLMInspectorViewController::updateFootnotesBackgroundColor()
{
    if (!m_commentsView)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A light editor in a dark window keeps the light footnote colour.
    QString key = FootnotesColorKey;
    // Only a light editor in dark mode reads "PLMFootnoteCommentsBackgroundColorLight". In light
    // mode, and in dark mode with a dark editor, the key without the suffix is used.
    if (JXApplicationAdditions::usesDarkMode() && defaults.boolForKey(LightInDarkModeKey))
        key += QStringLiteral("Light");
    if (const QColor colour = defaults.colorForKey(key); colour.isValid())
        m_commentsView->setFootnotesColor(colour);
}

void PLMInspectorViewController::updateCommentsViewScaleSettings()
{
    if (!m_commentsView || !m_window)
        return;
    const bool follows = m_window->commentsUseTextScale();
    // The mode is set before the scale. A view that follows the editor then fetches the editor's
    // factor, while one that doesn't is given the project's own factor.
    m_commentsView->setUsesEditorScale(follows);
    if (follows)
        m_commentsView->updateScaleFactorIfNecessary();
    else
        m_commentsView->setScaleFactor(m_window->commentsScaleFactor());
}

// --- Comments view delegate

std::optional<platform::TextView*> PLMInspectorViewController::textViewForTextCommentsView(JXTextCommentsView& view)
{
    // A null return here is still an optional with a value: the answer is that there is no text. A
    // snapshot may be shown without an item's UUID, so it gets past the test.
    Q_UNUSED(view);
    // A root folder keeps its UUID and so its comments; with nothing inspected there are none.
    if (!m_window || (m_binderDocumentUUID.isEmpty() && !m_displayingSnapshot))
        return nullptr;
    return m_window->followedEditorInspectedTextView();
}

// Comments and footnotes are part of the followed editor's text, so an edit in the pane must mark
// that text's items as changed. A view that isn't editable reports nothing, which also keeps a
// text that is only displayed from being marked.
void PLMInspectorViewController::reportCommentsChange(const QList<Range>& ranges)
{
    if (!m_window || !m_commentsView || !m_commentsView->isEditable())
        return;
    // The comments live in the followed text: a change is a change of the text of the item that holds it.
    PLMBinderDocumentList items;
    // With joined texts the ranges decide which items are affected, possibly several. With a
    // single text the inspected item is the only one, and without an item the list stays empty.
    if (m_window->followedEditorShowsJoinedTexts())
        items = m_window->followedEditorBinderDocumentsAffectedByChangesToRanges(ranges);
    else if (const PLMBinderDocumentPointer item = binderDocument())
        items.append(item);
    for (const PLMBinderDocumentPointer& item : std::as_const(items))
        m_window->markBinderDocumentHasChanges(item, 2);
    // The buttons are refreshed even when no item was marked, as the comments themselves may have
    // changed.
    updateCommentButtons();
}

void PLMInspectorViewController::commentsDidChangeInTextCommentsView_commentRanges_changeType(
    JXTextCommentsView& view, const QList<Range>& ranges, int changeType)
{
    Q_UNUSED(changeType);
    // Every kind of change is treated alike. The test keeps out calls from a comments view other
    // than the inspector's own.
    if (&view == m_commentsView.data())
        reportCommentsChange(ranges);
}

void PLMInspectorViewController::textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index)
{
    // The expanded state is kept in the text.
    if (&view == m_commentsView.data())
        reportCommentsChange({view.rangeForCommentAtIndex(index)});
}

void PLMInspectorViewController::textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index)
{
    // Collapsing alters the text's stored state just as expanding does, so it is reported in the
    // same way.
    if (&view == m_commentsView.data())
        reportCommentsChange({view.rangeForCommentAtIndex(index)});
}

std::optional<double> PLMInspectorViewController::currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view)
{
    Q_UNUSED(view);
    // Without a window there is no editor to follow, and 1.0 leaves the cards at their normal
    // size.
    return m_window ? m_window->followedEditorTextScaleFactor() : 1.0;
}

// True lets the view change its own scale. When it follows the editor, the editor is zoomed
// instead and false stops the view from zooming a second time.
std::optional<bool> PLMInspectorViewController::textCommentsViewShouldZoomIn(JXTextCommentsView& view)
{
    if (!view.usesEditorScale() || !m_window)
        return true;
    // The editor's text and the cards zoom together.
    m_window->zoomFollowedEditorText(true);
    // Comes after the editor's zoom, since the view takes over the factor the editor has by then.
    view.updateScaleFactorIfNecessary();
    return false;
}

// The counterpart of zooming in, with the same rule: a view with its own scale zooms itself, and a
// following one takes the editor's new factor.
std::optional<bool> PLMInspectorViewController::textCommentsViewShouldZoomOut(JXTextCommentsView& view)
{
    if (!view.usesEditorScale() || !m_window)
        return true;
    m_window->zoomFollowedEditorText(false);
    view.updateScaleFactorIfNecessary();
    return false;
}

std::optional<QStringList>
PLMInspectorViewController::textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
    JXTextCommentsView& view, const QStringList& words, Range range, JXCommentsEditor& editor,
    qsizetype* indexOfSelectedItem)
{
    Q_UNUSED(indexOfSelectedItem);
    // Completions are given only for the inspector's own view, and only while its comments can be
    // edited.
    if (!m_window || &view != m_commentsView.data() || !view.isEditable())
        return std::nullopt;
    // The range refers to the text of the small editor in use, not to the followed editor's text,
    // so the partial word is cut from the former.
    return m_window->commentCompletions(editor.string().mid(range.location, range.length), words);
}
