/*
 * Shows a card as a title field above a tab view that holds either the text page or an image page.
 * The constructor builds the child views first, because the setters for colours, lines and layout
 * reach straight into them. Child geometry is worked out in relayoutSubviews, which runs again
 * when the size, the header height or the text's position on the lines changes. The card itself
 * paints just its background and the title divider, so setters that affect those ask for a
 * repaint.
 */
#include "framework/corkboard/JXIndexCardView.h"

#include "framework/corkboard/JXLinedTextView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextContainer.h"

#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <limits>

namespace {

const QString TextPage = QStringLiteral("TEXT");
const QString ImagePage = QStringLiteral("IMAGE");

QColor calibrated(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

} // namespace

JXIndexCardView::JXIndexCardView(QWidget* parent)
    : QWidget(parent)
    , m_layoutManager(std::make_shared<JXLayoutManager>())
{
    resize(100, 100);
    m_tabView = new platform::TabView(this);
    m_tabView->setGeometry(0, 0, 100, 100);
    m_textHolderView = new QWidget();
    m_textHolderView->resize(100, 100);
    m_tabView->addTabViewItem(TextPage, m_textHolderView);
    m_tabView->selectTabViewItemWithIdentifier(TextPage);

    m_textField = new QLineEdit(this);
    m_textField->setObjectName(QStringLiteral("indexCardTitleField"));
    m_textField->setAccessibleName(platform::localized("Title"));
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_textField->setFont(JXFontAdditions::nonNilFontWithName_size(QStringLiteral("Courier"), 14));

    // The text on a text system of its own, whose storage the owner replaces by attaching another one.
    m_textContainer = std::make_shared<platform::TextContainer>(QSizeF(100, std::numeric_limits<double>::max()));
    // The container follows the text view's width and has no height limit, so long text scrolls
    // instead of being cut.
    m_textContainer->setWidthTracksTextView(true);
    m_layoutManager->addTextContainer(m_textContainer);
    m_scrollView = new platform::ScrollView(m_textHolderView);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHasHorizontalScroller(false);
    m_scrollView->setHasVerticalScroller(true);
    m_scrollView->setAutohidesScrollers(true);
    m_scrollView->setDrawsBackground(false);
    m_scrollView->setAccessibleName(platform::localized("Synopsis"));
    m_textView = new JXLinedTextView(m_textContainer);
    m_textView->setObjectName(QStringLiteral("indexCardTextView"));
    m_textView->setAccessibleName(platform::localized("Synopsis"));
    m_textView->setVerticallyResizable(true);
    m_textView->setHorizontallyResizable(false);
    m_textView->setRichText(false);
    m_textView->setUsesRuler(false);
    m_textView->setAllowsUndo(true);
    m_textView->setTextContainerInset(QSizeF(8, 6));
    m_textView->setLineHeightMultiple(1.2);
    m_scrollView->setDocumentView(m_textView);
    m_scrollView->setFocusProxy(m_textView);

    // These calls come last because they use the title field, scroll view, text view and layout
    // manager made above.
    setRedAndBlueIndexCardTheme();
    setBackgroundColor(Qt::white);
    relayoutSubviews();
}

// QWidget deletes its remaining children in its own destructor, which runs after this class's
// members are gone. Deleting the tab view here takes the text view down while m_layoutManager
// still exists.
JXIndexCardView::~JXIndexCardView()
{
    // The text view goes before the layout manager it draws.
    delete m_tabView.data();
}

void JXIndexCardView::setHeaderHeight(double height)
{
    m_headerHeight = height;
    relayoutSubviews();
}

void JXIndexCardView::setUsesRoundedStyle(bool rounded)
{
    m_usesRoundedStyle = rounded;
    update();
}

void JXIndexCardView::setDrawsTitleDivider(bool draws)
{
    m_drawsTitleDivider = draws;
    update();
}

bool JXIndexCardView::drawsLines() const
{
    return m_textView->drawsLines();
}

// The card repaints as well as the text view, because the divider's inset in paintEvent depends on
// whether lines are drawn.
void JXIndexCardView::setDrawsLines(bool draws)
{
    m_textView->setDrawsLines(draws);
    update();
}

bool JXIndexCardView::applyIndexCardTheme(quint64 theme)
{
    // The columns are rounded style, title divider and lines: theme 3 is rounded with a divider
    // and no lines. A number above 4 changes nothing and returns false.
    static constexpr bool themes[5][3]
        = {{false, true, false}, {false, true, true}, {false, false, false}, {true, true, false}, {true, true, true}};
    if (theme > 4)
        return false;
    setUsesRoundedStyle(themes[theme][0]);
    setDrawsTitleDivider(themes[theme][1]);
    setDrawsLines(themes[theme][2]);
    return true;
}

bool JXIndexCardView::drawsTextOnLine() const
{
    return m_textView->drawsTextOnLine();
}

// relayoutSubviews takes the text view's baseline offset off the scroll view's height, so this
// needs a new layout and not just a repaint.
void JXIndexCardView::setDrawsTextOnLine(bool onLine)
{
    m_textView->setDrawsTextOnLine(onLine);
    relayoutSubviews();
}

// Carries one colour to the title field, text view, scroll view and, once there is one, the image
// view. Colours that contrast with white turn the text white; for others the override is an
// invalid QColor, meaning no override colour.
void JXIndexCardView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    const QColor label = JXColorAdditions::contrastingLabelColor(color);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Text, label);
    m_textField->setPalette(palette);
    m_textView->setBackgroundColor(color);
    m_scrollView->setBackgroundColor(color);
    if (m_imageView) {
        QPalette imagePalette = m_imageView->palette();
        imagePalette.setColor(QPalette::Window, color);
        m_imageView->setPalette(imagePalette);
    }
    // Text in its own colour stays readable on dark cards through the override colour.
    m_layoutManager->setOverrideTextColor(JXColorAdditions::contrastsWithWhite(color) ? QColor(Qt::white) : QColor());
    update();
}

