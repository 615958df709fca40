#pragma once

struct RadioData;

// The pilots' radio: the RadioManager with its click and voice sources, both routed to the
// mixer's Radio group, and the catalogue's radio lines. Silent unless "Radar" is equipped.
void BuildRadio(const RadioData& data);
