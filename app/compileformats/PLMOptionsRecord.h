#pragma once

#include "app/PlumenerExport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// One mutable record of options (key to value), shared by everyone who holds it: the compile window keeps
// the project's options and each format's project settings as such records, so that a control bound to the
// chosen format's settings edits the very record the settings file is later written from.
class PLM_EXPORT PLMOptionsRecord : public QObject {
    Q_OBJECT
public:
    explicit PLMOptionsRecord(QVariantMap values = {});
    static std::shared_ptr<PLMOptionsRecord> make(const QVariantMap& values = {})
    {
        return std::make_shared<PLMOptionsRecord>(values);
    }

    const QVariantMap& values() const { return m_values; }
    // Replaces every value; announces each key whose value changed.
    void setValues(const QVariantMap& values);
    QVariant value(const QString& key) const { return m_values.value(key); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    // An invalid value removes the key. Announces the change when there is one.
    void setValue(const QString& key, const QVariant& value);

Q_SIGNALS:
    void valueChanged(const QString& key);

private:
    QVariantMap m_values;
};

using PLMOptionsRecordPointer = std::shared_ptr<PLMOptionsRecord>;
// Format identifier to that format's record.
using PLMFormatSettingsRecords = QMap<QString, PLMOptionsRecordPointer>;
