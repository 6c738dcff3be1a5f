/*
 * Defines the interfaces' virtual destructors, so deleting a view through its interface pointer
 * also destroys the implementing class.
 */
#include "app/texteditor/PLMMediaViews.h"

PLMMediaImageViewing::~PLMMediaImageViewing() = default;
PLMMediaPDFViewing::~PLMMediaPDFViewing() = default;
PLMMediaPlayerViewing::~PLMMediaPlayerViewing() = default;
PLMMediaWebViewing::~PLMMediaWebViewing() = default;
PLMMediaLinkedFileViewing::~PLMMediaLinkedFileViewing() = default;
