#pragma once

#include "framework/AppKitExport.h"

#include <QString>

class QPrinterInfo;

// Recognising HP printers, whose handling of Courier italic the print paths work around.
namespace JXPrinterAdditions {

// True when "HP" stands as a whole word, in capitals, in the printer's name, or else in its type (make and
// model).
JX_EXPORT bool isHPPrinter(const QString& name, const QString& type);
JX_EXPORT bool isHPPrinter(const QPrinterInfo& printer);

} // namespace JXPrinterAdditions
