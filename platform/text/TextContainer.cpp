/*
 * Changes to a container's size or padding are stored first and then reported to its layout
 * manager, if it has one; setting an equal value reports nothing.
 */
#include "TextContainer.h"

#include "platform/text/LayoutManager.h"

#include <utility>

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
    // The manager receives the old size separately, as size() already returns the new one.
    const QSizeF old = std::exchange(m_size, size);
    if (m_layoutManager)
        m_layoutManager->textContainerChangedSize(*this, old);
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
