#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <vector>

namespace platform {

// Stretches of texts joined into one text in a single pass: the characters copied once into one buffer and the
// runs taken over as they are, two equal ones merged where stretches meet. For the passes that rebuild a long
// text around many small edits: appended one by one, every stretch is copied out and copied in again, and the
// joined text ends up in pieces that its next whole-string read puts back together.
class PLM_PLATFORM_EXPORT JoinedAttributedString : public AttributedString {
public:
    struct Stretch {
        const AttributedString* text = nullptr;
        Range range;
    };
    // Each range must lie in its text ("NSRangeException" otherwise).
    explicit JoinedAttributedString(const std::vector<Stretch>& stretches);
};

} // namespace platform
