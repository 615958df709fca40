/*
 * Picks a line at random, shows it and starts a timed routine that blanks the label after
 * fadeLength.
 */
#include "frontend/RandomWords.h"

#include "platform/engine/Random.h"
#include "platform/ui/Text.h"

void RandomWords::GenerateWord() {
  int index = Random::Range(0, static_cast<int>(randomWords.size()));
  // With an empty list no index passes this check, so the label goes blank.
  std::string word = index >= 0 && index < static_cast<int>(randomWords.size()) ? randomWords[static_cast<size_t>(index)] : "";
  if (text) text->text = word;
  StartRoutine(fade());
}

Routine RandomWords::fade() {
  co_await Wait(fadeLength);
  if (text) text->text = "";
}
