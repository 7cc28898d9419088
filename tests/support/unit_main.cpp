// main() of the unit tests.
#include <gtest/gtest.h>

#include "support/test_selection.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!selectTestsBySource(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
