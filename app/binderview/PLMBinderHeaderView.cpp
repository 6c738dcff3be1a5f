/*
 * Draws a header bar with a centred title and a small button right after it, and acts as a button
 * itself. Each change of title, size, font or button visibility goes through
 * updateTitleAndColorChooserButtonFrames, which places both children from m_title. A left press
 * lights the bar and the release sends m_action to m_target, while context menus come from the
 * delegate.
 */
#include "PLMBinderHeaderView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/Responder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

PLMBinderHeaderViewMenuDelegate::~PLMBinderHeaderViewMenuDelegate() = default;

// The default offers no menu, which sends contextMenuEvent to the base handling.
QMenu* PLMBinderHeaderViewMenuDelegate::contextualMenuForBinderHeaderView_event(
    PLMBinderHeaderView&, QContextMenuEvent&)
{
    return nullptr;
}

PLMBinderHeaderView::PLMBinderHeaderView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("binderHeaderView"));
    // Qt does not erase the background under this attribute, so paintEvent must cover the whole
    // dirty area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_titleTextField = new QLabel(this);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    QFont font = QApplication::font();
    font.setPointSizeF(11);
    font.setWeight(QFont::DemiBold);
    m_titleTextField->setFont(font);
    m_titleTextField->setAlignment(Qt::AlignCenter);
    // Clicks on the title are clicks on the bar.
    m_titleTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title is measured in its own font, which polishing may still change.
    m_titleTextField->installEventFilter(this);
    m_colorChooserButton = new QToolButton(this);
    m_colorChooserButton->setObjectName(QStringLiteral("colorChooserButton"));
    m_colorChooserButton->setAutoRaise(true);
    m_colorChooserButton->setArrowType(Qt::DownArrow);
    m_colorChooserButton->setPopupMode(QToolButton::InstantPopup);
    m_colorChooserButton->setFocusPolicy(Qt::NoFocus);
    m_colorChooserButton->setFixedSize(16, 16);
    m_colorChooserButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // Both calls use the child widgets, so they have to follow the creation of the label and the
    // button.
    setBackgroundColor(Qt::white);
    updateTitleAndColorChooserButtonFrames();
}

PLMBinderHeaderView::~PLMBinderHeaderView() = default;

void PLMBinderHeaderView::setTitle(const QString& title)
{
    m_title = title;
    updateTitleAndColorChooserButtonFrames();
}

void PLMBinderHeaderView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette colors = m_titleTextField->palette();
    // The text colour is derived from the background, so the title must be recoloured with every
    // change of it.
    colors.setColor(QPalette::WindowText, JXColorAdditions::contrastingLabelColor(color));
    m_titleTextField->setPalette(colors);
    update();
}

bool PLMBinderHeaderView::hidesColorChooser() const
{
    // This reads the button's own hidden flag; isVisible would also be false whenever the window
    // is off screen.
    return m_colorChooserButton->isHidden();
}

void PLMBinderHeaderView::setHidesColorChooser(bool hides)
{
    m_colorChooserButton->setHidden(hides);
    updateTitleAndColorChooserButtonFrames();
}

void PLMBinderHeaderView::updateTitleAndColorChooserButtonFrames()
{
    const QFontMetrics metrics = m_titleTextField->fontMetrics();
    // The field's own width for its text: the text and a couple of points of inset.
    int titleWidth = metrics.horizontalAdvance(m_title) + 4;
    int titleX = qRound((width() - titleWidth) / 2.0);
    // With a width of 200 and a text 76 wide, the field is 80 wide at x 60 and the button starts
    // at 140. If x would be below TitleMargin, the field instead fills the space between the two
    // margins, never less than 0, and the button starts at the right margin.
    const bool cut = titleX < TitleMargin;
    if (cut) {
        titleX = TitleMargin;
        titleWidth = std::max(0, width() - 2 * TitleMargin);
    }
    const int titleHeight = metrics.height() + 2;
    m_titleTextField->setGeometry(titleX, (height() - titleHeight) / 2, titleWidth, titleHeight);
    // The 4 points of inset are taken off again before eliding. m_title keeps the full text, so
    // widening the bar brings it back.
    m_titleTextField->setText(cut ? metrics.elidedText(m_title, Qt::ElideRight, std::max(0, titleWidth - 4)) : m_title);
    const QSize button = m_colorChooserButton->size();
    m_colorChooserButton->move(titleX + titleWidth, (height() - button.height()) / 2);
}

QColor PLMBinderHeaderView::highlightColor() const
{
    // A background that contrasts with white is lightened by a tenth of white; others are darkened
    // by a tenth of black.
    return JXColorAdditions::contrastsWithWhite(m_backgroundColor) ? QColor::fromRgbF(1, 1, 1, 0.1f)
                                                                   : QColor::fromRgbF(0, 0, 0, 0.1f);
}

void PLMBinderHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, m_backgroundColor);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgbF(0, 0, 0, 0.15f));
    // Painted last, so the highlight tints the bottom line too.
    if (m_highlighted)
        painter.fillRect(dirty, highlightColor());
}

void PLMBinderHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTitleAndColorChooserButtonFrames();
}

// The children are polished by the time this event arrives, so the title is measured in its final
// font.
void PLMBinderHeaderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTitleAndColorChooserButtonFrames();
}

bool PLMBinderHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    // The layout sets text and geometry but no font, so it cannot trigger this event again.
    if (watched == m_titleTextField && event->type() == QEvent::FontChange)
        updateTitleAndColorChooserButtonFrames();
    return QWidget::eventFilter(watched, event);
}

void PLMBinderHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Without an action and target the bar is not clickable, and the base leaves the press to the
    // parent.
    if (event->button() != Qt::LeftButton || !hasActionAndTarget()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_highlighted = true;
    // repaint draws at once, so even a quick click shows the highlight.
    repaint();
}

void PLMBinderHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool wasHighlighted = m_highlighted;
    // The highlight is cleared and redrawn before the command runs, so a slow command does not
    // leave the bar lit.
    m_highlighted = false;
    if (wasHighlighted)
        repaint();
    if (hasActionAndTarget() && m_target->answersCommand(m_action))
        m_target->runCommand(m_action, nullptr);
}

void PLMBinderHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = m_menuDelegate ? m_menuDelegate->contextualMenuForBinderHeaderView_event(*this, *event) : nullptr;
    if (!menu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // popup returns at once and nothing here deletes the menu, so it must outlive this call and
    // stays the delegate's to manage.
    menu->popup(event->globalPos());
    event->accept();
}
