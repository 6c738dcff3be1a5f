#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <memory>

namespace platform {

// What actually speaks: the desktop's text-to-speech engine, or a stand-in (tests record what it was given).
class PLM_PLATFORM_EXPORT SpeechEngine {
public:
    virtual ~SpeechEngine();
    // false when the text could not be handed to the engine.
    virtual bool speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual bool isSpeaking() const = 0;
};

// Reading text aloud: one synthesizer for the application. The engine is Qt's text-to-speech with the
// speech-dispatcher plugin, flite when speech-dispatcher does not answer; it is made on the first request,
// so a program that never speaks never starts one. Without any engine nothing is spoken and speak answers
// false (the caller beeps).
class PLM_PLATFORM_EXPORT SpeechSynthesizer {
public:
    static SpeechSynthesizer& shared();

    bool startSpeakingString(const QString& text);
    void stopSpeaking();
    bool isSpeaking() const;

    // Replaces the engine (nullptr: the desktop's again, made on the next request); answers the old one.
    std::unique_ptr<SpeechEngine> setEngine(std::unique_ptr<SpeechEngine> engine);

private:
    SpeechSynthesizer() = default;
    SpeechEngine* engine();

    std::unique_ptr<SpeechEngine> m_engine;
    bool m_triedDesktopEngine = false;
};

} // namespace platform
