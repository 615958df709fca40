#pragma once

class SettingsPanel;
class Transform;

// The settings panel, hidden, over `canvas`: four volume sliders, the screen-shake level,
// fullscreen and ads. With `withOpenButton` a "SETTINGS" button in the top-left corner
// opens it; without, the caller opens it through SettingsPanel::Open.
SettingsPanel* BuildSettingsPanel(Transform* canvas, bool withOpenButton = true);
