#include "app/ports/PLMProjectModelPort.h"

PLMProjectModelPort::~PLMProjectModelPort() = default;
