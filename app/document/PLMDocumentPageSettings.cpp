/*
 * Lays the project's page geometry over the attributes of a text that is to be written out. The
 * paper comes from the project contents and the margins from the page layout attributes, each
 * reached through its own port.
 */
#include "app/document/PLMDocumentPageSettings.h"

#include "app/document/PLMPageLayoutSettings.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPrintingPort.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/io/DocumentAttributes.h"

#include "app/projectfiles/PLMProjectIndexContents.h"
#include <cmath>
#include <utility>

QVariantMap PLMDocumentPageSettings::docAttributesWithPageSettingsFromAttributes(
    const PLMProjectPort& document, const QVariantMap& attributes)
{
    // A copy, in which insert() replaces: page values win over the caller's under the same keys,
    // and the other attributes stay.
    QVariantMap withPage = attributes;
    const platform::PrintInfo info = PLMProjectModelsPort::of(document).projectContents().printInfo.value_or(
        platform::PrintInfo::sharedPrintInfo());
    withPage.insert(platform::PaperSizeDocumentAttribute, info.paperSize());
    const QVariantMap layout = PLMProjectPrintingPort::of(document).pageLayoutAttributes();
    // Pairs each page layout margin with the document attribute that receives it. With the
    // rounding, 71.99999 becomes 71999.99, then 72000, then 72.
    for (const auto& [key, attribute] : {std::pair {PLMPageLayoutLeftMarginKey, platform::LeftMarginDocumentAttribute},
             std::pair {PLMPageLayoutRightMarginKey, platform::RightMarginDocumentAttribute},
             std::pair {PLMPageLayoutTopMarginKey, platform::TopMarginDocumentAttribute},
             std::pair {PLMPageLayoutBottomMarginKey, platform::BottomMarginDocumentAttribute}})
        // Held to a thousandth of a point: 2.54 cm is 72 points, not 71.99999, which writers that truncate
        // to twentieths would make 1439 twips.
        withPage.insert(attribute, std::round(PLMPageLayoutSettings::marginInPoints(layout, key) * 1000.0) / 1000.0);
    withPage.insert(platform::ViewModeDocumentAttribute, 1);
    return withPage;
}
