/*
 * Shows section layouts as a column of boxes in a scroll area and turns mouse events into
 * selection and delegate calls. Data flows one way: reloadData copies content from the data source
 * and the delegate into the box list, layOutBoxes gives each box its rectangles, and painting and
 * hit testing read those rectangles. A change of content therefore needs a reload, and a change of
 * width only a new layout. The selected, hovered and highlighted boxes are kept as indexes into
 * that list, with -1 for no selection and no hover.
 */
#include "PLMSectionLayoutsViewStandIn.h"

#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace sectionlayoutsstandin {

// The widest a box may grow; in a wider view the column is centred instead.
constexpr double MaxBoxWidth = 500;
constexpr double Margin = 12;
// Left free on all four sides of the text. layOutBoxes and paintEvent must both subtract it twice
// from the box width, or the text would wrap differently from how it was measured.
constexpr double TextPadding = 10;
constexpr double TitleHeight = 18;
// Used both for the separator line before a box and for the strip with the text that follows it.
constexpr double SeparatorHeight = 22;
constexpr double IconSize = 16;

// The sample text as a text document the width of the box: fonts, colours and alignment of its runs.
std::unique_ptr<QTextDocument> documentForText(const platform::AttributedString& text, double width)
{
    auto document = std::make_unique<QTextDocument>();
    // The callers add the padding themselves, so the document's built-in margin has to go.
    document->setDocumentMargin(0);
    QTextCursor cursor(document.get());
    const QString& string = text.string();
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        QTextCharFormat format;
        const QVariant font = attributes.value(platform::FontAttributeName);
        // A run without a font or colour of its own gets the user font at 12 and black.
        format.setFont(font.isValid() ? font.value<QFont>() : platform::FontManager::userFont(12));
        const QVariant color = attributes.value(platform::ForegroundColorAttributeName);
        format.setForeground(color.isValid() ? color.value<QColor>() : QColor(Qt::black));
        const QVariant style = attributes.value(platform::ParagraphStyleAttributeName);
        // Each line break in a run starts a new block. A run "a\n" splits into "a" and an empty
        // piece, which opens the block that the next run then continues; a run without a break
        // goes on in the current block.
        QStringList lines = string.mid(range.location, range.length).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            // Alignment belongs to the whole block, so when several runs share a paragraph, the
            // last one with a style decides.
            if (style.isValid()) {
                QTextBlockFormat block = cursor.blockFormat();
                switch (style.value<platform::ParagraphStyle>().alignment()) {
                case platform::TextAlignment::Center:
                    block.setAlignment(Qt::AlignHCenter);
                    break;
                case platform::TextAlignment::Right:
                    block.setAlignment(Qt::AlignRight);
                    break;
                case platform::TextAlignment::Justified:
                    block.setAlignment(Qt::AlignJustify);
                    break;
                default:
                    block.setAlignment(Qt::AlignLeft);
                    break;
                }
                cursor.setBlockFormat(block);
            }
            cursor.insertText(lines.at(i), format);
        }
    }
    // Setting the width wraps the text; only after this does the document's height mean anything
    // to layOutBoxes.
    document->setTextWidth(width);
    return document;
}

// Types 1 to 3 have a label. They are the same types for which layOutBoxes reserves a strip, so a
// new type has to be added in both places.
QString separatorTitle(qint64 type, const QString& custom)
{
    switch (type) {
    case 1:
        return platform::localized("Page Break");
    case 2:
        return platform::localized("Section Break");
    case 3:
        return custom;
    default:
        return {};
    }
}

} // namespace sectionlayoutsstandin

