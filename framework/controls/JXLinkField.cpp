/*
 * Shows one centred line of text as a link, opens its address on a left click and offers to copy
 * it from a context menu. Text and address are stored separately, and setting one fills in the
 * other only while that is empty. Measuring, painting, the cursor and clicks all go through
 * linkRect(), so the active area matches the drawn text.
 */
#include "JXLinkField.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/SystemColors.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace jxlinkfield {

constexpr double defaultFontSize = 11;

QUrl urlFromText(const QString& text)
{
    return QUrl(JXStringUtilities::percentEscapedURLString(text));
}

} // namespace jxlinkfield

JXLinkField::JXLinkField(QWidget* parent)
    : QWidget(parent)
    , m_font(platform::FontManager::systemFont(jxlinkfield::defaultFontSize))
{
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The bundle's web address is the initial content. Setting it as text also fills in the
    // address.
    const QString address = JXBundle::mainBundle().infoDictionary.value(JXBundleWebAddressKey).toString();
    if (!address.isEmpty())
        setStringValue(address);
}

void JXLinkField::setStringValue(const QString& text)
{
    m_stringValue = text;
    // An address already present is kept, so a later text changes only what is shown. While the
    // link is disabled no address is derived at all.
    if (!text.isEmpty() && m_url.isEmpty() && !m_linkDisabled)
        m_url = jxlinkfield::urlFromText(text);
    update();
}

void JXLinkField::setURL(const QUrl& url)
{
    m_url = url;
    if (!url.isEmpty() && m_stringValue.isEmpty())
        m_stringValue = url.toString(QUrl::FullyEncoded);
    update();
}

void JXLinkField::setFont(const std::optional<QFont>& font)
{
    // Without a value, linkAttributes() uses the system font at the default size.
    m_font = font;
    update();
}

void JXLinkField::setLinkDisabled(bool disabled)
{
    m_linkDisabled = disabled;
    // Resets the pointing hand at once instead of waiting for the next mouse move.
    if (disabled)
        unsetCursor();
    update();
}

// Used for both measuring and drawing. A font or line break mode applied in only one of the two
// would make the rectangle differ from the text.
platform::Attributes JXLinkField::linkAttributes() const
{
    platform::ParagraphStyle paragraph;
    paragraph.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    platform::Attributes attributes;
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    attributes.insert(
        platform::FontAttributeName, m_font.value_or(platform::FontManager::systemFont(jxlinkfield::defaultFontSize)));
    if (m_linkDisabled) {
        attributes.insert(platform::ForegroundColorAttributeName, platform::labelColor(palette()));
    } else {
        attributes.insert(platform::ForegroundColorAttributeName, platform::systemColorForRole(QStringLiteral("link")));
        attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
    }
    return attributes;
}

QString JXLinkField::shownText() const
{
    return m_stringValue.isEmpty() ? m_url.toString(QUrl::FullyEncoded) : m_stringValue;
}

QRectF JXLinkField::linkRect() const
{
    const QString text = shownText();
    if (text.isEmpty())
        return QRectF();
    const QSizeF textSize = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(
        platform::AttributedString(text, linkAttributes()), 0);
    const double width = this->width();
    const double height = this->height();
    // In a field 200 wide, text 81 wide starts at 59.5, rounded to 60. Text 250 wide starts at 0
    // and its rectangle is cut to 200.
    const double x = width < textSize.width() ? 0 : std::round((width - textSize.width()) / 2);
    const double y = std::round((height - textSize.height()) / 2);
    return QRectF(x, y, std::min(width, textSize.width()), textSize.height());
}

void JXLinkField::paintEvent(QPaintEvent*)
{
    const QString text = shownText();
    if (text.isEmpty())
        return;
    QPainter painter(this);
    // The attributes truncate the tail; a line is drawn only where it fits the rectangle, which is one line.
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(platform::AttributedString(text, linkAttributes()),
        painter, linkRect(), JXAttributedStringDrawing::TruncatesLastVisibleLine);
}

void JXLinkField::updateCursor(QPointF position)
{
    // An empty text gives a null rectangle, so the hand is not shown for an empty field.
    const QRectF link = linkRect();
    if (!m_linkDisabled && !link.isEmpty() && link.contains(position))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void JXLinkField::mouseMoveEvent(QMouseEvent* event)
{
    updateCursor(event->position());
    QWidget::mouseMoveEvent(event);
}

void JXLinkField::mousePressEvent(QMouseEvent* event)
{
    if (m_linkDisabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A left press beside the text opens nothing, even though it is inside the widget.
    if (!linkRect().contains(event->position()))
        return;
    // The address can be empty while there is text, for example when the text was set while the
    // link was disabled. It is then derived for this click and not stored.
    const QUrl url = m_url.isEmpty() ? jxlinkfield::urlFromText(m_stringValue) : m_url;
    if (!url.isEmpty())
        platform::Workspace::openURL(url);
}

// Builds the menu without showing it. A null result means there is nothing to copy or the link is
// disabled, and contextMenuEvent() then leaves the event to QWidget.
std::unique_ptr<QMenu> JXLinkField::menuForEvent()
{
    if (m_linkDisabled || (m_stringValue.isEmpty() && m_url.isEmpty()))
        return nullptr;
    // The field is the menu's parent, but the returned pointer normally deletes it first, which
    // also removes it from the field's children.
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("LinkMenu"));
    menu->addAction(platform::localized("Copy Link"), this, &JXLinkField::copyLink);
    return menu;
}

void JXLinkField::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = menuForEvent();
    if (!menu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // exec() returns only once the menu is closed, so the local pointer keeps the menu alive while
    // it is in use.
    menu->exec(event->globalPos());
}

void JXLinkField::copyLink()
{
    auto data = std::make_unique<QMimeData>();
    // The address and the text are separate formats on the clipboard, so a paste target can take
    // either. When they differ, plain text gives the shown title and not the address.
    if (!m_url.isEmpty())
        data->setUrls({m_url});
    if (!m_stringValue.isEmpty())
        data->setText(m_stringValue);
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
}
