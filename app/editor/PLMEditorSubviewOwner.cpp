/*
 * Defines the interface's virtual destructor out of line, outside the header.
 */
#include "app/editor/PLMEditorSubviewOwner.h"

PLMEditorSubviewOwner::~PLMEditorSubviewOwner() = default;
