/*
 * Supplies the default RTF coder and holds the one in force. The package methods answer empty
 * results here and are meant to be overridden, while standard RTF goes to the platform's reader
 * and writer.
 */
#include "JXXMLRTFCodec.h"

#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

namespace {

std::shared_ptr<const JXXMLRTFCodec>& installedCodec()
{
    // Created on first use, so install() may run during the start-up of another source file
    // without depending on initialisation order.
    static std::shared_ptr<const JXXMLRTFCodec> codec = std::make_shared<JXXMLRTFCodec>();
    return codec;
}

} // namespace

JXXMLRTFCodec::~JXXMLRTFCodec() = default;

JXXMLRTFCodec::PackageRTF JXXMLRTFCodec::packageRTFWithStylesString(const platform::AttributedString&) const
{
    return {};
}

QByteArray JXXMLRTFCodec::packageRTF(const platform::AttributedString&) const
{
    return {};
}

std::optional<platform::AttributedString> JXXMLRTFCodec::attributedStringFromPackageRTF(
    const QByteArray&, const QString&) const
{
    return std::nullopt;
}

QByteArray JXXMLRTFCodec::RTF(const platform::AttributedString& text) const
{
    return platform::RtfWriter::write(text);
}

std::optional<platform::AttributedString> JXXMLRTFCodec::attributedStringFromRTF(const QByteArray& data) const
{
    return platform::RtfReader::read(data);
}

const JXXMLRTFCodec& JXXMLRTFCodec::current()
{
    // The reference lives only as long as the installed coder, so fetch it anew instead of keeping
    // it across an install().
    return *installedCodec();
}

void JXXMLRTFCodec::install(std::shared_ptr<const JXXMLRTFCodec> codec)
{
    // Null never gets stored, which lets current() dereference without a test.
    installedCodec() = codec ? std::move(codec) : std::make_shared<JXXMLRTFCodec>();
}
