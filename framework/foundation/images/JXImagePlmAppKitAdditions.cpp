/*
 * Finds an image by name, trying the already known names first and then a bundle's resources, and
 * registers what it loads. The framework's bundle is registered on the first look-up, before any
 * bundle is searched.
 */
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"

#include "platform/foundation/ResourceBundle.h"

namespace JXImagePlmAppKitAdditions {

namespace namedimages {

void registerFrameworkBundle()
{
    // A function-local static is initialised once, even with several threads calling, so later
    // calls cost next to nothing. A bundle already present under the identifier is left in place.
    static const bool registered = [] {
        if (!platform::ResourceBundle::bundleWithIdentifier(PlmAppKitBundleIdentifier))
            platform::ResourceBundle::registerBundle(PlmAppKitBundleIdentifier, QStringLiteral(":/PlmAppKit"));
        return true;
    }();
    (void)registered;
}

} // namespace namedimages

platform::Image imageNamed_fromBundleWithIdentifier(const QString& name, const QString& bundleIdentifier)
{
    namedimages::registerFrameworkBundle();
    if (name.isEmpty())
        return {};
    const platform::Image known = platform::Image::imageNamed(name);
    if (!known.isNull())
        return known;
    const std::optional<platform::ResourceBundle> bundle
        = platform::ResourceBundle::bundleWithIdentifier(bundleIdentifier);
    if (!bundle)
        return {};
    const QString path = bundle->pathForImageResource(name);
    if (path.isEmpty())
        return {};
    platform::Image image = platform::Image::fromFile(path);
    if (image.isNull())
        return {};
    // The suffix test is case-sensitive: "GearTemplate" becomes a template image, "Geartemplate"
    // does not.
    image.setTemplate(name.endsWith(QStringLiteral("Template")));
    // Registered, later look-ups find it at once; when the name is taken meanwhile, the image is still answered.
    image.setName(name);
    return image;
}

platform::Image imageFromPlmAppKitNamed(const QString& name)
{
    return imageNamed_fromBundleWithIdentifier(name, PlmAppKitBundleIdentifier);
}

} // namespace JXImagePlmAppKitAdditions
