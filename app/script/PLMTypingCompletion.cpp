/*
 * Keeps one shared flag, false until first set, which both public functions reach through the same
 * internal reference.
 */
#include "app/script/PLMTypingCompletion.h"

namespace PLMTypingCompletion {

namespace {
bool& suggestedWhileTyping()
{
    static bool suggested = false;
    return suggested;
}
} // namespace

bool wasSuggestedWhileTyping()
{
    return suggestedWhileTyping();
}

void setSuggestedWhileTyping(bool suggested)
{
    suggestedWhileTyping() = suggested;
}

} // namespace PLMTypingCompletion
