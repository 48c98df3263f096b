/*
 * Checks that the fraction switch of face values reads its own section and key and starts on.
 */
#include "kinds/KindSettings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

TEST(KindSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    ExpectSettingKeys({
        {"Settings.View", "ConvertFractionalFaceValues", [] { return SettingText(ConvertFractionalFaceValues()); },
         "1", "0", "0"},
    });
}
