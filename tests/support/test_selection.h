#pragma once

// The tests of one folder are linked into one program per kind (unit, gui, engine); CTest
// still runs each former program on its own, as `<program> --sources=a_test.cpp,b_test.cpp`.
// Removes that argument from argv and keeps only the tests written in those files (paths
// relative to tests/, matched at the end of the file name the compiler saw), on top of any
// --gtest_filter given. Call after InitGoogleTest; false (with a message) when the listed
// files hold none of the program's tests.
bool selectTestsBySource(int& argc, char** argv);
