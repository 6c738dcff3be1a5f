/*
 * Adapts a text editor controller to the interface an editor pane works against. Calls are passed
 * on to the one controller made in the constructor, which lives as long as this object; the only
 * other state is the settings manager pointer. Settings travel in two steps:
 * setTextSettingsManager() hands the values to the controller, and a later
 * sizeTextViewToFitCurrentScale() has them applied once the text is in a visible window. User
 * changes come back through a handler and are written to the manager.
 */
#include "app/editor/PLMPaneTextEditor.h"

#include "app/texteditor/PLMTextEditorSettingsConversion.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextContainer.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

PLMPaneTextEditor::~PLMPaneTextEditor() = default;

PLMEditorPaneTextEditor::PLMEditorPaneTextEditor()
    : m_controller(std::make_unique<PLMTextEditorController>())
{
    m_controller->textScrollView()->setObjectName(QStringLiteral("PLMPaneTextScrollArea"));
    m_controller->textScrollView()->setAccessibleName(platform::localized("Text Editor"));
    if (PLMTextView* text = m_controller->textView())
        text->setAccessibleName(platform::localized("Text Editor"));
}

PLMEditorPaneTextEditor::~PLMEditorPaneTextEditor() = default;

QWidget* PLMEditorPaneTextEditor::view()
{
    return m_controller->textScrollView();
}

std::shared_ptr<JXLayoutManager> PLMEditorPaneTextEditor::layoutManager() const
{
    return m_controller->sharedLayoutManager();
}

JXBaseTextView* PLMEditorPaneTextEditor::textView() const
{
    return m_controller->textView();
}

void PLMEditorPaneTextEditor::setTextDelegate(platform::TextViewDelegate* delegate)
{
    auto* editorDelegate = dynamic_cast<PLMTextEditorControllerDelegate*>(delegate);
    // The cast gives null for any other delegate and for nullptr, so the controller's delegate is
    // cleared in those cases. That must come first: the text view's own delegate is set
    // afterwards, and clearing the controller's later could undo it.
    m_controller->setTextDelegate(editorDelegate);
    if (!editorDelegate && m_controller->textView())
        m_controller->textView()->setDelegate(delegate);
}

bool PLMEditorPaneTextEditor::hasMultiplePages() const
{
    return m_controller->hasMultiplePages();
}

void PLMEditorPaneTextEditor::sizeTextViewToFitCurrentScale()
{
    // The text is shown: the first moment the stored settings can be applied without artefacts.
    if (m_textSettingsManager && !m_controller->hasRestoredTextSettings()) {
        // A view in a hidden window leaves the settings pending, and the next call tries again.
        const ZRTTextView* view = m_controller->firstTextView();
        if (view && view->window() && view->window()->isVisible())
            m_controller->restoreTextSettingsIfNecessary();
    }
    // Runs after the restore so that the size follows the stored zoom, not the one before it.
    m_controller->sizeTextViewToFitCurrentScale();
}

void PLMEditorPaneTextEditor::setTextBackgroundPreferencesKey(const QString& key)
{
    // A snapshot's background in a light editor of a dark window is its light one.
    const QString snapshot = QStringLiteral("PLMSnapshotBackgroundColor");
    // In a light editor of a dark window "PLMSnapshotBackgroundColor" becomes
    // "PLMSnapshotBackgroundColorLight"; every other key passes unchanged.
    m_controller->setTextBackgroundPreferencesKey(
        key == snapshot && m_controller->usesLightSuffixInColorAppearancePreferences()
            ? snapshot + QStringLiteral("Light")
            : key);
}

void PLMEditorPaneTextEditor::setIsComparingSnapshot(bool comparing)
{
    m_controller->setShowingComparedSnapshot(comparing);
}

void PLMEditorPaneTextEditor::setTextSettingsManager(PLMTextEditorSettingsManager* manager)
{
    if (manager == m_textSettingsManager)
        return;
    // The pointer is not owned, so the caller must pass another manager or nullptr before this one
    // is destroyed.
    m_textSettingsManager = manager;
    if (!manager) {
        m_controller->setTextSettingsDidChangeHandler(nullptr);
        return;
    }
    // A first manager's values go in before the handler below is installed, so loading them is not
    // taken for a user's change.
    m_controller->setTextSettings(textSettingsFromManager(*manager));
    m_controller->setTextSettingsDidChangeHandler([this](const PLMTextEditorTextSettings& settings) {
        // Reads the member on each call instead of capturing the manager, so changes go to
        // whichever manager is current.
        if (m_textSettingsManager)
            writeTextSettings_toManager(settings, *m_textSettingsManager);
    });
}

PLMTextEditorTextSettings PLMEditorPaneTextEditor::textSettingsFromManager(const PLMTextEditorSettingsManager& manager)
{
    return PLMTextEditorSettingsConversion::textSettingsFromManager(manager);
}

void PLMEditorPaneTextEditor::writeTextSettings_toManager(
    const PLMTextEditorTextSettings& settings, PLMTextEditorSettingsManager& manager)
{
    PLMTextEditorSettingsConversion::writeTextSettings_toManager(settings, manager);
}

bool PLMEditorPaneTextEditor::showsPageLayoutView() const
{
    // Asks the same question as hasMultiplePages(), so the two answers agree.
    return m_controller->hasMultiplePages();
}

void PLMEditorPaneTextEditor::scrollToPreviousPage()
{
    m_controller->scrollToPreviousPage();
}

void PLMEditorPaneTextEditor::scrollToNextPage()
{
    m_controller->scrollToNextPage();
}

void PLMEditorPaneTextEditor::updateStatistics()
{
    m_controller->updateStatisticsTextField();
}

QWidget* PLMEditorPaneTextEditor::statisticsTextField() const
{
    return m_controller->statisticsTextField();
}

QList<QWidget*> PLMEditorPaneTextEditor::footerControls() const
{
    return {m_controller->screenplayFooterView(), m_controller->previousPageButton(), m_controller->goToPageTextField(),
        m_controller->nextPageButton(), m_controller->textScalePopup()};
}
