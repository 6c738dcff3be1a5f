/*
 * Covers every screen with a borderless black window whose opacity is raised to hide a change of
 * windows and lowered again afterwards. The constructor makes the windows unseen at opacity 0,
 * fadeOutAndWait shows them and blocks until they are solid, and fadeInLater takes ownership of
 * the object and lets animations clear them. The windows live as long as the object, so dropping
 * it at any point removes the black.
 */
#include "app/composition/PLMCompositionDisplayFade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {

const QString fadeWindowName = QStringLiteral("compositionDisplayFadeWindow");

} // namespace

PLMCompositionDisplayFade::PLMCompositionDisplayFade()
{
    for (QScreen* screen : QGuiApplication::screens()) {
        auto window = std::make_unique<QWidget>(nullptr,
            Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                | Qt::WindowDoesNotAcceptFocus);
        window->setObjectName(fadeWindowName);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->setStyleSheet(QStringLiteral("background: black;"));
        window->setAutoFillBackground(true);
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->setWindowOpacity(0.0);
        m_windows.push_back(std::move(window));
    }
}

PLMCompositionDisplayFade::~PLMCompositionDisplayFade() = default;

void PLMCompositionDisplayFade::fadeOutAndWait()
{
    for (const std::unique_ptr<QWidget>& window : m_windows)
        window->show();
    QElapsedTimer timer;
    timer.start();
    // The display is blocked for the fade, as the system's display fade blocks it.
    while (timer.elapsed() < durationMs) {
        const double opacity = double(timer.elapsed()) / durationMs;
        for (const std::unique_ptr<QWidget>& window : m_windows)
            window->setWindowOpacity(opacity);
        // Lets the windows repaint during the wait, while clicks and keys stay queued until the
        // fade is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    // The last pass may stop short of solid, such as 290 of 300 ms giving 0.97, so full opacity is
    // set here.
    for (const std::unique_ptr<QWidget>& window : m_windows)
        window->setWindowOpacity(1.0);
}

void PLMCompositionDisplayFade::fadeInLater(std::unique_ptr<PLMCompositionDisplayFade> fade)
{
    if (!fade)
        return;
    // Shared, since the timer's callable is copied.
    std::shared_ptr<PLMCompositionDisplayFade> kept(std::move(fade));
    QTimer::singleShot(0, qApp, [kept] {
        for (std::unique_ptr<QWidget>& window : kept->m_windows) {
            auto* animation = new QPropertyAnimation(window.get(), "windowOpacity", window.get());
            animation->setDuration(durationMs);
            animation->setStartValue(1.0);
            animation->setEndValue(0.0);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
        // The extra 20 ms let the animations reach 0 before their windows go. This callable holds
        // the last reference, so the object lives until then.
        QTimer::singleShot(durationMs + 20, qApp, [kept] { kept->m_windows.clear(); });
    });
}

// Finds the windows by object name among the top-level widgets, so it counts those of every
// instance.
int PLMCompositionDisplayFade::numberOfFadeWindows()
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == fadeWindowName)
            ++count;
    }
    return count;
}
