#include "app/document/PLMDocumentPageSettings.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMPageLayoutController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/io/DocumentAttributes.h"

#include <utility>

QVariantMap PLMDocumentPageSettings::docAttributesWithPageSettingsFromAttributes(
    const PLMMainDocument& document, const QVariantMap& attributes)
{
    QVariantMap withPage = attributes;
    const platform::PrintInfo info
        = document.projectContents().printInfo.value_or(platform::PrintInfo::sharedPrintInfo());
    withPage.insert(platform::PaperSizeDocumentAttribute, info.paperSize());
    const QVariantMap layout = document.pageLayoutAttributes();
    for (const auto& [key, attribute] : {std::pair {PLMPageLayoutLeftMarginKey, platform::LeftMarginDocumentAttribute},
             std::pair {PLMPageLayoutRightMarginKey, platform::RightMarginDocumentAttribute},
             std::pair {PLMPageLayoutTopMarginKey, platform::TopMarginDocumentAttribute},
             std::pair {PLMPageLayoutBottomMarginKey, platform::BottomMarginDocumentAttribute}})
        withPage.insert(attribute, PLMPageLayoutController::marginInPoints(layout, key));
    withPage.insert(platform::ViewModeDocumentAttribute, 1);
    return withPage;
}
