#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// Rewrites a PDF file as PDF/X-1a:2001 (CMYK, PDF 1.3, fonts embedded, an output intent with Ghostscript's
// CMYK profile) through Ghostscript's pdfwrite. One shared converter; its answer says whether the output is
// PDF/X, so that a caller never passes a plain copy off as one.
class PLM_EXPORT MakoPDFConverter {
public:
    static MakoPDFConverter& sharedConverter();

    // Ghostscript and its CMYK profile are installed.
    bool isAvailable() const;
    // Writes output from input; false (with a message) when the conversion could not run or failed, output
    // then being removed.
    bool convertPDFAtPath_toPDFX1aAtPath(const QString& input, const QString& output, QString* message) const;
    // The PostScript that names the PDF/X version and the output intent for pdfwrite.
    static bool writePDFX1aDefinitionToPath(const QString& path, const QString& outputProfilePath);
};
