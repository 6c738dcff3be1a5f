#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/MutableAttributedString.h"

// Edits of item texts that the program's readers make after loading.
namespace JXMutableAttributedStringPlumenerPrivateMethods {

// Turns hyphenation off in every paragraph style that has it, in one editing batch.
JX_EXPORT void removeParagraphHyphenation(platform::MutableAttributedString& text);

} // namespace JXMutableAttributedStringPlumenerPrivateMethods
