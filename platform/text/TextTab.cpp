#include "TextTab.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"

namespace platform {

TextTab::TextTab(TextAlignment alignment, double location, QVariantMap options)
    : m_alignment(alignment)
    , m_location(location)
    , m_options(std::move(options))
{
}

TextTab::TextTab(Type type, double location)
    : m_location(location)
{
    switch (type) {
    case Type::Left:
        m_alignment = TextAlignment::Left;
        break;
    case Type::Right:
        m_alignment = TextAlignment::Right;
        break;
    case Type::Center:
        m_alignment = TextAlignment::Center;
        break;
    case Type::Decimal:
        m_alignment = TextAlignment::Right;
        m_options.insert(TabColumnTerminatorsAttributeName, columnTerminatorsForLocale(QLocale()));
        break;
    }
}

QString TextTab::columnTerminators() const
{
    return m_options.value(TabColumnTerminatorsAttributeName).toString();
}

TextTab::Type TextTab::tabStopType() const
{
    if (hasColumnTerminators())
        return Type::Decimal;
    switch (m_alignment) {
    case TextAlignment::Right:
        return Type::Right;
    case TextAlignment::Center:
        return Type::Center;
    default:
        return Type::Left;
    }
}

QString TextTab::columnTerminatorsForLocale(const QLocale& locale)
{
    return locale.decimalPoint();
}

bool TextTab::operator==(const TextTab& other) const
{
    // Most stops have no options (both empty): compared without wrapping each in a variant, as a text's
    // paragraph styles compare their dozen stops for every run of every paragraph when the text is set.
    return m_alignment == other.m_alignment && m_location == other.m_location
        && (m_options.isSharedWith(other.m_options) || attributeValuesEqual(m_options, other.m_options));
}

size_t qHash(const TextTab& tab, size_t seed)
{
    return attributeValueHash(tab.options(), qHashMulti(seed, int(tab.alignment()), tab.location()));
}

} // namespace platform
