/*
 * Draws, measures and edits cell contents, with text going through the same layout classes the
 * field editor uses. Drawing turns the object value into attributed text, cuts it if asked, and
 * takes a text system from a cache that all text cells share. Measuring uses one separate system,
 * so it pushes nothing out of that cache. Editing moves the view's field editor onto the cell's
 * frame, fills it, lets a virtual hook adjust it, and then gives it the focus.
 */
#include "Cell.h"

#include "platform/appkit/Event.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace platformcell {

// Drawing, truncation and the field editor all use this value; if one differed, the text would
// shift sideways when an edit begins.
constexpr double lineFragmentPadding = 2.0;

// A text system laid out for one text at one width (main thread only): a cell's text is laid out as a field
// editor of the same width would lay it out.
struct CellTextSystem {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<platform::LayoutManager> layout = std::make_shared<platform::LayoutManager>();
    std::shared_ptr<platform::TextContainer> container = std::make_shared<platform::TextContainer>();
    platform::AttributedString text;
    // Differs from any real width, so the first layOut sizes the container.
    double width = -1;

    CellTextSystem()
    {
        layout->setAllowsNonContiguousLayout(false);
        layout->setBackgroundLayoutEnabled(false);
        layout->addTextContainer(container);
        storage->addLayoutManager(layout);
        container->setLineFragmentPadding(lineFragmentPadding);
    }

    // Replaces the container size or the stored text only if it differs from the last call, so
    // asking again for the same text and width keeps the existing layout.
    QRectF layOut(const platform::AttributedString& newText, double newWidth)
    {
        if (newWidth != width) {
            container->setSize(QSizeF(newWidth, platform::TextContainer::Unlimited));
            width = newWidth;
        }
        if (!(newText == text)) {
            storage->setAttributedString(newText);
            text = newText;
        }
        layout->ensureLayoutForCharacterRange(platform::Range(0, storage->length()));
        return layout->usedRectForTextContainer(*container);
    }
};

// The texts drawn lately stay laid out, so that redrawing a screen of rows lays out nothing again: a text
// system per text and width, the least recently used one given to a new text.
class CellTextSystems {
public:
    // Finds or assigns a system but does not lay it out: the caller must call layOut with the same
    // text and width, which records the values a later lookup compares. The reference stays valid
    // as the cache grows, because the systems are held by pointer, but its slot may later be given
    // to another text.
    CellTextSystem& systemFor(const platform::AttributedString& text, double width)
    {
        // Only the characters are hashed, so equal strings with different attributes share a key;
        // a hit therefore counts only once the stored width and text match too.
        const size_t key = qHash(text.string()) ^ std::hash<double>()(width);
        const auto found = m_byKey.constFind(key);
        if (found != m_byKey.cend()) {
            CellTextSystem& system = *m_systems[size_t(*found)];
            if (system.width == width && system.text == text) {
                touch(*found);
                return system;
            }
        }
        int slot = 0;
        if (int(m_systems.size()) < capacity) {
            m_systems.push_back(std::make_unique<CellTextSystem>());
            m_keys.push_back(0);
            m_used.push_back(0);
            slot = int(m_systems.size()) - 1;
        } else {
            // The smallest stamp marks the least recently used slot: stamps 7, 3 and 9 give slot
            // 1.
            slot = int(std::min_element(m_used.begin(), m_used.end()) - m_used.begin());
            m_byKey.remove(m_keys[size_t(slot)]);
        }
        m_keys[size_t(slot)] = key;
        m_byKey.insert(key, slot);
        touch(slot);
        return *m_systems[size_t(slot)];
    }
    // One for measuring, which changes text every time.
    CellTextSystem& measuring() { return m_measuring; }

private:
    static constexpr int capacity = 256;
    void touch(int slot) { m_used[size_t(slot)] = ++m_clock; }
    std::vector<std::unique_ptr<CellTextSystem>> m_systems;
    std::vector<size_t> m_keys;
    std::vector<quint64> m_used;
    QHash<size_t, int> m_byKey;
    quint64 m_clock = 0;
    CellTextSystem m_measuring;
};

