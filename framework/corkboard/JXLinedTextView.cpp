/*
 * Draws ruled lines behind editable text and keeps them in step with its font and spacing. Font,
 * colour and spacing changes go into the storage and the typing attributes; from the latter comes
 * the baseline offset, which is subtracted from each ruled line. While a spacing other than 1 is
 * in force for plain text, one stored attribute set drives the text, the typing and the fallback
 * line height. An edit is followed in two steps, its length noted before and the formatting
 * applied after. Commands, speech and drops go on to the base view unless they are refused here.
 */
#include "framework/corkboard/JXLinedTextView.h"

#include "framework/text/JXNotesTextView.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <cmath>
#include <memory>

using platform::Range;

JXLinedTextView::JXLinedTextView(QWidget* parent)
    : platform::TextView(parent)
{
    setUpLinedTextView();
}

JXLinedTextView::JXLinedTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : platform::TextView(std::move(textContainer), parent)
{
    setUpLinedTextView();
}

JXLinedTextView::~JXLinedTextView() = default;

void JXLinedTextView::setUpLinedTextView()
{
    registerCommands();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_lineColor = QColor::fromRgbF(0.459f, 0.685f, 0.843f, 1.0f);
    m_image.reset();
    m_drawsLines = true;
    m_drawsLinesOverImage = false;
    setDrawsTextOnLine(true);
    m_baselineOffset = 0;
    m_currentPlainTextAttributes.reset();
    // The multiple must be set before setFont, which ends by reading it. setFont also puts the
    // font into the typing attributes, so the offset computed by setDrawsTextOnLine is worked out
    // again with that font.
    m_lineHeightMultiple = 1.0;
    setFont(platform::FontManager::systemFont(12));
}

// --- Settings

QRectF JXLinedTextView::visibleViewRect() const
{
    const QRect visible = visibleRegion().boundingRect();
    // A view with nothing exposed, such as a hidden one, has an empty visible region; its whole
    // rectangle is used then.
    return visible.isEmpty() ? QRectF(rect()) : QRectF(visible);
}

void JXLinedTextView::redisplayVisibleArea()
{
    platform::TextView::setNeedsDisplayInRect(visibleViewRect(), false);
    update();
}

void JXLinedTextView::setLineColor(const QColor& color)
{
    m_lineColor = color;
    redisplayVisibleArea();
}

void JXLinedTextView::setImage(const std::optional<platform::Image>& image)
{
    m_image = image && !image->isNull() ? image : std::nullopt;
    redisplayVisibleArea();
}

void JXLinedTextView::setDrawsLines(bool draws)
{
    m_drawsLines = draws;
    redisplayVisibleArea();
}

void JXLinedTextView::setDrawsLinesOverImage(bool draws)
{
    m_drawsLinesOverImage = draws;
    redisplayVisibleArea();
}

void JXLinedTextView::setDrawsTextOnLine(bool onLine)
{
    m_drawsTextOnLine = onLine;
    recalculateBaselineOffset();
    redisplayVisibleArea();
}

void JXLinedTextView::setLineHeightMultiple(double multiple)
{
    m_lineHeightMultiple = multiple;
    updatePlainTextFormattingWithLineSpacing();
}

void JXLinedTextView::setFont(const QFont& font)
{
    m_font = font;
    platform::TextStorage* storage = textStorage();
    if (storage && storage->length() > 0)
        storage->addAttribute(platform::FontAttributeName, font, Range(0, storage->length()));
    platform::Attributes typing = typingAttributes();
    typing.insert(platform::FontAttributeName, font);
    setTypingAttributes(typing);
    updatePlainTextFormattingWithLineSpacing();
}

// An invalid colour is taken out of the typing attributes while text already there keeps its
// colour, unless a plain-text spacing is in force: then the whole text is set again from
// attributes without a colour.
void JXLinedTextView::setTextColor(const QColor& color)
{
    m_textColor = color;
    platform::TextStorage* storage = textStorage();
    if (storage && storage->length() > 0 && color.isValid())
        storage->addAttribute(platform::ForegroundColorAttributeName, color, Range(0, storage->length()));
    platform::Attributes typing = typingAttributes();
    if (color.isValid())
        typing.insert(platform::ForegroundColorAttributeName, color);
    else
        typing.remove(platform::ForegroundColorAttributeName);
    setTypingAttributes(typing);
    updatePlainTextFormattingWithLineSpacing();
}

void JXLinedTextView::setTypingAttributes(const platform::Attributes& attributes)
{
    platform::TextView::setTypingAttributes(attributes);
    recalculateBaselineOffset();
}

// --- Plain-text line spacing

