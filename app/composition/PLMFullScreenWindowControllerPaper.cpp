// The paper's size and place on the screen, kept per project, the backdrop and the fade.
#include "app/composition/PLMCompositionPaperGeometry.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "framework/fullscreen/JXFullScreenContentView.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

namespace {

const QString paperWidthKey = QStringLiteral("fullScreenPaperWidth");
const QString paperHeightKey = QStringLiteral("fullScreenPaperHeight");
const QString horizontalPositionKey = QStringLiteral("fullScreenHorizontalPaperPosition");
const QString verticalPositionKey = QStringLiteral("fullScreenVerticalPaperPosition");
// applyBackdrop spells this key out again, so a change of its text has to be made there too or the
// fade would be stored and read under two names.
const QString backgroundFadeKey = QStringLiteral("fullScreenBackgroundFade");

using Geometry = PLMCompositionPaperGeometry;

platform::UserDefaults& paperDefaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

// Falls back from the chosen screen to the one the window is on. With neither, the size is 0 by 0,
// which updatePaperAndPageSettings takes as the sign to leave the paper alone.
QSizeF PLMFullScreenWindowController::screenSize() const
{
    const QScreen* shown = m_screen ? m_screen.data() : (m_window ? m_window->screen() : nullptr);
    return shown ? QSizeF(shown->geometry().size()) : QSizeF(0, 0);
}

// The inverse of the flip in setPaperFrame. On a screen 1000 high, a view at y 100 with height 700
// gives 1000 - 100 - 700 = 200, the gap below the paper.
QRectF PLMFullScreenWindowController::paperFrame() const
{
    if (!m_paper)
        return {};
    const QRect frame = m_paper->view()->geometry();
    const double H = screenSize().height();
    return QRectF(frame.x(), H - frame.y() - frame.height(), frame.width(), frame.height());
}

// Needs m_paper and m_contentView to exist, which is why the setters call window() before they
// come here.
void PLMFullScreenWindowController::setPaperFrame(double x, double y, double width, double height)
{
    // y counts upwards from the bottom of the screen; the window's children count downwards from the top.
    const double H = screenSize().height();
    // The int conversions drop fractions, so a frame read back through paperFrame can differ by
    // less than one unit from the one asked for.
    m_paper->view()->setGeometry(int(x), int(H - y - height), int(width), int(height));
    // Restoring places the paper four times: the text is fitted to its zoom once, at the end.
    if (m_restoringPaper)
        m_paperChangedWhileRestoring = true;
    else
        m_textEditor->refreshTextViewScale();
    m_contentView->update();
}

// The width actually used comes from paperExtent, while the project receives the result of
// storedExtent, so the two need not be the same number. The vertical place and the height are
// carried over from the present frame.
void PLMFullScreenWindowController::setPaperWidth(double requested)
{
    window();
    const QSizeF screen = screenSize();
    const double width = Geometry::paperExtent(requested, screen.width());
    // The position is read from the project's state and not from m_horizontalPaperPosition, so a
    // new position must be stored before the next change of width or the paper goes back to the
    // old one.
    const qint64 code = Geometry::positionCodeFromStoredValue(m_project->UIStateForKey(horizontalPositionKey));
    const double x = Geometry::horizontalOrigin(code, screen.width(), width);
    const QRectF frame = paperFrame();
    setPaperFrame(x, frame.y(), width, frame.height());
    m_project->setUIElementState_forKey(Geometry::storedExtent(requested, screen.width()), paperWidthKey);
}

// Works like setPaperWidth along the other axis, but also keeps the request in m_paperHeight,
// before paperExtent has adjusted it.
void PLMFullScreenWindowController::setPaperHeight(double requested)
{
    window();
    m_paperHeight = requested;
    const QSizeF screen = screenSize();
    const double height = Geometry::paperExtent(requested, screen.height());
    const qint64 code = Geometry::positionCodeFromStoredValue(m_project->UIStateForKey(verticalPositionKey));
    // The screen's top safe-area inset is 0 here: no camera housing cuts the paper.
    const double y = Geometry::verticalOrigin(code, screen.height(), height);
    const QRectF frame = paperFrame();
    setPaperFrame(frame.x(), y, frame.width(), height);
    m_project->setUIElementState_forKey(Geometry::storedExtent(requested, screen.height()), paperHeightKey);
}

// Moves the paper without writing to the project; changePaperPosition does the storing. The width
// is taken from the present frame, so the size has to be settled before this is called.
void PLMFullScreenWindowController::setHorizontalPaperPosition(qint64 code)
{
    window();
    m_horizontalPaperPosition = code;
    const QRectF frame = paperFrame();
    const double x = Geometry::horizontalOrigin(code, screenSize().width(), frame.width());
    setPaperFrame(x, frame.y(), frame.width(), frame.height());
}

// The vertical counterpart, likewise without storing: the code is kept in the member and the
// origin is worked out from the paper's present height.
void PLMFullScreenWindowController::setVerticalPaperPosition(qint64 code)
{
    window();
    m_verticalPaperPosition = code;
    const QRectF frame = paperFrame();
    const double height = frame.height();
    const double y = Geometry::verticalOrigin(code, screenSize().height(), height);
    setPaperFrame(frame.x(), y, frame.width(), height);
}

void PLMFullScreenWindowController::restoreSettings()
{
    updatePaperAndPageSettings();
}

// Brings the paper into line with the project's state: size first, then position, then the
// sliders, the text's zoom and the backdrop. Values missing from the project come from the user
// defaults. Page view skips all of this except the backdrop.
void PLMFullScreenWindowController::updatePaperAndPageSettings()
{
    window();
    const QSizeF screen = screenSize();
    if (isPageView()) {
        // The page view draws its own pages: the paper fills the window.
        m_paper->view()->setGeometry(QRect(QPoint(0, 0), screen.toSize()));
        applyBackdrop();
        return;
    }
    // Without a screen size the setters would work out extents from 0 and write the results into
    // the project, so nothing is touched.
    if (screen.isEmpty())
        return;
    // From here on setPaperFrame only notes that the paper changed. The second flag is reset first
    // so that a change from an earlier run does not count.
    m_restoringPaper = true;
    m_paperChangedWhileRestoring = false;
    std::optional<double> width = Geometry::sizeFromStoredValue(m_project->UIStateForKey(paperWidthKey));
    if (!width)
        width = paperDefaults().doubleForKey(PLMFullScreenDefaultPaperWidth);
    // A negative width stands for the whole width of the screen, whether it came from the project
    // or from the defaults.
    if (*width < 0)
        width = screen.width();
    // A width below the minimum is passed over: the paper keeps the width it has and the project's
    // state is not rewritten.
    if (*width >= Geometry::minimumPaperWidth)
        setPaperWidth(*width);

    // Unlike the width, a default height goes through defaultPaperHeight together with the
    // screen's height; only a height from the project is tested here for the negative value that
    // means full height.
    std::optional<double> height = Geometry::sizeFromStoredValue(m_project->UIStateForKey(paperHeightKey));
    if (!height)
        height = Geometry::defaultPaperHeight(
            paperDefaults().doubleForKey(PLMFullScreenDefaultPaperHeight), screen.height());
    else if (*height < 0)
        height = screen.height();
    // The setter also stores the height, so a default used once becomes the project's own setting
    // and later changes of the preference no longer reach this project.
    if (*height >= Geometry::minimumPaperHeight)
        setPaperHeight(*height);

    // A stored code wins. Otherwise the preference is normalised and written to the project at
    // once, so that the size setters, which read the code from there, agree with the position
    // shown.
    auto position = [&](const QString& key, const QString& preference) {
        const QVariant stored = m_project->UIStateForKey(key);
        if (stored.isValid() && !stored.isNull())
            return Geometry::positionCodeFromStoredValue(stored);
        const qint64 code = Geometry::normalizedPositionCode(paperDefaults().integerForKey(preference));
        m_project->setUIElementState_forKey(code, key);
        return code;
    };
    // The positions follow the sizes because each origin depends on the paper's extent. The size
    // setters may have placed the paper by a code not yet stored, and these calls correct that.
    const qint64 horizontal = position(horizontalPositionKey, PLMFullScreenDefaultHorizontalPaperPosition);
    setHorizontalPaperPosition(horizontal);
    const qint64 vertical = position(verticalPositionKey, PLMFullScreenDefaultVerticalPaperPosition);
    setVerticalPaperPosition(vertical);
    {
        // setValue would otherwise emit valueChanged and report the restored codes as if the user
        // had moved the sliders.
        const QSignalBlocker horizontalBlocker(m_paperPositionSlider);
        const QSignalBlocker verticalBlocker(m_paperYPositionSlider);
        m_paperPositionSlider->setValue(int(horizontal));
        m_paperYPositionSlider->setValue(int(vertical));
    }
    // Has to be cleared before the end, or later changes of the paper would only be noted and the
    // text never fitted to them.
    m_restoringPaper = false;
    // While the window is hidden the text has no visible area yet: showing it fits the text.
    if (m_paperChangedWhileRestoring && isShowing())
        m_textEditor->refreshTextViewScale();
    applyBackdrop();
}

// --- Backdrop and fade ------------------------------------------------------------------------------------------

void PLMFullScreenWindowController::applyBackdrop()
{
    // Nothing can be painted before the content view exists, and the fade is not stored either.
    if (!m_contentView)
        return;
    const QImage picture = m_project->fullScreenBackgroundImage();
    QColor background = paperDefaults().colorForKey(PLMFullScreenBackgroundColor);
    if (!background.isValid())
        background = Qt::black;
    const std::optional<double> stored
        = Geometry::sizeFromStoredValue(m_project->UIStateForKey(QStringLiteral("fullScreenBackgroundFade")));
    // Only a stored fade is clamped to 0 to 1; the default is used as it is and then written to
    // the project.
    double fade
        = stored ? std::clamp(*stored, 0.0, 1.0) : paperDefaults().doubleForKey(PLMFullScreenDefaultBackgroundFade);
    if (!stored)
        m_project->setUIElementState_forKey(fade, QStringLiteral("fullScreenBackgroundFade"));
    m_contentView->setBackgroundImage(picture);
    const bool onPaper = fadingAffectsPaper();
    // The fade goes to one place only. At 0.6 with the paper fading, the paper gets alpha 0.6 and
    // the background keeps its own; otherwise the paper stays at 1 and the background gets 0.6,
    // unless the window has a separate space, where it is left unchanged.
    if (!onPaper && !m_usesSeparateSpace)
        background.setAlphaF(float(fade));
    m_contentView->setBackgroundColor(background);
    m_paper->setAlphaComponent(onPaper ? fade : 1.0);
    m_backgroundFadeTextField->setText(
        onPaper ? platform::localized("Paper Fade") : platform::localized("Background Fade"));
    {
        // Raising the minimum can move the value by itself, so the blocker has to stand before
        // setMinimum as well as setValue.
        const QSignalBlocker blocker(m_backgroundFadeSlider);
        m_backgroundFadeSlider->setMinimum(onPaper ? 0 : 10);
        m_backgroundFadeSlider->setValue(int(std::lround(fade * 100)));
    }
    // The panels take the same picture and colour, so they match the main window.
    for (const std::unique_ptr<QWidget>& panel : m_blankingWindows) {
        if (auto* view = panel->findChild<JXFullScreenContentView*>()) {
            view->setBackgroundImage(picture);
            view->setBackgroundColor(background);
        }
    }
}

// The paper fades only when there is a picture to show through it and its own colour is not a
// pattern. Without a picture the background fades instead.
bool PLMFullScreenWindowController::fadingAffectsPaper() const
{
    if (isPageView() || !m_paper)
        return false;
    return !m_project->fullScreenBackgroundImage().isNull() && !m_paper->paperColorIsPattern();
}

// Reads the fade without clamping it and without storing the default, so asking for it leaves the
// project unchanged.
double PLMFullScreenWindowController::backgroundFade() const
{
    const std::optional<double> stored = Geometry::sizeFromStoredValue(m_project->UIStateForKey(backgroundFadeKey));
    return stored ? *stored : paperDefaults().doubleForKey(PLMFullScreenDefaultBackgroundFade);
}

void PLMFullScreenWindowController::changeWindowFade(double value)
{
    window();
    const bool onPaper = fadingAffectsPaper();
    // A window of its own hides what is behind it: only the paper can fade there.
    if (!onPaper && m_usesSeparateSpace) {
        platform::beep();
        // Leaves before anything is stored, so a refused change does not alter the project's fade.
        return;
    }
    QColor background = m_contentView->backgroundColor();
    // While the paper fades, the background keeps the alpha it already has.
    if (!onPaper)
        background.setAlphaF(float(value));
    m_contentView->setBackgroundColor(background);
    if (onPaper) {
        m_paper->setAlphaComponent(value);
        // The line highlight fades half as far as the paper: 0 gives 0.5, 0.6 gives 0.8 and 1
        // gives 1.
        m_textEditor->setCurrentLineHighlightAlpha(0.5 + value / 2);
    }
    m_project->setUIElementState_forKey(value, backgroundFadeKey);
    for (const std::unique_ptr<QWidget>& panel : m_blankingWindows) {
        if (auto* view = panel->findChild<JXFullScreenContentView*>())
            view->setBackgroundColor(background);
    }
}

// The slider counts in hundredths, so its maximum is divided by 100. It is moved afterwards with
// its signals blocked, so that the fade is not applied a second time.
void PLMFullScreenWindowController::fadeWindowIn()
{
    window();
    const double value = m_backgroundFadeSlider->maximum() / 100.0;
    changeWindowFade(value);
    const QSignalBlocker blocker(m_backgroundFadeSlider);
    m_backgroundFadeSlider->setValue(m_backgroundFadeSlider->maximum());
}

// The lowest fade depends on what is fading: applyBackdrop sets the minimum to 0 for the paper and
// 10 for the background, which gives 0 or 0.1 here.
void PLMFullScreenWindowController::fadeWindowOut()
{
    window();
    const double value = m_backgroundFadeSlider->minimum() / 100.0;
    changeWindowFade(value);
    const QSignalBlocker blocker(m_backgroundFadeSlider);
    m_backgroundFadeSlider->setValue(m_backgroundFadeSlider->minimum());
}

// --- The strip's paper controls --------------------------------------------------------------------------------

void PLMFullScreenWindowController::changePaperWidth(double value)
{
    // In page view the paper fills the window, so the request is refused with a beep and no width
    // is stored.
    if (isPageView()) {
        platform::beep();
        return;
    }
    setPaperWidth(value);
}

void PLMFullScreenWindowController::changePaperHeight(double value)
{
    if (isPageView()) {
        platform::beep();
        return;
    }
    setPaperHeight(value);
}

// The code is stored here because setHorizontalPaperPosition does not do it. Without that, the
// next change of width would read the old code and move the paper back.
void PLMFullScreenWindowController::changePaperPosition(qint64 code)
{
    if (isPageView()) {
        platform::beep();
        return;
    }
    setHorizontalPaperPosition(code);
    m_project->setUIElementState_forKey(code, horizontalPositionKey);
}

// Stores the code for the same reason: setPaperHeight places the paper by the stored vertical
// code.
void PLMFullScreenWindowController::changePaperYPosition(qint64 code)
{
    if (isPageView()) {
        platform::beep();
        return;
    }
    setVerticalPaperPosition(code);
    m_project->setUIElementState_forKey(code, verticalPositionKey);
}

// Passes the slider's end value to the setter as the requested extent. The slider follows with its
// signals blocked, so the paper is set only once.
void PLMFullScreenWindowController::applySliderEnd(QSlider* slider, bool maximum, bool width)
{
    window();
    const int value = maximum ? slider->maximum() : slider->minimum();
    if (width)
        setPaperWidth(value);
    else
        setPaperHeight(value);
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

void PLMFullScreenWindowController::paperWidthMax()
{
    applySliderEnd(m_paperWidthSlider, true, true);
}

void PLMFullScreenWindowController::paperWidthMin()
{
    applySliderEnd(m_paperWidthSlider, false, true);
}

void PLMFullScreenWindowController::paperHeightMax()
{
    applySliderEnd(m_paperHeightSlider, true, false);
}

void PLMFullScreenWindowController::paperHeightMin()
{
    applySliderEnd(m_paperHeightSlider, false, false);
}

// isHidden asks whether the sliders themselves were hidden, so the answer does not depend on the
// window being on screen, as isVisible would.
bool PLMFullScreenWindowController::showsAlternativeSliders() const
{
    return m_altSlidersView && !m_altSlidersView->isHidden();
}

void PLMFullScreenWindowController::modifierFlagsDidChange(Qt::KeyboardModifiers modifiers)
{
    // Only the regular view is checked, so the alternative one must exist whenever the regular one
    // does.
    if (!m_regularSlidersView || isPageView())
        return;
    const bool option = modifiers.testFlag(Qt::AltModifier);
    m_regularSlidersView->setVisible(!option);
    m_altSlidersView->setVisible(option);
}
