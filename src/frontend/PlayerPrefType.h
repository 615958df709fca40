#pragma once

// How a SavedText widget reads its key and writes it out.
enum class PlayerPrefType { String = 0, Int = 1, Float = 2 };
