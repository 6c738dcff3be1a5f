#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QAbstractButton>

// The pane-selection button of a header bar: an image-only toggle, drawn on a faint plate while on, that can
// mark its image with a dot to say that the pane it selects has content.
class PLM_EXPORT JXBasicHeaderSelectionButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit JXBasicHeaderSelectionButton(QWidget* parent = nullptr);

    // The image; a copy with the content mark is made with it. Changes are carried out on the main thread
    // (from another thread the call waits until they are).
    void setImage(const platform::Image& image);
    platform::Image emptyImage() const { return m_emptyImage; }
    platform::Image contentImage() const { return m_contentImage; }
    // The image shown: with the mark while showsContentIndicator is set.
    platform::Image shownImage() const { return m_showsContentIndicator ? m_contentImage : m_emptyImage; }
    bool showsContentIndicator() const { return m_showsContentIndicator; }
    void setShowsContentIndicator(bool shows);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsContentIndicator = false;
    platform::Image m_emptyImage;
    platform::Image m_contentImage;
};

// A toggle button drawn on the same faint plate while on.
class PLM_EXPORT JXToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit JXToggleButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
