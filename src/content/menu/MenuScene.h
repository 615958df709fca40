#pragma once

class Engine;
struct ShopData;

// The menu scene "Menu", build index 0: where every run starts and ends. The hangar sells
// what `shop` lists.
void RegisterMenuScene(Engine& engine, const ShopData& shop);
