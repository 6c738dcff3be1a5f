#pragma once

#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QString>
#include <memory>
#include <vector>

// The paragraphs of a text as the HTML and RTF writers walk them, and the cells of a table among them.
namespace platform::writerparagraphs {

struct Paragraph {
    qsizetype start = 0;
    qsizetype contentEnd = 0; // before the paragraph break
    qsizetype end = 0; // after it
    ParagraphStyle style;
    std::vector<std::shared_ptr<TextTableBlock>> cells; // the table cells, outermost first
};

// The paragraph from the position (below end): its content runs up to the first line feed, carriage return or
// paragraph separator, its break after that (a carriage return and line feed are one break). No style yet.
Paragraph paragraphFrom(const QString& string, qsizetype position, qsizetype end);
// Gives the paragraph its style, and with it the table cells it lies in.
void setStyle(Paragraph& paragraph, ParagraphStyle style);

// The paragraphs of one cell of a table: [first, end).
struct CellGroup {
    std::shared_ptr<TextTableBlock> block;
    size_t first, end;
};
// The cells of the table that the paragraph at first lies in at the level (1 the outermost), in order; the
// index after the table's last paragraph goes to tableEnd.
std::vector<CellGroup> cellsOfTable(
    const std::vector<Paragraph>& paragraphs, size_t first, size_t level, size_t& tableEnd);

} // namespace platform::writerparagraphs
