// Hint boxes: a darkened, framed panel with a tab, an optional power-up icon and coloured text,
// read from "hint%d.txt" for the level being played.
#pragma once

#include <string>

struct Surface;

struct HintText {
    int icon;          // power-up kind to show, -1 for none
    int shown;         // 1 when a show tag was read: the first lines are indented, icon or not
    int width;         // the narrowest width tag, or -1
    std::string text;  // at most 999 characters are used
};

// Interprets the tags of a hint file's content.
void parseHint(const std::string& content, HintText* hint);
// Forgets the hint file read last: the next drawHint reads its level's file again. Each level
// start calls it, so the file is read once per level, on the box's first frame.
void resetHints();
// Draws the level's hint box with its body's top-left corner at (x, y). A level without a hint
// file draws nothing and cuts a long Get Ready phase back to 200.
void drawHint(Surface* surface, int x, int y, int level);
