#include "app/editor/PLMPaneTextEditor.h"

#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

PLMPaneTextEditor::~PLMPaneTextEditor() = default;

PLMEditorPaneTextEditor::PLMEditorPaneTextEditor()
    : m_controller(std::make_unique<PLMTextEditorController>())
{
    m_controller->textScrollView()->setObjectName(QStringLiteral("PLMPaneTextScrollArea"));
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
        const ZRTTextView* view = m_controller->firstTextView();
        if (view && view->window() && view->window()->isVisible())
            m_controller->restoreTextSettingsIfNecessary();
    }
    m_controller->sizeTextViewToFitCurrentScale();
}

void PLMEditorPaneTextEditor::setTextBackgroundPreferencesKey(const QString& key)
{
    // A snapshot's background in a light editor of a dark window is its light one.
    const QString snapshot = QStringLiteral("PLMSnapshotBackgroundColor");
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
    m_textSettingsManager = manager;
    if (!manager) {
        m_controller->setTextSettingsDidChangeHandler(nullptr);
        return;
    }
    m_controller->setTextSettings(textSettingsFromManager(*manager));
    m_controller->setTextSettingsDidChangeHandler([this](const PLMTextEditorTextSettings& settings) {
        if (m_textSettingsManager)
            writeTextSettings_toManager(settings, *m_textSettingsManager);
    });
}

PLMTextEditorTextSettings PLMEditorPaneTextEditor::textSettingsFromManager(const PLMTextEditorSettingsManager& manager)
{
    PLMTextEditorTextSettings settings;
    settings.rulerVisible = manager.isRulerVisible();
    settings.usesTypewriterScrolling = manager.usesTypewriterScrolling();
    settings.textFocusMode = manager.textFocusMode();
    settings.usesFacingPages = manager.usesFacingPages();
    settings.showsLineNumbers = manager.showsLineNumbers();
    settings.lineNumberingInterval = manager.lineNumberingInterval() == 5 ? 5 : 1;
    settings.textScaleFactor = manager.textScaleFactor() > 0 ? manager.textScaleFactor() : 1.0;
    settings.wrapsToPage = manager.wrapsToPage();
    return settings;
}

void PLMEditorPaneTextEditor::writeTextSettings_toManager(
    const PLMTextEditorTextSettings& settings, PLMTextEditorSettingsManager& manager)
{
    // Only what changed, so that an unchanged setting is not written again.
    if (manager.isRulerVisible() != settings.rulerVisible)
        manager.setRulerVisible(settings.rulerVisible);
    if (manager.usesTypewriterScrolling() != settings.usesTypewriterScrolling)
        manager.setUsesTypewriterScrolling(settings.usesTypewriterScrolling);
    if (manager.textFocusMode() != settings.textFocusMode)
        manager.setTextFocusMode(settings.textFocusMode);
    if (manager.usesFacingPages() != settings.usesFacingPages)
        manager.setUsesFacingPages(settings.usesFacingPages);
    if (manager.showsLineNumbers() != settings.showsLineNumbers)
        manager.setShowsLineNumbers(settings.showsLineNumbers);
    if (manager.lineNumberingInterval() != qint64(settings.lineNumberingInterval))
        manager.setLineNumberingInterval(qint64(settings.lineNumberingInterval));
    if (manager.textScaleFactor() != settings.textScaleFactor)
        manager.setTextScaleFactor(settings.textScaleFactor);
    if (manager.wrapsToPage() != settings.wrapsToPage)
        manager.setWrapsToPage(settings.wrapsToPage);
}

bool PLMEditorPaneTextEditor::showsPageLayoutView() const
{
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
    return {m_controller->screenplayFooterView(), m_controller->previousPageButton(),
        m_controller->goToPageTextField(), m_controller->nextPageButton(), m_controller->textScalePopup()};
}
