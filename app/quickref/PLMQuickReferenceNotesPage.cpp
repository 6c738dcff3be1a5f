/*
 * Shows the synopsis or the notes of one binder item in a single text view, by hanging the page's
 * layout manager on the storage the project keeps for that item. reloadSynopsisOrNotesText drives
 * the page: it detaches the old text, sets the mode, attaches the new storage and then restores
 * selection, scroll position and typing attributes. The project has to be set before, as without
 * one nothing is attached. The mode flag, the current item and the last dark value are shared by
 * the appearance updates and the text view delegate methods, which report edits, choose the undo
 * manager and follow document links.
 */
#include "app/quickref/PLMQuickReferenceNotesPage.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/quickref/PLMQuickReferenceWindowHooks.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QGuiApplication>
#include <limits>

namespace {

platform::UserDefaults& notesDefaults()
{
    return platform::UserDefaults::standard();
}

// These three keys are set or removed together, so that text, underline and strikethrough typed in
// a revision share one colour.
const QList<QString> NotesRevisionColorKeys = {platform::ForegroundColorAttributeName,
    platform::UnderlineColorAttributeName, platform::StrikethroughColorAttributeName};

} // namespace

PLMQuickReferenceNotesPage::PLMQuickReferenceNotesPage()
    : m_layoutManager(std::make_shared<JXLayoutManager>())
    , m_scaleHelper(std::make_unique<PLMTextScaleHelper>())
{
    m_scrollView = new PLMTextEditorScrollView;
    m_scrollView->setObjectName(QStringLiteral("NOTES"));
    m_scrollView->setHasVerticalScroller(true);
    // The width of 200 is only a start value, since the container follows the text view's width;
    // the unlimited height lets the text grow downwards and leaves the scrolling to the scroll
    // view.
    m_textContainer = std::make_shared<platform::TextContainer>(QSizeF(200, std::numeric_limits<double>::max()));
    m_textContainer->setWidthTracksTextView(true);
    m_layoutManager->addTextContainer(m_textContainer);
    m_textView = new PLMNotesTextView(m_textContainer);
    m_textView->setObjectName(QStringLiteral("synopsisNotesTextView"));
    m_textView->setVerticallyResizable(true);
    m_textView->setHorizontallyResizable(false);
    m_textView->setTextContainerInset(QSizeF(4, 4));
    m_textView->setAllowsUndo(true);
    m_textView->setDelegate(this);
    m_scrollView->setDocumentView(m_textView);
    m_scrollView->setFocusProxy(m_textView);
    m_scrollView->fitDocumentView();
    m_scaleHelper->setTextView(m_textView);
    // The same inset as given to the text view above; the two values have to be changed together.
    m_scaleHelper->setTextContainerInset(QSizeF(4, 4));
}

PLMQuickReferenceNotesPage::~PLMQuickReferenceNotesPage()
{
    // The storage belongs to the project and can outlive the page, so the layout manager is taken
    // off it first. Clearing the delegate afterwards keeps the view from calling into a page that
    // is being destroyed.
    removeSynopsisOrNotesText();
    if (m_textView)
        m_textView->setDelegate(nullptr);
    // The view goes with the page, before the layout manager it draws.
    delete m_scrollView.data();
}

QWidget* PLMQuickReferenceNotesPage::view() const
{
    return m_scrollView;
}

void PLMQuickReferenceNotesPage::setMainDocument(PLMProjectPort* document)
{
    // Detaches while the old project is still set; without a project the page shows no text.
    if (!document)
        removeSynopsisOrNotesText();
    m_mainDocument = document;
    // The notes zoom is kept in the project's UI state, so the helper needs the project.
    m_scaleHelper->setMainDocument(PLMBinderProjectPort::of(document));
    m_textView->setBinderController(
        document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr);
    // Hyphenation is a display option of the project, so it is set again with each project and
    // falls back to 0 without one.
    platform::LayoutHyphenation::setFactor(*m_layoutManager,
        document ? float(PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().hyphenationFactor())
                 : 0.0f);
}

bool PLMQuickReferenceNotesPage::isAttached() const
{
    // The layout manager's storage is what counts as attached: reloadSynopsisOrNotesText sets it
    // and removeSynopsisOrNotesText takes it away.
    return m_layoutManager->textStorage() != nullptr;
}

QString PLMQuickReferenceNotesPage::sectionTitle() const
{
    return m_notesMode ? platform::localized("Notes") : platform::localized("Synopsis");
}

