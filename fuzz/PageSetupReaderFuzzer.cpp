// Mutated page setups ("Settings/pagesetup.plist", which a synced or received project brings along) for their
// reading and the values printing takes from them (margins in points, their unit, the three fonts): no input
// may crash, hang or set off a sanitizer, and every option the page setup knows has a value after reading.
#include "FuzzSupport.h"

#include "app/document/PLMPageLayoutSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Settings/pagesetup.plist"));
    if (path.isEmpty())
        return 0;
    const QVariantMap attributes = PLMPageLayoutSettings::pageLayoutAttributesAtPath(path);
    for (const QString& key : PLMPageLayoutSettings::pageLayoutKeys()) {
        if (!attributes.contains(key))
            abort();
    }
    for (const QString& key : {PLMPageLayoutTopMarginKey, PLMPageLayoutBottomMarginKey, PLMPageLayoutLeftMarginKey,
             PLMPageLayoutRightMarginKey})
        (void)PLMPageLayoutSettings::marginInPoints(attributes, key);
    (void)PLMPageLayoutSettings::marginUnitSuffix(attributes.value(PLMPageLayoutMarginUnitsKey).toLongLong());
    (void)PLMPageLayoutSettings::printingFont(attributes);
    (void)PLMPageLayoutSettings::indexCardsFont(attributes);
    (void)PLMPageLayoutSettings::outlineFont(attributes);
    return 0;
}
