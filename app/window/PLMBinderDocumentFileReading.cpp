/*
 * Anchors the interface's virtual destructor in this one source file.
 */
#include "app/window/PLMBinderDocumentFileReading.h"

PLMBinderDocumentFileReading::~PLMBinderDocumentFileReading() = default;
