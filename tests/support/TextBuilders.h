#pragma once

#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QString>

// Building texts as readers give them back: every character with a font and every paragraph with a
// paragraph style, fonts made the one way the RTF reader makes them.
namespace textbuilders {

QFont font(const QString& family, double size, bool bold = false, bool italic = false);
// Font Helvetica 12 and the paragraph style.
platform::Attributes base(const platform::ParagraphStyle& style = platform::ParagraphStyle());
platform::Attributes with(platform::Attributes attributes, std::initializer_list<platform::Attributes::Entry> extra);
void append(platform::MutableAttributedString& text, const QString& string, const platform::Attributes& attributes);

} // namespace textbuilders
