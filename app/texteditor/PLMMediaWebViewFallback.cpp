// Built without Qt WebEngine: the media viewers keep their plain web view.
#include "app/texteditor/PLMMediaController.h"

bool PLMMediaController::installWebEngineView()
{
    return false;
}
