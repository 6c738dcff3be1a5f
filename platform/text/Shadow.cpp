/*
 * Gives text shadows their default colour, exact equality and a matching hash, and registers that
 * hash for attribute values during static initialisation.
 */
#include "Shadow.h"

#include "platform/text/Attributes.h"

namespace platform {

namespace shadow {
[[maybe_unused]] const bool shadowHashRegistered = (registerAttributeValueHash<Shadow>(), true);
} // namespace shadow

Shadow::Shadow()
    : m_color(0, 0, 0, 255 / 3)
{
}

bool Shadow::operator==(const Shadow& other) const
{
    return m_offset.width() == other.m_offset.width() && m_offset.height() == other.m_offset.height()
        && m_blurRadius == other.m_blurRadius && m_color == other.m_color;
}

size_t qHash(const Shadow& shadow, size_t seed)
{
    // Shadows that compare equal hash alike, since equal colours give the same rgba().
    return qHashMulti(
        seed, shadow.offset().width(), shadow.offset().height(), shadow.blurRadius(), shadow.color().rgba());
}

} // namespace platform
