// The marks a project search leaves in an editor pane: temporary attributes over the matches in the shown
// text, highlighted selections in a shown PDF.
#include "app/editor/PLMEditorSearchMarks.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMPanePlumenings.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/texteditor/PLMMediaController.h"

#include "app/ports/PLMProjectNotificationObject.h"
#include "app/textview/PLMSearchHighlighting.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

using platform::Range;

// Only stores what it is given. The pane and the plumenings are held by reference, so both must
// outlive this object, and nothing is heard until observe() is called.
PLMEditorSearchMarks::PLMEditorSearchMarks(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks)
    : m_pane(pane)
    , m_plumenings(plumenings)
    , m_hooks(std::move(hooks))
{
}

// The observers' lambdas capture this, so they must be gone before the members are.
PLMEditorSearchMarks::~PLMEditorSearchMarks()
{
    stopObserving();
}

// Drops both kinds of observers: the notification tokens held here and the preference observers
// registered under this object's address. The destructor runs it again, after any earlier call by
// the owner.
void PLMEditorSearchMarks::stopObserving()
{
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
}

// Call it once: the tokens are appended, so a second call would have each notification handled
// twice.
void PLMEditorSearchMarks::observe()
{
    // The null object lets notifications from any sender through; the handlers compare the object
    // themselves to pick out their own window or project.
    m_observers.push_back(platform::observe(PLMSearchResultsControllerDidPerformSearchNotification, nullptr,
        [this](const platform::Notification& n) { searchParametersDidChange(n); }));
    m_observers.push_back(platform::observe(PLMClearSearchHighlightingNotification, nullptr,
        [this](const platform::Notification& n) { clearSearchHighlighting(n); }));
    // The marks take new colours at once; the observers go with this object.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The light-editor option switches between the plain and the light colours (the text editor, made
    // before, has heard of it first).
    for (const QString& key : QStringList {PLMSearchHighlightColor, PLMSearchUnderlineColor,
             PLMSearchHighlightColor + QStringLiteral("Light"), PLMSearchUnderlineColor + QStringLiteral("Light"),
             QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode")})
        defaults.addObserver(key, this, [this](const QString&) { updateSearchHighlightingColorsIfNecessary(); });
}

// Takes the marks off the laid-out text only; highlights in a PDF are untouched. Callers reset
// m_didApplySearchHighlighting themselves.
void PLMEditorSearchMarks::removeSearchMarks()
{
    const std::shared_ptr<JXLayoutManager> layout
        = m_pane.textEditorController() ? m_pane.textEditorController()->layoutManager() : nullptr;
    if (!layout)
        return;
    const JXBaseTextView* text = m_pane.textView();
    // The length comes from the text view's storage, else from the layout manager's own, else it
    // is 0.
    const qsizetype length = text && text->textStorage() ? text->textStorage()->length()
        : layout->textStorage()                          ? layout->textStorage()->length()
                                                         : 0;
    PLMSearchHighlighting::removeMarks(*layout, length);
}

// Reads the parameters of the window's last search and takes one of two paths: a single PDF item
// gets highlighted selections, anything else gets temporary attributes on the layout manager. Only
// the text path sets m_didApplySearchHighlighting. It adds marks without removing old ones, so
// callers that mark again clear first.
void PLMEditorSearchMarks::applySearchHighlightingIfNecessary()
{
    PLMSearchResultsPort* results
        = m_pane.mainWindowController() ? m_pane.mainWindowController()->searchResultsController() : nullptr;
    if (!results)
        return;
    const PLMSearchParameters parameters = results->searchParameters();
    if (!parameters.searchIncludesText)
        return;
    const PLMBinderDocumentList items = m_pane.binderDocuments();
    // A lone "*" marks nothing, just like an empty phrase list; "*" beside another phrase goes on
    // to the search.
    if (parameters.searchPhrases.isEmpty()
        || (parameters.searchPhrases.size() == 1 && parameters.searchPhrases.first() == QLatin1String("*"))
        || items.isEmpty()) {
        m_didApplySearchHighlighting = false;
        return;
    }
    if (items.size() == 1 && items.first()->type() == PLMBinderDocument::PDFType) {
        PLMMediaPDFViewing* pdf = m_hooks.mediaController() ? m_hooks.mediaController()->pdfView() : nullptr;
        platform::PDFDocument* document = pdf ? pdf->document() : nullptr;
        if (!document)
            return;
        // A find still running in the document is cancelled before the new one starts.
        if (document->isFinding())
            document->cancelFindString();
        // Zero asks for an exact match and each flag loosens it. With caseSensitive false and
        // ignoresDiacritics true both flags are set, so "cafe" also finds "Café".
        platform::StringCompareOptions options = 0;
        if (!parameters.caseSensitive)
            options |= platform::CaseInsensitiveSearch;
        if (parameters.ignoresDiacritics)
            options |= platform::DiacriticInsensitiveSearch;
        // Phrases are searched one at a time, and didMatchString adds each match to those already
        // highlighted.
        for (const QString& phrase : parameters.searchPhrases) {
            for (const platform::PDFSelection& selection : document->findString(phrase, options))
                didMatchString(selection);
        }
        return;
    }
    const std::shared_ptr<JXLayoutManager> layout
        = m_pane.textEditorController() ? m_pane.textEditorController()->layoutManager() : nullptr;
    JXBaseTextView* text = m_pane.textView();
    platform::TextStorage* storage = text ? text->textStorage() : nullptr;
    // The storage is also compared with the empty one, since the pane may have a layout manager
    // while it shows no text.
    if (!layout || !storage || storage->length() == 0 || storage == m_hooks.emptyTextStorage()) {
        m_didApplySearchHighlighting = false;
        return;
    }
    // Without the program's own text editor the plain colours are used.
    const PLMTextEditorController* editor = m_pane.writingTextEditor();
    const platform::Attributes attributes
        = PLMSearchHighlighting::markAttributes(editor && editor->usesLightSuffixInColorAppearancePreferences());
    // The callback gives the word selection around a match. The text view is not null here,
    // because a null one would have left storage null and returned above.
    const QList<Range> ranges = PLMSearchHighlighting::rangesToMark(*storage, parameters, [text](Range match) {
        return text->selectionRangeForProposedRange(match, platform::SelectionGranularity::Word);
    });
    PLMSearchHighlighting::addMarks(*layout, ranges, attributes);
    // Left as it was when nothing matched, which is why callers reset it before marking again.
    if (!ranges.isEmpty())
        m_didApplySearchHighlighting = true;
}

void PLMEditorSearchMarks::didMatchString(const platform::PDFSelection& selection)
{
    PLMMediaPDFViewing* pdf = m_hooks.mediaController() ? m_hooks.mediaController()->pdfView() : nullptr;
    if (!pdf)
        return;
    platform::PDFSelection coloured = selection;
    // The plain key, whatever the editor's look: the PDF is drawn as it is.
    coloured.color = platform::UserDefaults::standard().colorForKey(PLMSearchHighlightColor);
    // The view takes the whole list at once, so it is read, extended and set back; setting the new
    // match alone would drop the earlier ones.
    QList<platform::PDFSelection> selections = pdf->highlightedSelections();
    selections.append(coloured);
    pdf->setHighlightedSelections(selections);
}

// Replaces the old marks with those of the new search. The old ones go first, since the new
// phrases may not cover the same ranges.
void PLMEditorSearchMarks::searchParametersDidChange(const platform::Notification& notification)
{
    PLMSearchResultsPort* results
        = m_pane.mainWindowController() ? m_pane.mainWindowController()->searchResultsController() : nullptr;
    // Searches of other windows arrive here too; only those of this pane's own results controller
    // count.
    if (!results || notification.object != static_cast<const void*>(results))
        return;
    // A search that does not look at the main text has nothing to say about it: its marks stay.
    if (!results->searchParameters().searchIncludesText)
        return;
    if (m_didApplySearchHighlighting) {
        removeSearchMarks();
        m_didApplySearchHighlighting = false;
    }
    const PLMBinderDocumentList items = m_pane.binderDocuments();
    // PDF highlights are emptied without looking at the flag, because the PDF path never sets it.
    // Otherwise the matches of successive searches would pile up.
    if (items.size() == 1 && items.first()->type() == PLMBinderDocument::PDFType && m_hooks.mediaController()
        && m_hooks.mediaController()->pdfView())
        m_hooks.mediaController()->pdfView()->setHighlightedSelections({});
    applySearchHighlightingIfNecessary();
}

// Reacts when the item named in the notification belongs to this project and is shown here, either
// as the current item or as part of the joined text. All marks in the pane's text then go, not
// just those over that item.
void PLMEditorSearchMarks::clearSearchHighlighting(const platform::Notification& notification)
{
    if (!m_didApplySearchHighlighting || !m_pane.mainDocument()
        || notification.object != static_cast<const void*>(PLMProjectNotificationObject(m_pane.mainDocument())))
        return;
    const PLMBinderDocumentPointer item
        = notification.userInfo.value(PLMClearSearchHighlightingBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (!item)
        return;
    const PLMBinderDocumentPointer current = m_pane.currentBinderDocument();
    const bool shown
        = (current && current == item) || m_plumenings.indexOfBinderDocumentInEditPlumenings(item) != Range::NotFound;
    if (!shown)
        return;
    removeSearchMarks();
    m_didApplySearchHighlighting = false;
}

// Posts the notification instead of removing the marks directly, so that other panes showing the
// item hear it as well. This pane's own marks go through clearSearchHighlighting, which also
// resets the flag, so later edits return at the first test.
void PLMEditorSearchMarks::removeSearchHighlightingIfNecessary()
{
    if (!m_didApplySearchHighlighting || !m_pane.mainDocument()
        || !platform::UserDefaults::standard().boolForKey(PLMRemoveSearchHighlightsOnEdit))
        return;
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    if (!item)
        return;
    platform::NotificationCenter::defaultCenter().post(PLMClearSearchHighlightingNotification,
        PLMProjectNotificationObject(m_pane.mainDocument()),
        {{PLMClearSearchHighlightingBinderDocumentKey, QVariant::fromValue(item)}});
}

// The colours are part of the attributes already laid over the text, so new ones show only after
// the marks are removed and made again.
void PLMEditorSearchMarks::updateSearchHighlightingColorsIfNecessary()
{
    if (!m_didApplySearchHighlighting)
        return;
    removeSearchMarks();
    // Reset before marking again, because applySearchHighlightingIfNecessary can return early
    // without touching the flag.
    m_didApplySearchHighlighting = false;
    applySearchHighlightingIfNecessary();
}
