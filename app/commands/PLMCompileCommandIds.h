#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the compile window and its sheets answer (the action names their menus and buttons
// send); the owner that does a command's work registers it under its id.
namespace plmcommand {

// The commands of the sheet that imports compile presets of the previous edition.
inline const platform::CommandId importSelected {u"importSelected"};
inline const platform::CommandId importOther {u"importOther"};
inline const platform::CommandId deleteSelected {u"deleteSelected"};

// The compile window's format-list commands (its Add and Manage menus).
inline const platform::CommandId createNewFormat {u"createNewFormat"};
inline const platform::CommandId duplicateAndEditFormat {u"duplicateAndEditFormat"};
inline const platform::CommandId editFormat {u"editFormat"};
inline const platform::CommandId deleteFormat {u"deleteFormat"};
inline const platform::CommandId importFormats {u"importFormats"};
inline const platform::CommandId importLegacyFormat {u"importLegacyFormat"};
inline const platform::CommandId exportFormat {u"exportFormat"};
inline const platform::CommandId fixDuplicateFormatIDs {u"fixDuplicateFormatIDs"};

} // namespace plmcommand
