/*
 * Turns a property list of two parallel arrays, addresses and titles, into one list of
 * dictionaries. webURLsWithTitles fetches and parses the pasteboard data, then passes it to
 * webURLsWithTitlesFromPropertyList, which checks the outer shape before it reads any entry.
 */
#include "framework/foundation/JXPasteboardAdditions.h"

#include "platform/foundation/PropertyList.h"

#include <QUrl>

namespace JXPasteboardAdditions {

std::optional<QVariantList> webURLsWithTitles(const QMimeData& pasteboard)
{
    if (!pasteboard.hasFormat(JXWebURLsWithTitlesPboardType))
        return std::nullopt;
    const auto list = platform::readPropertyList(pasteboard.data(JXWebURLsWithTitlesPboardType));
    return list ? webURLsWithTitlesFromPropertyList(*list) : std::nullopt;
}

std::optional<QVariantList> webURLsWithTitlesFromPropertyList(const QVariant& propertyList)
{
    // The exact type is checked because toList alone would turn an unsuitable value into an empty
    // list.
    if (propertyList.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList members = propertyList.toList();
    if (members.size() != 2 || members.at(0).metaType().id() != QMetaType::QVariantList
        || members.at(1).metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList addresses = members.at(0).toList();
    const QVariantList titles = members.at(1).toList();
    if (addresses.size() != titles.size())
        return std::nullopt;
    QVariantList entries;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        // Skipping shortens the result, so its indexes may differ from those of the arrays: if the
        // second of three titles is a number, two entries come back.
        if (addresses.at(i).metaType().id() != QMetaType::QString || titles.at(i).metaType().id() != QMetaType::QString)
            continue;
        QVariantMap entry {{QStringLiteral("title"), titles.at(i).toString()}};
        const QUrl url(addresses.at(i).toString(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            entry.insert(QStringLiteral("url"), url);
        entries.append(entry);
    }
    return entries;
}

} // namespace JXPasteboardAdditions
