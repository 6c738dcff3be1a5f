// Page settings of a compile: the print info a format stands for (its own or the project's page set-up),
// margins in points, header and footer margins.
#include "PLMCompilePageSettings.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "framework/foundation/JXLengthUnits.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QSizeF>

namespace plmcompilepagesettings {

// These names index the stored page layout as well as the defaults below, so a stored entry
// replaces a default only where its key is spelled exactly the same.
const QString LeftMarginKey = QStringLiteral("PLMPageLayoutLeftMarginKey");
const QString RightMarginKey = QStringLiteral("PLMPageLayoutRightMarginKey");
const QString TopMarginKey = QStringLiteral("PLMPageLayoutTopMarginKey");
const QString BottomMarginKey = QStringLiteral("PLMPageLayoutBottomMarginKey");
const QString MarginUnitsKey = QStringLiteral("PLMPageLayoutMarginUnitsKey");

// The project's page layout file ("Settings/pagesetup.plist") with its margin defaults (2.54 cm) filled in.
QVariantMap projectPageLayoutAttributes(const PLMProjectPort* document)
{
    // The defaults go in first, so a project without a layout file, or with one that holds only
    // some keys, still yields all four margins and a unit. The margins are plain numbers in that
    // unit until pointsFrom converts them.
    QVariantMap attributes {{TopMarginKey, 2.54}, {BottomMarginKey, 2.54}, {LeftMarginKey, 2.54},
        {RightMarginKey, 2.54}, {MarginUnitsKey, qint64(0)}};
    if (!document)
        return attributes;
    const QString path
        = QDir(PLMProjectFoldersPort::of(document)->settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist"));
    // A file that cannot be read, or whose content is not a dictionary, leaves the defaults as
    // they are.
    if (const std::optional<QVariant> read = platform::readPropertyListFile(path);
        read && read->canConvert<QVariantMap>()) {
        const QVariantMap stored = read->toMap();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            attributes.insert(it.key(), it.value());
    }
    return attributes;
}

// The project's own print settings are not kept by the document yet: the shared print info stands for them.
platform::PrintInfo projectPrintInfo(const PLMProjectPort*)
{
    return platform::PrintInfo::sharedPrintInfo();
}

// A value that is not a number counts as 0 here, so callers check for a missing margin first and
// choose their own fallback.
double pointsFrom(const QVariant& value, qint64 units)
{
    return JXLengthByConvertingUnits(int(units), JXPointsUnit, value.toDouble());
}

} // namespace plmcompilepagesettings

// The project's page set-up wins over the format's own print info. With neither, the result is a
// default-constructed PrintInfo.
platform::PrintInfo PLMCompilePageSettings::savedPrintInfoForCompileFormatOptions_mainDocument(
    const QVariantMap& options, const PLMProjectPort* document)
{
    using namespace plmcompilepagesettings;
    platform::PrintInfo info;
    if (options.value(PLMCompileFormatUseProjectPageSetup).toBool()) {
        info = projectPrintInfo(document);
    } else if (options.value(PLMCompileFormatPrintInfo).canConvert<platform::PrintInfo>()) {
        info = options.value(PLMCompileFormatPrintInfo).value<platform::PrintInfo>();
        // Size and name are taken over together so that they keep describing the same paper.
        // Everything else in the format's print info stays.
        if (options.value(PLMCompileFormatUsesDefaultPaperSize).toBool()) {
            const platform::PrintInfo shared = platform::PrintInfo::sharedPrintInfo();
            info.setPaperSize(shared.paperSize());
            info.setPaperName(shared.paperName());
        }
    }
    // Whatever scale was saved, the caller gets 1.
    info.setScalingFactor(1);
    return info;
}

// Takes the paper from the saved print info and overwrites its margins with the converted ones,
// because the margins are kept apart from the print info, in the format's options or the project's
// layout file.
platform::PrintInfo PLMCompilePageSettings::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
    const QVariantMap& options, const PLMProjectPort* document, bool addTrim)
{
    platform::PrintInfo info = savedPrintInfoForCompileFormatOptions_mainDocument(options, document);
    const QVariantMap page = pageSettingsInPointsForFormatCompileOptions_mainDocument(options, document);
    info.setLeftMargin(page.value(QStringLiteral("LeftMargin")).toDouble());
    info.setRightMargin(page.value(QStringLiteral("RightMargin")).toDouble());
    info.setTopMargin(page.value(QStringLiteral("TopMargin")).toDouble());
    info.setBottomMargin(page.value(QStringLiteral("BottomMargin")).toDouble());
    info.setScalingFactor(1);
    // The trim adds 72 points to the width and to the height and leaves the margins alone: 612 x
    // 792 becomes 684 x 864.
    if (addTrim) {
        const QSizeF paper = info.paperSize();
        info.setPaperSize(QSizeF(paper.width() + 72, paper.height() + 72));
    }
    return info;
}

