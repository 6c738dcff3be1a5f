/*
 * Walks the user through a list of tips, each shown in a popover beside its view, with Previous
 * and Next buttons where there is a tip to go to. Navigation searches from m_currentTipIndex for a
 * tip that can be shown right now, then showTipAtIndex builds a new popover and replaces the last
 * one. Closings come back through popoverDidClose, which may ask whether to dismiss the remaining
 * tips. Two flags tell it why a popover closed: m_inNavigation marks a change of tip,
 * m_showingConfirmation the question itself.
 */
#include "JXTipPopoversManager.h"

#include "JXYellowTipView.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QtDebug>
#include <cmath>

namespace jxtippopoversmanager {

// viewMargin is added once to the text's width and once to its height, and buttonRowHeight to the
// height when there are buttons: a text measured at 200 by 40 gives a view of 226 by 66, or 226 by
// 91 with buttons.
constexpr double buttonRowHeight = 25;
constexpr double viewMargin = 26;
constexpr int buttonHeight = 16;
constexpr int buttonOffsetFromBottom = 21;

// The small white arrows of the Previous and Next buttons, drawn here.
QIcon arrowIcon(bool pointsLeft)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    if (pointsLeft) {
        // The two arrows mirror each other about x = 5: the left one has its point at 2 and its
        // base at 7, the right one its point at 8 and its base at 3.
        arrow.moveTo(7, 1.5);
        arrow.lineTo(2, 5);
        arrow.lineTo(7, 8.5);
    } else {
        arrow.moveTo(3, 1.5);
        arrow.lineTo(8, 5);
        arrow.lineTo(3, 8.5);
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::white);
    painter.end();
    return QIcon(pixmap);
}

// The parent owns the button. NoFocus keeps a click from taking the keyboard focus. Position and
// size are left to placeButton.
QToolButton* makeButton(QWidget* parent, const QString& title, const QFont& font)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    button->setPalette(palette);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; background: transparent; }"));
    return button;
}

// The width follows the button's content, the height is fixed. In a view 91 high the button runs
// from y = 70 to 86, which leaves 5 below it.
void placeButton(QToolButton* button, int x, int viewHeight)
{
    button->adjustSize();
    button->setGeometry(x, viewHeight - buttonOffsetFromBottom, button->width(), buttonHeight);
}

// Line spacing 3 over the whole text.
platform::AttributedString withTipLineSpacing(const platform::AttributedString& text)
{
    platform::MutableAttributedString spaced(text);
    platform::ParagraphStyle paragraph;
    paragraph.setLineSpacing(3);
    spaced.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph), {0, spaced.length()});
    return spaced;
}

// Halves away from zero, as the platform rounds points.
double roundHalfAway(double value)
{
    return std::round(value);
}

} // namespace jxtippopoversmanager

JXTipPopoversManagerDelegate::~JXTipPopoversManagerDelegate() = default;

// No answer by default. canShowTipAtIndex holds a tip back only on an explicit false, so this
// counts as consent.
std::optional<bool> JXTipPopoversManagerDelegate::tipPopoversManager_canShowTipForView_identifier(
    JXTipPopoversManager&, QWidget*, const QVariant&)
{
    return std::nullopt;
}

std::optional<QRectF> JXTipPopoversManagerDelegate::tipPopoversManager_sourceRectForView_identifier_defaultSourceRect(
    JXTipPopoversManager&, QWidget*, const QVariant&, const QRectF&)
{
    return std::nullopt;
}

JXTipPopoversManager::JXTipPopoversManager(QObject* parent)
    : QObject(parent)
{
}

