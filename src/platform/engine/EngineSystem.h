#pragma once

// A part of the platform that takes part in the frame: physics, drawing, the multiplayer
// and ad services. The engine calls these at their places in the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input is read: deliver remote calls, ad events and other service events.
  virtual void OnServiceEvents() {}
  // One physics step, after every FixedUpdate; trigger moments are delivered here too.
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnDraw() {}
  // After destroyed objects are removed, before a scene switch.
  virtual void OnFrameEnd() {}
  // Just before the objects of a scene are destroyed by a load.
  virtual void OnSceneUnloading() {}
  // After a new scene is built and awake.
  virtual void OnSceneLoaded() {}

  // While any system answers true the game's frames stand still, as a phone suspends an app
  // under a full-screen ad: no Start, physics step, Update, routine or LateUpdate runs and
  // scaled time does not pass, so nothing the game times runs down behind the ad. Service
  // events (the network, the audio, the ad itself) and drawing go on.
  virtual bool SuspendsGameFrames() const { return false; }
  // Whether this system's service events are part of the game's frame (the UI's pointer
  // events) and so stand still with it.
  virtual bool PausesWithGameFrames() const { return false; }
};