CellTextSystems& textSystems()
{
    static CellTextSystems systems;
    return systems;
}

// The text cut to what fits the cell's line with its padding, ending in "…"; a text that fits, or one of
// several runs or lines (which has no single font to measure with), as it is.
platform::AttributedString truncatedToWidth(const platform::AttributedString& text, double width)
{
    const QString& string = text.string();
    if (text.runCount() != 1 || string.contains(QLatin1Char('\n')))
        return text;
    // Laid out without a width limit, so this is the full length of the line rather than a wrapped
    // one.
    const double used = textSystems().measuring().layOut(text, platform::TextContainer::Unlimited).width();
    if (used <= width)
        return text;
    const platform::Attributes& attributes = text.runAttributes(0);
    const QVariant font = attributes.value(platform::FontAttributeName);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : QFont());
    // Padding takes room on both sides: a width of 100 leaves 96 for the glyphs, and a width of 3
    // gives 0 instead of a negative number.
    const double available = std::max(0.0, width - 2 * lineFragmentPadding);
    return platform::AttributedString(metrics.elidedText(string, Qt::ElideRight, available), attributes);
}

} // namespace platformcell

namespace platform {

Cell::~Cell() = default;

QString Cell::stringValue() const
{
    // Rich text is unpacked by hand, as QVariant converts a custom type to a string only through a
    // registered converter.
    if (m_objectValue.userType() == qMetaTypeId<AttributedString>())
        return m_objectValue.value<AttributedString>().string();
    return m_objectValue.toString();
}

QFont Cell::effectiveFont(const QWidget* controlView) const
{
    // A flag is needed because a default QFont is a usable font and cannot mean "not set".
    if (m_fontSet)
        return m_font;
    return controlView ? controlView->font() : QFont();
}

void Cell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView)
{
    drawInteriorWithFrame(painter, frame, controlView);
}

void Cell::drawInteriorWithFrame(QPainter&, const QRectF&, QWidget*) { }

QSizeF Cell::cellSize() const
{
    // A default QSizeF is invalid, -1 by -1, not an empty 0 by 0.
    return {};
}

QSizeF Cell::cellSizeForBounds(const QRectF& bounds) const
{
    const QSizeF size = cellSize();
    // Only the width is capped: 120 by 16 within bounds 80 wide gives 80 by 16.
    return {std::min(size.width(), bounds.width()), size.height()};
}

QColor Cell::highlightColorWithFrame(const QRectF&, QWidget*) const
{
    return {};
}

void Cell::editWithFrame(const QRectF& frame, QWidget* controlView, TextView& editor, const Event*)
{
    // Reparenting hides a Qt widget, which is why show() comes later; an editor already in this
    // view is left in place.
    if (editor.parentWidget() != controlView)
        editor.setParent(controlView);
    editor.setTextContainerInset(QSizeF(0, 0));
    if (TextContainer* container = editor.textContainer()) {
        container->setLineFragmentPadding(platformcell::lineFragmentPadding);
        container->setWidthTracksTextView(true);
    }
    editor.setVerticallyResizable(false);
    editor.setHorizontallyResizable(false);
    // Rounds outwards to whole pixels, so the editor covers all of a fractional frame.
    editor.setGeometry(frame.toAlignedRect());
    editor.setAttributedString(textForEditing(controlView));
    // Must follow the text being set, since an override may test whether the editor is empty.
    setUpFieldEditorAttributes(editor);
    editor.setSelectedRange(Range(editor.string().size(), 0));
    editor.show();
    editor.raise();
    editor.setFocus(Qt::OtherFocusReason);
}

void Cell::selectWithFrame(
    const QRectF& frame, QWidget* controlView, TextView& editor, qsizetype start, qsizetype length)
{
    editWithFrame(frame, controlView, editor, nullptr);
    const qsizetype size = editor.string().size();
    start = std::clamp<qsizetype>(start, 0, size);
    // Keeps the range inside the text: with 5 characters, start 3 and length 10 select the last 2,
    // and start 9 leaves a caret at the end.
    editor.setSelectedRange(Range(start, std::clamp<qsizetype>(length, 0, size - start)));
}

