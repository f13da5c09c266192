#pragma once
// What the "Explicit Messages Data Mapping" viewer shows: one CIP request per item the module
// serves by explicit messages, in the layout pass's order, and the layout it leaves in the profile.
#include <array>
#include <string>
#include <vector>

class Profile;

using ExplicitDataRow = std::array<std::string, 5>;  // tag name, service, class, instance, attribute

std::vector<ExplicitDataRow> ExplicitDataRows(const std::vector<std::string>& names);
// The five column widths for a window of that width.
std::array<int, 5> ExplicitColumnWidths(int windowWidth);
// Section "Layout": the window rectangle, then each column width that is not 0.
void StoreExplicitLayout(Profile& profile, int left, int top, int right, int bottom, const std::array<int, 5>& widths);
