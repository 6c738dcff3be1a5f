#include "TextView.h"

#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

TextView::TextView(QWidget* parent)
    : QWidget(parent)
{
    m_ownedTextStorage = std::make_shared<TextStorage>();
    auto layoutManager = std::make_shared<LayoutManager>();
    m_ownedTextStorage->addLayoutManager(layoutManager);
    m_textContainer = std::make_shared<TextContainer>();
    layoutManager->addTextContainer(m_textContainer);
    setUp();
}

TextView::TextView(std::shared_ptr<TextContainer> textContainer, QWidget* parent)
    : QWidget(parent)
    , m_textContainer(std::move(textContainer))
{
    setUp();
}

TextView::~TextView()
{
    if (m_textContainer && m_textContainer->textView() == this)
        m_textContainer->setTextView(nullptr);
}

void TextView::setUp()
{
    if (m_textContainer)
        m_textContainer->setTextView(this);
}

LayoutManager* TextView::layoutManager() const
{
    return m_textContainer ? m_textContainer->layoutManager() : nullptr;
}

TextStorage* TextView::textStorage() const
{
    LayoutManager* manager = layoutManager();
    return manager ? manager->textStorage() : nullptr;
}

QPointF TextView::textContainerOrigin() const
{
    return QPointF(m_textContainerInset.width(), m_textContainerInset.height());
}

void TextView::setTextContainerInset(QSizeF inset)
{
    m_textContainerInset = inset;
    update();
}

void TextView::setSelectedRange(Range range)
{
    m_selectedRanges = {range};
    update();
}

QColor TextView::selectionBackgroundColor() const
{
    return palette().color(QPalette::Active, QPalette::Highlight).lighter(160);
}

void TextView::setNeedsDisplayInContainerRect(QRectF rect)
{
    const QRectF inView = rect.translated(textContainerOrigin()).intersected(QRectF(QPointF(0, 0), QSizeF(size())));
    if (!inView.isEmpty())
        update(inView.toAlignedRect());
}

void TextView::layoutManagerDidLayOutMore() { }

void TextView::paintEvent(QPaintEvent* event)
{
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer)
        return;
    QPainter painter(this);
    const QPointF origin = textContainerOrigin();
    const QRectF clip = QRectF(event->rect()).translated(-origin);
    manager->drawTextContainer(painter, *m_textContainer, clip, origin);
}

} // namespace platform
