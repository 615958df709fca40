#pragma once

#include <string>
#include <vector>

// The folders of every resource the game loads, from the asset catalogue: nothing may be
// loaded by path from another folder.
std::vector<std::string> AssetFolders();
