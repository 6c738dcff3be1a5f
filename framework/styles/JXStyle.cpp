/*
 * Reads and writes the typed entries of a style's dictionary. The getters turn an absent or
 * unsuitable entry into an empty or invalid result, and most setters drop the key when there is
 * nothing to store.
 */
#include "JXStyle.h"

#include "platform/text/TextList.h"

void JXStyle::setValue(const QString& key, const QVariant& value)
{
    if (value.isValid())
        m_values.insert(key, value);
    else
        m_values.remove(key);
}

platform::Attributes JXStyle::attributes() const
{
    // The entry may hold ready attributes or a plain map; a map is wrapped anew on each call and
    // stays stored as a map.
    const QVariant value = m_values.value(JXStyleAttributesKey);
    if (value.metaType() == QMetaType::fromType<platform::Attributes>())
        return value.value<platform::Attributes>();
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return platform::Attributes(value.toMap());
    return {};
}

void JXStyle::setAttributes(const platform::Attributes& attributes)
{
    // Empty attributes are stored too, so hasAttributes() is true afterwards.
    m_values.insert(JXStyleAttributesKey, QVariant::fromValue(attributes));
}

QColor JXStyle::highlightBoxColor() const
{
    const QVariant value = m_values.value(JXStyleHighlightBoxColorKey);
    // The exact type test matters because QVariant would also convert a string to a colour.
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

void JXStyle::setHighlightBoxColor(const QColor& color)
{
    setValue(JXStyleHighlightBoxColorKey, color.isValid() ? QVariant::fromValue(color) : QVariant());
}

QList<std::shared_ptr<platform::TextList>> JXStyle::textLists() const
{
    QList<std::shared_ptr<platform::TextList>> lists;
    for (const QVariant& entry : m_values.value(JXStyleTextListsKey).toList()) {
        // Entries that yield no list are skipped, so the result can be shorter than the stored
        // array.
        if (std::shared_ptr<platform::TextList> list = platform::identityObject<platform::TextList>(entry))
            lists.append(std::move(list));
    }
    return lists;
}

void JXStyle::setTextLists(const QList<std::shared_ptr<platform::TextList>>& lists)
{
    if (lists.isEmpty()) {
        m_values.remove(JXStyleTextListsKey);
        return;
    }
    QVariantList entries;
    for (const std::shared_ptr<platform::TextList>& list : lists)
        entries.append(platform::identityValue(list));
    m_values.insert(JXStyleTextListsKey, entries);
}
