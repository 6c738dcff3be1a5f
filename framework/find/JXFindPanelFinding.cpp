// Find Next and Find Previous: through a text and its comments margin as one chain, and in PDF and web
// views.
#include "framework/find/JXFindPanel.h"

#include "framework/find/JXFindPanelTargets.h"
#include "framework/find/JXFindTextField.h"
#include "framework/find/JXStringTextFinding.h"
#include "framework/find/JXTextCommentsViewFind.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QCheckBox>

using platform::Range;

namespace {

// A margin without comments counts as no margin, so the callers then let the text wrap within
// itself instead of handing over to an empty list.
JXTextCommentsView* marginOfText(platform::TextView& text)
{
    auto* finding = dynamic_cast<JXTextViewDelegateFinding*>(text.delegate());
    JXTextCommentsView* margin = finding ? finding->commentsViewForTextView(text) : nullptr;
    return margin && margin->numberOfComments() > 0 ? margin : nullptr;
}

// The delegate's answer wins when it holds a text view. An empty or null answer falls through to
// the margin's own text view, and the result may still be null, which callers treat as a margin
// standing alone.
platform::TextView* textOfMargin(JXTextCommentsView& margin)
{
    if (JXTextCommentsViewDelegate* delegate = margin.delegate())
        if (const auto answer = delegate->textViewForTextCommentsView(margin); answer && *answer)
            return *answer;
    return margin.textView();
}

void selectFound(platform::TextView& text, Range found)
{
    text.setSelectedRange(found);
    text.scrollRangeToVisible(found);
    text.showFindIndicatorForRange(found);
}

// Where a hit lies in reading order, for stepping through a PDF's hits.
bool precedes(const platform::PDFSelection& a, const platform::PDFSelection& b)
{
    // Page first, then the top of the first rectangle, then its left edge. A hit that spans
    // several rectangles is placed by its first one, and one without rectangles by an empty
    // rectangle at the origin.
    if (a.pageIndex != b.pageIndex)
        return a.pageIndex < b.pageIndex;
    const QRectF ra = a.bounds.value(0);
    const QRectF rb = b.bounds.value(0);
    // Tops that differ only by rounding count as the same line, so the left edge decides. The 1 is
    // added to both sides because qFuzzyCompare compares relatively and does not work against
    // zero.
    if (!qFuzzyCompare(ra.top() + 1, rb.top() + 1))
        return ra.top() < rb.top();
    return ra.left() < rb.left();
}

} // namespace

// The check boxes are null until the window has been built; the search is then sensitive to case
// and diacritics.
platform::StringCompareOptions JXFindPanel::findOptions(bool forwards) const
{
    platform::StringCompareOptions options = forwards ? 0 : platform::BackwardsSearch;
    if (m_ignoreCaseButton && m_ignoreCaseButton->isChecked())
        options |= platform::CaseInsensitiveSearch;
    if (m_ignoreDiacriticsButton && m_ignoreDiacriticsButton->isChecked())
        options |= platform::DiacriticInsensitiveSearch;
    return options;
}

bool JXFindPanel::findNext()
{
    // The field's text becomes the find string and goes to the pasteboard before the notification,
    // so observers already see the string that will be searched. Without a field the old find
    // string stays and the method returns false below.
    if (m_findTextField) {
        setFindString(m_findTextField->stringValue());
        loadFindStringToPasteboard();
    }
    platform::NotificationCenter::defaultCenter().post(
        JXFindPanelWillStartFindNotification, this, {{QStringLiteral("Forward"), true}});
    m_lastFindWasSuccessful = false;
    m_loopShownThisFind = false;
    if (!m_findTextField || m_findTextField->stringValue().isEmpty())
        return false;
    // The first target that exists takes the search: text or comments, then PDF, then web. A miss
    // in one does not fall through to the next.
    if (textObjectToSearchIn() || commentsViewToSearchIn())
        return find_isSupportingView_finalPass(true, false, false);
    if (JXFindPanelPDFSearching* pdf = pdfViewToSearchIn())
        return findInPDF(*pdf, true);
    if (JXFindPanelWebSearching* web = webViewToSearchIn())
        return findInWeb(*web, true);
    return false;
}

