#pragma once

class Collider2D;
class Component;
class GameObject;
class NetworkView;

// How an online pickup is taken. Every device's copy sees the contacts and fills its bar, but
// only the copy of the device that owns the pickup (the room's master client, which created
// it or took it over) decides: it hands the reward to the airplane that completed the hold
// and removes the pickup on every device. A pickup taken is therefore gone for everyone and
// rewards once, even when two airplanes are on it or two screens disagree by a frame.
namespace PickupReferee {

// The network view of the airplane behind a contact; null when it has none.
NetworkView* ToucherView(Collider2D& other);
// Whether this device's copy of the pickup decides who takes it.
bool Decides(const Component& pickup);
// Removes the pickup from every device (the deciding copy only).
void RemoveEverywhere(GameObject& pickup);
// Shows or hides the pickup's pictures and bar while its root (contacts, the decision, the
// network identity) stays: a copy that may not be taken here, or that waits for the deciding
// device's removal, must not stop the one that decides.
void Show(GameObject& pickup, bool shown);

}  // namespace PickupReferee
