#include "FontPrivateCopies.h"

namespace platform {

const QFont& FontPrivateCopies::copyOf(const QFont& font)
{
    for (const auto& [original, copy] : m_copies) {
        if (original == font && original.resolveMask() == font.resolveMask())
            return copy;
    }
    // A change and its undoing detach the copy; its resolved properties stay the original's.
    QFont copy = font;
    const QString styleName = font.styleName();
    copy.setStyleName(styleName + QLatin1Char('x'));
    copy.setStyleName(styleName);
    copy.setResolveMask(font.resolveMask());
    // A handful of fonts a book's paragraphs change between; the oldest goes first.
    if (m_copies.size() >= 16)
        m_copies.erase(m_copies.begin());
    m_copies.emplace_back(font, copy);
    return m_copies.back().second;
}

} // namespace platform
