/*
 * Edits a title and a synopsis as one text, split by the first run that carries the delimiter
 * attribute. Select All and the placeholder both find the title's end through that run, so they
 * depend on the attribute name being set for the current edit.
 */
#include "framework/controls/JXFieldEditor.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/TextStorage.h"

#include <QPainter>

JXFieldEditor::JXFieldEditor(QWidget* parent)
    : platform::TextView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void JXFieldEditor::setAllowsBackgroundDrawing(bool allows)
{
    m_allowsBackgroundDrawing = allows;
    // Calls the base directly, so allowing a background also switches it on at once.
    platform::TextView::setDrawsBackground(allows);
}

void JXFieldEditor::setDrawsBackground(bool draws)
{
    platform::TextView::setDrawsBackground(m_allowsBackgroundDrawing && draws);
}

void JXFieldEditor::setTitlePlaceholderString(const QString& placeholder)
{
    m_placeholder = placeholder;
    update();
}

void JXFieldEditor::setTitleNewlineDelimiterAttribute(const QString& name)
{
    m_delimiterAttribute = name;
    update();
}

void JXFieldEditor::setStringValue(const QString& text)
{
    if (platform::TextStorage* storage = textStorage())
        storage->replaceCharacters(platform::Range(0, storage->length()), text);
}

platform::Range JXFieldEditor::delimiterRun() const
{
    const platform::TextStorage* storage = textStorage();
    if (m_delimiterAttribute.isEmpty() || !storage)
        return platform::Range::notFound();
    platform::Range run = platform::Range::notFound();
    const QVariant value = JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(
        *storage, m_delimiterAttribute, platform::Range(0, storage->length()), &run);
    return value.isValid() ? run : platform::Range::notFound();
}

void JXFieldEditor::selectAll()
{
    const platform::Range delimiter = delimiterRun();
    const qsizetype length = string().size();
    const platform::Range selected = selectedRange();
    // Everything is selected when there is no delimiter, when the selection overlaps it, or when
    // no synopsis follows it.
    if (delimiter.isNotFound() || !platform::intersectionRange(selected, delimiter).isEmpty()
        || delimiter.max() >= length) {
        platform::TextView::selectAll();
        return;
    }
    // With a 5-character title, a break at 5 and an 8-character synopsis, a caret at 2 selects (0,
    // 5) and one at 8 selects (6, 8). A caret inside a longer delimiter gives its own empty range
    // as target, which equals the selection and so selects everything.
    platform::Range target;
    if (selected.location >= delimiter.max())
        target = platform::Range(delimiter.max(), length - delimiter.max());
    else if (selected.max() > delimiter.location)
        target = selected;
    else
        target = platform::Range(0, delimiter.location);
    // The part already selected: the second Select All takes everything.
    if (target == selected)
        platform::TextView::selectAll();
    else
        setSelectedRange(target);
}

bool JXFieldEditor::showsTitlePlaceholder() const
{
    if (m_placeholder.isEmpty())
        return false;
    const QString text = string();
    if (!m_delimiterAttribute.isEmpty()) {
        const platform::Range delimiter = delimiterRun();
        if (delimiter.isNotFound())
            return false;
        bool holdsBreak = false;
        for (qsizetype i = delimiter.location; i < delimiter.max() && i < text.size(); ++i) {
            const QChar c = text.at(i);
            holdsBreak = holdsBreak || c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029)
                || c == QChar(0x85) || c == QChar(0x0B) || c == QChar(0x0C);
        }
        // The title is empty when the delimiter starts the text and really holds a line break.
        // Without an attribute name, a leading newline is the test, so wholly empty text shows no
        // placeholder.
        return holdsBreak && delimiter.location == 0;
    }
    return text.indexOf(u'\n') == 0;
}

void JXFieldEditor::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    platform::TextView::drawViewBackgroundInRect(painter, rect);
    if (!showsTitlePlaceholder())
        return;
    const platform::TextStorage* storage = textStorage();
    QFont font = this->font();
    // The first character's font is used so that the placeholder matches the text it stands
    // before; empty text falls back to the widget's font.
    if (storage && storage->length() > 0) {
        const QVariant first = storage->attribute(platform::FontAttributeName, 0);
        if (first.canConvert<QFont>())
            font = first.value<QFont>();
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(platform::calibratedWhiteColor(JXViewAdditions::usesDarkMode(this) ? 0.4 : 0.75));
    // At (2, 0): two points from the left, at the top.
    painter.drawText(QRectF(2, 0, width() - 2, height()), Qt::AlignLeft | Qt::AlignTop, m_placeholder);
    painter.restore();
}

void JXFieldEditor::focusOutEvent(QFocusEvent* event)
{
    // Both are dropped at each loss of focus, so they must be set again before the editor serves
    // another edit.
    m_placeholder.clear();
    m_delimiterAttribute.clear();
    platform::TextView::focusOutEvent(event);
}
