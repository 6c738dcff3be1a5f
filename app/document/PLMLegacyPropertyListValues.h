#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// Values of the older program's property lists, read and written alike by the older UI settings of the
// project and of its editors.
namespace plmlegacypropertylistvalues {

// The strings of a list, skipping members of any other type.
inline QStringList stringMembers(const QVariant& value)
{
    QStringList strings;
    for (const QVariant& member : value.toList()) {
        if (member.typeId() == QMetaType::QString)
            strings.append(member.toString());
    }
    return strings;
}

inline QVariantList integerList(const QList<qint64>& ids)
{
    QVariantList list;
    for (qint64 id : ids)
        list.append(id);
    return list;
}

} // namespace plmlegacypropertylistvalues
