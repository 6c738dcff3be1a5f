// What an add command adds: a text, a folder, the kind of item the current selection adds by default, a copy
// of one of the project's template items (the sender names it), or an item read from a template file (the
// sender's represented object names the file).
#pragma once

enum class PLMNewItemKind { Text, Default, Group, Template, OutsideTemplate };
