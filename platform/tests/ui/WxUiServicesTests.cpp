#include "ui/WxUiServices.h"

#include <gtest/gtest.h>

TEST(WxUiServices, WildcardPatternsIgnoreCase)
{
    EXPECT_EQ(CaseFreeWildcard("Project Files (*.prj)|*.prj"), "Project Files (*.prj)|*.[pP][rR][jJ]");
    EXPECT_EQ(CaseFreeWildcard("SCL (*.scd;*.icd)|*.scd;*.icd|All Files (*.*)|*.*"),
              "SCL (*.scd;*.icd)|*.[sS][cC][dD];*.[iI][cC][dD]|All Files (*.*)|*.*");
}