JXTipPopoversManager::~JXTipPopoversManager()
{
    // With the delegate cleared, a popover that closes late does not call popoverDidClose on a
    // manager that is being destroyed.
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

QString JXTipPopoversManager::defaultTipsDismissalMessage()
{
    return platform::localized("Do you want to dismiss the tips?");
}

// Tests whether a tip could be shown at this moment: some part of its view must be visible, in the
// active window, with no sheet attached to that window. The answer can change between calls, so
// each search works it out anew.
bool JXTipPopoversManager::canShowTipAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_tips.size())
        return false;
    const JXTip& tip = m_tips.at(index);
    QWidget* view = tip.view;
    if (!view)
        return false;
    QWidget* window = view->window();
    if (!window || !window->isVisible() || window != QApplication::activeWindow()
        || platform::Sheets::attachedSheet(window))
        return false;
    if (!view->isVisible() || view->visibleRegion().isEmpty())
        return false;
    // The delegate can only veto: no answer and true both let the tip through. The const_cast is
    // there because its methods take a non-const manager.
    if (m_delegate) {
        const std::optional<bool> answer = m_delegate->tipPopoversManager_canShowTipForView_identifier(
            const_cast<JXTipPopoversManager&>(*this), view, tip.identifier);
        if (answer && !*answer)
            return false;
    }
    return true;
}

// Starts after the given index and skips tips that cannot be shown, without wrapping round.
// Passing -1 starts at tip 0.
qsizetype JXTipPopoversManager::indexOfNextTipFromIndex(qsizetype index) const
{
    for (qsizetype i = std::max<qsizetype>(index + 1, 0); i < m_tips.size(); ++i) {
        if (canShowTipAtIndex(i))
            return i;
    }
    return NotFound;
}

// Starts before the given index, but no later than the last tip. With 5 tips, index 3 starts the
// search at 2 and index 9 starts it at 4.
qsizetype JXTipPopoversManager::indexOfPreviousTipFromIndex(qsizetype index) const
{
    for (qsizetype i = std::min(index - 1, m_tips.size() - 1); i >= 0; --i) {
        if (canShowTipAtIndex(i))
            return i;
    }
    return NotFound;
}

bool JXTipPopoversManager::canShowTips() const
{
    return indexOfNextTipFromIndex(-1) != NotFound;
}

bool JXTipPopoversManager::canShowNextButton() const
{
    return indexOfNextTipFromIndex(m_currentTipIndex) != NotFound;
}

bool JXTipPopoversManager::canShowPreviousButton() const
{
    return indexOfPreviousTipFromIndex(m_currentTipIndex) != NotFound;
}

// The search runs again on each click, so a Next button that was due when its tip appeared may
// find nothing by then; the beep says so and the current index stays.
void JXTipPopoversManager::showFoundTip(qsizetype index)
{
    if (index == NotFound)
        platform::beep();
    else
        showTipAtIndex(index);
}

void JXTipPopoversManager::showFirstTip()
{
    showFoundTip(indexOfNextTipFromIndex(-1));
}

void JXTipPopoversManager::showNextTip()
{
    showFoundTip(indexOfNextTipFromIndex(m_currentTipIndex));
}

void JXTipPopoversManager::showPreviousTip()
{
    showFoundTip(indexOfPreviousTipFromIndex(m_currentTipIndex));
}

// Attributed text takes precedence over plain text, which gets the system font at 11. The line
// spacing is added here, before showTipAtIndex measures the text, so that the measurement takes it
// in.
platform::AttributedString JXTipPopoversManager::tipText(const JXTip& tip) const
{
    const platform::AttributedString text = tip.attributedText
        ? *tip.attributedText
        : platform::AttributedString(tip.text, {{platform::FontAttributeName, platform::FontManager::systemFont(11)}});
    return jxtippopoversmanager::withTipLineSpacing(text);
}

QRectF JXTipPopoversManager::sourceRectForTip(const JXTip& tip) const
{
    QRectF rect = tip.view->visibleRegion().boundingRect();
    // Shrinks the rectangle to a 2 by 2 square at its centre. A visible area of 101 by 20 at the
    // origin gives x = 99 / 2 = 49.5, rounded to 50, and y = 18 / 2 = 9. The delegate is then
    // offered this square, not the full area.
    if (tip.centersPointer && rect.width() > 2 && rect.height() > 2) {
        rect = QRectF(jxtippopoversmanager::roundHalfAway(rect.x() + (rect.width() - 2) / 2),
            jxtippopoversmanager::roundHalfAway(rect.y() + (rect.height() - 2) / 2), 2, 2);
    }
    if (m_delegate) {
        if (const std::optional<QRectF> answer
            = m_delegate->tipPopoversManager_sourceRectForView_identifier_defaultSourceRect(
                const_cast<JXTipPopoversManager&>(*this), tip.view, tip.identifier, rect))
            rect = *answer;
    }
    return rect;
}

