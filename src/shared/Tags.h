#pragma once

// The object tags that decide contacts.
namespace Tags {
inline constexpr const char* kPlayer = "Player";        // an airplane
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kShield = "Shield";        // the airplane's shield bubble
inline constexpr const char* kBird = "Bird";
inline constexpr const char* kBounds = "Bounds";        // the edge that removes bullets and parachuters
inline constexpr const char* kRealBounds = "RealBounds";  // the edge that removes powerups
inline constexpr const char* kPlayerBullet = "PlayerBullet";
inline constexpr const char* kEnemyBullet = "EnemyBullet";
}  // namespace Tags
