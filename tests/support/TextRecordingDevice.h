/*
 * Lets a test paint with an ordinary QPainter and then read which text was drawn, without looking
 * at pixels. QPainter asks the device for its engine, and the engine appends one item per
 * drawTextItem call, so the list is in drawing order. The list lives in the engine and grows over
 * several paintings until take() empties it.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <limits>
#include <utility>
#include <vector>

namespace testsupport {

// Records the text items drawn into it, where each starts, and whether a clip was on.
class TextRecordingEngine : public QPaintEngine {
public:
    struct Item {
        QString text;
        QPointF at;
        bool clipped = false;
    };
    std::vector<Item> items;

    // With every feature claimed, QPainter has nothing to emulate and hands text over as text
    // items.
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // painter() is null while no painting is active. The clip is read here because it may
        // change before the next item.
        items.push_back({item.text(), at, painter() && painter()->hasClipping()});
    }
    Type type() const override { return User; }
};

// A 1000-point square device at 72 dots per inch whose painting is recorded.
class TextRecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<TextRecordingEngine::Item>& items() const { return m_engine.items; }
    // The items recorded since the last call.
    std::vector<TextRecordingEngine::Item> take() { return std::exchange(m_engine.items, {}); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            // 1000 dots at 72 per inch are 13.89 inches, or 352.8 mm, rounded up.
            return 353;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            // 32 bits give 2^32 colours, more than an int holds.
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale, so the scale itself stands for
            // a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine() is const but must return an engine that painting changes.
    mutable TextRecordingEngine m_engine;
};

} // namespace testsupport
