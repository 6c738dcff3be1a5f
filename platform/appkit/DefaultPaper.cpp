/*
 * Picks a paper from the default printer if it reports a valid one, otherwise from the locale's
 * measurement system, and gives its name and size in points.
 */
#include "platform/appkit/DefaultPaper.h"

#include "platform/appkit/PrintInfo.h"

#include <QPrinterInfo>

namespace platform {

DefaultPaper defaultPaperFor(const std::optional<QPageSize>& printerPaper, const QLocale& locale)
{
    // Only the US system gives Letter, so QLocale::ImperialUKSystem gets A4, as the metric system
    // does.
    QPageSize paper = printerPaper && printerPaper->isValid()     ? *printerPaper
        : locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                  : QPageSize(QPageSize::A4);
    return {paper.name(), paper.size(QPageSize::Point)};
}

DefaultPaper systemDefaultPaper()
{
    std::optional<QPageSize> printerPaper;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull())
        printerPaper = printer.defaultPageSize();
    return defaultPaperFor(printerPaper, QLocale::system());
}

void applySystemDefaultPaperToSharedPrintInfo()
{
    PrintInfo::fillSharedPaperFromSystemOnFirstUse();
}

} // namespace platform
