// The text editor in script mode: its screenplay helper (elements from the project's script format, the
// project's script auto-complete list, new phrases back to the project), the footer's element pop-up and
// prompt, and the completion and capitals answers.
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextEditorControllerScreenplayDelegate.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXNotificationPanel.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"

#include <QFontMetricsF>
#include <QLabel>

#include <QHBoxLayout>
#include <algorithm>
#include <cmath>

using platform::Range;

PLMTextEditorController::ScreenplayDelegate::ScreenplayDelegate(PLMTextEditorController& editor)
    : m_editor(editor)
{
}

std::optional<QString> PLMTextEditorController::ScreenplayDelegate::screenplayTextHelper_willInsertStringOnTab(
    JXScreenplayEditorHelper&, const QString& string)
{
    // The helper argument is dropped: the delegate holds a reference to its one editor and asks
    // that directly.
    return m_editor.screenplayTextHelper_willInsertStringOnTab(string);
}

bool PLMTextEditorController::ScreenplayDelegate::screenplayTextHelperTakesNewPhrases(JXScreenplayEditorHelper&)
{
    // New phrases are stored in the project, so they are taken only while the editor has a main
    // document.
    return m_editor.mainDocument() != nullptr;
}

void PLMTextEditorController::ScreenplayDelegate::
    screenplayTextHelper_didReceiveNewPhraseForScriptAutoCompleteList_elementTag(
        JXScreenplayEditorHelper&, const QString& phrase, qint64 elementTag)
{
    // The document is looked up again at delivery, and a phrase that arrives without one is
    // dropped. The element's tag is handed on as the scope of the word, which ties the phrase to
    // that element in the list.
    if (PLMProjectPort* document = m_editor.mainDocument())
        PLMProjectObjectsPort::of(document)->projectCommands().addWordToAutoCompleteList_scope(phrase, elementTag);
}

// Builds the helper, its delegate and the footer's controls. It has to run before the text mode
// becomes 1, because the completion and capitals answers below use the helper in that mode without
// testing it.
void PLMTextEditorController::buildScreenplayHelper()
{
    m_screenplayDelegate = std::make_unique<ScreenplayDelegate>(*this);
    m_screenplayHelper = std::make_unique<JXScreenplayEditorHelper>();
    // The helper gets a bare pointer while the editor keeps ownership, so the delegate must stay
    // alive for as long as the helper may call it.
    m_screenplayHelper->setDelegate(m_screenplayDelegate.get());
    // In script mode the statistics code writes the page position through this pointer, as a
    // suffix to the helper's prompt.
    m_scriptPromptSuffixTarget = m_screenplayHelper.get();

    // Made without a parent and hidden further down. updateScriptFooter shows it only once it has
    // been placed in a window's layout.
    m_screenplayFooter = new QWidget();
    m_screenplayFooter->setObjectName(QStringLiteral("screenplayFooter"));
    auto* layout = new QHBoxLayout(m_screenplayFooter);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(8);
    m_elementsPopup = new QComboBox(m_screenplayFooter);
    m_elementsPopup->setObjectName(QStringLiteral("scriptElementsPopup"));
    // A click on the pop-up leaves the keyboard focus where it is, in the text.
    m_elementsPopup->setFocusPolicy(Qt::NoFocus);
    m_elementsPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_scriptPromptField = new QLabel(m_screenplayFooter);
    m_scriptPromptField->setObjectName(QStringLiteral("scriptPromptField"));
    // With the Ignored policy a long prompt does not widen the footer. The label takes the space
    // the pop-up leaves, through its stretch of 1.
    m_scriptPromptField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_elementsPopup);
    layout->addWidget(m_scriptPromptField, 1);
    m_screenplayFooter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_screenplayFooter->hide();
    // The activated signal comes only from a choice by the user. When the pop-up is set from code
    // to follow the insertion point, nothing comes back here to change the element. The pop-up is
    // also the context object, so the connection ends with it.
    QObject::connect(m_elementsPopup, &QComboBox::activated, m_elementsPopup, [this](int) {
        m_screenplayHelper->changeCurrentElement(m_elementsPopup);
        // The writer goes on typing where the element changed.
        if (m_textView)
            m_textView->setFocus();
    });
    m_screenplayHelper->setElementsPopup(m_elementsPopup);
    m_screenplayHelper->setPromptField(m_scriptPromptField);
}

PLMScreenplayFormatting* PLMTextEditorController::screenplayFormatting() const
{
    // Null until buildScreenplayHelper has run.
    return m_screenplayHelper.get();
}

