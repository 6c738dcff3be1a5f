/*
 * Builds fonts, attribute sets and pieces of text for tests: base gives a starting set, with adds
 * entries to it, and append puts a string carrying the result at the end of a text.
 */
#include "support/TextBuilders.h"

#include "platform/text/AttributeNames.h"

using namespace platform;

namespace textbuilders {

QFont font(const QString& family, double size, bool bold, bool italic)
{
    QFont made(family);
    made.setPointSizeF(size);
    made.setBold(bold);
    made.setItalic(italic);
    return made;
}

Attributes base(const ParagraphStyle& style)
{
    return {{FontAttributeName, QVariant::fromValue(font(QStringLiteral("Helvetica"), 12))},
        {ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Taken by value, so one base set can serve several pieces of text.
Attributes with(Attributes attributes, std::initializer_list<Attributes::Entry> extra)
{
    for (const auto& [name, value] : extra)
        attributes.insert(name, value);
    return attributes;
}

void append(MutableAttributedString& text, const QString& string, const Attributes& attributes)
{
    text.append(AttributedString(string, attributes));
}

} // namespace textbuilders
