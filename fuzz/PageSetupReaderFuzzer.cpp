// Mutated page setups ("Settings/pagesetup.plist", which a synced or received project brings along) for their
// reading and the values printing takes from them (margins in points, their unit, the three fonts): no input
// may crash, hang or set off a sanitizer, and every option the page setup knows has a value after reading.
#include "FuzzSupport.h"

#include "app/document/PLMPageLayoutController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Settings/pagesetup.plist"));
    if (path.isEmpty())
        return 0;
    const QVariantMap attributes = PLMPageLayoutController::pageLayoutAttributesAtPath(path);
    for (const QString& key : PLMPageLayoutController::pageLayoutKeys()) {
        if (!attributes.contains(key))
            abort();
    }
    for (const QString& key : {PLMPageLayoutTopMarginKey, PLMPageLayoutBottomMarginKey, PLMPageLayoutLeftMarginKey,
             PLMPageLayoutRightMarginKey})
        (void)PLMPageLayoutController::marginInPoints(attributes, key);
    (void)PLMPageLayoutController::marginUnitSuffix(attributes.value(PLMPageLayoutMarginUnitsKey).toLongLong());
    (void)PLMPageLayoutController::printingFont(attributes);
    (void)PLMPageLayoutController::indexCardsFont(attributes);
    (void)PLMPageLayoutController::outlineFont(attributes);
    return 0;
}
