/*
 * Packs list formats as plain variant pairs that menu items can carry, turns them back into text
 * lists, and builds the fixed item layout around them.
 */
#include "framework/text/JXTextListPopUp.h"

#include "platform/foundation/Localized.h"
#include "platform/text/TextList.h"

QVariant JXListFormat::make(const QString& markerFormat, qint64 options)
{
    return QVariantList {markerFormat, options};
}

bool JXListFormat::isListFormat(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList pair = value.toList();
    // The second element's type is not tested; textList() reads it as a number, which gives 0 if
    // it does not convert.
    return pair.size() == 2 && pair.at(0).typeId() == QMetaType::QString;
}

std::shared_ptr<platform::TextList> JXListFormat::textList(const QVariant& format)
{
    if (!isListFormat(format))
        return nullptr;
    const QVariantList pair = format.toList();
    return std::make_shared<platform::TextList>(pair.at(0).toString(), unsigned(pair.at(1).toLongLong()));
}

QVariant JXListFormat::ofTextList(const platform::TextList& list)
{
    return make(list.markerFormat(), qint64(list.listOptions()));
}

JXTextListPopUp::JXTextListPopUp(const QVariantList& formats, const QString& lastTitle, QObject* parent)
    : QObject(parent)
{
    m_items.append({platform::localized("Lists"), {}, false});
    m_items.append({platform::localized("None"), {}, false});
    // Format i lands at index i + 2: two formats take 2 and 3, the separator 4 and the last item
    // 5.
    for (const QVariant& format : formats)
        m_items.append({format.toList().value(0).toString(), format, false});
    m_items.append({QString(), {}, true});
    m_items.append({lastTitle, {}, false});
}

const JXTextListPopUp::Item* JXTextListPopUp::selectedItem() const
{
    // Null until something is selected, as the index starts at -1.
    return m_selected >= 0 && m_selected < m_items.size() ? &m_items.at(m_selected) : nullptr;
}
