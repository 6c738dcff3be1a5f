#pragma once

#include "app/PlumenerExport.h"
#include "app/texteditor/PLMTextEditorController.h"

class PLMTextEditorSettingsManager;

// The text editor's settings value and a project's settings object, one from the other: the editor pane, the
// quick reference panels and composition mode each keep their editor's settings in such an object.
struct PLM_EXPORT PLMTextEditorSettingsConversion {
    static PLMTextEditorTextSettings textSettingsFromManager(const PLMTextEditorSettingsManager& manager);
    // Writes only what changed, so that an unchanged setting is not written again.
    static void writeTextSettings_toManager(
        const PLMTextEditorTextSettings& settings, PLMTextEditorSettingsManager& manager);
};
