#include "app/itemviews/PLMSnapshotPasteboardKeys.h"

#include "app/binder/PLMArchiveValues.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QMimeData>

namespace plmsnapshotpasteboard {

// A description is a few hundred bytes; anything much larger is not one.
constexpr qsizetype dataLimit = 1 << 20;

// The pasteboard carries an XML property list, so a text it could not store again (a control character read
// from a binary list) is treated as missing.
std::optional<QString> textValue(const QVariant& value)
{
    std::optional<QString> text = PLMArchiveValues::stringValue(value);
    if (text && !platform::isValidXMLText(*text))
        return std::nullopt;
    return text;
}

QVariantMap recordForm(const QVariantMap& record)
{
    QVariantMap checked;
    // A text travels only as plain text; an attributed one stays behind and is read again by date.
    for (const QString& key :
        {QStringLiteral("Title"), QStringLiteral("Filename"), QStringLiteral("StyleIDs"), QStringLiteral("Text")}) {
        if (const std::optional<QString> value = textValue(record.value(key)))
            checked.insert(key, *value);
    }
    // The XML form holds whole seconds of the years 1 to 9999; a binary list's date is taken as that form keeps it.
    if (std::optional<QDateTime> date = PLMArchiveValues::dateValue(record.value(QStringLiteral("Date")))) {
        QDateTime seconds = date->toUTC();
        seconds.setTime(QTime(seconds.time().hour(), seconds.time().minute(), seconds.time().second()));
        if (seconds.date().year() >= 1 && seconds.date().year() <= 9999)
            checked.insert(QStringLiteral("Date"), seconds);
    }
    return checked;
}

} // namespace plmsnapshotpasteboard

namespace PLMSnapshotPasteboard {

QVariantMap pasteboardFormOfSnapshotInfo(const QVariantMap& description)
{
    QVariantMap form;
    if (const std::optional<QString> title = plmsnapshotpasteboard::textValue(description.value("SnapshotTitle")))
        form.insert(QStringLiteral("SnapshotTitle"), *title);
    if (const std::optional<QVariantMap> record = PLMArchiveValues::mapValue(description.value("SnapshotInfo")))
        form.insert(QStringLiteral("SnapshotInfo"), plmsnapshotpasteboard::recordForm(*record));
    if (const std::optional<QString> uuid = plmsnapshotpasteboard::textValue(description.value("SnapshotBinderUUID")))
        form.insert(QStringLiteral("SnapshotBinderUUID"), *uuid);
    if (const QVariant mode = description.value(QStringLiteral("SnapshotTextMode")); mode.isValid()) {
        bool ok = false;
        const qint64 value = mode.toLongLong(&ok);
        if (ok && mode.typeId() != QMetaType::QString && mode.typeId() != QMetaType::Bool)
            form.insert(QStringLiteral("SnapshotTextMode"), value);
    }
    if (const QVariant alt = description.value(QStringLiteral("UseAltText")); alt.typeId() == QMetaType::Bool)
        form.insert(QStringLiteral("UseAltText"), alt);
    return form;
}

bool writeSnapshotInfo_toPasteboard(const QVariantMap& description, QMimeData& data)
{
    const QVariantMap form = pasteboardFormOfSnapshotInfo(description);
    if (!form.contains(QStringLiteral("SnapshotTitle")) || !form.contains(QStringLiteral("SnapshotInfo")))
        return false;
    const QByteArray bytes = platform::writeXMLPropertyList(form);
    if (bytes.isEmpty())
        return false;
    data.setData(PLMPasteboardTypeSnapshot, bytes);
    return true;
}

std::optional<QVariantMap> snapshotInfoFromPasteboard(const QMimeData* data)
{
    if (!data || !data->hasFormat(PLMPasteboardTypeSnapshot))
        return std::nullopt;
    const QByteArray bytes = data->data(PLMPasteboardTypeSnapshot);
    if (bytes.size() > plmsnapshotpasteboard::dataLimit)
        return std::nullopt;
    const std::optional<QVariant> value = platform::readPropertyList(bytes);
    const std::optional<QVariantMap> map = value ? PLMArchiveValues::mapValue(*value) : std::nullopt;
    if (!map)
        return std::nullopt;
    QVariantMap form = pasteboardFormOfSnapshotInfo(*map);
    if (!form.contains(QStringLiteral("SnapshotTitle")) || !form.contains(QStringLiteral("SnapshotInfo")))
        return std::nullopt;
    return form;
}

} // namespace PLMSnapshotPasteboard
