// The slot of the maker of composition mode the program installs.
#include "app/document/PLMCompositionServices.h"

#include "app/ports/PLMInspectorWindowPort.h"

#include "app/binder/PLMFlatRTFD.h"

// Virtual, so that deleting through the base pointer makeCompositionDocumentServices hands out
// also destroys the derived part.
PLMCompositionModeServices::~PLMCompositionModeServices() = default;
PLMCompositionDocumentServices::~PLMCompositionDocumentServices() = default;

bool PLMCompositionDocumentServices::saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
{
    // Asked anew at each call and not kept; without services nothing is stored and the result is
    // false.
    PLMInspectorWindowPort* services = inspectorWindowServices();
    return services && services->saveIndexCardPictureFile(item, path);
}

bool PLMCompositionDocumentServices::saveIndexCardPictureData(
    const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
{
    PLMInspectorWindowPort* services = inspectorWindowServices();
    return services && services->saveIndexCardPictureData(item, data, filename);
}

// Bytes that PLMFlatRTFD cannot read come back as nullopt, which differs from a text that is
// merely empty.
std::optional<platform::AttributedString> PLMCompositionDocumentServices::textFromFlatRTFD(const QByteArray& data) const
{
    if (std::optional<platform::MutableAttributedString> text = PLMFlatRTFD::textFromFlatRTFD(data))
        return platform::AttributedString(*text);
    return std::nullopt;
}

namespace {

// Reached only through the setter and getter below. Being a local static, it exists from the first
// call of either, whichever comes first.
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

// Returned by reference without a copy; it compares as false while no maker is installed.
const PLMCompositionModeMaker& compositionModeMaker()
{
    return installedCompositionModeMaker();
}

namespace {

// A slot of its own: installing a mode maker leaves the services maker as it was, and the other
// way round.
PLMCompositionServicesMaker& installedCompositionServicesMaker()
{
    static PLMCompositionServicesMaker maker;
    return maker;
}

} // namespace

void setCompositionServicesMaker(PLMCompositionServicesMaker maker)
{
    installedCompositionServicesMaker() = std::move(maker);
}

// Each call runs the maker again and passes ownership of the result to the caller; nothing is
// cached here. Null when no maker is installed.
std::unique_ptr<PLMCompositionDocumentServices> makeCompositionDocumentServices(PLMProjectPort& document)
{
    const PLMCompositionServicesMaker& maker = installedCompositionServicesMaker();
    return maker ? maker(document) : nullptr;
}
