#include "app/import/PLMScriptTitlePage.h"

#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "platform/foundation/Localized.h"

#include <QStringList>

namespace PLMScriptTitlePage {

QString itemTitle()
{
    return platform::localized("Title Page");
}

std::optional<platform::AttributedString> textOfFountainString(
    const QString& fountain, const platform::Attributes& attributes)
{
    const std::optional<QVariantMap> metaData
        = JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(fountain);
    if (!metaData || metaData->isEmpty())
        return std::nullopt;
    QStringList lines;
    for (const QString& key : JXFountainWriter::fountainTitlePageKeysOrderedFromArray(metaData->keys())) {
        const QStringList value = metaData->value(key).toString().split(u'\n');
        if (value.size() == 1) {
            lines.append(key + QStringLiteral(": ") + value.first());
            continue;
        }
        lines.append(key + u':');
        for (const QString& line : value)
            lines.append(QStringLiteral("   ") + line);
    }
    return platform::AttributedString(lines.join(u'\n'), attributes);
}

std::optional<platform::AttributedString> textOfFDXData(
    const QByteArray& data, const QList<QVariantMap>& scriptElements)
{
    JXFDXConverter converter(scriptElements);
    converter.setLeftMargin(1.0);
    if (!converter.setTitlePageFromFDXData(data))
        return std::nullopt;
    const std::optional<platform::AttributedString>& titlePage = converter.titlePage();
    if (!titlePage || titlePage->string().trimmed().isEmpty())
        return std::nullopt;
    return titlePage;
}

} // namespace PLMScriptTitlePage
