/*
 * Tells HP printers by a word match on their name or model.
 */
#include "framework/foundation/desktop/JXPrinterAdditions.h"

#include <QPrinterInfo>
#include <QRegularExpression>

namespace JXPrinterAdditions {

bool isHPPrinter(const QString& name, const QString& type)
{
    // "HP LaserJet" matches, but "HPLaser" and "HP_Laser" do not, as letters and underscores
    // continue a word.
    static const QRegularExpression hp(QStringLiteral("\\bHP\\b"));
    return hp.match(name).hasMatch() || hp.match(type).hasMatch();
}

bool isHPPrinter(const QPrinterInfo& printer)
{
    return isHPPrinter(printer.printerName(), printer.makeAndModel());
}

} // namespace JXPrinterAdditions