void PLMTextEditorController::reloadScriptSettings()
{
    // Without a document the helper keeps the elements it already has, unlike the auto-complete
    // list below, which is emptied in that case.
    if (!m_mainDocument || !m_screenplayHelper)
        return;
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings();
    m_screenplayHelper->setScriptElements_paragraphStyleUnits(settings.elements, quint64(settings.paragraphStyleUnits));
}

void PLMTextEditorController::reloadScriptAutoCompleteList()
{
    // With no document the helper gets an empty list, so phrases of an earlier project are not
    // offered any more.
    if (m_screenplayHelper)
        m_screenplayHelper->setScriptAutoCompleteList(m_mainDocument
                ? PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().autoCompleteList()
                : QVariantList());
}

void PLMTextEditorController::updateScriptFooter()
{
    // Only placed controls are shown (a control without a parent would show as a window of its own).
    const bool script = m_textMode == 1;
    // Hiding is allowed without a parent, showing is not. In mode 1 an unplaced footer is skipped,
    // while in mode 0 setVisible(false) runs whether it is placed or not.
    if (m_screenplayFooter && (m_screenplayFooter->parentWidget() || !script))
        m_screenplayFooter->setVisible(script);
    // The opposite of the script footer: where both are placed, exactly one of them is shown. An
    // unplaced field is left as it is.
    if (m_statisticsTextField && m_statisticsTextField->parentWidget())
        m_statisticsTextField->setVisible(!script);
}

// --- Completion and capitals

bool PLMTextEditorController::textView_shouldAllowAutoCompletionForRange(platform::TextView&, Range range) const
{
    // The mode is tested first, so the helper is not touched outside script mode and standard text
    // allows completion everywhere.
    return m_textMode != 1 || m_screenplayHelper->shouldAllowAutoCompletionForRange(range);
}

Range PLMTextEditorController::textView_rangeForUserCompletion(platform::TextView&, Range range) const
{
    return m_textMode == 1 ? m_screenplayHelper->adjustedRangeForUserCompletionRange(range) : range;
}

QStringList PLMTextEditorController::textView_completions_forPartialWordRange_indexOfSelectedItem(
    platform::TextView&, const QStringList& words, Range partialWordRange, qsizetype* indexOfSelectedItem) const
{
    // Standard text gets its words back unchanged, and the index of the selected item is not
    // written. The caller's own value therefore stands.
    if (m_textMode != 1)
        return words;
    return m_screenplayHelper->completions_forPartialWordRange_indexOfSelectedItem(
        words, partialWordRange, indexOfSelectedItem);
}

bool PLMTextEditorController::textView_shouldInsertCompletion_forPartialWordRange_movement_isFinal(
    platform::TextView&, const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    return m_textMode != 1
        || m_screenplayHelper->shouldInsertCompletion_forPartialWordRange_movement_isFinal(
            completion, partialWordRange, movement, isFinal);
}

bool PLMTextEditorController::mainTextViewShouldAutoCapitalizeRange_isCapitalizingI(Range range, bool) const
{
    return m_textMode != 1 || m_screenplayHelper->shouldAllowAutoCapitalizationForRange(range);
}

// --- The owner's forwarding

PLMTextEditorController* PLMTextEditorControllerDelegate::answeringTextEditorFor(
    const platform::TextView& textView) const
{
    // The handle is weak and holds a pointer that may itself be null, so two things are checked:
    // that the handle still exists and that it still names an editor.
    const std::shared_ptr<PLMTextEditorController*> handle = m_answeringTextEditor.lock();
    PLMTextEditorController* editor = handle ? *handle : nullptr;
    // The comparison is by layout manager and not by view, so each text view laid out by the
    // editor's manager counts as its own. The editor's manager is tested for null first; otherwise
    // a view without a manager would match an editor without one.
    return editor && editor->layoutManager() && textView.layoutManager() == editor->layoutManager() ? editor : nullptr;
}

std::optional<bool> PLMTextEditorControllerDelegate::textView_shouldAllowAutoCompletionForRange(
    ZRTTextView& textView, Range range)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    // An empty optional says that no editor answers for this view, which differs from false, where
    // the editor forbids the completion. The other forwarding methods below keep the same
    // distinction.
    return editor ? std::optional<bool>(editor->textView_shouldAllowAutoCompletionForRange(textView, range))
                  : std::nullopt;
}

std::optional<Range> PLMTextEditorControllerDelegate::textView_rangeForUserCompletion(
    ZRTTextView& textView, Range proposedRange)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    return editor ? std::optional<Range>(editor->textView_rangeForUserCompletion(textView, proposedRange))
                  : std::nullopt;
}