// The widget the boxes are drawn in.
class PLMSectionLayoutsCanvas : public QWidget {
public:
    // The canvas keeps a plain reference to its owner, which must therefore outlive it; the
    // owner's destructor sees to that.
    explicit PLMSectionLayoutsCanvas(PLMSectionLayoutsViewStandIn& owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("sectionLayoutsView"));
        // Without tracking, move events would arrive only while a button is held, and hovering
        // would not show the edit icon.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(236, 236, 236));
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.clickAtPoint(event->position());
    }
    // Qt delivers the first press of a double click to mousePressEvent, so a click has already
    // been handled by now. As the base method is not called, the second press does not toggle the
    // selection back.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.doubleClickAtPoint(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_owner.hoverAtPoint(event->position()); }
    // The boxes start at least 12 in from the top and left, so this point hits none of them and
    // clears the hover.
    void leaveEvent(QEvent*) override { m_owner.hoverAtPoint({-1, -1}); }
    void resizeEvent(QResizeEvent*) override
    {
        // A new width changes how the text wraps, so the boxes are laid out again. The flag breaks
        // the circle in which the layout sets the height, which resizes the canvas.
        if (!m_layingOut)
            m_owner.layOutBoxes();
    }

private:
    friend class PLMSectionLayoutsViewStandIn;
    PLMSectionLayoutsViewStandIn& m_owner;
    bool m_layingOut = false;
};

// Takes all places from the last layout; an empty rectangle means the part is not there and is
// skipped.
void PLMSectionLayoutsCanvas::paintEvent(QPaintEvent*)
{
    using namespace sectionlayoutsstandin;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont small = platform::FontManager::systemFont(11);
    for (size_t i = 0; i < m_owner.m_boxes.size(); ++i) {
        const auto& box = m_owner.m_boxes[i];
        const bool selected = qint64(i) == m_owner.m_selectedIndex;
        if (!box.titleRect.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setFont(platform::FontManager::boldSystemFont(11));
            painter.drawText(box.titleRect, Qt::AlignLeft | Qt::AlignVCenter, box.title);
        }
        if (!box.separatorRect.isEmpty()) {
            // A dashed rule with the separator's name (and the kind of item it applies to) in its middle.
            QPen dashed(QColor(0, 0, 0, 90), 1, Qt::DashLine);
            painter.setPen(dashed);
            const double y = box.separatorRect.center().y();
            painter.drawLine(QPointF(box.separatorRect.left(), y), QPointF(box.separatorRect.right(), y));
            QString label = separatorTitle(box.separatorType, box.separatorText);
            if (!box.parenthetical.isEmpty())
                label += QStringLiteral(" (%1)").arg(box.parenthetical);
            // The separators font is used only for custom text (type 3); the named breaks keep the
            // small system font.
            painter.setFont(m_owner.m_separatorsFont && box.separatorType == 3 ? *m_owner.m_separatorsFont : small);
            const QRectF labelRect
                = painter.boundingRect(box.separatorRect, Qt::AlignCenter, label).adjusted(-6, 0, 6, 0);
            // Filling the label's area, widened by 6 on both sides, with the window colour cuts a
            // gap in the dashed rule for the text.
            painter.fillRect(labelRect, palette().color(QPalette::Window));
            painter.setPen(QColor(0, 0, 0, 150));
            painter.drawText(box.separatorRect, Qt::AlignCenter, label);
        }
        painter.fillRect(box.boxRect, box.background.isValid() ? box.background : QColor(Qt::white));
        painter.setBrush(Qt::NoBrush);
        if (selected) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            // The frame is 3 wide and its middle lies 1.5 outside the box, so its inner edge meets
            // the box without covering it.
            painter.drawRect(box.boxRect.adjusted(-1.5, -1.5, 1.5, 1.5));
        } else if (box.border == 0 || box.border == 1) {
            painter.setPen(QPen(QColor(0, 0, 0, box.border == 1 ? 51 : 40), 1));
            // Border values other than 0 and 1 get no frame. The shift of half a unit keeps the
            // thin line sharp and inside the box.
            painter.drawRect(box.boxRect.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // Built anew at each paint, with the same width as in layOutBoxes, so that the lines break
        // as they did when the height was measured.
        auto document = documentForText(box.text, box.boxRect.width() - 2 * TextPadding);
        painter.save();
        painter.translate(box.boxRect.topLeft() + QPointF(TextPadding, TextPadding));
        // The clip comes after the translation and so counts from the text's own corner. The
        // restore below undoes both before the next part is drawn.
        painter.setClipRect(
            QRectF(0, 0, box.boxRect.width() - 2 * TextPadding, box.boxRect.height() - 2 * TextPadding));
        document->drawContents(&painter);
        painter.restore();
        if (!box.betweenRect.isEmpty()) {
            painter.setPen(QColor(0, 0, 0, 150));
            painter.setFont(m_owner.m_separatorsFont.value_or(small));
            painter.drawText(box.betweenRect, Qt::AlignCenter, box.between);
        }
        // An editable box shows its icon while the mouse is over it, or while its icon is the
        // highlighted one.
        const bool showsIcon
            = box.editable && (qint64(i) == m_owner.m_hoveredIndex || qint64(i) == m_owner.m_highlightedEditIconIndex);
        if (showsIcon) {
            const QRectF icon = m_owner.editIconRectOfSection(qint64(i));
            const bool highlighted = qint64(i) == m_owner.m_highlightedEditIconIndex;
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlighted ? palette().color(QPalette::Highlight) : QColor(0, 0, 0, 30));
            // The disc reaches 2 beyond the icon on each side, the same margin sectionAtPoint
            // accepts for a click.
            painter.drawEllipse(icon.adjusted(-2, -2, 2, 2));
            const QIcon pencil = QIcon::fromTheme(QStringLiteral("document-edit"));
            if (!pencil.isNull()) {
                pencil.paint(&painter, icon.toRect());
            } else {
                painter.setPen(QPen(highlighted ? Qt::white : Qt::black, 1.5));
                // Without a themed icon a slanted stroke stands in for the pencil: in the 16 by 16
                // square it runs from (4, 12) to (12, 4).
                painter.drawLine(icon.bottomLeft() + QPointF(4, -4), icon.topRight() + QPointF(-4, 4));
            }
        }
    }
}