void PLMQuickReferenceNotesPage::removeSynopsisOrNotesText()
{
    if (platform::TextStorage* storage = m_layoutManager->textStorage()) {
        // Selection and scroll position are reset while the old text is still attached, so that no
        // range from a long text is left over for a shorter one that follows.
        m_textView->setSelectedRange(platform::Range(0, 0));
        m_textView->scrollRangeToVisible(platform::Range(0, 0));
        storage->removeLayoutManager(m_layoutManager.get());
    }
    // The undo manager came from the project, so only the pointer is dropped and
    // undoManagerForTextView falls back to the panel's. Without an item textDidChange reports
    // nothing.
    m_notesUndoManager = nullptr;
    m_item = nullptr;
}

void PLMQuickReferenceNotesPage::reloadSynopsisOrNotesText(const PLMBinderDocumentPointer& item, bool notesMode)
{
    // Has to come first, because it clears the item that is set two lines below.
    removeSynopsisOrNotesText();
    m_notesMode = notesMode;
    m_item = item;
    // Notes are rich text with images and a ruler; the synopsis is plain text, so all three are
    // switched with the mode.
    m_textView->setRichText(notesMode);
    m_textView->setImportsGraphics(notesMode);
    m_textView->setUsesRuler(notesMode);
    // The panel's undo manager is shared by the synopses shown one after another, and actions
    // recorded for the previous text would not fit the new one. The notes' own undo manager is not
    // emptied here.
    if (m_panelUndoManager)
        m_panelUndoManager->removeAllActions();

    std::shared_ptr<platform::TextStorage> storage;
    if (item && m_mainDocument) {
        if (notesMode) {
            // Fetched in notes mode only: a null pointer here is what makes the synopsis use the
            // panel's undo manager.
            m_notesUndoManager = PLMItemEditsPort::of(m_mainDocument)->notesUndoManagerForBinderDocument(item);
            storage = PLMItemTextStoragesPort::of(m_mainDocument)->notesTextStorageForBinderDocument(item);
        } else {
            storage = PLMItemTextStoragesPort::of(m_mainDocument)->synopsisTextStorageForBinderDocument(item);
        }
    }
    // Both updates read the new mode, and they run before the return below so that a page without
    // text also gets the right lines and background.
    updateNotepadLines();
    updateSynopsisNotesTextViewBackgroundColor();
    // The item is forgotten as well, so that an item is never remembered without its text being
    // attached.
    if (!storage) {
        m_item = nullptr;
        return;
    }
    storage->addLayoutManager(m_layoutManager);
    const qsizetype length = storage->length();
    // Without a usable stored selection the caret goes to the end of the text.
    QList<platform::Range> selection {platform::Range(length, 0)};
    if (notesMode) {
        // An empty text has no characters to take a font or style from, so the default notes
        // attributes are given for the first one typed.
        if (length == 0)
            m_textView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
        const QList<platform::Range>& stored = item->notesSelectedRanges();
        // The text may have become shorter since the ranges were stored. With a length of 100, a
        // last range at 90 of length 15 would end at 105 and is refused, leaving the caret at 100.
        // Testing the last range covers the others only while the list is in ascending order.
        if (!stored.isEmpty() && stored.last().location + stored.last().length <= length)
            selection = stored;
    } else {
        // Only font and colour are replaced; the other typing attributes stay as they were.
        platform::Attributes typing = m_textView->typingAttributes();
        typing.insert(platform::FontAttributeName, PLMPreferences::defaultIndexCardsTextFont());
        typing.insert(platform::ForegroundColorAttributeName, QColor(Qt::black));
        m_textView->setTypingAttributes(typing);
    }
    m_textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    // The text is laid out up to the end of the selection, so that its position is known before
    // scrolling there. With a caret at 1200 in a text of 5000 characters, the range asked for is
    // the first 1200.
    m_layoutManager->ensureLayoutForCharacterRange(
        platform::Range(0, std::min(length, selection.last().location + selection.last().length)));
    m_textView->scrollRangeToVisible(selection.first());
    // Runs after the typing attributes are set, because in notes mode it reads them back and
    // changes their colours.
    updateRevisionColors();
    // Only the notes have a name to keep their zoom under; the synopsis passes an empty one.
    m_scaleHelper->setAutosaveName(notesMode ? QStringLiteral("NotesScaleFactor") : QString());
}

// --- Preferences and appearance

void PLMQuickReferenceNotesPage::updateSynopsisNotesTextViewBackgroundColor()
{
    const QColor color
        = notesDefaults().colorForKey(m_notesMode ? QStringLiteral("PLMQuickReferenceNotesBackgroundColor")
                                                  : QStringLiteral("PLMIndexCardsBackgroundColor"));
    // A missing or unreadable preference gives white. The text colour is then applied again with
    // the last dark value, so callers need not know the appearance.
    m_textView->setBackgroundColor(color.isValid() ? color : QColor(Qt::white));
    updateNotesOrSynopsisTextColorOverride(m_dark);
}

