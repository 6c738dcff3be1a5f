/*
 * Keeps keyed colours in a set order, and a process-wide store of lists that can be found by name.
 * Each key occurs at most once in a list, because both ways of adding look for the key first, so a
 * lookup is a plain scan that stops at the first match. The store holds shared pointers, so a list
 * stays alive while it is available, and makeAvailable keeps names unique in it.
 */
#include "platform/appkit/ColorList.h"

namespace platform {

namespace {
QList<std::shared_ptr<ColorList>>& availableColorListsStore()
{
    static QList<std::shared_ptr<ColorList>> lists;
    return lists;
}
} // namespace

ColorList::ColorList(const QString& name)
    : m_name(name)
{
}

QStringList ColorList::allKeys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        keys.append(entry.first);
    return keys;
}

qsizetype ColorList::indexOfKey(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == key)
            return i;
    }
    return -1;
}

QColor ColorList::colorWithKey(const QString& key) const
{
    const qsizetype index = indexOfKey(key);
    return index < 0 ? QColor() : m_entries.at(index).second;
}

void ColorList::setColorForKey(const QString& key, const QColor& color)
{
    const qsizetype index = indexOfKey(key);
    if (index < 0)
        m_entries.append({key, color});
    else
        m_entries[index].second = color;
}

void ColorList::insertColor(const QColor& color, const QString& key, qsizetype index)
{
    // Removal comes first, so index counts positions without the old entry: in a, b, c, inserting
    // a at 2 gives b, c, a. The clamp then uses the shortened size.
    removeColorWithKey(key);
    m_entries.insert(std::clamp<qsizetype>(index, 0, m_entries.size()), {key, color});
}

void ColorList::removeColorWithKey(const QString& key)
{
    const qsizetype index = indexOfKey(key);
    if (index >= 0)
        m_entries.removeAt(index);
}

QList<std::shared_ptr<ColorList>> ColorList::availableColorLists()
{
    return availableColorListsStore();
}

std::shared_ptr<ColorList> ColorList::colorListNamed(const QString& name)
{
    for (const auto& list : availableColorListsStore()) {
        if (list->name() == name)
            return list;
    }
    return nullptr;
}

void ColorList::makeAvailable(const std::shared_ptr<ColorList>& list)
{
    if (!list)
        return;
    // Making a list available again therefore moves it to the end.
    removeAvailableColorListNamed(list->name());
    availableColorListsStore().append(list);
}

void ColorList::removeAvailableColorListNamed(const QString& name)
{
    auto& lists = availableColorListsStore();
    lists.removeIf([&name](const std::shared_ptr<ColorList>& list) { return list->name() == name; });
}

} // namespace platform
