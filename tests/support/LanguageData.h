#pragma once

#include "platform/text/WordNet.h"
#include "support/ExternalTool.h"

#include <gtest/gtest.h>

// WordNet's database (Debian wordnet-base) for the language tools' tests: absent on a developer machine the
// test skips, in CI it fails.
inline bool wordNetInstalled()
{
    if (platform::WordNet::shared().isAvailable())
        return true;
    if (testtools::runningInCI())
        ADD_FAILURE() << "wordnet-base is not installed";
    return false;
}
