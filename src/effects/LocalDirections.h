#pragma once

// Which of an object's own axes a trail streams along. Stored as a plain number in data, so
// a value outside these is possible and means no direction at all.
enum LocalDirections : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
