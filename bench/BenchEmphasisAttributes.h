#pragma once

// The attributes of the Markdown benchmarks' texts: plain Helvetica 12 with the default paragraph style, and the
// same in bold, italic and bold-italic for the emphasis runs.
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <array>

namespace benchemphasis {

struct EmphasisAttributes {
    platform::Attributes plain;
    std::array<platform::Attributes, 3> emphasis; // bold, italic, bold-italic
};

inline EmphasisAttributes emphasisAttributes()
{
    QFont body(QStringLiteral("Helvetica"));
    body.setPointSizeF(12);
    EmphasisAttributes result;
    result.plain = {{platform::FontAttributeName, body},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
    for (size_t kind = 0; kind < 3; ++kind) {
        QFont font = body;
        font.setBold(kind != 1);
        font.setItalic(kind != 0);
        result.emphasis[kind] = result.plain;
        result.emphasis[kind].insert(platform::FontAttributeName, font);
    }
    return result;
}

} // namespace benchemphasis
