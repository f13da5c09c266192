#pragma once
// Filling the report lists of the GOOSE publishing dialogs.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class wxListCtrl;

void AddColumns(wxListCtrl* list, std::initializer_list<std::pair<const char*, int>> columns);
// Replaces every row; the selection is cleared.
void ShowListRows(wxListCtrl* list, const std::vector<std::vector<std::string>>& rows);
// -1 without a selection.
int SelectedRow(const wxListCtrl* list);
