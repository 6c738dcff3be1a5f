#include "framework/conversion/JXPackageRTFCodec.h"

#include "framework/conversion/JXAttributedStringPlumener.h"

JXXMLRTFCodec::PackageRTF JXPackageRTFCodec::packageRTFWithStylesString(const platform::AttributedString& text) const
{
    PackageRTF rtf;
    rtf.data = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
        text, platform::Range(0, text.length()), {}, &rtf.stylesString);
    return rtf;
}

QByteArray JXPackageRTFCodec::packageRTF(const platform::AttributedString& text) const
{
    return JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(text, platform::Range(0, text.length()), {});
}

std::optional<platform::AttributedString> JXPackageRTFCodec::attributedStringFromPackageRTF(
    const QByteArray& data, const QString& stylesString) const
{
    if (data.isEmpty())
        return std::nullopt;
    QVariantMap options;
    if (!stylesString.isEmpty())
        options.insert(JXPlumenerRTFStylesStringOption, stylesString);
    return JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(data, options);
}

void JXPackageRTFCodec::install()
{
    JXXMLRTFCodec::install(std::make_shared<JXPackageRTFCodec>());
}

void JXPackageRTFCodec::ensureInstalled()
{
    if (!dynamic_cast<const JXPackageRTFCodec*>(&JXXMLRTFCodec::current()))
        install();
}
