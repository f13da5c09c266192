/*
 * Entry point: reads gtest flags, isolates the environment, runs the tests.
 */
#include <gtest/gtest.h>

void SetUpTestEnvironment();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetUpTestEnvironment();
    return RUN_ALL_TESTS();
}