PLMSectionLayoutsViewStandIn::PLMSectionLayoutsViewStandIn()
    : m_scrollArea(new QScrollArea)
{
    m_scrollArea->setObjectName(QStringLiteral("sectionLayoutsScrollView"));
    // The canvas follows the width of the viewport, so there is nothing to scroll sideways and the
    // horizontal bar can stay off.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto canvas = new PLMSectionLayoutsCanvas(*this);
    m_canvas = canvas;
    // The scroll area becomes the canvas's parent and deletes it along with itself.
    m_scrollArea->setWidget(canvas);
}

PLMSectionLayoutsViewStandIn::~PLMSectionLayoutsViewStandIn()
{
    // The canvas asks this object while it draws: both go now, whoever holds them (a window that went first
    // took them along).
    delete m_scrollArea.data();
}

QWidget* PLMSectionLayoutsViewStandIn::view()
{
    return m_scrollArea;
}

// Box rectangles, and the points given to the click and hover methods, are in this widget's
// coordinates.
QWidget* PLMSectionLayoutsViewStandIn::documentView()
{
    return m_canvas;
}

// Separators, borders, backgrounds and edit icons are copied from the delegate on reload, so a new
// delegate needs one at once. Clearing the delegate leaves the copied values in place until the
// next reload.
void PLMSectionLayoutsViewStandIn::setDelegate(PLMSectionLayoutsViewDelegate* delegate)
{
    m_delegate = delegate;
    if (delegate)
        reloadData();
}

// An index outside the list counts as no selection: with three boxes, 5 becomes -1. The new index
// is stored before the delegate is told, so a delegate that sets the same index again returns
// early instead of looping.
void PLMSectionLayoutsViewStandIn::setSelectedSectionIndex(qint64 index)
{
    if (index < -1 || index >= qint64(m_boxes.size()))
        index = -1;
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    if (m_canvas)
        m_canvas->update();
    if (m_delegate)
        m_delegate->sectionLayoutsViewSelectionDidChange(*this);
}

// The index is not checked against the list; one without a box matches nothing while painting.
void PLMSectionLayoutsViewStandIn::setHighlightedEditIconIndex(qint64 index)
{
    m_highlightedEditIconIndex = index;
    if (m_canvas)
        m_canvas->update();
}

void PLMSectionLayoutsViewStandIn::setShowsTitles(bool shows)
{
    m_showsTitles = shows;
    // The titles are at hand already: only the places change.
    layOutBoxes();
}