void JXTipPopoversManager::replacePopover(platform::Popover* popover)
{
    // The popover replaced may be the one whose closing is being reported: it goes once that is over.
    if (m_popover)
        m_popover->deleteLater();
    m_popover = popover;
}

// The flag is raised before the close because popoverDidClose reads it to skip the dismissal
// question, then lowers it. It stays down when nothing is shown, or the next closing by the user
// would pass for navigation.
void JXTipPopoversManager::closeShownPopoverForNavigation()
{
    if (m_popover && m_popover->isShown()) {
        m_inNavigation = true;
        m_popover->close();
    }
}

void JXTipPopoversManager::showTipAtIndex(qsizetype index)
{
    if (index < 0 || index >= m_tips.size())
        return;
    const JXTip& tip = m_tips.at(index);
    if (!tip.view || (tip.text.isEmpty() && !tip.attributedText)) {
        qWarning().noquote()
            << QStringLiteral("** Error in JXTipPopoversManager: Tip or view missing for index %1.").arg(index);
        return;
    }
    const platform::AttributedString text = tipText(tip);
    // The test above catches a tip with neither kind of text; this one catches attributed text
    // that is present but empty.
    if (text.length() == 0) {
        qWarning().noquote()
            << QStringLiteral("** Error in JXTipPopoversManager: No tip provided for index %1.").arg(index);
        return;
    }
    // Set after the checks, so a failed call leaves the position as it was, and before the button
    // tests below, which search from this index.
    m_currentTipIndex = index;

    const double width = std::min(MaximumTextWidth, JXYellowTipView::naturalWidthForText(text));
    const double height = JXYellowTipView::heightForText_desiredWidth(text, width);
    const bool previousDue = canShowPreviousButton();
    const bool nextDue = canShowNextButton();
    const bool buttonsDue = previousDue || nextDue;
    const int viewWidth = int(width + jxtippopoversmanager::viewMargin);
    const int viewHeight
        = int(height + jxtippopoversmanager::viewMargin + (buttonsDue ? jxtippopoversmanager::buttonRowHeight : 0));

    auto* tipView = new JXYellowTipView;
    tipView->resize(viewWidth, viewHeight);
    tipView->setText(text);
    tipView->setShowsButtons(buttonsDue);
    tipView->setDrawsBackground(true);
    const QFont buttonFont = platform::FontManager::systemFont(11);
    if (previousDue) {
        QToolButton* previous = jxtippopoversmanager::makeButton(tipView, platform::localized("Previous"), buttonFont);
        previous->setObjectName(QStringLiteral("previous"));
        previous->setIcon(jxtippopoversmanager::arrowIcon(true));
        previous->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(previous, &QToolButton::clicked, this, &JXTipPopoversManager::showPreviousTip);
        jxtippopoversmanager::placeButton(previous, 6, viewHeight);
    }
    if (nextDue) {
        QToolButton* next = jxtippopoversmanager::makeButton(tipView, platform::localized("Next"), buttonFont);
        next->setObjectName(QStringLiteral("next"));
        next->setIcon(jxtippopoversmanager::arrowIcon(false));
        next->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The arrow on the right of the title.
        next->setLayoutDirection(Qt::RightToLeft);
        connect(next, &QToolButton::clicked, this, &JXTipPopoversManager::showNextTip);
        // Sized first because its x depends on its width: in a view 226 wide, a button 50 wide
        // goes to x = 170.
        next->adjustSize();
        jxtippopoversmanager::placeButton(next, viewWidth - 6 - next->width(), viewHeight);
    }

    closeShownPopoverForNavigation();
    auto* popover = new platform::Popover(this);
    popover->setContentView(tipView);
    popover->setBehavior(platform::Popover::Behavior::Transient);
    popover->setDarkAppearance(true);
    popover->setDelegate(this);
    replacePopover(popover);
    popover->showRelativeToRect_ofView_preferredEdge(
        sourceRectForTip(tip), tip.view, tip.edge.value_or(platform::RectEdge::MinY));
}

