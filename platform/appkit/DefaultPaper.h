#pragma once

#include "platform/PlatformExport.h"

#include <QLocale>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace platform {

// The paper a new page setup starts with: the default printer's, else the locale's (Letter where the locale
// measures in US units, A4 elsewhere).
struct DefaultPaper {
    QString name;
    QSizeF sizeInPoints;
};

PLM_PLATFORM_EXPORT DefaultPaper defaultPaperFor(const std::optional<QPageSize>& printerPaper, const QLocale& locale);
// The default printer's paper (none without a printer) and the system locale.
PLM_PLATFORM_EXPORT DefaultPaper systemDefaultPaper();
// Gives the shared print info the system's default paper unless it names a paper already (at launch), when it
// is first read.
PLM_PLATFORM_EXPORT void applySystemDefaultPaperToSharedPrintInfo();

} // namespace platform
