// The slot of the maker of composition mode the program installs.
#include "app/document/PLMCompositionServices.h"

#include "app/binder/PLMFlatRTFD.h"

PLMCompositionModeServices::~PLMCompositionModeServices() = default;
PLMCompositionDocumentServices::~PLMCompositionDocumentServices() = default;

std::optional<platform::AttributedString> PLMCompositionDocumentServices::textFromFlatRTFD(const QByteArray& data) const
{
    if (std::optional<platform::MutableAttributedString> text = PLMFlatRTFD::textFromFlatRTFD(data))
        return platform::AttributedString(*text);
    return std::nullopt;
}

namespace {

PLMCompositionModeMaker& installedCompositionModeMaker()
{
    static PLMCompositionModeMaker maker;
    return maker;
}

} // namespace

void setCompositionModeMaker(PLMCompositionModeMaker maker)
{
    installedCompositionModeMaker() = std::move(maker);
}

const PLMCompositionModeMaker& compositionModeMaker()
{
    return installedCompositionModeMaker();
}
