// The board for assistive software: a list with one item per card (named by the card's title and text,
// described as an index card, selectable) and one element for the board's own content area. The elements ask the board
// by index for everything, so they never go stale while they live; the next tiling drops them.
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/foundation/JXDrawnPartAccessibleElement.h"

#include "platform/foundation/Localized.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace jxcorkboardviewaccessibility {

// A card (index 0 ... N - 1) or the content area (index NotFound). Focusing a card selects it alone; the
// content area takes no focus.
class CardElement : public JXIndexedDrawnPartAccessibleElement<JXCorkboardView, qsizetype> {
public:
    CardElement(JXCorkboardView& view, qsizetype index)
        : JXIndexedDrawnPartAccessibleElement(view, index, {setFocusAction()})
    {
    }

    QAccessible::Role role() const override { return isCard() ? QAccessible::ListItem : QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_view || !m_view->isVisible();
        if (isCard() && m_view) {
            state.focusable = true;
            state.selectable = true;
            state.selected = m_view->isCardAtIndexSelected(m_index);
            state.focused = state.selected && m_view->hasFocus() && m_view->selectedCardIndexes().count() == 1;
        }
        return state;
    }

private:
    bool isFocusablePart() const override { return isCard(); }
    bool isCard() const { return m_view && m_view->isAccessibilityElementAtIndexFocusable(m_index); }
};

// The board: a list whose children are the cards and then the content area.
class CorkboardViewAccessible : public JXDrawnPartsAccessibleWidget<JXCorkboardView> {
public:
    explicit CorkboardViewAccessible(JXCorkboardView* view)
        : JXDrawnPartsAccessibleWidget(view, QAccessible::List)
    {
    }
    // A point no card covers finds the content area, so the board is always reachable.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const qsizetype index = owner()->indexOfCardAtPoint(owner()->mapFromGlobal(QPoint(x, y)));
        const int count = childCount();
        if (count == 0)
            return nullptr;
        return index >= 0 && index < count - 1 ? child(int(index)) : child(count - 1);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return platform::localized("corkboard");
        return QAccessibleWidget::text(type);
    }
};

} // namespace jxcorkboardviewaccessibility

void JXCorkboardView::installAccessibility()
{
    jxInstallAccessibleWidgetFactoryOnce<JXCorkboardView, jxcorkboardviewaccessibility::CorkboardViewAccessible>();
}

const std::vector<unsigned>& JXCorkboardView::accessibilityElementIDs()
{
    if (m_accessibilityElementIDs.empty()) {
        const qsizetype count = std::min<qsizetype>(numberOfCards(), qsizetype(m_cardRects.count));
        for (qsizetype i = 0; i < count; ++i)
            m_accessibilityElementIDs.push_back(
                QAccessible::registerAccessibleInterface(new jxcorkboardviewaccessibility::CardElement(*this, i)));
        m_accessibilityElementIDs.push_back(
            QAccessible::registerAccessibleInterface(new jxcorkboardviewaccessibility::CardElement(*this, NotFound)));
    }
    return m_accessibilityElementIDs;
}

void JXCorkboardView::dropAccessibilityElements()
{
    for (unsigned id : m_accessibilityElementIDs)
        QAccessible::deleteAccessibleInterface(id);
    m_accessibilityElementIDs.clear();
}

void JXCorkboardView::announceAccessibleSelection(const platform::IndexSet& oldSelection)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(this);
    if (!board)
        return;
    QAccessibleEvent selection(board, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
    // Each card that became or ceased to be selected says so.
    QAccessible::State selectedState;
    selectedState.selected = true;
    const auto announceChange = [&](qsizetype index) {
        if (isAccessibilityElementAtIndexFocusable(index) && index < qsizetype(accessibilityElementIDs().size())) {
            QAccessibleStateChangeEvent event(
                QAccessible::accessibleInterface(accessibilityElementIDs().at(std::size_t(index))), selectedState);
            QAccessible::updateAccessibility(&event);
        }
    };
    for (qsizetype index : oldSelection)
        if (!m_selectedCardIndexes.contains(index))
            announceChange(index);
    for (qsizetype index : m_selectedCardIndexes)
        if (!oldSelection.contains(index))
            announceChange(index);
    // A screen reader follows the card that the keys or a click moved to.
    if (hasFocus() && m_selectedCardIndexes.count() == 1) {
        const qsizetype index = *m_selectedCardIndexes.begin();
        if (isAccessibilityElementAtIndexFocusable(index) && index < qsizetype(accessibilityElementIDs().size())) {
            QAccessibleEvent focus(
                QAccessible::accessibleInterface(accessibilityElementIDs().at(std::size_t(index))), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

bool JXCorkboardView::isAccessibilityElementAtIndexFocusable(qsizetype index) const
{
    return index != NotFound && index >= 0 && index < numberOfCards() && index < qsizetype(m_cardRects.count);
}

// A screen reader's way onto a board with no selection, where Left and Right only beep: the card becomes the
// selection and the board takes the keys, so the arrows go on from it.
void JXCorkboardView::focusAccessibilityElementAtIndex(qsizetype index)
{
    if (!isAccessibilityElementAtIndexFocusable(index))
        return;
    if (!hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    selectCardIndexes_byExtendingSelection({index}, false);
}

QRect JXCorkboardView::screenRectOfAccessibilityElementAtIndex(qsizetype index) const
{
    if (!isVisible())
        return {};
    const QRect rect = isAccessibilityElementAtIndexFocusable(index) ? m_cardRects.array[index].toAlignedRect()
                                                                     : visibleRegion().boundingRect();
    return QRect(mapToGlobal(rect.topLeft()), rect.size());
}

QString JXCorkboardView::descriptionOfAccessibilityElementAtIndex(qsizetype index) const
{
    if (isAccessibilityElementAtIndexFocusable(index))
        return platform::localized("index card");
    return numberOfCards() > 0 ? platform::localized("corkboard") : platform::localized("empty corkboard");
}

// A card reads by its title and its text ("Scene: Arrival"), an image card by its title and " - image"; where it
// stands among the cards is the list's to tell.
QString JXCorkboardView::titleOfAccessibilityElementAtIndex(qsizetype index) const
{
    if (!isAccessibilityElementAtIndexFocusable(index))
        return numberOfCards() > 0 ? QStringLiteral("corkboard content area") : platform::localized("empty corkboard");
    auto& self = const_cast<JXCorkboardView&>(*this);
    QString title;
    if (m_dataSource)
        title = m_dataSource->corkboardView_titleForCardAtIndex(self, index).value_or(std::nullopt).value_or(QString());
    if (title.isEmpty())
        title = platform::localized("Untitled card");
    if (isImageCardAtIndex(index))
        return title + platform::localized(" - image");
    const QString text = m_dataSource
        ? m_dataSource->corkboardView_textForCardAtIndex(self, index).value_or(std::nullopt).value_or(QString())
        : QString();
    return text.isEmpty() ? title : QStringLiteral("%1: %2").arg(title, text);
}