bool JXFindPanel::findPrevious()
{
    if (m_findTextField) {
        setFindString(m_findTextField->stringValue());
        loadFindStringToPasteboard();
    }
    platform::NotificationCenter::defaultCenter().post(
        JXFindPanelWillStartFindNotification, this, {{QStringLiteral("Forward"), false}});
    m_lastFindWasSuccessful = false;
    m_loopShownThisFind = false;
    if (!m_findTextField)
        return false;
    if (textObjectToSearchIn() || commentsViewToSearchIn())
        return find_isSupportingView_finalPass(false, false, false);
    if (JXFindPanelPDFSearching* pdf = pdfViewToSearchIn())
        return findInPDF(*pdf, false);
    if (JXFindPanelWebSearching* web = webViewToSearchIn())
        return findInWeb(*web, false);
    return false;
}

void JXFindPanel::findNextAndOrderFindPanelOut()
{
    // Any false from findNext keeps the panel open and selects the whole field, so that typing
    // replaces the search string. This includes a web view that has not answered yet, and a hit
    // while the user default suppresses closing.
    if (findNext() && !platform::UserDefaults::standard().boolForKey(JXSuppressFindPanelAutoCloseKey))
        orderOutFindPanel();
    else if (m_findTextField)
        m_findTextField->setSelectedRange(Range(0, m_findTextField->stringValue().size()));
}

// The text is tried before the margin. Later legs of the chain call findInText and findInComments
// directly and not this method, so a miss is reported once, after the last leg, and a hit clears
// the status once.
bool JXFindPanel::find_isSupportingView_finalPass(bool forwards, bool supporting, bool finalPass)
{
    if (!supporting)
        m_loopShownThisFind = false;
    m_lastFindWasSuccessful = false;
    bool found = false;
    if (platform::TextView* text = textObjectToSearchIn())
        found = findInText(*text, forwards, supporting, finalPass);
    else if (JXTextCommentsView* margin = commentsViewToSearchIn())
        found = findInComments(*margin, forwards, supporting, finalPass);
    m_lastFindWasSuccessful = found;
    if (!found)
        notFound();
    else
        setStatus(QString());
    return found;
}

// Searches from the selection, or the whole text when supporting. Begun here, a command that finds
// nothing runs text from the selection, all comments, whole text, comments once more with
// finalPass, and then stops. Begun in the margin, it runs comments, whole text, all comments. The
// flags are what end this mutual recursion, so keep them exact when changing a call.
bool JXFindPanel::findInText(platform::TextView& text, bool forwards, bool supporting, bool finalPass)
{
    m_lastFindWasSuccessful = false;
    const QList<Range> savedRanges = text.selectedRanges();
    const QString string = text.string();
    // A caret at the near end makes the leg cover everything: in a text of 50 characters it is
    // placed at 0 forwards and at 50 backwards. The ranges saved above undo this after a miss.
    if (supporting)
        text.setSelectedRange(Range(forwards ? 0 : string.size(), 0));
    if (string.isEmpty())
        return false;
    JXTextCommentsView* margin = marginOfText(text);
    const QString search = m_findTextField->stringValue();
    const Range selected = text.selectedRange();
    bool wrapped = false;
    Range found = Range::notFound();
    if (findType() == JXFindTypeRegularExpression) {
        const auto expression = JXStringTextFinding::findExpression(search, isCaseSensitive());
        // Wrapping is allowed only without a margin. With one, the search must stop at the end of
        // the text so that the comments get their turn.
        const auto match = JXStringTextFinding::findRegularExpression_selectedRange_forwards_wrap_didWrap(
            string, expression.get(), selected, forwards, !margin, &wrapped);
        if (match)
            found = match->range();
    } else {
        found = JXStringTextFinding::findAcceptedString_selectedRange_options_findType_wrap_didWrap(
            string, search, selected, findOptions(forwards), findType(), !margin, &wrapped);
    }
    // An empty match, which a regular expression such as x* can give, counts as a miss, since
    // there would be nothing to select.
    if (found.length > 0) {
        text.setFocus(Qt::OtherFocusReason);
        selectFound(text, found);
        m_lastFindWasSuccessful = true;
        if (wrapped)
            showLoopNotificationPanel(forwards);
        return true;
    }
    if (!supporting) {
        if (!margin)
            return false;
        // On into the comments, from their first (last).
        margin->setFocus(Qt::OtherFocusReason);
        return findInComments(*margin, forwards, true, false);
    }
    text.setSelectedRanges(savedRanges, platform::SelectionAffinity::Downstream, false);
    if (!margin)
        return false;
    margin->setFocus(Qt::OtherFocusReason);
    if (finalPass)
        return findInComments(*margin, forwards, true, true);
    // The real selection has to be kept here: the nested call saves only what it finds, and that
    // is after deselectAll.
    const platform::IndexSet savedComments = margin->selectedCommentIndexes();
    margin->deselectAll();
    if (findInComments(*margin, forwards, true, true)) {
        showLoopNotificationPanel(forwards);
        return true;
    }
    // The failed leg moves the focus to the text before it returns, so it is brought back to the
    // margin, where this command began.
    margin->setFocus(Qt::OtherFocusReason);
    margin->selectCommentIndexes_byExtendingSelection(savedComments, false);
    return false;
}

