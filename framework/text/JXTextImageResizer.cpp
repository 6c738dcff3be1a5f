/*
 * Lets the user resize or rename an image in a text view through one shared panel. A double click
 * finds the image, records its attachment, range and original size, and opens the panel; while the
 * controls move, the new size is written straight into the attachment's bounds as a preview.
 * Confirming puts the original bounds back and replaces the image by a new attachment as one
 * undoable change, whereas cancelling only puts the bounds back. The recorded attachment and range
 * are the shared state: relayout needs them, so clearing them comes last on each path.
 */
#include "framework/text/JXTextImageResizer.h"

#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/foundation/images/JXImageDataResolution.h"
#include "framework/text/JXAttributedStringAttachments.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QDialog>
#include <QImage>
#include <QMenu>
#include <cmath>

namespace jxtextimageresizer {

// Holds the function that stands in for the dialog. While it is empty, orderFrontScalePanel() runs
// the real dialog.
JXTextImageResizer::PanelRunner& panelRunner()
{
    static JXTextImageResizer::PanelRunner runner;
    return runner;
}

// The extension (lower case) names a bitmap picture this platform reads; PDF and EPS pictures do not count.
bool isReadableBitmapName(const QString& name)
{
    const QString extension = platform::pathExtension(name).toLower();
    if (extension.isEmpty() || extension == u"pdf" || extension == u"eps" || extension == u"ps")
        return false;
    return JXImageAdditions::imageFileExtensions().contains(extension);
}

QString wrapperName(const platform::FileWrapper& wrapper)
{
    return wrapper.preferredFilename().isEmpty() ? wrapper.filename() : wrapper.preferredFilename();
}

// The size an image shows at in the text, before any scaling to the line or line-spacing correction.
QSizeF shownSize(platform::TextView& view, const platform::TextAttachment& attachment, qsizetype index)
{
    if (platform::LayoutManager* layoutManager = view.layoutManager())
        return layoutManager->platform::LayoutManager::attachmentSize(attachment, index);
    // Without a layout manager only the bounds can tell a size, and they are empty for an
    // attachment that sets none.
    return attachment.bounds().size();
}

qint64 roundHalfAway(double value)
{
    return qint64(std::llround(value));
}

} // namespace jxtextimageresizer

namespace local = jxtextimageresizer;
using platform::Range;

JXTextImageResizer& JXTextImageResizer::sharedInstance()
{
    // Kept for the life of the process, as the panel is.
    static JXTextImageResizer* instance = new JXTextImageResizer();
    return *instance;
}

JXTextImageResizer::JXTextImageResizer() = default;

void JXTextImageResizer::setPanelRunner(PanelRunner runner)
{
    local::panelRunner() = std::move(runner);
}

