#pragma once

#include "app/PlumenerExport.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QProgressBar>
#include <QtGlobal>

class QLabel;

// Drives the compile window's progress bar while the engine compiles on the main thread: it counts the
// processed binder items (at most 100 steps, so a long draft does not spend its time redrawing), turns into a
// spinning bar while the file is written, and hides at the end. Each change lets the window repaint at once;
// clicks and keys stay queued until the compile is over, so Compile or Cancel cannot run again meanwhile.
class PLM_EXPORT PLMCompileProgress {
public:
    // The bar and label being driven (the compile window's, or the format editor's for a test compile), and
    // the engine whose item notifications count.
    PLMCompileProgress(QProgressBar* bar, QLabel* convertingFormatLabel, const void* engine);
    ~PLMCompileProgress();

    // Shows the bar at 0 for the number of items; spinning first while the engine converts MultiMarkdown in
    // notes and text (a phase without item counts).
    void start(qsizetype itemsToCompile, bool convertsMultiMarkdownFirst);
    void binderDocumentProgressWillBegin();
    void advance();
    // The full bar (repainted at once, the compile does not wait for it), then the counters are reset and the
    // item notifications no longer count.
    void stop();
    // The writing phase: spinning, with the conversion label when an outside converter writes the file.
    void changeToIndeterminate(bool showsConvertingFormatLabel);
    void finishUpAndHide();

    bool isIndeterminate() const { return m_indeterminate; }
    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    qsizetype numberOfDocsCompiled() const { return m_compiled; }
    // How many times the bar moved (each move repaints).
    int updates() const { return m_updates; }

    // Lets the windows repaint without taking user input.
    static void pumpRunLoop();

private:
    void setIndeterminate(bool indeterminate);
    void observe();

    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_label;
    const void* m_engine;
    qsizetype m_toCompile = 0;
    qsizetype m_compiled = 0;
    int m_value = 0;
    int m_maximum = 0;
    int m_updates = 0;
    bool m_indeterminate = false;
    platform::ObserverToken m_willBegin;
    platform::ObserverToken m_didProcess;
};
