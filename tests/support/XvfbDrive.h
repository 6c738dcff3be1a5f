#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Tests driven with real X input: the test starts an Xvfb display of its own and runs its executable once more
// on it for the display side (a test of its own, picked by a role variable); the two talk through files of an
// exchange folder, and the driver moves the pointer and presses keys through xdotool (the XTest extension).
namespace testtools {

// On the display side: the path of a file of the exchange folder the driver names in the variable.
QString exchangeFile(const char* folderVariable, const QString& name);
// On the display side: a picture of the whole screen of that name in PLM_SCREENSHOT_DIR, when that is set.
void screenshotIfAsked(const QString& name);

// xdotool's steps for a drag: a press at from, a move past the drag distance in that many small steps (each a
// pixel aside on every other step, as a hand moves) to to, and a release there.
QStringList xdotoolDragSteps(const QPoint& from, const QPoint& to, int steps);

// The driving side: the display, the display side's run on it and xdotool. stop() (in the fixture's TearDown,
// before its folder goes) ends both runs; so does the destructor.
class XvfbDrive {
public:
    XvfbDrive() = default;
    XvfbDrive(const XvfbDrive&) = delete;
    XvfbDrive& operator=(const XvfbDrive&) = delete;
    ~XvfbDrive();

    // Starts Xvfb on the first free display number from first on, with the screen given ("1280x1024x24"; empty
    // for Xvfb's own), and waits for its socket.
    ::testing::AssertionResult startDisplay(int first, const QString& screen = {});
    // The environment of a process on the display.
    const QProcessEnvironment& environment() const { return m_environment; }
    // Starts this executable for the gtest filter on the display (through xcb) as the display side: the role
    // variable says "window", the folder variable names the exchange folder (made here); more variables may
    // follow.
    ::testing::AssertionResult startWindow(const QString& filter, const char* roleVariable, const char* folderVariable,
        const QString& exchange, const std::vector<std::pair<QString, QString>>& more = {});
    QProcess& window() { return m_window; }
    // A file of the exchange folder, its text, and a wait for the display side to write it.
    QString exchangeFile(const QString& name) const;
    QString answer(const QString& name) const { return readText(exchangeFile(name)); }
    ::testing::AssertionResult waitForAnswer(const QString& name, int timeoutMs)
    {
        return waitForFile(exchangeFile(name), timeoutMs);
    }
    // Runs xdotool with the steps on the display: it ends within 30 s and exits 0.
    ::testing::AssertionResult xdotool(const QStringList& steps);
    // Waits at most timeoutMs for the display side to write the file; a failure holds what it printed.
    ::testing::AssertionResult waitForFile(const QString& path, int timeoutMs);
    // The text of a file of the exchange.
    static QString readText(const QString& path);
    void stop();

private:
    QProcess m_server;
    QProcess m_window;
    QProcessEnvironment m_environment;
    QString m_exchange;
};

// The driving side's fixture over the fixture given: the drive ends its runs before that fixture's folder goes.
template <class Fixture> class XvfbDriven : public Fixture {
protected:
    void TearDown() override
    {
        drive.stop();
        Fixture::TearDown();
    }

    XvfbDrive drive;
};

} // namespace testtools
