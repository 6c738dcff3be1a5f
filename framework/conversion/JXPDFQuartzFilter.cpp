/*
 * Describes a PDF conversion, to PDF/X-3, to a smaller file or both, in two independent forms: a
 * Quartz filter property list and an argument list for Ghostscript. Both are built from the same
 * member settings, and both come out empty when neither conversion is switched on. For PDF/X-3
 * through Ghostscript, the definition file has to be written first, and its path and the profile
 * path are then passed to ghostscriptArguments.
 */
#include "framework/conversion/JXPDFQuartzFilter.h"

#include "platform/foundation/FileWriting.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourceBundle.h"

#include <QFile>
#include <QStandardPaths>
#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace pdffilter {

// An empty path, an unreadable file and a property list whose top level is not a dictionary all
// give an empty map, which quartzFilterDict takes as a failure.
QVariantMap templateDictionary(const QString& path)
{
    if (path.isEmpty())
        return {};
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    if (!read || read->metaType().id() != QMetaType::QVariantMap)
        return {};
    return read->toMap();
}

// A template in the main bundle takes precedence over the one built in as a Qt resource. An empty
// result means neither exists.
QString defaultTemplatePath()
{
    const QString program
        = platform::ResourceBundle::mainBundle().pathForResource(QStringLiteral("PDFX-3"), QStringLiteral("qfilter"));
    if (!program.isEmpty())
        return program;
    const QString library = QStringLiteral(":/PlmAppKit/PDFX-3.qfilter");
    return QFile::exists(library) ? library : QString();
}

// A PostScript string literal of the text (backslashes, parentheses escaped).
QString postScriptString(const QString& text)
{
    QString escaped = text;
    // Backslashes have to come first. Done last, this step would double the ones put before
    // parentheses, and the parentheses would count as delimiters again. With this order "Plan
    // (v2)" becomes "(Plan \(v2\))".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('('), QStringLiteral("\\("));
    escaped.replace(QLatin1Char(')'), QStringLiteral("\\)"));
    return QLatin1Char('(') + escaped + QLatin1Char(')');
}

} // namespace pdffilter

// With PDF/X-3 on, the template is the base and its other keys survive; without it, the dictionary
// is built from nothing. Name and Domains are replaced in either case.
QVariantMap JXPDFQuartzFilter::quartzFilterDict() const
{
    if (!m_convertsToPDFX3 && !m_reducesFileSize)
        return {};
    QVariantMap filter;
    if (m_convertsToPDFX3) {
        const QString path
            = m_pdfxQuartzFilterPath.isEmpty() ? pdffilter::defaultTemplatePath() : m_pdfxQuartzFilterPath;
        filter = pdffilter::templateDictionary(path);
        // No PDF/X-3 filter is made without a template, even if file size reduction is also on.
        if (filter.isEmpty())
            return {};
    } else {
        filter.insert(QStringLiteral("FilterType"), qint64(1));
    }
    filter.insert(QStringLiteral("Name"), m_filterName.isEmpty() ? QStringLiteral("PDF Quartz Filter") : m_filterName);
    QVariantMap domains {{QStringLiteral("Applications"), true}};
    if (m_reducesFileSize)
        domains.insert(QStringLiteral("Printing"), true);
    filter.insert(QStringLiteral("Domains"), domains);

    // toMap returns a copy, here and for the settings below, so each changed map has to be
    // inserted into its parent again. For a filter without a template this starts out empty.
    QVariantMap filterData = filter.value(QStringLiteral("FilterData")).toMap();
    if (m_convertsToPDFX3) {
        QVariantMap settings = filterData.value(QStringLiteral("PDF/X-3 Settings")).toMap();
        settings.insert(QStringLiteral("AddBleedBox"), m_addsBleedBox);
        settings.insert(QStringLiteral("AddTrimBox"), m_addsTrimBox);
        settings.insert(QStringLiteral("FlattenTransparency"), m_flattensTransparency);
        // The resolution is given twice, as a list of two equal numbers. Otherwise the key is
        // removed, since the template may bring a value of its own that would contradict the
        // settings.
        if (m_flattensTransparency && m_imageResolution > 0)
            settings.insert(
                QStringLiteral("FlattenTransparencyResolution"), QVariantList {m_imageResolution, m_imageResolution});
        else
            settings.remove(QStringLiteral("FlattenTransparencyResolution"));
        filterData.insert(QStringLiteral("PDF/X-3 Settings"), settings);
    }
    if (m_reducesFileSize) {
        QVariantMap scale;
        // Zero or less means not set for the resolution and the scale factor, so their keys are
        // left out; the size limits are written whatever their value.
        if (m_imageResolution > 0)
            scale.insert(QStringLiteral("ImageResolution"), m_imageResolution);
        if (m_imageScaleFactor > 0)
            scale.insert(QStringLiteral("ImageScaleFactor"), m_imageScaleFactor);
        scale.insert(QStringLiteral("ImageScaleInterpolate"), m_usesImageScaleInterpolation);
        scale.insert(QStringLiteral("ImageSizeMax"), m_maxImageSize);
        scale.insert(QStringLiteral("ImageSizeMin"), m_minImageSize);
        const QVariantMap imageSettings {{QStringLiteral("ImageCompression"), QStringLiteral("ImageJPEGCompress")},
            {QStringLiteral("Compression Quality"), m_imageCompressionQualityFactor},
            {QStringLiteral("ImageScaleSettings"), scale}, {QStringLiteral("MonoImageScaleSettings"), scale}};
        const QVariantMap documentSettings {
            {QStringLiteral("CustomLHSCorrection"), QVariantList {qint64(8), qint64(8), qint64(8)}}};
        // This replaces the template's whole "ColorSettings" entry, while other entries of the
        // filter data, such as the PDF/X-3 settings, stay.
        filterData.insert(QStringLiteral("ColorSettings"),
            QVariantMap {{QStringLiteral("ImageSettings"), imageSettings},
                {QStringLiteral("DocumentColorSettings"), documentSettings}});
    }
    filter.insert(QStringLiteral("FilterData"), filterData);
    return filter;
}

