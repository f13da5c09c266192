/*
 * Checks that a damaged-database report names the table, row, field, empty value and allowed range
 * ahead of the caller's sentence, and that telling it shows exactly one message, with the error
 * icon.
 */
#include "DamagedDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DamagedDatabaseMessage, NamesWhatStoppedAndAnEmptyValue)
{
    const DamagedDatabase damage("FCDAObject", "X", "DataCount", "", "1 to 1260");
    EXPECT_EQ(damage.Message("Export Configuration was stopped."),
              "The project database is damaged: FCDAObject row 'X' has an empty DataCount (allowed 1 to 1260). "
              "Export Configuration was stopped.");
    ScopedScriptedUi ui;
    damage.Tell("Nothing was opened.");
    ASSERT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Error);
}

}  // namespace