void PLMQuickReferenceNotesPage::updateNotepadLines()
{
    // The notes have a switch of their own for lines, while the synopsis has them only with index
    // card theme 1.
    m_textView->setDrawsNotepadLines(m_notesMode
            ? notesDefaults().boolForKey(QStringLiteral("PLMNotesHaveLines"))
            : notesDefaults().integerForKey(QStringLiteral("PLMIndexCardTheme")) == 1);
}

void PLMQuickReferenceNotesPage::updateTypingAttributesOfEmptyNotes()
{
    // Limited to empty notes, as text that is already there carries its own attributes and should
    // not have its typing style replaced by a new default.
    if (m_notesMode && isAttached() && m_layoutManager->textStorage()->length() == 0)
        m_textView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
}

QColor PLMQuickReferenceNotesPage::revisionColor() const
{
    return m_mainDocument ? PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().currentRevisionColor()
                          : QColor();
}

void PLMQuickReferenceNotesPage::updateRevisionColors()
{
    if (m_notesMode) {
        platform::Attributes attributes = m_textView->typingAttributes();
        const QColor colour = revisionColor();
        // If the preference is off or the project has no valid revision colour, the keys are
        // removed, whatever set them before. Later typing then stops using the revision colour.
        for (const QString& key : NotesRevisionColorKeys) {
            if (notesDefaults().boolForKey(QStringLiteral("PLMNotesUseRevisionColors")) && colour.isValid())
                attributes.insert(key, colour);
            else
                attributes.remove(key);
        }
        m_textView->setTypingAttributes(attributes);
    }
    // Runs in both modes, since the caret colour depends on the revision colour and has to be set
    // for the synopsis too.
    updateNotesOrSynopsisInsertionPointColor(m_dark);
}