void JXLinedTextView::updatePlainTextFormattingWithLineSpacing()
{
    if (isRichText() || m_lineHeightMultiple == 1.0 || m_lineHeightMultiple == 0.0) {
        // Text already formatted keeps its attributes.
        m_currentPlainTextAttributes.reset();
        return;
    }
    platform::ParagraphStyle style;
    style.setLineHeightMultiple(m_lineHeightMultiple);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, m_font == QFont() ? platform::FontManager::userFont(0) : m_font);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    if (m_textColor.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, m_textColor);
    m_currentPlainTextAttributes = attributes;
    platform::TextView::setTypingAttributes(attributes);
    recalculateBaselineOffset();
    applyLineSpacingToPlainTextFormatting();
}

void JXLinedTextView::applyLineSpacingToPlainTextFormatting()
{
    if (platform::TextStorage* storage = textStorage())
        applyLineSpacingToPlainTextFormattingInRange(Range(0, storage->length()));
}

// The range must lie inside the storage; it is not clipped here. Does nothing for rich text or
// with no spacing in force, since there is no stored attribute set then.
void JXLinedTextView::applyLineSpacingToPlainTextFormattingInRange(Range range)
{
    platform::TextStorage* storage = textStorage();
    if (isRichText() || !m_currentPlainTextAttributes || !storage || range.length == 0)
        return;
    storage->beginEditing();
    storage->setAttributes(*m_currentPlainTextAttributes, range);
    storage->endEditing();
}

bool JXLinedTextView::shouldChangeTextInRanges(
    const QList<Range>& ranges, const std::optional<QStringList>& replacementStrings)
{
    // didChangeText compares against this length to tell the first text in an empty card from
    // later edits, so a change must pass through here first.
    m_textLengthBeforeChange = textStorage() ? textStorage()->length() : 0;
    return platform::TextView::shouldChangeTextInRanges(ranges, replacementStrings);
}

void JXLinedTextView::didChangeText()
{
    // Text typed or pasted into an empty card takes the card's spacing.
    if (m_textLengthBeforeChange == 0 && textStorage() && textStorage()->length() > 0)
        applyLineSpacingToPlainTextFormatting();
    platform::TextView::didChangeText();
}

// --- Metrics and lines

void JXLinedTextView::recalculateBaselineOffset()
{
    m_baselineOffset = 0;
    if (!m_drawsTextOnLine)
        return;
    double offset = 0;
    JXDefaultLineHeightFromAttributes(typingAttributes(), &offset);
    m_baselineOffset = offset;
}

// The stored plain-text set wins over the typing attributes. The lower bound of 14 keeps the
// ruling pitch above zero where there is no text to take it from.
double JXLinedTextView::defaultLineHeightForTypingAttributes() const
{
    const platform::Attributes typing = typingAttributes();
    if (typing.isEmpty() && !m_currentPlainTextAttributes)
        return 16.0;
    const platform::Attributes& attributes = m_currentPlainTextAttributes ? *m_currentPlainTextAttributes : typing;
    return std::max(14.0, JXDefaultLineHeightFromAttributes(attributes));
}

QList<double> JXLinedTextView::ruledLineYsInRect(QRectF rect)
{
    QList<double> ys;
    const double inset = textContainerInset().height();
    double pitch = defaultLineHeightForTypingAttributes();
    // Starts one pitch above the rectangle, as if a text line ended at its top. Without glyphs,
    // with inset 0, offset 0, pitch 16 and a rectangle from 0 to 50, the loop at the end gives
    // 16.5, 32.5, 48.5 and 64.5; the last falls past the bottom.
    double top = inset + rect.top() - pitch;
    platform::LayoutManager* layoutManager = this->layoutManager();
    const Range glyphs = layoutManager ? JXTextViewAdditions::glyphRangeForRect(*this, rect) : Range(0, 0);
    if (glyphs.length > 0) {
        layoutManager->enumerateLineFragmentsForGlyphRange(
            glyphs, [&](QRectF fragment, QRectF, platform::TextContainer&, Range, bool&) {
                // The last fragment's top and height remain after the enumeration, so the blank
                // lines below go on at the pitch of the last text line.
                top = fragment.top() + inset;
                pitch = fragment.height();
                // Truncating and adding 0.5 centres a one-point pen on a pixel row, before the
                // baseline offset is taken off.
                ys.append(std::trunc(top + fragment.height()) + 0.5 - m_baselineOffset);
            });
    }
    for (int n = 1; pitch > 0 && top + n * pitch < rect.bottom(); ++n)
        ys.append(std::trunc(top + (n + 1) * pitch) + 0.5 - m_baselineOffset);
    return ys;
}

void JXLinedTextView::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    platform::TextView::drawViewBackgroundInRect(painter, rect);
    if (m_image) {
        // As tall as the rectangle, or as wide when that is too wide; centred, faint.
        const QSizeF size = m_image->size();
        // A 200 by 100 picture in a 100 by 100 rectangle is first 200 wide, so it becomes 100 by
        // 50, placed 25 from the top. The lower bound of 1 avoids a division by zero.
        QSizeF fitted(size.width() * rect.height() / std::max(1.0, size.height()), rect.height());
        if (fitted.width() > rect.width())
            fitted = QSizeF(rect.width(), size.height() * rect.width() / std::max(1.0, size.width()));
        const QRectF target(rect.left() + (rect.width() - fitted.width()) / 2.0,
            rect.top() + (rect.height() - fitted.height()) / 2.0, fitted.width(), fitted.height());
        m_image->draw(painter, target, QRectF(), QPainter::CompositionMode_SourceOver, 0.25);
        if (!m_drawsLinesOverImage)
            return;
    }
    if (!m_drawsLines)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_lineColor, 1.0));
    for (double y : ruledLineYsInRect(rect))
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    painter.restore();
}

