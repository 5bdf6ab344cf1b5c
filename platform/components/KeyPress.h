#pragma once

// The key-press component: the one rule by which typed keys are upper-cased. Entry
// windows pass each typed key through it (KeyFilters::upperCase does so for a box).
class KeyPress {
public:
    // The key to use instead of the typed one: a small letter comes back as its capital
    // (accented letters too); digits, punctuation, capitals and control keys such as
    // Enter (13) come back unchanged.
    static char32_t AllUppers(char32_t keyCode);
};
