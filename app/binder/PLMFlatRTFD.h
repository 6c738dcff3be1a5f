#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <optional>

// Rich text with its pictures as one block of bytes: the RTFD representation of binder drags. Only this
// program reads it, so the form is its own: a binary property list of the RTFD package's files by name,
// folders as nested dictionaries.
namespace PLMFlatRTFD {

// Empty when the text gives no package.
PLM_EXPORT QByteArray flatRTFDForText(const platform::AttributedString& text);
// Nothing for bytes that are no such package, or whose names are no plain file names.
PLM_EXPORT std::optional<platform::MutableAttributedString> textFromFlatRTFD(const QByteArray& data);

} // namespace PLMFlatRTFD
