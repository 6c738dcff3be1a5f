#pragma once

#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "support/TextBuilders.h"

#include <QFont>
#include <QString>

// Texts that hold every attribute and value type the RTF writer knows, each character with a font and each
// paragraph with a paragraph style, as texts of the system have them.
namespace rtftesttexts {

using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;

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
