#pragma once

#include "app/PlumenerExport.h"

#include <QVariantMap>

class PLMProjectPort;
namespace platform {
class PrintInfo;
}

// The page settings a compile format stands for: the print info (its own or the project's page set-up),
// margins in points, and header and footer margins.
class PLM_EXPORT PLMCompilePageSettings {
public:
    PLMCompilePageSettings() = delete;

    static platform::PrintInfo savedPrintInfoForCompileFormatOptions_mainDocument(
        const QVariantMap& options, const PLMProjectPort* document);
    static platform::PrintInfo printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
        const QVariantMap& options, const PLMProjectPort* document, bool addTrim);
    // Paper size (points) under "PaperSize" (a QSizeF) and the four margins in points under "LeftMargin",
    // "RightMargin", "TopMargin" and "BottomMargin".
    static QVariantMap pageSettingsInPointsForFormatCompileOptions_mainDocument(
        const QVariantMap& options, const PLMProjectPort* document);
    static void getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        double* header, double* footer, const QVariantMap& options, quint64 type);
};
