#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The settings of PDF output's filter: smaller files (images recompressed as JPEG and scaled) and PDF/X-3
// conversion (on the basis of a PDF/X-3 template filter, with bleed and trim boxes and flattened
// transparency). They are kept as a filter file (an XML property list) and, since this platform has no
// filter facility of its own, given to Ghostscript's pdfwrite as the same settings.
class JX_EXPORT JXPDFQuartzFilter {
public:
    JXPDFQuartzFilter() = default;

    bool convertsToPDFX3() const { return m_convertsToPDFX3; }
    void setConvertsToPDFX3(bool converts) { m_convertsToPDFX3 = converts; }
    bool reducesFileSize() const { return m_reducesFileSize; }
    void setReducesFileSize(bool reduces) { m_reducesFileSize = reduces; }
    bool addsBleedBox() const { return m_addsBleedBox; }
    void setAddsBleedBox(bool adds) { m_addsBleedBox = adds; }
    bool addsTrimBox() const { return m_addsTrimBox; }
    void setAddsTrimBox(bool adds) { m_addsTrimBox = adds; }
    bool flattensTransparency() const { return m_flattensTransparency; }
    void setFlattensTransparency(bool flattens) { m_flattensTransparency = flattens; }
    bool usesImageScaleInterpolation() const { return m_usesImageScaleInterpolation; }
    void setUsesImageScaleInterpolation(bool uses) { m_usesImageScaleInterpolation = uses; }
    // The filter's name ("PDF Quartz Filter" when empty).
    QString filterName() const { return m_filterName; }
    void setFilterName(const QString& name) { m_filterName = name; }
    // Dots per inch of images and of flattened transparency; used only above 0.
    double imageResolution() const { return m_imageResolution; }
    void setImageResolution(double resolution) { m_imageResolution = resolution; }
    // JPEG quality from 0 (smallest) to 1 (best).
    double imageCompressionQualityFactor() const { return m_imageCompressionQualityFactor; }
    void setImageCompressionQualityFactor(double factor) { m_imageCompressionQualityFactor = factor; }
    double imageScaleFactor() const { return m_imageScaleFactor; }
    void setImageScaleFactor(double factor) { m_imageScaleFactor = factor; }
    qint64 maxImageSize() const { return m_maxImageSize; }
    void setMaxImageSize(qint64 size) { m_maxImageSize = size; }
    qint64 minImageSize() const { return m_minImageSize; }
    void setMinImageSize(qint64 size) { m_minImageSize = size; }
    // The PDF/X-3 template filter file; when empty the program's resource "PDFX-3.qfilter", else the one this
    // library brings.
    QString pdfxQuartzFilterPath() const { return m_pdfxQuartzFilterPath; }
    void setPdfxQuartzFilterPath(const QString& path) { m_pdfxQuartzFilterPath = path; }

    // The filter as a property list; empty when neither conversion is asked for or the template cannot be
    // read.
    QVariantMap quartzFilterDict() const;
    // Writes the filter as an XML property list, atomically; false when there is nothing to write or the
    // write fails (the file is then left as it was).
    bool writeQuartzFilterToPath(const QString& path) const;

    // The Ghostscript (pdfwrite) arguments that rewrite input as output with the same settings: JPEG images
    // of the quality, downsampled to the resolution, and with PDF/X-3 the -dPDFX mode in CMYK with the
    // definition file given (see writePDFXDefinitionToPath), which may read the output profile. Empty when
    // neither conversion is asked for.
    QStringList ghostscriptArguments(const QString& inputPath, const QString& outputPath,
        const QString& pdfxDefinitionPath = {}, const QString& outputProfilePath = {}) const;
    // Writes the PostScript definition of PDF/X-3 that pdfwrite reads: the title and the output intent with
    // the CMYK ICC profile at outputProfilePath. False when it cannot be written.
    static bool writePDFXDefinitionToPath(const QString& path, const QString& outputProfilePath, const QString& title);
    // The CMYK profile Ghostscript comes with, or empty.
    static QString defaultOutputProfilePath();
    // The Ghostscript program, or empty when it is not installed.
    static QString ghostscriptPath();

private:
    bool m_convertsToPDFX3 = false;
    bool m_reducesFileSize = false;
    bool m_addsBleedBox = true;
    bool m_addsTrimBox = true;
    bool m_flattensTransparency = true;
    bool m_usesImageScaleInterpolation = true;
    QString m_filterName;
    double m_imageResolution = 0;
    double m_imageCompressionQualityFactor = 0;
    double m_imageScaleFactor = 0;
    qint64 m_maxImageSize = 0;
    qint64 m_minImageSize = 0;
    QString m_pdfxQuartzFilterPath;
};
