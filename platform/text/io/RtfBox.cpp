/*
 * Translates the box properties of a table or cell (dimensions, padding, border and margin widths,
 * colours, vertical alignment) between a TextBlock and RTF control words. For reading, readOwnWord
 * and applyPendingWidth gather values into an RtfBox, and applyTo then puts them on a block. For
 * writing, fromBlock fills an RtfBox, and appendCellWords or appendTableWords turns it into words.
 * Standard RTF words are used where the code has one for the value; the rest goes out as own words
 * starting with "plmcl" or "plmtb", whose remaining names are the ones readOwnWord accepts. Both
 * directions share the name tables below, so what is written can be read back.
 */
#include "platform/text/io/RtfBox.h"

#include <cmath>

namespace platform {

namespace rtfbox {

// Position matters: entry i here names Dimensions[i] and is also the slot in RtfBox::dimensions,
// so both arrays must keep the same order. Slot 0 has to stay the width, which is handled
// separately.
constexpr const char* DimensionNames[6] = {"w", "minw", "maxw", "h", "minh", "maxh"};
constexpr TextBlock::Dimension Dimensions[6]
    = {TextBlock::Dimension::Width, TextBlock::Dimension::MinimumWidth, TextBlock::Dimension::MaximumWidth,
        TextBlock::Dimension::Height, TextBlock::Dimension::MinimumHeight, TextBlock::Dimension::MaximumHeight};
// The layer number is the first index into widths: 0 padding, 1 border, 2 margin. The writers use
// these numbers directly.
constexpr const char* LayerNames[3] = {"pad", "brdr", "mar"};
constexpr TextBlock::Layer Layers[3] = {TextBlock::Layer::Padding, TextBlock::Layer::Border, TextBlock::Layer::Margin};
// The edge number, 0 left, 1 top, 2 right, 3 bottom, indexes Edges, borderColors, the second level
// of widths and the word tables below. Reordering one of them means reordering all.
constexpr char EdgeLetters[4] = {'l', 't', 'r', 'b'};
constexpr TextBlock::Edge Edges[4]
    = {TextBlock::Edge::MinX, TextBlock::Edge::MinY, TextBlock::Edge::MaxX, TextBlock::Edge::MaxY};
// RTF lists cell borders top, left, bottom, right.
constexpr int BorderOrder[4] = {1, 0, 3, 2};
constexpr const char* BorderWords[4] = {"\\clbrdrl", "\\clbrdrt", "\\clbrdrr", "\\clbrdrb"};
constexpr const char* PaddingWords[4] = {"\\clpadl", "\\clpadt", "\\clpadr", "\\clpadb"};
constexpr const char* PaddingUnitWords[4] = {"\\clpadfl3", "\\clpadft3", "\\clpadfr3", "\\clpadfb3"};

// Gives -1 for a letter that names no edge; callers must test for it before using the result as an
// index.
int edgeIndex(char letter)
{
    for (int edge = 0; edge < 4; ++edge) {
        if (EdgeLetters[edge] == letter)
            return edge;
    }
    return -1;
}

// Own words carry twentieths of a point, or hundredths of a percent: 150 becomes 7.5 points, and
// 1250 with percentage set becomes 12.5 percent.
TextBlock::Measure measure(int32_t value, bool percentage)
{
    if (percentage)
        return {value / 100.0, TextBlock::ValueType::Percentage};
    return {value / 20.0, TextBlock::ValueType::Absolute};
}

// Inverse of measure(), rounded to the nearest whole unit because RTF parameters are integers:
// 1.03 points is 20.6, written as 21.
int32_t encoded(const TextBlock::Measure& measure)
{
    return int32_t(std::lround(measure.value * (measure.type == TextBlock::ValueType::Percentage ? 100.0 : 20.0)));
}

// Zero counts as not set whatever its type, so an explicit zero is not told apart from a missing
// value.
bool isSet(const TextBlock::Measure& measure)
{
    return measure.value != 0;
}

// Prefix "plmcl", name "padl" and value 100 give "\plmclpadl100". No delimiter follows the number,
// so only another control word, a brace or a space may come directly after it.
void appendWord(QByteArray& out, const char* prefix, const QByteArray& name, int32_t value)
{
    out.append('\\');
    out.append(prefix);
    out.append(name);
    out.append(QByteArray::number(value));
}

// The "pct" suffix is the only record of the value type; readOwnWord strips it again to choose the
// scale.
void appendOwnMeasure(QByteArray& out, const char* prefix, const QByteArray& name, const TextBlock::Measure& measure)
{
    appendWord(out, prefix, measure.type == TextBlock::ValueType::Percentage ? name + "pct" : name, encoded(measure));
}

// The width as the standard words say it (unit 3 twips, 2 fiftieths of a percent), the other dimensions
// as own words.
void appendWidthAndDimensions(QByteArray& out, const char* unitWord, const char* widthWord, const char* prefix,
    const std::array<TextBlock::Measure, 6>& dimensions)
{
    const TextBlock::Measure& width = dimensions[0];
    if (isSet(width)) {
        const bool absolute = width.type == TextBlock::ValueType::Absolute;
        out.append(unitWord);
        out.append(absolute ? "3" : "2");
        out.append(widthWord);
        // Percent widths use a different scale here than in own words: 50 percent is 2500, where
        // encoded() would give 5000.
        out.append(QByteArray::number(absolute ? qlonglong(encoded(width)) : qlonglong(std::lround(width.value * 50))));
    }
    for (int index = 1; index < 6; ++index) {
        if (isSet(dimensions[size_t(index)]))
            appendOwnMeasure(out, prefix, DimensionNames[index], dimensions[size_t(index)]);
    }
}

} // namespace rtfbox

// Unit and number come from separate words, so they are combined only here: 2880 with unit 3 is
// 144 points, 2500 with unit 2 is 50 percent. Any other unit clears the width, including one set
// earlier by readOwnWord.
void RtfBox::applyPendingWidth()
{
    if (pendingWidthUnit == 3)
        dimensions[0] = {pendingWidth / 20.0, TextBlock::ValueType::Absolute};
    else if (pendingWidthUnit == 2)
        dimensions[0] = {pendingWidth / 50.0, TextBlock::ValueType::Percentage};
    else
        dimensions[0] = {};
}

// Expects the name without its prefix and returns false, changing nothing, if it is not
// recognised. For example, "padtpct" with 1250 loses its suffix, matches layer 0 and edge 1, and
// stores 12.5 percent as top padding.
bool RtfBox::readOwnWord(std::string_view name, int32_t value)
{
    using namespace rtfbox;
    bool percentage = false;
    if (name.size() > 3 && name.substr(name.size() - 3) == "pct") {
        percentage = true;
        name.remove_suffix(3);
    }
    for (int index = 0; index < 6; ++index) {
        if (name == DimensionNames[index]) {
            dimensions[size_t(index)] = measure(value, percentage);
            return true;
        }
    }
    // Colours and alignment are plain numbers, so a "pct" form of them is refused.
    if (name.size() == 6 && name.substr(0, 5) == "brdrc" && !percentage) {
        const int edge = edgeIndex(name[5]);
        if (edge < 0)
            return false;
        borderColors[size_t(edge)] = value;
        return true;
    }
    for (int layer = 0; layer < 3; ++layer) {
        const std::string_view layerName = LayerNames[layer];
        if (name.size() == layerName.size() + 1 && name.substr(0, layerName.size()) == layerName) {
            const int edge = edgeIndex(name.back());
            if (edge < 0)
                return false;
            widths[size_t(layer)][size_t(edge)] = measure(value, percentage);
            return true;
        }
    }
    if (name == "bg" && !percentage) {
        background = value;
        return true;
    }
    if (name == "va" && !percentage) {
        // Clamped because applyTo casts the number to the enum without a check.
        verticalAlignment = std::clamp(value, 0, 3);
        return true;
    }
    return false;
}

// Overwrites every property of the block, including those still unset here, so earlier settings on
// the block do not survive.
void RtfBox::applyTo(TextBlock& block, const std::vector<QColor>& colors) const
{
    using namespace rtfbox;
    // Indexes of zero or below and those past the end of the table give an invalid QColor, meaning
    // no colour. The sign is tested first, since a negative number cast to size_t would become
    // huge.
    const auto color
        = [&](int32_t index) { return index > 0 && size_t(index) < colors.size() ? colors[size_t(index)] : QColor(); };
    for (int index = 0; index < 6; ++index)
        block.setValue(dimensions[size_t(index)].value, dimensions[size_t(index)].type, Dimensions[index]);
    for (int layer = 0; layer < 3; ++layer) {
        for (int edge = 0; edge < 4; ++edge) {
            const Measure& width = widths[size_t(layer)][size_t(edge)];
            block.setWidth(width.value, width.type, Layers[layer], Edges[edge]);
        }
    }
    for (int edge = 0; edge < 4; ++edge)
        block.setBorderColor(color(borderColors[size_t(edge)]), Edges[edge]);
    block.setBackgroundColor(color(background));
    block.setVerticalAlignment(TextBlock::VerticalAlignment(verticalAlignment));
}

// colorIndex is called only for valid colours; -1 stands for none. The writers emit only indexes
// above 0, so it must return at least 1 for a colour to be kept.
RtfBox RtfBox::fromBlock(const TextBlock& block, const std::function<int(const QColor&)>& colorIndex)
{
    using namespace rtfbox;
    RtfBox box;
    for (int index = 0; index < 6; ++index)
        box.dimensions[size_t(index)] = block.value(Dimensions[index]);
    for (int layer = 0; layer < 3; ++layer) {
        for (int edge = 0; edge < 4; ++edge)
            box.widths[size_t(layer)][size_t(edge)] = block.width(Layers[layer], Edges[edge]);
    }
    for (int edge = 0; edge < 4; ++edge) {
        const QColor color = block.borderColor(Edges[edge]);
        box.borderColors[size_t(edge)] = color.isValid() ? colorIndex(color) : -1;
    }
    box.background = block.backgroundColor().isValid() ? colorIndex(block.backgroundColor()) : -1;
    box.verticalAlignment = int32_t(block.verticalAlignment());
    return box;
}

void RtfBox::appendCellWords(QByteArray& out) const
{
    using namespace rtfbox;
    static const char* const AlignmentWords[4] = {"\\clvertalt", "\\clvertalc", "\\clvertalb", "\\clvertalb"};
    out.append(AlignmentWords[std::clamp(verticalAlignment, 0, 3)]);
    // The standard words offer no fourth alignment, so 3 is written as bottom plus an own word
    // that keeps the exact value.
    if (verticalAlignment == 3)
        out.append("\\plmclva3");
    if (background > 0)
        appendWord(out, "", "clcbpat", background);
    for (const int edge : BorderOrder) {
        const Measure& width = widths[1][size_t(edge)];
        // A border with a colour but no width is still written, so that its colour is not lost.
        if (!isSet(width) && borderColors[size_t(edge)] <= 0)
            continue;
        out.append(BorderWords[edge]);
        out.append("\\brdrs\\brdrw");
        out.append(QByteArray::number(width.type == TextBlock::ValueType::Absolute ? encoded(width) : 0));
        if (borderColors[size_t(edge)] > 0)
            appendWord(out, "", "brdrcf", borderColors[size_t(edge)]);
        // The standard width above is 0 for a percentage, and the real value follows as an own
        // word. It comes after the colour because \brdrw and \brdrcf describe the border word
        // before them.
        if (width.type == TextBlock::ValueType::Percentage)
            appendOwnMeasure(out, "plmcl", QByteArray("brdr") + EdgeLetters[edge], width);
    }
    for (int edge = 0; edge < 4; ++edge) {
        const Measure& padding = widths[0][size_t(edge)];
        if (!isSet(padding))
            continue;
        if (padding.type == TextBlock::ValueType::Absolute) {
            out.append(PaddingWords[edge]);
            out.append(QByteArray::number(encoded(padding)));
            out.append(PaddingUnitWords[edge]);
        } else {
            appendOwnMeasure(out, "plmcl", QByteArray("pad") + EdgeLetters[edge], padding);
        }
    }
    // Margins go out only as own words, in either unit.
    for (int edge = 0; edge < 4; ++edge) {
        if (isSet(widths[2][size_t(edge)]))
            appendOwnMeasure(out, "plmcl", QByteArray("mar") + EdgeLetters[edge], widths[2][size_t(edge)]);
    }
    appendWidthAndDimensions(out, "\\clftsWidth", "\\clwWidth", "plmcl", dimensions);
}

// Apart from the width, everything about the table's box is written as own words, with the layer
// and edge names that readOwnWord looks up.
void RtfBox::appendTableWords(QByteArray& out) const
{
    using namespace rtfbox;
    appendWidthAndDimensions(out, "\\trftsWidth", "\\trwWidth", "plmtb", dimensions);
    for (int layer = 0; layer < 3; ++layer) {
        for (int edge = 0; edge < 4; ++edge) {
            const Measure& measure = widths[size_t(layer)][size_t(edge)];
            if (isSet(measure))
                appendOwnMeasure(out, "plmtb", QByteArray(LayerNames[layer]) + EdgeLetters[edge], measure);
        }
    }
    for (int edge = 0; edge < 4; ++edge) {
        if (borderColors[size_t(edge)] > 0)
            appendWord(out, "plmtb", QByteArray("brdrc") + EdgeLetters[edge], borderColors[size_t(edge)]);
    }
    if (background > 0)
        appendWord(out, "plmtb", "bg", background);
    if (verticalAlignment != 0)
        appendWord(out, "plmtb", "va", verticalAlignment);
}

} // namespace platform
