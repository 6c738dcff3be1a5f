#pragma once

#include "app/PlumenerExport.h"

#include <functional>

class PLMCompileDraftHelper;
class PLMCompileDraftProject;

// The compile engine's answers to the format and settings files below it (PLMCompileEnginePort): the default
// option sets, and what the project of the engine they name says (one without a project when none is named).
class PLM_EXPORT PLMCompileEngineAnswers {
public:
    // The compile services of an engine.
    using ServicesOfEngine = std::function<const PLMCompileDraftProject&(const PLMCompileDraftHelper&)>;

    PLMCompileEngineAnswers() = delete;
    // Installs the answers for the port; done once as the engine's code loads.
    static void install(ServicesOfEngine servicesOfEngine);
};
