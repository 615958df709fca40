#pragma once

class MultiplayerPlayer;
class Transform;
struct UpgradeData;

// The owner's upgrade shop in the match: the upgrades panel (shown while points are there to
// spend) opens a screen of the six statistics, each with its bar and a plus button spending
// one point. The match goes on behind it: nothing pauses online.
void BuildOnlineUpgradeScreen(MultiplayerPlayer* player, Transform* hud, const UpgradeData& upgrades);