// Switching selection off also clears it, and the delegate hears of that if a box was selected.
// The flag stops clicks only; setSelectedSectionIndex still works in code.
void PLMSectionLayoutsViewStandIn::setAllowsSelection(bool allows)
{
    if (allows == m_allowsSelection)
        return;
    m_allowsSelection = allows;
    if (!allows)
        setSelectedSectionIndex(-1);
}

void PLMSectionLayoutsViewStandIn::reloadData()
{
    ++m_reloadCount;
    m_boxes.clear();
    // Without a data source the count is 0 and the view becomes empty.
    const qint64 count = m_dataSource ? qint64(m_dataSource->numberOfSectionsInSectionLayoutsView(*this)) : 0;
    for (qint64 i = 0; i < count; ++i) {
        Box box;
        box.title = m_dataSource->sectionLayoutsView_titleForSection(*this, i);
        // A section without text still gets a box, with an empty text inside the padding.
        box.text = m_dataSource->sectionLayoutsView_attributedStringForSection(*this, i).value_or(
            platform::AttributedString());
        if (m_delegate) {
            box.separatorType
                = m_delegate
                      ->sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
                          *this, i, &box.separatorText, &box.parenthetical);
            box.between = m_delegate->sectionLayoutsView_betweenCustomSeparatorTypeForSection(*this, i);
            // Custom separators may hold image placeholders the delegate resolves.
            for (QString* custom : {&box.separatorText, &box.between}) {
                if (custom->isEmpty())
                    continue;
                platform::MutableAttributedString text(*custom);
                m_delegate->sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
                    *this, text, platform::Range(0, text.length()));
                *custom = text.string();
            }
            box.border = m_delegate->sectionLayoutsView_flatBorderTypeForSection(*this, i);
            box.background = m_delegate->sectionLayoutsView_backgroundColorForSection(*this, i);
            box.editable = m_delegate->sectionLayoutsView_showsEditIconForSection(*this, i);
        }
        m_boxes.push_back(std::move(box));
    }
    // A selection past the new end is dropped without telling the delegate: with box 4 selected
    // and three boxes left, it becomes -1. An index still in range stays, whatever the box now
    // holds.
    if (m_selectedIndex >= count)
        m_selectedIndex = -1;
    layOutBoxes();
}

void PLMSectionLayoutsViewStandIn::layOutBoxes()
{
    using namespace sectionlayoutsstandin;
    // The widgets can be gone before this object, when a window that held them was destroyed
    // first.
    if (!m_canvas || !m_scrollArea)
        return;
    // The lower limit of 100 keeps a box at least 76 wide even before the view has a real size. At
    // 400 a box is 376 wide from x 12; at 800 it is 500 wide from x 150.
    const double available = std::max(100, std::max(m_canvas->width(), m_scrollArea->viewport()->width()));
    const double width = std::min(MaxBoxWidth, available - 2 * Margin);
    const double left = std::round((available - width) / 2);
    double y = Margin;
    for (Box& box : m_boxes) {
        // Cleared first, because a strip left from an earlier layout would still be painted.
        box.titleRect = {};
        box.separatorRect = {};
        box.betweenRect = {};
        if (box.separatorType >= 1 && box.separatorType <= 3) {
            box.separatorRect = QRectF(left, y, width, SeparatorHeight);
            y += SeparatorHeight;
        }
        if (m_showsTitles && !box.title.isEmpty()) {
            box.titleRect = QRectF(left, y, width, TitleHeight);
            y += TitleHeight;
        }
        // A box with a separator and a title, starting at y 12, has the separator at 12 to 34, the
        // title at 34 to 52 and the box from 52. Text 30 high makes the box 50 high, so it ends at
        // 102 and the next one starts at 114.
        const auto document = documentForText(box.text, width - 2 * TextPadding);
        // Rounded up so that the clip in paintEvent does not cut a fraction off the last line.
        const double height = std::ceil(document->size().height()) + 2 * TextPadding;
        box.boxRect = QRectF(left, y, width, height);
        y += height;
        if (!box.between.isEmpty()) {
            box.betweenRect = QRectF(left, y, width, SeparatorHeight);
            y += SeparatorHeight;
        }
        y += Margin;
    }
    // The scroll area gives the canvas its width; the boxes give it its height.
    m_canvas->m_layingOut = true;
    // The height includes a margin below the last box. Once it exceeds the viewport, the scroll
    // area lets the user scroll.
    m_canvas->setMinimumHeight(int(std::ceil(y)));
    m_canvas->m_layingOut = false;
    m_canvas->update();
}

