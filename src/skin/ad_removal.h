// Menu choice 1: guard, switch validation, backup, then the recipes.
#pragma once

void AdRemoval();

// True when all six switches exist (any type, any value); otherwise prints
// its two lines and gives false.
bool ValidateSwitches();
