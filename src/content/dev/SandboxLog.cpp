#include "content/dev/SandboxLog.h"

#include "content/kit/Kit.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kRowHeight = 38.0f;
}  // namespace

void SandboxLog::Post(const std::string& line) {
  Note(line);
  // An input field that loses the focus as the scene goes still reports its edit: no rows
  // are made then.
  if (instance && instance->isActiveAndEnabled()) instance->Add(line);
}

void SandboxLog::Note(const std::string& line) { Log::Info("sandbox: " + line); }

void SandboxLog::Awake() { instance = this; }

Text* SandboxLog::NewRow() {
  // The layout group gives each row the content's width; the size here is its height.
  RectTransform* row = Kit::MakeRect("Row", transform(), glm::vec2(0, 1), glm::vec2(0), glm::vec2(0, kRowHeight));
  auto* stripe = row->gameObject()->AddComponent<Image>();
  stripe->raycastTarget = false;  // a press on a row drags the scroll view behind it
  Text* label = Kit::MakeText("Text", row->transform(), "", 22, glm::vec2(0), glm::vec2(0), glm::vec2(-28, 0),
                              TextAlign::MiddleLeft, Kit::Rgb(0xdfe8ff), false);
  label->rectTransform()->Stretch();
  label->rectTransform()->sizeDelta = glm::vec2(-28, 0);
  label->rectTransform()->SetAnchoredPosition(glm::vec2(14, 0));
  label->wrap = false;
  return label;
}

void SandboxLog::Add(const std::string& line) {
  Text* label = nullptr;
  if (transform()->childCount() >= kMaxRows) {
    Transform* oldest = transform()->GetChild(0);
    oldest->SetAsLastSibling();
    label = oldest->gameObject()->GetComponentInChildren<Text>();
  }
  if (!label) label = NewRow();
  label->text = line;
  if (auto* stripe = label->transform()->parent()->gameObject()->GetComponent<Image>())
    stripe->color = Kit::Rgb(posted_ % 2 == 0 ? 0x22324c : 0x1a2740, 0.95f);
  ++posted_;
  // Lay out now so that the scroll view, clamping the content this frame, knows the new
  // height and can show the last row.
  Canvas::ForceUpdateCanvases();
  if (auto* content = GetComponent<RectTransform>()) content->SetAnchoredPosition(glm::vec2(0.0f, 1e6f));
}
