#include "app/editor/PLMPaneTextEditor.h"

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
    m_controller->sizeTextViewToFitCurrentScale();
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
    return {m_controller->previousPageButton(), m_controller->goToPageTextField(), m_controller->nextPageButton(),
        m_controller->textScalePopup()};
}
