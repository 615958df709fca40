/*
 * Registers the "Menu" scene, whose builder makes one camera, tagged MainCamera and set back to z
 * -10.
 */
#include "content/MenuScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Camera.h"

void RegisterMenuScene(Engine& engine) {
  engine.RegisterScene("Menu", [] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(glm::vec3(0, 0, -10));
    cam->AddComponent<Camera>();
  });
}
