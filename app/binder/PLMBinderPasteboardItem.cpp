/*
 * Keeps a maker for each promised type and runs it on the first retrieval, after which the stored
 * bytes are served. Promised types are reported alongside the data held by QMimeData and take
 * precedence over it for the same type. Withdrawing clears makers and made data together.
 */
#include "app/binder/PLMBinderPasteboardItem.h"

#include <QMetaType>
#include <QVariant>

PLMBinderPasteboardItem::PLMBinderPasteboardItem() = default;

PLMBinderPasteboardItem::~PLMBinderPasteboardItem() = default;

void PLMBinderPasteboardItem::setPromisedData(const QString& type, Provider provider)
{
    if (!m_providers.contains(type))
        m_promisedTypes.append(type);
    m_providers.insert(type, std::move(provider));
    // A renewed promise keeps its place in the list but drops bytes from the earlier maker, which
    // would otherwise still be served.
    m_provided.remove(type);
}

void PLMBinderPasteboardItem::withdrawPromise()
{
    m_providers.clear();
    m_promisedTypes.clear();
    m_provided.clear();
}

bool PLMBinderPasteboardItem::hasFormat(const QString& mimeType) const
{
    return m_providers.contains(mimeType) || QMimeData::hasFormat(mimeType);
}

QStringList PLMBinderPasteboardItem::formats() const
{
    QStringList types = QMimeData::formats();
    for (const QString& type : m_promisedTypes) {
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

QVariant PLMBinderPasteboardItem::retrieveData(const QString& mimeType, QMetaType type) const
{
    const auto provider = m_providers.constFind(mimeType);
    if (provider != m_providers.constEnd()) {
        auto made = m_provided.find(mimeType);
        if (made == m_provided.end())
            made = m_provided.insert(mimeType, (*provider)());
        return *made;
    }
    return QMimeData::retrieveData(mimeType, type);
}
