// Devices load their first font by name; in the tests the program folder is the one the
// fonts are built into.
#include <gtest/gtest.h>

#include "graphics/strkfont.h"

namespace
{
class FONT_ENVIRONMENT : public ::testing::Environment
{
public:
	void SetUp() override { STROKE_FONT::Set_Program_Folder(GV_BIN_DIR); }
};

::testing::Environment *const font_environment = ::testing::AddGlobalTestEnvironment(new FONT_ENVIRONMENT);
}
