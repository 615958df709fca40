#pragma once

class AdManager;

// The scene's ad manager. Which ads it asks for follows from the scene it starts in: the
// menu's shows the banner, the run's the interstitial and the rewarded video.
AdManager* BuildAdManager();
