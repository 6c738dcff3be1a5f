/*
 * Reduces an update feed to the one item worth offering. Bytes pass through an XML stream reader
 * into a list of items, and the choice then walks that list, comparing each version with the
 * running one, the best so far and the system's. The functions keep no state between calls, so the
 * caller carries each result to the next. An empty list means a readable feed without usable
 * items, whereas an empty optional from parsing means the feed could not be read.
 */
#include "app/shell/PLMUpdateFeed.h"

#include "app/shell/PLMVersionComparison.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace PLMUpdateFeed {

namespace {

using PLMVersionComparison::compareVersion_toVersion;

// Expects the reader on the item's start element and leaves it on the matching end element, so
// that parseFeed can read on from there. Names are compared without their namespace prefix. A
// value given more than once is replaced by the later one in document order, whether element or
// attribute.
Item readItem(QXmlStreamReader& reader)
{
    Item item;
    QString shortVersion;
    QString version;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("enclosure")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QStringView key = attribute.name();
                if (key == QLatin1String("shortVersionString"))
                    shortVersion = attribute.value().toString().trimmed();
                else if (key == QLatin1String("version"))
                    version = attribute.value().toString().trimmed();
                else if (key == QLatin1String("minimumSystemVersion"))
                    item.minimumSystemVersion = attribute.value().toString().trimmed();
                else if (key == QLatin1String("url"))
                    item.url = QUrl(attribute.value().toString());
            }
            // Reading attributes does not move the reader. Without this skip the next step would
            // meet the enclosure's own end element, which ends the loop and loses whatever follows
            // it in the item.
            reader.skipCurrentElement();
        } else if (name == QLatin1String("title")) {
            // Child elements are included because markup inside the text would otherwise raise a
            // reader error and so reject the whole feed.
            item.title = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == QLatin1String("shortVersionString")) {
            shortVersion = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == QLatin1String("version")) {
            version = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == QLatin1String("minimumSystemVersion")) {
            item.minimumSystemVersion = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            reader.skipCurrentElement();
        }
    }
    // Decided after the loop, since the two may come in either order.
    item.version = shortVersion.isEmpty() ? version : shortVersion;
    return item;
}

} // namespace

std::optional<QList<Item>> parseFeed(const QByteArray& data, QString* error)
{
    QXmlStreamReader reader(data);
    QList<Item> items;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        sawRoot = true;
        if (reader.name() == QLatin1String("item")) {
            Item item = readItem(reader);
            if (!item.version.isEmpty())
                items.append(std::move(item));
        }
    }
    // A reader error inside readItem ends this loop too, so items gathered before the damage are
    // dropped with the rest.
    if (reader.hasError() || !sawRoot) {
        if (error)
            *error = reader.hasError() ? reader.errorString() : QStringLiteral("The feed is empty.");
        return std::nullopt;
    }
    return items;
}

std::optional<QList<Item>> readFeedFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parseFeed(file.readAll(), error);
}

std::optional<Item> bestValidUpdateInFeed(
    const QList<Item>& feed, const QString& runningVersion, const QString& systemVersion)
{
    std::optional<Item> best;
    for (const Item& item : feed) {
        // Equal versions are skipped as well: running 3.1 passes over 3.1 but accepts 3.2, and
        // running 3.1b1 accepts 3.1.
        if (compareVersion_toVersion(runningVersion, item.version) != -1)
            continue;
        if (best && compareVersion_toVersion(best->version, item.version) == 1)
            continue;
        if (!item.minimumSystemVersion.isEmpty()
            && compareVersion_toVersion(systemVersion, item.minimumSystemVersion) == -1)
            continue;
        best = item;
    }
    return best;
}

QString systemVersionString()
{
    int parts[3] = {0, 0, 0};
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    if (current.type() != QOperatingSystemVersion::Unknown && current.majorVersion() >= 0) {
        parts[0] = current.majorVersion();
        parts[1] = std::max(current.minorVersion(), 0);
        parts[2] = std::max(current.microVersion(), 0);
    } else {
        // Linux: the release's own version ("12", "24.04"...).
        const QStringList numbers = QSysInfo::productVersion().split(u'.');
        // "24.04" becomes 24, 4, 0. A part that is not a number counts as 0.
        for (qsizetype i = 0; i < 3 && i < numbers.size(); ++i)
            parts[i] = numbers.at(i).toInt();
    }
    return QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
}

} // namespace PLMUpdateFeed
