#include "app/texteditor/PLMZoomSteps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

long long truncatedPercent(double factor)
{
    return static_cast<long long>(factor * 100.0);
}

} // namespace

std::optional<double> PLMZoomSteps::stepIn(double factor)
{
    const long long percent = truncatedPercent(factor);
    for (auto step = std::begin(steps); step != std::end(steps); ++step) {
        if (truncatedPercent(*step) == percent) {
            if (std::next(step) == std::end(steps))
                return std::nullopt;
            return *std::next(step);
        }
        if (*step > factor)
            return *step;
    }
    return std::nullopt;
}

std::optional<double> PLMZoomSteps::stepOut(double factor)
{
    const long long percent = truncatedPercent(factor);
    for (auto step = std::rbegin(steps); step != std::rend(steps); ++step) {
        if (truncatedPercent(*step) == percent) {
            if (std::next(step) == std::rend(steps))
                return std::nullopt;
            return *std::next(step);
        }
        if (*step < factor)
            return *step;
    }
    return std::nullopt;
}

double PLMZoomSteps::factorForCustomPercent(long long percent)
{
    return std::clamp(double(percent) / 100.0, 0.01, 10.0);
}

long long PLMZoomSteps::roundedPercent(double factor)
{
    return std::llround(factor * 100.0);
}