bool JXTextImageResizer::isAcceptableImageName(const QString& name)
{
    // The name becomes a single path component, so a slash, control characters and the two
    // directory names are refused. "a/b" fails, while ".hidden" and names with spaces pass.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// --- Hit test and recording ----------------------------------------------------------------------------------

std::optional<JXTextImageResizer::ImageHit> JXTextImageResizer::imageAtPoint_inTextView(
    platform::TextView& textView, QPointF point)
{
    platform::LayoutManager* layoutManager = textView.layoutManager();
    platform::TextContainer* container = textView.textContainer();
    platform::TextStorage* storage = textView.textStorage();
    if (!layoutManager || !container || !storage || storage->length() == 0)
        return std::nullopt;
    double fraction = 0;
    const qsizetype glyph
        = layoutManager->glyphIndexForPoint(textView.containerPointFromViewPoint(point), *container, &fraction);
    // A fraction of exactly 0 or 1 is taken as a point at or beyond the edge of the nearest glyph,
    // such as the empty room beside an image, and not as a hit on it.
    if (fraction == 0.0 || fraction == 1.0)
        return std::nullopt;
    const qsizetype index = layoutManager->characterIndexForGlyphAtIndex(glyph);
    if (index < 0 || index >= storage->length())
        return std::nullopt;
    // Receives the run over which the attributes stay the same. It becomes the range that is laid
    // out again during scaling and replaced at the end.
    Range effective;
    const platform::Attributes attributes = storage->attributesAtIndex(index, &effective);
    const auto attachment
        = platform::identityObject<platform::TextAttachment>(attributes.value(platform::AttachmentAttributeName));
    if (!attachment || !attachment->fileWrapper())
        return std::nullopt;
    const platform::FileWrapper& wrapper = *attachment->fileWrapper();
    // Embedded images are regular files and linked images symbolic links; a directory wrapper is
    // not an image.
    if (!wrapper.isRegularFile() && !wrapper.isSymbolicLink())
        return std::nullopt;
    if (!local::isReadableBitmapName(wrapper.preferredFilename()))
        return std::nullopt;
    // A picture that could not be loaded has no pixels to measure or scale, even when its name
    // looks right.
    if (attachment->image().isNull())
        return std::nullopt;
    return ImageHit {effective, attachment};
}

void JXTextImageResizer::inspectImage(platform::TextView& textView, const ImageHit& hit)
{
    platform::LayoutManager* layoutManager = textView.layoutManager();
    platform::TextView* first = layoutManager ? layoutManager->firstTextView() : nullptr;
    // The layout manager's first view is kept, not the clicked one, because a text may run through
    // several views. The view that shows the image is looked up again whenever it is needed.
    m_firstTextView = first ? first : &textView;
    m_imageAttachment = hit.attachment;
    m_imageRange = hit.range;
    // Kept apart from the size below, since confirming and cancelling must restore the bounds
    // exactly, also when they were empty and the size came from the image itself.
    m_originalBounds = hit.attachment->bounds();
    m_originalSize = local::shownSize(textView, *hit.attachment, hit.range.location);
    const QImage pixels = hit.attachment->image();
    m_pixelWidth = pixels.width();
    m_pixelHeight = pixels.height();
    m_controls.lockAspect = true;
    // Comes last, because it reads the attachment, the original size and the pixel counts recorded
    // above.
    setUpScaleSliderAndFilename();
}

platform::TextView* JXTextImageResizer::textViewForClickedImage() const
{
    // Null tells the callers that the image can no longer be found: nothing is recorded, the view
    // is gone, or the text has become shorter than the recorded range.
    if (!m_firstTextView || m_imageRange.isNotFound() || m_imageRange.length == 0)
        return nullptr;
    platform::TextStorage* storage = m_firstTextView->textStorage();
    platform::LayoutManager* layoutManager = m_firstTextView->layoutManager();
    if (!storage || !layoutManager || m_imageRange.max() > storage->length())
        return nullptr;
    const Range glyphs = layoutManager->glyphRangeForCharacterRange(m_imageRange);
    if (glyphs.location >= layoutManager->numberOfGlyphs())
        return nullptr;
    // The container that holds the image's glyph names the view to redraw; the first view stands
    // in when the container has none.
    platform::TextContainer* container = layoutManager->textContainerForGlyphAtIndex(glyphs.location, nullptr);
    if (container && container->textView())
        return container->textView();
    return m_firstTextView;
}

QSizeF JXTextImageResizer::clickedImageSize() const
{
    if (!m_imageAttachment)
        return {};
    // The preview writes its size into the bounds, so this gives the current size during scaling
    // and the original one as long as no bounds are set.
    if (!m_imageAttachment->bounds().size().isEmpty())
        return m_imageAttachment->bounds().size();
    return m_originalSize;
}

void JXTextImageResizer::clearState()
{
    // After this textViewForClickedImage() gives null and relayoutImage() does nothing, so a last
    // relayout has to come before it.
    m_imageAttachment.reset();
    m_imageRange = Range::notFound();
}

// --- Controls --------------------------------------------------------------------------------------------------

void JXTextImageResizer::setUpScaleSliderAndFilename()
{
    const QSizeF size = clickedImageSize();
    const double width = size.width();
    const double height = size.height();
    const double ratio = m_originalSize.height() > 0 ? m_originalSize.width() / m_originalSize.height() : 1;
    const double paperWidth = platform::PrintInfo::sharedPrintInfo().paperSize().width();
    // The least width at which the shorter side is still 25 points in the image's proportions: a
    // 400 x 100 image gets a minimum of 100, a 100 x 400 image one of 25.
    m_controls.sliderMinimum = width <= height || height <= 0 ? 25 : 25 * width / height;
    // An image already wider than five paper widths still fits the slider at its present width.
    m_controls.sliderMaximum = std::max(width, 5 * paperWidth);
    m_controls.horizontalValue = width;
    // The vertical slider counts in widths, the height times the original ratio, so both sliders
    // share one range and stand level while the proportions are the original ones. With an
    // original of 400 x 200, a height of 100 stands at 200.
    m_controls.verticalValue = ratio * height;
    m_controls.widthFieldMaximum = qint64(m_controls.sliderMaximum);
    // No size is -1, so the update below, called without a sender, fills both fields afresh.
    m_controls.widthField = -1;
    m_controls.heightField = -1;
    updateSizeTextFieldWithSize_sender(size, std::nullopt);
    // The panel is shared between images, so texts left from the previous one are emptied before a
    // tab is chosen.
    m_controls.destinationField.clear();
    m_controls.customField.clear();
    m_controls.customButtonTitle.clear();
    m_controls.customButtonVisible = false;
    const std::shared_ptr<platform::FileWrapper> wrapper
        = m_imageAttachment ? m_imageAttachment->fileWrapper() : nullptr;
    if (!wrapper)
        return;
    if (!wrapper->isSymbolicLink()) {
        m_controls.tab = Tab::Filename;
        const QString name = wrapper->filename().isEmpty() ? wrapper->preferredFilename() : wrapper->filename();
        // The field shows the name without its extension; finishImageScaling() adds one again.
        m_controls.filenameField = platform::deletingPathExtension(name);
        return;
    }
    m_controls.filenameField.clear();
    // A text view may describe its linked images itself by also being a JXImageEditorCustomInfo.
    // When it is not, or it gives no answer or a negative one, the plain link destination is
    // shown.
    auto* custom = dynamic_cast<JXImageEditorCustomInfo*>(m_firstTextView.data());
    QString text;
    QString title;
    if (custom
        && custom
               ->imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
                   *wrapper, &text, &title)
               .value_or(false)) {
        m_controls.tab = Tab::Custom;
        // The button needs both a title and a view that acts on it.
        m_controls.customButtonVisible = !title.isEmpty() && custom->respondsToImageEditorCustomAction();
        m_controls.customButtonTitle = title;
        m_controls.customField = text;
        return;
    }
    m_controls.tab = Tab::Destination;
    const QUrl destination = wrapper->symbolicLinkDestinationURL();
    m_controls.destinationField = destination.isEmpty()
        ? QStringLiteral("?")
        : (destination.isLocalFile() ? destination.toLocalFile() : destination.path());
}

