#pragma once

#include "platform/PlatformExport.h"

#include <QSize>
#include <functional>
#include <optional>

namespace platform {

class AttributedString;
class Attributes;
class TextView;

// The table panel: a window-modal dialog asking for rows and columns, which then inserts at the view's
// selection a table of empty cells with 1-point black borders, as wide as the text. One undo step "Insert
// Table"; the caret goes into the first cell.
namespace TablePanel {

// Opens the panel for the view (the view's table command calls it). After the user's answer the table goes
// in; onInserted runs only when it did.
PLM_PLATFORM_EXPORT void orderFrontForTextView(TextView& view, std::function<void()> onInserted = {});

// The text of a table of empty cells (columns x rows in QSize), each cell a paragraph in the given
// attributes' paragraph style, every cell the width / columns points wide (automatic widths for 0).
PLM_PLATFORM_EXPORT AttributedString tableText(QSize columnsAndRows, const Attributes& attributes, double width);

// Inserts the table at the view's selection (a paragraph break first when the selection starts inside a
// paragraph, a paragraph after it at the end of the text). false when the view refuses the change or the size is empty.
PLM_PLATFORM_EXPORT bool insertTable(TextView& view, QSize columnsAndRows);

// Tests answer in place of the dialog: the columns and rows, or none for Cancel.
PLM_PLATFORM_EXPORT void setAnswerForTesting(std::function<std::optional<QSize>()> answer);

} // namespace TablePanel

} // namespace platform
