#pragma once

class Game;
struct AudioData;

// The run's sound: the audio manager with its pool of sound players, and the music source
// with its fader and each world's theme.
void BuildGameAudio(Game* game, const AudioData& audio);
