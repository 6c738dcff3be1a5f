#include "TextContainer.h"

#include "platform/text/LayoutManager.h"

namespace platform {

TextContainer::TextContainer(QSizeF size)
    : m_size(size)
{
}

TextContainer::~TextContainer() = default;

void TextContainer::setSize(QSizeF size)
{
    if (size == m_size)
        return;
    m_size = size;
    if (m_layoutManager)
        m_layoutManager->textContainerChangedGeometry(*this);
}

void TextContainer::setLineFragmentPadding(double padding)
{
    if (padding == m_lineFragmentPadding)
        return;
    m_lineFragmentPadding = padding;
    if (m_layoutManager)
        m_layoutManager->textContainerChangedGeometry(*this);
}

} // namespace platform
