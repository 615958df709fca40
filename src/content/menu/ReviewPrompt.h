#pragma once

class LaunchManager;

// The program's one launch counter with its review prompt. The first call makes it, kept
// across scene loads with the prompt on it; later calls (every menu visit) find it and make
// nothing, so the prompt is offered once a run and each quit is counted once.
LaunchManager* BuildReviewPrompt();
