#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ImageRep.h"

// The PNG encoding hook: installed once at start-up, it puts its own encoding in front of the platform's
// for every bitmap representation, making PNG data from a fresh bitmap of the same picture. It was a remedy
// for a fading encoder on another platform; here it changes nothing in the pixels and is kept so that the
// start-up sequence and the bitmap form behave as designed.
namespace JXBitmapImageRepAppleBugWorkaround {

// Installs the hook; later calls change nothing.
JX_EXPORT void swizzleRepresentationUsingTypeToFixAppleFadingPNGBug();
JX_EXPORT bool isRepUsingTypeSwizzled();
JX_EXPORT QByteArray swizzledRepresentationUsingType_properties(
    const platform::ImageRep& rep, platform::BitmapImageFileType type, const QVariantMap& properties);

} // namespace JXBitmapImageRepAppleBugWorkaround
