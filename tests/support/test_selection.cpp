#include "support/test_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The compiler may have seen the file as an absolute path or one relative to the build
// folder, so the listed path must match whole components at the end.
bool endsWithPath(const std::string& file, const std::string& source)
{
    if (file.size() < source.size() || file.compare(file.size() - source.size(), source.size(), source) != 0)
        return false;
    return file.size() == source.size() || file[file.size() - source.size() - 1] == '/';
}

}  // namespace

bool selectTestsBySource(int& argc, char** argv)
{
    static const char option[] = "--sources=";
    std::vector<std::string> sources;
    bool given = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0) {
            given = true;
            const auto more = splitList(argv[i] + sizeof option - 1);
            sources.insert(sources.end(), more.begin(), more.end());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!given) return true;

    // The tests written elsewhere become negative patterns, which keeps any filter given.
    std::string excluded;
    std::vector<bool> found(sources.size(), false);
    const auto& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const auto& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const auto& test = *suite.GetTestInfo(t);
            bool mine = false;
            for (std::size_t i = 0; i < sources.size(); ++i) {
                if (endsWithPath(test.file(), sources[i])) mine = found[i] = true;
            }
            if (mine) continue;
            if (!excluded.empty()) excluded += ':';
            excluded += std::string(suite.name()) + '.' + test.name();
        }
    }
    // Listing files that hold none of the program's tests is a mistake in the build files,
    // not an empty pass. (A listed helper file without tests of its own is fine.)
    if (std::find(found.begin(), found.end(), true) == found.end()) {
        std::fprintf(stderr, "No test of this program is written in the listed files\n");
        return false;
    }
    if (excluded.empty()) return true;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    GTEST_FLAG_SET(filter, filter + excluded);
    return true;
}
