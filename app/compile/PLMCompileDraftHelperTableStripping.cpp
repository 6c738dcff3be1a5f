// The engine's table stripping is the text methods' own; it stays callable on the engine.
#include "app/compile/PLMCompileDraftHelper.h"

#include "app/compile/PLMCompilationTextMethods.h"

void PLMCompileDraftHelper::stripTablesFromText(platform::MutableAttributedString& text)
{
    PLMCompilationTextMethods::stripTablesFromText(text);
}
