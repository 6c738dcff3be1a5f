#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMenu;
class QMimeData;

namespace platform {
class FileWrapper;
class TextAttachment;
class TextView;
} // namespace platform

// What a text view may add to the image inspector for a linked image: a text and a button of its own (the
// program's views show where a linked image of the project lives). Views inherit it; each operation is
// optional.
class JX_EXPORT JXImageEditorCustomInfo {
public:
    virtual ~JXImageEditorCustomInfo() = default;
    // Whether the view has its own information for the linked image; then the text for the custom field and,
    // optionally, a button title.
    virtual std::optional<bool> imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
        const platform::FileWrapper& fileWrapper, QString* stringValue, QString* customButtonTitle)
    {
        return std::nullopt;
    }
    virtual bool respondsToImageEditorCustomAction() const { return false; }
    virtual void performImageEditorCustomActionForSymbolicImageFileWrapper(
        const std::shared_ptr<platform::FileWrapper>& fileWrapper)
    {
    }
};

// The one image inspector of all rich-text views. A double click on an image in an editable rich text opens
// its scale panel (application-modal): two sliders and two size fields with an aspect lock, the pixel size
// and resolution, the file name of an embedded image or the destination of a linked one. A right click on an
// image gives the image menu, whose commands (cut, copy, save; for linked images open, reveal, embed, change
// the link, reload) act on the image recorded then (JXTextImageResizerCommands.cpp).
//
// Images are attachments whose file wrapper is a regular file of image data (embedded) or a symbolic link to
// an image file (linked); PDF pictures (equations among them) are left to others. While the panel runs, the
// image's size in the text follows the controls; confirming replaces the attachment through the view's
// change protocol (one undo step), cancelling gives the image its size back. Main thread only.
class JX_EXPORT JXTextImageResizer : public QObject {
    Q_OBJECT
public:
    static JXTextImageResizer& sharedInstance();

    // --- Entry points of the text views (view coordinates)

    // With a click count of 2 in an editable rich text over an image: records it, runs the panel and answers
    // true once it closed. false otherwise: the view handles the click as usual.
    bool handleDoubleClickOnImageInTextView_event(platform::TextView& textView, QPointF point, int clickCount);
    // The image menu for the image under the point (recorded as for a double click), or nullptr when there
    // is none: the view shows its usual menu. The caller owns the menu.
    std::unique_ptr<QMenu> imageMenuForTextView_event(platform::TextView& textView, QPointF point);

    struct ImageHit {
        platform::Range range;
        std::shared_ptr<platform::TextAttachment> attachment;
    };
    // The embedded or linked bitmap image under the point: a point on a glyph's edge (fraction 0 or 1) is a
    // miss, and so are PDF pictures and files that are no readable image.
    static std::optional<ImageHit> imageAtPoint_inTextView(platform::TextView& textView, QPointF point);
    // Records the image and sets the controls up, without showing anything.
    void inspectImage(platform::TextView& textView, const ImageHit& hit);
    // The view that shows the recorded image; nullptr when there is none.
    platform::TextView* textViewForClickedImage() const;

    // --- Recorded state

    platform::TextView* firstTextView() const { return m_firstTextView; }
    const std::shared_ptr<platform::TextAttachment>& imageAttachment() const { return m_imageAttachment; }
    platform::Range imageRange() const { return m_imageRange; }
    QSizeF originalSize() const { return m_originalSize; }
    qint64 pixelWidth() const { return m_pixelWidth; }
    qint64 pixelHeight() const { return m_pixelHeight; }
    // The size the image is shown at now (follows the controls while the panel runs).
    QSizeF clickedImageSize() const;

    // --- The panel's controls (the widgets show these values)

    enum class Tab { Filename, Destination, Custom };
    struct Controls {
        double sliderMinimum = 25;
        double sliderMaximum = 25;
        double horizontalValue = 0;
        double verticalValue = 0;
        bool lockAspect = true;
        qint64 widthField = 0;
        qint64 heightField = 0;
        qint64 widthFieldMaximum = 0;
        QString pixelsLine;
        Tab tab = Tab::Filename;
        QString filenameField;
        QString destinationField;
        QString customField;
        QString customButtonTitle;
        bool customButtonVisible = false;
    };
    const Controls& controls() const { return m_controls; }

    enum class ScaleSender { HorizontalSlider, VerticalSlider, WidthField, HeightField };
    void setUpScaleSliderAndFilename();
    // A control changed: the image follows at once.
    void scaleImage(ScaleSender sender, double value);
    void toggleScaleProportionally(bool on);
    void setFilenameField(const QString& text) { m_controls.filenameField = text; }
    // The panel's OK: scales or renames the image in one undo step ("Scale Image", "Change Image Name").
    void finishImageScaling();
    // The panel's Cancel: the image gets its size back.
    void cancelScalePanel();
    // Runs the panel for the recorded image (a beep unless the view is an editable rich text).
    void orderFrontScalePanel();

    // Runs the panel instead of the dialog (tests move the controls and confirm or cancel); an empty
    // function restores the dialog.
    using PanelRunner = std::function<void(JXTextImageResizer& resizer)>;
    static void setPanelRunner(PanelRunner runner);

    // --- Image commands (JXTextImageResizerCommands.cpp)

    void copyImage();
    void cutImage();
    void savePicture();
    void openSymbolicLinkImageInExternalEditor();
    void revealSymbolicLinkImageInFinder();
    void convertSymbolicLinkImageToEmbeddedImage();
    void changeSymbolicLinkImageDestination();
    void reloadSymbolicLinkImage();
    void customButtonAction();
    // Puts the image alone on the clipboard: the image data under its own type (and as PNG for other
    // programs) with this program's rich-text copy of the range; false (a beep) without an image.
    bool copyImageToPasteboard_atTextRange(
        const std::shared_ptr<platform::TextAttachment>& attachment, platform::Range range);
    // The mime data that copy puts on the clipboard.
    std::unique_ptr<QMimeData> mimeDataForImage_atTextRange(
        const std::shared_ptr<platform::TextAttachment>& attachment, platform::Range range);

    // Whether the name may be the base name of an embedded image: not empty, not "." or "..", no "/", NUL or
    // control characters.
    static bool isAcceptableImageName(const QString& name);

private:
    JXTextImageResizer();
    void clearState();
    void setClickedImageSize(QSizeF size);
    void relayoutImage();
    void updateSizeTextFieldWithSize_sender(QSizeF size, std::optional<ScaleSender> sender);
    // Replaces the recorded image's character by the attachment through the first view's change protocol,
    // keeping its attributes; false when the view refuses.
    bool replaceImageWithAttachment(
        const std::shared_ptr<platform::TextAttachment>& attachment, const char* actionName);
    QWidget* windowForAlerts() const;
    void showLinkedImageAlert(const char* format);
    // The panel dialog (made on first use) and its widgets' refresh from the controls.
    QDialog* scalePanel();
    void runScalePanelDialog();
    void syncPanelFromControls();

    QPointer<platform::TextView> m_firstTextView;
    std::shared_ptr<platform::TextAttachment> m_imageAttachment;
    platform::Range m_imageRange = platform::Range::notFound();
    QSizeF m_originalSize;
    QRectF m_originalBounds;
    qint64 m_pixelWidth = 0;
    qint64 m_pixelHeight = 0;
    Controls m_controls;
    QPointer<QDialog> m_panel;
    bool m_syncingPanel = false;
};
