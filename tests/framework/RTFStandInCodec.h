#pragma once

#include "framework/foundation/JXXMLRTFCodec.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

// Until the project-package RTF codec installs itself, the styles and comments files are tested with the
// platform's standard RTF standing in for it: real RTF of the text and its attributes, without the
// package's tags (so no styles string).
class RTFStandInCodec : public JXXMLRTFCodec {
public:
    PackageRTF packageRTFWithStylesString(const platform::AttributedString& text) const override
    {
        return {platform::RtfWriter::write(text), QString()};
    }
    QByteArray packageRTF(const platform::AttributedString& text) const override
    {
        return platform::RtfWriter::write(text);
    }
    std::optional<platform::AttributedString> attributedStringFromPackageRTF(
        const QByteArray& data, const QString&) const override
    {
        return platform::RtfReader::read(data);
    }
    QByteArray RTF(const platform::AttributedString& text) const override { return platform::RtfWriter::write(text); }
    std::optional<platform::AttributedString> attributedStringFromRTF(const QByteArray& data) const override
    {
        return platform::RtfReader::read(data);
    }
};

// Installs the stand-in for the scope of a test.
class UsingRTFStandInCodec {
public:
    UsingRTFStandInCodec() { JXXMLRTFCodec::install(std::make_shared<RTFStandInCodec>()); }
    ~UsingRTFStandInCodec() { JXXMLRTFCodec::install(nullptr); }
    UsingRTFStandInCodec(const UsingRTFStandInCodec&) = delete;
    UsingRTFStandInCodec& operator=(const UsingRTFStandInCodec&) = delete;
};
