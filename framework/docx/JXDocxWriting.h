#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"

#include <QString>
#include <QVariantMap>
#include <functional>

// The entry point of the framework's own DOCX writer. The writer registers itself here; until one is
// registered a write fails with an error that says so, and callers fall back as they would on any failure.
namespace JXDocxWriting {

using Writer = std::function<bool(const platform::AttributedString& text, const QString& path,
    const QVariantMap& attributes, platform::Error* error)>;

// Replaces the writer (an empty function removes it); answers the one it replaced.
JX_EXPORT Writer setWriter(Writer writer);
JX_EXPORT bool hasWriter();
// Writes the text as a DOCX package at the path with the settings of the document attributes.
JX_EXPORT bool writeToDocxAtURL_attributes_error(
    const platform::AttributedString& text, const QString& path, const QVariantMap& attributes, platform::Error* error);

} // namespace JXDocxWriting