void JXTextImageResizer::updateSizeTextFieldWithSize_sender(QSizeF size, std::optional<ScaleSender> sender)
{
    // The field the user is typing in is left alone, so that its text does not change under the
    // cursor; the other one follows.
    if (sender != ScaleSender::WidthField && m_controls.widthField != qint64(size.width()))
        m_controls.widthField = qint64(size.width());
    if (sender != ScaleSender::HeightField && m_controls.heightField != qint64(size.height()))
        m_controls.heightField = qint64(size.height());
    // Pixels per point of width times 72: 600 pixels shown 144 points wide make 300 dpi. A width
    // of 0 gives 0 instead of a division by zero.
    const qint64 resolution = size.width() > 0 ? local::roundHalfAway(m_pixelWidth / size.width() * 72) : 0;
    m_controls.pixelsLine = QStringLiteral("%1 x %2 %3 (%4 %5)")
                                .arg(m_pixelWidth)
                                .arg(m_pixelHeight)
                                .arg(platform::localized("pixels"))
                                .arg(resolution)
                                .arg(platform::localized("dpi"));
}

void JXTextImageResizer::setClickedImageSize(QSizeF size)
{
    if (!m_imageAttachment)
        return;
    const QRectF bounds = m_imageAttachment->bounds();
    // Changes the attachment that stands in the text, without an undo record. It is a preview,
    // which finishing or cancelling takes back.
    m_imageAttachment->setBounds(QRectF(bounds.topLeft(), size));
}

