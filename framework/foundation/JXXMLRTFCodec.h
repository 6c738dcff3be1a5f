#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// The RTF coders that the structured XML values use: the project-package RTF (the framework's dialect with
// tags for styles, notes and comments) for formatted text and text attributes, and standard RTF for the
// text-attributes container of the typed dictionary files. The project-package coder installs itself at
// start-up, so the foundation does not depend on it; until then the base class writes no package RTF and
// reads none. Standard RTF is the platform's RTF reader and writer.
class JX_EXPORT JXXMLRTFCodec {
public:
    virtual ~JXXMLRTFCodec();

    struct PackageRTF {
        QByteArray data;
        QString stylesString; // the definitions of the styles the text uses; empty when none
    };

    // The whole text as project-package RTF with its styles string (the writer called with no options).
    virtual PackageRTF packageRTFWithStylesString(const platform::AttributedString& text) const;
    // The whole text as project-package RTF without a styles string.
    virtual QByteArray packageRTF(const platform::AttributedString& text) const;
    // The text of project-package RTF, given the styles string when there is one (empty: none); nothing
    // when the data does not read.
    virtual std::optional<platform::AttributedString> attributedStringFromPackageRTF(
        const QByteArray& data, const QString& stylesString) const;

    // Standard RTF of the whole text, and back.
    virtual QByteArray RTF(const platform::AttributedString& text) const;
    virtual std::optional<platform::AttributedString> attributedStringFromRTF(const QByteArray& data) const;

    // The coder in force, and its replacement (null restores the base class).
    static const JXXMLRTFCodec& current();
    static void install(std::shared_ptr<const JXXMLRTFCodec> codec);
};
