#pragma once

#include "app/PlumenerExport.h"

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

    // The type and its maker; a null maker withdraws the promise (the project is closing).
    void setPromisedData(const QString& type, Provider provider);
    void withdrawPromise();
    bool promisesData() const { return static_cast<bool>(m_provider); }
    QString promisedType() const { return m_promisedType; }

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QString m_promisedType;
    Provider m_provider;
    mutable std::optional<QByteArray> m_provided;
};
