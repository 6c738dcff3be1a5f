/*
 * Derives the tables for the FCF, FDX and plain-text screenplay converters from a script format.
 * The three functions are independent and keep no state apart from one lookup table of titles.
 * They share one convention: with E elements, table entries 0 to E - 1 belong to the elements, and
 * general text, if present, follows from E on.
 */
#include "app/script/PLMScriptElementTables.h"

#include "platform/text/AttributeNames.h"

#include <QHash>

namespace PLMScriptElementTables {

QMap<qint64, platform::Attributes> FCFScriptElementFormats(const AttributesTable& table)
{
    QMap<qint64, platform::Attributes> formats;
    // With three elements and two general entries the keys run from 0 to 4: 4 is left out, 3 goes
    // to 0, and 0, 1, 2 go to 1, 2, 3. This works by count alone, so the keys must be consecutive
    // from 0.
    const qint64 count = table.size();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key() == count - 1)
            continue;
        formats.insert(it.key() == count - 2 ? 0 : it.key() + 1, it.value());
    }
    return formats;
}

QList<QVariantMap> FDXScriptElementsIncludingColors(
    const ElementList& elements, const AttributesTable& table, bool includeColors)
{
    QList<QVariantMap> list;
    const qint64 count = elements.size();
    for (qint64 i = 0; i < count; ++i) {
        const QVariantMap& element = elements.at(i);
        platform::Attributes attributes = table.value(i);
        if (!includeColors)
            attributes.remove(platform::ForegroundColorAttributeName);
        QVariantMap entry = attributes.toVariantMap();
        const QString title = element.value(JXScriptElementTitleKey).toString();
        if (!title.isEmpty())
            entry.insert(QStringLiteral("FDXElementType"), title);
        entry.insert(QStringLiteral("FDXAllCaps"), element.value(JXScriptElementAllCapsKey).toBool());
        if (i < 9)
            entry.insert(QStringLiteral("FDXShortcut"), QString::number(i + 1));
        // A next element that is missing, not a number or outside the list falls back to "Action";
        // valid tells a missing value from tag 0.
        bool valid = false;
        const qint64 next = element.value(JXScriptElementNextElementOnReturnKey).toLongLong(&valid);
        entry.insert(QStringLiteral("FDXReturnKey"),
            valid && next >= 0 && next < count ? elements.at(next).value(JXScriptElementTitleKey).toString()
                                               : QStringLiteral("Action"));
        list.append(entry);
    }
    // General text is added only for a table of exactly E + 2 entries, and its formatting comes
    // from the first of the two.
    if (table.size() == count + 2) {
        QVariantMap general = table.value(count).toVariantMap();
        general.insert(QStringLiteral("FDXElementType"), QStringLiteral("General"));
        general.insert(QStringLiteral("FDXShortcut"), QStringLiteral("0"));
        general.insert(QStringLiteral("FDXReturnKey"), QStringLiteral("General"));
        list.append(general);
    }
    return list;
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes(
    const ElementList& elements, const AttributesTable& table)
{
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> map;
        const auto add = [&](const QString& key, std::initializer_list<const char*> titles) {
            for (const char* title : titles)
                map.insert(QString::fromLatin1(title), key);
        };
        add(JXPlainTextScreenplaySceneHeading, {"scene heading", "sceneheading", "scene header", "heading", "header"});
        add(JXPlainTextScreenplayAction, {"action", "scene action", "description"});
        add(JXPlainTextScreenplayCharacter, {"character", "player", "char"});
        add(JXPlainTextScreenplayParenthetical, {"parenthetical", "parenthesis", "parentheses"});
        add(JXPlainTextScreenplayDialogue, {"dialogue", "dialog", "speech", "character & dialogue"});
        add(JXPlainTextScreenplayTransition, {"transition", "cut"});
        add(JXPlainTextScreenplayShot, {"shot"});
        return map;
    }();
    JXAttributedStringPlainTextScreenplay::ScriptElementAttributes attributes;
    for (qint64 i = 0; i < elements.size(); ++i) {
        const QString title = elements.at(i).value(JXScriptElementTitleKey).toString();
        if (!table.contains(i) || title.isEmpty())
            continue;
        // The title has to match exactly apart from case: "Dialog" finds the dialogue key, while a
        // title with a trailing space is ignored.
        if (const auto key = keys.constFind(title.toLower()); key != keys.cend())
            attributes.insert(*key, table.value(i));
    }
    return attributes;
}

} // namespace PLMScriptElementTables
