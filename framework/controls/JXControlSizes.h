#pragma once

// The desktop's control metrics and row states that the framework's controls share.

// The size a control is drawn at.
enum class JXControlSize { Regular, Small, Mini, Large };

// The background a cell is drawn on: normal, or emphasized (a selected row in the focused list).
enum class JXBackgroundStyle { Normal, Emphasized, Raised, Lowered };

namespace JXControlSizes {

// The point size of small control text (labels of small panels and bars).
inline constexpr double smallSystemFontSize = 11;

} // namespace JXControlSizes
