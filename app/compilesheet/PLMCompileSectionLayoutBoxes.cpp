#include "PLMCompileSectionLayoutBoxes.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"

#include <QCoreApplication>

namespace {

QString boxesTr(const char* text)
{
    return QCoreApplication::translate("PLMCompileDraftSheetController", text);
}

} // namespace

qint64 PLMCompileSectionLayoutBoxes::defaultBeforeSeparatorTypeWithParentheticalString(
    const QVariantMap& formatOptions, quint64 fileType, QString* parenthetical)
{
    if (parenthetical)
        parenthetical->clear();
    const qint64 folders = formatOptions.value(PLMCompileFormatFolderDefaultSeparatorSettings)
                               .toMap()
                               .value(PLMSeparatorBeforeSectionType)
                               .toLongLong();
    const qint64 texts = formatOptions.value(PLMCompileFormatTextDefaultSeparatorSettings)
                             .toMap()
                             .value(PLMSeparatorBeforeSectionType)
                             .toLongLong();
    if (folders != 3 && texts != 3)
        return 0;
    if (folders != texts && parenthetical)
        *parenthetical = texts == 3 ? boxesTr("Files Only") : boxesTr("Folders Only");
    return PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(fileType) ? 2 : 1;
}

QVariantMap PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(
    const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType)
{
    QVariantMap entries;
    QString before, between;
    if (layout.value(PLMSeparatorUseDefaultSettings).toBool()) {
        QString parenthetical;
        entries.insert(QStringLiteral("beforeSepType"),
            defaultBeforeSeparatorTypeWithParentheticalString(formatOptions, fileType, &parenthetical));
        if (!parenthetical.isEmpty())
            entries.insert(QStringLiteral("beforeParenthetical"), parenthetical);
    } else {
        qint64 type = 0;
        switch (layout.value(PLMSeparatorBeforeSectionType).toLongLong()) {
        case 0:
            type = 3;
            before = layout.value(PLMSeparatorBeforeSectionCustomString).toString();
            break;
        case 3:
            type = PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(fileType) ? 2 : 1;
            break;
        default:
            break;
        }
        entries.insert(QStringLiteral("beforeSepType"), type);
        if (layout.value(PLMSeparatorBetweenSectionsType).toLongLong() == 0)
            between = layout.value(PLMSeparatorBetweenSectionsCustomString).toString();
    }
    entries.insert(QStringLiteral("beforeSepStr"), before);
    entries.insert(QStringLiteral("betweenSepStr"), between);
    return entries;
}

QVariantList PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(const QVariantList& usedSectionTypes,
    const QVariantMap& sectionTypesAndLayoutsMap, const PreviewInfoForIdentifier& previewInfoForIdentifier)
{
    QVariantList boxes;
    QString previousLayout;
    for (const QVariant& entry : usedSectionTypes) {
        const QVariantMap type = entry.toMap();
        const QString identifier = type.value(QStringLiteral("Identifier")).toString();
        if (identifier.isEmpty())
            continue;
        QString layout = sectionTypesAndLayoutsMap.value(identifier).toString();
        if (layout.isEmpty())
            layout = QStringLiteral("AS-IS");
        const QString name = type.value(QStringLiteral("Name")).toString();
        if (!boxes.isEmpty() && layout == previousLayout) {
            QVariantMap box = boxes.last().toMap();
            box.insert(QStringLiteral("previewName"),
                QStringLiteral("%1, %2").arg(
                    box.value(QStringLiteral("previewName")).toString(), name.isEmpty() ? boxesTr("Untitled") : name));
            box.insert(QStringLiteral("sectionTypeIdents"),
                box.value(QStringLiteral("sectionTypeIdents")).toStringList() << identifier);
            boxes.last() = box;
            continue;
        }
        QVariantMap box = previewInfoForIdentifier(layout);
        box.insert(QStringLiteral("previewName"), name.isEmpty() ? boxesTr("Untitled Section Type") : name);
        box.insert(QStringLiteral("sectionTypeIdents"), QStringList {identifier});
        boxes << box;
        previousLayout = layout;
    }
    return boxes;
}
