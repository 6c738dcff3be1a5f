/*
 * Holds a key-to-value map and signals each key whose value really changed. Both setters compare
 * first, so storing an equal value is silent, and both change the map before they signal, so a
 * slot reading the record finds the new values.
 */
#include "app/compileformats/PLMOptionsRecord.h"

#include <QSet>

PLMOptionsRecord::PLMOptionsRecord(QVariantMap values)
    : m_values(std::move(values))
{
}

void PLMOptionsRecord::setValues(const QVariantMap& values)
{
    if (values == m_values)
        return;
    QSet<QString> changed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A missing key also reads as an invalid value, so contains() is needed to notice a new
        // key stored with one.
        if (m_values.value(it.key()) != it.value() || !m_values.contains(it.key()))
            changed.insert(it.key());
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!values.contains(it.key()))
            changed.insert(it.key());
    }
    m_values = values;
    for (const QString& key : std::as_const(changed))
        Q_EMIT valueChanged(key);
}

void PLMOptionsRecord::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        if (m_values.remove(key) > 0)
            Q_EMIT valueChanged(key);
        return;
    }
    const auto found = m_values.constFind(key);
    if (found != m_values.cend() && found.value() == value)
        return;
    m_values.insert(key, value);
    Q_EMIT valueChanged(key);
}
