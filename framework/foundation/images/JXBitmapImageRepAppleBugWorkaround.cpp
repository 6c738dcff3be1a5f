#include "framework/foundation/images/JXBitmapImageRepAppleBugWorkaround.h"

namespace JXBitmapImageRepAppleBugWorkaround {

namespace {
bool jxSwizzledRepUsingType = false;
}

void swizzleRepresentationUsingTypeToFixAppleFadingPNGBug()
{
    // A hook, unlike an exchange of implementations, cannot be undone by a second install; still once only.
    if (jxSwizzledRepUsingType)
        return;
    platform::ImageRep::setEncodingHook(&swizzledRepresentationUsingType_properties);
    jxSwizzledRepUsingType = true;
}

bool isRepUsingTypeSwizzled()
{
    return jxSwizzledRepUsingType;
}

QByteArray swizzledRepresentationUsingType_properties(
    const platform::ImageRep& rep, platform::BitmapImageFileType type, const QVariantMap& properties)
{
    if (type == platform::BitmapImageFileType::PNG && rep.isBitmap()) {
        // A fresh bitmap of the same picture and size.
        const platform::ImageRep fresh = platform::ImageRep::bitmap(rep.pixels().copy(), rep.size());
        return fresh.platformRepresentationUsingType(type, properties);
    }
    return rep.platformRepresentationUsingType(type, properties);
}

} // namespace JXBitmapImageRepAppleBugWorkaround
