/*
 * Asks for a table size and puts a table of empty cells into a text view. The size comes from a
 * dialog or from a stored answer function, and both ways lead to insertTable(). That function
 * measures the text width, has tableText() build the cells, adds paragraph breaks where needed and
 * replaces the selection in a single user action. The answer function is the only state kept
 * between calls.
 */
#include "platform/text/TablePanel.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace platform {

namespace tablepanel {

// A function-local static returned by reference, so the setter and the panel share one object.
// While it is empty, the dialog is used.
std::function<std::optional<QSize>()>& answerForTesting()
{
    static std::function<std::optional<QSize>()> answer;
    return answer;
}

// The width the text lays out in, or 0 when the container has no fixed width.
double textWidthOf(const TextView& view)
{
    const TextContainer* container = view.textContainer();
    if (!container)
        return 0;
    // The padding lies on both sides: a container 500 wide with a padding of 5 leaves 490.
    const double width = container->size().width() - 2 * container->lineFragmentPadding();
    // Widths of 1e6 or more count as unlimited and give 0, which makes tableText() leave the cell
    // widths unset.
    return width > 0 && width < 1e6 ? width : 0;
}

} // namespace tablepanel

namespace TablePanel {

// Cells are laid down row by row, each as a single newline carrying its own cell block. A size of
// 2 columns and 3 rows gives six characters; a size with no columns or no rows gives empty text.
AttributedString tableText(QSize columnsAndRows, const Attributes& attributes, double width)
{
    const qsizetype columns = columnsAndRows.width();
    const qsizetype rows = columnsAndRows.height();
    MutableAttributedString text;
    if (columns <= 0 || rows <= 0)
        return AttributedString(text);
    // The cells must share this one object, because cells compare their table by pointer; separate
    // objects would make separate tables.
    auto table = std::make_shared<TextTable>(columns);
    table->setCollapsesBorders(true);
    // Attributes without a paragraph style fall back to a default one.
    const QVariant styleValue = attributes.value(ParagraphStyleAttributeName);
    const ParagraphStyle base
        = styleValue.canConvert<ParagraphStyle>() ? styleValue.value<ParagraphStyle>() : ParagraphStyle();
    for (qsizetype row = 0; row < rows; ++row) {
        for (qsizetype column = 0; column < columns; ++column) {
            auto cell = std::make_shared<TextTableBlock>(table, row, 1, column, 1);
            cell->setWidth(1, TextBlock::ValueType::Absolute, TextBlock::Layer::Border);
            cell->setBorderColor(Qt::black);
            cell->setWidth(2, TextBlock::ValueType::Absolute, TextBlock::Layer::Padding);
            if (width > 0)
                cell->setContentWidth(width / double(columns), TextBlock::ValueType::Absolute);
            ParagraphStyle style = base;
            // The cell is appended after the blocks already in the style, so a table inserted
            // inside another block stays within it.
            QList<std::shared_ptr<TextBlock>> blocks = style.textBlocks();
            blocks.append(cell);
            style.setTextBlocks(blocks);
            Attributes cellAttributes = attributes;
            cellAttributes.insert(ParagraphStyleAttributeName, QVariant::fromValue(style));
            text.append(AttributedString(QStringLiteral("\n"), cellAttributes));
        }
    }
    return AttributedString(text);
}

bool insertTable(TextView& view, QSize columnsAndRows)
{
    TextStorage* storage = view.textStorage();
    if (!storage || columnsAndRows.isEmpty())
        return false;
    const Range selection = view.selectedRange();
    const QString& string = storage->string();
    // The location test comes first so that the character before position 0 is never read.
    const bool startsParagraph = selection.location == 0 || isNewline(string.at(selection.location - 1).unicode());
    Attributes attributes = view.typingAttributes();
    MutableAttributedString inserted;
    if (!startsParagraph)
        inserted.append(AttributedString(QStringLiteral("\n"), attributes));
    inserted.append(tableText(columnsAndRows, attributes, tablepanel::textWidthOf(view)));
    // At the end of the text a paragraph follows the table, so there is somewhere to write after it.
    if (selection.max() >= storage->length())
        inserted.append(AttributedString(QStringLiteral("\n"), attributes));
    if (!view.replaceCharactersWithUserAction(selection, AttributedString(inserted), QStringLiteral("Insert Table")))
        return false;
    // Steps over the break added in front. With the caret at 2 in "ab", the break takes position 2
    // and the first cell is at 3.
    view.setSelectedRange(Range(selection.location + (startsParagraph ? 0 : 1), 0));
    return true;
}

void orderFrontForTextView(TextView& view, std::function<void()> onInserted)
{
    // The chain stops at the first step that fails, so the callback runs only after an insertion.
    if (const auto& answer = tablepanel::answerForTesting()) {
        if (const std::optional<QSize> size = answer(); size && insertTable(view, *size) && onInserted)
            onInserted();
        return;
    }
    auto* dialog = new QDialog(view.window());
    // The dialog is opened without waiting and nothing here keeps it, so it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(localized("Table"));
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QFormLayout(dialog);
    auto* rows = new QSpinBox(dialog);
    rows->setRange(1, 500);
    rows->setValue(2);
    auto* columns = new QSpinBox(dialog);
    columns->setRange(1, 63);
    columns->setValue(2);
    layout->addRow(localized("Rows:"), rows);
    layout->addRow(localized("Columns:"), columns);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(localized("Insert"));
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The view can be destroyed while the dialog is open; the guarded pointer is then null and
    // nothing is inserted.
    QPointer<TextView> guarded(&view);
    // The spin boxes are children of the dialog and can still be read here. QSize takes columns as
    // its width and rows as its height.
    QObject::connect(dialog, &QDialog::accepted, dialog, [guarded, rows, columns, onInserted] {
        if (guarded && insertTable(*guarded, QSize(columns->value(), rows->value())) && onInserted)
            onInserted();
    });
    dialog->open();
}

// An empty function brings the dialog back.
void setAnswerForTesting(std::function<std::optional<QSize>()> answer)
{
    tablepanel::answerForTesting() = std::move(answer);
}

} // namespace TablePanel

} // namespace platform
