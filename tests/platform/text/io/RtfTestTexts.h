#pragma once

#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QString>

// Texts that hold every attribute and value type the RTF writer knows, each character with a font and each
// paragraph with a paragraph style, as texts of the system have them.
namespace rtftesttexts {

QFont font(const QString& family, double size, bool bold = false, bool italic = false);
// Font Helvetica 12 and the paragraph style.
platform::Attributes base(const platform::ParagraphStyle& style = platform::ParagraphStyle());
platform::Attributes with(platform::Attributes attributes, std::initializer_list<platform::Attributes::Entry> extra);
void append(platform::MutableAttributedString& text, const QString& string, const platform::Attributes& attributes);

platform::AttributedString plainText(const QString& string);
platform::AttributedString characterText();
platform::AttributedString fontText();
platform::AttributedString colourText();
platform::AttributedString underlineText();
platform::AttributedString strikethroughText();
platform::AttributedString baselineText();
platform::AttributedString shadowText();
platform::AttributedString linkText();
platform::AttributedString paragraphText();
platform::AttributedString tabText();
platform::AttributedString listText();
platform::AttributedString tableText();
platform::AttributedString spanningTableText();
platform::AttributedString nestedTableText();
platform::AttributedString tableBoxText();
// Three attachments: "picture.png" with bounds, a second "picture.png", and "sketch.jpg".
platform::AttributedString attachmentText();

} // namespace rtftesttexts
