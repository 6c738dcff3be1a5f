#pragma once

// The option panes that only bind their controls to the format's options.
#include "app/compileformateditor/PLMCompileFormatStatisticsPane.h"
#include "app/compileformateditor/PLMCompileFormatTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatTextLayoutPane.h"
