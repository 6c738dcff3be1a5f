// The slot of the maker of composition mode the program installs.
#include "app/document/PLMCompositionMode.h"

#include "app/ports/PLMInspectorWindowPort.h"

#include "app/binder/PLMFlatRTFD.h"

PLMCompositionMode::~PLMCompositionMode() = default;
PLMCompositionProject::~PLMCompositionProject() = default;

// Goes through the virtual inspectorWindowServices(), which is null in this class: the result is
// false until a subclass supplies the services.
bool PLMCompositionProject::saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
{
    PLMInspectorWindowPort* services = inspectorWindowServices();
    return services && services->saveIndexCardPictureFile(item, path);
}

bool PLMCompositionProject::saveIndexCardPictureData(
    const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
{
    PLMInspectorWindowPort* services = inspectorWindowServices();
    return services && services->saveIndexCardPictureData(item, data, filename);
}

// The reader gives a mutable text; callers get it as a plain AttributedString, or nullopt when
// nothing could be read.
std::optional<platform::AttributedString> PLMCompositionProject::textFromFlatRTFD(const QByteArray& data) const
{
    if (std::optional<platform::MutableAttributedString> text = PLMFlatRTFD::textFromFlatRTFD(data))
        return platform::AttributedString(*text);
    return std::nullopt;
}

namespace {

// A local static is built on first use, so the slot is ready even when a maker is installed during
// static initialisation. It starts as an empty std::function.
PLMCompositionModeMaker& installedCompositionModeMaker()
{
    static PLMCompositionModeMaker maker;
    return maker;
}

} // namespace

// Replaces the maker set before; an empty one clears the slot.
void setCompositionModeMaker(PLMCompositionModeMaker maker)
{
    installedCompositionModeMaker() = std::move(maker);
}

// Refers to the slot itself, so a reference kept by a caller shows a maker installed later. Test
// it before calling, as it can be empty.
const PLMCompositionModeMaker& compositionModeMaker()
{
    return installedCompositionModeMaker();
}

namespace {

PLMCompositionProjectMaker& installedCompositionProjectMaker()
{
    static PLMCompositionProjectMaker maker;
    return maker;
}

} // namespace

void setCompositionProjectMaker(PLMCompositionProjectMaker maker)
{
    installedCompositionProjectMaker() = std::move(maker);
}

std::unique_ptr<PLMCompositionProject> makeCompositionProject(PLMProjectPort& document)
{
    // Calling an empty std::function throws, so the maker is tested first and its absence gives
    // null.
    const PLMCompositionProjectMaker& maker = installedCompositionProjectMaker();
    return maker ? maker(document) : nullptr;
}