void JXTextImageResizer::relayoutImage()
{
    platform::TextView* view = textViewForClickedImage();
    if (!view || !view->layoutManager())
        return;
    // Only the image's paragraph is laid out again: the rest of the text keeps its layout while the user
    // drags.
    view->layoutManager()->invalidateLayoutForCharacterRange(m_imageRange);
    // Laid out at once, so that the redraw requested next already finds the new size.
    view->layoutManager()->ensureLayoutForCharacterRange(m_imageRange);
    view->update();
}

void JXTextImageResizer::scaleImage(ScaleSender sender, double value)
{
    // The original height divides below, so an image without one cannot be scaled.
    if (!m_imageAttachment || m_originalSize.height() <= 0)
        return;
    const double ratio = m_originalSize.width() / m_originalSize.height();
    const bool vertical = sender == ScaleSender::VerticalSlider || sender == ScaleSender::HeightField;
    // Typed sizes count in whole points; slider values keep their fraction until the final size is
    // floored.
    if (sender == ScaleSender::WidthField || sender == ScaleSender::HeightField)
        value = std::trunc(value);
    // Turns a typed height into the width units of the vertical slider. With an original of 400 x
    // 200, a height of 150 becomes 300, which gives height 150 again below and, with locked
    // proportions, width 300.
    if (sender == ScaleSender::HeightField)
        value *= ratio;
    // The minimum is a width, which is why heights had to be converted first.
    const double v = std::max(m_controls.sliderMinimum, value);
    const QSizeF current = clickedImageSize();
    double width = current.width();
    double height = current.height();
    if (vertical) {
        height = v / ratio;
        if (m_controls.lockAspect)
            width = v;
    } else {
        // A change of width keeps the proportions the image has now; a change of height uses the
        // original ratio. At a current width of 0 the height stays as it is.
        if (m_controls.lockAspect && current.width() > 0)
            height = v * (current.height() / current.width());
        width = v;
    }
    const QSizeF size(std::floor(width), std::floor(height));
    setClickedImageSize(size);
    if (!textViewForClickedImage())
        return;
    // The sliders take the floored size and not the raw value, so they agree with the image; the
    // vertical one is again given in width units.
    m_controls.horizontalValue = size.width();
    m_controls.verticalValue = ratio * size.height();
    updateSizeTextFieldWithSize_sender(size, sender);
    relayoutImage();
    syncPanelFromControls();
}

void JXTextImageResizer::toggleScaleProportionally(bool on)
{
    m_controls.lockAspect = on;
    // Unlocking leaves the size alone. Locking again drops any distortion by going back to the
    // original size, and the fields and sliders follow.
    if (!on || !textViewForClickedImage())
        return;
    setClickedImageSize(m_originalSize);
    relayoutImage();
    const double ratio = m_originalSize.height() > 0 ? m_originalSize.width() / m_originalSize.height() : 1;
    updateSizeTextFieldWithSize_sender(m_originalSize, std::nullopt);
    m_controls.horizontalValue = m_originalSize.width();
    m_controls.verticalValue = ratio * m_originalSize.height();
    syncPanelFromControls();
}

// --- Confirming and cancelling ----------------------------------------------------------------------------------