// Searches the comments from the edited or selected one, or from the first (last) when supporting,
// and hands over to the text after a miss.
bool JXFindPanel::findInComments(JXTextCommentsView& margin, bool forwards, bool supporting, bool finalPass)
{
    m_lastFindWasSuccessful = false;
    platform::TextView* text = textOfMargin(margin);
    // With nothing to search here, the text is searched as if the command had begun there, from
    // its own selection and not from its start.
    if (margin.numberOfComments() == 0) {
        if (!text)
            return false;
        text->setFocus(Qt::OtherFocusReason);
        return findInText(*text, forwards, false, false);
    }
    const platform::IndexSet savedComments = margin.selectedCommentIndexes();
    if (supporting)
        margin.deselectAll();
    // An open editor gives both the comment and the position inside it. Otherwise the lowest
    // selected index is the start, in both directions: with comments 1 and 2 of four selected it
    // is 1, and with none selected it is 0 forwards and 3 backwards.
    qsizetype start = forwards ? 0 : margin.numberOfComments() - 1;
    Range selection = Range::notFound();
    const bool wasEditing = margin.editedCommentIndex() >= 0 && margin.commentEditor();
    if (wasEditing) {
        start = margin.editedCommentIndex();
        selection = margin.commentEditor()->selectedRange();
    } else if (!margin.selectedCommentIndexes().isEmpty()) {
        start = *margin.selectedCommentIndexes().begin();
    }
    Range found;
    QString foundIn;
    bool wrapped = false;
    const qsizetype index = JXTextCommentsViewFind::
        findString_startingCommentIndex_selectedRange_options_findType_wrap_foundRange_string_didWrap(margin,
            m_findTextField->stringValue(), start, selection, findOptions(forwards), findType(), text == nullptr,
            &found, &foundIn, &wrapped);
    if (index >= 0 && found.length > 0) {
        m_lastFindWasSuccessful = true;
        // Editing ends before the selection moves to the hit, even when the hit is in the same
        // comment. The editor is therefore opened and fetched anew below; a pointer from before
        // this step must not be used.
        if (wasEditing) {
            margin.setFocus(Qt::OtherFocusReason);
            margin.endEditing();
        }
        margin.selectCommentIndexes_byExtendingSelection(platform::IndexSet {index}, false);
        margin.scrollCommentAtIndexToVisible(index);
        // A margin of a text that cannot change only selects the comment.
        margin.editCommentAtIndex_select_cursorPoint(index, true, QPointF());
        // If editing did not start at this index there is no editor, and the selected, scrolled
        // comment alone shows the hit.
        if (JXCommentsEditor* editor = margin.editedCommentIndex() == index ? margin.commentEditor() : nullptr) {
            editor->setFocus(Qt::OtherFocusReason);
            selectFound(*editor, found);
        }
        if (wrapped)
            showLoopNotificationPanel(forwards);
        return true;
    }
    if (supporting) {
        margin.selectCommentIndexes_byExtendingSelection(savedComments, false);
        if (!text)
            return false;
        text->setFocus(Qt::OtherFocusReason);
        // The text has already had its turn by now, so handing over again would never end.
        if (finalPass)
            return false;
        const QList<Range> savedRanges = text->selectedRanges();
        if (findInText(*text, forwards, true, true)) {
            showLoopNotificationPanel(forwards);
            return true;
        }
        // The last leg may have left the focus in the margin. The command began in the text, so
        // focus and selection return there.
        text->setFocus(Qt::OtherFocusReason);
        text->setSelectedRanges(savedRanges, platform::SelectionAffinity::Downstream, false);
        return false;
    }
    if (!text)
        return false;
    text->setFocus(Qt::OtherFocusReason);
    if (findInText(*text, forwards, true, false)) {
        showLoopNotificationPanel(forwards);
        return true;
    }
    return false;
}