void PLMSectionLayoutsViewStandIn::scrollSectionAtIndexToCenter(qint64 index)
{
    const QRectF box = rectOfSection(index);
    if (box.isEmpty() || !m_scrollArea)
        return;
    // With the box's middle at 900 and a viewport 400 high, the bar goes to 700. The bar limits
    // the value to its range, so the first and last boxes may stay off centre.
    m_scrollArea->verticalScrollBar()->setValue(int(box.center().y() - m_scrollArea->viewport()->height() / 2.0));
}

void PLMSectionLayoutsViewStandIn::scrollToOrigin()
{
    ++m_scrollToOriginCount;
    if (m_scrollArea)
        m_scrollArea->verticalScrollBar()->setValue(0);
}

// An index without a box gives an empty rectangle, which the callers here take as "no such
// section".
QRectF PLMSectionLayoutsViewStandIn::rectOfSection(qint64 index) const
{
    return index < 0 || index >= qint64(m_boxes.size()) ? QRectF() : m_boxes[size_t(index)].boxRect;
}

QRectF PLMSectionLayoutsViewStandIn::editIconRectOfSection(qint64 index) const
{
    using namespace sectionlayoutsstandin;
    const QRectF box = rectOfSection(index);
    if (box.isEmpty())
        return {};
    // The icon sits 6 in from the top right corner: a box whose right edge is 388 and top is 52
    // has it at (366, 58).
    return {box.right() - IconSize - 6, box.top() + 6, IconSize, IconSize};
}

// Only the box itself counts; its title, its separator and the gaps give -1. onEditIcon may be
// null, and is otherwise always set, also when nothing is hit.
qint64 PLMSectionLayoutsViewStandIn::sectionAtPoint(QPointF point, bool* onEditIcon) const
{
    if (onEditIcon)
        *onEditIcon = false;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!m_boxes[i].boxRect.contains(point))
            continue;
        if (onEditIcon)
            *onEditIcon
                = m_boxes[i].editable && editIconRectOfSection(qint64(i)).adjusted(-2, -2, 2, 2).contains(point);
        return qint64(i);
    }
    return -1;
}

void PLMSectionLayoutsViewStandIn::clickAtPoint(QPointF point)
{
    bool onIcon = false;
    const qint64 index = sectionAtPoint(point, &onIcon);
    if (index < 0)
        return;
    // A click on the icon goes to the delegate only and leaves the selection as it was.
    if (onIcon) {
        if (m_delegate)
            m_delegate->sectionLayoutsView_didClickEditIconForSection_iconRect(
                *this, index, editIconRectOfSection(index));
        return;
    }
    // The compile window's boxes toggle: a click on the selected box deselects it.
    if (m_allowsSelection)
        setSelectedSectionIndex(index == m_selectedIndex ? -1 : index);
}

// A double click on the edit icon is ignored here, since its first press has already been reported
// as an icon click. On the rest of a box it is reported even when selection is off.
void PLMSectionLayoutsViewStandIn::doubleClickAtPoint(QPointF point)
{
    bool onIcon = false;
    const qint64 index = sectionAtPoint(point, &onIcon);
    if (index >= 0 && !onIcon && m_delegate)
        m_delegate->sectionLayoutsView_didDoubleClickSection(*this, index);
}

void PLMSectionLayoutsViewStandIn::hoverAtPoint(QPointF point)
{
    const qint64 index = sectionAtPoint(point);
    // Mouse moves come in quick succession, so the canvas is repainted only when the pointer
    // reaches another box or leaves one.
    if (index == m_hoveredIndex)
        return;
    m_hoveredIndex = index;
    if (m_canvas)
        m_canvas->update();
}
