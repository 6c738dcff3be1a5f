#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <functional>

// Pictures of a compiled text that no writer can draw (a file too large to decode, or damaged) would drop
// out of the output without a word: each becomes the broken-picture mark, and the caller is told its name.
namespace PLMCompileUnreadablePictures {

// Whether the bytes (or the file, when the bytes are null) hold a bitmap picture that cannot be decoded
// within the platform's image memory limit. Vector pictures and files of other kinds are never unreadable.
PLM_EXPORT bool isUnreadablePicture(const QString& path, const QByteArray& bytes);

// Replaces each unreadable picture of the text with missing-picture text, first calling leftOut with each
// picture's file name and its index in the unchanged text, in text order.
PLM_EXPORT void markUnreadablePicturesInText(
    platform::MutableAttributedString& text, const std::function<void(const QString& name, qsizetype index)>& leftOut);

} // namespace PLMCompileUnreadablePictures
