// What composition mode updates when the preferences, its project's settings or the appearance change.
#include "app/composition/PLMCompositionInspector.h"
#include "app/composition/PLMCompositionPaper.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/textview/ZRTTextView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/fullscreen/JXFullScreenContentView.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

// Brings the composition window in line with the current preferences, project settings and light
// or dark appearance. A change enters through observeValueForKeyPath, which passes it to a routing
// helper with this controller as the target. The update methods take no new value: they read the
// user defaults, the project or the shared preferences again, so they can be repeated. Those that
// touch the inspector return or skip that part while it, or the view they need, does not exist.
// Those for joined text work on the aggregate storage, whose components are matched to binder
// documents by identifier.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

// Holds no table of keys itself: which update follows from which key is decided in the routing, so
// a new preference is wired up there and not here.
void PLMFullScreenWindowController::observeValueForKeyPath(PLMCompositionChangeSource source, const QString& key)
{
    PLMCompositionAppearanceRouting::route(source, key, *this);
}

// Shows the same documents again through setBinderDocuments and then returns to the one that was
// current. A single document has no joined text to rebuild, so nothing happens for it.
void PLMFullScreenWindowController::updatePlumeningsTitles()
{
    if (!showsJoinedText())
        return;
    // The titles come and go with the joined text built anew.
    const QString current = m_currentBinderDocUUID;
    // Copied before the member is cleared below, because the loop still needs the identifiers.
    // With the member emptied, setBinderDocuments starts from no shown documents instead of the
    // very list it is about to receive.
    const QStringList shown = m_binderDocumentUUIDs;
    m_inNavigation = true;
    m_binderDocumentUUIDs.clear();
    PLMBinderDocumentList items;
    for (const QString& uuid : shown) {
        // An identifier the project no longer resolves is dropped, so the rebuilt text may hold
        // fewer documents than before.
        if (PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    setBinderDocuments(items);
    if (!current.isEmpty())
        goToBinderDocumentWithUniqueID(current);
}

// Takes the same path as a colour change, because whether a picture is set also decides the fade
// controls, and that path refreshes both.
void PLMFullScreenWindowController::updateBackgroundImageSettings()
{
    updateFullScreenBackgroundColor();
}

// Changes only what is typed next in the notes: the typing attributes are read, altered and set
// back, while text already written keeps its colours.
void PLMFullScreenWindowController::updateRevisionColors()
{
    if (!m_inspector || !m_inspector->notesTextView())
        return;
    PLMNotesTextView* notes = m_inspector->notesTextView();
    platform::Attributes typing = notes->typingAttributes();
    const QColor revision = m_project->currentRevisionColor();
    // Both conditions are needed: with the preference on but no revision colour in the project,
    // the notes go back to plain typing.
    if (defaults().boolForKey(QStringLiteral("PLMNotesUseRevisionColors")) && revision.isValid()) {
        typing.insert(platform::ForegroundColorAttributeName, revision);
        typing.insert(platform::UnderlineColorAttributeName, revision);
        typing.insert(platform::StrikethroughColorAttributeName, revision);
    } else {
        // The keys are taken out rather than set to a default colour, so no colour from an earlier
        // revision stays behind in the typing attributes.
        typing.remove(platform::ForegroundColorAttributeName);
        typing.remove(platform::UnderlineColorAttributeName);
        typing.remove(platform::StrikethroughColorAttributeName);
    }
    notes->setTypingAttributes(typing);
    updateNotesInsertionPointColor();
}

void PLMFullScreenWindowController::updateNotesInsertionPointColor()
{
    PLMNotesTextView* notes = m_inspector ? m_inspector->notesTextView() : nullptr;
    if (!notes)
        return;
    // The caret writes in the revision colour while the notes do; otherwise it reads on the panel's appearance.
    const QColor revision = m_project->currentRevisionColor();
    if (defaults().boolForKey(QStringLiteral("PLMNotesUseRevisionColors")) && revision.isValid())
        notes->setInsertionPointColor(revision);
    else
        notes->setInsertionPointColor(inspectorUsesDarkAppearance() ? QColor(Qt::white) : QColor(Qt::black));
    notes->update();
}

// Separators between joined documents belong to no document, so they take the project's default
// text attributes.
void PLMFullScreenWindowController::updateAggregatedSeparatorAttributes()
{
    m_aggregateTextStorage->setSeparatorAttributes(m_project->defaultTextAttributes());
}

// Only empty notes take the new font, since written notes carry their own attributes. A missing
// text storage counts as empty.
void PLMFullScreenWindowController::notesFontDidChange()
{
    if (!m_inspector || m_inspector->inspectorViewMode() != PLMCompositionInspector::NotesMode)
        return;
    PLMNotesTextView* notes = m_inspector->notesTextView();
    if (notes && (!notes->textStorage() || notes->textStorage()->length() == 0))
        notes->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
}

// Unlike the font change, this does not ask which mode the inspector is in. The title update
// stands outside the inspector check, so joined titles are refreshed even when no inspector
// exists.
void PLMFullScreenWindowController::defaultWritingDirectionDidChange()
{
    if (m_inspector) {
        PLMNotesTextView* notes = m_inspector->notesTextView();
        if (notes && (!notes->textStorage() || notes->textStorage()->length() == 0))
            notes->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
    }
    updateEditPlumeningsTitleFormat();
}

void PLMFullScreenWindowController::updateEditPlumeningsTitleFormat()
{
    m_aggregateTextStorage->updateAllTitleAttributes();
}

// Works out for each joined document whether a page break comes before it. Without multiple pages
// the answer is false throughout, which also clears breaks set earlier.
void PLMFullScreenWindowController::updateAggregatedSeparatorPageBreaks()
{
    if (!showsJoinedText())
        return;
    const bool pages = hasMultiplePages();
    const bool breaksBeforeFolders
        = defaults().boolForKey(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders"));
    const bool breaksBeforeFiles = defaults().boolForKey(QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles"));
    // A local copy, so that setting breaks in the loop does not alter the list being walked.
    const JXTextComponentList components = m_aggregateTextStorage->components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(components.at(i).identifier);
        // Having children decides which preference applies, not the kind of item: a text document
        // with one child follows the folder setting. An identifier without a document gets no
        // break.
        const bool pageBreak = pages && item && (!item->children().isEmpty() ? breaksBeforeFolders : breaksBeforeFiles);
        // Writes only differences, so an unchanged setting leaves the storage alone.
        if (components.at(i).pageBreakBefore != pageBreak)
            m_aggregateTextStorage->setPageBreakBefore_forComponentAtIndex(pageBreak, i);
    }
}

void PLMFullScreenWindowController::updateIndexCardTextFont()
{
    if (m_inspector && m_inspector->synopsisTextView())
        m_inspector->synopsisTextView()->setFont(PLMPreferences::defaultIndexCardsTextFont());
}

// Sets no height itself; only the font is handed to the title field.
void PLMFullScreenWindowController::updateIndexCardTitleHeight()
{
    if (m_inspector && m_inspector->titleField())
        m_inspector->titleField()->setFont(PLMPreferences::defaultIndexCardsTitleFont());
}

// With an invalid stored colour the comments view keeps the one it has. The darkening by 250
// divides the colour's HSV value by 2.5, so a value of 255 becomes 102 while the hue stays.
void PLMFullScreenWindowController::updateFootnoteCommentsColor()
{
    if (!m_inspector || !m_inspector->commentsView())
        return;
    QColor colour = defaults().colorForKey(QStringLiteral("PLMFootnoteCommentsBackgroundColor"));
    // Readable under the dark inspector's white text although the application itself is light.
    if (colour.isValid() && !JXApplicationAdditions::usesDarkMode()
        && defaults().boolForKey(QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance")))
        colour = colour.darker(250);
    if (colour.isValid())
        m_inspector->commentsView()->setFootnotesColor(colour);
}

// Both steps belong together: the backdrop is repainted first, then the slider and its neighbours
// are set for the state that now applies.
void PLMFullScreenWindowController::updateFullScreenBackgroundColor()
{
    applyBackdrop();
    updateControlsWithCurrentFadeSettings();
}

void PLMFullScreenWindowController::updateRulerColorsIfNecessary()
{
    ZRTTextView* text = firstTextView();
    platform::ScrollView* scroll = text ? platform::enclosingScrollView(text) : nullptr;
    platform::RulerView* ruler = scroll ? scroll->shownRuler(Qt::Horizontal) : nullptr;
    if (!ruler)
        return;
    // The override counts only when its switch is on and a valid text colour is stored, although
    // the colour then painted on the ruler is the paper colour. Otherwise the application's
    // default window colour is put back.
    const bool override = defaults().boolForKey(QStringLiteral("PLMFullScreenOverrideTextColor"))
        && defaults().colorForKey(QStringLiteral("PLMFullScreenTextColor")).isValid();
    // Starts from the ruler's own palette, so that roles other than the window colour stay as they
    // are.
    QPalette palette = ruler->palette();
    palette.setColor(QPalette::Window,
        override ? defaults().colorForKey(QStringLiteral("PLMFullScreenPaperColor"))
                 : QPalette().color(QPalette::Window));
    ruler->setPalette(palette);
}

// Gathers the state that decides the fade controls and leaves the decision itself to forState, so
// the layout code below holds no rules of its own.
PLMCompositionFadeControls PLMFullScreenWindowController::currentFadeControls() const
{
    const bool onPaper = fadingAffectsPaper();
    const bool picture = !m_project->fullScreenBackgroundImage().isNull();
    // The backdrop colour is a plain colour here (textures come as pictures).
    const bool pattern = false;
    return PLMCompositionFadeControls::forState(onPaper, picture, pattern, isPageView(), m_usesSeparateSpace);
}

void PLMFullScreenWindowController::updateControlsWithCurrentFadeSettings()
{
    // The slider stands for the whole control strip here: until it exists, nothing below runs,
    // including the text background.
    if (!m_backgroundFadeSlider)
        return;
    const PLMCompositionFadeControls controls = currentFadeControls();
    if (ZRTTextView* text = firstTextView()) {
        if (platform::ScrollView* scroll = platform::enclosingScrollView(text))
            scroll->setDrawsBackground(controls.textDrawsBackground);
    }
    m_backgroundFadeTextField->setText(controls.label);
    {
        // Raising the minimum can push the slider's value up and emit a change; the blocker keeps
        // that from being taken for a fade set by the user. It ends with this block.
        const QSignalBlocker blocker(m_backgroundFadeSlider);
        // The slider counts in hundredths, so a minimum of 0.5 becomes 50.
        m_backgroundFadeSlider->setMinimum(int(controls.sliderMinimum * 100));
    }
    // The slider's parent holds the fade controls as a group: its tool buttons are enabled with
    // the slider, and it is hidden as a whole at the end.
    QWidget* fader = m_backgroundFadeSlider->parentWidget();
    m_backgroundFadeSlider->setEnabled(controls.enabled);
    for (QToolButton* button : fader->findChildren<QToolButton*>())
        button->setEnabled(controls.enabled);
    if (QWidget* widthAndPosition = m_regularSlidersView ? m_regularSlidersView->parentWidget() : nullptr)
        widthAndPosition->setHidden(controls.widthAndPositionHidden);
    fader->setHidden(controls.faderHidden);
}

// Either source is enough: the preference can make the inspector dark in a light application, but
// cannot make it light in a dark one.
bool PLMFullScreenWindowController::inspectorUsesDarkAppearance() const
{
    return defaults().boolForKey(QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance"))
        || JXApplicationAdditions::usesDarkMode();
}

void PLMFullScreenWindowController::updateNotesOverrideColor()
{
    if (!m_inspector || !m_inspector->notesTextView())
        return;
    auto* layout = dynamic_cast<JXLayoutManager*>(m_inspector->notesTextView()->layoutManager());
    if (!layout)
        return;
    // The override colour applies only on a dark inspector. In the light case an invalid QColor is
    // passed on instead, which replaces a colour set earlier.
    const bool override = inspectorUsesDarkAppearance()
        && defaults().boolForKey(QStringLiteral("PLMFullScreenOverrideInspectorTextColor"));
    layout->setOverrideTextColor(
        override ? defaults().colorForKey(QStringLiteral("PLMFullScreenInspectorTextColor")) : QColor());
}

void PLMFullScreenWindowController::updateCommentAttributes()
{
    if (!m_inspector || !m_inspector->commentsView())
        return;
    JXTextCommentsView* comments = m_inspector->commentsView();
    comments->setDefaultCommentAttributes(PLMPreferences::defaultInspectorCommentAttributes());
    // Footnote attributes and marker come from a service the project may not have; without it they
    // keep their last values, while the comment attributes above are set regardless.
    if (PLMInspectorWindowPort* services = m_project->inspectorWindowServices()) {
        comments->setDefaultFootnoteAttributes(services->defaultInspectorFootnoteAttributes());
        comments->setFootnoteMarker(services->inspectorFootnoteMarker());
    }
}

void PLMFullScreenWindowController::updateRulerUnits()
{
    PLMNotesTextView* notes = m_inspector ? m_inspector->notesTextView() : nullptr;
    platform::ScrollView* scroll = notes ? platform::enclosingScrollView(notes) : nullptr;
    if (!scroll)
        return;
    // The ruler must exist to take its units; what showed before is put back.
    const bool visible = scroll->rulersVisible();
    // All three states are read before the ruler is switched on, since reading them later could
    // report the temporary state.
    const bool horizontal = scroll->hasHorizontalRuler();
    const bool vertical = scroll->hasVerticalRuler();
    scroll->setHasHorizontalRuler(true);
    if (platform::RulerView* ruler = scroll->horizontalRulerView())
        ruler->setMeasurementUnits(
            PLMPreferenceValues::rulerUnitsName(defaults().integerForKey(QStringLiteral("PLMRulerUnits"))));
    scroll->setHasHorizontalRuler(horizontal);
    scroll->setHasVerticalRuler(vertical);
    scroll->setRulersVisible(visible);
}

// Asks for a redraw of the whole joined text, without changing characters or attributes. With
// fewer than two documents there are no joins to redraw.
void PLMFullScreenWindowController::redisplayJoinedText()
{
    if (m_binderDocumentUUIDs.size() < 2)
        return;
    if (const std::shared_ptr<JXLayoutManager> layout = m_textEditor->sharedLayoutManager())
        layout->invalidateDisplayForCharacterRange(platform::Range(0, m_aggregateTextStorage->length()));
}

void PLMFullScreenWindowController::refreshTitleSizesInPlumenings()
{
    if (!showsJoinedText())
        return;
    const JXTextComponentList components = m_aggregateTextStorage->components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(components.at(i).identifier);
        // A document that cannot be found gives size 0, and a size of 0 leaves the title as it is.
        const double size = item ? m_textEditor->plumeningsTitleFontSizeForBinderDocument(item) : 0;
        if (size > 0)
            m_aggregateTextStorage->setTitleSize_forComponentAtIndex(size, i);
    }
}

void PLMFullScreenWindowController::updatePlumeningsSeparatorLines()
{
    redisplayJoinedText();
}

// Applies one dark or light decision to the panel, the comments and the notes. The colour updates
// at the end depend on the same preference or on the application's mode, so they have to run again
// here.
void PLMFullScreenWindowController::updateInspectorAppearance()
{
    if (!m_inspector || !m_inspector->panel())
        return;
    const bool dark = inspectorUsesDarkAppearance();
    // Each sheet replaces the other completely. The light one names no label colour, so labels
    // fall back to their normal colour after a dark phase.
    m_inspector->panel()->setStyleSheet(dark
            ? QStringLiteral("#compositionInspectorPanel { background: rgb(40, 40, 40); }"
                             " #compositionInspectorPanel QLabel { color: #e6e6e6; }")
            : QStringLiteral("#compositionInspectorPanel { background: rgb(236, 236, 236); }"));
    if (JXTextCommentsView* comments = m_inspector->commentsView())
        comments->setUsesDarkAppearance(dark);
    updateNotesOverrideColor();
    updateNotesInsertionPointColor();
    updateFootnoteCommentsColor();
    m_inspector->updateLabelAndStatusPopups();
}
