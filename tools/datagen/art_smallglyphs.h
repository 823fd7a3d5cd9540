// The small font's hand-drawn glyphs.
#pragma once

// Six rows of five columns ('#' ink, '.' empty) separated by '/', for codes 1..127; null otherwise.
const char* smallGlyphRows(int code);
