/*
 * Keeps one floating tool panel in step with the image view that has the focus. Focus changes and
 * Alt key events lead to windowDidUpdate, which picks the target view and copies its state into
 * the controls. Clicks and slider moves go the other way, through a slot or lambda to
 * m_currentImageView. m_updatingControls keeps the two directions apart, so a slider moved by code
 * does not write back to the view. The view, the panel and its controls are held by QPointer and
 * read as null once they are deleted.
 */
#include "framework/media/JXImageViewToolsController.h"

#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/media/JXImageView.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace jximageviewtools {

// For true the pictures are HUDImgRotateCCWBW and HUDImgRotateCCWBW-P, the second for the active,
// on state. A null picture is left out, so with neither the icon is empty and nothing fails.
QIcon rotateIcon(bool counterClockwise)
{
    const QString base = counterClockwise ? QStringLiteral("HUDImgRotateCCWBW") : QStringLiteral("HUDImgRotateCWBW");
    QIcon icon;
    const platform::Image normal = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(base);
    const platform::Image pressed = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(base + QStringLiteral("-P"));
    if (!normal.isNull())
        icon.addPixmap(QPixmap::fromImage(normal.rasterised(QSize(32, 32))), QIcon::Normal, QIcon::Off);
    if (!pressed.isNull())
        icon.addPixmap(QPixmap::fromImage(pressed.rasterised(QSize(32, 32))), QIcon::Active, QIcon::On);
    return icon;
}

// Buttons take no focus: a click that moved the focus out of the image view would make
// windowDidUpdate drop the very view the button is to act on.
QToolButton* makeButton(QWidget* parent, const QString& title, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

// A view without an image counts as no view, which leaves the panel's controls disabled. A null
// responder also gives null, since qobject_cast passes null through.
JXImageView* imageViewOf(QObject* responder)
{
    auto* view = qobject_cast<JXImageView*>(responder);
    return view && !view->image().isNull() ? view : nullptr;
}

} // namespace jximageviewtools

using namespace jximageviewtools;

JXImageViewToolsController& JXImageViewToolsController::sharedInstance()
{
    // Lives for the rest of the program, as the panel does.
    static JXImageViewToolsController* controller = new JXImageViewToolsController;
    return *controller;
}

// The instance is made only once, so the first call of sharedInstance must come after the
// QApplication exists; otherwise nothing is connected here and neither focus nor Alt is ever
// followed.
JXImageViewToolsController::JXImageViewToolsController()
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(application, &QApplication::focusChanged, this, [this] { windowDidUpdate(); });
        // The panel goes before the application does.
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { delete m_toolsPanel.data(); });
        application->installEventFilter(this);
    }
}

JXImageViewToolsController::~JXImageViewToolsController()
{
    // The pointer is already null when aboutToQuit has deleted the panel, and deleting null does
    // nothing.
    delete m_toolsPanel.data();
}

