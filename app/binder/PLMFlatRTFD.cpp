#include "app/binder/PLMFlatRTFD.h"

#include "framework/conversion/JXExtendedRTFReader.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FileWrapper.h"

namespace plmflatrtfd {

// The flat form of an RTFD package: a property list of its files' bytes by name, folders as nested
// dictionaries. Links are left out.
QVariantMap flatFolder(const platform::FileWrapper& folder)
{
    QVariantMap flat;
    for (auto it = folder.fileWrappers().cbegin(); it != folder.fileWrappers().cend(); ++it) {
        if (it.value()->isRegularFile())
            flat.insert(it.key(), it.value()->regularFileContents());
        else if (it.value()->isDirectory())
            flat.insert(it.key(), flatFolder(*it.value()));
    }
    return flat;
}

// Back to a package; names that are no plain file names, and nesting past a few levels, make it unreadable.
std::shared_ptr<platform::FileWrapper> folderOfFlat(const QVariantMap& flat, int depth)
{
    if (depth > 4)
        return nullptr;
    auto folder = platform::FileWrapper::directory();
    for (auto it = flat.cbegin(); it != flat.cend(); ++it) {
        const QString& name = it.key();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/'))
            return nullptr;
        std::shared_ptr<platform::FileWrapper> child;
        if (it.value().typeId() == QMetaType::QByteArray)
            child = platform::FileWrapper::regularFile(it.value().toByteArray(), name);
        else if (it.value().typeId() == QMetaType::QVariantMap)
            child = folderOfFlat(it.value().toMap(), depth + 1);
        if (!child)
            return nullptr;
        child->setPreferredFilename(name);
        folder->addFileWrapper(child);
    }
    return folder;
}

} // namespace plmflatrtfd

QByteArray PLMFlatRTFD::flatRTFDForText(const platform::AttributedString& text)
{
    const std::shared_ptr<platform::FileWrapper> package
        = JXAttributedStringAdditions::extendedRTFDFileWrapperFromRange_documentAttributes(
            text, platform::Range {0, text.length()}, {});
    return package ? platform::writeBinaryPropertyList(plmflatrtfd::flatFolder(*package)) : QByteArray();
}

std::optional<platform::MutableAttributedString> PLMFlatRTFD::textFromFlatRTFD(const QByteArray& data)
{
    const std::optional<QVariant> flat = platform::readPropertyList(data);
    if (!flat || flat->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const std::shared_ptr<platform::FileWrapper> package = plmflatrtfd::folderOfFlat(flat->toMap(), 0);
    if (!package)
        return std::nullopt;
    return JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(*package, nullptr);
}
