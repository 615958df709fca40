#pragma once

class NetworkView;
struct OnlineData;
struct Template;

// The room's bots: on the master client, the squad that gives each bot seat an airplane of
// `player` and a brain tuned by the data.
void BuildBotSquad(const OnlineData& online, const Template* player, NetworkView* audio);