void Cell::setUpFieldEditorAttributes(TextView&) { }

AttributedString Cell::textForEditing(const QWidget*) const
{
    if (m_objectValue.userType() == qMetaTypeId<AttributedString>())
        return m_objectValue.value<AttributedString>();
    return AttributedString(stringValue());
}

// --- Text cells ------------------------------------------------------------------------------------------------

AttributedString TextFieldCell::attributedStringValue(const QWidget* controlView) const
{
    // Rich text returns here untouched, so the cell's own font and colour do not apply to it.
    const QVariant value = objectValue();
    if (value.userType() == qMetaTypeId<AttributedString>())
        return value.value<AttributedString>();
    Attributes attributes;
    attributes.insert(FontAttributeName, effectiveFont(controlView));
    const QColor colour
        = m_textColor.isValid() ? m_textColor : (controlView ? controlView->palette().color(QPalette::Text) : QColor());
    // With neither a cell colour nor a view the attribute is left out, as happens when measuring.
    if (colour.isValid())
        attributes.insert(ForegroundColorAttributeName, colour);
    return AttributedString(stringValue(), attributes);
}

void TextFieldCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView)
{
    if (m_drawsBackground && m_backgroundColor.isValid())
        painter.fillRect(frame, m_backgroundColor);
    drawInteriorWithFrame(painter, frame, controlView);
}

void TextFieldCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView)
{
    AttributedString text = attributedStringValue(controlView);
    if (text.isEmpty())
        return;
    if (!m_wraps && m_truncatesTail)
        text = platformcell::truncatedToWidth(text, frame.width());
    // A non-wrapping line is laid out without a limit even after truncation, so its cache entry
    // depends on the resulting text and not on the column's width.
    const double width = m_wraps ? frame.width() : TextContainer::Unlimited;
    platformcell::CellTextSystem& system = platformcell::textSystems().systemFor(text, width);
    system.layOut(text, width);
    painter.save();
    // Intersecting keeps any clip the view has already set; whatever overflows the frame is cut
    // here.
    painter.setClipRect(frame, Qt::IntersectClip);
    const QRectF clip(0, 0, frame.width(), frame.height());
    system.layout->drawTextContainer(painter, *system.container, clip, frame.topLeft());
    painter.restore();
}

AttributedString TextFieldCell::textForEditing(const QWidget* controlView) const
{
    return attributedStringValue(controlView);
}

QSizeF TextFieldCell::cellSize() const
{
    // No view is passed, so the font is the one set on the cell or else the application's default.
    const QRectF used
        = platformcell::textSystems().measuring().layOut(attributedStringValue(nullptr), TextContainer::Unlimited);
    return used.size();
}

QSizeF TextFieldCell::cellSizeForBounds(const QRectF& bounds) const
{
    // Wrapping makes the height depend on the bounds: a narrower column can need more lines.
    // Without wrapping the height stays the same at any width.
    const double width = m_wraps ? bounds.width() : TextContainer::Unlimited;
    const QRectF used = platformcell::textSystems().measuring().layOut(attributedStringValue(nullptr), width);
    return {std::min(used.width(), bounds.width()), used.height()};
}

void TextFieldCell::setUpFieldEditorAttributes(TextView& editor)
{
    // The cell's own look shows through: the view draws the edited cell's background.
    editor.setDrawsBackground(false);
    Attributes typing;
    typing.insert(FontAttributeName, effectiveFont(editor.parentWidget()));
    const QColor colour = m_textColor.isValid() ? m_textColor : editor.palette().color(QPalette::Text);
    typing.insert(ForegroundColorAttributeName, colour);
    // Text already in the editor brings its own attributes from textForEditing; an empty editor
    // has none, so the first typed characters take their look from here.
    if (editor.string().isEmpty())
        editor.setTypingAttributes(typing);
}

} // namespace platform
