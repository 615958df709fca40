#pragma once

class AudioManager;

// The scene's audio manager with a pool of `count` sound players: the run, the arena and the
// menu each hold one.
AudioManager* BuildSoundPlayers(int count);