void JXIndexCardView::setDefaultBackgroundColor(const QColor& color)
{
    m_defaultBackgroundColor = color;
    update();
}

void JXIndexCardView::setDividerColor(const QColor& color)
{
    m_dividerColor = color.isValid() ? color : QColor::fromRgbF(251 / 255.0f, 155 / 255.0f, 168 / 255.0f, 1.0f);
    update();
}

QColor JXIndexCardView::lineColor() const
{
    return m_textView->lineColor();
}

void JXIndexCardView::setLineColor(const QColor& color)
{
    m_textView->setLineColor(color);
}

void JXIndexCardView::setRedAndBlueIndexCardTheme()
{
    setUsesRoundedStyle(false);
    setDividerColor(calibrated(0.949, 0.502, 0.459));
    setLineColor(calibrated(0.561, 0.773, 0.894));
}

void JXIndexCardView::setBlueAndBlackIndexCardTheme()
{
    setUsesRoundedStyle(false);
    setDividerColor(calibrated(0.541, 0.659, 0.9));
    setLineColor(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f));
}

// The chosen divider colour is used on a white or default background only. Other backgrounds get
// black at 51 / 255, about 20 percent, which darkens whatever colour lies under it.
QColor JXIndexCardView::effectiveDividerColor() const
{
    if (JXColorAdditions::isWhite(m_backgroundColor)
        || (m_defaultBackgroundColor.isValid() && m_backgroundColor == m_defaultBackgroundColor))
        return m_dividerColor;
    return QColor(0, 0, 0, 51);
}

// The divider gives way only when the image page is showing and really has an image. The callback
// is tested first, since calling an empty std::function throws.
bool JXIndexCardView::showsTitleDivider() const
{
    if (!m_drawsTitleDivider)
        return false;
    return !(showsImage() && m_hasImage && m_hasImage());
}

JXLayoutManager* JXIndexCardView::layoutManager() const
{
    return m_layoutManager.get();
}

// The view must not be null. The callback is kept and called during painting, so whatever it
// captures has to stay valid as long as the card. Setting the background again gives the new view
// the current colour.
void JXIndexCardView::setImageView(QWidget* view, std::function<bool()> hasImage)
{
    m_imageView = view;
    m_hasImage = std::move(hasImage);
    view->setAutoFillBackground(true);
    m_tabView->addTabViewItem(ImagePage, view);
    setBackgroundColor(m_backgroundColor);
}

bool JXIndexCardView::showsImage() const
{
    return m_tabView->selectedIdentifier() == ImagePage;
}

void JXIndexCardView::setShowsImage(bool shows)
{
    if (shows && !m_imageView)
        return;
    m_tabView->selectTabViewItemWithIdentifier(shows ? ImagePage : TextPage);
    update();
}

// The header band is at least 26 high, and a lower title field is centred in it: a height of 20
// gives a band of 26 and a title at y 3. The tab view starts at 27, leaving row 26 for the
// divider.
void JXIndexCardView::relayoutSubviews()
{
    m_actualHeaderHeight = std::max(m_headerHeight, 26.0);
    const int titleY = int(std::round((m_actualHeaderHeight - m_headerHeight) / 2));
    m_textField->setGeometry(11, titleY, std::max(0, width() - 22), int(m_headerHeight));
    const int bandBottom = int(m_actualHeaderHeight) + 1;
    m_tabView->setGeometry(0, bandBottom, width(), std::max(0, height() - bandBottom));
    // The last ruled line of text drawn on lines is not cut.
    const QSize holder = m_tabView->size();
    m_textHolderView->resize(holder);
    m_scrollView->setGeometry(
        0, 0, holder.width(), std::max(0, holder.height() - int(std::ceil(m_textView->baselineOffset()))));
    // The minimum size makes a short text fill the visible area. The width is set before sizeToFit
    // because the height depends on where lines wrap.
    m_textView->setMinSize(QSizeF(m_scrollView->contentView()->width(), m_scrollView->contentView()->height()));
    m_textView->setFrameSize(QSize(m_scrollView->contentView()->width(), m_textView->height()));
    m_textView->sizeToFit();
    update();
}

void JXIndexCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayoutSubviews();
}

void JXIndexCardView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    if (!showsTitleDivider())
        return;
    QRectF divider(0, m_actualHeaderHeight, width(), 1);
    if (m_usesRoundedStyle && !drawsLines())
        divider.adjust(12, 0, -12, 0);
    painter.fillRect(divider, effectiveDividerColor());
}
