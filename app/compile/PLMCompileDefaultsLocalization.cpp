/*
 * Translates the visible texts of an option map in place, using a lookup function handed in by the
 * caller. The public method walks the fixed key list and sends each entry one of two ways: plain
 * texts are looked up directly, while section layouts and styles are lists of records whose text
 * fields are looked up one by one. Whatever has no translation stays as it was.
 */
#include "PLMCompileDefaults.h"

#include "app/compileformats/PLMCompileFormatKeys.h"

namespace plmcompiledefaultslocalization {

void translateTexts(QVariantMap& record, std::initializer_list<QString> keys, const PLMCompileFormatsStrings& strings)
{
    for (const QString& key : keys) {
        const QVariant value = record.value(key);
        // A missing key gives an invalid variant and is skipped here too, so translating never
        // adds an entry to the record.
        if (value.metaType() != QMetaType::fromType<QString>() || value.toString().isEmpty())
            continue;
        // The whole text is the lookup key; with no result the original is left untouched.
        if (const std::optional<QString> translation = strings.translation(value.toString()))
            record.insert(key, *translation);
    }
}

void translateRecords(QVariantMap& options, const QString& key, std::initializer_list<QString> recordKeys,
    const PLMCompileFormatsStrings& strings)
{
    const QVariant value = options.value(key);
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return;
    // The list and each map are copies, so a translated map has to be assigned back to its record
    // and the list inserted again, or the changes would be lost. Each record must be a map,
    // because toMap gives an empty one for other types.
    QVariantList records = value.toList();
    for (QVariant& record : records) {
        QVariantMap map = record.toMap();
        translateTexts(map, recordKeys, strings);
        record = map;
    }
    options.insert(key, records);
}

} // namespace plmcompiledefaultslocalization

const QStringList& PLMCompileDefaults::localizableCompileKeys()
{
    static const QStringList keys = [] {
        QStringList list {PLMCompileFormatName, PLMCompileFormatSectionLayouts, PLMCompileFormatStyles,
            PLMCompileFormatDocumentPrefixString, PLMCompileFormatDocumentSuffixString};
        // Yields the same thirty names as headerAndFooterKeys in PLMCompileDefaults.cpp, so a new
        // kind of page has to be added in both. With the five keys above and the four below that
        // makes 39.
        for (const char* prefix : {"", "FirstPage", "Alternate", "NewPage", "BackMatter"}) {
            for (const char* place :
                {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"})
                list.append(
                    QStringLiteral("PLMCompileFormat%1%2String").arg(QLatin1String(prefix), QLatin1String(place)));
        }
        list << PLMCompileFormatMMDLaTeXHeaderString << PLMCompileFormatMMDLaTeXBeginDocumentString
             << PLMCompileFormatMMDLaTeXFooterString << PLMCompileFormatEBookEndnotesTitle;
        return list;
    }();
    return keys;
}

void PLMCompileDefaults::localizeCompileOptions(QVariantMap& options)
{
    // The program ships its English texts only: there is no "CompileFormats" table to translate with.
    localizeCompileOptions_strings(options, PLMCompileFormatsStrings {true, {}});
}

void PLMCompileDefaults::localizeCompileOptions_strings(QVariantMap& options, const PLMCompileFormatsStrings& strings)
{
    using namespace plmcompiledefaultslocalization;
    // Calling an empty std::function throws, so a missing lookup has to be caught before the loop.
    if (strings.usesDevelopmentLanguage || !strings.translation)
        return;
    for (const QString& key : localizableCompileKeys()) {
        if (!options.contains(key))
            continue;
        if (key == PLMCompileFormatSectionLayouts)
            translateRecords(options, key,
                {PLMSectionLayoutName, PLMTitlePrefixString, PLMTitleSuffixString, PLMSectionLayoutCSSClassName},
                strings);
        else if (key == PLMCompileFormatStyles)
            translateRecords(options, key,
                {PLMCompileFormatStyleName, PLMCompileFormatStylePrefixString, PLMCompileFormatStyleSuffixString,
                    PLMCompileFormatStyleCSSClassName, PLMCompileFormatStyleOverrideName},
                strings);
        else
            translateTexts(options, {key}, strings);
    }
}
