#pragma once
// The Data Monitor's tag views: view name -> its tags in the order they were added. Names are
// compared byte by byte, so "Z" comes before "b". In memory only, while connected.
#include "CTagDatabase.h"

#include <map>
#include <string>
#include <vector>

using TagViewTable = std::map<std::string, std::vector<ConfiguredTag>>;

inline constexpr size_t kMaxTagViews = 5;

TagViewTable& GetTagViewTable();
