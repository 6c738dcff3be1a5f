#include "app/binder/PLMBinderPasteboardItem.h"

#include <QMetaType>
#include <QVariant>

PLMBinderPasteboardItem::PLMBinderPasteboardItem() = default;

PLMBinderPasteboardItem::~PLMBinderPasteboardItem() = default;

void PLMBinderPasteboardItem::setPromisedData(const QString& type, Provider provider)
{
    m_promisedType = type;
    m_provider = std::move(provider);
    m_provided.reset();
}

void PLMBinderPasteboardItem::withdrawPromise()
{
    m_provider = nullptr;
    m_provided.reset();
}

bool PLMBinderPasteboardItem::hasFormat(const QString& mimeType) const
{
    return (m_provider && mimeType == m_promisedType) || QMimeData::hasFormat(mimeType);
}

QStringList PLMBinderPasteboardItem::formats() const
{
    QStringList types = QMimeData::formats();
    if (m_provider && !types.contains(m_promisedType))
        types.append(m_promisedType);
    return types;
}

QVariant PLMBinderPasteboardItem::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (m_provider && mimeType == m_promisedType) {
        if (!m_provided)
            m_provided = m_provider();
        return *m_provided;
    }
    return QMimeData::retrieveData(mimeType, type);
}
