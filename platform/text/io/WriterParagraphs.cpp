/*
 * Cuts a text into paragraphs, records the table cells around each one, and groups a run of
 * paragraphs into the cells of one table. A paragraph from paragraphFrom has no cells until
 * setStyle fills them, so cellsOfTable must come after setStyle, whose lists it reads.
 */
#include "platform/text/io/WriterParagraphs.h"

namespace platform::writerparagraphs {

Paragraph paragraphFrom(const QString& string, qsizetype position, qsizetype end)
{
    Paragraph paragraph;
    paragraph.start = position;
    qsizetype scan = position;
    while (scan < end) {
        const char16_t character = string.at(scan).unicode();
        if (character == u'\n' || character == u'\r' || character == 0x2029)
            break;
        ++scan;
    }
    paragraph.contentEnd = scan;
    if (scan < end) {
        // The look ahead stays below end: a range that ends between the two characters takes the
        // carriage return alone as its break.
        const bool crlf = string.at(scan) == u'\r' && scan + 1 < end && string.at(scan + 1) == u'\n';
        scan += crlf ? 2 : 1;
    }
    paragraph.end = scan;
    return paragraph;
}

void setStyle(Paragraph& paragraph, ParagraphStyle style)
{
    paragraph.style = std::move(style);
    paragraph.cells.clear();
    for (const std::shared_ptr<TextBlock>& block : paragraph.style.textBlocks()) {
        if (auto cell = std::dynamic_pointer_cast<TextTableBlock>(block); cell && cell->table())
            paragraph.cells.push_back(cell);
    }
}

std::vector<CellGroup> cellsOfTable(
    const std::vector<Paragraph>& paragraphs, size_t first, size_t level, size_t& tableEnd)
{
    const std::shared_ptr<TextTable> table = paragraphs[first].cells[level - 1]->table();
    std::vector<CellGroup> cells;
    size_t index = first;
    while (index < paragraphs.size() && paragraphs[index].cells.size() >= level
        && paragraphs[index].cells[level - 1]->table() == table) {
        const auto& block = paragraphs[index].cells[level - 1];
        // Blocks are compared by pointer, so just neighbouring paragraphs of the same block object
        // share a group.
        if (cells.empty() || cells.back().block != block)
            cells.push_back({block, index, index + 1});
        else
            cells.back().end = index + 1;
        ++index;
    }
    tableEnd = index;
    return cells;
}

} // namespace platform::writerparagraphs
