#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

namespace JXAttributedStringPlumener {

// A copy in which the text of each linked comment that was put into the body (JXLinkedCommentAttributeName)
// becomes an inline annotation: when its comment has a colour, the annotation colour is that colour blended
// 70 % towards black and the linked-comment attribute goes; text of a comment without colour stays as it is.
JX_EXPORT platform::MutableAttributedString attributedStringByConvertingLinkedCommentsToAnnotations(
    const platform::AttributedString& text);

} // namespace JXAttributedStringPlumener
