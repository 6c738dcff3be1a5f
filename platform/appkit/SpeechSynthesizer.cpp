/*
 * Speaks text through a single replaceable engine. A request to speak goes through engine(), which
 * looks for a desktop engine the first time; stopping and asking whether it speaks use only an
 * engine that already exists. Built without Qt's text-to-speech, the search finds nothing, and
 * speaking fails until setEngine supplies an engine.
 */
#include "SpeechSynthesizer.h"

#ifdef PLM_HAS_QT_TEXT_TO_SPEECH
#include <QTextToSpeech>
#endif

namespace platform {

SpeechEngine::~SpeechEngine() = default;

namespace speechsynthesizer {

#ifdef PLM_HAS_QT_TEXT_TO_SPEECH
class QtSpeechEngine final : public SpeechEngine {
public:
    explicit QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech)
        : m_speech(std::move(speech))
    {
    }
    bool speak(const QString& text) override
    {
        if (m_speech->state() == QTextToSpeech::Error)
            return false;
        // say() returns without waiting for the speech, so true means accepted, not spoken.
        m_speech->say(text);
        return true;
    }
    void stop() override { m_speech->stop(); }
    bool isSpeaking() const override { return m_speech->state() == QTextToSpeech::Speaking; }

private:
    std::unique_ptr<QTextToSpeech> m_speech;
};

// speech-dispatcher when its daemon answers (it speaks with the voices the user set up), else flite, which
// needs no daemon.
std::unique_ptr<SpeechEngine> makeDesktopEngine()
{
    const QStringList available = QTextToSpeech::availableEngines();
    for (const QString& name : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (!available.contains(name))
            continue;
        auto speech = std::make_unique<QTextToSpeech>(name);
        // An engine that is installed but starts in the Error state is dropped, and the next name
        // is tried.
        if (speech->state() != QTextToSpeech::Error)
            return std::make_unique<QtSpeechEngine>(std::move(speech));
    }
    return nullptr;
}
#else
std::unique_ptr<SpeechEngine> makeDesktopEngine()
{
    return nullptr;
}
#endif

} // namespace speechsynthesizer

SpeechSynthesizer& SpeechSynthesizer::shared()
{
    // Never destroyed: an engine torn down after the application object is gone may crash.
    static SpeechSynthesizer* synthesizer = new SpeechSynthesizer;
    return *synthesizer;
}

SpeechEngine* SpeechSynthesizer::engine()
{
    // The flag makes a failed search final: later requests get nullptr at once instead of probing
    // again.
    if (!m_engine && !m_triedDesktopEngine) {
        m_triedDesktopEngine = true;
        m_engine = speechsynthesizer::makeDesktopEngine();
    }
    return m_engine.get();
}

bool SpeechSynthesizer::startSpeakingString(const QString& text)
{
    SpeechEngine* speaker = engine();
    if (!speaker || text.isEmpty())
        return false;
    // Cuts off the text being spoken. An empty string has returned above and so interrupts
    // nothing.
    speaker->stop();
    return speaker->speak(text);
}

void SpeechSynthesizer::stopSpeaking()
{
    if (m_engine)
        m_engine->stop();
}

bool SpeechSynthesizer::isSpeaking() const
{
    return m_engine && m_engine->isSpeaking();
}

std::unique_ptr<SpeechEngine> SpeechSynthesizer::setEngine(std::unique_ptr<SpeechEngine> engine)
{
    std::unique_ptr<SpeechEngine> previous = std::move(m_engine);
    m_engine = std::move(engine);
    // Passing nullptr resets the flag, so the next request searches the desktop again. The old
    // engine goes to the caller without being stopped.
    m_triedDesktopEngine = m_engine != nullptr;
    return previous;
}

} // namespace platform
