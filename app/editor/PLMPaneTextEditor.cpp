#include "app/editor/PLMPaneTextEditor.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

PLMPaneTextEditor::~PLMPaneTextEditor() = default;

namespace plmpanetexteditor {

// Keeps the text view as wide as the visible area and at least as tall, so that it grows with its text.
class TextScrollArea : public QScrollArea {
public:
    explicit TextScrollArea(JXBaseTextView* textView)
    {
        setObjectName(QStringLiteral("PLMPaneTextScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(textView);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (QWidget* view = widget()) {
            view->setMinimumHeight(viewport()->height());
            view->resize(viewport()->width(), std::max(view->height(), viewport()->height()));
        }
    }
};

} // namespace plmpanetexteditor

PLMBasicPaneTextEditor::PLMBasicPaneTextEditor()
    : m_layoutManager(std::make_shared<JXLayoutManager>())
{
    auto container = std::make_shared<platform::TextContainer>(QSizeF(400, platform::TextContainer::Unlimited));
    container->setWidthTracksTextView(true);
    m_layoutManager->addTextContainer(container);
    auto* textView = new JXBaseTextView(container);
    textView->setEditable(false);
    textView->setSelectable(false);
    textView->setTextContainerInset(QSizeF(20, 12));
    m_textView = textView;
    m_view = new plmpanetexteditor::TextScrollArea(textView);
}

PLMBasicPaneTextEditor::~PLMBasicPaneTextEditor()
{
    if (m_textView)
        m_textView->setDelegate(nullptr);
    // A view a tab view took goes with the tab view.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QWidget* PLMBasicPaneTextEditor::view()
{
    return m_view;
}

JXBaseTextView* PLMBasicPaneTextEditor::textView() const
{
    return m_textView;
}

void PLMBasicPaneTextEditor::setTextDelegate(platform::TextViewDelegate* delegate)
{
    m_textView->setDelegate(delegate);
}