void JXTipPopoversManager::showConfirmationPopover()
{
    QFont font = platform::FontManager::systemFont(11);
    const QString message = m_tipsDismissalMessage.isEmpty() ? defaultTipsDismissalMessage() : m_tipsDismissalMessage;
    const platform::AttributedString text = jxtippopoversmanager::withTipLineSpacing(platform::AttributedString(
        message, {{platform::FontAttributeName, font}, {platform::ForegroundColorAttributeName, QColor(Qt::white)}}));
    const double width = std::min(MaximumTextWidth, JXYellowTipView::naturalWidthForText(text));
    const double height = JXYellowTipView::heightForText_desiredWidth(text, width);
    const int viewWidth = int(width + jxtippopoversmanager::viewMargin);
    const int viewHeight = int(height + jxtippopoversmanager::viewMargin + jxtippopoversmanager::buttonRowHeight);

    auto* view = new JXYellowTipView;
    view->resize(viewWidth, viewHeight);
    view->setText(text);
    view->setShowsButtons(true);
    view->setDrawsBackground(false);
    QFont buttonFont = platform::FontManager::systemFont(11);
    buttonFont.setWeight(QFont::DemiBold);
    QToolButton* showTips = jxtippopoversmanager::makeButton(view, platform::localized("Show Tips"), buttonFont);
    showTips->setObjectName(QStringLiteral("showTips"));
    connect(showTips, &QToolButton::clicked, this, &JXTipPopoversManager::continueShowingTips);
    showTips->adjustSize();
    jxtippopoversmanager::placeButton(showTips, viewWidth - 11 - showTips->width(), viewHeight);
    QToolButton* dismiss = jxtippopoversmanager::makeButton(view, platform::localized("Dismiss"), buttonFont);
    dismiss->setObjectName(QStringLiteral("dismiss"));
    connect(dismiss, &QToolButton::clicked, this, &JXTipPopoversManager::dismissPopover);
    jxtippopoversmanager::placeButton(dismiss, 11, viewHeight);

    auto* popover = new platform::Popover(this);
    popover->setContentView(view);
    popover->setBehavior(platform::Popover::Behavior::ApplicationDefined);
    popover->setDarkAppearance(true);
    popover->setDelegate(this);
    replacePopover(popover);

    QWidget* anchorView = m_dismissalView;
    QRectF rect;
    platform::RectEdge edge = platform::RectEdge::MinY;
    const JXTip* current
        = m_currentTipIndex >= 0 && m_currentTipIndex < m_tips.size() ? &m_tips.at(m_currentTipIndex) : nullptr;
    // The dismissal view is preferred as the anchor, with the MinY edge. Otherwise the question
    // appears where the current tip points, with that tip's rectangle and edge.
    if (anchorView) {
        rect = anchorView->visibleRegion().boundingRect();
        if (m_delegate && current) {
            if (const auto answer = m_delegate->tipPopoversManager_sourceRectForView_identifier_defaultSourceRect(
                    *this, anchorView, current->identifier, rect))
                rect = *answer;
        }
    } else if (current && current->view) {
        anchorView = current->view;
        rect = sourceRectForTip(*current);
        edge = current->edge.value_or(platform::RectEdge::MinY);
    } else {
        return;
    }
    // Keeps popoverDidClose from asking again when this popover closes in its turn.
    m_showingConfirmation = true;
    popover->showRelativeToRect_ofView_preferredEdge(rect, anchorView, edge);
}

void JXTipPopoversManager::continueShowingTips()
{
    // The index has not moved since the tip closed, so the same tip comes back; showTipAtIndex
    // closes the question as navigation.
    showTipAtIndex(m_currentTipIndex);
}

void JXTipPopoversManager::dismissPopover()
{
    if (m_popover)
        m_popover->close();
}

void JXTipPopoversManager::popoverDidClose(platform::Popover&)
{
    // With confirmation on, asks when a tip closes other than by navigation and a later tip can
    // still be shown; earlier tips do not count. Of three tips, closing tip 1 while tip 2 can be
    // shown raises the question, closing tip 2 does not.
    const bool askFirst = !m_inNavigation && m_confirmsDismissal && !m_showingConfirmation
        && indexOfNextTipFromIndex(m_currentTipIndex) != NotFound;
    m_inNavigation = false;
    if (askFirst)
        showConfirmationPopover();
    else
        m_showingConfirmation = false;
}