// Installed on the application, so it sees events meant for other objects and only watches them:
// the base class returns false and the event goes on to its receiver. The type is tested before
// the cast, which is valid for key events only. The update is queued so that it reads the
// modifiers after this key event has been dealt with.
bool JXImageViewToolsController::eventFilter(QObject* watched, QEvent* event)
{
    // The rotate button turns counter-clockwise while Alt is held; it shows so at once.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && m_toolsPanel && m_toolsPanel->isVisible())
        QMetaObject::invokeMethod(
            this, [this] { windowDidUpdate(); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

// Makes the controls as children of a panel without a parent, so deleting the panel deletes them
// all and clears their QPointers. The colours, the layout rows and the connections are set before
// the panel is first shown.
void JXImageViewToolsController::buildPanel()
{
    auto* panel = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setObjectName(QStringLiteral("ImageTools"));
    panel->setWindowTitle(platform::localized("Image Tools"));
    // A dark panel with white text whatever the desktop's theme.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(38, 38, 40));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Button, QColor(58, 58, 60));
    palette.setColor(QPalette::Base, QColor(28, 28, 30));
    palette.setColor(QPalette::Text, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(panel);
    auto* zoomRow = new QHBoxLayout;
    m_minButton = makeButton(panel, QStringLiteral("\u2212"), "minButton");
    m_slider = new QSlider(Qt::Horizontal, panel);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setRange(
        int(JXImageView::MinimumScaleFactor * SliderScale), int(JXImageView::MaximumScaleFactor * SliderScale));
    // 100 stands for a factor of 1.0. The value is set before valueChanged is connected, so no
    // view is touched.
    m_slider->setValue(SliderScale);
    m_maxButton = makeButton(panel, QStringLiteral("+"), "maxButton");
    zoomRow->addWidget(m_minButton);
    zoomRow->addWidget(m_slider, 1);
    zoomRow->addWidget(m_maxButton);
    layout->addLayout(zoomRow);

    auto* sizeRow = new QHBoxLayout;
    m_scaleToFitButton = makeButton(panel, platform::localized("Fit"), "scaleToFitButton");
    m_originalSizeButton = makeButton(panel, platform::localized("Actual Size"), "originalSizeButton");
    m_scaleProportionallyCheckButton = new QCheckBox(platform::localized("Scale Proportionally"), panel);
    m_scaleProportionallyCheckButton->setObjectName(QStringLiteral("scaleProportionallyCheckButton"));
    m_scaleProportionallyCheckButton->setFocusPolicy(Qt::NoFocus);
    sizeRow->addWidget(m_scaleProportionallyCheckButton);
    sizeRow->addStretch(1);
    sizeRow->addWidget(m_scaleToFitButton);
    sizeRow->addWidget(m_originalSizeButton);
    layout->addLayout(sizeRow);

    auto* turnRow = new QHBoxLayout;
    m_rotateButton = makeButton(panel, QString(), "rotateButton");
    m_rotateButton->setIconSize(QSize(24, 24));
    m_flipHorizontalButton = makeButton(panel, platform::localized("Flip Horizontal"), "flipHorizontalButton");
    m_flipHorizontalButton->setCheckable(true);
    m_flipVerticalButton = makeButton(panel, platform::localized("Flip Vertical"), "flipVerticalButton");
    m_flipVerticalButton->setCheckable(true);
    turnRow->addWidget(m_rotateButton);
    turnRow->addStretch(1);
    turnRow->addWidget(m_flipHorizontalButton);
    turnRow->addWidget(m_flipVerticalButton);
    layout->addLayout(turnRow);
    // windowDidUpdate changes the icon only when the Alt state differs from m_counterClockwise, so
    // the first icon has to be set here.
    updateRotateButton(false);

    connect(m_minButton, &QToolButton::clicked, this, &JXImageViewToolsController::scaleImageToMin);
    connect(m_maxButton, &QToolButton::clicked, this, &JXImageViewToolsController::scaleImageToMax);
    connect(m_originalSizeButton, &QToolButton::clicked, this, &JXImageViewToolsController::makeImageActualSize);
    connect(m_scaleToFitButton, &QToolButton::clicked, this, &JXImageViewToolsController::scaleImageToFit);
    connect(m_rotateButton, &QToolButton::clicked, this, &JXImageViewToolsController::rotateImage);
    // The check box and the flip buttons are wired through clicked, which setChecked does not
    // emit. windowDidUpdate can therefore set them without running the toggle slots.
    connect(m_scaleProportionallyCheckButton, &QCheckBox::clicked, this,
        &JXImageViewToolsController::toggleScalesProportionally);
    connect(m_flipHorizontalButton, &QToolButton::clicked, this, &JXImageViewToolsController::toggleFlipHorizontally);
    connect(m_flipVerticalButton, &QToolButton::clicked, this, &JXImageViewToolsController::toggleFlipVertically);
    // Only a move by the user gets through to the view: a value of 150 becomes the scale 1.5.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updatingControls && m_currentImageView)
            m_currentImageView->setScale(double(value) / SliderScale);
    });
    // The size must be settled before the panel is centred by it. With an available area of 1920
    // by 1040 at the origin and a panel of 300 by 120, the centres are (959, 519) and (149, 59),
    // so the panel moves to (810, 460).
    panel->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        panel->move(screen->availableGeometry().center() - panel->rect().center());
    m_toolsPanel = panel;
}

void JXImageViewToolsController::orderFrontToolsPanel()
{
    if (!m_toolsPanel)
        buildPanel();
    if (!m_toolsPanel)
        return;
    // Shown before the update, because windowDidUpdate returns at once while the panel is hidden.
    m_toolsPanel->show();
    m_toolsPanel->raise();
    windowDidUpdate();
}

void JXImageViewToolsController::updateRotateButton(bool counterClockwise)
{
    m_counterClockwise = counterClockwise;
    if (m_rotateButton)
        m_rotateButton->setIcon(rotateIcon(counterClockwise));
}

// Runs in three steps: find the view to follow, copy its state into the controls, then enable the
// controls that make sense for it. It may be run at any time and as often as wanted, since it only
// reads from the view.
void JXImageViewToolsController::windowDidUpdate()
{
    if (!m_toolsPanel || !m_toolsPanel->isVisible())
        return;
    // When no widget has the keyboard focus, the active window's own remembered focus widget is
    // used instead.
    QObject* responder = QApplication::focusWidget();
    if (!responder)
        if (QWidget* window = QApplication::activeWindow())
            responder = window->focusWidget();
    // An image view is looked at again even when the focus has not moved, since its image may have
    // been set or cleared meanwhile. Any other unchanged responder keeps the earlier result.
    if (responder != m_oldFirstResponder || qobject_cast<JXImageView*>(responder)) {
        m_oldFirstResponder = responder;
        m_currentImageView = imageViewOf(responder);
    }
    JXImageView* view = m_currentImageView;
    const quint64 mode = view ? view->imageScaling() : 0;
    m_updatingControls = true;
    m_scaleProportionallyCheckButton->setChecked(mode == JXImageView::ScaleToFit);
    m_flipHorizontalButton->setChecked(view && view->isFlippedHorizontally());
    m_flipVerticalButton->setChecked(view && view->isFlippedVertically());
    // Rounding is why the guard matters: a factor of 0.333 puts the slider at 33, and without the
    // guard its valueChanged would set the view to 0.33.
    m_slider->setValue(int(std::lround((view ? view->scaleFactor() : 1.0) * SliderScale)));
    m_updatingControls = false;
    // While the view fits the image to itself, the zoom controls are disabled; the controls in the
    // second list need only a view.
    const bool zooms = view && mode != JXImageView::ScaleToFit;
    for (QWidget* control :
        std::initializer_list<QWidget*> {m_slider, m_minButton, m_maxButton, m_scaleToFitButton, m_originalSizeButton})
        control->setEnabled(zooms);
    for (QWidget* control : std::initializer_list<QWidget*> {
             m_rotateButton, m_scaleProportionallyCheckButton, m_flipHorizontalButton, m_flipVerticalButton})
        control->setEnabled(view != nullptr);
    const bool option = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    if (option != m_counterClockwise)
        updateRotateButton(option);
}

// The slider is set from the factor the view reports afterwards, not from the one passed in, so it
// shows what the view really holds. The guard keeps the rounded slider value from going back to
// the view.
void JXImageViewToolsController::setViewScale(double factor)
{
    if (!m_currentImageView)
        return;
    m_currentImageView->setScaleFactor(factor);
    m_updatingControls = true;
    m_slider->setValue(int(std::lround(m_currentImageView->scaleFactor() * SliderScale)));
    m_updatingControls = false;
}

void JXImageViewToolsController::scaleImageToMin()
{
    setViewScale(JXImageView::MinimumScaleFactor);
}

void JXImageViewToolsController::scaleImageToMax()
{
    setViewScale(JXImageView::MaximumScaleFactor);
}

void JXImageViewToolsController::makeImageActualSize()
{
    setViewScale(1.0);
}

void JXImageViewToolsController::scaleImageToFit()
{
    if (!m_currentImageView)
        return;
    // The view works out the fitting factor itself; passing that factor through setViewScale then
    // brings the slider along.
    m_currentImageView->scaleToFit();
    setViewScale(m_currentImageView->scaleFactor());
}

// Alt is read at the moment of the click, not taken from m_counterClockwise, so the turn does not
// depend on the icon having been updated.
void JXImageViewToolsController::rotateImage()
{
    if (m_currentImageView)
        m_currentImageView->cycleRotation(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

// Any mode other than ScaleToFit switches to ScaleToFit, and ScaleToFit switches to ScaleNone.
void JXImageViewToolsController::toggleScalesProportionally()
{
    if (!m_currentImageView)
        return;
    m_currentImageView->setImageScaling(m_currentImageView->imageScaling() == JXImageView::ScaleToFit
            ? JXImageView::ScaleNone
            : JXImageView::ScaleToFit);
    // The mode decides whether the zoom controls are enabled, so they are refreshed at once
    // instead of at the next focus change.
    windowDidUpdate();
}

// The new state comes from the view, not from the button. The button has already toggled itself on
// the click, so the two agree as long as windowDidUpdate had them in step before.
void JXImageViewToolsController::toggleFlipHorizontally()
{
    if (m_currentImageView)
        m_currentImageView->setFlippedHorizontally(!m_currentImageView->isFlippedHorizontally());
}

void JXImageViewToolsController::toggleFlipVertically()
{
    if (m_currentImageView)
        m_currentImageView->setFlippedVertically(!m_currentImageView->isFlippedVertically());
}