bool JXTextImageResizer::replaceImageWithAttachment(
    const std::shared_ptr<platform::TextAttachment>& attachment, const char* actionName)
{
    platform::TextView* view = m_firstTextView;
    platform::TextStorage* storage = view ? view->textStorage() : nullptr;
    // The text may have become shorter since the image was recorded; replacing would then reach
    // past its end.
    if (!storage || m_imageRange.max() > storage->length())
        return false;
    // The new character takes over the old one's other attributes, so the paragraph style and
    // similar formatting survive the exchange.
    platform::Attributes attributes
        = JXAttributedStringAttachments::attributesWithoutAttachmentsAtIndex(*storage, m_imageRange.location);
    attributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
    const platform::AttributedString replacement(QString(platform::AttachmentCharacter), attributes);
    platform::UndoManager* undo = view->allowsUndo() ? view->undoManager() : nullptr;
    // The group stays open until the function returns and so gathers the whole replacement into
    // one undo step.
    platform::UndoGroupScope group(undo);
    // The view can refuse the change, and nothing in the text has been touched by then.
    if (!view->shouldChangeTextInRange(m_imageRange, replacement.string()))
        return false;
    storage->beginEditing();
    storage->replaceCharacters(m_imageRange, replacement);
    storage->endEditing();
    view->didChangeText();
    if (undo && !undo->isUndoing())
        undo->setActionName(platform::localized(actionName));
    return true;
}

void JXTextImageResizer::finishImageScaling()
{
    if (!m_imageAttachment || !m_firstTextView) {
        clearState();
        return;
    }
    const std::shared_ptr<platform::TextAttachment> attachment = m_imageAttachment;
    const std::shared_ptr<platform::FileWrapper> wrapper = attachment->fileWrapper();
    const double ratio = m_originalSize.height() > 0 ? m_originalSize.width() / m_originalSize.height() : 1;
    const double sx = m_originalSize.width() > 0 ? m_controls.horizontalValue / m_originalSize.width() : 1;
    // The vertical value is a height times the ratio, so the ratio is divided out again. With an
    // original of 400 x 200, a value of 200 gives 200 / 400 = 0.5, half the height.
    const double sy = m_originalSize.height() > 0 ? m_controls.verticalValue / (m_originalSize.height() * ratio) : 1;
    // Must be read before the bounds are put back, because the previewed size lives in them.
    const QSizeF newSize = clickedImageSize();
    // The attachment in the text (and in the undo record) keeps its own size; a new one takes the change.
    attachment->setBounds(m_originalBounds);
    if (!wrapper) {
        relayoutImage();
        clearState();
        return;
    }
    const QString oldName = local::wrapperName(*wrapper);
    const QString extension = platform::pathExtension(oldName);
    const QString typedName = m_controls.filenameField;
    // A name that cannot be a file name keeps the old one.
    const bool renamed = !wrapper->isSymbolicLink() && typedName != platform::deletingPathExtension(oldName)
        && isAcceptableImageName(typedName);
    const QString baseName = renamed ? typedName : platform::deletingPathExtension(oldName);
    // Changes of less than one percent count as none: 400 points dragged to 403 is a factor of
    // 1.0075, and the image data is not written again.
    const bool unchanged = sx > 0.99 && sx < 1.01 && sy > 0.99 && sy < 1.01;
    if (unchanged) {
        if (renamed) {
            const QString newName = extension.isEmpty() ? baseName : baseName + u'.' + extension;
            replaceImageWithAttachment(platform::TextAttachment::make(
                                           platform::FileWrapper::regularFile(wrapper->regularFileContents(), newName)),
                "Change Image Name");
        }
        relayoutImage();
        clearState();
        return;
    }

    std::shared_ptr<platform::TextAttachment> scaled;
    // A linked picture's file is not touched. A new link to the same destination carries the size
    // in its bounds.
    if (wrapper->isSymbolicLink()) {
        scaled = platform::TextAttachment::make(
            platform::FileWrapper::symbolicLink(wrapper->symbolicLinkDestinationURL(), wrapper->preferredFilename()));
        scaled->setBounds(QRectF(m_originalBounds.topLeft(), newSize));
    } else {
        const QByteArray data = wrapper->regularFileContents();
        platform::BitmapImageFileType type = JXImageAdditions::imageFileTypeForFileName(baseName + u'.' + extension);
        // A scaled GIF is written as PNG, and the name follows the type below, so "pic.gif"
        // becomes "pic.png".
        if (type == platform::BitmapImageFileType::GIF)
            type = platform::BitmapImageFileType::PNG;
        std::optional<QByteArray> scaledData;
        // PNG and JPEG keep their pixels and compression: only the recorded resolution changes.
        if (type == platform::BitmapImageFileType::PNG || type == platform::BitmapImageFileType::JPEG) {
            // The data must agree with the name: a PNG named as JPEG, or the reverse, is left to
            // the encoder below, which writes the type the name asks for.
            const auto header = platform::ImageRep::bitmapHeaderFromData(data);
            if (header && (header->format == "png") == (type == platform::BitmapImageFileType::PNG)
                && !newSize.isEmpty())
                scaledData = JXImageDataResolution::dataWithResolution(data,
                    72.0 * header->pixels.width() / newSize.width(), 72.0 * header->pixels.height() / newSize.height());
        }
        // Reached for other types and whenever the resolution could not be set; the picture is
        // then encoded anew at the new size.
        if (!scaledData) {
            const QByteArray encoded = JXImageAdditions::representationUsingType_newSize_properties(
                platform::Image::fromData(data), type, newSize);
            if (!encoded.isEmpty())
                scaledData = encoded;
        }
        // When encoding fails too, the text keeps the old image, whose original bounds are already
        // back.
        if (!scaledData) {
            relayoutImage();
            clearState();
            return;
        }
        const QString newName = baseName + u'.' + JXImageAdditions::pathExtensionForFileType(type);
        scaled = platform::TextAttachment::make(platform::FileWrapper::regularFile(*scaledData, newName));
        // The scaled data now carries the size itself, so only the position is taken over and the
        // size in the bounds stays empty.
        if (!m_originalBounds.isNull())
            scaled->setBounds(QRectF(m_originalBounds.topLeft(), QSizeF()));
    }
    replaceImageWithAttachment(scaled, "Scale Image");
    relayoutImage();
    clearState();
}

