#pragma once

#include "app/window/PLMEditorPanePlace.h"

// The class of the project window's two editor panes.
using PLMEditorPane = PLMEditorPanePlace;