std::optional<bool>
PLMTextEditorControllerDelegate::textView_shouldInsertAutoCompletionString_forPartialWordRange_movement_isFinal(
    ZRTTextView& textView, const QString& completion, Range partialWordRange, qint64 movement, bool isFinal)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    if (!editor)
        return std::nullopt;
    return editor->textView_shouldInsertCompletion_forPartialWordRange_movement_isFinal(
        textView, completion, partialWordRange, movement, isFinal);
}

std::optional<bool> PLMTextEditorControllerDelegate::textView_shouldAutoCapitalizeRange_isCapitalizingI(
    ZRTTextView& textView, Range range, bool isCapitalizingI)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    return editor
        ? std::optional<bool>(editor->mainTextViewShouldAutoCapitalizeRange_isCapitalizingI(range, isCapitalizingI))
        : std::nullopt;
}

std::optional<QStringList> PLMTextEditorControllerDelegate::textViewCompletionsForPartialWordRange(
    platform::TextView& textView, const QStringList& words, Range partialWordRange, qsizetype* indexOfSelectedItem)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    // Standard mode gives no answer here instead of returning the words unchanged, so the caller
    // can tell a script list from its own words.
    if (!editor || editor->textMode() != 1)
        return std::nullopt;
    return editor->textView_completions_forPartialWordRange_indexOfSelectedItem(
        textView, words, partialWordRange, indexOfSelectedItem);
}

std::optional<bool> PLMTextEditorControllerDelegate::textViewIsEditingScriptDocument(JXBaseTextView& textView)
{
    PLMTextEditorController* editor = answeringTextEditorFor(textView);
    return editor ? std::optional<bool>(editor->textMode() == 1) : std::nullopt;
}

// --- The text mode's notice

void PLMTextEditorController::showScriptModeNotificationPanelRelativeToWindow(QWidget* window)
{
    showScriptModeNotificationPanelRelativeToWindow_verticalAlignment(window, JXNotificationPanel::UpperThird);
}

void PLMTextEditorController::showScriptModeNotificationPanelRelativeToWindow_verticalAlignment(
    QWidget* window, unsigned verticalAlignment)
{
    // Both titles are needed on each call, because the panel's width is measured from the longer
    // one and not from the one about to be shown.
    const QString scriptTitle = platform::localized("Scriptwriting Mode");
    const QString standardTitle = platform::localized("Standard Text Mode");
    if (!m_scriptModeNotificationPanel || !m_scriptNotificationTextField) {
        // Reached also when only the label is gone. The old panel is deleted before a new one
        // replaces it, and deleting null does nothing.
        delete m_scriptModeNotificationPanel.data();
        const QFont font = JXNotificationPanel::messageFont();
        // The width is the largest of 300, the standard title, and the script title plus 20,
        // rounded up so that no fraction is cut off. With titles 250.0 and 290.4 wide, the
        // candidates are 300, 250 and 310.4, which gives 311.
        const QFontMetricsF metrics(font);
        // Wide enough for either text, so that switching back and forth keeps one panel.
        const int width = int(std::ceil(
            std::max({300.0, metrics.horizontalAdvance(standardTitle), metrics.horizontalAdvance(scriptTitle) + 20})));
        m_scriptModeNotificationPanel = new JXNotificationPanel(QRect(0, 0, width, 80));
        m_scriptModeNotificationPanel->setObjectName(QStringLiteral("scriptModeNotificationPanel"));
        auto* field = new QLabel(m_scriptModeNotificationPanel->contentView());
        field->setObjectName(QStringLiteral("scriptNotificationTextField"));
        field->setFont(font);
        field->setAlignment(Qt::AlignCenter);
        field->setTextFormat(Qt::PlainText);
        field->setWordWrap(false);
        field->setTextInteractionFlags(Qt::NoTextInteraction);
        // Clicks pass through the label to the panel beneath it.
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = field->palette();
        palette.setColor(QPalette::WindowText, platform::labelColor());
        field->setPalette(palette);
        field->setGeometry(0, 25, width, 30);
        m_scriptNotificationTextField = field;
    }
    // Set on each showing, as the panel is reused. The mode is read at this point, so a caller
    // must switch the text mode before asking for the notice.
    m_scriptNotificationTextField->setText(textMode() == 1 ? scriptTitle : standardTitle);
    m_scriptModeNotificationPanel->showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
        window, verticalAlignment, 1.0);
}
