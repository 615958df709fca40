#pragma once

class GameObject;
class Transform;
class MultiplayerPlayer;

// The nickname and health bar above an airplane, seen by every player.
void BuildNameLabel(MultiplayerPlayer* player, GameObject& root);
// The owner's own screen: score, kills, the health and reload bars and the upgrade panel.
// Returns its root, which shows only on the owner's device.
GameObject* BuildOwnerHud(MultiplayerPlayer* player, GameObject& root);

// "Reconnecting…" across the top while the connection is being got back; hidden otherwise.
void BuildReconnectingNotice(Transform* canvas);