void JXTextImageResizer::cancelScalePanel()
{
    // The panel is closed first, if it is open; the rest also works without a panel. After a
    // finished scaling no attachment is recorded, so nothing is restored.
    if (m_panel && m_panel->isVisible())
        m_panel->reject();
    if (m_imageAttachment) {
        m_imageAttachment->setBounds(m_originalBounds);
        relayoutImage();
    }
    clearState();
}

void JXTextImageResizer::orderFrontScalePanel()
{
    platform::TextView* view = m_firstTextView;
    // Needs inspectImage() to have run before; without a recorded image, or in a text that cannot
    // be edited or is not rich, it only beeps.
    if (!view || !view->isEditable() || !view->isRichText() || !m_imageAttachment) {
        platform::beep();
        return;
    }
    // No drop may land in the text while the panel runs.
    const bool acceptedDrops = view->acceptDrops();
    view->setAcceptDrops(false);
    if (const PanelRunner& runner = local::panelRunner())
        runner(*this);
    else
        runScalePanelDialog();
    if (view)
        view->setAcceptDrops(acceptedDrops);
}

// --- Entry points -------------------------------------------------------------------------------------------------

bool JXTextImageResizer::handleDoubleClickOnImageInTextView_event(
    platform::TextView& textView, QPointF point, int clickCount)
{
    // False leaves the click to the caller. True means that an image was hit and the panel was
    // run, whether the user confirmed or cancelled.
    if (clickCount != 2 || !textView.isEditable() || !textView.isRichText())
        return false;
    const std::optional<ImageHit> hit = imageAtPoint_inTextView(textView, point);
    if (!hit)
        return false;
    inspectImage(textView, *hit);
    orderFrontScalePanel();
    return true;
}
