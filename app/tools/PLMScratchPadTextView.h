#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/TextView.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// The scratchpad's editor. A selected image goes out as a file as well (so that it can be dropped into a
// file manager or another program): the image file inside the note's RTFD package when the note has one,
// else a copy written to a private temporary folder.
class PLM_EXPORT PLMScratchPadTextView : public platform::TextView {
    Q_OBJECT
public:
    explicit PLMScratchPadTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~PLMScratchPadTextView() override;

    // The RTFD package of the note shown, or null when it is no RTFD note.
    void setBaseRTFDPathProvider(std::function<QString()> provider) { m_baseRTFDPath = std::move(provider); }

    void writeSelectionToPasteboard(QMimeData& data) override;
    // The file a selected image is written as; null when the selection is not exactly one image.
    QString fileForSelectedImage();

private:
    std::function<QString()> m_baseRTFDPath;
    std::unique_ptr<QTemporaryDir> m_imageFolder;
};
