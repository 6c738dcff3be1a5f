#include "app/model/Item.h"
