#include "Editor.h"
