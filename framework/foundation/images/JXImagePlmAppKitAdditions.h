#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"

#include <QString>

// Images by name: the application's own first, then the image resources of a bundle. The framework's own
// images (its bundle "com.quorvane.PlmAppKit", whose resources are ":/PlmAppKit") are found this way.
namespace JXImagePlmAppKitAdditions {

inline const QString PlmAppKitBundleIdentifier = QStringLiteral("com.quorvane.PlmAppKit");

// The image registered or shipped by the application under the name; else the bundle's image resource of
// that name, loaded and registered under the name so that later look-ups find it at once (a name ending in
// "Template" makes a template image). A null image when neither has it.
JX_EXPORT platform::Image imageNamed_fromBundleWithIdentifier(const QString& name, const QString& bundleIdentifier);
JX_EXPORT platform::Image imageFromPlmAppKitNamed(const QString& name);

} // namespace JXImagePlmAppKitAdditions
