#pragma once

// Texts with a table of cells for the table and note tests.
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include "support/TextBuilders.h"

#include <memory>

namespace tabletexts {

// The paragraph style of a cell of the table.
inline platform::ParagraphStyle cellStyle(
    const std::shared_ptr<platform::TextTable>& table, qsizetype row, qsizetype column)
{
    platform::ParagraphStyle style;
    style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1)});
    return style;
}

// "Before\n", then a two by two table whose cells hold "A1\n", "B1\n", "A2\n", "B2\n" (row by row, each
// starting at 7, 10, 13 and 16), then "After\n".
inline platform::MutableAttributedString textWithTable()
{
    using textbuilders::append;
    using textbuilders::base;
    const auto table = std::make_shared<platform::TextTable>(2);
    platform::MutableAttributedString text;
    append(text, QStringLiteral("Before\n"), base());
    append(text, QStringLiteral("A1\n"), base(cellStyle(table, 0, 0)));
    append(text, QStringLiteral("B1\n"), base(cellStyle(table, 0, 1)));
    append(text, QStringLiteral("A2\n"), base(cellStyle(table, 1, 0)));
    append(text, QStringLiteral("B2\n"), base(cellStyle(table, 1, 1)));
    append(text, QStringLiteral("After\n"), base());
    return text;
}

inline bool inTable(const platform::AttributedString& text, qsizetype index)
{
    return !text.attribute(platform::ParagraphStyleAttributeName, index)
                .value<platform::ParagraphStyle>()
                .textBlocks()
                .isEmpty();
}

} // namespace tabletexts
