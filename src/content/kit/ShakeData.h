#pragma once

#include <string>

#include "platform/shake/CameraShakePreset.h"

class DataNode;

// A camera shake written in a data file: magnitude, roughness, fadeIn, fadeOut, and "held"
// (false when absent) for one that lasts until stopped.
CameraShakePreset ReadShakePreset(const DataNode& node, std::string name);
