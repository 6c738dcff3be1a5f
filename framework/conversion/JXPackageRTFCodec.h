#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXXMLRTFCodec.h"

// The project-package RTF codec as the coder of the XML layer's RTF values: formatted text is written as a
// main text without project path (its styles string kept in the value), and read with the styles string
// alone.
class JX_EXPORT JXPackageRTFCodec : public JXXMLRTFCodec {
public:
    PackageRTF packageRTFWithStylesString(const platform::AttributedString& text) const override;
    QByteArray packageRTF(const platform::AttributedString& text) const override;
    std::optional<platform::AttributedString> attributedStringFromPackageRTF(
        const QByteArray& data, const QString& stylesString) const override;

    // Makes this codec the XML layer's coder; the program calls it once at start-up, before any project
    // file is read.
    static void install();
    // Installs it unless it is the coder already: for texts whose comments travel as package RTF in XML.
    static void ensureInstalled();
};
