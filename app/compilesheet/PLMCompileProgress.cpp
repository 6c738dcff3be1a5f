/*
 * Turns the engine's item notifications into the movement of a progress bar. The calls come in the
 * order start(), advance() by notification, then a spinning phase and finishUpAndHide(). Both
 * subscriptions live in tokens held here, so resetting a token ends the counting. advance() closes
 * the counting phase by itself once the bar is full, which is why a caller asks isIndeterminate()
 * before it calls stop().
 */
#include "app/compilesheet/PLMCompileProgress.h"

#include "app/compile/PLMCompileAttributeNames.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>

#include <cmath>

PLMCompileProgress::PLMCompileProgress(QProgressBar* bar, QLabel* convertingFormatLabel, const void* engine)
    : m_bar(bar)
    , m_label(convertingFormatLabel)
    , m_engine(engine)
{
}

PLMCompileProgress::~PLMCompileProgress() = default;

void PLMCompileProgress::pumpRunLoop()
{
    // Never user input: a click on Compile or Cancel mid-compile would start a second compile or close the
    // window under the engine. Those events run after the compile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PLMCompileProgress::setIndeterminate(bool indeterminate)
{
    // Kept even without a bar, because advance() reads it to decide whether items count.
    m_indeterminate = indeterminate;
    if (m_bar) {
        if (indeterminate)
            m_bar->setRange(0, 0);
        else {
            m_bar->setRange(0, m_maximum);
            m_bar->setValue(m_value);
        }
    }
}

void PLMCompileProgress::start(qsizetype itemsToCompile, bool convertsMultiMarkdownFirst)
{
    if (m_bar)
        m_bar->show();
    if (m_label)
        m_label->hide();
    m_toCompile = std::max<qsizetype>(itemsToCompile, 0);
    m_compiled = 0;
    m_value = 0;
    // With 40 items each one is a step; with 250 the bar runs to 100.
    m_maximum = int(std::min<qsizetype>(m_toCompile, 100));
    m_updates = 0;
    setIndeterminate(convertsMultiMarkdownFirst);
    if (convertsMultiMarkdownFirst)
        m_willBegin = platform::observe(PLMCompileDraftWillStartProcessingBinderDocuments, m_engine,
            [this](const platform::Notification&) { binderDocumentProgressWillBegin(); });
    pumpRunLoop();
    m_didProcess = platform::observe(PLMCompileDraftDidProcessBinderDocumentNotification, m_engine,
        [this](const platform::Notification&) { advance(); });
}

void PLMCompileProgress::binderDocumentProgressWillBegin()
{
    setIndeterminate(false);
    pumpRunLoop();
}

void PLMCompileProgress::advance()
{
    if (m_indeterminate)
        return;
    ++m_compiled;
    // With 250 items the first gives 0.4, rounded to 0, and the bar stays; the second gives 0.8,
    // rounded to 1. The 249th gives 99.6, rounded to 100, and ends the counting.
    const int target = m_toCompile <= 100
        ? int(m_compiled)
        : int(std::lround(double(m_compiled) * 100.0 / double(m_toCompile))); // halves away from zero
    if (target <= m_value)
        return;
    m_value = target;
    ++m_updates;
    if (m_bar)
        m_bar->setValue(std::min(m_value, m_maximum));
    pumpRunLoop();
    if (m_value >= m_maximum) {
        stop();
        changeToIndeterminate(false);
    }
}

void PLMCompileProgress::stop()
{
    m_value = m_maximum;
    if (m_bar)
        m_bar->setValue(m_maximum);
    pumpRunLoop();
    // The counters go back to 0, but m_value stays full and m_updates keeps its total.
    m_toCompile = 0;
    m_compiled = 0;
    m_willBegin.reset();
    m_didProcess.reset();
}

void PLMCompileProgress::changeToIndeterminate(bool showsConvertingFormatLabel)
{
    setIndeterminate(true);
    if (showsConvertingFormatLabel && m_label) {
        m_label->show();
        m_label->repaint();
    }
    pumpRunLoop();
}

void PLMCompileProgress::finishUpAndHide()
{
    m_willBegin.reset();
    m_didProcess.reset();
    if (m_bar)
        m_bar->hide();
    if (m_label)
        m_label->hide();
    setIndeterminate(false);
    pumpRunLoop();
}