bool JXPDFQuartzFilter::writeQuartzFilterToPath(const QString& path) const
{
    if (!m_convertsToPDFX3 && !m_reducesFileSize)
        return false;
    // Nothing is written until the dictionary and its XML form both exist, so a failure up to
    // there leaves an existing file at the path as it was.
    const QVariantMap filter = quartzFilterDict();
    if (filter.isEmpty())
        return false;
    const QByteArray data = platform::writeXMLPropertyList(filter);
    if (data.isEmpty())
        return false;
    return platform::writeDataToFileAtomically(data, path);
}

// Order matters in the result: switches first, then PostScript code after "-c", then the
// definition file, and the input last, so that everything is in effect when its pages are
// processed. The Quartz template is not needed here.
QStringList JXPDFQuartzFilter::ghostscriptArguments(const QString& inputPath, const QString& outputPath,
    const QString& pdfxDefinitionPath, const QString& outputProfilePath) const
{
    if (!m_convertsToPDFX3 && !m_reducesFileSize)
        return {};
    QStringList arguments {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOutputFile=") + outputPath};
    // The definition file reads the profile, which SAFER allows only where permitted.
    if (m_convertsToPDFX3 && !outputProfilePath.isEmpty())
        arguments << QStringLiteral("--permit-file-read=") + outputProfilePath;
    QString distillerParameters;
    if (m_reducesFileSize) {
        const QString downsampleType
            = m_usesImageScaleInterpolation ? QStringLiteral("/Bicubic") : QStringLiteral("/Subsample");
        for (const QString& kind : {QStringLiteral("Color"), QStringLiteral("Gray"), QStringLiteral("Mono")}) {
            // Without a positive resolution no downsampling switches are passed and Ghostscript's
            // defaults apply. Ghostscript gets a whole number, so 149.6 becomes 150; the threshold
            // of 1.0 lets images only slightly above that resolution be reduced too.
            if (m_imageResolution > 0) {
                arguments
                    << QStringLiteral("-dDownsample%1Images=true").arg(kind)
                    << QStringLiteral("-d%1ImageResolution=%2").arg(kind).arg(qint64(std::lround(m_imageResolution)))
                    << QStringLiteral("-d%1ImageDownsampleThreshold=1.0").arg(kind)
                    << QStringLiteral("-d%1ImageDownsampleType=%2").arg(kind, downsampleType);
            }
        }
        // Automatic filter choice has to be off, or pdfwrite could pick another filter than the
        // JPEG one named here.
        arguments << QStringLiteral("-dAutoFilterColorImages=false") << QStringLiteral("-dAutoFilterGrayImages=false")
                  << QStringLiteral("-dColorImageFilter=/DCTEncode") << QStringLiteral("-dGrayImageFilter=/DCTEncode");
        // JPEG quality as the DCT quantisation factor: 0.15 at the best quality, 2.4 at the least.
        const double quality = std::clamp(m_imageCompressionQualityFactor, 0.0, 1.0);
        // A higher factor means coarser JPEG quantisation, so the scale runs against the quality:
        // 0.8 gives 0.15 + 0.2 * 2.25 = 0.60. Values outside 0 to 1 were clamped above.
        const QString qFactor = QString::number(0.15 + (1.0 - quality) * 2.25, 'f', 2);
        const QString dictionary
            = QStringLiteral("<< /QFactor %1 /Blend 1 /HSamples [1 1 1 1] /VSamples [1 1 1 1] >>").arg(qFactor);
        // These are nested dictionaries, which a "-d" switch cannot express, hence PostScript code
        // run through "-c". Both places marked %1 receive the same dictionary.
        distillerParameters
            = QStringLiteral("<< /ColorImageDict %1 /GrayImageDict %1 >> setdistillerparams").arg(dictionary);
    }
    if (m_convertsToPDFX3) {
        // The output intent is a CMYK profile, so colours are converted to CMYK.
        arguments << QStringLiteral("-dPDFX") << QStringLiteral("-dCompatibilityLevel=1.3")
                  << QStringLiteral("-sColorConversionStrategy=CMYK")
                  << QStringLiteral("-sProcessColorModel=DeviceCMYK");
        if (m_flattensTransparency)
            arguments << QStringLiteral("-dHaveTransparency=false");
    }
    // Ghostscript reads what follows "-c" as PostScript up to the next switch. The "-f" added
    // below ends it; without that, the input path would be taken as code.
    if (!distillerParameters.isEmpty())
        arguments << QStringLiteral("-c") << distillerParameters;
    if (m_convertsToPDFX3 && !pdfxDefinitionPath.isEmpty())
        arguments << QStringLiteral("-f") << pdfxDefinitionPath;
    else if (!distillerParameters.isEmpty())
        arguments << QStringLiteral("-f");
    arguments << inputPath;
    return arguments;
}

// Writes the PostScript prologue that embeds the output profile and names it as the PDF/X output
// intent. The same profile path should go to ghostscriptArguments, which permits Ghostscript to
// read it.
bool JXPDFQuartzFilter::writePDFXDefinitionToPath(
    const QString& path, const QString& outputProfilePath, const QString& title)
{
    // The /N 4 entry states four colour components, so the profile has to be a CMYK one. Both
    // texts are filled in by a single arg call; with two chained calls, a "%2" inside the path
    // would be replaced by the title.
    const QString definition
        = QStringLiteral(
            "%!\n"
            "/ICCProfile %1 def\n"
            "[ /Title %2 /Trapped /False /DOCINFO pdfmark\n"
            "[ /_objdef {icc_PDFX} /type /stream /OBJ pdfmark\n"
            "[ {icc_PDFX} << /N 4 >> /PUT pdfmark\n"
            "[ {icc_PDFX} ICCProfile (r) file /PUT pdfmark\n"
            "[ /_objdef {OutputIntent_PDFX} /type /dict /OBJ pdfmark\n"
            "[ {OutputIntent_PDFX} << /Type /OutputIntent /S /GTS_PDFX /OutputCondition (Commercial and specialty "
            "printing) /Info (none) /OutputConditionIdentifier (CGATS TR001) /RegistryName (http://www.color.org) "
            "/DestOutputProfile {icc_PDFX} >> /PUT pdfmark\n"
            "[ {Catalog} << /OutputIntents [ {OutputIntent_PDFX} ] >> /PUT pdfmark\n")
              .arg(pdffilter::postScriptString(outputProfilePath), pdffilter::postScriptString(title));
    return platform::writeDataToFileAtomically(definition.toUtf8(), path);
}

// Empty when the profile is not installed at this place.
QString JXPDFQuartzFilter::defaultOutputProfilePath()
{
    const QString path = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    return QFile::exists(path) ? path : QString();
}

// Searches the directories of the PATH variable; empty when there is no such executable.
QString JXPDFQuartzFilter::ghostscriptPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("gs"));
}
