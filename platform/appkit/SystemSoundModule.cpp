// The program's short sounds through Qt's audio output, loaded on the first sound (SystemSoundEngine::loaded).
#include "platform/appkit/SystemSoundEngine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int sampleRate = 44100;

// A shutter half: a short burst of noise that dies away, lower for the closing half.
QByteArray shutterSamples(bool closing)
{
    const int count = sampleRate * (closing ? 70 : 45) / 1000;
    QByteArray data(count * 2, '\0');
    quint32 noise = closing ? 0x9E3779B9u : 0x7F4A7C15u;
    double low = 0;
    for (int i = 0; i < count; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double white = (double(noise >> 8) / double(1u << 24)) * 2 - 1;
        low += (white - low) * (closing ? 0.25 : 0.6);
        const double envelope = std::exp(-6.0 * i / count);
        const auto sample = qint16(std::lround(low * envelope * 12000));
        qToLittleEndian(sample, data.data() + i * 2);
    }
    return data;
}

bool hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool playAndWait(const QString& name)
{
    const bool closing = name == QLatin1String("CloseShutter");
    if ((!closing && name != QLatin1String("OpenShutter")) || !hasOutput())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isFormatSupported(format))
        return false;
    QByteArray samples = shutterSamples(closing);
    QBuffer buffer(&samples);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    sink.start(&buffer);
    if (sink.error() != QAudio::NoError)
        return false;
    // The sound plays while the program goes on handling its events, in steps of 0.2 seconds, for at most a
    // second.
    QElapsedTimer elapsed;
    elapsed.start();
    while (sink.state() == QAudio::ActiveState && elapsed.elapsed() < 1000) {
        QEventLoop step;
        QTimer::singleShot(200, &step, &QEventLoop::quit);
        step.exec();
    }
    sink.stop();
    return true;
}

const platform::SystemSoundEngine engine {&hasOutput, &playAndWait};

} // namespace

// What SystemSoundEngine::loaded resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const platform::SystemSoundEngine* plmSystemSoundEngine()
{
    return &engine;
}
