#pragma once

#include "platform/text/TextBlock.h"

#include <QByteArray>
#include <QColor>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// The box of a table cell or of a table (a TextBlock's settings) as RTF carries it: colours as colour
// table indexes. Standard RTF has words for a cell's width, vertical alignment, background, borders and
// padding; everything else travels in own words (prefix "plmcl" for cells, "plmtb" for tables) named
// after the setting: "w", "minw", "maxw", "h", "minh", "maxh" (dimensions), "pad", "brdr", "mar" + edge
// "l", "t", "r", "b" (layer widths), "brdrc" + edge (border colour), "bg" (background), "va" (vertical
// alignment). Measures are twips, or with "pct" appended hundredths of a percent.
struct RtfBox {
    using Measure = TextBlock::Measure;

    std::array<Measure, 6> dimensions {}; // width, min width, max width, height, min height, max height
    std::array<std::array<Measure, 4>, 3> widths {}; // padding, border, margin; edges left, top, right, bottom
    std::array<int32_t, 4> borderColors {-1, -1, -1, -1};
    int32_t background = -1;
    int32_t verticalAlignment = 0;
    // "\clwWidth" / "\clftsWidth" arrive in either order.
    int32_t pendingWidth = 0;
    int32_t pendingWidthUnit = -1;

    void applyPendingWidth();
    // Reads an own word (without its prefix); false when the name is none of them.
    bool readOwnWord(std::string_view name, int32_t value);
    void applyTo(TextBlock& block, const std::vector<QColor>& colors) const;

    // The box of a block, its colours numbered by colorIndex.
    static RtfBox fromBlock(const TextBlock& block, const std::function<int(const QColor&)>& colorIndex);
    // A cell's words: standard ones where RTF has them, own ones for the rest.
    void appendCellWords(QByteArray& out) const;
    // A table's words: its width as standard, the rest as own words.
    void appendTableWords(QByteArray& out) const;
};

} // namespace platform
