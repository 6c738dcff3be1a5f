/*
 * Gives the interface's virtual destructor its one out-of-line definition here.
 */
#include "app/editor/PLMDockedCopyholder.h"

PLMDockedCopyholder::~PLMDockedCopyholder() = default;
