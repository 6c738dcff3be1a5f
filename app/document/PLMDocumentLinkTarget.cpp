/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "app/document/PLMDocumentLinkTarget.h"

PLMDocumentLinkTarget::~PLMDocumentLinkTarget() = default;
