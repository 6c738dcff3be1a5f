#include "Window.h"

#include "app/editor/Editor.h"
#include "app/inspector/Inspector.h"
