#pragma once

#include <memory>

class AudioClip;

// The click the sandbox plays on every press: the game's UI click when the asset folder has
// it, else one synthesised here, so the scene sounds the same with no asset folder at all.
namespace SandboxClick {

std::shared_ptr<AudioClip> Clip();
// A 40 ms tick: a falling tone over a burst of noise, both dying away fast.
std::shared_ptr<AudioClip> Synthesise();

}  // namespace SandboxClick