// Where a rectangle holds no glyphs, the lines are counted from its own top, so a smaller strip
// could start a ruling out of step with its surroundings.
void JXLinedTextView::setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout)
{
    // The lines stay continuous: any part redraws the whole visible area.
    if (m_drawsLines)
        rect = visibleViewRect();
    platform::TextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
}

// --- Commands

void JXLinedTextView::registerCommands()
{
    // Whichever of the refused commands the text view answers is refused on its registry too.
    const auto before = std::make_shared<const platform::CommandRegistry>(commands());
    // The loop walks the snapshot because the live registry is changed inside it. The handlers
    // call the snapshot too; through the live registry they would call themselves.
    for (const platform::CommandId& id : before->ids()) {
        if (!refusesCommand(id))
            continue;
        commands().add(
            id, [before, id](QObject* sender) { before->perform(id, sender); },
            [this, before, id](platform::MenuItemState& item) {
                // Asked again at each validation, as the text may have become rich since: the
                // writing-direction commands then come back.
                if (refusesCommand(id)) {
                    item.enabled = false;
                    return false;
                }
                return before->validate(id, item).value_or(true);
            });
    }
}

bool JXLinedTextView::refusesCommand(const platform::CommandId& action) const
{
    if (action == jxcommand::changeLayoutOrientation)
        return true;
    static const QList<platform::CommandId> writingDirection {jxcommand::makeBaseWritingDirectionNatural,
        jxcommand::makeBaseWritingDirectionLeftToRight, jxcommand::makeBaseWritingDirectionRightToLeft,
        jxcommand::makeTextWritingDirectionNatural, jxcommand::makeTextWritingDirectionLeftToRight,
        jxcommand::makeTextWritingDirectionRightToLeft};
    return !isRichText() && writingDirection.contains(action);
}

bool JXLinedTextView::validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (refusesCommand(action)) {
        item.enabled = false;
        return false;
    }
    return commandEnabled(action, item);
}

std::unique_ptr<platform::Menu> JXLinedTextView::menuForEvent(const QContextMenuEvent* event)
{
    std::unique_ptr<platform::Menu> menu = platform::TextView::menuForEvent(event);
    if (!menu)
        return menu;
    for (platform::MenuItem* item : menu->items()) {
        platform::Menu* submenu = item->submenu();
        if (!submenu || submenu->numberOfItems() == 0)
            continue;
        // The submenu is known by its first item's command. The loop ends right after the removal,
        // since the list it walks may have changed.
        if (submenu->itemAtIndex(0)->actionName() == jxcommand::changeLayoutOrientation) {
            menu->removeItem(item);
            break;
        }
    }
    return menu;
}

void JXLinedTextView::startSpeaking()
{
    // The base version is passed as a callback by its qualified name; a plain call to
    // startSpeaking would come back here without end.
    JXTextViewAdditions::speakFromInsertionPoint(*this, [this] { platform::TextView::startSpeaking(); });
}

void JXLinedTextView::toggleSpeaking()
{
    if (platform::SpeechSynthesizer::shared().isSpeaking())
        stopSpeaking();
    else
        startSpeaking();
}

// --- Dropped image files

void JXLinedTextView::dropEvent(QDropEvent* event)
{
    // Tells readSelectionFromPasteboard that it runs for a drop, so that a paste of the same file
    // does not ask the delegate.
    m_readingDrop = true;
    platform::TextView::dropEvent(event);
    m_readingDrop = false;
}

bool JXLinedTextView::readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly)
{
    auto* imageDelegate = dynamic_cast<JXLinedTextViewDelegate*>(delegate());
    if (m_readingDrop && imageDelegate && data.hasUrls()) {
        QStringList imageFiles;
        for (const QUrl& url : data.urls()) {
            // Files that are not images are left out of the count: one picture and one text file
            // still put the question to the delegate, two pictures do not.
            if (url.isLocalFile() && !QImageReader::imageFormat(url.toLocalFile()).isEmpty())
                imageFiles.append(url.toLocalFile());
        }
        // Only a plain false stops here; no answer counts as accepted. Returning true reports the
        // data as handled, so nothing is inserted.
        if (imageFiles.size() == 1
            && !imageDelegate->textView_shouldAcceptImageFileDrag(*this, imageFiles.first()).value_or(true))
            return true;
    }
    return platform::TextView::readSelectionFromPasteboard(data, plainTextOnly);
}