// Collects all hits on each call and steps from the current selection. Of the find options only
// case is passed on; a missing document gives no hits.
bool JXFindPanel::findInPDF(JXFindPanelPDFSearching& pdf, bool forwards)
{
    platform::PDFDocument* document = pdf.findDocument();
    platform::StringCompareOptions options = forwards ? 0 : platform::BackwardsSearch;
    if (m_ignoreCaseButton && m_ignoreCaseButton->isChecked())
        options |= platform::CaseInsensitiveSearch;
    const QList<platform::PDFSelection> hits
        = document ? document->findString(m_findTextField->stringValue(), options) : QList<platform::PDFSelection>();
    const std::optional<platform::PDFSelection> current = pdf.currentFindSelection();
    std::optional<platform::PDFSelection> next;
    if (current) {
        if (forwards) {
            // Both loops need the hits in reading order from the start of the document, also for a
            // backwards search. The comparison is strict, so the current hit is passed over: with
            // hits on pages 1, 3 and 5 and the current one on 3, forwards gives 5 and backwards
            // gives 1.
            for (const auto& hit : hits)
                if (precedes(*current, hit)) {
                    next = hit;
                    break;
                }
        } else {
            for (auto it = hits.rbegin(); it != hits.rend(); ++it)
                if (precedes(*it, *current)) {
                    next = *it;
                    break;
                }
        }
    }
    // A sole hit that is already selected also ends up here: it is chosen again and shown as a
    // wrap.
    if (!next && !hits.isEmpty()) {
        // From the start of the document (its end backwards): with a selection this is the wrap.
        next = forwards ? hits.first() : hits.last();
        if (current)
            showLoopNotificationPanel(forwards);
    }
    if (!next) {
        notFound();
        return false;
    }
    pdf.setCurrentFindSelection(*next, forwards);
    setStatus(QString());
    m_lastFindWasSuccessful = true;
    return true;
}

bool JXFindPanel::findInWeb(JXFindPanelWebSearching& web, bool forwards)
{
    // The engine answers on its own time; the status follows its answer.
    QPointer<JXFindPanel> self(this);
    // The answer is shared with the callback because that may run after this method has returned,
    // when a local variable would be gone. The QPointer likewise covers a panel destroyed in the
    // meantime.
    auto answer = std::make_shared<std::optional<bool>>();
    web.findString(m_findTextField->stringValue(), forwards, isCaseSensitive(), true,
        [self, answer, forwards](bool hit, bool wrapped) {
            *answer = hit;
            if (!self)
                return;
            self->m_lastFindWasSuccessful = hit;
            if (hit && wrapped)
                self->showLoopNotificationPanel(forwards);
            if (hit)
                self->setStatus(QString());
            else
                self->notFound();
        });
    // True only if the callback ran during the call with a hit. A later answer reaches callers
    // through lastFindWasSuccessful() and the status, not through this result.
    return answer->value_or(false);
}
