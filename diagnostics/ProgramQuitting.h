#pragma once
// Set when the program is quitting: a transaction that waits for the module gives up at once.

bool IsProgramQuitting();
void SetProgramQuitting(bool quitting);