QVariantMap PLMCompilePageSettings::pageSettingsInPointsForFormatCompileOptions_mainDocument(
    const QVariantMap& options, const PLMProjectPort* document)
{
    using namespace plmcompilepagesettings;
    QVariantMap margins;
    qint64 units = 0;
    QSizeF paper;
    // The three lists run in parallel: the same index must stand for the same side in formatKeys,
    // projectKeys and names, so a change of order in one has to be made in all.
    const QStringList formatKeys {PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin,
        PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin};
    const QStringList projectKeys {LeftMarginKey, RightMarginKey, TopMarginKey, BottomMarginKey};
    const QStringList names {QStringLiteral("LeftMargin"), QStringLiteral("RightMargin"), QStringLiteral("TopMargin"),
        QStringLiteral("BottomMargin")};
    const bool project = options.value(PLMCompileFormatUseProjectPageSetup).toBool();
    if (project) {
        const QVariantMap attributes = projectPageLayoutAttributes(document);
        units = attributes.value(MarginUnitsKey).toLongLong();
        for (qsizetype i = 0; i < names.size(); ++i)
            margins.insert(names.at(i), attributes.value(projectKeys.at(i)));
        paper = projectPrintInfo(document).paperSize();
    } else {
        units = options.value(PLMCompileFormatPageMarginUnits).toLongLong();
        for (qsizetype i = 0; i < names.size(); ++i)
            margins.insert(names.at(i), options.value(formatKeys.at(i)));
        // The default paper option is tested first, so it overrides the size in the format's own
        // print info.
        if (options.value(PLMCompileFormatUsesDefaultPaperSize).toBool())
            paper = platform::PrintInfo::sharedPrintInfo().paperSize();
        else if (options.value(PLMCompileFormatPrintInfo).canConvert<platform::PrintInfo>())
            paper = options.value(PLMCompileFormatPrintInfo).value<platform::PrintInfo>().paperSize();
        else
            paper = platform::PrintInfo().paperSize();
    }
    QVariantMap settings {{QStringLiteral("PaperSize"), paper}};
    for (const QString& name : names) {
        // A margin that is missing falls back to 72 points, which is one inch and needs no
        // conversion. A stored 0 is a valid value and stays 0. The project's default of 2.54 cm
        // also comes to 72 points.
        const QVariant value = margins.value(name);
        settings.insert(name, value.isValid() && !value.isNull() ? pointsFrom(value, units) : 72.0);
    }
    return settings;
}

void PLMCompilePageSettings::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
    double* header, double* footer, const QVariantMap& options, quint64 type)
{
    double headerPoints = 0;
    double footerPoints = 0;
    // Other output types, and formats that use the project's page set-up, get 0 for both margins.
    // A margin missing from the options is 0 as well, unlike the page margins with their 72
    // points.
    if ((type == PLMCompileOutputType::Print || type == PLMCompileOutputType::PDF || type == PLMCompileOutputType::DOCX)
        && !options.value(PLMCompileFormatUseProjectPageSetup).toBool()) {
        const qint64 units = options.value(PLMCompileFormatPageMarginUnits).toLongLong();
        if (options.contains(PLMCompileFormatPageHeaderMargin))
            headerPoints = plmcompilepagesettings::pointsFrom(options.value(PLMCompileFormatPageHeaderMargin), units);
        if (options.contains(PLMCompileFormatPageFooterMargin))
            footerPoints = plmcompilepagesettings::pointsFrom(options.value(PLMCompileFormatPageFooterMargin), units);
    }
    // Either pointer may be null when the caller wants only one of the two values.
    if (header)
        *header = headerPoints;
    if (footer)
        *footer = footerPoints;
}
