#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXImageView.h"

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

// The one dark tools panel for images: it follows the image view that has the keyboard focus in the active
// window and rotates, mirrors and zooms it, or switches it between fitting and free zoom. A hidden panel
// follows nothing; the next update after it shows picks up the focused view again.
class JX_EXPORT JXImageViewToolsController : public QObject {
    Q_OBJECT
public:
    static JXImageViewToolsController& sharedInstance();
    ~JXImageViewToolsController() override;

    // Builds the panel on first use and shows it without taking the focus.
    void orderFrontToolsPanel();
    QWidget* toolsPanel() const { return m_toolsPanel; }
    JXImageView* currentImageView() const { return m_currentImageView; }
    // Follows the focus: run on every focus change while the panel is visible (and by tests).
    void windowDidUpdate();

    QSlider* slider() const { return m_slider; }
    QToolButton* minButton() const { return m_minButton; }
    QToolButton* maxButton() const { return m_maxButton; }
    QCheckBox* scaleProportionallyCheckButton() const { return m_scaleProportionallyCheckButton; }
    QToolButton* rotateButton() const { return m_rotateButton; }
    QToolButton* scaleToFitButton() const { return m_scaleToFitButton; }
    QToolButton* flipHorizontalButton() const { return m_flipHorizontalButton; }
    QToolButton* flipVerticalButton() const { return m_flipVerticalButton; }
    QToolButton* originalSizeButton() const { return m_originalSizeButton; }
    // The slider works in hundredths of the zoom factor.
    static constexpr int SliderScale = 100;
    // The rotate button shows the counter-clockwise pictures (Alt held).
    bool showsCounterClockwiseRotation() const { return m_counterClockwise; }

    void scaleImageToMin();
    void scaleImageToMax();
    void makeImageActualSize();
    void scaleImageToFit();
    void rotateImage();
    void toggleScalesProportionally();
    void toggleFlipHorizontally();
    void toggleFlipVertically();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    JXImageViewToolsController();
    void buildPanel();
    void updateRotateButton(bool counterClockwise);
    void setViewScale(double factor);

    QPointer<JXImageView> m_currentImageView;
    QPointer<QObject> m_oldFirstResponder;
    QPointer<QWidget> m_toolsPanel;
    QPointer<QSlider> m_slider;
    QPointer<QToolButton> m_minButton;
    QPointer<QToolButton> m_maxButton;
    QPointer<QCheckBox> m_scaleProportionallyCheckButton;
    QPointer<QToolButton> m_rotateButton;
    QPointer<QToolButton> m_scaleToFitButton;
    QPointer<QToolButton> m_flipHorizontalButton;
    QPointer<QToolButton> m_flipVerticalButton;
    QPointer<QToolButton> m_originalSizeButton;
    bool m_counterClockwise = false;
    bool m_updatingControls = false;
};
