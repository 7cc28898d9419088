/*
 * Collects controller factories at static initialisation and runs them by ascending order, ties in
 * registration order.
 */
#include "app/controller_registry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// A function-local static exists on first use, so add works from another file's static
// initialiser.
std::vector<std::pair<int, ControllerRegistry::Factory>>& registry()
{
    static std::vector<std::pair<int, ControllerRegistry::Factory>> factories;
    return factories;
}
}  // namespace

bool ControllerRegistry::add(int order, Factory factory)
{
    registry().emplace_back(order, std::move(factory));
    return true;
}

void ControllerRegistry::createAll(TMainForm& form)
{
    auto list = registry();
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : list) entry.second(form);
}
