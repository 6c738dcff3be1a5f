// The favourites file "Settings/favorites.xml": the items most recently and most often chosen as the
// target of the binder's Move To and Append commands.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMUIStatesXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace plmfavoritesfile {

// Recent and Popular serve twice, as keys of the in-memory map and as element names in the file,
// so changing one changes both. BinderUUID is a map key only; in the file the identifier is the
// text of a UUID element. Date and Used are spelt again as literals where the attributes are
// written and read.
const QString recentKey = QStringLiteral("Recent");
const QString popularKey = QStringLiteral("Popular");
const QString binderUUIDKey = QStringLiteral("BinderUUID");
const QString dateKey = QStringLiteral("Date");
const QString usedKey = QStringLiteral("Used");
const QString uuidName = QStringLiteral("UUID");

void addAttribute(platform::XMLElement& element, const QString& name, const QString& value)
{
    element.addAttribute(platform::XMLNode::attribute(name, value));
}

// The list's element for the entries; null when it has none.
platform::XMLElement entriesElement(const QString& name, const QVariantList& entries, bool popular)
{
    if (entries.isEmpty())
        return {};
    platform::XMLElement element = platform::XMLElement::create(name);
    for (const QVariant& value : entries) {
        const QVariantMap entry = value.toMap();
        platform::XMLElement uuid = platform::XMLElement::create(
            uuidName, JXStringUtilities::validXMLString(entry.value(binderUUIDKey).toString()));
        // Only popular entries carry a count. A popular entry without one is written with 0, since
        // an invalid QVariant converts to 0.
        if (popular)
            addAttribute(
                uuid, QStringLiteral("Used"), JXXMLStringValueFromUnsigned(entry.value(usedKey).toULongLong()));
        addAttribute(uuid, QStringLiteral("Date"), JXXMLStringValueFromDate(entry.value(dateKey).toDateTime()));
        element.addChild(uuid);
    }
    return element;
}

// A null element gives an empty list, so the caller can pass on the result of a child lookup
// without testing it.
QVariantList entriesFromElement(const platform::XMLElement& element, bool popular)
{
    QVariantList entries;
    if (element.isNull())
        return entries;
    PLMXMLElementReading::forEachChildElement(element, [&](const platform::XMLElement& child) {
        if (child.name() != uuidName)
            return;
        const QString uuid = PLMXMLElementReading::text(child);
        const QString date = PLMXMLElementReading::attributeOrEmpty(child, QStringLiteral("Date"));
        const QString used = PLMXMLElementReading::attributeOrEmpty(child, QStringLiteral("Used"));
        // An entry needs its identifier and date, and a popular one its count as well; an
        // incomplete entry is dropped and the others are kept. A Used attribute on a recent entry
        // is ignored. The test is for empty text only: a date or count that is present goes to its
        // converter whatever it says.
        if (uuid.isEmpty() || date.isEmpty() || (popular && used.isEmpty()))
            return;
        QVariantMap entry {{binderUUIDKey, uuid}};
        if (popular)
            entry.insert(usedKey, JXUnsignedFromXMLStringValue(used));
        entry.insert(dateKey, JXDateFromXMLStringValue(date));
        entries.append(entry);
    });
    return entries;
}

} // namespace plmfavoritesfile

QByteArray PLMXMLGenerator::XMLDataFromFavorites(const QVariantMap& favorites) const
{
    using namespace plmfavoritesfile;
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("Favorites"));
    addAttribute(root, QStringLiteral("Version"), QStringLiteral("1.0"));
    // QVariantMap iterates in key order, so the lists are written sorted by name: Append comes
    // before MoveTo, whatever order they were inserted in. A value that is not a map converts to
    // an empty one and is left out like a list without entries.
    for (auto it = favorites.cbegin(); it != favorites.cend(); ++it) {
        const QVariantMap lists = it.value().toMap();
        const platform::XMLElement recent = entriesElement(recentKey, lists.value(recentKey).toList(), false);
        const platform::XMLElement popular = entriesElement(popularKey, lists.value(popularKey).toList(), true);
        if (recent.isNull() && popular.isNull())
            continue;
        platform::XMLElement list = platform::XMLElement::create(it.key());
        if (!recent.isNull())
            list.addChild(recent);
        if (!popular.isNull())
            list.addChild(popular);
        root.addChild(list);
    }
    return PLMUIStatesXML::documentData(root);
}

bool PLMXMLGenerator::saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path) const
{
    // An empty map still writes a file, with just the root and its version, which reads back as an
    // empty map and not as nothing.
    return platform::writeDataToFileAtomically(XMLDataFromFavorites(favorites), path);
}

std::optional<QVariantMap> PLMXMLGenerator::favoritesInfoAtPath(const QString& path) const
{
    using namespace plmfavoritesfile;
    // Tested first so that a project without the file does not cause the warning below, which is
    // for a file that is there but gives no root element.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const platform::XMLElement root
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path))
              .rootElement();
    if (root.isNull()) {
        qWarning().noquote() << "Failed to read favourites list from project bundle.";
        return std::nullopt;
    }
    if (root.name() != QLatin1String("Favorites"))
        return std::nullopt;
    QVariantMap favorites;
    PLMXMLElementReading::forEachChildElement(root, [&favorites](const platform::XMLElement& listElement) {
        const PLMXMLElementReading::FirstChildElements children(listElement);
        const QVariantList recent = entriesFromElement(children[recentKey], false);
        const QVariantList popular = entriesFromElement(children[popularKey], true);
        if (recent.isEmpty() && popular.isEmpty())
            return;
        QVariantMap lists;
        if (!recent.isEmpty())
            lists.insert(recentKey, recent);
        if (!popular.isEmpty())
            lists.insert(popularKey, popular);
        // Inserting replaces: of two list elements of the same name the later one with entries
        // wins, while a later one without entries has already been passed over and leaves the
        // first in place.
        favorites.insert(listElement.name(), lists);
    });
    return favorites;
}