// With the preference off the colour is left untouched; with it on it is assigned even if it turns
// out invalid and the result is false. A caller starting from a default QColor can thus ignore the
// result and test the colour.
bool PLMQuickReferenceNotesPage::darkTextOverride(QColor* color) const
{
    if (!notesDefaults().boolForKey(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor")))
        return false;
    *color = notesDefaults().colorForKey(QStringLiteral("PLMDarkModeInspectorTextColor"));
    return color->isValid();
}

void PLMQuickReferenceNotesPage::updateNotesOrSynopsisTextColorOverride(bool dark)
{
    m_dark = dark;
    QColor colour;
    if (dark && !m_notesMode)
        colour = Qt::white;
    else if (dark)
        darkTextOverride(&colour);
    // Dark synopsis text gets white, as it is typed in black; dark notes get the preferred colour
    // if there is a valid one. In a light appearance the colour handed over is invalid.
    m_layoutManager->setOverrideTextColor(colour);
    updateNotesOrSynopsisInsertionPointColor(dark);
}

void PLMQuickReferenceNotesPage::updateNotesOrSynopsisInsertionPointColor(bool dark)
{
    // The caret takes the palette's text colour unless the notes are written in a revision colour or in
    // the dark override colour.
    QColor colour = m_textView->palette().color(QPalette::Text);
    // The revision colour wins over the dark override, under the same conditions as in
    // updateRevisionColors, so the caret shows the colour the next character is typed in. The
    // synopsis keeps the palette's colour.
    if (m_notesMode) {
        QColor override;
        if (notesDefaults().boolForKey(QStringLiteral("PLMNotesUseRevisionColors")) && revisionColor().isValid())
            colour = revisionColor();
        else if (dark && darkTextOverride(&override))
            colour = override;
    }
    m_textView->setInsertionPointColor(colour);
}

void PLMQuickReferenceNotesPage::updateRulerUnits()
{
    m_rulerUnits = PLMTextEditorController::rulerUnitNameForPreferenceValue(
        notesDefaults().integerForKey(QStringLiteral("PLMRulerUnits")));
    // The ruler is made on demand: show it for a moment so that it exists, then restore the flags.
    const bool visible = m_scrollView->rulersVisible();
    // The flags have to be read before the ruler is switched on, or the user's hidden ruler would
    // stay visible afterwards.
    const bool horizontal = m_scrollView->hasHorizontalRuler();
    const bool vertical = m_scrollView->hasVerticalRuler();
    m_scrollView->setHasHorizontalRuler(true);
    m_scrollView->setRulersVisible(true);
    if (platform::RulerView* ruler = m_scrollView->horizontalRulerView())
        ruler->setMeasurementUnits(m_rulerUnits);
    m_scrollView->setRulersVisible(visible);
    m_scrollView->setHasHorizontalRuler(horizontal);
    m_scrollView->setHasVerticalRuler(vertical);
}

// --- Text view delegate

std::optional<bool> PLMQuickReferenceNotesPage::textViewShouldChangeTextInRanges(platform::TextView& textView,
    const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    if (&textView != m_textView)
        return true;
    // Noted before the edit, as the old length can't be had once the text has changed;
    // textDidChange needs it. The first character typed into an empty synopsis gives old length 0
    // and new length 1.
    m_lengthBeforeChange = textView.string().length();
    // Links are looked for in the notes only. If the window reports that it took the typed text
    // over as a link, the answer is false, so that the view does not insert the same text again.
    if (m_notesMode && m_item && m_windowServices) {
        if (PLMEditorPaneWindowPort* window = m_windowServices(); window
            && window->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
                textView, affectedRanges, replacementStrings, m_item))
            return false;
    }
    return true;
}

void PLMQuickReferenceNotesPage::textDidChange(platform::TextView& textView)
{
    if (&textView != m_textView || !m_item || !m_mainDocument)
        return;
    // The edit is already in the project's storage, so nothing is copied back; the project is only
    // told which of the item's texts changed, 8 standing for the notes and 4 for the synopsis.
    PLMItemChangesPort::of(m_mainDocument)
        ->markBinderDocumentHasChanges_changes_forceSendChangeNotification(m_item, m_notesMode ? 8 : 4, false);
    // Only the synopsis passes on its old and new length for the icons.
    if (!m_notesMode)
        PLMItemEditsPort::of(m_mainDocument)
            ->updateIconsAfterTextChangeWithNewLength_oldLength(textView.string().length(), m_lengthBeforeChange);
}

std::optional<platform::Attributes> PLMQuickReferenceNotesPage::textViewShouldChangeTypingAttributes(
    platform::TextView& textView, const platform::Attributes& oldTypingAttributes,
    const platform::Attributes& newTypingAttributes)
{
    // The synopsis takes the new attributes unchanged; only the notes have them worked over with
    // the revision colour and the defaults.
    if (&textView != m_textView || !m_notesMode)
        return newTypingAttributes;
    // With revision colours switched off an invalid colour is passed on.
    const QColor colour
        = notesDefaults().boolForKey(QStringLiteral("PLMNotesUseRevisionColors")) ? revisionColor() : QColor();
    return PLMTextEditorController::
        notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(
            oldTypingAttributes, newTypingAttributes, textView, colour, PLMPreferences::defaultNotesAttributes());
}

platform::UndoManager* PLMQuickReferenceNotesPage::undoManagerForTextView(platform::TextView& textView)
{
    // The notes' manager is set only while notes are attached, so a synopsis or an empty page gets
    // the panel's, which may be null if none was set.
    if (&textView == m_textView && m_notesUndoManager)
        return m_notesUndoManager;
    return m_panelUndoManager;
}

std::optional<QStringList> PLMQuickReferenceNotesPage::textViewCompletionsForPartialWordRange(
    platform::TextView& textView, const QStringList& words, platform::Range partialWordRange, qsizetype*)
{
    if (!m_mainDocument)
        return std::nullopt;
    // The part of the word typed so far is matched against the project's own list, together with
    // the words the text view proposed.
    const QString partial = textView.string().mid(partialWordRange.location, partialWordRange.length);
    return PLMProjectCommands::completions(
        PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().autoCompleteList(), partial, words, -1, false);
}

std::optional<bool> PLMQuickReferenceNotesPage::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype)
{
    if (&textView != m_textView || !m_mainDocument)
        return std::nullopt;
    // An empty ID means that the link does not name a document of the project; answering false
    // leaves it to the caller.
    const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
    if (uuid.isEmpty())
        return false;
    if (const PLMBinderDocumentPointer item
        = PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(uuid)) {
        // A panel, or the desktop's preview for other files, as the modifier keys say.
        if (PLMEditorPaneWindowPort* window = m_windowServices ? m_windowServices() : nullptr)
            window->showQuickReferenceForBinderDocument_modifierFlags(
                item, platform::Event::modifierFlagsFromQt(QGuiApplication::keyboardModifiers()));
        else if (const auto& show = PLMQuickReferenceWindowHooks::installed().showQuickReferencePanelForBinderDocument)
            show(*m_mainDocument, item);
    } else
        JXRunAlertPanel(platform::localized("Document Link Not Found."),
            platform::localized("The linked document could not be found - it may have been deleted."),
            platform::localized("OK"), QString(), QString(), QString());
    // Also true after the alert: the link was recognised as a document link and the user has been
    // told, so nobody else should try to open it.
    return true;
}

JXStylesManager* PLMQuickReferenceNotesPage::stylesManagerForTextView(JXBaseTextView&)
{
    // The styles belong to the project, so without one there is no manager to offer.
    return m_mainDocument ? &PLMProjectModelsPort::of(m_mainDocument)->stylesManager() : nullptr;
}
