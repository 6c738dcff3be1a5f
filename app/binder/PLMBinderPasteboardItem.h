#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QMimeData>
#include <QStringList>
#include <functional>
#include <optional>

// The one pasteboard item of a drag of binder items. Its outline data is costly (every dragged item's
// texts, notes and files), so it is only promised: made when a receiver first asks for it, then kept.
class PLM_EXPORT PLMBinderPasteboardItem : public QMimeData {
    Q_OBJECT
public:
    using Provider = std::function<QByteArray()>;

    PLMBinderPasteboardItem();
    ~PLMBinderPasteboardItem() override;

    // A type and its maker (several types may be promised).
    void setPromisedData(const QString& type, Provider provider);
    // Withdraws every promise (their maker is going away).
    void withdrawPromise();
    bool promisesData() const { return !m_providers.isEmpty(); }
    bool promisesType(const QString& type) const { return m_providers.contains(type); }

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QHash<QString, Provider> m_providers;
    QStringList m_promisedTypes;
    mutable QHash<QString, QByteArray> m_provided;
};
